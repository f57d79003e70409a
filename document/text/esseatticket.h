#pragma once
// The seat ticket: the key that puts two text positions anywhere in a document in document
// order. It lists, from the outside in, the page's index and then the position of every
// container level down to the position itself (line index, cell index, note box, equation box,
// character object); two tickets compare item by item, and a ticket that is a prefix of the
// other comes first.
#include <windows.h>
#include <memory>
#include "base/znocopy.h"

class esSeatTicket
{
public:
    // Room for capacity items, all 0, none used.
    explicit esSeatTicket(int capacity);
    // Owns its items: not copyable.
    Z_NO_COPY(esSeatTicket);
    virtual ~esSeatTicket();

    // Stores v in the next item; 0 (and nothing stored) when the ticket is full.
    int AddPosValue(int v);
    // Overwrites the first item (the page's index); it counts as used from then on.
    void AddPagePos(int v);
    // The first difference (this item minus other's, clamped to the int range) or, when one is
    // a prefix of the other, the difference of the counts; 0 for equal tickets.
    int Comp(const esSeatTicket* other) const;

    int GetCount() const { return m_nCount; }
    int GetCapacity() const { return m_nCapacity; }
    // 0 beyond the used items.
    int GetAt(int i) const { return i >= 0 && i < m_nCount ? m_pItems[i] : 0; }

private:
    std::unique_ptr<int[]> m_pItems;
    int m_nCapacity;
    int m_nCount;
};
