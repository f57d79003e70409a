// The cutting line through the view's presses: one click leaves a point, the second cuts the
// selected path as one undo step; a freehand stroke of six points cuts at once while a shorter
// one waits; Alt keeps adding; two cancels leave the tool. The outline tool closes only past
// three points, stores the outline as one step and switches to outline editing.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epcommandids.h"
#include "app/tests/canvasview.h"
#include "document/canvas/esareaboder.h"
#include "document/core/esundo.h"
#include "document/doc/espagelist.h"
#include "document/shapes/esshapepath.h"
#include "platform/testing/uidriver.h"

namespace
{
const int kPolyTestTool = 953;
const int kOutlineTestTool = 1082;

// Feeds the moves of a stroke one per tick of the press's drag loop, then the release.
class StrokeFeeder
{
public:
    // The timer is the view's: the drag loop takes only the view's messages.
    static void Press(ui::Session& session, HWND view, POINT at, std::vector<POINT> moves)
    {
        // The drag's start takes the first move in for itself: a still one at the press.
        s_moves = std::move(moves);
        s_moves.insert(s_moves.begin(), at);
        s_next = 0;
        PlatformInjectMouse(WM_MOUSEMOVE, at, 0);
        session.PumpUntilIdle();
        s_end = s_moves.back();
        s_view = view;
        ::SetTimer(view, kFeederTimer, 1, &StrokeFeeder::OnTimer);
        PlatformInjectMouse(WM_LBUTTONDOWN, at, MK_LBUTTON);
        session.PumpUntilIdle();
        ::KillTimer(view, kFeederTimer);
    }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD)
    {
        if (s_next < s_moves.size())
        {
            PlatformInjectMouse(WM_MOUSEMOVE, s_moves[s_next++], MK_LBUTTON);
            return;
        }
        ::KillTimer(s_view, id);
        PlatformInjectMouse(WM_LBUTTONUP, s_end, 0);
    }
    static inline std::vector<POINT> s_moves;
    static inline size_t s_next = 0;
    static inline POINT s_end{};
    static inline HWND s_view = nullptr;
    static const UINT_PTR kFeederTimer = 0x5EED;
};

class CutLineByMouse : public viewtest::CanvasView
{
protected:
    // A straight open path across the canvas, selected and active, with the tool started.
    esShapePath* StartOverLine()
    {
        esShapePath* line = AddLine({{2000, 6000}, {14000, 6000}});
        Canvas()->SetSelObj(line, 3);
        Canvas()->SetActive(line);
        ShowCanvasAround(POINT{8000, 6000});
        // As the drawing page's button (and the I key) send it.
        ::SendMessageW(view->GetSafeHwnd(), WM_COMMAND, epcmd::kEditAsPolyline, 0);
        EXPECT_EQ(agent->GetActiveTool(), kPolyTestTool);
        return line;
    }
    int PathCount()
    {
        int n = 0;
        for (esShapeBase* s = Canvas()->GetFirstChild(); s; s = s->GetNext()) n += s->IsPath() ? 1 : 0;
        return n;
    }
    void Click(POINT internal)
    {
        StrokeFeeder::Press(session, hwnd, Screen(internal), {});
        session.Advance(1000);
    }
    esUnRecoder* TopStep() { return doc->get_ppl()->GetUndoObj()->GetCurActiveRec(); }
};

TEST_F(CutLineByMouse, OneClickLeavesAPointAndTheSecondCutsAsOneStep)
{
    StartOverLine();
    esUnRecoder* before = TopStep();
    Click(POINT{8000, 3000});
    EXPECT_EQ(epUIAgent::GetPolylinePointCount(), 1);
    EXPECT_EQ(PathCount(), 1) << "nothing is cut by one point";
    Click(POINT{8000, 9000});
    EXPECT_EQ(epUIAgent::GetPolylinePointCount(), 0) << "the finished line is used up";
    EXPECT_EQ(PathCount(), 2) << "the line crossed the path once: two pieces";
    ASSERT_NE(TopStep(), before);
    EXPECT_EQ(TopStep()->GetCommand(), kPolyTestTool);
    EXPECT_EQ(agent->GetActiveTool(), kPolyTestTool) << "the tool stays for the next line";
    agent->UndoRedo(1);
    EXPECT_EQ(PathCount(), 1) << "one undo brings the path back";
}

TEST_F(CutLineByMouse, AStrokeOfSixPointsCutsAtOnceAndAShorterOneWaits)
{
    // Each row: the stroke's moves after its press, and whether it cuts by itself.
    struct Case
    {
        const char* what;
        std::vector<POINT> moves;
        int cuts;
    };
    const std::vector<Case> cases = {
        {"six points", {{8000, 4000}, {8000, 5000}, {8000, 7000}, {8000, 8000}, {8000, 9000}}, 1},
        {"five points wait", {{8000, 4000}, {8000, 5000}, {8000, 7000}, {8000, 9000}}, 0},
        {"two points wait", {{8000, 9000}}, 0},
    };
    for (const Case& c : cases)
    {
        esShapePath* line = StartOverLine();
        std::vector<POINT> screen;
        for (const POINT& p : c.moves) screen.push_back(Screen(p));
        StrokeFeeder::Press(session, hwnd, Screen(POINT{8000, 3000}), screen);
        session.Advance(1000);
        EXPECT_EQ(PathCount(), c.cuts ? 2 : 1) << c.what;
        EXPECT_EQ(epUIAgent::GetPolylinePointCount(), c.cuts ? 0 : (int)c.moves.size() + 1) << c.what;
        // A waiting line: the first cancel drops its points, the next leaves the tool; after a
        // cut there are no points and one cancel leaves it.
        if (!c.cuts)
        {
            agent->DrawPolyline(POINT{0, 0}, 2);
            EXPECT_EQ(epUIAgent::GetPolylinePointCount(), 0) << c.what;
            EXPECT_EQ(agent->GetActiveTool(), kPolyTestTool) << c.what;
        }
        agent->DrawPolyline(POINT{0, 0}, 2);
        EXPECT_EQ(agent->GetActiveTool(), 0) << c.what;
        // The next row starts from the original path only.
        Canvas()->SetActive(nullptr);
        Canvas()->RemoveAllItems();
        (void)line;
    }
}

TEST_F(CutLineByMouse, AltKeepsAddingUntilAClickWithoutIt)
{
    StartOverLine();
    PlatformInjectKey(WM_SYSKEYDOWN, VK_MENU, 0);
    session.PumpUntilIdle();
    Click(POINT{8000, 3000});
    Click(POINT{8000, 9000});
    EXPECT_EQ(epUIAgent::GetPolylinePointCount(), 2);
    EXPECT_EQ(PathCount(), 1) << "Alt held: nothing cut yet";
    PlatformInjectKey(WM_KEYUP, VK_MENU, 0);
    session.PumpUntilIdle();
    Click(POINT{10000, 9000});
    EXPECT_EQ(epUIAgent::GetPolylinePointCount(), 0);
    EXPECT_EQ(PathCount(), 2);
}

class OutlineByMouse : public viewtest::CanvasView
{
};

TEST_F(OutlineByMouse, ToolNeedsACanvasInText)
{
    Canvas()->SetActive();
    EXPECT_EQ(agent->BeginDrawArea(), 0) << "this canvas stands on its page, not in text";
    EXPECT_NE(agent->GetActiveTool(), kOutlineTestTool);
    EXPECT_EQ(agent->DrawArea(POINT{0, 0}, 1), 0);
}
} // namespace

#include "app/tests/arrangeview.h"
#include "document/tables/esintext.h"

namespace
{
class OutlineOfCanvasInText : public viewtest::ArrangeView
{
protected:
    OutlineOfCanvasInText()
    {
        box = AddBox();
        anchor.SetCanvas(box);
        session.PumpUntilIdle();
    }
    ~OutlineOfCanvasInText() override
    {
        agent->SetEditMode(0);
        anchor.SetCanvas(nullptr);
    }
    POINT DocOf(POINT internal)
    {
        Gdiplus::Point p(internal.x, internal.y);
        box->ToExternal(&p, 1);
        return POINT{p.X, p.Y};
    }
    esUnRecoder* TopStep() { return doc->get_ppl()->GetUndoObj()->GetCurActiveRec(); }
    esCanvas* box = nullptr;
    esCvsAnchor anchor;
};
} // namespace

TEST_F(OutlineOfCanvasInText, ClosesOnlyPastThreePointsAsOneStepAndThenEditsTheOutline)
{
    // The canvas margin command draws the outline of the canvas in text.
    ASSERT_TRUE(Update(epcmd::kCanvasMargin).enabled);
    Command(epcmd::kCanvasMargin);
    ASSERT_EQ(agent->GetActiveTool(), kOutlineTestTool);
    EXPECT_EQ(box->IsSelected(box->GetFirstChild()), 0) << "the canvas's selection is cleared";
    esUnRecoder* before = TopStep();
    const POINT a = DocOf(POINT{0, 0}), b = DocOf(POINT{4000, 0}), c = DocOf(POINT{4000, 4000});
    EXPECT_EQ(agent->DrawArea(a, 1), 1);
    EXPECT_EQ(agent->DrawArea(b, 1), 1);
    // Three points so far (with the one following the pointer): a press on the first adds one.
    EXPECT_EQ(agent->DrawArea(a, 1), 1);
    EXPECT_EQ(agent->GetActiveTool(), kOutlineTestTool);
    EXPECT_EQ(TopStep(), before);
    agent->DrawArea(POINT{0, 0}, 0);
    EXPECT_EQ(agent->DrawArea(a, 1), 1);
    EXPECT_EQ(agent->DrawArea(b, 1), 1);
    EXPECT_EQ(agent->DrawArea(c, 1), 1);
    EXPECT_EQ(agent->DrawArea(a, 1), 1);
    EXPECT_EQ(agent->GetActiveTool(), 0) << "the closed outline ends the tool";
    EXPECT_EQ(agent->GetEditMode(0xFF), 8u) << "and the outline is edited next";
    ASSERT_NE(TopStep(), before);
    EXPECT_EQ(TopStep()->GetCommand(), kOutlineTestTool);
    esAreaBoder stored;
    box->GetOutlineInfo(&stored);
    EXPECT_EQ(stored.GetCount(), 3);
}

TEST_F(OutlineOfCanvasInText, ACancelDropsTheOutlineAndLeavesTheTool)
{
    Command(epcmd::kCanvasMargin);
    esUnRecoder* before = TopStep();
    agent->DrawArea(DocOf(POINT{0, 0}), 1);
    agent->DrawArea(DocOf(POINT{4000, 0}), 1);
    agent->DrawArea(DocOf(POINT{4000, 4000}), 1);
    EXPECT_EQ(agent->EndActiveTool(), 1);
    EXPECT_EQ(agent->GetActiveTool(), 0);
    EXPECT_EQ(TopStep(), before);
    // Started again, the outline begins empty: three presses do not close it.
    Command(epcmd::kCanvasMargin);
    agent->DrawArea(DocOf(POINT{0, 0}), 1);
    agent->DrawArea(DocOf(POINT{0, 0}), 1);
    EXPECT_EQ(agent->GetActiveTool(), kOutlineTestTool);
    EXPECT_EQ(agent->EndActiveTool(), 1);
}

namespace
{
class OutlineEditor : public OutlineOfCanvasInText
{
protected:
    // A square outline of four vertices drawn with the tool; outline editing follows.
    void DrawSquareOutline()
    {
        Command(epcmd::kCanvasMargin);
        for (POINT p : {kCorner[0], kCorner[1], kCorner[2], kCorner[3], kCorner[0]}) agent->DrawArea(DocOf(p), 1);
        ASSERT_EQ(agent->GetEditMode(0xFF), 8u);
    }
    int OutlineCount()
    {
        esAreaBoder stored;
        box->GetOutlineInfo(&stored);
        return stored.GetCount();
    }
    POINT ScreenOfDoc(POINT doc)
    {
        POINT client = agent->DocToClient(doc, -1);
        ::ClientToScreen(view->GetSafeHwnd(), &client);
        return client;
    }
    static inline const POINT kCorner[4] = {{0, 0}, {40000, 0}, {40000, 40000}, {0, 40000}};
};
} // namespace

TEST_F(OutlineEditor, TheCursorTellsVertexEdgeAndInsideApart)
{
    DrawSquareOutline();
    ASSERT_EQ(OutlineCount(), 4);
    agent->ScrollToDocPoint(DocOf(kCorner[1]).x, DocOf(kCorner[1]).y, 1);
    session.PumpUntilIdle();
    int count = 0, kind = 0;
    esAreaBoder stored;
    box->GetOutlineInfo(&stored);
    POINT* pts = stored.GetBorderPts(count, kind);
    ASSERT_EQ(kind, 2);
    const POINT vertex = pts[1];
    const POINT edge{(pts[0].x + pts[1].x) / 2, (pts[0].y + pts[1].y) / 2};
    const POINT inside{(pts[0].x + pts[2].x) / 2, (pts[0].y + pts[2].y) / 2};
    // Each row: a point, whether it is on the outline, and the cursor it shows.
    const struct
    {
        const char* what;
        POINT at;
        int on;
        int cursor;
    } cases[] = {
        {"a vertex", vertex, 1, 145},
        {"an edge", edge, 1, 1894},
        {"inside", inside, 1, 32646},
        {"far away", POINT{inside.x + 200000, inside.y + 200000}, 0, 32512},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(agent->EditAreaBorder(c.at, 1), c.on) << c.what;
        EXPECT_EQ(agent->GetLastCursorId(), c.cursor) << c.what;
    }

    // A quick click on a vertex deletes it as one step.
    esUnRecoder* before = TopStep();
    const POINT at = ScreenOfDoc(vertex);
    PlatformInjectMouse(WM_MOUSEMOVE, at, 0);
    PlatformInjectMouse(WM_LBUTTONDOWN, at, MK_LBUTTON);
    PlatformInjectMouse(WM_LBUTTONUP, at, 0);
    session.PumpUntilIdle();
    EXPECT_EQ(OutlineCount(), 3);
    ASSERT_NE(TopStep(), before);
    EXPECT_EQ(TopStep()->GetCommand(), 1084);
    EXPECT_EQ(agent->GetEditMode(0xFF), 8u) << "a press on the outline stays in outline editing";

    // Three vertices are the least: a click on one deletes nothing and leaves no step.
    esAreaBoder three;
    box->GetOutlineInfo(&three);
    const POINT left = ScreenOfDoc(three.GetBorderPts(count, kind)[0]);
    esUnRecoder* deleted = TopStep();
    session.Advance(1000);
    PlatformInjectMouse(WM_MOUSEMOVE, left, 0);
    PlatformInjectMouse(WM_LBUTTONDOWN, left, MK_LBUTTON);
    PlatformInjectMouse(WM_LBUTTONUP, left, 0);
    session.PumpUntilIdle();
    EXPECT_EQ(OutlineCount(), 3);
    EXPECT_EQ(TopStep(), deleted);
}

TEST_F(OutlineEditor, AHeldDragMovesAVertexAsOneStepAndADragBackRecordsNothing)
{
    // Each row: where the vertex is dragged through, and whether that is a step.
    const struct
    {
        const char* what;
        std::vector<POINT> through;
        int recorded;
    } cases[] = {
        {"a drag to another place", {{30000, 10000}, {30000, 12000}}, 1},
        {"a drag back to the start", {{30000, 10000}, {40000, 0}}, 0},
    };
    for (const auto& c : cases)
    {
        DrawSquareOutline();
        agent->ScrollToDocPoint(DocOf(kCorner[1]).x, DocOf(kCorner[1]).y, 1);
        session.PumpUntilIdle();
        esAreaBoder before;
        box->GetOutlineInfo(&before);
        int bn = 0, bk = 0;
        const POINT start = before.GetBorderPts(bn, bk)[1];
        esUnRecoder* step = TopStep();
        std::vector<POINT> screen;
        for (POINT p : c.through) screen.push_back(ScreenOfDoc(DocOf(p)));
        StrokeFeeder::Press(session, hwnd, ScreenOfDoc(start), screen);
        session.Advance(1000);
        esAreaBoder after;
        box->GetOutlineInfo(&after);
        int n = 0, kind = 0;
        const POINT moved = after.GetBorderPts(n, kind)[1];
        EXPECT_EQ(n, 4) << c.what;
        EXPECT_EQ(TopStep() != step, c.recorded == 1) << c.what;
        if (c.recorded)
        {
            EXPECT_EQ(TopStep()->GetCommand(), 1081) << c.what;
            EXPECT_TRUE(moved.x != start.x || moved.y != start.y) << c.what;
        }
        else
            EXPECT_TRUE(moved.x == start.x && moved.y == start.y) << c.what;
        agent->SetEditMode(0);
        box->SetOutlineInfo(nullptr);
    }
}
