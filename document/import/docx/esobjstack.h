#pragma once
// A stack of borrowed object pointers: the relationship maps of the parts being read, the
// fields still open. It never deletes what it holds.
#include "base/zstring.h"
#include <vector>

class esObjStack
{
public:
    esObjStack();

    // Appends item; the number held before.
    int Push(void* item);
    // Copies the top item to out and removes it: 1, or 0 when empty (out untouched).
    BOOL Pop(void** out);
    // Copies the top item to out: 1, or 0 when empty (out untouched).
    BOOL Top(void** out) const;
    // The address of the item under the top; def while fewer than two items are held.
    void** Below(void** def);
    int GetCount() const { return (int)m_items.size(); }
    int IsEmpty() const { return m_items.empty(); }

    static constexpr int GrowStep = 64;

private:
    std::vector<void*> m_items;
};
