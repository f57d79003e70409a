// A writer sets indents and tab stops on the ruler: typing, the rulers measure the text and
// the top ruler shows the paragraph's markers; the first-line marker dragged a centimetre to
// the right moves the first line 40 pixels at 100 % and Ctrl+Z puts it back; a click in the
// ruler's tab zone makes a stop whose glyph the ruler then shows; on a drawing page, a drag out of
// the top ruler leaves a guide line across the page; the zoom drag takes the view from 100 % to
// 225 % over 200 pixels down.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "app/view/epruler.h"
#include "app/view/epview.h"
#include "base/zsystem.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/segments/esrefline.h"
#include "ui/controls/xvisualmanager.h"

using scenario::Scenario;

namespace
{
DWORD Argb(COLORREF c)
{
    return 0xFF000000u | (DWORD)GetRValue(c) << 16 | (DWORD)GetGValue(c) << 8 | GetBValue(c);
}

// Pixels of the marker outline's colour in the top strip around client x, in the picture of the
// main frame whose client area starts at `client` (frame coordinates).
int OutlineAround(const ui::Image& shot, POINT client, int x)
{
    const DWORD outline = Argb(xVisualManager::GetInstance()->GetColor(4));
    const int w = epRuler::GetWidth();
    int n = 0;
    for (int y = client.y - w; y < client.y; y++)
        for (int dx = -zPixel(5); dx <= zPixel(5); dx++) n += shot.Pixel(client.x + x + dx, y) == outline;
    return n;
}
} // namespace

TEST_F(Scenario, RulerAndDrags)
{
    epDoc* doc = nullptr;
    epUIViewAgent* agent = StartTypedUnderRulers(u"Rulers measure the text", doc);
    ASSERT_NE(agent, nullptr);
    HWND viewWnd = ActiveView();
    epDocView* view = ActiveDocView();
    ASSERT_EQ(agent->GetZoom(), 100);

    // With the caret in the typed text the rulers measure the text.
    esRefLine* lines = doc->GetDocument()->get_ppl()->GetRefLine();
    ASSERT_NE(lines, nullptr);
    session.PumpUntilIdle();
    epRuler* ruler = agent->GetRuler();
    ASSERT_EQ(ruler->Update(), 1);
    ASSERT_NE(ruler->GetMetrics(), nullptr);
    const RECT onFrame = ViewOnFrame();
    const POINT client{onFrame.left, onFrame.top};
    const int first = ruler->GetMarkerX(1);
    ui::Image shown = Shot("text-ruler");
    EXPECT_GT(OutlineAround(shown, client, first), 8) << "the first-line marker on the top ruler";
    EXPECT_GT(OutlineAround(shown, client, ruler->GetMarkerX(8)), 8) << "the right-indent marker";

    // The first-line marker dragged one centimetre: 40 pixels at 100 %.
    esPara* para = Paragraphs(doc).front();
    const int before = ClientAtChar(view, para, 0).x;
    // The first row's band across the whole view, frame coordinates.
    RECT line = LineOnFrame(para);
    line.left = onFrame.left;
    line.right = onFrame.right;
    const int w = epRuler::GetWidth();
    const int y = zPixel(3) - w;
    session.Advance(1000);
    session.HeldDrag(viewWnd, POINT{first, y}, {POINT{first + 10, y}, POINT{first + 25, y}, POINT{first + 40, y}});
    session.PumpUntilIdle();
    const int after = ClientAtChar(view, para, 0).x;
    EXPECT_NEAR(after - before, 40, 1) << "the first line moved a centimetre";
    ASSERT_EQ(ruler->Update(), 1);
    EXPECT_NEAR(ruler->GetMarkerX(1), first + 40, 1);
    ui::Image indented = Shot("first-line-indented");
    EXPECT_GT(OutlineAround(indented, client, first + 40), 8) << "the marker drawn where it was dropped";
    // The line's first letters moved on the screen with it.
    EXPECT_NEAR(InkIn(indented, line).box.left - InkIn(shown, line).box.left, 40, 2);

    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    EXPECT_NEAR(ClientAtChar(view, para, 0).x, before, 1) << "Ctrl+Z put the first line back";

    // A click in the tab zone four centimetres from the text's left edge makes a stop there,
    // one undo step, its glyph on the ruler.
    ASSERT_EQ(ruler->Update(), 1);
    const int stopX = ruler->GetTextOriginX() + 160;
    const ui::Image noStop = Shot("before-tab-stop");
    session.Advance(1000);
    session.HeldDrag(viewWnd, POINT{stopX, zPixel(19) - w}, {});
    session.PumpUntilIdle();
    ASSERT_EQ(ruler->Update(), 1);
    EXPECT_EQ(ruler->HitTest(POINT{stopX, zPixel(19) - w}) & 0x0F000000, 0x03000000u) << "a stop stands there";
    const ui::Image withStop = Shot("tab-stop");
    const RECT glyph{client.x + stopX - 5, client.y - w + zPixel(17) - 6, client.x + stopX + 5, client.y - w + zPixel(17)};
    EXPECT_GT(ChangedPixels(noStop, withStop, glyph), 6) << "the stop's glyph on the ruler";
    // On a drawing page of its own (no text edited there), a drag out of the top ruler down
    // onto the page leaves a guide line across the page, one step.
    ASSERT_NE(OpenDrawingPage(), nullptr);
    ASSERT_EQ(agent->GetTUI(31), nullptr) << "no text edited";
    lines = agent->GetPageList()->GetRefLine();
    ASSERT_NE(lines, nullptr);
    RECT viewClient;
    ::GetClientRect(viewWnd, &viewClient);
    const size_t guides = lines->GetLines(1).size();
    const ui::Image noGuide = Shot("before-guide-line");
    const int guideX = viewClient.right / 2, guideY = viewClient.bottom / 2;
    session.Advance(1000);
    session.HeldDrag(viewWnd, POINT{guideX, -w / 2}, {POINT{guideX, 40}, POINT{guideX, guideY - 20}, POINT{guideX, guideY}});
    session.PumpUntilIdle();
    ASSERT_EQ(lines->GetLines(1).size(), guides + 1) << "a horizontal guide line";
    const POINT onPage = agent->DocToClient(POINT{0, lines->GetLines(1).back()}, -1);
    RECT page;
    agent->GetVolume()->GetPageRect(-1, &page, 0);
    const RECT pageOnClient = agent->DocRectToClient(page, -1);
    const ui::Image withGuide = Shot("guide-line");
    const RECT across{client.x + pageOnClient.left, client.y + onPage.y - 1, client.x + pageOnClient.right,
                      client.y + onPage.y + 2};
    EXPECT_GT(ChangedPixels(noGuide, withGuide, across), (pageOnClient.right - pageOnClient.left) / 2)
        << "the line shows across the page";

    // The zoom drag (its button where the ribbon shows one): 100 pixels down at 100 % makes
    // 150 %, 100 more at 150 % makes 225 %.
    SendUnlessClicked(ClickMainToolButton(epcmd::kZoomDrag), epcmd::kZoomDrag);
    session.PumpUntilIdle();
    ASSERT_EQ(agent->GetEditMode(EP_EDIT_TEMPORARY), 0x2000u);
    const int mid = viewClient.right / 2, top = viewClient.bottom / 2 - 100;
    session.Advance(1000);
    session.HeldDrag(viewWnd, POINT{mid, top}, {POINT{mid, top + 100}, POINT{mid, top + 200}});
    session.PumpUntilIdle();
    EXPECT_EQ(agent->GetZoom(), 225);
    Shot("zoomed");
    // Kept, so that closing asks nothing.
    ASSERT_TRUE(SaveAs(UserFile("ruler.qrd")));
    EXPECT_EQ(Finish(), 0);
}
