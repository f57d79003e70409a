// The input filter's rules, one function per stage of a sample's way through it.
#include "document/player/touch/esinputfilter.h"

#include <utility>

namespace
{
// Reduces mouse, pen and touch samples to one followed contact and drops mouse messages that
// merely echo a pen or touch. OnInput sends a primary sample (flag 0x2000) through UpdateModes
// first, which may swallow it; button samples then go to OnButtonSample and the rest to
// OnFirstSample or OnFollowedSample, depending on whether m_trackedId is free. Id 0 is the mouse,
// and a null result means there is nothing to pass on.
constexpr DWORD kFilterFreeId = (DWORD)-1;
// A mouse message this soon after the last pen or touch sample is its echo.
constexpr DWORD kFilterEchoMs = 500;
// One filter is in use at a time; the echo bookkeeping outlives a player's filter.
int g_filterSharedEcho = 0;

int FilterKindOf(const TOUCHPOINT& s)
{
    return s.flags & 0x0F00;
}
} // namespace

esInputFilter::esInputFilter()
{
    for (int i = 0; i < kSlots; i++)
    {
        m_order[i] = i;
        m_slots[i] = TOUCHPOINT{};
    }
    m_second = TOUCHPOINT{};
    m_second.id = kFilterFreeId;
    m_third = m_second;
}

int esInputFilter::GetSharedEcho()
{
    return g_filterSharedEcho;
}

void esInputFilter::SetSharedEcho(int value)
{
    g_filterSharedEcho = value;
}

int esInputFilter::AddNew(const TOUCHPOINT& sample)
{
    if (m_count >= kSlots) return -1;
    ITEM(m_count) = sample;
    return m_count++;
}

int esInputFilter::Find(unsigned long id) const
{
    for (int i = 0; i < m_count; i++)
        if (m_slots[m_order[i]].id == (DWORD)id) return i;
    return -1;
}

// Only the order entries are swapped, the slots keep their contents. Removing position 0 of three
// turns the order 0, 1, 2 into 2, 1, 0 with a count of 2.
void esInputFilter::Remove(int position)
{
    if (position < 0 || position >= m_count) return;
    const int last = --m_count;
    if (position != last) std::swap(m_order[position], m_order[last]);
}

void esInputFilter::DropContacts()
{
    m_count = 0;
    m_trackedId = kFilterFreeId;
    m_reportedId = kFilterFreeId;
}

// Returns 1 when the sample ends here; the result is then null, so OnInput reports nothing.
int esInputFilter::UpdateModes(const TOUCHPOINT& s, const TOUCHPOINT** result)
{
    const int kind = FilterKindOf(s);
    *result = nullptr;
    if (s.id != 0)
    {
        // Pen or touch.
        g_filterSharedEcho = 0;
        if (m_state & 0x4) m_state = 0;
        if (kind == 0x700)
        {
            m_state = 0;
            return 1;
        }
        if (kind == 0x600)
        {
            m_state = 0x8;
            return 1;
        }
        m_state |= 0x1;
        return kind == 0x500 ? 1 : 0;
    }
    if (m_count > 0)
    {
        if (kind == 0x300) g_filterSharedEcho |= 0x2;
        if (kind == 0x200)
        {
            // A mouse down and up already came during the contact: the contact was lost.
            if (g_filterSharedEcho == 3) DropContacts();
            g_filterSharedEcho = 1;
        }
    }
    if (m_lastContactTime != 0)
    {
        // With no contact held and the last one at 1000, a mouse sample at 1499 is dropped; one at
        // 1500 clears the time and goes on as real mouse input.
        if (m_count > 0 || (long long)s.time < (long long)m_lastContactTime + kFilterEchoMs)
        {
            if (m_state & 0x4) m_state = 0;
            return 1;
        }
        m_lastContactTime = 0;
    }
    if (kind == 0x700)
    {
        m_state = 0;
        return 1;
    }
    if ((m_state & 0x8) || !(m_state & 0x4)) m_state = 0x4;
    m_state |= 0x1;
    return 0;
}

const TOUCHPOINT* esInputFilter::OnButtonSample(const TOUCHPOINT& s)
{
    if (!(s.flags & 0x2000)) return nullptr;
    TOUCHPOINT& slot = (s.flags & 0x2) ? m_second : m_third;
    if (FilterKindOf(s) == 0x200)
    {
        // A button already held keeps its slot, so a second down is ignored until the matching id
        // goes up.
        if (slot.id != kFilterFreeId) return nullptr;
        m_state |= 0x2;
        slot = s;
        return &slot;
    }
    if (s.id != slot.id) return nullptr;
    slot = s;
    if (FilterKindOf(s) == 0x300)
    {
        m_state &= (WORD)~0x2;
        slot.id = kFilterFreeId;
    }
    return &slot;
}

const TOUCHPOINT* esInputFilter::OnFirstSample(const TOUCHPOINT& s)
{
    const int kind = FilterKindOf(s);
    if (kind == 0x200 || kind == 0x400)
    {
        m_count = 0;
        const int at = AddNew(s);
        if (at < 0) return nullptr;
        m_trackedId = m_reportedId = s.id;
        // Not set for the mouse, whose own next samples would otherwise be swallowed as an echo.
        if (s.id != 0) m_lastContactTime = s.time;
        m_state |= 0x2;
        return &ITEM(at);
    }
    // Hovering.
    if (kind == 0x100 && m_count == 0 && !(s.flags & 0x1)) return &s;
    return nullptr;
}

const TOUCHPOINT* esInputFilter::OnFollowedSample(const TOUCHPOINT& s)
{
    if (s.id != m_trackedId)
    {
        // Another finger taking over the gesture.
        if (s.id == 0 || FilterKindOf(s) != 0x200) return nullptr;
        m_trackedId = s.id;
    }
    if (s.id != 0) m_lastContactTime = s.time;
    const int at = Find(m_reportedId);
    if (at < 0) return nullptr;
    TOUCHPOINT& item = ITEM(at);
    item = s;
    // The consumer keeps seeing the first finger's id. If 5 is followed and 7 goes down, 7 is
    // tracked but reported as 5, and later samples of 5 are ignored. Find also relies on the
    // stored id staying the reported one.
    item.id = m_reportedId;
    if (FilterKindOf(s) == 0x300)
    {
        Remove(at);
        m_state &= (WORD)~0x2;
        m_trackedId = m_reportedId = kFilterFreeId;
    }
    return &item;
}

// The result points either at the caller's sample or into the filter's own storage, which later
// input overwrites, so it should be used before the next call.
const TOUCHPOINT* esInputFilter::OnInput(const TOUCHPOINT& s)
{
    const bool primary = (s.flags & 0x2000) != 0;
    if (primary)
    {
        const TOUCHPOINT* decided = nullptr;
        if (UpdateModes(s, &decided)) return decided;
    }
    if (s.flags & 0x12) return OnButtonSample(s);
    if (primary) return m_trackedId == kFilterFreeId ? OnFirstSample(s) : OnFollowedSample(s);
    const int kind = FilterKindOf(s);
    // Samples that are not primary pass unchanged, but only while a pen or touch time is
    // remembered.
    if (m_lastContactTime != 0 && kind >= 0x100 && kind <= 0x400) return &s;
    return nullptr;
}
