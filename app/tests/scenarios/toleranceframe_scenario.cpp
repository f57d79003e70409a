// A geometric tolerance frame from the teaching page: its button opens the tolerance dialog,
// where the position sign is picked from the sign grid, "0.02" and the datum "A" are typed and
// the guide line is turned off; the preview shows the frame on the X server. OK and a click on
// the page place the frame: its edges and the sign's ink show where it lies, and Ctrl+Z takes
// it away.
#include "app/tests/scenarios/scenario.h"

#include "app/dialogs/function/epdlggongca.h"
#include "app/shell/epcommandids.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/segments/esdiffer.h"
#include "document/segments/esdimseg_tolerance.h"
#include "document/shapes/esshapebase.h"

using scenario::DarkPixelsAround;
using scenario::Scenario;

namespace
{
// Where the frame goes, in hundredths of the view's client size.
const POINT kFrameAt{40, 45};
} // namespace

TEST_F(Scenario, ToleranceFrame)
{
    DrawingDesk desk;
    ASSERT_TRUE(StartDrawingDesk(desk));
    auto& [viewWnd, view, agent, canvas, client] = desk;
    const POINT at = AtPercent(client, kFrameAt);

    // The third symbol dialog is the tolerance frame's.
    ASSERT_EQ(ShowToolOnPage(eptabs::kTabGraphics, epcmd::kSymbolDialog3, epcmd::kEngineeringSymbols), "");
    int asked = 0;
    session.OnModal(IDD_TOLERANCE,
                    [&](HWND dialog)
                    {
                        asked++;
                        auto* d = dynamic_cast<epDlgGongCa*>(CWnd::FromHandlePermanent(dialog));
                        ASSERT_NE(d, nullptr);
                        // The position sign: the grid's first cell.
                        const RECT cell = d->Grid().GetButtonRect(0);
                        session.Click(::GetDlgItem(dialog, IDC_TOL_GRID), scenario::Centre(cell));
                        session.Advance(1000);
                        session.Edit(IDC_TOL1_VALUE).Type(u"0.02");
                        session.Edit(IDC_DATUM1).Type(u"A");
                        if (::IsDlgButtonChecked(dialog, IDC_TOL_GUIDE) == BST_CHECKED) session.Click(IDC_TOL_GUIDE);
                        session.PumpUntilIdle();
                        EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_TOL_GUIDE), (UINT)BST_UNCHECKED);
                        // The preview on the screen: the frame's left edge 15 pixels into the area.
                        const ui::Image shot = session.Snapshot(dialog);
                        ASSERT_TRUE(shot.valid());
                        const RECT area = scenario::OnFrame(dialog, dialog, d->PreviewArea());
                        const POINT o = d->PreviewOrigin();
                        const esSegTolerance* p = d->GetPreview();
                        ASSERT_NE(p, nullptr);
                        const int s = d->PreviewScale();
                        const POINT edge{area.left + o.x + p->GetLeft() / s,
                                         area.top + o.y + (p->GetTop() + p->GetRowBottom(0)) / 2 / s};
                        EXPECT_GT(DarkPixelsAround(shot, edge, 1), 0) << "the preview shows no frame";
                        EXPECT_EQ(DarkPixelsAround(shot, POINT{edge.x - 8, edge.y}, 1), 0)
                            << "ink left of the frame";
                        session.Click(IDOK);
                    });
    ASSERT_TRUE(ClickMainToolButton(epcmd::kSymbolDialog3)) << "the tolerance frame has no button to click";
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    ASSERT_EQ(asked, 1) << "the button opened no tolerance dialog";
    EXPECT_EQ(agent->GetActiveTool(), 0x8000000u | 0x8900) << "the dialog's code is not the armed tool";

    for (int tries = 0; tries < 3 && !scenario::FirstSegOn<esSegTolerance>(canvas); tries++)
    {
        session.Click(viewWnd, at);
        session.Advance(600);
    }
    Key(VK_ESCAPE);
    esSegTolerance* frame = scenario::FirstSegOn<esSegTolerance>(canvas);
    ASSERT_NE(frame, nullptr) << "the click placed no tolerance frame";
    EXPECT_EQ(frame->GetFlags() & 0xF, 1) << "the frame has not the position sign";
    EXPECT_EQ(frame->GetLableCount(), 1);
    agent->Invalidate();
    session.PumpUntilIdle();

    // The X server's picture: the frame's left and right edges and ink in its sign cell.
    const ui::Image shot = Shot("tolerance-frame");
    const RECT onFrame = ViewOnFrame();
    auto onScreen = [&](int x, int y)
    {
        Gdiplus::Point p(x, y);
        canvas->ToExternal(&p, 1);
        const POINT c = agent->DocToClient(POINT{p.X, p.Y});
        return POINT{onFrame.left + c.x, onFrame.top + c.y};
    };
    const int midY = (frame->GetTop() + frame->GetRowBottom(0)) / 2;
    const POINT leftEdge = onScreen(frame->GetLeft(), midY);
    EXPECT_GT(DarkPixelsAround(shot, leftEdge, 2), 0) << "no left edge";
    EXPECT_GT(DarkPixelsAround(shot, onScreen(frame->GetSymRight(), midY), 2), 0) << "no sign cell edge";
    EXPECT_GT(DarkPixelsAround(shot, onScreen((frame->GetLeft() + frame->GetSymRight()) / 2, midY), 4), 3)
        << "no sign";

    ::SetFocus(viewWnd);
    Key('Z', ui::kCtrl);
    EXPECT_EQ(scenario::FirstSegOn<esSegTolerance>(canvas), nullptr) << "undo left the frame";
    agent->Invalidate();
    session.PumpUntilIdle();
    const ui::Image undone = Shot("tolerance-undone");
    EXPECT_EQ(DarkPixelsAround(undone, leftEdge, 2), 0) << "the screen still shows the frame";
    esSegTolerance::m_createinfo.Clear();
}
