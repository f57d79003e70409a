// Random bytes read as a stored segment list the way its path reads one: without a style sheet,
// the list's type code being the reader's, then the count, the segments' own records and the
// object part. A damaged record must raise the memory exception or read cleanly, never crash,
// leak or allocate what the bytes cannot hold; whatever was read must store and read back to the
// same bytes and compare equal to its copy.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/shapes/esseglist.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"
#include "fuzz_object.h"

namespace
{
std::string Stored(esSegList& list)
{
    // The type code stays with the reader.
    return StoredBody(list);
}

void Read(esSegList& list, const void* data, size_t size)
{
    zMemory bytes;
    if (size) bytes.Write(data, static_cast<unsigned>(size));
    zArchive ar(&bytes, 1);
    list.Serialize(ar, nullptr, 0);
}

void Seed(const std::string& folder)
{
    esSegList list;
    POINT a[2] = {{0, 0}, {100, 0}};
    POINT b[2] = {{100, 0}, {100, 100}};
    POINT z[4] = {{100, 100}, {80, 150}, {20, 150}, {0, 100}};
    list.AddPts(a, 2);
    list.AddPts(b, 2);
    list.AddPts(z, 4);
    const std::string bytes = Stored(list);
    WriteWholeFile(folder + "/figure", bytes.data(), bytes.size());
    esSegList empty;
    const std::string none = Stored(empty);
    WriteWholeFile(folder + "/empty", none.data(), none.size());
}
} // namespace

FUZZ_SEEDED_BY(Seed)

FUZZ_INPUT_OF(0, 1u << 20)
{
    try
    {
        esSegList list;
        Read(list, data, size);
        const std::string once = Stored(list);
        esSegList back;
        Read(back, once.data(), once.size());
        if (Stored(back) != once || !back.IsEqual(&list, nullptr)) std::abort();
        esSegList copy;
        copy.CopyFrom(&list, nullptr);
        if (!copy.IsEqual(&list, nullptr)) std::abort();
    }
    catch (int)
    {
    }
    return 0;
}
