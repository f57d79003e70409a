// The presentation agents stand below the hit-test context and the shapes, so the shapes lend
// them what their editor hit tests and snapping need: the context's transform stack and point
// test, a shape's own click test and snap points, and whether a group is a package.
#include "document/animation/tagent.h"
#include "document/canvas/esshapegroup.h"
#include "document/geometry/eshittest.h"
#include "document/geometry/essnapmanager.h"
#include "document/shapes/esshapebase.h"
#include "document/shapes/esshapepath.h"

namespace
{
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
    if (!obj->isKindOf(esShapePath::ID())) return -1;
    return static_cast<esShapePath*>(obj)->SnapPoint(manager, 1) ? 1 : 0;
}

const TAgentHitOps kAgentOps = {&AgentStack,     &AgentPtInRect,  &AgentHitShape,
                                &AgentIsPackage, &AgentSnapStack, &AgentSnapShape};
[[maybe_unused]] const int kAgentOpsInstalled = (TAgent::SetHitOps(&kAgentOps), 0);
} // namespace
