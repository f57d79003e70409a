// A box style applied along a line: framed boxes of that style or a similar one take the bag,
// in this line and in the lines of every template in it.
#include "document/formula/estemplates.h"
#include "document/text/esequbox.h"
#include "document/text/estextline.h"

void esTextLine::ApplyTmplBoxStyle(esPropManager* props, WORD style)
{
    for (int k = 0; k < m_wObjCount; k++)
    {
        esChrObj* obj = m_ppObjs[k];
        if (!obj || !obj->isKindOf(esTextItem::ID())) continue;
        esTextItem* item = static_cast<esTextItem*>(obj);
        // A box with sides of its own (the low four bits) keeps them.
        if (item->isKindOf(esTmplBox::ID()) && (item->GetStyle() & 0x0F) == 0)
            static_cast<esTmplBox*>(item)->ApplyBoxStyle(props, style);
        for (int b = 0; b < item->GetBoxCount(); b++)
            for (esTextLine* line = item->box(b) ? item->box(b)->GetFirst() : nullptr; line; line = line->m_pNext)
                line->ApplyTmplBoxStyle(props, style);
    }
}
