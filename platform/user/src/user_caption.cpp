// A top-level window's caption: its minimise, maximise/restore and close buttons, the system
// commands, and the mouse's own move and size where no window manager takes them.
#include "platform/user/src/user_caption.h"
#include "platform/user/include/winsyscmd.h"
#include "wingdi.h"

#include <algorithm>

namespace user
{

namespace
{

const COLORREF kGlyph = RGB(0, 0, 0);
const COLORREF kGlyphDisabled = RGB(150, 150, 150);
const COLORREF kPressed = RGB(120, 150, 185);
const COLORREF kClosePressed = RGB(232, 17, 35);
const COLORREF kCloseGlyphPressed = RGB(255, 255, 255);

// What the thread's mouse is doing with a caption: a button held, or the window moved or sized
// by hand. One at a time per thread, as there is one mouse.
struct Tracking
{
    HWND hwnd = nullptr;
    LRESULT hit = 0;      // the button, or HTCAPTION / the sizing border
    bool pressed = false; // a button: the pointer is on it, so that a release there acts
    POINT start{};        // moving or sizing: the press, in screen coordinates
    RECT startRect{};     // and the window's rectangle then
};
thread_local Tracking t_track;

bool IsButton(LRESULT hit)
{
    return hit == HTCLOSE || hit == HTMAXBUTTON || hit == HTMINBUTTON;
}

DWORD StyleOf(HWND hwnd, DWORD* exStyle)
{
    std::lock_guard<std::mutex> g(S().lock);
    Window* w = Find(hwnd);
    if (!w) return 0;
    if (exStyle) *exStyle = w->exStyle;
    return w->style;
}

void RedrawFrame(HWND hwnd)
{
    if (IsWindow(hwnd)) Send(hwnd, WM_NCPAINT, 1, 0);
}

// The button's system command; the maximise button restores a maximised window.
WPARAM CommandOf(HWND hwnd, LRESULT hit)
{
    switch (hit)
    {
    case HTCLOSE:
        return SC_CLOSE;
    case HTMINBUTTON:
        return SC_MINIMIZE;
    case HTMAXBUTTON:
        return (StyleOf(hwnd, nullptr) & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE;
    }
    return 0;
}

void Line(HDC hdc, int x0, int y0, int x1, int y1)
{
    MoveToEx(hdc, x0, y0, nullptr);
    LineTo(hdc, x1, y1);
}

void Box(HDC hdc, int left, int top, int size)
{
    Line(hdc, left, top, left + size, top);
    Line(hdc, left + size, top, left + size, top + size);
    Line(hdc, left + size, top + size, left, top + size);
    Line(hdc, left, top + size, left, top);
}

// The button's glyph, about 10 pixels wide, in the middle of its rectangle.
void DrawGlyph(HDC hdc, LRESULT hit, bool maximized, const RECT& r, COLORREF color)
{
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2, half = 5;
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ old = SelectObject(hdc, pen);
    switch (hit)
    {
    case HTMINBUTTON:
        Line(hdc, cx - half, cy, cx + half + 1, cy);
        break;
    case HTMAXBUTTON:
        if (maximized)
        {
            // Restore: a window in front of another.
            Box(hdc, cx - half, cy - half + 2, 2 * half - 2);
            Line(hdc, cx - half + 2, cy - half, cx + half, cy - half);
            Line(hdc, cx + half, cy - half, cx + half, cy + half - 2);
        }
        else
            Box(hdc, cx - half, cy - half, 2 * half);
        break;
    case HTCLOSE:
        // Two strokes each way make the cross read at this size.
        for (int d = 0; d < 2; ++d)
        {
            Line(hdc, cx - half + d, cy - half, cx + half + 1 + d, cy + half + 1);
            Line(hdc, cx + half - d, cy - half, cx - half - 1 - d, cy + half + 1);
        }
        break;
    }
    SelectObject(hdc, old);
    DeleteObject(pen);
}

void FillWith(HDC hdc, const RECT& r, COLORREF color)
{
    HBRUSH b = CreateSolidBrush(color);
    FillRect(hdc, &r, b);
    DeleteObject(b);
}

// Ends the thread's tracking; the button it held is drawn raised again.
Tracking EndTracking()
{
    Tracking t = t_track;
    t_track = Tracking{};
    if (GetCapture() == t.hwnd) ReleaseCapture();
    if (IsButton(t.hit)) RedrawFrame(t.hwnd);
    return t;
}

// The window's rectangle for the pointer at `p`, moving or sizing from the tracked press.
RECT TrackedRect(HWND hwnd, const Tracking& t, POINT p)
{
    const int dx = p.x - t.start.x, dy = p.y - t.start.y;
    RECT r = t.startRect;
    if (t.hit == HTCAPTION)
    {
        return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
    }
    MINMAXINFO mmi{};
    mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi.ptMaxTrackSize = POINT{0x7FFF, 0x7FFF};
    Send(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    const bool left = t.hit == HTLEFT || t.hit == HTTOPLEFT || t.hit == HTBOTTOMLEFT;
    const bool right = t.hit == HTRIGHT || t.hit == HTTOPRIGHT || t.hit == HTBOTTOMRIGHT;
    const bool top = t.hit == HTTOP || t.hit == HTTOPLEFT || t.hit == HTTOPRIGHT;
    const bool bottom = t.hit == HTBOTTOM || t.hit == HTBOTTOMLEFT || t.hit == HTBOTTOMRIGHT;
    auto clamp = [](LONG size, LONG low, LONG high) { return std::max(low, std::min(high, size)); };
    if (left) r.left = r.right - clamp(r.right - r.left - dx, mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
    if (right) r.right = r.left + clamp(r.right - r.left + dx, mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
    if (top) r.top = r.bottom - clamp(r.bottom - r.top - dy, mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
    if (bottom) r.bottom = r.top + clamp(r.bottom - r.top + dy, mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
    return r;
}

// A button whose box the style lacks shows greyed and does nothing (the other box gave it).
bool ButtonEnabled(DWORD style, LRESULT hit)
{
    return hit == HTCLOSE || (hit == HTMAXBUTTON && (style & WS_MAXIMIZEBOX)) ||
           (hit == HTMINBUTTON && (style & WS_MINIMIZEBOX));
}

bool IsTopLevelWindow(HWND hwnd)
{
    return IsWindow(hwnd) && !(GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD);
}

// Whether the left button is down on the screen now (a screen without a state of its own
// answers from the injected input).
bool LeftButtonDown()
{
    const int now = Backend().KeyStateNow(VK_LBUTTON);
    return now >= 0 ? now != 0 : (PlatformInjectedKeyState(VK_LBUTTON) & 0x8000) != 0;
}

// The window follows the pointer (not a button held).
bool MovingOrSizing()
{
    return t_track.hwnd && !IsButton(t_track.hit);
}

} // namespace

int CaptionButtonWidth()
{
    return GetSystemMetrics(SM_CXSIZE) + 12;
}

void DrawCaptionButtons(HWND hwnd, HDC hdc, DWORD style, DWORD exStyle, int windowWidth)
{
    RECT rects[3];
    LONG_PTR hits[3];
    const int n = PlatformCaptionButtons(style, exStyle, windowWidth, rects, hits);
    const bool held = t_track.hwnd == hwnd && t_track.pressed;
    for (int i = 0; i < n; ++i)
    {
        const bool pressed = held && t_track.hit == hits[i];
        COLORREF glyph = kGlyph;
        if (pressed)
        {
            FillWith(hdc, rects[i], hits[i] == HTCLOSE ? kClosePressed : kPressed);
            if (hits[i] == HTCLOSE) glyph = kCloseGlyphPressed;
        }
        const bool enabled = ButtonEnabled(style, hits[i]);
        DrawGlyph(hdc, hits[i], (style & WS_MAXIMIZE) != 0, rects[i], enabled ? glyph : kGlyphDisabled);
    }
}

LRESULT CaptionButtonAt(DWORD style, DWORD exStyle, int windowWidth, POINT p)
{
    RECT rects[3];
    LONG_PTR hits[3];
    const int n = PlatformCaptionButtons(style, exStyle, windowWidth, rects, hits);
    for (int i = 0; i < n; ++i)
        if (p.x >= rects[i].left && p.x < rects[i].right && p.y >= rects[i].top && p.y < rects[i].bottom)
            return hits[i];
    return 0;
}

LRESULT SysCommand(HWND hwnd, WPARAM command, LPARAM lParam)
{
    const POINT at{(short)LOWORD(lParam), (short)HIWORD(lParam)};
    switch (command & 0xFFF0)
    {
    case SC_CLOSE:
        Send(hwnd, WM_CLOSE, 0, 0);
        return 0;
    case SC_MAXIMIZE:
        ShowWindow(hwnd, SW_MAXIMIZE);
        return 0;
    case SC_MINIMIZE:
        ShowWindow(hwnd, SW_MINIMIZE);
        return 0;
    case SC_RESTORE:
        ShowWindow(hwnd, SW_RESTORE);
        return 0;
    case SC_MOVE:
    case SC_SIZE:
    {
        // Only the mouse's move and size (the hit-test code or edge in the low bits); the
        // keyboard's have no loop here.
        LRESULT hit = 0;
        if ((command & 0xFFF0) == SC_MOVE && (command & 0xF) == HTCAPTION) hit = HTCAPTION;
        if ((command & 0xFFF0) == SC_SIZE && (command & 0xF) >= WMSZ_LEFT && (command & 0xF) <= WMSZ_BOTTOMRIGHT)
            hit = (LRESULT)(command & 0xF) + HTLEFT - WMSZ_LEFT;
        if (!hit || !IsTopLevelWindow(hwnd) || IsZoomed(hwnd) || IsIconic(hwnd)) return 0;
        // A click already over (its release handled with the press, or lost) moves nothing:
        // tracking it would make the window follow a pointer whose button is up.
        if (!LeftButtonDown()) return 0;
        EndTracking();
        if (Backend().BeginMoveSize(hwnd, (UINT)hit, at)) return 0;
        // No window manager moves it: the window follows the pointer itself.
        RECT r{};
        GetWindowRect(hwnd, &r);
        t_track = Tracking{hwnd, hit, false, at, r};
        SetCapture(hwnd);
        return 0;
    }
    }
    return 0;
}

bool NcLeftPress(HWND hwnd, WPARAM hit, LPARAM screen, bool doubleClick)
{
    if (!IsTopLevelWindow(hwnd)) return false;
    DWORD exStyle = 0;
    const DWORD style = StyleOf(hwnd, &exStyle);
    if (IsButton((LRESULT)hit))
    {
        if (!ButtonEnabled(style, (LRESULT)hit)) return true;
        // Held until the release: a release off the button does nothing.
        EndTracking();
        t_track = Tracking{hwnd, (LRESULT)hit, true, {}, {}};
        SetCapture(hwnd);
        RedrawFrame(hwnd);
        return true;
    }
    if (hit == HTCAPTION && doubleClick)
    {
        if (style & WS_MAXIMIZEBOX) Send(hwnd, WM_SYSCOMMAND, (style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE, screen);
        return true;
    }
    if (hit == HTCAPTION)
    {
        Send(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, screen);
        return true;
    }
    // The hit test gives a border only where the style sizes the window.
    if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT)
    {
        Send(hwnd, WM_SYSCOMMAND, SC_SIZE + (hit - HTLEFT + WMSZ_LEFT), screen);
        return true;
    }
    return false;
}

bool SysKeyDown(HWND hwnd, WPARAM key, LPARAM lParam)
{
    // Alt+F4 (Alt held: the key's context bit) closes the top-level window the key is in, as
    // its close button does.
    if (key != VK_F4 || !(lParam & ((LPARAM)1 << 29))) return false;
    HWND root = GetAncestor(hwnd, GA_ROOT);
    if (!root) return false;
    PostMessageW(root, WM_SYSCOMMAND, SC_CLOSE, 0);
    return true;
}

namespace
{
// One step of the tracked mouse: a move, the left button's release, or a press (which means the
// release was missed: the tracking ends and the press goes on). TRUE when it was the tracking's.
bool Track(UINT message, POINT p)
{
    if (!t_track.hwnd) return false;
    if (!IsWindow(t_track.hwnd) || GetCapture() != t_track.hwnd)
    {
        // The capture went elsewhere (another window took it, or the window is gone).
        EndTracking();
        return false;
    }
    switch (message)
    {
    case WM_MOUSEMOVE:
        if (IsButton(t_track.hit))
        {
            RECT r{};
            GetWindowRect(t_track.hwnd, &r);
            DWORD exStyle = 0;
            const DWORD style = StyleOf(t_track.hwnd, &exStyle);
            const bool on =
                CaptionButtonAt(style, exStyle, r.right - r.left, POINT{p.x - r.left, p.y - r.top}) == t_track.hit;
            if (on != t_track.pressed)
            {
                t_track.pressed = on;
                RedrawFrame(t_track.hwnd);
            }
        }
        else
        {
            const RECT r = TrackedRect(t_track.hwnd, t_track, p);
            SetWindowPos(t_track.hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return true;
    case WM_LBUTTONUP:
    {
        if (!IsButton(t_track.hit))
        {
            const RECT r = TrackedRect(t_track.hwnd, t_track, p);
            SetWindowPos(t_track.hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
        const Tracking t = EndTracking();
        if (IsButton(t.hit) && t.pressed)
            if (WPARAM command = CommandOf(t.hwnd, t.hit))
                Send(t.hwnd, WM_SYSCOMMAND, command, MAKELPARAM(p.x, p.y));
        return true;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        EndTracking();
        return false;
    default:
        // Other buttons and the wheel wait until the left button is up.
        return true;
    }
}
} // namespace

bool TrackCaptionKey(const MSG& m)
{
    if (!MovingOrSizing() || (m.message != WM_KEYDOWN && m.message != WM_SYSKEYDOWN) ||
        (m.wParam & 0xFF) != VK_ESCAPE)
        return false;
    // Escape gives the move or size up: the window goes back where the press found it.
    const Tracking t = EndTracking();
    if (IsWindow(t.hwnd))
        SetWindowPos(t.hwnd, nullptr, t.startRect.left, t.startRect.top, t.startRect.right - t.startRect.left,
                     t.startRect.bottom - t.startRect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

void TrackCaptureChanged(HWND hwnd)
{
    // The capture went to another window: the window stays where the pointer had taken it.
    if (t_track.hwnd == hwnd && GetCapture() != hwnd) EndTracking();
}

bool TrackCaptionInput(const MSG& m)
{
    return Track(m.message, m.pt);
}

bool TrackCookedInput(HWND hwnd, UINT message, LPARAM lParam)
{
    if (!t_track.hwnd) return false;
    POINT p{(short)LOWORD(lParam), (short)HIWORD(lParam)};
    const bool client = message == WM_MOUSEMOVE || message == WM_LBUTTONUP;
    if (client) ClientToScreen(hwnd, &p);
    const bool release = message == WM_LBUTTONUP || message == WM_NCLBUTTONUP;
    // A move counts in the tracked window only; a release anywhere ends the press.
    if (!release && hwnd != t_track.hwnd) return false;
    return Track(release ? WM_LBUTTONUP : WM_MOUSEMOVE, p);
}

} // namespace user

using namespace user;

int PlatformCaptionButtons(DWORD style, DWORD exStyle, int windowWidth, RECT rects[3], LONG_PTR hits[3])
{
    if (!HasCaption(style) || !(style & WS_SYSMENU) || (style & WS_CHILD)) return 0;
    const int frame = FrameWidth(style, exStyle), height = CaptionHeight(exStyle);
    const int width = CaptionButtonWidth();
    int right = windowWidth - frame, n = 0;
    auto add = [&](LONG_PTR hit)
    {
        rects[n] = RECT{right - width, frame, right, frame + height};
        hits[n++] = hit;
        right -= width;
    };
    add(HTCLOSE);
    if (!(exStyle & WS_EX_TOOLWINDOW) && (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)))
    {
        add(HTMAXBUTTON);
        add(HTMINBUTTON);
    }
    return n;
}
