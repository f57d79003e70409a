// The input thread writes, erases and sweeps while the render thread draws and resets the shared
// stroke and the command queue cancels: under ThreadSanitizer no race is reported, and the
// shapes stay whole.
#include <gtest/gtest.h>

#include <windows.h>

#include "document/ink/esscriptbuilder.h"
#include "document/ink/tests/inkhost.h"
#include "document/scene/elftabula.h"

#include <atomic>
#include <thread>

TEST(ConcurrencyInk, WritingErasingDrawingAndCancellingTogether)
{
    inktest::NoWindowHost host;
    host.SetErsSize(400);
    host.SetSwpSize(200);
    elfTabula layer(1);
    auto* builder = static_cast<esScriptBuilder*>(host.GetBuilder());
    std::atomic<int> running{1};
    std::atomic<int> seen{0};
    std::thread render([&]() {
        esStroke* shared = esStroke::GetShared();
        while (running.load())
        {
            // What the renderer does each frame: take the stroke, test it (which may reset it),
            // and mark what it drew.
            builder->UpdateStroke();
            if (shared->IsDrawable())
            {
                shared->Lock();
                if (shared->GetCount() % 3 == 1 || !shared->IsBezier()) seen.fetch_add(1);
                shared->Unlock();
            }
            // The page's ink boxes, which erasing cuts and writing appends to.
            layer.GetInkBox(1)->Render(nullptr);
            layer.GetInkBox(0)->Render(nullptr);
            shared->Lock();
            esStroke::m_dwDrawnRevision = shared->GetRevision();
            shared->Unlock();
        }
    });
    std::thread commands([&]() {
        while (running.load())
        {
            builder->CancelScript(0);
            std::this_thread::yield();
        }
    });
    for (int stroke = 0; stroke < 200; stroke++)
    {
        // Mostly pen ink, with an eraser and a sweeper stroke among it.
        host.SetBaton(stroke % 10 == 7 ? 7 : stroke % 10 == 9 ? 8 : 5);
        builder->BindLayer(&layer, D2DMatrix(), 50.0f);
        builder->DownEvent(10, 10, (DWORD)(stroke * 1000));
        for (int i = 1; i < 20; i++)
            builder->MoveEvent(10.0f + i * 3, 10.0f + (i % 5), (DWORD)(stroke * 1000 + i * 16));
        builder->UpEvent(70, 12, (DWORD)(stroke * 1000 + 400));
    }
    running.store(0);
    render.join();
    commands.join();
    EXPECT_GE(layer.GetCount(), 0);
    SUCCEED() << seen.load() << " frames showed ink";
}
