// The tools tab's text clean-ups from the document view: each command cleans the selection as
// one undo step that restores the stored bytes, then tells the count, or the message of its kind
// for nothing found; the update rules follow the controller's codes.
#include <gtest/gtest.h>

#include <afxcmdui.h>

#include <ctime>

#include <string>
#include <vector>

#include "app/dialogs/text/epdlgcharcount.h"
#include "app/dialogs/text/epdlginsert.h"
#include "app/shell/epcommandids.h"
#include "app/tests/appfixture.h"
#include "app/tests/viewfixture.h"
#include "app/tests/writingview.h"
#include "app/view/epmfcwnd.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/testing/esobject_fixture.h"
#include "platform/testing/uidriver.h"

namespace
{
// The body of one writing page holding the paragraphs, in a document view, the caret at the
// start.
struct ToolsView : viewtest::WritingView
{
    // Plain paragraphs (no bullet, no head), which the clean-ups may remove.
    explicit ToolsView(std::initializer_list<std::u16string> texts)
        : WritingView(texts, 0, [](esPara& para) { para.SetCompos(0x80); })
    {
    }

    // The paragraphs' texts joined by "|".
    std::u16string Paras() const
    {
        std::u16string s;
        int i = 0;
        for (esTextLine* line = body->GetFirstCell()->GetFirst(); line; line = line->m_pNext)
            s += (i++ ? u"|" : u"") + linetest::Text(*static_cast<esPara*>(line));
        return s;
    }
    BOOL Enabled(UINT id) { return viewtest::UpdateOf(view, id).enabled; }
};

class TextToolsView : public ::testing::Test
{
protected:
    // The counted messages as "#<number> %d", the others as the numbered helper gives them.
    apptest::NumberedHelper helper{{2023, u"#2023 %d"}, {2024, u"#2024 %d"}, {2027, u"#2027 %d"}};
    apptest::RecordingDialogs dialogs;
};
} // namespace

// Every clean-up of the whole text: the text after it, one undo step that restores the stored
// bytes, and the message it tells.
TEST_F(TextToolsView, EachCleanUpIsOneStepAndTellsItsCount)
{
    const struct
    {
        UINT id;
        std::u16string text;
        std::u16string after;
        std::u16string message;
    } cases[] = {
        {870, u"ab\ncd", u"abcd", u"#2027 1"},         {870, u"end.\nnext", u"end.|next", u"#2027 1"},
        {871, u"ab\ncd\nef", u"ab|cd|ef", u"#2027 2"}, {865, u"  a  b  ", u"a  b  ", u"#2024 2"},
        {866, u"  a  b  ", u"  a  b", u"#2024 2"},     {867, u"  a  b  ", u"a  b", u"#2024 4"},
        {868, u"  a  b  ", u"ab", u"#2024 6"},         {869, u"  a  b  ", u"a b", u"#2024 5"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        ToolsView v({c.text});
        ASSERT_NE(v.view, nullptr);
        v.Command(epcmd::kSelectAll);
        const std::vector<BYTE> before = v.Stored();
        const int steps = v.Steps();
        EXPECT_TRUE(v.Enabled(c.id));
        dialogs.shown.clear();
        v.Command(c.id);
        EXPECT_EQ(v.Paras(), c.after);
        ASSERT_EQ(v.Steps(), steps + 1) << "one undo step";
        EXPECT_EQ(v.doc->get_ppl()->GetUndoObj()->GetCurActiveRec()->GetCommand(), 574);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].number, 0) << "a count is told formatted";
        EXPECT_EQ(dialogs.shown[0].text, c.message);
        EXPECT_EQ(dialogs.shown[0].type, (UINT)MB_ICONINFORMATION);
        v.Command(EP_ID_EDIT_UNDO_STEP);
        EXPECT_EQ(v.Paras(), c.text);
        EXPECT_EQ(v.Stored(), before) << "undo restores the stored bytes";
    }
}

// Empty lines go as one step, the message formatted with the count.
TEST_F(TextToolsView, EmptyLinesAreDeletedAsOneStep)
{
    ToolsView v({u"a", u"", u"b", u"", u"", u"c"});
    ASSERT_NE(v.view, nullptr);
    v.Command(epcmd::kSelectAll);
    const std::vector<BYTE> before = v.Stored();
    const std::u16string text = v.Paras();
    const int steps = v.Steps();
    v.Command(864);
    EXPECT_EQ(v.Paras(), u"a|b|c");
    ASSERT_EQ(v.Steps(), steps + 1);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, u"#2023 3");
    v.Command(EP_ID_EDIT_UNDO_STEP);
    EXPECT_EQ(v.Paras(), text);
    EXPECT_EQ(v.Stored(), before);
}

// A clean-up that finds nothing shows its kind's second message, unformatted by number, and
// leaves the stored bytes as they were.
TEST_F(TextToolsView, NothingFoundShowsTheMessageOfItsKind)
{
    const struct
    {
        UINT id;
        WORD message;
    } cases[] = {{864, 2026}, {872, 2026}, {865, 2025}, {869, 2025}, {870, 2028}, {871, 2028}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        ToolsView v({u"one", u"two"});
        ASSERT_NE(v.view, nullptr);
        v.Command(epcmd::kSelectAll);
        const std::vector<BYTE> before = v.Stored();
        dialogs.shown.clear();
        v.Command(c.id);
        EXPECT_EQ(v.Paras(), u"one|two");
        EXPECT_EQ(v.Stored(), before);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].number, c.message);
        EXPECT_EQ(dialogs.shown[0].type, (UINT)MB_ICONINFORMATION);
    }
}

// Without an edited text the clean-ups are disabled and, sent all the same, tell nothing; with
// the caret alone the line-break ones (paragraph mode) stay offered, the others are not.
TEST_F(TextToolsView, TheUpdateRulesFollowTheControllerCodes)
{
    ToolsView v({u"one"});
    ASSERT_NE(v.view, nullptr);
    EXPECT_FALSE(v.Enabled(864)) << "the caret alone";
    EXPECT_FALSE(v.Enabled(865));
    v.Command(epcmd::kSelectAll);
    for (UINT id = EP_ID_CLEANUP_FIRST; id <= EP_ID_CLEANUP_LAST; id++)
        EXPECT_TRUE(v.Enabled(id)) << id;
    v.doc->GetTextUI()->SetTextUI(nullptr);
    for (UINT id = EP_ID_CLEANUP_FIRST; id <= EP_ID_CLEANUP_LAST; id++)
        EXPECT_FALSE(v.Enabled(id)) << id;
    dialogs.shown.clear();
    const int steps = v.Steps();
    v.Command(870);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(v.Steps(), steps);
}

namespace
{
// The count dialog's text as shown, after which OK closes it.
std::u16string CountShown(ToolsView& v)
{
    std::u16string shown;
    v.session.OnModal(IDD_CHARCOUNT,
                      [&](HWND)
                      {
                          shown = v.session.Edit(IDC_CHARCOUNT_TEXT).Text();
                          v.session.Click(IDOK);
                      });
    v.Command(epcmd::kCharacterCount);
    v.session.ExpectModalsDone();
    return shown;
}
bool HasLine(const std::u16string& text, const std::u16string& line)
{
    return (u"\n" + text + u"\n").find(u"\n" + line + u"\n") != std::u16string::npos;
}
} // namespace

// With the caret alone the whole document is counted, pages among it; a selection counts only
// itself and shows no page count. Counting changes nothing.
TEST_F(TextToolsView, TheCountShowsPagesOnlyForTheWholeDocument)
{
    ToolsView v({u"ab cd", u"ef"});
    ASSERT_NE(v.view, nullptr);
    const std::vector<BYTE> before = v.Stored();
    const int steps = v.Steps();
    const std::u16string whole = CountShown(v);
    EXPECT_TRUE(HasLine(whole, u"Characters: 7")) << testsupport::U8(whole);
    EXPECT_TRUE(HasLine(whole, u"Without spaces: 6"));
    EXPECT_TRUE(HasLine(whole, u"Spaces: 1"));
    EXPECT_TRUE(HasLine(whole, u"Paragraphs: 2"));
    const std::string papers = std::to_string(v.doc->get_ppl()->GetPaperCount());
    EXPECT_TRUE(HasLine(whole, u"Pages: " + std::u16string(papers.begin(), papers.end())))
        << testsupport::U8(whole);

    v.doc->GetTextUI()->GetSelector()->Select(v.First(), 1, 4);
    const std::u16string part = CountShown(v);
    EXPECT_TRUE(HasLine(part, u"Characters: 3")) << testsupport::U8(part);
    EXPECT_TRUE(HasLine(part, u"Spaces: 1"));
    EXPECT_EQ(part.find(u"Pages"), std::u16string::npos) << "a selection shows no page count";
    EXPECT_EQ(v.Stored(), before);
    EXPECT_EQ(v.Steps(), steps);
}

// The revision of the selected contents is one undo step back to the stored bytes, and tells
// its count even when nothing changed.
TEST_F(TextToolsView, RevisionIsOneStepAndTellsItsCount)
{
    {
        ToolsView v({u"a,b.c"});
        ASSERT_NE(v.view, nullptr);
        EXPECT_FALSE(v.Enabled(epcmd::kReviseContents)) << "the caret alone";
        v.Command(epcmd::kSelectAll);
        EXPECT_TRUE(v.Enabled(epcmd::kReviseContents));
        const std::vector<BYTE> before = v.Stored();
        const int steps = v.Steps();
        v.Command(epcmd::kReviseContents);
        EXPECT_EQ(v.Paras(), u"a\uFF0Cb\uFF0Ec") << "the punctuation takes its full-width form";
        ASSERT_EQ(v.Steps(), steps + 1);
        EXPECT_EQ(v.doc->get_ppl()->GetUndoObj()->GetCurActiveRec()->GetCommand(), 681);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, u"本次共修正 2 处");
        v.Command(EP_ID_EDIT_UNDO_STEP);
        EXPECT_EQ(v.Stored(), before);
    }
    // Nothing to revise is still told.
    ToolsView plain({u"abc"});
    ASSERT_NE(plain.view, nullptr);
    plain.Command(epcmd::kSelectAll);
    dialogs.shown.clear();
    plain.Command(epcmd::kReviseContents);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, u"本次共修正 0 处");
}

// A number typed in its dialog (which starts as the selected text) goes in at the caret as one
// step back to the stored bytes; an empty one or Cancel opens no step.
TEST_F(TextToolsView, ANumberFromItsDialogIsOneStepAndAnEmptyOneNone)
{
    ToolsView v({u"ab"});
    ASSERT_NE(v.view, nullptr);
    v.doc->GetTextUI()->GetSelector()->Select(v.First(), 0, 1);
    const std::vector<BYTE> before = v.Stored();
    const int steps = v.Steps();
    std::u16string proposed;
    v.session.OnModal(IDD_INNUMBER,
                      [&](HWND)
                      {
                          proposed = v.session.Edit(IDC_INNUMBER_TEXT).Text();
                          v.session.Edit(IDC_INNUMBER_TEXT).Type(u"42");
                          v.session.Click(IDOK);
                      });
    v.Command(epcmd::kNumber);
    v.session.ExpectModalsDone();
    EXPECT_EQ(proposed, u"a") << "the dialog starts as the selected text";
    EXPECT_EQ(v.Paras(), u"42b");
    ASSERT_EQ(v.Steps(), steps + 1);
    EXPECT_EQ(v.doc->get_ppl()->GetUndoObj()->GetCurActiveRec()->GetCommand(), 506);
    v.Command(EP_ID_EDIT_UNDO_STEP);
    EXPECT_EQ(v.Stored(), before);

    for (bool cancel : {false, true})
    {
        SCOPED_TRACE(cancel ? "cancel" : "empty");
        const int now = v.Steps();
        v.session.OnModal(IDD_INNUMBER,
                          [&](HWND)
                          {
                              v.session.Edit(IDC_INNUMBER_TEXT).Type(cancel ? u"7" : u"");
                              v.session.Click(cancel ? IDCANCEL : IDOK);
                          });
        v.Command(epcmd::kNumber);
        v.session.ExpectModalsDone();
        EXPECT_EQ(v.Steps(), now) << "no undo step";
        EXPECT_EQ(v.Paras(), u"ab");
    }
}

// The date dialog offers today's forms; the chosen one goes in as one step (507), undone to the
// stored bytes.
TEST_F(TextToolsView, ADateFromItsDialogIsOneStep)
{
    ToolsView v({u"x"});
    ASSERT_NE(v.view, nullptr);
    const std::vector<zwstr> forms = epDocView::DateForms((INT64)::time(nullptr));
    ASSERT_GE(forms.size(), 2u);
    const std::vector<BYTE> before = v.Stored();
    const int steps = v.Steps();
    int listed = 0;
    v.session.OnModal(IDD_INDATE,
                      [&](HWND dialog)
                      {
                          HWND list = ::GetDlgItem(dialog, IDC_INDATE_LIST);
                          listed = (int)::SendMessageW(list, LB_GETCOUNT, 0, 0);
                          ::SendMessageW(list, LB_SETCURSEL, 1, 0);
                          v.session.Click(IDOK);
                      });
    v.Command(epcmd::kDate);
    v.session.ExpectModalsDone();
    EXPECT_EQ(listed, (int)forms.size());
    EXPECT_EQ(v.Paras(), std::u16string(forms[1].GetString()) + u"x");
    ASSERT_EQ(v.Steps(), steps + 1);
    EXPECT_EQ(v.doc->get_ppl()->GetUndoObj()->GetCurActiveRec()->GetCommand(), 507);
    v.Command(EP_ID_EDIT_UNDO_STEP);
    EXPECT_EQ(v.Stored(), before);

    // Cancel inserts nothing and opens no step.
    const int now = v.Steps();
    v.session.OnModal(IDD_INDATE, [&](HWND) { v.session.Click(IDCANCEL); });
    v.Command(epcmd::kDate);
    v.session.ExpectModalsDone();
    EXPECT_EQ(v.Steps(), now);
    EXPECT_EQ(v.Paras(), u"x");
}

// EPM_INSERTSYMBOL answers 1 always: without an edited text it changes nothing; a lone
// surrogate half never reaches the text, a pair sent as two halves goes in as one step.
TEST_F(TextToolsView, TheSymbolMessageAnswersOneAndKeepsLoneSurrogatesOut)
{
    ToolsView v({u"ab"});
    ASSERT_NE(v.view, nullptr);
    v.doc->GetTextUI()->CancelSel(ePos(v.First(), 1, ES_TRIM_NORMAL));
    const int steps = v.Steps();
    EXPECT_EQ(v.view->SendMessage(EPM_INSERTSYMBOL, 0xDC00, 0), 1) << "a lone low half";
    EXPECT_EQ(v.view->SendMessage(EPM_INSERTSYMBOL, 0xD83D, 0), 1) << "a high half waits";
    EXPECT_EQ(v.view->SendMessage(EPM_INSERTSYMBOL, u'z', 0), 1) << "the waiting half is dropped";
    EXPECT_EQ(v.Paras(), u"azb");
    EXPECT_EQ(v.Steps(), steps + 1);
    EXPECT_EQ(v.view->SendMessage(EPM_INSERTSYMBOL, 0xD83D, 0), 1);
    EXPECT_EQ(v.view->SendMessage(EPM_INSERTSYMBOL, 0xDE00, 0), 1);
    EXPECT_EQ(v.Paras(), u"az\U0001F600b");
    EXPECT_EQ(v.Steps(), steps + 2) << "the pair is one step";

    const std::vector<BYTE> before = v.Stored();
    v.doc->GetTextUI()->SetTextUI(nullptr);
    EXPECT_EQ(v.view->SendMessage(EPM_INSERTSYMBOL, u'q', 0), 1) << "no text edited";
    EXPECT_EQ(v.Stored(), before);
    EXPECT_EQ(v.Steps(), steps + 2);
}

// ------------------------------------------------ the value of an expression (34898)
// "12/4" with the caret after it: offered, "=3" typed after it as step 506, undone to the stored
// bytes. Brackets that do not match change nothing and tell nothing; an unknown function tells
// the evaluator's reason as an error and changes nothing.
TEST_F(TextToolsView, TheValueOfAnExpressionIsOneStepAndAFailureTellsWhy)
{
    {
        ToolsView v({u"12/4"});
        ASSERT_NE(v.view, nullptr);
        v.doc->GetTextUI()->CancelSel(ePos(v.First(), 4, ES_TRIM_NORMAL));
        EXPECT_TRUE(v.Enabled(epcmd::kInsertValue));
        const std::vector<BYTE> before = v.Stored();
        const int steps = v.Steps();
        v.Command(epcmd::kInsertValue);
        EXPECT_EQ(v.Paras(), u"12/4=3");
        ASSERT_EQ(v.Steps(), steps + 1);
        EXPECT_EQ(v.doc->get_ppl()->GetUndoObj()->GetCurActiveRec()->GetCommand(), 506);
        EXPECT_TRUE(dialogs.shown.empty());
        v.Command(EP_ID_EDIT_UNDO_STEP);
        EXPECT_EQ(v.Paras(), u"12/4");
        EXPECT_EQ(v.Stored(), before);
    }
    const struct
    {
        const char16_t* text;
        bool told;
    } failures[] = {{u"1+2}", false}, {u"foo(2)", true}};
    for (const auto& c : failures)
    {
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        ToolsView v({c.text});
        ASSERT_NE(v.view, nullptr);
        v.doc->GetTextUI()->CancelSel(ePos(v.First(), (int)std::char_traits<char16_t>::length(c.text), ES_TRIM_NORMAL));
        const std::vector<BYTE> before = v.Stored();
        const int steps = v.Steps();
        dialogs.shown.clear();
        v.Command(epcmd::kInsertValue);
        EXPECT_EQ(v.Stored(), before);
        EXPECT_EQ(v.Steps(), steps);
        ASSERT_EQ(dialogs.shown.size(), c.told ? 1u : 0u);
        if (!c.told) continue;
        EXPECT_FALSE(dialogs.shown[0].text.empty());
        EXPECT_EQ(dialogs.shown[0].type, (UINT)MB_ICONERROR);
    }
}

// Without a character before the caret there is nothing to calculate: not offered.
TEST_F(TextToolsView, TheValueIsNotOfferedAtALinesStart)
{
    ToolsView v({u"12/4"});
    ASSERT_NE(v.view, nullptr);
    EXPECT_FALSE(v.Enabled(epcmd::kInsertValue));
}
