// The table tools from the document view: both buttons arm drawing a table segment (recorded as
// the table tool), a drag on the canvas leaves one table of one cell as one undo step and ends
// the tool; over a table in table mode the table tool makes the table pencil active instead.
#include <gtest/gtest.h>

#include <afxcmdui.h>
#include <afxwin.h>

#include "app/shell/epcommandids.h"
#include "app/tests/canvasview.h"
#include "app/tests/tableview.h"
#include "app/view/epdocview.h"
#include "document/segments/essegtable.h"
#include "document/shapes/esshapeholder.h"
#include "app/shell/services/epcmdui.h"
#include "app/tests/docfixture.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/estextbox.h"
#include "document/tables/esframetable.h"
#include "document/tables/escell.h"
#include "document/text/estextline.h"
#include "testsupport/testsupport.h"

namespace
{
constexpr int kTableToolCreating = 0x8000000;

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
    bool Enabled(UINT id)
    {
        epCmdUI state(id, 0, 0);
        state.DoUpdate(view, TRUE);
        return state.GetEnabled() != 0;
    }
    std::string Bytes() { return doctest::StoredBytes(*doc); }
    // A press on the canvas's empty part drags out a band in a loop of its own: its release
    // waits in the queue for that loop.
    void QuickPressOnEmptyCanvas(POINT internal)
    {
        const POINT at = agent->DocToClient(Doc(internal), -1);
        ::PostMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        ::SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        session.Advance(600);
        session.PumpUntilIdle();
    }
};
} // namespace

TEST_F(TableToolCanvas, BothButtonsArmTheTableSegmentRecordedAsTheTableTool)
{
    ASSERT_NE(view, nullptr);
    for (UINT id : {epcmd::kTableBox, epcmd::kDrawTable})
    {
        agent->SetActiveTool(0, 1);
        Command(id);
        EXPECT_EQ(agent->GetActiveTool(), kTableToolCreating | ES_SEG_HOLDER_TABLE) << id;
        EXPECT_EQ(agent->GetCreationCommand(), epcmd::kDrawTable) << id;
    }
}

TEST_F(TableToolCanvas, ADragDrawsOneTableOfOneCellAsOneStepAndEndsTheTool)
{
    ASSERT_NE(view, nullptr);
    Command(epcmd::kDrawTable);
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

// A table drawn on the canvas is typed into as a text box is: just drawn, its cell has the caret;
// once left, a click selects the table and a click in its cell then puts the caret there, and a
// double click does both at once. The view's mouse handlers give the table the edit controller;
// each typed letter lands in the cell, and a press on the canvas beside it gives the table up.
TEST_F(TableToolCanvas, AClickOrADoubleClickInACellPutsTheCaretThere)
{
    ASSERT_NE(view, nullptr);
    Command(epcmd::kDrawTable);
    Drag(Doc(POINT{2000, 2000}), Doc(POINT{9000, 6000}));
    ASSERT_EQ(Tables(), 1);
    auto* seg = static_cast<esSegTable*>(FirstTable()->GetSeg());
    esFrameTable* table = seg->GetTable();
    esTextUI* ui = doc->GetTextUI();
    ASSERT_NE(ui, nullptr);
    auto expectInTable = [&](const char* how)
    {
        EXPECT_EQ(ui->GetFT(), table) << how << ": the table has the controller";
        EXPECT_EQ(ui->GetOwnerType(), ES_UI_FRAMETABLE) << how;
        EXPECT_EQ(ui->IsFloattingUI(), 1) << how << ": edited as the canvas's floating text";
    };
    expectInTable("just drawn");
    ::SendMessageW(hwnd, WM_CHAR, 'a', 1);
    session.PumpUntilIdle();

    const zRect box = seg->GetBounds(0, 0);
    const POINT inCell = agent->DocToClient(Doc(POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2}), -1);
    const POINT outside{box.right + 6000, box.bottom + 6000};
    QuickPressOnEmptyCanvas(outside);
    EXPECT_EQ(ui->GetFT(), nullptr) << "a press beside the table gives it up";
    ASSERT_TRUE(Canvas()->IsSelected(FirstTable())) << "and leaves it selected";
    session.Click(hwnd, inCell);
    session.Advance(600);
    session.PumpUntilIdle();
    expectInTable("a click on the selected table");
    ::SendMessageW(hwnd, WM_CHAR, 'b', 1);
    session.PumpUntilIdle();

    // Not selected: a click selects the table, a double click edits its cell.
    QuickPressOnEmptyCanvas(outside);
    ASSERT_EQ(ui->GetFT(), nullptr);
    Canvas()->SetSelObj(nullptr, 3);
    ASSERT_FALSE(Canvas()->IsSelected(FirstTable()));
    session.Click(hwnd, inCell);
    session.Advance(600);
    session.PumpUntilIdle();
    EXPECT_EQ(ui->GetFT(), nullptr) << "the first click selects the table";
    EXPECT_TRUE(Canvas()->IsSelected(FirstTable()));
    Canvas()->SetSelObj(nullptr, 3);
    session.DoubleClick(hwnd, inCell);
    session.Advance(600);
    session.PumpUntilIdle();
    expectInTable("a double click");
    ::SendMessageW(hwnd, WM_CHAR, 'c', 1);
    session.PumpUntilIdle();

    esTextLine* line = table->GetCellByCR(0, 0, 0)->GetFirst();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->length(), 3) << "each letter went into the one cell";
    // The table commands reach the table the click gave the caret to.
    Command(epcmd::kInsertRight);
    EXPECT_EQ(table->GetColCount(), 2) << "Insert Right adds a column to the canvas's table";
}

// A table standing in a text box's paragraph (as a paste of a table puts one there) takes the
// table commands while the box's caret is in one of its cells: each is one step that undo takes
// back, and the box lays itself out around the changed table.
TEST_F(TableToolCanvas, ATableInATextBoxTakesTheTableCommands)
{
    ASSERT_NE(view, nullptr);
    Command(epcmd::kTextBox);
    Drag(Doc(POINT{2000, 2000}), Doc(POINT{14000, 9000}));
    esTextUI* ui = doc->GetTextUI();
    ASSERT_NE(ui, nullptr);
    esTextBox* box = ui->GetTB();
    ASSERT_NE(box, nullptr) << "the drawn box is open for typing";
    auto* para = static_cast<esPara*>(box->GetFirst());
    ASSERT_NE(para, nullptr);
    esObject* made = para->CreateObject(80);
    ASSERT_TRUE(made && made->isKindOf(esTableAnchor::ID()));
    auto* anchor = static_cast<esTableAnchor*>(made);
    auto* table = new esDataTable();
    anchor->AdoptTable(table);
    table->CreateItem(0x20002, doc->GetStyleSheet(), 6000);
    ASSERT_EQ(para->AddChrObj(anchor, 0, nullptr), 1);
    box->SetModifiedFlags(0);
    agent->LayoutPages();
    session.PumpUntilIdle();
    ui->CancelSel(ePos(table->GetCellByCR(0, 0, 0)->GetFirst(), 0, ES_TRIM_NORMAL));
    ui->UpdateSelInfo(1, 1);
    ASSERT_EQ(ui->GetActiveTable(), table) << "the caret stands in the box's table";
    const std::string before = Bytes();
    struct Case
    {
        UINT id;
        WORD columns, rows;
    };
    for (const Case& c :
         {Case{epcmd::kInsertRight, 3, 2}, Case{epcmd::kInsertBelow, 2, 3}, Case{epcmd::kDeleteRows, 2, 1}})
    {
        ui->CancelSel(ePos(table->GetCellByCR(0, 0, 0)->GetFirst(), 0, ES_TRIM_NORMAL));
        ui->UpdateSelInfo(1, 1);
        EXPECT_TRUE(Enabled(c.id)) << c.id;
        Command(c.id);
        EXPECT_EQ(table->GetColCount(), c.columns) << c.id;
        EXPECT_EQ(table->GetRowCount(), c.rows) << c.id;
        agent->UndoRedo(1);
        session.PumpUntilIdle();
        EXPECT_EQ(table->GetColCount(), 2) << c.id << ": one step undone";
        EXPECT_EQ(table->GetRowCount(), 2) << c.id;
        EXPECT_TRUE(Bytes() == before) << c.id << ": undo gives the bytes back";
    }
}

namespace
{
class TableToolText : public textview::TableView
{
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
    Command(epcmd::kDrawTable);
    EXPECT_EQ(agent->GetActiveTool(), esShapeHolder::kTablePencilTool);
    EXPECT_TRUE(viewtest::UpdateOf(view, epcmd::kDrawTable).enabled);
}
