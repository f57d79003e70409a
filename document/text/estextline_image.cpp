// The search of a line for pictures of one kind (select all pictures): pictures sit in the line
// itself, in the lines of its formulas and in the cells of the tables anchored in it.
//
// A picture is an image figure (a canvas in text holding one picture) whose active label object
// has the kind's type code, 0xFFFF standing for a picture without one.
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/text/esanchoredobj.h"
#include "document/text/estextitem.h"
#include "document/text/estextline.h"

void esTextLine::FindEnumImage(WORD kind, const std::function<void(esTextLine*, int)>& report)
{
    for (int i = 0; i < m_wObjCount; i++)
    {
        esChrObj* obj = m_ppObjs[i];
        if (!obj) continue;
        if (obj->isKindOf(esTextItem::ID()))
        {
            static_cast<esTextItem*>(obj)->EnumTextLines([kind, &report](esTextLine* line) {
                line->FindEnumImage(kind, report);
                return 0;
            });
        }
        else if (obj->isKindOf(esTableAnchor::ID()))
        {
            esTable* table = static_cast<esTableAnchor*>(obj)->GetTable();
            for (esCell* cell = table ? table->GetFirstCell() : nullptr; cell; cell = cell->m_pNext)
                for (esTextLine* line = cell->GetFirst(); line; line = line->m_pNext) line->FindEnumImage(kind, report);
        }
        else if (obj->isKindOf(esCvsAnchor::ID()) || obj->isKindOf(esEmbedder::ID()))
        {
            const esAnchoredObj* canvas = obj->GetAnchoredObj();
            WORD code = 0;
            if (!canvas || !canvas->GetPictureKind(code)) continue;
            if (code == kind) report(this, obj->Pos());
        }
    }
}
