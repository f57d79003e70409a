// The answer-space dialogs of the exam commands.
#include "app/exam/epdlgblanks.h"

#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include <cwchar>

#include "app/dialogs/controls/epitemtext.h"
#include "app/dialogs/controls/eppropitems.h"
#include "app/exam/epexamtext.h"
#include "document/core/eshelper.h"
#include "document/core/esprop.h"
#include "document/style/esstylesheet.h"

namespace
{
// Ours: the messages of the manager and of a height out of range, and the default's line.
constexpr WORD kIdsNameEmpty = 2673, kIdsOverwrite = 2674, kIdsListFull = 2675, kIdsHeightRange = 2676,
               kIdsDefaultLine = 2677, kIdsUnsaved = 2655;

#include "app/exam/epdlgblanks.dlg.h"

// Each dialog constructor here calls this. The static local makes the registration run once, at
// the first call, for all four templates.
void RegisterBlankTemplates()
{
    static const BOOL registered = epRegisterDialogTemplates({{IDD_EXAMPROP, kExamPropTemplate},
                                                              {IDD_APPENDBLANKS, kAppendTemplate},
                                                              {IDD_BLANKMANAGER, kBlankTemplate},
                                                              {IDD_TABBLANK, kTabBlankTemplate}});
    (void)registered;
}

// Tells the range of the edit and puts the focus there.
void RefuseHeight(xDialog* dialog, int id)
{
    // The upper limit follows the edit: the best height has its own, another id gets that of the
    // minimum. The question tab and the manager use the same ids, so both can call this.
    const int high = id == IDC_BLANK_BEST ? kBlankBestMax : kBlankMinMax;
    const zwstr low = epFormatBlankHeight(kBlankHeightMin), top = epFormatBlankHeight(high);
    esMsgBox(epExamText(kIdsHeightRange, u"Enter a height from %s to %s.", {low, top}), MB_ICONWARNING);
    dialog->SetFocusTo((UINT)id);
}

// Entry i belongs with entry i of kPropBoxIds and of the box arrays in CheckDDX and SaveToGroup;
// all of them must keep one order.
const WORD kPropBoxItems[3] = {ES_PROP_BLANK_WITHQUES, ES_PROP_BLANK_ACROSS, ES_PROP_BLANK_SHARE};
const int kPropBoxIds[3] = {IDC_BLANK_WITHQUES, IDC_BLANK_ACROSS, IDC_BLANK_SHARE};
} // namespace

// Reads a plain decimal number as hundredths: "12.5" gives 1250, ".5" gives 50 and "3." gives 300.
// Spaces around it are accepted; a sign, a third decimal or other text is refused. The value is
// written only on success, and null text returns 0.
int epParseBlankHeight(const WCHAR* text, int low, int high, int& value)
{
    if (!text) return 0;
    while (*text == u' ') ++text;
    long long whole = 0;
    int digits = 0, decimals = 0, fraction = 0;
    const WCHAR* p = text;
    // The cap is tested at each digit, so a very long number is refused long before the sum could
    // overflow.
    for (; *p >= u'0' && *p <= u'9'; ++p, ++digits)
        if ((whole = whole * 10 + (*p - u'0')) > 1000000) return 0;
    if (*p == u'.')
        for (++p; *p >= u'0' && *p <= u'9'; ++p)
        {
            if (++decimals > 2) return 0;
            fraction = fraction * 10 + (*p - u'0');
        }
    while (*p == u' ') ++p;
    // Something must have been a digit: an empty text or a lone point ends here, as does anything
    // left after the number.
    if (*p || (!digits && !decimals)) return 0;
    // A single decimal stands for tenths: the 5 of "12.5" becomes 50, while "12.05" already has
    // its 5 hundredths.
    if (decimals == 1) fraction *= 10;
    const long long hundredths = whole * 100 + fraction;
    // Both limits are in hundredths and are themselves allowed.
    if (hundredths < low || hundredths > high) return 0;
    value = (int)hundredths;
    return 1;
}

// The reverse of the parser for values from 0 up: 1250 gives "12.50" and 5 gives "0.05". Two
// decimals are always written, so equal heights give equal texts, which SaveToGroup relies on to
// spot an untouched field.
zwstr epFormatBlankHeight(int value)
{
    zwstr text;
    text.Format(u"%d.%02d", value / 100, value % 100);
    return text;
}

// ---------------------------------------------------------------- question properties

IMPLEMENT_DYNAMIC(epTabBlank, xDialog)

epTabBlank::epTabBlank(esPropGroup* group, CWnd* parent) : xDialog(IDD_TABBLANK, parent), m_pGroup(group)
{
    RegisterBlankTemplates();
}

BOOL epTabBlank::OnInitDialog()
{
    xDialog::OnInitDialog();
    if (!m_pGroup) return TRUE;
    const WORD heights[2] = {ES_PROP_BLANK_BEST, ES_PROP_BLANK_MIN};
    for (int i = 0; i < 2; ++i)
    {
        // Questions that differ show nothing.
        esPropItem* item = epSingleItem(m_pGroup, heights[i]);
        // The text shown is remembered so that saving can tell an edited field from one left
        // alone.
        m_shown[i] = item ? epFormatBlankHeight(item->GetIntValue()) : zwstr();
        SetDlgItemText(i ? IDC_BLANK_MIN : IDC_BLANK_BEST, m_shown[i]);
    }
    for (int i = 0; i < 3; ++i)
    {
        esPropItem* item = epSingleItem(m_pGroup, kPropBoxItems[i]);
        // 2 is the undetermined state of a check box, used when there is no single value to show.
        m_shownBoxes[i] = item ? (item->GetIntValue() ? 1 : 0) : 2;
        SetButtonCheck((UINT)kPropBoxIds[i], m_shownBoxes[i]);
    }
    return TRUE;
}

// More than a check: when the input is good, the values are written to the group through
// SaveToGroup.
BOOL epTabBlank::CheckDDX()
{
    int boxes[3];
    for (int i = 0; i < 3; ++i) boxes[i] = GetButtonCheck((UINT)kPropBoxIds[i], FALSE);
    int bad = 0;
    if (!epDlgExamProp::SaveToGroup(m_pGroup, epItemText(m_hWnd, IDC_BLANK_BEST),
                                    epItemText(m_hWnd, IDC_BLANK_MIN), boxes, m_shown, m_shownBoxes, bad))
    {
        // SaveToGroup sets bad on the path that returns 0, so it names the edit to go back to.
        RefuseHeight(this, bad);
        return FALSE;
    }
    return TRUE;
}

epDlgExamProp::epDlgExamProp(esPropManager* manager, CWnd* parent)
    : epModalDialog(IDD_EXAMPROP, parent), m_pManager(manager)
{
    RegisterBlankTemplates();
}

void epDlgExamProp::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_EXAMPROP_TAB, m_tab);
}

BOOL epDlgExamProp::OnInitDialog()
{
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    // Without a question in the selection the tab stays empty and OK changes nothing.
    esPropGroup* group = m_pManager ? m_pManager->FindGroup(ES_PROP_BLANK) : nullptr;
    if (!group) return TRUE;
    auto* page = new epTabBlank(group, this);
    // m_pPage is set only when the tab takes the page; OnOK uses it to know whether there is
    // anything to check.
    if (m_tab.AddPage(page, IDD_TABBLANK, PlatformDialogText(u"留白"))) m_pPage = page;
    return TRUE;
}

// Works in two passes: both heights are parsed before anything is stored, so a bad minimum does
// not leave a new best height behind. Without a group there is nothing to save, and that counts as
// success.
int epDlgExamProp::SaveToGroup(esPropGroup* group, const WCHAR* best, const WCHAR* min, const int boxes[3],
                               const zwstr shown[2], const int shownBoxes[3], int& badEdit)
{
    if (!group) return 1;
    const WCHAR* texts[2] = {best, min};
    const WORD items[2] = {ES_PROP_BLANK_BEST, ES_PROP_BLANK_MIN};
    const int highs[2] = {kBlankBestMax, kBlankMinMax};
    int values[2] = {0, 0};
    bool changed[2] = {false, false};
    for (int i = 0; i < 2; ++i)
    {
        const zwstr text(texts[i] ? texts[i] : u"");
        // An empty or unchanged field is skipped, so questions with different heights keep their
        // own. The comparison is by text: "12.5" over a shown "12.50" goes on to be parsed and
        // stores the same 1250.
        if (text.IsEmpty() || text == shown[i]) continue;
        if (!epParseBlankHeight(text, kBlankHeightMin, highs[i], values[i]))
        {
            badEdit = i ? IDC_BLANK_MIN : IDC_BLANK_BEST;
            return 0;
        }
        changed[i] = true;
    }
    for (int i = 0; i < 2; ++i)
        if (changed[i])
            if (esPropItem* item = group->Find(items[i]))
            {
                item->SetValue(values[i]);
                item->SetModifyState(0);
            }
    // A box still undetermined, or back in the state first shown, writes nothing. A question
    // property the group lacks is passed over.
    for (int i = 0; i < 3; ++i)
        if (boxes[i] != 2 && boxes[i] != shownBoxes[i])
            if (esPropItem* item = group->Find(kPropBoxItems[i]))
            {
                item->SetValue(boxes[i]);
                item->SetModifyState(0);
            }
    return 1;
}

void epDlgExamProp::OnOK()
{
    // A refused height keeps the dialog open; without a page the dialog simply closes.
    if (m_pPage && !m_tab.CheckData()) return;
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- space after questions

epDlgAppendBlanks::epDlgAppendBlanks(esBaseDoc* doc, CWnd* parent)
    : epModalDialog(IDD_APPENDBLANKS, parent), m_pDoc(doc)
{
    RegisterBlankTemplates();
}

// Turns the combo entry into a mask with one bit per question level: entry 1 gives 2, entry 2
// gives 4 and entry 3 gives 8. Entry 0 and no selection (-1) give 14, which is all three.
int epDlgAppendBlanks::RangeMaskOf(int entry)
{
    return entry >= 1 && entry <= 3 ? 1 << entry : 14;
}

BOOL epDlgAppendBlanks::OnInitDialog()
{
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    // RangeMaskOf works on the index, so the order of these entries is fixed.
    for (const WCHAR* range : {u"All questions", u"Level 1 questions", u"Level 2 questions", u"Level 3 questions"})
        SendDlgItemMessage(IDC_APPEND_RANGE, CB_ADDSTRING, 0, (LPARAM)PlatformDialogText(range));
    SendDlgItemMessage(IDC_APPEND_RANGE, CB_SETCURSEL, 0, 0);
    // The new scheme takes entry 0, so the schemes enumerated below start at 1 and m_nScheme 0
    // means a new one.
    SendDlgItemMessage(IDC_APPEND_SCHEME, CB_ADDSTRING, 0, (LPARAM)PlatformDialogText(u"A new scheme"));
    esBlankList* list = m_pDoc ? esStyleSheet::GetBlanks() : nullptr;
    if (list)
        list->EnumItems([this](const esBlankScheme* scheme) {
            const zwstr line = epDlgBlank::LineText(scheme);
            SendDlgItemMessage(IDC_APPEND_SCHEME, CB_ADDSTRING, 0, (LPARAM)(const WCHAR*)line);
        });
    const LRESULT count = SendDlgItemMessage(IDC_APPEND_SCHEME, CB_GETCOUNT, 0, 0);
    SendDlgItemMessage(IDC_APPEND_SCHEME, CB_SETCURSEL, 0, 0);
    // With the new scheme as the only entry there is nothing to choose.
    EnableDlgItem(IDC_APPEND_SCHEME, count > 1 ? TRUE : FALSE);
    return TRUE;
}

void epDlgAppendBlanks::OnOK()
{
    const LRESULT range = SendDlgItemMessage(IDC_APPEND_RANGE, CB_GETCURSEL, 0, 0);
    const LRESULT scheme = SendDlgItemMessage(IDC_APPEND_SCHEME, CB_GETCURSEL, 0, 0);
    m_nRange = RangeMaskOf((int)range);
    // No selection falls back to a new scheme.
    m_nScheme = scheme < 0 ? 0 : (int)scheme;
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- blank-space manager

epDlgBlank::epDlgBlank(esBlankList* list, CWnd* parent) : epModalDialog(IDD_BLANKMANAGER, parent)
{
    RegisterBlankTemplates();
    // The manager works on a copy: saving, moving and deleting change m_schemes, not the list
    // passed in.
    if (list) m_schemes.CopyFrom(list);
}

// An unnamed scheme is the default and gets a fixed text. Save and IsUnsavedEdit compare names
// with this text, so it has to come from here in each place.
zwstr epDlgBlank::LineText(const esBlankScheme* scheme)
{
    if (scheme && !scheme->m_strName.IsEmpty()) return scheme->m_strName;
    return epExamText(kIdsDefaultLine, u"[Default]", {});
}

// Returns the buttons to enable as bits: 1 delete, 2 reset, 4 up, 8 down. The first entry stays in
// place: it can be neither deleted nor moved, and entry 1 cannot go above it. With three schemes,
// entry 0 gives 2, entry 1 gives 11 (1+2+8) and entry 2 gives 7 (1+2+4).
int epDlgBlank::ButtonsFor(int sel, int count)
{
    int buttons = 0;
    if (sel > 0) buttons |= 1;
    if (sel >= 0) buttons |= 2;
    if (count >= 3 && sel >= 2) buttons |= 4;
    if (count > 2 && sel > 0 && sel < count - 1) buttons |= 8;
    return buttons;
}

BOOL epDlgBlank::OnInitDialog()
{
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    // The list box is still empty, so Selected() is -1 and stays so after the fill: the manager
    // opens on the form for a new scheme.
    Fill(nullptr);
    return TRUE;
}

// Takes the list and button messages of the manager itself; the rest, OK and Cancel among them,
// goes on to the base class.
BOOL epDlgBlank::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == (UINT)IDC_BLANK_LIST && code == LBN_SELCHANGE) LoadSelection();
    else if (code == BN_CLICKED && id == (UINT)IDC_BLANK_SAVE) Save();
    else if (code == BN_CLICKED && id == (UINT)IDC_BLANK_RESET) Reset();
    else if (code == BN_CLICKED && id == (UINT)IDC_BLANK_DELETE) Remove();
    else if (code == BN_CLICKED && (id == (UINT)IDC_BLANK_UP || id == (UINT)IDC_BLANK_DOWN)) Move(id == (UINT)IDC_BLANK_UP);
    else return xDialog::OnCommand(wParam, lParam);
    return TRUE;
}

// Gives -1 when no line is selected.
int epDlgBlank::Selected()
{
    return (int)SendDlgItemMessage(IDC_BLANK_LIST, LB_GETCURSEL, 0, 0);
}

esBlankScheme* epDlgBlank::SelectedScheme()
{
    return m_schemes.GetAt(Selected());
}

void epDlgBlank::Fill(const esBlankScheme* select)
{
    // Read before the list is emptied, since that also drops the selection.
    const int old = Selected();
    SendDlgItemMessage(IDC_BLANK_LIST, LB_RESETCONTENT, 0, 0);
    int found = -1;
    for (int i = 0; i < m_schemes.GetCount(); ++i)
    {
        const zwstr line = LineText(m_schemes.GetAt(i));
        SendDlgItemMessage(IDC_BLANK_LIST, LB_ADDSTRING, 0, (LPARAM)(const WCHAR*)line);
        // The scheme is matched by address, so the caller must pass a pointer that belongs to
        // m_schemes.
        if (m_schemes.GetAt(i) == select) found = i;
    }
    // Without a match the old position is kept, or the last line when that position is gone: after
    // deleting entry 2 of three, old is 2, the count is 2 and entry 1 is selected.
    if (found < 0) found = old < m_schemes.GetCount() ? old : m_schemes.GetCount() - 1;
    SendDlgItemMessage(IDC_BLANK_LIST, LB_SETCURSEL, (WPARAM)found, 0);
    // Setting the selection from code sends no LBN_SELCHANGE, so the form has to be loaded here.
    LoadSelection();
}

void epDlgBlank::LoadSelection()
{
    const esBlankScheme* scheme = SelectedScheme();
    if (!scheme)
    {
        Reset();
        return;
    }
    ShowForm(LineText(scheme), *scheme);
}

// Prepares the form for a new scheme: nothing selected, an empty name, and the heights and options
// of the first scheme as a start, or those of a default-built one when the list is empty.
void epDlgBlank::Reset()
{
    SendDlgItemMessage(IDC_BLANK_LIST, LB_SETCURSEL, (WPARAM)-1, 0);
    const esBlankScheme fresh;
    const esBlankScheme* from = m_schemes.GetFirst() ? m_schemes.GetFirst() : &fresh;
    ShowForm(zwstr(u""), *from);
}

void epDlgBlank::ShowForm(const zwstr& name, const esBlankScheme& from)
{
    SetDlgItemText(IDC_BLANK_NAME, name);
    SetDlgItemText(IDC_BLANK_BEST, epFormatBlankHeight(from.m_wBestHeight));
    SetDlgItemText(IDC_BLANK_MIN, epFormatBlankHeight(from.m_wMinHeight));
    SetButtonCheck(IDC_BLANK_ACROSS, from.option(ES_BLANK_ACROSS_PAGES) ? 1 : 0);
    SetButtonCheck(IDC_BLANK_SHARE, from.option(ES_BLANK_SHARE_SURPLUS) ? 1 : 0);
    SetButtonCheck(IDC_BLANK_WITHQUES, from.option(ES_BLANK_WITH_QUESTION) ? 1 : 0);
    // The focus moves before the buttons are updated, because the button just clicked may become
    // disabled, and a disabled control that holds the focus gets no keys.
    SetFocusTo(IDC_BLANK_NAME);
    UpdateButtons();
}

void epDlgBlank::UpdateButtons()
{
    // Reads the selection from the list box, so callers set it before they show the form.
    const int buttons = ButtonsFor(Selected(), m_schemes.GetCount());
    EnableDlgItem(IDC_BLANK_DELETE, (buttons & 1) ? TRUE : FALSE);
    EnableDlgItem(IDC_BLANK_RESET, (buttons & 2) ? TRUE : FALSE);
    EnableDlgItem(IDC_BLANK_UP, (buttons & 4) ? TRUE : FALSE);
    EnableDlgItem(IDC_BLANK_DOWN, (buttons & 8) ? TRUE : FALSE);
}

DWORD epDlgBlank::FormOptions()
{
    return (GetButtonCheck(IDC_BLANK_SHARE, TRUE) ? (DWORD)ES_BLANK_SHARE_SURPLUS : 0u) |
           (GetButtonCheck(IDC_BLANK_ACROSS, TRUE) ? (DWORD)ES_BLANK_ACROSS_PAGES : 0u) |
           (GetButtonCheck(IDC_BLANK_WITHQUES, TRUE) ? (DWORD)ES_BLANK_WITH_QUESTION : 0u);
}

// Tells whether closing would lose input. With nothing selected only a typed name counts, since
// the other fields were filled in by Reset.
int epDlgBlank::IsUnsavedEdit(const esBlankScheme* selected, const zwstr& name, const WCHAR* best, const WCHAR* min,
                              DWORD options)
{
    if (!selected) return name.IsEmpty() ? 0 : 1;
    int b = 0, m = 0;
    // A height that cannot be read cannot equal the stored one, so it counts as an edit.
    if (!epParseBlankHeight(best, kBlankHeightMin, kBlankBestMax, b)) return 1;
    if (!epParseBlankHeight(min, kBlankHeightMin, kBlankMinMax, m)) return 1;
    // Only the three options the form shows are compared; another bit in the scheme would
    // otherwise look like an edit.
    const DWORD kept = selected->m_dwOptions & (ES_BLANK_SHARE_SURPLUS | ES_BLANK_ACROSS_PAGES | ES_BLANK_WITH_QUESTION);
    // Heights are compared as numbers, so "12.5" for a stored 1250 is no change. The default
    // scheme is compared by its line text, which is what the form shows as its name.
    return name != LineText(selected) || b != selected->m_wBestHeight || m != selected->m_wMinHeight ||
                   options != kept
               ? 1
               : 0;
}

void epDlgBlank::OnOK()
{
    if (IsUnsavedEdit(SelectedScheme(), epItemText(m_hWnd, IDC_BLANK_NAME),
                      epItemText(m_hWnd, IDC_BLANK_BEST), epItemText(m_hWnd, IDC_BLANK_MIN), FormOptions()))
    {
        const int answer = esMsgBox(
            epExamText(kIdsUnsaved, u"The scheme being edited has not been saved. Save it before closing?", {}),
            MB_YESNOCANCEL | MB_ICONQUESTION);
        // Cancel returns to the form, while No closes without the edit but keeps what was saved
        // earlier.
        if (answer == IDCANCEL) return;
        // A save refused (a name missing, a height out of range, the list full) keeps the dialog.
        if (answer == IDYES && !Save()) return;
    }
    EndDialog(IDOK);
}

// Checks the name and both heights before the list is touched; 1 means the scheme is in the list,
// and OnOK depends on that to close.
int epDlgBlank::Save()
{
    zwstr name = epItemText(m_hWnd, IDC_BLANK_NAME);
    if (name.IsEmpty())
    {
        esMsgBox(epExamText(kIdsNameEmpty, u"The name cannot be empty.", {}), MB_ICONINFORMATION | MB_OKCANCEL);
        return 0;
    }
    int best = 0, min = 0;
    if (!epParseBlankHeight(epItemText(m_hWnd, IDC_BLANK_BEST), kBlankHeightMin, kBlankBestMax, best))
    {
        RefuseHeight(this, IDC_BLANK_BEST);
        return 0;
    }
    if (!epParseBlankHeight(epItemText(m_hWnd, IDC_BLANK_MIN), kBlankHeightMin, kBlankMinMax, min))
    {
        RefuseHeight(this, IDC_BLANK_MIN);
        return 0;
    }
    esBlankScheme scheme;
    // The default's line text addresses the default scheme.
    scheme.m_strName = name == LineText(nullptr) ? zwstr() : name;
    // The casts come after the range checks of the parser.
    scheme.m_wBestHeight = (WORD)best;
    scheme.m_wMinHeight = (WORD)min;
    scheme.m_dwOptions = FormOptions();
    // The callback decides the two special cases: null means the list is full, and a scheme means
    // the name is taken and the user is asked. Its 0 makes the save end without a change.
    esBlankScheme* kept = m_schemes.Add(&scheme, [](esBlankScheme* existing) {
        if (!existing)
        {
            esMsgBox(epExamText(kIdsListFull, u"The list of schemes is full: no scheme can be added.", {}),
                     MB_ICONQUESTION);
            return 0;
        }
        const zwstr question = epExamText(kIdsOverwrite, u"The scheme \"%s\" already exists. Overwrite it?",
                                          {LineText(existing)});
        return esMsgBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
    });
    if (!kept) return 0;
    // Needs the pointer Add returned: scheme is a local, and Fill would not find its address in
    // the list.
    Fill(kept);
    return 1;
}

void epDlgBlank::Remove()
{
    const int sel = Selected();
    // Entry 0 is not deleted. After a deletion Fill selects the scheme that moved into the gap, or
    // the last one.
    if (sel > 0 && m_schemes.Delete(m_schemes.GetAt(sel))) Fill(nullptr);
}

void epDlgBlank::Move(int up)
{
    esBlankScheme* scheme = SelectedScheme();
    const int buttons = ButtonsFor(Selected(), m_schemes.GetCount());
    // The same rule that enables the buttons is tested again, so a move cannot pass the first
    // entry or the end.
    if (!scheme || !(buttons & (up ? 4 : 8))) return;
    // Passing the scheme keeps the selection on it at its new position.
    if (up ? m_schemes.MoveUp(scheme) : m_schemes.MoveDown(scheme)) Fill(scheme);
}
