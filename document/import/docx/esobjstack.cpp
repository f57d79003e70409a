// The untyped object stack of the .docx import.
#include "document/import/docx/esobjstack.h"

esObjStack::esObjStack()
{
    m_items.reserve(GrowStep);
}

int esObjStack::Push(void* item)
{
    const int old = (int)m_items.size();
    // A full vector grows by GrowStep, 64 slots to 128 on the first occasion. Such a reallocation
    // moves the items, so an address obtained from Below must not be kept across a Push.
    if (m_items.size() == m_items.capacity()) m_items.reserve(m_items.size() + GrowStep);
    m_items.push_back(item);
    return old;
}

BOOL esObjStack::Pop(void** out)
{
    if (m_items.empty()) return 0;
    if (out) *out = m_items.back();
    m_items.pop_back();
    return 1;
}

BOOL esObjStack::Top(void** out) const
{
    if (m_items.empty()) return 0;
    if (out) *out = m_items.back();
    return 1;
}

void** esObjStack::Below(void** def)
{
    if (m_items.size() < 2) return def;
    // The address lies inside the vector, so writing through it replaces the held pointer in
    // place.
    return &m_items[m_items.size() - 2];
}
