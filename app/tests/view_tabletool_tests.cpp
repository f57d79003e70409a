// The table tools from the document view: both buttons arm drawing a table segment (recorded as
// the table tool), a drag on the canvas leaves one table of one cell as one undo step and ends
// the tool; over a table in table mode the table tool makes the table pencil active instead.
#include <gtest/gtest.h>

#include <afxcmdui.h>
#include <afxwin.h>

#include "app/tests/canvasview.h"
#include "app/tests/tableview.h"
#include "document/segments/essegtable.h"
#include "document/shapes/esshapeholder.h"
#include "document/tables/esframetable.h"
#include "testsupport/testsupport.h"

namespace
{
constexpr int kTableToolCreating = 0x8000000;
constexpr UINT kCmdTableBox = 33237, kCmdTableTool = 33238;

class TableToolCanvas : public viewtest::CanvasView
{
protected:
    TableToolCanvas() { ShowCanvasAround(POINT{3000, 3000}); }
    void Command(UINT id)
    {
        ::SendMessageW(hwnd, WM_COMMAND, id, 0);
        session.PumpUntilIdle();
    }
    int Tables()
    {
        int n = 0;
        for (esShapeBase* s = Canvas()->GetFirstChild(); s; s = s->GetNext())
            n += s->GetSeg() && s->GetSeg()->isOf(esSegTable::ID());
        return n;
    }
    esShapeHolder* FirstTable()
    {
        for (esShapeBase* s = Canvas()->GetFirstChild(); s; s = s->GetNext())
            if (s->GetSeg() && s->GetSeg()->isOf(esSegTable::ID())) return static_cast<esShapeHolder*>(s);
        return nullptr;
    }
    void Drag(POINT from, POINT to)
    {
        agent->OnCreateMouse(from, 0, WM_LBUTTONDOWN);
        agent->OnCreateMouse(POINT{(from.x + to.x) / 2, (from.y + to.y) / 2}, 0, WM_MOUSEMOVE);
        agent->OnCreateMouse(to, 0, WM_MOUSEMOVE);
        PlatformClockAdvance(500);
        agent->OnCreateMouse(to, 0, WM_LBUTTONUP);
        session.PumpUntilIdle();
    }
};
} // namespace

TEST_F(TableToolCanvas, BothButtonsArmTheTableSegmentRecordedAsTheTableTool)
{
    ASSERT_NE(view, nullptr);
    for (UINT id : {kCmdTableBox, kCmdTableTool})
    {
        agent->SetActiveTool(0, 1);
        Command(id);
        EXPECT_EQ(agent->GetActiveTool(), kTableToolCreating | ES_SEG_HOLDER_TABLE) << id;
        EXPECT_EQ(agent->GetCreationCommand(), kCmdTableTool) << id;
    }
}

TEST_F(TableToolCanvas, ADragDrawsOneTableOfOneCellAsOneStepAndEndsTheTool)
{
    ASSERT_NE(view, nullptr);
    Command(kCmdTableTool);
    const POINT from = Doc(POINT{2000, 2000}), to = Doc(POINT{9000, 6000});
    Drag(from, to);
    ASSERT_EQ(Tables(), 1) << "the drag drew a table";
    esShapeHolder* holder = FirstTable();
    auto* seg = static_cast<esSegTable*>(holder->GetSeg());
    EXPECT_EQ(seg->GetTable()->GetColCount(), 1);
    EXPECT_EQ(seg->GetTable()->GetRowCount(), 1);
    EXPECT_EQ(holder->GetPenInfo()->m_crColor, 0u) << "no outline of the holder's own";
    const zRect r = seg->GetBounds(0, 0);
    EXPECT_GT(r.Width(), 4000) << "the table spans the drag";
    EXPECT_GT(r.Height(), 2000);
    EXPECT_EQ(agent->GetActiveTool(), 0) << "the tool ends with the table";
    // Another drag draws nothing more.
    Drag(Doc(POINT{2000, 8000}), Doc(POINT{9000, 12000}));
    EXPECT_EQ(Tables(), 1);
    agent->UndoRedo(1);
    EXPECT_EQ(Tables(), 0) << "one step takes it away";
    agent->UndoRedo(0);
    EXPECT_EQ(Tables(), 1) << "and redo brings it back";
}

namespace
{
class TableToolText : public textview::TableView
{
protected:
    void Command(UINT id)
    {
        view->SendMessage(WM_COMMAND, id, 0);
        session.PumpUntilIdle();
    }
};
} // namespace

TEST_F(TableToolText, OverATableInTableModeTheTableToolIsThePencil)
{
    ASSERT_NE(view, nullptr);
    esDataTable* table = PutTable(u"ab");
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->IsTableMode());
    ui->CancelSel(ePos(table->GetCellByCR(1, 1, FALSE)->GetFirst(), 0, ES_TRIM_NORMAL));
    ui->UpdateSelInfo(1, 1);
    Command(kCmdTableTool);
    EXPECT_EQ(agent->GetActiveTool(), esShapeHolder::kTablePencilTool);
    CCmdUI cmd;
    cmd.m_nID = kCmdTableTool;
    cmd.DoUpdate(view, FALSE);
    EXPECT_TRUE(cmd.m_bEnabled);
}
