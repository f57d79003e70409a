// Tables from the document view: Insert Table (Ctrl+T) asks for the size, or takes the one a
// table picker sent, and puts the table into the page text at the caret as one undo step; Merge
// Cells (Ctrl+M) joins the selected cells as one step. The new-table dialog clamps what it is
// given and keeps a size beyond its limits out.
#include <gtest/gtest.h>

#include <vector>

#include <afxwin.h>
#include <afxframe.h>
#include <afxview.h>

#include "app/shell/epcommandids.h"
#include "app/tests/countdialog.h"
#include "app/tests/keytableloop.h"
#include "app/dialogs/page/epdlgaddtable.h"
#include "app/shell/epdocument.h"
#include "app/shell/epmainframe.h"
#include "app/shell/epresources.h"
#include "app/shell/services/epcmdui.h"
#include "app/view/epdocview.h"
#include "app/view/epmfcwnd.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esframetable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "app/tests/viewfixture.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/layout_linecolumn.h"
#include "document/testing/esobject_fixture.h"
#include "document/testing/pages_fixture.h"
#include "platform/testing/uidriver.h"
#include "platform/user/include/user_backend.h"
#include "ui/frame/xbuttonvalue.h"

namespace
{
const apptest::CountDialog kAddTableDialog{IDD_ADDTABLE, IDC_ADDTABLE_COLUMNS, IDC_ADDTABLE_ROWS};

// A writing page whose body holds "before" and "after", the caret between "bef" and "ore", in a
// document view.
class TableView : public ::testing::Test
{
protected:
    TableView() : doc(new epDocument(nullptr))
    {
        doc->AddRef();
        body = doctest::WritingBody(doc);
        layouttest::LineColumn flow(40000);
        for (const char16_t* text : {u"before", u"after"})
        {
            auto* para = new esPara();
            linetest::Fill(*para, text, 0);
            body->GetFirstCell()->Append(para);
            flow.Layout(*para, doc->GetStyleSheet());
            para->EraseModifyFlags(1);
        }
        doc->AdjustLayoutPages(1);

        view = viewtest::OpenTextView(session, doc, body, ePos(Para(0), 3, ES_TRIM_NORMAL),
                                      CRect(0, 0, 900, 700));
    }
    ~TableView() override
    {
        viewtest::CloseTextView(session, doc, view);
        doc->Release();
    }

    esTextUI* ui() { return doc->GetTextUI(); }
    esUndo* History() { return doc->get_ppl()->GetUndoObj(); }
    esPara* Para(int i) const
    {
        esTextLine* line = body->GetFirstCell()->GetFirst();
        while (i-- > 0 && line) line = line->m_pNext;
        return static_cast<esPara*>(line);
    }
    int Count() const
    {
        int n = 0;
        for (esTextLine* line = body->GetFirstCell()->GetFirst(); line; line = line->m_pNext) n++;
        return n;
    }
    esDataTable* TableIn(int i) const
    {
        esPara* para = Para(i);
        esObject* obj = para && para->length() > 0 ? para->GetChrObj(0) : nullptr;
        return obj && obj->isKindOf(esTableAnchor::ID()) ? static_cast<esTableAnchor*>(obj)->GetTable() : nullptr;
    }
    // Answers the next new-table dialog with the counts, then OK.
    void AnswerSize(const std::u16string& columns, const std::u16string& rows)
    {
        apptest::AnswerCounts(session, kAddTableDialog, columns, rows);
    }

    // A 3 x 3 table through the dialog, at the caret: the table, or null.
    esDataTable* InsertThreeByThree()
    {
        AnswerSize(u"3", u"3");
        view->SendMessage(WM_COMMAND, epcmd::kInsertTable, 0);
        session.ExpectModalsDone();
        return TableIn(1);
    }

    ui::Session session;
    epDocument* doc;
    esTopTable* body = nullptr;
    epDocView* view = nullptr;
};
} // namespace

TEST(AddTableDialog, CountsAreClampedAndPackedIntoTheSizeWord)
{
    epDlgAddTable low(nullptr, 0, -3);
    EXPECT_EQ(low.GetColumns(), 1);
    EXPECT_EQ(low.GetRows(), 1);
    EXPECT_EQ(low.GetTableSize(), 0x80010001u);
    epDlgAddTable high(nullptr, 63, 32767);
    EXPECT_EQ(high.GetTableSize(), 0x803F7FFFu);
}

TEST_F(TableView, InsertTableAsksTheSizeAndInsertsOneUndoStep)
{
    ASSERT_NE(view, nullptr);
    const int steps = History()->GetCount();
    // The dialog offers 5 x 2; Cancel inserts nothing.
    std::u16string offered[2];
    apptest::ReadOfferedCounts(session, kAddTableDialog, offered, IDCANCEL);
    view->SendMessage(WM_COMMAND, epcmd::kInsertTable, 0);
    session.ExpectModalsDone();
    EXPECT_EQ(offered[0], u"5");
    EXPECT_EQ(offered[1], u"2");
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(History()->GetCount(), steps);

    // 64 columns are beyond the limit: OK keeps the dialog open; Cancel then leaves.
    bool stayed = false;
    apptest::TypeBeyondLimit(session, kAddTableDialog, u"64", stayed);
    view->SendMessage(WM_COMMAND, epcmd::kInsertTable, 0);
    session.ExpectModalsDone();
    EXPECT_TRUE(stayed);
    EXPECT_EQ(Count(), 2);

    AnswerSize(u"3", u"3");
    view->SendMessage(WM_COMMAND, epcmd::kInsertTable, 0);
    session.ExpectModalsDone();
    ASSERT_EQ(Count(), 4);
    ASSERT_NE(TableIn(1), nullptr);
    EXPECT_EQ(TableIn(1)->GetColCount(), 3);
    EXPECT_EQ(TableIn(1)->GetRowCount(), 3);
    ASSERT_EQ(History()->GetCount(), steps + 1);
    EXPECT_EQ(History()->GetCurActiveRec()->GetCommand(), 503);
    EXPECT_EQ(ui()->caret().Owner(), TableIn(1)->GetFirstCell()->GetFirst());
}

TEST_F(TableView, APickedSizeInsertsThatTableWithoutTheDialogAsOneUndoStep)
{
    ASSERT_NE(view, nullptr);
    const std::vector<BYTE> before = estest::StoreBytes(*body, doc->GetStyleSheet());
    const int steps = History()->GetCount();
    // What the table-size picker leaves: 4 columns, 3 rows, for this command.
    xCommandParameters::m_nCmdID = epcmd::kInsertTable;
    xCommandParameters::m_dwParam = xCommandParameters::PackCounts(4, 3);
    view->SendMessage(WM_COMMAND, epcmd::kInsertTable, 0);
    session.ExpectModalsDone(); // no dialog asked
    EXPECT_EQ(xCommandParameters::m_nCmdID, 0u) << "the parameter is used once";
    ASSERT_NE(TableIn(1), nullptr);
    EXPECT_EQ(TableIn(1)->GetColCount(), 4);
    EXPECT_EQ(TableIn(1)->GetRowCount(), 3);
    ASSERT_EQ(History()->GetCount(), steps + 1);
    view->SendMessage(WM_COMMAND, EP_ID_EDIT_UNDO_STEP, 0);
    session.PumpUntilIdle();
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(estest::StoreBytes(*body, doc->GetStyleSheet()), before) << "one step restores the stored bytes";

    // Counts the dialog would refuse insert nothing and ask nothing.
    for (DWORD packed : {xCommandParameters::PackCounts(0, 3), xCommandParameters::PackCounts(4, 0),
                         xCommandParameters::PackCounts(64, 3)})
    {
        xCommandParameters::m_nCmdID = epcmd::kInsertTable;
        xCommandParameters::m_dwParam = packed;
        view->SendMessage(WM_COMMAND, epcmd::kInsertTable, 0);
        session.ExpectModalsDone();
        EXPECT_EQ(Count(), 2) << std::hex << packed;
    }

    // A parameter left for another command does not size this one: the dialog asks.
    xCommandParameters::m_nCmdID = epcmd::kInsertTable + 1;
    xCommandParameters::m_dwParam = xCommandParameters::PackCounts(4, 3);
    AnswerSize(u"2", u"2");
    view->SendMessage(WM_COMMAND, epcmd::kInsertTable, 0);
    session.ExpectModalsDone();
    ASSERT_NE(TableIn(1), nullptr);
    EXPECT_EQ(TableIn(1)->GetColCount(), 2);
    xCommandParameters::m_nCmdID = 0;
}

// A table is the one edit that records undo step 503: the table picker's size goes in at the
// caret as that one step, and Ctrl+Z, pressed through the frame's keys, gives the page text its
// stored bytes back.
TEST_F(TableView, ATableIsUndoStep503ThatCtrlZTakesBack)
{
    ASSERT_NE(view, nullptr);
    epRegisterResources();
    const std::vector<BYTE> before = estest::StoreBytes(*body, doc->GetStyleSheet());
    const int steps = History()->GetCount();
    xCommandParameters::m_nCmdID = epcmd::kInsertTable;
    xCommandParameters::m_dwParam = xCommandParameters::PackCounts(2, 2);
    view->SendMessage(WM_COMMAND, epcmd::kInsertTable, 0);
    session.ExpectModalsDone();
    ASSERT_NE(TableIn(1), nullptr);
    ASSERT_EQ(History()->GetCount(), steps + 1);
    EXPECT_EQ(History()->GetCurActiveRec()->GetCommand(), 503);

    {
        apptest::KeyTableLoop loop(view, IDR_MAINFRAME);
        ASSERT_NE(loop.Keys(), nullptr);
        session.Key('Z', ui::kCtrl);
        session.PumpUntilIdle();
    }
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(estest::StoreBytes(*body, doc->GetStyleSheet()), before) << "one Ctrl+Z restores the stored bytes";
}

TEST_F(TableView, MergeCellsJoinsTheSelectedCellsAsOneUndoStep)
{
    ASSERT_NE(view, nullptr);
    esDataTable* table = InsertThreeByThree();
    ASSERT_NE(table, nullptr);
    const int steps = History()->GetCount();
    // Nothing selected: no merge, no step.
    view->SendMessage(WM_COMMAND, epcmd::kMergeCells, 0);
    EXPECT_NE(table->GetCellByCR(0, 0, 0), table->GetCellByCR(1, 0, 0));

    ASSERT_EQ(ui()->GetSelector()->SelectTableColumns(table->GetCellByCR(0, 0, 0), table->GetCellByCR(1, 0, 0)), 1);
    view->SendMessage(WM_COMMAND, epcmd::kMergeCells, 0);
    EXPECT_EQ(table->GetCellByCR(0, 0, 0), table->GetCellByCR(1, 0, 0));
    EXPECT_NE(table->GetCellByCR(1, 0, 0), table->GetCellByCR(2, 0, 0));
    EXPECT_EQ(History()->GetCurActiveRec()->GetCommand(), 550);
    EXPECT_GE(History()->GetCount(), steps + 1);
}

// Merge Cells is offered only while a block of several cells is selected, as the bars' update
// pass sees it.
TEST_F(TableView, MergeCellsIsOfferedForABlockOfSeveralCellsOnly)
{
    ASSERT_NE(view, nullptr);
    esDataTable* table = InsertThreeByThree();
    ASSERT_NE(table, nullptr);
    auto offered = [&]
    {
        epCmdUI state(epcmd::kMergeCells, 1, 0);
        state.DoUpdate(view, TRUE);
        return state.GetEnabled();
    };
    auto cell = [&](int col, int row) { return table->GetCellByCR(col, row, 0); };
    ui()->CancelSel(ePos(cell(1, 1)->GetFirst(), 0, ES_TRIM_NORMAL));
    EXPECT_EQ(offered(), 0) << "the caret alone";
    const struct
    {
        const char* name;
        int col1, row1, col2, row2;
        int offered;
    } cases[] = {
        {"one cell", 1, 1, 1, 1, 0},
        {"two cells of a row", 0, 0, 1, 0, 1},
        {"two cells of a column", 2, 0, 2, 1, 1},
        {"the whole table", 0, 0, 2, 2, 1},
    };
    for (const auto& c : cases)
    {
        ASSERT_EQ(ui()->GetSelector()->SelectTableColumns(cell(c.col1, c.row1), cell(c.col2, c.row2)), 1) << c.name;
        EXPECT_EQ(offered(), c.offered) << c.name;
    }
}

// Up and Down in a table go to the cell above or below in the same column, not to the next one
// in the row; past the table's last row Down leaves the table for the text after it.
TEST_F(TableView, DownAndUpInACellMoveToTheCellBelowAndAbove)
{
    ASSERT_NE(view, nullptr);
    esDataTable* table = InsertThreeByThree();
    ASSERT_NE(table, nullptr);
    // The middle cell of the first row holds two paragraphs: its row is taller than the text of the
    // cells beside it.
    ui()->CancelSel(ePos(table->GetCellByCR(1, 0, 0)->GetFirst(), 0, ES_TRIM_NORMAL));
    ui()->UpdateSelInfo(1, 0);
    session.Type(u"one");
    session.Key(VK_RETURN);
    session.Type(u"two");
    session.Advance(1000);
    session.PumpUntilIdle();
    ASSERT_NE(table->GetCellByCR(1, 0, 0)->GetFirst()->m_pNext, nullptr) << "two paragraphs in the cell";
    doc->AdjustLayoutPages(1);
    session.PumpUntilIdle();
    auto cellOfCaret = [&]() -> const esCell* {
        esObject* parent = ui()->caret().Owner() ? ui()->caret().Owner()->GetParent() : nullptr;
        return parent && parent->isKindOf(esCell::ID()) ? static_cast<esCell*>(parent) : nullptr;
    };
    // The caret at a line's start as a click leaves it: its x is the one a vertical move keeps.
    auto placeCaret = [&](esTextLine* line) {
        ui()->CancelSel(ePos(line, 0, ES_TRIM_NORMAL));
        ui()->UpdateSelInfo(1, 0);
        ui()->GetSelector()->OnEndSel(0, 1);
    };
    // Table: the cell the caret starts in (column, row), the key, the cell it lands in.
    const struct
    {
        int col, row;
        UINT key;
        int toCol, toRow;
    } cases[] = {
        {0, 0, VK_DOWN, 0, 1}, {2, 0, VK_DOWN, 2, 1}, {0, 1, VK_DOWN, 0, 2}, {1, 1, VK_DOWN, 1, 2},
        {2, 1, VK_DOWN, 2, 2}, {0, 2, VK_UP, 0, 1},   {0, 1, VK_UP, 0, 0},   {2, 1, VK_UP, 2, 0},
        {1, 2, VK_UP, 1, 1},
    };
    for (const auto& c : cases)
    {
        esCell* from = table->GetCellByCR(c.col, c.row, 0);
        ASSERT_NE(from, nullptr);
        placeCaret(from->GetFirst());
        session.Key(c.key);
        const esCell* to = cellOfCaret();
        ASSERT_NE(to, nullptr) << c.col << "," << c.row;
        EXPECT_EQ(to, table->GetCellByCR(c.toCol, c.toRow, 0))
            << "from " << c.col << "," << c.row << " to " << to->m_wCol0 << "," << to->m_wRow0;
    }
    // The taller cell's own rows come first: Down stays in it, on a later row of its text.
    esCell* tall = table->GetCellByCR(1, 0, 0);
    placeCaret(tall->GetFirst());
    session.Key(VK_DOWN);
    EXPECT_EQ(cellOfCaret(), tall);
    EXPECT_NE(ePos::Compre(ui()->caret(), ePos(tall->GetFirst(), 0, ES_TRIM_NORMAL)), 0) << "the caret moved down";
    // Below the last row and above the first the caret leaves the table for the paragraph after
    // or before it.
    const struct
    {
        esTextLine* from;
        UINT key;
        esTextLine* to;
    } out[] = {
        {table->GetCellByCR(1, 2, 0)->GetFirst(), VK_DOWN, Para(2)},
        {table->GetCellByCR(0, 0, 0)->GetFirst(), VK_UP, Para(0)},
    };
    for (const auto& o : out)
    {
        placeCaret(o.from);
        session.Key(o.key);
        EXPECT_EQ(ui()->caret().Owner(), o.to) << (o.key == VK_DOWN ? "down" : "up");
    }
}

// In the page header's frame table the column and row insertions are offered and work as one
// undo step, as they do in the body's tables.
TEST_F(TableView, InsertingAColumnInTheHeadersFrameTableIsOneUndoStep)
{
    ASSERT_NE(view, nullptr);
    esDocPage* page = doc->get_ppl()->GetActivePage();
    esFrameTable* header = page->CreateHF(1, doc->GetStyleSheet(), 0);
    ASSERT_NE(header, nullptr);
    page->SetHeaderFotterSize(header, 1);
    page->AdjustLayoutHF(header, 1);
    ASSERT_EQ(ui()->SetTextUI(header), 1);
    ui()->CancelSel(ePos(header->GetFirstCell()->GetFirst(), 0, ES_TRIM_NORMAL));
    ASSERT_EQ(ui()->GetFT(), header);
    auto offered = [&](UINT id) {
        epCmdUI state(id, 1, 0);
        state.DoUpdate(view, TRUE);
        return state.GetEnabled();
    };
    EXPECT_EQ(offered(epcmd::kInsertLeft), 1);
    EXPECT_EQ(offered(epcmd::kInsertBelow), 1);
    const WORD columns = header->GetColCount(), rows = header->GetRowCount();
    view->SendMessage(WM_COMMAND, epcmd::kInsertRight, 0);
    EXPECT_EQ(header->GetColCount(), columns + 1);
    EXPECT_EQ(History()->GetCurActiveRec()->GetCommand(), 564);
    view->SendMessage(WM_COMMAND, epcmd::kInsertBelow, 0);
    EXPECT_EQ(header->GetRowCount(), rows + 1);
    EXPECT_EQ(doc->OnUnset(1), 1);
    EXPECT_EQ(header->GetRowCount(), rows);
    EXPECT_EQ(doc->OnUnset(1), 1);
    EXPECT_EQ(header->GetColCount(), columns) << "undone";
    ui()->SetTextUI(body);
}
