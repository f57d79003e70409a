// Guide lines and margins from the rulers: the snapping reads of points and moved rectangles,
// the limits and steps of a margin drag, and the drags themselves from the view's strips, each
// one undo step.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <vector>

#include "app/tests/canvasview.h"
#include "app/tests/textview.h"
#include "app/view/epruler.h"
#include "base/zsystem.h"
#include "document/core/esundo.h"
#include "document/doc/esmstpage.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/esrefline.h"

namespace
{
// ---------------------------------------------------------------- pure parts

TEST(MarginDrag, LimitsKeepTheTextWideAndTheTextAreaOffTheCentre)
{
    // The four margins all differ, so a limit built from the wrong side's margin gives a wrong
    // number. The page moved out by its margins gives the outer bounds of the margin cases: 0 -
    // 2000 = -2000 on the left, 40000 + 2500 = 42500 on the right.
    const RECT page{0, 0, 40000, 60000};
    const RECT margins{2000, 3000, 2500, 3500};
    const struct Case
    {
        // Mode 1 asks for a margin's limits, mode 0 for the text area's. Sides 1 to 4 are left,
        // right, top and bottom: side 1 pulls in the right limit, side 3 the bottom one.
        int mode, side;
        RECT limits;
    } cases[] = {
        // Margins: the far side keeps 8000 units plus its own margin.
        {1, 1, {-2000, -3000, 40000 - 2500 - 8000, 63500}},
        {1, 2, {0 + 2000 + 8000, -3000, 42500, 63500}},
        {1, 3, {-2000, -3000, 42500, 60000 - 3500 - 8000}},
        {1, 4, {-2000, 0 + 3000 + 8000, 42500, 63500}},
        // The text area: 2000 units short of the page's centre line, inside the page.
        {0, 1, {0, 0, 20000 - 2000, 60000}},
        {0, 2, {22000, 0, 40000, 60000}},
        {0, 3, {0, 0, 40000, 28000}},
        {0, 4, {0, 32000, 40000, 60000}},
    };
    for (const Case& c : cases)
    {
        const RECT m = epUIViewAgent::PageMarginLimits(c.mode, c.side, page, margins);
        EXPECT_EQ(m.left, c.limits.left) << c.mode << " side " << c.side;
        EXPECT_EQ(m.top, c.limits.top) << c.mode << " side " << c.side;
        EXPECT_EQ(m.right, c.limits.right) << c.mode << " side " << c.side;
        EXPECT_EQ(m.bottom, c.limits.bottom) << c.mode << " side " << c.side;
    }
}

TEST(MarginDrag, PointsTruncateToTheGridHalfWithCtrlFreeWithShiftAndStayInTheLimits)
{
    // The edges are no multiples of 400, which shows that the limits are applied after the grid:
    // 20000 is on the grid already and still comes back as 9000, and -5000 truncates to -4800 and
    // then becomes -1000.
    const RECT limits{-1000, -1000, 9000, 9000};
    const struct Case
    {
        // Without keys 1399 / 400 is 3, giving 1200, and 799 gives 400. Ctrl halves the step to
        // 200, so 799 gives 600. For x, 1399 gives 1200 with either step; 1599 tells them apart,
        // giving 1400 instead of 1200.
        POINT p;
        UINT keys;
        POINT expected;
    } cases[] = {
        {{1399, 799}, 0, {1200, 400}},
        {{1399, 799}, MK_CONTROL, {1200, 600}},
        {{1599, 899}, MK_CONTROL, {1400, 800}},
        {{1399, 799}, MK_SHIFT, {1399, 799}},
        {{-399, -801}, 0, {0, -800}}, // towards zero
        {{20000, -5000}, 0, {9000, -1000}},
        {{20000, -5000}, MK_SHIFT, {9000, -1000}},
    };
    for (const Case& c : cases)
    {
        const POINT p = epUIViewAgent::SnapMarginPoint(c.p, 400, c.keys, limits);
        EXPECT_EQ(p.x, c.expected.x) << c.p.x << " keys " << c.keys;
        EXPECT_EQ(p.y, c.expected.y) << c.p.y << " keys " << c.keys;
    }
}

TEST(RefLineDrop, ANewLineMustLandInsideAnExistingOneGoesOnlyPastAnEdge)
{
    // Orientation 1 compares the position with top and bottom (20 to 220), orientation 0 with left
    // and right (10 to 110). The far edge is where the two kinds of drag differ: 220 is outside
    // for a new line but still inside for an existing one, which goes from 221 on.
    const RECT limits{10, 20, 110, 220};
    const struct Case
    {
        int isNew, orientation, current, inside;
    } cases[] = {
        {1, 1, 20, 1},  {1, 1, 219, 1}, {1, 1, 220, 0}, {1, 1, 19, 0}, {1, 1, -5, 0},
        {0, 1, 220, 1}, {0, 1, 221, 0}, {0, 1, 19, 0},  {1, 0, 109, 1}, {1, 0, 110, 0},
        {0, 0, 110, 1}, {0, 0, 9, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(epUIViewAgent::IsRefLineDropInside(c.isNew, c.orientation, c.current, limits), c.inside)
            << c.isNew << " " << c.orientation << " " << c.current;
}

// ---------------------------------------------------------------- snapping reads on a canvas

class RefLineSnap : public viewtest::CanvasView
{
protected:
    RefLineSnap()
    {
        Canvas()->SetActive();
        agent->SetZoom(100, 0);
        // The snap option is static and outlives the fixture, so it is kept here and put back in
        // the destructor; otherwise later tests would run with the changed bits.
        saved = esSnapManager::GetSnapOption();
        // Bit 2048 turns grid snapping on; a test that wants the lines alone clears it again.
        esSnapManager::SetSnapOption(saved | 2048);
        // With no projection mode and no reversed axis the grid is the plain upright one, and the
        // offsets below have the expected signs.
        Lines()->SetRefLine(Lines()->GetRefLine() & ~(ES_REFLINE_MODE | ES_REFLINE_X_REVERSED | ES_REFLINE_Y_REVERSED));
    }
    ~RefLineSnap() override { esSnapManager::SetSnapOption(saved); }
    esRefLine* Lines() { return Canvas()->GetRefLine(); }
    // A grid point near the internal point, in document coordinates.
    POINT GridNear(POINT internal)
    {
        // The grid is read in the canvas's internal units, while the snapping reads take document
        // points, hence the conversion on return. The last argument 0 picks the normal step, 1 the
        // fine one.
        const POINT g = agent->SnapToRefGrid(internal.x, internal.y, 0);
        return Doc(g);
    }
    DWORD saved = 0;
};

TEST_F(RefLineSnap, APointNearAVerticalLineTakesItsXAndTheGridsY)
{
    ASSERT_EQ(agent->GetActiveCanvas(), Canvas());
    const POINT grid = GridNear(POINT{5000, 5000});
    // The line 5 pixels (500 units at 100 %) right of the point; the point 70 units off the grid.
    const POINT pt{grid.x, grid.y + 70};
    // A canvas's guide lines are stored in its internal units, so a position chosen in document
    // units has to go through ToInternal before SetLines.
    Gdiplus::Point line(pt.x + 500, pt.y);
    Canvas()->ToInternal(&line, 1);
    Lines()->SetLines(0, {line.X});
    Lines()->SetLines(1, {});
    const POINT offset = agent->SnapPointToRefLines(pt);
    EXPECT_EQ(offset.x, 500) << "onto the line";
    EXPECT_EQ(offset.y, -70) << "onto the grid";

    // Both axes on lines: the grid is not asked (the lines lie off the grid).
    Gdiplus::Point across(pt.x, pt.y + 333);
    Canvas()->ToInternal(&across, 1);
    Lines()->SetLines(1, {across.Y});
    const POINT both = agent->SnapPointToRefLines(pt);
    EXPECT_EQ(both.x, 500);
    EXPECT_EQ(both.y, 333);

    // Without grid snapping only the lines move it; hidden lines do not.
    esSnapManager::SetSnapOption(saved & ~2048u);
    Lines()->SetLines(1, {});
    const POINT linesOnly = agent->SnapPointToRefLines(pt);
    EXPECT_EQ(linesOnly.x, 500);
    EXPECT_EQ(linesOnly.y, 0);
    // The vertical line is still in the list here; hiding the lines is enough to take them out of
    // the snapping, and with the grid off as well nothing is left to move the point.
    doc->OnReflineStyleChange(1, 1, 0, 0, 0);
    const POINT hidden = agent->SnapPointToRefLines(pt);
    EXPECT_EQ(hidden.x, 0);
    EXPECT_EQ(hidden.y, 0);
    doc->OnReflineStyleChange(1, 0, 0, 0, 0);
}

TEST_F(RefLineSnap, ARectangleTakesItsNearerCornerOffTheGridAndOnlyTheLinesWithShift)
{
    Lines()->SetLines(0, {});
    Lines()->SetLines(1, {});
    // Both corners start exactly on the grid, so the amounts added below are the true distances of
    // the edges from it.
    const POINT a = GridNear(POINT{4000, 4000});
    const POINT b = GridNear(POINT{4000 + 2000, 4000 + 2000});
    const int step = agent->SnapToRefGrid(a.x + 1, a.y, 0).x == a.x ? 0 : 1;
    (void)step;
    // Left 30 short of the grid, right 50 past it: 30 wins; then -30 and 50: -30 wins.
    const struct Case
    {
        // The first two cases are decided by the left edge. In the third the left edge would need
        // +50 and the right edge -30, so the right edge wins, which a read of the left edge alone
        // would miss.
        int left, right, expected;
    } cases[] = {{-30, 50, 30}, {30, -50, -30}, {-50, 30, -30}};
    for (const Case& c : cases)
    {
        const RECT r{a.x + c.left, a.y, b.x + c.right, b.y};
        EXPECT_EQ(agent->SnapRectToRefLines(r).x, c.expected) << c.left << " " << c.right;
    }
    // Shift: the lines only, so a rectangle off the grid and far from lines stays.
    const RECT off{a.x - 30, a.y + 20, b.x + 50, b.y + 20};
    session.KeyDown(VK_SHIFT);
    const POINT shifted = agent->SnapRectToRefLines(off);
    // The line is 300 units, 3 pixels at 100 %, right of the rectangle's right edge. Shift is
    // still held for the second read, so the x offset can come from this line and not from the
    // grid.
    Gdiplus::Point line(off.right + 300, off.top);
    Canvas()->ToInternal(&line, 1);
    Lines()->SetLines(0, {line.X});
    const POINT onLine = agent->SnapRectToRefLines(off);
    session.KeyUp(VK_SHIFT);
    EXPECT_EQ(shifted.x, 0);
    EXPECT_EQ(shifted.y, 0);
    EXPECT_EQ(onLine.x, 300) << "its right edge onto the line";
    EXPECT_EQ(onLine.y, 0);
}

TEST_F(RefLineSnap, TheCursorReadIsRawWithShiftOnTheFineGridWithCtrl)
{
    ShowCanvasAround(POINT{3000, 3000});
    // With no guide lines in the lists, a difference between the two reads comes from the keys and
    // the grid.
    Lines()->SetLines(0, {});
    Lines()->SetLines(1, {});
    RECT client;
    ::GetClientRect(hwnd, &client);
    const POINT at{client.right / 2 + 3, client.bottom / 2 + 2};
    session.MoveTo(hwnd, at);
    const POINT doc = agent->ClientToDoc(at, -1);
    Gdiplus::Point inner(doc.x, doc.y);
    Canvas()->ToInternal(&inner, 1);

    // One call fills both: p in document units, pf the same place in the canvas's internal units.
    POINT p;
    Gdiplus::PointF pf;
    session.KeyDown(VK_SHIFT);
    agent->GetSnappedCursorPoint(p, pf, 1);
    session.KeyUp(VK_SHIFT);
    EXPECT_EQ(p.x, doc.x) << "Shift: the mouse as it is";
    EXPECT_EQ(p.y, doc.y);
    EXPECT_EQ((int)pf.X, inner.X) << "in the canvas's own units";
    EXPECT_EQ((int)pf.Y, inner.Y);

    session.KeyDown(VK_CONTROL);
    agent->GetSnappedCursorPoint(p, pf, 1);
    session.KeyUp(VK_CONTROL);
    // The expected point is worked out from the raw mouse position in internal units, the space in
    // which the grid is laid out; snapping the document point instead would compare different
    // grids.
    const POINT fine = agent->SnapToRefGrid(inner.X, inner.Y, 1);
    EXPECT_EQ((int)pf.X, fine.x) << "Ctrl: the fine grid";
    EXPECT_EQ((int)pf.Y, fine.y);
    EXPECT_EQ(p.x, Doc(fine).x) << "the point back in document units";
    EXPECT_EQ(p.y, Doc(fine).y);
}

// ---------------------------------------------------------------- drags from the strips

class RulerStrips : public textview::TextView
{
protected:
    RulerStrips()
    {
        // A constructor cannot use ASSERT, so a failed setup leaves lines null and each test
        // checks view before it goes on.
        if (!view) return;
        // These are the page list's own lines, held in document units, so the tests below compare
        // them with ClientToDoc results without converting.
        lines = doc->get_ppl()->GetRefLine();
        // No text edited: a press on a strip away from the margins draws a guide line.
        ui->SetTextUI(nullptr);
        agent->UpdateRuler(1, 1, 1);
        session.PumpUntilIdle();
    }
    esUnRecoder* Last() { return doc->get_ppl()->GetUndoObj()->GetCurActiveRec(); }
    void StripDrag(POINT from, const std::vector<POINT>& path)
    {
        // The clock moves on before the press, so that two drags in one test lie apart in time.
        session.Advance(1000);
        // Points are in client coordinates. The strips lie outside the client area, so a start on
        // one has a negative x or y; an empty path is a press and release without a move.
        session.HeldDrag(hwnd, from, path);
        session.PumpUntilIdle();
    }
    // A client x on the page well away from its margins.
    int MidX()
    {
        RECT page;
        agent->GetVolume()->GetPageRect(-1, &page, 0);
        return agent->DocToClient(POINT{(page.left + page.right) / 2, page.top}, -1).x;
    }
    esRefLine* lines = nullptr;
};

TEST_F(RulerStrips, ADragOutOfTheTopStripAddsAHorizontalLineAsOneStep)
{
    ASSERT_NE(view, nullptr);
    ASSERT_NE(lines, nullptr);
    ASSERT_TRUE(agent->GetViewFlags() & EP_VF_RULER);
    const size_t before = lines->GetLines(1).size();
    const int x = MidX(), stripY = -epRuler::GetWidth() / 2;
    // The x stays the same throughout: for a line out of the top strip it is the y of the release
    // that counts.
    StripDrag(POINT{x, stripY}, {POINT{x, 60}, POINT{x, 120}, POINT{x, 160}});
    ASSERT_EQ(lines->GetLines(1).size(), before + 1);
    ASSERT_NE(Last(), nullptr);
    // Command 428 is the undo step of a guide line change; adding a line and dropping one past the
    // limits both record it.
    EXPECT_EQ(Last()->GetCommand(), 428);
    // The line stands where it was let go, within the grid's pull.
    const POINT dropped = agent->ClientToDoc(POINT{x, 160}, -1);
    // The drop may be pulled to the grid, so the line is allowed to stand up to the snap tolerance
    // away from the mouse.
    EXPECT_NEAR(lines->GetLines(1).back(), dropped.y, agent->SnapTolerance());
    EXPECT_EQ(lines->GetLines(0).size(), 0u) << "no vertical line";
    agent->UndoRedo(1);
    EXPECT_EQ(lines->GetLines(1).size(), before) << "undo takes it away";
}

TEST_F(RulerStrips, AClickOrADropBackOnTheStripAddsNothing)
{
    ASSERT_NE(view, nullptr);
    const int x = MidX(), stripY = -epRuler::GetWidth() / 2;
    // The current undo record is compared by pointer: if it is still the same one after both
    // attempts, no step was added.
    const esUnRecoder* before = Last();
    StripDrag(POINT{x, stripY}, {});
    EXPECT_EQ(lines->GetLines(1).size(), 0u) << "a click";
    // The line is first drawn out into the page and then carried back, so it is the place of the
    // release that decides, not how far the drag went.
    StripDrag(POINT{x, stripY}, {POINT{x, 80}, POINT{x, stripY + 2}});
    EXPECT_EQ(lines->GetLines(1).size(), 0u) << "let go on the ruler, outside the page";
    EXPECT_EQ(Last(), before) << "no undo step";
}

TEST_F(RulerStrips, ADragOutOfTheLeftStripAddsAVerticalLine)
{
    ASSERT_NE(view, nullptr);
    RECT client;
    ::GetClientRect(hwnd, &client);
    const int y = client.bottom / 2, stripX = -epRuler::GetWidth() / 2;
    StripDrag(POINT{stripX, y}, {POINT{60, y}, POINT{MidX(), y}});
    ASSERT_EQ(lines->GetLines(0).size(), 1u);
    EXPECT_NEAR(lines->GetLines(0)[0], agent->ClientToDoc(POINT{MidX(), y}, -1).x, agent->SnapTolerance());
}

TEST_F(RulerStrips, WhileATextIsEditedTheStripDrawsNoLine)
{
    ASSERT_NE(view, nullptr);
    // This takes back the fixture's SetTextUI(nullptr). The press and the release are those of the
    // test that adds a horizontal line, so the edited text makes the difference.
    ui->SetTextUI(body);
    const int x = MidX(), stripY = -epRuler::GetWidth() / 2;
    StripDrag(POINT{x, stripY}, {POINT{x, 60}, POINT{x, 160}});
    EXPECT_EQ(lines->GetLines(1).size(), 0u);
}

TEST_F(RulerStrips, AnExistingLineDroppedPastTheLimitsGoesAndUndoBringsItBack)
{
    ASSERT_NE(view, nullptr);
    lines->SetLines(1, {5000, 9000});
    const RECT limits{0, 0, 500, 400};
    // The arguments are orientation 1, line index 0, the new document position 7000 and the client
    // position 401. As 401 is past the bottom limit of 400, the line is removed and the 7000 is
    // not used.
    agent->ApplyRefLineDrag(lines, 1, 0, 7000, 401, limits);
    EXPECT_EQ(lines->GetLines(1), (std::vector<int>{9000}));
    ASSERT_NE(Last(), nullptr);
    EXPECT_EQ(Last()->GetCommand(), 428);
    agent->UndoRedo(1);
    // Undo must put the line back at its old index as well, since the next drag addresses the
    // lines by index.
    EXPECT_EQ(lines->GetLines(1), (std::vector<int>{5000, 9000}));
    // Dropped inside it moves.
    agent->ApplyRefLineDrag(lines, 1, 1, 7000, 400, limits);
    EXPECT_EQ(lines->GetLines(1), (std::vector<int>{5000, 7000}));
}

TEST_F(RulerStrips, TheLeftMarginDraggedFromTheTopStripMovesTheMasterMarginAsOneStep)
{
    ASSERT_NE(view, nullptr);
    esMstPage* master = page->GetMstPage();
    const LONG left = master->GetMargins().left;
    RECT area;
    agent->GetVolume()->GetPageRect(-1, &area, 0);
    // The press has to hit the margin's edge on the ruler; elsewhere on the strip the same drag
    // would draw a guide line.
    const int x = agent->DocToClient(POINT{area.left, area.top}, -1).x;
    const int stripY = -epRuler::GetWidth() / 2;
    // 30 pixels right at 100 %: 3000 units, truncated to the grid of 400.
    const int at = agent->ClientToDoc(POINT{x + 30, 40}, -1).x / 400 * 400;
    StripDrag(POINT{x, stripY}, {POINT{x + 10, 40}, POINT{x + 30, 40}});
    ASSERT_NE(Last(), nullptr);
    EXPECT_EQ(Last()->GetCommand(), 307);
    // The margin grows by the distance from the old edge to the snapped point, so it is the edge
    // that lands on the grid, not the width of the margin.
    EXPECT_EQ(master->GetMargins().left, left + (at - area.left));
    EXPECT_EQ(lines->GetLines(0).size(), 0u) << "a margin drag, not a guide line";
    agent->UndoRedo(1);
    EXPECT_EQ(master->GetMargins().left, left);
}

// With Alt the same press moves only this page's text area (one step 655), not the margin the
// master page gives every page.
TEST_F(RulerStrips, WithAltTheTopStripMovesThisPagesTextAreaEdge)
{
    ASSERT_NE(view, nullptr);
    esMstPage* master = page->GetMstPage();
    const RECT margins = master->GetMargins();
    const RECT area = body->GetClientRect();
    RECT paper;
    agent->GetVolume()->GetPageRect(-1, &paper, 0);
    const int x = agent->DocToClient(POINT{paper.left, paper.top}, -1).x;
    const int stripY = -epRuler::GetWidth() / 2;
    // Alt is held from before the press until after the release, so the whole drag sees it.
    session.KeyDown(VK_MENU);
    StripDrag(POINT{x, stripY}, {POINT{x + 10, 40}, POINT{x + 30, 40}});
    session.KeyUp(VK_MENU);
    ASSERT_NE(Last(), nullptr);
    EXPECT_EQ(Last()->GetCommand(), 655);
    const RECT moved = body->GetClientRect();
    // Just the direction is checked here; the right edge must keep its place, so the area gets
    // narrower and does not shift as a whole.
    EXPECT_GT(moved.left, area.left) << "the text area's left edge went right";
    EXPECT_EQ(moved.right, area.right);
    EXPECT_EQ(master->GetMargins().left, margins.left) << "the master's margin stays";
    agent->UndoRedo(1);
    EXPECT_EQ(body->GetClientRect().left, area.left);
}

TEST_F(RulerStrips, TheLeftMarginStopsShortOfTheRightEdge)
{
    ASSERT_NE(view, nullptr);
    esMstPage* master = page->GetMstPage();
    const RECT margins = master->GetMargins();
    RECT area;
    agent->GetVolume()->GetPageRect(-1, &area, 0);
    RECT client;
    ::GetClientRect(hwnd, &client);
    const int x = agent->DocToClient(POINT{area.left, area.top}, -1).x;
    // The release is near the client's right edge. The window must be wide enough for that point
    // to lie at or beyond the limit, or the check for having reached it fails.
    StripDrag(POINT{x, -epRuler::GetWidth() / 2}, {POINT{x + 100, 40}, POINT{client.right - 2, 40}});
    // The left edge can come no nearer the right edge than 8000 units plus the right margin.
    const int stop = area.right - margins.right - 8000;
    // The margin at the limit is the old one plus the way from the old edge to stop. The result
    // may fall short of it by up to one grid step of 400, and the next check allows nothing beyond
    // it.
    EXPECT_LE(margins.left + (stop - area.left) - master->GetMargins().left, 400) << "stopped at the limit";
    EXPECT_LE(master->GetMargins().left, margins.left + (stop - area.left));
}
} // namespace
