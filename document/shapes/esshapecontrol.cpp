// The control shape: its controller by code, its drawing and its handles.
#include "document/shapes/esshapecontrol.h"

#include "document/geometry/essnapmanager.h"
#include "document/shapes/esctrlpoint.h"
#include "document/shapes/esvertexlist.h"

const WCHAR esShapeControl::classid_esShapeControl[] = u"esShapeControl";

ZOBJECT_IDENTITY(esShapeControl, esShapeBase)

esShapeControl::esShapeControl()
{
    m_wType = ES_TYPE_SHAPE_CONTROL;
    m_dwFlags = 0;
}

esShapeControl::esShapeControl(esSnapManager* snap, WORD code) : esShapeControl()
{
    // Without a manager the controller starts at the origin.
    const POINT at = snap ? snap->GetSnapPoint(0) : POINT{0, 0};
    if (esCtrlPoint* ctrl = esCtrlPoint::Create(code, zPoint(at.x, at.y))) Insert(ctrl, nullptr, 0);
}

esCtrlPoint* esShapeControl::GetCtrl() const
{
    // The kind is checked before the cast because the segment may be absent or of another class,
    // so every caller here tests for null.
    return m_pSeg && m_pSeg->isKindOf(esCtrlPoint::ID()) ? static_cast<esCtrlPoint*>(m_pSeg) : nullptr;
}

void esShapeControl::DrawCtrlState(esRender* render)
{
    if (esCtrlPoint* ctrl = GetCtrl()) ctrl->DrawCtrlState(render);
}

void esShapeControl::GetCtrInfo(esVertexList* list, DWORD flags, void* target, int index)
{
    esCtrlPoint* ctrl = GetCtrl();
    // The return keeps the shape's own handles out of a list that already has the controller's.
    if (list && ctrl && list->HasFlag(ES_VERTEX_ALL_HANDLES) && target == this)
    {
        ctrl->GetCtrlPoint(list);
        return;
    }
    esShapeBase::GetCtrInfo(list, flags, target, index);
}

void esShapeControl::Render(esRender* render)
{
    esObject* owner = GetParent();
    // A shape without an owner, such as one still being created, draws no mark here;
    // esGraphCreator::Draw shows it from the segment's points.
    if (!owner || owner->type() == ES_TYPE_SHAPE_GROUP) return;
    if (esCtrlPoint* ctrl = GetCtrl()) ctrl->DrawExtra(render);
}
