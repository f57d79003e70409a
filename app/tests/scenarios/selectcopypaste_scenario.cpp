// A user copies a word from one document into another: a line typed into a new document, a
// double click on a word selects it and the screen shows it selected, Ctrl+C; a second new
// document, Ctrl+V, and the word stands in its first line, in ink on the screen.
#include "app/tests/scenarios/scenario.h"

#include <windows.h>

#include <string>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"

using scenario::Scenario;

namespace
{
// The view's client point over character `index` of the paragraph, halfway down its row, with
// the caret put back where it was.
POINT OverCharacter(epDocView* view, esPara* para, int index)
{
    epUIViewAgent* agent = view->GetAgent();
    esTextUI* ui = agent->GetTUI(31);
    const esCaret saved = ui->caret();
    ui->CancelSel(ePos(para, index, ES_TRIM_NORMAL));
    ui->UpdateSelInfo(1, 0);
    POINT pts[4]{};
    ui->GetPointsOfCaret(pts);
    agent->DocPointsToClient(pts, 4, -1);
    ui->CancelSel(ePos(saved.Owner(), saved.Pos(), ES_TRIM_NORMAL));
    return POINT{pts[0].x + 2, (pts[0].y + pts[3].y) / 2};
}

esPara* FirstPara(epDoc* doc)
{
    esPara* first = nullptr;
    doc->GetDocument()->EnumParagraphs([&](esPara* para) { return first = para, 1; }, 0);
    return first;
}
} // namespace

TEST_F(Scenario, SelectCopyPaste)
{
    ASSERT_TRUE(Start());
    epDoc* source = NewDocument();
    ASSERT_NE(source, nullptr);
    epDocView* view = ActiveDocView();
    ASSERT_NE(view, nullptr);
    Type(u"Copy these words here");
    ASSERT_EQ(Text(source), u"Copy these words here");
    esPara* para = FirstPara(source);
    ASSERT_NE(para, nullptr);

    // The word "these" (characters 5 to 10), inside it and on either side.
    const POINT inWord = OverCharacter(view, para, 7);
    const POINT wordStart = OverCharacter(view, para, 5);
    const POINT wordEnd = OverCharacter(view, para, 10);
    const POINT later = OverCharacter(view, para, 17);
    const RECT client = ViewOnFrame();
    session.Advance(1000);
    const ui::Image before = Shot("typed-line");
    // Both clicks go out before the program handles the first press: a press on text follows
    // the mouse in a loop of its own until its release arrives.
    session.MoveTo(view->m_hWnd, inWord);
    POINT screen = inWord;
    ::ClientToScreen(view->m_hWnd, &screen);
    for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP})
    {
        if (ui::InputRoad* road = session.Road())
            road->Mouse(message, screen, 0);
        else
            PlatformInjectMouse(message, screen, 0);
    }
    if (ui::InputRoad* road = session.Road()) road->Settle();
    session.PumpUntilIdle();
    esTextUI* ui = view->GetAgent()->GetTUI(31);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(std::u16string(ui->GetSngleSelString().GetString()), u"these") << "the double click selects the word";
    const ui::Image selected = Shot("word-selected");
    ASSERT_TRUE(before.valid() && selected.valid());
    // What the screen shows: the word's pixels changed, the word after it did not.
    int changedWord = 0, changedLater = 0;
    const int y = client.top + inWord.y;
    for (int x = client.left + wordStart.x + 1; x < client.left + wordEnd.x - 1; ++x)
        if (before.Pixel(x, y) != selected.Pixel(x, y)) changedWord++;
    for (int x = client.left + later.x; x < client.left + later.x + 12; ++x)
        if (before.Pixel(x, y) != selected.Pixel(x, y)) changedLater++;
    EXPECT_GT(changedWord, (wordEnd.x - wordStart.x) / 2) << "the selected word shows selected";
    EXPECT_EQ(changedLater, 0) << "nothing else shows selected";

    Key('C', ui::kCtrl);
    epDoc* target = NewDocument();
    ASSERT_NE(target, nullptr);
    ASSERT_NE(target, source);
    Key('V', ui::kCtrl);
    EXPECT_EQ(Text(target), u"these") << "Ctrl+V put the copied word into the second document";
    const ui::Image pasted = Shot("pasted");
    ASSERT_TRUE(pasted.valid());
    const RECT line = FirstLineOnFrame(target);
    EXPECT_GT(InkIn(pasted, line).dark, 20) << "the pasted word shows in the first line";

    session.AnswerMessageBox(IDNO);
    session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
