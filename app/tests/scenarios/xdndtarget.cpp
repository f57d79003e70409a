// The other program of the drag-out scenario: a bare Xlib client playing an XDND target.
#include "app/tests/scenarios/xdndtarget.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

namespace scenario
{
// Shows a window that takes drops and keeps the last one's bytes. The constructor starts the
// worker and waits for ready; Run then remembers the source from the enter message, agrees to each
// position, and asks for the selection at the drop. The source's SelectionNotify makes Run store
// the bytes, raise dropped and send the finish, in that order. The received text is guarded by the
// mutex, the flags are atomics, and the loop goes on until the destructor sets stop.
struct XDropTarget::State
{
    int x = 0, y = 0, w = 0, h = 0;
    std::string type;
    std::atomic<bool> ready{false}, stop{false}, dropped{false};
    mutable std::mutex lock;
    std::string received;
    std::thread thread;

    // Sends a status or a finish to the source, with flag as the yes or no in slot 1. The agreed
    // action goes in slot 4 of a status but in slot 2 of a finish, and is 0 when flag is 0. A
    // status leaves slots 2 and 3 at zero, an empty rectangle, so the source keeps reporting each
    // move.
    static void Reply(Display* d, Window w, Window source, const char* type, long flag)
    {
        const Atom copy = XInternAtom(d, "XdndActionCopy", False);
        XEvent r{};
        r.xclient.type = ClientMessage;
        r.xclient.window = source;
        r.xclient.message_type = XInternAtom(d, type, False);
        r.xclient.format = 32;
        r.xclient.data.l[0] = (long)w;
        r.xclient.data.l[1] = flag;
        if (std::strcmp(type, "XdndFinished") == 0) r.xclient.data.l[2] = flag ? (long)copy : 0;
        if (std::strcmp(type, "XdndStatus") == 0) r.xclient.data.l[4] = flag ? (long)copy : 0;
        XSendEvent(d, source, False, NoEventMask, &r);
        XFlush(d);
    }

    void Read(Display* d, Window w, Atom property)
    {
        Atom got = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::string bytes;
        // Reading with delete set to True clears the property for the next drop.
        if (XGetWindowProperty(d, w, property, 0, 1 << 20, True, AnyPropertyType, &got, &format, &count, &after,
                               &data) == Success &&
            data)
        {
            bytes.assign(reinterpret_cast<char*>(data), count);
            XFree(data);
        }
        // The lock is taken after the round trip to the server, so received() never waits on X. A
        // failed read stores an empty string over the previous drop's bytes.
        std::lock_guard<std::mutex> hold(lock);
        received = bytes;
    }

    void Run()
    {
        Display* d = XOpenDisplay(nullptr);
        if (!d)
        {
            // Ends the constructor's wait when there is no display; dropped then stays false.
            ready = true;
            return;
        }
        Window win = XCreateSimpleWindow(d, DefaultRootWindow(d), x, y, (unsigned)w, (unsigned)h, 0, 0, 0xF0F0F0);
        XSetWindowAttributes attrs{};
        attrs.override_redirect = True;
        // Must be set before the window is mapped: a window manager then leaves it alone, and it
        // stays at the coordinates given.
        XChangeWindowAttributes(d, win, CWOverrideRedirect, &attrs);
        // The XdndAware property holds the protocol version. It is an Atom because Xlib reads
        // format 32 data as longs.
        Atom version = 5;
        XChangeProperty(d, win, XInternAtom(d, "XdndAware", False), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&version), 1);
        XMapRaised(d, win);
        // The server has handled the map request before ready is raised, so the caller can aim a
        // drag at the window once the constructor has seen it.
        XSync(d, False);
        ready = true;
        const Atom property = XInternAtom(d, "SCENARIO_DROP", False), wanted = XInternAtom(d, type.c_str(), False);
        Window source = 0;
        while (!stop)
        {
            if (!XPending(d))
            {
                pollfd pf{ConnectionNumber(d), POLLIN, 0};
                poll(&pf, 1, 20);
                continue;
            }
            XEvent e;
            XNextEvent(d, &e);
            // Reads the client message member of the event union, so each use tests e.type first.
            auto is = [&](const char* name) { return e.xclient.message_type == XInternAtom(d, name, False); };
            if (e.type == ClientMessage && is("XdndEnter"))
                source = (Window)e.xclient.data.l[0];
            else if (e.type == ClientMessage && is("XdndPosition"))
                Reply(d, win, source, "XdndStatus", 1);
            else if (e.type == ClientMessage && is("XdndDrop"))
                XConvertSelection(d, XInternAtom(d, "XdndSelection", False), wanted, property, win,
                                  (Time)e.xclient.data.l[2]);
            else if (e.type == SelectionNotify)
            {
                if (e.xselection.property != None) Read(d, win, property);
                // Set after Read, so a caller that sees dropped finds the bytes in place. A
                // refusal sets it too, without touching received.
                dropped = true;
                // Sent last, because the source may give up its data once it hears the finish.
                Reply(d, win, source, "XdndFinished", e.xselection.property != None ? 1 : 0);
            }
        }
        XDestroyWindow(d, win);
        XCloseDisplay(d);
    }
};

XDropTarget::XDropTarget(int x, int y, int w, int h, const char* type) : m_state(new State)
{
    m_state->x = x;
    m_state->y = y;
    m_state->w = w;
    m_state->h = h;
    m_state->type = type;
    m_state->thread = std::thread([s = m_state.get()] { s->Run(); });
    // Gives up after 5 s, so a slow server can leave ready() false when the constructor returns.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!m_state->ready && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

XDropTarget::~XDropTarget()
{
    m_state->stop = true;
    m_state->thread.join();
}

bool XDropTarget::ready() const
{
    return m_state->ready.load();
}

bool XDropTarget::dropped() const
{
    return m_state->dropped.load();
}

std::string XDropTarget::received() const
{
    // The copy is made under the lock, since a further drop may replace the string at the same
    // time.
    std::lock_guard<std::mutex> hold(m_state->lock);
    return m_state->received;
}
} // namespace scenario
