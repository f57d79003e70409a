// Random bytes handed over as a picture's file bytes: they decode to a picture (perhaps turned
// into an enhanced metafile or a JPEG) or to nothing, never crash or leak; a picture made of
// them stores in the full record form and reads back equal to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esdtimg.h"
#include "graphics/render/egimageaide.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
void Seed(const std::string& folder)
{
    Gdiplus::Bitmap bitmap(4, 3, Gdiplus::PixelFormat32bppARGB);
    bitmap.SetPixel(2, 1, Gdiplus::Color(0x80FF0000));
    int n = 0;
    for (int kind : {4, 5, 6, 7, 8})
    {
        HGLOBAL block = eg_gi::ImageAide::GetBitmapData(&bitmap, kind, 90, 0);
        if (!block) continue;
        const void* p = GlobalLock(block);
        WriteWholeFile(folder + "/picture" + std::to_string(n++), p, GlobalSize(block));
        GlobalUnlock(block);
        GlobalFree(block);
    }
}
} // namespace

FUZZ_SEEDED_BY(Seed)

FUZZ_INPUT_OF(1, 1u << 20)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block) return 0;
    std::memcpy(GlobalLock(block), data, size);
    GlobalUnlock(block);
    esDtImg* pic = esDtImg::FromData(block);
    if (!pic) return 0;
    pic->AddRef();
    try
    {
        zMemory stored;
        {
            zArchive ar(&stored, 0);
            pic->Serialize(ar, 130);
        }
        zArchive ar(&stored, 1);
        esDtImg* back = esDtImg::FromArchive(ar, 130);
        back->AddRef();
        const int same = back->IsEqual(pic);
        back->Release();
        if (same != 1) std::abort();
    }
    catch (int)
    {
        // A picture made from bytes always has bytes to store and read back.
        std::abort();
    }
    pic->Release();
    return 0;
}
