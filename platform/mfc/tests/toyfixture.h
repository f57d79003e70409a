#pragma once
// The toy program started for one test: its own registry file, a driver session, the
// application's InitInstance run (the main frame shown, no document yet).
#include "platform/mfc/tests/toyapp.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

#include <gtest/gtest.h>

namespace toy
{

class ToyProgram : public ::testing::Test
{
protected:
    ToyProgram() : m_env("XDG_CONFIG_HOME", m_config.path().c_str())
    {
        PlatformRegistryReload();
        Route() = RouteLog{};
    }
    ~ToyProgram() override { PlatformRegistryReload(); }
    void SetUp() override { ASSERT_TRUE(m_app.InitInstance()); }

    // The documents open now, in the template's order.
    std::vector<CDocument*> Documents() const
    {
        std::vector<CDocument*> docs;
        POSITION pos = m_app.GetFirstDocTemplatePosition();
        CDocTemplate* t = m_app.GetNextDocTemplate(pos);
        for (POSITION d = t->GetFirstDocPosition(); d;)
            docs.push_back(t->GetNextDoc(d));
        return docs;
    }
    CToyView* ViewOf(CDocument* doc) const { return static_cast<CToyView*>(doc->Views().front()); }
    CMDIChildWnd* FrameOf(CDocument* doc) const
    {
        return static_cast<CMDIChildWnd*>(doc->Views().front()->GetParentFrame());
    }

    // Destroyed last, after the session has closed the windows: the temporary window objects
    // made meanwhile go with it (there is no idle time after a test).
    struct TempMapSweep
    {
        ~TempMapSweep() { CWnd::DeleteTempMap(); }
    } m_sweep;
    testsupport::TempDir m_config;
    testsupport::ScopedEnv m_env;
    testsupport::TempDir m_files;
    ui::Session m_session;
    CToyApp m_app;
};

} // namespace toy
