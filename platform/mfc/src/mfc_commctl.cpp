// The common-control wrappers: the members that fill structures or grow text buffers, and the
// image list object.
#include "platform/mfc/src/mfc_internal.h"

#include <afxcmn.h>

// Wraps the image list, tab, tree, list view and tooltip controls in members that fill a zeroed
// structure and hand it to the control. Where the structure has a mask, it names the fields that
// count. Text of unknown length is read through one shared helper that retries with larger
// buffers. The image list object owns its handle until it is detached or deleted, and tooltip
// members share one builder so that they all identify a tool in the same way.
IMPLEMENT_DYNAMIC(CImageList, CObject)
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

namespace mfc_internal
{

// Asks for the text with ever larger buffers until it fits; `ask` fills the buffer of that
// many characters (terminator included) and answers the characters it wrote.
template <typename Ask> CString GrowingText(Ask ask)
{
    // The sizes run 128, 512, 2048 and so on; the last is 2097152, the first one at or above the
    // limit of 1 << 20.
    for (int size = 128;; size *= 4)
    {
        std::u16string buffer((size_t)size, u'\0');
        int n = ask(buffer.data(), size);
        // A negative answer means failure and ends the search with an empty string, which the
        // caller cannot tell from an empty text.
        if (n < 0) return CString();
        // A completely filled buffer may hold a cut text: 127 characters in a buffer of 128 cause
        // another try with 512. At the last size the text is taken as it is.
        if (n < size - 1 || size >= (1 << 20))
        {
            // The length is taken from the terminator, not from n, which drops the unused rest of
            // the buffer.
            buffer.resize(std::char_traits<char16_t>::length(buffer.c_str()));
            return CString(buffer);
        }
    }
}

} // namespace mfc_internal

using mfc_internal::GrowingText;

// ---------------------------------------------------------------- image list

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow)
{
    // The new list is made before the old one is destroyed, so that a failure leaves the object
    // with the list it had.
    HIMAGELIST list = ImageList_Create(cx, cy, flags, initial, grow);
    if (!list) return FALSE;
    DeleteImageList();
    m_hImageList = list;
    return TRUE;
}

// Takes over the handle, which DeleteImageList will later destroy. It refuses when a list is
// already held, since replacing that one would leak it.
BOOL CImageList::Attach(HIMAGELIST list)
{
    if (!list || m_hImageList) return FALSE;
    m_hImageList = list;
    return TRUE;
}

// Ownership passes to the caller, and the object can then attach or create another list.
HIMAGELIST CImageList::Detach()
{
    HIMAGELIST list = m_hImageList;
    m_hImageList = nullptr;
    return list;
}

BOOL CImageList::DeleteImageList()
{
    if (!m_hImageList) return FALSE;
    // Detach clears the member as it yields the handle, so a second call finds nothing and returns
    // FALSE.
    ImageList_Destroy(Detach());
    return TRUE;
}

// ---------------------------------------------------------------- tab

LONG CTabCtrl::InsertItem(UINT mask, int index, LPCWSTR text, int image, LPARAM param)
{
    TCITEMW item{};
    // The caller's mask decides which of text, image and param the control reads; the others are
    // filled in but ignored.
    item.mask = mask;
    item.pszText = const_cast<LPWSTR>(text);
    item.iImage = image;
    item.lParam = param;
    return InsertItem(index, &item);
}

// ---------------------------------------------------------------- tree

HTREEITEM CTreeCtrl::InsertItem(LPCWSTR text, HTREEITEM parent, HTREEITEM after)
{
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<LPWSTR>(text);
    return InsertItem(&insert);
}

HTREEITEM CTreeCtrl::InsertItem(LPCWSTR text, int image, int selectedImage, HTREEITEM parent, HTREEITEM after)
{
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = const_cast<LPWSTR>(text);
    insert.item.iImage = image;
    insert.item.iSelectedImage = selectedImage;
    return InsertItem(&insert);
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const
{
    return GrowingText(
        [&](LPWSTR buffer, int size)
        {
            TVITEMW tv{};
            tv.mask = TVIF_TEXT;
            tv.hItem = item;
            tv.pszText = buffer;
            tv.cchTextMax = size;
            // The -1 tells GrowingText to give up instead of trying a larger buffer.
            if (!GetItem(&tv)) return -1;
            return (int)std::char_traits<char16_t>::length(buffer);
        });
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, LPCWSTR text)
{
    TVITEMW tv{};
    tv.mask = TVIF_TEXT;
    tv.hItem = item;
    tv.pszText = const_cast<LPWSTR>(text);
    return SetItem(&tv);
}

// Answers 0 both for a failed query and for an item whose stored data is 0.
DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const
{
    TVITEMW tv{};
    tv.mask = TVIF_PARAM;
    tv.hItem = item;
    return GetItem(&tv) ? (DWORD_PTR)tv.lParam : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data)
{
    TVITEMW tv{};
    tv.mask = TVIF_PARAM;
    tv.hItem = item;
    tv.lParam = (LPARAM)data;
    return SetItem(&tv);
}

UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT mask) const
{
    TVITEMW tv{};
    tv.mask = TVIF_STATE;
    tv.hItem = item;
    tv.stateMask = mask;
    // The control may report state bits beyond those asked for, so the answer is masked again.
    return GetItem(&tv) ? (tv.state & mask) : 0;
}

// Only bits in the mask change: a state of 0 with a mask of TVIS_BOLD clears bold and leaves the
// rest alone.
BOOL CTreeCtrl::SetItemState(HTREEITEM item, UINT state, UINT mask)
{
    TVITEMW tv{};
    tv.mask = TVIF_STATE;
    tv.hItem = item;
    tv.state = state;
    tv.stateMask = mask;
    return SetItem(&tv);
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const
{
    TVITEMW tv{};
    tv.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    tv.hItem = item;
    // On failure both output arguments keep their former values.
    if (!GetItem(&tv)) return FALSE;
    image = tv.iImage;
    selectedImage = tv.iSelectedImage;
    return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM item, int image, int selectedImage)
{
    TVITEMW tv{};
    tv.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    tv.hItem = item;
    tv.iImage = image;
    tv.iSelectedImage = selectedImage;
    return SetItem(&tv);
}

// The rectangle serves as input and output, so its former contents are lost even when the answer
// is FALSE. With textOnly the result covers the label, otherwise the whole row.
BOOL CTreeCtrl::GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const
{
    if (!rect) return FALSE;
    // The message takes the item in the rectangle's place.
    *reinterpret_cast<HTREEITEM*>(rect) = item;
    return (BOOL)SendMessage(TVM_GETITEMRECT, textOnly, (LPARAM)rect);
}

HTREEITEM CTreeCtrl::HitTest(CPoint point, UINT* flags) const
{
    TVHITTESTINFO info{};
    info.pt = point;
    HTREEITEM item = HitTest(&info);
    if (flags) *flags = info.flags;
    return item;
}

CEdit* CTreeCtrl::EditLabel(HTREEITEM item)
{
    return static_cast<CEdit*>(FromHandle((HWND)SendMessage(TVM_EDITLABELW, 0, (LPARAM)item)));
}

CEdit* CTreeCtrl::GetEditControl() const
{
    return static_cast<CEdit*>(FromHandle((HWND)SendMessage(TVM_GETEDITCONTROL)));
}

// ---------------------------------------------------------------- list view

int CListCtrl::InsertColumn(int column, LPCWSTR heading, int format, int width, int subItem)
{
    LVCOLUMNW col{};
    col.mask = LVCF_FMT | LVCF_TEXT;
    col.fmt = format;
    col.pszText = const_cast<LPWSTR>(heading);
    // A negative width or subItem leaves its mask bit unset, so the control uses its default; 0 is
    // a real value and is passed on.
    if (width >= 0)
    {
        col.mask |= LVCF_WIDTH;
        col.cx = width;
    }
    if (subItem >= 0)
    {
        col.mask |= LVCF_SUBITEM;
        col.iSubItem = subItem;
    }
    return (int)SendMessage(LVM_INSERTCOLUMNW, (WPARAM)column, (LPARAM)&col);
}

int CListCtrl::InsertItem(int index, LPCWSTR text)
{
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = index;
    item.pszText = const_cast<LPWSTR>(text);
    return InsertItem(&item);
}

int CListCtrl::InsertItem(int index, LPCWSTR text, int image)
{
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = index;
    item.pszText = const_cast<LPWSTR>(text);
    item.iImage = image;
    return InsertItem(&item);
}

CString CListCtrl::GetItemText(int index, int subItem) const
{
    return GrowingText(
        [&](LPWSTR buffer, int size)
        {
            LVITEMW item{};
            item.iSubItem = subItem;
            item.pszText = buffer;
            item.cchTextMax = size;
            // The item index travels in WPARAM, so only the subitem and the buffer are filled in.
            // The control answers the number of characters copied, which GrowingText compares with
            // the size.
            return (int)SendMessage(LVM_GETITEMTEXTW, (WPARAM)index, (LPARAM)&item);
        });
}

BOOL CListCtrl::SetItemText(int index, int subItem, LPCWSTR text)
{
    LVITEMW item{};
    item.iSubItem = subItem;
    item.pszText = const_cast<LPWSTR>(text);
    return (BOOL)SendMessage(LVM_SETITEMTEXTW, (WPARAM)index, (LPARAM)&item);
}

DWORD_PTR CListCtrl::GetItemData(int index) const
{
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    return GetItem(&item) ? (DWORD_PTR)item.lParam : 0;
}

BOOL CListCtrl::SetItemData(int index, DWORD_PTR data)
{
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    item.lParam = (LPARAM)data;
    return SetItem(&item);
}

// An index of -1 applies the change to every item, as the message defines it.
BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask)
{
    LVITEMW item{};
    item.state = state;
    item.stateMask = mask;
    return (BOOL)SendMessage(LVM_SETITEMSTATE, (WPARAM)index, (LPARAM)&item);
}

// A position is the item index plus 1, so that item 0 differs from the null that means no
// selection. Searching from -1 includes the first item.
POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    int first = GetNextItem(-1, LVNI_SELECTED);
    return first < 0 ? nullptr : (POSITION)(INT_PTR)(first + 1);
}

// Returns the item at pos and moves pos to the next selected one. With items 0 and 3 selected, pos
// starts at 1; the first call returns 0 and sets pos to 4, the second returns 3 and sets it to
// null. Callers must stop at null, which would return -1 and start over.
int CListCtrl::GetNextSelectedItem(POSITION& pos) const
{
    int index = (int)(INT_PTR)pos - 1;
    int next = GetNextItem(index, LVNI_SELECTED);
    pos = next < 0 ? nullptr : (POSITION)(INT_PTR)(next + 1);
    return index;
}

BOOL CListCtrl::GetItemRect(int index, LPRECT rect, UINT code) const
{
    if (!rect) return FALSE;
    // The message reads the wanted part of the item from left before it writes the rectangle
    // there.
    rect->left = (LONG)code;
    return (BOOL)SendMessage(LVM_GETITEMRECT, (WPARAM)index, (LPARAM)rect);
}

int CListCtrl::HitTest(CPoint point, UINT* flags) const
{
    LVHITTESTINFO info{};
    info.pt = point;
    int index = HitTest(&info);
    if (flags) *flags = info.flags;
    return index;
}

// ---------------------------------------------------------------- tooltips

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style)
{
    return CreateEx(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, parent ? parent->m_hWnd : nullptr, nullptr);
}

// Builds the key by which the control finds a tool: owner window plus id. An id of 0 makes the
// window itself the tool, with its handle as the id and TTF_IDISHWND set. Later calls must pass
// the same window and id as AddTool did.
TTTOOLINFOW CToolTipCtrl::ToolInfo(CWnd* wnd, UINT_PTR id) const
{
    TTTOOLINFOW info{};
    info.cbSize = sizeof info;
    info.hwnd = wnd ? wnd->m_hWnd : nullptr;
    info.uId = id ? id : (UINT_PTR)info.hwnd;
    info.uFlags = id ? 0 : TTF_IDISHWND;
    return info;
}

BOOL CToolTipCtrl::AddTool(CWnd* wnd, LPCWSTR text, LPCRECT rect, UINT_PTR id)
{
    if (!wnd) return FALSE;
    TTTOOLINFOW info = ToolInfo(wnd, id);
    // Lets the tooltip watch the window's mouse messages itself, so the owner need not relay them.
    info.uFlags |= TTF_SUBCLASS;
    info.lpszText = const_cast<LPWSTR>(text);
    // A tool with an id and no rectangle covers the client area as it is now, and does not follow
    // later resizing; SetToolRect can update it. A whole-window tool needs no rectangle.
    if (rect)
        info.rect = *rect;
    else if (id)
        ::GetClientRect(wnd->m_hWnd, &info.rect);
    return (BOOL)SendMessage(TTM_ADDTOOLW, 0, (LPARAM)&info);
}

void CToolTipCtrl::DelTool(CWnd* wnd, UINT_PTR id)
{
    TTTOOLINFOW info = ToolInfo(wnd, id);
    SendMessage(TTM_DELTOOLW, 0, (LPARAM)&info);
}

void CToolTipCtrl::UpdateTipText(LPCWSTR text, CWnd* wnd, UINT_PTR id)
{
    TTTOOLINFOW info = ToolInfo(wnd, id);
    info.lpszText = const_cast<LPWSTR>(text);
    SendMessage(TTM_UPDATETIPTEXTW, 0, (LPARAM)&info);
}

void CToolTipCtrl::SetToolRect(CWnd* wnd, UINT_PTR id, LPCRECT rect)
{
    if (!rect) return;
    TTTOOLINFOW info = ToolInfo(wnd, id);
    info.rect = *rect;
    SendMessage(TTM_NEWTOOLRECTW, 0, (LPARAM)&info);
}
