// Guide lines stored and read back: the exact bytes, old files' options, and damaged counts or
// short records that must raise without leaving half-read lines behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/segments/esrefline.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esrecord_fixture.h"

namespace
{
// 1 when reading raised the memory exception.
int Read(esRefLine& lines, const std::string& bytes, esStyleSheet* sheet = nullptr)
{
    // The bytes are copied into a memory block and read back through an archive opened with 1, the
    // reading mode. With no sheet the record is taken in the current layout; a sheet supplies the
    // file version that selects an older one.
    zMemory block(64);
    block.CopyFrom(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&block, 1);
    try
    {
        lines.Serialize(ar, sheet, 0);
    }
    catch (int)
    {
        // Only an int counts as the expected failure; an exception of another type would escape
        // and fail the test.
        return 1;
    }
    return 0;
}

std::string Word(WORD w) { return std::string((const char*)&w, 2); }
std::string Int(int32_t v) { return std::string((const char*)&v, 4); }
} // namespace

TEST(GuideLineStore, TheOptionCountsAndPositionsAreStoredAsTheyLieAndReadBackEqual)
{
    esRefLine lines(nullptr);
    tag_REFLINE_OPTION option{0x10025, 1.5f, -2};
    lines.SetRefLine(option);
    lines.SetLines(1, {100, -7});
    lines.SetLines(0, {3});
    const std::string bytes = estest::RecordBytes(lines);
    // Layout: 12 option bytes, the horizontal count, the vertical count, then horizontal positions
    // before vertical ones. Here that is 12 + 2 + 2 + 3 * 4 = 28 bytes.
    std::string expected = std::string((const char*)&option, 12) + Word(2) + Word(1) + Int(100) + Int(-7) + Int(3);
    EXPECT_EQ(bytes, expected);
    esRefLine back(nullptr);
    ASSERT_EQ(Read(back, bytes), 0);
    EXPECT_TRUE(back.IsEqual(&lines));
    EXPECT_EQ(estest::RecordBytes(back), bytes);
}

TEST(GuideLineStore, ACountAboveTheLimitOrNegativeRaisesAndLeavesTheLinesAlone)
{
    const std::string option(12, '\0');
    struct Case
    {
        WORD horz, vert;
        // 4095 is the largest count accepted. As signed 16-bit values 0x8000 is -32768 and 0xFFFF
        // is -1; the last row adds up to -1 + 1 = 0, so a check on the sum alone would let it
        // through.
        int raises;
    } cases[] = {{4095, 0, 0}, {4096, 0, 1}, {0, 4096, 1}, {0x8000, 0, 1}, {0xFFFF, 1, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.horz);
        std::string bytes = option + Word(c.horz) + Word(c.vert);
        // The accepted row needs all its 4095 positions, since a short record raises as well.
        for (int i = 0; i < (c.raises ? 1 : c.horz + c.vert); i++) bytes += Int(i);
        esRefLine lines(nullptr);
        lines.SetLines(1, {42});
        EXPECT_EQ(Read(lines, bytes), c.raises);
        if (c.raises) EXPECT_EQ(lines.GetLines(1), (std::vector<int>{42}));
        else EXPECT_EQ(lines.GetLines(1).size(), 4095u);
    }
}

TEST(GuideLineStore, AShortRecordRaisesAndKeepsTheOldLinesAndOption)
{
    esRefLine source(nullptr);
    tag_REFLINE_OPTION option{0x10003, 8, 9};
    source.SetRefLine(option);
    source.SetLines(1, {10, 20});
    source.SetLines(0, {30});
    const std::string bytes = estest::RecordBytes(source);
    // Cuts run from 0 to 27 of the 28 bytes, ending inside the option, the counts and the
    // positions. At 24 both horizontal positions are complete, yet they must not appear because
    // the vertical one is absent.
    for (size_t cut = 0; cut < bytes.size(); ++cut)
    {
        esRefLine lines(nullptr);
        lines.SetLines(0, {5});
        const DWORD before = lines.GetRefLine();
        EXPECT_EQ(Read(lines, bytes.substr(0, cut)), 1) << cut;
        EXPECT_EQ(lines.GetLines(0), (std::vector<int>{5})) << cut;
        EXPECT_TRUE(lines.GetLines(1).empty()) << cut;
        // From cut 12 on the option was there in full, so it may be applied only once the whole
        // record has been read.
        EXPECT_EQ(lines.GetRefLine(), before) << cut;
    }
}

TEST(GuideLineStore, OldFilesKeepTheirOriginKindAndPointOrCarryNoOption)
{
    struct Case
    {
        DWORD version;
        BYTE flags;
        DWORD kind; // expected origin kind
        // 9 is one flag byte plus two int32 origin coordinates; 0 means the record starts directly
        // with the counts.
        int optionBytes;
    } cases[] = {
        {0x01060509, 0x47, 7, 9},  // kinds 0 to 7 kept; bits 6-7 kept
        {0x0107000C, 0x05, 5, 9},
        {0x01060508, 0x05, 0, 0},  // no option at all
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        std::string bytes;
        if (c.optionBytes) bytes = std::string(1, (char)c.flags) + Int(-40) + Int(70);
        bytes += Word(1) + Word(0) + Int(250);
        esStyleSheet sheet(nullptr);
        // The version must be set on the sheet before reading, because the record itself carries
        // none.
        sheet.BeginSerilize((enmSMode)4, c.version);
        esRefLine lines(nullptr);
        // Taken before the read, as a record without an option must leave the constructor's flags
        // standing.
        const DWORD constructed = lines.GetRefLine();
        ASSERT_EQ(Read(lines, bytes, &sheet), 0);
        sheet.EndSerilize();
        EXPECT_EQ(lines.GetLines(1), (std::vector<int>{250}));
        EXPECT_EQ(lines.GetRefLine() & ES_REFLINE_ORIGIN_KIND, c.kind);
        tag_REFLINE_OPTION read;
        lines.GetRefLine(read);
        if (c.optionBytes)
        {
            // 0x47 splits into kind 7 and 0x40 from bits 6-7.
            EXPECT_EQ(read.dwFlags & 0xC0, (DWORD)(c.flags & 0xC0));
            EXPECT_EQ(read.xOrigin, -40);
            EXPECT_EQ(read.yOrigin, 70);
        }
        else
            EXPECT_EQ(read.dwFlags, constructed);
    }
}
