#pragma once
// A circular or elliptic arc as a chain of cubic Bézier pieces, one per quarter turn at most, in
// integer page coordinates. Angles are radians, 0 pointing up (towards smaller y) and growing
// clockwise on the page: the point at angle a is (cx + r·sin a, cy − r·cos a).
//
// The arc is fixed at construction; GetPts may be asked for any radii. The chain starts at the
// caller's first angle whatever the direction.
#include <windows.h>
#include <gdiplus.h>

#include "document/core/epgeometry.h"

class esBezierArc
{
public:
    // Around center from the direction of from to the direction of to.
    esBezierArc(POINT center, POINT from, POINT to, int dir);
    // The centre is rounded half away from zero.
    esBezierArc(Gdiplus::PointF center, float a0, float a1, int dir);
    esBezierArc(POINT center, double a0, double a1, int dir);
    // The half circle around center starting in the direction of from.
    esBezierArc(POINT from, POINT center, int dir);
    // The full circle starting at the top.
    explicit esBezierArc(POINT center);

    int GetPtCount() const { return 3 * m_nCount + 1; }
    // The chain for the radii rx and ry: 0, writing nothing, when n is not GetPtCount().
    int GetPts(POINT* out, int n, int rx, int ry) const;

protected:
    void Initialize(POINT center, double a0, double a1, int dir);
    void InitClass(POINT center, POINT from, POINT to, int dir);
    // One piece of radius r about the origin from start over |sweep|.
    static void GetBezierArc(tag_POINTD* q, double r, double sweep, double start);

    POINT m_ptCenter = {0, 0};
    int m_nDir = 1;
    double m_dStart = 0;
    double m_dEnd = 0;
    int m_nCount = 4;
};
