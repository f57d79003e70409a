// Reads random bytes as an animation-list file, through the reader the default animation
// manager loads with. Whatever the bytes, the reader answers read, refused or damaged, never
// reads past the data, and the sheet reads the current version again afterwards; what it read
// writes and reads back to items of the same kinds, flags and comments.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/slideshow/epanimatmanager.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/animation/aneffect.h"
#include "document/animation/anfilm.h"
#include "document/animation/esrole.h"
#include "document/style/esstylesheet.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
std::string Bytes(const esRoleList& list)
{
    zMemory block;
    zArchive ar(&block, 0);
    ar << zwstr(kAnimatListHeader);
    ar.WriteDWord(kAnimatListVersion);
    ar.WriteWord((WORD)list.m_dwFlags);
    ar.WriteWord(list.m_wOptions);
    for (esRoleItem* item = list.GetHead(); item; item = item->Next())
    {
        ar.WriteWord((WORD)item->GetSelState());
        item->Serialize(ar, list.GetSheet());
    }
    ar.WriteWord(0xFFFF);
    ar.Close();
    return std::string(reinterpret_cast<const char*>(block.GetData()), (size_t)block.GetLength());
}

std::string Seed()
{
    esStyleSheet sheet(nullptr);
    esRoleList list(&sheet);
    for (WORD type : {(WORD)0x1001, (WORD)0x2108, (WORD)0x8080})
    {
        esRole* role = esRole::Create(0x8000);
        anFilm* film = new anFilm(5, 20);
        anEffect* effect = new anEffect;
        effect->ResetLength(10);
        film->Add(effect);
        role->AddFilm(film);
        list.Append(new esRoleItem(role, u"seed", type, 0x8000));
    }
    return Bytes(list);
}
} // namespace

FUZZ_SEEDED_WITH_SAMPLE("seed", Seed)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    esStyleSheet sheet(nullptr);
    esRoleList list(&sheet);
    zMemory block;
    if (size) block.Write(data, (unsigned)size);
    block.Seek(0, 0);
    const int result = epReadAnimatList(&block, &list, &sheet, 0);
    if (result < -1 || result > 1) std::abort();
    if (sheet.version() != esStyleSheet::kCurrentVersion + 0) std::abort();
    if (result != 1) return 0;
    const std::string first = Bytes(list);
    esRoleList again(&sheet);
    zMemory copy;
    copy.Write(first.data(), (unsigned)first.size());
    copy.Seek(0, 0);
    if (epReadAnimatList(&copy, &again, &sheet, 0) != 1) std::abort();
    // Jump parameters of films are remapped by every read (they name pages of the document
    // read), so the items are compared by their own words.
    const esRoleItem* a = list.GetHead();
    const esRoleItem* b = again.GetHead();
    for (; a && b; a = a->Next(), b = b->Next())
        if (a->GetType() != b->GetType() || a->GetFlags() != b->GetFlags() || zwstr(a->GetName()).Compare(b->GetName() ? b->GetName() : u"") != 0)
            std::abort();
    if (a || b) std::abort();
    if ((WORD)again.m_dwFlags != (WORD)list.m_dwFlags || again.m_wOptions != list.m_wOptions) std::abort();
    return 0;
}
