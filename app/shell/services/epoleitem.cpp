// The program's client item.
#include "app/shell/services/epoleitem.h"

#include "base/zgeometry.h"
#include "document/canvas/esoleobject.h"
#include "document/shapes/esshapeole.h"

IMPLEMENT_DYNAMIC(epOleItem, COleClientItem)

epOleItem::~epOleItem()
{
    if (m_pOwner) m_pOwner->OnOleDeleted();
    m_pOwner = nullptr;
}

namespace
{
const DWORD kOleItemIconAspect = 4; // DVASPECT_ICON
// Document units per HIMETRIC unit.
const int kOleItemUnitsPerHimetric = 4;
} // namespace

SIZE epOleItem::GetStoredExtent() const
{
    return GetDrawAspect() == kOleItemIconAspect ? m_sizeIcon : m_sizeContent;
}

void epOleItem::SetStoredExtent(int cx, int cy)
{
    SIZE& extent = GetDrawAspect() == kOleItemIconAspect ? m_sizeIcon : m_sizeContent;
    extent = SIZE{cx, cy};
}

BOOL epOleItem::UpdateExtent()
{
    SIZE cached{0, 0};
    if (!GetCachedExtent(&cached)) return FALSE;
    const SIZE size{cached.cx * kOleItemUnitsPerHimetric, cached.cy * kOleItemUnitsPerHimetric};
    const SIZE stored = GetStoredExtent();
    if (size.cx != stored.cx || size.cy != stored.cy)
    {
        SetStoredExtent(size.cx, size.cy);
        if (m_pOwner && m_pOwner->GetParent()) m_pOwner->GetParent()->Resize(zSize(size.cx, size.cy), 1);
    }
    if (COleDocument* container = GetDocument()) container->UpdateAllViews(nullptr);
    return TRUE;
}
