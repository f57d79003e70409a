#pragma once
// Page-crossing cell selections (esSelCross): body text in page layout lies in one page table per
// text page, so a selection from a cell of one page's table to a cell of a later page's table is
// owned by the page list. It covers the rest of the first table from the start cell, every table
// of the pages between whole, and the first table part of the last page up to the end cell.
// Deleting it removes the pages between (each recorded for undo) and joins the two tables left.
//
// Pages, tables and cells are borrowed; the item is placed again (Update) after every edit.
#include "document/tables/esselitem.h"

class esCell;
class esPageList;
class esTextPage;
class esTopTable;

class esSelCross : public esSelItem
{
public:
    esSelCross() : m_wLastRow(0), m_pFirstCell(nullptr), m_pLastCell(nullptr), m_pFirstPage(nullptr), m_pLastPage(nullptr)
    {
        m_wType = ES_SEL_CROSS;
    }

    ZOBJECT_IDENTITY_DECL(esSelCross);

    ES_SELITEM_OVERRIDES;
    int GetCellRange(esTable*, int&, int&, int&, int&) const override { return 0; }

    WORD GetLastRow() const { return m_wLastRow; }
    esTextPage* GetFirstPage() const { return m_pFirstPage; }
    esTextPage* GetLastPage() const { return m_pLastPage; }
    esCell* GetFirstCell() const { return m_pFirstCell; }
    esCell* GetLastCell() const { return m_pLastCell; }

protected:
    int EnumTextLines(const BoxRangeFn& fn) const override;
    int UpdateSelRange(esPageList* list);
    UINT IsContainCell(esTextPage* page, esCell* cell) const;
    // The containment of a cell of the first or last page by the full-cell flags.
    UINT EndContain(const esCell* cell) const;
    // Every cell of the run, page by page: the first page's from the first cell, the last page's
    // up to the last cell; a page between is handed over once, with a null cell.
    int WalkCells(const std::function<int(esDocPage*, esCell*)>& fn) const;

    WORD m_wLastRow;
    // Borrowed.
    esCell* m_pFirstCell;
    esCell* m_pLastCell;
    esTextPage* m_pFirstPage;
    esTextPage* m_pLastPage;
};
