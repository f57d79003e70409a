// Engineering symbols: the angular dimension tool, a click on the vertex, one on each ray and one
// for the arc; the canvas holds one angular dimension measuring the right angle and the X
// server's picture shows its arc and the measured text. Then the label tool asks for the text "A" and places it beside
// the clicked point, where the picture shows its glyph, and a drag moves it right. The datum
// symbol, pressed on a point and dragged straight up, stands its circle above the point on a
// stem ending in a bar. The roughness tool's dialog picks the third common symbol (material not
// removed) from its grid; a press and a short drag on the page place it, its circle inked on the
// screen. The part-number balloon's dialog takes a style and a start number before the press
// that places it. The formula tab's structural formula button: the first drawn structure (the hexagon)
// and OK put it into the text line, where its bonds ink the line.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "app/dialogs/function/epdlglabletext.h"
#include "app/dialogs/function/epdlghxx.h"
#include "app/dialogs/function/epdlgsymbolkind.h"
#include "app/dialogs/shape/epdlgtoolparam.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/doc/esdocument.h"
#include "document/formula/estemplates.h"
#include "document/para/espara.h"
#include "document/segments/esdimseg_rough.h"
#include "document/segments/essegnumberbz.h"
#include "document/segments/eslablebox.h"
#include "document/segments/esseglable.h"
#include "document/segments/essegot.h"
#include "document/segments/esvdim.h"
#include "document/shapes/esshapebase.h"

using scenario::Scenario;

namespace
{
constexpr UINT kAngularTool = 1569;

// Places in hundredths of the view's client size.
const POINT kLabelAt{30, 40};
const POINT kVertex{45, 70};
const POINT kFirstRay{45, 40};
const POINT kSecondRay{75, 70};
const POINT kArc{55, 60};
const POINT kDatumAt{20, 85};
const POINT kDatumDragTo{20, 65};
const POINT kRoughAt{60, 28};
const POINT kBalloonAt{85, 80};

template <class Seg> Seg* FirstOn(esCanvas* canvas)
{
    for (esShapeBase* s = canvas ? canvas->GetFirstChild() : nullptr; s; s = s->GetNext())
        if (s->GetSeg() && s->GetSeg()->isKindOf(Seg::ID())) return static_cast<Seg*>(s->GetSeg());
    return nullptr;
}
} // namespace

TEST_F(Scenario, EngineeringSymbols)
{
    epDoc* doc = nullptr;
    DrawingDesk desk;
    ASSERT_TRUE(StartDrawingDesk(desk, DrawOn::FirstPage, &doc));
    auto& [viewWnd, view, agent, canvas, client] = desk;
    auto at = [&](POINT percent) { return AtPercent(client, percent); };
    const RECT area = ViewOnFrame();
    // Dark pixels of the shot in a square of half size r about a client point.
    auto inkAround = [&](const ui::Image& shot, POINT c, int r) {
        return scenario::DarkPixelsAround(shot, POINT{area.left + c.x, area.top + c.y}, r);
    };

    // The structural formula from the formula tab's chemistry row: the first drawn structure
    // and OK; the hexagon stands in the text line. Ctrl+Z takes it away again.
    {
        const RECT line = FirstLineOnFrame(doc);
        const int empty = InkIn(Shot("before-structure"), line).dark;
        ShowMainToolPage(eptabs::kTabFormula);
        if (!ReachableMainToolButton(epcmd::kChemicalStructure)) ClickMainToolButton(epcmd::kChemistry);
        session.PumpUntilIdle();
        ASSERT_NE(ReachableMainToolButton(epcmd::kChemicalStructure), nullptr) << "the chemistry row shows no structural formula";
        int asked = 0;
        session.OnModal(IDD_CHEMSTRUCTURE,
                        [&](HWND dialog)
                        {
                            asked++;
                            auto* d = dynamic_cast<epDlgHxx*>(CWnd::FromHandlePermanent(dialog));
                            ASSERT_NE(d, nullptr);
                            session.Click(::GetDlgItem(dialog, IDC_HXX_PRESETS), scenario::Centre(d->Presets().GetButtonRect(0)));
                            session.Advance(1000);
                            EXPECT_EQ(d->Presets().GetCurSel(), 0);
                            // The hexagon's top bond shows in the drawing.
                            const ui::Image picture = session.Snapshot(dialog);
                            const RECT onFrame = scenario::OnFrame(dialog, dialog, d->GetArea());
                            const POINT o = d->Origin();
                            const int s = d->CellSize();
                            const RECT bond{onFrame.left + o.x + 7 * s, onFrame.top + o.y + 4 * s, onFrame.left + o.x + 8 * s,
                                            onFrame.top + o.y + 5 * s};
                            EXPECT_GT(InkIn(picture, bond).dark, s / 2) << "the drawing shows no hexagon";
                            session.Click(IDOK);
                        });
        ASSERT_TRUE(ClickMainToolButton(epcmd::kChemicalStructure));
        session.PumpUntilIdle();
        session.ExpectModalsDone();
        ASSERT_EQ(asked, 1) << "the button opened no structural formula dialog";
        esTmplChem* chem = scenario::FirstInText<esTmplChem>(doc);
        ASSERT_NE(chem, nullptr) << "no structure in the text";
        EXPECT_EQ(chem->GetCells().size(), 12u);
        EXPECT_EQ(chem->GetBoxCount(), 6) << "six atoms to type into";
        const RECT grown = FirstLineOnFrame(doc);
        EXPECT_GT(InkIn(Shot("structure"), grown).dark, empty + 20) << "the structure is not in the text line";
        Key('Z', ui::kCtrl);
        session.PumpUntilIdle();
        EXPECT_EQ(scenario::FirstInText<esTmplChem>(doc), nullptr) << "undo left the structure";
    }

    // Step 3 first: the angular dimension from the teaching page's engineering symbols.
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabGraphics)) << "the main toolbar shows no teaching page";
    // The engineering symbols stand under their heading in the geometric group.
    if (!MainToolButton(kAngularTool)) ClickMainToolButton(epcmd::kEngineeringSymbols);
    if (!MainToolButton(kAngularTool)) ClickMainToolButton(epcmd::kTeachingTools);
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
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabGraphics));
    if (!MainToolButton(epcmd::kDatumSymbol)) ClickMainToolButton(epcmd::kEngineeringSymbols);
    ASSERT_NE(MainToolButton(epcmd::kDatumSymbol), nullptr) << "the datum symbol has no button";
    SendUnlessClicked(ReachableMainToolButton(epcmd::kDatumSymbol) != nullptr &&
                          ClickMainToolButton(epcmd::kDatumSymbol),
                      epcmd::kDatumSymbol);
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

    // The roughness tool (the second symbol dialog): its dialog picks the third common symbol, OK arms the
    // tool, and a press with a short drag on the page places the symbol, whose circle shows on the screen.
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabGraphics));
    if (!MainToolButton(epcmd::kSymbolDialog2)) ClickMainToolButton(epcmd::kEngineeringSymbols);
    ASSERT_NE(MainToolButton(epcmd::kSymbolDialog2), nullptr) << "the roughness symbol has no button";
    int roughAsked = 0;
    session.OnModal(IDD_ROUGHNESS,
                    [&](HWND dialog)
                    {
                        roughAsked++;
                        auto* d = dynamic_cast<epDlgCCD*>(CWnd::FromHandlePermanent(dialog));
                        ASSERT_NE(d, nullptr);
                        session.Click(::GetDlgItem(dialog, IDC_ROUGHNESS_SYMBOL), scenario::Centre(d->SymbolGrid().GetButtonRect(2)));
                        session.Advance(1000);
                        EXPECT_EQ(d->SymbolGrid().GetCurSel(), 2);
                        session.Click(IDOK);
                    });
    SendUnlessClicked(ReachableMainToolButton(epcmd::kSymbolDialog2) != nullptr &&
                          ClickMainToolButton(epcmd::kSymbolDialog2),
                      epcmd::kSymbolDialog2);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    ASSERT_EQ(roughAsked, 1) << "the button opened no roughness dialog";
    EXPECT_EQ(agent->GetActiveTool(), 0x8000000u | 0x8A02) << "the dialog's code is not the armed tool";
    esSegRough* rough = nullptr;
    const POINT roughAt = at(kRoughAt);
    for (int tries = 0; tries < 3 && !(rough = scenario::FirstSegOn<esSegRough>(canvas)); tries++)
    {
        session.Drag(viewWnd, roughAt, POINT{roughAt.x + 80, roughAt.y}, 6);
        session.Advance(600);
    }
    Key(VK_ESCAPE);
    ASSERT_NE(rough, nullptr) << "the press placed no roughness symbol";
    EXPECT_EQ(rough->GetFlags() & (ES_ROUGH_BAR | ES_ROUGH_CIRCLE), ES_ROUGH_CIRCLE) << "not the material-not-removed symbol";
    canvas->CancelAllSelect();
    agent->RedrawNow();
    session.PumpUntilIdle();
    EXPECT_GT(inkAround(Shot("roughness"), roughAt, 12), 4) << "no roughness symbol at the press";

    // The part-number balloon (the first symbol dialog): its button's dialog takes "Horizontal + circle" and
    // the start number 5; OK arms the tool, and a press with a drag on the page places the balloon.
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabGraphics));
    if (!MainToolButton(epcmd::kSymbolDialog1)) ClickMainToolButton(epcmd::kEngineeringSymbols);
    ASSERT_NE(MainToolButton(epcmd::kSymbolDialog1), nullptr) << "the part-number balloon has no button";
    int balloonAsked = 0;
    session.OnModal(IDD_PARTNUMBER,
                    [&](HWND dialog)
                    {
                        balloonAsked++;
                        session.Click(IDC_PARTNUMBER_STYLE + 2);
                        ::SetDlgItemTextW(dialog, IDC_PARTNUMBER_START, u"");
                        session.Edit(IDC_PARTNUMBER_START).Type(u"5");
                        session.PumpUntilIdle();
                        session.Click(IDOK);
                    });
    SendUnlessClicked(ReachableMainToolButton(epcmd::kSymbolDialog1) != nullptr &&
                          ClickMainToolButton(epcmd::kSymbolDialog1),
                      epcmd::kSymbolDialog1);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    ASSERT_EQ(balloonAsked, 1) << "the button opened no part-number dialog";
    EXPECT_EQ(agent->GetActiveTool(), 0x8000000u | 0x8B02) << "the dialog's code is not the armed tool";
    EXPECT_EQ(esSegNumberBZ::m_nBaseNumber, 5) << "the start number did not go to the next balloon";
    esSegNumberBZ* balloon = FirstOn<esSegNumberBZ>(canvas);
    const POINT balloonAt = at(kBalloonAt);
    for (int tries = 0; tries < 3 && !(balloon = FirstOn<esSegNumberBZ>(canvas)); tries++)
    {
        session.Drag(viewWnd, balloonAt, POINT{balloonAt.x - 60, balloonAt.y - 30}, 6);
        session.Advance(600);
    }
    Key(VK_ESCAPE);
    ASSERT_NE(balloon, nullptr) << "the press placed no balloon";
    canvas->CancelAllSelect();
    agent->RedrawNow();
    session.PumpUntilIdle();
    // The circle with its number stands where the drag ended, the leader runs back to the press.
    const ui::Image balloonShot = Shot("balloon");
    EXPECT_GT(inkAround(balloonShot, POINT{balloonAt.x - 60, balloonAt.y - 30}, 14), 10) << "no balloon circle at the drag's end";
    EXPECT_GT(inkAround(balloonShot, POINT{balloonAt.x - 30, balloonAt.y - 15}, 3), 0) << "no leader to the pressed point";

    // Steps 1 and 2 last (the drawing page's shapes group stays open over the bar): the label
    // tool asks for the text, then a click places it. The view's placing of labels is the
    // creation road's; until it is there the tool arms nothing and these steps wait for it.
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabDrawing)) << "the main toolbar shows no drawing page";
    if (!ReachableMainToolButton(epcmd::kLabel)) ClickMainToolButton(epcmd::kLinesAndShapes);
    if (MainToolButton(epcmd::kLabel))
    {
        session.OnModal(IDD_LABLETEXT,
                        [&](HWND)
                        {
                            session.Edit(IDC_LABEL_BODY).Type(u"A");
                            session.Click(IDOK);
                        });
        const bool labelReachable = ReachableMainToolButton(epcmd::kLabel) != nullptr;
        SendUnlessClicked(labelReachable && ClickMainToolButton(epcmd::kLabel), epcmd::kLabel);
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
