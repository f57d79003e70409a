// Table cells: the full and compact stored forms, the property block and the clipboard record by
// their bytes, the place's undo records, a chain of cells moving between tables and back, the
// removal of a whole-cell selection, clones with their own role, the mark-up place and the
// integer reading of the string tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/animation/esrole.h"
#include "document/core/esundo.h"
#include "document/tables/escellsel.h"
#include "document/import/ndnode.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/text/erange.h"
#include "document/text/escaret.h"
#include "table_pictures.h"

namespace
{
using tablepic::BytesOf;

std::vector<BYTE> Tail(const std::vector<BYTE>& bytes, size_t n)
{
    return std::vector<BYTE>(bytes.end() - (long)n, bytes.end());
}

// A cell at columns [c0, c1) and rows [r0, r1) holding one paragraph of the text.
void Place(esCell& cell, WORD c0, WORD r0, WORD c1, WORD r1, const std::u16string& text = u"ab")
{
    cell.m_wCol0 = c0;
    cell.m_wRow0 = r0;
    cell.m_wCol1 = c1;
    cell.m_wRow1 = r1;
    cell.RemoveAllItems();
    auto* para = new esPara();
    linetest::Fill(*para, text, 0);
    cell.Append(para);
}

// The cells of a table in list order, each as its first paragraph's text.
std::string Chain(const esTable& table)
{
    std::string out;
    for (esCell* cell = table.GetFirstCell(); cell; cell = cell->m_pNext)
    {
        if (!out.empty()) out += ",";
        out += tablepic::TextOf(cell->GetFirst());
        EXPECT_EQ(cell->GetParent(), &table);
        if (cell->m_pNext)
        {
            EXPECT_EQ(cell->m_pNext->m_pBack, cell);
        }
    }
    return out;
}

// A table of one row whose cells hold the letters.
void Letters(esTable& table, const std::u16string& letters)
{
    table.SetGrid((WORD)letters.size(), 1);
    esCell* cell = table.GetFirstCell();
    for (char16_t c : letters)
    {
        linetest::Fill(*cell->GetFirst(), std::u16string(1, c), 0);
        cell = cell->m_pNext;
    }
}

// Writes the cell, emptied of its lines, with a sheet in file mode of the version and reads it
// back into a fresh cell of the class; the bytes after the paragraph box's part.
// The style read is the reading sheet's index for the stored (or default) style, rawStyle.
template <class Cell> std::vector<BYTE> CompactRoundTrip(esCell& cell, DWORD version, Cell& back, WORD rawStyle)
{
    cell.RemoveAllItems();
    esStyleSheet writing(nullptr);
    EXPECT_TRUE(writing.BeginSerilize(3, version));
    zMemory box(64), whole(64);
    {
        zArchive out(&box, 0);
        cell.esParaBox::Serialize(out, &writing, 0);
    }
    {
        zArchive out(&whole, 0);
        cell.Serialize(out, &writing, 0);
    }
    writing.EndSerilize();
    std::vector<BYTE> bytes = BytesOf(whole);
    std::vector<BYTE> tail(bytes.begin() + box.GetLength(), bytes.end());
    // Files of these versions hold the empty box as its flags word and line count alone (no
    // role word, no animation mask).
    EXPECT_EQ(box.GetLength(), 9);
    std::vector<BYTE> stored(bytes.begin(), bytes.begin() + 6);
    stored.insert(stored.end(), tail.begin(), tail.end());
    zMemory m(64);
    linetest::Put(m, stored);
    esStyleSheet reading(nullptr);
    EXPECT_TRUE(reading.BeginSerilize(4, version));
    zArchive in(&m, 1);
    back.Serialize(in, &reading, 0);
    EXPECT_EQ(in.GetPosition(), m.GetLength());
    EXPECT_EQ(back.m_wStyle, reading.m_cellSheet.UpdateIndex(rawStyle));
    reading.EndSerilize();
    return tail;
}
} // namespace

// The document form ends in the reserved word, first column, first row, column end, row end and
// style, and reads back as an equal cell.
TEST(CellStoredForm, TheFullFormEndsInThePlaceAndReadsBackEqual)
{
    esCell cell;
    Place(cell, 2, 1, 4, 3);
    cell.m_wReserved = 7;
    cell.m_wStyle = 5;
    zMemory m(128);
    {
        zArchive out(&m, 0);
        cell.Serialize(out, nullptr, 0);
    }
    EXPECT_EQ(Tail(BytesOf(m), 12), (std::vector<BYTE>{7, 0, 2, 0, 1, 0, 4, 0, 3, 0, 5, 0}));
    zArchive in(&m, 1);
    EXPECT_EQ(in.ReadWord(), ES_BOX_CELL);
    esCell back;
    back.Serialize(in, nullptr, 0);
    EXPECT_EQ(back.IsEqual(&cell, nullptr), 1);
    back.m_wReserved = 8;
    EXPECT_EQ(back.IsEqual(&cell, nullptr), 0);
}

// Older files hold only what differs from the 1x1 cell of the default style: a default cell is
// the single byte 0 and reads at (0, 0) with style 1, a page-table cell with style 0.
TEST(CellStoredForm, TheCompactFormHoldsOnlyWhatDiffers)
{
    esCell plain;
    plain.m_wStyle = 1;
    Place(plain, 3, 2, 4, 3);
    esCell back;
    EXPECT_EQ(CompactRoundTrip(plain, 0x01060508, back, 1), (std::vector<BYTE>{0x00}));
    EXPECT_EQ(std::vector<int>({back.m_wCol0, back.m_wRow0, back.m_wCol1, back.m_wRow1}),
              std::vector<int>({0, 0, 1, 1}));

    // A page-table cell's compact default is 0: a new cell's style 1 is written, and a stored
    // cell without a style reads 0 whatever a new cell has.
    esCellEx page;
    esCellEx pageBack;
    // Its tab step (3000) and an empty column count follow the cell's own fields.
    EXPECT_EQ(CompactRoundTrip(page, 0x01060508, pageBack, 1),
              (std::vector<BYTE>{0x20, 0x01, 0x00, 0xB8, 0x0B, 0x00}));
    page.m_wStyle = 0;
    EXPECT_EQ(CompactRoundTrip(page, 0x01060508, pageBack, 0), (std::vector<BYTE>{0x00, 0xB8, 0x0B, 0x00}));

    esCell spanning;
    Place(spanning, 1, 1, 3, 4);
    spanning.m_wReserved = 9;
    spanning.m_wStyle = 0;
    esCell spanBack;
    EXPECT_EQ(CompactRoundTrip(spanning, 0x01060508, spanBack, 0),
              (std::vector<BYTE>{0x33, 0x02, 0x00, 0x03, 0x00, 0x09, 0x00, 0x00, 0x00}));
    EXPECT_EQ(std::vector<int>({spanBack.m_wCol0, spanBack.m_wCol1, spanBack.m_wRow1, spanBack.m_wReserved}),
              std::vector<int>({0, 2, 3, 9}));

    // From the full form's version on, files hold the six words.
    esCell current;
    Place(plain, 3, 2, 4, 3);
    EXPECT_EQ(CompactRoundTrip(plain, 0x01060509, current, 1),
              (std::vector<BYTE>{0, 0, 3, 0, 2, 0, 4, 0, 3, 0, 1, 0}));
    EXPECT_EQ(current.m_wCol0, 3);
}

// A compact span of 0 is damage.
TEST(CellStoredForm, ACompactSpanOfZeroIsDamage)
{
    esCell cell;
    cell.m_wStyle = 1;
    Place(cell, 0, 0, 2, 1);
    cell.RemoveAllItems();
    esStyleSheet writing(nullptr);
    ASSERT_TRUE(writing.BeginSerilize(3, 0x01060508));
    zMemory m(64);
    {
        zArchive out(&m, 0);
        cell.Serialize(out, &writing, 0);
    }
    writing.EndSerilize();
    std::vector<BYTE> bytes = BytesOf(m);
    ASSERT_EQ(Tail(bytes, 3), (std::vector<BYTE>{0x01, 0x02, 0x00}));
    bytes[bytes.size() - 2] = 0;
    // No role word and no mask in files of that version.
    bytes.erase(bytes.begin() + 6, bytes.begin() + 9);
    zMemory damaged(64);
    linetest::Put(damaged, bytes);
    esStyleSheet reading(nullptr);
    ASSERT_TRUE(reading.BeginSerilize(4, 0x01060508));
    zArchive in(&damaged, 1);
    esCell back;
    EXPECT_ANY_THROW(back.Serialize(in, &reading, 0));
    reading.EndSerilize();
}

// The property block is the type code, style, flags word and reserved word; reading starts
// after the type code.
TEST(CellStoredForm, ThePropertyBlockIsFourWords)
{
    esCell cell;
    cell.m_wStyle = 3;
    cell.SetFlags(0x20);
    cell.m_wReserved = 9;
    zMemory m(64);
    {
        zArchive out(&m, 0);
        cell.SerializeProperty(out, nullptr);
    }
    EXPECT_EQ(BytesOf(m), (std::vector<BYTE>{0x06, 0, 0x03, 0, 0x20, 0, 0x09, 0}));
    zArchive in(&m, 1);
    EXPECT_EQ(in.ReadWord(), ES_BOX_CELL);
    esCell back;
    back.SerializeProperty(in, nullptr);
    EXPECT_EQ(std::vector<int>({back.m_wStyle, back.GetFlags(), back.m_wReserved}), std::vector<int>({3, 0x20, 9}));
}

// The clipboard record holds rows, columns, flags, style, reserved word and the lines; read with
// bounds it places the cell and appends the lines as paragraphs, without bounds it only takes
// the lines; an invalid range writes nothing.
TEST(CellStoredForm, TheClipboardRecordCarriesThePlaceAndTheLines)
{
    esStyleSheet sheet(nullptr);
    esCell cell;
    Place(cell, 0, 1, 2, 2, u"xy");
    cell.SetFlags(0x10);
    cell.m_wStyle = 0;
    zMemory m(256);
    {
        zArchive out(&m, 0);
        cell.Store(out, &sheet, eRange(cell.begin(), cell.end()));
    }
    const std::vector<BYTE> bytes = BytesOf(m);
    ASSERT_GT(bytes.size(), 18u);
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 18),
              (std::vector<BYTE>{1, 0, 2, 0, 0, 0, 2, 0, 0x10, 0, 0, 0, 0, 0, 1, 0, 0, 0}));

    esDataTable table;
    table.SetGrid(2, 2);
    esCell* target = table.GetLastCell();
    target->RemoveAllItems();
    zArchive in(&m, 1);
    target->LoadFromData(in, &sheet, 0, 1, 0);
    EXPECT_EQ(in.GetPosition(), m.GetLength());
    EXPECT_EQ(std::vector<int>({target->m_wRow0, target->m_wRow1, target->m_wCol0, target->m_wCol1, target->GetFlags()}),
              std::vector<int>({1, 2, 0, 2, 0x10}));
    ASSERT_NE(target->GetFirst(), nullptr);
    EXPECT_EQ(linetest::Text(*target->GetFirst()), u"xy");

    esCell* other = table.GetFirstCell();
    other->RemoveAllItems();
    zArchive again(&m, 1);
    other->LoadFromData(again, &sheet, 0, 0, 0);
    EXPECT_EQ(std::vector<int>({other->m_wRow0, other->m_wCol0, other->GetFlags()}), std::vector<int>({0, 0, 0}));
    ASSERT_NE(other->GetFirst(), nullptr);
    EXPECT_EQ(linetest::Text(*other->GetFirst()), u"xy");

    zMemory none(64);
    {
        zArchive out(&none, 0);
        cell.Store(out, &sheet, eRange());
    }
    EXPECT_EQ(none.GetLength(), 0);
}

// A record whose line count exceeds its bytes is damage, not a long allocation.
TEST(CellStoredForm, AClipboardLineCountBeyondTheBytesIsDamage)
{
    std::vector<BYTE> bytes = {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x0F};
    zMemory m(64);
    linetest::Put(m, bytes);
    zArchive in(&m, 1);
    esStyleSheet sheet(nullptr);
    esCell cell;
    EXPECT_ANY_THROW(cell.LoadFromData(in, &sheet, 0, 0, 0));
}

// A change of the place records the old value while a history is open; a change to the same
// value records nothing and leaves the modified flag; undo and redo swap the values.
TEST(CellPlace, PlaceChangesRecordTheirOldValuesAndSwapOnUndo)
{
    linetest::OpenHistory open;
    esCell cell;
    Place(cell, 1, 2, 2, 3);
    cell.EraseModifyFlags(0);
    cell.SetCol(1, 1);
    cell.SetRow(2, 3);
    cell.SetRow(3, 9);
    EXPECT_EQ(open.undo.GetPoint(), 0);
    EXPECT_EQ(cell.IsModified(), 0);

    cell.SetCol(1, 0);
    cell.SetCol(2, 4);
    cell.SetRow(1, 0);
    cell.SetRow(2, 5);
    EXPECT_EQ(open.undo.GetPoint(), 4);
    EXPECT_NE(cell.IsModified(), 0);
    const std::vector<int> changed{0, 4, 0, 5};
    auto place = [&] { return std::vector<int>({cell.m_wCol0, cell.m_wCol1, cell.m_wRow0, cell.m_wRow1}); };
    EXPECT_EQ(place(), changed);
    open.UndoLast();
    EXPECT_EQ(place(), (std::vector<int>{1, 2, 2, 3}));
    open.RedoLast();
    EXPECT_EQ(place(), changed);
}

// Without a history the place changes all the same.
TEST(CellPlace, WithoutAHistoryThePlaceChangesUnrecorded)
{
    esCell cell;
    cell.SetCol(3, 7);
    cell.SetRow(1, 4);
    EXPECT_EQ(cell.m_wCol1, 7);
    EXPECT_EQ(cell.m_wRow0, 4);
    EXPECT_EQ(cell.GetIndex(), (4u << 12) | 0u);
    cell.m_wCol0 = 5;
    EXPECT_EQ(cell.GetIndex(), (4u << 12) | 5u);
}

// Moving the chain from the first cell empties the source and hangs the cells after the target's
// last; undo moves the whole chain back.
TEST(CellChains, MovingFromTheFirstCellEmptiesTheSourceAndUndoes)
{
    linetest::OpenHistory open;
    esDataTable source, target;
    Letters(source, u"ab");
    Letters(target, u"c");
    source.GetFirstCell()->MoveAfterItemsTo(&target, &open.undo);
    EXPECT_EQ(source.GetFirstCell(), nullptr);
    EXPECT_EQ(Chain(target), "c,a,b");
    open.UndoLast();
    EXPECT_EQ(Chain(source), "a,b");
    EXPECT_EQ(Chain(target), "c");
    open.RedoLast();
    EXPECT_EQ(Chain(source), "");
    EXPECT_EQ(Chain(target), "c,a,b");

    // A move within the same table does nothing.
    target.GetFirstCell()->m_pNext->MoveAfterItemsTo(&target, nullptr);
    EXPECT_EQ(Chain(target), "c,a,b");
}

// A move from a later cell cuts the source there; when the history no longer holds the other
// table, undo leaves the cells where they are.
TEST(CellChains, UndoWithoutTheOtherTableChangesNothing)
{
    linetest::OpenHistory open;
    esDataTable source, target;
    Letters(source, u"abc");
    Letters(target, u"d");
    source.GetFirstCell()->m_pNext->MoveAfterItemsTo(&target, &open.undo);
    EXPECT_EQ(Chain(source), "a");
    EXPECT_EQ(Chain(target), "d,b,c");
    open.undo.SetAt(source.GetID(1), nullptr);
    open.UndoLast();
    EXPECT_EQ(Chain(source), "a");
    EXPECT_EQ(Chain(target), "d,b,c");
}

// A selection over whole cells empties a cell of every line; a selection of part of its text
// deletes only that part.
TEST(CellEditing, RemovingAWholeCellSelectionLeavesNoParagraph)
{
    linetest::OpenHistory open;
    esDataTable table;
    table.SetGrid(2, 1);
    esCell* left = table.GetFirstCell();
    esCell* right = left->m_pNext;
    linetest::Fill(*left->GetFirst(), u"abc");
    linetest::Fill(*right->GetFirst(), u"def");
    esSelCell whole;
    whole.SetEnds(&table, ePos(left->GetFirst(), 0, ES_TRIM_NORMAL), ePos(right->GetFirst(), 1, ES_TRIM_NORMAL), 0);
    ASSERT_EQ(whole.Update(), 1);
    esCaret caret(left->GetFirst(), 1, ES_TRIM_NORMAL);
    EXPECT_EQ(left->RemoveSel(nullptr, &whole, &caret), (UINT)ES_CONTAIN_WHOLE);
    EXPECT_EQ(left->GetFirst(), nullptr);
    EXPECT_EQ(caret.Owner(), nullptr);
    open.UndoLast();
    ASSERT_NE(left->GetFirst(), nullptr);
    EXPECT_EQ(linetest::Text(*left->GetFirst()), u"abc");
    // The cell's lines come back as the paragraphs they were.
    EXPECT_TRUE(left->GetFirst()->isKindOf(esPara::ID()));
}

// A clone has the place, style, reserved word and flags but no paragraphs or links, and a role
// of its own.
TEST(CellClones, ACloneHasItsOwnRole)
{
    esStyleSheet sheet(nullptr);
    esDataTable table;
    table.SetGrid(2, 1);
    esCell* cell = table.GetFirstCell();
    cell->m_wReserved = 3;
    cell->m_wStyle = 2;
    cell->SetFlags(0x10);
    ASSERT_NE(cell->SetRole(&sheet, u"r"), 0);
    esCell* clone = cell->CloneBase(&sheet);
    EXPECT_TRUE(clone->isOf(esCell::ID()));
    EXPECT_EQ(clone->GetFirst(), nullptr);
    EXPECT_EQ(clone->m_pNext, nullptr);
    EXPECT_EQ(std::vector<int>({clone->m_wCol1, clone->m_wStyle, clone->m_wReserved, clone->GetFlags()}),
              std::vector<int>({1, 2, 3, 0x10}));
    ASSERT_NE(clone->GetRole(), nullptr);
    EXPECT_NE(clone->GetRole(), cell->GetRole());
    EXPECT_EQ(clone->GetRole()->GetParent(), clone);
    delete clone;

    esCellEx page;
    esCell* pageClone = page.CloneBase(nullptr);
    EXPECT_TRUE(pageClone->isOf(esCellEx::ID()));
    EXPECT_EQ(pageClone->GetRole(), nullptr);
    delete pageClone;
}

// The cell's identity and type codes follow the class family's conventions.
TEST(CellClones, CellsAnswerTheirIdentity)
{
    esCell cell;
    EXPECT_EQ(cell.type(), ES_BOX_CELL);
    EXPECT_TRUE(cell.isOf(u"esCell"));
    EXPECT_FALSE(cell.isOf(u"esParaBox"));
    EXPECT_TRUE(cell.isKindOf(u"esParaBox"));
    EXPECT_TRUE(cell.isKindOf(u"esLineBox"));
    EXPECT_EQ(std::u16string(cell.className()), u"esParaBox");
    esCellEx page;
    EXPECT_EQ(page.type(), ES_BOX_CELLEX);
    EXPECT_EQ(std::u16string(page.className()), u"esCell");

    esDataTable table;
    Letters(table, u"ab");
    esCell* a = table.GetFirstCell();
    EXPECT_EQ(a->next(), a->m_pNext);
    EXPECT_EQ(a->m_pNext->back(), a);
    EXPECT_EQ(a->GetOwnTable(), &table);
    EXPECT_EQ(a->GetOwnDataTable(), &table);
    EXPECT_EQ(a->GetOwnTopTable(), nullptr);
    a->m_pNext->DeleteSlef(0, 0);
    EXPECT_EQ(Chain(table), "a");
}

// The mark-up place: row and column of a 1x1 cell, with the spans for a larger one.
TEST(CellMarkup, ThePlaceHasTwoOrFourNumbers)
{
    struct Case
    {
        WORD c0, r0, c1, r1;
        std::u16string want;
    };
    const Case cases[] = {{0, 0, 1, 1, u"(0,0)"}, {1, 4, 4, 6, u"(4,1,2,3)"}};
    for (const Case& c : cases)
    {
        esCell cell;
        Place(cell, c.c0, c.r0, c.c1, c.r1);
        ndSheet sheet(0);
        ndNode* node = sheet.new_nod(u"cell");
        cell.OnSave(&sheet, node, 1);
        ASSERT_NE(node->GetFirstPrm(), nullptr);
        EXPECT_EQ(node->GetFirstPrm()->GetValue(), c.want);
    }
}

// The first paragraph read as a number: a sign and digits only; failures keep the value, an
// empty paragraph gives 0 and answers 0, and with the single flag only a 1x1 cell reads.
TEST(CellMarkup, TheFirstParagraphReadsAsAnInteger)
{
    struct Case
    {
        std::u16string text;
        int ok;
        int value;
    };
    const Case cases[] = {{u"-0042", 1, -42}, {u"-", 0, 77}, {u"12a", 0, 77}, {u"", 0, 0}, {u"4294967297", 1, 1}};
    for (const Case& c : cases)
    {
        esCell cell;
        Place(cell, 0, 0, 1, 1, c.text);
        int value = 77;
        EXPECT_EQ(cell.GetIntger(value, 1), c.ok) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(value, c.value);
    }
    esCell wide;
    Place(wide, 0, 0, 2, 1, u"5");
    int value = 77;
    EXPECT_EQ(wide.GetIntger(value, 1), 0);
    EXPECT_EQ(value, 77);
    EXPECT_EQ(wide.GetIntger(value, 0), 1);
    EXPECT_EQ(value, 5);
}
