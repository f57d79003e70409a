// A numeric field's spin: the tool field's strip painted by the visual manager's spin painter,
// and the held-button loop on the program clock, handling messages while it runs and ending
// when the button is let go or the window is gone.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <vector>

#include "platform/testing/uidriver.h"
#include "ui/controls/wqhelpers.h"
#include "ui/controls/xddx.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xnumedit.h"
#include "ui/controls/xvisualmanager.h"

namespace
{
constexpr int kSpinDialog = 940;
constexpr int kSpinField = 100;

#include "ui/tests/xnumtext_spin_test.dlg.h"

class SpinDialog : public xDialog
{
public:
    SpinDialog() : xDialog(kSpinDialog, nullptr) {}
    void DoDataExchange(CDataExchange* dx) override { DDX_ControlEx(dx, kSpinField, field); }
    BOOL OnInitDialog() override
    {
        xDialog::OnInitDialog();
        field.Format(0, 25000, -1, 0, 0, 10);
        field.SetID(7);
        field.SetValue(150);
        return TRUE;
    }
    BOOL OnChangeNotify(UINT id, long value) override
    {
        notes.push_back({id, value});
        return 1;
    }
    xNumEdit field;
    std::vector<std::pair<UINT, long>> notes;
};

// Records the spin painter's calls.
class SpinRecorder : public xVisualManager
{
public:
    void OnDrawSpinButton(CDC* dc, const zRect& rect, DWORD state) override
    {
        states.push_back(state);
        xVisualManager::OnDrawSpinButton(dc, rect, state);
    }
    std::vector<DWORD> states;
};

class FieldSpin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static const PlatformResource kResources[] = {
            {RT_DIALOG, MAKEINTRESOURCEW(kSpinDialog), &kSpinTemplate, sizeof kSpinTemplate}};
        PlatformRegisterResources(nullptr, kResources, 1);
        globalData.UpdateFonts();
        savedStyle = esVisualManager::m_nVisualStyle;
        recorder = new SpinRecorder;
        recorder->SetAsActiveManager();
    }
    void TearDown() override
    {
        CWnd::DeleteTempMap();
        esVisualManager::m_visual_obj.Set(nullptr);
        esVisualManager::m_nVisualStyle = savedStyle;
    }
    // The middle of the upper spin button, on the screen.
    static POINT UpButton(HWND field)
    {
        RECT r{};
        ::GetWindowRect(field, &r);
        return POINT{r.right - wqGetComboBoxWidth() / 2 - 1, r.top + 3};
    }
    ui::Session session;
    SpinRecorder* recorder = nullptr;
    int savedStyle = 0;
};

// The timer procedures of the loop tests: what "the user" does while the button is held.
HWND g_release = nullptr;
void CALLBACK ReleaseButton(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    POINT p{};
    ::GetCursorPos(&p);
    PlatformInjectMouse(WM_LBUTTONUP, p, 0);
}
void CALLBACK DestroyDialog(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    if (g_release) ::DestroyWindow(g_release);
}
} // namespace

TEST_F(FieldSpin, AToolFieldsStripIsPaintedByTheVisualManagersSpinPainter)
{
    SpinDialog d;
    ASSERT_TRUE(d.Create(kSpinDialog));
    d.field.SendMessage(WM_NCPAINT, 1, 0);
    EXPECT_TRUE(recorder->states.empty()); // the themed look until tool mode is set
    d.field.SetAsToolMode(TRUE);
    d.field.SendMessage(WM_NCPAINT, 1, 0);
    ASSERT_EQ(recorder->states.size(), 1u);
    EXPECT_TRUE(recorder->states[0] & xNumText::StateTool); // framed
    d.field.SetAsToolMode(FALSE);
    d.field.EnableWindow(FALSE);
    d.field.SendMessage(WM_NCPAINT, 1, 0);
    ASSERT_GE(recorder->states.size(), 2u);
    EXPECT_FALSE(recorder->states.back() & xNumText::StateTool);
    EXPECT_TRUE(recorder->states.back() & xNumText::StateDisabled);
    d.DestroyWindow();
}

// Held for 500 ms of the program clock: a step at once, then one every 200 ms; the timer that
// lets the button go is handled inside the loop, and the one notification comes at the end.
TEST_F(FieldSpin, HoldingTheButtonStepsOnTheClockWhileMessagesAreHandled)
{
    SpinDialog d;
    ASSERT_TRUE(d.Create(kSpinDialog));
    session.PumpUntilIdle();
    ASSERT_FALSE(d.field.IsInvalidate());
    ::SetTimer(nullptr, 0, 500, ReleaseButton);
    PlatformInjectMouse(WM_LBUTTONDOWN, UpButton(d.field.m_hWnd), MK_LBUTTON);
    session.PumpUntilIdle();
    EXPECT_EQ(d.field.GetValue(), 180);
    ASSERT_EQ(d.notes.size(), 1u);
    EXPECT_EQ(d.notes[0], (std::pair<UINT, long>(7, 180)));
    EXPECT_FALSE(d.field.GetState() & (xNumText::StateUpPressed | xNumText::StateDownPressed));
    EXPECT_NE(::GetCapture(), d.field.m_hWnd);
    d.DestroyWindow();
}

// The dialog goes while the button is still held: the loop ends instead of spinning on.
TEST_F(FieldSpin, TheLoopEndsWhenTheWindowIsGone)
{
    SpinDialog d;
    ASSERT_TRUE(d.Create(kSpinDialog));
    session.PumpUntilIdle();
    g_release = d.m_hWnd;
    ::SetTimer(nullptr, 0, 300, DestroyDialog);
    PlatformInjectMouse(WM_LBUTTONDOWN, UpButton(d.field.m_hWnd), MK_LBUTTON);
    session.PumpUntilIdle();
    EXPECT_FALSE(::IsWindow(g_release));
    EXPECT_TRUE(::GetAsyncKeyState(VK_LBUTTON) & 0x8000); // still held: only the window ended it
    EXPECT_GT(d.field.GetValue(), 150);                     // it did spin before
    POINT p{};
    ::GetCursorPos(&p);
    PlatformInjectMouse(WM_LBUTTONUP, p, 0);
    session.PumpUntilIdle();
    g_release = nullptr;
}
