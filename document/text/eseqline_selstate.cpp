// The selection rectangle of a range of an equation line: over the range's characters, reaching
// half the line spacing above and below; an empty line shows its whole slot.
#include <algorithm>
#include "document/core/esrender.h"
#include "document/text/erange.h"
#include "document/text/eseqline.h"

void esEQLine::DrawSelState(esRender* render, int x, int y, const eRange& range, int mode)
{
    const tag_ZABC* rec = GetLayoutRecords();
    if (!render || !rec) return;
    const int pad = m_wLineExtra >> 1;
    if (m_nLength == 0)
    {
        RECT rc{x + rec[0].x, y - pad, x + rec[0].x + m_nWidth, y + Height() + pad};
        render->FillSelRect(&rc, 0);
        return;
    }
    // Ends from another line, or past this one, are held to the line.
    const int a = std::clamp(range.pos1().Owner() == this ? range.pos1().Pos() : 0, 0, m_nLength);
    const int b = std::clamp(range.pos2().Owner() == this ? range.pos2().Pos() : m_nLength, 0, m_nLength);
    if (a >= b) return;
    RECT rc{x + rec[a].x, y - pad, x + rec[b].x, y + Height() + pad};
    if (DrawnByTree(render, x, y, 1, mode)) return;
    render->FillSelRect(&rc, mode);
}
