// The arc ruler: made by the factory and its tool, creation by a drag (straight until bent),
// the circle through its three vertices with marks every few degrees, the closed ruler and its
// break with undo, drawing of marks or arc, scene figures, stored bytes and the angle unit.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "document/core/espagerender.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/geometry/essnapmanager.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/segments/essegarcruler.h"
#include "document/segments/tests/segdraw_fixture.h"
#include "document/segments/tests/segtest_fixture.h"
#include "document/shapes/esshapeline.h"
#include "document/testing/esobject_fixture.h"
#include "document/testing/scenestage_fixture.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"

using namespace segtest;

namespace
{
// An arc ruler from a to b, bent through mid, with the style (0x09 unless given).
std::unique_ptr<esSegArcRuler> ArcRuler(POINT a, POINT mid, POINT b, BYTE style = 0x09)
{
    auto ruler = std::make_unique<esSegArcRuler>(zPoint(a));
    ruler->MovePoint(zPoint(b), 2, 0, nullptr);
    ruler->MovePoint(zPoint(mid), 1, 0, nullptr);
    if (style != 0x09)
    {
        esPropManager manager;
        ruler->LoadProp(&manager, 0);
        esPropGroup* group = manager.FindGroup(ES_PROP_RULER);
        group->UpdateItem(ES_PROP_RULER_SIDES, style & 3, 1);
        ruler->SaveProp(&manager, 0);
    }
    return ruler;
}

double Length(POINT a, POINT b)
{
    return std::hypot((double)a.x - b.x, (double)a.y - b.y);
}
} // namespace

TEST(ArcRuler, TheFactoryAndTheToolMakeItWithItsDefaults)
{
    std::unique_ptr<esSeg> made(esSeg::Create(ES_SEG_ARC_RULER));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isOf(esSegArcRuler::ID()));
    EXPECT_TRUE(made->isKindOf(esSegRuler::ID()));
    EXPECT_EQ(std::u16string(made->className()), u"esSegRuler");
    esShapeLine shape(POINT{700, 900}, ES_SEG_ARC_RULER, 0);
    ASSERT_NE(shape.GetSeg(), nullptr);
    ASSERT_TRUE(shape.GetSeg()->isOf(esSegArcRuler::ID()));
    auto* ruler = static_cast<esSegArcRuler*>(shape.GetSeg());
    EXPECT_EQ(shape.m_dwFlags, 0x04000005u);
    EXPECT_EQ(ruler->GetUnit(), 10);
    EXPECT_EQ(ruler->GetMarkLength(), 1200);
    EXPECT_EQ(ruler->GetStyle(), 0x09);
    EXPECT_EQ(VerticesOf(*ruler), (std::vector<POINT>{{700, 900}, {700, 900}, {700, 900}}));
}

// Press at the start, drag the end: the middle stays on the chord, so the new ruler is straight
// and shows as its chord; the end where it already is changes nothing.
TEST(ArcRuler, ADragMakesAStraightRulerThatTheMiddlePointBends)
{
    esSegArcRuler ruler(zPoint(1000, 1000));
    esSnapManager manager;
    manager.PlatformBeginSnap(POINT{9000, 7000}, 200, 0);
    manager.ResetSnapPointPos(POINT{9000, 7000});
    EXPECT_EQ(ruler.SetPointPos(&manager, 1, 0, nullptr), 1);
    EXPECT_EQ(ruler.SetPointPos(&manager, 1, 0, nullptr), 0) << "the same end again";
    EXPECT_EQ(ruler.SetPointPos(&manager, 2, 0, nullptr), 2);
    EXPECT_EQ(VerticesOf(ruler)[2], (POINT{9000, 7000}));
    EXPECT_EQ(BuiltPoints(ruler), (std::vector<POINT>{{1000, 1000}, {9000, 7000}}));
    EXPECT_EQ(ruler.GetArcPointCount(), 0) << "no circle, no marks";

    // Bent: the middle slides onto the chord's bisector at its distance from the chord.
    ruler.MovePoint(zPoint(2000, 9000), 1, 0, nullptr);
    const std::vector<POINT> v = VerticesOf(ruler);
    EXPECT_NEAR(Length(v[1], v[0]), Length(v[1], v[2]), 2);
    EXPECT_GT(BuiltPoints(ruler).size(), 2u);
    EXPECT_GT(ruler.GetArcPointCount(), 0);
}

// A half circle over a 10,000 chord: arc first, then every 5 degrees a mark outside, long ones
// (1200) every 10 degrees from the start and half ones between, the last at the end.
TEST(ArcRuler, AHalfCircleHasMarksEveryFiveDegreesFromItsStart)
{
    auto ruler = ArcRuler({0, 0}, {5000, -5000}, {10000, 0});
    const std::vector<POINT> pts = BuiltPoints(*ruler);
    const int arc = ruler->GetArcPointCount();
    ASSERT_EQ(arc, 7) << "two quarter pieces";
    EXPECT_EQ(pts[0], (POINT{0, 0}));
    EXPECT_EQ(pts[3], (POINT{5000, -5000}));
    EXPECT_EQ(pts[6], (POINT{10000, 0}));
    ASSERT_EQ(pts.size(), (size_t)(arc + 2 * 37)) << "0 to 180 degrees in fives";
    const POINT centre{5000, 0};
    for (int k = 0; k < 37; k++)
    {
        const POINT inner = pts[(size_t)(arc + 2 * k)], outer = pts[(size_t)(arc + 2 * k + 1)];
        EXPECT_NEAR(Length(centre, inner), 5000, 1.5) << "mark " << k << " starts on the arc";
        EXPECT_NEAR(Length(centre, outer), k % 2 == 0 ? 6200 : 5600, 1.5) << "mark " << k;
        const double degrees = std::atan2((double)outer.y, (double)outer.x - 5000) * 180 / 3.141592653589793;
        EXPECT_NEAR(std::remainder(degrees - (180 + 5 * k), 360.0), 0.0, 0.05) << "mark " << k;
    }
    // Marks inside instead: from the arc inwards.
    auto inside = ArcRuler({0, 0}, {5000, -5000}, {10000, 0}, 0x0A);
    const std::vector<POINT> in = BuiltPoints(*inside);
    EXPECT_NEAR(Length(centre, in[7]), 3800, 1.5);
    EXPECT_NEAR(Length(centre, in[8]), 5000, 1.5);
}

// Equal ends: a full circle whose diameter runs from the ends to the middle point, marked over
// the whole turn; three points on a line and three equal points build the chord only.
TEST(ArcRuler, ClosedRulersAreFullCirclesAndCollinearOnesTheirChord)
{
    auto closed = ArcRuler({0, 0}, {0, -10000}, {0, 0});
    const std::vector<POINT> pts = BuiltPoints(*closed);
    ASSERT_EQ(closed->GetArcPointCount(), 13);
    EXPECT_EQ(pts.size(), (size_t)(13 + 2 * 73));
    EXPECT_EQ(pts[0], (POINT{0, 0}));
    EXPECT_EQ(pts[6], (POINT{0, -10000}));
    EXPECT_EQ(pts[12], (POINT{0, 0}));

    const struct
    {
        POINT a, mid, b;
    } chords[] = {{{0, 0}, {5000, -9}, {10000, 0}}, {{300, 300}, {300, 300}, {300, 300}}};
    for (const auto& c : chords)
    {
        auto ruler = ArcRuler(c.a, c.mid, c.b);
        EXPECT_EQ(BuiltPoints(*ruler), (std::vector<POINT>{c.a, c.b}));
        EXPECT_EQ(ruler->GetArcPointCount(), 0);
    }
}

// A closed ruler in its shape broken at its middle point starts and ends there; undo puts the
// vertices back. An open ruler does not break.
TEST(ArcRuler, BreakingAClosedRulerAtItsMiddleIsUndone)
{
    esShapeLine shape(POINT{0, 0}, ES_SEG_ARC_RULER, 0);
    auto* ruler = static_cast<esSegArcRuler*>(shape.GetSeg());
    ruler->MovePoint(zPoint(0, -8000), 1, 0, nullptr);
    const std::vector<POINT> before = VerticesOf(*ruler);
    estest::OpenUndo open;
    int index = 1;
    ruler->BreakLine(&index, 1);
    EXPECT_EQ(VerticesOf(*ruler), (std::vector<POINT>{{0, -8000}, {0, 0}, {0, -8000}}));
    esUnRecoder* set = open.undo.GetCurRec();
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->GetCount(), 1);
    for (esUnBase* r = set->GetFirst(); r; r = r->m_pNext)
        delete r->Undo(&open.undo);
    EXPECT_EQ(VerticesOf(*ruler), before);

    auto open_ = ArcRuler({0, 0}, {5000, -5000}, {10000, 0});
    const std::vector<POINT> still = VerticesOf(*open_);
    open_->BreakLine(&index, 1);
    EXPECT_EQ(VerticesOf(*open_), still);
}

// With marks only the marks are drawn, the arc between them stays clear; without marks the arc
// is drawn.
TEST(ArcRuler, DrawsItsMarksOrWithoutMarksItsArc)
{
    const auto draw = [](esSegArcRuler& ruler, testsupport::DibSurface& dib)
    {
        dib.Fill(kWhite);
        segtest::DrawWithPen(dib, {&ruler}, segtest::Pen(kBlack, 40), kScale);
    };
    const auto px = [](LONG u) { return (int)(u * kScale); };
    // A half circle about (6000, 8000), radius 5000, top at (6000, 3000).
    testsupport::DibSurface dib(1300, 1000);
    auto marked = ArcRuler({1000, 8000}, {6000, 3000}, {11000, 8000});
    draw(*marked, dib);
    ASSERT_TRUE(dib.SavePng(testsupport::OutputDir() + "/segments-arcruler.png"));
    const auto inked = [&](LONG x, LONG y)
    { return dib.Count(kBlack, px(x) - 2, px(y) - 2, px(x) + 3, px(y) + 3) > 0; };
    EXPECT_TRUE(inked(6000, 2400)) << "the long mark at the top, outside the arc";
    EXPECT_TRUE(inked(1000 - 600, 8000)) << "the long mark at the start";
    // Between the marks at 90 and 95 degrees (92.5 from the start), on the arc: clear.
    const double a = 3.141592653589793 * (180 + 92.5) / 180;
    EXPECT_FALSE(inked(6000 + (LONG)(5000 * std::cos(a)), 8000 + (LONG)(5000 * std::sin(a))));

    auto bare = ArcRuler({1000, 8000}, {6000, 3000}, {11000, 8000}, 0x08);
    draw(*bare, dib);
    EXPECT_TRUE(inked(6000 + (LONG)(5000 * std::cos(a)), 8000 + (LONG)(5000 * std::sin(a)))) << "the arc";
    EXPECT_FALSE(inked(6000, 2400)) << "no marks";
}

// The straight ruler's record (mark length, unit, style after the vertices); the unit is shown
// and taken in tenths of a degree with undo.
TEST(ArcRuler, StoresAsTheRulerAndTakesItsUnitInTenthsOfADegree)
{
    auto ruler = ArcRuler({0, 0}, {5000, -5000}, {10000, 0});
    const std::vector<BYTE> bytes = Stored(*ruler, 1);
    EXPECT_EQ(std::vector<BYTE>(bytes.end() - 5, bytes.end()),
              (std::vector<BYTE>{0xB0, 0x04, 0x0A, 0x00, 0x09}));
    std::unique_ptr<esSeg> back(esSeg::Create(ES_SEG_ARC_RULER));
    Load(*back, std::vector<BYTE>(bytes.begin() + 2, bytes.end()), 1);
    EXPECT_TRUE(back->IsEqual(ruler.get(), nullptr));
    EXPECT_EQ(BuiltPoints(*back), BuiltPoints(*ruler));

    estest::OpenUndo open;
    {
        esPropManager manager;
        ruler->LoadProp(&manager, 0);
        esPropGroup* group = manager.FindGroup(ES_PROP_RULER);
        EXPECT_EQ(group->Find(ES_PROP_RULER_UNIT), nullptr);
        ASSERT_NE(group->Find(ES_PROP_RULER_ANGLE_UNIT), nullptr);
        EXPECT_EQ(group->Find(ES_PROP_RULER_ANGLE_UNIT)->GetIntValue(), 10);
        group->UpdateItem(ES_PROP_RULER_ANGLE_UNIT, 30, 1);
        ruler->SaveProp(&manager, 0);
    }
    EXPECT_EQ(ruler->GetUnit(), 30);
    EXPECT_EQ(BuiltPoints(*ruler).size(), (size_t)(7 + 2 * 13)) << "every 15 degrees";
    esUnRecoder* set = open.undo.GetCurRec();
    ASSERT_NE(set, nullptr);
    for (esUnBase* r = set->GetFirst(); r; r = r->m_pNext)
        delete r->Undo(&open.undo);
    EXPECT_EQ(ruler->GetUnit(), 10);
}

// For the show: the pen and one figure, of the marks or of the arc.
TEST(ArcRuler, LoadsItsMarksOrItsArcIntoTheScene)
{
    estest::SceneStage stage;
    auto ruler = ArcRuler({0, 0}, {5000, -5000}, {10000, 0});
    ruler->Load(&stage.scene, stage.parent, &stage.dp);
    ASSERT_EQ(stage.parent->GetCount(), 2);
    EXPECT_NE(dynamic_cast<elfPen*>(stage.parent->GetAt(0)), nullptr);
    EXPECT_NE(dynamic_cast<elfPathGeometry*>(stage.parent->GetAt(1)), nullptr);
}
