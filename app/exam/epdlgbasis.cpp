// The basis dialog of the mark plan.
#include "app/exam/epdlgbasis.h"

#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include "app/exam/epexamtext.h"
#include "document/core/eshelper.h"

namespace
{
// Ours: the numbering entries, the level entries, the notes and the empty-basis message; the
// kinds' captions are the plan tree's.
constexpr WORD kIdsHalfWidth = 2662, kIdsLevel = 2663, kIdsNoteQuestions = 2664, kIdsNoteBody = 2665,
               kIdsEmptyBasis = 2666;
// Indexed by the type of the basis (0 to 3), in step with the fallback texts below.
constexpr WORD kIdsKinds[4] = {9504, 9505, 9506, 9507};
const WCHAR* const kKindFallbacks[4] = {u"Question start", u"Answer", u"Explanation", u"Blank space"};
// The numbering styles' samples; those marked are followed by the half-width mark.
const struct
{
    // The position is the stored value: the combo puts "none" at index 0, so the first sample is
    // numbering style 1 and the second is style 2. Moving a row changes the meaning of bases
    // already stored.
    const WCHAR* sample;
    bool halfWidth;
} kNumberings[] = {
    {u"1,  2,  3  \u2026", true},
    {u" \uFF11, \uFF12, \uFF13 \u2026", false},
    {u" a,  b,  c  \u2026", true},
    {u" A,  B,  C  \u2026", true},
    {u" \u4E00, \u4E8C, \u4E09 \u2026", false},
    {u" \u58F9, \u8D30, \u53C1 \u2026", false},
    {u" I, II, III \u2026", true},
    {u" i, ii, iii \u2026", true},
    {u" \u2160, \u2161, \u2162 \u2026", false},
    {u" \u2170, \u2171, \u2172 \u2026", false},
    {u" \u7532, \u4E59, \u4E19 \u2026", false},
    {u" \u5B50, \u4E11, \u5BC5 \u2026", false},
    {u" \u7532\u5B50,\u4E59\u4E11,\u4E19\u5BC5 \u2026", false},
    {u" \u2488, \u2489, \u248A \u2026", false},
    {u" \u2474, \u2475, \u2476 \u2026", false},
    {u" \u2460, \u2461, \u2462 \u2026", false},
    {u" \u3220, \u3221, \u3222 \u2026", false},
};
constexpr WORD kIdsNoNumbering = 2670;
// The levels offered run from 0 to 7.
constexpr int kMaxText = 20, kLevels = 8;

#include "app/exam/epdlgbasis.dlg.h"

// Plain, no-break, ideographic spaces and U+FF00 go when spaces are ignored.
zwstr WithoutSpaces(const zwstr& text)
{
    zwstr out;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const WCHAR c = text[i];
        if (c != 0x0020 && c != 0x00A0 && c != 0x3000 && c != 0xFF00) out += c;
    }
    return out;
}

// Indexes into the option arrays, in the order of kOptionFlags and kOptionIds. FormOf also
// compares them as ranges, so the prefix pair must stay first, the suffix pair next and the two
// multi-level options last.
enum
{
    kPrefixCase,
    kPrefixWidth,
    kSuffixCase,
    kSuffixWidth,
    kKeepBullet,
    kNoSpaces,
    kRemove,
    kLevelsDash,
    kLevelsDot,
};
} // namespace

const WORD epDlgBasis::kOptionFlags[9] = {ES_HB_PREFIX_CASE, ES_HB_PREFIX_WIDTH, ES_HB_SUFFIX_CASE,
                                          ES_HB_SUFFIX_WIDTH, ES_HB_KEEP_BULLET,  ES_HB_NO_SPACES,
                                          ES_HB_REMOVE,       ES_HB_LEVELS_DASH,  ES_HB_LEVELS_DOT};
const int epDlgBasis::kOptionIds[9] = {IDC_BASIS_PREFIX_CASE, IDC_BASIS_PREFIX_WIDTH, IDC_BASIS_SUFFIX_CASE,
                                       IDC_BASIS_SUFFIX_WIDTH, IDC_BASIS_KEEP_BULLET,  IDC_BASIS_NO_SPACES,
                                       IDC_BASIS_REMOVE,       IDC_BASIS_LEVELS_DASH,  IDC_BASIS_LEVELS_DOT};

BEGIN_MESSAGE_MAP(epDlgBasis, xDialog)
ON_BN_CLICKED(IDC_BASIS_ADJUST, UpdateLevelCombo)
END_MESSAGE_MAP()

epDlgBasis::epDlgBasis(const esHeadBasis* basis, CWnd* parent) : epModalDialog(IDD_BASIS, parent)
{
    // The id needs its template before the dialog is created, so the constructor registers it.
    epRegisterDialogTemplateOnce<kBasisTemplate>(IDD_BASIS);
    // The dialog edits its own copy; a null basis starts from the default one.
    if (basis) m_basis = *basis;
}

// A tab ends each entry, the last one included, so neither a sample nor a translated text may
// contain one.
zwstr epDlgBasis::NumberingList()
{
    zwstr list = epExamText(kIdsNoNumbering, u"None", {});
    list += u'\t';
    const zwstr half = epExamText(kIdsHalfWidth, u"[half-width]", {});
    for (const auto& n : kNumberings)
    {
        list += n.sample;
        if (n.halfWidth) list += zwstr(u" ") + half;
        list += u'\t';
    }
    return list;
}

epDlgBasis::Form epDlgBasis::FormOf(const esHeadBasis& basis)
{
    Form form;
    form.prefix = basis.m_strPrefix;
    form.suffix = basis.m_strSuffix;
    form.number = basis.m_nNumberStyle;
    const WORD flags = basis.GetFlags();
    for (int i = 0; i < 9; ++i)
    {
        // The case and width options show only with their text, the multi-level ones with a number.
        const int shown = i <= kPrefixWidth   ? !form.prefix.IsEmpty()
                          : i <= kSuffixWidth ? !form.suffix.IsEmpty()
                          : i >= kLevelsDash  ? form.number != 0
                                              : 1;
        // A flag that is set still shows as off when the thing it refers to is absent: a prefix
        // case flag without a prefix gives 0.
        form.options[i] = shown && (flags & kOptionFlags[i]) ? 1 : 0;
    }
    // A blank-space basis has no level; adjust keeps its initial 0.
    if (basis.m_nType == 3)
        form.level = -1;
    else
    {
        // A negative target level means none. The box is then off, and level 0 is kept ready as
        // the choice shown when the user ticks it.
        const int level = basis.GetTargetLevel();
        form.adjust = level >= 0 ? 1 : 0;
        form.level = level >= 0 ? level : 0;
    }
    return form;
}

// Works on copies of the two texts and refuses before the first write, which is what keeps the
// basis untouched on 0.
int epDlgBasis::ApplyForm(const Form& form, esHeadBasis& basis, zwstr& message)
{
    zwstr prefix = form.prefix, suffix = form.suffix;
    if (form.options[kNoSpaces])
    {
        prefix = WithoutSpaces(prefix);
        suffix = WithoutSpaces(suffix);
        // Tested after the spaces are gone: a prefix of two spaces with no suffix and no numbering
        // leaves nothing to match, while any numbering style is enough to pass.
        if (form.number == 0 && prefix.IsEmpty() && suffix.IsEmpty())
        {
            message = epExamText(kIdsEmptyBasis, u"A basis cannot be empty: it must hold something to match.", {});
            return 0;
        }
    }
    basis.m_strPrefix = prefix;
    basis.m_strSuffix = suffix;
    basis.m_nNumberStyle = form.number;
    int options[9];
    for (int i = 0; i < 9; ++i) options[i] = form.options[i];
    // An option that depends on a missing text or number is dropped here even if its box was
    // ticked, so it does not come back when such a text is added later.
    if (prefix.IsEmpty()) options[kPrefixCase] = 0;
    if (suffix.IsEmpty()) options[kSuffixCase] = 0;
    if (form.number == 0) options[kLevelsDash] = options[kLevelsDot] = 0;
    // Each of the nine flags is written whether on or off, so the old state of the basis does not
    // show through.
    for (int i = 0; i < 9; ++i) basis.SetFlags(options[i], kOptionFlags[i]);
    basis.SetFlags(form.adjust, ES_HB_HAS_TARGET);
    // No level while the box is off (or for a blank-space basis): the level bits are cleared.
    basis.SetTargetLevel(form.adjust && basis.m_nType != 3 ? form.level : -1);
    return 1;
}

void epDlgBasis::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_BASIS_PREFIX, m_strPrefix);
    // A text over the limit makes UpdateData fail, and OnOK then keeps the dialog open. The check
    // has to follow the exchange of its own field, as the framework puts the focus on the control
    // exchanged last.
    DDV_MaxChars(dx, m_strPrefix, kMaxText);
    DDX_Text(dx, IDC_BASIS_SUFFIX, m_strSuffix);
    DDV_MaxChars(dx, m_strSuffix, kMaxText);
    DDX_CBIndex(dx, IDC_BASIS_NUMBER, m_nNumber);
    for (int i = 0; i < 9; ++i) DDX_Check(dx, kOptionIds[i], m_options[i]);
    // The level is not exchanged here, because its combo shows no selection while the box is off;
    // UpdateLevelCombo and OnOK handle it.
    DDX_Check(dx, IDC_BASIS_ADJUST, m_nAdjust);
}

BOOL epDlgBasis::OnInitDialog()
{
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    const int kind = m_basis.m_nType;
    // The kind indexes arrays of four, so another value stops the setup here.
    if (kind < 0 || kind > 3) return FALSE;
    SetDlgItemText(IDC_BASIS_BEGINS, epExamText(kIdsKinds[kind], kKindFallbacks[kind], {}));
    // For blank space there is no text to delete and no level to set, so those controls go and the
    // level combo stays unfilled.
    if (kind == 3)
        for (int id : {IDC_BASIS_REMOVE, IDC_BASIS_MATCHED, IDC_BASIS_ADJUST, IDC_BASIS_LEVEL}) HideDlgItem((UINT)id);
    else
        for (int level = 0; level < kLevels; ++level)
        {
            // The entries are added from 0 upwards, so the index in the combo is the level itself.
            zwstr number;
            number.Format(u"%d", level);
            const zwstr entry = epExamText(kIdsLevel, u"Level %d", {number});
            SendDlgItemMessage(IDC_BASIS_LEVEL, CB_ADDSTRING, 0, (LPARAM)(const WCHAR*)entry);
        }
    SetDlgItemText(IDC_BASIS_NOTE, kind == 1 || kind == 2
                                       ? epExamText(kIdsNoteQuestions, u"Note: this basis applies to question paragraphs only.", {})
                                       : epExamText(kIdsNoteBody, u"Note: this basis applies to paragraphs that are not titles only.", {}));
    zwstr numbering = NumberingList();
    // The list has to be filled before UpdateData(FALSE) below can select the style by its index.
    LoadComboboxStrings(IDC_BASIS_NUMBER, numbering, -1, 18);
    const Form form = FormOf(m_basis);
    m_strPrefix = (const WCHAR*)form.prefix;
    m_strSuffix = (const WCHAR*)form.suffix;
    m_nNumber = form.number;
    for (int i = 0; i < 9; ++i) m_options[i] = form.options[i];
    m_nAdjust = form.adjust;
    m_nLevel = form.level;
    UpdateData(FALSE);
    // Runs after UpdateData because it reads the state of the check box from the control, not from
    // m_nAdjust.
    UpdateLevelCombo();
    return TRUE;
}

void epDlgBasis::UpdateLevelCombo()
{
    for (int id : {IDC_BASIS_NUMBER, IDC_BASIS_PREFIX, IDC_BASIS_SUFFIX, IDC_BASIS_PREFIX_CASE, IDC_BASIS_PREFIX_WIDTH,
                   IDC_BASIS_SUFFIX_CASE, IDC_BASIS_SUFFIX_WIDTH, IDC_BASIS_LEVELS_DASH, IDC_BASIS_LEVELS_DOT,
                   IDC_BASIS_REMOVE})
        EnableDlgItem((UINT)id, TRUE);
    const int adjust = GetButtonCheck(IDC_BASIS_ADJUST, TRUE);
    // Unticking clears the selection but leaves m_nLevel alone, so ticking again brings that level
    // back; a negative one becomes level 0.
    SendDlgItemMessage(IDC_BASIS_LEVEL, CB_SETCURSEL, adjust ? (WPARAM)(m_nLevel < 0 ? 0 : m_nLevel) : (WPARAM)-1, 0);
    EnableDlgItem(IDC_BASIS_LEVEL, adjust ? TRUE : FALSE);
}

void epDlgBasis::OnOK()
{
    if (!UpdateData(TRUE)) return;
    Form form;
    form.prefix = (const WCHAR*)m_strPrefix;
    form.suffix = (const WCHAR*)m_strSuffix;
    // No selection in the combo counts as no numbering.
    form.number = m_nNumber < 0 ? 0 : m_nNumber;
    for (int i = 0; i < 9; ++i) form.options[i] = m_options[i];
    // The box is hidden for a blank-space basis, so its state is not used.
    form.adjust = m_basis.m_nType == 3 ? 0 : m_nAdjust;
    form.level = form.adjust ? (int)SendDlgItemMessage(IDC_BASIS_LEVEL, CB_GETCURSEL, 0, 0) : -1;
    // Kept for the case that ApplyForm refuses and the dialog stays open: UpdateLevelCombo then
    // has the level last chosen.
    if (form.level >= 0) m_nLevel = form.level;
    zwstr message;
    // ApplyForm leaves m_basis as it was when it refuses, so the user can correct the form and
    // press OK again.
    if (!ApplyForm(form, m_basis, message))
    {
        esMsgBox(message, MB_ICONINFORMATION);
        return;
    }
    EndDialog(IDOK);
}
