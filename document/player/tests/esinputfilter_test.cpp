// The input filter: the followed contact and its stable id, mouse echoes of touch, the pen's
// range, the button slots and the bounded contact store.
#include <gtest/gtest.h>

#include <windows.h>

#include "document/player/touch/esinputfilter.h"

namespace
{
// The kind lives in the 0xF00 part of flags as a number, not as separate bits: kUp (0x300) equals
// kMove | kDown. It therefore has to be read as flags & 0xF00 and compared whole, as the pen and
// button tests do. kPrimary lies outside that part, and each sample handed to OnInput combines a
// kind with an optional button and this primary bit.
constexpr int kPrimary = 0x2000;
constexpr int kMove = 0x100, kDown = 0x200, kUp = 0x300, kActivate = 0x500, kEnter = 0x600, kLeave = 0x700;

// Value initialisation zeroes the TOUCHPOINT fields that are not set here, so no sample carries
// stray data.
TOUCHPOINT Sample(DWORD id, float x, float y, int flags, DWORD time)
{
    TOUCHPOINT s{};
    s.id = id;
    s.x = x;
    s.y = y;
    s.flags = flags;
    s.time = time;
    return s;
}

// Adds 0x1, the same bit the mouse helper takes for its first button. Touch(7, kDown, t) thus has
// flags 0x2201, exactly those of Mouse(kDown, 0x1, t); the two differ in id and position.
TOUCHPOINT Touch(DWORD id, int kind, DWORD time, bool primary = true, float x = 10, float y = 20)
{
    return Sample(id, x, y, kind | 0x1 | (primary ? kPrimary : 0), time);
}

// Mouse samples use id 0, are primary and sit at (50, 60). A touch or pen sample in these tests
// must therefore have a nonzero id, or it could not be told from the mouse.
TOUCHPOINT Mouse(int kind, int button, DWORD time)
{
    return Sample(0, 50, 60, kind | button | kPrimary, time);
}

// The shared echo value is static and outlives a filter object. It is zeroed on both sides of each
// test so that the result does not depend on which tests ran before.
class InputFilter : public ::testing::Test
{
protected:
    void SetUp() override { esInputFilter::SetSharedEcho(0); }
    void TearDown() override { esInputFilter::SetSharedEcho(0); }
    esInputFilter filter;
};

// The using declarations stand in a public section, so the store's operations can be called
// directly, without going through OnInput.
class OpenFilter : public esInputFilter
{
public:
    using esInputFilter::AddNew;
    using esInputFilter::Find;
    using esInputFilter::ITEM;
    using esInputFilter::Remove;
};
} // namespace

TEST_F(InputFilter, StartsIdle)
{
    EXPECT_EQ(filter.GetInputState(), 0);
    EXPECT_EQ(filter.IsMouseMode(), 0);
    EXPECT_EQ(filter.IsPenActive(), 0);
    EXPECT_EQ(filter.GetCount(), 0);
}

TEST_F(InputFilter, TouchFollowsAndHidesTheMouseEchoUntilHalfASecondAfterTheUp)
{
    // The sample needs a name because its address is compared with the answer below.
    const TOUCHPOINT down = Touch(7, kDown, 1000);
    const TOUCHPOINT* got = filter.OnInput(down);
    ASSERT_NE(got, nullptr);
    EXPECT_NE(got, &down) << "a started gesture answers with the filter's own copy";
    EXPECT_EQ(got->id, 7u);
    // Bit 0x2 stands for the press: it is gone after the up at 1300, where 0x1 remains, and
    // returns with the mouse press at 1900. Bit 0x4 joins it there, together with mouse mode.
    EXPECT_EQ(filter.GetInputState(), 0x3);
    EXPECT_EQ(filter.IsPenActive(), 1);

    EXPECT_EQ(filter.OnInput(Mouse(kDown, 0x1, 1200)), nullptr) << "the echo of the touch";
    const TOUCHPOINT* up = filter.OnInput(Touch(7, kUp, 1300, true, 15, 25));
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->id, 7u);
    EXPECT_EQ(up->x, 15);
    EXPECT_EQ(filter.GetCount(), 0);
    EXPECT_EQ(filter.GetInputState(), 0x1);

    // The up came at 1300, so 1700 is 400 ms later and still hidden, while 1900 is 600 ms later
    // and accepted. The two presses bracket the limit without pinning its exact millisecond.
    EXPECT_EQ(filter.OnInput(Mouse(kDown, 0x1, 1700)), nullptr) << "400 ms after the up is still an echo";
    const TOUCHPOINT* mouse = filter.OnInput(Mouse(kDown, 0x1, 1900));
    ASSERT_NE(mouse, nullptr);
    EXPECT_EQ(mouse->id, 0u);
    EXPECT_EQ(filter.IsMouseMode(), 1);
    EXPECT_EQ(filter.IsPenActive(), 0);
    EXPECT_EQ(filter.GetInputState(), 0x4 | 0x2 | 0x1);
}

TEST_F(InputFilter, ASecondFingerTakesOverUnderTheFirstFingersId)
{
    ASSERT_NE(filter.OnInput(Touch(7, kDown, 1000)), nullptr);
    // The answer mixes two contacts: the id of the first finger (7) with the position of the
    // second (30, 40). Whoever consumes the answers sees one unbroken gesture that jumps, not an
    // up and a new down.
    const TOUCHPOINT* takeover = filter.OnInput(Touch(9, kDown, 1010, true, 30, 40));
    ASSERT_NE(takeover, nullptr);
    EXPECT_EQ(takeover->id, 7u);
    EXPECT_EQ(takeover->x, 30);

    const TOUCHPOINT* move = filter.OnInput(Touch(9, kMove, 1020, true, 35, 45));
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->id, 7u);
    EXPECT_EQ(move->y, 45);
    EXPECT_EQ(filter.OnInput(Touch(7, kMove, 1030)), nullptr) << "the first finger is no longer followed";
    EXPECT_EQ(filter.OnInput(Touch(7, kUp, 1040)), nullptr);

    const TOUCHPOINT* up = filter.OnInput(Touch(9, kUp, 1050));
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->id, 7u);
    // The count must reach 0 although the up of contact 7 was answered with null. A sample that is
    // not passed on still has to take its contact out of the store.
    EXPECT_EQ(filter.GetCount(), 0);
    EXPECT_EQ(filter.GetInputState() & 0x2, 0);
}

TEST_F(InputFilter, PenRangeLeaveAndActivate)
{
    struct Case
    {
        TOUCHPOINT sample;
        bool answered;
        WORD state;
    };
    // The rows run in order on one filter and each builds on the state the row before left: 0x8 on
    // entering, 0x9 after the first move, unchanged by activate, 0 after leaving. They can't be
    // reordered or run singly.
    const Case cases[] = {
        {Sample(5, 1, 1, kEnter | kPrimary, 100), false, 0x8},
        // In range and seen.
        {Sample(5, 2, 2, kMove | kPrimary, 110), true, 0x9},
        {Sample(5, 2, 2, kActivate | kPrimary, 120), false, 0x9},
        {Sample(5, 2, 2, kLeave | kPrimary, 130), false, 0x0},
    };
    for (const Case& c : cases)
    {
        const TOUCHPOINT* got = filter.OnInput(c.sample);
        EXPECT_EQ(got != nullptr, c.answered) << "kind " << std::hex << (c.sample.flags & 0xF00);
        if (got)
        {
            EXPECT_EQ(got, &c.sample) << "a hovering pen is passed on unchanged";
        }
        EXPECT_EQ(filter.GetInputState(), c.state) << "kind " << std::hex << (c.sample.flags & 0xF00);
    }
}

TEST_F(InputFilter, ASecondButtonDragHoldsItsSlotUntilItsUp)
{
    const TOUCHPOINT* first = filter.OnInput(Mouse(kDown, 0x2, 1000));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, 0u);
    EXPECT_EQ(filter.GetInputState() & 0x2, 0x2);
    // The slot was taken at 1000 and no up has come, so a repeated down of the same button gets no
    // answer.
    EXPECT_EQ(filter.OnInput(Mouse(kDown, 0x2, 1010)), nullptr);
    const TOUCHPOINT* drag = filter.OnInput(Mouse(kMove, 0x2, 1020));
    ASSERT_NE(drag, nullptr);
    const TOUCHPOINT* up = filter.OnInput(Mouse(kUp, 0x2, 1030));
    ASSERT_NE(up, nullptr);
    // (DWORD)-1 is 0xFFFFFFFF. The down was answered with id 0, so the down and the up of a
    // second-button drag can't be matched by id.
    EXPECT_EQ(up->id, (DWORD)-1);
    EXPECT_EQ(up->flags & 0xF00, kUp);
    EXPECT_EQ(filter.GetInputState() & 0x2, 0);
    EXPECT_NE(filter.OnInput(Mouse(kDown, 0x2, 1040)), nullptr) << "the slot is free again";
    // The second button is down again since 1040 at this point, which shows that one held slot
    // does not block the other.
    EXPECT_NE(filter.OnInput(Mouse(kDown, 0x10, 1050)), nullptr) << "the third button has its own slot";
    EXPECT_EQ(filter.OnInput(Sample(4, 1, 1, kDown | 0x2, 1060)), nullptr) << "not primary";
}

TEST_F(InputFilter, AButtonlessMouseMoveComesBackUnchanged)
{
    // The answer can be the address of the caller's own sample, so it is good for no longer than
    // that sample lives. Keep the sample in a variable when the answer is to be read or compared.
    const TOUCHPOINT move = Mouse(kMove, 0, 1000);
    EXPECT_EQ(filter.OnInput(move), &move);
    EXPECT_EQ(filter.IsMouseMode(), 1);
    const TOUCHPOINT leave = Mouse(kLeave, 0, 1010);
    EXPECT_EQ(filter.OnInput(leave), nullptr);
    EXPECT_EQ(filter.GetInputState(), 0);
}

TEST_F(InputFilter, AMouseClickDuringAContactThatLostItsUpDropsTheContact)
{
    ASSERT_NE(filter.OnInput(Touch(7, kDown, 1000)), nullptr);
    EXPECT_EQ(filter.OnInput(Mouse(kDown, 0x1, 1100)), nullptr);
    EXPECT_EQ(filter.OnInput(Mouse(kUp, 0x1, 1150)), nullptr);
    // One hidden press and release during the contact bring the shared value to 3. The next press,
    // at 1200, is the one that drops contact 7, yet it is itself still hidden; the press at 1600
    // is the first to get through.
    EXPECT_EQ(esInputFilter::GetSharedEcho(), 3);
    EXPECT_EQ(filter.OnInput(Mouse(kDown, 0x1, 1200)), nullptr);
    EXPECT_EQ(filter.GetCount(), 0);
    EXPECT_EQ(filter.OnInput(Touch(7, kMove, 1250)), nullptr) << "the dropped contact is no longer followed";
    EXPECT_NE(filter.OnInput(Mouse(kDown, 0x1, 1600)), nullptr);
    EXPECT_EQ(filter.IsMouseMode(), 1);
}

TEST_F(InputFilter, NonPrimarySamplesPassOnlyDuringPenOrTouch)
{
    // The same kind of sample is refused here and passed below; the difference is contact 7, which
    // goes down in between.
    const TOUCHPOINT before = Touch(8, kMove, 900, false);
    EXPECT_EQ(filter.OnInput(before), nullptr);
    ASSERT_NE(filter.OnInput(Touch(7, kDown, 1000)), nullptr);
    const int kinds[] = {kDown, kMove, kUp, 0x400};
    for (int kind : kinds)
    {
        const TOUCHPOINT other = Touch(8, kind, 1010, false);
        EXPECT_EQ(filter.OnInput(other), &other) << std::hex << kind;
    }
    // Entering is the exception: without the primary bit it gets no answer even while contact 7 is
    // held.
    const TOUCHPOINT enter = Sample(8, 0, 0, kEnter, 1020);
    EXPECT_EQ(filter.OnInput(enter), nullptr);
}

TEST(InputFilterStore, HoldsFifteenContactsAndSwapsOrderOnRemove)
{
    OpenFilter store;
    // AddNew returns the position taken, so ids 1 to 15 land at positions 0 to 14.
    for (DWORD id = 1; id <= 15; id++) EXPECT_EQ(store.AddNew(Touch(id, kDown, 100)), (int)id - 1);
    EXPECT_EQ(store.AddNew(Touch(16, kDown, 100)), -1) << "a sixteenth contact is refused";
    EXPECT_EQ(store.Find(16), -1);
    EXPECT_EQ(store.Find(3), 2);
    // Id 3 sits at position 2. The last contact, id 15 from position 14, fills the gap, so a
    // position kept from before a Remove may name another contact afterwards.
    store.Remove(2);
    EXPECT_EQ(store.GetCount(), 14);
    EXPECT_EQ(store.ITEM(2).id, 15u) << "the last contact moves into the freed position";
    EXPECT_EQ(store.Find(3), -1);
    // With 14 contacts the valid positions are 0 to 13. Position 14 was in use a moment ago, and
    // only the count rules it out now; the next AddNew takes it again.
    store.Remove(14);
    EXPECT_EQ(store.GetCount(), 14) << "a position at or above the count is ignored";
    EXPECT_EQ(store.AddNew(Touch(20, kDown, 100)), 14);
    EXPECT_EQ(store.ITEM(14).id, 20u);
    EXPECT_EQ(store.Find(1), 0);
    store.Clear();
    EXPECT_EQ(store.Find(1), -1);
}
