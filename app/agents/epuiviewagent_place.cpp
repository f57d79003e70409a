// New drawing objects handed to the view: they go onto a canvas inside the open undo step, are
// selected there, and the page that holds them comes into view.
#include "app/agents/epuiviewagent.h"

#include <afxwin.h>

#include "app/shell/epdocument.h"
#include "app/view/epwindow.h"
#include "document/canvas/escanvas.h"
#include "document/core/esobject.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/doc/esvolume.h"
#include "document/edit/estextui.h"
#include "document/segments/esseglinkline.h"
#include "document/shapes/esshapebase.h"

namespace
{
// Tells a shape (and a canvas) that it was placed.
const UINT kPlaceMsgAdded = 265;
// Selection modes of a canvas: in addition to the selection; clear the selection.
const int kPlaceSelectAlso = 2;
const int kPlaceSelectClear = 3;
// Text of this kind edited on a fixed canvas sends new objects elsewhere.
const int kPlaceBodyText = 1;

void DeleteChain(esShapeBase* first)
{
    while (first)
    {
        esShapeBase* next = first->GetNext();
        delete first;
        first = next;
    }
}
} // namespace

esCanvas* epUIViewAgent::FindTargetCanvas(esShapeBase* first)
{
    (void)first;
    esPageList* list = GetPageList();
    esCanvas* canvas = list ? list->GetActiveCanvas(1) : nullptr;
    if (!canvas) return nullptr;
    if (!canvas->IsFixed() || !GetTUI(kPlaceBodyText)) return canvas;
    // Floating canvases over the body text are not looked for here: nothing takes the objects.
    return nullptr;
}

void epUIViewAgent::AddObjectsToCanvas(esCanvas* canvas, esShapeBase* first, int mode, int link)
{
    if (!first) return;
    if (m_pDocument) m_pDocument->AdjustLayoutPages(1);
    esUndo* undo = esObject::GetUndo();
    if (!undo)
    {
        // Nothing may change outside an undo step.
        DeleteChain(first);
        return;
    }
    for (esShapeBase* o = first; o; o = o->GetNext())
        o->OnItemModified();
    if (!canvas) canvas = FindTargetCanvas(first);
    if (!canvas)
    {
        // No canvas takes new canvases into this document here.
        DeleteChain(first);
        return;
    }
    if (mode == kPlaceSelectClear)
    {
        canvas->CancelAllSelect();
        mode = kPlaceSelectAlso;
    }
    esStyleSheet* sheet = GetStyleSheet();
    canvas->OnEdit(1, 0);
    esShapeBase* added = first;
    for (esShapeBase* o = first; o;)
    {
        esShapeBase* next = o->GetNext();
        // The canvas relinks the object: its chain links are replaced.
        canvas->AddItem(o, 1);
        o->SetUnAddInfo();
        o->SendEpMessage(sheet, kPlaceMsgAdded, 0, 0);
        canvas->SetSelObj(o, mode);
        o = next;
    }
    canvas->SetModifiedFlags(0);
    canvas->OnEdit(0, 0);
    if (link)
        for (esShapeBase* o = added; o; o = o->GetNext())
            if (esSeg* seg = o->GetSeg(); seg && seg->isKindOf(esSegLinkLine::ID()))
                static_cast<esSegLinkLine*>(seg)->SaveLinkInfo(undo);
    Invalidate();
    UpdateFocusObject(0, 0);
}

void epUIViewAgent::FocusCanvasPage(esCanvas* canvas, int giveFocus, int alsoWhenActive)
{
    // A canvas in the text (in line or anchored) has a host; its page is that of the text.
    esChrObj* host = canvas ? canvas->GetHost() : nullptr;
    if (!host || !m_pDocument || m_pDocument->IsModified()) return;
    esDocPage* page = nullptr;
    for (esObject* o = canvas->GetParent() ? canvas->GetParent() : host->GetParent(); o; o = o->GetParent())
        if (o->isKindOf(esDocPage::ID()))
        {
            page = static_cast<esDocPage*>(o);
            break;
        }
    if (!page) return;
    const int gpage = page->GetStartGPage() + canvas->page();
    if (!m_volume.IsValidPage(gpage)) return;
    if (gpage != GetActiveGPage())
        SetActiveVPage(m_volume.GPageToVPage(gpage), 0);
    else if (!alsoWhenActive)
        return;
    if (giveFocus) canvas->SetFocus();
    ViewState from, to;
    CaptureViewState(from);
    to = from;
    const zRect& r = canvas->GetSolidRect(1);
    to.centre = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    AnimateViewTransition(from, to);
    Invalidate();
    RedrawScrollBars();
}
