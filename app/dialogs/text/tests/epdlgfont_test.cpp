// The font dialog's two pages inside the dialog: what they show for the loaded items, what each
// change writes into the bag, the checks of OK, the preview and the pictures of both pages.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/dialogs/text/epdlgfont.h"
#include "app/dialogs/text/eptabcharoffset.h"
#include "app/dialogs/text/eptabfont.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "document/core/escolorset.h"
#include "document/core/esprop.h"
#include "document/exam/esdialog.h"
#include "document/style/esfont.h"
#include "platform/gdi/include/gdi_textruns.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xvisualcontrol.h"

namespace
{
using paratest::MessageRecorder;
using paratest::Text;

// Fixture for the font dialog tests. The base gets the strings by id, a test loads one or more
// fonts into the bag, opens the dialog on it through Run or OpenFontPage, and then reads the bag's
// items with Find to see what each change wrote. The tab-separated strings fix the list indexes
// used in the tests: in string 2351, for example, "100%" is entry 2 and "Custom" is entry 10.
class FontDialogTest : public paratest::DialogTest
{
protected:
    // sizeNames: string 2500, the named sizes (none: only the numbers).
    explicit FontDialogTest(const WCHAR* sizeNames = nullptr)
        : DialogTest({{2500, sizeNames},
                      {2341, u"Font"},
                      {2348, u"Character Spacing"},
                      {2246, u"Regular\tBold\tItalic\tBold Italic\t"},
                      {2349, u"Normal\tExpanded\tCondensed\t"},
                      {2350, u"Normal\tRaised\tLowered\t"},
                      {2351, u"200%\t150%\t100%\t90%\t80%\t70%\t60%\t50%\t40%\t30%\tCustom\t"},
                      {2346, u"(none)"},
                      {2344, u"Please choose a style of the list."},
                      {1003, u"The size must lie between 5 and 200 points."},
                      {1004, u"Please type a number."},
                      {2526, u"The value must lie between %s and %s."},
                      {2518, u"pt"}})
    {
        // The size table is process-wide and built once: each test builds it from its own strings.
        esFont::ResetSizeTable();
    }
    // Reset again on the way out, so a table built from this test's names does not reach the next
    // test in the process.
    ~FontDialogTest() override { esFont::ResetSizeTable(); }

    // A bag as one uniformly formatted run gives it: every item single-valued (state 1).
    void FillUniform()
    {
        // Heights are in hundredths of a point: 1200 is the 12 points that the size box shows.
        esFont font;
        font.m_nHeight = 1200;
        font.m_dwFlags |= 0x10000; // typed bold
        // One load leaves each item single-valued. Tests that need differing values load a second,
        // different font into the same bag instead of calling this.
        font.LoadFontProp(&bag, 0);
    }
    // Needs a filled bag: Find uses the group, and the tests use the item, without a null check.
    esPropGroup* Group() { return bag.GetPropGroup(0x5000, nullptr); }
    esPropItem* Find(WORD id) { return Group()->Find(id); }

    // Opens the dialog on the bag, shows page `pageIndex`, runs fn and ends with the button.
    int Run(int pageIndex, const std::function<void(epDlgFont&)>& fn, int end = IDC_FONT_CANCEL)
    {
        // The dialog works on the fixture's bag and not on one of its own, so the tests can read
        // the items during the run and after the dialog has gone.
        epDlgFont d(nullptr);
        d.SetPropManager(&bag);
        bool ran = false;
        // Registered before DoModal, which does not return until the dialog ends; everything a
        // test does to the open dialog has to happen in this handler.
        session.OnModal(IDD_FONT,
                        [&](HWND)
                        {
                            // Page 0 is not selected here, so the tests of the font page rely on
                            // the dialog opening on it.
                            if (pageIndex) d.m_tab.SetCurSelect(pageIndex);
                            session.PumpUntilIdle();
                            ran = true;
                            // A failed ASSERT inside fn returns from fn only. The click below
                            // still comes, so the dialog closes and DoModal returns.
                            fn(d);
                            // With end 0 nothing is clicked, and fn must end the dialog itself.
                            if (end) session.Click(end);
                        });
        const int answer = (int)d.DoModal();
        session.ExpectModalsDone();
        // Without this check a handler that was never called would skip all the expectations in fn
        // and the test would still pass.
        EXPECT_TRUE(ran);
        lastMaskZero = false;
        return answer;
    }

    // Picks an entry as a user does, with the notification going to the list's parent. The parent
    // is checked first because a list passed with the wrong page would be a mistake of the test,
    // not of the dialog.
    void Choose(CWnd& page, CComboBox& list, int index)
    {
        ASSERT_EQ(::GetParent(list.m_hWnd), page.m_hWnd) << "the list tells the dialog it stands in";
        paratest::ChooseEntry(session, list.m_hWnd, index);
    }

    // The user replaces a combo box's typed text.
    void TypeInto(CWnd& page, CComboBox& combo, const char16_t* text)
    {
        // Text set from code does not count as a user's edit, so the edit-change notification that
        // the page reacts to is sent by hand.
        combo.SetWindowText(text);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(combo.GetDlgCtrlID(), CBN_EDITCHANGE), (LPARAM)combo.m_hWnd);
        session.PumpUntilIdle();
    }

    // Replaces a field's text through real key input, unlike TypeInto. The whole text is selected
    // first, so the first character typed overwrites the old value instead of adding to it.
    void Retype(CEdit& field, const char16_t* text)
    {
        field.SetFocus();
        field.SetSel(0, -1);
        session.Type(text);
        session.PumpUntilIdle();
    }

    // Clicks 6 pixels from the left edge at half the height, so a box 20 pixels high is hit at (6,
    // 10). The mouse is used, and not a direct state change, because the tests are about how the
    // state moves from click to click.
    void ClickBox(CWnd& box)
    {
        RECT r{};
        ::GetClientRect(box.m_hWnd, &r);
        session.Click(box.m_hWnd, POINT{6, r.bottom / 2});
        session.PumpUntilIdle();
    }

    // The dialog made modeless and shown over a uniform bag; its font page.
    epTabFont* OpenFontPage(epDlgFont& d)
    {
        // Fills the bag itself, so callers do not call FillUniform. The dialog stays open after
        // the return: the caller ends it with DestroyWindow, and gets null if it could not be
        // created.
        FillUniform();
        d.SetPropManager(&bag);
        if (!d.Create(IDD_FONT)) return nullptr;
        d.ShowWindow(SW_SHOW);
        session.PumpUntilIdle();
        return d.GetFontPage();
    }

    // A combo's dropped list: its snapshot and where its client area lies in it.
    struct Dropped
    {
        // Stays null if no dropped list was found; the picture is then not taken, so tests check
        // this first.
        HWND list = nullptr;
        ui::Image shown;
        int dx = 0, dy = 0;
    };
    // Leaves the list open, so that the caller can measure its rows; the caller closes it with
    // ShowDropDown(FALSE).
    Dropped DropDown(CComboBox& combo)
    {
        Dropped out;
        combo.ShowDropDown(TRUE);
        session.PumpUntilIdle();
        // A dropped list is a window of its own and not a child of the combo box, so it is looked
        // up by its window class.
        out.list = session.Find(WC_COMBOLBOXW);
        if (!out.list) return out;
        out.shown = session.Snapshot(out.list);
        RECT frame{};
        ::GetWindowRect(out.list, &frame);
        POINT origin{0, 0};
        ::ClientToScreen(out.list, &origin);
        // The snapshot includes the window's border while item rectangles are in client
        // coordinates. With a border of one pixel dx and dy are 1, and a row at client (0, 20)
        // starts at (1, 21) in the picture.
        out.dx = origin.x - frame.left;
        out.dy = origin.y - frame.top;
        return out;
    }

    esPropManager bag;
    // Collects the messages shown during the test. It adds up until cleared, so an expected count
    // of 1 covers everything since the test began.
    MessageRecorder messages;
    bool lastMaskZero = false;
};

// A colour as the snapshots hold it.
DWORD Argb(COLORREF c)
{
    // A COLORREF holds red in its lowest byte, the snapshots hold blue there, so the channels
    // change places: RGB(1, 2, 3) is 0x00030201 and becomes 0xFF010203.
    return 0xFF000000 | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// Zero is the stored form of the normal width. The page must translate it for display without
// marking the item as changed.
TEST_F(FontDialogTest, AStoredWidthOfZeroShowsAsOneHundredAtItsPreset)
{
    FillUniform();
    Run(1, [&](epDlgFont& d) {
        epTabCharOffset* page = d.GetOffsetPage();
        ASSERT_NE(page, nullptr);
        // Entry 2 is "100%", after "200%" and "150%".
        EXPECT_EQ(page->m_widthPreset.GetCurSel(), 2);
        EXPECT_EQ(page->m_width.GetValue(), 100);
        EXPECT_EQ(page->GetLastWidth(), 100);
        // Kind 0 loaded: the amount edits are disabled.
        EXPECT_EQ(page->m_spacingKind.GetCurSel(), 0);
        EXPECT_FALSE(page->m_spacing.IsWindowEnabled());
    });
    // State 1 is the loaded, untouched value; a change made in the dialog sets it to 0, as the
    // tests below show.
    EXPECT_EQ(Find(0x500A)->GetModifyState(), 1) << "loading writes nothing";
}

// The reverse of the test above: both ways to ask for 100 percent must end in the same stored
// zero, or equal widths would be stored in two forms.
TEST_F(FontDialogTest, WidthPresetAndTypedOneHundredBothStoreZero)
{
    FillUniform();
    Run(1, [&](epDlgFont& d) {
        epTabCharOffset* page = d.GetOffsetPage();
        ASSERT_NE(page, nullptr);
        // Moves off 100 percent first, so the zero expected next is really written and not just
        // the loaded value.
        Choose(*page, page->m_widthPreset, 0);
        EXPECT_EQ(Find(0x500A)->GetIntValue(), 200);
        Choose(*page, page->m_widthPreset, 2);
        EXPECT_EQ(Find(0x500A)->GetIntValue(), 0);
        EXPECT_EQ(Find(0x500A)->GetModifyState(), 0);
        Retype(page->m_width, u"130");
        EXPECT_EQ(Find(0x500A)->GetIntValue(), 130);
        // 130 matches none of the presets, so the list moves to entry 10, the last one.
        EXPECT_EQ(page->m_widthPreset.GetCurSel(), 10) << "a typed width is the custom entry";
        Retype(page->m_width, u"100");
        EXPECT_EQ(Find(0x500A)->GetIntValue(), 0);
    });
}

// The kind gives the sign and the field the size of the amount, kept in tenths: 12.5 typed is 125
// stored when expanded and -125 when condensed.
TEST_F(FontDialogTest, SpacingKindsStoreTheRememberedAmountWithTheirSign)
{
    FillUniform();
    Run(1, [&](epDlgFont& d) {
        epTabCharOffset* page = d.GetOffsetPage();
        ASSERT_NE(page, nullptr);
        Choose(*page, page->m_spacingKind, 1);
        EXPECT_TRUE(page->m_spacing.IsWindowEnabled());
        Retype(page->m_spacing, u"12.5");
        EXPECT_EQ(Find(0x5022)->GetIntValue(), 125);
        Choose(*page, page->m_spacingKind, 2);
        EXPECT_EQ(Find(0x5022)->GetIntValue(), -125);
        // The field keeps the amount without its sign; only the stored item turns negative.
        EXPECT_EQ(page->m_spacing.GetValue(), 125);
        Choose(*page, page->m_spacingKind, 0);
        EXPECT_EQ(Find(0x5022)->GetIntValue(), 0);
        // The normal kind stores 0 and also empties the field, so no old amount is left showing
        // beside it.
        EXPECT_TRUE(page->m_spacing.IsEmpty());
        EXPECT_FALSE(page->m_spacing.IsWindowEnabled());
        // The position works the same way.
        Choose(*page, page->m_positionKind, 2);
        // Entry 2 is "Lowered", so 33 becomes 330 tenths and is stored as -330.
        Retype(page->m_position, u"33");
        EXPECT_EQ(Find(0x5023)->GetIntValue(), -330);
    });
}

TEST_F(FontDialogTest, DifferingSpacingKindsShowNoKindAndADisabledAmount)
{
    esFont a, b;
    // The first font has no extra spacing and the second has 40, so one is of the normal kind and
    // the other expanded. With no common kind the list selects nothing, index -1.
    b.m_nSpacing = 40;
    a.LoadFontProp(&bag, 0);
    b.LoadFontProp(&bag, 0);
    Run(1, [&](epDlgFont& d) {
        epTabCharOffset* page = d.GetOffsetPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->m_spacingKind.GetCurSel(), -1);
        EXPECT_FALSE(page->m_spacing.IsWindowEnabled());
        EXPECT_EQ(page->m_positionKind.GetCurSel(), 0) << "the position is the same";
    });
}

TEST_F(FontDialogTest, ATypedSizeIsReadInHundredthsAndAnImpossibleOneKeepsTheDialogOpen)
{
    FillUniform();
    Run(0, [&](epDlgFont& d) {
        epTabFont* page = d.GetFontPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Text(page->m_size.m_hWnd), u"12");
        // 10.5 points are stored as 1050 hundredths. The 4 typed next would be 400, below the
        // lower limit of 500, so the item stays at 1050.
        TypeInto(*page, page->m_size, u"10.5");
        EXPECT_EQ(Find(0x5002)->GetIntValue(), 1050);
        EXPECT_EQ(Find(0x5002)->GetModifyState(), 0);
        TypeInto(*page, page->m_size, u"4");
        EXPECT_EQ(Find(0x5002)->GetIntValue(), 1050) << "an impossible size keeps the value";
        EXPECT_EQ(Find(0x5002)->GetModifyState(), 0);
        TypeInto(*page, page->m_size, u"");
        EXPECT_EQ(Find(0x5002)->GetModifyState(), 1) << "an emptied size is unchanged";
        // The bad text is typed again because an emptied box counts as unchanged and would give OK
        // nothing to refuse.
        TypeInto(*page, page->m_size, u"4");
        session.Click(IDC_FONT_OK);
        session.PumpUntilIdle();
        // One message in all: the impossible sizes typed above stayed silent, and only OK
        // complained.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0], u"The size must lie between 5 and 200 points.");
        EXPECT_TRUE(::IsWindow(d.m_hWnd)) << "OK refused";
    });
}

// A readable size comes back in hundredths of a point, -1 stands for a refused text and -2 for an
// empty one. Decimals past the second are cut off, so 7.257 gives 725 and not 726. Both limits, 5
// and 200, are themselves allowed.
TEST_F(FontDialogTest, TheSizeReaderTable)
{
    struct Case
    {
        const char16_t* text;
        int size;
        // Tells which of the two refusals is expected and matters only where size is -1. The
        // eleven-digit number must be reported as out of range, not as something that is no
        // number.
        bool outOfRange;
    } const cases[] = {
        {u"10.5", 1050, false}, {u"12", 1200, false},  {u"5", 500, false},      {u"200", 20000, false},
        {u"4", -1, true},       {u"200.01", -1, true}, {u"7.25", 725, false},   {u"7.257", 725, false},
        {u"", -2, false},       {u"1.2.3", -1, false}, {u"abc", -1, false},     {u"99999999999", -1, true},
    };
    int row = 0;
    for (const Case& c : cases)
    {
        // All rows share the same expectations, so the row number is what tells a failing case
        // from the others.
        SCOPED_TRACE(row++);
        messages.shown.clear();
        EXPECT_EQ(xFontSizeComboBox::GetFontSize(c.text, TRUE), c.size);
        // The reason of a refusal is told by its message; an empty text is told nothing.
        if (c.size == -1)
        {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0] == u"The size must lie between 5 and 200 points.", c.outOfRange);
        }
        else
            EXPECT_TRUE(messages.shown.empty());
    }
}

TEST_F(FontDialogTest, StrikethroughsExcludeEachOtherAndAThirdStateBoxClickedOnceHoldsZero)
{
    esFont a, b;
    // Only the second font has these flags. With both loaded, the two items have no common value
    // and their boxes open in the third state.
    b.m_dwFlags |= 0x4000 | 0x10; // shadow and strikethrough differ
    a.LoadFontProp(&bag, 0);
    b.LoadFontProp(&bag, 0);
    Run(0, [&](epDlgFont& d) {
        epTabFont* page = d.GetFontPage();
        ASSERT_NE(page, nullptr);
        CWnd* shadow = page->GetDlgItem(IDC_FONT_SHADOW);
        CWnd* strike = page->GetDlgItem(IDC_FONT_STRIKE);
        CWnd* dstrike = page->GetDlgItem(IDC_FONT_DSTRIKE);
        EXPECT_EQ(page->IsDlgButtonChecked(IDC_FONT_SHADOW), (UINT)BST_INDETERMINATE);
        EXPECT_EQ(page->IsDlgButtonChecked(IDC_FONT_EMBOSS), (UINT)BST_UNCHECKED);
        ClickBox(*shadow);
        EXPECT_EQ(page->IsDlgButtonChecked(IDC_FONT_SHADOW), (UINT)BST_UNCHECKED);
        EXPECT_EQ(Find(0x500C)->GetDWordValue(), 0u);
        EXPECT_EQ(Find(0x500C)->GetModifyState(), 0);
        ClickBox(*shadow);
        EXPECT_EQ(Find(0x500C)->GetDWordValue(), 1u);
        // A plain three-state box would go from checked to the third state here. This one goes
        // back to unchecked, since "differs" is not something a user can ask for.
        ClickBox(*shadow);
        EXPECT_EQ(page->IsDlgButtonChecked(IDC_FONT_SHADOW), (UINT)BST_UNCHECKED) << "never back to the third state";
        EXPECT_EQ(Find(0x500C)->GetDWordValue(), 0u);

        ClickBox(*dstrike);
        EXPECT_EQ(Find(0x5008)->GetDWordValue(), 1u);
        EXPECT_EQ(page->IsDlgButtonChecked(IDC_FONT_STRIKE), (UINT)BST_UNCHECKED) << "the other one is unchecked";
        ClickBox(*strike);
        EXPECT_EQ(page->IsDlgButtonChecked(IDC_FONT_STRIKE), (UINT)BST_CHECKED);
        EXPECT_EQ(page->IsDlgButtonChecked(IDC_FONT_DSTRIKE), (UINT)BST_UNCHECKED);
        EXPECT_EQ(Find(0x5009)->GetDWordValue(), 1u);
        // The box that was switched off must also write its 0 as a change (state 0). Clearing only
        // the check mark would leave both strikethroughs set in the bag.
        EXPECT_EQ(Find(0x5008)->GetDWordValue(), 0u);
        EXPECT_EQ(Find(0x5008)->GetModifyState(), 0);
        ClickBox(*dstrike);
        EXPECT_EQ(page->IsDlgButtonChecked(IDC_FONT_STRIKE), (UINT)BST_UNCHECKED);
        EXPECT_EQ(Find(0x5009)->GetDWordValue(), 0u);
    });
}

TEST_F(FontDialogTest, StyleUnderlineAndColoursWriteTheirItems)
{
    FillUniform();
    Run(0, [&](epDlgFont& d) {
        epTabFont* page = d.GetFontPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->m_style.GetCurSel(), 1) << "typed bold";
        EXPECT_EQ(page->m_underline.GetCurSel(), 0);
        EXPECT_FALSE(page->m_underColor.IsWindowEnabled()) << "no underline, no underline colour";
        Choose(*page, page->m_style, 3);
        EXPECT_EQ(Find(0x5014)->GetDWordValue(), 3u);
        // Choosing an underline is also what enables its colour box, which was off while entry 0
        // was selected.
        Choose(*page, page->m_underline, 14);
        EXPECT_EQ(Find(0x5010)->GetDWordValue(), 14u);
        EXPECT_TRUE(page->m_underColor.IsWindowEnabled());
        EXPECT_TRUE(page->m_textColor.ChooseColor(0xFF0000FF));
        EXPECT_EQ(Find(0x5016)->GetDWordValue(), 0xFF0000FFu);
        EXPECT_FALSE(page->m_textColor.ChooseColor(0)) << "the text colour offers no none";
        // The highlight accepts "none", and choosing it still counts as a change.
        EXPECT_TRUE(page->m_highlight.ChooseColor(0));
        EXPECT_EQ(Find(0x5004)->GetModifyState(), 0);
        // A typed style that names no entry marks the item; OK then refuses.
        TypeInto(*page, page->m_style, u"Heavy");
        EXPECT_EQ(Find(0x5014)->GetModifyState(), 0);
        session.Click(IDC_FONT_OK);
        session.PumpUntilIdle();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0], u"Please choose a style of the list.");
        EXPECT_TRUE(::IsWindow(d.m_hWnd)) << "OK refused";
        // The lower-case text matches "Italic", entry 2, so case does not matter. It also replaces
        // the refused style, which lets the closing OK of this run succeed.
        TypeInto(*page, page->m_style, u"italic");
        EXPECT_EQ(Find(0x5014)->GetDWordValue(), 2u);
    }, IDC_FONT_OK);
    DWORD mask = 0;
    // A second dialog that is never opened is enough to turn the bag's changed items into a font
    // and a mask of the parts to apply.
    epDlgFont probe(nullptr);
    probe.SetPropManager(&bag);
    const esFont* font = probe.GetModifiedFont(mask);
    EXPECT_EQ(mask & 0xC0000, 0xC0000u);
    EXPECT_EQ(mask & 0x4000, 0x4000u);
    // Of the two style bits only italic, 0x20000, is set; the bold bit loaded at the start has
    // been replaced.
    EXPECT_EQ(font->m_dwFlags & 0x30000, 0x20000u);
    // Underline entry 14 arrives as 13 in the bits from 8 up, together with the bit 0x1000: 0x0D00
    // | 0x1000 is 0x1D00.
    EXPECT_EQ(font->m_dwFlags & 0x1F00, (13u << 8) | 0x1000);
}

TEST_F(FontDialogTest, AnUnchangedDialogGivesMaskZero)
{
    FillUniform();
    EXPECT_EQ(Run(0, [&](epDlgFont&) {}, IDC_FONT_OK), IDOK);
    epDlgFont d(nullptr);
    d.SetPropManager(&bag);
    // Starts at 1, so a call that never wrote the mask would fail the check.
    DWORD mask = 1;
    d.GetModifiedFont(mask);
    EXPECT_EQ(mask, 0u);
}

TEST_F(FontDialogTest, EscapeLeavesTheDialogOpenAndCancelEndsIt)
{
    FillUniform();
    const int answer = Run(0, [&](epDlgFont& d) {
        // Dialogs normally treat Escape as Cancel. Here the window must survive the key, and the
        // Cancel button that Run clicks afterwards gives the answer.
        session.Key(VK_ESCAPE);
        session.PumpUntilIdle();
        EXPECT_TRUE(::IsWindow(d.m_hWnd));
    });
    EXPECT_EQ(answer, IDCANCEL);
}

// Both pages, with the preview: its frame is RGB(215, 215, 215) and the sample is drawn inside.
TEST_F(FontDialogTest, ThePicturesOfBothPagesShowTheFramedPreview)
{
    const paratest::DocumentColours colours;
    FillUniform();
    epDlgFont d(nullptr);
    d.SetPropManager(&bag);
    ASSERT_TRUE(d.Create(IDD_FONT));
    d.ShowWindow(SW_SHOW);
    session.PumpUntilIdle();
    const std::string folder = testsupport::DialogsDir();
    const char* names[2] = {"/font.png", "/font-spacing.png"};
    for (int i = 0; i < 2; ++i)
    {
        d.m_tab.SetCurSelect(i);
        session.PumpUntilIdle();
        xDialog* page = i == 0 ? static_cast<xDialog*>(d.GetFontPage()) : static_cast<xDialog*>(d.GetOffsetPage());
        ASSERT_NE(page, nullptr);
        page->Invalidate();
        session.PumpUntilIdle();
        ui::Image image = session.Snapshot(d.m_hWnd);
        ASSERT_TRUE(image.valid());
        EXPECT_TRUE(image.SavePng(folder + names[i]));
        // Both rectangles are in screen coordinates. Subtracting the dialog's corner gives
        // positions in the snapshot, which starts at that corner.
        RECT frame{}, window{};
        ::GetWindowRect(page->GetDlgItem(IDC_FONT_PREVIEW)->m_hWnd, &frame);
        ::GetWindowRect(d.m_hWnd, &window);
        const int left = frame.left - window.left, top = frame.top - window.top;
        const int right = frame.right - window.left, bottom = frame.bottom - window.top;
        const DWORD grey = 0xFFD7D7D7;
        // The alpha byte is forced to 255 on the read pixel, so only the colour is compared.
        // Points 5 pixels from the corners are read on the left, top and right edges; right and
        // bottom lie one past the last pixel, hence the minus 1.
        EXPECT_EQ(image.Pixel(left, top + 5) | 0xFF000000, grey) << names[i];
        EXPECT_EQ(image.Pixel(left + 5, top) | 0xFF000000, grey) << names[i];
        EXPECT_EQ(image.Pixel(right - 1, bottom - 5) | 0xFF000000, grey) << names[i];
        // Something of the sample is drawn: the inside is not one colour.
        const DWORD back = image.Pixel(left + 2, top + 2);
        // The inside without the one-pixel frame is (width - 2) * (height - 2) pixels, 98 * 48 for
        // a frame of 100 by 50. A count below that means some pixels differ from the background.
        EXPECT_LT(image.Count(back, left + 1, top + 1, right - 1, bottom - 1), (right - left - 2) * (bottom - top - 2))
            << names[i];
    }
    d.DestroyWindow();
}

// The underline list as the user sees it dropped down: every row shown holds its entry's strip of
// bitmap 850, ink exactly where the bitmap has it, 5 pixels in and 6 below the row's top (3 for
// the double wave); the closed box shows the chosen entry's pattern in its field.
TEST_F(FontDialogTest, TheDroppedUnderlineListDrawsEachEntrysPatternStrip)
{
    epDlgFont d(nullptr);
    epTabFont* page = OpenFontPage(d);
    ASSERT_NE(page, nullptr);
    epUlineStyleComboBox& combo = page->m_underline;
    ASSERT_TRUE(combo.GetStyle() & CBS_OWNERDRAWFIXED);
    EXPECT_EQ(combo.GetItemHeight(0), xVisualControl::GetButtonHeight(1)) << "the framework combo's height";
    // Chosen before the list drops: the closed box is checked for this entry's pattern at the end
    // of the test.
    combo.SetCurSel(4);
    Dropped dropped = DropDown(combo);
    ASSERT_NE(dropped.list, nullptr);
    ASSERT_TRUE(::IsWindowVisible(dropped.list));
    const HWND list = dropped.list;
    const ui::Image& shown = dropped.shown;
    ASSERT_TRUE(shown.valid());
    const int dx = dropped.dx, dy = dropped.dy;
    EXPECT_TRUE(shown.SavePng(testsupport::DialogPicture("underline-list.png")));

    const COLORREF text = xVisualControl::GetTextColor(TRUE);
    const COLORREF paint = text == 0 ? RGB(5, 5, 5) : text; // as the transparent copy paints black
    const DWORD ink = Argb(paint);
    const DWORD* bitmap = epUlineStyleComboBox::GetPatternPixels();
    RECT client{};
    int checked = 0;
    // Entry 0 is "no underline" and has no strip to compare.
    for (int entry = 1; entry < epUlineStyleComboBox::kEntries; ++entry)
    {
        RECT row{};
        if (::SendMessageW(list, LB_GETITEMRECT, (WPARAM)entry, (LPARAM)&row) == LB_ERR) continue;
        ::GetClientRect(list, &client);
        // Rows scrolled out of view or cut off at the bottom are skipped, as their pixels are not
        // all in the picture.
        if (row.top < 0 || row.bottom > client.bottom) continue;
        int top = 0, height = 0;
        epUlineStyleComboBox::GetStrip(entry, top, height);
        const int below = entry == 16 ? 3 : 6;
        // The pattern leaves 5 pixels free on both sides of the row and begins at bitmap column 7.
        // The narrower of the two limits counts, so the loops stay inside both the row and the
        // bitmap.
        const int width = std::min((int)(row.right - row.left) - 10, epUlineStyleComboBox::kBitmapWidth - 7);
        int mismatches = 0, inked = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                // Every bitmap pixel that is not white counts as ink. Comparing both ways catches
                // missing ink as well as ink that should not be there.
                const bool want = bitmap[(top + y) * epUlineStyleComboBox::kBitmapWidth + 7 + x] != 0x00FFFFFF;
                const bool got = (shown.Pixel(dx + row.left + 5 + x, dy + row.top + below + y) | 0xFF000000) == ink;
                mismatches += want != got;
                inked += got;
            }
        EXPECT_EQ(mismatches, 0) << "entry " << entry;
        // An empty strip would match an empty row without a mismatch, so some ink is required too.
        EXPECT_GT(inked, 0) << "entry " << entry;
        // Nothing of the pattern outside its strip.
        EXPECT_EQ(shown.Count(ink, dx + row.left, dy + row.top, dx + row.right, dy + row.top + below), 0) << entry;
        ++checked;
    }
    // Guards against a pass in which nearly all rows were skipped.
    EXPECT_GE(checked, 5) << "rows shown";
    combo.ShowDropDown(FALSE);
    session.PumpUntilIdle();

    // The closed box draws the chosen entry in its field, as its edit part.
    ui::Image box = session.Snapshot(combo.m_hWnd);
    ASSERT_TRUE(box.valid());
    int top = 0, height = 0;
    epUlineStyleComboBox::GetStrip(4, top, height);
    // The same 5 and 6 pixel insets as in the list, moved by 2 for the field's place in the box;
    // 40 columns are enough to meet the dots.
    EXPECT_GT(box.Count(ink, 2 + 5, 2 + 6, 2 + 5 + 40, 2 + 6 + height), 0) << "the dotted line in the field";
    d.DestroyWindow();
}

// The face lists are owner-drawn: dropped down, every row is drawn as its face's name by the box
// itself, and the rows are the framework combo's height.
TEST_F(FontDialogTest, TheDroppedFaceListDrawsTheNamesOfItsRows)
{
    epDlgFont d(nullptr);
    epTabFont* page = OpenFontPage(d);
    ASSERT_NE(page, nullptr);
    epFontComboBox& faces = page->m_latin;
    ASSERT_TRUE(faces.GetStyle() & CBS_OWNERDRAWFIXED);
    // The tests have no program font list: the rows are named here, as FillFontList names them.
    faces.ResetContent();
    for (const char16_t* face : {u"Alpha Face", u"Beta Face", u"Gamma Face"})
        faces.SetItemData(faces.AddString(face), (DWORD_PTR)faces.GetCount());
    EXPECT_EQ(faces.GetItemHeight(0), xVisualControl::GetButtonHeight(1));
    // The pixel checks below place row i at i * height, which holds only while the list is
    // scrolled to its top.
    faces.SetTopIndex(0);
    // Has to exist before the list drops, because it collects the text runs drawn while the list
    // paints.
    PlatformTextRecording recording;
    Dropped dropped = DropDown(faces);
    ASSERT_NE(dropped.list, nullptr);
    const HWND list = dropped.list;
    const PLATFORM_TEXT_DRAWN drawn = PlatformTextDrawn(recording.Runs());
    RECT client{};
    ::GetClientRect(list, &client);
    // Counts only rows that fit completely into the list's client area.
    const int rows = std::min(faces.GetCount(), (int)(client.bottom / faces.GetItemHeight(0)));
    ASSERT_GT(rows, 0);
    for (int i = 0; i < rows; ++i)
    {
        CString name;
        faces.GetLBText(i, name);
        EXPECT_NE(std::find(drawn.strings.begin(), drawn.strings.end(), std::u16string((const WCHAR*)name)),
                  drawn.strings.end())
            << "row " << i;
    }
    // The names stand 17 pixels in, on the visual style's back colour: the box's drawing, not the
    // plain list's.
    const ui::Image& shown = dropped.shown;
    ASSERT_TRUE(shown.valid());
    const int dx = dropped.dx, dy = dropped.dy;
    const DWORD back = Argb(xVisualControl::GetBackColor(TRUE));
    const int h = faces.GetItemHeight(0);
    for (int i = 0; i < rows; ++i)
    {
        const int top = dy + i * h, bottom = top + h;
        // With rows 20 pixels high, all 17 * 20 = 340 pixels left of the name must have the back
        // colour. The next check takes the 63 columns from 17 to 80, where the name must cover
        // some of it.
        EXPECT_EQ(shown.Count(back, dx, top, dx + 17, bottom), 17 * h) << "row " << i << ": nothing left of the name";
        EXPECT_LT(shown.Count(back, dx + 17, top, dx + 80, bottom), 63 * h) << "row " << i << ": the name";
    }
    faces.ShowDropDown(FALSE);
    d.DestroyWindow();
}
} // namespace

namespace
{
// The same fixture with named sizes. The names go in through the base constructor because the size
// table is built once from string 2500, and the reset there makes it use these.
class NamedSizesFontDialogTest : public FontDialogTest
{
protected:
    NamedSizesFontDialogTest()
        : FontDialogTest(u"初号\t小初\t一号\t小一\t二号\t小二\t三号\t小三\t四号\t小四\t五号\t小五\t六号\t小六\t七号\t八号\t")
    {
    }
};
} // namespace

// The size box lists the program's size table in its order, named sizes first; a size shows
// by its first name, and a name or a number typed gives its size.
TEST_F(NamedSizesFontDialogTest, TheSizeBoxListsTheSizeTable)
{
    FillUniform(); // 12 points
    Run(0, [&](epDlgFont& d) {
        epTabFont* page = d.GetFontPage();
        ASSERT_NE(page, nullptr);
        std::vector<std::pair<int, std::u16string>> table;
        // The table is read from the program itself, so the box is compared with its source, entry
        // by entry, and not with a second copy in the test.
        esFont::EnumFontSize([&](int size, const WCHAR* name) { table.emplace_back(size, name); });
        ASSERT_EQ(table.size(), 46u) << "16 named sizes and 30 numbers";
        ASSERT_EQ(page->m_size.GetCount(), (int)table.size());
        for (int i = 0; i < (int)table.size(); i++)
        {
            CString entry;
            page->m_size.GetLBText(i, entry);
            EXPECT_EQ(std::u16string(entry.GetString()), table[(size_t)i].second) << i;
            EXPECT_EQ((int)page->m_size.GetItemData(i), table[(size_t)i].first) << i;
        }
        EXPECT_EQ(Text(page->m_size.m_hWnd), u"小四") << "12 points by its name";
        struct Typed
        {
            const char16_t* text;
            int size;
        } const typed[] = {{u"二号", 2200}, {u"五号", 1050}, {u"10.5", 1050}, {u"20", 2000}, {u"13", 1300}};
        for (const Typed& t : typed)
        {
            TypeInto(*page, page->m_size, t.text);
            EXPECT_EQ(Find(0x5002)->GetIntValue(), t.size) << "typed for " << t.size;
        }
        Choose(*page, page->m_size, 0);
        // Entry 0 is 初号, 42 points. Picking from the list must store the size just as typing does.
        EXPECT_EQ(Find(0x5002)->GetIntValue(), 4200) << "the first entry, picked";
    });
}
