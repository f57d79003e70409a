/*
 * Checks the scene's video and sound items, and the player base class they share, against a fake
 * player whose state, end and picture each test sets by hand. InitDevice() ties one media item to
 * the player through Run(); after that, drawn frames pull the picture from GetVideoImage() and
 * move the fade on, while HitTest() fills a tag that TapMedia() acts on. The automatic sounds of a
 * page go through CheckAutoAudio(), and KeepLocalPlay() stands for the turn of a page. Item and
 * player point at each other, so several tests destroy one before the other and look at the
 * pointer left behind. Tests that draw must call Bind() before the first frame; the others need no
 * render target.
 */
#include <gtest/gtest.h>

#include <d2d1.h>
#include <windows.h>

#include "document/player/direct2d/d2ddevice.h"
#include "document/player/direct2d/d2dtargets.h"
#include "document/player/esstagemessage.h"
#include "document/player/esvideoplayer.h"
#include "document/scene/elfmedia.h"
#include "document/scene/elfpage.h"
#include "document/scene/tests/scene_draw.h"
#include "document/scene/tests/scene_page.h"
#include "document/style/escolorscheme.h"
#include "testsupport/testsupport.h"

#include <memory>
#include <string>
#include <vector>

using testsupport::DibSurface;

namespace
{
// Compares equal to bare paper, because Pixel() below forces the alpha byte to FF.
const DWORD kWhite = 0xFFFFFFFF;

// A player that plays what the test says: its state, its end, and one picture of one colour.
struct FakePlayer : esVideoPlayer
{
    int GetProgress(int) override { return 0; }
    // Leaves eof alone. Of these overrides Stop() is the one that clears it, so a replay after the
    // end shows whether the caller stopped first.
    void Play() override
    {
        plays++;
        state = kStatePlaying;
    }
    void Stop() override
    {
        stops++;
        state = kStateStopped;
        eof = 0;
    }
    void Pause() override
    {
        pauses++;
        // A toggle: playing becomes paused, paused becomes playing, and a stopped player stays
        // stopped.
        if (state != kStateStopped) state = state == kStatePlaying ? kStatePaused : kStatePlaying;
    }
    int CheckStop() override
    {
        // Reports an end once: Stop() clears eof, so the next call returns 0 until a test sets eof
        // again.
        if (!eof) return 0;
        Stop();
        return 1;
    }
    void Seek(int) override {}
    void GetVideoImage(const std::function<void(const BYTE*, int, int)>& take) override
    {
        // With both sizes 0 the callback is not called at all, as for a player with no picture
        // yet. With just one side 0 it is called, so the receiver has to refuse that size itself.
        // The pixels belong to this object and are good for the length of the call.
        if (width || height) take(pixels.empty() ? nullptr : pixels.data(), width, height);
    }
    int IsEOF() override { return eof; }
    int IsAudioEnable() override { return 1; }
    int GetState() override { return state; }
    int GetVolume() override { return 50; }
    void SetVolume(int) override {}
    zwstr GetClockString() override { return zwstr(); }
    int Run(const WCHAR* path) override
    {
        // Counted before the result is decided, so failed attempts show up too and a test can tell
        // one failed open from repeated ones.
        runCalls++;
        opened = path ? path : u"";
        if (!runs) return 0;
        // A successful open leaves the player paused; tests that want it running call Play()
        // afterwards.
        state = kStatePaused;
        return 1;
    }
    // A picture of w x h in one BGRA colour.
    void SetPicture(int w, int h, DWORD argb)
    {
        width = w;
        height = h;
        // The cast makes the product size_t before it can overflow an int.
        pixels.assign((size_t)w * h * 4, 0);
        for (size_t i = 0; i < pixels.size(); i += 4)
        {
            // Lowest byte first gives the order blue, green, red, alpha: 0xFFFF0000 (red) is
            // stored as 00 00 FF FF.
            pixels[i] = (BYTE)argb;
            pixels[i + 1] = (BYTE)(argb >> 8);
            pixels[i + 2] = (BYTE)(argb >> 16);
            pixels[i + 3] = (BYTE)(argb >> 24);
        }
    }

    // runs is the answer Run() gives, 0 standing for a file that cannot be opened.
    int state = kStateStopped, eof = 0, runs = 1;
    // Nothing in this struct resets the counters, so they are totals over the life of the player,
    // across Close() and a new InitDevice().
    int plays = 0, stops = 0, pauses = 0, runCalls = 0;
    std::u16string opened;
    int width = 0, height = 0;
    std::vector<BYTE> pixels;
};

// A play page of 160 x 90 units, one subject over it, drawn 1:1 on an off-screen surface.
struct MediaPage : scenetest::SchemePage<160, 90>
{
    // The body runs after the member initialisers, so the nullptr given to subject below does not
    // undo this.
    MediaPage() { subject = NewWholePageSubject(); }
    // A sound over the left half, listed as automatic when its options say so.
    elfAudio* AddAudio(const WCHAR* file, DWORD options)
    {
        stg_MEDIA_OPTION o;
        o.dwValue = options;
        const RECT circle{0, 0, 90, 90};
        auto* audio = new elfAudio(subject, &circle, file, o);
        subject->Add(&page, audio, 1);
        // Adding the sound to the subject does not list it as automatic; that is this separate
        // call. The page takes the item over, so the returned pointer is good only while this
        // MediaPage lives.
        if (o.IsAutoPlay()) page.AddAutoMedia(audio);
        return audio;
    }
    // Does not list the video as automatic, whatever the options say; a test that wants that calls
    // AddAutoMedia() itself.
    elfVideo* AddVideo(const RECT& rc, const WCHAR* file, DWORD options = stg_MEDIA_OPTION().dwValue)
    {
        stg_MEDIA_OPTION o;
        o.dwValue = options;
        auto* video = new elfVideo(subject, &rc, file, o);
        subject->Add(&page, video, 1);
        return video;
    }
    // One frame drawn, as the stage's render thread draws it.
    void Frame() { scenetest::DrawFrame(boss, page, surface); }
    void Frames(int n)
    {
        for (int i = 0; i < n; i++) Frame();
    }
    // The alpha byte is forced to FF so that expected colours can be written as opaque ARGB,
    // whatever drawing left in that byte of the surface.
    DWORD Pixel(int x, int y) { return surface.Pixel(x, y) | 0xFF000000; }
    void Bind() { scenetest::BindDirect2D(device, boss, surface); }
    // A destructor's body runs before the members and the base are destroyed, so the target lets
    // go of its dependents while the device, the surface and the page still exist.
    ~MediaPage() { boss.ReleaseAllDependents(); }

    elfSubject* subject = nullptr;
    // The same size as the page, so that a page unit is a pixel and rectangles can be checked by
    // their own coordinates.
    DibSurface surface{160, 90};
    D2DDevice device;
    D2DDCRenderTarget boss;
};

// The plain mean of the three channels, alpha ignored and the fraction dropped: pure blue
// 0xFF0000FF gives 255 / 3 = 85.
int Grey(DWORD p)
{
    return (int)(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
}
} // namespace

TEST(MediaOptions, DefaultsAndTheirSetters)
{
    stg_MEDIA_OPTION o;
    EXPECT_EQ(50, o.GetVolume());
    EXPECT_EQ(1u, (o.dwValue >> 16) & 0xF);
    EXPECT_EQ(0, o.IsAutoPlay());
    // Bits in the top byte are set before the sound is made, so that a setter that rebuilt the
    // whole word instead of its own field would be noticed below.
    o.dwValue |= 0xAB000000u;
    elfAudio audio(nullptr, nullptr, u"a.wav", o);
    audio.ResetVolume(200);
    // The value is cut to its low bits, not limited to the maximum: 200 & 0x7F is 72.
    EXPECT_EQ(200 & 0x7F, audio.GetOptions().GetVolume()) << "the volume keeps 7 bits";
    audio.EnableAutoPlay(1);
    EXPECT_EQ(1, audio.GetOptions().IsAutoPlay());
    audio.EnableAutoPlay(0);
    EXPECT_EQ(0, audio.GetOptions().IsAutoPlay());
    EXPECT_EQ(0xAB000000u, audio.GetOptions().dwValue & 0xFF000000u) << "the top byte is left alone";
    EXPECT_EQ(1u, (audio.GetOptions().dwValue >> 16) & 0xF);
}

TEST(MediaOptions, NamesAndKinds)
{
    elfVideo video(nullptr);
    elfAudio audio(nullptr);
    EXPECT_EQ(232, video.GetKind());
    EXPECT_EQ(233, audio.GetKind());
    // Both classes answer with the name of their base, so the name cannot tell a video from a
    // sound; GetKind() and isKindOf() can.
    EXPECT_EQ(std::u16string(u"elfMedia"), std::u16string(video.className()));
    EXPECT_EQ(std::u16string(u"elfMedia"), std::u16string(audio.className()));
    EXPECT_TRUE(video.isKindOf(elfMedia::ID()) && video.isKindOf(elfClickArea::ID()));
    EXPECT_FALSE(video.isKindOf(elfAudio::ID()));
    // -255 is the resting value of the fade: an idle video with its cover fully shown.
    EXPECT_EQ(-255, video.GetFade());
    EXPECT_TRUE(video.GetMediaFile().IsEmpty());
    EXPECT_EQ(nullptr, video.GetPlayer());
}

// The scale is the smaller of the two ratios and the rest is split evenly. 640 x 480 in 1600 x
// 900: min(2.5, 1.875) = 1.875 gives 1200 x 900, so the left edge is (1600 - 1200) / 2 = 200. 1600
// x 400 keeps scale 1 and starts at (900 - 400) / 2 = 250. The third case has an area away from
// the origin, so its offset must be carried into the result.
TEST(MediaVideo, LetterboxCentresTheFrameAtItsLargestScale)
{
    struct Case
    {
        RECT area;
        int w, h;
        RECT dest;
    } cases[] = {
        {{0, 0, 1600, 900}, 640, 480, {200, 0, 1400, 900}},
        {{0, 0, 1600, 900}, 1600, 400, {0, 250, 1600, 650}},
        {{100, 50, 1700, 950}, 1920, 1080, {100, 50, 1700, 950}},
        {{0, 0, 160, 90}, 64, 48, {20, 0, 140, 90}},
    };
    for (const Case& c : cases)
    {
        elfVideo video(nullptr, &c.area, u"v.mp4", stg_MEDIA_OPTION());
        video.RealcDestRect(c.w, c.h);
        EXPECT_EQ(zRect(c.dest), video.GetDestRect()) << c.w << "x" << c.h;
        EXPECT_EQ(zRect(0, 0, c.w, c.h), video.GetSourceRect());
    }
}

// Each side must lie from 1 to 16384, both included. At the upper limit a 4-byte picture takes
// 16384 x 16384 x 4 = 2^30 bytes, which still fits an int; the last case is one whose byte count
// would not.
TEST(MediaVideo, FrameSizesTakenAndRefused)
{
    struct Case
    {
        int w, h, valid;
    } cases[] = {{1, 1, 1},         {640, 480, 1},   {16384, 16384, 1}, {0, 480, 0},
                 {640, 0, 0},       {-4, 4, 0},      {16385, 1, 0},     {1, 16385, 0},
                 {0x7FFFFFFF, 2, 0}};
    for (const Case& c : cases) EXPECT_EQ(c.valid, elfVideo::IsFrameSizeValid(c.w, c.h)) << c.w << "x" << c.h;
}

TEST(MediaVideo, PlayButtonIsTheCircleOnTheCentreWhileIdle)
{
    const RECT area{0, 0, 1600, 900};
    elfVideo video(nullptr, &area, u"v.mp4", stg_MEDIA_OPTION());
    // The centre is (800, 450) and the half side 150, taken from the shorter side of the area.
    EXPECT_EQ(zRect(650, 300, 950, 600), video.GetPlayButtonRect()) << "half side 900 / 6";
    const RECT huge{0, 0, 60000, 60000};
    EXPECT_EQ(zRect(29000, 29000, 31000, 31000), elfVideo(nullptr, &huge, u"v", stg_MEDIA_OPTION()).GetPlayButtonRect())
        << "the half side stops at 1000";
    EXPECT_EQ(1, video.IsPtinPlayButton(zPoint(800, 450)));
    // 149 units above the centre, just within the radius of 150.
    EXPECT_EQ(1, video.IsPtinPlayButton(zPoint(800, 301)));
    // 140 units off in both directions is about 198 from the centre: inside the square returned
    // above, but beyond the radius.
    EXPECT_EQ(0, video.IsPtinPlayButton(zPoint(660, 310))) << "a corner of the square lies outside the circle";
    EXPECT_EQ(0, video.IsPtinPlayButton(zPoint(100, 100)));

    stg_MEDIA_OPTION whole;
    whole.dwValue |= stg_MEDIA_OPTION::kWholeButton;
    EXPECT_EQ(1, elfVideo(nullptr, &area, u"v.mp4", whole).IsPtinPlayButton(zPoint(100, 100)));
    // Without a file there is no button, not even with the option that makes the whole area one.
    EXPECT_EQ(0, elfVideo(nullptr, &area, nullptr, whole).IsPtinPlayButton(zPoint(800, 450))) << "no file";
}

// HitTest() is called on each video directly, so it does not matter that two of them cover the
// same area. The button of an 80 x 90 area has a half side of 80 / 6 = 13, which leaves (5, 5) and
// (85, 5) well beside it.
TEST(MediaVideo, HitTestsByPlayerState)
{
    MediaPage f;
    const DWORD kClose = stg_MEDIA_OPTION().dwValue | stg_MEDIA_OPTION::kCloseOnStop;
    elfVideo* plain = f.AddVideo(RECT{0, 0, 80, 90}, u"a.mp4");
    elfVideo* closing = f.AddVideo(RECT{80, 0, 160, 90}, u"b.mp4", kClose);
    elfVideo* whole = f.AddVideo(RECT{0, 0, 80, 90}, u"c.mp4", stg_MEDIA_OPTION().dwValue | stg_MEDIA_OPTION::kWholeButton);
    FakePlayer player;
    struct Case
    {
        elfVideo* video;
        int attach;
        int state;
        POINT p;
        DWORD flags;
        WORD code, part;
        bool item;
    } cases[] = {
        {plain, 0, 0, {40, 45}, 9, 5, 8, false},         // idle, on the button
        {plain, 0, 0, {5, 5}, 9, 5, 1, false},           // idle, beside it
        {whole, 0, 0, {5, 5}, 9, 5, 8, false},           // the whole area is the button
        {plain, 0, 0, {40, 45}, 4, 0, 0, true},          // no tap flags: an item of part 0
        {closing, 1, 2, {120, 45}, 9, 277, 8, false},    // stopped and closing: replay
        {closing, 1, 2, {85, 5}, 9, 5, 1, false},        // stopped and closing, beside the button
        {plain, 1, 1, {40, 45}, 9, 256, 1, false},       // playing: the (hidden) panel's code
    };
    for (const Case& c : cases)
    {
        if (c.attach)
        {
            ASSERT_EQ(1, player.InitDevice(c.video));
            // Set after InitDevice(), because Run() puts its own state there.
            player.state = c.state;
        }
        ELFHITTAG tag(&f.page, c.p.x, c.p.y, 0);
        c.video->HitTest(tag, D2DMatrix(), 255, c.flags);
        EXPECT_EQ(c.code, tag.GetHitCode()) << c.p.x << "," << c.p.y;
        EXPECT_EQ(c.part, tag.GetHitPart()) << c.p.x << "," << c.p.y;
        // The condition groups as (item or code): a hit with a code must name the video as well,
        // and the item column matters just for hits with code 0.
        EXPECT_EQ(c.item || c.code ? (elfItem*)c.video : nullptr, tag.GetHitItem());
        player.Close();
    }
    // x = 120 is past the right edge of the plain video at 80, so the fresh tag must stay without
    // an item.
    ELFHITTAG outside(&f.page, 120, 45, 0);
    plain->HitTest(outside, D2DMatrix(), 255, 9);
    EXPECT_EQ(nullptr, outside.GetHitItem()) << "outside the area";
}

TEST(MediaVideo, OpensOnlyOnAPlayPageWithAFileThatRuns)
{
    MediaPage f;
    elfVideo* video = f.AddVideo(RECT{0, 0, 160, 90}, u"clip.mkv");
    elfVideo* nofile = f.AddVideo(RECT{0, 0, 160, 90}, nullptr);
    // Made without a subject, so it has no page to be found through.
    elfVideo loose(nullptr, &MediaPage::kPage, u"clip.mkv", stg_MEDIA_OPTION());
    FakePlayer player;
    EXPECT_EQ(0, player.InitDevice(&loose)) << "no play page";
    EXPECT_EQ(0, player.InitDevice(nofile));
    player.runs = 0;
    EXPECT_EQ(0, player.InitDevice(video));
    // The file was tried, so the refusal comes from Run() and not from an earlier check; the link
    // between the two must then be undone on both sides.
    EXPECT_EQ(std::u16string(u"clip.mkv"), player.opened);
    EXPECT_EQ(nullptr, player.GetMedia()) << "nothing stays open";
    EXPECT_EQ(nullptr, video->GetPlayer());
    player.runs = 1;
    ASSERT_EQ(1, player.InitDevice(video));
    EXPECT_EQ(video, player.GetMedia());
    EXPECT_EQ(&f.page, player.GetPage());
    EXPECT_EQ(&player, video->GetPlayer());
    // No frame has arrived yet, so the target is the whole area; the letterbox follows with the
    // first picture's size.
    EXPECT_EQ(zRect(0, 0, 160, 90), video->GetDestRect());
    // Holds although the test has not called Play(): an open video counts, running or not.
    EXPECT_EQ(1, player.IsPlayingViode());
    EXPECT_EQ(1, video->IsExitalbe()) << "a video that does not close on stop";
}

TEST(MediaVideo, IdleShowsTheCoverAndButtonThenFadesOutWhilePlaying)
{
    MediaPage f;
    f.Bind();
    elfVideo* video = f.AddVideo(RECT{0, 0, 160, 90}, u"clip.mkv");
    f.Frames(3);
    EXPECT_EQ(-255, video->GetFade()) << "idle stays idle";
    EXPECT_EQ(0xFF000000u, f.Pixel(3, 3)) << "the black cover";
    const int button = Grey(f.Pixel(80, 45));
    EXPECT_GT(button, 100) << "the white triangle of the play button over the cover";
    EXPECT_LT(button, 200) << "drawn at half opacity";
    // The button's half side is 90 / 6 = 15, so its disc spans x from 65 to 95 and x = 70 lies in
    // it.
    const int disc = Grey(f.Pixel(70, 45));
    EXPECT_GT(disc, 15) << "the faint disc of the button, left of the triangle";
    EXPECT_LT(disc, 60);
    f.surface.SavePng(testsupport::OutputDir() + "/media-idle.png");

    FakePlayer player;
    player.SetPicture(64, 48, 0xFFFF0000);
    ASSERT_EQ(1, player.InitDevice(video));
    player.Play();
    std::vector<int> fades;
    // The fade climbs by 10 per frame from -255: -245 after the first, -5 after the 25th. The 26th
    // would give +5, past the end, so it stops at 0; the 27th shows that it stays there.
    for (int i = 0; i < 27; i++)
    {
        f.Frame();
        fades.push_back(video->GetFade());
    }
    EXPECT_EQ(-245, fades[0]);
    EXPECT_EQ(-5, fades[24]);
    EXPECT_EQ(0, fades[25]) << "the 26th frame ends the fade";
    EXPECT_EQ(0, fades[26]);
    // Ends at index 24 because the last step, from -5 to 0, is shorter than 10.
    for (size_t i = 1; i < 25; i++) EXPECT_EQ(fades[i - 1] + 10, fades[i]);
    EXPECT_EQ(64, video->GetFrameWidth());
    EXPECT_EQ(zRect(20, 0, 140, 90), video->GetDestRect());
    EXPECT_EQ(0xFFFF0000u, f.Pixel(80, 45)) << "the frame, no cover";
    // The 64 x 48 picture is scaled to 120 x 90 and starts at x = 20, so x = 5 lies beside it.
    EXPECT_EQ(0xFF000000u, f.Pixel(5, 45)) << "black beside the letterbox";
    f.surface.SavePng(testsupport::OutputDir() + "/media-playing.png");
}

TEST(MediaVideo, StoppedKeepsTheLastFrameOrFadesBackAndCloses)
{
    for (int closing : {0, 1})
    {
        MediaPage f;
        f.Bind();
        const DWORD options = stg_MEDIA_OPTION().dwValue | (closing ? (DWORD)stg_MEDIA_OPTION::kCloseOnStop : 0u);
        elfVideo* video = f.AddVideo(RECT{0, 0, 160, 90}, u"clip.mkv", options);
        FakePlayer player;
        player.SetPicture(64, 48, 0xFF00FF00);
        ASSERT_EQ(1, player.InitDevice(video));
        player.Play();
        // More than the 26 frames the fade-in needs, so what follows starts from a fade of exactly
        // 0.
        f.Frames(30);
        ASSERT_EQ(0, video->GetFade());
        player.eof = 1;
        if (!closing)
        {
            // Longer than a whole fade would take, so one started by mistake would show.
            f.Frames(40);
            EXPECT_EQ(0, video->GetFade());
            EXPECT_EQ(1, video->HasFrame());
            EXPECT_EQ(&player, video->GetPlayer());
            EXPECT_EQ(0xFF00FF00u, f.Pixel(80, 45)) << "the last frame stays, no cover";
            continue;
        }
        // With the closing option the fade goes on upwards from 0: 10 after this frame and 250
        // after 24 more. The next step would be 260, over the limit of 254, and that frame closes
        // the player and returns to idle.
        f.Frame();
        EXPECT_EQ(10, video->GetFade());
        f.Frames(24);
        EXPECT_EQ(250, video->GetFade());
        EXPECT_EQ(&player, video->GetPlayer());
        // The video still holds its player while it fades out, and reports 1 again once that is
        // closed.
        EXPECT_EQ(0, video->IsExitalbe());
        f.Frame();
        EXPECT_EQ(-255, video->GetFade()) << "past 254 it wraps to idle";
        EXPECT_EQ(nullptr, video->GetPlayer()) << "and the player closed";
        EXPECT_EQ(nullptr, player.GetMedia());
        EXPECT_EQ(0, video->HasFrame());
        EXPECT_EQ(1, video->IsExitalbe());
        EXPECT_EQ(0xFF000000u, f.Pixel(3, 3)) << "the cover is back";
    }
}

TEST(MediaVideo, ANewFrameSizeReplacesTheBitmapAndTheLetterbox)
{
    MediaPage f;
    f.Bind();
    elfVideo* video = f.AddVideo(RECT{0, 0, 160, 90}, u"clip.mkv");
    FakePlayer player;
    ASSERT_EQ(1, player.InitDevice(video));
    player.Play();
    player.SetPicture(64, 48, 0xFF0000FF);
    f.Frames(30);
    EXPECT_EQ(zRect(20, 0, 140, 90), video->GetDestRect());
    player.SetPicture(32, 9, 0xFFFF0000);
    // One frame is enough to take over the new size. 32 x 9 in 160 x 90 has scale min(5, 10) = 5,
    // giving 160 x 45; the top is (90 - 45) / 2 = 22 in whole numbers and the bottom 67.
    f.Frame();
    EXPECT_EQ(32, video->GetFrameWidth());
    EXPECT_EQ(9, video->GetFrameHeight());
    EXPECT_EQ(zRect(0, 0, 32, 9), video->GetSourceRect());
    EXPECT_EQ(zRect(0, 22, 160, 67), video->GetDestRect());
    EXPECT_EQ(0xFFFF0000u, f.Pixel(80, 45));
    EXPECT_EQ(0xFF000000u, f.Pixel(80, 5));
}

// The player hands over nothing for 0 x 0, while the other sizes reach the video and must be
// refused there: a side of 0, or one over the limit of 16384.
TEST(MediaVideo, FramesOfNoSizeOrTooLargeAreNotTaken)
{
    MediaPage f;
    f.Bind();
    elfVideo* video = f.AddVideo(RECT{0, 0, 160, 90}, u"clip.mkv");
    FakePlayer player;
    ASSERT_EQ(1, player.InitDevice(video));
    player.Play();
    struct Size
    {
        int w, h;
    } sizes[] = {{0, 0}, {0, 48}, {20000, 2}, {2, 20000}};
    for (const Size& s : sizes)
    {
        // The claimed size alone decides: the few bytes behind it are never read.
        player.SetPicture(2, 2, 0xFFFFFFFF);
        // Overwritten after SetPicture(), which stores 2 x 2 in the same fields.
        player.width = s.w;
        player.height = s.h;
        f.Frame();
        EXPECT_EQ(0, video->HasFrame()) << s.w << "x" << s.h;
    }
}

TEST(MediaAudio, DrawsOnlyWithAPenAndShowsBarsWhilePlaying)
{
    MediaPage f;
    f.Bind();
    const RECT circle{35, 0, 125, 90};
    auto* silent = new elfAudio(f.subject, &circle, u"a.wav", stg_MEDIA_OPTION());
    f.subject->Add(&f.page, silent, 1);
    f.Frame();
    for (int y = 0; y < 90; y += 3)
        for (int x = 0; x < 160; x += 3) ASSERT_EQ(kWhite, f.Pixel(x, y)) << "no pen, nothing drawn";

    // A second page, so that the pen is the one difference between the two drawings.
    MediaPage g;
    g.Bind();
    ASSERT_TRUE(g.subject->AddPenEx(&g.page, 0xFF000000, 2.0f, 0));
    auto* audio = new elfAudio(g.subject, &circle, u"a.wav", stg_MEDIA_OPTION());
    g.subject->Add(&g.page, audio, 1);
    g.Frame();
    // The circle has its centre at (80, 45) and a radius of 45, so its top touches y = 0.
    EXPECT_LT(Grey(g.Pixel(80, 0)), 128) << "the circle";
    // The speaker's body: (cx - u, cy - w) to (cx - v, cy + w), u = 18, v = 6, w = 12.
    EXPECT_LT(Grey(g.Pixel(62, 45)), 128) << "the speaker's left edge";
    EXPECT_EQ(kWhite, g.Pixel(90, 45)) << "inside the horn";
    FakePlayer player;
    ASSERT_EQ(1, player.InitDevice(audio));
    player.Play();
    g.Frame();
    // Two bars: (cx - 15, cy - 18, cx - 6, cy + 18) and (cx + 6, cy - 18, cx + 15, cy + 18).
    EXPECT_LT(Grey(g.Pixel(74, 45)), 128) << "the left bar's right edge";
    EXPECT_LT(Grey(g.Pixel(86, 45)), 128) << "the right bar's left edge";
    // x = 62 was the speaker's edge and is left of the first bar, which begins at 80 - 15 = 65, so
    // it must be blank again.
    EXPECT_EQ(kWhite, g.Pixel(62, 45)) << "no speaker while playing";
}

TEST(MediaAudio, HitTestsInsideTheCircle)
{
    MediaPage f;
    const RECT circle{35, 0, 125, 90};
    auto* audio = new elfAudio(f.subject, &circle, u"a.wav", stg_MEDIA_OPTION());
    auto* mute = new elfAudio(f.subject, &circle, nullptr, stg_MEDIA_OPTION());
    f.subject->Add(&f.page, audio, 1);
    f.subject->Add(&f.page, mute, 1);
    struct Case
    {
        elfAudio* a;
        POINT p;
        DWORD flags;
        WORD code, part;
        bool item;
    } cases[] = {
        {audio, {80, 45}, 9, 5, 8, true}, {audio, {80, 45}, 4, 5, 4, true}, {audio, {80, 45}, 0, 0, 0, true},
        {mute, {80, 45}, 9, 0, 0, true},  {audio, {37, 2}, 9, 0, 0, false},
    };
    for (const Case& c : cases)
    {
        ELFHITTAG tag(&f.page, c.p.x, c.p.y, 0);
        c.a->HitTest(tag, D2DMatrix(), 255, c.flags);
        EXPECT_EQ(c.code, tag.GetHitCode()) << c.p.x << "," << c.p.y << " flags " << c.flags;
        EXPECT_EQ(c.part, tag.GetHitPart());
        EXPECT_EQ(c.item ? (elfItem*)c.a : nullptr, tag.GetHitItem());
    }
}

TEST(MediaTap, PlaysOpensThePanelAndNamesAFileThatCannotPlay)
{
    MediaPage f;
    elfVideo* video = f.AddVideo(RECT{0, 0, 160, 90}, u"clip.mkv");
    FakePlayer player;
    esStageMessage caption;
    // The two steps of a tap: the hit test fills the tag, and TapMedia() decides from it. A new
    // tag for each tap keeps an earlier hit out of the result.
    auto tap = [&](POINT p) {
        ELFHITTAG tag(&f.page, p.x, p.y, 0);
        video->HitTest(tag, D2DMatrix(), 255, 9);
        return elfClickArea::TapMedia(video, &player, tag, &caption);
    };
    EXPECT_EQ(0, tap(POINT{5, 5})) << "beside the play button of an idle video";
    EXPECT_EQ(0, player.plays);
    EXPECT_EQ(1, tap(POINT{80, 45}));
    EXPECT_EQ(1, player.plays);
    EXPECT_EQ(video, player.GetMedia());
    EXPECT_EQ(0, player.IsPanelShown());
    EXPECT_EQ(1, tap(POINT{5, 5})) << "the open video takes a tap anywhere";
    // -1 is neither hidden (0) nor shown (1): the request is noted and still to be carried out.
    EXPECT_EQ(-1, player.IsPanelShown()) << "the panel is to be shown";
    EXPECT_EQ(1, player.plays);

    // Back to an idle video, so that the next tap has to open the file again and meets the
    // failure.
    player.Close();
    player.runs = 0;
    // The tap counts as taken although nothing plays, because it was answered with the caption.
    EXPECT_EQ(1, tap(POINT{80, 45}));
    EXPECT_EQ(1, caption.GetMode());
    const std::u16string text = caption.GetText().GetString();
    EXPECT_NE(std::u16string::npos, text.find(u"\"clip.mkv\"")) << "the caption names the file";
    EXPECT_EQ(nullptr, player.GetMedia());
    EXPECT_EQ(1, player.plays) << "nothing played";
    ELFHITTAG idle(&f.page, 80, 45, 0);
    video->HitTest(idle, D2DMatrix(), 255, 9);
    EXPECT_EQ(0, elfClickArea::TapMedia(video, nullptr, idle, &caption)) << "no player";
}

TEST(MediaTap, ASoundPausesResumesAndStartsAgainAfterItsEnd)
{
    MediaPage f;
    const RECT circle{35, 0, 125, 90};
    auto* audio = new elfAudio(f.subject, &circle, u"a.wav", stg_MEDIA_OPTION());
    f.subject->Add(&f.page, audio, 1);
    FakePlayer player;
    // Passes no caption, which is fine here because the file opens.
    auto tap = [&]() {
        ELFHITTAG tag(&f.page, 80, 45, 0);
        audio->HitTest(tag, D2DMatrix(), 255, 9);
        return elfClickArea::TapMedia(audio, &player, tag, nullptr);
    };
    ASSERT_EQ(1, tap());
    EXPECT_EQ(esVideoPlayer::kStatePlaying, player.state);
    ASSERT_EQ(1, tap());
    EXPECT_EQ(esVideoPlayer::kStatePaused, player.state);
    ASSERT_EQ(1, tap());
    EXPECT_EQ(esVideoPlayer::kStatePlaying, player.state);
    player.eof = 1;
    ASSERT_EQ(1, tap());
    EXPECT_EQ(esVideoPlayer::kStatePlaying, player.state) << "from the start again";
    // In this player Stop() alone clears eof, so 0 means the ended sound was stopped before it was
    // played again.
    EXPECT_EQ(0, player.eof);
    // Four taps, two calls of Play(): pausing and resuming go through the toggle in Pause().
    EXPECT_EQ(2, player.plays);
}

TEST(MediaPlayer, StopsWhatPlaysOnAPageChangeButARememberedSound)
{
    MediaPage f;
    elfVideo* video = f.AddVideo(RECT{0, 0, 160, 90}, u"clip.mkv");
    stg_MEDIA_OPTION keep;
    keep.dwValue |= stg_MEDIA_OPTION::kRemember;
    const RECT circle{35, 0, 125, 90};
    auto* audio = new elfAudio(f.subject, &circle, u"a.wav", keep);
    f.subject->Add(&f.page, audio, 1);
    FakePlayer player;
    EXPECT_EQ(nullptr, player.CheckStopLocalPlay());
    ASSERT_EQ(1, player.InitDevice(video));
    player.Play();
    player.CheckPauseVidio();
    EXPECT_EQ(esVideoPlayer::kStatePaused, player.state);
    // A video is closed, with the pointers cleared on both sides, and nothing is returned; a
    // remembered sound, below, is returned and left playing.
    EXPECT_EQ(nullptr, player.CheckStopLocalPlay());
    EXPECT_EQ(nullptr, player.GetMedia());
    EXPECT_EQ(nullptr, video->GetPlayer());
    ASSERT_EQ(1, player.InitDevice(audio));
    player.Play();
    // A sound that plays does not count as a playing video.
    EXPECT_EQ(0, player.IsPlayingViode());
    EXPECT_EQ(audio, player.CheckStopLocalPlay());
    EXPECT_EQ(esVideoPlayer::kStatePlaying, player.state) << "the remembered sound goes on";
}

TEST(MediaPlayer, NeitherOutlivesTheOther)
{
    MediaPage f;
    elfVideo* video = f.AddVideo(RECT{0, 0, 160, 90}, u"clip.mkv");
    {
        FakePlayer player;
        ASSERT_EQ(1, player.InitDevice(video));
    }
    // The player went first here; below, the page goes first and takes its media with it. Each
    // destructor has to clear the other's pointer.
    EXPECT_EQ(nullptr, video->GetPlayer()) << "a deleted player leaves no pointer behind";

    FakePlayer player;
    {
        MediaPage g;
        elfVideo* other = g.AddVideo(RECT{0, 0, 160, 90}, u"clip.mkv");
        ASSERT_EQ(1, player.InitDevice(other));
        ASSERT_EQ(other, player.GetMedia());
    }
    EXPECT_EQ(nullptr, player.GetMedia()) << "a deleted media leaves the player";
    EXPECT_EQ(nullptr, player.GetPage());
    {
        MediaPage g;
        const RECT circle{35, 0, 125, 90};
        auto* sound = new elfAudio(g.subject, &circle, u"a.wav", stg_MEDIA_OPTION());
        g.subject->Add(&g.page, sound, 1);
        ASSERT_EQ(1, player.InitDevice(sound));
        // Set playing first, so that the stop on deletion shows in the state.
        player.Play();
    }
    EXPECT_EQ(nullptr, player.GetMedia()) << "a deleted sound leaves the player";
    EXPECT_EQ(esVideoPlayer::kStateStopped, player.state) << "and stops";
}

namespace
{
// Flags are added to the default word so that its volume and other fields stay as they are. Each
// constant builds on the one before, so their order matters.
const DWORD kDefault = stg_MEDIA_OPTION().dwValue;
const DWORD kAuto = kDefault | stg_MEDIA_OPTION::kAutoPlay;
const DWORD kAutoKept = kAuto | stg_MEDIA_OPTION::kRemember;
} // namespace

TEST(MediaAutoPlay, APagesAutomaticSoundStartsOnceByItsOptions)
{
    struct Case
    {
        const char* what;
        DWORD options;
        bool video;
        int opens;
        int remembered;
    } cases[] = {
        {"an automatic sound", kAuto, false, 1, 0},
        {"an automatic sound kept across pages", kAutoKept, false, 1, 1},
        {"a sound without automatic play", kDefault, false, 0, 0},
        {"a sound kept but not automatic", kDefault | stg_MEDIA_OPTION::kRemember, false, 0, 0},
        {"a video is never started by itself", kAuto, true, 0, 0},
    };
    for (const Case& c : cases)
    {
        MediaPage f;
        elfMedia* media = nullptr;
        if (c.video)
        {
            elfVideo* video = f.AddVideo(RECT{0, 0, 160, 90}, u"clip.mkv", c.options);
            // Listed by hand, so that the refusal comes from the item being a video and not from
            // its absence from the list.
            f.page.AddAutoMedia(video);
            media = video;
        }
        else
            media = f.AddAudio(u"a.wav", c.options);
        FakePlayer player;
        EXPECT_EQ(c.opens, player.CheckAutoAudio(&f.page, nullptr)) << c.what;
        EXPECT_EQ(c.opens, player.plays) << c.what;
        EXPECT_EQ(c.opens ? media : nullptr, player.GetMedia()) << c.what;
        // Remembering takes both flags: the case kept but not automatic expects none.
        EXPECT_EQ(c.remembered ? media : nullptr, player.GetRemembered()) << c.what;
        // The next frames leave an open sound alone, even once it played to its end.
        player.eof = 1;
        EXPECT_EQ(0, player.CheckAutoAudio(&f.page, nullptr)) << c.what;
        EXPECT_EQ(c.opens, player.plays) << c.what;
        // Counts attempts as well as successes, so a sound that must not start is not even tried.
        EXPECT_EQ(c.opens, player.runCalls) << c.what;
    }
    FakePlayer player;
    EXPECT_EQ(0, player.CheckAutoAudio(nullptr, nullptr)) << "no page";
}

TEST(MediaAutoPlay, AVideoOpenOnThePageKeepsItsSoundWaiting)
{
    MediaPage f;
    elfVideo* video = f.AddVideo(RECT{0, 0, 160, 90}, u"clip.mkv");
    elfAudio* audio = f.AddAudio(u"a.wav", kAuto);
    FakePlayer player;
    ASSERT_EQ(1, player.InitDevice(video));
    player.Play();
    EXPECT_EQ(0, player.CheckAutoAudio(&f.page, nullptr));
    EXPECT_EQ(video, player.GetMedia()) << "the presenter's video is not cut off";
    player.Close();
    // Having to wait did not use up the sound's start: once the video is closed, the same call
    // opens it.
    EXPECT_EQ(1, player.CheckAutoAudio(&f.page, nullptr));
    EXPECT_EQ(audio, player.GetMedia());
}

TEST(MediaAutoPlay, AnUnplayableSoundIsNamedOnceAndNotTriedOnEveryFrame)
{
    MediaPage f;
    elfAudio* audio = f.AddAudio(u"gone.wav", kAutoKept);
    FakePlayer player;
    player.runs = 0;
    esStageMessage caption;
    EXPECT_EQ(0, player.CheckAutoAudio(&f.page, &caption));
    EXPECT_EQ(1, player.runCalls);
    EXPECT_EQ(1, caption.GetMode());
    const std::u16string text = caption.GetText().GetString();
    EXPECT_NE(std::u16string::npos, text.find(u"\"gone.wav\"")) << "the caption names the file";
    // The failure is noted on the sound itself by switching its automatic play off, and the calls
    // below then leave it alone.
    EXPECT_EQ(0, audio->GetOptions().IsAutoPlay());
    for (int i = 0; i < 5; i++) EXPECT_EQ(0, player.CheckAutoAudio(&f.page, &caption));
    EXPECT_EQ(1, player.runCalls) << "a missing file is not opened thirty times a second";
    EXPECT_EQ(nullptr, player.GetMedia());
    // Not remembered despite the option, because it never opened; otherwise it would follow onto
    // later pages.
    EXPECT_EQ(nullptr, player.GetRemembered());
}

TEST(MediaAutoPlay, AKeptSoundGoesOnAcrossPagesAndStartsAgainWhereNothingPlays)
{
    // The player and the quiet page are declared outside the block, so both outlive the first page
    // and the kept sound that belongs to it.
    FakePlayer player;
    MediaPage quiet;
    elfVideo* video = quiet.AddVideo(RECT{0, 0, 160, 90}, u"clip.mkv");
    {
        MediaPage first;
        elfAudio* music = first.AddAudio(u"music.wav", kAutoKept);
        ASSERT_EQ(1, player.CheckAutoAudio(&first.page, nullptr));
        // The page turns: the kept sound plays on and is not opened again.
        player.KeepLocalPlay();
        EXPECT_EQ(music, player.GetMedia());
        EXPECT_EQ(esVideoPlayer::kStatePlaying, player.state);
        // The quiet page lists no automatic media, and the kept sound is still open, so nothing is
        // opened.
        EXPECT_EQ(0, player.CheckAutoAudio(&quiet.page, nullptr));
        EXPECT_EQ(1, player.runCalls);
        // A video tapped on the quiet page takes the player; the next turn stops it.
        ASSERT_EQ(1, player.InitDevice(video));
        player.KeepLocalPlay();
        // The video is not a remembered sound, so the page turn closes it, while the music stays
        // remembered though it no longer holds the player.
        EXPECT_EQ(nullptr, player.GetMedia());
        // Returns 1 on a page without automatic sounds of its own: the one started is the
        // remembered one.
        EXPECT_EQ(1, player.CheckAutoAudio(&quiet.page, nullptr)) << "the kept sound starts again";
        EXPECT_EQ(music, player.GetMedia());
        // Switched off, it is not started again.
        player.Close();
        music->EnableAutoPlay(0);
        EXPECT_EQ(0, player.CheckAutoAudio(&quiet.page, nullptr));
        // Switched on again, so that the sound would be able to start when its page goes and the 0
        // after the block comes from its being forgotten.
        music->EnableAutoPlay(1);
        // A page that turns while the kept sound is not open leaves it remembered.
        player.KeepLocalPlay();
        EXPECT_EQ(music, player.GetRemembered());
    }
    EXPECT_EQ(nullptr, player.GetRemembered()) << "a sound that went with its page is forgotten";
    EXPECT_EQ(0, player.CheckAutoAudio(&quiet.page, nullptr));
    EXPECT_EQ(nullptr, player.GetMedia());
}

TEST(MediaAutoPlay, ARememberedSoundOutlivesItsPlayer)
{
    MediaPage f;
    elfAudio* music = f.AddAudio(u"music.wav", kAutoKept);
    {
        FakePlayer player;
        ASSERT_EQ(1, player.CheckAutoAudio(&f.page, nullptr));
        ASSERT_EQ(music, player.GetRemembered());
        // The link runs both ways: the player knows the remembered sound, and the sound its
        // keeper.
        ASSERT_EQ(&player, music->GetKeeper());
        FakePlayer other;
        // Taking the sound over must also clear it in the former keeper, or two players would
        // point at it while it points back at one.
        other.Remember(music);
        EXPECT_EQ(nullptr, player.GetRemembered()) << "one player remembers a sound at a time";
        EXPECT_EQ(&other, music->GetKeeper());
        // Handed back before the block ends. The second player is destroyed first and must leave
        // this link alone, as it is no longer the keeper; the first player's destructor then
        // clears it.
        player.Remember(music);
    }
    // The sound's own destructor must not reach the deleted player.
    EXPECT_EQ(nullptr, music->GetKeeper());
}
