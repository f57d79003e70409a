// The per-thread scratch buffer of transformed points.
#include "document/segments/estranspoints.h"

#include <cstring>
#include <memory>
#include "document/core/epgeometry.h"

namespace
{
struct Scratch
{
    POINT fixed[ES_TRANS_POINTS_STATIC];
    // The block of the last call that needed more than the fixed points; freed on the next call
    // and at the thread's end.
    std::unique_ptr<POINT[]> large;
};

Scratch& ThreadScratch()
{
    thread_local Scratch scratch;
    return scratch;
}
} // namespace

void epTransformPoints(const Gdiplus::Matrix* m, POINT* points, int count)
{
    if (!m || !points || count <= 0 || m->IsIdentity()) return;
    for (int i = 0; i < count; i++)
    {
        Gdiplus::PointF p((Gdiplus::REAL)points[i].x, (Gdiplus::REAL)points[i].y);
        m->TransformPoints(&p, 1);
        points[i] = ptftopt(p);
    }
}

POINT* GetTransPoints(const POINT* points, int count, const Gdiplus::Matrix* m)
{
    Scratch& scratch = ThreadScratch();
    scratch.large.reset();
    if (!points || count <= 0) return nullptr;
    POINT* out = scratch.fixed;
    if (count > ES_TRANS_POINTS_STATIC)
    {
        scratch.large.reset(new POINT[(size_t)count]);
        out = scratch.large.get();
    }
    std::memcpy(out, points, sizeof(POINT) * (size_t)count);
    epTransformPoints(m, out, count);
    return out;
}
