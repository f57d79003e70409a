// A page cell's text in several columns: the cell keeps the column settings, and the layout
// reads the width they apply to and the area the columns' backgrounds fill.
#include <algorithm>
#include "document/doc/esoutline.h"
#include "document/layout/escolumninfo.h"
#include "document/tables/estable.h"

esCellEx::~esCellEx()
{
    delete m_pOutline;
    delete m_pColumnInfo;
}

void esCellEx::ResetColumnInfo(esColumnInfo* info)
{
    if (info == m_pColumnInfo) return;
    delete m_pColumnInfo;
    m_pColumnInfo = info;
}

int esCellEx::GetColumnArea(zRect& out, int x, int y, const RECT* clip) const
{
    const esObject* parent = GetParent();
    if (!parent || !parent->isKindOf(esTable::ID())) return 0;
    const esTable* table = static_cast<const esTable*>(parent);
    if (table->m_colPos.size() < 2 || table->m_rowPos.size() < 2) return 0;
    out.SetRect(table->GetColPos(m_wCol0), table->GetRowPos(m_wRow0), table->GetColPos(m_wCol1),
                table->GetRowPos(m_wRow1));
    if (const int spacing = table->m_wCellSpacing) out.DeflateRect(spacing, spacing);
    out.OffsetRect(x, y);
    if (clip)
    {
        out.SetRect(std::max(out.left, clip->left), std::max(out.top, clip->top), std::min(out.right, clip->right),
                    std::min(out.bottom, clip->bottom));
        if (out.left >= out.right || out.top >= out.bottom) return 0;
    }
    out.top += table->m_wTopMargin;
    out.bottom -= table->m_wBottomMargin;
    return 1;
}

esColumnInfo* esCellEx::GetParagraphWidth(int& width) const
{
    const esObject* parent = GetParent();
    return GetParagraphWidth(parent && parent->isKindOf(esTable::ID()) ? static_cast<const esTable*>(parent) : nullptr,
                             width);
}

esColumnInfo* esCellEx::GetParagraphWidth(const esTable* table, int& width) const
{
    // The text width: the spanned grid columns less the side margins and the cell spacing.
    int spacing = 0;
    if (table)
        spacing = table->GetColPos(m_wCol1) - table->GetColPos(m_wCol0) - table->m_wLeftMargin -
                  table->m_wRightMargin - table->m_wCellSpacing;
    width = spacing < 900 ? 1000 : spacing + 100;
    return m_pColumnInfo;
}
