// A user's right click on typed text: the text menu opens where the mouse is, its captions in
// ink on the screen inside the menu's rectangle; choosing Copy there, then pasting in a new line,
// shows the text twice.
#include "app/tests/scenarios/scenario.h"

#include <windows.h>

#include <cstdlib>
#include <string>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"
#include "document/edit/estextui.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::Scenario;

namespace
{
const UINT kCopy = 57634;

// The view's client point halfway down the first row of the paragraph, a little into its text.
POINT IntoFirstRow(epDocView* view, esPara* para)
{
    const RECT row = para->GetFirstRow()->m_rcRow;
    POINT at{row.left + 400, (row.top + row.bottom) / 2};
    return view->GetAgent()->DocToClient(at, -1);
}

esPara* NthPara(epDoc* doc, int n)
{
    esPara* found = nullptr;
    int i = 0;
    doc->GetDocument()->EnumParagraphs([&](esPara* para) { return i++ == n ? (found = para, 1) : 0; }, 0);
    return found;
}
} // namespace

TEST_F(Scenario, MouseAndMenus)
{
    ASSERT_TRUE(Start());
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    epDocView* view = ActiveDocView();
    ASSERT_NE(view, nullptr);
    const std::u16string line = u"A line to copy";
    Type(line);
    ASSERT_EQ(Text(doc), line);
    Key('A', ui::kCtrl);
    esTextUI* ui = view->GetAgent()->GetTUI(31);
    ASSERT_NE(ui, nullptr);
    ASSERT_EQ(ui->GetSelState(), 1) << "the line is selected";

    // A right click on the selected line.
    esPara* first = NthPara(doc, 0);
    ASSERT_NE(first, nullptr);
    POINT at = IntoFirstRow(view, first);
    session.Advance(1000);
    session.MoveTo(view->m_hWnd, at);
    POINT screen = at;
    ::ClientToScreen(view->m_hWnd, &screen);
    if (ui::InputRoad* road = session.Road())
    {
        road->Mouse(WM_RBUTTONDOWN, screen, MK_RBUTTON);
        road->Mouse(WM_RBUTTONUP, screen, 0);
        road->Settle();
    }
    else
    {
        PlatformInjectMouse(WM_RBUTTONDOWN, screen, MK_RBUTTON);
        PlatformInjectMouse(WM_RBUTTONUP, screen, 0);
    }
    session.PumpUntilIdle();
    ASSERT_TRUE(WaitUntil([] { return xPopupMenu::GetActiveMenu() != nullptr; }, 3000)) << "the right click opened a menu";
    xPopupMenu* menu = xPopupMenu::GetActiveMenu();
    xBasePopupPanel* entries = menu->GetPanel();
    ASSERT_NE(entries, nullptr);
    for (UINT id : {57635u, kCopy, 57637u, 32900u}) EXPECT_NE(entries->FindButton(id), nullptr) << "the text menu offers " << id;
    RECT shown;
    ::GetWindowRect(menu->GetSafeHwnd(), &shown);
    EXPECT_LE(std::abs(shown.left - screen.x), 40) << "the menu opens at the mouse";
    EXPECT_LE(std::abs(shown.top - screen.y), 40);
    xToolbarButton* copy = entries->FindButton(kCopy);
    ASSERT_NE(copy, nullptr);
    WaitUntil([&] { return !(copy->GetFlags() & 0x4); }, 3000);
    EXPECT_FALSE(copy->GetFlags() & 0x4) << "Copy is offered for the selection";

    // The captions as the screen shows them: ink in the menu's rectangle, and in Copy's entry.
    const ui::Image menuShot = Shot("text-menu", menu->GetSafeHwnd());
    ASSERT_TRUE(menuShot.valid());
    EXPECT_GT(menuShot.InkApart(RECT{0, 0, menuShot.width(), menuShot.height()}, 90), 50) << "the menu shows its entries";
    const zRect copyRect = copy->GetButtonRect();
    EXPECT_GT(menuShot.InkApart(RECT{copyRect.left, copyRect.top, copyRect.right, copyRect.bottom}, 90), 10)
        << "Copy's caption shows";

    // Copy chosen, then a new line and Ctrl+V: the text twice.
    RestAndClick(menu->GetSafeHwnd(), POINT{(copyRect.left + copyRect.right) / 2, (copyRect.top + copyRect.bottom) / 2});
    ASSERT_TRUE(WaitUntil([] { return xPopupMenu::GetActiveMenu() == nullptr; }, 3000)) << "choosing closed the menu";
    session.PumpUntilIdle();
    Key(VK_END, ui::kCtrl);
    Key(VK_RETURN);
    Key('V', ui::kCtrl);
    ExpectText(doc, line + u"\n" + line, "after Copy from the menu and a paste in a new line");
    const ui::Image twice = Shot("pasted-twice");
    ASSERT_TRUE(twice.valid());
    for (int n = 0; n < 2; ++n)
    {
        esPara* para = NthPara(doc, n);
        ASSERT_NE(para, nullptr) << n;
        EXPECT_GT(InkIn(twice, LineOnFrame(para)).dark, 20) << "line " << n << " shows the text";
    }

    session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
