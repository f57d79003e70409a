// The toolbar's particular button kinds and pop-ups: check, radio and login buttons, the
// container's main-menu button, the input-mode group, the table-size picker and the picture
// pickers with their lists.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "base/zsystem.h"
#include "document/brushes/esvisualmanager.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xcustomepopupbutton.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/controls/xwinapp.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xbuttonvalue.h"
#include "ui/frame/xinputmodepanel.h"
#include "ui/frame/xlibrary.h"
#include "ui/frame/xmainmenubutton.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xpanelwnd.h"
#include "ui/frame/xpopupbutton.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuptablepanel.h"
#include "ui/frame/xtoolbarcheckbox.h"
#include "ui/frame/xtoolbarcontainer.h"
#include "ui/tests/paneldoubles.h"
#include "ui/tests/uifixture.h"

namespace
{
// Commands 100 to 119 have descriptions with captions; 120 and above have none.
class ToolbarKinds : public ::testing::Test
{
protected:
    // Builds the shared description list afresh for each test. Twenty descriptions exist, 100 to
    // 119, so Find(150) and Find(9000) find none; tests that need another one (130, 200, 210) add
    // it themselves.
    void SetUp() override
    {
        // The list is static, so entries left behind by an earlier test would otherwise be found
        // by Find or stand beside the new ones.
        xBtnInfoList::CleanUp();
        for (UINT id = 100; id < 120; ++id)
        {
            // The second argument is the description's context, which picks the preview drawn in a
            // picture list. Here it equals the id, and the dash preview test relies on 100 not
            // being a preview's context.
            auto* info = new xBtnInfo(id, (WORD)id);
            // The two captions differ so that a test can tell which one a button shows: the login
            // button answers "Caption", hence the tip and not the short form.
            info->m_tip = u"Caption";
            info->m_short = u"Short";
            xBtnInfoList::AddInfo(info);
        }
    }
    // Buttons that are locals of a test body point at these descriptions and are destroyed before
    // this runs.
    void TearDown() override { xBtnInfoList::CleanUp(); }
};

// Turns a COLORREF, which has red in its lowest byte, into the surface's 0xAARRGGBB order with
// full alpha, so that the result compares directly with Pixel(). RGB(48, 0, 0) is 0x00000030 and
// becomes 0xFF300000.
DWORD Argb(COLORREF c)
{
    return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// Restores the document library's visual style.
struct StyleScope
{
    // The old style is read in the initialiser list, before the body changes it; reading it
    // afterwards would save the new style.
    explicit StyleScope(int style) : saved(esVisualManager::GetVisualStyle()) { esVisualManager::SetVisualStyle(style); }
    // Runs on each way out of the scope, so a failed assertion does not leave the style changed
    // for later tests.
    ~StyleScope() { esVisualManager::SetVisualStyle(saved); }
    int saved;
};
} // namespace

// Runs both classes through the base reference, so that one set of checks covers the check box and
// the radio box derived from it.
TEST_F(ToolbarKinds, CheckAndRadioBoxesAreNeverLargeShowTheirTextAndReserveTheMarksPlace)
{
    struct Case
    {
        DWORD style;
        bool radio;
    };
    // The 0x2 bit asks for a large button and has to be dropped; 0x80 has to be added where it is
    // missing; 0x200 has to pass through. So 0x82 keeps only its 0x80 of these bits, and 0x200
    // comes back with 0x80 beside it.
    for (const Case& c : {Case{0, false}, Case{0x2, false}, Case{0x82, true}, Case{0x200, true}})
    {
        xToolbarCheckBox check(xBtnInfoList::Find(100), c.style);
        xToolbarRidioBox radio(xBtnInfoList::Find(100), c.style);
        xToolbarCheckBox& box = c.radio ? radio : check;
        SCOPED_TRACE(c.style);
        EXPECT_EQ(box.GetFlags() & 0x2, 0u) << "never large";
        EXPECT_NE(box.GetFlags() & 0x80, 0u) << "the text shows";
        EXPECT_EQ(box.GetFlags() & 0x200, c.style & 0x200) << "the layout bits stay";
        EXPECT_TRUE(box.IsHasImageArea());
        int id = 0;
        // There is no picture, yet an image area is reported: the place is kept for the mark that
        // DrawButton paints there.
        EXPECT_EQ(box.GetImage(id), nullptr);
        EXPECT_FALSE(box.IsChecked());
        // ModifyFlags takes the bits to clear first and the bits to set second. 0x8 is the checked
        // bit that IsChecked reads.
        box.ModifyFlags(0, 0x8);
        EXPECT_TRUE(box.IsChecked());
    }
    // A radio box is a kind of check box and even reports the check box's class name, so
    // className() cannot tell the two apart. isKindOf with the radio box's own ID can, and the
    // input-mode test uses it that way.
    EXPECT_TRUE(xToolbarRidioBox().isKindOf(xToolbarCheckBox::ID()));
    EXPECT_EQ(std::u16string(xToolbarRidioBox().className()), std::u16string(xToolbarCheckBox::ID()));
}

// ResetBtnInfo answers whether the description changed: the same pointer again gives false and
// leaves the button as it was, another one gives true and is taken over.
TEST_F(ToolbarKinds, ARadioBoxTakesANewDescriptionOnlyWhenItDiffers)
{
    xToolbarRidioBox radio(xBtnInfoList::Find(100), 0);
    EXPECT_FALSE(radio.ResetBtnInfo(xBtnInfoList::Find(100)));
    EXPECT_EQ(radio.GetButtonInfo(), xBtnInfoList::Find(100));
    EXPECT_TRUE(radio.ResetBtnInfo(xBtnInfoList::Find(101)));
    EXPECT_EQ(radio.GetButtonInfo(), xBtnInfoList::Find(101));
}

// The text is put together from the caption, " : " and the login name. Setting null drops the
// suffix again and must bring back the bare caption, not one with a trailing separator.
TEST_F(ToolbarKinds, TheLoginTextReplacesTheCaptionUntilItIsEmptied)
{
    xToolbarLoginButton login(xBtnInfoList::Find(100));
    EXPECT_EQ(login.GetFlags(), 0x80u);
    EXPECT_EQ(std::u16string(login.GetText()), u"Caption");
    login.SetLoginInfo(u"ann");
    EXPECT_EQ(std::u16string(login.GetText()), u"Caption : ann");
    login.SetLoginInfo(nullptr);
    EXPECT_EQ(std::u16string(login.GetText()), u"Caption");

    // With no caption to put in front, the separator is left out too.
    xToolbarLoginButton bare(nullptr);
    bare.SetLoginInfo(u"ann");
    EXPECT_EQ(std::u16string(bare.GetText()), u"ann") << "without a description the text shows unchanged";
}

// Reads the marks back as pixels: the tick in the glyph colour, the dot in the accent colour. Then
// it draws the hot pill in two styles to see when it has an outline.
TEST_F(ToolbarKinds, CheckAndRadioMarksFollowTheCheckedBitAndThePillHasNoOutlineInStyleZero)
{
    xVisualManager* vm = xVisualManager::GetInstance();
    // Wide enough for both items side by side: the check box takes x from 0 to 80 and the radio
    // box from 100 to 180.
    testsupport::DibSurface surface(200, 40);
    CDC dc;
    // The device context belongs to the surface. The CDC only borrows it and has to detach at the
    // end, as its destructor would delete a context still attached.
    dc.Attach(surface.dc());
    xToolbarCheckBox check(xBtnInfoList::Find(100), 0);
    check.SetRect(0, 0, 80, 22);
    // Counts the pixels close to the glyph colour in a rectangle; the tolerance of 8 lets slightly
    // blended edges count.
    auto inkIn = [&](const zRect& r) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (testsupport::NearColor(surface.Pixel(x, y), Argb(vm->clrGlyph), 8)) ++n;
        return n;
    };
    surface.Fill(0xFFFFFFFF);
    check.DrawButton(&dc, nullptr, 0);
    // The empty box is counted first as a baseline, so the check does not depend on its having no
    // glyph-coloured pixels of its own.
    const int unchecked = inkIn(check.GetImageRect());
    check.ModifyFlags(0, 0x8);
    // Wiped again, or the ink of the first drawing would be counted with the second.
    surface.Fill(0xFFFFFFFF);
    check.DrawButton(&dc, nullptr, 0);
    EXPECT_GT(inkIn(check.GetImageRect()), unchecked) << "the tick shows in the mark's place";

    xToolbarRidioBox radio(xBtnInfoList::Find(101), 0);
    radio.SetRect(100, 0, 80, 22);
    radio.ModifyFlags(0, 0x8);
    surface.Fill(0xFFFFFFFF);
    radio.DrawButton(&dc, nullptr, 0);
    int dot = 0;
    const zRect radioImage = radio.GetImageRect();
    for (int y = radioImage.top; y < radioImage.bottom; ++y)
        for (int x = radioImage.left; x < radioImage.right; ++x)
            dot += testsupport::NearColor(surface.Pixel(x, y), Argb(vm->clrAccent), 8);
    EXPECT_GT(dot, 0) << "the dot shows in the accent colour";
    surface.SavePng(testsupport::OutputDir() + "/toolbar_radio.png");

    COLORREF border = 0, fill = 0;
    // Fills both colours by reference for state 0x10, the hot state, which is also the state
    // passed to DrawButtonEx below.
    vm->GetSelectColor(0x10, border, fill);
    // The pill away from the item's own content, which the item draws in its rectangle.
    const zRect pill(0, 14, 90, 34);
    for (int style : {0, 1})
    {
        // Made inside the loop, so the former style is back before the next pass saves it again.
        StyleScope scope(style);
        surface.Fill(0xFFFFFFFF);
        radio.DrawButtonEx(&dc, pill, 0x10);
        SCOPED_TRACE(style);
        // The pill spans 0 to 90 by 14 to 34, so (45, 24) is its centre, (45, 14) the middle of
        // its top edge and (0, 14) its corner pixel, which stays white when the corner is rounded
        // off.
        EXPECT_EQ(surface.Pixel(45, 24), Argb(fill)) << "the pill is filled";
        const bool outlined = testsupport::NearColor(surface.Pixel(45, 14), Argb(border), 8);
        EXPECT_EQ(outlined, style != 0) << "style 0 draws no outline";
        EXPECT_EQ(surface.Pixel(0, 14), 0xFFFFFFFFu) << "the corners are round";
    }
    dc.Detach();
}

// The calls build on one another: 0 and 150 leave the container without a button, so 100 can still
// make one; after that 101 is refused and the first button stays in place.
TEST_F(ToolbarKinds, TheContainersMenuButtonNeedsADescriptionAndIsMadeOnce)
{
    xToolbarContainer container;
    EXPECT_TRUE(container.SetMenuButton(0));
    EXPECT_EQ(container.GetMenuButton(), nullptr) << "0 marks the menu style only";
    EXPECT_FALSE(container.SetMenuButton(150)) << "a command without a description";
    EXPECT_EQ(container.GetMenuButton(), nullptr);
    // An assertion and not an expectation, as the button made here is dereferenced below.
    ASSERT_TRUE(container.SetMenuButton(100));
    xToolbarButton* menu = container.GetMenuButton();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isKindOf(xMainMenuButton::ID()));
    EXPECT_EQ(menu->GetFlags(), 128u);
    EXPECT_EQ(menu->GetButtonType(), 4);
    EXPECT_FALSE(container.SetMenuButton(101)) << "one menu button only";
    EXPECT_EQ(container.GetMenuButton(), menu);

    xVisualManager* vm = xVisualManager::GetInstance();
    const zSize size = menu->CalcButtonSize(panel_normal);
    EXPECT_EQ(size.cy, vm->GetMetrics(1, 0) + 1);
    // Checked as a lower bound only: the width may be larger than these metrics together.
    EXPECT_GE(size.cx, vm->GetMetrics(18, 0) + 2 * vm->GetMetrics(15, 0));
}

// The group takes five mode commands counted up from the first one, and a check command placed
// third. A command without a description gets no control, and the others keep their order.
TEST_F(ToolbarKinds, TheInputModeGroupBuildsItsSixControlsAndLeavesOutMissingOnes)
{
    // 100: the first mode, 110: the check command.
    xInputModePanel full(xBtnInfoList::Find(9000), 100, 110);
    // The panel is a local variable, so it must not be marked for deletion through a pointer.
    full.SetAsAutoDelete(FALSE);
    std::vector<UINT> ids;
    std::vector<DWORD> rows;
    std::vector<bool> radios;
    for (xToolbarButton* b = full.GetFirstButton(); b; b = b->GetNext())
    {
        ids.push_back(b->GetButtonInfo()->m_nID);
        // Only the two layout bits are kept. 0x200 stands on the first control of each row of
        // three and 0x100 on the two that follow it.
        rows.push_back(b->GetFlags() & 0x300);
        radios.push_back(b->isKindOf(xToolbarRidioBox::ID()));
    }
    EXPECT_EQ(ids, (std::vector<UINT>{100, 101, 110, 102, 103, 104}));
    EXPECT_EQ(rows, (std::vector<DWORD>{0x200, 0x100, 0x100, 0x200, 0x100, 0x100}));
    // Only the first mode and the check command are check boxes; the other four controls are radio
    // boxes.
    EXPECT_EQ(radios, (std::vector<bool>{false, true, false, true, true, true}));
    ASSERT_NE(full.GetDimenButton(), nullptr);
    // Nothing has been clicked, and the checked entry is the description of the last control in
    // the group.
    EXPECT_EQ(full.GetCheckedEntry(), xBtnInfoList::Find(104));
    EXPECT_EQ(std::u16string(full.className()), u"xToolbarPanel");

    // 98 and 99 have no descriptions: the first check box and the first radio box are left out.
    xInputModePanel partial(nullptr, 98, 110);
    partial.SetAsAutoDelete(FALSE);
    ids.clear();
    for (xToolbarButton* b = partial.GetFirstButton(); b; b = b->GetNext()) ids.push_back(b->GetButtonInfo()->m_nID);
    // Counting from 98 the full order would be 98, 99, 110, 100, 101, 102. The first two have no
    // descriptions, which leaves these four.
    EXPECT_EQ(ids, (std::vector<UINT>{110, 100, 101, 102}));
}

// Checks the grid's geometry and the way from a point to a cell. Positions are built from the
// grid's own rectangle and zPixel, so they hold at whatever scale zPixel works.
TEST_F(ToolbarKinds, TheTableSizePickerMapsThePointerToCellsAndSendsTheSize)
{
    xPopupTablePanel picker;
    // An ordinary item beside the grid, so that the stretching of items to the grid's width can be
    // seen.
    picker.AddButton(101, 0);
    // Lays the picker out; the grid and caption rectangles read below come from this call.
    const zSize size = picker.AdjustLocation(0, 0, panel_menu);
    const int p = zPixel(1), cell = zPixel(20);
    const zRect grid = picker.GetGridRect();
    // Ten cells and a border on either side: with zPixel(1) at 1 and zPixel(20) at 20 this is 10 *
    // 20 + 2 = 202.
    EXPECT_EQ(grid.Width(), 10 * cell + 2 * p) << "the grid never grows";
    EXPECT_EQ(grid.Height(), 10 * cell + 2 * p);
    EXPECT_EQ(grid.top, picker.GetCaptionRect().bottom);
    EXPECT_EQ(size.cx, grid.Width());
    EXPECT_EQ(picker.GetFirstButton()->GetButtonRect().right, grid.right) << "items are as wide as the grid";

    struct Case
    {
        POINT at;
        int col, row;
    };
    // Cells start one border width inside the grid, and a cell's first pixel belongs to it: 9 *
    // cell past the border is already cell 9. A point outside in one direction clears both
    // numbers, so the third case gives row -1 although its height lies in row 0.
    const Case cases[] = {
        {{grid.left + p + 3 * cell + 1, grid.top + p + 2 * cell + 1}, 3, 2},
        {{grid.left, grid.top}, 0, 0},                     // the border's first pixel counts as cell 0
        {{grid.right - 1, grid.top + p + 5}, -1, -1},      // the right border: no cell
        {{grid.left + p + 5, grid.bottom + 5}, -1, -1},    // below the grid
        {{grid.left + p + 9 * cell, grid.top + p + 9 * cell}, 9, 9},
    };
    for (const Case& c : cases)
    {
        picker.HitTestColAndRow(CPoint(c.at));
        EXPECT_EQ(picker.GetHotCol(), c.col) << c.at.x << "," << c.at.y;
        EXPECT_EQ(picker.GetHotRow(), c.row) << c.at.x << "," << c.at.y;
    }
    // The loop ended on cell 9, 9, so this call moves back to 3, 2; only then can the next call
    // show that a repeated cell answers false.
    picker.HitTestColAndRow(CPoint(cases[0].at));
    EXPECT_FALSE(picker.HitTestColAndRow(CPoint(cases[0].at))) << "the same cell is no change";
}

namespace
{
// A bare window that serves as owner or dock site, so that a spy on its handle sees the commands
// sent to it.
class SpyWnd : public CWnd
{
public:
    // Created without WS_VISIBLE, as only its handle is needed and nothing is drawn in it.
    BOOL Open()
    {
        return CreateEx(0, AfxRegisterWndClass(0), u"owner", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    }
};
} // namespace

// Goes through a pop-up's life by direct calls: initialise, lay out, point at a cell, choose,
// submit. The command's number travels in the message, the table size in the static
// xCommandParameters.
TEST_F(ToolbarKinds, AClickedCellSendsTheContextCommandWithColumnsHighAndRowsLow)
{
    // Declared first, so it is destroyed last and outlives the window, the spy and the picker.
    ui::Session session;
    SpyWnd owner;
    ASSERT_TRUE(owner.Open());
    ui::Spy spy(owner.GetSafeHwnd());
    xPopupTablePanel picker;
    // The command to send comes from this description, not from a button in the picker.
    picker.SetContextCommand(xBtnInfoList::Find(105));
    picker.SetOwner(&owner);
    picker.OnInitialize();
    picker.AdjustLocation(0, 0, panel_menu);
    const zRect grid = picker.GetGridRect();
    const int p = zPixel(1), cell = zPixel(20);
    // Needs the layout above, as the hit test works on the grid's rectangle. The point lies two
    // pixels inside column 3, row 2.
    picker.HitTestColAndRow(CPoint(grid.left + p + 3 * cell + 2, grid.top + p + 2 * cell + 2));
    picker.SetRecentInfo(xBtnInfoList::Find(105)); // as a release on the cell chooses it
    // Static state shared by all commands, cleared so that nothing from an earlier command is left
    // in it.
    xCommandParameters::m_nCmdID = 0;
    picker.OnSubmit();
    // Read straight after OnSubmit without pumping messages, unlike the picture picker's command,
    // which is posted.
    const auto sent = spy.Filtered({WM_COMMAND});
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].wParam, 105u);
    // Cells count from 0 but sizes from 1: column 3 and row 2 mean 4 columns and 3 rows, so (4 <<
    // 16) | 3 = 0x40003.
    EXPECT_EQ(xCommandParameters::m_dwParam, 0x40003u);

    // Closed without a click: nothing.
    spy.Clear();
    // Initialising forgets the earlier choice. Without that, the submit below would send 105 a
    // second time.
    picker.OnInitialize();
    picker.OnSubmit();
    EXPECT_TRUE(spy.Filtered({WM_COMMAND}).empty());
    owner.DestroyWindow();
}

// Checks how a row's number reaches the command: the click only records the row, while submitting
// writes its index into the value and posts the picker's command.
TEST_F(ToolbarKinds, APicturePickersRowGoesIntoItsValueAndPostsTheCommandOnce)
{
    ui::Session session;
    SpyWnd owner;
    ASSERT_TRUE(owner.Open());
    ui::Spy spy(owner.GetSafeHwnd());
    // Starts at 0, so the 4 read back later can only come from the clicked row. It is declared
    // before the picker, which works on it through a pointer, and so outlives it.
    xBtnValueEx value(3, 0);
    xCustomePopupButton picker(xBtnInfoList::Find(106), 0x40100);
    // Six rows, numbered 0 to 5 in list order, as the loop below confirms.
    picker.Initialize(6, &value);
    auto* list = static_cast<xPopupListPanel*>(picker.GetPopupPanel(nullptr));
    ASSERT_NE(list, nullptr);
    int rows = 0;
    for (xToolbarButton* b = list->GetFirstButton(); b; b = b->GetNext())
    {
        ASSERT_TRUE(b->isKindOf(xCustomeButton::ID()));
        EXPECT_EQ(static_cast<xCustomeButton*>(b)->GetIndex(), rows++);
    }
    EXPECT_EQ(rows, 6);
    list->SetOwner(&owner);
    // The list needs its button to know which value to write and which command to post.
    list->SetParentButton(&picker);

    // Closed without a choice: nothing.
    list->OnInitialize();
    // Initialised and submitted with no click between: the value and the owner must be left alone.
    list->OnSubmit();
    EXPECT_TRUE(spy.Filtered({WM_COMMAND}).empty());

    // Row 4 clicked, then the pop-up closes.
    list->OnInitialize();
    // Four steps from row 0 lead to the row with index 4.
    xToolbarButton* fifth = list->GetFirstButton()->GetNext()->GetNext()->GetNext()->GetNext();
    list->OnButtonClicked(fifth);
    list->OnSubmit();
    // The command is posted, so it reaches the owner only once the messages are pumped.
    session.PumpUntilIdle();
    EXPECT_EQ(value.GetValue(), 4u);
    const auto posted = spy.Filtered({WM_COMMAND});
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].wParam, 106u);
    // Unhooked while both the button and the list are still alive.
    list->SetParentButton(nullptr);
    owner.DestroyWindow();
}

// Initialises one button twice, first with no rows and then with ten. The drop part appears only
// when there is a list to open.
TEST_F(ToolbarKinds, APickerWithoutRowsHasNoDropPart)
{
    xBtnValueEx value(2, 0);
    xCustomePopupButton picker(xBtnInfoList::Find(106), 0);
    picker.Initialize(0, &value);
    EXPECT_EQ(picker.GetPopupPanel(nullptr), nullptr);
    picker.SetRect(0, 0, 120, 22);
    // With no drop part the popup area falls back to the button's own rectangle instead of being
    // empty.
    EXPECT_EQ(picker.GetPopupArea(), picker.GetButtonRect()) << "the whole button";
    picker.Initialize(10, &value);
    ASSERT_NE(picker.GetPopupPanel(nullptr), nullptr);
    const zRect drop = picker.GetPopupArea();
    EXPECT_EQ(drop.right, picker.GetButtonRect().right);
    EXPECT_EQ(drop.Width(), xVisualManager::GetInstance()->GetMetrics(20, 0));
    const int half = xVisualManager::GetInstance()->GetMetrics(15, 0) / 2;
    // The button's rectangle is narrower than the one set: half of metric 15 goes from each end.
    // If that metric were 6, the 120 wide rectangle would run from 3 to 117.
    EXPECT_EQ(picker.GetButtonRect(), zRect(half, 0, 120 - half, 22));
}

// The preview is chosen by the context in the row's description, so the two rows here differ only
// in their descriptions.
TEST_F(ToolbarKinds, TheDashPreviewDrawsItsLineAcrossTheRowAndNothingForUnknownContexts)
{
    // Context 6004 draws line dashes; 100 is no preview's context.
    auto* dash = new xBtnInfo(200, 6004);
    xBtnInfoList::AddInfo(dash);
    testsupport::DibSurface surface(120, 24);
    CDC dc;
    dc.Attach(surface.dc());
    xCustomeButton row(dash, 1, 0, 0);
    row.SetRect(0, 0, 120, 24);
    surface.Fill(0xFFFFFFFF);
    DrawListButtonPreview(&dc, RECT{0, 0, 120, 24}, &row, 1);
    int dark = 0;
    // Counts columns, not pixels. The row is 24 high, so a thin line in the middle may fall on y
    // 11 or 12, and either one counts.
    for (int x = 0; x < 120; ++x)
        if (surface.Pixel(x, 12) != 0xFFFFFFFFu || surface.Pixel(x, 11) != 0xFFFFFFFFu) ++dark;
    // More than 80 of 120 columns leaves room for margins at both ends, but not for a line with
    // wide gaps.
    EXPECT_GT(dark, 80) << "a solid line across the row";

    xCustomeButton other(xBtnInfoList::Find(100), 1, 0, 0);
    surface.Fill(0xFFFFFFFF);
    DrawListButtonPreview(&dc, RECT{0, 0, 120, 24}, &other, 1);
    // Tolerance 0: not a single pixel may differ from the white fill.
    EXPECT_EQ(surface.CountNot(0xFFFFFFFF, 0), 0);
    dc.Detach();
}

// ---------------------------------------------------------------- split buttons on a toolbar

namespace
{
// 102 is enabled by its handler; the other commands have none.
class KindsFrame : public xMDIFrameWnd
{
public:
    BOOL Open()
    {
        return CreateEx(0, AfxRegisterWndClass(0), u"frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300),
                        nullptr, 0);
    }
    // Empty because the frame is a member of the fixture. MFC frame windows delete themselves
    // here, which would free memory that was not allocated on its own.
    void PostNcDestroy() override {}

protected:
    // A command without an update handler is disabled when it is routed, so this handler is what
    // makes 102 usable.
    void OnUpdate102(CCmdUI* ui) { ui->Enable(TRUE); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(KindsFrame, xMDIFrameWnd)
ON_UPDATE_COMMAND_UI(102, OnUpdate102)
END_MESSAGE_MAP()

class KindsApp : public xWinApp
{
};

// A toolbar in a panel window of a main frame, which owns it and whose messages are spied.
class SplitButtons : public ToolbarKinds
{
protected:
    // The base comes first, since buttons look up their descriptions when they are added. A failed
    // assertion here makes the framework skip the test body, but TearDown still runs.
    void SetUp() override
    {
        ToolbarKinds::SetUp();
        ASSERT_TRUE(frame.Open());
        app.m_pMainWnd = &frame;
        // CS_DBLCLKS lets the window receive double clicks. Two quick presses on one spot would
        // therefore not count as two clicks, which is why the tests move the clock on between
        // them.
        ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), nullptr, WS_CHILD | WS_VISIBLE,
                                 CRect(0, 0, 300, 60), &frame, 1));
        // No margins, so the buttons are laid out from the window's own edge.
        panel.SetMargin(0, 0);
        panel.SetDockSite(&wnd);
        // Commands go to the panel's owner, so this is what brings them to the frame, where the
        // spies listen.
        panel.SetOwner(&frame);
        session.PumpUntilIdle();
    }
    // Takes things down in the reverse order: the open menu first, then the shared pointers to the
    // fixture's objects, then the child window, the frame and last the descriptions.
    void TearDown() override
    {
        // A menu left open by a test, or by an assertion that ended it early, would still be the
        // active one in the next test.
        if (xPopupMenu* menu = xPopupMenu::GetActiveMenu()) menu->SendMessage(WM_CLOSE);
        session.PumpUntilIdle();
        // The hit manager is static and would otherwise keep pointing at a panel that is about to
        // be destroyed.
        xBaseControlPanel::m_hit_manager.Forget(&panel);
        // Cleared before the frame is destroyed: MFC ends the application when its main window
        // goes, and a quit message would disturb the tests that follow.
        app.m_pMainWnd = nullptr;
        wnd.DestroyWindow();
        frame.DestroyWindow();
        ToolbarKinds::TearDown();
    }
    // Clicks at a point in the panel window's client coordinates. The injected presses need screen
    // coordinates, hence the conversion. The short step of the clock is not enough to rule out a
    // double click on the same spot, so callers add a longer one where that matters.
    void Click(POINT at)
    {
        session.Advance(200);
        session.MoveTo(wnd.GetSafeHwnd(), at);
        session.MoveTo(wnd.GetSafeHwnd(), at);
        POINT screen = at;
        ::ClientToScreen(wnd.GetSafeHwnd(), &screen);
        PlatformInjectMouse(WM_LBUTTONDOWN, screen, 0);
        PlatformInjectMouse(WM_LBUTTONUP, screen, 0);
        session.PumpUntilIdle();
    }
    static std::vector<WPARAM> Commands(const ui::Spy& spy) { return uitest::SpiedCommands(spy); }

    uitest::UserFolders folders;
    ui::Session session;
    KindsApp app;
    KindsFrame frame;
    xToolbarPanel panel;
    // Built from the panel's address, so the panel is declared before it and is destroyed after
    // it.
    xPanelWnd wnd{&panel};
};
} // namespace

TEST_F(SplitButtons, TheArrowOpensTheMenuAndTheFacePostsTheCommandOrTheMenusLastChoice)
{
    // Answers the menu and not the button, which is fetched from the panel further down.
    xPopupMenuPanel* menu = panel.AddPopupMenuButton(100, 0);
    ASSERT_NE(menu, nullptr);
    menu->AddButton(101, 0);
    menu->AddButton(102, 0);
    panel.CalcSize(300, 60, 0);
    // The rectangles read below are valid only after both the size calculation and this layout.
    panel.RecalcLayout(zRect(0, 0, 300, 60), 0x2000);
    xToolbarButton* split = panel.GetFirstButton();
    ASSERT_TRUE(split->IsHasPopupArea());
    const zRect face = split->GetButtonRect(), arrow = split->GetPopupArea();
    // Makes sure that a click two pixels from the left edge lands on the face and not on the
    // arrow.
    ASSERT_LT(face.left, arrow.left);
    ui::Spy spy(frame.GetSafeHwnd());

    Click(POINT{face.left + 2, (face.top + face.bottom) / 2});
    EXPECT_EQ(Commands(spy), std::vector<WPARAM>{100}) << "the face runs the button's own command";
    EXPECT_EQ(xPopupMenu::GetActiveMenu(), nullptr);

    spy.Clear();
    Click(POINT{(arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2});
    xPopupMenu* open = xPopupMenu::GetActiveMenu();
    ASSERT_NE(open, nullptr) << "the arrow opens the menu";
    EXPECT_TRUE(Commands(spy).empty());
    EXPECT_EQ(menu->GetParentButton(), split);
    EXPECT_EQ(menu->GetOwner(), &frame);
    // Closed before the last part, so that the next click meets the button and no open menu.
    open->SendMessage(WM_CLOSE);
    session.PumpUntilIdle();

    // A button that remembers its menu's last choice runs that one from its face.
    split->ModifyFlags(0, 0x10000);
    // Marks 102 as the last choice without opening the menu; the test of the remembering button
    // gets there with real clicks.
    menu->SetRecentInfo(102u);
    spy.Clear();
    Click(POINT{face.left + 2, (face.top + face.bottom) / 2});
    EXPECT_EQ(Commands(spy), std::vector<WPARAM>{102});
}

// ---------------------------------------------------------------- updates of split buttons

namespace
{
// 101 is enabled by its handler; 100 and 102 have none and are disabled.
class MenuTarget : public CWnd
{
protected:
    void OnUpdate101(CCmdUI* ui) { ui->Enable(TRUE); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MenuTarget, CWnd)
ON_UPDATE_COMMAND_UI(101, OnUpdate101)
END_MESSAGE_MAP()
} // namespace

// Two bits are followed separately: 0x4 for the button's own command and 0x80000 for its popup
// part. Command 100 has no handler, so whatever stays usable comes from the entry in the menu.
TEST_F(ToolbarKinds, ASplitButtonWithADisabledCommandStaysUsableWhileAnEntryOfItsMenuIsEnabled)
{
    ui::Session session;
    MenuTarget target;
    ASSERT_TRUE(target.CreateEx(0, AfxRegisterWndClass(0), u"target", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    struct Case
    {
        DWORD style;
        UINT entry;
        bool disabled, popupDisabled;
    };
    // In the first case 100 is disabled and sets 0x4, but 101 keeps 0x80000 clear, so the arrow
    // still works. With 0x40000 there is no separate face, and the menu alone decides both bits.
    const Case cases[] = {
        {0, 101, true, false},      // the arrow opens a menu with an enabled entry
        {0, 102, true, true},       // nothing in the menu is enabled
        {0x40000, 101, false, false}, // a whole-popup button is enabled by its menu
        {0x40000, 102, true, true},
    };
    for (const Case& c : cases)
    {
        xToolbarPopupMenuButton split(xBtnInfoList::Find(100), c.style);
        // FALSE means the menu does not delete itself; the button given it below owns it and
        // deletes it.
        auto* menu = new xPopupMenuPanel(nullptr, FALSE);
        menu->AddButton(c.entry, 0);
        split.SetMenuPanel(menu);
        // Taken after the menu is set, so that only the changes made by the update are compared.
        const DWORD before = split.GetFlags();
        const UINT answer = split.OnUpdateCmdUI(&target);
        SCOPED_TRACE(testing::Message() << c.style << " " << c.entry);
        EXPECT_EQ((split.GetFlags() & 0x4) != 0, c.disabled);
        EXPECT_EQ((split.GetFlags() & 0x80000) != 0, c.popupDisabled);
        // Bit 2 of the answer reports that the button can still be used, bit 1 that it has to be
        // repainted. In the third case nothing changes, so the answer carries 2 without 1.
        EXPECT_EQ((answer & 2) != 0, !c.popupDisabled) << "usable through its menu";
        EXPECT_EQ((answer & 1) != 0, split.GetFlags() != before) << "a repaint exactly when the style word changed";
        EXPECT_EQ(split.OnUpdateCmdUI(&target) & 1, 0u) << "a second pass changes nothing";
    }
    target.DestroyWindow();
}

// An ordinary button with command 100 would be disabled by this update pass, as the frame has no
// handler for it.
TEST_F(SplitButtons, ACornerMenuIsNeverDisabledByItsCommandAndOpensOnAClick)
{
    panel.AddButton(101, 0);
    xPopupMenuPanel* corner = panel.SetConerMenuButton(100); // 100 has no handler anywhere
    ASSERT_NE(corner, nullptr);
    corner->AddButton(102, 0);
    panel.CalcSize(300, 60, 0);
    panel.RecalcLayout(zRect(0, 0, 300, 60), 0x2000);
    panel.OnUpdateCmdUI(&frame, FALSE);
    // The corner button is fetched by its own call, not through the panel's list of buttons.
    xToolbarButton* button = panel.GetConerButton();
    EXPECT_EQ(button->GetFlags() & 0x4, 0u) << "a corner menu is not routed";
    const zRect r = button->GetButtonRect();
    ASSERT_GT(r.Width(), 0);
    Click(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    ASSERT_NE(xPopupMenu::GetActiveMenu(), nullptr) << "the corner opens its menu";
    EXPECT_EQ(corner->GetParentButton(), button);
}

// ---------------------------------------------------------------- popup, drop-down and corner buttons

namespace
{
// A menu that counts its deletion.
class CountedMenu : public xPopupMenuPanel
{
public:
    // Counts instead of setting a flag, so a second deletion would show as 2. The number belongs
    // to the test and has to outlive the menu.
    CountedMenu(int* deleted, BOOL autoDelete) : xPopupMenuPanel(nullptr, autoDelete), m_deleted(deleted) {}
    ~CountedMenu() override { ++*m_deleted; }

private:
    int* m_deleted;
};

// Lets one call serve the split and the corner button, each through its own SetMenuPanel, and
// gives a plain nullptr the pointer type it needs.
template <class Button>
void SetMenu(Button& button, xBasePopupPanel* menu)
{
    button.SetMenuPanel(menu);
}
} // namespace

// Four cases, two button kinds and two ways of letting go make sixteen runs. The button deletes
// the menu only if it is neither auto-delete nor shown.
TEST_F(ToolbarKinds, AButtonGivingUpItsMenuDeletesItOnlyWhenItOwnsItAndNoPopupShowsIt)
{
    ui::Session session;
    SpyWnd site;
    ASSERT_TRUE(site.Open());
    struct Case
    {
        BOOL autoDelete, shown;
        int deleted;
    };
    const Case cases[] = {
        {FALSE, FALSE, 1}, // owned and hidden: the button deletes it
        {TRUE, FALSE, 0},  // left to whoever holds it
        {FALSE, TRUE, 0},  // its popup window deletes it when it closes
        {TRUE, TRUE, 0},
    };
    for (const Case& c : cases)
        for (bool corner : {false, true})
            for (bool replaced : {true, false})
            {
                SCOPED_TRACE(testing::Message() << "auto " << c.autoDelete << " shown " << c.shown << " corner " << corner
                                                << " replaced " << replaced);
                int deleted = 0;
                auto* menu = new CountedMenu(&deleted, c.autoDelete);
                // A dock site is what makes a menu count as shown; no real popup window is opened
                // here.
                if (c.shown) menu->SetDockSite(&site);
                {
                    // The inner block ends the buttons' lives before the checks below it, so that
                    // their destructors are tested as well.
                    xToolbarPopupMenuButton split(xBtnInfoList::Find(100), 0);
                    xConerMenuButton cornerButton(xBtnInfoList::Find(100), 0);
                    xToolbarButton* owner = corner ? static_cast<xToolbarButton*>(&cornerButton) : &split;
                    corner ? SetMenu(cornerButton, menu) : SetMenu(split, menu);
                    menu->SetParentButton(owner);
                    if (replaced)
                    {
                        corner ? SetMenu(cornerButton, nullptr) : SetMenu(split, nullptr);
                        // Taking the menu away leaves bit 0x40 set, whether or not the menu was
                        // deleted.
                        EXPECT_EQ(owner->GetFlags() & 0x40, 0x40u);
                        EXPECT_EQ(deleted, c.deleted) << "when a new menu is set";
                        // The pointer may be followed only if the menu still exists.
                        if (!deleted)
                        {
                            EXPECT_EQ(menu->GetParentButton(), owner) << "the shown menu still ends its button";
                        }
                    }
                }
                // The same count as after the replacement: a menu given up earlier is not deleted
                // again by the destructor.
                EXPECT_EQ(deleted, c.deleted) << "when the button goes";
                if (deleted) continue;
                if (c.shown)
                {
                    // A shown menu is switched to auto-delete, even if it was not so before, since
                    // after this its window is the only one left to delete it.
                    EXPECT_TRUE(menu->IsAutoDelete()) << "handed to its window";
                    if (!replaced)
                    {
                        EXPECT_EQ(menu->GetParentButton(), nullptr) << "the window calls no dead button";
                    }
                }
                // No popup window exists to do it here, so the test takes the menu off the site
                // and deletes it itself.
                menu->SetDockSite(nullptr);
                delete menu;
            }
    site.DestroyWindow();
}

// Compares when the kinds have an arrow part, which panel they open and how large they are.
TEST_F(ToolbarKinds, EachPopupKindHasItsArrowPartAndPanelByTheRules)
{
    xToolbarPopupButton plain(xBtnInfoList::Find(100), 0);
    EXPECT_EQ(plain.GetFlags() & 0x40, 0x40u);
    EXPECT_TRUE(plain.IsHasPopupArea());
    EXPECT_EQ(plain.GetPopupPanel(nullptr), nullptr) << "a plain popup button opens nothing";
    xToolbarPopupButton unnamed(xBtnInfoList::Find(150), 0); // no description
    EXPECT_FALSE(unnamed.IsHasPopupArea());

    // Asks for the arrow bit 0x40 at construction; it is removed again because there is no menu
    // yet, and it takes effect once one is set.
    xToolbarPopupMenuButton split(xBtnInfoList::Find(100), 0x40);
    EXPECT_EQ(split.GetFlags() & 0x40, 0u) << "no menu, no arrow";
    EXPECT_FALSE(split.IsHasPopupArea());
    EXPECT_EQ(split.GetPopupPanel(nullptr), nullptr);
    auto* menu = new xPopupMenuPanel(nullptr, FALSE);
    split.SetMenuPanel(menu);
    EXPECT_TRUE(split.IsHasPopupArea());
    EXPECT_EQ(split.GetPopupPanel(nullptr), menu);
    // Calculating a size also records the panel mode, and in menu mode the item gives up its
    // separate arrow part.
    split.CalcButtonSize(panel_menu);
    EXPECT_FALSE(split.IsHasPopupArea()) << "a menu item has no arrow part of its own";

    xToolbarDownListButton list(xBtnInfoList::Find(100), 0);
    EXPECT_TRUE(list.isKindOf(xToolbarPopupButton::ID()));
    EXPECT_EQ(std::u16string(list.className()), std::u16string(xToolbarPopupButton::ID()));
    list.SetRect(10, 5, 11, 26);
    EXPECT_TRUE(list.IsHasPopupArea());
    EXPECT_EQ(list.GetPopupArea(), list.GetButtonRect()) << "the whole button";
    X_HIT_CODE hit;
    // The rectangle starts at (10, 5) and is 11 wide and 26 high, so (12, 10) lies near its left
    // edge, where a split button would have its face.
    ASSERT_TRUE(list.GetHitcode(CPoint(12, 10), &hit));
    EXPECT_EQ(hit.nHitCode, 10) << "every hit is on the popup part";
    EXPECT_EQ(list.GetPopupPanel(nullptr), nullptr);

    xVisualManager* vm = xVisualManager::GetInstance();
    for (panel_mode mode : {panel_normal, panel_compact})
    {
        const zSize size = list.CalcButtonSize(mode);
        // Integer division rounds the metric down to an even number, and taking one off makes the
        // width odd: 11 gives 5 * 2 - 1 = 9, and 12 gives 11.
        EXPECT_EQ(size.cx, (vm->GetMetrics(5, 0) / 2) * 2 - 1);
        EXPECT_EQ(size.cy, vm->GetMetrics(14, mode == panel_compact) + zPixel(4));
        EXPECT_EQ(list.GetContentSize(), size);
    }
    for (panel_mode mode : {panel_normal, panel_compact, panel_menu})
    {
        // 0x82 asks for a large button with text, but the corner keeps its fixed square in each
        // mode.
        xConerButton corner(xBtnInfoList::Find(101), 0x82);
        EXPECT_EQ(corner.CalcButtonSize(mode), zSize(zPixel(16), zPixel(16))) << mode;
        EXPECT_EQ(corner.GetContentSize(), zSize(zPixel(16), zPixel(16)));
    }
}

namespace
{
// No handler enables anything: every routed command is disabled.
class BareTarget : public CWnd
{
public:
    BOOL Open() { return CreateEx(0, AfxRegisterWndClass(0), u"bare", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0); }
};
} // namespace

// Three passes show whether an answer settles. The target enables nothing, so a button that was
// routed to it would be disabled on the first pass.
TEST_F(ToolbarKinds, UpdatesLeaveTheDownListAloneAndACornerMenuAsksForARepaintOnEveryPass)
{
    ui::Session session;
    BareTarget target;
    ASSERT_TRUE(target.Open());
    xToolbarDownListButton list(xBtnInfoList::Find(100), 0);
    xToolbarPopupButton plain(xBtnInfoList::Find(100), 0);
    xConerMenuButton corner(xBtnInfoList::Find(100), 0);
    xToolbarOptionButton option(xBtnInfoList::Find(100), 0x2088, nullptr);
    for (int pass = 0; pass < 3; ++pass)
    {
        SCOPED_TRACE(pass);
        EXPECT_EQ(list.OnUpdateCmdUI(&target), 0u);
        EXPECT_EQ(list.GetFlags() & 0x80004, 0u) << "never disabled";
        EXPECT_EQ(option.OnUpdateCmdUI(&target), 0u);
        EXPECT_EQ(option.GetFlags() & 0x4, 0u);
        EXPECT_EQ(corner.OnUpdateCmdUI(&target), 0u) << "no menu: nothing to repaint";
    }
    // The corner button owns this menu. Having one changes its answer from 0 to 1, and that does
    // not settle on later passes.
    corner.SetMenuPanel(new xPopupMenuPanel(nullptr, FALSE));
    for (int pass = 0; pass < 3; ++pass)
    {
        EXPECT_EQ(corner.OnUpdateCmdUI(&target), 1u) << pass;
        EXPECT_EQ(corner.GetFlags() & 0x4, 0u) << "never routed";
    }
    // The plain popup button is routed: its popup part goes with its command.
    EXPECT_EQ(plain.OnUpdateCmdUI(&target) & 1, 1u);
    // Both bits together, 0x4 | 0x80000: with no menu of its own the popup part follows the
    // command.
    EXPECT_EQ(plain.GetFlags() & 0x80004, 0x80004u);
    // The bits are already set, so nothing changes and no repaint is asked for.
    EXPECT_EQ(plain.OnUpdateCmdUI(&target) & 1, 0u);
    target.DestroyWindow();
}

// On a toolbar a button without a picture gets a grey frame in the picture's place, 48 when
// enabled and 204 when disabled; in a menu the place stays free of both greys.
TEST_F(ToolbarKinds, AMissingPictureKeepsAFramedPlaceOnAToolbarButNotInAMenu)
{
    // Both picture sizes are taken away, so the button cannot fall back on the other one. The
    // description is shared, but the fixture throws it away after the test.
    xBtnInfoList::Find(100)->SetImageID(-1, FALSE);
    xBtnInfoList::Find(100)->SetImageID(-1, TRUE);
    testsupport::DibSurface surface(120, 40);
    CDC dc;
    dc.Attach(surface.dc());
    struct Case
    {
        bool menu, disabled;
        bool split;
        int framed; // -1 none, else the frame's grey
    };
    const Case cases[] = {
        {false, false, false, 48}, {false, true, false, 204}, {false, false, true, 48},
        {true, false, true, -1},   {true, true, true, -1},    {true, false, false, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "menu " << c.menu << " disabled " << c.disabled << " split " << c.split);
        xToolbarPopupButton plain(xBtnInfoList::Find(100), 0);
        xToolbarPopupMenuButton split(xBtnInfoList::Find(100), 0);
        split.SetMenuPanel(new xPopupMenuPanel(nullptr, FALSE));
        xToolbarPopupButton& button = c.split ? split : plain;
        if (c.disabled) button.ModifyFlags(0, 0x80004);
        // Sets the mode that decides whether the frame is drawn, so it has to come before the
        // drawing.
        button.CalcButtonSize(c.menu ? panel_menu : panel_normal);
        button.SetRect(4, 4, c.menu ? 100 : 40, 22);
        surface.Fill(0xFFFFFFFF);
        button.DrawButton(&dc, nullptr, 0);
        const zRect image = button.GetImageRect();
        // Keeps the loops below from passing on an empty rectangle.
        ASSERT_GT(image.Width(), 2);
        const DWORD grey = c.framed < 0 ? 0 : Argb(RGB(c.framed, c.framed, c.framed));
        // Counts the columns in which both the top and the bottom row have the frame's grey; an
        // unbroken frame gives exactly the picture's width.
        int edge = 0;
        for (int x = image.left; x < image.right; ++x)
            edge += surface.Pixel(x, image.top) == grey && surface.Pixel(x, image.bottom - 1) == grey;
        if (c.framed < 0)
        {
            for (int g : {48, 204})
                EXPECT_EQ(surface.Count(Argb(RGB(g, g, g)), image.left, image.top, image.right, image.bottom), 0) << g;
        }
        else
            EXPECT_EQ(edge, image.Width()) << "the frame runs round the picture's place";
    }
    dc.Detach();
}

// Calls OnButtonClicked directly on buttons that are not in the panel. The panel only serves as
// the host through which the command reaches the frame.
TEST_F(SplitButtons, AFaceClickPostsTheButtonsOwnCommandOrTheMenusLastChoiceAndAnswersFalse)
{
    struct Case
    {
        bool split;
        DWORD style;
        UINT recent; // 0: nothing chosen yet
        WPARAM posted;
    };
    // The last choice is used only when 0x10000 is set and something has been chosen; each other
    // combination falls back to 100.
    const Case cases[] = {
        {false, 0, 0, 100},       // a plain popup button: its own command
        {true, 0, 0, 100},        {true, 0, 102, 100}, // without 0x10000 the choice is not used
        {true, 0x10000, 0, 100},  // before any choice, its own command
        {true, 0x10000, 102, 102},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.split << " " << c.style << " " << c.recent);
        xToolbarPopupButton plain(xBtnInfoList::Find(100), c.style);
        xToolbarPopupMenuButton split(xBtnInfoList::Find(100), c.style);
        auto* menu = new xPopupMenuPanel(nullptr, FALSE);
        menu->AddButton(102, 0);
        if (c.recent) menu->SetRecentInfo(c.recent);
        split.SetMenuPanel(menu);
        xToolbarPopupButton& button = c.split ? static_cast<xToolbarPopupButton&>(split) : plain;
        // A new spy for each case, so no command from the case before is counted.
        ui::Spy spy(frame.GetSafeHwnd());
        EXPECT_FALSE(button.OnButtonClicked(&panel)) << "the face does not keep the button pressed";
        session.PumpUntilIdle();
        EXPECT_EQ(Commands(spy), std::vector<WPARAM>{c.posted});
        EXPECT_EQ(xPopupMenu::GetActiveMenu(), nullptr);
    }

    // On the arrow part a plain popup button has nothing to open.
    xToolbarPopupButton plain(xBtnInfoList::Find(100), 0);
    // 0x8000 marks the hit as being on the arrow part; without it the same call would post command
    // 100.
    plain.ModifyFlags(0, 0x8000);
    ui::Spy spy(frame.GetSafeHwnd());
    EXPECT_FALSE(plain.OnButtonClicked(&panel));
    session.PumpUntilIdle();
    EXPECT_EQ(xPopupMenu::GetActiveMenu(), nullptr);
    EXPECT_TRUE(Commands(spy).empty());
}

// Follows the handover with a real popup window: the button lets go of the shown menu, and the
// window deletes it on closing.
TEST_F(SplitButtons, AMenuReplacedWhileItIsShownStaysUntilItsPopupClosesAndIsDeletedOnce)
{
    int deleted = 0;
    auto* split = new xToolbarPopupMenuButton(xBtnInfoList::Find(100), 0);
    panel.AddTail(split);
    auto* menu = new CountedMenu(&deleted, FALSE);
    menu->AddButton(101, 0);
    split->SetMenuPanel(menu);
    panel.CalcSize(300, 60, 0);
    panel.RecalcLayout(zRect(0, 0, 300, 60), 0x2000);
    const zRect arrow = split->GetPopupArea();
    Click(POINT{(arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2});
    xPopupMenu* open = xPopupMenu::GetActiveMenu();
    ASSERT_NE(open, nullptr);
    ASSERT_EQ(open->GetPanel(), menu);

    auto* next = new xPopupMenuPanel(nullptr, FALSE);
    next->AddButton(102, 0);
    // The button now holds the new menu, while the window still shows the old one and has become
    // responsible for it.
    split->SetMenuPanel(next);
    EXPECT_EQ(deleted, 0) << "the open popup still draws it";
    open->SendMessage(WM_CLOSE);
    session.PumpUntilIdle();
    EXPECT_EQ(xPopupMenu::GetActiveMenu(), nullptr);
    EXPECT_EQ(deleted, 1) << "its window deleted it";
    // The old menu kept its parent button after the replacement, and through it the closing popup
    // can still release the pressed state.
    EXPECT_EQ(split->GetFlags() & 0x20, 0u) << "the button is no longer pressed";

    session.Advance(1000); // a second press on the same spot is no double click
    Click(POINT{(arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2});
    open = xPopupMenu::GetActiveMenu();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->GetPanel(), next) << "the new menu opens";
}

// Opens the list twice: the first click hides 101, the second shows it again. The toolbar's button
// is only made invisible, so it keeps its place in the panel's order.
TEST_F(SplitButtons, TheDownListLeavesOutTheLastButtonAndAnEntryTogglesItsButtonWithoutACommand)
{
    panel.AddButton(100, 0);
    panel.AddButton(101, 0);
    panel.AddButton(102, 0x400000); // hidden until the user shows it
    auto* down = new xToolbarDownListButton(xBtnInfoList::Find(103), 0);
    panel.AddTail(down);
    auto layout = [&] {
        panel.CalcSize(300, 60, 0);
        panel.RecalcLayout(zRect(0, 0, 300, 60), 0x2000);
    };
    layout();
    // The rectangle is read at each call, so the click still lands on the button if hiding another
    // one has moved it.
    auto openList = [&]() -> xPopupMenu* {
        const zRect r = down->GetButtonRect();
        Click(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        return xPopupMenu::GetActiveMenu();
    };
    ui::Spy spy(frame.GetSafeHwnd());
    xPopupMenu* open = openList();
    ASSERT_NE(open, nullptr) << "any click on it opens the list";
    std::vector<UINT> ids;
    std::vector<DWORD> checks;
    for (xToolbarButton* b = open->GetPanel()->GetFirstButton(); b; b = b->GetNext())
    {
        EXPECT_TRUE(b->isKindOf(xToolbarOptionButton::ID()));
        ids.push_back(b->GetButtonInfo()->m_nID);
        checks.push_back(b->GetFlags() & 0x8);
    }
    EXPECT_EQ(ids, (std::vector<UINT>{100, 101, 102})) << "the down-list button itself is not listed";
    // 0x8 is the tick of a visible button. 102 was added hidden, so it is listed but not ticked.
    EXPECT_EQ(checks, (std::vector<DWORD>{8, 8, 0}));
    xToolbarButton* second = open->GetPanel()->GetFirstButton()->GetNext();
    const zRect item = second->GetButtonRect();
    const POINT mid{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    session.MoveTo(open->GetSafeHwnd(), mid);
    session.Click(open->GetSafeHwnd(), mid);
    session.PumpUntilIdle();
    EXPECT_EQ(xPopupMenu::GetActiveMenu(), nullptr) << "the list closes";
    EXPECT_FALSE(panel.GetFirstButton()->GetNext()->IsVisible()) << "101 is hidden";
    EXPECT_TRUE(Commands(spy).empty()) << "no command runs";
    EXPECT_EQ(down->GetFlags() & 0x20, 0u);

    // Shown again from a new list, which marks it hidden now.
    open = openList();
    ASSERT_NE(open, nullptr);
    // Each opening fills a new list, so the entry has to be fetched again; the earlier pointer
    // belongs to the list that has closed.
    second = open->GetPanel()->GetFirstButton()->GetNext();
    EXPECT_EQ(second->GetFlags() & 0x8, 0u);
    const zRect again = second->GetButtonRect();
    const POINT at{(again.left + again.right) / 2, (again.top + again.bottom) / 2};
    session.MoveTo(open->GetSafeHwnd(), at);
    session.Click(open->GetSafeHwnd(), at);
    session.PumpUntilIdle();
    EXPECT_TRUE(panel.GetFirstButton()->GetNext()->IsVisible());
    EXPECT_TRUE(Commands(spy).empty());
}

// Entries keep the measures of a menu item whatever mode they are asked for, although they do
// remember that mode.
TEST_F(ToolbarKinds, AListEntryIsAMenuItemInAnyModeWithACheckMarkForAShownButton)
{
    xVisualManager* vm = xVisualManager::GetInstance();
    const int line = xGetLengths().buttonLineHeight;
    struct Case
    {
        UINT id;
        panel_mode mode;
    };
    // A caption long enough for the text, and not the minimum width, to decide the entry's size.
    auto* longer = new xBtnInfo(130, 130);
    longer->m_tip = u"A rather long caption for the list";
    longer->m_short = longer->m_tip;
    xBtnInfoList::AddInfo(longer);
    for (const Case& c : {Case{100, panel_normal}, Case{100, panel_menu}, Case{130, panel_compact}})
    {
        xToolbarOptionButton entry(xBtnInfoList::Find(c.id), 0x2088, nullptr);
        // Starts at 7, so that the -1 afterwards shows that GetImage wrote it.
        int id = 7;
        EXPECT_EQ(entry.GetImage(id), nullptr);
        EXPECT_EQ(id, -1);
        const zSize size = entry.CalcButtonSize(c.mode);
        const int text = xVisualManager::CalcTextSize(entry.GetText(), FALSE, line).cx;
        // The width is metric 10, the text and zPixel(20) added up, but at least zPixel(50); the
        // height is fixed.
        EXPECT_EQ(size, zSize(std::max(vm->GetMetrics(10, 0) + text + zPixel(20), zPixel(50)), zPixel(22))) << c.id;
        EXPECT_EQ(entry.GetPanelMode(), c.mode);
    }
    xToolbarOptionButton bare(nullptr, 0x2080, nullptr);
    EXPECT_EQ(bare.CalcButtonSize(panel_menu), zSize(zPixel(50), zPixel(22))) << "the minimum width";

    testsupport::DibSurface surface(160, 30);
    CDC dc;
    dc.Attach(surface.dc());
    // Draws one entry on a wiped surface, counts the glyph-coloured pixels in its mark's place and
    // hands that rectangle back.
    auto glyphInk = [&](DWORD style, zRect& image) {
        xToolbarOptionButton entry(xBtnInfoList::Find(100), style, nullptr);
        entry.CalcButtonSize(panel_menu);
        entry.SetRect(0, 4, 160, 22);
        surface.Fill(0xFFFFFFFF);
        entry.DrawButton(&dc, nullptr, 0);
        image = entry.GetImageRect();
        int n = 0;
        for (int y = image.top; y < image.bottom; ++y)
            for (int x = image.left; x < image.right; ++x)
                n += testsupport::NearColor(surface.Pixel(x, y), Argb(vm->clrGlyph), 8);
        return n;
    };
    zRect image;
    // The hidden entry is drawn second, so the surface and the rectangle used for the caption
    // below are those of the unticked entry.
    const int shown = glyphInk(0x2088, image), hidden = glyphInk(0x2080, image);
    EXPECT_GT(shown, hidden) << "a shown button's entry is ticked";
    int caption = 0;
    for (int y = 4; y < 26; ++y)
        for (int x = image.right + 2; x < 160; ++x)
            caption += !testsupport::NearColor(surface.Pixel(x, y), 0xFFFFFFFF, 60);
    EXPECT_GT(caption, 10) << "the caption shows";
    dc.Detach();
}

// Checks the repaint in a real window, then draws a separate corner button on a surface to read
// its glyph.
TEST_F(SplitButtons, ACornerMenuIsRepaintedOnEveryUpdatePassAndDrawsItsGlyph)
{
    panel.AddButton(101, 0);
    xPopupMenuPanel* corner = panel.SetConerMenuButton(100);
    ASSERT_NE(corner, nullptr);
    corner->AddButton(102, 0);
    panel.CalcSize(300, 60, 0);
    panel.RecalcLayout(zRect(0, 0, 300, 60), 0x2000);
    const zRect r = panel.GetConerButton()->GetButtonRect();
    EXPECT_EQ(r.Width(), zPixel(16));
    EXPECT_EQ(r.Height(), zPixel(16));
    for (int pass = 0; pass < 3; ++pass)
    {
        SCOPED_TRACE(pass);
        ::ValidateRect(wnd.GetSafeHwnd(), nullptr);
        // The window was validated just before, so whatever is dirty afterwards comes from this
        // pass alone.
        panel.OnUpdateCmdUI(&frame, TRUE);
        RECT dirty{};
        ASSERT_TRUE(::GetUpdateRect(wnd.GetSafeHwnd(), &dirty, FALSE));
        zRect both;
        // The dirty area may be larger than the corner; that the overlap equals the corner shows
        // it is covered completely.
        both.IntersectRect(&dirty, &r);
        EXPECT_EQ(both, r) << "the corner is repainted";
    }

    // The corner face: the glyph's angle and arrow in the glyph colour, greyed when disabled.
    xVisualManager* vm = xVisualManager::GetInstance();
    testsupport::DibSurface surface(40, 20);
    CDC dc;
    dc.Attach(surface.dc());
    xConerButton plain(xBtnInfoList::Find(101), 0);
    plain.CalcButtonSize(panel_normal);
    plain.SetRect(2, 2, zPixel(16), zPixel(16));
    surface.Fill(0xFFFFFFFF);
    const RECT away{30, 0, 40, 10};
    // This clip rectangle lies to the right of the button, yet the glyph must still appear.
    plain.DrawButton(&dc, &away, 0); // drawn whatever the clip
    const zRect in = plain.GetButtonRect();
    EXPECT_GT(surface.Count(Argb(vm->clrGlyph), in.left, in.top, in.right, in.bottom), zPixel(6));
    plain.ModifyFlags(0, 0x4);
    surface.Fill(0xFFFFFFFF);
    // Drawn as hot and disabled at once: the disabled colour wins, and no pixel keeps the normal
    // glyph colour.
    plain.DrawButton(&dc, nullptr, 0x10);
    EXPECT_EQ(surface.Count(Argb(vm->clrGlyph), in.left, in.top, in.right, in.bottom), 0);
    EXPECT_GT(surface.Count(Argb(vm->clrTextDisabled), in.left, in.top, in.right, in.bottom), zPixel(6));
    // Clears the disabled bit again, so that the last drawing shows the ordinary hot face.
    plain.ModifyFlags(0x4, 0);
    surface.Fill(0xFFFFFFFF);
    plain.DrawButton(&dc, nullptr, 0x10);
    surface.SavePng(testsupport::OutputDir() + "/toolbar_corner_hot.png");
    EXPECT_NE(surface.Pixel(in.left + 1, in.top + 1), 0xFFFFFFFFu) << "the hot face";
    dc.Detach();
}

// Covers the whole way with real clicks: the choice made in the open menu is remembered by the
// menu and then used by the button's face.
TEST_F(SplitButtons, ARememberingSplitButtonRunsWhatWasLastChosenFromItsMenu)
{
    xPopupMenuPanel* menu = panel.AddPopupMenuButton(100, 0x10000);
    ASSERT_NE(menu, nullptr);
    menu->AddButton(101, 0);
    menu->AddButton(102, 0);
    panel.CalcSize(300, 60, 0);
    panel.RecalcLayout(zRect(0, 0, 300, 60), 0x2000);
    xToolbarButton* split = panel.GetFirstButton();
    const zRect face = split->GetButtonRect(), arrow = split->GetPopupArea();
    const POINT onFace{face.left + 2, (face.top + face.bottom) / 2};
    const POINT onArrow{(arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2};
    ui::Spy spy(frame.GetSafeHwnd());
    Click(onFace);
    EXPECT_EQ(Commands(spy), std::vector<WPARAM>{100}) << "nothing chosen yet: its own command";

    spy.Clear();
    Click(onArrow);
    xPopupMenu* open = xPopupMenu::GetActiveMenu();
    ASSERT_NE(open, nullptr);
    xToolbarButton* second = open->GetPanel()->GetFirstButton()->GetNext();
    const zRect item = second->GetButtonRect();
    const POINT mid{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    session.MoveTo(open->GetSafeHwnd(), mid);
    session.Click(open->GetSafeHwnd(), mid);
    session.PumpUntilIdle();
    EXPECT_EQ(xPopupMenu::GetActiveMenu(), nullptr);
    EXPECT_EQ(Commands(spy), std::vector<WPARAM>{102}) << "the menu runs the choice";

    spy.Clear();
    // Moves the clock well past the earlier clicks, so that this press counts as a single click.
    session.Advance(1000);
    Click(onFace);
    EXPECT_EQ(Commands(spy), std::vector<WPARAM>{102}) << "the face runs the last choice";
}

// Compares the button pixel by pixel with the visual manager's own drawing, in three styles and
// three states: normal, hot (0x10) and pressed (0x20).
TEST_F(ToolbarKinds, TheDownListButtonIsTheVisualManagersDownListPicture)
{
    xVisualManager* vm = xVisualManager::GetInstance();
    xToolbarDownListButton list(xBtnInfoList::Find(100), 0);
    // Has to come first, as the content size read next is set by this call.
    list.CalcButtonSize(panel_normal);
    const zSize size = list.GetContentSize();
    list.SetRect(3, 2, size.cx, size.cy);
    const zRect face = list.GetButtonRect();
    for (int style = 0; style < 3; ++style)
        for (int state : {0, 0x10, 0x20})
        {
            SCOPED_TRACE(testing::Message() << "style " << style << " state " << state);
            // The colours are read from the manager after the switch, so the expected values are
            // those of the style being drawn.
            vm->SwitchTo(style);
            testsupport::DibSurface drawn(40, 40), expected(40, 40);
            drawn.Fill(0xFFFFFFFF);
            expected.Fill(0xFFFFFFFF);
            CDC a, b;
            a.Attach(drawn.dc());
            b.Attach(expected.dc());
            list.DrawButton(&a, nullptr, state);
            vm->OnDrawDownListButton(&b, face, (UINT)state);
            a.Detach();
            b.Detach();
            // A plain difference count says how far the two pictures are apart, where a yes or no
            // would not.
            int differing = 0;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x) differing += drawn.Pixel(x, y) != expected.Pixel(x, y);
            EXPECT_EQ(differing, 0);
            // The bar and arrow in the glyph colour; the hot and pressed faces in their colours.
            EXPECT_GT(drawn.Count(Argb(vm->clrGlyph), face.left, face.top, face.right, face.bottom), 10);
            if (state)
                EXPECT_EQ(drawn.Pixel(face.left + 1, face.top + 1), Argb(state == 0x20 ? vm->clrPressedBack : vm->clrHotBack));
            else
                EXPECT_EQ(drawn.Pixel(face.left + 1, face.top + 1), 0xFFFFFFFFu) << "no face when neither hot nor pressed";
        }
    // The manager is one shared object, so style 0 is set again for the tests that follow.
    vm->SwitchTo(0);
}

// The same rules as in the test of the list alone, here with a real popup: Escape leaves the value
// and the frame untouched, a clicked row changes both.
TEST_F(SplitButtons, APicturePickersArrowOpensItsRowsAndARowClickedPostsTheCommandOnce)
{
    // A pen-dash picker of fifteen rows showing value 2.
    auto* dash = new xBtnInfo(210, 7073);
    xBtnInfoList::AddInfo(dash);
    // Starts at 2, so an unchanged value after Escape can be told from one reset to 0.
    xBtnValueEx value(3, 2);
    auto* picker = new xCustomePopupButton(dash, 0);
    picker->Initialize(15, &value);
    panel.AddTail(picker);
    panel.CalcSize(300, 60, 0);
    panel.RecalcLayout(zRect(0, 0, 300, 60), 0x2000);
    const zRect arrow = picker->GetPopupArea();
    ASSERT_GT(arrow.Width(), 0);
    ui::Spy spy(frame.GetSafeHwnd());
    auto openList = [&]() -> xPopupMenu*
    {
        Click(POINT{(arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2});
        return xPopupMenu::GetActiveMenu();
    };

    // Closed with Escape: no choice, nothing posted.
    xPopupMenu* menu = openList();
    ASSERT_NE(menu, nullptr) << "the arrow opened the list";
    // The popup shows the picker's own list and no copy, which is how the chosen row finds its way
    // back to the value.
    EXPECT_EQ(menu->GetPanel(), picker->GetPopupPanel(nullptr));
    session.Key(VK_ESCAPE);
    session.PumpUntilIdle();
    EXPECT_EQ(xPopupMenu::GetActiveMenu(), nullptr);
    EXPECT_TRUE(Commands(spy).empty());
    EXPECT_EQ(value.GetValue(), 2u);

    // Row 9 clicked: the list closes, the value takes 9 and the command is posted once.
    session.Advance(1000);
    menu = openList();
    ASSERT_NE(menu, nullptr);
    xToolbarButton* row = menu->GetPanel()->GetFirstButton();
    // Nine steps from row 0 lead to row 9. The loop also stops at the end of a list that is too
    // short, and the assertion then reports it.
    for (int i = 0; i < 9 && row; ++i)
        row = row->GetNext();
    ASSERT_NE(row, nullptr);
    const zRect r = row->GetButtonRect();
    const POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // The row's rectangle is in the popup's client coordinates, so the moves and the conversion to
    // screen coordinates use the popup's handle and not the panel window's.
    HWND popup = menu->GetSafeHwnd();
    session.Advance(200);
    session.MoveTo(popup, at);
    session.MoveTo(popup, at);
    POINT screen = at;
    ::ClientToScreen(popup, &screen);
    PlatformInjectMouse(WM_LBUTTONDOWN, screen, 0);
    PlatformInjectMouse(WM_LBUTTONUP, screen, 0);
    session.PumpUntilIdle();
    EXPECT_EQ(xPopupMenu::GetActiveMenu(), nullptr) << "the choice closed the list";
    EXPECT_EQ(value.GetValue(), 9u);
    // Exactly one command in the whole list: comparing all of them would also show a second
    // posting.
    EXPECT_EQ(Commands(spy), std::vector<WPARAM>{210});
}
