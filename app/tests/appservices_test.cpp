// The application's small services: the user-interface change every main frame hears, the
// notice to the active view, and the refusal of the program's own OLE class.
#include "app/tests/docfixture.h"

#include "app/shell/epuifunc.h"
#include "ui/frame/xmdiframewnd.h"

using doctest::DocFixture;

namespace
{
// A registered main frame that only counts what it is told.
class CountingFrame : public xMDIFrameWnd
{
public:
    void OnUserInterfaceChange() override { ++changes; }
    int changes = 0;
};

class AppServices : public DocFixture
{
};
} // namespace

TEST_F(AppServices, AUserInterfaceChangeReachesEveryRegisteredMainFrame)
{
    CountingFrame other;
    CWnd* main = app.m_pMainWnd;
    app.AddMainFrame(&other);
    app.m_pMainWnd = main;
    app.BroadcastUiChange();
    EXPECT_EQ(other.changes, 1);
    app.RemoveMainFrame(&other);
    app.BroadcastUiChange();
    EXPECT_EQ(other.changes, 1);
}

TEST_F(AppServices, TheActiveViewHearsTheNoticeAndNothingHappensWithoutOne)
{
    app.NotifyActiveView(); // no document window yet
    ASSERT_TRUE(NewDocument());
    CView* view = epGetActiveView(frame);
    ASSERT_NE(view, nullptr);
    ui::Spy spy(view->GetSafeHwnd());
    app.NotifyActiveView();
    const auto notices = spy.Filtered({EPM_VIEWNOTIFY});
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].wParam, 0u);
    EXPECT_EQ(notices[0].lParam, 0);
}

TEST_F(AppServices, OnlyTheProgramsOwnClassIsRefusedWithItsMessage)
{
    const CLSID own = {0x905CE936, 0x4A7A, 0x4BE0, {0xBA, 0xEB, 0xBC, 0x3B, 0xDB, 0xFC, 0x23, 0x3E}};
    CLSID other = own;
    other.Data1 ^= 1;
    EXPECT_FALSE(app.IsOwnObjectClass(other));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(app.IsOwnObjectClass(own));
    ASSERT_EQ(Numbers(), std::vector<WORD>({2303}));
    EXPECT_EQ(dialogs.shown[0].type, (UINT)MB_ICONINFORMATION);
}
