// Every bar of the main window as a new user meets it: the ten tabs, clicked in turn, show
// buttons with pictures and with the captions of the interface text table; both side strips show
// an icon for each of their panes, and a click on one opens its pane beside the strip; in a new
// document the status bar's zoom box reads 100 and dragging the zoom slider zooms the view; the
// File button opens the menu view; switching the interface language redraws the captions in it.
// On the X11 screen every click goes through the X server and the pixels come from it.
#include "app/tests/scenarios/scenario.h"

#include "app/agents/epuiviewagent.h"
#include "app/exam/epwndbankbar.h"
#include "app/panes/eppagebars.h"
#include "app/panes/epsidepanes.h"
#include "base/zsystem.h"
#include "app/view/epdocview.h"
#include "ui/controls/xnumedit.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xdockbar.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xmenubar.h"
#include "ui/frame/xpanellist.h"
#include "ui/frame/xstatusbar.h"
#include "ui/frame/xtoolbarbutton.h"
#include "ui/frame/xtoolbarcontainer.h"
#include "ui/frame/xtoolbarpanel.h"

#include <string>
#include <vector>

using scenario::Centre;
using scenario::OnFrame;
using scenario::Scenario;

namespace
{
constexpr UINT kLanguageChinese = 1191, kLanguageEnglish = 1192;
constexpr UINT kHomeTab = 9820, kReturn = 248;


std::u16string Str(const WCHAR* text)
{
    return text ? std::u16string(text) : std::u16string();
}

} // namespace

TEST_F(Scenario, RibbonAndBars)
{
    ASSERT_TRUE(Start());
    const HWND bar = MainBarWindow();
    ASSERT_NE(bar, nullptr);

    // 1. The ten tabs in turn: each shows buttons whose captions are the table's and whose faces
    // are not blank.
    ASSERT_TRUE(EachMainTabShown(
        [&](UINT tab, xBaseControlPanel* page, const ui::Image& shot)
        {
            int captioned = 0, inked = 0;
            EachShownButton(page,
                            [&](xToolbarButton* b)
                            {
                                xBtnInfo* info = b->GetButtonInfo();
                                const std::u16string text = Str(b->GetText());
                                if (!text.empty())
                                {
                                    // A bar button shows the table's caption column, a large one or a menu
                                    // item its short caption, a menu with a caption entry that entry's caption.
                                    auto captionOf = [&](xBtnInfo* row) {
                                        return row && (text == Str(row->m_tip.GetString()) ||
                                                       text == Str(row->m_short.GetString()));
                                    };
                                    EXPECT_TRUE(captionOf(info) || captionOf(xBtnInfoList::Find(9867)) ||
                                                captionOf(xBtnInfoList::Find(9877)) ||
                                                captionOf(xBtnInfoList::Find(9878)))
                                        << "tab " << tab << ": button " << info->m_nID << " shows "
                                        << testing::PrintToString(text);
                                    ++captioned;
                                }
                                if (shot.InkApart(OnFrame(frame, bar, b->GetButtonRect()), 90) > 3) ++inked;
                            });
            EXPECT_GT(captioned, 0) << "tab " << tab << " shows captions";
            EXPECT_GT(inked, 0) << "tab " << tab << " shows drawn buttons";
        }));

    // 2. Both side strips: an icon for each pane, drawn; a click on the outline's icon opens it
    // beside the strip with its caption.
    const ui::Image strips = Shot("side-strips");
    for (xBaseControlPanel* pane :
         {static_cast<xBaseControlPanel*>(main->GetOutlineBar()), static_cast<xBaseControlPanel*>(main->GetFrontPageBar()),
          static_cast<xBaseControlPanel*>(main->GetMasterPageBar()),
          static_cast<xBaseControlPanel*>(main->GetColorPageBar()),
          static_cast<xBaseControlPanel*>(main->GetResourcePanel()),
          static_cast<xBaseControlPanel*>(main->GetToolBoxPanel()), static_cast<xBaseControlPanel*>(main->GetBankBar()),
          static_cast<xBaseControlPanel*>(main->GetSchemeViewBar())})
    {
        ASSERT_NE(pane->GetTabObj(), nullptr);
        ASSERT_NE(pane->GetDockSite(), nullptr) << pane->GetTabObj()->GetID() << " is docked";
        const zRect icon = pane->GetTabObj()->GetTabRect();
        ASSERT_GT(icon.Height(), 0) << pane->GetTabObj()->GetID() << " has an icon";
        EXPECT_GT(strips.InkApart(OnFrame(frame, pane->GetDockSite()->GetSafeHwnd(), icon), 90), 3)
            << "the icon of " << pane->GetTabObj()->GetID() << " is drawn";
    }
    xBaseControlPanel* outline = main->GetOutlineBar();
    auto* left = static_cast<xToolbarContainer*>(outline->GetParent());
    ASSERT_TRUE(OpenFromStrip(outline, [&] { return left->GetActivePanel(TRUE) == outline; }));
    const ui::Image opened = Shot("outline-opened");
    const zRect area = left->GetRect();
    EXPECT_GT(area.Width(), outline->GetTabObj()->GetTabRect().Width() * 2) << "the pane opened beside the strip";
    zRect caption = area;
    caption.left = outline->GetTabObj()->GetTabRect().right + 4;
    caption.bottom = caption.top + zPixel(24);
    EXPECT_GT(opened.InkApart(OnFrame(frame, outline->GetDockSite()->GetSafeHwnd(), caption), 90), 10)
        << "the pane shows its caption";
    // Away from the pane, it closes again.
    RECT client{};
    ::GetClientRect(frame, &client);
    const POINT away{client.right / 2, client.bottom / 2};
    session.MoveTo(frame, away);
    session.MoveTo(frame, POINT{away.x + 4, away.y});
    session.Advance(400);
    session.PumpUntilIdle();
    EXPECT_TRUE(WaitUntil([&] { return left->GetActivePanel(TRUE) == nullptr || !left->IsAutoHideMode() ||
                                       left->GetRect().Width() < area.Width(); },
                          3000))
        << "the pane closed when the pointer left it";

    // 3. A new document: the zoom box reads 100; the slider dragged to the right zooms in.
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    session.PumpUntilIdle();
    auto* status = dynamic_cast<xStatusBar*>(main->GetStatusBar());
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetScale(), 100);
    if (xNumEdit* box = status->GetZoomEdit(); box && box->GetSafeHwnd())
    {
        CString shown;
        box->GetWindowText(shown);
        EXPECT_EQ(std::u16string(shown.GetString()), u"100 %");
    }
    epDocView* view = ActiveDocView();
    ASSERT_NE(view, nullptr);
    const int before = view->GetAgent()->GetZoom();
    const HWND statusWnd = status->GetPanelWnd()->GetSafeHwnd();
    const zRect track = status->GetScaleRect();
    ASSERT_GT(track.Width(), 0) << "the slider is shown";
    const POINT thumb{status->GetThumbX(), (track.top + track.bottom) / 2};
    // Halfway between the thumb and the track's end, where the zoom-in button starts.
    const POINT target{thumb.x + (status->GetZoomInRect().left - thumb.x) / 2, thumb.y};
    auto hand = [&](UINT message, POINT at, WPARAM data) {
        POINT screen = at;
        ::ClientToScreen(statusWnd, &screen);
        if (ui::InputRoad* road = session.Road())
        {
            road->Mouse(message, screen, data);
            road->Settle();
        }
        else
            PlatformInjectMouse(message, screen, data);
    };
    // The hand rests on the thumb, presses, moves right in steps and lets go; the program's
    // track loop takes the moves as they come.
    session.MoveTo(statusWnd, thumb);
    session.Advance(300);
    session.PumpUntilIdle();
    hand(WM_LBUTTONDOWN, thumb, MK_LBUTTON);
    for (int i = 1; i <= 5; ++i)
        hand(WM_MOUSEMOVE, POINT{thumb.x + (target.x - thumb.x) * i / 5, thumb.y}, MK_LBUTTON);
    hand(WM_LBUTTONUP, target, 0);
    session.PumpUntilIdle();
    EXPECT_GT(status->GetScale(), 100) << "the slider moved to the right";
    EXPECT_LT(status->GetScale(), status->GetScaleMax()) << "and stopped where the hand let go";
    EXPECT_NEAR(status->GetScale(), status->ScaleFromTrackX(target.x), 5) << "the zoom under the hand, as the view takes it";
    EXPECT_GT(view->GetAgent()->GetZoom(), before) << "the view zoomed in";
    Shot("zoomed");

    // 4. The File button opens the menu view; its return arrow gives the documents back.
    ASSERT_TRUE(ClickFileMenuButton());
    ASSERT_TRUE(WaitUntil([&] { return main->GetShowMode() == eShowMenuBar; }, 3000)) << "File opened the menu view";
    xMenuBar* menu = main->GetMainMenuBar();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(::IsWindowVisible(menu->GetPanelWnd()->GetSafeHwnd()));
    Shot("menu-view");
    ::SendMessageW(frame, WM_COMMAND, kReturn, 0);
    session.PumpUntilIdle();
    ASSERT_NE(main->GetShowMode(), eShowMenuBar);

    // 5. The interface language switched: the captions are drawn again in it. (The switch has no
    // place in the bars; the frame's command is what the options offer.)
    ASSERT_TRUE(ShowMainToolPage(kHomeTab));
    xBaseControlPanel* home = MainToolPageOfTab(kHomeTab);
    ASSERT_NE(home, nullptr);
    const RECT strip = OnFrame(frame, bar, home->GetTabObj()->GetTabRect());
    // Whatever the locale chose, English first.
    ::SendMessageW(frame, WM_COMMAND, kLanguageEnglish, 0);
    session.PumpUntilIdle();
    const ui::Image english = Shot("english");
    EXPECT_EQ(Str(home->GetTabObj()->GetText()), u"Home");
    ::SendMessageW(frame, WM_COMMAND, kLanguageChinese, 0);
    session.PumpUntilIdle();
    const ui::Image chinese = Shot("chinese");
    EXPECT_EQ(Str(home->GetTabObj()->GetText()), u"\u5F00\u59CB") << "the home tab in Chinese";
    EXPECT_GT(ChangedPixels(english, chinese, strip), 10) << "the tab's name was drawn again";
    ::SendMessageW(frame, WM_COMMAND, kLanguageEnglish, 0);
    session.PumpUntilIdle();
    const ui::Image back = Shot("english-again");
    EXPECT_EQ(Str(home->GetTabObj()->GetText()), u"Home");
    EXPECT_GT(ChangedPixels(chinese, back, strip), 10) << "the tab's name was drawn in English again";
    if (xToolbarButton* paste = MainToolButton(57637))
    {
        EXPECT_EQ(Str(paste->GetText()), u"Paste");
    }
    EXPECT_EQ(Finish(), 0);
}
