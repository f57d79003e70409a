#pragma once
// One w:tbl of the .docx import read into a document table: its width, the grid of column
// widths, the cells with their spans, vertical alignment and vertical merges, and the cells'
// paragraphs.
#include "document/import/docx/esoxmlreader.h"
#include <vector>

class esCell;
class esTable;

class oxTableReader : public oxReader
{
public:
    ZOBJECT_IDENTITY_DECL(oxTableReader);

    // The table's bounds: the columns a table can hold, and the rows past which a table is
    // dropped (its indexes are 16-bit).
    static constexpr int MaxColumns = 254;
    static constexpr int MaxRows = 65534;

    // The table is borrowed.
    explicit oxTableReader(esTable* table);
    ~oxTableReader() override;

    // Non-zero on success; 0 when a row failed or the table has no cell.
    int Read(const zXmlElement* tbl, oxContext* context);
    // 0 when a cell failed.
    int ReadRow(int row, const zXmlElement* tr, oxContext* context);
    // The cell, or null.
    esCell* ReadCell(int row, int column, const zXmlElement* tc, oxContext* context);
    // The cell a vertical merge continues, else a new one of the span.
    esCell* GetCell(int row, int column, int span, int merge);

    int GetWidth() const { return m_nWidth; }
    const std::vector<int>& GetGridWidths() const { return m_gridWidths; }

    // A w:tcW of a kind other than "dxa" on a table of the width: "N%" is a percentage, a plain
    // number fiftieths of a percent; 0 for another unit. Products in 64 bits, clamped to int.
    static int PercentCellWidth(const zXmlAttribute* w, int tableWidth);

private:
    esTable* m_pTable;
    int m_nWidth = 0;
    std::vector<esCell*> m_cellsByColumn;
    std::vector<int> m_gridWidths;
    std::vector<int> m_rowHeights;
    esCell* m_pLastCell = nullptr;
};
