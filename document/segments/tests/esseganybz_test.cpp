// Polyline leaders: creation point by point and the label's middle segment, the straightened
// variant, the label handle, the outline broken around text on the line, the stored form with a
// damaged segment index, copies, the index's undo and drawing.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esrender.h"
#include "document/segments/esdimseg.h"
#include "document/segments/tests/dimtest_fixture.h"
#include "document/segments/tests/marktest_fixture.h"
#include "document/shapes/esvertexlist.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace dimtest;
using namespace marktest;

namespace
{
} // namespace

TEST(PolylineLeader, FinishingKeepsThePointsBeforeTheMouseAndCentresTheLabel)
{
    DimSheet ds;
    Snap snap(&ds.sheet());
    struct Case
    {
        int points; // including the one following the mouse
        int result;
        int kept;
        int seg;
    };
    for (const Case& c : {Case{2, 2, 1, 0}, Case{5, 3, 4, 1}, Case{6, 3, 5, 2}, Case{3, 3, 2, 0}})
    {
        esSegAnyBZ leader(zPoint(0, 0));
        for (int i = 1; i < c.points; i++)
            leader.SetPointPos(snap.At(1000 * i, (i % 2) * 700), i, 0, nullptr);
        EXPECT_EQ(leader.GetVertexCount(), c.points);
        EXPECT_EQ(leader.SetPointPos(snap.At(0, 0), 0, 0, nullptr), c.result) << c.points;
        EXPECT_EQ(leader.GetVertexCount(), c.kept) << c.points;
        if (c.result == 3)
        {
            EXPECT_EQ(leader.GetTextSeg(), c.seg) << c.points;
        }
    }
    esSegAnyBZ styled(zPoint(0, 0));
    styled.SetPointPos(snap.At(10, 10), 1, 0, nullptr);
    ASSERT_NE(styled.GetBzStyle(), nullptr);
    EXPECT_EQ(styled.GetBzStyle()->m_byType, 3);
}

TEST(PolylineLeader, TheStraightenedVariantAlternatesVerticalAndHorizontal)
{
    DimSheet ds;
    Snap snap(&ds.sheet());
    Shown<esSegHVBZ> tall(zPoint(0, 0));
    tall.SetPointPos(snap.At(300, 500), 1, 0, nullptr);
    EXPECT_EQ(tall.V(1).x, 0) << "(+300, +500) is vertical";
    EXPECT_EQ(tall.V(1).y, 500);
    Shown<esSegHVBZ> tie(zPoint(0, 0));
    tie.SetPointPos(snap.At(500, 500), 1, 0, nullptr);
    EXPECT_EQ(tie.V(1).x, 500) << "(+500, +500) is horizontal";
    EXPECT_EQ(tie.V(1).y, 0);
    // The next point turns the corner.
    tall.SetPointPos(snap.At(2000, 800), 2, 0, nullptr);
    EXPECT_EQ(tall.V(1).x, 0);
    EXPECT_EQ(tall.V(1).y, 800);
    EXPECT_EQ(tall.V(2).x, 2000);
    // Dragging a corner drags its neighbours until the line is orthogonal again.
    tall.SetPointPos(snap.At(2000, 3000), 3, 0, nullptr);
    tall.MovePoint(zPoint(400, 1200), 1, 0, nullptr);
    EXPECT_EQ(tall.V(0).x, 400);
    EXPECT_EQ(tall.V(0).y, 0);
    EXPECT_EQ(tall.V(2).y, 1200);
    EXPECT_EQ(tall.V(2).x, 2000);
    EXPECT_EQ(std::u16string(tall.className()), u"esSegAnyBZ");
}

TEST(PolylineLeader, TheLabelHandleChoosesTheNearestSegmentFirstOnATie)
{
    esSegAnyBZ leader(zPoint(0, 0));
    leader.MovePoint(zPoint(4000, 0), 1, 0, nullptr);
    const POINT more[2] = {{4000, 4000}, {0, 4000}};
    leader.AddLines(more, 2);
    leader.MovePoint(zPoint(3800, 2500), 4, 0, nullptr);
    EXPECT_EQ(leader.GetTextSeg(), 1);
    leader.MovePoint(zPoint(2000, 2000), 4, 0, nullptr);
    EXPECT_EQ(leader.GetTextSeg(), 0) << "equally far from all three";
    // Only three or more points offer the handle.
    esVertexList list(0);
    esSegAnyBZ two(zPoint(0, 0));
    two.GetCtlPts(&list, 0);
    ASSERT_NE(list.GetHead(), nullptr);
    EXPECT_EQ(list.GetHead()->GetCount(), 2);
}

// A drag of the label handle is one undo step holding the old segment; without a history the
// bracket puts the label back on it.
TEST(PolylineLeader, ALabelDragRecordsTheOldSegmentAndWithoutAHistoryIsTakenBack)
{
    DimSheet ds;
    const POINT more[2] = {{4000, 4000}, {0, 4000}};
    esSegAnyBZ leader(zPoint(0, 0));
    leader.MovePoint(zPoint(4000, 0), 1, 0, nullptr);
    leader.AddLines(more, 2);
    ASSERT_EQ(leader.GetTextSeg(), 0);
    {
        segtest::History history(&ds.sheet());
        segtest::DragSnapshot snapshot(leader);
        leader.MovePoint(zPoint(3800, 2500), 4, 0, nullptr);
        ASSERT_EQ(leader.GetTextSeg(), 1);
        snapshot.Replay(leader);
        EXPECT_EQ(leader.GetTextSeg(), 1) << "the drag stays";
        EXPECT_EQ(history.Records(), 1);
        history.UndoOpenSet();
        EXPECT_EQ(leader.GetTextSeg(), 0);
    }
    segtest::DragSnapshot snapshot(leader);
    leader.MovePoint(zPoint(3800, 2500), 4, 0, nullptr);
    ASSERT_EQ(leader.GetTextSeg(), 1);
    snapshot.Replay(leader);
    EXPECT_EQ(leader.GetTextSeg(), 0);
}

// Text on the line breaks it into two figures around the label; beside it the outline is the
// stored points.
TEST(PolylineLeader, TextOnTheLineBreaksTheOutline)
{
    DimSheet ds;
    for (DWORD flags : {0x280040u, 0x280050u})
    {
        ds.style()->m_dwTextFlags = flags;
        Shown<esSegAnyBZ> leader(zPoint(0, 0));
        leader.MovePoint(zPoint(20000, 0), 1, 0, nullptr);
        const POINT more = {20000, 8000};
        leader.AddLines(&more, 1);
        leader.InitTextObj(&ds.sheet(), zwstr(), zwstr(), zwstr(), 0);
        FillLabel(leader.GetLable(0), &ds.sheet(), ds.font300, 1600, 300, 100, u"A-A");
        int n = 0;
        const POINT* p = leader.Built(n);
        if (flags == 0x280050u)
        {
            EXPECT_EQ(n, 3) << "beside: no gap";
            continue;
        }
        ASSERT_EQ(n, 5);
        const BYTE* k = leader.Kinds();
        EXPECT_EQ(k[0], 0);
        EXPECT_EQ(k[2], 0) << "the gap's end starts a figure";
        EXPECT_EQ(k[1], 1);
        EXPECT_LT(p[1].x, p[2].x);
        EXPECT_LT(p[1].x, 10000);
        EXPECT_GT(p[2].x, 10000);
        EXPECT_EQ(p[4].y, 8000);
    }
}

TEST(PolylineLeader, StoredFormAClampedIndexCopiesAndCuts)
{
    esSegAnyBZ leader(zPoint(0, 0));
    const POINT more[2] = {{3000, 0}, {3000, 3000}};
    leader.MovePoint(zPoint(1000, 0), 1, 0, nullptr);
    leader.AddLines(more, 2);
    leader.MovePoint(zPoint(3100, 2000), 4, 0, nullptr);
    ASSERT_EQ(leader.GetTextSeg(), 2);
    leader.InitTextObj(nullptr, zwstr(), zwstr(), zwstr(), 0);
    const std::string bytes = Stored(leader, nullptr);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), Bytes<WORD>(2));
    std::unique_ptr<esSeg> back(esSeg::Create(0x8003));
    ReadInto(*back, bytes, nullptr);
    EXPECT_TRUE(back->IsEqual(&leader, nullptr));
    EXPECT_EQ(Stored(*back, nullptr), bytes);
    ExpectEveryCutRaises<esSegAnyBZ>(bytes, nullptr);
    // A damaged index past the last segment is brought onto it.
    std::string damaged = bytes.substr(0, bytes.size() - 2) + Bytes<WORD>(40000);
    esSegAnyBZ clamped;
    ReadInto(clamped, damaged, nullptr);
    EXPECT_EQ(clamped.GetTextSeg(), 2);
    esSegHVBZ copy;
    copy.CopyFrom(&leader, nullptr);
    EXPECT_EQ(copy.GetTextSeg(), 2);
    // A polyline of one point is damaged.
    esSegAnyBZ one;
    const POINT p{0, 0};
    one.AddLines(&p, 1);
    esSegAnyBZ none;
    EXPECT_THROW(ReadInto(none, Stored(one, nullptr), nullptr), int);
}

TEST(PolylineLeader, DrawsTheLineWithItsArrowsAndTheLabel)
{
    DimSheet ds;
    ds.style()->m_dwTextFlags = 0x280040;
    Snap snap(&ds.sheet());
    esSegAnyBZ leader(zPoint(1000, 1000));
    leader.MovePoint(zPoint(9000, 1000), 1, 0, nullptr);
    const POINT more = {9000, 5000};
    leader.AddLines(&more, 1);
    leader.InitTextObj(&ds.sheet(), zwstr(), zwstr(), zwstr(), 0);
    FillLabel(leader.GetLable(0), &ds.sheet(), ds.font300, 1600, 300, 100, u"A-A");
    testsupport::DibSurface dib{520, 300};
    marktest::DrawTwentieth(dib, &ds.sheet(), leader);
    dib.SavePng(PictureDir() + "/leaders.png");
    EXPECT_NE(dib.Pixel(1500 / 20, 50), 0xFFFFFFFFu) << "the first segment";
    EXPECT_NE(dib.Pixel(450, 3000 / 20), 0xFFFFFFFFu) << "the second segment";
    const POINT* frame = leader.GetLable(0)->GetPoints();
    EXPECT_NEAR((frame[0].x + frame[2].x) / 2, 5000, 2) << "the label in the middle of its segment";
    EXPECT_NEAR((frame[0].y + frame[2].y) / 2, 1000, 2) << "on the line";
}
