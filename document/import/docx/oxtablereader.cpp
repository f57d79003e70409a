// The table reader of the .docx import.
#include "document/import/docx/oxtablereader.h"
#include "base/zxml.h"
#include "document/import/docx/oxcontext.h"
#include "document/para/espara.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include <string_view>

// Walks one w:tbl in document order and fills the borrowed table with cells and paragraphs. The
// width and the grid have to come before the rows, because ReadCell uses both. ReadRow goes along
// a row, ReadCell collects a cell's properties, and GetCell adds a new cell or lengthens the one
// above. Row and column ends are exclusive, so the end of one cell is the start column of the
// next. m_cellsByColumn carries the latest cell of each column from row to row for the vertical
// merges. A failed cell stops its row, and a failed row stops the table.
const WCHAR oxTableReader::classid_oxTableReader[] = u"oxTableReader";

ZOBJECT_IDENTITY(oxTableReader, oxReader)

namespace
{
int TblClampInt(long long v)
{
    return (int)std::clamp<long long>(v, INT_MIN, INT_MAX);
}

// The width is both input and output: it enters as the base of a percentage and stays when the
// kind is "auto" or "nil" or no number is given. A value of 5000 means the full base, so 2500 on
// 9000 gives 4500. An unknown kind leaves type unchanged, 0 at first, and the number is then
// measured like "dxa".
void TblReadWidth(const zXmlElement* tblW, int& width, int& type)
{
    const std::u16string_view kind = oxValue(tblW->FindAttribute(u"w:type"));
    if (kind == u"dxa")
        type = 0;
    else if (kind == u"pct")
        type = 1;
    else if (kind == u"auto")
        type = 2;
    else if (kind == u"nil")
        type = 3;
    const zXmlAttribute* w = tblW->FindAttribute(u"w:w");
    if (!w) return;
    if (type == 1)
        width = TblClampInt((long long)w->toInt(0) * width / 5000);
    else if (type == 0)
        width = oxGetMeasure(w, 1);
}
} // namespace

// Starting from the table's own last cell puts new cells behind those already there. A null table
// is accepted here and refused by Read.
oxTableReader::oxTableReader(esTable* table)
    : oxReader(0, nullptr), m_pTable(table), m_pLastCell(table ? table->GetLastCell() : nullptr)
{
}

oxTableReader::~oxTableReader() {}

int oxTableReader::PercentCellWidth(const zXmlAttribute* w, int tableWidth)
{
    if (!w) return 0;
    float number = 0;
    zwstr unit;
    bool parsed = false;
    // The lambda only stores the number and the unit, and the 0 it answers is not used. If it is
    // not called, parsed stays false and the width is 0.
    w->toInt([&](float f, const zwstr& u) {
        number = f;
        unit = u;
        parsed = true;
        return 0.0f;
    });
    if (!parsed) return 0;
    const float product = (float)tableWidth * number;
    // A very large number can make the float product infinite, which cannot be rounded to a width.
    if (!std::isfinite(product)) return 0;
    // The limits keep the value well inside the 64-bit range, outside which the result of llround
    // is unspecified.
    const long long n = std::llround(std::clamp<double>(product, (double)LLONG_MIN / 2, (double)LLONG_MAX / 2));
    const std::u16string_view u((const WCHAR*)unit, (size_t)unit.GetLength());
    // On a table 9000 wide "50%" gives 450000 / 100 = 4500.
    if (u == u"%") return TblClampInt(n / 100);
    // On the same table a plain 2500 gives 22500000 / 5000, again 4500.
    if (u.empty()) return TblClampInt(n / 5000);
    return 0;
}

int oxTableReader::Read(const zXmlElement* tbl, oxContext* context)
{
    if (!m_pTable || !tbl || !context) return 0;
    // The page width is the base for percentages and stays the table's width when no w:tblW
    // changes it.
    m_nWidth = context->GetPageClientWidth();
    int type = 0;
    int row = 0;
    const int ran = tbl->EachElement(
        [&](const zXmlElement* e)
        {
            const std::u16string_view name = oxName(e);
            if (name == u"w:tblPr")
            {
                e->EachElement(
                    [&](const zXmlElement* p)
                    {
                        if (oxName(p) == u"w:tblW") TblReadWidth(p, m_nWidth, type);
                        return 1;
                    });
            }
            else if (name == u"w:tblGrid")
            {
                e->EachElement(
                    [&](const zXmlElement* col)
                    {
                        if (oxName(col) != u"w:gridCol") return 1;
                        const zXmlAttribute* w = col->FindAttribute(u"w:w");
                        // A column without a width still gets an entry, otherwise the widths
                        // behind it would move one column to the left.
                        m_gridWidths.push_back(w ? oxGetMeasure(w, 1) : 800);
                        return 1;
                    });
            }
            else if (name == u"w:tr")
            {
                // Row indexes are 16-bit: a longer table is dropped whole.
                if (row >= MaxRows || !ReadRow(row, e, context)) return 0;
                row++;
            }
            return 1;
        });
    if (!ran) return 0;
    if (type == 1) context->AddPercentTable(m_pTable);
    return m_pTable->CheckTableIntegrity(m_nWidth, m_gridWidths, m_rowHeights);
}

int oxTableReader::ReadRow(int row, const zXmlElement* tr, oxContext* context)
{
    int column = 0;
    const int ran = tr->EachElement(
        [&](const zXmlElement* e)
        {
            if (oxName(e) != u"w:tc") return 1;
            esCell* cell = ReadCell(row, column, e, context);
            if (!cell) return 0;
            // A cell that received no paragraph gets an empty one, so a cell that is read has at
            // least one.
            if (!cell->GetFirst()) cell->Append(new esPara());
            // A cell at column 0 with a span of 2 puts the next one at column 2. For a continued
            // merge this is the right edge of the cell above, whatever span the continuation
            // states.
            column = cell->m_wCol1;
            return 1;
        });
    // One entry for each row keeps the list's index equal to the row number; row heights are not
    // read from the file.
    m_rowHeights.push_back(0);
    return ran;
}

esCell* oxTableReader::ReadCell(int row, int column, const zXmlElement* tc, oxContext* context)
{
    // Columns are 16-bit and a table holds at most MaxColumns of them.
    if (column >= MaxColumns) return nullptr;
    // In merge, 0 means no vertical merge, 1 the start of one and 2 its continuation, which is
    // also the reading of a w:vMerge without a value.
    int span = 1, merge = 0;
    WORD align = 0;
    int cellWidth = 0;
    if (const zXmlElement* tcPr = tc->FindElement(u"w:tcPr"))
    {
        tcPr->EachElement(
            [&](const zXmlElement* e)
            {
                const std::u16string_view name = oxName(e);
                const zXmlAttribute* val = e->FindAttribute(u"w:val");
                if (name == u"w:gridSpan")
                    span = val ? val->toInt(0) : 0;
                else if (name == u"w:tcW")
                {
                    const zXmlAttribute* w = e->FindAttribute(u"w:w");
                    const zXmlAttribute* kind = e->FindAttribute(u"w:type");
                    if (w && kind)
                        cellWidth =
                            oxValue(kind) == u"dxa" ? oxGetMeasure(w, 1) : PercentCellWidth(w, m_nWidth);
                }
                else if (name == u"w:vAlign")
                {
                    const std::u16string_view v = oxValue(val);
                    align = v == u"center" ? 16 : v == u"bottom" ? 32 : 0;
                }
                else if (name == u"w:vMerge")
                    merge = oxValue(val) == u"restart" ? 1 : 2;
                return 1;
            });
    }
    // A span below 1 would make cells overlap, one past the limit wrap the 16-bit columns.
    span = std::clamp(span, 1, MaxColumns - column);
    esCell* cell = GetCell(row, column, span, merge);
    if (!cell) return nullptr;
    if (align) cell->SetFlags(align);
    // The paragraphs of a continuation are left out, also when GetCell found no cell above and
    // made a new one.
    if (merge != 2)
    {
        tc->EachElement(
            [&](const zXmlElement* e)
            {
                if (oxName(e) != u"w:p") return 1;
                esPara* para = new esPara();
                cell->Append(para);
                ReadParagraph(para, e, context);
                return 1;
            });
    }
    if (cellWidth > 0)
    {
        // A cell 3000 wide over two columns counts as 1500 for each. Only columns the grid does
        // not list yet take this width.
        if (span > 1) cellWidth /= span;
        while ((int)m_gridWidths.size() < column + span) m_gridWidths.push_back(cellWidth);
    }
    // False for a continued merge, whose cell began in an earlier row and is already entered for
    // its columns.
    if (cell->m_wRow0 == row)
    {
        if (m_cellsByColumn.size() < cell->m_wCol1) m_cellsByColumn.resize(cell->m_wCol1, nullptr);
        // The cell is entered under each column it spans, so a continuation that starts at any of
        // them finds it.
        for (int c = cell->m_wCol0; c < cell->m_wCol1; c++) m_cellsByColumn[(size_t)c] = cell;
    }
    return cell;
}

esCell* oxTableReader::GetCell(int row, int column, int span, int merge)
{
    if (merge == 2 && column < (int)m_cellsByColumn.size() && m_cellsByColumn[(size_t)column])
    {
        esCell* above = m_cellsByColumn[(size_t)column];
        // The end row is exclusive: a cell begun in row 0 and continued in rows 1 and 2 ends at 3.
        // MaxRows keeps row + 1 within 16 bits.
        above->m_wRow1 = (WORD)(row + 1);
        return above;
    }
    esCell* cell = new esCell((WORD)column, (WORD)row);
    cell->m_wCol1 = (WORD)(column + span);
    cell->m_wRow1 = (WORD)(row + 1);
    // The list is linked behind the last cell read: walking it for each cell would be quadratic.
    m_pTable->Insert(cell, m_pLastCell, 1);
    m_pLastCell = cell;
    return cell;
}
