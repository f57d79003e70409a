// The stage's automatic sound: the Player thread's frames open and play the active page's
// automatic sound through the host's video player, once, and name a file that cannot play.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <memory>
#include <string>

#include "document/player/esvideoplayer.h"
#include "document/player/tests/stagetest.h"
#include "document/scene/elfmedia.h"
#include "document/scene/elfpage.h"
#include "document/style/escolorscheme.h"

using namespace stagetest;

namespace
{
// A player whose counts the test reads while the Player thread plays.
struct CountingPlayer : esVideoPlayer
{
    int GetProgress(int) override { return 0; }
    void Play() override
    {
        plays++;
        state = kStatePlaying;
    }
    void Stop() override { state = kStateStopped; }
    void Pause() override { state = kStatePaused; }
    int CheckStop() override { return 0; }
    void Seek(int) override {}
    void GetVideoImage(const std::function<void(const BYTE*, int, int)>&) override {}
    int IsEOF() override { return 0; }
    int IsAudioEnable() override { return 1; }
    int GetState() override { return state; }
    int GetVolume() override { return 50; }
    void SetVolume(int) override {}
    zwstr GetClockString() override { return zwstr(); }
    int Run(const WCHAR*) override
    {
        runCalls++;
        return playable.load();
    }
    std::atomic<int> state{kStateStopped}, plays{0}, runCalls{0}, playable{1};
};

// A play page whose one subject holds one sound, listed as automatic by its options.
struct SoundPage
{
    explicit SoundPage(DWORD options, const WCHAR* file = u"music.wav")
    {
        page.SetColorScheme(&scheme);
        RECT all{0, 0, 160, 90};
        elfSubject* root = page.AddPage(&all, 0);
        elfSubject* subject = page.NewSubj(nullptr, root, &all, 0);
        stg_MEDIA_OPTION o;
        o.dwValue = options;
        const RECT circle{0, 0, 90, 90};
        audio = new elfAudio(subject, &circle, file, o);
        subject->Add(&page, audio, 1);
        if (o.IsAutoPlay()) page.AddAutoMedia(audio);
    }
    esColorScheme scheme;
    elfPPage page{nullptr};
    elfAudio* audio = nullptr;
};

// The test scene whose first page is a real play page: the stage shows the page its page
// manager loaded on every frame.
class MediaScene : public TestScene
{
public:
    elfPPage* LoadPlayPage(esStage* stage, int index, int* hasKeeper) override
    {
        if (index == 0 && played)
        {
            *hasKeeper = 1;
            return played;
        }
        return TestScene::LoadPlayPage(stage, index, hasKeeper);
    }
    int GetPageIndex(elfPPage* page) override { return page == played ? 0 : TestScene::GetPageIndex(page); }
    elfPPage* played = nullptr;
};

// The stage's test host playing a real first page through the host's video player.
struct MediaHost
{
    MediaHost(elfPPage* page, CountingPlayer* player)
        : hwnd(playtest::PlayWindow(64, 48)), window(hwnd), stage(&window, &doc, &scene)
    {
        scene.played = page;
        scene.pageCount = 1;
        stage.SetVideoPlayer(player);
        EXPECT_EQ(1, device.Create(hwnd, 96));
        device.Resize(1);
        EXPECT_EQ(1, stage.DoPlay(&device, 0));
        stage.WaitFor(1);
    }
    ~MediaHost()
    {
        stage.Exit();
        device.Destroy();
        DestroyWindow(hwnd);
    }
    HWND hwnd;
    TestWindow window;
    esDocument doc{nullptr};
    MediaScene scene;
    D2DDeviceContext device;
    RecordingStage stage;
};

class StageMedia : public ::testing::Test
{
protected:
    void SetUp() override { PlatformClockSetManual(600000); }
    void TearDown() override { PlatformClockSetReal(); }
};

// Advances the manual clock until the Player thread made n more frames.
bool RunFrames(MediaHost& h, int n)
{
    const int until = h.stage.GetFramesMade() + n;
    return WaitUntil([&] {
        if (h.stage.GetFramesMade() >= until) return true;
        PlatformClockAdvance(34);
        return false;
    });
}

const DWORD kDefault = stg_MEDIA_OPTION().dwValue;
} // namespace

TEST_F(StageMedia, TheActivePagesAutomaticSoundStartsOnceWithItsFrames)
{
    struct Case
    {
        const char* what;
        DWORD options;
        int plays;
        bool remembered;
    } cases[] = {
        {"automatic", kDefault | stg_MEDIA_OPTION::kAutoPlay, 1, false},
        {"automatic and kept across pages", kDefault | stg_MEDIA_OPTION::kAutoPlay | stg_MEDIA_OPTION::kRemember, 1, true},
        {"played by a tap only", kDefault, 0, false},
    };
    for (const Case& c : cases)
    {
        SoundPage sound(c.options);
        auto* player = new CountingPlayer;
        MediaHost h(&sound.page, player);
        ASSERT_TRUE(RunFrames(h, 5)) << c.what;
        EXPECT_EQ(&sound.page, h.scene.GetActivePage()) << c.what;
        EXPECT_EQ(c.plays, player->plays.load()) << c.what << ": once, not on every frame";
        EXPECT_EQ(c.plays, player->runCalls.load()) << c.what;
        h.stage.Exit();
        EXPECT_EQ(c.plays ? (elfMedia*)sound.audio : nullptr, player->GetMedia()) << c.what;
        EXPECT_EQ(c.remembered ? (elfMedia*)sound.audio : nullptr, player->GetRemembered()) << c.what;
    }
}

TEST_F(StageMedia, AnAutomaticSoundThatCannotPlayIsNamedInTheCaptionOnce)
{
    SoundPage sound(kDefault | stg_MEDIA_OPTION::kAutoPlay, u"gone.wav");
    auto* player = new CountingPlayer;
    player->playable = 0;
    MediaHost h(&sound.page, player);
    ASSERT_TRUE(RunFrames(h, 5));
    h.stage.Exit();
    EXPECT_EQ(1, player->runCalls.load()) << "tried once, not thirty times a second";
    EXPECT_EQ(0, player->plays.load());
    const std::u16string text = h.stage.GetStageMessage()->GetText().GetString();
    EXPECT_NE(std::u16string::npos, text.find(u"\"gone.wav\"")) << "the caption names the file";
}
