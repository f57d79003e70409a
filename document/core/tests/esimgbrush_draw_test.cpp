// Drawing picture and texture brushes on an off-screen surface: when the adjusted copy of the
// picture is built, kept and dropped, and what reaches the pixels.
#include <gtest/gtest.h>

#include "document/brushes/esbrush.h"
#include "document/brushes/esimagemodifiers.h"
#include "document/core/esdtimg.h"
#include "document/core/espagerender.h"
#include "document/core/esrender.h"
#include "document/testing/picturebrush_fixture.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"

#include <memory>

namespace
{
using picturebrush::HalvesPicture;
using picturebrush::PictureCanvas;

std::unique_ptr<eg_graphics::egPath> Box(int left, int top, int w, int h)
{
    auto path = std::make_unique<eg_graphics::egPath>();
    path->AddRectangle(Gdiplus::Rect(left, top, w, h));
    return path;
}
} // namespace

// Plain pictures are drawn as they are; a changed transparency builds a copy that the next
// drawing reuses; an attribute change drops it; tool mode never keeps one.
TEST(ImageBrushDraw, TheAdjustedCopyIsBuiltOnlyWhenNeededAndReused)
{
    esPicBrush brush(HalvesPicture());
    auto box = Box(0, 0, 80, 40);
    PictureCanvas canvas;
    canvas.Draw([&](esRender* r) { brush.FillPath(r, nullptr, *box, 100); });
    EXPECT_EQ(nullptr, brush.GetPrepared());

    brush.SetTransparency(254);
    canvas.Draw([&](esRender* r) { brush.FillPath(r, nullptr, *box, 100); });
    const esBufMap* first = brush.GetPrepared();
    ASSERT_NE(nullptr, first);
    canvas.Draw([&](esRender* r) { brush.FillPath(r, nullptr, *box, 100); });
    EXPECT_EQ(first, brush.GetPrepared());

    esImageModifiers mods(&brush);
    ASSERT_EQ(1, mods.SetBright(20));
    EXPECT_EQ(nullptr, brush.GetPrepared());

    esPicBrush tool(HalvesPicture());
    tool.SetTransparency(128);
    for (int i = 0; i < 2; i++)
    {
        canvas.Draw([&](esRender* r) { tool.FillPath(r, nullptr, *box, 100); }, true);
        EXPECT_EQ(nullptr, tool.GetPrepared());
    }
}

// The picture is stretched over the fill; half transparency over white lightens it, and the
// texture repeats the picture's tiles.
TEST(ImageBrushDraw, PicturesAndTexturesReachThePixels)
{
    esPicBrush picture(HalvesPicture());
    auto box = Box(0, 0, 80, 40);
    PictureCanvas plain;
    plain.Draw([&](esRender* r) { picture.FillPath(r, nullptr, *box, 100); });
    EXPECT_TRUE(testsupport::NearColor(plain.dib.Pixel(10, 20), 0xFFFF0000, 8));
    EXPECT_TRUE(testsupport::NearColor(plain.dib.Pixel(70, 20), 0xFF0000FF, 8));

    picture.SetTransparency(128);
    PictureCanvas faded;
    faded.Draw([&](esRender* r) { picture.FillPath(r, nullptr, *box, 100); });
    EXPECT_TRUE(testsupport::NearColor(faded.dib.Pixel(10, 20), 0xFFFF7F7F, 12));

    // Scale 0.01 at the image scale of 100: one unit a picture pixel, 8-unit tiles from the
    // offset point (2, 0): red, then blue, every 8 units.
    esTextureBrush texture(HalvesPicture(), 0.01f);
    texture.SetOffset(2, 0);
    PictureCanvas tiles;
    tiles.Draw([&](esRender* r) { texture.FillPath(r, nullptr, *box, 100); });
    for (int x : {3, 11, 19, 35})
        EXPECT_TRUE(testsupport::NearColor(tiles.dib.Pixel(x, 5), 0xFFFF0000, 8)) << x;
    for (int x : {1, 7, 15, 23, 39})
        EXPECT_TRUE(testsupport::NearColor(tiles.dib.Pixel(x, 5), 0xFF0000FF, 8)) << x;

    // Scale 0.05: 5 units a pixel, so the first red half spans 2 to 22 and blue follows to 42.
    esTextureBrush coarse(HalvesPicture(), 0.05f);
    coarse.SetOffset(2, 0);
    PictureCanvas big;
    big.Draw([&](esRender* r) { coarse.FillPath(r, nullptr, *box, 100); });
    EXPECT_TRUE(testsupport::NearColor(big.dib.Pixel(12, 5), 0xFFFF0000, 8));
    EXPECT_TRUE(testsupport::NearColor(big.dib.Pixel(32, 5), 0xFF0000FF, 8));
    EXPECT_TRUE(testsupport::NearColor(big.dib.Pixel(52, 5), 0xFFFF0000, 8));
}
