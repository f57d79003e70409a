// The paragraph dialog's Asian typography and line and page breaks pages through the UI driver:
// what they show of the bag, what a click writes, the exam options following ApplyTo, the
// preview taking every change, and their pictures.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

#include "app/dialogs/text/epdlgpara.h"
#include "app/dialogs/text/eptabasianlayout.h"
#include "app/dialogs/text/eptabparabreaks.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "app/dialogs/text/tests/parapagesfixture.h"
#include "document/core/esprop.h"
#include "document/doc/esminidoc.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/tables/escell.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/tests/uifixture.h"

namespace
{
// Loads a property bag as if paragraphs had been selected, shows the paragraph dialog on one of
// its pages and clicks the page's controls. The tests compare what a control shows with the value
// and the modify state of its item in the bag: 1 for a value as loaded, 2 for differing values, 0
// once a click has written it. Fill has to run before Show, as the page takes what it shows from
// the bag. Loops that load new values empty the bag first, and a dialog's window is destroyed
// before its test or loop round ends.
struct Value
{
    WORD id;
    int value;
    bool differs = false;
};

// The bag, the session that clicks and ShowOnBag come from the base class, so a test needs only
// the groups it fills and a dialog of its own.
class ParaPagesTest : public paratest::ParaPagesFixture
{
protected:
    ParaPagesTest()
        : ParaPagesFixture({{7215, u"All selected paragraphs"},
                            {2480, u"Body text"},
                            {5072, u"Question"},
                            {2515, u"mm"},
                            {2517, u"lines"},
                            {2248, u"Indents and Spacing"},
                            {2339, u"Asian Typography"},
                            {2357, u"Line and Page Breaks"},
                            {2438, u"Simplified Chinese\tTraditional Chinese\tKorean\tJapanese\t"}})
    {
    }

    // Items of a group as the selected paragraphs gave them: a differing one was given twice.
    void Fill(WORD groupId, std::initializer_list<Value> values)
    {
        // GetPropGroup also serves for a group the bag lacks so far, which is why the tests can
        // fill an empty bag.
        esPropGroup* group = bag.GetPropGroup(groupId, nullptr);
        for (const Value& v : values)
        {
            group->AddItem(v.id, v.value);
            // The second value under the same id makes the item differ. {0x5303, 0, true} adds 0
            // and then 1: the state becomes 2 and the item keeps the first value.
            if (v.differs) group->AddItem(v.id, v.value + 1);
        }
    }
    // Only for groups that are in the bag, as the result of FindGroup is used without a check. The
    // item itself may be missing, and the result is then null.
    esPropItem* Find(WORD groupId, WORD id) { return bag.FindGroup(groupId)->Find(id); }

    // The dialog shown without a modal loop, on the page's tab.
    void Show(epDlgPara& d, CWnd* (*page)(epDlgPara&))
    {
        ASSERT_TRUE(ShowOnBag(d));
        Select(d, page);
    }
    void Select(epDlgPara& d, CWnd* (*page)(epDlgPara&))
    {
        // The page is asked for only now, after the dialog has been created; a getter called
        // earlier would have no page to return.
        CWnd* wanted = page(d);
        ASSERT_NE(wanted, nullptr);
        BringToFront(d, wanted);
        ASSERT_TRUE(wanted->IsWindowVisible());
    }
    // Static wrappers, because the getters are members and return their own page classes, and
    // neither fits the plain function pointer that Show and Select take.
    static CWnd* Asian(epDlgPara& d) { return d.GetAsianPage(); }
    static CWnd* Breaks(epDlgPara& d) { return d.GetBreaksPage(); }

    // The pages share control ids: a click goes to the page's own control.
    void ClickOn(CWnd* page, int id)
    {
        HWND control = ::GetDlgItem(page->m_hWnd, id);
        ASSERT_NE(control, nullptr) << id;
        session.Click(control, POINT{4, 4});
    }
    int Check(CWnd* page, int id) { return (int)::SendDlgItemMessageW(page->m_hWnd, id, BM_GETCHECK, 0, 0); }
    bool Enabled(CWnd* page, int id) { return ::IsWindowEnabled(::GetDlgItem(page->m_hWnd, id)) != FALSE; }
};
} // namespace

TEST_F(ParaPagesTest, TheBreakRadiosShowTheStoredBreakAndWriteTheirOwn)
{
    // Radio order: none, line (3), column (2), page (1).
    struct Case
    {
        int value;
        bool differs;
        int checked; // 0 for none
    } cases[] = {{0, false, IDC_BREAKS_NONE},
                 {1, false, IDC_BREAKS_PAGE},
                 {2, false, IDC_BREAKS_COLUMN},
                 {3, false, IDC_BREAKS_LINE},
                 {1, true, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        // The bag outlives each round. Without this the new value would be added to the last
        // round's item, like the value of one more selected paragraph.
        bag.RemoveAllItems();
        Fill(0x5300, {{0x5301, c.value, c.differs}});
        epDlgPara d(-1, nullptr);
        Show(d, Breaks);
        CWnd* page = d.GetBreaksPage();
        // The loop relies on the radios having consecutive ids. A checked of 0 matches none of
        // them, so the differing case expects all to be off.
        for (int id = IDC_BREAKS_NONE; id <= IDC_BREAKS_PAGE; ++id)
            EXPECT_EQ(Check(page, id), id == c.checked ? BST_CHECKED : BST_UNCHECKED) << id;
        // Showing the page must not write: the state is still the one that Fill produced.
        EXPECT_EQ(Find(0x5300, 0x5301)->GetModifyState(), c.differs ? 2 : 1);
        ClickOn(page, IDC_BREAKS_LINE);
        // The stored number is not the radio's place in the row: the second radio writes 3 and the
        // fourth writes 1. Writing the position instead would turn a line break into a page
        // break's neighbour, 2 when counted from one.
        EXPECT_EQ(Find(0x5300, 0x5301)->GetIntValue(), 3);
        EXPECT_EQ(Find(0x5300, 0x5301)->GetModifyState(), 0);
        ClickOn(page, IDC_BREAKS_PAGE);
        EXPECT_EQ(Find(0x5300, 0x5301)->GetIntValue(), 1);
        ClickOn(page, IDC_BREAKS_NONE);
        EXPECT_EQ(Find(0x5300, 0x5301)->GetIntValue(), 0);
        d.DestroyWindow();
    }
}

TEST_F(ParaPagesTest, MissingKeepOptionsAreAddedUnchangedAndAClickWritesThem)
{
    // 0x5305 to 0x5308 are left out so that the page has to supply them. 0x5303 gets 0 and 1,
    // which shows as the indeterminate box.
    Fill(0x5300, {{0x5301, 0}, {0x5302, 1}, {0x5303, 0, true}, {0x5304, 0}});
    epDlgPara d(-1, nullptr);
    Show(d, Breaks);
    CWnd* page = d.GetBreaksPage();
    EXPECT_EQ(Check(page, IDC_BREAKS_ORPHAN), BST_CHECKED);
    EXPECT_EQ(Check(page, IDC_BREAKS_KEEP_LINES), BST_INDETERMINATE);
    EXPECT_EQ(Check(page, IDC_BREAKS_KEEP_NEXT), BST_UNCHECKED);
    // The exam options a plain paragraph lacks: 0, as loaded, so that saving leaves them.
    for (WORD id = 0x5305; id <= 0x5308; ++id)
    {
        esPropItem* item = Find(0x5300, id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_EQ(item->GetIntValue(), 0);
        EXPECT_EQ(item->GetModifyState(), 1);
    }
    // This holds only because the added items carry state 1; in state 0 they would look like
    // values the user had set.
    EXPECT_FALSE(bag.FindGroup(0x5300)->HasModify());
    // The indeterminate box clicked once is off, and writes 0.
    ClickOn(page, IDC_BREAKS_KEEP_LINES);
    EXPECT_EQ(Check(page, IDC_BREAKS_KEEP_LINES), BST_UNCHECKED);
    EXPECT_EQ(Find(0x5300, 0x5303)->GetIntValue(), 0);
    EXPECT_EQ(Find(0x5300, 0x5303)->GetModifyState(), 0);
    // A checked box clicked would turn indeterminate: it turns off.
    ClickOn(page, IDC_BREAKS_ORPHAN);
    EXPECT_EQ(Check(page, IDC_BREAKS_ORPHAN), BST_UNCHECKED);
    EXPECT_EQ(Find(0x5300, 0x5302)->GetIntValue(), 0);
    ClickOn(page, IDC_BREAKS_KEEP_NEXT);
    // From off, one click goes to on and writes 1, unlike the two boxes above, which both ended at
    // 0.
    EXPECT_EQ(Find(0x5300, 0x5304)->GetIntValue(), 1);
    EXPECT_EQ(Find(0x5300, 0x5305)->GetModifyState(), 1) << "untouched";
    d.DestroyWindow();
}

TEST_F(ParaPagesTest, TheExamOptionsFollowApplyToAndKeepExamTogether)
{
    Fill(0x5300, {{0x5301, 0}, {0x5305, 0}});
    // Each counted type adds an entry to the ApplyTo list after "All", so entry 1 is 0x0100 and
    // entry 2 is 0x20800.
    bag.CountType(0x0100, 0);
    bag.CountType(0x20800, 0);
    epDlgPara d(-1, nullptr);
    Show(d, Breaks);
    CWnd* page = d.GetBreaksPage();
    auto choose = [&](int entry)
    {
        paratest::ChooseEntry(session, d.m_applyTo.m_hWnd, entry);
    };
    const int plain[] = {IDC_BREAKS_ORPHAN, IDC_BREAKS_KEEP_LINES, IDC_BREAKS_KEEP_NEXT, IDC_BREAKS_ORPHAN_NOTE};
    const int parts[] = {IDC_BREAKS_ANSWERS, IDC_BREAKS_ANALYSE, IDC_BREAKS_BLANKS};
    // "All" (the first entry): the plain options only.
    for (int id : plain) EXPECT_TRUE(Enabled(page, id)) << id;
    EXPECT_FALSE(Enabled(page, IDC_BREAKS_KEEP_EXAM));
    for (int id : parts) EXPECT_FALSE(Enabled(page, id)) << id;
    // The question part (the last entry): the exam options, the parts only while kept together.
    choose(2);
    EXPECT_EQ(d.GetBreaksPage()->GetApplyType(), 0x20800u);
    for (int id : plain) EXPECT_FALSE(Enabled(page, id)) << id;
    EXPECT_TRUE(Enabled(page, IDC_BREAKS_KEEP_EXAM));
    EXPECT_TRUE(Enabled(page, IDC_BREAKS_EXAM_NOTE));
    for (int id : parts) EXPECT_FALSE(Enabled(page, id)) << id;
    ClickOn(page, IDC_BREAKS_KEEP_EXAM);
    EXPECT_EQ(Find(0x5300, 0x5305)->GetIntValue(), 1);
    for (int id : parts) EXPECT_TRUE(Enabled(page, id)) << id;
    // This click has to follow the one on IDC_BREAKS_KEEP_EXAM, since a disabled control takes no
    // click. Its item was not filled in: the page added it as 0.
    ClickOn(page, IDC_BREAKS_BLANKS);
    EXPECT_EQ(Find(0x5300, 0x5308)->GetIntValue(), 1);
    EXPECT_EQ(Find(0x5300, 0x5308)->GetModifyState(), 0);
    // Body text again: the exam options go off.
    choose(1);
    EXPECT_FALSE(Enabled(page, IDC_BREAKS_KEEP_EXAM));
    // 0x5305 still holds 1 here, so it is the type alone that turns the parts off. They need both
    // the question part and the kept exam.
    for (int id : parts) EXPECT_FALSE(Enabled(page, id)) << id;
    d.DestroyWindow();
}

TEST_F(ParaPagesTest, OnlyBodyTextGetsTheBreaksPage)
{
    Fill(0x5300, {{0x5301, 0}});
    // A negative mode stands for body text; 0 and 255 are two modes that get no breaks page.
    for (int mode : {-1, 0, 255})
    {
        epDlgPara d(mode, nullptr);
        d.SetPropManager(&bag);
        ASSERT_TRUE(d.Create(IDD_PARAGRAPH));
        EXPECT_EQ(d.GetBreaksPage() != nullptr, mode < 0) << mode;
        EXPECT_NE(d.GetAsianPage(), nullptr) << mode;
        EXPECT_NE(d.GetBackgroundPage(), nullptr) << mode;
        // Indents, background and Asian typography, and the breaks for body text.
        EXPECT_EQ(d.m_tab.GetItemCount(), mode < 0 ? 4 : 3) << mode;
        d.DestroyWindow();
    }
}

TEST_F(ParaPagesTest, AsianSwitchesShowTheBagAndAClickWritesTheBox)
{
    // The items stand in the order of the table below, not in the order of their ids. Neighbours
    // have different values (1, differing, 0, 1, 0, 1, 0), so two adjacent switches that were
    // mixed up would show.
    Fill(0x5400, {{0x5401, 1}, {0x5407, 0, true}, {0x5402, 0}, {0x5403, 1}, {0x5404, 0}, {0x5406, 1}, {0x5405, 0}, {0x5408, 2}});
    epDlgPara d(-1, nullptr);
    Show(d, Asian);
    CWnd* page = d.GetAsianPage();
    const struct
    {
        int button;
        int shown;
    } shown[] = {{IDC_ASIAN_WRAP_LATIN, BST_CHECKED}, {IDC_ASIAN_HANGING, BST_INDETERMINATE},
                 {IDC_ASIAN_NUMBERS, BST_UNCHECKED},  {IDC_ASIAN_LATIN, BST_CHECKED},
                 {IDC_ASIAN_FORMULA, BST_UNCHECKED},  {IDC_ASIAN_TYPES, BST_CHECKED},
                 {IDC_ASIAN_FORMULA_SPACING, BST_UNCHECKED}};
    for (const auto& s : shown) EXPECT_EQ(Check(page, s.button), s.shown) << s.button;
    // The value of 0x5408 is itself the index in the list, so a stored 2 selects the third entry.
    EXPECT_EQ(::SendDlgItemMessageW(page->m_hWnd, IDC_ASIAN_KINSOKU, CB_GETCURSEL, 0, 0), 2);
    EXPECT_FALSE(Enabled(page, IDC_ASIAN_ADVANCED));
    EXPECT_FALSE(bag.FindGroup(0x5400)->HasModify());
    // The differing hanging punctuation clicked once: off, 0 written.
    ClickOn(page, IDC_ASIAN_HANGING);
    EXPECT_EQ(Check(page, IDC_ASIAN_HANGING), BST_UNCHECKED);
    EXPECT_EQ(Find(0x5400, 0x5407)->GetIntValue(), 0);
    EXPECT_EQ(Find(0x5400, 0x5407)->GetModifyState(), 0);
    // The next two clicks cover both directions: formula goes from 0 to 1, and Latin wrapping from
    // 1 to 0.
    ClickOn(page, IDC_ASIAN_FORMULA);
    EXPECT_EQ(Find(0x5400, 0x5404)->GetIntValue(), 1);
    ClickOn(page, IDC_ASIAN_WRAP_LATIN);
    EXPECT_EQ(Find(0x5400, 0x5401)->GetIntValue(), 0);
    EXPECT_EQ(Find(0x5400, 0x5402)->GetModifyState(), 1) << "untouched";
    d.DestroyWindow();
}

TEST_F(ParaPagesTest, TheRuleSetListShowsOneValueAndWritesTheChoice)
{
    for (bool differs : {false, true})
    {
        SCOPED_TRACE(differs);
        bag.RemoveAllItems();
        Fill(0x5400, {{0x5408, 1, differs}});
        epDlgPara d(-1, nullptr);
        Show(d, Asian);
        CWnd* page = d.GetAsianPage();
        HWND list = ::GetDlgItem(page->m_hWnd, IDC_ASIAN_KINSOKU);
        EXPECT_EQ(::SendMessageW(list, CB_GETCOUNT, 0, 0), 4);
        // With differs the item was given 1 and 2, and the list selects nothing, which
        // CB_GETCURSEL reports as -1.
        EXPECT_EQ(::SendMessageW(list, CB_GETCURSEL, 0, 0), differs ? -1 : 1);
        ::SendMessageW(list, CB_SETCURSEL, 3, 0);
        // CB_SETCURSEL sends no CBN_SELCHANGE, so the test has to send the page the notice that a
        // user's choice would cause.
        page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ASIAN_KINSOKU, CBN_SELCHANGE), (LPARAM)list);
        EXPECT_EQ(Find(0x5400, 0x5408)->GetIntValue(), 3);
        EXPECT_EQ(Find(0x5400, 0x5408)->GetModifyState(), 0);
        d.DestroyWindow();
    }
}

TEST_F(ParaPagesTest, EveryPreviewParagraphTakesTheSwitchEvenWhereTheSelectionDiffers)
{
    // Gives 1 and then 2: the item differs, and its first value, 1, is the one the preview is to
    // show.
    Fill(0x5400, {{0x5407, 1, true}});
    epDlgPara d(-1, nullptr);
    Show(d, Asian);
    auto* page = d.GetAsianPage();
    esMiniDoc* preview = page->GetPreview();
    ASSERT_NE(preview, nullptr);
    esCell* cell = preview->GetMainTable()->GetFirstCell();
    ASSERT_NE(cell, nullptr);
    // Counts afresh at each call, because a click may give the paragraphs other styles. The first
    // number is how many paragraphs have the switch on, the second how many there are; lines that
    // are no esPara are passed over. Styles are looked up in the preview's own sheet.
    auto hanging = [&]
    {
        int on = 0, count = 0;
        for (esTextLine* line = cell->GetFirst(); line; line = line->m_pNext)
        {
            if (!line->isKindOf(esPara::ID())) continue;
            ++count;
            const esParaStyle* style = static_cast<esPara*>(line)->GetStyle(preview->GetStyleSheet());
            if (style && style->Get(0x08)) ++on;
        }
        return std::pair<int, int>(on, count);
    };
    auto [on, count] = hanging();
    // Without this check a preview with no paragraphs would pass the comparisons below as 0 equal
    // to 0.
    ASSERT_GE(count, 2) << "the preview sample beside the program";
    // The differing value was shown as loaded (the first paragraph's 1) in every paragraph.
    EXPECT_EQ(on, count);
    // The box starts indeterminate, so the first click turns the switch off in every paragraph and
    // the second turns it on.
    ClickOn(page, IDC_ASIAN_HANGING);
    EXPECT_EQ(hanging().first, 0);
    ClickOn(page, IDC_ASIAN_HANGING);
    EXPECT_EQ(hanging().first, count);
    // Pushing never marks the bag's own item: it keeps the state the click gave it.
    EXPECT_EQ(Find(0x5400, 0x5407)->GetModifyState(), 0);
    d.DestroyWindow();
}

TEST_F(ParaPagesTest, WithoutTheirGroupsThePagesWriteNothing)
{
    // The bag gets a group that belongs to neither page, so both pages have to cope without their
    // own.
    bag.GetPropGroup(0x5100, nullptr)->AddItem(0x5102, 0);
    epDlgPara d(-1, nullptr);
    Show(d, Asian);
    ClickOn(d.GetAsianPage(), IDC_ASIAN_HANGING);
    Select(d, Breaks);
    ClickOn(d.GetBreaksPage(), IDC_BREAKS_PAGE);
    ClickOn(d.GetBreaksPage(), IDC_BREAKS_ORPHAN);
    // FindGroup only looks. GetPropGroup would not do here, as it can bring the missing group into
    // being and so hide what is being tested.
    EXPECT_EQ(bag.FindGroup(0x5400), nullptr);
    EXPECT_EQ(bag.FindGroup(0x5300), nullptr);
    d.DestroyWindow();
}

TEST_F(ParaPagesTest, ThePicturesOfTheTwoPages)
{
    paratest::DocumentColours colours;
    Fill(0x5400, {{0x5401, 1}, {0x5407, 1}, {0x5402, 1}, {0x5403, 1}, {0x5404, 0}, {0x5406, 0, true}, {0x5405, 0}, {0x5408, 0}});
    // Both groups are filled before the dialog is shown, as one dialog serves both pictures.
    Fill(0x5300, {{0x5301, 1}, {0x5302, 1}, {0x5303, 0}, {0x5304, 0, true}});
    epDlgPara d(-1, nullptr);
    Show(d, Asian);
    uitest::SavePicture(session, d.m_hWnd, "asian.png");
    // The preview draws the sample's text: the area is not of one colour.
    auto* asian = d.GetAsianPage();
    RECT area = asian->GetPreviewRect();
    POINT corner{area.left, area.top};
    ::ClientToScreen(asian->m_hWnd, &corner);
    RECT window{};
    ::GetWindowRect(d.m_hWnd, &window);
    // The preview's rectangle is in the page's client coordinates, the picture in those of the
    // dialog window. With area.left 10, the corner at 130 on the screen and the window at 100, dx
    // is 20 and the left edge becomes 30, the distance from the window's edge.
    const int dx = corner.x - window.left - area.left, dy = corner.y - window.top - area.top;
    area = {area.left + dx, area.top + dy, area.right + dx, area.bottom + dy};
    ui::Image image = session.Snapshot(d.m_hWnd);
    EXPECT_GT(image.InkApart(area, 200), 100);
    Select(d, Breaks);
    uitest::SavePicture(session, d.m_hWnd, "breaks.png");
    d.DestroyWindow();
}
