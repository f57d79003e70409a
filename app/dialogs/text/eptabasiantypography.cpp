// The Asian typography page of the text style dialog.
#include "app/dialogs/text/eptabasiantypography.h"
#include "app/dialogs/text/epsheetdefault.h"

#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "document/core/eshelper.h"
#include "document/style/esfontsheet.h"
#include "document/style/eskinsoku.h"
#include "document/style/esstylesheet.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
constexpr WORD kAtIdsFactoryQuestion = 2003;
constexpr WORD kAtIdsResetQuestion = 2004;
constexpr WORD kAtIdsLanguages = 2437;
// The switches and their flag bits.
const struct
{
    // ShowOptions and Apply both walk this table, so a switch added here is shown and stored. Its
    // bit must also join the mask that Apply clears, or it could not be turned off again.
    int control;
    WORD bit;
} kAtSwitches[] = {{IDC_AT_LAST_PUNCT, 0x40}, {IDC_AT_FIRST_PUNCT, 0x10}, {IDC_AT_FULL_WIDTH, 0x8}, {IDC_AT_KATAKANA, 0x4}};
// Factory: kerning of Latin text and punctuation, full-width compression, full-width, first
// and last punctuation compressed, katakana not.
constexpr WORD kAtFactoryFlags = 0x20 | 0x8 | 0x10 | 0x40;
// The lower of the two bounds that OnInitDialog gives the ratio edit.
constexpr WORD kAtFactoryRatio = 500;

#include "app/dialogs/text/eptabasiantypography.dlg.h"
} // namespace

// Rule changes (language, type, factory, reset) go into the sheet's m_kinsoku at once, while the
// flags and the ratio stay in the controls until Apply.
BEGIN_MESSAGE_MAP(epTabAsianTypography, xDialog)
ON_CBN_SELCHANGE(IDC_AT_LANGUAGE, OnLanguage)
ON_CONTROL_RANGE(BN_CLICKED, IDC_AT_TYPE_FIRST, IDC_AT_TYPE_FIRST + 2, OnType)
ON_BN_CLICKED(IDC_AT_FACTORY, OnFactory)
ON_BN_CLICKED(IDC_AT_RESET, OnResetToDefault)
END_MESSAGE_MAP()

epTabAsianTypography::epTabAsianTypography(esFontSheet* sheet, CWnd* parent)
    : xDialog(IDD_ASIAN_TYPOGRAPHY, parent), m_pSheet(sheet)
{
    epRegisterDialogTemplateOnce<kAtTemplate>(IDD_ASIAN_TYPOGRAPHY);
}

BOOL epTabAsianTypography::OnInitDialog()
{
    xDialog::OnInitDialog();
    // The edit has to be attached before it can be formatted, and formatted before ShowOptions
    // puts a ratio in it.
    m_ratio.SubclassDlgItem(IDC_AT_RATIO, this);
    m_ratio.Format(500, 900, 2, 1, FALSE, -1);
    LoadComboboxStrings(IDC_AT_LANGUAGE, kAtIdsLanguages, -1, 4);
    if (m_pSheet)
    {
        ShowOptions(m_pSheet->m_wLayoutOptions, m_pSheet->m_wPunctuationRatio);
        // The index of the active language is used directly as the list index, so the order of the
        // list strings must match the order of the rule sets.
        SendDlgItemMessage(IDC_AT_LANGUAGE, CB_SETCURSEL, (WPARAM)m_pSheet->m_kinsoku.GetActive(), 0);
        ShowRules();
    }
    m_bCanSetDefault = epOfferSetDefault(this, m_pSheet, IDC_AT_SET_DEFAULT);
    // Comes last because it reads the language list and the type buttons filled above.
    EnableRuleControls();
    return TRUE;
}

void epTabAsianTypography::ShowOptions(WORD flags, WORD ratio)
{
    SetButtonCheck(IDC_AT_LATIN_ONLY, (flags & 0x20) ? 0 : 1);
    SetButtonCheck(IDC_AT_LATIN_PUNCT, (flags & 0x20) ? 1 : 0);
    // The low two bits are one number from 0 to 3, not two flags. Flags of 0x2A check the third
    // button (2), kerning with punctuation (0x20) and the full-width switch (0x8).
    for (int i = 0; i < 4; i++) SetButtonCheck(IDC_AT_COMPRESS_FIRST + i, (flags & 3) == i ? 1 : 0);
    for (const auto& s : kAtSwitches) SetButtonCheck(s.control, (flags & s.bit) ? 1 : 0);
    m_ratio.SetValue(ratio);
}

// Reads the buttons, not the sheet; 0 also stands for no button checked.
int epTabAsianTypography::Type() const
{
    for (int i = 0; i < 3; i++)
        if (::SendDlgItemMessageW(m_hWnd, IDC_AT_TYPE_FIRST + i, BM_GETCHECK, 0, 0) == BST_CHECKED) return i;
    return 0;
}

void epTabAsianTypography::ShowRules()
{
    esKKChars* rules = m_pSheet ? m_pSheet->m_kinsoku.GetActiveKinsoku() : nullptr;
    if (!rules) return;
    for (int i = 0; i < 3; i++) SetButtonCheck(IDC_AT_TYPE_FIRST + i, rules->GetMode() == i ? 1 : 0);
    // The first string belongs to the "not end" box and the last string to the "not start" box.
    // SaveCustomRules has to keep the same pairing, or the two lists would change places.
    zwstr first, last;
    rules->GetFirstString(first);
    rules->GetLastString(last);
    SetDlgItemText(IDC_AT_NOT_END, first.GetString());
    SetDlgItemText(IDC_AT_NOT_START, last.GetString());
}

// Writes into the set of the language that is active in the sheet, so it must run before SetActive
// moves on. For types other than 2 the boxes hold a fixed set and nothing is stored.
void epTabAsianTypography::SaveCustomRules()
{
    esKKChars* rules = m_pSheet ? m_pSheet->m_kinsoku.GetActiveKinsoku() : nullptr;
    if (!rules || Type() != 2) return;
    CString first, last;
    GetDlgItemText(IDC_AT_NOT_END, first);
    GetDlgItemText(IDC_AT_NOT_START, last);
    rules->SaveCustomize((LPCWSTR)first, first.GetLength(), (LPCWSTR)last, last.GetLength());
}

void epTabAsianTypography::EnableRuleControls()
{
    const int language = (int)SendDlgItemMessage(IDC_AT_LANGUAGE, CB_GETCURSEL, 0, 0);
    // The second type can be chosen only for the fourth language of the list.
    EnableDlgItem(IDC_AT_TYPE_FIRST + 1, language == 3);
    const BOOL custom = Type() == 2;
    EnableDlgItem(IDC_AT_NOT_START, custom);
    EnableDlgItem(IDC_AT_NOT_END, custom);
}

void epTabAsianTypography::OnLanguage()
{
    const int language = (int)SendDlgItemMessage(IDC_AT_LANGUAGE, CB_GETCURSEL, 0, 0);
    if (!m_pSheet || language < 0) return;
    // The custom characters typed for the language left are kept in its set.
    SaveCustomRules();
    m_pSheet->m_kinsoku.SetActive(language);
    ShowRules();
    EnableRuleControls();
}

void epTabAsianTypography::OnType(UINT id)
{
    if (!m_pSheet) return;
    // The button ids are consecutive, so 5024 gives type 2. ShowRules then replaces the boxes'
    // text with the characters of the new type.
    m_pSheet->m_kinsoku.SetActiveLFType((int)id - IDC_AT_TYPE_FIRST);
    ShowRules();
    EnableRuleControls();
}

void epTabAsianTypography::OnFactory()
{
    if (esMsgBox(kAtIdsFactoryQuestion, MB_OKCANCEL | MB_ICONQUESTION) != IDOK || !m_pSheet) return;
    // This changes the controls alone; the flags and the ratio reach the sheet in Apply. The
    // factory flags are 0x78, whose low two bits are 0, so the first compression button is
    // checked.
    ShowOptions(kAtFactoryFlags, kAtFactoryRatio);
    m_pSheet->m_kinsoku.SetFactorySetting();
    // The active language is read back, since the call above may have changed it.
    SendDlgItemMessage(IDC_AT_LANGUAGE, CB_SETCURSEL, (WPARAM)m_pSheet->m_kinsoku.GetActive(), 0);
    ShowRules();
    EnableRuleControls();
}

void epTabAsianTypography::OnResetToDefault()
{
    if (esMsgBox(kAtIdsResetQuestion, MB_OKCANCEL | MB_ICONQUESTION) != IDOK || !m_pSheet) return;
    const esStyleSheet* global = esStyleSheet::GetGlobalStyleSheet();
    if (!global) return;
    ShowOptions(global->m_wLayoutOptions, global->m_wPunctuationRatio);
    // The page's sheet takes the rules of the default sheet here; Apply copies in the other
    // direction.
    m_pSheet->m_kinsoku.Update(&global->m_kinsoku);
    SendDlgItemMessage(IDC_AT_LANGUAGE, CB_SETCURSEL, (WPARAM)m_pSheet->m_kinsoku.GetActive(), 0);
    ShowRules();
    EnableRuleControls();
}

// FALSE does not mean failure: it is also returned when the page was stored but the default sheet
// was left alone.
BOOL epTabAsianTypography::Apply(DWORD)
{
    // The ratio is checked before the first write, so a refused entry leaves the sheet's options
    // untouched.
    if (!m_pSheet || !GetSafeHwnd() || !m_ratio.UpdateData(TRUE)) return FALSE;
    // Clears the seven bits the page owns (0x7F) and keeps the rest: options of 0x17A start again
    // from 0x100.
    WORD flags = (WORD)(m_pSheet->m_wLayoutOptions & ~(0x20 | 0x3 | 0x4 | 0x8 | 0x10 | 0x40));
    if (GetButtonCheck(IDC_AT_LATIN_PUNCT, TRUE) == 1) flags |= 0x20;
    for (int i = 0; i < 4; i++)
        if (GetButtonCheck(IDC_AT_COMPRESS_FIRST + i, TRUE) == 1) flags |= (WORD)i;
    for (const auto& s : kAtSwitches)
        if (GetButtonCheck(s.control, TRUE) == 1) flags |= s.bit;
    m_pSheet->m_wLayoutOptions = flags;
    // An empty ratio keeps the sheet's old value.
    if (!m_ratio.IsEmpty()) m_pSheet->m_wPunctuationRatio = (WORD)m_ratio.GetValue();
    const int language = (int)SendDlgItemMessage(IDC_AT_LANGUAGE, CB_GETCURSEL, 0, 0);
    // The order matters: the language selects the set, the type is given to that set, and only
    // then do the custom characters go into it.
    if (language >= 0) m_pSheet->m_kinsoku.SetActive(language);
    m_pSheet->m_kinsoku.SetActiveLFType(Type());
    SaveCustomRules();
    if (!m_bCanSetDefault || GetButtonCheck(IDC_AT_SET_DEFAULT, TRUE) != 1) return FALSE;
    esStyleSheet* global = esStyleSheet::GetGlobalStyleSheet();
    if (!global) return FALSE;
    // Copied from the sheet after it was stored, so both hold the same options, ratio and rules.
    global->m_wLayoutOptions = m_pSheet->m_wLayoutOptions;
    global->m_wPunctuationRatio = m_pSheet->m_wPunctuationRatio;
    global->m_kinsoku.Update(&m_pSheet->m_kinsoku);
    return TRUE;
}
