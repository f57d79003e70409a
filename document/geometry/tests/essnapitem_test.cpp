// Construction items, alignment guides and the snapshot of items the construction queries read.
#include <gtest/gtest.h>

#include "document/geometry/essnapitem.h"
#include "document/geometry/essnapmanager.h"
#include "document/geometry/essnapobj.h"
#include "document/geometry/tests/snapprobe_fixture.h"

using Gdiplus::PointF;

namespace
{
esSnapLine* Line(float x0, float y0, float x1, float y1)
{
    return new esSnapLine(PointF(x0, y0), PointF(x1, y1), nullptr);
}

// One cycle of a line-picking construction at the pointer: the line under it becomes pending.
void PickLine(esSnapManager& mgr, POINT at, POINT a, POINT b)
{
    // The manager must already be in a line-picking type. The cycle is left without OnEndSnap,
    // because the line becomes pending while SnapLines reads it.
    mgr.Initialize(nullptr, nullptr, zPoint(at), 0, PointF(), 0);
    mgr.OnBeginSnap(5);
    const POINT pts[2] = {a, b};
    mgr.SnapLines(pts, 2, 0x1000);
}
} // namespace

TEST(SnapItem, ACopyOwnsItsOwnTargetSoBothCanBeDestroyed)
{
    esSnapItem item(Line(0, 0, 10, 0), PointF(1, 2));
    {
        // The inner scope destroys the copy while the item is still in use. A shared target would
        // be gone by the comparisons that follow.
        esSnapItem copy(item);
        ASSERT_NE(copy.GetObj(), nullptr);
        EXPECT_NE(copy.GetObj(), item.GetObj());
        EXPECT_TRUE(copy.IsEqueal(&item));
        EXPECT_EQ(copy.GetPoint().X, 1);
    }
    // Starting with a point target makes the assignment replace a target of a different kind.
    esSnapItem other(new esSnapPoint(PointF(3, 4), 0), PointF(3, 4));
    other = item;
    EXPECT_NE(other.GetObj(), item.GetObj());
    EXPECT_TRUE(other.IsEqueal(&item));
    // Self-assignment must not release the target before copying it.
    other = other;
    EXPECT_TRUE(other.IsEqueal(&item));
}

TEST(SnapItem, APointItemMatchesOnlyItsOwnPointAndChainsAppendAtTheEnd)
{
    esSnapItem point(new esSnapPoint(PointF(5, 5), 0), PointF(5, 5));
    EXPECT_TRUE(point.HasEqualPointObj(PointF(5, 5)));
    // The comparison is exact: a difference of 0.001 is already another point.
    EXPECT_FALSE(point.HasEqualPointObj(PointF(5, 5.001f)));
    // A line whose ends coincide with the point still does not count as a point target.
    esSnapItem line(Line(5, 5, 5, 5), PointF(5, 5));
    EXPECT_FALSE(line.HasEqualPointObj(PointF(5, 5)));

    esSnapItem* second = new esSnapItem(nullptr, PointF());
    esSnapItem* third = new esSnapItem(nullptr, PointF());
    point.AddToLast(second);
    point.AddToLast(third);
    EXPECT_EQ(point.m_pNext, second);
    EXPECT_EQ(second->m_pNext, third);
    // Deleting the second item must leave the third alive although it still links to it, since the
    // third is deleted separately. Links in the chain carry no ownership.
    delete second;
    delete third;
}

TEST(AlignGuide, TheFirstExtentSetsTheGuideAndLaterOnesOnlyWidenIt)
{
    esAlingLine h;
    EXPECT_FALSE(h.IsVisible());
    h.SetHorz(5, 30, 10);
    // The first call fixes y at 5 with the extent 10 to 30, given in either order. This one offers
    // y = 7, which is ignored, and stretches the extent to 0 to 30.
    h.SetHorz(7, 0, 20);
    EXPECT_TRUE(h.IsVisible());
    POINT pts[2];
    h.GetPoint(pts);
    EXPECT_EQ(pts[0], (POINT{0, 5}));
    EXPECT_EQ(pts[1], (POINT{30, 5}));

    esAlingLine v;
    // The position is rounded when the points are read, so 2.6 becomes 3, and the later 2 does not
    // replace it.
    v.SetVert(2.6f, 9, -4);
    v.SetVert(2, 1, 12);
    v.GetPoint(pts);
    EXPECT_EQ(pts[0], (POINT{3, -4}));
    EXPECT_EQ(pts[1], (POINT{3, 12}));
}

TEST(AlignGuide, AHiddenGuideIsInvisibleAndResetStartsANewOne)
{
    esAlingLine h;
    h.SetHorz(5, 0, 10);
    h.Hide();
    EXPECT_FALSE(h.IsVisible());
    // Reset must forget the old extent as well as the hidden state, otherwise the new guide would
    // run from 0 to 50 instead of 40 to 50.
    h.Reset();
    EXPECT_FALSE(h.IsVisible());
    h.SetHorz(8, 40, 50);
    POINT pts[2];
    h.GetPoint(pts);
    EXPECT_EQ(pts[0], (POINT{40, 8}));
    EXPECT_EQ(pts[1], (POINT{50, 8}));
}

TEST(SnapObjects, TheSnapshotTakesTheFirstTwoSavedItemsAndThePendingOne)
{
    esSnapManager mgr;
    mgr.InitSnap(0x10, 0);
    const POINT lines[4][2] = {{{0, 0}, {100, 0}}, {{0, 50}, {100, 50}}, {{0, 90}, {100, 90}}, {{0, 200}, {100, 200}}};
    for (int i = 0; i < 3; i++)
    {
        // The lines lie at least 40 apart and the range is 5, so each cycle can reach just one of
        // them.
        PickLine(mgr, POINT{50, lines[i][0].y}, lines[i][0], lines[i][1]);
        ASSERT_NE(mgr.GetSnapItem(0), nullptr) << i;
        ASSERT_TRUE(mgr.SetSnapType(0x10, ES_SAVE_END)) << i;
    }
    PickLine(mgr, POINT{50, 202}, lines[3][0], lines[3][1]);
    esSnapItem* pending = mgr.GetSnapItem(0);
    ASSERT_NE(pending, nullptr);

    // Three lines are saved and a fourth is pending, but the snapshot has three places: the lines
    // at y = 0 and y = 50, then the pending one at y = 200. The saved line at y = 90 is left out.
    esSnapObjs objs(&mgr, nullptr);
    ASSERT_EQ(objs.GetCount(), 3);
    EXPECT_EQ(objs.GetItem(0), mgr.GetSnapItem(1));
    EXPECT_EQ(objs.GetItem(1), mgr.GetSnapItem(1)->m_pNext);
    EXPECT_EQ(objs.GetItem(2), pending);
    // The pending line took the snapped point; the copies are the snapshot's own.
    EXPECT_EQ(objs.GetPoint(2).Y, 202);
    EXPECT_NE(objs.GetObj(2), pending->GetObj());
    EXPECT_TRUE(objs.GetObj(2)->IsEqual(pending->GetObj()));
    // All three places are taken, so a further point is refused.
    EXPECT_EQ(objs.AddPointObj(PointF(1, 1), 0), 0);
}

TEST(SnapObjects, PointsAreMappedInsideAndAddedPointsGetTargetsOfTheirOwn)
{
    esSnapManager mgr;
    mgr.InitSnap(1, 0);
    mgr.Initialize(nullptr, nullptr, zPoint(40, 20), 0, PointF(), 0);
    mgr.OnBeginSnap(5);
    mgr.OnEndSnap(zRect(), 0, nullptr);
    ASSERT_TRUE(mgr.SetSnapType(1, ES_SAVE_END));

    Gdiplus::Matrix twice(2, 0, 0, 2, 0, 0);
    esSnapObjs objs(&mgr, &twice);
    ASSERT_EQ(objs.GetCount(), 1);
    // The matrix leads from inside to outside, so the snapshot applies its inverse: the saved (40,
    // 20) is read as (20, 10). Added points go the same way, (8, 8) becoming (4, 4), and ToOutside
    // goes back.
    EXPECT_EQ(objs.GetPoint(0).X, 20);
    EXPECT_EQ(objs.GetPoint(0).Y, 10);
    EXPECT_TRUE(objs.AddPointObj(PointF(8, 8), 1));
    EXPECT_EQ(objs.GetPoint(1).X, 4);
    // An added point has a target but no item behind it, so callers must expect null here.
    EXPECT_EQ(objs.GetItem(1), nullptr);
    ASSERT_NE(objs.GetObj(1), nullptr);
    EXPECT_TRUE(objs.GetObj(1)->IsEqualPoint(PointF(4, 4)));
    EXPECT_TRUE(objs.AddPointObj(PointF(8, 8), 0));
    EXPECT_FALSE(objs.AddPointObj(PointF(8, 8), 0));
    EXPECT_FALSE(objs.SetPoint(3, PointF()));
    PointF out(1, 1);
    objs.ToOutside(&out, 1);
    EXPECT_EQ(out.X, 2);

    // A matrix that cannot be inverted is left out: the points stay as they are.
    Gdiplus::Matrix flat(0, 0, 0, 0, 0, 0);
    esSnapObjs plain(&mgr, &flat);
    EXPECT_EQ(plain.GetPoint(0).X, 40);
}
