// The fill dialog's picture and texture pages through the UI driver: a chosen picture, cropped
// by dragging its corner, written on OK; a dark colouring turned round under a swapped colour
// set at once; textures picked from the program's list with a wrap mode; the scale's limits;
// Reset Image at a dense screen; what OK writes surviving the stored form; the pages' pictures.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <gdiplus.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/dialogs/shape/epbrushimage.h"
#include "app/dialogs/shape/epdlgbrush.h"
#include "app/dialogs/shape/eptabbrushpicture.h"
#include "app/dialogs/shape/eptabbrushtexture.h"
#include "app/dialogs/shape/tests/shapefixture.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "document/canvas/esimage.h"
#include "document/core/esbrushinfo.h"
#include "document/core/escolorset.h"
#include "document/core/esdtimg.h"
#include "document/core/essettings.h"
#include "document/testing/brushbytes_fixture.h"
#include "graphics/render/egimageaide.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
using brushbytes::Store;
using brushbytes::RoundTrip;

// A picture w x h: the left half red, the right half blue; kind 7 PNG, 5 JPEG.
std::string Picture(int kind, int w, int h)
{
    // Halving is integer division, so an odd width gives the extra column to blue: at w = 9
    // columns 0 to 3 are red and 4 to 8 blue. Tests that sample the left quarter of a picture can
    // therefore count on red.
    return shapetest::EncodedPicture(kind, w, h, [w](int x, int) { return x < w / 2 ? 0xFFD02020 : 0xFF2040D0; });
}

using shapetest::Centre;

// Near a colour, as a lossy JPEG keeps it.
bool Near(DWORD argb, DWORD rgb)
{
    // Walks blue, green and red and leaves the alpha byte out. A channel may differ by up to 12
    // either way: 0xDC against 0xD0 still passes, 0xDD does not.
    for (int shift : {0, 8, 16})
    {
        const int a = (int)((argb >> shift) & 0xFF), b = (int)((rgb >> shift) & 0xFF);
        if (a - b > 12 || b - a > 12) return false;
    }
    return true;
}

using shapetest::OkEnabled;

// The index counts from 0, and for the wrap list it is also the value stored later: picking 2 ends
// as 2 << 5 in the brush's image adjust word.
void SelectCombo(HWND page, int id, int index)
{
    paratest::TellChoice(::GetDlgItem(page, id), index);
}

// Forgets the kept picture before and after each test.
struct KeptPicture
{
    // The kept picture is a static of esSetting, so without this a picture loaded in one test
    // would still be there when the next one opens the page and expects none.
    KeptPicture() { Drop(); }
    ~KeptPicture() { Drop(); }
    static void Drop()
    {
        // Deleting null does nothing, so the call is good whether or not a test loaded a picture.
        // Setting the pointer back to null keeps the next Drop from freeing the same object twice.
        delete esSetting::m_pFillImage;
        esSetting::m_pFillImage = nullptr;
    }
};

// Fixture for the picture and texture pages. It owns a temporary folder with three small pictures,
// makes the program's texture list from that folder, and clears the kept picture on both sides of
// the test. Tests run the dialog through Run, or create it themselves when they need to look at
// its pixels.
class ImagePagesTest : public paratest::DialogTest
{
protected:
    // Pairs of text id and text. Tabs separate the entries of a list held in one text, and the
    // picture filter uses bars, so these separators must stay when a text is changed.
    ImagePagesTest()
        : DialogTest({{2255, u"Hatch"}, {2256, u"Gradient"}, {2257, u"Texture"}, {2258, u"Picture"},
                      {2151, u"None\tGreyscale\tNegative\t"}, {2280, u"Tile"}, {2281, u"Flip horizontally"},
                      {2282, u"Flip vertically"}, {2283, u"Flip both ways"}, {2448, u"No Colour"},
                      {2318, u"Pictures|*.png;*.jpg|"}, {2526, u"Enter a number from %s to %s."}})
    {
    }
    void SetUp() override
    {
        // The order matters: the base comes first, then the files, and then the list, which is
        // read from the folder and would miss a picture written later. Tests rely on a.png having
        // index 0 and on the list holding three entries.
        DialogTest::SetUp();
        dir.Write("stripes.png", Picture(7, 40, 20));
        dir.Write("a.png", Picture(7, 16, 16));
        dir.Write("b.JPG", Picture(5, 24, 12));
        // The program's texture list, from this folder.
        epFreeTextureList();
        // Naming a folder fills the list. The tests later pass nullptr to get at the same list, so
        // this call has to come before any of them. Freeing first drops whatever list was there
        // before.
        epTextureList(testsupport::U16(dir.path()).c_str());
    }
    void TearDown() override
    {
        // The list goes while the folder it was read from still exists, since the folder is a
        // member and is removed after TearDown. It also takes along any texture a test has added.
        epFreeTextureList();
        DialogTest::TearDown();
    }

    // Opens the dialog modally on the caller's brush, runs fn while it is open and closes it with
    // the button. The dialog is gone on return, so anything a test wants from a page must be
    // copied out inside fn.
    INT_PTR Run(esBrushInfo& brush, std::function<void(HWND, epDlgBrush&)> fn, int button)
    {
        epDlgBrush dialog(&brush, TRUE, nullptr);
        return paratest::RunModal(session, dialog, IDD_EPDLGBRUSH, fn, button);
    }

    // Takes the bare name of a file in the fixture's folder and loads it anew on each call, so two
    // calls give separate loads of the same picture.
    esDtImg* Image(const std::string& name) { return esDtImg::FromFile(dir.Path(name).c_str(), 0); }

    KeptPicture kept;
    testsupport::TempDir dir{"fillpages"};
};
} // namespace

TEST_F(ImagePagesTest, AChosenPictureIsWrittenCroppedOnOkAndSurvivesStoring)
{
    // Starts from a solid colour, so the picture page has nothing to show until a file is chosen.
    // NormalMasks(1) marks the brush's values as usable, as all these tests do before they hand a
    // brush to the dialog.
    esBrushInfo brush(0xFF00FF00u);
    brush.NormalMasks(1);
    RECT display{}, crop{};
    ASSERT_EQ(IDOK, Run(brush,
                        [&](HWND hwnd, epDlgBrush& d)
                        {
                            session.Tab(IDC_EPBRUSH_TAB).Select(3);
                            epTabBrushPicture* page = d.GetPicturePage();
                            ASSERT_NE(page, nullptr);
                            ASSERT_NE(session.Page(IDD_EPTABBRUSHPICTURE), nullptr) << "no picture tab";
                            EXPECT_FALSE(OkEnabled(hwnd)) << "no picture yet";
                            EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page->m_hWnd, IDC_EPIMG_BRIGHT)));
                            // The prompt of "Other Image" chooses the file.
                            session.AnswerFileDialog([&](HWND files)
                                                     { session.FileDialogChoose(files, dir.Path("stripes.png")); });
                            // The answer to the file dialog is registered before this click
                            // because the click opens that dialog and comes back after it has
                            // closed. Registered afterwards, nothing would be there to choose the
                            // file.
                            session.Click(IDC_EPPIC_OTHER);
                            ASSERT_NE(epTabBrushPicture::GetPicture(), nullptr) << "the chosen file gave no picture";
                            EXPECT_TRUE(OkEnabled(hwnd));
                            EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page->m_hWnd, IDC_EPIMG_BRIGHT)));
                            // The top-left corner dragged to the middle: the right half is kept.
                            display = page->GetDisplayRect();
                            // Keeps y at the top edge, so the drag moves the crop's left side
                            // alone and the full height of 20 pixels remains for the check on the
                            // cut picture.
                            const POINT middle{(display.left + display.right) / 2, display.top};
                            session.Drag(page->m_hWnd, POINT{display.left, display.top}, middle);
                            crop = page->GetCropRect();
                        },
                        IDOK));
    // Both rectangles were copied out while the page was alive. The halving is the same integer
    // expression as the drag's target, so an odd display width cannot put the two a pixel apart.
    EXPECT_EQ((display.left + display.right) / 2, crop.left);
    EXPECT_EQ(ES_BRUSH_PICTURE, brush.m_byType);
    ASSERT_NE(brush.GetImage1(), nullptr);
    esImage cut(brush.GetImage1());
    EXPECT_EQ(20, cut.GetWidth()) << "the right half of 40 pixels";
    EXPECT_EQ(20, cut.GetHeight());
    // Brightness sits in bits 16 to 23 and contrast in bits 8 to 15, both 0x80 when neutral. The
    // low byte is 0, so neither a colouring mode nor a position is set.
    EXPECT_EQ(0x808000u, brush.m_dwImgAdjust[0]) << "a neutral attribute";
    esBrushInfo back = RoundTrip(brush);
    EXPECT_TRUE(back.IsEqual(&brush));
    EXPECT_EQ(ES_BRUSH_PICTURE, back.m_byType);
}

TEST_F(ImagePagesTest, TheTopLeftCornerDraggedPastTheOtherStopsOnePixelShort)
{
    esBrushInfo brush(0xFF00FF00u);
    brush.NormalMasks(1);
    Run(brush,
        [&](HWND, epDlgBrush& d)
        {
            session.Tab(IDC_EPBRUSH_TAB).Select(3);
            epTabBrushPicture* page = d.GetPicturePage();
            // Loads by path and so needs no file dialog. The display rectangle is read afterwards
            // because the drag and the crop are both measured against the shown picture.
            ASSERT_TRUE(page->LoadPicture(dir.Path("stripes.png").c_str()));
            const RECT display = page->GetDisplayRect();
            // The target lies 30 pixels beyond the opposite corner on both axes, so each axis has
            // to be held back by itself. With a right edge at 200, for example, the left edge must
            // stop at 199.
            session.Drag(page->m_hWnd, POINT{display.left, display.top}, POINT{display.right + 30, display.bottom + 30});
            const RECT crop = page->GetCropRect();
            EXPECT_EQ(crop.right - 1, crop.left);
            EXPECT_EQ(crop.bottom - 1, crop.top);
            EXPECT_EQ(display.right, crop.right);
        },
        IDCANCEL);
    EXPECT_EQ(ES_BRUSH_SOLID, brush.m_byType) << "Cancel wrote the picture";
}

TEST_F(ImagePagesTest, ADarkPictureUnderASwappedSetShowsLightAtOnce)
{
    paratest::DocumentColours colours;
    DWORD scheme[12] = {};
    // The return value is the set's swap state. It is handed back to SetColors after the dialog
    // closes, so the swap made here does not leak into later tests.
    const int kept = esColorSet::GetColors(scheme);
    esColorSet::SetColors(scheme, 12, 1);
    esBrushInfo brush(Image("stripes.png"));
    // The low bits hold the mode, 1 for dark. Under the swapped set the page turns it into mode 2,
    // light, and mirrors the brightness: 0xFF - 0x59 = 0xA6. Bit 0x8 is clear here and set
    // afterwards, which records that the turn was made.
    brush.m_dwImgAdjust[0] = 0x00598000 | 0x1; // dark, brightness 0x59, recorded unswapped
    brush.m_dwImgAdjust[1] = 0xFF01;
    brush.NormalMasks(1);
    Run(brush,
        [&](HWND, epDlgBrush& d)
        {
            epTabBrushPicture* page = d.GetPicturePage();
            ASSERT_NE(session.Page(IDD_EPTABBRUSHPICTURE), nullptr) << "a picture brush opens the picture page";
            EXPECT_EQ(2, epImgMode(page->GetAttrib()));
            EXPECT_EQ(0xA6, epImgBrightness(page->GetAttrib()));
            // Both bits must be set although the user has touched nothing: the turn made on
            // opening counts as a change of the page.
            EXPECT_EQ(0x500000u, page->GetMask() & 0x500000u);
            EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(page->m_hWnd, IDC_EPIMG_LIGHT));
            EXPECT_EQ(BST_UNCHECKED, ::IsDlgButtonChecked(page->m_hWnd, IDC_EPIMG_DARK));
            // The controls show percent: 0xA6 is 166, and 166 x 100 / 255 is 65.1, shown as 65.
            // Edit and slider are both checked because they are separate controls for one value.
            EXPECT_EQ(65, page->m_bright.GetValue());
            EXPECT_EQ(65, page->m_brightSlider.GetValue());
        },
        IDCANCEL);
    esColorSet::SetColors(scheme, 12, kept);
    // The dialog was closed with Cancel, yet the brush has changed: the turn is written to the
    // brush on opening and does not wait for OK.
    EXPECT_EQ(2u, brush.m_dwImgAdjust[0] & 0x3u) << "the brush is turned round at once";
    EXPECT_EQ(0xA6u, (brush.m_dwImgAdjust[0] >> 16) & 0xFF);
    EXPECT_EQ(0x8u, brush.m_dwImgAdjust[0] & 0x8u);
}

TEST_F(ImagePagesTest, AKeptPictureStaysForItsBrushAndGoesForAnother)
{
    esDtImg* picture = Image("stripes.png");
    esBrushInfo own(picture);
    own.NormalMasks(1);
    // Puts the brush's own image in the shared slot before a page exists. The page's constructor
    // decides whether to keep it, so no window is needed, and the fixture deletes the object if it
    // is still there at the end.
    esSetting::m_pFillImage = new esImageObj(picture);
    esImageObj* keptBefore = esSetting::m_pFillImage;
    {
        epTabBrushPicture page(&own, nullptr);
        EXPECT_EQ(keptBefore, epTabBrushPicture::GetPicture());
        EXPECT_EQ(0u, page.GetMask()) << "no change yet";
    }
    // This brush has no picture that could match the kept one, so constructing a page on it must
    // empty the shared slot. The kept object is gone from here on, and keptBefore must not be used
    // any more.
    esBrushInfo other(0xFF0000FFu);
    other.NormalMasks(1);
    epTabBrushPicture page(&other, nullptr);
    EXPECT_EQ(nullptr, epTabBrushPicture::GetPicture());
}

TEST_F(ImagePagesTest, ATexturePickedWithAWrapIsWrittenOnOkAndSurvivesStoring)
{
    esBrushInfo brush(0xFF00FF00u);
    brush.NormalMasks(1);
    esImageList* list = epTextureList(nullptr);
    // The count covers b.JPG too, so an extension in capitals must be accepted when the folder is
    // read.
    ASSERT_EQ(3, list->GetCount()) << "the folder's three pictures";
    ASSERT_EQ(IDOK, Run(brush,
                        [&](HWND hwnd, epDlgBrush& d)
                        {
                            session.Tab(IDC_EPBRUSH_TAB).Select(2);
                            epTabBrushTexture* page = d.GetTexturePage();
                            ASSERT_NE(session.Page(IDD_EPTABBRUSHTEXTURE), nullptr) << "no texture tab";
                            // Picks the second texture. The brush came in as a solid colour and
                            // has no wrap mode to offer, so the page stays incomplete until one is
                            // chosen.
                            session.Click(page->m_hWnd, Centre(page->GetCellRect(1)));
                            EXPECT_EQ(1, page->GetSelected());
                            EXPECT_FALSE(OkEnabled(hwnd)) << "no wrap chosen yet";
                            SelectCombo(page->m_hWnd, IDC_EPTEX_WRAP, 2);
                            EXPECT_TRUE(page->IsComplete());
                            EXPECT_TRUE(OkEnabled(hwnd));
                            // A click on an empty cell changes nothing.
                            session.Click(page->m_hWnd, Centre(page->GetCellRect(7)));
                            EXPECT_EQ(1, page->GetSelected());
                        },
                        IDOK));
    EXPECT_EQ(ES_BRUSH_TEXTURE, brush.m_byType);
    EXPECT_EQ(1, brush.IsEqualImage2(list->GetImage(1)->GetDtImg()));
    // Bits 5 to 7 hold the wrap mode, hence the mask 0xE0; mode 2 is 0x40.
    EXPECT_EQ(2u << 5, brush.m_dwImgAdjust[0] & 0xE0u);
    esBrushInfo back = RoundTrip(brush);
    EXPECT_TRUE(back.IsEqual(&brush));
}

TEST_F(ImagePagesTest, AScaleOutsideTenToTwoHundredLeavesTheBrushsScale)
{
    // Each case gives the typed percentage and the scale the brush must hold after OK. The brush
    // starts at 0.5: 5 lies below the limit and leaves 0.5, while 150 is taken as 1.5.
    struct Case
    {
        const char16_t* typed;
        float scale;
    } cases[] = {{u"5", 0.5f}, {u"150", 1.5f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE((const char*)testsupport::U8(c.typed).c_str());
        esBrushInfo brush;
        brush.Clear();
        brush.m_byType = ES_BRUSH_TEXTURE;
        brush.SetImage2(Image("a.png"));
        brush.m_fTextureScale = 0.5f;
        brush.NormalMasks(1);
        ASSERT_EQ(IDOK, Run(brush,
                            [&](HWND, epDlgBrush& d)
                            {
                                epTabBrushTexture* page = d.GetTexturePage();
                                EXPECT_EQ(0, page->GetSelected()) << "the brush's texture is the list's first";
                                EXPECT_EQ(50, page->GetScale());
                                // The focus moves on to the wrap list after typing, as when a user
                                // leaves the field, so the edit has lost the focus before OK is
                                // pressed. OK must still close the dialog after the refused value.
                                ui::EditControl(session, ::GetDlgItem(page->m_hWnd, IDC_EPTEX_SCALE)).Type(c.typed);
                                ::SetFocus(::GetDlgItem(page->m_hWnd, IDC_EPTEX_WRAP));
                            },
                            IDOK));
        EXPECT_FLOAT_EQ(c.scale, brush.m_fTextureScale);
        EXPECT_EQ(ES_BRUSH_TEXTURE, brush.m_byType);
    }
}

TEST_F(ImagePagesTest, ATextureFromAnotherFileJoinsTheListOnce)
{
    esBrushInfo brush(0xFF00FF00u);
    brush.NormalMasks(1);
    esImageList* list = epTextureList(nullptr);
    // A separate folder, so c.png cannot already be in the list that was read from the fixture's
    // folder.
    testsupport::TempDir other("otherpattern");
    other.Write("c.png", Picture(7, 9, 9));
    Run(brush,
        [&](HWND, epDlgBrush& d)
        {
            session.Tab(IDC_EPBRUSH_TAB).Select(2);
            epTabBrushTexture* page = d.GetTexturePage();
            ASSERT_TRUE(page->LoadPattern(other.Path("c.png").c_str()));
            // The list held indexes 0 to 2, so an added texture is appended as 3 and selected at
            // once. A failed load further down must leave both list and selection as they were.
            EXPECT_EQ(3, page->GetSelected());
            EXPECT_EQ(4, list->GetCount());
            ASSERT_TRUE(page->LoadPattern(dir.Path("a.png").c_str()));
            EXPECT_EQ(0, page->GetSelected()) << "a picture in the list is selected, not added";
            EXPECT_EQ(4, list->GetCount());
            EXPECT_FALSE(page->LoadPattern(other.Path("missing.png").c_str()));
            EXPECT_EQ(0, page->GetSelected());
        },
        IDCANCEL);
}

TEST_F(ImagePagesTest, ResetImageAtADenseScreenScalesTheTextureToItsPixels)
{
    // Sets the screen density for one turn of the loop. The destructor resets it on every way out,
    // so the second turn and later tests do not inherit it.
    struct DpiScope
    {
        explicit DpiScope(int dpi) { zApiSetDIP(dpi); }
        ~DpiScope() { zApiSetDIP(0); }
    };
    for (int dpi : {96, 144})
    {
        SCOPED_TRACE(dpi);
        DpiScope scope(dpi);
        esBrushInfo brush;
        brush.Clear();
        brush.m_byType = ES_BRUSH_TEXTURE;
        brush.SetImage2(Image("a.png"));
        // Starts away from both expected results, 1.0 and 1.5, so a reset that left the scale
        // alone would fail at either density.
        brush.m_fTextureScale = 0.3f;
        brush.m_dwImgAdjust[0] = 0x03204000 | (1u << 5); // filter 3, bright 0x20, contrast 0x40, wrap 1
        brush.NormalMasks(1);
        Run(brush,
            [&](HWND, epDlgBrush& d)
            {
                epTabBrushTexture* page = d.GetTexturePage();
                session.Click(IDC_EPIMG_RESET);
                // One texture pixel is to cover one screen pixel: 96 x 100 / 96 = 100 percent, and
                // 144 x 100 / 96 = 150.
                EXPECT_EQ(dpi * 100 / 96, page->GetScale());
                EXPECT_EQ(0x80, epImgBrightness(page->GetAttrib()));
                EXPECT_EQ(0x80, epImgContrast(page->GetAttrib()));
                EXPECT_EQ(3, epImgFilter(page->GetAttrib())) << "the filter stays";
                // All six bits must be set, so the reset marks its values as changed and OK writes
                // them to the brush.
                EXPECT_EQ(0x780081u, page->GetMask() & 0x780081u);
            },
            IDOK);
        EXPECT_FLOAT_EQ(dpi == 96 ? 1.0f : 1.5f, brush.m_fTextureScale);
        EXPECT_EQ(1u << 5, brush.m_dwImgAdjust[0] & 0xE0u) << "the wrap stays";
    }
}

TEST_F(ImagePagesTest, ThePagesPreviewsShowTheirImageAndTheirPictures)
{
    esBrushInfo brush(0xFF00FF00u);
    brush.NormalMasks(1);
    // Created without a modal loop, so the test can take snapshots between its steps. It must then
    // destroy the window itself.
    epDlgBrush d(&brush, TRUE, nullptr);
    ASSERT_TRUE(d.Create(IDD_EPDLGBRUSH));
    d.ShowWindow(SW_SHOW);
    const std::string folder = testsupport::DialogsDir();
    RECT window{};
    ::GetWindowRect(d.m_hWnd, &window);
    POINT origin{0, 0};
    ::ClientToScreen(d.m_hWnd, &origin);
    // Reads the preview at fx and fy quarters of its size. The rectangle is in client coordinates
    // while the snapshot starts at the window's corner, so the frame and title are added: with the
    // window at x 100 and its client area at 108, client x 10 is read at 18.
    const auto previewPixel = [&](const ui::Image& shot, int fx, int fy)
    {
        RECT p = d.GetPreviewRect();
        const int x = p.left + (p.right - p.left) * fx / 4 + origin.x - window.left;
        const int y = p.top + (p.bottom - p.top) * fy / 4 + origin.y - window.top;
        return shot.Pixel(x, y) & 0xFFFFFF;
    };

    session.Tab(IDC_EPBRUSH_TAB).Select(3);
    ASSERT_TRUE(d.GetPicturePage()->LoadPicture(dir.Path("stripes.png").c_str()));
    session.PumpUntilIdle();
    ui::Image shot = session.Snapshot(d.m_hWnd);
    EXPECT_EQ(0xD02020u, previewPixel(shot, 1, 2)) << "the picture's red half at the preview's left";
    EXPECT_EQ(0x2040D0u, previewPixel(shot, 3, 2)) << "and its blue half at the right";
    EXPECT_TRUE(shot.SavePng(folder + "/fill-picture.png"));

    session.Tab(IDC_EPBRUSH_TAB).Select(2);
    epTabBrushTexture* texture = d.GetTexturePage();
    // No wrap is chosen here, so the preview must show the selected texture even while the page is
    // still incomplete.
    session.Click(texture->m_hWnd, Centre(texture->GetCellRect(2)));
    session.PumpUntilIdle();
    shot = session.Snapshot(d.m_hWnd);
    EXPECT_EQ(0xD02020u, previewPixel(shot, 1, 2)) << "the selected texture stretched over the preview";
    // The grid shows each texture's thumbnail.
    RECT w2{};
    ::GetWindowRect(texture->m_hWnd, &w2);
    // Samples each cell a quarter in from the left at mid height, inside the picture's red half.
    // One of the textures is a JPEG, so the colour is compared with a tolerance.
    for (int i = 0; i < 3; i++)
    {
        const RECT cell = texture->GetCellRect(i);
        const int x = cell.left + (cell.right - cell.left) / 4 + w2.left - window.left;
        const int y = (cell.top + cell.bottom) / 2 + w2.top - window.top;
        EXPECT_TRUE(Near(shot.Pixel(x, y), 0xD02020u)) << std::hex << shot.Pixel(x, y) << " in cell " << i;
    }
    EXPECT_TRUE(shot.SavePng(folder + "/fill-texture.png"));
    d.DestroyWindow();
}
