// Point-run lists.
#include "document/core/essegitem.h"
#include <cstdlib>

esSegItem::~esSegItem()
{
    free(m_pPoints);
}

void esSegItems::AddItem(esSegItem* item)
{
    if (!item) return;
    item->m_pNext = nullptr;
    if (m_pTail)
        m_pTail->m_pNext = item;
    else
        m_pHead = item;
    m_pTail = item;
}

void esSegItems::RemoveAllItems()
{
    while (esSegItem* item = m_pHead)
    {
        m_pHead = item->m_pNext;
        delete item;
    }
    m_pTail = nullptr;
}
