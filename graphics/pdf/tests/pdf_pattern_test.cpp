// Tiling patterns: texture cells mirrored by their wrap mode, gradient bitmaps sized by the band
// and the matrix, gradients shared between patterns, and the brushes that give no pattern.
// Hatch cells have their own tests.
#include <gtest/gtest.h>

#include "graphics/pdf/pdfimage.h"
#include "graphics/pdf/pdfkeys.h"
#include "graphics/pdf/pdfpattern.h"
#include "graphics/pdf/pdfresources.h"
#include "graphics/pdf/render/xmatrix.h"
#include "graphics/pdf/tests/pdf_image_fixture.h"
#include "graphics/render/egbrush.h"
#include "graphics/render/eggradient.h"

using namespace eg_pdf;
using namespace pdf_test;

namespace
{

// The image a pattern's cell paints as /Image0.
pdfImage* CellImage(const pdfDictionary* pattern)
{
    // The cell's resources and the picture are both reached through Referenced, while the /XObject
    // dictionary between them is looked up directly. A missing link or an object of another type
    // gives null, so callers assert on the result before using it.
    pdfDictionary* resources = Referenced(pattern, pdfInheritablePageKeys::Resources);
    if (!resources) return nullptr;
    auto* xobjects = dynamic_cast<pdfDictionary*>(resources->Find(pdfResourceKeys::XObject));
    return xobjects ? dynamic_cast<pdfImage*>(Referenced(xobjects, u"/Image0")) : nullptr;
}

// A pure scale leaves the last two matrix entries at 0, so an offset in a pattern's /Matrix can
// only come from the pattern code.
XMatrix Scaled(float sx, float sy)
{
    XMatrix m;
    m.GetMatrix()->Scale(sx, sy);
    return m;
}

// Red to blue at angle 0: the colour changes along x only, which is why the bitmaps made from it
// need just one row.
eg_gi::eg_linear_brush Linear(float x, float y, float w, float h)
{
    return eg_gi::eg_linear_brush(0xFFFF0000, 0xFF0000FF, 0.0f, Gdiplus::RectF(x, y, w, h));
}
} // namespace

TEST(PdfPatterns, TextureCellsMirrorThePictureByWrapMode)
{
    // Unequal sides, so that width and height swapped in the box, the steps or the cell would
    // show.
    Gdiplus::Bitmap picture(4, 3, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics(&picture).Clear(Gdiplus::Color(0xFF20A040));
    eg_gi::egImgSrc source;
    source.Write(1, nullptr);

    // What the table proves: each flipping direction doubles the cell that way and adds the
    // mirrored copies, in the order x, y, both.
    struct Case
    {
        // The values follow GDI+'s WrapMode: 0 tiles plainly, 1 flips in x, 2 in y, 3 in both.
        int wrap;
        const char* box;
        int xstep, ystep;
        // A mirrored copy has a negative scale and is moved back by the doubled size. With "-4 0 0
        // 3 8 0 cm" the unit square's x from 0 to 1 lands on 8 down to 4, which fills the right
        // half of the 8 wide cell.
        const char* cell;
    } cases[] = {
        {0, "[0 0 4 3]", 4, 3, "q\n4 0 0 3 0 0 cm\n/Image0 Do\nQ\n"},
        {1, "[0 0 8 3]", 8, 3, "q\n4 0 0 3 0 0 cm\n/Image0 Do\nQ\nq\n-4 0 0 3 8 0 cm\n/Image0 Do\nQ\n"},
        {2, "[0 0 4 6]", 4, 6, "q\n4 0 0 3 0 0 cm\n/Image0 Do\nQ\nq\n4 0 0 -3 0 6 cm\n/Image0 Do\nQ\n"},
        {3, "[0 0 8 6]", 8, 6,
         "q\n4 0 0 3 0 0 cm\n/Image0 Do\nQ\nq\n-4 0 0 3 8 0 cm\n/Image0 Do\nQ\nq\n4 0 0 -3 0 6 cm\n"
         "/Image0 Do\nQ\nq\n-4 0 0 -3 8 6 cm\n/Image0 Do\nQ\n"},
    };
    for (const Case& k : cases)
    {
        // A new document for each case keeps the pattern count below at 1.
        ImageDocument doc;
        // The cache is keyed by the bitmap's address and must be filled before the pattern is
        // made; a texture whose picture is not entered gives no pattern.
        doc.GetImageSourceCache().SetAt(&picture, source);
        eg_gi::eg_texture_brush brush(&picture);
        brush.set_wrapmode((BYTE)k.wrap);
        pdfTiling* pattern = pdfTiling::CreateFromBrush(&brush, Scaled(2, 0.5f), &doc);
        ASSERT_NE(nullptr, pattern) << k.wrap;
        EXPECT_EQ(k.box, LiteralOf(pattern, u"/BBox")) << k.wrap;
        EXPECT_EQ(k.xstep, pattern->GetInteger(u"/XStep"));
        EXPECT_EQ(k.ystep, pattern->GetInteger(u"/YStep"));
        EXPECT_EQ(1, pattern->GetInteger(u"/PaintType"));
        EXPECT_EQ(2, pattern->GetInteger(u"/TilingType"));
        EXPECT_EQ(1, pattern->GetInteger(pdfPatternKeys::PatternType));
        EXPECT_EQ("/Pattern", NameOf(pattern, pdfPatternKeys::Type));
        // The caller's matrix arrives unchanged, since box and steps are counted in picture pixels
        // and the scale applies only here.
        EXPECT_EQ("[2 0 0 0.5 0 0]", LiteralOf(pattern, pdfPatternKeys::Matrix));
        EXPECT_EQ(k.cell, CellText(pattern)) << k.wrap;
        ASSERT_NE(nullptr, CellImage(pattern));
        EXPECT_EQ(1, doc.GetPatternTable().GetCount());
    }
}

TEST(PdfPatterns, LinearGradientBitmapsFollowTheBandAndTheMatrix)
{
    // What the table proves: five pixels per unit of the band as drawn, held between 50 and 1024.
    struct Case
    {
        // Worked through: 10 * 5 = 50, 1000 * 5 = 5000 is cut to 1024, and 20 units at scale 2 are
        // drawn 40 long, giving 200. A scale of -1 counts by its size, so 100 units still give
        // 500.
        float length;
        float scale;
        int pixels;
    } cases[] = {{10, 1, 50}, {1000, 1, 1024}, {100, 1, 500}, {20, 2, 200}, {100, -1, 500}};
    for (const Case& k : cases)
    {
        ImageDocument doc;
        eg_gi::eg_linear_brush brush = Linear(0, 0, k.length, 5);
        pdfTiling* pattern = pdfTiling::CreateFromBrush(&brush, Scaled(k.scale, 1), &doc);
        ASSERT_NE(nullptr, pattern) << k.length;
        pdfImage* image = CellImage(pattern);
        ASSERT_NE(nullptr, image);
        EXPECT_EQ(k.pixels, image->GetWidth()) << k.length << " at " << k.scale;
        EXPECT_EQ(1, image->GetHeight());
    }

    // The band's origin moves the cell, and its size scales the pixels back to units.
    ImageDocument doc;
    eg_gi::eg_linear_brush brush = Linear(3, 4, 10, 5);
    pdfTiling* pattern = pdfTiling::CreateFromBrush(&brush, XMatrix(), &doc);
    ASSERT_NE(nullptr, pattern);
    // 10 units over 50 pixels is 0.2, and 5 units over the single row is 5. The origin's x is kept
    // as 3, while its y of 4 enters with the sign turned.
    EXPECT_EQ("[0.2 0 0 5 3 -4]", LiteralOf(pattern, pdfPatternKeys::Matrix));
    EXPECT_EQ("[0 0 50 1]", LiteralOf(pattern, u"/BBox"));
}

TEST(PdfPatterns, PathGradientBitmapsFollowBothSides)
{
    const DWORD colours[] = {0xFFFFFFFF, 0xFF0000FF};
    const float positions[] = {0, 1};
    eg_gi::eg_gradient_brush brush(colours, positions, 2, eg_gi::egGradientRadial, Gdiplus::RectF(0, 0, 100, 20));
    ImageDocument doc;
    pdfTiling* pattern = pdfTiling::CreateFromBrush(&brush, XMatrix(), &doc);
    ASSERT_NE(nullptr, pattern);
    pdfImage* image = CellImage(pattern);
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(500, image->GetWidth());
    // Five pixels per unit would give only 100 rows for the height of 20, but this side gets 250.
    // The matrix makes up for it: 100 / 500 = 0.2 and 20 / 250 = 0.08.
    EXPECT_EQ(250, image->GetHeight());
    EXPECT_EQ("[0.2 0 0 0.08 0 0]", LiteralOf(pattern, pdfPatternKeys::Matrix));
}

TEST(PdfPatterns, OneGradientOnTwoPagesSharesOneImageInTwoPatterns)
{
    ImageDocument doc;
    eg_gi::eg_linear_brush brush = Linear(0, 0, 40, 10);
    // A separate brush object with equal values, so sharing must rest on what the gradient is and
    // not on the brush's address.
    eg_gi::eg_linear_brush same = Linear(0, 0, 40, 10);
    pdfTiling* first = pdfTiling::CreateFromBrush(&brush, XMatrix(), &doc);
    pdfTiling* second = pdfTiling::CreateFromBrush(&same, XMatrix(), &doc);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    // Each call makes its own pattern, even with equal matrices; only the picture behind them is
    // shared.
    EXPECT_NE(first, second);
    EXPECT_EQ(CellImage(first), CellImage(second));
    EXPECT_EQ(1, doc.GetImageTable().GetCount());
    EXPECT_EQ(2, doc.GetPatternTable().GetCount());
    pdfPage* one = doc.AddPage();
    pdfPage* two = doc.AddPage();
    // Names are counted per page, so two different patterns can both be /Pa0.
    EXPECT_EQ(std::u16string(u"/Pa0"), std::u16string(one->GetResources()->AddPattern(first)->GetName()));
    EXPECT_EQ(std::u16string(u"/Pa0"), std::u16string(two->GetResources()->AddPattern(second)->GetName()));

    // Another band is another picture.
    eg_gi::eg_linear_brush other = Linear(0, 0, 41, 10);
    // One unit more in width, 41 against 40, is enough to end the sharing.
    pdfTiling* third = pdfTiling::CreateFromBrush(&other, XMatrix(), &doc);
    ASSERT_NE(nullptr, third);
    EXPECT_NE(CellImage(first), CellImage(third));
}

TEST(PdfPatterns, BrushesWithoutACellGiveNoPattern)
{
    ImageDocument doc;
    Gdiplus::Bitmap picture(2, 2, Gdiplus::PixelFormat32bppARGB);
    eg_gi::eg_texture_brush unknownPicture(&picture); // not in the document's picture cache
    // An extent of one unit in either direction is refused: here the width, in the next brush the
    // height, and below the width of a path gradient.
    eg_gi::eg_linear_brush thin = Linear(0, 0, 1, 5);
    eg_gi::eg_linear_brush flat = Linear(0, 0, 30, 1);
    const DWORD colours[] = {0xFFFFFFFF, 0xFF000000};
    const float positions[] = {0, 1};
    eg_gi::eg_gradient_brush narrow(colours, positions, 2, eg_gi::egGradientRadial, Gdiplus::RectF(0, 0, 1, 40));
    eg_gi::eg_solide_brush solid(0xFF00FF00);
    for (eg_gi::eg_brush* brush :
         std::initializer_list<eg_gi::eg_brush*>{&unknownPicture, &thin, &flat, &narrow, &solid})
        EXPECT_EQ(nullptr, pdfTiling::CreateFromBrush(brush, XMatrix(), &doc)) << brush->get_brush_type();
    // A hatch of scale 0 has no cell to repeat.
    EXPECT_EQ(nullptr, pdfTiling::CreateHatch(XMatrix(), 1, 0xFF000000, 0xFFFFFFFF, 0, &doc));
    // Without a document there is no pattern either, even at a usable scale.
    EXPECT_EQ(nullptr, pdfTiling::CreateHatch(XMatrix(), 1, 0xFF000000, 0xFFFFFFFF, 1, nullptr));
    // A refused brush must leave nothing behind, neither a pattern nor a gradient picture entered
    // before the refusal.
    EXPECT_EQ(0, doc.GetPatternTable().GetCount());
    EXPECT_EQ(0, doc.GetImageTable().GetCount());
}
