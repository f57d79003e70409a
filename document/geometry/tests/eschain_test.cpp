// Closing open outlines: which ends are near, partners by start or by end, figures merged.
#include <gtest/gtest.h>
#include <vector>
#include "document/geometry/eschain.h"
#include "document/segments/esseg.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"

namespace
{
// An outline of straight lines through pts; the caller owns it.
esSegList* Outline(std::vector<POINT> pts)
{
    auto* list = new esSegList();
    for (size_t i = 1; i < pts.size(); i++)
    {
        POINT line[2] = {pts[i - 1], pts[i]};
        list->AddPts(line, 2);
    }
    return list;
}

// Every point of the figure in order, a point shared by two segments once.
std::vector<POINT> Points(const esSegList* list)
{
    std::vector<POINT> out;
    for (esSeg* seg = list->GetFirst(); seg; seg = seg->GetNext())
    {
        int n = 0;
        const POINT* p = seg->GetPoints(n);
        for (int i = 0; i < n; i++)
            if (out.empty() || out.back().x != p[i].x || out.back().y != p[i].y) out.push_back(p[i]);
    }
    return out;
}

int Links(const OutlineChain& chain)
{
    int n = 0;
    for (const OutlineLink* l = chain.head; l; l = l->next) n++;
    return n;
}

testing::AssertionResult Same(const std::vector<POINT>& a, const std::vector<POINT>& b)
{
    bool same = a.size() == b.size();
    for (size_t i = 0; same && i < a.size(); i++) same = a[i].x == b[i].x && a[i].y == b[i].y;
    if (same) return testing::AssertionSuccess();
    auto r = testing::AssertionFailure() << "points";
    for (const POINT& p : a) r << " (" << p.x << "," << p.y << ")";
    return r;
}

// Owns the lists until a merge takes them.
struct ChainFixture
{
    OutlineChain chain;
    std::vector<esSegList*> lists;
    ~ChainFixture()
    {
        FreeOutlines(&chain);
        for (esSegList* l : kept) delete l;
    }
    esSegList* Add(std::vector<POINT> pts, int closed = 0)
    {
        esSegList* l = Outline(pts);
        lists.push_back(l);
        kept.push_back(l);
        AddOutline(&chain, l, closed);
        return l;
    }
    // The merge owns what it took.
    int Merge(esShapePath& path)
    {
        kept.clear();
        return MergeOutlines(&chain, &path);
    }
    std::vector<esSegList*> kept;
};
} // namespace

// Distances rounded to whole units: below 50 is near, from either end of a link.
TEST(OutlineChain, EndsAreNearWhenTheirRoundedDistanceIsBelowFifty)
{
    struct Case
    {
        POINT p;
        int taken;
        int reversed;
    };
    const std::vector<Case> cases = {
        {{35, 35}, 1, 0},     // 49.497 rounds to 49
        {{28, 41}, 0, 0},     // 49.649 rounds to 50
        {{-49, 0}, 1, 0},
        {{-50, 0}, 0, 0},
        {{1035, 35}, 1, 1},   // near the end: turned round
        {{1028, 41}, 0, 0},
    };
    for (const Case& c : cases)
    {
        ChainFixture f;
        f.Add({{0, 0}, {1000, 0}});
        OutlineLink* link = TakePartner(&f.chain, c.p);
        EXPECT_EQ(link != nullptr, c.taken == 1) << c.p.x << "," << c.p.y;
        if (!link) continue;
        EXPECT_EQ(link->reversed, c.reversed);
        EXPECT_EQ(link->start.x, c.reversed ? 1000 : 0);
        EXPECT_EQ(link->end.x, c.reversed ? 0 : 1000);
        EXPECT_EQ(f.chain.head, nullptr);
        EXPECT_EQ(f.chain.tail, nullptr);
        delete link;
    }
}

TEST(OutlineChain, TwoOutlinesCloseIntoOneFigureAReversedPartnerTurnedOnce)
{
    for (int reversed = 0; reversed < 2; reversed++)
    {
        SCOPED_TRACE(reversed ? "B drawn from (0,30)" : "B drawn from (100,30)");
        ChainFixture f;
        f.Add({{0, 0}, {100, 0}});
        if (reversed)
            f.Add({{0, 30}, {100, 30}});
        else
            f.Add({{100, 30}, {0, 30}});
        ASSERT_EQ(LinkOutlines(&f.chain), 1);
        ASSERT_EQ(Links(f.chain), 2);
        EXPECT_EQ(f.chain.head->closes, 0);
        EXPECT_EQ(f.chain.tail->closes, 1);
        EXPECT_EQ(f.chain.tail->done, 1);
        EXPECT_EQ(f.chain.tail->reversed, reversed);
        esShapePath path;
        EXPECT_EQ(f.Merge(path), 1);
        ASSERT_NE(path.GetFirstList(), nullptr);
        EXPECT_EQ(path.GetFirstList()->GetNextList(), nullptr);
        // The joined polylines meet at the first one's end; turned the wrong way round the
        // figure would run on to (100,30).
        EXPECT_TRUE(Same(Points(path.GetFirstList()), {{0, 0}, {100, 0}, {0, 30}}));
    }
}

TEST(OutlineChain, ALonelyOpenOutlineFailsAndTheChainKeepsEveryLink)
{
    ChainFixture f;
    esSegList* a = f.Add({{0, 0}, {100, 0}});
    esSegList* b = f.Add({{100, 20}, {0, 20}});
    esSegList* lone = f.Add({{5000, 0}, {5200, 0}});
    esSegList* c = f.Add({{0, 900}, {100, 900}, {50, 930}});
    EXPECT_EQ(LinkOutlines(&f.chain), 0);
    ASSERT_EQ(Links(f.chain), 4);
    // The linked figure, then the one that failed, then those still waiting.
    EXPECT_EQ(f.chain.head->list, a);
    EXPECT_EQ(f.chain.head->next->list, b);
    EXPECT_EQ(f.chain.head->next->next->list, lone);
    EXPECT_EQ(f.chain.tail->list, c);
    EXPECT_TRUE(Same(Points(lone), {{5000, 0}, {5200, 0}})) << "no list was touched";

    ChainFixture single;
    single.Add({{0, 0}, {200, 0}});
    EXPECT_EQ(LinkOutlines(&single.chain), 0);
    EXPECT_EQ(Links(single.chain), 1);
}

TEST(OutlineChain, ClosedOutlinesAreFiguresOfTheirOwnAndNeverPartners)
{
    {
        ChainFixture f;
        f.Add({{300, 300}, {400, 300}, {400, 400}, {300, 300}}, 1);
        f.Add({{5000, 0}, {6000, 0}});
        EXPECT_EQ(TakePartner(&f.chain, POINT{3, 3}), nullptr) << "a closed outline's zero points are no ends";
        EXPECT_EQ(Links(f.chain), 2);
    }
    // A closed outline, a figure whose own end comes back near its start, then three open
    // outlines with ends near the origin, where the closed outline's zero points lie.
    ChainFixture g;
    g.Add({{300, 300}, {400, 300}, {400, 400}, {300, 300}}, 1);
    g.Add({{1000, 1000}, {2000, 1000}, {2000, 2000}, {1010, 1010}});
    g.Add({{0, 0}, {100, 0}});
    g.Add({{100, 90}, {100, 10}});
    g.Add({{5, 5}, {100, 100}});
    ASSERT_EQ(LinkOutlines(&g.chain), 1);
    std::vector<int> closes;
    for (const OutlineLink* l = g.chain.head; l; l = l->next) closes.push_back(l->closes);
    EXPECT_EQ(closes, (std::vector<int>{1, 1, 0, 0, 1}));
    esShapePath path;
    EXPECT_EQ(g.Merge(path), 3);
    std::vector<std::vector<POINT>> figures;
    for (esSegList* l = path.GetFirstList(); l; l = l->GetNextList()) figures.push_back(Points(l));
    ASSERT_EQ(figures.size(), 3u);
    EXPECT_TRUE(Same(figures[0], {{300, 300}, {400, 300}, {400, 400}, {300, 300}}));
    EXPECT_TRUE(Same(figures[1], {{1000, 1000}, {2000, 1000}, {2000, 2000}, {1010, 1010}}));
    // Three open outlines in one polyline, the second taken by its end and turned round; each
    // join lies at the earlier outline's end.
    EXPECT_TRUE(Same(figures[2], {{0, 0}, {100, 0}, {100, 90}, {5, 5}}));
}

TEST(OutlineChain, AFigureLeftOpenAfterTheLastLinkIsAddedButNotCounted)
{
    ChainFixture f;
    f.Add({{0, 0}, {100, 0}});
    f.Add({{100, 0}, {100, 100}});
    // Linked by hand: no link closes, as after a failed link that the caller merges anyway.
    esShapePath path;
    EXPECT_EQ(f.Merge(path), 0);
    ASSERT_NE(path.GetFirstList(), nullptr);
    EXPECT_TRUE(Same(Points(path.GetFirstList()), {{0, 0}, {100, 0}, {100, 100}}));
}
