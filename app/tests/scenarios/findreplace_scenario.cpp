// A new user replaces a word in a long lesson: a 20-page document opened, Ctrl+H, the word and
// its replacement typed into the panel's boxes, a click on the Replace all button; the count is
// read from the message, the replaced word is on the page the view turned to, and one
// Ctrl+Z in the view brings the word back everywhere. Then Ctrl+F, the word again and Enter:
// every match found, with its count. Last, the frame moved and sized, the program quit and
// started again: the frame comes back where it was.
#include "app/tests/scenarios/scenario.h"
#include "app/tests/scenarios/findpanel.h"
#include "app/tests/scenarios/longdocument.h"

#include <windows.h>

#include <string>

#include "app/agents/epuiviewagent.h"
#include "app/find/epcollectbox.h"
#include "app/find/epfindpanel.h"
#include "app/shell/epmainframe.h"
#include "app/view/epdocview.h"
#include "base/zsystem.h"
#include "document/doc/espagelist.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::ClickFindButton;
using scenario::ClickInto;
using scenario::Scenario;

namespace
{
size_t Count(const std::u16string& text, const std::u16string& word)
{
    size_t n = 0;
    for (size_t at = text.find(word); at != std::u16string::npos; at = text.find(word, at + word.size())) n++;
    return n;
}

} // namespace

TEST_F(Scenario, FindReplace)
{
    const std::string path = UserFile("lesson.qrd");
    ASSERT_GT(scenario::WriteLongDocument(path, 20,
                                          u"The body text of a long lesson, a paragraph of a few rows that wraps on the page, "
                                          u"with more words after it so that every row is full of letters."),
              0);
    const std::u16string arg = u"\"" + std::u16string(path.begin(), path.end()) + u"\"";
    ASSERT_TRUE(Start(arg));
    epDoc* doc = ActiveDocument();
    epDocView* view = ActiveDocView();
    ASSERT_NE(view, nullptr);
    const std::u16string original = Text(doc);
    const size_t words = Count(original, u"lesson");
    ASSERT_GT(words, 20u);
    epFindPanel* panel = OpenFindPanelByKey();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->GetFinder()->m_wndReplace.IsWindowVisible());
    ClickInto(session, panel->GetFinder()->m_wndFind);
    Type(u"lesson");
    ClickInto(session, panel->GetFinder()->m_wndReplace);
    Type(u"course");
    // The favourites shown with the word added to them (by their commands).
    panel->OnPanelCommand(EP_FIND_SHOW_FAVOURITES);
    panel->OnPanelCommand(EP_FIND_ADD_FAVOURITE);
    session.PumpUntilIdle();
    EXPECT_TRUE(panel->GetFinder()->m_wndCollect.IsWindowVisible());
    Shot("panel");
    ui::Image picture = session.Snapshot(panel->GetFinder()->m_hWnd);
    EXPECT_TRUE(picture.valid() && picture.SavePng(PicturePath("findpanel")));
    const size_t shown = session.MessageBoxTexts().size();
    xToolbarButton* replaceAll = panel->FindButton(EP_FIND_REPLACE_ALL);
    ASSERT_NE(replaceAll, nullptr);
    EXPECT_EQ(replaceAll->GetFlags() & 0x4, 0u) << "Replace all is enabled with a word to find";
    ClickFindButton(session, panel, EP_FIND_REPLACE_ALL);
    ASSERT_EQ(session.MessageBoxTexts().size(), shown + 1) << "the Replace all button reports its count";
    const std::string number = std::to_string(words);
    const std::u16string count = u"共替换 " + std::u16string(number.begin(), number.end()) + u" 处匹配内容。";
    EXPECT_NE(session.MessageBoxTexts().back().find(count), std::u16string::npos);
    const std::u16string replaced = Text(doc);
    EXPECT_EQ(Count(replaced, u"lesson"), 0u);
    EXPECT_EQ(Count(replaced, u"course"), words);
    // Back in the view, the wheel turns it on to later pages, which show the new word. (A click
    // on the page does not take the keys back from the panel's box: the view's click handling
    // leaves the focus where it is, so the keys are given to the view as the frame's activation
    // would.)
    view->SetFocus();
    session.PumpUntilIdle();
    RECT client{};
    ::GetClientRect(view->m_hWnd, &client);
    for (int i = 0; i < 80; i++) session.Wheel(view->m_hWnd, POINT{client.right / 3, client.bottom / 2}, -WHEEL_DELTA);
    session.PumpUntilIdle();
    EXPECT_GT(view->GetDeviceScrollPosition().y, client.bottom) << "the view shows a later page";
    Shot("replaced-later-page");

    // One Ctrl+Z in the view.
    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    ExpectText(doc, original, "after Ctrl+Z");
    Shot("undone");

    // Ctrl+F, the word and Enter: every match, counted.
    Key('F', ui::kCtrl);
    session.PumpUntilIdle();
    ClickInto(session, panel->GetFinder()->m_wndFind);
    Key('A', ui::kCtrl);
    Type(u"lesson");
    const size_t before = session.MessageBoxTexts().size();
    Key(VK_RETURN);
    session.PumpUntilIdle();
    ASSERT_EQ(session.MessageBoxTexts().size(), before + 1);
    EXPECT_NE(session.MessageBoxTexts().back().find(u"共找到 "), std::u16string::npos) << "find all reports its count";
    Shot("found");

    // A second favourite, ticked with a click on its row and moved up with the panel's button:
    // the server's pixels of the two rows change places.
    epCollectBox& favourites = panel->GetFinder()->m_wndCollect;
    ClickInto(session, panel->GetFinder()->m_wndFind);
    Key('A', ui::kCtrl);
    Type(u"row");
    ClickFindButton(session, panel, EP_FIND_ADD_FAVOURITE);
    ASSERT_EQ(favourites.GetItemCount(), 2);
    EXPECT_TRUE(favourites.GetItemData(1)->GetText() == u"lesson") << "the new one is first";
    const int h = favourites.GetItemHeight();
    RECT list{};
    ::GetClientRect(favourites.m_hWnd, &list);
    session.MoveTo(favourites.m_hWnd, POINT{list.right / 2, h + h / 2});
    session.Click(favourites.m_hWnd, POINT{list.right / 2, h + h / 2});
    ASSERT_EQ(favourites.GetItemData(1)->IsChecked(), 1) << "the click ticks the second row";
    session.MoveTo(panel->GetFinder()->m_hWnd, POINT{2, 2});
    const ui::Image ticked = session.Snapshot(favourites.m_hWnd);
    ticked.SavePng(PicturePath("favourites-ticked"));
    ClickFindButton(session, panel, EP_FIND_MOVE_UP);
    ASSERT_TRUE(favourites.GetItemData(0)->GetText() == u"lesson") << "moved up";
    const ui::Image moved = session.Snapshot(favourites.m_hWnd);
    moved.SavePng(PicturePath("favourites-moved"));
    ASSERT_TRUE(ticked.valid() && moved.valid());
    // Window rows: below the one-pixel frame, from where the first row is drawn.
    const int top = 1 + 2 * zPixel(1);
    int differ = 0, inked = 0;
    for (int y = 0; y < h; y++)
        for (int x = 1; x < ticked.width() - 1; x++)
        {
            differ += ticked.Pixel(x, top + y) != moved.Pixel(x, top + h + y);
            differ += ticked.Pixel(x, top + h + y) != moved.Pixel(x, top + y);
            inked += ticked.Pixel(x, top + y) != ticked.Pixel(x, top + h + y);
        }
    EXPECT_EQ(differ, 0) << "the rows' pixels swap";
    EXPECT_GT(inked, 0) << "the two rows differ";
    // The user moves and sizes the frame, quits and starts the program again: it comes back
    // where it was left, as the X server shows it.
    RECT left{};
    ::GetWindowRect(frame, &left);
    const RECT placed{left.left + 37, left.top + 23, left.right - 43, left.bottom - 37};
    ::SetWindowPos(frame, nullptr, placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top,
                   SWP_NOZORDER);
    session.PumpUntilIdle();
    if (doc->IsModified()) session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
    ASSERT_TRUE(Restart(arg));
    RECT again{};
    ::GetWindowRect(frame, &again);
    EXPECT_EQ(again.left, placed.left);
    EXPECT_EQ(again.top, placed.top);
    EXPECT_EQ(again.right, placed.right);
    EXPECT_EQ(again.bottom, placed.bottom);
    if (session.Road())
    {
        RECT seen{};
        EXPECT_TRUE(road.FindWindowNamed("lesson", seen)) << "no window named after the lesson on the X server";
        EXPECT_EQ(seen.left, placed.left);
        EXPECT_EQ(seen.top, placed.top);
        EXPECT_EQ(seen.right - seen.left, placed.right - placed.left);
        EXPECT_EQ(seen.bottom - seen.top, placed.bottom - placed.top);
    }
    Shot("restarted");
    EXPECT_EQ(Finish(), 0);
}
