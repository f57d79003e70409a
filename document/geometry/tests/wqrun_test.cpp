// Run assembly: chaining stretches, reversed links, closed runs, and the kept edges of a cut or
// a classification coming back as segment lists.
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "document/geometry/tests/wqoutline_fixture.h"
#include "document/geometry/wqlbclist.h"
#include "document/geometry/wqrun.h"
#include "document/segments/esseg.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"

using Gdiplus::PointF;
using namespace wqtest;

namespace
{

// The vertices of every segment of a list, in order.
std::vector<std::vector<std::pair<LONG, LONG>>> Shape(const esSegList* list)
{
    std::vector<std::vector<std::pair<LONG, LONG>>> out;
    for (esSeg* s = list->GetFirst(); s; s = s->GetNext())
    {
        out.emplace_back();
        for (int i = 0; i < s->GetVertexCount(); i++)
        {
            POINT p{0, 0};
            s->GetVertex((WORD)i, p);
            out.back().emplace_back(p.x, p.y);
        }
    }
    return out;
}

using Vertices = std::vector<std::vector<std::pair<LONG, LONG>>>;
} // namespace

// Consecutive stretches along one line, the same way, stay one link and give one segment.
TEST(RunAssembly, ConsecutiveStretchesOnOneLineMakeOneLink)
{
    wqLbcListEx list;
    AddFigure(list, {{0, 0}, {100, 0}}, 0);
    wqLBC* line = list.GetFirst();
    line->InsertPoint(PointF(25, 0), 0.25);
    line->InsertPoint(PointF(50, 0), 0.5);
    wqPtt* p = line->m_pFirstPtt;
    wqRunBuilder builder;
    for (int i = 0; i < 3; i++, p = p->m_pNext) EXPECT_EQ(builder.AddRun(p, p->m_pNext, 0), nullptr);
    ASSERT_NE(builder.m_pHead, nullptr);
    EXPECT_EQ(builder.m_pHead, builder.m_pTail);
    EXPECT_EQ(builder.m_pHead->m_pFrom, line->m_pFirstPtt);
    EXPECT_EQ(builder.m_pHead->m_pTo, line->m_pLastPtt);
    EXPECT_EQ(builder.AddRun(p, p, 0), nullptr); // an empty stretch adds nothing
    std::unique_ptr<esSegList> run(builder.Finish(0));
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(builder.IsEmpty());
    EXPECT_EQ(Shape(run.get()), (Vertices{{{0, 0}, {100, 0}}}));
    EXPECT_EQ(builder.Finish(0), nullptr);
}

// A stretch that continues the run backwards from its start, on another piece, goes in front,
// reversed; the segments follow the run's direction.
TEST(RunAssembly, AStretchBeforeTheStartGoesInFrontReversed)
{
    wqLbcListEx list;
    AddFigure(list, {{0, 0}, {100, 0}}, 0);
    AddFigure(list, {{0, 0}, {0, 100}}, 0);
    wqLBC* a = list.GetFirst();
    wqLBC* b = list.GetLast();
    ASSERT_TRUE(a->m_pFirstPtt->InRing(b->m_pFirstPtt));
    wqRunBuilder builder;
    builder.AddRun(a->m_pFirstPtt, a->m_pLastPtt, 0);
    EXPECT_EQ(builder.AddRun(b->m_pFirstPtt, b->m_pLastPtt, 0), nullptr);
    ASSERT_NE(builder.m_pHead, builder.m_pTail);
    EXPECT_EQ(builder.m_pHead->m_reversed, 1);
    EXPECT_EQ(builder.m_pHead->m_pFrom, b->m_pLastPtt);
    EXPECT_EQ(builder.m_pTail->m_reversed, 0);
    std::unique_ptr<esSegList> run(builder.Finish(0));
    EXPECT_EQ(Shape(run.get()), (Vertices{{{0, 100}, {0, 0}, {100, 0}}}));
}

// An open run meets a stretch it does not touch: the run so far comes back and a new one starts;
// a closed run drops such a stretch and finishes when it meets its own start.
TEST(RunAssembly, RunsFinishWhereTheyCloseOrBreak)
{
    wqLbcListEx list;
    AddFigure(list, {{0, 0}, {100, 0}, {0, 100}}, 1);
    AddFigure(list, {{500, 0}, {600, 0}}, 0);
    wqLBC* e1 = list.GetFirst();
    wqLBC* e2 = e1->m_pNext;
    wqLBC* e3 = e2->m_pNext;
    wqLBC* apart = list.GetLast();
    wqRunBuilder open;
    open.AddRun(e1->m_pFirstPtt, e1->m_pLastPtt, 0);
    std::unique_ptr<esSegList> first(open.AddRun(apart->m_pFirstPtt, apart->m_pLastPtt, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Shape(first.get()), (Vertices{{{0, 0}, {100, 0}}}));
    EXPECT_EQ(open.m_pHead->m_pFrom, apart->m_pFirstPtt);

    wqRunBuilder closed;
    EXPECT_EQ(closed.AddRun(e1->m_pFirstPtt, e1->m_pLastPtt, 1), nullptr);
    EXPECT_EQ(closed.AddRun(apart->m_pFirstPtt, apart->m_pLastPtt, 1), nullptr);
    EXPECT_EQ(closed.m_pHead, closed.m_pTail);
    EXPECT_EQ(closed.AddRun(e2->m_pFirstPtt, e2->m_pLastPtt, 1), nullptr);
    std::unique_ptr<esSegList> ring(closed.AddRun(e3->m_pFirstPtt, e3->m_pLastPtt, 1));
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(closed.IsEmpty());
    EXPECT_EQ(Shape(ring.get()), (Vertices{{{0, 0}, {100, 0}, {0, 100}, {0, 0}}}));
}

// The cut of a line by the square (0,0)-(100,100): outside, inside, and across its border.
TEST(RunAssembly, KeptStretchesOfACutComeBackAsOpenSegmentLists)
{
    struct Case
    {
        POINT a, b;
        short classified;
        Vertices kept;
    };
    const Case cases[] = {
        {{200, 0}, {300, 0}, 1, {{{200, 0}, {300, 0}}}},
        {{10, 50}, {90, 50}, 2, {}},
        {{50, 50}, {200, 50}, 3, {{{100, 50}, {200, 50}}}},
        {{-50, 50}, {200, 50}, 3, {{{-50, 50}, {0, 50}}, {{100, 50}, {200, 50}}}},
    };
    for (const Case& c : cases)
    {
        wqPttPool pool;
        wqLbcList cutter(&pool), line(&pool);
        AddFigure(cutter, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 1);
        AddFigure(line, {c.a, c.b}, 0);
        line.IntersectWith(cutter);
        line.MarkOverlapsOther();
        EXPECT_EQ(line.Classify(cutter, 0, 0), c.classified) << c.a.x;
        std::vector<std::unique_ptr<esSegList>> lists;
        line.WalkKeptStretches([&](esSegList* l) { lists.emplace_back(l); });
        Vertices got;
        for (const auto& l : lists)
            for (const auto& s : Shape(l.get())) got.push_back(s);
        EXPECT_EQ(got, c.kept) << c.a.x;
        EXPECT_EQ(lists.size(), c.kept.size()) << c.a.x;
    }
}

// A square kept whole walks back into one closed list; the walk leaves no run open.
TEST(RunAssembly, KeptEdgesOfAClosedOutlineWalkIntoClosedRuns)
{
    wqPttPool pool;
    wqLbcList square(&pool), nothing(&pool);
    AddFigure(square, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 1);
    EXPECT_EQ(square.Classify(nothing, 0, 0), 1);
    std::vector<std::unique_ptr<esSegList>> lists;
    EXPECT_EQ(square.WalkKeptRuns([&](esSegList* l) { lists.emplace_back(l); }), 1);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(Shape(lists[0].get()), (Vertices{{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}}));

    // An open figure cannot close: the walk reports it.
    wqLbcList open(&pool);
    AddFigure(open, {{500, 0}, {600, 0}, {600, 100}}, 0);
    open.Classify(nothing, 0, 0);
    EXPECT_EQ(open.WalkKeptRuns([&](esSegList* l) { lists.emplace_back(l); }), 0);
}

// A zigzag in and out of the cutter comes back as one list per stretch outside it, each running
// from the previous crossing over one corner to the next.
TEST(RunAssembly, AZigzagAcrossTheCutterGivesOneListPerOutsidePart)
{
    for (int lines : {1, 2, 3, 8, 9, 40})
    {
        std::vector<POINT> zigzag;
        for (int i = 0; i <= lines; i++) zigzag.push_back(POINT{-25 + i * 10, i % 2 ? 300 : -200});
        wqPttPool pool;
        wqLbcList cutter(&pool), line(&pool);
        AddFigure(cutter, {{-1000, 0}, {1000, 0}, {1000, 100}, {-1000, 100}}, 1);
        AddFigure(line, zigzag, 0);
        line.IntersectWith(cutter);
        line.MarkOverlapsOther();
        line.Classify(cutter, 0, 0);
        std::vector<std::unique_ptr<esSegList>> lists;
        line.WalkKeptStretches([&](esSegList* l) { lists.emplace_back(l); });
        // Every line crosses the band twice; the zigzag's two ends lie outside.
        EXPECT_EQ(lists.size(), (size_t)lines + 1) << lines;
    }
}

// Cutting a line by the square (0,0)-(100,100): outside it stays as it is (null), inside it goes
// (an empty path), across it the outside part comes back as an open figure of a new path.
TEST(RunAssembly, CutToPathAnswersUnchangedEmptyOrTheOutsideParts)
{
    struct Case
    {
        POINT a, b;
        int isCut;
        bool unchanged;
        Vertices kept;
    };
    const Case cases[] = {
        {{200, 0}, {300, 0}, 0, true, {}},
        {{10, 50}, {90, 50}, 1, false, {}},
        {{50, 50}, {200, 50}, 1, false, {{{100, 50}, {200, 50}}}},
        {{-50, 50}, {200, 50}, 1, false, {{{-50, 50}, {0, 50}}, {{100, 50}, {200, 50}}}},
    };
    for (const Case& c : cases)
    {
        for (int test = 0; test < 2; test++)
        {
            wqPttPool pool;
            wqLbcList cutter(&pool), line(&pool);
            AddFigure(cutter, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 1);
            AddFigure(line, {c.a, c.b}, 0);
            if (test)
            {
                EXPECT_EQ(line.IsCutBy(cutter), c.isCut) << c.a.x;
                continue;
            }
            std::unique_ptr<esShapePath> path(line.CutToPath(cutter));
            ASSERT_EQ(path == nullptr, c.unchanged) << c.a.x;
            if (!path) continue;
            EXPECT_EQ(path->GetListCount(), (int)c.kept.size()) << c.a.x;
            EXPECT_EQ(path->IsEmpty(), c.kept.empty() ? 1 : 0) << c.a.x;
            Vertices got;
            for (esSegList* l = path->GetFirstList(); l; l = l->GetNextList())
                for (const auto& s : Shape(l)) got.push_back(s);
            EXPECT_EQ(got, c.kept) << c.a.x;
            EXPECT_EQ(path->IsClosed(), 0) << c.a.x;
        }
    }

    // Nothing to cut classifies to nothing: an empty path, and cut.
    wqPttPool pool;
    wqLbcList cutter(&pool), empty(&pool), again(&pool);
    AddFigure(cutter, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 1);
    std::unique_ptr<esShapePath> path(empty.CutToPath(cutter));
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->IsEmpty(), 1);
    EXPECT_EQ(again.IsCutBy(cutter), 1);
}

// Kept closed outlines become figures of the path; a walk that cannot close fails the build.
TEST(RunAssembly, BuildRunsAddsClosedFiguresToThePath)
{
    wqPttPool pool;
    wqLbcList square(&pool), nothing(&pool);
    AddFigure(square, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 1);
    square.Classify(nothing, 0, 0);
    esShapePath path;
    EXPECT_EQ(square.BuildRuns(&path), 1);
    ASSERT_EQ(path.GetListCount(), 1);
    EXPECT_EQ(Shape(path.GetFirstList()), (Vertices{{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}}));

    wqLbcList open(&pool);
    AddFigure(open, {{500, 0}, {600, 0}, {600, 100}}, 0);
    open.Classify(nothing, 0, 0);
    esShapePath other;
    EXPECT_EQ(open.BuildRuns(&other), 0);
}
