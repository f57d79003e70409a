#pragma once
// The two families of Direct2D wrappers. Device-independent resources (geometries, stroke
// styles, fonts, text layouts) hold a native object from a factory until they release it.
// Device-dependent resources (brushes, bitmaps, layers) hold a native object that is only good
// on the device of the render target that made it: each registers with that target's boss
// (d2drendertarget.h) when it is made, the boss drops them all when it rebuilds its device
// state, and a user that finds its resource no longer valid for a target simply creates it
// again. Users keep their resources; nobody is told of the drop.
//
// Not locked: a resource, its boss and the boss's list are used by the one thread that draws
// with the boss's targets.
#include <functional>
#include "base/znocopy.h"

class D2DRenderTarget;
class D2DBossRenderTarget;

class D2DResource
{
public:
    virtual ~D2DResource() = default;
};

class D2DIndependentResource : public D2DResource
{
public:
    // Releases the native object and forgets it.
    virtual void Destroy() = 0;
    // 1 while the native object exists.
    virtual int IsValid() const = 0;
};

class D2DDependentResource : public D2DResource
{
public:
    D2DDependentResource() = default;
    // The links belong to one boss's list: a resource is never copied.
    Z_NO_COPY(D2DDependentResource);
    // Leaves the boss's list when still on it.
    ~D2DDependentResource() override;

    // Leaves the boss's list; subclasses release their native objects after calling it.
    virtual void Destroy();
    // 1 only when the target's boss is this resource's owner and the native object exists (each
    // subclass adds its own test of the native object).
    virtual int IsValid(D2DRenderTarget* target) const = 0;

    // Leaves the owner's list, if any, and clears both links.
    void Detach();

protected:
    // Makes the native object for drawing into `target`, through `create`, which receives the
    // target's boss (not the target: a resource made while drawing into an offscreen target
    // belongs to that target's boss) and answers nonzero when it made the object. Returns 1 with
    // the resource appended to the boss's list; 0 otherwise. A null target changes nothing;
    // after that the old native object is always released first (Destroy), so on every other
    // failure the resource is left unregistered, without a native object.
    int OnCreate(D2DRenderTarget* target, const std::function<int(D2DBossRenderTarget*)>& create);
    // 1 when the target is non-null and its boss is this resource's owner.
    int IsOwnedFor(D2DRenderTarget* target) const;

    // Null while unregistered; the boss does not own the resource.
    D2DBossRenderTarget* m_pOwner = nullptr;
    D2DDependentResource* m_pNext = nullptr;
    D2DDependentResource* m_pPrev = nullptr;

    friend class D2DBossRenderTarget;
};
