// A stored curve segment (arc, sector, circle, ellipse or rounded rectangle), read from random
// bytes, then edited by a script of random steps: handle drags with and without Control, group
// moves, cuts at handles, the rounded rectangle's radius record of any size, tweening and the
// move bracket. A record that does not read raises the memory exception; no step may overflow,
// read outside the vertices, crash or leak, and what was read and edited must still store and
// read back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/segments/essegarc.h"
#include "document/segments/essegcircel.h"
#include "document/segments/essegellipse.h"
#include "document/segments/essegroundrect.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esvertexlist.h"
#include "fuzz_archive.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
const WORD kCodes[] = {0x4282, 0x4283, 0x4284, 0x4285, 0x42C1, 0x4306, 0x4307};

std::string StoredBytes(esSeg& seg)
{
    zMemory block;
    {
        zArchive ar(&block, 0);
        seg.Serialize(ar, nullptr, 1);
    }
    return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<size_t>(block.GetLength()));
}

void ReadInto(esSeg& seg, const std::string& bytes)
{
    zMemory block;
    block.Write(bytes.data() + 2, static_cast<unsigned>(bytes.size() - 2));
    zArchive ar(&block, 1);
    seg.Serialize(ar, nullptr, 1);
}

struct Script
{
    const uint8_t* p;
    size_t n;
    int32_t Int()
    {
        int32_t v = 0;
        if (n >= 4)
        {
            std::memcpy(&v, p, 4);
            p += 4;
            n -= 4;
        }
        else
            n = 0;
        return v;
    }
    uint8_t Byte()
    {
        if (!n) return 0;
        n--;
        return *p++;
    }
};

void Step(esSeg& seg, Script& s)
{
    switch (s.Byte() % 6)
    {
    case 0:
    {
        const int handle = s.Byte() % 14;
        const UINT flags = s.Byte() & 0x308;
        const int x = s.Int(), y = s.Int();
        seg.MovePoint(zPoint(x, y), handle, flags, nullptr);
        break;
    }
    case 1:
    {
        int at[4];
        const int count = s.Byte() % 4 + 1;
        for (int i = 0; i < count; i++) at[i] = s.Byte() % 14;
        esSegList list;
        if (seg.isKindOf(esSegGemotry::ID())) static_cast<esSegGemotry&>(seg).GetBreakLines(&list, s.Byte() & 1, at, count);
        // The first list does not own the lists chained behind it.
        for (esSegList* l = list.GetNextList(); l;)
        {
            esSegList* next = l->GetNextList();
            delete l;
            l = next;
        }
        break;
    }
    case 2:
    {
        uint8_t record[24] = {};
        const int size = s.Byte() % 25;
        for (int i = 0; i < size; i++) record[i] = s.Byte();
        void* block = std::malloc(24);
        std::memcpy(block, record, 24);
        WORD code = ES_UNDO_ROUNDRECT_RADII;
        int length = size;
        void* answer = seg.Undata(code, block, length);
        if (answer && answer != block) std::free(answer);
        std::free(block);
        break;
    }
    case 3:
    {
        esVertexList handles(0x10);
        seg.GetCtlPts(&handles, -1);
        int n = 0;
        seg.GetPoints(n);
        break;
    }
    case 4:
    {
        std::unique_ptr<esSeg> copy(esSeg::Create(seg.type()));
        copy->CopyFrom(&seg, nullptr);
        copy->MovePoint(zPoint(s.Int(), s.Int()), s.Byte() % 4, 0, nullptr);
        seg.BuildEx(copy.get(), (float)(s.Byte() % 5) / 4);
        break;
    }
    default:
    {
        zMemory block;
        {
            zArchive ar(&block, 0);
            seg.unMPSave(ar);
        }
        seg.MovePoint(zPoint(s.Int(), s.Int()), s.Byte() % 4, 0, nullptr);
        zArchive in(&block, 1);
        seg.unMPSave(in);
        break;
    }
    }
    seg.SetModifiedFlags(0);
    int n = 0;
    seg.GetPoints(n);
}

void Seed(const std::string& folder)
{
    esSegArc arc(Gdiplus::PointF(100, 100), 50, 0.5f, 2.5f, nullptr, 1);
    esSegArc90 sector(zPoint(0, 0));
    sector.m_fRadius = 80;
    sector.m_fEnd = 1.5f;
    sector.OnCreate(nullptr);
    esSegCircel circle(Gdiplus::PointF(10, 20), 300, 1, nullptr);
    esSegEllipse ellipse(zPoint(0, 0), zSize(800, 300));
    esSegRoundRect rect(zPoint(0, 0), zSize(800, 400), 100);
    // Each with its index in kCodes as the first byte.
    const std::pair<esSeg*, char> seeds[] = {{&arc, 5}, {&sector, 0}, {&circle, 2}, {&ellipse, 3}, {&rect, 1}};
    int i = 0;
    for (const auto& [seg, index] : seeds)
    {
        const std::string bytes = StoredBytes(*seg);
        // A script of one drag of handle 1 to (400, 300) follows the record.
        const std::string script("\0\1\0\x90\x01\0\0\x2c\x01\0\0", 11);
        const std::string all = std::string(1, index) + bytes + script;
        WriteWholeFile(folder + "/curve" + std::to_string(i++), all.data(), all.size());
    }
}
} // namespace

FUZZ_SEEDED_BY(Seed)

// A script length byte is not needed: the record reads what it needs, the rest is script.
FUZZ_INPUT_OF(4, 4096)
{
    std::unique_ptr<esSeg> seg;
    size_t used = 0;
    const bool complete = ReadArchive(data + 1, size - 1, [&](zArchive& ar) {
        const WORD code = kCodes[data[0] % 7];
        ar.ReadWord();
        seg.reset(esSeg::Create(code));
        seg->Serialize(ar, nullptr, 1);
        used = static_cast<size_t>(ar.GetPosition());
    });
    if (!complete) return 0;
    Script script{data + 1 + used, size - 1 - std::min(used, size - 1)};
    try
    {
        while (script.n) Step(*seg, script);
    }
    catch (int)
    {
        // A drag can never raise; the factory's copy of a known code neither.
        std::abort();
    }
    const std::string once = StoredBytes(*seg);
    std::unique_ptr<esSeg> back(esSeg::Create(seg->type()));
    try
    {
        ReadInto(*back, once);
    }
    catch (int)
    {
        // An edit drove a field beyond what a record may hold: the stored form must still read.
        std::abort();
    }
    if (StoredBytes(*back) != once) std::abort();
    return 0;
}
