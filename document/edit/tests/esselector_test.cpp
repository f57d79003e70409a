#include <gtest/gtest.h>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/tables/escellsel.h"
#include "document/edit/esselector.h"
#include "document/edit/estextsel.h"
#include "document/edit/tests/sel_fixture.h"
#include "document/exam/esques.h"
#include "document/text/erange.h"

using linetest::OpenHistory;
using seltest::Paras;

namespace
{
std::pair<int, int> Span(const esSelItem* item)
{
    return {item->GetSite1().Pos(), item->GetSite2().Pos()};
}

std::vector<esSelItem*> Chain(const esSelector& sel)
{
    std::vector<esSelItem*> items;
    for (esSelItem* i = sel.first(); i; i = i->next()) items.push_back(i);
    return items;
}

esSelLine* LineItem(const ePos& a, const ePos& b)
{
    return new esSelLine(eRange(a, b));
}
} // namespace

// A fresh selector holds a caret only; a caret's flags come from its line: a paragraph in a cell
// of a data table, or an equation line.
TEST(Selector, CaretFlagsComeFromTheCaretLine)
{
    esSelector sel(nullptr);
    EXPECT_EQ(sel.GetState(), ES_SS_CARET);
    EXPECT_EQ(sel.GetSelCount(), 0);
    EXPECT_EQ(sel.GetFlags(), 0u);

    esDataTable table;
    table.SetGrid(2, 2);
    esPara* para = seltest::ParaInCell(table.GetCellByCR(1, 1, FALSE), u"abc");
    sel.CancelSel(ePos(para, 1, ES_TRIM_NORMAL));
    EXPECT_EQ(sel.GetFlags(), 0x12040u);

    linetest::TestBox box;
    linetest::Build(box, {u"x+y"});
    sel.CancelSel(ePos(box.GetFirst(), 1, ES_TRIM_NORMAL));
    EXPECT_EQ(sel.GetFlags(), 0x1080u);
}

// The state flags are kept until the chain changes: a change of the line under an unchanged
// selection is not seen.
TEST(Selector, GetFlagsIsCachedUntilTheChainChanges)
{
    Paras p({u"abcdef", u"ghijkl"});
    esSelector sel(nullptr);
    sel.Select(p.line(0), 1, 3);
    const DWORD flags = sel.GetFlags();
    EXPECT_EQ(flags & 0x1, 0x1u);
    EXPECT_FALSE(sel.IsModified(ES_SELM_FLAGS));
    // Made stale by hand only: without the bit the items are not asked again.
    sel.first()->Invalide();
    EXPECT_EQ(sel.GetFlags(), flags);
    sel.Select(p.line(0), 0, p.line(1), 2);
    EXPECT_TRUE(sel.GetFlags() & 0x200);
}

// Insert links in front of its reference (behind the last without one) or behind it (in front
// of the first without one).
TEST(Selector, InsertPlacesItemsAroundTheReference)
{
    Paras p({u"abcdef", u"ghijkl", u"mnopqr", u"stuvwx"});
    esSelector sel(nullptr);
    esSelItem* a = LineItem(p.at(0, 1), p.at(0, 2));
    esSelItem* b = LineItem(p.at(1, 1), p.at(1, 2));
    esSelItem* c = LineItem(p.at(2, 1), p.at(2, 2));
    esSelItem* d = LineItem(p.at(3, 1), p.at(3, 2));
    sel.Insert(a, nullptr, 0);
    sel.Insert(b, nullptr, 1);
    EXPECT_EQ(Chain(sel), (std::vector<esSelItem*>{b, a}));
    sel.Insert(c, a, 0);
    sel.Insert(d, b, 1);
    EXPECT_EQ(Chain(sel), (std::vector<esSelItem*>{b, d, c, a}));
    EXPECT_EQ(sel.first(), b);
    EXPECT_EQ(sel.last(), a);
    EXPECT_EQ(a->back(), c);
    EXPECT_EQ(sel.GetState(), ES_SS_MULTI);
    EXPECT_TRUE(sel.IsModified(ES_SELM_ALL));
}

// The safe list orders the items from the end of the document to its start.
TEST(Selector, GetSafeListGivesDescendingDocumentOrder)
{
    Paras p({u"abcdef", u"ghijkl", u"mnopqr", u"stuvwx"});
    esSelector sel(nullptr);
    esSelItem* one = LineItem(p.at(1, 1), p.at(1, 2));
    esSelItem* three = LineItem(p.at(3, 1), p.at(3, 2));
    esSelItem* two = LineItem(p.at(2, 1), p.at(2, 4));
    sel.Insert(one, nullptr, 0);
    sel.Insert(three, nullptr, 0);
    sel.Insert(two, nullptr, 0);
    zArray<esSelItem*> list(64);
    ASSERT_EQ(sel.GetSafeList(list), 1);
    ASSERT_EQ(list.GetCount(), 3u);
    EXPECT_EQ(list[0], three);
    EXPECT_EQ(list[1], two);
    EXPECT_EQ(list[2], one);

    esSelector empty(nullptr);
    zArray<esSelItem*> none(64);
    EXPECT_EQ(empty.GetSafeList(none), 0);
}

// Three text items stored and loaded come back as the same three ranges with state 4.
TEST(Selector, TheUndoRecordRoundTripsSeveralItems)
{
    OpenHistory open;
    Paras p({u"abcdef", u"ghijkl", u"mnopqr"});
    p.box.GetID(0);
    for (esTextLine* l = p.box.GetFirst(); l; l = l->m_pNext) l->GetID(0);
    esSelector sel(nullptr);
    sel.Insert(LineItem(p.at(0, 1), p.at(0, 3)), nullptr, 0);
    sel.Insert(LineItem(p.at(1, 0), p.at(2, 2)), nullptr, 0);
    sel.Insert(LineItem(p.at(2, 4), p.at(2, 6)), nullptr, 0);
    sel.CancelSel(ePos());
    sel.Insert(LineItem(p.at(0, 1), p.at(0, 3)), nullptr, 0);
    sel.Insert(LineItem(p.at(1, 0), p.at(2, 2)), nullptr, 0);
    sel.Insert(LineItem(p.at(2, 4), p.at(2, 6)), nullptr, 0);
    zMemory m(256);
    {
        zArchive out(&m, 0);
        EXPECT_EQ(sel.Serialize(&open.undo, out), 1);
    }
    EXPECT_FALSE(sel.IsModified(ES_SELM_UNDO));
    {
        zArchive in(&m, 1);
        EXPECT_EQ(in.ReadByte(), ES_SS_MULTI);
        esCaret caret;
        caret.Serialize(in, &open.undo);
        EXPECT_EQ(in.ReadWord(), 3);
    }
    zArchive in(&m, 1);
    esSelector back(nullptr);
    EXPECT_EQ(back.Serialize(&open.undo, in), 1);
    EXPECT_EQ(back.GetState(), ES_SS_MULTI);
    std::vector<esSelItem*> items = Chain(back);
    ASSERT_EQ(items.size(), 3u);
    std::vector<esSelItem*> before = Chain(sel);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(items[i]->GetType(), ES_SEL_LINE);
        EXPECT_TRUE(items[i]->GetSite1() == before[i]->GetSite1()) << i;
        EXPECT_TRUE(items[i]->GetSite2() == before[i]->GetSite2()) << i;
        EXPECT_EQ(items[i]->GetOwner(), &p.box);
    }
}

// Damaged records: an item type outside the kinds ends the load keeping the items before it; a
// record cut short raises the memory exception and keeps what was whole.
TEST(Selector, ALoadStopsAtAnUnknownItemTypeOrAShortRecord)
{
    OpenHistory open;
    Paras p({u"abcdef", u"ghijkl"});
    p.box.GetID(0);
    for (esTextLine* l = p.box.GetFirst(); l; l = l->m_pNext) l->GetID(0);
    esSelector sel(nullptr);
    sel.Insert(LineItem(p.at(0, 1), p.at(0, 3)), nullptr, 0);
    sel.Insert(LineItem(p.at(1, 1), p.at(1, 3)), nullptr, 0);
    zMemory m(256);
    {
        zArchive out(&m, 0);
        sel.Serialize(&open.undo, out);
    }
    std::vector<BYTE> bytes(m.GetLength());
    memcpy(bytes.data(), m.GetData(), bytes.size());
    // byte state, caret (9), WORD count, then the records: the second record's type becomes 4.
    const size_t record = 1 + 9 + 2;
    const size_t second = record + 2 + 4 + 2 + 9 + 9;
    ASSERT_GT(bytes.size(), second + 2);
    std::vector<BYTE> four = bytes;
    four[second] = 4;
    four[second + 1] = 0;
    zMemory m4(256);
    linetest::Put(m4, four);
    zArchive in4(&m4, 1);
    esSelector back(nullptr);
    EXPECT_EQ(back.Serialize(&open.undo, in4), 1);
    ASSERT_EQ(back.GetSelCount(), 1);
    EXPECT_EQ(Span(back.first()), std::make_pair(1, 3));

    std::vector<BYTE> cut(bytes.begin(), bytes.begin() + (long)second + 5);
    zMemory mc(256);
    linetest::Put(mc, cut);
    zArchive inc(&mc, 1);
    esSelector partial(nullptr);
    EXPECT_THROW(partial.Serialize(&open.undo, inc), int);
    EXPECT_EQ(partial.GetSelCount(), 1);
}

// Select with the ends reversed selects the same stretch, with the caret at the later end.
TEST(SelectorBuilding, SelectFromTheLaterEndSwapsTheItem)
{
    Paras p({u"abcdefgh"});
    esSelector sel(nullptr);
    sel.Select(p.line(0), 5, 2);
    ASSERT_EQ(sel.GetState(), ES_SS_TEXT);
    EXPECT_EQ(Span(sel.first()), std::make_pair(2, 5));
    EXPECT_EQ(sel.first()->IsSwapped(), 1);
    EXPECT_EQ(sel.caret().Pos(), 5);
    EXPECT_EQ(sel.anchor().Pos(), 2);
    EXPECT_TRUE(sel.IsModified(ES_SELM_ALL));
}

// An empty range makes no item: the caret stands at the position and the items it replaced wait
// in the backup chain.
TEST(SelectorBuilding, AnEmptySelectLeavesACaretAndBacksUpTheOldItems)
{
    Paras p({u"abcdefgh"});
    esSelector sel(nullptr);
    sel.Select(p.line(0), 1, 4);
    esSelItem* old = sel.first();
    sel.Select(p.line(0), 3, 3);
    EXPECT_EQ(sel.GetState(), ES_SS_CARET);
    EXPECT_EQ(sel.caret().Owner(), p.line(0));
    EXPECT_EQ(sel.caret().Pos(), 3);
    EXPECT_EQ(sel.backup(), old);
    EXPECT_TRUE(sel.IsModified(ES_SELM_REPAINT));
    sel.RemoveBackupItems();
    EXPECT_EQ(sel.backup(), nullptr);
    EXPECT_FALSE(sel.IsModified(ES_SELM_REPAINT));
}

// A range that starts at the start of a visual line after a line break takes the break with it.
TEST(SelectorBuilding, AStartAfterALineBreakTakesTheBreak)
{
    Paras p({u"ab"});
    esTextLine* line = p.line(0);
    line->AppendLineBreak();
    linetest::Fill(*line, u"cd");
    ASSERT_EQ(line->GetAt(2), 10);
    esSelector sel(nullptr);
    sel.Select(ePos(line, 3, ES_TRIM_ROWEND), ePos(line, 5, ES_TRIM_NORMAL), 0);
    ASSERT_EQ(sel.GetState(), ES_SS_TEXT);
    EXPECT_EQ(Span(sel.first()), std::make_pair(2, 5));
    // At the index itself (trim 2) nothing is added.
    sel.Select(ePos(line, 3, ES_TRIM_NORMAL), ePos(line, 5, ES_TRIM_NORMAL), 0);
    EXPECT_EQ(Span(sel.first()), std::make_pair(3, 5));
}

// Two positions in different cells of an ordinary table select both cells whole; of a page table
// they keep their places inside the cells.
TEST(SelectorBuilding, CellsAreWholeInTablesAndPositionedInPageTables)
{
    esDataTable table;
    table.SetGrid(3, 3);
    seltest::FillCells(table, u"abcd");
    esSelector sel(nullptr);
    esTextLine* a = table.GetCellByCR(0, 0, FALSE)->GetFirst();
    esTextLine* b = table.GetCellByCR(1, 1, FALSE)->GetFirst();
    sel.Select(a, 2, b, 1);
    ASSERT_EQ(sel.GetState(), ES_SS_CELL);
    esSelCell* cells = static_cast<esSelCell*>(sel.first());
    EXPECT_EQ(cells->GetOwner(), &table);
    EXPECT_TRUE(cells->GetSite1() == table.GetCellByCR(0, 0, FALSE)->begin());
    EXPECT_TRUE(cells->GetSite2() == table.GetCellByCR(1, 1, FALSE)->end());
    EXPECT_EQ(cells->row2(), 2);
    EXPECT_EQ(cells->col2(), 2);

    esTopTable top;
    top.SetGrid(1, 3);
    seltest::FillCells(top, u"abcd");
    esTextLine* c = top.GetCellByCR(0, 0, FALSE)->GetFirst();
    esTextLine* d = top.GetCellByCR(0, 2, FALSE)->GetFirst();
    sel.Select(c, 1, d, 3);
    ASSERT_EQ(sel.GetState(), ES_SS_CELL);
    EXPECT_EQ(Span(sel.first()), std::make_pair(1, 3));
    EXPECT_EQ(sel.first()->GetSite1().Owner(), c);
    EXPECT_EQ(sel.first()->GetSite2().Owner(), d);
    // The page-wide end cells are only partly selected.
    EXPECT_EQ(sel.first()->GetFlags() & 0x300, 0x300);
}

// Appending by positions keeps what is selected and adds text ranges only: a range across two
// cells (a table) is not appended.
TEST(SelectorBuilding, AppendSelAddsTextRangesOnly)
{
    Paras p({u"abcdefgh", u"ijklmnop"}, 6);
    esSelector sel(nullptr);
    sel.Select(p.line(0), 1, 2);
    sel.AppendSel(p.at(1, 6), p.at(1, 3));
    ASSERT_EQ(sel.GetSelCount(), 2);
    EXPECT_EQ(Span(sel.last()), std::make_pair(3, 6));
    EXPECT_EQ(sel.caret().Pos(), 6);
    EXPECT_EQ(sel.anchor().Pos(), 3);

    esDataTable table;
    table.SetGrid(2, 1);
    seltest::FillCells(table, u"abcd");
    const ePos a(table.GetCellByCR(0, 0, FALSE)->GetFirst(), 1, ES_TRIM_NORMAL);
    const ePos b(table.GetCellByCR(1, 0, FALSE)->GetFirst(), 2, ES_TRIM_NORMAL);
    sel.AppendSel(a, b);
    EXPECT_EQ(sel.GetSelCount(), 2);
    EXPECT_EQ(sel.caret().Owner(), p.line(1));
}

// Cancelling backs the items up, moves the caret and makes the anchor the caret.
TEST(SelectorBuilding, CancelSelLeavesTheCaretAtThePosition)
{
    Paras p({u"abcdefgh"});
    esSelector sel(nullptr);
    sel.Select(p.line(0), 1, 4);
    sel.CancelSel(p.line(0), 6, ES_TRIM_NORMAL);
    EXPECT_EQ(sel.GetState(), ES_SS_CARET);
    EXPECT_EQ(sel.caret().Pos(), 6);
    EXPECT_TRUE(sel.anchor() == sel.caret());
    EXPECT_NE(sel.backup(), nullptr);
    // Without a line the caret stays.
    sel.CancelSel(nullptr, 2, ES_TRIM_NORMAL);
    EXPECT_EQ(sel.caret().Pos(), 6);
}

// Column selection needs two cells of one table; in a data table the caret goes to the start.
TEST(SelectorBuilding, SelectTableColumnsTakesCellsOfOneTable)
{
    esDataTable table, other;
    table.SetGrid(3, 2);
    other.SetGrid(3, 2);
    seltest::FillCells(table, u"ab");
    esSelector sel(nullptr);
    EXPECT_EQ(sel.SelectTableColumns(table.GetCellByCR(0, 0, FALSE), other.GetCellByCR(1, 1, FALSE)), 0);
    EXPECT_EQ(sel.GetState(), ES_SS_CARET);
    EXPECT_EQ(sel.SelectTableColumns(table.GetCellByCR(1, 0, FALSE), table.GetCellByCR(1, 1, FALSE)), 1);
    ASSERT_EQ(sel.GetState(), ES_SS_CELL);
    const esSelCell* cells = static_cast<esSelCell*>(sel.first());
    EXPECT_EQ(cells->col1(), 1);
    EXPECT_EQ(cells->col2(), 2);
    EXPECT_EQ(cells->row2(), 2);
    EXPECT_TRUE(sel.caret() == table.GetCellByCR(1, 0, FALSE)->begin());
}

// Edits of a line move the items' ends and the carets that lie at or after the edit.
TEST(SelectorBuilding, AdjustSelMovesItemsAndCarets)
{
    Paras p({u"abcdefghij"});
    esSelector sel(nullptr);
    sel.Select(p.line(0), 6, 4);
    linetest::Fill(*p.line(0), u"xyz");
    sel.AdjustSel(nullptr, p.line(0), p.line(0), 2, 3);
    EXPECT_EQ(Span(sel.first()), std::make_pair(7, 9));
    EXPECT_EQ(sel.caret().Pos(), 9);
    EXPECT_EQ(sel.anchor().Pos(), 7);
}

// The common container is the box of two lines, the table of two cells, and nothing for
// unrelated lines.
TEST(SelectorBuilding, TheCommonContainerIsTheNearestBoxOrTable)
{
    Paras p({u"abc", u"def"});
    EXPECT_EQ(esSelector::find_common_container(p.at(0, 1), p.at(1, 1)), &p.box);
    esDataTable table;
    table.SetGrid(2, 2);
    const ePos a(table.GetCellByCR(0, 0, FALSE)->GetFirst(), 0, ES_TRIM_NORMAL);
    const ePos b(table.GetCellByCR(1, 1, FALSE)->GetFirst(), 0, ES_TRIM_NORMAL);
    EXPECT_EQ(esSelector::find_common_container(a, b), &table);
    EXPECT_EQ(esSelector::find_common_container(a, p.at(0, 1)), nullptr);
    EXPECT_EQ(esSelector::find_common_container(a, ePos()), nullptr);
}

// The exam kinds come from the top bits of the selected question paragraphs' composition words;
// paragraphs outside questions add nothing, and the bits are computed once.
TEST(Selector, ExamFlagsComeFromTheSelectedQuestionParagraphs)
{
    esQues q;
    Paras p({u"a", u"b", u"c", u"d"});
    const DWORD words[] = {0xF0000000, 0x90000000, 0xC0000000, 0xA0000000};
    for (int i = 0; i < 4; ++i) static_cast<esPara*>(p.line(i))->SetCompos(words[i]);
    for (int i = 0; i < 3; ++i) static_cast<esPara*>(p.line(i))->BindQues(&q);
    esSelector sel(nullptr);
    sel.Select(p.line(0), 0, p.line(3), 1);
    EXPECT_EQ(sel.GetExamFlags(), 0x100000u | 0x400000 | 0x2000000);
    EXPECT_TRUE(sel.GetFlags() & ES_SELS_EXAMKNOWN);

    sel.CancelSel(p.at(3, 0));
    EXPECT_EQ(sel.GetExamFlags(), 0u);
    sel.CancelSel(p.at(1, 0));
    EXPECT_EQ(sel.GetExamFlags(), 0x400000u);
}
