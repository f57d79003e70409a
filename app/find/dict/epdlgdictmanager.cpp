// The dictionary manager dialog.
#include "app/find/dict/epdlgdictmanager.h"

#include <afxdlgs.h>

#include "app/find/dict/epdictitemdata.h"
#include "app/find/dict/epdictmapfile.h"
#include "app/find/dict/epdicteditor.h"
#include "app/find/dict/epdicttext.h"
#include "app/find/dict/epdlgtextreplace.h"
#include "app/find/dict/epdlgdictexchange.h"
#include "app/find/dict/epdlgdictwords.h"
#include "app/find/dict/epdlgformulatemplate.h"
#include "app/find/dict/epdlgkey.h"
#include "app/shell/services/epdialogtemplate.h"
#include "app/shell/services/epuifunc.h"
#include "base/zsystem.h"
#include "document/core/ephost.h"
#include "document/core/eshelper.h"
#include "document/exam/esdict.h"
#include "document/exam/esdictmanager.h"
#include "document/style/esfontsheet.h"
#include "platform/user/include/commctrl_lists.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xprofile.h"
#include "winresource.h"

namespace
{
// The delay choice is kept in bits 12 to 15 of the edit options, and values 0 to 4 are accepted.
const DWORD kDelayMask = 0xF000;
const int kDelayCount = 5;

#include "app/find/dict/epdlgdictmanager.dlg.h"
} // namespace

// Each row ties a check box to one bit of the options. The bits stay clear of kDelayMask, and
// together they make 0xDF: 0x20 belongs to no box, so OK carries it through unchanged.
const epDlgDictManager::OptionBox epDlgDictManager::kOptionBoxes[7] = {
    {5100, 0x1}, {5101, 0x2}, {5102, 0x4}, {5103, 0x8}, {5050, 0x10}, {5046, 0x80}, {5047, 0x40},
};

epDlgDictManager::epDlgDictManager(CWnd* parent) : epModalDialog(IDD_DICTMANAGER, parent)
{
    // The base class receives just the id; the template is registered under that id here, ahead of
    // any run of the dialog.
    epRegisterDialogTemplate(IDD_DICTMANAGER, kManagerTemplate);
}

// Defaulted here and not in the header, because the header only forward-declares esDictManager and
// unique_ptr needs the complete type to delete it.
epDlgDictManager::~epDlgDictManager() = default;

void epDlgDictManager::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_DICTMGR_LIST, m_list);
    // DDX_Radio maps the group to a zero-based index, with -1 when no button is chosen; OnOK turns
    // that into 0.
    DDX_Radio(dx, IDC_DICTMGR_DELAY, m_nDelay);
}

BOOL epDlgDictManager::OnInitDialog()
{
    // The base call comes first: the list has to be attached through DDX_Control before its styles
    // and columns can be set.
    xDialog::OnInitDialog();
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    if (epDictKindImages(m_images)) m_list.SetImageList(&m_images, LVSIL_SMALL);
    epDictListColumns(m_list, 190, true);
    const DWORD options = esFontSheet::g_dwEditOption;
    for (const OptionBox& box : kOptionBoxes)
        CheckDlgButton(box.id, (options & box.bit) ? BST_CHECKED : BST_UNCHECKED);
    // Options of 0x3081 give delay 3, with boxes 5100 (0x1) and 5046 (0x80) ticked. A stored
    // 0x7000 would give 7, past the last choice, and falls back to 0.
    m_nDelay = (int)((options & kDelayMask) >> 12);
    if (m_nDelay >= kDelayCount) m_nDelay = 0;

    m_set = std::make_unique<esDictManager>();
    // File access is bracketed by Pause(1) and Pause(0) here, in ImportFile and in OnOK. The
    // result is kept in a local so that Pause(0) runs before any early return.
    epDictMapFile::Instance().Pause(1);
    const int read = m_set->Read(1, nullptr);
    epDictMapFile::Instance().Pause(0);
    // A damaged set is never shown as empty: the user's file would be written over with less.
    if (!read || m_set->IsDamaged())
    {
        if (read) esMsgBox(PlatformDialogText(u"The dictionary file is damaged and cannot be changed."), MB_ICONSTOP);
        // Nothing is filled on this path, so m_bNotify stays FALSE. When Read itself fails no
        // message is shown here, and the caller has just this result to go by.
        EndDialog(EP_DICTMANAGER_UNREAD);
        return TRUE;
    }
    FillList();
    // Only the delay needs this; the option boxes were set directly above.
    UpdateData(FALSE);
    return TRUE;
}

// Column 0 is more than display text: Selected and OnNotify find the dictionary in the set by it.
// Callers clear m_bNotify first, because ticking the new row sends the same notice as a click by
// the user.
void epDlgDictManager::AddRow(int row, const esDict* dict)
{
    // The dictionary's type doubles as the icon's index, so the images must stand in type order.
    m_list.InsertItem(row, dict->GetName().GetString(), dict->GetType());
    m_list.SetItemText(row, 1, esDict::GetDictType(dict->GetType()).GetString());
    m_list.SetItemText(row, 2, esDict::GetDictState(dict->GetFlags() & 1).GetString());
    m_list.SetCheck(row, (dict->GetFlags() & 1) != 0);
}

// Rebuilds the list from the set and selects the first row. With an empty set nothing is selected,
// and UpdateButtons then disables Edit, Delete, Rename and Export.
void epDlgDictManager::FillList()
{
    m_bNotify = FALSE;
    m_list.DeleteAllItems();
    for (int i = 0; i < m_set->GetCount(); ++i)
        AddRow(i, m_set->GetAt(i));
    if (m_list.GetItemCount() > 0)
    {
        m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_list.SetFocus();
    }
    UpdateButtons();
    m_bNotify = TRUE;
}

// Goes from the selected row to the set by name, not by position, since OnNew appends its row at
// the end whatever index the set gave it. Index and row can therefore differ: use index with m_set
// and row with m_list. The pointer is borrowed from the set.
esDict* epDlgDictManager::Selected(int* index, int* row)
{
    const int selected = m_list.GetSafeHwnd() ? m_list.GetNextItem(-1, LVNI_SELECTED) : -1;
    const int found = selected >= 0 && m_set ? m_set->Find(m_list.GetItemText(selected, 0)) : -1;
    if (index) *index = found;
    if (row) *row = found >= 0 ? selected : -1;
    return found >= 0 ? m_set->GetAt(found) : nullptr;
}

void epDlgDictManager::UpdateButtons()
{
    const BOOL chosen = Selected() != nullptr;
    for (int id : {IDC_DICTMGR_EDIT, IDC_DICTMGR_DELETE, IDC_DICTMGR_RENAME})
        if (CWnd* button = GetDlgItem(id)) button->EnableWindow(chosen);
    // Export works on the whole set, so it depends on the count and not on a selection.
    if (CWnd* button = GetDlgItem(IDC_DICTMGR_EXPORT)) button->EnableWindow(m_set && m_set->GetCount() > 0);
}

BOOL epDlgDictManager::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!header || header->idFrom != (UINT_PTR)IDC_DICTMGR_LIST) return xDialog::OnNotify(wParam, lParam, result);
    if (header->code == NM_DBLCLK)
    {
        OnEdit();
        *result = 0;
        return TRUE;
    }
    if (header->code != LVN_ITEMCHANGED) return xDialog::OnNotify(wParam, lParam, result);
    const NMLISTVIEW* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
    // The state image is 0x1000 for an unticked row and 0x2000 for a ticked one, so old and new
    // together make 0x3000 only when a tick really flips. A row just inserted goes from 0 to
    // 0x1000 and is passed over. m_bNotify filters out ticks set by the code, and is never TRUE
    // before m_set exists.
    if (m_bNotify && ((change->uOldState | change->uNewState) & LVIS_STATEIMAGEMASK) == 0x3000 &&
        change->iItem >= 0)
    {
        const int at = m_set->Find(m_list.GetItemText(change->iItem, 0));
        esDict* dict = m_set->GetAt(at);
        const BOOL checked = m_list.GetCheck(change->iItem);
        if (dict && checked != ((dict->GetFlags() & 1) != 0))
        {
            // Only bit 0 changes: flags 0x0005 become 0x0004 when unticked.
            dict->SetFlags((WORD)(checked ? dict->GetFlags() | 1 : dict->GetFlags() & ~1));
            m_list.SetItemText(change->iItem, 2, esDict::GetDictState(checked ? 1 : 0).GetString());
        }
        // A tick toggled back still counts: OK rewrites the files.
        m_wModified = 1;
    }
    // Runs for selection changes too, even while m_bNotify is off; this is how the buttons follow
    // the selected row.
    UpdateButtons();
    *result = 0;
    return TRUE;
}

BOOL epDlgDictManager::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) != BN_CLICKED) return xDialog::OnCommand(wParam, lParam);
    switch (LOWORD(wParam))
    {
    case IDC_DICTMGR_NEW:
        OnNew();
        return TRUE;
    case IDC_DICTMGR_EDIT:
        OnEdit();
        return TRUE;
    case IDC_DICTMGR_RENAME:
        OnRename();
        return TRUE;
    case IDC_DICTMGR_DELETE:
        OnDelete();
        return TRUE;
    case IDC_DICTMGR_IMPORT:
        OnImport();
        return TRUE;
    case IDC_DICTMGR_EXPORT:
        // The same condition that enables the button in UpdateButtons.
        if (m_set->GetCount() > 0)
        {
            epDlgDictOut dialog(m_set.get(), this);
            RunModalDialog(&dialog);
        }
        return TRUE;
    default:
        return xDialog::OnCommand(wParam, lParam);
    }
}

void epDlgDictManager::OnNew()
{
    epDlgNewDirct dialog(m_set.get(), this);
    if (RunModalDialog(&dialog) != IDOK) return;
    CString name = dialog.GetDictName();
    name.Trim();
    // Checked again because the name was trimmed after the dialog accepted it: a name of three
    // spaces passes the dialog's empty test and becomes empty here.
    if (name.IsEmpty() || m_set->Find(name) >= 0) return;
    const int index = m_set->AddNew(name, (BYTE)dialog.GetDictType(), 0);
    if (index < 0) return;
    m_bNotify = FALSE;
    AddRow(m_list.GetItemCount(), m_set->GetAt(index));
    m_bNotify = TRUE;
    m_wModified = 1;
    UpdateButtons();
}

// The type picks the editor, which changes the copy directly; the result only says whether OnEdit
// keeps it. A type outside 0 to 3 has no editor and gives FALSE. The braces keep each dialog local
// to its case, as a jump to a later label may not skip its construction.
BOOL epDlgDictManager::EditCopy(esDict* copy)
{
    switch (copy->GetType())
    {
    case 0:
    {
        epDlgDictWords dialog(copy, this);
        return RunModalDialog(&dialog) == IDOK;
    }
    case 1:
    {
        epDlgTextReplace dialog(copy, m_set->GetFonts(), this);
        return RunModalDialog(&dialog) == IDOK;
    }
    case 3:
    {
        epDictEditor dialog(copy, m_set->GetFonts(), this);
        return RunModalDialog(&dialog) == IDOK;
    }
    case 2:
    {
        epDlgFormulaTemplate dialog(copy, m_set->GetFonts(), this);
        return RunModalDialog(&dialog) == IDOK;
    }
    default: return FALSE;
    }
}

void epDlgDictManager::OnEdit()
{
    int index = -1;
    esDict* dict = Selected(&index);
    if (!dict) return;
    // Editors may empty or half change what they are given, so they get a clone. On cancel the
    // unique_ptr frees it and the set is untouched.
    std::unique_ptr<esDict> copy(dict->Clone());
    if (!copy || !EditCopy(copy.get())) return;
    // release() gives up ownership here, so the copy must not be used afterwards.
    m_set->Replace(index, copy.release());
    m_wModified = 1;
}

void epDlgDictManager::OnRename()
{
    int row = -1;
    esDict* dict = Selected(nullptr, &row);
    if (!dict) return;
    epDlgDictName dialog(m_set.get(), dict, this);
    if (RunModalDialog(&dialog) != IDOK) return;
    m_bNotify = FALSE;
    // The row has to take the new name at once, or the next lookup by its text would miss the
    // dictionary.
    m_list.SetItemText(row, 0, dict->GetName().GetString());
    m_bNotify = TRUE;
    m_wModified = 1;
}

void epDlgDictManager::OnDelete()
{
    int index = -1, row = -1;
    esDict* dict = Selected(&index, &row);
    if (!dict) return;
    if (!epDictAskAbout(3021, dict->GetName().GetString())) return;
    // The set goes first: if it refuses, the row stays and the two still agree.
    if (!m_set->Delete(index)) return;
    m_bNotify = FALSE;
    m_list.DeleteItem(row);
    const int count = m_list.GetItemCount();
    if (count > 0)
    {
        // Selects the row that moved up into the gap, or the new last one. Of four rows, deleting
        // row 1 selects row 1 again; deleting row 3 leaves a count of 3 and selects row 2.
        const int next = row < count ? row : count - 1;
        m_list.SetItemState(next, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_list.SetFocus();
    }
    m_bNotify = TRUE;
    UpdateButtons();
    m_wModified = 1;
}

void epDlgDictManager::OnImport()
{
    const zwstr filter = eString(3064), title = eString(3066);
    CFileDialog chooser(TRUE, u"ygk", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                        filter.GetString(), nullptr);
    // lpstrTitle holds only a pointer, so title must live until the chooser has closed.
    chooser.m_ofn.lpstrTitle = title.GetString();
    if (RunModalDialog(&chooser) != IDOK) return;
    const zwstr path(chooser.GetPathName().GetString());
    if (!epFileExist(path, 1)) return;
    // Only -1 is reported; 0 means the import dialog closed without changing the set.
    if (ImportFile(path) < 0) esMsgBox(3069, MB_ICONINFORMATION);
}

int epDlgDictManager::ImportFile(const zwstr& path)
{
    esDictManager scratch;
    epDictMapFile::Instance().Pause(1);
    const int read = scratch.Read(0x8000, path.GetString());
    epDictMapFile::Instance().Pause(0);
    // Another's file that does not parse gives nothing, not an empty set to import.
    if (!read || scratch.IsDamaged()) return -1;
    epDlgDictIn dialog(&scratch, m_set.get(), this);
    RunModalDialog(&dialog);
    // IsChanged decides, not the dialog's result, so a change to the set is noticed however the
    // dialog was closed.
    if (!dialog.IsChanged()) return 0;
    FillList();
    m_wModified = 1;
    return 1;
}

void epDlgDictManager::OnOK()
{
    // Brings the chosen radio button into m_nDelay; a failed exchange leaves the dialog open.
    if (!UpdateData(TRUE)) return;
    DWORD options = esFontSheet::g_dwEditOption;
    for (const OptionBox& box : kOptionBoxes)
        options = IsDlgButtonChecked(box.id) == BST_CHECKED ? options | box.bit : options & ~box.bit;
    const int delay = m_nDelay >= 0 && m_nDelay < kDelayCount ? m_nDelay : 0;
    // Clears the four delay bits before setting them: 0x3081 with delay 1 becomes 0x1081.
    options = (options & ~kDelayMask) | ((DWORD)delay << 12);
    // The options take effect before the dictionaries are written, so they hold even when the
    // write below fails.
    esFontSheet::g_dwEditOption = options;
    xProfile profile;
    profile.WriteInt(u"Settings", u"EditOptionsEx", (int)options);
    if (m_wModified)
    {
        epDictMapFile::Instance().Pause(1);
        const int written = m_set->Write(1, nullptr);
        epDictMapFile::Instance().Pause(0);
        if (!written)
        {
            // The old files are kept (written beside and renamed over): nothing is lost.
            zwstr text;
            text.Format(PlatformDialogText(u"The dictionaries could not be saved to %s."),
                        esDictManager::MainPath().GetString());
            esMsgBox(text.GetString(), MB_ICONSTOP);
            // m_wModified stays 1, so the next OK tries the write again.
            return;
        }
        m_wModified = 0;
    }
    EndDialog(IDOK);
}
