// SHA-512 digests against known vectors.
#include "base/zmemory.h"
#include "base/zsha512.h"
#include <gtest/gtest.h>
#include <string>

namespace
{
// Returns the digest as text. Encode writes hexadecimal characters into out, so the string is
// built from the block's own length and does not rely on a terminating zero.
std::string Sha(const std::string& message)
{
    zMemory out;
    zSHA512 sha;
    sha.Encode(reinterpret_cast<const unsigned char*>(message.data()), (unsigned)message.size(), out);
    return std::string(reinterpret_cast<const char*>(out.GetData()), (size_t)out.GetLength());
}
} // namespace

TEST(Sha512Digest, StandardVectors)
{
    // Digests are compared as lowercase hexadecimal: 128 characters for the 64 bytes of SHA-512.
    EXPECT_EQ("ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
              "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f",
              Sha("abc"));
    EXPECT_EQ("cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce"
              "47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e",
              Sha(""));
    // 111 bytes: the length still fits in the same block as the padding.
    EXPECT_EQ("fa9121c7b32b9e01733d034cfc78cbf67f926c7ed83e82200ef86818196921760"
              "b4beff48404df811b953828274461673c68d04e297b0eb7b2b4d60fc6b566a2",
              Sha(std::string(111, 'a')));
    // 112 bytes: the padding needs a block of its own.
    EXPECT_EQ("8e959b75dae313da8cf4f72814fc143f8f7779c6eb9f7fa17299aeadb6889018"
              "501d289e4900f7e4331b99dec4b5433ac7d329eeb6dd26545e96e55b874be909",
              Sha("abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmno"
                  "ijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu"));
}

TEST(Sha512Digest, LongInputAcrossPiecesAndReuse)
{
    // Nine runs of the 256 byte values make 2304 bytes, exactly 18 blocks of 128. The message
    // fills its last block, so the padding and the length take a nineteenth.
    std::string bytes;
    for (int r = 0; r < 9; ++r)
        for (int i = 0; i < 256; ++i)
            bytes += (char)i;
    zSHA512 sha;
    zMemory out;
    // The object is reusable and the block is rewritten from its start.
    sha.Encode(reinterpret_cast<const unsigned char*>("abc"), 3, out);
    // Same object and same output block: state left over from "abc" would change the digest, and
    // appending instead of rewriting would give 256 characters instead of 128.
    sha.Encode(reinterpret_cast<const unsigned char*>(bytes.data()), (unsigned)bytes.size(), out);
    EXPECT_EQ(128, out.GetLength());
    EXPECT_EQ("a05ac71deae25485e10a89fd83b015088243ea0d09c41302f3eed981da05c1aa"
              "fdb557f27bfcecba0a64bae3685668788dff6acf36231105a7a0d70553280e3c",
              std::string(reinterpret_cast<const char*>(out.GetData()), 128));
}
