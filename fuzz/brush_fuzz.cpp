// Random bytes read as a stored brush block and as a stored pen: a damaged form must raise the
// memory exception or read cleanly, never crash or leak; what was read stores again. Gradients are
// also read as older files wrote them, and their undo stop blocks from the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/brushes/esbrush.h"
#include "document/brushes/espeninfo.h"
#include "document/core/esbrushinfo.h"
#include "document/style/esstylesheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try
    {
        std::unique_ptr<esBrush> brush(esBrush::CreateBrush(data, (int)size));
        if (brush)
        {
            int stored = 0;
            free(brush->GetBrushData(stored));
        }
    }
    catch (int)
    {
    }

    // A gradient's own part as files of the older versions store it; a stop block undone on
    // a gradient read from the rest.
    if (size > 1)
    {
        static const DWORD kVersions[4] = {0x0106060A, 0x0106080B, 0x0107000C, esStyleSheet::kCurrentVersion};
        esStyleSheet sheet(nullptr);
        sheet.BeginSerilize(4, kVersions[data[0] & 3]);
        try
        {
            zMemory body;
            body.Write(data + 1, (unsigned)(size - 1));
            zArchive ar(&body, 1);
            esGradientBrush gradient;
            gradient.Serialize(ar, &sheet, 0);
            int stored = 0;
            free(gradient.GetBrushData(stored));
        }
        catch (int)
        {
        }
        sheet.EndSerilize();
        esBrushInfo info;
        info.Clear();
        info.m_byType = 19;
        info.m_dwStyle = (data[0] & 0x10) ? 0x10 : 0;
        info.m_nStopCount = 3;
        esGradientBrush target(&info);
        WORD code = 1354;
        int blockSize = (int)(size - 1);
        void* block = malloc(size);
        if (block)
        {
            std::memcpy(block, data + 1, size - 1);
            void* reverse = target.Undata(code, block, blockSize);
            if (reverse && reverse != block) free(reverse);
            free(block);
        }
    }

    zMemory bytes;
    if (size) bytes.Write(data, (unsigned)size);
    try
    {
        esPenInfo pen;
        zArchive ar(&bytes, 1);
        pen.Serialize(ar);
        zMemory out;
        zArchive back(&out, 0);
        pen.Serialize(back);
    }
    catch (int)
    {
    }
    return 0;
}
