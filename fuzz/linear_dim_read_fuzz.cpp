// Random bytes read as the stored form of a linear dimension, as an undo snapshot holds it (the
// type code already taken off). A damaged record must raise the memory exception or read
// cleanly, never crash, leak or run out of stack; whatever was read must store and read back to
// the same bytes, compare equal, lay out, answer hit tests and child probes, and draw its outline.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/geometry/eshittest.h"
#include "document/segments/eshdim.h"
#include "document/segments/eshl.h"
#include "fuzz_archive.h"
#include "fuzz_object.h"
#include "fuzz_segment.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
void Check(esHDim& dim)
{
    esHDim back;
    RereadSeg(dim, back, 0);
    if (!back.IsEqual(&dim, nullptr)) std::abort();
    back.RecalcLayout();
    esHitTest test;
    test.Initialize(POINT{0, 0}, 0, 100, 0);
    test.m_dwFlags = 1;
    back.HitTest(&test, 0);
    back.CreateChildLabel(zPoint(0, 0), 50, 1);
    AskPoints(back);
    esHDim copy;
    copy.CopyFrom(&back, nullptr);
    if (!copy.IsEqual(&back, nullptr)) std::abort();
}

void Seed(const std::string& folder)
{
    esHDim dim;
    const POINT base{0, 0};
    dim.AddLines(&base, 1);
    auto* row = new esMainHL(-2000, zPoint(1000, 0));
    dim.AddNew(row);
    row->AddNewHL(new esHL(zPoint(2500, 0)));
    row->AddNewHL(new esHL(zPoint(4000, 300)));
    auto* stacked = new esMainHL(1600, zPoint(3000, 0));
    row->AddNewML(stacked);
    dim.AddNew(new esMainHL(-1600, zPoint(5000, 0)));
    row->m_box.InitText(zwstr(u"2.5"), zwstr(), zwstr(), nullptr);
    row->m_box.m_ptManual = POINT{700, -2600};
    esHDim empty;
    int n = 0;
    for (esHDim* d : {&dim, &empty})
    {
        const std::string bytes = StoredObject(*d).substr(2);
        WriteWholeFile(folder + "/seed" + std::to_string(n++), bytes.data(), bytes.size());
    }
}
} // namespace

FUZZ_SEEDED_BY(Seed)

FUZZ_INPUT_OF(1, 1u << 20)
{
    ReadArchive(data, size, [&](zArchive& ar) {
        esHDim dim;
        dim.Serialize(ar, nullptr, 0);
        Check(dim);
    });
    return 0;
}
