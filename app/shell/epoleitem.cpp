// The program's client item.
#include "app/shell/epoleitem.h"

#include "document/canvas/esoleobject.h"

IMPLEMENT_DYNAMIC(epOleItem, COleClientItem)

epOleItem::~epOleItem()
{
    if (m_pOwner) m_pOwner->OnOleDeleted();
    m_pOwner = nullptr;
}
