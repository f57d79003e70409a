// The controller's selection conversions and count: blank runs, punctuation and the character
// counters act on the selected ranges only and keep the caret inside its line.
#include <gtest/gtest.h>
#include <string>

#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/edit/tests/boundtable_fixture.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/style/eskinsoku.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esline_fixture.h"

namespace
{
struct Revising : edittest::BoundTable
{
    explicit Revising(std::initializer_list<std::u16string> texts) : BoundTable(texts) {}
    // Selects within a single paragraph; `to` is exclusive, so 0 to 9 covers all nine characters
    // of the first test's opening text.
    void Select(int para, int from, int to) { ui.GetSelector()->Select(body.Para(para), from, to); }
};
} // namespace

TEST(SelectionRevision, BlankRunsGoOnlyInsideTheSelection)
{
    Revising r({u"  a   b  ", u"x   y"});
    r.Select(0, 0, 9);
    // Six blanks go: both leading ones, two of the three between the letters, and both trailing
    // ones. One blank stays as the separator.
    EXPECT_EQ(r.ui.RemoveSpaceCharacters(7), 6u);
    EXPECT_EQ(linetest::Text(*r.body.Para(0)), u"a b");
    EXPECT_EQ(linetest::Text(*r.body.Para(1)), u"x   y") << "not selected";
    // The paragraph shrinks from nine characters to three, so a caret left at the old selection
    // end would point past the text.
    EXPECT_LE(r.ui.caret().Pos(), r.body.Para(0)->length()) << "the caret stays inside its line";
    // The caret moves to the paragraph that still has a run of three blanks, so the 0 below comes
    // from the missing selection and not from a lack of blanks.
    r.ui.CancelSel(ePos(r.body.Para(1), 0, ES_TRIM_NORMAL));
    EXPECT_EQ(r.ui.RemoveSpaceCharacters(7), 0u) << "no selection";
}

TEST(SelectionRevision, PunctuationAndOtherCommands)
{
    Revising r({u"a, b", u"c, d"});
    r.Select(0, 0, 4);
    EXPECT_EQ(r.ui.OnReviseContents(681, 0), 1);
    // The comma turns full-width and the blank after it goes, so four characters become three.
    EXPECT_EQ(linetest::Text(*r.body.Para(0)), u"a\uFF0Cb");
    EXPECT_EQ(linetest::Text(*r.body.Para(1)), u"c, d");
    r.Select(1, 0, 4);
    EXPECT_EQ(r.ui.OnReviseContents(680, 0), 0) << "not a revision command";
    EXPECT_EQ(linetest::Text(*r.body.Para(1)), u"c, d");
}

TEST(SelectionRevision, CountsTheSelectedCharacters)
{
    Revising r({u"abc def"});
    esCharInfo info(r.doc.GetStyleSheet());
    r.ui.CancelSel(ePos(r.body.Para(0), 0, ES_TRIM_NORMAL));
    EXPECT_EQ(r.ui.CountCharacters(&info), 0) << "no selection";
    r.Select(0, 1, 6);
    // The result only tells that counting took place; the totals are in `info`. The range covers
    // "bc de", four letters and one blank.
    EXPECT_EQ(r.ui.CountCharacters(&info), 1);
    EXPECT_EQ(info.m_nCount[esCharInfo::LATIN], 4);
    EXPECT_EQ(info.m_nCount[esCharInfo::SPACE], 1);
}
