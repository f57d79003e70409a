// The find panel's decisions that need no window: the capture groups of a pattern and which of
// the panel's commands are enabled in which state.
#include <gtest/gtest.h>

#include <string>

#include "app/find/epfindpanel.h"

namespace
{
struct GroupCase
{
    std::u16string text;
    int groups;
};

// Parentheses only: escaped ones do not count, an escaped backslash escapes nothing, and an
// unbalanced text gives -1 wherever the imbalance is.
TEST(FindGroups, CountsClosedGroupsAndRefusesUnbalancedOnes)
{
    const GroupCase cases[] = {
        {u"", 0},
        {u"(a)(b)", 2},
        {u"(a)(b\\)", -1},
        {u"\\\\(a)", 1},
        {u")(", -1},
        {u"abc", 0},
        {u"((a)b)", 2},
        {u"\\(a\\)", 0},
        {u"(a))", -1},
        {u"(?:x)(y)", 2},
    };
    for (const GroupCase& c : cases)
        EXPECT_EQ(epWndFinder::CountGroups(c.text.c_str()), c.groups) << std::string(c.text.begin(), c.text.end());
}

// Every panel command for the states that decide it.
TEST(FindCommands, EnablingFollowsTheBoxesTheOptionsAndTheFavourites)
{
    epFindCmdState empty;
    epFindCmdState filled;
    filled.findEmpty = 0;
    for (UINT id : {2013u, 2014u, 2015u, 2020u, 2021u, 2029u})
    {
        EXPECT_EQ(epWndFinder::IsCommandEnabled(id, empty), 0) << id;
        EXPECT_EQ(epWndFinder::IsCommandEnabled(id, filled), 1) << id;
    }
    // Always available while idle.
    for (UINT id : {2011u, 2012u, 2019u, 2023u, 2024u, 2025u, 2026u, 2027u, 2028u, 5070u})
    {
        EXPECT_EQ(epWndFinder::IsCommandEnabled(id, empty), 1) << id;
        EXPECT_EQ(epWndFinder::IsCommandEnabled(id, filled), 1) << id;
    }
    // The view decides its filters.
    for (UINT id : {5068u, 5069u, 5071u, 5072u}) EXPECT_EQ(epWndFinder::IsCommandEnabled(id, filled), -1) << id;

    // Replace all with an empty find box replaces a plain selection by the replace text.
    epFindCmdState selection = empty;
    selection.replaceEmpty = 0;
    selection.selFlags = 1;
    EXPECT_EQ(epWndFinder::IsCommandEnabled(2021, selection), 1);
    selection.selFlags = 3;
    EXPECT_EQ(epWndFinder::IsCommandEnabled(2021, selection), 0);
    selection.selFlags = 1;
    selection.replaceEmpty = 1;
    EXPECT_EQ(epWndFinder::IsCommandEnabled(2021, selection), 0);

    // The group finds need the expression option and that many groups.
    epFindCmdState groups = filled;
    groups.groups = 2;
    for (UINT id : {2016u, 2017u, 2018u}) EXPECT_EQ(epWndFinder::IsCommandEnabled(id, groups), 0) << id;
    groups.options = 3 | 8;
    EXPECT_EQ(epWndFinder::IsCommandEnabled(2016, groups), 1);
    EXPECT_EQ(epWndFinder::IsCommandEnabled(2017, groups), 1);
    EXPECT_EQ(epWndFinder::IsCommandEnabled(2018, groups), 0);
    groups.groups = -1;
    for (UINT id : {2016u, 2017u, 2018u}) EXPECT_EQ(epWndFinder::IsCommandEnabled(id, groups), 0) << id;

    // The favourites' buttons from the list's state bits.
    struct ListCase
    {
        DWORD state;
        int remove, search, up, down, checkAll, uncheckAll;
    };
    const ListCase lists[] = {
        {0, 0, 0, 0, 0, 0, 0},      // no favourites
        {2, 0, 0, 0, 0, 1, 0},      // none checked
        {1, 1, 1, 0, 0, 0, 1},      // all checked
        {1 | 2 | 4, 1, 1, 1, 0, 1, 1}, // a checked one below an unchecked one
        {1 | 2 | 8, 1, 1, 0, 1, 1, 1}, // a checked one above an unchecked one
    };
    for (const ListCase& l : lists)
    {
        epFindCmdState s = empty;
        s.listState = l.state;
        EXPECT_EQ(epWndFinder::IsCommandEnabled(2030, s), l.remove) << l.state;
        EXPECT_EQ(epWndFinder::IsCommandEnabled(2031, s), l.search) << l.state;
        EXPECT_EQ(epWndFinder::IsCommandEnabled(2032, s), l.up) << l.state;
        EXPECT_EQ(epWndFinder::IsCommandEnabled(2033, s), l.down) << l.state;
        EXPECT_EQ(epWndFinder::IsCommandEnabled(2034, s), l.checkAll) << l.state;
        EXPECT_EQ(epWndFinder::IsCommandEnabled(2035, s), l.uncheckAll) << l.state;
    }

    // Busy, or a window without its panel: nothing at all.
    epFindCmdState busy = filled;
    busy.options = 11;
    busy.groups = 3;
    busy.listState = 15;
    busy.replaceEmpty = 0;
    busy.busy = 1;
    epFindCmdState unbound = busy;
    unbound.busy = 0;
    unbound.bound = 0;
    for (UINT id = 2011; id <= 2035; id++)
    {
        EXPECT_EQ(epWndFinder::IsCommandEnabled(id, busy), 0) << id;
        EXPECT_EQ(epWndFinder::IsCommandEnabled(id, unbound), 0) << id;
    }
    for (UINT id = 5068; id <= 5072; id++) EXPECT_EQ(epWndFinder::IsCommandEnabled(id, busy), 0) << id;
}
} // namespace
