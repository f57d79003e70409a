#include "document/core/esprop.h"
#include "document/core/ephost.h"

namespace
{
struct DWordKind
{
    WORD id;
    int label;
    int valueKind;
};
const DWordKind kDWordKinds[] = {
    {0x1802, 20, 2}, {0x1A02, 13, 2}, {0x1E02, 18, 2}, {0x1F01, 19, 2}, {0x1F05, 22, 2},
    {0x2104, 26, 2}, {0x2105, 31, 3}, {0x2201, 27, 2}, {0x2402, 34, 4}, {0x2403, 33, 2},
};
} // namespace

esPropDWordItem::esPropDWordItem(WORD id) : esPropItem(id), m_nStringID(0), m_dwValue(0)
{
    m_nValueKind = 2;
    for (const DWordKind& k : kDWordKinds)
        if (k.id == id)
        {
            m_nLabel = k.label;
            m_nValueKind = k.valueKind;
        }
    m_nStringID = es_static_object::GetPropitemStringID(id);
}

esPropGroup::~esPropGroup()
{
    while (m_pFirst)
    {
        esPropItem* next = m_pFirst->m_pNext;
        delete m_pFirst;
        m_pFirst = next;
    }
}

void esPropGroup::AddNew(esPropItem* item)
{
    if (!item) return;
    item->m_pNext = nullptr;
    if (m_pLast)
        m_pLast->m_pNext = item;
    else
        m_pFirst = item;
    m_pLast = item;
}

esPropItem* esPropGroup::Find(WORD id) const
{
    if ((WORD)(id & 0xFF00) != m_wID) return nullptr;
    for (esPropItem* i = m_pFirst; i; i = i->m_pNext)
        if (i->m_wID == id) return i;
    return nullptr;
}
