// The pump: X events become the window layer's input, in the server's order.
#include "platform/win32/src/win32_clipboard_internal.h"
#include "platform/x11/src/x11_internal.h"
#include "shellapi.h"
#include "platform/user/include/winsyscmd.h"
#include "platform/user/include/winoutsidedrag.h"
#include "wininput.h"
#include "wintext.h"

#include <climits>

#include <X11/Xatom.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/Xrandr.h>

namespace x11
{

namespace
{

// A thread that handles events may wait again inside a handler (a cross-thread send): it
// must not read the next events before the current one is done.
thread_local bool t_pumping = false;

// Dropped text is outside input: read whole only up to this size.
constexpr long kMaxDropTextBytes = 4L << 20;

// Strict UTF-8 to UTF-16 through the platform's conversion: false for a truncated, overlong or
// surrogate sequence, or a code point past the last.
bool DecodeDropUtf8(const unsigned char* p, size_t n, std::u16string& out)
{
    out.clear();
    if (n == 0) return true;
    if (n > (size_t)INT_MAX) return false;
    const char* text = reinterpret_cast<const char*>(p);
    const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, (int)n, nullptr, 0);
    if (units <= 0) return false;
    out.resize((size_t)units);
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, (int)n, out.data(), units) == units;
}

#ifndef WM_MOUSEHWHEEL
#define WM_MOUSEHWHEEL 0x020E
#endif

} // namespace

bool XServer::Pump()
{
    if (t_pumping) return false;
    std::unique_lock<std::mutex> g(m_pumpLock, std::try_to_lock);
    if (!g.owns_lock()) return false;
    t_pumping = true;
    while (XPending(m_dpy) > 0)
    {
        XEvent ev;
        XNextEvent(m_dpy, &ev);
        handled.fetch_add(1, std::memory_order_relaxed);
        // The input method takes the keys it composes with, while its server is there: a key
        // sent to a dead one waits for ever for the answer.
        const bool key = ev.type == KeyPress || ev.type == KeyRelease;
        if (key && (m_imDead || (m_xim && !InputMethodAlive())))
        {
            Handle(ev);
            continue;
        }
        if (XFilterEvent(&ev, None))
        {
            // A composing key still reaches the window, as the key the input method processed:
            // with the composition's step when the input method draws on the spot, plain otherwise.
            if (ev.type == KeyPress && HwndOf(ev.xkey.window))
            {
                imeKey = PlatformX11KeysymToVk(XLookupKeysym(&ev.xkey, 0));
                if (!(m_style & XIMPreeditCallbacks))
                {
                    BOOL extended = FALSE;
                    UINT scan = PlatformX11ScanOf(ev.xkey.keycode, &extended);
                    PlatformInjectKeyScan(WM_KEYDOWN, VK_PROCESSKEY, 0, scan, extended);
                }
            }
            continue;
        }
        Handle(ev);
    }
    FlushEndedPreedits();
    InputMethodChanged();
    // The input method's locale names the screen's input language.
    if (WORD language = m_imLanguage.exchange(0))
        if (language != LOWORD((ULONG_PTR)GetKeyboardLayout(0))) PlatformSetInputLanguage(language);
    AppActivation();
    t_pumping = false;
    g.unlock();
    RunTextDrop();
    RunTouches();
    return true;
}

void XServer::Handle(XEvent& ev)
{
    if (m_randrEvent >= 0 &&
        (ev.type == m_randrEvent + RRScreenChangeNotify || ev.type == m_randrEvent + RRNotify))
    {
        XRRUpdateConfiguration(&ev);
        RefreshMonitors(true);
        return;
    }
    if (m_fixesEvent >= 0 && ev.type == m_fixesEvent + XFixesSelectionNotify)
    {
        win32_clipboard::ScreenOwnerChanged();
        return;
    }
    if (HandleLookChange(ev)) return;
    switch (ev.type)
    {
    case GenericEvent:
        HandleGeneric(ev);
        break;
    case KeyPress:
    case KeyRelease:
        HandleKey(ev.xkey, HwndOf(ev.xkey.window));
        break;
    case ButtonPress:
    case ButtonRelease:
        HandleButton(ev.xbutton);
        break;
    case MotionNotify:
        PlatformInjectMouse(WM_MOUSEMOVE, POINT{ev.xmotion.x_root, ev.xmotion.y_root}, 0);
        break;
    case Expose:
        if (HWND h = HwndOf(ev.xexpose.window))
            Reexpose(h, RECT{ev.xexpose.x, ev.xexpose.y, ev.xexpose.x + ev.xexpose.width,
                             ev.xexpose.y + ev.xexpose.height});
        break;
    case GraphicsExpose:
        // A scroll's copy found part of its source hidden: that part is sent again.
        if (HWND h = HwndOf(ev.xgraphicsexpose.drawable))
            Reexpose(h, RECT{ev.xgraphicsexpose.x, ev.xgraphicsexpose.y,
                             ev.xgraphicsexpose.x + ev.xgraphicsexpose.width,
                             ev.xgraphicsexpose.y + ev.xgraphicsexpose.height});
        break;
    case FocusIn:
    case FocusOut:
        // The input context follows the X focus.
        if (HWND h = HwndOf(ev.xfocus.window))
        {
            {
                std::lock_guard<std::mutex> g(m_lock);
                auto it = m_windows.find(h);
                if (it != m_windows.end()) it->second.xFocused = ev.type == FocusIn;
            }
            ApplyIcFocus(h);
            // A keyboard grab (a window manager's switcher) borrows the focus for a moment only.
            if (ev.xfocus.mode == NotifyNormal || ev.xfocus.mode == NotifyWhileGrabbed) m_focusMoved = true;
        }
        break;
    case ClientMessage:
        HandleClientMessage(ev.xclient, HwndOf(ev.xclient.window));
        break;
    case SelectionNotify:
        HandleSelection(ev.xselection);
        break;
    case ConfigureNotify:
        HandleConfigure(ev.xconfigure);
        break;
    case MappingNotify:
        // A new keyboard layout (or a key given a new symbol): later keys are read by it.
        XRefreshKeyboardMapping(&ev.xmapping);
        break;
    case PropertyNotify:
        if (ev.xproperty.window == m_root && ev.xproperty.atom == A(m_dpy).netWorkarea) RefreshMonitors(true);
        if (ev.xproperty.atom == A(m_dpy).wmState)
            if (HWND h = HwndOf(ev.xproperty.window)) HandleWmState(h, ev.xproperty.window);
        break;
    default:
        break;
    }
}

void XServer::AppActivation()
{
    if (!m_focusMoved.exchange(false)) return;
    bool active = false;
    {
        std::lock_guard<std::mutex> g(m_lock);
        for (const auto& [hwnd, w] : m_windows)
            active = active || w.xFocused;
    }
    if (!active)
    {
        // The focus leaving one of our windows for another comes as two events that may be
        // read apart: the server says where the focus is now.
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(m_dpy, &focus, &revert);
        active = HwndOf(focus) != nullptr;
    }
    if (active == m_appActive) return;
    m_appActive = active;
    PlatformInjectAppActivation(active ? TRUE : FALSE);
}

void XServer::HandleKey(XKeyEvent& ev, HWND hwnd)
{
    keysHandled.fetch_add(1, std::memory_order_relaxed);
    bool down = ev.type == KeyPress;
    // The unshifted keysym names the key; the text comes from the layout (and the input method).
    KeySym sym = XLookupKeysym(&ev, 0);
    UINT vk = PlatformX11KeysymToVk(sym);
    if (!vk)
    {
        KeySym shifted = XLookupKeysym(&ev, 1);
        vk = PlatformX11KeysymToVk(shifted);
    }
    BOOL extended = FALSE;
    UINT scan = PlatformX11ScanOf(ev.keycode, &extended);
    // An input method hands keys back without the Shift and Control presses around them (it
    // keeps those): the event's own state says which of them are held.
    if (vk != VK_SHIFT && vk != VK_CONTROL && vk != VK_MENU)
    {
        const struct
        {
            unsigned mask;
            UINT vk;
        } held[] = {{ShiftMask, VK_SHIFT}, {ControlMask, VK_CONTROL}};
        for (const auto& m : held)
            if (((ev.state & m.mask) != 0) != ((PlatformInjectedKeyState((int)m.vk) & 0x8000) != 0))
                PlatformInjectKey((ev.state & m.mask) ? WM_KEYDOWN : WM_KEYUP, m.vk, 0);
    }
    std::u16string text;
    if (down)
    {
        XIC xic = IcOf(hwnd);
        char buf[64];
        KeySym got = 0;
        int n = 0;
        if (xic)
        {
            Status status = 0;
            n = Xutf8LookupString(xic, &ev, buf, sizeof buf - 1, &got, &status);
            if (status != XLookupChars && status != XLookupBoth) n = 0;
        }
        else
            n = XLookupString(&ev, buf, sizeof buf - 1, &got, nullptr);
        if (n > 0) text = PlatformFromUtf8(std::string_view(buf, (size_t)n));
        // The input method's commit ends the window's composition with its result.
        if (xic && !text.empty() && Commit(hwnd, text)) return;
    }
    // Control characters come from the window layer's own translation (Return, Tab, Ctrl+letters).
    WCHAR first = (!text.empty() && text[0] >= 0x20 && text[0] != 0x7F) ? text[0] : 0;
    if (!vk && !first) return;
    UINT message = down ? WM_KEYDOWN : WM_KEYUP;
    if (vk)
        PlatformInjectKeyScan(message, vk, first, scan, extended);
    else
        PlatformInjectKeyScan(message, VK_PACKET, first, scan, extended);
    // Text longer than one unit (a surrogate pair, a composed sequence) follows as packets.
    for (size_t i = 1; down && first && i < text.size(); ++i)
    {
        PlatformInjectKey(WM_KEYDOWN, VK_PACKET, text[i]);
        PlatformInjectKey(WM_KEYUP, VK_PACKET, 0);
    }
}

void XServer::HandleButton(XButtonEvent& ev)
{
    POINT at{ev.x_root, ev.y_root};
    bool down = ev.type == ButtonPress;
    switch (ev.button)
    {
    case Button1:
        PlatformInjectMouse(down ? WM_LBUTTONDOWN : WM_LBUTTONUP, at, 0);
        break;
    case Button2:
        PlatformInjectMouse(down ? WM_MBUTTONDOWN : WM_MBUTTONUP, at, 0);
        break;
    case Button3:
        PlatformInjectMouse(down ? WM_RBUTTONDOWN : WM_RBUTTONUP, at, 0);
        break;
    case Button4:
    case Button5:
    case 6:
    case 7:
        // One notch each way; the release of a wheel "button" means nothing.
        if (down)
        {
            int delta = (ev.button == Button4 || ev.button == 7) ? 120 : -120;
            UINT message = ev.button <= Button5 ? WM_MOUSEWHEEL : WM_MOUSEHWHEEL;
            PlatformInjectMouse(message, at, MAKEWPARAM(0, (WORD)(short)delta));
        }
        break;
    default:
        break;
    }
}

void XServer::HandleClientMessage(XClientMessageEvent& ev, HWND hwnd)
{
    const Atoms& a = A(m_dpy);
    if (ev.message_type == a.wmProtocols && (Atom)ev.data.l[0] == a.wmDeleteWindow)
    {
        // The window manager's close goes the close button's road.
        if (hwnd) PostMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        return;
    }
    if (ev.message_type == a.wmProtocols && (Atom)ev.data.l[0] == a.netWmPing)
    {
        // The answer is the ping itself, sent back to the root.
        XEvent reply{};
        reply.xclient = ev;
        reply.xclient.window = m_root;
        XSendEvent(m_dpy, m_root, False, SubstructureNotifyMask | SubstructureRedirectMask, &reply);
        XFlush(m_dpy);
        return;
    }
    if (ev.message_type == a.xdndEnter)
    {
        TextDragLeave();
        m_drag = DragState{};
        m_drag.source = (Window)ev.data.l[0];
        m_drag.target = ev.window;
        if (ev.data.l[1] & 1)
        {
            // More than three types: the source lists them in XdndTypeList.
            Atom type = 0;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(m_dpy, m_drag.source, a.xdndTypeList, 0, 1024, False, XA_ATOM, &type,
                                   &format, &count, &after, &data) == Success &&
                data)
            {
                for (unsigned long i = 0; i < count; ++i)
                    if (reinterpret_cast<Atom*>(data)[i] == a.uriList) m_drag.uriList = true;
                m_drag.text = TextTypeOf(reinterpret_cast<Atom*>(data), count);
                XFree(data);
            }
        }
        else
        {
            Atom types[3];
            for (int i = 2; i < 5; ++i)
            {
                types[i - 2] = (Atom)ev.data.l[i];
                if (types[i - 2] == a.uriList) m_drag.uriList = true;
            }
            m_drag.text = TextTypeOf(types, 3);
        }
        // Files go their own road; text only without them.
        if (m_drag.uriList) m_drag.text = 0;
        return;
    }
    if (ev.message_type == a.xdndPosition)
    {
        if ((Window)ev.data.l[0] != m_drag.source) return;
        m_drag.at = POINT{(LONG)((unsigned long)ev.data.l[2] >> 16), (LONG)(ev.data.l[2] & 0xFFFF)};
        if (m_drag.text)
        {
            SendXdndStatus(TextDragOver());
            return;
        }
        m_drag.accepter = m_drag.uriList ? PlatformDropTargetAt(m_drag.at) : nullptr;
        SendXdndStatus(m_drag.accepter != nullptr);
        return;
    }
    if (ev.message_type == a.xdndLeave)
    {
        if ((Window)ev.data.l[0] != m_drag.source) return;
        TextDragLeave();
        m_drag = DragState{};
        return;
    }
    if (ev.message_type == a.xdndDrop)
    {
        if ((Window)ev.data.l[0] != m_drag.source) return;
        if (!m_drag.accepter && !m_drag.textTaken)
        {
            TextDragLeave();
            FinishDrop(false);
            return;
        }
        const Atom type = m_drag.textTaken ? m_drag.text : a.uriList;
        XConvertSelection(m_dpy, a.xdndSelection, type, a.dropData, m_drag.target, (Time)ev.data.l[2]);
        XFlush(m_dpy);
        return;
    }
}

void XServer::SendToDragSource(Atom type, long l1, long l2, long l4)
{
    XEvent reply{};
    reply.xclient.type = ClientMessage;
    reply.xclient.display = m_dpy;
    reply.xclient.window = m_drag.source;
    reply.xclient.message_type = type;
    reply.xclient.format = 32;
    reply.xclient.data.l[0] = (long)m_drag.target;
    reply.xclient.data.l[1] = l1;
    reply.xclient.data.l[2] = l2;
    reply.xclient.data.l[4] = l4;
    XSendEvent(m_dpy, m_drag.source, False, NoEventMask, &reply);
    XFlush(m_dpy);
}

void XServer::SendXdndStatus(bool accept)
{
    const Atoms& a = A(m_dpy);
    // Accepted, and positions wanted again as the pointer moves; the copy action when accepted.
    SendToDragSource(a.xdndStatus, accept ? 3 : 2, 0, accept ? (long)a.xdndActionCopy : 0);
}

Atom XServer::TextTypeOf(const Atom* types, unsigned long count)
{
    const Atoms& a = A(m_dpy);
    const Atom plainUtf8 = XInternAtom(m_dpy, "text/plain;charset=utf-8", False);
    const Atom plain = XInternAtom(m_dpy, "text/plain", False);
    for (Atom want : {a.utf8String, plainUtf8, plain})
        for (unsigned long i = 0; i < count; ++i)
            if (types[i] == want) return want;
    return 0;
}

bool XServer::TextDragOver()
{
    const PlatformOutsideTextDrag* hooks = PlatformGetOutsideTextDrag();
    if (!hooks) return false;
    m_drag.textOver = true;
    // The protocol carries no key state; the button is down while dragging.
    m_drag.textTaken = hooks->over(m_drag.at, MK_LBUTTON) != 0; // not DROPEFFECT_NONE
    return m_drag.textTaken;
}

void XServer::TextDragLeave()
{
    if (!m_drag.textOver) return;
    m_drag.textOver = m_drag.textTaken = false;
    if (const PlatformOutsideTextDrag* hooks = PlatformGetOutsideTextDrag()) hooks->leave();
}

bool XServer::TakeDropText(XSelectionEvent& ev)
{
    const PlatformOutsideTextDrag* hooks = PlatformGetOutsideTextDrag();
    TextDrop drop{m_drag.source, m_drag.target, m_drag.at, {}};
    bool ok = false;
    if (ev.property != None)
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // Whole or not at all: more than the cap left behind refuses the drop.
        if (XGetWindowProperty(m_dpy, ev.requestor, ev.property, 0, kMaxDropTextBytes / 4, True, AnyPropertyType,
                               &type, &format, &count, &after, &data) == Success &&
            data)
        {
            // Pieces (INCR) are not read: a drop that large is past the cap anyway.
            ok = format == 8 && type != XInternAtom(m_dpy, "INCR", False) && after == 0 &&
                 DecodeDropUtf8(data, count, drop.text);
            XFree(data);
        }
    }
    // A terminator some sources send is no part of the text.
    while (!drop.text.empty() && drop.text.back() == 0)
        drop.text.pop_back();
    m_drag.textOver = m_drag.textTaken = false;
    if (!hooks) return false;
    if (!ok || drop.text.empty())
    {
        hooks->leave();
        return false;
    }
    m_textDrops.push_back(std::move(drop));
    return true;
}

void XServer::RunTextDrop()
{
    std::vector<TextDrop> drops;
    {
        // Never waited for: a pump on another thread may be sending to this one.
        std::unique_lock<std::mutex> g(m_pumpLock, std::try_to_lock);
        if (!g.owns_lock() || m_textDrops.empty()) return;
        drops.swap(m_textDrops);
    }
    const PlatformOutsideTextDrag* hooks = PlatformGetOutsideTextDrag();
    for (const TextDrop& d : drops)
    {
        const bool taken = hooks && hooks->drop(d.at, d.text.data(), d.text.size()) != 0;
        SendXdndFinished(d.source, d.target, taken);
    }
}

void XServer::SendXdndFinished(Window source, Window target, bool accepted)
{
    const Atoms& a = A(m_dpy);
    XEvent reply{};
    reply.xclient.type = ClientMessage;
    reply.xclient.display = m_dpy;
    reply.xclient.window = source;
    reply.xclient.message_type = a.xdndFinished;
    reply.xclient.format = 32;
    reply.xclient.data.l[0] = (long)target;
    reply.xclient.data.l[1] = accepted ? 1 : 0;
    reply.xclient.data.l[2] = accepted ? (long)a.xdndActionCopy : 0;
    XSendEvent(m_dpy, source, False, NoEventMask, &reply);
    XFlush(m_dpy);
}

void XServer::FinishDrop(bool accepted)
{
    SendXdndFinished(m_drag.source, m_drag.target, accepted);
    m_drag = DragState{};
}

void XServer::HandleSelection(XSelectionEvent& ev)
{
    const Atoms& a = A(m_dpy);
    if (ev.selection != a.xdndSelection || !m_drag.source) return;
    if (m_drag.textOver)
    {
        if (TakeDropText(ev))
            m_drag = DragState{};
        else
            FinishDrop(false);
        return;
    }
    std::string list;
    if (ev.property != None)
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // A list of 4096 long paths stays well under 4 MiB; anything beyond is cut.
        if (XGetWindowProperty(m_dpy, ev.requestor, ev.property, 0, 1 << 20, True, AnyPropertyType, &type,
                               &format, &count, &after, &data) == Success &&
            data)
        {
            if (format == 8) list.assign(reinterpret_cast<char*>(data), count);
            XFree(data);
        }
    }
    std::vector<std::u16string> files = PlatformX11FilesOfUriList(list);
    HWND target = m_drag.accepter;
    bool accepted = !files.empty() && IsWindow(target);
    if (accepted)
    {
        POINT client = m_drag.at;
        ScreenToClient(target, &client);
        RECT rc{};
        GetClientRect(target, &rc);
        BOOL inClient =
            client.x >= rc.left && client.x < rc.right && client.y >= rc.top && client.y < rc.bottom;
        HDROP drop = PlatformCreateDrop(files, client, inClient);
        if (!PostMessageW(target, WM_DROPFILES, (WPARAM)drop, 0))
        {
            DragFinish(drop);
            accepted = false;
        }
    }
    FinishDrop(accepted);
}

} // namespace x11
