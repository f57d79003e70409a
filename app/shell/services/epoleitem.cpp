// The program's client item.
#include "app/shell/services/epoleitem.h"

#include <gdiplus.h>
#include <ole2.h>
#include <oleembed.h>

#include <algorithm>
#include <vector>

#include "base/zarchive.h"
#include "base/zgeometry.h"
#include "base/zsystem.h"
#include "document/canvas/esoleobject.h"
#include "document/core/zoledoc.h"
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
const DWORD kOleItemVersion = 256;
const DWORD kOleItemAdviseContent = 1; // DVASPECT_CONTENT
// A stored object larger than this is no record of ours.
const DWORD kOleItemMaxStorage = 256u * 1024 * 1024;
const size_t kOleItemReadPiece = 64 * 1024;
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

void epOleItem::SerializeItem(zStream& ar)
{
    if (ar.IsStoring())
        WriteRecord(ar);
    else
        ReadRecord(ar);
}

void epOleItem::WriteRecord(zStream& ar)
{
    std::vector<BYTE> storage;
    if (HGLOBAL block = PlatformGetObjectBlock())
    {
        const auto* p = static_cast<const BYTE*>(::GlobalLock(block));
        storage.assign(p, p + ::GlobalSize(block));
        ::GlobalUnlock(block);
        ::GlobalFree(block);
    }
    ar << (DWORD)kOleItemVersion << (DWORD)m_dwItemNumber << (DWORD)kOleItemAdviseContent << (WORD)m_bMoniker
       << (DWORD)GetDrawAspect();
    ar << (DWORD)storage.size();
    if (!storage.empty() && ar.Write(storage.data(), (DWORD)storage.size()) != (LONG)storage.size())
        zApiThrowMemoryException();
    ar << (int)m_sizeContent.cx << (int)m_sizeContent.cy << (int)m_sizeIcon.cx << (int)m_sizeIcon.cy;
}

void epOleItem::ReadRecord(zStream& ar)
{
    if (ar.ReadDWord() != kOleItemVersion) zApiThrowMemoryException();
    const DWORD number = ar.ReadDWord();
    ar.ReadDWord(); // advise aspects
    const WORD moniker = ar.ReadWord();
    const DWORD aspect = ar.ReadDWord();
    const DWORD length = ar.ReadDWord();
    if (length > kOleItemMaxStorage) zApiThrowMemoryException();
    // Taken as the bytes arrive: a length far beyond the record fails on the short read before
    // much is allocated.
    std::vector<BYTE> storage;
    while (storage.size() < length)
    {
        const size_t piece = std::min<size_t>(length - storage.size(), kOleItemReadPiece);
        const size_t had = storage.size();
        storage.resize(had + piece);
        if (ar.Read(storage.data() + had, (DWORD)piece) != (LONG)piece) zApiThrowMemoryException();
    }
    if (length && !PlatformSetObject(storage.data(), storage.size())) zApiThrowMemoryException();
    if (length && !FinishCreate(S_OK)) zApiThrowMemoryException();
    m_dwItemNumber = number;
    m_nDrawAspect = aspect;
    m_bMoniker = moniker;
    NoteItemNumber();
    SIZE content{0, 0}, icon{0, 0};
    content.cx = ar.ReadInt32();
    content.cy = ar.ReadInt32();
    icon.cx = ar.ReadInt32();
    icon.cy = ar.ReadInt32();
    m_sizeContent = content;
    m_sizeIcon = icon;
}

void epOleItem::NoteItemNumber()
{
    COleDocument* container = GetDocument();
    if (container && m_dwItemNumber >= container->m_dwNextItemNumber)
        container->m_dwNextItemNumber = m_dwItemNumber + 1;
}

BOOL epOleItem::FinishCreate(HRESULT sc)
{
    if (FAILED(sc) || !m_lpObject)
    {
        Delete(FALSE);
        return FALSE;
    }
    if (COleDocument* container = GetDocument())
    {
        const CString title = container->GetTitle();
        m_lpObject->SetHostNames(AfxGetAppName(), title);
    }
    return TRUE;
}

BOOL epOleItem::CreateNewWithEmf(REFCLSID clsid)
{
    if (CreateNewItem(clsid, OLERENDER_FORMAT, CF_ENHMETAFILE) && FinishCreate(S_OK))
    {
        if (HENHMETAFILE emf = PlatformGetPicture())
        {
            ::DeleteEnhMetaFile(emf);
            return TRUE;
        }
        Delete(FALSE);
    }
    return CreateNewItem(clsid, OLERENDER_DRAW) && FinishCreate(S_OK);
}

epOleItem* epOleItem::CloneInto(zOleDoc* host)
{
    COleDocument* container = host ? dynamic_cast<COleDocument*>(host->GetDocument()) : nullptr;
    auto* clone = new epOleItem(container);
    clone->m_dwItemNumber = m_dwItemNumber;
    clone->m_nDrawAspect = m_nDrawAspect;
    clone->m_bMoniker = m_bMoniker;
    HGLOBAL block = PlatformGetObjectBlock();
    BOOL made = FALSE;
    if (block)
    {
        made = clone->PlatformSetObject(::GlobalLock(block), ::GlobalSize(block));
        ::GlobalUnlock(block);
        ::GlobalFree(block);
    }
    if (!made || !clone->FinishCreate(S_OK))
    {
        clone->Delete(TRUE);
        return nullptr;
    }
    clone->NoteItemNumber();
    clone->m_sizeContent = m_sizeContent;
    clone->m_sizeIcon = m_sizeIcon;
    return clone;
}

Gdiplus::Metafile* epOleItem::GetEmfPicture() const
{
    HENHMETAFILE emf = PlatformGetPicture();
    return emf ? new Gdiplus::Metafile(emf, TRUE) : nullptr;
}
