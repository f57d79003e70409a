// Touch screens through XInput2: every window of ours asks for its touch events; a contact on a
// touch window reaches it as WM_TOUCH, on any other window the first contact works the left
// button. The server then sends no pointer events made from these touches.
#include "platform/x11/src/x11_internal.h"
#include "user_backend.h"
#include "wininput.h"
#include "wintime.h"

#include <X11/extensions/XInput2.h>

#include <cmath>
#include <utility>

namespace x11
{
void XServer::OpenTouch()
{
    int event = 0, error = 0, major = 2, minor = 2;
    if (!XQueryExtension(m_dpy, "XInputExtension", &m_xiOpcode, &event, &error) ||
        XIQueryVersion(m_dpy, &major, &minor) != Success || major < 2 || (major == 2 && minor < 2))
        m_xiOpcode = -1;
}

void XServer::SelectTouch(Window xw)
{
    if (m_xiOpcode < 0) return;
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_TouchBegin);
    XISetMask(bits, XI_TouchUpdate);
    XISetMask(bits, XI_TouchEnd);
    XIEventMask mask{};
    mask.deviceid = XIAllMasterDevices;
    mask.mask_len = sizeof(bits);
    mask.mask = bits;
    XISelectEvents(m_dpy, xw, &mask, 1);
}

void XServer::HandleGeneric(XEvent& ev)
{
    if (m_xiOpcode < 0 || ev.xcookie.extension != m_xiOpcode || !XGetEventData(m_dpy, &ev.xcookie)) return;
    const int type = ev.xcookie.evtype;
    if (type == XI_TouchBegin || type == XI_TouchUpdate || type == XI_TouchEnd)
    {
        const XIDeviceEvent* e = static_cast<const XIDeviceEvent*>(ev.xcookie.data);
        // A touch another client owns for now comes again once it is ours.
        if (!(type == XI_TouchUpdate && (e->flags & XITouchPendingEnd)))
            HandleTouch(type, (unsigned)e->detail, e->root_x, e->root_y);
    }
    XFreeEventData(m_dpy, &ev.xcookie);
}

void XServer::HandleTouch(int type, unsigned id, double rootX, double rootY)
{
    const XTouchPhase phase = type == XI_TouchBegin ? XTouchBegin : type == XI_TouchEnd ? XTouchEnd : XTouchUpdate;
    const POINT at{(LONG)std::lround(rootX), (LONG)std::lround(rootY)};
    TOUCHINPUT in{};
    HWND target = nullptr;
    if (!m_touch.Translate(phase, id, rootX, rootY, GetTickCount(), WindowFromPoint(at), &in, &target)) return;
    if (!IsWindow(target))
    {
        m_touch.Forget(target);
        return;
    }
    if (IsTouchWindow(target, nullptr))
    {
        m_touches.push_back(QueuedTouch{target, in});
        return;
    }
    if (!(in.dwFlags & TOUCHEVENTF_PRIMARY)) return;
    const UINT message = phase == XTouchBegin ? WM_LBUTTONDOWN : phase == XTouchEnd ? WM_LBUTTONUP : WM_MOUSEMOVE;
    PlatformInjectMouse(message, at, 0);
}

void XServer::RunTouches()
{
    std::vector<QueuedTouch> touches;
    {
        // Never waited for: a pump on another thread may be sending to this one.
        std::unique_lock<std::mutex> g(m_pumpLock, std::try_to_lock);
        if (!g.owns_lock() || m_touches.empty()) return;
        touches.swap(m_touches);
    }
    for (const QueuedTouch& t : touches)
        if (IsWindow(t.target)) PlatformSendTouchInput(t.target, &t.input, 1);
}
} // namespace x11
