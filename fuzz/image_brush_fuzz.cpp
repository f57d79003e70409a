// Random bytes read as stored picture and texture brushes (brush blocks, and their own part as a
// document of an older or the current version reads it against a sheet holding one picture), and
// as a liquid's stored block: damage raises the memory exception or reads cleanly, never a crash,
// a leak or an index past the sheet's picture list; what was read stores again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/brushes/esbrush.h"
#include "document/brushes/esliquid.h"
#include "document/core/esdtimg.h"
#include "document/style/esstylesheet.h"
#include "fuzz_entry.h"

namespace
{
void ReadOwnPart(esImgBrush& brush, esStyleSheet& sheet, const uint8_t* data, size_t size)
{
    try
    {
        zMemory body;
        if (size) body.Write(data, (unsigned)size);
        zArchive ar(&body, 1);
        brush.Serialize(ar, &sheet, 0);
        int stored = 0;
        free(brush.GetBrushData(stored));
    }
    catch (int)
    {
    }
}
} // namespace

FUZZ_INPUT_OF(1, SIZE_MAX)
{
    // The brush block of either image kind: the kind byte, then the rest as given.
    std::vector<BYTE> block(data, data + size);
    block[0] = (data[0] & 1) ? 21 : 22;
    try
    {
        std::unique_ptr<esBrush> brush(esBrush::CreateBrush(block.data(), (int)block.size()));
        if (brush)
        {
            int stored = 0;
            free(brush->GetBrushData(stored));
        }
    }
    catch (int)
    {
    }

    static const DWORD kVersions[4] = {0x0106070A, 0x0106070B, 0x0106080B, esStyleSheet::kCurrentVersion};
    esStyleSheet sheet(nullptr);
    auto* bitmap = new Gdiplus::Bitmap(4, 4, Gdiplus::PixelFormat32bppARGB);
    esImageObj::SafeAdd(&sheet, new esImageObj(esDtImg::FromImage(bitmap)));
    if (sheet.BeginSerilize(4, kVersions[(data[0] >> 1) & 3]))
    {
        esPicBrush picture;
        ReadOwnPart(picture, sheet, data + 1, size - 1);
        esTextureBrush texture;
        ReadOwnPart(texture, sheet, data + 1, size - 1);
        sheet.EndSerilize();
    }

    esLiquid liquid;
    try
    {
        liquid.SetObjData(data + 1, (int)(size - 1));
        int stored = 0;
        free(liquid.GetObjData(stored));
    }
    catch (int)
    {
    }
    return 0;
}
