// The in-line canvas object's stored form, copies, comparison and messages.
#include <memory>
#include "base/zarchive.h"
#include "document/core/esobject.h"
#include "document/tables/esintext.h"
#include "document/tables/esstoredcanvas.h"
#include "document/text/esanchoredobj.h"

// Stores and loads an embedded canvas behind the character's own data, and passes copying,
// comparison, messages and style collection on to the object inside the canvas. Loading and
// copying both make a fresh canvas and hand it to SetCanvas before filling it, so a copy never
// shares its source's canvas.
void esEmbedder::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esCharEx::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        esStoreAnchoredCanvas(m_pCanvas, ar, sheet, flags);
        ar.WriteInt32(m_nVertMode);
        return;
    }
    ar.ReadWord(); // the canvas's type code
    esAnchoredObj* canvas = esAnchoredObj::MakeCanvas();
    SetCanvas(canvas);
    canvas->Serialize(ar, sheet, flags);
    m_nVertMode = ar.ReadInt32();
    // ResetObjSize clears this once it has worked out the box from the loaded canvas's outline.
    m_bUnmeasured = 1;
}

void esEmbedder::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    esCharEx::CopyFrom(other, exchanger);
    if (!other || !other->isKindOf(esEmbedder::ID())) return;
    const auto* src = static_cast<const esEmbedder*>(other);
    m_nVertMode = src->m_nVertMode;
    if (!src->m_pCanvas) return;
    esAnchoredObj* canvas = esAnchoredObj::MakeCanvas();
    SetCanvas(canvas);
    canvas->GetAnchoredObject()->CopyFrom(src->m_pCanvas->GetAnchoredObject(), exchanger);
}

int esEmbedder::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esCharEx::IsEqual(other, sheet) || !other->isKindOf(esEmbedder::ID())) return 0;
    esAnchoredObj* theirs = static_cast<esEmbedder*>(other)->m_pCanvas;
    // If either canvas is missing, the two are equal only when both are.
    if (!m_pCanvas || !theirs) return !m_pCanvas && !theirs;
    return m_pCanvas->GetAnchoredObject()->IsEqual(theirs->GetAnchoredObject(), sheet);
}

int esEmbedder::OnMessage(esMessage* msg, DWORD pass)
{
    // A message the canvas answers with nonzero may have changed its outline; ResetObjSize
    // measures only a modified character, so the mark is set here.
    if (m_pCanvas && m_pCanvas->GetAnchoredObject()->OnMessage(msg, pass)) SetModifiedFlags(0);
    return esObject::OnMessage(msg, pass);
}

void esEmbedder::CollectStyles(esStyleSheet* sheet, WORD flags) const
{
    esCharEx::CollectStyles(sheet, flags);
    if (m_pCanvas) m_pCanvas->GetAnchoredObject()->CollectStyles(sheet);
}

int esEmbedder::IsClickable(esStyleSheet*) const
{
    const esObject* parent = GetParent();
    // Type 4 is a paragraph; under another parent, or none, the answer is 0.
    return parent && parent->type() == 4 ? 1 : 0;
}
