// A user makes and formats a table through its dialogs: Ctrl+T answered with three columns and
// two rows (a 3 x 2 grid shows on the page), the first cell split into two columns from the
// table tab's Split button and its dialog (the new line shows), the table's background coloured
// from the Table Properties dialog's cell page (the cells fill), each taken back with Ctrl+Z.
#include "app/tests/scenarios/scenario.h"

#include <functional>
#include <string>

#include "app/agents/epuiviewagent.h"
#include "app/dialogs/page/epdlgaddtable.h"
#include "app/dialogs/page/epdlgsplit.h"
#include "app/dialogs/page/epdlgtableprop.h"
#include "app/dialogs/page/eptabcellprop.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "document/doc/esdocument.h"
#include "document/edit/estextui.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "ui/frame/xbasecontrolpanel.h"
#include "ui/frame/xcolorpanel.h"
#include "ui/frame/xdockbar.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xpanellist.h"
#include "ui/frame/xpanelwnd.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarbutton.h"
#include "ui/frame/xtoolbarpanel.h"

using scenario::Scenario;

namespace
{
constexpr UINT kTableRibbonBar = 20000;

// Dark pixels in a 3-pixel-wide column of the picture at x, from y0 to y1.
int DarkColumn(const ui::Image& shot, int x, int y0, int y1)
{
    int dark = 0;
    for (int dx = -1; dx <= 1; dx++)
        for (int y = y0; y < y1; y++)
        {
            const DWORD p = shot.Pixel(x + dx, y);
            dark += ((p >> 16) & 0xFF) < 110 && ((p >> 8) & 0xFF) < 110 && (p & 0xFF) < 110;
        }
    return dark;
}

// Pixels near the colour in a box around the point.
int Near(const ui::Image& shot, POINT at, DWORD rgb)
{
    int n = 0;
    for (int dy = -3; dy <= 3; dy++)
        for (int dx = -3; dx <= 3; dx++)
        {
            const DWORD p = shot.Pixel(at.x + dx, at.y + dy);
            const int dr = (int)((p >> 16) & 0xFF) - (int)((rgb >> 16) & 0xFF);
            const int dg = (int)((p >> 8) & 0xFF) - (int)((rgb >> 8) & 0xFF);
            const int db = (int)(p & 0xFF) - (int)(rgb & 0xFF);
            n += dr * dr + dg * dg + db * db < 40 * 40;
        }
    return n;
}
} // namespace

TEST_F(Scenario, TableDialogs)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    epDocView* view = ActiveDocView();
    ASSERT_NE(view, nullptr);
    epUIViewAgent* agent = view->GetAgent();
    Type(u"Grid");
    Key(VK_RETURN);
    session.PumpUntilIdle();

    // The insert dialog: 3 columns, 2 rows.
    InsertTableByKeys(doc, 3, 2);
    esTextUI* tui = doc->GetDocument()->GetTextUI();
    ASSERT_NE(tui, nullptr);
    esDataTable* table = tui->GetActiveDataTable();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->GetColCount(), 3);
    ASSERT_EQ(table->GetRowCount(), 2);
    agent->RedrawNow();
    session.PumpUntilIdle();

    RECT rect{};
    ASSERT_NE(tui->GetActiveTableRect(0, agent->GetActiveGPage(), &rect), nullptr);
    const RECT onFrame = ViewOnFrame();
    auto screen = [&](int x, int y) {
        const POINT p = agent->DocToClient(POINT{x, y});
        return POINT{onFrame.left + p.x, onFrame.top + p.y};
    };
    const int w = rect.right - rect.left;
    const POINT topLeft = screen(rect.left, rect.top), bottomRight = screen(rect.right, rect.bottom);
    const int y0 = topLeft.y + 3, y1 = bottomRight.y - 3;
    ASSERT_GT(y1 - y0, 6);
    const ui::Image inserted = Shot("inserted");
    ASSERT_TRUE(inserted.valid());
    for (int line = 0; line <= 3; line++)
    {
        const int x = line == 3 ? bottomRight.x - 1 : screen(rect.left + w * line / 3, 0).x;
        EXPECT_GT(DarkColumn(inserted, x, y0, y1), (y1 - y0) / 2) << "column line " << line << " shows";
    }
    // Between the first two lines, where the split will draw one, nothing yet.
    const int splitX = screen(rect.left + w / 6, 0).x;
    const int firstRowBottom = screen(0, rect.top + (rect.bottom - rect.top) / 2).y - 3;
    EXPECT_LT(DarkColumn(inserted, splitX, y0, firstRowBottom), (firstRowBottom - y0) / 4);

    // The first cell split into two columns from the table tab.
    tui->CancelSel(ePos(table->GetCellByCR(0, 0, 0)->GetFirst(), 0, ES_TRIM_NORMAL));
    tui->UpdateSelInfo(1, 1);
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabTable));
    session.OnModal(IDD_SPLITCELLS, [&](HWND) {
        session.Edit(IDC_SPLIT_COLUMNS).Type(u"2");
        session.Edit(IDC_SPLIT_ROWS).Type(u"1");
        session.Click(IDOK);
    });
    ASSERT_TRUE(ClickMainToolButton(epcmd::kSplitCells));
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    table = tui->GetActiveDataTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetColCount(), 4) << "the first column is two now";
    agent->RedrawNow();
    session.PumpUntilIdle();
    const ui::Image split = Shot("split");
    EXPECT_GT(DarkColumn(split, splitX, y0, firstRowBottom), (firstRowBottom - y0) / 2) << "the new line shows";

    // The background from the Table Properties dialog's cell page: the cells fill with it.
    // The table tab's group corner opens the dialog.
    DWORD picked = 0;
    bool panelOpened = false;
    session.OnModal(IDD_TABLEPROP, [&](HWND) {
        session.Tab(IDC_TABLEPROP_TAB).Select(1);
        session.Click(IDC_CELLPROP_COLOR);
        session.PumpUntilIdle();
        xPopupMenu* menu = xPopupMenu::GetActiveMenu();
        auto* panel = menu ? dynamic_cast<xColorPanel*>(menu->GetPanel()) : nullptr;
        panelOpened = panel != nullptr;
        if (panel && panel->GetStandardBoxes().GetCount() > 4)
        {
            picked = xColorPanel::kStandardColors[4];
            ClickInPopup(scenario::Centre(panel->GetStandardBoxes().GetAt(4)->m_rect));
        }
        session.PumpUntilIdle();
        session.Click(IDC_TABLEPROP_OK);
    });
    {
        // The table group's corner button, on the table tab.
        xToolbarButton* corner = nullptr;
        std::function<void(xBaseControlPanel*)> look = [&](xBaseControlPanel* panel) {
            if (corner || !panel) return;
            if (panel->isKindOf(xToolbarPanel::ID()) && panel->FindButton(epcmd::kInsertTable))
                corner = static_cast<xToolbarPanel*>(panel)->GetConerButton();
            else if (panel->isKindOf(xPanelList::ID()))
                for (xBaseControlPanel* c = static_cast<xPanelList*>(panel)->GetHead(); c; c = c->GetNext()) look(c);
        };
        main->GetDockManager()->EnumTabPanel(eptabs::kTabTable, look);
        ASSERT_NE(corner, nullptr) << "the table group has its corner button";
        ASSERT_TRUE(corner->IsVisible() && corner->GetButtonRect().Width() > 0);
        HWND bar = main->GetDockManager()->GetDockBar(kTableRibbonBar)->GetPanelWnd()->GetSafeHwnd();
        const zRect face = corner->GetButtonRect();
        RestAndClick(bar, POINT{(face.left + face.right) / 2, (face.top + face.bottom) / 2});
    }
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    ASSERT_TRUE(panelOpened) << "the colour button opened its panel";
    table = tui->GetActiveDataTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->m_crBack & 0xFFFFFF, picked & 0xFFFFFF) << "the table took the picked colour";
    agent->RedrawNow();
    session.PumpUntilIdle();
    const ui::Image filled = Shot("filled");
    // Inside the last cell, away from its text and lines.
    const POINT inside = screen(rect.right - w / 12, rect.bottom - (rect.bottom - rect.top) / 4);
    EXPECT_GT(Near(filled, inside, picked & 0xFFFFFF), 30) << "the cells fill with the colour";

    // Ctrl+Z takes back the colour, the split and the table, one at a time.
    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    table = tui->GetActiveDataTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->m_crBack & 0xFFFFFF, 0u);
    EXPECT_EQ(table->GetColCount(), 4);
    agent->RedrawNow();
    session.PumpUntilIdle();
    EXPECT_LT(Near(Shot("colour-undone"), inside, picked & 0xFFFFFF), 5);
    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    table = tui->GetActiveDataTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetColCount(), 3) << "the split is taken back";
    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    EXPECT_EQ(tui->GetActiveDataTable(), nullptr) << "and the table";
}
