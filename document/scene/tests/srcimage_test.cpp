// The picture store of scene pages: one source per digest, shared by the pages of a player and
// owned by the editor's page, with the sources' references and nominal sizes.
#include <gtest/gtest.h>

#include "document/brushes/esbufmap.h"
#include "document/core/esdtimg.h"
#include "document/player/direct2d/d2ddevice.h"
#include "document/player/direct2d/d2dtargets.h"
#include "document/player/esstage.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfxpage.h"
#include "document/scene/sgmedia.h"
#include "document/scene/srcimage.h"
#include "graphics/render/egimageaide.h"
#include "document/testing/storedpicture_fixture.h"
#include "testsupport/testsupport.h"

#include <cstring>
#include <string>

namespace
{
// A w x h bitmap of one colour, stored as a picture with no reference taken yet.
esDtImg* Picture(int w, int h, BYTE red)
{
    auto* bitmap = new Gdiplus::Bitmap(w, h, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            bitmap->SetPixel(x, y, Gdiplus::Color(255, red, 40, 40));
    return esDtImg::FromImage(bitmap);
}

// Keeps a reference for the test's lifetime, as the document's image list does.
struct Held
{
    explicit Held(esDtImg* p) : pic(p) { pic->AddRef(); }
    ~Held() { pic->Release(); }
    esDtImg* pic;
};

eg_gi::es_md5_code Code(DWORD a, DWORD b, DWORD c, DWORD d)
{
    return eg_gi::es_md5_code{a, b, c, d};
}

// A metafile of 400 x 100 pixels at 96 dpi (its frame in hundredths of a millimetre), red in its
// left half, nothing in its right.
esDtImg* Metafile400x100()
{
    const RECT frame{0, 0, 10583, 2646};
    HDC rec = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    const RECT left{0, 0, 200, 100};
    FillRect(rec, &left, red);
    DeleteObject(red);
    return esDtImg::FromImage(new Gdiplus::Metafile(CloseEnhMetaFile(rec), TRUE));
}

// The bytes of a w x h PNG of one colour.
std::string PngBytes(int w, int h)
{
    Gdiplus::Bitmap bitmap(w, h, Gdiplus::PixelFormat32bppARGB);
    HGLOBAL block = eg_gi::ImageAide::GetImageData(&bitmap, u"image/png");
    if (!block) return {};
    std::string bytes((const char*)GlobalLock(block), GlobalSize(block));
    GlobalUnlock(block);
    GlobalFree(block);
    return bytes;
}

DWORD PixelOf(Gdiplus::Image* image, int x, int y)
{
    Gdiplus::Color c;
    static_cast<Gdiplus::Bitmap*>(image)->GetPixel(x, y, &c);
    return c.GetValue();
}

// A Direct2D device and a boss target over a small surface, for renditions' bitmaps.
struct Target
{
    Target()
    {
        ready = device.InitD2D(D2D1_FACTORY_TYPE_SINGLE_THREADED, DWRITE_FACTORY_TYPE_SHARED) && boss.Create(&device);
        RECT all{0, 0, 16, 16};
        ready = ready && boss.BindDC(surface.dc(), &all);
    }
    ~Target() { boss.ReleaseAllDependents(); }
    testsupport::DibSurface surface{16, 16};
    D2DDevice device;
    D2DDCRenderTarget boss;
    bool ready = false;
};

// Attributes as (flags, colour) words.
ES_IMAGE_ATTRIB Attrib(DWORD flags, DWORD colour = 0)
{
    ES_IMAGE_ATTRIB a;
    a.flags = flags;
    a.color = colour;
    return a;
}
} // namespace

// A page finds what it added; a second picture with the same bytes gives the same source; the
// source holds a reference of its own until the store is cleared.
TEST(PictureStore, OneSourcePerDigestWithItsOwnReference)
{
    Held a(Picture(8, 4, 200));
    Held same(Picture(8, 4, 200));
    Held other(Picture(8, 4, 10));
    ASSERT_TRUE(a.pic->GetMD5() == same.pic->GetMD5());

    elfImageMap store;
    elfPage page(nullptr);
    EXPECT_EQ(nullptr, page.AddImage(a.pic)) << "no store, nothing kept";
    EXPECT_EQ(1, a.pic->GetRefCount());
    page.SetImageMap(&store);

    srcImage* s = page.AddImage(a.pic);
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(2, a.pic->GetRefCount());
    EXPECT_EQ(a.pic, s->GetData());
    EXPECT_EQ(s, page.AddImage(same.pic)) << "the digest is stored already";
    EXPECT_EQ(1, same.pic->GetRefCount()) << "the duplicate is not held";
    srcImage* t = page.AddImage(other.pic);
    ASSERT_NE(nullptr, t);
    EXPECT_NE(s, t);
    EXPECT_EQ(2, store.GetCount());
    EXPECT_EQ(nullptr, page.AddImage(nullptr));

    EXPECT_EQ(s, page.FindImage(a.pic->GetMD5().GetCode()));
    EXPECT_EQ(t, page.FindImage(other.pic->GetMD5().GetCode()));
    EXPECT_EQ(nullptr, page.FindImage(Code(1, 2, 3, 4)));

    store.Clear();
    EXPECT_EQ(0, store.GetCount());
    EXPECT_EQ(1, a.pic->GetRefCount()) << "the source's reference went with it";
    EXPECT_EQ(nullptr, page.FindImage(a.pic->GetMD5().GetCode()));
}

// Adding a source whose digest is stored deletes the newcomer and answers the stored one.
TEST(PictureStore, AddingAKnownDigestDeletesTheNewcomer)
{
    Held a(Picture(4, 4, 90));
    elfImageMap store;
    srcImage* first = store.Add(new srcImage(a.pic));
    EXPECT_EQ(2, a.pic->GetRefCount());
    EXPECT_EQ(first, store.Add(new srcImage(a.pic)));
    EXPECT_EQ(2, a.pic->GetRefCount()) << "the newcomer's reference was dropped with it";
    EXPECT_EQ(1, store.GetCount());
    EXPECT_EQ(nullptr, store.Add(nullptr));
}

// Digests are ordered by their four words, each unsigned, the first word first.
TEST(PictureStore, DigestsOrderByUnsignedWordsFirstWordFirst)
{
    elfImageMap::CodeLess less;
    struct Case
    {
        eg_gi::es_md5_code x, y;
        bool expected;
    } cases[] = {
        {Code(1, 0, 0, 0), Code(2, 0, 0, 0), true},
        {Code(2, 0, 0, 0), Code(1, 9, 9, 9), false},
        {Code(1, 0, 0, 0), Code(0x80000000u, 0, 0, 0), true}, // unsigned: the high bit is large
        {Code(5, 5, 5, 1), Code(5, 5, 5, 2), true},
        {Code(5, 5, 0xFFFFFFFFu, 0), Code(5, 6, 0, 0), true},
        {Code(3, 3, 3, 3), Code(3, 3, 3, 3), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, less(c.x, c.y)) << c.x.a << " " << c.x.b << " " << c.x.d;
}

// A bitmap reports its pixels; a metafile its longer side at 1600 and the other in proportion.
TEST(PictureStore, NominalSizeOfBitmapsAndMetafiles)
{
    Held bmp(Picture(400, 100, 50));
    srcImage raster(bmp.pic);
    EXPECT_EQ(400u, raster.GetWidth());
    EXPECT_EQ(100u, raster.GetHeight());
    Gdiplus::Image* image = raster.GetImage();
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(400u, image->GetWidth());

    Held meta(esDtImg::FromImage(new Gdiplus::Metafile(testsupport::RedAndBlueMetafile(), TRUE)));
    ASSERT_EQ(Gdiplus::ImageTypeMetafile, meta.pic->GetType());
    const UINT w = meta.pic->GetWidth(), h = meta.pic->GetHeight();
    ASSERT_GT(w, 0u);
    ASSERT_GT(h, 0u);
    srcImage vector(meta.pic);
    const UINT longer = w > h ? w : h;
    EXPECT_EQ((UINT)((unsigned long long)w * 1600 / longer), vector.GetWidth());
    EXPECT_EQ((UINT)((unsigned long long)h * 1600 / longer), vector.GetHeight());
    EXPECT_EQ(1600u, std::max(vector.GetWidth(), vector.GetHeight()));
}

// Play pages store their pictures in the stage medium's store: one source for all pages.
TEST(PictureStore, PlayPagesShareTheMediumsStore)
{
    esStage stage;
    sgMedia media(&stage);
    stage.SetMedia(&media);
    elfPPage one(&stage, 0), two(&stage, 1);
    EXPECT_EQ(media.GetImageMap(), one.GetImageMap());
    Held a(Picture(6, 6, 120));
    srcImage* s = one.AddImage(a.pic);
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(s, two.FindImage(a.pic->GetMD5().GetCode()));
    EXPECT_EQ(s, two.AddImage(a.pic));
    EXPECT_EQ(1, media.GetImageMap()->GetCount());

    elfPPage alone(nullptr, 0);
    EXPECT_EQ(nullptr, alone.GetImageMap()) << "no stage, no store";
}

// The editor's page owns its store: resetting the page drops its pictures.
TEST(PictureStore, EditorPageOwnsItsStoreAndResetEmptiesIt)
{
    Held a(Picture(6, 6, 70));
    {
        elfXPage page(nullptr);
        ASSERT_NE(nullptr, page.GetImageMap());
        ASSERT_NE(nullptr, page.AddImage(a.pic));
        EXPECT_EQ(2, a.pic->GetRefCount());
        page.ResetPage();
        EXPECT_EQ(0, page.GetImageMap()->GetCount());
        EXPECT_EQ(1, a.pic->GetRefCount());
        ASSERT_NE(nullptr, page.AddImage(a.pic));
    }
    EXPECT_EQ(1, a.pic->GetRefCount()) << "the page's store went with the page";
}

// A raster picture reports its pixels, a metafile its nominal size; the metafile is rasterised
// once at that size (transparent where it draws nothing) and the raster replaces it for good.
TEST(PictureSources, NominalSizesAndTheRasterisedMetafile)
{
    struct Case
    {
        const char* name;
        esDtImg* picture;
        UINT w, h;
    } cases[] = {{"raster", Picture(400, 100, 50), 400, 100}, {"metafile", Metafile400x100(), 1600, 400}};
    for (const Case& c : cases)
    {
        Held held(c.picture);
        srcImage source(c.picture);
        EXPECT_EQ(c.w, source.GetWidth()) << c.name;
        EXPECT_EQ(c.h, source.GetHeight()) << c.name;
        Gdiplus::Bitmap* bitmap = source.GetBitmap();
        ASSERT_NE(nullptr, bitmap) << c.name;
        EXPECT_EQ(c.w, bitmap->GetWidth()) << c.name;
        EXPECT_EQ(c.h, bitmap->GetHeight()) << c.name;
        EXPECT_EQ(bitmap, source.GetBitmap()) << c.name << ": kept";
        EXPECT_EQ(Gdiplus::ImageTypeBitmap, source.GetData()->GetType()) << c.name;
        EXPECT_EQ(c.w, source.GetWidth()) << c.name << " after rasterising";
        std::unique_ptr<Gdiplus::Bitmap> copy(source.MakeBitmap());
        ASSERT_NE(nullptr, copy) << c.name;
        EXPECT_NE(bitmap, copy.get());
        EXPECT_EQ(c.w, copy->GetWidth()) << c.name;
        EXPECT_EQ(Gdiplus::PixelFormat32bppARGB, copy->GetPixelFormat()) << c.name;
        if (c.picture->GetType() == Gdiplus::ImageTypeMetafile)
        {
            EXPECT_NE(c.picture, source.GetData()) << "the raster replaced the metafile";
            EXPECT_EQ(1, c.picture->GetRefCount()) << "the source let the metafile go";
            EXPECT_TRUE(testsupport::NearColor(0xFFFF0000, PixelOf(bitmap, 400, 200), 4))
                << std::hex << PixelOf(bitmap, 400, 200);
            EXPECT_EQ(0u, PixelOf(bitmap, 1200, 200) >> 24) << "transparent where nothing is drawn";
            EXPECT_EQ(source.GetMD5().a, c.picture->GetMD5().GetCode().a) << "still keyed by its own digest";
        }
        else
        {
            EXPECT_EQ(c.picture, source.GetData());
        }
    }
}

// Renditions are found by the attributes' bytes: equal records share one, any byte different
// makes another; neutral attributes at full opacity show the picture itself.
TEST(PictureSources, OneRenditionPerAttributeRecord)
{
    Held pic(Picture(4, 4, 120));
    srcImage source(pic.pic);
    struct Case
    {
        ES_IMAGE_ATTRIB attrib;
        int plain;
        int sameAs; // the case whose rendition this one shares, or -1
    } cases[] = {
        {Attrib(0x00808000), 1, -1},
        {Attrib(0x00808000), 1, 0},
        {Attrib(0x00809000), 0, -1}, // byte 1 (contrast) 0x90
        {Attrib(0x00908000), 0, -1}, // brightness
        {Attrib(0x02808000), 0, -1}, // a filter
        {Attrib(0x00808001), 0, -1}, // a tone
        {Attrib(0x00808008), 0, -1}, // the exchange bit
        {Attrib(0x00808000, 0xFF1F487D), 0, -1},
        {Attrib(0x00808080), 1, -1}, // the placement bits leave the pixels alone, but are bytes
        {Attrib(0x00809000), 0, 2},
    };
    std::vector<srcImgItem*> items;
    for (const Case& c : cases)
    {
        srcImgItem* item = source.GetImgItem(&c.attrib);
        ASSERT_NE(nullptr, item);
        EXPECT_EQ(c.plain, item->IsPlain()) << std::hex << c.attrib.flags;
        EXPECT_EQ(&source, item->GetSource());
        EXPECT_EQ(1, item->IsAttributes(&c.attrib));
        if (c.sameAs >= 0)
        {
            EXPECT_EQ(items[(size_t)c.sameAs], item) << std::hex << c.attrib.flags;
        }
        for (size_t i = 0; i < items.size(); i++)
        {
            if ((int)i == c.sameAs) continue;
            EXPECT_NE(items[i], item) << std::hex << c.attrib.flags << " vs case " << i;
        }
        items.push_back(item);
    }
    EXPECT_EQ(8u, source.GetImgItemCount());
    EXPECT_EQ(items[0], source.GetImgItem(nullptr)) << "no record: the default one";
    EXPECT_EQ(0, items[0]->IsAttributes(nullptr));
}

// A plain rendition's GDI+ image is the source's own picture, pinned while held; a processed one
// holds a copy coloured by its attributes and leaves the source's pixels alone.
TEST(PictureSources, PlainAndProcessedRenditionImages)
{
    Held pic(Picture(4, 4, 200));
    {
        srcImage source(pic.pic);
        const int signs = pic.pic->GetSignCount();
        srcImgItem* plain = source.GetImgItem(nullptr);
        Gdiplus::Image* image = plain->GetImage();
        ASSERT_NE(nullptr, image);
        EXPECT_EQ(source.GetImage(), image);
        EXPECT_EQ(image, plain->GetImage());
        EXPECT_GE(pic.pic->GetSignCount(), signs + 1) << "pinned while the rendition holds it";

        const ES_IMAGE_ATTRIB inverted = Attrib(0x02808000);
        srcImgItem* processed = source.GetImgItem(&inverted);
        Gdiplus::Image* copy = processed->GetImage();
        ASSERT_NE(nullptr, copy);
        EXPECT_NE(image, copy);
        EXPECT_EQ(copy, processed->GetImage()) << "made once";
        EXPECT_EQ(0xFF37D7D7u, PixelOf(copy, 1, 1)) << std::hex << PixelOf(copy, 1, 1);
        EXPECT_EQ(0xFFC82828u, PixelOf(image, 1, 1)) << "the source keeps its pixels";

        // The same as the colouring of the picture's own copy.
        esBufMap map(source.MakeBitmap());
        map.Build(&inverted, 255);
        EXPECT_EQ(PixelOf(map.GetBitmap(), 2, 2), PixelOf(copy, 2, 2));
    }
    EXPECT_EQ(1, pic.pic->GetRefCount());
}

// Each rendition uploads one Direct2D bitmap per target and keeps it; another boss makes it
// again; without a target there is none.
TEST(PictureSources, OneDirect2DBitmapPerRenditionAndTarget)
{
    Target one, two;
    ASSERT_TRUE(one.ready && two.ready);
    Held pic(Picture(6, 3, 30));
    srcImage source(pic.pic);
    const ES_IMAGE_ATTRIB contrast = Attrib(0x00809000);
    for (srcImgItem* item : {source.GetImgItem(nullptr), source.GetImgItem(&contrast)})
    {
        EXPECT_EQ(nullptr, item->GetD2DBitmap(nullptr));
        D2DBitmap* bitmap = item->GetD2DBitmap(&one.boss);
        ASSERT_NE(nullptr, bitmap) << item->IsPlain();
        ID2D1Bitmap* native = bitmap->GetBitmap();
        ASSERT_NE(nullptr, native);
        EXPECT_EQ(6.0f, bitmap->GetSize().width);
        EXPECT_EQ(3.0f, bitmap->GetSize().height);
        EXPECT_EQ(bitmap, item->GetD2DBitmap(&one.boss));
        EXPECT_EQ(native, item->GetD2DBitmap(&one.boss)->GetBitmap()) << "not uploaded again";

        D2DBitmap* other = item->GetD2DBitmap(&two.boss);
        ASSERT_NE(nullptr, other);
        EXPECT_EQ(1, other->IsValid(&two.boss));
        EXPECT_EQ(0, other->IsValid(&one.boss)) << "one bitmap: made again for the other boss";
    }
    EXPECT_EQ(2u, source.GetImgItemCount());
}

// A metafile's plain rendition may hold the metafile for the GDI+ path while the Direct2D path
// rasterises it: the rendition keeps the picture it holds alive.
TEST(PictureSources, APlainRenditionOutlivesTheMetafileItsSourceReplaced)
{
    Target target;
    ASSERT_TRUE(target.ready);
    esDtImg* meta = Metafile400x100();
    ASSERT_NE(nullptr, meta);
    srcImage source(meta);
    srcImgItem* plain = source.GetImgItem(nullptr);
    Gdiplus::Image* vector = plain->GetImage();
    ASSERT_NE(nullptr, vector);
    ASSERT_EQ(Gdiplus::ImageTypeMetafile, vector->GetType());
    D2DBitmap* bitmap = plain->GetD2DBitmap(&target.boss);
    ASSERT_NE(nullptr, bitmap);
    EXPECT_EQ(1600.0f, bitmap->GetSize().width);
    EXPECT_NE(meta, source.GetData());
    EXPECT_EQ(Gdiplus::ImageTypeMetafile, plain->GetImage()->GetType()) << "still the metafile it held";
    EXPECT_EQ(400u, plain->GetImage()->GetWidth());
}

// Pictures that do not decode, cut ones and sizeless metafiles give no image and no bitmap in
// any rendition.
TEST(PictureSources, DamagedPicturesGiveNothing)
{
    Target target;
    ASSERT_TRUE(target.ready);
    const std::string png = PngBytes(8, 8);
    ASSERT_GT(png.size(), 40u);
    const RECT none{0, 0, 0, 0};
    HDC rec = CreateEnhMetaFileW(nullptr, nullptr, &none, nullptr);
    esDtImg* sizeless = esDtImg::FromImage(new Gdiplus::Metafile(CloseEnhMetaFile(rec), TRUE));
    struct Case
    {
        const char* name;
        esDtImg* picture;
    } cases[] = {
        {"not a picture", storedpicture::OverBytes("no picture at all, only words")},
        {"cut PNG", storedpicture::OverBytes(png.substr(0, png.size() / 2))},
        {"PNG header only", storedpicture::OverBytes(png.substr(0, 24))},
        {"cut JPEG", storedpicture::OverBytes(std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10))},
        {"sizeless metafile", sizeless},
    };
    const ES_IMAGE_ATTRIB inverted = Attrib(0x02808000);
    for (const Case& c : cases)
    {
        if (!c.picture) continue; // a sizeless metafile the codecs refuse outright is covered above
        Held held(c.picture);
        srcImage source(c.picture);
        EXPECT_EQ(nullptr, source.GetBitmap()) << c.name;
        EXPECT_EQ(nullptr, source.MakeBitmap()) << c.name;
        for (srcImgItem* item : {source.GetImgItem(nullptr), source.GetImgItem(&inverted)})
        {
            if (c.picture->GetType() != Gdiplus::ImageTypeMetafile)
            {
                EXPECT_EQ(nullptr, item->GetImage()) << c.name << " plain " << item->IsPlain();
            }
            EXPECT_EQ(nullptr, item->GetD2DBitmap(&target.boss)) << c.name << " plain " << item->IsPlain();
        }
    }
}
