// The homework record: its packed class data, the identifier made for a template and its text,
// the stored form, and a student starting the homework.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/doc/esdocument.h"
#include "document/doc/eshomework.h"
#include "document/style/esquesstyle.h"

namespace
{
std::string Narrow(const zwstr& s)
{
    std::string out;
    for (const WCHAR* p = s; *p; p++)
        out += (char)*p;
    return out;
}
} // namespace

TEST(Homework, ClassDataKeepsEachFieldInItsBits)
{
    // Each step, and the level, class and number after it.
    const struct
    {
        int level, cls, num; // -1: not set in this step
        DWORD wantLevel, wantClass, wantNum;
    } steps[] = {
        {17, 3, -1, 1, 3, 0},      // the level's low four bits
        {-1, -1, 5000, 1, 3, 904}, // the number's low twelve bits; level and class stay
        {15, 15, -1, 15, 15, 904}, // the largest of each; the number stays
        {-1, -1, 4095, 15, 15, 4095},
        {0, 16, -1, 0, 0, 4095},
    };
    esHomework record(0);
    for (const auto& s : steps)
    {
        if (s.level >= 0) record.SetClass((DWORD)s.level, (DWORD)s.cls);
        if (s.num >= 0) record.SetNum((DWORD)s.num);
        EXPECT_EQ(record.GetLevel(), s.wantLevel) << s.level << "/" << s.num;
        EXPECT_EQ(record.GetClass(), s.wantClass) << s.level << "/" << s.num;
        EXPECT_EQ(record.GetNum(), s.wantNum) << s.level << "/" << s.num;
    }
    zwstr text;
    record.SetClass(3, 7);
    record.GetClass(text);
    EXPECT_EQ(std::u16string(text), u" 3 年 7 班");
}

TEST(Homework, AMadeIdentifierIsRandomVersionFourAndItsTextIsKept)
{
    esHomework zero(0);
    zwstr text;
    zero.GetGUID(text);
    EXPECT_EQ(std::u16string(text), u"00000000-00000000-00000000");

    std::vector<std::string> seen;
    for (int i = 0; i < 8; i++)
    {
        esHomework made(1);
        made.GetGUID(text);
        const std::string guid = Narrow(text);
        EXPECT_TRUE(std::regex_match(guid, std::regex("[0-9A-F]{8}-[0-9A-F]{8}-[0-9A-F]{8}"))) << guid;
        EXPECT_EQ(guid, Narrow(esHomework::m_strLastGUID)) << "the last made identifier's text";
        const GUID& id = made.GetIdentifier();
        EXPECT_EQ(id.Data3 >> 12, 4) << "version 4";
        EXPECT_EQ(id.Data4[0] & 0xC0, 0x80) << "the variant";
        // The text: the DWORD, the two WORDs, the first four of the eight bytes.
        char expected[40];
        snprintf(expected, sizeof expected, "%08X-%04X%04X-%02X%02X%02X%02X", (unsigned)id.Data1, id.Data2, id.Data3,
                 id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3]);
        EXPECT_EQ(guid, expected);
        for (const std::string& before : seen)
            EXPECT_NE(guid, before);
        seen.push_back(guid);
    }
}

TEST(Homework, TheStoredFormIsTheIdentifierTheClassDataAndTheName)
{
    esHomework record(1);
    record.SetClass(2, 5);
    record.SetNum(31);
    record.m_strName = u"Wang";
    zMemory block;
    {
        zArchive ar(&block, 0);
        record.Serialize(ar);
    }
    const BYTE* b = block.GetData();
    ASSERT_GE(block.GetLength(), 20);
    const GUID& id = record.GetIdentifier();
    // The identifier as it lies in memory: the DWORD and the WORDs little-endian, then the bytes.
    EXPECT_EQ(b[0] | (b[1] << 8) | (b[2] << 16) | ((DWORD)b[3] << 24), id.Data1);
    EXPECT_EQ(b[4] | (b[5] << 8), id.Data2);
    EXPECT_EQ(b[6] | (b[7] << 8), id.Data3);
    EXPECT_EQ(std::vector<BYTE>(b + 8, b + 16), std::vector<BYTE>(id.Data4, id.Data4 + 8));
    EXPECT_EQ(b[16] | (b[17] << 8) | (b[18] << 16) | ((DWORD)b[19] << 24), (2u << 16) | (5u << 12) | 31u);

    esHomework back(0);
    {
        zArchive ar(&block, 1);
        back.Serialize(ar);
    }
    zwstr a, c;
    record.GetGUID(a);
    back.GetGUID(c);
    EXPECT_EQ(std::u16string(a), std::u16string(c));
    EXPECT_EQ(std::u16string(back.m_strName), u"Wang");
    EXPECT_EQ(back.GetLevel(), 2u);
    EXPECT_EQ(back.GetClass(), 5u);
    EXPECT_EQ(back.GetNum(), 31u);
}

TEST(Homework, AStudentStartingTheTemplateHidesTheAnswersAndKeepsTheIdentifier)
{
    esDocument doc(nullptr);
    esHomework student(0);
    student.m_strName = u"Li";
    student.SetClass(1, 3);
    student.SetNum(12);
    // Without a record nothing happens.
    doc.OnBeginHomework(&student);
    EXPECT_EQ(doc.GetHomeWorkInfo(), nullptr);

    // A template read from a file saved with save code 3.
    ASSERT_EQ(doc.SetSaveCode(3), 1);
    zMemory block;
    {
        zArchive ar(&block, 0);
        doc.Serialize(ar);
    }
    doc.SetSaveCode(0);
    esDocument hw(nullptr);
    {
        zArchive ar(&block, 1);
        hw.Serialize(ar);
    }
    ASSERT_NE(hw.GetHomeWorkInfo(), nullptr);
    EXPECT_EQ(hw.IsHomewordTemplate(), 1);
    zwstr before, after;
    hw.GetHomeWorkInfo()->GetGUID(before);
    const DWORD layout2 = hw.GetStyleSheet()->GetExamStyle()->m_dwLayout[2];
    const DWORD layout3 = hw.GetStyleSheet()->GetExamStyle()->m_dwLayout[3];

    hw.OnBeginHomework(&student);
    EXPECT_EQ(hw.IsHomewordTemplate(), 0);
    EXPECT_EQ(hw.IsHomeWork(0), 1);
    esHomework* record = hw.GetHomeWorkInfo();
    EXPECT_EQ(std::u16string(record->m_strName), u"Li");
    EXPECT_EQ(record->GetLevel(), 1u);
    EXPECT_EQ(record->GetClass(), 3u);
    EXPECT_EQ(record->GetNum(), 12u);
    record->GetGUID(after);
    EXPECT_EQ(std::u16string(after), std::u16string(before)) << "the identifier stays";
    EXPECT_EQ(hw.GetStyleSheet()->GetExamStyle()->m_dwLayout[2], layout2 | 0x001E0000u);
    EXPECT_EQ(hw.GetStyleSheet()->GetExamStyle()->m_dwLayout[3], layout3 | 0x10u);
}
