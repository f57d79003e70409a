#pragma once
// One paper played in a window of a given size, its page loaded and active in the medium, the
// program clock manual from a given tick: the play scene's tests of zooms, glides and drags.
#include <windows.h>

#include <memory>

#include "base/znocopy.h"
#include "document/doc/esplayscene.h"
#include "document/player/esstage.h"
#include "document/scene/elflamp.h"
#include "document/scene/elfpage.h"
#include "document/scene/sgmedia.h"
#include "document/testing/pages_fixture.h"
#include "document/testing/playwindow_fixture.h"
#include "document/testing/stage_fixture.h"

namespace playtest
{
struct PlayedPage
{
    PlayedPage(int width, int height, DWORD clockStart)
        : pages({1}), hwnd(PlayWindow(width, height)), window(hwnd), scene(&pages.doc)
    {
        PlatformClockSetManual(clockStart);
        pages.list()->RecalcLayoutPages();
        stage = std::make_unique<esStage>(&window, &pages.doc, &scene);
        scene.Attach(stage.get());
        RECT client{0, 0, width, height};
        scene.OnSizeWindow(&client);
        page = scene.LoadPlayPage(stage.get(), 0, nullptr);
        scene.SetActivePage(page);
        lamp = scene.GetMedia()->GetLamp();
    }
    ~PlayedPage()
    {
        scene.DeletePlayPage(page);
        stage.reset();
        DestroyWindow(hwnd);
        PlatformClockSetReal();
    }
    Z_NO_COPY(PlayedPage);

    doctest::Pages pages;
    HWND hwnd;
    stagetest::TestWindow window;
    esPlayScene scene;
    std::unique_ptr<esStage> stage;
    elfPPage* page = nullptr;
    elfLamp* lamp = nullptr;
};
} // namespace playtest
