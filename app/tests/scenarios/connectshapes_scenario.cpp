// Connectors on a page: the elbow connector, picked with its button in the teaching page's
// connector group, dragged out between two free points; its route runs across, down and across
// again, the X server's picture shows the runs, and the keyboard undoes and redoes it. Saved with
// Ctrl+S and opened again, the same route shows at the same place.
#include "app/tests/scenarios/scenario.h"

#include <climits>
#include <string>
#include <vector>

#include "app/shell/epcommandids.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esshapegroup.h"
#include "document/shapes/esselstate.h"
#include "document/segments/esseglinkelbow.h"
#include "document/shapes/esshapelink.h"
#include "ui/frame/xdockbar.h"
#include "ui/frame/xpopupmenu.h"

using scenario::Scenario;

namespace
{
constexpr UINT kElbowConnector = 1597;
// The ends of the drag, in hundredths of the view's client size: wider than tall, so the route
// turns in the middle.
const POINT kFrom{30, 40};
const POINT kTo{70, 60};

constexpr UINT kConnectRibbonBar = 20000;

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
int ConnectShapeCount(esCanvas* canvas)
{
    int n = 0;
    for (esShapeBase* s = canvas ? canvas->GetFirstChild() : nullptr; s; s = s->GetNext())
        n++;
    return n;
}

// The link point of the group farthest out to the right (side 1) or to the left (side -1), the
// one nearest the middle height among equals; -1 when the group offers none.
int ConnectSidePoint(esShapeGroup* group, int side)
{
    const zRect box = group->GetSolidRect(1);
    const LONG midY = (box.top + box.bottom) / 2;
    int best = -1;
    for (int i = 0; i < 16; i++)
    {
        const POINT p = group->GetLinkPoint(i);
        if (p.x == 0 && p.y == 0) continue;
        if (best < 0)
        {
            best = i;
            continue;
        }
        const POINT b = group->GetLinkPoint(best);
        const LONG dx = (p.x - b.x) * side;
        if (dx > 0 || (dx == 0 && std::labs(p.y - midY) < std::labs(b.y - midY))) best = i;
    }
    return best;
}
} // namespace

TEST_F(Scenario, ConnectShapes)
{
    DrawingDesk desk;
    ASSERT_TRUE(StartDrawingDesk(desk));
    auto& [viewWnd, view, agent, canvas, client] = desk;
    auto at = [&](POINT percent) { return AtPercent(client, percent); };
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabGraphics)) << "the main toolbar shows no teaching page";
    if (!MainToolButton(kElbowConnector))
    {
        ASSERT_TRUE(ClickMainToolButton(epcmd::kConnectors)) << "no button opens the connectors";
        Shot("connectors");
    }
    ASSERT_TRUE(ClickMainToolButton(kElbowConnector)) << "the elbow connector has no button to click";
    EXPECT_EQ(agent->GetActiveTool(), 0x8000000u | 0x9002) << "the button did not pick the elbow connector";

    // A drag quicker than the creator's click time counts as a click: the user clicks the end
    // again a moment later.
    session.Drag(viewWnd, at(kFrom), at(kTo), 8);
    EndShapeWhere(viewWnd, at(kTo), [&] { return !ElbowOn(canvas); });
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
    auto inkNear = [&](POINT p) {
        return scenario::DarkPixelsAround(shot, POINT{frame.left + p.x, frame.top + p.y}, 2);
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

// Two boxes, each two rectangles grouped, joined by the elbow connector from a link point of the
// first to one of the second: both ends glue and the route runs square between them on the X
// server's picture; the second group dragged down takes the route's end along, and Ctrl+Z brings
// both back.
TEST_F(Scenario, ConnectGroups)
{
    // A drawing page of its own, where a press off the shapes belongs to the canvas.
    DrawingDesk desk;
    ASSERT_TRUE(StartDrawingDesk(desk, DrawOn::OwnPage));
    auto& [viewWnd, view, agent, canvas, client] = desk;

    HWND ribbon = main->GetDockManager()->GetDockBar(kConnectRibbonBar)->GetPanelWnd()->GetSafeHwnd();
    auto at = [&](int px, int py) { return POINT{client.right * px / 100, client.bottom * py / 100}; };
    ASSERT_TRUE(ShowDrawingShapeTool(epcmd::kRectangle))
        << "the drawing tab shows no rectangle tool";

    // Each rectangle: a click at one corner, the pointer moved, a click at the other.
    auto drawRectangle = [&](POINT from, POINT to)
    {
        if (!ClickMainToolButton(epcmd::kRectangle)) return false;
        DrawByTwoClicks(viewWnd, from, to);
        session.Advance(600);
        session.PumpUntilIdle();
        return true;
    };
    // A box of two rectangles, one inside the other, taken in a rubber band and grouped.
    std::string why;
    auto drawAndGroup = [&](int left, int top, int right, int bottom) -> esShapeGroup*
    {
        const int before = ConnectShapeCount(canvas);
        why = "no rectangle button";
        if (!drawRectangle(at(left, top), at(right, bottom))) return nullptr;
        if (!drawRectangle(at(left + 3, top + 4), at(right - 3, bottom - 4))) return nullptr;
        why = "the rectangle tool made " + std::to_string(ConnectShapeCount(canvas) - before) + " shapes";
        if (ConnectShapeCount(canvas) != before + 2) return nullptr;
        std::vector<POINT> moves;
        const POINT bandFrom = at(left - 3, top - 4), bandTo = at(right + 3, bottom + 4);
        for (int i = 1; i <= 8; ++i)
            moves.push_back(POINT{bandFrom.x + (bandTo.x - bandFrom.x) * i / 8,
                                  bandFrom.y + (bandTo.y - bandFrom.y) * i / 8});
        HeldDrag(viewWnd, bandFrom, moves, 300);
        session.Advance(400);
        session.PumpUntilIdle();
        why =
            "the band took " + std::to_string(canvas->State() ? canvas->State()->GetCount() : -1) + " shapes";
        if (!canvas->State() || canvas->State()->GetCount() != 2) return nullptr;
        // The upper face of the large split button groups; a click on its middle lands on the
        // lower part, which opens the grouping menu instead.
        why = "the group button lies outside the window";
        if (!ClickButtonFace(ribbon, ReachableMainToolButton(epcmd::kGroup))) return nullptr;
        session.PumpUntilIdle();
        why = "the group button opened its menu";
        if (xPopupMenu::GetActiveMenu()) return nullptr;
        esShapeBase* made = nullptr;
        for (esShapeBase* s = canvas->GetFirstChild(); s; s = s->GetNext())
            made = s;
        why = "the group button's click left " + std::to_string(ConnectShapeCount(canvas) - before) + " shapes";
        Key(VK_ESCAPE);
        if (ConnectShapeCount(canvas) != before + 1) return nullptr;
        return made && made->Is(ES_TYPE_SHAPE_GROUP) ? static_cast<esShapeGroup*>(made) : nullptr;
    };
    esShapeGroup* first = drawAndGroup(15, 25, 35, 50);
    ASSERT_NE(first, nullptr) << "the first box did not become a group: " << why;
    esShapeGroup* second = drawAndGroup(60, 50, 80, 75);
    ASSERT_NE(second, nullptr) << "the second box did not become a group: " << why;
    session.PumpUntilIdle();

    const int from = ConnectSidePoint(first, 1), to = ConnectSidePoint(second, -1);
    ASSERT_GE(from, 0);
    ASSERT_GE(to, 0);
    const POINT start = agent->DocToClient(first->GetLinkPoint(from));
    const POINT end = agent->DocToClient(second->GetLinkPoint(to));

    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabGraphics)) << "the main toolbar shows no teaching page";
    if (!MainToolButton(kElbowConnector))
    {
        ASSERT_TRUE(ClickMainToolButton(epcmd::kConnectors));
    }
    ASSERT_TRUE(ClickMainToolButton(kElbowConnector)) << "the elbow connector has no button to click";
    session.Drag(viewWnd, start, end, 8);
    EndShapeWhere(viewWnd, end, [&] { return !ElbowOn(canvas); });
    session.PumpUntilIdle();
    esSegElbowLinkiLine* elbow = ElbowOn(canvas);
    ASSERT_NE(elbow, nullptr) << "the tool made no elbow connector";
    EXPECT_EQ(elbow->GetLinkGroup(0), first) << "the start is not glued to the first group";
    EXPECT_EQ(elbow->GetLinkGroup(1), second) << "the end is not glued to the second group";
    EXPECT_EQ(elbow->GetLinkIndex(0), from);
    EXPECT_EQ(elbow->GetLinkIndex(1), to);

    // Every run of the route is horizontal or vertical, from link point to link point.
    auto routeOf = [&]()
    {
        int n = 0;
        const POINT* built = elbow->GetPoints(n);
        return std::vector<POINT>(built, built + n);
    };
    auto expectSquare = [&](const std::vector<POINT>& route, const char* when)
    {
        ASSERT_GE(route.size(), 2u) << when;
        for (size_t i = 1; i < route.size(); i++)
            EXPECT_TRUE(route[i].x == route[i - 1].x || route[i].y == route[i - 1].y)
                << "run " << i << " " << when;
        EXPECT_EQ(route.front().x, first->GetLinkPoint(from).x) << when;
        EXPECT_EQ(route.front().y, first->GetLinkPoint(from).y) << when;
        EXPECT_EQ(route.back().x, second->GetLinkPoint(to).x) << when;
        EXPECT_EQ(route.back().y, second->GetLinkPoint(to).y) << when;
    };
    auto expectInk = [&](const std::vector<POINT>& route, const char* step)
    {
        const ui::Image shot = Shot(step);
        const RECT frame = ViewOnFrame();
        for (size_t i = 1; i < route.size(); i++)
        {
            const POINT a = agent->DocToClient(route[i - 1]), b = agent->DocToClient(route[i]);
            if (std::abs(a.x - b.x) + std::abs(a.y - b.y) < 12) continue;
            const POINT m{(a.x + b.x) / 2, (a.y + b.y) / 2};
            // The thin pen shows grey between pixels; the page's grid lines are fainter still.
            const RECT around{frame.left + m.x - 3, frame.top + m.y - 3, frame.left + m.x + 4,
                              frame.top + m.y + 4};
            EXPECT_GT(shot.InkApart(around, 150), 0) << "no ink on run " << i << " at " << step;
        }
    };
    const std::vector<POINT> glued = routeOf();
    expectSquare(glued, "as glued");
    expectInk(glued, "glued");

    // The second group dragged down by its left edge, a quarter down (away from the edge's middle
    // handle and the glued end): the route's end follows.
    const zRect box = second->GetSolidRect(1);
    const POINT grip = agent->DocToClient(POINT{box.left, box.top + (box.bottom - box.top) / 4});
    session.Drag(viewWnd, grip, POINT{grip.x, grip.y + client.bottom / 8}, 8);
    session.Advance(400);
    session.PumpUntilIdle();
    ASSERT_GT(second->GetSolidRect(1).top, box.top) << "the second group did not move down";
    const std::vector<POINT> followed = routeOf();
    expectSquare(followed, "after the move");
    EXPECT_GT(followed.back().y, glued.back().y) << "the route's end stayed behind";
    expectInk(followed, "followed");
    {
        // Where the last run lay before the move, the paper is clear again.
        const POINT a = agent->DocToClient(glued[glued.size() - 2]), b = agent->DocToClient(glued.back());
        const RECT frame = ViewOnFrame();
        const POINT m{(a.x + b.x) / 2, (a.y + b.y) / 2};
        const RECT around{frame.left + m.x - 3, frame.top + m.y - 3, frame.left + m.x + 4,
                          frame.top + m.y + 4};
        EXPECT_EQ(Shot("followed-old-run").InkApart(around, 150), 0) << "the old last run is still drawn";
    }

    // Ctrl+Z: the group and the route come back.
    ::SetFocus(viewWnd);
    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    EXPECT_EQ(second->GetSolidRect(1).top, box.top) << "undo left the group moved";
    const std::vector<POINT> back = routeOf();
    ASSERT_EQ(back.size(), glued.size());
    for (size_t i = 0; i < back.size(); i++)
    {
        EXPECT_EQ(back[i].x, glued[i].x) << i;
        EXPECT_EQ(back[i].y, glued[i].y) << i;
    }
    expectInk(back, "undone");
}
