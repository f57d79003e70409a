// Collected bookmarks and their flags.
#include "document/layout/esmarkarray.h"

#include <gdiplus.h>

#include "document/core/esrender.h"
#include "document/layout/estmplmark.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

namespace
{
// The flag's colours: a blue fill under a darker rim, see-through enough to read text under it.
const DWORD kMarkFill = 0x9F3F7FFF;
const DWORD kMarkRim = 0xFF1F3F9F;
} // namespace

void esMarkArray::Add(esTmplBookMark* mark, POINT pos)
{
    // Add keeps null out, so Draw can use every entry's mark without a test of its own.
    if (!mark) return;
    // The search is by mark alone: a mark added again keeps its first position, even when the new
    // one differs.
    for (const Entry& e : m_marks)
        if (e.mark == mark) return;
    m_marks.push_back(Entry{mark, pos});
}

void esMarkArray::Draw(esRender* render) const
{
    eg_graphics::egGraphics* g = render ? render->GetGraphics(0) : nullptr;
    if (!g) return;
    for (const Entry& e : m_marks)
    {
        const POINT* shape = e.mark->GetMarkShape();
        // The second point's y serves as the flag's height below, so a shape with none is skipped.
        if (shape[1].y <= 0) continue;
        // Subtracting shape[1].y stands the flag on its foot. With e.pos.y 100 and shape[1].y 30,
        // that point lands at y 100 and a point with y 0 lands at 70.
        Gdiplus::Point placed[6];
        for (int i = 0; i < 6; i++)
            placed[i] = Gdiplus::Point(e.pos.x + shape[i].x, e.pos.y + shape[i].y - shape[1].y);
        eg_graphics::egSolidBrush brush{Gdiplus::Color(kMarkFill)};
        g->FillPolygon(&brush, placed, 6);
        eg_graphics::egPen pen(kMarkRim, (float)render->GetLPM(1, 0.01f));
        g->DrawPolygon(&pen, placed, 6);
    }
}
