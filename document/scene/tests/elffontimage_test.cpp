// The scene's font and picture attributes: the font item's LOGFONT and its own DirectWrite font
// (copies make theirs again), the GDI+ font it hands out, and the picture item's digest, its
// rendition of the page's source and the Direct2D bitmap it puts into the pass.
#include <gtest/gtest.h>

#include <d2d1.h>
#include <gdiplus.h>
#include <windows.h>

#include "document/core/esdtimg.h"
#include "document/player/direct2d/d2ddevice.h"
#include "document/player/direct2d/d2dtargets.h"
#include "document/player/direct2d/dwfont.h"
#include "document/scene/elfimage.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/scene/srcimage.h"
#include "document/testing/arial_logfont.h"
#include "document/testing/d2dbind_fixture.h"
#include "graphics/render/egresource.h"
#include "testsupport/testsupport.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace
{
using fonttest::ArialLogFont;

bool SameLogFont(const LOGFONTW& a, const LOGFONTW& b)
{
    return std::memcmp(&a, &b, sizeof(LOGFONTW)) == 0;
}

// A boss target on a small surface.
class SceneFontsAndImages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(d2dtest::BindDirect2D(device, boss, surface));
        page.SetImageMap(&store);
    }
    void TearDown() override
    {
        boss.ReleaseAllDependents();
        store.Clear();
        if (picture) picture->Release();
    }
    // A 4 x 4 picture registered with the page.
    srcImage* PageSource()
    {
        auto* bitmap = new Gdiplus::Bitmap(4, 4, Gdiplus::PixelFormat32bppARGB);
        for (int y = 0; y < 4; y++)
            for (int x = 0; x < 4; x++)
                bitmap->SetPixel(x, y, Gdiplus::Color(255, 10, 120, 240));
        picture = esDtImg::FromImage(bitmap);
        picture->AddRef();
        return page.AddImage(picture);
    }

    testsupport::DibSurface surface{16, 16};
    D2DDevice device;
    D2DDCRenderTarget boss;
    elfImageMap store;
    elfPPage page{nullptr};
    esDtImg* picture = nullptr;
};
} // namespace

// The default form leaves the LOGFONT unset; a given one is copied whole with a positive height.
TEST(SceneFontItem, TheDefaultFormAndTheHeightsSign)
{
    const elfFont none;
    EXPECT_EQ(209, none.GetKind());
    EXPECT_TRUE(SameLogFont(LOGFONTW{}, none.GetLogFont()));
    struct Case
    {
        LONG height, kept;
    } cases[] = {{-24, 24}, {24, 24}, {0, 0}, {-1, 1}};
    for (const Case& c : cases)
    {
        const LOGFONTW lf = ArialLogFont(c.height);
        const elfFont font(&lf);
        EXPECT_EQ(c.kept, font.GetLogFont().lfHeight) << c.height;
        LOGFONTW expected = lf;
        expected.lfHeight = c.kept;
        EXPECT_TRUE(SameLogFont(expected, font.GetLogFont())) << "the rest copied whole, " << c.height;
    }
}

// A copied or assigned font item has the LOGFONT and no font until it is drawn: then it makes its
// own, so that each item frees only what it made.
TEST_F(SceneFontsAndImages, CopiedFontItemsMakeTheirOwnFont)
{
    const LOGFONTW lf = ArialLogFont(-20);
    auto original = std::make_unique<elfFont>(&lf);
    DWFont* first = original->GetDWFont(&boss);
    ASSERT_NE(nullptr, first) << "no Arial alias";
    EXPECT_EQ(first, original->GetDWFont(nullptr)) << "kept once made";

    elfFont copy(*original);
    EXPECT_TRUE(SameLogFont(original->GetLogFont(), copy.GetLogFont()));
    EXPECT_EQ(209, copy.GetKind());
    EXPECT_EQ(nullptr, copy.GetDWFont(nullptr)) << "not made yet";
    elfFont assigned;
    assigned = *original;
    EXPECT_TRUE(SameLogFont(original->GetLogFont(), assigned.GetLogFont()));
    EXPECT_EQ(nullptr, assigned.GetDWFont(nullptr));

    DWFont* second = copy.GetDWFont(&boss);
    ASSERT_NE(nullptr, second);
    EXPECT_NE(first, second);
    original.reset();
    EXPECT_EQ(second, copy.GetDWFont(nullptr)) << "the copy's font outlives the original";
    EXPECT_FLOAT_EQ(20.0f, second->GetFontSize());

    // Assigning over an item that has a font drops that font for one made again.
    assigned = copy;
    EXPECT_EQ(nullptr, assigned.GetDWFont(nullptr));
    ASSERT_NE(nullptr, assigned.GetDWFont(&boss));
    EXPECT_NE(second, assigned.GetDWFont(&boss));
}

// Direct2D: the slot takes the item's font, or stays empty without a target. GDI+: a new font of
// the LOGFONT replaces the slot's, whatever the opacity.
TEST_F(SceneFontsAndImages, TheFontItemFillsTheFontSlotInBothPaths)
{
    const LOGFONTW lf = ArialLogFont(-24);
    elfFont font(&lf);
    D2D_SOURCES d2d(nullptr);
    font.GetAttribute(&page, nullptr, &d2d, 255, 0);
    EXPECT_EQ(nullptr, d2d.pFont);
    font.GetAttribute(&page, &boss, &d2d, 255, 0);
    EXPECT_NE(nullptr, d2d.pFont);
    EXPECT_EQ(font.GetDWFont(nullptr), d2d.pFont);

    GDIP_SOURCES gdip(nullptr);
    font.GetAttribute(&page, nullptr, &gdip, 0, 0);
    ASSERT_NE(nullptr, gdip.pFont);
    EXPECT_FLOAT_EQ(24.0f, gdip.pFont->GetSize());
    const LOGFONTW small = ArialLogFont(10);
    elfFont other(&small);
    other.GetAttribute(&page, nullptr, &gdip, 255, 0xFF00FF00);
    ASSERT_NE(nullptr, gdip.pFont);
    EXPECT_FLOAT_EQ(10.0f, gdip.pFont->GetSize()) << "the slot's font replaced";
}

// A picture item made without a picture has no digest and loads as nothing.
TEST_F(SceneFontsAndImages, APictureItemWithoutAPictureLoadsAsNothing)
{
    elfImage image;
    EXPECT_EQ(210, image.GetKind());
    EXPECT_EQ(std::u16string(u"elfImage"), std::u16string(elfImage::ID()));
    EXPECT_EQ(std::u16string(u"elfSource"), std::u16string(image.className()));
    EXPECT_TRUE(image.isKindOf(u"elfSource"));
    EXPECT_TRUE(image.isKindOf(u"elfAttribute"));
    EXPECT_FALSE(image.isOf(u"elfSource"));
    EXPECT_EQ(0, image.IsSet());
    EXPECT_EQ(0x00808000u, image.GetImageAttrib().flags);
    EXPECT_EQ(0u, image.GetImageAttrib().color);
    EXPECT_EQ(0, image.OnLoad(&page));
    EXPECT_EQ(nullptr, image.GetImgItem());

    image.SetDigest(eg_gi::es_md5_code{0, 0, 7, 0});
    EXPECT_EQ(1, image.IsSet()) << "any word set";
    image.Clear();
    EXPECT_EQ(0, image.IsSet());
}

// Picture items of one source with different attributes take two renditions of it; equal
// attributes share one; a copy shares its original's.
TEST_F(SceneFontsAndImages, PictureItemsTakeTheRenditionOfTheirAttributes)
{
    srcImage* source = PageSource();
    ASSERT_NE(nullptr, source);
    ES_IMAGE_ATTRIB brighter;
    brighter.flags = 0x00A08000;
    elfImage plain(source, nullptr), bright(source, &brighter), again(source, &brighter);
    ASSERT_NE(nullptr, plain.GetImgItem());
    ASSERT_NE(nullptr, bright.GetImgItem());
    EXPECT_NE(plain.GetImgItem(), bright.GetImgItem());
    EXPECT_EQ(source, plain.GetImgItem()->GetSource());
    EXPECT_EQ(source, bright.GetImgItem()->GetSource());
    EXPECT_EQ(bright.GetImgItem(), again.GetImgItem());
    EXPECT_EQ(2u, source->GetImgItemCount());
    EXPECT_EQ(0, std::memcmp(&source->GetMD5(), &bright.GetDigest(), 16));
    EXPECT_EQ(0x00A08000u, bright.GetImageAttrib().flags);
    EXPECT_EQ(1, bright.OnLoad(nullptr)) << "has its rendition";

    const elfImage copy(bright);
    EXPECT_EQ(bright.GetImgItem(), copy.GetImgItem());
    elfImage assigned;
    assigned = plain;
    EXPECT_EQ(plain.GetImgItem(), assigned.GetImgItem());
}

// A picture item with only a digest finds the page's source while loading, once the page has
// it; loading answers 1 whether found or not.
TEST_F(SceneFontsAndImages, APictureItemFindsItsSourceByTheDigest)
{
    eg_gi::es_md5_code code{};
    {
        auto* bitmap = new Gdiplus::Bitmap(4, 4, Gdiplus::PixelFormat32bppARGB);
        bitmap->SetPixel(0, 0, Gdiplus::Color(255, 10, 120, 240));
        esDtImg* other = esDtImg::FromImage(bitmap);
        other->AddRef();
        code = other->GetMD5().GetCode();
        picture = other;
    }
    ES_IMAGE_ATTRIB grey;
    grey.flags = 0x01808000;
    elfImage image(nullptr, &grey);
    image.SetDigest(code);
    EXPECT_EQ(1, image.OnLoad(&page)) << "not on the page: still loaded";
    EXPECT_EQ(nullptr, image.GetImgItem());
    srcImage* source = page.AddImage(picture);
    ASSERT_NE(nullptr, source);
    EXPECT_EQ(1, image.OnLoad(&page));
    ASSERT_NE(nullptr, image.GetImgItem());
    EXPECT_EQ(source->GetImgItem(&grey), image.GetImgItem());
    EXPECT_EQ(0, image.GetImgItem()->IsPlain());
}

// Direct2D: the rendition's bitmap for the target goes into the image slot (null without a
// target); an item without a rendition leaves the slot as it was. GDI+: nothing.
TEST_F(SceneFontsAndImages, ThePictureItemFillsTheImageSlot)
{
    srcImage* source = PageSource();
    ASSERT_NE(nullptr, source);
    elfImage image(source, nullptr);
    D2D_SOURCES sources(nullptr);
    image.GetAttribute(&page, &boss, &sources, 255, 0);
    ASSERT_NE(nullptr, sources.pImage);
    EXPECT_EQ(image.GetImgItem()->GetD2DBitmap(&boss), sources.pImage);
    EXPECT_EQ(4.0f, sources.pImage->GetSize().width);
    D2DBitmap* held = sources.pImage;
    image.GetAttribute(&page, &boss, &sources, 0, 0);
    EXPECT_EQ(held, sources.pImage) << "one bitmap for the rendition and target";

    elfImage none;
    none.GetAttribute(&page, &boss, &sources, 255, 0);
    EXPECT_EQ(held, sources.pImage) << "kept by an item without a rendition";
    image.GetAttribute(&page, nullptr, &sources, 255, 0);
    EXPECT_EQ(nullptr, sources.pImage);

    GDIP_SOURCES gdip(nullptr);
    image.GetAttribute(&page, nullptr, &gdip, 255, 0);
    EXPECT_EQ(nullptr, gdip.pImage);
}
