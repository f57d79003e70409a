// Exchange numbers of shapes and segments, and the table that turns them back into objects.
#include "document/shapes/esptrexchanger.h"

#include <functional>

#include "document/segments/esseg.h"
#include "document/segments/esseglinkline.h"
#include "document/shapes/esctrlpoint.h"
#include "document/shapes/esshapebase.h"
#include "document/shapes/esshapecontrol.h"
#include "document/shapes/esshapepath.h"

namespace
{
// By class, not by code: only a real path holds lists.
bool IsPathShape(const esShapeBase* shape)
{
    return shape->isKindOf(esShapePath::ID()) != 0;
}

// Every segment of the shape in numbering order: a path's in path order, another's one.
void ForEachSegment(esShapeBase* shape, const std::function<void(esSeg*)>& fn)
{
    if (IsPathShape(shape))
        static_cast<esShapePath*>(shape)->EnumSegments([&](esSeg* seg, int&) { fn(seg); });
    else if (esSeg* seg = shape->GetSeg())
        fn(seg);
}
} // namespace

void esPtrExchanger::MarkIndex(esShapeBase* shape, WORD& counter)
{
    shape->m_wObjIndex = counter++;
    if (IsPathShape(shape))
        ForEachSegment(shape, [&](esSeg* seg) { seg->m_wExtra = counter++; });
    else
    {
        // The segment's number is taken even without a segment, as the table keeps its place.
        if (esSeg* seg = shape->GetSeg()) seg->m_wExtra = counter;
        counter++;
    }
}

void esPtrExchanger::DisableIndex(esShapeBase* shape)
{
    shape->m_wObjIndex = 0xFFFF;
    ForEachSegment(shape, [](esSeg* seg) { seg->m_wExtra = 0xFFFF; });
}

DWORD esPtrExchanger::SetObjNumber(esShapeBase* first)
{
    WORD counter = 0;
    DWORD shapes = 0;
    for (esShapeBase* s = first; s; s = s->GetNext(), shapes++) MarkIndex(s, counter);
    return shapes;
}

DWORD esPtrExchanger::SetObjNumber(esShapeBase* first, esStyleSheet* sheet, int key)
{
    WORD counter = 0;
    DWORD shapes = 0;
    for (esShapeBase* s = first; s; s = s->GetNext())
    {
        if (s->m_nObjKey != key)
        {
            DisableIndex(s);
            continue;
        }
        MarkIndex(s, counter);
        if (sheet) s->CollectStyles(sheet);
        shapes++;
    }
    return shapes;
}

void esPtrExchanger::SwapIndexToPtr(esStyleSheet* sheet, esUndo* undo)
{
    m_table.clear();
    bool pointing = false;
    for (esShapeBase* s : m_items)
        if (s && (s->Is(ES_TYPE_SHAPE_CONTROL) || s->Is(ES_TYPE_SHAPE_LINK))) pointing = true;
    if (!pointing) return;
    for (esShapeBase* s : m_items)
    {
        m_table.push_back(s);
        if (!s)
        {
            // A dropped shape held its own number and its segment's.
            m_table.push_back(nullptr);
            continue;
        }
        ForEachSegment(s, [&](esSeg* seg) { m_table.push_back(seg); });
        // A shape without its segment still took the segment's number.
        if (!IsPathShape(s) && !s->GetSeg()) m_table.push_back(nullptr);
    }
    // Controls bind their items and connectors glue their ends to the numbered objects; with a
    // history the new links can be undone.
    for (esShapeBase* s : m_items)
    {
        if (s && s->Is(ES_TYPE_SHAPE_CONTROL))
        {
            if (esCtrlPoint* ctrl = static_cast<esShapeControl*>(s)->GetCtrl())
            {
                ctrl->IndexToPtr(this, sheet);
                if (undo) ctrl->SetLinkUndo(ES_UNDO_CTRL_LINKS_OUT);
            }
            continue;
        }
        if (!s || !s->Is(ES_TYPE_SHAPE_LINK)) continue;
        esSeg* seg = s->GetSeg();
        if (!seg || !seg->isKindOf(esSegLinkLine::ID())) continue;
        auto* line = static_cast<esSegLinkLine*>(seg);
        line->IndexToPtr(this);
        if (undo) line->SaveLinkInfo(undo);
    }
}

esGraphObject* esPtrExchanger::GetObj(DWORD number) const
{
    return number < m_table.size() ? m_table[number] : nullptr;
}
