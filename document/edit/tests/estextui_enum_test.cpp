// The controller's enumerators and the selection as text: the formula-box owner, the selection
// dropped before a walk over every line, the small-selection test, the plain-text block and the
// copy data refused without a copy mode.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/exam/esques.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/layout_testfont.h"
#include "document/text/eseqline.h"
#include "document/text/esformulabox.h"
#include "document/text/erange.h"

namespace
{
// A controller over a box of plain paragraphs, one per text, for the tests whose owner is a single
// box of lines.
struct Texts
{
    explicit Texts(std::initializer_list<std::u16string> texts) : box(texts), ui(&ts.sheet)
    {
        ui.SetTextUI(&box);
    }
    // The body runs before the members are destroyed, so the controller lets go of the box while
    // the box still exists.
    ~Texts() { ui.SetTextUI(nullptr); }
    // p1 and p2 are paragraph indexes, i1 and i2 character positions inside them. Select(0, 1, 1,
    // 2) over "one" and "two" covers "ne" and "tw".
    void Select(int p1, int i1, int p2, int i2)
    {
        ui.GetSelector()->Select(ePos(box.Para(p1), i1, ES_TRIM_NORMAL),
                                 ePos(box.Para(p2), i2, ES_TRIM_NORMAL), 0);
    }
    // The order of these members matters. ui is built from the sheet's address, so the sheet has
    // to come first, and destruction runs backwards: controller, box, sheet.
    layouttest::TestSheet ts;
    edittest::TextBox box;
    esTextUI ui;
};

// Turns a global memory block into a string and uses the block up: the handle is freed here and
// must not be used again by the caller. A null handle gives a readable marker, so a failed
// comparison prints it instead of crashing.
std::u16string BlockText(void* handle)
{
    if (!handle) return u"(null)";
    // Copies up to the first zero character, so the block has to be terminated. The copy must be
    // finished before the unlock and free below, as the locked pointer means nothing after them.
    std::u16string out(static_cast<const char16_t*>(::GlobalLock(static_cast<HGLOBAL>(handle))));
    ::GlobalUnlock(static_cast<HGLOBAL>(handle));
    ::GlobalFree(static_cast<HGLOBAL>(handle));
    return out;
}
} // namespace

// No Texts fixture here, because the owner has to be a formula box; the test therefore attaches
// and detaches the controller itself.
TEST(ControllerEnum, AFormulaBoxOwnerAnswersTheParagraphLineWalkAtOnce)
{
    layouttest::TestSheet ts;
    esFormulaBox box;
    auto* line = new esEQLine();
    linetest::Fill(*line, u"x+y", 0);
    box.Append(line);
    esTextUI ui(&ts.sheet);
    ui.SetTextUI(&box);
    ui.CancelSel(ePos(line, 1, ES_TRIM_NORMAL));
    int calls = 0;
    // The comma expression counts the call but answers 0, so the expected 1 cannot come from the
    // callback. Together with calls staying 0 it shows that the walk itself answers, without
    // visiting a line.
    EXPECT_EQ(ui.EnumAllParaLines(0, [&](const eRange&) { return ++calls, 0; }), 1);
    EXPECT_EQ(ui.EnumAllParaLines(1, [&](const eRange&) { return ++calls, 0; }), 1);
    EXPECT_EQ(calls, 0);
    // The text walk takes the box from its beginning to its end as one range.
    std::vector<std::pair<int, int>> ranges;
    // "x+y" has three characters, so the single range runs from 0 to 3, the end being the position
    // after the last character. The callback's 0 lets the walk finish, and the walk then answers 0
    // too.
    EXPECT_EQ(ui.EnumAllText(0,
                             [&](const eRange& r)
                             {
                                 ranges.push_back({r.GetStart(), r.GetEnd()});
                                 return 0;
                             }),
              0);
    EXPECT_EQ(ranges, (std::vector<std::pair<int, int>>{{0, 3}}));
    ui.SetTextUI(nullptr);
}

TEST(ControllerEnum, WalkingEveryLineDropsTheSelectionFirst)
{
    Texts t({u"one", u"two", u"three"});
    // The selection covers parts of the first two paragraphs, so "three" turning up in the result
    // shows that the walk is not limited to what was selected.
    t.Select(0, 1, 1, 2);
    ASSERT_EQ(t.ui.GetSelCount(), 1);
    std::vector<std::u16string> seen;
    EXPECT_EQ(t.ui.EnumCurTextLines(
                  [&](esTextLine* line)
                  {
                      // Checked inside the callback, since a check after the walk could not tell
                      // whether the selection was dropped before the first line or after the last.
                      EXPECT_EQ(t.ui.GetSelCount(), 0) << "selection still there while walking";
                      seen.push_back(linetest::Text(*line));
                      return 0;
                  },
                  0),
              0);
    EXPECT_EQ(seen, (std::vector<std::u16string>{u"one", u"two", u"three"}));
    EXPECT_EQ(t.ui.GetSelCount(), 0);
    // A non-zero answer stops at once.
    int calls = 0;
    // The incremented counter doubles as the answer: the first line gives 1, which ends the walk
    // and is handed back. A second call would leave calls at 2.
    EXPECT_EQ(t.ui.EnumCurTextLines([&](esTextLine*) { return ++calls; }, 0), 1);
    EXPECT_EQ(calls, 1);
}

TEST(ControllerEnum, TheOwnersParagraphsAreWalkedAndEachWalkStopsAtItsFirstAnswer)
{
    Texts t({u"one", u"two", u"three"});
    t.ui.CancelSel(ePos(t.box.Para(1), 1, ES_TRIM_NORMAL));
    // The owner is one box of lines, not a paragraph box: no pairs; the selection walks take
    // the caret's paragraph.
    std::vector<int> paras;
    // With a caret and no selection, the walk takes the one paragraph holding the caret, here
    // index 1.
    EXPECT_EQ(t.ui.EnumAllPara(1,
                               [&](esPara* p)
                               {
                                   paras.push_back(t.box.LineNo(p));
                                   return 0;
                               }),
              0);
    EXPECT_EQ(paras, (std::vector<int>{1}));
    // Three paragraphs are selected from here on, so one call per walk means that the first
    // non-zero answer ended it, not that there was nothing more to visit.
    t.Select(0, 1, 2, 2);
    int calls = 0;
    EXPECT_EQ(t.ui.EnumAllPara(1, [&](esPara*) { return ++calls; }), 1);
    EXPECT_EQ(calls, 1);
    calls = 0;
    EXPECT_EQ(t.ui.EnumAllText(1, [&](const eRange&) { return ++calls; }), 1);
    EXPECT_EQ(calls, 1);
    calls = 0;
    EXPECT_EQ(t.ui.EnumTextLines(1, [&](esTextLine*) { return ++calls; }), 1);
    EXPECT_EQ(calls, 1);
    calls = 0;
    EXPECT_EQ(t.ui.EnumAllParaLines(1, [&](const eRange&) { return ++calls; }), 1);
    EXPECT_EQ(calls, 1);
}

TEST(ControllerEnum, SmallSelectionsAreOneWordWithoutRunsOfWhiteSpace)
{
    const struct
    {
        // Positions in "word1  wo a\tbc": the spaces are at 5, 6 and 9, the tab at 11. So 0-5 is
        // "word1", 7-11 is "wo a", 4-9 is "1  wo" and 10-14 is the tab with its neighbours. One
        // single space is still accepted.
        const char* name;
        int from, to;
        int expected;
    } cases[] = {
        {"one word", 0, 5, 1},
        {"two words, one space", 7, 11, 1},
        {"two spaces in a row", 4, 9, 0},
        {"a tab", 10, 14, 0},
    };
    for (const auto& c : cases)
    {
        Texts t({u"word1  wo a\tbc"});
        t.Select(0, c.from, 0, c.to);
        // Without this the two cases expecting 0 could pass for the wrong reason, as an absent
        // selection answers 0 as well.
        ASSERT_EQ(t.ui.GetSelCount(), 1) << c.name;
        EXPECT_EQ(t.ui.IsSmallSelMode(), c.expected) << c.name;
    }
    Texts t({u"word"});
    t.ui.CancelSel(ePos(t.box.Para(0), 1, ES_TRIM_NORMAL));
    EXPECT_EQ(t.ui.IsSmallSelMode(), 0) << "nothing selected";
}

TEST(ControllerEnum, TheSelectionTextBlockHoldsThePiecesAndIsNullWithoutASelection)
{
    Texts t({u"alpha", u"beta", u"gamma"});
    t.ui.CancelSel(ePos(t.box.Para(0), 1, ES_TRIM_NORMAL));
    EXPECT_EQ(t.ui.GetSelText(1), nullptr);
    t.Select(0, 2, 2, 3);
    // The first piece starts at position 2 of "alpha", "beta" is taken whole and "gamma" ends
    // before position 3; commas join the pieces. BlockText frees the block.
    EXPECT_EQ(BlockText(t.ui.GetSelText(1)), u"pha,beta,gam");
}

// A refused copy never opens a pass on the sheet: one already running stays running.
TEST(ControllerEnum, SelectionDataWithoutACopyModeLeavesTheSheetAlone)
{
    Texts t({u"alpha"});
    t.ui.CancelSel(ePos(t.box.Para(0), 1, ES_TRIM_NORMAL));
    ASSERT_EQ(t.ui.GetSelector()->GetCopyMode(), 0);
    // The test opens a pass of its own, so that a refused copy which ended or replaced it would
    // show in IsWriteMode below.
    ASSERT_EQ(t.ts.sheet.BeginSerilize((enmSMode)1, esStyleSheet::kCurrentVersion), 1);
    EXPECT_EQ(t.ui.GetSelData(), nullptr);
    EXPECT_EQ(t.ts.sheet.IsWriteMode(), 1);
    // Closes the test's own pass. The second refusal then runs with no pass open, and IsLocked at
    // 0 shows that it left none behind.
    t.ts.sheet.EndSerilize();
    EXPECT_EQ(t.ui.GetSelData(), nullptr);
    EXPECT_EQ(t.ts.sheet.IsLocked(), 0);
}

// The questions of the selected paragraphs, each run of one question once; a stop ends it.
TEST(ControllerEnum, ExamQuestionsOfTheSelectionComeOncePerRun)
{
    Texts t({u"q one", u"more of it", u"q two", u"plain"});
    esQues* first = new esQues();
    esQues* second = new esQues();
    // Both questions are entered in the sheet's question list before a paragraph is bound to them.
    t.ts.sheet.m_quesSheet.GetIndex(first);
    t.ts.sheet.m_quesSheet.GetIndex(second);
    t.box.Para(0)->BindQues(first);
    t.box.Para(1)->BindQues(first);
    t.box.Para(2)->BindQues(second);
    // The selection reaches into the fourth paragraph, which is bound to no question and so adds
    // nothing to the result.
    t.Select(0, 1, 3, 2);
    std::vector<esQues*> seen;
    EXPECT_EQ(t.ui.EnumExam(
                  [&](esQues* q)
                  {
                      seen.push_back(q);
                      return 0;
                  }),
              0);
    EXPECT_EQ(seen, (std::vector<esQues*>{first, second}));
    int calls = 0;
    EXPECT_EQ(t.ui.EnumExam([&](esQues*) { return ++calls; }), 1);
    EXPECT_EQ(calls, 1);
    // Unbinds the three bound paragraphs while the sheet and its questions still exist.
    for (int i = 0; i < 3; i++)
        t.box.Para(i)->BindQues(nullptr);
}

// A body owner is walked page by page, each page table's cells in order; a stop on the second
// page ends the walk there.
TEST(ControllerEnum, TheBodyIsWalkedPageByPage)
{
    esDocument doc(nullptr);
    // The cast is unchecked: it relies on a writing document's first page being a text page.
    auto* first = static_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
    auto* t1 = new edittest::TextTable(ES_TYPE_TOP_TABLE, {u"a1", u"a2"});
    first->SetTopTable(t1);
    auto* second = new esTextPage();
    second->SetTopTable(new edittest::TextTable(ES_TYPE_TOP_TABLE, {u"b1"}));
    doc.get_ppl()->Add(second);
    doc.GetStyleSheet()->CheckMakeFont0();
    esTextUI* ui = doc.GetTextUI();
    ui->SetTextUI(t1);
    // The page-by-page walk is what a body owner gets, so the rest of the test means nothing with
    // another owner type.
    ASSERT_EQ(ui->GetOwnerType(), ES_UI_BODY);
    ui->CancelSel(ePos(t1->Para(0), 0, ES_TRIM_NORMAL));
    std::vector<std::u16string> pairs;
    // The callback gets the first and last paragraph of a page's table. The second page has one
    // cell, so "b1" is both ends of its pair.
    EXPECT_EQ(ui->EnumAllParaEx(0,
                                [&](esPara* f, esPara* l)
                                {
                                    pairs.push_back(linetest::Text(*f) + u"-" + linetest::Text(*l));
                                    return 0;
                                }),
              0);
    EXPECT_EQ(pairs, (std::vector<std::u16string>{u"a1-a2", u"b1-b1"}));
    std::vector<std::u16string> paras;
    EXPECT_EQ(ui->EnumAllPara(0,
                              [&](esPara* p)
                              {
                                  paras.push_back(linetest::Text(*p));
                                  return 0;
                              }),
              0);
    EXPECT_EQ(paras, (std::vector<std::u16string>{u"a1", u"a2", u"b1"}));
    int calls = 0;
    // Answers 0 for the first page and 1 for the second, so two calls show both that 0 continues
    // and that the stop works across pages.
    EXPECT_EQ(ui->EnumAllParaEx(0, [&](esPara*, esPara*) { return ++calls == 2 ? 1 : 0; }), 1);
    EXPECT_EQ(calls, 2);
    std::vector<std::u16string> lines;
    EXPECT_EQ(ui->EnumCurTextLines(
                  [&](esTextLine* l)
                  {
                      lines.push_back(linetest::Text(*l));
                      return 0;
                  },
                  0),
              0);
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"a1", u"a2", u"b1"}));
    // The controller comes from the document and outlives this scope's use of it, so it is
    // detached from the table, not deleted.
    ui->SetTextUI(nullptr);
}
