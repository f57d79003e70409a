// A user underlines a line from the Home tab's underline picker: the line typed and selected,
// the picker's arrow clicked: a list of sixteen underline styles, each row showing its line; a
// click on the double underline's row: the text gets that style and ink runs under its whole
// width, below its baseline; Ctrl+Z takes it away again.
#include "app/tests/scenarios/scenario.h"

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
#include "ui/controls/xcustomepopupbutton.h"
#include "ui/frame/xdockbar.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xpanelwnd.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::Scenario;

namespace
{
const std::u16string kLine = u"Words to underline";
constexpr UINT kMainBar = 20000;
constexpr int kDoubleRow = 1;

bool IsDark(DWORD argb)
{
    return ((argb >> 16) & 0xFF) < 96 && ((argb >> 8) & 0xFF) < 96 && (argb & 0xFF) < 96;
}

// Pixel rows of the area whose dark pixels cover at least nine tenths of its width: the lines
// that run under a whole text, which no row of the letters themselves does.
std::vector<int> FullRows(const ui::Image& shot, const RECT& area)
{
    std::vector<int> rows;
    const int width = (int)(area.right - area.left);
    for (int y = (int)area.top; y < (int)area.bottom; ++y)
    {
        int dark = 0;
        for (int x = (int)area.left; x < (int)area.right; ++x)
            dark += IsDark(shot.Pixel(x, y)) ? 1 : 0;
        if (width > 0 && dark * 10 >= width * 9) rows.push_back(y);
    }
    return rows;
}
} // namespace

TEST_F(Scenario, UnderlinePicker)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    epDocView* view = ActiveDocView();
    ASSERT_NE(view, nullptr);
    Type(kLine);
    session.Advance(1000);
    ExpectText(doc, kLine, "typed");
    const std::vector<esPara*> paras = Paragraphs(doc);
    ASSERT_EQ(paras.size(), 1u);
    esTextUI* ui = view->GetAgent()->GetTUI(ES_TUI_ANY);
    ASSERT_NE(ui, nullptr);
    esStyleSheet* sheet = doc->GetDocument()->GetStyleSheet();

    RECT line = LineOnFrame(paras[0]);
    ASSERT_LT(line.top, line.bottom);
    line.bottom += 6; // an underline may sit in the gap under the line's box
    const ui::Image plain = Shot("typed");
    const scenario::Ink text = InkIn(plain, LineOnFrame(paras[0]));
    ASSERT_GT(text.dark, 50) << "the line shows in ink";
    RECT under = line;
    under.left = text.box.left;
    under.right = text.box.right;
    ASSERT_TRUE(FullRows(plain, under).empty()) << "nothing runs under the whole text yet";

    // The line selected from its end with Shift+Home.
    Key(VK_END);
    Key(VK_HOME, ui::kShift);
    session.Advance(1000);
    ASSERT_NE(ui->GetSelState(), 0) << "the keys selected the line";

    // The picker's arrow on the Home tab opens the list of underline styles.
    if (!MainToolButton(epcmd::kUnderline)) ShowMainToolPage(eptabs::kTabHome);
    xToolbarButton* picker = MainToolButton(epcmd::kUnderline);
    ASSERT_NE(picker, nullptr) << "the Home tab shows no underline picker";
    const zRect arrow = picker->GetPopupArea();
    HWND bar = main->GetDockManager()->GetDockBar(kMainBar)->GetPanelWnd()->GetSafeHwnd();
    RestAndClick(bar, POINT{(arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2});
    ASSERT_TRUE(WaitUntil([] { return xPopupMenu::GetActiveMenu() != nullptr; }, 3000))
        << "the arrow opened a list";
    xPopupMenu* menu = xPopupMenu::GetActiveMenu();
    ASSERT_NE(menu->GetPanel(), nullptr);
    std::vector<xCustomeButton*> rows;
    for (xToolbarButton* b = menu->GetPanel()->GetFirstButton(); b; b = b->GetNext())
        if (b->isKindOf(xCustomeButton::ID())) rows.push_back(static_cast<xCustomeButton*>(b));
    ASSERT_EQ(rows.size(), 16u) << "sixteen underline styles";

    // Each row shows its line, as the screen shows the list.
    const ui::Image list = Shot("underline-list", menu->GetSafeHwnd());
    ASSERT_TRUE(list.valid());
    for (xCustomeButton* row : rows)
    {
        const zRect r = row->GetButtonRect();
        EXPECT_GT(list.InkApart(RECT{r.left, r.top, r.right, r.bottom}, 90), r.Width() / 4)
            << "row " << row->GetIndex() << " shows its underline";
    }

    // The double underline's row clicked: the list closes and the text is underlined so.
    const zRect pick = rows[kDoubleRow]->GetButtonRect();
    RestAndClick(menu->GetSafeHwnd(), POINT{(pick.left + pick.right) / 2, (pick.top + pick.bottom) / 2});
    ASSERT_TRUE(WaitUntil([] { return xPopupMenu::GetActiveMenu() == nullptr; }, 3000))
        << "choosing closed the list";
    session.PumpUntilIdle();
    session.Advance(1000);
    for (int i : {0, 6, (int)kLine.size() - 1})
        EXPECT_EQ(sheet->GetFont(paras[0]->GetFontAt(i), 1.0f)->m_dwFlags & 0x1F00, 0x1100u)
            << "character " << i;
    Key(VK_END);
    session.Advance(1000);
    const ui::Image underlined = Shot("underlined");
    const std::vector<int> lines = FullRows(underlined, under);
    ASSERT_FALSE(lines.empty()) << "a line runs under the whole text";
    // Below the letters' middle: on the baseline's side, under the text, not through it.
    const int middle = (int)(text.box.top + text.box.bottom) / 2;
    EXPECT_GT(lines.front(), middle) << "under the text, not through it";

    // Ctrl+Z takes the underline away.
    Key('Z', ui::kCtrl);
    session.Advance(1000);
    EXPECT_EQ(sheet->GetFont(paras[0]->GetFontAt(3), 1.0f)->Is(ES_FONT_UNDERLINE), 0u);
    Key(VK_END);
    session.Advance(1000);
    EXPECT_TRUE(FullRows(Shot("undone"), under).empty()) << "Ctrl+Z took the lines away";
    session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
