// Reads random bytes as a sequence of archive values, each chosen by the byte before it, over a
// plain memory block and over a store the archive cannot copy from directly. Damaged data must
// only ever raise the memory exception; every string that does read back stores and reads again
// unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <windows.h>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zstring.h"
#include "fuzz_entry.h"

namespace
{
// Same bytes, but not a plain zMemory: the archive goes through the virtual Read.
class OpaqueMemory : public zMemory
{
public:
    int Read(void* data, unsigned count) override { return zMemory::Read(data, count); }
};

void CheckRoundTrip(const zwstr& text)
{
    zMemory scratch;
    {
        zArchive out(&scratch, 0, 1);
        out << text;
    }
    zArchive in(&scratch, 1, 1);
    zwstr back;
    in >> back;
    if (back.GetLength() != text.GetLength() || back.Compare(text) != 0 ||
        in.GetPosition() != scratch.GetLength())
        abort();
}

void ReadValues(zBaseBuffer* store)
{
    zArchive ar(store, 1, 1);
    try
    {
        for (int i = 0; i < 4096; i++)
        {
            switch (ar.ReadByte() % 12)
            {
            case 0:
                ar.ReadByte();
                break;
            case 1:
                ar.ReadWord();
                break;
            case 2:
                ar.ReadDWord();
                break;
            case 3:
            {
                INT64 v;
                ar.ReadInt64(v);
                break;
            }
            case 4:
            {
                double d;
                float f;
                ar >> d >> f;
                break;
            }
            case 5:
            {
                RECT rc;
                POINT pt;
                SIZE sz;
                ar >> rc >> pt >> sz;
                break;
            }
            case 6:
            case 7:
            {
                zwstr s(u"before");
                ar >> s;
                CheckRoundTrip(s);
                break;
            }
            case 8:
            {
                zMemory block;
                ar >> block;
                break;
            }
            case 9:
            {
                zMemory block;
                block.Serialize(ar);
                break;
            }
            case 10:
            {
                tagRECTF rf;
                WCHAR ch;
                ar >> rf >> ch;
                break;
            }
            default:
            {
                short s = ar.ReadInt16();
                (void)s;
                break;
            }
            }
        }
    }
    catch (int)
    {
        // The memory exception: the data was damaged, and said so.
    }
}
} // namespace

FUZZ_INPUT_OF(0, 1u << 20)
{
    zMemory plain;
    if (size) plain.Write(data, (unsigned)size);
    ReadValues(&plain);

    OpaqueMemory opaque;
    if (size) opaque.Write(data, (unsigned)size);
    ReadValues(&opaque);
    return 0;
}
