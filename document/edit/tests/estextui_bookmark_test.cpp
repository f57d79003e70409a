// The controller's bookmark at the caret: only in a paragraph, with a caret or a text selection,
// which it drops without deleting anything.
#include <gtest/gtest.h>
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/edit/tests/sel_fixture.h"
#include "document/layout/estmplmark.h"
#include "document/text/eschrobj.h"

using seltest::Paras;

// The paragraphs are built anew for every case, so a mark put in by one case cannot shift the
// positions of the next.
TEST(ControllerBookmark, AMarkGoesInAtTheCaretOfAParagraphOnly)
{
    struct Case
    {
        const char* what;
        int line1, from, line2, to;
        int inserted;
        // A value of -1 stands for the caret's place as read just before the insertion. The range
        // case uses it so as not to fix which end of the selection holds the caret.
        int at; // where the mark stands (the caret's place)
    };
    const Case cases[] = {
        {"a caret in a paragraph", 0, 2, 0, 2, 1, 2},
        {"a range in a paragraph, kept whole", 0, 1, 0, 4, 1, -1},
        {"a caret on a formula line", 1, 2, 1, 2, 0, 0},
    };
    for (const Case& c : cases)
    {
        Paras p({u"first", u"second"});
        // Type 3 turns the second line into the formula line of the last case; the first line
        // stays a paragraph.
        p.line(1)->SetType(3);
        esTextUI ui(nullptr);
        ui.SetTextUI(&p.box);
        esSelector* sel = ui.GetSelector();
        if (c.line1 == c.line2 && c.from == c.to)
            sel->CancelSel(p.at(c.line1, c.from));
        else
            sel->Select(p.at(c.line1, c.from), p.at(c.line2, c.to), 0);
        esTextLine* line = p.line(c.line1);
        const int length = line->length();
        // Length and caret are read before the call, because the insertion drops the selection and
        // adds a character to the line.
        const int caret = ui.caret().Pos();
        ASSERT_EQ(ui.InsertBookMark(9), c.inserted) << c.what;
        if (!c.inserted)
        {
            EXPECT_EQ(line->length(), length) << c.what;
            // The refused case ends here, so it has to let go of the box itself, as the normal way
            // out does at the end of the loop.
            ui.SetTextUI(nullptr);
            continue;
        }
        const int at = c.at < 0 ? caret : c.at;
        // For the range 1 to 4 in "first" the length goes from 5 to 6: the three selected
        // characters are still there beside the mark.
        EXPECT_EQ(line->length(), length + 1) << c.what << ": nothing deleted";
        EXPECT_EQ(line->GetAt(at), ES_CHR_BOOKMARK) << c.what;
        esChrObj* obj = line->GetChrObj(at);
        ASSERT_NE(obj, nullptr) << c.what;
        ASSERT_TRUE(obj->isKindOf(esTmplBookMark::ID())) << c.what;
        EXPECT_EQ(static_cast<esTmplBookMark*>(obj)->GetNameIndex(), 9) << c.what;
        EXPECT_EQ(ui.GetSelState(), ES_SS_CARET) << c.what << ": the selection is dropped";
        EXPECT_EQ(ui.caret().Owner(), line) << c.what;
        EXPECT_EQ(ui.caret().Pos(), at) << c.what << ": the caret before the mark";
        ui.SetTextUI(nullptr);
    }
}
