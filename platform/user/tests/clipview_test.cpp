// The clipboard's viewers: the chain hears every change of the contents once, in order, and
// listeners get their posted note.
#include "testsupport/testsupport.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

namespace
{

// Checks clipboard notifications by recording the messages that reach small popup windows.
// ViewerProc appends to the shared g_heard list, which the tests clear before each step they
// measure, and PutText makes one complete clipboard change. Viewer messages are checked straight
// after the change, while listener messages must first be dispatched by Drain.
struct Heard
{
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<Heard> g_heard;

LRESULT CALLBACK ViewerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The message is recorded and not passed to the next viewer, so one change gives one entry
    // even with two viewers in the chain.
    if (msg == WM_DRAWCLIPBOARD || msg == WM_CHANGECBCHAIN || msg == WM_CLIPBOARDUPDATE)
    {
        g_heard.push_back({hwnd, msg, wParam, lParam});
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

HWND MakeViewer()
{
    static bool registered = false;
    if (!registered)
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &ViewerProc;
        wc.lpszClassName = u"ClipViewerTest";
        RegisterClassW(&wc);
        registered = true;
    }
    return CreateWindowExW(0, u"ClipViewerTest", nullptr, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                           nullptr);
}

void PutText(const char16_t* text)
{
    // The size counts the terminator and two bytes per unit: u"one" takes (3 + 1) * 2 = 8 bytes.
    size_t bytes = (std::char_traits<char16_t>::length(text) + 1) * 2;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    memcpy(GlobalLock(block), text, bytes);
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // The clipboard owns the block once this succeeds, so it is not freed here.
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
}

void Drain()
{
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&m);
}

TEST(ClipboardViewers, TheFirstViewerHearsEachChangeAndTheChainCanBeLeft)
{
    HWND first = MakeViewer(), second = MakeViewer();
    g_heard.clear();
    EXPECT_EQ(SetClipboardViewer(first), nullptr);
    HWND next = SetClipboardViewer(second);
    EXPECT_EQ(next, first);
    EXPECT_EQ(GetClipboardViewer(), second);
    // Each window got its own WM_DRAWCLIPBOARD on joining, hence two entries.
    ASSERT_EQ(g_heard.size(), 2u) << "a new viewer draws what is there";

    g_heard.clear();
    PutText(u"one");
    // Emptying and setting inside one open and close count as a single change.
    ASSERT_EQ(g_heard.size(), 1u);
    EXPECT_EQ(g_heard[0].hwnd, second);
    EXPECT_EQ(g_heard[0].msg, (UINT)WM_DRAWCLIPBOARD);

    // Opening and closing without a change tells nobody.
    g_heard.clear();
    ASSERT_TRUE(OpenClipboard(nullptr));
    CloseClipboard();
    EXPECT_TRUE(g_heard.empty());

    // Leaving the chain: a viewer that is not first is announced to the first.
    ChangeClipboardChain(first, nullptr);
    ASSERT_EQ(g_heard.size(), 1u);
    EXPECT_EQ(g_heard[0].msg, (UINT)WM_CHANGECBCHAIN);
    EXPECT_EQ(g_heard[0].wParam, (WPARAM)first);
    ChangeClipboardChain(second, nullptr);
    EXPECT_EQ(GetClipboardViewer(), nullptr);
    DestroyWindow(first);
    DestroyWindow(second);
}

TEST(ClipboardViewers, ListenersGetAPostedUpdateOnce)
{
    HWND listener = MakeViewer();
    ASSERT_TRUE(AddClipboardFormatListener(listener));
    EXPECT_FALSE(AddClipboardFormatListener(listener)) << "listening twice";
    g_heard.clear();
    PutText(u"two");
    // Nothing has been dispatched yet, so an entry here would mean the message had been sent
    // directly.
    EXPECT_TRUE(g_heard.empty()) << "posted, not sent";
    Drain();
    ASSERT_EQ(g_heard.size(), 1u);
    EXPECT_EQ(g_heard[0].msg, (UINT)WM_CLIPBOARDUPDATE);
    EXPECT_TRUE(RemoveClipboardFormatListener(listener));
    g_heard.clear();
    PutText(u"three");
    Drain();
    EXPECT_TRUE(g_heard.empty());
    EXPECT_FALSE(RemoveClipboardFormatListener(listener));
    DestroyWindow(listener);
}

} // namespace
