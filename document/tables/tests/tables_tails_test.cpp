// The stored tails of tables standing in text and of text boxes, read as outside data: every cut,
// a wrong model code and a count past the end raise the memory exception and leave nothing
// behind (the sanitizer build checks the leaks); the role a data table stores, and an exam pass
// that stores none; an old text box tail read and written in the present form.
#include <gtest/gtest.h>

#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/animation/esrole.h"
#include "document/core/esundo.h"
#include "document/para/espara.h"
#include "document/para/esparamodel.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/estextbox.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/esobject_fixture.h"

namespace
{
// Every flag a data table stores, and placement values whose bytes all differ.
void FillPlacement(esDataTable& table)
{
    table.SetGrid(2, 2);
    for (int c = 0; c < 2; c++) table.SetColWidth(c, 3000 + c);
    table.ResetColPos(0);
    table.m_nX = 0x12345679;
    table.m_nY = -0x0102;
    table.m_wTopRows = 3;
    table.m_dwFlags = 0x100 | 0x400 | 0x800 | 0x3000 | 0x4000 | 0x8000 | 0x20000 | 0x80000;
    table.m_nLeftDist = 0x0A0B;
    table.m_nTopDist = 0x0C0D;
    table.m_nRightDist = 0x0E0F;
    table.m_nBottomDist = 0x1011;
}

// Reads bytes (from skip on) into obj; 1 when the memory exception was raised.
int Read(esObject& obj, const std::vector<BYTE>& bytes, size_t skip = 0, esStyleSheet* sheet = nullptr)
{
    zMemory m(256);
    linetest::Put(m, std::vector<BYTE>(bytes.begin() + (long)skip, bytes.end()));
    try
    {
        zArchive ar(&m, 1);
        obj.Serialize(ar, sheet, 0);
    }
    catch (int)
    {
        return 1;
    }
    return 0;
}

std::vector<BYTE> Cut(const std::vector<BYTE>& bytes, size_t n)
{
    return std::vector<BYTE>(bytes.begin(), bytes.begin() + (long)n);
}

std::vector<BYTE> StoredTextBox(esTextBox& box)
{
    return estest::StoreBytes(box);
}
} // namespace

// The tail after the table part is 23 bytes, little-endian, and round trips with every flag.
TEST(TablesTails, TheDataTableTailIsExactAndRoundTrips)
{
    esDataTable table;
    FillPlacement(table);
    esDataTable bare;
    bare.SetGrid(2, 2);
    for (int c = 0; c < 2; c++) bare.SetColWidth(c, 3000 + c);
    bare.ResetColPos(0);
    bare.m_dwFlags = 0;
    const std::vector<BYTE> bytes = estest::StoreBytes(table);
    const size_t tail = bytes.size() - 23;
    const std::vector<BYTE> want = {0x79, 0x56, 0x34, 0x12, 0xFE, 0xFE, 0xFF, 0xFF, 3, 0x00, 0xFD, 0x0A,
                                    0x00, 0x0B, 0x0A, 0x0D, 0x0C, 0x0F, 0x0E, 0x11, 0x10, 0xFF, 0xFF};
    EXPECT_EQ(std::vector<BYTE>(bytes.begin() + (long)tail, bytes.end()), want);
    EXPECT_EQ(Cut(bytes, tail), Cut(estest::StoreBytes(bare), tail)) << "the table part comes first";
    esDataTable back;
    ASSERT_EQ(Read(back, bytes), 0);
    EXPECT_EQ(estest::StoreBytes(back), bytes);
    EXPECT_EQ(back.IsEqual(&table, nullptr), 1);
    back.m_dwFlags ^= 0x80000;
    EXPECT_EQ(back.IsEqual(&table, nullptr), 0) << "the flags count";
}

// A data table (no code of its own before its record), its anchor and a text box (after their
// codes) cut at every byte: each cut is damage.
TEST(TablesTails, EveryCutIsDamage)
{
    esDataTable table;
    FillPlacement(table);
    const std::vector<BYTE> tableBytes = estest::StoreBytes(table);
    for (size_t n = 0; n < tableBytes.size(); n++)
    {
        esDataTable back;
        EXPECT_EQ(Read(back, Cut(tableBytes, n)), 1) << "table cut at " << n;
    }

    esTableAnchor anchor;
    auto* held = new esDataTable();
    FillPlacement(*held);
    anchor.AdoptTable(held);
    const std::vector<BYTE> anchorBytes = estest::StoreBytes(anchor);
    for (size_t n = 2; n < anchorBytes.size(); n++)
    {
        esTableAnchor back;
        EXPECT_EQ(Read(back, Cut(anchorBytes, n), 2), 1) << "anchor cut at " << n;
    }

    esTextBox box;
    box.Initialize(RECT{0, 0, 2000, 1000}, nullptr);
    auto* models = new esParaModelBox();
    models->Append(new esParaModel());
    box.SetParaModels(models);
    const std::vector<BYTE> boxBytes = StoredTextBox(box);
    for (size_t n = 2; n < boxBytes.size(); n++)
    {
        esTextBox back;
        EXPECT_EQ(Read(back, Cut(boxBytes, n), 2), 1) << "text box cut at " << n;
    }
}

// Without a sheet the paragraph models begin with code 15: 14, 16 or 0 are damage.
TEST(TablesTails, ATextBoxModelCodeOtherThan15IsDamage)
{
    esTextBox plain;
    plain.Initialize(RECT{0, 0, 2000, 1000}, nullptr);
    const size_t at = StoredTextBox(plain).size();
    esTextBox box;
    box.Initialize(RECT{0, 0, 2000, 1000}, nullptr);
    box.SetParaModels(new esParaModelBox());
    const std::vector<BYTE> bytes = StoredTextBox(box);
    ASSERT_EQ(bytes[at] | bytes[at + 1] << 8, 15);
    for (WORD code : {14, 16, 0, 0x010F})
    {
        std::vector<BYTE> damaged = bytes;
        damaged[at] = (BYTE)code;
        damaged[at + 1] = (BYTE)(code >> 8);
        esTextBox back;
        EXPECT_EQ(Read(back, damaged, 2), 1) << code;
    }
    esTextBox back;
    EXPECT_EQ(Read(back, bytes, 2), 0);
    EXPECT_NE(back.GetParaModels(), nullptr);
}

// Files before 0x0109082B hold, for bit 7, a count n and 4n bytes instead of the models: they are
// skipped and one empty model stands in; a count past the end is damage. Written again, the box
// has the present form.
TEST(TablesTails, AnOldTextBoxTailIsSkippedAndWrittenAnew)
{
    const DWORD old = 0x0109082A;
    esStyleSheet sheet(nullptr);
    esTextBox box;
    box.Initialize(RECT{0, 0, 2000, 1000}, nullptr);
    ASSERT_TRUE(sheet.BeginSerilize(3, old));
    std::vector<BYTE> head = estest::StoreBytes(box, &sheet);
    sheet.EndSerilize();
    // The paragraph box's part as that version reads it (older files lack fields of today's).
    {
        zMemory m(256);
        linetest::Put(m, head);
        ASSERT_TRUE(sheet.BeginSerilize(4, old));
        zArchive ar(&m, 1);
        esParaBox part;
        part.esParaBox::Serialize(ar, &sheet, 0);
        head.resize((size_t)ar.GetPosition());
        sheet.EndSerilize();
    }
    const std::vector<BYTE> tail = {0x81, 0x90, 0x01, 0xC8, 0x00, 2, 1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<BYTE> bytes = head;
    bytes.insert(bytes.end(), tail.begin(), tail.end());

    const struct
    {
        const char* what;
        size_t drop;
        int damaged;
    } cases[] = {{"whole", 0, 0}, {"one skipped byte short", 1, 1}, {"no count", 9, 1}};
    for (const auto& c : cases)
    {
        esTextBox back;
        ASSERT_TRUE(sheet.BeginSerilize(4, old));
        // With a sheet the box's record has no leading code.
        const int raised = Read(back, Cut(bytes, bytes.size() - c.drop), 0, &sheet);
        sheet.EndSerilize();
        EXPECT_EQ(raised, c.damaged) << c.what;
        if (raised) continue;
        EXPECT_EQ(back.GetKind(), 1) << "bit 7 is cleared";
        EXPECT_EQ(back.m_wHorzMargin, 400);
        EXPECT_EQ(back.m_wVertMargin, 200);
        ASSERT_NE(back.GetParaModels(), nullptr);
        const std::vector<BYTE> now = StoredTextBox(back);
        esTextBox again;
        ASSERT_EQ(Read(again, now, 2), 0) << "the present form";
        ASSERT_NE(again.GetParaModels(), nullptr);
        EXPECT_EQ(StoredTextBox(again), now);
    }
}

// A data table's role is stored as its index in the sheet's list and read back; an exam pass
// stores 0xFFFF; a file before 0x0106070B has no role field at all.
TEST(TablesTails, TheRoleIndexAndTheExamPass)
{
    esStyleSheet sheet(nullptr);
    esDataTable table;
    FillPlacement(table);
    EXPECT_EQ(table.SetRole(&sheet, nullptr), ES_TYPE_DATA_TABLE) << "a null name makes none";
    EXPECT_EQ(table.GetRole(), nullptr);
    ASSERT_EQ(table.SetRole(&sheet, u"Table"), ES_TYPE_DATA_TABLE);
    ASSERT_NE(table.GetRole(), nullptr);
    EXPECT_EQ(table.SetRole(&sheet, u"Again"), 0) << "one role";
    const int index = table.GetRole()->m_wIndex;
    ASSERT_LT(index, sheet.m_roleSheet.GetCount());
    EXPECT_EQ(sheet.m_roleSheet[index], table.GetRole());

    const std::vector<BYTE> bytes = estest::StoreBytes(table, &sheet);
    EXPECT_EQ(bytes[bytes.size() - 2] | bytes[bytes.size() - 1] << 8, index);
    esDataTable back;
    ASSERT_EQ(Read(back, bytes, 0, &sheet), 0);
    ASSERT_NE(back.GetRole(), nullptr);
    EXPECT_TRUE(back.GetRole()->IsEqual(table.GetRole()));
    EXPECT_EQ(back.GetRole()->GetParent(), &back);

    ASSERT_TRUE(sheet.BeginSerilize(5, esStyleSheet::kCurrentVersion));
    const std::vector<BYTE> exam = estest::StoreBytes(table, &sheet);
    sheet.EndSerilize();
    EXPECT_EQ(exam[exam.size() - 2] | exam[exam.size() - 1] << 8, 0xFFFF);

    EXPECT_EQ(table.DeleteRole(), 1);
    EXPECT_EQ(table.GetRole(), nullptr);
    EXPECT_EQ(table.DeleteRole(), 0);
    esDataTable plain;
    FillPlacement(plain);
    EXPECT_EQ(plain.IsEqual(&table, nullptr), 1);
    ASSERT_EQ(plain.SetRole(&sheet, u"Table"), ES_TYPE_DATA_TABLE);
    EXPECT_EQ(plain.IsEqual(&table, nullptr), 0) << "one has a role, the other not";
}

// Undo of a deleted role gives it back by index, and applying the record again takes it away.
TEST(TablesTails, UndoingARoleDeletionSwapsItBack)
{
    esStyleSheet sheet(nullptr);
    zArray<esObject*> objects(64);
    objects.Add(nullptr);
    esUndo undo;
    undo.Initialize(&sheet, &objects, nullptr);
    undo.Open();
    esDataTable table;
    ASSERT_EQ(table.SetRole(&sheet, u"Table"), ES_TYPE_DATA_TABLE);
    esRole* role = table.GetRole();
    const WORD index = role->m_wIndex;
    WORD data = index;
    WORD code = 0x0523;
    int size = 2;
    table.DeleteRole();
    ASSERT_EQ(table.GetRole(), nullptr);
    table.Undata(code, &data, size);
    EXPECT_EQ(table.GetRole(), role);
    EXPECT_EQ(data, 0xFFFF);
    table.Undata(code, &data, size);
    EXPECT_EQ(table.GetRole(), nullptr);
    EXPECT_EQ(data, index);
    undo.Close();
}
