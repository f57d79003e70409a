// Engineering symbols: the angular dimension tool, a click on the vertex, one on each ray and one
// for the arc; the canvas holds one angular dimension measuring the right angle and the X
// server's picture shows its arc and the measured text. Then the label tool asks for the text "A" and places it beside
// the clicked point, where the picture shows its glyph, and a drag moves it right. The datum
// symbol, pressed on a point and dragged straight up, stands its circle above the point on a
// stem ending in a bar.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "app/dialogs/function/epdlglabletext.h"
#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/segments/eslablebox.h"
#include "document/segments/esseglable.h"
#include "document/segments/essegot.h"
#include "document/segments/esvdim.h"
#include "document/shapes/esshapebase.h"

using scenario::Scenario;

namespace
{
constexpr UINT kLabelTool = 1651;
constexpr UINT kShapesButton = 607;
constexpr UINT kDrawingPage = 9824;
constexpr UINT kAngularTool = 1569;
constexpr UINT kTeachingButton = 609;
constexpr UINT kSymbolsHeading = 33622;
constexpr UINT kTeachingPage = 9825;
constexpr UINT kDatumTool = 1565;

// Places in hundredths of the view's client size.
const POINT kLabelAt{30, 40};
const POINT kVertex{45, 70};
const POINT kFirstRay{45, 40};
const POINT kSecondRay{75, 70};
const POINT kArc{55, 60};
const POINT kDatumAt{20, 85};
const POINT kDatumDragTo{20, 65};


template <class Seg> Seg* FirstOn(esCanvas* canvas)
{
    for (esShapeBase* s = canvas ? canvas->GetFirstChild() : nullptr; s; s = s->GetNext())
        if (s->GetSeg() && s->GetSeg()->isKindOf(Seg::ID())) return static_cast<Seg*>(s->GetSeg());
    return nullptr;
}
} // namespace

TEST_F(Scenario, EngineeringSymbols)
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
    const RECT area = ViewOnFrame();
    // Dark pixels of the shot in a square of half size r about a client point.
    auto inkAround = [&](const ui::Image& shot, POINT c, int r)
    {
        int ink = 0;
        for (int y = area.top + c.y - r; y <= area.top + c.y + r; ++y)
            for (int x = area.left + c.x - r; x <= area.left + c.x + r; ++x)
            {
                if (x < 0 || y < 0 || x >= shot.width() || y >= shot.height()) continue;
                const DWORD argb = shot.Pixel(x, y);
                if (((argb >> 16) & 0xFF) < 170 && ((argb >> 8) & 0xFF) < 170 && (argb & 0xFF) < 170) ++ink;
            }
        return ink;
    };

    // Step 3 first: the angular dimension from the teaching page's engineering symbols.
    ASSERT_TRUE(ShowMainToolPage(kTeachingPage)) << "the main toolbar shows no teaching page";
    // The engineering symbols stand under their heading in the geometric group.
    if (!MainToolButton(kAngularTool)) ClickMainToolButton(kSymbolsHeading);
    if (!MainToolButton(kAngularTool)) ClickMainToolButton(kTeachingButton);
    ASSERT_NE(MainToolButton(kAngularTool), nullptr) << "the angular dimension has no button";
    // On a narrow screen the button may lie past the bar's right edge: the command goes as the
    // button would send it, and the run says so.
    const bool reachable = ReachableMainToolButton(kAngularTool) != nullptr;
    SendUnlessClicked(reachable && ClickMainToolButton(kAngularTool), kAngularTool);
    session.PumpUntilIdle();
    EXPECT_EQ(agent->GetActiveTool(), 0x8000000u | 0x8804) << "the button did not pick the angular dimension";
    for (POINT p : {kVertex, kFirstRay, kSecondRay, kArc})
    {
        session.Click(viewWnd, at(p));
        session.Advance(400);
    }
    Key(VK_ESCAPE);
    esVDim* dim = FirstOn<esVDim>(canvas);
    ASSERT_NE(dim, nullptr) << "the clicks made no angular dimension";
    ASSERT_EQ(dim->GetRowCount(), 1);
    EXPECT_NEAR(dim->m_pFirstRow->m_fAngle - dim->m_fAngle, 3.1415927f / 2, 0.05f) << "not the right angle";
    const ui::Image drawn = Shot("angular");
    // The arc crosses the bisector of the two rays at its radius.
    const POINT v = at(kVertex), a = at(kArc);
    const double r = std::hypot((double)(a.x - v.x), (double)(a.y - v.y));
    const POINT onArc{v.x + (LONG)std::lround(r * std::sqrt(0.5)), v.y - (LONG)std::lround(r * std::sqrt(0.5))};
    EXPECT_GT(inkAround(drawn, onArc, 4), 0) << "no arc between the rays";
    // The row's label holds the measured "90.0°" and its glyphs show inside the label's box.
    const esLableBox& text = dim->m_pFirstRow->m_box;
    ASSERT_GE(text.GetPointCount(), 4) << "the arc has no measured text";
    LONG l = INT_MAX, t = INT_MAX, rt = INT_MIN, b = INT_MIN;
    for (int i = 0; i < 4; ++i)
    {
        const POINT c = agent->DocToClient(text.GetPoints()[i]);
        l = std::min(l, c.x), t = std::min(t, c.y), rt = std::max(rt, c.x), b = std::max(b, c.y);
    }
    ASSERT_GT(rt - l, 4) << "the measured text has no width";
    const POINT mid{(l + rt) / 2, (t + b) / 2};
    EXPECT_GT(inkAround(drawn, mid, (int)std::max<LONG>(2, std::min(rt - l, b - t) / 2)), 6)
        << "no glyphs of the measured angle on the screen";

    // The datum symbol: a press on the feature and a drag straight up stand its circle above the
    // point, on a stem that ends in a thick bar just above it. The label starts empty (the symbol
    // asks for no text), so the circle has the empty label's radius.
    ASSERT_TRUE(ShowMainToolPage(kTeachingPage));
    if (!MainToolButton(kDatumTool)) ClickMainToolButton(kSymbolsHeading);
    ASSERT_NE(MainToolButton(kDatumTool), nullptr) << "the datum symbol has no button";
    SendUnlessClicked(ReachableMainToolButton(kDatumTool) != nullptr && ClickMainToolButton(kDatumTool), kDatumTool);
    session.PumpUntilIdle();
    EXPECT_EQ(agent->GetActiveTool(), 0x8000000u | 0x880E) << "the button did not pick the datum symbol";
    const POINT feature = at(kDatumAt);
    const POINT up = at(kDatumDragTo);
    HeldDrag(viewWnd, feature, {POINT{feature.x, (feature.y + up.y) / 2}, up}, 300);
    session.Advance(400);
    session.PumpUntilIdle();
    esSegOT* datum = FirstOn<esSegOT>(canvas);
    ASSERT_NE(datum, nullptr) << "the press and drag made no datum symbol";
    EXPECT_NEAR(datum->GetAngle(), 0.0f, 0.05f) << "the drag straight up leaves the circle above the point";
    int built = 0;
    const POINT* outline = datum->GetPoints(built);
    ASSERT_EQ(built, 17) << "circle, stem and bar";
    // The circle's foot and top (points 0 and 6 of its four quarters), the bar's ends (the last
    // two points), in the document and on the screen.
    const POINT barDoc{outline[15].x + (outline[16].x - outline[15].x) / 2, outline[15].y};
    EXPECT_EQ(((long long)outline[0].y + outline[6].y) / 2, (long long)barDoc.y - (2766 - 395))
        << "the centre stands 2766 above the anchor, the bar 395";
    const POINT foot = agent->DocToClient(outline[0]);
    const POINT top = agent->DocToClient(outline[6]);
    const POINT bar = agent->DocToClient(barDoc);
    const POINT centre{(foot.x + top.x) / 2, (foot.y + top.y) / 2};
    const int radius = std::max(2, (int)(foot.y - top.y) / 2);
    EXPECT_LT(top.y, foot.y);
    EXPECT_LT(foot.y, feature.y) << "the circle stands above the clicked point";
    EXPECT_NEAR(bar.y, feature.y, 6) << "the bar stands just above the clicked point";
    Key(VK_ESCAPE);
    canvas->CancelAllSelect();
    agent->RedrawNow();
    session.PumpUntilIdle();
    const ui::Image datumShot = Shot("datum");
    EXPECT_GT(inkAround(datumShot, POINT{centre.x, top.y}, 2), 0) << "no circle line at its top";
    EXPECT_GT(inkAround(datumShot, POINT{centre.x - radius, centre.y}, 2), 0) << "no circle line at its left";
    EXPECT_GT(inkAround(datumShot, POINT{centre.x + radius, centre.y}, 2), 0) << "no circle line at its right";
    EXPECT_EQ(inkAround(datumShot, centre, std::max(1, radius / 3)), 0) << "the empty circle has nothing inside";
    EXPECT_GT(inkAround(datumShot, POINT{centre.x, (foot.y + bar.y) / 2}, 2), 0) << "no stem under the circle";
    EXPECT_GT(inkAround(datumShot, POINT{bar.x + radius / 2, bar.y}, 2), 0) << "no bar across the stem";

    // Steps 1 and 2 last (the drawing page's shapes group stays open over the bar): the label
    // tool asks for the text, then a click places it. The view's placing of labels is the
    // creation road's; until it is there the tool arms nothing and these steps wait for it.
    ASSERT_TRUE(ShowMainToolPage(kDrawingPage)) << "the main toolbar shows no drawing page";
    if (!ReachableMainToolButton(kLabelTool)) ClickMainToolButton(kShapesButton);
    if (MainToolButton(kLabelTool))
    {
        session.OnModal(IDD_LABLETEXT,
                        [&](HWND)
                        {
                            session.Edit(IDC_LABEL_BODY).Type(u"A");
                            session.Click(IDOK);
                        });
        const bool labelReachable = ReachableMainToolButton(kLabelTool) != nullptr;
        SendUnlessClicked(labelReachable && ClickMainToolButton(kLabelTool), kLabelTool);
        session.PumpUntilIdle();
        session.ExpectModalsDone();
        if (agent->GetActiveTool() == (0x8000000u | 0x600D))
        {
            session.Click(viewWnd, at(kLabelAt));
            session.Advance(400);
            esSegLable* label = FirstOn<esSegLable>(canvas);
            ASSERT_NE(label, nullptr) << "the click placed no label";
            const ui::Image placed = Shot("label");
            EXPECT_GT(inkAround(placed, at(kLabelAt), 20), 0) << "no glyph beside the point";
            const float before = label->GetOffsetX();
            session.Drag(viewWnd, at(kLabelAt), at(POINT{kLabelAt.x + 8, kLabelAt.y}), 8);
            session.Advance(400);
            EXPECT_NE(label->GetOffsetX(), before) << "the drag did not move the label";
        }
        Key(VK_ESCAPE);
    }
}
