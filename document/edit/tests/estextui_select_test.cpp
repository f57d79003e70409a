// Selection by search and by similarity through the controller: the text between two markers,
// text runs of a format, paragraphs of a kind and exam questions.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>
#include "document/edit/esselector.h"
#include "document/edit/esselmanager.h"
#include "document/edit/esspider.h"
#include "document/edit/estextui.h"
#include "document/exam/esques.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/layout_testfont.h"

using edittest::TextBox;

namespace
{
using Spans = std::vector<std::tuple<int, int, int, int>>;

// A text box edited by a controller.
struct Selecting
{
    explicit Selecting(std::initializer_list<std::u16string> texts) : box(texts), ui(&ts.sheet)
    {
        ui.SetTextUI(&box);
    }
    ~Selecting() { ui.SetTextUI(nullptr); }

    // The agent's between run: the head text into term 1, the tail text into term 2; a term
    // that finds nothing clears the matches.
    int Between(const char16_t* head, const char16_t* tail, const char16_t* middle, DWORD options, int range = 0)
    {
        esSpider spider;
        spider.m_dwOptions = options;
        spider.m_nOperation = 2;
        spider.m_nRange = range;
        spider.OnPreSearch(&ui);
        ui.OnSearchForBetween(&spider, zwstr(middle), [&](esSelManager* m) {
            for (const char16_t* term : {head, tail})
            {
                m->StartNewSearch();
                spider.ResetSearch(zwstr(term));
                if (!ui.OnSearch(&spider, m))
                {
                    m->RemoveAllItems();
                    return 0;
                }
            }
            return 1;
        });
        return spider.m_nFound;
    }
    // (first line, start, last line, end) of every selected item, in document order.
    Spans Selected()
    {
        Spans out;
        for (esSelItem* i = ui.GetSelector()->first(); i; i = i->next())
            out.emplace_back(box.LineNo(i->GetSite1().Owner()), i->GetSite1().Pos(), box.LineNo(i->GetSite2().Owner()),
                             i->GetSite2().Pos());
        std::sort(out.begin(), out.end());
        return out;
    }
    // Paragraph i's composition: position class (belong), genre, level, nature.
    void Compose(int i, int belong, int genre, int level, int nature = 0)
    {
        ESCOMPOS c;
        c.set_position(belong);
        c.set_genre(genre);
        c.set_level(level);
        c.set_nature(nature);
        box.Para(i)->SetCompos(c);
    }

    layouttest::TestSheet ts;
    TextBox box;
    esTextUI ui;
};

const DWORD kCase = 3;
const DWORD kNest = 0x000, kNearest = 0x100, kToNext = 0x200, kBatch = 0x300;
const DWORD kHead = 0x40, kTail = 0x80, kCross = 0x20;
} // namespace

// The pairing modes on one line of brackets ('(' opens, ')' closes): which stretches each mode
// selects, with and without the markers themselves.
TEST(BetweenSearch, EachPairingModeSelectsItsStretches)
{
    struct Case
    {
        const char16_t* text;
        DWORD options;
        Spans want;
    };
    const Case cases[] = {
        // Nesting: the outer pair wins over the pair inside it.
        {u"(a(b)c)", kNest, {{0, 1, 0, 6}}},
        {u"(a(b)c)", kNest | kHead | kTail, {{0, 0, 0, 7}}},
        // The first bracket never closes: only the inner pair of odd ordinal is taken.
        {u"((a)(b)", kNest, {{0, 2, 0, 3}}},
        // Nearest: each closing bracket takes the opening one right before it, once.
        {u"(a(b)c)", kNearest, {{0, 3, 0, 4}}},
        // To the next opening: the last closing bracket before it ends the stretch.
        {u"(a)b)(c)", kToNext, {{0, 1, 0, 4}, {0, 6, 0, 7}}},
        // The whole batch: from the first opening to the last closing bracket.
        {u"(a)b)(c)", kBatch, {{0, 1, 0, 7}}},
        // An empty stretch selects nothing.
        {u"x()y", kNest, {}},
    };
    for (const Case& c : cases)
    {
        Selecting s({c.text});
        EXPECT_EQ(s.Between(u"(", u")", u"", kCase | c.options), (int)c.want.size());
        EXPECT_EQ(s.Selected(), c.want) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text))
                                        << " options " << c.options;
    }
}

// Over paragraphs: without crossing a head on one line never pairs with a tail on the next;
// with it the stretch runs from the head's end to the tail's start.
TEST(BetweenSearch, ParagraphsPairOnlyWhenCrossingIsAllowed)
{
    {
        Selecting s({u"one <a", u"b> two", u"<c>"});
        EXPECT_EQ(s.Between(u"<", u">", u"", kCase | kNearest), 1);
        EXPECT_EQ(s.Selected(), (Spans{{2, 1, 2, 2}}));
    }
    Selecting s({u"one <a", u"b> two", u"<c>"});
    EXPECT_EQ(s.Between(u"<", u">", u"", kCase | kNearest | kCross), 2);
    EXPECT_EQ(s.Selected(), (Spans{{0, 5, 1, 1}, {2, 1, 2, 2}}));
}

// The middle text: kept are the stretches that contain it, or with 0x2000 those that do not;
// a tail that is never found clears everything.
TEST(BetweenSearch, TheMiddleTextFiltersAndAMissingTailSelectsNothing)
{
    {
        Selecting s({u"[ab] [cd] [ce]"});
        EXPECT_EQ(s.Between(u"[", u"]", u"c", kCase | kNearest), 2);
        EXPECT_EQ(s.Selected(), (Spans{{0, 6, 0, 8}, {0, 11, 0, 13}}));
    }
    {
        Selecting s({u"[ab] [cd] [ce]"});
        EXPECT_EQ(s.Between(u"[", u"]", u"c", kCase | kNearest | 0x2000), 1);
        EXPECT_EQ(s.Selected(), (Spans{{0, 1, 0, 3}}));
    }
    {
        // The middle text is searched across the lines between a pair too.
        Selecting s({u"[a", u"x", u"b]", u"[c", u"d]"});
        EXPECT_EQ(s.Between(u"[", u"]", u"x", kCase | kNearest | kCross), 1);
        EXPECT_EQ(s.Selected(), (Spans{{0, 1, 2, 1}}));
    }
    Selecting s({u"[ab] [cd]"});
    s.ui.GetSelector()->Select(s.box.Line(0), 1, 3);
    EXPECT_EQ(s.Between(u"[", u"}", u"", kCase | kNearest), 0);
    EXPECT_TRUE(s.Selected().empty());
}

// An opening edge condition (bits 16-19, value 1) in the nesting mode takes only heads that
// start their line; the tail condition 2 (bits 20-23) only tails that end it.
TEST(BetweenSearch, EdgeConditionsHoldHeadsAndTailsToTheirLineEnds)
{
    {
        Selecting s({u"x(a)", u"(b)", u"(c)y"});
        EXPECT_EQ(s.Between(u"(", u")", u"", kCase | kNest | 0x10000), 2);
        EXPECT_EQ(s.Selected(), (Spans{{1, 1, 1, 2}, {2, 1, 2, 2}}));
    }
    Selecting s({u"x(a)", u"(b)", u"(c)y"});
    EXPECT_EQ(s.Between(u"(", u")", u"", kCase | kNest | 0x200000), 2);
    EXPECT_EQ(s.Selected(), (Spans{{0, 2, 0, 3}, {1, 1, 1, 2}}));
}

// Matches of different scope items never pair: with range 3 each selected stretch is a batch
// of its own.
TEST(BetweenSearch, MatchesOfDifferentSelectionItemsNeverPair)
{
    Selecting s({u"(a) (b) (c)"});
    esSelector* sel = s.ui.GetSelector();
    sel->Select(s.box.Line(0), 0, 2);
    sel->AppendSel(ePos(s.box.Line(0), 2, ES_TRIM_NORMAL), ePos(s.box.Line(0), 7, ES_TRIM_NORMAL));
    ASSERT_EQ(sel->GetSelCount(), 2);
    EXPECT_EQ(s.Between(u"(", u")", u"", kCase | kNearest, 3), 1);
    EXPECT_EQ(s.Selected(), (Spans{{0, 5, 0, 6}}));
}

// Select by style over a small document: every run of the bold font, across paragraphs or only
// in the selection; a font that no font of the sheet matches answers 0 and keeps the selection.
TEST(SelectSimilar, TextByStyleSelectsTheRunsOfTheFormat)
{
    Selecting s({u"ab", u"", u"gh"});
    esFont* bold = new esFont();
    bold->CopyFrom(*s.ts.sheet.GetFont(0, 1.0));
    bold->m_dwFlags |= ES_FONT_BOLD;
    const WORD b = (WORD)s.ts.sheet.GetIndex(bold);
    ASSERT_NE(b, 0);
    s.box.Line(0)->InsertString(u"CD", 2, b, -1);
    s.box.Line(1)->InsertString(u"EF", 2, b, -1);
    s.box.Line(2)->InsertString(u"IJ", 2, b, 0);
    esFont pattern;
    pattern.CopyFrom(*s.ts.sheet.GetFont(b, 1.0));
    const DWORD boldOnly = 0x100000 | 0x4;

    EXPECT_EQ(s.ui.SelTextByStyle(0, &pattern, boldOnly, -1, -1, -1), 3);
    EXPECT_EQ(s.Selected(), (Spans{{0, 2, 0, 4}, {1, 0, 1, 2}, {2, 0, 2, 2}}));

    // Only inside the selection.
    s.ui.GetSelector()->Select(s.box.Line(0), 3, s.box.Line(1), 1);
    EXPECT_EQ(s.ui.SelTextByStyle(1, &pattern, boldOnly, -1, -1, -1), 2);
    EXPECT_EQ(s.Selected(), (Spans{{0, 3, 0, 4}, {1, 0, 1, 1}}));

    // A paragraph criterion no paragraph meets, and a pattern no font matches: nothing changes.
    EXPECT_EQ(s.ui.SelTextByStyle(0, &pattern, boldOnly, 5, -1, -1), 0);
    EXPECT_EQ(s.Selected(), (Spans{{0, 3, 0, 4}, {1, 0, 1, 1}}));
    EXPECT_EQ(s.ui.SelTextByStyle(0, &pattern, 0x4000000, -1, -1, -1), 0);
    EXPECT_EQ(s.Selected(), (Spans{{0, 3, 0, 4}, {1, 0, 1, 1}}));
}

// Paragraphs by kind: adjacent matches are one range, a paragraph between gives two; with
// sections the paragraphs under a matching heading are taken and the heading is not; a scope
// spider drops matches without its text.
TEST(SelectSimilar, ParagraphsByKindMakeOneRangePerRun)
{
    Selecting s({u"t1", u"b1", u"b2", u"t2", u"b3", u"t3 key"});
    for (int i : {0, 3, 5}) s.Compose(i, 2, 1, 0, 1);
    for (int i : {1, 2, 4}) s.Compose(i, 2, 8, 0, 0);
    const int last = 5;
    const int len = s.box.Line(last)->length();

    EXPECT_EQ(s.ui.SelParaByGenre(2, 8, -1, -1, nullptr, 0, 0), 2);
    EXPECT_EQ(s.Selected(), (Spans{{1, 0, 2, 2}, {4, 0, 4, 2}}));

    EXPECT_EQ(s.ui.SelParaByGenre(2, 1, -1, -1, nullptr, 0, 1), 2) << "sections under each heading";
    EXPECT_EQ(s.Selected(), (Spans{{1, 0, 2, 2}, {4, 0, 4, 2}}));

    esSpider scope;
    scope.ResetSearch(zwstr(u"key"));
    scope.m_nOperation = 2;
    EXPECT_EQ(s.ui.SelParaByGenre(2, 1, -1, -1, &scope, 0, 0), 1);
    EXPECT_EQ(s.Selected(), (Spans{{5, 0, 5, len}}));

    EXPECT_EQ(s.ui.SelParaByGenre(3, -1, -1, -1, nullptr, 0, 0), 0) << "no paragraph of that class";
    EXPECT_EQ(s.Selected(), (Spans{{5, 0, 5, len}}));
}

// Questions: parts 0 select nothing; the kind bits pick choice questions or the others; the
// level bits pick a level, 0 any; a selection keeps the walk inside it; nothing found leaves no
// selection.
TEST(SelectSimilar, QuestionsBySelectionOfKindPartAndLevel)
{
    Selecting s({u"q1 ", u"text", u"q2", u"q3"});
    esQuesSheet& list = s.ts.sheet.m_quesSheet;
    for (int i = 0; i < 3; i++) list.GetIndex(new esQues());
    const int heads[] = {0, 2, 3};
    for (int k = 0; k < 3; k++)
    {
        ESCOMPOS c;
        c.set_nature(8);
        c.set_exambit(1);
        c.set_examhead(1);
        c.set_level(k == 2 ? 1 : 0);
        s.box.Para(heads[k])->SetCompos(c);
        s.box.Para(heads[k])->BindQues(list[k + 1]);
    }
    // The first question is a choice question (a choice box of type 0).
    s.box.Para(0)->AddChrObj(new esChoiBox(), 3, nullptr);

    EXPECT_EQ(s.ui.SelExam(0xFF80), 0) << "no part";
    EXPECT_EQ(s.ui.SelExam(0xE | 0x80), 1);
    EXPECT_EQ(s.Selected(), (Spans{{0, 0, 0, s.box.Line(0)->length()}}));
    EXPECT_EQ(s.ui.SelExam(0xE | 0x4000), 0) << "a selection keeps the walk inside it";
    EXPECT_TRUE(s.Selected().empty()) << "the selection is cancelled all the same";
    EXPECT_EQ(s.ui.SelExam(0xE | 0x4000), 2) << "the questions without answer objects";
    EXPECT_EQ(s.Selected(), (Spans{{2, 0, 2, 2}, {3, 0, 3, 2}}));
    EXPECT_EQ(s.ui.SelExam(0xE | 0x4000 | (2u << 16)), 1) << "level 1 only";
    EXPECT_EQ(s.Selected(), (Spans{{3, 0, 3, 2}}));
    EXPECT_EQ(s.ui.SelExam(0x4 | 0xFF80), 0) << "part 2 has no question";
    EXPECT_TRUE(s.Selected().empty());
}
