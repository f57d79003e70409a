// The OLE host interface's one default.
#include "document/core/esoleimple.h"

void* esOleImple::CreateFromData(esOleObject*, void*, void*, int)
{
    return nullptr;
}
