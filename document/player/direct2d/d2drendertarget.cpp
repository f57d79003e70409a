// The native target's lifetime and the boss's list of dependent resources.
#include "document/player/direct2d/d2drendertarget.h"

#include "document/player/direct2d/d2dresource.h"

D2DRenderTarget::~D2DRenderTarget()
{
    D2DRenderTarget::Destroy();
}

int D2DRenderTarget::Destroy()
{
    if (!m_pRenderTarget) return 0;
    m_pRenderTarget->Release();
    m_pRenderTarget = nullptr;
    return 1;
}

D2DBossRenderTarget::~D2DBossRenderTarget()
{
    ReleaseAllDependents();
}

int D2DBossRenderTarget::Destroy()
{
    ReleaseAllDependents();
    return D2DRenderTarget::Destroy();
}

void D2DBossRenderTarget::Add(D2DDependentResource* resource)
{
    if (!resource) return;
    if (resource->m_pOwner) resource->Detach();
    resource->m_pPrev = m_pTail;
    resource->m_pNext = nullptr;
    if (m_pTail)
        m_pTail->m_pNext = resource;
    else
        m_pHead = resource;
    m_pTail = resource;
    resource->m_pOwner = this;
}

void D2DBossRenderTarget::Remove(D2DDependentResource* resource)
{
    if (!resource || resource->m_pOwner != this) return;
    if (resource->m_pPrev)
        resource->m_pPrev->m_pNext = resource->m_pNext;
    else
        m_pHead = resource->m_pNext;
    if (resource->m_pNext)
        resource->m_pNext->m_pPrev = resource->m_pPrev;
    else
        m_pTail = resource->m_pPrev;
    resource->m_pOwner = nullptr;
    resource->m_pNext = nullptr;
    resource->m_pPrev = nullptr;
}

void D2DBossRenderTarget::ReleaseAllDependents()
{
    D2DDependentResource* resource = m_pHead;
    // Emptied first, so that a Destroy that reaches back into this boss finds no list to walk.
    m_pHead = nullptr;
    m_pTail = nullptr;
    while (resource)
    {
        D2DDependentResource* next = resource->m_pNext;
        resource->m_pOwner = nullptr;
        resource->m_pNext = nullptr;
        resource->m_pPrev = nullptr;
        resource->Destroy();
        resource = next;
    }
}
