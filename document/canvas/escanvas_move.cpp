// A canvas moving between lists as one undoable step: it leaves its list, names the canvas it
// stood before, and its old list takes it back at that place.
#include "document/canvas/escanvas.h"

#include "base/zlinks.h"

void esCanvas::Detach()
{
    esObject* parent = GetParent();
    if (!parent || !parent->isKindOf(esCanvasList::ID()) || IsFixed()) return;
    static_cast<esCanvasList*>(parent)->RemoveCanvas(this);
}

void esCanvas::MoveToList(esCanvasList* list)
{
    if (!list || GetParent() == list) return;
    if (esCanvasList* old = GetOwnList(0)) old->RemoveCanvas(this);
    list->Append(this);
}

int esCanvas::GetNextObjID()
{
    return m_pNext ? m_pNext->GetID(0) : 0;
}

zLinks<esCanvas> esCanvasList::Canvases()
{
    return {&esCanvas::m_pNext, &esCanvas::m_pPrev, m_pFirst, m_pLast};
}

void esCanvasList::Insert(esObject* obj, esObject* ref, int after)
{
    if (!obj || !obj->isKindOf(esCanvas::ID())) return;
    auto* canvas = static_cast<esCanvas*>(obj);
    // A canvas still in a list (a page's own layer never detaches) leaves it first.
    if (esObject* owner = canvas->GetParent())
        if (owner->isKindOf(esCanvasList::ID())) static_cast<esCanvasList*>(owner)->RemoveCanvas(canvas);
    esCanvas* at = ref && ref->isKindOf(esCanvas::ID()) && ref->GetParent() == this
                       ? static_cast<esCanvas*>(ref)
                       : nullptr;
    canvas->SetParent(this);
    Canvases().Insert(at, canvas, after != 0);
    SetModifiedFlags(0);
}
