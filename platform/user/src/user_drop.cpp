// Dropped files: the accept mark, the drop handle and the target under a point.
#include "platform/user/include/shellapi.h"
#include "platform/user/include/winoutsidedrag.h"
#include "platform/user/src/user_internal.h"

#include <algorithm>
#include <atomic>
#include <set>

namespace user
{

namespace
{

// Hands out lists of dropped files as handles and answers queries on them. PlatformCreateDrop
// makes a Drop whose address is the handle, DragQueryFileW and DragQueryPoint read it, and
// DragFinish deletes it. g_drops holds the live ones under g_dropLock. The accept mark is a window
// style bit that DragAcceptFiles sets and PlatformDropTargetAt looks for.
struct Drop
{
    std::vector<std::u16string> files;
    POINT point{};
    BOOL inClient = FALSE;
};

std::mutex g_dropLock;
std::set<Drop*> g_drops; // the handles given out and not yet finished

// Compares the handle's address without following it, so a finished or foreign handle gives
// nullptr. The caller must hold g_dropLock.
Drop* FindDrop(HDROP h)
{
    auto it = g_drops.find(reinterpret_cast<Drop*>(h));
    return it == g_drops.end() ? nullptr : *it;
}

} // namespace

} // namespace user

using namespace user;

void WINAPI DragAcceptFiles(HWND hwnd, BOOL accept)
{
    LONG ex = GetWindowLongW(hwnd, GWL_EXSTYLE);
    SetWindowLongW(hwnd, GWL_EXSTYLE, accept ? (ex | WS_EX_ACCEPTFILES) : (ex & ~WS_EX_ACCEPTFILES));
}

UINT WINAPI DragQueryFileW(HDROP h, UINT index, LPWSTR file, UINT size)
{
    // Held through the copy as well, so that DragFinish on another thread cannot delete the Drop
    // meanwhile.
    std::lock_guard<std::mutex> g(g_dropLock);
    Drop* d = FindDrop(h);
    if (!d) return 0;
    if (index == 0xFFFFFFFFu) return (UINT)d->files.size();
    if (index >= d->files.size()) return 0;
    const std::u16string& f = d->files[index];
    // The length leaves out the terminator, so the caller's buffer needs one more unit.
    if (!file) return (UINT)f.size();
    if (size == 0) return 0;
    // size includes the terminator: with size 5, a name of 9 units is cut to 4.
    UINT n = std::min<UINT>((UINT)f.size(), size - 1);
    std::copy(f.begin(), f.begin() + n, file);
    file[n] = 0;
    return n;
}

BOOL WINAPI DragQueryPoint(HDROP h, POINT* point)
{
    std::lock_guard<std::mutex> g(g_dropLock);
    Drop* d = FindDrop(h);
    if (!d || !point) return FALSE;
    *point = d->point;
    // FALSE may also mean a point outside the client area; the point is filled in all the same.
    return d->inClient;
}

void WINAPI DragFinish(HDROP h)
{
    std::lock_guard<std::mutex> g(g_dropLock);
    if (Drop* d = FindDrop(h))
    {
        g_drops.erase(d);
        delete d;
    }
}

HDROP PlatformCreateDrop(const std::vector<std::u16string>& files, POINT clientPoint, BOOL inClient)
{
    auto* d = new Drop{files, clientPoint, inClient};
    std::lock_guard<std::mutex> g(g_dropLock);
    g_drops.insert(d);
    return reinterpret_cast<HDROP>(d);
}

HWND PlatformDropTargetAt(POINT screen)
{
    for (HWND h = WindowFromPoint(screen); h; h = GetParent(h))
    {
        if (GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) return h;
        if (!(GetWindowLongW(h, GWL_STYLE) & WS_CHILD)) break; // owners do not take their popups' drops
    }
    return nullptr;
}

namespace
{
// Only the pointer is kept, so the hooks must outlive their registration.
std::atomic<const PlatformOutsideTextDrag*> g_outsideTextDrag{nullptr};
} // namespace

void PlatformSetOutsideTextDrag(const PlatformOutsideTextDrag* hooks)
{
    g_outsideTextDrag.store(hooks);
}

const PlatformOutsideTextDrag* PlatformGetOutsideTextDrag()
{
    return g_outsideTextDrag.load();
}

namespace
{
std::atomic<const PlatformOutsideDragSource*> g_outsideDragSource{nullptr};
} // namespace

void PlatformSetOutsideDragSource(const PlatformOutsideDragSource* hooks)
{
    g_outsideDragSource.store(hooks);
}

const PlatformOutsideDragSource* PlatformGetOutsideDragSource()
{
    return g_outsideDragSource.load();
}
