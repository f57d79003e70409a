// Embedded objects as this platform keeps them: the block they travel in and the object a client
// item holds.
#include "platform/ole/include/oleembed.h"
#include "platform/ole/src/ole_bytes.h"
#include "platform/ole/src/ole_comparts.h"

#include <windows.h>

#include <cstring>

namespace
{
const BYTE kEmbedSignature[4] = {'V', 'O', 'B', 'J'};
const DWORD kEmbedVersion = 1;
// Signature, version, class id, extent, and the two lengths.
const SIZE_T kEmbedFixedBytes = 4 + 4 + 16 + 8 + 4 + 4;

// Rejects zero and negative sizes as well as large ones. A stored size above 0x7FFFFFFF turns
// negative as a LONG and so fails here too.
bool ExtentInRange(SIZE extent)
{
    return extent.cx > 0 && extent.cy > 0 && extent.cx <= kPlatformMaxObjectExtent &&
           extent.cy <= kPlatformMaxObjectExtent;
}

// No bytes means no picture, which is allowed. Others must be accepted by SetEnhMetaFileBits; the
// metafile made for the test is deleted at once.
bool IsPicture(const std::vector<BYTE>& bytes)
{
    if (bytes.empty()) return true;
    HENHMETAFILE emf = SetEnhMetaFileBits((UINT)bytes.size(), bytes.data());
    if (!emf) return false;
    DeleteEnhMetaFile(emf);
    return true;
}

} // namespace

// The caller owns the returned block. Each variable part follows its own length, so 100 bytes of
// data and 20 of picture make 40 + 100 + 20 = 160 bytes.
HGLOBAL PlatformWriteEmbeddedObject(const PlatformEmbeddedObject& object)
{
    // The lengths are stored in 32 bits; a longer part is refused rather than cut.
    if (!ExtentInRange(object.extent) || object.data.size() > 0xFFFFFFFFu || object.picture.size() > 0xFFFFFFFFu)
        return nullptr;
    std::vector<BYTE> out;
    out.reserve(kEmbedFixedBytes + object.data.size() + object.picture.size());
    ole::PutBytes(out, kEmbedSignature, 4);
    ole::PutDWord(out, kEmbedVersion);
    ole::PutClsid(out, object.clsid);
    ole::PutDWord(out, (DWORD)object.extent.cx);
    ole::PutDWord(out, (DWORD)object.extent.cy);
    ole::PutDWord(out, (DWORD)object.data.size());
    ole::PutBytes(out, object.data.data(), object.data.size());
    ole::PutDWord(out, (DWORD)object.picture.size());
    ole::PutBytes(out, object.picture.data(), object.picture.size());
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, out.size());
    if (!block) return nullptr;
    std::memcpy(GlobalLock(block), out.data(), out.size());
    GlobalUnlock(block);
    return block;
}

// Everything is read into a local first, so object is unchanged when FALSE is returned. Bytes
// after the picture are ignored, as a global block can be larger than was asked for.
BOOL PlatformReadEmbeddedObject(const void* block, SIZE_T size, PlatformEmbeddedObject& object)
{
    if (!block || size < kEmbedFixedBytes) return FALSE;
    ole::ByteReader in(static_cast<const BYTE*>(block), size);
    BYTE signature[4];
    DWORD version = 0, cx = 0, cy = 0;
    PlatformEmbeddedObject read;
    // Signature and version come first, so that a foreign block or another layout is refused
    // before its fields are interpreted.
    if (!in.Bytes(signature, 4) || std::memcmp(signature, kEmbedSignature, 4) != 0) return FALSE;
    if (!in.DWord(version) || version != kEmbedVersion) return FALSE;
    if (!in.Clsid(read.clsid)) return FALSE;
    if (!in.DWord(cx) || !in.DWord(cy)) return FALSE;
    read.extent = SIZE{(LONG)cx, (LONG)cy};
    if (!ExtentInRange(read.extent)) return FALSE;
    if (!in.Counted(read.data) || !in.Counted(read.picture)) return FALSE;
    if (!IsPicture(read.picture)) return FALSE;
    object = std::move(read);
    return TRUE;
}

PlatformStoredObject* PlatformStoredObject::Create(PlatformEmbeddedObject object)
{
    return new PlatformStoredObject(std::move(object));
}

HRESULT STDMETHODCALLTYPE PlatformStoredObject::QueryInterface(REFIID iid, void** object)
{
    return ole::QueryOne<IOleObject>(this, iid, object, {&IID_IOleObject});
}

// A null argument keeps the name set before.
HRESULT STDMETHODCALLTYPE PlatformStoredObject::SetHostNames(LPCOLESTR containerApp, LPCOLESTR containerObj)
{
    if (containerApp) m_app = containerApp;
    if (containerObj) m_document = containerObj;
    return S_OK;
}
