// "ListBox" and "ComboLBox" (the list a combo box drops down): strings with item data, single
// and multiple selection, sorting, and selection by mouse and keys. A ComboLBox reports clicks
// to its combo box instead of notifying a parent, and never takes the focus or activation.
//
// Owner-drawn lists (LBS_OWNERDRAWFIXED, LBS_OWNERDRAWVARIABLE) have their owner paint every
// item they show (WM_DRAWITEM); a variable list asks the owner for each new item's height
// (WM_MEASUREITEM). The owner of a ComboLBox is its combo box's parent, and the items are
// reported as the combo box's (ODT_COMBOBOX, its id and handle). Without LBS_HASSTRINGS an
// owner-drawn list keeps no strings: what is added is the item's data.
#include "platform/user/src/user_ctl_internal.h"

#include <algorithm>
#include <cstring>

namespace user
{
namespace ctl
{
namespace listbox
{

struct Item
{
    std::u16string text;
    LPARAM data = 0;
    bool selected = false;
    int height = 0; // a variable list's own height of the item
};

struct ListState : Base
{
    std::vector<Item> items;
    int cur = -1; // the selection (single) or the caret item (multiple)
    int top = 0;
    int itemHeight = kRowHeight;
    HWND combo = nullptr; // a ComboLBox's combo box
};

bool MultiSel(HWND hwnd)
{
    return (StyleOf(hwnd) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

bool OwnerDrawn(HWND hwnd)
{
    return (StyleOf(hwnd) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

bool Variable(HWND hwnd)
{
    return (StyleOf(hwnd) & LBS_OWNERDRAWVARIABLE) != 0;
}

bool HasStrings(HWND hwnd)
{
    return !OwnerDrawn(hwnd) || (StyleOf(hwnd) & LBS_HASSTRINGS) != 0;
}

int RowHeight(HWND hwnd, const ListState* s, int i)
{
    if (Variable(hwnd) && i >= 0 && i < (int)s->items.size() && s->items[(size_t)i].height > 0)
        return s->items[(size_t)i].height;
    return s->itemHeight;
}

// The top of row i relative to the first row shown (negative above it).
int RowTop(HWND hwnd, const ListState* s, int i)
{
    int y = 0;
    for (int k = s->top; k < i; ++k)
        y += RowHeight(hwnd, s, k);
    for (int k = i; k < s->top; ++k)
        y -= RowHeight(hwnd, s, k);
    return y;
}

// The lowest first row that still fills a client area of that height.
int LastTop(HWND hwnd, const ListState* s, int height)
{
    int t = (int)s->items.size();
    int used = 0;
    while (t > 0 && used + RowHeight(hwnd, s, t - 1) <= height)
        used += RowHeight(hwnd, s, --t);
    return std::min(t, std::max(0, (int)s->items.size() - 1));
}

// Who draws and measures the items, and under which control they are reported.
struct OwnerInfo
{
    HWND owner;
    HWND control;
    UINT type;
};

OwnerInfo OwnerOf(HWND hwnd, const ListState* s)
{
    if (s->combo) return OwnerInfo{GetParent(s->combo), s->combo, ODT_COMBOBOX};
    return OwnerInfo{GetParent(hwnd), hwnd, ODT_LISTBOX};
}

// A variable list's new item: the owner gives its height, else the list's row height stands.
void MeasureNew(HWND hwnd, ListState* s, int index, LPARAM added)
{
    OwnerInfo o = OwnerOf(hwnd, s);
    RECT r{};
    GetClientRect(hwnd, &r);
    MEASUREITEMSTRUCT mi{};
    mi.CtlType = o.type;
    mi.CtlID = (UINT)GetDlgCtrlID(o.control);
    mi.itemID = (UINT)index;
    mi.itemWidth = (UINT)std::max(0, (int)r.right);
    mi.itemHeight = (UINT)s->itemHeight;
    mi.itemData = (ULONG_PTR)added;
    if (o.owner) SendMessageW(o.owner, WM_MEASUREITEM, (WPARAM)mi.CtlID, (LPARAM)&mi);
    s->items[(size_t)index].height = mi.itemHeight > 0 ? (int)std::min<UINT>(mi.itemHeight, 255) : s->itemHeight;
}

std::u16string Lower(std::u16string s)
{
    for (char16_t& c : s)
        if (c >= u'A' && c <= u'Z') c = (char16_t)(c + 32);
    return s;
}

// Searches after `start` (-1: from the first) and wraps; prefix or whole-text match.
int Find(const ListState* s, int start, LPCWSTR what, bool exact)
{
    if (!what) return LB_ERR;
    std::u16string w = Lower(what);
    int n = (int)s->items.size();
    for (int k = 1; k <= n; ++k)
    {
        int i = ((start < 0 ? -1 : start) + k) % n;
        std::u16string t = Lower(s->items[(size_t)i].text);
        if (exact ? t == w : t.compare(0, w.size(), w) == 0) return i;
    }
    return LB_ERR;
}

int Insert(HWND hwnd, ListState* s, int index, LPARAM added, bool sorted)
{
    Item item;
    if (HasStrings(hwnd))
    {
        auto* text = reinterpret_cast<LPCWSTR>(added);
        item.text = text ? text : u"";
    }
    else
        item.data = added;
    int n = (int)s->items.size();
    if (sorted)
    {
        index = 0;
        std::u16string key = Lower(item.text);
        while (index < n && Lower(s->items[(size_t)index].text) <= key)
            ++index;
    }
    else if (index < 0 || index > n)
    {
        if (index > n) return LB_ERR;
        index = n;
    }
    s->items.insert(s->items.begin() + index, item);
    if (s->cur >= index) ++s->cur;
    if (Variable(hwnd)) MeasureNew(hwnd, s, index, added);
    InvalidateRect(hwnd, nullptr, TRUE);
    return index;
}

void SetCur(HWND hwnd, ListState* s, int index)
{
    if (!MultiSel(hwnd))
        for (size_t i = 0; i < s->items.size(); ++i)
            s->items[i].selected = (int)i == index;
    s->cur = index;
    // Keep the current item in view.
    RECT r;
    GetClientRect(hwnd, &r);
    if (index >= 0 && index < s->top) s->top = index;
    while (index > s->top && RowTop(hwnd, s, index) + RowHeight(hwnd, s, index) > r.bottom)
        ++s->top;
    InvalidateRect(hwnd, nullptr, TRUE);
}

int IndexAt(HWND hwnd, const ListState* s, POINT pt)
{
    if (pt.y < 0) return -1;
    for (int i = s->top, y = 0; i < (int)s->items.size(); ++i)
    {
        y += RowHeight(hwnd, s, i);
        if (pt.y < y) return i;
    }
    return -1;
}

// A choice made by the user: the parent hears LBN_SELCHANGE (with LBS_NOTIFY), a drop-down's
// combo box hears of it directly.
void UserChose(HWND hwnd, ListState* s, int index, bool toggle)
{
    if (index < 0) return;
    int before = s->cur;
    bool wasSelected = s->items[(size_t)index].selected;
    if (MultiSel(hwnd) && toggle)
    {
        s->items[(size_t)index].selected = !wasSelected;
        s->cur = index;
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    else
    {
        if (MultiSel(hwnd))
            for (Item& it : s->items)
                it.selected = false;
        SetCur(hwnd, s, index);
        s->items[(size_t)index].selected = true;
    }
    if (s->combo) return;
    if ((StyleOf(hwnd) & LBS_NOTIFY) && (before != index || MultiSel(hwnd))) Command(hwnd, LBN_SELCHANGE);
}

// The owner paints the rows shown; each on a DC in the state the list gave it.
void PaintOwnerDrawn(HWND hwnd, ListState* s, HDC dc, const RECT& client)
{
    OwnerInfo o = OwnerOf(hwnd, s);
    if (!o.owner) return;
    DRAWITEMSTRUCT di{};
    di.CtlType = o.type;
    di.CtlID = (UINT)GetDlgCtrlID(o.control);
    di.itemAction = ODA_DRAWENTIRE;
    di.hwndItem = o.control;
    di.hDC = dc;
    // A dropped list is where the keys act, so its current row has the focus look.
    const bool focused = s->combo ? IsWindowVisible(hwnd) != FALSE : GetFocus() == hwnd;
    const UINT disabled = IsWindowEnabled(o.control) ? 0 : ODS_DISABLED;
    auto send = [&](DRAWITEMSTRUCT item)
    {
        int saved = SaveDC(dc);
        SendMessageW(o.owner, WM_DRAWITEM, (WPARAM)item.CtlID, (LPARAM)&item);
        RestoreDC(dc, saved);
    };
    if (s->items.empty())
    {
        // Only the focus of an empty list is shown.
        if (!focused || s->combo) return;
        di.itemID = (UINT)-1;
        di.itemAction = ODA_FOCUS;
        di.itemState = ODS_FOCUS | disabled;
        di.rcItem = RECT{0, 0, client.right, s->itemHeight};
        send(di);
        return;
    }
    for (int i = s->top, y = 0; i < (int)s->items.size() && y < client.bottom; ++i)
    {
        const int h = RowHeight(hwnd, s, i);
        const Item& it = s->items[(size_t)i];
        di.itemID = (UINT)i;
        di.itemState = (it.selected ? ODS_SELECTED : 0) | (focused && i == s->cur ? ODS_FOCUS : 0) | disabled;
        di.rcItem = RECT{0, y, client.right, y + h};
        di.itemData = (ULONG_PTR)it.data;
        send(di);
        y += h;
    }
}

void Paint(HWND hwnd, ListState* s)
{
    Painter p(hwnd, s->font);
    RECT r = p.client();
    FillSys(p.dc(), r, COLOR_WINDOW);
    if (OwnerDrawn(hwnd))
    {
        PaintOwnerDrawn(hwnd, s, p.dc(), r);
        return;
    }
    for (int i = s->top, y = 0; i < (int)s->items.size() && y < r.bottom; ++i, y += s->itemHeight)
    {
        RECT row{0, y, r.right, y + s->itemHeight};
        bool sel = s->items[(size_t)i].selected;
        if (sel) FillSys(p.dc(), row, COLOR_HIGHLIGHT);
        row.left += 2;
        Text(p.dc(), s->items[(size_t)i].text, row, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX,
             sel ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    }
}

// The messages that add, read, find and remove items.
LRESULT ItemMessage(HWND hwnd, ListState* s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    int n = (int)s->items.size();
    int index = (int)wParam;
    bool valid = index >= 0 && index < n;
    switch (msg)
    {
    case LB_ADDSTRING:
        // Items without strings have nothing to sort by: they keep the order they came in.
        return Insert(hwnd, s, -1, lParam, (StyleOf(hwnd) & LBS_SORT) != 0 && HasStrings(hwnd));
    case LB_INSERTSTRING:
        return Insert(hwnd, s, index, lParam, false);
    case LB_DELETESTRING:
        if (!valid) return LB_ERR;
        s->items.erase(s->items.begin() + index);
        if (s->cur == index) s->cur = -1;
        else if (s->cur > index) --s->cur;
        s->top = std::max(0, std::min(s->top, (int)s->items.size() - 1));
        InvalidateRect(hwnd, nullptr, TRUE);
        return (LRESULT)s->items.size();
    case LB_RESETCONTENT:
        s->items.clear();
        s->cur = -1;
        s->top = 0;
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case LB_GETCOUNT:
        return n;
    case LB_SETCURSEL:
        if (MultiSel(hwnd)) return LB_ERR;
        SetCur(hwnd, s, valid ? index : -1);
        return valid ? index : LB_ERR;
    case LB_GETCURSEL:
        if (MultiSel(hwnd)) return s->cur;
        return s->cur >= 0 ? s->cur : LB_ERR;
    case LB_GETTEXT:
    {
        if (!valid) return LB_ERR;
        if (!HasStrings(hwnd))
        {
            // A list without strings hands out the item's data.
            if (lParam) std::memcpy(reinterpret_cast<void*>(lParam), &s->items[(size_t)index].data, sizeof(LPARAM));
            return (LRESULT)sizeof(LPARAM);
        }
        const std::u16string& t = s->items[(size_t)index].text;
        if (auto* out = reinterpret_cast<LPWSTR>(lParam))
        {
            std::copy(t.begin(), t.end(), out);
            out[t.size()] = 0;
        }
        return (LRESULT)t.size();
    }
    case LB_GETTEXTLEN:
        if (!valid) return LB_ERR;
        return HasStrings(hwnd) ? (LRESULT)s->items[(size_t)index].text.size() : (LRESULT)sizeof(LPARAM);
    case LB_SETITEMDATA:
        if (!valid) return LB_ERR;
        s->items[(size_t)index].data = lParam;
        return LB_OKAY;
    case LB_GETITEMDATA:
        return valid ? s->items[(size_t)index].data : LB_ERR;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
        if (!HasStrings(hwnd))
        {
            // Without strings the search is for the item data itself.
            for (int k = 1; k <= n; ++k)
            {
                int i = ((index < 0 ? -1 : index) + k) % n;
                if (s->items[(size_t)i].data == lParam) return i;
            }
            return LB_ERR;
        }
        return n ? Find(s, index, reinterpret_cast<LPCWSTR>(lParam), msg == LB_FINDSTRINGEXACT) : LB_ERR;
    case LB_SELECTSTRING:
    {
        int found = n ? Find(s, index, reinterpret_cast<LPCWSTR>(lParam), false) : LB_ERR;
        if (found != LB_ERR) SetCur(hwnd, s, found);
        return found;
    }
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// The top item, the item heights and places, and the selection.
LRESULT PlaceMessage(HWND hwnd, ListState* s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    int n = (int)s->items.size();
    int index = (int)wParam;
    bool valid = index >= 0 && index < n;
    switch (msg)
    {
    case LB_GETTOPINDEX:
        return s->top;
    case LB_SETTOPINDEX:
        if (!valid && !(index == 0 && n == 0)) return LB_ERR;
        s->top = index;
        InvalidateRect(hwnd, nullptr, TRUE);
        return LB_OKAY;
    case LB_GETITEMHEIGHT:
        // A variable list answers for the item; others have one height for all.
        if (Variable(hwnd) && n) return valid ? RowHeight(hwnd, s, index) : LB_ERR;
        return s->itemHeight;
    case LB_SETITEMHEIGHT:
        if (LOWORD(lParam) == 0 || LOWORD(lParam) > 255) return LB_ERR;
        if (Variable(hwnd) && n)
        {
            if (!valid) return LB_ERR;
            s->items[(size_t)index].height = LOWORD(lParam);
        }
        else
            s->itemHeight = LOWORD(lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return LB_OKAY;
    case LB_GETITEMRECT:
    {
        if (!valid || !lParam) return LB_ERR;
        RECT r;
        GetClientRect(hwnd, &r);
        int y = RowTop(hwnd, s, index);
        *reinterpret_cast<RECT*>(lParam) = RECT{0, y, r.right, y + RowHeight(hwnd, s, index)};
        return LB_OKAY;
    }
    case LB_ITEMFROMPOINT:
    {
        int i = IndexAt(hwnd, s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return i < 0 ? MAKELONG(std::max(0, n - 1), 1) : MAKELONG(i, 0);
    }
    case LB_GETSEL:
        return valid ? (LRESULT)s->items[(size_t)index].selected : LB_ERR;
    case LB_SETSEL:
    {
        if (!MultiSel(hwnd)) return LB_ERR;
        int which = (int)lParam;
        if (which == -1)
            for (Item& it : s->items)
                it.selected = wParam != 0;
        else if (which >= 0 && which < n)
            s->items[(size_t)which].selected = wParam != 0;
        else
            return LB_ERR;
        InvalidateRect(hwnd, nullptr, TRUE);
        return LB_OKAY;
    }
    case LB_GETSELCOUNT:
        if (!MultiSel(hwnd)) return LB_ERR;
        return std::count_if(s->items.begin(), s->items.end(), [](const Item& it) { return it.selected; });
    case LB_GETSELITEMS:
    {
        if (!MultiSel(hwnd) || !lParam) return LB_ERR;
        auto* out = reinterpret_cast<int*>(lParam);
        int k = 0;
        for (int i = 0; i < n && k < index; ++i)
            if (s->items[(size_t)i].selected) out[k++] = i;
        return k;
    }
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// The mouse, keys, the focus and the painting.
LRESULT InputMessage(HWND hwnd, ListState* s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    int n = (int)s->items.size();
    switch (msg)
    {
    case WM_LBUTTONDOWN:
    {
        if (!s->combo) SetFocus(hwnd);
        int i = IndexAt(hwnd, s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (!s->combo) UserChose(hwnd, s, i, (StyleOf(hwnd) & LBS_MULTIPLESEL) || (wParam & MK_CONTROL));
        return 0;
    }
    case WM_LBUTTONUP:
        if (s->combo)
        {
            int i = IndexAt(hwnd, s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            if (i >= 0)
            {
                UserChose(hwnd, s, i, false);
                SendMessageW(s->combo, WM_COMMAND, MAKEWPARAM(PLATFORM_COMBO_LIST_ID, LBN_SELCHANGE), (LPARAM)hwnd);
            }
        }
        return 0;
    case WM_LBUTTONDBLCLK:
        if (!s->combo && (StyleOf(hwnd) & LBS_NOTIFY)) Command(hwnd, LBN_DBLCLK);
        return 0;
    case WM_KEYDOWN:
    {
        if (n == 0) return 0;
        int to = s->cur;
        switch (wParam)
        {
        case VK_UP:
            to = std::max(0, s->cur - 1);
            break;
        case VK_DOWN:
            to = std::min(n - 1, s->cur + 1);
            break;
        case VK_HOME:
            to = 0;
            break;
        case VK_END:
            to = n - 1;
            break;
        case VK_SPACE:
            if (MultiSel(hwnd) && s->cur >= 0) UserChose(hwnd, s, s->cur, true);
            return 0;
        default:
            return 0;
        }
        if (to != s->cur) UserChose(hwnd, s, to, false);
        return 0;
    }
    case WM_CHAR:
    {
        if (n == 0 || wParam < 0x20) return 0;
        char16_t prefix[2] = {(char16_t)wParam, 0};
        int found = Find(s, s->cur, prefix, false);
        if (found != LB_ERR && found != s->cur) UserChose(hwnd, s, found, false);
        return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (!s->combo && (StyleOf(hwnd) & LBS_NOTIFY)) Command(hwnd, msg == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
        if (msg == WM_SETFOCUS) DialogFocusChanged(hwnd);
        return 0;
    case WM_PAINT:
        Paint(hwnd, s);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// The list box's window procedure: each family of messages has its own step.
LRESULT ListProc(HWND hwnd, ListState* s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The families of messages, each handed to its own step.
    static const MessageFamily<ListState> kFamilies[] = {
        {ItemMessage,
         {LB_ADDSTRING, LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT, LB_GETCOUNT, LB_SETCURSEL,
          LB_GETCURSEL, LB_GETTEXT, LB_GETTEXTLEN, LB_SETITEMDATA, LB_GETITEMDATA, LB_FINDSTRING,
          LB_FINDSTRINGEXACT, LB_SELECTSTRING}},
        {PlaceMessage,
         {LB_GETTOPINDEX, LB_SETTOPINDEX, LB_GETITEMHEIGHT, LB_SETITEMHEIGHT, LB_GETITEMRECT,
          LB_ITEMFROMPOINT, LB_GETSEL, LB_SETSEL, LB_GETSELCOUNT, LB_GETSELITEMS}},
        {InputMessage,
         {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_KEYDOWN, WM_CHAR, WM_SETFOCUS, WM_KILLFOCUS,
          WM_PAINT}},
    };
    switch (msg)
    {
    case WM_CREATE:
        if (IsClass(hwnd, WC_COMBOLBOXW))
            s->combo = (HWND) reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams;
        break;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SIZE:
        // A list that grows shows more of its items rather than blank rows below them.
        s->top = std::max(0, std::min(s->top, LastTop(hwnd, s, (int)HIWORD(lParam))));
        break;
    case WM_MOUSEACTIVATE:
        if (s->combo) return MA_NOACTIVATE;
        break;
    default:
        break;
    }
    return RouteToFamily(kFamilies, hwnd, s, msg, wParam, lParam);
}

} // namespace listbox

void RegisterListBox()
{
    RegisterControlClass(WC_LISTBOXW, &ControlProc<listbox::ListState, &listbox::ListProc>, CS_DBLCLKS | CS_PARENTDC, 0);
    RegisterControlClass(WC_COMBOLBOXW, &ControlProc<listbox::ListState, &listbox::ListProc>, CS_DBLCLKS | CS_SAVEBITS, 0);
}

} // namespace ctl
} // namespace user
