// Random bytes read as a stored brush description, pictures included: a damaged form must
// raise the memory exception or read cleanly, never crash or leak.
#include <cstddef>
#include <cstdint>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esbrushinfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zMemory bytes;
    if (size) bytes.Write(data, (unsigned)size);
    esBrushInfo info;
    try
    {
        zArchive ar(&bytes, 1);
        if (info.Serialize(ar))
        {
            // What was read must store again.
            zMemory out;
            zArchive back(&out, 0);
            info.Serialize(back);
        }
    }
    catch (int)
    {
    }
    return 0;
}
