// A teacher marks typed text as an exam question: three lines typed, F9 over the first two
// makes them a question (the first is numbered as one, the second is its text), F10 on the
// second makes that line its answer. Ctrl+Z twice gives the plain lines back, Ctrl+Y twice the
// question again; saved and opened again, the question and its answer are there.
#include "app/tests/scenarios/scenario.h"

#include <string>
#include <vector>

#include "app/shell/epdocument.h"
#include "document/doc/esdocument.h"
#include "document/exam/esques.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"

using scenario::Scenario;

namespace
{
const std::u16string kQuestion = u"Which number is larger?";
const std::u16string kAnswer = u"Seven";
const std::u16string kAfter = u"Some text after it";

int ClassOf(epDoc* doc, esPara* para)
{
    const esParaStyle* style = para->GetStyle(doc->GetDocument()->GetStyleSheet());
    return style ? style->GetExhead() : -1;
}
} // namespace

TEST_F(Scenario, ExamParts)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    Type(kQuestion);
    Key(VK_RETURN);
    Type(kAnswer);
    Key(VK_RETURN);
    Type(kAfter);
    session.Advance(1000);
    const std::u16string typed = kQuestion + u"\n" + kAnswer + u"\n" + kAfter;
    ExpectText(doc, typed, "typed");
    std::vector<esPara*> paras = Paragraphs(doc);
    ASSERT_EQ(paras.size(), 3u);
    const ui::Image plain = Shot("typed");

    // F9 over the first two lines: a question and its text.
    Key(VK_HOME, ui::kCtrl);
    Key(VK_DOWN, ui::kShift);
    Key(VK_F9);
    session.Advance(1000);
    ASSERT_NE(paras[0]->GetQues(), nullptr) << "F9 made a question";
    EXPECT_TRUE(paras[0]->GetQues()->IsBoundTo(paras[0]));
    EXPECT_EQ(ClassOf(doc, paras[0]), 1);
    ExpectText(doc, typed, "a question");
    const ui::Image question = Shot("question");
    EXPECT_NE(InkIn(question, LineOnFrame(paras[0])).dark, InkIn(plain, LineOnFrame(paras[0])).dark)
        << "the first line looks different as a question";
    EXPECT_EQ(paras[1]->GetQues(), paras[0]->GetQues()) << "the second line is the question's text";
    EXPECT_EQ(paras[1]->GetNature(), 8);

    // F10 on the second line: the question's answer.
    Key(VK_END, ui::kCtrl);
    Key(VK_UP);
    Key(VK_F10);
    session.Advance(1000);
    EXPECT_EQ(paras[1]->GetNature(), 9) << "F10 made an answer";
    EXPECT_EQ(paras[1]->GetQues(), paras[0]->GetQues()) << "of the question above";
    EXPECT_EQ(paras[2]->GetQues(), nullptr) << "the line after stays body text";

    // Two undos give the plain lines back, two redos the question and its answer again.
    for (int i = 0; i < 2; ++i)
    {
        Key('Z', ui::kCtrl);
        session.Advance(500);
    }
    ExpectText(doc, typed, "undone");
    for (esPara* p : Paragraphs(doc))
    {
        EXPECT_EQ(p->GetQues(), nullptr);
        EXPECT_EQ(p->GetNature(), 0);
    }
    for (int i = 0; i < 2; ++i)
    {
        Key('Y', ui::kCtrl);
        session.Advance(500);
    }
    EXPECT_EQ(ClassOf(doc, paras[0]), 1) << "redone";
    EXPECT_EQ(paras[1]->GetNature(), 9);
    EXPECT_EQ(paras[1]->GetQues(), paras[0]->GetQues());

    // Saved and opened again: the question, its class and its answer are in the file.
    epDoc* reopened = SaveNewAndReopen(UserFile("question.qrd"));
    ASSERT_NE(reopened, nullptr);
    const std::vector<esPara*> again = Paragraphs(reopened);
    ASSERT_EQ(again.size(), 3u);
    ASSERT_NE(again[0]->GetQues(), nullptr);
    EXPECT_TRUE(again[0]->GetQues()->IsBoundTo(again[0]));
    EXPECT_EQ(ClassOf(reopened, again[0]), 1);
    EXPECT_EQ(again[1]->GetNature(), 9);
    EXPECT_EQ(again[1]->GetQues(), again[0]->GetQues());
    EXPECT_EQ(again[2]->GetQues(), nullptr);

    EXPECT_EQ(Finish(), 0);
}
