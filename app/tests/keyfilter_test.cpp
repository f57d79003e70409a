// The Space-chord key filter: keys typed while Space is held in a focused document view go to
// the view's key handling alone; everything else passes untouched.
#include "app/tests/appfixture.h"
#include "app/tests/docfixture.h"

#include "app/agents/epuiviewagent.h"
#include "app/dialogs/shape/eptabtextbox.h"
#include "document/doc/esdocument.h"
#include "document/edit/estextui.h"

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

class ChordsInTheProgram : public doctest::DocFixture
{
protected:
    ~ChordsInTheProgram() override { epRemoveKeyFilter(); }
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
    // Space itself passes on; V goes to the view's key handling only, never to its window.
    EXPECT_TRUE(Has(seen, WM_KEYDOWN, VK_SPACE, 1));
    for (int repeat : {0, 1})
    {
        EXPECT_FALSE(Has(seen, WM_KEYDOWN, 'V', repeat));
        EXPECT_FALSE(Has(seen, WM_KEYUP, 'V', repeat));
    }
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

// In the program's own editor the chord key reaches the view's key handling (its controller
// records it as the last key pressed) while the view's window sees neither its press nor its
// release.
TEST_F(ChordsInTheProgram, TheChordKeyReachesTheViewsKeyHandlingAndNotItsWindow)
{
    epDocView* view = NewProgramEditor();
    ASSERT_TRUE(view);
    esDocument* doc = view->GetAgent()->GetDocument();
    ASSERT_TRUE(doc && doc->GetTextUI());
    KEY_TIMES& keys = doc->GetTextUI()->m_keyTimes;
    ASSERT_TRUE(epInstallKeyFilter());
    ::SetFocus(view->GetSafeHwnd());
    session.PumpUntilIdle();
    ui::Spy spy(view->GetSafeHwnd());
    session.KeyDown(VK_SPACE);
    EXPECT_EQ(keys.nLastKey, (UINT)VK_SPACE) << "Space itself reaches the view as usual";
    session.Key('V');
    EXPECT_EQ(keys.nLastKey, (UINT)'V');
    session.KeyUp(VK_SPACE);
    for (const ui::Spied& m : spy.Filtered({WM_KEYDOWN, WM_KEYUP, WM_CHAR}))
        EXPECT_NE(m.wParam, (WPARAM)'V') << "message " << m.msg;
}

// A dialog that opens while Space is held takes its keys as typing: the chord ends there, and
// back in the view after the dialog a key types as usual.
TEST_F(ChordsInTheProgram, AKeyTypedInADialogEndsTheChordAndPassesThrough)
{
    epDocView* view = NewProgramEditor();
    ASSERT_TRUE(view);
    ASSERT_TRUE(epInstallKeyFilter());
    ::SetFocus(view->GetSafeHwnd());
    session.PumpUntilIdle();
    session.KeyDown(VK_SPACE);
    epDlgTextBox dialog(frame);
    session.OnModal(IDD_EPDLGTEXTBOX,
                    [&](HWND dlg)
                    {
                        ::SetFocus(::GetDlgItem(dlg, IDC_TEXTBOX_TEXT));
                        session.Key('C');
                        session.Click(IDOK);
                    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_EQ(std::u16string(dialog.m_strText.GetString()), u"c");
    ::SetFocus(view->GetSafeHwnd());
    session.PumpUntilIdle();
    ui::Spy spy(view->GetSafeHwnd());
    session.Key('D');
    bool typed = false;
    for (const ui::Spied& m : spy.Filtered({WM_KEYDOWN}))
        typed = typed || (m.wParam == (WPARAM)'D' && LOWORD(m.lParam) == 1);
    EXPECT_TRUE(typed) << "Space is still down, but the chord ended in the dialog";
    session.KeyUp(VK_SPACE);
}
