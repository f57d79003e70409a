// Random bytes read as the stored form of an angular dimension, the way its owner reads it: the
// type code already taken off. A damaged record must raise the memory exception or read cleanly,
// never crash, hang or leak; whatever was read must store and read back to the same bytes, copy
// and compare equal, and lay out, hit-test and give its outline.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/geometry/eshittest.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/esvdim.h"
#include "fuzz_archive.h"
#include "fuzz_object.h"
#include "fuzz_segment.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
void Check(esVDim& dim)
{
    esVDim back;
    RereadSeg(dim, back, 0);
    if (!back.IsEqual(&dim, nullptr)) std::abort();
    esVDim copy;
    copy.CopyFrom(&back, nullptr);
    if (!copy.IsEqual(&back, nullptr)) std::abort();
    LayOutAndHit(copy);
    AskPoints(copy);
    copy.CreateChildLabel(zPoint(500, -500), 60, 1);
    copy.GetBaseY(0);
}

void Seed(const std::string& folder)
{
    esSnapManager snap;
    esVDim dim(zPoint(100, -200));
    esVDim::TestMirr(0, 0, 1);
    const POINT steps[] = {{100, -3000}, {100, -3000}, {3000, -200}, {1500, -1500}, {1500, -1500}};
    for (int i = 0; i < 5; i++)
    {
        snap.ResetSnapPointPos(steps[i]);
        dim.SetPointPos(&snap, i + 1, 0, nullptr);
    }
    dim.RecalcLayout();
    dim.CreateChildLabel(zPoint(100, -2000), 60, 0);
    snap.ResetSnapPointPos(POINT{-2000, 1000});
    dim.SetPointPos(&snap, 1, 0, nullptr);
    dim.SetPointPos(&snap, 2, 0, nullptr);
    const std::string bytes = StoredObject(dim).substr(2);
    WriteWholeFile(folder + "/seed0", bytes.data(), bytes.size());
    esVDim bare;
    const std::string empty = StoredObject(bare).substr(2);
    WriteWholeFile(folder + "/seed1", empty.data(), empty.size());
}
} // namespace

FUZZ_SEEDED_BY(Seed)

FUZZ_INPUT_OF(1, 1u << 16)
{
    ReadArchive(data, size, [&](zArchive& ar) {
        esVDim dim;
        dim.Serialize(ar, nullptr, 0);
        Check(dim);
    });
    return 0;
}
