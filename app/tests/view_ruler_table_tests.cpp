// A table's border marks on the text ruler: which points of the strips hit a movable border, the
// shifted copy the strips show during a drag, and a press on a mark that moves the border as
// one undo step.
#include <gtest/gtest.h>

#include <vector>

#include "app/tests/tableview.h"
#include "app/view/epdragline.h"
#include "app/view/epruler.h"
#include "base/zsystem.h"
#include "document/core/esundo.h"
#include "document/segments/esrefline.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xvisualmanager.h"

namespace
{
// Checks the ruler's view of a table against the table's own geometry. Start builds the state the
// ruler tests share: a table, the caret in one of its cells, laid-out text and a ruler that has
// measured them. BorderX then turns a column border into the client pixel where a point is tested
// or pressed, and the answers are compared with GetColPos, GetRowPos and the undo record. The
// ruler pointer stays null until Start has succeeded, so a test asserts on its result before
// touching it. The last test needs only the view and exercises the guide line alone.
class RulerTable : public textview::TableView
{
protected:
    // The table with the caret in its cell (1, 0) and the text ruler on.
    esDataTable* Start()
    {
        esRefLine* lines = doc->get_ppl()->GetRefLine();
        // Only the origin-kind bits are replaced; the document's other guide flags stay as they
        // were.
        lines->SetRefLine((lines->GetRefLine() & ~ES_REFLINE_ORIGIN_KIND) | 7);
        esDataTable* table = PutTable(u"abcdef");
        if (!table) return nullptr;
        auto* para = static_cast<esPara*>(table->GetCellByCR(1, 0, FALSE)->GetFirst());
        ui->CancelSel(ePos(para, 0, ES_TRIM_NORMAL));
        // Lays out the caret's text. It has to precede UpdateRuler, because the ruler does not
        // take up a text that still waits for its layout.
        ui->UpdateSelInfo(1, 0);
        ruler = agent->GetRuler();
        agent->UpdateRuler(1, 1, 1);
        session.PumpUntilIdle();
        return table;
    }
    // Client x of column border i as the text lays it out.
    int BorderX(esTable* table, int i)
    {
        const tag_UIMETRICS* m = ruler->GetMetrics();
        // The three terms are document units and add up before the conversion, so rounding to
        // pixels happens once. The metrics must be current: call Update after anything that moves
        // the table.
        return agent->DocToClient(POINT{m->ptOffset.x + m->nTableX + table->GetColPos(i), 0}, -1).x;
    }
    // A point in the middle of the top strip's height.
    static POINT Top(int x) { return POINT{x, -epRuler::GetWidth() / 2}; }
    // Gives 0 when there is no active undo record, so a test can compare the value before and
    // after a press even with nothing to undo.
    int LastCommand()
    {
        const esUnRecoder* rec = doc->get_ppl()->GetUndoObj()->GetCurActiveRec();
        return rec ? rec->GetCommand() : 0;
    }
    epRuler* ruler = nullptr;
};
} // namespace

// Borders are numbered 0 to cols, one more than the columns. With three columns, borders 1 and 2
// can be hit in both passes, 0 and 3 only in the fixed-width pass.
TEST_F(RulerTable, TheTopStripHitsTheInnerBordersOfATableAndTheOuterOnesOnlyOfAFixedWidthOne)
{
    ASSERT_NE(view, nullptr);
    esDataTable* table = Start();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(ruler->Update(), 1);
    ASSERT_EQ(ruler->GetTable(), table);
    const int cols = table->GetColCount();
    ASSERT_GE(cols, 2);
    for (const bool fixedWidth : {false, true})
    {
        // A cleared 0x20000 bit is what makes the width fixed; the rest of the flags are kept.
        table->m_dwFlags = fixedWidth ? (table->m_dwFlags & ~0x20000u) : (table->m_dwFlags | 0x20000u);
        for (int i = 0; i <= cols; i++)
        {
            const int x = BorderX(table, i);
            const bool movable = fixedWidth || (i > 0 && i < cols);
            tag_TABLELINE line{};
            // The second argument picks the strip: 1 for the top one with column borders, 0 for
            // the left one with row borders.
            EXPECT_EQ(ruler->HitTestTableLine(Top(x), 1, &line), movable ? 1 : 0) << i << " fixed " << fixedWidth;
            if (!movable) continue;
            EXPECT_EQ(line.nIndex, i);
            EXPECT_EQ(line.nKind, 0);
            // The hit reports x in document units, not client pixels, so a drag can add a distance
            // to it directly.
            EXPECT_EQ(line.x, ruler->GetMetrics()->ptOffset.x + ruler->GetMetrics()->nTableX + table->GetColPos(i));
            EXPECT_EQ(line.y, ruler->GetCellOrigin().y) << "the caret cell's top";
            ASSERT_NE(line.pCell, nullptr);
            EXPECT_EQ(line.pCell->GetParent(), table);
            // The cell after the border, the one before the last.
            EXPECT_EQ((int)line.pCell->m_wCol0, i == cols ? cols - 1 : i);
        }
    }
    // The loop ended with the fixed-width pass, so the bit is set again here. Border 1 is an inner
    // one and can be hit either way.
    table->m_dwFlags |= 0x20000u;
    const int x = BorderX(table, 1);
    // t is the reach to each side of a border, s the margin at the strip's long edges. With s = 4
    // and a width of 25, y from -3 to -22 hits, while -2 and -23 miss.
    const int t = zPixel(3), s = zPixel(4), w = epRuler::GetWidth();
    const struct
    {
        POINT pt;
        int hit;
        const char* what;
    } cases[] = {
        {Top(x + t - 1), 1, "within the band's widening"},
        {Top(x - t + 1), 1, "within it on the left"},
        {Top(x + t + 3), 0, "past it"},
        {POINT{x, -s + 1}, 1, "the band's inner edge"},
        {POINT{x, -s + 2}, 0, "inside the client's edge"},
        {POINT{x, s - w - 1}, 1, "the band's outer edge"},
        {POINT{x, s - w - 2}, 0, "beyond the strip's outer edge"},
    };
    for (const auto& c : cases) EXPECT_EQ(ruler->HitTestTableLine(c.pt, 1, nullptr), c.hit) << c.what;
    // The marks stand where the text lays the borders.
    EXPECT_EQ(ruler->HitTest(Top(x)) & 0x0F000000, 0u) << "no marker hides the border";
}

TEST_F(RulerTable, DuringADragTheStripShowsTheShiftedBordersAndHitsNothing)
{
    ASSERT_NE(view, nullptr);
    esDataTable* table = Start();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(ruler->Update(), 1);
    const int cols = table->GetColCount();
    tag_TABLELINE line{};
    ASSERT_EQ(ruler->HitTestTableLine(Top(BorderX(table, 1)), 1, &line), 1);
    // Copied before the drag starts, as the reference for both the shifted copy and the untouched
    // table.
    std::vector<int> before;
    for (int i = 0; i <= cols; i++) before.push_back(table->GetColPos(i));
    // nMove 0: the border and all after it; 1: the border alone.
    for (const int single : {0, 1})
    {
        line.nMove = single;
        // The shift is the distance between the passed x and line.x, here 2000 units.
        ruler->UpdateTableDrag(line, line.x + 2000, line.y, 0);
        EXPECT_TRUE(ruler->IsTableDragging());
        for (int i = 0; i <= cols; i++)
        {
            // With three columns, the first pass shifts borders 1, 2 and 3, the second border 1
            // alone.
            const bool moves = i == 1 || (!single && i > 1);
            EXPECT_EQ(ruler->GetShownColPos(i), before[i] + (moves ? 2000 : 0)) << i << " single " << single;
            EXPECT_EQ(table->GetColPos(i), before[i]) << "the table itself stays";
        }
        // The table has not moved, so this point hit before the drag; the 0 comes from the drag
        // being under way.
        EXPECT_EQ(ruler->HitTestTableLine(Top(BorderX(table, 1)), 1, nullptr), 0);
        if (!single)
        {
            // The strip's pixels: the movable mark's colour 20 pixels (2000 units) right of
            // the border, none left where it stood.
            ui::Image shot = session.Snapshot(hwnd);
            shot.SavePng(testsupport::OutputDir() + "/ruler-table-drag.png");
            const COLORREF c = xVisualManager::GetInstance()->GetColor(7);
            // COLORREF keeps red in its lowest byte, the snapshot in its third: 0x00332211 becomes
            // 0xFF112233.
            const DWORD fill = 0xFF000000u | (DWORD)GetRValue(c) << 16 | (DWORD)GetGValue(c) << 8 | GetBValue(c);
            // Counts mark-coloured pixels in a narrow column around client x. The snapshot begins
            // at the window's corner, so the left strip's width is added to x, while y already
            // counts from the top strip's outer edge.
            auto markAround = [&](int x) {
                int n = 0;
                for (int y = zPixel(4); y < epRuler::GetWidth() - zPixel(4); y++)
                    for (int dx = -zPixel(2); dx <= zPixel(2); dx++) n += shot.Pixel(x + dx + epRuler::GetWidth(), y) == fill;
                return n;
            };
            const int x = BorderX(table, 1);
            EXPECT_GT(markAround(x + epMatrixLengthX(ruler->GetMatrix(), 2000)), 4) << "the mark moved";
            EXPECT_EQ(markAround(x), 0) << "and left its place";
        }
        // Indent markers are silenced too; at rest this place can answer with a marker code.
        EXPECT_EQ(ruler->HitTest(Top(ruler->GetMarkerX(1))), 0u);
        // Drops the shifted copy, so the next pass starts from the table's own positions again.
        ruler->EndTableDrag();
        EXPECT_FALSE(ruler->IsTableDragging());
        EXPECT_EQ(ruler->GetShownColPos(1), before[1]);
    }
    // A line of another table leaves the ruler alone.
    tag_TABLELINE other = line;
    // Index and position still fit; only the cell's parent differs, and that alone must make the
    // ruler refuse the drag.
    other.pCell = body->GetFirstCell();
    ruler->UpdateTableDrag(other, line.x + 2000, line.y, 0);
    EXPECT_FALSE(ruler->IsTableDragging());
}

TEST_F(RulerTable, APressOnABorderMarkDragsTheBorderInOneUndoStep)
{
    ASSERT_NE(view, nullptr);
    esDataTable* table = Start();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(ruler->Update(), 1);
    const int cols = table->GetColCount();
    const int before1 = table->GetColPos(1), width = table->GetColPos(cols) - table->GetColPos(0);
    const int x = BorderX(table, 1);
    const int undoBefore = LastCommand();

    // Pressed and released where it stands: nothing.
    session.Advance(1000);
    // An empty path releases the button at the pressed point.
    session.HeldDrag(hwnd, Top(x), {});
    session.PumpUntilIdle();
    EXPECT_EQ(table->GetColPos(1), before1);
    EXPECT_EQ(LastCommand(), undoBefore);

    // One centimetre right at zoom 100: 40 pixels; the table keeps its width.
    session.Advance(1000);
    session.HeldDrag(hwnd, Top(x), {Top(x + 20), Top(x + 40)});
    session.PumpUntilIdle();
    EXPECT_EQ(LastCommand(), 638);
    // At 100 units a pixel, the tolerance of 120 allows little more than one pixel of rounding.
    EXPECT_NEAR(table->GetColPos(1), before1 + 4000, 120);
    EXPECT_NEAR(table->GetColPos(cols) - table->GetColPos(0), width, 16);
    EXPECT_FALSE(ruler->IsTableDragging()) << "the copy ends with the drag";
    // Measures again before BorderX, which reads the ruler's metrics.
    ASSERT_EQ(ruler->Update(), 1);
    EXPECT_NEAR(BorderX(table, 1), x + 40, 3);
    EXPECT_EQ(ruler->HitTestTableLine(Top(BorderX(table, 1)), 1, nullptr), 1) << "the mark followed";

    // One undo takes it back.
    ASSERT_NE(agent->CanUndo(1), 0);
    agent->UndoRedo(1);
    // Compared exactly, unlike the drag's result, since undo has to restore the old position and
    // not one near it.
    EXPECT_EQ(table->GetColPos(1), before1);
}

TEST_F(RulerTable, TheLeftStripHitsTheRowBordersBelowTheTopOne)
{
    ASSERT_NE(view, nullptr);
    esDataTable* table = Start();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(ruler->Update(), 1);
    const tag_UIMETRICS* m = ruler->GetMetrics();
    // Row borders also number one more than the rows, so the loop includes last, and the cap keeps
    // GetRowPos within the final border.
    const int first = m->nFirstRow, last = std::min<int>(m->nLastRow, table->GetRowCount());
    ASSERT_LT(first, last) << "the fixture shows several rows";
    const int across = -epRuler::GetWidth() / 2;
    for (int r = first; r <= last; r++)
    {
        // The first shown row lies at the ruler's origin and the others are measured from it. Rows
        // at 1000 and 5000 at 100 units a pixel stand 40 pixels apart.
        const int y = zFtoL(ruler->GetOrigin().Y) +
                      epMatrixLengthY(ruler->GetMatrix(), table->GetRowPos(r) - table->GetRowPos(first));
        // The top border never moves; the bottom one only for tables of kind bit 128.
        const bool movable = r > 0 && ((table->type() & 128) || r < table->GetRowCount());
        tag_TABLELINE line{};
        EXPECT_EQ(ruler->HitTestTableLine(POINT{across, y}, 0, &line), movable ? 1 : 0) << r;
        EXPECT_EQ(ruler->HitTestTableLine(POINT{across, y}, 1, nullptr), 0) << "not a point of the top strip";
        if (!movable) continue;
        EXPECT_EQ(line.nKind, 1);
        EXPECT_EQ(line.nIndex, r);
        // The mirror of the top strip's answer: a row border carries the caret cell's left edge,
        // where a column border carries its top.
        EXPECT_EQ(line.x, ruler->GetCellOrigin().x);
        ASSERT_NE(line.pCell, nullptr);
        EXPECT_EQ(line.pCell->GetParent(), table);
    }
}

TEST_F(RulerTable, TheGuideLineThroughAPointFollowsTheMatrixAxisInsideTheRectangle)
{
    ASSERT_NE(view, nullptr);
    const RECT rect{0, 0, 200, 100};
    Gdiplus::Matrix identity, turned;
    // A quarter turn sends the x axis down the client and the y axis across it, so the horizontal
    // flag selects a matrix axis and not a screen direction.
    turned.Rotate(90);
    const struct
    {
        const Gdiplus::Matrix* m;
        int horizontal, x, y;
        bool drawn;
        POINT from, to;
        const char* what;
    } cases[] = {
        {&identity, 1, 50, 40, true, {0, 40}, {200, 40}, "across"},
        {&identity, 0, 50, 40, true, {50, 0}, {50, 100}, "down"},
        {&turned, 1, 50, 40, true, {50, 0}, {50, 100}, "the x axis turned down"},
        {&turned, 0, 50, 40, true, {0, 40}, {200, 40}, "the y axis turned across"},
        {&identity, 1, 50, 140, false, {0, 0}, {0, 0}, "below the rectangle"},
        {&identity, 0, 250, 40, false, {0, 0}, {0, 0}, "right of it"},
    };
    for (const auto& c : cases)
    {
        epDragLine line(agent);
        // Gives the line an earlier position, so the undrawn cases test what MoveThrough does to a
        // line already in use.
        line.Move(1, 1, 2, 2);
        line.MoveThrough(rect, c.horizontal, c.x, c.y, c.m);
        EXPECT_EQ(line.IsDrawn() != 0, c.drawn) << c.what;
        // The end points are compared only for a drawn line.
        if (!c.drawn) continue;
        // Either end may come first.
        const POINT a = line.GetFrom(), b = line.GetTo();
        const bool same = a.x == c.from.x && a.y == c.from.y && b.x == c.to.x && b.y == c.to.y;
        const bool swapped = b.x == c.from.x && b.y == c.from.y && a.x == c.to.x && a.y == c.to.y;
        EXPECT_TRUE(same || swapped) << c.what << ": " << a.x << "," << a.y << " " << b.x << "," << b.y;
    }
}
