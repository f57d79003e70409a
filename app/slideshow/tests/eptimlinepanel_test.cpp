// The timeline bar's window class: named by its four values, each in hexadecimal at the full
// width of a handle, and registered once for every bar of the program.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/slideshow/eptimlinepanel.h"
#include "platform/testing/uidriver.h"

namespace
{
std::u16string Hex(uintptr_t v)
{
    const char16_t* digits = u"0123456789abcdef";
    std::u16string s;
    do
    {
        s.insert(s.begin(), digits[v & 0xF]);
        v >>= 4;
    } while (v);
    return s;
}

std::vector<std::u16string> Fields(const std::u16string& name)
{
    std::vector<std::u16string> out;
    size_t start = 0;
    for (size_t at; (at = name.find(u':', start)) != std::u16string::npos; start = at + 1)
        out.push_back(name.substr(start, at - start));
    out.push_back(name.substr(start));
    return out;
}
} // namespace

TEST(TimelineBar, TheClassIsNamedByItsValuesInFullHexadecimal)
{
    const std::u16string name = epTimlinePanel::BarClassName().GetString();
    const std::vector<std::u16string> f = Fields(name);
    ASSERT_EQ(f.size(), 5u) << std::string(name.begin(), name.end());
    EXPECT_EQ(f[0], u"es_timline_bar");
    EXPECT_EQ(f[1], Hex((uintptr_t)AfxGetInstanceHandle()));
    EXPECT_EQ(f[2], u"8") << "CS_DBLCLKS";
    EXPECT_EQ(f[3], Hex((uintptr_t)::LoadCursorW(nullptr, IDC_ARROW)));
    EXPECT_EQ(f[4], u"10") << "the 3-D face's brush, 16";
    // A handle above 4 GiB keeps its high half.
    EXPECT_EQ(Hex((uintptr_t)0x123456789ABCull), u"123456789abc");
}

TEST(TimelineBar, TwoBarsShareOneClassRegisteredOnce)
{
    ui::Session session;
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, u"bars", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400), nullptr, nullptr, 0, nullptr));
    epTimlinePanel first, second;
    ASSERT_TRUE(first.Create(frame));
    // The second finds the class by its name; registering it again would fail and throw.
    ASSERT_NO_THROW(EXPECT_TRUE(second.Create(frame)));
    WCHAR cls[128] = {};
    ::GetClassNameW(first.GetPanelWnd()->GetSafeHwnd(), cls, 128);
    EXPECT_EQ(std::u16string(cls), std::u16string(epTimlinePanel::BarClassName().GetString()));
    ::GetClassNameW(second.GetPanelWnd()->GetSafeHwnd(), cls, 128);
    EXPECT_EQ(std::u16string(cls), std::u16string(epTimlinePanel::BarClassName().GetString()));
    EXPECT_EQ(first.GetDockSite(), frame);
    EXPECT_TRUE(::IsWindow(first.GetTimeLine()->GetSafeHwnd()));
    EXPECT_EQ(::GetParent(first.GetTimeLine()->GetSafeHwnd()), first.GetPanelWnd()->GetSafeHwnd());
    frame->DestroyWindow();
}

TEST(TimelineBar, ItsShownSideAndANewLookRedrawTheTimeline)
{
    ui::Session session;
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, u"bar", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400), nullptr, nullptr, 0, nullptr));
    epTimlinePanel bar;
    ASSERT_TRUE(bar.Create(frame));
    struct Case
    {
        BOOL shown;
        int extent;
        DWORD side, want;
    } cases[] = {
        {FALSE, 120, 0x1000, 0}, {TRUE, 0, 0x1000, 0}, {TRUE, 120, 0x1000, 0x1000}, {TRUE, 1, 0x8000, 0x8000},
    };
    for (const Case& c : cases)
    {
        bar.ShowBar(c.shown, TRUE);
        bar.m_nExtent = c.extent;
        bar.SetAlignment(c.side);
        EXPECT_EQ(bar.GetShownSide(), c.want) << c.shown << " " << c.extent;
    }
    const int drops = bar.GetTimeLine()->GetCacheDrops();
    EXPECT_TRUE(bar.OnXMessage(3, 0, 0));
    EXPECT_GT(bar.GetTimeLine()->GetCacheDrops(), drops) << "a new look drops the timeline's picture";
    const int after = bar.GetTimeLine()->GetCacheDrops();
    EXPECT_TRUE(bar.OnXMessage(1, 0, 0));
    EXPECT_EQ(bar.GetTimeLine()->GetCacheDrops(), after) << "another notice leaves it";
    frame->DestroyWindow();
}
