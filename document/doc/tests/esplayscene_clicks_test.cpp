// Clicks on a played show whose pages have no animation left: a click (or a finger's tap) turns
// to the next page, and on the last page it brings the end page, where one more click ends the
// show.
#include <gtest/gtest.h>

#include <cairo.h>
#include <user_backend.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "document/doc/esdocument.h"
#include "document/doc/esplayscene.h"
#include "document/player/direct2d/d2ddevicecontext.h"
#include "document/player/esstage.h"
#include "document/player/estimestamper.h"
#include "document/scene/elfpage.h"
#include "document/scene/tplykpr.h"
#include "document/doc/tests/playshow_window.h"
#include "document/testing/playwindow_fixture.h"
#include "document/testing/stage_fixture.h"
#include "testsupport/testsupport.h"

namespace clickshow
{
// Every reading of the frame clock is a whole frame on: frames are due at once.
std::atomic<INT64> g_frames{5000000};
INT64 Frames()
{
    return g_frames.fetch_add(esTimeStamper::kInterval + 1);
}

DWORD CentrePixel(HWND w)
{
    cairo_surface_t* s = PlatformWindowSurface(w);
    if (!s) return 0;
    cairo_surface_flush(s);
    const int x = cairo_image_surface_get_width(s) / 2, y = cairo_image_surface_get_height(s) / 2;
    DWORD p;
    std::memcpy(&p, cairo_image_surface_get_data(s) + (size_t)y * cairo_image_surface_get_stride(s) + x * 4, 4);
    return p;
}

template <class Done> bool Within10s(Done done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (done()) return true;
        std::this_thread::yield();
    }
    return done();
}

// The shared two-page show (red, then blue coming in with a fade), played in a 160 x 120 window.
struct TwoPages : doctest::PlayShowWindow
{
    TwoPages() : PlayShowWindow(160, 120, Frames), doc(nullptr), scene(&doc)
    {
        const std::string file = std::string(VARNICA_TESTDATA) + "/show/twopages-fade.qrd";
        const std::u16string wide(file.begin(), file.end());
        opened = doc.OpenDocument(wide.c_str());
        doc.AdjustLayoutPages(0);
        Attach(&doc, scene);
    }
    ~TwoPages() { Close(); }
    // The page is active, laid out and its act has played to its end.
    bool Finished(int index)
    {
        return Within10s([&] {
            elfPPage* page = scene.GetActivePage();
            return scene.GetActivePageIndex() == index && (scene.GetPageState() & TPlyKpr::kPlayBit) && page &&
                   scene.IsActFinished(page);
        });
    }
    void Click()
    {
        // Away from the centre, which the tests read: the stage draws its cursor dot there.
        const POINT at{130, 100};
        stage->OnMouseEvent(at, WM_LBUTTONDOWN, MK_LBUTTON);
        stage->OnMouseEvent(at, WM_LBUTTONUP, 0);
    }

    // A finger's tap at the same point.
    void Tap()
    {
        TOUCHINPUT in{};
        in.dwID = 7;
        in.x = 13000;
        in.y = 10000;
        in.dwFlags = TOUCHEVENTF_DOWN | TOUCHEVENTF_PRIMARY;
        stage->OnTouchInput(zPoint(0, 0), 1, &in);
        in.dwFlags = TOUCHEVENTF_UP | TOUCHEVENTF_PRIMARY;
        stage->OnTouchInput(zPoint(0, 0), 1, &in);
    }

    esDocument doc;
    UINT opened = 0;
    esPlayScene scene;
};
} // namespace clickshow

TEST(PlaySceneClicks, AClickOrATapOnAPageWithNoStepLeftTurnsThePageAndAtTheLastEndsTheShow)
{
    clickshow::TwoPages s;
    ASSERT_EQ((UINT)ES_DOC_OK, s.opened);
    s.stage->OnInitialUpdate();
    s.stage->Draw(&s.device);
    ASSERT_EQ(1, s.stage->DoPlay(&s.device, 0));
    ASSERT_TRUE(s.Finished(0)) << "the first page's act did not reach its end";
    EXPECT_TRUE(clickshow::Within10s([&] { return testsupport::NearColor(clickshow::CentrePixel(s.hwnd), 0xFFFF0000, 3); }))
        << std::hex << clickshow::CentrePixel(s.hwnd);
    // A page that advances on a click: the act's end alone turns nothing.
    EXPECT_EQ(0, s.scene.GetAdvanceMode(s.scene.GetActivePage()));
    EXPECT_EQ(0, s.scene.GetActivePageIndex());

    s.Click();
    ASSERT_TRUE(s.Finished(1)) << "the click did not turn to the second page: " << s.scene.GetActivePageIndex();
    EXPECT_TRUE(clickshow::Within10s([&] { return testsupport::NearColor(clickshow::CentrePixel(s.hwnd), 0xFF0000FF, 3); }))
        << "the blue page is not shown after its fade: " << std::hex << clickshow::CentrePixel(s.hwnd);

    // The last page: a finger's tap does as the click, it brings the end page; the show is still
    // on until one more click.
    s.Tap();
    EXPECT_TRUE(clickshow::Within10s([&] { return s.stage->GetState() == ePlayEndPage; }))
        << "the tap on the last page did not bring the end page: " << s.stage->GetState();
    EXPECT_EQ(0, s.window.ended.load());
    s.Click();
    EXPECT_EQ(1, s.window.ended.load()) << "the click on the end page did not end the show";
    s.stage->Exit();
}
