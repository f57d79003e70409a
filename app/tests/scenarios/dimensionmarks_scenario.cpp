// Engineering symbols from the teaching page: the radius mark's button, a press at the centre,
// a drag to the circle and a click at the leader's end make a mark that reads its radius; the
// X server's picture shows the "R" text beside the leader's end, and Ctrl+Z takes the mark away;
// the diameter mark's button then makes one whose text begins with the diameter sign. The
// cutting line's points end in its dialog, where "A" is typed: its strokes and two "A"s show,
// and Ctrl+Z takes it away.
#include "app/tests/scenarios/scenario.h"

#include "app/dialogs/function/epdlgpqx.h"
#include "app/shell/epcommandids.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/segments/esdimseg.h"
#include "document/segments/essegcuttingline.h"
#include "document/shapes/esshapebase.h"
#include "document/text/estextline.h"

using scenario::Scenario;

namespace
{
// The centre, the circle and the leader's end, in hundredths of the view's client size.
const POINT kCentre{35, 55};
const POINT kRim{50, 55};
const POINT kEnd{65, 55};
// The cut's three points.
const POINT kCut[] = {{20, 25}, {50, 25}, {50, 45}};

esSegRadius* MarkOn(esCanvas* canvas, const WCHAR* kind)
{
    return static_cast<esSegRadius*>(scenario::FirstSegOfKind(canvas, kind));
}

esSegRadius* RadiusOn(esCanvas* canvas)
{
    return MarkOn(canvas, esSegRadius::ID());
}

std::u16string FirstLine(esLableBox* box)
{
    std::u16string s;
    esTextLine* line = box ? box->GetFirst() : nullptr;
    for (int i = 0; line && i < line->length(); i++)
        s.push_back(line->GetAt(i));
    return s;
}
} // namespace

TEST_F(Scenario, DimensionMarks)
{
    DrawingDesk desk;
    ASSERT_TRUE(StartDrawingDesk(desk));
    auto& [viewWnd, view, agent, canvas, client] = desk;
    auto at = [&](POINT percent) { return AtPercent(client, percent); };
    ASSERT_EQ(ShowToolOnPage(eptabs::kTabGraphics, epcmd::kRadius, epcmd::kEngineeringSymbols), "");
    ASSERT_TRUE(ClickMainToolButton(epcmd::kRadius)) << "the radius mark has no button to click";
    EXPECT_EQ(agent->GetActiveTool(), 0x8000000u | 0x8808) << "the button did not pick the radius mark";

    // Pressed at the centre and dragged to the circle: a drag quicker than the creator's click
    // time counts as a click, so the circle point is clicked once more a moment later; the mouse
    // then moves the leader's end, and a click there ends the mark.
    session.Drag(viewWnd, at(kCentre), at(kRim), 8);
    session.Advance(600);
    session.Click(viewWnd, at(kRim));
    session.Advance(600);
    for (int tries = 0; tries < 3 && !RadiusOn(canvas); tries++)
    {
        session.Click(viewWnd, at(kEnd));
        session.Advance(600);
    }
    Key(VK_ESCAPE);
    esSegRadius* mark = RadiusOn(canvas);
    ASSERT_NE(mark, nullptr) << "the tool made no radius mark";
    EXPECT_GT(mark->GetRadius(), 0);
    EXPECT_GE(mark->GetLeader(), mark->GetRadius());
    const std::u16string text = FirstLine(mark->GetLable(0));
    ASSERT_FALSE(text.empty()) << "the mark has no text";
    EXPECT_EQ(text[0], u'R') << "the text reads the radius";

    // The X server's picture: ink in the label's frame beside the leader's end.
    const ui::Image shot = Shot("radius");
    const RECT view_ = ViewOnFrame();
    esLableBox* box = mark->GetLable(0);
    ASSERT_GE(box->GetPointCount(), 5) << "the label was not placed";
    const POINT a = agent->DocToClient(box->GetPoints()[0]);
    const POINT b = agent->DocToClient(box->GetPoints()[2]);
    const RECT label{view_.left + std::min(a.x, b.x), view_.top + std::min(a.y, b.y),
                     view_.left + std::max(a.x, b.x) + 1, view_.top + std::max(a.y, b.y) + 1};
    EXPECT_GT(scenario::PixelsWhere(shot, label, scenario::IsInk), 3) << "no glyph pixels in the label";

    // Ctrl+Z takes the mark away.
    ::SetFocus(viewWnd);
    Key('Z', ui::kCtrl);
    EXPECT_EQ(RadiusOn(canvas), nullptr) << "undo left the mark";
    Shot("undone");

    // The diameter mark the same way: its text begins with the diameter sign.
    ASSERT_TRUE(ClickMainToolButton(epcmd::kDiameter)) << "the diameter mark has no button to click";
    session.Drag(viewWnd, at(kCentre), at(kRim), 8);
    session.Advance(600);
    for (int tries = 0; tries < 4 && !MarkOn(canvas, esSegDiameter::ID()); tries++)
    {
        session.Click(viewWnd, at(tries == 0 ? kRim : kEnd));
        session.Advance(600);
    }
    Key(VK_ESCAPE);
    esSegRadius* diameter = MarkOn(canvas, esSegDiameter::ID());
    ASSERT_NE(diameter, nullptr) << "the tool made no diameter mark";
    const std::u16string sign = FirstLine(diameter->GetLable(0));
    ASSERT_FALSE(sign.empty());
    EXPECT_EQ(sign[0], u'\u2300') << "the text reads the diameter";
    Shot("diameter");

    // The cutting line: three points, then its dialog for the symbol.
    epDlgPqx::ResetChoices();
    ASSERT_TRUE(ClickMainToolButton(epcmd::kCuttingLine)) << "the cutting line has no button to click";
    EXPECT_EQ(agent->GetActiveTool(), 0x8000000u | 0x8819) << "the button did not pick the cutting line";
    int asked = 0;
    session.OnModal(IDD_CUTLINE,
                    [&](HWND)
                    {
                        asked++;
                        session.Edit(IDC_CUTLINE_TEXT).Type(u"A");
                        session.Click(IDOK);
                    });
    for (POINT p : kCut)
    {
        session.Click(viewWnd, at(p));
        session.Advance(600);
    }
    session.Click(viewWnd, at(kCut[2]), ui::Button::Right);
    session.Advance(600);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    Key(VK_ESCAPE);
    EXPECT_EQ(asked, 1) << "the cutting line asked for no symbol";
    esSegCuttingLine* cut = nullptr;
    for (esShapeBase* s = canvas->GetFirstChild(); s; s = s->GetNext())
        if (s->GetSeg() && s->GetSeg()->isOf(esSegCuttingLine::ID())) cut = static_cast<esSegCuttingLine*>(s->GetSeg());
    ASSERT_NE(cut, nullptr) << "the clicks made no cutting line";
    ASSERT_EQ(cut->GetTextLen(), 1);
    EXPECT_EQ(cut->GetText()[0], u'A');
    EXPECT_EQ(cut->GetOptions() & 0xC, 0xC) << "the symbol stands at both places";
    const ui::Image cutShot = Shot("cutting-line");
    // Thick strokes at the cut's first point, ink where the symbols stand.
    auto inkNear = [&](POINT c, int r) {
        return scenario::DarkPixelsAround(cutShot, POINT{view_.left + c.x, view_.top + c.y}, r);
    };
    EXPECT_GT(inkNear(at(kCut[0]), 6), 12) << "no thick stroke at the cut's start";
    EXPECT_GT(inkNear(at(kCut[2]), 6), 12) << "no thick stroke at the cut's end";
    // The symbol places follow the line's points; each shows the glyph's ink.
    ASSERT_TRUE(cut->HasText());
    int inked = 0;
    for (int i = cut->GetLineCount(); i < cut->GetVertexCount(); ++i)
    {
        POINT place{};
        if (cut->GetVertex((WORD)i, place) && inkNear(agent->DocToClient(place), 6) > 3) inked++;
    }
    EXPECT_GE(inked, 2) << "the symbols do not show";
    ::SetFocus(viewWnd);
    Key('Z', ui::kCtrl);
    EXPECT_EQ(scenario::FirstSegOn<esSegCuttingLine>(canvas), nullptr) << "undo left the cutting line";
    epDlgPqx::ResetChoices();
}
