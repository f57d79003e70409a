#include "document/core/esdtimg.h"
#include <objidl.h>
#include <cstring>
#include "base/zarchive.h"
#include "base/zfile.h"
#include "base/zsystem.h"
#include "document/core/ephost.h"
#include "document/core/eshelper.h"
#include "document/core/esobject.h"
#include "document/core/esundo.h"
#include "document/style/esimagesheet.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/egimageaide.h"

namespace
{
// The stored kind of a metafile in the old record; any other value is a bitmap.
const DWORD kOldMetafileMarker = 0xFFFFFFFF;
// Bitmaps above this size are tried as JPEG when they have no transparent pixel.
const SIZE_T kRecompressAbove = 102400;
// The sheet version from which entries store the full picture record, and the last one whose
// entries carry no description.
const DWORD kFullRecordSheet = 0x02000938;
const DWORD kNoDescriptionSheet = 0x0106070A;

void WriteGuid(zArchive& ar, const GUID& g)
{
    ar << (unsigned int)g.Data1 << (unsigned short)g.Data2 << (unsigned short)g.Data3;
    for (int i = 0; i < 8; i++)
        ar.WriteByte(g.Data4[i]);
}

void ReadGuid(zArchive& ar, GUID& g)
{
    g.Data1 = ar.ReadDWord();
    g.Data2 = ar.ReadWord();
    g.Data3 = ar.ReadWord();
    for (int i = 0; i < 8; i++)
        g.Data4[i] = ar.ReadByte();
}

bool SameGuid(const GUID& a, const GUID& b)
{
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}

// Decodes a block without taking it (the stream leaves the block alone); null when the bytes
// are no picture.
Gdiplus::Image* Decode(HGLOBAL block)
{
    IStream* stream = nullptr;
    if (CreateStreamOnHGlobal(block, FALSE, &stream) != S_OK || !stream) return nullptr;
    Gdiplus::Image* image = Gdiplus::Image::FromStream(stream, FALSE);
    stream->Release();
    if (image && image->GetLastStatus() != Gdiplus::Ok)
    {
        delete image;
        image = nullptr;
    }
    return image;
}

SIZE_T BlockSize(HGLOBAL block)
{
    return block ? GlobalSize(block) : 0;
}

// Whether the two blocks hold the same bytes.
bool SameBytes(HGLOBAL a, HGLOBAL b)
{
    const SIZE_T n = BlockSize(a);
    if (n != BlockSize(b)) return false;
    if (n == 0) return true;
    const void* pa = GlobalLock(a);
    const void* pb = GlobalLock(b);
    const bool same = pa && pb && std::memcmp(pa, pb, n) == 0;
    if (pa) GlobalUnlock(a);
    if (pb) GlobalUnlock(b);
    return same;
}

// A Windows metafile as an enhanced one: the new metafile and its bytes, or false (nothing made).
bool ToEnhanced(Gdiplus::Metafile* wmf, Gdiplus::Metafile*& emf, HGLOBAL& bytes)
{
    HENHMETAFILE handle = eg_gi::ImageAide::CreateEnhMetaFileFrom(wmf);
    if (!handle) return false;
    emf = new Gdiplus::Metafile(handle, TRUE);
    bytes = eg_gi::ImageAide::GetImageData(emf);
    if (!bytes)
    {
        delete emf;
        emf = nullptr;
        return false;
    }
    return true;
}

// The block as JPEG when that is smaller and decodes again: the new block and picture, else
// false (nothing changed).
bool ToSmallerJpeg(Gdiplus::Image* image, SIZE_T size, HGLOBAL& bytes, Gdiplus::Image*& decoded)
{
    GUID jpeg = Gdiplus::ImageFormatJPEG;
    HGLOBAL encoded = eg_gi::ImageAide::GetImageData(image, jpeg);
    if (!encoded) return false;
    if (BlockSize(encoded) < size)
    {
        if (Gdiplus::Image* again = Decode(encoded))
        {
            bytes = encoded;
            decoded = again;
            return true;
        }
    }
    GlobalFree(encoded);
    return false;
}
} // namespace

const WCHAR esDtImg::classid_esDtImg[] = u"esDtImg";
ZOBJECT_IDENTITY(esDtImg, eg_gi::eg_orgimg)

esDtImg::esDtImg(HGLOBAL data, DWORD kind) : eg_orgimg(data), m_dwKind(kind) {}

esDtImg::esDtImg(HGLOBAL data, const GUID& format, Gdiplus::Image* image)
    : eg_orgimg(data, format, image), m_dwKind(image ? (DWORD)image->GetType() : 0)
{
    // Only the decoded picture is redrawn; the bytes stay the ones given.
    if (image) NormalizeImage();
}

DWORD esDtImg::GetKind() const
{
    return GetType() != Gdiplus::ImageTypeUnknown ? (DWORD)GetType() : m_dwKind;
}

SIZE_T esDtImg::GetDataSize()
{
    SIZE_T n = 0;
    ReadData([&](void*, int size) { n = (SIZE_T)size; });
    return n;
}

esDtImg* esDtImg::FromFile(const WCHAR* path, int showMessages)
{
    if (!path || !epFileExist(path, showMessages)) return nullptr;
    zFile file;
    if (!file.Open(path, zFile::modeRead, 1))
    {
        esMsgBox(3802, MB_ICONINFORMATION);
        return nullptr;
    }
    // The size is asked of the handle in 64 bits: the file's own 32-bit length would let a
    // file of 4 GiB and more pass as a small one.
    LARGE_INTEGER size{};
    const bool known = GetFileSizeEx(file.GetHandle(), &size) != 0;
    HGLOBAL block = nullptr;
    if (known && size.QuadPart > 0 && size.QuadPart <= ES_IMAGE_FILE_LIMIT)
        block = GlobalAlloc(GMEM_FIXED, (SIZE_T)size.QuadPart);
    if (!block)
    {
        if (showMessages) esMsgBox(2593, MB_ICONSTOP);
        return nullptr;
    }
    void* bytes = GlobalLock(block);
    const int read = bytes ? file.Read(bytes, (unsigned)size.QuadPart) : 0;
    if (bytes) GlobalUnlock(block);
    if (read != 1)
    {
        GlobalFree(block);
        if (showMessages) esMsgBox(2593, MB_ICONSTOP);
        return nullptr;
    }
    return FromData(block);
}

esDtImg* esDtImg::FromData(HGLOBAL data)
{
    if (!data) return nullptr;
    Gdiplus::Image* image = Decode(data);
    if (!image || image->GetType() == Gdiplus::ImageTypeUnknown || image->GetFlags() == 0)
    {
        delete image;
        GlobalFree(data);
        return nullptr;
    }
    GUID format{};
    image->GetRawFormat(&format);
    if (image->GetType() == Gdiplus::ImageTypeMetafile)
    {
        auto* metafile = static_cast<Gdiplus::Metafile*>(image);
        Gdiplus::MetafileHeader header;
        if (metafile->GetMetafileHeader(&header) != Gdiplus::Ok || header.Type == 0)
        {
            delete image;
            GlobalFree(data);
            return nullptr;
        }
        if (header.Type == Gdiplus::MetafileTypeWmf || header.Type == Gdiplus::MetafileTypeWmfPlaceable)
        {
            Gdiplus::Metafile* emf = nullptr;
            HGLOBAL bytes = nullptr;
            if (ToEnhanced(metafile, emf, bytes))
            {
                delete image;
                GlobalFree(data);
                image = emf;
                data = bytes;
                emf->GetRawFormat(&format);
            }
        }
    }
    else if (image->GetType() == Gdiplus::ImageTypeBitmap)
    {
        const SIZE_T size = BlockSize(data);
        if (size > kRecompressAbove && !SameGuid(format, Gdiplus::ImageFormatJPEG) &&
            IsOpacityBitmap(static_cast<Gdiplus::Bitmap*>(image)))
        {
            HGLOBAL bytes = nullptr;
            Gdiplus::Image* decoded = nullptr;
            if (ToSmallerJpeg(image, size, bytes, decoded))
            {
                delete image;
                GlobalFree(data);
                image = decoded;
                data = bytes;
                format = Gdiplus::ImageFormatJPEG;
            }
        }
    }
    else
    {
        delete image;
        GlobalFree(data);
        return nullptr;
    }
    return new esDtImg(data, format, image);
}

esDtImg* esDtImg::FromImage(Gdiplus::Image* image)
{
    if (!image) return nullptr;
    if (image->GetFlags() == 0 && image->GetType() == Gdiplus::ImageTypeUnknown)
    {
        delete image;
        return nullptr;
    }
    GUID format{};
    image->GetRawFormat(&format);
    if (image->GetType() == Gdiplus::ImageTypeBitmap && !SameGuid(format, Gdiplus::ImageFormatGIF) &&
        !SameGuid(format, Gdiplus::ImageFormatJPEG) && !SameGuid(format, Gdiplus::ImageFormatTIFF) &&
        !SameGuid(format, Gdiplus::ImageFormatPNG))
        format = Gdiplus::ImageFormatJPEG;
    return FromImage(image, format);
}

esDtImg* esDtImg::FromImage(Gdiplus::Image* image, GUID& format)
{
    if (!image) return nullptr;
    HGLOBAL bytes = eg_gi::ImageAide::GetImageData(image, format);
    if (!bytes)
    {
        delete image;
        return nullptr;
    }
    return new esDtImg(bytes, format, image);
}

HGLOBAL esDtImg::ReadBlock(zArchive& ar)
{
    const int n = ar.ReadInt32();
    // The count is outside input: checked against what the archive still holds before any
    // allocation, so that a damaged count fails here rather than as a huge block.
    const LONG left = (LONG)ar.GetBufferSize() - ar.GetPosition();
    if (n <= 0 || n > left) zApiThrowMemoryException();
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, (SIZE_T)n);
    if (!block) zApiThrowMemoryException();
    void* bytes = GlobalLock(block);
    if (!bytes)
    {
        GlobalFree(block);
        zApiThrowMemoryException();
    }
    const LONG got = ar.Read(bytes, (DWORD)n);
    GlobalUnlock(block);
    if (got != n)
    {
        GlobalFree(block);
        zApiThrowMemoryException();
    }
    return block;
}

void esDtImg::WriteBlock(zArchive& ar)
{
    int written = 0;
    ReadData([&](void* data, int size) {
        ar.WriteInt32(size);
        ar.Write(data, (DWORD)size);
        written = 1;
    });
    // A picture without bytes has no record that could be read back.
    if (!written) zApiThrowMemoryException();
}

esDtImg* esDtImg::FromArchive(zArchive& ar, DWORD version)
{
    DWORD kind = 0;
    if (version < ES_IMAGE_RECORD)
    {
        kind = ar.ReadDWord() == kOldMetafileMarker ? 2 : 1;
    }
    else
    {
        kind = (DWORD)ar.ReadInt32();
        GUID format;
        ReadGuid(ar, format);
        // Type, format, size and digest are all known again from the bytes, which are what
        // counts: a stored digest that differs from the bytes' own is not believed.
        ar.ReadDWord();
        ar.ReadDWord();
        eg_gi::egMd5 stored;
        stored.Serialize(ar);
    }
    return new esDtImg(ReadBlock(ar), kind);
}

void esDtImg::Serialize(zArchive& ar, DWORD version)
{
    if (version <= ES_IMAGE_RECORD_OLD)
    {
        ar << (unsigned int)(GetKind() == 2 ? kOldMetafileMarker : 0);
    }
    else
    {
        ar.WriteInt32((int)GetKind());
        WriteGuid(ar, GetRawFormat());
        ar << (unsigned int)GetWidth() << (unsigned int)GetHeight();
        eg_gi::egMd5 digest(GetMD5());
        digest.Serialize(ar);
    }
    WriteBlock(ar);
}

int esDtImg::IsEqual(esDtImg* other)
{
    if (!other) return 0;
    if (other == this) return 1;
    if (!GetMD5().IsEqual(other->GetMD5()) || GetMD5().GetCountLow() != other->GetMD5().GetCountLow() ||
        GetMD5().GetCountHigh() != other->GetMD5().GetCountHigh())
        return 0;
    // Equal digests are confirmed by the bytes themselves: two pictures are never merged on
    // the digest's word alone.
    int same = 0;
    ReadData([&](void* mine, int size) {
        other->ReadData([&](void* theirs, int theirSize) {
            same = size == theirSize && std::memcmp(mine, theirs, (size_t)size) == 0;
        });
    });
    return same;
}

int esDtImg::IsOpacityBitmap(Gdiplus::Bitmap* bitmap)
{
    if (!bitmap) return 1;
    Gdiplus::Rect all(0, 0, (INT)bitmap->GetWidth(), (INT)bitmap->GetHeight());
    Gdiplus::BitmapData bits{};
    if (bitmap->LockBits(&all, Gdiplus::ImageLockModeRead, Gdiplus::PixelFormat32bppARGB, &bits) != Gdiplus::Ok) return 1;
    int opaque = 1;
    for (UINT y = 0; opaque && y < bits.Height; y++)
    {
        const auto* row = reinterpret_cast<const DWORD*>(static_cast<const BYTE*>(bits.Scan0) + (ptrdiff_t)y * bits.Stride);
        for (UINT x = 0; x < bits.Width; x++)
            if (row[x] < 0xFF000000u)
            {
                opaque = 0;
                break;
            }
    }
    bitmap->UnlockBits(&bits);
    return opaque;
}

// ---------------------------------------------------------------- list entries

esImageObj::esImageObj(esDtImg* image)
{
    Attach(image);
}

esImageObj::~esImageObj()
{
    if (m_pImage) m_pImage->Release();
}

void esImageObj::Attach(esDtImg* image)
{
    if (image) image->AddRef();
    if (m_pImage) m_pImage->Release();
    m_pImage = image;
}

int esImageObj::GetType() const
{
    return m_pImage ? (int)m_pImage->GetKind() : 0;
}

esImageObj* esImageObj::Clone() const
{
    auto* copy = new esImageObj(m_pImage);
    copy->m_nReserved = m_nReserved;
    copy->m_nImageDesc = m_nImageDesc;
    return copy;
}

int esImageObj::IsEqual(const esImageObj* other) const
{
    if (!other) return 0;
    if (m_pImage == other->m_pImage) return 1;
    if (!m_pImage || !other->m_pImage) return 0;
    return m_pImage->IsEqual(other->m_pImage) ? 1 : 0;
}

int esImageObj::IsEqualImage(Gdiplus::Image* a, Gdiplus::Image* b)
{
    if (!a || !b) return 0;
    if (a->GetWidth() != b->GetWidth() || a->GetHeight() != b->GetHeight() ||
        a->GetPixelFormat() != b->GetPixelFormat() || a->GetType() != b->GetType())
        return 0;
    HGLOBAL da = eg_gi::ImageAide::GetImageData(a, (const WCHAR*)nullptr);
    HGLOBAL db = eg_gi::ImageAide::GetImageData(b, (const WCHAR*)nullptr);
    const int same = da && db && SameBytes(da, db) ? 1 : 0;
    if (da) GlobalFree(da);
    if (db) GlobalFree(db);
    return same;
}

void esImageObj::Serialize(zArchive& ar, esStyleSheet* sheet, WORD)
{
    const DWORD version = esStyleSheet::version(sheet);
    const DWORD record = version >= kFullRecordSheet ? ES_IMAGE_RECORD : ES_IMAGE_RECORD_OLD;
    if (ar.IsStoring())
    {
        if (!m_pImage) zApiThrowMemoryException();
        m_pImage->Serialize(ar, record);
        ar.WriteInt32(m_nImageDesc);
        return;
    }
    Attach(esDtImg::FromArchive(ar, record));
    m_nImageDesc = version > kNoDescriptionSheet ? ar.ReadInt32() : -1;
}

esImageObj* esImageObj::Read(zArchive& ar, esStyleSheet* sheet)
{
    WORD index = ar.ReadWord();
    if (index == 0xFFFF) return nullptr;
    esImageSheet* list = nullptr;
    if (sheet)
    {
        list = sheet->GetImageSheet();
        list->Update(index);
    }
    else if (esUndo* undo = esObject::GetUndo())
    {
        if (esStyleSheet* own = undo->GetStyleSheet()) list = own->GetImageSheet();
    }
    // The list's own look-up answers its first entry for any index it does not hold; a
    // reference to a missing entry is no picture, not some other picture.
    if (!list || index >= list->GetCount()) return nullptr;
    return list->GetStyleObj(index);
}

esImageObj* esImageObj::SafeAdd(esStyleSheet* sheet, esImageObj* obj)
{
    if (!sheet || !obj) return obj;
    esImageSheet* list = sheet->GetImageSheet();
    const int index = list->GetIndex(obj);
    return index >= 0 ? list->GetStyleObj(index) : nullptr;
}
