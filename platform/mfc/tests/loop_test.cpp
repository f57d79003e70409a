// Keys the UI driver presses take the road of the program's own loop (the one PumpMessage
// takes): the thread's pre-translation before translation and dispatch, so that the main
// frame's accelerator table gives commands and a dialog inside the frame navigates.
#include "platform/mfc/tests/toyfixture.h"

using namespace toy;

namespace
{

constexpr int kPanelDialog = 710;

// A dialog placed in the main frame as a tool panel is: a child window, so that neither a modal
// loop nor a top-level dialog gives it its keys; only the pre-translation of the windows from
// the focused control up to the frame does.
#include "platform/mfc/tests/loop_test.dlg.h"

class CPanel : public CDialog
{
public:
    int m_applied = 0;
    void OnOK() override { ++m_applied; }
};

// The frame's table for the length of a test.
struct ScopedTable
{
    ScopedTable(CFrameWnd* frame, std::vector<ACCEL> entries) : frame(frame)
    {
        frame->m_hAccelTable = CreateAcceleratorTableW(entries.data(), (int)entries.size());
    }
    ~ScopedTable()
    {
        DestroyAcceleratorTable(frame->m_hAccelTable);
        frame->m_hAccelTable = nullptr;
    }
    ScopedTable(const ScopedTable&) = delete;
    ScopedTable& operator=(const ScopedTable&) = delete;
    CFrameWnd* frame;
};

} // namespace

// The key of an entry becomes its command, routed as commands are (the view first) and kept
// from the focused window; a key without an entry reaches the focused window as typed.
TEST_F(ToyProgram, TheMainFramesAcceleratorTurnsAPressedKeyIntoItsCommand)
{
    m_app.OnFileNew();
    ASSERT_EQ(1u, Documents().size());
    ScopedTable table(m_app.Main(), {{FVIRTKEY | FCONTROL, 'K', (WORD)kRouteCommand}});
    ASSERT_TRUE(table.frame->m_hAccelTable);
    CToyView* view = ViewOf(Documents()[0]);
    view->SetFocus();
    m_session.PumpUntilIdle();
    ui::Spy spy(view->m_hWnd);

    auto pressed = [&spy](WPARAM key)
    {
        int n = 0;
        for (const ui::Spied& s : spy.Filtered({WM_KEYDOWN}))
            n += s.wParam == key;
        return n;
    };

    m_session.Key('K', ui::kCtrl);
    EXPECT_EQ(std::vector<Target>{kView}, Route().commands);
    EXPECT_EQ(0, pressed('K'));

    Route().commands.clear();
    m_session.Key('J', ui::kCtrl);
    EXPECT_TRUE(Route().commands.empty());
    EXPECT_EQ(1, pressed('J'));
}

// Tab and Shift+Tab move the focus between the panel's controls, typing reaches the focused
// one, and Enter presses the default button.
TEST_F(ToyProgram, ADialogInTheFrameNavigatesByTabAndEnterPressesItsDefaultButton)
{
    static const PlatformResource kResources[] = {{RT_DIALOG, MAKEINTRESOURCEW(kPanelDialog), &kPanel, sizeof kPanel}};
    PlatformRegisterResources(nullptr, kResources, 1);
    CPanel panel;
    ASSERT_TRUE(panel.Create(kPanelDialog, m_app.Main()));
    // Over the documents' area, where the user can click it.
    ::SetWindowPos(panel.m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    HWND first = ::GetDlgItem(panel.m_hWnd, 100), second = ::GetDlgItem(panel.m_hWnd, 101);
    m_session.Click(first, POINT{5, 5});
    ASSERT_EQ(first, ::GetFocus());

    m_session.Key(VK_TAB);
    EXPECT_EQ(second, ::GetFocus());
    m_session.Key(VK_TAB, ui::kShift);
    EXPECT_EQ(first, ::GetFocus());
    m_session.Type(u"ab");
    m_session.Key(VK_RETURN);
    EXPECT_EQ(1, panel.m_applied);
    EXPECT_EQ(u"ab", ui::EditControl(m_session, first).Text());
    EXPECT_EQ(u"", ui::EditControl(m_session, second).Text());
    panel.DestroyWindow();
}
