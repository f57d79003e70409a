// The colour dialog and its pages: what OK returns, the transparency in percent, the remembered
// tab, the stored custom colours, and each page's selection, hit tests and conversions.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "document/core/escolorset.h"
#include "platform/testing/uidriver.h"
#include "ui/controls/xcolordialog.h"
#include "ui/controls/xcolorpages.h"
#include "ui/controls/xprofile.h"
#include "ui/tests/uifixture.h"

namespace
{
// FromHandlePermanent looks only at windows that already have an MFC object attached and makes no
// temporary wrapper. A foreign window gives null there, and the downcast gives null for an object
// of another class, so callers have a single result to test.
xColorDialog* ColourDialogOf(HWND dialog)
{
    return DYNAMIC_DOWNCAST(xColorDialog, CWnd::FromHandlePermanent(dialog));
}

// The predicate Run hands to the session to pick out the modal window its callback is meant for.
bool IsColourDialog(HWND dialog)
{
    return ColourDialogOf(dialog) != nullptr;
}

// The remembered tab and the custom colours are static in xColorDialog and outlive a dialog, so
// the fixture resets them both before and after a test. Without that, the page that opens first
// would depend on the order of the tests.
class ColourDialog : public ::testing::Test
{
protected:
    ColourDialog()
    {
        xColorDialog::ResetProcessState();
        // The owner is created without WS_VISIBLE; it is there to be the parent passed to the
        // dialogs.
        owner.CreateEx(0, u"Static", u"owner", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0);
    }
    ~ColourDialog() override
    {
        // The destructor body runs before the members are destroyed, so the window goes while the
        // session still exists.
        owner.DestroyWindow();
        xColorDialog::ResetProcessState();
    }

    // Runs a dialog, driving it with fn; the answer of DoModal.
    INT_PTR Run(xColorDialog& dialog, std::function<void(xColorDialog*)> fn)
    {
        // The callback has to be registered before DoModal, which does not return until the dialog
        // closes. It must therefore end the dialog itself, by OK or by cancel.
        session.OnModal(IsColourDialog, [fn](HWND hwnd) { fn(ColourDialogOf(hwnd)); });
        const INT_PTR answer = dialog.DoModal();
        session.ExpectModalsDone();
        return answer;
    }

    // Writes a PNG for a person to look at; nothing is compared with it. Creating a directory that
    // already exists is no error, so repeated runs overwrite the picture.
    void SavePicture(HWND page, const std::string& name)
    {
        const std::string dir = std::string(VARNICA_BUILD_DIR) + "/test-output/dialogs";
        std::filesystem::create_directories(dir);
        session.Snapshot(page).SavePng(dir + "/" + name + ".png");
    }

    // Members are built in this order and destroyed in reverse, so the folders exist before the
    // session starts and outlast both it and the owner.
    uitest::UserFolders folders;
    ui::Session session;
    CWnd owner;
};

void ClickOk(xColorDialog* dialog)
{
    ::SendMessageW(dialog->GetSafeHwnd(), WM_COMMAND, IDOK, 0);
}
} // namespace

TEST(ColourDialogPercent, TransparencyAndAlphaRoundAsTheFieldShowsThem)
{
    const struct
    {
        // The values fit rounding to the nearest percent with a ceiling of 99. Alpha 128 gives 127
        // / 255 = 49.8, so 50; alpha 1 gives 99.6, which would round to 100 but stays at 99.
        int alpha, percent;
    } shown[] = {{255, 0}, {128, 50}, {127, 50}, {1, 99}, {3, 99}, {0, 99}};
    for (const auto& c : shown)
        EXPECT_EQ(xColorDialog::PercentFromAlpha(c.alpha), c.percent) << c.alpha;
    const struct
    {
        // Here the part taken away is what gets rounded: 50 percent of 255 is 127.5, rounded to
        // 128, leaving 127. For 99 percent it is 252.45, leaving 3. Alpha 128 therefore does not
        // survive a trip through the percentage.
        int percent, alpha;
    } taken[] = {{0, 255}, {50, 127}, {99, 3}, {10, 229}};
    for (const auto& c : taken)
        EXPECT_EQ(xColorDialog::AlphaFromPercent(c.percent), c.alpha) << c.percent;
}

TEST_F(ColourDialog, AColourZeroStartsWithOkDisabledUntilAColourIsPicked)
{
    // Colour 0 stands for "nothing chosen yet" here, which is why OK begins disabled.
    xColorDialog dialog(&owner, 0, FALSE, 0);
    const INT_PTR answer = Run(dialog,
                               [](xColorDialog* d)
                               {
                                   ASSERT_NE(d, nullptr);
                                   EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d->GetSafeHwnd(), IDOK)));
                                   // Calls the handler directly with the standard page as sender,
                                   // so no mouse input or page layout is involved.
                                   d->OnColorSel(d->GetStdPage(), 0xFF00FF00);
                                   EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(d->GetSafeHwnd(), IDOK)));
                                   ClickOk(d);
                               });
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(dialog.GetSelColor(), 0xFF00FF00u);
    // Masked because the other flag may be set as well; this test is only about the colour bit.
    EXPECT_EQ(dialog.GetSelInfo() & xColorDialog::ChangedColor, xColorDialog::ChangedColor);
}

TEST_F(ColourDialog, OkWithoutAChangeReturnsTheInitialColourWithBothFlags)
{
    xColorDialog dialog(&owner, 0x80336699, TRUE, 0);
    EXPECT_EQ(Run(dialog, ClickOk), IDOK);
    EXPECT_EQ(dialog.GetSelColor(), 0x80336699u);
    // 3 is the colour flag and the alpha flag together. A caller cannot read them as proof that
    // the user edited something.
    EXPECT_EQ(dialog.GetSelInfo(), 3);

    xColorDialog cancelled(&owner, 0xFF123456, FALSE, 0);
    EXPECT_EQ(
        Run(cancelled, [](xColorDialog* d) { ::SendMessageW(d->GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0); }),
        IDCANCEL);
    // After a cancel the dialog object still answers with the colour it was built with.
    EXPECT_EQ(cancelled.GetSelColor(), 0xFF123456u);
}

TEST_F(ColourDialog, AnInitialAlphaOf128ShowsFiftyAndFiftyPercentGives127)
{
    xColorDialog dialog(&owner, 0x80112233, TRUE, 0);
    Run(dialog,
        [this](xColorDialog* d)
        {
            WCHAR text[16] = {};
            ::GetWindowTextW(::GetDlgItem(d->GetSafeHwnd(), IDC_XCOLOR_ALPHA), text, 16);
            // Only the first two characters are compared, so text after the number does not
            // matter.
            EXPECT_EQ(std::u16string(text).substr(0, 2), u"50");
            // This has to be read before the next call. If filling the field had fed its own value
            // back, 50 percent would already have turned 128 into 127.
            EXPECT_EQ(d->GetAlpha(), 128) << "showing the value changes nothing";
            d->OnChangeNotify(IDC_XCOLOR_ALPHA, 50);
            ClickOk(d);
        });
    // 0x7F is 127, the alpha for 50 percent; the red, green and blue bytes are those of the
    // initial colour.
    EXPECT_EQ(dialog.GetSelColor(), 0x7F112233u);
    EXPECT_EQ(dialog.GetSelInfo() & xColorDialog::ChangedAlpha, xColorDialog::ChangedAlpha);
}

TEST_F(ColourDialog, WithoutTransparencyTheFieldIsHidden)
{
    // The third argument decides whether transparency can be edited. With FALSE both the field and
    // its group frame must be invisible.
    xColorDialog dialog(&owner, 0xFF112233, FALSE, 0);
    Run(dialog,
        [](xColorDialog* d)
        {
            EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(d->GetSafeHwnd(), IDC_XCOLOR_ALPHA)));
            EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(d->GetSafeHwnd(), IDC_XCOLOR_ALPHAGROUP)));
            ClickOk(d);
        });
}

TEST_F(ColourDialog, AnAutomaticColourWithAlphaZeroCountsAsSetAndComesBackOpaque)
{
    // A scheme colour is a small number with the index in the low byte and the alpha in the byte
    // above it. 0x0003 is thus index 3 with alpha 0, and OK returns it as 0xFF03. Unlike a plain
    // 0, it leaves OK usable.
    xColorDialog dialog(&owner, 0x0003, TRUE, 1);
    EXPECT_EQ(Run(dialog, ClickOk), IDOK);
    EXPECT_EQ(dialog.GetSelColor(), 0xFF03u);
}

// The three blocks share the static m_nActiveTab and must run in this order: the second relies on
// the tab that the first leaves behind.
TEST_F(ColourDialog, TheTabClosedWithOkOpensFirstNextTime)
{
    {
        xColorDialog dialog(&owner, 0xFFFFFFFF, FALSE, 1);
        Run(dialog,
            [](xColorDialog* d)
            {
                // White is a standard colour: that page opens first.
                EXPECT_EQ(d->GetTab().GetActivePage(), static_cast<CWnd*>(d->GetStdPage()));
                d->GetTab().SelFromPWnd(d->GetCusPage());
                ClickOk(d);
            });
        // Index 2 is the custom page and index 0 the scheme page, as the blocks below confirm.
        EXPECT_EQ(xColorDialog::m_nActiveTab, 2);
    }
    {
        // 0xFF03 is a scheme colour, yet the custom page opens, so the remembered tab takes
        // precedence over the page that would suit the colour.
        xColorDialog dialog(&owner, 0xFF03, FALSE, 1);
        Run(dialog,
            [](xColorDialog* d)
            {
                EXPECT_EQ(d->GetTab().GetActivePage(), static_cast<CWnd*>(d->GetCusPage()));
                ::SendMessageW(d->GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
            });
        EXPECT_EQ(xColorDialog::m_nActiveTab, 2) << "a cancelled dialog keeps the tab";
    }
    {
        // An ARGB colour no standard cell holds opens the custom page; the remembered scheme
        // tab wins.
        xColorDialog::m_nActiveTab = 0;
        xColorDialog dialog(&owner, 0xFF123456, FALSE, 1);
        Run(dialog,
            [](xColorDialog* d)
            {
                EXPECT_EQ(d->GetTab().GetActivePage(), static_cast<CWnd*>(d->GetAutoPage()));
                ClickOk(d);
            });
    }
}

TEST_F(ColourDialog, StoredCustomColoursAreReadAsAtMost88Bytes)
{
    const auto store = [](int size)
    {
        std::vector<BYTE> bytes((size_t)size);
        // Byte i holds i + 1, so each position has its own value and a shifted or swapped read
        // shows up.
        for (int i = 0; i < size; ++i)
            bytes[(size_t)i] = (BYTE)(i + 1);
        xProfile profile;
        ASSERT_TRUE(profile.WriteBinary(u"Settings", u"CustomColors", bytes.data(), (UINT)size));
    };
    // The colour expected in box i when four stored bytes are read with the lowest first. Box 0
    // has bytes 1, 2, 3, 4 and so 0x04030201.
    const auto colour = [](int i)
    {
        return (DWORD)(4 * i + 1) | (DWORD)(4 * i + 2) << 8 | (DWORD)(4 * i + 3) << 16 |
               (DWORD)(4 * i + 4) << 24;
    };

    store(88);
    // LoadColors reads the profile once per process, so each new stored value needs a reset before
    // it is seen.
    xColorDialog::ResetProcessState();
    xColorDialog::LoadColors();
    for (int i = 0; i < 22; ++i)
        EXPECT_EQ(xColorDialog::CustomColors()[i], colour(i)) << i;
    xColorDialog::SaveColors();
    BYTE* data = nullptr;
    UINT size = 0;
    ASSERT_TRUE(xProfile().GetBinary(u"Settings", u"CustomColors", &data, &size));
    ASSERT_EQ(size, 88u);
    for (UINT i = 0; i < size; ++i)
        EXPECT_EQ(data[i], (BYTE)(i + 1)) << i;
    // GetBinary allocates the buffer with new[] and leaves it to the caller to free.
    delete[] data;

    // 22 colours of 4 bytes fill 88 bytes; the 12 bytes beyond that must be ignored without
    // disturbing the boxes.
    store(100);
    xColorDialog::ResetProcessState();
    xColorDialog::LoadColors();
    for (int i = 0; i < 22; ++i)
        EXPECT_EQ(xColorDialog::CustomColors()[i], colour(i)) << i;

    // 40 bytes fill ten boxes. The remaining twelve keep the default 0x00FFFFFF.
    store(40);
    xColorDialog::ResetProcessState();
    xColorDialog::LoadColors();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(xColorDialog::CustomColors()[i], colour(i)) << i;
    for (int i = 10; i < 22; ++i)
        EXPECT_EQ(xColorDialog::CustomColors()[i], 0x00FFFFFFu) << i;

    // Loaded once per process: a later value is not read again.
    store(88);
    // No reset comes first this time. Had the new value been read, box 15 would hold 0x403F3E3D.
    xColorDialog::LoadColors();
    EXPECT_EQ(xColorDialog::CustomColors()[15], 0x00FFFFFFu);
}

TEST(ColourSchemePage, ShadeRowsAndSelection)
{
    // Lightness for rows 1 to 23 of a column. Row 0 is the unshaded scheme colour, so it has no
    // entry, and row n is found at n - 1.
    const int lights[23] = {235, 230, 225, 219, 213, 206, 199, 191, 183, 174, 165, 155,
                            145, 134, 123, 111, 99,  86,  73,  59,  45,  30,  15};
    for (int row = 1; row < 24; ++row)
        EXPECT_EQ(xDlgAutoColor::RowLightness(row), lights[row - 1]) << row;

    // Cells are numbered column * 24 + row, and scheme index n sits in column n - 1. Index 3 is
    // therefore cell 48.
    xDlgAutoColor page(0xFF03);
    EXPECT_EQ(page.GetSelected(), 2 * 24);
    EXPECT_EQ(page.GetCellColor(0), 0xFF01u);
    // Cell 5 is row 5 of the first column, whose lightness in the table above is 213.
    EXPECT_EQ(page.GetCellColor(5), esColorSet::MakeEpColorForLight(0xFF01, 213));
    page.SelectColor(0x3305);
    EXPECT_EQ(page.GetSelected(), 4 * 24) << "any alpha counts as opaque";
    page.SelectColor(0xFF123456);
    EXPECT_EQ(page.GetSelected(), -1);
    page.SelectColor(0);
    EXPECT_EQ(page.GetSelected(), -1);
    // A shade must be found again from its own colour value. Cell 177 is column 7, row 9, so the
    // search has to cover shaded rows and not just row 0.
    page.SelectColor(page.GetCellColor(7 * 24 + 9));
    EXPECT_EQ(page.GetSelected(), 7 * 24 + 9);
}

TEST(ColourStandardPage, CellsGreysAndSelection)
{
    xDlgStdColor page(0xFFFFFFFF);
    // White occurs twice, as hexagon 0 and as a grey, so the result depends on the hexagons being
    // searched first.
    EXPECT_EQ(page.GetSelected(), 0) << "white is the centre hexagon, not the white grey";
    // The alpha byte takes part in the match: half-transparent white selects nothing.
    page.SelectColor(0x80FFFFFF);
    EXPECT_EQ(page.GetSelected(), -1);
    page.SelectColor(0xFF03);
    EXPECT_EQ(page.GetSelected(), -1);
    page.SelectColor(0xFF404040);
    // Greys are numbered after the 127 hexagons, so this is the grey with index 2.
    EXPECT_EQ(page.GetSelected(), 127 + 2);
    EXPECT_EQ(page.GetSelectedColor(), 0xFF404040u);

    // The pairs pin both edges of each band: 0 to 15 gives 0, 113 to 143 gives 128, 177 to 207
    // gives 192, and 240 gives 255. Values just outside a band, such as 112 and 144, come back
    // unchanged.
    const int snaps[][2] = {{0, 0},     {15, 0},    {16, 16},   {112, 112}, {113, 128},
                            {143, 128}, {144, 144}, {176, 176}, {177, 192}, {207, 192},
                            {208, 208}, {239, 239}, {240, 255}};
    for (const auto& s : snaps)
        EXPECT_EQ(xDlgStdColor::Snap(s[0]), s[1]) << s[0];

    // Each cell against hue from its own ring walk in double, lightness by ring, within the snap.
    int cell = 1;
    // Ring r has six sides of r cells, numbered on from the ring inside it. Cell 0 is the centre
    // and is checked above, so the walk starts at 1.
    for (int r = 1; r <= 6; ++r)
    {
        // Directions of the six sides in degrees. From (12r, 0) the first side runs at 120 degrees
        // to the corner at 60 degrees, and the last one ends at the start again.
        const double stepAngles[6] = {120, 180, 240, 300, 0, 60};
        // Only the angle of the point is used, so the spacing of 12 cancels out and need not match
        // the size drawn on screen.
        double hx = 12.0 * r, hy = 0;
        for (int d = 0; d < 6; ++d)
            for (int n = 0; n < r; ++n, ++cell)
            {
                const DWORD c = page.GetCellColor(cell);
                EXPECT_EQ(c >> 24, 0xFFu) << cell;
                // Hue in degrees, with lightness (7 - r) / 7 + 0.1 and full saturation.
                double hue = std::atan2(hy, hx) * 180 / 3.14159265358979;
                // atan2 answers from -180 to 180, while the hue is wanted from 0 to 360.
                if (hue < 0) hue += 360;
                const double l = (7 - r) / 7.0 + 0.1;
                // The usual HSL helpers for full saturation. Ring 6 has l = 0.243, so q = 0.486
                // and p = 0; ring 1 has l = 0.957, so q = 1 and p = 0.914, almost white.
                const double q = l < 0.5 ? l * 2 : 1.0;
                const double p = 2 * l - q;
                auto channel = [&](double t)
                {
                    // Adding or subtracting 120 can leave the circle, so the turn is wrapped once:
                    // 480 degrees becomes 1.33 and then 0.33.
                    t = t / 360;
                    if (t < 0) t += 1;
                    if (t > 1) t -= 1;
                    double v;
                    if (t < 1.0 / 6)
                        v = p + (q - p) * 6 * t;
                    else if (t < 0.5)
                        v = q;
                    else if (t < 2.0 / 3)
                        v = p + (q - p) * (2.0 / 3 - t) * 6;
                    else
                        v = p;
                    return std::clamp(v, 0.0, 1.0) * 255;
                };
                const double expected[3] = {channel(hue + 120), channel(hue), channel(hue - 120)};
                const int got[3] = {(int)((c >> 16) & 0xFF), (int)((c >> 8) & 0xFF), (int)(c & 0xFF)};
                // Snapping moves a channel by at most 15 at the band edges tested above, so 16
                // leaves one more step for rounding.
                for (int k = 0; k < 3; ++k)
                    EXPECT_NEAR(got[k], expected[k], 16.0) << "cell " << cell << " channel " << k;
                hx += 12 * std::cos(stepAngles[d] * 3.14159265358979 / 180);
                hy += 12 * std::sin(stepAngles[d] * 3.14159265358979 / 180);
            }
    }
    // 1 + 6 * (1 + 2 + 3 + 4 + 5 + 6) = 127: the walk has visited every hexagon and stopped before
    // the greys.
    EXPECT_EQ(cell, 127);
}

TEST(ColourCustomPage, BoxesStartOpaqueWhiteAndCmykKeepsBlackInRange)
{
    // This test does not use the fixture, so it sets up the folders and resets the static state
    // itself, here and at its end.
    uitest::UserFolders folders;
    xColorDialog::ResetProcessState();
    xDlgCusColor page(0xFF336699);
    for (int i = 0; i < 22; ++i)
        EXPECT_EQ(xColorDialog::CustomColors()[i], 0x00FFFFFFu);
    // Values 3 to 5 are red, green and blue; 6 to 9 are cyan, magenta, yellow and black.
    EXPECT_EQ(page.Value(3), 0x33);
    EXPECT_EQ(page.Value(5), 0x99);

    // The control number passed here is one more than the value index: 10 changes value 9 and 7
    // changes value 6.
    page.OnChangeNotify(10, 100); // K = 100
    for (int i = 6; i < 9; ++i)
        EXPECT_EQ(page.Value(i), 0) << i;
    EXPECT_EQ(page.CurrentColor(), 0xFF000000u);

    page.OnChangeNotify(10, 10); // K = 10
    // Full cyan leaves no room for black, so K falls from 10 to 0 and the colour becomes pure
    // cyan: 0, 255, 255.
    page.OnChangeNotify(7, 100); // C = 100 lowers K to 0
    EXPECT_EQ(page.Value(9), 0);
    EXPECT_EQ(page.Value(3), 0);
    EXPECT_EQ(page.Value(4), 255);
    EXPECT_EQ(page.Value(5), 255);
    xColorDialog::ResetProcessState();
}

TEST_F(ColourDialog, PagesPickByClickAndFollowEachOther)
{
    // A scheme of twelve distinct colours, so that the picture shows the shades.
    DWORD saved[12];
    // The scheme is global, so it is saved here and put back at the end of the test for those that
    // follow.
    esColorSet::GetColors(saved);
    const DWORD scheme[12] = {0xFF1F4E79, 0xFFF2F2F2, 0xFF44546A, 0xFFE7E6E6, 0xFF4472C4, 0xFFED7D31,
                              0xFFA5A5A5, 0xFFFFC000, 0xFF5B9BD5, 0xFF70AD47, 0xFF0563C1, 0xFF954F72};
    esColorSet::SetColors(scheme, 12, esColorSet::IsSwap());
    xColorDialog dialog(&owner, 0xFF02, FALSE, 1);
    Run(dialog,
        [this](xColorDialog* d)
        {
            xDlgAutoColor* autoPage = d->GetAutoPage();
            ASSERT_NE(autoPage, nullptr);
            EXPECT_EQ(autoPage->GetSelected(), 24);
            // Lets pending painting finish, so that the picture shows the page as drawn.
            session.PumpUntilIdle();
            SavePicture(autoPage->GetSafeHwnd(), "colour-scheme");

            // A click on a shade reports it; a second click on it reports nothing.
            const RECT cell = autoPage->GetCellRect(3 * 24 + 5);
            const POINT centre = {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
            session.Click(autoPage->GetSafeHwnd(), centre);
            EXPECT_EQ(autoPage->GetSelected(), 3 * 24 + 5);
            EXPECT_EQ(d->GetSelColor(), autoPage->GetCellColor(3 * 24 + 5));
            // The custom page works in channels, so the reported scheme shade is first resolved to
            // ARGB and its red compared.
            EXPECT_EQ(d->GetCusPage()->Value(3),
                      (int)((esColorSet::GetColor(d->GetSelColor()) >> 16) & 0xFF));
            // Changes the dialog's colour to white without a click. If the second click did report
            // the shade, it would overwrite the white and be noticed.
            d->OnColorSel(d->GetStdPage(), 0xFFFFFFFF);
            session.Click(autoPage->GetSafeHwnd(), centre);
            EXPECT_EQ(d->GetSelColor(), 0xFFFFFFFFu) << "the selected cell again reports nothing";

            // A click in the gap between the groups of columns clears the selection and reports nothing.
            const RECT fourth = autoPage->GetCellRect(3 * 24);
            const RECT fifth = autoPage->GetCellRect(4 * 24);
            // The click below needs a real gap between the two columns; without one the midpoint
            // would land on a cell.
            ASSERT_GT(fifth.left, fourth.right + 2);
            session.Click(autoPage->GetSafeHwnd(),
                          {(fourth.right + fifth.left) / 2, (fourth.top + fourth.bottom) / 2});
            EXPECT_EQ(autoPage->GetSelected(), -1);
            EXPECT_EQ(d->GetSelColor(), 0xFFFFFFFFu);

            // The standard page: every hexagon is hit by its centre.
            xDlgStdColor* standard = d->GetStdPage();
            d->GetTab().SelFromPWnd(standard);
            session.PumpUntilIdle();
            for (int i = 0; i < 127; ++i)
            {
                // Outlines are in design units. The offset (7, 4) from the first point leads to
                // the middle of the hexagon, and ToPage turns that into page pixels for the hit
                // test.
                const POINT* outline = standard->GetCellOutline(i);
                const POINT middle = standard->ToPage({outline[0].x + 7, outline[0].y + 4});
                EXPECT_EQ(standard->HitTest(middle.x, middle.y), i) << i;
            }
            const POINT* ring = standard->GetCellOutline(40);
            const POINT at = standard->ToPage({ring[0].x + 7, ring[0].y + 4});
            session.Click(standard->GetSafeHwnd(), at);
            EXPECT_EQ(standard->GetSelected(), 40);
            EXPECT_EQ(d->GetSelColor(), standard->GetCellColor(40));
            session.PumpUntilIdle();
            SavePicture(standard->GetSafeHwnd(), "colour-standard");
            const auto shot = session.Snapshot(standard->GetSafeHwnd());
            const DWORD c = standard->GetCellColor(40);
            // The pixel is taken from cell 41, which is not selected, so the check does not depend
            // on how a selected cell is drawn.
            const POINT other = standard->ToPage(
                {standard->GetCellOutline(41)[0].x + 7, standard->GetCellOutline(41)[0].y + 4});
            const DWORD pixel = shot.Pixel(other.x, other.y) & 0xFFFFFF;
            EXPECT_EQ(pixel, standard->GetCellColor(41) & 0xFFFFFF) << "a hexagon is filled with its colour";
            (void)c;

            // The honeycomb area is at most 260 pixels on its longer side: one design unit a pixel.
            RECT honeycomb = {};
            standard->GetItemRect(IDC_XCOLOR_HONEYCOMB, &honeycomb);
            // The scale of 128 is expected only if the area is small enough, since its pixel size
            // depends on the dialog's layout.
            if (std::max(honeycomb.right - honeycomb.left, honeycomb.bottom - honeycomb.top) <= 260)
            {
                EXPECT_EQ(standard->GetScale(), 128);
            }

            // A click outside every cell reports the current selection again and changes nothing.
            d->OnColorSel(d->GetAutoPage(), 0xFF05);
            EXPECT_EQ(standard->GetSelected(), -1) << "a scheme colour is no standard cell";
            session.Click(standard->GetSafeHwnd(), {honeycomb.left + 3, honeycomb.top + 3});
            EXPECT_EQ(d->GetSelColor(), 0xFF05u) << "nothing selected: nothing reported";
            // SelectColor changes the page but not the dialog, which still holds 0xFF05. The later
            // match with cell 40 therefore proves that the click reported it.
            standard->SelectColor(standard->GetCellColor(40));
            session.Advance(1000); // not a double click
            session.Click(standard->GetSafeHwnd(), {honeycomb.right - 3, honeycomb.top + 3});
            EXPECT_EQ(standard->GetSelected(), 40);
            EXPECT_EQ(d->GetSelColor(), standard->GetCellColor(40));

            // A grey: clicking the white grey reports white.
            const RECT white = standard->GetGreyRect(14);
            session.Click(standard->GetSafeHwnd(), {white.left + 2, white.bottom - 2});
            EXPECT_EQ(standard->GetSelected(), 127 + 14);
            EXPECT_EQ(d->GetSelColor(), 0xFFFFFFFFu);

            d->GetTab().SelFromPWnd(d->GetCusPage());
            session.PumpUntilIdle();
            SavePicture(d->GetCusPage()->GetSafeHwnd(), "colour-custom");
            ClickOk(d);
        });
    EXPECT_EQ(dialog.GetSelColor(), 0xFFFFFFFFu);
    esColorSet::SetColors(saved, 12, esColorSet::IsSwap());
}

TEST_F(ColourDialog, CustomBoxesTakeTheColourByRightClickAndGiveItBackByLeftClick)
{
    xColorDialog dialog(&owner, 0xFF336699, FALSE, 0);
    Run(dialog,
        [this](xColorDialog* d)
        {
            xDlgCusColor* page = d->GetCusPage();
            ASSERT_NE(page, nullptr);
            d->GetTab().SelFromPWnd(page);
            session.PumpUntilIdle();
            HWND hwnd = page->GetSafeHwnd();
            // Layout rectangles from 8 on are the custom boxes, so 8 + 3 is box 3; rectangle 0 is
            // the colour field.
            const RECT box = page->LayoutRect(8 + 3);
            const POINT on = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
            session.MoveTo(hwnd, on);
            EXPECT_EQ(page->GetMouseMode(), 3);
            EXPECT_EQ(page->GetHotBox(), 3);

            // A value typed while the pointer rests on a box is dropped; leaving shows the colour again.
            ::SetWindowTextW(::GetDlgItem(hwnd, 5000), u"10");
            EXPECT_EQ(page->Value(3), 0x33);
            EXPECT_EQ(d->GetSelColor(), 0xFF336699u);
            session.MoveTo(hwnd, {page->LayoutRect(0).left + 5, page->LayoutRect(0).top + 5});
            EXPECT_EQ(page->GetMouseMode(), 0);
            WCHAR text[16] = {};
            ::GetWindowTextW(::GetDlgItem(hwnd, 5000), text, 16);
            // 51 is 0x33, the red of the real colour, so the dropped 10 is gone from the field
            // too.
            EXPECT_EQ(std::u16string(text), u"51");

            session.MoveTo(hwnd, on);
            session.Click(hwnd, on, ui::Button::Right);
            EXPECT_EQ(xColorDialog::CustomColors()[3], 0xFF336699u);
            EXPECT_TRUE(page->BoxesChanged());

            // Moves both the dialog and the page away from the stored colour; otherwise the left
            // click could do nothing and still pass.
            d->OnColorSel(d->GetStdPage(), 0xFFFFFFFF);
            page->SetColor(0xFFFFFFFF, 1);
            session.Click(hwnd, on);
            EXPECT_EQ(d->GetSelColor(), 0xFF336699u);
            EXPECT_EQ(page->Value(5), 0x99);
            ::SendMessageW(d->GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
        });
    // Saved when the page goes, even though the dialog was cancelled.
    BYTE* data = nullptr;
    UINT size = 0;
    ASSERT_TRUE(xProfile().GetBinary(u"Settings", u"CustomColors", &data, &size));
    ASSERT_EQ(size, 88u);
    // Box 3 occupies bytes 12 to 15, lowest byte first: 99, 66, 33, FF in hexadecimal.
    EXPECT_EQ(data[12] | data[13] << 8 | data[14] << 16 | (DWORD)data[15] << 24, 0xFF336699u);
    delete[] data;
}

TEST_F(ColourDialog, DraggingInTheFieldKeepsTheCrossHairOnItsEdge)
{
    xColorDialog dialog(&owner, 0xFF336699, FALSE, 0);
    Run(dialog,
        [this](xColorDialog* d)
        {
            xDlgCusColor* page = d->GetCusPage();
            d->GetTab().SelFromPWnd(page);
            session.PumpUntilIdle();
            const RECT field = page->LayoutRect(0);
            HWND hwnd = page->GetSafeHwnd();
            // The drag ends 40 pixels to the right of the field and 30 above it, so both
            // coordinates have to be limited.
            session.Drag(hwnd, {field.left + 10, field.top + 10}, {field.right + 40, field.top - 30});
            // The right edge of a RECT is exclusive, so the last column inside is right - 1, while
            // the top row belongs to the field.
            EXPECT_EQ(page->GetCrossHair().x, field.right - 1);
            EXPECT_EQ(page->GetCrossHair().y, field.top);
            // At this corner the first two values both reach 240, the end of their range, although
            // the cross-hair stops one pixel short of the right edge.
            EXPECT_EQ(page->Value(0), 240);
            EXPECT_EQ(page->Value(1), 240);
            EXPECT_EQ(page->GetMouseMode(), 0);
            // The third value is read from the page because this test does not fix it; the
            // reported colour must agree with all three.
            EXPECT_EQ(d->GetSelColor(), esColorSet::HSVtoARGB(240, 240, page->Value(2)));
            ClickOk(d);
        });
}
