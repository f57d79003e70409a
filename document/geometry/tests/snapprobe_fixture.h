#pragma once
// Shared by the snap target tests: a manager that takes every reported candidate near one point,
// so that what a target reports there is what the manager snaps to, and a point comparison.
#include <gtest/gtest.h>

#include "base/zsystem.h"
#include "document/geometry/essnapmanager.h"

// Points compare by value in expectations.
inline bool operator==(const POINT& a, const POINT& b)
{
    return a.x == b.x && a.y == b.y;
}

namespace snaptest
{
// The manager's pointer at p with a small range over the given kinds.
struct Probe
{
    esSnapManager mgr;
    explicit Probe(Gdiplus::PointF p, DWORD kinds = 0xFFFFFFFF, int range = 3)
    {
        mgr.PlatformBeginSnap(POINT{zFtoL(p.X), zFtoL(p.Y)}, range, kinds);
    }
    // The snap flag of the report that won, 0 when none did.
    DWORD Kind() const { return mgr.GetSnapKind(); }
    POINT At() const { return mgr.GetSnapPoint(0); }
};

inline void ExpectNear(Gdiplus::PointF p, Gdiplus::PointF want, double tol)
{
    EXPECT_NEAR(p.X, want.X, tol);
    EXPECT_NEAR(p.Y, want.Y, tol);
}
} // namespace snaptest
