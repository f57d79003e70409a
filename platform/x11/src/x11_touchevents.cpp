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
// Finds XInput2 and the pen devices, then routes their events to windows. OpenTouch sets the
// opcode and pen list that SelectTouch and HandleGeneric rely on, so it has to run before them.
// HandleGeneric unpacks an event and passes it to HandleTouch or HandlePen. Touch samples for
// touch windows wait in m_touches until RunTouches sends them, while other windows get mouse input
// at once and pen messages are posted.
void XServer::OpenTouch()
{
    int event = 0, error = 0, major = 2, minor = 2;
    // Touch events came with XInput 2.2, so 2.1 counts as absent. An opcode of -1 turns
    // SelectTouch and HandleGeneric into no-ops.
    if (!XQueryExtension(m_dpy, "XInputExtension", &m_xiOpcode, &event, &error) ||
        XIQueryVersion(m_dpy, &major, &minor) != Success || major < 2 || (major == 2 && minor < 2))
        m_xiOpcode = -1;
    if (m_xiOpcode < 0) return;
    // With True the atom is only looked up, not created, and is 0 when the server has no such
    // name; the test of pressure below then keeps an axis without a label from matching.
    Atom pressure = XInternAtom(m_dpy, "Abs Pressure", True);
    int count = 0;
    XIDeviceInfo* devices = XIQueryDevice(m_dpy, XIAllDevices, &count);
    for (int i = 0; devices && i < count; ++i)
    {
        bool hasPressure = false;
        for (int c = 0; c < devices[i].num_classes; ++c)
            if (devices[i].classes[c]->type == XIValuatorClass && pressure &&
                reinterpret_cast<XIValuatorClassInfo*>(devices[i].classes[c])->label == pressure)
                hasPressure = true;
        if (IsPenDevice(devices[i].name, devices[i].use == XISlavePointer, hasPressure))
            m_penDevices.push_back(devices[i].deviceid);
    }
    if (devices) XIFreeDeviceInfo(devices);
}

bool XServer::IsPen(int device) const
{
    for (int pen : m_penDevices)
        if (pen == device) return true;
    return false;
}

void XServer::SelectTouch(Window xw)
{
    if (m_xiOpcode < 0) return;
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_TouchBegin);
    XISetMask(bits, XI_TouchUpdate);
    XISetMask(bits, XI_TouchEnd);
    XIEventMask mask{};
    // Touches are asked for through the master devices; the event still names the physical screen
    // in sourceid, which HandleTouch uses to find the axes.
    mask.deviceid = XIAllMasterDevices;
    mask.mask_len = sizeof(bits);
    mask.mask = bits;
    XISelectEvents(m_dpy, xw, &mask, 1);
    // A pen's own device: its motion and buttons (the pointer it moves still sends the mouse's).
    for (int pen : m_penDevices)
    {
        unsigned char penBits[XIMaskLen(XI_LASTEVENT)] = {};
        XISetMask(penBits, XI_Motion);
        XISetMask(penBits, XI_ButtonPress);
        XISetMask(penBits, XI_ButtonRelease);
        XIEventMask penMask{};
        // Selected on the pen itself, so that the event's deviceid is the number IsPen looks for.
        penMask.deviceid = pen;
        penMask.mask_len = sizeof(penBits);
        penMask.mask = penBits;
        XISelectEvents(m_dpy, xw, &penMask, 1);
    }
}

void XServer::HandleGeneric(XEvent& ev)
{
    // The extension is compared first, so data is fetched for XInput events only. Once
    // XGetEventData has succeeded, every path must reach XFreeEventData below, so don't return
    // early in between.
    if (m_xiOpcode < 0 || ev.xcookie.extension != m_xiOpcode || !XGetEventData(m_dpy, &ev.xcookie)) return;
    const int type = ev.xcookie.evtype;
    if (type == XI_TouchBegin || type == XI_TouchUpdate || type == XI_TouchEnd)
    {
        const XIDeviceEvent* e = static_cast<const XIDeviceEvent*>(ev.xcookie.data);
        // A touch another client owns for now comes again once it is ours.
        if (!(type == XI_TouchUpdate && (e->flags & XITouchPendingEnd)))
            HandleTouch(type, *e);
    }
    else if (type == XI_Motion || type == XI_ButtonPress || type == XI_ButtonRelease)
    {
        const XIDeviceEvent* e = static_cast<const XIDeviceEvent*>(ev.xcookie.data);
        if (IsPen(e->deviceid)) HandlePen(type, *e);
    }
    XFreeEventData(m_dpy, &ev.xcookie);
}

// Asks the server once per device and answers from m_touchAxes afterwards. A failed query is
// stored too, as default axes whose major is -1, and ApplyContactArea then leaves the sample
// without a size.
const XTouchAxes& XServer::TouchAxes(int device)
{
    auto known = m_touchAxes.find(device);
    if (known != m_touchAxes.end()) return known->second;
    XTouchAxisLabels labels;
    labels.major = XInternAtom(m_dpy, "Abs MT Touch Major", True);
    labels.minor = XInternAtom(m_dpy, "Abs MT Touch Minor", True);
    labels.positionX = XInternAtom(m_dpy, "Abs MT Position X", True);
    labels.positionY = XInternAtom(m_dpy, "Abs MT Position Y", True);
    XTouchAxes axes;
    int count = 0;
    if (XIDeviceInfo* info = XIQueryDevice(m_dpy, device, &count))
    {
        const int screen = DefaultScreen(m_dpy);
        if (count > 0)
            axes = TouchAxesOf(info[0].classes, info[0].num_classes, labels, DisplayWidth(m_dpy, screen),
                               DisplayHeight(m_dpy, screen));
        XIFreeDeviceInfo(info);
    }
    return m_touchAxes[device] = axes;
}

void XServer::HandleTouch(int type, const XIDeviceEvent& e)
{
    const XTouchPhase phase = type == XI_TouchBegin ? XTouchBegin : type == XI_TouchEnd ? XTouchEnd : XTouchUpdate;
    const POINT at{(LONG)std::lround(e.root_x), (LONG)std::lround(e.root_y)};
    TOUCHINPUT in{};
    HWND target = nullptr;
    // The window under the point matters only at a begin; later events go to the window stored
    // then, even when the finger has slid off it.
    if (!m_touch.Translate(phase, (unsigned)e.detail, e.root_x, e.root_y, GetTickCount(), WindowFromPoint(at), &in,
                           &target))
        return;
    // Has to follow Translate, which overwrites the whole sample and would wipe out the contact
    // area.
    ApplyContactArea(TouchAxes(e.sourceid), e.valuators, &in);
    if (!IsWindow(target))
    {
        // The window was destroyed with the contact still down. With its rows gone, further moves
        // and the end of that contact are unknown to Translate and stop there.
        m_touch.Forget(target);
        return;
    }
    if (IsTouchWindow(target, nullptr))
    {
        m_touches.push_back(QueuedTouch{target, in});
        return;
    }
    // One finger drives the mouse: a second finger on such a window is dropped, so it can't press
    // or release the button in the middle of a drag.
    if (!(in.dwFlags & TOUCHEVENTF_PRIMARY)) return;
    const UINT message = phase == XTouchBegin ? WM_LBUTTONDOWN : phase == XTouchEnd ? WM_LBUTTONUP : WM_MOUSEMOVE;
    PlatformInjectMouse(message, at, 0);
}

void XServer::HandlePen(int type, const XIDeviceEvent& e)
{
    const XPenStrokes::Kind kind = type == XI_ButtonPress     ? XPenStrokes::PenPress
                                   : type == XI_ButtonRelease ? XPenStrokes::PenRelease
                                                              : XPenStrokes::PenMotion;
    const POINT at{(LONG)std::lround(e.root_x), (LONG)std::lround(e.root_y)};
    UINT message = 0;
    WPARAM w = 0;
    LPARAM l = 0;
    HWND target = nullptr;
    // Only presses and releases pass on detail, which holds the button number there; motion passes
    // 0.
    if (!m_pens.Translate(kind, e.deviceid, kind == XPenStrokes::PenMotion ? 0 : e.detail, e.root_x, e.root_y,
                          WindowFromPoint(at), &message, &w, &l, &target))
        return;
    if (!IsWindow(target))
    {
        m_pens.Forget(target);
        return;
    }
    // Posted: the window's own thread handles it, as the mouse message the pen also makes.
    PostMessageW(target, message, w, l);
}

void XServer::RunTouches()
{
    // The queue is swapped into a local list so that the lock is released before any window
    // procedure runs. If the lock is taken, the samples stay in m_touches for a later call.
    std::vector<QueuedTouch> touches;
    {
        // Never waited for: a pump on another thread may be sending to this one.
        std::unique_lock<std::mutex> g(m_pumpLock, std::try_to_lock);
        if (!g.owns_lock() || m_touches.empty()) return;
        touches.swap(m_touches);
    }
    // Checked again for each sample, since a window may have been destroyed after queuing, even by
    // the handler of the sample before. Samples go out one at a time in queue order.
    for (const QueuedTouch& t : touches)
        if (IsWindow(t.target)) PlatformSendTouchInput(t.target, &t.input, 1);
}
} // namespace x11
