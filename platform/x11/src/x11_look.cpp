// The desktop's look on the X server: the X resources and the XSETTINGS manager. Their
// changes reach the windows as a change of the system colours.
#include "platform/x11/src/x11_internal.h"
#include "platform/user/include/winsyscolorchange.h"

#include <cstdio>

namespace x11
{

void XServer::WatchSettingsManager()
{
    if (!m_settingsSelection)
    {
        char name[32];
        std::snprintf(name, sizeof name, "_XSETTINGS_S%d", m_screen);
        m_settingsSelection = XInternAtom(m_dpy, name, False);
        m_settingsAtom = XInternAtom(m_dpy, "_XSETTINGS_SETTINGS", False);
        m_resourcesAtom = XInternAtom(m_dpy, "RESOURCE_MANAGER", False);
        m_managerAtom = XInternAtom(m_dpy, "MANAGER", False);
    }
    const Window owner = XGetSelectionOwner(m_dpy, m_settingsSelection);
    // Its settings' changes and its end; a window gone meanwhile is only a recorded error.
    if (owner) XSelectInput(m_dpy, owner, PropertyChangeMask | StructureNotifyMask);
    XFlush(m_dpy);
    m_settingsOwner = owner;
}

bool XServer::HandleLookChange(const XEvent& ev)
{
    switch (ev.type)
    {
    case PropertyNotify:
        if (ev.xproperty.window == m_root && ev.xproperty.atom == m_resourcesAtom)
        {
            PlatformInjectSysColorChange();
            return true;
        }
        if (m_settingsOwner && ev.xproperty.window == m_settingsOwner &&
            ev.xproperty.atom == m_settingsAtom)
        {
            PlatformInjectSysColorChange();
            return true;
        }
        return false;
    case ClientMessage:
        // A new settings manager: its settings may differ from what there was.
        if (ev.xclient.window == m_root && ev.xclient.format == 32 &&
            ev.xclient.message_type == m_managerAtom &&
            (Atom)ev.xclient.data.l[1] == m_settingsSelection)
        {
            WatchSettingsManager();
            PlatformInjectSysColorChange();
            return true;
        }
        return false;
    case DestroyNotify:
        if (m_settingsOwner && ev.xdestroywindow.window == m_settingsOwner)
        {
            m_settingsOwner = 0;
            return true;
        }
        return false;
    default: return false;
    }
}

} // namespace x11
