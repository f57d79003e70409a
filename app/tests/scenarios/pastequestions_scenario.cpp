// A user pastes questions copied from another document: with two questions (each a stem and its
// answer) on the clipboard, Ctrl+V in a new document puts them after the typed line, the screen
// shows their text below it, and a saved, reopened document still holds them as questions. One
// of them selected there and copied with Ctrl+C goes into another new document alone.
#include "app/tests/scenarios/scenario.h"
#include "app/tests/scenarios/copiedquestions.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/shell/epdocument.h"
#include "document/core/essettings.h"
#include "document/doc/esdocpage.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/testing/pages_fixture.h"

using scenario::Scenario;

namespace
{
// Whether the document's paragraph with the text heads a question.
bool HeadsQuestion(epDoc* doc, const std::u16string& text)
{
    bool found = false;
    doc->GetDocument()->EnumParagraphs(
        [&](esPara* para) {
            std::u16string line;
            for (int i = 0; i < para->length(); ++i)
                line += para->GetAt(i);
            if (line == text) found = para->GetExamHead() == para;
            return 0;
        },
        0);
    return found;
}
} // namespace

TEST_F(Scenario, PasteQuestions)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    Type(u"Questions");
    UINT format = 0;
    HGLOBAL block = scenario::CopiedQuestions(
        {u"Which planet is red?", u"Mars.", u"How many legs has a spider?", u"Eight."}, format);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(format, esSetting::YGK_MultExamData);
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ASSERT_NE(::SetClipboardData(format, block), nullptr);
    ::CloseClipboard();

    const RECT view = ViewOnFrame();
    const RECT first = FirstLineOnFrame(doc);
    // Below the typed line, where the questions will stand.
    const RECT below{first.left, first.bottom + 2, view.right - 20, std::min<LONG>(first.bottom + 160, view.bottom)};
    const ui::Image before = Shot("before-paste");
    ASSERT_TRUE(before.valid());

    Key('V', ui::kCtrl);
    const std::u16string expected =
        u"Questions\nWhich planet is red?\nMars.\nHow many legs has a spider?\nEight.";
    ASSERT_TRUE(WaitUntil([&] { return Text(doc) == expected; }, 5000))
        << "Ctrl+V put no questions into the text: " << testsupport::U8(Text(doc));
    EXPECT_TRUE(HeadsQuestion(doc, u"Which planet is red?"));
    const ui::Image after = Shot("pasted");
    ASSERT_TRUE(after.valid());
    EXPECT_GT(InkIn(after, below).dark, InkIn(before, below).dark + 100) << "the questions show below the line";

    epDoc* again = SaveNewAndReopen(UserFile("questions.qrd"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Text(again), expected) << "the reopened document keeps the questions";
    EXPECT_TRUE(HeadsQuestion(again, u"How many legs has a spider?"));

    // The first question selected with the keys (its stem and its answer) and copied with
    // Ctrl+C: the clipboard holds one question beside the program's text, which Ctrl+V in a
    // new, empty document takes first; the question's text shows there.
    Key(VK_HOME, ui::kCtrl);
    Key(VK_DOWN);
    Key(VK_HOME);
    // Shift+End would start again from the caret's line: the answer is taken letter by letter.
    Key(VK_DOWN, ui::kShift);
    for (int i = 0; i < 5; ++i)
        Key(VK_RIGHT, ui::kShift);
    Shot("question-selected");
    Key('C', ui::kCtrl);
    session.PumpUntilIdle();
    EXPECT_TRUE(::IsClipboardFormatAvailable(esSetting::YGK_SnglExamData)) << "Ctrl+C copied one question";
    epDoc* fresh = NewDocument();
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh, again);
    const RECT top = FirstLineOnFrame(fresh);
    const RECT lines{top.left, top.top, view.right - 20, std::min<LONG>(top.top + 120, view.bottom)};
    const ui::Image empty = Shot("new-document");
    Key('V', ui::kCtrl);
    ASSERT_TRUE(WaitUntil([&] { return Text(fresh).rfind(u"Which planet is red?\nMars.", 0) == 0; }, 5000))
        << "Ctrl+V put the copied question first: " << testsupport::U8(Text(fresh));
    EXPECT_EQ(Text(fresh).find(u"spider"), std::u16string::npos) << "only the selected question was copied";
    EXPECT_GT(InkIn(Shot("question-pasted"), lines).dark, InkIn(empty, lines).dark + 50) << "the question shows";

    session.AnswerMessageBox(IDNO);
    session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
