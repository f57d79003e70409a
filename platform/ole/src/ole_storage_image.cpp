// A storage's image: written through the storage's own interface, so any storage has one; read
// into a new memory storage with every count and length bounded by the bytes that remain.
#include "platform/ole/include/ole2.h"
#include "platform/ole/src/ole_bytes.h"

#include <cstring>
#include <string>
#include <vector>

namespace ole
{
namespace
{
const BYTE kImageSignature[4] = {'V', 'S', 'T', 'G'};
const DWORD kImageVersion = 1;
// The root is read and written at depth 0 and a depth of 32 still passes, so an image holds at
// most 33 nested levels. Both directions test the same limit, which also bounds their recursion.
const int kImageMaxDepth = 32;
const DWORD kImageMaxName = 31;
// The smallest element: its type, its name's length and one unit, and a length or a class id
// with a count.
const SIZE_T kImageMinElement = 4 + 4 + 2 + 4;

// Appends a 32-bit length and then the stream's bytes. On failure a partial record may stay in
// out, so callers must drop the whole buffer.
HRESULT WriteStreamBytes(IStorage* storage, LPCWSTR name, std::vector<BYTE>& out)
{
    IStream* stream = nullptr;
    HRESULT hr = storage->OpenStream(name, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream);
    if (FAILED(hr)) return hr;
    STATSTG stat;
    hr = stream->Stat(&stat, STATFLAG_NONAME);
    // The length field has 32 bits, so a larger stream is refused here before the cast below could
    // cut its size short.
    if (SUCCEEDED(hr) && stat.cbSize.QuadPart > 0xFFFFFFFFull) hr = STG_E_MEDIUMFULL;
    if (SUCCEEDED(hr))
    {
        const DWORD size = (DWORD)stat.cbSize.QuadPart;
        PutDWord(out, size);
        const size_t at = out.size();
        out.resize(at + size);
        ULONG read = 0;
        // Reading starts wherever OpenStream left the position, so the full size arrives only if
        // streams open at their beginning. Fewer bytes than Stat promised fail the write, since
        // the length is already recorded.
        if (size) hr = stream->Read(out.data() + at, size, &read);
        if (SUCCEEDED(hr) && read != size) hr = STG_E_INVALIDHEADER;
    }
    stream->Release();
    return hr;
}

HRESULT WriteStorage(IStorage* storage, std::vector<BYTE>& out, int depth);

// Writes type, name length in UTF-16 units, the units low byte first, then the content.
// ReadElement consumes the fields in this same order, so the two must change together.
HRESULT WriteElement(IStorage* storage, const STATSTG& stat, std::vector<BYTE>& out, int depth)
{
    const std::u16string name(stat.pwcsName);
    PutDWord(out, stat.type);
    PutDWord(out, (DWORD)name.size());
    for (char16_t c : name)
    {
        const BYTE b[2] = {(BYTE)c, (BYTE)(c >> 8)};
        PutBytes(out, b, 2);
    }
    if (stat.type == STGTY_STREAM) return WriteStreamBytes(storage, stat.pwcsName, out);
    IStorage* sub = nullptr;
    HRESULT hr = storage->OpenStorage(stat.pwcsName, nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0, &sub);
    if (FAILED(hr)) return hr;
    hr = WriteStorage(sub, out, depth + 1);
    sub->Release();
    return hr;
}

// Writes the class id, an element count and the elements, recursing through WriteElement for each
// sub-storage.
HRESULT WriteStorage(IStorage* storage, std::vector<BYTE>& out, int depth)
{
    if (depth > kImageMaxDepth) return STG_E_INVALIDHEADER;
    STATSTG self;
    HRESULT hr = storage->Stat(&self, STATFLAG_NONAME);
    if (FAILED(hr)) return hr;
    PutClsid(out, self.clsid);
    IEnumSTATSTG* elements = nullptr;
    hr = storage->EnumElements(0, nullptr, 0, &elements);
    if (FAILED(hr)) return hr;
    const size_t countAt = out.size();
    // The count isn't known until the enumeration ends, so four zero bytes hold its place. An
    // offset is kept rather than a pointer because out reallocates as it grows.
    PutDWord(out, 0);
    DWORD count = 0;
    STATSTG stat;
    ULONG fetched = 0;
    HRESULT next = S_OK;
    // Testing hr first stops the loop after a failed element without fetching another, whose name
    // would then need freeing.
    while (SUCCEEDED(hr) && (next = elements->Next(1, &stat, &fetched)) == S_OK && fetched == 1)
    {
        if (stat.type == STGTY_STREAM || stat.type == STGTY_STORAGE)
        {
            hr = WriteElement(storage, stat, out, depth);
            // Elements of other types are skipped and not counted, so the count matches the
            // records that follow.
            ++count;
        }
        // The enumerator allocates each name for its caller. It is freed after WriteElement, which
        // still uses it, and for skipped elements too.
        CoTaskMemFree(stat.pwcsName);
    }
    elements->Release();
    // An enumeration that failed part way would leave elements out.
    if (SUCCEEDED(hr) && FAILED(next)) hr = next;
    // Fills in the reserved count low byte first: 258 elements become 02 01 00 00.
    for (int i = 0; i < 4; ++i) out[countAt + i] = (BYTE)(count >> (8 * i));
    return hr;
}

HRESULT ReadStorage(ByteReader& in, IStorage* storage, int depth);

HRESULT ReadElement(ByteReader& in, IStorage* storage, int depth)
{
    DWORD type = 0, length = 0;
    if (!in.DWord(type) || !in.DWord(length)) return STG_E_INVALIDHEADER;
    if ((type != STGTY_STREAM && type != STGTY_STORAGE) || length == 0 || length > kImageMaxName)
        return STG_E_INVALIDHEADER;
    // Zero-filled with one unit beyond the longest name, so the name is terminated even at 31
    // units.
    WCHAR name[kImageMaxName + 1] = {};
    for (DWORD i = 0; i < length; ++i)
    {
        BYTE b[2];
        if (!in.Bytes(b, 2)) return STG_E_INVALIDHEADER;
        name[i] = (WCHAR)(b[0] | b[1] << 8);
    }
    // Names are unique: a repeated one is damage, not a replacement.
    const DWORD mode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
    if (type == STGTY_STORAGE)
    {
        IStorage* sub = nullptr;
        HRESULT hr = storage->CreateStorage(name, mode, 0, 0, &sub);
        // Running out of memory is passed on as it is. Other failures, such as a repeated name or
        // one the storage refuses, mean a damaged image.
        if (FAILED(hr)) return hr == STG_E_INSUFFICIENTMEMORY ? hr : STG_E_INVALIDHEADER;
        hr = ReadStorage(in, sub, depth + 1);
        sub->Release();
        return hr;
    }
    DWORD size = 0;
    // The length must fit in what remains before the stream is made, because Write below takes
    // size bytes straight from the image.
    if (!in.DWord(size) || !in.Fits(size)) return STG_E_INVALIDHEADER;
    IStream* stream = nullptr;
    HRESULT hr = storage->CreateStream(name, mode, 0, 0, &stream);
    if (FAILED(hr)) return hr == STG_E_INSUFFICIENTMEMORY ? hr : STG_E_INVALIDHEADER;
    ULONG written = 0;
    if (size) hr = stream->Write(in.At(), size, &written);
    stream->Release();
    if (FAILED(hr)) return hr;
    // Write took its bytes through At, so the reader is moved past them here to reach the next
    // element.
    in.Skip(size);
    return S_OK;
}

HRESULT ReadStorage(ByteReader& in, IStorage* storage, int depth)
{
    if (depth > kImageMaxDepth) return STG_E_INVALIDHEADER;
    CLSID clsid{};
    DWORD count = 0;
    if (!in.Clsid(clsid) || !in.DWord(count)) return STG_E_INVALIDHEADER;
    // Refuses an impossible count before any element is made. With 100 bytes left, 100 / 14 allows
    // 7 elements, so a count of 8 fails at once.
    if (count > in.Left() / kImageMinElement) return STG_E_INVALIDHEADER;
    storage->SetClass(clsid);
    for (DWORD i = 0; i < count; ++i)
    {
        HRESULT hr = ReadElement(in, storage, depth);
        if (FAILED(hr)) return hr;
    }
    return S_OK;
}
} // namespace
} // namespace ole

// On success the caller owns the returned block. The output is cleared before the storage is
// checked, so later failures leave it null.
HRESULT WINAPI PlatformWriteStorageImage(IStorage* storage, HGLOBAL* image)
{
    if (!image) return E_INVALIDARG;
    *image = nullptr;
    if (!storage) return E_INVALIDARG;
    std::vector<BYTE> out;
    ole::PutBytes(out, ole::kImageSignature, 4);
    ole::PutDWord(out, ole::kImageVersion);
    HRESULT hr = ole::WriteStorage(storage, out, 0);
    if (FAILED(hr)) return hr;
    // The header has already been appended, so the size is above zero even for an empty storage.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, out.size());
    if (!block) return E_OUTOFMEMORY;
    std::memcpy(GlobalLock(block), out.data(), out.size());
    GlobalUnlock(block);
    *image = block;
    return S_OK;
}

HRESULT WINAPI PlatformReadStorageImage(const void* image, SIZE_T size, IStorage** storage)
{
    if (!storage) return E_INVALIDARG;
    *storage = nullptr;
    if (!image) return E_INVALIDARG;
    ole::ByteReader in(static_cast<const BYTE*>(image), size);
    BYTE signature[4];
    DWORD version = 0;
    if (!in.Bytes(signature, 4) || std::memcmp(signature, ole::kImageSignature, 4) != 0 || !in.DWord(version) ||
        version != ole::kImageVersion)
        return STG_E_INVALIDHEADER;
    IStorage* made = nullptr;
    HRESULT hr = PlatformCreateMemoryStorage(&made);
    if (FAILED(hr)) return hr;
    hr = ole::ReadStorage(in, made, 0);
    // The root must use up the image exactly. Trailing bytes make it invalid.
    if (SUCCEEDED(hr) && in.Left() != 0) hr = STG_E_INVALIDHEADER;
    if (FAILED(hr))
    {
        // Elements read before the failure go away with the half-built storage, so the caller gets
        // a complete tree or null.
        made->Release();
        return hr;
    }
    *storage = made;
    return S_OK;
}
