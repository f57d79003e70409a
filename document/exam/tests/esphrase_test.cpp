// Phrases as dictionary records and archive records, their marked text and key search, and
// dictionaries filled in bulk or by importing another's entries.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/exam/esdict.h"
#include "document/exam/esdictmanager.h"
#include "document/exam/esphrase.h"

namespace
{
std::u16string Text(const zwstr& text)
{
    // The length is passed along, so the copy does not depend on a terminator and would keep a
    // zero inside the text.
    return std::u16string(text.GetString(), (size_t)text.GetLength());
}

std::vector<BYTE> Record(const esPhrase& phrase, WORD fontIndex = 0)
{
    // The memory is declared outside the inner block, so it is still there for reading once the
    // archive has been closed and destroyed.
    zMemory m;
    {
        zArchive ar(&m, 0);
        // An EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_EQ(phrase.GetData(ar, fontIndex), 1);
        ar.Close();
    }
    return std::vector<BYTE>(m.GetData(), m.GetData() + m.GetLength());
}

std::vector<std::u16string> Keys(const esDict& dict)
{
    std::vector<std::u16string> out;
    for (int i = 0; i < dict.GetCount(); ++i)
        out.push_back(Text(dict.GetKey(i)));
    return out;
}

// An entry in the entry layout: kind, K, stamp, key and terminator, then D and the data.
std::vector<BYTE> Entry(BYTE kind, const std::u16string& key, const std::vector<BYTE>& data)
{
    // K covers the whole front part: kind, K itself, stamp, key and the two-byte terminator. "key"
    // gives 2 * 3 + 5 = 11. As K is one byte, the key can have at most 125 units.
    std::vector<BYTE> e{kind, (BYTE)(2 * key.size() + 5), 0};
    for (char16_t c : key)
    {
        e.push_back((BYTE)(c & 0xFF));
        e.push_back((BYTE)(c >> 8));
    }
    e.push_back(0);
    e.push_back(0);
    // Kind 0 has no data part, so the entry ends with the terminator. For other kinds D includes
    // its own two bytes, and two bytes of data give 4.
    if (kind != 0)
    {
        e.push_back((BYTE)((data.size() + 2) & 0xFF));
        e.push_back((BYTE)((data.size() + 2) >> 8));
        e.insert(e.end(), data.begin(), data.end());
    }
    return e;
}
} // namespace

TEST(Phrase, ASimpleTextHasItsExactRecord)
{
    esPhrase phrase(u"ab");
    // The first byte holds flags, all clear here, and the second counts the text in units and not
    // in bytes.
    EXPECT_EQ(Record(phrase), (std::vector<BYTE>{0x00, 0x02, 'a', 0, 'b', 0, 0, 0}));
    EXPECT_EQ(phrase.IsSimpleWord(), 1);
    // A style alone is enough to end the simple state, though the text is unchanged.
    phrase.m_byStyle = 1;
    EXPECT_EQ(phrase.IsSimpleWord(), 0);
}

TEST(Phrase, TheFactorIsStoredOnlyAboveOne)
{
    struct Case
    {
        float factor;
        BYTE flags;
        float back;
    };
    // Bit 0x04 of the first byte says that a factor follows. 1.5 sets it and turns 0x02 into 0x06.
    // 0.5 does not, so it is lost and reads back as 1.0, just like a record without a factor.
    for (const Case& c : {Case{1.5f, 0x06, 1.5f}, Case{1.0f, 0x02, 1.0f}, Case{0.5f, 0x02, 1.0f}})
    {
        esPhrase phrase(u"sin");
        phrase.m_wFlags = 0x0002;
        phrase.m_fSize = c.factor;
        const std::vector<BYTE> record = Record(phrase);
        ASSERT_FALSE(record.empty());
        EXPECT_EQ(record[0], c.flags) << c.factor;
        esPhrase back;
        ASSERT_EQ(back.SetData(record.data(), (int)record.size(), nullptr), 1);
        // The 0x04 belongs to the record only and must not turn up in the phrase's own flags after
        // reading.
        EXPECT_EQ(back.m_wFlags, 0x0002);
        EXPECT_EQ(back.m_fSize, c.back);
    }
}

// Every field under its flag comes back, and the record written again is the same bytes.
TEST(Phrase, AFullRecordRoundTripsByteForByte)
{
    esFontManager fonts;
    const WORD serif = fonts.GetFontIndex(u"Serif Sample");
    esPhrase phrase(u"alpha");
    phrase.m_strMarked = u"[3B1]x";
    // -1 means that the marked text was decoded completely; "[3B1]" has become the one character
    // U+03B1.
    ASSERT_EQ(phrase.CheckText(), -1);
    EXPECT_EQ(Text(phrase.m_strText), u"\u03B1x");
    phrase.m_byStyle = 3;
    phrase.m_byFaceKind = ES_PHRASE_FACE_NAMED;
    phrase.m_strFace = u"Serif Sample";
    // The first byte of the record comes out as 0x1F, without 0x80, yet the check below wants the
    // full 0x0081 back.
    phrase.m_wFlags = 0x0081;
    phrase.m_fSize = 2.0f;
    // The record holds the index of the font and not its name, so reading it back needs the same
    // font manager.
    const std::vector<BYTE> record = Record(phrase, serif);
    EXPECT_EQ(record[0], 0x1F);
    esPhrase back;
    back.m_strKey = u"kept";
    ASSERT_EQ(back.SetData(record.data(), (int)record.size(), &fonts), 1);
    EXPECT_EQ(Text(back.m_strKey), u"kept") << "the key is not in the record";
    EXPECT_EQ(Text(back.m_strText), u"\u03B1x");
    EXPECT_EQ(Text(back.m_strMarked), u"[3B1]x");
    EXPECT_EQ(Text(back.m_strFace), u"Serif Sample");
    EXPECT_EQ(back.m_byStyle, 3);
    EXPECT_EQ(back.m_byFaceKind, ES_PHRASE_FACE_NAMED);
    EXPECT_EQ(back.m_wFlags, 0x0081);
    EXPECT_EQ(back.m_fSize, 2.0f);
    // Writing the phrase again catches a field that is read into the wrong place but happens to
    // pass the single checks.
    EXPECT_EQ(Record(back, serif), record);

    // The archive form keeps the key as well.
    zMemory m;
    {
        zArchive ar(&m, 0);
        phrase.Serialize(ar);
        ar.Close();
    }
    esPhrase read;
    {
        zArchive ar(&m, 1);
        // The same method reads or writes depending on how the archive was opened: 0 above for
        // writing, 1 here for reading.
        read.Serialize(ar);
    }
    EXPECT_EQ(Text(read.m_strKey), u"alpha");
    EXPECT_EQ(Text(read.m_strMarked), u"[3B1]x");
    EXPECT_EQ(read.m_fSize, 2.0f);
    EXPECT_EQ(read.m_byFaceKind, ES_PHRASE_FACE_NAMED);
}

// A record cut anywhere, or whose counts run past its end, is refused and changes nothing.
TEST(Phrase, DamagedRecordsAreRefused)
{
    esPhrase phrase(u"text");
    phrase.m_strMarked = u"te[78]t";
    phrase.m_wFlags = 2;
    phrase.m_fSize = 3.0f;
    phrase.m_byFaceKind = ES_PHRASE_FACE_NAMED;
    const std::vector<BYTE> record = Record(phrase, 7);
    // Even a record short of just its last byte must fail, so the length handed over is checked up
    // to the end.
    for (size_t cut = 0; cut < record.size(); ++cut)
    {
        // The target starts with a text of its own, since an empty one could not show that a
        // refused record changed nothing.
        esPhrase target(u"before");
        EXPECT_EQ(target.SetData(record.data(), (int)cut, nullptr), 0) << cut;
        EXPECT_EQ(Text(target.m_strText), u"before");
    }
    std::vector<BYTE> inflated = record;
    inflated[1] = 200; // the text's count past the end
    esPhrase target;
    EXPECT_EQ(target.SetData(inflated.data(), (int)inflated.size(), nullptr), 0);
    // A font index the table does not hold gives no name.
    esPhrase unnamed;
    // Without a font manager the record is still accepted; only the name stays empty.
    ASSERT_EQ(unnamed.SetData(record.data(), (int)record.size(), nullptr), 1);
    EXPECT_TRUE(unnamed.m_strFace.IsEmpty());
    // Texts beyond the one-byte count are not written.
    esPhrase longText(std::u16string(256, u'a').c_str());
    zMemory m;
    zArchive ar(&m, 0);
    EXPECT_EQ(longText.GetData(ar, 0), 0);
    ar.Close();
    // The length is checked before the first byte goes out, so a refused phrase leaves no half
    // record in the archive.
    EXPECT_EQ(m.GetLength(), 0);
}

TEST(Phrase, MarkedTextDecodesOnlyWholeEscapesAboveBlank)
{
    struct Case
    {
        const char16_t* marked;
        int result;
        const char16_t* text;
    };
    // An escape needs a closing bracket, a value above 0x20 and one to four hex digits, in either
    // case: "[4a]" is J. Whatever fails this stays as literal text and is no error. A tab is one:
    // the result is its position, 3, and the text is emptied.
    const Case cases[] = {
        {u"x[41]", -1, u"xA"},     {u"[9]", -1, u"[9]"},         {u"[20]", -1, u"[20]"}, {u"[]", -1, u"[]"},
        {u"[12345]", -1, u"[12345]"}, {u"a[4a]b", -1, u"aJb"}, {u"abc\tdef", 3, u""},   {u"[41", -1, u"[41"},
    };
    for (const Case& c : cases)
    {
        esPhrase phrase;
        // The old text is there to show that it is replaced in each case, even when decoding
        // fails.
        phrase.m_strText = u"old";
        phrase.m_strMarked = c.marked;
        EXPECT_EQ(phrase.CheckText(), c.result);
        EXPECT_EQ(Text(phrase.m_strText), c.text);
    }
}

TEST(Phrase, CapitalsKeysAndCopies)
{
    esPhrase sin(u"sin");
    sin.CheckFirstCapital();
    EXPECT_EQ(Text(sin.m_strText), u"Sin");
    // The digit makes the difference: a text that is not made of letters alone keeps its small
    // first letter.
    esPhrase sin2(u"sin2");
    sin2.CheckFirstCapital();
    EXPECT_EQ(Text(sin2.m_strText), u"sin2");

    esPhrase key(u"ab");
    // Find answers the start of the occurrence that covers the given position. In this text "ab"
    // stands at 2 and 6, so position 3 gives 2 and position 7 gives 6, while position 1 lies
    // before the first one and gives -1.
    EXPECT_EQ(key.Find(u"xxabyyab", 3), 2);
    EXPECT_EQ(key.Find(u"xxabyyab", 4), -1) << "between two occurrences";
    EXPECT_EQ(key.Find(u"xxabyyab", 7), 6);
    EXPECT_EQ(key.Find(u"xxabyyab", 1), -1);
    EXPECT_EQ(key.Find(u"aaab", 3), 2);

    esPhrase copy;
    copy.m_dwSpare = 9;
    sin.m_byStyle = 2;
    copy.Copy(&sin);
    // The capital went into the text only, so the key that is copied is still in small letters.
    EXPECT_EQ(Text(copy.m_strKey), u"sin");
    EXPECT_EQ(copy.m_byStyle, 2);
    EXPECT_EQ(copy.m_dwSpare, 9u) << "the spare word is not copied";
    // Key and marked text both follow the new text, so nothing of "sin" remains in either.
    copy.ResetText(u"cos");
    EXPECT_EQ(Text(copy.m_strMarked), u"cos");
    EXPECT_EQ(Text(copy.m_strKey), u"cos");
}

TEST(PhraseDict, WordsAddedInBulkMergeIntoKeyOrder)
{
    esDict dict(u"d", 0, 0);
    dict.Add(u"abd");
    dict.Add(u"Abc");
    // The list has to be in key order itself, as it is merged in one pass. "abc", "ABC" and "zz"
    // are taken, which makes the three expected below.
    const WCHAR* words[] = {u"abc", u"ABC", u"abb", u"zz", u""};
    // "abb" does not follow "ABC" and is skipped, as is the empty key.
    EXPECT_EQ(dict.AddWords(words, 5), 3);
    // Letters are compared without case first, and among equals the small letter comes before the
    // capital, so "Abc" lands between "abc" and "ABC".
    EXPECT_EQ(Keys(dict), (std::vector<std::u16string>{u"abc", u"Abc", u"ABC", u"abd", u"zz"}));
    EXPECT_EQ(dict.Find(u"zz"), 4);
    EXPECT_EQ(dict.AddWords(words, 0), 0);
}

TEST(PhraseDict, ImportsAddReplaceOrRefuseEntries)
{
    esDict dict(u"d", 0, 0);
    const BYTE data[] = {1, 2, 3, 4};
    ASSERT_EQ(dict.Add(2, u"key", data, 4), 0);
    const std::vector<BYTE> fresh = Entry(2, u"new", {9, 9});
    // Import answers 1 only for a key that was not there. Refusing and replacing both give 0, so
    // the data has to be read to tell them apart.
    EXPECT_EQ(dict.Import(fresh.data(), (int)fresh.size(), 0), 1);
    EXPECT_EQ(Keys(dict), (std::vector<std::u16string>{u"key", u"new"}));

    const std::vector<BYTE> shorter = Entry(2, u"key", {7, 7});
    EXPECT_EQ(dict.Import(shorter.data(), (int)shorter.size(), 0), 0);
    int length = 0;
    EXPECT_EQ(dict.GetItemData(0, length)[0], 1) << "refused without overwrite";
    EXPECT_EQ(dict.Import(shorter.data(), (int)shorter.size(), 1), 0);
    // The data is fetched again after each import and not kept, since replacing an entry may move
    // it.
    const BYTE* got = dict.GetItemData(0, length);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(length, 2);
    EXPECT_EQ(got[0], 7);
    // Six bytes do not fit where four or two were, so this covers the entry growing as well as
    // shrinking.
    const std::vector<BYTE> longer = Entry(2, u"key", {5, 5, 5, 5, 5, 5});
    EXPECT_EQ(dict.Import(longer.data(), (int)longer.size(), 1), 0);
    got = dict.GetItemData(0, length);
    EXPECT_EQ(length, 6);
    EXPECT_EQ(got[5], 5);

    // K or D past the end of what was handed over, or no key at all: nothing changes.
    std::vector<BYTE> badK = Entry(2, u"bad", {1});
    // K should be 11 and the whole entry has 14 bytes, so 41 points past its end.
    badK[1] = 41;
    std::vector<BYTE> badD = Entry(2, u"bad", {1});
    // For this key D begins at index 11, right after the front part; 60 claims far more than the
    // three bytes left.
    badD[11] = 60;
    std::vector<BYTE> noKey = Entry(0, u"", {});
    for (const std::vector<BYTE>* e : {&badK, &badD, &noKey})
        EXPECT_EQ(dict.Import(e->data(), (int)e->size(), 1), 0);
    // The buffer holds the full entry, but only three bytes are declared, and the declared length
    // is what counts.
    EXPECT_EQ(dict.Import(fresh.data(), 3, 1), 0);
    EXPECT_EQ(Keys(dict), (std::vector<std::u16string>{u"key", u"new"}));
    // Clone hands back a plain pointer, and the unique_ptr deletes the copy at the end of the
    // test.
    std::unique_ptr<esDict> compact(dict.Clone());
    EXPECT_EQ(Keys(*compact), Keys(dict));
}
