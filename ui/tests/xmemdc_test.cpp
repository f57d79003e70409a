/*
 * Paints into the off-screen contexts xMemDC and xBmpDC and reads single pixels back. Target
 * stands in for a window with a white 200 x 100 surface; a buffer is filled, examined through
 * BufferRgb in its own coordinates starting at (0, 0), and then the surface is counted to see what
 * EndPaint brought across. The later tests follow the ownership of bitmaps: a detached one goes
 * into a unique_ptr, while one lent by the caller must survive the context that used it.
 */
#include "base/znocopy.h"
#include "ui/controls/xmemdc.h"
#include <gtest/gtest.h>
#include <memory>
#include "testsupport/testsupport.h"

namespace
{
// The surface's pixels carry an opaque alpha byte, so these constants do too; BufferRgb returns
// colours without it.
constexpr DWORD kWhite = 0xFFFFFFFF;
constexpr DWORD kRed = 0xFFFF0000;

// A window stand-in: a 200 x 100 DIB seen through a CDC that does not own its context.
class Target
{
public:
    Target()
    {
        surface.Fill(kWhite);
        dc.Attach(surface.dc());
    }
    // The context belongs to the surface. Without Detach the CDC's destructor would delete it as
    // well.
    ~Target() { dc.Detach(); }
    Z_NO_COPY(Target);

    DWORD Rgb(int x, int y) const { return surface.Pixel(x, y) & 0xFFFFFF; }

    // Declared before dc, so it exists when the constructor attaches its context and is still
    // there when dc is destroyed.
    testsupport::DibSurface surface{200, 100};
    CDC dc;
};

// What a buffer holds at (x, y), as 0xRRGGBB.
DWORD BufferRgb(CDC& buffer, int x, int y)
{
    // GetPixel returns red in the low byte; the result is turned round, so RGB(0, 128, 0) reads as
    // 0x008000. Keep the point inside the buffer: outside it GetPixel gives CLR_INVALID, which
    // would come out as white.
    COLORREF c = buffer.GetPixel(x, y);
    return (DWORD)GetRValue(c) << 16 | (DWORD)GetGValue(c) << 8 | GetBValue(c);
}
} // namespace

TEST(MemDC, EndPaintCopiesTheBufferToExactlyItsArea)
{
    Target target;
    RECT area{10, 20, 110, 70};
    {
        xMemDC buffer(&target.dc, &area);
        EXPECT_EQ(zRect(0, 0, 100, 50), buffer.GetBmpRect());
        EXPECT_EQ(zRect(10, 20, 110, 70), buffer.GetRect());
        buffer.FillBack(RGB(255, 0, 0));
        EXPECT_EQ(0, target.surface.CountNot(kWhite)) << "nothing before EndPaint";
        buffer.EndPaint(SRCCOPY);
    }
    // Taken together, the two counts show that nothing fell outside: 5000 red pixels in the area
    // and 5000 changed pixels on the whole surface.
    EXPECT_EQ(100 * 50, target.surface.Count(kRed, 10, 20, 110, 70));
    EXPECT_EQ(100 * 50, target.surface.CountNot(kWhite));
    target.surface.SavePng(testsupport::OutputDir() + "/memdc_endpaint.png");

    target.surface.Fill(kWhite);
    {
        xMemDC dropped(&target.dc, &area);
        dropped.FillBack(RGB(0, 0, 255));
    }
    EXPECT_EQ(0, target.surface.CountNot(kWhite)) << "a buffer dropped without EndPaint changes nothing";
}

TEST(MemDC, ANullAreaCoversTheClipBoxAndEmptyBuffersDrawNothing)
{
    Target target;
    // With no area given the buffer takes the target's clip box, here the whole surface.
    xMemDC whole(&target.dc, nullptr);
    EXPECT_EQ(zRect(0, 0, 200, 100), whole.GetRect());

    // With neither a target nor an area there is no context at all. The calls that follow must do
    // nothing and report null or 0.
    xMemDC empty(nullptr, nullptr);
    EXPECT_EQ(nullptr, empty.GetSafeHdc());
    empty.FillBack(RGB(1, 2, 3));
    empty.EndPaint(SRCCOPY);
    EXPECT_EQ(nullptr, empty.UseCurrentBack(TRUE, FALSE));
    RECT small{0, 0, 5, 5};
    EXPECT_EQ(0, empty.Resize(&small));

    // Without a target the buffer is made against the display and is never copied anywhere.
    RECT area{0, 0, 30, 20};
    xMemDC detached(nullptr, &area);
    ASSERT_NE(nullptr, detached.GetSafeHdc());
    detached.FillBack(RGB(0, 128, 0));
    // (29, 19) is the last pixel of a 30 x 20 buffer, so the fill reached the far corner.
    EXPECT_EQ(0x008000u, BufferRgb(detached, 29, 19));
    EXPECT_EQ(nullptr, detached.UseCurrentBack(TRUE, FALSE));

    // Left equals right, so the area has no width and there is nothing to copy.
    RECT flat{10, 10, 10, 40};
    xMemDC zero(&target.dc, &flat);
    zero.FillBack(RGB(255, 0, 0));
    zero.EndPaint(SRCCOPY);
    EXPECT_EQ(0, target.surface.CountNot(kWhite));
}

TEST(MemDC, ResizeKeepsThePixelsOnlyForTheSameSize)
{
    Target target;
    RECT area{0, 0, 40, 30};
    xMemDC buffer(&target.dc, &area);
    buffer.FillBack(RGB(255, 0, 0));

    // Still 40 x 30, only elsewhere: the red stays in the buffer and EndPaint copies it to the new
    // place.
    RECT moved{50, 10, 90, 40};
    EXPECT_EQ(1, buffer.Resize(&moved));
    EXPECT_EQ(zRect(50, 10, 90, 40), buffer.GetRect());
    EXPECT_EQ(0xFF0000u, BufferRgb(buffer, 39, 29));
    buffer.EndPaint(SRCCOPY);
    EXPECT_EQ(40 * 30, target.surface.Count(kRed, 50, 10, 90, 40));

    RECT larger{0, 0, 60, 50};
    EXPECT_EQ(1, buffer.Resize(&larger));
    EXPECT_EQ(zRect(0, 0, 60, 50), buffer.GetBmpRect());
    // After a change of size the old pixels are not to be relied on, so the buffer is filled anew
    // before it is read.
    buffer.FillBack(RGB(0, 0, 255));
    EXPECT_EQ(0x0000FFu, BufferRgb(buffer, 59, 49));

    RECT reset{0, 0, 10, 10};
    buffer.ResetBmp(&reset);
    EXPECT_EQ(zRect(0, 0, 10, 10), buffer.GetRect());
    buffer.FillBack(RGB(0, 255, 0));
    EXPECT_EQ(0x00FF00u, BufferRgb(buffer, 9, 9));
}

TEST(MemDC, UseCurrentBackStartsFromWhatTheWindowShows)
{
    Target target;
    // In window coordinates. The buffer's area starts at (10, 20), so the green lies at (10, 10)
    // to (30, 30) inside it; buffer pixel (15, 15) is window pixel (25, 35).
    RECT green{20, 30, 40, 50};
    target.dc.FillSolidRect(&green, RGB(0, 255, 0));
    RECT area{10, 20, 110, 70};
    xMemDC buffer(&target.dc, &area);
    // TRUE as the first argument asks for a separate bitmap of the background, which the caller
    // must delete.
    std::unique_ptr<CBitmap> copy(buffer.UseCurrentBack(TRUE, FALSE));
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(0x00FF00u, BufferRgb(buffer, 15, 15));
    EXPECT_EQ(0xFFFFFFu, BufferRgb(buffer, 0, 0));
    {
        xBmpDC copied(&target.dc, copy.get());
        EXPECT_EQ(0x00FF00u, BufferRgb(copied, 15, 15));
        EXPECT_EQ(0xFFFFFFu, BufferRgb(copied, 99, 49));
    }

    // fillBack paints the area's rectangle in the colour of the window's pixel (0, 0).
    target.dc.SetPixel(0, 0, RGB(0, 0, 255));
    RECT atOrigin{0, 0, 50, 50};
    xMemDC filled(&target.dc, &atOrigin);
    EXPECT_EQ(nullptr, filled.UseCurrentBack(FALSE, TRUE));
    // This window pixel is green, and the buffer starts at the origin, so blue here proves that
    // the fill covered the whole area and not just empty parts.
    EXPECT_EQ(0x0000FFu, BufferRgb(filled, 25, 35));

    // FillBack from a bitmap copies it over the buffer.
    xMemDC again(&target.dc, &area);
    again.FillBack(copy.get());
    EXPECT_EQ(0x00FF00u, BufferRgb(again, 15, 15));
}

TEST(MemDC, BordersAndAnisotropicScaling)
{
    Target target;
    RECT area{0, 0, 20, 10};
    xMemDC buffer(&target.dc, &area);
    buffer.FillBack(RGB(0, 0, 0));
    // Draws a light grey edge one pixel wide round a white inside; DrawBoder then draws over the
    // edge in the system's shadow colour.
    buffer.FillAndDrawBoder(FALSE);
    EXPECT_EQ(0xD7D7D7u, BufferRgb(buffer, 0, 0));
    EXPECT_EQ(0xD7D7D7u, BufferRgb(buffer, 19, 9));
    EXPECT_EQ(0xFFFFFFu, BufferRgb(buffer, 10, 5));
    buffer.DrawBoder();
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    EXPECT_EQ((DWORD)GetRValue(shadow) << 16 | (DWORD)GetGValue(shadow) << 8 | GetBValue(shadow),
              BufferRgb(buffer, 19, 0));

    RECT big{0, 0, 60, 60};
    xMemDC scaled(&target.dc, &big);
    scaled.FillBack(RGB(255, 255, 255));
    // One unit becomes two pixels, so the 10 x 10 square drawn next covers 20 x 20 on the target.
    scaled.SetAnisotropicMode(1, 2);
    RECT square{0, 0, 10, 10};
    scaled.FillSolidRect(&square, RGB(255, 0, 0));
    scaled.SetAsAnisotropic();
    scaled.EndPaint(SRCCOPY);
    EXPECT_EQ(20 * 20, target.surface.Count(kRed, 0, 0, 60, 60)) << "twice the size";
}

TEST(MemDC, DetachedBitmapsBelongToTheCaller)
{
    Target target;
    RECT area{0, 0, 30, 20};
    xMemDC buffer(&target.dc, &area);
    buffer.FillBack(RGB(255, 0, 0));
    // DetachBmpEx hands over the bitmap and gives the buffer a new one, so painting goes on.
    // DetachBmp below leaves it with none, and after that both return null.
    std::unique_ptr<CBitmap> first(buffer.DetachBmpEx());
    ASSERT_NE(nullptr, first);
    buffer.FillBack(RGB(0, 0, 255));
    EXPECT_EQ(0x0000FFu, BufferRgb(buffer, 5, 5)) << "the buffer goes on with a new bitmap";
    std::unique_ptr<CBitmap> second(buffer.DetachBmp());
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(nullptr, buffer.DetachBmp());
    EXPECT_EQ(nullptr, buffer.DetachBmpEx());
    // The first bitmap is still red although the buffer was painted blue since. A bitmap can be
    // selected into only one context at a time, so this also needs the buffer to have let go of
    // it.
    xBmpDC red(&target.dc, first.get());
    EXPECT_EQ(0xFF0000u, BufferRgb(red, 5, 5));
}

TEST(BmpDC, DetachBmpGivesBackTheSelectedBitmapAndOnlyOwnedOnesChangeHands)
{
    Target target;
    CBitmap mine;
    ASSERT_TRUE(mine.CreateCompatibleBitmap(&target.dc, 8, 8));
    {
        xBmpDC dc(&target.dc, &mine);
        // Detaching returns the very pointer that was passed in, once; a unique_ptr here would
        // delete a bitmap that lives on the stack.
        EXPECT_EQ(&mine, dc.DetachBmp()) << "the caller's bitmap, still the caller's";
        EXPECT_EQ(nullptr, dc.DetachBmp());
    }
    {
        // The same through a bare HDC. The blue pixel is written into the caller's bitmap and read
        // again below through another object.
        xBmpDC dc(target.dc.GetSafeHdc(), &mine);
        dc.SetPixel(1, 1, RGB(0, 0, 255));
        EXPECT_EQ(0x0000FFu, BufferRgb(dc, 1, 1));
    }
    // The object dies without DetachBmp: the caller's bitmap survives it.
    xBmpDC reread(static_cast<CDC*>(nullptr), &mine);
    EXPECT_EQ(0x0000FFu, BufferRgb(reread, 1, 1));

    // A missing resource leaves the object without a bitmap.
    xBmpDC missing(&target.dc, 65000u);
    // The load failed, so there is nothing to give back.
    EXPECT_EQ(nullptr, missing.DetachBmp());
}

TEST(BmpDC, ALoadedBitmapIsOwnedUntilDetached)
{
    // A 2 x 2 packed DIB of 24 bits, all pure blue (rows padded to 8 bytes).
    static const BYTE dib[] = {40, 0, 0,   0, 2, 0,   0, 0, 2, 0, 0,   0, 1, 0,   24, 0, 0, 0, 0,
                               0,  0, 0,   0, 0, 0,   0, 0, 0, 0, 0,   0, 0, 0,   0,  0, 0, 0, 0,
                               0,  0, 255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255, 0,  0, 0, 0};
    const PlatformResource resources[] = {{RT_BITMAP, MAKEINTRESOURCEW(700), dib, sizeof(dib)}};
    HMODULE module = AfxGetResourceHandle();
    // Must come before the objects below, which look up number 700 when they are constructed.
    ASSERT_TRUE(PlatformRegisterResources(module, resources, 1));
    Target target;
    {
        // Deleted with the object (ASan watches for a leak or a double delete).
        xBmpDC kept(&target.dc, 700u);
        EXPECT_EQ(0x0000FFu, BufferRgb(kept, 1, 1));
    }
    // Declared before reread, so the bitmap is deleted only after the context that has it selected
    // is gone.
    std::unique_ptr<CBitmap> taken;
    {
        xBmpDC dc(&target.dc, 700u);
        // From here on the unique_ptr owns the bitmap, and dc must no longer delete it at the end
        // of the block.
        taken.reset(dc.DetachBmp());
        ASSERT_NE(nullptr, taken);
        EXPECT_EQ(nullptr, dc.DetachBmp()) << "handed over once";
    }
    xBmpDC reread(&target.dc, taken.get());
    EXPECT_EQ(0x0000FFu, BufferRgb(reread, 0, 0)) << "the caller's bitmap outlives the object";
    // Takes the resource out again, so number 700 does not stay registered for other tests.
    PlatformUnregisterResources(module);
}
