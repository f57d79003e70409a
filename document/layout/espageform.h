#pragma once
// Page forms: the per-page view of a page table (esBaseForm, esPageForm), the main columns that
// fall on one page in reading order, with the page-level hit tests over them.
//
// A form lists its columns (chained through their next-in-table-row links) but owns none of
// them: the page table's layout owns its columns.
#include <windows.h>
#include "base/zgeometry.h"

class esBaseRow;
class esCaret;
class esColumn;
class esMainColumn;

class esBaseForm
{
public:
    // No columns.
    esBaseForm(int pageIndex, int pageOffset);
    virtual ~esBaseForm() {}
    esBaseForm(const esBaseForm&) = delete;
    esBaseForm& operator=(const esBaseForm&) = delete;

    // Chains the column after the last one, makes this its form and computes its fill area.
    void AddColumn(esMainColumn* column);
    esMainColumn* GetFirstColumn() const { return m_pFirstColumn; }
    // A vertical caret move that left the column from at pt (page coordinates) continues in
    // another column of the page; the base form has none to offer.
    virtual int CaretVertMove(zPoint pt, esColumn* from, esCaret* caret, UINT key);

    // page index × page height.
    int m_nPageOffset;
    int m_nPageIndex;

protected:
    // Borrowed chain.
    esMainColumn* m_pFirstColumn;
    esMainColumn* m_pLastColumn;
};

class esPageForm : public esBaseForm
{
public:
    esPageForm(int pageIndex, int pageOffset) : esBaseForm(pageIndex, pageOffset) {}

    // The first row of the kind at the point, among the columns whose fill area holds it.
    esBaseRow* GetRowFromPoint(zPoint pt, const WCHAR* kind) const;
    // The only column, else the visible column nearest the point (vertical distance first);
    // the first column when none is visible.
    esColumn* GetColumnFromPoint(zPoint pt) const;
    // Into the nearest visible column above (38) or below pt; from cells only into cells whose
    // column ranges overlap the entry cell's. 0 when none: pages of a page table are not
    // crossed here.
    int CaretVertMove(zPoint pt, esColumn* from, esCaret* caret, UINT key) override;
};
