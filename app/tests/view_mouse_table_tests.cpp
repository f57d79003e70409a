// The view's mouse on a table in the text: a double click on a column line fits the column to its
// content, a dragged column line moves at the release; each one undo step that one undo takes
// back, Escape leaving the table as it was. The cursor over the view, and the program's cursors.
#include "app/tests/tableview.h"

#include <string>
#include <vector>

#include "base/zsystem.h"
#include "document/doc/esmstpage.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/testing/tabletext_fixture.h"
#include "app/agents/epuiviewagent.h"
#include <winicon.h>

namespace
{
class TableMouse : public textview::TableView
{
protected:
    // The table with the caret back at the text's start and the selection information fresh.
    esDataTable* PutTable(const std::u16string& first)
    {
        esDataTable* table = TableView::PutTable(first);
        if (!table) return nullptr;
        ui->CancelSel(ePos(paras[0], 0, ES_TRIM_NORMAL));
        ui->UpdateSelInfo(1, 0);
        return table;
    }
    // The document point on the line left of cell (1, 0), at its first text row's middle: the
    // cell's text starts one left margin right of it.
    POINT OnColumnLine(esDataTable* table)
    {
        const std::array<POINT, 4> pts = CaretInCell(table, 1, 0);
        return POINT{pts[0].x - table->m_wLeftMargin, (pts[0].y + pts[3].y) / 2};
    }
};

const std::u16string kLong =
    u"abcdefghij abcdefghij abcdefghij abcdefghij abcdefghij abcdefghij abcdefghij abcdefghij";
} // namespace

// A column with spare width shrinks by it, one whose text wraps grows by 2800; the others keep
// their widths, and one undo gives every width back.
TEST_F(TableMouse, ADoubleClickOnAColumnLineFitsTheColumnInOneUndoStep)
{
    ASSERT_NE(view, nullptr);
    for (const std::u16string& text : {std::u16string(u"abcdefghijkl"), kLong})
    {
        esDataTable* table = PutTable(text);
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(table->HasRowEdges());
        const std::vector<int> before = tablepic::Widths(*table);
        int partial = 1;
        const int space = table->GetColSpace(1, partial);
        ASSERT_NE(space, 0) << "the fixture's column must have something to fit";
        std::vector<int> expected = before;
        const int laid = table->GetColPos(1) - table->GetColPos(0);
        if (space == -1)
            expected[0] = laid + 2800;
        else
            expected[0] = (int)zFtoL((double)(laid - space) * table->GetColScale());

        const POINT docPt = OnColumnLine(table);
        tag_TABLELINE line{};
        ASSERT_EQ(ui->HitTest(zPoint(docPt.x, docPt.y), &line, agent->GetActiveGPage(), agent->GetZoom(), 0),
                  ES_HIT_COLUMN_BORDER);
        POINT client = docPt;
        agent->DocPointsToClient(&client, 1, -1);
        const int undoBefore = agent->CanUndo(1);
        session.Advance(2000);
        Clicks(client, 2);
        EXPECT_EQ(tablepic::Widths(*table), expected) << (space == -1 ? "wrapping" : "spare width");
        EXPECT_EQ(ui->GetSelState(), 0);

        ASSERT_NE(agent->CanUndo(1), 0);
        agent->UndoRedo(1);
        session.PumpUntilIdle();
        EXPECT_EQ(tablepic::Widths(*table), before) << "one undo";
        // The table's own insertion is the step before: the fit was one step.
        EXPECT_EQ(agent->CanUndo(1), undoBefore);
        agent->UndoRedo(1);
        session.PumpUntilIdle();
        session.Advance(2000);
    }
}

// A column line dragged to the right: without Shift the neighbour gives way and the table keeps
// its width, with Shift the table widens; Escape before the release moves nothing; a moved line
// is one undo step.
TEST_F(TableMouse, ADraggedColumnLineMovesAtTheReleaseAsOneUndoStep)
{
    ASSERT_NE(view, nullptr);
    const struct
    {
        UINT keys;
        bool escape;
        const char* what;
    } cases[] = {
        {0, false, "the neighbour gives way"},
        {MK_SHIFT, false, "the table widens"},
        {0, true, "Escape"},
    };
    for (const auto& c : cases)
    {
        esDataTable* table = PutTable(u"ab");
        ASSERT_NE(table, nullptr);
        const std::vector<int> before = tablepic::Widths(*table);
        POINT from = OnColumnLine(table);
        agent->DocPointsToClient(&from, 1, -1);
        const POINT to{from.x + 20, from.y};
        const POINT a = agent->ClientToDoc(from, -1), b = agent->ClientToDoc(to, -1);
        const int pixel = agent->DeviceToDoc(1, 1).cx + 1;
        const int undoBefore = agent->CanUndo(1);
        session.Advance(2000);
        PlatformInjectMouse(WM_MOUSEMOVE, Screen(from), c.keys);
        session.PumpUntilIdle();
        PlatformInjectMouse(WM_LBUTTONDOWN, Screen(from), MK_LBUTTON | c.keys);
        PlatformInjectMouse(WM_MOUSEMOVE, Screen(POINT{from.x + 10, from.y}), MK_LBUTTON | c.keys);
        PlatformInjectMouse(WM_MOUSEMOVE, Screen(to), MK_LBUTTON | c.keys);
        if (c.escape) PlatformInjectKey(WM_KEYDOWN, VK_ESCAPE, 0);
        PlatformInjectMouse(WM_LBUTTONUP, Screen(to), c.keys);
        session.PumpUntilIdle();
        session.PumpUntilIdle();
        EXPECT_EQ(::GetCapture(), nullptr) << c.what;
        const std::vector<int> after = tablepic::Widths(*table);
        if (c.escape)
        {
            EXPECT_EQ(after, before) << c.what;
            EXPECT_EQ(agent->CanUndo(1), undoBefore) << c.what;
        }
        else
        {
            EXPECT_NEAR(after[0] - before[0], b.x - a.x, pixel) << c.what;
            if (c.keys & MK_SHIFT)
                EXPECT_EQ(after[1], before[1]) << c.what;
            else
                EXPECT_EQ(after[0] + after[1], before[0] + before[1]) << c.what;
            EXPECT_EQ(after[2], before[2]) << c.what;
            ASSERT_NE(agent->CanUndo(1), 0);
            agent->UndoRedo(1);
            session.PumpUntilIdle();
            EXPECT_EQ(tablepic::Widths(*table), before) << "one undo: " << c.what;
        }
        agent->UndoRedo(1);
        session.PumpUntilIdle();
    }
}

// The cursor chosen per situation over the view: a table's column and row lines, the text, the
// page border's extension beside the text area, the row margin, temporary modes and tools.
TEST_F(TableMouse, TheCursorTellsWhatAClickThereWouldDo)
{
    ASSERT_NE(view, nullptr);
    esDataTable* table = PutTable(u"ab");
    ASSERT_NE(table, nullptr);
    auto client = [&](POINT doc) {
        agent->DocPointsToClient(&doc, 1, -1);
        return doc;
    };
    const POINT column = OnColumnLine(table);
    // The row line under cell (0, 0): the middle of the band the hit test calls a row line.
    int top = -1, bottom = -1;
    const int gpage = agent->GetActiveGPage(), zoom = agent->GetZoom();
    for (int y = column.y; y < column.y + 6000; y += 20)
    {
        tag_TABLELINE line{};
        const bool on = ui->HitTest(zPoint(column.x - 1500, y), &line, gpage, zoom, 0) == ES_HIT_ROW_BORDER;
        if (on && top < 0) top = y;
        if (on) bottom = y;
        if (!on && top >= 0) break;
    }
    ASSERT_GE(top, 0) << "no row line below the first row";
    RECT area;
    agent->GetVolume()->GetPageRect(-1, &area, 0);
    const struct
    {
        POINT doc;
        int cursor;
        const char* what;
    } places[] = {
        {column, 456, "a column line"},
        {POINT{column.x - 1500, (top + bottom) / 2}, 457, "a row line"},
        {agent->ClientToDoc(At(0, 3), -1), 32513, "the text: the I-beam"},
        {POINT{area.left, area.top - 1500}, 456, "the left border line above the page"},
        // Left of the text the row margin comes first.
        {POINT{area.left - 1500, area.top}, 1799, "the row margin beside the page's top"},
    };
    ui->CancelSel(ePos(paras[0], 0, ES_TRIM_NORMAL));
    ui->UpdateSelInfo(1, 0);
    for (const auto& p : places)
        EXPECT_EQ(agent->ChooseCursor(client(p.doc)), p.cursor) << p.what;

    // Modes and tools decide before what lies under the pointer.
    const POINT text = At(0, 3);
    const struct
    {
        int tool;
        DWORD mode;
        int cursor;
        const char* what;
    } tools[] = {
        {0, 0x2000, 1455, "the temporary mode 0x2000"},
        {0x8000001, 0, 1110, "a shape kind armed"},
        {1082, 0, 32515, "the area tool: the cross"},
        {636, 0, 494, "the table eraser"},
        {2, 0, 973, "the format painter"},
        {0x8008805, 0, 1110, "the child-label tool where no dimension takes a child"},
    };
    for (const auto& t : tools)
    {
        if (t.tool) agent->SetActiveTool(t.tool, 1);
        if (t.mode) agent->SetEditMode(t.mode);
        EXPECT_EQ(agent->ChooseCursor(text), t.cursor) << t.what;
        if (t.mode) agent->SetEditMode(0);
        agent->SetActiveTool(0, 1);
    }
}

// A drawn cursor of the program's is a picture with its hot spot; a number without a picture
// shows the arrow; the shape hit table gives each selection type its cursor.
TEST_F(TableMouse, TheProgramsCursorsAreDrawnAndShapeHitsMapToTheirs)
{
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(agent->ShowCursorId(456), 1);
    PLATFORM_ICON_PIXELS pixels{};
    ASSERT_TRUE(PlatformGetIconPixels(::GetCursor(), &pixels));
    EXPECT_EQ(pixels.width, 32);
    EXPECT_EQ(pixels.hotspot.x, 16);
    EXPECT_EQ(pixels.hotspot.y, 16);
    // The split bar's middle is black, the corner clear.
    EXPECT_EQ(pixels.argb[16 * 32 + 14], 0xFF000000u);
    EXPECT_EQ(pixels.argb[0] >> 24, 0u);
    ASSERT_EQ(agent->ShowCursorId(32648), 1);
    EXPECT_EQ(PlatformCursorId(::GetCursor()), 32648u) << "a system number shows that cursor";
    ASSERT_EQ(agent->ShowCursorId(99999), 1);
    EXPECT_EQ(PlatformCursorId(::GetCursor()), 32512u) << "no such system cursor: the arrow";
    ASSERT_EQ(agent->ShowCursorId(1754), 1);
    EXPECT_EQ(PlatformCursorId(::GetCursor()), 32512u) << "a number without a picture: the arrow";
    ASSERT_EQ(agent->ShowCursorId(2264), 1);
    ASSERT_TRUE(PlatformGetIconPixels(::GetCursor(), &pixels)) << "the anchor mark's cursor is drawn";
    EXPECT_EQ(pixels.hotspot.x, 16);
    // The child-label tool's two cursors are drawn and differ.
    std::vector<DWORD> childCursors[2];
    for (int i = 0; i < 2; i++)
    {
        ASSERT_EQ(agent->ShowCursorId(622 + i), 1);
        ASSERT_TRUE(PlatformGetIconPixels(::GetCursor(), &pixels)) << 622 + i;
        EXPECT_EQ(pixels.hotspot.x, 16);
        EXPECT_EQ(pixels.hotspot.y, 16);
        childCursors[i].assign(pixels.argb, pixels.argb + 32 * 32);
    }
    EXPECT_NE(childCursors[0], childCursors[1]);
    EXPECT_EQ(agent->ShowCursorId(0), 0);

    const struct
    {
        int type, handle;
        WORD object;
        int mode, cursor;
    } hits[] = {
        {1, 0, 0, 0, 885},   {5, 0, 0x2020, 0, 1985}, {13, 1, 0, 0, 497}, {13, 1, 0, 2, 1809},
        {13, 2, 0, 0, 336},  {14, 2, 0, 0, 143},      {14, 2, 0, 1, 141}, {27, 0, 0, 0, 1},
        {31, 3, 0, 0, 1789}, {31, 8, 0, 0, 0},        {52, 4, 0, 0, 457}, {99, 0, 0, 0, 0},
    };
    for (const auto& h : hits)
        EXPECT_EQ(epUIViewAgent::GetHitCursorId(h.type, h.handle, h.object, h.mode), h.cursor)
            << h.type << " " << h.handle;
}

// A press on the text area's left edge drags the page's left margin: the release moves it by the
// distance as one undo step; Escape leaves it.
TEST_F(TableMouse, APressOnTheTextAreasEdgeDragsTheLeftMarginAsOneStep)
{
    ASSERT_NE(view, nullptr);
    RECT area;
    agent->GetVolume()->GetPageRect(-1, &area, 0);
    const RECT row = paras[1]->GetFirstRow()->m_rcRow;
    POINT from{area.left, (row.top + row.bottom) / 2};
    ASSERT_EQ(agent->HitTestPageBorder(1, from), 1);
    agent->DocPointsToClient(&from, 1, -1);
    esMstPage* master = page->GetMstPage();
    for (bool escape : {false, true})
    {
        const LONG before = master->GetMargins().left;
        const POINT to{from.x + 40, from.y};
        const int delta = agent->ClientToDoc(to, -1).x - agent->ClientToDoc(from, -1).x;
        session.Advance(2000);
        PlatformInjectMouse(WM_MOUSEMOVE, Screen(from), 0);
        session.PumpUntilIdle();
        PlatformInjectMouse(WM_LBUTTONDOWN, Screen(from), MK_LBUTTON);
        PlatformInjectMouse(WM_MOUSEMOVE, Screen(POINT{from.x + 20, from.y}), MK_LBUTTON);
        PlatformInjectMouse(WM_MOUSEMOVE, Screen(to), MK_LBUTTON);
        if (escape) PlatformInjectKey(WM_KEYDOWN, VK_ESCAPE, 0);
        PlatformInjectMouse(WM_LBUTTONUP, Screen(to), 0);
        session.PumpUntilIdle();
        EXPECT_EQ(::GetCapture(), nullptr) << escape;
        if (escape)
        {
            EXPECT_EQ(master->GetMargins().left, before);
            continue;
        }
        // The margin keeps its own step: within one step of the distance.
        EXPECT_NEAR(master->GetMargins().left - before, delta, 400);
        EXPECT_GT(master->GetMargins().left, before);
        ASSERT_NE(agent->CanUndo(1), 0);
        agent->UndoRedo(1);
        session.PumpUntilIdle();
        EXPECT_EQ(master->GetMargins().left, before) << "one undo";
    }
}

// A press on a cell's lower left corner selects that cell; one above a first-row cell selects
// its whole column, and dragged on, every column up to the one under the pointer; Escape keeps
// the pressed column alone.
TEST_F(TableMouse, ACornerPressSelectsTheCellAndTheZoneAboveSelectsColumns)
{
    ASSERT_NE(view, nullptr);
    esDataTable* table = PutTable(u"ab");
    ASSERT_NE(table, nullptr);
    const POINT column = OnColumnLine(table);
    const int gpage = agent->GetActiveGPage(), zoom = agent->GetZoom();
    // The first point along a vertical walk from the line's middle that the hit test gives code.
    auto find = [&](int dx, int step, int code) {
        for (int y = column.y; std::abs(y - column.y) < 8000; y += step)
            if (ui->HitTest(zPoint(column.x + dx, y), nullptr, gpage, zoom, 0) == code) return POINT{column.x + dx, y};
        return POINT{-1, -1};
    };
    auto range = [&]() {
        int c1 = -1, c2 = -1, r1 = -1, r2 = -1;
        ui->GetSelector()->GetCellRange(table, c1, c2, r1, r2);
        return std::vector<int>{c1, c2, r1, r2};
    };
    const POINT corner = find(400, 20, ES_HIT_CELL_CORNER);
    ASSERT_GE(corner.x, 0) << "no cell corner below the line's middle";
    // Into the zone's middle: it is 1000 x 800 units at zoom 100.
    POINT client{corner.x, corner.y + 400};
    ASSERT_EQ(ui->HitTest(zPoint(client.x, client.y), nullptr, gpage, zoom, 0), ES_HIT_CELL_CORNER);
    agent->DocPointsToClient(&client, 1, -1);
    session.Advance(2000);
    Clicks(client, 1);
    EXPECT_EQ(ui->GetSelState(), 2);
    // Ranges are first column, column end, first row, row end.
    EXPECT_EQ(range(), (std::vector<int>{1, 2, 0, 1})) << "the cell right of the line";

    const POINT zone = find(3000, -20, ES_HIT_COLUMN_SELECT);
    ASSERT_GE(zone.x, 0) << "no column-select zone above the first row";
    POINT from = zone;
    agent->DocPointsToClient(&from, 1, -1);
    const int columnWidth = table->GetColPos(2) - table->GetColPos(1);
    POINT to{zone.x + columnWidth, zone.y};
    agent->DocPointsToClient(&to, 1, -1);
    for (bool escape : {false, true})
    {
        ui->CancelSel(ePos(paras[0], 0, ES_TRIM_NORMAL));
        ui->UpdateSelInfo(1, 0);
        session.Advance(2000);
        PlatformInjectMouse(WM_MOUSEMOVE, Screen(from), 0);
        session.PumpUntilIdle();
        PlatformInjectMouse(WM_LBUTTONDOWN, Screen(from), MK_LBUTTON);
        PlatformInjectMouse(WM_MOUSEMOVE, Screen(to), MK_LBUTTON);
        if (escape) PlatformInjectKey(WM_KEYDOWN, VK_ESCAPE, 0);
        PlatformInjectMouse(WM_LBUTTONUP, Screen(to), 0);
        session.PumpUntilIdle();
        EXPECT_EQ(::GetCapture(), nullptr) << escape;
        EXPECT_EQ(ui->GetSelState(), 2) << escape;
        EXPECT_EQ(range(), (std::vector<int>{1, escape ? 2 : 3, 0, 2})) << "whole columns " << escape;
    }
}
