// The program's camera road: the test pattern delivers frames of the asked size as BGRA rows; a
// camera the system does not have, or a format that cannot be, opens nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/slideshow/xcamerasource.h"
#include "document/brushes/escameractrl.h"

TEST(CameraSource, TheTestPatternDeliversFramesOfTheAskedSize)
{
    if (!XCameraSource::IsAvailable(1)) GTEST_SKIP() << "GStreamer's test pattern is not installed";
    XCameraSource source(1);
    ASSERT_EQ(1, source.Start(esCameraFormat(u"Test Pattern", 64, 36, 24)));
    int width = 0, height = 0, coloured = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!width && std::chrono::steady_clock::now() < deadline)
    {
        source.ReadFrame([&](const BYTE* pixels, int w, int h) {
            width = w;
            height = h;
            // The bars: some pixel is neither black, white nor grey.
            for (int i = 0; i < w * h; i++)
            {
                const BYTE* p = pixels + 4 * i;
                if (std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 100) coloured++;
            }
        });
        if (!width) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(64, width);
    EXPECT_EQ(36, height);
    EXPECT_GT(coloured, 0);
    EXPECT_GT(source.GetFrameNumber(), 0u);
    source.Stop();
    EXPECT_EQ(0, source.ReadFrame([](const BYTE*, int, int) {})) << "no frame once stopped";
}

TEST(CameraSource, NoCameraOfThatNameOrNoUsableFormatOpensNothing)
{
    XCameraSource device(0);
    EXPECT_EQ("", esCameraCtrl::FindDeviceNode(u"No Such Camera #9"));
    EXPECT_EQ(0, device.Start(esCameraFormat(u"No Such Camera #9", 64, 36, 24)));
    XCameraSource pattern(1);
    EXPECT_EQ(0, pattern.Start(esCameraFormat(u"Test Pattern", 0, 36, 24)));
    EXPECT_EQ(0, pattern.Start(esCameraFormat(u"Test Pattern", 100000, 36, 24))) << "larger than any frame taken";
}
