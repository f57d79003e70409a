// The selector's enumerators: paragraph runs over overlapping items, the run collector's merge
// rule, the order OnModifySel takes the items in, and that every walk stops at the first
// non-zero answer.
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>
#include "document/edit/esselector.h"
#include "document/edit/esselector_enum.h"
#include "document/edit/estextsel.h"
#include "document/para/espara.h"
#include "document/tables/estextbox.h"
#include "document/testing/esline_fixture.h"
#include "document/text/erange.h"

namespace
{
// A text box of paragraphs "p0".."p<n-1>", numbered in order.
struct ParaBox
{
    // Each text is "p" and one digit, so a paragraph is two characters long. The digit is counted
    // up from '0', which keeps the names readable for n up to 10.
    explicit ParaBox(int n)
    {
        for (int i = 0; i < n; i++)
        {
            auto* para = new esPara();
            linetest::Fill(*para, u"p" + std::u16string(1, (char16_t)(u'0' + i)), 0);
            box.Append(para);
        }
        // Numbered once all are in: appending does not keep ordinals.
        UINT order = 0;
        for (esTextLine* l = box.GetFirst(); l; l = l->m_pNext)
            l->m_nOrder = order++;
    }
    // Walks the list from the front. An index past the end gives null, and the cast holds because
    // the constructor appends nothing but esPara.
    esPara* para(int i) const
    {
        esTextLine* l = box.GetFirst();
        while (l && i-- > 0)
            l = l->m_pNext;
        return static_cast<esPara*>(l);
    }
    // The inverse of para(): turns a line back into its place in the box, or -1 for a line that
    // isn't in it, null included. The tests compare these numbers instead of pointers, so a
    // failure prints something readable.
    int index(const esTextLine* line) const
    {
        int n = 0;
        for (esTextLine* l = box.GetFirst(); l; l = l->m_pNext, n++)
            if (l == line) return n;
        return -1;
    }
    ePos at(int p, int i) const { return ePos(para(p), i, ES_TRIM_NORMAL); }
    // An item over paragraphs a..b, from a's start into b.
    void Add(esSelector& sel, int a, int b) const
    {
        // Index 2 is the end of a two-character text, so the item covers paragraph b to its last
        // character. A failing ASSERT here leaves only this helper and the calling test goes on.
        ASSERT_EQ(sel.AppendSel(new esSelLine(eRange(at(a, 0), at(b, 2)))), 1);
    }
    esTextBox box;
};

// Flattens the collector's list into index pairs in list order, so a comparison checks the order
// of the runs as well as their ends.
std::vector<std::pair<int, int>> Runs(const esLineRgList& list, const ParaBox& b)
{
    std::vector<std::pair<int, int>> out;
    for (esLineRg* r = list.GetHead(); r; r = r->Next())
        out.push_back({b.index(r->m_pFirst), b.index(r->m_pLast)});
    return out;
}
} // namespace

TEST(SelectorEnum, OverlappingItemsGiveEachParagraphOnceInRunsButTwiceOneByOne)
{
    ParaBox b(6);
    esSelector sel(nullptr);
    // The items share paragraphs 2 and 3, which is what the two kinds of walk treat differently.
    b.Add(sel, 1, 3);
    b.Add(sel, 2, 5);
    ASSERT_EQ(sel.GetSelCount(), 2);

    std::vector<std::pair<int, int>> runs;
    EXPECT_EQ(sel.EnumSelParaEx(
                  [&](esPara* first, esPara* last)
                  {
                      runs.push_back({b.index(first), b.index(last)});
                      return 0;
                  }),
              0);
    // The second item covers 2 to 5, but 2 and 3 already went out with the first run, so only {4,
    // 5} is left of it.
    EXPECT_EQ(runs, (std::vector<std::pair<int, int>>{{1, 3}, {4, 5}}));

    std::vector<int> one;
    EXPECT_EQ(sel.EnumSelPara(
                  [&](esPara* para)
                  {
                      one.push_back(b.index(para));
                      return 0;
                  }),
              0);
    // This walk goes item by item: 1, 2, 3 from the first and 2, 3, 4, 5 from the second, seven
    // calls for five different paragraphs. A callable that must act once per paragraph needs the
    // run walk.
    EXPECT_EQ(one, (std::vector<int>{1, 2, 3, 2, 3, 4, 5}));
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(b.para(i)->GetMarkWord() & 0x8000, 0) << "paragraph " << i;
}

// An early stop of the run walk leaves no marks behind: the next walk sees every paragraph.
TEST(SelectorEnum, AnEarlyStopOfTheRunWalkClearsTheMarksItLeft)
{
    ParaBox b(6);
    esSelector sel(nullptr);
    b.Add(sel, 1, 3);
    b.Add(sel, 2, 5);
    int calls = 0;
    // The pre-increment makes the very first answer 1, so the walk ends after run {1, 3} with the
    // second item not yet handed out.
    EXPECT_EQ(sel.EnumSelParaEx([&](esPara*, esPara*) { return ++calls; }), 1);
    EXPECT_EQ(calls, 1);
    // Checked before the second walk starts, since that walk could tidy up the bits itself and
    // hide what the stopped one left.
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(b.para(i)->GetMarkWord() & 0x8000, 0) << "paragraph " << i;
    std::vector<std::pair<int, int>> runs;
    sel.EnumSelParaEx(
        [&](esPara* first, esPara* last)
        {
            runs.push_back({b.index(first), b.index(last)});
            return 0;
        });
    EXPECT_EQ(runs, (std::vector<std::pair<int, int>>{{1, 3}, {4, 5}}));
}

TEST(SelectorEnum, RunsMergeWhenTheyMeetAndWithAdjacentWhenTheyTouch)
{
    ParaBox b(8);
    // Sharing a paragraph is enough to merge: {2, 5} has 2 in common with {1, 2} and 5 with {5,
    // 6}, so all three become {1, 6} even with adjacent 0. {1, 2} and {3, 4} are neighbours that
    // share nothing and join only with adjacent 1. The expected runs stand in document order,
    // whatever order they were fed in.
    const struct
    {
        const char* name;
        std::vector<std::pair<int, int>> fed;
        int adjacent;
        std::vector<std::pair<int, int>> expected;
    } cases[] = {
        {"apart, fed backwards", {{5, 6}, {1, 2}}, 0, {{1, 2}, {5, 6}}},
        {"touching without adjacent", {{1, 2}, {3, 4}}, 0, {{1, 2}, {3, 4}}},
        {"touching with adjacent", {{1, 2}, {3, 4}}, 1, {{1, 4}}},
        {"into the front run", {{1, 2}, {6, 7}, {3, 4}}, 1, {{1, 4}, {6, 7}}},
        {"bridging two runs", {{1, 2}, {5, 6}, {2, 5}}, 0, {{1, 6}}},
        {"inside a run", {{1, 6}, {3, 4}}, 0, {{1, 6}}},
        {"behind the last", {{1, 2}, {5, 6}}, 0, {{1, 2}, {5, 6}}},
    };
    for (const auto& c : cases)
    {
        esLineRgList list(&b.box);
        for (const auto& [f, l] : c.fed)
            list.Add(b.para(f), b.para(l), c.adjacent);
        EXPECT_EQ(Runs(list, b), c.expected) << c.name;
    }
}

TEST(SelectorEnum, ParaLinesHandsMergedRunsAndReselectsThemWhole)
{
    // The walk changes the selection, so each setting gets its own box and selector.
    for (int adjacent : {1, 0})
    {
        ParaBox b(6);
        esSelector sel(nullptr);
        b.Add(sel, 1, 2);
        b.Add(sel, 3, 4);
        std::vector<std::pair<int, int>> runs;
        sel.EnumParaLines(1, adjacent,
                          [&](esPara* first, esPara* last) {
                              runs.push_back({b.index(first), b.index(last)});
                          });
        if (adjacent)
        {
            EXPECT_EQ(runs, (std::vector<std::pair<int, int>>{{1, 4}}));
            ASSERT_EQ(sel.GetSelCount(), 1);
            EXPECT_EQ(sel.first()->GetSite1().Owner(), b.para(1));
            EXPECT_EQ(sel.first()->GetSite2().Owner(), b.para(4));
            // The reselected item reaches the end of the last paragraph of the merged run, and the
            // two items that were added have become one.
            EXPECT_EQ(sel.first()->GetSite2().Pos(), b.para(4)->length());
        }
        else
            EXPECT_EQ(runs, (std::vector<std::pair<int, int>>{{1, 2}, {3, 4}}));
    }
}

TEST(SelectorEnum, OnModifySelTakesTheLastItemFirstAndKeepsWhatTheCallableMakes)
{
    ParaBox b(6);
    esSelector sel(nullptr);
    ASSERT_EQ(sel.AppendSel(new esSelLine(eRange(b.at(0, 0), b.at(0, 1)))), 1);
    // Appended in the order 0, 4, 2, so that the expected 4, 2, 0 can only come from document
    // order taken backwards, not from the order of appending.
    ASSERT_EQ(sel.AppendSel(new esSelLine(eRange(b.at(4, 0), b.at(4, 1)))), 1);
    ASSERT_EQ(sel.AppendSel(new esSelLine(eRange(b.at(2, 0), b.at(2, 1)))), 1);
    std::vector<int> order;
    const int n = sel.OnModifySel(
        [&](esSelLine* item) -> esSelLine*
        {
            order.push_back(b.index(item->GetSite1().Owner()));
            // The middle one is replaced by an empty item and goes.
            if (order.size() == 2) return new esSelLine(eRange(b.at(2, 1), b.at(2, 1)));
            // The answer is a newly allocated item with the same ends, not the one passed in. The
            // test deletes none of them and leaves them to the selector.
            return new esSelLine(eRange(item->GetSite1(), item->GetSite2()));
        });
    // The result counts the items handed to the callable, including the one that was then dropped,
    // so it differs from the selection count below.
    EXPECT_EQ(n, 3);
    EXPECT_EQ(order, (std::vector<int>{4, 2, 0}));
    EXPECT_EQ(sel.GetSelCount(), 2);
    EXPECT_EQ(sel.backup(), nullptr);
    // Without items the callable is asked once with null.
    esSelector none(nullptr);
    int asked = 0;
    EXPECT_EQ(none.OnModifySel(
                  [&](esSelLine* item) -> esSelLine*
                  {
                      EXPECT_EQ(item, nullptr);
                      asked++;
                      return nullptr;
                  }),
              1);
    EXPECT_EQ(asked, 1);
}

// Every walk answers 1 at the first non-zero answer and makes no further call.
TEST(SelectorEnum, EveryWalkStopsAtTheFirstNonZeroAnswer)
{
    ParaBox b(6);
    esSelector sel(nullptr);
    b.Add(sel, 0, 2);
    b.Add(sel, 3, 5);
    int calls = 0;
    // All the callables share one counter by reference and answer its new value, which is non-zero
    // from the first call on.
    auto stopRange = [&](const eRange&) { return ++calls; };
    auto stopPara = [&](esPara*) { return ++calls; };
    auto stopRun = [&](esPara*, esPara*) { return ++calls; };
    // EnumSelParaEx takes either a callable for one paragraph or one for a run, and the named
    // function types say which is meant.
    const struct
    {
        const char* name;
        std::function<int()> walk;
    } cases[] = {
        {"lines", [&] { return sel.EnumSelLine(stopRange); }},
        {"blocks", [&] { return sel.EnumSelBlocks(stopRange); }},
        {"lines with caret",
         [&] { return sel.EnumSelLineEx([&](const eRange&, esCaret*) { return ++calls; }); }},
        {"paragraphs", [&] { return sel.EnumSelPara(esSelector::OneParaFn(stopPara)); }},
        {"paragraphs, next first", [&] { return sel.EnumSelParaEx(esSelector::OneParaFn(stopPara)); }},
        {"runs", [&] { return sel.EnumSelParaEx(esSelector::ParaRunFn(stopRun)); }},
        {"boxes", [&] { return sel.EnumParaBoxs([&](esParaBox*) { return ++calls; }); }},
    };
    for (const auto& c : cases)
    {
        // Without the reset the count of one case would run on into the next and the check for a
        // single call would fail.
        calls = 0;
        const int result = c.walk();
        // The line walk with the caret ignores the answers inside items (as its callers edit).
        if (std::string(c.name) == "lines with caret")
            EXPECT_EQ(result, 0) << c.name;
        else
        {
            EXPECT_EQ(result, 1) << c.name;
            EXPECT_EQ(calls, 1) << c.name;
        }
    }
}

TEST(SelectorEnum, WithNothingSelectedTheCaretsPlaceIsWalked)
{
    ParaBox b(3);
    esSelector sel(nullptr);
    // Leaves no item, only the caret in paragraph 1, so the walks below have just that place to go
    // by.
    sel.CancelSel(b.at(1, 1));
    int calls = 0;
    EXPECT_EQ(sel.EnumSelLine(
                  [&](const eRange& r)
                  {
                      calls++;
                      EXPECT_TRUE(r.IsEmpty());
                      EXPECT_EQ(r.GetLine1(), b.para(1));
                      return 0;
                  }),
              0);
    EXPECT_EQ(calls, 1);
    std::vector<int> paras;
    sel.EnumSelPara(
        [&](esPara* p)
        {
            paras.push_back(b.index(p));
            return 0;
        });
    EXPECT_EQ(paras, (std::vector<int>{1}));
    esParaBox* found = nullptr;
    // The callable answers 1, yet the walk returns 0 here, unlike the same walk over selected
    // items in the test above. The caret's box is still handed out.
    EXPECT_EQ(sel.EnumParaBoxs(
                  [&](esParaBox* box)
                  {
                      found = box;
                      return 1;
                  }),
              0);
    EXPECT_EQ(found, &b.box);
    // Outside any table there is no cell range.
    calls = 0;
    // The callable would answer 1 if it were asked, so the result 0 and the untouched counter both
    // show that it wasn't.
    EXPECT_EQ(sel.EnumCellRangeEx([&](const eCellRange&) { return ++calls; }), 0);
    EXPECT_EQ(calls, 0);
}
