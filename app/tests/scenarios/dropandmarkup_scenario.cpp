// A new user drags a word of one line to the next: it moves there; a Ctrl-drag of another word
// copies it. In a second document three numbered lines are marked up as questions with
// Ctrl+Shift+F9 and the mark-up dialog: the numbers leave the text and each question draws its
// own; the three questions are laid out in two columns. (Drags from other programs do not
// exist on this platform's OLE, so a file dropped from outside is not part of it.)
#include "app/tests/scenarios/scenario.h"

#include <windows.h>

#include <string>
#include <vector>

#include "app/exam/epdlgmarkupexam.h"
#include "app/shell/epmainframe.h"
#include "app/view/epdocview.h"
#include "document/para/espara.h"
#include "platform/user/include/user_backend.h"

using scenario::Scenario;

namespace
{
// The drag's hand inside its loop: two moves to the point (the first enters the view) and the
// release there, Ctrl held around them with ctrl.
void DragHand(ui::Session& session, POINT to, bool ctrl)
{
    auto key = [&](UINT message) {
        if (ui::InputRoad* road = session.Road())
            road->Key(message, VK_CONTROL, 0);
        else
            PlatformInjectKey(message, VK_CONTROL, 0);
    };
    auto mouse = [&](UINT message, POINT at, WPARAM keys) {
        if (ui::InputRoad* road = session.Road())
            road->Mouse(message, at, keys);
        else
            PlatformInjectMouse(message, at, keys);
    };
    if (ctrl) key(WM_KEYDOWN);
    mouse(WM_MOUSEMOVE, POINT{to.x + 2, to.y}, MK_LBUTTON);
    mouse(WM_MOUSEMOVE, to, MK_LBUTTON);
    mouse(WM_LBUTTONUP, to, 0);
    if (ctrl) key(WM_KEYUP);
    if (ui::InputRoad* road = session.Road()) road->Settle();
}
} // namespace

TEST_F(Scenario, DropAndMarkUp)
{
    ASSERT_TRUE(Start());
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    Type(u"Alpha beta gamma");
    Key(VK_RETURN);
    Type(u"delta epsilon");
    session.Advance(1000);
    std::vector<esPara*> paras = Paragraphs(doc);
    ASSERT_EQ(paras.size(), 2u);
    epDocView* view = ActiveDocView();
    ASSERT_NE(view, nullptr);
    const HWND hwnd = view->GetSafeHwnd();

    // "beta" chosen by a double click, then held and dragged behind "delta ".
    auto dragWord = [&](int index, bool ctrl) {
        const POINT word = ClientAtChar(view, paras[0], index);
        const POINT target = ClientAtChar(view, paras[1], 6);
        session.Advance(2000);
        session.MoveTo(hwnd, word);
        QuickClick(hwnd, word);
        QuickClick(hwnd, word);
        if (ui::InputRoad* road = session.Road()) road->Settle();
        session.PumpUntilIdle();
        session.Advance(1000);
        POINT from = word, to = target;
        ::ClientToScreen(hwnd, &from);
        ::ClientToScreen(hwnd, &to);
        session.OnModal([](HWND) { return true; }, [&, to, ctrl](HWND) { DragHand(session, to, ctrl); });
        if (ui::InputRoad* road = session.Road())
        {
            road->Mouse(WM_MOUSEMOVE, from, 0);
            road->Mouse(WM_LBUTTONDOWN, from, MK_LBUTTON);
            road->Settle();
        }
        else
        {
            PlatformInjectMouse(WM_MOUSEMOVE, from, 0);
            PlatformInjectMouse(WM_LBUTTONDOWN, from, MK_LBUTTON);
        }
        WaitUntil([&] { return session.PendingModals() == 0; }, 6000);
        session.PumpUntilIdle();
        session.Advance(1000);
    };
    dragWord(7, false);
    ExpectText(doc, u"Alpha  gamma\ndelta betaepsilon", "the word moved to the next line");
    const ui::Image moved = Shot("word-moved");
    ASSERT_TRUE(moved.valid());
    EXPECT_GT(InkIn(moved, LineOnFrame(paras[1])).dark, 0);

    dragWord(8, true);
    ExpectText(doc, u"Alpha  gamma\ndelta gammabetaepsilon", "the Ctrl-dragged word was copied");

    // Three numbered lines marked up as questions.
    epDoc* exam = NewDocument();
    ASSERT_NE(exam, nullptr);
    const std::u16string lines[] = {u"1.Which number is prime", u"2.Which number is even", u"3.Which number is odd"};
    for (size_t i = 0; i < std::size(lines); ++i)
    {
        if (i) Key(VK_RETURN);
        Type(lines[i]);
    }
    session.Advance(1000);
    paras = Paragraphs(exam);
    ASSERT_EQ(paras.size(), 3u);
    Key('A', ui::kCtrl);
    session.OnModal(IDD_MARKUPEXAM, [&](HWND) { session.Click(IDOK); });
    session.AnswerMessageBox(IDOK);
    Key(VK_F9, ui::kCtrl | ui::kShift);
    WaitUntil([&] { return session.PendingModals() == 0; }, 6000);
    session.PumpUntilIdle();
    session.Advance(1000);
    for (size_t i = 0; i < paras.size(); ++i) EXPECT_TRUE(paras[i]->IsQueHead()) << i;
    ExpectText(exam, u"Which number is prime\nWhich number is even\nWhich number is odd", "the typed numbers left");
    const ui::Image marked = Shot("marked-up");
    ASSERT_TRUE(marked.valid());
    for (esPara* para : paras) EXPECT_GT(InkIn(marked, LineOnFrame(para)).dark, 0) << "each question shows";

    // Two columns for the three questions.
    main->SendMessage(WM_COMMAND, EP_ID_CHOICE_COLUMNS_FIRST + 2, 0);
    session.PumpUntilIdle();
    for (esPara* para : paras) EXPECT_EQ(para->GetColumns(), 2);
    Shot("two-columns");

    for (int i = 0; i < 6; ++i) session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
