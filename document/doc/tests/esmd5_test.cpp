// The password routines of protected documents: exact digests in both forms (expected values
// from an independent implementation of the RFC 1321 block transform, checked against the RFC's
// own test suite), the format's block rules, both comparisons, and the body's scrambling with its
// check value (expected values from zlib's CRC-32).
#include <gtest/gtest.h>

#include "document/doc/esmd5.h"

#include <string>
#include <vector>

namespace
{
std::u16string Repeat(char16_t c, int n)
{
    return std::u16string((size_t)n, c);
}

std::u16string TextForm(const std::u16string& text)
{
    zwstr s;
    esMd5(text.c_str()).GetDigestKey(s);
    return std::u16string((const WCHAR*)s, (size_t)s.GetLength());
}
} // namespace

TEST(PasswordDigest, TextFormsOfKnownPasswords)
{
    // Each password's UTF-16LE bytes, block rules of the format, no padding.
    const struct
    {
        std::u16string text;
        const char16_t* digest;
    } cases[] = {
        {u"", u"0123456789abcdeffedcba9876543210"}, // the initial state, untransformed
        {u"abc", u"20f07e00cc2f3a3513d70634c5192d5b"},
        {u"secret", u"b9e1ed85e61311a96922e77186cb46bc"},
        {u"密码123", u"899f8cc35ef84c63a9d747f81f693fd0"},
        {Repeat(u'x', 32), u"c627ca2a148ae0352ecc15a20619aa8f"}, // exactly one full block
        {Repeat(u'p', 40), u"d9e7838fa6d54d623a2ce497e84b280a"}, // a block and a tail
        {u"0123456789012345678901234567890123456789012345678901234567890123456789", u"3177b9405b3be79103c5c15d9830bc46"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextForm(c.text), std::u16string(c.digest)) << testing::PrintToString(std::string(c.text.begin(), c.text.end()));
}

TEST(PasswordDigest, BinaryFormIsEachStateWordByteReversed)
{
    DWORD words[4] = {};
    esMd5(u"secret").GetDigestKey(words);
    // The text form read as big-endian words.
    EXPECT_EQ(words[0], 0xb9e1ed85u);
    EXPECT_EQ(words[1], 0xe61311a9u);
    EXPECT_EQ(words[2], 0x6922e771u);
    EXPECT_EQ(words[3], 0x86cb46bcu);
    EXPECT_EQ(esMd5(u"secret").CompCode(words), 0);
    words[3] ^= 1;
    EXPECT_EQ(esMd5(u"secret").CompCode(words), 1);
    EXPECT_EQ(esMd5(u"secret").CompCode((const DWORD*)nullptr), 1);
}

TEST(PasswordDigest, OnlyTheFirstBlockAndTheTailEnterTheDigest)
{
    // 40 characters: one full block and a tail of 16 bytes; the tail counts.
    EXPECT_NE(TextForm(Repeat(u'a', 32) + Repeat(u'b', 8)), TextForm(Repeat(u'a', 32) + Repeat(u'c', 8)));
    EXPECT_EQ(TextForm(Repeat(u'a', 32) + Repeat(u'b', 8)), u"d728d7c4ee87c647bafd763f2b89a804");
    // 64 characters: two full blocks, both the first 64 bytes; the second half never counts.
    EXPECT_EQ(TextForm(Repeat(u'q', 32) + Repeat(u'r', 32)), TextForm(Repeat(u'q', 32) + Repeat(u's', 32)));
    EXPECT_EQ(TextForm(Repeat(u'q', 64)), u"13ff9492228869c33e2b05f786c2595c");
}

TEST(PasswordDigest, TextComparisonNeedsThirtyTwoLowerCaseDigits)
{
    esMd5 digest(u"secret");
    EXPECT_EQ(digest.CompCode(zwstr(u"b9e1ed85e61311a96922e77186cb46bc")), 0);
    EXPECT_EQ(digest.CompCode(zwstr(u"b9e1ed85e61311a96922e77186cb46b")), -1);
    EXPECT_EQ(digest.CompCode(zwstr(u"b9e1ed85e61311a96922e77186cb46bc0")), -1);
    EXPECT_EQ(digest.CompCode(zwstr(u"B9E1ED85E61311A96922E77186CB46BC")), 1);
    EXPECT_EQ(digest.CompCode(zwstr(u"b9e1ed85e61311a96922e77186cb46bd")), 1);
}

TEST(PasswordDigest, TheTextFormIsAppended)
{
    zwstr s(u"key:");
    esMd5(u"abc").GetDigestKey(s);
    EXPECT_EQ(std::u16string((const WCHAR*)s), u"key:20f07e00cc2f3a3513d70634c5192d5b");
}

namespace
{
std::vector<BYTE> Bytes(const char* text)
{
    return std::vector<BYTE>(text, text + std::char_traits<char>::length(text));
}
} // namespace

TEST(BodyScrambling, TheCheckValueIsTheRegisterOfACrc32OverPasswordAndPlainBytes)
{
    // The register starts at all ones, so the check value is the complement of the usual CRC-32
    // of the password's UTF-16LE bytes followed by the plain body.
    std::vector<BYTE> body = Bytes("123456789");
    EXPECT_EQ(CalcCRC(u"", body.data(), (int)body.size(), 0), 0x340BC6D9u);
    body = Bytes("123456789");
    EXPECT_EQ(CalcCRC(u"secret", body.data(), (int)body.size(), 0), 0x4651D7D7u);
    // The scrambled bytes as they lie in the file.
    EXPECT_EQ(body, (std::vector<BYTE>{0xC0, 0x97, 0x03, 0x53, 0xDA, 0x9B, 0x3B, 0xA2, 0xAF}));
    // Nothing to scramble: the data stays, the register after the password comes back.
    BYTE untouched = 0x5A;
    EXPECT_EQ(CalcCRC(u"secret", &untouched, 0, 0), 0xBF1515F1u);
    EXPECT_EQ(untouched, 0x5A);
    EXPECT_EQ(CalcCRC(nullptr, nullptr, 0, 1), 0xFFFFFFFFu);
}

TEST(BodyScrambling, UnscramblingWithThePasswordRestoresTheBodyAndItsCheckValue)
{
    std::vector<BYTE> plain(5000);
    for (size_t i = 0; i < plain.size(); i++)
        plain[i] = (BYTE)(i * 7 + i / 251);
    std::vector<BYTE> body = plain;
    const DWORD written = CalcCRC(u"密码123", body.data(), (int)body.size(), 0);
    EXPECT_NE(body, plain);

    std::vector<BYTE> back = body;
    EXPECT_EQ(CalcCRC(u"密码123", back.data(), (int)back.size(), 1), written);
    EXPECT_EQ(back, plain);

    // The register runs over the stored bytes, so after the fourth byte the keystream and the
    // check value follow the stored bytes alone: another password changes the first four plain
    // bytes (the body's string marker, which the reader then refuses) and nothing else, and
    // only damage to the last four stored bytes changes the check value.
    back = body;
    EXPECT_EQ(CalcCRC(u"密码124", back.data(), (int)back.size(), 1), written);
    EXPECT_NE(std::vector<BYTE>(back.begin(), back.begin() + 4), std::vector<BYTE>(plain.begin(), plain.begin() + 4));
    EXPECT_EQ(std::vector<BYTE>(back.begin() + 4, back.end()), std::vector<BYTE>(plain.begin() + 4, plain.end()));
    for (size_t at : {body.size() - 4, body.size() - 1})
    {
        back = body;
        back[at] ^= 0x10;
        EXPECT_NE(CalcCRC(u"密码123", back.data(), (int)back.size(), 1), written) << at;
    }
}
