// Telling compound files from other files by their signature.
#include <gtest/gtest.h>

#include <ole2.h>

#include "testsupport/testsupport.h"

namespace
{
const std::string kSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

// The table works the edges: the eight signature bytes alone are enough, seven are too few, and
// one byte in front spoils the match.
TEST(CompoundFileSignature, OnlyTheFullSignatureAtTheStartMakesACompoundFile)
{
    testsupport::TempDir dir;
    // Each file's bytes and the answer they must give.
    const struct
    {
        const char* name;
        std::string bytes;
        HRESULT expected;
    } cases[] = {
        {"doc", kSignature + std::string(504, '\0'), S_OK},
        {"bare", kSignature, S_OK},
        {"short", kSignature.substr(0, 7), S_FALSE},
        {"empty", "", S_FALSE},
        {"text", "plain text that is long enough", S_FALSE},
        {"late", "x" + kSignature, S_FALSE},
    };
    for (const auto& c : cases)
    {
        dir.Write(c.name, c.bytes);
        EXPECT_EQ(StgIsStorageFile(dir.Path(c.name).c_str()), c.expected) << c.name;
    }
    // A file that cannot be found is an error, unlike S_FALSE, which means the file was read and
    // is something else. A null path has its own error too.
    EXPECT_EQ(StgIsStorageFile(dir.Path("missing").c_str()), STG_E_FILENOTFOUND);
    EXPECT_EQ(StgIsStorageFile(nullptr), STG_E_INVALIDPOINTER);
}
} // namespace
