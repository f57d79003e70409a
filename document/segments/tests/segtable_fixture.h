#pragma once
// The table segment in the tests: a sheet with its first font, and a segment whose margins and
// layout the tests set directly.
#include "document/segments/essegtable.h"
#include "document/style/esstylesheet.h"

namespace segtest
{
struct TableSheet
{
    esStyleSheet sheet{nullptr};
    TableSheet() { sheet.CheckMakeFont0(); }
};

class TableSeg : public esSegTable
{
public:
    using esSegTable::esSegTable;
    using esSegTable::Build;
    void SetMargins(WORD x, WORD y)
    {
        m_wMarginX = x;
        m_wMarginY = y;
    }
};
} // namespace segtest
