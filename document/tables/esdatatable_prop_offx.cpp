// The x offset word a data table's x position item becomes: an offset from the nearest bound of
// the anchor paragraph's band, so that the table keeps its place when the column width changes.
#include "document/tables/esdatatable.h"

#include "document/layout/escolumn.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "document/tables/esintext.h"

int esDataTable::GetFirstColumnWidth() const
{
    esTableAnchor* anchor = GetAnchor();
    esObject* parent = anchor ? anchor->GetParent() : nullptr;
    if (!parent || !parent->isKindOf(esPara::ID())) return -1;
    const auto* para = static_cast<const esPara*>(parent);
    const esBaseParaRow* row = para->GetFirstRow();
    if (para->IsHidden() || !row || !row->m_pColumn) return -1;
    return row->m_pColumn->m_rcColumn.Width();
}

int esDataTable::GetLayoutRange(int& left, int& right, int width) const
{
    esTableAnchor* anchor = GetAnchor();
    esObject* parent = anchor ? anchor->GetParent() : nullptr;
    if (!parent || !parent->isKindOf(esPara::ID())) return 0;
    const auto* para = static_cast<const esPara*>(parent);
    if (width < 0) width = GetFirstColumnWidth();
    if (width < 0) return 0;
    const PARA_CACHE& cache = para->GetCache();
    left = cache.GetLength(PARA_CACHE::LEFT_INDENT);
    right = width - cache.GetLength(PARA_CACHE::RIGHT_INDENT);
    // An inline table opening its paragraph stands where the first line starts.
    if (IsInline() && anchor->Pos() == 0 && !(m_dwFlags & 0x400)) left += cache.GetLength(PARA_CACHE::FIRST_START);
    return 1;
}

int esDataTable::MakeTableOffX(int x, int width) const
{
    const int edge = x & ~3;
    int left = 0, right = 0;
    if (!GetLayoutRange(left, right, width)) return edge;
    return esCvsAnchor::MakeVersusOffX(edge, GetWidth(), left, right);
}
