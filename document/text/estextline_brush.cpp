// The format brush's framed-box format passed down a line and the templates in it.
#include <algorithm>
#include "document/text/estextitem.h"
#include "document/text/estextline.h"

namespace
{
// The framed box's type code.
const WORD kTypeTmplBox = 48;
} // namespace

int esTextLine::BrushTmplBox(esPropManager* props, int from, int to)
{
    if (GetObjCount() == 0) return 0;
    int count = 0;
    const int end = std::min(to, length());
    for (int i = std::max(from, 0); i < end; i++)
    {
        esChrObj* obj = GetAt(i) == ES_CHR_OBJECT ? GetChrObj(i) : nullptr;
        if (!obj || !obj->isKindOf(esTextItem::ID())) continue;
        auto* item = static_cast<esTextItem*>(obj);
        if (item->Is(kTypeTmplBox))
        {
            if (item->GetStyle() == 0) item->SaveProp(props, 4);
            count++;
        }
        item->EnumTextLines([&](esTextLine* line) {
            count += line->BrushTmplBox(props, 0, line->length());
            return 0;
        });
    }
    return count;
}
