// "SysListView32" in report view: columns, items with sub-item texts, selection and focus
// states, and check boxes as state images (1 unchecked, 2 checked) under LVS_EX_CHECKBOXES.
// With a small image list each row's image leads its first column; a column's format aligns
// its texts.
// Every state change asks LVN_ITEMCHANGING and reports LVN_ITEMCHANGED with the old and new
// states. The other views are drawn as the report view.
#include "platform/user/src/user_ctl_internal.h"
#include "platform/user/include/commctrl_lists.h"

#include <algorithm>

namespace user
{
namespace ctl
{
namespace listview
{

// Pixel height of the header strip. Rows start right below it, so painting, hit testing and
// scrolling all take it through HeaderHeight, which gives 0 when the strip is hidden.
constexpr int kHeader = 20;
// Side of the check box in pixels. Paint draws it from x = 2 up to 15, and Hit tests the same
// span, so both must change together.
constexpr int kBox = 13;

// The defaults stand for whatever LVM_INSERTCOLUMNW leaves out of its mask: a left-aligned column
// 60 pixels wide.
struct Column
{
    std::u16string text;
    int width = 60;
    int fmt = LVCFMT_LEFT;
};

struct Row
{
    // May be shorter than the column list, since it grows only when a text is set. Read it through
    // TextAt, which gives an empty string for what is not there.
    std::vector<std::u16string> texts; // by sub-item
    // A row inserted without LVIF_IMAGE shows the first image of the small list; a negative index
    // draws none.
    int image = 0;
    LPARAM param = 0;
    // Holds the LVIS_ bits together with the state image number in bits 12 to 15, so 0x2000 in
    // those bits means checked.
    UINT state = 0;
};

// The state all message steps share. Rows are known only by their index, which shifts on every
// insert and delete, so no index is stored except top.
struct ListViewState : Base
{
    std::vector<Column> columns;
    std::vector<Row> rows;
    DWORD exStyle = 0;
    // Index of the first row drawn below the header. RowTop and Hit both count from it,
    // EnsureVisible moves it, and the delete messages bring it back into range.
    int top = 0;
    HIMAGELIST images[3] = {}; // LVSIL_NORMAL, LVSIL_SMALL, LVSIL_STATE; borrowed
};

int HeaderHeight(HWND hwnd)
{
    return (StyleOf(hwnd) & LVS_NOCOLUMNHEADER) ? 0 : kHeader;
}

bool Checks(const ListViewState* s)
{
    return (s->exStyle & LVS_EX_CHECKBOXES) != 0;
}

// Rows grow to hold the small images, as the system's list view does.
int RowHeight(const ListViewState* s)
{
    int iw = 0, ih = 0;
    // A missing list or a failed size query falls back to the plain height. Images 32 pixels high
    // ask for 34, one spare pixel above and below, and the larger of that and kRowHeight wins.
    if (s->images[LVSIL_SMALL] && ImageList_GetIconSize(s->images[LVSIL_SMALL], &iw, &ih))
        return std::max(kRowHeight, ih + 2);
    return kRowHeight;
}

// With a header of 20, rows of 20 and top at 3, row 5 starts at 20 + 2 * 20 = 60. Rows before top
// get places under the header or negative ones, so callers must not take the result as visible.
int RowTop(HWND hwnd, const ListViewState* s, int i)
{
    return HeaderHeight(hwnd) + (i - s->top) * RowHeight(s);
}

// Sends one LVN_ notification and returns the parent's answer, which matters for LVN_ITEMCHANGING
// (non-zero refuses the change) and LVN_DELETEALLITEMS. The structure lives on this stack frame,
// so its pointer holds only during the call.
LRESULT NotifyItem(HWND hwnd, UINT code, int item, int sub, UINT oldState, UINT newState, UINT changed, LPARAM param)
{
    NMLISTVIEW nm{};
    nm.iItem = item;
    nm.iSubItem = sub;
    nm.uOldState = oldState;
    nm.uNewState = newState;
    nm.uChanged = changed;
    nm.lParam = param;
    return Notify(hwnd, code, &nm.hdr);
}

// Changes the state bits of one item; false when the parent refused or nothing changed.
bool SetState(HWND hwnd, ListViewState* s, int i, UINT state, UINT mask)
{
    Row& r = s->rows[(size_t)i];
    UINT oldState = r.state;
    // Bits outside the mask keep their value: a focused row (1) given state 2 with mask 2 becomes
    // 3, focused and selected.
    UINT newState = (oldState & ~mask) | (state & mask);
    // Nothing is asked or reported when no bit changes, so setting the same state again is silent.
    if (newState == oldState) return false;
    if (NotifyItem(hwnd, LVN_ITEMCHANGING, i, 0, oldState, newState, LVIF_STATE, r.param)) return false;
    // The parent may add or delete rows while it handles LVN_ITEMCHANGING. That can leave r
    // dangling and the index out of range, so the index is checked again and the row looked up
    // afresh from here on.
    if (i >= (int)s->rows.size()) return false;
    s->rows[(size_t)i].state = newState;
    InvalidateRect(hwnd, nullptr, TRUE);
    NotifyItem(hwnd, LVN_ITEMCHANGED, i, 0, oldState, newState, LVIF_STATE, s->rows[(size_t)i].param);
    return true;
}

// Adds the rules that span rows to SetState. Other rows lose the bit first, each through SetState,
// so the parent hears of every loss before the gain and may refuse any of them. The result speaks
// only for row i.
bool SetStateOf(HWND hwnd, ListViewState* s, int i, UINT state, UINT mask)
{
    // One selected item at a time with LVS_SINGLESEL, and one focused item always.
    if ((mask & LVIS_SELECTED) && (state & LVIS_SELECTED) && (StyleOf(hwnd) & LVS_SINGLESEL))
        for (int k = 0; k < (int)s->rows.size(); ++k)
            if (k != i && (s->rows[(size_t)k].state & LVIS_SELECTED)) SetState(hwnd, s, k, 0, LVIS_SELECTED);
    if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED))
        for (int k = 0; k < (int)s->rows.size(); ++k)
            if (k != i && (s->rows[(size_t)k].state & LVIS_FOCUSED)) SetState(hwnd, s, k, 0, LVIS_FOCUSED);
    return SetState(hwnd, s, i, state, mask);
}

// Swaps state images 1 and 2; a row with no state image yet (0) becomes checked. Only the state
// image bits are in the mask, so selection and focus stay, and the parent can refuse the tick as
// it can any other state change.
void ToggleCheck(HWND hwnd, ListViewState* s, int i)
{
    UINT image = (s->rows[(size_t)i].state & LVIS_STATEIMAGEMASK) >> 12;
    SetState(hwnd, s, i, INDEXTOSTATEIMAGEMASK(image == 2 ? 1 : 2), LVIS_STATEIMAGEMASK);
}

// Returns a copy, so the result outlives later changes to the row. An index outside the stored
// texts, negative ones included, reads as empty.
std::u16string TextAt(const Row& r, int sub)
{
    return sub >= 0 && sub < (int)r.texts.size() ? r.texts[(size_t)sub] : u"";
}

void SetText(Row& r, int sub, LPCWSTR text)
{
    if (sub < 0) return;
    // Setting sub-item 3 on a row that holds one text makes four entries, with 1 and 2 empty.
    if ((size_t)sub >= r.texts.size()) r.texts.resize((size_t)sub + 1);
    // LPSTR_TEXTCALLBACKW is a marker value and not an address, so it must be told apart before
    // the pointer is read as a string. It is stored as empty text, as null is.
    r.texts[(size_t)sub] = text && text != LPSTR_TEXTCALLBACKW ? text : u"";
}

// Copies as much as fits and always ends it with a zero. With cchTextMax 5, "Documents" becomes
// "Docu" and the result is 4, the terminator not counted.
int CopyText(const std::u16string& t, LVITEMW* item)
{
    // Without the size test, a cchTextMax of 0 less 1 would wrap to a huge unsigned count and the
    // copy would run past the buffer.
    if (!item->pszText || item->cchTextMax <= 0) return 0;
    size_t n = std::min(t.size(), (size_t)item->cchTextMax - 1);
    std::copy_n(t.data(), n, item->pszText);
    item->pszText[n] = 0;
    return (int)n;
}

// Turns a client point into a row index, or -1 over the header and below the last row. Mouse
// clicks and LVM_HITTEST both come here, so the two agree.
int Hit(HWND hwnd, ListViewState* s, POINT pt, UINT* flags, int* sub)
{
    *flags = LVHT_NOWHERE;
    if (sub) *sub = -1;
    // This must come before the division below, which rounds towards zero: a point one pixel above
    // the first row would otherwise count as lying in it.
    if (pt.y < HeaderHeight(hwnd)) return -1;
    // With a header of 20, rows of 20 and top at 3, y = 65 gives 3 + 45 / 20 = row 5.
    int i = s->top + (pt.y - HeaderHeight(hwnd)) / RowHeight(s);
    if (i >= (int)s->rows.size()) return -1;
    int x = 0;
    for (int c = 0; c < (int)s->columns.size(); ++c)
    {
        // The range leaves out its right edge, so a point on a border belongs to one column only.
        // Right of the last column the sub-item stays -1 although the row is still hit.
        if (pt.x >= x && pt.x < x + s->columns[(size_t)c].width && sub) *sub = c;
        x += s->columns[(size_t)c].width;
    }
    // Only x is tested, so the full height of the row above and below the box counts as the box
    // too.
    if (Checks(s) && pt.x >= 2 && pt.x < 2 + kBox) *flags = LVHT_ONITEMSTATEICON;
    else *flags = LVHT_ONITEMLABEL;
    return i;
}

void EnsureVisible(HWND hwnd, ListViewState* s, int i)
{
    RECT r;
    GetClientRect(hwnd, &r);
    // Counts whole rows only. At least 1 is needed: with 0 in a very low window, the second test
    // below would scroll the wanted row itself out of view.
    int visible = std::max(1, (int)((r.bottom - HeaderHeight(hwnd)) / RowHeight(s)));
    if (i < s->top) s->top = i;
    // Scrolls just far enough for row i to be the last whole one. With 10 rows visible and top at
    // 0, asking for row 14 sets top to 5, so rows 5 to 14 show.
    if (i >= s->top + visible) s->top = i - visible + 1;
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Selection by the user. The mouse passes toggle when Ctrl is held, the keys never do; the plain
// way leaves row i as the one selected row and scrolls to it.
void Choose(HWND hwnd, ListViewState* s, int i, bool toggle)
{
    // A single-selection list has nothing to toggle against, so Ctrl is ignored there and the
    // click selects as usual.
    if (toggle && !(StyleOf(hwnd) & LVS_SINGLESEL))
    {
        // Both bits are in the mask in either case. A selected row gets LVIS_FOCUSED alone, which
        // clears its selection yet still moves the focus to it; the other rows keep their
        // selection.
        SetStateOf(hwnd, s, i, (s->rows[(size_t)i].state & LVIS_SELECTED) ? LVIS_FOCUSED : LVIS_FOCUSED | LVIS_SELECTED,
                   LVIS_FOCUSED | LVIS_SELECTED);
        return;
    }
    // SetStateOf clears other selections only under LVS_SINGLESEL, so a plain choice in a
    // multiple-selection list has to drop them here.
    for (int k = 0; k < (int)s->rows.size(); ++k)
        if (k != i && (s->rows[(size_t)k].state & LVIS_SELECTED)) SetState(hwnd, s, k, 0, LVIS_SELECTED);
    SetStateOf(hwnd, s, i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EnsureVisible(hwnd, s, i);
}

// Gives -1 when no row has the focus. The arrow keys count on that: Down then goes to -1 + 1 = 0,
// and Up is held at 0.
int Focused(const ListViewState* s)
{
    for (int k = 0; k < (int)s->rows.size(); ++k)
        if (s->rows[(size_t)k].state & LVIS_FOCUSED) return k;
    return -1;
}

void Paint(HWND hwnd, ListViewState* s)
{
    Painter p(hwnd, s->font);
    RECT r = p.client();
    FillSys(p.dc(), r, COLOR_WINDOW);
    int header = HeaderHeight(hwnd);
    int x = 0;
    for (const Column& c : s->columns)
    {
        if (header)
        {
            RECT h{x, 0, x + c.width, header};
            FillSys(p.dc(), h, COLOR_BTNFACE);
            FrameSys(p.dc(), h, COLOR_BTNSHADOW);
            Text(p.dc(), c.text, RECT{h.left + 4, h.top, h.right - 2, h.bottom}, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        }
        x += c.width;
    }
    // The selection is highlighted only while the list has the focus, unless LVS_SHOWSELALWAYS is
    // set. This is why both focus messages invalidate the window.
    bool focus = GetFocus() == hwnd;
    for (int i = s->top; i < (int)s->rows.size(); ++i)
    {
        int y = RowTop(hwnd, s, i);
        // Rows run downwards in order, so the first one that starts below the client area ends the
        // work.
        if (y > r.bottom) break;
        const Row& row = s->rows[(size_t)i];
        bool sel = (row.state & LVIS_SELECTED) && (focus || (StyleOf(hwnd) & LVS_SHOWSELALWAYS));
        int cx = 0;
        // A list without columns still draws one cell per row, as wide as the client area, so that
        // item texts show before a column exists.
        for (int c = 0; c < (int)std::max<size_t>(1, s->columns.size()); ++c)
        {
            int width = s->columns.empty() ? r.right : s->columns[(size_t)c].width;
            RECT cell{cx, y, cx + width, y + RowHeight(s)};
            if (c == 0 && Checks(s))
            {
                // Centred in the row: at a row height of 20 the box runs from y + 3 to y + 16.
                RECT box{2, y + (RowHeight(s) - kBox) / 2, 2 + kBox, y + (RowHeight(s) - kBox) / 2 + kBox};
                FrameSys(p.dc(), box, COLOR_WINDOWFRAME);
                if (((row.state & LVIS_STATEIMAGEMASK) >> 12) == 2)
                    FillSys(p.dc(), RECT{box.left + 3, box.top + 3, box.right - 3, box.bottom - 3}, COLOR_WINDOWTEXT);
                // Moves the cell's left edge to 17, two pixels past the box, so the highlight,
                // image and text all begin after it.
                cell.left += kBox + 4;
            }
            // Without LVS_EX_FULLROWSELECT only the first column is highlighted. The text colour
            // further down uses the same condition; if the two differed, highlight-coloured text
            // would land on the plain window background.
            if (sel && (c == 0 || (s->exStyle & LVS_EX_FULLROWSELECT))) FillSys(p.dc(), cell, COLOR_HIGHLIGHT);
            if (s->exStyle & LVS_EX_GRIDLINES) FrameSys(p.dc(), cell, COLOR_BTNFACE);
            cell.left += 2;
            // The row's small image leads the first column.
            int iw = 0, ih = 0;
            if (c == 0 && row.image >= 0 && s->images[LVSIL_SMALL] && ImageList_GetIconSize(s->images[LVSIL_SMALL], &iw, &ih))
            {
                // RowHeight leaves at least two pixels more than the image height, so this
                // centring offset is never negative.
                ImageList_Draw(s->images[LVSIL_SMALL], row.image, p.dc(), cell.left, y + (RowHeight(s) - ih) / 2, ILD_TRANSPARENT);
                cell.left += iw + 2;
            }
            // The low two bits hold the alignment (left 0, right 1, centre 2). Other format bits
            // are masked off, or the comparisons below would miss.
            const int fmt = s->columns.empty() ? LVCFMT_LEFT : s->columns[(size_t)c].fmt & 3;
            const UINT align = fmt == LVCFMT_CENTER ? DT_CENTER : fmt == LVCFMT_RIGHT ? DT_RIGHT : DT_LEFT;
            // DT_NOPREFIX keeps an ampersand in an item's text as a plain character instead of an
            // underline mark.
            Text(p.dc(), TextAt(row, c), cell, align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX,
                 sel && (c == 0 || (s->exStyle & LVS_EX_FULLROWSELECT)) ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
            cx += width;
        }
    }
}

// The column messages.
LRESULT ColumnMessage(HWND hwnd, ListViewState* s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case LVM_INSERTCOLUMNW:
    {
        auto* col = reinterpret_cast<const LVCOLUMNW*>(lParam);
        // Failure is -1, because 0 is a valid place for a new column.
        if (!col) return -1;
        // A place beyond the end appends: with two columns, 9 becomes 2. A negative value passes
        // through the minimum and is refused on the next line.
        int at = std::min((int)wParam, (int)s->columns.size());
        if (at < 0) return -1;
        Column c;
        if ((col->mask & LVCF_TEXT) && col->pszText) c.text = col->pszText;
        if (col->mask & LVCF_WIDTH) c.width = col->cx;
        if (col->mask & LVCF_FMT) c.fmt = col->fmt;
        // The column count tested next already includes this column. The very first column
        // therefore shifts nothing, and texts given to rows before any column existed stay in
        // column 0. Otherwise, inserting at 1 turns the texts a, b into a, empty, b; rows with no
        // text at that place need no change.
        s->columns.insert(s->columns.begin() + at, c);
        // Sub-item texts move with their column.
        if (at > 0 || s->columns.size() > 1)
            for (Row& r : s->rows)
                if ((size_t)at < r.texts.size()) r.texts.insert(r.texts.begin() + at, u"");
        InvalidateRect(hwnd, nullptr, TRUE);
        return at;
    }
    case LVM_DELETECOLUMN:
    {
        int c = (int)wParam;
        if (c < 0 || c >= (int)s->columns.size()) return FALSE;
        s->columns.erase(s->columns.begin() + c);
        // Later texts move left with their columns: deleting column 1 turns a, b, c into a, c.
        // Rows too short to have a text there are left alone.
        for (Row& r : s->rows)
            if ((size_t)c < r.texts.size()) r.texts.erase(r.texts.begin() + c);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case LVM_SETCOLUMNWIDTH:
    {
        int c = (int)wParam;
        if (c < 0 || c >= (int)s->columns.size()) return FALSE;
        s->columns[(size_t)c].width = std::max(0, (int)(SHORT)LOWORD(lParam));
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case LVM_GETCOLUMNWIDTH:
    {
        int c = (int)wParam;
        return c >= 0 && c < (int)s->columns.size() ? s->columns[(size_t)c].width : 0;
    }
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// The messages that add, change, read and remove rows and their states.
LRESULT ItemMessage(HWND hwnd, ListViewState* s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The row count on entry. It serves the range checks made before any notification, and goes
    // out of date once rows are inserted or erased.
    int n = (int)s->rows.size();
    switch (msg)
    {
    case LVM_INSERTITEMW:
    {
        auto* item = reinterpret_cast<const LVITEMW*>(lParam);
        // An item can be inserted only as a whole row, so a sub-item index other than 0 is
        // refused.
        if (!item || item->iSubItem != 0 || item->iItem < 0) return -1;
        // An index past the end, such as INT_MAX, appends.
        int at = std::min(item->iItem, n);
        Row r;
        if (item->mask & LVIF_TEXT) SetText(r, 0, item->pszText);
        if (item->mask & LVIF_IMAGE) r.image = item->iImage;
        if (item->mask & LVIF_PARAM) r.param = item->lParam;
        // The first state is stored directly, so the parent learns of the row by LVN_INSERTITEM
        // and not by a state change. Bits outside stateMask are dropped.
        if (item->mask & LVIF_STATE) r.state = item->state & item->stateMask;
        // Under check boxes a new row starts unchecked, unless the caller gave it a state image of
        // its own.
        if (Checks(s) && !(r.state & LVIS_STATEIMAGEMASK)) r.state |= INDEXTOSTATEIMAGEMASK(1);
        s->rows.insert(s->rows.begin() + at, r);
        InvalidateRect(hwnd, nullptr, TRUE);
        // Sent once the row is in place, so the parent can already query it by this index. The
        // param comes from the local copy, which the parent's handler cannot disturb.
        NotifyItem(hwnd, LVN_INSERTITEM, at, 0, 0, 0, 0, r.param);
        return at;
    }
    case LVM_SETITEMW:
    {
        auto* item = reinterpret_cast<const LVITEMW*>(lParam);
        if (!item || item->iItem < 0 || item->iItem >= n) return FALSE;
        Row& r = s->rows[(size_t)item->iItem];
        if (item->mask & LVIF_TEXT) SetText(r, item->iSubItem, item->pszText);
        // Image, param and state belong to the whole row. With another sub-item those mask bits
        // are ignored and the call still returns TRUE.
        if (item->iSubItem == 0)
        {
            if (item->mask & LVIF_IMAGE) r.image = item->iImage;
            if (item->mask & LVIF_PARAM) r.param = item->lParam;
            // Kept last on purpose: the notifications carry the new param, and a parent that
            // changes the rows in its handler may leave r dangling, so r is not used after this.
            if (item->mask & LVIF_STATE) SetStateOf(hwnd, s, item->iItem, item->state, item->stateMask);
        }
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case LVM_GETITEMW:
    {
        auto* item = reinterpret_cast<LVITEMW*>(lParam);
        if (!item || item->iItem < 0 || item->iItem >= n) return FALSE;
        const Row& r = s->rows[(size_t)item->iItem];
        if (item->mask & LVIF_TEXT) CopyText(TextAt(r, item->iSubItem), item);
        if (item->mask & LVIF_IMAGE) item->iImage = r.image;
        if (item->mask & LVIF_PARAM) item->lParam = r.param;
        // Only the bits the caller names in stateMask come back; with a zero mask the state reads
        // as 0.
        if (item->mask & LVIF_STATE) item->state = r.state & item->stateMask;
        return TRUE;
    }
    case LVM_SETITEMTEXTW:
    {
        auto* item = reinterpret_cast<const LVITEMW*>(lParam);
        int i = (int)wParam;
        if (!item || i < 0 || i >= n) return FALSE;
        SetText(s->rows[(size_t)i], item->iSubItem, item->pszText);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case LVM_GETITEMTEXTW:
    {
        auto* item = reinterpret_cast<LVITEMW*>(lParam);
        int i = (int)wParam;
        if (!item || i < 0 || i >= n) return 0;
        return CopyText(TextAt(s->rows[(size_t)i], item->iSubItem), item);
    }
    case LVM_DELETEITEM:
    {
        int i = (int)wParam;
        if (i < 0 || i >= n) return FALSE;
        // Sent before the erase, so the parent can still read the row and release what its param
        // refers to.
        NotifyItem(hwnd, LVN_DELETEITEM, i, 0, 0, 0, 0, s->rows[(size_t)i].param);
        s->rows.erase(s->rows.begin() + i);
        // Keeps top on an existing row: with top at 9 and ten rows, deleting one gives 8. For an
        // emptied list the inner result is -1 and the outer maximum makes it 0.
        s->top = std::max(0, std::min(s->top, (int)s->rows.size() - 1));
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case LVM_DELETEALLITEMS:
        // TRUE from LVN_DELETEALLITEMS spares the parent one LVN_DELETEITEM per item.
        if (!NotifyItem(hwnd, LVN_DELETEALLITEMS, -1, 0, 0, 0, 0, 0))
            for (int i = 0; i < n; ++i)
                NotifyItem(hwnd, LVN_DELETEITEM, i, 0, 0, 0, 0, s->rows[(size_t)i].param);
        // The rows go only after the notifications, whose handlers may still ask for them.
        s->rows.clear();
        s->top = 0;
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case LVM_GETITEMCOUNT:
        return n;
    case LVM_SETITEMSTATE:
    {
        auto* item = reinterpret_cast<const LVITEMW*>(lParam);
        if (!item) return FALSE;
        int i = (int)wParam;
        // An index of -1 stands for every row, so it has to be caught before the range check that
        // would refuse it.
        if (i == -1)
        {
            for (int k = 0; k < n; ++k)
                SetState(hwnd, s, k, item->state, item->stateMask);
            return TRUE;
        }
        if (i < 0 || i >= n) return FALSE;
        SetStateOf(hwnd, s, i, item->state, item->stateMask);
        return TRUE;
    }
    case LVM_GETITEMSTATE:
    {
        int i = (int)wParam;
        return i >= 0 && i < n ? (LRESULT)(s->rows[(size_t)i].state & (UINT)lParam) : 0;
    }
    case LVM_GETNEXTITEM:
    {
        UINT flags = LOWORD(lParam);
        // With both flags a row must have both bits. With neither, want is 0 and every row
        // matches, so the search simply steps to the next row.
        UINT want = ((flags & LVNI_SELECTED) ? LVIS_SELECTED : 0) | ((flags & LVNI_FOCUSED) ? LVIS_FOCUSED : 0);
        // The search starts after the given row, and -1 starts it at row 0. With rows 2 and 5
        // selected, feeding each result back in gives 2, 5, then -1.
        for (int k = (int)wParam + 1; k < n; ++k)
            if ((s->rows[(size_t)k].state & want) == want) return k;
        return -1;
    }
    case LVM_GETSELECTEDCOUNT:
        // Counted from the rows each time, so there is no separate total to keep in step with
        // state changes and deletions.
        return std::count_if(s->rows.begin(), s->rows.end(), [](const Row& r) { return (r.state & LVIS_SELECTED) != 0; });
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// The extended style, the image list and the rows' places on the screen.
LRESULT LayoutMessage(HWND hwnd, ListViewState* s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    int n = (int)s->rows.size();
    switch (msg)
    {
    case LVM_SETEXTENDEDLISTVIEWSTYLE:
    {
        DWORD old = s->exStyle;
        // A zero mask means that all bits are replaced. Otherwise only the masked ones change:
        // grid lines (1) with mask and value 4 give 5, grid lines and check boxes.
        DWORD mask = wParam ? (DWORD)wParam : 0xFFFFFFFFu;
        s->exStyle = (s->exStyle & ~mask) | ((DWORD)lParam & mask);
        // Runs only when check boxes are switched on, not each time the style is set. Rows that
        // already have a state image keep it, so ticks survive switching the boxes off and on
        // again.
        if (Checks(s) && !(old & LVS_EX_CHECKBOXES))
            for (Row& r : s->rows)
                if (!(r.state & LVIS_STATEIMAGEMASK)) r.state |= INDEXTOSTATEIMAGEMASK(1);
        InvalidateRect(hwnd, nullptr, TRUE);
        return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return s->exStyle;
    case LVM_SETIMAGELIST:
    {
        // The three lists are indexed by wParam directly, so this check also guards the array.
        if (wParam > 2) return 0;
        HIMAGELIST old = s->images[wParam];
        s->images[wParam] = (HIMAGELIST)lParam;
        // The old handle goes back to the caller, who still owns it; the control destroys neither
        // list.
        return (LRESULT)old;
    }
    case LVM_ENSUREVISIBLE:
        if ((int)wParam < 0 || (int)wParam >= n) return FALSE;
        EnsureVisible(hwnd, s, (int)wParam);
        return TRUE;
    case LVM_GETITEMRECT:
    {
        int i = (int)wParam;
        if (i < 0 || i >= n || !lParam) return FALSE;
        int width = 0;
        for (const Column& c : s->columns)
            width += c.width;
        // For a row scrolled above top this is a place under the header or a negative one; the
        // rectangle is returned all the same.
        int y = RowTop(hwnd, s, i);
        *reinterpret_cast<RECT*>(lParam) = RECT{0, y, width, y + RowHeight(s)};
        return TRUE;
    }
    case LVM_HITTEST:
    {
        auto* hit = reinterpret_cast<LVHITTESTINFO*>(lParam);
        if (!hit) return -1;
        hit->iItem = Hit(hwnd, s, hit->pt, &hit->flags, &hit->iSubItem);
        return hit->iItem;
    }
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Clicks, keys, the focus and the painting.
LRESULT InputMessage(HWND hwnd, ListViewState* s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    int n = (int)s->rows.size();
    switch (msg)
    {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    {
        // Comes first, so the focus messages have been handled before the selection changes and
        // the row is painted with the focus colours.
        SetFocus(hwnd);
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (pt.y < HeaderHeight(hwnd))
        {
            int x = 0;
            for (int c = 0; c < (int)s->columns.size(); ++c)
            {
                // A press on the header reports its column with item -1 and leaves the rows alone;
                // NM_CLICK is not sent for it.
                if (pt.x >= x && pt.x < x + s->columns[(size_t)c].width)
                    NotifyItem(hwnd, LVN_COLUMNCLICK, -1, c, 0, 0, 0, 0);
                x += s->columns[(size_t)c].width;
            }
            return 0;
        }
        UINT flags = 0;
        int sub = -1;
        int i = Hit(hwnd, s, pt, &flags, &sub);
        // Only the first press toggles the box. The second press of a double click goes on to
        // Choose, so it does not undo the tick.
        if (i >= 0 && flags == LVHT_ONITEMSTATEICON && msg == WM_LBUTTONDOWN) ToggleCheck(hwnd, s, i);
        else if (i >= 0) Choose(hwnd, s, i, (wParam & MK_CONTROL) != 0);
        NMITEMACTIVATE nm{};
        nm.iItem = i;
        nm.iSubItem = sub;
        nm.ptAction = pt;
        // Sent after the selection has changed, so a parent that reads it in its handler sees the
        // new one. A click below the last row is reported too, with item -1, and leaves the
        // selection as it was.
        Notify(hwnd, msg == WM_LBUTTONDOWN ? NM_CLICK : NM_DBLCLK, &nm.hdr);
        return 0;
    }
    case WM_KEYDOWN:
    {
        // With no rows, End and Down would pass -1 to Choose, which indexes the rows without a
        // check.
        if (n == 0) return 0;
        int f = Focused(s);
        switch (wParam)
        {
        case VK_UP:
            Choose(hwnd, s, std::max(0, f - 1), false);
            break;
        case VK_DOWN:
            Choose(hwnd, s, std::min(n - 1, f + 1), false);
            break;
        case VK_HOME:
            Choose(hwnd, s, 0, false);
            break;
        case VK_END:
            Choose(hwnd, s, n - 1, false);
            break;
        case VK_SPACE:
            if (Checks(s) && f >= 0) ToggleCheck(hwnd, s, f);
            break;
        default:
            break;
        }
        return 0;
    }
    case WM_CHAR:
        return 0;
    case WM_SETFOCUS:
        DialogFocusChanged(hwnd);
        Notify(hwnd, NM_SETFOCUS);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_KILLFOCUS:
        Notify(hwnd, NM_KILLFOCUS);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_PAINT:
        Paint(hwnd, s);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// The list view's window procedure: each family of messages has its own step.
LRESULT ListViewProc(HWND hwnd, ListViewState* s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The families of messages, each handed to its own step.
    static const MessageFamily<ListViewState> kFamilies[] = {
        {ColumnMessage, {LVM_INSERTCOLUMNW, LVM_DELETECOLUMN, LVM_SETCOLUMNWIDTH, LVM_GETCOLUMNWIDTH}},
        {ItemMessage,
         {LVM_INSERTITEMW, LVM_SETITEMW, LVM_GETITEMW, LVM_SETITEMTEXTW, LVM_GETITEMTEXTW, LVM_DELETEITEM,
          LVM_DELETEALLITEMS, LVM_GETITEMCOUNT, LVM_SETITEMSTATE, LVM_GETITEMSTATE, LVM_GETNEXTITEM,
          LVM_GETSELECTEDCOUNT}},
        {LayoutMessage,
         {LVM_SETEXTENDEDLISTVIEWSTYLE, LVM_GETEXTENDEDLISTVIEWSTYLE, LVM_SETIMAGELIST, LVM_ENSUREVISIBLE,
          LVM_GETITEMRECT, LVM_HITTEST}},
        {InputMessage,
         {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_KEYDOWN, WM_CHAR, WM_SETFOCUS, WM_KILLFOCUS, WM_PAINT}},
    };
    // Each message a step handles is listed in kFamilies above as well as in that step's own
    // switch; add a new one to both.
    switch (msg)
    {
    case WM_GETDLGCODE:
        // Without DLGC_WANTARROWS a dialog would take the arrow keys to move between its controls,
        // and they would not reach WM_KEYDOWN here.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default:
        break;
    }
    return RouteToFamily(kFamilies, hwnd, s, msg, wParam, lParam);
}

} // namespace listview

void RegisterListView()
{
    // CS_DBLCLKS is what makes the system send WM_LBUTTONDBLCLK. Without it a double click would
    // be two plain presses: a check box would toggle twice and NM_DBLCLK would never be sent.
    RegisterControlClass(WC_LISTVIEWW, &ControlProc<listview::ListViewState, &listview::ListViewProc>, CS_DBLCLKS | CS_PARENTDC, 0);
}

} // namespace ctl
} // namespace user
