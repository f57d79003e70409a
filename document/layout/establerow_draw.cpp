// Drawing of table slices: the rows of a table that layout cut into units, each drawn with the
// cells' backgrounds, the cells' columns and the grid lines (the table's own layers over the part
// of the table it shows), and a continuation with the header rows repeated in the band above it.
#include <algorithm>
#include "document/core/esrender.h"
#include "document/layout/esrowselection.h"
#include "document/layout/escolumn.h"
#include "document/layout/esrow.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/escellstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esdatatable.h"
#include "document/text/esdrawinfo.h"
#include "graphics/render/eggraphics.h"

namespace
{
// The columns of the cells whose first row lies in [fromRow, toRow), drawn at the origin.
void DrawCellColumns(esRender* render, esDrawInfo* info, const esTable* table, WORD toRow, int x, int y)
{
    for (const esCell* cell = table->GetFirstCell(); cell; cell = cell->m_pNext)
    {
        if (cell->m_wRow0 >= toRow) continue;
        // Only the piece the header rows were laid out in: the first unit's column.
        if (esColumn* column = cell->GetFirstColumn()) column->Draw(render, info, x, y);
    }
}
} // namespace

void esTableRow::Draw(esRender* render, int x, int y, esDrawInfo* info, UINT selMode)
{
    if (!render || !m_pOwner || !m_pOwner->isKindOf(esTable::ID()) || IsInvisiable()) return;
    esTable* table = static_cast<esTable*>(m_pOwner);
    RECT inner;
    GetTableRect(&inner);
    zRect box(inner);
    box.OffsetRect(x, y);
    const esDataTable* data =
        m_pOwner->isKindOf(esDataTable::ID()) ? static_cast<const esDataTable*>(m_pOwner) : nullptr;
    if (info && data && render->GetCurTable() == m_pOwner)
    {
        // The selection layer outlines the whole table from its first and last slices.
        if (data->m_pFirstRow == this)
        {
            info->m_ptTableTopLeft = POINT{box.left, box.top};
            info->m_dwFlags |= data->IsLocked() ? 2 : 1;
        }
        if (data->m_pLastRow == this)
        {
            info->m_ptTableBottomRight = POINT{box.right, box.bottom};
            info->m_dwFlags |= 4;
        }
    }
    zRect outer(box);
    if (m_nTitleBand > 0) outer.top -= m_nTitleBand;
    if (!render->IsVisible(&outer)) return;
    table->FillBackRound(render, &outer);
    int ox = x, oy = y;
    OffXY(ox, oy);
    if (m_nTitleBand > 0)
    {
        // The header rows again, without edit marks or selection: they only repeat.
        const WORD headerRows = data ? (WORD)data->GetTopRowCount() : 0;
        const int bandY = oy - m_nTitleBand;
        zRect band(box.left, bandY, box.right, bandY + table->GetRowPos(headerRows));
        table->DrawCellBack(render, ox, bandY, band);
        const DWORD mode = render->GetModeFlags();
        render->SetModeFlags(mode & ~0x70000u);
        DrawCellColumns(render, nullptr, table, headerRows, ox, oy - m_nTitleBand);
        render->SetModeFlags(mode);
        table->DrawTableLines(render, ox, bandY, &band);
    }
    if (!render->IsVisible(&box)) return;
    // The table's origin for this slice: its row m_nBaseline lands on the slice's top.
    const int sliceY = oy - m_nBaseline;
    zRect slice(box.left, oy, box.right, oy + (int)(inner.bottom - inner.top));
    table->DrawCellBack(render, ox, sliceY, slice);
    for (esColumn* c = m_pFirstColumn; c; c = c->m_pNextInRow) c->Draw(render, info, ox, oy);
    if (info && selMode &&
        (selMode == 0x20000000 || (info->m_pSelector && info->m_pSelector->IsSelectedAnchor(GetAnchor()))))
        render->FillSelRect(&box, 0);
    table->DrawTableLines(render, ox, sliceY, &slice);
}

void esTableRow::Load(elfPage* page, elfSubject* subject, int x, int y)
{
    if (!page || !m_pOwner || !m_pOwner->isKindOf(esTable::ID())) return;
    esTable* table = static_cast<esTable*>(m_pOwner);
    RECT inner;
    GetTableRect(&inner);
    zRect rc(inner);
    rc.OffsetRect(x, y);
    elfSubject* own = page->NewSubj(table, subject, &rc, 1);
    int ox = x, oy = y;
    OffXY(ox, oy);
    table->LoadCells(page, own, &rc, ox, oy, this);
}
