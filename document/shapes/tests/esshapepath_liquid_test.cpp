// Path shapes and their liquid and fill beyond drawing: the level dragged with its record, the
// liquid and brightness records undone and redone, the liquid in the show's scene, scheme
// colours made concrete, the edge-decoration outline and a texture's origin.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/brushes/esbrush.h"
#include "document/brushes/esliquid.h"
#include "document/core/esbrushinfo.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/dimensions/esedgegraph.h"
#include "document/geometry/essnapmanager.h"
#include "document/scene/elfliguid.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/shapes/esshapepath.h"
#include "document/shapes/tests/shapetest_fixture.h"
#include "document/style/escolorscheme.h"
#include "document/testing/drawfigures_fixture.h"
#include "document/testing/scenestage_fixture.h"

using shapetest::ActiveUndo;
using shapetest::RecordCodes;

namespace
{
// The closed square (0, 1000)-(1000, 2000).
std::unique_ptr<esShapePath> Vessel()
{
    return shapetest::PathOf({{0, 1000}, {1000, 1000}, {1000, 2000}, {0, 2000}, {0, 1000}},
                             {0, 1, 1, 1, 0x81});
}

esLiquid* Liquid(WORD level)
{
    auto* liquid = new esLiquid();
    liquid->m_wLevel = level;
    liquid->m_crFill = 0xFF0000FF;
    return liquid;
}

// The pointer of a snap cycle at p (nothing to snap to, so the snapped point is p).
struct Pointer
{
    esSnapManager manager;
    explicit Pointer(POINT p) { manager.PlatformBeginSnap(p, 3, 0); }
};
} // namespace

// The level follows the pointer within the vessel (above it full, below it empty), the snapped
// point moves onto the level line's middle, and the release records the level the drag started
// from, once; a path without a liquid has no level to drag.
TEST(ShapePathLiquid, TheLevelFollowsTheDragWithinTheVesselAndIsRecordedOnRelease)
{
    ActiveUndo a;
    auto path = Vessel();
    EXPECT_EQ(path->SetLiquidHight(0, nullptr), 0);
    esLiquid* liquid = Liquid(200);
    path->SetLiquid(liquid);

    EXPECT_EQ(path->SetLiquidHight(0, nullptr), 1);
    struct Step
    {
        POINT pointer;
        WORD level;
        LONG snappedY;
    } steps[] = {{{300, 1250}, 750, 1250}, {{300, 500}, 1000, 1000}, {{900, 2600}, 0, 2000}, {{10, 1600}, 400, 1600}};
    for (const Step& s : steps)
    {
        Pointer p(s.pointer);
        EXPECT_EQ(path->SetLiquidHight(1, &p.manager), 1);
        EXPECT_EQ(liquid->m_wLevel, s.level) << s.pointer.y;
        EXPECT_EQ(p.manager.GetSnapPoint(0).x, 500);
        EXPECT_EQ(p.manager.GetSnapPoint(0).y, s.snappedY);
    }
    EXPECT_TRUE(RecordCodes(a.u.undo).empty());
    EXPECT_EQ(path->SetLiquidHight(2, nullptr), 1);
    EXPECT_EQ(RecordCodes(a.u.undo), (std::vector<WORD>{ES_UNDO_LIQUID_LEVEL}));

    // Undone, the level the drag started from; redone, where it ended.
    shapetest::Records redo = shapetest::UndoSet(a.u.undo);
    EXPECT_EQ(liquid->m_wLevel, 200);
    shapetest::Redo(redo, a.u.undo);
    EXPECT_EQ(liquid->m_wLevel, 400);

    // A drag that ends where it started records nothing.
    ActiveUndo b;
    EXPECT_EQ(path->SetLiquidHight(0, nullptr), 1);
    EXPECT_EQ(path->SetLiquidHight(2, nullptr), 0);
    EXPECT_TRUE(RecordCodes(b.u.undo).empty());
}

// A liquid that was never given a vessel (no height) cannot be dragged: nothing to divide by.
TEST(ShapePathLiquid, ALiquidWithoutAVesselIgnoresTheDrag)
{
    esLiquid liquid;
    liquid.m_wLevel = 300;
    Pointer p(POINT{0, 0});
    EXPECT_EQ(liquid.SetLiquidHight(1, nullptr, nullptr, &p.manager), 0);
    EXPECT_EQ(liquid.m_wLevel, 300);
    EXPECT_EQ(liquid.SetLiquidHight(1, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(liquid.SetLiquidHight(5, nullptr, nullptr, nullptr), 0);
}

// The dialog's liquid items and the brightness item, undone and redone together: each value
// goes back to where it was, then forward to what the dialog set.
TEST(ShapePathLiquid, LiquidAndBrightnessRecordsUndoAndRedoTheirValues)
{
    ActiveUndo a;
    auto path = Vessel();
    esLiquid* liquid = Liquid(200);
    liquid->m_crLine = 0xFF000000;
    liquid->m_dwStyle = 0x0100;
    path->SetLiquid(liquid);

    esPropManager manager(&a.u.sheet);
    path->LoadProp(&manager, 0x40);
    esPropGroup* group = manager.FindGroup(ES_PROP_LIQUID);
    ASSERT_NE(group, nullptr);
    group->UpdateItem(ES_UNDO_LIQUID_LEVEL, 650, 1);
    group->UpdateItem(ES_UNDO_LIQUID_LINE_COLOR, (int)0xFF00FF00, 1);
    group->UpdateItem(ES_UNDO_LIQUID_FILL_COLOR, (int)0xFFFF0000, 1);
    group->UpdateItem(ES_UNDO_LIQUID_STYLE, 0x0300, 1);
    path->SaveProp(&manager, 0x40);

    esPropManager fill(&a.u.sheet);
    path->LoadProp(&fill, 8 | 0x02000000);
    esPropGroup* fillGroup = fill.FindGroup(1280);
    ASSERT_NE(fillGroup, nullptr);
    fillGroup->UpdateItem(1282, 40, 1);
    path->SaveProp(&fill, 8 | 0x02000000);
    ASSERT_EQ(RecordCodes(a.u.undo).size(), 5u);

    shapetest::Records redo = shapetest::UndoSet(a.u.undo);
    EXPECT_EQ(liquid->m_wLevel, 200);
    EXPECT_EQ(liquid->m_crLine, 0xFF000000u);
    EXPECT_EQ(liquid->m_crFill, 0xFF0000FFu);
    EXPECT_EQ(liquid->m_dwStyle, 0x0100u);
    EXPECT_EQ(path->GetBright(), 100);

    shapetest::Redo(redo, a.u.undo);
    EXPECT_EQ(liquid->m_wLevel, 650);
    EXPECT_EQ(liquid->m_crLine, 0xFF00FF00u);
    EXPECT_EQ(liquid->m_crFill, 0xFFFF0000u);
    EXPECT_EQ(liquid->m_dwStyle, 0x0300u);
    EXPECT_EQ(path->GetBright(), 40);
}

// In the show the liquid comes with the pen, its rectangle the vessel's raised to the level,
// and the outline geometry shows it (mode bit 8); a level of 0 adds no liquid.
TEST(ShapePathLiquid, TheLiquidLoadsIntoTheShowUpToItsLevel)
{
    estest::SceneStage stage;
    struct Case
    {
        WORD level;
        bool loaded;
        LONG top;
    } cases[] = {{250, true, 1750}, {1000, true, 1000}, {0, false, 0}};
    for (const Case& c : cases)
    {
        auto path = Vessel();
        path->SetLiquid(Liquid(c.level));
        elfSubject* subject = path->Load(&stage.scene, stage.parent);
        ASSERT_NE(subject, nullptr);
        const elfLiguid* liquid = nullptr;
        int mode = 0;
        for (int i = 0; i < subject->GetCount(); i++)
        {
            if (auto* l = dynamic_cast<elfLiguid*>(subject->GetAt(i))) liquid = l;
            if (auto* g = dynamic_cast<elfPathGeometry*>(subject->GetAt(i))) mode |= g->GetMode();
        }
        EXPECT_EQ(liquid != nullptr, c.loaded) << c.level;
        EXPECT_EQ((mode & 8) != 0, c.loaded) << c.level;
        if (!liquid) continue;
        EXPECT_EQ(liquid->GetRect().top, c.top);
        EXPECT_EQ(liquid->GetRect().bottom, 2000);
        EXPECT_EQ(liquid->GetLevel(), c.level);
        EXPECT_EQ(liquid->GetFillColor(), 0xFF0000FFu);
    }
    // The liquid's height is truncated: level 1 of a vessel 999 high is no height at all.
    EXPECT_EQ(elfLiguid::LevelHeight(999, 1), 0);
    EXPECT_EQ(elfLiguid::LevelHeight(1000, 500), 500);
}

// Scheme colours of the pen and of a solid or hatched fill become the scheme's own; the old fill
// is recorded once and comes back on undo; concrete colours record nothing.
TEST(ShapePathLiquid, SchemeColoursOfPenAndFillBecomeConcreteWithUndo)
{
    ActiveUndo a;
    const esColorScheme scheme;
    auto path = Vessel();
    path->GetPenInfo()->m_crColor = 0xFF01;
    path->SetBrush(new esSolidBrush(0xFF05));
    path->ToFixColor(&scheme);
    EXPECT_EQ(path->GetPenInfo()->m_crColor, scheme.GetColor(0xFF01));
    EXPECT_EQ(static_cast<esSolidBrush*>(path->GetBrush())->GetColor(), scheme.GetColor(0xFF05));
    EXPECT_EQ(RecordCodes(a.u.undo), (std::vector<WORD>{ES_PROP_PEN_COLOR, ES_UNDO_PATH_BRUSH_REPLACED}));
    shapetest::UndoSet(a.u.undo);
    ASSERT_NE(path->GetBrush(), nullptr);
    EXPECT_EQ(static_cast<esSolidBrush*>(path->GetBrush())->GetColor(), 0xFF05u);

    // A hatch fixes its fore and back colours each by itself; concrete colours stay.
    esHatchBrush hatch(1, 0xFF000000, 0xFF03, 255);
    EXPECT_EQ(hatch.IsHasAutoColor(), 1);
    hatch.ToFixColor(&scheme, nullptr);
    EXPECT_EQ(hatch.IsHasAutoColor(), 0);
    esBrushInfo info;
    hatch.GetBrushInfo(&info);
    EXPECT_EQ(info.m_crHatch, 0xFF000000u);
    EXPECT_EQ(info.m_crHatchBack, scheme.GetColor(0xFF03));
    esHatchBrush again(1, 0xFF000000, 0xFF03, 255);
    again.ToFixColor(&scheme, nullptr);
    again.ToFixColor(&scheme, nullptr);
    EXPECT_EQ(again.IsEqual(&hatch), 1);

    ActiveUndo b;
    auto fixed = Vessel();
    fixed->GetPenInfo()->m_crColor = 0xFF000000;
    fixed->SetBrush(new esSolidBrush(0xFF00FF00));
    fixed->ToFixColor(&scheme);
    EXPECT_TRUE(RecordCodes(b.u.undo).empty());
}

// The edge outline: one shape of every list's points, closed for a closed path, with the pen's
// colour and width, the brightness and dash in its style word and a copy of the fill; a matrix
// moves the points.
TEST(ShapePathLiquid, TheEdgeOutlineCarriesThePointsPenFillAndBrightness)
{
    auto path = Vessel();
    path->SetBrush(new esSolidBrush(0xFFFF0000));
    path->GetPenInfo()->m_crColor = 0xFF000000;
    path->GetPenInfo()->m_nWidth = 120;
    path->GetPenInfo()->m_dwStyle = 3;
    etGroup group;
    Gdiplus::Matrix right(1, 0, 0, 1, 500, 0);
    EXPECT_EQ(path->LoadEdge(&group, &right), 0u);
    ASSERT_NE(group.GetHead(), nullptr);
    etShape* shape = group.GetHead()->IsShape();
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->GetCount(), 5);
    EXPECT_EQ(shape->GetPoints()[0].x, 500);
    EXPECT_EQ(shape->GetPoints()[2].x, 1500);
    EXPECT_EQ(shape->GetPoints()[2].y, 2000);
    EXPECT_TRUE(shape->GetTypes()[4] & 0x80);
    EXPECT_EQ(shape->m_crLine, 0xFF000000u);
    EXPECT_EQ(shape->m_wLineWidth, 120);
    EXPECT_EQ(shape->m_wStyle & 0xF, 3);
    EXPECT_EQ(shape->GetBrushBright(), 100);
    ASSERT_NE(shape->GetBrush(), nullptr);
    EXPECT_NE(shape->GetBrush(), path->GetBrush());
    EXPECT_EQ(shape->GetBrush()->IsEqual(path->GetBrush()), 1);

    // Open, the figure stays open; without a fill there is none.
    path->OpenCanvas(nullptr);
    path->SetBrush(nullptr);
    etGroup open;
    path->LoadEdge(&open, nullptr);
    etShape* outline = open.GetHead()->IsShape();
    ASSERT_NE(outline, nullptr);
    EXPECT_FALSE(outline->GetTypes()[outline->GetCount() - 1] & 0x80);
    EXPECT_EQ(outline->GetPoints()[0].x, 0);
    EXPECT_EQ(outline->GetBrush(), nullptr);
}

// A texture chosen in the dialog starts its tiles at the outline's top-left corner.
TEST(ShapePathLiquid, ATextureFillStartsItsTilesAtTheOutlinesCorner)
{
    ActiveUndo a;
    auto path = Vessel();
    esBrushInfo info;
    info.m_byType = ES_BRUSH_TEXTURE;
    info.m_dwChanged = ES_BI_TYPE;
    path->UpdateBrush(&a.u.sheet, &info);
    EXPECT_EQ(info.m_fFocusX, 0.0f);
    EXPECT_EQ(info.m_fFocusY, 1000.0f);
}

// A path whose flags do not offer a liquid neither gives one to the bag nor takes one from it.
TEST(ShapePathLiquid, APathThatOffersNoLiquidTakesNone)
{
    ActiveUndo a;
    auto vessel = Vessel();
    auto plain = Vessel();
    plain->m_dwFlags &= ~0x40u;
    esPropManager manager(&a.u.sheet);
    plain->LoadProp(&manager, 0x40);
    EXPECT_EQ(manager.FindGroup(ES_PROP_LIQUID), nullptr);
    vessel->LoadProp(&manager, 0x40);
    esPropGroup* group = manager.FindGroup(ES_PROP_LIQUID);
    ASSERT_NE(group, nullptr);
    group->UpdateItem(ES_PROP_LIQUID_ON, 1, 1);
    group->UpdateItem(ES_UNDO_LIQUID_LEVEL, 400, 1);
    plain->SaveProp(&manager, 0x40);
    vessel->SaveProp(&manager, 0x40);
    EXPECT_EQ(plain->GetLiquid(), nullptr);
    ASSERT_NE(vessel->GetLiquid(), nullptr);
    EXPECT_EQ(vessel->GetLiquid()->m_wLevel, 400);
}
