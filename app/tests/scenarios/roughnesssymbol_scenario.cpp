// A surface roughness symbol from the teaching page: its button opens the roughness dialog,
// where the material-removed symbol is picked from its grid and "3.2" typed as the upper limit;
// the preview shows the symbol on the X server. OK, a press on the page and a drag to the right
// place the symbol with its value: ink at its apex and in its value's label, and Ctrl+Z takes it
// away.
#include "app/tests/scenarios/scenario.h"

#include "app/dialogs/function/epdlgsymbolkind.h"
#include "app/shell/epcommandids.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/segments/esdimseg_rough.h"
#include "document/segments/eslablebox.h"
#include "document/shapes/esshapebase.h"

using scenario::DarkPixelsAround;
using scenario::Scenario;

TEST_F(Scenario, RoughnessSymbol)
{
    DrawingDesk desk;
    ASSERT_TRUE(StartDrawingDesk(desk));
    auto& [viewWnd, view, agent, canvas, client] = desk;
    const zwstr keepTop = esSegRough::m_strTop;
    const POINT from = AtPercent(client, POINT{40, 50});
    const POINT to{from.x + 80, from.y};

    // The second symbol dialog is the roughness symbol's.
    ASSERT_EQ(ShowToolOnPage(eptabs::kTabGraphics, epcmd::kSymbolDialog2, epcmd::kEngineeringSymbols), "");
    int asked = 0;
    session.OnModal(IDD_ROUGHNESS,
                    [&](HWND dialog)
                    {
                        asked++;
                        auto* d = dynamic_cast<epDlgCCD*>(CWnd::FromHandlePermanent(dialog));
                        ASSERT_NE(d, nullptr);
                        const RECT cell = d->SymbolGrid().GetButtonRect(1);
                        session.Click(::GetDlgItem(dialog, IDC_ROUGHNESS_SYMBOL), scenario::Centre(cell));
                        session.Advance(1000);
                        session.Edit(IDC_ROUGHNESS_UPPER_LIMIT).Type(u"3.2");
                        if (::IsDlgButtonChecked(dialog, IDC_ROUGHNESS_LEADER) == BST_CHECKED) session.Click(IDC_ROUGHNESS_LEADER);
                        session.PumpUntilIdle();
                        // The preview's middle shows the symbol on the screen.
                        const ui::Image shot = session.Snapshot(dialog);
                        ASSERT_TRUE(shot.valid());
                        const RECT area = scenario::OnFrame(dialog, dialog, d->PreviewArea());
                        const int w = area.right - area.left, h = area.bottom - area.top;
                        const int ink = scenario::PixelsWhere(shot,
                                                              RECT{area.left + w / 4, area.top + h / 4,
                                                                   area.right - w / 4, area.bottom - h / 4},
                                                              scenario::IsInk);
                        EXPECT_GT(ink, 10) << "the preview shows no symbol";
                        session.Click(IDOK);
                    });
    ASSERT_TRUE(ClickMainToolButton(epcmd::kSymbolDialog2)) << "the roughness symbol has no button to click";
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    ASSERT_EQ(asked, 1) << "the button opened no roughness dialog";
    EXPECT_EQ(agent->GetActiveTool(), 0x8000000u | 0x8A01) << "the dialog's code is not the armed tool";

    for (int tries = 0; tries < 3 && !scenario::FirstSegOn<esSegRough>(canvas); tries++)
    {
        session.Drag(viewWnd, from, to, 6);
        session.Advance(600);
    }
    Key(VK_ESCAPE);
    esSegRough* made = scenario::FirstSegOn<esSegRough>(canvas);
    ASSERT_NE(made, nullptr) << "the drag placed no roughness symbol";
    EXPECT_EQ(made->GetFlags() & ES_ROUGH_BAR, ES_ROUGH_BAR) << "not the material-removed symbol";
    EXPECT_EQ(made->GetFlags() & ES_ROUGH_VALUES, ES_ROUGH_VALUES) << "the value did not go into the symbol";
    agent->Invalidate();
    session.PumpUntilIdle();

    // The X server's picture: ink at the apex and in the value's label.
    const ui::Image shot = Shot("roughness");
    const RECT onFrame = ViewOnFrame();
    const POINT apex{onFrame.left + from.x, onFrame.top + from.y};
    EXPECT_GT(DarkPixelsAround(shot, apex, 4), 2) << "no symbol at the press";
    esLableBox* value = made->GetLable(0);
    ASSERT_NE(value, nullptr);
    ASSERT_GE(value->GetPointCount(), 3) << "the value's label was not placed";
    const POINT a = agent->DocToClient(value->GetPoints()[0]), b = agent->DocToClient(value->GetPoints()[2]);
    const POINT middle{onFrame.left + (a.x + b.x) / 2, onFrame.top + (a.y + b.y) / 2};
    EXPECT_GT(DarkPixelsAround(shot, middle, std::max(3, (int)std::abs(b.x - a.x) / 2)), 3)
        << "no glyphs in the value's label";

    ::SetFocus(viewWnd);
    Key('Z', ui::kCtrl);
    EXPECT_EQ(scenario::FirstSegOn<esSegRough>(canvas), nullptr) << "undo left the symbol";
    agent->Invalidate();
    session.PumpUntilIdle();
    EXPECT_EQ(DarkPixelsAround(Shot("roughness-undone"), apex, 4), 0) << "the screen still shows the symbol";
    esSegRough::m_strTop = keepTop;
}
