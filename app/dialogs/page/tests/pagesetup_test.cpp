// The page setup dialog and the paper list: the list of each language, the margins that turn
// with the sheet, the labels of each layout mode, the content check, what OK writes into the
// bag, and the miniature.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "app/dialogs/page/epdlgpageprop.h"
#include "app/dialogs/page/eppapersize.h"
#include "app/dialogs/page/eptabpagesize.h"
#include "app/dialogs/page/tests/pagefixture.h"
#include "document/core/escolorset.h"
#include "document/core/esprop.h"
#include "document/doc/esmstpage.h"
#include "testsupport/testsupport.h"

namespace
{
using pagetest::ChooseEntry;
using pagetest::ComboSel;
using pagetest::ComboText;
using pagetest::Text;

// Lengths are in tenths of a millimetre, so the defaults are A4 upright. The four margins differ
// from one another, so a margin that ends up on the wrong side after a turn shows in its value.
struct Sheet
{
    int width = 2100, height = 2970;
    int inside = 300, top = 250, outside = 150, bottom = 200;
    int mode = 0; // -1: no layout mode in the bag
    int gutter = 0, gutterPos = 0, orientation = 0, spacing = 0;
};

void FillBag(esPropManager& bag, const Sheet& s)
{
    esPropGroup* g = bag.GetPropGroup(ES_PROP_MASTER, nullptr);
    g->AddItem(ES_PROP_WIDTH, s.width);
    g->AddItem(ES_PROP_HEIGHT, s.height);
    g->AddItem(ES_PROP_LEFT, s.inside);
    g->AddItem(ES_PROP_TOP, s.top);
    g->AddItem(ES_PROP_RIGHT, s.outside);
    g->AddItem(ES_PROP_BOTTOM, s.bottom);
    // Stopping here leaves out the gutter, its position, the orientation and the spacing along
    // with the mode. That is the reduced form, and a test later checks that OK did not add the
    // gutter and orientation items.
    if (s.mode < 0) return;
    g->AddItem(ES_PROP_DAIS, s.mode);
    g->AddItem(ES_PROP_GUTTER, s.gutter);
    g->AddItem(ES_PROP_GUTTERTOP, s.gutterPos);
    g->AddItem(ES_PROP_LANDSCAPE, s.orientation);
    g->AddItem(ES_PROP_TWINGAP, s.spacing);
}

// A missing item gives -99999, a value no test expects, so it shows as a failed comparison and not
// as a crash.
int Value(esPropManager& bag, WORD id)
{
    esPropGroup* g = bag.FindGroup(ES_PROP_MASTER);
    esPropItem* item = g ? g->Find(id) : nullptr;
    return item ? item->GetIntValue() : -99999;
}

// A state of 0 marks an item the dialog wrote. FillBag's items must start with another state, or
// the check that Cancel wrote nothing could not pass.
bool Written(esPropManager& bag, WORD id)
{
    esPropGroup* g = bag.FindGroup(ES_PROP_MASTER);
    esPropItem* item = g ? g->Find(id) : nullptr;
    return item && item->GetModifyState() == 0;
}

class PageSetupTest : public pagetest::DialogTest
{
protected:
    // The texts with an ampersand are margin labels; the plain Left, Top and Inside are entries of
    // the gutter position list. Keeping them apart lets a test tell which string was used.
    PageSetupTest()
        : DialogTest({{2516, u"cm"},
                      {2391, u"Page Size"},
                      {2406, u"too narrow"},
                      {2407, u"too low"},
                      {3188, u"&Left"},
                      {3189, u"&Top"},
                      {3200, u"&Right"},
                      {3201, u"&Bottom"},
                      {3202, u"&Inside"},
                      {3203, u"&Outside"},
                      {3204, u"Left"},
                      {3205, u"Top"},
                      {3206, u"Inside"},
                      {3309, u"This section"},
                      {3320, u"Whole document"},
                      {3321, u"This page only"}})
    {
    }
    HWND Tab(HWND dialog) { return session.Page(IDD_PAGESIZE) ? session.Page(IDD_PAGESIZE) : dialog; }
    HWND Item(int id) { return session.Find(session.Scope(), id); }
    epTabPageSize* SizeTab(epDlgPageProp& d) { return d.GetSizeTab(); }
};
} // namespace

// ---------------------------------------------------------------- the paper list

TEST_F(PageSetupTest, ThePaperListOfEachLanguage)
{
    // The row count includes the custom-size entry at the end. A4 and A3 carry different codes in
    // Chinese than in the other two languages, and so are checked per language.
    struct Case
    {
        enmLG language;
        int rows;
        WORD a4Code, a3Code;
        const char16_t* a4Text;
        const char16_t* last;
    } cases[] = {{enmLG_Chinese, 31, 9, 8, u"A4 纵向 (210 x 297)", u"自定义大小"},
                 {enmLG_English, 29, 55, 67, u"A4 (210 x 297)", u"Custom size"},
                 {enmLG_Korean, 29, 55, 67, u"A4 (210 x 297)", u"Custom size"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE((int)c.language);
        // Holds the language for one pass of the loop, and must be set before FillPaperSizes
        // builds the list.
        pagetest::ScopedLanguage language(c.language);
        CWnd host;
        ASSERT_TRUE(host.CreateEx(0, u"Static", u"", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
        CComboBox list;
        ASSERT_TRUE(list.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 150, 200), &host, 1));
        std::vector<WORD> codes;
        FillPaperSizes(&list, &codes);
        ASSERT_EQ(list.GetCount(), c.rows);
        ASSERT_EQ(codes.size(), (size_t)c.rows) << "one code per entry, in entry order";
        EXPECT_EQ(list.GetCurSel(), 4);
        EXPECT_EQ(ComboText(list.m_hWnd, 4), c.a4Text);
        // An entry's data packs the paper's width in the high word and its height in the low word,
        // in tenths of a millimetre, which limits both to 65535.
        EXPECT_EQ((DWORD)list.GetItemData(4), (2100u << 16) | 2970u);
        EXPECT_EQ(codes[4], c.a4Code);
        EXPECT_EQ(codes[1], c.a3Code);
        EXPECT_EQ(ComboText(list.m_hWnd, c.rows - 1), c.last);
        // No real sheet has a width and height of 0, so this data cannot be mistaken for a paper
        // size. FindPaperEntry gives this last entry for a size it does not find.
        EXPECT_EQ(list.GetItemData(c.rows - 1), 0u) << "the custom-size entry";
        // The rotated A4 and the fanfold sheet, and a size no row has.
        EXPECT_EQ(FindPaperEntry(&list, 2970, 2100), 5);
        EXPECT_EQ(FindPaperEntry(&list, 3778, 2794), c.rows - 2);
        EXPECT_EQ(FindPaperEntry(&list, 1234, 999), c.rows - 1);
        // Without a code array the list fills the same way.
        list.ResetContent();
        FillPaperSizes(&list, nullptr);
        EXPECT_EQ(list.GetCount(), c.rows);
        // Destroyed inside the pass, while both MFC objects still exist; the list goes with its
        // parent, and the next pass makes a new pair.
        host.DestroyWindow();
    }
}

// ---------------------------------------------------------------- sheet arithmetic

TEST(PageSetupArithmetic, MarginsTurnWithTheSheetAndBack)
{
    int inside = 300, top = 250, outside = 150, bottom = 200;
    // A turn moves the margins round by one side: inside takes top, top takes outside, outside
    // takes bottom and bottom takes inside. So 300, 250, 150, 200 becomes 250, 150, 200, 300.
    epTabPageSize::RotateMargins(inside, top, outside, bottom, TRUE);
    EXPECT_EQ(inside, 250);
    EXPECT_EQ(top, 150);
    EXPECT_EQ(outside, 200);
    EXPECT_EQ(bottom, 300);
    // FALSE turns the other way, so a turn to landscape and back gives the first margins without
    // loss.
    epTabPageSize::RotateMargins(inside, top, outside, bottom, FALSE);
    EXPECT_EQ(inside, 300);
    EXPECT_EQ(top, 250);
    EXPECT_EQ(outside, 150);
    EXPECT_EQ(bottom, 200);
    EXPECT_EQ(epTabPageSize::ShapeOf(2000, 2000), 0) << "a square sheet is portrait";
    EXPECT_EQ(epTabPageSize::ShapeOf(2970, 2100), 1);
}

TEST(PageSetupArithmetic, TheContentAreaOfEachLayoutMode)
{
    struct Case
    {
        // Mode, paper width and height, the left, top, right and bottom margins, gutter, gutter
        // position (1 is the top), orientation (1 is landscape) and spacing, in the order
        // ContentSize takes them.
        int mode, w, h, l, t, r, b, g, p, o, s;
        // The expected size. In mode 0 the gutter comes off one direction only: 2100 - 300 - 150 -
        // 100 = 1550 across when it is at the left, and 2970 - 250 - 200 - 100 = 2420 down when it
        // is at the top.
        long cw, ch;
    } cases[] = {
        {-1, 2100, 2970, 900, 900, 900, 900, 500, 0, 0, 0, 2100, 2970}, // the whole paper
        {0, 2100, 2970, 300, 250, 150, 200, 100, 0, 0, 0, 1550, 2520},  // gutter at the left
        {0, 2100, 2970, 300, 250, 150, 200, 100, 1, 0, 0, 1650, 2420},  // gutter at the top
        {1, 2100, 2970, 300, 250, 150, 200, 100, 0, 0, 0, 1550, 2520},
        {3, 2100, 2970, 200, 250, 200, 200, 0, 0, 0, 100, 800, 2520},
        {4, 2100, 2970, 200, 250, 200, 200, 101, 0, 0, 100, 749, 2520}, // halving truncates
        {2, 2100, 2970, 200, 200, 200, 200, 100, 0, 0, 0, 850, 617},    // folded across
        {2, 2970, 2100, 200, 200, 200, 200, 100, 0, 1, 0, 617, 850},
        {5, 2970, 2100, 200, 200, 200, 200, 100, 0, 1, 0, 617, 850},
        {6, 2970, 2100, 200, 200, 200, 200, 100, 0, 1, 0, 617, 850},
        {3, 500, 500, 200, 0, 200, 0, 0, 0, 0, 200, -50, 500}, // margins wider than the paper
    };
    for (const Case& c : cases)
    {
        // Modes 3 and 4 also take off the spacing and halve the rest: (2100 - 400 - 101 - 100) / 2
        // is 749.5, cut to 749. The result is not clamped, so (500 - 400 - 200) / 2 gives -50.
        const SIZE size = epDlgPageProp::ContentSize(c.mode, c.w, c.h, c.l, c.t, c.r, c.b, c.g, c.p, c.o, c.s);
        // For the upright sheet in mode 2 the numbers agree with (2100 - 400) / 2 = 850 across and
        // (2970 - 400 - 100) / 4 = 617.5, cut to 617, down; the landscape rows have the two
        // exchanged.
        EXPECT_EQ(size.cx, c.cw) << "mode " << c.mode;
        EXPECT_EQ(size.cy, c.ch) << "mode " << c.mode;
    }
}

// ---------------------------------------------------------------- the dialog

TEST_F(PageSetupTest, ARotatedPaperTurnsMarginsAndMovesTheGutterToTheTop)
{
    Sheet s;
    s.gutter = 100;
    esPropManager bag;
    FillBag(bag, s);
    epDlgPageProp d(&bag, nullptr);
    std::u16string chosen;
    session.OnModal(IDD_PAGEPROP, [&](HWND) {
        HWND papers = Item(IDC_PAGESIZE_PAPERS);
        ASSERT_NE(papers, nullptr);
        EXPECT_EQ(ComboSel(papers), 4) << "A4 is shown for 2100 x 2970";
        chosen = ComboText(papers, 5);
        // The entry after A4 is the same paper rotated. Picking it changes the size, the
        // orientation, the margins and the gutter position in one step.
        ChooseEntry(session, papers, 5);
        EXPECT_TRUE(IsDlgButtonChecked(GetParent(papers), IDC_PAGESIZE_LANDSCAPE));
        EXPECT_EQ(ComboSel(Item(IDC_PAGESIZE_GUTTERPOS)), 1) << "the gutter went to the top";
        session.Click(IDC_PAGEPROP_OK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_EQ(chosen, u"A4 Rotated (297 x 210)");
    EXPECT_EQ(d.m_nScope, 0);
    const struct
    {
        WORD id;
        int value;
    } expected[] = {{ES_PROP_WIDTH, 2970}, {ES_PROP_HEIGHT, 2100}, {ES_PROP_LANDSCAPE, 1}, {ES_PROP_LEFT, 250},
                    {ES_PROP_TOP, 150},    {ES_PROP_RIGHT, 200},   {ES_PROP_BOTTOM, 300},   {ES_PROP_GUTTERTOP, 1},
                    {ES_PROP_GUTTER, 100}};
    for (const auto& e : expected)
    {
        // The margins 300, 250, 150, 200 have moved round by one side, as RotateMargins does it.
        // The gutter keeps its width of 100 and only its position changes.
        EXPECT_EQ(Value(bag, e.id), e.value) << e.id;
        EXPECT_TRUE(Written(bag, e.id)) << e.id << " was not marked for the document";
    }
}

TEST_F(PageSetupTest, TypedSizesFindTheirPaperAndTheCustomEntryChangesNothing)
{
    esPropManager bag;
    Sheet s;
    s.width = 1000;
    s.height = 1000;
    FillBag(bag, s);
    epDlgPageProp d(&bag, nullptr);
    session.OnModal(IDD_PAGEPROP, [&](HWND) {
        HWND papers = Item(IDC_PAGESIZE_PAPERS);
        const int custom = (int)SendMessageW(papers, CB_GETCOUNT, 0, 0) - 1;
        EXPECT_EQ(ComboSel(papers), custom) << "a size of no row";
        ui::EditControl(session, Item(IDC_PAGESIZE_WIDTH)).Type(u"21");
        ui::EditControl(session, Item(IDC_PAGESIZE_HEIGHT)).Type(u"29.7");
        EXPECT_EQ(ComboSel(papers), 4) << "2100 x 2970 is A4";
        EXPECT_EQ(d.GetSizeTab()->m_nWidth, 2100);
        EXPECT_EQ(d.GetSizeTab()->m_nHeight, 2970);
        ui::EditControl(session, Item(IDC_PAGESIZE_WIDTH)).Type(u"12.34");
        EXPECT_EQ(ComboSel(papers), custom);
        // This entry's data is 0, so picking it must leave the typed size alone rather than set
        // the sheet to 0 x 0.
        ChooseEntry(session, papers, custom);
        EXPECT_EQ(d.GetSizeTab()->m_nWidth, 1234);
        EXPECT_EQ(d.GetSizeTab()->m_nHeight, 2970);
        EXPECT_FALSE(IsDlgButtonChecked(GetParent(papers), IDC_PAGESIZE_LANDSCAPE))
            << "the orientation does not follow a typed size";
        session.Click(IDC_PAGEPROP_CANCEL);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
}

TEST_F(PageSetupTest, TheOrientationAlreadyShownChangesNothingAndASquareSheetIsPortrait)
{
    esPropManager bag;
    Sheet s;
    s.width = 2000;
    s.height = 2000;
    FillBag(bag, s);
    epDlgPageProp d(&bag, nullptr);
    session.OnModal(IDD_PAGEPROP, [&](HWND) {
        epTabPageSize* tab = d.GetSizeTab();
        // Portrait is already shown for a square sheet. Were the click taken as a turn, the inside
        // margin would become 250 here.
        session.Click(Item(IDC_PAGESIZE_PORTRAIT), POINT{4, 4});
        EXPECT_EQ(tab->m_nInside, 300);
        EXPECT_EQ(tab->m_nTop, 250);
        EXPECT_EQ(tab->m_nOrientation, 0);
        // Width and height are equal, so exchanging them shows nothing; only the orientation and
        // the margins tell that the sheet turned. The 300 moves from inside to bottom.
        session.Click(Item(IDC_PAGESIZE_LANDSCAPE), POINT{4, 4});
        EXPECT_EQ(tab->m_nOrientation, 1);
        EXPECT_EQ(tab->m_nInside, 250) << "landscape on a square sheet turns the margins";
        EXPECT_EQ(tab->m_nBottom, 300);
        EXPECT_EQ(tab->m_nWidth, 2000);
        session.Click(IDC_PAGEPROP_CANCEL);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
    EXPECT_FALSE(Written(bag, ES_PROP_LEFT)) << "Cancel wrote nothing";
}

TEST_F(PageSetupTest, WithoutALayoutModeTheGutterIsOffAndTheWholePaperCounts)
{
    esPropManager bag;
    Sheet s;
    s.mode = -1;
    s.inside = s.outside = 1000; // leaves 100 across, yet the whole paper counts
    FillBag(bag, s);
    epDlgPageProp d(&bag, nullptr);
    session.OnModal(IDD_PAGEPROP, [&](HWND) {
        for (int id : {IDC_PAGESIZE_GUTTER, IDC_PAGESIZE_GUTTERPOS, IDC_PAGESIZE_LABEL_GUTTER,
                       IDC_PAGESIZE_LABEL_GUTTERPOS})
            EXPECT_FALSE(IsWindowEnabled(Item(id))) << id;
        EXPECT_EQ(Text(Item(IDC_PAGESIZE_LABEL_INSIDE)), u"&Inside") << "the resource caption stays";
        EXPECT_EQ(Text(Item(IDC_PAGESIZE_LABEL_TOP)), u"&Top");
        session.Click(IDC_PAGEPROP_OK);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_EQ(d.GetPageMode(), -1);
    // The margins leave 2100 - 2000 = 100 across, less than the 200 the content check demands, yet
    // no message may appear without a layout mode.
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(Written(bag, ES_PROP_WIDTH));
    for (WORD id : {ES_PROP_LANDSCAPE, ES_PROP_GUTTER, ES_PROP_GUTTERTOP})
    {
        esPropGroup* g = bag.FindGroup(ES_PROP_MASTER);
        EXPECT_EQ(g->Find(id), nullptr) << id << " written in the reduced form";
    }
}

// A label that reaches under its field has its last letters hidden by the field.
TEST_F(PageSetupTest, EachMarginLabelEndsBeforeItsField)
{
    esPropManager bag;
    FillBag(bag, Sheet{});
    epDlgPageProp d(&bag, nullptr);
    session.OnModal(IDD_PAGEPROP,
                    [&](HWND)
                    {
                        const int pairs[][2] = {{IDC_PAGESIZE_LABEL_TOP, IDC_PAGESIZE_TOP},
                                                {IDC_PAGESIZE_LABEL_BOTTOM, IDC_PAGESIZE_BOTTOM},
                                                {IDC_PAGESIZE_LABEL_INSIDE, IDC_PAGESIZE_INSIDE},
                                                {IDC_PAGESIZE_LABEL_OUTSIDE, IDC_PAGESIZE_OUTSIDE},
                                                {IDC_PAGESIZE_LABEL_GUTTER, IDC_PAGESIZE_GUTTER},
                                                {IDC_PAGESIZE_LABEL_GUTTERPOS, IDC_PAGESIZE_GUTTERPOS}};
                        for (const auto& pair : pairs)
                        {
                            RECT label{}, field{};
                            EXPECT_TRUE(::GetWindowRect(Item(pair[0]), &label)) << pair[0];
                            EXPECT_TRUE(::GetWindowRect(Item(pair[1]), &field)) << pair[1];
                            // A RECT's right edge lies one past the last pixel, so a label may end
                            // exactly where its field begins. Both rectangles are in screen
                            // coordinates.
                            EXPECT_LE(label.right, field.left) << "label " << pair[0];
                        }
                        session.Click(IDC_PAGEPROP_OK);
                    });
    EXPECT_EQ(d.DoModal(), IDOK);
    session.ExpectModalsDone();
}

TEST_F(PageSetupTest, TheLabelsAndGutterPositionsOfEachLayoutMode)
{
    struct Case
    {
        int mode, orientation;
        const char16_t *top, *bottom, *inside, *outside;
        // The number of entries in the gutter position list. Only mode 0 leaves a choice; the
        // other modes here have one entry and a disabled list.
        int entries;
        bool enabled;
        const char16_t* first;
    } cases[] = {
        {0, 0, u"&Top", u"&Bottom", u"&Left", u"&Right", 2, true, u"Left"},
        {1, 0, u"&Top", u"&Bottom", u"&Inside", u"&Outside", 1, false, u"Inside"},
        {2, 0, u"&Outside", u"&Inside", u"&Left", u"&Right", 1, false, u"Inside"},
        {2, 1, u"&Top", u"&Bottom", u"&Outside", u"&Inside", 1, false, u"Inside"},
        {3, 0, u"&Top", u"&Bottom", u"&Left", u"&Right", 1, false, u"Left"},
        {6, 0, u"&Top", u"&Bottom", u"&Inside", u"&Outside", 1, false, u"Inside"},
    };
    for (const Case& c : cases)
    {
        // Mode and orientation in one number, so 21 is mode 2 in landscape.
        SCOPED_TRACE(c.mode * 10 + c.orientation);
        esPropManager bag;
        Sheet s;
        s.mode = c.mode;
        s.orientation = c.orientation;
        // The paper is turned as well, so that its shape agrees with the orientation in the bag.
        if (c.orientation) std::swap(s.width, s.height);
        FillBag(bag, s);
        epDlgPageProp d(&bag, nullptr);
        session.OnModal(IDD_PAGEPROP, [&](HWND) {
            EXPECT_EQ(Text(Item(IDC_PAGESIZE_LABEL_TOP)), c.top);
            EXPECT_EQ(Text(Item(IDC_PAGESIZE_LABEL_BOTTOM)), c.bottom);
            EXPECT_EQ(Text(Item(IDC_PAGESIZE_LABEL_INSIDE)), c.inside);
            EXPECT_EQ(Text(Item(IDC_PAGESIZE_LABEL_OUTSIDE)), c.outside);
            HWND positions = Item(IDC_PAGESIZE_GUTTERPOS);
            EXPECT_EQ((int)SendMessageW(positions, CB_GETCOUNT, 0, 0), c.entries);
            EXPECT_EQ(IsWindowEnabled(positions) != FALSE, c.enabled);
            EXPECT_EQ(ComboText(positions, 0), c.first);
            session.Click(IDC_PAGEPROP_OK);
        });
        EXPECT_EQ(d.DoModal(), IDOK);
        session.ExpectModalsDone();
        EXPECT_EQ(Value(bag, ES_PROP_GUTTERTOP), 0) << "a single fixed entry writes position 0";
    }
}

TEST_F(PageSetupTest, AContentAreaBelowTwoCentimetresKeepsTheDialogOpen)
{
    // Mode 3, 2100 wide, 200 on each side and 100 between the columns: 800 across passes.
    esPropManager bag;
    Sheet s;
    s.mode = 3;
    s.inside = s.outside = 200;
    s.spacing = 100;
    FillBag(bag, s);
    epDlgPageProp d(&bag, nullptr);
    std::vector<bool> openAfter;
    session.OnModal(IDD_PAGEPROP, [&](HWND dialog) {
        // An inside margin of 1500 leaves (2100 - 1500 - 200 - 100) / 2 = 150 across: refused.
        ui::EditControl(session, Item(IDC_PAGESIZE_INSIDE)).Type(u"15");
        session.Click(IDC_PAGEPROP_OK);
        openAfter.push_back(IsWindow(dialog) && IsWindowVisible(dialog));
        ui::EditControl(session, Item(IDC_PAGESIZE_INSIDE)).Type(u"2");
        ui::EditControl(session, Item(IDC_PAGESIZE_TOP)).Type(u"28");
        session.Click(IDC_PAGEPROP_OK);
        // The width passes again at 800, but the height is 2970 - 2800 - 200 = -30, so this time
        // the sheet is refused as too low.
        openAfter.push_back(IsWindow(dialog) && IsWindowVisible(dialog));
        EXPECT_EQ(d.GetSizeTab()->m_nTop, 2800) << "the values stay as typed";
        ui::EditControl(session, Item(IDC_PAGESIZE_TOP)).Type(u"2.5");
        session.Click(IDC_PAGEPROP_OK);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_EQ(openAfter, (std::vector<bool>{true, true}));
    // One message for each refused OK, in the order of the two attempts, and none for the third
    // OK.
    const std::vector<std::pair<WORD, UINT>> told{{2406, MB_ICONINFORMATION}, {2407, MB_ICONINFORMATION}};
    EXPECT_EQ(messages.shown, told);
    EXPECT_EQ(Value(bag, ES_PROP_LEFT), 200);
    EXPECT_EQ(Value(bag, ES_PROP_TOP), 250);
}

TEST_F(PageSetupTest, TheScopeChosenIsGivenBack)
{
    esPropManager bag;
    FillBag(bag, Sheet{});
    epDlgPageProp d(&bag, nullptr);
    session.OnModal(IDD_PAGEPROP, [&](HWND) {
        HWND scope = Item(IDC_PAGEPROP_SCOPE);
        EXPECT_EQ(ComboSel(scope), 0);
        EXPECT_EQ(ComboText(scope, 2), u"This page only");
        ChooseEntry(session, scope, 2);
        session.Click(IDC_PAGEPROP_OK);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    session.ExpectModalsDone();
    // The scope is read from the dialog object after its window is gone, so OK has to copy the
    // choice into the member.
    EXPECT_EQ(d.m_nScope, 2);
}

namespace
{
// The bounds of the pixels of exactly that colour within the area; empty when none.
RECT Bounds(const ui::Image& image, DWORD argb, RECT area)
{
    // Turned inside out, so that the first hit sets all four sides. If left is still INT_MAX at
    // the end there was no hit, and an empty RECT is returned.
    RECT found{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (image.Pixel(x, y) == argb)
            {
                found.left = std::min<LONG>(found.left, x);
                found.top = std::min<LONG>(found.top, y);
                found.right = std::max<LONG>(found.right, x + 1);
                found.bottom = std::max<LONG>(found.bottom, y + 1);
            }
    return found.left == INT_MAX ? RECT{} : found;
}
// A scheme of dark text on white paper, as a document gives one; the old one comes back.
struct DocumentColours
{
    DocumentColours()
    {
        // Both the colours and the returned value are kept, as SetColors needs the pair to put the
        // old scheme back.
        swap = esColorSet::GetColors(kept);
        const DWORD scheme[12] = {0xFF000000, 0xFFFFFFFF, 0xFF1F497D, 0xFFC0504D, 0xFF4F81BD, 0xFF9BBB59,
                                  0xFF8064A2, 0xFF4BACC6, 0xFFF79646, 0xFF0000FF, 0xFF800080, 0xFF808080};
        esColorSet::SetColors(scheme, 12, 0);
    }
    // Runs also when an assertion ends the test early, so the changed scheme does not reach the
    // next test.
    ~DocumentColours() { esColorSet::SetColors(kept, 12, swap); }
    DWORD kept[12] = {};
    int swap = 0;
};
} // namespace

TEST_F(PageSetupTest, TheMiniatureFollowsTheSheetInEachMode)
{
    const DocumentColours colours;
    struct Case
    {
        int mode;
        const char* picture;
    } cases[] = {{0, "pagesetup-mode0.png"}, {3, "pagesetup-mode3.png"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        esPropManager bag;
        Sheet s;
        s.mode = c.mode;
        s.gutter = 100;
        s.spacing = 100;
        FillBag(bag, s);
        epDlgPageProp d(&bag, nullptr);
        session.OnModal(IDD_PAGEPROP, [&](HWND dialog) {
            HWND tab = session.Page(IDD_PAGESIZE);
            ASSERT_NE(tab, nullptr);
            RECT area{};
            GetWindowRect(Item(IDC_PAGESIZE_PREVIEW), &area);
            RECT window{};
            GetWindowRect(dialog, &window);
            // Moves the preview's rectangle from screen coordinates to those of the snapshot,
            // whose origin is the dialog's corner.
            area = {area.left - window.left, area.top - window.top, area.right - window.left, area.bottom - window.top};
            // GetSysColor gives red in the lowest byte, while the image keeps blue there. Red and
            // blue change places and alpha is set: 0x00112233 becomes 0xFF332211.
            const DWORD outline = 0xFF000000u | (GetSysColor(COLOR_WINDOWTEXT) & 0xFF) << 16 |
                                  (GetSysColor(COLOR_WINDOWTEXT) & 0xFF00) | (GetSysColor(COLOR_WINDOWTEXT) >> 16 & 0xFF);
            ui::Image portrait = session.Snapshot(dialog);
            ASSERT_TRUE(portrait.valid());
            EXPECT_TRUE(portrait.SavePng(testsupport::DialogPicture(c.picture)));
            const RECT tall = Bounds(portrait, outline, area);
            EXPECT_GT(tall.bottom - tall.top, tall.right - tall.left) << "a portrait sheet is drawn upright";
            EXPECT_GT(portrait.Count(0xFFFFFFFFu, area.left, area.top, area.right, area.bottom), 100)
                << "the paper is drawn in the scheme's paper colour";
            EXPECT_GT(portrait.Count(0xFFC0504Du, area.left, area.top, area.right, area.bottom), 8)
                << "the content's corner marks";
            ChooseEntry(session, Item(IDC_PAGESIZE_PAPERS), 5);
            ui::Image landscape = session.Snapshot(dialog);
            const RECT wide = Bounds(landscape, outline, area);
            EXPECT_GT(wide.right - wide.left, wide.bottom - wide.top) << "A4 Rotated is drawn lying";
            // Typing a zero width leaves the area without a sheet.
            ui::EditControl(session, Item(IDC_PAGESIZE_WIDTH)).Type(u"0");
            ui::Image none = session.Snapshot(dialog);
            EXPECT_EQ(none.Count(outline, area.left, area.top, area.right, area.bottom), 0);
            session.Click(IDC_PAGEPROP_CANCEL);
        });
        EXPECT_EQ(d.DoModal(), IDCANCEL);
        session.ExpectModalsDone();
    }
}

TEST_F(PageSetupTest, TheMiniaturesShadowTextLinesAndMarksFollowTheirRulePixelForPixel)
{
    const DocumentColours colours;
    const DWORD mark = 0xFFC0504D;

    // The three margins leave 1650, 1640 and 1250 across, so the rule is not tied to one content
    // width.
    for (int inside : {300, 310, 700})
    {
        SCOPED_TRACE(inside);
        esPropManager bag;
        Sheet s;
        s.inside = inside;
        FillBag(bag, s);
        epDlgPageProp d(&bag, nullptr);
        ASSERT_TRUE(d.Create(IDD_PAGEPROP));
        ASSERT_NE(d.GetSizeTab(), nullptr);
        RECT area{};
        d.GetSizeTab()->GetItemRect(IDC_PAGESIZE_PREVIEW, &area);
        testsupport::DibSurface surface(area.right + 4, area.bottom + 4);
        surface.Fill(0xFF00FF00); // a background of a colour the miniature never uses
        CDC target;
        target.Attach(surface.dc());
        // Twice: the second paint comes from the cached background, as after a keystroke.
        d.DrawPreview(&target, area);
        d.DrawPreview(&target, area);
        // The CDC destructor deletes the context it holds. This one belongs to the surface, so it
        // must be let go first.
        target.Detach();
        d.DestroyWindow();

        // The page's outline, and its shadow: the page moved 2 pixels right and down, showing
        // along the right and bottom edges only.
        const COLORREF text = GetSysColor(COLOR_WINDOWTEXT), shade = GetSysColor(COLOR_BTNSHADOW);
        const auto argb = [](COLORREF c) { return 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF); };
        int pl = INT_MAX, pt = INT_MAX, pr = INT_MIN, pb = INT_MIN;
        for (int y = 0; y < surface.height(); ++y)
            for (int x = 0; x < surface.width(); ++x)
                if (surface.Pixel(x, y) == argb(text))
                    pl = std::min(pl, x), pt = std::min(pt, y), pr = std::max(pr, x + 1), pb = std::max(pb, y + 1);
        ASSERT_LT(pl, pr);
        for (int y = pt; y < pb + 2; ++y)
            for (int x = pl; x < pr + 2; ++x)
            {
                if (x < pr && y < pb) continue; // the page itself
                // Only the L-shaped band beyond the page is looked at. For a page from 10 to 50
                // across and 10 to 60 down, columns 50 and 51 are shaded from row 12 and rows 60
                // and 61 from column 12.
                ASSERT_EQ(surface.Pixel(x, y) == argb(shade), x >= pl + 2 && y >= pt + 2)
                    << "x " << x << " y " << y << " page " << pl << "," << pt << "," << pr << "," << pb;
            }

        // The corner marks bound the content: [L, R] x [T, B], strokes M long.
        int L = INT_MAX, T = INT_MAX, R = INT_MIN, B = INT_MIN;
        // Unlike the page's bounds, R and B are the last pixels themselves, so width and height
        // below are one less than the pixel count.
        for (int y = 0; y < surface.height(); ++y)
            for (int x = 0; x < surface.width(); ++x)
                if (surface.Pixel(x, y) == mark)
                    L = std::min(L, x), T = std::min(T, y), R = std::max(R, x), B = std::max(B, y);
        ASSERT_LT(L, R);
        ASSERT_LT(T, B);
        // Measured along the top left mark's upper stroke and then compared with the rule: a tenth
        // of the shorter side, but at least 5, so 80 x 120 gives 8 and 40 x 60 gives 5.
        int M = 0;
        while (L + M <= R && surface.Pixel(L + M, T) == mark) ++M;
        const int width = R - L, height = B - T;
        ASSERT_EQ(M, std::max(5, std::min(width, height) / 10));
        // The colour is taken from the middle of the first text line, at row T + M + 1; the row
        // below must differ.
        const DWORD line = surface.Pixel((L + R) / 2, T + M + 1);
        ASSERT_NE(line, mark);
        ASSERT_NE(line, surface.Pixel((L + R) / 2, T + M + 2)) << "lines are a pixel high";

        const int w = width - 3;
        int index = 0;
        for (int y = T; y <= B; ++y)
        {
            // An empty run: no column can be at or before -1, so rows that keep these values must
            // have no line pixel.
            int from = 0, to = -1; // the expected run of line pixels, inclusive
            // Lines lie three rows apart, from T + M + 1 to before B - M - 1, which keeps them
            // clear of the marks above and below.
            if (y >= T + M + 1 && y < B - M - 1 && (y - T - M - 1) % 3 == 0)
            {
                // Lines come in groups of five steps. The first is indented by 5 if w is at least
                // 6, the fourth ends 2 * w / 3 early, and the fifth is left blank as a gap. With w
                // = 60 the fourth stops 40 pixels short.
                const int inGroup = index++ % 5;
                if (inGroup != 4)
                {
                    from = L + (inGroup == 0 && w >= 6 ? 5 : 0);
                    to = R - (inGroup == 3 ? 2 * w / 3 : 0);
                }
            }
            for (int x = L; x <= R; ++x)
                ASSERT_EQ(surface.Pixel(x, y) == line, x >= from && x <= to) << "x " << x << " y " << y;
        }
    }
}
