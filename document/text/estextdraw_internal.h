#pragma once
// Shared by the drawing of lines and paragraphs (not a public header).
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/text/eschrobj.h"
#include "document/text/estext.h"
#include "document/text/estextline.h"

// The font index that governs position i while drawing: an object's own font, else the font
// word.
inline WORD esDrawFontOf(const esText& text, int i)
{
    if (text.GetAt(i) == ES_CHR_OBJECT)
        if (esChrObj* obj = text.GetChrObj(i))
            if (obj->isKindOf(esCharEx::ID())) return static_cast<esCharEx*>(obj)->GetFont();
    return text.GetFontAt(i);
}

// The last tab of the run of tabs that starts at i, before end.
inline int esTabRunLast(const esText& text, int i, int end)
{
    while (i + 1 < end && text.GetAt(i + 1) == 9)
        i++;
    return i;
}

// Walks the tabs first..last of a laid-out line in spans of one leader: each span as
// span(leader, font, left, right, its first tab, whether it is the last). Tabs of one look
// continue one leader; a tab without one always ends its span.
template <class Span>
void esForEachTabSpan(const esTextLine& line, esStyleSheet* sheet, const tag_ZABC* rec, int first, int last,
                      int x0, float scale, Span span)
{
    const auto sameLook = [](const esFont* a, const esFont* b)
    {
        if (!a || !b) return a == b;
        return a->m_crColor == b->m_crColor && a->m_nHeight == b->m_nHeight;
    };
    int left = x0 + rec[first].x;
    int spanFirst = first;
    esFont* font = sheet->GetFont(line.GetFontAt(first), scale);
    WORD leader = line.GetTabLeader(first, font);
    for (int k = first + 1; k <= last; k++)
    {
        esFont* next = sheet->GetFont(line.GetFontAt(k), scale);
        if (leader != 0 && sameLook(font, next)) continue;
        span(leader, font, left, x0 + rec[k].x, spanFirst, false);
        left = x0 + rec[k].x;
        spanFirst = k;
        font = next;
        leader = line.GetTabLeader(k, font);
    }
    span(leader, font, left, x0 + rec[last + 1].x, spanFirst, true);
}
