#pragma once
// A main frame the test owns and the application it belongs to, opened as the program opens
// its main window; and a toolbar button whose size the test sets.
#include <gtest/gtest.h>
#include <vector>
#include "platform/testing/uidriver.h"
#include "ui/controls/xwinapp.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xtoolbarbutton.h"

namespace uitest
{
// A visible main frame on the test's stack, not on the heap a frame's window deletes it from.
class TestFrame : public xMDIFrameWnd
{
public:
    explicit TestFrame(CRect rect = CRect(0, 0, 900, 600)) : m_openRect(rect) {}
    BOOL Open()
    {
        return CreateEx(0, AfxRegisterWndClass(0), u"frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, m_openRect, nullptr, 0);
    }
    void PostNcDestroy() override {}

private:
    CRect m_openRect;
};

// The frame lays its bars out once loading has set its accelerators, as the program's does.
class LayoutFrame : public TestFrame
{
public:
    using TestFrame::TestFrame;
    void AllowLayout()
    {
        ACCEL entry{FVIRTKEY, VK_F2, 1};
        m_hAccelTable = ::CreateAcceleratorTableW(&entry, 1);
    }
    ~LayoutFrame() override
    {
        if (m_hAccelTable) ::DestroyAcceleratorTable(m_hAccelTable);
    }
};

class TestApp : public xWinApp
{
};

// A button whose size the test sets: the layout's arithmetic is under test, not the measuring.
class FixedButton : public xToolbarButton
{
public:
    using xToolbarButton::xToolbarButton;
    zSize CalcButtonSize(panel_mode mode) override
    {
        SetPanelMode(mode);
        return GetSize();
    }
};

// A description that the test owns (the registry is not involved).
inline xBtnInfo Info(UINT id, const char16_t* tip = u"Caption", const char16_t* shortText = u"Short")
{
    xBtnInfo info(id, 0);
    info.m_tip = tip;
    info.m_short = shortText;
    return info;
}

// Gives the commands their descriptions, then opens the frame as the application's main window.
inline void OpenMainFrame(TestFrame& frame, CWinApp& app, ui::Session& session, const std::vector<UINT>& ids)
{
    xBtnInfoList::CleanUp();
    for (UINT id : ids) xBtnInfoList::AddInfo(new xBtnInfo(id, (WORD)id));
    ASSERT_TRUE(frame.Open());
    app.m_pMainWnd = &frame;
    session.PumpUntilIdle();
}

// Whatever menu a test left open goes before the frame.
inline void CloseMainFrame(TestFrame& frame, CWinApp& app, ui::Session& session)
{
    if (xPopupMenu* menu = xPopupMenu::GetActiveMenu()) menu->DestroyWindow();
    session.PumpUntilIdle();
    app.m_pMainWnd = nullptr;
    frame.DestroyWindow();
}

// The ids from `first` up to but not including `end`.
inline std::vector<UINT> IdRange(UINT first, UINT end)
{
    std::vector<UINT> ids;
    for (UINT id = first; id < end; ++id) ids.push_back(id);
    return ids;
}

// Opens the frame as the main window and a panel window inside it, `height` high, as the panel's
// dock site; the panel's owner is the frame.
template <class Panel>
void OpenPanelInFrame(TestFrame& frame, CWinApp& app, CWnd& wnd, Panel& panel, int height)
{
    ASSERT_TRUE(frame.Open());
    app.m_pMainWnd = &frame;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), nullptr, WS_CHILD | WS_VISIBLE,
                             CRect(0, 0, 300, height), &frame, 1));
    panel.SetDockSite(&wnd);
    panel.SetOwner(&frame);
}
} // namespace uitest
