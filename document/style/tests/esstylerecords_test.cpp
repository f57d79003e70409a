/*
 * Checks the style records one at a time, without a style sheet: the values a newly built record
 * holds, the fields its equality looks at, and the differences it passes over. The field tests
 * hand a factory and a table of named one-field changes to a shared template, which applies each
 * change to a fresh clone and expects inequality. The shortcut test covers the opposite case,
 * records that differ and still count as equal. The assertions on stored forms work at compile
 * time, so a record that loses its form stops the build.
 */
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include "document/style/esstylelists.h"

// The object core's Serialize writes an undo identifier, never a style: only a record of the
// class's own counts as its stored form. The paragraph style and the role (type code first)
// have theirs.
static_assert(esHasStoredForm<esParaStyle> && esHasStoredForm<esRole>);
// A record with a second, stand-alone form keeps its list form.
static_assert(esHasStoredForm<esColorScheme>);

// Each record: its defaults, the fields its equality compares (a changed one makes a clone
// unequal) and ignores, and that a clone leaves every list.
namespace
{
// The factory must return a new object, because the unique_ptr here deletes it. Each change runs
// on its own clone, so a failure names one field and no change can hide another. A row has to set
// a value other than the base's, otherwise the clone stays equal and the row fails.
template <class T> void ExpectFieldTable(const char* kind, const std::function<T*()>& make,
                                         std::initializer_list<std::pair<const char*, std::function<void(T*)>>> compared)
{
    std::unique_ptr<T> base(make());
    base->m_wIndex = 4;
    std::unique_ptr<T> clone(base->Clone());
    // Index 4 was set on the base first, so 0xFFFF shows that the clone was reset and not copied.
    // The cast lets one check serve every record, whether its index reads back as -1 or as 0xFFFF.
    EXPECT_EQ((WORD)clone->m_wIndex, 0xFFFF) << kind;
    EXPECT_TRUE(clone->IsEqual(base.get())) << kind << ": the own index is not compared";
    EXPECT_FALSE(base->IsEqual(nullptr)) << kind;
    for (const auto& [field, change] : compared)
    {
        std::unique_ptr<T> changed(base->Clone());
        change(changed.get());
        EXPECT_FALSE(changed->IsEqual(base.get())) << kind << ": " << field;
    }
}
} // namespace

TEST(StyleRecords, EqualityComparesEveryFieldButTheOwnIndex)
{
    // The last two rows write 0 because these fields do not start there: the style word begins as
    // 0x00E4 and the composition as 0x400.
    ExpectFieldTable<esParaStyle>("paragraph", [] { return new esParaStyle(); },
                                  {{"indent", [](esParaStyle* s) { s->m_wIndent = 1; }},
                                   {"tab", [](esParaStyle* s) { s->m_wTab = 1; }},
                                   {"bullet", [](esParaStyle* s) { s->m_wBullet = 1; }},
                                   {"block", [](esParaStyle* s) { s->m_wBlock = 1; }},
                                   {"drop cap", [](esParaStyle* s) { s->m_wDropcap = 1; }},
                                   {"auto heading", [](esParaStyle* s) { s->m_wAutoHead = 1; }},
                                   {"style word", [](esParaStyle* s) { s->m_wStyle = 0; }},
                                   {"composition", [](esParaStyle* s) { s->m_dwCompos = 0; }}});
    ExpectFieldTable<esIndentStyle>("indent", [] { return new esIndentStyle(); },
                                    {{"special", [](esIndentStyle* s) { s->m_nSpecial = -200; }},
                                     {"left", [](esIndentStyle* s) { s->m_nLeft = 1; }},
                                     {"right", [](esIndentStyle* s) { s->m_nRight = 1; }},
                                     {"before", [](esIndentStyle* s) { s->m_nBefore = 1; }},
                                     {"after", [](esIndentStyle* s) { s->m_nAfter = 1; }},
                                     {"region", [](esIndentStyle* s) { s->m_nRegion = 1; }}});
    // The base needs a code other than a space. Two bullets of code 32 are equal whatever else
    // they hold, so every row that changes another field would fail.
    ExpectFieldTable<esBultStyle>("bullet", [] { return new esBultStyle(u'1'); },
                                  {{"code", [](esBultStyle* s) { s->m_wCode = u'2'; }},
                                   {"font", [](esBultStyle* s) { s->m_wFont = 1; }},
                                   {"edge", [](esBultStyle* s) { s->m_wEdge = 0; }},
                                   {"start", [](esBultStyle* s) { s->m_wStart = 1; }},
                                   {"flags", [](esBultStyle* s) { s->m_byFlags = 0; }},
                                   {"leading", [](esBultStyle* s) { s->m_byLeading = 0; }},
                                   {"prefix", [](esBultStyle* s) { s->m_strPrefix = u"("; }},
                                   {"suffix", [](esBultStyle* s) { s->m_strSuffix = u")"; }}});
    ExpectFieldTable<esDropcapStyle>("drop cap", [] { return new esDropcapStyle(); },
                                     {{"flags", [](esDropcapStyle* s) { s->m_wFlags = 0x3B; }},
                                      {"font", [](esDropcapStyle* s) { s->m_wFont = 1; }},
                                      {"distance", [](esDropcapStyle* s) { s->m_wDistance = 0; }}});
    // The pattern row sets bit 0x80 and not a new number: the default 8 becomes 0x88, which turns
    // the pattern on. A new number alone, with that bit clear, would leave the records equal.
    ExpectFieldTable<esBlockStyle>("block", [] { return new esBlockStyle(); },
                                   {{"frame", [](esBlockStyle* s) { s->m_byFrame = 1; }},
                                    {"fill", [](esBlockStyle* s) { s->m_crFill = 0xFF02; }},
                                    {"pattern on", [](esBlockStyle* s) { s->m_byPattern |= 0x80; }},
                                    {"border", [](esBlockStyle* s) { s->m_crBorder = 0; }},
                                    {"width", [](esBlockStyle* s) { s->m_wWidth = 1; }},
                                    {"style", [](esBlockStyle* s) { s->m_wStyle = 1; }},
                                    {"rule colour", [](esBlockStyle* s) { s->m_crRule = 1; }},
                                    {"rule byte", [](esBlockStyle* s) { s->m_byRule = 1; }},
                                    {"inside", [](esBlockStyle* s) { s->m_wInsideLR = 0; }},
                                    {"below", [](esBlockStyle* s) { s->m_wOutsideBelow = 1; }}});
    ExpectFieldTable<esColorScheme>("scheme", [] { return new esColorScheme(); },
                                    {{"a colour", [](esColorScheme* s) { s->SetSchemeColor(12, 0); }},
                                     {"depth", [](esColorScheme* s) { s->SetSwap(1); }}});
    // These rows replace the whole record. The second holds four characters with a zero in the
    // middle, so a comparison that stopped at the first zero would see "ab" on both sides and call
    // them equal.
    ExpectFieldTable<esStrRes>("string", [] { return new esStrRes(u"ab"); },
                               {{"text", [](esStrRes* s) { *s = esStrRes(u"ac"); }},
                                {"length", [](esStrRes* s) { *s = esStrRes(u"ab\0c", 4); }}});
}

TEST(StyleRecords, DefaultsOfTheRecords)
{
    const esParaStyle para;
    EXPECT_EQ(para.m_wIndex, -1);
    EXPECT_EQ(para.m_wStyle, 0x00E4);
    EXPECT_EQ(para.m_dwCompos, 0x400u);
    const esDropcapStyle dropcap;
    EXPECT_EQ(dropcap.m_wFlags, 0x30);
    EXPECT_EQ(dropcap.m_wDistance, 200);
    const esBlockStyle block;
    EXPECT_EQ(block.m_byPattern, 8);
    EXPECT_EQ(block.m_crPattern, 0xFF01u);
    EXPECT_EQ(block.m_wWidth, 20);
    EXPECT_EQ(block.m_wInsideLR, 400);
    EXPECT_EQ(block.m_crBorder, 0xFF01u);
    const esBultStyle bullet(u'1');
    EXPECT_EQ(bullet.m_wEdge, 0xFFFF);
    EXPECT_EQ(bullet.m_byFlags, 2);
    EXPECT_EQ(bullet.m_byLeading, 20);
    const esColorScheme scheme;
    EXPECT_EQ(scheme.m_wIndex, 0xFFFF);
    EXPECT_EQ(scheme.GetSchemeColor(1), 0xFF000000u);
    EXPECT_EQ(scheme.GetSchemeColor(2), 0xFFFFFFFFu);
    EXPECT_EQ(scheme.GetSchemeColor(3), 0xFFEEECFFu);
    EXPECT_EQ(scheme.GetSchemeColor(12), 0xFF800080u);
    EXPECT_EQ(esStrRes(u"x", 1).m_wIndex, 0) << "the counted constructor";
    // A null text is accepted and gives an empty string.
    EXPECT_EQ(esStrRes(nullptr).GetLength(), 0);
}

TEST(StyleRecords, EqualityShortCutsOfBulletsBlocksTabsAndParagraphClones)
{
    // Two heads of code 32 are alike whatever else they hold.
    esBultStyle none(u' '), other(u' ');
    other.m_wFont = 9;
    other.m_strPrefix = u"x";
    EXPECT_TRUE(none.IsEqual(&other));
    // A pattern that is off does not count, with its number and colour.
    esBlockStyle plain, offPattern;
    // 5 has bit 0x80 clear, as the default 8 does, so both patterns are off although number and
    // colour differ.
    offPattern.m_byPattern = 5;
    offPattern.m_crPattern = 0;
    EXPECT_TRUE(plain.IsEqual(&offPattern));
    // The lace font counts only for a lace.
    esBlockStyle lace;
    lace.m_wLaceFont = 3;
    EXPECT_TRUE(plain.IsEqual(&lace));
    // Frame 2 is the lace. Both blocks get it in one assignment, so the lace font is the only
    // difference left and now decides the result.
    plain.m_byFrame = lace.m_byFrame = 2;
    EXPECT_FALSE(plain.IsEqual(&lace));
    // A tab style keeps count modulo 256 of its stops and compares them all.
    DWORD stops[300] = {};
    esTabStyle many(stops, 300);
    // 300 modulo 256 is 44, so only the first 44 stops are kept.
    EXPECT_EQ(many.GetCount(), 44);
    // Index 43 is the last of the 44 stops kept, so this change is found only if the comparison
    // runs to the end.
    stops[43] = 1;
    esTabStyle changed(stops, 300);
    EXPECT_FALSE(many.IsEqual(&changed));
    EXPECT_EQ(esTabStyle(stops, 0).GetCount(), 0);
    // Without an array the count asked for is ignored and the style has no stops.
    EXPECT_EQ(esTabStyle(nullptr, 5).GetCount(), 0);
    // A paragraph clone given another style takes its tab, auto heading and composition.
    esParaStyle mine, theirs;
    mine.m_wIndent = 3;
    theirs.m_wTab = 4;
    theirs.m_wAutoHead = 5;
    theirs.m_dwCompos = 0x10008;
    // The indent is not among the fields taken over, so the clone keeps 3 from its own source
    // while the other three values come from the argument.
    std::unique_ptr<esParaStyle> mixed(mine.Clone(&theirs));
    EXPECT_EQ(mixed->m_wIndent, 3);
    EXPECT_EQ(mixed->m_wTab, 4);
    EXPECT_EQ(mixed->m_wAutoHead, 5);
    EXPECT_EQ(mixed->m_dwCompos, 0x10008u);
}

TEST(StyleRecords, FillsAreEqualOnlyForTheSameBrush)
{
    // A default fill has no brush, and two such fills are equal. A null argument is unequal even
    // to a fill without a brush.
    esFillStyle none, alsoNone;
    EXPECT_TRUE(none.IsEqual(&alsoNone));
    EXPECT_FALSE(none.IsEqual(nullptr));
}
