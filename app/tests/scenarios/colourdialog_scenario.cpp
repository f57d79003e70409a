// A user colours a typed line from the home tab: the font-colour arrow opens the colour panel
// with its ten standard colours, a click on Red makes the line's pixels red; "More colours"
// from the same drop-down opens the colour dialog, where a click on the standard tab and on a
// honeycomb cell and OK give the line that cell's colour; opened again, the dialog shows the
// standard tab first.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "document/doc/esdocument.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "ui/controls/xcolordialog.h"
#include "ui/controls/xcolorpages.h"
#include "ui/frame/xcolorpanel.h"
#include "ui/frame/xdockbar.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xpanelwnd.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::Centre;
using scenario::Scenario;

namespace
{
const std::u16string kWords = u"Colourful words on a line";
constexpr UINT kFontColour = epcmd::kFontColour;
constexpr int kMoreColoursItem = 8;

// Pixels of the area within `tolerance` levels of the colour in every channel.
int PixelsNear(const ui::Image& shot, const RECT& area, DWORD rgb, int tolerance)
{
    return scenario::PixelsWhere(shot, area,
                                 [&](DWORD p)
                                 {
                                     bool near = true;
                                     for (int shift : {16, 8, 0})
                                         near = near && std::abs((int)((p >> shift) & 0xFF) - (int)((rgb >> shift) & 0xFF)) <= tolerance;
                                     return near;
                                 });
}

xColorDialog* ColourDialogOf(HWND dialog)
{
    return DYNAMIC_DOWNCAST(xColorDialog, CWnd::FromHandlePermanent(dialog));
}

// A honeycomb cell of a strong colour far from red: blue or green, not grey.
int StrongCell(xDlgStdColor* page)
{
    for (int i = 0; i < xDlgStdColor::CellCount; ++i)
    {
        const DWORD c = page->GetCellColor(i);
        const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
        if (r < 60 && (g > 180 || b > 180) && std::abs(g - b) > 120) return i;
    }
    return -1;
}

// The panel's more-colours item, null when it has none.
xToolbarButton* MoreColoursItem(xColorPanel* panel)
{
    for (xToolbarButton* b = panel->GetFirstButton(); b; b = b->GetNext())
        if (!b->IsSeparator() && b->GetButtonInfo() && b->GetButtonInfo()->m_nID == (UINT)kMoreColoursItem) return b;
    return nullptr;
}

// The middle of a dialog control, in its own client coordinates.
POINT ControlMiddle(HWND control)
{
    RECT r{};
    ::GetClientRect(control, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}
} // namespace

TEST_F(Scenario, ColourDialog)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    epDocView* view = ActiveDocView();
    ASSERT_NE(view, nullptr);
    Type(kWords);
    const std::vector<esPara*> paras = Paragraphs(doc);
    ASSERT_EQ(paras.size(), 1u);
    esStyleSheet* sheet = doc->GetDocument()->GetStyleSheet();
    esTextUI* ui = view->GetAgent()->GetTUI(ES_TUI_ANY);
    ASSERT_NE(ui, nullptr);
    const RECT line = LineOnFrame(paras[0]);
    ASSERT_LT(line.top, line.bottom);
    auto colourAt = [&](int i) { return sheet->GetFont(paras[0]->GetFontAt(i), 1.0f)->m_crColor; };
    // The line's pixels with the caret after it (no selection over them).
    auto lineShot = [&](const std::string& name) {
        Key(VK_END);
        session.Advance(1000);
        session.PumpUntilIdle();
        return Shot(name);
    };
    auto selectLine = [&]() {
        Key(VK_END);
        Key(VK_HOME, ui::kShift);
        session.PumpUntilIdle();
        ASSERT_NE(ui->GetSelState(), 0) << "Shift+Home selected the line";
    };
    // The font-colour button's face on the frame's pictures.
    auto buttonOnFrame = [&]() {
        if (!MainToolButton(kFontColour)) ShowMainToolPage(eptabs::kTabHome);
        xToolbarButton* b = MainToolButton(kFontColour);
        if (!b) return RECT{};
        HWND bar = main->GetDockManager()->GetDockBar(20000)->GetPanelWnd()->GetSafeHwnd();
        return scenario::OnFrame(frame, bar, b->GetButtonRect());
    };
    const ui::Image plain = lineShot("plain");
    EXPECT_GT(InkIn(plain, line).dark, 30) << "the typed words show";
    EXPECT_EQ(PixelsNear(plain, line, 0xFF0000, 60), 0);

    // The font-colour arrow opens the panel with its ten standard colours.
    selectLine();
    if (!MainToolButton(kFontColour)) ShowMainToolPage(eptabs::kTabHome);
    auto* panel = dynamic_cast<xColorPanel*>(OpenMainToolPopup(kFontColour));
    ASSERT_NE(panel, nullptr) << "the font-colour arrow opened the colour panel";
    ASSERT_EQ(panel->GetStandardBoxes().GetCount(), 10);
    {
        const ui::Image shown = PopupShot("panel");
        ASSERT_TRUE(shown.valid());
        // The pop-up's client area in its picture.
        RECT window{};
        ::GetWindowRect(PopupWindow(), &window);
        POINT origin{0, 0};
        ::ClientToScreen(PopupWindow(), &origin);
        const int dx = origin.x - window.left, dy = origin.y - window.top;
        for (int i = 0; i < 10; ++i)
        {
            const POINT mid = Centre(panel->GetStandardBoxes().GetAt(i)->m_rect);
            EXPECT_EQ(shown.Pixel(mid.x + dx, mid.y + dy) & 0xFFFFFF, xColorPanel::kStandardColors[i] & 0xFFFFFF)
                << "standard box " << i;
        }
    }
    // A click on Red colours the selected words.
    ASSERT_TRUE(ClickInPopup(Centre(panel->GetStandardBoxes().GetAt(1)->m_rect)));
    ASSERT_TRUE(WaitUntil([&] { return PopupWindow() == nullptr; }, 3000)) << "the pick closed the pop-up";
    session.PumpUntilIdle();
    EXPECT_EQ(colourAt(0), 0xFFFF0000u);
    EXPECT_EQ(colourAt((int)kWords.size() - 1), 0xFFFF0000u);
    const ui::Image red = lineShot("red");
    EXPECT_GT(PixelsNear(red, line, 0xFF0000, 60), 20) << "the words' pixels are red";
    const RECT face = buttonOnFrame();
    EXPECT_GT(PixelsNear(red, face, 0xFF0000, 30), PixelsNear(plain, face, 0xFF0000, 30) + 10)
        << "the button's swatch turned red";

    // More colours: the dialog's standard tab, a honeycomb cell, OK.
    int cell = -1;
    DWORD chosen = 0;
    bool standardFirst = false;
    session.OnModal([](HWND dialog) { return ColourDialogOf(dialog) != nullptr; },
                    [&](HWND hwnd) {
                        xColorDialog* d = ColourDialogOf(hwnd);
                        xTab& tab = d->GetTab();
                        RECT item{};
                        ASSERT_TRUE(tab.GetItemRect(1, &item));
                        session.Click(tab.GetSafeHwnd(), Centre(item));
                        session.PumpUntilIdle();
                        xDlgStdColor* standard = d->GetStdPage();
                        ASSERT_EQ(tab.GetActivePage(), static_cast<CWnd*>(standard)) << "the standard tab shows";
                        cell = StrongCell(standard);
                        ASSERT_GE(cell, 0);
                        const POINT* outline = standard->GetCellOutline(cell);
                        session.Click(standard->GetSafeHwnd(), standard->ToPage({outline[0].x + 7, outline[0].y + 4}));
                        session.PumpUntilIdle();
                        EXPECT_EQ(standard->GetSelected(), cell);
                        chosen = d->GetSelColor();
                        HWND ok = ::GetDlgItem(hwnd, IDOK);
                        session.Click(ok, ControlMiddle(ok));
                    });
    selectLine();
    panel = dynamic_cast<xColorPanel*>(OpenMainToolPopup(kFontColour));
    ASSERT_NE(panel, nullptr);
    xToolbarButton* more = MoreColoursItem(panel);
    ASSERT_NE(more, nullptr) << "the panel offers more colours";
    ASSERT_TRUE(ClickInPopup(Centre(more->GetButtonRect())));
    session.ExpectModalsDone();
    session.PumpUntilIdle();
    ASSERT_GE(cell, 0);
    ASSERT_NE(chosen, 0u);
    EXPECT_EQ(colourAt(0) & 0xFFFFFF, chosen & 0xFFFFFF);
    EXPECT_EQ(colourAt((int)kWords.size() - 1) & 0xFFFFFF, chosen & 0xFFFFFF);
    const ui::Image picked = lineShot("honeycomb");
    EXPECT_GT(PixelsNear(picked, line, chosen & 0xFFFFFF, 60), 20) << "the words take the cell's colour";
    EXPECT_LT(PixelsNear(picked, line, 0xFF0000, 60), 5) << "no red is left";
    EXPECT_GT(PixelsNear(picked, buttonOnFrame(), chosen & 0xFFFFFF, 30), 10) << "the button's swatch shows the cell's colour";

    // Opened again, the dialog starts on the standard tab; Cancel changes nothing.
    session.OnModal([](HWND dialog) { return ColourDialogOf(dialog) != nullptr; },
                    [&](HWND hwnd) {
                        xColorDialog* d = ColourDialogOf(hwnd);
                        standardFirst = d->GetTab().GetActivePage() == static_cast<CWnd*>(d->GetStdPage());
                        HWND cancel = ::GetDlgItem(hwnd, IDCANCEL);
                        session.Click(cancel, ControlMiddle(cancel));
                    });
    selectLine();
    panel = dynamic_cast<xColorPanel*>(OpenMainToolPopup(kFontColour));
    ASSERT_NE(panel, nullptr);
    more = MoreColoursItem(panel);
    ASSERT_NE(more, nullptr);
    ASSERT_TRUE(ClickInPopup(Centre(more->GetButtonRect())));
    session.ExpectModalsDone();
    session.PumpUntilIdle();
    EXPECT_TRUE(standardFirst) << "the dialog opened on the tab closed last with OK";
    EXPECT_EQ(colourAt(0) & 0xFFFFFF, chosen & 0xFFFFFF);
}
