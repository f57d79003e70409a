// Random bytes read as the dimension style file: a damaged file must leave the manager empty or
// read cleanly, never crash, leak or leave a null active family beside families. Whatever was
// read must store, read back and store to the same bytes, and every family's copy must store as
// its source's main entry does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/dimensions/esdimitem.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
std::string Stored(esDimManager& manager)
{
    zMemory block;
    {
        zArchive ar(&block, 0);
        ar.WriteDWord(0x02000837);
        manager.Serialize(ar, nullptr, 0);
    }
    return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<size_t>(block.GetLength()));
}

std::string StoredMain(esDimItem& family)
{
    zMemory block;
    {
        zArchive ar(&block, 0);
        family.esDimBaseItem::Serialize(ar, nullptr, 0);
    }
    return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<size_t>(block.GetLength()));
}

void Check(esDimManager& manager)
{
    if (!manager.m_pActive || manager.IndexOf(manager.m_pActive) < 0) std::abort();
    const std::string once = Stored(manager);
    zMemory bytes;
    bytes.Write(once.data(), static_cast<unsigned>(once.size()));
    esDimManager back;
    if (!back.ReadFrom(bytes) || Stored(back) != once) std::abort();
    for (esDimBaseItem* at = manager.m_pFirst; at; at = at->m_pNext)
    {
        auto* family = static_cast<esDimItem*>(at);
        std::unique_ptr<esDimItem> copy(family->Clone());
        if (StoredMain(*copy) != StoredMain(*family)) std::abort();
    }
}

void Seed(const std::string& folder)
{
    esDimManager manager;
    esDimItem* first = esDimManager::CreateDefault();
    manager.AddNew(first);
    esDimItem* second = esDimManager::CreateDefault();
    second->m_strName = u"second";
    auto* main = static_cast<esDS_HV*>(second->m_pStyle);
    main->m_wLineWidth = 120;
    main->m_crExtLine = 0xFF00FF00;
    main->m_dwTextFlags = 0x3F1FFF;
    for (BYTE kind : {1, 3, 6, 11})
        second->AddNew(manager.CreateNewChild(second, kind));
    manager.AddNew(second);
    manager.m_pActive = second;
    const std::string bytes = Stored(manager);
    WriteWholeFile(folder + "/two", bytes.data(), bytes.size());
    // An old file: dimension widths halved and old colours converted on reading.
    std::string old = bytes;
    old[0] = 0x12, old[1] = 0x06, old[2] = 0x07, old[3] = 0x01;
    WriteWholeFile(folder + "/old", old.data(), old.size());
}
} // namespace

FUZZ_SEEDED_BY(Seed)

FUZZ_INPUT_OF(0, 1u << 20)
{
    zMemory bytes;
    if (size) bytes.Write(data, static_cast<unsigned>(size));
    esDimManager manager;
    if (manager.ReadFrom(bytes)) Check(manager);
    else if (manager.m_pFirst || manager.m_pActive) std::abort();
    return 0;
}
