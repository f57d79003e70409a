// Random bytes read as a stored picture record: the first byte picks the old form (even) or the
// full form (odd), the rest is the record. A damaged record must raise the memory exception or
// read cleanly, never crash, leak or allocate more than the bytes can hold; whatever was read
// must store and read back to the same bytes and compare equal to what was read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/znocopy.h"
#include "document/core/esdtimg.h"
#include "graphics/render/egimageaide.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
std::string Stored(esDtImg* pic, DWORD version)
{
    zMemory block;
    {
        zArchive ar(&block, 0);
        pic->Serialize(ar, version);
    }
    return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<size_t>(block.GetLength()));
}

esDtImg* Read(const void* data, size_t size, DWORD version)
{
    zMemory bytes;
    if (size) bytes.Write(data, static_cast<unsigned>(size));
    zArchive ar(&bytes, 1);
    return esDtImg::FromArchive(ar, version);
}

// A picture held while the input is checked.
struct Held
{
    explicit Held(esDtImg* p) : pic(p) { pic->AddRef(); }
    ~Held() { pic->Release(); }
    Z_NO_COPY(Held);
    esDtImg* pic;
};

void Seed(const std::string& folder)
{
    Gdiplus::Bitmap bitmap(3, 2, Gdiplus::PixelFormat32bppARGB);
    bitmap.SetPixel(1, 1, Gdiplus::Color(0xFF336699));
    int n = 0;
    for (int kind : {4, 7})
    {
        HGLOBAL block = eg_gi::ImageAide::GetBitmapData(&bitmap, kind, 90, 0);
        if (!block) continue;
        esDtImg* pic = esDtImg::FromData(block);
        if (!pic) continue;
        Held hold(pic);
        for (DWORD version : {129u, 130u})
        {
            const std::string rec = std::string(1, (char)(version & 1)) + Stored(pic, version);
            WriteWholeFile(folder + "/record" + std::to_string(n++), rec.data(), rec.size());
        }
    }
}
} // namespace

FUZZ_SEEDED_BY(Seed)

FUZZ_INPUT_OF(1, 1u << 20)
{
    const DWORD version = (data[0] & 1) ? 130 : 129;
    try
    {
        Held pic(Read(data + 1, size - 1, version));
        const std::string once = Stored(pic.pic, version);
        Held back(Read(once.data(), once.size(), version));
        if (Stored(back.pic, version) != once || back.pic->IsEqual(pic.pic) != 1) std::abort();
    }
    catch (int)
    {
    }
    return 0;
}
