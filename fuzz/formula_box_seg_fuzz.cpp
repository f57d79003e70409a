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
#include "document/segments/essegformulabox.h"
#include "document/segments/essegholder.h"
#include "document/tables/estextbox.h"
#include "fuzz_segment.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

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
    std::unique_ptr<esSeg> back = Make(holder);
    RereadSeg(seg, *back, flags);
    if (!back->IsEqual(&seg, nullptr)) std::abort();
    LayOutAndHit(*back);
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
        WriteSegSeeds(folder, n, *seg, kind);
    }
}
} // namespace

FUZZ_SEEDED_BY(Seed)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The second kind is a holder.
    return ReadOneOfTwoSegs(data, size, Make, Check);
}
