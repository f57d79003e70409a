// Markdown pipe tables of the reader's final pass: a header line followed by a matching
// delimiter line opens a table, the marked lines after them are its rows.
#include <memory>
#include <vector>
#include "document/import/tex/txdocreader.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/text/eslinebox.h"
#include "document/text/estextline.h"

namespace
{
// Tells BuildTables what stands in a line. A colon, a space or a control character that is neither
// the marker nor 8 sets no flag, so a delimiter row shows up as marked and dashes without other.
struct LineClass
{
    bool marked = false;
    bool dashes = false;
    bool other = false;
};

LineClass Classify(const esText* line)
{
    LineClass k;
    for (int i = 0; i < line->length(); i++)
    {
        const WCHAR c = line->GetAt(i);
        if (c == TX_CELL_MARK)
            k.marked = true;
        else if (c == u'-')
            k.dashes = true;
        else if (c == 8 || (c > 32 && c != u':'))
            k.other = true;
    }
    return k;
}

// The cell markers become pipes again, in their own fonts.
void RestorePipes(esText* line)
{
    for (int i = 0; i < line->length(); i++)
    {
        if (line->GetAt(i) != TX_CELL_MARK) continue;
        // The font is read while the marker still stands at i. One character goes out and one
        // comes in at the same place, so the scan can go on at the next index.
        const WORD font = line->GetFontAt(i);
        line->DeleteForRange(i, i + 1, 1);
        line->InsertChar_Sub(i, u"|", &font, 1);
    }
}

bool IsSignificant(WCHAR c) { return c > 32 || c == 8; }
} // namespace

// Counts the markers after the first significant character, so an opening marker adds nothing:
// with | for the marker, both |a|b| and a|b| give 2. If the last significant character is a plain
// pipe, one is taken off, but a line that opens with a marker is not taken down to 0.
int txDocReader::GetHeaderColumns(const esText* line)
{
    const int n = line->length();
    int first = 0;
    while (first < n && !IsSignificant(line->GetAt(first))) first++;
    int last = n - 1;
    while (last > first && !IsSignificant(line->GetAt(last))) last--;
    int count = 0;
    for (int i = first + 1; i < n; i++)
        if (line->GetAt(i) == TX_CELL_MARK) count++;
    // The test of first comes before GetAt because last is -1 on an empty line.
    if (first < n && line->GetAt(last) == u'|' && count > 0)
        if (--count == 0 && line->GetAt(first) == TX_CELL_MARK) count = 1;
    return count;
}

// Each cell needs exactly one run of dashes, with at most one colon on either side. Its alignment
// is 1 for a left colon, 2 for a right one, 3 for both and 0 for none: with | for the marker,
// |:--|--:| gives 1 and 2. On a return of 0, aligns may be partly filled.
int txDocReader::ReadDelimiterRow(const esText* line, std::vector<WORD>& aligns)
{
    aligns.clear();
    // The cell being read: its dash runs, colons and whether anything but blanks stood in it.
    int runs = 0, align = 0, content = 0, inDashes = 0, ended = 0, opened = 0;
    for (int i = 0; i < line->length(); i++)
    {
        const WCHAR c = line->GetAt(i);
        if (c == TX_CELL_MARK)
        {
            // A marker before any content opens the first cell instead of ending one.
            if (!opened && !content)
            {
                opened = 1;
                continue;
            }
            if (runs != 1) return 0;
            aligns.push_back((WORD)align);
            ended++;
            runs = align = content = inDashes = 0;
            opened = 1;
            continue;
        }
        if (c == u' ')
        {
            // A blank ends the run, so "- -" in one cell counts as two runs and is refused.
            inDashes = 0;
            continue;
        }
        opened = 1;
        if (c == u'-')
        {
            // A second run in one cell, or dashes after the right colon.
            if (!inDashes && (runs || (align & 2))) return 0;
            if (!inDashes) runs++;
            inDashes = 1;
            content = 1;
            continue;
        }
        if (c != u':') return 0;
        inDashes = 0;
        const int bit = runs ? 2 : 1;
        if (align & bit) return 0;
        align |= bit;
        content = 1;
    }
    if (content)
    {
        if (runs != 1) return 0;
        aligns.push_back((WORD)align);
    }
    return ended > 0 ? 1 : 0;
}

// A table and a header candidate are never held together. While a table is open, ReadDelimiterRow
// is not reached, so aligns still belongs to that table when endTable passes it on.
void txDocReader::BuildTables(esLineBox* box, esStyleSheet* sheet)
{
    esDataTable* table = nullptr;
    esTextLine* header = nullptr;
    std::vector<WORD> aligns;
    WORD styleIndex = 0;
    const auto endTable = [&] {
        if (table) table->OnEndAppendForAI(sheet, aligns, styleIndex);
        table = nullptr;
    };
    const auto dropHeader = [&] {
        if (header) RestorePipes(header);
        header = nullptr;
    };
    for (esTextLine* line = box->GetFirst(); line;)
    {
        // Taken first, because a line that becomes a row is deleted below.
        esTextLine* next = line->m_pNext;
        const LineClass k = Classify(line);
        if (!k.marked)
        {
            endTable();
            dropHeader();
        }
        else if (table)
        {
            box->DetachLines(line, line);
            table->OnAppendCellFromAI(static_cast<esPara*>(line), TX_CELL_MARK);
            delete line;
        }
        else if (header && k.dashes && !k.other && ReadDelimiterRow(line, aligns) &&
                 aligns.size() == (size_t)GetHeaderColumns(header))
        {
            std::unique_ptr<esTableAnchor> anchor(dynamic_cast<esTableAnchor*>(line->CreateObject(80)));
            if (!anchor) return;
            table = new esDataTable();
            anchor->AdoptTable(table);
            // Read before ClearAllContent empties the delimiter line, which stays in the box to
            // carry the table's anchor.
            styleIndex = static_cast<esPara*>(line)->GetStyleIdx();
            box->DetachLines(header, header);
            table->OnAppendCellFromAI(static_cast<esPara*>(header), TX_CELL_MARK);
            delete header;
            header = nullptr;
            line->ClearAllContent(1);
            if (!line->AddChrObj(anchor.get(), 0, nullptr)) return;
            anchor.release();
        }
        else
        {
            // Without a matching delimiter line the earlier candidate was ordinary text and gets
            // its pipes back; this line becomes the new candidate.
            dropHeader();
            header = line;
        }
        line = next;
    }
    // A candidate or a table may still be open when the box runs out of lines.
    dropHeader();
    endTable();
}
