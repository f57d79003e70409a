// The Space-chord key filter: keys typed while Space is held in a focused document view go to
// the view's key handling alone; everything else passes untouched.
#include "app/tests/appfixture.h"

#include "app/shell/epkeyfilter.h"
#include "app/view/epdocview.h"
#include "ui/controls/xprofile.h"

using apptest::StartFixture;
using apptest::TestApp;

namespace
{
// A document view in a frame of its own, with an edit box beside it to take the focus away.
class Chords : public ::testing::Test
{
protected:
    Chords()
    {
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(epDocView);
        frame = new CFrameWnd;
        frame->Create(nullptr, u"Chords", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, nullptr, 0,
                      &context);
        frame->InitialUpdateFrame(nullptr, TRUE);
        view = frame->GetActiveView();
        edit = ::CreateWindowExW(0, u"Edit", u"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, frame->GetSafeHwnd(), nullptr,
                                 nullptr, nullptr);
        ::SetFocus(view->GetSafeHwnd());
        session.PumpUntilIdle();
    }
    ~Chords() override
    {
        epRemoveKeyFilter();
        if (::IsWindow(frame->GetSafeHwnd())) frame->DestroyWindow();
        // Focus changes to the plain edit box made temporary wrappers; no idle pass frees them here.
        CWnd::DeleteTempMap();
    }

    // What reached the view: key-downs and key-ups as (message, key, repeat count), characters.
    struct Seen
    {
        UINT msg;
        WPARAM key;
        int repeat;
    };
    static std::vector<Seen> Keys(const ui::Spy& spy)
    {
        std::vector<Seen> out;
        for (const ui::Spied& s : spy.Filtered({WM_KEYDOWN, WM_KEYUP, WM_CHAR}))
            out.push_back({s.msg, s.wParam, (int)LOWORD(s.lParam)});
        return out;
    }
    static bool Has(const std::vector<Seen>& seen, UINT msg, WPARAM key, int repeat)
    {
        for (const auto& s : seen)
            if (s.msg == msg && s.key == key && s.repeat == repeat) return true;
        return false;
    }

    ui::Session session;
    CFrameWnd* frame = nullptr;
    CView* view = nullptr;
    HWND edit = nullptr;
};

class KeyHookSetting : public StartFixture
{
};
} // namespace

TEST_F(Chords, AKeyTypedWhileSpaceIsHeldGoesToTheViewAsAChordAndTypesNothing)
{
    ASSERT_TRUE(view);
    ASSERT_TRUE(epInstallKeyFilter());
    ui::Spy spy(view->GetSafeHwnd());
    session.KeyDown(VK_SPACE);
    session.Key('V');
    session.KeyUp(VK_SPACE);
    const auto seen = Keys(spy);
    // Space itself passes on; V comes as the chord's key-down and key-up with no repeat count.
    EXPECT_TRUE(Has(seen, WM_KEYDOWN, VK_SPACE, 1));
    EXPECT_TRUE(Has(seen, WM_KEYDOWN, 'V', 0));
    EXPECT_TRUE(Has(seen, WM_KEYUP, 'V', 0));
    EXPECT_FALSE(Has(seen, WM_KEYDOWN, 'V', 1));
    EXPECT_FALSE(Has(seen, WM_CHAR, 'v', 1));
    EXPECT_TRUE(Has(seen, WM_KEYUP, VK_SPACE, 1));

    // After Space is up, V types as usual.
    spy.Clear();
    session.Key('V');
    EXPECT_TRUE(Has(Keys(spy), WM_KEYDOWN, 'V', 1));
    EXPECT_TRUE(Has(Keys(spy), WM_CHAR, 'v', 1));
}

TEST_F(Chords, KeysThatStartNoChordPassUntouched)
{
    ASSERT_TRUE(view);
    ASSERT_TRUE(epInstallKeyFilter());
    ui::Spy spy(view->GetSafeHwnd());

    // Enter is below the chord keys even while Space is held.
    session.KeyDown(VK_SPACE);
    session.Key(VK_RETURN);
    EXPECT_TRUE(Has(Keys(spy), WM_KEYDOWN, VK_RETURN, 1));
    session.KeyUp(VK_SPACE);

    // Space pressed with Ctrl held starts no chord.
    spy.Clear();
    session.KeyDown(VK_CONTROL);
    session.KeyDown(VK_SPACE);
    session.KeyUp(VK_CONTROL);
    session.Key('B');
    session.KeyUp(VK_SPACE);
    EXPECT_TRUE(Has(Keys(spy), WM_KEYDOWN, 'B', 1));
    EXPECT_FALSE(Has(Keys(spy), WM_KEYDOWN, 'B', 0));

    // A key typed while the focus is elsewhere passes there and ends the chord.
    spy.Clear();
    session.KeyDown(VK_SPACE);
    ::SetFocus(edit);
    ui::Spy editSpy(edit);
    session.Key('C');
    EXPECT_EQ(editSpy.Filtered({WM_CHAR}).size(), 1u);
    ::SetFocus(view->GetSafeHwnd());
    session.Key('D');
    EXPECT_TRUE(Has(Keys(spy), WM_KEYDOWN, 'D', 1));
    session.KeyUp(VK_SPACE);

    // Without the filter nothing is a chord.
    ASSERT_TRUE(epRemoveKeyFilter());
    spy.Clear();
    session.KeyDown(VK_SPACE);
    session.Key('E');
    session.KeyUp(VK_SPACE);
    EXPECT_TRUE(Has(Keys(spy), WM_KEYDOWN, 'E', 1));
}

TEST_F(KeyHookSetting, InstallsTheFilterForTheRunAndExitRemovesIt)
{
    xProfile().WriteInt(u"Settings", u"KeyHook", 1);
    {
        TestApp app;
        ASSERT_TRUE(app.InitInstance());
        HWND main = app.m_pMainWnd->GetSafeHwnd();
        EXPECT_TRUE(epIsKeyFilterInstalled());
        xProfile().WriteInt(u"Settings", u"KeyHook", 0);
        app.UpdateKeyHook();
        EXPECT_FALSE(epIsKeyFilterInstalled());
        xProfile().WriteInt(u"Settings", u"KeyHook", 1);
        app.UpdateKeyHook();
        EXPECT_TRUE(epIsKeyFilterInstalled());
        app.ExitInstance();
        EXPECT_FALSE(epIsKeyFilterInstalled());
        if (::IsWindow(main)) ::DestroyWindow(main);
    }
}
