// The connector shape: its identity and interactive creation.
#include "document/shapes/esshapelink.h"

#include "document/geometry/essnapmanager.h"
#include "document/segments/esseglinkelbow.h"
#include "document/segments/esseglinkhv.h"
#include "document/segments/esseglinkline.h"

const WCHAR esShapeLink::classid_esShapeLink[] = u"esShapeLink";

ZOBJECT_IDENTITY(esShapeLink, esShapeCap)

namespace
{
// Cap words of the kinds' arrow bits: kind 1 size 4, and the kind 0x17 caps.
const WORD kCapArrow = 0x0401;
const WORD kCapRound = 0x0417;
// Shape flags of a connector made by the user.
const DWORD kLinkFlags = 0x04070037;
} // namespace

esSegLinkLine* esShapeLink::NewLinkLine(WORD kind, zPoint at)
{
    // The curved connector has no kind with the 0x30 caps.
    if (kind == 0x9033) return nullptr;
    switch (kind & ~0x30)
    {
    case 0x9001:
        return new esSegLinkLine(at);
    case 0x9002:
        return new esSegElbowLinkiLine(at);
    case 0x9003:
        return new esSegBezierLink(at);
    case 0x9404:
        return new esSegLinkHVLine(at);
    default:
        return nullptr;
    }
}

esShapeLink::esShapeLink(esSnapManager* snap, WORD kind, DWORD) : esShapeCap()
{
    m_wType = ES_TYPE_SHAPE_LINK;
    if (m_penInfo.m_crColor == 0) m_penInfo.m_crColor = 0xFF01;
    m_dwFlags = kLinkFlags;
    switch (kind & 0x30)
    {
    case 0x10: m_wEndCap = kCapArrow; break;
    case 0x20: m_wStartCap = m_wEndCap = kCapArrow; break;
    case 0x30: m_wStartCap = m_wEndCap = kCapRound; break;
    default: break;
    }
    if (!snap) return;
    esSegLinkLine* line = NewLinkLine(kind, zPoint(snap->GetSnapPoint(0)));
    if (!line) return;
    Insert(line, nullptr, 0);
    int index = -1;
    if (esObject* target = snap->GetLinkInfo(index)) line->SetLinkInfo(0, target, index, 0);
}

esSegLinkLine* esShapeLink::GetLinkLine() const
{
    return m_pSeg && m_pSeg->isKindOf(esSegLinkLine::ID()) ? static_cast<esSegLinkLine*>(m_pSeg) : nullptr;
}
