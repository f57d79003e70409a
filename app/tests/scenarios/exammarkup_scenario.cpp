// A new user types a choice question: its stem with an answer box "(  )" and three options, one
// paragraph each; the three options selected and copied reach another program as plain text,
// one paragraph after another joined by line breaks. (The exam tab's mark-up command joins this
// scenario when it is built; the mark-up itself is tested through the controller.)
#include "app/tests/scenarios/scenario.h"
#include "app/tests/scenarios/clipboardtext.h"

#include <windows.h>

#include <string>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"

using scenario::Scenario;

namespace
{
const std::u16string kQuestion[] = {u"Which number is prime (  )", u"A. four", u"B. seven", u"C. nine"};
} // namespace

TEST_F(Scenario, ExamMarkup)
{
    ASSERT_TRUE(Start());
    epDoc* doc = NewDocument();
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

    for (int i = 0; i < 6; ++i)
        session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
