// Random bytes read as the stored form of a point's label, the way its owner reads it: the type
// code already taken off, with or without the matrix. A damaged record must raise the memory
// exception or read cleanly, never crash or leak; whatever was read must store and read back to
// the same bytes, copy and compare equal, lay out with a font sheet, and drag.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/geometry/eshittest.h"
#include "document/segments/esseglable.h"
#include "document/style/esstylesheet.h"
#include "fuzz_archive.h"
#include "fuzz_segment.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
esStyleSheet& Sheet()
{
    static esStyleSheet* sheet = [] {
        auto* s = new esStyleSheet(nullptr);
        s->CheckMakeFont0();
        return s;
    }();
    return *sheet;
}

void Check(esSegLable& seg, WORD flags)
{
    esSegLable back;
    RereadSeg(seg, back, flags);
    if (!back.IsEqual(&seg, nullptr)) std::abort();
    esSegLable copy;
    copy.CopyFrom(&back, nullptr);
    if (!copy.IsEqual(&back, nullptr)) std::abort();
    // Labels with a hostile font index or flags lay out on the sheet's format 0.
    copy.Initialize(&Sheet());
    copy.RecalcLayout();
    esHitTest test;
    test.Initialize(POINT{0, 0}, 0, 100, 0);
    copy.HitTest(&test, 1);
    POINT delta{250, -120};
    copy.HandMoveText(delta, 1);
    copy.HandMoveText(delta, 0);
    copy.RecalcLayout();
    int size = 0;
    std::free(copy.GetTextData(size));
}

void Seed(const std::string& folder)
{
    const struct
    {
        const char16_t* text;
        DWORD lengths;
        BYTE pos;
    } seeds[] = {{u"A", 1, 4}, {u"B1", 0x00000101, 0x30 | 0xC0}, {u"x12", 0x40010101, 0x10 | 0x40}, {u"AB", 0x30000002, 2}};
    int n = 0;
    for (const auto& s : seeds)
    {
        esSegLable seg(zPoint(100, -200), s.text, s.lengths, 0, 40);
        seg.SetPos(s.pos);
        WriteSegSeeds(folder, n, seg);
    }
}
} // namespace

FUZZ_SEEDED_BY(Seed)

// One byte: bit 0 leaves the matrix out; then the record.
FUZZ_INPUT_OF(2, 1u << 16)
{
    const WORD flags = data[0] & 1;
    ReadArchive(data + 1, size - 1, [&](zArchive& ar) {
        esSegLable seg;
        seg.Serialize(ar, nullptr, flags);
        Check(seg, flags);
    });
    return 0;
}
