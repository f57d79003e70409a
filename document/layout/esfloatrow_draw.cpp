// Canvases anchored in the text: the row layout made for one draws and loads the canvas where the
// row stands, so that a canvas moved by editing returns to its laid-out place on the next draw.
#include "document/core/esobject.h"
#include "document/core/esrender.h"
#include "document/layout/esrowselection.h"
#include "document/layout/esrow.h"
#include "document/tables/esintext.h"
#include "document/text/esanchoredobj.h"
#include "document/text/esdrawinfo.h"

namespace
{
// The canvas of the row's anchor, unless it is held inside another object.
esAnchoredObj* FloatRowCanvas(const esFloatingRow* row)
{
    esChrObj* anchor = row->GetAnchor();
    if (!anchor || !anchor->isKindOf(esCvsAnchor::ID())) return nullptr;
    esAnchoredObj* canvas = static_cast<esCvsAnchor*>(anchor)->GetAnchoredObj();
    return canvas && !canvas->GetAnchoredObject()->GetParent() ? canvas : nullptr;
}
} // namespace

void esFloatingRow::Draw(esRender* render, int x, int y, esDrawInfo* info, UINT selMode)
{
    esAnchoredObj* canvas = FloatRowCanvas(this);
    if (!render || !canvas) return;
    const zRect& solid = canvas->GetAnchoredSolidRect();
    const int dx = x + m_rcRow.left - solid.left;
    const int dy = y + m_rcRow.top - solid.top;
    if (dx || dy)
    {
        canvas->SetOffset(canvas->offx() + dx, canvas->offy() + dy);
        canvas->RecalcLayout();
    }
    RECT shown = canvas->GetAnchoredSolidRect();
    if (!render->IsVisible(&shown)) return;
    canvas->Draw(render, 0);
    if (info && selMode &&
        (selMode == 0x20000000 || (info->m_pSelector && info->m_pSelector->IsSelectedAnchor(GetAnchor()))))
        canvas->DrawSelState(render, 0);
}

void esFloatingRow::Load(elfPage* page, elfSubject* subject, int, int)
{
    if (esAnchoredObj* canvas = FloatRowCanvas(this)) canvas->Load(page, subject);
}

void esBlankRow::Load(elfPage*, elfSubject*, int, int) {}
