// The picture store of scene pages: one source per digest, shared by the pages of a player and
// owned by the editor's page, with the sources' references and nominal sizes.
#include <gtest/gtest.h>

#include "document/core/esdtimg.h"
#include "document/player/esstage.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfxpage.h"
#include "document/scene/sgmedia.h"
#include "document/scene/srcimage.h"
#include "testsupport/testsupport.h"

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
