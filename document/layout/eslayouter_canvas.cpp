// Canvases anchored in the text: placed once the composer meets their anchor, beside or around
// the lines, and cutting their wrap region out of the column they land in.
#include <algorithm>
#include "document/layout/escolumn.h"
#include "document/layout/escolumnitem.h"
#include "document/layout/esconner.h"
#include "document/layout/eslayouter.h"
#include "document/layout/esregion.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "document/tables/esintext.h"
#include "document/text/esanchoredobj.h"

namespace
{
// Wrap mode 7 asks the layout to choose the side away from the nearer edge.
const DWORD kCanvasWrapChooseSide = 7;
// Figure flags of LayoutFigure.
const WORD kCanvasFigureFollows = 1;
const WORD kCanvasFigureOverlaps = 2;
const DWORD kCanvasAllowOverlap = 0x80;
} // namespace

UINT esLayouter::LayoutCanvasAnchor(esConner* conner, esCvsAnchor* anchor)
{
    if (!anchor || anchor->GetCanvasRow()) return 0;
    esAnchoredObj* canvas = anchor->GetAnchoredObj();
    if (!canvas) return 0;
    const zRect outline = canvas->GetOutlineRect();
    DWORD mode = canvas->GetWrapMode();
    if (mode == kCanvasWrapChooseSide)
    {
        mode = outline.left > 0 ? 2 : 3;
        canvas->SetWrapMode(mode);
    }
    auto* row = new esCanvasRow(anchor);
    row->m_dwFloatFlags |= 1;
    esColumnItem* item = m_pCurItem;
    int x = 0;
    int y = 0;
    if (item && item->IsVisible() && !anchor->IsBlocked())
    {
        item = PlaceCanvasFigure(anchor, item, &x, &y);
        row->m_rcRow = zRect(x, y, x + outline.Width(), y + outline.Height());
    }
    else
        row->m_rcRow = outline;
    anchor->SetRow(row);
    if (item) item->AppendFloatingRow(row);
    if (anchor->IsBlocked() || !item) return 0;
    anchor->SetPageIndex(item->GetPgIdx());
    canvas->SetPage(item->GetPgIdx());
    if (!item->IsVisible() || mode >= 5) return 0;
    item->AddCanvasRowRgn(row, canvas->MakeRgn(x, y));

    if (item->GetIndex() > (m_pCurItem ? m_pCurItem->GetIndex() : 0)) return 0;
    if (item == m_pCurItem)
    {
        const int d = row->m_rcRow.top - item->GetCurrPos();
        if (d > m_nLineHeight) return 0;
        m_nLineHeight = d;
        m_dwLineFlags &= ~(DWORD)(LINE_ENTIRE | LINE_EMPTY_REGION);
        // The line must be composed again beside the canvas when the canvas starts within it.
        if (d >= 0) return conner && d < item->CalcLineHeight(conner) ? 2 : 0;
    }
    // The canvas reaches up into text already placed: the flow goes back to the first
    // paragraph that text belongs to.
    esColumn* column = item->GetColumn();
    const RECT rect = row->m_rcRow;
    esPara* found = column ? column->FindFirstParaInRect(&rect) : nullptr;
    if (!found) return item == m_pCurItem ? 2 : 0;
    RollbackToPara(found, 0, 0);
    if (conner) conner->SetPara(found);
    return 1;
}

esColumnItem* esLayouter::PlaceCanvasFigure(esCvsAnchor* anchor, esColumnItem* item, int* x, int* y)
{
    esAnchoredObj* canvas = anchor ? anchor->GetAnchoredObj() : nullptr;
    int fx = 0;
    int fy = 0;
    if (!item || !canvas || !item->IsVisible())
    {
        if (x) *x = 0;
        if (y) *y = 0;
        return item;
    }
    if (!canvas->IsFollowed())
    {
        // A canvas fixed on the page keeps its offsets in the item.
        if (x) *x = anchor->GetCanvasOffsX(item);
        if (y) *y = anchor->GetVertOffset();
        return item;
    }
    const zRect outline = canvas->GetOutlineRect();
    esRgn* rgn = canvas->MakeRgn(0, 0);
    const WORD flags = kCanvasFigureFollows | ((canvas->GetFlags() & kCanvasAllowOverlap) ? kCanvasFigureOverlaps : 0);
    int top = anchor->GetVertOffset();
    int state = 0;
    // Each offer moves the figure by a whole item at most; a flow that keeps sending it back and
    // forth settles in the item it reached.
    for (int offers = 0; offers < kMaxRetries * 64; offers++)
    {
        if (!item->IsVisible())
        {
            fx = fy = 0;
            break;
        }
        fx = anchor->GetCanvasOffsX(item);
        top = item->LayoutFigure(rgn, fx, top, outline.Width(), outline.Height(), flags, state);
        fy = top;
        if (state == 0) break;
        esColumnItem* next = state < 0 ? item->m_pPrev : item->GetNextColumn(0);
        if (!next)
        {
            fy = item->GetCurrPos() + std::max(anchor->GetVertOffset(), 0);
            break;
        }
        item = next;
        state = state < 0 ? -1 : 1;
    }
    delete rgn;
    if (x) *x = fx;
    if (y) *y = fy;
    return item;
}
