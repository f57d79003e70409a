/*
 * Checks the character sets that may not begin or end a line, their custom variants, their stored
 * and undo forms, and the counting of characters by script. An esKKChars pair holds two sets for
 * one language and is in mode 0 or 1 with a built-in table, or in mode 2 with custom sets. An
 * esKinsoku holds four such pairs and the index of the active one. Query returns 8 for a character
 * of the first set, 9 for one of the last set and 0 for others.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "document/style/eskinsoku.h"
#include "document/testing/esrecord_fixture.h"

namespace
{
std::u16string Units(const WCHAR* set, int n)
{
    return std::u16string(set, (size_t)n);
}
} // namespace

TEST(Kinsoku, TheBuiltInTablesHaveTheirLengthsAndLevels)
{
    // Per language: the level-0 and level-1 lengths of both sets; only Japanese differs.
    const struct
    {
        int language;
        WORD level;
        WORD first;
        WORD last;
        const WCHAR* firstTable;
        const WCHAR* lastTable;
    } rows[] = {
        {0, 0, 27, 66, g_Preceding_Cn, g_Trailing_Cn},   {0, 1, 27, 66, g_Preceding_Cn, g_Trailing_Cn},
        {1, 0, 28, 64, g_Preceding_Tw, g_Trailing_Tw},   {1, 1, 28, 64, g_Preceding_Tw, g_Trailing_Tw},
        {2, 0, 19, 35, g_Preceding_Kr, g_Trailing_Kr},   {2, 1, 19, 35, g_Preceding_Kr, g_Trailing_Kr},
        {3, 0, 22, 52, g_Preceding_Jpa, g_Trailing_Jpa}, {3, 1, 22, 85, g_Preceding_Jpb, g_Trailing_Jpb},
    };
    for (const auto& r : rows)
    {
        esKKChars pair(r.language);
        pair.Initialize(r.level);
        EXPECT_EQ(pair.GetMode(), r.level);
        EXPECT_EQ(pair.GetFirstLength(), r.first) << r.language << "/" << r.level;
        EXPECT_EQ(pair.GetLastLength(), r.last) << r.language << "/" << r.level;
        // Compares addresses, not text: a built-in pair points at the shared table and makes no
        // copy.
        EXPECT_EQ(pair.GetFirst(), r.firstTable);
        EXPECT_EQ(pair.GetLast(), r.lastTable);
        zwstr first;
        pair.GetFirstString(first);
        EXPECT_EQ(first.GetLength(), r.first);
    }
    // The two Japanese levels have separate tables for the first set, but with the same 22
    // characters. Only the last set grows, from 52 to 85.
    EXPECT_EQ(Units(g_Preceding_Jpa, 22), Units(g_Preceding_Jpb, 22));
    // A language outside 0-3 gets no sets.
    esKKChars none(9);
    EXPECT_EQ(none.GetFirst(), nullptr);
    EXPECT_EQ(none.Query(u'('), 0);
}

TEST(Kinsoku, QueriesGiveTheBreakClasses)
{
    esKKChars cn(0);
    EXPECT_EQ(cn.Query(0x3002), 9) << "full stop may not begin a line";
    EXPECT_EQ(cn.Query(0x300A), 8) << "opening bracket may not end a line";
    EXPECT_EQ(cn.Query(u'A'), 0);
    EXPECT_TRUE(cn.IsHead(0x300A));
    EXPECT_FALSE(cn.IsTail(0x300A));

    esKKChars jp(3);
    EXPECT_FALSE(jp.IsTail(0x3063)) << "small tsu is allowed at level 0";
    jp.Initialize(1);
    EXPECT_TRUE(jp.IsTail(0x3063));
    // The pair stays at level 1 from the call before, so an ignored level does not reset it to 0.
    jp.Initialize(5);
    EXPECT_EQ(jp.GetMode(), 1) << "levels above 1 are ignored";
}

TEST(Kinsoku, CustomSetsAreCopiedAndKept)
{
    esKKChars pair(2);
    // Customeize needs both sets. One that is empty or null rejects the whole call, and the other
    // is not taken either.
    pair.Customeize(u"", u")");
    EXPECT_EQ(pair.GetMode(), 0) << "an empty set leaves the pair unchanged";
    pair.Customeize(u"(", nullptr);
    EXPECT_EQ(pair.GetMode(), 0);

    pair.SaveCustomize(u"[", 1, u"]", 0);
    EXPECT_EQ(pair.GetMode(), 0) << "only a customised pair takes SaveCustomize";

    pair.Customeize(u"([", u")]");
    EXPECT_EQ(pair.GetMode(), 2);
    EXPECT_EQ(pair.Query(u'['), 8);
    EXPECT_EQ(pair.Query(0x300A), 0) << "the built-in sets no longer apply";
    // The count of 1 keeps only the first of the three characters. The count of 0 for the second
    // set still gives the closing brace.
    pair.SaveCustomize(u"{<>", 1, u"}", 0);
    zwstr first, last;
    pair.GetFirstString(first);
    pair.GetLastString(last);
    EXPECT_EQ(std::u16string(first.GetString()), u"{");
    EXPECT_EQ(std::u16string(last.GetString()), u"}");

    // A copy owns its sets: changing the original leaves it alone.
    esKKChars copy(2);
    copy = pair;
    // Changes the original after the assignment. If the two shared their storage, the copy would
    // no longer find its brace.
    pair.Customeize(u"a", u"b");
    EXPECT_EQ(copy.Query(u'{'), 8);
    EXPECT_TRUE(copy != pair);
    pair = copy;
    EXPECT_FALSE(copy != pair);
    // Built-in pairs compare by their tables.
    esKKChars a(3), b(3);
    EXPECT_FALSE(a != b);
    b.Initialize(1);
    EXPECT_TRUE(a != b);
}

TEST(Kinsoku, TheSetOfFourSelectsAndUpdatesItsPairs)
{
    esKinsoku rules;
    EXPECT_EQ(rules.GetActive(), 0);
    EXPECT_EQ(rules.GetAt(7), rules.GetAt(0)) << "unknown languages give Simplified Chinese";
    EXPECT_EQ(rules.GetAt(-1), rules.GetAt(0));
    EXPECT_EQ(rules.GetAt(3)->GetLanguage(), 3);

    // SetActiveLFType works on the active pair, so the language has to be chosen first.
    rules.SetActive(3);
    rules.SetActiveLFType(1);
    EXPECT_EQ(rules.GetAt(3)->GetMode(), 1);
    // Coming from level 1, the custom sets start as copies of the strict ones, hence 85 characters
    // and not 52.
    rules.SetActiveLFType(2);
    EXPECT_EQ(rules.GetAt(3)->GetMode(), 2);
    EXPECT_EQ(rules.GetAt(3)->GetLastLength(), 85) << "a customised copy of the strict sets";
    EXPECT_TRUE(rules.GetAt(3)->IsTail(0x3063));
    rules.SetActiveLFType(0);
    EXPECT_EQ(rules.GetAt(3)->GetMode(), 0);

    esKinsoku other;
    other.SetActive(2);
    // Changes a pair that is not the active one, so Update has to compare and take all the pairs
    // and not just the active index.
    other.GetAt(1)->Initialize(1);
    esKinsoku mine;
    EXPECT_EQ(mine.Update(&other), 1);
    EXPECT_TRUE(mine == other);
    EXPECT_EQ(mine.Update(&other), 0) << "nothing left to take";
    mine.SetFactorySetting();
    EXPECT_EQ(mine.GetActive(), 0);
    EXPECT_EQ(mine.GetAt(1)->GetMode(), 0);
}

TEST(Kinsoku, ACustomKoreanPairRoundTripsByteExactly)
{
    esKinsoku rules;
    rules.SetActive(2);
    rules.GetAt(2)->Customeize(u"(", u")。");
    rules.GetAt(3)->Initialize(1);
    const std::string bytes = estest::StoredBytes([&](zArchive& ar) { rules.Serialize(ar, 0x02000837); });
    // One byte for the active index, then the pairs in order, each starting with a two-byte mode.
    // Built-in pairs store nothing more, while the custom pair adds both lengths, 1 and 2, and
    // then its characters, so 02 30 is the full stop 0x3002.
    EXPECT_EQ(estest::Hex(bytes), "02 00 00 00 00 02 00 01 00 02 00 28 00 29 00 02 30 01 00");

    esKinsoku back;
    EXPECT_EQ(estest::ReadBytes(bytes, [&](zArchive& ar) { back.Serialize(ar, 0x02000837); }), 0);
    EXPECT_TRUE(back == rules);
    EXPECT_EQ(back.GetAt(2)->GetMode(), 2);
    EXPECT_EQ(back.GetAt(3)->GetMode(), 1) << "a stored strict level is restored";
    EXPECT_EQ(back.GetAt(2)->Query(0x3002), 9);
}

TEST(Kinsoku, DamagedPairsRaiseTheMemoryException)
{
    const struct
    {
        const char* what;
        std::string bytes;
    } rows[] = {
        {"mode above 2", std::string("\x03\x00", 2)},
        {"lengths beyond the data", std::string("\x02\x00\xFF\xFF\xFF\xFF\x28\x00", 8)},
        {"last set cut short", std::string("\x02\x00\x01\x00\x02\x00\x28\x00\x29\x00", 10)},
        {"no mode", std::string("\x02", 1)},
    };
    for (const auto& r : rows)
    {
        esKKChars pair(0);
        // Gives the pair content of its own before the read. A failed read must not replace any of
        // it, so the new sets can take over only once everything has been read.
        pair.Customeize(u"(", u")");
        EXPECT_THROW(estest::ReadBytes(r.bytes, [&](zArchive& ar) { pair.Serialize(0, ar, 0x02000837); }), int)
            << r.what;
        EXPECT_EQ(pair.GetMode(), 2) << r.what << ": the pair is left as it was";
        EXPECT_EQ(pair.Query(u')'), 9) << r.what;
    }
}

TEST(Kinsoku, UndoFormsRestoreEveryMode)
{
    esKKChars pair(2);
    // With no buffer the call only returns the size in words. A built-in pair needs just one word,
    // its mode.
    EXPECT_EQ(pair.GetUndoDataPro(nullptr), 1);
    esKKChars previous(2);
    EXPECT_EQ(pair.GetUndoData(&previous, nullptr), 0) << "unchanged";

    pair.Customeize(u"([", u")");
    // Called twice: first for the size, then with a buffer of that size. An unchanged pair gives
    // 0, which means there is nothing to record.
    const int size = pair.GetUndoData(&previous, nullptr);
    EXPECT_EQ(size, 2 + 1 + 3) << "lengths + 3 words";
    std::vector<WORD> data((size_t)size);
    EXPECT_EQ(pair.GetUndoData(&previous, data.data()), size);
    // Here each length stands directly before its own set, unlike the file form, where both
    // lengths come first.
    EXPECT_EQ(data, (std::vector<WORD>{2, 2, u'(', u'[', 1, u')'}));

    esKKChars restored(2);
    EXPECT_EQ(restored.SetUndoDataPro(data.data()), size);
    EXPECT_FALSE(restored != pair);

    // The mode alone is enough for a built-in level, because the tables follow from the pair's
    // language. The custom sets held until now are given up.
    const WORD strict[] = {1};
    EXPECT_EQ(restored.SetUndoDataPro(strict), 1);
    EXPECT_EQ(restored.GetMode(), 1);
    EXPECT_EQ(restored.GetFirst(), g_Preceding_Kr);
}

TEST(CharInfo, CheckCharCountsByScript)
{
    // Each character with the counter it raises (-1: not counted).
    const struct
    {
        // Some rows sit at the borders: the full-width letters count as Latin, the wide space
        // 0x3000 as other and not as space, and 0x9FB0 is no longer an ideograph. Control
        // characters raise no counter.
        WCHAR c;
        int counter;
    } rows[] = {
        {u'7', esCharInfo::LATIN},      {u'q', esCharInfo::LATIN},      {0xFF21, esCharInfo::LATIN},
        {0xFF5A, esCharInfo::LATIN},    {0x4E2D, esCharInfo::IDEOGRAPH}, {0xAC00, esCharInfo::HANGUL},
        {0x3042, esCharInfo::KANA},     {0x30FF, esCharInfo::KANA},     {u' ', esCharInfo::SPACE},
        {0x3000, esCharInfo::OTHER},    {u'+', esCharInfo::OTHER},      {0x9FB0, esCharInfo::OTHER},
        {0x0009, -1},                   {0x001F, -1},
    };
    for (const auto& r : rows)
    {
        esCharInfo info(nullptr);
        info.CheckChar(r.c);
        // Goes through all the counters, so a character that raised a second one would fail too.
        // For -1 no index matches and each must stay 0.
        for (int i = 0; i < esCharInfo::COUNTERS; i++)
            EXPECT_EQ(info.m_nCount[i], i == r.counter ? 1 : 0) << std::hex << (int)r.c << " counter " << i;
    }
    esCharInfo a(nullptr);
    a.CheckChar(u'a');
    esCharInfo b = a;
    EXPECT_EQ(b.m_nCount[esCharInfo::LATIN], 1);
}
