/*
 * Splits a 2-D transform into origin, angle, scale and shear, and keeps a list of matrix copies
 * that is read round and round. The calculator does all its work in the constructor, from the
 * images of three points. The container owns its copies and lends out pointers that Clear makes
 * invalid.
 */
#include "document/animation/esmatrixcalc.h"
#include <cassert>
#include <cmath>
#include "document/animation/eaactor.h"

// The actors' clipboard of frame matrices.
esMatrixContainer eaActor::m_mcr;

namespace
{
float CalcSnapTo(float v, float to)
{
    return std::fabs(v - to) < 1e-5f ? to : v;
}
} // namespace

esMatrixCalculator::esMatrixCalculator(const Gdiplus::Matrix* m, zPoint o)
{
    Gdiplus::PointF pts[3] = {Gdiplus::PointF((float)o.x, (float)o.y), Gdiplus::PointF((float)o.x + 100, (float)o.y),
                              Gdiplus::PointF((float)o.x, (float)o.y + 100)};
    // A null m leaves the points unmoved, which gives angle 0, scales 1 and no shear.
    if (m) m->TransformPoints(pts, 3);
    origin = pts[0];
    const double ux = (pts[1].X - pts[0].X) / 100.0, uy = (pts[1].Y - pts[0].Y) / 100.0;
    const double vx = (pts[2].X - pts[0].X) / 100.0, vy = (pts[2].Y - pts[0].Y) / 100.0;
    double a = std::atan2(uy, ux);
    if (std::fabs(a) < 1e-5) a = 0;
    angle = (float)(a * 180.0 / 3.14159265358979323846);
    const double sx = std::sqrt(ux * ux + uy * uy);
    // The y axis turned back by the angle: its x part is the shear, its y part the scale.
    const double c = std::cos(-a), s = std::sin(-a);
    // For the elements (1, 0, 0.5, 2) the angle is 0, ry is 2 and rx is 0.5, so scaleY is 2 and
    // shearX 0.25. A mirrored y axis makes ry negative.
    const double ry = s * vx + c * vy;
    const double rx = c * vx - s * vy;
    scaleX = CalcSnapTo((float)sx, 1.0f);
    scaleY = CalcSnapTo((float)ry, 1.0f);
    const double sh = ry != 0 ? rx / ry : 0;
    shearX = std::fabs(sh) < 1e-5 ? 0.0f : (float)sh;
    shearY = 0;
}

void esMatrixContainer::CheckThread()
{
#ifndef NDEBUG
    // The first checked call makes its thread the owner.
    if (m_owner == std::thread::id()) m_owner = std::this_thread::get_id();
    assert(m_owner == std::this_thread::get_id());
#endif
}

void esMatrixContainer::Add(const Gdiplus::Matrix& m)
{
    CheckThread();
    m_items.push_back(new Gdiplus::Matrix(m));
}

const Gdiplus::Matrix* esMatrixContainer::GetNext()
{
    CheckThread();
    if (m_items.empty()) return nullptr;
    if (m_nRead >= m_items.size()) m_nRead = 0;
    return m_items[m_nRead++];
}

void esMatrixContainer::Clear()
{
    for (Gdiplus::Matrix* m : m_items) delete m;
    m_items.clear();
    m_nRead = 0;
}
