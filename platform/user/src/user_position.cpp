// Positions, sizes, z-order and visibility of windows; coordinates; the mouse capture.
#include "platform/user/src/user_caption.h"
#include "platform/user/src/user_internal.h"
#include "winerror.h"

#include <algorithm>

namespace user
{

// Sums the client corners of w's ancestors, up to and including its top-level window, to get the
// offset from the space of w's rectangles to the screen. A top-level window keeps its rectangles
// in screen coordinates already and gets {0, 0}. A direct child of a top-level window whose client
// area starts at (100, 130) gets (100, 130). It is called here with the lock held.
POINT ParentOrigin(Window* w)
{
    POINT o{0, 0};
    for (Window* p = IsTopLevel(w) ? nullptr : Find(w->parent); p; p = IsTopLevel(p) ? nullptr : Find(p->parent))
    {
        o.x += p->client.left;
        o.y += p->client.top;
    }
    return o;
}

// Adding w's own client corner is enough because client, like window, is kept in the parent's
// client coordinates and not relative to the window's corner.
POINT ClientOrigin(Window* w)
{
    POINT o = ParentOrigin(w);
    return {o.x + w->client.left, o.y + w->client.top};
}

namespace
{

// The right and bottom edges are outside: a span from 0 to 10 holds 0 to 9, so two windows that
// touch don't both claim a point, and an empty rectangle holds none.
bool Contains(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Lock held.
void Reorder(Window* w, HWND after)
{
    std::vector<HWND>& list = Siblings(w);
    // The front of the list is the top of the z-order. The handle comes out first so that it
    // stands in the list just once: with A, B, C, moving A after B gives B, C and then B, A, C.
    list.erase(std::remove(list.begin(), list.end(), w->hwnd), list.end());
    if (after == HWND_BOTTOM)
        list.push_back(w->hwnd);
    else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST)
        list.insert(list.begin(), w->hwnd);
    else
    {
        auto it = std::find(list.begin(), list.end(), after);
        // A handle that is not among the siblings, or w itself, which was just taken out, is not
        // found, and w then goes on top.
        list.insert(it == list.end() ? list.begin() : it + 1, w->hwnd);
    }
}

// The deepest visible, enabled child of w containing the point (w's client coordinates),
// passing over the windows to skip (those that answered HTTRANSPARENT) and what they hold.
HWND ChildAt(Window* w, POINT pt, const std::vector<HWND>* skip = nullptr)
{
    // The list runs from top to bottom, so the first child that passes the tests wins and the
    // siblings under it are not tried.
    for (HWND c : w->children)
    {
        Window* cw = Find(c);
        // A hidden or disabled child lets the point fall through to the siblings below it, or to w
        // when none of them takes it.
        if (!cw || !(cw->style & WS_VISIBLE) || (cw->style & WS_DISABLED) || !Contains(cw->window, pt)) continue;
        if (skip && std::find(skip->begin(), skip->end(), c) != skip->end()) continue;
        // A shaped window is hit only inside its shape.
        if (cw->shape && !cairo_region_contains_point(cw->shape, pt.x - cw->window.left, pt.y - cw->window.top))
            continue;
        // Inside the window but outside its client area the point is on the frame, which belongs
        // to the child itself and not to anything it holds.
        if (!Contains(cw->client, pt)) return c;
        return ChildAt(cw, POINT{pt.x - cw->client.left, pt.y - cw->client.top}, skip);
    }
    return w->hwnd;
}

} // namespace

} // namespace user

using namespace user;

// Works in three stages: it reads the old state under the lock, lets the window's handlers see and
// alter the plan with the lock released, then looks the window up again and commits the result
// under the lock. The lock is a plain std::mutex, so a handler that calls back into a function
// such as GetWindowRect would hang if a message were sent while it is held. The backend and
// WM_WINDOWPOSCHANGED come last, once the new state can be read.
BOOL WINAPI SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    WINDOWPOS wp{hwnd, insertAfter, x, y, cx, cy, flags};
    RECT old, oldClient;
    {
        std::lock_guard<std::mutex> g(S().lock);
        Window* w = FindChecked(hwnd);
        if (!w) return FALSE;
        old = w->window;
        oldClient = w->client;
        bool shown = (w->style & WS_VISIBLE) != 0;
        // Showing a shown window or hiding a hidden one is no change, so the flag goes and the
        // handlers are not told of one.
        if ((flags & SWP_SHOWWINDOW) && shown) wp.flags &= ~SWP_SHOWWINDOW;
        if ((flags & SWP_HIDEWINDOW) && !shown) wp.flags &= ~SWP_HIDEWINDOW;
    }
    // The ignored arguments are replaced by the current values, so that the handlers and the
    // arithmetic below work with real numbers.
    if (flags & SWP_NOMOVE)
    {
        wp.x = old.left;
        wp.y = old.top;
    }
    if (flags & SWP_NOSIZE)
    {
        wp.cx = Width(old);
        wp.cy = Height(old);
    }
    // The handler gets the structure itself and may edit it; the rectangle below is built from
    // what it leaves there.
    if (!(flags & SWP_NOSENDCHANGING)) Send(hwnd, WM_WINDOWPOSCHANGING, 0, (LPARAM)&wp);
    // A negative size, from the caller or the handler, becomes an empty one, so the rectangle
    // can't turn inside out.
    wp.cx = std::max(wp.cx, 0);
    wp.cy = std::max(wp.cy, 0);
    RECT now = {wp.x, wp.y, wp.x + wp.cx, wp.y + wp.cy};
    bool moved = now.left != old.left || now.top != old.top;
    bool sized = Width(now) != Width(old) || Height(now) != Height(old);
    // A move or resize that ends where it began is reported in WM_WINDOWPOSCHANGED as none.
    if (!moved) wp.flags |= SWP_NOMOVE;
    if (!sized) wp.flags |= SWP_NOSIZE;
    // Without a resize the client area just travels with the window: if the window's left edge
    // goes from 10 to 30, a client left edge of 14 becomes 34.
    RECT client = {oldClient.left + now.left - old.left, oldClient.top + now.top - old.top,
                   oldClient.right + now.left - old.left, oldClient.bottom + now.top - old.top};
    if (sized || (flags & SWP_FRAMECHANGED))
    {
        // The handler finds the new window rectangle, the old one and the old client rectangle,
        // and overwrites the first with the new client rectangle, in the same coordinates.
        NCCALCSIZE_PARAMS p{{now, old, oldClient}, &wp};
        Send(hwnd, WM_NCCALCSIZE, TRUE, (LPARAM)&p);
        client = p.rgrc[0];
    }
    RECT screen{};
    bool top = false, visible = false, shownNow = false, gone = false;
    {
        std::lock_guard<std::mutex> g(S().lock);
        // The handlers ran without the lock and may have destroyed the window, so the earlier
        // pointer can't be reused.
        Window* w = Find(hwnd);
        if (!w) return FALSE;
        // Taken before the style and the rectangle change, for the comparisons further down.
        bool wasVisible = Visible(w);
        top = IsTopLevel(w);
        if (wasVisible && !top && (moved || sized || (wp.flags & SWP_HIDEWINDOW)))
            if (Window* p = Find(w->parent))
            {
                // The old place, in the parent's client coordinates as the window rectangle is:
                // the parent and the siblings under it show there again, whatever the clipping.
                cairo_rectangle_int_t r{old.left, old.top, Width(old), Height(old)};
                cairo_region_t* area = cairo_region_create_rectangle(&r);
                InvalidateLocked(p, area, true, Reach::All, false);
                cairo_region_destroy(area);
            }
        w->window = now;
        w->client = client;
        bool restacked = false;
        if (!(flags & SWP_NOZORDER))
        {
            const std::vector<HWND>& list = Siblings(w);
            // list refers to the vector that Reorder changes in place, so the same lambda gives
            // the index before and after the move. A larger index is further down.
            const auto place = [&] { return std::find(list.begin(), list.end(), hwnd) - list.begin(); };
            const auto before = place();
            Reorder(w, insertAfter);
            const auto after = place();
            restacked = !top && before != after;
            // A child that went down shows less: the siblings now above it paint over the overlap.
            if (restacked && after > before && wasVisible)
                for (auto i = 0; i < after; i++)
                    if (Window* above = Find(list[(size_t)i]); above && Visible(above))
                    {
                        // Siblings share the parent's client coordinates, so their rectangles can
                        // be intersected directly: (0, 0, 50, 50) and (40, 40, 100, 100) overlap
                        // in (40, 40, 50, 50).
                        const RECT overlap{std::max(above->window.left, now.left), std::max(above->window.top, now.top),
                                           std::min(above->window.right, now.right),
                                           std::min(above->window.bottom, now.bottom)};
                        if (overlap.left >= overlap.right || overlap.top >= overlap.bottom) continue;
                        // Moved into the sibling's own client coordinates; the values are negative
                        // where the overlap lies on its left or top border.
                        cairo_rectangle_int_t r{overlap.left - above->client.left, overlap.top - above->client.top,
                                                Width(overlap), Height(overlap)};
                        cairo_region_t* area = cairo_region_create_rectangle(&r);
                        InvalidateLocked(above, area, true, Reach::All, true);
                        cairo_region_destroy(area);
                    }
        }
        // These two read wp.flags, not the caller's flags, so that redundant requests stay dropped
        // and the handler's edits count.
        if (wp.flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
        if (wp.flags & SWP_HIDEWINDOW)
        {
            w->style &= ~WS_VISIBLE;
            ValidateSubtreeLocked(w);
        }
        if (top && sized && w->surface)
        {
            // A new size gets a new surface at the next paint; DCs still out keep the old one.
            cairo_surface_destroy(w->surface);
            w->surface = nullptr;
        }
        visible = Visible(w);
        shownNow = visible && !wasVisible;
        // Moving, resizing or hiding a top-level window makes the pixels saved from under it
        // useless.
        gone = top && (!visible || moved || sized);
        // A child raised over its siblings shows what they covered.
        bool repaint = sized || shownNow || (flags & SWP_FRAMECHANGED) || (!top && moved) || restacked;
        if (visible && repaint && !(flags & SWP_NOREDRAW)) InvalidateLocked(w, nullptr, true, Reach::All, true);
        screen = now;
    }
    // Dropping comes before saving: a window that is moved and shown in one call needs its old
    // bits gone before the new ones are taken.
    if (top && gone) DropSavedBits(hwnd);
    // Before the screen shows the window, so that what lies under it can still be read.
    if (top && shownNow) SaveBitsUnder(hwnd, screen);
    if (top) Backend().WindowChanged(hwnd, screen, visible ? TRUE : FALSE);
    Send(hwnd, WM_WINDOWPOSCHANGED, 0, (LPARAM)&wp);
    return TRUE;
}

// The null insertAfter has no effect because SWP_NOZORDER is set.
BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// The positions of one deferred batch, applied in the order given.
struct PLATFORM_DEFER_BATCH
{
    // Arguments as given; no window changes until EndDeferWindowPos.
    std::vector<WINDOWPOS> positions;
};

// The count only reserves room: a batch may take more entries or fewer, and zero is accepted. The
// batch belongs to the caller until EndDeferWindowPos, or a failed DeferWindowPos, deletes it.
HDWP WINAPI BeginDeferWindowPos(int count)
{
    if (count < 0) return Fail(ERROR_INVALID_PARAMETER, (HDWP) nullptr);
    auto* batch = new PLATFORM_DEFER_BATCH;
    batch->positions.reserve((size_t)count);
    return batch;
}

HDWP WINAPI DeferWindowPos(HDWP batch, HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    if (!batch) return Fail(ERROR_INVALID_PARAMETER, (HDWP) nullptr);
    if (!IsWindow(hwnd))
    {
        // As on Windows, a failed entry ends the batch: the caller may not end it again.
        delete batch;
        return Fail(ERROR_INVALID_WINDOW_HANDLE, (HDWP) nullptr);
    }
    batch->positions.push_back(WINDOWPOS{hwnd, insertAfter, x, y, cx, cy, flags});
    return batch;
}

// Each entry is a full SetWindowPos with its own messages, so a handler run for one entry can
// affect the next. The batch is deleted whether or not the entries succeed.
BOOL WINAPI EndDeferWindowPos(HDWP batch)
{
    if (!batch) return Fail(ERROR_INVALID_PARAMETER, FALSE);
    BOOL ok = TRUE;
    // The call stands to the left of && so that it still runs after an earlier entry has failed;
    // one failure makes the result FALSE but does not stop the rest.
    for (const WINDOWPOS& p : batch->positions)
        ok = SetWindowPos(p.hwnd, p.hwndInsertAfter, p.x, p.y, p.cx, p.cy, p.flags) && ok;
    delete batch;
    return ok;
}

BOOL WINAPI BringWindowToTop(HWND hwnd)
{
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// Returns whether the window was visible before the call, not whether the call worked. The state
// is kept in the WS_MAXIMIZE and WS_MINIMIZE bits, of which at most one is set here, and in
// restore, the rectangle to go back to. The style and the rectangle are copied first because
// messages are sent without the lock.
BOOL WINAPI ShowWindow(HWND hwnd, int cmd)
{
    DWORD style;
    bool top;
    RECT restore{};
    {
        std::lock_guard<std::mutex> g(S().lock);
        Window* w = FindChecked(hwnd);
        if (!w) return FALSE;
        style = w->style;
        top = IsTopLevel(w);
        restore = w->restore;
    }
    BOOL was = (style & WS_VISIBLE) ? TRUE : FALSE;
    // For calls that change visibility alone: the zeros passed as position and size are then
    // ignored.
    const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    switch (cmd)
    {
    case SW_HIDE:
        if (!was) return FALSE;
        Send(hwnd, WM_SHOWWINDOW, FALSE, 0);
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | keep);
        return was;
    case SW_MAXIMIZE:
    {
        if (!was) Send(hwnd, WM_SHOWWINDOW, TRUE, 0);
        RECT area = {0, 0, 0, 0};
        {
            std::lock_guard<std::mutex> g(S().lock);
            Window* w = Find(hwnd);
            if (!w) return was;
            // Saved only from the normal state. A window that is maximised and then minimised
            // would otherwise take its maximised rectangle for the normal one.
            if (!(w->style & (WS_MAXIMIZE | WS_MINIMIZE))) w->restore = w->window;
            w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
            if (top)
            {
                // The borders go past the work area's edges; the caption stays on it, so that
                // its buttons and a double click can restore the window.
                const int border = FrameWidth(w->style, w->exStyle);
                SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
                // With a border of 4, a work area of (0, 0, 1920, 1040) becomes (-4, -4, 1924,
                // 1044).
                area = {area.left - border, area.top - border, area.right + border, area.bottom + border};
            }
            else if (Window* p = Find(w->parent))
                area = {0, 0, Width(p->client), Height(p->client)};
        }
        // SWP_FRAMECHANGED asks for a new client area even when the size happens to stay the same,
        // since the style has changed.
        SetWindowPos(hwnd, HWND_TOP, area.left, area.top, Width(area), Height(area),
                     SWP_SHOWWINDOW | SWP_FRAMECHANGED);
        // The screen tells its window manager (maximised, or no longer minimised).
        if (top) Backend().StateChanged(hwnd);
        if (top) SetForegroundWindow(hwnd);
        return was;
    }
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
    {
        if (!was) Send(hwnd, WM_SHOWWINDOW, TRUE, 0);
        {
            std::lock_guard<std::mutex> g(S().lock);
            Window* w = Find(hwnd);
            if (!w) return was;
            if (!(w->style & (WS_MAXIMIZE | WS_MINIMIZE))) w->restore = w->window;
            w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
        }
        // The window rectangle stays as it was; being minimised shows in the style bit, the
        // WM_SIZE below and the backend's state.
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | keep);
        Send(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
        if (top) Backend().StateChanged(hwnd);
        return was;
    }
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
        // Only a maximised or minimised window has a rectangle to return to; one in its normal
        // state falls through and is simply shown.
        if (style & (WS_MAXIMIZE | WS_MINIMIZE))
        {
            if (!was) Send(hwnd, WM_SHOWWINDOW, TRUE, 0);
            {
                std::lock_guard<std::mutex> g(S().lock);
                // The bits are cleared before SetWindowPos so that the frame is worked out for the
                // normal style.
                if (Window* w = Find(hwnd)) w->style &= ~(WS_MAXIMIZE | WS_MINIMIZE);
            }
            SetWindowPos(hwnd, nullptr, restore.left, restore.top, Width(restore), Height(restore),
                         SWP_SHOWWINDOW | SWP_NOZORDER | SWP_FRAMECHANGED);
            if (top) Backend().StateChanged(hwnd);
            if (top) SetForegroundWindow(hwnd);
            return was;
        }
        [[fallthrough]];
    default:
        if (!was)
        {
            Send(hwnd, WM_SHOWWINDOW, TRUE, 0);
            SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | keep);
        }
        // A window that was already visible is brought to the foreground too, except by the two
        // commands that show without activating.
        if (top && cmd != SW_SHOWNOACTIVATE && cmd != SW_SHOWNA) SetForegroundWindow(hwnd);
        return was;
    }
}

BOOL WINAPI GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement)
{
    if (!placement) return Fail(ERROR_INVALID_PARAMETER, FALSE);
    std::lock_guard<std::mutex> g(S().lock);
    Window* w = FindChecked(hwnd);
    if (!w) return FALSE;
    *placement = WINDOWPLACEMENT{};
    placement->length = sizeof(WINDOWPLACEMENT);
    placement->showCmd = (w->style & WS_MAXIMIZE)   ? SW_SHOWMAXIMIZED
                         : (w->style & WS_MINIMIZE) ? SW_SHOWMINIMIZED
                                                    : SW_SHOWNORMAL;
    placement->ptMinPosition = placement->ptMaxPosition = POINT{-1, -1};
    // For a maximised or minimised window this is the rectangle it will return to, not the one it
    // has now.
    placement->rcNormalPosition = (w->style & (WS_MAXIMIZE | WS_MINIMIZE)) ? w->restore : w->window;
    return TRUE;
}

// The rectangle is applied before ShowWindow on purpose: a normal window that is to be maximised
// is moved first, and ShowWindow then saves that new place as the one to restore. The result says
// only that the window was found.
BOOL WINAPI SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement)
{
    if (!placement) return Fail(ERROR_INVALID_PARAMETER, FALSE);
    const RECT& r = placement->rcNormalPosition;
    bool zoomed;
    {
        std::lock_guard<std::mutex> g(S().lock);
        Window* w = FindChecked(hwnd);
        if (!w) return FALSE;
        zoomed = (w->style & (WS_MAXIMIZE | WS_MINIMIZE)) != 0;
        if (zoomed) w->restore = r;
    }
    // A window in its normal state moves at once; a zoomed one takes the rectangle when restored.
    if (!zoomed) SetWindowPos(hwnd, nullptr, r.left, r.top, Width(r), Height(r), SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(hwnd, (int)placement->showCmd);
    return TRUE;
}

// The stored rectangle is relative to the parent's client area; the parent's origin, zero for a
// top-level window, takes it to the screen.
BOOL WINAPI GetWindowRect(HWND hwnd, LPRECT rect)
{
    if (!rect) return Fail(ERROR_INVALID_PARAMETER, FALSE);
    std::lock_guard<std::mutex> g(S().lock);
    Window* w = FindChecked(hwnd);
    if (!w) return FALSE;
    POINT o = ParentOrigin(w);
    *rect = {w->window.left + o.x, w->window.top + o.y, w->window.right + o.x, w->window.bottom + o.y};
    return TRUE;
}

// The corner is (0, 0) whatever the window's place, so right and bottom are the width and height.
BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect)
{
    if (!rect) return Fail(ERROR_INVALID_PARAMETER, FALSE);
    std::lock_guard<std::mutex> g(S().lock);
    Window* w = FindChecked(hwnd);
    if (!w) return FALSE;
    *rect = {0, 0, Width(w->client), Height(w->client)};
    return TRUE;
}

BOOL WINAPI ClientToScreen(HWND hwnd, LPPOINT point)
{
    if (!point) return FALSE;
    std::lock_guard<std::mutex> g(S().lock);
    Window* w = FindChecked(hwnd);
    if (!w) return FALSE;
    POINT o = ClientOrigin(w);
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

// The reverse of ClientToScreen: the same origin is subtracted.
BOOL WINAPI ScreenToClient(HWND hwnd, LPPOINT point)
{
    if (!point) return FALSE;
    std::lock_guard<std::mutex> g(S().lock);
    Window* w = FindChecked(hwnd);
    if (!w) return FALSE;
    POINT o = ClientOrigin(w);
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

// A null window stands for the screen, with origin (0, 0). Both origins are read under one lock,
// so no move can come between them.
int WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count)
{
    std::lock_guard<std::mutex> g(S().lock);
    POINT a{0, 0}, b{0, 0};
    if (from)
    {
        Window* w = FindChecked(from);
        if (!w) return 0;
        a = ClientOrigin(w);
    }
    if (to)
    {
        Window* w = FindChecked(to);
        if (!w) return 0;
        b = ClientOrigin(w);
    }
    // From a client origin of (100, 50) to one of (30, 20), each point gains (70, 30).
    LONG dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; points && i < count; ++i)
    {
        points[i].x += dx;
        points[i].y += dy;
    }
    // A shift of (0, 0) returns 0, the same as a failure, so the error is cleared to let the
    // caller tell them apart.
    SetLastError(0);
    return MAKELONG((WORD)(SHORT)dx, (WORD)(SHORT)dy);
}

HWND WINAPI WindowFromPoint(POINT point)
{
    return user::WindowFromPointSkipping(point, {});
}

namespace user
{
// Walks the top-level windows from the top down and lets ChildAt search inside the first that
// holds the point. A skipped window is passed over with all it holds, and the next one below gets
// its chance. Unlike in ChildAt, a disabled window still counts here. Returns null when no window
// is hit.
HWND WindowFromPointSkipping(POINT point, const std::vector<HWND>& skip)
{
    std::lock_guard<std::mutex> g(S().lock);
    for (HWND t : S().topLevels)
    {
        Window* w = Find(t);
        if (!w || !(w->style & WS_VISIBLE) || !Contains(w->window, point)) continue;
        if (std::find(skip.begin(), skip.end(), t) != skip.end()) continue;
        if (!Contains(w->client, point)) return t;
        return ChildAt(w, POINT{point.x - w->client.left, point.y - w->client.top}, &skip);
    }
    return nullptr;
}
} // namespace user

HWND WINAPI SetCapture(HWND hwnd)
{
    HWND old;
    HWND top = nullptr;
    {
        std::lock_guard<std::mutex> g(S().lock);
        Window* w = FindChecked(hwnd);
        if (!w) return nullptr;
        old = S().capture;
        S().capture = hwnd;
        // The grab is set for the top-level window around hwnd, while capture keeps hwnd itself.
        top = TopOf(w)->hwnd;
    }
    Backend().SetGrab(top);
    // Sent after the state has changed and the lock is released, so that the loser's handler can
    // call GetCapture and see the new owner. Capturing again with the same window sends nothing.
    if (old && old != hwnd) Send(old, WM_CAPTURECHANGED, 0, (LPARAM)hwnd);
    return old;
}

// Capture is cleared before the message goes out, so its handler already sees none. Without a
// capture it still drops the grab and returns TRUE.
BOOL WINAPI ReleaseCapture()
{
    HWND old;
    {
        std::lock_guard<std::mutex> g(S().lock);
        old = S().capture;
        S().capture = nullptr;
    }
    Backend().SetGrab(nullptr);
    if (old) Send(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND WINAPI GetCapture()
{
    std::lock_guard<std::mutex> g(S().lock);
    return S().capture;
}

BOOL WINAPI GetCursorPos(LPPOINT point)
{
    if (!point) return FALSE;
    *point = CursorPos();
    return TRUE;
}

// Grows a client rectangle into the window rectangle around it. With insets of 4, 30, 4 and 4 and
// no menu, (0, 0, 200, 100) becomes (-4, -30, 204, 104). A menu adds the height of one row at the
// top.
BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle)
{
    if (!rect) return Fail(ERROR_INVALID_PARAMETER, FALSE);
    RECT insets = FrameInsets(style, exStyle);
    rect->left -= insets.left;
    rect->top -= insets.top + (menu ? GetSystemMetrics(SM_CYMENU) : 0);
    rect->right += insets.right;
    rect->bottom += insets.bottom;
    return TRUE;
}

BOOL WINAPI AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu)
{
    return AdjustWindowRectEx(rect, style, menu, 0);
}

// On success the window takes over the region: the handle is kept for GetWindowRgn and deleted
// when the next one replaces it. On failure it stays with the caller. A null region removes the
// shape. The coordinates count from the window's top left corner, as ChildAt expects.
int WINAPI SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw)
{
    // The shape is read once, row by row, so that hit tests and paints need no GDI call.
    cairo_region_t* shape = nullptr;
    if (region)
    {
        RECT box;
        if (GetRgnBox(region, &box) == ERROR) return 0;
        shape = cairo_region_create();
        for (int y = box.top; y < box.bottom; ++y)
        {
            int start = -1;
            // Goes one step past the box, where in is false, so that a run reaching the right edge
            // is closed too: pixels 2 to 5 in a box ending at 6 give a run from 2 of width 4 when
            // x is 6.
            for (int x = box.left; x <= box.right; ++x)
            {
                const bool in = x < box.right && PtInRegion(region, x, y);
                if (in && start < 0) start = x;
                if (!in && start >= 0)
                {
                    cairo_rectangle_int_t run{start, y, x - start, 1};
                    cairo_region_union_rectangle(shape, &run);
                    start = -1;
                }
            }
        }
    }
    {
        std::lock_guard<std::mutex> g(S().lock);
        Window* w = FindChecked(hwnd);
        if (!w)
        {
            // The window did not take the converted shape, so it is released here.
            if (shape) cairo_region_destroy(shape);
            return 0;
        }
        if (w->shape) cairo_region_destroy(w->shape);
        if (w->shapeRgn) DeleteObject(w->shapeRgn);
        w->shape = shape;
        w->shapeRgn = region;
    }
    if (redraw) RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return 1;
}

// Copies into the caller's region, so the window's own handle is not given away. A window without
// a shape gives ERROR.
int WINAPI GetWindowRgn(HWND hwnd, HRGN region)
{
    std::lock_guard<std::mutex> g(S().lock);
    Window* w = FindChecked(hwnd);
    if (!w || !w->shapeRgn || !region) return ERROR;
    return CombineRgn(region, w->shapeRgn, nullptr, RGN_COPY);
}
