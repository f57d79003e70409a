// The input method through XIM: one input context per X window, focused with the window.
// Composed text arrives through Xutf8LookupString with the key that commits it.
#include "platform/x11/src/x11_internal.h"

namespace x11
{

void XServer::OpenInputMethod()
{
    // The program's locale chooses the input method (XMODIFIERS); without support, keys stay plain.
    if (!XSupportsLocale()) return;
    XSetLocaleModifiers("");
    m_xim = XOpenIM(m_dpy, nullptr, nullptr, nullptr);
    if (!m_xim) return;
    XIMStyles* styles = nullptr;
    bool nothing = false;
    if (!XGetIMValues(m_xim, XNQueryInputStyle, &styles, nullptr) && styles)
    {
        for (unsigned short i = 0; i < styles->count_styles; ++i)
            if (styles->supported_styles[i] == (XIMPreeditNothing | XIMStatusNothing)) nothing = true;
        XFree(styles);
    }
    if (!nothing)
    {
        XCloseIM(m_xim);
        m_xim = nullptr;
    }
}

XIC XServer::CreateIc(Window xw, HWND)
{
    XIC xic = XCreateIC(m_xim, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, xw, XNFocusWindow,
                        xw, nullptr);
    if (!xic) return nullptr;
    // The input method may want more events than the window asked for.
    long mask = 0;
    if (!XGetICValues(xic, XNFilterEvents, &mask, nullptr) && mask)
    {
        XWindowAttributes attrs;
        XGetWindowAttributes(m_dpy, xw, &attrs);
        XSelectInput(m_dpy, xw, attrs.your_event_mask | mask);
    }
    return xic;
}

void XServer::SetImePosition(HWND hwnd, POINT caret)
{
    HWND top = GetAncestor(hwnd, GA_ROOT);
    POINT p = caret;
    ClientToScreen(hwnd, &p);
    RECT r{};
    GetWindowRect(top, &r);
    XIC xic = nullptr;
    {
        std::lock_guard<std::mutex> g(m_lock);
        auto it = m_windows.find(top);
        if (it != m_windows.end()) xic = it->second.xic;
    }
    if (!xic) return;
    XPoint spot{(short)(p.x - r.left), (short)(p.y - r.top)};
    XVaNestedList list = XVaCreateNestedList(0, XNSpotLocation, &spot, nullptr);
    XSetICValues(xic, XNPreeditAttributes, list, nullptr);
    XFree(list);
}

} // namespace x11
