// The media holders: identities, constructors, the stored options and path with their exact
// bytes, the older files' option byte, and damaged records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/brushes/espeninfo.h"
#include "document/scene/elfmedia.h"
#include "document/scene/elfphoto.h"
#include "document/scene/elfpage.h"
#include "document/segments/essegmedia.h"
#include "document/style/escolorscheme.h"
#include "document/segments/tests/segtest_fixture.h"
#include "document/style/esstylesheet.h"

using namespace segtest;

namespace
{
std::vector<BYTE> Tail(const std::vector<BYTE>& bytes, size_t n)
{
    return std::vector<BYTE>(bytes.end() - (std::ptrdiff_t)n, bytes.end());
}

std::vector<BYTE> BodyOf(const std::vector<BYTE>& bytes)
{
    return std::vector<BYTE>(bytes.begin() + 2, bytes.end());
}
} // namespace

TEST(MediaSegments, ConstructorsPlaceTheFrameAndTheFactoryMakesEachKind)
{
    const RECT r{100, 200, 900, 700};
    esSegVideo video(&r, u"clip.mp4");
    EXPECT_EQ(video.type(), 0xA030);
    EXPECT_EQ(VerticesOf(video), (std::vector<POINT>{{100, 200}, {900, 700}, {0, 0}}));
    EXPECT_EQ(std::u16string((const WCHAR*)video.GetFileName()), u"clip.mp4");
    EXPECT_EQ(video.GetOption(), 0x00013200u);
    EXPECT_EQ(esSegVideo(&r, nullptr).GetFileName().GetLength(), 0);
    EXPECT_EQ(esSegVideo(zPoint(5, 6), 0x1234).type(), 0xA030) << "the code is the video's whatever is asked";

    esSegPhoto photo(&r);
    EXPECT_EQ(photo.type(), 0xA100);
    EXPECT_EQ(VerticesOf(photo), (std::vector<POINT>{{100, 200}, {900, 700}, {0, 0}}));
    EXPECT_EQ(esSegPhoto(zPoint(5, 6), 0xA100).type(), 0xA100);

    // A sound sits at (1500, 1500) with radius 1500 whatever the rectangle.
    esSegAudio sound(&r);
    EXPECT_EQ(sound.type(), 0xA040);
    EXPECT_EQ(sound.m_ptCenter.X, 1500.0f);
    EXPECT_EQ(sound.m_ptCenter.Y, 1500.0f);
    EXPECT_EQ(sound.m_fRadius, 1500.0f);
    esSegAudio at(zPoint(70, 80), 0);
    EXPECT_EQ(at.type(), 0xA040);
    EXPECT_EQ(at.m_ptCenter.X, 70.0f);
    EXPECT_EQ(at.m_fRadius, 0.0f);

    const struct
    {
        WORD code;
        const WCHAR* id;
        const WCHAR* base;
    } kinds[] = {{0xA030, esSegVideo::ID(), esSegImage::ID()},
                 {0xA040, esSegAudio::ID(), esSegCircel::ID()},
                 {0xA100, esSegPhoto::ID(), esSegImage::ID()}};
    for (const auto& k : kinds)
    {
        std::unique_ptr<esSeg> made(esSeg::Create(k.code));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->type(), k.code);
        EXPECT_TRUE(made->isOf(k.id));
        EXPECT_TRUE(made->isKindOf(k.base));
        EXPECT_EQ(std::u16string(made->className()), std::u16string(k.base));
    }
}

// After the base part: the four option bytes and the path (marker, one-byte length, UTF-16).
TEST(MediaSegments, VideoAndSoundStoreOptionsAndPathAndReadBack)
{
    const RECT r{0, 0, 4000, 3000};
    const std::vector<BYTE> tail{0x00, 0x32, 0x01, 0x00, 0xFF, 0xFE, 0xFF, 0x03, 'a', 0, '.', 0, 'v', 0};
    esSegVideo video(&r, u"a.v");
    esSegAudio sound(&r);
    const std::vector<BYTE> v = Stored(video, 0);
    EXPECT_EQ(Tail(v, tail.size()), tail);
    std::unique_ptr<esSeg> back(esSeg::Create(0xA030));
    Load(*back, BodyOf(v), 0);
    EXPECT_EQ(Stored(*back, 0), v);
    EXPECT_EQ(std::u16string((const WCHAR*)static_cast<esSegVideo*>(back.get())->GetFileName()), u"a.v");

    esSegAudio copy;
    const std::vector<BYTE> s = Stored(sound, 0);
    // No path: the empty string.
    EXPECT_EQ(Tail(s, 4 + 4), (std::vector<BYTE>{0x00, 0x32, 0x01, 0x00, 0xFF, 0xFE, 0xFF, 0x00}));
    Load(copy, BodyOf(s), 0);
    EXPECT_EQ(Stored(copy, 0), s);
    EXPECT_EQ(copy.m_fRadius, 1500.0f);

    // A sound with a path and other options, read from its bytes; a copy takes both.
    std::vector<BYTE> named(s.begin(), s.end() - 8);
    named.insert(named.end(), {0x01, 0x00, 0x05, 0x00, 0xFF, 0xFE, 0xFF, 0x01, 'x', 0});
    esSegAudio loud;
    Load(loud, BodyOf(named), 0);
    EXPECT_EQ(loud.GetOption(), 0x00050001u);
    EXPECT_EQ(std::u16string((const WCHAR*)loud.GetFileName()), u"x");
    esSegAudio copied;
    copied.CopyFrom(&loud, nullptr);
    EXPECT_EQ(Stored(copied, 0), named);
}

// Sheets before 1.8.2.22 hold one byte where the options go: it is dropped and the options keep
// their default. Every cut of a record raises the memory exception.
TEST(MediaSegments, OlderFilesHoldAByteForTheOptionsAndCutRecordsRaise)
{
    const RECT r{0, 0, 4000, 3000};
    esSegVideo video(&r, u"a.v");
    const std::vector<BYTE> now = BodyOf(Stored(video, 0));
    // The old record: the picture, one byte, the path.
    const size_t pathBytes = 10;
    std::vector<BYTE> old(now.begin(), now.end() - (std::ptrdiff_t)(pathBytes + 4));
    old.push_back(0x7F);
    old.insert(old.end(), now.end() - (std::ptrdiff_t)pathBytes, now.end());
    esStyleSheet sheet(nullptr);
    ASSERT_EQ(sheet.BeginSerilize(4, 0x01080215), 1);
    esSegVideo back;
    Load(back, old, 0, &sheet);
    sheet.EndSerilize();
    EXPECT_EQ(back.GetOption(), 0x00013200u);
    EXPECT_EQ(std::u16string((const WCHAR*)back.GetFileName()), u"a.v");

    for (WORD code : {(WORD)0xA030, (WORD)0xA040})
    {
        std::unique_ptr<esSeg> whole(esSeg::Create(code));
        if (code == 0xA030) whole.reset(new esSegVideo(&r, u"clip"));
        const std::vector<BYTE> body = BodyOf(Stored(*whole, 0));
        for (size_t cut = 0; cut < body.size(); cut++)
        {
            std::unique_ptr<esSeg> part(esSeg::Create(code));
            EXPECT_ANY_THROW(
                Load(*part, std::vector<BYTE>(body.begin(), body.begin() + (std::ptrdiff_t)cut), 0))
                << std::hex << code << " " << std::dec << cut;
        }
    }
}

// A copied video keeps its film and a copied sound its path; a different path is not equal.
TEST(MediaSegments, CopiesKeepThePathAndEqualityComparesIt)
{
    const RECT r{0, 0, 4000, 3000};
    esSegVideo video(&r, u"film.mp4");
    esSegVideo copy;
    copy.CopyFrom(&video, nullptr);
    EXPECT_EQ(Stored(copy, 0), Stored(video, 0));
    EXPECT_TRUE(copy.IsEqual(&video, nullptr));
    esSegVideo other(&r, u"other.mp4");
    EXPECT_FALSE(other.IsEqual(&video, nullptr));
    esSegVideo none(&r, nullptr);
    EXPECT_FALSE(none.IsEqual(&video, nullptr));
    EXPECT_TRUE(none.IsEqual(&none, nullptr));

    esSegAudio a(&r), b(&r);
    EXPECT_TRUE(a.IsEqual(&b, nullptr));
}

// A path read from a file may hold a NUL: its copy and its read-back still compare equal, and a
// path that differs only after the NUL does not.
TEST(MediaSegments, APathWithANulComparesByItsWholeLength)
{
    esSegAudio plain;
    const std::vector<BYTE> stored = Stored(plain, 0);
    auto withPath = [&](std::vector<BYTE> units)
    {
        std::vector<BYTE> bytes(stored.begin(), stored.end() - 4);
        bytes.insert(bytes.end(), {0xFF, 0xFE, 0xFF, (BYTE)(units.size() / 2)});
        bytes.insert(bytes.end(), units.begin(), units.end());
        auto seg = std::make_unique<esSegAudio>();
        Load(*seg, BodyOf(bytes), 0);
        return seg;
    };
    auto a = withPath({'a', 0, 0, 0, 'b', 0});
    auto same = withPath({'a', 0, 0, 0, 'b', 0});
    auto other = withPath({'a', 0, 0, 0, 'c', 0});
    EXPECT_EQ(a->GetFileName().GetLength(), 3);
    EXPECT_TRUE(a->IsEqual(same.get(), nullptr));
    EXPECT_FALSE(a->IsEqual(other.get(), nullptr));
    esSegAudio copy;
    copy.CopyFrom(a.get(), nullptr);
    EXPECT_TRUE(copy.IsEqual(a.get(), nullptr));
    EXPECT_EQ(Stored(copy, 0), Stored(*a, 0));
}

namespace
{
template <class T> T* FindItem(elfPage& page)
{
    for (int i = 0; i < page.GetItemCount(); i++)
        if (auto* item = dynamic_cast<T*>(page.GetItem((WORD)i))) return item;
    return nullptr;
}
} // namespace

// On a played page a video becomes a video area over its frame and a sound a sound area over
// its circle's square; a file the page cannot find keeps its name, so that a tap can say which
// file is missing.
TEST(MediaSegments, PlayedPagesGetTheirMediaAreas)
{
    esColorScheme scheme;
    elfPPage page{nullptr};
    page.SetColorScheme(&scheme);
    const RECT all{0, 0, 10000, 10000};
    elfSubject* root = page.AddPage(&all, 0);
    ASSERT_NE(root, nullptr);
    const RECT r{100, 200, 900, 700};
    esSegVideo video(&r, u"\\missing.mp4");
    esPenInfo pen;
    pen.m_crColor = 0xFF000000;
    pen.m_nWidth = 40;
    tag_DRAWPARAM dp{};
    dp.pen = &pen;
    video.Load(&page, root, &dp);
    elfVideo* area = FindItem<elfVideo>(page);
    ASSERT_NE(nullptr, area);
    EXPECT_EQ(zRect(r), area->GetRect());
    EXPECT_EQ(std::u16string(u"\\missing.mp4"), std::u16string(area->GetMediaFile().GetString()));
    EXPECT_EQ(0x00013200u, area->GetOptions().dwValue) << "no poster: only the button plays";
    ELFHITTAG tag(&page, 500, 450, 0);
    page.GetForegroundList()->HitTest(tag, D2DMatrix(), 9);
    EXPECT_EQ(area, tag.GetHitItem()) << "a tap in the frame reaches the video";
    EXPECT_EQ(5, tag.GetHitCode());

    elfPPage other{nullptr};
    other.SetColorScheme(&scheme);
    elfSubject* top = other.AddPage(&all, 0);
    esSegAudio sound(zPoint(500, 500), 0);
    sound.Load(&other, top, &dp);
    EXPECT_NE(nullptr, FindItem<elfAudio>(other));
    EXPECT_EQ(nullptr, other.GetAutoMedia()) << "not automatic by default";
}

TEST(MediaSegments, APhotoFramesCameraButtonSitsAtItsTopRightCorner)
{
    struct Case
    {
        RECT frame;
        RECT button;
    } cases[] = {
        {{0, 0, 12000, 6000}, {10800, 200, 11800, 1200}},   // side min(1000, 3000), inset 200
        {{0, 0, 60000, 60000}, {57600, 400, 59600, 2400}},  // side capped at 2000
        {{100, 100, 4100, 105}, {4100, 100, 4100, 100}},    // lower than 6: the corner itself
    };
    for (const Case& c : cases)
    {
        const esSegPhoto photo(&c.frame);
        EXPECT_EQ(zRect(c.button), zRect(photo.GetCameaButtonRect())) << c.frame.right << "x" << c.frame.bottom;
    }
}

TEST(MediaSegments, APlayedPhotoFrameIsAPhotoAreaWhoseButtonATapHits)
{
    esColorScheme scheme;
    elfPPage page{nullptr};
    page.SetColorScheme(&scheme);
    const RECT all{0, 0, 10000, 10000};
    elfSubject* root = page.AddPage(&all, 0);
    const RECT r{1000, 1000, 9000, 5000};
    esSegPhoto frame(&r);
    frame.Load(&page, root, nullptr);
    elfPhoto* area = FindItem<elfPhoto>(page);
    ASSERT_NE(nullptr, area);
    EXPECT_EQ(zRect(r), area->GetRect());
    EXPECT_EQ(0, area->IsTaked());
    ELFHITTAG tag(&page, 5000, 3000, 0);
    page.GetForegroundList()->HitTest(tag, D2DMatrix(), 9);
    EXPECT_EQ(area, tag.GetHitItem()) << "a tap on the camera button reaches the photo";
    EXPECT_EQ(5, tag.GetHitCode());
}
