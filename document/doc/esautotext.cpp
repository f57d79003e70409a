// The auto-text registry and the progress percentage.
#include "document/doc/esautotext.h"
#include <cstdlib>
#include "document/tables/esintext.h"

// Each item links the list to one auto text, and the list refreshes or drops them together. A
// progress position becomes a percentage of its range.
int esAutoTextItem::Update(esBaseDoc* doc)
{
    return m_pAutoText ? m_pAutoText->UpdateText(doc) : 0;
}

void esAutoTextItem::Remove()
{
    // Both links go before the item is deleted, so neither the list nor the text keeps a pointer
    // to it.
    Detach();
    if (m_pAutoText) m_pAutoText->m_pItem = nullptr;
    m_pAutoText = nullptr;
    delete this;
}

int esAutoTextList::UpdateAll(esBaseDoc* doc)
{
    int changed = 0;
    for (esAutoTextItem* item = GetHead(); item; item = item->Next())
        if (item->Update(doc)) changed = 1;
    return changed;
}

void esAutoTextList::RemoveAll()
{
    for (esAutoTextItem* item = GetHead(); item;)
    {
        // Remove deletes the item, so its successor is read first.
        esAutoTextItem* next = item->Next();
        item->Remove();
        item = next;
    }
}

int esProgress::CalcProgress(int position) const
{
    // An empty range has nothing left to do: dividing by its length would fault.
    if (m_nFrom == m_nTo) return 100;
    // 64-bit arithmetic avoids overflow. From 10 to 50, position 20 gives 10 * 100 / 40 = 25.
    const long long distance = std::llabs((long long)position - m_nFrom);
    if (m_nTo > m_nFrom) return position >= m_nTo ? 100 : (int)(distance * 100 / ((long long)m_nTo - m_nFrom));
    return position <= m_nTo ? 100 : (int)(distance * 100 / ((long long)m_nFrom - m_nTo));
}
