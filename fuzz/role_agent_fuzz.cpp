// Random bytes read as a stored role (after the kind word its container reads) through a style
// sheet in its reading pass at today's version or one of three older ones, or as a stored agent
// (its rectangles, flags and matrices). The first byte chooses. A damaged record must raise the
// memory exception or read cleanly, never crash, leak or allocate what the bytes cannot hold;
// whatever was read must store and read back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/animation/anaction.h"
#include "document/animation/aneffect.h"
#include "document/animation/anfilm.h"
#include "document/animation/esrole.h"
#include "document/animation/tagent.h"
#include "document/style/esstylesheet.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"
#include "fuzz_object.h"

namespace
{
const DWORD kVersions[4] = {esStyleSheet::kCurrentVersion, 0x0106070A, 0x02000020, 0x0107010E};

std::string Stored(esRole& role)
{
    return StoredBody(role);
}

std::string Stored(TAgent& agent)
{
    zMemory block;
    {
        zArchive ar(&block, 0);
        agent.Serialize(ar);
    }
    return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<size_t>(block.GetLength()));
}

template <class F> void Read(const void* data, size_t size, F read)
{
    zMemory bytes;
    if (size) bytes.Write(data, static_cast<unsigned>(size));
    zArchive ar(&bytes, 1);
    read(ar);
}

void Seed(const std::string& folder)
{
    esRole role;
    role.SetName(u"Box");
    anFilm* film = new anFilm(4, 10);
    anEffect* e = new anEffect();
    e->Set(0, 4);
    film->Add(e);
    anAction* a = new anAction();
    a->Set(6, 4);
    POINT path[2] = {{0, 0}, {30, 10}};
    a->SetPath(path, 2);
    film->Add(a);
    role.AddFilm(film);
    const std::string bytes = std::string(1, '\0') + Stored(role);
    WriteWholeFile(folder + "/role", bytes.data(), bytes.size());
    const RECT r{1, 2, 30, 40};
    TAgtSub agent(nullptr, &r);
    agent.SetTouchMatrix(D2DMatrix(1, 0, 0, 1, 5, 5));
    const std::string stored = std::string(1, '\x04') + Stored(agent);
    WriteWholeFile(folder + "/agent", stored.data(), stored.size());
}
} // namespace

FUZZ_SEEDED_BY(Seed)

FUZZ_INPUT_OF(1, 1u << 20)
{
    if (data[0] & 4)
    {
        try
        {
            TAgtSub agent(nullptr, nullptr);
            Read(data + 1, size - 1, [&](zArchive& ar) { agent.Serialize(ar); });
            const std::string once = Stored(agent);
            TAgtSub back(nullptr, nullptr);
            Read(once.data(), once.size(), [&](zArchive& ar) { back.Serialize(ar); });
            if (Stored(back) != once) std::abort();
        }
        catch (int)
        {
        }
        return 0;
    }
    static esStyleSheet* sheet = new esStyleSheet(nullptr);
    if (!sheet->BeginSerilize(4, kVersions[data[0] & 3])) std::abort();
    try
    {
        esRole role;
        Read(data + 1, size - 1, [&](zArchive& ar) { role.Serialize(ar, sheet, 0); });
        sheet->EndSerilize();
        const std::string once = Stored(role);
        esRole back;
        Read(once.data(), once.size(), [&](zArchive& ar) { back.Serialize(ar, nullptr, 0); });
        if (Stored(back) != once) std::abort();
    }
    catch (int)
    {
    }
    if (sheet->IsLocked()) sheet->EndSerilize();
    return 0;
}
