// The default window procedure: texts, closing, erasing, position notices, and the non-client
// area (its size, hit test and frame) as the styles give it.
#include "platform/user/src/user_caption.h"
#include "platform/user/src/user_winbar.h"
#include "platform/user/src/user_internal.h"
#include "platform/user/include/winsyscmd.h"
#include "winsys.h"
#include "wingdi.h"

#include <algorithm>

namespace user
{

// WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so both bits must be there; a plain non-zero
// test would give a bordered window a caption.
bool HasCaption(DWORD style)
{
    return (style & WS_CAPTION) == WS_CAPTION;
}

int CaptionHeight(DWORD exStyle)
{
    return GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
}

// The order matters: a captioned style contains WS_DLGFRAME and WS_BORDER, so the widest frame is
// tested first. A captioned window without WS_THICKFRAME gets the SM_CXDLGFRAME width, and the
// WS_BORDER case is reached by a border alone. Hit test, painting and client size all use this
// width and must agree on it.
int FrameWidth(DWORD style, DWORD exStyle)
{
    if (style & WS_THICKFRAME) return GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER);
    if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) return GetSystemMetrics(SM_CXDLGFRAME);
    if (style & WS_BORDER) return GetSystemMetrics(SM_CXBORDER);
    return 0;
}

namespace
{

// The frame's plain look; the framework's visual manager draws over it.
const COLORREF kFrameFace = RGB(240, 240, 240);
const COLORREF kFrameLine = RGB(100, 100, 100);
const COLORREF kCaption = RGB(153, 180, 209);
const COLORREF kCaptionText = RGB(0, 0, 0);

LRESULT HitTest(HWND hwnd, POINT pt)
{
    RECT r, c;
    DWORD style, exStyle;
    {
        // Everything needed is copied out under the lock, so w is not touched once the lock is
        // released and the calls below run without it.
        std::lock_guard<std::mutex> g(S().lock);
        Window* w = Find(hwnd);
        if (!w) return HTNOWHERE;
        // The stored rectangles are relative to the parent, while WM_NCHITTEST brings screen
        // coordinates; ParentOrigin bridges the two.
        POINT o = ParentOrigin(w);
        r = {w->window.left + o.x, w->window.top + o.y, w->window.right + o.x, w->window.bottom + o.y};
        c = {w->client.left + o.x, w->client.top + o.y, w->client.right + o.x, w->client.bottom + o.y};
        style = w->style;
        exStyle = w->exStyle;
    }
    // Right and bottom are exclusive: a window from 10 to 110 holds the points 10 to 109, so
    // neighbours never both claim a pixel.
    auto inside = [&](const RECT& x) { return pt.x >= x.left && pt.x < x.right && pt.y >= x.top && pt.y < x.bottom; };
    if (!inside(r)) return HTNOWHERE;
    if (inside(c)) return HTCLIENT;
    // Bars are asked before the frame and in window coordinates. Zero means the point is on no bar
    // and the search goes on.
    if (LRESULT bar = WindowBarAt(hwnd, style, POINT{pt.x - r.left, pt.y - r.top})) return bar;
    int frame = FrameWidth(style, exStyle);
    if (style & WS_THICKFRAME)
    {
        // With a frame of 8 and a window from 100 to 300, x from 100 to 107 is left and 292 to 299
        // is right. Top and bottom are decided first because they also settle the corners.
        bool left = pt.x < r.left + frame, right = pt.x >= r.right - frame;
        bool top = pt.y < r.top + frame, bottom = pt.y >= r.bottom - frame;
        if (top) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
        if (bottom) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
        if (left) return HTLEFT;
        if (right) return HTRIGHT;
    }
    // The caption lies below the top frame. With a frame of 8 and a caption of 23 it covers rows 8
    // to 30 of the window, the same band DrawFrame paints.
    if (HasCaption(style) && pt.y >= r.top + frame && pt.y < r.top + frame + CaptionHeight(exStyle))
    {
        if (LRESULT button = CaptionButtonAt(style, exStyle, r.right - r.left, POINT{pt.x - r.left, pt.y - r.top}))
            return button;
        return HTCAPTION;
    }
    // What is left over, such as a frame that cannot be sized or the client edge.
    return HTBORDER;
}

void FillWith(HDC hdc, const RECT& r, COLORREF color)
{
    // DrawFrame passes empty strips where the client area touches the window's edge; they are
    // dropped before a brush is made.
    if (r.right <= r.left || r.bottom <= r.top) return;
    HBRUSH b = CreateSolidBrush(color);
    FillRect(hdc, &r, b);
    DeleteObject(b);
}

// The window text on the caption bar, in the caption font the system metrics name (the small
// one for tool windows), cut with an ellipsis where it does not fit.
void DrawCaptionText(HDC hdc, const RECT& bar, DWORD exStyle, const std::u16string& text)
{
    if (text.empty()) return;
    NONCLIENTMETRICSW metrics{};
    // The call identifies the structure's layout by cbSize, so it must be set first. If the
    // metrics cannot be read, the bar simply stays without text.
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return;
    HFONT font = CreateFontIndirectW((exStyle & WS_EX_TOOLWINDOW) ? &metrics.lfSmCaptionFont : &metrics.lfCaptionFont);
    HGDIOBJ old = SelectObject(hdc, font);
    int oldMode = SetBkMode(hdc, TRANSPARENT);
    COLORREF oldColor = SetTextColor(hdc, kCaptionText);
    RECT r{bar.left + 6, bar.top, bar.right - 4, bar.bottom};
    // DT_NOPREFIX keeps an ampersand in a title as a character instead of turning it into an
    // underline.
    DrawTextW(hdc, text.c_str(), (int)text.size(), &r,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    // The context gets its old state back before the font is deleted, since a font still selected
    // into a context must not be deleted.
    SetTextColor(hdc, oldColor);
    SetBkMode(hdc, oldMode);
    SelectObject(hdc, old);
    DeleteObject(font);
}

// Paints from a copy of the window's state, in layers: face strips, bars, caption, text and
// buttons, and last the outline. Runs for WM_NCPAINT and again when WM_SETTEXT changes a visible
// caption. It takes the state lock itself, so a caller must not hold it.
void DrawFrame(HWND hwnd)
{
    RECT window, client;
    DWORD style, exStyle;
    std::u16string text;
    {
        std::lock_guard<std::mutex> g(S().lock);
        Window* w = Find(hwnd);
        if (!w) return;
        text = w->text;
        // In window coordinates.
        window = {0, 0, w->window.right - w->window.left, w->window.bottom - w->window.top};
        // A window at (100, 50) whose client area starts at (108, 81) gives a client corner of (8,
        // 31), which fits the origin of the window's own device context.
        client = {w->client.left - w->window.left, w->client.top - w->window.top, w->client.right - w->window.left,
                  w->client.bottom - w->window.top};
        style = w->style;
        exStyle = w->exStyle;
    }
    // Nothing to paint when the window is empty or its client area covers all of it.
    if (window.right <= 0 || window.bottom <= 0 || (client.left == 0 && client.top == 0 &&
                                                    client.right == window.right && client.bottom == window.bottom))
        return;
    HDC hdc = GetWindowDC(hwnd);
    if (!hdc) return;
    // Top and bottom strips run the full width and the side strips fill the height between them,
    // so the client area is left untouched.
    FillWith(hdc, {0, 0, window.right, client.top}, kFrameFace);
    FillWith(hdc, {0, client.bottom, window.right, window.bottom}, kFrameFace);
    FillWith(hdc, {0, client.top, client.left, client.bottom}, kFrameFace);
    FillWith(hdc, {client.right, client.top, window.right, client.bottom}, kFrameFace);
    DrawWindowBars(hwnd, hdc, style);
    int frame = FrameWidth(style, exStyle);
    if (HasCaption(style))
    {
        RECT bar{frame, frame, window.right - frame, frame + CaptionHeight(exStyle)};
        FillWith(hdc, bar, kCaption);
        RECT buttons[3];
        LONG_PTR hits[3];
        // The text stops where the buttons begin.
        if (int n = PlatformCaptionButtons(style, exStyle, window.right, buttons, hits)) bar.right = buttons[n - 1].left;
        // The bar was filled at full width above; only the text uses the shortened rectangle, so
        // the caption colour still runs behind the buttons.
        DrawCaptionText(hdc, bar, exStyle, text);
        DrawCaptionButtons(hwnd, hdc, style, exStyle, window.right);
    }
    if (frame > 0)
    {
        HBRUSH line = CreateSolidBrush(kFrameLine);
        FrameRect(hdc, &window, line);
        DeleteObject(line);
    }
    ReleaseDC(hwnd, hdc);
}

} // namespace

// Gives the thickness of each side of the non-client area rather than a rectangle in place. With a
// frame of 8, a caption of 23 and an edge of 2 the result is 10 on three sides and 33 on top.
// Scroll bars are not included; WM_NCCALCSIZE adds them.
RECT FrameInsets(DWORD style, DWORD exStyle)
{
    int frame = FrameWidth(style, exStyle);
    RECT r = {frame, frame, frame, frame};
    if (HasCaption(style)) r.top += CaptionHeight(exStyle);
    int edge = (exStyle & WS_EX_CLIENTEDGE) ? GetSystemMetrics(SM_CXEDGE) : (exStyle & WS_EX_STATICEDGE) ? 1 : 0;
    r.left += edge;
    r.top += edge;
    r.right += edge;
    r.bottom += edge;
    return r;
}

} // namespace user

using namespace user;

namespace
{
// The parent of a child window, or null.
HWND ParentOfChild(HWND hwnd)
{
    // A window without WS_CHILD gives null whatever its parent field holds, which ends the climb
    // of wheel and activation messages at the top-level window. The lock is gone before the caller
    // sends anything.
    std::lock_guard<std::mutex> g(S().lock);
    Window* w = Find(hwnd);
    return w && (w->style & WS_CHILD) ? w->parent : nullptr;
}
} // namespace

LRESULT WINAPI DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Messages from WM_IME_STARTCOMPOSITION up are offered to the input method handling first;
    // those it does not take go on to the switch.
    if (msg >= WM_IME_STARTCOMPOSITION && ImeDefault(hwnd, msg, wParam, lParam)) return 0;
    switch (msg)
    {
    // A parent that leaves the message to this procedure sends it on to its own parent, so it
    // climbs one level per call and ends with 0 at a window that is no child.
    case WM_MOUSEWHEEL:
        // Up the parents until one takes it.
        if (HWND parent = ParentOfChild(hwnd)) return Send(parent, msg, wParam, lParam);
        return 0;
    case WM_MOUSEACTIVATE:
        // The parent has the first say.
        if (HWND parent = ParentOfChild(hwnd))
            if (LRESULT r = Send(parent, msg, wParam, lParam)) return r;
        return MA_ACTIVATE;
    case WM_NCACTIVATE:
        return TRUE;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        // A top-level window's caption moves it (the screen's window manager drags it where
        // there is one), its borders size it, its buttons act when released on them.
        if (!WindowBarPress(hwnd, wParam, lParam)) NcLeftPress(hwnd, wParam, lParam, msg == WM_NCLBUTTONDBLCLK);
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONUP:
        // The bars see the input first, and TrackCookedInput gets only what they leave.
        if (!TrackWindowBarCooked(hwnd, msg, lParam)) TrackCookedInput(hwnd, msg, lParam);
        return 0;
    case WM_CAPTURECHANGED:
        // Both trackers hear of the lost capture, unlike the mouse messages above, where the first
        // may keep the message for itself.
        WindowBarCaptureChanged(hwnd);
        TrackCaptureChanged(hwnd);
        return 0;
    case WM_SYSCOMMAND:
        return SysCommand(hwnd, wParam, lParam);
    case WM_SYSKEYDOWN:
        SysKeyDown(hwnd, wParam, lParam);
        return 0;
    case WM_ACTIVATE:
        // An activated window takes the focus unless it is minimized or the focus is inside it.
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam))
        {
            HWND focus = GetFocus();
            if (focus != hwnd && !(focus && IsChild(hwnd, focus))) SetFocus(hwnd);
        }
        return 0;
    case WM_NCCREATE:
    {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
        // The name may be a resource number instead of a pointer, and reading that as text would
        // fault. The text is stored here, so a window procedure that keeps WM_NCCREATE to itself
        // has no initial text from this path.
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
        {
            std::lock_guard<std::mutex> g(S().lock);
            if (Window* w = Find(hwnd)) w->text = cs->lpszName;
        }
        return TRUE;
    }
    case WM_NCCALCSIZE:
    {
        // With wParam set, lParam points to a larger structure whose first rectangle is the
        // proposed window; otherwise it points to the rectangle alone. Either way the rectangle is
        // turned into the client area in place.
        RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
        if (!r) return 0;
        DWORD style, exStyle;
        {
            std::lock_guard<std::mutex> g(S().lock);
            Window* w = Find(hwnd);
            if (!w) return 0;
            style = w->style;
            exStyle = w->exStyle;
        }
        RECT in = FrameInsets(style, exStyle);
        if (style & WS_VSCROLL) in.right += GetSystemMetrics(SM_CXVSCROLL);
        if (style & WS_HSCROLL) in.bottom += GetSystemMetrics(SM_CYHSCROLL);
        r->left += in.left;
        r->top += in.top;
        // A window smaller than its frame gets an empty client area, never an inverted one: left 0
        // and right 4 with insets of 3 give left 3 and right max(3, 1) = 3.
        r->right = std::max(r->left, r->right - in.right);
        r->bottom = std::max(r->top, r->bottom - in.bottom);
        return 0;
    }
    case WM_NCHITTEST:
        // The macros keep the sign, which screens left of or above the primary one need: a low
        // word of 0xFFF6 is -10, not 65526.
        return HitTest(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCPAINT:
        DrawFrame(hwnd);
        return 0;
    case WM_ERASEBKGND:
    {
        HBRUSH brush = (HBRUSH)GetClassLongPtrW(hwnd, GCLP_HBRBACKGROUND);
        // Values up to COLOR_* + 1 name system colours, which this layer does not hold.
        if ((ULONG_PTR)brush <= 64 || !wParam) return 0;
        RECT r;
        GetClientRect(hwnd, &r);
        FillRect((HDC)wParam, &r, brush);
        return 1;
    }
    case WM_PAINT:
    {
        PAINTSTRUCT ps;
        // The begin and end pair marks the window as painted; without it the update region would
        // stay and WM_PAINT would come again.
        if (BeginPaint(hwnd, &ps)) EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_SETTEXT:
    {
        DWORD style;
        bool top;
        {
            // The lock must end before DrawFrame, which takes the same non-recursive mutex. A null
            // lParam clears the text.
            std::lock_guard<std::mutex> g(S().lock);
            Window* w = Find(hwnd);
            if (!w) return FALSE;
            w->text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : u"";
            style = w->style;
            top = !(style & WS_CHILD);
        }
        // The caption shows the new text at once; the screen names the window by it.
        if (HasCaption(style) && (style & WS_VISIBLE)) DrawFrame(hwnd);
        if (top) Backend().StateChanged(hwnd);
        return TRUE;
    }
    case WM_GETTEXT:
    {
        auto* out = reinterpret_cast<LPWSTR>(lParam);
        if (!out || wParam == 0) return 0;
        std::lock_guard<std::mutex> g(S().lock);
        Window* w = Find(hwnd);
        if (!w)
        {
            // The caller's buffer always ends up terminated, even when the window is not found.
            out[0] = 0;
            return 0;
        }
        // wParam counts the terminator too: with room for 5, the text "Caption" is cut to "Capt"
        // plus the null, and 4 is returned.
        size_t n = std::min(w->text.size(), (size_t)wParam - 1);
        std::copy_n(w->text.data(), n, out);
        out[n] = 0;
        return (LRESULT)n;
    }
    case WM_GETTEXTLENGTH:
    {
        // Counts UTF-16 units without the terminator, so a caller of WM_GETTEXT must add one to
        // the buffer size.
        std::lock_guard<std::mutex> g(S().lock);
        Window* w = Find(hwnd);
        return w ? (LRESULT)w->text.size() : 0;
    }
    case WM_WINDOWPOSCHANGED:
    {
        // WM_SIZE and WM_MOVE are born here: a window procedure that does not pass this message on
        // gets neither from it. The figures come from the stored client rectangle, not from the
        // WINDOWPOS, which describes the outer window.
        auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
        if (!wp) return 0;
        RECT c;
        DWORD style;
        {
            std::lock_guard<std::mutex> g(S().lock);
            Window* w = Find(hwnd);
            if (!w) return 0;
            c = w->client;
            style = w->style;
        }
        if (!(wp->flags & SWP_NOSIZE))
        {
            WPARAM kind = (style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : (style & WS_MINIMIZE) ? SIZE_MINIMIZED : SIZE_RESTORED;
            // Width goes in the low word and height in the high one: 800 by 600 is sent as
            // 0x02580320.
            Send(hwnd, WM_SIZE, kind, MAKELPARAM(c.right - c.left, c.bottom - c.top));
        }
        if (!(wp->flags & SWP_NOMOVE)) Send(hwnd, WM_MOVE, 0, MAKELPARAM(c.left, c.top));
        return 0;
    }
    case WM_SETCURSOR:
    {
        HWND parent = nullptr;
        HCURSOR cursor = nullptr;
        {
            // Parent and cursor are read in one go and the lock released, since the parent's
            // handler may come back here and lock again.
            std::lock_guard<std::mutex> g(S().lock);
            Window* w = Find(hwnd);
            if (!w) return FALSE;
            if (w->style & WS_CHILD) parent = w->parent;
            cursor = w->cls->wc.hCursor;
        }
        // The parent has the first say.
        if (parent && Send(parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
        // The class cursor applies to the client area alone; elsewhere, or without a class cursor,
        // FALSE tells the sender that none was set.
        if (LOWORD(lParam) == HTCLIENT && cursor)
        {
            SetCursor(cursor);
            return TRUE;
        }
        return FALSE;
    }
    }
    return 0;
}
