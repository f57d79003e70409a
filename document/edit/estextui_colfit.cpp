// The controller's table lines: a double click fits a data table's column to its content, a drag
// moves a line within the limits the table gives (beside a cell selection only its part).
#include "document/edit/estextui.h"

#include <algorithm>

#include "document/tables/escellsel.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/estable.h"

namespace
{
// What a column whose text wraps grows by.
const int kWrapGrowth = 2800;
// The limits GetCRMoveRange reports toward the line's start and toward its end.
const int kColFitLowerLimit = 0x1;
const int kColFitUpperLimit = 0x2;
} // namespace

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
    POINT owner = Invert(point);
    if (!line || !line->pCell || GetSelState() == ES_SS_MULTI) return owner;
    esObject* parent = line->pCell->GetParent();
    if (!parent || !parent->isKindOf(esTable::ID())) return owner;
    auto* table = static_cast<esTable*>(parent);
    // With a cell selection only the part of the line beside it moves.
    esSelItem* first = GetSelState() == ES_SS_CELL ? m_selector.first() : nullptr;
    esSelCell* cells = first && first->isKindOf(esSelCell::ID()) ? static_cast<esSelCell*>(first) : nullptr;
    const int row = line->nKind ? 1 : 0;
    int lower = 0, upper = 0;
    const int flags = table->GetCRMoveRange(cells, page, line->nIndex, lower, upper, row ? 0 : 1);
    LONG& moving = row ? owner.y : owner.x;
    const int from = row ? line->y : line->x;
    if (flags & kColFitLowerLimit) moving = std::max<LONG>(moving, from - lower);
    if ((flags & kColFitUpperLimit) && line->nMove) moving = std::min<LONG>(moving, from + upper);
    if (!testOnly) table->SetColOrRowPos(line, cells, page, (int)moving - from);
    return owner;
}
