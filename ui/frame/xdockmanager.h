#pragma once
// The dock manager, as far as the main frame drives it before the dock bars exist: the control
// bars registered with AddControlBar, laid out in one pass against the frame's client rectangle
// (the frame's caption bar and status bar first, then the bars in list order, the document tab
// panel last) with their windows moved in one deferred batch; what is left is the MDI client's
// place. It forwards idle command updates, panel notifications and show/hide to the bars and
// asks them to create their controls.
//
// The frame embeds one manager and binds it with Create. Bars are borrowed, except those with
// the auto-delete flag, which the manager deletes when it is destroyed. User-interface thread
// only; re-entry is refused with flags.
#include <afxwin.h>
#include "base/zstring.h"
#include <functional>
#include <vector>
#include "base/zgeometry.h"

class xBaseControlPanel;
class xBaseDockUnit;

class xDockManager : public CObject
{
public:
    xDockManager() = default;
    // Deletes the registered bars that have the auto-delete flag.
    ~xDockManager() override;
    xDockManager(const xDockManager&) = delete;
    xDockManager& operator=(const xDockManager&) = delete;

    // Stores the frame (borrowed); always TRUE.
    BOOL Create(CFrameWnd* frame);
    // FALSE for a bar already registered; otherwise it joins the list (at the tail or head) with
    // the frame as its dock site. The third argument is not used.
    BOOL AddControlBar(xBaseControlPanel* panel, BOOL atTail, int unused = 0);

    // Nothing while the frame is being sized or a layout runs.
    virtual void RecalcLayout(BOOL notify);
    // One layout pass; a batch given (an HDWP) stays the caller's, else the manager opens one.
    virtual void AdjustDockingLayout(void* hdwp);

    // The bars' saved values in the file "state" of the folder (which ends with a separator):
    // version 0x1003, the frame's three interface options, then the count and the records,
    // little-endian. Nothing is written when the file cannot be made.
    void SaveState(const zwstr& folder);
    // Reads them back: only a whole file of the version changes anything; the options are
    // taken, and the bars look their own keys up (a key stored twice keeps its first value).
    void LoadState(const zwstr& folder);

    // Sends X-message 1 (1, 0) to every bar; FALSE at the first that refuses.
    BOOL CreateToolbarControls();
    // The frame's idle pass: caption bar, status bar, document tabs, then every visible bar.
    void OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    BOOL SendMessageToMiniFrames(UINT, WPARAM, LPARAM) { return TRUE; }
    void SendXMessage(UINT code);
    // Re-applies each bar's own visibility to its window; the mode is not consulted.
    void ShowWindows(int mode);

    // Auto-hidden units come with the dock bars: without a popped-out unit these do nothing.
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
    zRect m_rcFrame;
    zRect m_rcClientArea;
    zRect m_rcDockBounds;
    BOOL m_bInRecalc = FALSE;
    BOOL m_bInAdjust = FALSE;
    xBaseDockUnit* m_pTopUnit = nullptr; // borrowed
    CFrameWnd* m_pFrameWnd = nullptr;    // borrowed
    std::vector<xBaseControlPanel*> m_lstBars;
};
