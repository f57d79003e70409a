// Random bytes read as a stored path shape the way its container reads one (the type code being
// the container's): the arrow shape's record, the header, the segment, one list or the counted
// lists, the shared matrix, brush, liquid and brightness. The first byte chooses a style sheet
// (the compact forms of a document) or none (undo snapshots and clones). A damaged record must
// raise the memory exception or read cleanly, never crash, leak or allocate what the bytes
// cannot hold; whatever was read must store and read back to the same bytes and compare equal
// to its copy.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/brushes/esbrush.h"
#include "document/brushes/esliquid.h"
#include "document/segments/essegon.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"
#include "document/style/esstylesheet.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"
#include "fuzz_object.h"

namespace
{
std::string Stored(esShapePath& path, esStyleSheet* sheet)
{
    // The type code stays with the container.
    return StoredBody(path, sheet);
}

void Read(esShapePath& path, const void* data, size_t size, esStyleSheet* sheet)
{
    zMemory bytes;
    if (size) bytes.Write(data, static_cast<unsigned>(size));
    zArchive ar(&bytes, 1);
    path.Serialize(ar, sheet, 0);
}

void Seed(const std::string& folder)
{
    esStyleSheet sheet(nullptr);
    const POINT a[3] = {{0, 0}, {100, 0}, {100, 100}};
    const POINT b[4] = {{100, 100}, {80, 150}, {20, 150}, {0, 100}};
    esShapePath one;
    one.AddSegObject(new esSegGon(a, 3, nullptr), 1);
    esShapePath two;
    two.AddSegObject(new esSegGon(a, 3, nullptr), 1);
    two.GetFirstList()->AddSegObject(new esSegBezier(b, 4), 1);
    auto* second = new esSegList();
    second->AddSegObject(new esSegGon(b, 4, nullptr), 1);
    two.AddSegList(second);
    two.SetBrush(new esSolidBrush(0x123456));
    two.SetLiquid(new esLiquid());
    two.SetBright(60);
    int n = 0;
    for (esShapePath* path : {&one, &two})
        for (esStyleSheet* s : {&sheet, (esStyleSheet*)nullptr})
        {
            const std::string bytes = std::string(1, s ? '\1' : '\0') + Stored(*path, s);
            WriteWholeFile(folder + "/path" + std::to_string(n++), bytes.data(), bytes.size());
        }
}
} // namespace

FUZZ_SEEDED_BY(Seed)

FUZZ_INPUT_OF(1, 1u << 20)
{
    esStyleSheet own(nullptr);
    esStyleSheet* sheet = (data[0] & 1) ? &own : nullptr;
    try
    {
        esShapePath path;
        Read(path, data + 1, size - 1, sheet);
        const std::string once = Stored(path, sheet);
        esShapePath back;
        Read(back, once.data(), once.size(), sheet);
        if (Stored(back, sheet) != once || !back.IsEqual(&path, sheet)) std::abort();
        esShapePath copy;
        copy.CopyFrom(&path, nullptr);
        if (!copy.IsEqual(&path, sheet)) std::abort();
    }
    catch (int)
    {
    }
    return 0;
}
