// Random bytes read as a stored brush block and as a stored pen: a damaged form must raise the
// memory exception or read cleanly, never crash or leak; what was read stores again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/brushes/esbrush.h"
#include "document/brushes/espeninfo.h"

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
