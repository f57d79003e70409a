// The table tab's deletes on the controller: the delete kinds asked and applied, the whole
// data table through its anchor, and an ordinary table that is no data table left alone.
#include <gtest/gtest.h>
#include <vector>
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
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/esobject_fixture.h"

namespace
{
// A body of one paragraph "ab" and a data table of three columns and two rows in a paragraph
// of its own after it; the caret in the table's first cell.
struct TableDeleting : edittest::BodyWithDataTable
{
    // Every test leans on this 3 by 2 grid: GetCellByCR takes column then row, both from zero, so
    // (2, 1, 0) is the last cell.
    TableDeleting() : BodyWithDataTable(0x80030002) {}
};
} // namespace

TEST(TableDeletes, AskingForTheKindsChangesNothingAndLeavesTheCaret)
{
    TableDeleting t;
    ASSERT_NE(t.table, nullptr);
    esCell* second = t.table->GetCellByCR(1, 0, 0);
    // The text goes in before the snapshot is taken, so the final byte comparison covers it, and
    // it gives the caret a position 1 to stand at.
    linetest::Fill(*static_cast<esPara*>(second->GetFirst()), u"xy", 0);
    const std::vector<BYTE> before = t.Stored();
    t.ui.CancelSel(ePos(second->GetFirst(), 1, ES_TRIM_NORMAL));
    // Counted after the caret is placed, so only the DeleteCells call can account for a
    // difference.
    const int steps = t.doc.get_ppl()->GetUndoObj()->GetCount();
    // With -1 the call only reports which kinds are possible; the next test passes a real kind, 5,
    // and reads the result as success.
    const int kinds = t.ui.DeleteCells(-1);
    EXPECT_NE(kinds, 0) << "a data table offers delete kinds";
    EXPECT_EQ(t.ui.caret().Owner(), second->GetFirst());
    EXPECT_EQ(t.ui.caret().Pos(), 1);
    EXPECT_EQ(t.Table(), t.table);
    EXPECT_EQ(t.table->GetColCount(), 3);
    EXPECT_EQ(t.table->GetRowCount(), 2);
    EXPECT_EQ(t.doc.get_ppl()->GetUndoObj()->GetCount(), steps);
    EXPECT_EQ(t.Stored(), before);
}

TEST(TableDeletes, AKindThatLeavesNoCellDeletesTheTableThroughItsAnchorAsOneStep)
{
    TableDeleting t;
    ASSERT_NE(t.table, nullptr);
    const std::vector<BYTE> before = t.Stored();
    // The anchor takes one character of this paragraph, so the length must drop by exactly one.
    const int length = t.body.Para(1)->length();
    int result = 0;
    // Whole rows over every row of the table.
    ASSERT_EQ(t.ui.GetSelector()->SelectTableColumns(t.table->GetCellByCR(0, 0, 0), t.table->GetCellByCR(2, 1, 0)), 1);
    t.Command([&] { result = t.ui.DeleteCells(5); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(t.Table(), nullptr) << "the anchor character went";
    // A paragraph that has gone counts as length 0. If it held just the anchor, length was 1 and 0
    // is expected, whether the paragraph stays empty or is removed.
    EXPECT_EQ(t.body.Para(1) ? t.body.Para(1)->length() : 0, length - 1);
    EXPECT_EQ(t.ui.GetSelState(), 0);
    ASSERT_EQ(t.doc.OnUnset(1), 1);
    // The table is looked up afresh, since t.table may no longer be valid once the delete has run.
    // The stored bytes, not the pointer, then prove the restore.
    ASSERT_NE(t.Table(), nullptr);
    EXPECT_EQ(t.Stored(), before);
}

TEST(TableDeletes, DeleteTableTakesTheDataTableAndRefusesAnOrdinaryTable)
{
    TableDeleting t;
    ASSERT_NE(t.table, nullptr);
    const std::vector<BYTE> before = t.Stored();
    // The body's own table is no data table.
    t.ui.CancelSel(ePos(t.body.Para(0), 1, ES_TRIM_NORMAL));
    // Shows that the caret does have an active table here, so the 0 below is a refusal of that
    // kind of table and not a failure to find one.
    ASSERT_NE(t.ui.GetActiveTable(), nullptr);
    EXPECT_EQ(t.ui.DeleteTable(), 0);
    EXPECT_EQ(t.Table(), t.table);

    // No cells are selected this time: a caret in the last cell is enough to name the table to
    // delete.
    t.ui.CancelSel(ePos(t.table->GetCellByCR(2, 1, 0)->GetFirst(), 0, ES_TRIM_NORMAL));
    int result = 0;
    t.Command([&] { result = t.ui.DeleteTable(); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(t.Table(), nullptr);
    ASSERT_EQ(t.doc.OnUnset(1), 1);
    EXPECT_EQ(t.Stored(), before);
}

TEST(TableDeletes, ClearingCellsEmptiesThemAndKeepsTheGrid)
{
    TableDeleting t;
    ASSERT_NE(t.table, nullptr);
    // All three cells of row 0 get text but only columns 0 and 1 are selected, leaving column 2 to
    // show that clearing stops at the selection.
    for (int c = 0; c < 3; c++)
        linetest::Fill(*static_cast<esPara*>(t.table->GetCellByCR(c, 0, 0)->GetFirst()), u"cell", 0);
    const std::vector<BYTE> before = t.Stored();
    ASSERT_EQ(t.ui.GetSelector()->SelectTableColumns(t.table->GetCellByCR(0, 0, 0), t.table->GetCellByCR(1, 0, 0)), 1);
    t.Command([&] { t.ui.ClearCells(); });
    EXPECT_EQ(t.table->GetCellByCR(0, 0, 0)->GetFirst()->length(), 0);
    EXPECT_EQ(t.table->GetCellByCR(1, 0, 0)->GetFirst()->length(), 0);
    EXPECT_EQ(linetest::Text(*t.table->GetCellByCR(2, 0, 0)->GetFirst()), u"cell");
    EXPECT_EQ(t.table->GetColCount(), 3);
    EXPECT_EQ(t.ui.GetSelState(), 0);
    ASSERT_EQ(t.doc.OnUnset(1), 1);
    EXPECT_EQ(t.Stored(), before);
}

TEST(TableDeletes, TighteningGivesOnlyTheSelectedRowsAutomaticHeights)
{
    TableDeleting t;
    ASSERT_NE(t.table, nullptr);
    // Set before the command runs, so undoing the tightening must return row 0 to 900 and not to
    // its height before this line.
    t.table->SetRowHeight(0, 900);
    t.table->SetRowHeight(1, 700);
    // The first row's cells.
    ASSERT_EQ(t.ui.GetSelector()->SelectTableColumns(t.table->GetCellByCR(0, 0, 0), t.table->GetCellByCR(2, 0, 0)), 1);
    t.Command([&] { t.ui.TightenTableHeight(); });
    // A height of 0 stands for automatic.
    EXPECT_EQ(t.table->GetRowHeight(0), 0);
    EXPECT_EQ(t.table->GetRowHeight(1), 700) << "not selected";
    ASSERT_EQ(t.doc.OnUnset(1), 1);
    EXPECT_EQ(t.table->GetRowHeight(0), 900);

    // Without cells selected nothing is tightened.
    t.ui.CancelSel(ePos(t.body.Para(0), 1, ES_TRIM_NORMAL));
    t.ui.TightenTableHeight();
    // This check depends on the undo above: had row 0 stayed at 0, a wrongly applied tightening
    // would go unnoticed.
    EXPECT_EQ(t.table->GetRowHeight(0), 900);
    EXPECT_EQ(t.table->GetRowHeight(1), 700);
}
