// The show's media player: which paths of a document it opens, and playing a small clip made
// here with GStreamer's own test sources (red for its first second, blue for its second):
// pictures, pause, seek, the end, stop and the volume.
#include "app/tests/appfixture.h"

#include <gst/gst.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <cstring>
#include <chrono>
#include <thread>
#include <string>

#include "app/slideshow/epplayview.h"
#include "app/slideshow/xvideoplayer.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/player/direct2d/d2ddevice.h"
#include "document/player/direct2d/d2dtargets.h"
#include "document/player/esstage.h"
#include "document/player/esstagemessage.h"
#include "document/scene/elfclickarea.h"
#include "document/scene/elfmedia.h"
#include "document/scene/elfpage.h"
#include "document/style/escolorscheme.h"
#include "testsupport/testsupport.h"

namespace videoplayer_test
{
using testsupport::TempDir;
using testsupport::U16;

// Runs a pipeline description to its end: "" when it did, else why not.
std::string RunPipeline(const std::string& description)
{
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch(description.c_str(), &error);
    if (!pipeline)
    {
        std::string why = error ? error->message : "cannot build the pipeline";
        if (error) g_error_free(error);
        return why;
    }
    if (error) g_error_free(error);
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    GstMessage* message =
        gst_bus_timed_pop_filtered(bus, 60 * GST_SECOND, (GstMessageType)(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    std::string why = message ? "" : "timed out";
    if (message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR)
    {
        GError* e = nullptr;
        gst_message_parse_error(message, &e, nullptr);
        why = e ? e->message : "error";
        if (e) g_error_free(e);
    }
    if (message) gst_message_unref(message);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(bus);
    gst_object_unref(pipeline);
    return why;
}

// The elements the clips and the player need; the names of those missing.
std::string MissingElements()
{
    if (!gst_init_check(nullptr, nullptr, nullptr)) return "GStreamer itself";
    std::string missing;
    for (const char* name : {"playbin", "appsink", "videoconvert", "videotestsrc", "audiotestsrc", "concat",
                             "matroskamux", "matroskademux", "filesink"})
    {
        GstElementFactory* factory = gst_element_factory_find(name);
        if (factory)
            gst_object_unref(factory);
        else
            missing += std::string(missing.empty() ? "" : ", ") + name;
    }
    return missing;
}

// A document saved in a temporary folder, and a stage playing its pages.
struct MediaDoc
{
    MediaDoc() : doc(nullptr), stage(doc.get_ppl())
    {
        doc.InitFirstPage(ES_KIND_WRITING);
        doc.SetFilePath(zwstr(dir.Path("lesson.vy").c_str()));
    }
    // Two seconds at 10 pictures a second, 32 x 24: red, then blue; with a tone when asked.
    std::string MakeClip(const std::string& name, bool withAudio)
    {
        std::string d = "matroskamux name=mux ! filesink location=\"" + dir.Native(name) +
                        "\" concat name=c ! video/x-raw,format=I420,width=32,height=24,framerate=10/1 ! mux. "
                        "videotestsrc num-buffers=10 pattern=red ! video/x-raw,format=I420,width=32,height=24,framerate=10/1 ! c. "
                        "videotestsrc num-buffers=10 pattern=blue ! video/x-raw,format=I420,width=32,height=24,framerate=10/1 ! c. ";
        if (withAudio)
            d += "audiotestsrc num-buffers=16 samplesperbuffer=1000 ! audio/x-raw,format=S16LE,rate=8000,channels=1 ! mux. ";
        return RunPipeline(d);
    }
    TempDir dir{"videoplayer"};
    esDocument doc;
    esStage stage;
};

class VideoPlayback : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string missing = MissingElements();
        if (!missing.empty()) GTEST_SKIP() << "GStreamer elements missing: " << missing;
    }
};

// The colour of the middle pixel of the player's picture (0 without one), with its size.
struct Picture
{
    int width = 0, height = 0;
    BYTE b = 0, g = 0, r = 0, a = 0;
    bool IsRed() const { return r > 200 && g < 60 && b < 60; }
    bool IsBlue() const { return b > 200 && g < 60 && r < 60; }
};
Picture Take(XVideoPlayer& player)
{
    Picture p;
    player.GetVideoImage([&](const BYTE* pixels, int w, int h) {
        p.width = w;
        p.height = h;
        const BYTE* px = pixels + ((size_t)(h / 2) * w + w / 2) * 4;
        p.b = px[0];
        p.g = px[1];
        p.r = px[2];
        p.a = px[3];
    });
    return p;
}

// The table proves that only files at or below the document's folder are named: URLs, drive
// letters, ".." parts anywhere and absolute paths elsewhere (a sibling sharing the folder's
// name as a prefix among them) are refused, whatever the separators.
TEST(MediaPaths, AreResolvedUnderTheDocumentFolderAndRefusedElsewhere)
{
    TempDir dir("mediapaths");
    const std::string folder = dir.path();
    struct Case
    {
        std::string path;
        std::string expected; // relative to the folder; "-" refused
    } cases[] = {
        {"clip.mkv", "clip.mkv"},
        {"media\\clip.mkv", "media/clip.mkv"},
        {"./media/./clip.mkv", "media/clip.mkv"},
        {"media//clip.mkv", "media/clip.mkv"},
        {folder + "/media/clip.mkv", "media/clip.mkv"},
        {folder + "\\media\\clip.mkv", "media/clip.mkv"},
        {"", "-"},
        {"../clip.mkv", "-"},
        {"media/../../clip.mkv", "-"},
        {"media\\..\\clip.mkv", "-"},
        {"media/..", "-"},
        {folder + "/../clip.mkv", "-"},
        {folder + "x/clip.mkv", "-"},
        {folder, "-"},
        {"/etc/passwd", "-"},
        {"\\\\server\\share\\clip.mkv", "-"},
        {"C:\\media\\clip.mkv", "-"},
        {"c:clip.mkv", "-"},
        {"file://" + folder + "/clip.mkv", "-"},
        {"http://example.org/clip.mkv", "-"},
        {"rtsp://example.org/clip", "-"},
    };
    const std::u16string wideFolder = U16(folder);
    for (const Case& c : cases)
    {
        const std::string got = XVideoPlayer::ResolveMediaPath(wideFolder.c_str(), U16(c.path).c_str());
        EXPECT_EQ(got, c.expected == "-" ? "" : folder + "/" + c.expected) << "path \"" << c.path << "\"";
    }
    // Without a folder (a document never saved) nothing is named.
    EXPECT_EQ(XVideoPlayer::ResolveMediaPath(u"", u"clip.mkv"), "");
    EXPECT_EQ(XVideoPlayer::ResolveMediaPath(nullptr, u"clip.mkv"), "");
}

TEST(MediaPaths, FindTheFileAsSpeltOnDiskWhateverTheCaseTheDocumentStored)
{
    TempDir dir("mediapaths");
    ASSERT_EQ(::mkdir(dir.Native("Media").c_str(), 0700), 0);
    dir.Write("Media/Clip.mkv", "x");
    EXPECT_EQ(XVideoPlayer::ResolveMediaPath(U16(dir.path()).c_str(), u"MEDIA\\CLIP.MKV"), dir.Native("Media/Clip.mkv"));
}

TEST_F(VideoPlayback, RefusesWhatTheDocumentMayNotOpenAndFilesThatAreNoMedia)
{
    MediaDoc m;
    ASSERT_EQ(m.MakeClip("clip.mkv", false), "");
    TempDir outside("videoplayer-outside");
    ASSERT_EQ(RunPipeline("videotestsrc num-buffers=2 ! video/x-raw,width=8,height=8 ! matroskamux ! filesink location=\"" +
                          outside.Native("clip.mkv") + "\""),
              "");
    m.dir.Write("notes.txt", "not a video at all\n");
    ASSERT_EQ(::mkdir(m.dir.Native("folder.mkv").c_str(), 0700), 0);

    XVideoPlayer player(&m.stage);
    const std::u16string refused[] = {
        U16(outside.Native("clip.mkv")),
        U16("../" + outside.Native("clip.mkv").substr(outside.Native("clip.mkv").rfind('/') + 1)),
        U16("file://" + m.dir.Native("clip.mkv")),
        u"missing.mkv",
        u"notes.txt",
        u"folder.mkv",
    };
    for (const std::u16string& path : refused)
    {
        EXPECT_EQ(player.Run(path.c_str()), 0) << testsupport::U8(path);
        EXPECT_EQ(player.GetState(), XVideoPlayer::kStopped);
        EXPECT_EQ(Take(player).width, 0);
    }
    // The same file through the document's own folder plays.
    EXPECT_EQ(player.Run(u"clip.mkv"), 1);
    EXPECT_EQ(player.GetState(), XVideoPlayer::kPaused);
    // Opening a refused path closes what was open.
    EXPECT_EQ(player.Run(u"../clip.mkv"), 0);
    EXPECT_EQ(player.GetState(), XVideoPlayer::kStopped);
    // A player without a stage has no folder and opens nothing.
    XVideoPlayer alone(nullptr);
    EXPECT_EQ(alone.Run(U16(m.dir.Native("clip.mkv")).c_str()), 0);
}

TEST_F(VideoPlayback, PlaysAClipToItsEndThenStopsAndStartsAgainFromTheBeginning)
{
    MediaDoc m;
    ASSERT_EQ(::mkdir(m.dir.Native("media").c_str(), 0700), 0);
    ASSERT_EQ(m.MakeClip("media/clip.mkv", false), "");
    XVideoPlayer player(&m.stage);
    ASSERT_EQ(player.Run(u"media\\clip.mkv"), 1);

    // Opened: paused on the first picture, which is ready at once.
    EXPECT_EQ(player.GetState(), XVideoPlayer::kPaused);
    EXPECT_EQ(player.IsEOF(), 0);
    EXPECT_EQ(player.IsAudioEnable(), 0);
    Picture first = Take(player);
    EXPECT_EQ(first.width, 32);
    EXPECT_EQ(first.height, 24);
    EXPECT_TRUE(first.IsRed()) << (int)first.r << "," << (int)first.g << "," << (int)first.b;
    EXPECT_EQ(first.a, 255);
    EXPECT_EQ(player.GetProgress(100), 0);
    EXPECT_EQ(std::string(testsupport::U8(std::u16string(player.GetClockString()))), "00:00/00:02");

    player.Play();
    EXPECT_EQ(player.GetState(), XVideoPlayer::kPlaying);
    ASSERT_EQ(player.WaitForEnd(60000), 1);
    EXPECT_EQ(player.IsEOF(), 1);
    EXPECT_EQ(player.GetProgress(100), 100);
    EXPECT_TRUE(Take(player).IsBlue());

    // At the end the player stops, once.
    EXPECT_EQ(player.CheckStop(), 1);
    EXPECT_EQ(player.GetState(), XVideoPlayer::kStopped);
    EXPECT_EQ(player.IsEOF(), 0);
    EXPECT_EQ(player.CheckStop(), 0);
    EXPECT_EQ(Take(player).width, 0);
    // Pausing a stopped player does nothing.
    player.Pause();
    EXPECT_EQ(player.GetState(), XVideoPlayer::kStopped);

    // Playing again starts from the first picture and reaches the end again.
    const unsigned long long before = player.GetFrameCount();
    player.Play();
    EXPECT_EQ(player.GetState(), XVideoPlayer::kPlaying);
    ASSERT_EQ(player.WaitForEnd(60000), 1);
    // Every picture of the clip arrived, the first one (the one shown on opening) among them.
    EXPECT_GE(player.GetFrameCount() - before, 10u);
    player.Stop();
    EXPECT_EQ(player.GetState(), XVideoPlayer::kStopped);
}

TEST_F(VideoPlayback, PausesAndSeeksToThePictureAtTheTimeAsked)
{
    MediaDoc m;
    ASSERT_EQ(m.MakeClip("clip.mkv", false), "");
    XVideoPlayer player(&m.stage);
    ASSERT_EQ(player.Run(u"clip.mkv"), 1);

    // The toggle: paused to playing and back.
    player.Pause();
    EXPECT_EQ(player.GetState(), XVideoPlayer::kPlaying);
    player.Pause();
    EXPECT_EQ(player.GetState(), XVideoPlayer::kPaused);

    // A paused player shows the picture at the new place when the seek returns.
    player.Seek(1500);
    EXPECT_TRUE(Take(player).IsBlue());
    EXPECT_EQ(player.GetProgress(1000), 750);
    EXPECT_EQ(std::string(testsupport::U8(std::u16string(player.GetClockString()))), "00:01/00:02");
    player.Seek(0);
    EXPECT_TRUE(Take(player).IsRed());
    EXPECT_EQ(player.GetProgress(1000), 0);

    // A stopped player is paused at the place.
    player.Stop();
    player.Seek(1200);
    EXPECT_EQ(player.GetState(), XVideoPlayer::kPaused);
    EXPECT_TRUE(Take(player).IsBlue());
    // Progress in a unit of 0 or less is 0.
    EXPECT_EQ(player.GetProgress(0), 0);
    EXPECT_EQ(player.GetProgress(-5), 0);
}

TEST_F(VideoPlayback, KnowsAudioAndKeepsItsVolumeAcrossFiles)
{
    MediaDoc m;
    ASSERT_EQ(m.MakeClip("tone.mkv", true), "");
    ASSERT_EQ(m.MakeClip("silent.mkv", false), "");
    XVideoPlayer player(&m.stage);
    EXPECT_EQ(player.GetVolume(), 100);
    // The volume is a percentage.
    const int asked[][2] = {{40, 40}, {150, 100}, {-5, 0}, {0, 0}, {73, 73}};
    for (const auto& a : asked)
    {
        player.SetVolume(a[0]);
        EXPECT_EQ(player.GetVolume(), a[1]) << a[0];
    }
    ASSERT_EQ(player.Run(u"tone.mkv"), 1);
    EXPECT_EQ(player.IsAudioEnable(), 1);
    EXPECT_EQ(player.GetVolume(), 73);
    ASSERT_EQ(player.Run(u"silent.mkv"), 1);
    EXPECT_EQ(player.IsAudioEnable(), 0);
    EXPECT_EQ(player.GetVolume(), 73);
    // Nothing open: no audio, no clock, no progress.
    XVideoPlayer idle(&m.stage);
    EXPECT_EQ(idle.IsAudioEnable(), 0);
    EXPECT_EQ(idle.GetProgress(100), 0);
    EXPECT_EQ(std::string(testsupport::U8(std::u16string(idle.GetClockString()))), "00:00/00:00");
    idle.Play();
    idle.Pause();
    idle.Seek(10);
    EXPECT_EQ(idle.GetState(), XVideoPlayer::kStopped);
    EXPECT_EQ(idle.CheckStop(), 0);
}

// The stage's render thread reads pictures and state while its play thread and the view
// change the player: every picture read whole, and nothing waits on anything else for good.
TEST_F(VideoPlayback, PicturesAreReadWholeWhileThePlayerIsChangedOnAnotherThread)
{
    MediaDoc m;
    ASSERT_EQ(m.MakeClip("clip.mkv", false), "");
    XVideoPlayer player(&m.stage);
    std::atomic<bool> done{false};
    std::atomic<int> torn{0}, read{0};
    std::thread render([&] {
        while (!done.load())
        {
            player.GetVideoImage([&](const BYTE* pixels, int w, int h) {
                const BYTE* last = pixels + ((size_t)w * h - 1) * 4;
                if (w != 32 || h != 24 || last[3] != 255) torn++;
                read++;
            });
            (void)player.GetState();
            (void)player.GetProgress(100);
            (void)player.GetClockString();
        }
    });
    for (int round = 0; round < 3; round++)
    {
        ASSERT_EQ(player.Run(u"clip.mkv"), 1);
        player.Play();
        ASSERT_EQ(player.WaitForFrame(player.GetFrameCount(), 20000), 1);
        // On a loaded machine the reader may not have run yet: the changes below must meet its reads.
        const int seen = read.load();
        for (int wait = 0; wait < 5000 && read.load() == seen; wait++)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        player.Pause();
        player.Seek(1500);
        player.Pause();
        player.SetVolume(50);
        player.Stop();
        player.Seek(500);
    }
    done = true;
    render.join();
    EXPECT_EQ(torn.load(), 0);
    EXPECT_GT(read.load(), 0);
}

// The show's view gives its player a media player that opens the played document's own files.
class ShowMediaPlayer : public apptest::StartFixture
{
protected:
    void SetUp() override
    {
        const std::string missing = MissingElements();
        if (!missing.empty()) GTEST_SKIP() << "GStreamer elements missing: " << missing;
    }
    apptest::TestApp app;
};

TEST_F(ShowMediaPlayer, TheViewsStageHoldsAPlayerThatOpensTheDocumentsFiles)
{
    MediaDoc m;
    ASSERT_EQ(m.MakeClip("clip.mkv", false), "");
    CFrameWnd* frame = new CFrameWnd;
    frame->Create(nullptr, u"show", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600));
    epPlayView* view = new epPlayView;
    view->Attach(&m.doc, 0);
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), frame, AFX_IDW_PANE_FIRST,
                             nullptr));
    ASSERT_NE(view->GetStage(), nullptr);
    auto* player = dynamic_cast<XVideoPlayer*>(view->GetStage()->GetVideoPlayer());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Run(u"clip.mkv"), 1);
    EXPECT_EQ(Take(*player).width, 32);
    EXPECT_EQ(player->Run(u"../clip.mkv"), 0);
    frame->DestroyWindow();
}

namespace
{
// A play page of 160 x 90 pixels with one subject over all of it, for the video areas.
struct VideoPage
{
    esColorScheme scheme;
    elfPPage page{nullptr};
    const RECT all{0, 0, 160, 90};
    elfSubject* subject = nullptr;
    VideoPage()
    {
        page.SetColorScheme(&scheme);
        elfSubject* root = page.AddPage(&all, 0);
        RECT whole = all;
        subject = page.NewSubj(nullptr, root, &whole, 0);
    }
    // A video area of the clip over the whole page.
    elfVideo* Add(const char16_t* name)
    {
        auto* video = new elfVideo(subject, &all, name, stg_MEDIA_OPTION());
        subject->Add(&page, video, 1);
        return video;
    }
};
} // namespace

// A video area of a play page plays the clip through the player: idle it shows its cover, the
// first picture arrives when it is opened, the cover fades out over the first frames drawn
// while it plays, and at the end the last picture stays (no close on stop).
TEST_F(VideoPlayback, AVideoAreaDrawsTheClipsPicturesLetterboxed)
{
    MediaDoc m;
    ASSERT_EQ(m.MakeClip("clip.mkv", false), "");
    XVideoPlayer player(&m.stage);
    VideoPage v;
    elfVideo* video = v.Add(u"clip.mkv");

    testsupport::DibSurface surface(160, 90);
    D2DDevice device;
    ASSERT_EQ(1, device.InitD2D(D2D1_FACTORY_TYPE_SINGLE_THREADED, DWRITE_FACTORY_TYPE_SHARED));
    D2DDCRenderTarget boss;
    ASSERT_EQ(1, boss.Create(&device));
    RECT pixels{0, 0, 160, 90};
    ASSERT_EQ(1, boss.BindDC(surface.dc(), &pixels));
    auto frame = [&]() {
        surface.Fill(0xFFFFFFFF);
        ASSERT_EQ(1, boss.BeginDraw());
        v.page.GetForegroundList()->Draw(&boss);
        ASSERT_EQ(1, boss.EndDraw());
    };
    auto at = [&](int x, int y) { return surface.Pixel(x, y) | 0xFF000000; };
    auto red = [&](DWORD p) { return ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 60 && (p & 0xFF) < 60; };
    auto blue = [&](DWORD p) { return (p & 0xFF) > 200 && ((p >> 8) & 0xFF) < 60 && ((p >> 16) & 0xFF) < 60; };

    ASSERT_NO_FATAL_FAILURE(frame());
    EXPECT_EQ(0xFF000000u, at(3, 3)) << "idle: the cover";
    ASSERT_EQ(1, player.InitDevice(video));
    EXPECT_EQ(&player, video->GetPlayer());
    player.Play();
    for (int i = 0; i < 26; i++) ASSERT_NO_FATAL_FAILURE(frame());
    EXPECT_EQ(0, video->GetFade());
    EXPECT_EQ(32, video->GetFrameWidth());
    EXPECT_EQ(24, video->GetFrameHeight());
    EXPECT_EQ(zRect(20, 0, 140, 90), video->GetDestRect());
    const DWORD middle = at(80, 45);
    EXPECT_TRUE(red(middle) || blue(middle)) << std::hex << middle;
    EXPECT_EQ(0xFF000000u, at(5, 45)) << "black beside the letterbox";
    surface.SavePng(testsupport::OutputDir() + "/media-clip-playing.png");

    ASSERT_EQ(player.WaitForEnd(60000), 1);
    ASSERT_NO_FATAL_FAILURE(frame());
    const DWORD last = at(80, 45);
    EXPECT_TRUE(red(last) || blue(last)) << std::hex << last;
    for (int i = 0; i < 30; i++) ASSERT_NO_FATAL_FAILURE(frame());
    EXPECT_EQ(0, video->GetFade()) << "stopped without closing: no cover";
    EXPECT_EQ(last, at(80, 45)) << "the last picture drawn stays";
    EXPECT_EQ(1, video->HasFrame());
    boss.ReleaseAllDependents();
}

// A tap on a video whose file is damaged or missing plays nothing and says which file: the
// caption names it, and the player is left with nothing open.
TEST_F(VideoPlayback, ATapOnAVideoThatCannotPlayNamesItsFile)
{
    MediaDoc m;
    static const char kCut[] = "\x1a\x45\xdf\xa3 not a whole file";
    m.dir.Write("broken.mkv", std::string(kCut, sizeof kCut - 1));
    XVideoPlayer player(&m.stage);
    VideoPage v;
    for (const char16_t* name : {u"broken.mkv", u"gone.mkv"})
    {
        elfVideo* video = v.Add(name);
        esStageMessage caption;
        ELFHITTAG tag(&v.page, 80, 45, 0);
        video->HitTest(tag, D2DMatrix(), 255, 9);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(1, elfClickArea::TapMedia(video, &player, tag, &caption));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30)) << "no hang";
        EXPECT_NE(std::u16string::npos, std::u16string(caption.GetText().GetString()).find(name))
            << "the caption names the file";
        EXPECT_EQ(nullptr, player.GetMedia());
        EXPECT_EQ(nullptr, video->GetPlayer());
        EXPECT_EQ(XVideoPlayer::kStopped, player.GetState());
    }
}

} // namespace videoplayer_test
