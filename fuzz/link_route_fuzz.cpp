// Random bytes read as a stored connector (straight, elbow or curved): one byte choosing the
// class and the flags, then the connector's record. A damaged record (a route count above what
// the store holds, a short record) must raise the memory exception or read cleanly; whatever
// was read must build its route, offer and move its handles, store and read back to the same
// bytes and compare equal to its copy.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/segments/esseglinkelbow.h"
#include "document/shapes/esvertexlist.h"
#include "fuzz_archive.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"
#include "fuzz_object.h"

namespace
{
const WORD kCodes[] = {0x9001, 0x9002, 0x9003};

std::string StoredLink(esSeg& seg, WORD flags)
{
    // The type code stays with the owner.
    return StoredBody(seg, nullptr, flags);
}

void CheckLink(esSeg& seg, WORD flags)
{
    const std::string once = StoredLink(seg, flags);
    std::unique_ptr<esSeg> back(esSeg::Create(seg.type()));
    zMemory block;
    block.Write(once.data(), static_cast<unsigned>(once.size()));
    zArchive ar(&block, 1);
    back->Serialize(ar, nullptr, flags);
    if (flags & 1) back->SetMatrixElements(seg.GetMatrix()->Elements());
    if (StoredLink(*back, flags) != once || !back->IsEqual(&seg, nullptr)) std::abort();
    std::unique_ptr<esSeg> copy(esSeg::Create(seg.type()));
    copy->CopyFrom(&seg, nullptr);
    if (!copy->IsEqual(&seg, nullptr)) std::abort();
}

void Exercise(esSeg& seg)
{
    int n = 0;
    seg.GetPoints(n);
    esVertexList list(0);
    seg.GetCtlPts(&list, 0);
    for (int i = 2; i < 8; i++) seg.MovePoint(zPoint(i * 100, -i * 100), i, 0, nullptr);
    seg.SetModifiedFlags(0);
    seg.GetPoints(n);
}

void SeedLinks(const std::string& folder)
{
    esSegElbowLinkiLine elbow(zPoint(0, 0));
    elbow.MovePointEx(zPoint(1000, 300), 1);
    esSegBezierLink curved(zPoint(-50, 20));
    curved.MovePointEx(zPoint(700, 9000), 1);
    int n = 0;
    elbow.GetPoints(n);
    curved.GetPoints(n);
    for (WORD flags : {0, 1, 2})
    {
        const std::string a = std::string(1, static_cast<char>(1 | flags << 2)) + StoredLink(elbow, flags);
        WriteWholeFile(folder + "/elbow" + std::to_string(flags), a.data(), a.size());
        const std::string b = std::string(1, static_cast<char>(2 | flags << 2)) + StoredLink(curved, flags);
        WriteWholeFile(folder + "/curved" + std::to_string(flags), b.data(), b.size());
    }
}
} // namespace

FUZZ_SEEDED_BY(SeedLinks)

// Bits 0-1 the class, bits 2-3 the flags (matrix left out, exchange numbers).
FUZZ_INPUT_OF(2, 1u << 16)
{
    const WORD code = kCodes[(data[0] & 3) % 3];
    const WORD flags = (data[0] >> 2) & 3;
    std::unique_ptr<esSeg> seg(esSeg::Create(code));
    const bool complete = ReadArchive(data + 1, size - 1, [&](zArchive& ar) {
        seg->Serialize(ar, nullptr, flags);
    });
    if (!complete) return 0;
    CheckLink(*seg, flags);
    Exercise(*seg);
    CheckLink(*seg, flags);
    return 0;
}
