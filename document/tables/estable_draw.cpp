// The table's drawing layers: its background, the cells' backgrounds and the grid lines of the
// cells' styles over the visible cells of an area, the same layers into the play scene, and the
// caret hit test that picks the cell under a point.
#include "document/tables/escellscene.h"
#include "document/tables/escellwalk.h"
#include "document/core/esrender.h"
#include "document/layout/escolumn.h"
#include "document/layout/esrow.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/escellstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esdatatable.h"
#include "document/tables/estable.h"
#include "document/text/escaret.h"
#include "graphics/render/eggraphics.h"

// Paints a table layer by layer over the cells that an esCellWalk yields for an area. The cell
// background layer depends on a row range the table keeps: ResetBackgroundArea rebuilds it from
// every cell, WidenBackgroundArea extends it for one, and DrawCellBack uses it to skip work. Grid
// lines go through EnumLineCells, which leaves the drawing to a callback, while LoadCells hands
// the same walked cells to a scene page instead of a render.
void esTable::FillBackRound(esRender* render, RECT* area) const
{
    if (!render || !area || !m_crBack) return;
    const DWORD colour = render->MakeBrushColor(m_crBack, 255);
    if (!colour) return;
    eg_graphics::egGraphics* g = render->GetGraphics(1);
    if (!g) return;
    eg_graphics::egSolidBrush brush{Gdiplus::Color(colour)};
    g->FillRectangle(&brush, area->left, area->top, area->right - area->left, area->bottom - area->top);
}

// First 0xFFFF with last 0 is the empty range, on which DrawCellBack returns at once; a null sheet
// leaves it so.
void esTable::ResetBackgroundArea(esCellSheet* cells)
{
    m_wFirstBackRow = 0xFFFF;
    m_wLastBackRow = 0;
    if (!cells) return;
    for (const esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext) WidenBackgroundArea(cell, cells);
}

// Only ever grows the range, so a cell that loses its colour leaves it too wide until
// ResetBackgroundArea runs.
void esTable::WidenBackgroundArea(const esCell* cell, esCellSheet* cells)
{
    if (!cells || !cells->GetBkColor(cell->m_wStyle)) return;
    if (cell->m_wRow0 < m_wFirstBackRow) m_wFirstBackRow = cell->m_wRow0;
    // m_wRow1 is exclusive and the range inclusive: a cell over rows 2 to 4 has m_wRow1 5 and
    // gives a last row of 4.
    if (cell->m_wRow1 - 1 > m_wLastBackRow) m_wLastBackRow = (WORD)(cell->m_wRow1 - 1);
}

void esTable::DrawCellBack(esRender* render, int ox, int oy, zRect area)
{
    if (!render || m_wFirstBackRow > m_wLastBackRow) return;
    RECT clip;
    if (!render->GetClipBounds(&clip)) return;
    esStyleSheet* sheet = render->GetStyleSheet();
    if (!sheet) return;
    eg_graphics::egGraphics* g = nullptr;
    esCellWalk walk;
    walk.Start(this, &area, ox, oy);
    RECT shown;
    while (esCell* cell = walk.Next(&shown))
    {
        // Stopping here relies on the walk yielding cells by ascending first row.
        if (cell->m_wRow0 > m_wLastBackRow) break;
        const DWORD back = sheet->m_cellSheet.GetBkColor(cell->m_wStyle);
        if (!back) continue;
        zRect fill;
        if (!fill.IntersectRect(&walk.CellRect(), &clip)) continue;
        // Fetched at the first cell that has something to fill, so an area without coloured cells
        // never asks for graphics.
        if (!g) g = render->GetGraphics(1);
        if (!g) return;
        eg_graphics::egSolidBrush brush{Gdiplus::Color(render->MakeBrushColor(back, 255))};
        g->FillRectangle(&brush, fill.left, fill.top, fill.Width(), fill.Height());
    }
}

int esTable::EnumLineCells(int ox, int oy, const RECT* area,
                           const std::function<void(esCell*, RECT&, BYTE)>& fn)
{
    if (!area) return 0;
    esCellWalk walk;
    walk.Start(this, area, ox, oy);
    int count = 0;
    RECT shown;
    while (esCell* cell = walk.Next(&shown))
    {
        RECT rc = walk.CellRect();
        // The mask call gets rc by address, so fn receives the rectangle as that call leaves it.
        // Cells with an empty mask are neither passed on nor counted.
        const BYTE mask = walk.EdgeMask(cell, &rc);
        if (!mask) continue;
        fn(cell, rc, mask);
        ++count;
    }
    return count;
}

void esTable::DrawTableLines(esRender* render, int ox, int oy, RECT* area)
{
    // A table whose layout is not current has no lines to draw.
    if (!render || IsModified()) return;
    esStyleSheet* sheet = render->GetStyleSheet();
    if (!sheet) return;
    EnumLineCells(ox, oy, area, [&](esCell* cell, RECT& rc, BYTE mask) {
        if (render->IsVisible(&rc)) sheet->m_cellSheet.DrawTableLine(render, &rc, cell->m_wStyle, mask);
    });
}

void esTable::LoadCells(elfPage* page, elfSubject* parent, RECT* area, int ox, int oy, esTableRow* row)
{
    if (!page || !area || !row) return;
    esStyleSheet* sheet = page->GetStyleSheet();
    esCellWalk walk;
    walk.Start(this, area, ox, oy - row->m_nBaseline);
    RECT shown;
    while (esCell* cell = walk.Next(&shown))
    {
        RECT rc = walk.CellRect();
        esLoadCellSubject(page, this, m_crBack, sheet, parent, rc, cell, ox, oy, row);
    }
}

void esTable::HitTestCaretEx(zPoint pt, esCaret* caret)
{
    if (!caret) return;
    zPoint at = pt;
    // A data table's grid has its own origin, so the point is shifted for the cell lookup alone.
    // Other tables clear the caret first, so a miss leaves it at no position; a data table's caret
    // stays as it was.
    if (type() == ES_TYPE_DATA_TABLE && isKindOf(esDataTable::ID()))
    {
        int dx = 0, dy = 0;
        esMainColumn* column = static_cast<esDataTable*>(this)->GetOffset(dx, dy);
        at.x -= dx;
        at.y -= dy + (column ? column->GetPageOffY() : 0);
    }
    else
        *caret = ePos(nullptr, 0, ES_TRIM_NORMAL);
    int col = 0, row = 0;
    GetCellColAndRow(at.x, at.y, col, row);
    // The cell gets the unshifted point, since its rows are compared in page coordinates; -1
    // admits rows of any page.
    if (esCell* cell = GetCellByCR(col, row, FALSE)) cell->HitTestCaretPos(pt, caret, -1);
}
