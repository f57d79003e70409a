// Random bytes read as a character format, a cell style or a box record, with or without a
// style sheet: a damaged record must raise the memory exception or read cleanly, never crash,
// and whatever was read must store again in a stable form.
#include <cstddef>
#include <cstdint>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/style/esboxstyle.h"
#include "document/style/escellstyle.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "fuzz_archive.h"
#include "fuzz_entry.h"

namespace
{
template <class T> std::string Stored(T& record)
{
    zMemory out;
    {
        zArchive w(&out, 0);
        record.Serialize(w, nullptr, 0);
    }
    return std::string((const char*)out.GetData(), (size_t)out.GetLength());
}

// Whatever was read stores again, and the stored form is stable: read back (without a sheet,
// colours and faces stay as stored) it stores the same bytes. A line without a kind may read
// with a colour and store without it, so the records themselves may differ.
template <class T> void ReadOne(zArchive& ar, esStyleSheet* sheet)
{
    T record;
    record.Serialize(ar, sheet, 0);
    const std::string first = Stored(record);
    zMemory in;
    in.CopyFrom(first.data(), (unsigned)first.size());
    T back;
    zArchive r(&in, 1);
    back.Serialize(r, nullptr, 0);
    if (Stored(back) != first) __builtin_trap();
}
} // namespace

FUZZ_INPUT_OF(1, SIZE_MAX)
{
    const int record = data[0] % 3;
    esStyleSheet sheet(nullptr);
    esStyleSheet* given = (data[0] / 3) % 2 ? &sheet : nullptr;
    ReadArchive(data + 1, size - 1, [&](zArchive& ar) {
        if (record == 0) ReadOne<esFont>(ar, given);
        else if (record == 1) ReadOne<esCellStyle>(ar, given);
        else ReadOne<esBoxStyle>(ar, given);
    });
    return 0;
}
