// The head-and-tail selection dialog.
#include "app/find/epdlgcutsel.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include "document/core/eshelper.h"
#include "document/edit/esfinder.h"
#include "document/edit/esspider.h"

namespace
{
#include "app/find/epdlgcutsel.dlg.h"

// The dialog by its resource number, as the program's other dialogs are found.
void RegisterCutSelTemplate()
{
    epRegisterDialogTemplate(IDD_CUTSEL, kCutSelTemplate);
}

// What the dialog keeps while the program runs.
struct Kept
{
    // Before the first OK, 0x1, 0x2 and 0x20 tick case, width and cross, and bits 8-9 hold 1, so
    // the second mode button starts chosen.
    DWORD options = 0x123;
    CString texts[3];
    std::vector<std::u16string> recent[3];
};
Kept& kept()
{
    static Kept k;
    return k;
}
const int kFields[3] = {IDC_CUTSEL_HEAD, IDC_CUTSEL_TAIL, IDC_CUTSEL_MIDDLE};
const int kClears[3] = {IDC_CUTSEL_CLEARHEAD, IDC_CUTSEL_CLEARTAIL, IDC_CUTSEL_CLEARMIDDLE};
// The doubled backslashes make this the six typed characters \n\r\n, not three control characters,
// as they stand in an edit field. kLineStartLength must stay equal to its length.
const WCHAR kLineStart[] = u"\\n\\r\\n";
const int kLineStartLength = 6;

// The check boxes and their option bits.
struct OptionCheck
{
    int epDlgCutSel::*field;
    int id;
    DWORD bit;
};
// Loading, exchange and rebuilding of the word all run over this table. A new row's bit must stay
// clear of bits 8-9 (mode), 0x2000 (exclude), bits 16-23 (stripped anchors) and 0x4000000.
const OptionCheck kChecks[] = {
    {&epDlgCutSel::m_bCase, IDC_CUTSEL_CASE, 0x1},        {&epDlgCutSel::m_bWidth, IDC_CUTSEL_WIDTH, 0x2},
    {&epDlgCutSel::m_bWord, IDC_CUTSEL_WORD, 0x4},        {&epDlgCutSel::m_bRegex, IDC_CUTSEL_REGEX, 0x8},
    {&epDlgCutSel::m_bCross, IDC_CUTSEL_CROSS, 0x20},     {&epDlgCutSel::m_bWithHead, IDC_CUTSEL_WITHHEAD, 0x40},
    {&epDlgCutSel::m_bWithTail, IDC_CUTSEL_WITHTAIL, 0x80},
};

// An equal entry (with case) moves to the end, the newest; a full list drops its oldest.
void AddRecent(std::vector<std::u16string>& list, const zwstr& text)
{
    const std::u16string t(text.GetString());
    for (auto it = list.begin(); it != list.end(); ++it)
        if (*it == t)
        {
            list.erase(it);
            break;
        }
    list.push_back(t);
    // With 50 texts kept, the 51st push makes this erase exactly one from the front.
    if (list.size() > kCutSelRecentMax) list.erase(list.begin(), list.end() - (std::ptrdiff_t)kCutSelRecentMax);
}

// The search engine's own check of a pattern (the searched form is not kept here).
bool Compiles(const zwstr& text, DWORD word)
{
    // The check takes the text by reference and may rewrite it, so it runs on a copy and the
    // caller's text keeps its typed form.
    zwstr copy(text);
    return esSpider::CheckSearchText(copy, word) != 0;
}
} // namespace

epDlgCutSel::epDlgCutSel(int hasSelection, CWnd* parent) : epModalDialog(IDD_CUTSEL, parent), m_bInSelection(hasSelection)
{
    RegisterCutSelTemplate();
}

DWORD epDlgCutSel::GetOptions()
{
    return kept().options;
}

const std::vector<std::u16string>& epDlgCutSel::GetRecent(int field)
{
    // An index outside 0 to 2 gives the head's list. The reference is to the live list, which the
    // next OK changes.
    return kept().recent[field < 0 || field > 2 ? 0 : field];
}

void epDlgCutSel::ResetKept()
{
    kept() = Kept();
}

// Each end loses at most one anchor, the longer form being tried first: "^Name$" becomes "Name"
// with 4 | 8 = 12. A lone "\n\r\n" counts as leading and gives 1.
int epDlgCutSel::StripAnchors(zwstr& text)
{
    int flags = 0;
    std::u16string t(text.GetString());
    if (t.compare(0, kLineStartLength, kLineStart) == 0)
    {
        t.erase(0, kLineStartLength);
        flags |= 1;
    }
    else if (!t.empty() && t[0] == u'^')
    {
        t.erase(0, 1);
        flags |= 4;
    }
    // The trailing test works on what the leading one left, which may be empty, hence the empty
    // check before back().
    const size_t at = t.find(kLineStart);
    if (t.size() > 5 && at != std::u16string::npos && at + kLineStartLength == t.size())
    {
        t.erase(at);
        flags |= 2;
    }
    else if (!t.empty() && t.back() == u'$')
    {
        t.pop_back();
        flags |= 8;
    }
    text = zwstr(t.c_str());
    return flags;
}

BOOL epDlgCutSel::OnInitDialog()
{
    xDialog::OnInitDialog();
    const DWORD word = kept().options;
    for (const OptionCheck& c : kChecks) this->*c.field = (word & c.bit) ? 1 : 0;
    // The word 0x123 gives (0x123 >> 8) & 3 = 1. Bits 16 and up are not read back, since the kept
    // texts still show their anchors.
    m_nMode = (int)((word >> 8) & 3);
    m_nExclude = (word & 0x2000) ? 1 : 0;
    // The flag changes meaning here: until now it said that a selection exists, from now on it is
    // the state of the check box, which starts clear and is enabled only with a selection.
    if (m_bInSelection)
        m_bInSelection = 0;
    else
        EnableDlgItem(IDC_CUTSEL_INSELECTION, FALSE);
    for (int f = 0; f < 3; ++f)
    {
        const auto& list = kept().recent[f];
        // The lists are stored oldest first, so walking them backwards adds the newest text first.
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            SendDlgItemMessage(kFields[f], CB_ADDSTRING, 0, (LPARAM)it->c_str());
    }
    for (int f = 0; f < 3; ++f)
    {
        PlaceClearButton(f);
        m_clear[f].SetTarget((UINT)kFields[f]);
    }
    UpdateData(FALSE);
    return TRUE;
}

void epDlgCutSel::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    // The fields are bound straight to the kept texts, so a successful read replaces them even
    // when OK then rejects the input.
    for (int f = 0; f < 3; ++f) DDX_Text(dx, kFields[f], kept().texts[f]);
    for (const OptionCheck& c : kChecks) DDX_Check(dx, c.id, this->*c.field);
    DDX_Check(dx, IDC_CUTSEL_INSELECTION, m_bInSelection);
    DDX_Radio(dx, IDC_CUTSEL_MODE, m_nMode);
    DDX_Radio(dx, IDC_CUTSEL_CONTAINS, m_nExclude);
}

DWORD epDlgCutSel::BuildFlags()
{
    if (!UpdateData(TRUE)) return 0;
    // This bit is set in every word built, so a word with no option ticked still differs from the
    // 0 that reports a failed read.
    DWORD word = 0x4000000;
    for (const OptionCheck& c : kChecks)
        if (this->*c.field) word |= c.bit;
    if (m_nExclude == 1) word |= 0x2000;
    return word | ((DWORD)(m_nMode < 0 ? 0 : m_nMode & 3) << 8);
}

// The clear button takes the place (and id) of the static that marks it in the template: a
// window of its own, since a static shares its parent's drawing context.
void epDlgCutSel::PlaceClearButton(int field)
{
    CWnd* place = GetDlgItem((UINT)kClears[field]);
    if (!place || m_clear[field].GetSafeHwnd()) return;
    CRect rect;
    place->GetWindowRect(&rect);
    ScreenToClient(&rect);
    // The neighbour in the window order must be taken before the static is destroyed. The new
    // button goes behind it and so keeps the static's place in the tab order.
    const HWND after = ::GetWindow(place->GetSafeHwnd(), GW_HWNDPREV);
    place->DestroyWindow();
    if (m_clear[field].Create(this, rect, (UINT)kClears[field]))
        ::SetWindowPos(m_clear[field].GetSafeHwnd(), after ? after : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void epDlgCutSel::OnButtonClicked(UINT id)
{
    for (int f = 0; f < 3; ++f)
    {
        if ((UINT)kFields[f] != id) continue;
        SetDlgItemText((int)id, u"");
        SetFocusTo(id);
        // Nothing else reads the controls before OK, so without this a cancelled dialog would show
        // the old text again next time.
        kept().texts[f].Empty();
        return;
    }
}

void epDlgCutSel::ShowFieldError(const WCHAR* text, int id)
{
    esMsgBox(text, MB_ICONERROR);
    SetFocusTo((UINT)id);
}

void epDlgCutSel::OnOK()
{
    DWORD word = BuildFlags();
    if (!word) return;
    // The typed forms are held apart because the members are rewritten below, while the recent
    // lists must offer what the user entered.
    const zwstr typed[3] = {zwstr((const WCHAR*)kept().texts[0]), zwstr((const WCHAR*)kept().texts[1]),
                            zwstr((const WCHAR*)kept().texts[2])};
    m_strHead = typed[0];
    m_strTail = typed[1];
    m_strMiddle = typed[2];
    if (m_strHead.IsEmpty()) return ShowFieldError(u"必须填写头部特征文字.", IDC_CUTSEL_HEAD);
    if (m_strTail.IsEmpty()) return ShowFieldError(u"必须填写尾部特征文字.", IDC_CUTSEL_TAIL);
    if (word & 0x8)
    {
        if (!Compiles(m_strHead, word)) return ShowFieldError(u"头部，无效的正则表达式!", IDC_CUTSEL_HEAD);
        if (!Compiles(m_strTail, word)) return ShowFieldError(u"尾部，无效的正则表达式!", IDC_CUTSEL_TAIL);
        if (!m_strMiddle.IsEmpty() && !Compiles(m_strMiddle, word))
            return ShowFieldError(u"中部，无效的正则表达式!", IDC_CUTSEL_MIDDLE);
    }
    // Anchors are taken off only in mode 0, after the patterns were checked with them. The head's
    // flags land in bits 16-19 and the tail's in bits 20-23: "^Name" as head sets 4 << 16 =
    // 0x40000.
    if (m_nMode == 0)
    {
        word |= (DWORD)StripAnchors(m_strHead) << 16;
        word |= (DWORD)StripAnchors(m_strTail) << 20;
    }
    // These calls come after the stripping so that they see the final texts and the complete word;
    // here their rewriting of the members is wanted.
    esSpider::CheckSearchText(m_strHead, word);
    esSpider::CheckSearchText(m_strTail, word);
    esSpider::CheckSearchText(m_strMiddle, word);
    for (int f = 0; f < 3; ++f)
        if (!typed[f].IsEmpty()) AddRecent(kept().recent[f], typed[f]);
    // The word and the recent lists change only once all checks have passed, so a rejected OK
    // leaves both as they were.
    kept().options = word;
    EndDialog(IDOK);
}
