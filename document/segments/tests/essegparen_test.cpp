// The curly brace label: the brace's points for long, middling and short braces, creation in
// three phases with the angle moved into the matrix, handles, the stored form and damaged
// records, drag undo of the depth, and drawing.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/esdimseg.h"
#include "document/segments/tests/dimtest_fixture.h"
#include "document/segments/tests/segdraw_fixture.h"
#include "document/segments/tests/segtest_fixture.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

namespace
{
std::vector<POINT> Brace(int length, int depth, std::vector<BYTE>* kinds = nullptr)
{
    POINT pts[ES_PAREN_POINTS];
    BYTE k[ES_PAREN_POINTS];
    const int n = esSegParen::MakeBrace(POINT{0, 0}, POINT{length, 0}, depth, pts, k);
    if (kinds) kinds->assign(k, k + n);
    return std::vector<POINT>(pts, pts + n);
}

// A brace from (0, 0) dragged to end.
struct Dragged
{
    esSegParen brace{zPoint(0, 0)};
    esSnapManager snap;
    int Step(int index, POINT mouse, UINT flags = 0, Gdiplus::Matrix* m = nullptr)
    {
        snap.PlatformBeginSnap(mouse, 0, 0);
        return brace.SetPointPos(&snap, index, flags, m);
    }
};
} // namespace

TEST(CurlyBrace, ALongBraceHasItsThirteenPointsAndKinds)
{
    std::vector<BYTE> kinds;
    const std::vector<POINT> want = {{0, -400},     {0, -400},     {0, -600},    {200, -800},  {400, -800},
                                     {4800, -800},  {5000, -1000}, {5200, -800}, {9600, -800}, {9800, -800},
                                     {10000, -600}, {10000, -400}, {10000, -400}};
    EXPECT_EQ(Brace(10000, -1000, &kinds), want);
    EXPECT_EQ(kinds, (std::vector<BYTE>{0, 1, 3, 3, 3, 1, 1, 1, 1, 3, 3, 3, 1}));
    // The positive depth mirrors it across the ends' line.
    const std::vector<POINT> below = Brace(10000, 1000);
    for (size_t i = 0; i < want.size(); i++)
    {
        EXPECT_EQ(below[i].x, want[i].x);
        EXPECT_EQ(below[i].y, -want[i].y);
    }
}

TEST(CurlyBrace, ShortBracesShrinkTheirEndsAndTip)
{
    struct Case
    {
        int length;
        int l;
        int h;
    };
    // Between |depth| and twice it the parts shrink; below |depth| they vanish.
    for (const Case& c : {Case{1500, 300, 175}, Case{1999, 399, 199}, Case{2000, 400, 200},
                          Case{1000, 200, 150}, Case{999, 0, 0}, Case{400, 0, 0}})
    {
        const std::vector<POINT> p = Brace(c.length, -1000);
        ASSERT_EQ(p.size(), 13u);
        EXPECT_EQ(p[4].x, c.l) << c.length;
        EXPECT_EQ(p[3].x, c.l / 2) << c.length;
        EXPECT_EQ(p[5].x, c.length / 2 - c.h) << c.length;
        EXPECT_EQ(p[1].y, -400 - (400 - c.l)) << c.length;
    }
    // Both ends on one x: a line of two points.
    POINT pts[ES_PAREN_POINTS];
    BYTE k[ES_PAREN_POINTS];
    EXPECT_EQ(esSegParen::MakeBrace(POINT{5, 0}, POINT{5, 900}, -1000, pts, k), 2);
    EXPECT_EQ(pts[1], (POINT{5, 900}));
    // Depths and ends at the ends of the range do not overflow.
    EXPECT_EQ(esSegParen::MakeBrace(POINT{-2147483647 - 1, 0}, POINT{2147483647, 0}, -2147483647 - 1, pts, k),
              13);
}

TEST(CurlyBrace, CreationSetsLengthAndAngleThenTheSideThenMovesTheAngleIntoTheMatrix)
{
    Dragged d;
    EXPECT_EQ(d.Step(1, POINT{3000, 4000}), 4);
    EXPECT_NEAR(d.brace.GetAngle(), std::atan2(4000.0, 3000.0), 1e-5);
    POINT end{0, 0};
    ASSERT_TRUE(d.brace.GetVertex(1, end));
    EXPECT_EQ(end, (POINT{5000, 0}));
    // The side: a point below the ends' line in the brace's frame makes the depth positive.
    EXPECT_EQ(d.Step(3, POINT{0, 1000}), 1);
    EXPECT_EQ(d.brace.GetDepth(), 1000);
    // The cursor sits on the tip (2500, 1500), turned with the brace.
    const POINT tip = d.snap.GetSnapPoint(0);
    EXPECT_NEAR(tip.x, 2500 * 0.6 - 1500 * 0.8, 2);
    EXPECT_NEAR(tip.y, 2500 * 0.8 + 1500 * 0.6, 2);
    EXPECT_EQ(d.Step(3, POINT{0, -1000}), 1);
    EXPECT_EQ(d.brace.GetDepth(), -1000);
    EXPECT_EQ(d.Step(4, POINT{0, 0}), 2);
    // Built without the creation turn, the matrix now carries it: the far end lands on the mouse.
    std::vector<POINT> p = segtest::BuiltPoints(d.brace);
    ASSERT_EQ(p.size(), 13u);
    d.brace.SetModifiedFlags(1);
    POINT far = end;
    d.brace.TransformPoints(&far, 1);
    EXPECT_NEAR(far.x, 3000, 2);
    EXPECT_NEAR(far.y, 4000, 2);
    // Unturned braces end with no matrix change.
    Dragged flat;
    EXPECT_EQ(flat.Step(2, POINT{800, 0}), 4);
    EXPECT_EQ(flat.brace.GetAngle(), 0.0f);
    EXPECT_EQ(flat.Step(5, POINT{0, 0}), 2);
    EXPECT_TRUE(flat.brace.GetMatrix()->IsIdentity());
}

TEST(CurlyBrace, TheConstrainedDragKeepsToTheAxes)
{
    struct Case
    {
        POINT mouse;
        int length;
        float angle;
        POINT cursor;
    };
    const Case cases[] = {
        {{-300, 100}, 300, (float)3.14159265358979, {-300, 0}},
        {{300, 100}, 300, 0.0f, {300, 0}},
        {{100, -700}, 700, (float)(3 * 3.14159265358979 / 2), {0, -700}},
        {{100, 700}, 700, (float)(3.14159265358979 / 2), {0, 700}},
    };
    for (const Case& c : cases)
    {
        Dragged d;
        EXPECT_EQ(d.Step(1, c.mouse, 0x08), 4);
        POINT end{0, 0};
        d.brace.GetVertex(1, end);
        EXPECT_EQ(end, (POINT{c.length, 0}));
        EXPECT_NEAR(d.brace.GetAngle(), c.angle, 1e-5);
        const POINT cursor = d.snap.GetSnapPoint(0);
        EXPECT_NEAR(cursor.x, c.cursor.x, 1);
        EXPECT_NEAR(cursor.y, c.cursor.y, 1);
    }
}

TEST(CurlyBrace, HandlesAreTheEndsAndTheTipAndTheTipFlipsTheSide)
{
    esSegParen brace(zPoint(0, 0));
    brace.MovePoint(zPoint(6000, 0), 1, 0, nullptr);
    EXPECT_EQ(brace.GetAcmePoint(0), (POINT{0, 0}));
    EXPECT_EQ(brace.GetAcmePoint(1), (POINT{6000, 0}));
    EXPECT_EQ(brace.GetAcmePoint(2), (POINT{3000, -1500}));
    brace.MovePoint(zPoint(3000, 200), 2, 0, nullptr);
    EXPECT_EQ(brace.GetDepth(), 1000);
    // Constrained, the tip handle moves the brace sideways so the tip lands on the point.
    brace.MovePoint(zPoint(0, 2500), 2, 0x08, nullptr);
    EXPECT_EQ(brace.GetAcmePoint(2), (POINT{3000, 2500}));
    EXPECT_EQ(brace.GetAcmePoint(0), (POINT{0, 1000}));
    // Constrained, an end takes the point's height for both ends.
    brace.MovePoint(zPoint(-100, 50), 0, 0x08, nullptr);
    EXPECT_EQ(brace.GetAcmePoint(0), (POINT{-100, 50}));
    EXPECT_EQ(brace.GetAcmePoint(1), (POINT{6000, 50}));
}

TEST(CurlyBrace, StoredFormRoundTripsAndDamagedRecordsRaise)
{
    dimtest::DimSheet ds;
    esSegParen brace(zPoint(10, 20));
    brace.MovePoint(zPoint(9000, 20), 1, 0, nullptr);
    brace.MovePoint(zPoint(0, 5000), 2, 0, nullptr);
    brace.InitTextObj(&ds.sheet(), zwstr(u"12"), zwstr(), zwstr(), 0);
    EXPECT_EQ(brace.GetLable(0)->GetFlags() & 0xF, 0);
    const std::string bytes = dimtest::StoredText(brace, &ds.sheet());
    int32_t depth = 0;
    std::memcpy(&depth, bytes.data() + bytes.size() - 8, 4);
    EXPECT_EQ(depth, 1000);
    esSegParen back;
    dimtest::ReadStored(back, bytes, &ds.sheet());
    EXPECT_TRUE(back.IsEqual(&brace, &ds.sheet()));
    EXPECT_EQ(dimtest::StoredText(back, &ds.sheet()), bytes);
    std::unique_ptr<esSeg> made(esSeg::Create(0x800B));
    ASSERT_TRUE(made->isKindOf(u"esSegParen"));
    EXPECT_EQ(static_cast<esSegParen*>(made.get())->GetDepth(), -1000);

    std::string damaged = bytes;
    const float inf = INFINITY;
    std::memcpy(&damaged[damaged.size() - 4], &inf, 4);
    esSegParen broken;
    EXPECT_ANY_THROW(dimtest::ReadStored(broken, damaged, &ds.sheet()));
    EXPECT_ANY_THROW(dimtest::ReadStored(broken, bytes.substr(0, bytes.size() - 2), &ds.sheet()));

    esSegParen copy;
    copy.CopyFrom(&brace, nullptr);
    EXPECT_EQ(copy.GetDepth(), 1000);
    EXPECT_EQ(copy.GetVertexCount(), 2);
    esSegParen value;
    zwstr text;
    EXPECT_EQ(value.GetValueInfo(&ds.sheet(), text), 1);
}

TEST(CurlyBrace, ADragThatFlipsTheSideIsUndone)
{
    dimtest::DimSheet ds;
    esSegParen brace(zPoint(0, 0));
    brace.MovePoint(zPoint(4000, 0), 1, 0, nullptr);
    {
        segtest::History history(&ds.sheet());
        segtest::DragSnapshot snapshot(brace);
        brace.MovePoint(zPoint(2000, 900), 2, 0, nullptr);
        snapshot.Replay(brace);
        ASSERT_NE(history.undo.GetCurRec(), nullptr);
        history.UndoOpenSet();
    }
    EXPECT_EQ(brace.GetDepth(), -1000);
}

TEST(CurlyBrace, DrawingStrokesTheBraceAboveItsEnds)
{
    dimtest::DimSheet ds;
    ds.style()->m_crLine = 0xFF000000;
    ds.style()->m_wLineWidth = 3;
    esSegParen brace(zPoint(1000, 6000));
    brace.MovePoint(zPoint(9000, 6000), 1, 0, nullptr);
    testsupport::DibSurface dib{200, 200};
    segtest::DrawStyled(dib, &ds.sheet(), brace, Gdiplus::Matrix(0.02f, 0, 0, 0.02f, 0, 0));
    // Flat parts at y 5200 (pixel 104), the tip at (5000, 5000), ends at 5600.
    EXPECT_NE(dib.Pixel(60, 104), segtest::kWhite);
    EXPECT_NE(dib.Pixel(140, 104), segtest::kWhite);
    EXPECT_NE(dib.Pixel(100, 101), segtest::kWhite);
    EXPECT_EQ(dib.Pixel(100, 112), segtest::kWhite);
    EXPECT_EQ(dib.Pixel(60, 96), segtest::kWhite);
}
