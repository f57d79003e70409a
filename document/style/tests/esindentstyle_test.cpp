/*
 * Checks the indent and tab styles in their stored form, their unit conversion and their exchange
 * with a property group. A length of zero or more is absolute, while a negative one is a
 * percentage of the font height, and most of the indent cases turn on that sign. Records go
 * through RecordBytes and ReadRecord, and a damaged record is expected to throw an int.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "document/core/esprop.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esrecord_fixture.h"

namespace
{
esIndentStyle Indent(short special, short left, short right = 0, short before = 0, short after = 0, short region = 0)
{
    esIndentStyle s;
    s.m_nSpecial = special;
    s.m_nLeft = left;
    s.m_nRight = right;
    s.m_nBefore = before;
    s.m_nAfter = after;
    s.m_nRegion = region;
    return s;
}
} // namespace

TEST(IndentStyle, StoredFormHasOneFlagPerNonZeroLength)
{
    // The first byte has one bit per length, in the order special, left, right, before, after,
    // region. The lengths that are not zero follow as two bytes each, low byte first. For -200 and
    // 300 that is 03, then 38 FF, then 2C 01.
    const struct
    {
        esIndentStyle style;
        const char* hex;
    } rows[] = {
        {Indent(0, 0), "00"},
        {Indent(-200, 300), "03 38 FF 2C 01"},
        {Indent(1, 2, 3, 4, 5, 6), "3F 01 00 02 00 03 00 04 00 05 00 06 00"},
        {Indent(0, 0, 0, 0, 0, -1), "20 FF FF"},
    };
    for (const auto& r : rows)
    {
        esIndentStyle style = r.style;
        const std::string bytes = estest::RecordBytes(style);
        EXPECT_EQ(estest::Hex(bytes), r.hex);
        esIndentStyle back;
        EXPECT_EQ(estest::ReadRecord(back, bytes), 0);
        EXPECT_TRUE(back.IsEqual(&style)) << r.hex;
        // The all-zero style is a single byte, so there is no length to cut. In the other rows the
        // last length loses half of its two bytes.
        if (bytes.size() > 1)
        {
            EXPECT_THROW(estest::ReadRecord(back, bytes.substr(0, bytes.size() - 1)), int);
        }
    }
}

TEST(IndentStyle, FilesBeforeRelativeIndentsLoseNegativeValues)
{
    esIndentStyle stored = Indent(-100, -150, 20, -1, -2, 30);
    const std::string bytes = estest::RecordBytes(stored);
    // Before 0x01080319 the negative lengths become 0 and the right indent of 20 stays. The region
    // also comes back as 0, although its stored 30 is positive.
    const struct
    {
        DWORD version;
        esIndentStyle want;
    } rows[] = {
        {0x01080318, Indent(0, 0, 20, 0, 0, 0)},
        {0x01080319, Indent(-100, -150, 20, -1, -2, 30)},
    };
    for (const auto& r : rows)
    {
        esStyleSheet sheet(nullptr);
        // The record carries no version. The reader takes it from the pass opened on the sheet, so
        // the same bytes give two results.
        ASSERT_TRUE(sheet.BeginSerilize(4, r.version));
        esIndentStyle back;
        estest::ReadRecord(back, bytes, &sheet);
        sheet.EndSerilize();
        EXPECT_TRUE(back.IsEqual(&r.want)) << std::hex << r.version << ": left " << back.m_nLeft;
    }
}

TEST(IndentStyle, UnitsResolveRelativeLengthsByTheFontHeight)
{
    const esIndentStyle relative = Indent(-100, -200, -300, -400, -500, -600);
    // 200 percent of 1411 is 2822. The lower-case form divides by 40 and drops the fraction: 2822
    // / 40 gives 70.
    EXPECT_EQ(relative.GetLeft(1411), 2822);
    EXPECT_EQ(relative.left(1411), 70);
    EXPECT_EQ(relative.GetIndentEx(1000), 1000);
    EXPECT_EQ(relative.GetRight(1000), 3000);
    EXPECT_EQ(relative.GetBefore(1000), 4000);
    EXPECT_EQ(relative.abfter(1000), 125);
    EXPECT_EQ(relative.region(1000), 150);
    const esIndentStyle absolute = Indent(5, 100, 7);
    // Absolute lengths go the other way, 100 * 40 = 4000, and ignore the font height. That is why
    // 0 can be passed for it below.
    EXPECT_EQ(absolute.GetLeft(1411), 4000);
    EXPECT_EQ(absolute.left(1411), 100);
    EXPECT_EQ(absolute.indent(0), 5);
    EXPECT_EQ(absolute.GetRight(0), 280);
}

TEST(IndentStyle, SpecialIndentPacksWithTheStyleWord)
{
    // Special indent and style word in, packed value out.
    const struct
    {
        // Bits 0 and 1 of the style word become 0x40000000 and 0x80000000, and a negative indent
        // adds 0x10000000 to its magnitude. So -150 with word 3 packs to 0xD0000096. Bit 1 is
        // dropped when the indent is 0, as the second row shows.
        short special;
        WORD styleWord;
        DWORD packed;
    } rows[] = {
        {0, 0x0003, 0x40000000}, {0, 0x0002, 0},          {200, 0x0002, 0x800000C8},
        {-150, 0, 0x10000096},   {-150, 0x0003, 0xD0000096}, {300, 0x0001, 0x4000012C},
    };
    for (const auto& r : rows)
    {
        esIndentStyle s = Indent(r.special, 0);
        EXPECT_EQ(s.GetSpecialIndent(r.styleWord), r.packed) << r.special;
        esIndentStyle back;
        // Both low bits start set, so unpacking has to clear them as well as set them.
        WORD word = 0x00E4 | 0x0003;
        back.SetSpecialIndent(r.packed, word);
        EXPECT_EQ(back.m_nSpecial, r.special);
        EXPECT_EQ(word & 3, r.special ? (r.styleWord & 3) : (r.styleWord & 1)) << r.special;
        EXPECT_EQ(word & ~3, 0x00E4) << "other style bits stay";
    }
}

TEST(IndentStyle, ErodeIndentFoldsTheSpecialIndentIntoTheLeft)
{
    esStyleSheet sheet(nullptr);
    esFont* font = new esFont();
    font->m_nHeight = 709;
    const int index = sheet.GetIndex(font);
    ASSERT_GT(index, 0);
    ASSERT_EQ(sheet.GetStyleObj(index)->GetFontHeight(), 1000);

    // If either length is relative, the sum becomes relative. With a height of 1000, 200 is 200 *
    // 40 = 8000 and -400 is 4000, together 12000 or 1200 percent, stored as -1200. Two absolute
    // lengths are simply added.
    const struct
    {
        esIndentStyle before;
        short left;
    } rows[] = {
        {Indent(200, -400), -1200},
        {Indent(-100, 0), -100},
        {Indent(-100, 400), -1700},
        {Indent(100, 300), 400},
        {Indent(-50, -60), -110},
    };
    for (const auto& r : rows)
    {
        esIndentStyle s = r.before;
        s.ErodeIndent(&sheet, (WORD)index);
        EXPECT_EQ(s.m_nLeft, r.left) << r.before.m_nSpecial << "/" << r.before.m_nLeft;
        EXPECT_EQ(s.m_nSpecial, 0);
    }
}

TEST(IndentStyle, PropertyBagCarriesTheLengths)
{
    esPropGroup group(0x5100);
    const esIndentStyle style = Indent(-200, 10, 20, 30, 40, 50);
    style.LoadProp(&group, 0x0002);
    const struct
    {
        // The special indent is offered in packed form: 0x900000C8 is 200 with the relative flag,
        // plus the flag for bit 1 of the style word passed to LoadProp.
        WORD id;
        DWORD value;
    } offered[] = {{0x5102, 10}, {0x5103, 20}, {0x5101, 0x900000C8}, {0x5106, 30}, {0x5107, 40}};
    for (const auto& o : offered)
    {
        esPropItem* item = group.Find(o.id);
        ASSERT_NE(item, nullptr) << std::hex << o.id;
        EXPECT_EQ(o.id == 0x5101 ? item->GetDWordValue() : (DWORD)item->GetIntValue(), o.value) << std::hex << o.id;
        EXPECT_FALSE(item->IsModified());
    }

    // Only what the dialog set is taken, the special indent only when asked for.
    group.UpdateItem(0x5103, 77, 1);
    // The item is changed before both SaveProp calls. The first passes 0 and must leave the
    // special indent at -200, and the second passes 1 and takes 100.
    group.UpdateItem(0x5101, (DWORD)0x80000064, 1);
    esIndentStyle target = style;
    WORD word = 0;
    target.SaveProp(&group, word, 0);
    const esIndentStyle rightOnly = Indent(-200, 10, 77, 30, 40, 50);
    EXPECT_TRUE(target.IsEqual(&rightOnly));
    target.SaveProp(&group, word, 1);
    EXPECT_EQ(target.m_nSpecial, 100);
    EXPECT_EQ(word, 0x0002);
    target.SaveProp(nullptr, word, 1);
}

TEST(TabStyle, StopsAreOwnedCopiedAndStored)
{
    std::vector<DWORD> stops(300);
    for (size_t i = 0; i < stops.size(); i++)
        stops[i] = 0x21000000 | (DWORD)(i * 100);
    esTabStyle many(stops.data(), 300);
    EXPECT_EQ(many.GetCount(), 44) << "300 modulo 256";

    esTabStyle two(stops.data(), 2);
    const std::string bytes = estest::RecordBytes(two);
    // One count byte, then four bytes per stop, low byte first. The second stop, 0x21000064, is
    // stored as 64 00 00 21.
    EXPECT_EQ(estest::Hex(bytes), "02 00 00 00 21 64 00 00 21");
    esTabStyle back;
    EXPECT_EQ(estest::ReadRecord(back, bytes), 0);
    EXPECT_TRUE(back.IsEqual(&two));
    EXPECT_EQ(estest::Hex(estest::RecordBytes(*std::unique_ptr<esTabStyle>(new esTabStyle()))), "00");

    // A count beyond the data raises before anything is made.
    EXPECT_THROW(estest::ReadRecord(back, std::string("\xFF\x01\x02\x03\x04", 5)), int);
    EXPECT_THROW(estest::ReadRecord(back, bytes.substr(0, 8)), int);

    // Assignment copies the stops; the source may go away.
    esTabStyle copy;
    {
        esTabStyle source(stops.data(), 3);
        source.m_wIndex = 6;
        copy = source;
    }
    EXPECT_EQ(copy.GetCount(), 3);
    EXPECT_EQ(copy.GetStop(2), stops[2]);
    EXPECT_EQ(copy.m_wIndex, 6);
    // Assigning an empty style has to drop the three stops the target held.
    copy = esTabStyle();
    EXPECT_EQ(copy.GetCount(), 0);
}
