// Walking the records of a Windows metafile for a caller that reads them itself (comments
// carrying another program's data, for instance).
#include "platform/gdi/src/gdi_metafile_internal.h"

#include <vector>

using namespace gdi;

BOOL WINAPI EnumMetaFile(HDC hdc, HMETAFILE wmf, MFENUMPROC proc, LPARAM data)
{
    auto bits = LookupWin(wmf);
    if (!bits || !proc)
    {
        return FALSE;
    }
    const std::vector<BYTE>& bytes = bits->bytes;
    if (!WmfHeaderSound(bytes.data(), bytes.size()))
    {
        return FALSE;
    }
    const size_t size = bytes.size();
    const int objects = Get16(bytes.data() + 10);
    // The callback may keep handles in the table; it starts empty.
    std::vector<HGDIOBJ> table(objects > 0 ? objects : 1, nullptr);
    // Each record is copied into aligned words so that the callback may read its fields in place.
    std::vector<WORD> record;
    size_t off = size_t(Get16(bytes.data() + 2)) * 2;
    while (off + 6 <= size)
    {
        const uint64_t words = Get32(bytes.data() + off);
        if (words < 3 || words * 2 > size - off)
        {
            return FALSE;
        }
        const WORD fn = Get16(bytes.data() + off + 4);
        if (fn == 0)
        {
            return TRUE;
        }
        // Room for the DWORD size, with rdParm at least one word long.
        record.assign(static_cast<size_t>(words) + 1, 0);
        std::memcpy(record.data(), bytes.data() + off, static_cast<size_t>(words) * 2);
        auto* rec = reinterpret_cast<METARECORD*>(record.data());
        if (!proc(hdc, reinterpret_cast<HANDLETABLE*>(table.data()), rec, objects, data))
        {
            return FALSE;
        }
        off += static_cast<size_t>(words * 2);
    }
    return TRUE;
}
