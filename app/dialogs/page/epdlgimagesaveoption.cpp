// The picture export options dialog.
#include "app/dialogs/page/epdlgimagesaveoption.h"
#include "platform/user/include/user_dlgtext.h"

#include "ui/controls/xprofile.h"

namespace
{
constexpr WCHAR kIsoSection[] = u"Settings";
constexpr DWORD kIsoEdit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kIsoBox = WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr int kFormatJpeg = 5, kFormatPng = 7, kFormatTiff = 8, kLastMetafile = 3;

const WCHAR* const kIsoFormats[] = {
    u"EMF - Enhanced Metafile Plus Dual",     u"EMF - Enhanced Metafile Plus Only", u"EMF - Enhanced Metafile",
    u"WMF - Windows Metafile",                u"BMP - Windows or OS/2 Bitmap",      u"JPG - JPEG-Compliant",
    u"GIF - CompServe Graphics Interchange", u"PNG - Portable Network Graphics",   u"TIF - Tagged Image File Format",
};

const PLATFORM_DLGITEM kIsoItems[] = {
    {u"Static", -1, u"Format", 8, 10, 50, 10, SS_LEFT, 0},
    {u"ComboBox", IDC_IMGOPT_FORMAT, u"", 60, 8, 170, 120, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0},
    {u"Static", -1, u"Re&solution", 8, 28, 50, 10, SS_LEFT, 0},
    {u"Edit", IDC_IMGOPT_DPI, u"", 60, 26, 60, 13, kIsoEdit, 0},
    {u"Static", -1, u"dpi(Pixel/Inch)", 124, 28, 80, 10, SS_LEFT, 0},
    {u"Static", IDC_IMGOPT_QUALITY_LABEL, u"&Quality", 8, 46, 50, 10, SS_LEFT, 0},
    {u"Edit", IDC_IMGOPT_QUALITY, u"", 60, 44, 60, 13, kIsoEdit, 0},
    {u"Button", IDC_IMGOPT_ALPHA, u"&Alpha Channel (Transparent background)", 8, 64, 222, 10, kIsoBox, 0},
    {u"Button", IDC_IMGOPT_CMYK, u"CMYK color model (JPG and TIFF only)", 8, 78, 222, 10, kIsoBox, 0},
    {u"Button", IDC_IMGOPT_ANTIALIAS, u"Anti-aliasing processing", 8, 92, 222, 10, kIsoBox, 0},
    {u"Button", -1, u"Margins ", 4, 108, 230, 78, BS_GROUPBOX, 0},
    {u"Static", -1, u"&Left", 12, 124, 30, 10, SS_LEFT, 0},
    {u"Edit", IDC_IMGOPT_LEFT, u"", 44, 122, 64, 13, kIsoEdit, 0},
    {u"Static", -1, u"&Top", 120, 124, 30, 10, SS_LEFT, 0},
    {u"Edit", IDC_IMGOPT_TOP, u"", 152, 122, 64, 13, kIsoEdit, 0},
    {u"Static", -1, u"&Right", 12, 142, 30, 10, SS_LEFT, 0},
    {u"Edit", IDC_IMGOPT_RIGHT, u"", 44, 140, 64, 13, kIsoEdit, 0},
    {u"Static", -1, u"&Bottom", 120, 142, 30, 10, SS_LEFT, 0},
    {u"Edit", IDC_IMGOPT_BOTTOM, u"", 152, 140, 64, 13, kIsoEdit, 0},
    {u"Static", -1, u"Note: To prevent the line edges from being truncated, ", 12, 160, 216, 10, SS_LEFT, 0},
    {u"Static", -1, u"the margin can be given appropriately.", 12, 170, 216, 10, SS_LEFT, 0},
    {u"Button", IDOK, u"OK", 124, 192, 52, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"Cancel", 180, 192, 52, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kIsoTemplate = {
    u"Image parameters and margins", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 238, 212,
    u"MS Shell Dlg", 8, kIsoItems, (int)(sizeof kIsoItems / sizeof kIsoItems[0])};
PLATFORM_CATALOGUE_DIALOG(kIsoTemplate);

void RegisterIsoTemplate()
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_IMAGE_SAVE_OPTION), &kIsoTemplate, sizeof kIsoTemplate}};
    static const BOOL registered = PlatformRegisterResources(nullptr, kResources, 1);
    (void)registered;
}

// A stored value outside its range keeps the default.
int InRange(int value, int low, int high, int fallback)
{
    return value >= low && value <= high ? value : fallback;
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgImageSaveOption, xDialog)
ON_BN_CLICKED(IDOK, OnOk)
ON_BN_CLICKED(IDCANCEL, OnCancelClicked)
ON_CBN_SELCHANGE(IDC_IMGOPT_FORMAT, OnSelchangeFormat)
END_MESSAGE_MAP()

epDlgImageSaveOption::epDlgImageSaveOption(CWnd* parent) : xDialog(IDD_IMAGE_SAVE_OPTION, parent), m_bSettings(TRUE)
{
    RegisterIsoTemplate();
    xProfile profile;
    auto read = [&](const WCHAR* key, int fallback, int low, int high)
    { return InRange((int)profile.GetInt(kIsoSection, key, fallback), low, high, fallback); };
    m_nDpi = read(u"ImgDpi", 300, 50, 2000);
    m_nLeft = read(u"ImgLeft", 50, 0, 2000);
    m_nTop = read(u"ImgTop", 50, 0, 2000);
    m_nRight = read(u"ImgRight", 50, 0, 2000);
    m_nBottom = read(u"ImgBottom", 50, 0, 2000);
    m_nQuality = read(u"ImgQuality", 50, 0, 100);
    m_bAlpha = profile.GetInt(kIsoSection, u"ImgAlpha", 1) != 0;
    m_bCMYK = profile.GetInt(kIsoSection, u"ImgCMYK", 0) != 0;
    m_bAntiAlias = profile.GetInt(kIsoSection, u"ImgAntiAlias", 1) != 0;
}

epDlgImageSaveOption::epDlgImageSaveOption(int format, CWnd* parent)
    : xDialog(IDD_IMAGE_SAVE_OPTION, parent), m_bSettings(FALSE), m_nFormat(format)
{
    RegisterIsoTemplate();
}

void epDlgImageSaveOption::SetMargins(int left, int top, int right, int bottom)
{
    m_nLeft = left;
    m_nTop = top;
    m_nRight = right;
    m_nBottom = bottom;
    m_bMargins = TRUE;
}

void epDlgImageSaveOption::SetImageFlags(BOOL alpha, BOOL cmyk, BOOL antiAlias)
{
    m_bAlpha = alpha;
    m_bCMYK = cmyk;
    m_bAntiAlias = antiAlias;
}

void epDlgImageSaveOption::GetMargins(int& left, int& top, int& right, int& bottom) const
{
    left = m_nLeft;
    top = m_nTop;
    right = m_nRight;
    bottom = m_nBottom;
}

void epDlgImageSaveOption::GetMarginRect(zRect& out) const
{
    out.left = m_nLeft * 4;
    out.top = m_nTop * 4;
    out.right = m_nRight * 4;
    out.bottom = m_nBottom * 4;
}

void epDlgImageSaveOption::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_CBIndex(dx, IDC_IMGOPT_FORMAT, m_nFormat);
    DDX_Check(dx, IDC_IMGOPT_ALPHA, m_bAlpha);
    DDX_Check(dx, IDC_IMGOPT_CMYK, m_bCMYK);
    DDX_Check(dx, IDC_IMGOPT_ANTIALIAS, m_bAntiAlias);
}

BOOL epDlgImageSaveOption::OnInitDialog()
{
    const struct
    {
        xNumEdit* edit;
        int id;
    } edits[] = {{&m_dpi, IDC_IMGOPT_DPI},   {&m_left, IDC_IMGOPT_LEFT},     {&m_right, IDC_IMGOPT_RIGHT},
                 {&m_top, IDC_IMGOPT_TOP},   {&m_bottom, IDC_IMGOPT_BOTTOM}, {&m_quality, IDC_IMGOPT_QUALITY}};
    for (const auto& e : edits) e.edit->SubclassDlgItem(e.id, this);
    m_dpi.Format(50, 2000, -1, 0, FALSE, 0);
    for (xNumEdit* margin : {&m_left, &m_right, &m_top, &m_bottom}) margin->Format(0, 2000, 0, 2, FALSE, 0);
    m_quality.Format(0, 100, 2, 0, FALSE, 0);
    xDialog::OnInitDialog();
    for (const WCHAR* format : kIsoFormats) SendDlgItemMessage(IDC_IMGOPT_FORMAT, CB_ADDSTRING, 0, (LPARAM)format);
    m_dpi.SetValue(m_nDpi);
    m_left.SetValue(m_nLeft);
    m_right.SetValue(m_nRight);
    m_top.SetValue(m_nTop);
    m_bottom.SetValue(m_nBottom);
    m_quality.SetValue(m_nQuality);
    if (m_bSettings)
        if (CWnd* list = GetDlgItem(IDC_IMGOPT_FORMAT)) list->EnableWindow(FALSE);
    if (!m_bMargins)
        for (xNumEdit* margin : {&m_left, &m_right, &m_top, &m_bottom}) margin->EnableWindow(FALSE);
    UpdateData(FALSE);
    UpdateFormatControls();
    return TRUE;
}

void epDlgImageSaveOption::UpdateFormatControls()
{
    auto enable = [&](int id, bool on)
    {
        if (CWnd* item = GetDlgItem(id)) item->EnableWindow(on);
    };
    enable(IDC_IMGOPT_QUALITY_LABEL, m_nFormat == kFormatJpeg);
    enable(IDC_IMGOPT_QUALITY, m_nFormat == kFormatJpeg);
    enable(IDC_IMGOPT_ALPHA, m_nFormat == kFormatPng || m_nFormat <= kLastMetafile);
    enable(IDC_IMGOPT_CMYK, m_nFormat == kFormatJpeg || m_nFormat == kFormatTiff);
    enable(IDC_IMGOPT_DPI, m_nFormat > kLastMetafile);
}

void epDlgImageSaveOption::OnSelchangeFormat()
{
    const int sel = (int)SendDlgItemMessage(IDC_IMGOPT_FORMAT, CB_GETCURSEL, 0, 0);
    if (sel >= 0) m_nFormat = sel;
    UpdateFormatControls();
}

void epDlgImageSaveOption::OnOk()
{
    if (!m_dpi.UpdateData(TRUE)) return;
    if (m_bMargins)
        for (xNumEdit* margin : {&m_left, &m_right, &m_top, &m_bottom})
            if (!margin->UpdateData(TRUE)) return;
    if (!m_quality.UpdateData(TRUE) || !UpdateData(TRUE)) return;
    m_nDpi = (int)m_dpi.GetValue();
    if (m_bMargins)
    {
        m_nLeft = (int)m_left.GetValue();
        m_nRight = (int)m_right.GetValue();
        m_nTop = (int)m_top.GetValue();
        m_nBottom = (int)m_bottom.GetValue();
    }
    else
        m_nLeft = m_nRight = m_nTop = m_nBottom = 0;
    m_nQuality = (int)m_quality.GetValue();
    if (m_bSettings) SaveToProfile();
    EndDialog(IDOK);
}

void epDlgImageSaveOption::SaveToProfile()
{
    xProfile profile;
    profile.WriteInt(kIsoSection, u"ImgDpi", m_nDpi);
    if (m_bMargins)
    {
        profile.WriteInt(kIsoSection, u"ImgLeft", m_nLeft);
        profile.WriteInt(kIsoSection, u"ImgTop", m_nTop);
        profile.WriteInt(kIsoSection, u"ImgRight", m_nRight);
        profile.WriteInt(kIsoSection, u"ImgBottom", m_nBottom);
    }
    if (m_nFormat == kFormatJpeg)
        profile.WriteInt(kIsoSection, u"ImgQuality", m_nQuality);
    else
        m_nQuality = 100;
    if (m_nFormat == kFormatPng)
        profile.WriteInt(kIsoSection, u"ImgAlpha", m_bAlpha ? 1 : 0);
    else
        m_bAlpha = FALSE;
    if (m_nFormat == kFormatJpeg || m_nFormat == kFormatTiff)
        profile.WriteInt(kIsoSection, u"ImgCMYK", m_bCMYK ? 1 : 0);
    else
        m_bCMYK = FALSE;
    profile.WriteInt(kIsoSection, u"ImgAntiAlias", m_bAntiAlias ? 1 : 0);
}

void epDlgImageSaveOption::OnCancelClicked()
{
    EndDialog(IDCANCEL);
}
