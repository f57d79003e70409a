// Where a canvas anchor stands: the record that brings a removed anchor back, and the mark that
// shows the anchor of the active canvas.
#include "document/tables/esintext.h"

#include <cstdlib>

#include "document/layout/escolumn.h"
#include "document/layout/esrow.h"
#include "document/style/esstylesheet.h"
#include "document/text/esanchoredobj.h"

// The block holds five 32-bit values, 20 bytes in size: this anchor's ID, its parent's ID (0
// without a parent), its position and the two offsets. It comes from malloc, so it must be
// released with free, not delete.
void* esCvsAnchor::GetSiteInfo(int& size)
{
    esObject* text = GetParent();
    const int32_t site[5] = {GetID(0), text ? text->GetID(0) : 0, Pos(), m_nVersusOffX, m_nOffsetY};
    size = (int)sizeof site;
    auto* block = static_cast<int32_t*>(std::malloc(sizeof site));
    for (int i = 0; i < 5; i++) block[i] = site[i];
    return block;
}

BOOL esCvsAnchor::UpdateAnchorPos(esStyleSheet* sheet)
{
    if (!sheet) return FALSE;
    // Cleared before any check, so each later failure leaves no anchor marked instead of a stale
    // one.
    sheet->m_nAnchorColumn = -1;
    sheet->m_pAnchor = nullptr;
    esAnchoredObj* canvas = GetAnchoredObj();
    if (!canvas || canvas->GetAnchor() != this || !m_pRow || !m_pRow->m_pColumn) return FALSE;
    esColumn* column = m_pRow->m_pColumn;
    int x = 0, y = 0;
    esMainColumn* main = column->OffXY(x, y, 1);
    if (!main) return FALSE;
    if (!main->IsPrepared()) main->OnPreshow(sheet);
    // The row's rectangle is shifted by what OffXY put into x and y; the mark then stands at its
    // left edge, halfway down: top 1000 and bottom 1400 give 1200.
    zRect rect = m_pRow->m_rcRow;
    rect.OffsetRect(x, y);
    sheet->m_nAnchorColumn = main->m_wPageIndex;
    sheet->m_nAnchorX = rect.left;
    sheet->m_nAnchorY = (rect.top + rect.bottom) / 2;
    sheet->m_pAnchor = this;
    return TRUE;
}
