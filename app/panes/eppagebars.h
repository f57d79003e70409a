#pragma once
// The dockable bar that hosts the page pane beside the editing views: the pane as its window,
// a row of caption buttons for the page commands and a bottom toolbar with the page moves.
// The main frame owns the bar as a member, docks it at its left side and hands it the frame's
// "PagePainter" thread.
#include "app/panes/epsidepanes.h"
#include "app/panes/epwndfrontpagelist.h"
#include "app/panes/epwndmstpagelist.h"
#include "app/panes/epwndcolorpagelist.h"
#include "base/znocopy.h"
#include "ui/controls/xdockingcontrolbar.h"

class xSimpleToolbar;
class xToolbarPageNumberButton;
class zThread;

class epFrontPageBar : public xDockingControlBar
{
public:
    static constexpr UINT kPaneId = 1146;

    epFrontPageBar();
    ~epFrontPageBar() override;
    Z_NO_COPY(epFrontPageBar);

    ZOBJECT_IDENTITY_DECL(epFrontPageBar);

    // Creates the pane in the dock site, the caption buttons and (once) the bottom toolbar;
    // 0 when the dock site has no window or the pane cannot be made.
    BOOL OnCreateControls(BOOL show) override;
    void OnUpdateWindow() override;
    // The bar's buttons follow the pane's command states.
    UINT OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler) override;

    // The page-number box shows the active paper and the paper count of the pane's document
    // (empty and disabled without one); a wider box lays the main frame out again.
    void UpdatePageNumber();
    // The paper index typed into the box; -1 without a box or document, or for an empty box, a
    // refused text or a number outside 1 .. paper count.
    int GetTypedPageIndex(int validate);
    xToolbarPageNumberButton* GetPageNumberButton() const { return m_pPageNumber; }

    epWndFrontPageList& GetPane() { return m_wndPane; }
    xSimpleToolbar* GetBottomToolbar() const { return m_pBottomBar; }
    void SetPainter(zThread* painter) { m_wndPane.SetPainter(painter); }

private:
    epWndFrontPageList m_wndPane;
    xSimpleToolbar* m_pBottomBar = nullptr;            // owned through the child list
    xToolbarPageNumberButton* m_pPageNumber = nullptr; // owned by the bottom toolbar
};

// The bar of a page list pane that has no toolbar of its own: the pane (a member of the derived
// bar, borrowed here) as its window, and the frame's painter and closing documents passed on.
class epPageListPaneBar : public epPagePaneBase
{
public:
    BOOL OnCreateControls(BOOL show) override;
    void OnUpdateWindow() override;
    UINT OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler) override;
    void OnDocumentClosed(esBaseDoc* doc) override;
    void SetPainter(zThread* painter)
    {
        epPagePaneBase::SetPainter(painter);
        m_rPane.SetPainter(painter);
    }
    BOOL HasPagesWaiting() { return m_rPane.HasPagesWaiting(); }

protected:
    // The pane is the derived bar's member: only its address is taken here.
    epPageListPaneBar(epWndPageList& pane, UINT paneId) : m_rPane(pane), m_nPaneId(paneId) {}
    ~epPageListPaneBar() override = default;
    // The derived bar's destructor lets go of the painter and the pane's window while its pane
    // member is still whole.
    void ReleasePane();
    Z_NO_COPY(epPageListPaneBar);

private:
    epWndPageList& m_rPane;
    UINT m_nPaneId;
};

// The master page pane's bar.
class epMstPageBar : public epPageListPaneBar
{
public:
    static constexpr UINT kPaneId = 1147;
    epMstPageBar() : epPageListPaneBar(m_wndPane, kPaneId) {}
    ~epMstPageBar() override { ReleasePane(); }

    ZOBJECT_IDENTITY_DECL(epMstPageBar);
    epWndMstPageList& GetPane() { return m_wndPane; }

private:
    epWndMstPageList m_wndPane;
};

// The colour page pane's bar.
class epColorPageBar : public epPageListPaneBar
{
public:
    static constexpr UINT kPaneId = 1148;
    epColorPageBar() : epPageListPaneBar(m_wndPane, kPaneId) {}
    ~epColorPageBar() override { ReleasePane(); }

    ZOBJECT_IDENTITY_DECL(epColorPageBar);
    epWndColorPageList& GetPane() { return m_wndPane; }

private:
    epWndColorPageList m_wndPane;
};
