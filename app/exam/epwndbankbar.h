#pragma once
// The dockable bar of the question-bank pane: the bank view as its window, filled with the
// bank tree when the bar makes its controls, and a row of the pane's commands above it, whose
// commands and states go to the view. The main frame owns the bar and docks it at its right
// side.
#include "app/exam/epwndbankview.h"
#include "base/znocopy.h"
#include "ui/controls/xdockingcontrolbar.h"

class epWndBankBar : public xDockingControlBar
{
public:
    epWndBankBar();
    ~epWndBankBar() override;
    Z_NO_COPY(epWndBankBar);

    ZOBJECT_IDENTITY_DECL(epWndBankBar);

    // Creates the view in the dock site, fills the tree and puts the buttons on the bar; 0
    // when the dock site has no window or the view cannot be made.
    BOOL OnCreateControls(BOOL visible) override;
    void OnUpdateWindow() override;
    // The bar's buttons follow the view's command states.
    UINT OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler) override;

    epWndBankView& GetView() { return m_wndView; }

private:
    epWndBankView m_wndView;
};
