// Path operations of a canvas's selection: merging paths into one, splitting them into one path
// per figure, joining open paths into closed rings and breaking shapes into paths. Every change
// is recorded in the open history.
#include <windows.h>
#include <gdiplus.h>

#include <cstdlib>
#include <vector>

#include "document/canvas/escanvas.h"
#include "document/core/epgeometry.h"
#include "document/core/esundo.h"
#include "document/geometry/eschain.h"
#include "document/segments/esseg.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esselstate.h"
#include "document/shapes/esshapebase.h"
#include "document/shapes/esshapepath.h"

namespace
{
// Moves figures (esSegList) between paths, or replaces shapes by newly made paths, always working
// on the list of selected shapes returned here. That list is a copy, so the loops can insert,
// unlink and delete shapes without losing their way. Each operation checks its selection first,
// and those with a query argument return before changing anything. Deletions are recorded before
// Unlink and additions after the new shape is placed.
std::vector<esShapeBase*> SelectedShapes(esShapeBase* first)
{
    std::vector<esShapeBase*> out;
    for (esShapeBase* s = first; s; s = s->GetNext())
        if (s->m_nObjKey) out.push_back(s);
    return out;
}
} // namespace

int esCanvas::HeBing(int query)
{
    esShapeBase* active = m_pActiveShape;
    esSelState* state = State();
    // The active shape must itself be a selected path with at least one other shape selected; it
    // survives and takes in the figures of the rest.
    if (!active || !active->m_nObjKey || !state || state->GetCount() <= 1 || !active->IsPath()) return 0;
    const std::vector<esShapeBase*> shapes = SelectedShapes(GetFirstChild());
    // Open and closed paths are not mixed: each path must match the active one, or nothing is
    // merged.
    for (esShapeBase* s : shapes)
        if (!s->IsPath() || s->IsClosedEx() != active->IsClosedEx()) return 0;
    if (query) return 1;
    esUndo* undo = esObject::GetUndo();
    auto* target = static_cast<esShapePath*>(active);
    for (esShapeBase* s : shapes)
    {
        if (s == active) continue;
        auto* path = static_cast<esShapePath*>(s);
        RemoveControlAndLinkPoints(path);
        // Detach takes the first figure away, so asking for the first one again walks them all and
        // ends when the path is empty.
        while (esSegList* list = path->GetFirstList())
        {
            // Built before Detach, while the figure still belongs to the path it must return to.
            if (undo) undo->Rec_Add(new esUnMove(list));
            list->Detach();
            target->AddSegList(list);
        }
        path->SetUnDelInfo();
        Unlink(path);
        delete path;
    }
    target->ResetFirstSeg();
    target->SetModifiedFlags(0);
    SetSelObj(target, 3);
    InvalidateState();
    SetModifiedFlags(0);
    return 1;
}

int esCanvas::FenJie(int query)
{
    std::vector<esShapePath*> sources;
    for (esShapeBase* s : SelectedShapes(GetFirstChild()))
        if (s->IsPath() && static_cast<esShapePath*>(s)->GetListCount() > 1) sources.push_back(static_cast<esShapePath*>(s));
    if (sources.empty()) return 0;
    if (query) return 1;
    esUndo* undo = esObject::GetUndo();
    for (esShapePath* path : sources)
    {
        RemoveControlAndLinkPoints(path);
        esShapeBase* above = path;
        // The first figure stays in its path and the loop takes whichever comes second until none
        // does. A path with figures A, B, C keeps A; B and C become pieces stacked above it in
        // that order, because above moves on to each new piece.
        while (esSegList* list = path->GetFirstList()->GetNextList())
        {
            esUnMove* move = undo ? new esUnMove(list) : nullptr;
            auto* piece = new esShapePath(path, 1);
            piece->m_dwFlags = path->m_dwFlags;
            list->Detach();
            piece->AddSegList(list);
            piece->ResetFirstSeg();
            Insert(piece, above, 1);
            piece->m_nObjKey = 1;
            piece->SetUnAddInfo();
            // The move was built before Detach to catch the old place, but is entered after the
            // piece's own addition, so the history has the piece before the figure that goes into
            // it.
            if (move) undo->Rec_Add(move);
            above = piece;
        }
        path->ResetFirstSeg();
        path->SetModifiedFlags(0);
    }
    InvalidateState();
    SetModifiedFlags(0);
    return 1;
}

int esCanvas::LinkClose(int query)
{
    // Results below zero refuse: -1 without an active path or without any open path, -3 if another
    // kind of shape is selected, -2 if the pieces do not chain. A passed query gives 0.
    if (!m_pActiveShape || !m_pActiveShape->IsPath()) return -1;
    const std::vector<esShapeBase*> shapes = SelectedShapes(GetFirstChild());
    int open = 0;
    for (esShapeBase* s : shapes)
    {
        if (!s->IsPath()) return -3;
        if (!s->IsClosed()) open = 1;
    }
    if (!open) return -1;
    // Whether the pieces chain is only found by trying: the query passes here.
    if (query) return 0;
    OutlineChain chain;
    for (esShapeBase* s : shapes)
        for (esSegList* list = static_cast<esShapePath*>(s)->GetFirstList(); list; list = list->GetNextList())
            if (list->GetFirst()) AddOutline(&chain, list, s->IsClosed());
    // Nothing on the canvas has changed up to here, so a failed chain just needs freeing.
    if (!LinkOutlines(&chain))
    {
        FreeOutlines(&chain);
        return -2;
    }
    if (!chain.head) return 0;

    for (esShapeBase* s : shapes) RemoveControlAndLinkPoints(s);
    // Modelled on the active path, so it has to be made before the sources are deleted below.
    auto* made = new esShapePath(static_cast<esShapePath*>(m_pActiveShape), 1);
    // Every source is recorded whole before its figures go over to the new path.
    for (esShapeBase* s : shapes) s->SetUnDelInfo();
    // The active shape is one of the sources; clearing it keeps m_pActiveShape from pointing at a
    // deleted shape.
    SetActive(nullptr);
    const int built = MergeOutlines(&chain, made);
    FreeOutlines(&chain);
    for (esShapeBase* s : shapes)
    {
        Unlink(s);
        delete s;
    }
    if (!built)
    {
        delete made;
        InvalidateState();
        SetModifiedFlags(0);
        return 0;
    }
    made->ResetFirstSeg();
    made->CloseFigure(0);
    made->m_dwFlags |= 0xFF;
    made->NormalRing(nullptr);
    AddItem(made, 1);
    made->SetUnAddInfo();
    SetSelObj(made, 3);
    InvalidateState();
    SetModifiedFlags(0);
    return built;
}

int esCanvas::BreakShape(esStyleSheet*)
{
    if (!m_pActiveShape) return 0;
    int count = 0;
    esShapeBase* lead = nullptr;
    for (esShapeBase* s : SelectedShapes(GetFirstChild()))
    {
        // A shape that gives no conversion, or an empty path, stays as it is and is not counted.
        esShapeBase* converted = s->GrapConvert();
        if (!converted) continue;
        if (converted->IsPath())
        {
            auto* path = static_cast<esShapePath*>(converted);
            if (path->IsEmpty())
            {
                delete converted;
                continue;
            }
            path->m_dwFlags |= 0xFF;
        }
        // Inserted above the original while that is still linked, so the conversion inherits its
        // place in the stacking order.
        Insert(converted, s, 1);
        converted->SetUnAddInfo();
        converted->m_nObjKey = 1;
        if (!lead) lead = converted;
        RemoveControlAndLinkPoints(s);
        if (s == m_pActiveShape) SetActive(nullptr);
        s->SetUnDelInfo();
        Unlink(s);
        delete s;
        count++;
    }
    if (count)
    {
        // If the active shape was replaced, the lowest converted shape becomes active; one that
        // could not be converted stays active.
        if (!m_pActiveShape) SetActive(lead);
        InvalidateState();
        SetModifiedFlags(0);
    }
    return count;
}
