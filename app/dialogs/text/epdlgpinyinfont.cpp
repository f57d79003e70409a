// The pinyin settings dialog.
#include "app/dialogs/text/epdlgpinyinfont.h"

#include <string>

#include "app/shell/services/epdialogtemplate.h"
#include "platform/gdi/include/wingdi_fontenum.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xprofile.h"

namespace
{
// Lets the user choose a font and a colour for pinyin and keeps both in the profile. The
// constructor reads the stored values before the window exists, OnInitDialog puts them into the
// controls, and OnOK reads the controls back and stores them. Only OnOK writes to the profile, so
// cancelling leaves the stored values as they were.
const WCHAR kSection[] = u"Setting";
const WCHAR kFontKey[] = u"py_font";
const WCHAR kColorKey[] = u"py_color";
constexpr DWORD kDefaultColor = 0xFF01;

#include "app/dialogs/text/epdlgpinyinfont.dlg.h"

// The template under the dialog's number, so that the dialog is made from its resource.
void RegisterPinyinTemplate()
{
    epRegisterDialogTemplate(IDD_PINYIN_FONT, kPinyinTemplate);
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
    // Copies at most LF_FACESIZE - 1 = 31 characters, and the zeroed struct supplies the
    // terminator: a 40-character name is cut to its first 31. The query compares against this cut
    // name, not the argument.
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

epDlgPinyinFont::epDlgPinyinFont(CWnd* owner) : epModalDialog(IDD_PINYIN_FONT, owner)
{
    RegisterPinyinTemplate();
    xProfile profile;
    m_crColor = profile.GetInt(kSection, kColorKey, (int)kDefaultColor);
    m_strFont = profile.GetString(kSection, kFontKey, u"");
    // The default face steps in only when no face is stored and the default is installed. If it is
    // not installed, m_strFont stays empty and OnInitDialog selects no face.
    if (m_strFont.IsEmpty() && IsFontInstalled(m_pszDefaultFont)) m_strFont = m_pszDefaultFont;
}

BOOL epDlgPinyinFont::OnInitDialog()
{
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    m_fonts.FillFontList();
    if (!m_strFont.IsEmpty()) m_fonts.SelectFontName(m_strFont);
    m_color.InitColor(m_crColor);
    return TRUE;
}

void epDlgPinyinFont::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PINYIN_FONT, m_fonts);
    DDX_Control(dx, IDC_PINYIN_COLOR, m_color);
}

void epDlgPinyinFont::OnOK()
{
    const int sel = m_fonts.GetCurSel();
    CString name;
    // With no selection the name stays empty and replaces the face held in m_strFont, while the
    // colour is still written.
    if (sel >= 0) m_fonts.GetLBText(sel, name);
    m_strFont = name;
    m_crColor = m_color.GetColor();
    xProfile profile;
    profile.WriteInt(kSection, kColorKey, (int)m_crColor);
    // Without a chosen face the stored one stays: a later command still asks.
    if (!m_strFont.IsEmpty()) profile.WriteString(kSection, kFontKey, m_strFont);
    EndDialog(IDOK);
}
