// Where the anchor of a floating canvas puts its canvas across the column: by the canvas's
// alignment or by an offset kept against the nearest of the paragraph's bounds, so that a figure
// stays at the same side when the column's width changes.
#include <cstdlib>
#include "document/layout/escolumn.h"
#include "document/layout/escolumnitem.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "document/tables/esintext.h"
#include "document/text/esanchoredobj.h"

namespace
{
// Clears the two reference bits (towards minus infinity for negative values).
int CvsAnchorWhole(int v)
{
    return (int)((unsigned)v & 0xFFFFFFFCu);
}
} // namespace

int esCvsAnchor::MakeVersusOffX(int x, int width, int left, int right)
{
    const int dl = std::abs(x - left);
    const int dr = std::abs(x + width - right);
    const int dc = std::abs((x + (x + width)) / 2 - (left + right) / 2);
    int reference;
    if (dl < dr)
        reference = dc < dl ? 2 : 1;
    else
        reference = dc < dr ? 2 : 3;
    int base = x - right;
    if (reference == 1) base = x - left;
    if (reference == 2) base = x - (left + right) / 2;
    return CvsAnchorWhole(base) | reference;
}

int esCvsAnchor::GetVersusOffX(int v, int left, int right)
{
    const int o = CvsAnchorWhole(v);
    switch (v & 3)
    {
    case 1: return CvsAnchorWhole(left + o);
    case 2: return CvsAnchorWhole(o + (left + right) / 2);
    case 3: return CvsAnchorWhole(right + o);
    default: return o;
    }
}

int esCvsAnchor::GetAlignOffX(DWORD align, int width, int left, int right)
{
    switch (align)
    {
    case 1: return CvsAnchorWhole(left);
    case 2:
    case 4: return CvsAnchorWhole((left + right - width) / 2);
    case 3: return CvsAnchorWhole(right - width);
    default: return 0;
    }
}

int esCvsAnchor::GetCanvasOffsX(esColumnItem* item)
{
    esAnchoredObj* canvas = GetAnchoredObj();
    esObject* parent = GetParent();
    if (!canvas || !parent || !parent->isKindOf(esPara::ID())) return 0;
    auto* para = static_cast<esPara*>(parent);
    int cw = item ? item->width() : -1;
    if (cw < 0)
    {
        esBaseParaRow* row = para->GetFirstRow();
        if (para->IsHidden() || !row || !row->m_pColumn) return 0;
        cw = row->m_pColumn->m_rcColumn.Width();
    }
    const PARA_CACHE& cache = para->GetCache();
    const int left = cache.GetLength(PARA_CACHE::LEFT_INDENT);
    const int right = cw - cache.GetLength(PARA_CACHE::RIGHT_INDENT);
    const int width = canvas->GetOutlineRect().Width();
    const DWORD align = canvas->GetFlags() & 0x300;
    if (canvas->IsLegacyPosition())
    {
        // Older files kept a centred or right offset without the column's free space: it is
        // added once, and the offset then counts from the column's left edge.
        const int reference = m_nVersusOffX & 3;
        if (!align && reference)
        {
            const int free = cw - width;
            if (reference == 2) m_nVersusOffX += free / 2;
            if (reference == 3) m_nVersusOffX += free;
            m_nVersusOffX = CvsAnchorWhole(m_nVersusOffX);
        }
        canvas->SetLegacyPosition(0);
    }
    if (align) return GetAlignOffX(align / 256, width, left, right);
    // An offset from the column edge becomes one from the nearest bound, and stays so.
    if ((m_nVersusOffX & 3) == 0) m_nVersusOffX = MakeVersusOffX(m_nVersusOffX, width, left, right);
    return GetVersusOffX(m_nVersusOffX, left, right);
}
