// Drawing of table slices: the rows of a table that layout cut into units, each drawn with the
// cells' backgrounds, the cells' columns and the grid lines of the part of the table it shows,
// and a continuation with the header rows repeated in the band above it.
#include <algorithm>
#include "document/core/esrender.h"
#include "document/edit/esselector.h"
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
// The band [top, bottom) of the table (table coordinates) drawn with its top at originY.
struct Band
{
    int top;
    int bottom;
    int originX;
    int originY;
};

// The cell's grid rectangle clipped to the band, in drawing coordinates; empty when the cell
// lies outside the band.
zRect CellInBand(const esTable* table, const esCell* cell, const Band& band)
{
    const int top = std::max(table->GetRowPos(cell->m_wRow0), band.top);
    const int bottom = std::min(table->GetRowPos(cell->m_wRow1), band.bottom);
    if (top >= bottom) return zRect(0, 0, 0, 0);
    const int dy = band.originY - band.top;
    return zRect(band.originX + table->GetColPos(cell->m_wCol0), top + dy, band.originX + table->GetColPos(cell->m_wCol1),
                 bottom + dy);
}

void DrawCellBack(esRender* render, const esTable* table, const Band& band)
{
    esStyleSheet* sheet = render->GetStyleSheet();
    if (!sheet) return;
    eg_graphics::egGraphics* g = render->GetGraphics(1);
    if (!g) return;
    for (const esCell* cell = table->GetFirstCell(); cell; cell = cell->m_pNext)
    {
        const esCellStyle* style = sheet->m_cellSheet.GetObj(cell->m_wStyle);
        if (!style || !style->GetBkColor()) continue;
        const zRect rc = CellInBand(table, cell, band);
        if (rc.IsRectEmpty()) continue;
        const DWORD colour = render->MakeBrushColor(style->GetBkColor(), 255);
        if (!colour) continue;
        eg_graphics::egSolidBrush brush{Gdiplus::Color(colour)};
        g->FillRectangle(&brush, rc.left, rc.top, rc.Width(), rc.Height());
    }
}

// Each cell's outline within the band; a cell cut by the band's edge is closed there too, so
// every slice shows a closed grid.
void DrawTableLines(esRender* render, const esTable* table, const Band& band)
{
    if (!table->m_wLineWidth) return;
    const DWORD colour = render->MakeBrushColor(table->m_crLine, 255);
    if (!colour) return;
    const float width = (float)table->m_wLineWidth;
    for (const esCell* cell = table->GetFirstCell(); cell; cell = cell->m_pNext)
    {
        const zRect rc = CellInBand(table, cell, band);
        if (rc.IsRectEmpty()) continue;
        POINT outline[5] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom},
                            {rc.left, rc.top}};
        render->DrawLines(1, colour, width, outline, 5);
    }
}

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
    const esTable* table = static_cast<const esTable*>(m_pOwner);
    RECT inner;
    GetTableRect(&inner);
    zRect box(inner);
    box.OffsetRect(x, y);
    if (const int half = table->m_wLineWidth / 2) box.InflateRect(half, half);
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
        const Band band{0, table->GetRowPos(headerRows), ox, oy - m_nTitleBand};
        DrawCellBack(render, table, band);
        const DWORD mode = render->GetModeFlags();
        render->SetModeFlags(mode & ~0x70000u);
        DrawCellColumns(render, nullptr, table, headerRows, ox, oy - m_nTitleBand);
        render->SetModeFlags(mode);
        DrawTableLines(render, table, band);
    }
    if (!render->IsVisible(&box)) return;
    const Band slice{m_nBaseline, m_nBaseline + (int)(inner.bottom - inner.top), ox, oy};
    DrawCellBack(render, table, slice);
    for (esColumn* c = m_pFirstColumn; c; c = c->m_pNextInRow) c->Draw(render, info, ox, oy);
    if (info && selMode &&
        (selMode == 0x20000000 || (info->m_pSelector && info->m_pSelector->IsSelectedAnchor(GetAnchor()))))
        render->FillSelRect(&box, 0);
    DrawTableLines(render, table, slice);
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
    if (const int half = table->m_wLineWidth / 2) rc.InflateRect(half, half);
    int ox = x, oy = y;
    OffXY(ox, oy);
    table->LoadCells(page, own, &rc, ox, oy, this);
    if (!table->m_wLineWidth) return;
    own->Add(page, new elfPen(65281, 80.0f, 0), 1);
    zRect outline(rc);
    if (m_nTitleBand > 0) outline.top -= m_nTitleBand;
    auto* shape = new elfPathGeometry(1);
    shape->AddRect(&outline);
    own->Add(page, shape, 1);
}
