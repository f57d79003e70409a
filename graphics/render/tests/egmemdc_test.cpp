// Memory device contexts: the final copy (plain and inverted), resizing, handing the surface
// out, borders, scaling, and bitmaps borrowed or loaded for blits.
#include <gtest/gtest.h>

#include "graphics/render/egmemdc.h"
#include "testsupport/testsupport.h"

using namespace eg_gui;
using testsupport::DibSurface;

namespace
{
// Target pixels are written as alpha, red, green, blue from the top byte down. A COLORREF has red
// in its lowest byte, so RGB(255, 0, 0) is 0x000000FF and matches kRed only after conversion.
const DWORD kWhite = 0xFFFFFFFF;
const DWORD kBlack = 0xFF000000;
const DWORD kRed = 0xFFFF0000;

DWORD BitmapPixel(HBITMAP bitmap, int x, int y)
{
    // GDI lets a bitmap be selected into one device context at a time, so this helper works only
    // on bitmaps that no other context still holds.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF c = GetPixel(dc, x, y);
    // Puts the old bitmap back before the context goes, so that the examined one can be selected
    // elsewhere or deleted afterwards.
    SelectObject(dc, old);
    DeleteDC(dc);
    // Moves the channels into the order of the constants. A failed GetPixel returns all bits set
    // and would read as white here, so a comparison with red cannot pass by accident.
    return 0xFF000000 | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}
} // namespace

TEST(MemoryDc, EndPaintCopiesTheSurfaceToTheArea)
{
    DibSurface target(40, 30);
    target.Fill(kWhite);
    // The area is 20 x 20 pixels, hence the 400 counted below. It does not start at 0, so a copy
    // to the wrong origin would show.
    RECT area{10, 5, 30, 25};
    {
        egMemDC mem(target.dc(), &area);
        EXPECT_EQ(20, mem.GetRect().Width());
        EXPECT_EQ(20, mem.GetBmpRect().Height());
        mem.FillBack(RGB(255, 0, 0));
        EXPECT_EQ(kWhite, target.Pixel(15, 10)); // nothing reaches the target before EndPaint
        mem.EndPaint();
    }
    EXPECT_EQ(400, target.Count(kRed, 0, 0, 40, 30));
    // The same count over the whole target and over the area means that no red pixel lies outside
    // it.
    EXPECT_EQ(400, target.Count(kRed, 10, 5, 30, 25));
}

TEST(MemoryDc, BlockModeInvertsWhiteToBlack)
{
    DibSurface target(10, 10);
    // The target starts red, so neither a missing copy nor an uninverted white one could pass for
    // black.
    target.Fill(kRed);
    RECT area{0, 0, 10, 10};
    egMemDC mem(target.dc(), &area);
    mem.FillBack(RGB(255, 255, 255));
    // The mode acts on the final copy: white 0xFFFFFF inverted gives 0x000000.
    mem.SetBlockMode(1);
    mem.EndPaint();
    EXPECT_EQ(100, target.Count(kBlack, 0, 0, 10, 10));
}

TEST(MemoryDc, WithoutAreaTakesTheClipBox)
{
    DibSurface target(20, 10);
    // With a null area the size comes from the clip box of the target, here the whole 20 x 10
    // surface.
    egMemDC mem(target.dc(), nullptr);
    EXPECT_EQ(20, mem.GetRect().Width());
    EXPECT_EQ(10, mem.GetRect().Height());

    // An empty clip gives an empty surface and a copy of nothing.
    HRGN empty = CreateRectRgn(0, 0, 0, 0);
    // SelectClipRgn works with a copy of the region, so the handle can be deleted straight away.
    SelectClipRgn(target.dc(), empty);
    DeleteObject(empty);
    target.Fill(kWhite);
    egMemDC none(target.dc(), nullptr);
    EXPECT_EQ(0, none.GetRect().Width());
    none.FillBack(RGB(255, 0, 0));
    none.EndPaint();
    // A null region removes the clipping again.
    SelectClipRgn(target.dc(), nullptr);
    EXPECT_EQ(0, target.Count(kRed, 0, 0, 20, 10));
}

TEST(MemoryDc, ResizeKeepsTheSurfaceWhenOnlyThePositionChanges)
{
    DibSurface target(40, 40);
    target.Fill(kWhite);
    RECT area{0, 0, 10, 10};
    egMemDC mem(target.dc(), &area);
    mem.FillBack(RGB(255, 0, 0));
    GBitmap* surface = mem.GetBitmap();
    HBITMAP handle = surface->GetSafeHandle();
    // Same 10 x 10 size at another place: the bitmap handle must survive, and the red already
    // drawn must arrive at the new position.
    RECT moved{20, 20, 30, 30};
    EXPECT_EQ(1, mem.Resize(&moved));
    EXPECT_EQ(handle, mem.GetBitmap()->GetSafeHandle());
    mem.EndPaint();
    EXPECT_EQ(100, target.Count(kRed, 20, 20, 30, 30));
    EXPECT_EQ(kWhite, target.Pixel(5, 5));

    // A new size needs another bitmap. The GBitmap object stays the same, so a pointer from
    // GetBitmap is still good after this call, whereas a handle read earlier should be fetched
    // again.
    RECT bigger{0, 0, 15, 12};
    EXPECT_EQ(1, mem.Resize(&bigger));
    EXPECT_EQ(surface, mem.GetBitmap());
    BITMAP bm{};
    GetObjectW(mem.GetBitmap()->GetSafeHandle(), sizeof(bm), &bm);
    EXPECT_EQ(15, bm.bmWidth);
    EXPECT_EQ(12, bm.bmHeight);
}

TEST(MemoryDc, DetachBmpLeavesNoSurfaceAndResizeRefuses)
{
    DibSurface target(10, 10);
    RECT area{0, 0, 6, 4};
    egMemDC mem(target.dc(), &area);
    mem.FillBack(RGB(255, 0, 0));
    // The caller now owns the bitmap and deletes it below. The memory context has none left until
    // ResetBmp.
    GBitmap* taken = mem.DetachBmp();
    ASSERT_NE(nullptr, taken);
    EXPECT_EQ(kRed, BitmapPixel(taken->GetSafeHandle(), 2, 2));
    EXPECT_EQ(nullptr, mem.GetBitmap());
    RECT other{0, 0, 8, 8};
    // Without a surface Resize returns 0 and leaves the rectangle as it was, so the width is still
    // 6 and not 8.
    EXPECT_EQ(0, mem.Resize(&other));
    EXPECT_EQ(6, mem.GetRect().Width());
    delete taken;

    // ResetBmp builds a surface again.
    mem.ResetBmp(&other);
    ASSERT_NE(nullptr, mem.GetBitmap());
    EXPECT_EQ(8, mem.GetRect().Width());
}

TEST(MemoryDc, DetachBmpExHandsOutTheDrawingAndGoesOnWithAFreshSurface)
{
    DibSurface target(10, 10);
    RECT area{0, 0, 5, 5};
    egMemDC mem(target.dc(), &area);
    mem.FillBack(RGB(255, 0, 0));
    // Unlike DetachBmp, this leaves a new surface in place, so drawing can go on at once. The
    // returned bitmap belongs to the caller.
    GBitmap* drawn = mem.DetachBmpEx();
    ASSERT_NE(nullptr, drawn);
    EXPECT_EQ(kRed, BitmapPixel(drawn->GetSafeHandle(), 4, 4));
    ASSERT_NE(nullptr, mem.GetBitmap());
    EXPECT_NE(drawn->GetSafeHandle(), mem.GetBitmap()->GetSafeHandle());
    // Black drawn after the hand-over must reach only the new surface; the bitmap handed out stays
    // red.
    mem.FillBack(RGB(0, 0, 0));
    EXPECT_EQ(kRed, BitmapPixel(drawn->GetSafeHandle(), 1, 1));
    delete drawn;
}

TEST(MemoryDc, BorderDrawingRestoresPenAndBrush)
{
    DibSurface target(10, 10);
    RECT area{0, 0, 10, 8};
    egMemDC mem(target.dc(), &area);
    mem.FillBack(RGB(0, 0, 0));
    // The handles are noted before the call, because a pen or brush left selected could not be
    // deleted properly and would change later drawing.
    HGDIOBJ pen = GetCurrentObject(mem.GetSafeHdc(), OBJ_PEN);
    HGDIOBJ brush = GetCurrentObject(mem.GetSafeHdc(), OBJ_BRUSH);
    mem.FillAndDrawBoder(0);
    EXPECT_EQ(pen, GetCurrentObject(mem.GetSafeHdc(), OBJ_PEN));
    EXPECT_EQ(brush, GetCurrentObject(mem.GetSafeHdc(), OBJ_BRUSH));
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    EXPECT_EQ(shadow, mem.GetPixel(0, 0));
    // The surface is 10 x 8, so (9, 7) is its last pixel. The border lies inside the rectangle.
    EXPECT_EQ(shadow, mem.GetPixel(9, 7));
    // The interior was black before, so white here comes from the fill of FillAndDrawBoder.
    // DrawBoder below leaves the interior black.
    EXPECT_EQ(RGB(255, 255, 255), mem.GetPixel(4, 4));

    mem.FillBack(RGB(0, 0, 0));
    mem.DrawBoder();
    EXPECT_EQ(shadow, mem.GetPixel(0, 3));
    EXPECT_EQ(shadow, mem.GetPixel(9, 3));
    EXPECT_EQ(RGB(0, 0, 0), mem.GetPixel(4, 4));
}

TEST(MemoryDc, AnisotropicModeHalvesCoordinates)
{
    DibSurface target(20, 20);
    RECT area{0, 0, 20, 20};
    egMemDC mem(target.dc(), &area);
    mem.FillBack(RGB(255, 255, 255));
    // A scale of 50 to 100 halves logical units. The rectangle starts at 10 and is 20 wide, so it
    // runs from 10 / 2 = 5 up to 30 / 2 = 15, and 14 is the last red pixel.
    mem.SetAnisotropicMode(100, 50);
    mem.FillSolidRect(10, 10, 20, 20, RGB(255, 0, 0));
    // GetPixel takes logical coordinates, so the mapping has to go back to one unit per pixel
    // before single pixels are read.
    mem.SetMapMode(MM_TEXT);
    EXPECT_EQ(RGB(255, 0, 0), mem.GetPixel(5, 5));
    EXPECT_EQ(RGB(255, 0, 0), mem.GetPixel(14, 14));
    EXPECT_EQ(RGB(255, 255, 255), mem.GetPixel(15, 15));
    EXPECT_EQ(RGB(255, 255, 255), mem.GetPixel(4, 4));

    mem.SetAsAnisotropic();
    SIZE ext = mem.GetWindowExt();
    EXPECT_EQ(100, ext.cx);
    EXPECT_EQ(MM_ANISOTROPIC, mem.GetMapMode());
}

TEST(MemoryDc, CurrentBackgroundIsCopiedAndFilledFromAbove)
{
    DibSurface target(20, 20);
    target.Fill(kWhite);
    GDC t(target.dc());
    // The blue strip fills rows 0 to 4 and the red square starts at row 5, so the pixel above the
    // corner of the area is blue and the area itself is red.
    t.FillSolidRect(0, 0, 20, 5, RGB(0, 0, 255));
    t.FillSolidRect(5, 5, 10, 10, RGB(255, 0, 0));
    RECT area{5, 5, 15, 15};
    egMemDC mem(target.dc(), &area);
    // One call has three effects: the returned copy belongs to the caller, the memory surface
    // shows the old background, and the target area is painted over.
    GBitmap* copy = mem.UseCurrentBack(1, 1);
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(kRed, BitmapPixel(copy->GetSafeHandle(), 3, 3));
    EXPECT_EQ(RGB(255, 0, 0), mem.GetPixel(3, 3));
    EXPECT_EQ(0xFF0000FFu, target.Pixel(8, 8)); // filled with the pixel above the corner
    delete copy;
    // With both arguments 0 there is no copy to delete.
    EXPECT_EQ(nullptr, mem.UseCurrentBack(0, 0));
}

TEST(BitmapDc, CallersBitmapMovesIntoTheDetachedWrapper)
{
    DibSurface target(4, 4);
    GDC ref(target.dc());
    GBitmap mine;
    ASSERT_EQ(1, mine.CreateCompatibleBitmap(&ref, 4, 4));
    HBITMAP handle = mine.GetSafeHandle();
    GBitmap* out;
    {
        egBmpDC dc(&ref, &mine);
        dc.FillSolidRect(0, 0, 4, 4, RGB(255, 0, 0));
        // The detached wrapper takes over the handle itself, not a copy of the pixels, so the
        // caller's GBitmap has to end up empty or two objects would delete one handle.
        out = dc.DetachBmp();
    }
    ASSERT_NE(nullptr, out);
    EXPECT_EQ(handle, out->GetSafeHandle());
    EXPECT_EQ(nullptr, mine.GetSafeHandle()); // one owner
    EXPECT_EQ(kRed, BitmapPixel(handle, 1, 1));
    delete out;
    // GetObjectType gives 0 for a handle that no longer exists, so deleting the wrapper deleted
    // the bitmap.
    EXPECT_EQ(0u, GetObjectType(handle));
}

TEST(BitmapDc, LoadedBitmapIsOwnedUntilDetached)
{
    class Loader : public GBitmapLoader
    {
    public:
        HBITMAP LoadBitmap(UINT id) override { return id == 3 ? CreateBitmap(2, 2, 1, 32, nullptr) : nullptr; }
    } loader;
    // The loader pointer is shared by the whole program and this loader lives on the stack, so the
    // old pointer has to be put back before the test ends.
    GBitmapLoader* saved = GBitmapLoader::m_pInstace;
    GBitmapLoader::m_pInstace = &loader;
    {
        // A failed load selects nothing; the empty wrapper is handed out.
        egBmpDC failed(nullptr, 99u);
        // The wrapper exists even when the load failed. Callers have to test its handle, not only
        // the pointer, and still delete it.
        GBitmap* empty = failed.DetachBmp();
        ASSERT_NE(nullptr, empty);
        EXPECT_EQ(nullptr, empty->GetSafeHandle());
        delete empty;
    }
    HBITMAP kept;
    {
        egBmpDC dc(nullptr, 3u);
        GBitmap* out = dc.DetachBmp();
        ASSERT_NE(nullptr, out);
        // The handle is remembered so that its end can be checked once wrapper and context are
        // both gone.
        kept = out->GetSafeHandle();
        EXPECT_NE(nullptr, kept);
        delete out;
    }
    EXPECT_EQ(0u, GetObjectType(kept));
    GBitmapLoader::m_pInstace = saved;

    // FillBack copies a caller's bitmap through a temporary egBmpDC and leaves it the caller's.
    DibSurface target(4, 4);
    GDC ref(target.dc());
    GBitmap source;
    source.CreateCompatibleBitmap(&ref, 4, 4);
    {
        // Nothing is detached here, so the bitmap stays with source. The scope ends this context
        // first, because FillBack has to select the same bitmap into another one.
        egBmpDC paint(&ref, &source);
        paint.FillSolidRect(0, 0, 4, 4, RGB(255, 0, 0));
    }
    RECT area{0, 0, 4, 4};
    egMemDC mem(target.dc(), &area);
    mem.FillBack(&source);
    EXPECT_EQ(RGB(255, 0, 0), mem.GetPixel(2, 2));
    EXPECT_NE(nullptr, source.GetSafeHandle());
}
