// Copying a table: its grid sizes, cell margins and spacing, and each cell with its paragraphs.
#include "document/tables/estable.h"

void esTable::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    if (!other || other == this || !other->isKindOf(esTable::ID())) return;
    const esTable* src = static_cast<const esTable*>(other);
    esTextObj::CopyFrom(other, exchanger);
    RemoveAllCells();
    m_wLeftMargin = src->m_wLeftMargin;
    m_wTopMargin = src->m_wTopMargin;
    m_wRightMargin = src->m_wRightMargin;
    m_wBottomMargin = src->m_wBottomMargin;
    m_wCellSpacing = src->m_wCellSpacing;
    m_wLineWidth = src->m_wLineWidth;
    m_crLine = src->m_crLine;
    m_crBack = src->m_crBack;
    esCell** link = &m_pFirstCell;
    esCell* back = nullptr;
    for (const esCell* from = src->m_pFirstCell; from; from = from->m_pNext)
    {
        esCell* cell = NewCell();
        cell->SetParent(this);
        cell->m_pBack = back;
        *link = cell;
        link = &cell->m_pNext;
        back = cell;
        // The cell's copy brings its place and its style in the destination's cell styles.
        cell->CopyFrom(from, exchanger);
    }
    m_wCols = src->m_wCols;
    m_wRows = src->m_wRows;
    // The widths and heights travel; edges, origin and grid are worked out again.
    m_colWidths = src->m_colWidths;
    m_rowHeights = src->m_rowHeights;
    FitGeometry();
    SetModifiedFlags(0);
}
