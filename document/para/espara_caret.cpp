// Placing the caret from a point on one laid-out row of the paragraph: on the bullet, between
// characters, behind a pending tab, inside a formula, or behind the paragraph's end mark.
#include "document/para/espara.h"
#include <algorithm>
#include <cstdlib>
#include "document/text/escaret.h"
#include "document/layout/eslinehead.h"
#include "document/layout/esparow.h"
#include "document/text/eschrobj.h"
#include "document/text/eslinebox.h"
#include "document/text/esdrawinfo.h"
#include "document/text/estextitem.h"

namespace
{
// x + extra + advance: where a character's box ends.
int RightEdge(const tag_ZABC& r)
{
    return r.x + r.y + r.Width();
}

// A tab whose width is still pending offers the place behind its expanded width as well.
bool IsPendingTab(const tag_ZABC& r)
{
    return (r.w & esParaRow::CHR_PENDING) && r.Width() > 0;
}
} // namespace

void esPara::SetCaret(zPoint pt, int rowHeight, esCaret* caret, int rowStart, int rowEnd, int lastRow)
{
    // Stale positions place nothing.
    if (!caret || IsModified()) return;
    const tag_ZABC* rec = GetChrPositions();
    if (!rec) return;
    const int start = std::clamp(rowStart, 0, (int)m_nLength);
    const int end = std::clamp(rowEnd, start, (int)m_nLength);
    const LONG x0 = rec[start].x;
    if (pt.x <= x0)
    {
        // Left of a bullet's middle the caret goes onto the bullet.
        if (start == 0 && GetBullet() && m_pLineHead && pt.x < x0 - m_pLineHead->GetTotalSize() / 2)
            caret->Preset(this, 0, ES_TRIM_BEFORE);
        else
            caret->Preset(this, start, ES_TRIM_NORMAL);
        return;
    }
    const LONG xEnd = end > start ? RightEdge(rec[end - 1]) : rec[end].x;
    const eTrim endTrim = lastRow ? ES_TRIM_NORMAL : ES_TRIM_ROWEND;
    if (pt.x > xEnd)
    {
        if (lastRow && pt.x > xEnd + esDrawInfo::m_break_width)
            caret->Preset(this, m_nLength, ES_TRIM_AFTER);
        else
            caret->Preset(this, end, endTrim);
        return;
    }

    // A formula under the point places the caret inside itself.
    for (int j = start; j < end; j++)
    {
        if (GetAt(j) != ES_CHR_OBJECT) continue;
        esChrObj* obj = GetChrObj(j);
        if (!obj || !obj->isKindOf(esTextItem::ID())) continue;
        esTextItem* item = static_cast<esTextItem*>(obj);
        // Drawn behind its extra offset.
        const LONG left = rec[j].x + rec[j].y;
        if (pt.x < left || pt.x >= left + rec[j].Width()) continue;
        const int h = item->Height();
        int y = pt.y;
        switch (GetVertAlign())
        {
        case 1:
            break;
        case 2:
            y = pt.y - (rowHeight - h) / 2;
            break;
        case 3:
            y = pt.y + h - rowHeight;
            break;
        default:
            y = pt.y + item->m_nAscent - rowHeight;
            break;
        }
        const esTextLine* before = caret->Owner();
        const int beforePos = caret->Pos();
        item->HitTestCaretPos(zPoint(pt.x - left, y), caret);
        if (caret->Owner() != before || caret->Pos() != beforePos) return;
    }

    int best = start;
    eTrim bestTrim = start < end || lastRow ? ES_TRIM_NORMAL : ES_TRIM_ROWEND;
    LONG bestDist = -1;
    auto offer = [&](int index, LONG x, eTrim trim)
    {
        const LONG d = std::labs(x - pt.x);
        if (bestDist >= 0 && d > bestDist) return;
        best = index;
        bestTrim = trim;
        bestDist = d;
    };
    for (int j = start; j <= end; j++)
    {
        const LONG x = j < end ? rec[j].x : xEnd;
        const bool pending = j < end && IsPendingTab(rec[j]);
        // Before a pending tab the caret stands at its start (trim 1); behind its expanded
        // width at the same index with trim 2.
        offer(j, x, pending ? ES_TRIM_ROWEND : (j < end || lastRow ? ES_TRIM_NORMAL : endTrim));
        if (x > pt.x) break;
        if (j < end && GetAt(j) == 10) break;
        if (pending)
        {
            const LONG behind = x + rec[j].y;
            offer(j, behind, ES_TRIM_NORMAL);
            if (behind > pt.x) break;
        }
    }
    caret->Preset(this, best, bestTrim);
}

void esPara::CaretMove(int key, int mode, esCaret* caret)
{
    if (!caret) return;
    if (IsInvisiable(1))
    {
        // A paragraph that does not show passes the caret on.
        esTextLine* neighbour = key == ES_VK_LEFT ? m_pPrev : static_cast<esTextLine*>(next());
        if (neighbour)
            neighbour->CaretMove(key, key == ES_VK_LEFT ? 2 : 1, caret);
        else if (GetParent() && GetParent()->isKindOf(esLineBox::ID()))
            static_cast<esLineBox*>(GetParent())->CaretMove(key, 4, caret);
        return;
    }
    if (m_pFirstRow && caret->Owner() == this)
    {
        // Row ends and row starts are one index shown in two places: the first step only
        // changes the side.
        const esParaRow* row = GetRow(*caret);
        const int pos = caret->Pos();
        const eTrim trim = caret->GetTrim();
        if (row && key != ES_VK_LEFT)
        {
            if (pos == row->m_nEnd && pos < m_nLength && trim < ES_TRIM_NORMAL)
            {
                caret->Reset(this, pos, ES_TRIM_NORMAL);
                return;
            }
        }
        else if (row && pos == row->m_nFirst && trim > ES_TRIM_ROWEND)
        {
            if (pos == 0 && GetBulletType())
            {
                caret->Reset(this, 0, ES_TRIM_BEFORE);
                return;
            }
            if (pos > 0 && GetAt(pos - 1) != 10)
            {
                caret->Reset(this, pos, ES_TRIM_ROWEND);
                return;
            }
        }
    }
    esTextLine::CaretMove(key, mode, caret);
}
