// The table tab's insertion, line, alignment, colour and width commands of the document view, in
// a new document of the program with a 3 x 3 table in its text: each is one undo step that undo
// takes back to the stored bytes and redo forward again; the update rules decide by table mode.
#include "app/tests/docfixture.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/dialogs/page/epdlgsplit.h"
#include "app/dialogs/page/epdlgtableprop.h"
#include "app/dialogs/page/eptabcellprop.h"
#include "app/shell/services/epcmdui.h"
#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/core/esundo.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/style/escellstyle.h"
#include "document/style/esstylesheet.h"
#include "document/segments/essegtable.h"
#include "document/shapes/esshapebase.h"
#include "document/tables/escell.h"
#include "document/doc/esdocpage.h"
#include "document/tables/esframetable.h"
#include "document/tables/esintext.h"
#include "document/para/espara.h"
#include "document/text/estextsink.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esparabox.h"
#include "document/tables/estable.h"
#include "ui/frame/xbuttonvalue.h"

namespace
{
class TableEdit : public doctest::DocFixture
{
protected:
    void SetUp() override
    {
        view = NewFocusedEditor();
        ASSERT_NE(view, nullptr);
        document = static_cast<epDoc*>(view->GetDocument())->m_pDocument;
        ui = view->GetAgent()->GetTUI(ES_TUI_ANY);
        ASSERT_NE(ui, nullptr);
        sheet = document->GetStyleSheet();
    }

    // A 3 x 3 table at the caret as the table picker inserts it; the caret in its first cell.
    esDataTable* InsertTable()
    {
        xCommandParameters::m_nCmdID = epcmd::kInsertTable;
        xCommandParameters::m_dwParam = xCommandParameters::PackCounts(3, 3);
        Send(epcmd::kInsertTable);
        esTable* table = ui->GetActiveTable();
        return table && table->isKindOf(esDataTable::ID()) ? static_cast<esDataTable*>(table) : nullptr;
    }
    void Send(UINT id)
    {
        view->SendMessage(WM_COMMAND, id, 0);
        session.PumpUntilIdle();
    }
    struct Shown
    {
        int enabled, check;
    };
    Shown State(UINT id)
    {
        epCmdUI state(id, 0, 0);
        state.DoUpdate(view, TRUE);
        return {state.GetEnabled(), state.m_nCheckState};
    }
    void Select(esTable* table, int c1, int r1, int c2, int r2)
    {
        ASSERT_EQ(ui->GetSelector()->SelectTableColumns(table->GetCellByCR(c1, r1, 0),
                                                        table->GetCellByCR(c2, r2, 0)),
                  1);
        ui->UpdateSelInfo(1, 1);
    }
    // The active page's header made and its editing entered (page mode 2): the header's table in
    // `header`; fails fatally where either did not come (call it in ASSERT_NO_FATAL_FAILURE).
    void EditNewHeader(esFrameTable*& header)
    {
        esDocPage* page = document->get_ppl()->GetActivePage();
        ASSERT_NE(page, nullptr);
        header = page->CreateHF(1, sheet, 0);
        ASSERT_NE(header, nullptr);
        ASSERT_EQ(document->OnSetPageMode(2), 1);
    }
    void CaretIn(esTable* table, int col, int row)
    {
        ui->CancelSel(ePos(table->GetCellByCR(col, row, 0)->GetFirst(), 0, ES_TRIM_NORMAL));
        ui->UpdateSelInfo(1, 1);
    }
    std::string Bytes() { return doctest::StoredBytes(*document); }
    int LastCommand()
    {
        esUnRecoder* rec = document->get_ppl()->GetUndoObj()->GetCurActiveRec();
        return rec ? rec->GetCommand() : 0;
    }
    // The current undo set's point: each step has its own.
    DWORD Top() { return document->get_ppl()->GetUndoObj()->GetActivePoint(); }
    // The command was one step of its undo number: undo gives the bytes before, redo those after.
    void ExpectOneStep(const std::string& before, DWORD top, int command, const std::string& what)
    {
        EXPECT_NE(Top(), top) << what << ": no step";
        EXPECT_EQ(LastCommand(), command) << what;
        const std::string after = Bytes();
        EXPECT_NE(after, before) << what << ": the command changed nothing";
        ASSERT_EQ(document->OnUnset(1), 1) << what;
        session.PumpUntilIdle();
        EXPECT_TRUE(Bytes() == before) << what << ": undo gives other bytes";
        EXPECT_EQ(Top(), top) << what << ": more than one step";
        ASSERT_EQ(document->OnUnset(0), 1) << what;
        session.PumpUntilIdle();
        EXPECT_TRUE(Bytes() == after) << what << ": redo gives other bytes";
    }
    // A table command on a frame's own table, with the caret in the first cell (block 0), the
    // first row's two cells (1) or the two by two cells from the first (2).
    struct FrameCase
    {
        UINT id;
        int undo;
        int block;
    };
    // The cells' commands every frame table takes, each from the same start.
    static std::vector<FrameCase> CellCommands()
    {
        return {
            {33258, 644, 0}, {33262, 644, 1}, {33243, 633, 0}, {33242, 560, 1}, {5296, 649, 2},
            {33240, 563, 2}, {33490, 562, 2}, {979, 567, 1},   {415, 550, 1},   {34794, 566, 0},
            {34793, 566, 0}, {418, 564, 0},   {421, 564, 0},   {34200, 561, 1}, {34216, 561, 0},
        };
    }
    // Each command offered and one undo step from the bytes of base, undone back to them with
    // the table's grid as it was.
    void ExpectEachOneStep(esTable* table, const std::vector<FrameCase>& cases, const std::string& base)
    {
        const WORD columns = table->GetColCount(), rows = table->GetRowCount();
        for (const FrameCase& c : cases)
        {
            const std::string what = std::to_string(c.id);
            if (c.block)
                Select(table, 0, 0, 1, c.block - 1);
            else
                CaretIn(table, 0, 0);
            EXPECT_EQ(State(c.id).enabled, 1) << what;
            const DWORD steps = Top();
            Send(c.id);
            ExpectOneStep(base, steps, c.undo, what);
            ASSERT_EQ(document->OnUnset(1), 1) << what;
            session.PumpUntilIdle();
            EXPECT_TRUE(Bytes() == base) << what << ": undone";
            EXPECT_EQ(table->GetColCount(), columns) << what;
            EXPECT_EQ(table->GetRowCount(), rows) << what;
        }
    }
    // At least two by two, each cell named by its place, the columns and rows of unequal sizes.
    void PrepareFrameTable(esTable* table)
    {
        CaretIn(table, 0, 0);
        if (table->GetColCount() < 2) Send(419);
        if (table->GetRowCount() < 2) Send(421);
        ASSERT_GE(table->GetColCount(), 2);
        ASSERT_GE(table->GetRowCount(), 2);
        for (int r = 0; r < 2; r++)
            for (int c = 0; c < 2; c++)
            {
                const std::u16string name{char16_t(u'a' + c), char16_t(u'0' + r)};
                static_cast<esPara*>(table->GetCellByCR(c, r, 0)->GetFirst())->InsertString(name.data(), 2, 0, -1);
            }
        table->SetColWidth(0, 3000);
        table->SetColWidth(1, 1200);
        table->SetRowHeight(0, 1500);
        table->SetRowHeight(1, 900);
        table->SetModifiedFlags(0);
        session.PumpUntilIdle();
        xValueManager* values = frame->GetValueManager();
        values->SetValue(11, 0x0000FF);
        values->SetValue(13, 2);
        values->SetValue(14, 6);
        values->SetValue(12, 0x000000FF);
    }
    // The table's first cell split into two columns from the split dialog, one undo step.
    void ExpectSplitOneStep(esTable* table, const std::string& base)
    {
        CaretIn(table, 0, 0);
        EXPECT_EQ(State(416).enabled, 1);
        session.OnModal(IDD_SPLITCELLS,
                        [this](HWND)
                        {
                            session.Edit(IDC_SPLIT_COLUMNS).Type(u"2");
                            session.Edit(IDC_SPLIT_ROWS).Type(u"1");
                            session.Click(IDOK);
                        });
        const WORD columns = table->GetColCount();
        const DWORD steps = Top();
        Send(416);
        session.ExpectModalsDone();
        EXPECT_EQ(table->GetColCount(), columns + 1) << "the first cell split in two";
        ExpectOneStep(base, steps, 551, "split");
        ASSERT_EQ(document->OnUnset(1), 1);
        session.PumpUntilIdle();
        EXPECT_TRUE(Bytes() == base);
    }
    const esCellStyle* StyleOf(esTable* table, int col, int row)
    {
        return sheet->m_cellSheet.GetObj(table->GetCellByCR(col, row, 0)->m_wStyle);
    }

    epDocView* view = nullptr;
    epDocument* document = nullptr;
    esTextUI* ui = nullptr;
    esStyleSheet* sheet = nullptr;
};
} // namespace

TEST(TableCommandCodes, LineMasksAndAlignmentCodesFollowTheCommands)
{
    const DWORD masks[] = {63, 48, 32, 16, 2, 8, 4, 1, 15, 53, 37, 26, 5, 10, 256, 512, 63};
    for (UINT i = 0; i < 17; i++)
        EXPECT_EQ(epDocView::TableLineMask(34200 + i), masks[i]) << 34200 + i;
    EXPECT_EQ(epDocView::TableLineMask(34199), 0u);
    EXPECT_EQ(epDocView::TableLineMask(34217), 0u);
    const int codes[] = {1, 2, 3, 17, 18, 19, 33, 34, 35};
    for (UINT i = 0; i < 9; i++)
        EXPECT_EQ(epDocView::CellAlignmentCode(33254 + i), codes[i]) << 33254 + i;
    EXPECT_EQ(epDocView::CellAlignmentCode(33253), -1);
    EXPECT_EQ(epDocView::CellAlignmentCode(33263), -1);
}

// Columns left and right, rows above and below the caret's cell: the grid grows by one, the
// caret goes into the new cells, and one step takes it back.
TEST_F(TableEdit, InsertingRowsAndColumnsIsOneStepEach)
{
    esDataTable* table = InsertTable();
    ASSERT_NE(table, nullptr);
    const struct
    {
        UINT id;
        int cols, rows;
        // Where the caret lands: the first cell of the new column or row.
        int caretCol, caretRow;
    } cases[] = {
        {418, 4, 3, 1, 0},
        {419, 4, 3, 2, 0},
        {420, 3, 4, 0, 1},
        {421, 3, 4, 0, 2},
    };
    for (const auto& c : cases)
    {
        const std::string what = std::to_string(c.id);
        CaretIn(table, 1, 1);
        EXPECT_EQ(State(c.id).enabled, 1) << what;
        const std::string before = Bytes();
        const DWORD steps = Top();
        Send(c.id);
        EXPECT_EQ(table->GetColCount(), c.cols) << what;
        EXPECT_EQ(table->GetRowCount(), c.rows) << what;
        esObject* cell = ui->caret().Owner() ? ui->caret().Owner()->GetParent() : nullptr;
        const esCell* at = cell && cell->isKindOf(esCell::ID()) ? static_cast<esCell*>(cell) : nullptr;
        ASSERT_NE(at, nullptr) << what;
        EXPECT_EQ(at, table->GetCellByCR(c.caretCol, c.caretRow, 0))
            << what << ": caret in " << at->m_wCol0 << "," << at->m_wRow0;
        ExpectOneStep(before, steps, 564, what);
        ASSERT_EQ(document->OnUnset(1), 1);
        session.PumpUntilIdle();
        EXPECT_EQ(table->GetColCount(), 3) << what;
        EXPECT_EQ(table->GetRowCount(), 3) << what;
    }
}

// The table rule: in a data table (table mode) the table commands are offered; in the flowing
// page body outside a table the insert-column commands are disabled, the insert-row commands
// follow the row limit and the line commands are disabled.
TEST_F(TableEdit, TheTableRuleFollowsTableMode)
{
    esTextLine* bodyLine = ui->caret().Owner();
    ASSERT_NE(bodyLine, nullptr);
    esTable* body = ui->GetActiveTable();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(body->isKindOf(esTopTable::ID()));
    ASSERT_EQ(body->IsTableMode(), 0) << "a new document's page flows";
    esDataTable* table = InsertTable();
    ASSERT_NE(table, nullptr);
    const struct
    {
        UINT id;
        int inTable, inBody;
    } cases[] = {
        {418, 1, 0},   {419, 1, 0},   {420, 1, 1},  {421, 1, 1},   {34200, 1, 0},
        {34216, 1, 0}, {33243, 1, 0}, {5296, 1, 0}, {34329, 1, 0}, {34321, 1, 0},
    };
    CaretIn(table, 0, 0);
    for (const auto& c : cases)
        EXPECT_EQ(State(c.id).enabled, c.inTable) << c.id << " in the table";
    ui->CancelSel(ePos(bodyLine, 0, ES_TRIM_NORMAL));
    ui->UpdateSelInfo(1, 1);
    ASSERT_EQ(ui->GetActiveTable(), body);
    for (const auto& c : cases)
        EXPECT_EQ(State(c.id).enabled, c.inBody) << c.id << " in the body";

    // The body's insert-row command follows the rule of the row limit: a row below is a section
    // break there, one step.
    const std::string before = Bytes();
    const DWORD steps = Top();
    Send(421);
    ExpectOneStep(before, steps, 564, "a row in the body");
}

// The line commands set the command's edges of the selected cells in the bar's line; 34216
// takes every line of them away whatever the bar shows.
TEST_F(TableEdit, LineCommandsSetTheirEdgesAndNoBordersRemovesEveryLine)
{
    esDataTable* table = InsertTable();
    ASSERT_NE(table, nullptr);
    xValueManager* values = frame->GetValueManager();
    values->SetValue(13, 2);
    values->SetValue(14, 6);
    values->SetValue(12, 0x000000FF);
    // Positions 0 left, 1 top, 2 right, 3 bottom of the cell (1, 1) after the command over the
    // middle cell alone: whether each takes the bar's line.
    const struct
    {
        UINT id;
        int sides[4];
    } cases[] = {
        {34200, {1, 1, 1, 1}}, {34208, {1, 1, 1, 1}}, {34204, {0, 0, 1, 0}}, {34205, {1, 0, 0, 0}},
        {34206, {0, 1, 0, 0}}, {34207, {0, 0, 0, 1}}, {34212, {0, 1, 0, 1}}, {34213, {1, 0, 1, 0}},
    };
    for (const auto& c : cases)
    {
        const std::string what = std::to_string(c.id);
        Select(table, 1, 1, 1, 1);
        const std::string before = Bytes();
        const DWORD steps = Top();
        Send(c.id);
        const esCellStyle* style = StyleOf(table, 1, 1);
        ASSERT_NE(style, nullptr) << what;
        for (int side = 0; side < 4; side++)
        {
            const bool set =
                style->m_byKind[side] == 2 && style->m_byWidth[side] == 6 && style->m_crLine[side] == 0xFF;
            EXPECT_EQ(set, c.sides[side] == 1) << what << " side " << side;
        }
        ExpectOneStep(before, steps, 561, what);
        ASSERT_EQ(document->OnUnset(1), 1);
        session.PumpUntilIdle();
    }

    // No borders over a 2 x 2 block: every side of its cells loses its line.
    Select(table, 0, 0, 1, 1);
    const std::string before = Bytes();
    const DWORD steps = Top();
    Send(34216);
    for (int col = 0; col < 2; col++)
        for (int row = 0; row < 2; row++)
        {
            const esCellStyle* style = StyleOf(table, col, row);
            ASSERT_NE(style, nullptr);
            for (int side = 0; side < 4; side++)
            {
                EXPECT_EQ(style->m_byKind[side], 0) << col << "," << row << " side " << side;
                EXPECT_EQ(style->m_byWidth[side], 0) << col << "," << row << " side " << side;
                EXPECT_EQ(style->m_crLine[side], 0u) << col << "," << row << " side " << side;
            }
        }
    EXPECT_NE(StyleOf(table, 2, 2)->m_byKind[1], 0) << "a cell outside the block keeps its lines";
    ExpectOneStep(before, steps, 561, "no borders");
}

// The cell alignments: each command aligns the selected cells, its button is checked while the
// cells have its code, and one step takes it back.
TEST_F(TableEdit, CellAlignmentsAlignTheSelectedCellsAndCheckTheirButton)
{
    esDataTable* table = InsertTable();
    ASSERT_NE(table, nullptr);
    const int codes[] = {1, 2, 3, 17, 18, 19, 33, 34, 35};
    for (UINT i = 0; i < 9; i++)
    {
        const UINT id = 33254 + i;
        const std::string what = std::to_string(id);
        Select(table, 0, 0, 1, 2);
        if (ui->GetCellAlignment() == codes[i]) continue; // the default, changing nothing
        EXPECT_EQ(State(id).check, 0) << what;
        const std::string before = Bytes();
        const DWORD steps = Top();
        Send(id);
        EXPECT_EQ(ui->GetCellAlignment(), codes[i]) << what;
        EXPECT_EQ(State(id).check, 1) << what;
        EXPECT_EQ(State(33254 + (i + 1) % 9).check, 0) << what;
        EXPECT_NE(table->GetCellByCR(2, 0, 0)->GetAlignment(sheet), codes[i])
            << what << ": an unselected cell";
        ExpectOneStep(before, steps, 644, what);
        ASSERT_EQ(document->OnUnset(1), 1);
        session.PumpUntilIdle();
    }
}

// The table colour comes from the bar; a value from 0x1000000 on reaches the table as no colour
// (its top byte set), smaller values unchanged.
TEST_F(TableEdit, TheTableColourTakesTheBarsValueAndNoColourFromTheTopByte)
{
    esDataTable* table = InsertTable();
    ASSERT_NE(table, nullptr);
    CaretIn(table, 1, 1);
    const struct
    {
        DWORD bar, table;
    } cases[] = {
        {0x0000FF, 0x0000FF},
        {0xFFFFFF, 0xFFFFFF},
        {0x1000000, 0xFF000000},
        {0x1FF0000, 0xFFFF0000},
    };
    for (const auto& c : cases)
    {
        frame->GetValueManager()->SetValue(11, c.bar);
        const std::string before = Bytes();
        const DWORD steps = Top();
        Send(33243);
        EXPECT_EQ(table->m_crBack, c.table) << std::hex << c.bar;
        ExpectOneStep(before, steps, 633, std::to_string(c.bar));
        ASSERT_EQ(document->OnUnset(1), 1);
        session.PumpUntilIdle();
    }
}

// Tightening rows gives the selected rows automatic heights as one step.
TEST_F(TableEdit, TighteningRowsMakesTheSelectedHeightsAutomatic)
{
    esDataTable* table = InsertTable();
    ASSERT_NE(table, nullptr);
    // Fixed heights for every row; the command takes those of the selected rows only.
    for (int row = 0; row < 3; row++)
        table->SetRowHeight(row, 3000 + row);
    table->SetModifiedFlags(0);
    Select(table, 0, 0, 2, 1);
    const std::string before = Bytes();
    const DWORD steps = Top();
    Send(5296);
    EXPECT_EQ(table->GetRowHeight(0), 0);
    EXPECT_EQ(table->GetRowHeight(1), 0);
    EXPECT_EQ(table->GetRowHeight(2), 3002);
    ExpectOneStep(before, steps, 649, "tighten");
}

// The width rule: offered in a data table, 34329 checked while the table takes its column's width.
TEST_F(TableEdit, TheAutomaticWidthButtonIsCheckedWhileTheWidthIsAutomatic)
{
    esDataTable* table = InsertTable();
    ASSERT_NE(table, nullptr);
    CaretIn(table, 1, 1);
    const DWORD flags = table->m_dwFlags;
    table->m_dwFlags = flags & ~0x20000u;
    EXPECT_EQ(State(34329).enabled, 1);
    EXPECT_EQ(State(34329).check, 0);
    table->m_dwFlags = flags | 0x20000u;
    EXPECT_EQ(State(34329).check, 1);
    table->m_dwFlags = flags;
}

// The picture of a table after the line and alignment commands: the whole table without lines,
// then the middle cell framed in the bar's red and its text put at the bottom right. Kept as
// test-output/table-commands.png.
TEST_F(TableEdit, APictureOfATableAfterLineAndAlignmentCommands)
{
    esDataTable* table = InsertTable();
    ASSERT_NE(table, nullptr);
    CaretIn(table, 1, 1);
    session.Type(u"ab");
    session.Advance(1000);
    session.PumpUntilIdle();
    xValueManager* values = frame->GetValueManager();
    values->SetValue(13, 1);
    values->SetValue(14, 3);
    values->SetValue(12, 0xFFFF0000); // opaque red
    // A tall middle row, so that the bottom alignment shows.
    table->SetRowHeight(1, 6000);
    table->SetModifiedFlags(0);
    Select(table, 0, 0, 2, 2);
    Send(34216);
    auto shot = [&]
    {
        ui->CancelSel(ePos(table->GetCellByCR(0, 2, 0)->GetFirst(), 0, ES_TRIM_NORMAL));
        ui->UpdateSelInfo(1, 1);
        view->GetAgent()->ShowCaret(0);
        view->Invalidate();
        session.PumpUntilIdle();
        return session.Snapshot(view->GetSafeHwnd());
    };
    // The red of the line as drawn.
    auto reds = [](const ui::Image& image, RECT* box)
    {
        int n = 0;
        RECT found{image.width(), image.height(), -1, -1};
        for (int y = 0; y < image.height(); y++)
            for (int x = 0; x < image.width(); x++)
            {
                const DWORD p = image.Pixel(x, y);
                const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                if (r > 200 && g < 60 && b < 60)
                {
                    n++;
                    found.left = std::min<LONG>(found.left, x);
                    found.top = std::min<LONG>(found.top, y);
                    found.right = std::max<LONG>(found.right, x + 1);
                    found.bottom = std::max<LONG>(found.bottom, y + 1);
                }
            }
        if (box) *box = found;
        return n;
    };
    ui::Image plain = shot();
    ASSERT_TRUE(plain.valid());
    EXPECT_EQ(reds(plain, nullptr), 0) << "no red line before the command";

    Select(table, 1, 1, 1, 1);
    Send(34208);
    Select(table, 1, 1, 1, 1);
    Send(33262);
    ui::Image framed = shot();
    ASSERT_TRUE(framed.valid());
    std::filesystem::create_directories(std::string(VARNICA_BUILD_DIR) + "/test-output");
    framed.SavePng(std::string(VARNICA_BUILD_DIR) + "/test-output/table-commands.png");
    RECT box{};
    ASSERT_GT(reds(framed, &box), 0) << "the middle cell is framed in red";
    const int w = box.right - box.left, h = box.bottom - box.top;
    ASSERT_GT(w, 20);
    ASSERT_GT(h, 8);
    // A frame: red along all four sides, none in the middle.
    for (int y : {(int)box.top, (int)box.bottom - 1})
        EXPECT_GT(framed.Count(framed.Pixel(box.left + w / 2, y), box.left, y, box.right, y + 1), w / 2) << y;
    for (int x : {(int)box.left, (int)box.right - 1})
        EXPECT_GT(framed.Count(framed.Pixel(x, box.top + h / 2), x, box.top, x + 1, box.bottom), h / 2) << x;
    // The text stands in the cell's bottom right quarter: ink there, none in the top left one.
    const RECT inner{box.left + 3, box.top + 3, box.right - 3, box.bottom - 3};
    const int midX = (inner.left + inner.right) / 2, midY = (inner.top + inner.bottom) / 2;
    EXPECT_GT(framed.InkApart(RECT{midX, midY, inner.right, inner.bottom}, 200), 0)
        << "the text at the bottom right";
    EXPECT_EQ(framed.InkApart(RECT{inner.left, inner.top, midX, midY}, 200), 0) << "nothing at the top left";
}

// The table properties of a header's own table: the frame grid page alone; a changed cell
// margin is written at OK as one undo step, Cancel changes nothing.
TEST_F(TableEdit, AHeadersTablePropertiesShowTheFrameGridAndApplyAsOneStep)
{
    esFrameTable* header = nullptr;
    ASSERT_NO_FATAL_FAILURE(EditNewHeader(header));
    CaretIn(header, 0, 0);
    EXPECT_EQ(State(875).enabled, 1);
    const std::string before = Bytes();
    const DWORD steps = Top();
    session.OnModal(IDD_TABLEPROP, [&](HWND) { session.Click(IDC_TABLEPROP_CANCEL); });
    Send(875);
    session.ExpectModalsDone();
    EXPECT_EQ(Top(), steps) << "Cancel makes no step";

    int pages = 0;
    session.OnModal(IDD_TABLEPROP,
                    [&](HWND dialog)
                    {
                        pages = (int)::SendMessageW(session.Find(dialog, IDC_TABLEPROP_TAB), TCM_GETITEMCOUNT, 0, 0);
                        session.Edit(IDC_CELLPROP_LEFT).Type(u"3");
                        session.Click(IDC_TABLEPROP_OK);
                    });
    Send(875);
    session.ExpectModalsDone();
    EXPECT_EQ(pages, 1) << "a frame table shows the frame grid page only";
    EXPECT_EQ(header->m_wLeftMargin, 1200) << "3 mm in document units";
    ExpectOneStep(before, steps, 568, "table properties");
    document->OnSetPageMode(0);
}

// A frame table (the mini table on a canvas) takes the table commands in its own text as a
// header's table does, each one undo step; the drawing tools, the table's deletion and the data
// tables' width commands stay off, and the shape keeps its table.
TEST_F(TableEdit, ACanvasTablesTextTakesTheTableCommandsAsOneStepEach)
{
    xCommandParameters::m_nCmdID = epcmd::kMiniTable;
    xCommandParameters::m_dwParam = xCommandParameters::PackCounts(3, 2);
    Send(epcmd::kMiniTable);
    esCanvas* canvas = nullptr;
    document->EnumParagraphs(
        [&](esPara* para)
        {
            for (int i = 0; i < para->length() && !canvas; i++)
                if (esObject* obj = para->GetChrObj(i); obj && obj->isKindOf(esEmbedder::ID()))
                    canvas = static_cast<esEmbedder*>(obj)->GetCanvas();
            return canvas ? 1 : 0;
        },
        0);
    ASSERT_NE(canvas, nullptr);
    esShapeBase* shape = canvas->GetFirstChild();
    ASSERT_NE(shape, nullptr);
    ASSERT_TRUE(shape->GetSeg() && shape->GetSeg()->isOf(esSegTable::ID()));
    esFrameTable* table = static_cast<esSegTable*>(shape->GetSeg())->GetTable();
    ASSERT_NE(table, nullptr);
    esObject* owner = ui->GetOwner();
    ASSERT_EQ(ui->SetTextUI(table), 1);
    ASSERT_EQ(ui->GetOwnerType(), ES_UI_FRAMETABLE);
    PrepareFrameTable(table);
    const std::string base = Bytes();
    ExpectEachOneStep(table, CellCommands(), base);
    ExpectSplitOneStep(table, base);

    CaretIn(table, 0, 0);
    for (UINT id : {33238u, 33264u, 34795u, 34329u, 34321u}) EXPECT_EQ(State(id).enabled, 0) << id;
    Send(34795);
    EXPECT_TRUE(Bytes() == base) << "the shape keeps its table";
    EXPECT_EQ(static_cast<esSegTable*>(shape->GetSeg())->GetTable(), table);
    ui->SetTextUI(owner);
}

// 34329 twice comes back to the first width mode in two steps, each undone to its bytes; a
// placement makes the table wrap with its alignment, and back inline on the left.
TEST_F(TableEdit, TheWidthModeTogglesAndThePlacementsPlaceTheTable)
{
    esDataTable* table = InsertTable();
    ASSERT_NE(table, nullptr);
    CaretIn(table, 1, 1);
    const BOOL first = table->IsAutoWidthMode();
    const std::string start = Bytes();
    const DWORD top0 = Top();
    Send(34329);
    EXPECT_NE(table->IsAutoWidthMode(), first) << "the first press turns the mode";
    const std::string once = Bytes();
    const DWORD top1 = Top();
    EXPECT_NE(top1, top0);
    Send(34329);
    EXPECT_EQ(table->IsAutoWidthMode(), first) << "the second press turns it back";
    EXPECT_NE(Top(), top1) << "two steps";
    ASSERT_EQ(document->OnUnset(1), 1);
    session.PumpUntilIdle();
    EXPECT_TRUE(Bytes() == once);
    ASSERT_EQ(document->OnUnset(1), 1);
    session.PumpUntilIdle();
    EXPECT_TRUE(Bytes() == start);
    EXPECT_EQ(table->IsAutoWidthMode(), first);

    if (table->IsAutoWidthMode()) Send(34329);
    const std::string before = Bytes();
    const DWORD steps = Top();
    Send(34326); // wrapping, centred
    EXPECT_TRUE(table->IsWarpping());
    EXPECT_EQ(table->GetHorizAlign(), 2u);
    ExpectOneStep(before, steps, LastCommand(), "wrapping centred");
    Send(34321); // inline, left
    EXPECT_TRUE(table->IsInline());
    EXPECT_EQ(table->GetHorizAlign(), 1u);
}

// In the page header's own table (header editing binds the controller to it) the row and column
// insertions and the line commands are offered and each is one undo step; the data tables'
// width and placement commands stay off there.
TEST_F(TableEdit, AHeadersTableTakesInsertionsAndLinesAsOneStepEach)
{
    esFrameTable* header = nullptr;
    ASSERT_NO_FATAL_FAILURE(EditNewHeader(header));
    ASSERT_EQ(ui->GetFT(), header) << "header editing binds the controller to the header";
    CaretIn(header, 0, 0);
    xValueManager* values = frame->GetValueManager();
    values->SetValue(13, 2);
    values->SetValue(14, 6);
    values->SetValue(12, 0x000000FF);
    for (UINT id : {418u, 419u, 420u, 421u, 34200u, 34216u})
    {
        const std::string what = std::to_string(id);
        EXPECT_EQ(State(id).enabled, 1) << what;
        CaretIn(header, 0, 0);
        const std::string before = Bytes();
        const DWORD steps = Top();
        const WORD cols = header->GetColCount(), rows = header->GetRowCount();
        Send(id);
        if (id <= 421u)
        {
            EXPECT_EQ(header->GetColCount() + header->GetRowCount(), cols + rows + 1) << what;
        }
        ExpectOneStep(before, steps, id <= 421u ? 564 : 561, what);
        ASSERT_EQ(document->OnUnset(1), 1) << what;
        session.PumpUntilIdle();
        EXPECT_EQ(header->GetColCount(), cols) << what;
        EXPECT_EQ(header->GetRowCount(), rows) << what;
    }
    CaretIn(header, 0, 0);
    for (UINT id : {34329u, 34321u, 34328u}) EXPECT_EQ(State(id).enabled, 0) << id;
    document->OnSetPageMode(0);
}

// The header's own table takes the cell commands too: alignment, colours, tightened and equal
// sizes, clearing, merging, splitting and deleting rows and columns, each one undo step that
// undo takes back to the stored bytes. The drawing tools (their strokes go through the page
// body), the table's deletion and the data tables' width commands stay off.
TEST_F(TableEdit, AHeadersTableTakesTheCellCommandsAsOneStepEach)
{
    esFrameTable* header = nullptr;
    ASSERT_NO_FATAL_FAILURE(EditNewHeader(header));
    ASSERT_EQ(ui->GetFT(), header);
    // Deleting every row or column of the table would take the header's table: nothing goes.
    CaretIn(header, 0, 0);
    const std::string whole = Bytes();
    for (UINT id : {34794u, 34793u})
    {
        Select(header, 0, 0, header->GetColCount() - 1, header->GetRowCount() - 1);
        Send(id);
        EXPECT_TRUE(Bytes() == whole) << id << ": the header keeps its whole table";
        ASSERT_NE(header->GetFirstCell(), nullptr);
    }
    PrepareFrameTable(header);
    const std::string base = Bytes();
    const WORD columns = header->GetColCount();
    ExpectEachOneStep(header, CellCommands(), base);
    ExpectSplitOneStep(header, base);

    CaretIn(header, 0, 0);
    for (UINT id : {33238u, 33264u, 34795u, 34329u, 34321u}) EXPECT_EQ(State(id).enabled, 0) << id;
    Send(34795);
    EXPECT_TRUE(Bytes() == base) << "the header keeps its table";
    EXPECT_EQ(header->GetColCount(), columns);
    document->OnSetPageMode(0);
}
