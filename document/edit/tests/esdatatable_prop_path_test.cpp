// A data table's placement items on the way the table commands send them: through the text
// controller's table family and straight to the controller's active table, as the view's width
// and placement commands do; one undo step back to the stored bytes.
#include <gtest/gtest.h>

#include <vector>

#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/edit/tests/boundtable_fixture.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/testing/esobject_fixture.h"

namespace
{
// A body of "ab" and a paragraph holding a 3 x 2 data table inserted by the controller, the
// caret in the table's first cell.
struct CaretInTable : edittest::BodyWithDataTable
{
    CaretInTable() : BodyWithDataTable(0x80020003)
    {
        esCell* cell = table ? table->GetFirstCell() : nullptr;
        if (cell && cell->GetFirst()) ui.CancelSel(ePos(cell->GetFirst(), 0, ES_TRIM_NORMAL));
    }
    // The bag applied in one step by the controller (or, with direct, by its active table).
    void Apply(esPropManager& bag, bool direct)
    {
        Command(
            [&]
            {
                if (direct)
                {
                    esTable* active = ui.GetActiveTable();
                    ASSERT_EQ(active, table);
                    active->SaveProp(&bag, 256);
                }
                else
                    ui.SaveProp(&bag, 256);
            });
    }
};
} // namespace

// The controller's table family reads the placement of the table holding the caret.
TEST(DataTablePropPath, TheControllerReadsTheCaretsTable)
{
    CaretInTable t;
    ASSERT_NE(t.table, nullptr);
    ASSERT_EQ(t.ui.GetActiveTable(), t.table);
    t.table->m_dwFlags = 0x4000 | 0x2000;
    esPropManager bag(t.doc.GetStyleSheet());
    t.ui.LoadProp(&bag, 256);
    esPropGroup* group = bag.FindGroup(0x5700);
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->Find(0x5711), nullptr);
    EXPECT_EQ(group->Find(0x5711)->GetIntValue(), 1);
    EXPECT_EQ(group->Find(0x5710)->GetIntValue(), 2);
    EXPECT_EQ(group->Find(0x570A)->GetIntValue(), 0);
    EXPECT_EQ(group->Find(0x570B)->GetIntValue(), t.table->GetWidth());
}

// Automatic width toggled twice and a placement, each in its own step, by both ways: the
// table takes each, and undo gives back the stored bytes step by step.
TEST(DataTablePropPath, WidthModeAndPlacementReachTheTable)
{
    for (bool direct : {false, true})
    {
        CaretInTable t;
        ASSERT_NE(t.table, nullptr);
        const DWORD firstFlags = t.table->m_dwFlags;
        const std::vector<BYTE> first = t.Stored();
        for (int i = 0; i < 2; i++)
        {
            esPropManager bag(t.doc.GetStyleSheet());
            bag.GetPropGroup(0x5700, nullptr)->UpdateItem(0x570A, (DWORD)(t.table->IsAutoWidthMode() ? 0 : 1), 1);
            t.Apply(bag, direct);
        }
        EXPECT_EQ(t.table->m_dwFlags, firstFlags) << direct;
        const std::vector<BYTE> second = t.Stored();
        EXPECT_NE(second, first) << direct << ": automatic width centred the x offset word";
        EXPECT_EQ(t.table->m_nX, 2) << direct;
        {
            esPropManager bag(t.doc.GetStyleSheet());
            esPropGroup* group = bag.GetPropGroup(0x5700, nullptr);
            group->UpdateItem(0x5711, (DWORD)1, 1);
            group->UpdateItem(0x5710, (DWORD)3, 1);
            t.Apply(bag, direct);
        }
        EXPECT_EQ(t.table->IsWarpping(), 1) << direct;
        EXPECT_EQ(t.table->GetHorizAlign(), 3) << direct;
        ASSERT_EQ(t.doc.OnUnset(1), 1) << direct;
        EXPECT_EQ(t.Stored(), second) << direct;
        ASSERT_EQ(t.doc.OnUnset(1), 1) << direct;
        EXPECT_TRUE(t.table->IsAutoWidthMode()) << direct << ": the second toggle undone";
        ASSERT_EQ(t.doc.OnUnset(1), 1) << direct;
        EXPECT_EQ(t.Stored(), first) << direct;
        EXPECT_FALSE(t.table->IsAutoWidthMode()) << direct;
    }
}
