// The screen under top-level windows of CS_SAVEBITS classes (pop-ups that fade in over it),
// taken when they are shown.
#include "platform/user/src/user_internal.h"
#include "gdi_surface.h"
#include "wingdi.h"
#include "winsyscolor.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace user
{
namespace
{
// The rectangle is in screen coordinates and matches the bitmap pixel for pixel. The map entry
// owns the bitmap, so whoever erases the entry must delete it first.
struct Saved
{
    RECT rect;
    HBITMAP bits;
};

// Guards the bitmaps as well as the map: PlatformCopySavedBits holds it while it draws from one,
// so that it cannot be deleted meanwhile.
std::mutex& SavedLock()
{
    static std::mutex lock;
    return lock;
}

std::map<HWND, Saved>& SavedBits()
{
    static auto* saved = new std::map<HWND, Saved>; // threads may still ask after main returns
    return *saved;
}

// The windows below the given one (every window for null) stacked over the desktop,
// bottom-most first.
void StackWindowsBelow(HDC target, HWND topLevel, const RECT& rect)
{
    std::vector<HWND> below;
    bool under = topLevel == nullptr;
    for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT))
    {
        if (h == topLevel)
            under = true;
        else if (under)
            below.push_back(h);
    }
    // Collected from the top down and painted in reverse, so that higher windows cover lower ones
    // as on the screen.
    for (auto it = below.rbegin(); it != below.rend(); ++it)
    {
        RECT window;
        if (!IsWindowVisible(*it) || !GetWindowRect(*it, &window)) continue;
        const RECT part = {std::max(window.left, rect.left), std::max(window.top, rect.top),
                           std::min(window.right, rect.right), std::min(window.bottom, rect.bottom)};
        // The window lies wholly outside the area, which leaves an empty or inverted overlap.
        if (part.right <= part.left || part.bottom <= part.top) continue;
        HDC source = GetWindowDC(*it);
        if (!source) continue;
        // Offsets are taken from two origins. A window starting at x 100 and an area starting at x
        // 300 copy from 200 in the window to 0 in the target.
        BitBlt(target, part.left - rect.left, part.top - rect.top, part.right - part.left, part.bottom - part.top,
               source, part.left - window.left, part.top - window.top, SRCCOPY);
        ReleaseDC(*it, source);
    }
}

// Returns a new bitmap that the caller must delete, or null for an empty area or a failed
// allocation. The screen itself is read first; piecing the picture together from windows is the
// fallback.
HBITMAP Capture(HWND topLevel, const RECT& rect)
{
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return nullptr;
    HDC screen = GetDC(nullptr);
    if (!screen) return nullptr;
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bits = mem ? CreateCompatibleBitmap(screen, width, height) : nullptr;
    if (!bits)
    {
        if (mem) DeleteDC(mem);
        ReleaseDC(nullptr, screen);
        return nullptr;
    }
    HGDIOBJ old = SelectObject(mem, bits);
    // What the screen shows there now, other programs' windows included: the window is not on
    // it yet.
    cairo_surface_t* shown = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    const bool read = Backend().ReadScreen(rect, shown) != FALSE;
    if (read)
        if (cairo_surface_t* target = GdiAcquireSurfaceToOverwrite(mem))
        {
            cairo_t* cr = cairo_create(target);
            // Replaces the pixels, alpha included, instead of blending them with whatever the new
            // bitmap holds.
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_set_source_surface(cr, shown, 0, 0);
            cairo_paint(cr);
            cairo_destroy(cr);
            GdiReleaseSurface(mem, TRUE);
        }
    cairo_surface_destroy(shown);
    // The screen could not be read, so the picture starts as plain desktop colour and this
    // library's windows are laid over it.
    if (!read)
    {
        HBRUSH desktop = CreateSolidBrush(GetSysColor(COLOR_DESKTOP));
        const RECT all = {0, 0, width, height};
        FillRect(mem, &all, desktop);
        DeleteObject(desktop);
        StackWindowsBelow(mem, topLevel, rect);
    }
    // The bitmap must leave the device context before that is deleted, so that the caller can
    // select it elsewhere.
    SelectObject(mem, old);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return bits;
}
} // namespace

void SaveBitsUnder(HWND topLevel, const RECT& screenRect)
{
    if (!(GetClassLongPtrW(topLevel, GCL_STYLE) & CS_SAVEBITS)) return;
    // Captured before the lock is taken, so that the window and drawing calls do not run under it.
    HBITMAP bits = Capture(topLevel, screenRect);
    std::lock_guard<std::mutex> g(SavedLock());
    auto& saved = SavedBits();
    // The old entry goes even when the new capture failed, so that an outdated picture is not
    // handed out later.
    if (auto it = saved.find(topLevel); it != saved.end())
    {
        DeleteObject(it->second.bits);
        saved.erase(it);
    }
    if (bits) saved[topLevel] = Saved{screenRect, bits};
}

// Does nothing for a window without saved bits, so it can be called for any window.
void DropSavedBits(HWND topLevel)
{
    std::lock_guard<std::mutex> g(SavedLock());
    auto& saved = SavedBits();
    if (auto it = saved.find(topLevel); it != saved.end())
    {
        DeleteObject(it->second.bits);
        saved.erase(it);
    }
}

} // namespace user

using namespace user;

HBITMAP PlatformCopyScreen(const RECT& screenRect)
{
    // With a null window the fallback stacks every visible window, not just those below one.
    return Capture(nullptr, screenRect);
}

// Gives the caller a bitmap of its own, so the saved one can be dropped at any time afterwards.
HBITMAP PlatformCopySavedBits(HWND topLevel, const RECT* screenRect)
{
    if (!screenRect || screenRect->right <= screenRect->left || screenRect->bottom <= screenRect->top) return nullptr;
    std::lock_guard<std::mutex> g(SavedLock());
    auto& saved = SavedBits();
    auto it = saved.find(topLevel);
    if (it == saved.end()) return nullptr;
    const RECT& kept = it->second.rect;
    // Only what was under the window is known.
    if (screenRect->left < kept.left || screenRect->top < kept.top || screenRect->right > kept.right ||
        screenRect->bottom > kept.bottom)
        return nullptr;
    const int width = screenRect->right - screenRect->left, height = screenRect->bottom - screenRect->top;
    HDC screen = GetDC(nullptr);
    HDC from = CreateCompatibleDC(screen);
    HDC to = CreateCompatibleDC(screen);
    HBITMAP copy = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    if (copy && from && to)
    {
        HGDIOBJ oldFrom = SelectObject(from, it->second.bits);
        HGDIOBJ oldTo = SelectObject(to, copy);
        // Screen positions become positions in the saved bitmap: with the saved area starting at x
        // 100, a request from x 130 reads from column 30.
        BitBlt(to, 0, 0, width, height, from, screenRect->left - kept.left, screenRect->top - kept.top, SRCCOPY);
        // The saved bitmap is taken out again because a bitmap can be in only one device context
        // at a time and cannot be deleted while selected.
        SelectObject(from, oldFrom);
        SelectObject(to, oldTo);
    }
    if (from) DeleteDC(from);
    if (to) DeleteDC(to);
    return copy;
}
