// Files with the page body in the short table record the program wrote before page tables kept
// their full record: they open with their text and save in the full record; a damaged short
// record is refused as damaged and the document stays as it was.
#include <gtest/gtest.h>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "testsupport/testsupport.h"

namespace
{
std::string Bytes(const zMemory& block)
{
    return std::string((const char*)block.GetData(), (size_t)block.GetLength());
}

// The page table's record as the document's file holds it now.
std::string CurrentRecord(esTopTable* table, esStyleSheet* sheet)
{
    zMemory block;
    zArchive ar(&block, 0);
    table->Serialize(ar, sheet, 0);
    ar.Flush();
    return Bytes(block);
}

// The same table in the short record: the mode and margins, the table's type, then the grid's
// columns, rows and cell count, each cell's place, style and lines, the object part, and the
// cells' margins and spacing.
std::string ShortRecord(esTopTable* table, esStyleSheet* sheet)
{
    zMemory block;
    zArchive ar(&block, 0);
    ar.WriteInt32(table->IsTableMode());
    const RECT m = table->GetMargins();
    ar.WriteInt32(m.left);
    ar.WriteInt32(m.top);
    ar.WriteInt32(m.right);
    ar.WriteInt32(m.bottom);
    ar.WriteWord(table->type());
    WORD count = 0;
    for (esCell* cell = table->GetFirstCell(); cell; cell = cell->m_pNext)
        ++count;
    ar.WriteWord(table->GetColCount());
    ar.WriteWord(table->GetRowCount());
    ar.WriteWord(count);
    for (esCell* cell = table->GetFirstCell(); cell; cell = cell->m_pNext)
    {
        ar.WriteWord(cell->m_wCol0);
        ar.WriteWord(cell->m_wCol1);
        ar.WriteWord(cell->m_wRow0);
        ar.WriteWord(cell->m_wRow1);
        ar.WriteWord(cell->m_wStyle);
        cell->esLineBox::Serialize(ar, sheet, 0);
    }
    table->esTextObj::Serialize(ar, sheet, 0);
    for (WORD w : {table->m_wLeftMargin, table->m_wTopMargin, table->m_wRightMargin, table->m_wBottomMargin,
                   table->m_wCellSpacing})
        ar.WriteWord(w);
    ar.Flush();
    return Bytes(block);
}

// A one-page document with one line saved to "old.qrd": the file's bytes, its page table's
// current record and that table's record in the earlier form.
struct SavedDocument
{
    std::string written, now, earlier;
};

SavedDocument SaveOneLine(testsupport::TempDir& dir, esDocument& doc, esTextPage*& page)
{
    page = static_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
    linetest::Fill(*page->GetTopTable()->GetFirstCell()->GetFirst(), u"Written before", 0);
    const std::u16string path = dir.Path("old.qrd");
    EXPECT_EQ(doc.SaveDocument((const WCHAR*)path.c_str()), 0);
    return {dir.Read("old.qrd"), CurrentRecord(page->GetTopTable(), doc.GetStyleSheet()),
            ShortRecord(page->GetTopTable(), doc.GetStyleSheet())};
}

// The saved one-line document and where its page table's record stands in the file.
class OldPageTableFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = SaveOneLine(dir, doc, page);
        ASSERT_FALSE(HasFailure()) << "the document saves";
        at = saved.written.find(saved.now);
        ASSERT_NE(at, std::string::npos) << "the page table's record in the file";
    }

    testsupport::TempDir dir;
    const std::u16string path = dir.Path("old.qrd");
    esDocument doc{nullptr};
    esTextPage* page = nullptr;
    SavedDocument saved;
    size_t at = std::string::npos;
};
} // namespace

TEST_F(OldPageTableFile, AFileWithTheShortPageTableRecordOpensAndSavesTheFullOne)
{
    std::string file = saved.written;
    const std::string& now = saved.now;
    const std::string& earlier = saved.earlier;
    ASSERT_EQ(file.find(now, at + 1), std::string::npos);
    file.replace(at, now.size(), earlier);
    dir.Write("old.qrd", file);

    // It opens with its text.
    esDocument back(nullptr);
    ASSERT_EQ(back.OpenDocument((const WCHAR*)path.c_str()), (UINT)ES_DOC_OK);
    ASSERT_EQ(back.get_ppl()->GetCount(), 1);
    auto* read = static_cast<esTextPage*>(back.get_ppl()->GetFirstPage());
    esTopTable* table = read->GetTopTable();
    ASSERT_NE(table->GetFirstCell(), nullptr);
    EXPECT_EQ(table->GetFirstCell()->m_pNext, nullptr);
    EXPECT_EQ(table->GetFirstCell()->GetFirst()->length(), 14);
    EXPECT_EQ(table->m_wCellSpacing, page->GetTopTable()->m_wCellSpacing);
    EXPECT_EQ(table->m_wLeftMargin, page->GetTopTable()->m_wLeftMargin);

    // Saved again, the file holds the full record, not the short one, and reopens the same.
    const std::u16string resaved = dir.Path("resaved.qrd");
    ASSERT_EQ(back.SaveDocument((const WCHAR*)resaved.c_str()), 0);
    const std::string full = dir.Read("resaved.qrd");
    EXPECT_EQ(full.find(earlier), std::string::npos);
    EXPECT_NE(full.find(CurrentRecord(table, back.GetStyleSheet())), std::string::npos);
    esDocument again(nullptr);
    ASSERT_EQ(again.OpenDocument((const WCHAR*)resaved.c_str()), (UINT)ES_DOC_OK);
    ASSERT_EQ(again.get_ppl()->GetCount(), 1);
    auto* reread = static_cast<esTextPage*>(again.get_ppl()->GetFirstPage());
    EXPECT_EQ(reread->GetTopTable()->GetFirstCell()->GetFirst()->length(), 14);
    EXPECT_EQ(CurrentRecord(reread->GetTopTable(), again.GetStyleSheet()),
              CurrentRecord(table, back.GetStyleSheet()));
}

// A damaged short record is refused as before: no page of the file is kept half-read.
TEST_F(OldPageTableFile, AFileWithADamagedShortPageTableRecordIsRefused)
{
    const std::string& written = saved.written;
    const std::string& now = saved.now;
    const std::string& earlier = saved.earlier;
    // After the mode and margins (20 bytes) and the type word: columns, rows, cell count, then
    // the cell's spans.
    const size_t grid = 22;
    struct Case
    {
        size_t offset;
        char value;
        const char* what;
    };
    for (const Case& c : {Case{grid, 0, "no columns"}, Case{grid + 2, 0, "no rows"}, Case{grid + 4, 2, "two cells"},
                          Case{grid + 8, 2, "a cell past the columns"}, Case{grid + 4, 0, "no cells"}})
    {
        std::string damaged = earlier;
        damaged[c.offset] = c.value;
        std::string file = written;
        file.replace(at, now.size(), damaged);
        dir.Write("old.qrd", file);
        esDocument back(nullptr);
        EXPECT_EQ(back.OpenDocument((const WCHAR*)path.c_str()), (UINT)ES_DOC_FAILED) << c.what;
        EXPECT_EQ(back.get_ppl()->GetCount(), 0) << c.what;
        EXPECT_EQ(esDocument::FromFile_((const WCHAR*)path.c_str()), nullptr) << c.what;
    }
}
