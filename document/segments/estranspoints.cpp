// The per-thread scratch buffers of transformed points.
#include "document/segments/estranspoints.h"

#include <cstring>
#include <memory>
#include "document/core/epgeometry.h"

namespace
{
// One family's buffer: the fixed points, and the block of the last call that needed more. The
// block is freed on the family's next call and at the thread's end.
template <typename P>
struct Scratch
{
    P fixed[ES_TRANS_POINTS_STATIC];
    std::unique_ptr<P[]> large;

    // The buffer for count points (count > 0), after the previous block is gone.
    P* Take(int count)
    {
        if (count <= ES_TRANS_POINTS_STATIC) return fixed;
        large.reset(new P[(size_t)count]);
        return large.get();
    }
};

Scratch<POINT>& IntScratch()
{
    thread_local Scratch<POINT> scratch;
    return scratch;
}

Scratch<Gdiplus::PointF>& FloatScratch()
{
    thread_local Scratch<Gdiplus::PointF> scratch;
    return scratch;
}

POINT* CopyInto(Scratch<POINT>& scratch, const POINT* points, int count, const Gdiplus::Matrix* m)
{
    POINT* out = scratch.Take(count);
    std::memcpy(out, points, sizeof(POINT) * (size_t)count);
    epTransformPoints(m, out, count);
    return out;
}
} // namespace

void epTransformPoints(const Gdiplus::Matrix* m, POINT* points, int count)
{
    if (!m || !points || count <= 0 || m->IsIdentity()) return;
    // The elements once, and the matrix's own arithmetic (double products, a float result) per
    // point: the same figures as TransformPoints on a float point, without a call per point.
    float e[6];
    m->GetElements(e);
    for (int i = 0; i < count; i++)
    {
        const double x = points[i].x, y = points[i].y;
        const Gdiplus::PointF p((Gdiplus::REAL)(x * e[0] + y * e[2] + e[4]), (Gdiplus::REAL)(x * e[1] + y * e[3] + e[5]));
        points[i] = ptftopt(p);
    }
}

POINT* GetTransPoints(const POINT* points, int count, const Gdiplus::Matrix* m)
{
    Scratch<POINT>& scratch = IntScratch();
    scratch.large.reset();
    if (!points || count <= 0) return nullptr;
    return CopyInto(scratch, points, count, m);
}

const POINT* GetTransPointsEx(const POINT* points, int count, const Gdiplus::Matrix* m)
{
    Scratch<POINT>& scratch = IntScratch();
    scratch.large.reset();
    if (!m) return points;
    if (!points || count <= 0) return nullptr;
    return CopyInto(scratch, points, count, m);
}

const Gdiplus::PointF* GetTransPointsF(const Gdiplus::PointF* points, int count, const Gdiplus::Matrix* m)
{
    Scratch<Gdiplus::PointF>& scratch = FloatScratch();
    scratch.large.reset();
    if (!m) return points;
    if (!points || count <= 0) return nullptr;
    Gdiplus::PointF* out = scratch.Take(count);
    std::memcpy(out, points, sizeof(Gdiplus::PointF) * (size_t)count);
    m->TransformPoints(out, count);
    return out;
}

void FreeTransPoints()
{
    IntScratch().large.reset();
}
