// The straight ruler: made by the factory and both ruler tools, its scale marks for every
// graduation kind and side, creation by a drag (along an axis, or turned with Control), moves
// and pending turns, its picture, scene figure, stored bytes and properties with undo.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/core/espagerender.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/geometry/essnapmanager.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/segments/essegruler.h"
#include "document/segments/tests/segdraw_fixture.h"
#include "document/segments/tests/segtest_fixture.h"
#include "document/shapes/esshapeline.h"
#include "document/shapes/esvertexlist.h"
#include "document/testing/esobject_fixture.h"
#include "document/testing/scenestage_fixture.h"
#include "document/testing/propitem_fixture.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"

using namespace segtest;

namespace
{
// A ruler with its origin at (ox, y0), ends at left and right, and the style.
std::unique_ptr<esSegRuler> Ruler(LONG ox, LONG y0, LONG left, LONG right, BYTE style, WORD unit = 400)
{
    auto ruler = std::make_unique<esSegRuler>(zPoint(ox, y0));
    ruler->MovePoint(zPoint(left, y0), 1, 0, nullptr);
    ruler->MovePoint(zPoint(right, y0), 2, 0, nullptr);
    esPropManager manager;
    ruler->LoadProp(&manager, 0);
    esPropGroup* group = manager.FindGroup(ES_PROP_RULER);
    const int kinds[16] = {0, 0, 0, 0, 3, 3, 3, 3, 1, 1, 1, 1, 2, 2, 2, 2};
    group->UpdateItem(ES_PROP_RULER_KIND, kinds[style & 0x0F], 1);
    group->UpdateItem(ES_PROP_RULER_SIDES, style & 3, 1);
    group->UpdateItem(ES_PROP_RULER_UNIT, unit / 4, 1);
    ruler->SaveProp(&manager, 0);
    return ruler;
}

// The mark lengths above (negative) or below (positive) the line, left to right.
std::vector<int> Marks(esSeg& seg, LONG y0)
{
    const std::vector<POINT> pts = BuiltPoints(seg);
    std::vector<int> out;
    for (size_t i = 2; i + 1 < pts.size(); i += 2)
        out.push_back(pts[i].y != y0 ? (int)(pts[i].y - y0) : (int)(pts[i + 1].y - y0));
    return out;
}

std::vector<LONG> MarkXs(esSeg& seg)
{
    const std::vector<POINT> pts = BuiltPoints(seg);
    std::vector<LONG> out;
    for (size_t i = 2; i + 1 < pts.size(); i += 2) out.push_back(pts[i].x);
    return out;
}

POINT ControlPoint(esSeg& seg, int index)
{
    esVertexList list(1);
    seg.GetCtlPts(&list, 0);
    POINT p{0, 0};
    list.GetObjPoint(&p, &seg, index);
    return p;
}
} // namespace

TEST(Ruler, BothRulerToolsMakeOneRulerWithItsDefaults)
{
    std::unique_ptr<esSeg> made(esSeg::Create(ES_SEG_RULER));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isOf(esSegRuler::ID()));
    EXPECT_EQ(std::u16string(made->className()), u"esSeg");
    for (WORD code : {(WORD)0x6007, (WORD)0x6008})
    {
        esShapeLine shape(POINT{700, 900}, code, 0);
        ASSERT_NE(shape.GetSeg(), nullptr) << std::hex << code;
        ASSERT_TRUE(shape.GetSeg()->isOf(esSegRuler::ID()));
        auto* ruler = static_cast<esSegRuler*>(shape.GetSeg());
        EXPECT_EQ(ruler->type(), 0x6007);
        EXPECT_EQ(shape.m_dwFlags, 0x04000005u);
        EXPECT_EQ(ruler->GetUnit(), 400);
        EXPECT_EQ(ruler->GetMarkLength(), 1200);
        EXPECT_EQ(ruler->GetStyle(), 0x0D);
        EXPECT_EQ(VerticesOf(*ruler), (std::vector<POINT>{{700, 900}, {700, 700}}));
    }
}

// Defaults (kind 2, above): marks every millimetre, 600 long, 900 every 5 mm, 1200 every 10 mm,
// the origin always long. The base line is points 0 and 1.
TEST(Ruler, TheDefaultMarksEveryMillimetreLongerEveryFiveAndTen)
{
    auto ruler = Ruler(0, 3000, -2000, 3000, 0x0D);
    const std::vector<POINT> pts = BuiltPoints(*ruler);
    ASSERT_EQ(pts.size(), 2u + 2u * 13u);
    EXPECT_EQ(pts[0], (POINT{-2000, 3000}));
    EXPECT_EQ(pts[1], (POINT{3000, 3000}));
    EXPECT_EQ(MarkXs(*ruler).front(), -2000);
    EXPECT_EQ(MarkXs(*ruler).back(), 2800);
    EXPECT_EQ(Marks(*ruler, 3000), (std::vector<int>{-900, -600, -600, -600, -600, -1200, -600, -600, -600, -600,
                                                      -900, -600, -600}));
}

// Each graduation kind and side: spacing, period and lengths; no side means the base line only.
TEST(Ruler, GraduationKindsAndSides)
{
    const struct
    {
        BYTE style;
        std::vector<int> marks;
    } cases[] = {
        // Kind 0: every 10 units, all long.
        {0x01, {-1200, -1200}},
        // Kind 1: every 5 units, long and half in turn; below the line.
        {0x0A, {1200, 600, 1200}},
        // Kind 3: every unit, the 5-marks as long as the 10-marks; both sides.
        {0x07, {1200, 600, 600, 600, 600, 1200, 600, 600, 600, 600, 1200}},
    };
    for (const auto& c : cases)
    {
        auto ruler = Ruler(0, 0, 0, 4000, c.style);
        std::vector<int> marks = Marks(*ruler, 0);
        if ((c.style & 3) == 3)
        {
            // Both sides: every mark spans above and below.
            const std::vector<POINT> pts = BuiltPoints(*ruler);
            EXPECT_EQ(pts[2].y, -1200);
            EXPECT_EQ(pts[3].y, 1200);
            for (int& m : marks) m = m < 0 ? -m : m;
        }
        EXPECT_EQ(marks, c.marks) << std::hex << (int)c.style;
    }
    auto bare = Ruler(0, 0, -4000, 4000, 0x0C);
    EXPECT_EQ(BuiltPoints(*bare).size(), 2u);
    // Shorter than a step on the left: no mark there, the origin's is always there.
    auto shortLeft = Ruler(0, 0, -300, 800, 0x0D);
    EXPECT_EQ(MarkXs(*shortLeft), (std::vector<LONG>{0, 400, 800}));
}

// Dragged to the right: horizontal, the zero in the middle; dragged mostly upwards: turned 270
// degrees; with Control: turned to the pointer. The pointer is put on the right end.
TEST(Ruler, CreationLiesAlongAnAxisOrTurnsWithControl)
{
    const struct
    {
        POINT to;
        UINT keys;
        LONG right;
        POINT end;
    } cases[] = {
        {{13000, 800}, 0, 13000, {13000, 500}},
        {{-5000, 600}, 0, 7000, {-5000, 500}},
        {{1100, -9000}, 0, 10500, {1000, -9000}},
        {{900, 6000}, 0, 6500, {1000, 6000}},
        {{4000, 4500}, 8, 6000, {4000, 4500}},
    };
    for (const auto& c : cases)
    {
        esSegRuler ruler(zPoint(1000, 500));
        esSnapManager manager;
        manager.PlatformBeginSnap(c.to, 200, 0);
        manager.ResetSnapPointPos(c.to);
        EXPECT_EQ(ruler.SetPointPos(&manager, 1, c.keys, nullptr), 1);
        EXPECT_EQ(VerticesOf(ruler)[1].y, c.right) << c.to.x << "," << c.to.y;
        EXPECT_EQ(VerticesOf(ruler)[0].x, (1000 + c.right) / 2) << "the zero in the middle";
        const POINT end = manager.GetSnapPoint(0);
        EXPECT_NEAR(end.x, c.end.x, 1) << c.to.x << "," << c.to.y;
        EXPECT_NEAR(end.y, c.end.y, 1) << c.to.x << "," << c.to.y;
        EXPECT_EQ(ruler.SetPointPos(&manager, 2, 0, nullptr), 2);
    }
}

// With Control an end lies at its distance from the zero, and the left end turns the ruler half
// a turn further than the right end toward the same point would.
TEST(Ruler, ControlOnEitherEndTurnsTheRulerTowardThePoint)
{
    const struct
    {
        int end;
        zPoint to;
        POINT ends;
        float turn;
    } cases[] = {
        {1, zPoint(0, 3000), {-3000, 2000}, 3.14159265f * 3 / 2},
        {1, zPoint(-4000, 0), {-4000, 2000}, 0.0f},
        {2, zPoint(0, 3000), {-2000, 3000}, 3.14159265f / 2},
        {2, zPoint(-4000, 0), {-2000, 4000}, 3.14159265f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.end);
        auto ruler = Ruler(0, 0, -2000, 2000, 0x0D);
        ruler->MovePoint(c.to, c.end, 8, nullptr);
        EXPECT_EQ(VerticesOf(*ruler), (std::vector<POINT>{{0, 0}, c.ends}));
        EXPECT_NEAR(ruler->GetTurn(), c.turn, 1e-5);
    }
}

// Without Control the zero slides and an end never passes it; with Control an end turns the
// ruler about its zero, pending until the drag's end folds the turn into the matrix.
TEST(Ruler, MovesKeepTheEndsAroundTheZeroAndControlTurnsIt)
{
    auto ruler = Ruler(0, 0, -2000, 2000, 0x0D);
    ruler->MovePoint(zPoint(1500, 300), 1, 0, nullptr);
    EXPECT_EQ(VerticesOf(*ruler), (std::vector<POINT>{{0, 0}, {0, 2000}})) << "the left end stops at the zero";
    ruler->MovePoint(zPoint(3000, 0), 0, 0, nullptr);
    EXPECT_EQ(VerticesOf(*ruler), (std::vector<POINT>{{3000, 0}, {0, 3000}})) << "the ends follow the zero";
    ruler->MovePoint(zPoint(100, 700), 0, 8, nullptr);
    EXPECT_EQ(VerticesOf(*ruler), (std::vector<POINT>{{100, 700}, {0, 3000}}));

    auto turned = Ruler(0, 0, -2000, 2000, 0x0D);
    zMemory block;
    {
        zArchive ar(&block, 0);
        turned->unMPSave(ar);
    }
    turned->MovePoint(zPoint(0, 3000), 2, 8, nullptr);
    EXPECT_NEAR(turned->GetTurn(), 3.14159265f / 2, 1e-5);
    EXPECT_EQ(VerticesOf(*turned)[1].y, 3000);
    const POINT during = ControlPoint(*turned, 2);
    EXPECT_EQ(during, (POINT{0, 3000}));
    {
        // The end of the drag, inside the history that keeps it.
        estest::OpenUndo open;
        zArchive ar(&block, 1);
        turned->unMPSave(ar);
    }
    EXPECT_EQ(turned->GetTurn(), 0.0f);
    const POINT after = ControlPoint(*turned, 2);
    EXPECT_NEAR(after.x, 0, 1);
    EXPECT_NEAR(after.y, 3000, 1);
}

// Only the marks are drawn: above the line, taller every fifth and tenth, and the line itself
// stays clear between marks.
TEST(Ruler, OnlyTheMarksAreDrawn)
{
    auto ruler = Ruler(1000, 3000, 1000, 9000, 0x0D, 1000);
    testsupport::DibSurface dib(900, 400);
    dib.Fill(kWhite);
    segtest::DrawWithPen(dib, {ruler.get()}, segtest::Pen(kBlack, 40), kScale);
    ASSERT_TRUE(dib.SavePng(testsupport::OutputDir() + "/segments-ruler.png"));
    const auto px = [](LONG u) { return (int)(u * kScale); };
    const int base = px(3000);
    // Ink in a column around x, between the heights y1 and y2 above the line.
    const auto inked = [&](LONG x, LONG above) { return dib.Count(kBlack, px(x) - 2, px(3000 - above), px(x) + 3, px(3000 - above) + 1) > 0; };
    EXPECT_TRUE(inked(1000, 1100)) << "the zero's long mark";
    EXPECT_TRUE(inked(6000, 800)) << "the fifth mark, three quarters";
    EXPECT_FALSE(inked(6000, 1100));
    EXPECT_TRUE(inked(2000, 400)) << "a half mark";
    EXPECT_FALSE(inked(2000, 800));
    EXPECT_TRUE(inked(9000, 400)) << "the last mark, a half one";
    EXPECT_FALSE(inked(9000, 800));
    // Between two marks the base line is not drawn; below the line there is nothing.
    EXPECT_EQ(dib.Count(kWhite, px(1500) - 2, base - 2, px(1500) + 3, base + 3), 25);
    EXPECT_EQ(dib.Count(kWhite, 0, base + 3, 900, 400), 900 * (400 - base - 3));
}

// After the segment's record: mark length, unit (WORDs) and style; back through the factory.
TEST(Ruler, StoresMarkLengthUnitAndStyle)
{
    auto ruler = Ruler(0, 0, -2000, 2000, 0x0D);
    const std::vector<BYTE> bytes = Stored(*ruler, 1);
    EXPECT_EQ(std::vector<BYTE>(bytes.end() - 5, bytes.end()), (std::vector<BYTE>{0xB0, 0x04, 0x90, 0x01, 0x0D}));
    std::unique_ptr<esSeg> back(esSeg::Create(ES_SEG_RULER));
    Load(*back, std::vector<BYTE>(bytes.begin() + 2, bytes.end()), 1);
    EXPECT_TRUE(back->IsEqual(ruler.get(), nullptr));
    EXPECT_EQ(Marks(*back, 0), Marks(*ruler, 0));
    EXPECT_FALSE(Ruler(0, 0, -2000, 2000, 0x0E)->IsEqual(ruler.get(), nullptr));
    esSegRuler copy;
    copy.CopyFrom(ruler.get(), nullptr);
    EXPECT_TRUE(copy.IsEqual(ruler.get(), nullptr));
}

// The kind and the sides change the style byte as one undo record; each length its own.
TEST(Ruler, PropertiesChangeWithUndo)
{
    auto ruler = Ruler(0, 0, -2000, 2000, 0x0D);
    estest::OpenUndo open;
    {
        esPropManager manager;
        ruler->LoadProp(&manager, 0);
        esPropGroup* group = manager.FindGroup(ES_PROP_RULER);
        EXPECT_EQ(group->Find(ES_PROP_RULER_KIND)->GetDWordValue(), 2u);
        EXPECT_EQ(group->Find(ES_PROP_RULER_MARKLEN)->GetIntValue(), 300);
        EXPECT_EQ(group->Find(ES_PROP_RULER_UNIT)->GetIntValue(), 100);
        EXPECT_EQ(group->Find(ES_PROP_RULER_SIDES)->GetDWordValue(), 1u);
        group->UpdateItem(ES_PROP_RULER_KIND, 3, 1);
        group->UpdateItem(ES_PROP_RULER_SIDES, 2, 1);
        group->UpdateItem(ES_PROP_RULER_MARKLEN, 500, 1);
        ruler->SaveProp(&manager, 0);
    }
    EXPECT_EQ(ruler->GetStyle(), 0x06);
    EXPECT_EQ(ruler->GetMarkLength(), 2000);
    esUnRecoder* set = open.undo.GetCurRec();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetCount(), 2);
    for (esUnBase* r = set->GetFirst(); r; r = r->m_pNext) delete r->Undo(&open.undo);
    EXPECT_EQ(ruler->GetStyle(), 0x0D);
    EXPECT_EQ(ruler->GetMarkLength(), 1200);
}

// The graduation and the mark sides are offered as labelled choices from lists.
TEST(Ruler, TheGraduationAndTheSidesAreOfferedAsLabelledChoices)
{
    auto ruler = Ruler(0, 0, -2000, 2000, 0x07);
    esPropManager manager;
    ruler->LoadProp(&manager, 0);
    ASSERT_NO_FATAL_FAILURE(proptest::ExpectDWordItems(
        manager.FindGroup(ES_PROP_RULER), {{ES_PROP_RULER_KIND, 2, 19, 3}, {ES_PROP_RULER_SIDES, 2, 22, 3}}));
}

// For the show: the pen and one figure of the marks; a ruler without marks adds nothing.
TEST(Ruler, LoadsItsMarksIntoTheScene)
{
    estest::SceneStage stage;
    auto ruler = Ruler(0, 1000, 0, 4000, 0x0D);
    ruler->Load(&stage.scene, stage.parent, &stage.dp);
    ASSERT_EQ(stage.parent->GetCount(), 2);
    EXPECT_NE(dynamic_cast<elfPen*>(stage.parent->GetAt(0)), nullptr);
    EXPECT_NE(dynamic_cast<elfPathGeometry*>(stage.parent->GetAt(1)), nullptr);
    auto bare = Ruler(0, 1000, 0, 4000, 0x0C);
    bare->Load(&stage.scene, stage.parent, &stage.dp);
    EXPECT_EQ(stage.parent->GetCount(), 2);
}

// A damaged ruler asking for billions of marks shows its base line alone.
TEST(Ruler, ADamagedRulerWithBillionsOfMarksKeepsItsBaseLineOnly)
{
    auto ruler = Ruler(0, 0, 0, 0, 0x0D, 400);
    auto record = Stored(*ruler, 1);
    std::unique_ptr<esSeg> back(esSeg::Create(ES_SEG_RULER));
    // Unit 1 over ends two billion units either side of the zero.
    record[record.size() - 3] = 1, record[record.size() - 2] = 0;
    Load(*back, std::vector<BYTE>(record.begin() + 2, record.end()), 1);
    back->MovePoint(zPoint(-2000000000, 0), 1, 0, nullptr);
    back->MovePoint(zPoint(2000000000, 0), 2, 0, nullptr);
    EXPECT_EQ(BuiltPoints(*back).size(), 2u);
}
