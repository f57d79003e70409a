// A teacher's figure: the concentric circles tool, picked with its button on the main toolbar's
// teaching page, dragged out from the centre on the page; the circles are on the canvas, undone
// and redone with the keyboard, and the X server's picture shows their rings.
#include "app/tests/scenarios/scenario.h"

#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/segments/essegglow.h"
#include "document/shapes/esshapebase.h"
#include "ui/frame/xbasecontrolpanel.h"
#include "ui/frame/xdockbar.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::Scenario;

namespace
{
constexpr UINT kCirclesTool = 1546;
// The large button that opens the group of teaching tools, and the page that holds it.
constexpr UINT kTeachingButton = 609;
constexpr UINT kTeachingPage = 9825;

// The centre and the rim of the drag, in hundredths of the view's client size.
const POINT kCentre{45, 55};
const POINT kRim{60, 55};

esShapeBase* CirclesOn(esCanvas* canvas)
{
    for (esShapeBase* s = canvas ? canvas->GetFirstChild() : nullptr; s; s = s->GetNext())
        if (s->GetSeg() && s->GetSeg()->isOf(esSegCircels::ID())) return s;
    return nullptr;
}
} // namespace

TEST_F(Scenario, TeachingFigure)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(NewDocument(), nullptr);
    HWND viewWnd = ActiveView();
    epDocView* view = ActiveDocView();
    ASSERT_NE(view, nullptr);
    epUIViewAgent* agent = view->GetAgent();
    esCanvas* canvas = agent->GetActiveCanvas();
    ASSERT_NE(canvas, nullptr) << "the new document's page has no drawing layer";

    RECT client;
    ::GetClientRect(viewWnd, &client);
    auto at = [&](POINT percent)
    {
        return POINT{client.left + (client.right - client.left) * percent.x / 100,
                     client.top + (client.bottom - client.top) * percent.y / 100};
    };
    // The teaching page comes forward with its tab; its large button opens the teaching tools.
    ASSERT_TRUE(ShowMainToolPage(kTeachingPage)) << "the main toolbar shows no teaching page";
    if (!MainToolButton(kCirclesTool))
    {
        ASSERT_TRUE(ClickMainToolButton(kTeachingButton)) << "no button opens the teaching tools";
    }
    ASSERT_TRUE(ClickMainToolButton(kCirclesTool)) << "the concentric circles have no button to click";
    EXPECT_EQ(agent->GetActiveTool(), 0x8000000u | 0x6003) << "the button did not pick the circles";

    // Pressed at the centre and dragged to the rim; a drag quicker than the creator's click time
    // counts as a click, so the user clicks the rim again a moment later.
    session.Drag(viewWnd, at(kCentre), at(kRim), 8);
    session.Advance(400);
    if (!CirclesOn(canvas)) session.Click(viewWnd, at(kRim));
    session.Advance(400);
    Key(VK_ESCAPE);
    esShapeBase* circles = CirclesOn(canvas);
    ASSERT_NE(circles, nullptr) << "the tool made no circles";
    auto* seg = static_cast<esSegCircels*>(circles->GetSeg());
    const POINT centre = agent->DocToClient(seg->GetCenterPoint());
    EXPECT_NEAR(centre.x, at(kCentre).x, 3);
    EXPECT_NEAR(centre.y, at(kCentre).y, 3);
    const int radius = at(kRim).x - at(kCentre).x;
    EXPECT_GT(seg->GetCircleCount(), 1) << "one ring every 3 mm";

    // The X server's picture: ink on the outer ring left, right and above the centre, none
    // between the outer ring and the next.
    const ui::Image shot = Shot("circles");
    const RECT view_ = ViewOnFrame();
    // A thin ring between two pixels shows grey: anything clearly darker than the paper counts.
    auto inkAround = [&](POINT c)
    {
        int ink = 0;
        for (int y = view_.top + c.y - 3; y <= view_.top + c.y + 3; ++y)
            for (int x = view_.left + c.x - 3; x <= view_.left + c.x + 3; ++x)
            {
                if (x < 0 || y < 0 || x >= shot.width() || y >= shot.height()) continue;
                const DWORD argb = shot.Pixel(x, y);
                if (((argb >> 16) & 0xFF) < 170 && ((argb >> 8) & 0xFF) < 170 && (argb & 0xFF) < 170) ++ink;
            }
        return ink;
    };
    EXPECT_GT(inkAround(POINT{centre.x + radius, centre.y}), 0) << "no ring on the right";
    EXPECT_GT(inkAround(POINT{centre.x - radius, centre.y}), 0) << "no ring on the left";
    EXPECT_GT(inkAround(POINT{centre.x, centre.y - radius}), 0) << "no ring above";
    const POINT inner = agent->DocToClient(
        POINT{seg->GetCenterPoint().x + (LONG)seg->m_fRadius - 600, seg->GetCenterPoint().y});
    EXPECT_EQ(inkAround(inner), 0) << "ink between the rings";

    // Ctrl+Z takes the circles away, Ctrl+Y brings them back.
    ::SetFocus(viewWnd);
    Key('Z', ui::kCtrl);
    EXPECT_EQ(CirclesOn(canvas), nullptr) << "undo left the circles";
    Key('Y', ui::kCtrl);
    EXPECT_NE(CirclesOn(canvas), nullptr) << "redo did not bring the circles back";
    Shot("redone");
}
