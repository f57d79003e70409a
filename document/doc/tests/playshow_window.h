#pragma once
// The window, device and stage of a show that the player tests play a document in, with the
// frame clock set while the show lives. The show that derives from it holds the document and
// the scene, so it calls Close() in its own destructor: the stage goes before them.
#include <windows.h>

#include <memory>

#include "base/znocopy.h"
#include "document/doc/esplayscene.h"
#include "document/player/direct2d/d2ddevicecontext.h"
#include "document/player/esstage.h"
#include "document/player/estimestamper.h"
#include "document/testing/playwindow_fixture.h"
#include "document/testing/stage_fixture.h"

namespace doctest
{
struct PlayShowWindow
{
    PlayShowWindow(int width, int height, esTimeStamper::ClockSource clock)
        : hwnd(playtest::PlayWindow(width, height)), window(hwnd)
    {
        esTimeStamper::SetClockSource(clock);
    }
    Z_NO_COPY(PlayShowWindow);
    // The stage plays doc through scene, presenting into the window.
    void Attach(esBaseDoc* doc, esPlayScene& scene)
    {
        stage = std::make_unique<esStage>(&window, doc, &scene);
        scene.Attach(stage.get());
        EXPECT_EQ(1, device.Create(hwnd, 96));
        device.Resize(1);
    }
    void Close()
    {
        stage.reset();
        device.Destroy();
        DestroyWindow(hwnd);
        esTimeStamper::SetClockSource(nullptr);
    }

    HWND hwnd;
    stagetest::TestWindow window;
    D2DDeviceContext device;
    std::unique_ptr<esStage> stage;
};
} // namespace doctest
