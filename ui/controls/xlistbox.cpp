// The list rows: items and their array, the base list's drawing, hit test and mouse, and the
// check-box list's operations.
#include "ui/controls/xlistbox.h"

#include <algorithm>

#include "base/zarchive.h"
#include "base/zsystem.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xmousetracker.h"
#include "ui/controls/xvisualcontrol.h"
#include "ui/controls/xvisualmanager.h"

namespace
{
// Half-open, as the system's hit tests are.
bool ListRowHolds(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
} // namespace

// A null text is stored as an empty string.
xListItemData::xListItemData(const WCHAR* text, DWORD data) : m_strText(text ? text : u""), m_dwData(data) {}

// Compares the text only: items with different data or check marks still count as equal. Null
// equals nothing.
int xListItemData::IsEqualContent(const xListItemData* other) const
{
    return other && m_strText.Compare(other->m_strText) == 0;
}

// Both branches must keep the same order: text, data, check mark.
void xListItemData::Serialize(zStream& ar)
{
    if (ar.IsStoring())
        ar << m_strText << (unsigned int)m_dwData << (int)m_bCheck;
    else
    {
        ar >> m_strText;
        ar.ReadDWord(m_dwData);
        ar.ReadInt32(m_bCheck);
    }
}

// The array owns its items, so they are deleted before the base class drops the pointers.
void xItemArray::Clear()
{
    for (unsigned i = 0; i < GetCount(); i++) delete GetAt(i);
    zArray<xListItemData*>::Clear();
}

// Puts the item at the front and takes ownership of it; null is ignored.
void xItemArray::Insert(xListItemData* item)
{
    if (!item) return;
    zArray<xListItemData*>::Insert(0, item);
}

// Keeps texts unique. If an equal item exists, it takes over the new data but keeps its place and
// check mark, and the new item is deleted, so the caller must not use the pointer afterwards.
void xItemArray::SafeInsert(xListItemData* item)
{
    if (!item) return;
    for (unsigned i = 0; i < GetCount(); i++)
        if (GetAt(i)->IsEqualContent(item))
        {
            GetAt(i)->SetData(item->GetData());
            delete item;
            return;
        }
    Insert(item);
}

// ---------------------------------------------------------------- the base list

IMPLEMENT_DYNAMIC(xBaseListBox, xScrollWnd)

BEGIN_MESSAGE_MAP(xBaseListBox, xScrollWnd)
ON_MESSAGE(WM_NCPAINT, OnNcPaintMessage)
ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSizeMessage)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

xBaseListBox::xBaseListBox() : xScrollWnd(0x200000), m_nItemHeight(xVisualControl::GetButtonHeight(1) + zPixel(3)) {}

int xBaseListBox::GetTopRow()
{
    return GetDeviceScrollPos().y;
}

void xBaseListBox::SetTopRow(int row)
{
    // OnScrollBy takes a distance, so the wanted row is turned into the difference from the
    // present top row.
    m_scroll.OnScrollBy(0, row - GetTopRow(), TRUE);
}

void xBaseListBox::InvalidateRegion()
{
    if (!m_hWnd) return;
    RECT region{};
    GetClientRegion(&region, TRUE);
    InvalidateRect(&region, FALSE);
}

// Clamps the index to -1 (no row) up to the last row: with 10 rows, 15 becomes 9 and -5 becomes
// -1, and in an empty list every index ends as -1. A real change scrolls the row to the top.
void xBaseListBox::SetCurSel(int index)
{
    index = std::max(index, -1);
    if (index >= GetItemCount()) index = GetItemCount() - 1;
    if (index == m_nCurrent) return;
    m_nCurrent = index;
    if (index >= 0) SetTopRow(index);
    InvalidateRegion();
}

// Walks the visible rows from the top row down, for one page at most, and returns the index in the
// whole list. A point beside or below the rows gives -1.
int xBaseListBox::Hittest(POINT point)
{
    if (!m_hWnd) return -1;
    RECT row{};
    GetClientRegion(&row, TRUE);
    const int first = GetTopRow();
    const int last = std::min(GetItemCount(), first + GetPageRows());
    row.bottom = row.top + m_nItemHeight;
    for (int i = first; i < last; i++)
    {
        if (ListRowHolds(row, point)) return i;
        row.top += m_nItemHeight;
        row.bottom += m_nItemHeight;
    }
    return -1;
}

void xBaseListBox::OnDraw(CDC* dc, zRect clip)
{
    RECT area = clip;
    xMemDC mem(dc, &area);
    const int saved = mem.SaveDC();
    // The buffer's origin is the clip's corner: rows are laid out in client coordinates.
    mem.SetWindowOrg(clip.left, 0);
    zRect bitmap = mem.GetBmpRect();
    bitmap.left += clip.left;
    bitmap.right += clip.left;
    // Horizontally the window origin does the shift, vertically the offset passed here: with
    // clip.top at 40, a row at client y 50 is drawn at 10 in the buffer. The bitmap rectangle was
    // moved by clip.left to match.
    DrawListItems(&mem, -clip.top, bitmap);
    // Undoes the shifted origin before EndPaint copies the buffer.
    mem.RestoreDC(saved);
    mem.EndPaint(SRCCOPY);
}

void xBaseListBox::DrawListItems(CDC* dc, int yOffset, zRect rect)
{
    xVisualManager* vm = xVisualManager::GetInstance();
    dc->FillSolidRect(&rect, vm->GetColor(19));
    RECT row{};
    GetClientRegion(&row, TRUE);
    row.top = zPixel(1);
    row.bottom = row.top + m_nItemHeight;
    row.left += zPixel(3) + 1;
    row.right -= zPixel(3) + 1;
    row.top += zPixel(1) + yOffset;
    row.bottom += zPixel(1) + yOffset;
    LOGFONTW lf{};
    vm->GetLogFont(&lf);
    CFont font;
    font.CreateFontIndirect(&lf);
    HGDIOBJ oldFont = dc->SelectObject(&font);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldInk = dc->SetTextColor(vm->GetColor(11));
    // Starts at the first visible row and stops at the first one below the buffer; rows wholly
    // above it are stepped over without drawing.
    for (int i = GetTopRow(); i < GetItemCount() && row.top < rect.bottom; i++)
    {
        if (row.bottom >= rect.top)
        {
            if (i == m_nCurrent) dc->FillSolidRect(&row, vm->GetColor(15));
            // Set again for each row, so that a colour changed while drawing one item doesn't
            // carry over to the next.
            dc->SetTextColor(vm->GetColor(11));
            OnDrawItem(dc, i, zRect(row));
        }
        row.top += m_nItemHeight;
        row.bottom += m_nItemHeight;
    }
    dc->SetTextColor(oldInk);
    dc->SetBkMode(oldMode);
    // The local font must be out of the context before its destructor deletes it.
    dc->SelectObject(oldFont);
}

void xBaseListBox::OnDrawItem(CDC* dc, int index, zRect rect) const
{
    const WCHAR* text = GetItemText(index);
    if (!text) return;
    RECT box = rect;
    dc->DrawText(text, -1, &box, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
}

// Takes one pixel off each side for the frame that OnNcPaintMessage draws. The rectangle is
// changed in place before Default, which works on the same message data. The max calls keep a tiny
// window from getting a negative size.
LRESULT xBaseListBox::OnNcCalcSizeMessage(WPARAM wParam, LPARAM lParam)
{
    RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
    if (r)
    {
        r->left += 1;
        r->top += 1;
        r->right = std::max(r->left, r->right - 1);
        r->bottom = std::max(r->top, r->bottom - 1);
    }
    return Default();
}

// A window context has its origin at the window's corner, so both rectangles are moved from screen
// coordinates by that corner. The client area is then cut out of the clip, leaving only the border
// to be painted.
LRESULT xBaseListBox::OnNcPaintMessage(WPARAM, LPARAM)
{
    CWindowDC dc(this);
    RECT window{}, client{};
    GetWindowRect(&window);
    GetClientRect(&client);
    ClientToScreen(&client);
    const LONG dx = window.left, dy = window.top;
    for (RECT* r : {&client, &window})
    {
        r->left -= dx;
        r->right -= dx;
        r->top -= dy;
        r->bottom -= dy;
    }
    ::ExcludeClipRect(dc.GetSafeHdc(), client.left, client.top, client.right, client.bottom);
    CBrush frame(xVisualManager::GetInstance()->GetColor(27));
    ::FrameRect(dc.GetSafeHdc(), &window, (HBRUSH)frame.GetSafeHandle());
    return 0;
}

// The current row follows the mouse; off the rows it becomes -1, which removes the highlight.
// Repainting happens only when the row changes.
void xBaseListBox::OnMouseMove(UINT, CPoint point)
{
    const int hit = Hittest(point);
    if (hit != m_nCurrent)
    {
        m_nCurrent = hit;
        InvalidateRegion();
    }
    Default();
}

void xBaseListBox::OnLButtonUp(UINT, CPoint point)
{
    Default();
    const int hit = Hittest(point);
    if (hit < 0) return;
    // Set before the call because OnItemSelected reads the row from m_nCurrent.
    m_nCurrent = hit;
    OnItemSelected();
}

// ---------------------------------------------------------------- the check-box list

IMPLEMENT_DYNAMIC(xListBox, xBaseListBox)

BEGIN_MESSAGE_MAP(xListBox, xBaseListBox)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

int xListBox::Create(const RECT& rect, CWnd* parent, UINT id)
{
    if (!CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, parent, id)) return 0;
    ResetScrollSizes();
    return 1;
}

void xListBox::Changed()
{
    // The state is stale before the owner hears of the change, which may read it.
    m_dwState = (DWORD)-1;
    OnContentChanged();
    if (m_hWnd) Invalidate();
}

void xListBox::Append(const WCHAR* text, DWORD data)
{
    m_items.Add(new xListItemData(text, data));
    // The scroll range is renewed before Changed, so an owner that is told of the change already
    // finds the list scrollable to the new count.
    ResetScrollSizes();
    Changed();
}

void xListBox::Prepend(const WCHAR* text, DWORD data)
{
    m_items.Insert(new xListItemData(text, data));
    ResetScrollSizes();
    Changed();
}

// Replaces the content with copies, so source keeps its own items. It must be another array, since
// this one is emptied first. The owner isn't notified, unlike with Append and Prepend.
void xListBox::LoadItems(const xItemArray& source)
{
    m_items.Clear();
    for (unsigned i = 0; i < source.GetCount(); i++) m_items.Add(new xListItemData(*source.GetAt(i)));
    ResetScrollSizes();
    if (m_hWnd) Invalidate();
    m_dwState = (DWORD)-1;
}

const WCHAR* xListBox::GetItemText(int index) const
{
    const xListItemData* item = m_items.At(index);
    return item ? item->GetString() : nullptr;
}

// Room for at least two rows, even if the page holds fewer, plus 3 pixels.
int xListBox::CalcHeight() const
{
    return std::max(GetPageRows(), 2) * m_nItemHeight + 3;
}

// Vertical scrolling counts in rows, each m_nItemHeight pixels high. It has to be called whenever
// the number of items changes.
void xListBox::ResetScrollSizes()
{
    SetScrollSizes(SIZE{0, GetItemCount()}, SIZE{0, 12}, SIZE{0, 1}, SIZE{0, m_nItemHeight});
}

// The owner is told once, however many rows were ticked, and not at all if every row was ticked
// already; then the result is 0.
int xListBox::SelectAll()
{
    if (!m_bCheckBox) return 0;
    int changed = 0;
    for (unsigned i = 0; i < m_items.GetCount(); i++)
        if (!m_items.GetAt(i)->IsChecked())
        {
            m_items.GetAt(i)->SetCheck(1);
            changed = 1;
        }
    if (changed) Changed();
    return changed;
}

int xListBox::CancelAll()
{
    if (!m_bCheckBox) return 0;
    int changed = 0;
    for (unsigned i = 0; i < m_items.GetCount(); i++)
        if (m_items.GetAt(i)->IsChecked())
        {
            m_items.GetAt(i)->SetCheck(0);
            changed = 1;
        }
    if (changed) Changed();
    return changed;
}

void xListBox::DeleteAllSel()
{
    if (!m_bCheckBox) return;
    int deleted = 0;
    // Runs from the end so that RemoveAt doesn't shift rows still to be visited. The decrement
    // inside the test lets the unsigned index stop after row 0.
    for (unsigned i = m_items.GetCount(); i-- > 0;)
        if (m_items.GetAt(i)->IsChecked())
        {
            delete m_items.GetAt(i);
            m_items.RemoveAt(i);
            deleted = 1;
        }
    if (!deleted) return;
    ResetScrollSizes();
    Changed();
}

// Moves each ticked row up one place by swapping it with an unticked row above. Going downwards
// keeps blocks together: A, B, C with B and C ticked becomes B, C, A. Ticked rows already at the
// top stay, and if nothing moves the result is 0.
int xListBox::MoveUp()
{
    if (!m_bCheckBox) return 0;
    const int count = GetItemCount();
    int first = -1;
    for (int i = 1; i < count; i++)
    {
        xListItemData* item = m_items.GetAt((unsigned)i);
        xListItemData* above = m_items.GetAt((unsigned)i - 1);
        if (!item->IsChecked() || above->IsChecked()) continue;
        m_items.SetAt((unsigned)i - 1, item);
        m_items.SetAt((unsigned)i, above);
        if (first < 0) first = i - 1;
    }
    if (first < 0) return 0;
    // first is the highest place a row moved to; the list scrolls only if that lies above the
    // view.
    if (first < GetTopRow()) SetTopRow(first);
    Changed();
    return 1;
}

// Mirror of MoveUp, so it runs from the end: A, B, C with A and B ticked becomes C, A, B. p is the
// lowest place a row moved to, here 2.
int xListBox::MoveDown()
{
    if (!m_bCheckBox) return 0;
    const int count = GetItemCount();
    int p = -1;
    for (int i = count - 2; i >= 0; i--)
    {
        xListItemData* item = m_items.GetAt((unsigned)i);
        xListItemData* below = m_items.GetAt((unsigned)i + 1);
        if (!item->IsChecked() || below->IsChecked()) continue;
        m_items.SetAt((unsigned)i + 1, item);
        m_items.SetAt((unsigned)i, below);
        if (p < 0) p = i + 1;
    }
    if (p < 0) return 0;
    if (p > 0)
    {
        // The smallest top row that still shows p: for p at 9 and a page of 5 it is 5, which shows
        // rows 5 to 9.
        const int lowest = std::max(0, p - GetPageRows() + 1);
        const int top = GetTopRow();
        if (top < lowest)
            SetTopRow(lowest);
        else if (top > p)
            SetTopRow(p);
    }
    Changed();
    return 1;
}

// Computed on demand; (DWORD)-1 marks it as stale and can't be a real state, whose bits add up to
// 15 at most.
DWORD xListBox::GetState()
{
    if (m_dwState == (DWORD)-1) UpdateState();
    return m_dwState;
}

// Bit 1: some row is ticked; 2: some row is unticked; 4: a ticked row has an unticked one above,
// so MoveUp would act; 8: the same below, for MoveDown. An unticked row followed by a ticked one
// gives 1 + 2 + 4 = 7; an empty list gives 0.
void xListBox::UpdateState()
{
    DWORD state = 0;
    const int count = GetItemCount();
    for (int i = 0; i < count; i++)
    {
        const int ticked = m_items.GetAt((unsigned)i)->IsChecked() != 0;
        state |= ticked ? 1 : 2;
        if (!ticked) continue;
        if (i > 0 && !m_items.GetAt((unsigned)i - 1)->IsChecked()) state |= 4;
        if (i + 1 < count && !m_items.GetAt((unsigned)i + 1)->IsChecked()) state |= 8;
    }
    m_dwState = state;
}

void xListBox::OnItemSelected()
{
    if (!m_bCheckBox) return;
    xListItemData* item = m_items.At(m_nCurrent);
    if (!item) return;
    item->SetCheck(!item->IsChecked());
    Changed();
}

// Returns the left edge for the text: past the box and a small gap, or the row's own edge when the
// list has no check boxes.
int xListBox::DrawCheckBox(CDC* dc, int index, const zRect& rect) const
{
    if (!m_bCheckBox) return rect.left;
    const xListItemData* item = m_items.At(index);
    const zRect box(rect.left, rect.top + zPixel(1), rect.left + zPixel(15), rect.bottom);
    xVisualManager::GetInstance()->DrawCheckBox(dc, box, item && item->IsChecked() ? 8 : 0, 1);
    return rect.left + zPixel(15) + zPixel(1);
}

void xListBox::OnDrawItem(CDC* dc, int index, zRect rect) const
{
    if (m_bCheckBox) rect.left = DrawCheckBox(dc, index, rect);
    xBaseListBox::OnDrawItem(dc, index, rect);
}

// Pressing changes nothing; the tick is switched on release, in OnLButtonUp through
// OnItemSelected.
void xListBox::OnLButtonDown(UINT, CPoint)
{
    Default();
}

void xListBox::OnMouseMove(UINT flags, CPoint point)
{
    xMouseTracker::StartTrack(m_hWnd);
    xBaseListBox::OnMouseMove(flags, point);
}

// Ends the tracking that OnMouseMove started and clears the highlight, which would otherwise stay
// on the last row touched.
void xListBox::OnMouseLeave()
{
    xMouseTracker::EndTrack(m_hWnd);
    if (m_nCurrent >= 0)
    {
        m_nCurrent = -1;
        InvalidateRegion();
    }
    Default();
}
