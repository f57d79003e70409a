// The font combos of the dialogs and the face list's preview painter: the sheet's grid, the
// painter's states (a sheet that cannot be made, a painter that never ends), the sheet's cells
// against names drawn directly, selection by name and character set, the recent entries, typed
// and shown sizes, and the painted sheet kept as a picture.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/zsystem.h"
#include "document/exam/esdialog.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/testing/dialogmanager_fixture.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xfontcombobox.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/tests/recordinghost.h"
#include "ui/tests/uifixture.h"

namespace
{
// A font list of the test's faces, ids 0, 1, 2...
std::unique_ptr<esFontList> MakeList(std::initializer_list<const char16_t*> faces)
{
    auto list = std::make_unique<esFontList>();
    WORD id = 0;
    for (const char16_t* face : faces)
        if (esFontItem* item = list->AddFont(face, u"", DEFAULT_CHARSET, 0, 4)) item->SetFontID(id++);
    return list;
}

// Waits in real time for the painter to leave state -1 (it runs on its own thread).
bool WaitFinished(const xFontNameMap& map)
{
    for (int i = 0; i < 2000 && map.GetState() == -1; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return map.GetState() == 1;
}

// A painter that never finishes until told.
class StuckMap : public xFontNameMap
{
public:
    StuckMap() : xFontNameMap(TRUE) {}
    ~StuckMap() override { release = true; }
    std::atomic<bool> release{false};

protected:
    void PaintSheet() override
    {
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

class FontCombos : public ::testing::Test
{
protected:
    void SetUp() override
    {
        globalData.UpdateFonts();
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                    CRect(0, 0, 400, 300), nullptr, 0));
    }
    void TearDown() override
    {
        parent.DestroyWindow();
        CWnd::DeleteTempMap();
    }
    static constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;

    uitest::UserFolders folders;
    ui::Session session;
    CWnd parent;
};

} // namespace

TEST(FontNameMap, TheSheetsGridFollowsTheCellsProportion)
{
    const struct
    {
        int count, cx, cy, columns, rows;
    } table[] = {
        {100, 180, 26, 4, 27}, // a = 6: r = (int)sqrt(700) + 1
        {3, 180, 26, 1, 3},    // r = 5 is not below 3
        {1, 180, 26, 1, 1},   {0, 180, 26, 1, 0},
        {100, 0, 26, 10, 11}, // a narrow list: a = 0, r = 11
        {100, 180, 0, 1, 100}, // no cell height: one column
    };
    for (const auto& row : table)
    {
        int columns = -1, rows = -1;
        xFontNameMap::CalcGrid(row.count, row.cx, row.cy, columns, rows);
        EXPECT_EQ(columns, row.columns) << row.count << " " << row.cx << "x" << row.cy;
        EXPECT_EQ(rows, row.rows) << row.count << " " << row.cx << "x" << row.cy;
        EXPECT_GE((long long)columns * rows, row.count);
    }
    // Font id 30 of 100 lies in column 30 / 27 = 1, row 30 % 27 = 3.
    int columns = 0, rows = 0;
    xFontNameMap::CalcGrid(100, 180, 26, columns, rows);
    EXPECT_EQ(30 / rows, 1);
    EXPECT_EQ(30 % rows, 3);
}

TEST_F(FontCombos, ASheetThatCannotBeMadeStillEndsThePainterAndTheListDrawsDirectly)
{
    auto list = MakeList({u"DejaVu Sans", u"DejaVu Serif"});
    xFontNameMap map(TRUE);
    map.Start(180, 26);
    EXPECT_EQ(map.GetState(), 0) << "nothing starts without a list";
    map.SetFontList(list.get());
    map.Start(-zPixel(18), zPixel(26)); // a list narrower than the cell's margin
    ASSERT_TRUE(WaitFinished(map));
    EXPECT_EQ(map.GetSheet(), nullptr);
    const ULONGLONG before = ::GetTickCount64();
    map.Close();
    EXPECT_LT(::GetTickCount64() - before, 20u) << "no wait once finished";
    map.Start(180, 26);
    EXPECT_EQ(map.GetState(), 1) << "it never starts again";
    // Before painting the first list stays; after it a later one replaces it.
    auto later = MakeList({u"DejaVu Serif"});
    map.SetFontList(later.get());
    EXPECT_EQ(map.GetFontList(), later.get());
    map.SetFontList(nullptr);
    EXPECT_EQ(map.GetFontList(), later.get());
    xFontNameMap idle;
    idle.SetFontList(list.get());
    idle.SetFontList(later.get());
    EXPECT_EQ(idle.GetFontList(), list.get()) << "the first list is the one to paint";

    // Without a sheet each entry is drawn directly.
    testsupport::DibSurface surface(200, 26);
    surface.Fill(0xFFFF00FF);
    CDC wrap;
    wrap.Attach(surface.dc());
    map.DrawFont(list->GetFirstItem(), &wrap, RECT{0, 0, 200, 26});
    wrap.Detach();
    const COLORREF back = xVisualManager::GetInstance()->GetColor(19);
    EXPECT_EQ(surface.Count(0xFFFF00FF, 0, 0, 200, 26), 0) << "the whole cell is painted";
    const DWORD ground = 0xFF000000u | (GetRValue(back) << 16) | (GetGValue(back) << 8) | GetBValue(back);
    EXPECT_GT(200 * 26 - surface.Count(ground, 20, 0, 200, 26) - 20 * 26, 30) << "the name is drawn";
}

TEST_F(FontCombos, ClosingWaitsAtMostItsTimeOutForAPainterThatNeverEnds)
{
    auto list = MakeList({u"DejaVu Sans"});
    StuckMap map;
    map.SetFontList(list.get());
    map.Start(180, 26);
    EXPECT_EQ(map.GetState(), -1);
    const ULONGLONG before = ::GetTickCount64(); // the session's manual clock
    map.Close();
    const ULONGLONG waited = ::GetTickCount64() - before;
    EXPECT_GE(waited, xFontNameMap::kCloseTimeout);
    EXPECT_LT(waited, xFontNameMap::kCloseTimeout + 100);
    EXPECT_EQ(map.GetState(), 1) << "no painting starts later";
    EXPECT_EQ(map.GetSheet(), nullptr);
}

// The sheet's cells are the names the list would draw itself; kept as a picture.
TEST_F(FontCombos, TheSheetsCellsAreTheNamesDrawnDirectly)
{
    auto list = MakeList({u"DejaVu Sans", u"DejaVu Serif", u"DejaVu Sans Mono", u"Not A Face"});
    const int cx = 180, cy = zPixel(26);
    xFontNameMap painted(TRUE);
    painted.SetFontList(list.get());
    painted.Start(cx, cy);
    ASSERT_TRUE(WaitFinished(painted));
    ASSERT_NE(painted.GetSheet(), nullptr);
    EXPECT_EQ(painted.GetColumns(), 1);
    EXPECT_EQ(painted.GetRows(), 4);
    xFontNameMap direct; // never started: draws every entry itself

    testsupport::DibSurface surface(cx * 2, cy * 4);
    surface.Fill(0xFFFF00FF);
    CDC wrap;
    wrap.Attach(surface.dc());
    int row = 0;
    for (esFontItem* item = list->GetFirstItem(); item; item = item->m_pNext, ++row)
    {
        painted.DrawFont(item, &wrap, RECT{0, row * cy, cx, (row + 1) * cy});
        direct.DrawFont(item, &wrap, RECT{cx, row * cy, cx * 2, (row + 1) * cy});
    }
    wrap.Detach();
    int differ = 0;
    for (int y = 0; y < cy * 4; ++y)
        for (int x = 0; x < cx; ++x)
            differ += surface.Pixel(x, y) != surface.Pixel(cx + x, y);
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(surface.Count(0xFFFF00FF, 0, 0, cx * 2, cy * 4), 0);
    EXPECT_GT(surface.CountNot(surface.Pixel(cx - 1, 0)), 400) << "names are drawn";

    // The sheet itself, as the drop list shows it over the installed faces.
    const std::string dir = std::string(VARNICA_BUILD_DIR) + "/test-output";
    ::mkdir(dir.c_str(), 0755);
    testsupport::DibSurface sheet(painted.GetColumns() * cx, painted.GetRows() * cy);
    HDC sheetDc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ was = ::SelectObject(sheetDc, painted.GetSheet()->GetSafeHandle());
    ::BitBlt(sheet.dc(), 0, 0, sheet.width(), sheet.height(), sheetDc, 0, 0, SRCCOPY);
    ::SelectObject(sheetDc, was);
    ::DeleteDC(sheetDc);
    EXPECT_TRUE(sheet.SavePng(dir + "/font-sheet.png"));
}

TEST_F(FontCombos, SelectFontMatchesTheNameAndTheCharacterSetUnlessTheDefaultSet)
{
    xFontComboBox box;
    ASSERT_TRUE(box.Create(kStyle, CRect(10, 10, 200, 200), &parent, 101));
    box.AddFont(new esFontDesc(u"DejaVu Sans", u"", 0, 0, 4));
    box.AddFont(new esFontDesc(u"DejaVu Serif", u"", 134, 0, 4));
    box.AddFont(new esFontDesc(u"DejaVu Serif", u"", 0, 0, 4));
    ASSERT_EQ(box.GetCount(), 3);
    const struct
    {
        const char16_t* name;
        BYTE charset;
        int result, selected;
    } table[] = {
        {u"DejaVu Serif", 1, 1, 1},   // any set: the first of the name
        {u"DejaVu Serif", 0, 0, 1},   // the selection already has the name
        {u"DejaVu Sans", 0, 1, 0},    // set 0 exactly
        {u"DejaVu Serif", 0, 1, 2},   // only the entry of set 0
        {u"DejaVu Sans", 134, 0, 2},  // no entry of that set: nothing changes
        {u"Nothing", 1, 0, 2},
    };
    for (const auto& row : table)
    {
        EXPECT_EQ(box.SelectFont(row.name, row.charset), row.result) << testsupport::U8(row.name);
        EXPECT_EQ(box.GetCurSel(), row.selected) << testsupport::U8(row.name);
    }
    ASSERT_NE(box.GetSelFont(), nullptr);
    EXPECT_EQ(box.GetSelFont()->GetCharSet(), 0);

    // By a whole description: equal in every field.
    esFontDesc serif134(u"DejaVu Serif", u"", 134, 0, 4), mono(u"DejaVu Sans Mono", u"", 0, 0, 4);
    EXPECT_EQ(box.SelectFont(&serif134), 1);
    EXPECT_EQ(box.GetCurSel(), 1);
    EXPECT_EQ(box.SelectFont(&mono), 0);
    EXPECT_EQ(box.GetCurSel(), 1);

    // The entries own their descriptions in dialog mode; CleanUp empties the list.
    EXPECT_LT(box.CompareItem(0, 1), 0);
    EXPECT_GT(box.CompareItem(1, 0), 0);
    EXPECT_EQ(box.CompareItem(-1, 0), -1);
    EXPECT_EQ(box.CompareItem(0, -1), 1);
    box.CleanUp();
    EXPECT_EQ(box.GetCount(), 0);
    EXPECT_EQ(box.GetSelFont(), nullptr);
    box.DestroyWindow();
}

TEST_F(FontCombos, TheToolbarFaceBoxKeepsItsStampAndRemovesItsRecentEntries)
{
    xFontComboBoxEx box;
    EXPECT_EQ(box.CheckModifier(5), 1);
    EXPECT_EQ(box.CheckModifier(5), 0);
    EXPECT_EQ(box.CheckModifier(6), 1);
    ASSERT_TRUE(box.Create(kStyle | CBS_OWNERDRAWVARIABLE, CRect(10, 10, 200, 200), &parent, 102));
    EXPECT_EQ(box.Setup(7, 1, 0), 0) << "toolbar mode owns nothing";
    auto list = MakeList({u"DejaVu Sans", u"DejaVu Serif", u"DejaVu Sans Mono"});
    for (const char16_t* recent : {u"DejaVu Serif", u"DejaVu Sans", u"DejaVu Sans Mono"})
        box.AddString(recent);
    box.SetRecentFontCount(3);
    for (esFontItem* item = list->GetFirstItem(); item; item = item->m_pNext)
        box.SetItemDataPtr(box.AddString(item->GetDisplayName()), static_cast<esFontDesc*>(item));
    ASSERT_EQ(box.GetCount(), 6);
    box.RemoveRecentItems();
    EXPECT_EQ(box.GetRecentFontCount(), 0);
    ASSERT_EQ(box.GetCount(), 3);
    EXPECT_EQ(box.GetItemFont(0), list->GetFirstItem());
    box.OnDrawdownListBox();
    EXPECT_EQ(box.GetCurSel(), 0) << "the list opens on its first entry";
    box.DestroyWindow();
}

TEST_F(FontCombos, TypedSizesAreReadInHundredthsWithTheirMessages)
{
    const struct
    {
        const char16_t* text;
        int size;
        WORD message; // 0: none
    } table[] = {
        {u"12", 1200, 0},   {u"10.5", 1050, 0},   {u"10.25", 1025, 0}, {u"10.255", 1025, 0},
        {u"4", -1, 1003},   {u"1x", -1, 1004},    {u"1.2.3", -1, 1004}, {u"", -2, 0},
        {u"201", -1, 1003}, {u"200", 20000, 0},   {u"5", 500, 0},
    };
    for (const auto& row : table)
    {
        uitest::RecordingMessages messages;
        EXPECT_EQ(xFontSizeComboBox::GetFontSize(row.text, TRUE), row.size) << testsupport::U8(row.text);
        if (row.message)
            EXPECT_EQ(messages.Numbers(), std::vector<WORD>{row.message}) << testsupport::U8(row.text);
        else
            EXPECT_TRUE(messages.shown.empty()) << testsupport::U8(row.text);
    }
    // A named size of the table reads as its size.
    std::vector<std::pair<int, std::u16string>> entries;
    esFont::EnumFontSize([&](int size, const WCHAR* name) { entries.emplace_back(size, name); });
    ASSERT_FALSE(entries.empty());
    for (const auto& [size, name] : entries)
        EXPECT_EQ(xFontSizeComboBox::GetFontSize(name.c_str(), FALSE), size) << testsupport::U8(name.c_str());
}

TEST_F(FontCombos, TheSizeBoxSelectsATableSizeAndShowsAnyOtherAsText)
{
    xFontSizeComboBox box;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(10, 10, 100, 200), &parent, 103));
    ASSERT_EQ(box.GetCount(), esFont::EnumFontSize(nullptr)) << "filled from the size table at creation";
    box.SetWindowText(u"12");
    box.SetFontSize(1200);
    EXPECT_EQ(box.GetCurSel(), -1) << "the field already reads 12: nothing changes";
    box.SetFontSize(1234);
    EXPECT_EQ(box.GetCurSel(), -1);
    CString text;
    box.GetWindowText(text);
    EXPECT_EQ(std::u16string(text), u"12.34");
    EXPECT_EQ(box.GetLastFreeSize(), 1234);
    box.SetFontSize(1800);
    EXPECT_EQ(box.GetCurSel(), esFont::GetSizeIndex(1800));
    EXPECT_EQ(box.GetFontSizeFromSel(), 1800);
    // While the user types in the field nothing is shown over the typing.
    ::SetFocus(::GetWindow(box.GetSafeHwnd(), GW_CHILD));
    box.SetFontSize(2400);
    EXPECT_EQ(box.GetCurSel(), esFont::GetSizeIndex(1800));
    box.DestroyWindow();
}

// The worker paints from what it copied at the start: the list may go at once.
TEST_F(FontCombos, ThePainterNeedsNoListOnceStarted)
{
    auto list = MakeList({u"DejaVu Sans", u"DejaVu Serif"});
    xFontNameMap map(TRUE);
    map.SetFontList(list.get());
    map.Start(180, 26);
    list.reset();
    ASSERT_TRUE(WaitFinished(map));
    ASSERT_NE(map.GetSheet(), nullptr);
    testsupport::DibSurface sheet(180, 52);
    HDC sheetDc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ was = ::SelectObject(sheetDc, map.GetSheet()->GetSafeHandle());
    ::BitBlt(sheet.dc(), 0, 0, 180, 52, sheetDc, 0, 0, SRCCOPY);
    ::SelectObject(sheetDc, was);
    ::DeleteDC(sheetDc);
    const DWORD ground = sheet.Pixel(179, 0);
    EXPECT_GT(sheet.Count(ground, 0, 0, 180, 26), 0);
    EXPECT_LT(sheet.Count(ground, 20, 0, 180, 26), 160 * 26 - 30) << "the first name is drawn";
    EXPECT_LT(sheet.Count(ground, 20, 26, 180, 52), 160 * 26 - 30) << "the second name is drawn";
}

// The program's painter paints on the thread that starts it: finished at once, the same cells.
TEST_F(FontCombos, TheProgramsPainterFinishesOnTheStartingThread)
{
    auto list = MakeList({u"DejaVu Sans", u"DejaVu Serif", u"DejaVu Sans Mono"});
    xFontNameMap here, worker(TRUE);
    here.SetFontList(list.get());
    worker.SetFontList(list.get());
    here.Start(180, 26);
    EXPECT_EQ(here.GetState(), 1);
    ASSERT_NE(here.GetSheet(), nullptr);
    worker.Start(180, 26);
    ASSERT_TRUE(WaitFinished(worker));
    testsupport::DibSurface a(180, 78), b(180, 78);
    for (auto [map, surface] : {std::make_pair(&here, &a), std::make_pair(&worker, &b)})
    {
        HDC sheetDc = ::CreateCompatibleDC(nullptr);
        HGDIOBJ was = ::SelectObject(sheetDc, map->GetSheet()->GetSafeHandle());
        ::BitBlt(surface->dc(), 0, 0, 180, 78, sheetDc, 0, 0, SRCCOPY);
        ::SelectObject(sheetDc, was);
        ::DeleteDC(sheetDc);
    }
    int differ = 0;
    for (int y = 0; y < 78; ++y)
        for (int x = 0; x < 180; ++x)
            differ += a.Pixel(x, y) != b.Pixel(x, y);
    EXPECT_EQ(differ, 0);
    EXPECT_GT(a.CountNot(a.Pixel(179, 0)), 200);
}
