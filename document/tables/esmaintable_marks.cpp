// Marks a page table draws for the editor: the anchor of the anchored canvas being edited and
// whatever the host draws over tables. The host draws both in its own style.
#include "document/core/eshelper.h"
#include "document/core/esrender.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"

void esMainTable::DrawAnchor(esRender* render, int ox, int oy)
{
    esCvsAnchor* anchor = render ? render->GetPendingAnchor() : nullptr;
    if (!anchor) return;
    // Only the active canvas's own anchor shows, unless the mark is asked for without it.
    if (!render->IsAnchorShown() && (!render->GetCanvas() || anchor->GetCanvas() != render->GetCanvas())) return;
    const POINT at = render->GetAnchorPoint();
    const int x = at.x + ox, y = at.y + oy;
    const int c = render->GetLPM(10, 0.01f);
    RECT mark{x - 2 * c, y - c, x, y + c};
    render->SetAnchorMarkRect(mark);
    esHelper* helper = esHelper::GetInstance();
    if (helper && render->IsVisible(&mark)) helper->DrawAnchor(render, &mark, anchor->IsLocked() ? 1 : 0);
}

void esMainTable::DrawOthers(esRender* render, esDrawInfo* info)
{
    if (esHelper* helper = esHelper::GetInstance()) helper->DrawTableMarks(render, info);
}
