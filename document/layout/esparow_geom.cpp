// Paragraph rows: positions to x, character and repaint rectangles and the selection hit test.
// Everything reads the paragraph's layout records after alignment; x offsets are turned into
// column coordinates through the row's rectangle and into page coordinates through its column.
#include "document/core/epgeometry.h"
#include "document/layout/escolumn.h"
#include "document/layout/eslinehead.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/tables/esintext.h"
#include "document/text/erange.h"
#include "document/text/esdrawinfo.h"

#include <algorithm>

// Widens the hit area of a row that ends in a break, in PtInSel; GetRect takes its width from
// esDrawInfo instead.
int esParaRow::m_nBreakWidth = 400;

namespace esparow_detail
{
// Records cover the text plus its end record.
inline int RecX(const tag_ZABC* rec, int i)
{
    return rec ? rec[i].x : 0;
}

// x + extra + advance: where the character's box ends.
inline int RightEdge(const tag_ZABC* rec, int i)
{
    return rec ? rec[i].x + rec[i].y + rec[i].Width() : 0;
}

// The advance, with a pending tab's extra width.
inline int CharWidth(const tag_ZABC* rec, int i)
{
    if (!rec) return 0;
    return rec[i].Width() + ((rec[i].w & esParaRow::CHR_PENDING) ? rec[i].y : 0);
}

// A tab whose width is still pending: its extra word holds the part the caret steps over.
inline int IsPendingTab(const tag_ZABC* rec, int i)
{
    return rec && (rec[i].w & esParaRow::CHR_PENDING) && rec[i].Width() != 0;
}

// The width a bullet takes in front of the first row: the head's.
inline int BulletWidth(const esPara* para)
{
    return para && para->GetLineHead() ? para->GetLineHead()->GetTotalSize() : 0;
}

// Flags of a row that ends with a break mark of any kind.
const DWORD kBreakMarks = 0xF000;
// One bit wider than kBreakMarks: rows carrying just 0x10000 widen the hit area but get no break
// extra in GetXPos.
const DWORD kAnyBreak = 0x1F000;
const int kRepaintMargin = 800;
} // namespace esparow_detail

using namespace esparow_detail;

void esParaRow::OffXY_Ex(int& x, int& y, int i) const
{
    esPara* para = GetPara();
    tag_ZABC* rec = Records();
    const int n = para ? para->length() : 0;
    // Before the paragraph's end the index stops at the row's last character; on the last row it
    // may reach the end record. With 20 characters and a row of 0 to 10, index 15 becomes 9.
    const int lastIndex = m_nEnd < n ? m_nEnd - 1 : n;
    x += m_rcRow.left + RecX(rec, std::clamp(i, 0, std::max(lastIndex, 0))) - RecX(rec, m_nFirst);
    y += m_rcRow.top;
}

// Answers in column coordinates for three cases: before the row, inside it, and at or behind its
// end, where breakExtra may be added.
int esParaRow::GetXPos(const ePos& pos, int breakExtra) const
{
    esPara* para = GetPara();
    tag_ZABC* rec = Records();
    int origin = m_rcRow.left;
    // Record x runs on through the paragraph, so the row's start is taken off: row left 500,
    // record 0 at 0 and first record at 3000 give origin -2500, and a record at 3400 lands on 900.
    if (m_nFirst != 0) origin += RecX(rec, 0) - RecX(rec, m_nFirst);
    const int i = pos.PosEx();
    if (i < m_nFirst)
    {
        if (m_nFirst == 0 && para && para->GetLineHead()) return origin + para->GetLineHead()->GetBulltStartX();
        return origin + RecX(rec, m_nFirst);
    }
    if (i < m_nEnd)
    {
        const int j = std::min(pos.Pos(), m_nEnd);
        int x = origin + RecX(rec, j);
        // The caret after a pending tab stands behind its expanded width.
        if (IsPendingTab(rec, j) && pos.GetTrim() >= ES_TRIM_NORMAL) x += rec[j].y;
        return x;
    }
    int x = origin + RightEdge(rec, idx2());
    // At exactly m_nEnd only a line-break row steps over the mark; other break rows need a
    // position beyond m_nEnd.
    if ((m_dwFlags & kBreakMarks) && ((m_dwFlags & ROW_LINE_BREAK) || i > m_nEnd)) x += breakExtra;
    return x;
}

// Left may exceed right when the range runs backwards; DrawSelState normalises the result.
zRect esParaRow::GetRect(const eRange& range) const
{
    zRect rc;
    rc.left = GetXPos(range.pos1(), esDrawInfo::m_break_width);
    rc.right = GetXPos(range.pos2(), esDrawInfo::m_break_width);
    rc.top = m_rcRow.top;
    rc.bottom = m_rcRow.bottom;
    return rc;
}

zRect esParaRow::GetContentRect() const
{
    zRect rc = m_rcRow;
    rc.top += m_nAscent - m_nTextAscent;
    rc.bottom -= m_nDescent - m_nTextDescent;
    return rc;
}

zSize esParaRow::GetVertOffset(zPoint pt)
{
    zRect slot(m_nContentLeft, m_rcRow.top, m_nContentRight, m_rcRow.bottom);
    return PtToRectOffset(pt, &slot);
}

int esParaRow::GetLineAsc() const
{
    esPara* para = GetPara();
    switch (para ? para->GetVertAlign() : 0)
    {
    case 0:
        return m_nBaseline;
    case 1:
        return 0;
    default:
        // Any other alignment measures from the row's bottom: height 600 with m_nBottomH 250 gives
        // 350, and a negative result is held at 0.
        return std::max(height() - m_nBottomH, 0);
    }
}

esMainColumn* esParaRow::GetRectOnPage(zRect& rect, int) const
{
    rect = m_rcRow;
    if (!m_pColumn) return nullptr;
    int x = 0, y = 0;
    esMainColumn* main = m_pColumn->OffXY(x, y, 1);
    rect.OffsetRect(x, y);
    return main;
}

// Always fills rect, with the row's full height. Without a column the values stay in column
// coordinates and null is returned; a missing or hidden paragraph gives zero width at the
// content's left edge.
esMainColumn* esParaRow::GetChrRect(const ePos& pos, RECT* rect) const
{
    esPara* para = GetPara();
    tag_ZABC* rec = Records();
    int x = 0, y = 0, width = 0;
    if (!para || para->IsInvisiable(1))
    {
        x = m_nContentLeft;
        y = m_rcRow.top;
    }
    else
    {
        const int i = pos.PosEx();
        if (i < m_nFirst)
        {
            OffXY_Ex(x, y, m_nFirst);
            if (m_nFirst == 0 && para->GetBullet())
            {
                width = BulletWidth(para);
                x -= width;
            }
        }
        else if (i < m_nEnd)
        {
            OffXY_Ex(x, y, i);
            if (IsPendingTab(rec, i))
            {
                // A position before the tab covers extra and advance, a later trim just the
                // advance: x 1000, extra 300 and advance 200 give 1000 to 1500 or 1300 to 1500.
                if (pos.GetTrim() < ES_TRIM_NORMAL) width = rec[i].Width() + rec[i].y;
                else
                {
                    x += rec[i].y;
                    width = rec[i].Width();
                }
            }
            else width = CharWidth(rec, i);
        }
        else
        {
            const int last = idx2();
            OffXY_Ex(x, y, last);
            x += CharWidth(rec, last);
        }
    }
    esMainColumn* main = m_pColumn ? m_pColumn->OffXY(x, y, 1) : nullptr;
    *rect = RECT{x, y, x + width, y + height()};
    return main;
}

esMainColumn* esParaRow::GetUpdateRect(zRect& rect) const
{
    if (!m_pColumn) return nullptr;
    rect = m_rcRow;
    esPara* para = GetPara();
    if (para && para->GetFirstRow() == this)
    {
        rect.top -= para->GetCache().GetLength(PARA_CACHE::SPACE_BEFORE);
        // The line head joins before the margin and the column shift, so it gets the rectangle in
        // the row's own coordinates.
        if (para->GetLineHead()) para->GetLineHead()->UnionUpdateRect(rect);
    }
    rect.InflateRect(kRepaintMargin);
    int x = 0, y = 0;
    esMainColumn* main = m_pColumn->OffXY(x, y, 1);
    rect.OffsetRect(x, y);
    return main;
}

// First tests the part of the selection that falls in this row, then the canvas rows anchored in
// it. Positions are cut to the row and then clamped to the paragraph before they index the
// records.
int esParaRow::PtInSel(const ePos& selStart, const ePos& selEnd, zPoint pt, int pageIndex) const
{
    esPara* para = GetPara();
    tag_ZABC* rec = Records();
    if (!para) return 0;
    const ePos a = pos1(1), b = pos2(1);
    const ePos& s = selStart > a ? selStart : a;
    const ePos& e = selEnd < b ? selEnd : b;
    const int si = std::clamp(s.Pos(), 0, para->length());
    const int ei = std::clamp(e.Pos(), 0, para->length());
    zRect r;
    if (!m_pColumn) return 0;
    esMainColumn* main = GetRectOnPage(r, 0);
    if (main && main->m_wPageIndex == pageIndex)
    {
        // The right edge is measured from the untouched left edge, so it must be set first: left
        // 500, first x 2000, start x 2600 and end x 3500 give 1100 to 2000.
        if (ei < m_nEnd) r.right = r.left + RecX(rec, ei) - RecX(rec, m_nFirst);
        else if (m_dwFlags & kAnyBreak) r.right += m_nBreakWidth;
        if (s.IsFirstPos() && para->GetBullet()) r.left += RecX(rec, 0) - BulletWidth(para);
        else r.left += RecX(rec, si) - RecX(rec, m_nFirst);
        if (r.IsPtInRect(pt.x, pt.y)) return 1;
    }
    // Objects anchored in the selected characters count where their own rows stand.
    for (int i = si; i < ei; i++)
    {
        // The search runs even when this row is on another page, since an anchored row may stand
        // on the asked one.
        if (para->GetAt(i) != ES_CHR_CANVAS_ANCHOR) continue;
        esChrObj* obj = para->GetChrObj(i);
        if (!obj || !obj->isKindOf(esCvsAnchor::ID())) continue;
        esCanvasRow* row = static_cast<esCvsAnchor*>(obj)->GetCanvasRow();
        if (!row || !row->m_pColumn) continue;
        zRect rr = row->m_rcRow;
        int x = 0, y = 0;
        esMainColumn* m = row->m_pColumn->OffXY(x, y, 1);
        rr.OffsetRect(x, y);
        if (m && m->m_wPageIndex == pageIndex && rr.IsPtInRect(pt.x, pt.y)) return 1;
    }
    return 0;
}
