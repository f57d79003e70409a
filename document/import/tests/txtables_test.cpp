/*
 * Reads whole Markdown texts into a document and checks the tables that result, then tests the
 * single steps on lines made by hand. Read owns the document, Paras and Table look through the
 * lines of its main cell, and Cells flattens a table into one string per row. The step tests call
 * GetHeaderColumns, ReadDelimiterRow and OnAppendCellFromAI directly. These look for TX_CELL_MARK
 * and not for pipes, so the test strings use ! and replace it with the mark first.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "document/doc/esminidoc.h"
#include "document/import/tex/txdocreader.h"
#include "document/import/tests/texline_fixture.h"
#include "document/import/tex/txnode.h"
#include "document/para/espara.h"
#include "document/style/escellstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/estable.h"
#include "document/text/eslinebox.h"
#include "document/text/estextline.h"

namespace
{
// The mark has to be tested first: it lies above 127 and would otherwise come out as ?. A real !
// in the text cannot be told from a mark in the result.
std::string Narrow(const esText* l)
{
    std::string s;
    for (int i = 0; i < l->length(); i++)
    {
        const WCHAR c = l->GetAt(i);
        s += c == TX_CELL_MARK ? '!' : c < 128 ? (char)c : '?';
    }
    return s;
}

// A constructor cannot use ASSERT, so a failed reading is reported and the test goes on; callers
// still have to check the pointers they get. Lines and tables handed out belong to doc and live no
// longer than this object.
struct Read
{
    esMiniDoc doc;
    Read(emark kind, const std::u16string& text) { EXPECT_EQ(ReadMarkupDoc(doc, kind, text), 1); }
    esLineBox* Box() { return doc.GetMainTable()->GetFirstCell(); }
    // A line counts as a table only when the table is its single item. A table standing among
    // other characters would be listed as text.
    std::vector<std::string> Paras()
    {
        std::vector<std::string> out;
        for (esTextLine* l = Box()->GetFirst(); l; l = l->m_pNext)
            out.push_back(l->length() == 1 && l->IsTable(0) ? "<table>" : Narrow(l));
        return out;
    }
    esDataTable* Table()
    {
        for (esTextLine* l = Box()->GetFirst(); l; l = l->m_pNext)
            if (esDataTable* t = l->length() == 1 ? l->IsTable(0) : nullptr) return t;
        return nullptr;
    }
};

// Cell texts row by row, "|" between cells.
std::vector<std::string> Cells(esDataTable* table)
{
    // The cells form one list, and m_wRow0 sorts them into rows, so the order within a row is the
    // order of the list. Only the first line of a cell is read.
    std::vector<std::string> rows(table->GetRowCount());
    for (esCell* c = table->GetFirstCell(); c; c = c->m_pNext)
    {
        std::string& row = rows[c->m_wRow0];
        // The separator depends on the text gathered so far, not on the column: an empty first
        // cell followed by b gives "b", not "|b".
        if (!row.empty()) row += '|';
        row += c->GetFirst() ? Narrow(c->GetFirst()) : "";
    }
    return rows;
}
} // namespace

TEST(MarkupTables, HeaderDelimiterAndBodyMakeATable)
{
    for (emark kind : {emark_markdown, emark_AI})
    {
        Read r(kind, u"before\n\n| a | b |\n|:---|---:|\n| 1 | 2 |\n| *x* | y |\n\nafter");
        EXPECT_EQ(r.Paras(), (std::vector<std::string>{"before", "<table>", "after"})) << (int)kind;
        esDataTable* table = r.Table();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->GetColCount(), 2);
        EXPECT_EQ(table->GetRowCount(), 3);
        EXPECT_EQ(Cells(table), (std::vector<std::string>{"a|b", "1|2", "x|y"}));
        esStyleSheet* sheet = r.doc.GetStyleSheet();
        for (esCell* c = table->GetFirstCell(); c; c = c->m_pNext)
        {
            const esCellStyle* style = sheet->m_cellSheet[c->m_wStyle];
            ASSERT_NE(style, nullptr);
            for (DWORD colour : style->m_crLine) EXPECT_EQ(colour, 0xFFCCCCCCu);
            // Only row 0, the header, has a background; the border colour checked above is the
            // same in each cell.
            EXPECT_EQ(style->m_crBack, c->m_wRow0 == 0 ? 0xFFEEEEEEu : 0u);
            EXPECT_EQ(c->GetFlags(), 0x10);
            // A left colon keeps the left alignment, a right colon aligns right.
            const esParaStyle* para = static_cast<esPara*>(c->GetFirst())->GetStyle(sheet);
            ASSERT_NE(para, nullptr);
            // Paragraphs use 0 for left, 2 for centred and 3 for right, while ReadDelimiterRow
            // answers 1 for left, 2 for right and 3 for centred. The two numberings must not be
            // mixed: ---: is 2 in the delimiter row but 3 here.
            EXPECT_EQ(para->GetHorzAlign(), c->m_wCol0 == 0 ? 0 : 3);
        }
    }
}

TEST(MarkupTables, RefusedHeadersKeepTheirPipes)
{
    // The header one pipe short: no table, every row text again with its pipes.
    Read shortHeader(emark_AI, u"| a | b\n|---|---|\n| 1 | 2 |");
    // The header closes one column only, against two delimiter cells. The cell marks must then
    // turn back into pipes in all three rows, not just in the header.
    EXPECT_EQ(shortHeader.Paras(), (std::vector<std::string>{"| a | b", "|---|---|", "| 1 | 2 |"}));
    EXPECT_EQ(shortHeader.Table(), nullptr);
    // A lone pipe line, and a pipe inside mathematics.
    Read lone(emark_AI, u"a | b\n$x|y$");
    EXPECT_EQ(lone.Table(), nullptr);
    EXPECT_EQ(lone.Paras()[0], "a | b");
}

TEST(MarkupTables, CentredAndUncoveredColumns)
{
    Read r(emark_AI, u"| a | b | c |\n|:-:|---|\n| 1 | 2 | 3 |");
    // Three header columns against two delimiter cells: refused.
    EXPECT_EQ(r.Table(), nullptr);
    Read ok(emark_AI, u"| a | b |\n|:-:|--|\n| 1 | 2 | 3 |");
    esDataTable* table = ok.Table();
    ASSERT_NE(table, nullptr);
    esStyleSheet* sheet = ok.doc.GetStyleSheet();
    for (esCell* c = table->GetFirstCell(); c; c = c->m_pNext)
    {
        if (c->m_wRow0 != 1) continue;
        const int align = static_cast<esPara*>(c->GetFirst())->GetStyle(sheet)->GetHorzAlign();
        // Both colons centre; no colon: left; a column beyond the delimiter's: centred.
        EXPECT_EQ(align, c->m_wCol0 == 1 ? 0 : 2) << c->m_wCol0;
    }
}

TEST(MarkupTables, HeaderColumnsAndDelimiterRows)
{
    esTextLine line;
    line.SetType(ES_TYPE_PARA);
    // Works on a copy, since the marks are put in place character by character. The one line
    // serves all cases, so each call has to replace the text of the case before.
    const auto set = [&](const std::u16string& s) {
        std::u16string t = s;
        for (char16_t& c : t)
        {
            if (c == u'!') c = TX_CELL_MARK;
        }
        line.SetText(t.data(), (int)t.size(), nullptr, 0);
    };
    // Columns are counted by the marks that close them: "!a!b" has 1 because b stays open, while
    // "a!b!" has 2 although no mark opens it. A plain pipe is no mark, so "!a|" has none.
    struct HeaderCase
    {
        const char16_t* text;
        int columns;
    } headers[] = {
        {u"!a!b!", 2}, {u"!a!b", 1}, {u"a!b!", 2}, {u"  !a!", 1}, {u"!a!b\\|", 1}, {u"!a|", 0},
    };
    for (const HeaderCase& h : headers)
    {
        set(h.text);
        EXPECT_EQ(txDocReader::GetHeaderColumns(&line), h.columns) << Narrow(&line);
    }
    // A left colon counts 1 and a right colon 2, so both give 3 and none gives 0. Colons may stand
    // only at the ends of the dashes, and a gap or a letter among them refuses the row. A single
    // cell needs its closing mark: "!---" is refused, though "---!---" passes.
    struct DelimCase
    {
        const char16_t* text;
        int valid;
        std::vector<WORD> aligns;
    } delims[] = {
        {u"!---!---!", 1, {0, 0}},
        {u"!:--!--:!:-:!", 1, {1, 2, 3}},
        {u"---!---", 1, {0, 0}},
        {u" ! --- ! --- ", 1, {0, 0}},
        {u"!- -!", 0, {}},
        {u"!::-!", 0, {}},
        {u"!-:-!", 0, {}},
        {u"!-x-!", 0, {}},
        {u"!!", 0, {}},
        {u"!---", 0, {}},
    };
    for (const DelimCase& d : delims)
    {
        set(d.text);
        std::vector<WORD> aligns;
        const int valid = txDocReader::ReadDelimiterRow(&line, aligns);
        EXPECT_EQ(valid, d.valid) << Narrow(&line);
        // What a refused row leaves in aligns is not part of the expectation.
        if (d.valid)
        {
            EXPECT_EQ(aligns, d.aligns) << Narrow(&line);
        }
    }
}

TEST(MarkupTables, RowCellsAreTrimmedAndTextBeforeTheFirstMarkerIsNoCell)
{
    esTextLine row;
    row.SetType(ES_TYPE_PARA);
    // Each string is one row, so {"a|b"} means a row of two cells. A blank cell still counts: the
    // expected {""} is one row with empty text, not a table without rows.
    struct Case
    {
        const char16_t* text;
        std::vector<std::string> cells;
    } cases[] = {
        {u"! a ! b !", {"a|b"}},
        {u"a ! b", {"b"}},
        {u"!  !", {""}},
    };
    for (const Case& c : cases)
    {
        std::u16string t = c.text;
        for (char16_t& ch : t)
        {
            if (ch == u'!') ch = TX_CELL_MARK;
        }
        esPara para;
        para.SetText(t.data(), (int)t.size(), nullptr, 0);
        // A new table for each case, so that its row count comes from this one call.
        esDataTable table;
        table.OnAppendCellFromAI(&para, TX_CELL_MARK);
        EXPECT_EQ(Cells(&table), c.cells);
    }
}
