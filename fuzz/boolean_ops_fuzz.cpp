// Two outlines made from random bytes (polylines, Bézier runs and ellipses, open or closed, at
// any scale within the coordinate range, coincident and degenerate points included) through
// every operation of the two-operand kernel: the four Boolean modes and a mode out of range,
// trimming at a point, the open cut and the cut into faces. Nothing may overflow, read outside
// its objects, crash or leak; every path made goes back with its container.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "document/geometry/wqtwins.h"
#include "document/shapes/escontainer.h"
#include "document/shapes/esshapepath.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
struct BoolBytes
{
    const uint8_t* p;
    size_t n;
    uint8_t Byte()
    {
        if (!n) return 0;
        n--;
        return *p++;
    }
    int16_t Short()
    {
        const int lo = Byte();
        return (int16_t)(lo | (Byte() << 8));
    }
};

// One figure: a kind byte (low bits: 0 polyline, 1 Bézier run, 2 ellipse; bit 2 closed), a
// count, a scale and the points.
void FillFigure(wqLbcList& list, BoolBytes& in)
{
    const uint8_t kind = in.Byte();
    const int count = 2 + in.Byte() % 30;
    const int shift = in.Byte() % 12;
    std::vector<POINT> pts;
    for (int i = 0; i < count && in.n; i++)
    {
        const LONG x = (LONG)in.Short() * (1 << shift), y = (LONG)in.Short() * (1 << shift);
        pts.push_back(POINT{x, y});
    }
    if (pts.size() < 2) return;
    const int closed = (kind & 4) ? 1 : 0;
    list.ResetFigure();
    switch (kind % 3)
    {
    case 0:
        for (size_t i = 0; i + 1 < pts.size(); i++) list.AddLine(nullptr, pts[i], pts[i + 1]);
        if (closed) list.AddLine(nullptr, pts.back(), pts.front());
        break;
    case 1:
        for (size_t i = 0; i + 3 < pts.size(); i += 3) list.AddBezier(nullptr, &pts[i]);
        if (pts.size() < 4) list.AddLine(nullptr, pts.front(), pts.back());
        break;
    default:
        list.AddEllipse(nullptr, Gdiplus::PointF((float)pts[0].x, (float)pts[0].y), (float)pts[1].x / 4,
                        (float)pts[1].y / 4);
        break;
    }
    list.EndFigure(closed);
}

void FillOperand(wqLbcList& list, BoolBytes in)
{
    const int figures = 1 + in.Byte() % 3;
    for (int f = 0; f < figures && in.n; f++) FillFigure(list, in);
}

struct BoolOperands
{
    std::string a, b;
    POINT pick{0, 0};
    int limit = 0, closed = 0, selfCut = 0;
};

// The bytes split in two at a point the first byte chooses; the last bytes give the pick.
BoolOperands Split(const uint8_t* data, size_t size)
{
    BoolOperands ops;
    const size_t body = size - 1;
    const size_t cut = 1 + (size_t)data[0] * body / 256;
    ops.a.assign(reinterpret_cast<const char*>(data + 1), cut > body ? body : cut);
    ops.b.assign(reinterpret_cast<const char*>(data + 1 + ops.a.size()), body - ops.a.size());
    BoolBytes tail{data + size - (size >= 8 ? 7 : size), size >= 8 ? (size_t)7 : size};
    ops.pick = POINT{tail.Short(), tail.Short()};
    ops.limit = 1 + tail.Byte() % 200;
    const uint8_t flags = tail.Byte();
    ops.closed = flags & 1;
    ops.selfCut = (flags >> 1) & 1;
    return ops;
}

void Fill(wqTwinsLineList& twins, const BoolOperands& ops)
{
    FillOperand(twins.m_listA, BoolBytes{reinterpret_cast<const uint8_t*>(ops.a.data()), ops.a.size()});
    FillOperand(twins.m_listB, BoolBytes{reinterpret_cast<const uint8_t*>(ops.b.data()), ops.b.size()});
}

void Seed(const std::string& folder)
{
    // Two overlapping closed squares, and a square with a line through it.
    const uint8_t squares[] = {40, 1, 4, 4, 0, 0, 0, 0, 0, 100, 0, 0, 0, 100, 0, 100, 0, 0, 0, 100,
                               1, 4, 4, 0, 50, 0, 50, 0, 150, 0, 50, 0, 150, 0, 150, 0, 50, 0, 150, 0,
                               60, 0, 60, 0, 50, 3};
    WriteWholeFile(folder + "/squares", squares, sizeof squares);
    const uint8_t knife[] = {40, 1, 4, 4, 0, 0, 0, 0, 0, 100, 0, 0, 0, 100, 0, 100, 0, 0, 0, 100,
                             1, 0, 2, 0, 206, 255, 50, 0, 150, 0, 50, 0, 50, 0, 0, 0, 30, 1};
    WriteWholeFile(folder + "/knife", knife, sizeof knife);
}
} // namespace

FUZZ_SEEDED_BY(Seed)

FUZZ_INPUT_OF(4, 2048)
{
    const BoolOperands ops = Split(data, size);
    for (unsigned mode = 0; mode <= 4; mode++)
    {
        wqTwinsLineList twins;
        Fill(twins, ops);
        std::unique_ptr<esShapePath> path(twins.Combine(mode));
        if (mode == 4 && path) __builtin_trap();
    }
    {
        wqTwinsLineList twins;
        Fill(twins, ops);
        esContainer out;
        twins.CutAtPoint(&out, ops.pick, ops.limit, ops.closed, ops.selfCut);
    }
    {
        wqTwinsLineList twins;
        Fill(twins, ops);
        esContainer out;
        twins.CutOpen(&out, 0);
    }
    {
        wqTwinsLineList twins;
        Fill(twins, ops);
        esContainer out;
        twins.CutClosed(&out);
    }
    return 0;
}
