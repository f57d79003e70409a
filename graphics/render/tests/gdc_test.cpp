// The GDI wrappers: ownership of device contexts and objects, the members that compute
// (solid fills, 3-D frames, size conversion), and the bitmap-loader hook.
#include <gtest/gtest.h>

#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace eg_gui;
using testsupport::DibSurface;

namespace
{
const COLORREF A = RGB(200, 0, 0);
const COLORREF B = RGB(0, 0, 200);
// Surface pixels are compared as 0xAARRGGBB, while a COLORREF holds red in its low byte. RGB(200,
// 0, 0) is 0x000000C8 as a COLORREF but 0xFFC80000 as a pixel.
const DWORD kA = 0xFFC80000;
const DWORD kB = 0xFF0000C8;

// GetObjectType gives 0 for a handle that no longer names an object, which lets the tests observe
// deletion.
bool Alive(HGDIOBJ h)
{
    return GetObjectType(h) != 0;
}

// Answers id 7 with a 3 by 2 bitmap and everything else with null, so one loader covers both
// success and failure.
class FixedLoader : public GBitmapLoader
{
public:
    HBITMAP LoadBitmap(UINT id) override { return id == 7 ? CreateBitmap(3, 2, 1, 32, nullptr) : nullptr; }
};
} // namespace

TEST(GdcCompute, Draw3dRectPaintsFourExactBands)
{
    DibSurface s(12, 7);
    s.Fill(0xFFFFFFFF);
    GDC dc(s.dc());
    dc.Draw3dRect(0, 0, 10, 5, A, B);
    for (int y = 0; y < 7; ++y)
    {
        for (int x = 0; x < 12; ++x)
        {
            DWORD want = 0xFFFFFFFF;
            // The first colour stops one pixel short at both ends, so corners (9,0) and (0,4)
            // belong to the second colour. The surface is larger than the 10 by 5 frame so that
            // overspill shows up as a mismatch.
            if ((y == 0 && x < 9) || (x == 0 && y < 4))
                want = kA;
            if ((x == 9 && y < 5) || (y == 4 && x < 10))
                want = kB;
            EXPECT_EQ(want, s.Pixel(x, y)) << x << "," << y;
        }
    }
    // The frame is made of solid fills that set the background colour, so the last band's colour
    // remains in the context.
    EXPECT_EQ(B, GetBkColor(s.dc()));
}

TEST(GdcCompute, FillSolidRectIsExactAndLeavesTheBackgroundColour)
{
    DibSurface s(8, 8);
    s.Fill(0xFFFFFFFF);
    GDC dc(s.dc());
    dc.FillSolidRect(2, 3, 4, 2, A);
    EXPECT_EQ(8, s.Count(kA, 0, 0, 8, 8));
    // The arguments are corners: 2 + 4 = 6 and 3 + 2 = 5. Finding 8 pixels both here and on the
    // whole surface proves that none lie outside the rectangle.
    EXPECT_EQ(8, s.Count(kA, 2, 3, 6, 5));
    EXPECT_EQ(A, GetBkColor(s.dc()));
    const RECT r{0, 0, 1, 1};
    dc.FillSolidRect(&r, B);
    EXPECT_EQ(kB, s.Pixel(0, 0));
}

TEST(GdcCompute, SizeConversionUsesExtentsOnly)
{
    DibSurface s(4, 4);
    GDC dc(s.dc());
    // The mapping mode comes first, since the extents set next only take effect in a scalable
    // mode.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(100, -100);
    dc.SetViewportExt(50, 50);
    dc.SetWindowOrg(30, 40);
    SIZE size{10, 10};
    // 10 * 50 / 100 = 5 on both axes. The negative window extent would give -5 for cy, so the
    // expected 5 shows that sizes lose their sign, and the origin set above plays no part.
    dc.LPtoDP(&size);
    EXPECT_EQ(5, size.cx);
    EXPECT_EQ(5, size.cy);
    dc.DPtoLP(&size);
    EXPECT_EQ(10, size.cx);
    EXPECT_EQ(10, size.cy);
    // Rectangles convert as two corners, origins included.
    RECT r{30, 40, 130, -60};
    // Here origin and sign both count: (130 - 30) * 50 / 100 = 50 across, and (-60 - 40) * 50 /
    // -100 = 50 down.
    dc.LPtoDP(&r);
    EXPECT_EQ(0, r.left);
    EXPECT_EQ(0, r.top);
    EXPECT_EQ(50, r.right);
    EXPECT_EQ(50, r.bottom);
}

// Constructing from a handle only borrows it, while Attach takes ownership. The inner scopes run
// each destructor before the handle is checked.
TEST(GdcOwnership, WrappedDeviceContextSurvivesAttachedOneIsDeleted)
{
    HDC hdc = CreateCompatibleDC(nullptr);
    {
        GDC wrap(hdc);
        EXPECT_EQ(0, wrap.IsOwner());
        EXPECT_EQ(hdc, wrap.GetSafeHdc());
    }
    EXPECT_TRUE(Alive(hdc));
    {
        GDC owner;
        EXPECT_EQ(1, owner.Attach(hdc));
    }
    EXPECT_FALSE(Alive(hdc));
}

TEST(GdcOwnership, DetachKeepsTheFlagAndDeleteDcDeletesEvenAWrappedOne)
{
    HDC hdc = CreateCompatibleDC(nullptr);
    {
        GDC owner;
        owner.Attach(hdc);
        EXPECT_EQ(hdc, owner.Detach());
        // The flag stays 1 after Detach, but the handle is null, so the destructor has nothing to
        // delete and the context lives on.
        EXPECT_EQ(1, owner.IsOwner());
        EXPECT_EQ(nullptr, owner.GetSafeHdc());
    }
    EXPECT_TRUE(Alive(hdc));
    GDC wrap(hdc);
    EXPECT_TRUE(wrap.DeleteDC());
    EXPECT_FALSE(Alive(hdc));
    // An explicit DeleteDC ignores the borrowed state and leaves the flag at 1.
    EXPECT_EQ(1, wrap.IsOwner());
}

TEST(GdcOwnership, CreateCompatibleDcReplacesWithoutDeleting)
{
    GDC owner;
    ASSERT_EQ(1, owner.CreateCompatibleDC(nullptr));
    HDC first = owner.GetSafeHdc();
    ASSERT_EQ(1, owner.CreateCompatibleDC(nullptr));
    EXPECT_NE(first, owner.GetSafeHdc());
    EXPECT_TRUE(Alive(first));
    // The second create dropped this handle without deleting it, so the test has to release it.
    DeleteDC(first);
}

TEST(GdcOwnership, WindowDcIsAnOwnedDisplayContext)
{
    HDC hdc;
    {
        GWindowDC screen;
        hdc = screen.GetSafeHdc();
        ASSERT_NE(nullptr, hdc);
        EXPECT_EQ(1920, GetDeviceCaps(hdc, HORZRES));
        // 508 mm is 20 inches, and 1920 pixels over 20 inches is 96 dots per inch.
        EXPECT_EQ(508, GetDeviceCaps(hdc, HORZSIZE));
    }
    EXPECT_FALSE(Alive(hdc));
}

TEST(GdiObjectWrappers, EachOwnsItsHandle)
{
    HPEN pen = CreatePen(PS_SOLID, 1, A);
    {
        GPen wrapper(pen);
    }
    EXPECT_FALSE(Alive(pen));

    GPen made(PS_SOLID, 2, B);
    ASSERT_NE(nullptr, made.GetSafeHandle());
    HPEN detached = made.Detach();
    EXPECT_TRUE(Alive(detached));
    // Attaching the detached handle makes the wrapper its owner again, which is why the next
    // Attach deletes it.
    EXPECT_EQ(1, made.Attach(detached));
    HPEN other = CreatePen(PS_DASH, 1, A);
    made.Attach(other); // deletes the one before
    EXPECT_FALSE(Alive(detached));
    EXPECT_TRUE(made.DeleteObject());
    EXPECT_FALSE(Alive(other));

    GBrush solid(A);
    GBitmap pattern;
    DibSurface s(2, 2);
    ASSERT_EQ(1, pattern.CreateCompatibleBitmap(nullptr, 8, 8));
    GBrush patterned;
    EXPECT_EQ(1, patterned.CreatePatternBrush(&pattern));
    EXPECT_EQ(0, patterned.CreatePatternBrush(nullptr));

    GRgn rgn;
    EXPECT_EQ(1, rgn.CreateRectRgn(0, 0, 4, 4));
    HRGN region = rgn.GetSafeHandle();
    GDC dc(s.dc());
    // Selecting a clip region copies it, so the wrapper still owns its handle afterwards. Passing
    // null removes the clipping.
    EXPECT_NE(ERROR, dc.SelectClipRgn(&rgn));
    EXPECT_NE(ERROR, dc.SelectClipRgn(nullptr));
    EXPECT_EQ(region, rgn.Detach());
    DeleteObject(region);

    LOGFONTW lf{};
    lf.lfHeight = -12;
    GFont font;
    EXPECT_EQ(1, font.CreateFontIndirectW(&lf));
    HFONT f = font.GetHandle();
    font.DeleteObject();
    EXPECT_FALSE(Alive(f));
}

TEST(GdcHooks, BitmapLoaderAnswersOnlyOnceRegistered)
{
    // The loader pointer is static and shared by the whole process, so it is saved here and put
    // back at the end, before the local loader goes out of scope. The checks use EXPECT because a
    // failing ASSERT would return before the restore.
    GBitmapLoader* saved = GBitmapLoader::m_pInstace;
    GBitmapLoader::m_pInstace = nullptr;
    EXPECT_EQ(nullptr, GBitmapLoader::LoadBitmapW(7));
    GBitmap none;
    EXPECT_EQ(0, none.LoadBitmapW(7));

    FixedLoader loader;
    GBitmapLoader::m_pInstace = &loader;
    GBitmap bitmap;
    EXPECT_EQ(1, bitmap.LoadBitmapW(7));
    BITMAP bm{};
    GetObjectW(bitmap.GetSafeHandle(), sizeof(bm), &bm);
    EXPECT_EQ(3, bm.bmWidth);
    EXPECT_EQ(0, bitmap.LoadBitmapW(8));
    // A failed load does not keep the earlier bitmap: the wrapper ends up empty.
    EXPECT_EQ(nullptr, bitmap.GetSafeHandle());
    GBitmapLoader::m_pInstace = saved;
}

TEST(GdcForwarding, DrawsThroughTheWrappedContext)
{
    DibSurface s(20, 20);
    s.Fill(0xFFFFFFFF);
    GDC dc(s.dc());
    GPen pen(PS_SOLID, 1, B);
    GBrush brush(A);
    // The previous objects are kept so they can be selected again at the end. The pen and brush
    // are destroyed before the context wrapper and must not still be selected then.
    HGDIOBJ oldPen = dc.SelectObject(&pen);
    HGDIOBJ oldBrush = dc.SelectObject(&brush);
    EXPECT_TRUE(dc.Rectangle(2, 2, 8, 8));
    EXPECT_EQ(kB, s.Pixel(2, 2));
    EXPECT_EQ(kA, s.Pixel(4, 4));
    dc.MoveTo(10, 15);
    EXPECT_TRUE(dc.LineTo(18, 15));
    EXPECT_EQ(kB, s.Pixel(12, 15));
    dc.SetPixel(19, 19, A);
    // GetPixel returns a COLORREF, hence the comparison with A rather than kA.
    EXPECT_EQ(A, dc.GetPixel(19, 19));
    const RECT fill{10, 2, 12, 4};
    EXPECT_NE(0, dc.FillRect(&fill, &brush));
    // Right and bottom edges are excluded, so the fill covers x 10 to 11 and y 2 to 3, and this is
    // its last pixel.
    EXPECT_EQ(kA, s.Pixel(11, 3));
    SIZE extent = dc.GetTextExtent(u"abc", 3);
    EXPECT_GT(extent.cx, 0);
    dc.SelectObject(static_cast<void*>(oldPen));
    dc.SelectObject(static_cast<void*>(oldBrush));
}

TEST(GdcPaths, AClosedFigureIsStrokedAndFilled)
{
    DibSurface s(20, 20);
    s.Fill(0xFFFFFFFF);
    GDC dc(s.dc());
    GBrush red(A);
    GPen blue(PS_SOLID, 1, B);
    dc.SelectObject(&red);
    dc.SelectObject(&blue);
    // Until EndPath, the moves and lines are recorded rather than drawn; StrokeAndFillPath then
    // paints them with the selected pen and brush.
    ASSERT_TRUE(dc.BeginPath());
    dc.MoveTo(2, 2);
    dc.LineTo(17, 2);
    dc.LineTo(17, 17);
    dc.LineTo(2, 17);
    // Only three sides were drawn; this adds the fourth, from (2,17) back to (2,2).
    EXPECT_TRUE(dc.CloseFigure());
    EXPECT_TRUE(dc.EndPath());
    EXPECT_TRUE(dc.StrokeAndFillPath());
    EXPECT_EQ(kA, s.Pixel(9, 9));  // filled
    EXPECT_EQ(kB, s.Pixel(2, 9));  // the closing side is stroked too
    EXPECT_EQ(0xFFFFFFFFu, s.Pixel(0, 0));
    // Stock objects take the place of the local pen and brush, so neither is still selected when
    // its wrapper is destroyed.
    dc.SelectObject(reinterpret_cast<void*>(GetStockObject(BLACK_PEN)));
    dc.SelectObject(reinterpret_cast<void*>(GetStockObject(WHITE_BRUSH)));
}
