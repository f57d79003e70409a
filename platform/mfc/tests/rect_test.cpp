// CRect's set operations: intersections and unions with empty and inverted inputs, and the
// results written over one of their own inputs.
#include <gtest/gtest.h>
#include <afxwin.h>

namespace
{
struct SetCase
{
    CRect a, b;
    CRect meet;
    BOOL meets;
    CRect join;
    BOOL joined;
};
} // namespace

TEST(RectSets, IntersectionsAndUnionsFollowTheEmptyRectangleRules)
{
    const SetCase cases[] = {
        // overlapping
        {{0, 0, 10, 10}, {5, 5, 20, 20}, {5, 5, 10, 10}, TRUE, {0, 0, 20, 20}, TRUE},
        // touching edges share nothing
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, FALSE, {0, 0, 20, 10}, TRUE},
        // one inside the other
        {{0, 0, 100, 100}, {10, 20, 30, 40}, {10, 20, 30, 40}, TRUE, {0, 0, 100, 100}, TRUE},
        // an empty one counts for nothing in a union, wherever it lies
        {{50, 50, 50, 60}, {0, 0, 10, 10}, {0, 0, 0, 0}, FALSE, {0, 0, 10, 10}, TRUE},
        {{0, 0, 10, 10}, {-5, -5, -9, 0}, {0, 0, 0, 0}, FALSE, {0, 0, 10, 10}, TRUE},
        // both empty
        {{5, 5, 5, 5}, {3, 3, 1, 1}, {0, 0, 0, 0}, FALSE, {0, 0, 0, 0}, FALSE},
    };
    for (const SetCase& c : cases)
    {
        CRect meet(1, 2, 3, 4), join(1, 2, 3, 4);
        EXPECT_EQ(meet.IntersectRect(c.a, c.b), c.meets);
        EXPECT_EQ(meet, c.meet) << c.a.left << "," << c.b.left;
        EXPECT_EQ(join.UnionRect(c.a, c.b), c.joined);
        EXPECT_EQ(join, c.join) << c.a.left << "," << c.b.left;
    }
}

TEST(RectSets, ResultsMayOverwriteAnInputAndNormalizingSwapsInvertedSides)
{
    CRect r(0, 0, 10, 10);
    EXPECT_TRUE(r.IntersectRect(r, CRect(5, -5, 15, 5)));
    EXPECT_EQ(r, CRect(5, 0, 10, 5));
    EXPECT_TRUE(r.UnionRect(CRect(-1, -1, 0, 0), r));
    EXPECT_EQ(r, CRect(-1, -1, 10, 5));

    CRect inverted(10, 20, 0, 5);
    inverted.NormalizeRect();
    EXPECT_EQ(inverted, CRect(0, 5, 10, 20));
}
