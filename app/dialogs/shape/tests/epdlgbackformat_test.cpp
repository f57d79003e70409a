// The page background dialog and its brush styles window through the UI driver: the hide check
// box by page mode, what OK keeps of the picture position, the variants the styles window makes,
// the transparency's alpha, the cells' sizes, the picture kinds offered only for image fills, the
// preview of a page without a fill of its own, and the dialog's picture.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <gdiplus.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/dialogs/shape/epdlgbackformat.h"
#include "app/dialogs/shape/epwndbrushstyles.h"
#include "app/dialogs/shape/tests/shapefixture.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "document/core/esbrushinfo.h"
#include "document/core/esdtimg.h"
#include "document/style/escolorscheme.h"
#include "graphics/render/egimageaide.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
// Makes a PNG of 4 pixel squares in memory, so the tests need no file. Returns null when the
// encoding gives no block, which a brush test would then see as a missing image.
esDtImg* Checked(int w, int h)
{
    Gdiplus::Bitmap bitmap(w, h, Gdiplus::PixelFormat32bppARGB);
    // Adding the column and row of the square gives its colour: (0,0) is even and light, (4,0) is
    // odd and grey, (4,4) is even and light again.
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) bitmap.SetPixel(x, y, Gdiplus::Color(((x / 4 + y / 4) % 2) ? 0xFF808080 : 0xFFF0F0F0));
    HGLOBAL block = eg_gi::ImageAide::GetBitmapData(&bitmap, 7, 90, 0);
    return block ? esDtImg::FromData(block) : nullptr;
}

using shapetest::Centre;

esBrushInfo Solid(DWORD colour)
{
    esBrushInfo brush(colour);
    brush.NormalMasks(1);
    return brush;
}

// A picture and a texture keep their images in different slots, the first and the second, so the
// kind decides which setter is used. Any kind other than the picture gets the second slot.
esBrushInfo PictureBrush(BYTE kind, DWORD position)
{
    esBrushInfo brush;
    brush.Clear();
    brush.m_byType = kind;
    if (kind == ES_BRUSH_PICTURE)
        brush.SetImage1(Checked(16, 12));
    else
        brush.SetImage2(Checked(16, 12));
    // Neutral brightness and contrast with the position in bits 5 to 7: position 5 gives 0x8080A0.
    // The same bits hold the wrap mode of a texture.
    brush.m_dwImgAdjust[0] = 0x808000 | (position << 5);
    brush.m_byAlpha = 255;
    brush.NormalMasks(1);
    return brush;
}

// Fixture for the page background dialog. It holds the colour scheme and an empty fallback brush
// that the dialog points to while open, and keeps the hide result of the last run, since the
// dialog itself does not outlive Run.
class BackFormatTest : public paratest::DialogTest
{
protected:
    // The first text holds the eight picture positions in order, so an index from 0 to 7 is the
    // stored value and just fits the three bits set aside for it.
    BackFormatTest()
        : DialogTest({{2152, u"Stretch\tFill\tFit\tLeft\tRight\tTop\tBottom\tActual size\t"}, {2447, u"No Fill"},
                      {2448, u"No Colour"}, {3162, u"document pages"}, {3163, u"format page"},
                      {3164, u"background page"}, {3385, u"Solid"}, {3386, u"Spotlight"}, {3387, u"Top light"},
                      {3388, u"Dark tint"}, {3389, u"Light tint"}, {3400, u"Picture"},
                      {2526, u"Enter a number from %s to %s."}})
    {
    }

    INT_PTR Run(esBrushInfo& brush, int mode, int hide, std::function<void(HWND, epDlgBackFormat&)> fn, int button,
                esBrushInfo* fallback = nullptr)
    {
        // Without a fallback of its own a test gets the fixture's empty brush. Both that brush and
        // the scheme are passed by address and must live as long as the dialog.
        epDlgBackFormat dialog(&brush, fallback ? fallback : &none, &scheme, mode, hide, nullptr);
        const INT_PTR result = paratest::RunModal(session, dialog, IDD_EPDLGBACKFORMAT, fn, button);
        // Read after the modal loop has ended but before the dialog leaves scope, the one moment
        // when the final state can still be asked for.
        last = dialog.GetHidePattern();
        return result;
    }

    // Clicks a cell of the styles window.
    void ClickStyles(epDlgBackFormat& d, const RECT& cell)
    {
        session.Click(d.GetStylesWindow()->GetSafeHwnd(), Centre(cell));
    }

    esColorScheme scheme;
    esBrushInfo none;
    // Starts at a value none of the cases expects (they use -1, 0 and 1), so a run that failed to
    // store its result cannot pass by chance.
    int last = -2;
};
} // namespace

TEST_F(BackFormatTest, TheHideCheckBoxFollowsThePageMode)
{
    // Where the box is enabled it is clicked once, so the result is the opposite of the state
    // passed in: 0 becomes 1, 1 becomes 0. In mode 8 the box is disabled and the result is -1,
    // even though hide came in as 1.
    struct Case
    {
        int mode, hide;
        const char16_t* caption;
        bool enabled;
        int result;
    } cases[] = {{8, 1, u"Background(background page)", false, -1},
                 {4, 0, u"Background(format page)", true, 1},
                 {0, 1, u"Background(document pages)", true, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        esBrushInfo brush = Solid(0xFF00A000);
        ASSERT_EQ(IDOK, Run(brush, c.mode, c.hide,
                            [&](HWND hwnd, epDlgBackFormat&)
                            {
                                EXPECT_EQ(std::u16string(c.caption), paratest::Text(hwnd));
                                HWND box = ::GetDlgItem(hwnd, IDC_BACK_HIDE);
                                EXPECT_EQ(c.enabled, ::IsWindowEnabled(box) != FALSE);
                                if (c.enabled) session.Click(box, POINT{4, 5});
                            },
                            IDOK));
        EXPECT_EQ(c.result, last);
    }
}

TEST_F(BackFormatTest, OkClearsThePositionOfASolidFillAndKeepsAPicturesOwn)
{
    esBrushInfo solid = Solid(0xFF00A000);
    // Plants position 5 (0xA0) in a brush that has no picture. OK without any edit must clear it,
    // while the picture brush further down keeps the same bits.
    solid.m_dwImgAdjust[0] |= 5u << 5;
    ASSERT_EQ(IDOK, Run(solid, 0, 0, [](HWND, epDlgBackFormat&) {}, IDOK));
    EXPECT_EQ(0u, solid.m_dwImgAdjust[0] & 0xE0u);

    esBrushInfo picture = PictureBrush(ES_BRUSH_PICTURE, 5);
    ASSERT_EQ(IDOK, Run(picture, 0, 0,
                        [](HWND hwnd, epDlgBackFormat&)
                        {
                            EXPECT_EQ(5, (int)::SendDlgItemMessageW(hwnd, IDC_BACK_POSITION, CB_GETCURSEL, 0, 0));
                            EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(hwnd, IDC_BACK_POSITION)));
                        },
                        IDOK));
    EXPECT_EQ(5u << 5, picture.m_dwImgAdjust[0] & 0xE0u);
}

TEST_F(BackFormatTest, VariantsOfTheFirstKindsAreSolidsAndSpotlightsOfTheSchemeColours)
{
    esBrushInfo brush = PictureBrush(ES_BRUSH_TEXTURE, 0);
    ASSERT_EQ(IDOK, Run(brush, 0, 0,
                        [&](HWND, epDlgBackFormat& d)
                        {
                            // The kind is clicked before the variant because a variant cell
                            // belongs to whichever kind is current. In the other order the variant
                            // of the picture kind would be taken.
                            epWndBrushStyles* styles = d.GetStylesWindow();
                            EXPECT_EQ(5, styles->GetCurrentKind()) << "an image fill opens on its own picture";
                            ClickStyles(d, epWndBrushStyles::GetKindCell(0));
                            EXPECT_EQ(0, styles->GetCurrentKind());
                            ClickStyles(d, epWndBrushStyles::GetVariantCell(9));
                        },
                        IDOK));
    EXPECT_EQ(ES_BRUSH_SOLID, brush.m_byType);
    // The low byte is the variant's index plus one: cell 9 gives 0x0A. The picture variants follow
    // the same count, where cell 2 gives 0xFF03.
    EXPECT_EQ(0xFF0Au, brush.m_crSolid);
    EXPECT_EQ(255, brush.m_byAlpha);

    esBrushInfo spot = Solid(0xFF00A000);
    ASSERT_EQ(IDOK, Run(spot, 0, 0,
                        [&](HWND, epDlgBackFormat& d)
                        {
                            ClickStyles(d, epWndBrushStyles::GetKindCell(2));
                            ClickStyles(d, epWndBrushStyles::GetVariantCell(3));
                        },
                        IDOK));
    EXPECT_EQ(ES_BRUSH_GRADIENT, spot.m_byType);
    EXPECT_FLOAT_EQ(0.0f, spot.m_fFocusY) << "the second spotlight is lit from the top";
}

TEST_F(BackFormatTest, TransparencyFortyGivesAlpha153)
{
    esBrushInfo brush = Solid(0xFF00A000);
    ASSERT_EQ(IDOK, Run(brush, 0, 0,
                        [&](HWND hwnd, epDlgBackFormat& d)
                        {
                            EXPECT_EQ(0, d.m_trans.GetValue());
                            // The edit holds percent transparent and the brush holds opacity, so
                            // 40 becomes (100 - 40) x 2.55 = 153. The focus then goes to another
                            // control, so the value is taken over before the slider is read.
                            ui::EditControl(session, ::GetDlgItem(hwnd, IDC_BACK_TRANS)).Type(u"40");
                            ::SetFocus(::GetDlgItem(hwnd, IDC_BACK_BRIGHT_SLIDER));
                            EXPECT_EQ(40, d.m_transSlider.GetValue()) << "the slider follows the edit";
                        },
                        IDOK));
    EXPECT_EQ(153, brush.m_byAlpha);
}

TEST_F(BackFormatTest, TheCellsFollowTheWindowsWidth)
{
    esBrushInfo brush = Solid(0xFF00A000);
    Run(brush, 0, 0,
        [&](HWND, epDlgBackFormat& d)
        {
            RECT client{};
            ::GetClientRect(d.GetStylesWindow()->GetSafeHwnd(), &client);
            // Works out the layout from the window's real width, so the test holds at any font or
            // density. A client width of 349 gives cells (349 - 49) / 6 = 50 wide and 50 x 4 / 6 =
            // 33 high, and the second one starts at 7 + 50 + 8 = 65.
            const int w = (int)(client.right - 49) / 6;
            EXPECT_EQ(w, epWndBrushStyles::GetCellWidth());
            EXPECT_EQ(w * 4 / 6, epWndBrushStyles::GetCellHeight());
            const RECT second = epWndBrushStyles::GetKindCell(1);
            EXPECT_EQ(7 + w + 8, second.left);
            // Variants run four to a row: number 4 stands under number 0, with a gap of 8 pixels
            // between the rows.
            EXPECT_EQ(epWndBrushStyles::GetVariantCell(0).left, epWndBrushStyles::GetVariantCell(4).left);
            EXPECT_EQ(epWndBrushStyles::GetVariantCell(0).bottom + 8, epWndBrushStyles::GetVariantCell(4).top);
        },
        IDCANCEL);
}

TEST_F(BackFormatTest, PictureKindsAreOfferedOnlyForImageFillsAndChangeOnlyTheAttribute)
{
    esBrushInfo solid = Solid(0xFF00A000);
    const esBrushInfo before(solid);
    Run(solid, 0, 0,
        [&](HWND, epDlgBackFormat& d)
        {
            EXPECT_EQ((std::vector<int>{0, 1, 2}), d.GetStylesWindow()->GetKinds());
            // The notification packs the kind times 256 plus the variant, here kind 3 and variant
            // 1. It is sent directly because the styles window offers no such cell for a solid
            // fill, and the dialog must refuse it by itself.
            EXPECT_FALSE(d.OnChangeNotify(0, 3 * 256 + 1)) << "a picture variant of a solid fill";
        },
        IDCANCEL);
    EXPECT_TRUE(solid.IsEqual(&before));

    esBrushInfo texture = PictureBrush(ES_BRUSH_TEXTURE, 2);
    ASSERT_EQ(IDOK, Run(texture, 0, 0,
                        [&](HWND hwnd, epDlgBackFormat& d)
                        {
                            EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5}), d.GetStylesWindow()->GetKinds());
                            ASSERT_NE(d.GetStylesWindow()->GetSample(), nullptr);
                            // A texture uses the position bits for its wrap mode, so the position
                            // list must not be open to change here, while brightness applies to
                            // both image kinds.
                            EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hwnd, IDC_BACK_POSITION))) << "pictures only";
                            EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(hwnd, IDC_BACK_BRIGHT)));
                            ClickStyles(d, epWndBrushStyles::GetKindCell(3));
                            ClickStyles(d, epWndBrushStyles::GetVariantCell(2));
                            // The edit shows percent: 0x59 is 89, and 89 x 100 / 255 is 34.9,
                            // shown as 35.
                            EXPECT_EQ(35, d.m_bright.GetValue()) << "brightness 0x59";
                        },
                        IDOK));
    EXPECT_EQ(ES_BRUSH_TEXTURE, texture.m_byType) << "the kind stays";
    EXPECT_EQ(0xFF03u, texture.m_dwImgAdjust[1]);
    // The low bits are mode 1 and the wrap of 2 adds 0x40, so the whole word is 0x00593341.
    // Comparing all of it shows that the variant replaced mode, contrast and brightness and left
    // the wrap alone.
    EXPECT_EQ(0x00593301u | (2u << 5), texture.m_dwImgAdjust[0]) << "dark, contrast 0x33, brightness 0x59, wrap kept";
}

TEST_F(BackFormatTest, APageWithoutAFillShowsItsFallbackInThePreview)
{
    esBrushInfo brush;
    // Clear leaves the brush without a fill, which makes the dialog turn to the fallback. The
    // fallback's colour is used by nothing else in the test, so finding it in the preview proves
    // where it came from.
    brush.Clear();
    brush.NormalMasks(1);
    esBrushInfo fallback = Solid(0xFFC02020);
    epDlgBackFormat d(&brush, &fallback, &scheme, 0, 0, nullptr);
    ASSERT_TRUE(d.Create(IDD_EPDLGBACKFORMAT));
    d.ShowWindow(SW_SHOW);
    session.PumpUntilIdle();
    ui::Image shot = session.Snapshot(d.m_hWnd);
    RECT window{};
    ::GetWindowRect(d.m_hWnd, &window);
    POINT origin{0, 0};
    ::ClientToScreen(d.m_hWnd, &origin);
    const RECT p = d.GetPreviewRect();
    // The bottom-right quarter lies outside the scheme sample.
    const int x = p.left + (p.right - p.left) * 3 / 4 + origin.x - window.left;
    // The preview rectangle is in client coordinates and the snapshot includes the window's frame,
    // so the distance between the two corners is added before the pixel is read.
    const int y = p.top + (p.bottom - p.top) * 3 / 4 + origin.y - window.top;
    EXPECT_EQ(0xC02020u, shot.Pixel(x, y) & 0xFFFFFF);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d.m_hWnd, IDC_BACK_TRANS))) << "no transparency for no fill";
    d.DestroyWindow();

    // The dialog's picture: a picture background with the styles window on its picture kinds.
    esBrushInfo picture = PictureBrush(ES_BRUSH_PICTURE, 0);
    // A second dialog object for the picture, created after the first window is destroyed, so its
    // styles window opens with the picture kinds from the start.
    epDlgBackFormat shown(&picture, &fallback, &scheme, 0, 0, nullptr);
    ASSERT_TRUE(shown.Create(IDD_EPDLGBACKFORMAT));
    shown.ShowWindow(SW_SHOW);
    session.PumpUntilIdle();
    EXPECT_TRUE(session.Snapshot(shown.m_hWnd).SavePng(testsupport::DialogPicture("page-background.png")));
    shown.DestroyWindow();
}
