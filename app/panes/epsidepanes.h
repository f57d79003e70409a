#pragma once
// The side panes beside the editing views: the outline pane's bar, and the base and bars of the
// other panes (the master scheme pane is epSchemeViewBar, in its own header). Each docks with
// its caption (set by the frame's build); what the frame and the document view ask of them is
// here: the page panes take the frame's painter and forget a closing document, the resource
// pane knows its tool box and holds the resource tree.
#include <initializer_list>
#include <map>

#include "app/panes/epschemepanel.h"
#include "app/panes/epwndoutlineview.h"
#include "base/znocopy.h"
#include "base/zstring.h"
#include "ui/controls/xdockingcontrolbar.h"

class esBaseDoc;
class esPageList;
class epResTreeCtrl;
class epResourceWnd;
class zThread;
class xSimpleToolbar;
class xToolbarPageNumberButton;

// The window of a bar's pane made a child of the dock site with id, shown or hidden; whether it
// was made.
BOOL epCreatePaneWindow(CWnd& pane, CWnd* site, UINT id, BOOL show);
// The pane as the bar's client, the bar at least 150 pixels square and first 80 (its rect).
void epHostPane(xDockingControlBar& bar, CWnd& pane, zRect& barRect);

// The bottom toolbar of a page bar: a button for each of the leading commands, a separator, the
// page-number box (owned by owner, the bar's window) and its go button, each only when the
// command model knows its id. The box, or null.
xToolbarPageNumberButton* epFillPageToolbar(xSimpleToolbar* toolbar, std::initializer_list<UINT> leading,
                                            UINT numberId, UINT goId, CWnd* owner);
// The box shows the active paper and the paper count of list (empty and disabled without one); a
// wider box lays the main frame out again.
void epShowPageNumber(xToolbarPageNumberButton* box, xSimpleToolbar* toolbar, CWnd* mainFrame, esPageList* list);
// The paper index typed into the box; -1 without a box or list, or for an empty box, a refused
// text or a number outside 1 .. paper count.
int epTypedPageIndex(xToolbarPageNumberButton* box, esPageList* list, int validate);

// A placeholder side pane: windowless, its client painted in the bar's colour.
class epSidePane : public xDockingControlBar
{
public:
    ZOBJECT_IDENTITY_DECL(epSidePane);

    // Nothing to create: the pane has no window of its own yet.
    BOOL OnCreateControls(BOOL visible) override;
    // A document the frame closes: the pane lets go of it.
    virtual void OnDocumentClosed(esBaseDoc* doc);
    esBaseDoc* GetDocument() const { return m_pDocument; }

protected:
    // The sizes a pane with a toolbar takes, client as its window, and the toolbar's buttons
    // (0 a separator), added once, commanding owner; then the bar's own creation.
    BOOL PlaceClientAndToolbar(CWnd* client, std::initializer_list<UINT> buttons, CWnd* owner, BOOL visible);

    esBaseDoc* m_pDocument = nullptr; // borrowed

private:
    BOOL m_bButtons = FALSE;
};

// The outline pane's bar: the outline view as its window, an info button in its caption and a
// bottom toolbar with the page-number box.
class epWndOutlineBar : public epSidePane
{
public:
    static constexpr UINT kPaneId = 1146;
    static constexpr UINT kCaptionId = 9948;

    epWndOutlineBar();
    ~epWndOutlineBar() override;
    Z_NO_COPY(epWndOutlineBar);

    ZOBJECT_IDENTITY_DECL(epWndOutlineBar);

    // The view in the dock site, the caption button and (once) the bottom toolbar; 0 when the
    // dock site has no window or the view cannot be made.
    BOOL OnCreateControls(BOOL show) override;
    void OnUpdateWindow() override;
    UINT OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler) override;
    void OnDocumentClosed(esBaseDoc* doc) override;

    // The box shows the active paper and the paper count of the active view's document.
    void UpdatePageNumber();
    // The paper index typed into the box; -1 without a box or document, or for an empty box, a
    // refused text or a number outside 1 .. paper count.
    int GetTypedPageIndex(int validate);
    xToolbarPageNumberButton* GetPageNumberButton() const { return m_pPageNumber; }
    xSimpleToolbar* GetBottomToolbar() const { return m_pBottomBar; }
    epWndOutlineView& GetView() { return m_wndView; }

private:
    epWndOutlineView m_wndView;
    xSimpleToolbar* m_pBottomBar = nullptr;            // owned through the child list
    xToolbarPageNumberButton* m_pPageNumber = nullptr; // owned by the bottom toolbar
};

// The master and colour page panes (eppagebars.h) share the frame's "PagePainter" thread with the page pane;
// with no pages of their own yet, none wait to be drawn.
class epPagePaneBase : public epSidePane
{
public:
    void SetPainter(zThread* painter) { m_pPainter = painter; }
    zThread* GetPainter() const { return m_pPainter; }
    BOOL HasPagesWaiting() const { return FALSE; }

private:
    zThread* m_pPainter = nullptr; // borrowed
};

class epWndToolBox;

// The symbol tool box's bar: the pane as its client, with the toolbar replace, copy, paste,
// delete and sort commanding the pane.
class epToolBoxPanel : public epSidePane
{
public:
    ZOBJECT_IDENTITY_DECL(epToolBoxPanel);

    epToolBoxPanel();
    ~epToolBoxPanel() override;
    Z_NO_COPY(epToolBoxPanel);

    BOOL OnCreateControls(BOOL visible) override;
    void OnUpdateWindow() override;
    UINT OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler) override;
    // The pane, or null before its window exists.
    epWndToolBox* GetToolBox() const;
    // The pane object, whether or not its window exists yet.
    epWndToolBox* GetPane() const { return m_pWnd; }

    static constexpr UINT kPaneId = 101;

private:
    epWndToolBox* m_pWnd; // owned
};

class epResourcePanel : public epSidePane
{
public:
    ZOBJECT_IDENTITY_DECL(epResourcePanel);

    epResourcePanel();
    ~epResourcePanel() override;

    // The resource window (the tree over its whole client), child of the bar's site, and the
    // toolbar: replace, copy, paste, delete and sort, commanding the tree.
    BOOL OnCreateControls(BOOL visible) override;
    UINT OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler) override;
    // The tree hands symbol groups to the tool box's pane.
    void SetToolBox(epToolBoxPanel* toolBox);
    epToolBoxPanel* GetToolBox() const { return m_pToolBox; }
    epResourceWnd* GetResourceWnd() const { return m_pWnd; }
    // The tree, or null before the window exists.
    epResTreeCtrl* GetTree() const;

private:
    epToolBoxPanel* m_pToolBox = nullptr; // borrowed: a sibling member of the frame
    epResourceWnd* m_pWnd = nullptr;      // owned
};
