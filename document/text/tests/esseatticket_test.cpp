#include <gtest/gtest.h>
#include <climits>
#include <initializer_list>
#include "document/text/esseatticket.h"

namespace
{
// A ticket of exactly the given items.
esSeatTicket* Ticket(std::initializer_list<int> items)
{
    auto* t = new esSeatTicket((int)items.size());
    for (int v : items)
        t->AddPosValue(v);
    return t;
}
} // namespace

// Tickets order by their first different item; a prefix comes first; the sign of the answer
// holds across the whole int range.
TEST(SeatTicket, TicketsCompareItemByItemThenByLength)
{
    const struct
    {
        std::initializer_list<int> a;
        std::initializer_list<int> b;
        int expected;
    } cases[] = {
        {{1, 4, 2}, {1, 4, 2, 0}, -1},
        {{1, 5}, {1, 4, 9}, 1},
        {{2, 0}, {2, 0}, 0},
        {{0, 3}, {0, 7, 1}, -4},
        {{}, {}, 0},
        {{INT_MIN}, {1}, INT_MIN},
        {{INT_MAX}, {-5}, INT_MAX},
    };
    for (const auto& c : cases)
    {
        esSeatTicket* a = Ticket(c.a);
        esSeatTicket* b = Ticket(c.b);
        EXPECT_EQ(a->Comp(b), c.expected);
        delete a;
        delete b;
    }
}

// A ticket holds no more items than it was made for; the page's index overwrites the first.
TEST(SeatTicket, CapacityIsFixedAndThePageTakesTheFirstItem)
{
    esSeatTicket t(2);
    EXPECT_EQ(t.AddPosValue(7), 1);
    EXPECT_EQ(t.AddPosValue(8), 1);
    EXPECT_EQ(t.AddPosValue(9), 0) << "full";
    EXPECT_EQ(t.GetCount(), 2);
    t.AddPagePos(3);
    EXPECT_EQ(t.GetAt(0), 3);
    EXPECT_EQ(t.GetAt(1), 8);
    EXPECT_EQ(t.GetAt(2), 0);

    esSeatTicket page(3);
    page.AddPagePos(4);
    EXPECT_EQ(page.GetCount(), 1) << "the page's index is the first item";
    page.AddPosValue(1);
    EXPECT_EQ(page.GetAt(1), 1);
    esSeatTicket none(0);
    EXPECT_EQ(none.AddPosValue(1), 0);
    none.AddPagePos(1);
    EXPECT_EQ(none.GetCount(), 0);
}
