// Path shapes through the shape dialog's property items: the liquid switched on and off with
// its undo records, and the fill and brightness items applied.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/brushes/esbrush.h"
#include "document/brushes/esliquid.h"
#include "document/core/esbrushinfo.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/shapes/esshapepath.h"
#include "document/shapes/tests/shapetest_fixture.h"
#include "document/testing/drawfigures_fixture.h"

using shapetest::ActiveUndo;
using shapetest::RecordCodes;

namespace
{
std::unique_ptr<esShapePath> Box()
{
    return std::unique_ptr<esShapePath>(
        shapetest::PolylinePath({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}}, true));
}

// The liquid switch set by the dialog and applied.
void SwitchLiquid(esShapePath& path, esStyleSheet* sheet, int on)
{
    esPropManager manager(sheet);
    path.LoadProp(&manager, 0x40);
    esPropGroup* group = manager.FindGroup(ES_PROP_LIQUID);
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->Find(ES_PROP_LIQUID_ON), nullptr);
    EXPECT_EQ(group->Find(ES_PROP_LIQUID_ON)->GetIntValue(), path.GetLiquid() ? 1 : 0);
    group->UpdateItem(ES_PROP_LIQUID_ON, on, 1);
    path.SaveProp(&manager, 0x40);
}
} // namespace

// Switching the liquid on records its addition and, once, the flags with the group-liquid bit;
// switching it off records its data.
TEST(ShapePathProps, TheLiquidSwitchRecordsItsAdditionTheFlagsOnceAndItsRemoval)
{
    ActiveUndo a;
    auto path = Box();
    path->m_dwFlags &= ~0x400000u;
    SwitchLiquid(*path, &a.u.sheet, 1);
    ASSERT_NE(path->GetLiquid(), nullptr);
    EXPECT_TRUE(path->m_dwFlags & 0x400000u);
    EXPECT_EQ(RecordCodes(a.u.undo), (std::vector<WORD>{ES_UNDO_PATH_LIQUID_ADDED, ES_UNDO_SHAPE_FLAGS}));

    SwitchLiquid(*path, &a.u.sheet, 0);
    EXPECT_EQ(path->GetLiquid(), nullptr);
    SwitchLiquid(*path, &a.u.sheet, 1);
    EXPECT_EQ(RecordCodes(a.u.undo), (std::vector<WORD>{ES_UNDO_PATH_LIQUID_ADDED, ES_UNDO_SHAPE_FLAGS,
                                                         ES_UNDO_PATH_LIQUID_REMOVED, ES_UNDO_PATH_LIQUID_ADDED}));
}

// The liquid's level item changed in the dialog moves the level, the old one recorded.
TEST(ShapePathProps, TheLiquidsLevelItemMovesTheLevel)
{
    ActiveUndo a;
    auto path = Box();
    auto* liquid = new esLiquid();
    liquid->m_wLevel = 200;
    path->SetLiquid(liquid);
    esPropManager manager(&a.u.sheet);
    path->LoadProp(&manager, 0x40);
    esPropGroup* group = manager.FindGroup(ES_PROP_LIQUID);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Find(ES_UNDO_LIQUID_LEVEL)->GetIntValue(), 200);
    group->UpdateItem(ES_UNDO_LIQUID_LEVEL, 700, 1);
    path->SaveProp(&manager, 0x40);
    EXPECT_EQ(liquid->m_wLevel, 700);
    EXPECT_EQ(RecordCodes(a.u.undo), (std::vector<WORD>{ES_UNDO_LIQUID_LEVEL}));
}

// The fill item applies the dialog's fill; the brightness item its byte, recorded.
TEST(ShapePathProps, TheFillAndBrightnessItemsApplyWithRecords)
{
    ActiveUndo a;
    auto path = Box();
    esPropManager manager(&a.u.sheet);
    path->LoadProp(&manager, 8 | 0x02000000);
    esPropGroup* group = manager.FindGroup(1280);
    ASSERT_NE(group, nullptr);
    esPropItem* brush = group->Find(1281);
    ASSERT_NE(brush, nullptr);
    ASSERT_NE(brush->GetBrushInfo(), nullptr);
    EXPECT_EQ(group->Find(1282)->GetIntValue(), 100);
    esBrushInfo* info = brush->GetBrushInfo();
    info->m_byType = ES_BRUSH_SOLID;
    info->m_crSolid = 0xFF00FF00;
    info->m_byAlpha = 255;
    info->m_dwChanged = ES_BI_TYPE;
    brush->SetModifyState(0);
    group->UpdateItem(1282, 60, 1);
    path->SaveProp(&manager, 8 | 0x02000000);
    ASSERT_NE(path->GetBrush(), nullptr);
    EXPECT_EQ(static_cast<esSolidBrush*>(path->GetBrush())->GetColor(), 0xFF00FF00u);
    EXPECT_EQ(path->GetBright(), 60);
    EXPECT_EQ(RecordCodes(a.u.undo), (std::vector<WORD>{ES_UNDO_PATH_BRUSH_ADDED, ES_UNDO_PATH_BRIGHT}));
}
