// Registration of device-dependent resources with their boss, and the single creation entry
// through which every one of them makes its native object.
#include "document/player/direct2d/d2dresource.h"

#include "document/player/direct2d/d2drendertarget.h"

D2DDependentResource::~D2DDependentResource()
{
    Detach();
}

void D2DDependentResource::Destroy()
{
    Detach();
}

void D2DDependentResource::Detach()
{
    if (m_pOwner) m_pOwner->Remove(this);
    m_pNext = nullptr;
    m_pPrev = nullptr;
}

int D2DDependentResource::IsOwnedFor(D2DRenderTarget* target) const
{
    return target && m_pOwner && target->GetBossRT() == m_pOwner ? 1 : 0;
}

int D2DDependentResource::OnCreate(D2DRenderTarget* target, const std::function<int(D2DBossRenderTarget*)>& create)
{
    if (!target) return 0;
    // Whatever the outcome, the old object goes: a resource is never left holding an object of
    // a device it is no longer registered with.
    Destroy();
    D2DBossRenderTarget* boss = target->GetBossRT();
    if (!boss || !boss->IsValid()) return 0;
    if (!create(boss)) return 0;
    boss->Add(this);
    return 1;
}
