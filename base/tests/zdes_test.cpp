// DES and Triple DES against known vectors, modes and padding.
#include "base/zdes.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Turns each pair of digits into one byte, so "0123" gives 0x01 and 0x23. An odd digit at the end
// is dropped, and std::stoi throws on a pair that does not start with a hex digit.
std::vector<char> Hex(const std::string& hex)
{
    std::vector<char> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back((char)std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

std::string ToHex(const char* data, size_t n)
{
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < n; ++i)
    {
        // Where char is signed, a byte such as 0xa8 is negative, and shifting it would give an
        // index before the start of the digit table.
        unsigned char b = (unsigned char)data[i];
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

// Runs the cipher on hex text and returns hex text. The key length in bytes selects the variant,
// so 48 digits pass 24 and mean three keys. The length is cast to unsigned char, so a key must
// stay under 256 bytes. A failed run is reported but does not stop the test; the caller still gets
// a result to compare.
std::string Crypt(int decrypt, int cbc, const std::string& inHex, const std::string& keyHex)
{
    std::vector<char> in = Hex(inHex);
    std::vector<char> key = Hex(keyHex);
    std::vector<char> out(in.size());
    EXPECT_EQ(1, zDes::RunDes(decrypt, cbc, in.data(), out.data(), (unsigned)in.size(), key.data(),
                              (unsigned char)key.size()));
    return ToHex(out.data(), out.size());
}

// "The qufck brown fox jump", the worked example of the Triple DES standard.
const std::string kPlain = "5468652071756663"
                           "6b2062726f776e20"
                           "666f78206a756d70";
// Each key is 8 bytes; joining the strings gives the 16-byte and 24-byte keys of the two-key and
// three-key forms.
const std::string kKey1 = "0123456789abcdef";
const std::string kKey2 = "23456789abcdef01";
const std::string kKey3 = "456789abcdef0123";
} // namespace

TEST(DesCipher, StandardVectors)
{

    struct Case
    {
        int cbc;
        std::string key;
        std::string plain;
        std::string cipher;
    } cases[] = {
        // Single DES, the classic worked example.
        {0, "133457799bbcdff1", "0123456789abcdef", "85e813540f0ab405"},
        // Three-key EDE, ECB and CBC with a zero IV.
        {0, kKey1 + kKey2 + kKey3, kPlain, "a826fd8ce53b855fcce21c8112256fe668d5c05dd9b6b900"},
        {1, kKey1 + kKey2 + kKey3, kPlain, "a826fd8ce53b855f854b649a0a3903c970d563820afe8b35"},
        // Two-key EDE (key 3 = key 1).
        {0, kKey1 + kKey2, kPlain, "c44862f70cf2fbdc9077d0909fa91b884cabd61fc58e0cbb"},
        {1, kKey1 + kKey2, kPlain, "c44862f70cf2fbdc3c73e663f3d23cf4ff7318fd670f51d9"},
        // Single DES in CBC.
        {1, "133457799bbcdff1", kPlain, "c1a02629c937958908d866db4765fa531c8cf67c6461f787"},
    };
    // Each row is run both ways, so an error made alike in encryption and decryption cannot cancel
    // out as it could in a plain round trip.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key + " cbc=" + std::to_string(c.cbc));
        EXPECT_EQ(c.cipher, Crypt(0, c.cbc, c.plain, c.key));
        EXPECT_EQ(c.plain, Crypt(1, c.cbc, c.cipher, c.key));
    }
}

TEST(DesCipher, KeyLengthChoosesTheVariant)
{
    // 32 bytes and more count as three keys; the bytes past 24 are not used.
    std::string three = Crypt(0, 0, kPlain, kKey1 + kKey2 + kKey3);
    EXPECT_EQ(three, Crypt(0, 0, kPlain, kKey1 + kKey2 + kKey3 + "ffffffffffffffff"));
    // A 15-byte key is one key.
    EXPECT_EQ(Crypt(0, 0, kPlain, kKey1), Crypt(0, 0, kPlain, kKey1 + "00112233445566"));
    // Two equal keys give single DES.
    EXPECT_EQ(Crypt(0, 1, kPlain, kKey1), Crypt(0, 1, kPlain, kKey1 + kKey1));
}

// CBC XORs each plaintext block with the previous cipher block, and the first with the zero IV,
// which changes nothing. So the first 8 bytes, 16 hex digits, match ECB and the later ones differ.
TEST(DesCipher, CbcFirstBlockEqualsEcbAndWorksInPlace)
{
    std::string ecb = Crypt(0, 0, kPlain, kKey1 + kKey2 + kKey3);
    std::string cbc = Crypt(0, 1, kPlain, kKey1 + kKey2 + kKey3);
    EXPECT_EQ(ecb.substr(0, 16), cbc.substr(0, 16));
    EXPECT_NE(ecb.substr(16), cbc.substr(16));

    std::vector<char> buffer = Hex(kPlain);
    std::vector<char> key = Hex(kKey1 + kKey2);
    ASSERT_EQ(1, zDes::RunDes(0, 1, buffer.data(), buffer.data(), 24, key.data(), 16));
    EXPECT_EQ(Crypt(0, 1, kPlain, kKey1 + kKey2), ToHex(buffer.data(), 24));
    // When decrypting in place, each cipher block is still needed for the block after it, so it
    // has to be kept before plaintext overwrites it.
    ASSERT_EQ(1, zDes::RunDes(1, 1, buffer.data(), buffer.data(), 24, key.data(), 16));
    EXPECT_EQ(kPlain, ToHex(buffer.data(), 24));
}

// Refused in turn are a length that is not a multiple of 8, a zero length, a key under 8 bytes,
// and a null input, output or key.
TEST(DesCipher, RefusesBadArguments)
{
    char in[16] = {0}, out[16] = {0};
    char key[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(0, zDes::RunDes(0, 0, in, out, 12, key, 8));
    EXPECT_EQ(0, zDes::RunDes(0, 0, in, out, 0, key, 8));
    EXPECT_EQ(0, zDes::RunDes(0, 0, in, out, 8, key, 7));
    EXPECT_EQ(0, zDes::RunDes(0, 0, nullptr, out, 8, key, 8));
    EXPECT_EQ(0, zDes::RunDes(0, 0, in, nullptr, 8, key, 8));
    EXPECT_EQ(0, zDes::RunDes(0, 0, in, out, 8, nullptr, 8));
    // The buffer began as zeros, so any nonzero byte would show that a refused call had written to
    // it.
    for (char c : out)
        EXPECT_EQ(0, c);
}

TEST(DesCipher, Padding)
{
    char out[32];
    // Holds the room in the buffer going in and the padded length coming out, so it is set again
    // before every call; otherwise the next call would see only the last result's length as its
    // room.
    unsigned int outLength = sizeof(out);
    const char eight[8] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
    // Type 2 fills with bytes that hold the number of bytes added. Text that already fills a block
    // gains a whole one, so 8 bytes become 16 with eight bytes of value 8.
    ASSERT_EQ(1, zDes::RunPad(2, eight, 8, out, outLength));
    ASSERT_EQ(16u, outLength);
    EXPECT_EQ(0, std::memcmp(out, eight, 8));
    for (int i = 8; i < 16; ++i)
        EXPECT_EQ(8, out[i]);

    outLength = sizeof(out);
    // Type 1 adds one 0x80 byte and then zeros up to the block's end.
    ASSERT_EQ(1, zDes::RunPad(1, "xyz", 3, out, outLength));
    ASSERT_EQ(8u, outLength);
    // The explicit length keeps the zeros in the expected string, which would otherwise end at the
    // first of them.
    EXPECT_EQ(std::string("xyz\x80\0\0\0\0", 8), std::string(out, 8));

    outLength = sizeof(out);
    // Type 0 adds only zeros, so the padding cannot be told from text that itself ends in zeros.
    ASSERT_EQ(1, zDes::RunPad(0, "xyz", 3, out, outLength));
    EXPECT_EQ(std::string("xyz\0\0\0\0\0", 8), std::string(out, 8));

    outLength = sizeof(out);
    ASSERT_EQ(1, zDes::RunPad(2, "abcde", 5, out, outLength));
    EXPECT_EQ(std::string("abcde\3\3\3", 8), std::string(out, 8));

    // Too little room, and an unknown type after the copy.
    outLength = 7;
    // Three bytes pad to 8 and only 7 fit, so the call fails and leaves the length as it was.
    EXPECT_EQ(0, zDes::RunPad(2, "xyz", 3, out, outLength));
    EXPECT_EQ(7u, outLength);
    outLength = sizeof(out);
    // Here the length is already set to 8 and the text copied when the call fails, so only the
    // return value tells failure from success.
    EXPECT_EQ(0, zDes::RunPad(9, "xyz", 3, out, outLength));
    EXPECT_EQ(8u, outLength);
    EXPECT_EQ(0, std::memcmp(out, "xyz", 3));

    // Padded then encrypted and decrypted gives the padded text back.
    outLength = sizeof(out);
    // 12 bytes pad to 16, and that length, now a multiple of 8, is what RunDes accepts below.
    ASSERT_EQ(1, zDes::RunPad(2, "hello, world", 12, out, outLength));
    std::vector<char> key = Hex(kKey1 + kKey2 + kKey3);
    char cipher[16], plain[16];
    ASSERT_EQ(1, zDes::RunDes(0, 1, out, cipher, outLength, key.data(), 24));
    ASSERT_EQ(1, zDes::RunDes(1, 1, cipher, plain, outLength, key.data(), 24));
    // Decryption leaves the padding in place, so the comparison is with the padded 16 bytes and
    // not with the 12 of the text.
    EXPECT_EQ(std::string(out, 16), std::string(plain, 16));
}
