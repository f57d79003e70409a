// The control list dialog.
#include "app/dialogs/shape/epdlgcontroledit.h"

#include <algorithm>
#include <vector>

#include "app/shell/services/epdialogtemplate.h"
#include "document/core/eshelper.h"
#include "document/shapes/esctrlpoint.h"
#include "graphics/render/gdc.h"
#include "platform/user/include/commctrl_lists.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
constexpr int kCtrlEditCell = 13;
// White pixels of the role images become transparent.
constexpr COLORREF kCtrlEditMask = 0xFFFFFF;
constexpr int kCtrlEditColumns = 4;
// The kind names follow in the strings after the first.
constexpr int kCtrlEditNameStrings = 3;

#include "app/dialogs/shape/epdlgcontroledit.dlg.h"

void RegisterCtrlEditTemplate()
{
    epRegisterDialogTemplate(IDD_EPDLGCONTROLEDIT, kCtrlEditTemplate);
}

// The kind names: the strings joined, a line feed ending the list.
void LoadKindNames(zWstrArray& names)
{
    zwstr all;
    // The string ids are consecutive and the texts are joined without a separator, so a name may
    // run on from one string into the next.
    for (int i = 0; i < kCtrlEditNameStrings; i++) all += eString((WORD)(IDS_CTRLEDIT_NAMES + i));
    const int end = all.Find(u'\n');
    // Without a line feed the whole joined text is used.
    if (end >= 0) all = all.Left(end);
    names.Load(all.GetString());
}

// Rows count from 0 and the shown numbers from 1: row 0 gives " 1".
zwstr RowNumber(int row)
{
    zwstr text;
    text.Format(u" %d", row + 1);
    return text;
}
} // namespace

BEGIN_MESSAGE_MAP(epDlgControlEdit, xDialog)
ON_BN_CLICKED(IDC_CTRLEDIT_UP, OnMoveUp)
ON_BN_CLICKED(IDC_CTRLEDIT_DOWN, OnMoveDown)
ON_BN_CLICKED(IDC_CTRLEDIT_DELETE, OnDelete)
ON_BN_CLICKED(IDC_CTRLEDIT_DELETE_ALL, OnDeleteAll)
ON_BN_CLICKED(IDC_CTRLEDIT_OK, OnOkClicked)
ON_BN_CLICKED(IDC_CTRLEDIT_EDIT, OnEditClicked)
ON_BN_CLICKED(IDC_CTRLEDIT_CANCEL, OnCancelClicked)
ON_WM_CLOSE()
ON_NOTIFY(LVN_ITEMCHANGED, IDC_CTRLEDIT_LIST, OnItemChanged)
END_MESSAGE_MAP()

epDlgControlEdit::epDlgControlEdit(CWnd* parent) : xDialog(IDD_EPDLGCONTROLEDIT, parent)
{
    RegisterCtrlEditTemplate();
}

// To be called before the dialog opens. Both pointers are stored as they are, so the point and the
// view must outlive the dialog; each may be null, which gives an empty list or no repaint.
void epDlgControlEdit::Init(DWORD options, esCtrlPoint* point, CWnd* view)
{
    m_bHide = (options & EP_CTRLEDIT_HIDE_IN_GROUPS) ? TRUE : FALSE;
    m_bGenerating = (options & EP_CTRLEDIT_WHEN_GENERATING) ? TRUE : FALSE;
    m_pPoint = point;
    m_pView = view;
}

DWORD epDlgControlEdit::GetOptions() const
{
    return (m_bHide ? EP_CTRLEDIT_HIDE_IN_GROUPS : 0) | (m_bGenerating ? EP_CTRLEDIT_WHEN_GENERATING : 0);
}

void epDlgControlEdit::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    // The first exchange attaches m_list to the control; later ones leave it and only move the
    // check boxes.
    DDX_Control(dx, IDC_CTRLEDIT_LIST, m_list);
    DDX_Check(dx, IDC_CTRLEDIT_HIDE, m_bHide);
    DDX_Check(dx, IDC_CTRLEDIT_GENERATING, m_bGenerating);
}

BOOL epDlgControlEdit::OnInitDialog()
{
    // Attaches m_list, so it precedes every use of the list.
    xDialog::OnInitDialog();
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    if (m_images.Create(kCtrlEditCell, kCtrlEditCell, ILC_COLOR24 | ILC_MASK, 16, 2))
    {
        if (HBITMAP strip = eg_gui::GBitmapLoader::LoadBitmapW(IDB_CTRLEDIT_ROLES))
        {
            // The image list copies the pixels, so the strip can be deleted right after. It is
            // split into images 13 pixels wide.
            m_images.Add(strip, kCtrlEditMask);
            ::DeleteObject(strip);
        }
        m_list.SetImageList(&m_images, LVSIL_SMALL);
    }
    InsertColumns();
    // Loaded before the rows, since AddRow takes the kind names from it.
    LoadKindNames(m_names);
    int row = 0;
    if (m_pPoint)
        for (esCtrlItem* item = m_pPoint->GetCtrlList()->GetHead(); item; item = item->GetNext()) AddRow(row++, item);
    RefreshButtons();
    return TRUE;
}

void epDlgControlEdit::InsertColumns()
{
    const struct
    {
        UINT header;
        int width;
        int format;
    } columns[kCtrlEditColumns] = {{IDS_CTRLEDIT_NUMBER, 40, LVCFMT_IMAGE | LVCFMT_CENTER},
                                   {IDS_CTRLEDIT_KIND, 40, LVCFMT_LEFT},
                                   {IDS_CTRLEDIT_ACTION, 70, LVCFMT_LEFT},
                                   {IDS_CTRLEDIT_DETAILS, 148, LVCFMT_LEFT}};
    // The last argument makes the subitem number equal to the column, so SetItemText can use the
    // column numbers 0 to 3.
    for (int i = 0; i < kCtrlEditColumns; i++)
        m_list.InsertColumn(i, eString((WORD)columns[i].header).GetString(), columns[i].format, columns[i].width, i);
}

void epDlgControlEdit::AddRow(int row, esCtrlItem* item)
{
    const zwstr number = RowNumber(row);
    LVITEMW line{};
    line.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    line.iItem = row;
    // LVITEMW wants a writable pointer, but inserting just reads the text and the control keeps
    // its own copy.
    line.pszText = const_cast<LPWSTR>(number.GetString());
    line.iImage = m_pPoint->GetImageIndex(item);
    // The row carries its item's address. ItemAt reads it back, and it travels with the row when
    // rows are swapped.
    line.lParam = reinterpret_cast<LPARAM>(item);
    const int at = m_list.InsertItem(&line);
    // A negative index means the row was not inserted, so there is nothing to fill.
    if (at < 0) return;
    // A negative m_nIndex selects the second name, zero or more the first.
    const WCHAR* kind = m_names.GetAt(item->m_nIndex < 0 ? 1 : 0);
    m_list.SetItemText(at, 1, kind ? kind : u"");
    zwstr title, details;
    m_pPoint->MakeString(&m_names, item, title, details);
    if (!title.IsEmpty()) m_list.SetItemText(at, 2, title.GetString());
    m_list.SetItemText(at, 3, details.GetString());
}

esCtrlItem* epDlgControlEdit::ItemAt(int row) const
{
    return reinterpret_cast<esCtrlItem*>(m_list.GetItemData(row));
}

// Up depends on the first selected row and Down on the last. With five rows and rows 0 and 3
// selected, Up is disabled because first is 0, and Down is enabled because 3 < 4.
void epDlgControlEdit::RefreshButtons()
{
    const int count = m_list.GetItemCount();
    EnableDlgItem(IDC_CTRLEDIT_DELETE_ALL, count > 0);
    int first = -1, last = -1;
    for (int i = 0; i < count; i++)
        if (m_list.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED)
        {
            if (first < 0) first = i;
            last = i;
        }
    EnableDlgItem(IDC_CTRLEDIT_DELETE, first >= 0);
    EnableDlgItem(IDC_CTRLEDIT_UP, first > 0);
    EnableDlgItem(IDC_CTRLEDIT_DOWN, last >= 0 && last < count - 1);
}

void epDlgControlEdit::OnItemChanged(NMHDR*, LRESULT* result)
{
    // Each swap of rows raises this notification several times; during a move they are skipped and
    // AfterChange refreshes the buttons once at the end.
    if (!m_bMoving) RefreshButtons();
    *result = 0;
}

// Exchanges image, state, item address and the texts from column 1 on. Column 0 is left out, so
// the numbers stay in place and still read 1, 2, 3 after a move.
void epDlgControlEdit::SwapRows(int a, int b)
{
    LVITEMW rowA{}, rowB{};
    rowA.mask = rowB.mask = LVIF_IMAGE | LVIF_STATE | LVIF_PARAM;
    // With all state bits requested, the selection moves along with the row; MoveSelectedRows
    // relies on that.
    rowA.stateMask = rowB.stateMask = (UINT)-1;
    rowA.iItem = a;
    rowB.iItem = b;
    m_list.GetItem(&rowA);
    m_list.GetItem(&rowB);
    // Both rows were read before either is written; exchanging the target indexes sends each to
    // the other's place.
    rowA.iItem = b;
    rowB.iItem = a;
    m_list.SetItem(&rowA);
    m_list.SetItem(&rowB);
    for (int column = 1; column < kCtrlEditColumns; column++)
    {
        const CString textA = m_list.GetItemText(a, column), textB = m_list.GetItemText(b, column);
        m_list.SetItemText(a, column, textB);
        m_list.SetItemText(b, column, textA);
    }
}

// Brings the point's list into the order of the rows. The addresses are collected first and all
// items detached before the first is added again, so no item is still linked when it is added.
void epDlgControlEdit::RebuildList()
{
    if (!m_pPoint) return;
    esCtrlList* list = m_pPoint->GetCtrlList();
    const int count = m_list.GetItemCount();
    std::vector<esCtrlItem*> order;
    for (int i = 0; i < count; i++) order.push_back(ItemAt(i));
    for (esCtrlItem* item : order)
        if (item) item->Detach();
    for (esCtrlItem* item : order)
        if (item) list->AddNewItem(item);
}

// Repaints the view, not this dialog: the name hides CWnd::Invalidate. Nothing happens without a
// view or once its window is gone.
void epDlgControlEdit::Invalidate()
{
    if (m_pView && m_pView->GetSafeHwnd()) m_pView->Invalidate(FALSE);
}

void epDlgControlEdit::AfterChange()
{
    // Counts actions, not rows: deleting three rows at once adds one.
    m_nChangeCount++;
    RefreshButtons();
    Invalidate();
}

void epDlgControlEdit::OnMoveUp()
{
    MoveSelectedRows(-1);
}

void epDlgControlEdit::OnMoveDown()
{
    MoveSelectedRows(1);
}

void epDlgControlEdit::MoveSelectedRows(int step)
{
    const int count = m_list.GetItemCount();
    if (m_list.GetSelectedCount() == 0 || count < 2) return;
    // Reads the control anew at each call, so the walk sees the selection as earlier swaps left
    // it.
    const auto selected = [&](int row) { return (m_list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) != 0; };
    bool moved = false;
    m_bMoving = TRUE;
    // The walk starts at the end the rows move to, so that a block of selected rows moves whole.
    for (int k = 1; k < count; k++)
    {
        // Moving up with rows 1 and 2 selected: row 1 swaps with 0, which leaves row 1 unselected,
        // so row 2 can swap with it and the block ends at 0 and 1. Starting at k = 1 keeps the
        // neighbour inside the list.
        const int row = step < 0 ? k : count - 1 - k, neighbour = row + step;
        // A selected neighbour could not move, so the row behind it stays too and a block at the
        // edge keeps its order.
        if (selected(row) && !selected(neighbour))
        {
            SwapRows(std::min(row, neighbour), std::max(row, neighbour));
            moved = true;
        }
    }
    // Cleared before AfterChange, so that later selection changes refresh the buttons again.
    m_bMoving = FALSE;
    if (moved)
    {
        RebuildList();
        AfterChange();
    }
    // The click gave the focus to the button; returning it lets the user go on in the list.
    m_list.SetFocus();
}

// Needed after a deletion, which leaves gaps in the numbers; a move keeps them in place.
void epDlgControlEdit::Renumber()
{
    for (int i = 0; i < m_list.GetItemCount(); i++) m_list.SetItemText(i, 0, RowNumber(i).GetString());
}

void epDlgControlEdit::OnDelete()
{
    const int selected = (int)m_list.GetSelectedCount();
    if (selected == 0) return;
    // With every row selected the other handler takes over, so the user answers one question, the
    // one for deleting all.
    if (selected == m_list.GetItemCount())
    {
        OnDeleteAll();
        return;
    }
    if (esMsgBox((WORD)IDS_CTRLEDIT_DELETE, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    // From the bottom up, because deleting a row shifts those below it; the rows still to be
    // checked keep their indexes.
    for (int i = m_list.GetItemCount() - 1; i >= 0; i--)
        if (m_list.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED)
        {
            // The item is removed first, while the row can still supply its address.
            if (m_pPoint) m_pPoint->GetCtrlList()->RemoveAt(ItemAt(i));
            m_list.DeleteItem(i);
        }
    Renumber();
    AfterChange();
}

void epDlgControlEdit::OnDeleteAll()
{
    if (m_list.GetItemCount() == 0) return;
    if (esMsgBox((WORD)IDS_CTRLEDIT_DELETE_ALL, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    // The items go first and the rows holding their addresses right after; nothing reads those
    // addresses in between.
    if (m_pPoint) m_pPoint->GetCtrlList()->RemoveAllItems();
    m_list.DeleteAllItems();
    AfterChange();
    m_list.SetFocus();
}

void epDlgControlEdit::OnOkClicked()
{
    // The exchange fills the two flags that GetOptions reports; if it fails, the dialog stays
    // open. Moves and deletions are already in the point's list by then.
    if (UpdateData(TRUE)) EndDialog(IDOK);
}

void epDlgControlEdit::OnEditClicked()
{
    // Stores the check boxes as OK does, but ends with its own code, by which the caller can tell
    // the two apart.
    if (UpdateData(TRUE)) EndDialog(EP_CTRLEDIT_EDIT);
}
