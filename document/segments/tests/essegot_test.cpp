// The circled datum symbol and the circled leader label: the built figure around an empty
// label, turning while created and by handles, the stored form and damaged records, copies,
// drag undo, drawing and the scene.
#include <gtest/gtest.h>
#include <cmath>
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
#include "document/shapes/esvertexlist.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

namespace
{
std::vector<BYTE> OtKinds(esSeg& seg)
{
    int n = 0;
    seg.GetPoints(n);
    return std::vector<BYTE>(seg.GetTypes(), seg.GetTypes() + n);
}

std::vector<POINT> OtHandles(esSeg& seg)
{
    std::vector<POINT> out;
    for (int i = 0; i < 2; i++)
        out.push_back(seg.GetAcmePoint(i));
    return out;
}

using OtHistory = segtest::History;
} // namespace

TEST(CircledDatum, IdentityAndTheFactoryMakeBothKinds)
{
    esSegOT ot(zPoint(0, 0));
    esSegOI oi(zPoint(0, 0));
    EXPECT_EQ(std::u16string(ot.className()), u"esDimBaseEx");
    EXPECT_EQ(std::u16string(oi.className()), u"esSegOT");
    EXPECT_TRUE(oi.isKindOf(u"esSegOT"));
    EXPECT_TRUE(ot.isKindOf(u"esDimBaseEx"));
    EXPECT_EQ(ot.type(), 0x800D);
    EXPECT_EQ(oi.type(), 0x800A);
    EXPECT_EQ(ot.GetLableCount(), 1);
    EXPECT_EQ(ot.GetVertexCount(), 0);
    for (WORD code : {(WORD)0x800A, (WORD)0x800D})
    {
        std::unique_ptr<esSeg> made(esSeg::Create(code));
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(made->isKindOf(u"esSegOT"));
        EXPECT_EQ(static_cast<esSegOT*>(made.get())->GetLableCount(), 0);
    }
}

// An empty label gives radius 988: the datum's circle centre 2766 above the anchor with the bar
// 395 above it; the leader's circle as high with its stem ending at the anchor.
TEST(CircledDatum, AnEmptyLabelBuildsTheFigureOfRadius988)
{
    esSegOT ot(zPoint(1000, 5000));
    EXPECT_EQ(ot.GetRadius(), 988);
    std::vector<POINT> p = segtest::BuiltPoints(ot);
    ASSERT_EQ(p.size(), 17u);
    const POINT foot{1000, 5000 - 2766 + 988};
    EXPECT_EQ(p[0], foot);
    EXPECT_EQ(p[12], foot);
    EXPECT_EQ(p[6], (POINT{1000, 5000 - 2766 - 988}));
    EXPECT_EQ(p[3].y, 5000 - 2766);
    EXPECT_EQ(p[13], foot);
    EXPECT_EQ(p[14], (POINT{1000, 5000 - 395}));
    EXPECT_EQ(p[15], (POINT{1000 - 988, 5000 - 395}));
    EXPECT_EQ(p[16], (POINT{1000 + 988, 5000 - 395}));
    std::vector<BYTE> kinds = OtKinds(ot);
    std::vector<BYTE> want = {0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 0, 1, 0, 1};
    EXPECT_EQ(kinds, want);

    esSegOI oi(zPoint(1000, 5000));
    p = segtest::BuiltPoints(oi);
    ASSERT_EQ(p.size(), 15u);
    EXPECT_EQ(p[0], foot);
    EXPECT_EQ(p[3].y, 5000 - 2766);
    EXPECT_EQ(p[13], foot);
    EXPECT_EQ(p[14], (POINT{1000, 5000}));
    want = {0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 0, 1};
    EXPECT_EQ(OtKinds(oi), want);
}

// An anchor at the coordinate range's ends, as a damaged record put it: the figure is drawn whole
// about the anchor held at 2^29.
TEST(CircledDatum, AnAnchorAtTheRangesEndBuildsTheWholeFigureAtTheHeldPoint)
{
    const LONG far = 1 << 29;
    for (LONG at : {(LONG)-2147483631, (LONG)2147483000})
    {
        esSegOT ot(zPoint(at, at));
        const std::vector<POINT> p = segtest::BuiltPoints(ot);
        ASSERT_EQ(p.size(), 17u);
        const LONG held = at < 0 ? -far : far;
        EXPECT_EQ(p[6], (POINT{held, held - 2766 - 988})) << at;
        EXPECT_EQ(p[15], (POINT{held - 988, held - 395})) << at;
        EXPECT_EQ(p[16], (POINT{held + 988, held - 395})) << at;
    }
}

// Creation turns towards the mouse and keeps the cursor on the axis at the kind's distance.
TEST(CircledDatum, CreationTurnsTowardsTheMouseAndKeepsTheCursorDistance)
{
    struct Case
    {
        bool leader;
        POINT mouse;
        float angle;
        POINT cursor;
    };
    const Case cases[] = {
        {false, {5000, 0}, (float)(3.14159265358979 / 2), {2964, 0}},
        {true, {5000, 0}, (float)(3.14159265358979 / 2), {2766, 0}},
        {false, {0, 300}, (float)3.14159265358979, {0, 2964}},
        {true, {0, 0}, 0.0f, {0, -2766}},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<esSegOT> seg(c.leader ? new esSegOI(zPoint(0, 0)) : new esSegOT(zPoint(0, 0)));
        esSnapManager snap;
        snap.PlatformBeginSnap(c.mouse, 0, 0);
        EXPECT_EQ(seg->SetPointPos(&snap, 1, 0, nullptr), 1);
        EXPECT_NEAR(seg->GetAngle(), c.angle, 1e-5);
        EXPECT_EQ(snap.GetSnapPoint(0), c.cursor) << c.leader << " " << c.mouse.x;
        // The release and the right-button finish end creation.
        EXPECT_EQ(seg->SetPointPos(&snap, 2, 0, nullptr), 2);
        EXPECT_EQ(seg->SetPointPos(&snap, 0, 0, nullptr), 2);
    }
    // Turned right, the circle lies right of the anchor.
    esSegOT ot(zPoint(0, 0));
    ot.MovePoint(zPoint(4000, 0), 1, 0, nullptr);
    std::vector<POINT> p = segtest::BuiltPoints(ot);
    // The foot and the far end of the circle lie on the anchor's horizontal.
    EXPECT_NEAR((p[0].x + p[6].x) / 2, 2766, 1);
    EXPECT_NEAR(p[0].y, 0, 1);
    EXPECT_NEAR(p[6].y, 0, 1);
}

TEST(CircledDatum, HandleZeroMovesTheAnchorWithoutTurningAndTheOthersTurn)
{
    esSegOT ot(zPoint(0, 0));
    ot.MovePoint(zPoint(0, 4000), 1, 0, nullptr);
    const float turned = ot.GetAngle();
    EXPECT_NEAR(turned, 3.14159265, 1e-5);
    ot.MovePoint(zPoint(700, 800), 0, 0, nullptr);
    EXPECT_EQ(ot.GetOrigin(), (POINT{700, 800}));
    EXPECT_EQ(ot.GetAngle(), turned);
    std::vector<POINT> handles = OtHandles(ot);
    EXPECT_EQ(handles[0], (POINT{700, 800}));
    EXPECT_EQ(handles[1], (POINT{700, 800 + 2766 - 988}));
    // Onto the anchor itself: angle 0.
    ot.MovePoint(zPoint(700, 800), 1, 0, nullptr);
    EXPECT_EQ(ot.GetAngle(), 0.0f);

    esSegOI oi(zPoint(100, 100));
    handles = OtHandles(oi);
    EXPECT_EQ(handles[0], (POINT{100, 100}));
    EXPECT_EQ(handles[1], (POINT{100, 100 - 2766 + 988}));
}

TEST(CircledDatum, StoredFormRoundTripsAndADamagedAngleRaises)
{
    dimtest::DimSheet ds;
    esSegOI oi(zPoint(-40, 70000));
    oi.InitTextObj(&ds.sheet(), zwstr(u"A"), zwstr(), zwstr(), 0);
    oi.MovePoint(zPoint(1000, 70000), 1, 0, nullptr);
    const std::string bytes = dimtest::StoredText(oi, &ds.sheet());
    // The tail: float angle, then the anchor.
    ASSERT_GE(bytes.size(), 12u);
    float angle = 0;
    std::memcpy(&angle, bytes.data() + bytes.size() - 12, 4);
    EXPECT_EQ(angle, oi.GetAngle());
    int32_t xy[2];
    std::memcpy(xy, bytes.data() + bytes.size() - 8, 8);
    EXPECT_EQ(xy[0], -40);
    EXPECT_EQ(xy[1], 70000);

    esSegOI back;
    dimtest::ReadStored(back, bytes, &ds.sheet());
    EXPECT_TRUE(back.IsEqual(&oi, &ds.sheet()));
    EXPECT_EQ(back.GetLableCount(), 1);
    esSegOT other(zPoint(-40, 70000));
    EXPECT_FALSE(other.IsEqual(&oi, &ds.sheet()));

    std::string damaged = bytes;
    const float nan = std::nanf("");
    std::memcpy(&damaged[damaged.size() - 12], &nan, 4);
    esSegOI broken(zPoint(5, 5));
    EXPECT_ANY_THROW(dimtest::ReadStored(broken, damaged, &ds.sheet()));
    EXPECT_ANY_THROW(dimtest::ReadStored(broken, bytes.substr(0, bytes.size() - 3), &ds.sheet()));

    esSegOT copy;
    copy.CopyFrom(&oi, nullptr);
    EXPECT_EQ(copy.GetAngle(), oi.GetAngle());
    EXPECT_EQ(copy.GetOrigin(), oi.GetOrigin());
    EXPECT_EQ(copy.GetLableCount(), 1);
}

TEST(CircledDatum, ADragRecordsTheOldAngleAndAnchorAndUndoBringsThemBack)
{
    dimtest::DimSheet ds;
    esSegOT ot(zPoint(0, 0));
    OtHistory history(&ds.sheet());
    segtest::DragSnapshot snapshot(ot);
    ot.MovePoint(zPoint(3000, 0), 1, 0, nullptr);
    ot.MovePoint(zPoint(50, 60), 0, 0, nullptr);
    snapshot.Replay(ot);
    EXPECT_EQ(history.Records(), 2);
    history.UndoOpenSet();
    EXPECT_EQ(ot.GetAngle(), 0.0f);
    EXPECT_EQ(ot.GetOrigin(), (POINT{0, 0}));
}

// Drawn at a fiftieth: the stroked circle, the stem and a bar three times as thick; a fill only
// for a colour with an alpha byte.
TEST(CircledDatum, DrawingStrokesTheCircleStemAndAThickBar)
{
    for (DWORD back : {(DWORD)0, (DWORD)0x00FF0000, (DWORD)0xFF00C000})
    {
        dimtest::DimSheet ds;
        ds.style()->m_crLine = 0xFF000000;
        // Widths are device pixels here: the drawing matrix maps only the points.
        ds.style()->m_wLineWidth = 2;
        ds.style()->m_crTextBack = back;
        esSegOT ot(zPoint(5000, 9000));
        testsupport::DibSurface dib{200, 200};
        segtest::DrawStyled(dib, &ds.sheet(), ot, Gdiplus::Matrix(0.02f, 0, 0, 0.02f, 0, 0));
        // Centre (100, 124.7), radius 19.8 pixels: the top of the circle is inked.
        EXPECT_NE(dib.Pixel(100, 105), segtest::kWhite);
        // The stem between the foot (144.5) and the bar (172.1).
        EXPECT_NE(dib.Pixel(100, 158), segtest::kWhite);
        // The bar is 6 pixels thick, the stem 2.
        EXPECT_NE(dib.Pixel(90, 174), segtest::kWhite);
        EXPECT_EQ(dib.Pixel(103, 158), segtest::kWhite);
        const bool filled = testsupport::NearColor(dib.Pixel(100, 125), 0xFF00C000, 40);
        EXPECT_EQ(filled, back > 0xFFFFFF) << std::hex << back;
    }
}
