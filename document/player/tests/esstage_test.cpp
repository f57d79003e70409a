// The stage: class identity, the frame clock on the manual clock, the command queue, the stage
// commands of the host's menu and toolbar, the life of its two threads, and the touch log.
#include <gtest/gtest.h>

#include <user_backend.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "document/doc/esdocument.h"
#include "document/player/direct2d/d2ddevicecontext.h"
#include "document/player/esstage.h"
#include "document/player/esstagecanvas.h"
#include "graphics/render/gdc.h"
#include "document/testing/playwindow_fixture.h"
#include "document/player/tests/stagetest.h"
#include "testsupport/testsupport.h"

using namespace stagetest;

TEST(StageIdentity, PlayWindowAnswersItsBaseAndWalksItForKinds)
{
    TestWindow w(nullptr);
    EXPECT_EQ(std::u16string(u"esWindow"), std::u16string(w.className()));
    EXPECT_EQ(1, w.isOf(u"esPlayWindow"));
    EXPECT_EQ(0, w.isOf(u"esWindow"));
    EXPECT_EQ(1, w.isKindOf(u"esWindow"));
    EXPECT_EQ(0, w.isKindOf(u"esStage"));
    struct Plain : esWindow
    {
    } plain;
    EXPECT_EQ(std::u16string(u"zObject"), std::u16string(plain.className()));
    EXPECT_EQ(0, plain.isKindOf(u"esPlayWindow"));
}

TEST(StageIdentity, ANewStageIsIdleHiddenAndWithoutThreadsAndCommandsDefaultToZero)
{
    TestScene scene;
    esDocument doc{nullptr};
    {
        esStage stage(nullptr, &doc, &scene);
        EXPECT_EQ(1, scene.playing.load()) << "the document learns it is played";
        EXPECT_EQ(0, stage.GetState());
        EXPECT_EQ(0, stage.IsVisible());
        EXPECT_EQ(0, stage.IsValid());
        EXPECT_EQ(nullptr, stage.get_ppl());
        EXPECT_EQ(0u, esStage::m_crGraPage >> 24);
        esStage::m_crGraPage = 0x7F000000;
        stage.SetPageBackroundColor(0xFF123456);
        EXPECT_EQ(0x7F123456u, esStage::m_crGraPage) << "the top byte stays";
        esStage::m_crGraPage = 0;
    }
    EXPECT_EQ(0, scene.playing.load());
    tag_TCOMMAND c;
    EXPECT_EQ(0, c.command);
    EXPECT_EQ(0, c.param1);
    EXPECT_EQ(0, c.param2);
    EXPECT_EQ(nullptr, c.pParam);
}

// The frame clock on the platform's manual clock: each row advances the clock, ticks (writing
// or not) and reads the result bits and the wait the Renderer thread would take.
TEST(StageFrameClock, TicksScheduleFramesAndInkOnlyRefreshesOnTheManualClock)
{
    PlatformClockSetManual(1000);
    struct Row
    {
        INT64 advanceUs;
        int writing;
        int bits;
        INT64 waitMs;
    };
    const Row rows[] = {
        {0, 0, 0, 0},       // the first tick after Reset is due at once
        {0, 0, 0, 33},      // the next one a whole interval later
        {33333, 1, 2, 16},  // writing with a whole interval ahead: an ink-only tick
        {17000, 1, 0, 16},  // less than half an interval ahead: a full frame
        {16333, 1, 2, 16},  // and ink-only again
        {17000, 1, 0, 16},
    };
    esTimeStamper clock;
    clock.Reset();
    int i = 0;
    for (const Row& r : rows)
    {
        PlatformClockAdvanceNs((ULONGLONG)r.advanceUs * 1000);
        EXPECT_EQ(r.bits, clock.Tick(r.writing)) << "row " << i;
        EXPECT_EQ(r.waitMs, clock.TakeWait()) << "row " << i;
        EXPECT_EQ(-1, clock.TakeWait()) << "a wait is taken once";
        ++i;
    }
    // A rendered frame waiting for its slot shows in bit 0.
    clock.SetPending(1);
    EXPECT_EQ(-2, clock.TakeWait());
    EXPECT_EQ(1, clock.Tick(0) & 1);
    PlatformClockSetReal();
}

TEST(StageFrameClock, AStallGivesNoWaitAndPlayTimeContinuesFromTheScheduledFrame)
{
    PlatformClockSetManual(5000);
    esTimeStamper clock;
    clock.Reset();
    EXPECT_EQ(0, clock.Tick(0));
    EXPECT_EQ(33333, clock.GetNextFrameTime());
    PlatformClockAdvanceNs(200000ull * 1000);
    clock.Tick(0);
    EXPECT_EQ(0, clock.TakeWait());
    EXPECT_EQ(33333, clock.Now()) << "animation time does not jump over the stall";
    EXPECT_EQ(66666, clock.GetNextFrameTime());
    PlatformClockAdvanceNs(1000ull * 1000);
    EXPECT_EQ(34333, clock.Now());
    PlatformClockSetReal();
}

namespace
{
INT64 g_source = 0;
INT64 Source()
{
    return g_source;
}
} // namespace

TEST(StageFrameClock, AClockSteppingBackAdvancesPlayTimeByExactlyOneInterval)
{
    esTimeStamper::SetClockSource(Source);
    esTimeStamper clock;
    g_source = 1000000;
    EXPECT_EQ(0, clock.Now());
    g_source = 1100000;
    EXPECT_EQ(100000, clock.Now());
    g_source = 1050000;
    EXPECT_EQ(133333, clock.Now());
    g_source = 1060000;
    EXPECT_EQ(143333, clock.Now()) << "play time runs on from the new start";
    esTimeStamper::SetClockSource(nullptr);
}

TEST(StageCommandQueue, RepeatsStillWaitingFoldAndGrowthKeepsTheOrder)
{
    esStage stage;
    zQueue<tag_TCOMMAND>* q = stage.GetCommands();
    stage.AddCommand(5, 1, 0);
    stage.AddCommand(5, 1, 0);
    EXPECT_EQ(1, q->GetCount());
    q->Empty();
    stage.AddCommand(5, 1, 0);
    stage.AddCommand(6, 0, 0);
    stage.AddCommand(5, 1, 0);
    EXPECT_EQ(3, q->GetCount());
    q->Empty();
    EXPECT_EQ(16, q->GetCapacity());
    for (int i = 0; i < 17; ++i) stage.AddCommand(21, i, 0);
    EXPECT_EQ(272, q->GetCapacity());
    for (int i = 0; i < 17; ++i) ASSERT_EQ(i, q->Take().param1);
    // Without a Player thread nothing is queued.
    stage.PostCommand(2);
    EXPECT_EQ(1, q->IsEmpty());
}

TEST(StageCommandQueue, AQueueThatIsNeverTakenStopsGrowingAtItsBound)
{
    esStage stage;
    for (int i = 0; i < esStage::kMaxQueued + 10; ++i) stage.AddCommand(21, i, 0);
    EXPECT_EQ(esStage::kMaxQueued, stage.GetCommands()->GetCount());
    EXPECT_EQ(esStage::kMaxQueued - 1, stage.GetCommands()->Last().param1) << "the newest posts are the ones dropped";
}

TEST(StageLifeCycle, DoPlayNeedsADeviceStartsBothThreadsAndStopsCleanly)
{
    Host h;
    EXPECT_EQ(0, h.stage.DoPlay(nullptr, 0));
    EXPECT_EQ(0, h.stage.IsPlayerRunning());
    h.stage.Draw(&h.device);
    EXPECT_EQ(1, h.stage.IsVisible());
    h.Play();
    EXPECT_EQ(1, h.stage.IsPlayerRunning());
    EXPECT_EQ(2, h.stage.GetState());
    EXPECT_EQ(64, h.scene.size.right) << "the medium learns the window's size";
    // A second DoPlay posts the start again and keeps the first device.
    D2DDeviceContext other;
    HWND second = playtest::PlayWindow(32, 32);
    ASSERT_EQ(1, other.Create(second, 96));
    other.Resize(1);
    EXPECT_EQ(1, h.stage.DoPlay(&other, 2));
    EXPECT_EQ(1, h.stage.WaitFor(2)[1].command);
    EXPECT_EQ(2, h.stage.GetStartPage());
    EXPECT_EQ((D2DRenderTarget*)&h.device, h.stage.GetLayers()->GetPaintDevice());
    h.stage.Exit();
    EXPECT_EQ(0, h.stage.IsPlayerRunning());
    EXPECT_EQ(0, h.stage.IsValid()) << "the Player thread stops the Renderer on its way out";
    EXPECT_EQ(0, h.stage.GetState());
    EXPECT_EQ(nullptr, h.stage.GetLayers()->GetPaintDevice()) << "the device is released";
    // And it plays again.
    EXPECT_EQ(1, h.stage.DoPlay(&h.device, 0));
    EXPECT_EQ(1, h.stage.WaitFor(3)[2].command);
    EXPECT_EQ(1, h.stage.IsPlayerRunning());
    h.stage.Exit();
    other.Destroy();
    DestroyWindow(second);
}

namespace
{
// A scene that notes, as the Player thread begins, the commands already waiting for it.
class StartWatchingScene : public TestScene
{
public:
    void ResetMedia() override
    {
        TestScene::ResetMedia();
        if (!stage) return;
        zSectionLocker lock(stage->GetCommands());
        waiting = stage->GetCommands()->GetCount();
        first = waiting ? stage->GetCommands()->GetAt(0).command : 0;
    }
    esStage* stage = nullptr;
    std::atomic<int> waiting{-1};
    std::atomic<int> first{0};
};
} // namespace

// The start command waits before the Player thread runs: its first pass loads the page rather
// than making a frame of the blank page, which the page's transition would start from.
TEST(StageLifeCycle, TheStartCommandWaitsBeforeThePlayerRuns)
{
    HWND hwnd = playtest::PlayWindow(64, 48);
    TestWindow window(hwnd);
    esDocument doc(nullptr);
    StartWatchingScene scene;
    D2DDeviceContext device;
    ASSERT_EQ(1, device.Create(hwnd, 96));
    device.Resize(1);
    {
        RecordingStage stage(&window, &doc, &scene);
        scene.stage = &stage;
        stage.Draw(&device);
        ASSERT_EQ(1, stage.DoPlay(&device, 1));
        ASSERT_EQ(1u, stage.WaitFor(1).size());
        EXPECT_EQ(1, scene.waiting.load());
        EXPECT_EQ(1, scene.first.load());
        EXPECT_EQ(1, stage.GetStartPage());
        stage.Exit();
    }
    device.Destroy();
    DestroyWindow(hwnd);
}

TEST(StageLifeCycle, FramesAreMadeAndRenderedInTurn)
{
    Host h;
    h.Play();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (h.stage.GetFramesRendered() < 3 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_GE(h.stage.GetFramesRendered(), 3);
    EXPECT_EQ(1, h.stage.IsValid()) << "the Renderer thread runs";
    const int made = h.stage.GetFramesMade(), rendered = h.stage.GetFramesRendered();
    EXPECT_LE(made - rendered, 1) << "the Player never runs more than one frame ahead";
    h.stage.Exit();
}

TEST(StageCommands, NextStepPostsByStateAndTheEndPageTakesOnlyItsFour)
{
    Host h;
    h.Play();
    h.scene.state = 1u << 11 | 1u << 4;
    // Playing: the keeper's next-step command as a click.
    EXPECT_EQ(1, h.stage.OnStageCommand(5));
    auto ran = h.stage.WaitFor(2);
    EXPECT_EQ(Cmd(10, 1), ran[1]);
    // Paused: command 5 without the click flag.
    EXPECT_EQ(1, h.stage.OnStageCommand(13));
    h.stage.WaitFor(3);
    EXPECT_EQ(4, h.stage.GetState());
    EXPECT_EQ(1, h.stage.OnStageCommand(5));
    ran = h.stage.WaitFor(4);
    EXPECT_EQ(Cmd(5, 0), ran[3]);

    h.stage.SetPlayState(ePlayEndPage);
    const size_t before = h.stage.RunCount();
    struct Row
    {
        WORD id;
        int result, ended, resurrected;
    };
    const Row rows[] = {{5, 1, 1, 0}, {8, 1, 2, 0}, {4, 1, 2, 1}, {9, 2, 2, 2}, {1, 0, 2, 2}, {6, 0, 2, 2}, {11, 0, 2, 2}};
    for (const Row& r : rows)
    {
        EXPECT_EQ(r.result, h.stage.OnStageCommand(r.id)) << r.id;
        EXPECT_EQ(r.ended, h.window.ended.load()) << r.id;
        EXPECT_EQ(r.resurrected, h.stage.resurrected) << r.id;
    }
    EXPECT_EQ(before, h.stage.RunCount()) << "nothing was posted at the end page";
}

TEST(StageCommands, ToolButtonsAskBeforeReloadingAndRefuseAnEraserWithoutScrawls)
{
    Host h;
    h.Play();
    h.scene.answer = 2;
    EXPECT_EQ(0, h.stage.OnToolButtonClicked(4)) << "Cancel refuses the reload";
    ASSERT_EQ(1u, h.scene.boxes.size());
    EXPECT_EQ(33u, h.scene.boxes[0].flags);
    h.scene.answer = 1;
    EXPECT_EQ(1, h.stage.OnToolButtonClicked(4));
    EXPECT_EQ(17, h.stage.WaitFor(2)[1].command);

    h.scene.tabula = esStageScene::kEmpty;
    EXPECT_EQ(0, h.stage.OnToolButtonClicked(13));
    EXPECT_EQ(0, h.stage.GetWorkshop()->GetBaton());
    EXPECT_EQ(1, h.stage.OnToolButtonClicked(9));
    EXPECT_EQ(5, h.stage.GetWorkshop()->GetBaton());
    h.scene.tabula = esStageScene::kCanUndo;
    EXPECT_EQ(1, h.stage.OnToolButtonClicked(13));
    EXPECT_EQ(7, h.stage.GetWorkshop()->GetBaton());
    EXPECT_EQ(0, h.stage.OnToolButtonClicked(11));
    EXPECT_EQ(0, h.stage.OnToolButtonClicked(21));
}

TEST(StageCommands, GotoPagePostsOnlyForAnotherPageInsideTheList)
{
    Host h;
    h.Play();
    for (int n : {0, -1, 3}) EXPECT_EQ(0, h.stage.GotoPage(n)) << n;
    EXPECT_EQ(1, h.stage.GotoPage(2));
    auto ran = h.stage.WaitFor(2);
    EXPECT_EQ(Cmd(21, 2), ran[1]);
    // A paragraph travels whole, pointer-sized.
    int para = 0;
    EXPECT_EQ(1, h.stage.GotoActivePara(&para));
    const tag_TCOMMAND jump = h.stage.WaitForCommand(27);
    EXPECT_EQ(27, jump.command);
    EXPECT_EQ((void*)&para, jump.pParam);
}

namespace
{
struct TestCmdUI : eg_gui::GCmdUI
{
    void Enable(int on) override { enabled = on; }
    void SetCheck(int) override {}
    int enabled = -1;
};
} // namespace

TEST(StageCommands, PlayAndPauseAreOfferedByState)
{
    Host h;
    TestCmdUI ui;
    h.stage.OnUpdateCommandUI(12, &ui);
    EXPECT_EQ(0, ui.enabled) << "no Renderer thread yet";
    h.Play();
    h.scene.state = 1u << 4;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!h.stage.IsValid() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    struct Row
    {
        ePlayState state;
        int play, pause;
    };
    for (const Row& r : {Row{ePlayPlaying, 0, 1}, Row{ePlayUntilFilmCommand, 0, 1}, Row{ePlayPaused, 1, 0}})
    {
        h.stage.SetPlayState(r.state);
        h.stage.OnUpdateCommandUI(12, &ui);
        EXPECT_EQ(r.play, ui.enabled) << r.state;
        h.stage.OnUpdateCommandUI(13, &ui);
        EXPECT_EQ(r.pause, ui.enabled) << r.state;
    }
    h.scene.state = 0;
    h.stage.OnUpdateCommandUI(12, &ui);
    EXPECT_EQ(0, ui.enabled) << "nothing to pause or play";
}

TEST(StageTouchLog, ClosingWritesTheLowBytesAndASecondOpenShowsNoMessage)
{
    testsupport::TempDir dir;
    TestScene scene;
    esStage stage(nullptr, nullptr, &scene);
    scene.statePath = zwstr(dir.Path("").c_str());
    stage.OpenLongFile(1);
    ASSERT_EQ(1u, scene.boxes.size());
    EXPECT_EQ(64u, scene.boxes[0].flags);
    stage.GetDebugWriter()->WriteLine(u"调试记录器");
    stage.GetDebugWriter()->WriteLine(u"");
    stage.GetDebugWriter()->WriteLine(u"A1");
    esDebugWriter* first = stage.GetDebugWriter();
    stage.OpenLongFile(1);
    EXPECT_EQ(1u, scene.boxes.size());
    EXPECT_EQ(first, stage.GetDebugWriter());
    stage.CloseLogFile();
    EXPECT_EQ(nullptr, stage.GetDebugWriter());
    const std::string bytes = dir.Read("log_touch.txt");
    std::string expected;
    for (char16_t c : std::u16string(u"调试记录器\r\nA1\r\n")) expected += (char)(c & 0xFF);
    EXPECT_EQ(expected, bytes);
}

TEST(StageTouchLog, WithoutAStateFolderTheWriterStillGoes)
{
    TestScene scene;
    esStage stage(nullptr, nullptr, &scene);
    stage.OpenLongFile(0);
    EXPECT_TRUE(scene.boxes.empty());
    stage.CloseLogFile();
    EXPECT_EQ(nullptr, stage.GetDebugWriter());
}

// Starts and stops the show again and again while a third thread posts commands.
TEST(ConcurrencyStage, StartAndStopTwoHundredTimesWhileAnotherThreadPosts)
{
    Host h;
    std::atomic<bool> done{false};
    std::thread poster([&] {
        int i = 0;
        while (!done.load())
        {
            h.stage.PostCommand((WORD)(2 + (i & 1)), 0, 0);
            h.stage.OnStageCommand(13);
            ++i;
            std::this_thread::yield();
        }
    });
    for (int i = 0; i < 200; ++i)
    {
        ASSERT_EQ(1, h.stage.DoPlay(&h.device, 0));
        if (i % 2) h.stage.OnSize();
        h.stage.Exit();
        ASSERT_EQ(0, h.stage.IsPlayerRunning());
    }
    done = true;
    poster.join();
    EXPECT_EQ(0, h.stage.IsValid());
    EXPECT_EQ(0, h.stage.GetState());
}

// ---------------------------------------------------------------- drawing

namespace
{
// A page that asks for its layers once and then stays idle.
class IdlePresenter : public PagePresenter
{
public:
    int DrawPage(D2DRenderTarget* t, WORD) override
    {
        if (!t->BeginDraw()) return 0;
        t->Clear(D2DColorF((DWORD)0xFF3060A0));
        return t->EndDraw();
    }
};

UINT Presents(D2DDeviceContext& device)
{
    UINT n = 0;
    if (IDXGISwapChain1* chain = device.GetSwapChain()) chain->GetLastPresentCount(&n);
    return n;
}

// The render and present steps by hand, as the Renderer thread runs them.
void Tick(RecordingStage& stage)
{
    stage.OnRender();
    const int state = stage.GetPresentState();
    if (state == 1 || state == 2) stage.OnPresent();
}

// A stage with its device adopted and shown, without threads.
struct Drawn
{
    Drawn() : hwnd(playtest::PlayWindow(64, 48)), window(hwnd), stage(&window, nullptr, &scene)
    {
        EXPECT_EQ(1, device.Create(hwnd, 96));
        device.Resize(1);
        stage.Draw(&device);
        EXPECT_EQ(1, stage.SetPaintDevice(&device));
        stage.SetCurPresenter(&lamp);
    }
    ~Drawn()
    {
        stage.GetLayers()->ReleaseDevice();
        device.Destroy();
        DestroyWindow(hwnd);
    }
    HWND hwnd;
    TestWindow window;
    TestScene scene;
    IdlePresenter lamp;
    D2DDeviceContext device;
    RecordingStage stage;
};
} // namespace

TEST(StageRendering, RollBackRectanglesShrinkByThreePercentALevel)
{
    struct Row
    {
        RECT in;
        int level;
        RECT out;
    };
    // Centred across, an eighth of the lost height above.
    const Row rows[] = {
        {{0, 0, 1000, 800}, 10, {150, 30, 850, 590}},
        {{0, 0, 1000, 800}, 0, {0, 0, 1000, 800}},
        {{100, 50, 300, 250}, 1, {103, 50, 297, 244}},
    };
    for (const Row& r : rows)
    {
        const RECT got = esStage::CalcRollBackRect(&r.in, r.level);
        EXPECT_EQ(r.out.left, got.left) << r.level;
        EXPECT_EQ(r.out.top, got.top) << r.level;
        EXPECT_EQ(r.out.right, got.right) << r.level;
        EXPECT_EQ(r.out.bottom, got.bottom) << r.level;
    }
}

TEST(StageRendering, TheShutterButtonSitsAtNineTenthsOfTheInsetPageArea)
{
    esStage::Shutter s;
    s.Layout(RECT{0, 0, 1016, 716});
    EXPECT_EQ(zPixel(35), s.radius);
    const int in = zPixel(8);
    EXPECT_EQ(in, s.area.left);
    EXPECT_EQ(1016 - in, s.area.right);
    EXPECT_EQ((LONG)(in + (1016 - 2 * in) * 0.9f), s.centre.x);
    EXPECT_EQ((LONG)(in + (716 - 2 * in) * 0.9f), s.centre.y);
}

TEST(StageRendering, AnIdlePagePresentsOnceAndARepaintPresentsAgain)
{
    Drawn d;
    const UINT before = Presents(d.device);
    for (int i = 0; i < 101; ++i) Tick(d.stage);
    EXPECT_EQ(before + 1, Presents(d.device)) << "nothing changed after the first frame";
    // A repaint asked while the frame renders makes it present.
    d.stage.Repaint();
    Tick(d.stage);
    EXPECT_EQ(before + 2, Presents(d.device));
    Tick(d.stage);
    EXPECT_EQ(before + 2, Presents(d.device));
    // Hidden, nothing is drawn.
    d.stage.SetVisible(0);
    d.stage.Repaint();
    Tick(d.stage);
    EXPECT_EQ(before + 2, Presents(d.device));
}

TEST(StageRendering, TheEndPageIsDrawnOncePerRepaintOnBlack)
{
    Drawn d;
    d.stage.SetPlayState(ePlayEndPage);
    const UINT before = Presents(d.device);
    Tick(d.stage);
    EXPECT_EQ(before, Presents(d.device)) << "no repaint asked";
    d.stage.Repaint();
    Tick(d.stage);
    EXPECT_EQ(before + 1, Presents(d.device));
    Tick(d.stage);
    Tick(d.stage);
    EXPECT_EQ(before + 1, Presents(d.device));
    d.stage.Repaint();
    Tick(d.stage);
    EXPECT_EQ(before + 2, Presents(d.device));
    // The end page is black where no text is.
    cairo_surface_t* s = PlatformWindowSurface(d.hwnd);
    ASSERT_NE(nullptr, s);
    cairo_surface_flush(s);
    DWORD p;
    std::memcpy(&p, cairo_image_surface_get_data(s) + 40 * cairo_image_surface_get_stride(s) + 2 * 4, 4);
    EXPECT_EQ(0xFF000000u, p);
}

TEST(StageRendering, AWindowLowerThanTenTextLinesShrinksTheEndText)
{
    LOGFONTW lf{};
    lf.lfHeight = -16;
    RECT band;
    esStage::CalcBlankPageText(RECT{0, 0, 640, 480}, lf, band);
    EXPECT_EQ(-16, lf.lfHeight);
    EXPECT_EQ(48, band.top);
    EXPECT_EQ(96, band.bottom);
    esStage::CalcBlankPageText(RECT{0, 0, 640, 100}, lf, band);
    EXPECT_EQ(-10, lf.lfHeight);
    EXPECT_EQ(10, band.top);
    EXPECT_EQ(20, band.bottom);
    EXPECT_EQ(640, band.right);
}

TEST(StageRendering, AMaskNeedsTheRendererAndFadesInWithoutAnImmediatePresent)
{
    Host h;
    std::vector<DWORD> bits(8 * 8, 0xFF00FF00);
    EXPECT_EQ(0, h.stage.SetMaskMap(bits.data(), 8, 8, 32, 5, 0)) << "no Renderer thread";
    h.stage.Draw(&h.device);
    h.Play();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!h.stage.IsValid() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    // No presenter: the Renderer presents nothing of its own.
    const UINT before = Presents(h.device);
    ASSERT_EQ(1, h.stage.SetMaskMap(bits.data(), 8, 8, 32, 5, 0));
    EXPECT_EQ(before, Presents(h.device)) << "a fade-in shows nothing at once";
    EXPECT_EQ(1, h.stage.GetMask()->HasPicture());
    ASSERT_EQ(1, h.stage.SetMaskMap(bits.data(), 8, 8, 32, 5, 1));
    EXPECT_EQ(before + 1, Presents(h.device)) << "a fade-out starts on screen";
    h.stage.Exit();
}

TEST(StageNavigation, FilmStopActionsSetTheStateAndQueueTheirCommand)
{
    struct Row
    {
        DWORD action;
        int result, state;
        WORD command;
        int param;
    };
    // The id rides in the top half of the third word; only page and bookmark jumps carry it.
    const Row rows[] = {{1, 1, 3, 13, 0}, {2, 1, 3, 12, 0}, {3, 1, 3, 14, 0}, {4, 1, 3, 15, 0x1234},
                        {5, 1, 3, 16, 0x1234}, {6, 1, 2, 31, 0}, {0, 0, 2, 0, 0},    {7, 0, 2, 0, 0}};
    for (const Row& r : rows)
    {
        RecordingStage stage(nullptr, nullptr, nullptr);
        stage.SetPlayState(ePlayPlaying);
        EXPECT_EQ(r.result, stage.OnPlay_FilmStop(r.action << 4 | 0xFF0F, 0x12340000u | 0xBEEF)) << r.action;
        EXPECT_EQ(r.state, stage.GetState()) << r.action;
        zQueue<tag_TCOMMAND>* q = stage.GetCommands();
        if (!r.command)
        {
            EXPECT_EQ(1, q->IsEmpty()) << r.action;
            continue;
        }
        ASSERT_EQ(1, q->GetCount()) << r.action;
        EXPECT_EQ(Cmd(r.command, r.param), q->Take()) << r.action;
    }
}

TEST(StageNavigation, TheEndOfTheShowNeedsTheHostAndBackLeavesItPaused)
{
    RecordingStage stage(nullptr, nullptr, nullptr);
    stage.SetPlayState(ePlayPlaying);
    stage.hostEndsShow = 0;
    stage.OnPlay_Complete();
    EXPECT_EQ(2, stage.GetState()) << "refused by the host";
    stage.hostEndsShow = 1;
    stage.OnPlay_Complete();
    EXPECT_EQ(6, stage.GetState());
    EXPECT_EQ(1, stage.TakeRepaint()) << "the end page is drawn";
    stage.OnPlay_GotoBackPage();
    EXPECT_EQ(4, stage.GetState());
}

namespace
{
elfPPage* PageOf(TestScene& scene, int index)
{
    return reinterpret_cast<elfPPage*>(&scene.pageCells[(size_t)index]);
}
} // namespace

TEST(StagePageHistory, BackFromTheStartPageReplacesItAndAJumpIsReturnedToOnce)
{
    TestScene scene;
    scene.pageCount = 12;
    esStage stage(nullptr, nullptr, &scene);
    esPageManager* m = stage.GetPageManager();
    esPageBox* box = stage.GetPageBox();
    // The show starts at page 5; going back to 4 leaves one entry, 4.
    EXPECT_EQ(PageOf(scene, 5), m->LoadPage(5));
    EXPECT_EQ(12, box->GetPageCount());
    EXPECT_EQ(PageOf(scene, 4), m->LoadPage(4));
    ASSERT_EQ(1, box->GetEntryCount());
    EXPECT_EQ(4u, box->GetEntry(0));
    EXPECT_EQ(0, box->GetPosition());
    // On to 6, then a jump to 10 from there: 6 is the source.
    m->LoadPage(6);
    EXPECT_EQ(1, box->MarkSource());
    m->LoadPage(10);
    EXPECT_EQ(1, box->FindSourceEntry());
    EXPECT_EQ(esPageBox::kSourceBit | 6, box->GetEntry(1));
    // Returning goes there and clears the mark.
    EXPECT_EQ(PageOf(scene, 6), m->ReturnToSource());
    EXPECT_EQ(1, box->GetPosition());
    EXPECT_EQ(6u, box->GetEntry(1));
    EXPECT_EQ(-1, box->FindSourceEntry());
    EXPECT_EQ(2, box->GetEntryCount());
    // Back once: the act is entered from behind.
    EXPECT_EQ(PageOf(scene, 4), m->HistoryBack());
    ASSERT_EQ(1u, scene.backIn.size());
    EXPECT_EQ(PageOf(scene, 4), scene.backIn[0]);
    EXPECT_EQ(nullptr, m->HistoryBack()) << "at the first entry without a source";
    EXPECT_EQ(4, scene.loads) << "loaded pages are kept";
    m->Reset();
    EXPECT_EQ(4, scene.deletes);
    EXPECT_EQ(-1, box->GetPosition());
}

TEST(StagePageHistory, EntriesOfPagesNotLoadedAreNoSourceAndNoPreviousEntry)
{
    TestScene scene;
    scene.pageCount = 12;
    esStage stage(nullptr, nullptr, &scene);
    esPageBox* box = stage.GetPageBox();
    box->SetPageCount(12);
    EXPECT_EQ(0, box->MarkSource()) << "an empty history";
    box->Push(3);
    box->Push(7);
    EXPECT_EQ(1, box->MarkSource());
    EXPECT_EQ(-1, box->FindSourceEntry());
    EXPECT_EQ(-1, box->PreviousEntry());
    EXPECT_NE(nullptr, box->LoadPage(3));
    EXPECT_EQ(0, box->PreviousEntry());
    // Indexes outside the list, or beyond the 28 bits of an entry, give no page.
    EXPECT_EQ(nullptr, box->LoadPage(12));
    EXPECT_EQ(nullptr, box->LoadPage(-1));
    box->SetPageCount(0x7FFFFFFF);
    EXPECT_EQ(nullptr, box->LoadPage(0x10000000));
    box->Push(0x10000000);
    EXPECT_EQ(7u | esPageBox::kSourceBit, box->GetEntry(box->GetPosition())) << "not pushed either";
}

namespace
{
// Waits (at most ten seconds) until the medium shows the page.
int WaitForActive(TestScene& scene, int index)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (scene.active.load() != index && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    return scene.active.load();
}
} // namespace

TEST(StageNavigation, TheShowMovesThroughPagesJumpsAndReturnsOnThePlayerThread)
{
    Host h;
    h.scene.pageCount = 6;
    h.stage.Draw(&h.device);
    ASSERT_EQ(1, h.stage.DoPlay(&h.device, 2));
    EXPECT_EQ(2, WaitForActive(h.scene, 2)) << "the show starts on its start page";
    h.stage.PostCommand(13);
    EXPECT_EQ(3, WaitForActive(h.scene, 3));
    // A jump by page id marks where it came from; the return goes back there.
    h.stage.PostCommand(15, 105);
    EXPECT_EQ(5, WaitForActive(h.scene, 5));
    h.stage.PostCommand(14);
    EXPECT_EQ(3, WaitForActive(h.scene, 3));
    h.stage.PostCommand(12);
    EXPECT_EQ(2, WaitForActive(h.scene, 2));
    // A page by index shows with the next frame.
    h.stage.PostCommand(21, 4);
    EXPECT_EQ(4, WaitForActive(h.scene, 4));
    // On the last page there is no next page: the host is asked to end the show.
    h.stage.PostCommand(21, 5);
    EXPECT_EQ(5, WaitForActive(h.scene, 5));
    h.stage.PostCommand(13);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (h.stage.GetState() != ePlayEndPage && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_EQ(ePlayEndPage, h.stage.GetState());
    h.stage.Exit();
}
