// The eraser's area united move by move near each new footprint must be the area the kernel
// makes from the whole outline every move: the same corners, the same inside.
#include <gtest/gtest.h>

#include <windows.h>

#include "document/geometry/esconvexhull.h"
#include "document/geometry/wqtwins.h"
#include "document/ink/eseraserarea.h"
#include "document/ink/esinkcutter.h"
#include "document/ink/esscriptbuilder.h"
#include "document/scene/elftabula.h"
#include "document/segments/essegon.h"
#include "document/shapes/esshapepath.h"

#include <algorithm>
#include <iterator>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The closed convex hull of two footprints, as the eraser sweeps from one to the next.
std::vector<POINT> Swept(POINT from, POINT to, int size)
{
    POINT a[5], b[5];
    esScriptBuilder::GetEreaserRect(from, size, a);
    esScriptBuilder::GetEreaserRect(to, size, b);
    std::vector<POINT> pts(a, a + 4);
    pts.insert(pts.end(), b, b + 4);
    return esConvexHull(std::move(pts));
}

// The reference: the whole area and the piece through the kernel, every move.
std::unique_ptr<esShapePath> WholeUnion(const esShapePath& area, const std::vector<POINT>& piece)
{
    wqTwinsLineList twins;
    esInkCutter::Load(twins.m_listA, esInkCutter::OutlineOf(area), 1);
    elfOutline p;
    for (size_t i = 0; i < piece.size(); i++)
    {
        p.points.push_back(piece[i]);
        p.kinds.push_back(i ? elfScript::kLine : elfScript::kStart);
    }
    esInkCutter::Load(twins.m_listB, p, 1);
    return std::unique_ptr<esShapePath>(twins.Combine(1));
}

// Every corner of every figure, a figure's repeated first point left out, sorted.
std::vector<std::pair<LONG, LONG>> Corners(const esShapePath& area)
{
    const elfOutline o = esInkCutter::OutlineOf(area);
    std::vector<std::pair<LONG, LONG>> out;
    size_t start = 0;
    for (size_t i = 0; i <= o.points.size(); i++)
    {
        if (i < o.points.size() && (i == 0 || o.kinds[i] != elfScript::kStart)) continue;
        size_t end = i;
        if (end - start > 1 && o.points[end - 1].x == o.points[start].x && o.points[end - 1].y == o.points[start].y) end--;
        for (size_t j = start; j < end; j++) out.emplace_back(o.points[j].x, o.points[j].y);
        start = i;
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Corners one area has and the other lacks: each lies within a unit of the line through its
// neighbours (a closed path drops such a corner when its figure starts there).
std::vector<POINT> LooseCorners(const esShapePath& area, const std::vector<std::pair<LONG, LONG>>& others)
{
    std::vector<POINT> out;
    const elfOutline o = esInkCutter::OutlineOf(area);
    size_t start = 0;
    for (size_t i = 1; i <= o.points.size(); i++)
    {
        if (i < o.points.size() && o.kinds[i] != elfScript::kStart) continue;
        std::vector<POINT> f(o.points.begin() + (std::ptrdiff_t)start, o.points.begin() + (std::ptrdiff_t)i);
        if (f.size() > 1 && f.front().x == f.back().x && f.front().y == f.back().y) f.pop_back();
        for (size_t k = 0; k < f.size(); k++)
        {
            if (std::binary_search(others.begin(), others.end(), std::make_pair(f[k].x, f[k].y))) continue;
            const POINT a = f[(k + f.size() - 1) % f.size()], b = f[(k + 1) % f.size()];
            const double dx = (double)b.x - a.x, dy = (double)b.y - a.y;
            const double cross = dx * ((double)f[k].y - a.y) - dy * ((double)f[k].x - a.x);
            if (cross * cross >= dx * dx + dy * dy) out.push_back(f[k]);
        }
        start = i;
    }
    return out;
}

::testing::AssertionResult SameCorners(const esShapePath& a, const esShapePath& b)
{
    if (a.GetListCount() != b.GetListCount())
        return ::testing::AssertionFailure() << a.GetListCount() << " figures against " << b.GetListCount();
    for (const POINT& p : LooseCorners(a, Corners(b))) return ::testing::AssertionFailure() << "only the first has " << p.x << "," << p.y;
    for (const POINT& p : LooseCorners(b, Corners(a))) return ::testing::AssertionFailure() << "only the second has " << p.x << "," << p.y;
    return ::testing::AssertionSuccess();
}

struct Track
{
    std::string name;
    std::vector<POINT> centres;
};

std::vector<Track> Tracks()
{
    std::vector<Track> out;
    Track wave{"wave", {}}, loop{"loop", {}}, zigzag{"zigzag", {}}, jumps{"jumps", {}};
    for (int i = 0; i < 160; i++)
        wave.centres.push_back(POINT{20000 + i * 40, (LONG)(20000 + 6000 * std::sin(i * 0.02))});
    // Round a circle and across where it began: the area closes round a hole.
    for (int i = 0; i < 140; i++)
        loop.centres.push_back(POINT{(LONG)(30000 + 2500 * std::cos(i * 0.05)), (LONG)(30000 + 2500 * std::sin(i * 0.05))});
    // Back over its own path: footprints fall inside the area already swept.
    for (int i = 0; i < 150; i++)
        zigzag.centres.push_back(POINT{10000 + 60 * (i % 50 < 25 ? i % 50 : 50 - i % 50) + i * 7, 10000 + i * 31});
    // Runs far apart: a footprint that meets no figure, then figures left far behind.
    for (int i = 0; i < 150; i++)
        jumps.centres.push_back(POINT{5000 + (i / 50) * 20000 + (i % 50) * 45, 5000 + (i % 50) * 25});
    // Once round, then inwards across the hole: the tip works inside the ring it made.
    Track inwards{"inwards", {}};
    for (int i = 0; i < 126; i++)
        inwards.centres.push_back(POINT{(LONG)(30000 + 2500 * std::cos(i * 0.05)), (LONG)(30000 + 2500 * std::sin(i * 0.05))});
    for (int i = 1; i < 60; i++)
        inwards.centres.push_back(POINT{inwards.centres[125].x - i * 40, inwards.centres[125].y + i * 3});
    out = {wave, loop, zigzag, jumps, inwards};
    return out;
}
} // namespace

TEST(EraserArea, LocalUnionsMakeTheWholeKernelUnion)
{
    const int size = 300;
    for (const Track& track : Tracks())
    {
        esEraserArea area;
        std::unique_ptr<esShapePath> reference, kept;
        std::vector<POINT> first = Swept(track.centres[0], track.centres[0], size);
        area.TakePolygon(first);
        first.push_back(first.front());
        reference = std::make_unique<esShapePath>();
        reference->AddSegObject(new esSegGon(first.data(), (int)first.size(), nullptr), 1);
        for (size_t i = 1; i < track.centres.size(); i++)
        {
            std::vector<POINT> piece = Swept(track.centres[i - 1], track.centres[i], size);
            piece.push_back(piece.front());
            std::unique_ptr<esShapePath> whole = WholeUnion(*reference, piece);
            ASSERT_TRUE(whole) << track.name << " move " << i;
            kept.reset(area.Unite(piece));
            ASSERT_TRUE(kept) << track.name << " move " << i;
            ASSERT_TRUE(SameCorners(*whole, *kept)) << track.name << " move " << i;
            reference = std::move(whole);
        }
        EXPECT_GT(area.LocalCount(), (int)track.centres.size() / 2) << track.name << ": most moves stay local";
        // The inside agrees too: a grid of probes over the area, even-odd as the cutter reads it.
        const elfOutline a = esInkCutter::OutlineOf(*reference), b = esInkCutter::OutlineOf(*kept);
        LONG x0 = a.points[0].x, x1 = x0, y0 = a.points[0].y, y1 = y0;
        for (const POINT& p : a.points)
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        int inside = 0;
        for (LONG y = y0 + 3; y < y1; y += 97)
            for (LONG x = x0 + 5; x < x1; x += 89)
            {
                const int in = esInkCutter::IsInside(a, POINT{x, y});
                ASSERT_EQ(in, esInkCutter::IsInside(b, POINT{x, y})) << track.name << " at " << x << "," << y;
                inside += in;
            }
        EXPECT_GT(inside, 0) << track.name;
    }
}

TEST(EraserArea, SmallAreasAndFailuresGoThroughTheWholeUnion)
{
    esEraserArea area;
    area.TakePolygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
    ASSERT_EQ(1u, area.Figures().size());
    EXPECT_EQ(4u, area.Figures()[0].size()) << "the repeated first point is dropped";
    std::unique_ptr<esShapePath> united(area.Unite({{50, 50}, {150, 50}, {150, 150}, {50, 150}, {50, 50}}));
    ASSERT_TRUE(united);
    EXPECT_EQ(0, area.LocalCount());
    EXPECT_EQ(8u, area.Figures()[0].size());
    EXPECT_EQ(nullptr, area.Unite({{0, 0}, {1, 1}})) << "no piece: nothing to unite";
    EXPECT_EQ(8u, area.Figures()[0].size()) << "and the area is kept";
}
