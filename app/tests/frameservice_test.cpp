// The main frame's services: progress and scale on the status bar, the button values, the
// dimension-mode switch of the input-mode panel.
#include "app/tests/appfixture.h"

#include "app/find/dict/epdictmapfile.h"
#include "app/find/dict/epwndcontext.h"
#include "app/shell/epframeservice.h"
#include "app/dialogs/page/epdlgdoctype.h"
#include "app/shell/epmainframe.h"
#include "app/view/epview.h"
#include "platform/user/include/user_backend.h"
#include "base/zsystem.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xtoolbarcontainer.h"
#include "ui/frame/xinputmodepanel.h"
#include "ui/frame/xstatusbar.h"
#include "ui/frame/xtoolbarcheckbox.h"

using apptest::StartFixture;
using apptest::TestApp;

namespace
{
class FrameServices : public StartFixture
{
protected:
    FrameServices()
    {
        EXPECT_TRUE(app.InitInstance());
        frame = dynamic_cast<epMainFrame*>(app.m_pMainWnd);
        EXPECT_NE(frame, nullptr);
        hwnd = frame ? frame->GetSafeHwnd() : nullptr;
        // The frame's own status bar, as the UI build made it.
        bar = frame ? dynamic_cast<xStatusBar*>(frame->GetStatusBar()) : nullptr;
        EXPECT_NE(bar, nullptr);
    }
    ~FrameServices() override
    {
        zApiSetDIP(0);
        app.ExitInstance();
        if (::IsWindow(hwnd)) ::DestroyWindow(hwnd);
    }

    TestApp app;
    epMainFrame* frame = nullptr;
    HWND hwnd = nullptr;
    xStatusBar* bar = nullptr;
};
} // namespace

TEST_F(FrameServices, ProgressShowsThePercentOfItsRangeAndEndsAtZero)
{
    ASSERT_TRUE(frame && bar);
    {
        epProgress progress(u"Printing");
        progress.Initialzie(0, 10);
        // Each position and the percent the status bar shows.
        const int cases[][2] = {{5, 50}, {10, 100}, {11, 100}, {0, 0}};
        for (const auto& c : cases)
        {
            progress.OnProgress(c[0]);
            EXPECT_EQ(bar->GetProgress(), c[1]) << c[0];
            EXPECT_EQ(std::u16string(bar->GetProgressText()), u"Printing");
        }
        progress.OnProgress(7);
    }
    EXPECT_EQ(bar->GetProgress(), 0) << "the progress ends with the operation";
    frame->ShowProgress(u"Loading", -30);
    EXPECT_EQ(bar->GetProgress(), 30);
}

TEST_F(FrameServices, TheStatusScaleIsRoundedToTheNearestPercentOfNinetySixDpi)
{
    ASSERT_TRUE(frame && bar);
    // The screen's dpi, the scale at that dpi and the percent the status bar shows.
    const int cases[][3] = {{144, 150, 100}, {96, 150, 150}, {144, 100, 67}, {120, 101, 81}, {120, 99, 79}};
    for (const auto& c : cases)
    {
        zApiSetDIP(c[0]);
        frame->SetStatusScale(c[1]);
        EXPECT_EQ(bar->GetScale(), c[2]) << c[0] << " dpi, " << c[1];
    }
    frame->SetPaneText(2, u"Page 3");
    EXPECT_EQ(std::u16string(bar->GetPaneText(2)), u"Page 3");
}

TEST_F(FrameServices, ButtonValuesAreMadeOnDemandAndOnlyExtendedOnesAnswerAsSuch)
{
    // Ids above those the toolbar's pickers show (1 to 14, made with the bars).
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetBtnValueEx(0), nullptr);
    EXPECT_EQ(frame->FindValue(22), nullptr);
    xButtonValue* width = frame->GetButtonValue(22, 20);
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(width->GetValue(), 20u);
    EXPECT_EQ(frame->GetButtonValue(22, 99), width) << "an existing value keeps its own";
    EXPECT_EQ(frame->GetBtnValueEx(22), nullptr) << "a plain value is no extended one";
    xButtonValue* colour = frame->GetValueManager()->AddNew(new xBtnValueEx(21, 0xFF));
    EXPECT_EQ(frame->GetBtnValueEx(21), colour);
    EXPECT_EQ(frame->GetValue(21, 0), 0xFFu);
    EXPECT_EQ(frame->GetValue(23, 7), 7u);
}

TEST(DimensionSwitch, ShowsTheDimensionButtonOnlyWhenBothEntriesExist)
{
    xBtnInfoList::CleanUp();
    xInputModePanel panel(nullptr, 34724, 34725);
    {
        epDimenSwitch missing(&panel, 34724, 34725);
        missing.OnDimenModeChanged(1);
        EXPECT_EQ(panel.GetCheckedEntry(), nullptr) << "without entries the switch does nothing";
    }
    xBtnInfoList::AddInfo(new xBtnInfo(34724, 1));
    {
        epDimenSwitch half(&panel, 34724, 34725);
        half.OnDimenModeChanged(0);
        EXPECT_EQ(panel.GetCheckedEntry(), nullptr) << "one entry is not enough";
    }
    xBtnInfoList::AddInfo(new xBtnInfo(34725, 2));
    epDimenSwitch both(&panel, 34724, 34725);
    both.OnDimenModeChanged(1);
    EXPECT_EQ(panel.GetCheckedEntry(), nullptr) << "a panel built without entries has no dimension control";
    xBtnInfoList::CleanUp();
}

// The input-mode group's last radio box carries the dimension command or its plain form, as the
// switch says; its width never drops below the control above it.
TEST_F(FrameServices, DimensionSwitchRedescribesTheInputModeGroupsLastRadioBox)
{
    ASSERT_NE(frame, nullptr);
    xInputModePanel panel(nullptr, 34720, 34741);
    panel.SetAsAutoDelete(FALSE);
    panel.SetDockSite(frame);
    ASSERT_NE(panel.GetDimenButton(), nullptr);
    panel.GetDimenButton()->SetRect(10, 40, 30, 20);
    panel.GetDimenButton()->GetPrev()->SetRect(10, 20, 80, 20);
    epDimenSwitch both(&panel, 34724, 34725);
    both.OnDimenModeChanged(1);
    EXPECT_EQ(panel.GetCheckedEntry(), xBtnInfoList::Find(34725));
    EXPECT_EQ(panel.GetDimenButton()->GetButtonRect().Width(), 80) << "as wide as the radio box above it";
    both.OnDimenModeChanged(0);
    EXPECT_EQ(panel.GetCheckedEntry(), xBtnInfoList::Find(34724));
}

// The dictionary dialogs' pause: while it holds, the completion pop-ups are hidden and the
// holder says so; the end of the pause lets them be fed again.
TEST_F(FrameServices, PausingTheDictionaryWorkerHidesTheCompletionPopups)
{
    ASSERT_NE(frame, nullptr);
    epWndContext popup;
    ASSERT_TRUE(popup.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 40, 20), frame, 0));
    epDictMapFile& dictionary = epDictMapFile::Instance();
    dictionary.AddWindow(&popup);
    frame->PauseDictWorker(1);
    EXPECT_EQ(dictionary.IsPaused(), 1);
    EXPECT_FALSE(::IsWindowVisible(popup.GetSafeHwnd()));
    frame->PauseDictWorker(0);
    EXPECT_EQ(dictionary.IsPaused(), 0);
    dictionary.RemoveWindow(&popup);
    popup.DestroyWindow();
}

// A tab id activates every tabbed panel of the bars that carries it, inside its container; a
// matching panel outside a container is left alone.
TEST_F(FrameServices, ATabIdBecomesTheActiveTabOfItsContainer)
{
    ASSERT_NE(frame, nullptr);
    static xBtnInfo wanted(61100, 61100), other(61101, 61101);
    auto* container = new xToolbarContainer;
    auto* first = new xPanelList;
    first->SetInfo(&other);
    auto* second = new xPanelList;
    second->SetInfo(&wanted);
    container->AddTail(first);
    container->AddTail(second);
    container->SetActiveTabPanel(first);
    auto* loose = new xPanelList;
    auto* outside = new xBaseControlPanel;
    outside->SetInfo(&wanted);
    loose->AddTail(outside);
    ASSERT_TRUE(frame->GetDockManager()->AddControlBar(container, TRUE));
    ASSERT_TRUE(frame->GetDockManager()->AddControlBar(loose, TRUE));

    frame->EnumTabPanel(61101 + 1000); // no such tab
    EXPECT_EQ(container->GetActiveTabPanel(), first);
    frame->EnumTabPanel(61100);
    EXPECT_EQ(container->GetActiveTabPanel(), second);
    container->SetActiveTabPanel(outside); // not its child
    EXPECT_EQ(container->GetActiveTabPanel(), second);
}

namespace
{
std::u16string WindowText(HWND hwnd)
{
    WCHAR text[64] = {};
    ::GetWindowTextW(hwnd, text, 64);
    return text;
}

// The page's width in a picture of the view: between its outermost edges on the middle row,
// right of the vertical ruler, against the colour at the middle.
int PageWidth(ui::Session& session, HWND view)
{
    ui::Image image = session.Snapshot(view);
    if (!image.valid()) return -1;
    const int y = image.height() / 2;
    const DWORD inside = image.Pixel(image.width() / 2, y);
    int left = -1, right = -1;
    for (int x = 40; x < image.width(); ++x)
        if (image.Pixel(x, y) != inside)
        {
            if (left < 0) left = x;
            right = x;
        }
    return left < 0 ? 0 : right - left;
}
} // namespace

// A new user's zoom: Ctrl+N opens a document at 100 %, the status bar's + makes it 105 % and
// the page larger, and Enter in the zoom box applies the typed zoom.
TEST_F(FrameServices, ANewDocumentShowsItsZoomAndTheStatusBarChangesIt)
{
    ASSERT_TRUE(frame && bar);
    // The new-document dialog, answered with what it offers.
    bool chosen = false;
    session.OnModal(IDD_DOCTYPE, [&](HWND) {
        chosen = true;
        session.Click(IDC_DOCTYPE_OK);
    });
    ::SetFocus(hwnd);
    session.Key('N', ui::kCtrl);
    ASSERT_TRUE(chosen) << "Ctrl+N showed no new-document dialog";
    CMDIChildWnd* child = frame->MDIGetActive();
    ASSERT_NE(child, nullptr);
    auto* view = dynamic_cast<epView*>(child->GetActiveView());
    ASSERT_NE(view, nullptr);
    HWND barWnd = bar->GetPanelWnd()->GetSafeHwnd();
    EXPECT_TRUE(::IsWindowVisible(barWnd));
    // The bar lies along the bottom of the frame, below the document area.
    RECT frameClient{}, status{}, documents{};
    ::GetClientRect(hwnd, &frameClient);
    ::MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&frameClient), 2);
    ::GetWindowRect(barWnd, &status);
    ::GetWindowRect(frame->m_hWndMDIClient, &documents);
    EXPECT_EQ(status.bottom, frameClient.bottom);
    EXPECT_EQ(status.bottom - status.top, zPixel(25));
    EXPECT_LE(documents.bottom, status.top);
    xNumEdit* box = bar->GetZoomEdit();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(bar->GetScale(), 100);
    EXPECT_EQ(WindowText(box->GetSafeHwnd()), u"100 %");
    const int before = PageWidth(session, view->GetSafeHwnd());

    // A click on +: the first move into the bar only makes it the active one.
    const zRect plus = bar->GetZoomInRect();
    const POINT at{(plus.left + plus.right) / 2, (plus.top + plus.bottom) / 2};
    session.Advance(1000);
    session.MoveTo(barWnd, POINT{at.x + 1, at.y});
    session.MoveTo(barWnd, at);
    POINT screen = at;
    ::ClientToScreen(barWnd, &screen);
    PlatformInjectMouse(WM_LBUTTONDOWN, screen, MK_LBUTTON);
    PlatformInjectMouse(WM_LBUTTONUP, screen, 0);
    session.PumpUntilIdle();
    EXPECT_EQ(bar->GetScale(), 105);
    EXPECT_EQ(view->GetAgent()->GetZoom(), 105);
    EXPECT_EQ(WindowText(box->GetSafeHwnd()), u"105 %");
    const int after = PageWidth(session, view->GetSafeHwnd());
    EXPECT_GT(before, 100);
    EXPECT_NEAR(after, before * 105 / 100, 4) << "the page was not drawn 5 % larger: " << before << " to " << after;

    session.Advance(1000);
    session.Click(box->GetSafeHwnd(), POINT{3, 3});
    box->SetSel(0, -1);
    session.Type(u"150");
    session.Key(VK_RETURN);
    EXPECT_EQ(view->GetAgent()->GetZoom(), 150);
    EXPECT_EQ(bar->GetScale(), 150);
}
