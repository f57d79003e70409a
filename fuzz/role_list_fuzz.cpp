// Random bytes read as a style sheet's stored automatic-role list, through a sheet in its reading
// pass at the version the first byte chooses (today's, or around the last one whose type words
// are converted). A damaged list must raise the memory exception and leave the list as it was,
// or read cleanly; whatever was read must store and read back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/animation/anfilm.h"
#include "document/animation/esrole.h"
#include "document/animation/esrolelist.h"
#include "document/style/esstylesheet.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
const DWORD kVersions[4] = {esStyleSheet::kCurrentVersion, 0x02000836, 0x02000837, 0x0200012F};

std::string Stored(esRoleList& list)
{
    zMemory block;
    {
        zArchive ar(&block, 0);
        list.Serialize(ar, nullptr);
    }
    return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<size_t>(block.GetLength()));
}

void Read(esRoleList& list, const void* data, size_t size, esStyleSheet* sheet)
{
    zMemory bytes;
    if (size) bytes.Write(data, static_cast<unsigned>(size));
    zArchive ar(&bytes, 1);
    list.Serialize(ar, sheet);
}

void Seed(const std::string& folder)
{
    esRoleList list(nullptr);
    list.m_dwFlags = 0x0101;
    esRole* role = esRole::Create(0x8000);
    role->SetName(u"Auto");
    role->AddFilm(new anFilm(0, 10));
    list.Append(new esRoleItem(role, u"Blank boxes", 0x8010, 0x8000));
    list.Append(new esRoleItem(esRole::Create(0x8000), u"Old", 0x9118, 0));
    const std::string bytes = std::string(1, '\x01') + Stored(list);
    WriteWholeFile(folder + "/list", bytes.data(), bytes.size());
}
} // namespace

FUZZ_SEEDED_BY(Seed)

FUZZ_INPUT_OF(1, 1u << 20)
{
    static esStyleSheet* sheet = new esStyleSheet(nullptr);
    if (!sheet->BeginSerilize(4, kVersions[data[0] & 3])) std::abort();
    esRoleList list(sheet);
    int read = 0;
    try
    {
        Read(list, data + 1, size - 1, sheet);
        read = 1;
    }
    catch (int)
    {
    }
    sheet->EndSerilize();
    if (!read)
    {
        if (list.GetCount() || list.m_dwFlags || list.m_wOptions) std::abort();
        return 0;
    }
    const std::string once = Stored(list);
    esRoleList back(nullptr);
    Read(back, once.data(), once.size(), nullptr);
    // Bytes, not IsEqual: a stored matrix may hold a NaN, which equals nothing.
    if (back.GetCount() != list.GetCount() || Stored(back) != once) std::abort();
    return 0;
}
