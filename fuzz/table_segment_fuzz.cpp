// Random bytes read as the stored form of a table segment the way its owner reads one: the type
// code already taken off, with or without the matrix, then the holder, the two margins and the
// frame table. A damaged record must raise the memory exception or read cleanly, never crash or
// leak; whatever was read must hold a table, store and read back to the same bytes, compare equal
// to its copy, lay out, hit-test and resize by a handle.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/geometry/eshittest.h"
#include "document/segments/essegtable.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esframetable.h"
#include "fuzz_archive.h"
#include "fuzz_object.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
void TableCheck(esSegTable& seg, WORD flags)
{
    if (!seg.GetTable() || seg.GetTable()->GetParent() != &seg) std::abort();
    const std::string once = StoredObject(seg, flags);
    esSegTable back;
    // The type code stays with the owner.
    ReadStored(once, 2, back, flags);
    if (flags & 1) back.SetMatrixElements(seg.GetMatrix()->Elements());
    if (StoredObject(back, flags) != once || !back.IsEqual(&seg, nullptr)) std::abort();
    esSegTable copy;
    copy.CopyFrom(&seg, nullptr);
    if (!copy.IsEqual(&seg, nullptr)) std::abort();
    back.RecalcLayout();
    esHitTest test;
    test.Initialize(POINT{500, 500}, 0, 100, 0);
    back.HitTest(&test, 0);
    back.HitTest(&test, 1);
    back.MovePoint(zPoint(40000, 2000), 5, 0, nullptr);
    back.RecalcLayout();
}

void TableSeed(const std::string& folder)
{
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    int n = 0;
    for (DWORD size : {0x10001u, 0x30002u, 0x80005u})
    {
        esSegTable seg(&sheet, size);
        for (WORD flags : {0, 1})
        {
            const std::string bytes = std::string(1, static_cast<char>(flags)) + StoredObject(seg, flags).substr(2);
            WriteWholeFile(folder + "/table" + std::to_string(n++), bytes.data(), bytes.size());
        }
    }
}
} // namespace

FUZZ_SEEDED_BY(TableSeed)

// One byte: bit 0 the matrix is stored; then the record.
FUZZ_INPUT_OF(2, 1u << 20)
{
    const WORD flags = data[0] & 1;
    ReadArchive(data + 1, size - 1, [&](zArchive& ar) {
        esSegTable seg;
        seg.Serialize(ar, nullptr, flags);
        TableCheck(seg, flags);
    });
    return 0;
}
