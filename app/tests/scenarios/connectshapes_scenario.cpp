// Connectors on a page: the elbow connector, picked with its button in the teaching page's
// connector group, dragged out between two free points; its route runs across, down and across
// again, the X server's picture shows the runs, and the keyboard undoes and redoes it. Saved with
// Ctrl+S and opened again, the same route shows at the same place.
#include "app/tests/scenarios/scenario.h"

#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/segments/esseglinkelbow.h"
#include "document/shapes/esshapelink.h"

using scenario::Scenario;

namespace
{
constexpr UINT kElbowConnector = 1597;
constexpr UINT kConnectPage = 9825;
// The connector group's large button, which shows its buttons when the bar is narrow.
constexpr UINT kConnectors = 1590;
// The ends of the drag, in hundredths of the view's client size: wider than tall, so the route
// turns in the middle.
const POINT kFrom{30, 40};
const POINT kTo{70, 60};

esSegElbowLinkiLine* ElbowOn(esCanvas* canvas)
{
    for (esShapeBase* s = canvas ? canvas->GetFirstChild() : nullptr; s; s = s->GetNext())
    {
        if (!s->isKindOf(esShapeLink::ID())) continue;
        esSegLinkLine* line = static_cast<esShapeLink*>(s)->GetLinkLine();
        if (line && line->isOf(esSegElbowLinkiLine::ID())) return static_cast<esSegElbowLinkiLine*>(line);
    }
    return nullptr;
}
} // namespace

TEST_F(Scenario, ConnectShapes)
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
    ASSERT_TRUE(ShowMainToolPage(kConnectPage)) << "the main toolbar shows no teaching page";
    if (!MainToolButton(kElbowConnector))
    {
        ASSERT_TRUE(ClickMainToolButton(kConnectors)) << "no button opens the connectors";
        Shot("connectors");
    }
    ASSERT_TRUE(ClickMainToolButton(kElbowConnector)) << "the elbow connector has no button to click";
    EXPECT_EQ(agent->GetActiveTool(), 0x8000000u | 0x9002) << "the button did not pick the elbow connector";

    // A drag quicker than the creator's click time counts as a click: the user clicks the end
    // again a moment later.
    session.Drag(viewWnd, at(kFrom), at(kTo), 8);
    session.Advance(400);
    if (!ElbowOn(canvas)) session.Click(viewWnd, at(kTo));
    session.Advance(400);
    Key(VK_ESCAPE);
    esSegElbowLinkiLine* elbow = ElbowOn(canvas);
    ASSERT_NE(elbow, nullptr) << "the tool made no elbow connector";

    // Across, down, across: four built points, the turn in the middle.
    int n = 0;
    const POINT* built = elbow->GetPoints(n);
    ASSERT_EQ(n, 4) << "the route is not one turn down the middle";
    EXPECT_EQ(built[0].y, built[1].y);
    EXPECT_EQ(built[1].x, built[2].x);
    EXPECT_EQ(built[2].y, built[3].y);
    EXPECT_EQ(elbow->GetRouteByte(), 1);
    const POINT a = agent->DocToClient(built[0]), b = agent->DocToClient(built[1]);
    const POINT c = agent->DocToClient(built[2]), d = agent->DocToClient(built[3]);
    EXPECT_NEAR(a.x, at(kFrom).x, 3);
    EXPECT_NEAR(d.y, at(kTo).y, 3);

    ui::Image shot = Shot("elbow");
    RECT frame = ViewOnFrame();
    auto inkNear = [&](POINT p)
    {
        int ink = 0;
        for (int y = frame.top + p.y - 2; y <= frame.top + p.y + 2; ++y)
            for (int x = frame.left + p.x - 2; x <= frame.left + p.x + 2; ++x)
            {
                if (x < 0 || y < 0 || x >= shot.width() || y >= shot.height()) continue;
                const DWORD argb = shot.Pixel(x, y);
                if (((argb >> 16) & 0xFF) < 170 && ((argb >> 8) & 0xFF) < 170 && (argb & 0xFF) < 170) ++ink;
            }
        return ink;
    };
    auto mid = [](POINT p, POINT q) { return POINT{(p.x + q.x) / 2, (p.y + q.y) / 2}; };
    auto expectRoute = [&](const char* when)
    {
        EXPECT_GT(inkNear(mid(a, b)), 0) << "no ink on the first horizontal run " << when;
        EXPECT_GT(inkNear(mid(b, c)), 0) << "no ink on the vertical run " << when;
        EXPECT_GT(inkNear(mid(c, d)), 0) << "no ink on the last horizontal run " << when;
        // Where a straight line would run, past the turn, the paper stays clear.
        EXPECT_EQ(inkNear(POINT{(b.x + d.x) / 2, a.y}), 0) << "ink beyond the turn " << when;
    };
    expectRoute("as drawn");
    const std::vector<POINT> route(built, built + n);

    ::SetFocus(viewWnd);
    Key('Z', ui::kCtrl);
    EXPECT_EQ(ElbowOn(canvas), nullptr) << "undo left the connector";
    Key('Y', ui::kCtrl);
    EXPECT_NE(ElbowOn(canvas), nullptr) << "redo did not bring the connector back";
    Shot("redone");

    epDoc* again = SaveNewAndReopen(UserFile("connect.qrd"));
    ASSERT_NE(again, nullptr);
    epDocView* reopened = ActiveDocView();
    ASSERT_NE(reopened, nullptr);
    esSegElbowLinkiLine* back = ElbowOn(reopened->GetAgent()->GetActiveCanvas());
    ASSERT_NE(back, nullptr) << "the reopened page has no elbow connector";
    int m = 0;
    const POINT* reread = back->GetPoints(m);
    ASSERT_EQ(m, n);
    for (int i = 0; i < n; i++)
    {
        EXPECT_EQ(reread[i].x, route[(size_t)i].x) << i;
        EXPECT_EQ(reread[i].y, route[(size_t)i].y) << i;
    }
    EXPECT_EQ(back->GetRouteByte(), 1);
    epUIViewAgent* shown = reopened->GetAgent();
    ASSERT_EQ(shown->DocToClient(route[0]).x, a.x) << "the reopened view shows the page elsewhere";
    ASSERT_EQ(shown->DocToClient(route[3]).y, d.y) << "the reopened view shows the page elsewhere";
    shot = Shot("reopened");
    frame = ViewOnFrame();
    expectRoute("after reopening");
}
