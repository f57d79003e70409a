// Crossing the pieces of an operand with itself and with the other operand tests only pairs
// whose boxes touch: the points and rings must be those of a loop over every pair in list
// order, whatever the layout (few pieces, many, all stacked in one column).
#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>
#include "document/geometry/tests/wqoutline_fixture.h"
#include "document/geometry/wqlbc.h"
#include "document/geometry/wqtwins.h"

namespace
{
// Open figures of one or two lines each, laid out by kind: 0 scattered, 1 a column of short
// horizontal lines with a few long vertical ones through it, 2 a dense tangle in a small box, 3
// short pieces of about one size round a wobbly ring (an outline cut fine: each box in a cell of
// its own size), the second operand's ring shifted across the first.
void FillPairsCase(wqLbcList& list, std::uint64_t seed, int kind, int figures)
{
    wqtest::SeededRandom r{seed};
    for (int i = 0; i < figures; i++)
    {
        std::vector<POINT> pts;
        if (kind == 0)
            for (int k = 0; k < 3; k++) pts.push_back(POINT{r.Next(-5000, 5000), r.Next(-5000, 5000)});
        else if (kind == 1)
        {
            const LONG y = 20 * i + r.Next(0, 6);
            if (i % 40 == 0)
                pts = {POINT{r.Next(0, 300), -100}, POINT{r.Next(0, 300), 20 * figures + 100}};
            else
                pts = {POINT{r.Next(-50, 50), y}, POINT{r.Next(250, 350), y + r.Next(-3, 3)}};
        }
        else if (kind == 2)
            for (int k = 0; k < 3; k++) pts.push_back(POINT{r.Next(0, 400), r.Next(0, 400)});
        else
        {
            const double shift = (seed % 2) ? 700 : 0;
            for (int k = 0; k < 3; k++)
            {
                const double a = 6.283185307179586 * (2 * i + k) / (2.0 * figures);
                const double radius = 3000 + 40 * std::sin(9 * a) + r.Next(-8, 8);
                pts.push_back(POINT{(LONG)std::lround(shift + radius * std::cos(a)), (LONG)std::lround(radius * std::sin(a))});
            }
        }
        wqtest::AddFigure(list, pts, 0);
    }
}

std::vector<wqLBC*> PairsPieces(const wqLbcList& list)
{
    std::vector<wqLBC*> out;
    for (wqLBC* p = list.GetFirst(); p; p = p->m_pNext) out.push_back(p);
    return out;
}

// Every point of the pool in its order, with its piece's place in the lists and its ring.
std::vector<double> PairsPoints(const wqTwinsLineList& twins)
{
    std::vector<wqLBC*> all = PairsPieces(twins.m_listA);
    for (wqLBC* p : PairsPieces(twins.m_listB)) all.push_back(p);
    std::unordered_map<const wqLBC*, double> places;
    for (size_t i = 0; i < all.size(); i++) places[all[i]] = (double)i;
    auto place = [&places](const wqLBC* piece) {
        auto it = places.find(piece);
        return it == places.end() ? -1.0 : it->second;
    };
    std::vector<double> out;
    for (const wqPtt* p = twins.m_pool.m_pFirst; p; p = p->m_pPoolNext)
    {
        out.insert(out.end(), {p->X, p->Y, p->m_t, place(p->m_pPiece), (double)wqtest::RingSize(p)});
        out.push_back(p->m_pRing ? place(p->m_pRing->m_pPiece) : -2);
    }
    return out;
}

// What the one pairing does for both operands, as three passes: each operand with itself
// (overlaps marked), then the one with the other.
void IntersectInThreePasses(wqTwinsLineList& twins)
{
    twins.m_listA.IntersectSelf();
    twins.m_listA.MarkOverlapsSelf();
    twins.m_listB.IntersectSelf();
    twins.m_listB.MarkOverlapsSelf();
    twins.m_listA.IntersectWith(twins.m_listB);
}
} // namespace

TEST(WqLbcListPairs, CrossingsMatchEveryPairInListOrder)
{
    struct Case
    {
        int kindA, kindB, figuresA, figuresB;
    };
    const Case cases[] = {{0, 0, 5, 5}, {0, 0, 120, 100}, {1, 0, 200, 40}, {1, 1, 150, 150}, {2, 2, 80, 60},
                          {2, 0, 30, 200}, {0, 2, 250, 20}};
    std::uint64_t seed = 11;
    for (const Case& c : cases)
    {
        wqTwinsLineList fast, slow;
        for (wqTwinsLineList* t : {&fast, &slow})
        {
            FillPairsCase(t->m_listA, seed, c.kindA, c.figuresA);
            FillPairsCase(t->m_listB, seed + 1, c.kindB, c.figuresB);
        }
        fast.m_listA.IntersectSelf();
        fast.m_listB.IntersectSelf();
        fast.m_listA.IntersectWith(fast.m_listB);
        for (wqLbcList* list : {&slow.m_listA, &slow.m_listB})
        {
            const std::vector<wqLBC*> pieces = PairsPieces(*list);
            for (size_t i = 0; i < pieces.size(); i++)
                for (size_t j = i + 1; j < pieces.size(); j++) pieces[i]->Intersect(pieces[j]);
        }
        const std::vector<wqLBC*> a = PairsPieces(slow.m_listA), b = PairsPieces(slow.m_listB);
        for (wqLBC* x : a)
            for (wqLBC* y : b) x->Intersect(y);
        const std::vector<double> got = PairsPoints(fast), want = PairsPoints(slow);
        ASSERT_EQ(got.size(), want.size()) << "case " << c.kindA << "/" << c.kindB << " " << c.figuresA;
        EXPECT_EQ(got, want) << "case " << c.kindA << "/" << c.kindB << " " << c.figuresA;
        // The case crosses at all: more points than the figures' ends.
        EXPECT_GT(got.size() / 6, (size_t)(2 * (c.figuresA + c.figuresB) * 2));
        seed += 2;
    }
}

// The three crossing passes of a combination from one pairing of both operands' boxes: the same
// points, rings and duplicate marks as the passes one after another.
TEST(WqLbcListPairs, OnePairingForBothOperandsCrossesAsThreePasses)
{
    const int kinds[][4] = {{0, 0, 5, 5}, {0, 0, 120, 100}, {1, 0, 200, 40}, {2, 2, 80, 60}, {2, 0, 30, 200},
                            {3, 3, 400, 300}, {3, 0, 300, 60}, {3, 3, 1500, 1100}};
    std::uint64_t seed = 31;
    for (const auto& c : kinds)
    {
        wqTwinsLineList both, apart;
        for (wqTwinsLineList* t : {&both, &apart})
        {
            FillPairsCase(t->m_listA, seed, c[0], c[2]);
            FillPairsCase(t->m_listB, seed + 1, c[1], c[3]);
        }
        both.m_listA.IntersectBoth(both.m_listB);
        IntersectInThreePasses(apart);
        EXPECT_EQ(PairsPoints(both), PairsPoints(apart)) << "case " << c[0] << "/" << c[1] << " " << c[2];
        std::vector<WORD> flagsBoth, flagsApart;
        for (const wqPtt* p = both.m_pool.m_pFirst; p; p = p->m_pPoolNext) flagsBoth.push_back(p->m_flags);
        for (const wqPtt* p = apart.m_pool.m_pFirst; p; p = p->m_pPoolNext) flagsApart.push_back(p->m_flags);
        EXPECT_EQ(flagsBoth, flagsApart) << "case " << c[0] << "/" << c[1] << " " << c[2];
        seed += 2;
    }
}

namespace
{
// One long figure of n corners: 0 a closed figure eight (it crosses itself at its middle, far
// along its list from either side), 1 a closed wobbly ring, 2 an open zigzag of tall lines a few
// units apart (its runs of pieces all overlap). shift moves it to the right.
void FillLongOutline(wqLbcList& list, int kind, int n, double shift)
{
    std::vector<POINT> pts;
    for (int i = 0; i < n; i++)
    {
        const double a = 6.283185307179586 * i / n;
        if (kind == 0)
            pts.push_back(POINT{(LONG)std::lround(shift + 6000 * std::sin(a)), (LONG)std::lround(4000 * std::sin(a) * std::cos(a))});
        else if (kind == 1)
        {
            const double r = 5000 * (1 + 0.03 * std::sin(7 * a));
            pts.push_back(POINT{(LONG)std::lround(shift + r * std::sin(a)), (LONG)std::lround(-r * std::cos(a))});
        }
        else
            pts.push_back(POINT{(LONG)std::lround(shift + 3 * i), (i % 2) ? 400 : 0});
    }
    wqtest::AddFigure(list, pts, kind != 2);
}
} // namespace

// Long outlines, whose boxes are paired through runs of neighbouring pieces: the same points, rings
// and duplicate marks as the three passes one after another, for crossings far apart in the
// lists, a run across the two operands' border and runs that all overlap.
TEST(WqLbcListPairs, LongOutlinesPairedThroughRunsCrossAsThreePasses)
{
    struct Case
    {
        int kindA, kindB, nA, nB;
        double shiftB;
    };
    const Case cases[] = {{1, 1, 1000, 1000, 3000}, {0, 1, 1003, 517, 2500}, {0, 0, 1200, 900, 1500},
                          {2, 1, 800, 700, 6000},   {1, 2, 600, 1500, 3500}};
    for (const Case& c : cases)
    {
        wqTwinsLineList both, apart;
        for (wqTwinsLineList* t : {&both, &apart})
        {
            FillLongOutline(t->m_listA, c.kindA, c.nA, 0);
            FillLongOutline(t->m_listB, c.kindB, c.nB, c.shiftB);
        }
        both.m_listA.IntersectBoth(both.m_listB);
        IntersectInThreePasses(apart);
        const std::vector<double> got = PairsPoints(both), want = PairsPoints(apart);
        EXPECT_EQ(got, want) << "case " << c.kindA << "/" << c.kindB << " " << c.nA;
        // Crossings beyond the joints: more points than the pieces' ends.
        EXPECT_GT(got.size() / 6, (size_t)(2 * (c.nA + c.nB)));
        std::vector<WORD> flagsBoth, flagsApart;
        for (const wqPtt* p = both.m_pool.m_pFirst; p; p = p->m_pPoolNext) flagsBoth.push_back(p->m_flags);
        for (const wqPtt* p = apart.m_pool.m_pFirst; p; p = p->m_pPoolNext) flagsApart.push_back(p->m_flags);
        EXPECT_EQ(flagsBoth, flagsApart) << "case " << c.kindA << "/" << c.kindB << " " << c.nA;
    }
}
