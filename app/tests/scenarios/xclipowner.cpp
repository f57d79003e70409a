// The other program of the clipboard scenarios: a bare Xlib client serving one selection.
#include "app/tests/scenarios/xclipowner.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace scenario
{
// Plays both sides of a clipboard transfer, each on a worker thread with an X connection of its
// own. The owner takes CLIPBOARD and answers requests until it is stopped; the reader asks once
// and keeps the answer. Each State holds what its thread and the caller share, through atomics or
// under the mutex. The owner's constructor waits until the attempt to take the selection is over,
// while the reader's returns at once and done() is polled. Both destructors set stop and join
// before the State is freed, since the thread holds a raw pointer to it.
struct XClipboardOwner::State
{
    std::string target;
    std::vector<unsigned char> bytes;
    std::atomic<bool> stop{false};
    // Counts requests for the data itself; a request for the TARGETS list leaves it unchanged.
    std::atomic<int> served{0};
    std::mutex lock;
    std::condition_variable ready;
    bool started = false;
    bool owning = false;
    std::thread thread;

    void Run()
    {
        Display* dpy = XOpenDisplay(nullptr);
        Window win = 0;
        Atom clipboard = 0, targets = 0, mine = 0;
        if (dpy)
        {
            win = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
            clipboard = XInternAtom(dpy, "CLIPBOARD", False);
            targets = XInternAtom(dpy, "TARGETS", False);
            mine = XInternAtom(dpy, target.c_str(), False);
            XSetSelectionOwner(dpy, clipboard, win, CurrentTime);
            XSync(dpy, False);
        }
        {
            // Both flags change under the lock the constructor waits with. This block also runs
            // without a display, giving started = true and owning = false, so the constructor
            // can't hang on a failed connection.
            std::lock_guard<std::mutex> hold(lock);
            started = true;
            // XSetSelectionOwner reports no outcome, so the server is asked who holds the
            // selection now.
            owning = dpy && XGetSelectionOwner(dpy, clipboard) == win;
        }
        ready.notify_all();
        while (dpy && !stop.load())
        {
            while (XPending(dpy) > 0)
            {
                XEvent ev;
                XNextEvent(dpy, &ev);
                if (ev.type != SelectionRequest) continue;
                const XSelectionRequestEvent& req = ev.xselectionrequest;
                XSelectionEvent reply{};
                reply.type = SelectionNotify;
                reply.display = dpy;
                reply.requestor = req.requestor;
                reply.selection = req.selection;
                reply.target = req.target;
                reply.time = req.time;
                // None tells the requestor it was refused; it stays so for a target that is
                // neither TARGETS nor ours.
                reply.property = None;
                // Old-style requestors may leave the property as None; by convention the target's
                // atom then names the property.
                const Atom property = req.property != None ? req.property : req.target;
                if (req.target == targets)
                {
                    Atom list[2] = {targets, mine};
                    // Xlib takes format 32 data as an array of longs, which Atom matches in size;
                    // the count is 2 items, not bytes.
                    XChangeProperty(dpy, req.requestor, property, XA_ATOM, 32, PropModeReplace,
                                    reinterpret_cast<unsigned char*>(list), 2);
                    reply.property = property;
                }
                else if (req.target == mine)
                {
                    XChangeProperty(dpy, req.requestor, property, mine, 8, PropModeReplace, bytes.data(),
                                    (int)bytes.size());
                    reply.property = property;
                    served++;
                }
                // The notification goes out after the property is written, because the requestor
                // reads the property as soon as it arrives.
                XSendEvent(dpy, req.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
                XFlush(dpy);
            }
            // Events already read into Xlib's queue would not wake poll, so the queue is drained
            // first. The 50 ms limit bounds how long a stop goes unnoticed.
            pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
            poll(&fd, 1, 50);
        }
        if (dpy)
        {
            if (win) XDestroyWindow(dpy, win);
            XCloseDisplay(dpy);
        }
    }
};

XClipboardOwner::XClipboardOwner(const std::string& target, std::vector<unsigned char> bytes)
    : m_state(new State)
{
    // Run reads target and bytes without the lock, so both must be set before the thread starts.
    m_state->target = target;
    m_state->bytes = std::move(bytes);
    m_state->thread = std::thread([s = m_state.get()] { s->Run(); });
    std::unique_lock<std::mutex> hold(m_state->lock);
    // The predicate covers a notification sent before this wait began, as well as spurious
    // wakeups.
    m_state->ready.wait(hold, [this] { return m_state->started; });
}

XClipboardOwner::~XClipboardOwner()
{
    m_state->stop = true;
    m_state->thread.join();
}

bool XClipboardOwner::owning() const
{
    // This is the result found at startup; the event loop does not update it if another client
    // takes the selection later.
    std::lock_guard<std::mutex> hold(m_state->lock);
    return m_state->owning;
}

int XClipboardOwner::served() const
{
    return m_state->served.load();
}

// The result of one read. The worker fills bytes before it sets done, so a caller that sees done
// after an answer can fetch the complete bytes.
struct XClipboardReader::State
{
    std::string target;
    mutable std::mutex lock;
    std::vector<unsigned char> bytes;
    std::atomic<bool> done{false};
    std::atomic<bool> stop{false};
    std::thread thread;

    void Run()
    {
        Display* dpy = XOpenDisplay(nullptr);
        if (!dpy)
        {
            // Without a display the read ends at once, with bytes left empty.
            done = true;
            return;
        }
        Window win = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
        const Atom clipboard = XInternAtom(dpy, "CLIPBOARD", False);
        const Atom wanted = XInternAtom(dpy, target.c_str(), False);
        const Atom property = XInternAtom(dpy, "SCENARIO_READ", False);
        // The owner is asked to put its data in this property of our window; its SelectionNotify
        // then says whether it did.
        XConvertSelection(dpy, clipboard, wanted, property, win, CurrentTime);
        XFlush(dpy);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done.load() && !stop.load() && std::chrono::steady_clock::now() < until)
        {
            while (XPending(dpy) > 0)
            {
                XEvent ev;
                XNextEvent(dpy, &ev);
                if (ev.type != SelectionNotify) continue;
                if (ev.xselection.property != None)
                {
                    Atom type = 0;
                    int format = 0;
                    unsigned long count = 0, after = 0;
                    unsigned char* data = nullptr;
                    // The length is in 32-bit units, so 1 << 20 reads up to 4 MiB. True deletes
                    // the property once it has been read to its end.
                    if (XGetWindowProperty(dpy, win, property, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count,
                                           &after, &data) == Success &&
                        data)
                    {
                        std::lock_guard<std::mutex> hold(lock);
                        // Xlib returns format 32 items as longs, so 3 items take 24 bytes where
                        // long has 8; 3 items of format 8 take 3 bytes.
                        bytes.assign(data, data + count * (format == 32 ? sizeof(long) : (size_t)format / 8));
                    }
                    if (data) XFree(data);
                }
                done = true;
            }
            pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
            poll(&fd, 1, 20);
        }
        // Timeout and stop end here too, so done by itself does not mean that data came.
        done = true;
        XDestroyWindow(dpy, win);
        XCloseDisplay(dpy);
    }
};

XClipboardReader::XClipboardReader(const std::string& target) : m_state(new State)
{
    m_state->target = target;
    m_state->thread = std::thread([s = m_state.get()] { s->Run(); });
}

XClipboardReader::~XClipboardReader()
{
    m_state->stop = true;
    m_state->thread.join();
}

bool XClipboardReader::done() const
{
    return m_state->done.load();
}

std::vector<unsigned char> XClipboardReader::bytes() const
{
    std::lock_guard<std::mutex> hold(m_state->lock);
    return m_state->bytes;
}
} // namespace scenario
