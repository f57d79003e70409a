// Random bytes read as the stored form of a symbol with label boxes, or of a dimension row's
// label, as an undo snapshot holds them (the type code already taken off). A damaged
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
#include "document/segments/esdimbase.h"
#include "document/segments/eslablebox.h"
#include "fuzz_archive.h"
#include "fuzz_object.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"
#include "fuzz_segment.h"

namespace
{
class Symbol : public esDimBaseEx
{
public:
    Symbol() { m_wType = 0x8003; }
    explicit Symbol(int labels) : Symbol()
    {
        const POINT pts[2] = {{0, 0}, {4000, 0}};
        AddLines(pts, 2);
        CreateTextObj((BYTE)labels);
    }
};

// Stored without a sheet, both begin with their type code, which their reader never sees: the
// owner reads it to know what to make.
size_t Skip(int)
{
    return 2;
}

std::unique_ptr<esObject> Make(int label)
{
    if (label) return std::make_unique<esLableBoxEx>();
    return std::make_unique<Symbol>();
}

void Check(esObject& obj, int label)
{
    const std::string once = StoredObject(obj);
    std::unique_ptr<esObject> back = Make(label);
    ReadStored(once, Skip(label), *back);
    if (StoredObject(*back) != once || !back->IsEqual(&obj, nullptr)) std::abort();
    if (!label)
    {
        auto* sym = static_cast<Symbol*>(back.get());
        sym->RecalcLayout();
        esHitTest test;
        test.Initialize(POINT{0, 0}, 0, 100, 0);
        test.m_dwFlags = 1;
        sym->HitTest(&test, 0);
        AskPoints(*sym);
    }
}

void Seed(const std::string& folder)
{
    Symbol two(2);
    two.GetLable(0)->InitText(zwstr(u"R12"), zwstr(), zwstr(), nullptr);
    two.GetLable(1)->InitText(zwstr(u"5"), zwstr(u"+1"), zwstr(u"-2"), nullptr);
    Symbol none(0);
    esLableBoxEx row;
    row.InitText(zwstr(u"30"), zwstr(), zwstr(), nullptr);
    row.m_ptManual = POINT{1200, -800};
    int n = 0;
    for (esObject* obj : {(esObject*)&two, (esObject*)&none, (esObject*)&row})
    {
        const int label = obj == &row ? 1 : 0;
        WriteSeed(folder, n, (char)label, StoredObject(*obj).substr(Skip(label)));
    }
}
} // namespace

FUZZ_SEEDED_BY(Seed)

// One byte: bit 0 reads a row label instead of a symbol; then the record.
FUZZ_INPUT_OF(2, 1u << 20)
{
    const int label = data[0] & 1;
    ReadArchive(data + 1, size - 1, [&](zArchive& ar) {
        std::unique_ptr<esObject> obj = Make(label);
        obj->Serialize(ar, nullptr, 0);
        Check(*obj, label);
    });
    return 0;
}
