// Where picture and texture brushes put their picture: a rectangle's placement modes, the widened
// fill of an outline, every wrap mode of a texture, the picture-size matrix, cropping to the
// visible part and the scene's bitmap brushes. Pictures in test-output/brushes.
#include <gtest/gtest.h>

#include "document/brushes/esbrush.h"
#include "document/brushes/esimageplace.h"
#include "document/core/esdtimg.h"
#include "document/core/espagerender.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/scene/srcimage.h"
#include "document/style/esimagesheet.h"
#include "document/style/esstylesheet.h"
#include "document/testing/picturebrush_fixture.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
const DWORD kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

using picturebrush::HalvesBitmap;
using picturebrush::HalvesPicture;
using picturebrush::PictureCanvas;

std::string BrushPicturePath(const char* name)
{
    const std::string dir = testsupport::OutputDir() + "/brushes";
    std::filesystem::create_directories(dir);
    return dir + "/" + name;
}

void SetMode(esImgBrush& brush, DWORD mode)
{
    ES_IMAGE_ATTRIB* a = brush.GetImageAttrib();
    a->flags = (a->flags & ~0xE0u) | (mode << 5);
}
} // namespace

// Placement mode 0 stretches the picture over the rectangle; fit (2) keeps its square shape in
// the middle; fill (1) shows the middle part; the fill rectangle is left as it was.
TEST(ImageBrushPlace, RectanglesPlaceThePictureByTheModeBits)
{
    esPicBrush brush(HalvesPicture());
    brush.SetDestRect(1, 2, 3, 4);
    RECT all{0, 0, 80, 40};
    PictureCanvas stretched;
    stretched.Draw([&](esRender* r) { brush.FillRect(r, &all); });
    EXPECT_TRUE(stretched.Is(5, 20, kRed));
    EXPECT_TRUE(stretched.Is(75, 20, kBlue));
    EXPECT_EQ(brush.GetRect().right, 3) << "the fill rectangle is not the drawn one";

    SetMode(brush, 2);
    PictureCanvas fit;
    fit.Draw([&](esRender* r) { brush.FillRect(r, &all); });
    EXPECT_TRUE(fit.Is(10, 20, kWhite)) << "left of the centred square";
    EXPECT_TRUE(fit.Is(25, 20, kRed));
    EXPECT_TRUE(fit.Is(55, 20, kBlue));
    EXPECT_TRUE(fit.Is(70, 20, kWhite));

    // Fill crops the picture's middle rows: the whole width still shows both halves.
    SetMode(brush, 1);
    PictureCanvas filled;
    filled.Draw([&](esRender* r) { brush.FillRect(r, &all); });
    EXPECT_TRUE(filled.Is(5, 20, kRed));
    EXPECT_TRUE(filled.Is(75, 20, kBlue));

    // An empty rectangle is refused by the placement: nothing drawn.
    RECT none{10, 10, 10, 30};
    PictureCanvas empty;
    empty.Draw([&](esRender* r) { brush.FillRect(r, &none); });
    EXPECT_EQ(0, empty.dib.CountNot(kWhite));
    stretched.dib.SavePng(BrushPicturePath("picture-fills.png"));
}

// The fill rectangle places the picture inside the outline; an outline drawn with a half width
// widens it on every side; the brush's transform moves it.
TEST(ImageBrushPlace, OutlinesAndWidenedOutlinesStretchOverTheFillRectangle)
{
    esPicBrush brush(HalvesPicture());
    brush.SetDestRect(20, 10, 60, 30);
    eg_graphics::egPath box;
    box.AddRectangle(Gdiplus::Rect(0, 0, 80, 40));
    PictureCanvas filled;
    filled.Draw([&](esRender* r) { brush.FillPath(r, nullptr, box, 100); });
    EXPECT_TRUE(filled.Is(12, 20, kWhite));
    EXPECT_TRUE(filled.Is(22, 20, kRed));
    EXPECT_TRUE(filled.Is(58, 20, kBlue));
    EXPECT_TRUE(filled.Is(40, 5, kWhite));

    PictureCanvas widened;
    widened.Draw([&](esRender* r) { brush.DrawPath(r, nullptr, 10, box, 100); });
    EXPECT_TRUE(widened.Is(12, 20, kRed));
    EXPECT_TRUE(widened.Is(68, 20, kBlue));
    EXPECT_TRUE(widened.Is(25, 2, kRed)) << "above the fill rectangle";

    const float moved[6] = {1, 0, 0, 1, 10, 0};
    brush.SetMatrixElements(moved);
    PictureCanvas shifted;
    shifted.Draw([&](esRender* r) { brush.FillPath(r, nullptr, box, 100); });
    EXPECT_TRUE(shifted.Is(25, 20, kWhite));
    EXPECT_TRUE(shifted.Is(32, 20, kRed));
    EXPECT_TRUE(shifted.Is(68, 20, kBlue));
}

// An 8 x 8 picture, one unit a pixel: the second tile in x is the first mirrored in FlipX and
// FlipXY, the second in y mirrored in FlipY and FlipXY; clamp draws the picture once.
TEST(ImageBrushPlace, TexturesTileInEveryWrapMode)
{
    struct Case
    {
        DWORD mode;
        DWORD secondTileLeftEdge; // x 9, y 2: just inside the second tile across
        DWORD secondRowLeftEdge;  // x 1, y 10: the second tile down
    };
    const Case cases[] = {
        {0, kRed, kRed}, {1, kBlue, kRed}, {2, kRed, kRed}, {3, kBlue, kRed}, {4, kWhite, kWhite},
    };
    testsupport::DibSurface sheet(5 * 44, 24);
    sheet.Fill(kWhite);
    eg_graphics::egPath box;
    box.AddRectangle(Gdiplus::Rect(0, 0, 40, 20));
    for (const Case& c : cases)
    {
        // Vertical halves do not show FlipY: a picture with a red top row shows it.
        auto* bitmap = HalvesBitmap(8, 8);
        for (int x = 0; x < 8; x++) bitmap->SetPixel(x, 0, Gdiplus::Color(255, 0, 160, 0));
        esTextureBrush texture(esDtImg::FromImage(bitmap), 0.01f);
        SetMode(texture, c.mode);
        PictureCanvas tiles(40, 20);
        tiles.Draw([&](esRender* r) { texture.FillPath(r, nullptr, box, 100); });
        EXPECT_TRUE(tiles.Is(9, 2, c.secondTileLeftEdge)) << c.mode;
        EXPECT_TRUE(tiles.Is(1, 10, c.secondRowLeftEdge)) << c.mode;
        EXPECT_TRUE(tiles.Is(1, 2, kRed)) << c.mode;
        // The green edge row: top of the second tile down, or its bottom when mirrored in y.
        const bool flipY = c.mode == 2 || c.mode == 3;
        if (c.mode != 4)
        {
            EXPECT_TRUE(tiles.Is(1, flipY ? 15 : 8, 0xFF00A000, 12)) << c.mode;
            EXPECT_TRUE(tiles.Is(1, flipY ? 8 : 15, kRed)) << c.mode;
        }
        for (int y = 0; y < 20; y++)
            for (int x = 0; x < 40; x++)
                sheet.Words()[y * sheet.width() + (int)c.mode * 44 + x] = tiles.dib.Pixel(x, y);
    }
    sheet.SavePng(BrushPicturePath("textures.png"));
}

// No picture or a picture exactly its own size: no matrix. Twice the width: the inverse halves
// x, without translation, whatever the fill rectangle's corner.
TEST(ImageBrushPlace, TheInverseMatrixUndoesThePicturesStretch)
{
    Gdiplus::Matrix out;
    esPicBrush none;
    EXPECT_EQ(0, none.GetInvertMatrix(&out));

    esDtImg* picture = HalvesPicture(96, 48);
    const zSize logical = esPictureLogicalSize(picture);
    EXPECT_EQ(zSize(10160, 5080), logical) << "an inch at 96 dpi is 10160 units";
    esPicBrush brush(picture);
    brush.SetDestRect(500, 700, 500 + logical.cx, 700 + logical.cy);
    EXPECT_EQ(0, brush.GetInvertMatrix(&out));

    brush.SetDestRect(500, 700, 500 + 2 * logical.cx, 700 + logical.cy);
    ASSERT_EQ(1, brush.GetInvertMatrix(&out));
    float e[6];
    out.GetElements(e);
    EXPECT_FLOAT_EQ(0.5f, e[0]);
    EXPECT_FLOAT_EQ(1.0f, e[3]);
    EXPECT_FLOAT_EQ(0.0f, e[4]);
    EXPECT_FLOAT_EQ(0.0f, e[5]);

    // The brush's own transform counts too: a picture its own size turned by 90 degrees.
    brush.SetDestRect(0, 0, logical.cx, logical.cy);
    const float turned[6] = {0, 1, -1, 0, 300, 0};
    brush.SetMatrixElements(turned);
    ASSERT_EQ(1, brush.GetInvertMatrix(&out));
    out.GetElements(e);
    EXPECT_NEAR(0.0f, e[0], 1e-6);
    EXPECT_NEAR(1.0f, e[1] < 0 ? -e[1] : e[1], 1e-6);
    EXPECT_FLOAT_EQ(0.0f, e[4]);
}

// Cropping keeps the part of the fill rectangle the shape shows: a rectangle inside it changes
// nothing; one whose right half lies outside the fill keeps the picture's left half, files the
// old index, and undoing brings the whole picture back. An empty rectangle does nothing.
TEST(ImageBrushPlace, ResetImageSizeCropsToTheVisiblePart)
{
    esStyleSheet sheet(nullptr);
    zArray<esObject*> table(64);
    table.Add(nullptr);
    esUndo undo;
    undo.Initialize(&sheet, &table, nullptr);
    undo.Open();
    esImageObj* whole = esImageObj::SafeAdd(&sheet, new esImageObj(HalvesPicture(40, 20)));
    esPicBrush brush(whole);
    brush.SetDestRect(0, 0, 400, 200);

    RECT inside{100, 50, 300, 150};
    brush.ResetImageSize(&sheet, &inside, &brush, &undo);
    EXPECT_EQ(whole, brush.GetImageObj());
    RECT empty{100, 50, 100, 150};
    brush.ResetImageSize(&sheet, &empty, &brush, &undo);
    EXPECT_EQ(whole, brush.GetImageObj());
    auto records = [&] { return undo.GetCurRec() ? undo.GetCurRec()->GetCount() : 0; };
    EXPECT_EQ(0, records());

    // The rectangle spans 0-800: the fill shows its left half, so the crop is 20 x 20 pixels.
    RECT wider{0, 0, 800, 200};
    brush.ResetImageSize(&sheet, &wider, &brush, &undo);
    ASSERT_NE(whole, brush.GetImageObj());
    ASSERT_NE(nullptr, brush.GetImage());
    EXPECT_EQ(20u, brush.GetImage()->GetWidth());
    EXPECT_EQ(20u, brush.GetImage()->GetHeight());
    ASSERT_EQ(1, records());
    std::vector<std::unique_ptr<esUnBase>> back;
    for (esUnBase* r = undo.GetCurRec()->GetFirst(); r; r = r->m_pNext) back.emplace_back(r->Undo(&undo));
    EXPECT_EQ(whole, brush.GetImageObj());
    undo.Close();
}

// The scene gets the page's copy of the picture: stretched over the fill rectangle for a picture
// brush; for a texture, scale x 100 units a scene pixel from the offset point, in the wrap mode of
// the attribute bits, with the adjustments made independent of the page's colours.
TEST(ImageBrushPlace, SceneBrushesCarryPlacementWrapModeAndAdjustments)
{
    elfImageMap pictures;
    elfPage page(nullptr);
    page.SetImageMap(&pictures);

    esPicBrush picture(HalvesPicture(40, 20));
    picture.SetDestRect(100, 50, 500, 250);
    picture.SetTransparency(128);
    elfSubject pictureSubject;
    ASSERT_EQ(1, picture.Load(&page, &pictureSubject, 100));
    ASSERT_EQ(1, pictureSubject.GetCount());
    auto* stretched = dynamic_cast<elfBitmapBrush*>(pictureSubject.GetAt(0));
    ASSERT_NE(nullptr, stretched);
    EXPECT_FLOAT_EQ(10.0f, stretched->GetTransfrom()[0]);
    EXPECT_FLOAT_EQ(10.0f, stretched->GetTransfrom()[3]);
    EXPECT_FLOAT_EQ(100.0f, stretched->GetTransfrom()[4]);
    EXPECT_FLOAT_EQ(50.0f, stretched->GetTransfrom()[5]);
    EXPECT_EQ(128, stretched->GetOpacity());
    EXPECT_EQ(4, stretched->GetWrapMode()) << "stretched once";
    EXPECT_EQ(1, pictures.GetCount());

    esTextureBrush texture(HalvesPicture(40, 20), 0.5f);
    texture.SetOffset(30, 60);
    SetMode(texture, 3);
    texture.GetImageAttrib()->flags = (texture.GetImageAttrib()->flags & ~0x00FF0000u) | 0x00A00000u;
    elfSubject textureSubject;
    ASSERT_EQ(1, texture.Load(&page, &textureSubject, 100));
    auto* tiles = dynamic_cast<elfBitmapBrush*>(textureSubject.GetAt(0));
    ASSERT_NE(nullptr, tiles);
    EXPECT_FLOAT_EQ(50.0f, tiles->GetTransfrom()[0]);
    EXPECT_FLOAT_EQ(50.0f, tiles->GetTransfrom()[3]);
    EXPECT_FLOAT_EQ(30.0f, tiles->GetTransfrom()[4]);
    EXPECT_FLOAT_EQ(60.0f, tiles->GetTransfrom()[5]);
    EXPECT_EQ(3, tiles->GetWrapMode());
    EXPECT_EQ(0xA0u, (tiles->GetImageAttrib().flags >> 16) & 0xFF) << "brightness kept";

    // A page that keeps no pictures takes neither brush.
    elfPage keepsNothing(nullptr);
    elfSubject refused;
    EXPECT_EQ(0, picture.Load(&keepsNothing, &refused, 100));
    EXPECT_EQ(0, texture.Load(&keepsNothing, &refused, 100));
    EXPECT_EQ(0, refused.GetCount());
}
