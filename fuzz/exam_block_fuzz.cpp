// Random bytes as one question data block (the writer's version, the style sheet, the paragraph
// count and the paragraph records), inserted at the caret of a headless controller the way a
// paste of questions from the bank or another program inserts it. Whatever the bytes, the
// insertion ends whole or cut at a damaged record, never a crash, a hang or a leak; the sheet
// is free again afterwards, and the one undo step takes the document back to its stored bytes.
// The seed is a question of two paragraphs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/zarchive.h"
#include "base/zarray.h"
#include "base/zmemory.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/testing/questionblock_fixture.h"
#include "document/text/eslinebox.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"
#include "fuzz_textbody.h"

namespace
{
// A box whose lines are paragraphs, for the seed's question.
class ExamSeedBox : public esLineBox
{
public:
    ExamSeedBox() { m_wType = ES_BOX_CELL; }
    esObject* CreateObject(WORD) const override { return new esPara(); }
};

void SeedBlock(const std::string& corpus)
{
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    ExamSeedBox box;
    const auto paras = questionblock::TwoParagraphQuestion(sheet, box);
    zMemory m;
    {
        zArchive ar(&m, 0);
        if (!questionblock::WriteBlock(ar, sheet, paras)) std::abort();
    }
    WriteWholeFile(corpus + "/question-block", m.GetData(), (size_t)m.GetLength());
}

std::vector<unsigned char> StoredCell(esCell* cell, esStyleSheet* sheet)
{
    zMemory mem;
    {
        zArchive ar(&mem, 0);
        cell->Serialize(ar, sheet, 0);
    }
    return std::vector<unsigned char>(mem.GetData(), mem.GetData() + mem.GetLength());
}
} // namespace

FUZZ_SEEDED_BY(SeedBlock)

FUZZ_INPUT_OF(0, 1u << 16)
{
    esDocument doc(nullptr);
    const auto [table, cell, para] = MakeTextBody(doc);
    esStyleSheet* sheet = doc.GetStyleSheet();

    auto* block = new zMemory();
    if (size) block->Write(data, (unsigned)size);
    // The array owns the block.
    zTypedPtrArray<zMemory> blocks(4);
    blocks.Add(block);
    const std::vector<unsigned char> before = StoredCell(cell, sheet);
    {
        esTextUI ui(sheet);
        ui.SetTextUI(table);
        ui.CancelSel(ePos(para, 0, ES_TRIM_NORMAL));
        if (!doc.OnBeginModify(667)) std::abort();
        ui.InserExamObjects(blocks, 1);
        const int changed = doc.OnEndModify(0, 0);
        if (sheet->IsLocked()) std::abort();
        ui.SetTextUI(nullptr);
        if (changed)
        {
            if (!doc.OnUnset(1)) std::abort();
            if (StoredCell(cell, sheet) != before) std::abort();
        }
    }
    return 0;
}
