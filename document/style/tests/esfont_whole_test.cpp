// The character format whole: its stored form field by field, copies, comparisons, flag tests,
// metrics from the face's stored metric, and the size table of the size boxes.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "base/zstring.h"
#include "document/core/essettings.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/testing/esrecord_fixture.h"
#include "document/testing/esfontlist_fixture.h"
#include "document/testing/esobject_fixture.h"
#include "document/testing/zwstr_fixture.h"

using estest::Hex;
using estest::ReadRecord;
using estest::RecordBytes;

namespace
{
using zwstrtest::Str;

// Sets every stored field away from its default.
void SetEveryField(esFont& f)
{
    // 0x100 sits in the four bits from 0x100 to 0x800 that GetUnderType reads, so it gives
    // underline type 1.
    f.m_dwFlags = ES_FONT_BOLD | ES_FONT_UNDERLINE | 0x100;
    f.m_crColor = 0xFF102030;
    f.m_crBack = 0xFF405060;
    f.m_crUnderline = 0xFF708090;
    // The height must lie within 500 to 20000, because reading a record clamps it and a value
    // outside would not come back equal.
    f.m_nHeight = 1200;
    f.m_wWidth = 120;
    f.m_wEdge = 7;
    f.m_nSpacing = -30;
    f.m_nShift = 250;
    // The three faces differ on purpose: a reference face gets its own mask bit and bytes when it
    // is not the same as the main face.
    f.m_wFontID = 2;
    f.m_wRefFont1 = 3;
    f.m_wRefFont2 = 4;
    f.m_crBase = 0xFFA0B0C0;
    f.m_wTag = 9;
}

// A host that answers string 2500 with the given names; the size table is built afresh.
struct SizeNames
{
    explicit SizeNames(const WCHAR* names)
    {
        // With null names the host has no string 2500 at all, which is a different case from an
        // empty string.
        if (names) host.strings.push_back({2500, names});
        esFont::ResetSizeTable();
    }
    // The table outlives this object, so it is dropped here too; otherwise the next test would see
    // names taken from this host.
    ~SizeNames() { esFont::ResetSizeTable(); }
    estest::Host host;
};

// Sixteen names, each closed by a tab. The tab after the last one matters, since a piece without
// its tab is not taken.
const WCHAR* const kChineseSizes = u"初号\t小初\t一号\t小一\t二号\t小二\t三号\t小三\t四号\t小四\t五号\t小五\t六号\t小六\t七号\t八号\t";
} // namespace

// The fixed bytes: a default format is the mask 0 and the face; a width shares the underline
// colour's and the height's bits, so both are written with it.
TEST(FontRecord, DefaultAndWidthFormsAreExactBytes)
{
    esFont plain;
    // The mask 0x0000, then the unset face 0xFFFF; both are WORDs with the low byte first.
    EXPECT_EQ(Hex(RecordBytes(plain)), "00 00 FF FF");
    esFont wide;
    // Equal faces keep the reference face bits 0x400 and 0x800 out of the mask, so the width alone
    // decides it.
    wide.m_wFontID = wide.m_wRefFont1 = wide.m_wRefFont2 = 5;
    wide.SetFontWidth(120);
    // In order: mask 0x0030, face 5, four bytes of underline colour, height 0x041A = 1050 and
    // width 0x78 = 120. The colour and height hold their defaults and are written only because the
    // width uses both bits.
    EXPECT_EQ(Hex(RecordBytes(wide)), "30 00 05 00 01 FF 00 00 1A 04 00 00 78 00");

    // 100 per cent is stored as unscaled, so the format equals one whose width was never set.
    esFont hundred;
    hundred.SetFontWidth(100);
    EXPECT_EQ(hundred.m_wWidth, 0);
    esFont never;
    EXPECT_TRUE(hundred.IsEqual(&never));
    EXPECT_EQ(Hex(RecordBytes(hundred)), "00 00 FF FF");
}

// Each field alone sets its own mask bits and comes back exactly; nothing else moves.
TEST(FontRecord, EachFieldRoundTripsAlone)
{
    const struct
    {
        const char* name;
        std::function<void(esFont&)> set;
        // The expected mask, whole. Width has no bit of its own and shows as 0x10 and 0x20
        // together, while the underline colour or the height alone sets just one of them.
        WORD mask;
    } cases[] = {
        {"flags", [](esFont& f) { f.m_dwFlags = ES_FONT_ITALIC | ES_FONT_SHADOW; }, 0x2},
        {"colour", [](esFont& f) { f.m_crColor = 0xFF112233; }, 0x4},
        {"back colour", [](esFont& f) { f.m_crBack = 0xFF445566; }, 0x8},
        {"underline colour", [](esFont& f) { f.m_crUnderline = ES_FONT_NO_COLOR; }, 0x10},
        {"height", [](esFont& f) { f.m_nHeight = 2200; }, 0x20},
        {"width", [](esFont& f) { f.m_wWidth = 80; }, 0x30},
        {"edge", [](esFont& f) { f.m_wEdge = 40; }, 0x40},
        {"spacing", [](esFont& f) { f.m_nSpacing = -200; }, 0x100},
        {"shift", [](esFont& f) { f.m_nShift = -333; }, 0x200},
        {"asian face", [](esFont& f) { f.m_wRefFont1 = 3; }, 0x400},
        {"latin face", [](esFont& f) { f.m_wRefFont2 = 4; }, 0x800},
        {"base colour", [](esFont& f) { f.m_crBase = 0xFF778899; }, 0x1000},
        {"tag", [](esFont& f) { f.m_wTag = 12; }, 0x2000},
    };
    for (const auto& c : cases)
    {
        esFont f;
        // All three faces start equal, so 0x400 and 0x800 can come only from the rows that change
        // a reference face.
        f.m_wFontID = f.m_wRefFont1 = f.m_wRefFont2 = 2;
        c.set(f);
        const std::string bytes = RecordBytes(f);
        ASSERT_GE(bytes.size(), 4u) << c.name;
        // The mask is put together from its low byte first, so 00 04 gives 0x400. The BYTE casts
        // are needed where char is signed: a byte of 0x80 or more would otherwise spread its sign
        // over the upper bits.
        EXPECT_EQ((WORD)((BYTE)bytes[0] | ((BYTE)bytes[1] << 8)), c.mask) << c.name;
        esFont back;
        // An unusual scale is set before the read, so that a read which reset it would show.
        // IsEqual ignores the scale, hence the separate check below.
        back.m_fScale = 3.0f;
        EXPECT_EQ(ReadRecord(back, bytes), 0) << c.name;
        EXPECT_TRUE(back.IsEqual(&f)) << c.name;
        EXPECT_EQ(back.m_fScale, 3.0f) << c.name << ": the scale is not stored";
    }
    // A zero mask reads the face alone; the reference faces follow it.
    esFont back;
    // The target starts with every field changed, which proves that a field absent from the record
    // goes back to its default instead of keeping its old value.
    SetEveryField(back);
    // The length 4 is needed because the literal starts with a zero byte; without it the string
    // would be empty. The last two bytes are face 6.
    EXPECT_EQ(ReadRecord(back, std::string("\x00\x00\x06\x00", 4)), 0);
    esFont expected;
    expected.m_wFontID = expected.m_wRefFont1 = expected.m_wRefFont2 = 6;
    EXPECT_TRUE(back.IsEqual(&expected));
}

// Stored data is outside input: a record cut anywhere raises the memory exception, an
// ignored trailing WORD is read past, and heights outside the size limits are clamped.
TEST(FontRecord, CutRecordsRaiseAndHeightsAreClamped)
{
    esFont full;
    SetEveryField(full);
    const std::string bytes = RecordBytes(full);
    // Two bytes each for mask and face, then 4 for flags, 4 for each of the four colours, 4 for
    // height, and 2 each for width, edge, spacing, shift, two reference faces and tag: 4 + 4 + 16
    // + 4 + 14 = 42. A new stored field changes this number.
    ASSERT_EQ(bytes.size(), 42u);
    // Starts at the empty record and ends one byte short of the whole, so cuts inside a field are
    // covered as well as cuts between fields.
    for (size_t n = 0; n < bytes.size(); n++)
    {
        esFont f;
        // The memory exception arrives as a thrown int, so that is the type to expect here.
        EXPECT_THROW(ReadRecord(f, bytes.substr(0, n)), int) << "cut at " << n;
    }
    esFont whole;
    EXPECT_EQ(ReadRecord(whole, bytes), 0);
    EXPECT_TRUE(whole.IsEqual(&full));

    std::string ignored = bytes;
    // The second byte is the high half of the mask, so 0x40 here is mask bit 0x4000. Its WORD
    // follows the tag, the last known field, which is why two bytes are added at the very end.
    ignored[1] = (char)(ignored[1] | 0x40);
    ignored += std::string("\xAA\xBB", 2);
    esFont withIgnored;
    EXPECT_EQ(ReadRecord(withIgnored, ignored), 0);
    EXPECT_TRUE(withIgnored.IsEqual(&full));

    const struct
    {
        // Both limits are inclusive: 500 and 20000 pass, 499 and 20001 move to the nearest limit.
        // A negative height is not made positive first, so -1050 becomes 500 and not 1050.
        int stored, read;
    } heights[] = {{1200, 1200}, {500, 500}, {20000, 20000}, {499, 500}, {0, 500}, {-1050, 500}, {20001, 20000}, {0x7FFFFFFF, 20000}};
    for (const auto& h : heights)
    {
        esFont f;
        f.m_nHeight = h.stored;
        esFont back;
        ReadRecord(back, RecordBytes(f));
        EXPECT_EQ(back.m_nHeight, h.stored == 1050 ? 1050 : h.read) << h.stored;
        EXPECT_GT(back.GetFontHeight(), 0) << h.stored;
    }
}

// Faces a record names past the installed list come back as the default face.
TEST(FontRecord, FacesPastTheListFallBackToTheDefaultFace)
{
    fonttest::InstalledFonts fonts;
    const WORD count = fonts.list.GetFontCount();
    // The rows use face 0 as a valid face, which needs at least one installed font.
    ASSERT_GT(count, 0);
    const WORD fallback = esFontList::GetDefaultFontID(3);
    if (fallback == 0xFFFF) GTEST_SKIP() << "needs a default face";
    const struct
    {
        WORD face, asian, latin;
        // Each face is judged by itself: in the second row only the main face is replaced and the
        // references stay 0. Ids run from 0 to count - 1, so count is the first one past the list.
        // The last row shows that an unset 0xFFFF also becomes the default face.
        WORD expectFace, expectAsian, expectLatin;
    } cases[] = {
        {0, 0, 0, 0, 0, 0},
        {(WORD)(count + 5), 0, 0, fallback, 0, 0},
        {0, (WORD)(count + 1), count, 0, fallback, fallback},
        {0xFFFE, 0xFFFF, 0xFFFF, fallback, fallback, fallback},
    };
    for (const auto& c : cases)
    {
        esFont f;
        f.m_wFontID = c.face;
        f.m_wRefFont1 = c.asian;
        f.m_wRefFont2 = c.latin;
        esFont back;
        EXPECT_EQ(ReadRecord(back, RecordBytes(f)), 0);
        EXPECT_EQ(back.m_wFontID, c.expectFace) << c.face;
        EXPECT_EQ(back.m_wRefFont1, c.expectAsian) << c.asian;
        EXPECT_EQ(back.m_wRefFont2, c.expectLatin) << c.latin;
    }
}

// Copies take every stored field and the scale and keep their own index and caches; equality
// ignores index and scale but no stored field.
TEST(FontFields, CopiesAndEquality)
{
    esFont source;
    SetEveryField(source);
    source.m_wIndex = 4;
    source.m_fScale = 2.0f;
    // The source's matrix is made before the copy, so a copy that took over the pointer would be
    // caught below.
    const Gdiplus::Matrix* sourceMatrix = source.GetMatrix();
    ASSERT_NE(sourceMatrix, nullptr);

    esFont copy;
    copy.m_wIndex = 8;
    copy.m_wWidth = 80;
    // Makes the copy cache a matrix for width 80. CopyFrom has to drop it, or the format would go
    // on drawing at the old width.
    ASSERT_NE(copy.GetMatrix(), nullptr);
    copy.CopyFrom(source);
    EXPECT_TRUE(copy.IsEqual(&source));
    EXPECT_EQ(copy.m_wIndex, 8);
    EXPECT_EQ(copy.m_fScale, 2.0f) << "the scale is copied";
    const Gdiplus::Matrix* own = copy.GetMatrix();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, sourceMatrix) << "each format owns its matrix";
    float e[6];
    own->GetElements(e);
    // Element 0 is the horizontal scale: 120 / 100 = 1.2. A matrix left from before the copy would
    // give 0.8.
    EXPECT_FLOAT_EQ(e[0], 1.2f) << "made again for the copied width";
    // The cast selects the overload that takes a pointer.
    copy.CopyFrom(static_cast<const esFont*>(nullptr));
    EXPECT_TRUE(copy.IsEqual(&source)) << "a null source changes nothing";

    std::unique_ptr<esFont> clone(source.Clone());
    EXPECT_TRUE(clone->IsEqual(&source));
    // A clone starts without an index; the source's 4 is not carried over.
    EXPECT_EQ(clone->m_wIndex, 0xFFFF);
    EXPECT_EQ(clone->m_fScale, 2.0f);

    esFont base;
    // Colour and width get values that differ from the source's, so an unwanted copy of either
    // would be seen.
    base.m_crColor = 0xFF000001;
    base.m_wWidth = 90;
    source.m_dwFlags = ES_FONT_BOLD | ES_FONT_EMBOSS | ES_FONT_HOLLOW | ES_FONT_TYPE_ITALIC | ES_FONT_UNDERLINE;
    base.CopyBaseFrom(&source);
    // Of the five source flags, bold and underline are left behind; the three that remain are
    // among those GetParaStyle returns.
    EXPECT_EQ(base.m_dwFlags, (DWORD)(ES_FONT_EMBOSS | ES_FONT_HOLLOW | ES_FONT_TYPE_ITALIC));
    EXPECT_EQ(base.m_wFontID, 2);
    EXPECT_EQ(base.m_wRefFont1, 3);
    EXPECT_EQ(base.m_wRefFont2, 4);
    EXPECT_EQ(base.m_nHeight, 1200);
    EXPECT_EQ(base.m_crBase, 0xFFA0B0C0u);
    EXPECT_EQ(base.m_crColor, 0xFF000001u) << "not a base field";
    EXPECT_EQ(base.m_wWidth, 90) << "not a base field";

    // One field differing at a time: equality fails on each, and Compare ranks it.
    const struct
    {
        const char* name;
        std::function<void(esFont&)> change;
        // The rank tells how much differs: 3 for height, face, width, flags or shift, 2 for back
        // colour, spacing or edge, 1 for reference faces and the other colours, and 0 for no
        // difference that counts.
        int compare;
    } cases[] = {
        {"height", [](esFont& f) { f.m_nHeight++; }, 3},
        {"face", [](esFont& f) { f.m_wFontID++; }, 3},
        {"width", [](esFont& f) { f.m_wWidth++; }, 3},
        {"flags", [](esFont& f) { f.m_dwFlags ^= ES_FONT_STRIKE; }, 3},
        {"shift", [](esFont& f) { f.m_nShift++; }, 3},
        {"back colour", [](esFont& f) { f.m_crBack++; }, 2},
        {"spacing", [](esFont& f) { f.m_nSpacing++; }, 2},
        {"edge", [](esFont& f) { f.m_wEdge++; }, 2},
        {"asian face", [](esFont& f) { f.m_wRefFont1++; }, 1},
        {"latin face", [](esFont& f) { f.m_wRefFont2++; }, 1},
        {"colour", [](esFont& f) { f.m_crColor++; }, 1},
        {"base colour", [](esFont& f) { f.m_crBase++; }, 1},
        {"underline colour", [](esFont& f) { f.m_crUnderline++; }, 1},
    };
    esFont a;
    SetEveryField(a);
    for (const auto& c : cases)
    {
        esFont b;
        SetEveryField(b);
        c.change(b);
        EXPECT_FALSE(a.IsEqual(&b)) << c.name;
        EXPECT_EQ(a.Compare(&b), c.compare) << c.name;
    }
    esFont b;
    SetEveryField(b);
    b.m_wIndex = 3;
    b.m_fScale = 4.0f;
    EXPECT_TRUE(a.IsEqual(&b));
    EXPECT_EQ(a.Compare(&b), 0);
    b.m_wTag = 1;
    EXPECT_FALSE(a.IsEqual(&b)) << "the tag counts for equality";
    EXPECT_EQ(a.Compare(&b), 0) << "but not for comparison";
    EXPECT_FALSE(a.IsEqual(nullptr));
    // A null format gets the middle rank 2, not the highest.
    EXPECT_EQ(a.Compare(nullptr), 2);
}

// The flag tests; typed text has its own slant, so its type-italic bit alone is not italic.
TEST(FontFields, FlagTests)
{
    const struct
    {
        DWORD flags;
        // The underline type is bits 8 to 11 moved down, so 0xD00 gives 13. It is read whether or
        // not the underline bit is set, as the 0xF00 row shows.
        int bold, italic, underType, unlocked;
        // Only the typed bold and italic bits and the emboss, engrave, hollow and shadow effects
        // belong to the paragraph style; plain bold, plain italic, underline, strike and the lock
        // do not.
        DWORD paraStyle;
    } cases[] = {
        {0, 0, 0, 0, 1, 0},
        {ES_FONT_BOLD, 1, 0, 0, 1, 0},
        {ES_FONT_TYPE_BOLD, 1, 0, 0, 1, ES_FONT_TYPE_BOLD},
        {ES_FONT_ITALIC, 0, 1, 0, 1, 0},
        {ES_FONT_TYPE_ITALIC, 0, 1, 0, 1, ES_FONT_TYPE_ITALIC},
        {ES_FONT_TYPE_ITALIC | ES_FONT_KIND_MATH, 0, 0, 0, 1, ES_FONT_TYPE_ITALIC},
        {ES_FONT_ITALIC | ES_FONT_KIND_DIMENSION, 0, 1, 0, 1, 0},
        {ES_FONT_UNDERLINE | 0xD00, 0, 0, 13, 1, 0},
        {0xF00, 0, 0, 15, 1, 0},
        {ES_FONT_LOCKED | ES_FONT_EMBOSS | ES_FONT_ENGRAVE | ES_FONT_HOLLOW | ES_FONT_SHADOW | ES_FONT_STRIKE, 0, 0, 0, 0,
         ES_FONT_EMBOSS | ES_FONT_ENGRAVE | ES_FONT_HOLLOW | ES_FONT_SHADOW},
    };
    for (const auto& c : cases)
    {
        esFont f;
        f.m_dwFlags = c.flags;
        EXPECT_EQ(f.IsBold(), c.bold) << std::hex << c.flags;
        EXPECT_EQ(f.IsItalic(), c.italic) << std::hex << c.flags;
        EXPECT_EQ(f.GetUnderType(), c.underType) << std::hex << c.flags;
        EXPECT_EQ(f.IsUnlocked(), c.unlocked) << std::hex << c.flags;
        EXPECT_EQ(f.IsLocked(), 1 - c.unlocked) << std::hex << c.flags;
        EXPECT_EQ(f.GetParaStyle(), c.paraStyle) << std::hex << c.flags;
    }

    esFont f;
    f.SetFontScale(1.5f);
    // ScaleFont multiplies the present scale, 1.5 x 2 = 3, where SetFontScale replaces it.
    f.ScaleFont(2.0f);
    EXPECT_EQ(f.m_fScale, 3.0f);
    // A size is reached through the scale and the stored height stays: 2100 / 1050 = 2, which
    // replaces the 3 from above.
    f.SetFontSize(2100);
    EXPECT_EQ(f.m_fScale, 2.0f);
    // One more than twice 1481, because the scale is applied before the fraction is cut: 1481.67 x
    // 2 = 2963.3.
    EXPECT_EQ(f.GetFontHeight(), 2963);
    f.SetFontHeight(-1200);
    EXPECT_EQ(f.GetFontSize(), 1200);
    f.SetFontHeight(0);
    // The new scale would be 1000 divided by a zero height, so the call must leave the scale as it
    // is.
    f.SetFontSize(1000);
    EXPECT_EQ(f.m_fScale, 2.0f) << "a zero height keeps its scale";
}

// Spacing stays within 1000 above, -1000 and minus half the height below.
TEST(FontFields, SpacingAdjustmentsStayWithinTheirLimits)
{
    const struct
    {
        int height;
        short spacing, delta;
        // The lower limit is whichever of -1000 and minus half the height is nearer to zero: -525
        // at height 1050, but -1000 and not -2000 at height 4000.
        short expected;
        // Tells whether the spacing really moved after limiting. At 995 a delta of 10 still
        // counts, since it reaches 1000; at 1000 a delta of 5 does not.
        int changed;
    } cases[] = {
        {1050, 0, -5000, -525, 1},   {1050, 0, 5000, 1000, 1},     {4000, 0, -5000, -1000, 1},
        {1050, 100, 50, 150, 1},     {1050, -525, -1, -525, 0},    {1050, 1000, 0, 1000, 0},
        {4000, -995, -10, -1000, 1}, {4000, -1000, -10, -1000, 0}, {1000, 995, 10, 1000, 1},
        {1000, 1000, 5, 1000, 0},    {1000, -495, -10, -500, 1},   {1000, 0, 7, 7, 1},
        {1000, 3, 0, 3, 0},
    };
    for (const auto& c : cases)
    {
        esFont f;
        f.m_nHeight = c.height;
        f.m_nSpacing = c.spacing;
        EXPECT_EQ(f.AdjustOffsetH(c.delta), c.changed) << c.height << " " << c.spacing << " " << c.delta;
        EXPECT_EQ(f.m_nSpacing, c.expected) << c.height << " " << c.spacing << " " << c.delta;
    }
}

// Typing: the style word takes this format's typed bits; control codes change nothing; without
// a face that holds the character the face is left alone.
TEST(FontFields, TypingUpdatesTheStyleWord)
{
    const struct
    {
        WCHAR c;
        DWORD flags;
        // Bits 0x30002 of the old style are replaced and others, such as 0x1 and 0x40, survive. A
        // typed italic sets the plain italic bit as well, while a typed bold sets only its own;
        // the format's plain bold is not passed on.
        DWORD style, expected;
    } cases[] = {
        {u'a', ES_FONT_TYPE_ITALIC, 0x1 | 0x30002, 0x1 | ES_FONT_TYPE_ITALIC | ES_FONT_ITALIC},
        {u'a', ES_FONT_TYPE_BOLD, 0x2 | 0x40, 0x40 | ES_FONT_TYPE_BOLD},
        {u'中', ES_FONT_BOLD, 0x30003, 0x1},
        {9, ES_FONT_TYPE_ITALIC, 0x30002, 0x30002},
        {127, ES_FONT_TYPE_BOLD, 0x2, 0x2},
    };
    for (const auto& c : cases)
    {
        esFont f;
        f.m_dwFlags = c.flags;
        // An arbitrary id that must survive, since no face is found to replace it.
        WORD id = 77;
        DWORD style = c.style;
        f.UpdateFontID(c.c, id, style);
        EXPECT_EQ(style, c.expected) << (int)c.c;
        EXPECT_EQ(id, 77) << (int)c.c;
    }
}

// Faces by character with the installed list: an ideograph the Asian face lacks and the Latin
// face holds takes the Latin face, both in GetFontID and while typing.
TEST(FontFaces, AnIdeographOnlyTheLatinFaceHoldsTakesTheLatinFace)
{
    fonttest::InstalledFonts fonts;
    const WORD count = fonts.list.GetFontCount();
    // 0xFFFF stands for not found yet; the loop keeps the first face of each kind.
    WORD holds = 0xFFFF, lacks = 0xFFFF;
    for (WORD id = 0; id < count; id++)
    {
        const int has = fonts.list.IsHasChr(id, u'中');
        if (has && holds == 0xFFFF) holds = id;
        if (!has && lacks == 0xFFFF) lacks = id;
    }
    if (holds == 0xFFFF || lacks == 0xFFFF) GTEST_SKIP() << "needs a face with and one without ideographs";
    esFont f;
    // The main face lacks the character too, so only the Latin face can supply the answer.
    f.m_wFontID = f.m_wRefFont1 = lacks;
    f.m_wRefFont2 = holds;
    EXPECT_EQ(f.GetFontID(u'中'), holds);
    WORD id = 0xFFFF;
    DWORD style = 0;
    f.UpdateFontID(u'中', id, style);
    EXPECT_EQ(id, holds);
    f.m_wRefFont2 = lacks;
    // The result is the unset id, not some default face, so callers have to handle 0xFFFF.
    EXPECT_EQ(f.GetFontID(u'中'), 0xFFFF) << "no face of the format holds it";

    // The Asian face's logical font names the Asian face whatever the main face is.
    f.m_wRefFont1 = holds;
    LOGFONTW lf;
    f.GetLogFontCn(&lf);
    EXPECT_EQ(std::u16string(lf.lfFaceName), Str(fonts.list.GetFont(holds)->GetFontName()));
    f.GetLogFontEn(&lf);
    EXPECT_EQ(std::u16string(lf.lfFaceName), Str(fonts.list.GetFont(lacks)->GetFontName()));
    EXPECT_EQ(f.GetFontRefFont(0), holds);
    EXPECT_EQ(f.GetFontRefFont(1), lacks);
    const zwstr names = f.GetRefFontNames();
    EXPECT_EQ(Str(names),
              Str(fonts.list.GetFontName(holds, 0)) + u" / " + Str(fonts.list.GetFontName(lacks, 0)));
    f.m_wRefFont1 = 0xFFFF;
    EXPECT_EQ(f.GetFontRefFont(0), lacks) << "an unset face falls back to the face";
}

// Metrics from the face's stored metric (the list's defaults here: ascent 80, descent 20,
// height 100, average width 50, internal leading 5) at 10.5 pt, P = 1481.
TEST(FontMetrics, PixelsFromTheStoredMetric)
{
    // With no list attached the metrics come from the defaults. The pointer is shared by the whole
    // program and is put back at the end; the checks between are all EXPECT, because a failed
    // ASSERT would return before that.
    esFontList* saved = esSetting::m_pFontList;
    esSetting::m_pFontList = nullptr;
    esFont f;
    LOGFONTW lf;
    f.GetLogFontEx(&lf, 0xFFFF);
    // A negative lfHeight asks GDI for the character height, without internal leading, rather than
    // the cell height.
    EXPECT_EQ(lf.lfHeight, -1481);
    EXPECT_EQ(f.GetFontHeight(), 1481);
    EXPECT_EQ(f.GetHalfWidth(), 740);
    // 1481 x 80 / 100 = 1184.8 with the fraction cut; the descent below is 1481 x 20 / 100 = 296.2
    // in the same way.
    EXPECT_EQ(f.GetAscent(), 1184);
    EXPECT_EQ(f.GetDescent(), 296);
    EXPECT_EQ(f.GetPenWidth(), 70);
    EXPECT_EQ(f.GetBulletIndent(), 50);
    f.m_wWidth = 120;
    EXPECT_EQ(f.GetBulletIndent(), 60);
    f.GetLogFont(&lf, 1);
    EXPECT_EQ(lf.lfWidth, 888) << "50 x 1481 / 100 x 120 / 100";
    f.GetLogFont(&lf, 0);
    // With 0 as the second argument the width setting is left out, and GDI picks the natural width
    // for a zero lfWidth.
    EXPECT_EQ(lf.lfWidth, 0);
    f.m_wWidth = 0;

    const struct
    {
        WORD edge;
        int fine;
        DWORD flags;
        // The edge is in thousandths of the font height: 1481 x 100 / 1000 = 148. The fine form is
        // half of that, and the extra flag turns the edge off.
        int width;
    } edges[] = {{0, 0, 0, 0}, {100, 0, 0, 148}, {100, 1, 0, 74}, {500, 0, 0, 740}, {100, 0, ES_FONT_EXTRA, 0}};
    for (const auto& e : edges)
    {
        esFont g;
        g.m_wEdge = e.edge;
        g.m_dwFlags = e.flags;
        EXPECT_EQ(g.GetEdgeWidth(e.fine), e.width) << e.edge << " " << e.fine << " " << e.flags;
    }

    const struct
    {
        short spacing;
        float scale;
        // Spacing converts like the height, by about 1.411: 100 gives 141, and scale 2 gives 282.
        // By that factor -1000 would be -1411, so the -1044 shows a lower limit at work, while
        // -300 converts in full.
        int pixels;
    } spacings[] = {{0, 1, 0}, {100, 1, 141}, {100, 2, 282}, {-1000, 1, -1044}, {-300, 1, -423}};
    for (const auto& s : spacings)
    {
        esFont g;
        g.m_nSpacing = s.spacing;
        g.m_fScale = s.scale;
        EXPECT_EQ(g.GetOffsetH(), s.pixels) << s.spacing << " at " << s.scale;
    }

    const struct
    {
        int mode, y;
        short shift;
        // Mode 3 moves up by the descent, 500 - 296 = 204, and mode 2 lands midway between modes 3
        // and 1: (204 + 1258) / 2 = 731. The shift is in thousandths of the height and a positive
        // one lowers the result: 500 - 148 = 352.
        int at;
    } aligns[] = {{0, 500, 0, 500}, {1, 500, 0, 1258}, {3, 500, 0, 204}, {2, 500, 0, 731}, {0, 500, 100, 352}, {0, 500, -100, 648}};
    for (const auto& a : aligns)
    {
        esFont g;
        g.m_nShift = a.shift;
        EXPECT_EQ(g.GetVerAlignH(a.mode, a.y), a.at) << a.mode << " " << a.shift;
    }

    esFont scaled;
    scaled.m_fScale = 2.0f;
    EXPECT_EQ(scaled.GetFontHeight(), 2963);
    scaled.m_dwFlags = 0xF00;
    EXPECT_EQ(scaled.GetUnderLineHeight(), 0) << "no underline bit, whatever the type";

    esFont extra;
    extra.m_dwFlags = ES_FONT_EXTRA | ES_FONT_TYPE_BOLD;
    extra.GetExtraFont(&lf);
    EXPECT_EQ(std::u16string(lf.lfFaceName), u"RI Zadez");
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfHeight, -1481);
    EXPECT_EQ(lf.lfPitchAndFamily, 4);
    EXPECT_EQ(lf.lfOutPrecision, OUT_TT_ONLY_PRECIS);
    esSetting::m_pFontList = saved;
}

// Engraved and shadowed: the offset pass, the shadow of the engraved run, then the fill.
TEST(FontMetrics, EngravedShadowPattern)
{
    esFont f;
    f.m_dwFlags = ES_FONT_ENGRAVE | ES_FONT_SHADOW;
    const FONT_PATTERN* p = f.GetPatternInfo();
    const double F = 1481;
    // An entry keeps its kind in the low byte and a signed offset above it. The cast to int comes
    // before the shift so that a negative offset keeps its sign.
    auto value = [](FONT_PATTERN e) { return (int)e >> 8; };
    EXPECT_EQ(p[0] & 0xFF, 0x40u);
    // -1481 x 0.045 = -66.6, cut toward zero to -66.
    EXPECT_EQ(value(p[0]), (int)(-F * 0.045));
    EXPECT_EQ(p[1] & 0xFF, 0x50u);
    // The second offset is measured from where the first pass left off: -22.2 + 66.6 = 44.4, so
    // 44.
    EXPECT_EQ(value(p[1]), (int)(-F * 0.015 - (-F * 0.045)));
    EXPECT_EQ(value(p[1]), (int)(F * 0.03));
    EXPECT_EQ(p[2], 0x3u);
}

// Size names: the whole points, one decimal for tenths, two for hundredths.
TEST(FontSizes, SizeNamesAsText)
{
    const struct
    {
        int size;
        // The sign is dropped, and a zero is kept only where it holds a place: 1005 gives 10.05,
        // while 1050 gives 10.5 and not 10.50.
        const char16_t* name;
    } cases[] = {{1200, u"12"}, {1050, u"10.5"}, {1025, u"10.25"}, {1005, u"10.05"}, {-1050, u"10.5"}, {0, u"0"}, {50, u"0.5"}};
    for (const auto& c : cases)
        EXPECT_EQ(Str(esFont::MakeSizeNmae(c.size)), c.name) << c.size;
}

// The table: named sizes from string 2500 (tab-terminated pieces only), then the numbers.
TEST(FontSizes, TheSizeTableFromTheNamedSizesString)
{
    {
        SizeNames names(kChineseSizes);
        // This lookup and the next must stay ahead of the calls below; neither fills the table, so
        // they answer 0 and -1.
        EXPECT_EQ(esFont::GetSizeByName(u"五号"), 0) << "before any size box was filled";
        EXPECT_EQ(esFont::GetSizeByIndex(0), -1);
        EXPECT_EQ(Str(esFont::GetSizeName(1050)), u"五号");
        std::vector<std::pair<int, std::u16string>> seen;
        // Sixteen named sizes and thirty numbers make 46.
        EXPECT_EQ(esFont::EnumFontSize([&](int size, const WCHAR* name) { seen.push_back({size, name}); }), 46);
        ASSERT_EQ(seen.size(), 46u);
        EXPECT_EQ(seen[0], (std::pair<int, std::u16string>{4200, u"初号"}));
        EXPECT_EQ(seen[10], (std::pair<int, std::u16string>{1050, u"五号"}));
        EXPECT_EQ(seen[15], (std::pair<int, std::u16string>{500, u"八号"}));
        // Size 500 is in the table twice, by name at 15 and as a number at 16, so a size alone
        // does not identify one entry.
        EXPECT_EQ(seen[16], (std::pair<int, std::u16string>{500, u"5"}));
        EXPECT_EQ(seen[45], (std::pair<int, std::u16string>{9600, u"96"}));
        EXPECT_EQ(esFont::GetSizeByName(u"五号"), 1050);
        EXPECT_EQ(esFont::GetSizeByName(u"二号"), 2200);
        EXPECT_EQ(esFont::GetSizeByName(u"10.5"), 1050);
        // The whole name has to match; the beginning of one finds nothing and gives 0.
        EXPECT_EQ(esFont::GetSizeByName(u"五"), 0);
        EXPECT_EQ(esFont::GetSizeByIndex(10), 1050);
        EXPECT_EQ(esFont::GetSizeByIndex(46), -1);
        EXPECT_EQ(esFont::GetSizeByIndex(-1), -1);
        EXPECT_EQ(esFont::GetSizeIndex(1050), 10);
        EXPECT_EQ(esFont::GetSizeIndex(-1050), 10);
        // The numbers begin at 16 with 5 points, and 8 points is the fourth after it.
        EXPECT_EQ(esFont::GetSizeIndex(800), 20);
        EXPECT_EQ(esFont::GetSizeIndex(1234), -1);
        // A size the table lacks has index -1 but still gets a name, made from the number.
        EXPECT_EQ(Str(esFont::GetSizeName(1234)), u"12.34");
    }
    const struct
    {
        const WCHAR* names;
        int count;
        // Names go to sizes by position, and 1050 is the eleventh. With the tab after k there are
        // eleven names and 1050 is called k; without it only ten count, 30 + 10 = 40, and 1050
        // falls back to its number.
        const char16_t* name1050;
    } cases[] = {
        {nullptr, 30, u"10.5"},
        {u"", 30, u"10.5"},
        {u"初号\t小初", 31, u"10.5"},
        {u"a\tb\tc\td\te\tf\tg\th\ti\tj\tk\t", 41, u"k"},
        {u"a\tb\tc\td\te\tf\tg\th\ti\tj\tk", 40, u"10.5"},
    };
    for (const auto& c : cases)
    {
        SizeNames names(c.names);
        // Without a callback the call only returns the count.
        EXPECT_EQ(esFont::EnumFontSize(nullptr), c.count) << c.count;
        EXPECT_EQ(Str(esFont::GetSizeName(1050)), c.name1050) << c.count;
    }
}
