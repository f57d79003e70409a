#pragma once
// The stage's test host: a headless play window, the test scene, and a stage that records the
// commands its Player thread runs.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

#include "document/doc/esdocument.h"
#include "document/player/direct2d/d2ddevicecontext.h"
#include "document/player/esstage.h"
#include "document/testing/playwindow_fixture.h"
#include "document/testing/stage_fixture.h"

namespace stagetest
{
// A stage that records every command its Player thread runs.
class RecordingStage : public esStage
{
public:
    RecordingStage(esPlayWindow* w, esBaseDoc* d, esStageScene* s) : esStage(w, d, s) {}
    ~RecordingStage() override { Exit(); }
    int OnResurrectEndPage() override { return ownResurrect ? esStage::OnResurrectEndPage() : ++resurrected; }
    void OnUpdateTimeline(elfPPage* page, int changed) override
    {
        std::lock_guard<std::mutex> g(m);
        timeline.push_back({page, changed});
    }
    std::vector<std::pair<elfPPage*, int>> Timeline()
    {
        std::lock_guard<std::mutex> g(m);
        return timeline;
    }
    std::vector<std::pair<elfPPage*, int>> timeline;
    // The stage's own way back from the end page instead of counting the calls.
    int ownResurrect = 0;
    int OnStageMsg(WORD code, long a, long b) override
    {
        if (code == 0x1000) return hostEndsShow;
        return esStage::OnStageMsg(code, a, b);
    }
    int hostEndsShow = 1;
    using esStage::OnPlay_Complete;
    using esStage::OnPlay_FilmStop;
    using esStage::OnPlay_GotoBackPage;
    using esStage::OnPlay_GotoNextPage;
    using esStage::OnPlay_PromoteFrame;
    using esStage::OnPlay_Document;
    using esStage::OnPresent;
    using esStage::OnRender;
    void RunCommand(const tag_TCOMMAND& c) override
    {
        esStage::RunCommand(c);
        std::lock_guard<std::mutex> g(m);
        ran.push_back(c);
        cv.notify_all();
    }
    // Waits (up to ten seconds, never for ordering) until n commands ran.
    std::vector<tag_TCOMMAND> WaitFor(size_t n)
    {
        std::unique_lock<std::mutex> g(m);
        cv.wait_for(g, std::chrono::seconds(10), [&] { return ran.size() >= n; });
        return ran;
    }
    // Waits (up to ten seconds) until a command of that id ran; its record, or all zero.
    tag_TCOMMAND WaitForCommand(WORD id)
    {
        std::unique_lock<std::mutex> g(m);
        tag_TCOMMAND found;
        cv.wait_for(g, std::chrono::seconds(10), [&] {
            for (const tag_TCOMMAND& c : ran)
                if (c.command == id) found = c;
            return found.command == id;
        });
        return found;
    }
    size_t RunCount()
    {
        std::lock_guard<std::mutex> g(m);
        return ran.size();
    }
    using esStage::SetPlayState;
    std::mutex m;
    std::condition_variable cv;
    std::vector<tag_TCOMMAND> ran;
    int resurrected = 0;
};

struct Host
{
    Host() : hwnd(playtest::PlayWindow(64, 48)), window(hwnd), stage(&window, &doc, &scene)
    {
        EXPECT_EQ(1, device.Create(hwnd, 96));
        device.Resize(1);
    }
    ~Host()
    {
        stage.Exit();
        device.Destroy();
        DestroyWindow(hwnd);
    }
    // Plays and waits until command 1 ran on the Player thread.
    void Play()
    {
        ASSERT_EQ(1, stage.DoPlay(&device, 0));
        stage.WaitFor(1);
        scene.active = 0;
    }
    HWND hwnd;
    TestWindow window;
    esDocument doc{nullptr};
    TestScene scene;
    D2DDeviceContext device;
    RecordingStage stage;
};

// Waits (at most ten seconds, never for ordering) until the condition holds; whether it does.
template <class Condition> bool WaitUntil(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

// A stage test on the manual clock from its own start tick, with no touch echo left over from
// an earlier test; the real clock again after it.
class ManualClockStageTest : public ::testing::Test
{
protected:
    explicit ManualClockStageTest(ULONGLONG clockStart) : m_clockStart(clockStart) {}
    void SetUp() override
    {
        PlatformClockSetManual(m_clockStart);
        esInputFilter::SetSharedEcho(0);
    }
    void TearDown() override { PlatformClockSetReal(); }

private:
    ULONGLONG m_clockStart;
};

// Plays until the Renderer thread runs, with the page's input unlocked as the presenter does
// when it shows a page.
inline void Playing(Host& h)
{
    h.Play();
    h.stage.OnSwitchPage(nullptr, 1);
    ASSERT_TRUE(WaitUntil([&] {
        if (h.stage.IsValid()) return true;
        PlatformClockAdvance(5);
        return false;
    }));
}

// How many any-click commands (10) have run once the commands posted so far have run: a marker
// command posted after them tells when they have.
inline int AnyClicks(RecordingStage& stage)
{
    const size_t before = stage.RunCount();
    stage.PostCommand(999);
    int n = 0;
    for (const tag_TCOMMAND& c : stage.WaitFor(before + 1)) n += c.command == 10 ? 1 : 0;
    return n;
}

inline tag_TCOMMAND Cmd(WORD c, int p1)
{
    tag_TCOMMAND t;
    t.command = c;
    t.param1 = p1;
    return t;
}
} // namespace stagetest
