// Copying a block of cells: the clipboard record is the table data of the block, which pastes
// into another table's cells.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/tables/escellsel.h"
#include "document/edit/estextui.h"
#include "document/testing/clipbytes_fixture.h"
#include "document/testing/pages_fixture.h"
#include "document/testing/tabletext_fixture.h"
#include "document/testing/tabularpage_fixture.h"

namespace
{
// Gives an empty string for a null cell or one without a line, so a cell left empty by the paste
// shows up as a mismatch instead of a crash.
std::string FirstText(const esCell* cell)
{
    const esTextLine* line = cell ? cell->GetFirst() : nullptr;
    return line ? tablepic::TextOf(line) : std::string();
}
} // namespace

TEST(DocumentClipData, ABlockOfCellsIsTableDataThatPastes)
{
    esDocument doc(nullptr);
    auto fill = [](esTopTable* grid)
    {
        const char16_t* texts[] = {u"a", u"b", u"c", u"d"};
        int i = 0;
        // The chain runs row by row, so the 2 x 2 grid reads a b over c d. texts has four entries,
        // so the grid must not have more cells.
        for (esCell* cell = grid->GetFirstCell(); cell; cell = cell->m_pNext)
        {
            cell->RemoveAllItems();
            auto* para = new esPara();
            linetest::Fill(*para, texts[i++], 0);
            cell->Append(para);
        }
    };
    esTopTable* table = tabletest::TabularFirstPage(doc, 2, 2, fill);
    doc.GetStyleSheet()->CheckMakeFont0();
    esTextUI* ui = doc.GetTextUI();
    ui->SetTextUI(table);
    // The first column: a and c.
    esCell* a = table->GetCellByCR(0, 0, FALSE);
    esCell* c = table->GetCellByCR(0, 1, FALSE);
    ui->GetSelector()->Select(ePos(a->GetFirst(), 0, ES_TRIM_NORMAL), ePos(c->GetFirst(), 1, ES_TRIM_NORMAL), 0);
    ASSERT_EQ(ui->GetSelector()->GetCopyMode(), 21);
    void* handle = doc.GetClipData(5);
    // Released only after the data is taken, since the record comes from the controller's
    // selection, and before the asserts below, which can leave the test early.
    ui->SetTextUI(nullptr);
    const std::vector<BYTE> bytes = cliptest::BlockBytes(handle);
    ASSERT_FALSE(bytes.empty()) << "the block is written, not refused";
    EXPECT_EQ(bytes[0], 21);

    // Read as a paste does: the envelope, then the table data into a 2 x 2 selection.
    zMemory block;
    block.CopyFrom(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&block, 1);
    esDocument reader(nullptr);
    esStyleSheet* sheet = reader.GetStyleSheet();
    // The mode byte, already checked above, is skipped so that the version is read next.
    ar.ReadByte();
    const DWORD version = ar.ReadDWord();
    ASSERT_EQ(sheet->BeginSerilize(4, version), 1);
    sheet->Serialize(ar, 0);
    esTable target;
    target.SetGrid(2, 2);
    esSelCell sel;
    sel.SetEnds(&target, ePos(target.GetFirstCell()->GetFirst(), 0, ES_TRIM_NORMAL),
                ePos(target.GetLastCell()->GetFirst(), 0, ES_TRIM_NORMAL), 0);
    ASSERT_EQ(sel.Update(), 1);
    EXPECT_EQ(target.PastTableDataToCells(&sel, ar, sheet, 0), 1);
    // The pass stays open until the paste is done, because the table data is read with the same
    // sheet.
    sheet->EndSerilize();
    std::vector<std::string> got;
    for (esCell* cell = target.GetFirstCell(); cell; cell = cell->m_pNext) got.push_back(FirstText(cell));
    // The block is one column by two rows and the target two by two, so each row's text fills both
    // columns: a a over c c. The unselected b and d must not appear.
    EXPECT_EQ(got, (std::vector<std::string>{"a", "a", "c", "c"}));
}
