#pragma once
// The straight piece of the curve kernel: P(t) = p1 + t·(p2 − p1), with its normal form
// a·x + b·y + c = 0 ((a, b) of unit length) for the parallel test. It owns the line-with-line
// crossing; a line hands a pair with a Bézier or a circle to that piece.
#include <cmath>
#include "document/geometry/wqlbc.h"

class wqLine : public wqLBC
{
public:
    // The list recalculates the line when it ends the figure.
    wqLine(esGraphObject* owner, float x1, float y1, float x2, float y2) : wqLBC(owner), m_p1(x1, y1), m_p2(x2, y2)
    {
        m_flags = WQ_KIND_LINE;
    }

    // GetPointAtRadius: without a point at that radius on the line's carrier: the point at tToward.
    // GetNearest: a line of zero length answers its start, t = 0.
    // JoinTo: an axis-parallel line keeps its direction and a slanted neighbour gives way; after a circle the
    // line starts at its end, after a Bézier the curve's end moves onto the line.
    WQ_PIECE_OVERRIDES;
    // What CreateSeg would make, without making it when it is a plain chord: 1 with its two
    // corners in *a and *b, 0 when it makes nothing, -1 when only CreateSeg can say.
    int ChordOf(double t1, double t2, Gdiplus::PointF p1, Gdiplus::PointF p2, POINT* a, POINT* b) const;
    // The box: the line keeps no normal, which a crossing computes from the ends when it needs
    // one (most lines of a long outline meet only their neighbours, which the end test settles,
    // and a smaller piece is less memory to read in an operation of thousands).
    void RecalcBox();
    // The unit normal (nx, ny) and the offset c of the line's carrier nx·x + ny·y + c = 0; all
    // three 0 for a line of zero length.
    void Normal(double* nx, double* ny, double* c) const;
    // RecalcBox and AddEndPoints at once, each end rounded once for both: the box's corners
    // are the rounded ends' least and greatest, rounding keeping order.
    void SetUpInFigure();

    Gdiplus::PointF m_p1;
    Gdiplus::PointF m_p2;

private:
    // The ends of other that lie on this line strictly past its start (0.02 < u < 1.02), each
    // recorded as a crossing: bit 1 the start, bit 2 the end.
    int EndTouches(wqLine* other);
    // EndTouches both ways for a line that starts exactly at this line's end, without the tests
    // whose outcome that fixes; 0, nothing recorded, when the joint's own test would not
    // record it (the pair then takes the general way).
    int TouchesAsNextLine(wqLine* next);
};

// Inline: the crossings, the probes of the classification and the walk ask it for nearly every
// edge, and a piece's kind is mostly known where they do.
inline void wqLine::GetPoint(Gdiplus::PointF* out, double t) const
{
    if (std::fabs(t) < 1e-5)
        *out = m_p1;
    else if (std::fabs(t - 1) < 1e-5)
        *out = m_p2;
    else
        *out = Gdiplus::PointF((float)(m_p1.X + t * ((double)m_p2.X - m_p1.X)),
                               (float)(m_p1.Y + t * ((double)m_p2.Y - m_p1.Y)));
}

inline int wqLine::IsFlatAt(double) const
{
    return std::fabs(m_p1.X - m_p2.X) > std::fabs(m_p1.Y - m_p2.Y);
}
