// A window's own scroll bars in its non-client area: geometry, plain drawing, the press and
// its tracking, and GetScrollBarInfo for them and for scroll bar controls.
#include "platform/user/src/user_winbar.h"
#include "platform/user/include/winctrl.h"
#include "platform/user/include/winscrollbar.h"
#include "wingdi.h"
#include "winerror.h"

#include <algorithm>

namespace user
{
namespace
{
// Places, paints and tracks the scroll bars a window carries beside its client area. WindowBarRect
// places a bar from the window and client rectangles, PartsOf adds the current scroll range, and
// painting and presses both work from those two results. WindowBarPress records a press in the
// per-thread t_bar and takes the capture; later moves and the release meet in TrackBar, which
// sends the scroll messages. The helpers take the state lock themselves, so callers must not
// already hold it.
const COLORREF kTrack = RGB(232, 232, 232);
const COLORREF kPart = RGB(205, 205, 205);
const COLORREF kPartLine = RGB(160, 160, 160);
const COLORREF kArrow = RGB(96, 96, 96);

// The bar's rectangles, in window coordinates; the client's too.
bool Areas(HWND hwnd, RECT* window, RECT* client)
{
    // Find needs the lock. Both rectangles share one origin, so subtracting the window's corner
    // gives window coordinates: a window at 100,50 whose client starts at 104,80 has its client
    // corner at 4,30.
    std::lock_guard<std::mutex> g(S().lock);
    Window* w = Find(hwnd);
    if (!w) return false;
    *window = {0, 0, w->window.right - w->window.left, w->window.bottom - w->window.top};
    *client = {w->client.left - w->window.left, w->client.top - w->window.top, w->client.right - w->window.left,
               w->client.bottom - w->window.top};
    return true;
}

DWORD StyleNow(HWND hwnd)
{
    // GetWindowLongW locks the state itself, and a std::mutex must not be locked twice by one
    // thread, so this runs after Areas has let go of it.
    return (DWORD)GetWindowLongW(hwnd, GWL_STYLE);
}

// The parts along a bar: arrow length, the thumb's span from the leading edge (0, 0 when it
// does not scroll), and the bar's length.
struct BarParts
{
    int arrow = 0, from = 0, to = 0, length = 0;
    bool scrolls = false;
    SCROLLINFO info{};
};

BarParts PartsOf(HWND hwnd, int bar, const RECT& r)
{
    BarParts p;
    const bool vertical = bar == SB_VERT;
    p.length = vertical ? r.bottom - r.top : r.right - r.left;
    const int thick = vertical ? r.right - r.left : r.bottom - r.top;
    // On a bar too short for two full buttons they share its length: 20 long and 17 thick gives
    // arrows of 10. This is set before the early returns, so a bar that cannot scroll still has
    // its buttons.
    p.arrow = std::min(thick, p.length / 2);
    p.info.cbSize = sizeof p.info;
    p.info.fMask = SIF_ALL;
    if (!GetScrollInfo(hwnd, bar, &p.info)) return p;
    const int span = p.info.nMax - p.info.nMin + 1;
    // A page that covers the range leaves nothing to scroll: over 0..99 a page of 100 fails and a
    // page of 99 passes. The first test keeps a negative span from turning into a huge unsigned
    // number in the second.
    p.scrolls = p.info.nMax >= p.info.nMin && p.info.nPage < (UINT)span && IsWindowEnabled(hwnd);
    if (!p.scrolls) return p;
    const BarSpan parts = ScrollBarSpan(p.length, thick, p.info.nMin, p.info.nMax, p.info.nPage, p.info.nPos);
    p.from = parts.from;
    p.to = parts.to;
    return p;
}

void Fill(HDC hdc, const RECT& r, COLORREF color)
{
    if (r.right <= r.left || r.bottom <= r.top) return;
    HBRUSH b = CreateSolidBrush(color);
    FillRect(hdc, &r, b);
    DeleteObject(b);
}

void Part(HDC hdc, const RECT& r)
{
    Fill(hdc, r, kPart);
    HBRUSH line = CreateSolidBrush(kPartLine);
    FrameRect(hdc, &r, line);
    DeleteObject(line);
}

// A small filled triangle in the middle of an arrow button, pointing `way` (0 up, 1 down,
// 2 left, 3 right).
void ArrowGlyph(HDC hdc, const RECT& r, int way)
{
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    // In a 17 by 17 button half is 4 and the centre is 8,8, so an up arrow is five rows, y 6 to
    // 10, growing from 1 to 9 pixels wide.
    const int half = std::max(1, std::min(r.right - r.left, r.bottom - r.top) / 4);
    for (int i = 0; i <= half; ++i)
    {
        const int w = way < 2 ? (way == 0 ? i : half - i) : (way == 2 ? i : half - i);
        RECT line = way < 2 ? RECT{cx - w, cy - half / 2 + i, cx + w + 1, cy - half / 2 + i + 1}
                            : RECT{cx - half / 2 + i, cy - w, cx - half / 2 + i + 1, cy + w + 1};
        Fill(hdc, line, kArrow);
    }
}

// What the mouse is doing with a bar: one press at a time per thread.
struct BarTracking
{
    // Null means that no press is being tracked.
    HWND hwnd = nullptr;
    int bar = SB_VERT;
    // False for a press on an arrow or beside the thumb; moves are then swallowed without a
    // message.
    bool thumb = false;
    int grab = 0;     // the press's distance from the thumb's leading edge
    int trackPos = 0; // the dragged thumb's position
};
thread_local BarTracking t_bar;

UINT ScrollMessage(int bar)
{
    return bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
}

void Ask(HWND hwnd, int bar, WORD code, int pos = 0)
{
    Send(hwnd, ScrollMessage(bar), MAKEWPARAM(code, (WORD)pos), 0);
}

BarTracking EndBarTracking()
{
    BarTracking t = t_bar;
    // Cleared before ReleaseCapture, so that a capture change reported from inside that call finds
    // no tracking and WindowBarCaptureChanged does not send a second SB_ENDSCROLL.
    t_bar = BarTracking{};
    if (t.hwnd && GetCapture() == t.hwnd) ReleaseCapture();
    return t;
}

// The pointer's distance along the bar from its leading edge (screen point in).
int Along(HWND hwnd, int bar, POINT screen, RECT* barRect)
{
    RECT window{};
    GetWindowRect(hwnd, &window);
    // On failure barRect is left untouched, which is why callers pass it in zeroed.
    WindowBarRect(hwnd, bar, barRect);
    return bar == SB_VERT ? screen.y - window.top - barRect->top : screen.x - window.left - barRect->left;
}

// The position the dragged thumb stands for, its leading edge at `edge` along the bar.
int PositionAt(const BarParts& p, int edge)
{
    // ScrollBarPositionAt takes just the thumb's length from from and to, so it does not matter
    // that the window may have moved the thumb since the last step of the drag.
    return ScrollBarPositionAt(BarSpan{p.arrow, p.from, p.to}, p.length, p.info.nMin, p.info.nMax, p.info.nPage, edge);
}

bool TrackBar(UINT message, POINT p)
{
    if (!t_bar.hwnd) return false;
    // A window that died or lost the capture ends its tracking here without a message, and the
    // input is left to its normal handling.
    if (!IsWindow(t_bar.hwnd) || GetCapture() != t_bar.hwnd)
    {
        EndBarTracking();
        return false;
    }
    switch (message)
    {
    case WM_MOUSEMOVE:
        if (t_bar.thumb)
        {
            RECT r{};
            const int at = Along(t_bar.hwnd, t_bar.bar, p, &r);
            // The parts are read again on each move, so a range or size that the window changes
            // while answering SB_THUMBTRACK is followed.
            const BarParts parts = PartsOf(t_bar.hwnd, t_bar.bar, r);
            if (parts.scrolls)
            {
                // Subtracting grab keeps the thumb under the pointer as it was pressed: with the
                // thumb at 92 and the press at 97, a pointer at 107 puts the leading edge at 102.
                const int pos = PositionAt(parts, at - t_bar.grab);
                if (pos != t_bar.trackPos)
                {
                    t_bar.trackPos = pos;
                    Ask(t_bar.hwnd, t_bar.bar, SB_THUMBTRACK, pos);
                }
            }
        }
        return true;
    case WM_LBUTTONUP:
    {
        const BarTracking t = EndBarTracking();
        // Releasing the capture can run the window's own code, so the handle is checked again
        // before anything is sent to it.
        if (!IsWindow(t.hwnd)) return true;
        if (t.thumb) Ask(t.hwnd, t.bar, SB_THUMBPOSITION, t.trackPos);
        Ask(t.hwnd, t.bar, SB_ENDSCROLL);
        return true;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A new press means that the old one's release was missed; false lets the new press be
        // handled as usual.
        EndBarTracking();
        return false;
    default:
        return true;
    }
}
} // namespace

// Works in whole pixels and keeps the thumb inside the track. For length 200, thickness 17, range
// 0..99, page 10 and position 45: arrows 17, track 166, thumb 16, and 17 + 150 * 45 / 90 puts the
// thumb at 92 to 108.
BarSpan ScrollBarSpan(int length, int thick, int min, int max, UINT page, int pos)
{
    BarSpan s;
    s.arrow = std::min(thick, length / 2);
    const int track = std::max(0, length - 2 * s.arrow);
    const int span = std::max(1, max - min + 1);
    // A thumb is at least 8 pixels long, or 16 without a page size, unless the track itself is
    // shorter.
    int thumb = page ? std::max(8, (int)((long long)track * page / span)) : std::min(track, 16);
    thumb = std::min(thumb, track);
    // The number of steps the position can take, at least 1 because it divides below.
    const int range = std::max(1, span - std::max((int)page, 1));
    s.from = s.arrow + (int)((long long)(track - thumb) * std::max(0, std::min(pos - min, range)) / range);
    s.to = s.from + thumb;
    return s;
}

// The inverse of ScrollBarSpan. With its example, edge 92 gives 75 of 150 free pixels, and 90 * 75
// / 150 is position 45. An edge beyond either end is held to the first or last position.
int ScrollBarPositionAt(const BarSpan& span, int length, int min, int max, UINT page, int edge)
{
    const int track = std::max(1, length - 2 * span.arrow - (span.to - span.from));
    // The last reachable position leaves a full page in view: 99 - 9 = 90 for a page of 10.
    const int top = max - std::max((int)page - 1, 0);
    const int at = std::max(0, std::min(track, edge - span.arrow));
    return min + (int)((long long)(top - min) * at / track);
}

bool WindowBarRect(HWND hwnd, int bar, RECT* inWindow)
{
    RECT window{}, client{};
    if (!inWindow || !Areas(hwnd, &window, &client)) return false;
    const DWORD style = StyleNow(hwnd);
    if (bar == SB_VERT && (style & WS_VSCROLL))
    {
        *inWindow = RECT{client.right, client.top, client.right + GetSystemMetrics(SM_CXVSCROLL), client.bottom};
        return true;
    }
    if (bar == SB_HORZ && (style & WS_HSCROLL))
    {
        *inWindow = RECT{client.left, client.bottom, client.right, client.bottom + GetSystemMetrics(SM_CYHSCROLL)};
        return true;
    }
    return false;
}

LRESULT WindowBarAt(HWND hwnd, DWORD style, POINT inWindow)
{
    if (!(style & (WS_VSCROLL | WS_HSCROLL))) return 0;
    auto inside = [&](const RECT& r) {
        return inWindow.x >= r.left && inWindow.x < r.right && inWindow.y >= r.top && inWindow.y < r.bottom;
    };
    RECT r{};
    if (WindowBarRect(hwnd, SB_VERT, &r) && inside(r)) return HTVSCROLL;
    if (WindowBarRect(hwnd, SB_HORZ, &r) && inside(r)) return HTHSCROLL;
    return 0;
}

void DrawWindowBars(HWND hwnd, HDC hdc, DWORD style)
{
    for (int bar : {SB_VERT, SB_HORZ})
    {
        if (!(style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL))) continue;
        RECT r{};
        if (!WindowBarRect(hwnd, bar, &r)) continue;
        const BarParts p = PartsOf(hwnd, bar, r);
        const bool v = bar == SB_VERT;
        Fill(hdc, r, kTrack);
        const RECT first = v ? RECT{r.left, r.top, r.right, r.top + p.arrow} : RECT{r.left, r.top, r.left + p.arrow, r.bottom};
        const RECT last = v ? RECT{r.left, r.bottom - p.arrow, r.right, r.bottom} : RECT{r.right - p.arrow, r.top, r.right, r.bottom};
        Part(hdc, first);
        Part(hdc, last);
        ArrowGlyph(hdc, first, v ? 0 : 2);
        ArrowGlyph(hdc, last, v ? 1 : 3);
        if (p.scrolls)
            Part(hdc, v ? RECT{r.left + 1, r.top + p.from, r.right - 1, r.top + p.to}
                        : RECT{r.left + p.from, r.top + 1, r.left + p.to, r.bottom - 1});
    }
    // The corner between two bars.
    RECT vr{}, hr{};
    // The corner belongs to neither bar's rectangle, so it is filled separately, and just when
    // both bars are in the style.
    if (WindowBarRect(hwnd, SB_VERT, &vr) && WindowBarRect(hwnd, SB_HORZ, &hr))
        Fill(hdc, RECT{vr.left, hr.top, vr.right, hr.bottom}, kTrack);
}

bool WindowBarPress(HWND hwnd, WPARAM hit, LPARAM screen)
{
    if (hit != HTVSCROLL && hit != HTHSCROLL) return false;
    const int bar = hit == HTVSCROLL ? SB_VERT : SB_HORZ;
    RECT r{};
    // The casts to short keep the sign of screen coordinates left of or above the primary monitor:
    // 0xFFF6 is -10, not 65526.
    const int at = Along(hwnd, bar, POINT{(short)LOWORD(screen), (short)HIWORD(screen)}, &r);
    const BarParts p = PartsOf(hwnd, bar, r);
    // A bar that cannot scroll still swallows the press, but takes no capture.
    if (!p.scrolls) return true;
    EndBarTracking();
    // Seeding trackPos with the current position makes a release without a move report that
    // position. The record and the capture are in place before Ask, whose receiver may run code
    // that ends the tracking.
    t_bar = BarTracking{hwnd, bar, false, 0, p.info.nPos};
    SetCapture(hwnd);
    if (at < p.arrow)
        Ask(hwnd, bar, SB_LINEUP);
    else if (at >= p.length - p.arrow)
        Ask(hwnd, bar, SB_LINEDOWN);
    else if (at < p.from)
        Ask(hwnd, bar, SB_PAGEUP);
    else if (at >= p.to)
        Ask(hwnd, bar, SB_PAGEDOWN);
    else
    {
        t_bar.thumb = true;
        t_bar.grab = at - p.from;
    }
    return true;
}

bool TrackWindowBarInput(const MSG& m)
{
    return TrackBar(m.message, m.pt);
}

bool TrackWindowBarCooked(HWND hwnd, UINT message, LPARAM lParam)
{
    if (!t_bar.hwnd) return false;
    POINT p{(short)LOWORD(lParam), (short)HIWORD(lParam)};
    const bool client = message == WM_MOUSEMOVE || message == WM_LBUTTONUP;
    // Client messages carry client coordinates, while their non-client counterparts already carry
    // screen coordinates.
    if (client) ClientToScreen(hwnd, &p);
    const bool release = message == WM_LBUTTONUP || message == WM_NCLBUTTONUP;
    // A release ends the press whichever window it was addressed to; a move counts just for the
    // tracked window.
    if (!release && hwnd != t_bar.hwnd) return false;
    return TrackBar(release ? WM_LBUTTONUP : WM_MOUSEMOVE, p);
}

void WindowBarCaptureChanged(HWND hwnd)
{
    // The capture test skips a notice that arrives while the window still holds the capture.
    if (t_bar.hwnd == hwnd && GetCapture() != hwnd)
    {
        const BarTracking t = EndBarTracking();
        if (IsWindow(t.hwnd)) Ask(t.hwnd, t.bar, SB_ENDSCROLL);
    }
}

} // namespace user

using namespace user;

BOOL WINAPI GetScrollBarInfo(HWND hwnd, LONG idObject, PSCROLLBARINFO info)
{
    if (!info || info->cbSize != sizeof(SCROLLBARINFO))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!IsWindow(hwnd))
    {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // OBJID_CLIENT means that hwnd is itself a scroll bar control, which answers for its own
    // geometry.
    if (idObject == OBJID_CLIENT) return (BOOL)SendMessageW(hwnd, SBM_GETSCROLLBARINFO, 0, reinterpret_cast<LPARAM>(info));
    if (idObject != OBJID_VSCROLL && idObject != OBJID_HSCROLL)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const int bar = idObject == OBJID_VSCROLL ? SB_VERT : SB_HORZ;
    RECT r{}, window{};
    GetWindowRect(hwnd, &window);
    const bool shown = WindowBarRect(hwnd, bar, &r);
    if (!shown)
    {
        // No bar in the style: where it would stand, with nothing to show.
        RECT client{};
        GetClientRect(hwnd, &client);
        MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
        r = bar == SB_VERT ? RECT{client.right, client.top, client.right, client.bottom}
                           : RECT{client.left, client.bottom, client.right, client.bottom};
        r = RECT{r.left - window.left, r.top - window.top, r.right - window.left, r.bottom - window.top};
    }
    const BarParts p = PartsOf(hwnd, bar, r);
    // The rectangle goes out in screen coordinates, while the thumb's ends stay measured from the
    // bar's leading edge.
    info->rcScrollBar = RECT{window.left + r.left, window.top + r.top, window.left + r.right, window.top + r.bottom};
    info->dxyLineButton = p.arrow;
    info->xyThumbTop = p.scrolls ? p.from : 0;
    info->xyThumbBottom = p.scrolls ? p.to : 0;
    info->reserved = 0;
    for (DWORD& state : info->rgstate) state = 0;
    if (!shown) info->rgstate[0] |= STATE_SYSTEM_INVISIBLE;
    if (!p.scrolls) info->rgstate[0] |= STATE_SYSTEM_UNAVAILABLE;
    return TRUE;
}
