// The program's client item.
#include "app/shell/services/epoleitem.h"

#include "app/shell/services/epolemathtype.h"

#include <gdiplus.h>
#include <ole2.h>
#include <oleembed.h>

#include <algorithm>
#include <vector>

#include "base/zarchive.h"
#include "document/core/esoleimple.h"
#include "graphics/render/egmetafile.h"
#include "base/zgeometry.h"
#include "base/zsystem.h"
#include "document/canvas/esoleobject.h"
#include "document/core/zoledoc.h"
#include "document/shapes/esshapeole.h"

IMPLEMENT_DYNAMIC(epOleItem, COleClientItem)

epOleItem::~epOleItem()
{
    // Runs while the item is still whole, before the base class destructor starts.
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
    // Every aspect other than the icon uses the content size. The two sizes are kept apart, so
    // setting one leaves the other as it was.
    return GetDrawAspect() == kOleItemIconAspect ? m_sizeIcon : m_sizeContent;
}

void epOleItem::SetStoredExtent(int cx, int cy)
{
    SIZE& extent = GetDrawAspect() == kOleItemIconAspect ? m_sizeIcon : m_sizeContent;
    extent = SIZE{cx, cy};
}

// Takes the size OLE has cached for the object over into the document. The cache is in HIMETRIC,
// so a width of 2540 (one inch) becomes 10160 document units. Without a cached size nothing
// changes and the result is FALSE.
BOOL epOleItem::UpdateExtent()
{
    SIZE cached{0, 0};
    if (!GetCachedExtent(&cached)) return FALSE;
    const SIZE size{cached.cx * kOleItemUnitsPerHimetric, cached.cy * kOleItemUnitsPerHimetric};
    const SIZE stored = GetStoredExtent();
    // The parent is resized only on a real difference, and the new extent is stored before that
    // call. The views are redrawn in either case.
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

// Field order and widths must match ReadRecord: version, item number, advise aspects, a 16-bit
// moniker flag, draw aspect, block length, the block, then the content and icon sizes.
void epOleItem::WriteRecord(zStream& ar)
{
    std::vector<BYTE> storage;
    // Without an object block the record is still complete, with a length of 0, and ReadRecord
    // then sets up no object. The block belongs to us and is freed once copied.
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
    // Number, aspect and moniker flag wait in locals until the object is set up, so a record that
    // fails before then leaves the item's own values alone.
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
        // A length of 150000 is read as 65536, 65536 and 18928 bytes.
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
    // Needs m_dwItemNumber from the record, so it comes after the assignment above.
    NoteItemNumber();
    SIZE content{0, 0}, icon{0, 0};
    content.cx = ar.ReadInt32();
    content.cy = ar.ReadInt32();
    icon.cx = ar.ReadInt32();
    icon.cy = ar.ReadInt32();
    // Assigned only after all four numbers are read, so a short record cannot leave half a size
    // behind.
    m_sizeContent = content;
    m_sizeIcon = icon;
}

// Keeps the container from giving out a number that is already in use. With a next number of 5, an
// item numbered 7 moves it to 8 and an item numbered 3 leaves it alone.
void epOleItem::NoteItemNumber()
{
    COleDocument* container = GetDocument();
    if (container && m_dwItemNumber >= container->m_dwNextItemNumber)
        container->m_dwNextItemNumber = m_dwItemNumber + 1;
}

// The common last step of the ways an object is made here. On failure Delete(FALSE) drops the OLE
// side but keeps the C++ item, so the caller may try again or delete it.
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
        // Gives the object's server the program and document names for its own windows.
        m_lpObject->SetHostNames(AfxGetAppName(), title);
    }
    return TRUE;
}

// Asks for an enhanced metafile first and accepts the object only if such a picture is really
// there. Otherwise the object is dropped and made again with the drawing format left to the
// server. The picture fetched for the test is a handle of our own and is freed at once.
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

// Copies the object through its stored block, so the clone has its own OLE object and does not
// share this one. It keeps the source's item number, draw aspect and both sizes.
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
        // Delete(TRUE) also destroys the clone itself, so it must not be touched afterwards.
        clone->Delete(TRUE);
        return nullptr;
    }
    // Done only on success, so a failed clone does not move the container's next number.
    clone->NoteItemNumber();
    clone->m_sizeContent = m_sizeContent;
    clone->m_sizeIcon = m_sizeIcon;
    return clone;
}

mtEquation* epOleItem::ReadMathTypeEquation() const
{
    return epGetOleMathTypeEquation(this);
}

int epOleItem::ReadMathTypeBaseLine() const
{
    return epGetOleMathTypeBaseLine(this);
}

Gdiplus::Metafile* epOleItem::GetEmfPicture() const
{
    HENHMETAFILE emf = PlatformGetPicture();
    // TRUE hands the handle to the Metafile, which frees it; the caller owns the Metafile.
    return emf ? new Gdiplus::Metafile(emf, TRUE) : nullptr;
}

namespace
{
// Pixels of a bitmap picture are taken at the display's 96 per inch.
const LONG kOleItemHimetricPerInch = 2540;
const LONG kOleItemBitmapDpi = 96;

bool OleItemInProgramDocument(COleDocument* container)
{
    // The class is looked up by its runtime name, which gives null, and so a refusal, while no
    // such class is registered. IsDerivedFrom also accepts the class itself.
    const CRuntimeClass* program = CRuntimeClass::FromName("epDoc");
    return container && program && container->GetRuntimeClass()->IsDerivedFrom(program);
}

// An enhanced metafile that draws the bitmap over its whole frame; the bitmap stays the caller's.
HENHMETAFILE OleItemEmfOfBitmap(HBITMAP bitmap)
{
    BITMAP info{};
    if (!::GetObjectW(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0) return nullptr;
    // The frame is in HIMETRIC: 192 pixels at 96 per inch become 5080, two inches.
    const RECT frame{0, 0, info.bmWidth * kOleItemHimetricPerInch / kOleItemBitmapDpi,
                     info.bmHeight * kOleItemHimetricPerInch / kOleItemBitmapDpi};
    HDC ref = eg_gui::CreateOleContext(nullptr);
    HDC rec = ::CreateEnhMetaFileW(ref, nullptr, &frame, nullptr);
    HENHMETAFILE emf = nullptr;
    if (rec)
    {
        HDC source = ::CreateCompatibleDC(ref);
        // The old object is selected back before the context goes, because a bitmap still selected
        // into a context cannot be deleted by its owner.
        HGDIOBJ old = source ? ::SelectObject(source, bitmap) : nullptr;
        if (source) ::BitBlt(rec, 0, 0, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
        if (source)
        {
            ::SelectObject(source, old);
            ::DeleteDC(source);
        }
        emf = ::CloseEnhMetaFile(rec);
    }
    if (ref) ::DeleteDC(ref);
    return emf;
}

HENHMETAFILE OleItemEmfOfMetafilePict(HGLOBAL global)
{
    auto* mfp = static_cast<METAFILEPICT*>(::GlobalLock(global));
    if (!mfp) return nullptr;
    HENHMETAFILE emf = nullptr;
    // The first call only asks for the size; a null metafile counts as size 0 and gives no
    // picture.
    const UINT size = mfp->hMF ? ::GetMetaFileBitsEx(mfp->hMF, 0, nullptr) : 0;
    std::vector<BYTE> bits(size);
    if (size && ::GetMetaFileBitsEx(mfp->hMF, size, bits.data()) == size)
    {
        HDC ref = eg_gui::CreateOleContext(nullptr);
        // mfp supplies the mapping mode and extents that the old metafile bits lack.
        emf = ::SetWinMetaFileBits(size, bits.data(), ref, mfp);
        if (ref) ::DeleteDC(ref);
    }
    ::GlobalUnlock(global);
    return emf;
}

// The description's picture as an enhanced metafile; the handle is taken over (and freed) for
// the three formats, and left to the caller for any other.
HENHMETAFILE OleItemTakePicture(esImageSheetrmation& picture)
{
    HANDLE handle = picture.hPicture;
    if (!handle) return nullptr;
    switch (picture.cfFormat)
    {
    case CF_ENHMETAFILE:
        // Clearing the field marks the handle as taken, so the caller does not free it a second
        // time.
        picture.hPicture = nullptr;
        return static_cast<HENHMETAFILE>(handle);
    case CF_BITMAP:
    {
        picture.hPicture = nullptr;
        HENHMETAFILE emf = OleItemEmfOfBitmap(static_cast<HBITMAP>(handle));
        ::DeleteObject(static_cast<HBITMAP>(handle));
        return emf;
    }
    case CF_METAFILEPICT:
    {
        picture.hPicture = nullptr;
        HENHMETAFILE emf = OleItemEmfOfMetafilePict(static_cast<HGLOBAL>(handle));
        if (auto* mfp = static_cast<METAFILEPICT*>(::GlobalLock(handle)))
        {
            // Freeing the global block would not free the metafile it refers to, so that goes
            // first, while the block is still locked.
            if (mfp->hMF) ::DeleteMetaFile(mfp->hMF);
            ::GlobalUnlock(handle);
        }
        ::GlobalFree(handle);
        return emf;
    }
    default:
        return nullptr;
    }
}

// The metafile's bytes and its frame as the object's extent (HIMETRIC); FALSE for one of no size.
bool OleItemPictureOf(HENHMETAFILE emf, PlatformEmbeddedObject& object)
{
    ENHMETAHEADER header{};
    if (!::GetEnhMetaFileHeader(emf, sizeof header, &header)) return false;
    // rclFrame is in hundredths of a millimetre, which is HIMETRIC, so no conversion is needed.
    object.extent = SIZE{header.rclFrame.right - header.rclFrame.left, header.rclFrame.bottom - header.rclFrame.top};
    const UINT size = ::GetEnhMetaFileBits(emf, 0, nullptr);
    object.picture.resize(size);
    return size && ::GetEnhMetaFileBits(emf, size, object.picture.data()) == size;
}

bool OleItemStorageImage(IStorage* storage, PlatformEmbeddedObject& object)
{
    HGLOBAL image = nullptr;
    if (FAILED(ReadClassStg(storage, &object.clsid)) || FAILED(PlatformWriteStorageImage(storage, &image)))
        return false;
    const auto* p = static_cast<const BYTE*>(::GlobalLock(image));
    // The bytes are copied out, so the global block can be freed straight away.
    object.data.assign(p, p + ::GlobalSize(image));
    ::GlobalUnlock(image);
    ::GlobalFree(image);
    return true;
}
} // namespace

// Builds an embedded object from the storage's bytes and the given picture, then loads it as if it
// had been read from a stored block. The item must belong to a document of the program's own
// class.
BOOL epOleItem::CreateFromStorageWithPicture(IStorage* storage, esImageSheetrmation* picture)
{
    COleDocument* container = GetDocument();
    if (!storage || !picture || !OleItemInProgramDocument(container)) return FALSE;
    PlatformEmbeddedObject object;
    // The storage is read before the picture is taken, so a bad storage leaves the picture with
    // the caller. Past the next step a picture in one of the three formats is used up even if
    // something later fails.
    if (!OleItemStorageImage(storage, object)) return FALSE;
    HENHMETAFILE emf = OleItemTakePicture(*picture);
    if (!emf) return FALSE;
    const bool pictured = OleItemPictureOf(emf, object);
    ::DeleteEnhMetaFile(emf);
    HGLOBAL block = pictured ? PlatformWriteEmbeddedObject(object) : nullptr;
    if (!block) return FALSE;
    const BOOL made = PlatformSetObject(::GlobalLock(block), ::GlobalSize(block));
    ::GlobalUnlock(block);
    ::GlobalFree(block);
    if (!made || !FinishCreate(S_OK)) return FALSE;
    // The number is drawn only once the object stands, so failed attempts use none up.
    m_dwItemNumber = container->GetNewItemNumber();
    // This can be FALSE with the object already in place, when it has no cached extent.
    return UpdateExtent();
}

// Records the object's picture anew in a metafile whose frame is the stored content size, whatever
// frame the picture itself has. The caller owns the result.
Gdiplus::Metafile* epOleItem::DrawToPicture() const
{
    HDC ref = eg_gui::CreateOleContext(nullptr);
    if (!ref) return nullptr;
    // The frame is in HIMETRIC, the content extent in document units (four per HIMETRIC).
    const RECT frame{0, 0, m_sizeContent.cx / kOleItemUnitsPerHimetric, m_sizeContent.cy / kOleItemUnitsPerHimetric};
    // The description is a list of strings ended by an empty one.
    HDC rec = ::CreateEnhMetaFileW(ref, nullptr, &frame, u"temp\0");
    HENHMETAFILE emf = nullptr;
    if (rec)
    {
        // Without a picture the recording is closed empty but still has its frame.
        if (HENHMETAFILE own = PlatformGetPicture())
        {
            // Played into the frame's extent in the recorder's own units (its pixels).
            const auto pixels = [rec](LONG himetric, int res, int mm) {
                // On a device of 1920 pixels over 508 mm, 2540 HIMETRIC give 2540 * 1920 / 50800 =
                // 96 pixels. The product is taken in 64 bits, and a device that reports no
                // millimetres gives 0 instead of a division by zero.
                return mm > 0 ? (LONG)((LONGLONG)himetric * ::GetDeviceCaps(rec, res) / (mm * 100LL)) : 0;
            };
            const RECT bounds{0, 0, pixels(frame.right, HORZRES, ::GetDeviceCaps(rec, HORZSIZE)),
                              pixels(frame.bottom, VERTRES, ::GetDeviceCaps(rec, VERTSIZE))};
            ::PlayEnhMetaFile(rec, own, &bounds);
            ::DeleteEnhMetaFile(own);
        }
        // Closing also ends the recording context, so only ref is left to delete.
        emf = ::CloseEnhMetaFile(rec);
    }
    ::DeleteDC(ref);
    return emf ? new Gdiplus::Metafile(emf, TRUE) : nullptr;
}
