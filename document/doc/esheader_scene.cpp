// Frame tables in the play-mode scene: each cell that meets the scene page's part a subject of
// its own, with the table's and cell's backgrounds, the cell's text and its grid lines.
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/escellscene.h"
#include "document/tables/esframetable.h"
#include "document/tables/estable.h"

void esFrameTable::Load(elfPage* scene, elfSubject* subject, int x, int y)
{
    if (!scene || !subject) return;
    if (!m_pSheet) m_pSheet = scene->GetStyleSheet();
    if (IsModified()) RecalcLayout();
    if (IsModified()) return;
    x += m_nX;
    y += m_nY;
    const int half = m_wCellSpacing / 2;
    zRect page(scene->GetLoadRect());
    page.InflateRect(half, half);
    esStyleSheet* sheet = scene->GetStyleSheet();
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
    {
        zRect rc(GetColPos(cell->m_wCol0), GetRowPos(cell->m_wRow0), GetColPos(cell->m_wCol1), GetRowPos(cell->m_wRow1));
        rc.DeflateRect(half, half);
        rc.OffsetRect(x, y);
        zRect meet;
        if (!meet.IntersectRect(&rc, &page)) continue;
        RECT area = rc;
        esLoadCellSubject(scene, this, m_crBack, sheet, subject, area, cell, x, y, nullptr);
    }
}
