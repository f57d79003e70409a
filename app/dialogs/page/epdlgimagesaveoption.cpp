// The picture export options dialog.
#include "app/dialogs/page/epdlgimagesaveoption.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include "ui/controls/xprofile.h"

namespace
{
constexpr WCHAR kIsoSection[] = u"Settings";
constexpr int kFormatJpeg = 5, kFormatPng = 7, kFormatTiff = 8, kLastMetafile = 3;

const WCHAR* const kIsoFormats[] = {
    u"EMF - Enhanced Metafile Plus Dual",     u"EMF - Enhanced Metafile Plus Only", u"EMF - Enhanced Metafile",
    u"WMF - Windows Metafile",                u"BMP - Windows or OS/2 Bitmap",      u"JPG - JPEG-Compliant",
    u"GIF - CompServe Graphics Interchange", u"PNG - Portable Network Graphics",   u"TIF - Tagged Image File Format",
};

#include "app/dialogs/page/epdlgimagesaveoption.dlg.h"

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
    epRegisterDialogTemplateOnce<kIsoTemplate>(IDD_IMAGE_SAVE_OPTION);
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
    epRegisterDialogTemplateOnce<kIsoTemplate>(IDD_IMAGE_SAVE_OPTION);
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
