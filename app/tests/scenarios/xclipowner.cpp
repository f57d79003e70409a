// The other program of the clipboard scenarios: a bare Xlib client serving one selection.
#include "app/tests/scenarios/xclipowner.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace scenario
{
struct XClipboardOwner::State
{
    std::string target;
    std::vector<unsigned char> bytes;
    std::atomic<bool> stop{false};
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
            std::lock_guard<std::mutex> hold(lock);
            started = true;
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
                reply.property = None;
                const Atom property = req.property != None ? req.property : req.target;
                if (req.target == targets)
                {
                    Atom list[2] = {targets, mine};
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
                XSendEvent(dpy, req.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
                XFlush(dpy);
            }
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
    m_state->target = target;
    m_state->bytes = std::move(bytes);
    m_state->thread = std::thread([s = m_state.get()] { s->Run(); });
    std::unique_lock<std::mutex> hold(m_state->lock);
    m_state->ready.wait(hold, [this] { return m_state->started; });
}

XClipboardOwner::~XClipboardOwner()
{
    m_state->stop = true;
    m_state->thread.join();
}

bool XClipboardOwner::owning() const
{
    std::lock_guard<std::mutex> hold(m_state->lock);
    return m_state->owning;
}

int XClipboardOwner::served() const
{
    return m_state->served.load();
}
} // namespace scenario
