// Page forms: the columns of one page and the hit tests over them.
#include "document/layout/espageform.h"
#include "document/layout/eslinkedrun.h"
#include <algorithm>
#include "document/core/epgeometry.h"
#include "document/core/esrender.h"
#include "document/text/escaret.h"
#include "document/layout/esrowselection.h"
#include "document/layout/esrow.h"
#include "document/text/eschrobj.h"
#include "document/layout/escolumn.h"
#include "document/text/esanchoredobj.h"
#include "document/text/esdrawinfo.h"

esBaseForm::esBaseForm(int pageIndex, int pageOffset)
    : m_nPageOffset(pageOffset), m_nPageIndex(pageIndex), m_pFirstColumn(nullptr), m_pLastColumn(nullptr)
{
}

void esBaseForm::AddColumn(esMainColumn* column)
{
    // The column is linked and knows its form before its fill area is computed.
    if (!column) return;
    AddLaidColumn(column);
    column->CalcFillRect();
}

void esBaseForm::AddLaidColumn(esMainColumn* column)
{
    if (!column) return;
    esLinkAppend(m_pFirstColumn, m_pLastColumn, column, &esColumn::m_pNextInRow);
    // Set on each add, so a column points to the form it was added to last.
    column->m_pForm = this;
}

esBaseRow* esPageForm::GetRowFromPoint(zPoint pt, const WCHAR* kind) const
{
    for (esColumn* c = m_pFirstColumn; c; c = c->m_pNextInRow)
    {
        // The cast holds because columns enter the chain only as esMainColumn, through
        // AddLaidColumn.
        const esMainColumn* main = static_cast<const esMainColumn*>(c);
        // The fill area only selects candidates. If the column has no row of the kind there, the
        // search goes on with the next column.
        if (!main->m_rcFill.PtInRect(pt)) continue;
        // Rows are searched in coordinates relative to the column: page point (250, 120) in a
        // column at (200, 100) becomes (50, 20).
        if (esBaseRow* row = c->GetRowFromPoint(zPoint(pt.x - c->m_rcColumn.left, pt.y - c->m_rcColumn.top), kind))
            return row;
    }
    return nullptr;
}

esColumn* esPageForm::GetColumnFromPoint(zPoint pt) const
{
    // An empty form gives null, and a single column is returned without asking whether it is
    // visible.
    if (!m_pFirstColumn || !m_pFirstColumn->m_pNextInRow) return m_pFirstColumn;
    esColumn* best = nullptr;
    zSize bestOffset;
    for (esColumn* c = m_pFirstColumn; c; c = c->m_pNextInRow)
    {
        if (!c->IsVisible()) continue;
        RECT rc;
        c->GetRectByPoints(&rc, 1, 0);
        const zSize d = PtToRectOffset(pt, &rc);
        // bestOffset means nothing until best is set, so best is tested first.
        if (!best || esColumn::IsNearer(d, bestOffset))
        {
            best = c;
            bestOffset = d;
            // The point lies inside this column, so no other can be nearer.
            if (d.cx == 0 && d.cy == 0) break;
        }
    }
    return best ? best : m_pFirstColumn;
}

// ================================================================ floating canvases

esPGraph::esPGraph(esAnchoredObj* canvas) : m_nLayer(LAYER_NONE), m_pCanvas(canvas)
{
    // A canvas without an anchor stays in layer 0. No mask matches it, so it is neither drawn nor
    // loaded through the form, but the hit tests still walk over its entry.
    if (!canvas || !canvas->GetAnchor()) return;
    switch (canvas->GetWrapMode())
    {
    case 5:
        m_nLayer = LAYER_FRONT;
        break;
    case 6:
        m_nLayer = LAYER_BEHIND;
        break;
    default:
        m_nLayer = LAYER_TEXT;
    }
}

esPageForm::~esPageForm()
{
    while (esPGraph* g = m_pFirstGraph)
    {
        // The link is read before the entry is deleted.
        m_pFirstGraph = g->m_pNext;
        delete g;
    }
}

void esPageForm::AddCanvas(esAnchoredObj* canvas)
{
    // No check for duplicates is made: a canvas added twice gets two entries and is drawn twice.
    if (!canvas) return;
    esPGraph* g = new esPGraph(canvas);
    // Both links are needed: drawing and loading walk from the oldest entry, the hit tests from
    // the newest.
    g->m_pPrev = m_pLastGraph;
    if (m_pLastGraph)
        m_pLastGraph->m_pNext = g;
    else
        m_pFirstGraph = g;
    m_pLastGraph = g;
    // Layers only accumulate here, so a flag once set stays for the life of the form.
    m_wLayers |= (WORD)g->m_nLayer;
}

namespace
{
void PageFormDrawCanvas(esRender* render, esDrawInfo* info, esAnchoredObj* canvas)
{
    canvas->Draw(render, render->IsSets(0x80000000));
    // The selection state needs both a draw info and a selector; without either, just the canvas
    // is drawn.
    if (!info || !info->m_pSelector || !info->m_pSelector->IsSelectedAnchor(canvas->GetAnchor())) return;
    RECT shown = canvas->GetAnchoredSolidRect();
    if (render->IsVisible(&shown)) canvas->DrawSelState(render, 0);
}
} // namespace

void esPageForm::DrawGraphics(esRender* render, esDrawInfo* info, WORD mask, esAnchoredObj* active)
{
    // Unknown bits are dropped first, so a mask of 8 alone becomes 0 and ends the call.
    mask &= esPGraph::LAYER_BEHIND | esPGraph::LAYER_TEXT | esPGraph::LAYER_FRONT;
    if (!render || !mask) return;
    // Set only when the active canvas is met in a layer of this mask. An active canvas in front of
    // the text is thus not drawn by a pass for the layer behind it.
    esAnchoredObj* last = nullptr;
    for (esPGraph* g = m_pFirstGraph; g; g = g->m_pNext)
    {
        if (!(g->m_nLayer & mask)) continue;
        // The canvas being edited stays on top of its layer.
        if (g->m_pCanvas == active)
        {
            last = active;
            continue;
        }
        PageFormDrawCanvas(render, info, g->m_pCanvas);
    }
    if (last) PageFormDrawCanvas(render, info, last);
}

void esPageForm::LoadGraphics(elfPage* page, elfSubject* subject, WORD mask)
{
    if (!page) return;
    for (esPGraph* g = m_pFirstGraph; g; g = g->m_pNext)
        if (g->m_nLayer & mask) g->m_pCanvas->Load(page, subject);
}

esAnchoredObj* esPageForm::HitTestFloatCanvas(const RECT* rect) const
{
    if (!rect) return nullptr;
    for (esPGraph* g = m_pLastGraph; g; g = g->m_pPrev)
    {
        // The comparisons are strict, so touching edges do not meet: an outline from 0 to 100
        // misses a rect from 100 to 150. A rect without width or height meets nothing.
        const zRect outline = g->m_pCanvas->GetOutlineRect();
        if (std::max(outline.left, rect->left) < std::min(outline.right, rect->right) &&
            std::max(outline.top, rect->top) < std::min(outline.bottom, rect->bottom))
            return g->m_pCanvas;
    }
    return nullptr;
}

esAnchoredObj* esPageForm::HitTestGraphics(zPoint pt, const esAnchoredObj* except) const
{
    for (esPGraph* g = m_pLastGraph; g; g = g->m_pPrev)
    {
        esAnchoredObj* canvas = g->m_pCanvas;
        // A null except excludes nothing, because AddCanvas lets no null canvas into the list.
        if (canvas == except || canvas->GetEmbedder()) continue;
        if (canvas->IsPointInsideOutlines(pt)) return canvas;
    }
    return nullptr;
}

void esPageForm::DrawBackrounds(esRender* render, int x, int y)
{
    if (!render) return;
    for (esMainColumn* c = m_pFirstColumn; c; c = static_cast<esMainColumn*>(c->m_pNextInRow))
        c->DrawBackround(render, x, y);
}

void esPageForm::LoadBackrounds(elfPage* page, elfSubject* subject, int x, int y)
{
    // Unlike the drawing counterpart, this tests the kind of the first column, and that one test
    // decides for the whole chain.
    if (!page || !m_pFirstColumn || !m_pFirstColumn->isKindOf(esMainColumn::ID())) return;
    for (esMainColumn* c = m_pFirstColumn; c; c = static_cast<esMainColumn*>(c->m_pNextInRow))
        c->LoadElfBackround(page, subject, x, y);
}

void esPageForm::DrawColumns(esRender* render, esDrawInfo* info, int x, int y)
{
    if (!render) return;
    for (esColumn* c = m_pFirstColumn; c; c = c->m_pNextInRow) c->Draw(render, info, x, y);
}

void esPageForm::LoadColumns(elfPage* page, elfSubject* subject, int x, int y, const esLineBox* box)
{
    if (!page) return;
    // Without a box every column loads; with one, only those whose m_pBox is that box.
    for (esColumn* c = m_pFirstColumn; c; c = c->m_pNextInRow)
        if (!box || c->m_pBox == box) c->Load(page, subject, x, y);
}

// ================================================================ caret

int esPageForm::HitTestCaret(zPoint pt, esCaret* caret) const
{
    if (!caret) return 0;
    for (esColumn* c = m_pFirstColumn; c; c = c->m_pNextInRow)
    {
        // Only prepared columns are searched for canvas rows; the others can still be reached
        // through the nearest column below.
        if (!c->IsPrepared() || !static_cast<const esMainColumn*>(c)->m_rcFill.PtInRect(pt)) continue;
        const zPoint local(pt.x - c->m_rcColumn.left, pt.y - c->m_rcColumn.top);
        // A canvas row at the point settles the result. If it cannot place the caret, 0 is
        // returned and the nearest column is not tried.
        if (esBaseRow* row = c->GetRowFromPoint(local, esCanvasRow::ID()))
            return row->ResetCaretPos(zPoint(local.x - row->m_rcRow.left, local.y - row->m_rcRow.top), caret) ? 1 : 0;
    }
    esColumn* column = GetColumnFromPoint(pt);
    // The caret position is asked for relative to the column, as with the rows above.
    if (column &&
        column->ResetCaretPos(zPoint(pt.x - column->m_rcColumn.left, pt.y - column->m_rcColumn.top), caret))
        return 1;
    // A caret that already has an owner is not sent to a floating row's anchor, which may be far
    // from the point.
    if (caret->Owner()) return 0;
    for (esColumn* c = m_pFirstColumn; c; c = c->m_pNextInRow)
    {
        esBaseRow* first = c->GetFirstRow();
        if (!first || !first->isKindOf(esFloatingRow::ID())) continue;
        esChrObj* anchor = static_cast<esFloatingRow*>(first)->GetAnchor();
        // An anchor that is in no line gives no place for a caret, so the next column is tried.
        esTextLine* line = anchor ? anchor->GetOwnLine() : nullptr;
        if (!line) continue;
        caret->Reset(line, anchor->Pos(), ES_TRIM_NORMAL);
        return 1;
    }
    return 0;
}
