#pragma once
// A hidden popup window on the manual program clock, for tests that post messages to it and
// pump them without waiting for real time.
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/user/include/user_backend.h"

namespace doctesting
{
class ClockWindowTest : public ::testing::Test
{
protected:
    // The window class is registered under the name with the procedure; the clock starts at the tick.
    ClockWindowTest(ULONGLONG clockStart, const WCHAR* className, WNDPROC proc)
        : m_clockStart(clockStart), m_className(className), m_proc(proc)
    {
    }
    void SetUp() override
    {
        PlatformClockSetManual(m_clockStart);
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = m_proc;
        wc.lpszClassName = m_className;
        RegisterClassExW(&wc);
        w = CreateWindowExW(0, m_className, u"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(w, nullptr);
        Drain();
    }
    void TearDown() override
    {
        Drain();
        DestroyWindow(w);
        PlatformClockSetReal();
    }
    // Every queued message taken off unseen.
    static void Drain()
    {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
        {
        }
    }
    HWND w = nullptr;

private:
    ULONGLONG m_clockStart;
    const WCHAR* m_className;
    WNDPROC m_proc;
};
} // namespace doctesting
