// The search progress window: hidden for the run's first second on the program clock, then a
// bar and a count that follow the spider, a count text written only when the count changes,
// and a Stop button that stops the spider and stays disabled.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <string>

#include "app/dialogs/text/tests/parafixture.h"
#include "app/find/epdlgsearchprogress.h"
#include "document/edit/esspider.h"
#include "platform/testing/uidriver.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
class SearchProgressTest : public paratest::DialogTest
{
protected:
    SearchProgressTest() : DialogTest({}) {}
    // The run's timer started and the program clock moved on by ms.
    void RunFor(epDlgSearchProgress& window, DWORD ms)
    {
        window.StartTimer();
        session.Advance(ms);
        session.PumpUntilIdle();
    }
    std::u16string CountText(epDlgSearchProgress& window)
    {
        WCHAR text[128] = {};
        ::GetDlgItemTextW(window.m_hWnd, IDC_SEARCH_PROGRESS_TEXT, text, 128);
        return text;
    }
    // The share of the bar drawn in the highlight colour, on the window's picture.
    int FilledPixels(epDlgSearchProgress& window)
    {
        const ui::Image shot = session.Snapshot(window.m_hWnd);
        RECT bar{};
        ::GetWindowRect(::GetDlgItem(window.m_hWnd, IDC_SEARCH_PROGRESS_BAR), &bar);
        RECT frame{};
        ::GetWindowRect(window.m_hWnd, &frame);
        const COLORREF h = ::GetSysColor(COLOR_HIGHLIGHT);
        const DWORD argb = 0xFF000000u | (DWORD)GetRValue(h) << 16 | (DWORD)GetGValue(h) << 8 | GetBValue(h);
        return shot.Count(argb, bar.left - frame.left, bar.top - frame.top, bar.right - frame.left, bar.bottom - frame.top);
    }
};
} // namespace

TEST_F(SearchProgressTest, TheWindowShowsOnlyAfterOneSecond)
{
    // (milliseconds the run lasts, shown)
    const std::pair<DWORD, bool> cases[] = {{999, false}, {1001, true}, {300, false}, {2600, true}};
    for (const auto& [lasts, shown] : cases)
    {
        SCOPED_TRACE(lasts);
        esSpider spider;
        epDlgSearchProgress window(&spider);
        ASSERT_TRUE(window.CreateHidden(nullptr));
        RunFor(window, lasts);
        EXPECT_EQ(window.IsShown() != FALSE, shown);
        EXPECT_EQ(::IsWindowVisible(window.m_hWnd) != FALSE, shown);
        window.EndProgress();
        EXPECT_FALSE(::IsWindow(window.m_hWnd));
    }
}

TEST_F(SearchProgressTest, TheBarFollowsTheSpiderAndAnEmptyRunShowsNone)
{
    esSpider spider;
    epDlgSearchProgress window(&spider);
    ASSERT_TRUE(window.CreateHidden(nullptr));
    RunFor(window, 1600);
    ASSERT_TRUE(window.IsShown());
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(window.m_hWnd, IDC_SEARCH_PROGRESS_BAR)));
    // No lines counted: an empty bar.
    spider.m_nTotalLines = 0;
    window.Redraw();
    EXPECT_EQ(FilledPixels(window), 0);
    // Lines to search but none searched yet: still empty.
    spider.m_nTotalLines = 200;
    spider.StartProgress(0);
    RECT bar{};
    ::GetWindowRect(::GetDlgItem(window.m_hWnd, IDC_SEARCH_PROGRESS_BAR), &bar);
    window.Redraw();
    EXPECT_EQ(FilledPixels(window), 0) << "no line searched yet";
    // The first of two terms done: about half the bar.
    spider.m_nCurTerm = 1;
    spider.m_nTermCount = 2;
    window.Redraw();
    const int half = FilledPixels(window);
    const int barArea = (bar.right - bar.left) * (bar.bottom - bar.top);
    EXPECT_GT(half, barArea / 3);
    EXPECT_LT(half, barArea * 2 / 3);
    window.EndProgress();
}

TEST_F(SearchProgressTest, TheCountTextIsWrittenFirstAndThenOnlyOnChange)
{
    esSpider spider;
    epDlgSearchProgress window(&spider);
    ASSERT_TRUE(window.CreateHidden(nullptr));
    const std::u16string waiting = PlatformDialogText(u"正在搜索，请稍后...");
    EXPECT_EQ(CountText(window), waiting);
    window.StartTimer();
    window.Redraw();
    EXPECT_EQ(window.GetLastCount(), -1) << "nothing is drawn while the window is hidden";
    session.Advance(1600);
    session.PumpUntilIdle();
    window.Redraw();
    EXPECT_EQ(CountText(window), waiting + u" (0)") << "the first draw writes the count";
    // The same count again leaves the text alone.
    ::SetDlgItemTextW(window.m_hWnd, IDC_SEARCH_PROGRESS_TEXT, u"left alone");
    window.Redraw();
    EXPECT_EQ(CountText(window), u"left alone");
    spider.m_nCollected = 7;
    session.Advance(500);
    session.PumpUntilIdle();
    EXPECT_EQ(CountText(window), waiting + u" (7)") << "the timer draws the new count";
    window.EndProgress();
}

TEST_F(SearchProgressTest, StopStopsTheSpiderAndTheButtonStaysDisabled)
{
    esSpider spider;
    epDlgSearchProgress window(&spider);
    ASSERT_TRUE(window.CreateHidden(nullptr));
    RunFor(window, 1600);
    HWND stop = ::GetDlgItem(window.m_hWnd, IDC_SEARCH_PROGRESS_STOP);
    ASSERT_TRUE(::IsWindowEnabled(stop));
    EXPECT_FALSE(spider.IsStopped());
    RECT r{};
    ::GetClientRect(stop, &r);
    session.Click(stop, POINT{r.right / 2, r.bottom / 2});
    session.PumpUntilIdle();
    EXPECT_TRUE(spider.IsStopped());
    EXPECT_FALSE(::IsWindowEnabled(stop));
    for (int i = 0; i < 3; ++i)
    {
        session.Advance(500);
        session.PumpUntilIdle();
    }
    EXPECT_FALSE(::IsWindowEnabled(stop)) << "the button came back before the window ended";
    window.EndProgress();
}
