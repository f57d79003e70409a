// A teacher's figure: the concentric circles tool, picked with its button on the main toolbar's
// teaching page, dragged out from the centre on the page; the circles are on the canvas, undone
// and redone with the keyboard, and the X server's picture shows their rings. Then a roughness
// symbol with the value "3.2" and a tolerance frame stand beside them in the document saved with
// Ctrl+S and opened again with Ctrl+O, and the X server shows their strokes where they lie.
#include "app/tests/scenarios/scenario.h"

#include "app/shell/epcommandids.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esshapedime.h"
#include "document/segments/esdimseg.h"
#include "document/style/esstylesheet.h"
#include "document/segments/essegglow.h"
#include "document/shapes/esshapebase.h"
#include "ui/frame/xbasecontrolpanel.h"
#include "ui/frame/xdockbar.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::Scenario;

namespace
{
// The centre and the rim of the drag, in hundredths of the view's client size.
const POINT kCentre{45, 55};
const POINT kRim{60, 55};

// Where the engineering symbols stand, in hundredths of the view's client size.
const POINT kRoughAt{25, 40};
const POINT kFrameAt{70, 35};

// A dimension shape holding seg at the client point's place on the canvas.
template <class Seg> Seg* PlaceSymbol(epUIViewAgent* agent, esCanvas* canvas, POINT client, WORD tool)
{
    const POINT doc = agent->ClientToDoc(client, -1);
    Gdiplus::Point inside(doc.x, doc.y);
    canvas->ToInternal(&inside, 1);
    auto* seg = new Seg(zPoint(inside.X, inside.Y), tool);
    auto* shape = new esShapeDime();
    shape->Insert(seg, nullptr, 0);
    canvas->AddItem(shape, 1);
    return seg;
}

// A built point of the segment in the view's client coordinates.
POINT OnClient(epUIViewAgent* agent, esCanvas* canvas, esSeg* seg, int index)
{
    int n = 0;
    const POINT* pts = seg->GetPoints(n);
    if (!pts || index >= n) return POINT{-1000, -1000};
    Gdiplus::Point p(pts[index].x, pts[index].y);
    canvas->ToExternal(&p, 1);
    return agent->DocToClient(POINT{p.X, p.Y});
}
} // namespace

TEST_F(Scenario, TeachingFigure)
{
    DrawingDesk desk;
    ASSERT_TRUE(StartDrawingDesk(desk));
    auto& [viewWnd, view, agent, canvas, client] = desk;
    auto at = [&](POINT percent) { return AtPercent(client, percent); };
    // The teaching page comes forward with its tab; its large button opens the teaching tools.
    ASSERT_EQ(ShowToolOnPage(eptabs::kTabGraphics, epcmd::kConcentricCircles, epcmd::kTeachingTools), "");
    ASSERT_TRUE(ClickMainToolButton(epcmd::kConcentricCircles))
        << "the concentric circles have no button to click";
    EXPECT_EQ(agent->GetActiveTool(), 0x8000000u | 0x6003) << "the button did not pick the circles";

    // Pressed at the centre and dragged to the rim; a drag quicker than the creator's click time
    // counts as a click, so the user clicks the rim again a moment later.
    session.Drag(viewWnd, at(kCentre), at(kRim), 8);
    EndShapeWhere(viewWnd, at(kRim),
                  [&] { return !scenario::FirstShapeWithSeg(canvas, esSegCircels::ID()); });
    esShapeBase* circles = scenario::FirstShapeWithSeg(canvas, esSegCircels::ID());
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
    auto inkAround = [&](POINT c) {
        return scenario::DarkPixelsAround(shot, POINT{view_.left + c.x, view_.top + c.y}, 3);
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
    EXPECT_EQ(scenario::FirstShapeWithSeg(canvas, esSegCircels::ID()), nullptr) << "undo left the circles";
    Key('Y', ui::kCtrl);
    EXPECT_NE(scenario::FirstShapeWithSeg(canvas, esSegCircels::ID()), nullptr)
        << "redo did not bring the circles back";
    Shot("redone");

    // The roughness symbol (with the bar, the value "3.2" and the parallel lay sign) and a
    // one-row position frame, as a document that holds them has them.
    esStyleSheet* sheet = agent->GetStyleSheet();
    esSegRough::m_strTop = zwstr(u"3.2");
    esSegRough::m_wFx = 0;
    auto* rough = PlaceSymbol<esSegRough>(agent, canvas, at(kRoughAt), 0x8A01);
    rough->CreateBzStyle(12, sheet);
    rough->InitTextObj(sheet, zwstr(), zwstr(), zwstr(), 0);
    rough->InitText(sheet);
    esSegRough::m_strTop = zwstr();
    esSegRough::m_wFx = 7;
    esDifferContext keep = esSegTolerance::m_createinfo;
    esSegTolerance::m_createinfo.Clear();
    esSegTolerance::m_createinfo.GetActiveGc()->m_nType = 1;
    esSegTolerance::m_createinfo.GetActiveGc()->m_strTol1 = zwstr(u"0.02");
    esSegTolerance::m_createinfo.GetActiveGc()->m_strDatum[0] = zwstr(u"A");
    auto* frame = PlaceSymbol<esSegTolerance>(agent, canvas, at(kFrameAt), 0x8900);
    frame->CreateBzStyle(15, sheet);
    frame->InitTextObj(sheet, zwstr(), zwstr(), zwstr(), 0);
    frame->InitText(sheet);
    esSegTolerance::m_createinfo = keep;
    for (esSeg* seg : {(esSeg*)rough, (esSeg*)frame})
        if (auto* shape = dynamic_cast<esShapeBase*>(seg->GetParent())) shape->RecalcLayout();
    agent->Invalidate();
    session.PumpUntilIdle();

    // Saved and opened again: the reopened page holds both, and the X server shows the V's two
    // legs and the frame's left edge where the reopened segments lie.
    ASSERT_NE(SaveNewAndReopen(UserFile("figure.qrd")), nullptr);
    epDocView* again = ActiveDocView();
    ASSERT_NE(again, nullptr);
    epUIViewAgent* shown = again->GetAgent();
    esCanvas* page = shown->GetActiveCanvas();
    ASSERT_NE(page, nullptr) << "the reopened page has no drawing layer";
    auto* roughBack = scenario::FirstSegOn<esSegRough>(page);
    auto* frameBack = scenario::FirstSegOn<esSegTolerance>(page);
    ASSERT_NE(roughBack, nullptr) << "the roughness symbol did not come back";
    ASSERT_NE(frameBack, nullptr) << "the tolerance frame did not come back";
    EXPECT_EQ(roughBack->GetFlags(), 0x0111);
    EXPECT_EQ(frameBack->GetFlags(), 0x0001);
    EXPECT_EQ(frameBack->GetLableCount(), 1);
    session.PumpUntilIdle();
    const ui::Image symbols = Shot("engineering-symbols");
    const RECT onFrame = ViewOnFrame();
    auto inkNear = [&](POINT c, int r = 2) {
        return scenario::DarkPixelsAround(symbols, POINT{onFrame.left + c.x, onFrame.top + c.y}, r);
    };
    auto middle = [](POINT a, POINT b) { return POINT{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
    // The bar's end, T, the apex P and the long leg's end E.
    const POINT T = OnClient(shown, page, roughBack, 1), P = OnClient(shown, page, roughBack, 2),
                E = OnClient(shown, page, roughBack, 3);
    EXPECT_GT(inkNear(middle(T, P)), 0) << "no short leg of the V";
    EXPECT_GT(inkNear(middle(P, E)), 0) << "no long leg of the V";
    // At a hundred per cent the V is small: only the pixel at its middle is clear of its legs.
    EXPECT_EQ(inkNear(POINT{P.x, P.y + (T.y - P.y) / 2}, 0), 0) << "ink inside the V";
    // The outer frame's left edge runs from its top (point 2) to its bottom (point 3).
    const POINT top = OnClient(shown, page, frameBack, 2), bottom = OnClient(shown, page, frameBack, 3);
    EXPECT_GT(bottom.y - top.y, 4) << "the frame has no height";
    EXPECT_GT(inkNear(middle(top, bottom)), 0) << "no left edge of the frame";
}
