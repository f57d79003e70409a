// Random bytes read as the stored form of a formula box segment or of a holder, the way their
// owner reads them: the type code already taken off, with or without the matrix. A damaged
// record must raise the memory exception or read cleanly, never crash or leak; whatever was read
// must store and read back to the same bytes, compare equal, and lay out and hit-test.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/geometry/eshittest.h"
#include "document/segments/essegformulabox.h"
#include "document/segments/essegholder.h"
#include "document/tables/estextbox.h"
#include "fuzz_archive.h"
#include "fuzz_object.h"
#include "fuzz_corpus.h"

namespace
{
// Holders exist only as subclasses; this one carries the text box segment's code.
class Holder : public esSegHolder
{
public:
    Holder() { m_wType = 0xA004; }
    explicit Holder(const RECT* r) : esSegHolder(r) { m_wType = 0xA004; }
    void AttachBox()
    {
        m_pHolderBox = new esTextBox;
        m_pHolderBox->SetParent(this);
        m_pHolderBox->AddLines(1);
    }
};

std::unique_ptr<esSeg> Make(int holder)
{
    if (holder) return std::make_unique<Holder>();
    return std::make_unique<esSegFormulaBox>();
}

void Check(esSeg& seg, int holder, WORD flags)
{
    const std::string once = StoredObject(seg, flags);
    std::unique_ptr<esSeg> back = Make(holder);
    ReadStored(once, 2, *back, flags);
    if (flags & 1) back->SetMatrixElements(seg.GetMatrix()->Elements());
    if (StoredObject(*back, flags) != once || !back->IsEqual(&seg, nullptr)) std::abort();
    back->RecalcLayout();
    esHitTest test;
    test.Initialize(POINT{0, 0}, 0, 100, 0);
    back->HitTest(&test, 0);
}

void Seed(const std::string& folder)
{
    esSegFormulaBox formula(zPoint(100, -200));
    formula.SetBackColor(0xFF102030);
    POINT delta{300, 40};
    formula.HandMoveText(delta, 0);
    RECT r{0, 0, 1000, 500};
    Holder bare(&r);
    Holder boxed(&r);
    boxed.AttachBox();
    int n = 0;
    for (esSeg* seg : {(esSeg*)&formula, (esSeg*)&bare, (esSeg*)&boxed})
    {
        const char kind = seg == &formula ? 0 : 2;
        for (WORD flags : {0, 1})
        {
            WriteSeed(folder, n, (char)(kind | flags), StoredObject(*seg, flags).substr(2));
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return SeedEmptyCorpus(argc, argv, Seed);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // One byte: bit 0 leaves the matrix out, bit 1 reads a holder; then the record.
    if (size < 2 || size > (1u << 20)) return 0;
    const WORD flags = data[0] & 1;
    const int holder = (data[0] >> 1) & 1;
    ReadArchive(data + 1, size - 1, [&](zArchive& ar) {
        std::unique_ptr<esSeg> seg = Make(holder);
        seg->Serialize(ar, nullptr, flags);
        Check(*seg, holder, flags);
    });
    return 0;
}
