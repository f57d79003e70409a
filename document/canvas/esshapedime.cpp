// The dimension shape: creation from a tool code, and what it hands to its segment.
#include "document/canvas/esshapedime.h"

#include "document/geometry/essnapmanager.h"
#include "document/scene/elfpage.h"
#include "document/segments/esdimseg.h"

const WCHAR esShapeDime::classid_esShapeDime[] = u"esShapeDime";
ZOBJECT_IDENTITY(esShapeDime, esShapeBase)

namespace
{
// The request bit that offers the segment's own items.
const DWORD kPropDimension = 0x8000000;
} // namespace

esShapeDime::esShapeDime()
{
    m_wType = ES_TYPE_SHAPE_DIME;
}

esShapeDime::esShapeDime(esSnapManager* manager, WORD tool, DWORD) : esShapeDime()
{
    const zPoint start = manager ? zPoint(manager->GetSnapPoint(0)) : zPoint(0, 0);
    if (esSeg* seg = MakeSegment(tool, start)) Insert(seg, nullptr, 0);
}

esSeg* esShapeDime::MakeSegment(WORD tool, const zPoint& pt)
{
    if ((tool & 0xFF00) <= 0x8800)
    {
        switch (tool)
        {
        case 0x8801:
        case 0x8803:
            return new esHDim(pt, tool);
        case 0x8804:
            return new esVDim(pt);
        case 0x8808:
            return new esSegRadius(pt);
        case 0x8809:
            return new esSegDiameter(pt);
        case 0x880A:
            return new esSegDjbz(pt);
        case 0x880B:
        case 0x880C:
            return new esSegYxbz(pt, tool);
        case 0x880D:
            return new esSegOI(pt);
        case 0x880E:
            return new esSegOT(pt);
        case 0x8816:
            return new esSegParen(pt);
        case 0x8817:
            return new esSegAnyBZ(pt);
        case 0x8818:
            return new esSegHVBZ(pt);
        case 0x8819:
            return new esSegCuttingLine(pt);
        default:
            return nullptr;
        }
    }
    switch (tool >> 8)
    {
    case 0x89:
        return new esSegTolerance(pt, tool);
    case 0x8A:
        return new esSegRough(pt, tool);
    case 0x8B:
        return new esSegNumberBZ(pt, tool);
    default:
        return nullptr;
    }
}

int esShapeDime::CreateChildLable(zPoint pt, int a, int b)
{
    int made = 0;
    if (m_pSeg && m_pSeg->isKindOf(esHDim::ID()))
        made = static_cast<esHDim*>(m_pSeg)->CreateChildLabel(pt, a, b);
    else if (m_pSeg && m_pSeg->isKindOf(esVDim::ID()))
        made = static_cast<esVDim*>(m_pSeg)->CreateChildLabel(pt, a, b);
    return made > 0 ? made : 0;
}

esTextObj* esShapeDime::GetTextObj() const
{
    if (!m_pSeg || !m_pSeg->isKindOf(esDimBase::ID())) return nullptr;
    return static_cast<esDimBase*>(m_pSeg)->GetActiveTextObj();
}

void esShapeDime::LoadProp(esPropManager* manager, DWORD request)
{
    if (manager && m_pSeg && (request & kPropDimension)) m_pSeg->LoadProp(manager, request & kPropDimension);
}

void esShapeDime::SaveProp(esPropManager* manager, DWORD request)
{
    if (manager && m_pSeg && (request & kPropDimension)) m_pSeg->SaveProp(manager, request & kPropDimension);
}

elfSubject* esShapeDime::Load(elfPage* page, elfSubject* parent)
{
    if (!page) return parent;
    RECT rect = GetSolidRect(1);
    elfSubject* subject = page->NewSubj(this, parent, &rect, 1, m_pRole);
    if (m_pSeg && subject) m_pSeg->Load(page, subject, nullptr);
    return subject;
}

void esShapeDime::Render(esRender* render)
{
    // No pen or fill of its own: the segment draws with its own.
    RenderSegment(render, nullptr);
}
