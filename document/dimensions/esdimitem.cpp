// Dimension style entries and families.
#include "document/dimensions/esdimitem.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/core/ephost.h"

esDimManager* esDimenStyle::m_pBzManager = nullptr;

esDimBaseItem::esDimBaseItem() : m_pStyle(new esDimenStyle) {}

esDimBaseItem::~esDimBaseItem()
{
    delete m_pStyle;
}

BYTE esDimBaseItem::GetType() const
{
    return m_pStyle ? m_pStyle->m_byType : 0;
}

esDimItem::~esDimItem()
{
    for (esDimBaseItem* child = m_pFirstChild; child;)
    {
        esDimBaseItem* next = child->m_pNext;
        delete child;
        child = next;
    }
}

void esDimItem::AddNew(esDimBaseItem* child)
{
    if (!child) return;
    child->m_pNext = nullptr;
    if (m_pLastChild)
        m_pLastChild->m_pNext = child;
    else
        m_pFirstChild = child;
    m_pLastChild = child;
}

esDimBaseItem* esDimItem::GetBzItem(BYTE kind)
{
    if (kind == 13) kind = 10;
    for (esDimBaseItem* child = m_pFirstChild; child; child = child->m_pNext)
        if (child->GetType() == kind) return child;
    return this;
}

int esDimManager::Init()
{
    zwstr folder = epGetDataPath(u"prodata", 1);
    if (folder.IsEmpty()) return FALSE;
    folder += u"LbStl_Cn.sav";
    return epFileExist(folder, 0);
}
