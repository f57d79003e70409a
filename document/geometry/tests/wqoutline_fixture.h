#pragma once
// Hand-built outlines for the curve kernel's tests: lines in one list with a pool, linked into
// figures the way a piece list ends them (figure bits, joined ends, end points, the end of each
// piece ringed with the start of the next).
#include <memory>
#include <vector>
#include "document/geometry/wqlbclist.h"
#include "document/geometry/wqline.h"
#include "document/geometry/wqpoint.h"

namespace wqtest
{
struct Outline
{
    // Declared first, destroyed last: it deletes the points the pieces link.
    wqPttPool pool;
    wqLbcList list{&pool};
    std::vector<std::unique_ptr<wqLine>> lines;

    wqLine* Add(float x1, float y1, float x2, float y2)
    {
        lines.push_back(std::make_unique<wqLine>(nullptr, x1, y1, x2, y2));
        wqLine* l = lines.back().get();
        l->SetList(&list);
        if (lines.size() > 1)
        {
            wqLine* prev = lines[lines.size() - 2].get();
            prev->m_pNext = l;
            l->m_pPrev = prev;
        }
        l->Recalc();
        return l;
    }

    // A figure through the points (a polyline; closed back to the first point when asked).
    void Figure(const std::vector<Gdiplus::PointF>& pts, bool closed)
    {
        const size_t first = lines.size();
        for (size_t i = 0; i + 1 < pts.size(); i++) Add(pts[i].X, pts[i].Y, pts[i + 1].X, pts[i + 1].Y);
        if (closed) Add(pts.back().X, pts.back().Y, pts.front().X, pts.front().Y);
        EndFigure(first, closed);
    }

    // Ends the figure of the lines from index first to the last one.
    void EndFigure(size_t first, bool closed)
    {
        wqLine* start = lines[first].get();
        wqLine* last = lines.back().get();
        start->m_flags |= WQ_FIGURE_FIRST;
        last->m_flags |= WQ_FIGURE_LAST;
        for (size_t i = first; i < lines.size(); i++)
        {
            lines[i]->Recalc();
            lines[i]->AddEndPoints();
        }
        for (size_t i = first + 1; i < lines.size(); i++)
            lines[i - 1]->m_pLastPtt->JoinRing(lines[i]->m_pFirstPtt);
        if (closed)
        {
            last->m_pLastPtt->JoinRing(start->m_pFirstPtt);
            last->MarkClosed(start);
        }
    }
};

inline int RingSize(const wqPtt* p)
{
    int n = 0;
    const wqPtt* r = p;
    do
    {
        n++;
        r = r->m_pRing;
    } while (r && r != p);
    return n;
}

inline int PointCount(const wqLBC* piece)
{
    int n = 0;
    for (const wqPtt* q = piece->m_pFirstPtt; q; q = q->m_pNext) n++;
    return n;
}
} // namespace wqtest
