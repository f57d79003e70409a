/*
 * Checks how a text line turns into bytes and back: as an archive, as raw or rich range data, as a
 * copy and as undo records. Expected bytes are built by hand with Out and compared whole, so a
 * change to a stored layout shows up here at once. Most cases start from WithBox, whose text has
 * an object in the middle, and go through Stored and ReadBack or through GetData and Undata.
 * ExpectConsistent then checks the text after a change. Blocks handed out by GetData, and new ones
 * handed out by Undata, belong to the caller and are released with free.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/testing/esobject_fixture.h"
#include "document/testing/undo_block.h"
#include "document/formula/estemplates.h"
#include "document/style/esstyleexchanger.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/text/erange.h"
#include "document/text/esequbox.h"
#include "document/text/tests/estext_fixture.h"

using namespace texttest;
using undotest::Block;

namespace
{
using Bytes = std::vector<BYTE>;

// Little-endian stored values, appended in order.
struct Out
{
    Bytes b;
    Out& W(WORD v)
    {
        b.push_back((BYTE)v);
        b.push_back((BYTE)(v >> 8));
        return *this;
    }
    Out& I(int v)
    {
        for (int k = 0; k < 4; k++)
            b.push_back((BYTE)((unsigned)v >> (8 * k)));
        return *this;
    }
    Out& Add(const Bytes& more)
    {
        b.insert(b.end(), more.begin(), more.end());
        return *this;
    }
};

Bytes Stored(TestText& t, esStyleSheet* sheet, eRange range)
{
    zMemory memory;
    zArchive ar(&memory, 0);
    t.WriteText(ar, sheet, range);
    // Closing comes before the memory is read, so that bytes still held by the archive are not
    // missed.
    ar.Close();
    return Bytes(memory.GetData(), memory.GetData() + memory.GetLength());
}

Bytes Stored(TestText& t)
{
    // The end of a range is exclusive, so 0 to length() takes in the whole text.
    return Stored(t, nullptr, eRange(&t, 0, t.length()));
}

// The object's own stored form (type code first).
Bytes ObjectBytes(esChrObj& obj)
{
    zMemory memory;
    zArchive ar(&memory, 0);
    obj.Serialize(ar, nullptr, 0);
    ar.Close();
    return Bytes(memory.GetData(), memory.GetData() + memory.GetLength());
}

// Reads a stored text written without a sheet (its type code skipped) into t.
void ReadBack(TestText& t, const Bytes& bytes, esStyleSheet* sheet = nullptr, bool skipType = true)
{
    zMemory memory;
    // An empty vector may give a null data pointer, so nothing is written for it.
    if (!bytes.empty()) memory.Write(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&memory, 1);
    // ReadText begins at the base font word. Bytes from Stored have the type code 3 in front,
    // which must be consumed first; data built without it passes skipType as false.
    if (skipType) ar.ReadWord();
    t.ReadText(ar, sheet);
}

// "ab" + blank box + "cd" in fonts 5, the box with font 9.
void WithBox(TestText& t)
{
    t.InsertString(u"abcd", 4, 5, 0);
    auto* box = new esBlankBox;
    box->ResetFont(9, nullptr);
    // The text owns the box from here on. The box takes code 8 at index 2, giving a, b, 8, c, d. A
    // failing ASSERT leaves only this helper, so the calling test would go on with an incomplete
    // text.
    ASSERT_EQ(t.AddChrObj(box, 2, nullptr), 1);
}
} // namespace

// Codes of 9 and above share font runs; characters below 9 neither join nor break them.
TEST(StoredText, RunsFollowTheFontWordsOfCodesFromNineUp)
{
    struct Case
    {
        const char* name;
        WORD tabFont;
        std::vector<std::pair<WORD, WORD>> runs;
    } cases[] = {
        {"tab in the same font", 5, {{4, 5}}},
        {"tab in its own font", 6, {{2, 5}, {1, 6}, {1, 5}}},
    };
    // With the tab in font 6 the four codes split into runs of 2, 1 and 1; with the tab in font 5
    // one run of 4 covers them.
    for (const Case& c : cases)
    {
        TestText t;
        t.m_wFont = 0x21;
        t.InsertString(u"ab", 2, 5, 0);
        t.InsertString(u"\tc", 2, 5, 2);
        // The tab's own font word.
        Out patch;
        // A replacement record holds position, number inserted, number removed, then the new codes
        // and their fonts. Here one character at 2 is replaced by a tab in the font of the case.
        patch.W(2).W(1).W(1).W(9).W(c.tabFont);
        int size = (int)patch.b.size();
        WORD code = ES_UNDO_REPLACE_STRING;
        void* reverse = t.ReplaceStringForUndo(code, patch.b.data(), size);
        ASSERT_NE(reverse, nullptr) << c.name;
        free(reverse);
        Out want;
        // The stored form is type code, base font, a four-byte count, the codes, and then the runs
        // as pairs of length and font.
        want.W(3).W(0x21).I(4).W('a').W('b').W(9).W('c');
        for (auto [n, f] : c.runs)
            want.W(n).W(f);
        EXPECT_EQ(Stored(t), want.b) << c.name;
    }
}

TEST(StoredText, AnObjectBetweenTwoCharactersOfOneFontLeavesOneRunAndOneSpecialValue)
{
    TestText t;
    t.InsertString(u"ab", 2, 5, 0);
    auto* box = new esBlankBox;
    box->ResetFont(9, nullptr);
    ASSERT_EQ(t.AddChrObj(box, 1, nullptr), 1);
    Out want;
    // There are three codes, but the run length is 2, because code 8 is not counted in a run. The
    // object's own bytes follow after the runs.
    want.W(3).W(0).I(3).W('a').W(8).W('b').W(2).W(5).Add(ObjectBytes(*box));
    EXPECT_EQ(Stored(t), want.b);

    TestText back;
    ReadBack(back, want.b);
    ExpectConsistent(back);
    EXPECT_EQ(back.Codes(), u"a\bb");
    EXPECT_TRUE(back.IsEqual(&t, nullptr));
    auto* read = dynamic_cast<esBlankBox*>(back.GetChrObj(1));
    ASSERT_NE(read, nullptr);
    // The box's font 9 travels inside the object's bytes, apart from the font runs of the text.
    EXPECT_EQ(read->GetFont(), 9);
}

TEST(StoredText, RunsNeverExceedTheLongestARunHolds)
{
    TestText t;
    // One run holds at most 0x3FFF characters, so 0x4001 of them need a second run of 2.
    std::u16string s(0x4001, u'x');
    t.InsertString(s.data(), (int)s.size(), 3, 0);
    const Bytes b = Stored(t);
    // The runs start after the type code (2), the base font (2), the count (4) and two bytes per
    // code. Two runs of two words each make up the last 8 bytes.
    const size_t runs = 2 + 2 + 4 + 2 * s.size();
    ASSERT_EQ(b.size(), runs + 8);
    Out want;
    want.W(0x3FFF).W(3).W(2).W(3);
    EXPECT_EQ(Bytes(b.begin() + (long)runs, b.end()), want.b);
    TestText back;
    ReadBack(back, b);
    EXPECT_EQ(back.length(), 0x4001);
    // The last character lies in the second run, so its font shows that both runs were applied.
    EXPECT_EQ(back.FontAt(0x4000), 3);
}

// A run longer than 0x3FFF is read when it fits the characters left.
TEST(StoredText, ALongStoredRunIsReadWhenItFits)
{
    std::vector<WCHAR> codes(0x4000, u'y');
    Out data;
    data.W(3).W(0).I(0x4000);
    for (WCHAR c : codes)
        data.W(c);
    // The reader's limit is the number of characters left, not the 0x3FFF that the writer keeps
    // to.
    data.W(0x4000).W(2);
    TestText t;
    ReadBack(t, data.b);
    EXPECT_EQ(t.length(), 0x4000);
    EXPECT_EQ(t.FontAt(0x3FFF), 2);
}

// Before the limit fell to 9, tabs and other control codes stored a tab word that becomes an
// extra font on the base font; leaders of old tabs are cut to the known ones.
TEST(StoredText, OlderDataGivesControlCodesATabWord)
{
    struct Case
    {
        DWORD version;
        WORD stored;
        WORD kept;
        // The first two versions stand on either side of the change: 0x02000634 has the tab in an
        // ordinary run, 0x02000633 still has a tab word. In 0x0200002E a low digit of 7 falls back
        // to 0 while 4 and F stay. In 0x01070613 the 3 at the top is dropped as well, so 0x3004
        // becomes 0x0004.
        bool special;
    } cases[] = {
        {0x02000634, 0, 0, false},          {0x02000633, 0x1234, 0x1234, true},
        {0x0200002E, 0x3007, 0x3000, true}, {0x0200002E, 0x300F, 0x300F, true},
        {0x0200002E, 0x3004, 0x3004, true}, {0x01070613, 0x3004, 0x0004, true},
    };
    for (const Case& c : cases)
    {
        esStyleSheet sheet(nullptr);
        // The version given here is what the reader goes by, so it must be set before ReadBack.
        ASSERT_EQ(sheet.BeginSerilize(4, c.version), 1);
        Out data;
        data.W(0).I(3).W('a').W(9).W('b');
        if (c.special)
            data.W(1).W(0).W(1).W(0).W(c.stored);
        else
            data.W(3).W(0);
        TestText t;
        ReadBack(t, data.b, &sheet, false);
        ASSERT_EQ(t.length(), 3) << std::hex << c.version;
        if (c.special)
        {
            // The expected index comes from asking the sheet for the same base font and tab word
            // again, which must lead to the font that reading has already made.
            EXPECT_EQ(t.FontAt(1), sheet.MakeExtraFont(sheet.GetStyleObj(0), c.kept))
                << std::hex << c.version;
        }
        sheet.EndSerilize();
    }
}

TEST(StoredText, AnAnchorLessRangeLeavesCanvasAndTableAnchorsOut)
{
    TestText t;
    t.InsertString(u"abc", 3, 1, 0);
    ASSERT_EQ(t.AddChrObj(new esTableAnchor, 1, nullptr), 1);
    eRange all(&t, 0, t.length());
    Out whole;
    // The anchor takes code 6 among the characters and adds its own stored form, the 80, after the
    // run. The run length stays at 3, because the anchor is not counted in it.
    whole.W(3).W(0).I(4).W('a').W(6).W('b').W('c').W(3).W(1).W(80);
    EXPECT_EQ(Stored(t, nullptr, all), whole.b);
    // The text itself does not change; only what is written through this range does. The count
    // drops from 4 to 3, and both the code 6 and the anchor's value disappear.
    all.RidAnchors();
    Out without;
    without.W(3).W(0).I(3).W('a').W('b').W('c').W(3).W(1);
    EXPECT_EQ(Stored(t, nullptr, all), without.b);

    zMemory memory;
    zArchive ar(&memory, 0);
    t.GetText(ar, all);
    ar.Close();
    // Three characters of two bytes each, with no header.
    EXPECT_EQ(memory.GetLength(), 6) << "plain text without the anchor";
}

// Every damage raises the memory exception and leaves the text empty; a filled text is emptied
// before it is read into.
TEST(StoredText, DamagedDataRaisesAndLeavesTheTextEmpty)
{
    TestText src;
    WithBox(src);
    const Bytes good = Stored(src);
    std::vector<std::pair<std::string, Bytes>> bad;
    // The type code, base font and count fill the first 8 bytes, so the cuts run from a complete
    // header with no codes up to one byte short of the whole.
    for (size_t cut = 8; cut < good.size(); cut++)
        bad.push_back({"cut at " + std::to_string(cut), Bytes(good.begin(), good.begin() + (long)cut)});
    Out zeroRun, longRun, unknown, hugeCount, negativeCount;
    // The zero run is followed by one that would fit, so the zero length alone must cause the
    // refusal. In longRun a run of 3 meets only two characters.
    zeroRun.W(3).W(0).I(2).W('a').W('b').W(0).W(1).W(2).W(1);
    longRun.W(3).W(0).I(2).W('a').W('b').W(3).W(1);
    unknown.W(3).W(0).I(2).W('a').W(8).W(1).W(1).W(0x7777);
    // This count must be refused by comparing it with the bytes that are there.
    hugeCount.W(3).W(0).I(0x7FFFFFFF).W('a');
    negativeCount.W(3).W(0).I(-2).W('a').W('b');
    bad.push_back({"zero run", zeroRun.b});
    bad.push_back({"run past the end", longRun.b});
    bad.push_back({"unknown object", unknown.b});
    bad.push_back({"count beyond the bytes", hugeCount.b});
    bad.push_back({"negative count", negativeCount.b});
    for (const auto& [name, bytes] : bad)
    {
        TestText t;
        // The text starts out filled, so the zero length below can only come from the failed read.
        t.InsertString(u"old", 3, 0, 0);
        EXPECT_THROW(ReadBack(t, bytes), int) << name;
        EXPECT_EQ(t.length(), 0) << name;
        EXPECT_EQ(t.ObjCount(), 0) << name;
    }
    TestText t;
    t.InsertString(u"old", 3, 0, 0);
    ReadBack(t, good);
    EXPECT_EQ(t.Codes(), src.Codes());
    ExpectConsistent(t);
}

TEST(RangeData, RawAndRichDataHoldTheirFixedLayouts)
{
    TestText t;
    WithBox(t);
    int size = 0;
    void* raw = t.GetData(1, 3, size, 1);
    Out want;
    // Raw data holds start, count, the codes and then one font word per code. The box shows up as
    // code 8 with font word 0, and its content is left out.
    want.I(1).I(3).W('b').W(8).W('c').W(5).W(0).W(5);
    // Two bytes of code and two of font for each of 3 characters, after a header of 8 bytes.
    ASSERT_EQ(size, 4 * 3 + 8);
    EXPECT_EQ(Bytes((BYTE*)raw, (BYTE*)raw + size), want.b);
    free(raw);

    void* rich = t.GetData(1, 3, size, 0);
    Out richWant;
    // Rich data adds a third header value, the number of objects, and appends their stored forms
    // after the fonts.
    richWant.I(1).I(3).I(1).W('b').W(8).W('c').W(5).W(0).W(5).Add(ObjectBytes(*t.GetChrObj(2)));
    EXPECT_EQ(Bytes((BYTE*)rich, (BYTE*)rich + size), richWant.b);

    zMemory memory;
    memory.Write(rich, (unsigned)size);
    free(rich);
    TestText filled;
    filled.InsertString(u"zz", 2, 0, 0);
    // The former "zz" is replaced, not added to. The start value 1 in the data plays no part here:
    // the characters land at index 0.
    filled.SetTextData(memory);
    EXPECT_EQ(filled.Codes(), u"b\bc");
    ExpectConsistent(filled);
    EXPECT_EQ(static_cast<esBlankBox*>(filled.GetChrObj(1))->GetFont(), 9);
}

// Rich data of a stretch without objects holds the same bytes as the archive writes, for every
// stretch the clamping gives (past either end, negative counts, nothing at all), with the gap
// inside the stretch or not.
TEST(RangeData, RichDataWithoutObjectsHasTheArchivesBytes)
{
    // With -1 there is no edit and the text keeps 8 characters; the other values insert one and
    // make it 9. The same stretch may therefore end at the text's end in one round and go past it
    // in another.
    for (int gap : {-1, 0, 3, 7})
    {
        TestText t;
        t.InsertString(u"abc\tdefg", 8, 4, 0);
        if (gap >= 0) t.InsertString(u"Z", 1, 6, gap); // an edit leaves the gap there
        for (auto [start, n] : std::vector<std::pair<int, int>>{{0, 9}, {2, 3}, {-2, 4}, {5, 99}, {3, -1}, {9, 1}, {4, 0}})
        {
            zMemory memory(64);
            // The last argument differs between the two calls: here 0 leaves spaces untrimmed, in
            // GetData below it asks for rich data.
            t.GetTextData(memory, start, n, 0);
            int size = 0;
            void* rich = t.GetData(start, n, size, 0);
            EXPECT_EQ(Bytes((BYTE*)rich, (BYTE*)rich + size), Bytes(memory.GetData(), memory.GetData() + memory.GetLength()))
                << gap << ": " << start << ", " << n;
            free(rich);
        }
    }
}

TEST(RangeData, TrimmedDataOfSpacesIsEmpty)
{
    TestText t;
    // Besides the plain space, trimming also removes U+3000, U+00A0 and U+FF00. With nothing left,
    // not even a header is written.
    const std::u16string s = u" \u3000\u00A0\uFF00 ";
    t.InsertString(s.data(), (int)s.size(), 1, 0);
    zMemory memory;
    EXPECT_EQ(t.GetTextData(memory, 0, t.length(), 1), 0);
    EXPECT_EQ(memory.GetLength(), 0);

    TestText u;
    u.InsertString(u"  ab ", 5, 1, 0);
    zMemory trimmed;
    // The result is the number of bytes: 12 of header, then 2 characters at 4 bytes each.
    EXPECT_EQ(u.GetTextData(trimmed, 0, u.length(), 1), 12 + 8);
    Out want;
    // The start is 2, the place of a in the untrimmed text, followed by two characters and no
    // objects.
    want.I(2).I(2).I(0).W('a').W('b').W(1).W(1);
    EXPECT_EQ(Bytes(trimmed.GetData(), trimmed.GetData() + trimmed.GetLength()), want.b);
}

// A stored object count that differs from the object characters, a count beyond the bytes and
// a cut block are refused; SetTextData leaves the text empty, ReviveChars unchanged.
TEST(RangeData, DamagedRichDataIsRefusedWhole)
{
    TestText src;
    WithBox(src);
    int size = 0;
    void* rich = src.GetData(0, src.length(), size, 0);
    const Bytes good((BYTE*)rich, (BYTE*)rich + size);
    free(rich);
    std::vector<std::pair<std::string, Bytes>> bad;
    Bytes wrongCount = good;
    // The header is start in bytes 0 to 3, character count in 4 to 7 and object count in 8 to 11.
    // Byte 8 therefore claims two objects where there is one.
    wrongCount[8] = 2;
    bad.push_back({"object count", wrongCount});
    Bytes hugeN = good;
    // Byte 7 is the top byte of the character count: 0x10 turns 5 into 0x10000005, and 0x80 below
    // makes it negative.
    hugeN[7] = 0x10;
    bad.push_back({"character count", hugeN});
    Bytes negative = good;
    negative[7] = 0x80;
    bad.push_back({"negative count", negative});
    // The cuts start at 0, so even an empty block must raise rather than pass as an empty text.
    for (size_t cut = 0; cut < good.size(); cut++)
        bad.push_back({"cut at " + std::to_string(cut), Bytes(good.begin(), good.begin() + (long)cut)});
    for (const auto& [name, bytes] : bad)
    {
        TestText t;
        t.InsertString(u"old", 3, 0, 0);
        zMemory memory;
        if (!bytes.empty()) memory.Write(bytes.data(), (unsigned)bytes.size());
        EXPECT_THROW(t.SetTextData(memory), int) << name;
        EXPECT_EQ(t.length(), 0) << name;

        TestText kept;
        kept.InsertString(u"old", 3, 0, 0);
        EXPECT_THROW(kept.ReviveChars(bytes.data(), (int)bytes.size(), nullptr), int) << name;
        EXPECT_EQ(kept.Codes(), u"old") << name;
    }
}

TEST(TextCopies, ARangeCopiesWithItsObjectsAndTranslatedFonts)
{
    esStyleSheet src(nullptr), dst(nullptr);
    esFont* big = new esFont;
    big->m_nHeight = 2222;
    const WORD bigIndex = (WORD)src.GetIndex(big);
    TestText t;
    t.m_wFont = bigIndex;
    WithBox(t);
    t.InsertString(u"\x01", 1, 0x4444, 0); // a code below 4 keeps its own value
    // Without an exchanger the copy is exact.
    TestText same;
    // The end 100 lies far beyond the six characters and is cut to the text's length.
    same.CopyFrom(&t, 0, 100, nullptr);
    ExpectConsistent(same);
    EXPECT_TRUE(same.IsEqual(&t, nullptr));
    EXPECT_NE(same.GetChrObj(3), t.GetChrObj(3)) << "a deep copy";

    esStyleExchanger ex(&src, &dst, nullptr);
    TestText other;
    other.InsertString(u"zz", 2, 0, 0);
    // The last position is exclusive: 2 to 5 takes b, the box and c. The former "zz" is replaced.
    other.CopyFrom(&t, 2, 5, &ex);
    EXPECT_EQ(other.Codes(), u"b\bc");
    // The index may differ between the two sheets, so the font is compared by its height, looked
    // up in the target sheet.
    EXPECT_EQ(dst.GetStyleObj(other.m_wFont)->m_nHeight, 2222);
    EXPECT_EQ(other.FontAt(0), ex.GetFontIdx(5));
    EXPECT_EQ(static_cast<esBlankBox*>(other.GetChrObj(1))->GetFont(), ex.GetFontIdx(9));
    ExpectConsistent(other);

    TestText whole;
    // The cast chooses the overload that takes an object, which copies the whole text.
    whole.CopyFrom(static_cast<esObject*>(&t), nullptr);
    EXPECT_TRUE(whole.IsEqual(&t, nullptr));
    whole.DeleteChar(0);
    EXPECT_FALSE(whole.IsEqual(&t, nullptr));
}

TEST(TextCopies, AppendTakesAnIncludedRangeOfAnotherLine)
{
    TestText from;
    WithBox(from);
    struct Case
    {
        int a, b;
        std::u16string codes;
    } cases[] = {
        {1, 3, u"xb\bc"}, {0, -1, u"xab\bcd"}, {2, 99, u"x\bcd"}, {3, 2, u"x"}, {5, 5, u"x"}, {-1, 2, u"x"},
    };
    for (const Case& c : cases)
    {
        TestText t;
        t.InsertString(u"x", 1, 0, 0);
        t.Append(nullptr, &from, c.a, c.b);
        EXPECT_EQ(t.Codes(), c.codes) << c.a << ", " << c.b;
        ExpectConsistent(t);
    }
    EXPECT_EQ(from.length(), 5) << "the source stays";
}

TEST(TextCopies, FontRemappingFollowsTheSheetsUseInformation)
{
    TestText t;
    WithBox(t);
    t.m_wFont = 5;
    esStyleSheet sheet(nullptr);
    sheet.SetAsCloneMode(1);
    t.ReplaceFontIndex(&sheet);
    EXPECT_EQ(t.FontAt(0), 5) << "clone mode keeps every index";
    sheet.SetAsCloneMode(0);
    // Font 5 is not in use in this new sheet, so outside clone mode the index falls back to 0.
    t.ReplaceFontIndex(&sheet);
    EXPECT_EQ(t.m_wFont, 0);
    EXPECT_EQ(t.FontAt(0), 0);
    EXPECT_EQ(t.FontAt(2), 0) << "the object's list index";
    EXPECT_EQ(static_cast<esBlankBox*>(t.GetChrObj(2))->GetFont(), 0);
    ExpectConsistent(t);

    // Formulas remap the lines inside them too.
    esTmplScript* script = new esTmplScript();
    script->AddChild(1, 0);
    esTextLine* inner = script->box(0)->GetFirst();
    inner->InsertString(u"y", 1, 5, -1);
    inner->m_wFont = 5;
    script->ResetFont(5, nullptr);
    // The text takes over the script itself, not a copy, so the pointer to the inner line can
    // still be checked after the remapping.
    t.AppendChrObj(script);
    t.ReplaceFontIndex(&sheet);
    EXPECT_EQ(inner->GetFontAt(0), 0);
    EXPECT_EQ(inner->m_wFont, 0);
    EXPECT_EQ(script->GetFont(), 0);
}

// Each record replays into its reverse, and the reverse brings the text back.
TEST(TextUndo, EveryRecordReplaysAndReverses)
{
    struct Case
    {
        const char* name;
        WORD code;
        Bytes block;
        std::u16string after;
        WORD reverse;
    };
    Out typed, inserted, object, replace, fonts, longFonts;
    // The stretch records hold a start and a count, two ints. Typed starts at 3 and takes out c
    // and d; inserted starts at 1 and takes out b and the box, so its reverse is rich data
    // (0xE055) and not raw (0xE052).
    typed.I(3).I(2);
    inserted.I(1).I(2);
    object.I(2);
    replace.W(1).W(2).W(1).W('X').W('Y').W(7).W(7);
    fonts.W(3).W(0).W(2);
    // The font comes first, then the bounds, as ints here and as words in the short form. The 10
    // reaches past the five characters, which a font record accepts, whereas a typed record that
    // goes too far is refused.
    longFonts.W(3).I(3).I(10);
    const Case cases[] = {
        {"typed", 0xE051, typed.b, u"ab\b", 0xE052},
        {"composed", 0xE053, typed.b, u"ab\b", 0xE052},
        {"inserted", 0xE054, inserted.b, u"acd", 0xE055},
        {"object", 0xE05F, object.b, u"abcd", 0xE05E},
        {"replace", 0xE057, replace.b, u"aXY\bcd", 0xE057},
        {"fonts", 0x5051, fonts.b, u"ab\bcd", 0x5051},
        {"long fonts", 0x5052, longFonts.b, u"ab\bcd", 0x5052},
    };
    for (const Case& c : cases)
    {
        TestText t;
        WithBox(t);
        TestText original;
        WithBox(original);
        WORD code = c.code;
        int size = (int)c.block.size();
        void* block = Block(c.block);
        // Undata changes code and size to those of the reverse, so the same variables can be
        // passed straight to the second call.
        void* reverse = t.Undata(code, block, size);
        EXPECT_EQ(code, c.reverse) << c.name;
        EXPECT_EQ(t.Codes(), c.after) << c.name;
        ExpectConsistent(t);
        // The reverse may be the very block that was passed in, rewritten in place. Freeing it
        // only when the pointers differ avoids releasing a block that is still needed.
        if (reverse != block) free(block);
        void* again = t.Undata(code, reverse, size);
        // A replayed composition comes back as typed characters.
        EXPECT_EQ(code, c.code == 0xE053 ? 0xE051 : c.code) << c.name;
        EXPECT_EQ(t.Codes(), original.Codes()) << c.name;
        // A font record keeps a single former font for its whole stretch, so full equality is not
        // asked of it here.
        if (c.code != 0x5051 && c.code != 0x5052)
        {
            EXPECT_TRUE(t.IsEqual(&original, nullptr)) << c.name;
        }
        ExpectConsistent(t);
        if (again != reverse) free(reverse);
        free(again);
    }
}

TEST(TextUndo, FontRecordsSwapTheStoredFontWithTheFirstCharactersFont)
{
    TestText t;
    WithBox(t);
    Out fonts;
    fonts.W(3).W(1).W(3);
    WORD code = 0x5051;
    int size = 6;
    void* block = Block(fonts.b);
    // A font record and its reverse have the same size, so the block is reused and the same
    // pointer comes back.
    EXPECT_EQ(t.Undata(code, block, size), block);
    EXPECT_EQ(t.FontAt(1), 3);
    EXPECT_EQ(t.FontAt(2), 0) << "the object keeps its list index";
    EXPECT_EQ(t.FontAt(3), 3);
    EXPECT_EQ(*static_cast<WORD*>(block), 5) << "the former font of the first character";
    free(block);

    zMemory in, out;
    zArchive w(&in, 0);
    w.WriteWord(7);
    w.Close();
    zArchive r(&in, 1), o(&out, 0);
    t.m_wFont = 2;
    // The base font is swapped through archives: the new value 7 is read from r, while the code
    // and the former font 2 go to o as the reverse.
    t.Undo(0x5050, o, r);
    o.Close();
    EXPECT_EQ(t.m_wFont, 7);
    Out want;
    want.W(0x5050).W(2);
    EXPECT_EQ(Bytes(out.GetData(), out.GetData() + out.GetLength()), want.b);
}

TEST(TextUndo, ReplacingTwoOfFiveCharactersByNoneLeavesThreeAndKeepsTheTwo)
{
    TestText t;
    t.InsertString(u"abcde", 5, 4, 0);
    Out block;
    block.W(3).W(0).W(2);
    WORD code = 0xE057;
    int size = (int)block.b.size();
    void* reverse = t.Undata(code, block.b.data(), size);
    // The reverse has to carry two codes and their fonts, 14 bytes against the 6 passed in, so it
    // must be a new block. That also allows the free below, since the original bytes belong to the
    // vector.
    ASSERT_NE(reverse, (void*)block.b.data());
    EXPECT_EQ(t.Codes(), u"abc");
    Out want;
    // Position 3, two characters to insert, none to remove, followed by d, e and their fonts.
    want.W(3).W(2).W(0).W('d').W('e').W(4).W(4);
    ASSERT_EQ(size, 4 * 2 + 6);
    EXPECT_EQ(Bytes((BYTE*)reverse, (BYTE*)reverse + size), want.b);
    free(reverse);

    // Everything replaced by nothing empties the text.
    Out all;
    all.W(0).W(0).W(3);
    size = (int)all.b.size();
    reverse = t.Undata(code, all.b.data(), size);
    EXPECT_EQ(t.length(), 0);
    free(reverse);
}

// Damaged or unfitting records come back unchanged, with their code, and change nothing.
TEST(TextUndo, RecordsThatDoNotFitAreHandedBackUnchanged)
{
    Out farTyped, overObject, shortTyped, objectCodes, noObject, cutReplace, pastEnd, replacesObject, rawPast,
        badRevive;
    farTyped.I(3).I(9);
    // This stretch covers the box at index 2. The same bytes are valid under code 0xE054, which
    // can keep objects in its reverse; under 0xE051 they are refused.
    overObject.I(1).I(2);
    shortTyped.I(1);
    // Raw data has no room for an object's content, so code 8 may not appear in it.
    objectCodes.I(0).I(1).W(8).W(0);
    noObject.I(0);
    // Three characters are announced, but only one code follows and no fonts.
    cutReplace.W(0).W(3).W(0).W('x');
    // Position 4 with 3 to remove would need seven characters where there are five.
    pastEnd.W(4).W(0).W(3);
    replacesObject.W(1).W(0).W(2);
    rawPast.I(0).I(3).W('x');
    badRevive.W(0x7777).W(0);
    const struct
    {
        const char* name;
        WORD code;
        Bytes block;
    } cases[] = {
        {"typed past the end", 0xE051, farTyped.b},
        {"typed run over an object", 0xE051, overObject.b},
        {"typed too short", 0xE054, shortTyped.b},
        {"raw with an object code", 0xE052, objectCodes.b},
        {"no object there", 0xE05F, noObject.b},
        {"cut replacement", 0xE057, cutReplace.b},
        {"replacement past the end", 0xE057, pastEnd.b},
        {"replacement over an object", 0xE057, replacesObject.b},
        {"raw count beyond the block", 0xE052, rawPast.b},
        {"unknown object", 0xE05E, badRevive.b},
        {"cut rich data", 0xE055, shortTyped.b},
    };
    for (const auto& c : cases)
    {
        TestText t;
        WithBox(t);
        WORD code = c.code;
        int size = (int)c.block.size();
        Bytes copy = c.block;
        // The same pointer signals the refusal. The block here is a vector's memory, so nothing
        // may be freed.
        EXPECT_EQ(t.Undata(code, copy.data(), size), (void*)copy.data()) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
        EXPECT_EQ(copy, c.block) << c.name;
        EXPECT_EQ(t.Codes(), u"ab\bcd") << c.name;
    }
}

// Deletions under an open history record the rich data that brings their characters and
// objects back.
TEST(TextUndo, DeletionsRecordTheirRichData)
{
    // The history is open before the text is edited, so that the deletion below is recorded.
    estest::OpenUndo open;
    TestText t;
    WithBox(t);
    t.DeleteChar(2);
    auto* record = dynamic_cast<esUnData*>(open.undo.GetCurRec()->GetFirst());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetCode(), 0xE055);
    EXPECT_EQ(t.Codes(), u"abcd");
    WORD code = record->GetCode();
    int size = record->GetLength();
    void* data = malloc((size_t)size);
    // A copy is replayed, because Undata may rewrite the block it is given while the record still
    // holds its own data.
    memcpy(data, record->GetData(), (size_t)size);
    void* reverse = t.Undata(code, data, size);
    EXPECT_EQ(code, 0xE054);
    // The reverse needs only a start and a count, two ints, because the restored characters can be
    // read from the text when it is replayed.
    EXPECT_EQ(size, 8);
    EXPECT_EQ(t.Codes(), u"ab\bcd");
    EXPECT_EQ(static_cast<esBlankBox*>(t.GetChrObj(2))->GetFont(), 9);
    ExpectConsistent(t);
    free(reverse);

    eRange range(&t, 1, 4);
    // The box is not an anchor, so it stays in the range and is deleted along with b and c.
    range.RidAnchors();
    const int before = open.undo.GetPoint();
    t.DeleteContent(range, 1);
    EXPECT_EQ(t.Codes(), u"ad");
    // The characters and the object of one range make a single undo point together.
    EXPECT_EQ(open.undo.GetPoint(), before + 1);
    open.Close();

    TestText quiet;
    WithBox(quiet);
    quiet.DeleteChar(0);
    EXPECT_EQ(quiet.Codes(), u"b\bcd") << "no history: nothing recorded, the deletion happens";
}
