// Curve pieces in figures.
#include "document/geometry/wqlbclist.h"

#include "document/core/epgeometry.h"
#include "document/geometry/wqpoint.h"

namespace
{
POINT MapLbcPoint(POINT p, const Gdiplus::Matrix* m)
{
    if (!m) return p;
    Gdiplus::PointF f((Gdiplus::REAL)p.x, (Gdiplus::REAL)p.y);
    m->TransformPoints(&f, 1);
    return ptftopt(f);
}
} // namespace

void wqLbcList::ResetFigure()
{
    m_nFigureStart = (int)m_pieces.size();
}

void wqLbcList::EndFigure(int close)
{
    const int count = (int)m_pieces.size() - m_nFigureStart;
    if (count <= 0) return;
    m_figures.push_back(Figure{m_nFigureStart, count, close ? 1 : 0});
    m_nFigureStart = (int)m_pieces.size();
}

void wqLbcList::AddLine(esSeg* owner, POINT a, POINT b, const Gdiplus::Matrix* m)
{
    a = MapLbcPoint(a, m);
    b = MapLbcPoint(b, m);
    if (a.x == b.x && a.y == b.y) return;
    Piece piece{owner, WQ_LBC_LINE, {a, b, b, b}};
    m_pieces.push_back(piece);
}

void wqLbcList::AddBezier(esSeg* owner, const POINT* four, const Gdiplus::Matrix* m)
{
    if (!four) return;
    Piece piece{owner, WQ_LBC_BEZIER, {}};
    for (int i = 0; i < 4; i++) piece.pts[i] = MapLbcPoint(four[i], m);
    m_pieces.push_back(piece);
}

int wqLbcList::RegisterPoint(wqPtt* p)
{
    if (!m_pPool || !p) return 0;
    m_pPool->Add(p);
    return 1;
}
