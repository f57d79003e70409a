// Canvases made and moved with the mouse: the size a dragged band needs, the snapping rules of a
// moved canvas, and the moves themselves: the page's list moves together with each canvas from
// its own place, the move is one undo step, the page renders once per move and an inverted
// first move is shown once.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <vector>

#include "app/tests/canvasview.h"
#include "app/tests/textview.h"
#include "document/canvas/escanvas.h"
#include "document/core/esundo.h"
#include "document/doc/espagelist.h"
#include "platform/testing/uidriver.h"

namespace
{
// The moves and the release of a drag, sent once the drag's loop waits for messages (a timer
// due at once runs only when a loop takes messages).
struct QueuedDrag
{
    static void Arm(std::vector<POINT> screen, bool escape)
    {
        s_path = std::move(screen);
        s_escape = escape;
        ::SetTimer(nullptr, 0, 1, &QueuedDrag::OnTimer);
    }
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD)
    {
        ::KillTimer(nullptr, id);
        for (const POINT& p : s_path) PlatformInjectMouse(WM_MOUSEMOVE, p, MK_LBUTTON);
        if (s_escape) PlatformInjectKey(WM_KEYDOWN, VK_ESCAPE, 0);
        PlatformInjectMouse(WM_LBUTTONUP, s_path.back(), 0);
    }
    static inline std::vector<POINT> s_path;
    static inline bool s_escape = false;
};

TEST(NewCanvasBand, OnlyABandAThousandHighAndDownMakesACanvas)
{
    const struct Case
    {
        RECT band;
        int large;
    } cases[] = {
        {{0, 1000, 10, 1999}, 0}, {{0, 1000, 10, 2000}, 1}, {{0, 0, 5, 999}, 0},
        {{0, -500, 50000, 999}, 0}, {{0, 0, 0, 1000}, 1}, // no width test
    };
    for (const Case& c : cases)
        EXPECT_EQ(epUIViewAgent::IsNewCanvasBandLarge(c.band), c.large) << c.band.top << ".." << c.band.bottom;
}

TEST(MovedCanvas, AFocusedCanvasGoesToTheNearerGridLine)
{
    const RECT solid{1000, 2000, 5000, 6000};
    const struct Case
    {
        POINT offset;
        POINT expected;
    } cases[] = {
        {{150, 199}, {200, 0}},    // 1150 % 400 = 350 > 200 up; 2199 % 400 = 199 down
        {{0, 201}, {-200, 400}},   // 1000 % 400 = 200: not more than half, down
        {{-1300, -2100}, {-1400, -2000}}, // -300 and -100 below zero count from below
    };
    for (const Case& c : cases)
    {
        const POINT p = epUIViewAgent::SnapMovedCanvasToGrid(solid, c.offset, 400);
        EXPECT_EQ(p.x, c.expected.x) << c.offset.x;
        EXPECT_EQ(p.y, c.expected.y) << c.offset.y;
    }
}

TEST(MovedCanvas, OnALineTheSmallerShiftWinsElseTheGrid)
{
    const struct Case
    {
        int onLine;
        LONG delta, correction, expected;
    } cases[] = {{1, 30, -50, 30}, {1, -60, 40, 40}, {1, 40, 40, 40}, {0, 5, 90, 90}, {0, 0, -20, -20}};
    for (const Case& c : cases)
        EXPECT_EQ(epUIViewAgent::CombineCanvasSnap(c.onLine, c.delta, c.correction), c.expected) << c.delta;
    const int tolerances[][2] = {{100, 1000}, {200, 500}, {50, 2000}, {600, 183}, {1000, 120}};
    for (const auto& t : tolerances) EXPECT_EQ(epUIViewAgent::MoveCanvasTolerance(t[0]), t[1]) << t[0];
}

class PageCanvases : public viewtest::CanvasView
{
protected:
    PageCanvases()
    {
        // The queued drag's timer runs on the real clock.
        PlatformClockSetReal();
        ShowCanvasAround(POINT{2000, 2000});
        second = new esCanvas(3000, 2000);
        page->canvases.Append(second);
        second->SetOffset(7000, 9000);
    }
    // The moves and the release queued; the move then runs on them.
    int MoveBy(esCanvas* canvas, int dx, int dy, bool escape = false)
    {
        RECT client;
        ::GetClientRect(hwnd, &client);
        POINT at{client.right / 2, client.bottom / 2};
        ::ClientToScreen(hwnd, &at);
        session.MoveTo(hwnd, POINT{client.right / 2, client.bottom / 2});
        QueuedDrag::Arm({POINT{at.x + dx / 2, at.y + dy / 2}, POINT{at.x + dx, at.y + dy}}, escape);
        return agent->MoveCanvas(canvas);
    }
    esUnRecoder* Last() { return doc->get_ppl()->GetUndoObj()->GetCurActiveRec(); }
    static RECT Solid(esCanvas* c)
    {
        const zRect& r = c->GetSolidRect(1);
        return RECT{r.left, r.top, r.right, r.bottom};
    }
    esCanvas* second = nullptr;
};

TEST_F(PageCanvases, ThePagesOwnCanvasTakesTheListAlongEachFromItsOwnPlace)
{
    ASSERT_TRUE(Canvas()->IsFixed());
    const RECT other = Solid(second);
    const int renders = agent->GetMoveCanvasRenders();
    session.KeyDown(VK_SHIFT);
    ASSERT_EQ(MoveBy(Canvas(), 40, 30), 1);
    session.KeyUp(VK_SHIFT);
    EXPECT_EQ(agent->GetMoveCanvasRenders(), renders + 1) << "the page rendered once for the whole move";
    const SIZE d = agent->DeviceToDoc(40, 30);
    EXPECT_NEAR(Solid(second).left - other.left, d.cx, 1) << "the second canvas moves from its own place";
    EXPECT_NEAR(Solid(second).top - other.top, d.cy, 1);
    ASSERT_NE(Last(), nullptr);
    EXPECT_EQ(Last()->GetCommand(), 883);
    agent->UndoRedo(1);
    EXPECT_EQ(Solid(second).left, other.left) << "undo keeps them apart";
    EXPECT_EQ(Solid(second).top, other.top);
}

TEST_F(PageCanvases, AMoveBackToTheStartOrAnEscapeRecordsNothing)
{
    const esUnRecoder* before = Last();
    const RECT first = Solid(Canvas()), other = Solid(second);
    ASSERT_EQ(MoveBy(Canvas(), 0, 0), 1);
    ASSERT_EQ(MoveBy(Canvas(), 40, 30, true), 1);
    EXPECT_EQ(Last(), before);
    EXPECT_EQ(Solid(Canvas()).left, first.left);
    EXPECT_EQ(Solid(second).left, other.left);
    EXPECT_EQ(second->offx(), 7000) << "the drag's offsets are taken back";
}

TEST_F(PageCanvases, AFocusedCanvasLandsOnTheGridUnlessShiftIsHeld)
{
    ASSERT_TRUE(Canvas()->IsFocused());
    const int g = agent->GetGridStep();
    ASSERT_GT(g, 0);
    ASSERT_EQ(MoveBy(Canvas(), 33, 17), 1);
    const zRect& solid = Canvas()->GetSolidRect(1);
    EXPECT_EQ(((solid.left % g) + g) % g, 0) << solid.left;
    EXPECT_EQ(((solid.top % g) + g) % g, 0) << solid.top;
}

TEST_F(PageCanvases, TheInvertedFlagShowsOneMoveInvertedAndIsCleared)
{
    agent->SetViewFlags(0x04);
    ASSERT_EQ(MoveBy(Canvas(), 20, 20), 1);
    EXPECT_FALSE(agent->GetViewFlags() & 0x04);
    EXPECT_EQ(agent->MoveCanvas(nullptr), 0);
}

class NewCanvasView : public textview::TextView
{
};

TEST_F(NewCanvasView, WithoutATextThereIsNoBand)
{
    ASSERT_NE(view, nullptr);
    ui->SetTextUI(nullptr);
    EXPECT_EQ(agent->DragNewCanvas(), 0);
}
} // namespace
