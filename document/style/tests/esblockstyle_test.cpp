// Drop-cap and block-background records: stored forms, equality and the old combined list.
#include <gtest/gtest.h>
#include <memory>
#include "document/core/esprop.h"
#include "document/style/esblockstyle.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esrecord_fixture.h"

using estest::Hex;
using estest::ReadRecord;
using estest::RecordBytes;
using estest::StoredBytes;

// Three little-endian words make up the stored form: flags 0x0030, font index 0 and distance 200
// (C8 00). Bit 0x20 is already on in the defaults, yet IsIgnorIndnet is false, because it also
// needs the enabled bit 0x08.
TEST(DropcapStyle, DefaultsStoredFormAndEnabledBit)
{
    esDropcapStyle dropcap;
    EXPECT_EQ(Hex(RecordBytes(dropcap)), "30 00 00 00 C8 00");
    EXPECT_FALSE(dropcap.IsIgnorIndnet());

    esDropcapStyle read;
    // The stored flags hold only the line count 3. Reading adds the enabled bit 0x08 and gives
    // 0x0B, so code that compares flags with the raw stored word must allow for that bit.
    EXPECT_EQ(ReadRecord(read, std::string("\x03\x00\x05\x00\x28\x00", 6)), 0);
    EXPECT_EQ(read.m_wFlags, 0x000B);
    EXPECT_EQ(read.m_wFont, 5) << "no sheet: the index stays";
    EXPECT_EQ(read.m_wDistance, 40);
    EXPECT_FALSE(read.IsIgnorIndnet());
    read.m_wFlags |= 0x20;
    EXPECT_TRUE(read.IsIgnorIndnet());
    // Removal must bring back the default flags and distance too, or the comparison with an
    // untouched object fails.
    read.remove_dropcap();
    EXPECT_TRUE(read.IsEqual(&dropcap));
}

TEST(BlockStyle, DefaultWritesAWordAloneAndReadsBackEveryDefault)
{
    esBlockStyle block;
    EXPECT_EQ(Hex(RecordBytes(block)), "00 00");
    esBlockStyle read;
    // The target starts with values that are not the defaults, which proves that reading resets a
    // field whose flag is clear instead of leaving it alone.
    read.m_wWidth = 99;
    read.m_crBorder = 5;
    // The explicit length matters: built from the pointer alone, the string would end at the first
    // zero byte and be empty.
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
    // Each value here differs from its default, since a field equal to its default is not written
    // and its flag stays clear.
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
    // FF 3F is the word 0x3FFF, fourteen bits for the fourteen fields. The size follows from them:
    // 2 + 4*4 + 3 + 7*2 = 35 bytes. A new field changes both numbers.
    EXPECT_EQ(Hex(bytes.substr(0, 2)), "FF 3F");
    EXPECT_EQ(bytes.size(), 35u) << "the bits' word, four colours, three bytes and seven words";
    esBlockStyle read;
    EXPECT_EQ(ReadRecord(read, bytes), 0);
    EXPECT_TRUE(read.IsEqual(&block));
    // These two are checked by value as well, so the test does not depend on IsEqual comparing
    // them.
    EXPECT_EQ(read.m_wLaceFont, 3);
    EXPECT_EQ(read.m_byRule, 0x15);

    esBlockStyle fill;
    fill.m_crFill = 0xFF02;
    // Flag bit 0 announces the fill colour, and 02 FF 00 00 is 0x0000FF02 with its low byte first.
    // Nothing is stored for the other thirteen fields.
    EXPECT_EQ(Hex(RecordBytes(fill)), "01 00 02 FF 00 00");
}

TEST(BlockStyle, EqualityTests)
{
    esBlockStyle a, b;
    // Bit 0x80 switches a pattern on. Without it 3 and 5 compare as equal; once one side has it
    // (0x83 against 5) the blocks differ.
    a.m_byPattern = 3;
    b.m_byPattern = 5;
    EXPECT_TRUE(a.IsEqual(&b)) << "patterns that are off do not count";
    a.m_byPattern |= 0x80;
    EXPECT_FALSE(a.IsEqual(&b));
    b.m_byPattern = a.m_byPattern;
    // The frames now differ in bit 7 alone. IsEqual sees that, while IsEqualEdge masks it out. The
    // same bit is what IsAutoClose reports, hence true for 0x81 and false for 0x01.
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
    // A rule colour counts as an edge only when the caller passes TRUE; the frame itself is still
    // absent.
    plain.m_crRule = 0xFF01;
    EXPECT_FALSE(plain.IsHasBlockEdge(FALSE));
    EXPECT_TRUE(plain.IsHasBlockEdge(TRUE));
}

namespace
{
// One combined record of the old list: flags, then its fields.
std::string OldList(WORD count, WORD highest, const std::string& records)
{
    // The records go out as raw bytes after the two header words, so a test can also write a
    // header that contradicts them.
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
    // The old list is read between BeginSerilize and EndSerilize, and the Update calls below also
    // come before EndSerilize.
    ASSERT_EQ(sheet.BeginSerilize(4, 0x01080000), 1);
    // Index 4: drop-cap lines 2 and a fill colour, without 0x0400 (width) or 0x1000 (inside).
    // Index 1: nothing but the defaults of the combined record.
    const std::string records = std::string("\x04\x00\x09\x00\x02\x00\x00\x00\x00\xFF", 10) +
                                std::string("\x01\x00\x00\x00", 4);
    // The first record splits into index 4, flags 0x0009, line count 2 and colour 0xFF000000; the
    // second is index 1 with flags 0. The header says two records with highest index 4.
    const std::string bytes = OldList(2, 4, records);
    EXPECT_EQ(estest::ReadBytes(bytes, [&](zArchive& ar) {
                  sheet.m_blockSheet.serialize_for_old(ar, &sheet, sheet.m_dropcapSheet);
              }),
              0);
    // One old index leads to an entry in each list, so it is copied into two variables. Update
    // replaces each in place with the index its own list gave the record.
    WORD block = 4, dropcap = 4, plain = 1;
    sheet.m_blockSheet.Update(block);
    sheet.m_dropcapSheet.Update(dropcap);
    ASSERT_GT(block, 0);
    const esBlockStyle* read = sheet.m_blockSheet[block];
    // Fields missing from an old record take the old defaults, width 25 and inside margin 0, not
    // the 20 and 400 of a new esBlockStyle.
    EXPECT_EQ(read->m_wWidth, 25);
    EXPECT_EQ(read->m_wInsideLR, 0);
    EXPECT_EQ(read->m_crFill, 0xFF000000u);
    // Line count 2 plus the enabled bit 0x08 gives 0x0A; bits 0x30 of a new drop cap are not
    // added.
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
        // Each case gets its own sheet, so nothing a broken read left behind reaches the next one.
        esStyleSheet sheet(nullptr);
        ASSERT_EQ(sheet.BeginSerilize(4, 0x01080000), 1);
        EXPECT_ANY_THROW(estest::ReadBytes(bytes, [&](zArchive& ar) {
            sheet.m_blockSheet.serialize_for_old(ar, &sheet, sheet.m_dropcapSheet);
        })) << Hex(bytes);
        sheet.EndSerilize();
    }
}

namespace
{
// Loads style into a bag of sheet, marks every item modified and saves into target.
template <class T> void CarryProperties(const T& style, T& target, esStyleSheet* sheet)
{
    esPropManager bag(sheet);
    style.LoadProp(&bag);
    bag.SetAllModifyFlags(0);
    target.SaveProp(&bag);
}
} // namespace

TEST(BlockStyle, PropertiesRoundTrip)
{
    esStyleSheet sheet(nullptr);
    esBlockStyle framed;
    framed.m_crFill = 0xFF336699;
    framed.m_crRule = 0xFF01;
    framed.m_byRule = 0x03;
    // The pattern is switched on by 0x80, because IsEqual passes over patterns that are off and
    // would not notice a lost one.
    framed.m_byPattern = 0x85;
    framed.m_crPattern = 0xFF00FF00;
    framed.m_byFrame = 0x01 | 0x04 | 0x10 | 0x20 | 0x40 | 0x80;
    framed.m_wStyle = 3;
    framed.m_wWidth = 40;
    framed.m_crBorder = 0xFFFF0000;
    framed.m_wInsideLR = 200;
    framed.m_wInsideTB = 80;
    framed.m_wOutsideAbove = 120;
    framed.m_wOutsideBelow = 160;
    esBlockStyle target;
    CarryProperties(framed, target, &sheet);
    EXPECT_TRUE(target.IsEqual(&framed));
}

TEST(BlockStyle, ChoosingAFrameWithoutItsItemsGivesItsDefaults)
{
    esStyleSheet sheet(nullptr);
    esPropManager bag(&sheet);
    esPropGroup* group = bag.GetPropGroup(0x5200, nullptr);
    // Item 0x5210 picks the frame type. It is the only item set, so style 42 and width 1000 can
    // come only from the defaults of type 2.
    group->UpdateItem(0x5210, 2, 1);
    esBlockStyle lace;
    lace.SaveProp(&bag);
    EXPECT_EQ(lace.GetType(), 2);
    EXPECT_EQ(lace.m_wStyle, 42);
    EXPECT_EQ(lace.m_wLaceFont, 0);
    EXPECT_EQ(lace.m_wWidth, 1000);

    group->UpdateItem(0x5210, 1, 1);
    // A fresh block is used, so that style 1 and width 100 cannot be leftovers of the lace.
    esBlockStyle line;
    line.SaveProp(&bag);
    EXPECT_EQ(line.m_wStyle, 1);
    EXPECT_EQ(line.m_wWidth, 100);

    // Type 0 removes the frame. Starting from a filled lace shows that width, border colour and
    // style return to their defaults and that bits 0x20 and 0x80 go, while 0x40 survives.
    esBlockStyle removed = lace;
    removed.m_byFrame |= 0x40 | 0x20 | 0x80;
    removed.m_crBorder = 0xFFFF0000;
    removed.m_crFill = 0xFF02;
    group->UpdateItem(0x5210, 0, 1);
    removed.SaveProp(&bag);
    EXPECT_EQ(removed.m_byFrame, 0x40) << "only the indent bit stays";
    EXPECT_EQ(removed.m_wWidth, 20);
    EXPECT_EQ(removed.m_crBorder, 0xFF01u);
    EXPECT_EQ(removed.m_wStyle, 0);
}

TEST(DropcapStyle, PropertiesRoundTripAndRemoval)
{
    esStyleSheet sheet(nullptr);
    esDropcapStyle dropcap;
    dropcap.m_wFlags = 0x0008 | 3 | 0x40;
    dropcap.m_wDistance = 400;
    esDropcapStyle target;
    CarryProperties(dropcap, target, &sheet);
    EXPECT_TRUE(target.IsEqual(&dropcap));

    esPropManager bag(&sheet);
    // No line count is given, only item 0x5606 with value 3, which arrives as distance 120. The
    // flags become 0x08 | 2 = 0x0A.
    bag.GetPropGroup(0x5600, nullptr)->UpdateItem(0x5606, 3, 0);
    esDropcapStyle made;
    made.SaveProp(&bag);
    EXPECT_EQ(made.m_wFlags & 0x0F, 0x0A) << "a new drop cap spans two lines";
    EXPECT_EQ(made.m_wDistance, 120) << "loaded items apply to a new drop cap";

    // Value 1 in item 0x5601 takes the drop cap away again; the same object must end up equal to a
    // newly built one.
    bag.GetPropGroup(0x5600, nullptr)->UpdateItem(0x5601, 1, 1);
    made.SaveProp(&bag);
    EXPECT_TRUE(made.IsEqual(std::make_unique<esDropcapStyle>().get()));
}

TEST(DropcapStyle, AnOwnFontTakesTheDropcapFontPage)
{
    esStyleSheet sheet(nullptr);
    esPropManager bag(&sheet);
    // Item 0x5607 asks for an own font, and the face number comes from another group, 20480. Bit
    // 0x10 then marks m_wFont as the index of that font in the sheet.
    bag.GetPropGroup(0x5600, nullptr)->UpdateItem(0x5607, 1, 0);
    bag.GetPropGroup(20480, nullptr)->UpdateItem(20481, (DWORD)77, 1);
    esDropcapStyle made;
    made.SaveProp(&bag);
    ASSERT_TRUE(made.m_wFlags & 0x10);
    const esFont* font = sheet.GetStyleObj(made.m_wFont);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->m_wFontID, 77) << "the drop cap's face comes from the font page";
    // Font 0 must not be edited in place, as that would change the face of everything that uses
    // it.
    EXPECT_NE(sheet.GetStyleObj(0)->m_wFontID, 77) << "the sheet's own font is left as it was";
}
