// Pictures coloured by their display attributes: opacity, tint, filters, and when a held map
// still matches the display.
#include <gtest/gtest.h>

#include <vector>

#include "document/brushes/esbufmap.h"
#include "document/core/escolorset.h"
#include "document/core/espagerender.h"
#include "document/style/escolorscheme.h"
#include <winrand.h>

namespace
{
// A 4 x 4 test picture: every pixel a different colour, opaque or each of a different alpha.
Gdiplus::ARGB Source(int x, int y, bool translucent = false)
{
    // The steps of 20 and 7 give sixteen different alphas, from 255 at (0,0) down to 255 - 60 - 21
    // = 174 at (3,3), so the cast to a byte never wraps.
    const BYTE a = translucent ? (BYTE)(255 - x * 20 - y * 7) : 255;
    // No channel leaves the byte range either: red reaches 189, green 215, and blue falls no lower
    // than 200 - 90 - 33 = 77. A picture much larger than 4 x 4 would need smaller steps.
    const BYTE r = (BYTE)(x * 60 + y * 3), g = (BYTE)(y * 70 + 5), b = (BYTE)(200 - x * 30 - y * 11);
    return ((Gdiplus::ARGB)a << 24) | ((Gdiplus::ARGB)r << 16) | ((Gdiplus::ARGB)g << 8) | b;
}

Gdiplus::Bitmap* TestBitmap(bool translucent = false)
{
    auto* bitmap = new Gdiplus::Bitmap(4, 4, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 4; x++)
            bitmap->SetPixel(x, y, Gdiplus::Color(Source(x, y, translucent)));
    return bitmap;
}

Gdiplus::ARGB Pixel(const esBufMap& map, int x, int y)
{
    // Reads whatever bitmap the map holds at this moment, so it shows coloured pixels only when
    // called after Build.
    Gdiplus::Color c;
    map.GetBitmap()->GetPixel(x, y, &c);
    return c.GetValue();
}

int Ch(Gdiplus::ARGB v, int shift)
{
    // Shift 24 takes alpha, 16 red, 8 green and 0 blue.
    return (int)((v >> shift) & 0xFF);
}

ES_IMAGE_ATTRIB Attrib(DWORD flags, DWORD color)
{
    ES_IMAGE_ATTRIB a;
    a.flags = flags;
    a.color = color;
    return a;
}
} // namespace

TEST(PictureColouring, NeutralAttributesLeaveEveryPixelAsItWas)
{
    for (bool translucent : {false, true})
    {
        esBufMap map(TestBitmap(translucent));
        // Taken with the other tests, the flags hold the filter in the top byte, then brightness,
        // then contrast, with the tone bits in the low byte. 0x80 is the neutral middle of
        // brightness and contrast.
        const ES_IMAGE_ATTRIB neutral = Attrib(0x00808000, 0);
        map.Build(&neutral, 255);
        for (int y = 0; y < 4; y++)
            for (int x = 0; x < 4; x++)
                EXPECT_EQ(Source(x, y, translucent), Pixel(map, x, y)) << x << "," << y;
    }
}

TEST(PictureColouring, OpacityScalesEveryAlphaAndNothingElse)
{
    esBufMap map(TestBitmap(true));
    const ES_IMAGE_ATTRIB neutral = Attrib(0x00808000, 0);
    map.Build(&neutral, 128);
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 4; x++)
        {
            const Gdiplus::ARGB was = Source(x, y, true), now = Pixel(map, x, y);
            // The division truncates: alpha 248 at (0,1) gives 248 * 128 / 255 = 124. The colour
            // bits are compared separately, so a result premultiplied by the new alpha would fail.
            const int alpha = Ch(was, 24) * 128 / 255;
            EXPECT_EQ(alpha, Ch(now, 24)) << x << "," << y;
            EXPECT_EQ(was & 0xFFFFFF, now & 0xFFFFFF) << x << "," << y;
        }
}

TEST(PictureColouring, GreyFilterUsesTheExactWeightsAndBlackAndWhiteCutsAt160)
{
    esBufMap grey(TestBitmap());
    const ES_IMAGE_ATTRIB filter1 = Attrib(0x01808000, 0);
    grey.Build(&filter1, 255);
    esBufMap bw(TestBitmap());
    // Filter 5 with contrast and brightness bytes that would change every pixel: none apply
    // after the threshold.
    const ES_IMAGE_ATTRIB filter5 = Attrib(0x05C04000, 0);
    bw.Build(&filter5, 255);
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 4; x++)
        {
            const Gdiplus::ARGB s = Source(x, y);
            // Whole-number weights with a truncating division: pixel (1,1) is 63, 75, 159, which
            // gives 8064 / 100 = 80. The comparison is exact, so floating-point weights that round
            // differently would fail.
            const int g = (30 * Ch(s, 16) + 59 * Ch(s, 8) + 11 * Ch(s, 0)) / 100;
            EXPECT_EQ((s & 0xFF000000) | (DWORD)(g << 16 | g << 8 | g), Pixel(grey, x, y)) << x << "," << y;
            // Contrast 0x40 and brightness 0xC0 first: v' = (v - 63) * 64 / 128 + 192.
            int v[3];
            for (int c = 0; c < 3; c++)
                v[c] = (Ch(s, 16 - 8 * c) - 63) * 64 / 128 + 192;
            // The threshold looks at the adjusted channels, not the source. Pixel (1,1) is 63, 75,
            // 159 and becomes 192, 198, 240, whose level 200 is above 160 and so turns white; its
            // unadjusted grey of 80 would have turned black.
            const int level = (30 * v[0] + 59 * v[1] + 11 * v[2]) / 100 <= 160 ? 0 : 255;
            EXPECT_EQ((s & 0xFF000000) | (DWORD)(level << 16 | level << 8 | level), Pixel(bw, x, y)) << x << "," << y;
        }
}

TEST(PictureColouring, TintReferencesResolveAndDarkeningKeepsFortyPercent)
{
    esColorScheme scheme;
    const ES_IMAGE_ATTRIB fixed = Attrib(0x00808000, 14);
    // A colour of 14 is a reference that the scheme turns into an opaque value. Build with a
    // scheme has to resolve it the same way, which GetTint shows below.
    EXPECT_EQ(0xFF1F487Du, esBufMap::MackIndependentAttrib(&scheme, &fixed).color);
    esBufMap map(TestBitmap());
    map.Build(&scheme, &fixed, 255);
    EXPECT_EQ(0xFF1F487Du, map.GetTint());

    // Tone mode 1 on a white tint: a grey level L becomes the tint table's entry 40 L / 100,
    // which for a colourless tint is that grey.
    const ES_IMAGE_ATTRIB darken = Attrib(0x00808001, 0xFFFFFFFF);
    esBufMap dark(TestBitmap());
    dark.Build(&scheme, &darken, 255);
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 4; x++)
        {
            const Gdiplus::ARGB s = Source(x, y);
            // Both divisions truncate, in this order: pixel (1,1) has grey 80, and 80 * 40 / 100 =
            // 32. The comparison allows one level of difference for the trip through the tint
            // table.
            const int l = (30 * Ch(s, 16) + 59 * Ch(s, 8) + 11 * Ch(s, 0)) / 100 * 40 / 100;
            const Gdiplus::ARGB got = Pixel(dark, x, y);
            EXPECT_NEAR(l, Ch(got, 16), 1) << x << "," << y;
            EXPECT_EQ(Ch(got, 16), Ch(got, 0));
            EXPECT_EQ(Ch(s, 24), Ch(got, 24));
        }
}

TEST(PictureColouring, AHeldMapStopsMatchingWhenTheDisplayExchangesWithATone)
{
    DWORD colours[12];
    // The colour set and its exchange setting are shared by the whole process, so the setting
    // found here is kept and put back on the last line. The checks between are EXPECTs, which do
    // not leave the test early and skip that.
    const int swap = esColorSet::GetColors(colours);
    esPageRender render(static_cast<eg_graphics::egGraphics*>(nullptr), nullptr, 1, 1);
    const ES_IMAGE_ATTRIB toned = Attrib(0x00808001, 3);
    esBufMap map(TestBitmap());
    esColorSet::SetColors(colours, 12, 0);
    map.Build(&render, &toned, 200);
    EXPECT_EQ(1, map.CheckColoration(&render, &toned, 200));
    // The opacity belongs to what is matched: a map built at 200 does not serve a request for 201.
    EXPECT_EQ(0, map.CheckColoration(&render, &toned, 201));
    esColorSet::SetColors(colours, 12, 1);
    EXPECT_EQ(0, map.CheckColoration(&render, &toned, 200));
    // Without a tone mode the exchange does not matter.
    const ES_IMAGE_ATTRIB plain = Attrib(0x00808000, 3);
    esBufMap other(TestBitmap());
    // Built while the exchange is still on and checked after it is turned off, so a match here
    // shows that the setting was ignored.
    other.Build(&render, &plain, 255);
    esColorSet::SetColors(colours, 12, 0);
    EXPECT_EQ(1, other.CheckColoration(&render, &plain, 255));
    esColorSet::SetColors(colours, 12, swap);
}

TEST(PictureColouring, IndependentAttributesAreValuesNotASharedRecord)
{
    esColorScheme scheme;
    const ES_IMAGE_ATTRIB a = Attrib(0x00808009, 14), b = Attrib(0x00808000, 0xFF112233);
    const ES_IMAGE_ATTRIB ra = esBufMap::MackIndependentAttrib(&scheme, &a);
    const ES_IMAGE_ATTRIB rb = esBufMap::MackIndependentAttrib(&scheme, &b);
    // The first result is examined only after the second call. Were both answers kept in one
    // shared record, this colour would already read 0xFF112233.
    EXPECT_EQ(0xFF1F487Du, ra.color);
    EXPECT_EQ(0x00808009u, ra.flags) << "tone mode 1 with the request and no exchange keeps bit 3";
    EXPECT_EQ(0xFF112233u, rb.color);
}

TEST(PictureColouring, DiffusionIsTheSameOnEveryMachine)
{
    std::vector<Gdiplus::ARGB> first;
    for (int run = 0; run < 2; run++)
    {
        // The generator is reseeded before each run because its state carries over from one call
        // to the next; without that the second run would continue the sequence and scatter the
        // pixels differently.
        PlatformSrand(7);
        esBufMap map(TestBitmap());
        const ES_IMAGE_ATTRIB diffuse = Attrib(0x06808000, 0);
        map.Build(&diffuse, 255);
        std::vector<Gdiplus::ARGB> pixels;
        for (int y = 0; y < 4; y++)
            for (int x = 0; x < 4; x++)
                pixels.push_back(Pixel(map, x, y));
        if (run == 0)
            first = pixels;
        else
            EXPECT_EQ(first, pixels);
    }
    // Two equal runs show only that the result repeats within this process. The known first
    // numbers from seed 1 pin the sequence itself.
    PlatformSrand(1);
    EXPECT_EQ(41, PlatformRand()) << "the runtime's sequence from seed 1";
    EXPECT_EQ(18467, PlatformRand());
}

TEST(ColourAdjustment, HueTurnsBySextantsSaturationTowardGreyAndGreysStay)
{
    // Colour, hue, saturation, expected: a third and two thirds of a turn move pure red to green
    // and blue, the sextants between mix in the middle value; full desaturation gives the
    // lightness grey; greys never change; a hue turned far below a full turn keeps the colour's
    // own order.
    struct Case
    {
        BYTE r, g, b;
        int hue, saturation;
        BYTE er, eg, eb;
    };
    const Case cases[] = {
        {255, 0, 0, 120, 0, 0, 255, 0},       {255, 0, 0, 240, 0, 0, 0, 255},
        {255, 0, 0, 0, 0, 255, 0, 0},         {200, 100, 50, 0, -255, 125, 125, 125},
        {90, 90, 90, 77, 200, 90, 90, 90},    {255, 0, 0, 60, 0, 254, 255, 0},
        {255, 0, 0, 180, 0, 0, 254, 255},     {255, 0, 0, 300, 0, 255, 0, 254},
        {255, 0, 0, -1000, 0, 255, 0, 0},
    };
    for (const Case& c : cases)
    {
        // The colours are adjusted in place, so each case works on copies. In the desaturated case
        // 200, 100, 50 the grey is the middle of the largest and smallest channel: (200 + 50) / 2
        // = 125.
        BYTE r = c.r, g = c.g, b = c.b;
        esBufMap::SetHueAndSaturation(r, g, b, c.hue, c.saturation);
        EXPECT_EQ(c.er, r) << c.hue << " " << c.saturation;
        EXPECT_EQ(c.eg, g) << c.hue << " " << c.saturation;
        EXPECT_EQ(c.eb, b) << c.hue << " " << c.saturation;
    }
}

TEST(ColourAdjustment, BitmapAdjustmentTurnsColoursAndBrightensEveryPixel)
{
    Gdiplus::Bitmap bitmap(2, 1, Gdiplus::PixelFormat32bppARGB);
    bitmap.SetPixel(0, 0, Gdiplus::Color(0xFFFF0000));
    bitmap.SetPixel(1, 0, Gdiplus::Color(0xFF808080));
    // The bitmap is changed in place, and the brightness step further down works on this result.
    // The grey pixel starts that step at 0x80 because turning the hue left it alone.
    esBufMap::GdipHSBAdjustment(&bitmap, 120, 0, 0);
    Gdiplus::Color c;
    bitmap.GetPixel(0, 0, &c);
    EXPECT_EQ(0xFF00FF00u, c.GetValue());
    bitmap.GetPixel(1, 0, &c);
    EXPECT_EQ(0xFF808080u, c.GetValue());
    // Brightness 50 %: 127 is added in 256ths of the distance to white.
    esBufMap::GdipHSBAdjustment(&bitmap, 0, 0, 50);
    bitmap.GetPixel(1, 0, &c);
    // 127 * 127 = 16129, shifted right by 8 gives 63, so the grey goes from 128 to 191.
    const int v = 0x80 + ((127 * (255 - 0x80)) >> 8);
    EXPECT_EQ(0xFF000000u | (DWORD)(v << 16 | v << 8 | v), c.GetValue());
}
