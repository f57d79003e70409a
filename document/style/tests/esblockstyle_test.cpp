// Drop-cap and block-background records: stored forms, equality and the old combined list.
#include <gtest/gtest.h>
#include "document/style/esblockstyle.h"
#include "document/style/esstylesheet.h"
#include "document/style/tests/esrecord_fixture.h"

using estest::Hex;
using estest::ReadRecord;
using estest::RecordBytes;
using estest::StoredBytes;

TEST(DropcapStyle, DefaultsStoredFormAndEnabledBit)
{
    esDropcapStyle dropcap;
    EXPECT_EQ(Hex(RecordBytes(dropcap)), "30 00 00 00 C8 00");
    EXPECT_FALSE(dropcap.IsIgnorIndnet());

    esDropcapStyle read;
    EXPECT_EQ(ReadRecord(read, std::string("\x03\x00\x05\x00\x28\x00", 6)), 0);
    EXPECT_EQ(read.m_wFlags, 0x000B);
    EXPECT_EQ(read.m_wFont, 5) << "no sheet: the index stays";
    EXPECT_EQ(read.m_wDistance, 40);
    EXPECT_FALSE(read.IsIgnorIndnet());
    read.m_wFlags |= 0x20;
    EXPECT_TRUE(read.IsIgnorIndnet());
    read.remove_dropcap();
    EXPECT_TRUE(read.IsEqual(&dropcap));
}

TEST(BlockStyle, DefaultWritesAWordAloneAndReadsBackEveryDefault)
{
    esBlockStyle block;
    EXPECT_EQ(Hex(RecordBytes(block)), "00 00");
    esBlockStyle read;
    read.m_wWidth = 99;
    read.m_crBorder = 5;
    EXPECT_EQ(ReadRecord(read, std::string("\0\0", 2)), 0);
    EXPECT_EQ(read.m_byPattern, 8);
    EXPECT_EQ(read.m_crPattern, 0xFF01u);
    EXPECT_EQ(read.m_crBorder, 0xFF01u);
    EXPECT_EQ(read.m_wWidth, 20);
    EXPECT_EQ(read.m_wInsideLR, 400);
}

TEST(BlockStyle, EveryFieldRoundTripsUnderItsFlag)
{
    esBlockStyle block;
    block.m_crFill = 0xFF123456;
    block.m_crRule = 0xFF02;
    block.m_byPattern = 0x83;
    block.m_crPattern = 0xFF00FF00;
    block.m_byFrame = 0x62;
    block.m_wStyle = 42;
    block.m_wLaceFont = 3;
    block.m_wWidth = 1000;
    block.m_crBorder = 0xFFFF0000;
    block.m_wInsideLR = 1;
    block.m_wInsideTB = 2;
    block.m_byRule = 0x15;
    block.m_wOutsideAbove = 3;
    block.m_wOutsideBelow = 4;
    const std::string bytes = RecordBytes(block);
    EXPECT_EQ(Hex(bytes.substr(0, 2)), "FF 3F");
    esBlockStyle read;
    EXPECT_EQ(ReadRecord(read, bytes), 0);
    EXPECT_TRUE(read.IsEqual(&block));
    EXPECT_EQ(read.m_wLaceFont, 3);
    EXPECT_EQ(read.m_byRule, 0x15);

    esBlockStyle fill;
    fill.m_crFill = 0xFF02;
    EXPECT_EQ(Hex(RecordBytes(fill)), "01 00 02 FF 00 00");
}

TEST(BlockStyle, EqualityTests)
{
    esBlockStyle a, b;
    a.m_byPattern = 3;
    b.m_byPattern = 5;
    EXPECT_TRUE(a.IsEqual(&b)) << "patterns that are off do not count";
    a.m_byPattern |= 0x80;
    EXPECT_FALSE(a.IsEqual(&b));
    b.m_byPattern = a.m_byPattern;
    a.m_byFrame = 0x81;
    b.m_byFrame = 0x01;
    EXPECT_FALSE(a.IsEqual(&b));
    EXPECT_TRUE(a.IsEqualEdge(&b)) << "bits 6 and 7 do not split a block";
    b.m_wInsideLR = 0;
    EXPECT_TRUE(a.IsEqualEdge(&b)) << "margins do not split a block";
    EXPECT_TRUE(a.IsAutoClose());
    EXPECT_FALSE(b.IsAutoClose());

    esBlockStyle plain;
    EXPECT_FALSE(plain.IsHasBlockEdge(TRUE));
    plain.m_crRule = 0xFF01;
    EXPECT_FALSE(plain.IsHasBlockEdge(FALSE));
    EXPECT_TRUE(plain.IsHasBlockEdge(TRUE));
}

namespace
{
// One combined record of the old list: flags, then its fields.
std::string OldList(WORD count, WORD highest, const std::string& records)
{
    return StoredBytes([&](zArchive& ar) {
        ar.WriteWord(count);
        ar.WriteWord(highest);
        for (char c : records)
            ar.WriteByte((BYTE)c);
    });
}
} // namespace

TEST(BlockSheet, OldCombinedRecordsFillBothLists)
{
    esStyleSheet sheet(nullptr);
    ASSERT_EQ(sheet.BeginSerilize(4, 0x01080000), 1);
    // Index 4: drop-cap lines 2 and a fill colour, without 0x0400 (width) or 0x1000 (inside).
    // Index 1: nothing but the defaults of the combined record.
    const std::string records = std::string("\x04\x00\x09\x00\x02\x00\x00\x00\x00\xFF", 10) +
                                std::string("\x01\x00\x00\x00", 4);
    const std::string bytes = OldList(2, 4, records);
    EXPECT_EQ(estest::ReadBytes(bytes, [&](zArchive& ar) {
                  sheet.m_blockSheet.serialize_for_old(ar, &sheet, sheet.m_dropcapSheet);
              }),
              0);
    WORD block = 4, dropcap = 4, plain = 1;
    sheet.m_blockSheet.Update(block);
    sheet.m_dropcapSheet.Update(dropcap);
    ASSERT_GT(block, 0);
    const esBlockStyle* read = sheet.m_blockSheet[block];
    EXPECT_EQ(read->m_wWidth, 25);
    EXPECT_EQ(read->m_wInsideLR, 0);
    EXPECT_EQ(read->m_crFill, 0xFF000000u);
    EXPECT_EQ(sheet.m_dropcapSheet[dropcap]->m_wFlags, 0x000A);
    sheet.m_blockSheet.Update(plain);
    EXPECT_EQ(sheet.m_blockSheet[plain]->m_wWidth, 25);
    sheet.EndSerilize();
}

TEST(BlockSheet, DamagedOldListsRaise)
{
    const std::string cases[] = {
        OldList(3, 1, ""),                                   // highest below the count
        OldList(1, 1, std::string("\x02\x00\x00\x00", 4)),  // record index above highest
        OldList(1, 0xFFFF, ""),                             // no room for the map
    };
    for (const std::string& bytes : cases)
    {
        esStyleSheet sheet(nullptr);
        ASSERT_EQ(sheet.BeginSerilize(4, 0x01080000), 1);
        EXPECT_ANY_THROW(estest::ReadBytes(bytes, [&](zArchive& ar) {
            sheet.m_blockSheet.serialize_for_old(ar, &sheet, sheet.m_dropcapSheet);
        })) << Hex(bytes);
        sheet.EndSerilize();
    }
}
