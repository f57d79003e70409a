// The snap manager: flags from the snap type and the options, the candidate rules, object
// targets and their crossings, alignment with guides, construction items and the cursor.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/geometry/essnapbezier3.h"
#include "document/geometry/essnapitem.h"
#include "document/geometry/essnapmanager.h"
#include "document/geometry/essnapobj.h"
#include "document/geometry/tests/snapprobe_fixture.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using Gdiplus::PointF;

namespace
{
// Each test starts from the default option word and leaves it so.
class SnapManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { esSnapManager::SetSnapOption(0x0FFFFFFE); }
    void TearDown() override { esSnapManager::SetSnapOption(0x0FFFFFFE); }

    // One cycle begun at the pointer with the range, in ordinary point snapping.
    void Begin(POINT at, int range = 10, WORD type = 1)
    {
        // InitSnap runs only when the type changes, so saved items survive from one cycle to the
        // next. The mask matches what GetSnapType keeps, so a type with higher bits set does not
        // restart needlessly.
        if (mgr.GetSnapType() != (type & 0x77)) mgr.InitSnap(type, 0);
        mgr.Initialize(nullptr, nullptr, zPoint(at), 0, PointF(), 0);
        mgr.OnBeginSnap(range);
    }
    void End(const zRect& drag = zRect()) { mgr.OnEndSnap(drag, 0, nullptr); }
    PointF Snapped() const { return mgr.GetSnapPointF(0); }

    // The point markers with the code.
    int MarksOf(DWORD code) const
    {
        int n = 0;
        for (esSnapObj* o = mgr.GetMarks(); o; o = o->next)
            if (o->Is(ES_SNAP_KIND_POINT) && o->code == code) n++;
        return n;
    }

    esSnapManager mgr;
};
} // namespace

TEST_F(SnapManagerTest, TheFlagsFollowTheSnapTypeAndTheMasterSwitchesOfTheOptions)
{
    struct Case
    {
        // The first rows show the two master bits. Clearing 0x1000000 takes the low twelve flags
        // away, and clearing 0x2000000 takes the next twelve. The rows with option 0 show which
        // types bring fixed flags of their own: 0x201 gives 0x3BE whatever the options say, while
        // 0x100 gives nothing without them.
        DWORD option;
        WORD type;
        DWORD flags;
    } cases[] = {
        {0x0FFFFFFE, 1, 0x07FFFFFE},
        {0x0FFFFFFE, 1 | 0x80, 0x27FFFFFE},
        {0x0FFFFFFE & ~0x1000000u, 1, 0x06FFF000},
        {0x0FFFFFFE & ~0x2000000u, 1, 0x05000FFE},
        {0x0FFFFFFE & ~0x3000000u, 1, 0x04000000},
        {0x0FFFFFFE, 0x201, 0x3BE},
        {0, 0x201, 0x3BE},
        {0x0FFFFFFE, 2, 0x8000C00},
        {0x0FFFFFFE & ~0x1000000u, 2, 0x8000000},
        {0x0FFFFFFE, 4, 0x800},
        {0x0FFFFFFE, 0x100, 0x400},
        {0, 0x100, 0},
        {0, 0x10 | 0x20, 0x5000},
        {0, 0x40, 0x2000},
        {0x0FFFFFFE, 0x8, 0},
    };
    for (const Case& c : cases)
    {
        esSnapManager::SetSnapOption(c.option);
        // InitSnap works the flags out from the static option word, so the word has to be set
        // first.
        mgr.InitSnap(c.type, 0);
        EXPECT_EQ(mgr.GetFlags(), c.flags) << std::hex << c.option << " " << c.type;
        EXPECT_EQ(mgr.GetSnapType(), c.type & 0x77);
    }
    esSnapManager::SetSnapOption(0x0FFFFFFE);
    mgr.InitSnap(1, 1);
    EXPECT_EQ(mgr.GetFlags(), 0x07FFFFFEu | 0x10000000u);
    mgr.UpdateSnapOption(0x0FFFFFFE & ~0x1000000u);
    // The flags are rebuilt from the new word rather than masked: the 0x10000000 that came from
    // InitSnap's second argument is gone as well.
    EXPECT_EQ(mgr.GetFlags(), 0x06FFF000u);
}

TEST_F(SnapManagerTest, EachCandidateCodeGivesItsPointType)
{
    // Each row is a candidate code and its point type. Several codes share a type, and 0x10002
    // shows the high bit deciding over the low one. A mixture of low codes such as 6, or a code
    // without a type, gives 0.
    const DWORD table[][2] = {{0x10000, 7}, {0x800000, 7}, {0x10002, 7}, {2, 6},    {256, 6}, {4, 11},
                              {8, 8},       {16, 8},       {64, 8},      {32, 7},   {128, 10}, {512, 14},
                              {1, 0},       {0x1000, 0},   {6, 0},       {0x1000000, 0}};
    for (const auto& row : table)
        EXPECT_EQ(esSnapManager::SnapTypeToPointType(row[0]), row[1]) << std::hex << row[0];
}

TEST_F(SnapManagerTest, ACandidateAtTheRangeIsNotTakenButShownAsNearWithinThreeRanges)
{
    Begin(POINT{100, 100});
    // The distance is exactly the range of 10, and the test is strict, so the point is refused and
    // marked with code 5 instead.
    EXPECT_FALSE(mgr.SnapPoint(PointF(110, 100), 2));
    EXPECT_EQ(mgr.GetOutPointType(), 0u);
    EXPECT_EQ(MarksOf(5), 1);
    // A second one within 10 of a marker on both axes adds none; one at 2.9 ranges does.
    EXPECT_FALSE(mgr.SnapPoint(PointF(115, 95), 2));
    EXPECT_EQ(MarksOf(5), 1);
    // 29 is below three ranges, and the existing marker is 29 away on y, so this one gets its own
    // marker. The next candidate, 40 away, gets none.
    EXPECT_FALSE(mgr.SnapPoint(PointF(100, 129), 2));
    EXPECT_EQ(MarksOf(5), 2);
    EXPECT_FALSE(mgr.SnapPoint(PointF(100, 60), 2));
    EXPECT_EQ(MarksOf(5), 2);
    // Free positions and points on objects are never near candidates.
    EXPECT_FALSE(mgr.SnapPoint(PointF(80, 80), 512));
    EXPECT_EQ(MarksOf(5), 2);
    EXPECT_TRUE(mgr.SnapPoint(PointF(109, 100), 2));

    // Clearing 0x4000000 switches the near markers off: at 29 away the candidate below would
    // otherwise be marked.
    esSnapManager::SetSnapOption(0x0FFFFFFE & ~0x4000000u);
    Begin(POINT{100, 100});
    EXPECT_FALSE(mgr.SnapPoint(PointF(129, 100), 2));
    EXPECT_EQ(MarksOf(5), 0);
}

TEST_F(SnapManagerTest, TheNearestCandidateWinsAndTiesKeepTheFirst)
{
    Begin(POINT{100, 100});
    EXPECT_TRUE(mgr.SnapPoint(PointF(103, 104), 2));
    // Both points are exactly 5 from the pointer, and a later candidate has to be strictly nearer
    // to win.
    EXPECT_FALSE(mgr.SnapPoint(PointF(104, 103), 8));
    EXPECT_EQ(mgr.GetSnapKind(), 2u);
    EXPECT_TRUE(mgr.SnapPoint(PointF(101, 101), 8));
    EXPECT_EQ(mgr.GetOutPointType(), 8u);
    // The point it displaced is shown as a near candidate.
    EXPECT_EQ(MarksOf(5), 1);
    End();
    EXPECT_EQ(mgr.GetSnapPoint(0), (POINT{101, 101}));
    ASSERT_NE(mgr.GetMarks(), nullptr);
    // Ending the cycle puts the marker of the snapped point at the head of the list, carrying its
    // point type.
    EXPECT_EQ(mgr.GetMarks()->code, 8u);
}

TEST_F(SnapManagerTest, AConnectionPointIsDisplacedOnlyByANearerConnectionPoint)
{
    Begin(POINT{100, 100});
    EXPECT_TRUE(mgr.SnapPoint(PointF(105, 100), 4));
    // This point is 1 away against 5 for the connection point, yet it loses because distance
    // counts only between connection points once one is held.
    EXPECT_FALSE(mgr.SnapPoint(PointF(101, 100), 2));
    EXPECT_EQ(mgr.GetOutPointType(), 11u);
    EXPECT_TRUE(mgr.SnapPoint(PointF(103, 100), 4));
    EXPECT_EQ(Snapped().X, 103);

    // Connection points of an object: the array is the manager's; the nearest one links.
    Begin(POINT{100, 100});
    // The address of a plain int serves as the object, so the pointer may be carried and compared
    // but not read through.
    int owner = 0;
    std::unique_ptr<POINT[]> pts(new POINT[3]{{150, 100}, {104, 100}, {102, 100}});
    EXPECT_TRUE(mgr.SnapLinkPoints(reinterpret_cast<esObject*>(&owner), std::move(pts), -3));
    int index = 0;
    EXPECT_EQ(mgr.GetLinkInfo(index), reinterpret_cast<esObject*>(&owner));
    // The distances are 50, 4 and 2, so the link reports the third point by its index in the array
    // passed in.
    EXPECT_EQ(index, 2);
    EXPECT_EQ(MarksOf(12), 2);
    EXPECT_FALSE(mgr.SnapPoint(PointF(100, 100), 2));
}

TEST_F(SnapManagerTest, CrossingLinesSnapToTheirCrossingAndALoneLineToItsNearestPoint)
{
    Begin(POINT{52, 47});
    const POINT a[2] = {{0, 50}, {100, 50}}, b[2] = {{50, 0}, {50, 100}};
    mgr.SnapLines(a, 2, 0x1000);
    mgr.SnapLines(b, 2, 0x1000);
    End();
    // The lines are 3 and 2 away and the crossing about 3.6, so the crossing is preferred over
    // nearer points on either line. The result is read after End, when both lines are known.
    EXPECT_EQ(mgr.GetOutPointType(), 7u);
    EXPECT_EQ(mgr.GetSnapPoint(0), (POINT{50, 50}));

    Begin(POINT{30, 47});
    mgr.SnapLines(a, 2, 0x1000);
    End();
    EXPECT_EQ(mgr.GetOutPointType(), 14u);
    EXPECT_EQ(mgr.GetSnapPoint(0), (POINT{30, 50}));

    // Nothing near: the pointer itself, a free position of ordinary snapping.
    Begin(POINT{30, 10});
    mgr.SnapLines(a, 2, 0x1000);
    End();
    EXPECT_EQ(mgr.GetOutPointType(), 4u);
    EXPECT_EQ(mgr.GetSnapPoint(0), (POINT{30, 10}));
}

TEST_F(SnapManagerTest, TheGuideWithTheSmallestOffsetWinsAndTiesGoToTheLastAdded)
{
    const zRect area(0, 0, 400, 400);
    struct Case
    {
        // The values are signed offsets from the pointer at 100. The middle rows are ties in size
        // with the signs swapped, so the order of adding decides them. In the last row the smaller
        // offset wins although it was added first.
        long first, second, want;
    } cases[] = {{-3, 2, 2}, {-3, 3, 3}, {3, -3, -3}, {2, -3, 2}};
    for (const Case& c : cases)
    {
        Begin(POINT{100, 100}, 10, 2);
        // Position and offset are passed separately and have to agree: the position is the
        // pointer's coordinate plus the offset.
        mgr.AddRefLine(100 + c.first, c.first, &area, 0);
        mgr.AddRefLine(100 + c.second, c.second, &area, 0);
        mgr.OnEndSnap(zRect(), 0, nullptr);
        EXPECT_EQ(Snapped().X, 100 + c.want) << c.first << " " << c.second;
        EXPECT_EQ(Snapped().Y, 100);
        // The value 2 stands for an aligned x and 1 for an aligned y, matching the last argument
        // of AddRefLine, 0 or 1.
        EXPECT_EQ(mgr.GetAligned(), 2);
    }
    Begin(POINT{100, 100}, 10, 2);
    mgr.AddRefLine(96, -4, &area, 1);
    // The start value cannot come from an alignment, so finding it unchanged proves that the
    // callback was not called. Begin passes a pitch of 0.
    WORD aligned = 0xFF;
    mgr.OnEndSnap(zRect(), 0, [&](WORD a, PointF&) { aligned = a; });
    EXPECT_EQ(Snapped().Y, 96);
    EXPECT_EQ(mgr.GetAligned(), 1);
    EXPECT_EQ(aligned, 0xFF) << "the grid is off";
}

TEST_F(SnapManagerTest, ADragRectangleWiderThanTenGetsACentreGuide)
{
    const zRect area(0, 0, 400, 400);
    // 10 and 11 sit on either side of the limit. In whole numbers both have their centre at 5,
    // where a guide line waits, so only the width can make the difference.
    for (int width : {10, 11})
    {
        Begin(POINT{0, 0}, 10, 2);
        mgr.AddRefLine(5, 0, &area, 0);
        mgr.AddRefLine(0, 0, &area, 0);
        mgr.OnEndSnap(zRect(0, 0, width, 40), 0, nullptr);
        EXPECT_TRUE(mgr.GetAlignGuide(3).IsVisible()) << width;
        EXPECT_FALSE(mgr.GetAlignGuide(4).IsVisible()) << width;
        EXPECT_EQ(mgr.GetAlignGuide(5).IsVisible(), width == 11) << width;
    }
}

TEST_F(SnapManagerTest, TheUnalignedCoordinatesGoToTheHostsGrid)
{
    esSnapManager::SetSnapOption(0x0FFFFFFE);
    mgr.InitSnap(2, 0);
    // The pitch of 10 is what makes OnEndSnap call the host's grid function.
    mgr.Initialize(nullptr, nullptr, zPoint(103, 207), 0, PointF(), 10);
    mgr.OnBeginSnap(5);
    const zRect area(0, 0, 400, 400);
    mgr.AddRefLine(100, -3, &area, 0);
    WORD aligned = 0;
    // The callback learns that x is already aligned and changes y alone. The result combines both:
    // x = 100 from the guide and y = 210 from the grid.
    mgr.OnEndSnap(zRect(), 0, [&](WORD a, PointF& p) {
        aligned = a;
        p.Y = 210;
    });
    EXPECT_EQ(aligned, 2);
    EXPECT_EQ(mgr.GetSnapPoint(0), (POINT{100, 210}));
    EXPECT_EQ(mgr.GetOutPointType(), 1u);
    EXPECT_TRUE(mgr.CheckAlignRectToGrid());
}

TEST_F(SnapManagerTest, SavingTheSamePointTwiceIsRefused)
{
    Begin(POINT{40, 40});
    End();
    EXPECT_EQ(mgr.SetSnapType(1, ES_SAVE_FRONT), 1);
    // The refused save must leave the chain untouched, with one item and no next.
    EXPECT_EQ(mgr.SetSnapType(1, ES_SAVE_FRONT), 0);
    ASSERT_NE(mgr.GetSnapItem(1), nullptr);
    EXPECT_EQ(mgr.GetSnapItem(1)->m_pNext, nullptr);
    Begin(POINT{60, 40});
    End();
    EXPECT_EQ(mgr.SetSnapType(1, ES_SAVE_FRONT), 1);
    EXPECT_EQ(mgr.GetSnapItem(1)->GetPoint().X, 60);
    // The place to save does not matter: a point equal to the one just saved is refused at the end
    // as well.
    EXPECT_EQ(mgr.SetSnapType(1, ES_SAVE_END), 0);
    // Moving a selection starts afresh.
    EXPECT_EQ(mgr.SetSnapType(2, ES_SAVE_END), 1);
    EXPECT_EQ(mgr.GetSnapItem(1), nullptr);
}

TEST_F(SnapManagerTest, ConstructionModesPickTheFirstObjectAndNeverOneAlreadySaved)
{
    mgr.InitSnap(0x10, 0);
    Begin(POINT{50, 2}, 10, 0x10);
    // The pointer is 2 from the first line and 3 from the second, so both are in range. In the
    // next cycle the first is passed over as already saved and the farther one is picked.
    const POINT a[2] = {{0, 0}, {100, 0}}, b[2] = {{0, 5}, {100, 5}};
    mgr.SnapLines(a, 2, 0x1000);
    mgr.SnapLines(b, 2, 0x1000);
    ASSERT_NE(mgr.GetSnapItem(0), nullptr);
    EXPECT_EQ(static_cast<esSnapLine*>(mgr.GetSnapItem(0)->GetObj())->pts[0].Y, 0);
    EXPECT_TRUE(mgr.IsSnapped(0x10));
    EXPECT_FALSE(mgr.CanDrawPointTip());
    EXPECT_EQ(mgr.SetSnapType(0x10, ES_SAVE_END), 1);
    EXPECT_EQ(mgr.SetSnapType(0x10, ES_SAVE_END), 0) << "nothing pending";

    // The type is unchanged, so Begin does not restart the manager, and the line saved above is
    // still known.
    Begin(POINT{50, 2}, 10, 0x10);
    mgr.SnapLines(a, 2, 0x1000);
    EXPECT_EQ(mgr.GetSnapItem(0), nullptr);
    mgr.SnapLines(b, 2, 0x1000);
    ASSERT_NE(mgr.GetSnapItem(0), nullptr);
    // Asked for a circle, the line was picked wrongly and goes.
    EXPECT_FALSE(mgr.IsSnapped(0x20));
    EXPECT_EQ(mgr.GetSnapItem(0), nullptr);
}

TEST_F(SnapManagerTest, AnArcKindsQueryStopsAtTheFirstNearCurveWithoutOfferingIt)
{
    // The curve's middle is at y = (3 * 100 + 3 * 100) / 8 = 75 and x = 50, so the pointer (50,
    // 75) lies right on it.
    const POINT pts[4] = {{0, 0}, {0, 100}, {100, 100}, {100, 0}};
    const BYTE types[4] = {0, 3, 3, 3};
    Begin(POINT{50, 75});
    // A result of 1 means a near curve was found and reading stopped. With 0x2000 below, the same
    // curve is offered as a candidate and the result is 0.
    EXPECT_EQ(mgr.SnapObj(pts, types, 4, 0x4000), 1);
    End();
    EXPECT_EQ(mgr.GetOutPointType(), 4u) << "nothing was offered";

    Begin(POINT{50, 75});
    EXPECT_EQ(mgr.SnapObj(pts, types, 4, 0x2000), 0);
    End();
    EXPECT_EQ(mgr.GetOutPointType(), 14u);
    EXPECT_NEAR(Snapped().X, 50, 1);
    EXPECT_NEAR(Snapped().Y, 75, 1);

    Begin(POINT{50, 30});
    // The pointer is well inside the curve, farther than the range of 10 from any part of it.
    EXPECT_EQ(mgr.SnapObj(pts, types, 4, 0x4000), 0);
}

TEST_F(SnapManagerTest, PointsReadUnderATransformAreComparedOutside)
{
    Begin(POINT{200, 100});
    Gdiplus::Matrix shift(1, 0, 0, 1, 100, 0);
    // The returned level goes back to end_read, which restores the state from before the shift.
    const int level = mgr.Multiply(&shift);
    // The shift moves this rectangle to x from 190 to 210, around the pointer at 200. The second
    // one moves to 290 to 310 and misses it.
    EXPECT_TRUE(mgr.CheckRect(zRect(90, 90, 110, 110)));
    EXPECT_FALSE(mgr.CheckRect(zRect(190, 90, 210, 110)));
    EXPECT_TRUE(mgr.SnapPoint(PointF(102, 100), 2));
    // While the shift is in force the snapped point is read in inside coordinates. After end_read
    // the same point reads as (202, 100).
    EXPECT_EQ(mgr.GetSnapPoint(0), (POINT{102, 100}));
    Gdiplus::Matrix total;
    mgr.GetTotalMatrix(total);
    PointF p(0, 0);
    total.TransformPoints(&p, 1);
    EXPECT_EQ(p.X, 100);
    mgr.end_read(level);
    EXPECT_EQ(mgr.GetSnapPoint(0), (POINT{202, 100}));

    Gdiplus::Matrix twice(2, 0, 0, 2, 0, 0);
    mgr.Initialize(&twice, nullptr, zPoint(10, 10), 0, PointF(), 0);
    EXPECT_EQ(mgr.GetSnapPoint(1), (POINT{20, 20}));
}

TEST_F(SnapManagerTest, ResettingTheSnappedPointMovesItsMarker)
{
    Begin(POINT{100, 100});
    mgr.SnapPoint(PointF(101, 100), 2);
    End();
    mgr.ResetSnapPoint(PointF(120, 130), 8);
    EXPECT_EQ(mgr.GetSnapPoint(0), (POINT{120, 130}));
    EXPECT_EQ(mgr.GetOutPointType(), 8u);
    ASSERT_NE(mgr.GetMarks(), nullptr);
    EXPECT_TRUE(mgr.GetMarks()->IsEqualPoint(PointF(120, 130)));

    // A linked point keeps its link when asked for another link, and is marked when replaced.
    Begin(POINT{100, 100});
    mgr.SnapPoint(PointF(101, 100), 4);
    End();
    // Type 11 is what the point already has, so neither its position nor its link changes. Type 6
    // below does replace it, and the old place keeps a marker with code 12.
    mgr.ResetSnapPoint(PointF(90, 90), 11);
    EXPECT_EQ(mgr.GetSnapPoint(0), (POINT{101, 100}));
    mgr.ResetSnapPoint(PointF(90, 90), 6);
    EXPECT_EQ(mgr.GetSnapPoint(0), (POINT{90, 90}));
    EXPECT_EQ(MarksOf(12), 1);
    mgr.ResetSnapPointPos(POINT{7, 8});
    EXPECT_EQ(mgr.GetSnapPoint(0), (POINT{7, 8}));
}

// The cursor inverts what lies under it: drawn again at the same place nothing changes, and
// moving it leaves the old place word for word as it was, its centre pixel included.
TEST_F(SnapManagerTest, TheCursorIsErasedWhereItWasAndDrawnWhereItGoes)
{
    testsupport::DibSurface dib(100, 100);
    // Red follows x and green follows y, so each pixel has its own value and one restored from the
    // wrong place shows. The largest value, 198, fits in a byte.
    for (int y = 0; y < 100; y++)
        for (int x = 0; x < 100; x++)
            dib.Words()[y * 100 + x] = 0xFF000000u | (DWORD)(x * 2 << 16) | (DWORD)(y * 2 << 8) | 0x5A;
    auto words = [&] { return std::vector<DWORD>(dib.Words(), dib.Words() + 100 * 100); };
    const std::vector<DWORD> before = words();
    eg_gui::GDC gdc(dib.dc());

    Begin(POINT{50, 50});
    End();
    mgr.DrawCursor(&gdc, 0);
    const std::vector<DWORD> drawn = words();
    EXPECT_NE(drawn, before);
    EXPECT_EQ(dib.Pixel(50, 50) & 0xFFFFFF, 0u);
    // An arm pixel is the bitwise NOT-XOR of the pen, red 128, and what lay there.
    EXPECT_EQ(dib.Pixel(50, 40) & 0xFFFFFF, ~(0x800000u ^ before[40 * 100 + 50]) & 0xFFFFFF);

    // Drawing the arms a second time with this mode would erase them, so an unmoved cursor must
    // end up visible again, with the picture word for word the same.
    mgr.DrawCursor(&gdc, 0);
    EXPECT_EQ(words(), drawn);

    Begin(POINT{20, 25});
    End();
    mgr.DrawCursor(&gdc, 0);
    // The square reaches 12 pixels each way from the old centre and stays clear of the new cursor
    // at (20, 25). Whole words are compared, top byte included.
    for (int y = 38; y <= 62; y++)
        for (int x = 38; x <= 62; x++)
            ASSERT_EQ(dib.Pixel(x, y), before[y * 100 + x]) << x << "," << y;
    EXPECT_EQ(dib.Pixel(20, 25) & 0xFFFFFF, 0u);
    EXPECT_NE(dib.Pixel(20, 15), before[15 * 100 + 20]);
}
