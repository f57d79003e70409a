// A box turned by 30 degrees joins a drawing page the way the view's new-canvas band puts one in
// (the document inserts it, the step ends, the view follows the focus; the band itself is still
// to come): the box takes the focus and the view turns the whole page so that the box stands
// upright, and a rectangle the user drew on the page beside it now shows slanted on the screen.
#include "app/tests/scenarios/scenario.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epcommandids.h"
#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/doc/espagerotation.h"
#include "document/shapes/esshapebase.h"

using scenario::Scenario;

namespace
{
constexpr int kNewCanvasCommand = 653;
constexpr int kDrawingPageType = 2; // the third entry of the new page tab's type list

// The pixels of a shape's outline within the area (darker than the page's own light grey lines
// in every channel), and the box they cover.
scenario::Ink OutlineIn(const ui::Image& shot, const RECT& area)
{
    return scenario::InkWhere(shot, area, [](DWORD argb) { return scenario::DarkerThan(argb, 150); });
}
} // namespace

TEST_F(Scenario, TurnedBoxStandsUpright)
{
    ASSERT_TRUE(Start());
    const bool chosen = NewDocumentOfType(kDrawingPageType);
    session.ExpectModalsDone();
    ASSERT_TRUE(chosen) << "no drawing page type to choose";
    epDocView* view = ActiveDocView();
    ASSERT_NE(view, nullptr);
    HWND viewWnd = view->m_hWnd;
    epUIViewAgent* agent = view->GetAgent();
    esDocument* document = agent->GetDocument();
    esPageList* list = document->get_ppl();
    esPageRotation* rotation = list->GetPageRotation();
    esCanvas* layer = agent->GetActiveCanvas();
    ASSERT_NE(layer, nullptr);
    RECT client;
    ::GetClientRect(viewWnd, &client);
    auto place = [&](int px, int py) { return POINT{client.right * px / 100, client.bottom * py / 100}; };

    // A rectangle on the page, and beside it the box, turned about its centre.
    session.Advance(1000);
    DrawWithTool(viewWnd, epcmd::kRectangle, place(30, 40), place(45, 60));
    esShapeBase* drawn = layer->GetFirstChild();
    ASSERT_NE(drawn, nullptr) << "the rectangle tool made no rectangle";
    const zRect shape = drawn->GetSolidRect(1);
    // The rectangle's middle on the page: its canvas's transform taken.
    Gdiplus::Matrix onPage;
    layer->GetMatrix(&onPage);
    Gdiplus::Point midPoint((shape.left + shape.right) / 2, (shape.top + shape.bottom) / 2);
    onPage.TransformPoints(&midPoint, 1);
    const POINT shapeMid{midPoint.X, midPoint.Y};
    auto* box = new esCanvas(4000, 3000);
    const POINT boxAt = agent->ClientToDoc(place(52, 45), -1);
    box->SetOffset(boxAt.x, boxAt.y);
    const RECT frameRect = box->GetFrameRect();
    box->matrix()->RotateAt(30.0f, Gdiplus::PointF((frameRect.left + frameRect.right) / 2.0f,
                                                   (frameRect.top + frameRect.bottom) / 2.0f));
    ASSERT_TRUE(agent->OnBeginModify(kNewCanvasCommand));
    const int inserted = document->InsertNewCanvas(box);
    agent->OnEndModify(1, 0);
    ASSERT_EQ(inserted, 1) << "the drawing page did not take the box";
    EXPECT_TRUE(box->IsFocused());
    EXPECT_TRUE(rotation->IsIdentity()) << "the page turns only when the view follows the focus";
    agent->Invalidate();
    session.PumpUntilIdle();

    // The ink of the rectangle about its middle, as the view shows it now.
    const RECT view_ = ViewOnFrame();
    const int half = (int)std::hypot(place(45, 0).x - place(30, 0).x, place(0, 60).y - place(0, 40).y) / 2 + 12;
    auto around = [&](POINT doc) {
        const POINT at = agent->DocToClient(doc, -1);
        const POINT mid{at.x + view_.left, at.y + view_.top};
        return RECT{mid.x - half, mid.y - half, mid.x + half, mid.y + half};
    };
    const ui::Image upright = Shot("box-upright-page");
    const scenario::Ink before = OutlineIn(upright, around(shapeMid));
    ASSERT_GT(before.dark, 40) << "the rectangle does not show";
    EXPECT_TRUE(rotation->IsIdentity());

    // The view follows the focus: the page turns by minus the box's turn.
    EXPECT_EQ(agent->UpdateFocusObject(0, 0), 1) << "no transition to the box";
    EXPECT_NEAR(rotation->GetAngle(), -30.0f, 0.01f) << "the page did not turn";
    session.PumpUntilIdle();
    EXPECT_TRUE(box->IsFocused());
    EXPECT_EQ(rotation->GetFocusObj(), box);
    const ui::Image turned = Shot("page-turned");

    // The rectangle is slanted now: its outline spans more rows and columns than upright.
    const scenario::Ink after = OutlineIn(turned, around(shapeMid));
    EXPECT_GT(after.dark, 40) << "the turned rectangle does not show";
    EXPECT_GT(after.height(), before.height() * 5 / 4) << "the rectangle did not turn on the screen";
    EXPECT_GT(after.width(), before.width()) << "the rectangle did not turn on the screen";
    Key(VK_ESCAPE);
    session.PumpUntilIdle();
}
