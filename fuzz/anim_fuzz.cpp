// Random bytes read as a stored film the way a role reads one: the film's type code being the
// role's, through a style sheet in its reading pass at today's version or one of three older
// ones (the first byte chooses), so that the conversions of old start conditions, the dropped
// reserved words and the obsolete segment lists are reached. A damaged record must raise the
// memory exception or read cleanly, never crash, leak or allocate what the bytes cannot hold;
// whatever was read must store and read back to the same bytes; that and a copy compare equal
// to it unless a matrix holds a NaN.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/animation/anaction.h"
#include "document/animation/aneffect.h"
#include "document/animation/anfilm.h"
#include "document/style/esstylesheet.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"
#include "fuzz_object.h"

namespace
{
const DWORD kVersions[4] = {esStyleSheet::kCurrentVersion, 0x0106060A, 0x01070100, 0x01070613};

std::string Stored(anFilm& film)
{
    return StoredBody(film);
}

void Read(anFilm& film, const void* data, size_t size, esStyleSheet* sheet)
{
    zMemory bytes;
    if (size) bytes.Write(data, static_cast<unsigned>(size));
    zArchive ar(&bytes, 1);
    film.Serialize(ar, sheet, 0);
}

// Matrices with NaN elements store and read back to the same bytes but never compare equal.
bool Comparable(const anFilm& film)
{
    for (anShow* s = film.GetFirstShow(); s; s = s->GetNext())
    {
        if (!s->isKindOf(anAction::ID())) continue;
        float e[6];
        static_cast<anAction*>(s)->GetMatrix().GetElements(e);
        for (float v : e)
            if (v != v) return false;
    }
    return true;
}

void Seed(const std::string& folder)
{
    anFilm film(10, 30);
    anEffect* e = new anEffect();
    e->Set(0, 5);
    e->m_dwEffect = 0x00110302;
    film.Add(e);
    anAction* a = new anAction();
    a->Set(9, 21);
    POINT path[3] = {{0, 0}, {50, 20}, {90, -10}};
    a->SetPath(path, 3);
    film.Add(a);
    film.m_stop = {0x000000D4, 0, 0x00030000};
    const std::string bytes = std::string(1, '\0') + Stored(film);
    WriteWholeFile(folder + "/film", bytes.data(), bytes.size());
    anFilm empty;
    const std::string none = std::string(1, '\x02') + Stored(empty);
    WriteWholeFile(folder + "/empty", none.data(), none.size());
}
} // namespace

FUZZ_SEEDED_BY(Seed)

FUZZ_INPUT_OF(1, 1u << 20)
{
    static esStyleSheet* sheet = new esStyleSheet(nullptr);
    if (!sheet->BeginSerilize(4, kVersions[data[0] & 3])) std::abort();
    try
    {
        anFilm film;
        Read(film, data + 1, size - 1, sheet);
        sheet->EndSerilize();
        const std::string once = Stored(film);
        anFilm back;
        Read(back, once.data(), once.size(), nullptr);
        if (Stored(back) != once) std::abort();
        std::unique_ptr<anFilm> copy(film.Clone());
        if (Comparable(film) && (!back.IsEqual(&film) || !copy->IsEqual(&film))) std::abort();
    }
    catch (int)
    {
    }
    if (sheet->IsLocked()) sheet->EndSerilize();
    return 0;
}
