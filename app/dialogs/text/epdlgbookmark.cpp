// The bookmarks dialog.
#include "app/dialogs/text/epdlgbookmark.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include <string>

#include "base/zarray.h"
#include "document/core/eshelper.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"

namespace
{
// Builds and runs the bookmark list window, whose result is an action code and a name instead of a
// change to the document. Opening it fills the combo from the page list and proposes the text
// selection as a name. Each edit then goes through UpdateBookmarkButtons, which looks the typed
// name up in the list and sets the buttons to suit. Add, Delete and Goto meet in EndWithName,
// which checks the name once more before it stores the result and closes. Text the dialog writes
// itself is marked with m_bUpdating, so that it is not taken for typing.
constexpr WORD kIdsClearBookmarks = 3370;
// A proposed name from the selection is cut to this length.
constexpr int kProposedLength = 50;

#include "app/dialogs/text/epdlgbookmark.dlg.h"

void RegisterBookmarkTemplate()
{
    epRegisterDialogTemplateOnce<kBookmarkTemplate>(IDD_BOOKMARKS);
}

// Null on either side is no match.
bool SameIgnoringCase(const WCHAR* a, const WCHAR* b)
{
    return a && b && zwstr(a).CompareNoCase(b) == 0;
}
} // namespace

// Starts by name. OnSortChanged writes it, and OnInitDialog of the next dialog ticks the box from
// it.
int epDlgBookMark::m_bSortByLocation = 0;

BEGIN_MESSAGE_MAP(epDlgBookMark, xDialog)
ON_CBN_EDITCHANGE(IDC_BOOKMARK_NAME, OnNameEdited)
ON_CBN_SELCHANGE(IDC_BOOKMARK_NAME, OnNameChosen)
ON_BN_CLICKED(IDC_BOOKMARK_ADD, OnAdd)
ON_BN_CLICKED(IDC_BOOKMARK_DELETE, OnDelete)
ON_BN_CLICKED(IDC_BOOKMARK_GOTO, OnGoto)
ON_BN_CLICKED(IDC_BOOKMARK_CLEAR, OnClear)
ON_BN_CLICKED(IDC_BOOKMARK_SORT, OnSortChanged)
ON_BN_CLICKED(IDC_BOOKMARK_OK, OnOK)
END_MESSAGE_MAP()

epDlgBookMark::epDlgBookMark(esBaseDoc* doc, CWnd* parent) : epModalDialog(IDD_BOOKMARKS, parent), m_pDoc(doc)
{
    RegisterBookmarkTemplate();
    // Without a document or its text interface Add stays disabled, whatever name is typed.
    m_bCanAdd = doc && doc->GetTUI(1) ? TRUE : FALSE;
}

// Blanks inside a name are allowed: "a b" gives 0, while " a", "a " and a lone blank give 2. The
// loop also counts the length, so that n - 1 is the last character; the empty name has returned by
// then, which keeps that index from going below zero.
int epDlgBookMark::CheckBookmarkName(const WCHAR* name)
{
    if (!name || !*name) return 1;
    int n = 0;
    for (const WCHAR* p = name; *p; ++p, ++n)
        if (*p < 0x20) return 2;
    return name[0] > 0x20 && name[n - 1] > 0x20 ? 0 : 2;
}

const WCHAR* epDlgBookMark::GetBookmarkName() const
{
    return CheckBookmarkName(m_strName) == 0 ? (const WCHAR*)m_strName : nullptr;
}

BOOL epDlgBookMark::OnInitDialog()
{
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    CheckDlgButton(IDC_BOOKMARK_SORT, m_bSortByLocation ? BST_CHECKED : BST_UNCHECKED);
    FillBookmarkList();
    UpdateBookmarkButtons();
    if (m_bCanAdd)
    {
        // m_bCanAdd implies a document, so m_pDoc needs no test here.
        zwstr proposed;
        if (esTextUI* ui = m_pDoc->GetTUI(1)) proposed = ui->GetSngleSelString();
        if (proposed.GetLength() > kProposedLength) proposed = zwstr(proposed.GetString(), kProposedLength);
        m_bUpdating = TRUE;
        SetDlgItemText(IDC_BOOKMARK_NAME, proposed);
        m_bUpdating = FALSE;
        UpdateBookmarkButtons();
        // Set after UpdateBookmarkButtons, which would leave Add disabled for an empty proposal.
        // EndWithName still refuses an invalid name, and the next edit works the button out
        // afresh.
        Enable(IDC_BOOKMARK_ADD, TRUE);
    }
    return TRUE;
}

// Closes without an action. The result is IDOK here too, so a caller has to look at GetAction and
// not at the result alone.
void epDlgBookMark::OnOK()
{
    m_nAction = EP_BOOKMARK_NONE;
    EndDialog(IDOK);
}

void epDlgBookMark::Enable(int id, BOOL enable)
{
    if (CWnd* item = GetDlgItem(id)) item->EnableWindow(enable);
}

zwstr epDlgBookMark::NameText()
{
    CString text;
    GetDlgItemText(IDC_BOOKMARK_NAME, text);
    return zwstr((const WCHAR*)text);
}

// The name combo's list goes through its messages: the dialog's item is a plain window object.
int epDlgBookMark::NameCount()
{
    const LRESULT n = SendDlgItemMessage(IDC_BOOKMARK_NAME, CB_GETCOUNT, 0, 0);
    return n > 0 ? (int)n : 0;
}

zwstr epDlgBookMark::NameEntry(int index)
{
    // The length comes without the terminator, hence the extra element below. A bad index gives
    // CB_ERR, which is negative, and so an empty string.
    const LRESULT length = SendDlgItemMessage(IDC_BOOKMARK_NAME, CB_GETLBTEXTLEN, (WPARAM)index, 0);
    if (length <= 0) return zwstr();
    std::u16string text((size_t)length + 1, u'\0');
    SendDlgItemMessage(IDC_BOOKMARK_NAME, CB_GETLBTEXT, (WPARAM)index, (LPARAM)text.data());
    return zwstr(text.c_str());
}

void epDlgBookMark::FillBookmarkList()
{
    if (!GetDlgItem(IDC_BOOKMARK_NAME)) return;
    // Resetting the combo clears its edit as well as its list, so the typed text is saved first
    // and put back at the end.
    const zwstr typed = NameText();
    SendDlgItemMessage(IDC_BOOKMARK_NAME, CB_RESETCONTENT, 0, 0);
    zWstrArray names;
    if (esPageList* pages = m_pDoc ? m_pDoc->get_ppl() : nullptr) pages->GetBookMarkList(&names, m_bSortByLocation);
    for (int i = 0; i < (int)names.GetCount(); ++i)
        if (const WCHAR* name = names.GetAt(i)) SendDlgItemMessage(IDC_BOOKMARK_NAME, CB_ADDSTRING, 0, (LPARAM)name);
    m_bUpdating = TRUE;
    SetDlgItemText(IDC_BOOKMARK_NAME, typed);
    m_bUpdating = FALSE;
    Enable(IDC_BOOKMARK_CLEAR, NameCount() > 0);
}

// Looks for the typed name in the list without regard to case and takes the first match. With
// "Intro" listed, typing "intro" disables Add and enables Delete and Goto; typing "intro2" does
// the reverse, provided m_bCanAdd is set. An invalid name skips the search and leaves all three
// disabled.
void epDlgBookMark::UpdateBookmarkButtons()
{
    if (!GetDlgItem(IDC_BOOKMARK_NAME)) return;
    const zwstr name = NameText();
    const bool valid = CheckBookmarkName(name) == 0;
    int match = -1;
    for (int i = 0; valid && i < NameCount() && match < 0; ++i)
        if (SameIgnoringCase(NameEntry(i), name)) match = i;
    if (match >= 0)
    {
        // The list shows the match; the edit keeps what was typed and where the caret stands.
        const BOOL updating = m_bUpdating;
        m_bUpdating = TRUE;
        // Read before CB_SETCURSEL, which replaces the edit's text with the list entry and loses
        // the caret. The low word is the start of the selection and the high word its end, the
        // same packing CB_SETEDITSEL takes.
        DWORD sel = (DWORD)SendDlgItemMessage(IDC_BOOKMARK_NAME, CB_GETEDITSEL, 0, 0);
        SendDlgItemMessage(IDC_BOOKMARK_NAME, CB_SETCURSEL, (WPARAM)match, 0);
        SetDlgItemText(IDC_BOOKMARK_NAME, name);
        SendDlgItemMessage(IDC_BOOKMARK_NAME, CB_SETEDITSEL, 0, MAKELPARAM(LOWORD(sel), HIWORD(sel)));
        // Restored, not cleared: OnNameEdited calls this method with the flag already set.
        m_bUpdating = updating;
    }
    Enable(IDC_BOOKMARK_ADD, valid && match < 0 && m_bCanAdd);
    Enable(IDC_BOOKMARK_DELETE, match >= 0);
    Enable(IDC_BOOKMARK_GOTO, match >= 0);
}

void epDlgBookMark::OnNameEdited()
{
    // Putting the typed text back after selecting the match reports an edit of its own.
    if (m_bUpdating) return;
    m_bUpdating = TRUE;
    UpdateBookmarkButtons();
    m_bUpdating = FALSE;
}

// Sets the buttons directly because the edit may still hold the old text at this point. A name
// from the list can be deleted or gone to, but not added again.
void epDlgBookMark::OnNameChosen()
{
    Enable(IDC_BOOKMARK_ADD, FALSE);
    Enable(IDC_BOOKMARK_DELETE, TRUE);
    Enable(IDC_BOOKMARK_GOTO, TRUE);
}

void epDlgBookMark::EndWithName(int action)
{
    // A chosen entry may not have reached the edit yet.
    zwstr name = NameText();
    const int chosen = (int)SendDlgItemMessage(IDC_BOOKMARK_NAME, CB_GETCURSEL, 0, 0);
    if (name.IsEmpty() && chosen >= 0) name = NameEntry(chosen);
    // An invalid name leaves the dialog open with the action and the stored name unchanged.
    if (CheckBookmarkName(name) != 0) return;
    m_strName = name;
    m_nAction = action;
    EndDialog(IDOK);
}

void epDlgBookMark::OnClear()
{
    if (esMsgBox(kIdsClearBookmarks, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    m_nAction = EP_BOOKMARK_CLEAR;
    EndDialog(IDOK);
}

void epDlgBookMark::OnSortChanged()
{
    // An indeterminate box counts as unchecked and is cleared.
    const UINT state = IsDlgButtonChecked(IDC_BOOKMARK_SORT);
    if (state != BST_CHECKED) CheckDlgButton(IDC_BOOKMARK_SORT, BST_UNCHECKED);
    m_bSortByLocation = state == BST_CHECKED ? 1 : 0;
    // Refilling drops the list's selection; UpdateBookmarkButtons then finds the typed name again
    // at its new place.
    FillBookmarkList();
    UpdateBookmarkButtons();
}
