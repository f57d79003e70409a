// The string, role, question and format-page lists and the exam blank: stored forms and safe records.
#include <gtest/gtest.h>
#include "document/style/esstylesheet.h"
#include "document/testing/esrecord_fixture.h"

using estest::Hex;
using estest::ReadBytes;
using estest::StoredBytes;

namespace
{
// A string record is its length as a DWORD, its index as a WORD and then the characters. The
// length counts UTF-16 units, not bytes, and no terminator is written: StoredString(2, u"x") gives
// 01 00 00 00 02 00 78 00.
std::string StoredString(WORD index, const std::u16string& text)
{
    return StoredBytes([&](zArchive& ar) {
        ar.WriteDWord((DWORD)text.size());
        ar.WriteWord(index);
        for (char16_t c : text)
            ar.WriteWord(c);
    });
}

std::string Dwords(DWORD a, DWORD b)
{
    return StoredBytes([&](zArchive& ar) {
        ar.WriteDWord(a);
        ar.WriteDWord(b);
    });
}
} // namespace

// The indexes in the records are those of the writer's list, and the head announces three records
// with 5 as the highest index. Since 2 and 5 carry equal texts, the list ends with three entries:
// the empty text at 0, mark and other.
TEST(StringSheet, EqualStringsUnderTwoIndexesMerge)
{
    esStyleSheet sheet(nullptr);
    EXPECT_EQ(std::u16string(sheet.m_stringSheet.GetText(0)), u"");
    ASSERT_EQ(sheet.BeginSerilize(4, 0x02000837), 1);
    const std::string bytes = Dwords(3, 5) + StoredString(2, u"mark") + StoredString(5, u"mark") +
                              StoredString(3, u"other");
    EXPECT_EQ(ReadBytes(bytes, [&](zArchive& ar) { sheet.m_stringSheet.Serialize(ar, &sheet, 0); }), 0);
    EXPECT_EQ(sheet.m_stringSheet.GetCount(), 3);
    // Update replaces a stored index in place by the one its text has in this list. The calls are
    // made while the read pass is still open.
    WORD a = 2, b = 5, c = 3;
    sheet.m_stringSheet.Update(a);
    sheet.m_stringSheet.Update(b);
    sheet.m_stringSheet.Update(c);
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::u16string(sheet.m_stringSheet.GetText(a)), u"mark");
    EXPECT_EQ(std::u16string(sheet.m_stringSheet.GetText(c)), u"other");
    sheet.EndSerilize();
}

TEST(StringSheet, WritesOnlyUsedStringsAndRoundTrips)
{
    esStyleSheet sheet(nullptr), read(nullptr);
    sheet.m_stringSheet.Append(new esStrRes(u"one"));
    sheet.m_stringSheet.Append(new esStrRes(u"two"));
    ASSERT_EQ(sheet.BeginSerilize(3, 0x02000837), 1);
    // CreateBuffer comes before CollectStyles, and both before Serialize, which writes just the
    // marked entries. Entry 2 is two, because 0 is the empty text and one took 1.
    sheet.m_stringSheet.CreateBuffer(0);
    sheet.m_stringSheet.CollectStyles(2, 1);
    const std::string bytes = StoredBytes([&](zArchive& ar) { sheet.m_stringSheet.Serialize(ar, &sheet, 0); });
    sheet.EndSerilize();
    // In order: one record, highest index 2, length 3, index 2, then the letters at two bytes
    // each. The entry keeps its index 2 in the stream although one is left out.
    EXPECT_EQ(Hex(bytes), "01 00 00 00 02 00 00 00 03 00 00 00 02 00 74 00 77 00 6F 00");

    ASSERT_EQ(read.BeginSerilize(4, 0x02000837), 1);
    EXPECT_EQ(ReadBytes(bytes, [&](zArchive& ar) { read.m_stringSheet.Serialize(ar, &read, 0); }), 0);
    WORD index = 2;
    read.m_stringSheet.Update(index);
    EXPECT_EQ(std::u16string(read.m_stringSheet.GetText(index)), u"two");
    read.EndSerilize();

    esStyleSheet empty(nullptr);
    const std::string none = StoredBytes([&](zArchive& ar) { empty.m_stringSheet.Serialize(ar, &empty, 0); });
    EXPECT_EQ(Hex(none), "00 00 00 00") << "without a use buffer nothing follows the count";
}

TEST(StringSheet, DamagedListsRaise)
{
    // Each case breaks one rule of the stored list. The last claims 16 characters and supplies
    // one; it needs the explicit size 8 because the literal holds zero bytes.
    const std::string cases[] = {
        Dwords(3, 1),                           // highest below the count
        Dwords(1, 32767),                       // highest beyond any list
        Dwords(1, 1) + StoredString(2, u"x"),   // record index above highest
        Dwords(1, 1) + std::string("\x10\0\0\0\x01\0x\0", 8), // length beyond the data
    };
    for (const std::string& bytes : cases)
    {
        esStyleSheet sheet(nullptr);
        ASSERT_EQ(sheet.BeginSerilize(4, 0x02000837), 1);
        EXPECT_ANY_THROW(ReadBytes(bytes, [&](zArchive& ar) { sheet.m_stringSheet.Serialize(ar, &sheet, 0); }))
            << Hex(bytes);
        sheet.EndSerilize();
    }
}

TEST(StrRes, ResetHandsThePreviousTextBack)
{
    esStrRes text(u"old");
    // Reset gives the old buffer to the caller, who must free it with delete[].
    WCHAR* previous = text.Reset(u"new");
    EXPECT_EQ(std::u16string(previous), u"old");
    delete[] previous;
    EXPECT_TRUE(text.IsEqualString(u"new"));
    EXPECT_EQ(esStrRes(u"ab", 1).m_wIndex, 0);
    EXPECT_EQ(esStrRes(nullptr).GetLength(), 0);
}

TEST(RoleSheet, StoredTypeFourReadsAsATextObjectRole)
{
    esStyleSheet sheet(nullptr), read(nullptr);
    esRole* role = esRole::Create(4);
    role->SetName(u"title");
    role->m_crColor = 0xFF00FF00;
    sheet.m_roleSheet.GetIndex(role);
    ASSERT_EQ(sheet.BeginSerilize(3, 0x02000837), 1);
    sheet.m_roleSheet.CreateBuffer(0);
    // Index 0 is a real role here, unlike in the string list, where it is the empty text, so it
    // has to be marked for writing.
    sheet.m_roleSheet.CollectStyles(0, 1);
    const std::string bytes = StoredBytes([&](zArchive& ar) { sheet.m_roleSheet.Serialize(ar, &sheet, 0); });
    sheet.EndSerilize();
    EXPECT_EQ(Hex(bytes.substr(0, 12)), "01 00 00 00 00 00 00 00 04 00 00 00");

    ASSERT_EQ(read.BeginSerilize(4, 0x02000837), 1);
    EXPECT_EQ(ReadBytes(bytes, [&](zArchive& ar) { read.m_roleSheet.Serialize(ar, &read, 0); }), 0);
    WORD index = 0;
    read.m_roleSheet.Update(index);
    ASSERT_EQ(read.m_roleSheet.GetCount(), 1);
    esRole* back = read.m_roleSheet[index];
    EXPECT_EQ(back->GetType(), 0x8004);
    EXPECT_EQ(std::u16string(back->GetName()), u"title");
    EXPECT_EQ(back->m_crColor, 0xFF00FF00u);
    read.EndSerilize();
}

TEST(RoleSheet, GetSafeRoleGivesEveryObjectItsOwnRole)
{
    esStyleSheet sheet(nullptr);
    esObject first, second;
    EXPECT_EQ(sheet.m_roleSheet.GetSafeRole(0, &first), nullptr) << "empty list";
    esRole* role = sheet.m_roleSheet.CreateNew(&first);
    ASSERT_TRUE(role);
    EXPECT_EQ(role->GetParent(), &first);
    EXPECT_EQ(sheet.m_roleSheet.GetSafeRole(0xFFFF, &second), nullptr);
    // Role 0 belongs to first, so second gets a copy appended at index 1. The later call with 50
    // falls back to role 0, which is attached as well, and appends another copy at index 2.
    esRole* copy = sheet.m_roleSheet.GetSafeRole(0, &second);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, role) << "a role already attached is copied";
    EXPECT_EQ(sheet.m_roleSheet.GetCount(), 2);
    EXPECT_EQ(copy->GetParent(), &second);
    EXPECT_EQ(role->GetParent(), &first);
    esRole* beyond = sheet.m_roleSheet.GetSafeRole(50, &second);
    EXPECT_EQ(sheet.m_roleSheet.GetCount(), 3) << "beyond the list role 0 is taken, and copied";
    EXPECT_EQ(beyond->m_wIndex, 2);

    esRoleSheet orphan(nullptr);
    orphan.GetIndex(new esRole());
    EXPECT_EQ(orphan.GetSafeRole(0, &first), nullptr) << "no owner sheet";
}

TEST(QuesSheet, GetSafeExamCases)
{
    esStyleSheet sheet(nullptr);
    // The two pointers serve only as addresses to bind records to. No esPara is built, so the
    // calls made with them must not read through them.
    esPara* para = reinterpret_cast<esPara*>(&sheet);
    esPara* other = reinterpret_cast<esPara*>(&sheet.m_quesSheet);
    esQuesSheet& list = sheet.m_quesSheet;
    EXPECT_EQ(list.GetSafeExam(para, 0xFFFF), nullptr);
    // Record 0 is there from the start. Asking for index 0 adds record 1, the copy for the other
    // paragraph is 2, and the call with a null record adds 3.
    esQues* made = list.GetSafeExam(para, 0);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->m_wIndex, 1) << "index 0 makes a new record although record 0 exists";
    EXPECT_TRUE(made->IsBoundTo(para));
    EXPECT_EQ(list.GetSafeExam(made, para), made) << "its own record is kept";
    esQues* copy = list.GetSafeExam(para == other ? para : other, 1);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, made) << "another paragraph's record is copied";
    EXPECT_TRUE(copy->IsBoundTo(other));
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetSafeExam(nullptr, para)->m_wIndex, 3);

    // No read pass is opened in this test: 0 stays 0, and 0xFFFF, which names no record, comes out
    // as 0 too.
    WORD zero = 0, none = 0xFFFF;
    list.Update(zero);
    list.Update(none);
    EXPECT_EQ(zero, 0);
    EXPECT_EQ(none, 0);
}

TEST(FmtPageSheet, ResetMapAndUsedEntries)
{
    esStyleSheet sheet(nullptr);
    ASSERT_EQ(sheet.BeginSerilize(4, 0x02000837), 1);
    EXPECT_EQ(ReadBytes(std::string("\x07\x00", 2), [&](zArchive& ar) { sheet.m_fmtPageSheet.Serialize(ar, &sheet, 0); }),
              0);
    // The stored word 7 gives a buffer of 8 entries, so Append takes indexes up to 7 and raises at
    // 8. The map call for 9 below passes without an exception.
    EXPECT_EQ(sheet.m_fmtPageSheet.GetBufferSize(), 8);
    sheet.m_fmtPageSheet.SetConvertMap(1, 3);
    sheet.m_fmtPageSheet.SetConvertMap(5, 3);
    sheet.m_fmtPageSheet.SetConvertMap(9, 3);
    // ResetMap looks for a value, not an index: entries 1 and 5 both hold 3, and both become 7.
    sheet.m_fmtPageSheet.ResetMap(3, 7);
    EXPECT_EQ(sheet.m_fmtPageSheet.UpdateIndex(1), 7);
    EXPECT_EQ(sheet.m_fmtPageSheet.UpdateIndex(5), 7);
    EXPECT_ANY_THROW(sheet.m_fmtPageSheet.Append(8, new esFmtPage())) << "beyond the buffer";
    sheet.EndSerilize();

    ASSERT_EQ(sheet.BeginSerilize(4, 0x02000837), 1);
    EXPECT_ANY_THROW(
        ReadBytes(std::string("\xFF\xFF", 2), [&](zArchive& ar) { sheet.m_fmtPageSheet.Serialize(ar, &sheet, 0); }));
    sheet.EndSerilize();
}

TEST(ExamBlank, CopiesOwnTheirEntriesAndRoundTrip)
{
    esExamBlank blank;
    blank.m_byKind = 2;
    blank.m_byCount = 2;
    blank.m_pEntries = new DWORD[2]{7, 0x01020304};
    esExamBlank copy(blank);
    EXPECT_NE(copy.m_pEntries, blank.m_pEntries);
    const std::string bytes = StoredBytes([&](zArchive& ar) { copy.Serialize(ar); });
    // Kind and count take one byte each, then every entry follows low byte first, so 0x01020304 is
    // stored as 04 03 02 01.
    EXPECT_EQ(Hex(bytes), "02 02 07 00 00 00 04 03 02 01");
    esExamBlank read;
    EXPECT_EQ(ReadBytes(bytes, [&](zArchive& ar) { read.Serialize(ar); }), 0);
    EXPECT_EQ(read.m_pEntries[1], 0x01020304u);
    esExamBlank shortRead;
    // Five bytes hold the kind, the count of 2 and just three bytes of the first entry. After the
    // failure the count must be 0, so that it announces no entries that were not read.
    EXPECT_ANY_THROW(ReadBytes(bytes.substr(0, 5), [&](zArchive& ar) { shortRead.Serialize(ar); }));
    EXPECT_EQ(shortRead.m_byCount, 0);
}
