// The line-break clean-up over a selection: breaks joined or turned into paragraph breaks, the
// smart mode's exceptions, the count, and one undo step back to the stored bytes.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "document/core/esundo.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/edit/tests/boundtable_fixture.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/esobject_fixture.h"
#include "document/text/escaret.h"

using linetest::Text;

namespace
{
// One paragraph bound to a document and a controller. A split adds paragraphs to the body, which
// Paras shows as "|", while a break that stays is still a "\n" in the text.
struct BreaksBody : edittest::BoundTable
{
    explicit BreaksBody(const std::u16string& text) : BoundTable({text}) {}
    // The paragraphs' texts joined by "|".
    std::u16string Paras() const { return body.Texts(); }
};
} // namespace

TEST(LineBreakRemoval, TheSelectedBreaksAreJoinedOrSplitByTheMode)
{
    // The count covers breaks that were joined as well as those that were split. In "a\nb.\nc" the
    // first break follows a letter and vanishes, the second follows a full stop and splits, giving
    // "ab.|c" and a count of 2. A break kept before "=" is not counted.
    const struct
    {
        const char* what;
        std::u16string text;
        int mode;
        UINT count;
        std::u16string after;
    } cases[] = {
        {"no breaks", u"abc def", 1, 0, u"abc def"},
        {"no breaks, every break", u"abc def", 0, 0, u"abc def"},
        {"smart: after a letter the lines join", u"ab\ncd", 1, 1, u"abcd"},
        {"smart: after a full stop the paragraph splits", u"end.\nnext", 1, 1, u"end.|next"},
        {"smart: after an ideographic full stop it splits", u"a\u3002\nb", 1, 1, u"a\u3002|b"},
        {"smart: a break before = stays", u"x\n=y", 1, 0, u"x\n=y"},
        {"smart: two breaks", u"a\nb.\nc", 1, 2, u"ab.|c"},
        {"every break splits", u"ab\ncd", 0, 1, u"ab|cd"},
        {"every break splits, also before =", u"x\n=y", 0, 1, u"x|=y"},
        {"three lines", u"a\nb\nc", 0, 2, u"a|b|c"},
    };
    for (const auto& c : cases)
    {
        BreaksBody b(c.text);
        esPara* para = b.body.Para(0);
        b.ui.GetSelector()->Select(para, 0, para->length());
        const std::vector<BYTE> before = b.Stored();
        ASSERT_NE(b.doc.OnBeginModify(870), nullptr);
        EXPECT_EQ(b.ui.RemoveLineBreaks(c.mode), c.count) << c.what;
        b.doc.OnEndModify(0, 0);
        EXPECT_EQ(b.Paras(), c.after) << c.what;
        // A count of zero means that the text and its bytes are as before, so there is no change
        // to take back and the case ends ahead of the undo.
        if (c.count == 0)
        {
            EXPECT_EQ(b.Stored(), before) << c.what << ": nothing changed";
            continue;
        }
        // A single undo has to take back all the breaks of the call: "a|b|c" returns to one
        // paragraph with two breaks, not to a half-way state.
        EXPECT_EQ(b.doc.OnUnset(1), 1) << c.what;
        EXPECT_EQ(b.Paras(), c.text) << c.what;
        EXPECT_EQ(b.Stored(), before) << c.what << ": undo restores the stored bytes";
    }
}

TEST(LineBreakRemoval, OnlyTheSelectedPartIsCleaned)
{
    BreaksBody b(u"a\nb\nc");
    esPara* para = b.body.Para(0);
    // "b\nc": the first break lies outside.
    b.ui.GetSelector()->Select(para, 2, para->length());
    ASSERT_NE(b.doc.OnBeginModify(870), nullptr);
    EXPECT_EQ(b.ui.RemoveLineBreaks(0), 1u);
    b.doc.OnEndModify(0, 0);
    EXPECT_EQ(b.Paras(), u"a\nb|c");
}

TEST(LineBreakRemoval, WithoutASelectionNothingIsCounted)
{
    BreaksBody b(u"a\nb");
    // The caret stands at the paragraph's end, behind a break that the every-break mode would
    // split if it took the whole paragraph for want of a selection.
    b.ui.CancelSel(ePos(b.body.Para(0), 3, ES_TRIM_NORMAL));
    const std::vector<BYTE> before = b.Stored();
    EXPECT_EQ(b.ui.RemoveLineBreaks(0), 0u);
    EXPECT_EQ(b.Stored(), before);
}

TEST(LineBreakRemoval, TheCaretFollowsTheSplit)
{
    BreaksBody b(u"ab\ncd");
    esPara* para = b.body.Para(0);
    // The caret after "c".
    esCaret caret(para, 4, ES_TRIM_NORMAL);
    // Both ends are variables because the call rewrites them for the paragraph it returns. The
    // break at 2 ends the old paragraph, so old position 3 becomes 0: the end 5 turns into 2 and
    // the caret at 4 into 1.
    int from = 0, to = para->length();
    ASSERT_NE(b.doc.OnBeginModify(871), nullptr);
    esPara* next = para->RemoveBreaks(from, to, 0, &caret);
    b.doc.OnEndModify(0, 0);
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next, para);
    EXPECT_EQ(Text(*para), u"ab");
    EXPECT_EQ(Text(*next), u"cd");
    EXPECT_EQ(from, 0) << "the range goes on in the new paragraph";
    EXPECT_EQ(to, 2);
    EXPECT_EQ(caret.Owner(), next);
    EXPECT_EQ(caret.Pos(), 1);
    // The returned paragraph and the rewritten range can be passed straight into another call.
    // Null says that the range has no more breaks, which is what ends such a loop.
    EXPECT_EQ(next->RemoveBreaks(from, to, 0, &caret), nullptr) << "no break left";
}
