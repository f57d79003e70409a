// A teacher gives a question room for the answer: two lines typed become a question (F9), the
// page tab's blank menu gives it one line of answer space, and the question's properties,
// chosen from the question menu, make that space five lines high: the line after the question
// moves down on the screen. Ctrl+Z gives the one line back.
#include "app/tests/scenarios/scenario.h"
#include "app/tests/examdialogfixture.h"

#include <string>
#include <vector>

#include "app/exam/epdlgblanks.h"
#include "app/shell/epcommandids.h"
#include "app/shell/eptoolbartabs.h"
#include "document/exam/esques.h"
#include "document/para/espara.h"

using scenario::Scenario;

namespace
{
const std::u16string kQuestion = u"Name a prime number.";
const std::u16string kText = u"Between ten and twenty.";
const std::u16string kAfter = u"The next part of the paper";
} // namespace

TEST_F(Scenario, ExamCommands)
{
    ASSERT_TRUE(Start());
    FillScreenByCaption();
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    Type(kQuestion);
    Key(VK_RETURN);
    Type(kText);
    Key(VK_RETURN);
    Type(kAfter);
    session.Advance(1000);
    std::vector<esPara*> paras = Paragraphs(doc);
    ASSERT_EQ(paras.size(), 3u);

    // F9 over the first two lines makes them a question.
    Key(VK_HOME, ui::kCtrl);
    Key(VK_DOWN, ui::kShift);
    Key(VK_F9);
    session.Advance(1000);
    esQues* ques = paras[0]->GetQues();
    ASSERT_NE(ques, nullptr) << "F9 made a question";
    Key(VK_HOME, ui::kCtrl);
    Key(VK_DOWN);
    session.Advance(500);

    // One line of answer space from the blank menu of the page tab.
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabPage));
    const bool chosen = ChooseInMainToolMenu(epcmd::kBlankSpace, epcmd::kNoBlank);
    // The schemes' entries may lie past the menu's shown part: the menu goes, the command is sent.
    if (!chosen && PopupWindow()) Key(VK_ESCAPE);
    session.PumpUntilIdle();
    SendUnlessClicked(chosen, epcmd::kNoBlank);
    session.Advance(1000);
    paras = Paragraphs(doc);
    ASSERT_EQ(paras.size(), 4u) << "an answer-space paragraph after the question";
    esPara* after = paras.back();
    ASSERT_EQ(ques->GetBlankPercent(), 100);
    const RECT before = LineOnFrame(after);
    const ui::Image oneLine = Shot("one-line-of-space");
    ASSERT_TRUE(oneLine.valid());
    EXPECT_GT(InkIn(oneLine, before).dark, 0) << "the line after the question shows";

    // The question's properties: five lines of space.
    std::u16string shown;
    session.OnModal(IDD_EXAMPROP, [&](HWND) {
        HWND page = nullptr;
        shown = examfixture::BlankHeightShown(session, page);
        ASSERT_NE(page, nullptr) << "the blank-space page";
        ::SetDlgItemTextW(page, IDC_BLANK_BEST, u"5.00");
        session.Click(IDOK);
    });
    SendUnlessClicked(ChooseInMainToolMenu(epcmd::kQuestion, epcmd::kQuestionProperties), epcmd::kQuestionProperties);
    session.ExpectModalsDone();
    session.Advance(1000);
    EXPECT_EQ(shown, u"1.00") << "the dialog showed the question's height";
    EXPECT_EQ(ques->GetBlankPercent(), 500);
    const RECT moved = LineOnFrame(after);
    EXPECT_GT(moved.top, before.top + (before.bottom - before.top) * 3) << "four more lines of space";
    const ui::Image fiveLines = Shot("five-lines-of-space");
    ASSERT_TRUE(fiveLines.valid());
    EXPECT_GT(InkIn(fiveLines, moved).dark, 0) << "the line after shows lower down";
    EXPECT_GT(ChangedPixels(oneLine, fiveLines, before), 0) << "where it stood, the screen changed";

    // Ctrl+Z: one line of space again.
    Key('Z', ui::kCtrl);
    session.Advance(1000);
    EXPECT_EQ(ques->GetBlankPercent(), 100);
    EXPECT_EQ(LineOnFrame(after).top, before.top);

    for (int i = 0; i < 6; ++i)
        session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
