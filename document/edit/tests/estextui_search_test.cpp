#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/esfinder.h"
#include "document/edit/essearchsel.h"
#include "document/edit/esselector.h"
#include "document/edit/esselmanager.h"
#include "document/edit/esspider.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/layout/esparow.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/layout_testfont.h"
#include "document/text/eslinebox.h"
#include "document/text/estextitem.h"
#include "testsupport/testsupport.h"

using linetest::Fill;
using linetest::Text;

using edittest::TextBox;

namespace
{
// A text box edited by a controller; the walks the program's find dialog runs through it.
struct Finding
{
    explicit Finding(std::initializer_list<std::u16string> texts) : box(texts), ui(&ts.sheet)
    {
        ui.SetTextUI(&box);
    }
    ~Finding() { ui.SetTextUI(nullptr); }

    // The dialog's callback: the controller's own search with the manager it is given.
    int Find(esSpider& spider)
    {
        return ui.OnSearchForNormal(&spider, [&](esSelManager* m) {
            ++walks;
            return ui.OnSearch(&spider, m);
        });
    }
    int Replace(esSpider& spider)
    {
        return ui.OnReplaceForNormal(&spider, [&](esSelManager* m) {
            ++walks;
            return ui.OnSearch(&spider, m);
        });
    }
    // (line, start, end) of every selected item.
    std::vector<std::tuple<int, int, int>> Selected()
    {
        std::vector<std::tuple<int, int, int>> out;
        for (esSelItem* i = ui.GetSelector()->first(); i; i = i->next())
            out.emplace_back(box.LineNo(i->GetSite1().Owner()), i->GetSite1().Pos(), i->GetSite2().Pos());
        return out;
    }

    layouttest::TestSheet ts;
    TextBox box;
    esTextUI ui;
    int walks = 0;
};

using Spans = std::vector<std::tuple<int, int, int>>;

void Prepare(esSpider& spider, const char16_t* text, int operation, int range, esTextUI* ui)
{
    spider.ResetSearch(zwstr(text));
    spider.m_nOperation = operation;
    spider.m_nRange = range;
    spider.m_bForward = operation != 1;
    spider.OnPreSearch(ui);
}
} // namespace

// A search limited to the selection never looks outside it, in step runs and find-all alike.
TEST(SearchDriver, RangeThreeSearchesOnlyTheSelection)
{
    for (int operation : {0, 2})
    {
        Finding f({u"ab ab ab", u"ab"});
        f.ui.GetSelector()->Select(f.box.Line(0), 2, 6);
        esSpider spider;
        Prepare(spider, u"ab", operation, 3, &f.ui);
        EXPECT_EQ(f.Find(spider), 1) << operation;
        EXPECT_EQ(f.Selected(), (Spans{{0, 3, 5}})) << operation;
        EXPECT_EQ(spider.m_nCollected, 1) << operation;
    }
    // Nothing in the selection: the selection the search started from comes back.
    Finding f({u"ab xy ab"});
    f.ui.GetSelector()->Select(f.box.Line(0), 2, 6);
    esSpider spider;
    Prepare(spider, u"ab", 2, 3, &f.ui);
    EXPECT_EQ(f.Find(spider), 0);
    EXPECT_EQ(f.Selected(), (Spans{{0, 2, 6}}));
}

// Range 2 without an active table searches the whole owner; find all selects every hit.
TEST(SearchDriver, RangeTwoWithoutATableSearchesTheWholeOwner)
{
    Finding f({u"ab ab", u"xx", u"ab"});
    esSpider spider;
    Prepare(spider, u"ab", 2, 2, &f.ui);
    EXPECT_EQ(f.Find(spider), 1);
    Spans got = f.Selected();
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (Spans{{0, 0, 2}, {0, 3, 5}, {2, 0, 2}}));
    EXPECT_EQ(spider.m_nFound, 3);
}

// Find all of a word gives the same items in the same order, each carrying the same match,
// whether the literal finder finds it or the expression finder does; and again when the same run
// is repeated (its matches made in the storage the first run gave back).
TEST(SearchDriver, FindAllOfAWordGivesWhatTheSameWordAsAnExpressionGives)
{
    Finding f({u"Driver driver DRIVER", u"aaa aaaa\taa", u"ab\nab ab", u"\uFF44\uFF52\uFF49\uFF56\uFF45\uFF52 driver",
               u"\u4E2D\u6587\u4E2D\u6587 \u4E2D", u"", u"a"});
    // (line, start value, trim, end value, trim, then per range of the match: line, start, end, flag)
    auto chain = [&] {
        std::vector<std::vector<int>> out;
        for (esSelItem* i = f.ui.GetSelector()->first(); i; i = i->next())
        {
            std::vector<int> v{f.box.LineNo(i->GetSite1().Owner()), i->GetSite1().GetValue(), (int)i->GetSite1().GetTrim(),
                               f.box.LineNo(i->GetSite2().Owner()), i->GetSite2().GetValue(), (int)i->GetSite2().GetTrim()};
            const esMatch* m = i->isOf(esSelSearch::ID()) ? static_cast<esSelSearch*>(i)->GetMatch() : nullptr;
            EXPECT_NE(m, nullptr);
            for (unsigned k = 0; m && k < m->GetCount(); k++)
                v.insert(v.end(), {f.box.LineNo(m->Get_(k)->line), m->Get_(k)->start, m->Get_(k)->end, m->Get_(k)->flag});
            out.push_back(v);
        }
        return out;
    };
    auto findAll = [&](const char16_t* word, DWORD options) {
        f.ui.CancelSel(ePos(f.box.Line(0), 0, ES_TRIM_NORMAL));
        zwstr text(word);
        if (options & ES_FIND_REGEX) EXPECT_EQ(esSpider::CheckSearchText(text, options), 1);
        else esFinder::MakeSearchString(text, (WORD)options);
        esSpider spider;
        spider.m_dwOptions = options;
        Prepare(spider, text.GetString(), 2, 0, &f.ui);
        // Every match the finder made, as the items are to carry it.
        std::vector<std::vector<int>> made;
        f.ui.OnSearchForNormal(&spider, [&](esSelManager* m) {
            f.ui.EnumSearch(&spider, [&] {
                spider.EnumMatch([&](esMatch* match) {
                    std::vector<int> v;
                    for (unsigned k = 0; k < match->GetCount(); k++)
                        v.insert(v.end(), {f.box.LineNo(match->Get_(k)->line), match->Get_(k)->start, match->Get_(k)->end,
                                           match->Get_(k)->flag});
                    made.push_back(v);
                });
                return m->AddSearch(&spider);
            });
            return 1;
        });
        const auto items = chain();
        EXPECT_EQ(spider.m_nFound, (int)items.size());
        std::vector<std::vector<int>> carried;
        for (const auto& item : items) carried.emplace_back(item.begin() + 6, item.end());
        std::sort(made.begin(), made.end());
        std::sort(carried.begin(), carried.end());
        EXPECT_EQ(carried, made) << testsupport::U8(word) << " " << options;
        return items;
    };
    size_t total = 0;
    for (const char16_t* word : {u"driver", u"aa", u"a", u"ab", u"b\na", u"a a", u"\u4E2D", u"\u4E2D\u6587"})
        for (DWORD options : {0u, 1u, 2u, 3u})
        {
            const auto literal = findAll(word, options);
            EXPECT_EQ(findAll(word, options | ES_FIND_REGEX), literal) << testsupport::U8(word) << " " << options;
            EXPECT_EQ(findAll(word, options), literal) << testsupport::U8(word) << " " << options;
            total += literal.size();
        }
    EXPECT_GT(total, 100u);
}

// After a find all the caret stands on the first hit at or behind where it stood, else on the
// last hit before it: from every place of every line, hits on its own line and on others.
TEST(SearchDriver, FindAllPutsTheCaretOnTheFirstHitFromItOrElseTheLastBefore)
{
    Finding f({u"ab xx ab", u"xx", u"ab ab ab", u"abab"});
    for (int line = 0; line < 4; line++)
        for (int at = 0; at <= f.box.Line(line)->length(); at++)
        {
            const ePos from(f.box.Line(line), at, ES_TRIM_NORMAL);
            f.ui.CancelSel(from);
            esSpider spider;
            Prepare(spider, u"ab", 2, 0, &f.ui);
            f.Find(spider);
            const esSelItem* chosen = nullptr;
            const esSelItem* before = nullptr;
            for (esSelItem* i = f.ui.GetSelector()->first(); i; i = i->next())
                if (ePos::Compre(i->GetSite1(), from) >= 0)
                {
                    if (!chosen || ePos::Compre(i->GetSite1(), chosen->GetSite1()) < 0) chosen = i;
                }
                else if (!before || ePos::Compre(i->GetSite1(), before->GetSite1()) > 0)
                    before = i;
            if (!chosen) chosen = before;
            ASSERT_NE(chosen, nullptr);
            EXPECT_EQ(spider.m_nFound, 7);
            EXPECT_EQ(f.ui.caret().Owner(), chosen->GetSite1().Owner()) << line << ":" << at;
            EXPECT_EQ(f.ui.caret().Pos(), chosen->GetSite1().Pos()) << line << ":" << at;
        }
}

// Find next steps from hit to hit and wraps at the end; with nothing to find the driver answers 0.
TEST(SearchDriver, FindNextStepsThroughTheTextAndWraps)
{
    Finding f({u"ab ab", u"xx ab"});
    esSpider spider;
    Prepare(spider, u"ab", 0, 0, &f.ui);
    Spans got;
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(f.Find(spider), 1) << i;
        ASSERT_EQ(f.Selected().size(), 1u) << i;
        got.push_back(f.Selected()[0]);
    }
    EXPECT_EQ(got, (Spans{{0, 0, 2}, {0, 3, 5}, {1, 3, 5}, {0, 0, 2}}));
    esSpider none;
    Prepare(none, u"qq", 0, 0, &f.ui);
    EXPECT_EQ(f.Find(none), 0);
    EXPECT_TRUE(f.Selected().empty());
    esSpider empty;
    Prepare(empty, u"", 0, 0, &f.ui);
    EXPECT_EQ(f.Find(empty), 0);
}

// Repeating an unchanged find while its hits are held as a group selects the next hit without
// a new walk.
TEST(SearchDriver, ARepeatedFindStepsThroughTheHeldHitsWithoutAWalk)
{
    Finding f({u"ab ab", u"ab"});
    f.ui.GetSelector()->Select(f.box.Line(0), 0, f.box.Line(1), 2);
    esSpider spider;
    Prepare(spider, u"ab", 0, 3, &f.ui);
    EXPECT_EQ(f.Find(spider), 1);
    EXPECT_EQ(f.walks, 1);
    EXPECT_EQ(f.Selected().size(), 3u);
    EXPECT_EQ(f.ui.caret().Pos(), 2);
    EXPECT_EQ(f.Find(spider), 1);
    EXPECT_EQ(f.walks, 1) << "no new walk";
    EXPECT_EQ(f.ui.caret().Owner(), f.box.Line(0));
    EXPECT_EQ(f.ui.caret().Pos(), 5);
    EXPECT_EQ(f.Find(spider), 1);
    EXPECT_EQ(f.ui.caret().Owner(), f.box.Line(1));
}

// Replace with an empty search text replaces the selection itself; replace all changes every
// occurrence and counts them; a run that finds nothing replaces nothing.
TEST(SearchDriver, ReplaceTheSelectionOrEveryOccurrence)
{
    {
        Finding f({u"ab ab"});
        f.ui.GetSelector()->Select(f.box.Line(0), 0, 2);
        esSpider spider;
        Prepare(spider, u"", 3, 0, &f.ui);
        spider.ResetReplace(zwstr(u"XY"));
        EXPECT_EQ(f.Replace(spider), 1);
        EXPECT_EQ(f.box.Texts(), (std::vector<std::u16string>{u"XY ab"}));
    }
    {
        Finding f({u"ab cab", u"none", u"x ab"});
        for (esTextLine* l = f.box.GetFirst(); l; l = l->m_pNext) l->EraseModifyFlags(1);
        esSpider spider;
        Prepare(spider, u"ab", 4, 0, &f.ui);
        spider.ResetReplace(zwstr(u"long"));
        EXPECT_EQ(f.Replace(spider), 1);
        EXPECT_EQ(spider.m_nReplaced, 3);
        EXPECT_EQ(f.box.Texts(), (std::vector<std::u16string>{u"long clong", u"none", u"x long"}));
        // Only the changed paragraphs wait for a new layout.
        EXPECT_EQ(f.box.Line(0)->IsModified(), 1);
        EXPECT_EQ(f.box.Line(1)->IsModified(), 0);
        EXPECT_EQ(f.box.Line(2)->IsModified(), 1);
        esSpider none;
        Prepare(none, u"zz", 4, 0, &f.ui);
        none.ResetReplace(zwstr(u"q"));
        f.Replace(none);
        EXPECT_EQ(none.m_nReplaced, 0);
        EXPECT_EQ(f.box.Texts(), (std::vector<std::u16string>{u"long clong", u"none", u"x long"}));
    }
}

// With the expression option the replacement quotes groups under \U, \u and \E.
TEST(SearchDriver, ReplaceAllQuotesGroupsWithTheirCase)
{
    Finding f({u"cat dog", u"emu"});
    esSpider spider;
    spider.m_dwOptions = 3 | ES_FIND_REGEX;
    zwstr pattern(u"(\\w)(\\w+)");
    ASSERT_EQ(esSpider::CheckSearchText(pattern, spider.m_dwOptions), 1);
    Prepare(spider, (const WCHAR*)pattern, 4, 0, &f.ui);
    spider.ResetReplace(zwstr(u"\\u\\1\\2-\\U\\2\\E\\1"));
    EXPECT_EQ(f.Replace(spider), 1);
    EXPECT_EQ(f.box.Texts(), (std::vector<std::u16string>{u"Cat-ATc Dog-OGd", u"Emu-MUe"}));
}

// A second call while a run holds the controller answers 0, from inside the run's own callback.
TEST(SearchDriver, ASecondCallIntoARunningDriverAnswersZero)
{
    Finding f({u"ab ab"});
    esSpider spider, inner;
    Prepare(spider, u"ab", 2, 0, &f.ui);
    Prepare(inner, u"ab", 2, 0, &f.ui);
    int nested = -1, nestedReplace = -1, nestedMulti = -1;
    f.ui.OnSearchForNormal(&spider, [&](esSelManager* m) {
        nested = f.Find(inner);
        nestedReplace = f.Replace(inner);
        nestedMulti = f.ui.OnSearchForMulti(&inner, [](esSelManager*) { return 0; });
        return f.ui.OnSearch(&spider, m);
    });
    EXPECT_EQ(nested, 0);
    EXPECT_EQ(nestedReplace, 0);
    EXPECT_EQ(nestedMulti, 0);
    EXPECT_EQ(f.Selected().size(), 2u);
    EXPECT_FALSE(f.ui.IsLocked());
}

// Several terms into one merging manager: overlapping hits of different terms become one range.
TEST(SearchDriver, AMultiTermSearchMergesOverlappingHits)
{
    Finding f({u"abcd abx"});
    esSpider spider;
    Prepare(spider, u"ab", 2, 0, &f.ui);
    const char16_t* terms[] = {u"ab", u"bc", u"x"};
    EXPECT_EQ(f.ui.OnSearchForMulti(&spider, [&](esSelManager* m) {
        for (const char16_t* t : terms)
        {
            m->StartNewSearch();
            spider.ResetSearch(zwstr(t));
            f.ui.OnSearch(&spider, m);
        }
        return 1;
    }), 1);
    Spans got = f.Selected();
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (Spans{{0, 0, 3}, {0, 5, 7}, {0, 7, 8}}));
}

namespace
{
// A writing document whose body's first cell holds paragraphs of the texts, edited by a
// controller bound to the body.
struct BodyDoc : esDocument
{
    explicit BodyDoc(std::initializer_list<std::u16string> texts)
        : BodyDoc(std::vector<std::u16string>(texts), [](esPara& para, const std::u16string& t) { Fill(para, t, 0); })
    {
        ui.SetTextUI(table);
    }
    // fill puts a text into its new paragraph.
    BodyDoc(const std::vector<std::u16string>& texts, void (*fill)(esPara&, const std::u16string&))
        : esDocument(nullptr), ui(GetStyleSheet())
    {
        auto* page = static_cast<esTextPage*>(InitFirstPage(ES_KIND_WRITING));
        table = page->GetTopTable();
        esCell* cell = table->GetFirstCell();
        cell->RemoveAllItems();
        for (const std::u16string& t : texts)
        {
            esPara* para = new esPara();
            fill(*para, t);
            cell->Append(para);
        }
        GetStyleSheet()->CheckMakeFont0();
    }
    ~BodyDoc() override { ui.SetTextUI(nullptr); }
    esTextLine* Line(int i) const
    {
        esTextLine* line = table->GetFirstCell()->GetFirst();
        while (i-- > 0 && line) line = line->m_pNext;
        return line;
    }
    std::vector<std::u16string> Texts() const { return linetest::LineTexts(table->GetFirstCell()); }
    esTopTable* table;
    esTextUI ui;
};
} // namespace

// ReplaceSame takes a selection of plain characters within one line of the body: one crossing a
// line end, a tab or an object is refused; a good one is offered (-1) and then replaced
// everywhere.
TEST(SearchDriver, ReplaceSameTakesOnlyPlainTextOfOneLine)
{
    BodyDoc d({u"cat dog cat", u"a\tcat", u"xyz"});
    ASSERT_NE(d.ui.get_ppl(), nullptr);
    esSelector* sel = d.ui.GetSelector();
    sel->Select(d.Line(1), 0, 3);
    EXPECT_EQ(d.ui.ReplaceSame(0), 0) << "a tab";
    sel->Select(d.Line(0), 8, d.Line(1), 1);
    EXPECT_EQ(d.ui.ReplaceSame(0), 0) << "a line end";
    sel->CancelSel(ePos(d.Line(0), 1, ES_TRIM_NORMAL));
    EXPECT_EQ(d.ui.ReplaceSame(0), 0) << "nothing selected";
    auto* formula = new esTextItem();
    formula->AddChild(2, 0);
    d.Line(2)->AddChrObj(formula, 1, nullptr);
    sel->Select(d.Line(2), 0, 3);
    EXPECT_EQ(d.ui.ReplaceSame(0), 0) << "an object";
    sel->Select(d.Line(0), 0, 3);
    EXPECT_EQ(d.ui.ReplaceSame(0), -1);
    EXPECT_EQ(d.ui.ReplaceSame(2, zwstr(u"emu")), 3);
    EXPECT_EQ(d.Texts()[0], u"emu dog emu");
    EXPECT_EQ(d.Texts()[1], u"a\temu");
}

// ReplaceSame copying formatting: every occurrence takes the selection's formats, and only the
// occurrences whose formats changed are counted (the selected one among those searched).
TEST(SearchDriver, ReplaceSameCopiesTheSelectionsFormatsOntoEveryOccurrence)
{
    BodyDoc d({u"cat dog cat", u"cat"});
    esStyleSheet* sheet = d.GetStyleSheet();
    esFont* red = sheet->GetStyleObj(0)->Clone();
    red->m_crColor = red->m_crBase = 0xFFFF0000;
    const WORD redIndex = (WORD)sheet->GetIndex(red);
    for (int i = 0; i < 3; i++) d.Line(0)->ReplaceFont(&redIndex, i, i + 1, sheet, nullptr, 0);
    d.ui.GetSelector()->Select(d.Line(0), 0, 3);
    linetest::OpenHistory h;
    EXPECT_EQ(d.ui.ReplaceSame(1), 2);
    for (auto [line, at] : {std::pair{0, 0}, {0, 8}, {0, 10}, {1, 0}, {1, 2}})
        EXPECT_EQ(d.Line(line)->GetFontAt(at), redIndex) << line << ":" << at;
    EXPECT_NE(d.Line(0)->GetFontAt(4), redIndex);
    EXPECT_EQ(d.Texts(), (std::vector<std::u16string>{u"cat dog cat", u"cat"}));
}

// Find previous inside the selection with three hits: the last becomes current, the caret at its
// start, the others dimmed; stepping on walks backwards, wraps once, and stops at a hit the walk
// already visited.
TEST(SearchDriver, FindPreviousInTheSelectionStartsAtTheLastHit)
{
    Finding f({u"ab ab ab x"});
    esSelector* sel = f.ui.GetSelector();
    sel->Select(f.box.Line(0), 0, 10);
    esSpider spider;
    Prepare(spider, u"ab", 1, 3, &f.ui);
    EXPECT_EQ(f.Find(spider), 1);
    ASSERT_EQ(f.Selected(), (Spans{{0, 0, 2}, {0, 3, 5}, {0, 6, 8}}));
    auto flags = [&] {
        std::vector<WORD> out;
        for (esSelItem* i = sel->first(); i; i = i->next()) out.push_back(i->GetFlags() & 0xC30);
        return out;
    };
    EXPECT_EQ(flags(), (std::vector<WORD>{0x30, 0x30, 0x420}));
    EXPECT_EQ(f.ui.caret().Pos(), 6);
    std::vector<int> carets;
    for (int i = 0; i < 3; i++)
    {
        sel->SelectNext(&spider);
        carets.push_back(f.ui.caret().Pos());
    }
    // 6 -> 3 -> 0, then the last hit again carries the backward mark: the marks clear, nothing moves.
    EXPECT_EQ(carets, (std::vector<int>{3, 0, 0}));
    EXPECT_EQ(flags(), (std::vector<WORD>{0x20, 0x30, 0x30}));
}

// A spider stopped between two terms keeps the first term's hits and searches nothing more.
TEST(SearchDriver, AStoppedMultiTermRunKeepsTheHitsAlreadyCollected)
{
    Finding f({u"cat dog", u"emu cat"});
    esSpider spider;
    Prepare(spider, u"x", 2, 0, &f.ui);
    int second = -1;
    EXPECT_EQ(f.ui.OnSearchForMulti(&spider, [&](esSelManager* m) {
        m->StartNewSearch();
        spider.ResetSearch(zwstr(u"cat"));
        f.ui.OnSearch(&spider, m);
        spider.Stop();
        m->StartNewSearch();
        spider.ResetSearch(zwstr(u"emu"));
        second = f.ui.OnSearch(&spider, m);
        return 1;
    }), 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(spider.m_nCollected, 2);
    EXPECT_EQ(f.ui.GetSelCount(), 2);
}

namespace
{
// A writing document whose body holds the given paragraphs, laid out, edited by a controller.
struct BodyDocument : BodyDoc
{
    explicit BodyDocument(const std::vector<std::u16string>& texts)
        : BodyDoc(texts, [](esPara& para, const std::u16string& t) { para.InsertString(t.data(), (int)t.size(), 0, -1); })
    {
        AdjustLayoutPages(1);
        ui.SetTextUI(table);
    }

    // Every paragraph laid out again, as after an edit of each.
    std::vector<std::tuple<std::u16string, std::vector<int>, std::vector<int>>> Relaid()
    {
        OnBeginModify(505);
        for (esTextLine* l = table->GetFirstCell()->GetFirst(); l; l = l->m_pNext) l->SetModifiedFlags(0);
        OnEndModify(0, 0);
        return Laid();
    }
    int ReplaceAll(const char16_t* word, const char16_t* by)
    {
        esSpider spider;
        if (!OnBeginModify(505)) return -1;
        spider.ResetSearch(zwstr(word));
        spider.ResetReplace(zwstr(by));
        spider.m_nOperation = 4;
        spider.OnPreSearch(&ui);
        ui.OnReplaceForNormal(&spider, [&](esSelManager* m) { return ui.OnSearch(&spider, m); });
        OnEndModify(0, 0);
        return spider.m_nReplaced;
    }
    // Per paragraph: its text, every character's font and layout record, every row's span.
    std::vector<std::tuple<std::u16string, std::vector<int>, std::vector<int>>> Laid()
    {
        std::vector<std::tuple<std::u16string, std::vector<int>, std::vector<int>>> out;
        for (esTextLine* l = table->GetFirstCell()->GetFirst(); l; l = l->m_pNext)
        {
            auto* para = static_cast<esPara*>(l);
            std::u16string text;
            std::vector<int> chars, rows;
            const tag_ZABC* pos = para->GetChrPositions();
            for (int i = 0; i < para->length(); i++)
            {
                text += para->GetAt(i);
                chars.insert(chars.end(), {para->GetFontAt(i), pos ? pos[i].x : -1, pos ? (int)pos[i].w : -1,
                                           (int)para->GetRelation(i)});
            }
            for (esBaseParaRow* r = para->GetFirstRow(); r; r = r->m_pNextRow)
                if (auto* row = dynamic_cast<esParaRow*>(r))
                    rows.insert(rows.end(), {row->m_nFirst, row->m_nEnd, (int)row->m_rcRow.left, (int)row->m_rcRow.top,
                                             (int)row->m_rcRow.right, (int)row->m_rcRow.bottom});
            out.emplace_back(text, chars, rows);
        }
        return out;
    }
};

std::u16string Replaced(std::u16string text, const std::u16string& word, const std::u16string& by)
{
    for (size_t at = text.find(word); at != std::u16string::npos; at = text.find(word, at + by.size()))
        text.replace(at, word.size(), by);
    return text;
}
} // namespace

// Replace all in paragraphs holding the word several times, by a longer and then by a shorter
// word, leaves every paragraph with the fonts, measures, relations and rows of the same text made
// fresh and laid out again as after an edit.
TEST(SearchDriver, ParagraphsReplacedAllLayOutAsTheSameTextMadeFresh)
{
    std::vector<std::u16string> texts;
    for (int i = 0; i < 40; i++)
    {
        std::u16string t;
        for (int k = 0; k < 2 + i % 5; k++)
            t += u"the driver\tdrives a driver-driver line \u6392\u7248driver\u3002 driverdriver ";
        texts.push_back(t);
    }
    BodyDocument doc(texts);
    std::vector<std::u16string> longer, shorter;
    int expected = 0;
    for (const std::u16string& t : texts)
    {
        longer.push_back(Replaced(t, u"driver", u"locomotive"));
        shorter.push_back(Replaced(longer.back(), u"locomotive", u"car"));
        for (size_t at = t.find(u"driver"); at != std::u16string::npos; at = t.find(u"driver", at + 6)) ++expected;
    }
    EXPECT_EQ(doc.ReplaceAll(u"driver", u"locomotive"), expected);
    EXPECT_EQ(doc.Laid(), BodyDocument(longer).Relaid());
    EXPECT_EQ(doc.ReplaceAll(u"locomotive", u"car"), expected);
    EXPECT_EQ(doc.Laid(), BodyDocument(shorter).Relaid());
}
