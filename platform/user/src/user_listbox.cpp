// "ListBox" and "ComboLBox" (the list a combo box drops down): strings with item data, single
// and multiple selection, sorting, and selection by mouse and keys. A ComboLBox reports clicks
// to its combo box instead of notifying a parent, and never takes the focus or activation.
#include "platform/user/src/user_ctl_internal.h"

#include <algorithm>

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

int Insert(HWND hwnd, ListState* s, int index, LPCWSTR text, bool sorted)
{
    Item item;
    item.text = text ? text : u"";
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
    int rows = std::max(1, (int)(r.bottom / s->itemHeight));
    if (index >= 0 && index < s->top) s->top = index;
    if (index >= s->top + rows) s->top = index - rows + 1;
    InvalidateRect(hwnd, nullptr, TRUE);
}

int IndexAt(const ListState* s, POINT pt)
{
    if (pt.y < 0) return -1;
    int i = s->top + pt.y / s->itemHeight;
    return i < (int)s->items.size() ? i : -1;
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

void Paint(HWND hwnd, ListState* s)
{
    Painter p(hwnd, s->font);
    RECT r = p.client();
    FillSys(p.dc(), r, COLOR_WINDOW);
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

LRESULT ListProc(HWND hwnd, ListState* s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    int n = (int)s->items.size();
    int index = (int)wParam;
    bool valid = index >= 0 && index < n;
    switch (msg)
    {
    case WM_CREATE:
        if (IsClass(hwnd, WC_COMBOLBOXW))
            s->combo = (HWND) reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams;
        break;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SIZE:
    {
        // A list that grows shows more of its items rather than blank rows below them.
        int rows = std::max(1, (int)HIWORD(lParam) / s->itemHeight);
        s->top = std::max(0, std::min(s->top, n - rows));
        break;
    }
    case WM_MOUSEACTIVATE:
        if (s->combo) return MA_NOACTIVATE;
        break;
    case LB_ADDSTRING:
        return Insert(hwnd, s, -1, reinterpret_cast<LPCWSTR>(lParam), (StyleOf(hwnd) & LBS_SORT) != 0);
    case LB_INSERTSTRING:
        return Insert(hwnd, s, index, reinterpret_cast<LPCWSTR>(lParam), false);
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
        const std::u16string& t = s->items[(size_t)index].text;
        if (auto* out = reinterpret_cast<LPWSTR>(lParam))
        {
            std::copy(t.begin(), t.end(), out);
            out[t.size()] = 0;
        }
        return (LRESULT)t.size();
    }
    case LB_GETTEXTLEN:
        return valid ? (LRESULT)s->items[(size_t)index].text.size() : LB_ERR;
    case LB_SETITEMDATA:
        if (!valid) return LB_ERR;
        s->items[(size_t)index].data = lParam;
        return LB_OKAY;
    case LB_GETITEMDATA:
        return valid ? s->items[(size_t)index].data : LB_ERR;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
        return n ? Find(s, index, reinterpret_cast<LPCWSTR>(lParam), msg == LB_FINDSTRINGEXACT) : LB_ERR;
    case LB_SELECTSTRING:
    {
        int found = n ? Find(s, index, reinterpret_cast<LPCWSTR>(lParam), false) : LB_ERR;
        if (found != LB_ERR) SetCur(hwnd, s, found);
        return found;
    }
    case LB_GETTOPINDEX:
        return s->top;
    case LB_SETTOPINDEX:
        if (!valid && !(index == 0 && n == 0)) return LB_ERR;
        s->top = index;
        InvalidateRect(hwnd, nullptr, TRUE);
        return LB_OKAY;
    case LB_GETITEMHEIGHT:
        return s->itemHeight;
    case LB_SETITEMHEIGHT:
        if (LOWORD(lParam) == 0 || LOWORD(lParam) > 255) return LB_ERR;
        s->itemHeight = LOWORD(lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return LB_OKAY;
    case LB_GETITEMRECT:
    {
        if (!valid || !lParam) return LB_ERR;
        RECT r;
        GetClientRect(hwnd, &r);
        int y = (index - s->top) * s->itemHeight;
        *reinterpret_cast<RECT*>(lParam) = RECT{0, y, r.right, y + s->itemHeight};
        return LB_OKAY;
    }
    case LB_ITEMFROMPOINT:
    {
        int i = IndexAt(s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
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
    case WM_LBUTTONDOWN:
    {
        if (!s->combo) SetFocus(hwnd);
        int i = IndexAt(s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (!s->combo) UserChose(hwnd, s, i, (StyleOf(hwnd) & LBS_MULTIPLESEL) || (wParam & MK_CONTROL));
        return 0;
    }
    case WM_LBUTTONUP:
        if (s->combo)
        {
            int i = IndexAt(s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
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

} // namespace listbox

void RegisterListBox()
{
    RegisterControlClass(WC_LISTBOXW, &ControlProc<listbox::ListState, &listbox::ListProc>, CS_DBLCLKS | CS_PARENTDC, 0);
    RegisterControlClass(WC_COMBOLBOXW, &ControlProc<listbox::ListState, &listbox::ListProc>, CS_DBLCLKS | CS_SAVEBITS, 0);
}

} // namespace ctl
} // namespace user
