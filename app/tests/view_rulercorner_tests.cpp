// The corner box where the rulers meet: clicks step the text ruler's unit while a text is edited;
// without a text a press released on the box opens the coordinate system, and dragged out onto
// the view it drops the guide origin where it is let go, as one undo step.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/dialogs/coord/epdlgorgsystem.h"
#include "app/dialogs/text/epdlgpara.h"
#include "app/tests/textview.h"
#include "app/view/epdocview.h"
#include "app/view/epruler.h"
#include "document/canvas/escanvas.h"
#include "document/core/esundo.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/segments/esrefline.h"
#include "base/zsystem.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xvisualmanager.h"

namespace
{
class RulerCorner : public textview::TextView
{
protected:
    RulerCorner()
    {
        if (!view) return;
        ui->UpdateSelInfo(1, 0);
        ruler = agent->GetRuler();
        lines = doc->get_ppl()->GetRefLine();
        agent->UpdateRuler(1, 1, 1);
        session.PumpUntilIdle();
    }
    // The middle of the corner box, in client coordinates.
    static POINT Corner() { return POINT{-epRuler::GetWidth() / 2, -epRuler::GetWidth() / 2}; }
    void Press(POINT from, const std::vector<POINT>& path)
    {
        // Apart from the last press: two quick ones are a double click.
        session.Advance(1000);
        session.HeldDrag(hwnd, from, path);
        session.PumpUntilIdle();
    }
    // No text edited: the rulers measure the page.
    void LeaveText()
    {
        ui->SetTextUI(nullptr);
        agent->UpdateRuler(1, 1, 1);
        session.PumpUntilIdle();
    }
    esUnRecoder* Last() { return doc->get_ppl()->GetUndoObj()->GetCurActiveRec(); }
    std::vector<DWORD> TopStrip()
    {
        const ui::Image shot = session.Snapshot(hwnd);
        RECT window;
        ::GetWindowRect(hwnd, &window);
        std::vector<DWORD> pixels;
        for (int y = 0; y < epRuler::GetWidth(); ++y)
            for (int x = epRuler::GetWidth(); x < window.right - window.left; ++x) pixels.push_back(shot.Pixel(x, y));
        return pixels;
    }
    epRuler* ruler = nullptr;
    esRefLine* lines = nullptr;
};

TEST(RulerUnits, EachUnitHasItsLengthAndLabelStep)
{
    const struct
    {
        int unit, length, label;
    } cases[] = {
        {EP_RULER_MM, 4000, 10},    {EP_RULER_CM, 4000, 1},   {EP_RULER_INCH, 10160, 1},
        {EP_RULER_POINT, 5080, 36}, {EP_RULER_CHAR, 2963, 2}, {EP_RULER_PIXEL, 5000, 50},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(epRulerUnitStep(c.unit).length, c.length) << "unit " << c.unit;
        EXPECT_EQ(epRulerUnitStep(c.unit).label, c.label) << "unit " << c.unit;
    }
    // 36 points are half an inch; 50 pixels of the view at 100 % (a centimetre is 40 there); two
    // characters of 10.5 points.
    EXPECT_EQ(epRulerUnitStep(EP_RULER_POINT).length * 2, epRulerUnitStep(EP_RULER_INCH).length);
    EXPECT_EQ(epRulerUnitStep(EP_RULER_PIXEL).length * 40 / 4000, 50);
    EXPECT_NEAR(epRulerUnitStep(EP_RULER_CHAR).length, 2 * 10.5 * 10160 / 72.0, 0.5);
}

TEST_F(RulerCorner, ClicksWhileATextIsEditedCycleTheUnitThroughAllSix)
{
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(ruler->Update(), 1);
    ASSERT_NE(ruler->GetMetrics(), nullptr) << "the text ruler";
    EXPECT_EQ(ruler->GetUnit(), EP_RULER_CM) << "centimetres to begin with";
    const esUnRecoder* before = Last();
    const int expected[] = {EP_RULER_INCH, EP_RULER_POINT, EP_RULER_CHAR, EP_RULER_PIXEL, EP_RULER_MM, EP_RULER_CM};
    for (int unit : expected)
    {
        Press(Corner(), {});
        EXPECT_EQ(ruler->GetUnit(), unit);
    }
    EXPECT_EQ(Last(), before) << "a unit is no change of the document";
}

TEST_F(RulerCorner, AnotherUnitRedrawsTheTopScaleWithOtherNumbers)
{
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(ruler->Update(), 1);
    ruler->Refresh(0);
    session.PumpUntilIdle();
    const std::vector<DWORD> centimetres = TopStrip();
    const int draws = ruler->GetScaleDraws(1);
    view->SendMessage(WM_COMMAND, EP_ID_RULER_UNIT_FIRST + EP_RULER_INCH, 0);
    session.PumpUntilIdle();
    EXPECT_EQ(ruler->GetUnit(), EP_RULER_INCH);
    EXPECT_GT(ruler->GetScaleDraws(1), draws) << "the top scale drawn again";
    const std::vector<DWORD> inches = TopStrip();
    EXPECT_NE(inches, centimetres);
    // Back to centimetres: the same pixels as before.
    view->SendMessage(WM_COMMAND, EP_ID_RULER_UNIT_FIRST + EP_RULER_CM, 0);
    session.PumpUntilIdle();
    EXPECT_EQ(TopStrip(), centimetres);
}

TEST_F(RulerCorner, TheUnitCommandsCheckTheCurrentUnit)
{
    ASSERT_NE(view, nullptr);
    view->SendMessage(WM_COMMAND, EP_ID_RULER_UNIT_FIRST + EP_RULER_POINT, 0);
    for (UINT id = EP_ID_RULER_UNIT_FIRST; id <= EP_ID_RULER_UNIT_LAST; id++)
    {
        textview::UpdateProbe probe;
        probe.m_nID = id;
        view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        EXPECT_EQ(probe.state.enabled, TRUE) << id;
        EXPECT_EQ(probe.state.checked, id == EP_ID_RULER_UNIT_FIRST + EP_RULER_POINT ? 1 : 0) << id;
    }
}

TEST_F(RulerCorner, AShapeToolArmedKeepsTheUnit)
{
    ASSERT_NE(view, nullptr);
    agent->SetActiveTool(0x8000001, 0);
    // The hit test answers no ruler while a tool is active; the click goes to the corner itself.
    view->SendMessage(WM_NCLBUTTONDOWN, 101, 0);
    EXPECT_EQ(ruler->GetUnit(), EP_RULER_CM);
    agent->SetActiveTool(0, 0);
}

TEST_F(RulerCorner, ACrossDraggedOntoTheViewMovesTheOriginAsOneStepUndoneAtOnce)
{
    ASSERT_NE(view, nullptr);
    ASSERT_NE(lines, nullptr);
    LeaveText();
    tag_REFLINE_OPTION was;
    lines->GetRefLine(was);
    RECT client;
    ::GetClientRect(hwnd, &client);
    const POINT drop{client.right / 2, client.bottom / 2};
    Press(Corner(), {POINT{5, 5}, POINT{drop.x / 2, drop.y / 2}, drop});
    ASSERT_NE(Last(), nullptr);
    EXPECT_EQ(Last()->GetCommand(), 427);
    tag_REFLINE_OPTION now;
    lines->GetRefLine(now);
    EXPECT_EQ(now.dwFlags & ES_REFLINE_ORIGIN_KIND, ES_REFLINE_ORG_CUSTOM);
    EXPECT_EQ(now.dwFlags & ~ES_REFLINE_ORIGIN_KIND, was.dwFlags & ~ES_REFLINE_ORIGIN_KIND) << "the other bits stay";
    // Where it was let go, within the snap's pull.
    Gdiplus::PointF at(0, 0);
    {
        const POINT doc = agent->ClientToDoc(drop, -1);
        at = Gdiplus::PointF((float)doc.x, (float)doc.y);
        if (esCanvas* canvas = lines->GetCanvas()) canvas->ToInternal(&at, 1);
    }
    EXPECT_NEAR(now.xOrigin, at.X, agent->SnapTolerance());
    EXPECT_NEAR(now.yOrigin, at.Y, agent->SnapTolerance());
    // The page ruler counts from the new origin.
    ASSERT_EQ(ruler->Update(), 1);
    EXPECT_NEAR(ruler->GetOrigin().X, drop.x, 12);
    agent->UndoRedo(1);
    tag_REFLINE_OPTION back;
    lines->GetRefLine(back);
    EXPECT_EQ(back.dwFlags, was.dwFlags);
    EXPECT_FLOAT_EQ(back.xOrigin, was.xOrigin);
    EXPECT_FLOAT_EQ(back.yOrigin, was.yOrigin);
}

TEST_F(RulerCorner, ACrossBroughtBackOrCancelledChangesNothing)
{
    ASSERT_NE(view, nullptr);
    ASSERT_NE(lines, nullptr);
    LeaveText();
    const DWORD flags = lines->GetRefLine();
    const esUnRecoder* before = Last();
    // Out onto the view and back over the left ruler: let go outside the client.
    Press(Corner(), {POINT{40, 40}, POINT{80, 80}, POINT{-epRuler::GetWidth() / 2, 80}});
    EXPECT_EQ(Last(), before) << "dropped outside the client";
    EXPECT_EQ(lines->GetRefLine(), flags);
    // Escape while the cross is out: the drag ends at once, nothing changes.
    session.KeyDown(VK_ESCAPE);
    Press(Corner(), {POINT{40, 40}, POINT{80, 80}});
    session.KeyUp(VK_ESCAPE);
    EXPECT_EQ(Last(), before) << "cancelled";
    EXPECT_EQ(lines->GetRefLine(), flags);
}

TEST_F(RulerCorner, APressLetGoOnTheCornerOpensTheCoordinateSystem)
{
    ASSERT_NE(view, nullptr);
    ASSERT_NE(lines, nullptr);
    LeaveText();
    bool opened = false;
    session.OnModal(IDD_ORGSYSTEM, [&](HWND) {
        opened = true;
        session.Click(IDC_ORG_KIND_FIRST + 2);
        session.Click(IDC_ORG_OK);
    });
    Press(Corner(), {});
    session.ExpectModalsDone();
    EXPECT_TRUE(opened);
    EXPECT_EQ(lines->GetRefLine() & ES_REFLINE_ORIGIN_KIND, ES_REFLINE_ORG_BOTTOMLEFT);
    ASSERT_NE(Last(), nullptr);
    EXPECT_EQ(Last()->GetCommand(), 427);
    // The rulers count from the page's lower left corner now.
    RECT area;
    agent->GetVolume()->GetPageRect(-1, &area, 0);
    const POINT corner = agent->DocToClient(POINT{area.left, area.bottom}, -1);
    ASSERT_EQ(ruler->Update(), 1);
    EXPECT_NEAR(ruler->GetOrigin().X, corner.x, 1);
    EXPECT_NEAR(ruler->GetOrigin().Y, corner.y, 1);
}

// Without a text the corner shows which way the axes run: arrows from the corner of the box the
// origin stands in, as the coordinate system's axis type (bits 6 and 7) turns them.
TEST_F(RulerCorner, TheCornerShowsTheAxesDirections)
{
    ASSERT_NE(view, nullptr);
    ASSERT_NE(lines, nullptr);
    LeaveText();
    const int w = epRuler::GetWidth(), g = (w - 17) / 2;
    const COLORREF scale = xVisualManager::GetInstance()->GetColor(5);
    const DWORD ink = 0xFF000000u | (DWORD)GetRValue(scale) << 16 | (DWORD)GetGValue(scale) << 8 | GetBValue(scale);
    const DWORD flags = lines->GetRefLine() & ~(DWORD)(ES_REFLINE_X_REVERSED | ES_REFLINE_Y_REVERSED);
    for (int axis = 0; axis < 4; axis++)
    {
        lines->SetRefLine(flags | (DWORD)axis << 6);
        ASSERT_EQ(ruler->Update(), 1);
        ruler->Refresh(0);
        const ui::Image shot = session.Snapshot(hwnd);
        shot.SavePng(testsupport::OutputDir() + "/ruler-corner-axes-" + std::to_string(axis) + ".png");
        const int ox = g + ((axis & 2) ? 14 : 2), oy = g + ((axis & 1) ? 14 : 2);
        const int far_x = g + ((axis & 2) ? 2 : 14), far_y = g + ((axis & 1) ? 2 : 14);
        EXPECT_EQ(shot.Pixel(ox, oy), ink) << "the origin's corner, axes " << axis;
        EXPECT_EQ(shot.Pixel(far_x, oy), ink) << "the x arrow's tip, axes " << axis;
        EXPECT_EQ(shot.Pixel(ox, far_y), ink) << "the y arrow's tip, axes " << axis;
        EXPECT_NE(shot.Pixel(far_x, far_y), ink) << "no arrow in the far corner, axes " << axis;
    }
}

// While the text waits for its layout a ruler that measured it keeps its picture; one that never
// did measures the page meanwhile instead of staying blank.
TEST_F(RulerCorner, ATextNotLaidOutYetKeepsTheTextRulerOrShowsThePage)
{
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(ruler->Update(), 1);
    ASSERT_NE(ruler->GetMetrics(), nullptr);
    ui->SetModifiedFlags(1);
    EXPECT_EQ(ruler->Update(), 0) << "the previous text layout stays";
    EXPECT_NE(ruler->GetMetrics(), nullptr);
    epRuler fresh(agent);
    EXPECT_EQ(fresh.Update(), 1);
    EXPECT_EQ(fresh.GetMetrics(), nullptr) << "the page ruler";
    RECT page;
    agent->GetVolume()->GetPageRect(-1, &page, 0);
    EXPECT_EQ(fresh.GetArea().left, agent->DocToClient(POINT{page.left, page.top}, -1).x);
    ui->UpdateSelInfo(1, 0);
    EXPECT_EQ(fresh.Update(), 1);
    EXPECT_NE(fresh.GetMetrics(), nullptr) << "laid out, the text ruler";
}

// A double click on an indent marker of the top ruler opens the paragraph's dialog.
TEST_F(RulerCorner, ADoubleClickOnAMarkerOpensTheParagraphDialog)
{
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(ruler->Update(), 1);
    ASSERT_NE(ruler->GetMetrics(), nullptr);
    const POINT marker{ruler->GetMarkerX(1), zPixel(3) - epRuler::GetWidth()};
    ASSERT_EQ(ruler->HitTest(marker), 1u) << "the first-line marker";
    bool opened = false;
    session.OnModal(IDD_PARAGRAPH, [&](HWND) {
        opened = true;
        session.Click(IDC_PARA_CANCEL);
    });
    // The second press of a double click, as the frame hands it to the view.
    POINT screen = marker;
    ::ClientToScreen(hwnd, &screen);
    view->SendMessage(WM_NCLBUTTONDBLCLK, 102, MAKELPARAM(screen.x, screen.y));
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    EXPECT_TRUE(opened);
}

TEST_F(RulerCorner, ARightClickOnTheCornerOffersTheUnitsOnlyWithAText)
{
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ShowRulerCornerMenu(POINT{5, 5}), 0) << "inside the client";
    LeaveText();
    EXPECT_EQ(view->ShowRulerCornerMenu(Corner()), 0) << "no text edited";
}
} // namespace
