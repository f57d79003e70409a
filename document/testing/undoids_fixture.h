#pragma once
// Undo identifiers handed out to a canvas and everything it holds, as the first record would
// give them: records name objects by identifier, which objects store, so the tests hand them
// out before they take the bytes an undo must give back.
#include "document/canvas/escanvas.h"
#include "document/canvas/esshapegroup.h"
#include "document/segments/esseg.h"
#include "document/segments/esseggrouprect.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"

namespace estest
{
// The shape; a group's frame and members; a path's figures and their segments.
inline void IdentifyShape(esShapeBase* s)
{
    s->GetID(0);
    if (s->Is(ES_TYPE_SHAPE_GROUP))
    {
        auto* group = static_cast<esShapeGroup*>(s);
        if (esSegGroupRect* frame = group->GetRectObject()) frame->GetID(0);
        for (esShapeBase* m = group->GetFirstMember(); m; m = m->GetNext()) IdentifyShape(m);
    }
    if (!s->IsPath()) return;
    for (esSegList* l = static_cast<esShapePath*>(s)->GetFirstList(); l; l = l->GetNextList())
    {
        l->GetID(0);
        for (esSeg* g = l->GetFirst(); g; g = g->GetNext()) g->GetID(0);
    }
}

// The canvas and each of its shapes.
inline void IdentifyCanvas(esCanvas* canvas)
{
    canvas->GetID(0);
    for (esShapeBase* s = canvas->GetFirstChild(); s; s = s->GetNext()) IdentifyShape(s);
}
} // namespace estest
