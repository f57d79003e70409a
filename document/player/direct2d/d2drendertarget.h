#pragma once
// The render targets of the play path, as far as the device-dependent resources rely on them:
// a target wraps one Direct2D render target and names its boss, the target whose device owns
// the resources made for drawing into it. A boss keeps the list of those resources, so that it
// can drop every one of them when it loses or rebuilds its device state; each resource makes
// itself again on its next use (d2dresource.h).
#include <d2d1.h>

class D2DDevice;
class D2DBossRenderTarget;
class D2DDependentResource;

class D2DRenderTarget
{
public:
    D2DRenderTarget() = default;
    // The interface pointers carry no count of their own: a target is never copied.
    D2DRenderTarget(const D2DRenderTarget&) = delete;
    D2DRenderTarget& operator=(const D2DRenderTarget&) = delete;
    // Releases the native target.
    virtual ~D2DRenderTarget();

    // Releases the native target: 1 when there was one. The target can be made again.
    virtual int Destroy();

    // 1 while the native target exists.
    int IsValid() const { return m_pRenderTarget ? 1 : 0; }
    // Not owned.
    D2DDevice* GetDevice() const { return m_pDevice; }
    // Not owned: null on a plain target, the object itself on a boss.
    D2DBossRenderTarget* GetBossRT() const { return m_pBossRT; }
    // Borrowed.
    ID2D1RenderTarget* GetRenderTarget() const { return m_pRenderTarget; }
    operator ID2D1RenderTarget*() const { return m_pRenderTarget; }

protected:
    D2DDevice* m_pDevice = nullptr;
    // One reference, held here unless the kind says otherwise.
    ID2D1RenderTarget* m_pRenderTarget = nullptr;
    D2DBossRenderTarget* m_pBossRT = nullptr;
};

class D2DBossRenderTarget : public D2DRenderTarget
{
public:
    D2DBossRenderTarget() { m_pBossRT = this; }
    // Releases every resource still on the list first; they stay valid objects, unregistered.
    ~D2DBossRenderTarget() override;
    // Releases all dependents, then the native target.
    int Destroy() override;

    // Appends at the tail and makes this boss the owner. A resource registered elsewhere leaves
    // that list first: it is on one list at most.
    void Add(D2DDependentResource* resource);
    // Unlinks the resource from anywhere in the list, keeping head and tail right, and clears
    // its owner and links. A resource of another boss is left alone.
    void Remove(D2DDependentResource* resource);
    // From the head: each resource is unlinked (owner and links cleared) before its Destroy
    // runs, so Destroy finds it already off the list; then the list is empty.
    void ReleaseAllDependents();

protected:
    // Not owned: the resources belong to the objects that use them.
    D2DDependentResource* m_pHead = nullptr;
    D2DDependentResource* m_pTail = nullptr;
};
