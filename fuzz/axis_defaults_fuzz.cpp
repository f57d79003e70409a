// Random bytes read as the default axis file of the function-curve dialog. The reader must take a
// whole version-2 record or nothing: on refusal every setting stays the built-in default, on
// success the settings must store and read back to the same bytes. Nothing may crash, hang or
// leak.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include "app/dialogs/function/epwndaxis.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
std::string Stored(epWndAxis& w)
{
    zMemory block;
    {
        zArchive ar(&block, 0);
        w.WriteDefaults(ar);
    }
    return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<size_t>(block.GetLength()));
}

int Read(epWndAxis& w, const void* data, size_t size)
{
    zMemory bytes;
    if (size) bytes.Write(data, static_cast<unsigned>(size));
    zArchive ar(&bytes, 1);
    return w.ReadDefaults(ar);
}

void Seed(const std::string& folder)
{
    epWndAxis plain;
    const std::string a = Stored(plain);
    WriteWholeFile(folder + "/seed0", a.data(), a.size());
    epWndAxis styled;
    styled.Pen().m_crColor = 0xFF336699;
    styled.Axis().xAxis.style = 0x05C1;
    styled.Axis().gridColor[1] = 0xFF02;
    const std::string b = Stored(styled);
    WriteWholeFile(folder + "/seed1", b.data(), b.size());
}
} // namespace

FUZZ_SEEDED_BY(Seed)

FUZZ_INPUT_OF(0, 1u << 20)
{
    static const std::string defaults = [] {
        epWndAxis w;
        return Stored(w);
    }();
    epWndAxis w;
    if (!Read(w, data, size))
    {
        // Refused: the built-in defaults, whole.
        if (Stored(w) != defaults) std::abort();
        return 0;
    }
    const std::string once = Stored(w);
    epWndAxis back;
    if (!Read(back, once.data(), once.size()) || Stored(back) != once) std::abort();
    return 0;
}
