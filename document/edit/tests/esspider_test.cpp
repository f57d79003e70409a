#include <gtest/gtest.h>
#include <chrono>
#include <functional>
#include <string>
#include <tuple>
#include <vector>
#include "document/edit/esfinder.h"
#include "document/edit/esselector.h"
#include "document/edit/esselmanager.h"
#include "document/edit/esspider.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/edit/tests/sel_fixture.h"
#include "document/para/espara.h"
#include "document/text/erange.h"
#include "document/text/esmatch.h"
#include "testsupport/testsupport.h"

using seltest::Paras;

namespace
{
// A container's walk as the text boxes make it: from the start line in the run's direction to
// the box's end, then once round from the other end while the spider allows it.
int Walk(esSpider& spider, const esLineBox& box, esTextLine* from, const std::function<int()>& found)
{
    auto step = [&](esTextLine* l) { return spider.m_bForward ? l->m_pNext : l->m_pPrev; };
    for (esTextLine* l = from; l; l = step(l))
        if (spider.SearchLine(l, found)) return 1;
    while (spider.CheckTurnBack())
        for (esTextLine* l = spider.m_bForward ? box.GetFirst() : box.GetLast(); l; l = step(l))
            if (spider.SearchLine(l, found)) return 1;
    return 0;
}

// (line, start, end) of a selection item, or of the caret when nothing is selected.
using Span = std::tuple<int, int, int>;

int LineNo(const esLineBox& box, const esTextLine* line)
{
    int n = 0;
    for (esTextLine* l = box.GetFirst(); l; l = l->m_pNext, ++n)
        if (l == line) return n;
    return -1;
}

// Every match the spider queues for each line, in queue order, as spans.
std::vector<Span> FindAll(esSpider& spider, const esLineBox& box)
{
    std::vector<Span> got;
    spider.OnStartSearchAll();
    for (esTextLine* l = box.GetFirst(); l; l = l->m_pNext)
        spider.SearchLine(l, [&] {
            spider.EnumMatch([&](esMatch* m) { got.emplace_back(LineNo(box, m->Get_(0)->line), m->Get_(0)->start, m->Get_(0)->end); });
            return 0;
        });
    return got;
}
// Thirty letters a and a b: the text on which "(a+)+$" backtracks without end.
std::u16string BacktrackingText()
{
    return std::u16string(30, u'a') + u'b';
}

// The spider searching (operation 2) for "(a+)+$" as an expression.
void SearchBacktracking(esSpider& spider)
{
    spider.m_nOperation = 2;
    spider.m_dwOptions = 3 | ES_FIND_REGEX;
    zwstr pattern(u"(a+)+$");
    ASSERT_EQ(esSpider::CheckSearchText(pattern, spider.m_dwOptions), 1);
    spider.ResetSearch(pattern);
}
} // namespace

// A step search keeps the match nearest the caret in its direction: forward one that starts at
// the caret is taken at once, one before it only after wrapping; backward the last one that
// ends at or before the caret; with nothing found the selection is cancelled at the caret.
TEST(SpiderStep, TheMatchNearestTheCaretInTheSearchedDirection)
{
    struct Case
    {
        const char16_t* pattern;
        int forward;
        int line, index;
        int found;
        Span want;
    };
    const Case cases[] = {
        {u"ab", 1, 0, 0, 1, {0, 0, 2}},  // starts at the caret
        {u"ab", 1, 0, 1, 1, {0, 6, 8}},  // the next one in the start line
        {u"ab", 1, 1, 4, 1, {0, 0, 2}},  // nothing behind the caret: wraps to the first
        {u"ab", 0, 0, 8, 1, {0, 6, 8}},  // ends at the caret
        {u"ab", 0, 0, 7, 1, {0, 0, 2}},  // the last one ending before it
        {u"ab", 0, 0, 1, 1, {1, 3, 5}},  // nothing before: wraps to the document's last
        {u"yy", 1, 2, 2, 1, {2, 0, 2}},  // the only one, before the caret in its own line
        {u"qq", 1, 1, 2, 0, {1, 2, 2}},  // none: the caret stays, nothing selected
    };
    for (const Case& c : cases)
    {
        Paras p({u"ab cd ab", u"xx ab", u"yy"});
        esSelector sel(nullptr);
        sel.CancelSel(p.at(c.line, c.index));
        esSpider spider;
        spider.m_nOperation = c.forward ? 0 : 1;
        spider.m_bForward = c.forward;
        spider.ResetSearch(zwstr(c.pattern));
        ePos start, limit;
        sel.OnPreStepSearch(&spider, start, limit);
        const ePos from = spider.OnStartSearchStep(start, limit);
        Walk(spider, p.box, from.Owner(), [&] { return spider.CheckStepSel(); });
        EXPECT_EQ(spider.MakeSel(&sel), c.found) << testsupport::U8(c.pattern) << " " << c.line << ":" << c.index;
        EXPECT_EQ(spider.m_nFound, c.found);
        Span got{LineNo(p.box, sel.caret().Owner()), sel.caret().Pos(), sel.caret().Pos()};
        if (sel.first()) got = {LineNo(p.box, sel.first()->GetSite1().Owner()), sel.first()->GetSite1().Pos(), sel.first()->GetSite2().Pos()};
        EXPECT_EQ(got, c.want) << testsupport::U8(c.pattern) << " " << c.line << ":" << c.index;
        EXPECT_EQ(sel.GetSelCount(), c.found);
    }
}

// A run over everything hands each line's matches over in document order, the matches inside a
// formula between those of its paragraph.
TEST(SpiderWalk, ARunOverEverythingQueuesMatchesInDocumentOrder)
{
    edittest::FormulaInPara<> f(u"y-y", 1);
    esSpider spider;
    spider.m_nOperation = 2;
    spider.ResetSearch(zwstr(u"y"));
    std::vector<std::pair<esTextLine*, int>> got;
    spider.OnStartSearchAll();
    for (esTextLine* l = f.box.GetFirst(); l; l = l->m_pNext)
        spider.SearchLine(l, [&] {
            spider.EnumMatch([&](esMatch* m) { got.emplace_back(m->Get_(0)->line, m->Get_(0)->start); });
            return 0;
        });
    const std::vector<std::pair<esTextLine*, int>> want = {{&f.para, 0}, {f.inner(), 1}, {&f.para, 3}};
    EXPECT_EQ(got, want);
}

// With a character-kind filter only runs of that kind are searched: a match never spans a
// character of another kind, and object marks neither start nor break a run.
TEST(SpiderWalk, AKindFilterSearchesOnlyCharactersOfThatKind)
{
    Paras p({u"abababab"});
    auto* para = static_cast<esPara*>(p.line(0));
    const int kinds[] = {4, 4, 1, 1, 4, 4, 4, 4};
    for (int i = 0; i < 8; ++i) para->SetChrFlags(i, (DWORD)kinds[i] << 20);
    struct Case
    {
        const char16_t* pattern;
        WORD filter;
        std::vector<Span> want;
    };
    const Case cases[] = {
        {u"ab", 7, {{0, 0, 2}, {0, 2, 4}, {0, 4, 6}, {0, 6, 8}}},
        {u"ab", 4, {{0, 0, 2}, {0, 4, 6}, {0, 6, 8}}},
        {u"ba", 4, {{0, 5, 7}}},  // [1, 3) and [3, 5) would cross into kind 1
        {u"ab", 1, {{0, 2, 4}}},
        {u"ab", 2, {}},
    };
    for (const Case& c : cases)
    {
        esSpider spider;
        spider.m_nOperation = 2;
        spider.m_wFilter = c.filter;
        spider.ResetSearch(zwstr(c.pattern));
        EXPECT_EQ(FindAll(spider, p.box), c.want) << testsupport::U8(c.pattern) << " kind " << c.filter;
    }
}

// Progress: the terms done so far plus the share of lines of the current term, in integers.
TEST(SpiderProgress, TermsAndLinesShareTheWidth)
{
    linetest::TestBox box;
    for (int i = 0; i < 200; ++i)
    {
        auto* line = new esTextLine();
        linetest::Fill(*line, u"l");
        box.Append(line);
    }
    esSpider spider;
    spider.m_nTermCount = 3;
    spider.m_nTotalLines = 200;
    spider.ResetSearch(zwstr(u"q"));
    spider.OnStartSearchAll();
    spider.StartProgress(1);
    EXPECT_EQ(spider.CalcProcess(300), 100);
    int n = 0;
    for (esTextLine* l = box.GetFirst(); l && n < 100; l = l->m_pNext, ++n) spider.SearchLine(l, [] { return 0; });
    EXPECT_EQ(spider.GetLineIndex(), 100);
    EXPECT_EQ(spider.CalcProcess(300), 150);
    spider.m_nTermCount = 0;
    EXPECT_EQ(spider.CalcProcess(300), 0);
}

// A pattern that backtracks without end stops within the engine's limit, finds nothing and ends
// the whole run: every later line search answers stop.
TEST(SpiderWalk, ACatastrophicPatternEndsTheRunWithinItsLimit)
{
    const std::u16string text = BacktrackingText();
    Paras p({text, text, u"aaa"});
    esSpider spider;
    ASSERT_NO_FATAL_FAILURE(SearchBacktracking(spider));
    int calls = 0;
    const auto began = std::chrono::steady_clock::now();
    spider.OnStartSearchAll();
    int stopped = 0;
    for (esTextLine* l = p.box.GetFirst(); l && !stopped; l = l->m_pNext)
        stopped = spider.SearchLine(l, [&] { return ++calls, 0; });
    const auto took = std::chrono::steady_clock::now() - began;
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(stopped, 1);
    EXPECT_TRUE(spider.IsStopped());
    EXPECT_LT(took, std::chrono::seconds(20));
    EXPECT_EQ(linetest::Text(*p.line(0)), text);
    EXPECT_EQ(spider.SearchLine(p.line(2), [&] { return ++calls, 0; }), 1);
}

// The expression finder the spider builds asks the spider's stop flag inside a match: a Stop
// given while the engine backtracks ends the run there.
TEST(SpiderWalk, StopReachesTheEngineInsideAMatch)
{
    const std::u16string text = BacktrackingText();
    Paras p({text});
    esSpider spider;
    ASSERT_NO_FATAL_FAILURE(SearchBacktracking(spider));
    esFinder* finder = spider.GetFinder();
    ASSERT_NE(finder, nullptr);
    auto* engine = static_cast<esRegFinder*>(finder);
    EXPECT_EQ(engine->ShouldStop(), 0);
    spider.Stop();
    EXPECT_EQ(engine->ShouldStop(), 1);
    // Stopped before the walk: the line search ends at once.
    const auto began = std::chrono::steady_clock::now();
    spider.OnStartSearchAll();
    EXPECT_EQ(spider.SearchLine(p.line(0), [] { return 0; }), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(100));
}

// Stop ends the walk at the next line; a new search text drops the finder and the replacement.
TEST(SpiderState, StopRangesAndTexts)
{
    esSpider spider;
    EXPECT_EQ(spider.m_nOperation, 4);
    EXPECT_EQ(spider.m_dwOptions, 3u);
    EXPECT_EQ(spider.m_wFilter, 7);
    spider.SetRange(3);
    EXPECT_EQ(spider.m_nRange, 0);
    spider.SetRange(2);
    EXPECT_EQ(spider.m_nRange, 2);
    spider.ResetSearch(zwstr(u"a"));
    spider.ResetReplace(zwstr(u"b"));
    EXPECT_NE(spider.GetFinder(), nullptr);
    spider.ResetSearch(zwstr(u"c"));
    EXPECT_TRUE(spider.GetReplaceText().IsEmpty());
    Paras p({u"cc"});
    spider.Stop();
    EXPECT_EQ(spider.SearchLine(p.line(0), [] { return 0; }), 1);
    EXPECT_EQ(spider.IsSearchedIn(p.line(0)), 2);
}

// The signature tells a repeated search from a new one; running the same spider again unchanged
// is a repeat, whatever the new-search bit it carries from its last run.
TEST(SpiderState, OnPreExcuteTellsANewSearchFromARepeat)
{
    zwstr last;
    DWORD key = 0;
    esSpider spider;
    spider.ResetSearch(zwstr(u"ab"));
    EXPECT_EQ(spider.OnPreExcute(last, key), 1);
    EXPECT_TRUE(spider.m_dwOptions & ES_FIND_NEW);
    EXPECT_EQ(spider.OnPreExcute(last, key), 0);
    EXPECT_FALSE(spider.m_dwOptions & ES_FIND_NEW);
    spider.m_nRange = 3;
    EXPECT_EQ(spider.OnPreExcute(last, key), 1);
    spider.ResetSearch(zwstr(u"abc"));
    EXPECT_EQ(spider.OnPreExcute(last, key), 1);
    EXPECT_EQ(key, 3u | ES_FIND_NEW * 0 | (7u << 16) | (3u << 20) | (4u << 24));
}

// Merge mode joins overlapping ranges of a line and keeps ranges that only touch apart.
TEST(SelManager, MergeModeJoinsOverlapsAndKeepsTouchingRangesApart)
{
    Paras p({u"0123456789abc"});
    struct Probe : esSelManager
    {
        Probe() : esSelManager(1) {}
        int Put(int s, int e, esTextLine* l) { return Add(0, new esMatch(l, s, e), 0); }
    } m;
    auto ranges = [&] {
        std::vector<std::pair<int, int>> r;
        for (const auto& e : m.GetLists().at(0)->entries) r.emplace_back(e.start, e.end);
        return r;
    };
    EXPECT_EQ(m.Put(2, 5, p.line(0)), 1);
    EXPECT_EQ(m.Put(5, 8, p.line(0)), 1);
    EXPECT_EQ(ranges(), (std::vector<std::pair<int, int>>{{2, 5}, {5, 8}}));
    EXPECT_EQ(m.Put(4, 6, p.line(0)), 0);
    EXPECT_EQ(ranges(), (std::vector<std::pair<int, int>>{{2, 8}}));
    EXPECT_EQ(m.Put(10, 12, p.line(0)), 1);
    EXPECT_EQ(m.Put(0, 1, p.line(0)), 0);
    EXPECT_EQ(ranges(), (std::vector<std::pair<int, int>>{{0, 1}, {2, 8}, {10, 12}}));
    esSelector sel(nullptr);
    EXPECT_EQ(m.MakeSel(&sel), 3);
    EXPECT_EQ(sel.GetSelCount(), 3);
}

// A formula inside a match of its paragraph is not searched again: its stretch is selected once.
TEST(SelManager, MatchesInsideAMatchedFormulaAreDropped)
{
    for (const bool covered : {true, false})
    {
        edittest::FormulaInPara<> f(u"y-y", 1);
        esSpider spider;
        spider.m_nOperation = 2;
        spider.m_dwOptions = 3 | ES_FIND_REGEX;
        zwstr pattern(covered ? u"y.-|y" : u"y");
        esSpider::CheckSearchText(pattern, spider.m_dwOptions);
        spider.ResetSearch(pattern);
        esSelManager manager(0);
        spider.OnStartSearchAll();
        for (esTextLine* l = f.box.GetFirst(); l; l = l->m_pNext) spider.SearchLine(l, [&] { return manager.AddSearch(&spider); });
        esSelector sel(nullptr);
        const int made = manager.MakeSel(&sel);
        EXPECT_EQ(made, covered ? 2 : 3) << covered;
        EXPECT_EQ(spider.m_nCollected, covered ? 2 : 3) << covered;
    }
}

// A line lets only the formulas standing in [from, to) search themselves: their matches join
// the spider's queue, those of a formula outside the stretch do not.
TEST(SpiderWalk, ALineSearchesOnlyTheFormulasInTheGivenStretch)
{
    edittest::FormulaInPara<> f(u"y-y", 1);
    esSpider spider;
    spider.m_nOperation = 2;
    spider.ResetSearch(zwstr(u"y"));
    spider.GetFinder();
    spider.OnStartSearchAll();
    auto queued = [&](int from, int to) {
        f.para.EnumSearchForEqObj(&spider, from, to);
        std::vector<std::pair<esTextLine*, int>> got;
        spider.EnumMatch([&](esMatch* m) { got.emplace_back(m->Get_(0)->line, m->Get_(0)->start); });
        spider.ClearMatchs();
        return got;
    };
    const std::vector<std::pair<esTextLine*, int>> none, inner = {{f.inner(), 1}};
    EXPECT_EQ(queued(0, 1), none);
    EXPECT_EQ(queued(2, 4), none);
    EXPECT_EQ(queued(1, 2), inner);
    EXPECT_EQ(queued(-1, 99), inner);
    // No table stands in the line: nothing is searched and the walk goes on.
    EXPECT_EQ(f.para.EnumSearchForTable(&spider, 0, f.para.length(), [] { return 1; }), 0);
}
