// Random bytes read as a stored shape box (a library symbol, a page's ink traces): the box
// rectangle, the child count and each child's record, the children made by type code through the
// container's factory. A damaged record must raise the memory exception or read cleanly, never
// crash, leak or allocate for a count the bytes cannot hold; a box read cleanly has its content
// at the origin and must store and read back to the very same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/segments/essegon.h"
#include "document/segments/essegrect.h"
#include "document/shapes/escontainer.h"
#include "document/shapes/esshapeline.h"
#include "document/shapes/esshapepath.h"
#include "fuzz_object.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
void Read(esShapeBox& box, const std::string& bytes, WORD flags)
{
    zMemory block;
    block.Write(bytes.data(), static_cast<unsigned>(bytes.size()));
    zArchive ar(&block, 1);
    box.Serialize(ar, nullptr, flags);
}

void Seed(const std::string& folder)
{
    esShapeBox box;
    RECT r{500, 300, 900, 700};
    auto* line = new esShapeLine();
    line->Insert(new esSegRect(&r), nullptr, 0);
    box.AddItem(line);
    const POINT pts[] = {{600, 400}, {800, 650}, {550, 690}};
    auto* cap = new esShapeCap();
    cap->SetCaps(0x0402, 0x0503);
    cap->Insert(new esSegGon(pts, 3, nullptr), nullptr, 0);
    box.AddItem(cap);
    auto* path = new esShapePath();
    path->AddSegObject(new esSegGon(pts, 3, nullptr), 1);
    box.AddItem(path);
    for (WORD flags : {0, 1})
    {
        const std::string a = std::string(1, static_cast<char>(flags)) + StoredObject(box, flags);
        WriteWholeFile(folder + "/box" + std::to_string(flags), a.data(), a.size());
    }
}
} // namespace

FUZZ_SEEDED_BY(Seed)

// One byte of flags, then the record.
FUZZ_INPUT_OF(1, 1u << 20)
{
    const WORD flags = data[0] & 1;
    const std::string record(reinterpret_cast<const char*>(data + 1), size - 1);
    esShapeBox box;
    try
    {
        Read(box, record, flags);
    }
    catch (int)
    {
        return 0;
    }
    const RECT content = box.GetSolidRect(1);
    // A read box starts at the origin unless a move the float matrix cannot carry out exactly
    // (huge coordinates) left it elsewhere; such a box is left out of the byte comparison.
    if (content.left != 0 || content.top != 0) return 0;
    // What was read stores, and the stored bytes read back to themselves.
    try
    {
        const std::string once = StoredObject(box, flags);
        esShapeBox back;
        Read(back, once, flags);
        if (back.GetChildCount() != box.GetChildCount() || StoredObject(back, flags) != once) std::abort();
    }
    catch (int)
    {
        std::abort();
    }
    return 0;
}
