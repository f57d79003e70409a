// The stage moving through a show: steps of a page's act and their captions, the frame
// progression with its film commands and the act's end, jumps to bookmarks, paragraphs and an
// act's target, triggers, the page reload, scrawl commands, the way back from the end page, and
// the frames a user sees of a short show.
#include <gtest/gtest.h>

#include <user_backend.h>
#include <windows.h>

#include <cairo.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "document/player/esstagecanvas.h"
#include "document/player/tests/stagetest.h"
#include "testsupport/testsupport.h"

using namespace stagetest;

namespace
{
std::u16string Text(const zwstr& s)
{
    return s.Str() ? std::u16string(s.Str()) : std::u16string();
}

// Starts the show of a document of `pages` pages on `start` and waits until it shows there.
void PlayFrom(Host& h, int pages, int start)
{
    h.scene.pageCount = pages;
    h.stage.Draw(&h.device);
    ASSERT_EQ(1, h.stage.DoPlay(&h.device, start));
    h.stage.WaitFor(1);
    ASSERT_TRUE(WaitUntil([&] { return h.scene.active.load() == start; }));
}

// The ids of the commands run n to count - 1, once count ran.
std::vector<WORD> RanFrom(RecordingStage& stage, size_t n, size_t count)
{
    const std::vector<tag_TCOMMAND> ran = stage.WaitFor(count);
    std::vector<WORD> ids;
    for (size_t i = n; i < ran.size() && i < count; ++i)
        ids.push_back(ran[i].command);
    return ids;
}

using Ids = std::vector<WORD>;
} // namespace

TEST(StageSteps, AClickStepsTheActAndCaptionsItAndARestartPausesAtStepZero)
{
    Host h;
    h.scene.SetSteps(2, 2);
    PlayFrom(h, 6, 2);
    h.stage.PostCommand(10, 1);
    EXPECT_EQ((Ids{10, 2}), RanFrom(h.stage, 1, 3)) << "the show plays on after the step";
    EXPECT_EQ(1, h.scene.GetAct(2).step);
    EXPECT_EQ(1, h.scene.GetAct(2).clicks);
    EXPECT_EQ(u"Page 3 (Step 1)", Text(h.stage.GetMessageText())) << "the page number counts from 1";
    EXPECT_EQ(2, h.scene.framed.load()) << "the medium's frame follows the page";
    EXPECT_EQ(255u, h.scene.upFlags.load());

    h.stage.PostCommand(6);
    EXPECT_EQ((Ids{6, 3}), RanFrom(h.stage, 3, 5)) << "a restart pauses";
    EXPECT_EQ(0, h.scene.GetAct(2).step);
    EXPECT_EQ(u"Page 3 (Step 0)", Text(h.stage.GetMessageText()));
    EXPECT_EQ(-1, h.scene.framed.load()) << "the medium's frame is reset";
    EXPECT_EQ(ePlayPaused, h.stage.GetState());
    EXPECT_EQ(2, h.scene.active.load());
}

// The last step of a one-step act, by a click (10) or a skip (4), with either advance mode:
// a click moves on only in advance mode 0, a skip always; a step that ends the act without
// moving on asks the page to redraw (update flags 3).
TEST(StageSteps, TheLastStepMovesOnByTheAdvanceModeOrAlwaysWhenSkipped)
{
    struct Row
    {
        WORD command;
        int advanceMode;
        int movesOn;
    };
    const Row rows[] = {{10, 0, 1}, {10, 1, 0}, {4, 1, 1}};
    for (const Row& r : rows)
    {
        Host h;
        h.scene.SetSteps(2, 1);
        h.scene.advanceMode = r.advanceMode;
        PlayFrom(h, 6, 2);
        h.stage.PostCommand(r.command, r.command == 10 ? 1 : 0);
        if (r.movesOn)
        {
            EXPECT_TRUE(WaitUntil([&] { return h.scene.active.load() == 3; })) << r.command;
            EXPECT_EQ((Ids{r.command, 13}), RanFrom(h.stage, 1, 3)) << r.command << " mode " << r.advanceMode;
        }
        else
        {
            // A pause posted once the step ran comes next when the step queued nothing.
            ASSERT_TRUE(WaitUntil([&] { return h.stage.RunCount() >= 2; }));
            h.stage.PostCommand(3);
            EXPECT_EQ((Ids{r.command, 3}), RanFrom(h.stage, 1, 3)) << r.command << " mode " << r.advanceMode;
            EXPECT_EQ(2, h.scene.active.load());
            EXPECT_EQ(3u, h.scene.upFlags.load()) << "the finished act redraws its page";
        }
        EXPECT_EQ(1, h.scene.GetAct(2).step);
    }
}

TEST(StageSteps, StepsBackRestoreSavedStatesAndThenLeaveForThePreviousPage)
{
    Host h;
    h.scene.SetSteps(2, 3);
    PlayFrom(h, 6, 2);
    h.stage.PostCommand(10, 1);
    h.stage.WaitFor(3);
    h.stage.PostCommand(10, 1);
    h.stage.WaitFor(5);
    ASSERT_EQ(2, h.scene.GetAct(2).step);
    h.stage.PostCommand(19, 1);
    EXPECT_EQ((Ids{19, 2}), RanFrom(h.stage, 5, 7));
    EXPECT_EQ(1, h.scene.GetAct(2).step);
    EXPECT_EQ(u"Page 3 (Step 1)", Text(h.stage.GetMessageText()));
    // A skip moves forward to the next saved state rather than playing a new step.
    h.stage.PostCommand(4);
    EXPECT_EQ((Ids{4, 2}), RanFrom(h.stage, 7, 9));
    EXPECT_EQ(2, h.scene.GetAct(2).step);
    EXPECT_EQ(2, h.scene.GetAct(2).clicks) << "no step was played";
    // A slice resting in state 2 is paused at the restored state.
    h.scene.sliceState = 2;
    h.stage.PostCommand(19, 1);
    EXPECT_EQ((Ids{19, 3}), RanFrom(h.stage, 9, 11));
    h.stage.PostCommand(19, 1);
    h.stage.WaitFor(13);
    ASSERT_EQ(0, h.scene.GetAct(2).step);
    // Nothing saved before step 0: back to the previous page, entered from behind.
    h.scene.sliceState = -1;
    h.stage.PostCommand(19, 1);
    EXPECT_TRUE(WaitUntil([&] { return h.scene.active.load() == 1; }));
}

TEST(StageSteps, ContinueStepsOnlyWhenNoFramesAreStillRunning)
{
    Host h;
    h.scene.SetSteps(0, 2);
    PlayFrom(h, 3, 0);
    h.stage.PostCommand(3);
    h.stage.WaitFor(2);
    h.scene.promoteFlags = 0x200000;
    h.stage.PostCommand(5, 1);
    h.stage.WaitFor(3);
    EXPECT_EQ(ePlayPlaying, h.stage.GetState());
    EXPECT_EQ(0, h.scene.GetAct(0).step) << "frames still run: no step";
    h.stage.PostCommand(3);
    h.stage.WaitFor(4);
    h.stage.PostCommand(5, 1);
    h.stage.WaitFor(5);
    EXPECT_EQ(1, h.scene.GetAct(0).step);
    EXPECT_EQ(1, h.scene.GetAct(0).clicks) << "as a click";
}

TEST(StageSteps, ANewPageShowsItsNumberInPlaceOfAStepCaptionStillShowing)
{
    Host h;
    PlayFrom(h, 6, 1);
    h.stage.GetStageMessage()->SetMessage(zwstr(u"Page 2 (Step 1)"), 0);
    h.scene.stepInfo = 1;
    h.stage.PostCommand(13);
    h.stage.WaitFor(3);
    EXPECT_EQ(u"Page 2 (Step 1)", Text(h.stage.GetMessageText())) << "no caption showing";
    h.stage.GetStageMessage()->SetMessage(zwstr(u"Page 2 (Step 1)"), 1);
    h.stage.PostCommand(13);
    h.stage.WaitFor(5);
    EXPECT_EQ(3, h.scene.active.load());
    EXPECT_EQ(u"- 4 -", Text(h.stage.GetMessageText()));
}

// One frame promotion by hand per row: which flags reach the medium, the timeline and the
// command film.
TEST(StageFrames, PromotionFlagsReachTheMediumTheTimelineAndTheCommandFilm)
{
    struct Row
    {
        DWORD flags, film;
        int framed;
        int timeline; // -1: not told
        WORD queued;
        int state;
    };
    const Row rows[] = {
        {0x00, 0, -2, -1, 0, ePlayPlaying},
        {0x40, 0, 1, 0, 0, ePlayPlaying}, // in both masks
        {0x80, 0, 1, -1, 0, ePlayPlaying},
        {0x10, 0, -2, 0, 0, ePlayPlaying},
        {0x20, 0, -2, 1, 0, ePlayPlaying},
        {0x20000, 1u << 4, -2, -1, 13, ePlayUntilFilmCommand},
        {0x20000, 6u << 4, -2, -1, 31, ePlayPlaying},
        {0x20000, 0, -2, -1, 0, ePlayPlaying},
    };
    for (const Row& r : rows)
    {
        TestScene scene;
        scene.SetSteps(1, 2);
        RecordingStage stage(nullptr, nullptr, &scene);
        elfPPage* page = stage.GetPageManager()->LoadPage(1);
        ASSERT_NE(nullptr, page);
        EXPECT_EQ(-1, scene.framed.load()) << "a new page resets the medium's frame";
        scene.framed = -2;
        scene.SetActivePage(page);
        stage.SetPlayState(ePlayPlaying);
        scene.promoteFlags = r.flags;
        scene.filmFirst = r.film;
        stage.OnPlay_PromoteFrame(page);
        EXPECT_EQ(r.framed, scene.framed.load()) << std::hex << r.flags;
        const auto told = stage.Timeline();
        if (r.timeline < 0)
            EXPECT_TRUE(told.empty()) << std::hex << r.flags;
        else
        {
            ASSERT_EQ(1u, told.size()) << std::hex << r.flags;
            EXPECT_EQ(page, told[0].first);
            EXPECT_EQ(r.timeline, told[0].second) << std::hex << r.flags;
        }
        zQueue<tag_TCOMMAND>* q = stage.GetCommands();
        if (r.queued)
        {
            ASSERT_EQ(1, q->GetCount()) << std::hex << r.flags;
            EXPECT_EQ(r.queued, q->Take().command);
        }
        else
            EXPECT_EQ(1, q->IsEmpty()) << std::hex << r.flags;
        EXPECT_EQ(r.state, stage.GetState()) << std::hex << r.flags;
    }
}

TEST(StageFrames, AFilmCommandAndAnActThatEndsByItselfMoveTheShowOn)
{
    Host h;
    // Page 2's act has nothing to play and moves on by itself; page 3's waits for clicks.
    h.scene.SetSteps(1, 2);
    h.scene.SetSteps(3, 2);
    h.scene.advanceMode = 1;
    h.scene.sliceState = 2;
    PlayFrom(h, 6, 1);
    EXPECT_EQ(1, h.scene.active.load()) << "page 1's act has steps left";
    h.scene.filmFirst = 1u << 4;
    h.scene.promoteFlags = 0x20000;
    ASSERT_TRUE(WaitUntil([&] { return h.scene.active.load() == 3; }));
    auto nextPages = [&]
    {
        int n = 0;
        for (const tag_TCOMMAND& c : h.stage.WaitFor(1))
            n += c.command == 13 ? 1 : 0;
        return n;
    };
    EXPECT_TRUE(WaitUntil([&] { return nextPages() == 2; }))
        << "one from the film, one from the finished act";
    EXPECT_TRUE(WaitUntil([&] { return h.stage.GetState() == ePlayPlaying; }));
}

TEST(StageJumps, ABookmarkJumpMarksItsSourceAndAMissingBookmarkIsNamed)
{
    Host h;
    PlayFrom(h, 6, 1);
    h.stage.PostCommand(16, 8);
    h.stage.WaitFor(2);
    ASSERT_EQ(1u, h.scene.boxes.size());
    EXPECT_EQ(u"Missing bookmark: Chapter 8", Text(h.scene.boxes[0].text));
    EXPECT_EQ(64u, h.scene.boxes[0].flags);
    h.stage.PostCommand(16, 9);
    h.stage.WaitFor(3);
    EXPECT_EQ(1u, h.scene.boxes.size()) << "a bookmark nobody knows is passed over in silence";
    EXPECT_EQ(1, h.scene.active.load());
    h.stage.PostCommand(16, 7);
    EXPECT_EQ((Ids{16, 2}), RanFrom(h.stage, 3, 5));
    EXPECT_EQ(4, h.scene.active.load());
    EXPECT_EQ(0, h.stage.GetPageBox()->FindSourceEntry());
    h.stage.PostCommand(14);
    EXPECT_TRUE(WaitUntil([&] { return h.scene.active.load() == 1; }));
}

TEST(StageJumps, AParagraphJumpGoesToItsPageAndPointsBelowItsFirstRow)
{
    Host h;
    PlayFrom(h, 6, 1);
    int para = 0, gone = 0;
    h.scene.livePara = &para;
    h.scene.paraPage = 4;
    h.scene.paraRow = RECT{2000, 3000, 52000, 3400};
    h.scene.paraRowLeft = 300;
    // A paragraph deleted since the jump was asked is not followed.
    h.stage.PostCommand(27, 0, 0, &gone);
    h.stage.WaitFor(2);
    EXPECT_EQ(1, h.scene.active.load());
    EXPECT_EQ(0, h.stage.GetFocusPoint().x);

    // Half the row height (200) before the row's own start (300): the row moves right by 100; at
    // a tenth in the page area, the point halfway along (at most 4000) below the row.
    h.stage.PostCommand(27, 0, 0, &para);
    EXPECT_EQ((Ids{27, 2}), RanFrom(h.stage, 2, 4));
    EXPECT_EQ(4, h.scene.active.load());
    EXPECT_EQ(0, h.stage.GetPageBox()->FindSourceEntry()) << "the page the jump came from";
    EXPECT_EQ(210 + 2500 + 5, h.stage.GetFocusPoint().x);
    EXPECT_EQ(340 + 7, h.stage.GetFocusPoint().y);

    // On the active page nothing is loaded; a tall row moves at most 1500 and the point at most
    // 4000 along.
    const int loads = h.scene.loads;
    h.scene.paraRow = RECT{0, 0, 90000, 8000};
    h.scene.paraRowLeft = 0;
    h.stage.PostCommand(27, 0, 0, &para);
    EXPECT_EQ((Ids{27}), RanFrom(h.stage, 4, 5));
    EXPECT_EQ(loads, h.scene.loads);
    EXPECT_EQ(-150 + 4000 + 5, h.stage.GetFocusPoint().x);
    EXPECT_EQ(800 + 7, h.stage.GetFocusPoint().y);

    // No view controller shows the page: the pointer stays.
    h.scene.pageShown = 0;
    h.scene.paraRow = RECT{0, 0, 100, 100};
    h.stage.PostCommand(27, 0, 0, &para);
    h.stage.WaitFor(6);
    EXPECT_EQ(-150 + 4000 + 5, h.stage.GetFocusPoint().x);
}

TEST(StageJumps, AnActsJumpShowsItsTargetNextFrameAndAJumpOntoItselfEndsTheShow)
{
    Host h;
    PlayFrom(h, 6, 1);
    h.stage.PostCommand(20);
    h.stage.WaitFor(2);
    EXPECT_EQ(1, h.scene.active.load()) << "no keeper, no target";
    h.scene.jumpTarget = 4;
    h.stage.PostCommand(20);
    EXPECT_TRUE(WaitUntil([&] { return h.scene.active.load() == 4; }));
    EXPECT_EQ(ePlayPlaying, h.stage.GetState());
    h.stage.PostCommand(20);
    EXPECT_EQ((Ids{20, 31}), RanFrom(h.stage, 3, 5));
    EXPECT_EQ(ePlayEndPage, h.stage.GetState());
}

TEST(StageCommands, ATriggerPlaysOnlyForTheActTheSliceAccepts)
{
    Host h;
    PlayFrom(h, 3, 0);
    int accepted = 0, other = 0;
    h.scene.acceptedAct = &accepted;
    h.stage.PostCommand(3);
    h.stage.PostCommand(26, 0, 0, &other);
    h.stage.WaitFor(3);
    EXPECT_EQ(ePlayPaused, h.stage.GetState());
    h.stage.PostCommand(26, 0, 0, &accepted);
    h.stage.WaitFor(4);
    EXPECT_EQ(ePlayPlaying, h.stage.GetState());
    const auto told = h.stage.Timeline();
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(1, told.back().second);
}

TEST(StageCommands, AReloadReplaysThePageAndPlaysOn)
{
    Host h;
    PlayFrom(h, 3, 0);
    h.stage.PostCommand(3);
    h.scene.reloadResult = 0;
    h.stage.PostCommand(17);
    EXPECT_EQ((Ids{3, 17}), RanFrom(h.stage, 1, 3));
    EXPECT_EQ(0, h.scene.replays.load()) << "a page that did not reload";
    h.scene.reloadResult = 1;
    h.stage.PostCommand(17);
    EXPECT_EQ((Ids{17, 2}), RanFrom(h.stage, 3, 5));
    EXPECT_EQ(1, h.scene.replays.load());
    EXPECT_EQ(ePlayPlaying, h.stage.GetState());
}

// The scrawl commands by the scrawl layer's state: each acts only when the layer can.
TEST(StageCommands, ScrawlCommandsActOnlyWhenTheLayerCan)
{
    struct Row
    {
        int tabula;
        WORD command;
        int undos, redos, sweeps;
    };
    const Row rows[] = {
        {esStageScene::kCanUndo, 33, 1, 0, 0},  {esStageScene::kCanRedo, 33, 0, 0, 0},
        {esStageScene::kCanRedo, 35, 0, 1, 0},  {esStageScene::kNoTabula, 35, 0, 0, 0},
        {esStageScene::kCanUndo, 36, 0, 0, 1},  {esStageScene::kEmpty, 36, 0, 0, 0},
        {esStageScene::kNoTabula, 36, 0, 0, 0},
    };
    for (const Row& r : rows)
    {
        Host h;
        h.Play();
        h.scene.tabula = r.tabula;
        h.stage.PostCommand(r.command);
        h.stage.WaitFor(2);
        EXPECT_EQ(r.undos, h.scene.undos.load()) << r.command << " " << r.tabula;
        EXPECT_EQ(r.redos, h.scene.redos.load()) << r.command << " " << r.tabula;
        EXPECT_EQ(r.sweeps, h.scene.sweeps.load()) << r.command << " " << r.tabula;
    }
}

TEST(StageCommands, SweepingAnEmptyPageGivesTheEraserBackForTheToolBefore)
{
    Host h;
    h.Play();
    esScriptWorkshop* tools = h.stage.GetWorkshop();
    tools->SetBaton(5);
    tools->SetBaton(7);
    h.scene.tabula = esStageScene::kEmpty;
    h.stage.PostCommand(36);
    h.stage.WaitFor(2);
    EXPECT_EQ(0, h.scene.sweeps.load());
    EXPECT_EQ(5, tools->GetBaton());
}

TEST(StageEndPage, TheLastPageComesBackFromTheEndPageAndPlays)
{
    {
        TestScene scene;
        RecordingStage idle(nullptr, nullptr, &scene);
        idle.ownResurrect = 1;
        EXPECT_EQ(0, idle.OnResurrectEndPage()) << "no Renderer thread";
    }
    Host h;
    h.stage.ownResurrect = 1;
    PlayFrom(h, 3, 2);
    h.stage.PostCommand(13);
    ASSERT_TRUE(WaitUntil([&] { return h.stage.GetState() == ePlayEndPage; }));
    ASSERT_TRUE(WaitUntil([&] { return h.stage.IsValid() != 0; }));
    EXPECT_EQ(1, h.stage.OnStageCommand(4));
    EXPECT_TRUE(WaitUntil([&] { return h.stage.GetState() == ePlayPlaying; }));
    EXPECT_EQ(2, h.scene.active.load());
    const auto told = h.stage.Timeline();
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(0, told.back().second) << "the page is made active again";
}

// ---------------------------------------------------------------- what a user sees

namespace
{
// A presenter that fills the page with a colour of its own for each play page, and asks for its
// page layer again whenever the active page changed.
class ColourPresenter : public PagePresenter
{
public:
    explicit ColourPresenter(TestScene& s) : scene(s) {}
    static DWORD Colour(int page) { return page == 0 ? 0xFF3060A0 : page == 1 ? 0xFFC04020 : 0xFF20A040; }
    int HasActivePage() const override { return scene.active.load() >= 0; }
    WORD TakePageUpFlags() override
    {
        const int now = scene.active.load();
        if (now == drawn) return 0;
        drawn = now;
        return 1;
    }
    int DrawPage(D2DRenderTarget* t, WORD layers) override
    {
        if (layers != 1 || !t->BeginDraw()) return 0;
        t->Clear(D2DColorF(Colour(scene.active.load())));
        return t->EndDraw();
    }
    TestScene& scene;
    int drawn = -1;
};

// A shown stage without threads, its render and present steps run by hand.
struct Shown
{
    Shown() : hwnd(playtest::PlayWindow(160, 120)), window(hwnd), stage(&window, nullptr, &scene), lamp(scene)
    {
        EXPECT_EQ(1, device.Create(hwnd, 96));
        device.Resize(1);
        scene.view = RECT{0, 0, 160, 120};
        stage.Draw(&device);
        EXPECT_EQ(1, stage.SetPaintDevice(&device));
        stage.SetCurPresenter(&lamp);
    }
    ~Shown()
    {
        stage.GetLayers()->ReleaseDevice();
        device.Destroy();
        DestroyWindow(hwnd);
    }
    void Frame()
    {
        stage.OnRender();
        const int state = stage.GetPresentState();
        if (state == 1 || state == 2) stage.OnPresent();
    }
    UINT Presents()
    {
        UINT n = 0;
        if (IDXGISwapChain1* chain = device.GetSwapChain()) chain->GetLastPresentCount(&n);
        return n;
    }
    // The window's pixels as the last present left them, saved for a person to look at.
    std::vector<DWORD> Capture(const char* name)
    {
        cairo_surface_t* s = PlatformWindowSurface(hwnd);
        std::vector<DWORD> pixels;
        if (!s) return pixels;
        cairo_surface_flush(s);
        const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        pixels.resize((size_t)w * h);
        for (int y = 0; y < h; ++y)
            std::memcpy(&pixels[(size_t)y * w], data + (size_t)y * stride, (size_t)w * 4);
        const std::string dir = testsupport::OutputDir() + "/player";
        std::filesystem::create_directories(dir);
        cairo_surface_write_to_png(s, (dir + "/" + name + ".png").c_str());
        width = w;
        return pixels;
    }
    DWORD At(const std::vector<DWORD>& p, int x, int y) const { return p[(size_t)y * width + x]; }

    HWND hwnd;
    TestWindow window;
    TestScene scene;
    RecordingStage stage;
    ColourPresenter lamp;
    D2DDeviceContext device;
    int width = 0;
};
} // namespace

TEST(StagePictures, TheFramesOfAThreePageShowReachTheWindowAsAUserSeesThem)
{
    Shown s;
    s.scene.pageCount = 3;
    elfPPage* first = s.stage.GetPageManager()->LoadPage(0);
    ASSERT_NE(nullptr, first);
    s.scene.SetActivePage(first);
    s.stage.SetPlayState(ePlayPlaying);

    s.Frame();
    const std::vector<DWORD> one = s.Capture("1-first-page");
    ASSERT_FALSE(one.empty());
    EXPECT_TRUE(testsupport::NearColor(ColourPresenter::Colour(0), s.At(one, 80, 60)));

    // "Next page": the second page replaces the first everywhere.
    s.stage.OnPlay_GotoNextPage();
    ASSERT_EQ(1, s.scene.active.load());
    s.Frame();
    const std::vector<DWORD> two = s.Capture("2-next-page");
    EXPECT_TRUE(testsupport::NearColor(ColourPresenter::Colour(1), s.At(two, 80, 60)));
    EXPECT_TRUE(testsupport::NearColor(ColourPresenter::Colour(1), s.At(two, 2, 2)));

    // The end of the show: black, with the end text in the band a tenth below the top.
    s.stage.OnPlay_Complete();
    s.Frame();
    const std::vector<DWORD> end = s.Capture("3-end-page");
    EXPECT_EQ(0xFF000000u, s.At(end, 80, 100));
    EXPECT_EQ(0xFF000000u, s.At(end, 2, 2));
    int lit = 0;
    for (int y = 12; y < 24; ++y)
        for (int x = 0; x < 160; ++x)
            lit += s.At(end, x, y) != 0xFF000000u ? 1 : 0;
    EXPECT_GT(lit, 0) << "the end text is drawn";

    // Back to the paused last page, under a white mask faded half in.
    s.stage.OnPlay_GotoBackPage();
    ASSERT_EQ(ePlayPaused, s.stage.GetState());
    std::vector<DWORD> white(160 * 120, 0xFFFFFFFF);
    esMaskMap* mask = s.stage.GetMask();
    ASSERT_EQ(1, mask->Set(&s.device, white.data(), 160, 120, 160 * 4, 0));
    // From 5 in steps of 5 to 85: an opacity of sin(85 / 255 x pi / 2) = 0.5.
    while (mask->GetCounter() < 85)
        mask->Advance();
    s.stage.InvalidateCanvas(1);
    s.lamp.drawn = -1;
    s.Frame();
    const std::vector<DWORD> masked = s.Capture("4-half-mask");
    const DWORD b = ColourPresenter::Colour(1);
    const DWORD half = 0xFF000000 | ((((b >> 16 & 0xFF) + 255) / 2) << 16) |
                       ((((b >> 8 & 0xFF) + 255) / 2) << 8) | (((b & 0xFF) + 255) / 2);
    EXPECT_TRUE(testsupport::NearColor(half, s.At(masked, 80, 60), 3))
        << std::hex << s.At(masked, 80, 60) << " for " << half;
    mask->Reset();
}

TEST(StageRendering, AShowingCaptionPresentsEveryFrameAndIsDrawnOverTheLayers)
{
    Shown s;
    elfPPage* first = s.stage.GetPageManager()->LoadPage(0);
    s.scene.SetActivePage(first);
    s.Frame();
    const UINT before = s.Presents();
    s.Frame();
    EXPECT_EQ(before, s.Presents()) << "idle";
    s.stage.GetStageMessage()->SetMessage(zwstr(u"Page 1 (Step 1)"), 1);
    for (int i = 0; i < 3; ++i)
        s.Frame();
    EXPECT_EQ(before + 3, s.Presents()) << "the caption fades over its presents";
    EXPECT_EQ(47, s.stage.GetStageMessage()->GetCount()) << "one present counted down per frame";
    EXPECT_EQ(1, s.stage.GetStageMessage()->GetMode());
    s.stage.GetStageMessage()->SetMessage(zwstr(u"Page 1 (Step 1)"), 0);
    s.Frame();
    EXPECT_EQ(before + 3, s.Presents());
}

// The last page's act ends by itself and brings the end page once: the frames made while the
// end page shows do not ask the host again.
TEST(StageFrames, AnActThatEndsByItselfOnTheLastPageBringsTheEndPageOnce)
{
    Host h;
    h.scene.advanceMode = 1;
    h.scene.sliceState = 2;
    PlayFrom(h, 1, 0);
    ASSERT_TRUE(WaitUntil([&] { return h.stage.GetState() == ePlayEndPage; }));
    const int made = h.stage.GetFramesMade();
    ASSERT_TRUE(WaitUntil([&] { return h.stage.GetFramesMade() >= made + 20; })) << "no frames on the end page";
    int ends = 0;
    for (const tag_TCOMMAND& c : h.stage.WaitFor(1))
        ends += c.command == 31 ? 1 : 0;
    EXPECT_EQ(1, ends) << "the end of the show was asked for again on the end page";
    EXPECT_EQ(ePlayEndPage, h.stage.GetState());
}
