// The stored record of a question: only what differs from the stored defaults, read back whole;
// a cut record changes nothing.
#include <gtest/gtest.h>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/exam/esques.h"

namespace
{
// Mode 0 stores and mode 1, used for reading below, loads. The archive is closed before the block
// is measured, so the length and bytes are taken once writing has ended.
std::vector<BYTE> Stored(esQues& q)
{
    zMemory out;
    zArchive ar(&out, 0);
    q.Serialize(ar, nullptr, 0);
    ar.Close();
    return std::vector<BYTE>(out.GetData(), out.GetData() + out.GetLength());
}
} // namespace

TEST(QuestionRecord, OnlyFieldsOffTheirDefaultsAreWrittenAndReadBack)
{
    struct Case
    {
        DWORD flags;
        WORD blank;
        WORD blankMin;
        size_t bytes;
    };
    // Index, presence byte and attribute block always: 19 bytes; two more per differing field.
    const Case cases[] = {
        {0, 100, 100, 19},
        {3, 100, 100, 21},
        {0, 1, 100, 21},
        {0, 0, 0, 23},
        {4, 250, 50, 25},
    };
    // Sizes follow from the defaults, 0 for the flags and 100 for both blanks. Traced for {4, 250,
    // 50}: all three differ, 19 + 3 * 2 = 25. For {0, 0, 0} only the blanks differ, 19 + 2 * 2 =
    // 23.
    for (const Case& c : cases)
    {
        esQues q;
        q.m_wIndex = 7;
        q.m_wFlags = c.flags;
        q.m_wBlank = c.blank;
        q.m_wBlankMin = c.blankMin;
        // The attribute block is written whatever it holds, so this 9 adds nothing to the expected
        // sizes.
        q.m_byAttrs[3] = 9;
        const std::vector<BYTE> bytes = Stored(q);
        EXPECT_EQ(bytes.size(), c.bytes) << c.flags << " " << c.blank << " " << c.blankMin;
        // The index takes two bytes with the low one first: 7, then 0.
        EXPECT_EQ(bytes[0], 7);
        EXPECT_EQ(bytes[1], 0);

        zMemory in;
        in.CopyFrom(bytes.data(), (unsigned)bytes.size());
        zArchive ar(&in, 1);
        esQues back;
        back.Serialize(ar, nullptr, 0);
        EXPECT_EQ(back.m_wIndex, 7);
        EXPECT_EQ(back.m_wFlags, c.flags);
        EXPECT_EQ(back.m_wBlank, c.blank);
        EXPECT_EQ(back.m_wBlankMin, c.blankMin);
        EXPECT_EQ(back.m_byAttrs[3], 9);
        EXPECT_EQ(back.m_byAttrs[8], 100);
    }
}

TEST(QuestionRecord, ACutRecordRaisesAndChangesNothing)
{
    esQues q;
    q.m_wFlags = 1;
    q.m_wBlank = 30;
    const std::vector<BYTE> bytes = Stored(q);
    for (size_t cut = 0; cut < bytes.size(); cut++)
    {
        zMemory in;
        in.CopyFrom(bytes.data(), (unsigned)cut);
        zArchive ar(&in, 1);
        esQues back;
        // 5 is neither the default 100 nor the stored 30, so both a reset and a half-finished read
        // would show here.
        back.m_wBlank = 5;
        EXPECT_THROW(back.Serialize(ar, nullptr, 0), int) << cut;
        EXPECT_EQ(back.m_wBlank, 5) << cut;
        EXPECT_EQ(back.m_wIndex, 0xFFFF) << cut;
    }
}
