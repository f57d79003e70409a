// The dimension shape: creation from a tool code, and what it hands to its segment.
#include "document/canvas/esshapedime.h"

#include <span>

#include "document/geometry/essnapmanager.h"
#include "document/scene/elfpage.h"
#include "document/segments/esdimseg.h"

const WCHAR esShapeDime::classid_esShapeDime[] = u"esShapeDime";
ZOBJECT_IDENTITY(esShapeDime, esShapeBase)

namespace
{
// The request bit that offers the segment's own items.
const DWORD kPropDimension = 0x8000000;

template <class T> esSeg* At(const zPoint& pt, WORD)
{
    return new T(pt);
}

// The mark keeps the tool it was made with.
template <class T> esSeg* WithTool(const zPoint& pt, WORD tool)
{
    return new T(pt, tool);
}

struct DimMaker
{
    WORD code;
    esSeg* (*make)(const zPoint& pt, WORD tool);
};

// The dimension tools (0x88xx) and the mark each makes.
const DimMaker kDimTools[] = {
    {0x8801, WithTool<esHDim>},
    {0x8803, WithTool<esHDim>},
    {0x8804, At<esVDim>},
    {0x8808, At<esSegRadius>},
    {0x8809, At<esSegDiameter>},
    {0x880A, At<esSegDjbz>},
    {0x880B, WithTool<esSegYxbz>},
    {0x880C, WithTool<esSegYxbz>},
    {0x880D, At<esSegOI>},
    {0x880E, At<esSegOT>},
    {0x8816, At<esSegParen>},
    {0x8817, At<esSegAnyBZ>},
    {0x8818, At<esSegHVBZ>},
    {0x8819, At<esSegCuttingLine>},
};

// The tolerance, roughness and numbered-mark families: every tool of the high byte.
const DimMaker kDimFamilies[] = {
    {0x89, WithTool<esSegTolerance>},
    {0x8A, WithTool<esSegRough>},
    {0x8B, WithTool<esSegNumberBZ>},
};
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
    const bool oneTool = (tool & 0xFF00) <= 0x8800;
    const WORD key = oneTool ? tool : (WORD)(tool >> 8);
    for (const DimMaker& maker :
         oneTool ? std::span<const DimMaker>(kDimTools) : std::span<const DimMaker>(kDimFamilies))
        if (maker.code == key) return maker.make(pt, tool);
    return nullptr;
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
