#pragma once
// Hand-built outlines for the curve kernel's tests: lines, Béziers and circles in one list with a
// pool, linked into figures the way a piece list ends them (figure bits, joined ends, end points,
// the end of each piece ringed with the start of the next).
#include <cstdint>
#include <memory>
#include <vector>
#include "document/geometry/wqbezier.h"
#include "document/geometry/wqcircle.h"
#include "document/geometry/wqlbclist.h"
#include "document/geometry/wqline.h"
#include "document/geometry/wqpoint.h"
#include "document/segments/esseg.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"

namespace wqtest
{
// A small seeded generator, the same numbers on every machine and library.
struct SeededRandom
{
    std::uint64_t state;
    LONG Next(LONG lo, LONG hi)
    {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return lo + (LONG)((state >> 33) % (std::uint64_t)(hi - lo + 1));
    }
};

struct Outline
{
    // Declared first, destroyed last: it deletes the points the pieces link.
    wqPttPool pool;
    wqLbcList list{&pool};
    std::vector<std::unique_ptr<wqLine>> lines;
    std::vector<std::unique_ptr<wqLBC>> curves;
    // Every piece in list order.
    std::vector<wqLBC*> chain;

    // Links a piece after the last one; the list recalculates it.
    template <class T> T* Link(T* piece)
    {
        piece->SetList(&list);
        if (!chain.empty())
        {
            chain.back()->m_pNext = piece;
            piece->m_pPrev = chain.back();
        }
        chain.push_back(piece);
        piece->Recalc();
        return piece;
    }

    wqLine* Add(float x1, float y1, float x2, float y2)
    {
        lines.push_back(std::make_unique<wqLine>(nullptr, x1, y1, x2, y2));
        return Link(lines.back().get());
    }

    wqBezier* AddBezier(const std::vector<Gdiplus::PointF>& four)
    {
        auto z = std::make_unique<wqBezier>(nullptr, four.data());
        wqBezier* raw = z.get();
        curves.push_back(std::move(z));
        return Link(raw);
    }

    wqCircle* AddCircle(float cx, float cy, float rx, float ry, float a0, float a1, int dir)
    {
        auto c = std::make_unique<wqCircle>(nullptr, cx, cy, rx, ry, a0, a1, dir);
        wqCircle* raw = c.get();
        curves.push_back(std::move(c));
        return Link(raw);
    }

    // A figure through the points (a polyline; closed back to the first point when asked).
    void Figure(const std::vector<Gdiplus::PointF>& pts, bool closed)
    {
        const size_t first = chain.size();
        for (size_t i = 0; i + 1 < pts.size(); i++) Add(pts[i].X, pts[i].Y, pts[i + 1].X, pts[i + 1].Y);
        if (closed) Add(pts.back().X, pts.back().Y, pts.front().X, pts.front().Y);
        EndFigure(first, closed);
    }

    // Ends the figure of the pieces from chain index first to the last one, as the list does:
    // each piece joined to its predecessor, recalculated, given its end points, the ends ringed.
    void EndFigure(size_t first, bool closed)
    {
        wqLBC* start = chain[first];
        wqLBC* last = chain.back();
        start->m_flags |= WQ_FIGURE_FIRST;
        last->m_flags |= WQ_FIGURE_LAST;
        for (size_t i = first; i < chain.size(); i++)
        {
            if (i > first) chain[i]->JoinTo(chain[i - 1]);
            chain[i]->Recalc();
            chain[i]->AddEndPoints();
        }
        for (size_t i = first + 1; i < chain.size(); i++) chain[i - 1]->m_pLastPtt->JoinRing(chain[i]->m_pFirstPtt);
        if (closed)
        {
            last->m_pLastPtt->JoinRing(start->m_pFirstPtt);
            last->MarkClosed(start);
        }
    }
};

// A polyline figure of a piece list through the points, closed back to the first when asked.
inline void AddFigure(wqLbcList& list, const std::vector<POINT>& pts, int closed)
{
    list.ResetFigure();
    for (size_t i = 0; i + 1 < pts.size(); i++) list.AddLine(nullptr, pts[i], pts[i + 1]);
    if (closed) list.AddLine(nullptr, pts.back(), pts.front());
    list.EndFigure(closed);
}

// A closed circle figure of a piece list about (cx, cy).
inline void AddCircleFigure(wqLbcList& list, float cx, float cy, float r)
{
    list.ResetFigure();
    list.AddEllipse(nullptr, Gdiplus::PointF(cx, cy), r, r);
    list.EndFigure(1);
}

// The list's piece at index; null past its end.
inline wqLBC* PieceAt(const wqLbcList& list, int index)
{
    wqLBC* piece = list.GetFirst();
    while (piece && index-- > 0) piece = piece->m_pNext;
    return piece;
}

// A segment's built points through its transform; none when it has built none.
inline std::vector<POINT> BuiltPoints(esSeg* seg)
{
    int n = 0;
    POINT* built = seg->GetPoints(n);
    if (!built || n <= 0) return {};
    std::vector<POINT> pts(built, built + n);
    seg->TransformPoints(pts.data(), n);
    return pts;
}

// The figures of a path as closed polygons of their built points, repeated corners taken once.
inline std::vector<std::vector<POINT>> FiguresOf(esShapePath* path)
{
    std::vector<std::vector<POINT>> out;
    for (esSegList* l = path->GetFirstList(); l; l = l->GetNextList())
    {
        std::vector<POINT> f;
        for (esSeg* seg = l->GetFirst(); seg; seg = seg->GetNext())
        {
            for (const POINT& p : BuiltPoints(seg))
                if (f.empty() || f.back().x != p.x || f.back().y != p.y) f.push_back(p);
        }
        if (f.size() > 1 && f.front().x == f.back().x && f.front().y == f.back().y) f.pop_back();
        out.push_back(f);
    }
    return out;
}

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

// A point of a piece with the piece and parameter of its first ring partner.
struct Ring
{
    float x, y;
    double t;
    const wqLBC* other;
    double tOther;
};

// The points of a piece in parameter order.
inline std::vector<Ring> RingsOf(const wqLBC* piece)
{
    std::vector<Ring> out;
    for (const wqPtt* p = piece->m_pFirstPtt; p; p = p->m_pNext)
    {
        const wqPtt* q = p->m_pRing;
        out.push_back(Ring{p->X, p->Y, p->m_t, q ? q->m_pPiece : nullptr, q ? q->m_t : -1});
    }
    return out;
}

inline int PointCount(const wqLBC* piece)
{
    int n = 0;
    for (const wqPtt* q = piece->m_pFirstPtt; q; q = q->m_pNext) n++;
    return n;
}
} // namespace wqtest
