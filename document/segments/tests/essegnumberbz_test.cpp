// Part-number marks: numbering from the counter, creation, the bend kept in line, the outlines
// of the four styles, the stored form, copies, the kind's undo and drawing.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esrender.h"
#include "document/segments/esdimseg.h"
#include "document/segments/tests/dimtest_fixture.h"
#include "document/segments/tests/marktest_fixture.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace dimtest;
using namespace marktest;

namespace
{
// A null line gives an empty string, because the loop tests the pointer before each read; a label
// with no line then fails the comparison instead of crashing.
std::u16string LineText(esTextLine* line)
{
    std::u16string s;
    for (int i = 0; line && i < line->length(); i++)
        s.push_back(line->GetAt(i));
    return s;
}

// The counter is process-wide: each test that hands out numbers puts it back.
struct Counter
{
    // Read at construction, so a Counter has to be declared before the test assigns the base
    // number. The destructor also runs when an ASSERT leaves the test early.
    int saved = esSegNumberBZ::m_nBaseNumber;
    ~Counter() { esSegNumberBZ::m_nBaseNumber = saved; }
};

// A mark of the style from (0, 0) to the anchor with one measured line per text.
void Numbers(esSegNumberBZ& mark, DimSheet& ds, std::initializer_list<const char16_t*> texts)
{
    mark.CreateBzStyle(4, &ds.sheet());
    mark.InitTextObj(&ds.sheet(), zwstr(), zwstr(), zwstr(), 0);
    esLableBox* box = mark.GetLable(0);
    // The flags are kept across the exchange of lines and put back before Initialize, so the box
    // is laid out with the flags it got from InitTextObj, whatever removing and appending do to
    // them.
    const WORD flags = box->GetFlags();
    box->RemoveAllItems();
    for (const char16_t* t : texts)
    {
        auto* line = new eqtest::MeasuredLine(t, 200, 300, 100, ds.font300);
        line->m_wFont = ds.font300;
        box->Append(line);
    }
    box->SetFlags(flags);
    box->Initialize(&ds.sheet());
    box->SetModifiedFlags(1);
    mark.SetModifiedFlags(0);
}
} // namespace

TEST(PartNumber, ConsecutiveNumbersFromTheCounter)
{
    Counter keep;
    DimSheet ds;
    esSegNumberBZ::m_nBaseNumber = 7;
    for (const char16_t* want : {u"7", u"8", u"9"})
    {
        esSegNumberBZ mark(zPoint(0, 0), 0x8B00);
        mark.CreateBzStyle(4, &ds.sheet());
        mark.InitTextObj(&ds.sheet(), zwstr(), zwstr(), zwstr(), 0);
        // This call takes the number and advances the counter; the empty strings given to
        // InitTextObj supply none.
        mark.InitText(&ds.sheet());
        EXPECT_EQ(LineText(mark.GetLable(0)->GetFirst()), std::u16string(want));
        EXPECT_EQ(mark.IsInited(), 1);
    }
    // Three marks starting at 7 took 7, 8 and 9, so the counter holds the next number to hand out.
    EXPECT_EQ(esSegNumberBZ::m_nBaseNumber, 10);
    // The dialog's preview shows 1, 2 and 3 and leaves the counter alone.
    esSegNumberBZ preview;
    preview.Init123(&ds.sheet(), 3);
    EXPECT_EQ(preview.GetKind(), 3);
    EXPECT_EQ(preview.GetLable(0)->GetLineCount(), 3u);
    EXPECT_EQ(LineText(preview.GetLable(0)->GetLast()), u"3");
    EXPECT_EQ(preview.GetLable(0)->GetFlags() & 0x1F0, 0x190);
    EXPECT_EQ(esSegNumberBZ::m_nBaseNumber, 10);
}

TEST(PartNumber, CreationEndsAtTheFirstClickAfterThePress)
{
    DimSheet ds;
    Snap snap(&ds.sheet());
    Shown<esSegNumberBZ> mark(zPoint(0, 0), 0x8B02);
    // The low byte of the code passed in becomes the kind: 0x8B02 gives 2.
    EXPECT_EQ(mark.GetKind(), 2);
    EXPECT_EQ(mark.GetLable(0)->GetFlags() & 0x1F0, 0x1F0);
    EXPECT_EQ(mark.SetPointPos(snap.At(3000, -2000), 1, 0, nullptr), 1);
    EXPECT_EQ(mark.V(1).x, 3000);
    EXPECT_EQ(mark.GetBzStyle()->m_byType, 4);
    // The same position answers 1 at step 1 and 2 at step 2, so it is the step, not a movement of
    // the pointer, that ends creation.
    EXPECT_EQ(mark.SetPointPos(snap.At(3000, -2000), 2, 0, nullptr), 2);
    EXPECT_EQ(mark.SetPointPos(snap.At(0, 0), 0, 0, nullptr), 2) << "one point left";
}

TEST(PartNumber, TheBendStaysInLineWithItsNeighbours)
{
    esSegNumberBZ mark(zPoint(0, 0), 0x8B00);
    const POINT anchor{5000, -3000};
    mark.MovePoint(zPoint(anchor), 1, 0, nullptr);
    // The anchor is appended a second time, which makes three vertices: the first point, the bend
    // at index 1 and the anchor at index 2. The moves below rely on these indices.
    mark.AddLines(&anchor, 1);
    // The two axes are settled separately. In x the bend is 300 from the first point and takes its
    // 0; in y it is 2500 from the first point but 500 from the anchor, and takes -3000.
    mark.MovePoint(zPoint(300, -2500), 1, 0, nullptr);
    POINT bend;
    mark.GetVertex(1, bend);
    EXPECT_EQ(bend.x, 0) << "within 399 of the first point's x";
    EXPECT_EQ(bend.y, -3000) << "nearer the anchor's height";
    // The two top bits of the kind's byte change with the bend's alignment, so moving a vertex can
    // alter the kind as well as the points.
    EXPECT_EQ(mark.GetKind() & 0xC0, 0x80);
    mark.MovePoint(zPoint(-700, 100), 0, 0, nullptr);
    mark.GetVertex(1, bend);
    EXPECT_EQ(bend.x, -700) << "kept above the first point";
    // The other neighbour moves now: the bend follows the anchor's y, as it followed the first
    // point's x.
    mark.MovePoint(zPoint(6000, -4000), 2, 0, nullptr);
    mark.GetVertex(1, bend);
    EXPECT_EQ(bend.y, -4000);
}

// A drag that moves the bend is one undo step holding the old kind; without a history the
// bracket puts the kind back.
TEST(PartNumber, ABendDragRecordsTheOldKindAndWithoutAHistoryIsTakenBack)
{
    DimSheet ds;
    esSegNumberBZ mark(zPoint(0, 0), 0x8B00);
    const POINT anchor{5000, -3000};
    mark.MovePoint(zPoint(anchor), 1, 0, nullptr);
    mark.AddLines(&anchor, 1);
    const BYTE before = mark.GetKind();
    // Both bits must start clear, or finding 0x80 after the drag would not show that the drag set
    // it.
    ASSERT_EQ(before & 0xC0, 0);
    {
        segtest::History history(&ds.sheet());
        // Taken before the move, since Replay needs the state from before the drag.
        segtest::DragSnapshot snapshot(mark);
        mark.MovePoint(zPoint(300, -2500), 1, 0, nullptr);
        ASSERT_EQ(mark.GetKind() & 0xC0, 0x80);
        snapshot.Replay(mark);
        EXPECT_EQ(mark.GetKind() & 0xC0, 0x80) << "the drag stays";
        history.UndoOpenSet();
        EXPECT_EQ(mark.GetKind(), before);
    }
    // The history ended with the block above, so this second drag runs with none open and Replay
    // has nowhere to record the old kind.
    segtest::DragSnapshot snapshot(mark);
    mark.MovePoint(zPoint(300, -2500), 1, 0, nullptr);
    // Without a real change here, the final comparison would pass even if Replay did nothing.
    ASSERT_NE(mark.GetKind(), before);
    snapshot.Replay(mark);
    EXPECT_EQ(mark.GetKind(), before);
}

TEST(PartNumber, TheOutlinesOfTheFourStyles)
{
    DimSheet ds;
    struct Case
    {
        WORD code;
        int lines;
        // The leading 2 in each sum is the leader's two points. Three lines of 0x8B01 give 2 + 5 +
        // 2 = 9, while two circles give 2 + 13 * 2 = 28.
        int count;
    };
    // n + 3L - 2, n + 2L - 1 (+ 2 with an upright), n + 13L.
    const Case cases[] = {{0x8B00, 3, 2 + 7}, {0x8B00, 1, 2 + 1}, {0x8B01, 1, 2 + 1}, {0x8B01, 3, 2 + 5 + 2},
                          {0x8B02, 2, 2 + 26}, {0x8B03, 2, 2 + 26}};
    for (const Case& c : cases)
    {
        Shown<esSegNumberBZ> mark(zPoint(0, 0), c.code);
        mark.MovePoint(zPoint(20000, -8000), 1, 0, nullptr);
        if (c.lines == 3)
            Numbers(mark, ds, {u"1", u"2", u"3"});
        else if (c.lines == 2)
            Numbers(mark, ds, {u"4", u"12"});
        else
            Numbers(mark, ds, {u"5"});
        int n = 0;
        const POINT* p = mark.Built(n);
        EXPECT_EQ(n, c.count) << std::hex << c.code << " " << c.lines;
        EXPECT_EQ(mark.GetLines(), c.lines);
        if (c.code == 0x8B00 && c.lines == 3)
        {
            // The line gap of side-by-side numbers without circles is one and a half font heights.
            const int u = (300 * 3 / 2) / 6;
            // In whole numbers 300 * 3 / 2 is 450, and a sixth of that is 75: the stroke runs 75
            // units along both axes.
            EXPECT_EQ(p[3].x - p[2].x, u) << "the stroke between numbers";
            EXPECT_EQ(p[3].y - p[2].y, u);
            EXPECT_EQ(p[2].y, -8000);
        }
        if (c.code == 0x8B02)
        {
            const BYTE* k = mark.Kinds();
            // Kind 0 starts a figure and 3 is a Bézier point. A circle's 13 points are one start
            // and four curves of three, so the circles start at indices 2 and 15.
            EXPECT_EQ(k[2], 0);
            EXPECT_EQ(k[3], 3);
            EXPECT_EQ(k[15], 0) << "the second circle starts a figure";
            // The leader stops at the circle round the anchor.
            EXPECT_LT(p[1].x, 20000);
        }
    }
}

TEST(PartNumber, StoredFormCopiesAndCuts)
{
    DimSheet ds;
    esSegNumberBZ mark(zPoint(0, 0), 0x8B03);
    mark.MovePoint(zPoint(4000, -4000), 1, 0, nullptr);
    mark.InitTextObj(nullptr, zwstr(), zwstr(), zwstr(), 0);
    const std::string bytes = Stored(mark, nullptr);
    // The kind is the last byte written, here 3 from 0x8B03.
    EXPECT_EQ(bytes.back(), '\x03');
    std::unique_ptr<esSeg> back(esSeg::Create(0x8004));
    ReadInto(*back, bytes, nullptr);
    EXPECT_TRUE(back->IsEqual(&mark, nullptr));
    // Storing the copy again also catches a field that IsEqual might not compare.
    EXPECT_EQ(Stored(*back, nullptr), bytes);
    ExpectEveryCutRaises<esSegNumberBZ>(bytes, nullptr);
    esSegNumberBZ copy;
    copy.CopyFrom(&mark, nullptr);
    EXPECT_EQ(copy.GetKind(), 3);
    EXPECT_TRUE(copy.IsEqual(&mark, nullptr));
    esSegNumberBZ one;
    const POINT p{0, 0};
    // A default mark given one point can still be stored; it is the reading that throws.
    one.AddLines(&p, 1);
    esSegNumberBZ none;
    EXPECT_THROW(ReadInto(none, Stored(one, nullptr), nullptr), int) << "a mark needs its anchor";
}

TEST(PartNumber, DrawsCirclesAroundTheNumbers)
{
    DimSheet ds;
    Shown<esSegNumberBZ> mark(zPoint(1000, 4000), 0x8B02);
    mark.MovePoint(zPoint(5000, 1500), 1, 0, nullptr);
    Numbers(mark, ds, {u"1", u"2", u"3"});
    testsupport::DibSurface dib{400, 240};
    marktest::DrawTwentieth(dib, &ds.sheet(), mark);
    dib.SavePng(PictureDir() + "/part-numbers.png");
    int n = 0;
    const POINT* p = mark.Built(n);
    // This stops the test before the loop indexes the outline, whose last circle starts at 2 + 13
    // * 2 = 28.
    ASSERT_EQ(n, 2 + 39);
    // Each circle's outline is drawn: its top point is inked.
    for (int c = 0; c < 3; c++)
    {
        const POINT top = p[2 + 13 * c];
        // One pixel covers 20 units, so a window of five by five pixels allows for rounding and
        // soft edges.
        int inked = 0;
        for (int dy = -2; dy <= 2; dy++)
            for (int dx = -2; dx <= 2; dx++)
                inked += !testsupport::NearColor(dib.Pixel(top.x / 20 + dx, top.y / 20 + dy), 0xFFFFFFFF, 16);
        EXPECT_GT(inked, 0) << c;
    }
    // Halfway from (1000, 4000) to (5000, 1500) lies (3000, 2750), which is pixel (150, 137); the
    // column of five pixels absorbs the half pixel lost in the division.
    int leader = 0;
    for (int dy = -2; dy <= 2; dy++)
        leader += !testsupport::NearColor(dib.Pixel(3000 / 20, 2750 / 20 + dy), 0xFFFFFFFF, 16);
    EXPECT_GT(leader, 0) << "the leader";
}
