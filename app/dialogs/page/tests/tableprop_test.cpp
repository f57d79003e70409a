// The table-properties dialog and its pages over a bag of group 0x5700: what the pages show,
// what each change writes into the bag, the enabling rules, the pictures and OK's checks.
#include <gtest/gtest.h>

#include "app/dialogs/page/epdlgtableprop.h"
#include "app/dialogs/page/eptabcellprop.h"
#include "app/dialogs/page/eptabtableprop.h"
#include "app/dialogs/page/tests/pagefixture.h"
#include "app/shell/epbitmaploader.h"
#include "document/core/esprop.h"
#include "document/style/esstylesheet.h"

namespace
{
// A data table's items as its bag holds them (document units of 1/400 mm).
struct TableItems
{
    // False leaves out items 0x5701-0x5704, 0x570A-0x5712, 0x5714 and 0x5716, which is what brings
    // the dialog down to one page.
    bool dataTable = true;
    // Counts only with dataTable set; false means item 0x5714 is absent, not that it is zero.
    bool titleRows = true;
    int autoWidth = 0;
    // 150 mm: 60000 / 400.
    int width = 60000;
    // 0 is no alignment, and picture k of the three stands for k + 1, so centre (picture 1) is 2.
    // Wrapping differs: there the picture index is the value itself.
    int align = 0;
    int wrap = 1;
    // 0 means no colour, which is not the same as black with an alpha.
    DWORD colour = 0;
};

// Has to run before a dialog is built on the bag and before Item() is used, since both rely on
// group 0x5700 being there.
void FillTable(esPropManager& bag, const TableItems& t)
{
    esPropGroup* g = bag.GetPropGroup(0x5700, nullptr);
    if (t.dataTable)
    {
        for (WORD id = 0x5701; id <= 0x5704; id++) g->AddItem(id, 400);
        g->AddItem((WORD)0x570A, t.autoWidth);
        g->AddItem((WORD)0x570B, t.width);
        g->AddItem((WORD)0x570C, 800);
        g->AddItem((WORD)0x570D, -400);
        g->AddItem((WORD)0x570E, 1);
        g->AddItem((WORD)0x570F, 0);
        g->AddItem((WORD)0x5710, t.align);
        g->AddItem((WORD)0x5711, t.wrap);
        g->AddItem((WORD)0x5712, 0);
        g->AddItem((WORD)0x5716, 0);
        if (t.titleRows) g->AddItem((WORD)0x5714, 2);
    }
    // Both kinds of table hold these, so they stand outside the condition. 200 units are 0.50 mm.
    g->AddItem((WORD)0x5705, 800);
    g->AddItem((WORD)0x5706, 800);
    g->AddItem((WORD)0x5707, 200);
    g->AddItem((WORD)0x5708, 200);
    g->AddItem((WORD)0x5709, 0);
    g->AddItem((WORD)0x5713, t.colour);
}

// Owns the bag that the dialog under test writes into, so a test can read the items while the
// dialog runs as well as after DoModal has returned.
class TablePropTest : public pagetest::DialogTest
{
protected:
    // The sheet is a member, so its call has to stand in the body, after the member initialisers
    // have run.
    TablePropTest() : DialogTest({{2358, u"Table"}, {2359, u"Cell"}}) { sheet.CheckMakeFont0(); }
    // Used only from inside an OnModal callback, while the dialog's windows exist.
    HWND Control(int id) { return session.Find(session.Scope(), id); }
    bool Enabled(int id) { return IsWindowEnabled(Control(id)) != FALSE; }
    // Dereferences the group unchecked, so FillTable must have run. In these tests an item's
    // modify state reads 1 while it is untouched and 0 once a page has written it.
    esPropItem* Item(WORD id) { return bag.FindGroup(0x5700)->Find(id); }
    // A picture cell, in its page's client coordinates.
    RECT CellRect(int frameId, int count, int index)
    {
        HWND frame = Control(frameId);
        HWND page = GetParent(frame);
        RECT r;
        // The frame's rectangle comes in screen coordinates; both corners are turned into the
        // page's, because the page is where clicks are sent and snapshots are taken.
        GetWindowRect(frame, &r);
        POINT tl{r.left, r.top}, br{r.right, r.bottom};
        ScreenToClient(page, &tl);
        ScreenToClient(page, &br);
        RECT local{tl.x, tl.y, br.x, br.y};
        // Three is the largest count in use. With a count of 2 the last entry is not meant to be
        // read, so index must stay below count.
        RECT cells[3];
        epTabTableProp::PictureCells(local, count, cells);
        return cells[index];
    }
    POINT CellCentre(int frameId, int count, int index)
    {
        const RECT cell = CellRect(frameId, count, index);
        return POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    }
    void ClickCell(int frameId, int count, int index)
    {
        const POINT pt = CellCentre(frameId, count, index);
        // The click goes to the page, not to the frame control, as the cell coordinates are the
        // page's.
        session.Click(GetParent(Control(frameId)), pt);
        // Lets the page handle the click first, so that the next line of a test already sees the
        // new item value and enabling.
        session.PumpUntilIdle();
    }

    esStyleSheet sheet{nullptr};
    esPropManager bag{&sheet};
};
} // namespace

// With a height of 55 a cell is 59 wide. Three cells in a width of 200 take 177, the remaining 23
// is split over two gaps of 11, and the second cell starts at 70.
TEST(TablePropPictures, CellsAreFiftyNineFiftyFifthsOfTheHeightWithTheRestBetweenThem)
{
    struct Case
    {
        RECT frame;
        int count;
        int cell;
        int secondLeft;
    };
    // The second case starts at 10, so an ignored frame offset would show; its second cell begins
    // at 71 and ends on the right edge, 130. The third shows the division cutting off: 40 * 59 /
    // 55 is 42.9, giving 42.
    const Case cases[] = {
        {{0, 0, 200, 55}, 3, 59, 59 + (200 - 177) / 2},
        {{10, 5, 130, 60}, 2, 59, 10 + 120 - 59},
        {{0, 0, 150, 40}, 3, 42, 42 + (150 - 126) / 2},
    };
    for (const Case& c : cases)
    {
        RECT cells[3];
        epTabTableProp::PictureCells(c.frame, c.count, cells);
        EXPECT_EQ(cells[0].right - cells[0].left, c.cell);
        EXPECT_EQ(cells[0].left, c.frame.left);
        EXPECT_EQ(cells[1].left, c.secondLeft);
        EXPECT_EQ(cells[0].top, c.frame.top);
        EXPECT_EQ(cells[0].bottom, c.frame.bottom);
        // One pixel inside the second cell has to give index 1.
        EXPECT_EQ(epTabTableProp::HitCell(c.frame, c.count, POINT{cells[1].left + 1, c.frame.top + 1}), 1);
        // The bottom edge is exclusive, so a point on it hits no cell.
        EXPECT_EQ(epTabTableProp::HitCell(c.frame, c.count, POINT{c.frame.left, c.frame.bottom}), -1);
    }
}

// Where the alpha goes depends on the colour's form: with a zero top byte it replaces bits 8-15,
// otherwise it replaces the top byte. Zero is tested apart, because putting an alpha into it would
// turn no colour into a colour.
TEST(TablePropColour, ANewAlphaGoesToTheSchemeOrTheArgbByteAndNoColourStaysNone)
{
    EXPECT_EQ(epTabFrameGrid::ColourWithAlpha(0, 128), 0u);
    EXPECT_EQ(epTabFrameGrid::ColourWithAlpha(0xFF01, 0x80), 0x8001u);
    EXPECT_EQ(epTabFrameGrid::ColourWithAlpha(0x12FF34, 0x7F), 0x127F34u);
    EXPECT_EQ(epTabFrameGrid::ColourWithAlpha(0xFF112233, 0x40), 0x40112233u);
    // An alpha above one byte ends as 0xFF and does not spill into other bits.
    EXPECT_EQ(epTabFrameGrid::ColourWithAlpha(0x01000000, 0x1FF), 0xFF000000u);
}

TEST_F(TablePropTest, ADataTableGetsBothPagesAndAWidthBelowTheMinimumShowsTheMinimum)
{
    TableItems t;
    t.width = 200;
    FillTable(bag, t);
    epDlgTableProp dialog(&bag, nullptr);
    int pages = 0;
    std::u16string width, x, titleRows;
    // The callback is registered first and runs while DoModal blocks. It copies what it sees into
    // locals, which are checked once the dialog has closed; ExpectModalsDone then confirms that
    // the callback was used.
    session.OnModal(IDD_TABLEPROP, [&](HWND window) {
        pages = (int)SendMessageW(session.Find(window, IDC_TABLEPROP_TAB), TCM_GETITEMCOUNT, 0, 0);
        width = session.Edit(IDC_TABLEPROP_WIDTH).Text();
        x = session.Edit(IDC_TABLEPROP_XOFFSET).Text();
        // The title rows field is on the second page, so that page is selected before the field is
        // read.
        session.Tab(IDC_TABLEPROP_TAB).Select(1);
        titleRows = session.Edit(IDC_CELLPROP_TITLEROWS).Text();
        session.Click(IDC_TABLEPROP_OK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_EQ(pages, 2);
    // Only the first four characters are compared, which leaves out whatever the field shows after
    // the number.
    EXPECT_EQ(width.substr(0, 4), u"1.00") << "200 units are 0.50 mm, below the 1.00 mm minimum";
    EXPECT_EQ(x.substr(0, 4), u"2.00");
    EXPECT_EQ(titleRows, u"2");
    // The field shows 1.00 where the bag holds 200, so this also proves that showing a raised
    // minimum does not count as an edit.
    EXPECT_FALSE(bag.FindGroup(0x5700)->HasModify()) << "OK without edits marks nothing";
}

TEST_F(TablePropTest, AnotherTableGetsOnlyTheFrameGridPage)
{
    TableItems t;
    t.dataTable = false;
    FillTable(bag, t);
    epDlgTableProp dialog(&bag, nullptr);
    int pages = 0;
    HWND outer = nullptr;
    session.OnModal(IDD_TABLEPROP, [&](HWND window) {
        pages = (int)SendMessageW(session.Find(window, IDC_TABLEPROP_TAB), TCM_GETITEMCOUNT, 0, 0);
        outer = session.Find(window, IDC_CELLPROP_OUTER_TOP);
        // 1.25 mm is 1.25 * 400 = 500 units in the bag.
        session.Edit(IDC_CELLPROP_TOP).Type(u"1.25");
        session.Click(IDC_TABLEPROP_OK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(outer, nullptr) << "no outer margins on the frame grid page";
    EXPECT_EQ(Item(0x5707)->GetIntValue(), 500);
    EXPECT_EQ(Item(0x5707)->GetModifyState(), 0);
    // The item next to the edited one keeps state 1: OK marks only what was changed.
    EXPECT_EQ(Item(0x5705)->GetModifyState(), 1);
}

// The alignment pictures act as toggles: the picture already chosen takes the value back to 0,
// another one sets its own value.
TEST_F(TablePropTest, TheSelectedAlignmentClickedAgainClearsItAndFreesTheHorizontalOffset)
{
    TableItems t;
    t.align = 2; // centre
    FillTable(bag, t);
    epDlgTableProp dialog(&bag, nullptr);
    bool xBefore = true, xAfter = false;
    int afterAgain = -1, stateAgain = -1, afterOther = -1;
    session.OnModal(IDD_TABLEPROP, [&](HWND) {
        xBefore = Enabled(IDC_TABLEPROP_XOFFSET);
        // Picture 1 is centre, value 2, which FillTable has already set, so this click clears it.
        ClickCell(IDC_TABLEPROP_ALIGNMENT, 3, 1);
        afterAgain = Item(0x5710)->GetIntValue();
        stateAgain = Item(0x5710)->GetModifyState();
        xAfter = Enabled(IDC_TABLEPROP_XOFFSET);
        // Picture 2 from the cleared state gives 2 + 1 = 3.
        ClickCell(IDC_TABLEPROP_ALIGNMENT, 3, 2);
        afterOther = Item(0x5710)->GetIntValue();
        session.Click(IDC_TABLEPROP_CANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
    EXPECT_FALSE(xBefore) << "an aligned table has no horizontal offset";
    EXPECT_EQ(afterAgain, 0);
    EXPECT_EQ(stateAgain, 0) << "marked";
    EXPECT_TRUE(xAfter);
    EXPECT_EQ(afterOther, 3) << "right";
}

TEST_F(TablePropTest, WrappingNoneDisablesTheVerticalOffsetAndTheSelectedPictureIsFramedInNavy)
{
    TableItems t;
    t.wrap = 1;
    t.align = 1;
    FillTable(bag, t);
    epDlgTableProp dialog(&bag, nullptr);
    bool yBlock = false, yNone = true;
    int wrap = -1;
    int navyIn[3] = {}, navyWrap = 0;
    session.OnModal(IDD_TABLEPROP, [&](HWND) {
        yBlock = Enabled(IDC_TABLEPROP_YOFFSET);
        // Picture 0 is wrapping none and writes 0 directly, with no offset of one as for the
        // alignments.
        ClickCell(IDC_TABLEPROP_WRAPPING, 2, 0);
        wrap = Item(0x5711)->GetIntValue();
        yNone = Enabled(IDC_TABLEPROP_YOFFSET);
        HWND page = GetParent(Control(IDC_TABLEPROP_ALIGNMENT));
        // Taken after the click, so one picture shows both the alignment frame set from the bag
        // and the wrapping frame just chosen.
        const ui::Image shot = session.SurfaceSnapshot(page);
        // Counts the pixels of exactly 0x000080 in one cell, with the top byte masked off and the
        // right and bottom edges left out.
        auto navy = [&](int frameId, int count, int index) {
            const RECT cell = CellRect(frameId, count, index);
            int n = 0;
            for (int y = cell.top; y < cell.bottom; y++)
                for (int x = cell.left; x < cell.right; x++)
                    if ((shot.Pixel(x, y) & 0xFFFFFF) == 0x000080) n++;
            return n;
        };
        for (int k = 0; k < 3; k++) navyIn[k] = navy(IDC_TABLEPROP_ALIGNMENT, 3, k);
        navyWrap = navy(IDC_TABLEPROP_WRAPPING, 2, 0);
        session.Click(IDC_TABLEPROP_CANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
    EXPECT_TRUE(yBlock);
    EXPECT_EQ(wrap, 0);
    EXPECT_FALSE(yNone);
    // More than 40 pixels is enough to tell a frame from stray dots without fixing its line width.
    EXPECT_GT(navyIn[0], 40) << "the left alignment is framed";
    EXPECT_EQ(navyIn[1] + navyIn[2], 0);
    EXPECT_GT(navyWrap, 40) << "so is the wrapping just chosen";
}

TEST_F(TablePropTest, AlignToColumnWidthDisablesWidthOffsetAndControlWithinAndWritesBoth)
{
    TableItems t;
    t.autoWidth = 1;
    t.width = 40000;
    FillTable(bag, t);
    epDlgTableProp dialog(&bag, nullptr);
    // Each array starts with the opposite of what is expected, so a callback that never ran would
    // fail the test. on is the state with align-to-width set, off the state after it is cleared.
    bool on[3] = {true, true, true}, off[3] = {};
    session.OnModal(IDD_TABLEPROP, [&](HWND) {
        const int ids[] = {IDC_TABLEPROP_WIDTH, IDC_TABLEPROP_XOFFSET, IDC_TABLEPROP_WITHIN};
        for (int i = 0; i < 3; i++) on[i] = Enabled(ids[i]);
        session.Click(IDC_TABLEPROP_AUTOWIDTH);
        for (int i = 0; i < 3; i++) off[i] = Enabled(ids[i]);
        session.Click(IDC_TABLEPROP_CANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
    for (int i = 0; i < 3; i++)
    {
        EXPECT_FALSE(on[i]) << i;
        EXPECT_TRUE(off[i]) << i;
    }
    // These values are read after Cancel: the page writes into the bag at once, and Cancel does
    // not take the changes back.
    EXPECT_EQ(Item(0x570A)->GetIntValue(), 0);
    EXPECT_EQ(Item(0x570A)->GetModifyState(), 0);
    // The width is written along with the switch: its value is still 40000, but it is now marked.
    EXPECT_EQ(Item(0x570B)->GetIntValue(), 40000);
    EXPECT_EQ(Item(0x570B)->GetModifyState(), 0);
}

// The pictures come from the drawn strip: the table (its blue grid) stands left, centred and right
// in the three alignment cells, and align-to-width draws every picture as a grey silhouette.
TEST_F(TablePropTest, ThePicturesComeFromTheStripAndAlignToWidthDrawsThemGrey)
{
    // The loader instance is program-wide, so it is kept here and put back at the end for the
    // tests that follow.
    eg_gui::GBitmapLoader* const saved = eg_gui::GBitmapLoader::m_pInstace;
    {
        // Declared before the dialog, so it is destroyed after it and the pictures stay available
        // for the dialog's whole life.
        epBitmapLoader loader;
        TableItems t;
        FillTable(bag, t);
        epDlgTableProp dialog(&bag, nullptr);
        int blue[2][5] = {}, shadow[2][5] = {};
        double centre[3] = {};
        const COLORREF grey = ::GetSysColor(COLOR_BTNSHADOW);
        session.OnModal(IDD_TABLEPROP, [&](HWND) {
            HWND page = GetParent(Control(IDC_TABLEPROP_ALIGNMENT));
            // Pass 0 looks at the enabled pictures, pass 1 at the same cells after align-to-width
            // has been clicked.
            for (int pass = 0; pass < 2; pass++)
            {
                const ui::Image shot = session.SurfaceSnapshot(page);
                const RECT cells[5] = {CellRect(IDC_TABLEPROP_WRAPPING, 2, 0), CellRect(IDC_TABLEPROP_WRAPPING, 2, 1),
                                       CellRect(IDC_TABLEPROP_ALIGNMENT, 3, 0), CellRect(IDC_TABLEPROP_ALIGNMENT, 3, 1),
                                       CellRect(IDC_TABLEPROP_ALIGNMENT, 3, 2)};
                for (int k = 0; k < 5; k++)
                {
                    long sum = 0;
                    for (int y = cells[k].top; y < cells[k].bottom; y++)
                        for (int x = cells[k].left; x < cells[k].right; x++)
                        {
                            const DWORD p = shot.Pixel(x, y) & 0xFFFFFF;
                            // Adds up the x positions relative to the cell, so that the alignment
                            // cells can be compared although they stand in different places.
                            if (p == 0x0040C0) blue[pass][k]++, sum += x - cells[k].left;
                            // GetSysColor gives blue in the high byte and red in the low one,
                            // while the snapshot has red high, so the two are exchanged: 0x112233
                            // is looked for as 0x332211.
                            if (p == (((grey & 0xFF) << 16) | (grey & 0xFF00) | ((grey >> 16) & 0xFF))) shadow[pass][k]++;
                        }
                    // The mean x of the blue pixels tells where the table stands in the cell.
                    // Cells 0 and 1 are the wrapping pictures and are left out; a cell without
                    // blue is skipped to avoid dividing by zero.
                    if (pass == 0 && k >= 2 && blue[0][k]) centre[k - 2] = double(sum) / blue[0][k];
                }
                if (pass == 0) session.Click(IDC_TABLEPROP_AUTOWIDTH);
            }
            session.Click(IDC_TABLEPROP_CANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        session.ExpectModalsDone();
        for (int k = 0; k < 5; k++)
        {
            EXPECT_GT(blue[0][k], 30) << "picture " << k;
            EXPECT_EQ(blue[1][k], 0) << "disabled picture " << k;
            // The silhouette covers the whole shape, so it has more grey pixels than the grid
            // alone had blue ones.
            EXPECT_GT(shadow[1][k], blue[0][k]) << "silhouette " << k;
        }
        // The grid must move right by more than 4 pixels from left to centre, and again from
        // centre to right.
        EXPECT_LT(centre[0] + 4, centre[1]);
        EXPECT_LT(centre[1] + 4, centre[2]);
    }
    eg_gui::GBitmapLoader::m_pInstace = saved;
}

TEST_F(TablePropTest, ANestedTableHasNoTitleRowsAndAMarginPastTenMillimetresKeepsTheDialogOpen)
{
    TableItems t;
    t.titleRows = false;
    FillTable(bag, t);
    epDlgTableProp dialog(&bag, nullptr);
    bool rowsEnabled = true, labelEnabled = true, stayed = false;
    session.OnModal(IDD_TABLEPROP, [&](HWND window) {
        session.Tab(IDC_TABLEPROP_TAB).Select(1);
        rowsEnabled = Enabled(IDC_CELLPROP_TITLEROWS);
        labelEnabled = Enabled(IDC_CELLPROP_TITLEROWS_LABEL);
        // The answer is set up before the click, because the message box is modal and the click on
        // OK would otherwise wait for it.
        session.AnswerMessageBox(IDOK);
        // One hundredth past the limit, while the 10 typed below is the limit itself and must be
        // accepted.
        session.Edit(IDC_CELLPROP_BOTTOM).Type(u"10.01");
        session.Click(IDC_TABLEPROP_OK);
        stayed = IsWindow(window) && IsWindowVisible(window);
        session.Edit(IDC_CELLPROP_BOTTOM).Type(u"10");
        session.Click(IDC_TABLEPROP_OK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_FALSE(rowsEnabled);
    EXPECT_FALSE(labelEnabled);
    EXPECT_TRUE(stayed);
    // 10 mm * 400, so the refused 10.01 left nothing behind.
    EXPECT_EQ(Item(0x5708)->GetIntValue(), 4000);
}

TEST_F(TablePropTest, TransparencyWithoutABackgroundLeavesTheColourUnmarkedAndWithOneKeepsTheColour)
{
    TableItems t;
    FillTable(bag, t);
    esPropGroup* g = bag.FindGroup(0x5700);
    // No window is created: the notifications are passed straight to the page, which shows that
    // its writing into the bag does not depend on controls.
    epTabCellProp page(g, nullptr);
    page.OnChangeNotify(IDC_CELLPROP_TRANS, 0x80);
    EXPECT_EQ(Item(0x5713)->GetDWordValue(), 0u);
    EXPECT_EQ(Item(0x5713)->GetModifyState(), 1) << "not marked";

    page.OnChangeNotify(0x5713, (long)0xFF204060);
    // Now there is a colour to keep, so only its top byte changes: 0xFF204060 becomes 0x80204060.
    page.OnChangeNotify(IDC_CELLPROP_TRANS, 0x80);
    EXPECT_EQ(Item(0x5713)->GetDWordValue(), 0x80204060u);
    EXPECT_EQ(Item(0x5713)->GetModifyState(), 0);

    // Lengths are stored four times the shown hundredths; title rows as they are.
    page.OnChangeNotify(0x5701, 250);
    // A length of 250 (2.50 mm) is stored as 1000, while 3 rows stay 3.
    page.OnChangeNotify(0x5714, 3);
    EXPECT_EQ(Item(0x5701)->GetIntValue(), 1000);
    EXPECT_EQ(Item(0x5714)->GetIntValue(), 3);
    EXPECT_EQ(Item(0x5702)->GetModifyState(), 1);
}

TEST_F(TablePropTest, EscapeDoesNothingAndTheCloseBoxCancels)
{
    TableItems t;
    FillTable(bag, t);
    epDlgTableProp dialog(&bag, nullptr);
    bool open = false;
    session.OnModal(IDD_TABLEPROP, [&](HWND window) {
        // This is the command a dialog receives when Escape is pressed; the window must still be
        // there once it has been handled.
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        session.PumpUntilIdle();
        open = IsWindow(window) && IsWindowVisible(window);
        // Also ends the modal loop, without which DoModal would not return.
        SendMessageW(window, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
    EXPECT_TRUE(open);
}
