// A new user types a choice question: its stem with an answer box "(  )" and three options, one
// paragraph each; the three options selected and copied reach another program as plain text,
// one paragraph after another joined by line breaks. Then a numbered question with its answer
// line is typed and marked up from the mark-up dialog's Save and execute; with its answer
// hidden, the hidden-paragraph manager's tree lists the answers, and unticking them shows the
// answer again.
#include "app/tests/scenarios/scenario.h"
#include "app/tests/scenarios/clipboardtext.h"
#include "app/tests/examdialogfixture.h"

#include <windows.h>

#include <string>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/exam/epdlghidemanager.h"
#include "app/exam/epdlgmarkupexam.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"

using scenario::Scenario;

namespace
{
const std::u16string kQuestion[] = {u"Which number is prime (  )", u"A. four", u"B. seven", u"C. nine"};
} // namespace

TEST_F(Scenario, ExamMarkup)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    for (size_t i = 0; i < std::size(kQuestion); ++i)
    {
        if (i) Key(VK_RETURN);
        Type(kQuestion[i]);
    }
    session.Advance(1000);
    ExpectText(doc, kQuestion[0] + u"\n" + kQuestion[1] + u"\n" + kQuestion[2] + u"\n" + kQuestion[3], "typed");
    const std::vector<esPara*> paras = Paragraphs(doc);
    ASSERT_EQ(paras.size(), 4u);
    const ui::Image typed = Shot("question-typed");
    ASSERT_TRUE(typed.valid());
    EXPECT_GT(InkIn(typed, LineOnFrame(paras[3])).dark, 0) << "the last option shows";

    // The three options: from the start of the second paragraph to the end of the last.
    Key(VK_HOME, ui::kCtrl);
    Key(VK_DOWN);
    Key(VK_HOME);
    Key(VK_END, ui::kCtrl | ui::kShift);
    esTextUI* ui = ActiveDocView()->GetAgent()->GetTUI(31);
    ASSERT_NE(ui, nullptr);
    ASSERT_EQ(ui->GetSelState(), 1);
    const ui::Image selected = Shot("options-selected");
    EXPECT_NE(InkIn(selected, LineOnFrame(paras[2])).dark, InkIn(typed, LineOnFrame(paras[2])).dark)
        << "the options show selected";
    Key('C', ui::kCtrl);
    EXPECT_EQ(scenario::ClipboardTextFromOutside([&](const std::function<bool()>& f) { WaitUntil(f, 6000); }),
              "A. four\r\nB. seven\r\nC. nine")
        << "Ctrl+C put the three options on the clipboard joined by line breaks";

    // A numbered question marked up with Save and execute; Enter at its end gives it a line
    // that becomes its answer.
    Key(VK_END, ui::kCtrl);
    Key(VK_RETURN);
    Type(u"1. 1+1=? A.1 B.2");
    session.Advance(1000);
    std::vector<esPara*> all = Paragraphs(doc);
    ASSERT_EQ(all.size(), 5u);
    Key(VK_HOME, ui::kShift);
    int heads = -1;
    session.OnModal(IDD_MARKUPEXAM, [&](HWND dialog) {
        heads = examfixture::HeadsOfMarkup(dialog).ticked;
        session.Click(IDC_MARKUP_RUN);
    });
    session.AnswerMessageBox(IDOK);
    Key(VK_F9, ui::kCtrl | ui::kShift);
    WaitUntil([&] { return session.PendingModals() == 0; }, 6000);
    session.PumpUntilIdle();
    session.Advance(1000);
    EXPECT_EQ(heads, 1) << "the plan's question head, ticked";
    all = Paragraphs(doc);
    ASSERT_EQ(all.size(), 5u);
    esPara* head = all[4];
    ASSERT_TRUE(head->IsQueHead()) << "the numbered line starts a question";
    Key(VK_END, ui::kCtrl);
    Key(VK_RETURN);
    Type(u"B");
    session.Advance(500);
    // The caret's paragraph: the question may hold more than the typed lines.
    esTextUI* text = ActiveDocView()->GetAgent()->GetTUI(31);
    ASSERT_NE(text, nullptr);
    esPara* answer = dynamic_cast<esPara*>(text->caret().Owner());
    ASSERT_NE(answer, nullptr);
    ASSERT_NE(answer, head);
    SendUnlessClicked(false, epcmd::kAnswer);
    session.Advance(500);
    ASSERT_EQ(answer->GetNature(), 9) << "the line is the question's answer";
    EXPECT_EQ(answer->GetQues(), head->GetQues());
    // The caret goes to the top, so that the shots of the answer's line hold only the text.
    Key(VK_HOME, ui::kCtrl);
    session.Advance(500);
    const ui::Image shown = Shot("answer-shown");
    ASSERT_TRUE(shown.valid());
    const RECT answerLine = LineOnFrame(answer);
    EXPECT_GT(InkIn(shown, answerLine).dark, 0) << "the answer shows";
    SendUnlessClicked(false, epcmd::kHideAnswers);
    session.Advance(1000);
    const ui::Image hidden = Shot("answer-hidden");
    const int shownInk = InkIn(shown, answerLine).dark;
    EXPECT_GT(shownInk, 0);
    ASSERT_TRUE(hidden.valid());
    esStyleSheet* sheet = doc->GetDocument()->GetStyleSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_NE(sheet->GetVisualState(9), 0) << "answers are hidden";
    EXPECT_EQ(InkIn(hidden, answerLine).dark, 0) << "the hidden answer is off the screen";

    // The manager lists the hidden answers ticked; Space on "Answers" unticks it, OK shows them.
    int listed = -1;
    session.OnModal(IDD_HIDEMANAGER, [&](HWND dialog) {
        auto* manager = static_cast<epDlgHideManager*>(CWnd::FromHandle(dialog));
        epCheckTreeCtrl& tree = manager->GetTree();
        HTREEITEM answers = nullptr;
        listed = 0;
        tree.EnumLeaves(nullptr, [&](HTREEITEM leaf) {
            ++listed;
            if (tree.GetItemData(leaf) == epDlgHideManager::LeafData(32, 0)) answers = leaf;
        });
        ASSERT_NE(answers, nullptr);
        ASSERT_NO_FATAL_FAILURE(examfixture::ToggleLeafByHand(session, tree, answers));
        EXPECT_EQ(tree.GetCheckState(answers), 0);
        session.Click(IDOK);
    });
    SendUnlessClicked(false, epcmd::kHiddenParagraphs);
    WaitUntil([&] { return session.PendingModals() == 0; }, 6000);
    session.PumpUntilIdle();
    session.Advance(1000);
    EXPECT_EQ(listed, 1) << "only the answers were hidden";
    const ui::Image back = Shot("answer-back");
    EXPECT_EQ(sheet->GetVisualState(9), 0) << "nothing stays hidden";
    EXPECT_EQ(InkIn(back, LineOnFrame(answer)).dark, shownInk) << "the answer is on the screen again";

    for (int i = 0; i < 6; ++i)
        session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
