// Leader notes and fixed-angle notes: the shelf end's constraint, creation, the elbow sliding
// along the first leg, the outline ending at the farther label, the stored form (exact bytes,
// round trips, every cut, a record without its three points), copies, the direction's undo and
// drawing.
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/segments/esdimseg.h"
#include "document/segments/tests/dimtest_fixture.h"
#include "document/segments/tests/marktest_fixture.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace dimtest;
using namespace marktest;

namespace
{
void Place(esSeg& seg, POINT a, POINT b, POINT c)
{
    seg.MovePoint(zPoint(a), 0, 0, nullptr);
    seg.MovePoint(zPoint(b), 1, 0, nullptr);
    seg.MovePoint(zPoint(c), 2, 0, nullptr);
}
} // namespace

TEST(LeaderNote, TheShelfEndIsHorizontalVerticalOrFiveThousandToTheRight)
{
    struct Case
    {
        POINT pt;
        POINT end;
    };
    const Case cases[] = {
        {{1000, 1000}, {6000, 1000}}, // on the elbow
        {{4000, 1500}, {4000, 1000}}, // mostly sideways: horizontal
        {{1500, 4000}, {1000, 4000}}, // mostly up or down: vertical
        {{3000, 3000}, {1000, 3000}}, // a tie: vertical
    };
    for (const Case& c : cases)
    {
        Shown<esSegYxbz> note(zPoint(0, 0), ES_TOOL_YXBZ_ONE_TEXT);
        note.MovePoint(zPoint(1000, 1000), 1, 0, nullptr);
        note.MovePoint(zPoint(c.pt), 2, 0, nullptr);
        EXPECT_EQ(note.V(2).x, c.end.x) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(note.V(2).y, c.end.y) << c.pt.x << "," << c.pt.y;
    }
}

TEST(LeaderNote, LabelsCreationAndHandles)
{
    DimSheet ds;
    esSegYxbz one(zPoint(5, 6), 0x880B), two(zPoint(5, 6), 0x880C);
    EXPECT_EQ(one.GetLableCount(), 1);
    EXPECT_EQ(two.GetLableCount(), 2);
    EXPECT_EQ(one.GetVertexCount(), 3);
    EXPECT_EQ(std::u16string(one.className()), u"esDimBaseEx");
    Snap snap(&ds.sheet());
    Shown<esSegYxbz> note(zPoint(0, 0), 0x880B);
    EXPECT_EQ(note.SetPointPos(snap.At(2000, -1000), 1, 0, nullptr), 1);
    EXPECT_EQ(note.V(1).x, 2000);
    EXPECT_EQ(note.V(2).x, 2000) << "the shelf is dragged along with the elbow";
    EXPECT_EQ(note.GetBzStyle()->m_byType, 9);
    EXPECT_EQ(note.SetPointPos(snap.At(5000, -800), 2, 0, nullptr), 1);
    EXPECT_EQ(note.V(2).x, 5000);
    EXPECT_EQ(note.V(2).y, -1000);
    EXPECT_EQ(snap.manager.GetSnapPoint(0).y, -1000) << "the cursor shows the constrained end";
    EXPECT_EQ(note.SetPointPos(snap.At(0, 0), 3, 0, nullptr), 2);
    EXPECT_EQ(note.SetPointPos(snap.At(0, 0), 0, 0, nullptr), 2);
    // The arrow point moves alone; the elbow takes the shelf along.
    note.MovePoint(zPoint(-500, 0), 0, 0, nullptr);
    EXPECT_EQ(note.V(0).x, -500);
    EXPECT_EQ(note.V(1).x, 2000);
    note.MovePoint(zPoint(2500, -1500), 1, 0, nullptr);
    EXPECT_EQ(note.V(2).x, 5500);
    EXPECT_EQ(note.V(2).y, -1500);
}

// Two texts stand on both sides of the shelf and the shelf ends at the farther label's end.
TEST(LeaderNote, TwoTextsSitOnBothSidesAndTheShelfEndsAtTheFartherLabel)
{
    DimSheet ds;
    Shown<esSegYxbz> note(zPoint(0, 0), 0x880C);
    note.CreateBzStyle(9, &ds.sheet());
    note.InitTextObj(&ds.sheet(), zwstr(), zwstr(), zwstr(), 0);
    FillLabel(note.GetLable(0), &ds.sheet(), ds.font300, 1600, 300, 100, u"top");
    FillLabel(note.GetLable(1), &ds.sheet(), ds.font300, 800, 300, 100, u"lo");
    Place(note, POINT{0, 0}, POINT{1000, -1000}, POINT{3000, -1000});
    int n = 0;
    const POINT* p = note.Built(n);
    ASSERT_EQ(n, 3);
    const POINT* a = note.GetLable(0)->GetPoints();
    const POINT* b = note.GetLable(1)->GetPoints();
    EXPECT_LT((a[0].y + a[2].y) / 2, -1000) << "the first text above the shelf";
    EXPECT_GT((b[0].y + b[2].y) / 2, -1000) << "the second below it";
    EXPECT_EQ(p[2].y, -1000);
    EXPECT_GE(p[2].x, std::max(a[2].x, a[0].x) - 1) << "the wider first label decides";
}

TEST(FixedAngleNote, TheElbowSlidesAlongTheFirstLeg)
{
    DimSheet ds;
    Snap snap(&ds.sheet());
    Shown<esSegDjbz> note(zPoint(0, 0));
    EXPECT_EQ(note.GetLableCount(), 1);
    EXPECT_EQ(note.GetTool(), 0);
    EXPECT_EQ(std::u16string(note.className()), u"esSegYxbz");
    EXPECT_EQ(note.SetPointPos(snap.At(1000, 1000), 1, 0, nullptr), 1);
    EXPECT_NEAR(note.GetAngle(), 3.1415927 / 4, 1e-5);
    EXPECT_EQ(note.GetBzStyle()->m_byType, 8);
    EXPECT_EQ(note.SetPointPos(snap.At(5000, 3000), 2, 0, nullptr), 1);
    EXPECT_EQ(note.V(1).x, 3000) << "the elbow stays on the 45 degree leg";
    EXPECT_EQ(note.V(1).y, 3000);
    EXPECT_EQ(note.V(2).x, 5000);
    EXPECT_EQ(note.V(2).y, 3000) << "the shelf stays horizontal";
    // A horizontal first leg keeps the elbow still; only the shelf end follows.
    Shown<esSegDjbz> flat(zPoint(0, 0));
    flat.SetPointPos(snap.At(2000, 0), 1, 0, nullptr);
    flat.SetPointPos(snap.At(6000, 900), 2, 0, nullptr);
    EXPECT_EQ(flat.V(1).x, 2000);
    EXPECT_EQ(flat.V(1).y, 0);
    EXPECT_EQ(flat.V(2).x, 6000);
    EXPECT_EQ(flat.V(2).y, 0);
    // Without Ctrl the elbow goes to its foot on the leg; with it the leg turns.
    note.MovePoint(zPoint(2000, 0), 1, 0, nullptr);
    EXPECT_EQ(note.V(1).x, 1000);
    EXPECT_EQ(note.V(1).y, 1000);
    note.MovePoint(zPoint(0, 2000), 1, 8, nullptr);
    EXPECT_NEAR(note.GetAngle(), 3.1415927 / 2, 1e-5);
    EXPECT_EQ(note.V(1).y, 2000);
    // The arrow point moves the whole note.
    const POINT shelf = note.V(2);
    note.MovePoint(zPoint(100, 100), 0, 0, nullptr);
    EXPECT_EQ(note.V(2).x, shelf.x + 100);
    EXPECT_EQ(note.V(2).y, shelf.y + 100);
}

TEST(LeaderNote, StoredFormsRoundTripsAndCuts)
{
    DimSheet ds;
    esSegYxbz note(zPoint(10, 20), 0x880C);
    note.CreateBzStyle(9, &ds.sheet());
    note.InitTextObj(&ds.sheet(), zwstr(), zwstr(), zwstr(), 0);
    Place(note, POINT{10, 20}, POINT{500, 600}, POINT{3000, 600});
    const std::string bytes = Stored(note, nullptr);
    std::unique_ptr<esSeg> back(esSeg::Create(0x8009));
    ReadInto(*back, bytes, nullptr);
    EXPECT_TRUE(back->IsEqual(&note, nullptr));
    EXPECT_EQ(Stored(*back, nullptr), bytes);
    ExpectEveryCutRaises<esSegYxbz>(bytes, nullptr);

    esSegDjbz fixed(zPoint(0, 0));
    fixed.SetAngle(0.75f);
    fixed.InitTextObj(nullptr, zwstr(), zwstr(), zwstr(), 0);
    const std::string fb = Stored(fixed, nullptr);
    // The fixed-angle note's own field follows the base part.
    EXPECT_EQ(fb.substr(fb.size() - 4), Bytes<float>(0.75f));
    esSegYxbz asNote(zPoint(0, 0), 0x880B);
    asNote.InitTextObj(nullptr, zwstr(), zwstr(), zwstr(), 0);
    const std::string nb = Stored(asNote, nullptr);
    EXPECT_EQ(fb.substr(2, fb.size() - 6), nb.substr(2)) << "the same base part";
    std::unique_ptr<esSeg> fback(esSeg::Create(0x8008));
    ReadInto(*fback, fb, nullptr);
    EXPECT_EQ(static_cast<esSegDjbz*>(fback.get())->GetAngle(), 0.75f);
    EXPECT_EQ(Stored(*fback, nullptr), fb);
    ExpectEveryCutRaises<esSegDjbz>(fb, nullptr);
    esSegDjbz copy;
    copy.CopyFrom(&fixed, nullptr);
    EXPECT_EQ(copy.GetAngle(), 0.75f);
    EXPECT_TRUE(copy.IsEqual(&fixed, nullptr));
}

// Build reads the three points: a record with another count is damaged.
TEST(LeaderNote, ARecordWithoutThreePointsRaises)
{
    esSegAnyBZ two(zPoint(0, 0));
    std::string bytes = Stored(two, nullptr);
    // Same base layout: the leader note reads the polyline's record up to its own end.
    bytes = bytes.substr(0, bytes.size() - 2);
    bytes[0] = 0x09;
    esSegYxbz back;
    EXPECT_THROW(ReadInto(back, bytes, nullptr), int);
}

TEST(FixedAngleNote, TheDirectionsUndo)
{
    DimSheet ds;
    esSegDjbz note(zPoint(0, 0));
    note.SetAngle(0.5f);
    const auto turn = [&note] { note.MovePoint(zPoint(0, 2000), 1, 8, nullptr); };
    segtest::Drag(note, turn);
    EXPECT_EQ(note.GetAngle(), 0.5f) << "without a history the drag is taken back";
    segtest::History history(&ds.sheet());
    segtest::Drag(note, turn);
    ASSERT_NE(history.undo.GetCurRec(), nullptr);
    EXPECT_GE(history.UndoOpenSet(), 1);
    EXPECT_EQ(note.GetAngle(), 0.5f);
    EXPECT_EQ(note.GetVertexCount(), 3);
}
