// Pictures on a canvas: identity, the crop taken on creation, the whole picture's rectangle, the
// crop drag, the stored form with old files and damage, image changes with undo, and drawing
// with and without the recoloured bitmap cache.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/brushes/esbrush.h"
#include "document/brushes/espeninfo.h"
#include "document/core/esdtimg.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/scene/srcimage.h"
#include "document/segments/essegimage.h"
#include "document/segments/tests/segtest_fixture.h"
#include "document/style/esimagesheet.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esobject_fixture.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace segtest;

namespace
{
// A picture exposing what the tests watch.
class Picture : public esSegImage
{
public:
    using esSegImage::esSegImage;
    using esSegImage::Build;
    void SetOpacity(BYTE opacity)
    {
        m_byOpacity = opacity;
        UpdateImage();
    }
};

// A w x h bitmap entry: left half red, right half blue.
esImageObj* RedBlue(int w = 40, int h = 20)
{
    auto* bitmap = new Gdiplus::Bitmap(w, h, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            bitmap->SetPixel(x, y, x < w / 2 ? Gdiplus::Color(255, 255, 0, 0) : Gdiplus::Color(255, 0, 0, 255));
    return new esImageObj(esDtImg::FromImage(bitmap));
}

// A sheet with two entries, made before the history opens on it, for reading and undoing indexes.
struct TwoPictureSheet
{
    esStyleSheet sheet{nullptr};
    esImageObj* first = esImageObj::SafeAdd(&sheet, RedBlue(40, 20));
    esImageObj* second = esImageObj::SafeAdd(&sheet, RedBlue(10, 30));
};

struct SheetAndHistory : TwoPictureSheet, segtest::History
{
    SheetAndHistory() : segtest::History(&sheet) {}
};

zRect WholeOf(Picture& p)
{
    zRect r;
    p.GetDestRect(r);
    return r;
}

bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
} // namespace

TEST(SegmentImage, IsAHolderByItsBaseNameAndTheFactoryMakesIt)
{
    std::unique_ptr<esSeg> made(esSeg::Create(0xA010));
    ASSERT_TRUE(made->isOf(u"esSegImage"));
    EXPECT_EQ(std::u16string(made->className()), u"esSegHolder");
    EXPECT_TRUE(made->isKindOf(u"esSegHolder"));
    EXPECT_TRUE(made->isKindOf(u"esSegRect"));
    EXPECT_EQ(made->GetVertexCount(), 0);
    Picture at(zPoint(5, 6), 0xA100);
    EXPECT_EQ(at.type(), 0xA100);
    EXPECT_EQ(VerticesOf(at), (std::vector<POINT>{{5, 6}, {5, 6}, {0, 0}}));
    EXPECT_EQ(at.GetOpacity(), 255);
    EXPECT_EQ(at.GetImageAttrib()->flags, 0x00808000u);
}

// Crop members in hundred-thousandths become ten-thousandths, clamped to 0..10000; without a
// frame the picture takes its logical size and the crop is ignored.
TEST(SegmentImage, TheCropGivenOnCreationIsScaledAndClamped)
{
    struct Case
    {
        RECT crop;
        POINT point;
    } cases[] = {
        {{10000, 0, 20000, 0}, {1000 | 2000 << 16, 0}},
        {{120000, 0, -5, 50}, {10000, 5 << 16}},
        {{0, 30000, 0, 40000}, {0, 3000 | 4000 << 16}},
    };
    const RECT frame{0, 0, 1000, 1000};
    for (const Case& c : cases)
    {
        Picture p(nullptr, &frame, &c.crop);
        EXPECT_EQ(p.GetCropPoint(), c.point) << c.crop.left;
        EXPECT_EQ(p.GetRectFlags(), 0x18);
        EXPECT_EQ(p.type(), 0xA010);
    }
    std::unique_ptr<esImageObj> img(RedBlue(96, 48));
    const RECT crop{10000, 0, 0, 0};
    Picture natural(img.get(), nullptr, &crop);
    const std::vector<POINT> v = VerticesOf(natural);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0], (POINT{0, 0}));
    EXPECT_GT(v[1].x, 0);
    EXPECT_EQ(v[1].x, 2 * v[1].y);
    EXPECT_EQ(v[2], (POINT{0, 0}));
}

// The crop amounts spread over what is left of the picture; sums of 10000 or more divide by 10;
// a mirrored frame grows the other way.
TEST(SegmentImage, TheWholePictureReachesPastTheFrameByTheCrop)
{
    const RECT frame{0, 0, 1000, 1000};
    const RECT crop{10000, 0, 20000, 0};
    Picture p(nullptr, &frame, &crop);
    EXPECT_TRUE(Same(WholeOf(p), RECT{-142, 0, 1285, 1000}));
    p.Build(0);
    EXPECT_TRUE(Same(p.GetImageRect(), RECT{-142, 0, 1285, 1000}));

    const RECT all{60000, 0, 40000, 0};
    Picture full(nullptr, &frame, &all);
    // 10000 - 6000 - 4000 = 0: raised to 10, so 6000 * 100 and 4000 * 100.
    EXPECT_TRUE(Same(WholeOf(full), RECT{-600000, 0, 401000, 1000}));

    const RECT mirrored{1000, 0, 0, 1000};
    const RECT tb{0, 10000, 0, 20000};
    Picture m(nullptr, &mirrored, &crop);
    EXPECT_TRUE(Same(WholeOf(m), RECT{1142, 0, -285, 1000}));
    Picture vertical(nullptr, &frame, &tb);
    EXPECT_TRUE(Same(WholeOf(vertical), RECT{0, -142, 1000, 1285}));

    zRect src(0, 0, 200, 100);
    p.GetSrcRect(src);
    EXPECT_TRUE(Same(src, RECT{20, 0, 160, 100}));
}

// A frame across the whole coordinate range (a damaged file) with the largest crop: the
// amounts are scaled in 64 bits and the edges kept to 32 bits as before, never overflowing.
TEST(SegmentImage, AFrameAcrossTheWholeRangeCropsWithoutOverflow)
{
    const RECT frame{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    const RECT crop{100000, 100000, 100000, 100000};
    Picture p(nullptr, &frame, &crop);
    const zRect whole = WholeOf(p);
    EXPECT_TRUE(Same(whole, WholeOf(p))) << "the same every time";
    zRect src(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
    p.GetSrcRect(src);
    // The whole width comes off each side: an amount past the range is 0x80000000, as the x86
    // conversion always gave, and the edge keeps the low 32 bits of the sum.
    EXPECT_EQ(src.left, (LONG)(std::uint32_t)((long long)INT32_MIN + INT32_MIN));
    // A crop drag at the range ends.
    p.Build(0);
}

// The left handle stops at the picture's edge and at the opposite frame edge; the picture stays
// still during the drag and unMPSave ends it.
TEST(SegmentImage, CropDragsStopAtThePictureAndTheOppositeEdge)
{
    const RECT frame{0, 0, 1000, 1000};
    const RECT crop{10000, 0, 20000, 0};
    Picture p(nullptr, &frame, &crop);
    p.Build(0);
    const zRect whole = p.GetImageRect();
    p.ClipImage(zPoint(-500, 500), 4, 0);
    EXPECT_EQ(esSegImage::m_pClipping, &p);
    EXPECT_EQ(VerticesOf(p)[0].x, -142) << "stopped at the picture's left edge";
    EXPECT_EQ(p.GetCropPoint().x & 0xFFFF, 0);
    EXPECT_EQ(p.GetCropPoint().x >> 16, 2000) << "the right half stays";
    p.Build(0);
    EXPECT_TRUE(Same(p.GetImageRect(), whole)) << "the picture stays still during the drag";

    p.ClipImage(zPoint(1500, 500), 4, 0);
    EXPECT_EQ(VerticesOf(p)[0].x, 1000) << "stopped at the opposite frame edge";
    EXPECT_EQ(p.GetCropPoint().x & 0xFFFF, (int)((1000.0 + 142) / 1427 * 10000));

    p.ClipImage(zPoint(500, 500), 4, 0);
    EXPECT_EQ(VerticesOf(p)[0].x, 500);
    EXPECT_EQ(p.GetCropPoint().x & 0xFFFF, (int)(642.0 / 1427 * 10000));
    zMemory block;
    {
        zArchive ar(&block, 0);
        p.unMPSave(ar);
    }
    EXPECT_EQ(esSegImage::m_pClipping, nullptr);
    {
        // A picture that goes away mid-drag leaves no dangling drag.
        auto q = std::make_unique<Picture>(nullptr, &frame, &crop);
        q->Build(0);
        q->ClipImage(zPoint(100, 100), 0, 0);
        EXPECT_EQ(esSegImage::m_pClipping, q.get());
    }
    EXPECT_EQ(esSegImage::m_pClipping, nullptr);
}

// After the holder part: opacity, the image index and the 8 attribute bytes; read back equal.
TEST(SegmentImage, TheStoredFormFollowsTheHolderAndReadsBack)
{
    const RECT frame{0, 0, 1000, 500};
    const RECT crop{10000, 0, 20000, 0};
    Picture p(nullptr, &frame, &crop);
    std::vector<BYTE> bytes = Stored(p, 1);
    const std::vector<BYTE> tail{0xFF, 0xFF, 0xFF, 0x00, 0x80, 0x80, 0x00, 0, 0, 0, 0};
    EXPECT_EQ(std::vector<BYTE>(bytes.end() - 11, bytes.end()), tail);
    Picture back(zPoint(0, 0), 0xA010);
    Load(back, std::vector<BYTE>(bytes.begin() + 2, bytes.end()), 1);
    EXPECT_EQ(VerticesOf(back), VerticesOf(p));
    EXPECT_EQ(back.IsEqual(&p, nullptr), 1);
    EXPECT_EQ(Stored(back, 1), bytes);

    SheetAndHistory h;
    Picture indexed(h.second, &frame, nullptr);
    indexed.GetImageAttrib()->flags = 0x01A07003;
    indexed.SetOpacity(0x40);
    bytes = Stored(indexed, 1);
    EXPECT_EQ(std::vector<BYTE>(bytes.end() - 11, bytes.end()),
              (std::vector<BYTE>{0x40, 0x01, 0x00, 0x03, 0x70, 0xA0, 0x01, 0, 0, 0, 0}));
    Picture again;
    Load(again, std::vector<BYTE>(bytes.begin() + 2, bytes.end()), 1);
    EXPECT_EQ(again.GetImage(), h.second) << "without a sheet, through the history's sheet";
    EXPECT_EQ(again.IsEqual(&indexed, nullptr), 1);
}

// Old files: two points get the crop point (0, 0); the old attribute word converts; other point
// counts are damage.
TEST(SegmentImage, OldPicturesConvertAndOtherPointCountsAreDamage)
{
    esSegRect rect(zPoint(10, 20), 0xA010);
    rect.SetRect(10, 20, 110, 220);
    std::vector<BYTE> holder = Stored(rect, 1);
    holder.push_back(0);
    holder.push_back(0); // no box
    std::vector<BYTE> bytes = holder;
    for (BYTE b : {0xFF, 0xFF, 0xFF, 0x00, 0x80, 0x80, 0x00, 0, 0, 0, 0}) bytes.push_back(b);
    Picture two;
    Load(two, std::vector<BYTE>(bytes.begin() + 2, bytes.end()), 1);
    EXPECT_EQ(VerticesOf(two), (std::vector<POINT>{{10, 20}, {110, 220}, {0, 0}}));

    esStyleSheet old(nullptr);
    ASSERT_EQ(old.BeginSerilize(4, 0x0106080B), 1);
    std::vector<BYTE> aged = Stored(rect, 1);
    for (BYTE b : {0, 0}) aged.push_back(b);
    // Opacity, flags 5: one ignored word, then the attribute word; then the index.
    for (BYTE b : {0x80, 0x05, 1, 2, 3, 4, 0x53, 0x34, 0x12, 0x00, 0xFF, 0xFF}) aged.push_back(b);
    Picture converted;
    Load(converted, std::vector<BYTE>(aged.begin() + 2, aged.end()), 1, &old);
    old.EndSerilize();
    EXPECT_EQ(converted.GetOpacity(), 0x80);
    EXPECT_EQ(converted.GetImageAttrib()->color, 3u);
    EXPECT_EQ(converted.GetImageAttrib()->flags, 0x00341205u);
    EXPECT_EQ(converted.GetVertexCount(), 3);

    // Four points: the drawing reads points 0 to 2 only, anything else is damaged.
    const RECT small{0, 0, 10, 10};
    Picture four(nullptr, &small, nullptr);
    const POINT extra{1, 1};
    four.AddLines(&extra, 1);
    std::vector<BYTE> bad = Stored(four, 1);
    Picture r;
    EXPECT_EQ(Raised([&] { Load(r, std::vector<BYTE>(bad.begin() + 2, bad.end()), 1); }), 0);
}

// The same image changes nothing; another is recorded (0x090B) with the crop and undone and
// redone; the opacity and index records swap.
TEST(SegmentImage, ImageChangesUndoAndRedo)
{
    SheetAndHistory h;
    const RECT frame{0, 0, 100, 100};
    const RECT crop{10000, 0, 0, 0};
    Picture p(h.first, &frame, &crop);
    EXPECT_EQ(p.ResetImage(h.first), 0);
    EXPECT_EQ(p.ResetImage(nullptr), 0);
    EXPECT_EQ(h.Records(), 0);
    EXPECT_EQ(p.ResetImage(h.second), 1);
    EXPECT_EQ(p.GetImage(), h.second);
    EXPECT_EQ(p.GetCropPoint(), (POINT{0, 0}));
    ASSERT_EQ(h.Records(), 1);
    std::vector<std::unique_ptr<esUnBase>> redo = h.UndoKeepingRedo();
    EXPECT_EQ(p.GetImage(), h.first);
    EXPECT_EQ(p.GetCropPoint(), (POINT{1000, 0}));
    ASSERT_EQ(redo.size(), 1u);
    ASSERT_NE(redo[0], nullptr);
    delete redo[0]->Undo(&h.undo);
    EXPECT_EQ(p.GetImage(), h.second) << "redo";
    EXPECT_EQ(p.GetCropPoint(), (POINT{0, 0}));

    int size = 1;
    WORD code = ES_UNDO_IMAGE_OPACITY;
    auto* opacity = static_cast<BYTE*>(std::malloc(1));
    *opacity = 0x20;
    void* back = p.Undata(code, opacity, size);
    EXPECT_EQ(p.GetOpacity(), 0x20);
    EXPECT_EQ(*static_cast<BYTE*>(back), 0xFF);
    back = p.Undata(code, back, size);
    EXPECT_EQ(p.GetOpacity(), 0xFF);
    std::free(back);

    size = 2;
    code = ES_UNDO_IMAGE_INDEX;
    auto* index = static_cast<WORD*>(std::malloc(2));
    *index = h.first->m_wIndex;
    back = p.Undata(code, index, size);
    EXPECT_EQ(p.GetImage(), h.first);
    EXPECT_EQ(*static_cast<WORD*>(back), h.second->m_wIndex);
    back = p.Undata(code, back, size);
    EXPECT_EQ(p.GetImage(), h.second);
    *static_cast<WORD*>(back) = 0xFFFF;
    back = p.Undata(code, back, size);
    EXPECT_EQ(p.GetImage(), nullptr);
    std::free(back);
}

// Copies take opacity, image and attributes, never the cache.
TEST(SegmentImage, CopiesShareNoCache)
{
    std::unique_ptr<esImageObj> img(RedBlue());
    const RECT frame{0, 0, 100, 100};
    Picture p(img.get(), &frame, nullptr);
    p.GetImageAttrib()->flags = 0x00A08000;
    p.SetOpacity(200);
    testsupport::DibSurface dib(50, 50);
    eg_gui::GDC dc{dib.dc()};
    esRender render(&dc, nullptr);
    p.Draw(&render, nullptr, nullptr);
    ASSERT_NE(p.GetCachedBitmap(), nullptr);
    Picture copy;
    copy.CopyFrom(&p, nullptr);
    EXPECT_EQ(copy.GetCachedBitmap(), nullptr);
    EXPECT_EQ(copy.GetImage(), img.get());
    EXPECT_EQ(copy.GetOpacity(), 200);
    EXPECT_EQ(copy.IsEqual(&p, nullptr), 1);
    render.ReleaseGraphics();
}

namespace
{
bool Reddish(DWORD px)
{
    return ((px >> 16) & 0xFF) > 180 && (px & 0xFF) < 90;
}
bool Bluish(DWORD px)
{
    return (px & 0xFF) > 180 && ((px >> 16) & 0xFF) < 90;
}
} // namespace

// Default attributes at full opacity draw the image itself and keep no cache; a brightness
// change draws from a cache the next change drops; a crop clips to the frame.
TEST(SegmentImage, DrawingUsesTheCacheOnlyForRecolouredPictures)
{
    std::unique_ptr<esImageObj> img(RedBlue(40, 20));
    const RECT frame{20, 20, 180, 100};
    Picture p(img.get(), &frame, nullptr);
    testsupport::DibSurface dib(200, 120);
    dib.Fill(kWhite);
    eg_gui::GDC dc{dib.dc()};
    {
        esRender render(&dc, nullptr);
        p.Draw(&render, nullptr, nullptr);
        render.ReleaseGraphics();
    }
    EXPECT_EQ(p.GetCachedBitmap(), nullptr);
    EXPECT_TRUE(Reddish(dib.Pixel(50, 60))) << std::hex << dib.Pixel(50, 60);
    EXPECT_TRUE(Bluish(dib.Pixel(150, 60))) << std::hex << dib.Pixel(150, 60);
    EXPECT_EQ(dib.Pixel(10, 60), kWhite);

    p.GetImageAttrib()->flags = 0x00F08000; // brighter
    p.UpdateImage();
    dib.Fill(kWhite);
    {
        esRender render(&dc, nullptr);
        p.Draw(&render, nullptr, nullptr);
        render.ReleaseGraphics();
    }
    esBufMap* cached = p.GetCachedBitmap();
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->GetRefCount(), 1);
    const DWORD bright = dib.Pixel(50, 60);
    EXPECT_GT((bright >> 8) & 0xFF, 40u) << "brightened red gains green: " << std::hex << bright;
    p.SetOpacity(128);
    EXPECT_EQ(p.GetCachedBitmap(), nullptr) << "the next change drops it";

    // Cropped: the left half of the picture lies outside the frame, which clips it.
    const RECT crop{100000 / 2, 0, 0, 0};
    Picture cropped(img.get(), &frame, &crop);
    dib.Fill(kWhite);
    {
        esRender render(&dc, nullptr);
        cropped.Draw(&render, nullptr, nullptr);
        render.ReleaseGraphics();
    }
    EXPECT_TRUE(Bluish(dib.Pixel(100, 60))) << std::hex << dib.Pixel(100, 60);
    EXPECT_EQ(dib.Pixel(10, 60), kWhite) << "clipped to the frame";
    EXPECT_EQ(dib.Pixel(100, 110), kWhite);
}

// The scene gets the picture as a bitmap brush over the whole picture and the frame filled; the
// page keeps the picture once, and a page that keeps no pictures gets only the frame.
TEST(SegmentImage, TheSceneGetsABitmapBrushAndTheFrame)
{
    std::unique_ptr<esImageObj> img(RedBlue(40, 20));
    const RECT frame{0, 0, 400, 200};
    Picture p(img.get(), &frame, nullptr);
    p.SetOpacity(100);
    // A tint naming the scheme's fixed tint and a brighter picture.
    *p.GetImageAttrib() = ES_IMAGE_ATTRIB{0x00A08000, 13};
    elfImageMap pictures;
    elfPage page(nullptr);
    page.SetImageMap(&pictures);
    elfSubject subject;
    p.Load(&page, &subject, nullptr);
    ASSERT_EQ(pictures.GetCount(), 1);
    EXPECT_EQ(pictures.GetAt(0)->GetData(), img->GetDtImg());
    elfBitmapBrush* brush = nullptr;
    elfSimpleGeometry* fill = nullptr;
    for (int i = 0; i < subject.GetCount(); i++)
    {
        if (auto* b = dynamic_cast<elfBitmapBrush*>(subject.GetAt(i))) brush = b;
        if (auto* g = dynamic_cast<elfSimpleGeometry*>(subject.GetAt(i))) fill = g;
    }
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush->GetOpacity(), 100);
    EXPECT_EQ(brush->GetImageAttrib().color, 0xFF1F487Du) << "a colour, no longer a scheme reference";
    EXPECT_EQ(brush->GetImageAttrib().flags & 0xFFFFFF00u, 0x00A08000u);
    EXPECT_FLOAT_EQ(brush->GetTransfrom()[0], 10.0f);
    EXPECT_FLOAT_EQ(brush->GetTransfrom()[3], 10.0f);
    BYTE digest[16];
    img->GetDtImg()->GetMD5().GetDigestBytes(digest);
    EXPECT_EQ(std::memcmp(brush->GetDigest(), digest, 16), 0) << "the brush names the page's source";
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->GetKind(), 2);
    EXPECT_TRUE(Same(fill->GetRects().at(0), frame));

    // The same picture again, cropped: still one source; the brush spans the whole picture.
    const RECT crop{50000, 0, 0, 0};
    Picture cropped(img.get(), &frame, &crop);
    elfSubject second;
    cropped.Load(&page, &second, nullptr);
    EXPECT_EQ(pictures.GetCount(), 1);
    elfBitmapBrush* wide = nullptr;
    for (int i = 0; i < second.GetCount(); i++)
        if (auto* b = dynamic_cast<elfBitmapBrush*>(second.GetAt(i))) wide = b;
    ASSERT_NE(wide, nullptr);
    EXPECT_FLOAT_EQ(wide->GetTransfrom()[0], 20.0f) << "800 units over 40 pixels";
    EXPECT_FLOAT_EQ(wide->GetTransfrom()[4], -400.0f);

    auto frameOnly = [](Picture& picture, elfPage& on) {
        elfSubject s;
        picture.Load(&on, &s, nullptr);
        for (int i = 0; i < s.GetCount(); i++)
        {
            EXPECT_EQ(dynamic_cast<elfBitmapBrush*>(s.GetAt(i)), nullptr);
            EXPECT_EQ(dynamic_cast<elfSimpleGeometry*>(s.GetAt(i)), nullptr);
        }
    };
    Picture none(nullptr, &frame, nullptr);
    frameOnly(none, page);
    elfPage keepsNothing(nullptr);
    frameOnly(p, keepsNothing);
}

// The picture brush shows the picture with the segment's attributes and matrix; none without
// an image.
TEST(SegmentImage, ThePictureBrushCarriesTheAttributesAndTheMatrix)
{
    std::unique_ptr<esImageObj> img(RedBlue());
    const RECT frame{0, 0, 100, 100};
    Picture p(img.get(), &frame, nullptr);
    p.GetImageAttrib()->flags = 0x00A07001;
    p.GetImageAttrib()->color = 0xFF112233;
    p.GetMatrix()->Translate(30, 40);
    std::unique_ptr<esPicBrush> brush(p.MackPicBrush());
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush->GetImage(), img->GetDtImg());
    EXPECT_EQ(brush->GetImageAttribFlags(), 0x00A07001u);
    EXPECT_EQ(brush->GetImageAttribColor(), 0xFF112233u);
    EXPECT_FLOAT_EQ(brush->GetMatrix()->Elements()[4], 30.0f);
    Picture none(nullptr, &frame, nullptr);
    EXPECT_EQ(none.MackPicBrush(), nullptr);
}

// The crop handles: white-edged black brackets at the frame's corners and bars at the middles
// of its edges; nothing inside the frame away from them.
TEST(SegmentImage, CropHandlesMarkTheCornersAndTheEdgeMiddles)
{
    const RECT frame{40, 40, 360, 200};
    Picture p(nullptr, &frame, nullptr);
    testsupport::DibSurface dib(400, 240);
    dib.Fill(0xFF808080);
    eg_gui::GDC dc{dib.dc()};
    {
        esRender render(&dc, nullptr);
        p.DrawClipBox(&render);
        render.ReleaseGraphics();
    }
    auto dark = [&](int l, int t, int r, int b) { return dib.Count(0xFF000000, l, t, r, b); };
    auto light = [&](int l, int t, int r, int b) { return dib.Count(0xFFFFFFFF, l, t, r, b); };
    for (POINT c : {POINT{40, 40}, POINT{360, 40}, POINT{40, 200}, POINT{360, 200}, POINT{200, 40}, POINT{40, 120}})
    {
        EXPECT_GT(dark(c.x - 8, c.y - 8, c.x + 8, c.y + 8), 5) << c.x << "," << c.y;
        EXPECT_GT(light(c.x - 10, c.y - 10, c.x + 10, c.y + 10), 3) << c.x << "," << c.y;
    }
    EXPECT_EQ(dib.Count(0xFF808080, 120, 80, 160, 100), 40 * 20) << "nothing inside";
}
