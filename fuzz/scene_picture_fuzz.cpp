// Feeds arbitrary bytes as a document's picture through the slideshow bitmap's memory road (the
// imaging decoder, the premultiplied converter and the target's bitmap) and through a page's
// picture source: its plain and processed renditions, their GDI+ images and Direct2D bitmaps. The
// first byte picks a signature put in front of the rest so every decoder is reached, the second
// the processed rendition's attributes; whatever decodes is drawn.
#include <d2d1.h>
#include <gdi_dib.h>
#include <windows.h>

#include "document/player/direct2d/d2dbitmap.h"
#include "document/player/direct2d/d2ddevice.h"
#include "document/player/direct2d/d2dtargets.h"
#include "document/core/esdtimg.h"
#include "document/scene/srcimage.h"
#include "fuzz_d2dtarget.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
const struct
{
    const char* bytes;
    size_t size;
} kSignatures[] = {{"", 0}, {"BM", 2}, {"\x89PNG\r\n\x1a\n", 8}, {"\xFF\xD8", 2}, {"GIF89a", 6}, {"II*\0", 4},
                   {"\x01\0\0\0", 4}, {"\xD7\xCD\xC6\x9A", 4}};

struct Stage : FuzzD2DTarget
{
    Stage() : FuzzD2DTarget(64, 64) {}
};
} // namespace

// The bytes as a stored picture on a source, shown plain and with attributes from one byte.
void ThroughSource(Stage& stage, const std::vector<unsigned char>& bytes, BYTE pick)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!block) return;
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    srcImage source(new esDtImg(block));
    ES_IMAGE_ATTRIB attrib;
    attrib.flags = ((DWORD)(pick & 7) << 24) | ((DWORD)(0x40 + (pick & 0x70)) << 16) | 0x9000 | (pick >> 7);
    attrib.color = (pick & 8) ? 0xFF1F487D : 0;
    for (srcImgItem* item : {source.GetImgItem(nullptr), source.GetImgItem(&attrib)})
    {
        item->GetImage();
        D2DBitmap* bitmap = item->GetD2DBitmap(&stage.target);
        if (bitmap && stage.target.BeginDraw())
        {
            stage.target.DrawBitmap(*bitmap, 1.0f);
            stage.target.EndDraw();
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Stage stage;
    if (!stage.ready || size == 0) return 0;
    std::vector<unsigned char> bytes;
    const auto& sig = kSignatures[data[0] % (sizeof kSignatures / sizeof kSignatures[0])];
    bytes.insert(bytes.end(), sig.bytes, sig.bytes + sig.size);
    bytes.insert(bytes.end(), data + 1, data + size);
    if (bytes.empty()) return 0;
    D2DBitmap bitmap(0, 1);
    if (bitmap.Create(&stage.target, bytes.data(), (unsigned)bytes.size()) && stage.target.BeginDraw())
    {
        stage.target.DrawBitmap(bitmap, 1.0f);
        stage.target.EndDraw();
    }
    ThroughSource(stage, bytes, size > 1 ? data[1] : 0);
    return 0;
}
