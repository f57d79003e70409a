// Touch contacts from XInput2: a bounded table of the contacts that are down, each bound to the
// window it began on, as Windows delivers touch.
#include "platform/x11/src/x11_touch.h"

#include <cmath>

namespace x11
{
// Turns begin, move and end events into TOUCHINPUT samples by means of a small unordered table of
// live contacts. Translate looks the id up through Find, adds a row at a begin and removes it at
// an end; Forget drops the rows of one window.
int XTouchContacts::Find(unsigned id) const
{
    for (int i = 0; i < m_count; i++)
        if (m_contacts[i].id == id) return i;
    return -1;
}

bool XTouchContacts::Translate(XTouchPhase phase, unsigned id, double rootX, double rootY, DWORD time, HWND under,
                               TOUCHINPUT* out, HWND* target)
{
    int at = Find(id);
    if (phase == XTouchBegin)
    {
        if (at >= 0 || m_count >= kMax || !under) return false;
        // Primary is given only when the table is empty: if contact 1 lifts while 2 stays down, a
        // new contact 3 is still secondary.
        if (m_count == 0)
        {
            m_primary = id;
            m_hasPrimary = true;
        }
        at = m_count++;
        m_contacts[at] = Contact{id, under};
    }
    else if (at < 0)
        return false;
    TOUCHINPUT in{};
    in.x = (LONG)std::lround(rootX * 100.0);
    in.y = (LONG)std::lround(rootY * 100.0);
    in.dwID = id;
    in.dwTime = time;
    in.dwFlags = phase == XTouchBegin ? TOUCHEVENTF_DOWN : phase == XTouchEnd ? TOUCHEVENTF_UP : TOUCHEVENTF_MOVE;
    if (m_hasPrimary && id == m_primary) in.dwFlags |= TOUCHEVENTF_PRIMARY;
    *out = in;
    *target = m_contacts[at].target;
    if (phase == XTouchEnd)
    {
        // The last row fills the gap, so row order means nothing; the target had to be read before
        // this overwrites it.
        m_contacts[at] = m_contacts[--m_count];
        if (m_hasPrimary && id == m_primary) m_hasPrimary = false;
    }
    return true;
}

void XTouchContacts::Forget(HWND hwnd)
{
    for (int i = 0; i < m_count;)
        if (m_contacts[i].target == hwnd)
            m_contacts[i] = m_contacts[--m_count];
        else
            i++;
    if (m_count == 0) m_hasPrimary = false;
}
} // namespace x11
