#pragma once
// The lower layer of the editor view: the scroll view that owns the view agent and the
// non-client strip in which the rulers are drawn. The agent is the view's only member; all of
// the view's state (zoom, view flags, the first-erase flag, the ruler marks...) lives in it, so
// that the view's handlers decide only when to call the agent and with what.
//
// The agent is constructed after the scroll view and destroyed before it; destroying it deletes
// the window interface it was attached with.
#include "app/agents/epuiviewagent.h"
#include "ui/controls/xscrollview.h"

class CCmdUI;

class epBaseView : public xScrollView
{
    DECLARE_DYNCREATE(epBaseView)
public:
    epBaseView();
    ~epBaseView() override;

    // The scroll view's update, the neutral scroll sizes, then (once) the agent is attached to
    // the document through a new window interface over this view.
    void OnInitialUpdate() override;
    // A splitter pane takes its row's bars from the splitter (see the body for the ids).
    CScrollBar* GetScrollBarCtrl(int bar) const override;
    // The scroll codes' low byte is the horizontal code, the high byte the vertical one. A thumb
    // position of -1 repaints at once and scrolls nothing.
    BOOL OnScroll(UINT scrollCode, UINT pos, BOOL doScroll = TRUE) override;
    // Touch contacts are taken and dropped: the view works from the mouse messages.
    BOOL OnTouchInputs(UINT count, PTOUCHINPUT inputs) override;

    // ------------------------------------------------ the view's own operations, in slot order
    // The coordinates of a document point in the status bar; the two middle values are ignored.
    virtual void ShowCoordinates(int x, int y, int, int, UINT flags);

    // ------------------------------------------------ used by the document view and the agents
    // 1, and the element (when given) disabled, while the agent is in project mode; else 0.
    int DisableInProjectMode(CCmdUI* cmdUI);
    // The pointer's document position: its status text and its marks on the rulers.
    void ShowPointerPosition(POINT pt, UINT mode);
    // Cursor marks on the rulers at a document point: flag value 1 a vertical mark on the top
    // ruler, 2 a horizontal one on the left ruler; 0 erases the marks drawn.
    void DrawRulerMarks(int x, int y, UINT flags);

    epUIViewAgent* GetAgent() { return &m_agent; }
    const epUIViewAgent* GetAgent() const { return &m_agent; }

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcPaint(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnHScrollMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnVScrollMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    epUIViewAgent m_agent;
};
