// Photo areas and the show's camera: the camera button's place and hits, a camera opened only
// through a source, the live frame drawn into the frame, a photo taken into the page's image
// store, and the links between camera and photo that neither outlives.
#include <gtest/gtest.h>

#include <d2d1.h>
#include <windows.h>

#include <memory>
#include <vector>

#include "document/brushes/escamera.h"
#include "document/player/direct2d/d2ddevice.h"
#include "document/player/direct2d/d2dtargets.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfphoto.h"
#include "document/scene/srcimage.h"
#include "document/scene/tests/scene_draw.h"
#include "document/style/escolorscheme.h"
#include "testsupport/testsupport.h"

using testsupport::DibSurface;

namespace
{
// A camera of one colour; Start fails for the formats the test refuses.
struct FakeSource : esCameraSource
{
    // In the initialiser list the parameter hides the member of the same name, so starts(starts)
    // stores the caller's pointer. The count belongs to the CameraRoad and is written only in
    // Start.
    explicit FakeSource(DWORD argb, int* starts, int refuseWidth) : colour(argb), starts(starts), refuse(refuseWidth) {}
    int Start(const esCameraFormat& format) override
    {
        (*starts)++;
        // The count has gone up by now, so a refused start is counted too; a refusal leaves pixels
        // empty and ReadFrame keeps returning 0.
        if (format.m_format.width == refuse) return 0;
        w = format.m_format.width;
        h = format.m_format.height;
        pixels.assign((size_t)w * h, colour);
        return 1;
    }
    int ReadFrame(const std::function<void(const BYTE*, int, int)>& use) override
    {
        // Empty pixels stand for "not running": before a successful Start and again after Stop,
        // which clears them but leaves w and h as they were.
        if (pixels.empty()) return 0;
        use(reinterpret_cast<const BYTE*>(pixels.data()), w, h);
        return 1;
    }
    unsigned GetFrameNumber() const override { return 1; }
    void Stop() override { pixels.clear(); }
    DWORD colour;
    int* starts;
    int refuse;
    int w = 0, h = 0;
    std::vector<DWORD> pixels;
};

// Installs the process-wide source factory for one scope. The destructor removes it, so a later
// test starts with no way to open a camera. The factory captures this, so no camera may open
// through it once the road is gone.
struct CameraRoad
{
    // The default refuseWidth of -1 matches no width used here, so such a road starts every
    // format.
    explicit CameraRoad(DWORD argb = 0xFF00C000, int refuseWidth = -1)
    {
        esCamera::SetSourceFactory([this, argb, refuseWidth] { return std::make_unique<FakeSource>(argb, &starts, refuseWidth); });
    }
    ~CameraRoad() { esCamera::SetSourceFactory(nullptr); }
    int starts = 0;
};

// A play page of 160 x 90 units with one subject, drawn 1:1 on an off-screen surface.
struct PhotoPage
{
    PhotoPage()
    {
        // Scheme colour 2 tints empty frames.
        scheme.SetSchemeColor(2, 0xFF0000FF);
        page.SetColorScheme(&scheme);
        page.SetImageMap(&images);
        root = page.AddPage(&kPage, 0);
        // NewSubj takes a pointer to a non-const RECT, so the constant page rectangle is copied
        // first.
        RECT all = kPage;
        subject = page.NewSubj(nullptr, root, &all, 0);
    }
    elfPhoto* AddPhoto(const RECT& rc)
    {
        // The photo is handed to the subject and goes with the page; tests must not delete it.
        auto* photo = new elfPhoto(subject, &rc, nullptr);
        // Child flag 1 puts the photo among the subject's elements; 0 would make it an overlay
        // item.
        subject->Add(&page, photo, 1);
        return photo;
    }
    void Bind() { scenetest::BindDirect2D(device, boss, surface); }
    void Frame() { scenetest::DrawFrame(boss, page, surface); }
    // The alpha byte is forced to FF, so comparisons with opaque colours depend on red, green and
    // blue only.
    DWORD Pixel(int x, int y) { return surface.Pixel(x, y) | 0xFF000000; }
    ~PhotoPage()
    {
        // Members go in reverse order, so the target would die before the page whose items may
        // hold resources made from it. They are released here while both still exist, also in
        // tests that never call Bind.
        boss.ReleaseAllDependents();
        page.SetImageMap(nullptr);
    }

    static constexpr RECT kPage{0, 0, 160, 90};
    // The scheme and the image map stand before the page because it holds pointers to them and
    // must be destroyed first.
    esColorScheme scheme;
    elfImageMap images;
    elfPPage page{nullptr};
    elfSubject* root = nullptr;
    elfSubject* subject = nullptr;
    DibSurface surface{160, 90};
    D2DDevice device;
    D2DDCRenderTarget boss;
};

const esCameraFormat kFormat(u"Test Camera", 32, 18, 24);
} // namespace

// The quarter is the button's half-width about the frame's centre. For 1600 x 800 it is 800 / 4 =
// 200 around (800, 400), giving 600..1000 by 200..600. For 60000 a quarter is 15000, capped to
// 1600 around 30000. For a 2 x 2 frame the integer quarter is 0, leaving an empty rectangle at the
// centre (101, 101).
TEST(PhotoArea, TheCameraButtonIsAQuarterOfTheSmallerSideCappedAt1600)
{
    struct Case
    {
        RECT frame;
        RECT button;
    } cases[] = {
        {{0, 0, 1600, 800}, {600, 200, 1000, 600}},
        {{0, 0, 60000, 60000}, {28400, 28400, 31600, 31600}},
        {{100, 100, 102, 102}, {101, 101, 101, 101}},
    };
    for (const Case& c : cases)
    {
        elfPhoto photo(nullptr, &c.frame, nullptr);
        EXPECT_EQ(zRect(c.button), photo.GetCameaButtonRect()) << c.frame.right;
    }
}

// The 160 x 80 frame has a button of radius 20 around (80, 40). The point (61, 21) is 19 off both
// ways, inside the square but about 27 from the centre, so outside the circle.
TEST(PhotoArea, HitsTheButtonOfAnEmptyFrameAndTheWholeFrameOfALiveOne)
{
    PhotoPage f;
    elfPhoto* photo = f.AddPhoto(RECT{0, 0, 160, 80});
    struct Case
    {
        POINT p;
        DWORD flags;
        WORD code, part;
        // Whether the tag must name the photo. This is separate from the code: a point in the
        // frame but off the button records the item and leaves code and part 0.
        bool item;
    } empty[] = {
        {{80, 40}, 9, 5, 8, true},   // inside the round button
        {{61, 21}, 9, 0, 0, true},   // in the button's square, outside its circle
        {{5, 5}, 9, 0, 0, true},     // elsewhere in the frame: the subject decides
        {{80, 40}, 4, 0, 0, true},   // no tap flags on an empty frame
        {{150, 85}, 9, 0, 0, false}, // outside the frame
        {{80, 40}, 0, 0, 0, false},  // no flags at all
    };
    for (const Case& c : empty)
    {
        // Each case gets a new tag, so a hit from the case before cannot show through.
        ELFHITTAG tag(&f.page, c.p.x, c.p.y, 0);
        photo->HitTest(tag, D2DMatrix(), 255, c.flags);
        EXPECT_EQ(c.code, tag.GetHitCode()) << c.p.x << "," << c.p.y << " " << c.flags;
        EXPECT_EQ(c.part, tag.GetHitPart()) << c.p.x << "," << c.p.y;
        EXPECT_EQ(c.item ? (elfItem*)photo : nullptr, tag.GetHitItem()) << c.p.x << "," << c.p.y;
    }
    CameraRoad road;
    esStageCamera camera;
    ASSERT_EQ(1, camera.Open(kFormat));
    camera.StartCapture(&f.page, photo);
    ELFHITTAG live(&f.page, 5, 5, 0);
    photo->HitTest(live, D2DMatrix(), 255, 4);
    EXPECT_EQ(5, live.GetHitCode());
    EXPECT_EQ(4, live.GetHitPart());
    ELFHITTAG tap(&f.page, 80, 40, 0);
    photo->HitTest(tap, D2DMatrix(), 255, 9);
    EXPECT_EQ(0, tap.GetHitCode()) << "a live frame's button is not shown, so not hit";
}

TEST(PhotoCamera, OpensOnlyThroughASourceThatStartsTheFormat)
{
    esStageCamera camera;
    EXPECT_EQ(kCmraClosed, camera.GetState());
    EXPECT_EQ(0, camera.Open(kFormat)) << "no capture road";
    {
        CameraRoad road(0xFF000000, 32);
        EXPECT_EQ(0, camera.Open(kFormat)) << "the source refuses the format";
        EXPECT_EQ(kCmraClosed, camera.GetState());
        // The start count checked next is still 1, from the refused format: a format without a
        // device name is turned down before any source is started.
        EXPECT_EQ(0, camera.Open(esCameraFormat(u"", 32, 18, 24))) << "a format without a device";
        EXPECT_EQ(1, road.starts);
        EXPECT_EQ(1, camera.Open(esCameraFormat(u"Test Camera", 64, 36, 24)));
        EXPECT_EQ(kCmraRunning, camera.GetState());
        esCameraFormat fill(u"Test Camera", 64, 36, 24);
        // The flags do not take part in comparing formats, so this one equals the running format
        // and no second source is started.
        fill.m_dwFlags = esCameraFormat::kFillWindow;
        EXPECT_EQ(1, camera.Open(fill));
        EXPECT_EQ(2, road.starts) << "an equal format only takes the fill mode";
        EXPECT_EQ(1, camera.GetFormat().IsFillWindow());
        camera.Close();
        EXPECT_EQ(kCmraClosed, camera.GetState());
        // Closing a closed camera must do nothing; the call has no check beyond returning
        // normally.
        camera.Close();
    }
}

TEST(PhotoCamera, TheLiveFrameFillsTheFrameAndTakingItKeepsThePhoto)
{
    PhotoPage f;
    f.Bind();
    // The button spans about 63..97 across, so the sample at (30, 20) lies in the frame but clear
    // of it, and (10, 5) lies outside the frame.
    elfPhoto* photo = f.AddPhoto(RECT{20, 10, 140, 80});
    f.Frame();
    // Sampled before any camera is bound, and compared only with white, so the exact strength of
    // the tint is left open.
    const DWORD emptyTint = f.Pixel(30, 20);
    EXPECT_NE(0xFFFFFFFFu, emptyTint) << "an empty frame is tinted";
    CameraRoad road(0xFF00C000);
    auto camera = std::make_unique<esStageCamera>();
    ASSERT_EQ(1, camera->Open(kFormat));
    camera->StartCapture(&f.page, photo);
    EXPECT_EQ(camera.get(), photo->GetCamera());
    f.Frame();
    EXPECT_EQ(0xFF00C000u, f.Pixel(30, 20)) << "the live picture";
    EXPECT_EQ(0xFFFFFFFFu, f.Pixel(10, 5)) << "only inside the frame";
    EXPECT_EQ(0, photo->IsTaked());
    EXPECT_EQ(1, camera->TakePhoto());
    EXPECT_EQ(kCmraClosed, camera->GetState());
    EXPECT_EQ(nullptr, photo->GetCamera()) << "the camera lets the photo go";
    EXPECT_EQ(0, camera->HasPhoto());
    ASSERT_EQ(1, photo->IsTaked());
    ASSERT_NE(nullptr, f.page.FindImage(photo->GetPhotoKey())) << "kept in the page's image store";
    // The camera is closed and unbound by now, so this frame can only come from the stored photo.
    f.Frame();
    const DWORD kept = f.Pixel(30, 20);
    // The kept photo need not match the live colour exactly: red and blue together may reach 16,
    // and green may differ from C0 by 8.
    EXPECT_LE(((kept >> 16) & 0xFF) + (kept & 0xFF), 16u) << std::hex << kept << ": the photo stays shown";
    EXPECT_NEAR((int)((kept >> 8) & 0xFF), 0xC0, 8) << std::hex << kept;
    EXPECT_EQ(0, camera->TakePhoto()) << "nothing bound any more";
}

TEST(PhotoCamera, ReviseTakesAnotherKeyOrClearsAndOnlyAChangeRedraws)
{
    PhotoPage f;
    elfPhoto* a = f.AddPhoto(RECT{0, 0, 80, 80});
    elfPhoto* b = f.AddPhoto(RECT{80, 0, 160, 80});
    CameraRoad road;
    esStageCamera camera;
    ASSERT_EQ(1, camera.Open(kFormat));
    camera.StartCapture(&f.page, a);
    ASSERT_EQ(1, camera.TakePhoto());
    // TakeUpFlags also clears what it returns. Dropping the requests raised by taking the photo
    // lets the later checks see only what each revise asks for.
    f.page.TakeUpFlags();
    b->OnRevice_(&f.page, a);
    EXPECT_EQ(1, b->IsTaked());
    EXPECT_NE(0, f.page.TakeUpFlags());
    b->OnRevice_(&f.page, a);
    EXPECT_EQ(0, f.page.TakeUpFlags()) << "the same key: nothing changes";
    b->OnRevice_(&f.page, nullptr);
    EXPECT_EQ(0, b->IsTaked());
    EXPECT_NE(0, f.page.TakeUpFlags());
    b->OnRevice_(&f.page, nullptr);
    EXPECT_EQ(0, f.page.TakeUpFlags()) << "already clear";
}

TEST(PhotoCamera, NeitherTheCameraNorThePhotoKeepsALinkToTheOtherOnceItGoes)
{
    CameraRoad road;
    {
        esStageCamera camera;
        ASSERT_EQ(1, camera.Open(kFormat));
        const void* gone = nullptr;
        {
            PhotoPage f;
            elfPhoto* photo = f.AddPhoto(RECT{0, 0, 80, 80});
            camera.StartCapture(&f.page, photo);
            EXPECT_EQ(1, elfPhoto::IsLive(photo));
            // Kept as a bare address, to be looked up by IsLive and never dereferenced. It is
            // checked before another photo is made, since a new one could get the same address.
            gone = photo;
        } // the page and its items go while the camera runs
        EXPECT_EQ(0, elfPhoto::IsLive(gone));
        EXPECT_EQ(0, camera.HasPhoto());
        EXPECT_EQ(nullptr, camera.GetPage());
        EXPECT_EQ(0, camera.TakePhoto());
    }
    // The other order of ending: here the page and its photos outlive the camera.
    PhotoPage f;
    elfPhoto* photo = f.AddPhoto(RECT{0, 0, 80, 80});
    {
        esStageCamera camera;
        ASSERT_EQ(1, camera.Open(kFormat));
        camera.StartCapture(&f.page, photo);
        // A second photo takes the camera from the first.
        elfPhoto* other = f.AddPhoto(RECT{80, 0, 160, 80});
        camera.StartCapture(&f.page, other);
        EXPECT_EQ(nullptr, photo->GetCamera());
        EXPECT_EQ(&camera, other->GetCamera());
    }
    EXPECT_EQ(nullptr, photo->GetCamera());
}

// The callback returns 1 with a format to try or 0 to give up; its second argument is 0 on the
// first ask and 1 on each repeat. With widths 32, 32, 0 the road refuses twice, the third ask
// gives nothing, and the camera stays closed after asks 0, 1, 1.
TEST(PhotoCamera, AFormatThatDoesNotOpenAsksForAnotherUntilOneOpensOrNoneIsGiven)
{
    CameraRoad road(0xFF000000, 32);
    struct Case
    {
        std::vector<int> widths; // the formats the host gives in turn (0: it gives none)
        int opened;
        std::vector<int> asks;   // the second argument of each ask
    } cases[] = {
        {{64}, 1, {0}},                 // the default opens at once
        {{32, 64}, 1, {0, 1}},          // refused, then the dialog's choice opens
        {{32, 32, 0}, 0, {0, 1, 1}},    // refused twice, then the dialog is cancelled
        {{0}, 0, {0}},                  // no format at all: nothing is tried
    };
    for (const Case& c : cases)
    {
        esStageCamera camera;
        std::vector<int> asks;
        size_t next = 0;
        const int opened = camera.OpenAsked([&](esCameraFormat& format, int again) {
            asks.push_back(again);
            // A list that has run out counts as 0, so an unexpected extra ask ends the loop and
            // shows up in asks instead of reading past the end.
            const int w = next < c.widths.size() ? c.widths[next++] : 0;
            if (!w) return 0;
            format = esCameraFormat(u"Test Camera", w, 36, 24);
            return 1;
        });
        EXPECT_EQ(c.opened, opened) << c.widths.size();
        EXPECT_EQ(c.asks, asks) << c.widths.size();
        EXPECT_EQ(c.opened ? kCmraRunning : kCmraClosed, camera.GetState());
    }
}
