// The table commands from the document view: split (its dialog), equal row heights and column
// widths, delete cells (the dialog only when the table asks for a choice), delete rows, columns
// and the table, clear the cells, the table properties dialog; each one undo step that Ctrl+Z
// takes back to the stored bytes and redo brings again. The update rules follow the
// controller's codes.
#include "app/tests/countdialog.h"
#include "app/tests/tableview.h"

#include <afxcmdui.h>

#include <string>
#include <vector>

#include "app/dialogs/page/epdlgdelcells.h"
#include "app/dialogs/page/epdlgsplit.h"
#include "app/dialogs/page/epdlgtableprop.h"
#include "app/dialogs/page/eptabcellprop.h"
#include "app/shell/epcommandids.h"
#include "app/shell/services/epcmdui.h"
#include "app/view/epview.h"
#include "document/canvas/escanvas.h"
#include "document/core/esundo.h"
#include "document/edit/esselector.h"
#include "document/segments/essegtable.h"
#include "document/shapes/esshapebase.h"
#include "document/tables/esframetable.h"
#include "document/testing/esobject_fixture.h"
#include "ui/frame/xbuttonvalue.h"

namespace
{
const apptest::CountDialog kSplitDialog{IDD_SPLITCELLS, IDC_SPLIT_COLUMNS, IDC_SPLIT_ROWS};

class TableCommands : public textview::TableView
{
protected:
    void SetUp() override
    {
        ASSERT_NE(view, nullptr);
        table = PutTable(u"ab");
        ASSERT_NE(table, nullptr);
        CaretIn(0, 0);
    }

    std::vector<BYTE> Stored() { return estest::StoreBytes(*body, doc->GetStyleSheet()); }
    esUndo* History() { return doc->get_ppl()->GetUndoObj(); }
    // The step the next undo takes back.
    esUnRecoder* Current() { return History()->GetCurActiveRec(); }
    BOOL Enabled(UINT id) { return viewtest::UpdateOf(view, id).enabled; }
    esCell* Cell(int c, int r) const { return table->GetCellByCR(c, r, FALSE); }
    esPara* ParaOf(int c, int r) const { return static_cast<esPara*>(Cell(c, r)->GetFirst()); }
    void CaretIn(int c, int r)
    {
        ui->CancelSel(ePos(ParaOf(c, r), 0, ES_TRIM_NORMAL));
        ui->UpdateSelInfo(1, 1);
    }
    // The block from cell (c0, r0) to cell (c1, r1).
    void Block(int c0, int r0, int c1, int r1)
    {
        ASSERT_EQ(ui->GetSelector()->SelectTableColumns(Cell(c0, r0), Cell(c1, r1)), 1);
        ui->UpdateSelInfo(1, 1);
    }
    // The first data table in the body's text, or null.
    esDataTable* FindTable() const
    {
        for (esTextLine* line = body->GetFirstCell()->GetFirst(); line; line = line->m_pNext)
            for (int i = 0; i < line->length(); i++)
                if (esObject* obj = line->GetChrObj(i); obj && obj->isKindOf(esTableAnchor::ID()))
                    return static_cast<esTableAnchor*>(obj)->GetTable();
        return nullptr;
    }
    // The grid row by row: each place's cell text, "=" where the cell left of it spans it too.
    std::u16string Grid() const
    {
        esDataTable* now = FindTable();
        if (!now) return u"none";
        std::u16string out;
        for (int r = 0; r < now->GetRowCount(); r++)
        {
            for (int c = 0; c < now->GetColCount(); c++)
            {
                esCell* cell = now->GetCellByCR(c, r, FALSE);
                if (c && cell == now->GetCellByCR(c - 1, r, FALSE))
                    out += u"=";
                else if (cell)
                    out += linetest::Text(*static_cast<esPara*>(cell->GetFirst()));
                out += u",";
            }
            out += u"|";
        }
        return out;
    }
    // The command just run made one step of its undo number; undo gives before back, redo the
    // bytes the command left.
    void ExpectOneStep(const std::vector<BYTE>& before, esUnRecoder* prior, int undo)
    {
        ASSERT_NE(Current(), prior);
        ASSERT_NE(Current(), nullptr);
        EXPECT_EQ(Current()->GetCommand(), undo);
        EXPECT_EQ(History()->CanUnNext(), 0);
        const std::vector<BYTE> after = Stored();
        EXPECT_NE(after, before) << "the command changed the table";
        Command(EP_ID_EDIT_UNDO_STEP);
        EXPECT_EQ(Stored(), before) << "one undo restores the stored bytes";
        EXPECT_EQ(Current(), prior);
        Command(EP_ID_EDIT_REDO_STEP);
        EXPECT_EQ(Stored(), after) << "redo gives the command's bytes again";
        table = FindTable();
    }
    // Answers the next split dialog with the counts, then OK.
    void AnswerSplit(const std::u16string& columns, const std::u16string& rows)
    {
        apptest::AnswerCounts(session, kSplitDialog, columns, rows);
    }

    esDataTable* table = nullptr;
};

// The table commands' update rule: the controller's code that enables each in a table.
struct Rule
{
    UINT id;
    UINT code; // 0: always enabled in a table
};
const Rule kTableRules[] = {
    {epcmd::kSplitCells, 3},        {epcmd::kDeleteCells, 10},      {epcmd::kDeleteRows, 10},
    {epcmd::kDeleteColumns, 10},    {epcmd::kClearCells, 11},       {EP_ID_EQUAL_ROW_HEIGHTS, 9},
    {EP_ID_EQUAL_COLUMN_WIDTHS, 9}, {epcmd::kDeleteTableParts, 12}, {epcmd::kMergeCells, 2},
    {epcmd::kCellFill, 0},          {epcmd::kTableProperties, 0},
};
} // namespace

TEST_F(TableCommands, SplitOffersOneByOneWhichChangesNothingAndSplitsAMergedCellBackAsOneStep)
{
    Block(0, 0, 1, 0);
    Command(epcmd::kMergeCells);
    ASSERT_EQ(Cell(0, 0), Cell(1, 0));
    CaretIn(0, 0);
    const std::vector<BYTE> merged = Stored();

    // The defaults are one column and one row: OK splits nothing.
    std::u16string offered[2];
    apptest::ReadOfferedCounts(session, kSplitDialog, offered, IDOK);
    Command(epcmd::kSplitCells);
    session.ExpectModalsDone();
    EXPECT_EQ(offered[0], u"1");
    EXPECT_EQ(offered[1], u"1");
    EXPECT_EQ(Cell(0, 0), Cell(1, 0));
    EXPECT_EQ(Stored(), merged);

    // 21 columns are beyond the limit: OK keeps the dialog open; Cancel then leaves.
    bool stayed = false;
    apptest::TypeBeyondLimit(session, kSplitDialog, u"21", stayed);
    esUnRecoder* const prior = Current();
    Command(epcmd::kSplitCells);
    session.ExpectModalsDone();
    EXPECT_TRUE(stayed);
    EXPECT_EQ(Current(), prior);
    EXPECT_EQ(Stored(), merged);

    AnswerSplit(u"2", u"1");
    Command(epcmd::kSplitCells);
    session.ExpectModalsDone();
    EXPECT_NE(Cell(0, 0), Cell(1, 0));
    EXPECT_EQ(table->GetColCount(), 3);
    ExpectOneStep(merged, prior, 551);
    ASSERT_NE(table, nullptr);
    EXPECT_NE(Cell(0, 0), Cell(1, 0));
}

TEST_F(TableCommands, EqualSizesGiveTheBlocksColumnsOneWidthAndItsRowsOneHeight)
{
    table->SetColWidth(0, 4000);
    table->SetColWidth(1, 2000);
    table->SetColWidth(2, 3000);
    table->SetRowHeight(0, 1800);
    table->SetRowHeight(1, 600);
    table->SetModifiedFlags(0);
    Block(0, 0, 2, 1);
    std::vector<BYTE> before = Stored();
    esUnRecoder* prior = Current();
    Command(EP_ID_EQUAL_COLUMN_WIDTHS);
    EXPECT_EQ(table->GetColWidth(0), 3000);
    EXPECT_EQ(table->GetColWidth(1), 3000);
    EXPECT_EQ(table->GetColWidth(2), 3000);
    ExpectOneStep(before, prior, 562);

    const int first = table->GetRowHeight(0), second = table->GetRowHeight(1);
    ASSERT_NE(first, second);
    Block(0, 0, 2, 1);
    before = Stored();
    prior = Current();
    Command(EP_ID_EQUAL_ROW_HEIGHTS);
    EXPECT_EQ(table->GetRowHeight(0), table->GetRowHeight(1));
    EXPECT_EQ(table->GetColWidth(0), 3000) << "the widths stay";
    ExpectOneStep(before, prior, 563);
}

TEST_F(TableCommands, DeleteCellsStartsTheDialogAtTheTablesChoiceAndDeletesWithItsIndexPlusOne)
{
    // Each cell named by its place, so that every way of deleting leaves another grid.
    for (int r = 0; r < table->GetRowCount(); r++)
        for (int c = 0; c < table->GetColCount(); c++)
        {
            const std::u16string name{char16_t(u'a' + c), char16_t(u'0' + r)};
            ParaOf(c, r)->InsertString(name.data(), (int)name.size(), 0, -1);
        }
    table->SetModifiedFlags(0);
    CaretIn(0, 0);
    const std::vector<BYTE> before = Stored();
    const std::u16string grid = Grid();
    esUnRecoder* const prior = Current();
    const int answer = ui->DeleteCells(-1);
    ASSERT_GE(answer, 0);
    ASSERT_NE(answer, 0x10000) << "one cell of a larger table asks for a choice";

    // Cancel deletes nothing.
    session.OnModal(IDD_DELCELLS, [&](HWND) { session.Click(IDC_DELCELLS_CANCEL); });
    Command(epcmd::kDeleteCells);
    session.ExpectModalsDone();
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(Current(), prior);

    // OK with the first choice unchanged.
    int checked = -1;
    session.OnModal(IDD_DELCELLS,
                    [&](HWND dialog)
                    {
                        for (int id = IDC_DELCELLS_FIRST; id <= IDC_DELCELLS_LAST; id++)
                            if (::IsDlgButtonChecked(dialog, id) == BST_CHECKED) checked = id - IDC_DELCELLS_FIRST;
                        session.Click(IDC_DELCELLS_OK);
                    });
    Command(epcmd::kDeleteCells);
    session.ExpectModalsDone();
    ASSERT_GE(checked, 0);
    EXPECT_EQ(checked, epDlgDelCells::FirstChoice(answer)) << "the first neighbour the table offers";
    const std::u16string byDialog = Grid();
    EXPECT_NE(byDialog, grid);
    ExpectOneStep(before, prior, 566);
    Command(EP_ID_EDIT_UNDO_STEP);
    ASSERT_EQ(Grid(), grid);

    // The same as the table's delete with the chosen index plus 1, and unlike the others.
    for (int option = 1; option <= 6; option++)
    {
        SCOPED_TRACE(option);
        table = FindTable();
        CaretIn(0, 0);
        ASSERT_NE(agent->OnBeginModify(566), nullptr);
        const int done = ui->DeleteCells(option);
        agent->OnEndModify(1, 0);
        table = FindTable();
        if (option == checked + 1)
        {
            EXPECT_EQ(Grid(), byDialog);
        }
        else if (done)
        {
            EXPECT_NE(Grid(), byDialog);
        }
        if (done) Command(EP_ID_EDIT_UNDO_STEP);
        table = FindTable();
        ASSERT_EQ(Grid(), grid);
    }
}

TEST_F(TableCommands, DeleteCellsOfTheWholeTableAsksNothingAndTakesTheTable)
{
    Block(0, 0, 2, 1);
    ASSERT_EQ(ui->DeleteCells(-1), 0x10000);
    const std::vector<BYTE> before = Stored();
    esUnRecoder* const prior = Current();
    Command(epcmd::kDeleteCells); // no dialog may open
    session.ExpectModalsDone();
    EXPECT_EQ(FindTable(), nullptr);
    ExpectOneStep(before, prior, 566);
    EXPECT_EQ(table, nullptr);
}

TEST_F(TableCommands, RowsColumnsAndTheTableAreDeletedEachAsOneStep)
{
    struct Case
    {
        UINT id;
        int undo;
        int columns, rows; // what remains; 0 when the table goes
    };
    const Case cases[] = {
        {epcmd::kDeleteRows, 566, 3, 1},
        {epcmd::kDeleteColumns, 566, 2, 2},
        {epcmd::kDeleteTableParts, 567, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        table = FindTable();
        ASSERT_NE(table, nullptr);
        CaretIn(1, 0);
        const std::vector<BYTE> before = Stored();
        esUnRecoder* const prior = Current();
        Command(c.id);
        esDataTable* left = FindTable();
        if (c.columns)
        {
            ASSERT_NE(left, nullptr);
            EXPECT_EQ(left->GetColCount(), c.columns);
            EXPECT_EQ(left->GetRowCount(), c.rows);
        }
        else
        {
            EXPECT_EQ(left, nullptr);
        }
        ExpectOneStep(before, prior, c.undo);
        Command(EP_ID_EDIT_UNDO_STEP);
        ASSERT_EQ(Stored(), before);
    }
}

// Selecting one block and then another leaves the first in the selector's backup chain until the
// next repaint: deleting rows or columns takes only the block shown, never the replaced one, in
// one step that undo takes back.
TEST_F(TableCommands, DeletingRowsOrColumnsTakesOnlyTheCurrentBlockNotTheOneItReplaced)
{
    for (int r = 0; r < table->GetRowCount(); r++)
        for (int c = 0; c < table->GetColCount(); c++)
        {
            const std::u16string name{char16_t(u'a' + c), char16_t(u'0' + r)};
            ParaOf(c, r)->InsertString(name.data(), (int)name.size(), 0, -1);
        }
    table->SetModifiedFlags(0);
    struct Case
    {
        UINT id;
        int earlier[4], current[4]; // c0, r0, c1, r1
        const char16_t* grid;
    };
    const Case cases[] = {
        {epcmd::kDeleteColumns, {0, 0, 0, 1}, {1, 0, 1, 1}, u"aba0,c0,|aba1,c1,|"},
        {epcmd::kDeleteColumns, {2, 0, 2, 1}, {0, 0, 0, 1}, u"b0,c0,|b1,c1,|"},
        {epcmd::kDeleteRows, {0, 0, 2, 0}, {0, 1, 2, 1}, u"aba0,b0,c0,|"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(&c - cases);
        table = FindTable();
        ASSERT_NE(table, nullptr);
        const std::vector<BYTE> before = Stored();
        const std::u16string grid = Grid();
        esUnRecoder* const prior = Current();
        ASSERT_NO_FATAL_FAILURE(Block(c.earlier[0], c.earlier[1], c.earlier[2], c.earlier[3]));
        ASSERT_NO_FATAL_FAILURE(Block(c.current[0], c.current[1], c.current[2], c.current[3]));
        ASSERT_NE(ui->GetSelector()->backup(), nullptr) << "the earlier block waits for the repaint";
        Command(c.id);
        EXPECT_EQ(Grid(), c.grid);
        ExpectOneStep(before, prior, 566);
        Command(EP_ID_EDIT_UNDO_STEP);
        ASSERT_EQ(Grid(), grid);
    }
}

TEST_F(TableCommands, ClearCellsEmptiesTheSelectedCellsAndKeepsThem)
{
    Block(0, 0, 1, 1);
    const std::vector<BYTE> before = Stored();
    esUnRecoder* const prior = Current();
    Command(epcmd::kClearCells);
    EXPECT_EQ(ParaOf(0, 0)->length(), 0);
    EXPECT_EQ(ParaOf(0, 1)->length(), 0);
    EXPECT_EQ(table->GetColCount(), 3);
    EXPECT_EQ(table->GetRowCount(), 2);
    EXPECT_NE(Cell(0, 0), Cell(1, 0)) << "no cell merged or lost";
    EXPECT_EQ(ui->GetSelState(), 0) << "the selection collapses to the caret";
    ExpectOneStep(before, prior, 567);
    EXPECT_EQ(ParaOf(0, 0)->length(), 0);
}

TEST_F(TableCommands, TablePropertiesShowTheMarginsAndApplyWhatChangedAsOneStep)
{
    const std::vector<BYTE> before = Stored();
    esUnRecoder* const prior = Current();
    session.OnModal(IDD_TABLEPROP, [&](HWND) { session.Click(IDC_TABLEPROP_CANCEL); });
    Command(epcmd::kTableProperties);
    session.ExpectModalsDone();
    EXPECT_EQ(Current(), prior);

    // The cell margins and the leading, in millimetres (a document unit is 1/400 mm).
    const int edits[] = {IDC_CELLPROP_LEFT, IDC_CELLPROP_RIGHT, IDC_CELLPROP_TOP, IDC_CELLPROP_BOTTOM,
                         IDC_CELLPROP_LEADING};
    std::u16string shown[5];
    int pages = 0;
    session.OnModal(IDD_TABLEPROP,
                    [&](HWND dialog)
                    {
                        pages = (int)::SendMessageW(session.Find(dialog, IDC_TABLEPROP_TAB), TCM_GETITEMCOUNT, 0, 0);
                        session.Tab(IDC_TABLEPROP_TAB).Select(1);
                        for (int i = 0; i < 5; i++) shown[i] = session.Edit(edits[i]).Text();
                        session.Edit(IDC_CELLPROP_LEFT).Type(u"3");
                        session.Edit(IDC_CELLPROP_LEADING).Type(u"0.1");
                        session.Click(IDC_TABLEPROP_OK);
                    });
    Command(epcmd::kTableProperties);
    session.ExpectModalsDone();
    EXPECT_EQ(pages, 2) << "a data table has the table and the cell page";
    EXPECT_EQ(shown[0].substr(0, 4), u"2.00");
    EXPECT_EQ(shown[1].substr(0, 4), u"2.00");
    EXPECT_EQ(shown[2].substr(0, 4), u"0.50");
    EXPECT_EQ(shown[3].substr(0, 4), u"0.50");
    EXPECT_EQ(shown[4].substr(0, 4), u"0.00");
    EXPECT_EQ(table->m_wLeftMargin, 1200);
    EXPECT_EQ(table->m_wCellSpacing, 40);
    EXPECT_EQ(table->m_wRightMargin, 800) << "an unchanged value stays";
    ExpectOneStep(before, prior, 568);
    EXPECT_EQ(table->m_wLeftMargin, 1200);
}

TEST_F(TableCommands, WithoutAMainFrameTheCellColourChangesNothing)
{
    const std::vector<BYTE> before = Stored();
    esUnRecoder* const prior = Current();
    ASSERT_EQ(agent->GetMainFrame(), nullptr);
    Command(epcmd::kCellFill);
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(Current(), prior);
}

TEST_F(TableCommands, UpdateRulesFollowTheControllersCodesInATableAndOfferOnlyTheColourInTheBody)
{
    for (int selection = 0; selection < 2; selection++)
    {
        if (selection)
            Block(0, 0, 1, 1);
        else
            CaretIn(1, 1);
        for (const Rule& rule : kTableRules)
        {
            const BOOL expected = rule.code ? ui->UpdateCommandUI(nullptr, rule.code) != 0 : TRUE;
            EXPECT_EQ(Enabled(rule.id), expected) << rule.id << " selection " << selection;
        }
    }
    EXPECT_TRUE(Enabled(epcmd::kMergeCells)) << "a block of cells merges";
    CaretIn(1, 1);
    EXPECT_FALSE(Enabled(epcmd::kMergeCells)) << "one cell does not";

    // The text menu asks the table properties' rule whether to end with it.
    epCmdUI menuEntry(epcmd::kTableProperties, 0, 0);
    menuEntry.DoUpdate(view, FALSE);
    EXPECT_TRUE(menuEntry.GetEnabled()) << "the cells' menu offers the table properties";

    // In the flowing body out of table mode only the colour is offered.
    ui->CancelSel(ePos(paras[0], 0, ES_TRIM_NORMAL));
    ui->UpdateSelInfo(1, 1);
    for (const Rule& rule : kTableRules)
        EXPECT_EQ(Enabled(rule.id), rule.id == epcmd::kCellFill) << rule.id;
    epCmdUI bodyEntry(epcmd::kTableProperties, 0, 0);
    bodyEntry.DoUpdate(view, FALSE);
    EXPECT_FALSE(bodyEntry.GetEnabled()) << "the body's menu does not";
}

TEST(TableDialogs, DeleteCellsStartsAtWholeRowsAndSplitAtOneByOne)
{
    EXPECT_EQ(epDlgDelCells(nullptr).GetChoice(), epDlgDelCells::kWholeRows);
    epDlgSplit split(nullptr);
    EXPECT_EQ(split.GetColumns(), 1);
    EXPECT_EQ(split.GetRows(), 1);
}

TEST_F(TableCommands, AFrameTableOnACanvasFollowsTheTableRuleAndKeepsItsTable)
{
    // A mini table on a canvas in the text: a frame table, edited through its own controller.
    ui->CancelSel(ePos(paras[0], 3, ES_TRIM_NORMAL));
    xCommandParameters::m_nCmdID = epcmd::kMiniTable;
    xCommandParameters::m_dwParam = xCommandParameters::PackCounts(3, 2);
    Command(epcmd::kMiniTable);
    xCommandParameters::m_nCmdID = 0;
    esObject* obj = paras[0]->GetChrObj(3);
    ASSERT_NE(obj, nullptr);
    ASSERT_TRUE(obj->isKindOf(esEmbedder::ID()));
    esShapeBase* shape = static_cast<esEmbedder*>(obj)->GetCanvas()->GetFirstChild();
    ASSERT_NE(shape, nullptr);
    esFrameTable* frame = static_cast<esSegTable*>(shape->GetSeg())->GetTable();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(ui->SetTextUI(frame), 1);
    ui->CancelSel(ePos(frame->GetFirstCell()->GetFirst(), 0, ES_TRIM_NORMAL));
    ui->UpdateSelInfo(1, 1);
    ASSERT_NE(agent->GetTUI(ES_TUI_FRAMETABLE), nullptr);

    // The table rule as in a page-body table: the controller's codes decide.
    for (const Rule& rule : kTableRules)
    {
        const BOOL expected = rule.code ? ui->UpdateCommandUI(nullptr, rule.code) != 0 : TRUE;
        EXPECT_EQ(Enabled(rule.id), expected) << rule.id;
    }
    EXPECT_TRUE(Enabled(epcmd::kDeleteRows));
    EXPECT_FALSE(Enabled(epcmd::kDeleteTableParts)) << "the shape's table is not deleted from its text";

    // Deleting the table changes nothing; deleting the caret's row is one step.
    esUnRecoder* const prior = Current();
    const int rows = frame->GetRowCount();
    const std::vector<BYTE> before = estest::StoreBytes(*frame, doc->GetStyleSheet());
    Command(epcmd::kDeleteTableParts);
    session.ExpectModalsDone();
    EXPECT_EQ(Current(), prior);
    EXPECT_EQ(frame->GetRowCount(), rows);
    Command(epcmd::kDeleteRows);
    EXPECT_EQ(frame->GetRowCount(), rows - 1);
    ASSERT_NE(Current(), prior);
    EXPECT_EQ(Current()->GetCommand(), 566);
    Command(EP_ID_EDIT_UNDO_STEP);
    EXPECT_EQ(frame->GetRowCount(), rows);
    EXPECT_EQ(estest::StoreBytes(*frame, doc->GetStyleSheet()), before) << "undone to the table's bytes";
    EXPECT_EQ(Current(), prior);
    ui->SetTextUI(body);
}
