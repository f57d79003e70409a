// Random bytes read as a stored shape the way its container reads one: a 16-bit type code that
// the container's CreateObject turns into a shape (or refuses), then the shape's own record with
// its segment, pen and arrow words, with or without the segment's matrix. The seeds hold the
// connector shape with each connector class and the holder with each holder kind. A damaged record must
// raise the memory exception or read cleanly, never crash or leak, and whatever was read must
// store and read back to the same bytes and compare equal to its copy.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/segments/essegon.h"
#include "document/segments/esseglinkline.h"
#include "document/segments/essegrect.h"
#include "document/shapes/escontainer.h"
#include "document/shapes/esshapeline.h"
#include "document/shapes/esshapeholder.h"
#include "document/shapes/esshapelink.h"
#include "fuzz_archive.h"
#include "fuzz_object.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
std::unique_ptr<esShapeBase> Make(const esContainer& owner, WORD code)
{
    return std::unique_ptr<esShapeBase>(static_cast<esShapeBase*>(owner.CreateObject(code)));
}

void Check(const esContainer& owner, esShapeBase& shape, WORD flags)
{
    const std::string once = StoredObject(shape, flags);
    std::unique_ptr<esShapeBase> back = Make(owner, shape.type());
    // The type code stays with the container.
    ReadStored(once, 2, *back, flags);
    // Without its matrix the segment keeps the one it was made with.
    if ((flags & 1) && back->GetSeg() && shape.GetSeg())
        back->GetSeg()->SetMatrixElements(shape.GetSeg()->GetMatrix()->Elements());
    if (StoredObject(*back, flags) != once || !back->IsEqual(&shape, nullptr)) std::abort();
    std::unique_ptr<esShapeBase> copy = Make(owner, shape.type());
    copy->CopyFrom(&shape, nullptr);
    if (!copy->IsEqual(&shape, nullptr) || StoredObject(*copy, flags) != once) std::abort();
}

void Seed(const std::string& folder)
{
    RECT r{0, 0, 200, 100};
    esShapeLine line;
    line.m_dwFlags = 0x04000005;
    line.Insert(new esSegRect(&r), nullptr, 0);
    const POINT pts[] = {{0, 0}, {100, 50}, {-30, 70000}};
    esShapeCap cap;
    cap.SetCaps(0x0402, 0x0503);
    cap.Insert(new esSegGon(pts, 3, nullptr), nullptr, 0);
    // A connector shape of each connector class, its route built.
    for (WORD kind : {0x9001, 0x9002, 0x9003, 0x9404})
    {
        esShapeLink link;
        esSegLinkLine* seg = esShapeLink::NewLinkLine(kind, zPoint(10, 20));
        seg->MovePointEx(zPoint(4000, 900), 1);
        link.Insert(seg, nullptr, 0);
        int n = 0;
        seg->GetPoints(n);
        for (WORD flags : {0, 1})
        {
            const std::string c = std::string(1, static_cast<char>(flags)) + StoredObject(link, flags);
            WriteWholeFile(folder + "/link" + std::to_string(kind) + "-" + std::to_string(flags), c.data(), c.size());
        }
    }
    // A holder of each kind, a video with its touch word, a placeholder with a hold word.
    for (WORD kind : {0xA001, 0xA002, 0xA004, 0xA008, 0xA030, 0xA040, 0xA100, 0xAFFF})
    {
        esShapeHolder holder(zPoint(30, 40), kind);
        if (kind == 0xAFFF) holder.SetHoldWord(0x40000105, nullptr);
        for (WORD flags : {0, 1})
        {
            const std::string c = std::string(1, static_cast<char>(flags)) + StoredObject(holder, flags);
            WriteWholeFile(folder + "/holder" + std::to_string(kind) + "-" + std::to_string(flags), c.data(), c.size());
        }
    }
    for (WORD flags : {0, 1})
    {
        const std::string a = std::string(1, static_cast<char>(flags)) + StoredObject(line, flags);
        WriteWholeFile(folder + "/line" + std::to_string(flags), a.data(), a.size());
        const std::string b = std::string(1, static_cast<char>(flags)) + StoredObject(cap, flags);
        WriteWholeFile(folder + "/cap" + std::to_string(flags), b.data(), b.size());
    }
}
} // namespace

FUZZ_SEEDED_BY(Seed)

// One byte of flags, the type code, the record.
FUZZ_INPUT_OF(3, 1u << 20)
{
    const WORD flags = data[0] & 1;
    esShapeBox owner;
    ReadArchive(data + 1, size - 1, [&](zArchive& ar) {
        std::unique_ptr<esShapeBase> shape = Make(owner, ar.ReadWord());
        shape->Serialize(ar, nullptr, flags);
        Check(owner, *shape, flags);
    });
    return 0;
}
