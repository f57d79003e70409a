// The section line and the hatched surface: made by the factory and the line shape, their built
// points, their pictures on a surface, creation step by step, snapping, scene figures, stored
// bytes and properties with undo.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/core/espagerender.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/geometry/essnapmanager.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/segments/essegsection.h"
#include "document/segments/tests/segdraw_fixture.h"
#include "document/segments/tests/segtest_fixture.h"
#include "document/shapes/esshapeline.h"
#include "document/testing/esobject_fixture.h"
#include "document/testing/scenestage_fixture.h"
#include "document/testing/propitem_fixture.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"

using namespace segtest;

namespace
{
std::vector<BYTE> BuiltTypes(esSeg& seg)
{
    int n = 0;
    seg.GetPoints(n);
    const BYTE* t = seg.GetTypes();
    return t ? std::vector<BYTE>(t, t + n) : std::vector<BYTE>();
}

// A section line on y0 through the xs with the tick length.
std::unique_ptr<esSegSectionLine> Section(LONG y0, std::vector<LONG> xs, int tick)
{
    auto seg = std::make_unique<esSegSectionLine>();
    for (LONG x : xs)
    {
        const POINT p{x, y0};
        seg->AddLines(&p, 1);
    }
    seg->SetTickLength(tick);
    return seg;
}

std::unique_ptr<esSegSurface> Surface(POINT a, POINT b, int spacing)
{
    auto seg = std::make_unique<esSegSurface>(zPoint(a.x, a.y));
    seg->MovePoint(zPoint(b.x, b.y), 1, 0, nullptr);
    if (spacing)
    {
        esPropManager manager;
        seg->LoadProp(&manager, 0);
        manager.FindGroup(ES_PROP_SURFACE)->UpdateItem(ES_PROP_SURFACE_SPACING, spacing / 4, 1);
        seg->SaveProp(&manager, 0);
    }
    return seg;
}

// Draws the segment with a black pen of the width and dash into a fresh white surface.
void Paint(testsupport::DibSurface& dib, esSeg& seg, int width, DWORD dash)
{
    dib.Fill(kWhite);
    segtest::DrawWithPen(dib, {&seg}, segtest::Pen(kBlack, width, dash), kScale);
}

int Px(LONG units)
{
    return (int)(units * kScale);
}
} // namespace

TEST(SectionLine, TheFactoryAndTheLineShapeMakeBothFigures)
{
    const struct
    {
        WORD code;
        const WCHAR* id;
        const WCHAR* base;
    } cases[] = {{ES_SEG_SECTION_LINE, esSegSectionLine::ID(), u"esSeg"},
                 {ES_SEG_SURFACE, esSegSurface::ID(), u"esSegGon"}};
    for (const auto& c : cases)
    {
        std::unique_ptr<esSeg> made(esSeg::Create(c.code));
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(made->isOf(c.id));
        EXPECT_EQ(std::u16string(made->className()), std::u16string(c.base));
        EXPECT_EQ(made->type(), c.code);

        esShapeLine shape(POINT{10, 20}, c.code, 0);
        ASSERT_NE(shape.GetSeg(), nullptr) << std::hex << c.code;
        EXPECT_TRUE(shape.GetSeg()->isOf(c.id));
        EXPECT_EQ(shape.GetSeg()->GetParent(), &shape);
        EXPECT_EQ(shape.m_dwFlags, 0x04000005u | 0x20002u);
        EXPECT_EQ(VerticesOf(*shape.GetSeg()), (std::vector<POINT>{{10, 20}, {10, 20}}));
    }
    esSegSectionLine fresh(zPoint(0, 0));
    EXPECT_EQ(fresh.GetTickLength(), 600);
    esSegSurface surface(zPoint(0, 0));
    EXPECT_EQ(surface.GetSpacing(), 0);
}

// The base line spans the smallest to the largest x on vertex 0's y; one tick per vertex, in
// vertex order; a single vertex builds nothing.
TEST(SectionLine, TheBuiltPointsAreTheBaseLineThenOneTickPerVertex)
{
    auto seg = Section(100, {0, 500, -200}, 600);
    EXPECT_EQ(BuiltPoints(*seg),
              (std::vector<POINT>{{-200, 100}, {500, 100}, {0, 100}, {0, -500}, {500, 100}, {500, -500}, {-200, 100},
                                  {-200, -500}}));
    EXPECT_EQ(BuiltTypes(*seg), (std::vector<BYTE>{0, 1, 0, 1, 0, 1, 0, 1}));

    auto flat = Section(100, {0, 300}, 0);
    const std::vector<POINT> pts = BuiltPoints(*flat);
    ASSERT_EQ(pts.size(), 6u);
    EXPECT_EQ(pts[2], pts[3]) << "zero-length ticks";

    auto one = Section(100, {0}, 600);
    EXPECT_TRUE(BuiltPoints(*one).empty());
}

// Ticks above the line for a positive length, below for a negative one; the base line alone
// takes the pen's dash.
TEST(SectionLine, TicksAreSolidOnTheirSideAndOnlyTheBaseLineIsDashed)
{
    testsupport::DibSurface dib(800, 500);
    const LONG y0 = 3000;
    const int base = Px(y0);
    for (int tick : {1500, -1500})
    {
        for (DWORD dash : {0u, 3u})
        {
            auto seg = Section(y0, {1000, 4000, 7000}, tick);
            Paint(dib, *seg, 30, dash);
            const int x = Px(4000);
            // The middle tick: inked on every row of its side, nothing on the other side.
            const int from = tick > 0 ? Px(y0 - 1400) : base + 4, to = tick > 0 ? base - 4 : Px(y0 + 1400);
            for (int y = from; y < to; y++)
                ASSERT_GT(dib.Count(kBlack, x - 3, y, x + 4, y + 1), 0) << tick << " " << dash << " row " << y;
            const int ofrom = tick > 0 ? base + 4 : Px(y0 - 1400), oto = tick > 0 ? Px(y0 + 1400) : base - 4;
            EXPECT_EQ(dib.Count(kWhite, 0, ofrom, 800, oto), 800 * (oto - ofrom)) << tick << " " << dash;
            // The base line: unbroken when solid, with gaps when dashed.
            int gaps = 0;
            for (int px = Px(1000) + 10; px < Px(7000) - 10; px++)
                if (dib.Count(kWhite, px, base - 3, px + 1, base + 4) == 7) gaps++;
            if (dash)
                EXPECT_GT(gaps, 20) << tick;
            else
                EXPECT_EQ(gaps, 0) << tick;
        }
    }
    ASSERT_TRUE(dib.SavePng(testsupport::OutputDir() + "/segments-section-line.png"));
}

// Clicking the points of the row: the first drag makes the line horizontal (or vertical, the
// segment turned a quarter about its first point), every point sits on the base line, and a
// right click drops the point that followed the pointer.
TEST(SectionLine, CreationPlacesThePointsOnTheBaseLineAndARightClickEndsIt)
{
    {
        esSegSectionLine seg(zPoint(1000, 1000));
        esSnapManager manager;
        manager.PlatformBeginSnap(POINT{3000, 1200}, 200, 0);
        manager.ResetSnapPointPos(POINT{3000, 1200});
        EXPECT_EQ(seg.SetPointPos(&manager, 1, 0, nullptr), 1);
        EXPECT_EQ(VerticesOf(seg), (std::vector<POINT>{{1000, 1000}, {3000, 1000}}));
        EXPECT_EQ(seg.GetTickLength(), 0);
        EXPECT_EQ(manager.GetSnapPoint(0), (POINT{3000, 1000})) << "the pointer is drawn on the line";
        manager.ResetSnapPointPos(POINT{4000, 1500});
        EXPECT_EQ(seg.SetPointPos(&manager, 2, 0, nullptr), 1);
        EXPECT_EQ(VerticesOf(seg), (std::vector<POINT>{{1000, 1000}, {3000, 1000}, {4000, 1000}}));
        EXPECT_EQ(seg.GetTickLength(), 600);
        // The right button: the third point followed the pointer and goes; two remain.
        EXPECT_EQ(seg.SetPointPos(&manager, 0, 0, nullptr), 3);
        EXPECT_EQ(seg.GetVertexCount(), 2);
    }
    {
        esSegSectionLine seg(zPoint(1000, 1000));
        esSnapManager manager;
        manager.PlatformBeginSnap(POINT{1100, 3000}, 200, 0);
        manager.ResetSnapPointPos(POINT{1100, 3000});
        EXPECT_EQ(seg.SetPointPos(&manager, 1, 0, nullptr), 1);
        POINT far{0, 0};
        seg.GetVertex(1, far);
        EXPECT_EQ(far.y, 1000) << "on the base line in the segment's own space";
        EXPECT_EQ(manager.GetSnapPoint(0), (POINT{1000, 3000})) << "a vertical line on the page";
        // A right click with one point after the first: nothing is left to keep.
        EXPECT_EQ(seg.SetPointPos(&manager, 0, 0, nullptr), 2);
    }
}

// Control moves the whole line up or down; otherwise one point slides along it. Every point and
// tick end is a point snap.
TEST(SectionLine, MovesAndSnapTargets)
{
    auto seg = Section(100, {0, 500}, 600);
    seg->MovePoint(zPoint(800, 400), 1, 0, nullptr);
    EXPECT_EQ(VerticesOf(*seg), (std::vector<POINT>{{0, 100}, {800, 100}}));
    seg->MovePoint(zPoint(50, 400), 0, 8, nullptr);
    EXPECT_EQ(VerticesOf(*seg), (std::vector<POINT>{{0, 400}, {800, 400}}));

    for (const POINT& target : {POINT{800, 400}, POINT{800, -200}, POINT{0, -200}})
    {
        esSnapManager manager;
        manager.PlatformBeginSnap(POINT{target.x + 30, target.y + 20}, 200, 2);
        seg->SnapPoint(&manager);
        EXPECT_EQ(manager.GetSnapPoint(0), target);
    }
}

// After the segment's record: the tick length as int32, the spacing as a WORD; both come back
// through the factory.
TEST(SectionLine, BothFiguresStoreTheirValueAfterTheSegmentsRecord)
{
    auto section = Section(100, {0, 500}, -1200);
    std::vector<BYTE> bytes = Stored(*section, 1);
    ASSERT_GE(bytes.size(), 6u);
    EXPECT_EQ(std::vector<BYTE>(bytes.end() - 4, bytes.end()), (std::vector<BYTE>{0x50, 0xFB, 0xFF, 0xFF}));
    std::unique_ptr<esSeg> back(esSeg::Create(ES_SEG_SECTION_LINE));
    Load(*back, std::vector<BYTE>(bytes.begin() + 2, bytes.end()), 1);
    EXPECT_EQ(static_cast<esSegSectionLine*>(back.get())->GetTickLength(), -1200);
    EXPECT_TRUE(back->IsEqual(section.get(), nullptr));
    EXPECT_FALSE(Section(100, {0, 500}, 1200)->IsEqual(section.get(), nullptr));

    auto surface = Surface({0, 0}, {1000, 0}, 800);
    bytes = Stored(*surface, 1);
    EXPECT_EQ(std::vector<BYTE>(bytes.end() - 2, bytes.end()), (std::vector<BYTE>{0x20, 0x03}));
    std::unique_ptr<esSeg> surfaceBack(esSeg::Create(ES_SEG_SURFACE));
    Load(*surfaceBack, std::vector<BYTE>(bytes.begin() + 2, bytes.end()), 1);
    EXPECT_EQ(static_cast<esSegSurface*>(surfaceBack.get())->GetSpacing(), 800);
    EXPECT_TRUE(surfaceBack->IsEqual(surface.get(), nullptr));
    esSegSurface copy;
    copy.CopyFrom(surface.get(), nullptr);
    EXPECT_EQ(copy.GetSpacing(), 800);
}

// The tick's length keeps its side; the side item turns it; one undo record brings it back.
TEST(SectionLine, TheTickLengthAndSideArePropertiesWithUndo)
{
    estest::OpenUndo open;
    auto seg = Section(100, {0, 500}, 600);
    {
        esPropManager manager;
        seg->LoadProp(&manager, 0);
        esPropGroup* group = manager.FindGroup(ES_PROP_SECTION);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->Find(ES_PROP_SECTION_TICK)->GetIntValue(), 150);
        EXPECT_EQ(group->Find(ES_PROP_SECTION_BELOW)->GetDWordValue(), 0u);
        group->UpdateItem(ES_PROP_SECTION_TICK, 250, 1);
        group->UpdateItem(ES_PROP_SECTION_BELOW, 1, 1);
        seg->SaveProp(&manager, 0);
    }
    EXPECT_EQ(seg->GetTickLength(), -1000);
    esUnRecoder* set = open.undo.GetCurRec();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetCount(), 1);
    for (esUnBase* r = set->GetFirst(); r; r = r->m_pNext) delete r->Undo(&open.undo);
    EXPECT_EQ(seg->GetTickLength(), 600);
}

// The side of the ticks is offered as a labelled choice from a list, never as a number to type.
TEST(SectionLine, TheSideOfTheTicksIsOfferedAsALabelledChoice)
{
    for (const LONG tick : {600, -600})
    {
        auto seg = Section(100, {0, 500}, tick);
        esPropManager manager;
        seg->LoadProp(&manager, 0);
        SCOPED_TRACE(tick);
        ASSERT_NO_FATAL_FAILURE(proptest::ExpectDWordItems(
            manager.FindGroup(ES_PROP_SECTION), {{ES_PROP_SECTION_BELOW, 2, 18, tick < 0 ? 1u : 0u}}));
    }
}

// The line, then strokes one spacing apart running back at 45 degrees to the right of the
// line's direction: below a line drawn to the right, above one drawn to the left.
TEST(HatchedSurface, StrokesLieOnTheRightOfTheLinesDirection)
{
    auto right = Surface({0, 0}, {1000, 0}, 200);
    EXPECT_EQ(BuiltPoints(*right), (std::vector<POINT>{{0, 0},
                                                       {1000, 0},
                                                       {200, 0},
                                                       {0, 200},
                                                       {400, 0},
                                                       {200, 200},
                                                       {600, 0},
                                                       {400, 200},
                                                       {800, 0},
                                                       {600, 200},
                                                       {1000, 0},
                                                       {800, 200}}));
    EXPECT_EQ(BuiltTypes(*right), (std::vector<BYTE>{0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}));

    auto left = Surface({1000, 0}, {0, 0}, 500);
    const std::vector<POINT> pts = BuiltPoints(*left);
    ASSERT_EQ(pts.size(), 6u);
    EXPECT_EQ(pts[2], (POINT{500, 0}));
    EXPECT_EQ(pts[3], (POINT{1000, -500}));

    // Shorter than the spacing: no strokes. No spacing: built with 200, which stays.
    EXPECT_EQ(BuiltPoints(*Surface({0, 0}, {400, 0}, 500)).size(), 2u);
    auto unset = Surface({0, 0}, {400, 0}, 0);
    EXPECT_EQ(BuiltPoints(*unset).size(), 6u);
    EXPECT_EQ(unset->GetSpacing(), 200);
}

// Drawn with a 30-unit pen: the line, and thin strokes below it only.
TEST(HatchedSurface, TheStrokesAreDrawnBelowALineDrawnToTheRight)
{
    testsupport::DibSurface dib(800, 500);
    auto seg = Surface({1000, 3000}, {7000, 3000}, 1000);
    Paint(dib, *seg, 30, 0);
    ASSERT_TRUE(dib.SavePng(testsupport::OutputDir() + "/segments-surface.png"));
    const int base = Px(3000);
    for (int x = Px(1100); x < Px(6900); x += 5)
        ASSERT_GT(dib.Count(kBlack, x, base - 2, x + 1, base + 3), 0) << "the line at " << x;
    // The stroke from (4000, 3000) back to (3000, 4000): its middle (3500, 3500).
    EXPECT_GT(dib.Count(kBlack, Px(3500) - 2, Px(3500) - 2, Px(3500) + 3, Px(3500) + 3), 0);
    // Above the line: nothing.
    EXPECT_EQ(dib.Count(kWhite, 0, 0, 800, base - 4), 800 * (base - 4));
    // Between two strokes, below the line: clear.
    EXPECT_EQ(dib.Count(kWhite, Px(3800), Px(3700), Px(3900), Px(3800)), (Px(3900) - Px(3800)) * (Px(3800) - Px(3700)));
}

// Press at one end and drag the other: a short drag leaves spacing 0 (built as 200) while it
// goes on; the end of the creation sets 500.
TEST(HatchedSurface, CreationDragsTheFarEndAndEndsWithSpacing500)
{
    for (POINT to : {POINT{300, 300}, POINT{600, 0}})
    {
        esSegSurface seg(zPoint(0, 0));
        esSnapManager manager;
        manager.PlatformBeginSnap(to, 200, 0);
        manager.ResetSnapPointPos(to);
        EXPECT_EQ(seg.SetPointPos(&manager, 1, 0, nullptr), 1);
        EXPECT_EQ(VerticesOf(seg)[1], to);
        EXPECT_EQ(seg.GetSpacing(), to.x >= 500 ? 500 : 0);
        EXPECT_EQ(seg.SetPointPos(&manager, 2, 0, nullptr), 2);
        EXPECT_EQ(seg.GetSpacing(), 500);
    }
}

// The spacing property is an undo step; the line alone is offered to snapping.
TEST(HatchedSurface, TheSpacingIsAPropertyWithUndoAndOnlyTheLineSnaps)
{
    estest::OpenUndo open;
    auto seg = Surface({0, 0}, {1000, 0}, 0);
    {
        esPropManager manager;
        seg->LoadProp(&manager, 0);
        manager.FindGroup(ES_PROP_SURFACE)->UpdateItem(ES_PROP_SURFACE_SPACING, 100, 1);
        seg->SaveProp(&manager, 0);
    }
    EXPECT_EQ(seg->GetSpacing(), 400);
    EXPECT_EQ(BuiltPoints(*seg).size(), 6u);
    esUnRecoder* set = open.undo.GetCurRec();
    ASSERT_NE(set, nullptr);
    for (esUnBase* r = set->GetFirst(); r; r = r->m_pNext) delete r->Undo(&open.undo);
    EXPECT_EQ(seg->GetSpacing(), 0);
}

// For the show: the section line loads a plain pen and its ticks, then its pen and the base
// line; the surface its pen and the line, then a 60-wide pen and the strokes.
TEST(HatchedSurface, BothFiguresLoadTwoPensAndTwoFiguresIntoTheScene)
{
    estest::SceneStage stage;
    stage.pen.m_crColor = 0xFF102030;
    stage.pen.m_nWidth = 90;
    auto section = Section(1000, {1000, 3000}, 600);
    auto surface = Surface({1000, 1000}, {3000, 1000}, 500);
    for (esSeg* seg : {static_cast<esSeg*>(section.get()), static_cast<esSeg*>(surface.get())})
    {
        const int before = stage.parent->GetCount();
        seg->Load(&stage.scene, stage.parent, &stage.dp);
        ASSERT_EQ(stage.parent->GetCount(), before + 4);
        int pens = 0, figures = 0;
        for (int i = before; i < before + 4; i++)
        {
            if (dynamic_cast<elfPen*>(stage.parent->GetAt(i))) pens++;
            if (dynamic_cast<elfPathGeometry*>(stage.parent->GetAt(i))) figures++;
        }
        EXPECT_EQ(pens, 2);
        EXPECT_EQ(figures, 2);
        if (seg == surface.get())
        {
            auto* thin = dynamic_cast<elfPen*>(stage.parent->GetAt(before + 2));
            ASSERT_NE(thin, nullptr);
            EXPECT_FLOAT_EQ(thin->GetWidth(), 60.0f);
        }
    }
}

// Damaged sizes are held: a surface two billion units long gets a bounded number of strokes.
TEST(HatchedSurface, AHugeSurfaceGetsABoundedNumberOfStrokes)
{
    auto seg = Surface({-1000000000, 0}, {1000000000, 0}, 0);
    const size_t n = BuiltPoints(*seg).size();
    EXPECT_GT(n, 2u);
    EXPECT_LE(n, 2u + 2u * 200000u);
}
