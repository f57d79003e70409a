// Point-run lists.
#include "document/core/essegitem.h"
#include <cstdlib>
#include "base/zchain.h"

esSegItem::~esSegItem()
{
    free(m_pPoints);
}

void esSegItems::AddItem(esSegItem* item)
{
    zChain<esSegItem>{&esSegItem::m_pNext, m_pHead, m_pTail}.Append(item);
}

void esSegItems::RemoveAllItems()
{
    zChain<esSegItem>{&esSegItem::m_pNext, m_pHead, m_pTail}.DeleteAll();
}
