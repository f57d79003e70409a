// New drawing objects handed to the view: they go onto a canvas inside the open undo step (the
// active one, a floating one under them while body text is edited, or a new one the document
// places), are selected there, and the page that holds them comes into view.
#include "app/agents/epuiviewagent.h"

#include <afxwin.h>
#include <gdiplus.h>

#include <cmath>

#include "app/shell/epdocument.h"
#include "app/view/epwindow.h"
#include "document/canvas/escanvas.h"
#include "document/core/esobject.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagerotation.h"
#include "document/doc/espagelist.h"
#include "document/doc/esvolume.h"
#include "document/edit/estextui.h"
#include "document/layout/espageform.h"
#include "document/segments/esseglinkline.h"
#include "document/shapes/esshapebase.h"
#include "document/tables/estable.h"

namespace
{
// Tells a shape (and a canvas) that it was placed.
const UINT kPlaceMsgAdded = 265;
// Selection modes of a canvas: in addition to the selection; clear the selection.
const int kPlaceSelectAlso = 2;
const int kPlaceSelectClear = 3;
// Text of this kind edited on a fixed canvas sends new objects elsewhere.
const int kPlaceBodyText = 1;
// A canvas turned by less than this is upright.
const double kPlaceNoAngle = 1e-5;

// The newest floating canvas of the active page whose outline meets the rectangle (page
// coordinates); null when none, or when the page is not one of text.
esCanvas* FloatCanvasUnder(esPageList* list, const zRect& rect)
{
    const int g = list->GetActiveGPage();
    esDocPage* page = list->GetPage(g);
    if (!page || !page->isKindOf(esTextPage::ID())) return nullptr;
    esTopTable* body = static_cast<esTextPage*>(page)->GetTopTable();
    esPageForm* form = body ? body->GetPageForm(g - page->GetStartGPage(), 0) : nullptr;
    const RECT area{rect.left, rect.top, rect.right, rect.bottom};
    esAnchoredObj* hit = form ? form->HitTestFloatCanvas(&area) : nullptr;
    esObject* obj = hit ? hit->GetAnchoredObject() : nullptr;
    return obj && obj->isKindOf(esCanvas::ID()) ? static_cast<esCanvas*>(obj) : nullptr;
}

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
    esPageList* list = GetPageList();
    esCanvas* canvas = list ? list->GetActiveCanvas(1) : nullptr;
    if (!canvas) return nullptr;
    if (!canvas->IsFixed() || !GetTUI(kPlaceBodyText)) return canvas;
    // Body text is edited over the page's own layer: a floating canvas under the objects takes
    // them, and they keep their place on the page.
    esCanvas* floating = first ? FloatCanvasUnder(list, first->GetSolidRect(1)) : nullptr;
    if (!floating || !floating->GetAnchor()) return nullptr;
    floating->SetFocus();
    canvas = list->GetActiveCanvas(1);
    if (!canvas) return nullptr;
    Gdiplus::Matrix inverse;
    canvas->GetMatrix(&inverse);
    // Every object of the chain goes onto the canvas, so each keeps its page place.
    if (inverse.Invert() == Gdiplus::Ok)
        for (esShapeBase* o = first; o; o = o->GetNext())
            o->AppendMatrix(&inverse, nullptr);
    return canvas;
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
    {
        if (link && o->type() == ES_TYPE_SHAPE_DIME) EditSymbolTexts(o);
        o->OnItemModified();
    }
    if (!canvas) canvas = FindTargetCanvas(first);
    // Without a canvas taking them the objects make a new one that the document places.
    esCanvas* fresh = canvas ? nullptr : new esCanvas();
    if (fresh) canvas = fresh;
    if (mode == kPlaceSelectClear)
    {
        canvas->CancelAllSelect();
        mode = kPlaceSelectAlso;
    }
    esStyleSheet* sheet = GetStyleSheet();
    if (!fresh) canvas->OnEdit(1, 0);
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
    if (fresh)
    {
        // A canvas the document refuses goes with its objects.
        if (!fresh->GetFirstChild() || !m_pDocument || !m_pDocument->InsertNewCanvas(fresh))
        {
            delete fresh;
            return;
        }
        fresh->SendEpMessage(sheet, kPlaceMsgAdded, 0, 0);
    }
    else
    {
        canvas->SetModifiedFlags(0);
        canvas->OnEdit(0, 0);
    }
    if (link)
        for (esShapeBase* o = added; o; o = o->GetNext())
            if (esSeg* seg = o->GetSeg(); seg && seg->isKindOf(esSegLinkLine::ID()))
                static_cast<esSegLinkLine*>(seg)->SaveLinkInfo(undo);
    Invalidate();
    // An upright canvas only tells the page rotation; a turned one turns the view to it.
    esPageList* list = GetPageList();
    esPageRotation* rotation = list ? list->GetPageRotation() : nullptr;
    if (rotation && std::fabs(canvas->GetAngle()) < kPlaceNoAngle)
        rotation->UpdateFocusObject(0);
    else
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
