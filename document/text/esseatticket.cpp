// Seat tickets.
#include "document/text/esseatticket.h"
#include <climits>

esSeatTicket::esSeatTicket(int capacity)
    : m_pItems(new int[capacity > 0 ? capacity : 0]()), m_nCapacity(capacity > 0 ? capacity : 0), m_nCount(0)
{
}

esSeatTicket::~esSeatTicket() {}

int esSeatTicket::AddPosValue(int v)
{
    // The caller sizes the ticket one item per level plus the page; a deeper walk is refused
    // rather than written past the items.
    if (m_nCount >= m_nCapacity) return 0;
    m_pItems[m_nCount++] = v;
    return 1;
}

void esSeatTicket::AddPagePos(int v)
{
    if (m_nCapacity == 0) return;
    m_pItems[0] = v;
    if (m_nCount == 0) m_nCount = 1;
}

int esSeatTicket::Comp(const esSeatTicket* other) const
{
    if (!other) return m_nCount;
    const int n = m_nCount < other->m_nCount ? m_nCount : other->m_nCount;
    for (int i = 0; i < n; i++)
    {
        if (m_pItems[i] == other->m_pItems[i]) continue;
        // Items span the whole int range: their difference is taken wide and clamped, so that
        // its sign always tells the order.
        const long long d = (long long)m_pItems[i] - other->m_pItems[i];
        return d > INT_MAX ? INT_MAX : d < INT_MIN ? INT_MIN : (int)d;
    }
    return m_nCount - other->m_nCount;
}
