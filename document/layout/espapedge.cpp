// Paragraph edges: joining rows into one band and closing it.
#include "document/layout/espapedge.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"

// Keeps one band for consecutive rows and the first and last paragraph it covers. UnionRect grows
// the band, Close adds its top or bottom side, and Adjust moves the ends onto text lines by
// comparing paragraphs with the stored first and last.
esPapEdge::esPapEdge(esPara* para, zRect band)
    : m_rcBand(band), m_wFlags(EDGE_LEFT | EDGE_RIGHT), m_pFirst(para), m_pLast(para), m_pNext(nullptr)
{
}

void esPapEdge::UnionRect(esPara* para, const RECT* rect)
{
    if (!rect) return;
    // Both comparisons read the old band, so they must come before Union; an equal edge keeps the
    // present paragraph.
    if (rect->top < m_rcBand.top) m_pFirst = para;
    if (rect->bottom > m_rcBand.bottom) m_pLast = para;
    m_rcBand.Union(rect);
}

void esPapEdge::Close(esPara* para, int top, int, int closeBottom)
{
    // One call adds at most one of these sides, so a one-paragraph edge needs two.
    if (top)
    {
        if (para == m_pFirst) SetFlags(EDGE_TOP);
    }
    else if (para == m_pLast && closeBottom)
        SetFlags(EDGE_CLOSED | EDGE_BOTTOM);
}

int esPapEdge::TextLineY(esStyleSheet* sheet, esPara* para, int ascent, int top)
{
    const int font = sheet && para ? sheet->GetFontHeight(para->m_wFont, 1.0f) : 0;
    // Ascent 700, top 1000 and font height 1000 give 1400.
    return ascent + top - (int)(0.3 * font);
}

void esPapEdge::Adjust(esStyleSheet* sheet, esPara* para, const PARA_CACHE* cache)
{
    if (!para || !cache) return;
    const esBaseParaRow* first = para->GetFirstRow();
    const esBaseParaRow* last = para->GetLastRow();
    if (!first || !last) return;
    const WORD flags = cache->GetFlags();
    const int top = (flags & PARA_CACHE::NO_TOP_EDGE) && para == m_pFirst;
    const int bottom = (flags & PARA_CACHE::NO_BOTTOM_EDGE) && para == m_pLast;
    if (top) m_rcBand.top = TextLineY(sheet, para, first->GetAscent(), first->m_rcRow.top);
    if (bottom) m_rcBand.bottom = TextLineY(sheet, para, -last->GetDescent(), last->m_rcRow.bottom);
    // Both ends lie on the same row's text line, so they collapse into one y.
    if (top && bottom && first == last)
    {
        const int mid = (m_rcBand.top + m_rcBand.bottom) / 2;
        m_rcBand.top = m_rcBand.bottom = mid;
    }
}
