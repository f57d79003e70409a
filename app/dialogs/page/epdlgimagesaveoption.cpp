// The picture parameters dialog of an export.
#include "app/dialogs/page/epdlgimagesaveoption.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xprofile.h"

namespace
{
const WCHAR kImageOptionSection[] = u"Settings";
const WCHAR* const kImageOptionFormatNames[] = {
    u"EMF - Enhanced Metafile Plus Dual",    u"EMF - Enhanced Metafile Plus Only", u"EMF - Enhanced Metafile",
    u"WMF - Windows Metafile",               u"BMP - Windows or OS/2 Bitmap",      u"JPG - JPEG-Compliant",
    u"GIF - CompServe Graphics Interchange", u"PNG - Portable Network Graphics",   u"TIF - Tagged Image File Format",
};
constexpr int kImageOptionMarginIds[] = {IDC_IMGOPT_LEFT, IDC_IMGOPT_TOP, IDC_IMGOPT_RIGHT, IDC_IMGOPT_BOTTOM};

const PLATFORM_DLGITEM kImageOptionItems[] = {
    {u"Static", -1, u"Format", 7, 9, 50, 10, 0, 0},
    {u"ComboBox", IDC_IMGOPT_FORMAT, nullptr, 60, 7, 170, 120, WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 0},
    {u"Static", -1, u"Re&solution", 7, 27, 50, 10, 0, 0},
    {u"Edit", IDC_IMGOPT_DPI, nullptr, 60, 25, 50, 13, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {u"Static", -1, u"dpi(Pixel/Inch)", 115, 27, 80, 10, 0, 0},
    {u"Static", IDC_IMGOPT_QUALITY_LABEL, u"&Quality", 7, 45, 50, 10, 0, 0},
    {u"Edit", IDC_IMGOPT_QUALITY, nullptr, 60, 43, 50, 13, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {u"Button", IDC_IMGOPT_ALPHA, u"&Alpha Channel (Transparent background)", 7, 62, 220, 10,
     WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", IDC_IMGOPT_CMYK, u"CMYK color model (JPG and TIFF only)", 7, 76, 220, 10, WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", IDC_IMGOPT_ANTIALIAS, u"Anti-aliasing processing", 7, 90, 220, 10, WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Static", -1, u"&Left", 14, 120, 30, 10, 0, 0},
    {u"Edit", IDC_IMGOPT_LEFT, nullptr, 48, 118, 50, 13, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {u"Static", -1, u"&Top", 120, 120, 30, 10, 0, 0},
    {u"Edit", IDC_IMGOPT_TOP, nullptr, 154, 118, 50, 13, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {u"Static", -1, u"&Right", 14, 138, 30, 10, 0, 0},
    {u"Edit", IDC_IMGOPT_RIGHT, nullptr, 48, 136, 50, 13, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {u"Static", -1, u"&Bottom", 120, 138, 30, 10, 0, 0},
    {u"Edit", IDC_IMGOPT_BOTTOM, nullptr, 154, 136, 50, 13, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    // The frame after the edits it surrounds, so that it lies beneath them.
    {u"Button", -1, u"Margins ", 7, 105, 223, 70, BS_GROUPBOX, 0},
    {u"Static", -1, u"Note: To prevent the line edges from being truncated, ", 14, 152, 210, 9, 0, 0},
    {u"Static", -1, u"the margin can be given appropriately.", 14, 161, 210, 9, 0, 0},
    {u"Button", IDOK, u"OK", 126, 182, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"Cancel", 180, 182, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kImageOptionTemplate = {
    u"Image parameters and margins", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 237, 203, nullptr, 0,
    kImageOptionItems, (int)(sizeof kImageOptionItems / sizeof kImageOptionItems[0])};
PLATFORM_CATALOGUE_DIALOG(kImageOptionTemplate);

// Under its id, so that the dialog is found by it.
void RegisterImageOptionTemplate()
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_IMAGE_SAVE_OPTION), &kImageOptionTemplate, sizeof kImageOptionTemplate}};
    PlatformRegisterResources(nullptr, kResources, 1);
}

// The stored value when it lies in [low, high], else the default.
int ImageOptionProfileInt(xProfile& profile, const WCHAR* key, int def, int low, int high)
{
    const int value = (int)profile.GetInt(kImageOptionSection, key, def);
    return value >= low && value <= high ? value : def;
}

std::string ImageOptionAscii(const CString& text)
{
    std::string out;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const WCHAR c = text[i];
        out += c < 0x80 ? (char)c : '?';
    }
    return out;
}

// A whole number, or a number with up to two decimals times 100; FALSE for anything else.
BOOL ImageOptionParseNumber(const CString& text, int hundredths, int& value)
{
    const std::string s = ImageOptionAscii(text);
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (s.empty() || !end || *end) return FALSE;
    const double scaled = hundredths ? v * 100.0 : v;
    if (scaled < -1e9 || scaled > 1e9) return FALSE;
    value = (int)(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
    return TRUE;
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgImageSaveOption, xDialog)
ON_CBN_SELCHANGE(IDC_IMGOPT_FORMAT, OnFormatChange)
END_MESSAGE_MAP()

epDlgImageSaveOption::epDlgImageSaveOption(CWnd* parent) : xDialog(IDD_IMAGE_SAVE_OPTION, parent), m_bSettings(TRUE)
{
    xProfile profile;
    m_nDpi = ImageOptionProfileInt(profile, u"ImgDpi", 300, 50, 2000);
    m_nLeft = ImageOptionProfileInt(profile, u"ImgLeft", 50, 0, 2000);
    m_nTop = ImageOptionProfileInt(profile, u"ImgTop", 50, 0, 2000);
    m_nRight = ImageOptionProfileInt(profile, u"ImgRight", 50, 0, 2000);
    m_nBottom = ImageOptionProfileInt(profile, u"ImgBottom", 50, 0, 2000);
    m_nQuality = ImageOptionProfileInt(profile, u"ImgQuality", 50, 0, 100);
    m_bAlpha = profile.GetInt(kImageOptionSection, u"ImgAlpha", 1) != 0;
    m_bCMYK = profile.GetInt(kImageOptionSection, u"ImgCMYK", 0) != 0;
    m_bAntiAlias = profile.GetInt(kImageOptionSection, u"ImgAntiAlias", 1) != 0;
    RegisterImageOptionTemplate();
}

epDlgImageSaveOption::epDlgImageSaveOption(int format, CWnd* parent)
    : xDialog(IDD_IMAGE_SAVE_OPTION, parent), m_bSettings(FALSE), m_nLeft(0), m_nTop(0), m_nRight(0), m_nBottom(0)
{
    SetFormat(format);
    RegisterImageOptionTemplate();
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

void epDlgImageSaveOption::GetMarginRect(zRect& rect) const
{
    rect.left = m_nLeft * 4;
    rect.top = m_nTop * 4;
    rect.right = m_nRight * 4;
    rect.bottom = m_nBottom * 4;
}

BOOL epDlgImageSaveOption::OnInitDialog()
{
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    for (const WCHAR* name : kImageOptionFormatNames) SendDlgItemMessage(IDC_IMGOPT_FORMAT, CB_ADDSTRING, 0, (LPARAM)name);
    SendDlgItemMessage(IDC_IMGOPT_FORMAT, CB_SETCURSEL, m_nFormat, 0);
    if (CWnd* combo = GetDlgItem(IDC_IMGOPT_FORMAT)) combo->EnableWindow(!m_bSettings);
    char text[32];
    std::snprintf(text, sizeof text, "%d", m_nDpi);
    SetDlgItemText(IDC_IMGOPT_DPI, CString(text));
    std::snprintf(text, sizeof text, "%d", m_nQuality);
    SetDlgItemText(IDC_IMGOPT_QUALITY, CString(text));
    const int margins[] = {m_nLeft, m_nTop, m_nRight, m_nBottom};
    for (int i = 0; i < 4; ++i)
    {
        std::snprintf(text, sizeof text, "%d.%02d", margins[i] / 100, margins[i] % 100);
        SetDlgItemText(kImageOptionMarginIds[i], CString(text));
        if (CWnd* edit = GetDlgItem(kImageOptionMarginIds[i])) edit->EnableWindow(m_bMargins);
    }
    CheckDlgButton(IDC_IMGOPT_ALPHA, m_bAlpha ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_IMGOPT_CMYK, m_bCMYK ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_IMGOPT_ANTIALIAS, m_bAntiAlias ? BST_CHECKED : BST_UNCHECKED);
    UpdateFormatControls();
    return TRUE;
}

void epDlgImageSaveOption::UpdateFormatControls()
{
    const bool jpeg = m_nFormat == kJpeg;
    for (int id : {IDC_IMGOPT_QUALITY_LABEL, IDC_IMGOPT_QUALITY})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(jpeg);
    if (CWnd* w = GetDlgItem(IDC_IMGOPT_ALPHA)) w->EnableWindow(m_nFormat == kPng);
    if (CWnd* w = GetDlgItem(IDC_IMGOPT_CMYK)) w->EnableWindow(jpeg || m_nFormat == kTiff);
}

void epDlgImageSaveOption::OnFormatChange()
{
    const int index = (int)SendDlgItemMessage(IDC_IMGOPT_FORMAT, CB_GETCURSEL, 0, 0);
    if (index >= 0 && index < kFormats) m_nFormat = index;
    UpdateFormatControls();
}

BOOL epDlgImageSaveOption::ReadControls()
{
    auto read = [this](int id, int hundredths, int low, int high, int& out) {
        CString text;
        GetDlgItemText(id, text);
        int value = 0;
        if (!ImageOptionParseNumber(text, hundredths, value) || value < low || value > high)
        {
            if (CWnd* w = GetDlgItem(id)) w->SetFocus();
            return FALSE;
        }
        out = value;
        return TRUE;
    };
    int dpi = m_nDpi, quality = m_nQuality, margins[4] = {m_nLeft, m_nTop, m_nRight, m_nBottom};
    if (!read(IDC_IMGOPT_DPI, 0, 50, 2000, dpi)) return FALSE;
    if (m_nFormat == kJpeg && !read(IDC_IMGOPT_QUALITY, 0, 0, 100, quality)) return FALSE;
    if (m_bMargins)
        for (int i = 0; i < 4; ++i)
            if (!read(kImageOptionMarginIds[i], 1, 0, 2000, margins[i])) return FALSE;
    m_nDpi = dpi;
    m_nQuality = m_nFormat == kJpeg ? quality : 100;
    if (m_bMargins)
        SetMargins(margins[0], margins[1], margins[2], margins[3]);
    else
        m_nLeft = m_nTop = m_nRight = m_nBottom = 0;
    m_bAlpha = m_nFormat == kPng && IsDlgButtonChecked(IDC_IMGOPT_ALPHA) == BST_CHECKED;
    m_bCMYK = (m_nFormat == kJpeg || m_nFormat == kTiff) && IsDlgButtonChecked(IDC_IMGOPT_CMYK) == BST_CHECKED;
    m_bAntiAlias = IsDlgButtonChecked(IDC_IMGOPT_ANTIALIAS) == BST_CHECKED;
    return TRUE;
}

void epDlgImageSaveOption::SaveImageExportOptions()
{
    if (!m_bSettings) return;
    xProfile profile;
    profile.WriteInt(kImageOptionSection, u"ImgDpi", m_nDpi);
    profile.WriteInt(kImageOptionSection, u"ImgLeft", m_nLeft);
    profile.WriteInt(kImageOptionSection, u"ImgTop", m_nTop);
    profile.WriteInt(kImageOptionSection, u"ImgRight", m_nRight);
    profile.WriteInt(kImageOptionSection, u"ImgBottom", m_nBottom);
    // The choices a format does not offer keep what the user gave for the formats that do.
    if (m_nFormat == kJpeg) profile.WriteInt(kImageOptionSection, u"ImgQuality", m_nQuality);
    if (m_nFormat == kPng) profile.WriteInt(kImageOptionSection, u"ImgAlpha", m_bAlpha ? 1 : 0);
    if (m_nFormat == kJpeg || m_nFormat == kTiff) profile.WriteInt(kImageOptionSection, u"ImgCMYK", m_bCMYK ? 1 : 0);
    profile.WriteInt(kImageOptionSection, u"ImgAntiAlias", m_bAntiAlias ? 1 : 0);
}

void epDlgImageSaveOption::OnOK()
{
    if (!ReadControls()) return;
    SaveImageExportOptions();
    EndDialog(IDOK);
}
