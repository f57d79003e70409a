// Touch contacts from XInput2 as touch samples: hundredths of a pixel, the primary contact, the
// window a contact began on, and the bound on contacts held at once.
#include "platform/x11/src/x11_touch.h"

#include <gtest/gtest.h>

namespace
{
HWND Window(uintptr_t n)
{
    // The handle is made from a small integer and serves here only as an identity to compare, so
    // it must never be dereferenced.
    return reinterpret_cast<HWND>(n);
}
} // namespace

TEST(X11Touch, ContactsBecomeSamplesOnTheWindowTheyBeganOn)
{
    x11::XTouchContacts contacts;
    TOUCHINPUT in{};
    HWND target = nullptr;
    ASSERT_TRUE(contacts.Translate(x11::XTouchBegin, 41, 10.25, 20.5, 1000, Window(1), &in, &target));
    EXPECT_EQ(target, Window(1));
    // Positions are scaled by 100: 10.25 becomes 1025 and 20.5 becomes 2050. Both inputs are exact
    // in binary, so the checks do not depend on a rounding mode.
    EXPECT_EQ(in.x, 1025);
    EXPECT_EQ(in.y, 2050);
    EXPECT_EQ(in.dwID, 41u);
    EXPECT_EQ(in.dwTime, 1000u);
    EXPECT_EQ(in.dwFlags, (DWORD)(TOUCHEVENTF_DOWN | TOUCHEVENTF_PRIMARY));

    ASSERT_TRUE(contacts.Translate(x11::XTouchBegin, 42, 300, 300, 1005, Window(2), &in, &target));
    EXPECT_EQ(in.dwFlags, (DWORD)TOUCHEVENTF_DOWN) << "the second contact is not primary";
    // The window passed in differs from the one contact 41 began on, so a target taken from this
    // argument would fail the check below.
    ASSERT_TRUE(contacts.Translate(x11::XTouchUpdate, 41, 500, 600, 1010, Window(2), &in, &target));
    EXPECT_EQ(target, Window(1)) << "a moving contact stays with its window";
    EXPECT_EQ(in.dwFlags, (DWORD)(TOUCHEVENTF_MOVE | TOUCHEVENTF_PRIMARY));
    // An end may arrive with a null window, because the target comes from the contact's begin.
    ASSERT_TRUE(contacts.Translate(x11::XTouchEnd, 41, 500, 600, 1020, nullptr, &in, &target));
    EXPECT_EQ(in.dwFlags, (DWORD)(TOUCHEVENTF_UP | TOUCHEVENTF_PRIMARY));
    EXPECT_EQ(contacts.GetCount(), 1);

    // Contact 42 is still held, so the primary role that ended with 41 passes neither to it nor to
    // this newcomer.
    ASSERT_TRUE(contacts.Translate(x11::XTouchBegin, 43, 1, 1, 1030, Window(1), &in, &target));
    EXPECT_EQ(in.dwFlags & TOUCHEVENTF_PRIMARY, 0u) << "no new primary while a contact is down";
    EXPECT_FALSE(contacts.Translate(x11::XTouchUpdate, 99, 1, 1, 1040, Window(1), &in, &target)) << "unknown";
    EXPECT_FALSE(contacts.Translate(x11::XTouchEnd, 41, 1, 1, 1040, Window(1), &in, &target)) << "already up";
    EXPECT_FALSE(contacts.Translate(x11::XTouchBegin, 43, 1, 1, 1040, Window(1), &in, &target)) << "already down";
    // Id 44 is new and there is room for it, which leaves the null window as the reason for
    // refusal.
    EXPECT_FALSE(contacts.Translate(x11::XTouchBegin, 44, 1, 1, 1040, nullptr, &in, &target)) << "on no window";
}

TEST(X11Touch, FifteenContactsAtOnceAndTheSixteenthIgnored)
{
    x11::XTouchContacts contacts;
    TOUCHINPUT in{};
    HWND target = nullptr;
    for (unsigned id = 1; id <= 15; id++)
        ASSERT_TRUE(contacts.Translate(x11::XTouchBegin, id, id, id, 100, Window(1), &in, &target)) << id;
    // A refused begin must leave no trace: the later update and end for 16 fail too, and the count
    // stays at 15.
    EXPECT_FALSE(contacts.Translate(x11::XTouchBegin, 16, 0, 0, 100, Window(1), &in, &target));
    EXPECT_FALSE(contacts.Translate(x11::XTouchUpdate, 16, 0, 0, 110, Window(1), &in, &target));
    EXPECT_FALSE(contacts.Translate(x11::XTouchEnd, 16, 0, 0, 120, Window(1), &in, &target));
    EXPECT_EQ(contacts.GetCount(), 15);
    // Lifting an id from the middle of the range shows that room is regained whichever contact
    // ends, not just the newest.
    ASSERT_TRUE(contacts.Translate(x11::XTouchEnd, 7, 0, 0, 130, nullptr, &in, &target));
    EXPECT_TRUE(contacts.Translate(x11::XTouchBegin, 17, 0, 0, 140, Window(1), &in, &target)) << "room again";
}

TEST(X11Touch, ForgettingAWindowDropsItsContacts)
{
    x11::XTouchContacts contacts;
    TOUCHINPUT in{};
    HWND target = nullptr;
    ASSERT_TRUE(contacts.Translate(x11::XTouchBegin, 1, 0, 0, 100, Window(1), &in, &target));
    ASSERT_TRUE(contacts.Translate(x11::XTouchBegin, 2, 0, 0, 100, Window(2), &in, &target));
    // Contact 1 was the primary and goes without an end event, while contact 2 on the other window
    // stays held.
    contacts.Forget(Window(1));
    EXPECT_EQ(contacts.GetCount(), 1);
    EXPECT_FALSE(contacts.Translate(x11::XTouchUpdate, 1, 0, 0, 110, Window(1), &in, &target));
    contacts.Forget(Window(2));
    // This begin leads only if forgetting windows also clears the primary role, since contact 1
    // never sent an end.
    ASSERT_TRUE(contacts.Translate(x11::XTouchBegin, 3, 0, 0, 120, Window(3), &in, &target));
    EXPECT_NE(in.dwFlags & TOUCHEVENTF_PRIMARY, 0u) << "the first contact on an empty screen leads";
}
