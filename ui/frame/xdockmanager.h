#pragma once
// The dock manager arranges everything around the main frame's MDI client area: the frame's
// caption bar, status bar and document tab panel, the main dock bar (the main toolbars), the
// four edge dock bars with their docking units, and any further control bars. One layout pass
// places them all (caption, status, main dock bar, other bars, top, left, right, bottom,
// document tabs) and moves their windows in one deferred batch; what is left is the MDI
// client's place. It docks panels into units and containers, remembers the unit popped out over
// the client area and closes it when the pointer leaves, forwards idle command updates, panel
// notifications and show/hide to the bars, and saves and restores their state.
//
// The frame embeds one manager and binds it with Create. Bars are borrowed, except those with
// the auto-delete flag (the dock bars it makes), which the manager deletes when it is destroyed.
// User-interface thread only; re-entry is refused with flags.
#include <afxwin.h>
#include "base/znocopy.h"
#include "base/zstring.h"
#include <functional>
#include <vector>
#include "base/zgeometry.h"
#include "ui/frame/xbackmap.h"

class xBaseControlPanel;
class xBaseDockUnit;
class xDockBar;
class xDockPanel;
class xToolbarContainer;

class xDockManager : public CObject
{
public:
    xDockManager() = default;
    // Deletes the registered bars that have the auto-delete flag.
    ~xDockManager() override;
    Z_NO_COPY(xDockManager);

    // Stores the frame (borrowed); always TRUE.
    BOOL Create(CFrameWnd* frame);
    // FALSE for a bar already registered; otherwise it joins the list (at the tail or head) with
    // the frame as its dock site. The third argument is not used.
    BOOL AddControlBar(xBaseControlPanel* panel, BOOL atTail, int unused = 0);

    // Creates the edge bars of the alignment bits not yet enabled (top, left, right, bottom) and
    // then the main dock bar when there is none; FALSE at the first bar that cannot be made.
    BOOL EnableDocking(DWORD style);
    // The first dock bar with that panel id, or null.
    xDockBar* GetDockBar(UINT id) const;
    // Puts a panel that is not docked yet into the edge bar: the container that now holds it
    // (null for a docking unit, which joins the bar itself, or when nothing was docked).
    xToolbarContainer* DockControlBar(xBaseControlPanel* panel, UINT barId);
    // A main toolbar page becomes a tab of the main dock bar's container (a top bar stands in
    // for a missing main bar); null when no bar can take it.
    xToolbarContainer* DockMainToolbar(xDockPanel* panel);
    BOOL DockUnitBar(xBaseDockUnit* unit, UINT barId);
    // How far a unit may still grow: the client area less 5 pixels and the kept minimum.
    int GetUseableSpace(BOOL horizontal) const;
    // The alignments of the dock bars that hold something.
    DWORD GetDockingState() const;
    // Repaints the frame under every dock bar at once.
    void RedrawDockBars();
    // Collapses the popped-out unit; TRUE when it did.
    BOOL CloseTopmostBar();

    // Nothing while the frame is being sized or a layout runs.
    virtual void RecalcLayout(BOOL notify);
    // One layout pass; a batch given (an HDWP) stays the caller's, else the manager opens one.
    virtual void AdjustDockingLayout(void* hdwp);

    // The bars' saved values in the file "state" of the folder (which ends with a separator):
    // version 0x1003, the frame's three interface options, then the count and the records,
    // little-endian. Nothing is written when the file cannot be made.
    void SaveState(const zwstr& folder);
    // Reads them back. The file is outside input: a cut header, another version or no whole
    // record changes nothing; otherwise the options are taken and the records the count names,
    // as far as the file holds them whole, and the bars look their own keys up (a key stored
    // twice keeps its first value).
    void LoadState(const zwstr& folder);

    // Sends X-message 1 (1, 0) to every bar; FALSE at the first that refuses.
    BOOL CreateToolbarControls();
    // The frame's idle pass: caption bar, status bar, document tabs, then every visible bar.
    void OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    BOOL SendMessageToMiniFrames(UINT, WPARAM, LPARAM) { return TRUE; }
    void SendXMessage(UINT code);
    // Re-applies each bar's own visibility to its window; the mode is not consulted.
    void ShowWindows(int mode);

    // A pointer well away from the popped-out unit's bar starts the delayed check that closes it.
    void CheckCloseAutoPanel(POINT screenPoint);
    void OnDelayCallBack(xBaseControlPanel* panel);
    BOOL CloseTopmostBarFromPoint(CPoint screenPoint);

    zRect GetClientAreaBounds() const { return m_rcClientArea; }
    // The start panel covers the frame: the client area is the whole client rectangle.
    void SetClientAreaBounds(const zRect& rect) { m_rcClientArea = rect; }
    zRect GetTotalDokingBounds() const { return m_rcDockBounds; }
    xBaseDockUnit* GetTopUnit() const { return m_pTopUnit; }
    CFrameWnd* GetFrameWnd() const { return m_pFrameWnd; }
    BOOL IsInAdjustLayout() const { return m_bInAdjust; }
    BOOL IsPrintPreviewMode() const { return m_bPrintPreview; }
    BOOL IsOLEContainerMode() const { return m_bOLEContainer; }
    const std::vector<xBaseControlPanel*>& GetBars() const { return m_lstBars; }
    // fn for every panel of the bars, at any depth, whose tab describes the command; a matched
    // panel is not searched further.
    void EnumTabPanel(UINT commandId, const std::function<void(xBaseControlPanel*)>& fn);

    // Set by the frame around the layout it runs while it is being sized.
    BOOL m_bFrameSizing = FALSE;
    BOOL m_bPrintPreview = FALSE;
    BOOL m_bOLEContainer = FALSE;

protected:
    // A new bar (a main dock bar for alignment 0) with its window; the main bar heads the list,
    // edge bars join its tail. FALSE, with nothing kept, when the window cannot be made.
    BOOL AddDockBar(UINT id, DWORD align, xDockBar** out);
    // Lays out the four edge bars (slots top, left, right, bottom) in what is left.
    zRect AdjustDockBars(void*& hdwp, xDockBar** bars, zRect rect);
    // The background picture's parts behind the caption bar and the main dock bar.
    void AllockBackMap();
    // A bar reported a popped-out unit: it becomes the top unit (another one collapses first).
    void TakeTopUnit(xDockBar* bar);

    zRect m_rcFrame;
    zRect m_rcClientArea;
    zRect m_rcDockBounds;
    BOOL m_bInRecalc = FALSE;
    BOOL m_bInAdjust = FALSE;
    DWORD m_dwDockStyle = 0;
    xBaseDockUnit* m_pTopUnit = nullptr; // borrowed
    CFrameWnd* m_pFrameWnd = nullptr;    // borrowed
    std::vector<xBaseControlPanel*> m_lstBars;
    XBACKMAP m_backMapCaption{};
    XBACKMAP m_backMapBar{};
};
