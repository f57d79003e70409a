// The text area's outline, drawn while the page's own canvas is edited so that the user still
// sees where the text runs.
#include <gdiplus.h>

#include "document/core/esrender.h"
#include "document/tables/estable.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

void esTopTable::DrawTextAreaRect(esRender* render)
{
    eg_graphics::egGraphics* g = render ? render->GetGraphics(0) : nullptr;
    if (!g) return;
    // Show bits, not mode bits: they let the guide pens (kind 0) draw on this page from here on.
    render->SetShowFlags(render->GetShowFlags() | 0xA00000);
    const RECT area = GetClientRect();
    eg_graphics::egPen pen(0x7FFF7F00, (float)render->GetLPM(1, 0.01f));
    render->SetPenDashStyle(&pen, 3);
    g->DrawRectangle(&pen, &area);
}
