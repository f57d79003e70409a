/*
 * Pins down the brush description as a value: its flag masks, equality, image references, stored
 * bytes and files in the data folder. Store gives a description's bytes and LoadFrom reads bytes
 * back, so the format tests write one, patch bytes at fixed offsets and read the result; those
 * offsets must move if the layout changes. A read that fails, by return value or by exception, has
 * to leave the description as it was. The file tests point the data folder at a temporary
 * directory through the environment.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cstring>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esdtimg.h"
#include "document/core/ephost.h"
#include "document/core/esbrushinfo.h"
#include "document/core/escolorset.h"
#include "document/testing/brushbytes_fixture.h"
#include "document/testing/storedpicture_fixture.h"
#include "testsupport/testsupport.h"

using namespace testsupport;

namespace
{
using brushbytes::Store;

// Loads bytes into info; the number of bytes read through *read.
int LoadFrom(esBrushInfo& info, const std::string& bytes, LONG* read = nullptr)
{
    zMemory mem;
    mem.Write(bytes.data(), (unsigned)bytes.size());
    // Mode 1 reads and mode 0 writes. If Serialize throws, the exception passes through and *read
    // keeps the caller's value.
    zArchive ar(&mem, 1);
    int r = info.Serialize(ar);
    if (read) *read = ar.GetPosition();
    return r;
}

// All 22 places of the stop arrays are filled although only 3 stops are in use, because the whole
// arrays are stored. Each entry differs: colour 2 is 0xFF020406, and the positions run from 0 to
// 21/21 = 1 while the factors run from 1 down to 0.
esBrushInfo Gradient()
{
    esBrushInfo g;
    g.m_byType = ES_BRUSH_GRADIENT;
    g.m_nStopCount = 3;
    g.m_dwStyle = 0x01010002;
    g.m_nAngle = 45;
    g.m_fFocusX = 0.25f;
    g.m_fFocusY = 0.75f;
    for (int i = 0; i < ES_BRUSH_MAX_STOPS; i++)
    {
        g.m_fPositions[i] = i / 21.0f;
        g.m_fFactors[i] = 1.0f - i / 21.0f;
        g.m_crStops[i] = 0xFF000000u | (DWORD)(i * 0x010203);
    }
    return g;
}
} // namespace

TEST(BrushInfo, ClearedAndConstructedDescriptions)
{
    esBrushInfo empty;
    EXPECT_EQ(empty.m_byType, 0);
    EXPECT_EQ(empty.m_fTextureScale, 0.2f);
    EXPECT_EQ(empty.m_dwImgAdjust[0], 0x00808000u);
    EXPECT_EQ(empty.m_dwImgAdjust[1], 0u);
    EXPECT_EQ(empty.m_byAlpha, 255);
    EXPECT_EQ(empty.m_wImageIndex1, 0xFFFF);
    EXPECT_EQ(empty.m_dwValid | empty.m_dwMixed | empty.m_dwChanged, 0u);

    esBrushInfo solid((DWORD)0x00123456);
    EXPECT_EQ(solid.m_byType, ES_BRUSH_SOLID);
    EXPECT_EQ(solid.m_crSolid, 0x00123456u) << "stored as given";
    // The type's own flags, 0x3, with the alpha bit 0x1000000 added. The picture below follows the
    // same rule: 0xF82401 becomes 0x1F82401.
    EXPECT_EQ(solid.m_dwValid, 0x1000003u);
    EXPECT_EQ(solid.m_dwChanged, 0x1000003u);

    esDtImg* image = storedpicture::OverBytes("picture");
    esBrushInfo picture(image);
    EXPECT_EQ(picture.m_byType, ES_BRUSH_PICTURE);
    EXPECT_EQ(picture.GetImage1(), image);
    // The description's reference is the only one, since a new picture starts at none.
    EXPECT_EQ(image->GetRefCount(), 1);
    EXPECT_EQ(picture.m_dwValid, 0x1F82401u);

    // Clear keeps the stop colours after the first.
    esBrushInfo g = Gradient();
    g.Clear();
    EXPECT_EQ(g.m_crStops[0], 0u);
    // The old colours are out of use all the same, as the stop count is 0.
    EXPECT_EQ(g.m_crStops[5], Gradient().m_crStops[5]);
    EXPECT_EQ(g.m_nStopCount, 0);
}

TEST(BrushInfo, TypeFlagsAndMasks)
{
    const std::pair<int, DWORD> table[] = {{1, 0x3},      {2, 0x400D},      {19, 0x7A341}, {20, 0x401D},
                                           {21, 0xF82881}, {22, 0xF82401}, {0, 0x1},      {4, 0x1}, {255, 0x1}};
    // Types without properties of their own, 0 and the unknown 4 and 255, leave just the type bit
    // 0x1.
    for (auto& row : table)
        EXPECT_EQ(esBrushInfo::GetTypeFlags((BYTE)row.first), row.second) << row.first;

    esBrushInfo b((DWORD)0x00FF0000);
    // Bit 0x2 is the solid colour and 0x1000000 the alpha, both marked as mixed here.
    b.m_dwMixed = 0x1000002;
    b.NormalMasks(0);
    EXPECT_EQ(b.m_dwValid, 0x1000003u);
    EXPECT_EQ(b.m_dwMixed, 0x1000000u) << "only the alpha bit of mixed survives";
    EXPECT_EQ(b.IsUsable(0x2), 1);
    // A property is usable when it is valid and not mixed. The alpha is valid but still mixed,
    // until OnChange takes its mixed bit away.
    EXPECT_EQ(b.IsUsable(0x1000000), 0);
    EXPECT_EQ(b.IsType(ES_BRUSH_SOLID), 1);
    EXPECT_EQ(b.IsType(ES_BRUSH_HATCH), 0);
    b.OnChange(0x1000000);
    EXPECT_EQ(b.IsUsable(0x1000000), 1);
    b.m_dwChanged = 0x2;
    b.m_byType = ES_BRUSH_HATCH;
    b.ResetFlags(0);
    // The valid mask is rebuilt for the new type: 0x400D for a plain hatch, with the alpha bit.
    // The changed mask falls back to the type bit alone.
    EXPECT_EQ(b.m_dwValid, 0x100400Du);
    EXPECT_EQ(b.m_dwChanged, 0x1u);
    b.NormalMasks(1);
    EXPECT_EQ(b.m_dwMixed, 0u);
}

TEST(BrushInfo, SolidFills)
{
    esBrushInfo b((DWORD)0x00123456);
    b.m_byAlpha = 0x40;
    // Colour 0 means no fill: the description is emptied and its masks stay at 0, where
    // SetAsSolidBrushEx below leaves the type bit in valid and changed.
    b.SetAsSolidBrush(0);
    EXPECT_EQ(b.m_byType, 0);
    EXPECT_EQ(b.m_dwValid | b.m_dwMixed | b.m_dwChanged, 0u) << "not normalised";

    b.m_byAlpha = 0x40;
    // In a scheme reference the alpha is the second lowest byte, so making it opaque turns
    // 0x00000003 into 0x0000FF03. In a plain colour it is the top byte: 0x80123456 becomes
    // 0xFF123456.
    b.SetAsSolidBrush(0x00000003);
    EXPECT_EQ(b.m_byType, ES_BRUSH_SOLID);
    EXPECT_EQ(b.m_byAlpha, 0x40) << "the alpha is kept";
    EXPECT_EQ(b.m_crSolid, 0x0000FF03u);
    EXPECT_EQ(b.m_dwValid, 0x3u);
    b.SetAsSolidBrush(0x80123456);
    EXPECT_EQ(b.m_crSolid, 0xFF123456u);

    // The Ex form moves the colour's alpha into m_byAlpha and stores the colour opaque: 0x00008003
    // gives alpha 0x80 and colour 0x0000FF03. An alpha of 0 therefore gives an empty fill.
    b.SetAsSolidBrushEx(0x00000003); // a reference whose alpha bits are 0
    EXPECT_EQ(b.m_byType, 0);
    EXPECT_EQ(b.m_dwValid, 0x1u);
    EXPECT_EQ(b.m_dwChanged, 0x1u);
    EXPECT_EQ(b.m_dwMixed, 0u);
    b.SetAsSolidBrushEx(0x00008003);
    EXPECT_EQ(b.m_byType, ES_BRUSH_SOLID);
    EXPECT_EQ(b.m_byAlpha, 0x80);
    EXPECT_EQ(b.m_crSolid, 0x0000FF03u);
    b.SetAsSolidBrushEx(0x40123456);
    EXPECT_EQ(b.m_byAlpha, 0x40);
    EXPECT_EQ(b.m_crSolid, 0xFF123456u);
}

TEST(BrushInfo, EqualityByType)
{
    esBrushInfo a = Gradient(), b = Gradient();
    // The round trip test compares these arrays with memcmp for this reason: equality would not
    // notice a lost stop.
    b.m_crStops[1] = 0xFFFFFFFF;
    EXPECT_TRUE(a == b) << "stop arrays take no part";
    b.m_nAngle = 46;
    EXPECT_TRUE(a != b);

    esBrushInfo none1, none2;
    none2.m_byAlpha = 3;
    EXPECT_TRUE(none1 == none2) << "two empty fills are equal whatever else";

    esBrushInfo s1((DWORD)0xFF102030), s2((DWORD)0xFF102030);
    EXPECT_TRUE(s1 == s2);
    s2.m_byAlpha = 5;
    EXPECT_TRUE(s1 != s2);

    esBrushInfo h1, h2;
    h1.m_byType = h2.m_byType = ES_BRUSH_HATCH_EX;
    h1.m_nHatchStyle = h2.m_nHatchStyle = 4;
    EXPECT_TRUE(h1 == h2);
    h2.m_byHatchOption = 1;
    EXPECT_TRUE(h1 != h2);
    // Only the type changes here; the hatch options still differ, 0 against 1.
    h2.m_byType = h1.m_byType = ES_BRUSH_HATCH;
    EXPECT_TRUE(h1 == h2) << "plain hatches ignore the option";
    h2.m_crHatchBack = 7;
    EXPECT_TRUE(h1 != h2);

    // Pictures compare their images' contents.
    esBrushInfo p1(storedpicture::OverBytes("same")), p2(storedpicture::OverBytes("same")),
        p3(storedpicture::OverBytes("other"));
    EXPECT_TRUE(p1 == p2);
    EXPECT_TRUE(p1 != p3);
    p2.m_dwImgAdjust[1] = 1;
    EXPECT_TRUE(p1 != p2);

    esBrushInfo t1, t2;
    t1.m_byType = t2.m_byType = ES_BRUSH_TEXTURE;
    EXPECT_TRUE(t1 == t2) << "both without a texture";
    t1.SetImage2(storedpicture::OverBytes("tile"));
    EXPECT_TRUE(t1 != t2);
}

TEST(BrushInfo, ImagesAreCountedAndCopiesShareThem)
{
    esDtImg* a = storedpicture::OverBytes("a");
    esDtImg* b = storedpicture::OverBytes("b");
    a->AddRef(); // the test's own references
    b->AddRef();
    {
        esBrushInfo info;
        info.m_wImageIndex1 = 3;
        info.SetImage1(a);
        // One reference is the test's, the other the description's.
        EXPECT_EQ(a->GetRefCount(), 2);
        EXPECT_EQ(info.m_wImageIndex1, 0xFFFF);
        // The index is set by hand again to show that setting the same image leaves it alone,
        // where a different image resets it to 0xFFFF.
        info.m_wImageIndex1 = 3;
        info.SetImage1(a);
        EXPECT_EQ(a->GetRefCount(), 2) << "the same image changes nothing";
        EXPECT_EQ(info.m_wImageIndex1, 3);
        info.SetImage2(b);

        esBrushInfo copy(info);
        EXPECT_EQ(copy.GetImage1(), a);
        EXPECT_EQ(a->GetRefCount(), 3);
        esBrushInfo* clone = info.Clone();
        // The clone shares the images but forgets the cached index, which is 3 in the original at
        // this point.
        EXPECT_EQ(clone->m_wImageIndex1, 0xFFFF);
        // Held by the test, info, copy and clone.
        EXPECT_EQ(b->GetRefCount(), 4);
        delete clone;
        // Assigning an empty description gives up both images the copy held.
        copy = esBrushInfo();
        EXPECT_EQ(a->GetRefCount(), 2);
        // The description now holds b in both places and a in neither; b's two references go when
        // it is destroyed.
        info.SetImage1(b);
        EXPECT_EQ(a->GetRefCount(), 1);
    }
    EXPECT_EQ(a->GetRefCount(), 1);
    EXPECT_EQ(b->GetRefCount(), 1);
    a->Release();
    b->Release();
}

TEST(BrushInfo, SolidStoresThreeHundredSeventeenBytes)
{
    esBrushInfo solid((DWORD)0xFF336699);
    solid.m_byAlpha = 0x77;
    std::string bytes = Store(solid);
    ASSERT_EQ(bytes.size(), 317u);
    // The first byte is the format version, 0x82 = 130, and the second the type, 1 for solid.
    // Numbers follow low byte first, so 0xFF336699 is stored as 99 66 33 FF.
    EXPECT_EQ((BYTE)bytes[0], 0x82);
    EXPECT_EQ((BYTE)bytes[1], 0x01);
    EXPECT_EQ(bytes.substr(2, 4), std::string("\x99\x66\x33\xFF", 4));
    // The length is passed because the text starts with a zero byte, which would otherwise end it
    // at once.
    EXPECT_EQ(bytes.substr(306, 3), std::string("\x00\x77\x00", 3)) << "hatch option, alpha, no images";
    // The two image adjustments end the record: the default 0x00808000 as 00 80 80 00, then a
    // zero.
    EXPECT_EQ(bytes.substr(309), std::string("\x00\x80\x80\x00\x00\x00\x00\x00", 8));

    esBrushInfo back;
    LONG read = 0;
    ASSERT_EQ(LoadFrom(back, bytes, &read), 1);
    EXPECT_EQ(read, 317);
    EXPECT_TRUE(back == solid);
    // The alpha bit is missing, unlike in a constructed solid fill: normalising sets the type's
    // flags but does not add that bit.
    EXPECT_EQ(back.m_dwValid, 0x3u) << "masks normalised on reading";
    EXPECT_EQ(Store(back), bytes);
}

TEST(BrushInfo, GradientAndImagesRoundTrip)
{
    esBrushInfo g = Gradient();
    g.m_dwImgAdjust[0] = 0x11223344;
    g.m_dwImgAdjust[1] = 0x55667788;
    // The zero byte inside the 12 bytes shows that a picture is stored by its length, not up to a
    // terminator. The 2 is its kind, checked again after reading.
    g.SetImage1(storedpicture::OverBytes(std::string("\x89PNG\0picture", 12), 2));
    g.SetImage2(storedpicture::OverBytes("texture bytes"));
    std::string bytes = Store(g);
    EXPECT_GT(bytes.size(), 317u);

    esBrushInfo back;
    ASSERT_EQ(LoadFrom(back, bytes), 1);
    ASSERT_NE(back.GetImage1(), nullptr);
    ASSERT_NE(back.GetImage2(), nullptr);
    EXPECT_EQ(back.GetImage1()->GetRefCount(), 1);
    EXPECT_EQ(back.GetImage1()->GetKind(), 2u);
    EXPECT_EQ(back.IsEqualImage1(g.GetImage1()), 1);
    EXPECT_EQ(back.IsEqualImage2(g.GetImage2()), 1);
    EXPECT_EQ(back.IsEqualImage1(g.GetImage2()), 0);
    EXPECT_EQ(memcmp(back.m_crStops, g.m_crStops, sizeof(g.m_crStops)), 0);
    EXPECT_EQ(memcmp(back.m_fFactors, g.m_fFactors, sizeof(g.m_fFactors)), 0);
    EXPECT_EQ(back.m_dwImgAdjust[1], 0x55667788u);
    // Storing the result again also covers what is not compared above, such as the stop positions.
    EXPECT_EQ(Store(back), bytes);
}

TEST(BrushInfo, OlderVersionStoresPicturesWithAMarker)
{
    esBrushInfo g = Gradient();
    g.SetImage1(storedpicture::OverBytes("old picture", 2));
    std::string bytes = Store(g);
    // Rewrite as version 129: the picture as marker and bytes only.
    zMemory mem;
    zArchive ar(&mem, 0);
    ar.WriteByte(129);
    // Starts at 1 because the version is already written, and stops after byte 307, the alpha. The
    // image flags at 308 are written by hand.
    for (size_t i = 1; i < 308; i++) // up to the image flags
        ar.WriteByte((BYTE)bytes[i]);
    // Flag 1 announces the first image alone.
    ar.WriteByte(1);
    ar << (unsigned int)0xFFFFFFFF;
    zMemory picture;
    picture.Write("old picture", 11);
    ar << picture;
    // The two image adjustments, the last 8 bytes of the record.
    ar << 0u << 0u;
    std::string old((const char*)mem.GetData(), (size_t)mem.GetLength());
    esBrushInfo back;
    ASSERT_EQ(LoadFrom(back, old), 1);
    ASSERT_NE(back.GetImage1(), nullptr);
    // The older form carries no kind, so the reader supplies the 2.
    EXPECT_EQ(back.GetImage1()->GetKind(), 2u);
    EXPECT_EQ(back.IsEqualImage1(g.GetImage1()), 1);
}

TEST(BrushInfo, RefusedAndDamagedFormsLeaveTheDescription)
{
    esBrushInfo solid((DWORD)0xFF336699);
    std::string good = Store(solid);
    // The neighbours of the two versions that are read, 129 and 130.
    for (BYTE version : {128, 131})
    {
        esBrushInfo b((DWORD)0xFF010203);
        std::string bytes = good;
        bytes[0] = (char)version;
        LONG read = 0;
        EXPECT_EQ(LoadFrom(b, bytes, &read), 0);
        EXPECT_EQ(read, 1) << "only the version is read";
        EXPECT_EQ(b.m_crSolid, 0xFF010203u);
    }
    // Stop counts outside 0-22 and short streams raise the memory exception.
    for (int count : {23, -1})
    {
        std::string bytes = good;
        // The stop count is the four bytes just before the hatch option at 306.
        memcpy(&bytes[302], &count, 4);
        esBrushInfo b((DWORD)0xFF010203);
        EXPECT_THROW(LoadFrom(b, bytes), int) << count;
        // The colour, at offset 2, comes before the count in the stream, yet the description still
        // has its old one: nothing is taken over until the whole record has been read.
        EXPECT_EQ(b.m_crSolid, 0xFF010203u);
    }
    esBrushInfo b((DWORD)0xFF010203);
    // One byte short of 317, so the read fails only at the very last value.
    EXPECT_THROW(LoadFrom(b, good.substr(0, 316)), int);
    std::string flagged = good;
    // Both image bits are set, but only the 8 bytes of the adjustments follow.
    flagged[308] = 3; // images announced but absent
    EXPECT_THROW(LoadFrom(b, flagged), int);
    EXPECT_EQ(b.GetImage1(), nullptr);
    EXPECT_EQ(b.m_crSolid, 0xFF010203u);
}

TEST(BrushInfo, SpotlightShadesKeepTheirDistance)
{
    struct Case
    {
        DWORD colour;
        int light, dark;
    };
    // Values 240 (white) and 0 (black).
    const Case cases[] = {{0xFFFFFFFF, 240, 185}, {0xFF000000, 175, 0}};
    for (const Case& c : cases)
    {
        esBrushInfo b;
        // The colour and the image are planted so that the checks below can see them cleared: a
        // last argument of 1 empties the description first.
        b.m_crSolid = 5;
        b.SetImage1(storedpicture::OverBytes("x"));
        b.InitAsSpotlight(c.colour, nullptr, 0, 1);
        EXPECT_EQ(b.m_byType, ES_BRUSH_GRADIENT);
        EXPECT_EQ(b.m_dwStyle, 0x01010002u);
        EXPECT_EQ(b.m_fFocusX, 0.5f);
        EXPECT_EQ(b.m_fFocusY, 0.0f);
        EXPECT_EQ(b.m_nStopCount, 2);
        EXPECT_EQ(b.m_fPositions[1], 1.0f);
        EXPECT_EQ(b.m_crStops[0], esColorSet::MakeEpColorForLight(c.colour, c.dark)) << std::hex << c.colour;
        EXPECT_EQ(b.m_crStops[1], esColorSet::MakeEpColorForLight(c.colour, c.light)) << std::hex << c.colour;
        EXPECT_EQ(b.m_crSolid, 0u);
        EXPECT_EQ(b.GetImage1(), nullptr);
        // The gradient's flags 0x7A341 with the alpha bit.
        EXPECT_EQ(b.m_dwValid, 0x107A341u);
    }
    esBrushInfo kept;
    kept.m_crSolid = 5;
    // A third argument of 1 puts the focus halfway down instead of at the top, and a last argument
    // of 0 keeps the fields a gradient does not use.
    kept.InitAsSpotlight(0xFF808080, nullptr, 1, 0);
    EXPECT_EQ(kept.m_fFocusY, 0.5f);
    EXPECT_EQ(kept.m_crSolid, 5u);
}

TEST(BrushInfo, SavedInTheDataFolderAndReadBack)
{
    // Called before the environment changes and again at the end, so that a data folder found in
    // one test does not carry over to another.
    epResetDataPathForTest();
    TempDir dir("brushfiles");
    std::string user = dir.Native("user");
    // Saving needs the folder to be there already, and mkdir makes one level at a time.
    ASSERT_EQ(mkdir(user.c_str(), 0755), 0);
    ASSERT_EQ(mkdir((user + "/plumera").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((user + "/plumera/Prodata").c_str(), 0755), 0);
    ScopedEnv home("XDG_DATA_HOME", user.c_str());
    ScopedEnv list("XDG_DATA_DIRS", dir.path().c_str());

    esBrushInfo g = Gradient();
    g.SetImage2(storedpicture::OverBytes("tile"));
    g.m_byType = ES_BRUSH_TEXTURE;
    ASSERT_EQ(g.Save(zwstr(u"favourite.fil")), 1);
    struct stat st;
    EXPECT_EQ(stat((user + "/plumera/Prodata/favourite.fil").c_str(), &st), 0);
    EXPECT_NE(stat((user + "/plumera/Prodata/favourite.fil.tmp").c_str(), &st), 0) << "no temporary left";

    esBrushInfo back;
    ASSERT_EQ(back.Load(u"favourite.fil"), 1);
    EXPECT_TRUE(back == g);
    EXPECT_EQ(back.Load(u"missing.fil"), 0);

    // Names that would leave the folder are refused.
    EXPECT_EQ(g.Save(zwstr(u"../escape.fil")), 0);
    // An absolute path is refused as well, even though its folder exists and can be written.
    EXPECT_EQ(g.Save(zwstr(U16(dir.Native("abs.fil")))), 0);
    EXPECT_EQ(stat((user + "/plumera/escape.fil").c_str(), &st), -1);
    // This name leads back to the file saved above, so the 0 comes from the name being refused and
    // not from a missing file.
    EXPECT_EQ(back.Load(u"../Prodata/favourite.fil"), 0);

    // A damaged file reads as nothing and changes nothing.
    dir.Write("user/plumera/Prodata/bad.fil", std::string("\x82\x01\x02", 3));
    // The three bytes are a good version, the solid type and one byte of the colour. LoadFrom
    // would throw on them, while Load answers 0.
    esBrushInfo solid((DWORD)0xFF010203);
    EXPECT_EQ(solid.Load(u"bad.fil"), 0);
    EXPECT_EQ(solid.m_crSolid, 0xFF010203u);
    epResetDataPathForTest();
}

TEST(BrushInfo, WithoutDataFolderNothingIsSaved)
{
    epResetDataPathForTest();
    TempDir dir("nobrushfolder");
    // The directory exists but has none of the subfolders the test above creates, so there is no
    // place to save to or load from.
    ScopedEnv home("XDG_DATA_HOME", dir.path().c_str());
    ScopedEnv list("XDG_DATA_DIRS", dir.path().c_str());
    esBrushInfo solid((DWORD)0xFF010203);
    EXPECT_EQ(solid.Save(zwstr(u"x.fil")), 0);
    EXPECT_EQ(solid.Load(u"x.fil"), 0);
    epResetDataPathForTest();
}
