// Random bytes read as the stored form of an engineering symbol (radius and diameter marks,
// leader notes, part numbers, cutting lines, polyline leaders, roughness symbols, tolerance
// frames) as an undo snapshot holds it: the
// first byte chooses the kind, the factory makes it and the rest is its record. A damaged record
// must raise the memory exception or read cleanly, never crash or leak; whatever was read must
// store and read back to the same bytes, compare equal, copy equal and build its outline.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/segments/esdimseg.h"
#include "document/shapes/esvertexlist.h"
#include "fuzz_archive.h"
#include "fuzz_object.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"
#include "fuzz_segment.h"

namespace
{
const WORD kSymbolCodes[] = {0x8003, 0x8004, 0x8006, 0x8007, 0x8008, 0x8009, 0x800E, 0x8103, 0x800C, 0x800F};

void Check(esSeg& seg, WORD code)
{
    std::unique_ptr<esSeg> back(esSeg::Create(code));
    RereadSeg(seg, *back, 0);
    if (!back->IsEqual(&seg, nullptr)) std::abort();
    std::unique_ptr<esSeg> copy(esSeg::Create(code));
    copy->CopyFrom(back.get(), nullptr);
    if (!copy->IsEqual(back.get(), nullptr)) std::abort();
    AskPoints(*back);
    back->RecalcLayout();
    esVertexList handles(0);
    back->GetCtlPts(&handles, 0);
}

void Seed(const std::string& folder)
{
    // A roughness symbol with all three labels and a lay sign, and a two-row tolerance frame.
    esSegRough::m_strTop = zwstr(u"3.2");
    esSegRough::m_strUp = zwstr(u"a");
    esSegRough::m_strDown = zwstr(u"b");
    esSegRough::m_wFx = 2;
    esDiffer* row = esSegTolerance::m_createinfo.GetActiveGc();
    if (row) row->m_nType = 1;
    esSegTolerance::m_createinfo.CreateNew();
    if ((row = esSegTolerance::m_createinfo.GetActiveGc())) row->m_nType = 4;
    std::unique_ptr<esSeg> seeds[] = {
        std::make_unique<esSegAnyBZ>(zPoint(0, 0)),       std::make_unique<esSegNumberBZ>(zPoint(0, 0), 0x8B02),
        std::make_unique<esSegDiameter>(zPoint(10, 20)),  std::make_unique<esSegRadius>(zPoint(10, 20)),
        std::make_unique<esSegDjbz>(zPoint(0, 0)),        std::make_unique<esSegYxbz>(zPoint(0, 0), 0x880C),
        std::make_unique<esSegCuttingLine>(zPoint(0, 0)), std::make_unique<esSegHVBZ>(zPoint(0, 0)),
        std::make_unique<esSegRough>(zPoint(0, 0), 0x8A0F), std::make_unique<esSegTolerance>(zPoint(0, 0), 0x8901),
    };
    for (size_t i = 0; i < sizeof seeds / sizeof seeds[0]; i++)
    {
        seeds[i]->MovePoint(zPoint(4000, 3000), 1, 0, nullptr);
        if (auto* dim = dynamic_cast<esDimBase*>(seeds[i].get()))
            dim->InitTextObj(nullptr, zwstr(u"12"), zwstr(), zwstr(), 0xD);
        if (auto* rough = dynamic_cast<esSegRough*>(seeds[i].get())) rough->InitText(nullptr);
        if (auto* frame = dynamic_cast<esSegTolerance*>(seeds[i].get())) frame->InitText(nullptr);
        const std::string bytes = std::string(1, static_cast<char>(i)) + StoredObject(*seeds[i]).substr(2);
        WriteWholeFile(folder + "/seed" + std::to_string(i), bytes.data(), bytes.size());
    }
}
} // namespace

FUZZ_SEEDED_BY(Seed)

FUZZ_INPUT_OF(2, 1u << 20)
{
    const WORD code = kSymbolCodes[data[0] % (sizeof kSymbolCodes / sizeof kSymbolCodes[0])];
    std::unique_ptr<esSeg> seg(esSeg::Create(code));
    ReadArchive(data + 1, size - 1, [&](zArchive& ar) {
        seg->Serialize(ar, nullptr, 0);
        Check(*seg, code);
    });
    return 0;
}
