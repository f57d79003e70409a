// Embedded objects as this platform keeps them: the block they travel in and the object a client
// item holds.
#include "platform/ole/include/oleembed.h"

#include <windows.h>

#include <cstring>

namespace
{
const BYTE kEmbedSignature[4] = {'V', 'O', 'B', 'J'};
const DWORD kEmbedVersion = 1;
// Signature, version, class id, extent, and the two lengths.
const SIZE_T kEmbedFixedBytes = 4 + 4 + 16 + 8 + 4 + 4;

bool ExtentInRange(SIZE extent)
{
    return extent.cx > 0 && extent.cy > 0 && extent.cx <= kPlatformMaxObjectExtent &&
           extent.cy <= kPlatformMaxObjectExtent;
}

bool IsPicture(const std::vector<BYTE>& bytes)
{
    if (bytes.empty()) return true;
    HENHMETAFILE emf = SetEnhMetaFileBits((UINT)bytes.size(), bytes.data());
    if (!emf) return false;
    DeleteEnhMetaFile(emf);
    return true;
}

void Put(std::vector<BYTE>& out, const void* p, size_t n)
{
    const auto* b = static_cast<const BYTE*>(p);
    out.insert(out.end(), b, b + n);
}

void PutDWord(std::vector<BYTE>& out, DWORD v)
{
    const BYTE b[4] = {(BYTE)v, (BYTE)(v >> 8), (BYTE)(v >> 16), (BYTE)(v >> 24)};
    Put(out, b, 4);
}

// Reads within the block only; every read after a failed one fails too.
class BlockReader
{
public:
    BlockReader(const BYTE* p, SIZE_T n) : m_p(p), m_left(n) {}
    bool Bytes(void* out, SIZE_T n)
    {
        if (!m_ok || n > m_left) return m_ok = false;
        if (n) std::memcpy(out, m_p, n);
        m_p += n;
        m_left -= n;
        return true;
    }
    bool DWord(DWORD& v)
    {
        BYTE b[4];
        if (!Bytes(b, 4)) return false;
        v = (DWORD)b[0] | (DWORD)b[1] << 8 | (DWORD)b[2] << 16 | (DWORD)b[3] << 24;
        return true;
    }
    // A length and that many bytes; the length is checked against what is left before any
    // memory is taken for it.
    bool Counted(std::vector<BYTE>& out)
    {
        DWORD n = 0;
        if (!DWord(n) || n > m_left) return m_ok = false;
        out.assign(m_p, m_p + n);
        m_p += n;
        m_left -= n;
        return true;
    }

private:
    const BYTE* m_p;
    SIZE_T m_left;
    bool m_ok = true;
};
} // namespace

HGLOBAL PlatformWriteEmbeddedObject(const PlatformEmbeddedObject& object)
{
    if (!ExtentInRange(object.extent) || object.data.size() > 0xFFFFFFFFu || object.picture.size() > 0xFFFFFFFFu)
        return nullptr;
    std::vector<BYTE> out;
    out.reserve(kEmbedFixedBytes + object.data.size() + object.picture.size());
    Put(out, kEmbedSignature, 4);
    PutDWord(out, kEmbedVersion);
    PutDWord(out, object.clsid.Data1);
    PutDWord(out, (DWORD)object.clsid.Data2 | (DWORD)object.clsid.Data3 << 16);
    Put(out, object.clsid.Data4, 8);
    PutDWord(out, (DWORD)object.extent.cx);
    PutDWord(out, (DWORD)object.extent.cy);
    PutDWord(out, (DWORD)object.data.size());
    Put(out, object.data.data(), object.data.size());
    PutDWord(out, (DWORD)object.picture.size());
    Put(out, object.picture.data(), object.picture.size());
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, out.size());
    if (!block) return nullptr;
    std::memcpy(GlobalLock(block), out.data(), out.size());
    GlobalUnlock(block);
    return block;
}

BOOL PlatformReadEmbeddedObject(const void* block, SIZE_T size, PlatformEmbeddedObject& object)
{
    if (!block || size < kEmbedFixedBytes) return FALSE;
    BlockReader in(static_cast<const BYTE*>(block), size);
    BYTE signature[4];
    DWORD version = 0, d2d3 = 0, cx = 0, cy = 0;
    PlatformEmbeddedObject read;
    if (!in.Bytes(signature, 4) || std::memcmp(signature, kEmbedSignature, 4) != 0) return FALSE;
    if (!in.DWord(version) || version != kEmbedVersion) return FALSE;
    if (!in.DWord(read.clsid.Data1) || !in.DWord(d2d3) || !in.Bytes(read.clsid.Data4, 8)) return FALSE;
    read.clsid.Data2 = (WORD)d2d3;
    read.clsid.Data3 = (WORD)(d2d3 >> 16);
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
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IOleObject)) return E_NOINTERFACE;
    *object = static_cast<IOleObject*>(this);
    AddRef();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE PlatformStoredObject::SetHostNames(LPCOLESTR containerApp, LPCOLESTR containerObj)
{
    if (containerApp) m_app = containerApp;
    if (containerObj) m_document = containerObj;
    return S_OK;
}
