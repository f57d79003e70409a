#pragma once
// Reading the property group a page dialog was given.
#include "document/core/esprop.h"

// The int value of the group's item of the id; fallback without the group or the item.
inline int epGroupIntValue(esPropGroup* group, WORD id, int fallback)
{
    esPropItem* item = group ? group->Find(id) : nullptr;
    return item ? item->GetIntValue() : fallback;
}
