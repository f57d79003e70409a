// The whole widths of a character from the relayout's map: the position pass needs A and C
// apart (a glyph reaching left of its cell, a right overhang), not only the advance.
#include "document/style/esfontmetrics.h"
#include "document/style/esfontsheet.h"
#include "document/text/esabcmap.h"

ABC esAbcMap::GetWidths(esFontSheet* sheet, eg_gui::GDC* dc, WORD font, WCHAR c)
{
    auto it = m_map.find(Key(font, c));
    if (it != m_map.end()) return it->second;
    ABC abc = {0, 0, 0};
    if (sheet && !sheet->GetMetrics()->GetCharABC(dc, sheet->GetFont(font, 1.0f), c, &abc)) abc = ABC{0, 0, 0};
    m_map.emplace(Key(font, c), abc);
    return abc;
}
