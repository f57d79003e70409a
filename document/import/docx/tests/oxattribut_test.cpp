/*
 * Checks how a VML style string such as "width:120pt;height:36.5pt" is cut at the semicolons into
 * a linked list, and how each piece is split into name, value, unit and kind. The conversions to
 * lengths, angles and integers are then read from those parts, so a wrong split shows up in them
 * too. Single items are built directly with a character count, or -1 for the whole string; lists
 * come from oxAttributs or, for an XML attribute, through oxForEachStyleItem. Out-of-range numbers
 * are expected to clamp at 2^30 in either direction.
 */
#include <gtest/gtest.h>
#include "base/zxml.h"
#include "document/import/docx/oxattribut.h"
#include "testsupport/testsupport.h"
#include <string>
#include <vector>

namespace
{
std::u16string Str(const zwstr& s)
{
    return std::u16string(s.GetString());
}

// Follows the list from its head until Next() gives null, so the result keeps text order. An item
// without a colon contributes an empty string, not a gap.
std::vector<std::u16string> Names(const oxAttributs& items)
{
    std::vector<std::u16string> names;
    for (const oxAttribut* item = items.GetHead(); item; item = item->Next())
        names.push_back(Str(item->name));
    return names;
}
} // namespace

TEST(OxmlStyleItems, AStyleTextSplitsIntoItemsWithLengths)
{
    oxAttributs items(u"width:120pt;height:36.5pt");
    ASSERT_EQ(items.GetCount(), 2u);
    const oxAttribut* width = items.GetHead();
    EXPECT_EQ(Str(width->text), u"width:120pt");
    EXPECT_TRUE(width->NameIs(u"width"));
    EXPECT_EQ(width->kind, oxAttribut::KindInteger);
    EXPECT_EQ(Str(width->value), u"120");
    EXPECT_EQ(Str(width->unit), u"pt");
    // A point is 141 units, so 120pt gives 120 * 141 = 16920.
    EXPECT_EQ(width->ToLength(), 16920);
    const oxAttribut* height = width->Next();
    EXPECT_TRUE(height->NameIs(u"height"));
    EXPECT_EQ(height->kind, oxAttribut::KindDecimal);
    EXPECT_EQ(Str(height->value), u"36.5");
    // 36.5 * 141 is 5146.5; the fraction is cut off, not rounded.
    EXPECT_EQ(height->ToLength(), 5146);
}

// The first colon ends the name, so "a:b:c" has the value "b:c". An empty name counts like a
// missing colon, which is why ":5pt" has kind 0. In "w:5.5.5" the scan stops at the second point
// and leaves ".5" as the unit. Kinds 1 and 2 are whole and decimal numbers, 3 is text.
TEST(OxmlStyleItems, ItemsAreClassifiedByWhatFollowsTheColon)
{
    // The table proves the scan: a sign, digits and at most one point with digits on both sides
    // make a number; the rest is the unit. Anything else is text, and no colon leaves kind 0.
    struct
    {
        const WCHAR* item;
        int kind;
        std::u16string name, value, unit;
    } cases[] = {
        {u"margin-left:-5.25pt", 2, u"margin-left", u"-5.25", u"pt"},
        {u"position:absolute", 3, u"position", u"absolute", u""},
        {u"left:.5in", 3, u"left", u".5in", u""},
        {u"z-index:3", 1, u"z-index", u"3", u""},
        {u"top:-12px", 1, u"top", u"-12", u"px"},
        {u"w:5.pt", 3, u"w", u"5.pt", u""},
        {u"w:5.5.5", 2, u"w", u"5.5", u".5"},
        {u"w:-", 3, u"w", u"-", u""},
        {u"w:", 3, u"w", u"", u""},
        {u"w:--5", 3, u"w", u"--5", u""},
        {u"w: 5pt", 3, u"w", u" 5pt", u""},
        {u"a:b:c", 3, u"a", u"b:c", u""},
        {u" width:3", 1, u" width", u"3", u""},
        {u"nocolon", 0, u"", u"", u""},
        {u":5pt", 0, u"", u"", u""},
    };
    for (const auto& c : cases)
    {
        oxAttribut item(c.item, -1);
        SCOPED_TRACE(testsupport::U8(c.item));
        EXPECT_EQ(Str(item.text), std::u16string(c.item));
        EXPECT_EQ(item.kind, c.kind);
        EXPECT_EQ(Str(item.name), c.name);
        EXPECT_EQ(Str(item.value), c.value);
        EXPECT_EQ(Str(item.unit), c.unit);
    }
}

TEST(OxmlStyleItems, SpacesAreKeptSoALeadingSpaceSpoilsTheName)
{
    oxAttributs items(u"width:1pt; width:2pt");
    ASSERT_EQ(items.GetCount(), 2u);
    EXPECT_TRUE(items.GetHead()->NameIs(u"width"));
    EXPECT_FALSE(items.GetTail()->NameIs(u"width"));
    EXPECT_TRUE(items.GetTail()->NameIs(u" width"));
}

TEST(OxmlStyleItems, ACountedItemReadsOnlyItsCharacters)
{
    // Nine characters end just before "pt". The item therefore has no unit, and its length is the
    // bare 120 instead of 16920.
    const WCHAR* text = u"width:120pt;height:5pt";
    oxAttribut item(text, 9);
    EXPECT_EQ(Str(item.text), u"width:120");
    EXPECT_EQ(item.kind, oxAttribut::KindInteger);
    EXPECT_EQ(Str(item.unit), u"");
    EXPECT_EQ(item.ToLength(), 120);
}

// Units are matched by case and an unknown one has factor 1, so "1PT" and "1em" give 1 just as "1"
// does. Results are cut towards zero: -5.25pt is -740.25 and becomes -740. Text and items without
// a colon give 0.
TEST(OxmlStyleItems, LengthsConvertByUnit)
{
    struct
    {
        const WCHAR* item;
        int length;
    } cases[] = {
        {u"a:1pt", 141},
        {u"a:1in", 10160},
        {u"a:1cm", 4000},
        {u"a:1mm", 400},
        {u"a:1px", 100},
        {u"a:1pc", 1692},
        {u"a:1pi", 1692},
        {u"a:1%", 1},
        {u"a:1", 1},
        {u"a:1em", 1},
        {u"a:1PT", 1},
        {u"a:-2in", -20320},
        {u"a:0.5in", 5080},
        {u"a:-5.25pt", -740},
        {u"a:2.99", 2},
        {u"a:-2.99", -2},
        {u"a:auto", 0},
        {u"nocolon", 0},
        // Long digit strings clamp at 2^30 instead of overflowing.
        {u"a:123456789012345678901234567890in", 1 << 30},
        {u"a:-123456789012345678901234567890in", -(1 << 30)},
        {u"a:99999999999.5pt", 1 << 30},
        {u"a:-99999999999.5pt", -(1 << 30)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(oxAttribut(c.item, -1).ToLength(), c.length) << testsupport::U8(c.item);
}

// 400 nines exceed the largest double, about 1.8e308, and must still end at the clamp with their
// sign kept. 400 zeros after the point fall below the smallest double and give 0. Leading zeros
// must not change the outcome.
TEST(OxmlStyleItems, DecimalsBeyondTheRangeOfADoubleClampOrVanish)
{
    std::u16string huge = u"a:" + std::u16string(400, u'9') + u".5pt";
    EXPECT_EQ(oxAttribut(huge.c_str(), -1).ToLength(), 1 << 30);
    std::u16string negative = u"a:-" + std::u16string(400, u'9') + u".5pt";
    EXPECT_EQ(oxAttribut(negative.c_str(), -1).ToLength(), -(1 << 30));
    std::u16string tiny = u"a:0." + std::u16string(400, u'0') + u"1in";
    EXPECT_EQ(oxAttribut(tiny.c_str(), -1).ToLength(), 0);
    std::u16string padded = u"a:-0000" + std::u16string(400, u'9') + u".5pt";
    EXPECT_EQ(oxAttribut(padded.c_str(), -1).ToLength(), -(1 << 30));
}

// A plain number is taken as degrees, and so is one with an unknown unit such as "deg". Decimals
// are not read as angles: 45.5 gives 0.
TEST(OxmlStyleItems, AnglesAreHundredthsOfADegree)
{
    // "fd" is 1/65536 degree: a quarter turn, 5898240fd, is 9000.
    struct
    {
        const WCHAR* item;
        int angle;
    } cases[] = {
        {u"rotation:90", 9000},
        {u"rotation:5898240fd", 9000},
        {u"rotation:-5898240fd", -9000},
        {u"rotation:65536fd", 100},
        {u"rotation:45.5", 0},
        {u"rotation:90deg", 9000},
        {u"rotation:auto", 0},
        {u"rotation:-30", -3000},
        {u"rotation:123456789012345678901234567890", 1 << 30},
    };
    for (const auto& c : cases)
        EXPECT_EQ(oxAttribut(c.item, -1).ToAngle(), c.angle) << testsupport::U8(c.item);
}

// The argument of ToInt is the answer for items that hold no whole number: decimals, text and
// items without a colon. A whole number too large is clamped and does not fall back to it.
TEST(OxmlStyleItems, IntegersAreReadOnlyFromIntegerItems)
{
    EXPECT_EQ(oxAttribut(u"z-index:3", -1).ToInt(-1), 3);
    EXPECT_EQ(oxAttribut(u"z-index:-251658240", -1).ToInt(0), -251658240);
    EXPECT_EQ(oxAttribut(u"z-index:2.5", -1).ToInt(-1), -1);
    EXPECT_EQ(oxAttribut(u"z-index:auto", -1).ToInt(7), 7);
    EXPECT_EQ(oxAttribut(u"z-index", -1).ToInt(7), 7);
    EXPECT_EQ(oxAttribut(u"z-index:99999999999999", -1).ToInt(0), 1 << 30);
}

TEST(OxmlStyleItems, EmptyPiecesGiveNoItems)
{
    EXPECT_TRUE(oxAttributs(u";;").IsEmpty());
    EXPECT_TRUE(oxAttributs(u"").IsEmpty());
    EXPECT_TRUE(oxAttributs(nullptr).IsEmpty());
    // Stray semicolons at the start, middle and end add nothing, so three items remain. The last
    // has no colon: its name is empty, but its text is still "c".
    oxAttributs items(u";a:1;;b:2;;c;");
    EXPECT_EQ(Names(items), (std::vector<std::u16string>{u"a", u"b", u""}));
    EXPECT_EQ(Str(items.GetTail()->text), u"c");
}

TEST(OxmlStyleItems, TextsLongerThanTheLimitGiveAnEmptyList)
{
    std::u16string text = u"width:1pt;";
    // Padding with spaces brings the text to exactly MaxText characters. The run of spaces after
    // the semicolon counts as a second item; one character more and the whole text is refused, not
    // shortened.
    text.resize(oxAttributs::MaxText, u' ');
    EXPECT_EQ(oxAttributs(text.c_str()).GetCount(), 2u);
    text += u"x";
    EXPECT_TRUE(oxAttributs(text.c_str()).IsEmpty());
}

TEST(OxmlStyleItems, EachItemOfAnAttributeReachesTheHandlerInOrder)
{
    zXmlAttribute style(u"style", u"position:absolute;margin-left:0;margin-top:-3pt;z-index:2");
    std::vector<std::u16string> names;
    std::vector<int> lengths;
    oxForEachStyleItem(&style,
                       [&](const oxAttribut* item)
                       {
                           names.push_back(Str(item->name));
                           lengths.push_back(item->ToLength());
                       });
    EXPECT_EQ(names, (std::vector<std::u16string>{u"position", u"margin-left", u"margin-top", u"z-index"}));
    // "absolute" is text and gives 0, like the real zero of margin-left, so a handler cannot tell
    // them apart by length alone. -3pt is -3 * 141 = -423.
    EXPECT_EQ(lengths, (std::vector<int>{0, 0, -423, 2}));

    // One counter serves both calls: neither a null attribute nor an empty value may reach the
    // handler.
    int calls = 0;
    oxForEachStyleItem(nullptr, [&](const oxAttribut*) { ++calls; });
    zXmlAttribute empty(u"style", u"");
    oxForEachStyleItem(&empty, [&](const oxAttribut*) { ++calls; });
    EXPECT_EQ(calls, 0);
}
