#pragma once
// The main frame tests start the program's application with a command line and read the frame it
// shows.
#include <windows.h>

#include <memory>

#include "app/shell/epmainframe.h"
#include "app/tests/appfixture.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xtoolbarcontainer.h"

namespace apptest
{
class StartedFrame : public StartFixture
{
protected:
    // The application started with the command line, its main frame with the bars as they show
    // once the start page a start shows gave way.
    void Start(const char16_t* line)
    {
        app = std::make_unique<TestApp>(line);
        ASSERT_TRUE(app->InitInstance());
        frame = dynamic_cast<epMainFrame*>(app->m_pMainWnd);
        ASSERT_NE(frame, nullptr);
        hwnd = frame->GetSafeHwnd();
        frame->ShowStartPage(0);
    }
    void Stop()
    {
        if (app) app->ExitInstance();
        if (::IsWindow(hwnd)) ::DestroyWindow(hwnd);
        app.reset();
    }
    ~StartedFrame() override { Stop(); }

    // The container of the main toolbar's tabs.
    xToolbarContainer* Container() const
    {
        xToolbarContainer* found = nullptr;
        frame->GetDockManager()->EnumTabPanel(9824, [&](xBaseControlPanel* page) {
            if (!found && page->GetParent() && page->GetParent()->isKindOf(xToolbarContainer::ID()))
                found = static_cast<xToolbarContainer*>(page->GetParent());
        });
        return found;
    }

    std::unique_ptr<TestApp> app;
    epMainFrame* frame = nullptr;
    HWND hwnd = nullptr;
};
} // namespace apptest
