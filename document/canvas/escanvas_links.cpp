// The canvas's housekeeping of controls and connectors: what refers to a shape lets go before
// the shape is deleted, grouped or taken apart, and connectors follow the groups they glue to.
#include "document/canvas/escanvas.h"

#include "document/canvas/esshapegroup.h"
#include "document/segments/esseglinkline.h"
#include "document/shapes/esctrlpoint.h"
#include "document/shapes/esshapecontrol.h"
#include "document/shapes/esshapelink.h"

namespace
{
// A control shape whose GetCtrl returns null gives the same answer as a shape of another type, so
// callers go on to their group or connector tests.
esCtrlPoint* Controller(esShapeBase* s)
{
    return s->Is(ES_TYPE_SHAPE_CONTROL) ? static_cast<esShapeControl*>(s)->GetCtrl() : nullptr;
}

esShapeGroup* Group(esShapeBase* s)
{
    return s->isKindOf(esShapeGroup::ID()) ? static_cast<esShapeGroup*>(s) : nullptr;
}

// The segment's kind is checked as well as the shape's type, because the cast holds only for an
// esSegLinkLine; a link shape with no segment, or another kind of segment, yields null.
esSegLinkLine* Connector(esShapeBase* s)
{
    if (!s->Is(ES_TYPE_SHAPE_LINK)) return nullptr;
    esSeg* seg = s->GetSeg();
    return seg && seg->isKindOf(esSegLinkLine::ID()) ? static_cast<esSegLinkLine*>(seg) : nullptr;
}
} // namespace

void esCanvas::CheckRemoveControlAndLinkInfo(UINT reason)
{
    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
    {
        if (esCtrlPoint* ctrl = Controller(s))
            ctrl->RemoveCtrlPoints(reason);
        else if (esShapeGroup* group = Group(s))
            group->RemoveLinkPoints(reason);
    }
}

void esCanvas::OffsetCtrolPoint(esSeg* from, esSeg* to, int count)
{
    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
        if (esCtrlPoint* ctrl = Controller(s)) ctrl->OffsetCtrolPoint(from, to, count);
}

void esCanvas::RemoveControlPoints(esSeg* seg)
{
    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
        if (esCtrlPoint* ctrl = Controller(s)) ctrl->RemoveCtrlPointWith(seg);
}

void esCanvas::RemoveControlAndLinkPoints(esShapeBase* shape)
{
    if (!shape) return;
    // First the other controls drop their points on this shape, then the shape lets go of what it
    // refers to itself. It is left out of the loop because its own links are handled below
    // according to its type.
    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
        if (s != shape)
            if (esCtrlPoint* ctrl = Controller(s)) ctrl->RemoveCtrlPointWith(shape);
    if (esCtrlPoint* ctrl = Controller(shape))
    {
        if (esObject::m_pUndo) ctrl->SetLinkUndo(0xF2F1);
    }
    else if (esShapeGroup* group = Group(shape))
        group->RemoveAllLinkPoints();
    else if (esSegLinkLine* line = Connector(shape))
    {
        // Both link slots are cleared, so the connector keeps hold of neither shape.
        line->RemoveLinkInfo(0);
        line->RemoveLinkInfo(1);
    }
}

void esCanvas::RemoveAllControlAndLinkPoints()
{
    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
    {
        if (esCtrlPoint* ctrl = Controller(s))
            ctrl->RemoveControlLink();
        else if (esShapeGroup* group = Group(s))
            group->RemoveAllLinkPoints();
    }
}

// With all at zero, shapes that carry a nonzero m_nObjKey are passed over; otherwise each
// connector directly in the canvas is checked. Connectors inside groups are not reached.
void esCanvas::UpdateLinkPotions(int all)
{
    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
        if (all || !s->m_nObjKey)
            if (esSegLinkLine* line = Connector(s)) line->CheckLinkPointEx();
}
