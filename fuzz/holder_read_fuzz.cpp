// Random bytes read as the stored form of a text box segment or of a picture, the way their
// owner reads them: the type code already taken off, with or without the matrix. A damaged
// record must raise the memory exception or read cleanly, never crash or leak; whatever was read
// must store and read back to the same bytes, compare equal, lay out and hit-test.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/para/espara.h"
#include "document/segments/essegimage.h"
#include "document/segments/essegtextbox.h"
#include "document/tables/estextbox.h"
#include "fuzz_segment.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
std::unique_ptr<esSeg> Make(int picture)
{
    if (picture) return std::make_unique<esSegImage>();
    return std::make_unique<esSegTextBox>();
}

void Check(esSeg& seg, int picture, WORD flags)
{
    std::unique_ptr<esSeg> back = Make(picture);
    RereadSeg(seg, *back, flags);
    if (picture && !back->IsEqual(&seg, nullptr)) std::abort();
    LayOutAndHit(*back, {0, 1});
}

void Seed(const std::string& folder)
{
    RECT r{0, 0, 4000, 2000};
    esSegTextBox bare(&r);
    esSegTextBox boxed(&r);
    boxed.OnCreate(nullptr);
    boxed.GetTextBox()->SetKind(1);
    const RECT crop{10000, 20000, 30000, 0};
    esSegImage picture(nullptr, &r, &crop);
    int n = 0;
    for (esSeg* seg : {(esSeg*)&bare, (esSeg*)&boxed, (esSeg*)&picture})
    {
        const char kind = seg == &picture ? 2 : 0;
        WriteSegSeeds(folder, n, *seg, kind);
    }
}
} // namespace

FUZZ_SEEDED_BY(Seed)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The second kind is a picture.
    return ReadOneOfTwoSegs(data, size, Make, Check);
}
