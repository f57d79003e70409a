// Painting: update regions, WM_PAINT, BeginPaint / EndPaint, and device contexts of windows.
//
// A window's device context draws on its top-level window's surface through an image surface
// that shares the top-level pixels from the visible part's corner on, so drawing cannot leave
// the visible part whatever the caller does with its clip; the update region and the children
// a WS_CLIPCHILDREN window leaves out become the device context's clip region. The logical
// origin is the client area's corner (the window's, for GetWindowDC): when an ancestor hides
// that corner, the viewport origin carries the remaining offset.
#include "platform/user/src/user_internal.h"
#include "gdi_surface.h"
#include "winerror.h"
#include "wingdi.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace user
{

namespace
{

cairo_user_data_key_t kTopSurfaceKey;

// A device context handed out for a window; the back end hears of it when it is given back.
struct WindowDc
{
    HWND hwnd;
    HWND top;
    cairo_surface_t* surface; // the top-level surface, referenced
    RECT visible;             // in top-level surface coordinates
};

std::mutex g_dcLock;
std::unordered_map<HDC, WindowDc>& Dcs()
{
    static auto* dcs = new std::unordered_map<HDC, WindowDc>;
    return *dcs;
}

RECT Intersect(const RECT& a, const RECT& b)
{
    RECT r = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
    if (r.right <= r.left || r.bottom <= r.top) r = {0, 0, 0, 0};
    return r;
}

RECT Offset(const RECT& r, LONG dx, LONG dy)
{
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

cairo_region_t* RectRegion(const RECT& r)
{
    cairo_rectangle_int_t c{r.left, r.top, std::max(0, Width(r)), std::max(0, Height(r))};
    return cairo_region_create_rectangle(&c);
}

RECT ClientBounds(const Window* w)
{
    return {0, 0, Width(w->client), Height(w->client)};
}

// Sets the update region (taking it) and keeps the queue's count of windows to paint.
void SetUpdate(Window* w, cairo_region_t* r)
{
    bool had = w->update != nullptr;
    if (r && cairo_region_is_empty(r))
    {
        cairo_region_destroy(r);
        r = nullptr;
    }
    if (w->update) cairo_region_destroy(w->update);
    w->update = r;
    if (!r)
    {
        w->erase = false;
        w->ncpaint = false;
    }
    if (had != (r != nullptr))
    {
        w->queue->paintCount.fetch_add(r ? 1 : -1, std::memory_order_acq_rel);
        if (r) w->queue->Wake();
    }
}

struct Placement
{
    Window* top = nullptr;
    POINT origin{};  // the device context's logical origin, in top-level surface coordinates
    RECT visible{};  // what it may touch, in top-level surface coordinates
    // Siblings stacked above a clip-siblings window of the chain hide part of it (surface coordinates).
    std::vector<RECT> covered;
};

// Lock held. With `allAbove`, every visible sibling stacked above a window of the chain counts as
// covering it, clip-siblings or not: its pixels there are not the window's own.
Placement Place(Window* w, bool clientArea, bool allAbove = false)
{
    Placement p;
    std::vector<Window*> chain;
    for (Window* a = w; a; a = IsTopLevel(a) ? nullptr : Find(a->parent))
        chain.push_back(a);
    std::reverse(chain.begin(), chain.end());
    p.top = chain.front();
    RECT visible = {0, 0, Width(p.top->window), Height(p.top->window)};
    POINT base{0, 0}; // the current window's corner
    for (size_t i = 0; i + 1 < chain.size(); ++i)
    {
        Window* cur = chain[i];
        Window* next = chain[i + 1];
        POINT client{base.x + cur->client.left - cur->window.left, base.y + cur->client.top - cur->window.top};
        visible = Intersect(visible, Offset(ClientBounds(cur), client.x, client.y));
        base = {client.x + next->window.left, client.y + next->window.top};
        visible = Intersect(visible, Offset(next->window, client.x, client.y));
        if (allAbove || (next->style & WS_CLIPSIBLINGS))
            for (HWND h : cur->children)
            {
                if (h == next->hwnd) break; // the rest lie below it
                if (Window* above = Find(h); above && (above->style & WS_VISIBLE))
                    p.covered.push_back(Offset(above->window, client.x, client.y));
            }
    }
    if (clientArea)
    {
        p.origin = {base.x + w->client.left - w->window.left, base.y + w->client.top - w->window.top};
        visible = Intersect(visible, Offset(ClientBounds(w), p.origin.x, p.origin.y));
    }
    else
        p.origin = base;
    p.visible = Visible(w) ? visible : RECT{0, 0, 0, 0};
    return p;
}

HRGN ToHrgn(const cairo_region_t* r)
{
    HRGN out = CreateRectRgn(0, 0, 0, 0);
    int n = cairo_region_num_rectangles(r);
    for (int i = 0; i < n; ++i)
    {
        cairo_rectangle_int_t c;
        cairo_region_get_rectangle(r, i, &c);
        HRGN piece = CreateRectRgn(c.x, c.y, c.x + c.width, c.y + c.height);
        CombineRgn(out, out, piece, RGN_OR);
        DeleteObject(piece);
    }
    return out;
}

// A device context on the window; `clip` (logical coordinates) limits it further.
HDC MakeDC(HWND hwnd, bool clientArea, const cairo_region_t* clip)
{
    WindowDc record{};
    cairo_surface_t* view = nullptr;
    cairo_region_t* allowed = nullptr;
    POINT shift{0, 0};
    {
        std::lock_guard<std::mutex> g(S().lock);
        Window* w = FindChecked(hwnd);
        if (!w) return nullptr;
        Placement p = Place(w, clientArea);
        Window* top = p.top;
        if (!top->surface)
            top->surface = Backend().CreateSurface(top->hwnd, std::max(1, Width(top->window)),
                                                   std::max(1, Height(top->window)));
        cairo_surface_t* s = top->surface;
        RECT bounds = {0, 0, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
        RECT vis = Intersect(p.visible, bounds);
        record = {hwnd, top->hwnd, cairo_surface_reference(s), vis};
        if (Width(vis) > 0)
        {
            int stride = cairo_image_surface_get_stride(s);
            unsigned char* data = cairo_image_surface_get_data(s) + (size_t)vis.top * stride + (size_t)vis.left * 4;
            view = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, Width(vis), Height(vis), stride);
            // The view borrows the top-level pixels; it keeps them alive for as long as it lives.
            cairo_surface_set_user_data(view, &kTopSurfaceKey, cairo_surface_reference(s),
                                        (cairo_destroy_func_t)cairo_surface_destroy);
        }
        else
            view = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        shift = {p.origin.x - vis.left, p.origin.y - vis.top};
        // The allowed area in logical coordinates.
        allowed = RectRegion(Offset(vis, -p.origin.x, -p.origin.y));
        if (clip) cairo_region_intersect(allowed, clip);
        for (const RECT& above : p.covered)
        {
            cairo_region_t* r = RectRegion(Offset(above, -p.origin.x, -p.origin.y));
            cairo_region_subtract(allowed, r);
            cairo_region_destroy(r);
        }
        if (w->shape)
        {
            // A shaped window paints only inside its shape (window coordinates).
            cairo_region_t* r = cairo_region_copy(w->shape);
            if (clientArea) cairo_region_translate(r, w->window.left - w->client.left, w->window.top - w->client.top);
            cairo_region_intersect(allowed, r);
            cairo_region_destroy(r);
        }
        if (clientArea && (w->style & WS_CLIPCHILDREN))
            for (HWND c : w->children)
                if (Window* cw = Find(c); cw && (cw->style & WS_VISIBLE))
                {
                    cairo_region_t* r = cw->shape ? cairo_region_copy(cw->shape) : RectRegion(cw->window);
                    if (cw->shape) cairo_region_translate(r, cw->window.left, cw->window.top);
                    cairo_region_subtract(allowed, r);
                    cairo_region_destroy(r);
                }
    }
    HDC hdc = GdiCreateSurfaceDC(view);
    cairo_surface_destroy(view);
    if (!hdc)
    {
        cairo_region_destroy(allowed);
        cairo_surface_destroy(record.surface);
        return nullptr;
    }
    if (shift.x || shift.y) SetViewportOrgEx(hdc, shift.x, shift.y, nullptr);
    cairo_region_translate(allowed, shift.x, shift.y);
    cairo_rectangle_int_t whole{0, 0, Width(record.visible), Height(record.visible)};
    if (cairo_region_contains_rectangle(allowed, &whole) != CAIRO_REGION_OVERLAP_IN || Width(record.visible) == 0)
    {
        HRGN r = ToHrgn(allowed);
        SelectClipRgn(hdc, r);
        DeleteObject(r);
    }
    cairo_region_destroy(allowed);
    std::lock_guard<std::mutex> g(g_dcLock);
    Dcs()[hdc] = record;
    return hdc;
}

// Gives a window's device context back and tells the back end what it may have changed.
int FreeDC(HDC hdc, const RECT* changed)
{
    WindowDc record;
    {
        std::lock_guard<std::mutex> g(g_dcLock);
        auto it = Dcs().find(hdc);
        if (it == Dcs().end()) return 0;
        record = it->second;
        Dcs().erase(it);
    }
    DeleteDC(hdc);
    RECT area = changed ? Intersect(*changed, record.visible) : record.visible;
    if (Width(area) > 0) Backend().Present(record.top, record.surface, area);
    cairo_surface_destroy(record.surface);
    return 1;
}

thread_local bool t_wantWindowDC = false;

HDC ProvideDC(HWND hwnd)
{
    return MakeDC(hwnd, !t_wantWindowDC, nullptr);
}

int ReturnDC(HWND, HDC hdc)
{
    return FreeDC(hdc, nullptr);
}

BOOL WindowRect(HWND hwnd, RECT* rect)
{
    return GetWindowRect(hwnd, rect);
}

// The region of an HRGN: exact for a rectangle, the bounding box otherwise (enough to
// invalidate: painting more than asked is harmless). Null for a bad handle.
cairo_region_t* FromHrgn(HRGN region, bool* exact)
{
    RECT box;
    int kind = GetRgnBox(region, &box);
    if (kind == ERROR) return nullptr;
    *exact = kind != COMPLEXREGION;
    return RectRegion(kind == NULLREGION ? RECT{0, 0, 0, 0} : box);
}

// Moves pixels of the surface into `to` (surface coordinates) from (dx, dy) back. The rows are
// taken in the order that reads every source pixel before anything is written over it.
void MovePixels(cairo_surface_t* s, const cairo_region_t* to, int dx, int dy)
{
    struct Run
    {
        int y, x, width;
    };
    std::vector<Run> runs;
    const int n = cairo_region_num_rectangles(to);
    for (int i = 0; i < n; ++i)
    {
        cairo_rectangle_int_t c;
        cairo_region_get_rectangle(to, i, &c);
        for (int y = c.y; y < c.y + c.height; ++y)
            runs.push_back({y, c.x, c.width});
    }
    std::sort(runs.begin(), runs.end(),
              [dx, dy](const Run& a, const Run& b)
              {
                  if (a.y != b.y) return dy > 0 ? a.y > b.y : a.y < b.y;
                  return dx > 0 ? a.x > b.x : a.x < b.x;
              });
    unsigned char* data = cairo_image_surface_get_data(s);
    const size_t stride = (size_t)cairo_image_surface_get_stride(s);
    for (const Run& r : runs)
        std::memmove(data + (size_t)r.y * stride + (size_t)r.x * 4,
                     data + (size_t)(r.y - dy) * stride + (size_t)(r.x - dx) * 4, (size_t)r.width * 4);
}

cairo_rectangle_int_t Extents(const cairo_region_t* r)
{
    cairo_rectangle_int_t c;
    cairo_region_get_extents(r, &c);
    return c;
}

void ClockMoved()
{
    WakeAllQueues();
}

} // namespace

void InvalidateLocked(Window* w, const cairo_region_t* region, bool erase, Reach children, bool frame)
{
    if (!Visible(w)) return;
    cairo_region_t* r = RectRegion(ClientBounds(w));
    if (region) cairo_region_intersect(r, region);
    if (!cairo_region_is_empty(r))
    {
        if (w->update) cairo_region_union(r, w->update);
        bool e = w->erase || erase, f = w->ncpaint || frame;
        SetUpdate(w, r);
        w->erase = e;
        w->ncpaint = f;
    }
    else
        cairo_region_destroy(r);
    if (children == Reach::Self || (children == Reach::Unclipped && (w->style & WS_CLIPCHILDREN))) return;
    for (HWND c : w->children)
    {
        Window* cw = Find(c);
        if (!cw || !(cw->style & WS_VISIBLE)) continue;
        cairo_region_t* part = RectRegion(cw->window);
        if (region) cairo_region_intersect(part, region);
        else
        {
            cairo_region_t* client = RectRegion(ClientBounds(w));
            cairo_region_intersect(part, client);
            cairo_region_destroy(client);
        }
        if (!cairo_region_is_empty(part))
        {
            cairo_region_translate(part, -cw->client.left, -cw->client.top);
            // The child's frame lies in the parent's area too.
            InvalidateLocked(cw, part, erase, children, true);
        }
        cairo_region_destroy(part);
    }
}

void ValidateLocked(Window* w, const cairo_region_t* region)
{
    if (!w->update) return;
    if (!region)
    {
        SetUpdate(w, nullptr);
        return;
    }
    cairo_region_t* r = cairo_region_copy(w->update);
    cairo_region_subtract(r, region);
    bool e = w->erase, f = w->ncpaint;
    SetUpdate(w, r);
    if (w->update)
    {
        w->erase = e;
        w->ncpaint = f;
    }
}

void ValidateSubtreeLocked(Window* w)
{
    ValidateLocked(w, nullptr);
    for (HWND c : w->children)
        if (Window* cw = Find(c)) ValidateSubtreeLocked(cw);
}

void ForgetPaint(Window* w)
{
    SetUpdate(w, nullptr);
    if (w->surface)
    {
        cairo_surface_destroy(w->surface);
        w->surface = nullptr;
    }
}

void InvertClientPixels(HWND hwnd, const RECT& rect, bool (*lit)(const Caret&, int x, int y), const Caret* caret)
{
    HWND topHwnd = nullptr;
    cairo_surface_t* surface = nullptr;
    RECT area{};
    {
        std::lock_guard<std::mutex> g(S().lock);
        Window* w = Find(hwnd);
        if (!w) return;
        Placement p = Place(w, true);
        Window* top = p.top;
        if (!top->surface)
            top->surface = Backend().CreateSurface(top->hwnd, std::max(1, Width(top->window)),
                                                   std::max(1, Height(top->window)));
        surface = top->surface;
        RECT bounds = {0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
        area = Intersect(Intersect(Offset(rect, p.origin.x, p.origin.y), p.visible), bounds);
        if (Width(area) <= 0) return;
        cairo_surface_flush(surface);
        unsigned char* data = cairo_image_surface_get_data(surface);
        int stride = cairo_image_surface_get_stride(surface);
        for (LONG y = area.top; y < area.bottom; ++y)
        {
            auto* row = reinterpret_cast<uint32_t*>(data + (size_t)y * stride);
            for (LONG x = area.left; x < area.right; ++x)
                if (!lit || lit(*caret, x - p.origin.x - rect.left, y - p.origin.y - rect.top))
                    row[x] ^= 0x00FFFFFFu; // opaque pixels: colour channels only
        }
        cairo_surface_mark_dirty_rectangle(surface, area.left, area.top, Width(area), Height(area));
        cairo_surface_reference(surface);
        topHwnd = top->hwnd;
    }
    Backend().Present(topHwnd, surface, area);
    cairo_surface_destroy(surface);
}

void InstallProviders()
{
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       GdiSetWindowDCProvider(&ProvideDC, &ReturnDC);
                       PlatformSetWindowRectProvider(&WindowRect);
                       PlatformClockSetAdvanceHook(&ClockMoved);
                       InstallFocusHooks();
                       InstallDialogs();
                       PLATFORM_MONITOR monitors[16];
                       int n = Backend().GetMonitors(monitors, 16);
                       if (n > 0) PlatformSetMonitors(monitors, n);
                   });
}

} // namespace user

using namespace user;

BOOL WINAPI RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags)
{
    cairo_region_t* area = nullptr;
    bool exact = true;
    if (region)
    {
        area = FromHrgn(region, &exact);
        if (!area) return Fail(ERROR_INVALID_HANDLE, FALSE);
    }
    else if (rect)
        area = RectRegion(*rect);
    {
        std::lock_guard<std::mutex> g(S().lock);
        Window* w = FindChecked(hwnd);
        if (!w)
        {
            if (area) cairo_region_destroy(area);
            return FALSE;
        }
        Reach children = (flags & RDW_ALLCHILDREN)  ? Reach::All
                         : (flags & RDW_NOCHILDREN) ? Reach::Self
                                                    : Reach::Unclipped;
        if (flags & RDW_INVALIDATE)
            InvalidateLocked(w, area, (flags & RDW_ERASE) != 0, children, (flags & RDW_FRAME) != 0);
        // A region validated by its box could drop painting that is still due: only exact ones.
        else if ((flags & RDW_VALIDATE) && exact)
            ValidateLocked(w, area);
    }
    if (area) cairo_region_destroy(area);
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) UpdateWindow(hwnd);
    return TRUE;
}

BOOL WINAPI InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    return RedrawWindow(hwnd, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL WINAPI InvalidateRgn(HWND hwnd, HRGN region, BOOL erase)
{
    return RedrawWindow(hwnd, nullptr, region, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL WINAPI ValidateRect(HWND hwnd, const RECT* rect)
{
    return RedrawWindow(hwnd, rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL WINAPI GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase)
{
    bool has;
    {
        std::lock_guard<std::mutex> g(S().lock);
        Window* w = FindChecked(hwnd);
        if (!w) return FALSE;
        has = w->update != nullptr;
        if (rect)
        {
            *rect = {0, 0, 0, 0};
            if (has)
            {
                cairo_rectangle_int_t c;
                cairo_region_get_extents(w->update, &c);
                *rect = {c.x, c.y, c.x + c.width, c.y + c.height};
            }
        }
    }
    if (has && erase)
    {
        HDC hdc = GetDC(hwnd);
        bool erased = Send(hwnd, WM_ERASEBKGND, (WPARAM)hdc, 0) != 0;
        ReleaseDC(hwnd, hdc);
        std::lock_guard<std::mutex> g(S().lock);
        if (Window* w = Find(hwnd); w && erased) w->erase = false;
    }
    return has ? TRUE : FALSE;
}

int WINAPI GetUpdateRgn(HWND hwnd, HRGN region, BOOL)
{
    cairo_region_t* copy;
    {
        std::lock_guard<std::mutex> g(S().lock);
        Window* w = FindChecked(hwnd);
        if (!w) return ERROR;
        copy = w->update ? cairo_region_copy(w->update) : cairo_region_create();
    }
    HRGN r = ToHrgn(copy);
    cairo_region_destroy(copy);
    int kind = CombineRgn(region, r, nullptr, RGN_COPY);
    DeleteObject(r);
    return kind;
}

BOOL WINAPI UpdateWindow(HWND hwnd)
{
    if (!FindOwn(hwnd)) return IsWindow(hwnd) ? TRUE : Fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    bool due;
    {
        std::lock_guard<std::mutex> g(S().lock);
        Window* w = Find(hwnd);
        due = w && w->update && Visible(w);
    }
    if (due) Send(hwnd, WM_PAINT, 0, 0);
    return TRUE;
}

HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT paint)
{
    if (!paint) return Fail(ERROR_INVALID_PARAMETER, (HDC) nullptr);
    Window* w = FindOwnChecked(hwnd);
    if (!w) return nullptr;
    Pin pin(w);
    // The caret is off while the window paints, so that painting over it leaves no trace.
    CaretPaintBegin(hwnd);
    cairo_region_t* update;
    bool erase, frame;
    {
        std::lock_guard<std::mutex> g(S().lock);
        update = w->update ? cairo_region_copy(w->update) : cairo_region_create();
        erase = w->erase;
        frame = w->ncpaint;
        SetUpdate(w, nullptr);
    }
    if (frame) Send(hwnd, WM_NCPAINT, 1, 0);
    *paint = PAINTSTRUCT{};
    cairo_rectangle_int_t box;
    cairo_region_get_extents(update, &box);
    paint->rcPaint = {box.x, box.y, box.x + box.width, box.y + box.height};
    paint->hdc = MakeDC(hwnd, true, update);
    cairo_region_destroy(update);
    if (!paint->hdc)
    {
        CaretPaintEnd(hwnd);
        return nullptr;
    }
    // fErase tells the procedure that the background still needs erasing.
    paint->fErase = erase ? (Send(hwnd, WM_ERASEBKGND, (WPARAM)paint->hdc, 0) ? FALSE : TRUE) : FALSE;
    return paint->hdc;
}

BOOL WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT* paint)
{
    if (!paint) return FALSE;
    RECT changed = paint->rcPaint;
    {
        std::lock_guard<std::mutex> g(S().lock);
        Window* w = Find(hwnd);
        if (w)
        {
            Placement p = Place(w, true);
            changed = Offset(changed, p.origin.x, p.origin.y);
        }
    }
    BOOL done = FreeDC(paint->hdc, &changed) ? TRUE : FALSE;
    if (FindOwn(hwnd)) CaretPaintEnd(hwnd);
    return done;
}

HDC WINAPI GetWindowDC(HWND hwnd)
{
    if (!hwnd) return GetDC(nullptr);
    // Through GetDC, so that ReleaseDC knows the device context as the window's.
    t_wantWindowDC = true;
    HDC hdc = GetDC(hwnd);
    t_wantWindowDC = false;
    return hdc;
}

cairo_surface_t* PlatformWindowSurface(HWND topLevel)
{
    std::lock_guard<std::mutex> g(S().lock);
    Window* w = Find(topLevel);
    return w ? w->surface : nullptr;
}

BOOL WINAPI LockWindowUpdate(HWND hwnd)
{
    static std::mutex lock;
    static HWND locked = nullptr;
    HWND unlocked = nullptr;
    {
        std::lock_guard<std::mutex> g(lock);
        if (hwnd)
        {
            if (locked || !IsWindow(hwnd)) return FALSE;
            locked = hwnd;
            return TRUE;
        }
        unlocked = locked;
        locked = nullptr;
    }
    if (unlocked && IsWindow(unlocked)) RedrawWindow(unlocked, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return TRUE;
}

int WINAPI ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update,
                          LPRECT updateRect, UINT flags)
{
    if (!IsWindow(hwnd)) return Fail(ERROR_INVALID_WINDOW_HANDLE, ERROR);
    RECT area{}; // the scroll rectangle within the client area
    GetClientRect(hwnd, &area);
    const RECT client = area;
    if (scroll) area = Intersect(area, *scroll);
    const RECT bounds = clip ? Intersect(client, *clip) : client; // what may change
    CaretScrollBegin(hwnd);
    cairo_region_t* uncovered = RectRegion(Intersect(area, bounds));
    HWND topHwnd = nullptr;
    cairo_surface_t* surface = nullptr;
    std::vector<RECT> moved; // surface coordinates
    {
        std::lock_guard<std::mutex> g(S().lock);
        Window* w = Find(hwnd);
        if (!w)
        {
            cairo_region_destroy(uncovered);
            CaretScrollEnd(hwnd, 0, 0, RECT{});
            return Fail(ERROR_INVALID_WINDOW_HANDLE, ERROR);
        }
        // The window's own pixels in client coordinates: its visible part, less what lies over it
        // and the children that stay where they are.
        Placement p = Place(w, true, true);
        cairo_surface_t* s = p.top->surface;
        cairo_region_t* own = RectRegion(Offset(p.visible, -p.origin.x, -p.origin.y));
        auto subtract = [](cairo_region_t* from, const RECT& r)
        {
            cairo_region_t* piece = RectRegion(r);
            cairo_region_subtract(from, piece);
            cairo_region_destroy(piece);
        };
        if (s)
        {
            const RECT whole{0, 0, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
            cairo_region_t* onSurface = RectRegion(Offset(whole, -p.origin.x, -p.origin.y));
            cairo_region_intersect(own, onSurface);
            cairo_region_destroy(onSurface);
        }
        else
            subtract(own, client); // nothing painted yet: nothing to keep
        for (const RECT& above : p.covered)
            subtract(own, Offset(above, -p.origin.x, -p.origin.y));
        // Children that stay keep their pixels: nothing moves over them and nothing of them is
        // uncovered.
        for (HWND c : w->children)
            if (Window* cw = Find(c); cw && (cw->style & WS_VISIBLE))
                if (!(flags & SW_SCROLLCHILDREN) || (scroll && Width(Intersect(cw->window, *scroll)) <= 0))
                {
                    subtract(own, cw->window);
                    subtract(uncovered, cw->window);
                }
        // The pixels that move and where they land.
        cairo_region_t* from = RectRegion(area);
        cairo_region_intersect(from, own);
        cairo_region_t* to = cairo_region_copy(from);
        cairo_region_translate(to, dx, dy);
        cairo_region_t* limit = RectRegion(bounds);
        cairo_region_intersect(limit, own);
        cairo_region_intersect(to, limit);
        cairo_region_destroy(limit);
        cairo_region_subtract(uncovered, to);
        if (!cairo_region_is_empty(to))
        {
            cairo_surface_flush(s);
            cairo_region_translate(to, p.origin.x, p.origin.y);
            MovePixels(s, to, dx, dy);
            const cairo_rectangle_int_t c = Extents(to);
            cairo_surface_mark_dirty_rectangle(s, c.x, c.y, c.width, c.height);
            for (int i = 0, n = cairo_region_num_rectangles(to); i < n; ++i)
            {
                cairo_rectangle_int_t r;
                cairo_region_get_rectangle(to, i, &r);
                moved.push_back(RECT{r.x, r.y, r.x + r.width, r.y + r.height});
            }
            topHwnd = p.top->hwnd;
            surface = cairo_surface_reference(s);
            cairo_region_translate(to, -p.origin.x, -p.origin.y);
        }
        // Painting still due moves with the content: what was due where pixels came from is due
        // where they went, and what they covered is no longer due.
        if (w->update)
        {
            cairo_region_t* due = cairo_region_copy(w->update);
            cairo_region_intersect(due, from);
            cairo_region_translate(due, dx, dy);
            cairo_region_intersect(due, to);
            cairo_region_t* rest = cairo_region_copy(w->update);
            cairo_region_subtract(rest, to);
            cairo_region_union(rest, due);
            cairo_region_destroy(due);
            const bool e = w->erase, f = w->ncpaint;
            SetUpdate(w, rest);
            if (w->update)
            {
                w->erase = e;
                w->ncpaint = f;
            }
        }
        if (flags & SW_INVALIDATE) InvalidateLocked(w, uncovered, (flags & SW_ERASE) != 0, Reach::Unclipped, false);
        cairo_region_destroy(from);
        cairo_region_destroy(to);
        cairo_region_destroy(own);
    }
    if (surface)
    {
        // The screen moves what it shows as the surface moved, rather than being sent it again.
        Backend().PresentMove(topHwnd, surface, moved.data(), (int)moved.size(), dx, dy);
        cairo_surface_destroy(surface);
    }
    if (flags & SW_SCROLLCHILDREN)
        for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        {
            RECT r;
            GetWindowRect(child, &r);
            MapWindowPoints(nullptr, hwnd, (LPPOINT)&r, 2);
            if (scroll && Width(Intersect(r, *scroll)) <= 0) continue;
            SetWindowPos(child, nullptr, r.left + dx, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    CaretScrollEnd(hwnd, dx, dy, Intersect(area, bounds));
    const int kind = cairo_region_is_empty(uncovered)                 ? NULLREGION
                     : cairo_region_num_rectangles(uncovered) == 1 ? SIMPLEREGION
                                                                     : COMPLEXREGION;
    if (updateRect)
    {
        const cairo_rectangle_int_t c = Extents(uncovered);
        *updateRect = kind == NULLREGION ? RECT{0, 0, 0, 0} : RECT{c.x, c.y, c.x + c.width, c.y + c.height};
    }
    if (update)
    {
        HRGN r = ToHrgn(uncovered);
        CombineRgn(update, r, nullptr, RGN_COPY);
        DeleteObject(r);
    }
    cairo_region_destroy(uncovered);
    return kind;
}

BOOL WINAPI ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip)
{
    const UINT flags = SW_INVALIDATE | SW_ERASE | (scroll ? 0 : SW_SCROLLCHILDREN);
    return ScrollWindowEx(hwnd, dx, dy, scroll, clip, nullptr, nullptr, flags) != ERROR;
}
