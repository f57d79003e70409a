// The page setup dialog's layout and background tabs: the booklet list, which controls each
// layout mode shows, what OK writes into the bag (only what the mode uses), the paging line's
// default colour, the background flags that follow their master's, and the distances' range.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <set>
#include <string>
#include <vector>

#include "app/dialogs/page/epdlgpageprop.h"
#include "app/dialogs/page/eptabbkpage.h"
#include "app/dialogs/page/eptabpagemode.h"
#include "app/dialogs/page/eptabpagesize.h"
#include "app/dialogs/page/tests/pagefixture.h"
#include "document/core/esprop.h"
#include "document/doc/esmstpage.h"
#include "testsupport/testsupport.h"

namespace
{
using pagetest::ChooseEntry;
using pagetest::ComboSel;
using pagetest::ComboText;

// The section items 0x3301, 0x330D and 0x330E belong to this group. An item's id is its group's id
// plus a small offset, which is what lets WrittenItems list a group by counting up from here.
constexpr WORD kPageGroup = 0x3300;

// The state a dialog opens with; a test changes the fields it is about and leaves the rest. Style,
// width, booklet and section are positions in their lists, not measurements, so booklet 3 is the
// fourth entry.
struct Layout
{
    int mode = 3, spacing = 100, lineOn = 1, style = 2, width = 4, booklet = 3, section = 1;
    DWORD colour = 0xFF336699;
    int masterFirst = 1, masterEven = 0, sectionFirst = 1, sectionEven = 1;
    // Header and footer distances count hundredths of a millimetre, while sheet sizes and margins
    // count tenths: 1500 here is 15 mm, but a width of 2100 is 210 mm.
    int header = 1500, footer = 1250;
};

// Items added here must not have the state 0, since WrittenItems takes that as the mark of the
// dialog's own write; otherwise all of them would count as written before OK.
void FillBag(esPropManager& bag, const Layout& l)
{
    esPropGroup* g = bag.GetPropGroup(ES_PROP_MASTER, nullptr);
    // An A4 sheet with 20 mm margins and no gutter, which leaves room enough for OK in the modes
    // tested. With a spacing of 100, mode 3 still has (2100 - 200 - 200 - 100) / 2 = 800 across.
    for (auto [id, value] : std::vector<std::pair<WORD, int>>{{ES_PROP_WIDTH, 2100}, {ES_PROP_HEIGHT, 2970},
                                                              {ES_PROP_LEFT, 200},   {ES_PROP_TOP, 200},
                                                              {ES_PROP_RIGHT, 200},  {ES_PROP_BOTTOM, 200},
                                                              {ES_PROP_GUTTER, 0},   {ES_PROP_GUTTERTOP, 0},
                                                              {ES_PROP_LANDSCAPE, 0}})
        g->AddItem(id, value);
    g->AddItem(ES_PROP_DAIS, l.mode);
    g->AddItem(ES_PROP_TWINGAP, l.spacing);
    g->AddItem(ES_PROP_LINEON, l.lineOn);
    // Stored from a DWORD, so the tests read it back with GetDWordValue and not GetIntValue; with
    // 0xFF in the top byte it would be negative as an int.
    g->AddItem(ES_PROP_LINECOLOR, l.colour);
    g->AddItem(ES_PROP_LINESTYLE, l.style);
    g->AddItem(ES_PROP_LINEWIDTH, l.width);
    g->AddItem(ES_PROP_BOOKLET, l.booklet);
    g->AddItem(ES_PROP_FIRSTBK, l.masterFirst);
    g->AddItem(ES_PROP_EVENBK, l.masterEven);
    g->AddItem(ES_PROP_HEADERDIST, l.header);
    g->AddItem(ES_PROP_FOOTERDIST, l.footer);
    esPropGroup* page = bag.GetPropGroup(kPageGroup, nullptr);
    page->AddItem(0x3301, l.section);
    page->AddItem(0x330D, l.sectionFirst);
    page->AddItem(0x330E, l.sectionEven);
}

// Gives null for a missing group or item. The tests that use the result without a check rely on
// FillBag having added the item.
esPropItem* Item(esPropManager& bag, WORD group, WORD id)
{
    esPropGroup* g = bag.FindGroup(group);
    return g ? g->Find(id) : nullptr;
}

// The items OK wrote (their state counter set to 0).
std::set<WORD> WrittenItems(esPropManager& bag)
{
    std::set<WORD> written;
    // The cast gives both elements the type WORD; a braced list of mixed types would not deduce.
    // The inner loop then tries 255 ids in each group, for the page group 0x3301 to 0x33FF, and
    // skips those the bag does not hold.
    for (WORD group : {(WORD)ES_PROP_MASTER, kPageGroup})
        for (WORD id = group + 1; id < group + 0x100; ++id)
            if (esPropItem* item = Item(bag, group, id); item && item->GetModifyState() == 0) written.insert(id);
    return written;
}

class PageLayoutTest : public pagetest::DialogTest
{
protected:
    PageLayoutTest()
        : DialogTest({{2516, u"cm"},         {2515, u"mm"},          {2391, u"Page Size"},   {2146, u"Page Layout"},
                      {2405, u"Background"}, {3144, u"New page"},    {3145, u"Odd page"},    {3146, u"Even page"},
                      {3180, u"Single"},     {3181, u"Facing"},      {3182, u"Folded"},      {3183, u"Two per sheet"},
                      {3184, u"Twin sheets"}, {3185, u"Booklet"},    {3186, u"Booklet 2"},   {3187, u"All"},
                      {3309, u"This section"}, {3320, u"Whole document"}, {3321, u"This page only"}})
    {
    }
    // The control of a visible page.
    HWND On(int page, int id) { return ::GetDlgItem(session.Page(page), id); }
    // IsWindowVisible also asks the parents, so a control on a hidden page counts as hidden
    // whatever its own style says. Select its tab first.
    bool Shown(int page, int id) { return ::IsWindowVisible(On(page, id)) != FALSE; }
    bool Enabled(int page, int id) { return ::IsWindowEnabled(On(page, id)) != FALSE; }
    // BM_CLICK toggles the box and sends its notification before SendMessageW returns; the pump
    // then lets posted work finish, so that a check right after it sees the final state.
    void Click(int page, int id)
    {
        HWND button = On(page, id);
        ::SendMessageW(button, BM_CLICK, 0, 0);
        session.PumpUntilIdle();
    }
};
} // namespace

TEST_F(PageLayoutTest, TheFullFormHasThreeTabsAndTheBookletList)
{
    esPropManager bag;
    FillBag(bag, Layout{});
    epDlgPageProp d(&bag, nullptr);
    // The callback is registered first and runs while DoModal is blocking, with d and the bag
    // still alive. It has to end by closing the dialog, or DoModal would not return.
    session.OnModal(IDD_PAGEPROP, [&](HWND) {
        EXPECT_EQ(d.m_tab.GetPageCount(), 3);
        session.Tab(IDC_PAGEPROP_TAB).Select(1);
        ASSERT_NE(session.Page(IDD_PAGEMODE), nullptr);
        HWND booklet = On(IDD_PAGEMODE, IDC_PAGEMODE_BOOKLET);
        // "All" plus the multiples of four up to 60: 1 + 60 / 4 = 16. The item data holds the
        // number itself, with 0 for "All".
        ASSERT_EQ((int)::SendMessageW(booklet, CB_GETCOUNT, 0, 0), 16);
        EXPECT_EQ(ComboText(booklet, 0), u"All");
        EXPECT_EQ(::SendMessageW(booklet, CB_GETITEMDATA, 0, 0), 0);
        EXPECT_EQ(ComboText(booklet, 1), u"4");
        EXPECT_EQ(ComboText(booklet, 15), u"60");
        EXPECT_EQ(::SendMessageW(booklet, CB_GETITEMDATA, 15, 0), 60);
        EXPECT_EQ(ComboSel(booklet), 3);
        EXPECT_EQ(ComboSel(On(IDD_PAGEMODE, IDC_PAGEMODE_MODE)), 3);
        EXPECT_EQ(ComboSel(On(IDD_PAGEMODE, IDC_PAGEMODE_SECTION)), 1);
        EXPECT_EQ(ComboSel(On(IDD_PAGEMODE, IDC_PAGEMODE_LINESTYLE)), 2);
        EXPECT_EQ(ComboSel(On(IDD_PAGEMODE, IDC_PAGEMODE_LINEWIDTH)), 4);
        session.Tab(IDC_PAGEPROP_TAB).Select(2);
        EXPECT_NE(session.Page(IDD_PAGEBK), nullptr);
        session.Click(IDC_PAGEPROP_CANCEL);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
    // A bag without the layout mode keeps the single page-size tab.
    esPropManager reduced;
    reduced.GetPropGroup(ES_PROP_MASTER, nullptr)->AddItem(ES_PROP_WIDTH, 2100);
    epDlgPageProp small(&reduced, nullptr);
    session.OnModal(IDD_PAGEPROP, [&](HWND) {
        EXPECT_EQ(small.m_tab.GetPageCount(), 1);
        EXPECT_EQ(small.GetPageMode(), -1);
        session.Click(IDC_PAGEPROP_CANCEL);
    });
    EXPECT_EQ(small.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
}

TEST_F(PageLayoutTest, EachModeShowsItsControls)
{
    // (mode, line group shown, spacing shown, booklet shown)
    const struct
    {
        // No row shows both the spacing and the booklet list, which is why the two can share one
        // place in the dialog.
        int mode;
        bool line, spacing, booklet;
    } cases[] = {{0, false, false, false}, {1, false, false, false}, {2, true, false, false}, {3, true, true, false},
                 {4, true, true, false},   {5, true, false, true},   {6, true, false, true}};
    esPropManager bag;
    Layout l;
    l.lineOn = 0;
    FillBag(bag, l);
    epDlgPageProp d(&bag, nullptr);
    session.OnModal(IDD_PAGEPROP, [&](HWND) {
        session.Tab(IDC_PAGEPROP_TAB).Select(1);
        // One dialog walks through all the modes, so controls must be hidden again as well as
        // shown: going from 4 to 5 takes the spacing away and brings the booklet list.
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.mode);
            ChooseEntry(session, On(IDD_PAGEMODE, IDC_PAGEMODE_MODE), c.mode);
            EXPECT_EQ(d.GetPageMode(), c.mode) << "the miniature follows the mode";
            for (int id : {IDC_PAGEMODE_LINEON, IDC_PAGEMODE_LINESTYLE, IDC_PAGEMODE_LINEWIDTH, IDC_PAGEMODE_COLOUR,
                           IDC_PAGEMODE_LABEL_STYLE, IDC_PAGEMODE_LABEL_WIDTH, IDC_PAGEMODE_LABEL_COLOUR})
                EXPECT_EQ(Shown(IDD_PAGEMODE, id), c.line) << id;
            EXPECT_EQ(Shown(IDD_PAGEMODE, IDC_PAGEMODE_SPACING), c.spacing);
            EXPECT_EQ(Shown(IDD_PAGEMODE, IDC_PAGEMODE_LABEL_SPACING), c.spacing);
            EXPECT_EQ(Shown(IDD_PAGEMODE, IDC_PAGEMODE_BOOKLET), c.booklet);
            EXPECT_EQ(Shown(IDD_PAGEMODE, IDC_PAGEMODE_LABEL_BOOKLET), c.booklet);
            // The line's look is enabled only while the paging line is on.
            EXPECT_FALSE(Enabled(IDD_PAGEMODE, IDC_PAGEMODE_LINESTYLE));
        }
        Click(IDD_PAGEMODE, IDC_PAGEMODE_LINEON);
        for (int id : {IDC_PAGEMODE_LINESTYLE, IDC_PAGEMODE_LINEWIDTH, IDC_PAGEMODE_COLOUR})
            EXPECT_TRUE(Enabled(IDD_PAGEMODE, id)) << id;
        // The spacing edit stands where the booklet list stands.
        RECT spacing{}, booklet{};
        ::GetWindowRect(On(IDD_PAGEMODE, IDC_PAGEMODE_SPACING), &spacing);
        ::GetWindowRect(On(IDD_PAGEMODE, IDC_PAGEMODE_BOOKLET), &booklet);
        EXPECT_EQ(spacing.left, booklet.left);
        EXPECT_EQ(spacing.top, booklet.top);
        session.Click(IDC_PAGEPROP_CANCEL);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
}

TEST_F(PageLayoutTest, OkWritesOnlyWhatTheModeUses)
{
    // (mode chosen, paging line clicked, items written besides the page-size tab's)
    const std::set<WORD> sizeItems = {ES_PROP_WIDTH, ES_PROP_HEIGHT, ES_PROP_LEFT,     ES_PROP_TOP,
                                      ES_PROP_RIGHT, ES_PROP_BOTTOM, ES_PROP_LANDSCAPE, ES_PROP_GUTTER,
                                      ES_PROP_GUTTERTOP};
    const struct
    {
        // Each row starts from the same bag: mode 3 with the line on. The sets name what OK must
        // write, and an extra item fails the test as much as a missing one.
        int mode;
        bool clickLine;
        // ES_PROP_TWINGAP is also expected in modes 2 and 5, where the spacing edit is hidden; OK
        // then writes back the value it opened with.
        std::set<WORD> written;
    } cases[] = {
        // From mode 3 to 1: the section start and the mode only.
        {1, false, {0x3301, ES_PROP_DAIS}},
        // Mode 2 with the paging line turned off: 12808 as 0, its look untouched.
        {2, true, {0x3301, ES_PROP_DAIS, ES_PROP_TWINGAP, ES_PROP_LINEON}},
        // Mode 3 with the line on: the spacing and the line's look.
        {3, false, {0x3301, ES_PROP_DAIS, ES_PROP_TWINGAP, ES_PROP_LINEON, ES_PROP_LINECOLOR, ES_PROP_LINESTYLE,
                    ES_PROP_LINEWIDTH}},
        // Mode 5: the booklet index as well.
        {5, false, {0x3301, ES_PROP_DAIS, ES_PROP_TWINGAP, ES_PROP_LINEON, ES_PROP_LINECOLOR, ES_PROP_LINESTYLE,
                    ES_PROP_LINEWIDTH, ES_PROP_BOOKLET}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        // A new bag for each row, because the written marks of an earlier OK would otherwise be
        // counted again.
        esPropManager bag;
        FillBag(bag, Layout{});
        epDlgPageProp d(&bag, nullptr);
        session.OnModal(IDD_PAGEPROP, [&](HWND) {
            session.Tab(IDC_PAGEPROP_TAB).Select(1);
            ChooseEntry(session, On(IDD_PAGEMODE, IDC_PAGEMODE_MODE), c.mode);
            if (c.clickLine) Click(IDD_PAGEMODE, IDC_PAGEMODE_LINEON);
            session.Click(IDC_PAGEPROP_OK);
        });
        EXPECT_EQ(d.DoModal(), IDOK);
        session.ExpectModalsDone();
        std::set<WORD> written = WrittenItems(bag);
        // The page-size tab writes its own items on OK whatever the mode. They are taken out here,
        // and erase does nothing for an id that is absent, so this test does not check them.
        for (WORD id : sizeItems) written.erase(id);
        // No row expects a background item: that tab is not opened here, and OK leaves its items
        // unwritten.
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(Item(bag, ES_PROP_MASTER, ES_PROP_DAIS)->GetIntValue(), c.mode);
        if (c.clickLine)
        {
            EXPECT_EQ(Item(bag, ES_PROP_MASTER, ES_PROP_LINEON)->GetIntValue(), 0);
        }
        EXPECT_EQ(Item(bag, ES_PROP_MASTER, ES_PROP_TWINGAP)->GetIntValue(), 100) << "the spacing keeps its value";
    }
}

TEST_F(PageLayoutTest, AStoredLineColourOfZeroOpensAsTheDefaultEntry)
{
    esPropManager bag;
    Layout l;
    l.colour = 0;
    FillBag(bag, l);
    epDlgPageProp d(&bag, nullptr);
    session.OnModal(IDD_PAGEPROP, [&](HWND) {
        session.Tab(IDC_PAGEPROP_TAB).Select(1);
        // A stored 0 is replaced when the tab loads, not on OK: the tab already holds 65281 here,
        // and OK later writes it though the colour was not touched.
        EXPECT_EQ(d.GetModeTab()->GetLineColor(), 65281u);
        // A new line style and width through the lists, as a pick tells the tab.
        ChooseEntry(session, On(IDD_PAGEMODE, IDC_PAGEMODE_LINESTYLE), 4);
        ChooseEntry(session, On(IDD_PAGEMODE, IDC_PAGEMODE_LINEWIDTH), 9);
        EXPECT_EQ(d.GetModeTab()->m_nLineStyle, 4);
        session.Click(IDC_PAGEPROP_OK);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_EQ(Item(bag, ES_PROP_MASTER, ES_PROP_LINECOLOR)->GetDWordValue(), 65281u);
    EXPECT_EQ(Item(bag, ES_PROP_MASTER, ES_PROP_LINESTYLE)->GetIntValue(), 4);
    EXPECT_EQ(Item(bag, ES_PROP_MASTER, ES_PROP_LINEWIDTH)->GetIntValue(), 9) << "the index, not the width";
}

TEST_F(PageLayoutTest, AnInvalidVisibleSpacingKeepsTheTab)
{
    esPropManager bag;
    FillBag(bag, Layout{});
    epDlgPageProp d(&bag, nullptr);
    bool stayed = false;
    session.OnModal(IDD_PAGEPROP, [&](HWND dialog) {
        session.Tab(IDC_PAGEPROP_TAB).Select(1);
        ::SetWindowTextW(On(IDD_PAGEMODE, IDC_PAGEMODE_SPACING), u"abc");
        session.Click(IDC_PAGEPROP_OK);
        // A dialog that is closing is hidden first and destroyed later, so IsWindow alone could
        // still be true after an accepted OK.
        stayed = ::IsWindow(dialog) && ::IsWindowVisible(dialog);
        // Hidden in mode 1, the same text is not checked.
        ChooseEntry(session, On(IDD_PAGEMODE, IDC_PAGEMODE_MODE), 1);
        // This OK goes through only because of the mode change: the bad text is still in the edit,
        // but mode 1 hides it.
        session.Click(IDC_PAGEPROP_OK);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_TRUE(stayed);
}

TEST_F(PageLayoutTest, SectionBackgroundsFollowTheirMastersFlags)
{
    esPropManager bag;
    Layout l;
    l.masterFirst = 1, l.sectionFirst = 1, l.masterEven = 0, l.sectionEven = 1; // stored against the rule
    FillBag(bag, l);
    epDlgPageProp d(&bag, nullptr);
    session.OnModal(IDD_PAGEPROP, [&](HWND) {
        session.Tab(IDC_PAGEPROP_TAB).Select(2);
        ASSERT_NE(session.Page(IDD_PAGEBK), nullptr);
        EXPECT_EQ(::SendMessageW(On(IDD_PAGEBK, IDC_PAGEBK_SECTION_EVEN), BM_GETCHECK, 0, 0), BST_UNCHECKED)
            << "a section flag is never on while its master's is off";
        EXPECT_FALSE(Enabled(IDD_PAGEBK, IDC_PAGEBK_SECTION_EVEN));
        EXPECT_TRUE(Enabled(IDD_PAGEBK, IDC_PAGEBK_SECTION_FIRST));
        // The master's first-page flag off turns the section's off and disables it.
        Click(IDD_PAGEBK, IDC_PAGEBK_MASTER_FIRST);
        EXPECT_EQ(::SendMessageW(On(IDD_PAGEBK, IDC_PAGEBK_SECTION_FIRST), BM_GETCHECK, 0, 0), BST_UNCHECKED);
        EXPECT_FALSE(Enabled(IDD_PAGEBK, IDC_PAGEBK_SECTION_FIRST));
        // The even pair on: the section follows on.
        Click(IDD_PAGEBK, IDC_PAGEBK_MASTER_EVEN);
        EXPECT_EQ(::SendMessageW(On(IDD_PAGEBK, IDC_PAGEBK_SECTION_EVEN), BM_GETCHECK, 0, 0), BST_CHECKED);
        EXPECT_TRUE(Enabled(IDD_PAGEBK, IDC_PAGEBK_SECTION_EVEN));
        session.Click(IDC_PAGEPROP_OK);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    session.ExpectModalsDone();
    // In both pairs the section ends up equal to its master: the first pair went from 1 and 1 to 0
    // and 0, the even pair from 0 and 1 to 1 and 1.
    EXPECT_EQ(Item(bag, ES_PROP_MASTER, ES_PROP_FIRSTBK)->GetIntValue(), 0);
    EXPECT_EQ(Item(bag, kPageGroup, 0x330D)->GetIntValue(), 0);
    EXPECT_EQ(Item(bag, ES_PROP_MASTER, ES_PROP_EVENBK)->GetIntValue(), 1);
    EXPECT_EQ(Item(bag, kPageGroup, 0x330E)->GetIntValue(), 1);
    EXPECT_EQ(Item(bag, ES_PROP_MASTER, ES_PROP_HEADERDIST)->GetIntValue(), 1500);
}

TEST_F(PageLayoutTest, HeaderAndFooterDistancesRunFromZeroToOneHundredMillimetres)
{
    // (typed, accepted, value written)
    const struct
    {
        const char16_t* typed;
        bool accepted;
        // The value is in hundredths of a millimetre, so 12.5 is 1250 and the upper bound 100 is
        // 10000, itself still allowed. 100.01 would be 10001, one step too far. Refused rows hold
        // 0 only as a filler.
        int value;
    } cases[] = {{u"100", true, 10000}, {u"0", true, 0}, {u"12.5", true, 1250}, {u"100.01", false, 0}, {u"-1", false, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testsupport::U8(c.typed));
        esPropManager bag;
        FillBag(bag, Layout{});
        epDlgPageProp d(&bag, nullptr);
        // Stays false for an accepted row, as the callback returns before the dialog is looked at;
        // the comparison with !c.accepted relies on that.
        bool open = false;
        session.OnModal(IDD_PAGEPROP, [&](HWND dialog) {
            session.Tab(IDC_PAGEPROP_TAB).Select(2);
            ui::EditControl(session, On(IDD_PAGEBK, IDC_PAGEBK_HEADER)).Type(c.typed);
            session.Click(IDC_PAGEPROP_OK);
            // A refused distance keeps the dialog open; the user then cancels.
            if (c.accepted) return;
            open = ::IsWindow(dialog) && ::IsWindowVisible(dialog);
            session.Click(IDC_PAGEPROP_CANCEL);
        });
        const INT_PTR result = d.DoModal();
        session.ExpectModalsDone();
        EXPECT_EQ(result, c.accepted ? IDOK : IDCANCEL);
        EXPECT_EQ(open, !c.accepted);
        if (c.accepted)
        {
            EXPECT_EQ(Item(bag, ES_PROP_MASTER, ES_PROP_HEADERDIST)->GetIntValue(), c.value);
        }
    }
}
