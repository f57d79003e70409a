// The application's small services: the user-interface change every main frame hears, the
// notice to the active view, the refusal of the program's own OLE class, the font combos'
// filling and the instance text.
#include "app/tests/docfixture.h"

#include "app/shell/ephandover.h"
#include "app/shell/services/epuifunc.h"
#include "base/zmemory.h"
#include "document/core/essettings.h"
#include "document/style/esfontlist.h"
#include "ui/controls/xfontcombobox.h"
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

// The font combo is filled with the recent fonts on top, then every font, each row holding its
// font item, and only when the font list changed since the last filling.
TEST_F(AppServices, AFontComboIsFilledRecentFontsFirstWhenTheListChanged)
{
    esFontList* list = esSetting::m_pFontList;
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->GetFontCount(), 2);
    xFontComboBoxEx box;
    ASSERT_TRUE(box.Create(WS_CHILD | CBS_DROPDOWN | CBS_HASSTRINGS, CRect(0, 0, 200, 300), frame, 4100));

    EXPECT_TRUE(app.OnLoadFonts(&box));
    const int all = box.GetCount();
    EXPECT_GE(all, 2);
    const int recentBefore = box.GetRecentFontCount();
    EXPECT_EQ(recentBefore, list->GetRecentFontCount());
    EXPECT_EQ(xFontComboBoxEx::GetFontList(), list);
    EXPECT_FALSE(app.OnLoadFonts(&box)) << "nothing changed";

    // A font used lately comes on top, and the whole list follows it.
    esFontItem* second = list->GetFirstItem()->m_pNext;
    list->AddtoRecentList(second);
    EXPECT_TRUE(app.OnLoadFonts(&box));
    const int recent = list->GetRecentFontCount();
    ASSERT_GE(recent, 1);
    EXPECT_EQ(box.GetRecentFontCount(), recent);
    EXPECT_EQ(box.GetItemDataPtr(0), second);
    CString text;
    box.GetLBText(0, text);
    EXPECT_EQ(std::u16string((const WCHAR*)text), std::u16string((const WCHAR*)second->GetDisplayName()));
    EXPECT_EQ(box.GetItemDataPtr(recent), list->GetFirstItem());
    EXPECT_EQ(box.GetCount(), all - recentBefore + recent);
    box.DestroyWindow();
}

TEST_F(AppServices, TheInstanceIdIsMadeOnceInItsFixedForm)
{
    const CString& id = epApp::GetInstanceId();
    const std::u16string text((const WCHAR*)id);
    ASSERT_EQ(text.size(), 8u + 1 + 8 + 1 + 8);
    for (size_t i = 0; i < text.size(); ++i)
        if (i == 8 || i == 17)
            EXPECT_EQ(text[i], u'-');
        else
            EXPECT_TRUE((text[i] >= u'0' && text[i] <= u'9') || (text[i] >= u'A' && text[i] <= u'F')) << i;
    // The GUID's version is the first digit of its third field, here the ninth of the second group.
    EXPECT_EQ(text[13], u'4');
    EXPECT_EQ(&epApp::GetInstanceId(), &id);
    EXPECT_EQ(std::u16string((const WCHAR*)epApp::GetInstanceId()), text);
}

namespace
{
bool TakeQuit()
{
    MSG quit;
    return ::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

// Whether the main window could still be seen when a document's window went.
struct SeenWhenDocumentCloses
{
    static inline HWND watched = nullptr;
    static inline HWND main = nullptr;
    static inline WNDPROC old = nullptr;
    static inline int visible = -1;
    static void Watch(HWND document, HWND mainWindow)
    {
        watched = document;
        main = mainWindow;
        visible = -1;
        old = (WNDPROC)::SetWindowLongPtrW(document, GWLP_WNDPROC, (LONG_PTR)&Proc);
    }
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        if (msg == WM_DESTROY && hwnd == watched) visible = ::IsWindowVisible(main) ? 1 : 0;
        return ::CallWindowProcW(old, hwnd, msg, wParam, lParam);
    }
};
} // namespace

// Closing the only main frame: it is hidden before its documents close, the documents close, the
// window goes and the message loop is told to end, unless an OLE client holds the program, which
// then belongs to that client.
class ClosingTheOnlyFrame : public AppServices, public ::testing::WithParamInterface<bool>
{
};

TEST_P(ClosingTheOnlyFrame, ClosesItsDocumentsAndEndsTheLoopUnlessOleHoldsTheProgram)
{
    const bool held = GetParam();
    ASSERT_TRUE(NewDocument());
    ASSERT_EQ(app.GetMainFrameCount(), 1);
    ASSERT_EQ(app.GetOpenDocumentCount(), 1);
    CMDIChildWnd* child = frame->MDIGetActive();
    ASSERT_TRUE(child);
    SeenWhenDocumentCloses::Watch(child->GetSafeHwnd(), hwnd);
    AfxOleSetUserCtrl(TRUE);
    if (held) AfxOleLockApp();
    ::SendMessageW(hwnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(app.GetOpenDocumentCount(), 0);
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(SeenWhenDocumentCloses::visible, 0) << "the program is hidden while its documents close";
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(TakeQuit(), !held);
    EXPECT_EQ(AfxOleGetUserCtrl(), held ? FALSE : TRUE);
    if (held) AfxOleUnlockApp();
    AfxOleSetUserCtrl(TRUE);
    frame = nullptr;
    hwnd = nullptr;
}

INSTANTIATE_TEST_SUITE_P(OleHold, ClosingTheOnlyFrame, ::testing::Bool());

// With another main frame open, the closing one is not hidden first and the program goes on
// with the other as its main window.
TEST_F(AppServices, ClosingOneOfTwoMainFramesLeavesTheProgramRunning)
{
    ASSERT_TRUE(NewDocument());
    CMDIChildWnd* child = frame->MDIGetActive();
    ASSERT_TRUE(child);
    // A plain second start opens another main frame, which becomes the main window.
    CCommandLineInfo plain;
    zBuffer record;
    epApp::SerializeCommandLine(plain, record);
    COPYDATASTRUCT cds{EP_COPYDATA_COMMANDLINE, (DWORD)record.length(), record.buffer()};
    ASSERT_EQ(::SendMessageW(hwnd, WM_COPYDATA, 0, (LPARAM)&cds), 0);
    session.PumpUntilIdle();
    auto* other = dynamic_cast<epMainFrame*>(app.m_pMainWnd);
    ASSERT_TRUE(other && other != frame);
    ASSERT_EQ(app.GetMainFrameCount(), 2);
    SeenWhenDocumentCloses::Watch(child->GetSafeHwnd(), hwnd);
    ::SendMessageW(hwnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(SeenWhenDocumentCloses::visible, 1) << "a frame that is not the last is not hidden first";
    EXPECT_EQ(app.m_pMainWnd, other);
    EXPECT_EQ(app.GetMainFrameCount(), 1);
    EXPECT_FALSE(TakeQuit());
    frame = other;
    hwnd = other->GetSafeHwnd();
}
