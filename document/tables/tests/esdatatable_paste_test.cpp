// Copied table blocks read into a new data table (places relative to the block, empty columns
// dropped, holes closed by neighbours, damaged blocks refused whole), pasted into a box of
// paragraphs as a table on a line of its own, and the caret leaving a table in text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/zarchive.h"
#include "base/zarray.h"
#include "base/zmemory.h"
#include "document/core/esundo.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/tests/table_pictures.h"
#include "document/testing/esline_fixture.h"
#include "document/text/escaret.h"

using namespace tablepic;

namespace
{
// A cell record of the clipboard form without lines.
struct Rec
{
    WORD r0, r1, c0, c1;
};

// A table block after its type word: spacing 0, no background, the block's place and size, the
// positions and the records.
void WriteBlock(zMemory& m, WORD c0, WORD r0, const std::vector<int>& cols, const std::vector<int>& rows,
                const std::vector<Rec>& recs, int cutAt = -1, bool withType = false)
{
    zMemory full(256);
    {
        zArchive ar(&full, 0);
        if (withType) ar.WriteWord(ES_TYPE_DATA_TABLE);
        ar.WriteWord(0);
        ar.WriteDWord(0);
        ar.WriteWord(c0);
        ar.WriteWord(r0);
        ar.WriteWord((WORD)(cols.size() - 1));
        ar.WriteWord((WORD)(rows.size() - 1));
        ar.WriteDWord((DWORD)recs.size());
        for (int x : cols) ar.WriteInt32(x);
        for (int y : rows) ar.WriteInt32(y);
        for (const Rec& r : recs)
        {
            for (WORD w : {r.r0, r.r1, r.c0, r.c1, (WORD)0, (WORD)0, (WORD)0}) ar.WriteWord(w);
            ar.WriteDWord(0);
        }
        ar.Close();
    }
    std::vector<BYTE> bytes((size_t)full.GetLength());
    full.Seek(0, 0);
    full.Read(bytes.data(), (unsigned)bytes.size());
    if (cutAt >= 0) bytes.resize((size_t)cutAt);
    zArchive out(&m, 0);
    out.Write(bytes.data(), (unsigned)bytes.size());
    out.Close();
}

std::vector<std::string> Read(esDataTable& table, zMemory& m, esStyleSheet* sheet, int* n = nullptr)
{
    zArchive in(&m, 1);
    const int count = table.CreateFormArchive(in, sheet);
    if (n) *n = count;
    return Cells(table);
}
} // namespace

// A whole table copied through the clipboard form comes back with its cells, places and texts.
TEST(DataTablePaste, ACopiedTableReadsBackWhole)
{
    esStyleSheet sheet(nullptr);
    esTable source;
    Build(source, "AAB/CDB");
    source.ResetColPos(0);
    zMemory m(256);
    {
        zArchive ar(&m, 0);
        source.GetSelData(nullptr, &sheet, ar);
        ar.Close();
    }
    esDataTable table;
    zArchive in(&m, 1);
    EXPECT_EQ(in.ReadWord(), source.type());
    EXPECT_EQ(table.CreateFormArchive(in, &sheet), 4);
    EXPECT_EQ(Dump(table), "AAB/CDB");
    EXPECT_EQ(Cells(table), Cells(source));
}

// The block's edges cut a cell reaching out of it; columns no cell covers go and the columns
// after them move left; holes are closed from above, from below, from the left and from the
// right; what no neighbour closes gets an empty cell.
TEST(DataTablePaste, BlocksArePlacedAndTheirHolesClosed)
{
    struct Case
    {
        const char* name;
        WORD c0, r0;
        std::vector<int> cols, rows;
        std::vector<Rec> recs;
        std::vector<std::string> cells;
        std::vector<int> widths;
    };
    const Case cases[] = {
        {"cut at the edges", 2, 0, {0, 1000, 2000, 3000}, {0, 500}, {{0, 1, 1, 6}}, {"0-1,0-1:"}, {3000}},
        {"empty column", 0, 0, {0, 1000, 3000, 6000}, {0, 500}, {{0, 1, 0, 1}, {0, 1, 2, 3}}, {"0-1,0-1:", "1-2,0-1:"}, {1000, 3000}},
        {"from above", 0, 0, {0, 1000, 2000}, {0, 500, 1000}, {{0, 1, 0, 1}, {0, 2, 1, 2}},
         {"0-1,0-1:", "1-2,0-1:"}, {1000, 1000}},
        {"from below", 0, 0, {0, 1000, 2000}, {0, 500, 1000, 1500}, {{1, 2, 0, 1}, {0, 3, 1, 2}, {2, 3, 0, 1}},
         {"0-1,0-1:", "1-2,0-2:", "0-1,1-2:"}, {1000, 1000}},
        {"from the left", 0, 0, {0, 1000, 2000, 3000}, {0, 500, 1000}, {{0, 1, 0, 1}, {1, 2, 0, 2}, {0, 2, 2, 3}},
         {"0-1,0-1:", "1-2,0-2:", "0-1,1-2:"}, {2000, 1000}},
        {"an empty column before the holes", 0, 0, {0, 1000, 2000, 3000}, {0, 500, 1000},
         {{0, 2, 0, 1}, {0, 1, 2, 3}, {1, 2, 2, 3}}, {"0-1,0-2:", "1-2,0-1:", "1-2,1-2:"}, {1000, 1000}},
        {"from the right", 0, 0, {0, 1000, 2000}, {0, 500, 1000}, {{0, 1, 1, 2}, {1, 2, 0, 2}},
         {"0-1,0-1:", "0-1,1-2:"}, {2000}},
    };
    for (const Case& c : cases)
    {
        esStyleSheet sheet(nullptr);
        zMemory m(256);
        WriteBlock(m, c.c0, c.r0, c.cols, c.rows, c.recs);
        esDataTable table;
        int n = 0;
        EXPECT_EQ(Read(table, m, &sheet, &n), c.cells) << c.name;
        EXPECT_EQ(n, (int)c.recs.size()) << c.name;
        EXPECT_EQ(Widths(table), c.widths) << c.name;
        EXPECT_EQ(Dump(table).find('#'), std::string::npos) << c.name << ": every position has its cell";
    }
}

// Outside data: truncated blocks, too many columns or rows, spans outside the block and cells over
// one place raise the memory exception and leave the table empty; no records give an empty
// table and 0.
TEST(DataTablePaste, DamagedBlocksAreRefusedWhole)
{
    const std::vector<int> cols{0, 1000, 2000}, rows{0, 500};
    const std::vector<Rec> two{{0, 1, 0, 1}, {0, 1, 1, 2}};
    zMemory whole(256);
    WriteBlock(whole, 0, 0, cols, rows, two);
    const int size = (int)whole.GetLength();
    for (int cut = 0; cut < size; cut += 3)
    {
        esStyleSheet sheet(nullptr);
        zMemory m(256);
        WriteBlock(m, 0, 0, cols, rows, two, cut);
        esDataTable table;
        EXPECT_ANY_THROW(Read(table, m, &sheet)) << "cut at " << cut;
        EXPECT_EQ(table.GetFirstCell(), nullptr) << "cut at " << cut;
    }
    struct Bad
    {
        const char* name;
        std::vector<int> cols;
        std::vector<Rec> recs;
    };
    std::vector<int> wide(256);
    const Bad bad[] = {
        {"255 columns", wide, {{0, 1, 0, 1}}},
        {"outside the block", cols, {{0, 1, 5, 6}}},
        {"empty span", cols, {{0, 1, 1, 1}}},
        {"two cells over one place", cols, {{0, 1, 0, 2}, {0, 1, 1, 2}}},
        {"more records than places", cols, {{0, 1, 0, 1}, {0, 1, 1, 2}, {0, 1, 0, 1}}},
    };
    for (const Bad& b : bad)
    {
        esStyleSheet sheet(nullptr);
        zMemory m(256);
        WriteBlock(m, 0, 0, b.cols, rows, b.recs);
        esDataTable table;
        EXPECT_ANY_THROW(Read(table, m, &sheet)) << b.name;
        EXPECT_EQ(table.GetFirstCell(), nullptr) << b.name;
    }
    esStyleSheet sheet(nullptr);
    zMemory m(256);
    WriteBlock(m, 0, 0, cols, rows, {});
    esDataTable table;
    int n = -1;
    EXPECT_TRUE(Read(table, m, &sheet, &n).empty());
    EXPECT_EQ(n, 0);
}

namespace
{
// A cell of paragraphs "xy" and "z", a history open in a sheet.
struct Box
{
    Box()
    {
        ids.Add(nullptr);
        undo.Initialize(&sheet, &ids, nullptr);
        undo.Open();
        undo.BeginUndoSet(1);
        table.SetGrid(1, 1);
        cell = table.GetFirstCell();
        cell->RemoveAllItems();
        for (const char16_t* text : {u"xy", u"z"})
        {
            auto* para = new esPara();
            linetest::Fill(*para, text, 0);
            cell->Append(para);
        }
        cell->GetID(0);
        for (esTextLine* line = cell->GetFirst(); line; line = line->m_pNext) line->GetID(0);
    }
    ~Box() { undo.Close(); }
    // Each line's text, a table anchor shown as "#".
    std::string Lines() const
    {
        std::string out;
        for (esTextLine* line = cell->GetFirst(); line; line = line->m_pNext)
        {
            if (line != cell->GetFirst()) out += '|';
            for (int i = 0; i < line->length(); i++)
            {
                esObject* obj = line->GetChrObj(i);
                out += obj && obj->isKindOf(esTableAnchor::ID()) ? '#' : (char)linetest::Text(*line)[(size_t)i];
            }
        }
        return out;
    }
    esDataTable* Pasted() const
    {
        for (esTextLine* line = cell->GetFirst(); line; line = line->m_pNext)
            for (int i = 0; i < line->length(); i++)
                if (esObject* obj = line->GetChrObj(i); obj && obj->isKindOf(esTableAnchor::ID()))
                    return static_cast<esTableAnchor*>(obj)->GetTable();
        return nullptr;
    }
    void UndoLast() { linetest::UndoLastSet(undo); }
    // A data table of that many columns and one row anchored at index at of the second line,
    // the anchor owning it; null when the line refuses the anchor.
    esDataTable* AnchorTable(int at, WORD cols)
    {
        auto* anchor = new esTableAnchor();
        auto* anchored = new esDataTable();
        anchor->AdoptTable(anchored);
        anchored->SetGrid(cols, 1);
        return cell->GetFirst()->m_pNext->AddChrObj(anchor, at, nullptr) == 1 ? anchored : nullptr;
    }

    esStyleSheet sheet{nullptr};
    zArray<esObject*> ids{64};
    esUndo undo;
    esTable table;
    esCell* cell = nullptr;
};
} // namespace

// Pasted at the start, inside or at the end of "xy", the table stands on a line of its own; the
// caret stays where the line was split; undo gives the lines back.
TEST(DataTablePaste, ATablePastedIntoABoxGetsALineOfItsOwn)
{
    struct Case
    {
        int pos;
        const char* lines;
        int caretLine;
        int caretPos;
    };
    const Case cases[] = {
        {0, "#|xy|z", 1, 0},
        {1, "x|#|y|z", 0, 1},
        {2, "xy|#|z", 0, 2},
    };
    esTable source;
    Build(source, "PQ");
    source.ResetColPos(0);
    for (const Case& c : cases)
    {
        Box box;
        zMemory m(256);
        {
            zArchive ar(&m, 0);
            source.GetSelData(nullptr, &box.sheet, ar);
            ar.Close();
        }
        esCaret caret(box.cell->GetFirst(), c.pos, ES_TRIM_NORMAL);
        {
            zArchive in(&m, 1);
            EXPECT_EQ(box.cell->PastDataForTable(&caret, in, &box.sheet, 0), 1) << c.pos;
        }
        EXPECT_EQ(box.Lines(), c.lines) << c.pos;
        esTextLine* line = box.cell->GetFirst();
        for (int i = 0; i < c.caretLine; i++) line = line->m_pNext;
        EXPECT_EQ(caret.Owner(), line) << c.pos;
        EXPECT_EQ(caret.Pos(), c.caretPos) << c.pos;
        ASSERT_NE(box.Pasted(), nullptr);
        EXPECT_EQ(Dump(*box.Pasted()), "PQ") << c.pos;
        box.UndoLast();
        EXPECT_EQ(box.Lines(), "xy|z") << c.pos;
    }
}

// A block without records gives a 1 x 1 table 8000 wide; a caret in another box pastes nothing
// and reads nothing more than the type word.
TEST(DataTablePaste, AnEmptyBlockGivesOneCellAndAForeignCaretNothing)
{
    Box box;
    zMemory m(256);
    WriteBlock(m, 0, 0, {0, 1000}, {0, 500}, {}, -1, true);
    esCaret caret(box.cell->GetFirst(), 1, ES_TRIM_NORMAL);
    {
        zArchive in(&m, 1);
        EXPECT_EQ(box.cell->PastDataForTable(&caret, in, &box.sheet, 0), 1);
    }
    ASSERT_NE(box.Pasted(), nullptr);
    EXPECT_EQ(box.Pasted()->GetColCount(), 1);
    EXPECT_EQ(box.Pasted()->GetRowCount(), 1);
    EXPECT_EQ(box.Pasted()->GetColWidth(0), 8000);

    esTable other;
    other.SetGrid(1, 1);
    esCaret away(other.GetFirstCell()->GetFirst(), 0, ES_TRIM_NORMAL);
    zArchive in(&m, 1);
    EXPECT_EQ(box.cell->PastDataForTable(&away, in, &box.sheet, 0), 0);
    EXPECT_EQ(in.GetPosition(), 2);
}

// The caret leaving a table in text: after the anchor for Right, before it for Left, and into the
// paragraph before when the anchor opens its line; the last cell's box hands Right over to it.
TEST(DataTableCaret, TheCaretLeavesBesideTheAnchor)
{
    Box box;
    esDataTable* table = box.AnchorTable(1, 2);
    ASSERT_NE(table, nullptr);
    esTextLine* second = box.cell->GetFirst()->m_pNext;

    esCaret caret;
    table->CaretMoveOut(39, &caret);
    EXPECT_EQ(caret.Owner(), second);
    EXPECT_EQ(caret.Pos(), 2);
    table->CaretMoveOut(37, &caret);
    EXPECT_EQ(caret.Owner(), second);
    EXPECT_EQ(caret.Pos(), 1);

    esCaret fromCell(table->GetGUCell(1, 0)->GetFirst(), 0, ES_TRIM_NORMAL);
    table->GetGUCell(1, 0)->CaretMove(39, 4, &fromCell);
    EXPECT_EQ(fromCell.Owner(), second);
    EXPECT_EQ(fromCell.Pos(), 2);

    // At the start of its line the table hands Left to the paragraph before.
    esDataTable loose;
    loose.SetGrid(1, 1);
    esCaret none;
    loose.CaretMoveOut(37, &none);
    EXPECT_EQ(none.Owner(), nullptr) << "without an anchor nothing happens";

    Box front;
    esDataTable* first = front.AnchorTable(0, 1);
    ASSERT_NE(first, nullptr);
    esCaret left;
    first->CaretMoveOut(37, &left);
    EXPECT_EQ(left.Owner(), front.cell->GetFirst()) << "into the paragraph before";
}
