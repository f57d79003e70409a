#pragma once
// A spy window class for the window-layer tests: every message its procedure gets is logged
// (window, message, parameters) before the default procedure handles it, and a test can answer
// chosen messages itself. The log is per thread, so threads of one test do not mix.
#include <windows.h>

#include "platform/user/include/user_backend.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <vector>

namespace spy
{

struct Entry
{
    HWND hwnd = nullptr;
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    bool operator==(const Entry& o) const { return hwnd == o.hwnd && msg == o.msg; }
};

inline void PrintTo(const Entry& e, std::ostream* os)
{
    *os << "{" << e.hwnd << ", 0x" << std::hex << e.msg << std::dec << "}";
}

// Entries compare by window and message only, so tables list just those two.
std::vector<Entry>& Log();
// Answers for chosen messages instead of the default procedure (per thread).
using Answer = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;
std::map<UINT, Answer>& Answers();

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Registers the "Spy" class once per process; its background brush is white.
LPCWSTR ClassName();
HWND Create(DWORD style, int x, int y, int cx, int cy, HWND parent = nullptr, DWORD exStyle = 0, int id = 0);
// A shown popup of the class (the spy class when null): active, with the focus, its first
// messages handled and the log cleared.
HWND Shown(int x, int y, int cx, int cy, LPCWSTR className = nullptr);
// The messages of the log that are in `only` (all when empty), as (window, message) pairs.
std::vector<Entry> Filtered(const std::vector<UINT>& only = {});
// Runs PeekMessage / TranslateMessage / DispatchMessage until the queue is empty; returns the
// number of messages dispatched.
int Pump();

// What every spy test sets up and clears: an empty log and no answers before it; after it no
// answers and none of the windows it kept in `made`.
class Fixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Log().clear();
        Answers().clear();
    }
    void TearDown() override
    {
        Answers().clear();
        for (HWND w : made)
            if (IsWindow(w)) DestroyWindow(w);
    }
    std::vector<HWND> made;
};

} // namespace spy
