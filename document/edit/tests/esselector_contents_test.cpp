// What the selection holds: the plain text and its separators, the copy modes, the arithmetic
// in front of the caret, roles for the selected paragraphs and the outline levels.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zstring.h"
#include "document/animation/esrole.h"
#include "document/edit/esselector.h"
#include "document/edit/estextsel.h"
#include "document/edit/tests/sel_fixture.h"
#include "document/para/espara.h"
#include "document/tables/esdatatable.h"
#include "document/tables/estextbox.h"
#include "document/style/esparastyle.h"
#include "document/testing/layout_testfont.h"
#include "document/text/erange.h"
#include "document/testing/zwstr_fixture.h"

using seltest::Paras;

namespace
{
std::vector<BYTE> SelTextBytes(esSelector& sel)
{
    zMemory memory;
    {
        zArchive ar(&memory, 0);
        sel.GetSelText(ar);
        ar.Close();
    }
    return std::vector<BYTE>(memory.GetData(), memory.GetData() + memory.GetLength());
}

std::vector<BYTE> Utf16(const std::u16string& s)
{
    std::vector<BYTE> out;
    for (char16_t c : s)
    {
        out.push_back((BYTE)(c & 0xFF));
        out.push_back((BYTE)(c >> 8));
    }
    return out;
}

using zwstrtest::Str;
} // namespace

TEST(SelectionContents, PlainTextJoinsTextBoxLinesByCommasAndCellLinesByLineBreaks)
{
    const struct
    {
        WORD boxType;
        std::u16string expected;
    } cases[] = {
        {7, u"a,b,c"},
        {6, u"a\r\nb\r\nc"},
        {262, u"a\r\nb\r\nc"},
    };
    for (const auto& c : cases)
    {
        Paras p({u"a", u"b", u"c"}, c.boxType);
        esSelector sel(nullptr);
        sel.Select(p.at(0, 0), p.at(2, 1), 0);
        ASSERT_EQ(sel.GetSelCount(), 1) << c.boxType;
        std::vector<BYTE> expected = Utf16(c.expected);
        expected.push_back(0);
        expected.push_back(0);
        EXPECT_EQ(SelTextBytes(sel), expected) << "box type " << c.boxType;
    }
}

TEST(SelectionContents, CopyModesFollowWhatIsSelected)
{
    // Two cells of a one-column page table stream themselves.
    seltest::Pages pages(1, 2);
    esSelector top(nullptr);
    top.Select(ePos(pages.line(0, 0), 0, ES_TRIM_NORMAL), ePos(pages.line(0, 1), 1, ES_TRIM_NORMAL), 0);
    ASSERT_EQ(top.GetSelCount(), 1);
    EXPECT_EQ(top.GetCopyMode(), 37);

    // Two cells of an ordinary table copy as table data.
    esDataTable table;
    table.SetGrid(2, 2);
    seltest::FillCells(table, u"cell");
    esSelector cells(nullptr);
    cells.Select(ePos(table.GetCellByCR(0, 0, FALSE)->GetFirst(), 0, ES_TRIM_NORMAL),
                 ePos(table.GetCellByCR(1, 0, FALSE)->GetFirst(), 1, ES_TRIM_NORMAL), 0);
    ASSERT_EQ(cells.GetSelCount(), 1);
    EXPECT_EQ(cells.GetCopyMode(), 21);

    // Paragraphs and a block together copy as text; nothing selected copies nothing.
    Paras p({u"first", u"second", u"third"});
    esSelector mixed(nullptr);
    mixed.Select(p.at(0, 1), p.at(1, 2), 0);
    const ePos c1(table.GetCellByCR(0, 1, FALSE)->GetFirst(), 0, ES_TRIM_NORMAL);
    const ePos c2(table.GetCellByCR(1, 1, FALSE)->GetFirst(), 1, ES_TRIM_NORMAL);
    ASSERT_EQ(mixed.AppendSel(esSelector::MakeSel(esSelector::find_common_container(c1, c2), c1, c2, 0)), 1);
    ASSERT_EQ(mixed.GetSelCount(), 2);
    EXPECT_EQ(mixed.GetCopyMode(), 5);
    esSelector none(nullptr);
    EXPECT_EQ(none.GetCopyMode(), 0);
}

TEST(SelectionContents, ArithmeticEndsAtTheCaretAndStartsWhereTheExpressionDoes)
{
    const struct
    {
        std::u16string text;
        std::u16string expected;
    } cases[] = {
        {u"12.5+3=", u"12.5+3="},
        {u"x:2+3", u"2+3"},
        {u"a.5", u"5"},
    };
    for (const auto& c : cases)
    {
        Paras p({c.text});
        esSelector sel(nullptr);
        sel.CancelSel(p.at(0, (int)c.text.size()));
        // The range the scan finds reads the same as the selected stretch of it.
        zwstr scanned, selected;
        const int kind = sel.GetArithmeticType(scanned, nullptr);
        esSelector exact(nullptr);
        const int from = (int)(c.text.size() - c.expected.size());
        exact.Select(p.line(0), from, (int)c.text.size());
        EXPECT_EQ(exact.GetArithmeticType(selected, nullptr), kind) << Str(zwstr(c.text.c_str())).size();
        EXPECT_EQ(Str(scanned), Str(selected));
        // One character more in front reads differently, so the start is where the scan stopped.
        if (from > 0)
        {
            zwstr wider;
            esSelector more(nullptr);
            more.Select(p.line(0), from - 1, (int)c.text.size());
            more.GetArithmeticType(wider, nullptr);
            EXPECT_NE(Str(wider), Str(scanned));
        }
    }
    // At a line's start there is nothing in front of the caret.
    Paras p({u"1+2"});
    esSelector sel(nullptr);
    sel.CancelSel(p.at(0, 0));
    zwstr none;
    EXPECT_EQ(sel.GetArithmeticType(none, nullptr), 0);
}

TEST(SelectionContents, OutlineLevelsMarkTheCaretParagraphWithNothingSelected)
{
    layouttest::TestSheet ts;
    esTextBox box;
    auto* para = new esPara();
    linetest::Fill(*para, u"x", 0);
    box.Append(para);
    esSelector sel(nullptr);
    sel.CancelSel(ePos(para, 0, ES_TRIM_NORMAL));
    const esParaStyle* style = para->GetStyle(&ts.sheet);
    ASSERT_NE(style, nullptr);
    const int level = style->GetLevel();
    BYTE* levels = sel.GetSelLevels(&box, &ts.sheet);
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(levels[i], i == level ? 1 : 0) << "level " << i;
    delete[] levels;
    // A box the caret's paragraph is not in has nothing marked.
    esTextBox other;
    levels = sel.GetSelLevels(&other, &ts.sheet);
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(levels[i], 0) << "level " << i;
    delete[] levels;
}

TEST(SelectionContents, DeleteSelLeavesAPlainCaretWhereTheTextWas)
{
    Paras p({u"abcdef", u"ghijkl"});
    esSelector sel(nullptr);
    sel.Select(p.line(0), 1, 3);
    layouttest::TestSheet ts;
    sel.DeleteSel(&ts.sheet, 1);
    EXPECT_EQ(sel.GetSelCount(), 0);
    EXPECT_EQ(linetest::Text(*p.line(0)), u"adef");
    EXPECT_EQ(sel.caret().Owner(), p.line(0));
    EXPECT_EQ(sel.caret().Pos(), 1);
    EXPECT_TRUE(sel.anchor().IsEqual(sel.caret()));
}

TEST(SelectionContents, RolesNeedANameAndAreNumberedForSeveralParagraphs)
{
    layouttest::TestSheet ts;
    auto name = [](esTextLine* line)
    {
        const esRole* role = static_cast<esPara*>(line)->GetRole();
        return role && role->GetName() ? std::u16string(role->GetName()) : std::u16string(u"(none)");
    };
    {
        // One of the two has a role already: asking without a name answers 4, nothing changes.
        Paras p({u"a", u"b"});
        static_cast<esPara*>(p.line(0))->SetRole(&ts.sheet, u"kept");
        esSelector sel(nullptr);
        sel.Select(p.at(0, 0), p.at(1, 1), 0);
        ASSERT_EQ(sel.GetSelCount(), 1);
        EXPECT_EQ(sel.SetRole(&ts.sheet, nullptr), 4);
        EXPECT_EQ(name(p.line(0)), u"kept");
        EXPECT_EQ(name(p.line(1)), u"(none)");
        // Given a name, only the one without a role takes it, unnumbered.
        EXPECT_EQ(sel.SetRole(&ts.sheet, u"r"), 0);
        EXPECT_EQ(name(p.line(0)), u"kept");
        EXPECT_EQ(name(p.line(1)), u"r");
    }
    {
        Paras p({u"a", u"b"});
        esSelector sel(nullptr);
        sel.Select(p.at(0, 0), p.at(1, 1), 0);
        EXPECT_EQ(sel.SetRole(&ts.sheet, u"r"), 0);
        EXPECT_EQ(name(p.line(0)), u"r1");
        EXPECT_EQ(name(p.line(1)), u"r2");
    }
}

// The ends of a cell block in its own table; without items the caret's cell of a data table;
// nothing for another table.
TEST(SelectionContents, FirstAndLastCellsOfABlockOrTheCaretsCell)
{
    esDataTable table;
    table.SetGrid(2, 2);
    seltest::FillCells(table, u"cell");
    esDataTable other;
    other.SetGrid(1, 1);
    esCell* a = table.GetCellByCR(0, 0, FALSE);
    esCell* d = table.GetCellByCR(1, 1, FALSE);
    esSelector sel(nullptr);
    const ePos from(a->GetFirst(), 0, ES_TRIM_NORMAL);
    const ePos to(d->GetFirst(), 1, ES_TRIM_NORMAL);
    ASSERT_EQ(sel.AppendSel(esSelector::MakeSel(esSelector::find_common_container(from, to), from, to, 0)),
              1);
    EXPECT_EQ(sel.GetFirstCell(&table), a);
    EXPECT_EQ(sel.GetLastCell(&table), d);
    EXPECT_EQ(sel.GetFirstCell(&other), nullptr);
    EXPECT_EQ(sel.GetLastCell(&other), nullptr);

    esSelector caret(nullptr);
    esCell* b = table.GetCellByCR(1, 0, FALSE);
    caret.CancelSel(ePos(b->GetFirst(), 1, ES_TRIM_NORMAL));
    EXPECT_EQ(caret.GetFirstCell(&table), nullptr) << "no block";
    EXPECT_EQ(caret.GetLastCell(&table), b);
    EXPECT_EQ(caret.GetLastCell(&other), nullptr);
    // The caret's cell is also the cell range walked with nothing selected.
    std::vector<esTable*> tables;
    EXPECT_EQ(caret.EnumCellRangeEx(
                  [&](const eCellRange& r)
                  {
                      tables.push_back(r.GetTable());
                      return 7;
                  }),
              1);
    EXPECT_EQ(tables, (std::vector<esTable*>{&table}));
}
