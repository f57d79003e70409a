// The results of the two-operand operations over seeded random outlines, held against figures
// recorded from the straightforward kernel: faster passes (pool, sweep, allocation) must give
// every point, ring and segment exactly as before.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include "document/geometry/tests/wqoutline_fixture.h"
#include "document/geometry/wqtwins.h"
#include "document/segments/esseg.h"
#include "document/shapes/escontainer.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"

namespace
{
// FNV-1a over the values fed in.
struct OutputsHash
{
    std::uint64_t h = 1469598103934665603ULL;
    void Add(long long v)
    {
        for (int i = 0; i < 8; i++)
        {
            h ^= (std::uint64_t)(v >> (8 * i)) & 0xFF;
            h *= 1099511628211ULL;
        }
    }
};

void HashPath(OutputsHash& h, esShapePath* path)
{
    if (!path)
    {
        h.Add(-7);
        return;
    }
    for (esSegList* l = path->GetFirstList(); l; l = l->GetNextList())
    {
        h.Add(-1);
        for (esSeg* seg = l->GetFirst(); seg; seg = seg->GetNext())
        {
            h.Add(-2);
            for (int i = 0; i < seg->GetVertexCount(); i++)
            {
                POINT p{0, 0};
                seg->GetVertex((WORD)i, p);
                seg->TransformPoints(&p, 1);
                h.Add(p.x);
                h.Add(p.y);
            }
        }
    }
}

// Every point in the pool's order: position, parameter, edge state and the size of its ring.
void HashPool(OutputsHash& h, const wqPttPool& pool)
{
    for (const wqPtt* p = pool.m_pFirst; p; p = p->m_pPoolNext)
    {
        std::uint32_t x = 0, y = 0;
        std::memcpy(&x, &p->X, sizeof x);
        std::memcpy(&y, &p->Y, sizeof y);
        h.Add(x);
        h.Add(y);
        h.Add((long long)(p->m_t * 1e9));
        h.Add(p->m_flags);
        h.Add(wqtest::RingSize(p));
    }
}

void HashContainer(OutputsHash& h, int result, const esContainer& out)
{
    h.Add(result);
    for (esShapeBase* s = out.GetFirstChild(); s; s = s->GetNext())
        HashPath(h, s->isKindOf(esShapePath::ID()) ? static_cast<esShapePath*>(s) : nullptr);
}

// Three kinds of outline: a wobbly round one (few crossings, long runs), a random polygon in a
// box (crossing itself everywhere) and a grid-snapped one (coincident corners and shared edges);
// a zigzag knife from well left of the others to well right of them; a smooth wobbly one.
std::vector<POINT> RandomOutline(wqtest::SeededRandom& r, int kind, int n, LONG cx, LONG cy)
{
    std::vector<POINT> pts;
    for (int i = 0; i < n; i++)
    {
        if (kind == 0)
        {
            const double a = 6.283185307179586 * i / n;
            const double radius = 3000 + r.Next(-400, 400);
            pts.push_back(POINT{cx + (LONG)(radius * std::cos(a)), cy + (LONG)(radius * std::sin(a))});
        }
        else if (kind == 1)
            pts.push_back(POINT{cx + r.Next(-3000, 3000), cy + r.Next(-3000, 3000)});
        else if (kind == 4)
        {
            const double a = 6.283185307179586 * i / n + 0.001 * (cx != 0);
            const double radius = 3000 * (1 + 0.03 * std::sin(7 * a));
            pts.push_back(POINT{cx + (LONG)(radius * std::sin(a)), cy - (LONG)(radius * std::cos(a))});
        }
        else if (kind == 2)
            pts.push_back(POINT{cx + 500 * r.Next(-5, 5), cy + 500 * r.Next(-5, 5)});
        else
            pts.push_back(POINT{cx - 6000 + 12000 * i / (n - 1), cy + r.Next(-2500, 2500)});
    }
    return pts;
}

struct OutputsCase
{
    int kindA, kindB, n;
    std::uint64_t seed;
    // Recorded: the hash of the four combinations, of the open cut and of the faces. Seeds 8 and
    // 13 were recorded once the rings of shallow crossings met an even number of kept edges
    // (before, every combination of theirs was null), seed 2 once a spike of two straight edges
    // between the same two rings went.
    std::uint64_t combine, cutOpen, cutClosed;
};

std::uint64_t CombineHash(const std::vector<POINT>& a, const std::vector<POINT>& b)
{
    OutputsHash h;
    for (unsigned mode = 0; mode < 4; mode++)
    {
        wqTwinsLineList twins;
        wqtest::AddFigure(twins.m_listA, a, 1);
        wqtest::AddFigure(twins.m_listB, b, 1);
        std::unique_ptr<esShapePath> path(twins.Combine(mode));
        HashPath(h, path.get());
        HashPool(h, twins.m_pool);
    }
    return h.h;
}

// The open cut of A as a line by b; the faces of closed A cut by b as an open knife.
std::uint64_t CutHash(const std::vector<POINT>& a, const std::vector<POINT>& b, bool closed)
{
    OutputsHash h;
    wqTwinsLineList twins;
    wqtest::AddFigure(twins.m_listA, a, closed ? 1 : 0);
    wqtest::AddFigure(twins.m_listB, b, 0);
    esContainer out;
    const int result = closed ? twins.CutClosed(&out) : twins.CutOpen(&out, 0);
    HashContainer(h, result, out);
    return h.h;
}
} // namespace

TEST(WqTwinsOutputs, RandomOutlinesKeepTheirResults)
{
    const OutputsCase cases[] = {
        {0, 0, 40, 1, 0x190f8ca6622e5d67ULL, 0xe53b425017431508ULL, 0xd1bdb0e2f65c9e0bULL},
        {0, 0, 400, 2, 0x6357f7fea65f01b2ULL, 0xe25a12d485df79c2ULL, 0xbb9b6c72fc426cd0ULL},
        {1, 0, 12, 3, 0x2968d13bdbdc4107ULL, 0x4637b9a208e29ac8ULL, 0x47fe0d7eaf8e51e3ULL},
        {1, 1, 6, 4, 0x522f4ad256bd5c5dULL, 0x76720c09a53ac8c2ULL, 0xc849a492ced9c153ULL},
        {2, 2, 8, 5, 0x4f69dcaf9e54b043ULL, 0xb8313353c0011ad9ULL, 0x47fe0d7eaf8e51e3ULL},
        {2, 0, 10, 6, 0x118f4ab52e45eef1ULL, 0x867e333ef6adc1adULL, 0x61dc297d00bce105ULL},
        {1, 2, 9, 7, 0xff2f821aa88c6bcfULL, 0x47fe0d7eaf8e51e3ULL, 0x47fe0d7eaf8e51e3ULL},
        {0, 1, 200, 8, 0xb28c1d50f960638fULL, 0x991b35bbf91ca8a1ULL, 0x69542003f0f0979aULL},
        {2, 2, 14, 9, 0xfad024b7b954632eULL, 0xaad9771b478ed780ULL, 0x47fe0d7eaf8e51e3ULL},
        {1, 1, 8, 10, 0x234fa13996908b08ULL, 0xf03ee37ee4d0baa4ULL, 0x47fe0d7eaf8e51e3ULL},
        {0, 2, 90, 11, 0xbbca815dd2320b72ULL, 0xdfb27bd03292a81cULL, 0x725eb9a05a7a04eeULL},
        {1, 1, 5, 12, 0xf5abf1a765ba731eULL, 0x1c2ae1a61b1763f2ULL, 0x47fe0d7eaf8e51e3ULL},
        {0, 0, 3000, 13, 0x054a0a93ae8abbcfULL, 0x14739e9a6a768191ULL, 0x47fe0d7eaf8e51e3ULL},
        {2, 1, 7, 14, 0x2b9e154f46d5a303ULL, 0xf252e8ff309eb998ULL, 0x47fe0d7eaf8e51e3ULL},
        {1, 0, 4, 15, 0xb3a228ca5dfa965fULL, 0x6b08d30fcb8195ecULL, 0x47fe0d7eaf8e51e3ULL},
        {2, 2, 5, 16, 0x5d1aa4e6253506f7ULL, 0xcb0d175a1b5b3a61ULL, 0x9043513307c9ef26ULL},
        {4, 4, 2000, 17, 0xcd8112c0fbbc4927ULL, 0x336e8cac986f3397ULL, 0xef3599517d4d4ec7ULL},
        {4, 4, 300, 18, 0x2aa9b4f09fe60bf3ULL, 0x8c5b006e13ac13c1ULL, 0xd15d839a92e250c1ULL},
    };
    for (const OutputsCase& c : cases)
    {
        wqtest::SeededRandom r{c.seed};
        const std::vector<POINT> a = RandomOutline(r, c.kindA, c.n, 0, 0);
        const std::vector<POINT> b = RandomOutline(r, c.kindB, c.n, 1500, 700);
        const std::vector<POINT> knife = RandomOutline(r, 3, 2 + c.n % 5, 0, 0);
        const std::uint64_t combine = CombineHash(a, b), open = CutHash(a, b, false), closed = CutHash(a, knife, true);
        EXPECT_EQ(combine, c.combine) << "seed " << c.seed;
        EXPECT_EQ(open, c.cutOpen) << "seed " << c.seed;
        EXPECT_EQ(closed, c.cutClosed) << "seed " << c.seed;
    }
}
