// Piece lists: figures as segments fill them, nearest pieces, crossing by the box sweep, the
// inside count and the classification of edges.
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <random>
#include <vector>
#include "document/geometry/tests/wqoutline_fixture.h"
#include "document/geometry/wqlbclist.h"

using Gdiplus::PointF;
using namespace wqtest;

namespace
{

void AddSquare(wqLbcList& list, LONG l, LONG t, LONG r, LONG b)
{
    AddFigure(list, {{l, t}, {r, t}, {r, b}, {l, b}}, 1);
}

int PieceCount(const wqLbcList& list)
{
    int n = 0;
    for (const wqLBC* p = list.GetFirst(); p; p = p->m_pNext) n++;
    return n;
}

// The parameters of every point of every piece, in list order.
std::vector<std::vector<double>> Params(const wqLbcList& list)
{
    std::vector<std::vector<double>> out;
    for (const wqLBC* p = list.GetFirst(); p; p = p->m_pNext)
    {
        out.emplace_back();
        for (const wqPtt* q = p->m_pFirstPtt; q; q = q->m_pNext) out.back().push_back(q->m_t);
    }
    return out;
}
} // namespace

// Degenerate input adds no piece, and a figure of nothing but such input leaves no figure.
TEST(PieceLists, ALineWithEqualEndsAddsNothingAndMakesNoFigure)
{
    wqLbcListEx list;
    list.ResetFigure();
    list.AddLine(nullptr, POINT{10, 10}, POINT{10, 10});
    list.AddEllipse(nullptr, PointF(0, 0), 0, 50);
    list.AddCircle(nullptr, PointF(0, 0), 0, 0, 1, 1);
    list.EndFigure(1);
    EXPECT_EQ(list.GetFirst(), nullptr);
    EXPECT_EQ(list.GetFigureCount(), 0);
    // Ends that coincide only after the matrix maps them are equal as well.
    Gdiplus::Matrix squash(0, 0, 0, 1, 0, 0);
    list.AddLine(nullptr, POINT{0, 0}, POINT{100, 0}, &squash);
    EXPECT_EQ(list.GetFirst(), nullptr);
}

// A figure of one piece carries both figure bits; its kind is the piece's (a Bézier is 2, as
// the pieces count kinds).
TEST(PieceLists, AOnePieceFigureIsItsOwnFirstAndLastPiece)
{
    wqLbcListEx list;
    const POINT four[4] = {{0, 0}, {30, 60}, {70, 60}, {100, 0}};
    list.AddBezier(nullptr, four);
    list.EndFigure(0);
    wqLBC* z = list.GetFirst();
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->GetKind(), WQ_KIND_BEZIER);
    EXPECT_EQ(z->m_flags & (WQ_FIGURE_FIRST | WQ_FIGURE_LAST | WQ_FIGURE_CLOSED), WQ_FIGURE_FIRST | WQ_FIGURE_LAST);
    EXPECT_EQ(PointCount(z), 2);
    list.AddEllipse(nullptr, PointF(500, 500), 100, 50);
    list.EndFigure(1);
    wqLBC* e = list.GetLast();
    EXPECT_EQ(e->GetKind(), WQ_KIND_CIRCLE);
    EXPECT_EQ(e->m_flags & 0x700, WQ_FIGURE_FIRST | WQ_FIGURE_LAST | WQ_FIGURE_CLOSED);
    EXPECT_EQ(z->m_figure, 1);
    EXPECT_EQ(e->m_figure, 2);
    EXPECT_EQ(list.GetFigureCount(), 2);
}

// Closing a figure of three lines moves the third line's end onto the first line's start (the
// slanted line gives way) and rings the two ends; each joint is one ring as well.
TEST(PieceLists, ClosingAFigureJoinsTheFirstStartToTheLastEnd)
{
    for (int pooled = 0; pooled < 2; pooled++)
    {
        wqPttPool pool;
        wqLbcList list(pooled ? &pool : nullptr);
        list.AddLine(nullptr, POINT{0, 0}, POINT{100, 0});
        list.AddLine(nullptr, POINT{100, 0}, POINT{100, 100});
        list.AddLine(nullptr, POINT{100, 100}, POINT{3, 2});
        list.EndFigure(1);
        wqLBC* first = list.GetFirst();
        wqLBC* last = list.GetLast();
        ASSERT_EQ(PieceCount(list), 3);
        EXPECT_EQ(last->m_pLastPtt->X, 0) << pooled;
        EXPECT_EQ(last->m_pLastPtt->Y, 0) << pooled;
        EXPECT_TRUE(first->m_pFirstPtt->InRing(last->m_pLastPtt)) << pooled;
        EXPECT_TRUE(first->m_pLastPtt->InRing(first->m_pNext->m_pFirstPtt)) << pooled;
        EXPECT_EQ(first->m_flags & 0x700, WQ_FIGURE_FIRST | WQ_FIGURE_CLOSED) << pooled;
        EXPECT_EQ(last->m_flags & 0x700, WQ_FIGURE_LAST | WQ_FIGURE_CLOSED) << pooled;
        EXPECT_EQ(RingSize(first->m_pFirstPtt), 2) << pooled;
    }
}

// A closed figure of one straight piece is not joined to itself: the line keeps both ends.
TEST(PieceLists, AClosedFigureOfOneLineKeepsItsLength)
{
    wqLbcListEx list;
    list.AddLine(nullptr, POINT{0, 0}, POINT{100, 0});
    list.EndFigure(1);
    wqLBC* line = list.GetFirst();
    EXPECT_EQ(line->m_pFirstPtt->X, 0);
    EXPECT_EQ(line->m_pLastPtt->X, 100);
    EXPECT_EQ(line->m_flags & 0x700, WQ_FIGURE_FIRST | WQ_FIGURE_LAST | WQ_FIGURE_CLOSED);
}

// An open figure's ends are not ringed; closing every figure afterwards marks them closed.
TEST(PieceLists, CloseFiguresMarksEveryFigureClosed)
{
    wqLbcListEx list;
    AddFigure(list, {{0, 0}, {100, 0}, {100, 100}}, 0);
    AddFigure(list, {{500, 0}, {600, 0}}, 0);
    EXPECT_FALSE(list.GetFirst()->m_pFirstPtt->InRing(list.GetFirst()->m_pNext->m_pLastPtt));
    list.CloseFigures();
    for (const wqLBC* p = list.GetFirst(); p; p = p->m_pNext)
        EXPECT_TRUE(p->m_flags & WQ_FIGURE_CLOSED);
}

TEST(PieceLists, FindNearestTakesTheNearestPieceWithinTheLimit)
{
    wqLbcListEx list;
    AddSquare(list, 0, 0, 100, 100);
    double t = -1;
    EXPECT_EQ(list.FindNearest(PointF(50, 2), &t, 0), nullptr);
    EXPECT_EQ(t, -1);
    EXPECT_EQ(list.FindNearest(PointF(50, 20), &t, 10), nullptr);
    const wqLBC* top = list.FindNearest(PointF(40, 3), &t, 10);
    EXPECT_EQ(top, list.GetFirst());
    EXPECT_NEAR(t, 0.4, 1e-6);
    // The right side is nearer than the top for a point near the corner's right.
    EXPECT_EQ(list.FindNearest(PointF(98, 6), &t, 10), list.GetFirst()->m_pNext);
}

// The sweep pairs exactly the boxes that touch and hands the pairs over in list order: every
// piece ends with the points (in the same order) that testing every pair gives.
TEST(PieceLists, TheBoxSweepCrossesLikeTestingEveryPair)
{
    std::mt19937 random(83);
    std::uniform_int_distribution<LONG> coord(0, 2000);
    std::vector<std::pair<POINT, POINT>> a, b;
    for (int i = 0; i < 150; i++) a.push_back({POINT{coord(random), coord(random)}, POINT{coord(random), coord(random)}});
    for (int i = 0; i < 150; i++) b.push_back({POINT{coord(random), coord(random)}, POINT{coord(random), coord(random)}});
    // Pieces that only touch at the box margin, and a vertical line in line with a box edge.
    a.push_back({POINT{3000, 0}, POINT{3100, 0}});
    b.push_back({POINT{3104, -50}, POINT{3104, 50}});
    auto fill = [](wqLbcList& list, const std::vector<std::pair<POINT, POINT>>& lines) {
        for (const auto& l : lines)
        {
            list.ResetFigure();
            list.AddLine(nullptr, l.first, l.second);
            list.EndFigure(0);
        }
    };
    wqPttPool swept, every;
    wqLbcList sa(&swept), sb(&swept), ea(&every), eb(&every);
    fill(sa, a);
    fill(sb, b);
    fill(ea, a);
    fill(eb, b);
    sa.IntersectWith(sb);
    for (wqLBC* p = ea.GetFirst(); p; p = p->m_pNext)
        for (wqLBC* q = eb.GetFirst(); q; q = q->m_pNext)
            if (p->BoxesTouch(q)) p->Intersect(q);
    EXPECT_EQ(Params(sa), Params(ea));
    EXPECT_EQ(Params(sb), Params(eb));
    // Within one list: every later piece.
    wqPttPool selfSwept, selfEvery;
    wqLbcList s(&selfSwept), e(&selfEvery);
    fill(s, a);
    fill(e, a);
    s.IntersectSelf();
    for (wqLBC* p = e.GetFirst(); p; p = p->m_pNext)
        for (wqLBC* q = p->m_pNext; q; q = q->m_pNext)
            if (p->BoxesTouch(q)) p->Intersect(q);
    EXPECT_EQ(Params(s), Params(e));
    size_t crossings = 0;
    for (const auto& piece : Params(s)) crossings += piece.size() - 2;
    EXPECT_GT(crossings, 100u);
}

// A looping Bézier crosses itself when the list crosses its own pieces.
TEST(PieceLists, IntersectSelfFindsTheLoopOfABezier)
{
    wqLbcListEx list;
    const POINT loop[4] = {{0, 0}, {300, 200}, {-100, 200}, {200, 0}};
    list.AddBezier(nullptr, loop);
    list.EndFigure(0);
    list.IntersectSelf();
    EXPECT_EQ(PointCount(list.GetFirst()), 4);
}

// The inside count of an edge against a square: odd inside, even outside, 0 with no edge.
TEST(PieceLists, CountInsideCountsTheCrossingsOfTheOtherOutline)
{
    wqPttPool pool;
    wqLbcList square(&pool), probe(&pool);
    AddSquare(square, 0, 0, 100, 100);
    AddFigure(probe, {{10, 50}, {90, 50}}, 0);
    AddFigure(probe, {{200, 50}, {300, 50}}, 0);
    const wqPtt* in = probe.GetFirst()->m_pFirstPtt;
    const wqPtt* out = probe.GetLast()->m_pFirstPtt;
    EXPECT_EQ(square.CountInside(in) % 2, 1);
    EXPECT_EQ(square.CountInside(out) % 2, 0);
    EXPECT_EQ(square.CountInside(probe.GetLast()->m_pLastPtt), 0);
}

// The keep rules and the result bits of classification.
TEST(PieceLists, ClassifyKeepsByInsideAndReportsWhatWasKeptAndDropped)
{
    wqPttPool pool;
    wqLbcList empty(&pool), square(&pool);
    AddSquare(square, 0, 0, 100, 100);
    EXPECT_EQ(empty.Classify(square, 0, 0), 0);

    wqLbcList outside(&pool);
    AddFigure(outside, {{200, 0}, {300, 0}}, 0);
    outside.IntersectWith(square);
    EXPECT_EQ(outside.Classify(square, 0, 0), 1);
    EXPECT_EQ(outside.GetFirst()->m_pFirstPtt->m_flags & 0xF0, 0x10);
    EXPECT_EQ(outside.Classify(square, 1, 0), 2);
    EXPECT_EQ(outside.GetFirst()->m_pFirstPtt->m_flags & 0xF0, 0x80);

    wqLbcList across(&pool);
    AddFigure(across, {{50, 50}, {200, 50}}, 0);
    across.IntersectWith(square);
    EXPECT_EQ(across.Classify(square, 0, 0), 3);
    const wqPtt* p = across.GetFirst()->m_pFirstPtt;
    ASSERT_EQ(PointCount(across.GetFirst()), 3);
    EXPECT_EQ(p->m_flags & 0xF0, 0x80);            // (50,50)-(100,50) lies inside
    EXPECT_EQ(p->m_pNext->m_flags & 0xF0, 0x10);   // (100,50)-(200,50) outside, kept
    EXPECT_EQ(p->m_pNext->m_flags & 0xF000, 0x8000); // the inside edge's end carries it too

    // A shared edge is kept by its duplicate mark alone.
    wqLbcList shared(&pool);
    AddFigure(shared, {{0, 0}, {100, 0}}, 0);
    shared.GetFirst()->m_pFirstPtt->MarkEdge(0x01);
    EXPECT_EQ(shared.Classify(square, 0, 1), 1);
    EXPECT_EQ(shared.Classify(square, 1, 2), 2);
}

// A list with its own pool frees the points and then the pieces.
TEST(PieceLists, AListWithItsOwnPoolOwnsItsPoints)
{
    auto list = std::make_unique<wqLbcListEx>();
    ASSERT_NE(list->GetPool(), nullptr);
    AddSquare(*list, 0, 0, 100, 100);
    AddFigure(*list, {{-50, 50}, {150, 50}}, 0);
    list->IntersectSelf();
    EXPECT_EQ(PointCount(list->GetLast()), 4);
    EXPECT_EQ(list->SetJoinRings(0), 1);
    EXPECT_EQ(list->SetJoinRings(1), 0);
    wqLbcList plain;
    EXPECT_EQ(plain.SetJoinRings(0), 1);
    list.reset(); // the sanitizer build proves nothing is freed twice or leaked
}

// The pieces a list makes lie in its blocks, many to a block; pieces handed to it stay its own
// heap objects. Both kinds, over several blocks, keep their shapes while more are made, and the
// list frees each the way it was made (a heap free of a block piece would abort).
TEST(PieceLists, MadeAndHandedPiecesKeepTheirShapesAndAreBothFreed)
{
    wqPttPool pool;
    auto list = std::make_unique<wqLbcList>(&pool);
    list->ResetFigure();
    std::vector<wqLBC*> handed;
    for (LONG i = 0; i < 1500; i++)
    {
        if (i % 100 == 50)
        {
            auto* line = new wqLine(nullptr, (float)(10 * i), 0, (float)(10 * i + 10), 0);
            list->Append(line);
            handed.push_back(line);
            continue;
        }
        if (i % 300 == 7)
        {
            const POINT four[4] = {{10 * i, 0}, {10 * i + 3, 5}, {10 * i + 7, 5}, {10 * i + 10, 0}};
            list->AddBezier(nullptr, four);
            continue;
        }
        list->AddLine(nullptr, POINT{10 * i, 0}, POINT{10 * i + 10, 0});
    }
    list->EndFigure(0);
    LONG i = 0;
    size_t seen = 0;
    for (const wqLBC* p = list->GetFirst(); p; p = p->m_pNext, i++)
    {
        const bool isHanded = std::find(handed.begin(), handed.end(), p) != handed.end();
        seen += isHanded ? 1 : 0;
        EXPECT_EQ(p->m_inBlock, !isHanded) << i;
        EXPECT_EQ(p->GetKind(), i % 300 == 7 ? WQ_KIND_BEZIER : WQ_KIND_LINE) << i;
        EXPECT_EQ(p->m_box.left, 10 * i) << i;
        EXPECT_EQ(p->m_box.right, 10 * i + 10) << i;
        EXPECT_EQ(p->m_pList, list.get()) << i;
    }
    EXPECT_EQ(i, 1500);
    EXPECT_EQ(seen, handed.size());
    list->IntersectSelf();
    list.reset();
    pool.Clear();
}

namespace
{
// A line that counts its destructions.
struct CountedLine : wqLine
{
    CountedLine(int* destroyed, float x1, float y1, float x2, float y2) : wqLine(nullptr, x1, y1, x2, y2), m_destroyed(destroyed) {}
    ~CountedLine() override { ++*m_destroyed; }
    int* m_destroyed;
};
} // namespace

// A list frees the blocks of its own lines without visiting them, but still destroys a piece
// appended from outside, among lines of its own.
TEST(PieceLists, APieceAppendedFromOutsideIsDestroyedWithTheList)
{
    int destroyed = 0;
    {
        wqPttPool pool;
        wqLbcList list(&pool);
        list.ResetFigure();
        list.AddLine(nullptr, POINT{0, 0}, POINT{100, 0});
        list.Append(new CountedLine(&destroyed, 100, 0, 100, 100));
        list.AddLine(nullptr, POINT{100, 100}, POINT{0, 100});
        list.EndFigure(1);
        pool.Clear();
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}
