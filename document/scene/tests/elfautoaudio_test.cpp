// The automatic sound of played pages: the page's own sound starts once and only a sound; a
// player busy with the page is left alone; a file the player refuses is not asked for on every
// frame; a sound kept across pages plays again on a page without one, until its page goes.
#include <gtest/gtest.h>

#include <windows.h>

#include "document/player/esvideoplayer.h"
#include "document/scene/elfautoaudio.h"
#include "document/scene/elfmedia.h"
#include "document/scene/elfpage.h"
#include "document/style/escolorscheme.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// A player of no pictures: it counts the files it opened and what it played.
struct CountingPlayer : esVideoPlayer
{
    int GetProgress(int) override { return 0; }
    void Play() override
    {
        plays++;
        state = kStatePlaying;
    }
    void Stop() override { state = kStateStopped; }
    void Pause() override {}
    int CheckStop() override { return 0; }
    void Seek(int) override {}
    void GetVideoImage(const std::function<void(const BYTE*, int, int)>&) override {}
    int IsEOF() override { return 0; }
    int IsAudioEnable() override { return 1; }
    int GetState() override { return state; }
    int GetVolume() override { return 50; }
    void SetVolume(int) override {}
    zwstr GetClockString() override { return zwstr(); }
    int Run(const WCHAR* path) override
    {
        opened.push_back(path ? path : u"");
        return runs;
    }
    int state = kStateStopped, runs = 1, plays = 0;
    std::vector<std::u16string> opened;
};

// A play page with one subject over it.
struct AudioPage
{
    AudioPage()
    {
        page.SetColorScheme(&scheme);
        root = page.AddPage(&kPage, 0);
        RECT all = kPage;
        subject = page.NewSubj(nullptr, root, &all, 0);
    }
    // A sound (or with video set, a video) with the options, listed as the page's automatic
    // media when it plays by itself.
    elfMedia* Add(const WCHAR* file, DWORD options, int video = 0)
    {
        stg_MEDIA_OPTION o;
        o.dwValue = options;
        const RECT rc{10, 10, 50, 50};
        elfMedia* media = video ? static_cast<elfMedia*>(new elfVideo(subject, &rc, file, o))
                                : static_cast<elfMedia*>(new elfAudio(subject, &rc, file, o));
        subject->Add(&page, media, 1);
        page.AddAutoMedia(media);
        return media;
    }
    static constexpr RECT kPage{0, 0, 160, 90};
    esColorScheme scheme;
    elfPPage page{nullptr};
    elfSubject* root = nullptr;
    elfSubject* subject = nullptr;
};

constexpr DWORD kAuto = stg_MEDIA_OPTION::kAutoPlay | (50u << 8);
constexpr DWORD kAutoKept = kAuto | stg_MEDIA_OPTION::kRemember;
} // namespace

TEST(AutoAudio, ThePagesSoundStartsOnceAndOnlyASound)
{
    AudioPage a;
    elfMedia* sound = a.Add(u"a.wav", kAuto);
    CountingPlayer player;
    elfAutoAudio audio;
    EXPECT_EQ(1, audio.Check(&a.page, &player));
    EXPECT_EQ(sound, player.GetMedia());
    EXPECT_EQ(1, player.plays);
    EXPECT_EQ(0, audio.Check(&a.page, &player)) << "already the player's";
    EXPECT_EQ(1, player.plays);
    EXPECT_EQ(nullptr, audio.GetKept()) << "without the remember option";

    AudioPage v;
    v.Add(u"clip.mkv", kAuto, 1);
    CountingPlayer other;
    EXPECT_EQ(0, audio.Check(&v.page, &other)) << "a video does not start by itself here";
    EXPECT_TRUE(other.opened.empty());

    // A page without an automatic sound, and nothing kept: nothing.
    AudioPage none;
    CountingPlayer idle;
    EXPECT_EQ(0, audio.Check(&none.page, &idle));
    EXPECT_EQ(0, audio.Check(nullptr, &idle));
    EXPECT_EQ(0, audio.Check(&a.page, nullptr));
}

TEST(AutoAudio, APlayerBusyWithThePageIsLeftAloneButNotOneOfAnotherPage)
{
    AudioPage a, b;
    a.Add(u"a.wav", kAuto);
    elfMedia* clip = a.Add(u"clip.mkv", 0, 1);
    elfMedia* soundB = b.Add(u"b.wav", kAuto);
    CountingPlayer player;
    ASSERT_EQ(1, player.InitDevice(clip));
    elfAutoAudio audio;
    EXPECT_EQ(0, audio.Check(&a.page, &player)) << "the page's own video plays";
    EXPECT_EQ(clip, player.GetMedia());
    EXPECT_EQ(1, audio.Check(&b.page, &player)) << "the player holds another page's media";
    EXPECT_EQ(soundB, player.GetMedia());
}

TEST(AutoAudio, ARefusedFileIsNotAskedForOnEveryFrame)
{
    AudioPage a;
    a.Add(u"missing.wav", kAuto);
    CountingPlayer player;
    player.runs = 0;
    elfAutoAudio audio;
    for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(0, audio.Check(&a.page, &player));
    EXPECT_EQ(1u, player.opened.size());
    EXPECT_EQ(0, player.plays);
    // Once the page has gone and come back, it is tried again.
    audio.Forget(&a.page);
    player.runs = 1;
    EXPECT_EQ(1, audio.Check(&a.page, &player));
    EXPECT_EQ(2u, player.opened.size());
}

TEST(AutoAudio, AKeptSoundPlaysAgainOnAPageWithoutOneUntilItsPageGoes)
{
    AudioPage a, b;
    elfMedia* kept = a.Add(u"music.wav", kAutoKept);
    CountingPlayer player;
    elfAutoAudio audio;
    ASSERT_EQ(1, audio.Check(&a.page, &player));
    EXPECT_EQ(kept, audio.GetKept());
    // On a page without a sound of its own, while the player holds something, nothing starts.
    EXPECT_EQ(0, audio.Check(&b.page, &player));
    player.Close();
    EXPECT_EQ(1, audio.Check(&b.page, &player)) << "the kept sound again";
    EXPECT_EQ(kept, player.GetMedia());
    EXPECT_EQ(2, player.plays);
    player.Close();
    audio.Forget(&b.page);
    EXPECT_EQ(kept, audio.GetKept()) << "another page went";
    audio.Forget(&a.page);
    EXPECT_EQ(nullptr, audio.GetKept());
    EXPECT_EQ(0, audio.Check(&b.page, &player));
}

TEST(AutoAudio, ASoundHandedBackAtAPageChangePlaysByItself)
{
    AudioPage a, b;
    elfMedia* sound = a.Add(u"music.wav", stg_MEDIA_OPTION::kRemember);
    CountingPlayer player;
    elfAutoAudio audio;
    EXPECT_EQ(0, audio.Check(&a.page, &player)) << "not automatic: listed, but does not start";
    ASSERT_EQ(1, player.InitDevice(sound));
    player.Play();
    ASSERT_EQ(sound, player.CheckStopLocalPlay());
    audio.Keep(player.GetPage(), sound);
    EXPECT_EQ(1, sound->GetOptions().IsAutoPlay());
    player.Close();
    EXPECT_EQ(1, audio.Check(&b.page, &player));
    EXPECT_EQ(sound, player.GetMedia());
}
