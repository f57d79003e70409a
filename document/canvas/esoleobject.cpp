#include "document/canvas/esoleobject.h"

#include "document/core/esoleimple.h"

#include <cstdlib>

esOleImple* esOleObject::m_pOleImple = nullptr;

int esOleObject::IsOpen()
{
    return (m_pItem && m_pOleImple) ? m_pOleImple->IsOpen(m_pItem) : 0;
}

void esOleObject::Close()
{
    if (m_pItem && m_pOleImple) m_pOleImple->Close(m_pItem);
}

BYTE* esOleObject::GetData(int& size)
{
    size = 0;
    if (!m_pItem || !m_pOleImple) return nullptr;
    return m_pOleImple->GetData(m_pItem, size);
}

void* esOleObject::Reset(void* data, int& size)
{
    if (!m_pItem || !m_pOleImple) return data;
    void* item = m_pOleImple->CreateFromData(this, m_pItem, data, size);
    if (!item) return data;
    // The given block stays its owner's (the undo record frees it).
    BYTE* old = GetData(size);
    m_pOleImple->Delete(m_pItem);
    m_pItem = item;
    return old;
}

void esOleObject::Delete(int self)
{
    // The host clears the item through OnOleDeleted; one that does not is not asked again.
    for (void* item = m_pItem; item && m_pOleImple; item = m_pItem)
    {
        m_pOleImple->Delete(item);
        if (m_pItem == item) break;
    }
    if (self) delete this;
}
