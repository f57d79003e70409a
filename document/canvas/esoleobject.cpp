#include "document/canvas/esoleobject.h"

#include "document/core/esoleimple.h"

esOleImple* esOleObject::m_pOleImple = nullptr;

int esOleObject::IsOpen()
{
    return (m_pItem && m_pOleImple) ? m_pOleImple->IsOpen(m_pItem) : 0;
}

void esOleObject::Close()
{
    if (m_pItem && m_pOleImple) m_pOleImple->Close(m_pItem);
}
