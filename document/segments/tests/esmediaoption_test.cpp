// The media segments' playback options through the property bag: what each option record
// reports (silence and looping as boxes beside a usable volume and count), and what the changed
// items write back, untouched items leaving their fields alone.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "document/core/esprop.h"
#include "document/segments/esmediaoption.h"

namespace
{
// Reads an item as an int. A missing item gives -1, so an expected -1 in the tables below stands
// for an item the group doesn't hold.
int Value(esPropGroup* group, WORD id)
{
    esPropItem* item = group->Find(id);
    return item ? item->GetIntValue() : -1;
}
} // namespace

TEST(MediaOption, EachRecordReportsItsItems)
{
    // The option word packs its fields by position. In 0x00026375 the upper half holds the count
    // 2, the next byte 0x63 the volume 99, and the high digit of 0x75 the delay 7. The low digit 5
    // sets bit 0 (autoplay) and bit 2 (across pages), and leaves bit 1 (auto end) clear.
    struct Case
    {
        DWORD option;
        BOOL video;
        int autoplay, autoEnd, cross, silence, loop, volume, delay, count, clear;
    } cases[] = {
        // The default: volume 50, one play.
        {ES_MEDIA_OPTION_DEFAULT, TRUE, 0, 0, 0, 0, 0, 50, 0, 1, 0},
        // Silence is volume 0, shown as 100 with the silence box; looping is count 0, shown as one play.
        {0x00000000, FALSE, 0, 0, 0, 1, 1, 100, 0, 1, -1},
        {0x000F6407, TRUE, 1, 1, 1, 0, 0, 100, 0, 15, 0},
        {0x00026375, FALSE, 1, 0, 1, 0, 0, 99, 7, 2, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.option);
        esPropManager bag;
        esMediaOptionLoadProp(&bag, c.option, c.video);
        esPropGroup* group = bag.FindGroup(0x0900);
        // Must stop the test here, because Value dereferences the group without a check.
        ASSERT_NE(nullptr, group);
        EXPECT_EQ(c.autoplay, Value(group, 0x0901));
        EXPECT_EQ(c.autoEnd, Value(group, 0x0904));
        EXPECT_EQ(c.cross, Value(group, 0x0906));
        EXPECT_EQ(c.silence, Value(group, 0x0907));
        EXPECT_EQ(c.loop, Value(group, 0x0908));
        EXPECT_EQ(c.volume, Value(group, 0x0905));
        EXPECT_EQ(c.delay, Value(group, 0x0902));
        EXPECT_EQ(c.count, Value(group, 0x0903));
        EXPECT_EQ(c.clear, Value(group, 0x0909));
    }
}

TEST(MediaOption, ChangedItemsWriteTheirFieldsBack)
{
    // The changes are applied in the order listed and saved once. Autoplay and a delay of 5 turn
    // the low byte 0x00 into 0x51, while volume 0x32 and count 1 stay.
    struct Case
    {
        const char* what;
        DWORD before;
        std::vector<std::pair<WORD, int>> changes;
        DWORD after;
    } cases[] = {
        {"nothing changed", 0x00013200, {}, 0x00013200},
        {"autoplay with a delay", 0x00013200, {{0x0901, 1}, {0x0902, 5}}, 0x00013251},
        {"autoplay off clears the delay", 0x00013251, {{0x0901, 0}}, 0x00013200},
        {"a delay without autoplay is dropped", 0x00013200, {{0x0902, 5}}, 0x00013200},
        {"loop on clears the count and auto end", 0x00033202, {{0x0908, 1}}, 0x00003200},
        {"loop off starts at one play, then the count", 0x00003200, {{0x0908, 0}, {0x0903, 4}}, 0x00043200},
        {"silence", 0x00013200, {{0x0907, 1}}, 0x00010000},
        {"sound again at full volume", 0x00010000, {{0x0907, 0}}, 0x00016400},
        {"a volume while silent is dropped", 0x00010000, {{0x0905, 30}}, 0x00010000},
        {"a volume", 0x00013200, {{0x0905, 30}}, 0x00011E00},
        {"across pages and auto end", 0x00013200, {{0x0906, 1}, {0x0904, 1}}, 0x00013206},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        esPropManager bag;
        esMediaOptionLoadProp(&bag, c.before, FALSE);
        esPropGroup* group = bag.FindGroup(0x0900);
        for (auto [id, value] : c.changes) group->UpdateItem(id, value, 1);
        // Starts from the old record because the save works on the word passed in: the fields of
        // untouched items must come through from it.
        DWORD option = c.before;
        EXPECT_EQ(1, esMediaOptionSaveProp(&bag, option));
        EXPECT_EQ(c.after, option) << std::hex << option;
    }
    // A bag that was never loaded has no media group: the save answers 0 and leaves the word as it
    // was.
    esPropManager empty;
    DWORD option = 0x1234;
    EXPECT_EQ(0, esMediaOptionSaveProp(&empty, option));
    EXPECT_EQ(0x1234u, option);
}
