// The back end chosen at start and the headless screen.
#include "platform/user/src/user_internal.h"
#include "gdi_surface.h"
#include "winsync.h"
#include "wintime.h"

#include <atomic>
#include <chrono>
#include <map>

namespace user
{

namespace
{

// Blocks one thread until another wakes it. The wake is kept as a flag under the mutex, so a Wake
// that comes before the Wait is not lost: the predicate is already true and Wait returns at once.
class HeadlessWaiter : public PlatformWaiter
{
public:
    void Wait(DWORD timeoutMs) override
    {
        std::unique_lock<std::mutex> l(m_lock);
        // INFINITE is 0xFFFFFFFF, which taken as milliseconds would end after about 49.7 days, so
        // it gets an untimed wait.
        if (timeoutMs == INFINITE)
            m_cond.wait(l, [this] { return m_woken; });
        else
            m_cond.wait_for(l, std::chrono::milliseconds(timeoutMs), [this] { return m_woken; });
        // Reset after a timeout as well as after a wake. Several wakes before one Wait count as a
        // single wake.
        m_woken = false;
    }
    void Wake() override
    {
        {
            std::lock_guard<std::mutex> g(m_lock);
            m_woken = true;
        }
        m_cond.notify_all();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_cond;
    bool m_woken = false;
};

// A screen nobody sees: surfaces are plain images and what was painted is only recorded.
class Headless : public PlatformUserBackend
{
public:
    cairo_surface_t* CreateSurface(HWND, int width, int height) override
    {
        return PlatformCreateBlankSurface(width, height);
    }
    void WindowChanged(HWND topLevel, const RECT&, BOOL) override
    {
        std::lock_guard<std::mutex> g(m_lock);
        // A window that still exists keeps its records; only the call that follows its destruction
        // clears them.
        if (IsWindow(topLevel)) return;
        m_presented.erase(topLevel);
        m_imeCancels.erase(topLevel);
        // A caret's position is kept for its own window, a child as often as not, and the
        // children went with the top-level window.
        std::erase_if(m_imePositions, [](const auto& held) { return !IsWindow(held.first); });
        std::erase_if(m_imeFonts, [](const auto& held) { return !IsWindow(held.first); });
        std::erase_if(m_imeConverting, [](const auto& held) { return !IsWindow(held.first); });
    }
    void Present(HWND topLevel, cairo_surface_t*, const RECT& changed) override
    {
        std::lock_guard<std::mutex> g(m_lock);
        auto it = m_presented.find(topLevel);
        if (it == m_presented.end())
        {
            // The first rectangle is stored as it is, since merging it with an empty {0, 0, 0, 0}
            // would stretch it to the origin.
            m_presented[topLevel] = changed;
            return;
        }
        RECT& r = it->second;
        // Grows to the bounding box of both: {0, 0, 10, 10} and {20, 5, 30, 8} give {0, 0, 30,
        // 10}, including the gap between them.
        r = {std::min(r.left, changed.left), std::min(r.top, changed.top), std::max(r.right, changed.right),
             std::max(r.bottom, changed.bottom)};
    }
    void SetCursor(HCURSOR) override {}
    void SetGrab(HWND) override {}
    int GetMonitors(PLATFORM_MONITOR*, int) override { return 0; }
    void SetImePosition(HWND hwnd, POINT caret) override
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_imePositions[hwnd] = caret;
    }
    std::unique_ptr<PlatformWaiter> CreateWaiter() override { return std::make_unique<HeadlessWaiter>(); }
    // The injected compositions carry their whole text with every step: there is nothing to
    // drop, only the request to count.
    void ImeCancel(HWND topLevel) override
    {
        std::lock_guard<std::mutex> g(m_lock);
        // A missing entry starts at zero, so the first cancel makes it 1.
        m_imeCancels[topLevel]++;
    }

    BOOL ImeAtCaret() override { return m_atCaret.load() ? TRUE : FALSE; }
    void SetImeFont(HWND hwnd, const LOGFONTW& font) override
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_imeFonts[hwnd] = font;
    }
    // A method that keeps the state it was told: what the program reads back is its own.
    void SetImeConverting(HWND hwnd, BOOL converting) override
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_imeConverting[hwnd] = converting ? 1 : 0;
    }
    int ImeConverting(HWND hwnd) override
    {
        std::lock_guard<std::mutex> g(m_lock);
        auto it = m_imeConverting.find(hwnd);
        // -1 means the window was never told a state, as distinct from 0 for told off and 1 for
        // told on.
        return it == m_imeConverting.end() ? -1 : it->second;
    }
    // A null font is allowed and asks only whether one was recorded. On FALSE the caller's
    // structure is left untouched.
    BOOL ImeFont(HWND hwnd, LOGFONTW* font)
    {
        std::lock_guard<std::mutex> g(m_lock);
        auto it = m_imeFonts.find(hwnd);
        if (it == m_imeFonts.end()) return FALSE;
        if (font) *font = it->second;
        return TRUE;
    }
    std::atomic<bool> m_atCaret{true};

    // Reading also resets: after two cancels the first call returns 2 and the next returns 0.
    int TakeImeCancels(HWND topLevel)
    {
        std::lock_guard<std::mutex> g(m_lock);
        auto it = m_imeCancels.find(topLevel);
        if (it == m_imeCancels.end()) return 0;
        const int n = it->second;
        m_imeCancels.erase(it);
        return n;
    }

    BOOL ImePosition(HWND hwnd, POINT* at)
    {
        std::lock_guard<std::mutex> g(m_lock);
        auto it = m_imePositions.find(hwnd);
        if (it == m_imePositions.end()) return FALSE;
        if (at) *at = it->second;
        return TRUE;
    }

    // Hands over the area gathered since the last take and forgets it, so the next Present starts
    // a new one. An all-zero rectangle means nothing was presented.
    RECT Take(HWND topLevel)
    {
        std::lock_guard<std::mutex> g(m_lock);
        auto it = m_presented.find(topLevel);
        if (it == m_presented.end()) return RECT{0, 0, 0, 0};
        RECT r = it->second;
        m_presented.erase(it);
        return r;
    }

private:
    // Guards the maps below; m_atCaret is atomic and is read and written without it.
    std::mutex m_lock;
    std::map<HWND, RECT> m_presented;
    std::map<HWND, POINT> m_imePositions;
    std::map<HWND, int> m_imeCancels;
    std::map<HWND, LOGFONTW> m_imeFonts;
    std::map<HWND, int> m_imeConverting;
};

std::mutex g_backendLock;
// Read and written only under g_backendLock. It is a candidate until the first Backend() call
// copies it to g_backend, which then never changes again.
PlatformUserBackend* g_installed = nullptr;
std::atomic<PlatformUserBackend*> g_backend{nullptr};

Headless& TheHeadless()
{
    // Never deleted, so the reference stays good even for calls made while static objects are
    // being destroyed at exit.
    static Headless* headless = new Headless;
    return *headless;
}

} // namespace

PlatformUserBackend& Backend()
{
    // The fast path takes no lock. The acquire pairs with the release store below, so a thread
    // that sees the pointer also sees what was written before it was published.
    PlatformUserBackend* b = g_backend.load(std::memory_order_acquire);
    if (b) return *b;
    std::lock_guard<std::mutex> g(g_backendLock);
    // Looked at again under the lock, because another thread may have made the choice while this
    // one waited.
    b = g_backend.load();
    if (!b)
    {
        b = g_installed ? g_installed : &TheHeadless();
        g_backend.store(b, std::memory_order_release);
    }
    return *b;
}

} // namespace user

using namespace user;

cairo_surface_t* PlatformCreateBlankSurface(int width, int height)
{
    return GdiCreateWhiteSurface(width, height);
}

BOOL PlatformSetUserBackend(PlatformUserBackend* backend)
{
    std::lock_guard<std::mutex> g(g_backendLock);
    // Once Backend() has made its choice, callers may hold the reference, so a later change is
    // refused. Before that the last call wins, and null brings back the headless screen.
    if (g_backend.load()) return FALSE;
    g_installed = backend;
    return TRUE;
}

RECT PlatformHeadlessTakePresented(HWND topLevel)
{
    // Goes to the headless object directly, not through Backend(), so asking does not fix the
    // choice of back end. The other headless calls below do the same.
    return TheHeadless().Take(topLevel);
}

BOOL PlatformHeadlessImePosition(HWND hwnd, POINT* at)
{
    return TheHeadless().ImePosition(hwnd, at);
}

int PlatformHeadlessTakeImeCancels(HWND topLevel)
{
    return TheHeadless().TakeImeCancels(topLevel);
}

BOOL PlatformHeadlessImeFont(HWND hwnd, LOGFONTW* font)
{
    return TheHeadless().ImeFont(hwnd, font);
}

int PlatformHeadlessImeConverting(HWND hwnd)
{
    return TheHeadless().ImeConverting(hwnd);
}

void PlatformHeadlessSetImeAtCaret(BOOL atCaret)
{
    TheHeadless().m_atCaret = atCaret != FALSE;
}
