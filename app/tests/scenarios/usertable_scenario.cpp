// A user puts a table into a new document: Ctrl+T answered with three columns and three rows,
// a letter typed into each of the first three cells, the first two cells merged with Ctrl+M,
// undone and merged again; the document saved, closed and opened again keeps the merged cell.
// Then a drag along the top border over the first two columns selects them whole and Ctrl+M
// merges them: the grid lines between them are gone from the screen. Last, text with bare line
// feeds that another program copied is pasted into a new document: the question whether they
// become paragraph breaks comes once, Enter says Yes, and the text stands on three lines.
#include "app/tests/scenarios/scenario.h"

#include "app/tests/scenarios/clipboardtext.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/dialogs/page/epdlgaddtable.h"
#include "app/shell/epdocument.h"
#include "app/tests/scenarios/xclipowner.h"
#include "app/view/epdocview.h"
#include "document/doc/esdocument.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"

#include <user_backend.h>

using scenario::Scenario;

namespace
{
// The text of a cell's first paragraph.
std::u16string CellText(const esTable* table, int col, int row)
{
    esCell* cell = table ? table->GetCellByCR(col, row, 0) : nullptr;
    esTextLine* line = cell ? cell->GetFirst() : nullptr;
    return line ? linetest::Text(*line) : std::u16string(u"?");
}

// Every paragraph of a cell, one line each.
std::u16string CellLines(const esTable* table, int col, int row)
{
    esCell* cell = table->GetCellByCR(col, row, 0);
    std::u16string text;
    for (esTextLine* line = cell ? cell->GetFirst() : nullptr; line; line = line->m_pNext)
        text += (text.empty() ? u"" : u"\n") + linetest::Text(*line);
    return text;
}

// Rows (across) or columns of the picture with at least least dark pixels: the table's lines.
int DarkLines(const ui::Image& shot, bool across, int least)
{
    int lines = 0;
    const int outer = across ? shot.height() : shot.width();
    const int inner = across ? shot.width() : shot.height();
    for (int i = 0; i < outer; i++)
    {
        int dark = 0;
        for (int j = 0; j < inner; j++)
        {
            const DWORD p = across ? shot.Pixel(j, i) : shot.Pixel(i, j);
            if (((p >> 16) & 0xFF) < 90 && ((p >> 8) & 0xFF) < 90 && (p & 0xFF) < 90) dark++;
        }
        if (dark >= least) lines++;
    }
    return lines;
}

// The distinct cells of the grid.
int CellCount(const esTable* table)
{
    int n = 0;
    for (int r = 0; r < table->GetRowCount(); r++)
        for (int c = 0; c < table->GetColCount(); c++)
        {
            const esCell* cell = table->GetCellByCR(c, r, 0);
            if (cell->m_wCol0 == c && cell->m_wRow0 == r) n++;
        }
    return n;
}

// The first table standing in the document's text.
esTable* FirstTable(epDoc* doc)
{
    esTable* found = nullptr;
    doc->GetDocument()->EnumParagraphs(
        [&](esPara* para)
        {
            esObject* obj = para->length() > 0 ? para->GetChrObj(0) : nullptr;
            if (obj && obj->isKindOf(esTableAnchor::ID())) found = static_cast<esTableAnchor*>(obj)->GetTable();
            return found ? 1 : 0;
        },
        0);
    return found;
}

// Dark pixels of a thin strip of the picture: across (a row band) or down (a column band).
int DarkInStrip(const ui::Image& shot, int at, int from, int to, bool across)
{
    int dark = 0;
    for (int d = -2; d <= 2; d++)
        for (int i = from; i < to; i++)
        {
            const int x = across ? i : at + d, y = across ? at + d : i;
            if (x < 0 || y < 0 || x >= shot.width() || y >= shot.height()) continue;
            const DWORD p = shot.Pixel(x, y);
            if (((p >> 16) & 0xFF) < 90 && ((p >> 8) & 0xFF) < 90 && (p & 0xFF) < 90) dark++;
        }
    return dark;
}

// A press, moves and the release sent at once: the press's handler follows the pointer in a loop
// of its own under the capture and takes the moves and the release from the queue.
void UserTableHeldDrag(ui::Session& session, HWND hwnd, POINT from, POINT to)
{
    auto send = [&](UINT message, POINT client, WPARAM keys)
    {
        POINT screen = client;
        ::ClientToScreen(hwnd, &screen);
        if (session.Road())
            session.Road()->Mouse(message, screen, keys);
        else
            PlatformInjectMouse(message, screen, keys);
    };
    session.MoveTo(hwnd, from);
    send(WM_LBUTTONDOWN, from, MK_LBUTTON);
    const int steps = 6;
    for (int i = 1; i <= steps; i++)
        send(WM_MOUSEMOVE, POINT{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps}, MK_LBUTTON);
    send(WM_LBUTTONUP, to, 0);
    if (session.Road()) session.Road()->Settle();
    session.PumpUntilIdle();
}
} // namespace

TEST_F(Scenario, UserTable)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    esTable* table = InsertTableByKeys(doc, 3, 3);
    ASSERT_NE(table, nullptr);
    esTextUI* tui = doc->GetDocument()->GetTextUI();
    EXPECT_EQ(table->GetColCount(), 3);
    EXPECT_EQ(table->GetRowCount(), 3);
    Type(u"a");
    Key(VK_RIGHT);
    Type(u"b");
    Key(VK_RIGHT);
    Type(u"c");
    session.PumpUntilIdle();
    EXPECT_EQ(CellText(table, 0, 0), u"a");
    EXPECT_EQ(CellText(table, 1, 0), u"b");
    EXPECT_EQ(CellText(table, 2, 0), u"c");
    Shot("typed");

    // Back to the first cell, then Shift and the arrows over the first two.
    for (int i = 0; i < 5; i++) Key(VK_LEFT);
    for (int i = 0; i < 2; i++) Key(VK_RIGHT, ui::kShift);
    session.PumpUntilIdle();
    EXPECT_EQ(tui->GetSelState(), 2) << "cells selected";
    Key('M', ui::kCtrl);
    session.PumpUntilIdle();
    EXPECT_EQ(table->GetCellByCR(0, 0, 0), table->GetCellByCR(1, 0, 0)) << "one cell over two columns";
    EXPECT_EQ(CellCount(table), 8);
    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    EXPECT_EQ(CellCount(table), 9) << "two cells again";
    for (int i = 0; i < 5; i++) Key(VK_LEFT);
    for (int i = 0; i < 2; i++) Key(VK_RIGHT, ui::kShift);
    Key('M', ui::kCtrl);
    session.PumpUntilIdle();
    EXPECT_EQ(CellCount(table), 8);
    const std::u16string mergedText = CellLines(table, 0, 0);
    EXPECT_NE(mergedText.find(u'a'), std::u16string::npos);
    EXPECT_NE(mergedText.find(u'b'), std::u16string::npos);
    const ui::Image shot = Shot("merged");
    ASSERT_TRUE(shot.valid());
    // The table's outer lines: long dark rows at its top and bottom, dark columns at its sides.
    EXPECT_GE(DarkLines(shot, true, shot.width() / 3), 2);
    EXPECT_GE(DarkLines(shot, false, shot.height() / 8), 2);

    const std::string path = UserFile("table.qrd");
    ASSERT_TRUE(SaveAs(path));
    CloseActiveDocument();
    session.PumpUntilIdle();
    epDoc* again = Open(path);
    ASSERT_NE(again, nullptr);
    esTable* back = FirstTable(again);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(CellCount(back), 8);
    EXPECT_EQ(back->GetCellByCR(0, 0, 0), back->GetCellByCR(1, 0, 0));
    EXPECT_EQ(CellLines(back, 0, 0), mergedText);
    EXPECT_NE(CellText(back, 2, 0), u"?");
    EXPECT_EQ(CellText(back, 2, 0), u"c");
    EXPECT_FALSE(again->IsModified());
    // The reopened table keeps its cells' frames: its lines are drawn again.
    const ui::Image reopened = Shot("reopened");
    ASSERT_TRUE(reopened.valid());
    EXPECT_GE(DarkLines(reopened, true, reopened.width() / 3), 2);
    EXPECT_GE(DarkLines(reopened, false, reopened.height() / 8), 2);

    // The first two columns selected whole by a drag along the table's top border, then merged.
    {
        esTextUI* again_ui = again->GetDocument()->GetTextUI();
        ASSERT_NE(again_ui, nullptr);
        epDocView* view = ActiveDocView();
        ASSERT_NE(view, nullptr);
        epUIViewAgent* agent = view->GetAgent();
        // Where the table's lines lie in the document: from carets put into its cells (the
        // caret's top-left stands a cell margin inside its cell).
        auto caretIn = [&](int col, int row) {
            again_ui->CancelSel(ePos(back->GetCellByCR(col, row, 0)->GetFirst(), 0, ES_TRIM_NORMAL));
            again_ui->UpdateSelInfo(1, 0);
            POINT pts[4] = {};
            EXPECT_GT(again_ui->GetPointsOfCaret(pts), 0);
            return RECT{pts[0].x - (LONG)back->m_wLeftMargin, pts[0].y - (LONG)back->m_wTopMargin, pts[0].x, pts[3].y};
        };
        const RECT c0 = caretIn(0, 1), c1 = caretIn(1, 1), c2 = caretIn(2, 1), r2 = caretIn(0, 2), top = caretIn(1, 0);
        session.PumpUntilIdle();
        const int x0 = (c0.left + c1.left) / 2, x1 = (c1.left + c2.left) / 2;
        // Up from the first row's middle to the first point of the column-select zone.
        int y = 0;
        bool found = false;
        for (int at = (top.top + top.bottom) / 2; at > top.top - 3000 && !found; at -= 20)
        {
            tag_TABLELINE line{};
            found = again_ui->HitTest(zPoint(x0, at), &line, agent->GetActiveGPage(), agent->GetZoom(), 0) ==
                    ES_HIT_COLUMN_SELECT;
            if (found) y = at;
        }
        ASSERT_TRUE(found) << "no column-select place above the table's top border";
        // The line between the first two columns over the second and third rows, and the line
        // between those rows in the first column, on screen.
        const RECT onFrame = ViewOnFrame();
        const int splitX = onFrame.left + agent->DocToClient(POINT{c1.left, 0}).x;
        const int rowsFrom = onFrame.top + agent->DocToClient(POINT{0, c0.top}).y + 4;
        const int rowsTo = onFrame.top + agent->DocToClient(POINT{0, r2.bottom}).y;
        const int lineY = onFrame.top + agent->DocToClient(POINT{0, r2.top}).y;
        const int leftX = onFrame.left + agent->DocToClient(POINT{c0.left, 0}).x + 4;
        ASSERT_GT(rowsTo - rowsFrom, 8);
        ASSERT_GT(splitX - 4 - leftX, 8);
        const ui::Image grid = Shot("columns-before");
        ASSERT_TRUE(grid.valid());
        ASSERT_GT(DarkInStrip(grid, splitX, rowsFrom, rowsTo, false), (rowsTo - rowsFrom) / 2)
            << "the line between the first two columns shows";
        ASSERT_GT(DarkInStrip(grid, lineY, leftX, splitX - 4, true), (splitX - 4 - leftX) / 2)
            << "the line between the rows shows in the first column";

        UserTableHeldDrag(session, view->m_hWnd, agent->DocToClient(POINT{x0, y}), agent->DocToClient(POINT{x1, y}));
        EXPECT_EQ(again_ui->GetSelState(), 2) << "the drag selected cells";
        Key('M', ui::kCtrl);
        session.PumpUntilIdle();
        EXPECT_EQ(CellCount(back), 4) << "the two columns became one cell";
        // The grid keeps no column line that no cell ends at any more.
        EXPECT_EQ(back->GetColCount(), 2);
        EXPECT_EQ(back->GetCellByCR(0, 2, 0), back->GetCellByCR(0, 0, 0)) << "one cell down all rows";
        const ui::Image merged2 = Shot("columns-merged");
        ASSERT_TRUE(merged2.valid());
        EXPECT_LT(DarkInStrip(merged2, splitX, rowsFrom, rowsTo, false), (rowsTo - rowsFrom) / 8)
            << "the line between the merged columns is gone";
        EXPECT_LT(DarkInStrip(merged2, lineY, leftX, splitX - 4, true), (splitX - 4 - leftX) / 8)
            << "the row lines inside the merged cell are gone";
    }

    // Text with bare line feeds from another program, pasted into a new document.
    epDoc* pasted = NewDocument();
    ASSERT_NE(pasted, nullptr);
    std::unique_ptr<scenario::XClipboardOwner> other = scenario::OfferTextFromOutside(u"one\ntwo\nthree");
    if (other)
    {
        ASSERT_TRUE(other->owning()) << "the other program could not take the clipboard";
    }
    WaitUntil([] { return ::IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE; }, 3000);
    int asked = 0;
    session.OnModal([](HWND dialog) { return ::GetDlgItem(dialog, IDYES) && ::GetDlgItem(dialog, IDNO); },
                    [&](HWND) {
                        ++asked;
                        session.Key(VK_RETURN);
                    });
    const size_t boxes = session.MessageBoxTexts().size();
    Key('V', ui::kCtrl);
    ASSERT_TRUE(WaitUntil([&] { return Paragraphs(pasted).size() == 3; }, 5000)) << "the text is not on three lines";
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    other.reset();
    EXPECT_EQ(asked, 1) << "the line-feed question came once";
    EXPECT_EQ(session.MessageBoxTexts().size(), boxes + 1);
    EXPECT_EQ(Text(pasted), u"one\ntwo\nthree");
    const ui::Image lines = Shot("pasted-lines");
    ASSERT_TRUE(lines.valid());
    const std::vector<esPara*> paras = Paragraphs(pasted);
    ASSERT_EQ(paras.size(), 3u);
    for (int i = 0; i < 3; i++)
    {
        const RECT row = LineOnFrame(paras[(size_t)i]);
        ASSERT_LT(row.top, row.bottom) << "line " << i << " is not laid out";
        EXPECT_GT(InkIn(lines, row).dark, 10) << "no ink on line " << i;
        if (i)
        {
            EXPECT_GE(row.top, LineOnFrame(paras[(size_t)i - 1]).bottom - 1) << "line " << i << " stands below";
        }
    }
    session.AnswerMessageBox(IDNO);
    CloseActiveDocument();
    session.PumpUntilIdle();
    session.AnswerMessageBox(IDNO);
    CloseActiveDocument();
    session.PumpUntilIdle();
}
