// The presentation agents stand below the hit-test context and the shapes, so the shapes lend
// them what their editor hit tests and snapping need: the context's transform stack and point
// test, a shape's own click test, snap points and vertices, and whether a group is a package.
#include "document/animation/tagent.h"
#include "document/canvas/escanvas.h"
#include "document/core/esrender.h"
#include "document/canvas/esshapegroup.h"
#include "document/geometry/eshittest.h"
#include "document/geometry/essnapmanager.h"
#include "document/shapes/esshapebase.h"
#include "document/segments/esseggrouprect.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"
#include "document/shapes/esvertexlist.h"

namespace
{
// Thin adapters are gathered into one constant table, which is handed to TAgent during static
// initialisation, so the agents call the editor through function pointers. The stack adapters only
// convert a pointer to its esMatrixStack base, which takes the full class definitions included
// here. Where an adapter can find that a question does not apply to the object, it answers -1,
// distinct from a plain 0 for no.
esMatrixStack* AgentStack(esHitTest* test)
{
    return test;
}

int AgentPtInRect(esHitTest* test, const RECT* r)
{
    return test->IsPtInRect(r, nullptr) ? 1 : 0;
}

int AgentHitShape(esObject* obj, esHitTest* test)
{
    // Groups get -1 as well, although they are shapes: their click test is not run here.
    if (!obj->isKindOf(esShapeBase::ID()) || obj->isKindOf(esShapeGroup::ID())) return -1;
    return static_cast<esShapeBase*>(obj)->HitTestObjClick(test, 0) ? 1 : 0;
}

int AgentIsPackage(esObject* obj)
{
    return obj->isKindOf(esShapeGroup::ID()) && static_cast<esShapeGroup*>(obj)->IsPackage() ? 1 : 0;
}

esMatrixStack* AgentSnapStack(esSnapManager* manager)
{
    return manager;
}

int AgentSnapShape(esObject* obj, esSnapManager* manager)
{
    // Only path shapes are snapped to; 0 means that the path was asked and did not snap.
    if (!obj->isKindOf(esShapePath::ID())) return -1;
    return static_cast<esShapePath*>(obj)->SnapPoint(manager, 1) ? 1 : 0;
}

esMatrixStack* AgentVertexStack(esVertexList* list)
{
    return list;
}

// A shape path gives the vertices of each of its lists; a group on its group rectangle one run
// of the rectangle's eight handles; any other shape its segment's control points.
void AgentLoadVertices(esObject* obj, esVertexList* list)
{
    if (!obj->isKindOf(esShapeBase::ID())) return;
    esShapeBase* shape = static_cast<esShapeBase*>(obj);
    esSeg* seg = shape->GetSeg();
    // This comes before the path branch, so a path whose GetSeg is null gives no vertices either.
    if (!seg) return;
    if (obj->isKindOf(esShapePath::ID()))
    {
        for (esSegList* l = static_cast<esShapePath*>(obj)->GetFirstList(); l; l = l->GetNextList())
            l->LoadVertext(list);
        return;
    }
    if (obj->isKindOf(esShapeGroup::ID()) && seg->isKindOf(esSegGroupRect::ID()))
    {
        const zRect r = static_cast<esSegGroupRect*>(seg)->GetRect();
        const zPoint c = r.CenterPoint();
        // Opposite corners come in pairs, then the left, right, top and bottom middles. This order
        // differs from the frame handles of esSelState, so indices cannot be carried over from one
        // to the other.
        POINT* pts = new POINT[8]{{r.left, r.top},  {r.right, r.bottom}, {r.right, r.top}, {r.left, r.bottom},
                                  {r.left, c.y},    {r.right, c.y},      {c.x, r.top},     {c.x, r.bottom}};
        list->AddVertexInfo(new esVertexInfo(pts, nullptr, 8, obj));
        return;
    }
    seg->GetCtlPts(list, -1);
}

// Null for a shape without a parent, for one whose direct parent is not a canvas, such as a group
// member, and for a canvas without focus.
esCanvas* FocusedCanvasOf(esShapeBase* shape)
{
    esObject* parent = shape ? shape->GetParent() : nullptr;
    if (!parent || !parent->isKindOf(esCanvas::ID())) return nullptr;
    esCanvas* canvas = static_cast<esCanvas*>(parent);
    return canvas->IsFocused() ? canvas : nullptr;
}

int AgentCanvasShapeState(esShapeBase* shape)
{
    // -1 tells a shape outside a focused canvas apart from one that is merely not selected.
    esCanvas* canvas = FocusedCanvasOf(shape);
    return canvas ? canvas->IsSelected(shape) : -1;
}

void AgentSelectCanvasShape(esShapeBase* shape, int mode)
{
    // Without a focused canvas the request is dropped silently.
    if (esCanvas* canvas = FocusedCanvasOf(shape)) canvas->SetSelObj(shape, mode);
}

esVertexList* AgentNewVertexList(DWORD mode)
{
    return new esVertexList(mode);
}

void AgentFreeVertexList(esVertexList* list)
{
    // Counterpart of AgentNewVertexList, whose lists come from new; a null list is harmless here.
    delete list;
}

void AgentClearVertexList(esVertexList* list)
{
    if (list) list->Reset();
}

int AgentHitVertexList(esVertexList* list, esHitTest* test)
{
    return list ? list->HitTest(test) : 0;
}

void AgentDrawVertexList(esVertexList* list, esRender* render)
{
    if (list && render) list->Draw(render);
}

esCanvas* AgentAsCanvas(esObject* obj)
{
    return obj && obj->isKindOf(esCanvas::ID()) ? static_cast<esCanvas*>(obj) : nullptr;
}

esObject* AgentMovableCanvas(esCanvas* canvas)
{
    // A fixed canvas gives null, just as no canvas does.
    return canvas && !canvas->IsFixed() ? canvas : nullptr;
}

// The entries are matched to the members of TAgentHitOps by position: a new adapter must stand at
// its member's place, and two of the same signature could be swapped without an error.
const TAgentHitOps kAgentOps = {&AgentStack,           &AgentPtInRect,         &AgentHitShape,
                                &AgentIsPackage,       &AgentSnapStack,        &AgentSnapShape,
                                &AgentVertexStack,     &AgentLoadVertices,     &AgentCanvasShapeState,
                                &AgentSelectCanvasShape, &AgentNewVertexList,  &AgentFreeVertexList,
                                &AgentClearVertexList, &AgentHitVertexList,    &AgentDrawVertexList,
                                &AgentAsCanvas,        &AgentMovableCanvas};
// The constant exists for its initialiser: the comma expression makes the call, then yields 0. The
// table has static storage, so its address stays valid afterwards.
[[maybe_unused]] const int kAgentOpsInstalled = (TAgent::SetHitOps(&kAgentOps), 0);
} // namespace
