// A data table's default animation from its text menu: offered while the caret stands in the
// table, checked while the table may take the default animation, one undo step each way.
#include "app/tests/tableview.h"

#include <afxcmdui.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "app/agents/epviewmenu.h"
#include "app/view/epdocview.h"
#include "app/view/epview.h"
#include "document/core/esundo.h"

namespace
{
// Drives one toggle command on a data table that is put into the body text afresh for each test.
// The tests place the caret, read the command's state through the view's update rule, send the
// command, and then read the flag from the table itself, so the menu state and the stored property
// are checked separately.
class TableAnimation : public textview::TableView
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so the tests use view and table
        // without null checks.
        ASSERT_NE(view, nullptr);
        table = PutTable(u"ab");
        ASSERT_NE(table, nullptr);
    }
    // Enabled and checked as the command's update rule answers them.
    std::pair<BOOL, int> State(UINT id)
    {
        const viewtest::CommandState s = viewtest::UpdateOf(view, id);
        return {s.enabled, s.checked};
    }
    void CaretInTable()
    {
        ui->CancelSel(ePos(table->GetCellByCR(0, 0, FALSE)->GetFirst(), 0, ES_TRIM_NORMAL));
        ui->UpdateSelInfo(1, 1);
    }
    esDataTable* table = nullptr;
};
} // namespace

TEST_F(TableAnimation, TheTextMenuTogglesItWithUndo)
{
    CaretInTable();
    const std::vector<UINT> entries = epViewMenu::TextEntries(agent, 0);
    EXPECT_NE(std::find(entries.begin(), entries.end(), EP_ID_TABLE_DEF_ANIMAT), entries.end());
    EXPECT_EQ(State(EP_ID_TABLE_DEF_ANIMAT), (std::pair<BOOL, int>{TRUE, 0}));

    Command(EP_ID_TABLE_DEF_ANIMAT);
    EXPECT_EQ(table->IsAllowDefAnimat(), 1);
    EXPECT_EQ(State(EP_ID_TABLE_DEF_ANIMAT), (std::pair<BOOL, int>{TRUE, 1}));
    // Read before the undo below, which moves the history's current record.
    esUnRecoder* step = doc->get_ppl()->GetUndoObj()->GetCurActiveRec();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->GetCommand(), 633) << "one step of the table's properties";

    Command(EP_ID_EDIT_UNDO_STEP);
    EXPECT_EQ(table->IsAllowDefAnimat(), 0) << "one undo takes it back";
    Command(EP_ID_EDIT_REDO_STEP);
    EXPECT_EQ(table->IsAllowDefAnimat(), 1);
    // The flag has gone 0, 1, 0 by undo and 1 by redo, so this run starts from 1 and must give 0.
    Command(EP_ID_TABLE_DEF_ANIMAT);
    EXPECT_EQ(table->IsAllowDefAnimat(), 0) << "the command turns it off again";
}

TEST_F(TableAnimation, OutsideADataTableItIsNotOffered)
{
    ui->CancelSel(ePos(paras[0], 0, ES_TRIM_NORMAL));
    ui->UpdateSelInfo(1, 1);
    EXPECT_EQ(State(EP_ID_TABLE_DEF_ANIMAT).first, FALSE) << "no table under the caret";
    // Sent although the rule has just answered disabled, so the table's flag is tested too.
    Command(EP_ID_TABLE_DEF_ANIMAT);
    EXPECT_EQ(table->IsAllowDefAnimat(), 0) << "and nothing changes";
}
