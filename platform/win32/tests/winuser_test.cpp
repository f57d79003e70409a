// Monitors, cursors and the message box of the user side.
#include <windows.h>
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>

TEST(WinUserCursors, SystemCursorsAreSharedAndSwapped)
{
    HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
    HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    ASSERT_NE(nullptr, wait);
    ASSERT_NE(nullptr, arrow);
    EXPECT_NE(wait, arrow);
    // Loading the same system cursor again must give the same handle, so handles can be compared
    // to tell cursors apart.
    EXPECT_EQ(wait, LoadCursorW(nullptr, IDC_WAIT));
    EXPECT_EQ(32514u, PlatformCursorId(wait));
    EXPECT_EQ(32512u, PlatformCursorId(arrow));
    EXPECT_EQ(0u, PlatformCursorId(nullptr));

    // Only system cursors are known.
    EXPECT_EQ(nullptr, LoadCursorW(nullptr, MAKEINTRESOURCEW(1234)));
    EXPECT_EQ(nullptr, LoadCursorW(reinterpret_cast<HINSTANCE>(1), IDC_WAIT));
    EXPECT_EQ(nullptr, LoadCursorW(nullptr, u"custom"));

    // SetCursor returns the cursor it replaces. That value is kept here to put the old cursor back
    // at the end, and it is checked in the swap from wait to arrow.
    HCURSOR before = SetCursor(wait);
    EXPECT_EQ(wait, GetCursor());
    EXPECT_EQ(wait, SetCursor(arrow));
    EXPECT_EQ(arrow, GetCursor());
    SetCursor(before);
}

namespace
{
// Monitors and the window rectangle provider are set for the whole process. Resetting them in
// TearDown keeps one test's screen out of the next, even when a failed ASSERT leaves the test body
// early.
class WinUserMonitors : public ::testing::Test
{
protected:
    void TearDown() override
    {
        PlatformSetMonitors(nullptr, 0);
        PlatformSetWindowRectProvider(nullptr);
    }

    // A primary 1920 x 1080 screen with a panel at the bottom and a 1280 x 1024 one to its right.
    static void TwoMonitors()
    {
        // Each entry holds the bounds, the work area and the dpi. The first work area is 40 pixels
        // shorter for the panel; the second equals its bounds.
        PLATFORM_MONITOR m[2] = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96},
                                 {{1920, 0, 3200, 1024}, {1920, 0, 3200, 1024}, 120}};
        PlatformSetMonitors(m, 2);
    }

    // Uses EXPECT because a fatal ASSERT needs a function returning void; after a failure the
    // rectangle comes back as zeros.
    static RECT MonitorRect(HMONITOR monitor)
    {
        MONITORINFO info = {};
        info.cbSize = sizeof(info);
        EXPECT_TRUE(GetMonitorInfoW(monitor, &info));
        return info.rcMonitor;
    }
};

bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
} // namespace

TEST_F(WinUserMonitors, HeadlessScreen)
{
    EXPECT_EQ(1, PlatformGetMonitorCount());
    EXPECT_EQ(96u, PlatformGetPrimaryDpi());
    HMONITOR monitor = MonitorFromPoint(POINT{100, 100}, MONITOR_DEFAULTTONULL);
    ASSERT_NE(nullptr, monitor);

    MONITORINFOEXW info = {};
    // The size tells GetMonitorInfoW which record it was given; the larger one is needed for
    // szDevice to be filled.
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetMonitorInfoW(monitor, &info));
    EXPECT_TRUE(Same(RECT{0, 0, 1920, 1080}, info.rcMonitor));
    EXPECT_TRUE(Same(RECT{0, 0, 1920, 1080}, info.rcWork));
    EXPECT_EQ((DWORD)MONITORINFOF_PRIMARY, info.dwFlags);
    EXPECT_EQ(std::u16string(u"\\\\.\\DISPLAY1"), std::u16string(info.szDevice));

    MONITORINFO bad = {};
    bad.cbSize = 12;
    EXPECT_FALSE(GetMonitorInfoW(monitor, &bad));
    // The size is valid again here, so the null monitor is the only reason left for a refusal.
    info.cbSize = sizeof(MONITORINFO);
    EXPECT_FALSE(GetMonitorInfoW(nullptr, &info));

    RECT work = {};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_TRUE(Same(RECT{0, 0, 1920, 1080}, work));
}

TEST_F(WinUserMonitors, PointAndRectChooseTheirMonitor)
{
    TwoMonitors();
    HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTONULL);
    // Right and bottom edges are exclusive: x = 1920 is already the second monitor, while 1919 is
    // the primary's last column.
    HMONITOR second = MonitorFromPoint(POINT{1920, 500}, MONITOR_DEFAULTTONULL);
    ASSERT_NE(nullptr, primary);
    ASSERT_NE(nullptr, second);
    EXPECT_NE(primary, second);
    EXPECT_TRUE(Same(RECT{1920, 0, 3200, 1024}, MonitorRect(second)));

    // Outside every monitor: by the flags.
    EXPECT_EQ(primary, MonitorFromPoint(POINT{1919, 1050}, MONITOR_DEFAULTTONULL));
    EXPECT_EQ(nullptr, MonitorFromPoint(POINT{2500, 1050}, MONITOR_DEFAULTTONULL));
    // The point lies 27 rows below the second monitor's last row (1023) but 581 columns right of
    // the primary's last (1919), so the second is nearer.
    EXPECT_EQ(second, MonitorFromPoint(POINT{2500, 1050}, MONITOR_DEFAULTTONEAREST));
    EXPECT_EQ(primary, MonitorFromPoint(POINT{2500, 1050}, MONITOR_DEFAULTTOPRIMARY));
    EXPECT_EQ(primary, MonitorFromPoint(POINT{-50, 10}, MONITOR_DEFAULTTONEAREST));

    // The monitor with the larger share of the rectangle.
    RECT mostlySecond = {1800, 100, 2400, 300};
    RECT mostlyFirst = {1000, 100, 2000, 300};
    // Of the 600 columns from 1800 to 2400, 120 are on the primary and 480 on the second. The
    // other rectangle has 920 on the primary and 80 on the second.
    EXPECT_EQ(second, MonitorFromRect(&mostlySecond, MONITOR_DEFAULTTONULL));
    EXPECT_EQ(primary, MonitorFromRect(&mostlyFirst, MONITOR_DEFAULTTONULL));
    RECT below = {2500, 1500, 2600, 1600};
    EXPECT_EQ(nullptr, MonitorFromRect(&below, MONITOR_DEFAULTTONULL));
    EXPECT_EQ(second, MonitorFromRect(&below, MONITOR_DEFAULTTONEAREST));

    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetMonitorInfoW(second, &info));
    EXPECT_EQ(0u, info.dwFlags);
    ASSERT_TRUE(GetMonitorInfoW(primary, &info));
    EXPECT_TRUE(Same(RECT{0, 0, 1920, 1040}, info.rcWork));
    EXPECT_EQ(96u, PlatformGetPrimaryDpi());

    // Handles of replaced monitors are no longer known.
    PlatformSetMonitors(nullptr, 0);
    // The handle was valid a moment ago, so code that keeps an HMONITOR must expect it to fail
    // after the monitors change.
    EXPECT_FALSE(GetMonitorInfoW(second, &info));
}

namespace
{
// Stands in for the window layer: it knows one made-up handle, and FALSE for others means that the
// window has no rectangle.
BOOL WindowOnSecond(HWND hwnd, RECT* rect)
{
    if (hwnd != reinterpret_cast<HWND>(0x42)) return FALSE;
    *rect = {2000, 50, 2600, 650};
    return TRUE;
}
} // namespace

TEST_F(WinUserMonitors, WindowsAskTheWindowLayer)
{
    TwoMonitors();
    HWND window = reinterpret_cast<HWND>(0x42);
    // Without a provider a window lies nowhere.
    EXPECT_EQ(nullptr, MonitorFromWindow(window, MONITOR_DEFAULTTONULL));
    EXPECT_EQ(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTONULL),
              MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY));

    PlatformSetWindowRectProvider(&WindowOnSecond);
    // The provider's rectangle spans x 2000 to 2600, wholly on the second monitor, so even
    // DEFAULTTONULL finds it.
    EXPECT_TRUE(
        Same(RECT{1920, 0, 3200, 1024}, MonitorRect(MonitorFromWindow(window, MONITOR_DEFAULTTONULL))));
    EXPECT_EQ(nullptr, MonitorFromWindow(reinterpret_cast<HWND>(0x43), MONITOR_DEFAULTTONULL));
}

namespace
{
// The LPARAM carries the caller's vector. The rectangle is copied because the pointer is only good
// during the callback, and TRUE asks for the next monitor.
BOOL CALLBACK Collect(HMONITOR monitor, HDC, LPRECT rect, LPARAM data)
{
    auto* list = reinterpret_cast<std::vector<std::pair<HMONITOR, RECT>>*>(data);
    list->emplace_back(monitor, *rect);
    return TRUE;
}

// Returning FALSE ends the enumeration, so with two monitors the counter must stop at 1.
BOOL CALLBACK StopAtFirst(HMONITOR, HDC, LPRECT, LPARAM data)
{
    ++*reinterpret_cast<int*>(data);
    return FALSE;
}
} // namespace

TEST_F(WinUserMonitors, EnumerationAndDevices)
{
    TwoMonitors();
    std::vector<std::pair<HMONITOR, RECT>> all;
    ASSERT_TRUE(EnumDisplayMonitors(nullptr, nullptr, &Collect, reinterpret_cast<LPARAM>(&all)));
    ASSERT_EQ(2u, all.size());
    EXPECT_EQ(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTONULL), all[0].first);
    EXPECT_TRUE(Same(RECT{1920, 0, 3200, 1024}, all[1].second));

    // A clip keeps the monitors it meets, each clipped.
    RECT clip = {2000, 10, 2100, 20};
    std::vector<std::pair<HMONITOR, RECT>> clipped;
    EnumDisplayMonitors(nullptr, &clip, &Collect, reinterpret_cast<LPARAM>(&clipped));
    ASSERT_EQ(1u, clipped.size());
    // The clip lies wholly inside the second monitor, so the rectangle handed over is the clip
    // itself and the primary is skipped.
    EXPECT_TRUE(Same(clip, clipped[0].second));

    int calls = 0;
    EnumDisplayMonitors(nullptr, nullptr, &StopAtFirst, reinterpret_cast<LPARAM>(&calls));
    EXPECT_EQ(1, calls);

    DISPLAY_DEVICEW device = {};
    device.cb = sizeof(device);
    DWORD count = 0;
    // The count doubles as the device index: 0 and 1 answer, index 2 is refused and ends the loop,
    // leaving the number of devices.
    while (EnumDisplayDevicesW(nullptr, count, &device, 0))
    {
        EXPECT_NE(0u, device.StateFlags & DISPLAY_DEVICE_ATTACHED_TO_DESKTOP);
        // Only the device at index 0 may carry the primary flag.
        EXPECT_EQ(count == 0, (device.StateFlags & DISPLAY_DEVICE_PRIMARY_DEVICE) != 0);
        ++count;
    }
    EXPECT_EQ(2u, count);
    device.cb = 10;
    EXPECT_FALSE(EnumDisplayDevicesW(nullptr, 0, &device, 0));
}

namespace
{
// Records what the handler was given. The strings are copies, so they can be checked after
// MessageBoxW has returned.
struct BoxLog
{
    std::u16string text, caption;
    UINT type = 0;
    int calls = 0;
};

int Answer(HWND, LPCWSTR text, LPCWSTR caption, UINT type, void* context)
{
    BoxLog* log = static_cast<BoxLog*>(context);
    log->text = text;
    log->caption = caption;
    log->type = type;
    ++log->calls;
    // A fixed answer that differs from the default button of MB_YESNO, so a result of IDNO shows
    // that the handler was asked.
    return IDNO;
}
} // namespace

TEST(WinUserMessageBox, AnsweredByTheInstalledHandler)
{
    BoxLog log;
    PLATFORM_MESSAGEBOX_PROC old = PlatformSetMessageBoxHandler(&Answer, &log);
    EXPECT_EQ(IDNO, MessageBoxW(nullptr, u"Save changes?", u"Varnica", MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(1, log.calls);
    EXPECT_EQ(u"Save changes?", log.text);
    EXPECT_EQ(u"Varnica", log.caption);
    EXPECT_EQ((UINT)(MB_YESNO | MB_ICONQUESTION), log.type);
    // The log is a local of this test, so the handler pointing at it must be replaced before the
    // test returns.
    PlatformSetMessageBoxHandler(old, nullptr);
}

TEST(WinUserMessageBox, DefaultButtonWithoutHandler)
{
    PLATFORM_MESSAGEBOX_PROC old = PlatformSetMessageBoxHandler(nullptr, nullptr);
    struct
    {
        UINT type;
        int answer;
    } cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_RETRYCANCEL, IDRETRY},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
    };
    // The default button flag picks by position: the third of Yes, No, Cancel is Cancel, and the
    // second of Abort, Retry, Ignore is Retry. Without a flag it is the first.
    for (const auto& c : cases)
        EXPECT_EQ(c.answer, PlatformMessageBoxDefaultButton(c.type)) << c.type;
    // With no handler the box is written to stderr as caption and text, and the default button is
    // the answer. Capturing begins just before the call so that only its output is searched.
    testing::internal::CaptureStderr();
    EXPECT_EQ(IDYES, MessageBoxW(nullptr, u"Text", u"Caption", MB_YESNO));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, err.find("Caption: Text"));
    PlatformSetMessageBoxHandler(old, nullptr);
}

// The owner must be a window: a dead or made-up handle is refused before anything is shown.
TEST(WinUserMessageBox, OwnerMustBeAWindow)
{
    BoxLog log;
    PLATFORM_MESSAGEBOX_PROC old = PlatformSetMessageBoxHandler(&Answer, &log);
    HWND window = reinterpret_cast<HWND>(0x5F0E0010);
    // Cleared first, so that the error read below must come from the refused call.
    SetLastError(0);
    EXPECT_EQ(0, MessageBoxW(window, u"Text", u"Caption", MB_OK));
    EXPECT_EQ((DWORD)ERROR_INVALID_WINDOW_HANDLE, GetLastError());
    EXPECT_EQ(0, log.calls);
    // Registering the same handle value to a thread is enough to make it a window, and the call
    // that was refused now reaches the handler.
    ASSERT_TRUE(PlatformRegisterWindowThread(window, GetCurrentThreadId()));
    EXPECT_EQ(IDNO, MessageBoxW(window, u"Text", u"Caption", MB_YESNO));
    EXPECT_EQ(1, log.calls);
    // Takes the made-up handle back out, so that later tests do not find it registered.
    PlatformUnregisterWindow(window);
    PlatformSetMessageBoxHandler(old, nullptr);
}

TEST(NonClientMetrics, TheFixedFontsComeInBothSizesAndOtherSizesAreRefused)
{
    NONCLIENTMETRICSW metrics{};
    // Each row: the record's size; whether the call answers.
    struct Row
    {
        UINT size;
        // The record four bytes shorter is the older layout, which ends before iPaddedBorderWidth;
        // both layouts are accepted.
        bool ok;
    } rows[] = {{sizeof(NONCLIENTMETRICSW), true}, {sizeof(NONCLIENTMETRICSW) - 4, true}, {100, false}, {0, false}};
    for (const Row& row : rows)
    {
        // The fill must come before cbSize is set, since it overwrites the whole record. It also
        // makes a field the call did not write recognisable.
        memset(&metrics, 0xCC, sizeof(metrics));
        metrics.cbSize = row.size;
        EXPECT_EQ(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, row.size, &metrics, 0) != FALSE, row.ok) << row.size;
        if (!row.ok) continue;
        EXPECT_EQ(std::u16string(metrics.lfMenuFont.lfFaceName), u"Segoe UI");
        // A negative height asks for the character height: 9 points at 96 dpi are 9 * 96 / 72 = 12
        // pixels.
        EXPECT_EQ(metrics.lfMenuFont.lfHeight, -12);
        EXPECT_EQ(metrics.lfStatusFont.lfWeight, 400);
        EXPECT_EQ(metrics.lfMessageFont.lfCharSet, 1);
        // Only the full record has room for this last field, so only there must the fill pattern
        // be gone.
        if (row.size == sizeof(NONCLIENTMETRICSW))
        {
            EXPECT_NE(metrics.iPaddedBorderWidth, (int)0xCCCCCCCC);
        }
    }
    metrics.cbSize = sizeof(metrics);
    // The record's own size is right here, but the size argument of 200 is not, and that alone
    // must refuse the call.
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 200, &metrics, 0));
}
