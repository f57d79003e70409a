// The banded ray index: its counts against a count over every piece of the chain, on random
// outlines whose vertices and horizontal or vertical pieces fall on the probes' rays.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>
#include "document/geometry/wqlbc.h"
#include "document/geometry/wqlbclist.h"
#include "document/geometry/wqpoint.h"

namespace
{
// The crossings as CountCrossingsAt walks them, every piece counted: no piece skipped by its box.
int PlainRayCount(const wqLBC* first, const wqPtt* owner, POINT probe, int horizontal)
{
    int a = 0, b = 0;
    wqForEachRayPiece(first, [&](wqLBC* x, const wqLBC* from) {
        POINT start, end;
        from->GetEndPoint(&start);
        x->CountCrossings(&end, owner, &probe, &start, &a, &b, horizontal);
    });
    return std::min(a, b);
}

struct OutlineKind
{
    const char* name;
    int step;     // grid step of the vertices: small steps put many pieces within the box margin
    int cells;    // vertices on a grid of cells x cells
    int figures;  // closed figures
    int corners;  // corners of each figure
    bool curves;  // some pieces Béziers, plus a whole ellipse
    bool spikes;  // a figure of long thin spikes across the whole plane
};

const OutlineKind kOutlineKinds[] = {
    {"coarse polygons", 100, 12, 2, 9, false, false},
    {"fine polygons", 3, 10, 3, 12, false, false},
    {"many corners", 7, 30, 1, 80, false, false},
    {"curves", 50, 10, 2, 7, true, false},
    {"spikes", 5, 40, 1, 30, false, true},
};

POINT GridPoint(std::mt19937& rng, const OutlineKind& kind)
{
    std::uniform_int_distribution<int> cell(0, kind.cells);
    return POINT{cell(rng) * kind.step, cell(rng) * kind.step};
}

void RandomOutline(wqLbcList& list, std::mt19937& rng, const OutlineKind& kind)
{
    std::uniform_int_distribution<int> coin(0, 3);
    for (int f = 0; f < kind.figures; f++)
    {
        list.ResetFigure();
        std::vector<POINT> pts;
        for (int i = 0; i < kind.corners; i++) pts.push_back(GridPoint(rng, kind));
        for (size_t i = 0; i < pts.size(); i++)
        {
            const POINT a = pts[i], b = pts[(i + 1) % pts.size()];
            if (kind.curves && coin(rng) == 0)
            {
                const POINT four[4] = {a, GridPoint(rng, kind), GridPoint(rng, kind), b};
                list.AddBezier(nullptr, four);
            }
            else
                list.AddLine(nullptr, a, b);
        }
        list.EndFigure(1);
    }
    const LONG far = kind.step * kind.cells;
    if (kind.spikes)
    {
        list.ResetFigure();
        std::vector<POINT> pts;
        for (LONG x = 0; x < far; x += 2 * kind.step)
        {
            pts.push_back(POINT{x, 0});
            pts.push_back(POINT{x + kind.step, far});
        }
        for (size_t i = 0; i < pts.size(); i++) list.AddLine(nullptr, pts[i], pts[(i + 1) % pts.size()]);
        list.EndFigure(1);
    }
    if (kind.curves)
    {
        list.ResetFigure();
        list.AddEllipse(nullptr, Gdiplus::PointF((float)far / 2, (float)far / 2), (float)far / 3, (float)far / 4);
        list.EndFigure(1);
    }
}

// A random outline of the kind drawn from seed; the generator goes on for the probes.
struct SeededOutline
{
    SeededOutline(const OutlineKind& kind, unsigned seed) : rng(seed), list(&pool)
    {
        RandomOutline(list, rng, kind);
    }

    std::mt19937 rng;
    wqPttPool pool;
    wqLbcList list;
};

// Two random outlines of the kind drawn from seed, the shape's first.
struct SeededPair
{
    SeededPair(const OutlineKind& kind, unsigned seed) : rng(seed), shape(&pool), other(&pool)
    {
        RandomOutline(shape, rng, kind);
        RandomOutline(other, rng, kind);
    }

    std::mt19937 rng;
    wqPttPool pool;
    wqLbcList shape, other;
};

// Probes on every vertex, on every piece's middle and along horizontal and vertical pieces, and
// random grid points (on and off the vertices' rows and columns).
std::vector<POINT> Probes(const wqLbcList& list, std::mt19937& rng, const OutlineKind& kind)
{
    std::vector<POINT> out;
    for (const wqLBC* x = list.GetFirst(); x; x = x->m_pNext)
    {
        const POINT s{(LONG)x->m_pFirstPtt->m_x, (LONG)x->m_pFirstPtt->m_y};
        POINT e;
        x->GetEndPoint(&e);
        out.push_back(s);
        out.push_back(POINT{(s.x + e.x) / 2, (s.y + e.y) / 2});
        out.push_back(POINT{s.x + 1, s.y});
        out.push_back(POINT{s.x, s.y - 1});
    }
    std::uniform_int_distribution<int> near(-10, kind.step * kind.cells + 10);
    for (int i = 0; i < 200; i++) out.push_back(i % 2 ? GridPoint(rng, kind) : POINT{near(rng), near(rng)});
    return out;
}

TEST(RayIndex, CountsAsAPlainRayCountOverEveryPiece)
{
    for (const OutlineKind& kind : kOutlineKinds)
        for (unsigned seed = 1; seed <= 12; seed++)
        {
            SeededOutline outline(kind, seed);
            auto& [rng, pool, list] = outline;
            const wqRayIndex index(list.GetFirst());
            // No owner, and an owner on the outline, whose own line is then left out.
            const wqPtt* owners[2] = {nullptr, list.GetFirst()->m_pFirstPtt};
            for (const POINT& probe : Probes(list, rng, kind))
                for (const wqPtt* owner : owners)
                    for (int horizontal : {1, 0})
                    {
                        const int plain = PlainRayCount(list.GetFirst(), owner, probe, horizontal);
                        ASSERT_EQ(index.CountAt(owner, probe, horizontal), plain)
                            << kind.name << " seed " << seed << " probe " << probe.x << "," << probe.y << " ray "
                            << (horizontal ? "x" : "y");
                        ASSERT_EQ(CountCrossingsAt(list.GetFirst(), owner, probe, horizontal), plain)
                            << kind.name << " seed " << seed;
                    }
        }
}

TEST(RayIndex, InsideCountOfEveryEdgeIsTheListsOwn)
{
    for (const OutlineKind& kind : kOutlineKinds)
        for (unsigned seed = 20; seed <= 27; seed++)
        {
            SeededPair pair(kind, seed);
            auto& [rng, pool, shape, other] = pair;
            other.IntersectWith(shape);
            const wqRayIndex index(shape.GetFirst());
            // The other outline's edges, and the shape's own (each probe's own line left out).
            for (const wqLbcList* edges : {&other, &shape})
                for (const wqLBC* x = edges->GetFirst(); x; x = x->m_pNext)
                    for (const wqPtt* p = x->m_pFirstPtt; p && p->m_pNext; p = p->m_pNext)
                        ASSERT_EQ(index.CountInside(p), CountInsideFrom(shape.GetFirst(), p))
                            << kind.name << " seed " << seed << " at " << p->X << "," << p->Y;
        }
}

// Classify decides every edge as a plain count over the whole other outline would: shared edges
// by the shared mode, the rest by the parity of their crossings.
TEST(RayIndex, ClassifyKeepsTheEdgesAPlainCountKeeps)
{
    for (const OutlineKind& kind : kOutlineKinds)
        for (unsigned seed = 40; seed <= 45; seed++)
            for (int inside : {0, 1})
            {
                SeededPair pair(kind, seed);
                auto& [rng, pool, shape, other] = pair;
                shape.IntersectWith(other);
                shape.MarkOverlapsOther();
                const short kept = shape.Classify(other, inside, 1);
                short expected = 0;
                for (const wqLBC* x = shape.GetFirst(); x; x = x->m_pNext)
                    for (const wqPtt* p = x->m_pFirstPtt; p && p->m_pNext; p = p->m_pNext)
                    {
                        // An edge shrunk into one ring bounds nothing and is dropped uncounted.
                        if (p->InRing(p->m_pNext))
                        {
                            ASSERT_EQ(p->m_flags & 0xF0, 0x80) << kind.name << " seed " << seed;
                            continue;
                        }
                        const int d = p->m_flags & 0x03;
                        const bool keep =
                            d ? d == 1 : (CountInsideFrom(other.GetFirst(), p) % 2 == 1) == (inside != 0);
                        ASSERT_EQ(p->m_flags & 0xF0, keep ? 0x10 : 0x80) << kind.name << " seed " << seed;
                        expected |= keep ? 1 : 2;
                    }
                EXPECT_EQ(kept, expected) << kind.name << " seed " << seed;
            }
}

TEST(RayIndex, AnEmptyChainOrAMissingEdgeCountsNothing)
{
    const wqRayIndex none(nullptr);
    EXPECT_EQ(none.CountAt(nullptr, POINT{0, 0}, 1), 0);
    EXPECT_EQ(none.CountInside(nullptr), 0);
    wqPttPool pool;
    wqLbcList square(&pool);
    square.ResetFigure();
    const POINT c[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    for (int i = 0; i < 4; i++) square.AddLine(nullptr, c[i], c[(i + 1) % 4]);
    square.EndFigure(1);
    const wqRayIndex index(square.GetFirst());
    EXPECT_EQ(index.CountInside(nullptr), 0);
    EXPECT_EQ(index.CountInside(square.GetLast()->m_pLastPtt), 0);
    EXPECT_EQ(index.CountAt(nullptr, POINT{50, 50}, 1) % 2, 1);
    EXPECT_EQ(index.CountAt(nullptr, POINT{50, 50}, 0) % 2, 1);
    EXPECT_EQ(index.CountAt(nullptr, POINT{150, 50}, 1) % 2, 0);
    EXPECT_EQ(index.CountAt(nullptr, POINT{50, -1000}, 1), 0);
}

// A round outline of n corners about (cx, 0) whose radius wobbles, as the long operands of a
// combination are.
void WobblyOutline(wqLbcList& list, int n, double cx, double radius, double phase)
{
    list.ResetFigure();
    std::vector<POINT> pts;
    for (int i = 0; i < n; i++)
    {
        const double a = 2 * 3.14159265358979323846 * i / n + phase;
        const double r = radius * (1 + 0.03 * std::sin(7 * a));
        pts.push_back(POINT{(LONG)std::lround(cx + r * std::sin(a)), (LONG)std::lround(-r * std::cos(a))});
    }
    for (size_t i = 0; i < pts.size(); i++) list.AddLine(nullptr, pts[i], pts[(i + 1) % pts.size()]);
    list.EndFigure(1);
}

// Two probes in a box clear of the chords count the same parity, along either ray; an outline
// with a curve cannot say.
TEST(RayIndex, ProbesOfAClearBoxCountTheSameParity)
{
    int clear = 0, near = 0;
    for (const OutlineKind& kind : kOutlineKinds)
        for (unsigned seed = 60; seed <= 67; seed++)
        {
            SeededOutline outline(kind, seed);
            auto& [rng, pool, list] = outline;
            wqRayIndex index(list.GetFirst());
            if (kind.curves)
            {
                EXPECT_FALSE(index.PrepareClearance()) << kind.name;
                EXPECT_EQ(index.IsClear(-100000, -100000, -99990, -99990), 0) << kind.name;
                continue;
            }
            ASSERT_TRUE(index.PrepareClearance()) << kind.name;
            const std::vector<POINT> probes = Probes(list, rng, kind);
            std::uniform_int_distribution<int> step(-40, 40);
            for (const POINT& p : probes)
            {
                const POINT q{p.x + step(rng), p.y + step(rng)};
                if (!index.IsClear(std::min(p.x, q.x) - 1, std::min(p.y, q.y) - 1, std::max(p.x, q.x) + 1, std::max(p.y, q.y) + 1))
                {
                    near++;
                    continue;
                }
                clear++;
                for (int h : {1, 0})
                    for (int k : {1, 0})
                        ASSERT_EQ(PlainRayCount(list.GetFirst(), nullptr, p, h) % 2, PlainRayCount(list.GetFirst(), nullptr, q, k) % 2)
                            << kind.name << " seed " << seed << " " << p.x << "," << p.y << " and " << q.x << "," << q.y;
            }
            // Far beside the outline, and on one of its chords.
            EXPECT_EQ(index.IsClear(-1000000, -1000000, -999990, -999990), 1) << kind.name;
            const POINT on{(LONG)list.GetFirst()->m_pFirstPtt->m_x, (LONG)list.GetFirst()->m_pFirstPtt->m_y};
            EXPECT_EQ(index.IsClear(on.x, on.y, on.x, on.y), 0) << kind.name;
        }
    // Both answers come up often enough for the comparison to mean something.
    EXPECT_GT(clear, 200);
    EXPECT_GT(near, 200);
}

// Long outlines crossing at shallow angles, where most edges carry their parity over from the
// one before: every edge is decided as a plain count would decide it.
// Figures of one operand far apart, one inside the other operand, one outside and one across its
// border, one after another in the list: a parity is never carried from the last edge of one
// figure to the first of the next across the border between them.
TEST(RayIndex, ClassifyCarriesNoParityFromOneFigureToAnotherAcrossTheBorder)
{
    for (int inside : {0, 1})
    {
        wqPttPool pool;
        wqLbcList shape(&pool), other(&pool);
        WobblyOutline(shape, 600, 0, 2000, 0);
        WobblyOutline(shape, 600, 30000, 2000, 0.1);
        WobblyOutline(shape, 600, 9500, 2000, 0.2);
        WobblyOutline(shape, 600, -1000, 1500, 0.3);
        WobblyOutline(other, 1500, 0, 10000, 0);
        shape.IntersectWith(other);
        shape.MarkOverlapsOther();
        shape.Classify(other, inside, 1);
        const wqRayIndex plain(other.GetFirst());
        int kept = 0, dropped = 0;
        for (const wqLBC* x = shape.GetFirst(); x; x = x->m_pNext)
            for (const wqPtt* p = x->m_pFirstPtt; p && p->m_pNext; p = p->m_pNext)
            {
                if (p->InRing(p->m_pNext)) continue;
                const int d = p->m_flags & 0x03;
                const bool keep = d ? d == 1 : (plain.CountInside(p) % 2 == 1) == (inside != 0);
                ASSERT_EQ(p->m_flags & 0xF0, keep ? 0x10 : 0x80) << "figure " << x->m_figure << " at " << p->X << "," << p->Y;
                (keep ? kept : dropped)++;
            }
        EXPECT_GT(kept, 600);
        EXPECT_GT(dropped, 600);
    }
}

TEST(RayIndex, ClassifyOfLongOutlinesKeepsWhatAPlainCountKeeps)
{
    const struct
    {
        int n;
        double cx, radius, phase;
    } cases[] = {{3000, 6000, 9000, 0.001}, {2000, 300, 10050, 0.4}, {1500, 18000, 9000, 0.2},
                 // Outlines a few units apart all along: most pieces' boxes come near the other's chords.
                 {1000, 3, 10000, 0.0005}, {1200, 0, 10004, 0.0}};
    for (const auto& c : cases)
        for (int inside : {0, 1})
        {
            wqPttPool pool;
            wqLbcList shape(&pool), other(&pool);
            WobblyOutline(shape, c.n, 0, 10000, 0);
            WobblyOutline(other, c.n, c.cx, c.radius, c.phase);
            shape.IntersectWith(other);
            shape.MarkOverlapsOther();
            shape.Classify(other, inside, 1);
            const wqRayIndex plain(other.GetFirst());
            int kept = 0;
            for (const wqLBC* x = shape.GetFirst(); x; x = x->m_pNext)
                for (const wqPtt* p = x->m_pFirstPtt; p && p->m_pNext; p = p->m_pNext)
                {
                    if (p->InRing(p->m_pNext)) continue;
                    const int d = p->m_flags & 0x03;
                    const bool keep = d ? d == 1 : (plain.CountInside(p) % 2 == 1) == (inside != 0);
                    ASSERT_EQ(p->m_flags & 0xF0, keep ? 0x10 : 0x80) << c.n << " at " << p->X << "," << p->Y;
                    kept += keep;
                }
            EXPECT_GT(kept, 0) << c.n;
        }
}
} // namespace
