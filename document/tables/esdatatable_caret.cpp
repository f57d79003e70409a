// The caret leaving a table in text: it lands just beside the table's anchor character.
#include "document/tables/esdatatable.h"

#include "document/tables/esintext.h"
#include "document/text/escaret.h"
#include "document/text/eslinebox.h"
#include "document/text/estextline.h"

void esDataTable::CaretMoveOut(UINT key, esCaret* caret)
{
    esTableAnchor* anchor = GetAnchor();
    esObject* parent = anchor ? anchor->GetParent() : nullptr;
    if (!caret || !parent || !parent->isKindOf(esTextLine::ID())) return;
    esTextLine* line = static_cast<esTextLine*>(parent);
    const int index = anchor->Pos();
    if (key != ES_VK_LEFT)
    {
        caret->Reset(line, index + 1, ES_TRIM_NORMAL);
        return;
    }
    if (index > 0)
    {
        caret->Reset(line, index, ES_TRIM_NORMAL);
        return;
    }
    // The table opens its line: the caret goes on into what comes before the line.
    if (line->m_pPrev)
        line->m_pPrev->CaretMove(ES_VK_LEFT, 2, caret);
    else if (esObject* box = line->GetParent(); box && box->isKindOf(esLineBox::ID()))
        static_cast<esLineBox*>(box)->CaretMove(ES_VK_LEFT, 4, caret);
}
