// The view's presses on the presentation page, through the UI driver on the manual clock: a press
// on an animated square selects its frame so that the selection can be transformed, a press
// beside it clears the selection and the next leaves the page (and with it the project mode); in
// the transform mode a drag inside the frame moves the square's motion as one undo step, Escape
// puts it back; a held press on the rotation centre drags the centre, a click leaves it; a free
// canvas's act may carry the perform bit and its clearing drops the canvas's selection.
#include "app/tests/canvasview.h"
#include "app/tests/heldpress.h"
#include "app/tests/motionfilm.h"
#include "app/tests/viewfixture.h"

#include <gdiplus.h>

#include <cmath>
#include <vector>

#include "app/shell/epcommandids.h"
#include "app/view/epdocview.h"
#include "document/animation/anaction.h"
#include "document/animation/anfilm.h"
#include "document/animation/eaact.h"
#include "document/animation/eacanvastarget.h"
#include "document/animation/eaactor.h"
#include "document/animation/eafilm.h"
#include "document/animation/eaframebuilder.h"
#include "document/animation/esrole.h"
#include "document/animation/tprokpr.h"
#include "document/brushes/esbrush.h"
#include "document/doc/esdocument.h"
#include "document/scene/elfxpage.h"
#include "document/shapes/esselstate.h"
#include "document/style/esstylesheet.h"

namespace
{
// The page's canvas holds a filled square with a motion; the view shows the presentation page.
class ProjectMouse : public viewtest::CanvasView
{
protected:
    ProjectMouse()
    {
        square = AddSquare(4000, 4000, 4000);
        square->SetBrush(new esSolidBrush(0xFF20A040, 255));
        square->RecalcLayout();
        motion = apptest::AddMotion(doc->GetStyleSheet(), square, u"square", POINT{6000, 6000});
        doc->SetViewType(ES_HDR_SINGLE_PAGE);
        doc->EnableProject(1);
        agent->LayoutPages();
        hwnd = view->GetSafeHwnd();
        const POINT mid = Doc(POINT{6000, 6000});
        agent->ScrollToDocPoint(mid.x, mid.y, 1);
        session.PumpUntilIdle();
    }
    ~ProjectMouse() override { doc->EnableProject(0); }

    TProKpr* Keeper()
    {
        elfXPage* xpage = doc->GetXPage(1);
        return xpage ? xpage->GetProKpr() : nullptr;
    }
    // A click, or with hold a press whose move and release come after the view waits.
    void Press(POINT docPt, int dx, int dy, bool hold, bool escape = false)
    {
        POINT at = agent->DocToClient(docPt, -1);
        ::ClientToScreen(hwnd, &at);
        PlatformInjectMouse(WM_MOUSEMOVE, at, 0);
        session.PumpUntilIdle();
        if (escape && !hold)
        {
            // All queued: the drag meets Escape before the release.
            PlatformInjectMouse(WM_LBUTTONDOWN, at, MK_LBUTTON);
            PlatformInjectMouse(WM_MOUSEMOVE, POINT{at.x + dx, at.y + dy}, MK_LBUTTON);
            PlatformInjectKey(WM_KEYDOWN, VK_ESCAPE, 0);
            PlatformInjectMouse(WM_LBUTTONUP, POINT{at.x + dx, at.y + dy}, 0);
        }
        else
            viewtest::HeldPress::Inject(session, at, POINT{at.x + dx, at.y + dy}, hold, escape);
        session.PumpUntilIdle();
        session.Advance(1000);
    }
    // The frame's centre and a point inside the frame away from the centre, in document terms.
    POINT FrameCentre()
    {
        const zRect r = Keeper()->GetBoundsRect();
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    POINT InsideFrame()
    {
        const zRect r = Keeper()->GetBoundsRect();
        return POINT{r.left + (r.right - r.left) / 4, r.top + (r.bottom - r.top) / 4};
    }
    // How far the stored motion moves the square.
    Gdiplus::PointF Offset() const
    {
        Gdiplus::PointF p(0, 0);
        motion->GetMatrix().TransformPoints(&p, 1);
        return p;
    }

    esShapePath* square = nullptr;
    anAction* motion = nullptr;
};

TEST_F(ProjectMouse, APressOnTheSquareSelectsItsFrameAndPressesBesideClearThenLeaveThePage)
{
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(agent->IsProjectMode(), 1);
    TProKpr* keeper = Keeper();
    ASSERT_NE(keeper, nullptr);
    ASSERT_NE(motion, nullptr);
    EXPECT_EQ(keeper->CheckSelState(TProKpr::kFramesSelected), 0);
    Press(Doc(POINT{6000, 6000}), 0, 0, false);
    EXPECT_NE(keeper->CheckSelState(TProKpr::kFramesSelected), 0) << "the square's frame is selected";
    EXPECT_EQ(keeper->IsCapableTransform(), 1) << "its motion can be transformed";
    const zRect frame = keeper->GetBoundsRect();
    const POINT corner = Doc(POINT{4000, 4000});
    EXPECT_NEAR(frame.left, corner.x, 20);
    EXPECT_NEAR(frame.top, corner.y, 20);

    // Beside the square: the selection goes, the page stays; then the page goes, and the mode.
    const POINT beside = Doc(POINT{14000, 14000});
    Press(beside, 0, 0, false);
    EXPECT_EQ(keeper->CheckSelState(0xFFFF), 0);
    EXPECT_EQ(agent->IsProjectMode(), 1);
    Press(beside, 0, 0, false);
    EXPECT_EQ(agent->IsProjectMode(), 0) << "leaving the presentation page leaves the project mode";
    EXPECT_EQ(doc->IsProjectEnable(), 0);
}

TEST_F(ProjectMouse, InTheTransformModeADragInsideTheFrameMovesTheMotionAsOneStep)
{
    ASSERT_NE(view, nullptr);
    TProKpr* keeper = Keeper();
    ASSERT_NE(keeper, nullptr);
    Press(Doc(POINT{6000, 6000}), 0, 0, false);
    ASSERT_EQ(keeper->IsCapableTransform(), 1);
    view->SendMessage(WM_COMMAND, epcmd::kRotate, 0);
    session.PumpUntilIdle();
    ASSERT_EQ(agent->GetEditMode(2), 2u);
    // Table: Escape before the release; whether the motion keeps the move.
    const struct
    {
        bool escape;
        bool moves;
    } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases)
    {
        const zRect before = keeper->GetBoundsRect();
        // Queued: the frame's drag starts at once, without waiting for a click's release.
        Press(InsideFrame(), 40, 20, false, c.escape);
        const Gdiplus::PointF moved = Offset();
        EXPECT_EQ(moved.X > 100 && moved.Y > 50, c.moves) << moved.X << " " << moved.Y;
        EXPECT_EQ(::GetCapture(), nullptr);
        if (!c.moves)
        {
            EXPECT_EQ(keeper->GetBoundsRect().left, before.left) << "Escape puts the frame back";
            continue;
        }
        // The pointer's 40 and 20 pixels, in document units.
        const POINT a = agent->ClientToDoc(POINT{0, 0}, -1), b = agent->ClientToDoc(POINT{40, 20}, -1);
        EXPECT_NEAR(moved.X, (float)(b.x - a.x), 30.f);
        EXPECT_NEAR(moved.Y, (float)(b.y - a.y), 30.f);
        agent->UndoRedo(1);
        EXPECT_NEAR(Offset().X, 0.f, 0.5f) << "one undo takes the whole drag back";
        EXPECT_NEAR(Offset().Y, 0.f, 0.5f);
    }
}

TEST_F(ProjectMouse, AHeldPressOnTheRotationCentreDragsItAndAClickLeavesIt)
{
    ASSERT_NE(view, nullptr);
    TProKpr* keeper = Keeper();
    ASSERT_NE(keeper, nullptr);
    Press(Doc(POINT{6000, 6000}), 0, 0, false);
    ASSERT_EQ(keeper->IsCapableTransform(), 1);
    // A click on the centre moves nothing (the click goes on to the square's selection).
    Press(FrameCentre(), 30, 0, false);
    EXPECT_EQ(motion->m_ptCore.x, 6000);
    EXPECT_EQ(motion->m_ptCore.y, 6000);
    if (!keeper->IsCapableTransform()) Press(Doc(POINT{6000, 6000}), 0, 0, false);
    ASSERT_EQ(keeper->IsCapableTransform(), 1);
    const POINT core = keeper->GetRailPoint();
    // Held, the centre follows the pointer and is handed to the motion in one step.
    Press(FrameCentre(), 30, 0, true);
    EXPECT_GT(keeper->GetRailPoint().x, core.x + 100);
    EXPECT_GT(motion->m_ptCore.x, 6100) << "the stored motion takes the new centre";
    EXPECT_EQ(motion->m_ptCore.y, 6000);
    agent->UndoRedo(1);
    EXPECT_EQ(motion->m_ptCore.x, 6000) << "one undo takes the centre back";
    EXPECT_EQ(::GetCapture(), nullptr);
}

// The dragged centre is taken by the objects of the page within the snap distance: dropped two
// pixels beside the square's corner it lands on the corner (the guide lines' grid alone puts it
// on a grid point 200 units away); with Shift it stays where it was put.
TEST_F(ProjectMouse, TheDraggedCentreSnapsToTheSquaresCornerUnlessShiftIsHeld)
{
    ASSERT_NE(view, nullptr);
    TProKpr* keeper = Keeper();
    ASSERT_NE(keeper, nullptr);
    Press(Doc(POINT{6000, 6000}), 0, 0, false);
    ASSERT_EQ(keeper->IsCapableTransform(), 1);
    const POINT corner = Doc(POINT{8000, 8000});
    const POINT from = agent->DocToClient(FrameCentre(), -1);
    const POINT to = agent->DocToClient(corner, -1);
    Press(FrameCentre(), to.x - from.x + 2, to.y - from.y + 2, true);
    const POINT core = keeper->GetRailPoint();
    EXPECT_EQ(core.x, corner.x) << "the centre did not snap to the corner";
    EXPECT_EQ(core.y, corner.y);
    agent->UndoRedo(1);
    ASSERT_EQ(motion->m_ptCore.x, 6000);
    if (!keeper->IsCapableTransform()) Press(Doc(POINT{6000, 6000}), 0, 0, false);
    PlatformInjectKey(WM_KEYDOWN, VK_SHIFT, 0);
    session.PumpUntilIdle();
    Press(FrameCentre(), to.x - from.x + 2, to.y - from.y + 2, true);
    PlatformInjectKey(WM_KEYUP, VK_SHIFT, 0);
    session.PumpUntilIdle();
    EXPECT_NE(keeper->GetRailPoint().x, corner.x) << "Shift held, the centre snapped all the same";
    EXPECT_GT(keeper->GetRailPoint().x, corner.x) << "the centre did not follow the pointer";
}

// Over the presentation page the cursor tells what a press would do: on the square the object's
// cursor; in the transform mode the frame's handles, the move inside the frame, the rotation
// centre; beside everything the default one.
TEST_F(ProjectMouse, TheCursorOverThePresentationPageFollowsTheFrameAndItsHandles)
{
    ASSERT_NE(view, nullptr);
    TProKpr* keeper = Keeper();
    ASSERT_NE(keeper, nullptr);
    auto cursor = [&](POINT docPt) { return agent->ChooseCursor(agent->DocToClient(docPt, -1)); };
    EXPECT_EQ(cursor(Doc(POINT{5000, 7000})), 885) << "an object a press would select";
    EXPECT_EQ(cursor(Doc(POINT{14000, 14000})), 0);
    Press(Doc(POINT{6000, 6000}), 0, 0, false);
    ASSERT_EQ(keeper->IsCapableTransform(), 1);
    view->SendMessage(WM_COMMAND, epcmd::kRotate, 0);
    ASSERT_NE(agent->GetEditMode(2), 0u);
    const zRect r = keeper->GetBoundsRect();
    // Table: a point of the frame, the cursor there.
    const struct
    {
        POINT at;
        int id;
    } cases[] = {
        {{r.left, r.top}, 142},                                                // a corner
        {{r.right, r.top}, 143},                                               // the other diagonal
        {{(r.left + r.right) / 2, r.top}, 144},                                // an edge middle
        {{r.left, (r.top + r.bottom) / 2}, 141},                               // the side's
        {{r.left + (r.right - r.left) / 4, r.top + (r.bottom - r.top) / 4}, 140}, // inside: the move
        {{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, 145},               // the rotation centre
        {{r.right + 20000, r.bottom + 20000}, 0},                              // far away
    };
    for (const auto& c : cases) EXPECT_EQ(cursor(c.at), c.id) << c.at.x << " " << c.at.y;
}

// What an act asks of the canvas it animates: a free canvas may carry the perform bit, the
// page's own canvas may not; the act's clearing drops the shapes selected on the canvas.
TEST_F(ProjectMouse, AFreeCanvasMayPerformAndTheActsClearingDropsItsSelection)
{
    ASSERT_NE(view, nullptr);
    auto* box = new esCanvas(4000, 3000);
    page->canvases.Append(box);
    box->SetOffset(20000, 4000);
    esShapePath* inner =
        shapetest::PolylinePath({{500, 500}, {1500, 500}, {1500, 1500}, {500, 1500}, {500, 500}}, true);
    box->AddItem(inner, 1);
    doc->get_ppl()->RecalcLayoutPages();
    // Table: the canvas as the act sees it, whether it may perform.
    const struct
    {
        eaCanvasTarget* canvas;
        int performs;
    } cases[] = {{box, 1}, {Canvas(), 0}};
    for (const auto& c : cases) EXPECT_EQ(c.canvas->IsPerformableCanvas(), c.performs);
    eaCanvasTarget* target = box;
    EXPECT_EQ(target->CancelActSelection(), 0) << "nothing selected yet";
    box->SetSelObj(inner, 3);
    ASSERT_GT(box->State()->GetCount(), 0);
    EXPECT_EQ(target->CancelActSelection(), 1);
    EXPECT_EQ(box->State()->GetCount(), 0) << "the canvas's selection went";
}
} // namespace

// The fixed turns on the presentation page: how 0, 1 and 2 turn the selected motion by 90, 270
// and 180 degrees (9000, 27000 and 18000 hundredths) about the rotation centre, one undo step
// each; the rule offers them only while the selection can be transformed, never the mode.
TEST_F(ProjectMouse, FixedTurnsOnThePresentationPageUseHundredthsOfADegree)
{
    ASSERT_NE(view, nullptr);
    TProKpr* keeper = Keeper();
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(agent->CanRotate(0), 0) << "nothing selected";
    EXPECT_EQ(agent->RotateProjectSelection(0), 0);
    Press(Doc(POINT{6000, 6000}), 0, 0, false);
    ASSERT_EQ(keeper->IsCapableTransform(), 1);
    EXPECT_EQ(agent->CanRotate(0), 1);
    EXPECT_EQ(agent->CanRotate(1), 0) << "the mode command is not the page's";
    const struct
    {
        int how, hundredths;
    } cases[] = {{0, 9000}, {1, 27000}, {2, 18000}};
    for (const auto& c : cases)
    {
        const POINT centre = keeper->GetRailPoint();
        ASSERT_EQ(agent->RotateProjectSelection(c.how), 1) << c.how;
        Gdiplus::Matrix expected;
        TProKpr::CalcTransfromEx(4, centre, c.hundredths, &expected);
        float want[6], got[6];
        expected.GetElements(want);
        motion->GetMatrix().GetElements(got);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(got[i], want[i], 1e-3f) << "how " << c.how << " element " << i;
        agent->UndoRedo(1);
        motion->GetMatrix().GetElements(got);
        EXPECT_NEAR(got[0], 1.f, 1e-4f) << "undo takes the turn back";
        EXPECT_NEAR(got[1], 0.f, 1e-4f);
    }
    EXPECT_EQ(agent->RotateProjectSelection(3), 0) << "how 3 is the dialog's";
}

// The motion path's commands need the pointed action: path editing toggles edit mode 128 and
// back to 1; deleting the path is one undo step and is offered only while there is a path.
TEST_F(ProjectMouse, PathEditingTogglesAndDeletingThePathIsOneStep)
{
    ASSERT_NE(view, nullptr);
    TProKpr* keeper = Keeper();
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(agent->CanTogglePathEdit(), 0);
    EXPECT_EQ(agent->TogglePathEdit(), 0) << "no pointed action";
    EXPECT_EQ(agent->DeleteActionPath(), 0);
    const POINT path[4] = {{0, 0}, {200, -300}, {400, -300}, {600, 0}};
    motion->ResetActionPath(path, 4);
    Press(Doc(POINT{6000, 6000}), 0, 0, false);
    eaAction* pointed = keeper->GetPointedAction();
    ASSERT_NE(pointed, nullptr) << "the square's motion is not pointed at";
    // The shown action took its copy of the path when the page was made.
    motion->InitBuilder(*static_cast<eaActionBuilder*>(pointed->GetBuilder()));
    EXPECT_EQ(agent->CanTogglePathEdit(), 1);
    EXPECT_EQ(agent->TogglePathEdit(), 1);
    EXPECT_EQ(agent->GetEditMode(128), 128u);
    EXPECT_EQ(agent->CanTogglePathEdit(), 3);
    EXPECT_EQ(agent->TogglePathEdit(), 1);
    EXPECT_EQ(agent->GetEditMode(0xFFFF), 1u) << "path editing twice is edit mode 1";

    ASSERT_EQ(agent->CanDeleteActionPath(), 1);
    EXPECT_EQ(agent->DeleteActionPath(), 1);
    EXPECT_EQ(agent->CanDeleteActionPath(), 0) << "the path is still there";
    EXPECT_EQ(motion->GetPathCount(), 0);
    agent->UndoRedo(1);
    EXPECT_EQ(motion->GetPathCount(), 4) << "undo did not give the path back";
}

// Without a presentation page shown, leaving it changes nothing, and the page's commands are
// not offered.
using NoPresentationPage = viewtest::CanvasView;
TEST_F(NoPresentationPage, LeavingItDoesNothingAndItsCommandsAreNotOffered)
{
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(agent->IsProjectMode(), 0);
    const DWORD mode = agent->GetEditMode(0xFFFF);
    EXPECT_EQ(agent->EndXPageMode(), 0);
    EXPECT_EQ(agent->GetEditMode(0xFFFF), mode);
    EXPECT_EQ(agent->CanTogglePathEdit(), 0);
    EXPECT_EQ(agent->TogglePathEdit(), 0);
    EXPECT_EQ(agent->CanDeleteActionPath(), 0);
    EXPECT_EQ(agent->DeleteActionPath(), 0);
    EXPECT_EQ(agent->RotateProjectSelection(0), 0);
    EXPECT_EQ(agent->CanUndo(1), 0);
}
