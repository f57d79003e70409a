// New system colours: the table and the system brushes take them, every top-level window is
// told (its children are not: that is the framework's to pass on) and repainted; a bad request
// changes nothing and tells nobody.
#include "platform/user/include/winsyscolorchange.h"
#include "spy.h"
#include "winsyscolortable.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

namespace
{

class SysColours : public spy::Fixture
{
protected:
    void SetUp() override
    {
        spy::Fixture::SetUp();
        for (int i = 0; i < PlatformSysColorCount(); ++i)
        {
            m_indices.push_back(i);
            m_saved.push_back(GetSysColor(i));
        }
    }
    void TearDown() override
    {
        SetSysColors((int)m_indices.size(), m_indices.data(), m_saved.data());
        spy::Fixture::TearDown();
    }
    int Told(HWND hwnd) const
    {
        int n = 0;
        for (const spy::Entry& e : spy::Log())
            if (e.hwnd == hwnd && e.msg == WM_SYSCOLORCHANGE) ++n;
        return n;
    }

private:
    std::vector<INT> m_indices;
    std::vector<COLORREF> m_saved;
};

} // namespace

TEST_F(SysColours, NewColoursReachTheTableTheKeptBrushesAndEveryTopLevelWindow)
{
    HWND top = spy::Shown(100, 100, 200, 120);
    HWND other = spy::Shown(400, 100, 200, 120);
    HWND child = spy::Create(WS_CHILD | WS_VISIBLE, 10, 10, 50, 30, top);
    made = {top, other, child};
    spy::Pump();
    spy::Log().clear();
    HBRUSH kept = GetSysColorBrush(COLOR_WINDOW);
    ASSERT_NE(kept, nullptr);

    const INT elements[] = {COLOR_WINDOW, COLOR_BTNFACE};
    const COLORREF values[] = {RGB(10, 20, 30), RGB(200, 100, 50)};
    ASSERT_TRUE(SetSysColors(2, elements, values));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(10, 20, 30));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(200, 100, 50));
    // The brush already handed out draws in the new colour, and stays the system's.
    LOGBRUSH lb{};
    ASSERT_EQ(GetObjectW(kept, sizeof lb, &lb), (int)sizeof lb);
    EXPECT_EQ(lb.lbColor, RGB(10, 20, 30));
    EXPECT_EQ(GetSysColorBrush(COLOR_WINDOW), kept);
    // Sent at once to each top-level window, once; not to the child.
    EXPECT_EQ(Told(top), 1);
    EXPECT_EQ(Told(other), 1);
    EXPECT_EQ(Told(child), 0);
    RECT due{};
    EXPECT_TRUE(GetUpdateRect(top, &due, FALSE)) << "the shown window is painted again";
    EXPECT_EQ(due.right - due.left, 200);
}

TEST_F(SysColours, ABadRequestChangesNothingAndTellsNobody)
{
    HWND top = spy::Shown(100, 100, 200, 120);
    made = {top};
    spy::Pump();
    spy::Log().clear();
    const COLORREF before = GetSysColor(COLOR_WINDOW);
    const INT good[] = {COLOR_WINDOW};
    const INT mixed[] = {COLOR_WINDOW, -1};
    const INT past[] = {PlatformSysColorCount()};
    const COLORREF values[] = {RGB(1, 2, 3), RGB(4, 5, 6)};
    const struct
    {
        int count;
        const INT* elements;
        const COLORREF* values;
    } cases[] = {
        {0, good, values}, {1, nullptr, values}, {1, good, nullptr}, {2, mixed, values}, {1, past, values},
    };
    for (const auto& c : cases)
    {
        SetLastError(0);
        EXPECT_FALSE(SetSysColors(c.count, c.elements, c.values));
        EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
        EXPECT_EQ(GetSysColor(COLOR_WINDOW), before);
    }
    EXPECT_EQ(Told(top), 0);
}
