// The confined pointer on the X server: a pointer grab whose confine-to window is an input-only
// window over the rectangle. It lies below every other window, so it never takes the pointer's
// events; the grab keeps the pointer inside it whoever moves it (the user, XTest, a warp).
#include "platform/x11/src/x11_internal.h"

#include <algorithm>

namespace x11
{

void XServer::ConfinePointer(const RECT* screen)
{
    Window confine = 0;
    {
        std::lock_guard<std::mutex> g(m_lock);
        confine = m_confine;
    }
    if (!screen)
    {
        {
            std::lock_guard<std::mutex> g(m_lock);
            m_confine = 0;
        }
        RegrabPointer();
        if (confine) XDestroyWindow(m_dpy, confine);
        XFlush(m_dpy);
        return;
    }
    const int width = std::max<LONG>(1, screen->right - screen->left);
    const int height = std::max<LONG>(1, screen->bottom - screen->top);
    if (confine)
        XMoveResizeWindow(m_dpy, confine, screen->left, screen->top, width, height);
    else
    {
        XSetWindowAttributes attrs{};
        attrs.override_redirect = True;
        confine = XCreateWindow(m_dpy, m_root, screen->left, screen->top, width, height, 0, 0, InputOnly,
                                CopyFromParent, CWOverrideRedirect, &attrs);
        XMapWindow(m_dpy, confine);
    }
    XLowerWindow(m_dpy, confine);
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_confine = confine;
    }
    RegrabPointer();
    XFlush(m_dpy);
}

void XServer::RegrabPointer()
{
    Window top = 0, confine = 0;
    bool captured = false;
    {
        std::lock_guard<std::mutex> g(m_lock);
        top = m_grabTop;
        captured = top != 0;
        confine = m_confine;
        // Without a capture the confinement still needs a grab: on one of our windows, whose
        // own events then arrive as usual.
        if (!top && confine)
            for (auto& w : m_windows)
                if (w.second.mapped && w.second.xw)
                {
                    top = w.second.xw;
                    break;
                }
    }
    if (!top)
    {
        XUngrabPointer(m_dpy, CurrentTime);
        XFlush(m_dpy);
        return;
    }
    // The capture's grab reports everything to its window; the confinement's alone lets each
    // of our windows have its own. A grab of ours already active is changed in place.
    const Bool ownerEvents = captured ? False : True;
    XGrabPointer(m_dpy, top, ownerEvents, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                 GrabModeAsync, GrabModeAsync, confine ? confine : None, None, CurrentTime);
    XFlush(m_dpy);
}

} // namespace x11
