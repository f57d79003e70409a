// The drop target the program's windows share: panes hear a drag as their own messages, views
// take it the framework's way and hear none of them.
#include "app/tests/docfixture.h"

#include "app/shell/services/epoledroptarget.h"
#include "app/view/epdocview.h"

#include <vector>

namespace
{
// A pane that answers each drag message with its own answer and records what it heard.
class ListeningPane : public CWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= EP_WM_DRAGENTER && message <= EP_WM_DRAGLEAVE)
        {
            heard.push_back(message);
            const auto* info = reinterpret_cast<const epOleDropInfo*>(wParam);
            points.push_back(info ? info->point : CPoint(-1, -1));
            return message == EP_WM_DROP ? 1 : DROPEFFECT_COPY;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<UINT> heard;
    std::vector<CPoint> points;
};

class OleDropTargets : public doctest::DocFixture
{
};

// The drag messages a window's procedure got while it was replaced by this one.
std::vector<UINT> g_viewHeard;
WNDPROC g_viewProc = nullptr;
LRESULT CALLBACK CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= EP_WM_DRAGENTER && message <= EP_WM_DRAGLEAVE) g_viewHeard.push_back(message);
    return ::CallWindowProcW(g_viewProc, hwnd, message, wParam, lParam);
}
} // namespace

TEST_F(OleDropTargets, PanesHearTheDragAsMessagesAndViewsDoNot)
{
    ListeningPane pane;
    ASSERT_TRUE(pane.CreateEx(0, nullptr, u"Pane", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 200), nullptr, 0));
    epOleDropTarget target;
    COleDataObject data;
    EXPECT_EQ(target.OnDragEnter(&pane, &data, MK_LBUTTON, CPoint(5, 6)), (DROPEFFECT)DROPEFFECT_COPY);
    EXPECT_EQ(target.OnDragOver(&pane, &data, MK_LBUTTON, CPoint(7, 8)), (DROPEFFECT)DROPEFFECT_COPY);
    EXPECT_TRUE(target.OnDrop(&pane, &data, DROPEFFECT_MOVE, CPoint(9, 10)));
    target.OnDragLeave(&pane);
    EXPECT_EQ(pane.heard, (std::vector<UINT>{EP_WM_DRAGENTER, EP_WM_DRAGOVER, EP_WM_DROP, EP_WM_DRAGLEAVE}));
    EXPECT_EQ(pane.points[1], CPoint(7, 8));

    epDocView* view = NewProgramEditor();
    ASSERT_NE(view, nullptr);
    g_viewHeard.clear();
    g_viewProc = (WNDPROC)::SetWindowLongPtrW(view->GetSafeHwnd(), GWLP_WNDPROC, (LONG_PTR)CountingProc);
    ASSERT_NE(g_viewProc, nullptr);
    // A view is told nothing through the messages: over it the answer is the framework's.
    EXPECT_EQ(target.OnDragEnter(view, &data, MK_LBUTTON, CPoint(7, 8)), (DROPEFFECT)DROPEFFECT_NONE);
    EXPECT_EQ(target.OnDragOver(view, &data, MK_LBUTTON, CPoint(7, 8)), (DROPEFFECT)DROPEFFECT_NONE);
    EXPECT_EQ(target.OnDropEx(view, &data, DROPEFFECT_COPY, DROPEFFECT_COPY, CPoint(7, 8)), (DROPEFFECT)-1);
    target.OnDragLeave(view);
    ::SetWindowLongPtrW(view->GetSafeHwnd(), GWLP_WNDPROC, (LONG_PTR)g_viewProc);
    EXPECT_TRUE(g_viewHeard.empty()) << "message 3001 and the others never reach a view";
    pane.DestroyWindow();
}
