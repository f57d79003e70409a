// The table pencil over a table in the text: a held stroke across cells draws a row or column
// line as one undo step that one undo takes back to the table's bytes; a click, a short or
// slanted stroke and Escape draw nothing and record nothing. The table eraser marks and deletes
// inner lines only.
#include "app/tests/tableview.h"

#include <string>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epcommandids.h"
#include "app/tests/heldpress.h"
#include "document/testing/esobject_fixture.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"

namespace
{
// One number serves twice: the test sets it as the active tool and expects it back as the command
// of the undo step.
constexpr int kPencilTool = 637;

// Both tests measure cells in document space through this fixture, then turn the chosen points
// into screen points for the injected mouse.
class TableLinesMouse : public textview::TableView
{
protected:
    // Cell (col, row)'s rectangle in document space, from the pencil's own cell search.
    RECT CellRect(esDataTable* table, int col, int row)
    {
        // The probe point lies 20 units right of the first caret point and halfway down between
        // the first and the last, so it falls inside the cell and not on one of its lines.
        const std::array<POINT, 4> pts = CaretInCell(table, col, row);
        tag_SELCELL probe{};
        probe.start = POINT{pts[0].x + 20, (pts[0].y + pts[3].y) / 2};
        // The call fills the probe: cellX, cellY, reserved1 and reserved2 are read below as left,
        // top, right and bottom. EXPECT is used because ASSERT cannot stand in a function that
        // returns a value.
        EXPECT_EQ(ui->GetFreehandTableInfo(&probe, agent->GetActiveGPage()), 1);
        return RECT{probe.cellX, probe.cellY, probe.reserved1, probe.reserved2};
    }
    // The newest step of the history, null without one.
    esUnRecoder* TopStep() { return doc->get_ppl()->GetUndoObj()->GetCurActiveRec(); }
    // The parameter hides the fixture's document of the same name. The point is converted in place
    // to client coordinates before Screen takes it.
    POINT ScreenOf(POINT doc)
    {
        agent->DocPointsToClient(&doc, 1, -1);
        return Screen(doc);
    }
};
} // namespace

// Candidates by the stroke's extent: longer than 800 units, a column line when it goes down more
// than 799 and across less than 800, a row line when it goes down 799 or less.
TEST(TablePencilStroke, TheStrokesExtentChoosesRowLineColumnLineOrNothing)
{
    // Kind 0 is nothing, 1 a row line, 2 a column line. The pairs sit on the limits: 800 across
    // draws nothing while 801 does, and with 900 down, 799 across is a column line but 800 is
    // nothing. For 600 by 600 neither extent passes 800, yet the diagonal of about 849 does, and
    // 600 down makes it a row line.
    const struct
    {
        int dx, dy, kind;
    } cases[] = {
        {0, 0, 0},         {800, 0, 0},    {-800, 0, 0},    {0, 800, 0},   {801, 0, 1},   {-801, 0, 1},
        {0, 801, 2},       {0, -801, 2},   {799, 900, 2},   {800, 900, 0}, {900, 799, 1}, {900, 900, 0},
        {-5000, -5000, 0}, {5000, 300, 1}, {300, -5000, 2}, {600, 600, 1},
    };
    for (const auto& c : cases)
    {
        // The start lies far enough from zero that a stroke of -5000 still ends at positive
        // coordinates.
        const POINT start{10000, 20000};
        EXPECT_EQ(epUIViewAgent::FreehandStrokeKind(start, POINT{start.x + c.dx, start.y + c.dy}), c.kind)
            << c.dx << ", " << c.dy;
    }
}

TEST_F(TableLinesMouse, AHeldStrokeDrawsOneLineAsOneUndoStepAndOthersDrawNothing)
{
    ASSERT_NE(view, nullptr);
    esDataTable* table = PutTable(u"ab");
    ASSERT_NE(table, nullptr);
    const int cols = table->GetColCount(), rows = table->GetRowCount();
    ASSERT_GE(cols, 2);
    ASSERT_GE(rows, 2);
    // The rectangles are measured once for all cases. They stay valid only because each case that
    // draws is undone before the next one runs.
    const RECT first = CellRect(table, 0, 0), middle = CellRect(table, 1, 0);
    const RECT lastCol = CellRect(table, cols - 1, 0), lastRow = CellRect(table, 1, rows - 1);
    const RECT corner = CellRect(table, cols - 1, rows - 1);
    ASSERT_GT(first.right - first.left, 1000) << "the short stroke must fit in a cell";
    // Halfway through the second column and the first row, the strokes run through cell bodies and
    // not along existing lines.
    const int midY = (first.top + first.bottom) / 2, midX = (middle.left + middle.right) / 2;
    const POINT across[2] = {{first.left + 100, midY}, {lastCol.right - 100, midY}};
    const POINT down[2] = {{midX, middle.top + 100}, {midX, lastRow.bottom - 100}};
    const POINT slant[2] = {{first.left + 100, first.top + 100}, {corner.right - 100, corner.bottom - 100}};
    ASSERT_GT(down[1].y - down[0].y, 800) << "the table must be tall enough to draw down";
    // With 799 or less down, the slanted stroke would count as a row line and its case would no
    // longer expect nothing.
    ASSERT_GT(slant[1].y - slant[0].y, 800);
    // From left + 100 to left + 900 is exactly 800 document units, and a stroke must be longer
    // than that to draw.
    const POINT shortStroke[2] = {{first.left + 100, midY}, {first.left + 900, midY}};
    const struct
    {
        const POINT* stroke;
        // The click and Escape cases reuse strokes that draw in the first two cases, so only the
        // missing hold or the Escape can account for the different result.
        bool hold, escape;
        int addCols, addRows;
        const char* what;
    } cases[] = {
        {across, true, false, 0, 1, "across: a row line"},
        {down, true, false, 1, 0, "down: a column line"},
        {across, false, false, 0, 0, "a click"},
        {shortStroke, true, false, 0, 0, "800 units"},
        {slant, true, false, 0, 0, "slanted"},
        {down, true, true, 0, 0, "Escape"},
    };
    for (const auto& c : cases)
    {
        agent->SetActiveTool(kPencilTool, 0);
        session.Advance(1000);
        // Bytes and top step are taken afresh for each case, before any input, as the state that
        // the case must keep or return to.
        const std::vector<BYTE> before = estest::StoreBytes(*table, doc->GetStyleSheet());
        esUnRecoder* const stepBefore = TopStep();
        const POINT at = ScreenOf(c.stroke[0]), to = ScreenOf(c.stroke[1]);
        PlatformInjectMouse(WM_MOUSEMOVE, at, 0);
        session.PumpUntilIdle();
        viewtest::HeldPress::Inject(session, at, to, c.hold, c.escape);
        session.PumpUntilIdle();
        // A capture left behind, by Escape for instance, would send the next case's mouse input to
        // the wrong window.
        EXPECT_EQ(::GetCapture(), nullptr) << c.what;
        EXPECT_EQ(agent->GetActiveTool(), kPencilTool) << c.what;
        EXPECT_EQ(table->GetColCount(), cols + c.addCols) << c.what;
        EXPECT_EQ(table->GetRowCount(), rows + c.addRows) << c.what;
        const bool drawn = c.addCols || c.addRows;
        EXPECT_EQ(TopStep() != stepBefore, drawn) << c.what;
        if (!drawn)
        {
            // Equal counts alone would miss a changed width or cell content; the stored bytes are
            // compared as well.
            EXPECT_EQ(estest::StoreBytes(*table, doc->GetStyleSheet()), before) << c.what;
            continue;
        }
        ASSERT_NE(TopStep(), nullptr);
        EXPECT_EQ(TopStep()->GetCommand(), kPencilTool) << c.what;
        agent->UndoRedo(1);
        session.PumpUntilIdle();
        EXPECT_EQ(table->GetColCount(), cols) << "one undo: " << c.what;
        EXPECT_EQ(table->GetRowCount(), rows) << "one undo: " << c.what;
        EXPECT_EQ(estest::StoreBytes(*table, doc->GetStyleSheet()), before) << "one undo: " << c.what;
        // The pointers are compared, so undo must uncover the very record that was on top before
        // the stroke.
        EXPECT_EQ(TopStep(), stepBefore) << c.what;
    }
}

namespace
{
constexpr int kEraserTool = 636;

// Counts cells, not grid positions, so a merge shows even when the column and row counts stay the
// same.
int DistinctCells(const esTable* table)
{
    int n = 0;
    for (int r = 0; r < table->GetRowCount(); r++)
        for (int c = 0; c < table->GetColCount(); c++)
        {
            const esCell* cell = table->GetCellByCR(c, r, FALSE);
            // A cell is counted only at its own first column and row. If one cell covers (0, 0)
            // and (1, 0), it adds 1 at column 0 and 0 at column 1, so a 3 by 2 grid with that
            // merge gives 5.
            n += cell && cell->m_wCol0 == c && cell->m_wRow0 == r;
        }
    return n;
}
} // namespace

// The eraser's button switches it on and off; moves mark inner lines only, never the outer ones
// (index 0 or the count); a click on an inner line deletes it as one undo step back to the
// bytes, a click on an outer line changes nothing.
TEST_F(TableLinesMouse, TheEraserMarksAndDeletesInnerLinesOnly)
{
    ASSERT_NE(view, nullptr);
    esDataTable* table = PutTable(u"ab");
    ASSERT_NE(table, nullptr);
    const int cols = table->GetColCount();
    ASSERT_GE(cols, 3);
    view->SendMessage(WM_COMMAND, epcmd::kEraser, 0);
    EXPECT_EQ(agent->GetActiveTool(), kEraserTool);
    view->SendMessage(WM_COMMAND, epcmd::kEraser, 0);
    EXPECT_EQ(agent->GetActiveTool(), 0) << "the button again switches it off";
    // The third press leaves the eraser on, which the clicks further down depend on.
    view->SendMessage(WM_COMMAND, epcmd::kEraser, 0);
    ASSERT_EQ(agent->GetActiveTool(), kEraserTool);

    const RECT first = CellRect(table, 0, 0), second = CellRect(table, 1, 0),
               last = CellRect(table, cols - 1, 0);
    const int midY = (first.top + first.bottom) / 2;
    // The left edge of column 1 is the line it shares with column 0. At midY the point touches
    // only the first row's piece of that line.
    const POINT inner{second.left, midY}, outerLeft{first.left, midY}, outerRight{last.right, midY};
    // The outer lines come after a marked inner line, so they also show that the result falls back
    // to 0 once the pointer leaves it.
    const struct
    {
        POINT at;
        int marked;
        const char* what;
    } moves[] = {
        {inner, 1, "an inner line"},
        {inner, 1, "the same line again"},
        {outerLeft, 0, "the left outer line"},
        {outerRight, 0, "the right outer line"},
        {POINT{(second.left + second.right) / 2, midY}, 0, "inside a cell"},
    };
    for (const auto& m : moves)
        EXPECT_EQ(agent->TrackTableEraser(1, m.at), m.marked) << m.what;
    EXPECT_EQ(agent->TrackTableEraser(0, inner), 0) << "action 0 forgets the mark";

    // The outer line is clicked first: it changes nothing, so the rectangles measured above still
    // fit the click on the inner line.
    const struct
    {
        POINT at;
        // Both the number of cells lost and the flag for whether a step is expected.
        int merged;
        const char* what;
    } clicks[] = {{outerLeft, 0, "the left outer line"}, {inner, 1, "an inner line"}};
    for (const auto& c : clicks)
    {
        session.Advance(1000);
        const std::vector<BYTE> before = estest::StoreBytes(*table, doc->GetStyleSheet());
        const int cells = DistinctCells(table);
        esUnRecoder* const stepBefore = TopStep();
        const POINT at = ScreenOf(c.at);
        PlatformInjectMouse(WM_MOUSEMOVE, at, 0);
        PlatformInjectMouse(WM_LBUTTONDOWN, at, MK_LBUTTON);
        PlatformInjectMouse(WM_LBUTTONUP, at, 0);
        session.PumpUntilIdle();
        // Deleting the piece of line joins the two cells beside it, so the count drops by one.
        EXPECT_EQ(DistinctCells(table), cells - c.merged) << c.what;
        EXPECT_EQ(agent->GetActiveTool(), kEraserTool) << c.what;
        if (!c.merged)
        {
            EXPECT_EQ(TopStep(), stepBefore) << c.what;
            EXPECT_EQ(estest::StoreBytes(*table, doc->GetStyleSheet()), before) << c.what;
            continue;
        }
        ASSERT_NE(TopStep(), nullptr);
        EXPECT_EQ(TopStep()->GetCommand(), kEraserTool) << c.what;
        agent->UndoRedo(1);
        session.PumpUntilIdle();
        EXPECT_EQ(estest::StoreBytes(*table, doc->GetStyleSheet()), before) << "one undo: " << c.what;
        EXPECT_EQ(TopStep(), stepBefore) << c.what;
    }
}
