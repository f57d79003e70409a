// Numbering of numbered bullets: runs per level, start numbers, multi-level numbers, question
// heads and titles, the remembered state of a page, and numbers reaching the rows of a laid-out
// page.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/layout/eslinehead.h"
#include "document/layout/esnumallocator.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "document/style/esbultstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"

namespace
{
// Paragraphs of given levels and kinds, each with its own head, numbered in order by one
// allocator.
struct Numbered
{
    Numbered() { esNumAllocator::ResetQuestionState(); }
    ~Numbered() { esNumAllocator::ResetQuestionState(); }

    // A body paragraph of the level with a bullet of the style (none without one).
    esPara* Para(int level, esBultStyle* style, int nature = 0, int examhead = 0)
    {
        paras.push_back(std::make_unique<esPara>());
        esPara* para = paras.back().get();
        ESCOMPOS c;
        c.set_nature(nature);
        c.set_level(level);
        c.set_examhead(examhead);
        if (examhead) c.set_exambit(1);
        para->SetCompos(c);
        if (style) para->SetLineHead(new esLineHead(para, style, nullptr));
        return para;
    }
    // Numbers the paragraph; the numbers its bullet shows, outermost first.
    std::vector<UINT> Number(esPara* para)
    {
        numbers.NumberParagraph(para);
        return para->GetBullet() ? para->GetBullet()->GetNumStr() : std::vector<UINT>{};
    }
    UINT One(int level, esBultStyle* style, int nature = 0, int examhead = 0)
    {
        const std::vector<UINT> n = Number(Para(level, style, nature, examhead));
        return n.empty() ? 0 : n.back();
    }

    esNumAllocator numbers;
    std::vector<std::unique_ptr<esPara>> paras;
};
} // namespace

// Single-level runs: 1, 2, 3 through an unnumbered paragraph of the same level; a deeper run
// starts at 1 and leaves the outer count alone; a fixed start number; an unnumbered outer
// paragraph after a deeper one closes both levels unless the style continues.
TEST(Numbering, SingleLevelRunsCountPerLevel)
{
    esBultStyle number(0), fixed(0), series(0);
    fixed.SetStartNumber(5);
    series.m_byFlags |= 0x80;
    // One run of paragraphs per row: each step's level and bullet style (none: unnumbered), the
    // number it shows and why.
    struct Step
    {
        int level;
        esBultStyle* style;
        UINT want;
        const char* why;
    };
    const Step none{0, nullptr, 0u, ""};
    const std::vector<std::vector<Step>> runs = {
        {{0, &number, 1u, ""}, {0, &number, 2u, ""}, none, {0, &number, 3u, "the same level stays open"}},
        {{0, &number, 1u, ""},
         {1, &number, 1u, ""},
         {1, &number, 2u, ""},
         {0, &number, 2u, "the deeper run does not disturb level 0"},
         {1, &number, 1u, "a second deeper run starts again"}},
        {{0, &fixed, 5u, ""}, {0, &fixed, 5u, ""}},
        {{0, &number, 1u, ""}, {1, &number, 1u, ""}, none, {0, &number, 1u, "level 0 was closed with level 1"}},
        {{0, &series, 1u, ""}, {1, &number, 1u, ""}, none, {0, &series, 2u, "a continuing style counts on from the map"}},
    };
    for (size_t r = 0; r < runs.size(); r++)
    {
        SCOPED_TRACE("run " + std::to_string(r));
        Numbered n;
        for (const auto& step : runs[r]) EXPECT_EQ(n.One(step.level, step.style), step.want) << step.why;
    }
}

// Multi-level: an outer entry that gives its number to deeper levels shows in front of theirs;
// a new outer number starts the deeper count again; the answer says whether the text changed.
TEST(Numbering, MultiLevelNumbersCarryTheirOuterLevels)
{
    Numbered n;
    esBultStyle multi(0);
    multi.m_byFlags = 0x40 | 2;
    EXPECT_EQ(n.Number(n.Para(0, &multi)), (std::vector<UINT>{1}));
    EXPECT_EQ(n.Number(n.Para(0, &multi)), (std::vector<UINT>{2}));
    EXPECT_EQ(n.Number(n.Para(1, &multi)), (std::vector<UINT>{2, 1}));
    EXPECT_EQ(n.Number(n.Para(1, &multi)), (std::vector<UINT>{2, 2}));
    EXPECT_EQ(n.Number(n.Para(0, &multi)), (std::vector<UINT>{3}));
    EXPECT_EQ(n.Number(n.Para(1, &multi)), (std::vector<UINT>{3, 1})) << "reset by the new outer number";

    // The same paragraph numbered again with the same state reports no change.
    esNumAllocator fresh;
    esPara* again = n.Para(0, &multi);
    EXPECT_EQ(fresh.NumberParagraph(again), 1);
    esNumAllocator second;
    EXPECT_EQ(second.NumberParagraph(again), 0) << "the number text is the same";
    ASSERT_NE(again->GetBullet(), nullptr);
}

// Question heads number among themselves; a title starts them again unless the style continues;
// the dependent paragraphs of a question restart with each head.
TEST(Numbering, QuestionHeadsRestartAfterTitles)
{
    esBultStyle number(0), series(0);
    series.m_byFlags |= 0x80;
    {
        Numbered n;
        EXPECT_EQ(n.One(0, &number, 8, 1), 1u);
        EXPECT_EQ(n.One(0, &number, 8, 1), 2u);
        EXPECT_EQ(n.One(0, nullptr, 2), 0u) << "a title";
        EXPECT_EQ(n.One(0, &number, 8, 1), 1u);
    }
    {
        Numbered n;
        EXPECT_EQ(n.One(0, &series, 8, 1), 1u);
        EXPECT_EQ(n.One(0, nullptr, 2), 0u);
        EXPECT_EQ(n.One(0, &series, 8, 1), 2u) << "the style continues from the map";
    }
    {
        Numbered n;
        auto dependent = [&](esBultStyle* style) {
            esPara* p = n.Para(0, style, 9);
            ESCOMPOS c = p->GetCompos();
            c.set_exambit(1);
            p->SetCompos(c);
            const std::vector<UINT> v = n.Number(p);
            return v.empty() ? 0u : v.back();
        };
        EXPECT_EQ(n.One(0, &number, 8, 1), 1u);
        EXPECT_EQ(dependent(&number), 1u);
        EXPECT_EQ(dependent(&number), 2u);
        EXPECT_EQ(n.One(0, &number, 8, 1), 2u);
        EXPECT_EQ(dependent(&number), 1u) << "each question numbers its own paragraphs";
    }
}

// A page's remembered state: a fresh one always asks for a layout; then only a different input.
TEST(Numbering, APageTellsWhetherItsIncomingNumberingChanged)
{
    esNumAllocatorEx page;
    EXPECT_EQ(page.CheckInput(nullptr), 1);
    EXPECT_EQ(page.CheckInput(nullptr), 1) << "nothing remembered yet";
    page.Remember(nullptr);
    EXPECT_EQ(page.CheckInput(nullptr), 0);

    Numbered n;
    esBultStyle number(0);
    n.One(0, &number);
    EXPECT_EQ(page.CheckInput(&n.numbers), 1);
    EXPECT_EQ(page.CheckInput(&n.numbers), 0) << "remembered by the answer before";
    EXPECT_EQ(page.GetLevelNumbers(), n.numbers.GetLevelNumbers()) << "the working state starts from it";
    n.One(0, &number);
    EXPECT_EQ(page.CheckInput(&n.numbers), 1);
    EXPECT_EQ(page.CheckInput(nullptr), 1) << "an empty input differs from a remembered count";
}

// Laid out on a page, numbered paragraphs show 1., 2., 3. in front of their first rows, an
// unnumbered one between them keeps the run, and a new numbered paragraph at the top renumbers
// the rest on the next layout.
TEST(Numbering, NumberedRowsOfAPageCountFromOne)
{
    esNumAllocator::ResetQuestionState();
    esDocument doc(nullptr);
    esDocPage* page = doc.InitFirstPage(ES_KIND_WRITING);
    esStyleSheet* sheet = doc.GetStyleSheet();
    auto* number = new esBultStyle(0);
    number->m_strSuffix = u".";
    const WORD bullet = (WORD)sheet->m_bulletSheet.GetIndex(number);
    esParaStyle* numbered = sheet->m_paraSheet.GetStyleObj(0)->Clone();
    numbered->m_wBullet = bullet;
    const WORD style = (WORD)sheet->m_paraSheet.GetIndex(numbered);
    esCell* cell = static_cast<esTextPage*>(page)->GetTopTable()->GetFirstCell();
    cell->RemoveAllItems();
    auto add = [&](const char16_t* text, WORD s, esTextLine* before) {
        auto* para = new esPara();
        para->InsertString(text, (int)std::u16string(text).size(), 0, -1);
        para->ResetParaSIdx(s, nullptr);
        if (before)
            cell->Insert(para, before, 0);
        else
            cell->Append(para);
        return para;
    };
    esPara* a = add(u"one", style, nullptr);
    esPara* plain = add(u"between", 0, nullptr);
    esPara* b = add(u"two", style, nullptr);
    esPara* c = add(u"three", style, nullptr);
    auto shown = [](esPara* p) {
        esBullet* bu = p->GetBullet();
        return bu ? std::u16string(bu->GetString().GetString(), bu->GetString().GetLength()) : std::u16string();
    };
    auto relayout = [&]
    {
        cell->SetModifiedFlags(1);
        doc.get_ppl()->SetModifiedFlags(1);
        doc.get_ppl()->RecalcLayoutPages();
    };
    relayout();
    EXPECT_EQ(shown(a), u"1.");
    EXPECT_EQ(shown(plain), u"");
    EXPECT_EQ(shown(b), u"2.");
    EXPECT_EQ(shown(c), u"3.");
    // The head stands in front of the first row, its width measured from the shown text.
    ASSERT_NE(c->GetFirstRow(), nullptr);
    ASSERT_NE(c->GetLineHead(), nullptr);
    EXPECT_GT(c->GetLineHead()->GetTotalSize(), 0);

    esPara* top = add(u"zero", style, a);
    relayout();
    EXPECT_EQ(shown(top), u"1.");
    EXPECT_EQ(shown(a), u"2.");
    EXPECT_EQ(shown(b), u"3.");
    EXPECT_EQ(shown(c), u"4.");
}

// A box without lines gets one empty paragraph before its layout and reports the change.
TEST(Numbering, AnEmptyBoxGetsOneParagraph)
{
    esCell cell;
    cell.RemoveAllItems();
    cell.EraseModifyFlags(0);
    esNumAllocator numbers;
    EXPECT_EQ(cell.CheckChange(nullptr, &numbers), 1);
    ASSERT_NE(cell.GetFirst(), nullptr);
    EXPECT_TRUE(cell.GetFirst()->isKindOf(esPara::ID()));
    EXPECT_EQ(cell.GetFirst()->m_pNext, nullptr);
}
