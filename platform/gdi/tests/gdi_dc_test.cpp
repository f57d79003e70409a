// Device contexts, their saved states and the handle table.
#include <gtest/gtest.h>

#include "platform/gdi/tests/gdi_test_util.h"

#include <string>
#include <vector>

// Exercises the life of GDI handles and the state held by device contexts, mostly through return
// values and pixels read back. Objects are created, selected into a context, put back and deleted;
// the tests check which of these steps are refused, and what a context keeps after a restore or
// after a pen's handle is gone. The screen resolution and the window provider are shared by the
// whole process, so the tests that change them set them back before they end.
TEST(GdiHandles, StaleAndForeignHandlesAreRefused)
{
    HBRUSH brush = CreateSolidBrush(kRed);
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_EQ(GetObjectType(brush), 0u);

    HDC dc = CreateCompatibleDC(nullptr);
    // The context is valid here, so the null result comes from the deleted brush alone.
    EXPECT_EQ(SelectObject(dc, brush), nullptr);
    EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(dc))); // a device context is not an object
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
    // A deleted context gives each call's own failure value: CLR_INVALID for colours, 0 for
    // capabilities.
    EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
    EXPECT_EQ(SetBkColor(dc, kRed), CLR_INVALID);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 0);
}

// Thousands of live objects, with every other one deleted on the way and more made after: the
// table grows and sweeps out deleted entries, and each handle still finds its own object.
TEST(GdiHandles, ManyObjectsKeepTheirHandlesWhileOthersComeAndGo)
{
    std::vector<HBRUSH> live, gone;
    for (int round = 0; round < 3; ++round)
    {
        for (int i = 0; i < 3000; ++i)
        {
            // The colour encodes the index and the round, so a handle that led to another object
            // would show. Index 2999 gives red 183 and green 11, as 11 * 256 + 183 = 2999.
            HBRUSH brush = CreateSolidBrush(RGB(i & 0xFF, (i >> 8) & 0xFF, round));
            ASSERT_NE(brush, nullptr);
            if (i % 2)
            {
                // Deleting during the loop leaves gaps among the live entries while the table is
                // still growing.
                ASSERT_TRUE(DeleteObject(brush));
                gone.push_back(brush);
            }
            else
            {
                live.push_back(brush);
            }
        }
    }
    for (size_t k = 0; k < live.size(); ++k)
    {
        // Only even indexes were kept, 1500 a round, so the position gives back both numbers: k =
        // 1501 is index 2 of round 1.
        const int i = static_cast<int>(k % 1500) * 2, round = static_cast<int>(k / 1500);
        LOGBRUSH lb{};
        ASSERT_EQ(GetObject(live[k], sizeof(lb), &lb), static_cast<int>(sizeof(lb)));
        ASSERT_EQ(lb.lbColor, RGB(i & 0xFF, (i >> 8) & 0xFF, round));
    }
    for (HBRUSH brush : gone)
    {
        // Handles deleted in early rounds must stay dead although thousands of objects were made
        // after them; none may now name a newer brush.
        ASSERT_EQ(GetObjectType(brush), 0u);
    }
    for (HBRUSH brush : live)
    {
        ASSERT_TRUE(DeleteObject(brush));
        ASSERT_EQ(GetObjectType(brush), 0u);
    }
    // Values no handle was ever given.
    EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(1)), 0u);
    EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(3)), 0u);
}

TEST(GdiHandles, StockObjectsSurviveDeletion)
{
    HGDIOBJ white = GetStockObject(WHITE_BRUSH);
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(GetStockObject(WHITE_BRUSH), white);
    // Deleting a stock object reports success but does nothing, so programs may delete whatever
    // SelectObject handed back.
    EXPECT_TRUE(DeleteObject(white));
    EXPECT_EQ(GetObjectType(white), static_cast<DWORD>(OBJ_BRUSH));
    LOGBRUSH lb{};
    EXPECT_EQ(GetObject(white, sizeof(lb), &lb), static_cast<int>(sizeof(lb)));
    EXPECT_EQ(lb.lbColor, kWhite);
    EXPECT_EQ(GetStockObject(-1), nullptr);
    // Index 9 is a gap in the stock numbering, between NULL_PEN (8) and OEM_FIXED_FONT (10).
    EXPECT_EQ(GetStockObject(9), nullptr);
}

TEST(GdiHandles, SelectedBitmapCannotBeDeletedOrSelectedTwice)
{
    HDC a = CreateCompatibleDC(nullptr);
    HDC b = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateCompatibleBitmap(a, 4, 4); // a still holds the monochrome stock bitmap
    HGDIOBJ stock = SelectObject(a, bm);
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(GetObjectType(stock), static_cast<DWORD>(OBJ_BITMAP));
    // A bitmap can be in one context at a time and cannot be deleted while it is there. Both
    // refusals must leave it selected in the first context, which the exchange below confirms.
    EXPECT_FALSE(DeleteObject(bm));
    EXPECT_EQ(SelectObject(b, bm), nullptr);
    EXPECT_EQ(SelectObject(a, stock), reinterpret_cast<HGDIOBJ>(bm));
    EXPECT_NE(SelectObject(b, bm), nullptr);
    // The bitmap has to leave the second context before the deletion can succeed. The stock bitmap
    // came from the other context, but it may be selected into either.
    SelectObject(b, stock);
    EXPECT_TRUE(DeleteObject(bm));
    DeleteDC(a);
    DeleteDC(b);
}

TEST(GdiHandles, SelectedPenOutlivesItsHandle)
{
    MemDc m(10, 10);
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    HGDIOBJ old = SelectObject(m.dc, pen);
    // Unlike a bitmap, a selected pen can be deleted: the handle goes, while the context keeps
    // what it needs to draw.
    EXPECT_TRUE(DeleteObject(pen));
    // The device context still draws with it.
    MoveToEx(m.dc, 0, 5, nullptr);
    LineTo(m.dc, 10, 5);
    EXPECT_EQ(m.At(3, 5), kRed);
    SelectObject(m.dc, old);
}

TEST(GdiHandles, GetObjectDescribesObjects)
{
    HPEN pen = CreatePen(PS_DASH, 1, RGB(1, 2, 3));
    LOGPEN lp{};
    ASSERT_EQ(GetObject(pen, sizeof(lp), &lp), static_cast<int>(sizeof(lp)));
    EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_DASH));
    EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
    DeleteObject(pen);

    LOGFONTW lf{};
    lf.lfHeight = -20;
    lf.lfWeight = FW_BOLD;
    // Six characters are the five letters and the terminating zero.
    std::char_traits<char16_t>::copy(lf.lfFaceName, u"Arial", 6);
    HFONT font = CreateFontIndirectW(&lf);
    LOGFONTW back{};
    // With no buffer, GetObject returns the size the caller has to provide.
    EXPECT_EQ(GetObject(font, 0, nullptr), static_cast<int>(sizeof(LOGFONTW)));
    ASSERT_EQ(GetObject(font, sizeof(back), &back), static_cast<int>(sizeof(LOGFONTW)));
    EXPECT_EQ(back.lfHeight, -20);
    EXPECT_EQ(back.lfWeight, FW_BOLD);
    EXPECT_EQ(std::u16string(back.lfFaceName), u"Arial");
    DeleteObject(font);

    // Seventeen one-bit pixels need 3 bytes, which padding to 16 bits turns into 4.
    HBITMAP mono = CreateBitmap(17, 3, 1, 1, nullptr);
    BITMAP bm{};
    ASSERT_EQ(GetObject(mono, sizeof(bm), &bm), static_cast<int>(sizeof(BITMAP)));
    EXPECT_EQ(bm.bmWidth, 17);
    EXPECT_EQ(bm.bmHeight, 3);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_EQ(bm.bmWidthBytes, 4); // rows padded to 16 bits
    // A bitmap made by CreateBitmap exposes no pixel memory; the pointer is filled in for DIB
    // sections.
    EXPECT_EQ(bm.bmBits, nullptr);
    DeleteObject(mono);
}

TEST(GdiDc, ScreenDeviceReportsHeadlessScreen)
{
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(screen)), static_cast<DWORD>(OBJ_DC));
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 1920);
    EXPECT_EQ(GetDeviceCaps(screen, VERTRES), 1080);
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(screen, PLANES), 1);
    EXPECT_EQ(GetDeviceCaps(screen, TECHNOLOGY), DT_RASDISPLAY);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
    // The width in millimetres follows from the resolution: 1920 pixels at 96 per inch are 20
    // inches, or 508 mm.
    EXPECT_EQ(GetDeviceCaps(screen, HORZSIZE), 508);
    EXPECT_TRUE(GetDeviceCaps(screen, RASTERCAPS) & RC_STRETCHBLT);
    EXPECT_TRUE(GetDeviceCaps(screen, SHADEBLENDCAPS) & SB_PIXEL_ALPHA);
    RECT clip{};
    EXPECT_EQ(GetClipBox(screen, &clip), SIMPLEREGION);
    EXPECT_EQ(clip.right, 1920);
    EXPECT_EQ(clip.bottom, 1080);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
    // The first release ended the handle, so a second one reports that nothing was released.
    EXPECT_EQ(ReleaseDC(nullptr, screen), 0);

    HDC display = CreateDCW(u"display", nullptr, nullptr, nullptr);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(GetDeviceCaps(display, HORZRES), 1920);
    EXPECT_TRUE(DeleteDC(display));
    EXPECT_EQ(CreateDCW(u"WINSPOOL", u"Nowhere", nullptr, nullptr), nullptr);
}

TEST(GdiDc, DpiSetterChangesEveryDisplayContext)
{
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    // Both contexts exist before the changes, so they must read the current setting rather than a
    // copy taken at creation. The list ends with 96 to leave the usual value for the other tests.
    for (int dpi : {120, 144, 96})
    {
        ASSERT_TRUE(GdiSetScreenDpi(dpi));
        EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), dpi);
        EXPECT_EQ(GetDeviceCaps(mem, LOGPIXELSX), dpi);
        EXPECT_EQ(GdiGetScreenDpi(), dpi);
    }
    // Values out of range are refused and leave the last accepted one in force.
    EXPECT_FALSE(GdiSetScreenDpi(0));
    EXPECT_FALSE(GdiSetScreenDpi(10000));
    EXPECT_EQ(GdiGetScreenDpi(), 96);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
}

TEST(GdiDc, MemoryDcStartsWithMonochromeStockBitmap)
{
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(dc)), static_cast<DWORD>(OBJ_MEMDC));
    HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
    BITMAP bm{};
    ASSERT_EQ(GetObject(bitmap, sizeof(bm), &bm), static_cast<int>(sizeof(BITMAP)));
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmHeight, 1);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    // Compatible with it means monochrome too.
    HBITMAP compat = CreateCompatibleBitmap(dc, 8, 8);
    GetObject(compat, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    DeleteObject(compat);
    // The remaining defaults are compared by handle: a new context holds the stock objects
    // themselves, not equal copies.
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetBkColor(dc), kWhite);
    EXPECT_EQ(GetTextColor(dc), kBlack);
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
    EXPECT_EQ(GetMapMode(dc), MM_TEXT);
    EXPECT_EQ(GetGraphicsMode(dc), GM_COMPATIBLE);
    // A zero-sized compatible bitmap is a 1 x 1 monochrome one.
    HBITMAP empty = CreateCompatibleBitmap(dc, 0, 5);
    ASSERT_NE(empty, nullptr);
    GetObject(empty, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    DeleteObject(empty);
    // Zero is accepted as a size, but a negative one is an error.
    EXPECT_EQ(CreateCompatibleBitmap(dc, -1, 5), nullptr);
    DeleteDC(dc);
}

TEST(GdiDc, DrawingOnTheStockBitmapChangesNothing)
{
    HDC a = CreateCompatibleDC(nullptr);
    HDC b = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetPixel(a, 0, 0), kBlack);
    // Every memory context starts with the same stock bitmap, so a write that took effect here
    // would show through the second context.
    SetPixel(a, 0, 0, kWhite);
    PatBlt(a, 0, 0, 1, 1, WHITENESS);
    EXPECT_EQ(GetPixel(b, 0, 0), kBlack);
    DeleteDC(a);
    DeleteDC(b);
}

TEST(GdiDc, SaveAndRestoreBringBackStateAndObjects)
{
    MemDc m(20, 20);
    HBRUSH red = CreateSolidBrush(kRed);
    // SaveDC returns the depth of the stack, counted from 1, and that number can later be given to
    // RestoreDC.
    const int level1 = SaveDC(m.dc);
    EXPECT_EQ(level1, 1);
    SetBkColor(m.dc, kRed);
    SetTextColor(m.dc, kBlue);
    SetMapMode(m.dc, MM_ANISOTROPIC);
    SetWindowExtEx(m.dc, 100, 100, nullptr);
    SetViewportExtEx(m.dc, 50, 50, nullptr);
    SetViewportOrgEx(m.dc, 3, 4, nullptr);
    SelectObject(m.dc, red);
    // The clip is given in logical units: 0 to 4 halves to 0 to 2 and moves by the origin, giving
    // device pixels (3, 4) up to but not including (5, 6).
    IntersectClipRect(m.dc, 0, 0, 4, 4);
    const int level2 = SaveDC(m.dc);
    EXPECT_EQ(level2, 2);
    SetBkColor(m.dc, kBlack);
    SelectObject(m.dc, GetStockObject(BLACK_BRUSH));

    // A negative level counts back from the newest save, so -1 takes level 2 off the stack and
    // leaves level 1.
    ASSERT_TRUE(RestoreDC(m.dc, -1));
    EXPECT_EQ(GetBkColor(m.dc), kRed);
    EXPECT_EQ(GetCurrentObject(m.dc, OBJ_BRUSH), reinterpret_cast<HGDIOBJ>(red));
    // With the restored mapping, x is 10 * 50 / 100 + 3 = 8 and y is 10 * 50 / 100 + 4 = 9.
    POINT p{10, 10};
    LPtoDP(m.dc, &p, 1);
    EXPECT_EQ(p.x, 8);
    EXPECT_EQ(p.y, 9);
    EXPECT_EQ(GetPixel(m.dc, 10, 0), CLR_INVALID); // device (8, 4) is outside the clip

    // A positive level is absolute. Restoring it empties the stack, and the clip goes too, so the
    // pixel read below succeeds.
    ASSERT_TRUE(RestoreDC(m.dc, level1));
    EXPECT_EQ(GetBkColor(m.dc), kWhite);
    EXPECT_EQ(GetTextColor(m.dc), kBlack);
    EXPECT_EQ(GetMapMode(m.dc), MM_TEXT);
    EXPECT_EQ(GetCurrentObject(m.dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetCurrentObject(m.dc, OBJ_BITMAP), reinterpret_cast<HGDIOBJ>(m.bitmap));
    EXPECT_EQ(GetPixel(m.dc, 10, 10), kWhite);
    // Level 2 went with level 1.
    EXPECT_FALSE(RestoreDC(m.dc, level2));
    EXPECT_FALSE(RestoreDC(m.dc, 0));
    // With nothing saved, even the relative form has no state to go back to.
    EXPECT_FALSE(RestoreDC(m.dc, -1));
    DeleteObject(red);
}

TEST(GdiDc, RestoreDcReselectsTheSavedBitmap)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP first = CreateBitmap(2, 2, 1, 32, nullptr);
    HBITMAP second = CreateBitmap(3, 3, 1, 32, nullptr);
    HGDIOBJ stock = SelectObject(dc, first);
    const int saved = SaveDC(dc);
    // This takes the first bitmap out of the context, though the saved state still refers to it
    // and must be able to bring it back.
    SelectObject(dc, second);
    EXPECT_FALSE(DeleteObject(second));
    ASSERT_TRUE(RestoreDC(dc, saved));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), reinterpret_cast<HGDIOBJ>(first));
    EXPECT_TRUE(DeleteObject(second)); // deselected by the restore
    // The first bitmap is selected again after the restore and needs the stock one in its place
    // before it can be deleted.
    SelectObject(dc, stock);
    EXPECT_TRUE(DeleteObject(first));
    DeleteDC(dc);
}

TEST(GdiDc, AttributeSettersReturnPreviousValues)
{
    MemDc m(2, 2);
    EXPECT_EQ(SetBkMode(m.dc, TRANSPARENT), OPAQUE);
    // 0 is no valid background mode, so it can signal that 7 was refused; the same holds for
    // SetROP2 below.
    EXPECT_EQ(SetBkMode(m.dc, 7), 0);
    EXPECT_EQ(SetROP2(m.dc, R2_XORPEN), R2_COPYPEN);
    EXPECT_EQ(SetROP2(m.dc, 0), 0);
    EXPECT_EQ(SetStretchBltMode(m.dc, HALFTONE), BLACKONWHITE);
    EXPECT_EQ(SetPolyFillMode(m.dc, WINDING), ALTERNATE);
    // Here 0 is the previous value, TA_LEFT with TA_TOP, and not a failure.
    EXPECT_EQ(SetTextAlign(m.dc, TA_BASELINE), 0u);
    EXPECT_EQ(GetTextAlign(m.dc), static_cast<UINT>(TA_BASELINE));
    // Starting at -1 shows that the call really wrote the old origin, which is 0.
    POINT prev{-1, -1};
    EXPECT_TRUE(SetBrushOrgEx(m.dc, 3, 4, &prev));
    EXPECT_EQ(prev.x, 0);
    POINT org{};
    EXPECT_TRUE(GetBrushOrgEx(m.dc, &org));
    EXPECT_EQ(org.y, 4);
    EXPECT_EQ(SetDCBrushColor(m.dc, kRed), kWhite);
    EXPECT_EQ(SetDCPenColor(m.dc, kRed), kBlack);
}

TEST(GdiDc, SurfaceDcDrawsOnTheCallersSurface)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    HDC dc = GdiCreateSurfaceDC(s);
    ASSERT_NE(dc, nullptr);
    // Bitmaps can be selected into memory contexts only; this one stays bound to the surface it
    // was made for.
    EXPECT_EQ(SelectObject(dc, CreateBitmap(1, 1, 1, 32, nullptr)), nullptr);
    SetPixel(dc, 2, 3, kRed);
    cairo_surface_flush(s);
    // The stride is in bytes, so the offset to row 3 is added before the cast to 32-bit pixels.
    const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) +
                                                        3 * cairo_image_surface_get_stride(s));
    // A COLORREF keeps red in its lowest byte, while cairo's pixel has it in bits 16 to 23. The
    // drawing also sets alpha to full.
    EXPECT_EQ(row[2], 0xFFFF0000u);
    EXPECT_TRUE(DeleteDC(dc));
    cairo_surface_destroy(s); // the device context held its own reference
    cairo_surface_t* a8 = cairo_image_surface_create(CAIRO_FORMAT_A8, 4, 4);
    // An alpha-only surface has no colour channels to draw into and is refused.
    EXPECT_EQ(GdiCreateSurfaceDC(a8), nullptr);
    cairo_surface_destroy(a8);
}

namespace
{
// The provider callbacks are plain functions without a context argument, so the test shares the
// handle and the release count with them here.
HDC g_windowDc = nullptr;
int g_released = 0;
HDC WindowDc(HWND)
{
    return g_windowDc;
}
// Counts the call but deletes nothing; the test still owns the context.
int ReleaseWindowDc(HWND, HDC)
{
    ++g_released;
    return 1;
}
} // namespace

TEST(GdiDc, WindowDcsComeFromTheWindowLayer)
{
    // An arbitrary value serves as the window, because the callbacks above ignore it.
    HWND hwnd = reinterpret_cast<HWND>(0x1234);
    // Without a provider there is no source of window contexts, and the screen's is not given
    // instead.
    EXPECT_EQ(GetDC(hwnd), nullptr);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    g_windowDc = GdiCreateSurfaceDC(s);
    GdiSetWindowDCProvider(WindowDc, ReleaseWindowDc);
    HDC dc = GetDC(hwnd);
    EXPECT_EQ(dc, g_windowDc);
    EXPECT_EQ(ReleaseDC(nullptr, dc), 0); // not the screen's
    EXPECT_EQ(ReleaseDC(hwnd, dc), 1);
    // The count is 1 although ReleaseDC ran twice: the call with a null window never reached the
    // provider.
    EXPECT_EQ(g_released, 1);
    // The provider is removed before its context is deleted, so no later GetDC can hand out the
    // dead handle.
    GdiSetWindowDCProvider(nullptr, nullptr);
    DeleteDC(g_windowDc);
    cairo_surface_destroy(s);
}
