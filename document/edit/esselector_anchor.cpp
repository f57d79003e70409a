// Anchored objects in the selection: tables and canvases that stand in the text draw their
// selected state when the selection covers their anchor.
#include "document/edit/esselector.h"
#include "document/tables/esselitem.h"

int esSelector::IsSelectedAnchor(const esChrObj* obj) const
{
    if (!obj) return 0;
    for (const esSelItem* item = first(); item; item = item->next())
        if (const int answer = item->CheckObjSel(obj)) return answer == 1 ? 1 : 0;
    return 0;
}
