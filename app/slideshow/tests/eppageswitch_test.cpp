// What the page-transition and page-play dialogs read from a page's slide settings and write
// back, and the default switch mode they store.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/slideshow/eppageswitch.h"
#include "ui/controls/xprofile.h"
#include "ui/tests/uifixture.h"

using namespace eppageswitch;

namespace
{
// Builds settings from raw words. wEffect has the effect id in its low byte and the speed in steps
// above it; wNext has the rate in bits 0-5, the switch mode in bits 8-9 and the delay in bits
// 10-13; dwValue has the second effect in bits 16-23.
tag_SLIDEINFO Info(WORD effect, WORD next, DWORD value)
{
    tag_SLIDEINFO info;
    info.wEffect = effect;
    info.wNext = next;
    info.dwValue = value;
    return info;
}
} // namespace

TEST(PageSwitch, StoredEffectIdsSelectTheirEntries)
{
    struct Case
    {
        // Ids 0 to 57 are their own entries and 255 is the random one, entry 58. The ids between
        // fall back to entry 0, even id 58, which must not be taken for the random entry of that
        // number.
        int id, entry;
    } cases[] = {{0, 0}, {1, 1}, {54, 54}, {57, 57}, {58, 0}, {79, 0}, {200, 0}, {254, 0}, {255, 58}};
    for (const Case& c : cases) EXPECT_EQ(EntryFromEffect(c.id), c.entry) << "id " << c.id;
    for (int e = 0; e < kRandomEntry; ++e) EXPECT_EQ(EffectFromEntry(e), e);
    EXPECT_EQ(EffectFromEntry(kRandomEntry), 255);
}

TEST(PageSwitch, EntryNamesRunInBlocksOfTenTwentyApart)
{
    EXPECT_EQ(EntryNameString(0), 3420u);
    EXPECT_EQ(EntryNameString(9), 3429u);
    EXPECT_EQ(EntryNameString(10), 3440u);
    // Entry e is 3420 + 20 * (e / 10) + e % 10: for 29 that is 3420 + 40 + 9.
    EXPECT_EQ(EntryNameString(29), 3469u);
    EXPECT_EQ(EntryNameString(49), 3509u);
    EXPECT_EQ(EntryNameString(50), 3520u);
    EXPECT_EQ(EntryNameString(58), 3528u);
    EXPECT_EQ(SpeedNameString(0), 3539u);
    EXPECT_EQ(SpeedNameString(3), 3542u);
}

TEST(PageSwitch, SpeedsOtherThanTheListedOnesReadAsTheDefault)
{
    struct Case
    {
        // The list order is 25, 15, 30, 45 steps, not sorted by size. Other values select entry 0
        // and are saved as 25, so reading and saving a stored 20 changes it.
        int steps, entry, saved;
    } cases[] = {{25, 0, 25}, {15, 1, 15}, {30, 2, 30}, {45, 3, 45}, {20, 0, 25}, {0, 0, 25}, {255, 0, 25}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(SpeedEntryFromSteps(c.steps), c.entry) << c.steps;
        EXPECT_EQ(StepsFromSpeedEntry(SpeedEntryFromSteps(c.steps)), c.saved) << c.steps;
    }
}

TEST(PageSwitch, TransitionReadsBothEffectsSpeedAndDelay)
{
    tag_SLIDEINFO info = Info(0x14FF, (7 << 10) | 0x0105, 0x00C8ABCD); // speed 20, random, delay 7
    TransitionChoice c = ReadTransition(&info);
    EXPECT_EQ(c.first, kRandomEntry);
    EXPECT_EQ(c.second, 0); // 200 past the list
    EXPECT_EQ(c.speed, 0);
    EXPECT_TRUE(c.delayOn);
    EXPECT_EQ(c.delay, 7);

    // Without settings the delay is off but its value is 1, since a stored delay of 0 means off.
    TransitionChoice none = ReadTransition(nullptr);
    EXPECT_EQ(none.first, 0);
    EXPECT_EQ(none.speed, 0);
    EXPECT_FALSE(none.delayOn);
    EXPECT_EQ(none.delay, 1);
}

TEST(PageSwitch, TransitionSavesItsBitsAndKeepsTheRest)
{
    // Every bit of word 1 outside the delay set, word 2 a pattern.
    tag_SLIDEINFO info = Info(0x1405, 0xC3FF, 0x0003BEEF);
    TransitionChoice c = ReadTransition(&info);
    // 0xC3FF has bits 10-13 clear, which reads as no delay.
    EXPECT_FALSE(c.delayOn);
    c.delayOn = true;
    c.delay = 5;
    c.second = kRandomEntry;
    tag_SLIDEINFO out = BuildTransition(&info, c);
    EXPECT_EQ(out.wEffect, 0x1905); // speed 20 saved as 25
    EXPECT_EQ(out.wNext, 0xC3FF | (5 << 10));
    // The random entry goes in as 255 in bits 16-23, and the low word 0xBEEF stays as it was.
    EXPECT_EQ(out.dwValue, 0x00FFBEEFu);

    // The box clear: no delay whatever the edit shows.
    c.delayOn = false;
    c.delay = 9;
    // This call starts from out, whose delay bits hold 5, so they have to be cleared and not just
    // left alone.
    EXPECT_EQ(BuildTransition(&out, c).wNext, 0xC3FF);
}

TEST(PageSwitch, ADelayPastFourBitsIsNotCutToItsLowBits)
{
    tag_SLIDEINFO info = Info(0x1900, 0, 0);
    TransitionChoice c;
    c.delayOn = true;
    c.delay = 20; // would be stored as 4 if only cut to four bits
    // The limit has to come before the shift: 20 << 10 would also set bit 14, which is outside the
    // delay.
    EXPECT_EQ((BuildTransition(&info, c).wNext >> 10) & 0xF, kDelayMax);
    c.delay = 15;
    EXPECT_EQ((BuildTransition(&info, c).wNext >> 10) & 0xF, 15);
    EXPECT_EQ(kDelayMax, 15);
}

TEST(PageSwitch, TransitionWithoutSettingsStartsFromTheDefaults)
{
    // The default is a static that other tests share, so it is put back right after the call.
    int saved = tag_SLIDEINFO::def_next_mode;
    tag_SLIDEINFO::def_next_mode = 1;
    TransitionChoice c;
    c.first = 54;
    c.speed = 3;
    tag_SLIDEINFO out = BuildTransition(nullptr, c);
    tag_SLIDEINFO::def_next_mode = saved;
    EXPECT_EQ(out.wEffect, (45 << 8) | 54);
    // Mode 1 in bits 8-9 is 0x0100; the rate and delay bits stay 0.
    EXPECT_EQ(out.wNext, 0x0100);
    EXPECT_EQ(out.dwValue, 0u);
}

TEST(PageSwitch, PagePlayReadsRateSwitchModeAndSkipCode)
{
    tag_SLIDEINFO info = Info(0, 0x0200 | 12, 0);
    PagePlayChoice c = ReadPagePlay(info, 0x8007, 12);
    // The rate counts as custom because its bits are set, not because it differs from the third
    // argument, which is 12 here as well. That argument fills fps when the bits are 0, as with 25
    // in the second case.
    EXPECT_TRUE(c.customFps);
    EXPECT_EQ(c.fps, 12);
    EXPECT_EQ(c.switchMode, 2);
    // Bit 15 of the skip code marks a chosen page and the rest is its id, so 0x8007 is page 7. A
    // small code such as 3 is the list choice itself.
    EXPECT_EQ(c.next, kChosenPage);
    EXPECT_EQ(c.pageId, 7);

    PagePlayChoice d = ReadPagePlay(Info(0, 0x0100, 0), 3, 25);
    EXPECT_FALSE(d.customFps);
    EXPECT_EQ(d.fps, 25);
    EXPECT_EQ(d.switchMode, 1);
    EXPECT_EQ(d.next, 3);
}

TEST(PagePlay, SavesRateAndSwitchModeAndKeepsTheRest)
{
    tag_SLIDEINFO info = Info(0x1234, 0xFFFF, 0x89ABCDEF);
    PagePlayChoice c;
    c.customFps = false;
    c.fps = 12;
    c.switchMode = 1;
    tag_SLIDEINFO out = BuildPagePlay(info, c);
    // 0xFCC0 leaves out bits 0-5 and 8-9, the two fields written here. With customFps off, the 12
    // in fps is ignored.
    EXPECT_EQ(out.wNext, 0xFCC0 | 0x0100); // bits 0-5 zero: the background page's rate
    EXPECT_EQ(out.wEffect, 0x1234);
    EXPECT_EQ(out.dwValue, 0x89ABCDEFu);
    c.customFps = true;
    EXPECT_EQ(BuildPagePlay(info, c).wNext, 0xFCC0 | 0x0100 | 12);
}

TEST(PagePlay, SkipCodes)
{
    PagePlayChoice c;
    // Starts at a value that none of the choices below yields, so a call that does not write it is
    // noticed.
    WORD code = 0xFFFF;
    for (int next = 0; next < kChosenPage; ++next)
    {
        c.next = next;
        ASSERT_TRUE(SkipCodeFor(c, &code));
        EXPECT_EQ(code, next);
    }
    c.next = kChosenPage;
    c.pageId = 7;
    ASSERT_TRUE(SkipCodeFor(c, &code));
    EXPECT_EQ(code, 0x8007);
    c.pageId = -1; // none chosen: the dialog stays open with its message
    // A refused choice must leave the caller's code alone, which the preset value makes visible.
    code = 0x1234;
    EXPECT_FALSE(SkipCodeFor(c, &code));
    EXPECT_EQ(code, 0x1234);
}

TEST(PagePlay, SetAsDefaultStoresTheSwitchModeNotTheNextPageChoice)
{
    uitest::UserFolders folders;
    int saved = tag_SLIDEINFO::def_next_mode;
    tag_SLIDEINFO::def_next_mode = 0;
    xProfile profile;
    EXPECT_FALSE(StoreDefaultSwitchMode(profile, 0)); // unchanged: nothing written
    // 77 is the fallback for a missing key, so getting it back means that nothing was stored.
    EXPECT_EQ((int)profile.GetInt(u"Settings", u"SwitchMode", 77), 77);
    EXPECT_TRUE(StoreDefaultSwitchMode(profile, 2));
    EXPECT_EQ(tag_SLIDEINFO::def_next_mode, 2);
    // A second profile object reads the value back, so it has to be kept outside the first one.
    EXPECT_EQ((int)xProfile().GetInt(u"Settings", u"SwitchMode", 77), 2);
    // New pages take it in their switch-mode bits.
    tag_SLIDEINFO fresh;
    fresh.SetAsDefault();
    EXPECT_EQ(fresh.GetNextMode(), 2);
    tag_SLIDEINFO::def_next_mode = saved;
}
