#pragma once
// A page's items as a selection of several objects gives them: an item is agreed while every
// object holds the same value (its modify state below 2).
#include "document/core/esprop.h"

// The group's item of the id when the selection agrees on it; null when missing or differing.
inline esPropItem* epAgreedItem(esPropGroup* group, WORD id)
{
    esPropItem* item = group ? group->Find(id) : nullptr;
    return item && item->GetModifyState() < 2 ? item : nullptr;
}

// The group's item of the id when every selected object holds the one loaded value (modify
// state 1); null when missing, differing or changed.
inline esPropItem* epSingleItem(esPropGroup* group, WORD id)
{
    esPropItem* item = group ? group->Find(id) : nullptr;
    return item && item->GetModifyState() == 1 ? item : nullptr;
}

// An item's number whichever kind of item holds it; 0 for none.
inline int epItemNumber(esPropItem* item)
{
    if (!item) return 0;
    const int value = item->GetIntValue();
    return value ? value : (int)item->GetDWordValue();
}
