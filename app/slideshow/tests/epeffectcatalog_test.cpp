// The effect catalogue: its positions, option lists, names and the stored words of an effect.
#include <gtest/gtest.h>

#include <string>

#include "app/slideshow/epeffectcatalog.h"

namespace
{
// One position of the catalogue with what kinds 0 and 2 are expected to give for it. Both kinds
// share the id, while the name string and the option list may differ: name0 and list0 are for kind
// 0, name2 and list2 for kind 2. A list of -1 means that the effect has no options.
struct Position
{
    int group, index;
    WORD id;
    WORD name0, name2;
    int list0, list2;
};
// Every position of kinds 0 and 2.
const Position kPositions[] = {
    {0, 0, 0x2000, 3545, 3545, 7, 7},    {0, 1, 0x2001, 3546, 3546, 4, 4},    {0, 2, 0x0002, 3547, 3629, -1, -1},
    {0, 3, 0x1003, 3548, 3640, 2, 3},    {0, 4, 0x2004, 3549, 3549, 6, 6},    {0, 5, 0x1103, 3550, 3641, 2, 3},
    {0, 6, 0x2005, 3551, 3551, 5, 5},    {0, 7, 0x2006, 3552, 3552, 6, 6},    {0, 8, 0x2007, 3553, 3553, 8, 8},
    {0, 9, 0x2008, 3554, 3554, 9, 9},    {0, 10, 0x2009, 3555, 3555, 10, 10}, {0, 11, 0x300A, 3556, 3642, 0, 1},
    {0, 12, 0x000B, 3557, 3557, -1, -1}, {0, 13, 0x200C, 3558, 3558, -1, -1}, {0, 14, 0x200D, 3559, 3559, 6, 6},
    {0, 15, 0x200E, 3560, 3560, -1, -1}, {0, 16, 0x000F, 3561, 3561, -1, -1}, {0, 17, 0x2010, 3562, 3643, -1, -1},
    {0, 18, 0x2011, 3563, 3563, 6, 6},   {1, 0, 0x4002, 3564, 3564, -1, -1},  {1, 1, 0x5012, 3566, 3566, -1, -1},
    {1, 2, 0x5013, 3568, 3568, -1, -1},  {1, 3, 0x5014, 3569, 3644, 7, 7},    {1, 4, 0x8031, 3626, 3626, 13, 13},
    {2, 0, 0x5015, 3580, 3580, -1, -1},  {2, 1, 0x1012, 3565, 3565, -1, -1},  {2, 2, 0x3016, 3581, 3645, -1, -1},
    {2, 3, 0x5017, 3582, 3585, -1, -1},  {2, 4, 0x1018, 3583, 3646, 7, 7},    {2, 5, 0x5019, 3584, 3647, -1, -1},
    {2, 6, 0x1013, 3567, 3567, -1, -1},  {2, 7, 0x501A, 3585, 3582, -1, -1},  {2, 8, 0x501B, 3586, 3648, 7, 7},
    {2, 9, 0x001D, 3587, 3587, -1, -1},  {2, 10, 0x5014, 3569, 3644, 7, 7},   {2, 11, 0x101F, 3588, 3588, -1, -1},
    {3, 0, 0x1020, 3589, 3589, -1, -1},  {3, 1, 0x1021, 3600, 3600, -1, -1},  {3, 2, 0x5022, 3601, 3601, -1, -1},
    {3, 3, 0x5023, 3602, 3602, -1, -1},  {3, 4, 0x1024, 3603, 3603, 11, 12},  {3, 5, 0x5025, 3604, 3604, -1, -1},
    {3, 6, 0x5026, 3605, 3605, -1, -1},  {3, 7, 0x1027, 3606, 3606, -1, -1},  {3, 8, 0x1028, 3607, 3607, -1, -1},
    {3, 9, 0x5029, 3608, 3649, -1, -1},  {3, 10, 0x502A, 3609, 3660, -1, -1}, {3, 11, 0x102B, 3620, 3620, -1, -1},
    {3, 12, 0x502C, 3621, 3621, -1, -1}, {3, 13, 0x102D, 3622, 3622, -1, -1}, {3, 14, 0x102E, 3623, 3623, -1, -1},
    {3, 15, 0x502F, 3624, 3624, -1, -1}, {3, 16, 0x1030, 3625, 3625, -1, -1}, {3, 17, 0x1032, 3627, 3628, -1, -1},
};
} // namespace

TEST(EffectCatalogue, EveryPositionOfTheEntranceAndExitLists)
{
    // 19 + 5 + 12 + 18 positions in the four groups. The check stops the test if a row is lost
    // from the table, since the loop below would pass without it.
    ASSERT_EQ(sizeof kPositions / sizeof kPositions[0], 54u);
    for (const Position& p : kPositions)
    {
        // The position code carries the group above the low byte and the index in it: group 1,
        // index 3 gives 259, which must map to 0x5014.
        const int code = p.group * 256 + p.index;
        for (int kind : {0, 2})
        {
            EXPECT_EQ(EffectIdOf(kind, code), p.id) << kind << " " << code;
            // Names and lists are looked up by id, not by position, so 0x5014, which stands at
            // both 259 and 522, has to carry the same names and list in its two rows.
            EXPECT_EQ(EffectNameString(kind, p.id), kind == 0 ? p.name0 : p.name2) << kind << " " << std::hex << p.id;
            EXPECT_EQ(EffectOptionList(kind, p.id), kind == 0 ? p.list0 : p.list2) << kind << " " << std::hex << p.id;
        }
    }
    const int counts[4] = {19, 5, 12, 18};
    for (int g = 0; g < 4; g++)
    {
        EXPECT_EQ(EffectGroupCount(0, g), counts[g]);
        EXPECT_EQ(EffectGroupCount(2, g), counts[g]);
        // Kind 1 has its two effects in group 0 and leaves the other groups empty.
        EXPECT_EQ(EffectGroupCount(1, g), g == 0 ? 2 : 0);
    }
}

TEST(EffectCatalogue, EmphasisAndPositionsOutsideTheCatalogue)
{
    EXPECT_EQ(EffectIdOf(1, 0), 0x1070);
    EXPECT_EQ(EffectIdOf(1, 1), 0x1071);
    EXPECT_EQ(EffectNameString(1, 0x1070), 3661);
    EXPECT_EQ(EffectNameString(1, 0x1071), 3662);
    struct Case
    {
        // Codes such as 256 + 5 lie just past an end: group 1 has five entries and this asks for a
        // sixth. The answer is 0, an id that no row of the table uses, so a caller can test for
        // it.
        int kind, code;
    } outside[] = {{1, 2}, {1, 256}, {0, 19}, {2, 19}, {0, 256 + 5}, {0, 2 * 256 + 12}, {0, 3 * 256 + 18},
                   {0, 4 * 256}, {0, -1}, {3, 0}, {-1, 0}};
    for (const Case& c : outside) EXPECT_EQ(EffectIdOf(c.kind, c.code), 0) << c.kind << " " << c.code;
}

TEST(EffectCatalogue, OptionListsByKind)
{
    struct Case
    {
        // For kind 1 an effect whose list differs between kinds 0 and 2 gives -1, as with 0x1003,
        // while a shared list still comes back, as with 0x2001. The ids 0x0018, 0x001B and 0x0011
        // lack the high nibble of their table rows and still find the lists of 0x1018, 0x501B and
        // 0x2011.
        int kind, id, list;
    } cases[] = {{0, 0x1003, 2}, {2, 0x1003, 3}, {0, 0x300A, 0}, {2, 0x300A, 1}, {1, 0x1003, -1}, {1, 0x300A, -1},
                 {1, 0x1024, -1}, {1, 0x2001, 4}, {1, 0x8031, 13}, {0, 0x1070, -1}, {0, 0x0018, 7}, {2, 0x001B, 7},
                 {0, 0x0011, 6}, {0, 0x00FF, -1}};
    for (const Case& c : cases) EXPECT_EQ(EffectOptionList(c.kind, c.id), c.list) << c.kind << " " << std::hex << c.id;

    struct Lists
    {
        // Lists 0 and 1, 2 and 3, and 11 and 12 agree in caption and count, so the first entry is
        // what tells a kind 0 list from its kind 2 partner.
        int list;
        WORD caption;
        int count;
        WORD first;
    } lists[] = {{0, 3664, 4, 3665}, {1, 3664, 4, 3683}, {2, 3664, 8, 3665}, {3, 3664, 8, 3683}, {8, 3721, 5, 3722},
                 {11, 3664, 2, 3666}, {12, 3664, 2, 3685}, {13, 3664, 2, 3789}};
    for (const Lists& l : lists)
    {
        WORD caption = 0;
        const WORD* entries = nullptr;
        // A wrong count must end the test here, because entries may still be null and is read
        // below.
        ASSERT_EQ(EffectOptionStrings(l.list, &caption, &entries), l.count) << l.list;
        EXPECT_EQ(caption, l.caption);
        EXPECT_EQ(entries[0], l.first);
    }
    // -1 and 14 are the nearest numbers outside lists 0 to 13. The null outputs require the range
    // to be checked before anything is written through them.
    EXPECT_EQ(EffectOptionStrings(-1, nullptr, nullptr), -1);
    EXPECT_EQ(EffectOptionStrings(14, nullptr, nullptr), -1);
    EXPECT_EQ(std::u16string(FillEffectOptions(-1, nullptr)), u"") << "no list, no caption";
}

TEST(EffectCatalogue, UnknownEffectsAndKinds)
{
    struct Case
    {
        // 0x2000 and 0x1003 are known ids of kinds 0 and 2 and fail here because kind 1 does not
        // have them.
        int kind, id;
    } unknown[] = {{0, 0x1234}, {2, 0x0000}, {1, 0x2000}, {1, 0x1003}, {3, 0x2000}, {-1, 0x1070}};
    for (const Case& c : unknown)
    {
        // The string number reports failure as 0, while the text form replaces it with a readable
        // fallback.
        EXPECT_EQ(EffectNameString(c.kind, c.id), 0) << c.kind << " " << std::hex << c.id;
        EXPECT_EQ(std::u16string(EffectName(c.kind, c.id)), u"Unknown type") << c.kind << " " << std::hex << c.id;
    }
    EXPECT_EQ(std::u16string(EffectNameAt(1, 5)), u"Unknown type");
    EXPECT_EQ(std::u16string(EffectKindName(3)), u"");
    EXPECT_EQ(std::u16string(EffectKindName(-1)), u"");
}

TEST(EffectCatalogue, TheStoredWordsDropBitEightOfAnId)
{
    // Word 0 holds the id's low byte, word 1 its high nibble: 0x1103 is stored as 0x1003.
    tag_ANIMAT_EFFECT t;
    const WORD id = 0x1103;
    // Kind 2 in bits 0-3, option 3 from bit 4 and the id's low byte 0x03 above them make 0x0332.
    t.w[0] = (WORD)(2 | (3 << 4) | ((id & 0xFF) << 8));
    // High nibble 1, repeat 7 from bit 4 and the gradient flag at bit 14 make 0x4071. Bits 8-11 of
    // the id have no place in either word, and 0x1003 has its own names in the table, so the
    // reloaded effect shows a different name.
    t.w[1] = (WORD)((id >> 12) | (7 << 4) | (1 << 14));
    EXPECT_EQ(t.GetId(), 0x1003);
    EXPECT_EQ(t.GetKind(), 2);
    EXPECT_EQ(t.GetOption(), 3);
    EXPECT_EQ(t.GetRepeat(), 7);
    EXPECT_EQ(t.IsGradient(), 1);
    EXPECT_EQ(tag_ANIMAT_EFFECT::FromDword(t.ToDword()).GetId(), 0x1003);
}
