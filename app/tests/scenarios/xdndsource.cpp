// The other program of the drop scenario: a bare Xlib client playing an XDND source of files
// or text.
#include "app/tests/scenarios/xdndsource.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace scenario
{
// Plays one drag from start to finish against a target window, on a worker thread. Run takes the
// XdndSelection, sends enter and position straight away, and then lets the target's messages drive
// it: a status leads to a drop or a leave, a selection request is served, and a finish ends the
// loop. The inputs are fixed before the thread starts, and the results come back through atomics.
// One limit of 5 s covers the whole exchange.
struct XDropSource::State
{
    unsigned long target = 0;
    int x = 0, y = 0;
    std::string list;
    std::string type;
    std::atomic<bool> done{false};
    std::atomic<bool> stop{false};
    std::atomic<bool> accepted{false};
    std::atomic<bool> finishedAccepted{false};
    std::thread thread;

    // Builds one XDND client message. Slot 0 carries our window, which is where the target sends
    // its replies; l1 to l4 fill the remaining slots, whose meaning depends on the message type.
    void Send(Display* d, Window src, const char* type, long l1, long l2, long l3, long l4)
    {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = (Window)target;
        e.xclient.message_type = XInternAtom(d, type, False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = (long)src;
        e.xclient.data.l[1] = l1;
        e.xclient.data.l[2] = l2;
        e.xclient.data.l[3] = l3;
        e.xclient.data.l[4] = l4;
        XSendEvent(d, (Window)target, False, NoEventMask, &e);
        XFlush(d);
    }

    // Answers the target's request for the data. For another type, or with no property to write
    // to, the reply keeps property None, which is a refusal.
    void Serve(Display* d, const XSelectionRequestEvent& r, Atom uri)
    {
        XSelectionEvent n{};
        n.type = SelectionNotify;
        n.requestor = r.requestor;
        n.selection = r.selection;
        n.target = r.target;
        n.time = r.time;
        n.property = None;
        if (r.target == uri && r.property != None)
        {
            XChangeProperty(d, r.requestor, r.property, uri, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(list.data()), (int)list.size());
            n.property = r.property;
        }
        XSendEvent(d, r.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&n));
        XFlush(d);
    }

    void Run()
    {
        Display* d = XOpenDisplay(nullptr);
        if (!d)
        {
            // With no display the drag is over at once and both accepted flags stay false.
            done = true;
            return;
        }
        Window src = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
        const Atom selection = XInternAtom(d, "XdndSelection", False);
        const Atom uri = XInternAtom(d, type.c_str(), False);
        const Atom copy = XInternAtom(d, "XdndActionCopy", False);
        const Atom status = XInternAtom(d, "XdndStatus", False);
        const Atom finished = XInternAtom(d, "XdndFinished", False);
        // Ownership comes before the first message, so a target that asks for the data finds an
        // owner.
        XSetSelectionOwner(d, selection, src, CurrentTime);
        // The protocol version sits in the top byte: 5L << 24 is 0x05000000. The low bit is clear,
        // which means the types are listed in the message itself, here just one.
        Send(d, src, "XdndEnter", 5L << 24, (long)uri, 0, 0);
        // Root coordinates are packed as x in the high 16 bits and y in the low: x = 100, y = 50
        // gives 0x00640032. The mask keeps the sign bits of a negative y out of x.
        Send(d, src, "XdndPosition", 0, ((long)x << 16) | (y & 0xFFFF), CurrentTime, (long)copy);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        bool dropped = false;
        while (!done.load() && !stop.load() && std::chrono::steady_clock::now() < until)
        {
            while (XPending(d) > 0)
            {
                XEvent e;
                XNextEvent(d, &e);
                if (e.type == ClientMessage && e.xclient.message_type == status)
                {
                    // Bit 0 of the status is the target's yes or no. Later statuses still update
                    // the flag, but dropped keeps them from sending a second drop or leave.
                    accepted = (e.xclient.data.l[1] & 1) != 0;
                    if (!dropped)
                    {
                        // A refused drag leaves; an accepted one drops.
                        if (accepted)
                            Send(d, src, "XdndDrop", 0, CurrentTime, 0, 0);
                        else
                        {
                            Send(d, src, "XdndLeave", 0, 0, 0, 0);
                            // No finish follows a leave, so the drag ends here.
                            done = true;
                        }
                        dropped = true;
                    }
                }
                else if (e.type == ClientMessage && e.xclient.message_type == finished)
                {
                    // Stored before done, so a caller that sees done through this path reads the
                    // final answer.
                    finishedAccepted = (e.xclient.data.l[1] & 1) != 0;
                    done = true;
                }
                else if (e.type == SelectionRequest)
                    Serve(d, e.xselectionrequest, uri);
            }
            pollfd fd{ConnectionNumber(d), POLLIN, 0};
            poll(&fd, 1, 20);
        }
        // Also reached by timeout or stop; finishedAccepted tells a completed drop from those.
        done = true;
        XDestroyWindow(d, src);
        XCloseDisplay(d);
    }
};

XDropSource::XDropSource(unsigned long target, int x, int y, const std::string& data, const char* type)
    : m_state(new State)
{
    // The type is copied into a string, so the caller's pointer need not outlive the constructor.
    m_state->type = type;
    m_state->target = target;
    m_state->x = x;
    m_state->y = y;
    m_state->list = data;
    m_state->thread = std::thread([s = m_state.get()] { s->Run(); });
}

XDropSource::~XDropSource()
{
    // Run checks stop between polls of 20 ms, so the join does not wait for the 5 s limit.
    m_state->stop = true;
    m_state->thread.join();
}

bool XDropSource::done() const
{
    return m_state->done.load();
}

bool XDropSource::accepted() const
{
    return m_state->accepted.load();
}

bool XDropSource::finishedAccepted() const
{
    return m_state->finishedAccepted.load();
}
} // namespace scenario
