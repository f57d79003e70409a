// The slideshow view: its play window's identity, a view without a player, where a show starts,
// the letterbox of a show of another size, the keys, the pointer road, the commands and the
// popup menu, and what the end of a show leaves for the editor view.
#include "app/tests/appfixture.h"

#include <cairo.h>
#include <user_backend.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "app/shell/eplanguage.h"
#include "app/slideshow/epplayview.h"
#include "app/slideshow/epwndtimeline.h"
#include "document/brushes/esbrush.h"
#include "document/core/essettings.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/doc/esplayscene.h"
#include "document/scene/elfpage.h"
#include "document/style/esfillstyle.h"
#include "document/style/esstylesheet.h"
#include "document/testing/pages_fixture.h"
#include "document/testing/playwindow_fixture.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xtoolbarbutton.h"

namespace playview_test
{
// A player that records the commands and input the view hands it.
class RecordingStage : public epStage
{
public:
    using epStage::epStage;
    int OnStageCommand(WORD id) override
    {
        commands.push_back(id);
        return epStage::OnStageCommand(id);
    }
    void OnInput(const TOUCHPOINT& point, int type) override
    {
        inputs.push_back(point);
        types.push_back(type);
    }
    void OnClickInWriting(WORD kind, POINT point) override
    {
        writingTaps.push_back(kind);
        writingTapPoints.push_back(point);
    }
    std::vector<WORD> commands;
    std::vector<WORD> writingTaps;
    std::vector<POINT> writingTapPoints;
    std::vector<TOUCHPOINT> inputs;
    std::vector<int> types;
};

// A view that plays with the recording player and notes the commands that reach it.
class RecordingView : public epPlayView
{
    DECLARE_DYNCREATE(RecordingView)
public:
    RecordingStage* Stage() { return static_cast<RecordingStage*>(GetStage()); }
    std::vector<UINT> routed;

protected:
    epStage* CreateStage(epPlayWindow* window, esBaseDoc* doc, esPlayScene* scene) override
    {
        return new RecordingStage(window, doc, scene);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        routed.push_back(LOWORD(wParam));
        return epPlayView::OnCommand(wParam, lParam);
    }
};
IMPLEMENT_DYNCREATE(RecordingView, epPlayView)

using playtest::WindowPixel;

// Three papers with fills of their own, played in a view that covers the headless screen.
class PlayView : public apptest::StartFixture
{
protected:
    PlayView() : pages({1, 1, 1})
    {
        for (int i = 0; i < 3; i++)
        {
            const WORD fill = (WORD)pages.doc.GetStyleSheet()->m_brushSheet.GetIndex(
                new esFillStyle(new esSolidBrush(kFills[i], 255)));
            pages.page(i)->SetFillStyle(fill, 0);
        }
        pages.list()->RecalcLayoutPages();
        // The menu's entries take their texts and pictures from the program's command table.
        if (!xBtnInfoList::Find(34787)) app.BuildCommandTable();
        frame = new CFrameWnd;
        frame->Create(nullptr, u"show", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1920, 1080));
    }
    ~PlayView() override
    {
        if (view && view->m_hWnd) view->DestroyWindow();
        if (frame->m_hWnd) frame->DestroyWindow();
        PlatformSetDisplayModes(nullptr, -1);
        esStage::m_pLastPPL = nullptr;
        esStage::m_nLastPPage = -1;
    }
    // The view in the frame, attached to the document; not started.
    RecordingView* Open(int topMost)
    {
        view = new RecordingView;
        view->Attach(&pages.doc, topMost);
        EXPECT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1920, 1080), frame,
                                 AFX_IDW_PANE_FIRST, nullptr));
        view->OnInitialUpdate();
        return view;
    }
    // Waits (ten seconds at most) until the show's active page is the one asked for.
    int WaitForPage(int index)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline)
        {
            elfPPage* page = view->GetActivePage();
            if (page && page->GetPPage() == index) return index;
            std::this_thread::yield();
        }
        elfPPage* page = view->GetActivePage();
        return page ? page->GetPPage() : -1;
    }
    bool Shows(int x, int y, DWORD colour)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline)
        {
            if (testsupport::NearColor(WindowPixel(frame->m_hWnd, x, y), colour, 3)) return true;
            std::this_thread::yield();
        }
        return false;
    }
    int Enabled(UINT id)
    {
        CCmdUI ui;
        ui.m_nID = id;
        ui.m_bEnabled = 2;
        ui.DoUpdate(view, FALSE);
        return ui.m_bEnabled;
    }
    void SetSize(WORD width, WORD height, WORD flags)
    {
        tag_EPPLAYOPTIONS o{};
        o.dwOptions1 = (DWORD)height | (DWORD)width << 16;
        o.dwOptions2 = flags;
        pages.doc.SetPlayOption(o);
    }

    static constexpr DWORD kFills[3] = {0xFFD02020, 0xFF20A040, 0xFF2040D0};
    apptest::TestApp app;
    doctest::Pages pages;
    CFrameWnd* frame = nullptr;
    RecordingView* view = nullptr;
};
} // namespace playview_test
using namespace playview_test;

TEST(PlayWindowIdentity, ItIsAPlayWindowByNameAndDoesNothingWithoutAView)
{
    epPlayWindow w(nullptr);
    EXPECT_EQ(1, w.isOf(u"epPlayWindow"));
    EXPECT_EQ(0, w.isOf(u"esPlayWindow"));
    EXPECT_EQ(1, w.isKindOf(u"epPlayWindow"));
    EXPECT_EQ(1, w.isKindOf(u"esPlayWindow"));
    EXPECT_EQ(1, w.isKindOf(u"esWindow"));
    EXPECT_EQ(std::u16string(u"esPlayWindow"), std::u16string(w.className()));
    RECT r{1, 2, 3, 4};
    EXPECT_EQ(0, w.GetClientRect(&r));
    EXPECT_EQ(0u, w.SetTimer(5, 10));
    EXPECT_EQ(5u, w.KillTimer(5));
    POINT p{7, 8};
    w.ClientToScreen(&p);
    w.ScreenToClient(&p);
    EXPECT_EQ(7, p.x);
    w.EndShow();
    w.UpdateCursor();
    w.ShowContextMenu(p);
    w.PostMessage(WM_NULL, 0, 0);
}

TEST(PlayViewWithoutPlayer, EveryEntryDoesNothing)
{
    epPlayView view;
    EXPECT_TRUE(view.IsKindOf(RUNTIME_CLASS(xTopMostView)));
    EXPECT_EQ(1, view.IsTopMost()) << "a new view covers the screen";
    view.StartPlay(0);
    view.ExitPlay();
    view.GotoPage(1);
    EXPECT_EQ(0, view.CloseForAppExit());
    EXPECT_EQ(nullptr, view.GetActivePage());
    EXPECT_EQ(nullptr, view.GetAccelTable());
    EXPECT_EQ(nullptr, view.GetStage());
    EXPECT_EQ(1, view.GetDisplayChangeResult());
}

TEST_F(PlayView, TheShowStartsOnTheAskedPageOrTheActiveOneWithNoInkTool)
{
    pages.list()->SetActiveGPage(pages.list()->PPageToGPage(1), 0);
    ASSERT_EQ(1, pages.list()->GetActivePPage());
    Open(0);
    ASSERT_NE(nullptr, view->GetStage());
    EXPECT_EQ(1, pages.doc.IsPlaying());
    struct Row
    {
        int asked, played;
    } rows[] = {{0, 0}, {-1, 1}, {3, 1}, {2, 2}, {7, 1}};
    for (const Row& r : rows)
    {
        view->GetStage()->GetWorkshop()->SetBaton(5);
        view->StartPlay(r.asked);
        EXPECT_EQ(r.played, view->GetStage()->GetStartPage()) << "asked " << r.asked;
        EXPECT_EQ(0, view->GetStage()->GetWorkshop()->GetBaton()) << "asked " << r.asked;
        EXPECT_EQ(r.played, WaitForPage(r.played)) << "asked " << r.asked;
        view->GetStage()->Exit();
    }
}

// Letterbox of a show of another size on the headless 1920 x 1080 screen: the display never
// switches, so the show plays in the middle.
TEST_F(PlayView, AShowOfAnotherSizeIsLetterboxedAndTheScreenNeverSwitches)
{
    const PLATFORM_DISPLAYMODE withSmall[] = {{1920, 1080, 32, 60}, {800, 600, 16, 60}, {800, 600, 32, 60}};
    const PLATFORM_DISPLAYMODE noSmall[] = {{1920, 1080, 32, 60}, {800, 600, 4, 60}};
    struct Row
    {
        WORD width, height, flags;
        const PLATFORM_DISPLAYMODE* modes;
        int count;
        int mx, my;
    } rows[] = {
        {800, 600, 0, withSmall, 3, 560, 240},  // no switch asked: letterboxed
        {800, 600, 1, withSmall, 3, 560, 240},  // the switch fails: the same
        {0, 600, 0, withSmall, 3, 0, 0},        // no width: no size asked
        {800, 0, 1, withSmall, 3, 0, 0},        // no height
        {1920, 1080, 1, withSmall, 3, 0, 0},    // the screen's own size
        {800, 600, 0, noSmall, 2, 0, 0},        // no mode of 8 bits or more at that size
        {2560, 1440, 0, nullptr, -1, 0, 0},     // the screen lists only its own size
    };
    Open(1);
    for (const Row& r : rows)
    {
        PlatformSetDisplayModes(r.modes, r.count);
        SetSize(r.width, r.height, r.flags);
        view->StartPlay(0);
        EXPECT_EQ(r.mx, view->GetMarginX()) << r.width << " x " << r.height << " flags " << r.flags;
        EXPECT_EQ(r.my, view->GetMarginY()) << r.width << " x " << r.height << " flags " << r.flags;
        EXPECT_NE(0, view->GetDisplayChangeResult()) << "the screen is never switched";
        view->GetStage()->Exit();
    }
    PlatformSetDisplayModes(withSmall, 3);
    SetSize(800, 600, 0);
    view->StartPlay(0);
    RECT play{};
    ASSERT_EQ(1, view->GetPlayRect(&play));
    EXPECT_EQ(560, play.left);
    EXPECT_EQ(240, play.top);
    EXPECT_EQ(1360, play.right);
    EXPECT_EQ(840, play.bottom);
    RECT asked{};
    EXPECT_EQ(1, view->GetPlayWindow()->GetClientRect(&asked)) << "the player plays in that rectangle";
    EXPECT_EQ(560, asked.left);
    // The page in the middle, black bands around it.
    ASSERT_EQ(0, WaitForPage(0));
    EXPECT_TRUE(Shows(960, 540, kFills[0])) << std::hex << WindowPixel(frame->m_hWnd, 960, 540);
    EXPECT_EQ(0xFF000000u, WindowPixel(frame->m_hWnd, 100, 540)) << "the left band";
    EXPECT_EQ(0xFF000000u, WindowPixel(frame->m_hWnd, 960, 100)) << "the top band";
    EXPECT_EQ(0xFF000000u, WindowPixel(frame->m_hWnd, 1800, 1000)) << "the right band";
    cairo_surface_write_to_png(PlatformWindowSurface(frame->m_hWnd),
                               (testsupport::OutputDir() + "/playview_letterbox_800x600.png").c_str());
    view->GetStage()->Exit();
}

TEST_F(PlayView, ReleasedKeysRunTheirSettingsStageCommandAndTheShowKeysTranslate)
{
    Open(0);
    WORD saved = esSetting::m_key_right;
    const struct
    {
        WORD setting;
        std::vector<WORD> commands;
    } rows[] = {{0, {4}}, {1, {5}}, {2, {9}}, {3, {8}}, {4, {}}, {9, {}}};
    for (const auto& r : rows)
    {
        esSetting::m_key_right = r.setting;
        view->Stage()->commands.clear();
        view->SendMessage(WM_KEYUP, VK_RIGHT, 0);
        EXPECT_EQ(r.commands, view->Stage()->commands) << "setting " << r.setting;
    }
    esSetting::m_key_right = saved;
    view->Stage()->commands.clear();
    view->SendMessage(WM_KEYUP, 'A', 0);
    EXPECT_TRUE(view->Stage()->commands.empty()) << "other keys do nothing";

    ASSERT_NE(nullptr, view->GetAccelTable());
    std::vector<ACCEL> keys((size_t)::CopyAcceleratorTableW(view->GetAccelTable(), nullptr, 0));
    ::CopyAcceleratorTableW(view->GetAccelTable(), keys.data(), (int)keys.size());
    const struct
    {
        WORD key;
        BYTE modifiers;
        WORD command;
    } table[] = {{VK_ESCAPE, 0, 34787}, {VK_PAUSE, 0, 34917}, {VK_RETURN, 0, 34980}, {'Z', FCONTROL, 33029},
                 {'Y', FCONTROL, 33031}};
    ASSERT_EQ(5u, keys.size());
    for (size_t i = 0; i < keys.size(); i++)
    {
        EXPECT_EQ(table[i].key, keys[i].key);
        EXPECT_EQ(table[i].modifiers, keys[i].fVirt & (FCONTROL | FSHIFT | FALT));
        EXPECT_EQ(table[i].command, keys[i].cmd);
    }
    MSG msg{};
    msg.hwnd = view->m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_PAUSE;
    EXPECT_TRUE(view->PreTranslateMessage(&msg));
    ASSERT_FALSE(view->routed.empty());
    EXPECT_EQ(34917u, view->routed.back());
    msg.wParam = 'Q';
    EXPECT_FALSE(view->PreTranslateMessage(&msg));
}

// Each of the nine show keys reads its own setting; with the program's defaults the page keys
// and Enter turn pages (Page Down and Enter on, Page Up and Backspace back), the arrows and Space
// step (Right, Down and Space on, Left and Up back).
TEST_F(PlayView, EachShowKeyReadsItsOwnSettingAndTheDefaultsTurnPagesOrStep)
{
    Open(0);
    WORD* const settings[] = {&esSetting::m_key_back,  &esSetting::m_key_return, &esSetting::m_key_space,
                              &esSetting::m_key_pgup,  &esSetting::m_key_pgdn,   &esSetting::m_key_left,
                              &esSetting::m_key_up,    &esSetting::m_key_right,  &esSetting::m_key_down};
    const UINT keys[] = {VK_BACK, VK_RETURN, VK_SPACE, VK_PRIOR, VK_NEXT, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN};
    const WORD defaults[] = {2, 3, 1, 2, 3, 0, 0, 1, 1};
    const WORD expected[] = {9, 8, 5, 9, 8, 4, 4, 5, 5};
    WORD saved[9];
    for (int i = 0; i < 9; i++)
    {
        saved[i] = *settings[i];
        *settings[i] = defaults[i];
    }
    for (int i = 0; i < 9; i++)
    {
        view->Stage()->commands.clear();
        view->SendMessage(WM_KEYUP, keys[i], 0);
        EXPECT_EQ(std::vector<WORD>{expected[i]}, view->Stage()->commands) << "key " << keys[i];
        // Only this key's setting moves this key.
        *settings[i] = 9;
        view->Stage()->commands.clear();
        view->SendMessage(WM_KEYUP, keys[i], 0);
        EXPECT_TRUE(view->Stage()->commands.empty()) << "key " << keys[i] << " reads another setting";
        *settings[i] = defaults[i];
    }
    for (int i = 0; i < 9; i++)
        *settings[i] = saved[i];
}

// A tap between ink strokes that the player's Renderer thread found due comes back as the
// view's message and reaches the player on the view's thread, with its kind and point.
TEST_F(PlayView, AWritingTapMessageReachesThePlayer)
{
    Open(0);
    view->SendMessage(esStage::kWritingTapMessage, 0x200, MAKELPARAM(40, 25));
    ASSERT_EQ(std::vector<WORD>{0x200}, view->Stage()->writingTaps);
    EXPECT_EQ(40, view->Stage()->writingTapPoints[0].x);
    EXPECT_EQ(25, view->Stage()->writingTapPoints[0].y);
}

// Pointer messages: the flags the player gets, for the primary pointer and another one.
TEST_F(PlayView, PointerMessagesReachThePlayerAsPrimarySamplesWithTheirButtons)
{
    Open(0);
    auto send = [&](UINT message, WORD id, WORD flags, int x, int y) {
        view->SendMessage(message, MAKEWPARAM(id, flags), MAKELPARAM(x, y));
    };
    const WORD primary = POINTER_FLAG_PRIMARY;
    struct Row
    {
        UINT message;
        WORD id, flags;
        int expected; // -1: dropped
    } rows[] = {
        {WM_POINTERDOWN, 3, primary, -1},                                    // no button: no press
        {WM_POINTERUPDATE, 3, primary, 0x2000 | 0x100},                     // its moves pass
        {WM_POINTERDOWN, 3, primary | POINTER_FLAG_SECONDBUTTON, 0x2000 | 0x200 | 2},
        {WM_POINTERUPDATE, 3, primary | POINTER_FLAG_FIRSTBUTTON, 0x2000 | 0x100 | 1},
        {WM_POINTERUP, 3, primary, 0x2000 | 0x300 | 1},                      // the bit of its last press
        {WM_POINTERDOWN, 4, primary | POINTER_FLAG_THIRDBUTTON, 0x2000 | 0x200 | 0x10},
        {WM_POINTERUP, 5, primary, 0x2000 | 0x300},                          // another id: no bit
        {WM_POINTERENTER, 6, primary, 0x2000 | 0x600},
        {WM_POINTERLEAVE, 6, primary, 0x2000 | 0x700},
        {WM_POINTERACTIVATE, 6, primary, 0x2000 | 0x500},
        {WM_POINTERDOWN, 7, POINTER_FLAG_FIRSTBUTTON, 0x200},               // not primary: the code alone
    };
    for (const Row& r : rows)
    {
        view->Stage()->inputs.clear();
        view->Stage()->types.clear();
        send(r.message, r.id, r.flags, 40, 30);
        if (r.expected < 0)
        {
            EXPECT_TRUE(view->Stage()->inputs.empty()) << std::hex << r.message;
            continue;
        }
        ASSERT_EQ(1u, view->Stage()->inputs.size()) << std::hex << r.message;
        EXPECT_EQ(r.expected, view->Stage()->inputs[0].flags) << std::hex << r.message << " id " << r.id;
        EXPECT_EQ((DWORD)r.id, view->Stage()->inputs[0].id);
        EXPECT_EQ(2, view->Stage()->types[0]) << "pointer input";
        EXPECT_EQ(40.0f, view->Stage()->inputs[0].x) << "the screen point in client pixels";
    }
    // The mouse reaches the player as a primary sample of input type 0.
    view->Stage()->inputs.clear();
    view->Stage()->types.clear();
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 12));
    ASSERT_FALSE(view->Stage()->inputs.empty());
    EXPECT_EQ(0x2000 | 0x200 | 1, view->Stage()->inputs[0].flags);
    EXPECT_EQ(0, view->Stage()->types[0]);
}

TEST_F(PlayView, ThePreviewBarNeedsATimelineRollBackIsNeverOfferedAndThePopupOpensOnce)
{
    Open(0);
    view->StartPlay(0);
    ASSERT_EQ(0, WaitForPage(0));
    for (UINT id = 34899; id <= 34903; id++)
        EXPECT_EQ(0, Enabled(id)) << id << " without a linked timeline";
    EXPECT_EQ(0, Enabled(34939));
    EXPECT_EQ(1, Enabled(34834)) << "reload follows the player";

    view->ShowContextMenu(POINT{100, 100});
    xPopupMenu* menu = xPopupMenu::GetActiveMenu();
    ASSERT_NE(nullptr, menu);
    auto* panel = dynamic_cast<xToolbarPanel*>(menu->GetPanel());
    ASSERT_NE(nullptr, panel);
    const UINT expected[] = {34917, 34939, 34834, 0, 34788, 34789, 34790, 0, 34787};
    int i = 0;
    for (xToolbarButton* b = panel->GetFirstButton(); b; b = b->GetNext(), i++)
    {
        ASSERT_LT(i, 9);
        if (expected[i])
            EXPECT_TRUE(b->HasCommandID(expected[i])) << "entry " << i;
        else
            EXPECT_TRUE(b->IsSeparator()) << "entry " << i;
    }
    EXPECT_EQ(9, i);
    view->ShowContextMenu(POINT{300, 300});
    EXPECT_EQ(menu, xPopupMenu::GetActiveMenu()) << "a second right-click opens none";
    menu->SendMessage(WM_CLOSE);
    session.PumpUntilIdle();
    view->GetStage()->Exit();
}

TEST_F(PlayView, AnUnlinkedShowLeavesItsPageForTheEditorAndALinkedOneLeavesNothing)
{
    Open(0);
    view->StartPlay(2);
    ASSERT_EQ(2, WaitForPage(2));
    EXPECT_EQ(0, view->GetStage()->UsePageMode()) << "a full show plays whole pages";
    view->ExitPlay();
    EXPECT_EQ(pages.list(), esStage::m_pLastPPL);
    EXPECT_EQ(2, esStage::m_nLastPPage);
    session.PumpUntilIdle();
    EXPECT_EQ(0, pages.doc.IsPlaying()) << "the view and its player are gone with the frame";

    esStage::m_pLastPPL = nullptr;
    esStage::m_nLastPPage = -1;
    epWndTimeLine timeline;
    ASSERT_TRUE(timeline.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    frame = new CFrameWnd;
    frame->Create(nullptr, u"show", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1920, 1080));
    Open(0);
    view->LinkTimeline(&timeline);
    EXPECT_EQ(1, view->GetStage()->IsTimelineLinked());
    EXPECT_EQ(1, view->GetStage()->UsePageMode())
        << "a preview beside the timeline plays the part of the page edited";
    view->StartPlay(1);
    ASSERT_EQ(1, WaitForPage(1));
    EXPECT_EQ(1, Enabled(34900)) << "the preview bar's close with a timeline";
    view->ExitPlay();
    EXPECT_EQ(nullptr, esStage::m_pLastPPL);
    EXPECT_EQ(nullptr, timeline.GetPlayPage()) << "the timeline is handed no page at the end";
    timeline.DestroyWindow();
}

// The show's window is black from its first paint on, before the player has drawn anything:
// the first paint also makes the player's device, and must not leave what lay there before.
TEST_F(PlayView, TheFirstPaintShowsBlack)
{
    Open(0);
    HWND wnd = view->m_hWnd;
    ASSERT_NE(wnd, nullptr);
    RECT client{};
    ::GetClientRect(wnd, &client);
    // What the screen held there before: white.
    HDC dc = ::GetDC(wnd);
    ::FillRect(dc, &client, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    ::ReleaseDC(wnd, dc);
    ASSERT_TRUE(testsupport::NearColor(WindowPixel(frame->m_hWnd, 960, 540) | 0xFF000000, 0xFFFFFFFF, 3));
    ::InvalidateRect(wnd, nullptr, FALSE);
    ::UpdateWindow(wnd);
    for (POINT p : {POINT{960, 540}, POINT{5, 5}, POINT{1914, 1074}})
        EXPECT_TRUE(testsupport::NearColor(WindowPixel(frame->m_hWnd, p.x, p.y) | 0xFF000000, 0xFF000000, 3))
            << p.x << "," << p.y << ": " << std::hex << WindowPixel(frame->m_hWnd, p.x, p.y);
}

// A preview beside the timeline that plays the edited part of a page does not leave it: the
// player says so with one of three fixed messages; and a fourth tells that the touch log has
// started. They speak the interface language.
TEST(PlayViewTexts, ThePlayersFixedMessagesSpeakEveryLanguage)
{
    epRegisterDialogTexts();
    for (const WCHAR* text : {u"跳转到下一页。", u"跳转到上一页。", u"返回到跳转页。", u"调试记录器已就绪！"})
    {
        const std::u16string chinese(text);
        EXPECT_EQ(chinese, std::u16string(PlatformDialogTextIn(text, LANGID_CHINESE_SIMPLIFIED)));
        EXPECT_NE(chinese, std::u16string(PlatformDialogTextIn(text, LANGID_ENGLISH_US)));
        EXPECT_NE(chinese, std::u16string(PlatformDialogTextIn(text, LANGID_KOREAN)));
    }
}
