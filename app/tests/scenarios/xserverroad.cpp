// The user's input sent through the X server, and the server's pixels read back.
#include "app/tests/scenarios/xserverroad.h"

#include "platform/x11/include/x11_backend.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>

namespace scenario
{
namespace
{
Display* D(void* dpy)
{
    return static_cast<Display*>(dpy);
}

unsigned ButtonOf(UINT message)
{
    switch (message)
    {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: return Button1;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: return Button2;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return Button3;
    default: return 0;
    }
}
} // namespace

XServerRoad::XServerRoad()
{
    Display* dpy = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    if (dpy && !XTestQueryExtension(dpy, &event, &error, &major, &minor))
    {
        XCloseDisplay(dpy);
        dpy = nullptr;
    }
    m_dpy = dpy;
    // Requests to the window manager are sent to the root, for the substructure's listeners.
    // (at once: a program's first window may ask before this road's first settling).
    if (dpy)
    {
        XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
        XSync(dpy, False);
    }
}

bool XServerRoad::FollowActivations()
{
    Display* dpy = D(m_dpy);
    const Atom active = XInternAtom(dpy, "_NET_ACTIVE_WINDOW", False);
    bool moved = false;
    XSync(dpy, False);
    while (XPending(dpy) > 0)
    {
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type != ClientMessage || ev.xclient.message_type != active) continue;
        XWindowAttributes a{};
        // Only a window that shows can have the focus (it may have gone meanwhile).
        if (!XGetWindowAttributes(dpy, ev.xclient.window, &a) || a.map_state != IsViewable) continue;
        XSetInputFocus(dpy, ev.xclient.window, RevertToPointerRoot, CurrentTime);
        moved = true;
    }
    return moved;
}

XServerRoad::~XServerRoad()
{
    if (m_dpy) XCloseDisplay(D(m_dpy));
}

void XServerRoad::SendKeysym(unsigned long keysym, bool down)
{
    const KeyCode code = keysym ? XKeysymToKeycode(D(m_dpy), keysym) : 0;
    if (!code)
    {
        char name[32];
        std::snprintf(name, sizeof name, "0x%lX", keysym);
        throw std::logic_error(std::string("the server's keyboard has no key for keysym ") + name);
    }
    XTestFakeKeyEvent(D(m_dpy), code, down ? True : False, CurrentTime);
}

void XServerRoad::Key(UINT message, UINT virtualKey, WCHAR unit)
{
    if (!m_dpy) throw std::logic_error("no X server to type on");
    // A user types what the keyboard has keys for; the rest is the input method's to compose.
    if (virtualKey == VK_PACKET)
    {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", (unsigned)unit);
        throw std::logic_error(std::string("no key of the layout types ") + code + ": compose it");
    }
    SendKeysym(PlatformX11VkToKeysym(virtualKey), message == WM_KEYDOWN || message == WM_SYSKEYDOWN);
    ++m_keysSent;
}

void XServerRoad::Tap(unsigned long keysym, bool shift)
{
    if (shift) SendKeysym(XK_Shift_L, true);
    SendKeysym(keysym, true);
    SendKeysym(keysym, false);
    if (shift) SendKeysym(XK_Shift_L, false);
    // What the input method keeps for its composition never comes back: no key is waited for.
    Settle();
}

void XServerRoad::Mouse(UINT message, POINT screen, WPARAM data)
{
    if (!m_dpy) throw std::logic_error("no X server to point on");
    Display* dpy = D(m_dpy);
    XTestFakeMotionEvent(dpy, -1, screen.x, screen.y, CurrentTime);
    if (message == WM_MOUSEWHEEL)
    {
        // A notch a press of the wheel's button: 4 turns away from the user, 5 towards.
        const int delta = (SHORT)HIWORD(data);
        const unsigned button = delta > 0 ? 4 : 5;
        for (int n = 0; n < (delta > 0 ? delta : -delta) / WHEEL_DELTA; ++n)
        {
            XTestFakeButtonEvent(dpy, button, True, CurrentTime);
            XTestFakeButtonEvent(dpy, button, False, CurrentTime);
        }
    }
    else if (const unsigned button = ButtonOf(message))
    {
        const bool down = message == WM_LBUTTONDOWN || message == WM_MBUTTONDOWN || message == WM_RBUTTONDOWN;
        XTestFakeButtonEvent(dpy, button, down ? True : False, CurrentTime);
    }
    XFlush(dpy);
}

void XServerRoad::Settle()
{
    if (!m_dpy) return;
    // Our requests are handled once this returns, and the events they made were written to
    // the program's connection before our reply; the program's own round trip reads them in.
    XSync(D(m_dpy), False);
    unsigned handled = PlatformX11Sync();
    // A window the program activated gets the focus, and the program hears of it.
    if (FollowActivations()) handled += PlatformX11Sync();
    using Clock = std::chrono::steady_clock;
    if (PlatformX11InputMethodOpen())
    {
        // The input method hands keys back (or their composition) in its own time: every key
        // sent is waited for, and then a moment in which nothing more comes.
        const auto end = Clock::now() + std::chrono::milliseconds(3000);
        int quiet = 0;
        while ((quiet < 3 || PlatformX11KeysHandled() - m_keysMark < m_keysSent) && Clock::now() < end)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            handled = PlatformX11Sync();
            quiet = handled ? 0 : quiet + 1;
        }
    }
    m_keysMark = PlatformX11KeysHandled();
    m_keysSent = 0;
}

bool XServerRoad::FindWindowNamed(const std::string& part, RECT& screen)
{
    if (!m_dpy) return false;
    Display* dpy = D(m_dpy);
    XSync(dpy, False);
    const Window root = DefaultRootWindow(dpy);
    const Atom netName = XInternAtom(dpy, "_NET_WM_NAME", False), utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    Window parent = 0, rootBack = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(dpy, root, &rootBack, &parent, &children, &count)) return false;
    bool found = false;
    for (unsigned i = count; i-- > 0 && !found;) // the topmost first
    {
        std::string name;
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(dpy, children[i], netName, 0, 1024, False, utf8, &type, &format, &items, &after,
                               &data) == Success &&
            data)
        {
            name.assign(reinterpret_cast<char*>(data), items);
            XFree(data);
        }
        else if (char* plain = nullptr; XFetchName(dpy, children[i], &plain) && plain)
        {
            name = plain;
            XFree(plain);
        }
        XWindowAttributes a{};
        if (name.find(part) == std::string::npos || !XGetWindowAttributes(dpy, children[i], &a) ||
            a.map_state != IsViewable)
            continue;
        screen = RECT{a.x, a.y, a.x + a.width, a.y + a.height};
        found = true;
    }
    if (children) XFree(children);
    return found;
}

cairo_surface_t* XServerRoad::ReadScreen(const RECT& area)
{
    Settle();
    return PlatformX11ReadScreen(area);
}
} // namespace scenario
