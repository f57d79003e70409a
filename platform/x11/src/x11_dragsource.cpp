// This process's drags reaching other programs: an XDND source (version 5) on a connection of
// its own. Over another client's window that declares XdndAware it offers the drag's text as
// "text/plain;charset=utf-8" and its picture as "image/png" (the clipboard bridge's
// conversions), asks with XdndPosition and waits a bounded time for the XdndStatus; the drop
// serves the XdndSelection's conversions until the target says XdndFinished. Over this
// process's own windows it offers nothing: the drag loop's own targets are there.
#include "platform/user/include/winoutsidedrag.h"
#include "platform/x11/src/x11_internal.h"
#include "platform/x11/src/x11_picture.h"
#include "winclipfmt.h"
#include "wintext.h"

#include <X11/Xatom.h>
#include <poll.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace x11
{
namespace
{
// A status or the end of a drop that does not come within these gives up.
constexpr int kStatusWaitMs = 500;
constexpr int kFinishWaitMs = 3000;
constexpr long kXdndVersion = 5;
// The drag loop's effects (kEffectNone, kEffectCopy), below the OLE layer's names.
constexpr DWORD kEffectNone = 0, kEffectCopy = 1;

class DragSource
{
public:
    explicit DragSource(Display* dpy) : m_dpy(dpy)
    {
        XSetWindowAttributes attrs{};
        attrs.override_redirect = True;
        m_win = XCreateWindow(dpy, DefaultRootWindow(dpy), -10, -10, 1, 1, 0, 0, InputOnly, CopyFromParent,
                              CWOverrideRedirect, &attrs);
        auto atom = [dpy](const char* name) { return XInternAtom(dpy, name, False); };
        m_aware = atom("XdndAware");
        m_enter = atom("XdndEnter");
        m_position = atom("XdndPosition");
        m_status = atom("XdndStatus");
        m_leave = atom("XdndLeave");
        m_drop = atom("XdndDrop");
        m_finished = atom("XdndFinished");
        m_selection = atom("XdndSelection");
        m_typeList = atom("XdndTypeList");
        m_copy = atom("XdndActionCopy");
        m_targets = atom("TARGETS");
        m_text = atom("text/plain;charset=utf-8");
        m_png = atom("image/png");
    }

    DWORD Over(POINT screen, const PlatformOutsideDragData& data)
    {
        if (!m_offered) Offer(data);
        if (m_served.empty()) return kEffectNone;
        long version = 0;
        Window target = AwareAt(screen, version);
        if (XServer* own = TheServer(); target && own && own->IsOwnWindow(target)) target = 0;
        if (target != m_target)
        {
            LeaveTarget();
            m_target = target;
            m_version = version;
            if (m_target) SendEnter();
        }
        if (!m_target) return kEffectNone;
        Send(m_position, 0, ((long)screen.x << 16) | (screen.y & 0xFFFF), CurrentTime, (long)m_copy);
        XClientMessageEvent status{};
        m_accepted = Wait(m_status, kStatusWaitMs, status) && (status.data.l[1] & 1);
        return m_accepted ? kEffectCopy : kEffectNone;
    }

    void Leave()
    {
        LeaveTarget();
        EndOffer();
    }

    DWORD Drop()
    {
        if (!m_target || !m_accepted)
        {
            Leave();
            return kEffectNone;
        }
        Send(m_drop, 0, CurrentTime, 0, 0);
        XClientMessageEvent finished{};
        const bool ended = Wait(m_finished, kFinishWaitMs, finished);
        // Before version 5 the end tells no result: a target that ends has taken the drop.
        const bool taken = ended && (m_version < 5 || (finished.data.l[1] & 1));
        m_target = 0;
        m_accepted = false;
        EndOffer();
        return taken ? kEffectCopy : kEffectNone;
    }

private:
    // The drag's conversions, and the selection and type list that name them.
    void Offer(const PlatformOutsideDragData& data)
    {
        m_offered = true;
        m_served.clear();
        if (!data.text.empty())
        {
            const std::string utf8 = PlatformToUtf8(data.text.data(), data.text.size());
            m_served[m_text] = std::vector<BYTE>(utf8.begin(), utf8.end());
        }
        if (!data.picture.empty())
            if (std::vector<BYTE> png = PngOfMetafile(data.picture); !png.empty()) m_served[m_png] = std::move(png);
        if (m_served.empty()) return;
        std::vector<Atom> types;
        for (const auto& served : m_served) types.push_back(served.first);
        XChangeProperty(m_dpy, m_win, m_typeList, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(types.data()), (int)types.size());
        XSetSelectionOwner(m_dpy, m_selection, m_win, CurrentTime);
        XFlush(m_dpy);
    }

    void EndOffer()
    {
        if (m_offered && !m_served.empty() && XGetSelectionOwner(m_dpy, m_selection) == m_win)
            XSetSelectionOwner(m_dpy, m_selection, 0, CurrentTime);
        m_served.clear();
        m_offered = false;
        XFlush(m_dpy);
    }

    void SendEnter()
    {
        std::vector<Atom> types;
        for (const auto& served : m_served) types.push_back(served.first);
        const long version = m_version < kXdndVersion ? m_version : kXdndVersion;
        // More than three types are read from the type list.
        const long more = types.size() > 3 ? 1 : 0;
        Send(m_enter, (version << 24) | more, types.size() > 0 ? (long)types[0] : 0,
             types.size() > 1 ? (long)types[1] : 0, types.size() > 2 ? (long)types[2] : 0);
    }

    void LeaveTarget()
    {
        if (m_target) Send(m_leave, 0, 0, 0, 0);
        m_target = 0;
        m_accepted = false;
    }

    // The deepest window at the root point that declares XdndAware, and its version.
    Window AwareAt(POINT screen, long& version)
    {
        const Window root = DefaultRootWindow(m_dpy);
        Window from = root, child = 0, found = 0;
        int x = 0, y = 0;
        for (int depth = 0; depth < 32; ++depth)
        {
            if (!XTranslateCoordinates(m_dpy, root, from, screen.x, screen.y, &x, &y, &child) || !child) break;
            if (long v = AwareVersion(child)) found = child, version = v;
            from = child;
        }
        return found;
    }

    long AwareVersion(Window w)
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        long version = 0;
        if (XGetWindowProperty(m_dpy, w, m_aware, 0, 1, False, XA_ATOM, &type, &format, &count, &after, &data) ==
                Success &&
            data)
        {
            // Versions below 3 are not spoken.
            if (type == XA_ATOM && format == 32 && count == 1) version = (long)*reinterpret_cast<Atom*>(data);
            XFree(data);
        }
        return version >= 3 ? version : 0;
    }

    void Send(Atom type, long l1, long l2, long l3, long l4)
    {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.display = m_dpy;
        e.xclient.window = m_target;
        e.xclient.message_type = type;
        e.xclient.format = 32;
        e.xclient.data.l[0] = (long)m_win;
        e.xclient.data.l[1] = l1;
        e.xclient.data.l[2] = l2;
        e.xclient.data.l[3] = l3;
        e.xclient.data.l[4] = l4;
        XSendEvent(m_dpy, m_target, False, NoEventMask, &e);
        XFlush(m_dpy);
    }

    // The target's message of the type, serving the selection meanwhile; false when it did not
    // come within the bound.
    bool Wait(Atom type, int ms, XClientMessageEvent& out)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;)
        {
            while (XPending(m_dpy) > 0)
            {
                XEvent ev;
                XNextEvent(m_dpy, &ev);
                if (ev.type == SelectionRequest)
                    Answer(ev.xselectionrequest);
                else if (ev.type == ClientMessage && ev.xclient.message_type == type &&
                         (Window)ev.xclient.data.l[0] == m_target)
                {
                    out = ev.xclient;
                    return true;
                }
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd pf{ConnectionNumber(m_dpy), POLLIN, 0};
            poll(&pf, 1, (int)left.count());
        }
    }

    void Answer(const XSelectionRequestEvent& req)
    {
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.display = m_dpy;
        reply.requestor = req.requestor;
        reply.selection = req.selection;
        reply.target = req.target;
        reply.time = req.time;
        reply.property = None;
        // Obsolete clients name no property: the target is the property then.
        const Atom property = req.property != None ? req.property : req.target;
        // One request carries the data: what does not fit is refused rather than cut.
        const long limit = (XExtendedMaxRequestSize(m_dpy) ? XExtendedMaxRequestSize(m_dpy) : XMaxRequestSize(m_dpy)) * 4 - 64;
        if (req.selection == m_selection && req.owner == m_win)
        {
            if (req.target == m_targets)
            {
                std::vector<Atom> atoms{m_targets};
                for (const auto& served : m_served) atoms.push_back(served.first);
                XChangeProperty(m_dpy, req.requestor, property, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<unsigned char*>(atoms.data()), (int)atoms.size());
                reply.property = property;
            }
            else if (auto it = m_served.find(req.target); it != m_served.end() && (long)it->second.size() <= limit)
            {
                XChangeProperty(m_dpy, req.requestor, property, req.target, 8, PropModeReplace, it->second.data(),
                                (int)it->second.size());
                reply.property = property;
            }
        }
        XSendEvent(m_dpy, req.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
        XFlush(m_dpy);
    }

    Display* m_dpy;
    Window m_win = 0;
    Window m_target = 0;
    long m_version = 0;
    bool m_accepted = false;
    bool m_offered = false;
    std::map<Atom, std::vector<BYTE>> m_served;
    Atom m_aware, m_enter, m_position, m_status, m_leave, m_drop, m_finished, m_selection, m_typeList, m_copy,
        m_targets, m_text, m_png;
};

// The one source, made at start-up and kept for the process; drags run on the interface thread.
DragSource* g_source = nullptr;

const PlatformOutsideDragSource kHooks{
    [](POINT screen, DWORD, const PlatformOutsideDragData& data) -> DWORD
    { return g_source ? g_source->Over(screen, data) : kEffectNone; },
    []
    {
        if (g_source) g_source->Leave();
    },
    []() -> DWORD { return g_source ? g_source->Drop() : kEffectNone; },
};
} // namespace

bool StartDragSource(const char* display)
{
    if (g_source) return true;
    Display* dpy = XOpenDisplay(display);
    if (!dpy)
    {
        PlatformDiagnostic("x11", "cannot open a connection to %s for drags: they stay in the process", display);
        return false;
    }
    g_source = new DragSource(dpy);
    PlatformSetOutsideDragSource(&kHooks);
    return true;
}

} // namespace x11
