// The pinyin settings dialog.
#include "app/dialogs/text/epdlgpinyinfont.h"

#include <cstdlib>
#include <string>

#include "platform/gdi/include/wingdi_fontenum.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xprofile.h"

namespace
{
const WCHAR kSection[] = u"Setting";
const WCHAR kFontKey[] = u"py_font";
const WCHAR kColorKey[] = u"py_color";
constexpr DWORD kDefaultColor = 0xFF01;

const PLATFORM_DLGITEM kPinyinItems[] = {
    {u"Static", -1, u"字体", 7, 9, 40, 10, 0, 0},
    {u"Edit", IDC_PINYIN_FONT, nullptr, 50, 7, 120, 13, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {u"Static", -1, u"颜色", 7, 27, 40, 10, 0, 0},
    {u"Edit", IDC_PINYIN_COLOR, nullptr, 50, 25, 60, 13, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {u"Button", IDOK, u"确定", 66, 46, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"取消", 120, 46, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kPinyinTemplate = {
    u"拼音", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 177, 67, nullptr, 0, kPinyinItems,
    (int)(sizeof kPinyinItems / sizeof kPinyinItems[0])};
PLATFORM_CATALOGUE_DIALOG(kPinyinTemplate);

// The template under the dialog's number, so that the dialog is made from its resource.
void RegisterPinyinTemplate()
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_PINYIN_FONT), &kPinyinTemplate, sizeof kPinyinTemplate}};
    PlatformRegisterResources(nullptr, kResources, 1);
}

struct FamilyQuery
{
    const WCHAR* family;
    int found;
};

// The enumeration may answer a substitute family: only the family itself counts.
int CALLBACK OnFamily(const LOGFONTW* lf, const TEXTMETRICW*, DWORD, LPARAM param)
{
    auto* query = reinterpret_cast<FamilyQuery*>(param);
    if (zwstr(lf->lfFaceName).CompareNoCase(query->family) != 0) return 1;
    query->found = 1;
    return 0;
}
} // namespace

const WCHAR epDlgPinyinFont::kDefaultFont[] = u"细等线拼音字体";
const WCHAR* epDlgPinyinFont::m_pszDefaultFont = epDlgPinyinFont::kDefaultFont;

int epDlgPinyinFont::IsFontInstalled(const WCHAR* family)
{
    if (!family || !*family) return 0;
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    size_t n = 0;
    while (family[n] && n + 1 < LF_FACESIZE)
    {
        lf.lfFaceName[n] = family[n];
        ++n;
    }
    FamilyQuery query{lf.lfFaceName, 0};
    HDC dc = ::GetDC(nullptr);
    ::EnumFontFamiliesExW(dc, &lf, &OnFamily, (LPARAM)&query, 0);
    ::ReleaseDC(nullptr, dc);
    return query.found;
}

epDlgPinyinFont::epDlgPinyinFont(CWnd* owner) : xDialog(IDD_PINYIN_FONT, owner)
{
    RegisterPinyinTemplate();
    xProfile profile;
    m_crColor = profile.GetInt(kSection, kColorKey, (int)kDefaultColor);
    m_strFont = profile.GetString(kSection, kFontKey, u"");
    if (m_strFont.IsEmpty() && IsFontInstalled(m_pszDefaultFont)) m_strFont = m_pszDefaultFont;
    m_strColor.Format(u"0x%X", (unsigned)m_crColor);
}

BOOL epDlgPinyinFont::OnInitDialog()
{
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    SendDlgItemMessage(IDC_PINYIN_FONT, EM_LIMITTEXT, LF_FACESIZE - 1, 0);
    UpdateData(FALSE);
    return TRUE;
}

void epDlgPinyinFont::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_PINYIN_FONT, m_strFont);
    DDX_Text(dx, IDC_PINYIN_COLOR, m_strColor);
}

void epDlgPinyinFont::OnOK()
{
    if (!UpdateData(TRUE)) return;
    m_strFont.Trim();
    // The colour as typed, decimal or with 0x; anything unreadable keeps the last one.
    std::string digits;
    for (LPCWSTR p = m_strColor; *p; ++p)
        if (*p < 0x80) digits += (char)*p;
    char* end = nullptr;
    const unsigned long value = std::strtoul(digits.c_str(), &end, 0);
    if (!digits.empty() && end && *end == 0) m_crColor = (DWORD)value;
    xProfile profile;
    profile.WriteString(kSection, kFontKey, m_strFont);
    profile.WriteInt(kSection, kColorKey, (int)m_crColor);
    EndDialog(IDOK);
}
