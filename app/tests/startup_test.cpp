// The program's start and shut-down: one main frame shown with its keys and limits, the ends a
// start can come to, the command-line switches, and the relaunch after installing fonts.
#include "app/tests/appfixture.h"
#include "app/tests/editeddoc.h"

#include "app/shell/epmainframe.h"
#include "app/shell/epwndstart.h"
#include "base/zobject.h"
#include "document/core/ephost.h"
#include "document/core/essettings.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/dimensions/esdimitem.h"
#include "document/player/direct2d/d2ddevice.h"
#include "document/style/esfontlist.h"
#include "ui/controls/xvisualcontrol.h"

#include <cstdio>
#include <cstdlib>

using apptest::StartFixture;
using apptest::TestApp;

namespace
{
class Startup : public StartFixture
{
protected:
    Startup() { esFontList::m_dwFontSetup = 0; }
    ~Startup() override { esFontList::m_dwFontSetup = 0; }

    // The main frames of the headless screen.
    std::vector<HWND> Frames() const { return apptest::MainFrames(); }
};
} // namespace

TEST_F(Startup, ShowsOneMainFrameAndEndsWithExitCodeZeroWhenClosed)
{
    TestApp app;
    const DWORD started = ::GetTickCount();
    ASSERT_TRUE(app.InitInstance());
    // The splash faded out (twenty steps of 20 ms) before the frame showed.
    EXPECT_EQ(epWndStart::s_pSplash, nullptr);
    EXPECT_GE(::GetTickCount() - started, 400u);
    ASSERT_EQ(Frames().size(), 1u);
    auto* frame = dynamic_cast<epMainFrame*>(app.m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    HWND hwnd = frame->GetSafeHwnd();
    EXPECT_EQ(Frames()[0], hwnd);
    EXPECT_TRUE(::IsWindowVisible(hwnd));
    EXPECT_EQ(frame->GetShowMode(), SHOWMODE_STARTPAGE); // a plain start shows the start page
    EXPECT_EQ(app.m_bReady, 1);
    EXPECT_EQ(app.GetMainFrameCount(), 1);
    const std::string tree = ui::DumpTree(hwnd);
    EXPECT_NE(tree.find("_Varnica"), std::string::npos) << tree;
    EXPECT_NE(tree.find("Varnica"), std::string::npos);

    MINMAXINFO limits{};
    ::SendMessageW(hwnd, WM_GETMINMAXINFO, 0, (LPARAM)&limits);
    EXPECT_EQ(limits.ptMinTrackSize.x, 640);
    EXPECT_EQ(limits.ptMinTrackSize.y, 480);

    // Closing with no document ends the message loop with exit code 0, after the shut-down.
    ::PostMessageW(hwnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(app.GetMainFrameCount(), 0);
    EXPECT_EQ(esSetting::m_pFontList, nullptr);
    EXPECT_EQ(app.m_pDimManager, nullptr);
    // The start-up probe found Direct2D, and that stays known after the shut-down.
    EXPECT_TRUE(D2DDevice::IsUsable());
    EXPECT_EQ(xVisualControl::m_nStyle, 0);
    EXPECT_FALSE(AfxOleIsInitialized());
    EXPECT_EQ(xProfile().GetInt(u"Options", u"BackupTimeOffset", 0), 300000u);
}

TEST_F(Startup, AcceleratorTable103MapsItsTwentyOneKeys)
{
    TestApp app;
    ASSERT_TRUE(app.InitInstance());
    auto* frame = dynamic_cast<CFrameWnd*>(app.m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->m_hAccelTable, nullptr);
    const struct
    {
        BYTE flags;
        WORD key;
        WORD command;
    } expected[] = {
        {FVIRTKEY, VK_ESCAPE, 923},
        {FVIRTKEY | FCONTROL, 'N', 1857},
        {FVIRTKEY | FCONTROL, 'O', 1858},
        {FVIRTKEY | FCONTROL, 'P', 57607},
        {FVIRTKEY | FCONTROL | FALT, 'I', 57609},
        {FVIRTKEY | FCONTROL, 'S', 57603},
        {FVIRTKEY | FCONTROL | FSHIFT, 'S', 57604},
        {FVIRTKEY | FCONTROL, VK_F10, 34797},
        {FVIRTKEY | FSHIFT, VK_F6, 34839},
        {FVIRTKEY | FSHIFT, VK_F7, 34837},
        {FVIRTKEY, VK_F5, 34778},
        {FVIRTKEY | FSHIFT, VK_F5, 34779},
        {FVIRTKEY | FCONTROL, 'Q', 33384},
        {FVIRTKEY | FCONTROL | FSHIFT, 'Q', 33385},
        {FVIRTKEY | FCONTROL, 'Y', 33031},
        {FVIRTKEY | FCONTROL, 'Z', 33029},
        {FVIRTKEY, VK_F4, 34830},
        {FVIRTKEY | FCONTROL, VK_F11, 34831},
        {FVIRTKEY, VK_F2, 34936},
        {FVIRTKEY | FCONTROL, 'W', 5323},
        {FVIRTKEY, VK_F1, 33004},
    };
    ACCEL table[32];
    ASSERT_EQ(CopyAcceleratorTableW(frame->m_hAccelTable, table, 32), 21);
    for (size_t i = 0; i < 21; ++i)
    {
        EXPECT_EQ(table[i].fVirt, expected[i].flags) << i;
        EXPECT_EQ(table[i].key, expected[i].key) << i;
        EXPECT_EQ(table[i].cmd, expected[i].command) << i;
    }
    // The keys reach the frame as commands through its message translation.
    ui::Spy spy(frame->GetSafeHwnd());
    session.KeyDown(VK_CONTROL);
    MSG key{};
    key.hwnd = frame->GetSafeHwnd();
    key.message = WM_KEYDOWN;
    key.wParam = 'W';
    EXPECT_TRUE(frame->PreTranslateMessage(&key));
    session.KeyUp(VK_CONTROL);
    bool sawClose = false;
    for (const ui::Spied& m : spy.Filtered({WM_COMMAND}))
        sawClose = sawClose || LOWORD(m.wParam) == 5323;
    EXPECT_TRUE(sawClose);
    app.ExitInstance();
}

// The message comes before any setting can be read: in the locale's language.
TEST_F(Startup, WithoutADataFolderTheStartEndsWithItsMessage)
{
    const struct
    {
        const char* lang;
        const char16_t* text;
    } cases[] = {
        {"zh_CN.UTF-8", u"找不到数据目录，请重新安装程序。"},
        {"en_US.UTF-8", u"The data folder cannot be found. Please reinstall the program."},
        {"ko_KR.UTF-8", u"데이터 폴더를 찾을 수 없습니다. 프로그램을 다시 설치하십시오."},
    };
    for (const auto& c : cases)
    {
        testsupport::ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), lang("LANG", c.lang);
        testsupport::ScopedEnv noData("XDG_DATA_HOME", folders.dir.Native("nowhere").c_str());
        testsupport::ScopedEnv noCommon("XDG_DATA_DIRS", folders.dir.Native("nowhere").c_str());
        epResetDataPathForTest();
        dialogs.shown.clear();
        TestApp app;
        EXPECT_FALSE(app.InitInstance());
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, c.text) << c.lang;
        EXPECT_EQ(dialogs.shown[0].type, 0x41u);
        EXPECT_TRUE(Frames().empty());
        EXPECT_EQ(epWndStart::s_pSplash, nullptr) << "a failed start takes its splash away";
        app.ExitInstance();
    }
}

TEST_F(Startup, AMissingDataFileEndsTheStartAfterMessage2585)
{
    std::remove(DataFile("Dict1_Cn.sav").c_str());
    TestApp app;
    EXPECT_FALSE(app.InitInstance());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text.rfind(u"#2585 ", 0), 0u) << testsupport::U8(dialogs.shown[0].text);
    EXPECT_TRUE(Frames().empty());
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    app.ExitInstance();
}

// Without the style file the manager makes its default family and the start goes on.
TEST_F(Startup, AMissingDimensionStyleFileStartsWithTheDefaultFamily)
{
    std::remove(DataFile("LbStl_Cn.sav").c_str());
    TestApp app;
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(app.m_bReady, 1);
    ASSERT_NE(app.m_pDimManager, nullptr);
    EXPECT_EQ(app.m_pDimManager->GetCount(), 1);
    EXPECT_EQ(app.m_pDimManager->m_pActive, app.m_pDimManager->m_pFirst);
    EXPECT_EQ(esDimenStyle::m_pBzManager, app.m_pDimManager);
    EXPECT_EQ(Frames().size(), 1u);
    app.ExitInstance();
    EXPECT_EQ(esDimenStyle::m_pBzManager, nullptr);
    for (HWND h : Frames())
        ::DestroyWindow(h);
}

TEST_F(Startup, ALanguageOutsideOneToThreeCountsAsChinese)
{
    const struct
    {
        int stored;
        enmLG used;
    } cases[] = {{7, enmLG_Chinese}, {0, enmLG_Chinese}, {2, enmLG_English}, {3, enmLG_Korean}};
    for (const auto& c : cases)
    {
        xProfile().WriteInt(u"Settings", u"Language", c.stored);
        TestApp app;
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(zAppLange::GetLanguage(), c.used) << c.stored;
        app.ExitInstance();
        for (HWND h : Frames())
            ::DestroyWindow(h);
    }
}

TEST_F(Startup, TheSwitchesDecideHowTheFrameShows)
{
    const struct
    {
        const char16_t* line;
        bool visible;
        int mode;
    } cases[] = {
        {u"/Automation", false, SHOWMODE_NORMAL}, // hidden, no start page
        {u"/Embedding", true, SHOWMODE_NORMAL},   // shown normal, no start page
        {u"", true, SHOWMODE_STARTPAGE},
    };
    for (const auto& c : cases)
    {
        TestApp app(c.line);
        ASSERT_TRUE(app.InitInstance()) << testsupport::U8(c.line);
        auto* frame = dynamic_cast<epMainFrame*>(app.m_pMainWnd);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(::IsWindowVisible(frame->GetSafeHwnd()) != 0, c.visible);
        EXPECT_EQ(frame->GetShowMode(), c.mode);
        EXPECT_EQ(app.m_bEmbedded, c.line[0] ? 1 : 0);
        app.ExitInstance();
        for (HWND h : Frames())
            ::DestroyWindow(h);
    }
}

TEST_F(Startup, FontsInstalledDuringTheStartRelaunchTheProgramOnce)
{
    testsupport::ScopedEnv clean(kRelaunchMarker, nullptr);
    {
        esFontList::m_dwFontSetup = ES_SETUP_ZADEZ;
        TestApp app;
        EXPECT_FALSE(app.InitInstance());
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, u"已准备就绪, 现在 Varnica 需要重新启动。");
        EXPECT_EQ(dialogs.shown[0].type, 0x40u);
        ASSERT_EQ(launches.files.size(), 1u);
        EXPECT_EQ(launches.verbs[0], u"open");
        EXPECT_TRUE(Frames().empty());
        app.ExitInstance();
    }
    // The relaunched program carries the marker: it goes on with what it has.
    ASSERT_NE(std::getenv(kRelaunchMarker), nullptr);
    dialogs.shown.clear();
    esFontList::m_dwFontSetup = ES_SETUP_ZADEZ;
    TestApp again;
    EXPECT_TRUE(again.InitInstance());
    EXPECT_EQ(launches.files.size(), 1u);
    EXPECT_TRUE(dialogs.shown.empty());
    again.ExitInstance();
}

TEST_F(Startup, TheUnregisterSwitchRemovesTheRegistrationAndEndsTheStart)
{
    {
        TestApp app;
        ASSERT_TRUE(app.InitInstance());
        app.ExitInstance();
        for (HWND h : Frames())
            ::DestroyWindow(h);
    }
    HKEY key = nullptr;
    const CString clsid = u"CLSID\\{905CE936-4A7A-4BE0-BAEB-BC3BDBFC233E}";
    ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, clsid, 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
    ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, u"TypeLib\\{1BB0A3E8-D523-416D-82A5-2D8493149B27}\\1.0", 0, KEY_READ,
                            &key),
              ERROR_SUCCESS);
    RegCloseKey(key);

    TestApp app(u"/Unregister");
    EXPECT_FALSE(app.InitInstance());
    EXPECT_NE(RegOpenKeyExW(HKEY_CLASSES_ROOT, clsid, 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_NE(RegOpenKeyExW(HKEY_CLASSES_ROOT, u"TypeLib\\{1BB0A3E8-D523-416D-82A5-2D8493149B27}", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    EXPECT_TRUE(Frames().empty());
    app.ExitInstance();
}

TEST_F(Startup, IdleWithoutAMainWindowAnswersNo)
{
    TestApp app;
    EXPECT_FALSE(app.OnIdle(0));
}

#include "app/dialogs/shape/epfavoritestyles.h"

// The favourite colours the data folder keeps are there once the start is done; a colour the
// user adds meanwhile is in the file after the shut-down.
TEST_F(Startup, TheFavouritesComeFromTheDataFolderAndGoBackAtExit)
{
    const zwstr prodata((testsupport::U16(folders.Prodata()) + u"/").c_str());
    {
        epFavoritePenStyles seed;
        seed.AddColor(0xFF0000FF);
        seed.Save(prodata);
    }
    TestApp app;
    ASSERT_TRUE(app.InitInstance());
    ASSERT_GE(epFavoritePenStyles_.GetCount(), 1);
    EXPECT_EQ(epFavoritePenStyles_.GetColor(epFavoritePenStyles_.GetCount() - 1), 0xFF0000FFu);
    epFavoritePenStyles_.AddColor(0xFF00FF00);
    ::PostMessageW(app.m_pMainWnd->GetSafeHwnd(), WM_CLOSE, 0, 0);
    EXPECT_EQ(app.Run(), 0);

    epFavoritePenStyles kept;
    kept.Load(prodata);
    ASSERT_EQ(kept.GetCount(), 2);
    EXPECT_EQ(kept.GetColor(0), 0xFF0000FFu);
    EXPECT_EQ(kept.GetColor(1), 0xFF00FF00u);
}

// The document library keeps a bare pointer to the program's property labels; a program that is
// gone must not leave it behind for the next document to call through.
TEST_F(Startup, AProgramThatEndsTakesItsPropertyLabelsFromTheLibrary)
{
    {
        TestApp app;
        ASSERT_TRUE(app.InitInstance());
        EXPECT_NE(es_static_object::m_pv, nullptr);
        ::PostMessageW(app.m_pMainWnd->GetSafeHwnd(), WM_CLOSE, 0, 0);
        EXPECT_EQ(app.Run(), 0);
    }
    EXPECT_EQ(es_static_object::m_pv, nullptr);
    EXPECT_EQ(es_static_object::GetPropitemStringID(0x1802), 0u);
}
