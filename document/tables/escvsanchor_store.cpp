// The stored form of a floating canvas's anchor: its offsets and the canvas it floats.
#include <memory>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/tables/esstoredcanvas.h"
#include "document/tables/estable.h"
#include "document/text/esanchoredobj.h"

namespace
{
const WORD kCvsStoredCanvasCode = 0x2020;
// Files before this knew no references in the versus offset.
const DWORD kVerCvsReferences = 0x01070210;
// Files before this kept centred and right offsets without the column's free space.
const DWORD kVerCvsFreeSpace = 0x0200002E;
// Corrected files after this already hold the new form.
const DWORD kVerCvsCorrected = 0x0109092D;
} // namespace

void esCvsAnchor::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esChrObj::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        ar.WriteInt32(m_nVersusOffX);
        ar.WriteInt32(m_nOffsetY);
        esStoreAnchoredCanvas(m_pCanvas, ar, sheet, flags);
        return;
    }
    m_nVersusOffX = ar.ReadInt32();
    m_nOffsetY = ar.ReadInt32();
    if (ar.ReadWord() != kCvsStoredCanvasCode) zApiThrowMemoryException();
    esAnchoredObj* canvas = esAnchoredObj::MakeCanvas();
    // Owned from here, so a stream that breaks off frees it with the anchor.
    SetCanvas(canvas);
    canvas->Serialize(ar, sheet, flags);
    if (esObject* main = GetMainTable(0)) static_cast<esMainTable*>(main)->AddCanvas(GetAnchoredObj());
    if (sheet) CorrectStoredOffsets(esStyleSheet::version(sheet));
}

void esCvsAnchor::CorrectStoredOffsets(DWORD version)
{
    if (version < kVerCvsReferences)
    {
        m_nVersusOffX &= ~3;
        m_nOffsetY &= ~3;
    }
    else if (version < kVerCvsFreeSpace && m_pCanvas && !(esStyleSheet::m_bCorrectMode && version > kVerCvsCorrected))
        m_pCanvas->SetLegacyPosition(1);
}

void esCvsAnchor::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    if (!other || other == this) return;
    esChrObj::CopyFrom(other, exchanger);
    if (!other->isKindOf(esCvsAnchor::ID())) return;
    const auto* src = static_cast<const esCvsAnchor*>(other);
    m_nVersusOffX = src->m_nVersusOffX;
    m_nOffsetY = src->m_nOffsetY;
    if (!src->m_pCanvas) return;
    // A canvas held before would be left with no owner.
    if (esAnchoredObj* old = m_pCanvas)
    {
        SetCanvas(nullptr);
        old->GetAnchoredObject()->DeleteSlef(0, 0);
    }
    esAnchoredObj* canvas = esAnchoredObj::MakeCanvas();
    SetCanvas(canvas);
    if (esObject* main = GetMainTable(0)) static_cast<esMainTable*>(main)->AddCanvas(GetAnchoredObj());
    canvas->GetAnchoredObject()->CopyFrom(src->m_pCanvas->GetAnchoredObject(), exchanger);
}

int esCvsAnchor::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esChrObj::IsEqual(other, sheet) || !other->isKindOf(esCvsAnchor::ID())) return 0;
    const auto* o = static_cast<const esCvsAnchor*>(other);
    if (o->m_nVersusOffX != m_nVersusOffX || o->m_nOffsetY != m_nOffsetY) return 0;
    esAnchoredObj* theirs = o->m_pCanvas;
    if (!m_pCanvas || !theirs) return !m_pCanvas && !theirs;
    return m_pCanvas->GetAnchoredObject()->IsEqual(theirs->GetAnchoredObject(), sheet);
}

int esCvsAnchor::OnMessage(esMessage* msg, DWORD pass)
{
    if (m_pCanvas && m_pCanvas->GetAnchoredObject()->OnMessage(msg, pass)) SetModifiedFlags(0);
    return esObject::OnMessage(msg, pass);
}

void esCvsAnchor::CollectStyles(esStyleSheet* sheet, WORD) const
{
    if (m_pCanvas) m_pCanvas->GetAnchoredObject()->CollectStyles(sheet);
}
