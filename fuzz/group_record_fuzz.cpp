// Random bytes read as a shape group's stored record (behind its type code, as its owner reads
// it), as a symbol library's record, or as the tail of a group's ungroup undo block. A damaged
// record must raise the memory exception or read cleanly, never crash or leak; a group that was
// read must store, read back and store the same bytes again, and compare equal to its copy.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/canvas/esshapegroup.h"
#include "document/segments/esseggrouprect.h"
#include "document/segments/essegrect.h"
#include "fuzz_archive.h"
#include "fuzz_object.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
void Check(esShapeGroup& group)
{
    const std::string once = StoredObject(group);
    esShapeGroup back;
    // The type code stays with the owner.
    ReadStored(once, 2, back);
    if (StoredObject(back) != once) std::abort();
    // The group read from the fuzzer's bytes can hold control items whose targets are not
    // resolved yet (a pasted record names them by number until the paste links them), which its
    // stored form leaves out: two reads of the stored form are compared instead.
    esShapeGroup again;
    ReadStored(once, 2, again);
    if (!again.IsEqual(&back, nullptr)) std::abort();
    esShapeGroup copy;
    copy.CopyFrom(&back, nullptr);
    if (!copy.IsEqual(&back, nullptr) || StoredObject(copy) != once) std::abort();
}

esShapeLine* Line(RECT r)
{
    auto* line = new esShapeLine();
    line->m_dwFlags = 0x04000005;
    line->Insert(new esSegRect(&r), nullptr, 0);
    return line;
}

void Seed(const std::string& folder)
{
    esShapeGroup inner;
    inner.SetRectObject();
    inner.Append(Line(RECT{0, 0, 40, 40}));
    inner.RecalcLayout();
    esShapeGroup group;
    group.SetRectObject();
    group.Append(Line(RECT{-100, 0, 300, 200}));
    auto* nested = new esShapeGroup();
    nested->CopyFrom(&inner, nullptr);
    group.Append(nested);
    group.InitGroupInfo(0x3000, 20, 10);
    group.RecalcLayout();
    const std::string record = StoredObject(group);
    const std::string a = std::string(1, '\0') + record.substr(2);
    WriteWholeFile(folder + "/group", a.data(), a.size());

    zMemory block;
    {
        zArchive ar(&block, 0);
        ar << RECT{0, 0, 10, 10};
        ar.WriteDWord(2);
        std::unique_ptr<esShapeLine> line(Line(RECT{0, 0, 5, 5}));
        line->Serialize(ar, nullptr, 2);
        inner.Serialize(ar, nullptr, 2);
    }
    const std::string b = std::string(1, '\1') + std::string(reinterpret_cast<const char*>(block.GetData()),
                                                             static_cast<size_t>(block.GetLength()));
    WriteWholeFile(folder + "/symbol", b.data(), b.size());

    int size = 0;
    BYTE* info = static_cast<BYTE*>(group.GetUnGroupInfo(size));
    // The tail from the shape flags on: behind the three ids, the count and the member ids.
    const int head = 4 + 4 + 4 + 2 + 2 * 4;
    const std::string c = std::string(1, '\2') + std::string(reinterpret_cast<const char*>(info) + head, size - head);
    std::free(info);
    WriteWholeFile(folder + "/ungroup", c.data(), c.size());
}
} // namespace

FUZZ_SEEDED_BY(Seed)

// One byte that picks the reader, then its bytes.
FUZZ_INPUT_OF(2, 1u << 20)
{
    esShapeGroup group;
    const bool complete = ReadArchive(data + 1, size - 1, [&](zArchive& ar) {
        switch (data[0] % 3)
        {
        case 0:
            group.Serialize(ar, nullptr, 0);
            break;
        case 1:
            group.SetRectObject();
            group.LoadUserStymbol(ar, nullptr);
            break;
        default:
            group.SetGroupInfo(ar);
            break;
        }
    });
    if (!complete) return 0;
    Check(group);
    return 0;
}
