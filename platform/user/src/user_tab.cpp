// "SysTabControl32": one row of tabs over a display area. A click or an arrow key asks the
// parent first (TCN_SELCHANGING; TRUE keeps the current tab) and then reports TCN_SELCHANGE;
// TCM_SETCURSEL changes the tab silently.
#include "platform/user/src/user_ctl_internal.h"

#include <algorithm>

namespace user
{
namespace ctl
{
namespace tab
{

// Keeps a list of tabs with one selected index and works out their layout afresh from the text
// widths whenever it is needed. TabRect is the one source of geometry: hit testing, painting and
// TCM_GETITEMRECT all rely on it, so they agree without a cached layout. TabProc handles the
// messages; clicks, arrow keys and TCM_SETCURFOCUS go through UserSelect, which involves the
// parent, while inserting, deleting and TCM_SETCURSEL change the selection directly. An index of
// -1 means that no tab is selected.
constexpr int kTabHeight = 20;

struct Tab
{
    std::u16string text;
    int image = -1;
    LPARAM param = 0;
    DWORD state = 0;
};

struct TabState : Base
{
    std::vector<Tab> tabs;
    int cur = -1;
    int focus = -1;
    HIMAGELIST images = nullptr; // borrowed
};

// Measures with the control's own font, or the default GUI font if none is set, and adds 12 pixels
// of padding. Empty text skips the measuring and gives exactly 12. The old font goes back into the
// DC before it is released.
int TabWidth(HWND hwnd, TabState* s, const Tab& t)
{
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, s->font ? (HGDIOBJ)s->font : GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{};
    if (!t.text.empty()) GetTextExtentPoint32W(dc, t.text.c_str(), (int)t.text.size(), &size);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return (int)size.cx + 12;
}

// The index must be valid, since the tab is read unchecked. Adds up the widths of the tabs before
// it: with widths 40 and 50, tab 1 spans 42 to 92.
RECT TabRect(HWND hwnd, TabState* s, int index)
{
    int x = 2;
    for (int i = 0; i < index; ++i)
        x += TabWidth(hwnd, s, s->tabs[(size_t)i]);
    return RECT{x, 2, x + TabWidth(hwnd, s, s->tabs[(size_t)index]), 2 + kTabHeight};
}

int HitTab(HWND hwnd, TabState* s, POINT pt)
{
    for (int i = 0; i < (int)s->tabs.size(); ++i)
    {
        RECT r = TabRect(hwnd, s, i);
        // Right and bottom are exclusive, so a point on the edge between two neighbours belongs to
        // the right one only.
        if (pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom) return i;
    }
    return -1;
}

void UserSelect(HWND hwnd, TabState* s, int index)
{
    // Callers may pass an index outside the list, such as -1 from a missed click. Choosing the
    // current tab again sends no notification.
    if (index < 0 || index >= (int)s->tabs.size() || index == s->cur) return;
    if (Notify(hwnd, TCN_SELCHANGING)) return;
    s->cur = s->focus = index;
    InvalidateRect(hwnd, nullptr, TRUE);
    Notify(hwnd, TCN_SELCHANGE);
}

void CopyOut(const Tab& t, TCITEMW* item)
{
    if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0)
    {
        // Leaves room for the terminator: a buffer of 5 receives "Gene" from "General".
        size_t n = std::min(t.text.size(), (size_t)item->cchTextMax - 1);
        std::copy_n(t.text.data(), n, item->pszText);
        item->pszText[n] = 0;
    }
    if (item->mask & TCIF_IMAGE) item->iImage = t.image;
    if (item->mask & TCIF_PARAM) item->lParam = t.param;
    if (item->mask & TCIF_STATE) item->dwState = t.state & item->dwStateMask;
}

void CopyIn(Tab& t, const TCITEMW* item)
{
    if ((item->mask & TCIF_TEXT) && item->pszText) t.text = item->pszText;
    if (item->mask & TCIF_IMAGE) t.image = item->iImage;
    if (item->mask & TCIF_PARAM) t.param = item->lParam;
    // Only the bits in dwStateMask change; the others keep their value.
    if (item->mask & TCIF_STATE) t.state = (t.state & ~item->dwStateMask) | (item->dwState & item->dwStateMask);
}

LRESULT TabProc(HWND hwnd, TabState* s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    int n = (int)s->tabs.size();
    int index = (int)wParam;
    // Computed for each message but meaningful only where wParam is a tab index.
    bool valid = index >= 0 && index < n;
    switch (msg)
    {
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case TCM_INSERTITEMW:
    {
        auto* item = reinterpret_cast<const TCITEMW*>(lParam);
        if (!item || index < 0) return -1;
        // An index past the end appends.
        index = std::min(index, n);
        Tab t;
        CopyIn(t, item);
        s->tabs.insert(s->tabs.begin() + index, t);
        // The selection stays on the same tab: inserting at 0 moves a current index of 1 to 2.
        // This must come before the next line, or a first tab inserted at 0 would be selected as 0
        // and then shifted to 1.
        if (s->cur >= index) ++s->cur;
        if (s->cur < 0) s->cur = 0; // the first tab is chosen as it arrives
        if (s->focus < 0) s->focus = s->cur;
        InvalidateRect(hwnd, nullptr, TRUE);
        return index;
    }
    case TCM_DELETEITEM:
        if (!valid) return FALSE;
        s->tabs.erase(s->tabs.begin() + index);
        // Deleting the selected tab leaves none selected and does not notify the parent; deleting
        // one before it moves the index down, from 2 to 1.
        if (s->cur == index) s->cur = -1;
        else if (s->cur > index) --s->cur;
        s->focus = s->cur;
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case TCM_DELETEALLITEMS:
        s->tabs.clear();
        s->cur = s->focus = -1;
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case TCM_GETITEMCOUNT:
        return n;
    case TCM_GETCURSEL:
        return s->cur;
    case TCM_SETCURSEL:
    {
        if (!valid) return -1;
        int old = s->cur;
        s->cur = s->focus = index;
        InvalidateRect(hwnd, nullptr, TRUE);
        return old;
    }
    case TCM_GETCURFOCUS:
        return s->focus;
    case TCM_SETCURFOCUS:
        if (valid) UserSelect(hwnd, s, index);
        return 0;
    case TCM_GETITEMW:
        if (!valid || !lParam) return FALSE;
        CopyOut(s->tabs[(size_t)index], reinterpret_cast<TCITEMW*>(lParam));
        return TRUE;
    case TCM_SETITEMW:
        if (!valid || !lParam) return FALSE;
        CopyIn(s->tabs[(size_t)index], reinterpret_cast<const TCITEMW*>(lParam));
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case TCM_GETITEMRECT:
        if (!valid || !lParam) return FALSE;
        *reinterpret_cast<RECT*>(lParam) = TabRect(hwnd, s, index);
        return TRUE;
    case TCM_HITTEST:
    {
        auto* hit = reinterpret_cast<TCHITTESTINFO*>(lParam);
        if (!hit) return -1;
        int i = HitTab(hwnd, s, hit->pt);
        hit->flags = i < 0 ? TCHT_NOWHERE : TCHT_ONITEM;
        return i;
    }
    case TCM_ADJUSTRECT:
    {
        // FALSE: the display area within a window rectangle; TRUE: the window for a display area.
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!r) return 0;
        // The same offsets serve both directions: 0,0,200,100 becomes 4,26,196,96, and the reverse
        // call restores it.
        int d = wParam ? -1 : 1;
        r->left += 4 * d;
        r->right -= 4 * d;
        r->top += (kTabHeight + 6) * d;
        r->bottom -= 4 * d;
        return 0;
    }
    case TCM_SETIMAGELIST:
    {
        // The previous list is returned and not destroyed, so it stays the caller's to free.
        HIMAGELIST old = s->images;
        s->images = (HIMAGELIST)lParam;
        return (LRESULT)old;
    }
    case TCM_GETIMAGELIST:
        return (LRESULT)s->images;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    {
        int i = HitTab(hwnd, s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (i >= 0 && !(StyleOf(hwnd) & TCS_FOCUSNEVER)) SetFocus(hwnd);
        // A click beside the tabs gives -1, which UserSelect ignores; NM_CLICK is sent all the
        // same.
        UserSelect(hwnd, s, i);
        Notify(hwnd, NM_CLICK);
        return 0;
    }
    case WM_KEYDOWN:
        // The ends do not wrap: left from tab 0 gives -1 and right from the last tab gives the
        // count, both of which UserSelect refuses.
        if (wParam == VK_LEFT) UserSelect(hwnd, s, s->cur - 1);
        else if (wParam == VK_RIGHT) UserSelect(hwnd, s, s->cur + 1);
        return 0;
    case WM_SETFOCUS:
        // Runs only when focus arrives; the repaint that follows is shared with losing it, because
        // the focus rectangle appears or vanishes.
        DialogFocusChanged(hwnd);
        [[fallthrough]];
    case WM_KILLFOCUS:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_PAINT:
    {
        Painter p(hwnd, s->font);
        RECT r = p.client();
        FillSys(p.dc(), r, COLOR_BTNFACE);
        FrameSys(p.dc(), RECT{r.left, kTabHeight + 1, r.right, r.bottom}, COLOR_BTNSHADOW);
        for (int i = 0; i < n; ++i)
        {
            RECT t = TabRect(hwnd, s, i);
            // Raises the selected tab from 2 to 0, for drawing only; hit testing keeps the lower
            // edge.
            if (i == s->cur) t.top -= 2;
            FillSys(p.dc(), t, i == s->cur ? COLOR_WINDOW : COLOR_BTNFACE);
            FrameSys(p.dc(), t, COLOR_BTNSHADOW);
            Text(p.dc(), s->tabs[(size_t)i].text, t, DT_CENTER | DT_VCENTER | DT_SINGLELINE, COLOR_BTNTEXT);
            if (i == s->cur && GetFocus() == hwnd) DrawFocusRect(p.dc(), &t);
        }
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace tab

void RegisterTab()
{
    // CS_DBLCLKS makes a quick second press arrive as WM_LBUTTONDBLCLK, which TabProc treats like
    // a normal press.
    RegisterControlClass(WC_TABCONTROLW, &ControlProc<tab::TabState, &tab::TabProc>, CS_DBLCLKS | CS_PARENTDC, 0);
}

} // namespace ctl
} // namespace user
