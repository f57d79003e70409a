// The axis style pages: the increment's reading and showing, the X and Y pages' items, the lines
// page's conversions, missing and mixed items, each page hosted in a tab as the dialog hosts it.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>
#include <utility>
#include <vector>

#include "app/dialogs/controls/tests/drawentry.h"
#include "app/dialogs/function/eptabaxis.h"
#include "app/dialogs/function/epwndaxis.h"
#include "app/dialogs/function/tests/funtestsupport.h"
#include "app/dialogs/page/tests/pagefixture.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "app/shell/ephelper.h"
#include "app/shell/services/epdialogtemplate.h"
#include "document/core/esprop.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xtab.h"

namespace
{
constexpr UINT kAxHostTemplate = 0x7E41;
constexpr int kAxHostTab = 100;
#include "app/dialogs/function/tests/eptabaxis_test.dlg.h"

// A modeless dialog with one tab, as the function-curve dialog holds the pages; it records what
// the pages send.
class AxHost : public pagetest::TabHost
{
public:
    AxHost() : TabHost(kAxHostTemplate, kAxHost, kAxHostTab) {}
    // Takes the place of the dialog: a change is appended as the pair of item number and value, in
    // the order of arrival, and 1 is returned. Nothing is written back to the bag, so the tests
    // see exactly what a page sent.
    BOOL OnChangeNotify(UINT id, long value) override
    {
        sent.emplace_back(id, value);
        return 1;
    }
    std::vector<std::pair<UINT, long>> sent;
};

using paratest::Text;

// Pages are built on the addresses of bag and host and then added to the host's tab. Members are
// destroyed in reverse order, so host, declared last, goes first while the bag its pages were
// given still exists; keep that order when adding members.
class AxisPages : public ::testing::Test
{
protected:
    AxisPages()
    {
        // The bag of a new axes object, as the dialog fills it.
        preview.FillProps(&bag);
    }
    // The group number is the base of its item numbers: 0x0C00 is 3072, and the tests look up 3073
    // to 3143 in it. Callers use the result of Find without a check, so an item must be in the
    // filled bag. For the pen group 0x0500 is 1280, with items such as 1286.
    esPropGroup* Axis() { return bag.FindGroup(0x0C00); }
    esPropGroup* Pen() { return bag.FindGroup(0x0500); }
    // Returns the page under its own type, so that a test can reach members such as m_space or
    // m_width. The check is an EXPECT because an ASSERT cannot be used in a function that returns
    // a value.
    template <class Page> Page* Add(Page* page, UINT templateId)
    {
        EXPECT_TRUE(host.tab.AddPage(page, templateId, u"Page"));
        return page;
    }
    HWND Control(CWnd* page, int id) { return ::GetDlgItem(page->GetSafeHwnd(), id); }
    void Choose(CWnd* page, int id, int index) { paratest::TellChoice(Control(page, id), index); }
    // A real mouse click, unlike Choose, so the control has to be on the visible page. The point
    // lies 5 pixels from the left edge, at half height: a control 12 pixels high is hit at (5, 6).
    void ClickBox(CWnd* page, int id)
    {
        // The user clicks on the page the tab shows.
        host.tab.SelFromPWnd(page);
        RECT r{};
        ::GetClientRect(Control(page, id), &r);
        session.Click(Control(page, id), POINT{5, r.bottom / 2});
    }
    // An empty record gives {0, 0} instead of calling back() on an empty vector, so a page that
    // sent nothing fails the comparison and the test goes on.
    std::pair<UINT, long> Last() const
    {
        return host.sent.empty() ? std::pair<UINT, long>{0, 0} : host.sent.back();
    }
    // Gives 0 for unchecked, 1 for checked and 2 for indeterminate.
    int Check(CWnd* page, int id) { return (int)::SendMessageW(Control(page, id), BM_GETCHECK, 0, 0); }

    funtest::TableHelper strings;
    epDialogManager messages;
    funtest::DocumentScheme scheme;
    ui::Session session;
    epWndAxis preview;
    esPropManager bag;
    AxHost host;
};
} // namespace

// ---------------------------------------------------------------- the encoded increment

TEST(AxisIncrement, TypedTextsReadAsTheirEncodingOrTheirFault)
{
    // The result is 0 for a text that reads, 1 for a malformed one, 2 for zero or a number too
    // large, 3 for a fraction with a zero in it and 4 for more than four decimals. A decimal is
    // stored times 10000, so "2.50" gives 25000. A fraction sets the top bit and puts the
    // numerator above the low 16 bits, so "1/2" gives 0x80000000 + (1 << 16) + 2 = 0x80010002. Its
    // parts go up to 9999, which is why "12345/2" gives 2.
    const struct
    {
        const char16_t* text;
        int result;
        DWORD value;
    } cases[] = {
        {u"", 1, 0},
        {u".5", 0, 5000},
        {u"5.", 1, 0},
        {u"0", 2, 0},
        {u"0/3", 3, 0},
        {u"3/0", 3, 0},
        {u"05", 1, 0},
        {u"00.5", 1, 0},
        {u"1.23456", 4, 0},
        {u"12345/2", 2, 0},
        {u"1/2", 0, 0x80010002},
        {u"0.5", 0, 5000},
        {u"1", 0, 10000},
        {u"2.50", 0, 25000},
        {u"9999/9999", 0, 0x80000000u | 9999u << 16 | 9999u},
        {u"1/02", 1, 0},
        {u"/2", 1, 0},
        {u"1.2.3", 1, 0},
        {u"1/2/3", 1, 0},
        {u"1 ", 1, 0},
        {u"-1", 1, 0},
        {u"0.0", 2, 0},
        {u"1234567", 2, 0},
        // The largest decimal the 31 bits hold, and the first one they do not.
        {u"214748.3647", 0, 2147483647u},
        {u"214748.3648", 2, 0},
        {u"999999", 2, 0},
    };
    for (const auto& c : cases)
    {
        // A value that no case expects, so a write to the output on a refused text shows up.
        DWORD value = 0xDEADBEEF;
        EXPECT_EQ(epTabAxis_XY::ParseIncrementText(c.text, value), c.result) << testsupport::U8(c.text);
        const DWORD expected = c.result == 0 ? c.value : 0xDEADBEEF; // a refused text leaves the value
        EXPECT_EQ(value, expected) << testsupport::U8(c.text);
    }
}

TEST(AxisIncrement, EncodingsShowAsTypedWithoutTrailingZeros)
{
    // The top bit decides the form: 0x80030004 has it and shows as 3/4, while 1230 lacks it and is
    // divided by 10000 to 0.123. A whole number loses its point too, so 10000 shows as "1".
    const struct
    {
        DWORD value;
        const char16_t* text;
    } cases[] = {
        {0x80010002, u"1/2"}, {25000, u"2.5"},  {10001, u"1.0001"},   {10000, u"1"},
        {5000, u"0.5"},       {1230, u"0.123"}, {0x80030004, u"3/4"}, {2147483647u, u"214748.3647"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(epTabAxis_XY::FormatIncrement(c.value), c.text) << c.value;
        DWORD back = 0;
        EXPECT_EQ(epTabAxis_XY::ParseIncrementText(c.text, back), 0) << testsupport::U8(c.text);
        EXPECT_EQ(back, c.value) << "round trip of " << testsupport::U8(c.text);
    }
}

// ---------------------------------------------------------------- the X and Y pages

TEST_F(AxisPages, TheYPageUsesTheXItemsPlusSixteenButForTheMarkOrigin)
{
    // Distinct values on the two axes: each page shows its own.
    Axis()->Find(3074)->SetValue(1);
    // The pairs are 16 apart: 3074 and 3090 are the arrow directions, 3076 and 3092 the grid
    // styles. In these tests the bag is changed before the page is added, never afterwards.
    Axis()->Find(3090)->SetValue(0);
    Axis()->Find(3076)->SetValue(2);
    Axis()->Find(3092)->SetValue(3);
    // The first argument picks the axis: 1 for the X items, 0 for the Y items.
    auto* x = Add(new epTabAxis_XY(1, &bag, &host), IDD_AXIS_XY);
    auto* y = Add(new epTabAxis_XY(0, &bag, &host), IDD_AXIS_XY);
    EXPECT_EQ(::SendMessageW(Control(x, IDC_AXXY_ARROWDIR), CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(::SendMessageW(Control(y, IDC_AXXY_ARROWDIR), CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(::SendMessageW(Control(x, IDC_AXXY_GRIDSTYLE), CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(::SendMessageW(Control(y, IDC_AXXY_GRIDSTYLE), CB_GETCURSEL, 0, 0), 3);
    // The arrow directions name each axis's own.
    EXPECT_EQ(::SendMessageW(Control(x, IDC_AXXY_ARROWDIR), CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(::SendMessageW(Control(x, IDC_AXXY_SCALESTYLE), CB_GETCOUNT, 0, 0), 5);
    EXPECT_EQ(::SendMessageW(Control(x, IDC_AXXY_MARKER), CB_GETCOUNT, 0, 0), 3);

    // Each combo sends the index of its entry unchanged. Both pages get the same entry, so their
    // messages differ by the item number alone: the scale position goes out under 3077 from the X
    // page and under 3077 + 16 = 3093 from the Y page.
    const struct
    {
        int control;
        UINT xItem;
        int entry;
    } combos[] = {{IDC_AXXY_ARROWDIR, 3074, 1},
                  {IDC_AXXY_SCALEPOS, 3077, 3},
                  {IDC_AXXY_SCALESTYLE, 3083, 4},
                  {IDC_AXXY_MARKER, 3075, 2},
                  {IDC_AXXY_GRIDSTYLE, 3076, 1}};
    for (const auto& c : combos)
    {
        Choose(x, c.control, c.entry);
        EXPECT_EQ(Last(), (std::pair<UINT, long>{c.xItem, c.entry})) << c.control;
        Choose(y, c.control, c.entry);
        EXPECT_EQ(Last(), (std::pair<UINT, long>{c.xItem + 16, c.entry})) << c.control;
    }
    // The mark origin items are neighbours, 3138 and 3139, so the offset of 16 must not be applied
    // to them. The value is left out of the check because it depends on the state the bag gave the
    // box.
    ClickBox(x, IDC_AXXY_MARKORIGIN);
    EXPECT_EQ(Last().first, 3138u);
    ClickBox(y, IDC_AXXY_MARKORIGIN);
    EXPECT_EQ(Last().first, 3139u);
    // The radian flag does follow the offset, 3073 + 16 = 3089. The expected 1 relies on a new
    // axes object having the flag off for Y.
    ClickBox(y, IDC_AXXY_RADIAN);
    EXPECT_EQ(Last(), (std::pair<UINT, long>{3089, 1}));
    // A typed number goes up under its item at once.
    host.sent.clear();
    ::SetWindowTextW(Control(y, IDC_AXXY_MINCOUNT), u"7");
    ASSERT_FALSE(host.sent.empty());
    EXPECT_EQ(Last(), (std::pair<UINT, long>{3096, 7}));
}

TEST_F(AxisPages, TheIncrementShowsTheBagAndSendsWhatIsTypedOrChosen)
{
    // The two forms of the encoding, one on each axis: 25000 / 10000 is 2.5, and 0x80010002 is the
    // fraction 1/2.
    Axis()->Find(3082)->SetValue((DWORD)25000);
    Axis()->Find(3098)->SetValue((DWORD)0x80010002);
    auto* x = Add(new epTabAxis_XY(1, &bag, &host), IDD_AXIS_XY);
    auto* y = Add(new epTabAxis_XY(0, &bag, &host), IDD_AXIS_XY);
    EXPECT_EQ(Text(Control(x, IDC_AXXY_INCREMENT)), u"2.5");
    EXPECT_EQ(Text(Control(y, IDC_AXXY_INCREMENT)), u"1/2");
    // Filling a field can raise the same notice as typing, so the page has to keep its own filling
    // from being sent on as a change.
    EXPECT_TRUE(host.sent.empty()) << "showing the bag sent a change";

    ::SetWindowTextW(Control(x, IDC_AXXY_INCREMENT), u"1/4");
    EXPECT_EQ(Last(), (std::pair<UINT, long>{3082, (long)0x80010004}));
    // A text that does not read sends nothing.
    host.sent.clear();
    ::SetWindowTextW(Control(x, IDC_AXXY_INCREMENT), u"1/");
    EXPECT_TRUE(host.sent.empty());
    // An entry of the list: its text is put into the field and read.
    Choose(y, IDC_AXXY_INCREMENT, 1);
    EXPECT_EQ(Text(Control(y, IDC_AXXY_INCREMENT)), u"0.5");
    // The list entry goes through the same reading as typed text, so 5000 is sent and not the
    // index 1.
    EXPECT_EQ(Last(), (std::pair<UINT, long>{3098, 5000}));
}

TEST_F(AxisPages, AnIncrementThatDoesNotReadKeepsTheUserOnThePage)
{
    auto* x = Add(new epTabAxis_XY(1, &bag, &host), IDD_AXIS_XY);
    // The message number is 2882 plus the result of ParseIncrementText: "0" reads as 2 and shows
    // 2884, "1.23456" reads as 4 and shows 2886.
    const struct
    {
        const char16_t* text;
        WORD message;
    } cases[] = {{u"abc", 2883}, {u"0", 2884}, {u"214748.3648", 2884}, {u"0/3", 2885}, {u"1.23456", 2886}};
    for (const auto& c : cases)
    {
        ::SetWindowTextW(Control(x, IDC_AXXY_INCREMENT), c.text);
        ::SetFocus(Control(x, IDC_AXXY_DECIMALS));
        // The focus has just been put on the decimals field, so finding it on the increment below
        // proves that CheckDDX moved it.
        const size_t shown = session.MessageBoxTexts().size();
        EXPECT_FALSE(x->CheckDDX()) << testsupport::U8(c.text);
        // Has to stop the test when no box came up, since the next check reads the last text.
        ASSERT_EQ(session.MessageBoxTexts().size(), shown + 1) << testsupport::U8(c.text);
        // A search and not a comparison, so other text around the message does not matter.
        EXPECT_NE(session.MessageBoxTexts().back().find(strings.OnLoadString(c.message)),
                  std::u16string::npos)
            << testsupport::U8(c.text) << " showed " << testsupport::U8(session.MessageBoxTexts().back());
        // The increment is a combo box, where the focus may sit in the edit inside it, so the
        // parent is accepted as well.
        HWND focus = ::GetFocus();
        EXPECT_TRUE(focus == Control(x, IDC_AXXY_INCREMENT) ||
                    ::GetParent(focus) == Control(x, IDC_AXXY_INCREMENT))
            << "the focus is not on the increment after " << testsupport::U8(c.text);
    }
    ::SetWindowTextW(Control(x, IDC_AXXY_INCREMENT), u"1/2");
    const size_t shown = session.MessageBoxTexts().size();
    EXPECT_TRUE(x->CheckDDX());
    EXPECT_EQ(session.MessageBoxTexts().size(), shown);
}

TEST_F(AxisPages, MixedChecksShowIndeterminateAndAClickMakesThemUnchecked)
{
    // Several objects disagree about the radian flag and the marked origin.
    Axis()->Find(3073)->SetValue(1);
    // State 2 marks the item as mixed. The value stays 1, so the indeterminate box must come from
    // the state and not from the value.
    Axis()->Find(3073)->SetModifyState(2);
    Axis()->Find(3138)->SetValue(1);
    Axis()->Find(3138)->SetModifyState(2);
    auto* x = Add(new epTabAxis_XY(1, &bag, &host), IDD_AXIS_XY);
    EXPECT_EQ(Check(x, IDC_AXXY_RADIAN), BST_INDETERMINATE);
    EXPECT_EQ(Check(x, IDC_AXXY_MARKORIGIN), BST_INDETERMINATE);
    // The first pair spells out the type, from which the type of the list is deduced; the second
    // pair is then converted to it.
    for (const auto& [control, item] :
         {std::pair<int, UINT>{IDC_AXXY_RADIAN, 3073}, {IDC_AXXY_MARKORIGIN, 3138}})
    {
        ClickBox(x, control);
        EXPECT_EQ(Check(x, control), BST_UNCHECKED);
        EXPECT_EQ(Last(), (std::pair<UINT, long>{item, 0}));
        // From unchecked a click checks, and the next click does not stop at indeterminate.
        ClickBox(x, control);
        EXPECT_EQ(Last(), (std::pair<UINT, long>{item, 1}));
        ClickBox(x, control);
        EXPECT_EQ(Check(x, control), BST_UNCHECKED);
        EXPECT_EQ(Last(), (std::pair<UINT, long>{item, 0}));
    }
}

TEST_F(AxisPages, AnItemMissingFromTheBagLeavesItsControlEmpty)
{
    // The group is made in an empty bag and gets the smallest count alone, so the other controls
    // of the page find no item.
    esPropManager partial;
    esPropGroup* group = partial.GetPropGroup(0x0C00, nullptr);
    group->AddItem(3080, 5);
    auto* x = Add(new epTabAxis_XY(1, &partial, &host), IDD_AXIS_XY);
    EXPECT_EQ(Text(Control(x, IDC_AXXY_MINCOUNT)), u"5");
    // Empty is not the same as zero: a missing item must not look like a stored 0.
    EXPECT_TRUE(x->m_space.IsEmpty());
    EXPECT_EQ(Text(Control(x, IDC_AXXY_SPACE)), u"");
    EXPECT_EQ(::SendMessageW(Control(x, IDC_AXXY_SCALESTYLE), CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(Text(Control(x, IDC_AXXY_INCREMENT)), u"");
    // A missing flag shows as unchecked; indeterminate is kept for mixed items.
    EXPECT_EQ(Check(x, IDC_AXXY_RADIAN), BST_UNCHECKED);
}

// ---------------------------------------------------------------- the lines page

TEST_F(AxisPages, TheLinesPageShowsAQuarterOfThePenWidthAndTheArrowSizeLessOne)
{
    // The pen width is stored at four times the hundredths shown: 80 / 4 = 20, which reads 0.20.
    // The arrow size counts from 1 and its list from 0, so 3 selects entry 2.
    Pen()->Find(1286)->SetValue(80);
    Pen()->Find(1291)->SetValue((DWORD)3);
    auto* lines = Add(new epTabAxisLines(&bag, &host), IDD_AXIS_LINES);
    EXPECT_EQ(lines->m_width.GetValue(), 20);
    // Four characters are compared, which leaves out whatever follows the number in the field.
    EXPECT_EQ(Text(Control(lines, IDC_AXLN_WIDTH)).substr(0, 4), u"0.20");
    EXPECT_EQ(lines->m_arrowSize.GetCurSel(), 2);
    EXPECT_EQ(lines->m_penStyle.GetCount(), 15);
    EXPECT_EQ(lines->m_cap.GetCount(), 48);
    EXPECT_EQ(lines->m_arrowSize.GetCount(), 8);
    EXPECT_TRUE(::IsWindowEnabled(Control(lines, IDC_AXLN_COLOUR)));

    ::SetWindowTextW(Control(lines, IDC_AXLN_WIDTH), u"0.25");
    // The way back multiplies: 0.25 is 25 hundredths, times 4 gives 100.
    EXPECT_EQ(Last(), (std::pair<UINT, long>{1286, 100}));
    Choose(lines, IDC_AXLN_ARROWSIZE, 4);
    // Entry 4 is sent as size 5, while the cap and the pen style below send their index as it is.
    EXPECT_EQ(Last(), (std::pair<UINT, long>{1291, 5}));
    Choose(lines, IDC_AXLN_CAP, 7);
    EXPECT_EQ(Last(), (std::pair<UINT, long>{1289, 7}));
    Choose(lines, IDC_AXLN_STYLE, 3);
    EXPECT_EQ(Last(), (std::pair<UINT, long>{1287, 3}));
    ::SetWindowTextW(Control(lines, IDC_AXLN_LONGHEIGHT), u"1.50");
    // This length is sent in plain hundredths, without the factor 4 of the pen width.
    EXPECT_EQ(Last(), (std::pair<UINT, long>{3105, 150}));
}

TEST_F(AxisPages, ThePenColourStaysDisabledForABagWithoutItsOpacity)
{
    esPropManager partial;
    esPropGroup* pen = partial.GetPropGroup(0x0500, nullptr);
    // The colour itself is in the bag, so its absence cannot be the reason for the disabled
    // control.
    pen->AddItem(1283, (DWORD)0xFF336699);
    pen->AddItem(1286, 40);
    auto* lines = Add(new epTabAxisLines(&partial, &host), IDD_AXIS_LINES);
    EXPECT_FALSE(::IsWindowEnabled(Control(lines, IDC_AXLN_COLOUR)));
    EXPECT_EQ(Text(Control(lines, IDC_AXLN_WIDTH)).substr(0, 4), u"0.10");
    // No arrow items: nothing selected.
    EXPECT_EQ(lines->m_cap.GetCurSel(), -1);
    EXPECT_EQ(lines->m_arrowSize.GetCurSel(), -1);
    EXPECT_TRUE(lines->m_longWidth.IsEmpty());
}

// ---------------------------------------------------------------- the grid and text pages

TEST_F(AxisPages, TheGridPageSendsEachLevelUnderItsOwnItems)
{
    // Item 3125 is the style of level 1, from 3122 + 3 * 1.
    Axis()->Find(3125)->SetValue(3);
    auto* grid = Add(new epTabAxisGrid(&bag, &host), IDD_AXIS_GRID);
    EXPECT_EQ(grid->m_styles[1].GetCurSel(), 3);
    EXPECT_EQ(grid->m_styles[0].GetCount(), 5);
    // Each style shows its own dash: the ink along the middle of each drawn entry differs.
    std::vector<std::vector<bool>> rows;
    for (int style = 0; style < 5; ++style)
    {
        // Each entry is painted on a fresh surface, and row 8 of its 16 is read as dark or light
        // pixels, so a dash becomes a pattern that can be compared.
        testsupport::DibSurface surface(120, 16);
        drawentry::Paint(grid->m_styles[0], surface, style, 0, 0, 120, 16);
        std::vector<bool> row;
        for (int x = 0; x < 120; ++x) row.push_back(drawentry::Dark(surface, x, 8));
        rows.push_back(row);
    }
    // Compares each pair of styles once, 4 + 3 + 2 + 1 = 10 pairs.
    for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b)
            EXPECT_NE(rows[a], rows[b]) << a << " " << b;
    // A level takes three item numbers, with its width at 3121 and its style at 3122 plus three
    // times the level. Level 2 sends 3127 and 3128.
    for (int level = 0; level < 3; ++level)
    {
        Choose(grid, IDC_AXGR_STYLES[level], 4);
        EXPECT_EQ(Last(), (std::pair<UINT, long>{3122u + 3 * (UINT)level, 4})) << level;
        ::SetWindowTextW(Control(grid, IDC_AXGR_WIDTHS[level]), u"0.50");
        EXPECT_EQ(Last(), (std::pair<UINT, long>{3121u + 3 * (UINT)level, 50})) << level;
    }
}

TEST_F(AxisPages, TheTextPageSendsTheLabelChoices)
{
    Axis()->Find(3114)->SetValue(2);
    Axis()->Find(3142)->SetValue(1);
    Axis()->Find(3143)->SetValue(0);
    auto* text = Add(new epTabAxisText(&bag, &host), IDD_AXIS_TEXT);
    EXPECT_EQ(text->m_style.GetCount(), 4);
    EXPECT_EQ(text->m_style.GetCurSel(), 2);
    EXPECT_EQ(Check(text, IDC_AXTX_XLABELS), BST_CHECKED);
    EXPECT_EQ(Check(text, IDC_AXTX_YLABELS), BST_UNCHECKED);
    Choose(text, IDC_AXTX_STYLE, 3);
    EXPECT_EQ(Last(), (std::pair<UINT, long>{3114, 3}));
    const struct
    {
        int control;
        UINT item;
    } boxes[] = {{IDC_AXTX_UNITSABOVE, 3137},
                 {IDC_AXTX_XLABELS, 3142},
                 {IDC_AXTX_YLABELS, 3143},
                 {IDC_AXTX_ORIGIN, 3141}};
    for (const auto& b : boxes)
    {
        // Read before the click, because the expected value is the opposite of it. An
        // indeterminate box, 2, would also be expected to send 0.
        const int before = Check(text, b.control);
        ClickBox(text, b.control);
        EXPECT_EQ(Last(), (std::pair<UINT, long>{b.item, before ? 0 : 1})) << b.control;
    }
    Choose(text, IDC_AXTX_SIZE, 0);
    EXPECT_EQ(Last().first, 3113u);
    // The number behind the first entry depends on the list, so just the item and a lower bound
    // are checked.
    EXPECT_GE(Last().second, 1);
}

// Leaving the page by its tab runs the same check: a zero increment keeps the X page shown.
TEST_F(AxisPages, TheTabRefusesToLeaveAnIncrementThatDoesNotRead)
{
    auto* x = Add(new epTabAxis_XY(1, &bag, &host), IDD_AXIS_XY);
    auto* lines = Add(new epTabAxisLines(&bag, &host), IDD_AXIS_LINES);
    host.tab.SelFromPWnd(x);
    ::SetWindowTextW(Control(x, IDC_AXXY_INCREMENT), u"0");
    const size_t shown = session.MessageBoxTexts().size();
    // Index 1 is the lines page, added second. The selection goes through the tab as a user's
    // would, so the page has a chance to refuse.
    ui::TabControl(session, host.tab.GetSafeHwnd()).Select(1);
    EXPECT_EQ(host.tab.GetActivePage(), x) << "the tab left a zero increment";
    EXPECT_EQ(session.MessageBoxTexts().size(), shown + 1);
    ::SetWindowTextW(Control(x, IDC_AXXY_INCREMENT), u"0.25");
    ui::TabControl(session, host.tab.GetSafeHwnd()).Select(1);
    EXPECT_EQ(host.tab.GetActivePage(), lines);
}
