// A user makes a table and works it with the mouse: a document of two pages, Ctrl+T answered
// with three columns and three rows near the foot of page 1, letters typed into the cells, the
// first row chosen by a mouse drag from cell to cell and merged from the table tab, split back
// from the table tab with its dialog, a cell coloured from the table tab's cell-colour button;
// the table's corner dragged 2 cm right (its right line moves on the screen), the view zoomed
// out with Ctrl and the wheel until page 2 shows beside page 1, the move handle dragged onto
// page 2 (which becomes the active page), today's date put into a cell from the date dialog, a
// column line drawn with the table pencil and a line erased with the eraser, each taken back
// with Ctrl+Z;
// then Ctrl+S and the document opened again: the table is as it was left, in page 2's line.
// Last, a table of one cell drawn with the drawing tab's table box on a new document's page.
#include "app/tests/scenarios/scenario.h"

#include <string>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/dialogs/page/epdlgaddtable.h"
#include "app/dialogs/text/epdlginsert.h"
#include "app/dialogs/page/epdlgsplit.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "ui/frame/xcolorpanel.h"
#include "ui/frame/xdockbar.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xpanelwnd.h"
#include "ui/frame/xtoolbarbutton.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/canvas/escanvas.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/segments/essegtable.h"
#include "document/shapes/esshapebase.h"
#include "document/shapes/esshapeholder.h"
#include "document/tables/escell.h"
#include "document/style/escellstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"

#include <user_backend.h>
#include "testsupport/testsupport.h"

using scenario::Scenario;

namespace
{
// The dock bar of the main toolbar.
constexpr UINT kMainDockBarId = 20000;
// Two centimetres in document units (1/400 mm).
constexpr int kTwoCm = 8000;

std::u16string FirstLineOf(const esTable* table, int col, int row)
{
    esCell* cell = table ? table->GetCellByCR(col, row, 0) : nullptr;
    esTextLine* line = cell ? cell->GetFirst() : nullptr;
    return line ? linetest::Text(*line) : std::u16string(u"?");
}

// The grid's cells, each counted once however many places it covers.
int DistinctCells(const esTable* table)
{
    int n = 0;
    for (int r = 0; r < table->GetRowCount(); r++)
        for (int c = 0; c < table->GetColCount(); c++)
        {
            const esCell* cell = table->GetCellByCR(c, r, 0);
            n += cell && cell->m_wCol0 == c && cell->m_wRow0 == r;
        }
    return n;
}

// The document's one data table, with the paragraph its anchor stands in.
esDataTable* TableOf(epDoc* doc, esPara** holder = nullptr)
{
    esDataTable* found = nullptr;
    doc->GetDocument()->EnumParagraphs(
        [&](esPara* para) {
            for (int i = 0; i < para->length() && !found; i++)
                if (esObject* obj = para->GetChrObj(i); obj && obj->isKindOf(esTableAnchor::ID()))
                {
                    found = static_cast<esTableAnchor*>(obj)->GetTable();
                    if (holder) *holder = para;
                }
            return found ? 1 : 0;
        },
        0);
    return found;
}

// The background colour of a cell's style; 0xDEADBEEF without one.
DWORD CellColour(epDoc* doc, const esTable* table, int col, int row)
{
    const esCell* cell = table->GetCellByCR(col, row, 0);
    const esCellStyle* style = cell ? doc->GetDocument()->GetStyleSheet()->m_cellSheet.GetObj(cell->m_wStyle) : nullptr;
    return style ? style->GetBkColor() : 0xDEADBEEF;
}

// Dark pixels in a 5-pixel-wide column of the picture at x, from y0 to y1.
int DarkDown(const ui::Image& shot, int x, int y0, int y1)
{
    int dark = 0;
    for (int dx = -2; dx <= 2; dx++)
        for (int y = y0; y < y1; y++)
        {
            if (x + dx < 0 || y < 0 || x + dx >= shot.width() || y >= shot.height()) continue;
            const DWORD p = shot.Pixel(x + dx, y);
            dark += ((p >> 16) & 0xFF) < 90 && ((p >> 8) & 0xFF) < 90 && (p & 0xFF) < 90;
        }
    return dark;
}
} // namespace

TEST_F(Scenario, TablesAndInserts)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    epDocView* view = ActiveDocView();
    ASSERT_NE(view, nullptr);
    HWND viewWnd = view->m_hWnd;
    epUIViewAgent* agent = view->GetAgent();
    esPageList* list = doc->GetDocument()->get_ppl();
    ASSERT_NE(list, nullptr);

    // Two pages of text: Enter until page 2 begins; then from the top down to a few lines above
    // page 1's foot, where the table goes.
    Type(u"First");
    int lines = 0;
    for (; lines < 200 && list->GetPaperCount() < 2; lines++)
    {
        Key(VK_RETURN);
        session.PumpUntilIdle();
    }
    ASSERT_EQ(list->GetPaperCount(), 2) << "Enter began page 2";
    Type(u"Second");
    Key(VK_HOME, ui::kCtrl);
    for (int i = 0; i < lines - 5; i++) Key(VK_DOWN);
    session.PumpUntilIdle();

    InsertTableByKeys(doc, 3, 3);
    esTextUI* tui = doc->GetDocument()->GetTextUI();
    ASSERT_NE(tui, nullptr);
    esDataTable* table = tui->GetActiveDataTable();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->GetColCount(), 3);
    ASSERT_EQ(table->GetRowCount(), 3);
    for (const char16_t* text : {u"a", u"b", u"c", u"d"})
    {
        Type(text);
        Key(VK_RIGHT);
    }
    session.PumpUntilIdle();
    EXPECT_EQ(FirstLineOf(table, 0, 0), u"a");
    EXPECT_EQ(FirstLineOf(table, 2, 0), u"c");
    EXPECT_EQ(FirstLineOf(table, 0, 1), u"d");
    Shot("typed");

    // The first row chosen with the mouse: a held drag from its first cell's letter to its
    // last cell's.
    {
        auto cellPoint = [&](int col) {
            tui->CancelSel(ePos(table->GetCellByCR(col, 0, 0)->GetFirst(), 0, ES_TRIM_NORMAL));
            tui->UpdateSelInfo(1, 1);
            POINT pts[4];
            EXPECT_GT(tui->GetPointsOfCaret(pts), 0);
            const POINT a = agent->DocToClient(pts[0]), b = agent->DocToClient(pts[3]);
            return POINT{a.x + 2, (a.y + b.y) / 2};
        };
        const POINT from = cellPoint(0), to = cellPoint(2);
        // The caret away from the table first: the press alone must bring it in.
        esPara* holder = nullptr;
        ASSERT_EQ(TableOf(doc, &holder), table);
        tui->CancelSel(ePos(holder, 0, ES_TRIM_NORMAL));
        tui->UpdateSelInfo(1, 1);
        agent->RedrawNow();
        session.PumpUntilIdle();
        HeldDrag(viewWnd, from, {POINT{from.x + 4, from.y}, POINT{(from.x + to.x) / 2, from.y}, to}, 300);
        session.PumpUntilIdle();
    }
    ASSERT_EQ(tui->GetSelState(), 2) << "the drag chose cells";
    // Merged from the table tab's Merge button.
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabTable)) << "the ribbon shows the table tab";
    RECT tableBar{};
    ::GetClientRect(main->GetDockManager()->GetDockBar(kMainDockBarId)->GetPanelWnd()->GetSafeHwnd(), &tableBar);
    auto onBar = [&](UINT id) {
        xToolbarButton* button = MainToolButton(id);
        return button && button->GetButtonRect().right <= tableBar.right;
    };
    ASSERT_TRUE(onBar(epcmd::kMergeCells)) << "the Merge button shows on the table tab";
    ASSERT_TRUE(ClickMainToolButton(epcmd::kMergeCells));
    session.PumpUntilIdle();
    EXPECT_EQ(table->GetCellByCR(0, 0, 0), table->GetCellByCR(2, 0, 0)) << "the first row is one cell";
    EXPECT_EQ(DistinctCells(table), 7);
    Shot("merged");

    // The merged row split back from the table tab's Split button and its dialog: three
    // columns, one row.
    ASSERT_TRUE(onBar(epcmd::kSplitCells)) << "the Split button shows on the table tab";
    session.OnModal(IDD_SPLITCELLS, [&](HWND) {
        session.Edit(IDC_SPLIT_COLUMNS).Type(u"3");
        session.Edit(IDC_SPLIT_ROWS).Type(u"1");
        session.Click(IDOK);
    });
    ASSERT_TRUE(ClickMainToolButton(epcmd::kSplitCells));
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    EXPECT_EQ(DistinctCells(table), 9) << "the row is three cells again";
    EXPECT_NE(table->GetCellByCR(0, 0, 0), table->GetCellByCR(1, 0, 0));
    Shot("split");

    // The middle cell of the first row coloured red from the table tab's cell-fill panel: its
    // inside shows red on the screen.
    tui->CancelSel(ePos(table->GetCellByCR(1, 0, 0)->GetFirst(), 0, ES_TRIM_NORMAL));
    tui->UpdateSelInfo(1, 1);
    agent->RedrawNow();
    session.PumpUntilIdle();
    ASSERT_TRUE(onBar(epcmd::kCellFill)) << "the cell-fill button shows on the table tab";
    auto* fill = dynamic_cast<xColorPanel*>(OpenMainToolPopup(epcmd::kCellFill));
    ASSERT_NE(fill, nullptr) << "the cell-fill button opened its colour panel";
    ASSERT_GE(fill->GetStandardBoxes().GetCount(), 2);
    ASSERT_TRUE(ClickInPopup(scenario::Centre(fill->GetStandardBoxes().GetAt(1)->m_rect)));
    ASSERT_TRUE(WaitUntil([&] { return PopupWindow() == nullptr; }, 3000)) << "the pick closed the panel";
    session.PumpUntilIdle();
    agent->RedrawNow();
    session.PumpUntilIdle();
    const DWORD cellColour = CellColour(doc, table, 1, 0);
    EXPECT_EQ(cellColour & 0xFFFFFF, xColorPanel::kStandardColors[1] & 0xFFFFFF) << "the cell took the picked colour";
    {
        const ui::Image coloured = Shot("coloured");
        RECT tableRect{};
        ASSERT_NE(tui->GetActiveTableRect(0, agent->GetActiveGPage(), &tableRect), nullptr);
        // Just inside the cell's right edge, half a line below its top: no text there.
        const int colW = (tableRect.right - tableRect.left) / 3;
        const POINT inside = agent->DocToClient(POINT{tableRect.left + 2 * colW - colW / 6, tableRect.top + 300});
        const RECT frameView = ViewOnFrame();
        int red = 0;
        for (int dy = -2; dy <= 2; dy++)
            for (int dx = -6; dx <= 6; dx++)
            {
                const DWORD p = coloured.Pixel(frameView.left + inside.x + dx, frameView.top + inside.y + dy);
                red += ((p >> 16) & 0xFF) > 180 && ((p >> 8) & 0xFF) < 80 && (p & 0xFF) < 80;
            }
        EXPECT_GT(red, 40) << "the cell's inside shows red";
    }

    // The corner dragged 2 cm right: the table is 2 cm wider, and its right line moves right.
    tui->CancelSel(ePos(table->GetCellByCR(0, 1, 0)->GetFirst(), 0, ES_TRIM_NORMAL));
    tui->UpdateSelInfo(1, 1);
    agent->RedrawNow();
    session.PumpUntilIdle();
    // The wheel first brings the table up to the window's top.
    RECT client{};
    ::GetClientRect(viewWnd, &client);
    RECT before{};
    for (int notch = 0; notch < 12; notch++)
    {
        ASSERT_NE(tui->GetActiveTableRect(0, agent->GetActiveGPage(), &before), nullptr);
        if (agent->DocToClient(POINT{before.left, before.top}).y < 60) break;
        session.Wheel(viewWnd, POINT{client.right / 2, client.bottom / 2}, -WHEEL_DELTA);
        session.PumpUntilIdle();
    }
    ASSERT_GT(agent->DocToClient(POINT{before.left, before.top}).y, 8) << "the table's top shows";
    const int widthBefore = table->GetWidth();
    const POINT corner = agent->DocToClient(POINT{before.right, before.bottom});
    const POINT top = agent->DocToClient(POINT{before.right, before.top});
    const POINT wider = agent->DocToClient(POINT{before.right + kTwoCm, before.bottom});
    const ui::Image narrow = Shot("before-corner");
    HeldDrag(viewWnd, POINT{corner.x + 3, corner.y + 3},
             {POINT{(corner.x + wider.x) / 2 + 3, corner.y + 3}, POINT{wider.x + 3, corner.y + 3}}, 300);
    session.PumpUntilIdle();
    EXPECT_NEAR(table->GetWidth() - widthBefore, kTwoCm, 400) << "the corner widened the table by 2 cm";
    const ui::Image widened = Shot("corner-dragged");
    ASSERT_TRUE(narrow.valid() && widened.valid());
    const RECT onFrame = ViewOnFrame();
    const int y0 = onFrame.top + top.y + 4, y1 = onFrame.top + corner.y - 4;
    ASSERT_GT(y1 - y0, 8);
    // Now wider than its column, the table kept inside hangs out by the same amount on each side.
    RECT after{};
    ASSERT_NE(tui->GetActiveTableRect(0, agent->GetActiveGPage(), &after), nullptr);
    EXPECT_NEAR(after.right - before.right, kTwoCm / 2, 400) << "the right edge moved about 1 cm right";
    EXPECT_NEAR(before.left - after.left, after.right - before.right, 8) << "and the left edge as far left";
    const int oldX = onFrame.left + corner.x;
    const int newX = onFrame.left + agent->DocToClient(POINT{after.right, after.bottom}).x;
    EXPECT_GT(DarkDown(narrow, oldX, y0, y1), (y1 - y0) / 2) << "the right line stood at the old edge";
    EXPECT_GT(DarkDown(widened, newX, y0, y1), (y1 - y0) / 2) << "the right line stands at the new edge";
    EXPECT_LT(DarkDown(widened, oldX, y0, y1), (y1 - y0) / 4) << "and not at the old edge";
    const int widthLeft = table->GetWidth();

    // The move handle dragged onto page 2: page 2 becomes the active page and holds the table.
    // Ctrl and the wheel first zoom out until page 2 shows beside page 1.
    session.KeyDown(VK_CONTROL);
    for (int notch = 0; notch < 40 && agent->GetZoom() > 60; notch++)
    {
        session.Advance(1000);
        session.Wheel(viewWnd, POINT{client.right / 2, client.bottom / 2}, -WHEEL_DELTA);
    }
    session.KeyUp(VK_CONTROL);
    session.PumpUntilIdle();
    ASSERT_LE(agent->GetZoom(), 60) << "Ctrl and the wheel zoomed out";
    RECT handleRect{};
    ASSERT_NE(tui->GetActiveTableRect(1, agent->GetActiveGPage(), &handleRect), nullptr);
    const POINT handle = agent->DocToClient(POINT{handleRect.left, handleRect.top});
    // Page 2 as the window shows it, zoomed out beside page 1: right from the table, past page
    // 1's edge and the gap between the papers (darker than paper), onto paper again; the drop
    // goes as far into page 2 as the handle stands into page 1.
    const ui::Image seen = Shot("zoomed-out");
    ASSERT_TRUE(seen.valid());
    const RECT viewOnFrame = ViewOnFrame();
    const int rowY = viewOnFrame.top + handle.y + 10;
    auto paperAt = [&](int x) {
        const DWORD p = seen.Pixel(viewOnFrame.left + x, rowY);
        return ((p >> 16) & 0xFF) >= 245 && ((p >> 8) & 0xFF) >= 245 && (p & 0xFF) >= 245;
    };
    int left = handle.x - 8;
    while (left > 0 && paperAt(left)) left--;
    int x = agent->DocToClient(POINT{handleRect.right, handleRect.top}).x + 3;
    while (x < client.right && paperAt(x)) x++;
    const int rightEdgeOfPage1 = x;
    while (x < client.right && !paperAt(x)) x++;
    ASSERT_LT(x, client.right - 40) << "page 2 shows beside page 1";
    ASSERT_GT(x, rightEdgeOfPage1);
    const POINT onSecond{x + (handle.x - left) - 5, handle.y - 5};
    const int activeBefore = agent->GetVolume()->GetActiveVPage();
    HeldDrag(viewWnd, POINT{handle.x - 5, handle.y - 5}, {POINT{handle.x - 5, (handle.y + onSecond.y) / 2}, onSecond}, 300);
    session.PumpUntilIdle();
    EXPECT_NE(agent->GetVolume()->GetActiveVPage(), activeBefore) << "page 2 became the active page";
    EXPECT_EQ(list->GetActivePPage(), 1) << "the active paper is page 2";
    ASSERT_EQ(TableOf(doc), table);
    EXPECT_EQ(table->GetWidth(), widthLeft) << "the move kept the width";
    RECT onPage2{};
    EXPECT_NE(tui->GetActiveTableRect(1, agent->GetActiveGPage(), &onPage2), nullptr) << "the table is on page 2";
    Shot("moved-to-page-2");

    // Today's date after the letter of the second row's first cell, from the date dialog: its
    // first form.
    tui->CancelSel(ePos(table->GetCellByCR(0, 1, 0)->GetFirst(), 1, ES_TRIM_NORMAL));
    tui->UpdateSelInfo(1, 1);
    session.PumpUntilIdle();
    std::u16string dateText;
    // The date dialog: its list of forms, and OK.
    auto isDateDialog = [](HWND dialog) {
        HWND forms = ::GetDlgItem(dialog, IDC_INDATE_LIST);
        return forms && ::SendMessageW(forms, LB_GETCOUNT, 0, 0) > 0 && ::GetDlgItem(dialog, IDOK);
    };
    session.OnModal(isDateDialog, [&](HWND dialog) {
        HWND forms = ::GetDlgItem(dialog, IDC_INDATE_LIST);
        const LRESULT at = forms ? ::SendMessageW(forms, LB_GETCURSEL, 0, 0) : LB_ERR;
        if (at != LB_ERR)
        {
            std::u16string text((size_t)::SendMessageW(forms, LB_GETTEXTLEN, (WPARAM)at, 0), u'\0');
            ::SendMessageW(forms, LB_GETTEXT, (WPARAM)at, (LPARAM)text.data());
            dateText = text;
        }
        session.Click(IDOK);
    });
    // The Date button from the Insert tab where the window is wide enough to show it; the
    // tab is cut off at the right of a narrower window, and there the command goes straight.
    if (!MainToolButton(epcmd::kDate)) ShowMainToolPage(eptabs::kTabInsert);
    RECT bar{};
    ::GetClientRect(main->GetDockManager()->GetDockBar(kMainDockBarId)->GetPanelWnd()->GetSafeHwnd(), &bar);
    if (xToolbarButton* button = MainToolButton(epcmd::kDate); button && button->GetButtonRect().right <= bar.right)
        ASSERT_TRUE(ClickMainToolButton(epcmd::kDate));
    else
        ::SendMessageW(frame, WM_COMMAND, epcmd::kDate, 0);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    ASSERT_FALSE(dateText.empty()) << "the dialog offered a date";
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    const std::string year = std::to_string(now.wYear);
    EXPECT_NE(dateText.find(std::u16string(year.begin(), year.end())), std::u16string::npos) << "this year's date";
    const std::u16string cell = FirstLineOf(table, 0, 1);
    EXPECT_EQ(cell, u"d" + dateText) << "the date stands in the cell after its letter";
    Shot("date");

    // The table pencil from the table tab's Draw Table button: a held stroke down the middle
    // column draws a new column line there on the screen, and Ctrl+Z takes it back.
    {
        auto cellRect = [&](int col, int row)
        {
            tui->CancelSel(ePos(table->GetCellByCR(col, row, 0)->GetFirst(), 0, ES_TRIM_NORMAL));
            tui->UpdateSelInfo(1, 1);
            POINT pts[4];
            EXPECT_GT(tui->GetPointsOfCaret(pts), 0);
            tag_SELCELL probe{};
            probe.start = POINT{pts[0].x + 20, (pts[0].y + pts[3].y) / 2};
            EXPECT_EQ(tui->GetFreehandTableInfo(&probe, agent->GetActiveGPage()), 1);
            return RECT{probe.cellX, probe.cellY, probe.reserved1, probe.reserved2};
        };
        const RECT topCell = cellRect(1, 0), bottomCell = cellRect(1, 2);
        const int midX = (topCell.left + topCell.right) / 2;
        // The wheel first brings the table's top into the window.
        for (int notch = 0; notch < 12 && agent->DocToClient(POINT{midX, topCell.top}).y < 10; notch++)
        {
            session.Wheel(viewWnd, POINT{client.right / 2, client.bottom / 2}, WHEEL_DELTA);
            session.PumpUntilIdle();
        }
        const POINT from = agent->DocToClient(POINT{midX, topCell.top + 150});
        const POINT to = agent->DocToClient(POINT{midX, bottomCell.bottom - 150});
        ASSERT_TRUE(from.y > 0 && to.y < client.bottom && from.x > 0 && from.x < client.right)
            << "the table shows: " << from.x << "," << from.y << " " << to.y << " in " << client.right << "x"
            << client.bottom;
        ASSERT_TRUE(ShowMainToolPage(eptabs::kTabTable));
        if (onBar(epcmd::kDrawTable))
            ASSERT_TRUE(ClickMainToolButton(epcmd::kDrawTable));
        else
            ::SendMessageW(frame, WM_COMMAND, epcmd::kDrawTable, 0);
        session.PumpUntilIdle();
        ASSERT_EQ(agent->GetActiveTool(), esShapeHolder::kTablePencilTool)
            << "over the table the button is the pencil";
        agent->RedrawNow();
        session.PumpUntilIdle();
        const ui::Image plain = Shot("before-pencil");
        HeldDrag(viewWnd, from, {POINT{from.x, from.y + 4}, POINT{from.x, (from.y + to.y) / 2}, to}, 300);
        session.PumpUntilIdle();
        EXPECT_EQ(table->GetColCount(), 4) << "the stroke drew a column line";
        EXPECT_EQ(table->GetRowCount(), 3);
        agent->RedrawNow();
        session.PumpUntilIdle();
        const ui::Image drawn = Shot("pencil-line");
        ASSERT_TRUE(plain.valid() && drawn.valid());
        const RECT f = ViewOnFrame();
        const int y0 = f.top + from.y + 2, y1 = f.top + to.y - 2;
        ASSERT_GT(y1 - y0, 8);
        EXPECT_GT(DarkDown(drawn, f.left + from.x, y0, y1) - DarkDown(plain, f.left + from.x, y0, y1),
                  (y1 - y0) / 2)
            << "the new line shows where the stroke went";
        Key('Z', ui::kCtrl);
        session.PumpUntilIdle();
        EXPECT_EQ(table->GetColCount(), 3) << "Ctrl+Z took the line back";
        EXPECT_EQ(DistinctCells(table), 9);
        EXPECT_EQ(FirstLineOf(table, 0, 1), u"d" + dateText);

        // The table eraser from the table tab's Eraser button: a click on the line between the
        // second row's first two cells joins them, and Ctrl+Z parts them again.
        const RECT rowCell = cellRect(1, 1);
        const POINT onLine = agent->DocToClient(POINT{rowCell.left, (rowCell.top + rowCell.bottom) / 2});
        if (onBar(epcmd::kEraser))
            ASSERT_TRUE(ClickMainToolButton(epcmd::kEraser));
        else
            ::SendMessageW(frame, WM_COMMAND, epcmd::kEraser, 0);
        session.PumpUntilIdle();
        ASSERT_EQ(agent->GetActiveTool(), 636) << "the Eraser button made the eraser active";
        QuickClick(viewWnd, onLine);
        session.PumpUntilIdle();
        EXPECT_EQ(DistinctCells(table), 8) << "the click joined two cells";
        EXPECT_EQ(table->GetCellByCR(0, 1, 0), table->GetCellByCR(1, 1, 0));
        Key('Z', ui::kCtrl);
        session.PumpUntilIdle();
        EXPECT_EQ(DistinctCells(table), 9) << "Ctrl+Z parted them again";
        agent->SetActiveTool(0, 0);
    }

    // Saved with Ctrl+S and opened again: the table as it was left.
    const std::string path = UserFile("tables.qrd");
    epDoc* again = SaveNewAndReopen(path);
    ASSERT_NE(again, nullptr);
    esPara* backHolder = nullptr;
    esDataTable* back = TableOf(again, &backHolder);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetColCount(), 3);
    EXPECT_EQ(back->GetRowCount(), 3);
    EXPECT_EQ(DistinctCells(back), 9);
    EXPECT_NE(back->GetCellByCR(0, 0, 0), back->GetCellByCR(2, 0, 0));
    EXPECT_EQ(CellColour(again, back, 1, 0), cellColour) << "the cell kept its colour";
    EXPECT_EQ(back->GetWidth(), widthLeft);
    EXPECT_EQ(FirstLineOf(back, 0, 1), u"d" + dateText);
    ASSERT_NE(backHolder, nullptr);
    EXPECT_NE(linetest::Text(*backHolder).find(u"Second"), std::u16string::npos) << "in page 2's line it was dropped into";
    EXPECT_FALSE(again->IsModified());
    Shot("reopened");
    CloseActiveDocument();
    session.PumpUntilIdle();

    // The drawing tab's table box: a drag on a new document's page draws a table of one cell
    // there, its lines on the screen where the drag went.
    ASSERT_NE(NewDocument(), nullptr);
    HWND drawWnd = ActiveView();
    esCanvas* canvas = ActiveCanvas();
    ASSERT_NE(canvas, nullptr);
    RECT drawClient{};
    ::GetClientRect(drawWnd, &drawClient);
    const POINT boxFrom{drawClient.right * 30 / 100, drawClient.bottom * 30 / 100};
    const POINT boxTo{drawClient.right * 60 / 100, drawClient.bottom * 45 / 100};
    const RECT drawOnFrame = ViewOnFrame();
    const RECT boxOnFrame{drawOnFrame.left + boxFrom.x - 3, drawOnFrame.top + boxFrom.y - 3, drawOnFrame.left + boxTo.x + 3,
                          drawOnFrame.top + boxTo.y + 3};
    const int emptyInk = InkIn(Shot("no-table-box"), boxOnFrame).dark;
    // From the drawing tab where the window is wide enough to show the button; the tab is cut
    // off at the right of a narrower window, and there the command goes straight.
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabDrawing)) << "the ribbon shows the drawing tab";
    RECT drawBar{};
    ::GetClientRect(main->GetDockManager()->GetDockBar(kMainDockBarId)->GetPanelWnd()->GetSafeHwnd(), &drawBar);
    if (xToolbarButton* button = MainToolButton(epcmd::kTableBox); button && button->GetButtonRect().right <= drawBar.right)
        ASSERT_TRUE(ClickMainToolButton(epcmd::kTableBox));
    else
        ::SendMessageW(frame, WM_COMMAND, epcmd::kTableBox, 0);
    session.PumpUntilIdle();
    EXPECT_EQ(ActiveDocView()->GetAgent()->GetActiveTool(), 0x8000000 | 0xA001) << "the table box is armed";
    session.Drag(drawWnd, boxFrom, boxTo);
    session.Advance(400);
    // A quick drag leaves the far corner to a click, as for every box.
    if (ActiveDocView()->GetAgent()->GetActiveTool() == 0x8000000) session.Click(drawWnd, boxTo);
    session.Advance(400);
    session.PumpUntilIdle();
    EXPECT_EQ(ActiveDocView()->GetAgent()->GetActiveTool(), 0) << "the tool ended with the table";
    int drawnTables = 0;
    for (esShapeBase* shape = canvas->GetFirstChild(); shape; shape = shape->GetNext())
        drawnTables += shape->GetSeg() && shape->GetSeg()->isOf(esSegTable::ID());
    EXPECT_EQ(drawnTables, 1) << "the drag drew one table";
    ActiveDocView()->GetAgent()->RedrawNow();
    session.PumpUntilIdle();
    const scenario::Ink drawn = InkIn(Shot("table-box"), boxOnFrame);
    EXPECT_GT(drawn.dark, emptyInk + 40) << "the table's lines show where the drag went";
    EXPECT_GT(drawn.width(), (boxTo.x - boxFrom.x) / 2);
}
