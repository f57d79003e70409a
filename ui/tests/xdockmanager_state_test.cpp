// The dock manager's saved state: the bars' records and the frame's interface options in the
// file "state" of a folder, by exact bytes, read back into the bars; a damaged or foreign file
// changes nothing.
#include <gtest/gtest.h>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include "testsupport/testsupport.h"
#include "ui/frame/xbasecontrolpanel.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xmdiframewnd.h"

namespace
{
// A bar that saves one or two values under its own keys and loads what it finds.
class StateBar : public xBaseControlPanel
{
public:
    StateBar(UINT id, LONG a, LONG b, bool two) : a(a), b(b), two(two) { SetPanelID(id); }
    void SaveState(zArray<XSTATE>& states) override
    {
        states.Add(XSTATE{GetPanelID() * 65536 + 1, a});
        if (two) states.Add(XSTATE{GetPanelID() * 65536 + 2, b});
    }
    void LoadState(zTypedMap<UINT, LONG>& states) override
    {
        states.Lookup(GetPanelID() * 65536 + 1, a);
        states.Lookup(GetPanelID() * 65536 + 2, b);
    }
    LONG a, b;
    bool two;
};

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(std::string& s, UINT v, int n)
{
    for (int i = 0; i < n; ++i) s.push_back((char)((v >> (8 * i)) & 0xFF));
}

struct Options
{
    Options() : ui(xMDIFrameWnd::m_dwUIOption), tab(xMDIFrameWnd::m_dwTabDelay), button(xMDIFrameWnd::m_dwButtonDelay) {}
    ~Options()
    {
        xMDIFrameWnd::m_dwUIOption = ui;
        xMDIFrameWnd::m_dwTabDelay = tab;
        xMDIFrameWnd::m_dwButtonDelay = button;
    }
    DWORD ui, tab, button;
};
} // namespace

TEST(DockState, TheFileHoldsTheOptionsAndEveryBarsRecordsInOrder)
{
    Options keep;
    testsupport::TempDir dir;
    const zwstr folder = dir.Path("").c_str();
    xMDIFrameWnd::m_dwUIOption = 7;
    xMDIFrameWnd::m_dwTabDelay = 150;
    xMDIFrameWnd::m_dwButtonDelay = 250;
    {
        xDockManager manager;
        auto* first = new StateBar(3, 11, -2, true);
        auto* second = new StateBar(5, 40, 0, false);
        manager.AddControlBar(first, TRUE);
        manager.AddControlBar(second, TRUE);
        manager.SaveState(folder);
    }
    std::string expected;
    Put(expected, 0x1003, 2);
    Put(expected, 7, 4);
    Put(expected, 150, 4);
    Put(expected, 250, 4);
    Put(expected, 3, 4);
    for (const auto& r : {std::pair<UINT, LONG>{3 * 65536 + 1, 11}, {3 * 65536 + 2, -2}, {5 * 65536 + 1, 40}})
    {
        Put(expected, r.first, 4);
        Put(expected, (UINT)r.second, 4);
    }
    EXPECT_EQ(Bytes(dir.Native("state")), expected);

    // Read back into new bars; the options come back too.
    xMDIFrameWnd::m_dwUIOption = 3;
    xMDIFrameWnd::m_dwTabDelay = 1;
    xDockManager manager;
    auto* first = new StateBar(3, 0, 0, true);
    auto* second = new StateBar(5, 0, 0, false);
    manager.AddControlBar(first, TRUE);
    manager.AddControlBar(second, TRUE);
    manager.LoadState(folder);
    EXPECT_EQ(first->a, 11);
    EXPECT_EQ(first->b, -2);
    EXPECT_EQ(second->a, 40);
    EXPECT_EQ(xMDIFrameWnd::m_dwUIOption, 7u);
    EXPECT_EQ(xMDIFrameWnd::m_dwTabDelay, 150u);
}

TEST(DockState, AMissingForeignOrCutFileChangesNothing)
{
    Options keep;
    testsupport::TempDir dir;
    const zwstr folder = dir.Path("").c_str();
    std::string whole;
    Put(whole, 0x1003, 2);
    Put(whole, 9, 4);
    Put(whole, 99, 4);
    Put(whole, 99, 4);
    Put(whole, 1, 4);
    Put(whole, 3 * 65536 + 1, 4);
    Put(whole, 77, 4);
    std::string foreign = whole;
    foreign[0] = 0x02;
    const std::string files[] = {std::string(), foreign, whole.substr(0, whole.size() - 1), whole.substr(0, 12)};
    for (size_t i = 0; i <= std::size(files); ++i)
    {
        SCOPED_TRACE(i);
        if (i < std::size(files))
        {
            std::ofstream out(dir.Native("state"), std::ios::binary | std::ios::trunc);
            out << files[i];
        }
        else
            std::remove(dir.Native("state").c_str());
        xMDIFrameWnd::m_dwUIOption = 3;
        xDockManager manager;
        auto* bar = new StateBar(3, 5, 6, true);
        manager.AddControlBar(bar, TRUE);
        manager.LoadState(folder);
        EXPECT_EQ(bar->a, 5);
        EXPECT_EQ(xMDIFrameWnd::m_dwUIOption, 3u);
    }
    // The whole file does change them.
    std::ofstream(dir.Native("state"), std::ios::binary | std::ios::trunc) << whole;
    xDockManager manager;
    auto* bar = new StateBar(3, 5, 6, true);
    manager.AddControlBar(bar, TRUE);
    manager.LoadState(folder);
    EXPECT_EQ(bar->a, 77);
    EXPECT_EQ(bar->b, 6) << "an absent key keeps its value";
    EXPECT_EQ(xMDIFrameWnd::m_dwUIOption, 9u);
}

namespace
{
// A state file's bytes: the version word, the three options (9, 99, 98), the count, then the
// records as (key, value) pairs.
std::string StateFile(UINT version, UINT count, std::initializer_list<std::pair<UINT, LONG>> records)
{
    std::string s;
    Put(s, version, 2);
    Put(s, 9, 4);
    Put(s, 99, 4);
    Put(s, 98, 4);
    Put(s, count, 4);
    for (const auto& r : records)
    {
        Put(s, r.first, 4);
        Put(s, (UINT)r.second, 4);
    }
    return s;
}
} // namespace

// Damaged files: the count is believed only as far as whole records follow it, a cut header or
// a foreign version changes nothing, and a file without one whole record changes nothing either.
TEST(DockState, ADamagedFileChangesNothingOrTakesOnlyItsWholeRecords)
{
    Options keep;
    testsupport::TempDir dir;
    const zwstr folder = dir.Path("").c_str();
    const UINT a = 3 * 65536 + 1, b = 3 * 65536 + 2;
    const std::string two = StateFile(0x1003, 2, {{a, 11}, {b, 12}});
    struct Case
    {
        const char* name;
        std::string bytes;
        bool options; // the options 9, 99, 98 are taken
        LONG a, b;    // what the bar holds after the load (5 and 6 before)
    } cases[] = {
        {"whole", two, true, 11, 12},
        {"version 0x1002", StateFile(0x1002, 2, {{a, 11}, {b, 12}}), false, 5, 6},
        {"version byte-swapped", StateFile(0x0310, 2, {{a, 11}, {b, 12}}), false, 5, 6},
        {"header cut", two.substr(0, 17), false, 5, 6},
        {"count lies high", StateFile(0x1003, 1000, {{a, 11}, {b, 12}}), true, 11, 12},
        {"count lies huge", StateFile(0x1003, 0xFFFFFFFF, {{a, 11}}), true, 11, 6},
        {"second record cut", two.substr(0, two.size() - 1), true, 11, 6},
        {"first record cut", two.substr(0, 18 + 7), false, 5, 6},
        {"count lies low", StateFile(0x1003, 1, {{a, 11}, {b, 12}}), true, 11, 6},
        {"count zero, records after it", StateFile(0x1003, 0, {{a, 11}}), false, 5, 6},
        {"a key twice keeps the first", StateFile(0x1003, 2, {{a, 11}, {a, 40}}), true, 11, 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        {
            std::ofstream out(dir.Native("state"), std::ios::binary | std::ios::trunc);
            out << c.bytes;
        }
        xMDIFrameWnd::m_dwUIOption = 3;
        xMDIFrameWnd::m_dwTabDelay = 150;
        xMDIFrameWnd::m_dwButtonDelay = 250;
        xDockManager manager;
        auto* bar = new StateBar(3, 5, 6, true);
        manager.AddControlBar(bar, TRUE);
        manager.LoadState(folder);
        EXPECT_EQ(bar->a, c.a);
        EXPECT_EQ(bar->b, c.b);
        EXPECT_EQ(xMDIFrameWnd::m_dwUIOption, c.options ? 9u : 3u);
        EXPECT_EQ(xMDIFrameWnd::m_dwTabDelay, c.options ? 99u : 150u);
        EXPECT_EQ(xMDIFrameWnd::m_dwButtonDelay, c.options ? 98u : 250u);
    }
}
