// The controller's column fit: a double click on a data table's column line.
#include "document/edit/estextui.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/estable.h"

namespace
{
// What a column whose text wraps grows by.
const int kWrapGrowth = 2800;
}

int esTextUI::AutosetColWidth(tag_TABLELINE* line)
{
    if (!line || line->nKind != 0 || line->nIndex <= 0 || !line->pCell) return 0;
    esObject* parent = line->pCell->GetParent();
    if (!parent || !parent->isKindOf(esDataTable::ID())) return 0;
    auto* table = static_cast<esDataTable*>(parent);
    int whole = 1;
    const int space = table->GetColSpace(line->nIndex, whole);
    int offset;
    if (space == -1)
    {
        offset = kWrapGrowth;
        whole = 1;
    }
    else if (space <= 0)
        return 0;
    else
        offset = -space;
    // A cell spanning across the line keeps the table's width: the neighbour gives way.
    line->nMove = whole ? 0 : 1;
    CancelSelection();
    UpdateSelInfo(1, 1);
    table->SetColOrRowPos(line, nullptr, 0, offset);
    return 1;
}

POINT esTextUI::SetColOrRowPos(tag_TABLELINE* line, int page, zPoint point, int testOnly)
{
    const POINT owner = Invert(point);
    if (!line || !line->pCell || GetSelState() == 4 || GetSelState() == 2) return owner;
    esObject* parent = line->pCell->GetParent();
    if (!parent || !parent->isKindOf(esTable::ID())) return owner;
    if (!testOnly)
    {
        const int offset = line->nKind ? owner.y - line->y : owner.x - line->x;
        static_cast<esTable*>(parent)->SetColOrRowPos(line, nullptr, page, offset);
    }
    return owner;
}
