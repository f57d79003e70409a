/*
 * Checks brush descriptions in use: CreateFromBrushInfo turns one into a live brush, and
 * FillRectEx or FillRect draws one as a preview into a memory DC. Each preview starts from a white
 * surface, so counting the pixels that are no longer white shows how far a fill reached. The
 * pictures come from a small PNG drawn here. A preview fill may change the description it is
 * given, and several checks pin which changes stay and which are undone.
 */
#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include <string>
#include "document/brushes/esbrush.h"
#include "document/core/esdtimg.h"
#include "document/core/esbrushinfo.h"
#include "document/core/escolorset.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/gdc.h"
#include "document/testing/storedpicture_fixture.h"
#include "testsupport/testsupport.h"

using namespace testsupport;

namespace
{
// A stored picture: a 4 x 4 PNG, green with a red top-left pixel.
esDtImg* MakePicture()
{
    TempDir dir;
    {
        DibSurface picture(4, 4);
        picture.Fill(0xFF00FF00);
        ::SetPixel(picture.dc(), 0, 0, RGB(255, 0, 0));
        EXPECT_TRUE(picture.SavePng(dir.Native("p.png")));
    }
    // The picture comes back with no reference counted yet. Setting it into a description adds
    // one, so a picture handed straight to a description is held by that description, and code
    // that needs it longer takes its own reference.
    return storedpicture::OverBytes(dir.Read("p.png"));
}

// Previews are drawn into the middle of a white 100 x 100 memory DC, 1:1.
struct Preview
{
    // Declared before dc, which is built on this surface's DC: members are initialised in the
    // order they are declared.
    DibSurface surface{100, 100};
    eg_gui::GDC dc{surface.dc()};
    // The right and bottom edges are not filled, so a fill covers 20 to 79 each way, 60 x 60 =
    // 3600 pixels.
    RECT rect{20, 20, 80, 80};
    Preview() { surface.Fill(0xFFFFFFFF); }
};
} // namespace

TEST(LiveBrush, KindsFollowTheDescriptionType)
{
    esStyleSheet sheet(nullptr);
    esDtImg* picture = MakePicture();
    picture->AddRef(); // the test's own reference, across the cases
    struct Case
    {
        BYTE type;
        bool withImages;
        int kind; // 0: no brush
        int bound;
    } cases[] = {
        {ES_BRUSH_SOLID, false, 1, 0},      {ES_BRUSH_HATCH, false, 2, 0},    {ES_BRUSH_OLD_HATCH, false, 20, 1},
        {ES_BRUSH_HATCH_EX, false, 20, 1},  {ES_BRUSH_GRADIENT, false, 19, 1}, {ES_BRUSH_TEXTURE, false, 0, 0},
        {ES_BRUSH_TEXTURE, true, 21, 1},    {ES_BRUSH_PICTURE, false, 0, 0},  {ES_BRUSH_PICTURE, true, 22, 1},
        {ES_BRUSH_NONE, false, 0, 0},       {99, false, 0, 0},
    };
    // Picture and texture types without their image give no brush, and neither does the unknown
    // type 99.
    for (const Case& c : cases)
    {
        esBrushInfo info;
        info.m_byType = c.type;
        if (c.withImages)
        {
            // A picture brush takes its image from the first place and a texture from the second,
            // so both are set.
            info.SetImage1(picture);
            info.SetImage2(picture);
        }
        std::unique_ptr<esBrush> brush(esBrush::CreateFromBrushInfo(&info, &sheet));
        EXPECT_EQ(c.kind, brush ? brush->GetKind() : 0) << (int)c.type;
        if (brush) { EXPECT_EQ(c.bound, brush->IsRectBound()) << (int)c.type; }
        // Creating the brush rewrites the old hatch type in the description itself; both types
        // give kind 20.
        if (c.type == ES_BRUSH_OLD_HATCH) { EXPECT_EQ(ES_BRUSH_HATCH_EX, info.m_byType); }
    }
    EXPECT_EQ(nullptr, esBrush::CreateFromBrushInfo(nullptr, &sheet));
    picture->Release();
}

TEST(LiveBrush, ImageIndexesComeFromTheSheetAndAreCached)
{
    esStyleSheet sheet(nullptr);
    esDtImg* picture = MakePicture();
    esDtImg* other = MakePicture();
    esBrushInfo info(picture);
    EXPECT_EQ(0xFFFF, info.GetImageIndex2(&sheet)); // no texture image
    // No sheet means no index, and that 0xFFFF is not kept as an answer: the next call, with a
    // sheet, gets 0.
    EXPECT_EQ(0xFFFF, info.GetImageIndex1(nullptr));
    EXPECT_EQ(0, info.GetImageIndex1(&sheet));
    EXPECT_EQ(1, sheet.GetImageSheet()->GetCount());
    info.SetImage2(other);
    EXPECT_EQ(1, info.GetImageIndex2(&sheet));
    EXPECT_EQ(0, info.GetImageIndex1(&sheet)); // cached, the list unchanged
    EXPECT_EQ(2, sheet.GetImageSheet()->GetCount());
    EXPECT_EQ(other, sheet.GetImageSheet()->GetImage(1));
    // A new image forgets the index.
    info.SetImage1(other);
    // The list already holds this image at 1, from the second place, so the same index is given
    // again.
    EXPECT_EQ(1, info.GetImageIndex1(&sheet));
}

TEST(BrushPreview, FillsTheRectangleOnlyInTheSchemeColours)
{
    DWORD saved[12];
    esColorSet::GetColors(saved);
    // The third entry, blue, is the one that scheme reference 3 stands for below.
    DWORD colours[12] = {0xFF000000, 0xFFFFFFFF, 0xFF0000FF};
    esColorSet::SetColors(colours, 12, 0);
    {
        Preview p;
        esBrushInfo solid(0xFFFF0000);
        solid.FillRectEx(&p.dc, &p.rect, nullptr);
        EXPECT_EQ(60 * 60, p.surface.Count(0xFFFF0000, 20, 20, 80, 80));
        EXPECT_EQ(60 * 60, p.surface.CountNot(0xFFFFFFFF));
        p.surface.SavePng(OutputDir() + "/preview_solid.png");
    }
    {
        // A scheme reference resolves through the active scheme; half alpha over white.
        Preview p;
        // Low byte 3 names the third scheme colour, and the byte above it, FF, is the alpha. Blue
        // at alpha 128 over white leaves red and green at 255 - 128 = 127, or 0x7F.
        esBrushInfo solid(0x0000FF03);
        solid.FillRect(&p.dc, &p.rect, 128, nullptr);
        EXPECT_TRUE(NearColor(0xFF7F7FFF, p.surface.Pixel(50, 50), 3)) << std::hex << p.surface.Pixel(50, 50);
        EXPECT_EQ(255, solid.m_byAlpha); // put back
    }
    // The scheme colours are shared by the whole process, so they go back for the tests that
    // follow. The checks above are EXPECTs, which do not return early, so a failed one still gets
    // here.
    esColorSet::SetColors(saved, 12, 0);
}

TEST(BrushPreview, HatchGradientAndPictureFills)
{
    {
        Preview p;
        esBrushInfo hatch;
        hatch.m_byType = ES_BRUSH_HATCH_EX;
        hatch.m_nHatchStyle = Gdiplus::HatchStyleCross;
        hatch.m_crHatch = 0xFF000000;
        hatch.m_crHatchBack = 0xFFFFFF00;
        hatch.FillRectEx(&p.dc, &p.rect, nullptr);
        // The pattern's tile is drawn smoothed and laid at the preview's scale: its lines are
        // dark pixels, not exactly black ones.
        int dark = 0;
        // Red alone tells the two apart: the yellow ground has it at 0xFF, the black lines near 0.
        for (int y = 20; y < 80; y++)
            for (int x = 20; x < 80; x++) dark += ((p.surface.Pixel(x, y) >> 16) & 0xFF) < 0xA0 ? 1 : 0;
        const int yellow = p.surface.Count(0xFFFFFF00, 20, 20, 80, 80);
        EXPECT_GT(dark, 200);
        EXPECT_GT(yellow, 1500);
        EXPECT_EQ(60 * 60, p.surface.CountNot(0xFFFFFFFF)) << "only the rectangle";
        p.surface.SavePng(OutputDir() + "/preview_hatch.png");
    }
    {
        Preview p;
        esBrushInfo spot;
        spot.InitAsSpotlight(0xFF3060C0, nullptr, 1, 1);
        spot.FillRectEx(&p.dc, &p.rect, nullptr);
        EXPECT_EQ(60 * 60, p.surface.CountNot(0xFFFFFFFF, 0));
        EXPECT_NE(p.surface.Pixel(50, 50), p.surface.Pixel(21, 21)) << "shaded from the focus outward";
        p.surface.SavePng(OutputDir() + "/preview_spotlight.png");
    }
    {
        Preview p;
        esBrushInfo picture(MakePicture());
        picture.m_wImageIndex1 = 5;
        picture.FillRectEx(&p.dc, &p.rect, nullptr);
        // The 4 x 4 picture is stretched over 60 x 60, so one picture pixel covers 15 x 15: the
        // red one lies at 20 to 34 each way, and (70, 70) is in the green.
        EXPECT_TRUE(NearColor(0xFF00FF00, p.surface.Pixel(70, 70), 8));
        EXPECT_TRUE(NearColor(0xFFFF0000, p.surface.Pixel(22, 22), 8));
        EXPECT_EQ(0xFFFFFFFFu, p.surface.Pixel(10, 10));
        EXPECT_EQ(5, picture.m_wImageIndex1) << "the caller's index is put back";
    }
    {
        Preview p;
        esBrushInfo texture;
        texture.m_byType = ES_BRUSH_TEXTURE;
        // The focus places hold a texture's tile origin. The preview sets it to 0 even when there
        // is no image to draw, and does not put it back.
        texture.m_fFocusX = 0.5f;
        texture.FillRectEx(&p.dc, &p.rect, nullptr); // no image: nothing
        EXPECT_EQ(0, p.surface.CountNot(0xFFFFFFFF));
        EXPECT_EQ(0.0f, texture.m_fFocusX);
        texture.SetImage2(MakePicture());
        texture.m_fTextureScale = 1;
        texture.FillRectEx(&p.dc, &p.rect, nullptr);
        EXPECT_EQ(60 * 60, p.surface.CountNot(0xFFFFFFFF));
        EXPECT_TRUE(NearColor(0xFFFF0000, p.surface.Pixel(24, 24), 8)) << std::hex << p.surface.Pixel(24, 24);
    }
    {
        // An unknown type becomes a solid fill of colour 0: nothing shows.
        Preview p;
        esBrushInfo none;
        none.FillRectEx(&p.dc, &p.rect, nullptr);
        EXPECT_EQ(0, p.surface.CountNot(0xFFFFFFFF));
        // This change of type stays in the description, unlike the alpha and the image index,
        // which are put back.
        EXPECT_EQ(ES_BRUSH_SOLID, none.m_byType);
    }
}

// A texture's tile origin travels in the description's focus places: into the brush, through a
// copy, and back out.
TEST(LiveBrush, ATextureKeepsItsTileOriginFromTheDescription)
{
    esStyleSheet sheet(nullptr);
    esBrushInfo info;
    info.m_byType = ES_BRUSH_TEXTURE;
    info.SetImage2(MakePicture());
    info.m_fTextureScale = 1;
    info.m_fFocusX = 1200;
    info.m_fFocusY = -300;
    std::unique_ptr<esBrush> brush(esBrush::CreateFromBrushInfo(&info, &sheet));
    ASSERT_NE(nullptr, brush);
    // Reading the origin back from the clone covers creation, Clone and GetBrushInfo in one pass;
    // the negative y shows that the sign survives.
    std::unique_ptr<esBrush> copy(brush->Clone());
    esBrushInfo back;
    copy->GetBrushInfo(&back);
    EXPECT_EQ(1200.0f, back.m_fFocusX);
    EXPECT_EQ(-300.0f, back.m_fFocusY);
}
