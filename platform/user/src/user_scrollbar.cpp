// "ScrollBar" controls and "msctls_progress32": the scroll bar keeps range, page and position
// and tells its parent what the user asked (WM_HSCROLL / WM_VSCROLL); the parent moves it. The
// progress bar fills the share of its range its position has reached.
#include "platform/user/src/user_ctl_internal.h"
#include "platform/user/src/user_internal.h"
#include "platform/user/include/winscrollbar.h"
#include "platform/user/src/user_winbar.h"
#include "winerror.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>

namespace user
{
namespace ctl
{
namespace scroll
{

// Runs two control classes through message procedures and answers the SetScrollInfo family of
// calls for both scroll bar controls and a window's own bars. For SB_CTL the set and get functions
// turn into SBM_ messages, which ScrollProc applies to its ScrollState; for SB_HORZ and SB_VERT
// they read or write a WindowBar in a map shared by the process and guarded by g_barLock. Both
// kinds pass through the same Clamp after a change, so page and position obey one rule. User input
// does not change the stored position: ScrollProc only notifies the parent, which has to send the
// new position back. ProgressProc is independent of all this and funnels position changes through
// SetProgressPos.
struct ScrollState : Base
{
    int min = 0;
    int max = 100;
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
    bool tracking = false;
};

bool Vertical(HWND hwnd)
{
    return (StyleOf(hwnd) & SBS_VERT) != 0;
}

// The page never exceeds the range, and the position stays where a full page still fits.
template <typename State> void Clamp(State* s)
{
    // The range includes both ends, so 0..100 holds 101 positions. An inverted range counts as
    // empty, which forces the page to 0 and the position to min.
    UINT span = (UINT)(s->max - s->min + 1);
    if (s->max < s->min) span = 0;
    if (s->page > span) s->page = span;
    // Needs the page already limited above. With 0..100 and page 10 the last position is 100 - 9 =
    // 91, so a request for 95 becomes 91; with page 0 or 1 the position may reach 100.
    int top = s->max - std::max((int)s->page - 1, 0);
    s->pos = std::max(s->min, std::min(s->pos, std::max(top, s->min)));
}

// Passes the client size as length first and thickness second, swapped for a vertical bar, so that
// painting, hit testing and dragging share one geometry.
BarSpan SpanOf(HWND hwnd, const ScrollState* s)
{
    RECT r;
    GetClientRect(hwnd, &r);
    const bool v = Vertical(hwnd);
    return ScrollBarSpan(v ? r.bottom : r.right, v ? r.right : r.bottom, s->min, s->max, s->page, s->pos);
}

// An arrow is as long as the bar is thick, but never more than half the bar, so the two arrows
// cannot overlap: a bar 17 thick and 20 long gets arrows of 10.
int ArrowSize(HWND hwnd)
{
    RECT r;
    GetClientRect(hwnd, &r);
    int length = Vertical(hwnd) ? r.bottom : r.right;
    int thick = Vertical(hwnd) ? r.right : r.bottom;
    return std::min(thick, length / 2);
}

// The thumb's span along the bar, in pixels.
void ThumbSpan(HWND hwnd, const ScrollState* s, int* from, int* to)
{
    const BarSpan span = SpanOf(hwnd, s);
    *from = span.from;
    *to = span.to;
}

// Sends synchronously, so the parent may already have changed this bar's position when the call
// returns. The position is cut to 16 bits in wParam; a parent with a larger range can ask for
// SIF_TRACKPOS during the drag to get the full int. A bar without a parent stays silent.
void Tell(HWND hwnd, WORD code, int pos = 0)
{
    HWND parent = GetParent(hwnd);
    if (parent)
        SendMessageW(parent, Vertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, (WORD)pos), (LPARAM)hwnd);
}

int AlongOf(HWND hwnd, LPARAM lParam)
{
    return Vertical(hwnd) ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam);
}

LRESULT ScrollProc(HWND hwnd, ScrollState* s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case SBM_SETSCROLLINFO:
    {
        auto* info = reinterpret_cast<LPCSCROLLINFO>(lParam);
        // Accepts the structure with or without its last int, nTrackPos, which is not read here.
        // Any other size leaves the state untouched and just reports the current position.
        if (!info || (info->cbSize != sizeof(SCROLLINFO) && info->cbSize != sizeof(SCROLLINFO) - sizeof(int)))
            return s->pos;
        if (info->fMask & SIF_RANGE)
        {
            s->min = info->nMin;
            s->max = info->nMax;
        }
        if (info->fMask & SIF_PAGE) s->page = info->nPage;
        if (info->fMask & SIF_POS) s->pos = info->nPos;
        // Runs once after all the masked parts are stored, so a new position is judged against the
        // new range and page and not the old ones.
        Clamp(s);
        if (wParam) InvalidateRect(hwnd, nullptr, TRUE);
        return s->pos;
    }
    case SBM_GETSCROLLINFO:
    {
        auto* info = reinterpret_cast<LPSCROLLINFO>(lParam);
        if (!info) return FALSE;
        if (info->fMask & SIF_RANGE)
        {
            info->nMin = s->min;
            info->nMax = s->max;
        }
        if (info->fMask & SIF_PAGE) info->nPage = s->page;
        if (info->fMask & SIF_POS) info->nPos = s->pos;
        // Outside a drag there is no track position, so the settled one is reported instead.
        if (info->fMask & SIF_TRACKPOS) info->nTrackPos = s->tracking ? s->trackPos : s->pos;
        return TRUE;
    }
    case SBM_SETPOS:
    {
        int old = s->pos;
        s->pos = (int)wParam;
        Clamp(s);
        if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
        return old;
    }
    case SBM_GETPOS:
        return s->pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW:
    {
        // This is the position before the new range is applied; clamping may move it, for example
        // from 80 to 50 when the range shrinks to 0..50 with no page.
        int old = s->pos;
        s->min = (int)wParam;
        s->max = (int)lParam;
        Clamp(s);
        if (msg == SBM_SETRANGEREDRAW) InvalidateRect(hwnd, nullptr, TRUE);
        return old;
    }
    case SBM_GETSCROLLBARINFO:
    {
        auto* info = reinterpret_cast<SCROLLBARINFO*>(lParam);
        if (!info || info->cbSize != sizeof(SCROLLBARINFO)) return FALSE;
        GetWindowRect(hwnd, &info->rcScrollBar);
        info->dxyLineButton = ArrowSize(hwnd);
        info->reserved = 0;
        // Clamp limits the page to the size of the range, so equality means that everything fits
        // and there is nothing to scroll. The range test comes first because an inverted range has
        // no valid size to compare with.
        const bool scrolls = s->max >= s->min && s->page < (UINT)(s->max - s->min + 1);
        if (scrolls)
        {
            int from = 0, to = 0;
            ThumbSpan(hwnd, s, &from, &to);
            info->xyThumbTop = from;
            info->xyThumbBottom = to;
        }
        else
            info->xyThumbTop = info->xyThumbBottom = 0;
        // Clears the states of all parts; only element 0, which stands for the bar as a whole,
        // gets flags afterwards.
        for (DWORD& state : info->rgstate) state = 0;
        if (!IsWindowVisible(hwnd)) info->rgstate[0] |= STATE_SYSTEM_INVISIBLE;
        if (!IsWindowEnabled(hwnd) || !scrolls) info->rgstate[0] |= STATE_SYSTEM_UNAVAILABLE;
        return TRUE;
    }
    case SBM_GETRANGE:
        if (wParam) *reinterpret_cast<int*>(wParam) = s->min;
        if (lParam) *reinterpret_cast<int*>(lParam) = s->max;
        return 0;
    case WM_LBUTTONDOWN:
    {
        int at = AlongOf(hwnd, lParam);
        RECT r;
        GetClientRect(hwnd, &r);
        int length = Vertical(hwnd) ? r.bottom : r.right;
        int arrow = ArrowSize(hwnd), from = 0, to = 0;
        ThumbSpan(hwnd, s, &from, &to);
        // Captures the mouse so that the move and release messages still arrive when the pointer
        // leaves the bar during a drag.
        SetCapture(hwnd);
        // The arrows are tested before the thumb, and what lies between them and the thumb pages.
        // On a bar 200 long with arrows of 16, a press at 10 is a line up and one at 184 or beyond
        // a line down. The thumb's end is exclusive, so a press exactly at "to" pages down.
        if (at < arrow) Tell(hwnd, SB_LINEUP);
        else if (at >= length - arrow) Tell(hwnd, SB_LINEDOWN);
        else if (at < from) Tell(hwnd, SB_PAGEUP);
        else if (at >= to) Tell(hwnd, SB_PAGEDOWN);
        else
        {
            // Pressing the thumb only starts the drag; the parent hears of it with the first move.
            // Starting from the current position makes a release without a move report that same
            // position.
            s->tracking = true;
            s->trackPos = s->pos;
        }
        return 0;
    }
    case WM_MOUSEMOVE:
        if (s->tracking)
        {
            RECT r;
            GetClientRect(hwnd, &r);
            const int length = Vertical(hwnd) ? r.bottom : r.right;
            const BarSpan span = SpanOf(hwnd, s);
            // The pointer holds the thumb by its middle.
            const int edge = AlongOf(hwnd, lParam) - (span.to - span.from) / 2;
            // Only trackPos follows the pointer; pos stays until the parent sets it. With a thumb
            // from 40 to 60 and the pointer at 75, the edge handed over is 75 - 10 = 65.
            s->trackPos = ScrollBarPositionAt(span, length, s->min, s->max, s->page, edge);
            Tell(hwnd, SB_THUMBTRACK, s->trackPos);
        }
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == hwnd) ReleaseCapture();
        if (s->tracking)
        {
            // Ends the drag before telling the parent, so a move message handled inside that call
            // no longer counts as tracking.
            s->tracking = false;
            Tell(hwnd, SB_THUMBPOSITION, s->trackPos);
        }
        // Closes each press, also one on an arrow or beside the thumb, and comes after
        // SB_THUMBPOSITION so that the parent sees the final position first.
        Tell(hwnd, SB_ENDSCROLL);
        return 0;
    case WM_KEYDOWN:
    {
        WORD code;
        // Both arrow pairs work whatever the bar's direction. Other keys return before anything is
        // sent, so the parent gets no lone SB_ENDSCROLL.
        switch (wParam)
        {
        case VK_UP:
        case VK_LEFT:
            code = SB_LINEUP;
            break;
        case VK_DOWN:
        case VK_RIGHT:
            code = SB_LINEDOWN;
            break;
        case VK_PRIOR:
            code = SB_PAGEUP;
            break;
        case VK_NEXT:
            code = SB_PAGEDOWN;
            break;
        case VK_HOME:
            code = SB_TOP;
            break;
        case VK_END:
            code = SB_BOTTOM;
            break;
        default:
            return 0;
        }
        Tell(hwnd, code);
        Tell(hwnd, SB_ENDSCROLL);
        return 0;
    }
    case WM_PAINT:
    {
        Painter p(hwnd, s->font);
        RECT r = p.client();
        FillSys(p.dc(), r, COLOR_SCROLLBAR);
        int arrow = ArrowSize(hwnd), from = 0, to = 0;
        ThumbSpan(hwnd, s, &from, &to);
        bool v = Vertical(hwnd);
        RECT first = v ? RECT{0, 0, r.right, arrow} : RECT{0, 0, arrow, r.bottom};
        RECT last = v ? RECT{0, r.bottom - arrow, r.right, r.bottom} : RECT{r.right - arrow, 0, r.right, r.bottom};
        RECT thumb = v ? RECT{0, from, r.right, to} : RECT{from, 0, to, r.bottom};
        // The thumb is drawn last, so it stays on top where it touches an arrow.
        for (const RECT& part : {first, last, thumb})
        {
            FillSys(p.dc(), part, COLOR_BTNFACE);
            FrameSys(p.dc(), part, COLOR_BTNSHADOW);
        }
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// The range handler keeps low <= high, and SetProgressPos keeps pos between them. CLR_DEFAULT in
// bar means the system highlight colour instead of a fixed one.
struct ProgressState : Base
{
    int low = 0;
    int high = 100;
    int pos = 0;
    int step = 10;
    COLORREF bar = CLR_DEFAULT;
};

// Limits the position to the range, repaints only when it really changed, and returns the previous
// position, which the PBM_ messages pass on as their result.
int SetProgressPos(HWND hwnd, ProgressState* s, int pos)
{
    int old = s->pos;
    s->pos = std::max(s->low, std::min(pos, s->high));
    if (s->pos != old) InvalidateRect(hwnd, nullptr, TRUE);
    return old;
}

LRESULT ProgressProc(HWND hwnd, ProgressState* s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case PBM_SETRANGE:
    case PBM_SETRANGE32:
    {
        // The packed result holds 16 bits for each limit, so a high limit of 100000 comes back as
        // 34464; PBM_GETRANGE fills in the full values.
        LRESULT old = MAKELONG(s->low, s->high);
        // PBM_SETRANGE packs both limits into lParam as signed 16-bit numbers, so the word 0xFFFB
        // means -5. PBM_SETRANGE32 carries one full int in each parameter.
        int lo = msg == PBM_SETRANGE ? (int)(SHORT)LOWORD(lParam) : (int)wParam;
        int hi = msg == PBM_SETRANGE ? (int)(SHORT)HIWORD(lParam) : (int)lParam;
        s->low = lo;
        // An inverted range collapses to the single value lo, which keeps the clamping valid.
        s->high = std::max(lo, hi);
        SetProgressPos(hwnd, s, s->pos);
        // Needed even if the position did not move, because its share did: 50 fills half of 0..100
        // but a quarter of 0..200.
        InvalidateRect(hwnd, nullptr, TRUE);
        return old;
    }
    case PBM_GETRANGE:
        if (auto* range = reinterpret_cast<PBRANGE*>(lParam))
        {
            range->iLow = s->low;
            range->iHigh = s->high;
        }
        return wParam ? s->low : s->high;
    case PBM_SETPOS:
        return SetProgressPos(hwnd, s, (int)wParam);
    case PBM_DELTAPOS:
        return SetProgressPos(hwnd, s, s->pos + (int)wParam);
    case PBM_GETPOS:
        return s->pos;
    case PBM_SETSTEP:
    {
        int old = s->step;
        s->step = (int)wParam;
        return old;
    }
    case PBM_STEPIT:
    {
        // Past the end the bar starts over from the beginning.
        int old = s->pos;
        int next = s->pos + s->step;
        // With 0..100 and a step of 10, 95 goes to 105 and wraps to 5. A negative step wraps the
        // other way: 5 - 10 = -5 becomes 95. If a step is so large that one wrap is not enough,
        // SetProgressPos clamps the rest.
        if (next > s->high) next = s->low + (next - s->high);
        if (next < s->low) next = s->high - (s->low - next);
        SetProgressPos(hwnd, s, next);
        return old;
    }
    case PBM_SETBARCOLOR:
    {
        COLORREF old = s->bar;
        s->bar = (COLORREF)lParam;
        InvalidateRect(hwnd, nullptr, TRUE);
        return old;
    }
    case WM_PAINT:
    {
        Painter p(hwnd, s->font);
        RECT r = p.client();
        FillSys(p.dc(), r, COLOR_BTNFACE);
        FrameSys(p.dc(), r, COLOR_BTNSHADOW);
        // A range of a single value would otherwise divide by zero below.
        int span = std::max(1, s->high - s->low);
        bool vertical = (StyleOf(hwnd) & PBS_VERTICAL) != 0;
        int length = vertical ? r.bottom - 2 : r.right - 2;
        // Multiplies in 64 bits before dividing, so large ranges do not overflow and small shares
        // are not lost: an inner length of 198 at 50 of 0..100 gives 99 pixels.
        int done = (int)((long long)length * (s->pos - s->low) / span);
        // Stays inside the one-pixel frame; a vertical bar grows from the bottom upwards.
        RECT fill = vertical ? RECT{1, r.bottom - 1 - done, r.right - 1, r.bottom - 1} : RECT{1, 1, 1 + done, r.bottom - 1};
        if (done > 0)
        {
            if (s->bar == CLR_DEFAULT) FillSys(p.dc(), fill, COLOR_HIGHLIGHT);
            else
            {
                HBRUSH brush = CreateSolidBrush(s->bar);
                FillRect(p.dc(), &fill, brush);
                DeleteObject(brush);
            }
        }
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Checks the class as well as the handle, and sets an error that tells a wrong window from a wrong
// bar value.
bool IsScrollControl(HWND hwnd, int bar)
{
    if (bar == SB_CTL && IsClass(hwnd, WC_SCROLLBARW)) return true;
    SetLastError(bar == SB_CTL ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
    return false;
}

// A window's own bars (WS_HSCROLL, WS_VSCROLL): their values, kept beside the window. The
// non-client area leaves them room; they are not drawn there.
struct WindowBar
{
    // The names match those of ScrollState because the Clamp template works on either type.
    int min = 0;
    int max = 100;
    UINT page = 0;
    int pos = 0;
};

// Guards the map and the WindowBar entries in it. It is not recursive, so it must be released
// before any call that can send messages.
std::mutex g_barLock;
std::map<HWND, std::array<WindowBar, 2>>& WindowBars()
{
    // Allocated once and never freed, so it remains usable while other static objects are
    // destroyed at exit.
    static auto* bars = new std::map<HWND, std::array<WindowBar, 2>>;
    return *bars;
}

// Accepts only a single bar; SB_BOTH fails here with ERROR_INVALID_PARAMETER when the window
// exists.
bool IsWindowBar(HWND hwnd, int bar)
{
    if ((bar == SB_HORZ || bar == SB_VERT) && IsWindow(hwnd)) return true;
    SetLastError(IsWindow(hwnd) ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
    return false;
}

// The window's bar, made with the defaults on first use; entries of dead windows go then too.
WindowBar& BarOf(HWND hwnd, int bar)
{
    // The caller must hold g_barLock for this call and for as long as it uses the returned
    // reference.
    auto& bars = WindowBars();
    if (bars.find(hwnd) == bars.end())
    {
        for (auto it = bars.begin(); it != bars.end();)
            it = IsWindow(it->first) ? std::next(it) : bars.erase(it);
    }
    // Index 0 is the horizontal bar and 1 the vertical one. The lookup creates both together, each
    // with range 0..100.
    return bars[hwnd][bar == SB_VERT ? 1 : 0];
}

void ShowBar(HWND hwnd, int bar, bool show)
{
    DWORD flags = bar == SB_BOTH ? (WS_HSCROLL | WS_VSCROLL) : bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
    DWORD style = StyleOf(hwnd);
    DWORD wanted = show ? (style | flags) : (style & ~flags);
    // Without a change of style the frame need not be recalculated, which spares the window
    // needless size messages.
    if (wanted == style) return;
    SetWindowLongW(hwnd, GWL_STYLE, (LONG)wanted);
    // The client area grows or shrinks by the bar.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// Applies the parts the mask names and returns the position; a bar whose page covers its range
// is hidden unless SIF_DISABLENOSCROLL keeps it.
int SetWindowBar(HWND hwnd, int bar, const SCROLLINFO& info)
{
    bool show;
    int pos;
    // A change of position alone never shows or hides the bar.
    bool visibility = (info.fMask & (SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL)) != 0;
    {
        std::lock_guard<std::mutex> hold(g_barLock);
        WindowBar& b = BarOf(hwnd, bar);
        if (info.fMask & SIF_RANGE)
        {
            b.min = info.nMin;
            b.max = info.nMax;
        }
        if (info.fMask & SIF_PAGE) b.page = info.nPage;
        if (info.fMask & SIF_POS) b.pos = info.nPos;
        Clamp(&b);
        long long span = (long long)b.max - b.min + 1;
        // With 0..100, page 100 keeps the bar and page 101 hides it. A range of one value hides it
        // even with page 0. The 64-bit span cannot overflow for extreme limits.
        show = (info.fMask & SIF_DISABLENOSCROLL) || (b.max > b.min && (long long)b.page < span);
        pos = b.pos;
    }
    // Done after the lock is released: changing the style and frame sends messages to the window,
    // whose handler may call back into these functions and would block on the mutex.
    if (visibility) ShowBar(hwnd, bar, show);
    return pos;
}

// Returns a copy, so the caller can read it without the lock.
WindowBar GetWindowBar(HWND hwnd, int bar)
{
    std::lock_guard<std::mutex> hold(g_barLock);
    return BarOf(hwnd, bar);
}

} // namespace scroll

void RegisterScrollBar()
{
    RegisterControlClass(WC_SCROLLBARW, &ControlProc<scroll::ScrollState, &scroll::ScrollProc>, CS_DBLCLKS | CS_PARENTDC, 0);
}

void RegisterProgress()
{
    RegisterControlClass(PROGRESS_CLASSW, &ControlProc<scroll::ProgressState, &scroll::ProgressProc>, CS_PARENTDC, 0);
}

} // namespace ctl
} // namespace user

using namespace user;
using namespace user::ctl;

int WINAPI SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw)
{
    if (bar != SB_CTL)
    {
        if (!scroll::IsWindowBar(hwnd, bar)) return 0;
        if (!info) return Fail(ERROR_INVALID_PARAMETER, 0);
        return scroll::SetWindowBar(hwnd, bar, *info);
    }
    if (!scroll::IsScrollControl(hwnd, bar)) return 0;
    return (int)SendMessageW(hwnd, SBM_SETSCROLLINFO, (WPARAM)redraw, (LPARAM)info);
}

BOOL WINAPI GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info)
{
    if (bar != SB_CTL)
    {
        if (!scroll::IsWindowBar(hwnd, bar)) return FALSE;
        if (!info) return Fail(ERROR_INVALID_PARAMETER, FALSE);
        scroll::WindowBar b = scroll::GetWindowBar(hwnd, bar);
        if (info->fMask & SIF_RANGE)
        {
            info->nMin = b.min;
            info->nMax = b.max;
        }
        if (info->fMask & SIF_PAGE) info->nPage = b.page;
        if (info->fMask & SIF_POS) info->nPos = b.pos;
        if (info->fMask & SIF_TRACKPOS) info->nTrackPos = b.pos;
        return TRUE;
    }
    if (!scroll::IsScrollControl(hwnd, bar)) return FALSE;
    return (BOOL)SendMessageW(hwnd, SBM_GETSCROLLINFO, 0, (LPARAM)info);
}

int WINAPI SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw)
{
    if (bar != SB_CTL)
    {
        int old = GetScrollPos(hwnd, bar);
        // Only SIF_POS is in the mask, so the zeros given for range and page are ignored.
        SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, pos, 0};
        SetScrollInfo(hwnd, bar, &info, redraw);
        return old;
    }
    if (!scroll::IsScrollControl(hwnd, bar)) return 0;
    return (int)SendMessageW(hwnd, SBM_SETPOS, (WPARAM)pos, redraw);
}

int WINAPI GetScrollPos(HWND hwnd, int bar)
{
    if (bar != SB_CTL)
    {
        SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, 0, 0};
        return GetScrollInfo(hwnd, bar, &info) ? info.nPos : 0;
    }
    if (!scroll::IsScrollControl(hwnd, bar)) return 0;
    return (int)SendMessageW(hwnd, SBM_GETPOS, 0, 0);
}

BOOL WINAPI SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw)
{
    if (bar != SB_CTL)
    {
        SCROLLINFO info{sizeof info, SIF_RANGE, minPos, maxPos, 0, 0, 0};
        // Checked here because SetScrollInfo returns a position, and its 0 could mean either
        // failure or a valid result.
        if (!scroll::IsWindowBar(hwnd, bar)) return FALSE;
        SetScrollInfo(hwnd, bar, &info, redraw);
        return TRUE;
    }
    if (!scroll::IsScrollControl(hwnd, bar)) return FALSE;
    SendMessageW(hwnd, redraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, (WPARAM)minPos, (LPARAM)maxPos);
    return TRUE;
}

BOOL WINAPI GetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos)
{
    // GetScrollInfo serves both kinds of bar, so no branch is needed. Either output pointer may be
    // null.
    SCROLLINFO info{sizeof info, SIF_RANGE, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(hwnd, bar, &info)) return FALSE;
    if (minPos) *minPos = info.nMin;
    if (maxPos) *maxPos = info.nMax;
    return TRUE;
}

BOOL WINAPI ShowScrollBar(HWND hwnd, int bar, BOOL show)
{
    if (!IsWindow(hwnd)) return Fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    if (bar == SB_CTL)
    {
        ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
        return TRUE;
    }
    // SB_BOTH is valid only for showing and hiding, so it skips the single-bar check; the window
    // itself was checked above.
    if (bar != SB_BOTH && !scroll::IsWindowBar(hwnd, bar)) return FALSE;
    scroll::ShowBar(hwnd, bar, show != FALSE);
    return TRUE;
}
