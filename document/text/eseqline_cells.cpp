#include "document/text/eseqline.h"
#include <algorithm>
#include <cstdlib>
#include "document/text/escaret.h"
#include "document/text/eschrobj.h"
#include "document/text/estextitem.h"

// An equation line as a row of cells: column-aligned equations, vertical arithmetic on a grid,
// and the caret placed by a point.

int esEQLine::GetCharClass(WCHAR c)
{
    if (c == 9) return 4096;
    if (c >= 32 || c == ES_CHR_OBJECT) return 16;
    return 0;
}

namespace
{
// Leading characters the alignment passes leave in place.
int CountLeading(const esText& t, bool tabsToo)
{
    int n = 0;
    while (n < t.length() && (t.GetAt(n) == 32 || (tabsToo && t.GetAt(n) == 9))) n++;
    return n;
}
} // namespace

int esEQLine::GetSegmentSizes(int column, zArray<int>& sizes, int place)
{
    if (m_nLength == 0) return 0;
    const int leading = CountLeading(*this, false);
    if (!m_pPos || m_nPosCount <= m_nLength || column < 0) return leading;
    int col = column;
    for (int i = leading; i < m_nLength; i++, col++)
    {
        // Each character is a cell (IsSegmentBreak answers 1 for every pair).
        const tag_ZABC& r = m_pPos[i];
        const int size = (int)(r.y + r.Width());
        if (!place)
        {
            // A column beyond the table is appended; one skipped on the way is opened empty.
            if ((unsigned)col < sizes.GetCount())
                sizes.SetAt((unsigned)col, std::max(sizes[(unsigned)col], size));
            else
                sizes.SetAtEx((unsigned)col, size);
            continue;
        }
        if ((unsigned)col >= sizes.GetCount()) break;
        int left;
        if (i == leading)
        {
            m_nLeadOffset = sizes[(unsigned)col] - size;
            left = 0;
        }
        else
            left = sizes[(unsigned)col] - m_nLeadOffset - size;
        m_pPos[i].x = left;
    }
    if (place) m_nWidth = m_pPos[m_nLength].x;
    return leading;
}

void esEQLine::ViertAlign(int& blanks, int& cellWidth, int& pointWidth, int place)
{
    if (m_nLength == 0) return;
    const int leading = CountLeading(*this, true);
    if (m_pPos && m_nPosCount > m_nLength)
    {
        if (!place)
        {
            for (int i = leading; i < m_nLength; i++)
            {
                // The widths are the distances to the next record: the layout's advances.
                const int w = m_pPos[i + 1].x - m_pPos[i].x;
                if (GetAt(i) == '.')
                    pointWidth = std::max(pointWidth, w);
                else
                    cellWidth = std::max(cellWidth, w);
            }
        }
        else
        {
            int run = pointWidth;
            for (int i = leading; i < m_nLength; i++)
            {
                // Read before this cell moves; the next record has not moved yet.
                const int w = m_pPos[i + 1].x - m_pPos[i].x;
                const bool point = GetAt(i) == '.';
                const bool pointNext = i + 1 < m_nLength && GetAt(i + 1) == '.';
                if (!point || pointNext)
                {
                    m_pPos[i].x = run + (cellWidth - pointWidth - w) / 2;
                    run += cellWidth;
                }
                else
                    m_pPos[i].x = run - pointWidth;
            }
            m_pPos[m_nLength].x = run;
            m_nWidth = run;
        }
    }
    blanks += leading;
}

namespace
{
// Nesting of SetCaret through the formulas of a line: the outermost call starts a fresh search.
thread_local int g_caretDepth = 0;
} // namespace

void esEQLine::SetCaret(zPoint point, esCaret* caret)
{
    if (!caret) return;
    if (g_caretDepth == 0) caret->m_nBestDist = esCaret::kUnsetX;
    struct Depth
    {
        Depth() { g_caretDepth++; }
        ~Depth() { g_caretDepth--; }
    } depth;

    const bool laidOut = m_pPos && m_nPosCount > m_nLength;
    if (laidOut)
        for (int i = 0; i < m_nLength; i++)
        {
            if (GetAt(i) != ES_CHR_OBJECT) continue;
            esChrObj* obj = GetChrObj(i);
            if (!obj || !obj->isKindOf(esTextItem::ID())) continue;
            if (point.x < m_pPos[i].x || point.x > m_pPos[i + 1].x) continue;
            esTextItem* item = static_cast<esTextItem*>(obj);
            item->HitTestCaretPos(zPoint(point.x - m_pPos[i].x, point.y + item->m_nAscent - m_nAscent), caret);
            if (caret->m_nBestDist == 0) return;
        }

    int best = -1;
    LONG bestDist = caret->m_nBestDist;
    for (int i = 0; i <= m_nLength; i++)
    {
        const LONG d = std::labs(point.x - CharX(i));
        if (d < bestDist)
        {
            best = i;
            bestDist = d;
        }
    }
    if (best < 0) return;
    caret->m_nBestDist = bestDist;
    *caret = ePos(this, best, ES_TRIM_NORMAL);
}
