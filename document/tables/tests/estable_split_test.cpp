// Splitting a laid-out table along a freehand stroke: a horizontal cut moves the paragraphs
// below the stroke into the new lower cell (a paragraph broken at the row the stroke passes),
// a vertical one moves no text; the drawn line becomes the cut edges' line; one undo gives the
// table's bytes of before and one redo those of after, twice over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/zarray.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "document/style/escellstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/tests/table_pictures.h"
#include "document/testing/esline_fixture.h"

using namespace tablepic;

namespace
{
const DWORD kBlue = 0xFF0000FF;

// A one-cell table alone in a writing page's first paragraph, its cell holding the given
// paragraphs (a long one wraps into several rows), laid out; a history open in the page's sheet.
struct LaidOutTable
{
    explicit LaidOutTable(const std::vector<std::u16string>& texts, DWORD size = 0x80010001)
    {
        doc.InitFirstPage(ES_KIND_WRITING);
        sheet = doc.GetStyleSheet();
        esDocPage* page = doc.get_ppl()->GetFirstPage();
        esTopTable* body = static_cast<esTextPage*>(page)->GetTopTable();
        auto* para = static_cast<esPara*>(body->GetFirstCell()->GetFirst());
        auto* anchor = static_cast<esTableAnchor*>(para->CreateObject(80));
        table = new esDataTable();
        anchor->AdoptTable(table);
        table->CreateItem(size, sheet, 20000);
        esCell* cell = table->GetFirstCell();
        linetest::Fill(*cell->GetFirst(), texts[0], 0);
        for (size_t i = 1; i < texts.size(); i++)
        {
            auto* next = new esPara();
            next->CopyStylesFrom(static_cast<esPara*>(cell->GetFirst()));
            linetest::Fill(*next, texts[i], 0);
            cell->Append(next);
        }
        para->AddChrObj(anchor, 0, nullptr);
        para->SetModifiedFlags(0);
        doc.get_ppl()->RecalcLayoutPages();
        ids.Add(nullptr);
        undo.Initialize(sheet, &ids, nullptr);
        undo.Open();
        undo.BeginUndoSet(1);
    }
    ~LaidOutTable() { undo.Close(); }

    // A stroke starting at the row's top (one unit below it) across the whole table; the line
    // it snaps to lies in the middle of the cell.
    tag_SELCELL Across(esCell* cell, const esBaseRow* row)
    {
        esColumn* column = cell->GetFirstColumn();
        int ox = 0, oy = 0;
        column->OffXY(ox, oy, 1);
        tag_SELCELL rec{};
        rec.cell = cell;
        rec.start = {ox + 10, oy + row->m_rcRow.top + 1};
        const int height = table->GetRowPos(cell->m_wRow1) - table->GetRowPos(cell->m_wRow0);
        rec.cellX = ox;
        rec.cellY = rec.start.y - height / 2;
        rec.endX = rec.cellX + table->GetWidth() + 1000;
        rec.endY = rec.start.y;
        rec.page = column->GetPgIdx();
        return rec;
    }
    void Replay(esUnRecoder* set) { linetest::ReplaySet(undo, set); }
    // One undo gives before, one redo after, twice over.
    void ExpectRoundTrips(const std::vector<BYTE>& before, const std::vector<BYTE>& after)
    {
        undo.EndUndoSet(0, nullptr);
        for (int round = 0; round < 2; round++)
        {
            esUnRecoder* back = undo.GetUnBackData();
            ASSERT_NE(back, nullptr);
            Replay(back);
            EXPECT_TRUE(Snapshot(*table) == before) << "undo " << round << ": " << FirstDifference(Snapshot(*table), before);
            esUnRecoder* next = undo.GetUnNextData();
            ASSERT_NE(next, nullptr);
            Replay(next);
            EXPECT_TRUE(Snapshot(*table) == after) << "redo " << round << ": " << FirstDifference(Snapshot(*table), after);
        }
    }
    // The line a cell style draws on an edge (0 left, 1 top, 2 right, 3 bottom): colour, or 0.
    DWORD EdgeColour(const esCell* cell, WORD edge)
    {
        DWORD colour = 0;
        int width = 0, kind = 0;
        return sheet->m_cellSheet[cell->m_wStyle]->GetLineStyle(edge, colour, width, kind) ? colour : 0;
    }

    esDocument doc{nullptr};
    esStyleSheet* sheet = nullptr;
    esDataTable* table = nullptr;
    zArray<esObject*> ids{64};
    esUndo undo;
};

esPara* ParaOf(esCell* cell, int index)
{
    esTextLine* line = cell->GetFirst();
    for (int i = 0; i < index && line; i++) line = line->m_pNext;
    return static_cast<esPara*>(line);
}
} // namespace

// Across the cell at the second paragraph's top: "a" stays, "b" and "c" move into the new lower
// cell; the new cell's top and the cut cell's bottom take the drawn line.
TEST(TableSplitEx, AHorizontalStrokeMovesTheParagraphsBelowIt)
{
    LaidOutTable t({u"a", u"b", u"c"});
    esCell* cell = t.table->GetFirstCell();
    ASSERT_NE(cell->GetFirstColumn(), nullptr) << "the table is laid out";
    tag_SELCELL rec = t.Across(cell, ParaOf(cell, 1)->GetFirstRow());
    const std::vector<BYTE> before = Snapshot(*t.table);
    ASSERT_EQ(t.table->GetFreehandInfo(1, &rec), 1);
    t.table->SplitEx(1, &rec, &t.sheet->m_cellSheet, 1, 2, kBlue);
    EXPECT_EQ(Cells(*t.table), (std::vector<std::string>{"0-1,0-1:a", "0-1,1-2:b|c"}));
    esCell* lower = t.table->GetGUCell(0, 1);
    EXPECT_EQ(t.EdgeColour(lower, 1), kBlue);
    EXPECT_EQ(t.EdgeColour(cell, 3), kBlue);
    t.ExpectRoundTrips(before, Snapshot(*t.table));
}

// A stroke above the first paragraph's middle moves all text down; the upper cell keeps one
// empty paragraph.
TEST(TableSplitEx, AStrokeAboveTheFirstRowMovesAllText)
{
    LaidOutTable t({u"a", u"b"});
    esCell* cell = t.table->GetFirstCell();
    tag_SELCELL rec = t.Across(cell, ParaOf(cell, 0)->GetFirstRow());
    const std::vector<BYTE> before = Snapshot(*t.table);
    ASSERT_EQ(t.table->GetFreehandInfo(1, &rec), 1);
    t.table->SplitEx(1, &rec, &t.sheet->m_cellSheet, 1, 2, kBlue);
    EXPECT_EQ(Cells(*t.table), (std::vector<std::string>{"0-1,0-1:", "0-1,1-2:a|b"}));
    t.ExpectRoundTrips(before, Snapshot(*t.table));
}

// A stroke through the second row of a wrapped paragraph breaks it there: the first row's text
// stays, the rest moves down.
TEST(TableSplitEx, AStrokeInsideAParagraphBreaksItAtTheRow)
{
    std::u16string words;
    for (int i = 0; i < 60; i++) words += u"word ";
    LaidOutTable t({words});
    esCell* cell = t.table->GetFirstCell();
    esPara* para = ParaOf(cell, 0);
    esBaseParaRow* second = para->GetFirstRow() ? para->GetFirstRow()->m_pNextRow : nullptr;
    ASSERT_NE(second, nullptr) << "the paragraph wraps";
    const int at = static_cast<esParaRow*>(second)->m_nFirst;
    ASSERT_GT(at, 0);
    tag_SELCELL rec = t.Across(cell, second);
    const std::vector<BYTE> before = Snapshot(*t.table);
    ASSERT_EQ(t.table->GetFreehandInfo(1, &rec), 1);
    t.table->SplitEx(1, &rec, &t.sheet->m_cellSheet, 1, 2, kBlue);
    ASSERT_EQ(t.table->GetRowCount(), 2);
    EXPECT_EQ(TextOf(t.table->GetGUCell(0, 0)) + TextOf(t.table->GetGUCell(0, 1)), std::string(words.begin(), words.end()));
    EXPECT_EQ((int)TextOf(t.table->GetGUCell(0, 0)).size(), at);
    t.ExpectRoundTrips(before, Snapshot(*t.table));
}

// Down through a two-column table's first cell: the cell is cut in two side by side, no text
// moves; the left part's right edge and the right part's left edge take the line.
TEST(TableSplitEx, AVerticalStrokeCutsWithoutMovingText)
{
    LaidOutTable t({u"a", u"b"}, 0x80020001);
    esCell* cell = t.table->GetFirstCell();
    esColumn* column = cell->GetFirstColumn();
    ASSERT_NE(column, nullptr);
    int ox = 0, oy = 0;
    column->OffXY(ox, oy, 1);
    const int width = t.table->GetColPos(1) - t.table->GetColPos(0);
    tag_SELCELL rec{};
    rec.cell = cell;
    rec.cellX = ox;
    rec.cellY = oy;
    rec.start = {ox + width / 2, oy + 10};
    rec.endX = rec.start.x;
    rec.endY = oy + 5000;
    rec.page = column->GetPgIdx();
    const std::vector<BYTE> before = Snapshot(*t.table);
    ASSERT_EQ(t.table->GetFreehandInfo(2, &rec), 2);
    t.table->SplitEx(2, &rec, &t.sheet->m_cellSheet, 1, 2, kBlue);
    ASSERT_EQ(t.table->GetColCount(), 3);
    EXPECT_EQ(TextOf(t.table->GetGUCell(0, 0)), "a|b");
    EXPECT_EQ(TextOf(t.table->GetGUCell(1, 0)), "");
    EXPECT_EQ(t.EdgeColour(t.table->GetGUCell(0, 0), 2), kBlue);
    EXPECT_EQ(t.EdgeColour(t.table->GetGUCell(1, 0), 0), kBlue);
    t.ExpectRoundTrips(before, Snapshot(*t.table));
}

// Modes other than 1 and 2, and a stroke from another table's cell, change nothing.
TEST(TableSplitEx, OtherModesChangeNothing)
{
    LaidOutTable t({u"a"});
    esCell* cell = t.table->GetFirstCell();
    tag_SELCELL rec = t.Across(cell, ParaOf(cell, 0)->GetFirstRow());
    const std::vector<BYTE> before = Snapshot(*t.table);
    t.table->SplitEx(3, &rec, &t.sheet->m_cellSheet, 1, 2, kBlue);
    esDataTable other;
    other.SetGrid(1, 1);
    rec.cell = other.GetFirstCell();
    t.table->SplitEx(1, &rec, &t.sheet->m_cellSheet, 1, 2, kBlue);
    EXPECT_EQ(Snapshot(*t.table), before);
}
