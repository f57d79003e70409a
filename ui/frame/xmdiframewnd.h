#pragma once
// The main frame window of the framework, the base of the program's main window: an MDI frame
// that owns the docking machinery (xDockManager), the input hooks that close popup menus
// (xFrameImpl), the delay timer of hover actions (xDelayCallback, timer 532), a stack of the
// modal dialogs open over it, and whole-window show modes (normal, maximised, print preview,
// presentation, menu-bar view). It registers its window class under its own name, keeps its
// placement in the registry between runs and refreshes the bars' command states in idle time
// only after some code asked for it (zUI::UpdateCommandUI(TRUE)).
//
// The derived frame supplies the bars through the virtual getters, the start panel and the
// tooltip window (both owned from then on). Like every MFC frame it is made with new and
// deletes itself when its window is destroyed. User-interface thread only.
#include <afxwin.h>
#include <functional>
#include <vector>
#include "base/znocopy.h"
#include "ui/frame/xdelaycallback.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xframeimpl.h"
#include "ui/controls/xwndclientarea.h"

class CDialog;
class COleClientItem;
class xBaseControlPanel;
class xBaseDockPanel;
class xMenuBar;
class xBasePopupPanel;
class xChildWnd;
class xWndToolTip;

// The frame's whole-window show modes; 7 only as an argument, for the mode to return to.
enum eShowMode
{
    eShowNormal = 0,
    eShowNormal2 = 1,
    eShowMaximized = 2,
    eShowPreview = 3,
    eShowPresentation = 4,
    eShowMenuBar = 5,
    eShowNoClient = 6,
    eShowRestore = 7,
};

class xMDIFrameWnd : public CMDIFrameWnd
{
    DECLARE_DYNCREATE(xMDIFrameWnd)
public:
    xMDIFrameWnd();
    // Deletes the tooltip window and the start panel.
    ~xMDIFrameWnd() override;
    Z_NO_COPY(xMDIFrameWnd);

    // The first xMDIFrameWnd among the window and its parents; without one, the application's
    // main window when it is an xMDIFrameWnd; else null.
    static xMDIFrameWnd* GetMainFrame(CWnd* wnd);

    // Loads the title from string nIDResource and registers the class GetAppWndClassName names
    // with the icon of that id. FALSE when the application is no xWinApp, the class cannot be
    // registered or the window is not made.
    BOOL LoadFrame(UINT nIDResource, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CWnd* parent = nullptr,
                   CCreateContext* context = nullptr) override;
    // The menu name is ignored: the frame never has a menu.
    BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* parent = nullptr, LPCWSTR menuName = nullptr,
                DWORD exStyle = 0, CCreateContext* context = nullptr) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void RecalcLayout(BOOL notify = TRUE) override;
    void OnSetPreviewMode(BOOL preview, CPrintPreviewState* state) override;
    HACCEL GetDefaultAccelerator() override { return m_hAccelTable; }

    // The MDI client window (pane 0xE900).
    CWnd* GetClientWindow() const { return GetDlgItem(AFX_IDW_PANE_FIRST); }
    xDockManager* GetDockManager() { return &m_dockManager; }
    xFrameImpl* GetFrameImpl() { return &m_impl; }
    xDelayCallback* GetDelayCallback() { return &m_delay; }
    BOOL AddControlBar(xBaseControlPanel* panel, int atTail) { return m_dockManager.AddControlBar(panel, atTail, 0); }
    // The dock bars, the main toolbar pages and the side panels, all through the dock manager.
    BOOL EnableDocking(DWORD style) { return m_dockManager.EnableDocking(style); }
    xToolbarContainer* DockMainToolbar(xDockPanel* panel) { return m_dockManager.DockMainToolbar(panel); }
    xToolbarContainer* DockControlBar(xBaseControlPanel* panel, UINT barId)
    {
        return m_dockManager.DockControlBar(panel, barId);
    }
    DWORD GetDockingState() const { return m_dockManager.GetDockingState(); }
    // Lays out the start panel, or the visible menu bar, or the bars, over the client area.
    void AdjustDockingLayout(void* hdwp);
    // Places the MDI client window in what the bars left.
    void AdjustClientArea();

    // Show modes.
    BOOL SetShowMode(eShowMode mode);
    eShowMode GetShowMode() const { return m_nShowMode; }
    // Leaves print preview, presentation and the menu-bar view.
    void CheckRecoverShowMode();
    // Makes the frame cover its whole monitor without a border.
    void FullScreent();

    // Closing: FALSE after a refused close until the derived frame allows it again.
    BOOL CanDestory() const { return m_bCanClose; }
    void SetCanClose(BOOL can) { m_bCanClose = can; }

    // The dialogs are borrowed: each pops itself before it is destroyed.
    BOOL PushDialog(CDialog* dialog);
    // Removes that dialog's entry, searching from the top; a dialog not on the stack removes
    // nothing.
    void PopupDialog(CDialog* dialog);
    CDialog* GetTopDialog() const { return m_dialogs.empty() ? nullptr : m_dialogs.back(); }
    int GetDialogCount() const { return (int)m_dialogs.size(); }
    BOOL IsModalDlgOpened() const { return !m_dialogs.empty(); }
    // Ends every open dialog with IDCANCEL, innermost first, letting each finish its loop.
    void CancelCloseAllDialogs();

    // fn for each MDI child window that is a frame; TRUE at the first TRUE.
    BOOL EnumAllChildren(std::function<BOOL(CFrameWnd*)> fn);
    // Hides the tooltip window's tip.
    void CheckHideToolTip(UINT message);
    xWndToolTip* GetToolTipWindow() const { return m_pToolTip; }
    xBaseControlPanel* GetBeginingPanel() const { return m_pBeginingPanel; }

    // The derived frame's additions (base behaviour in brackets).
    virtual void OnShowModeChange();
    // [saves the window placement]
    virtual void OnPreCloseWindow();
    virtual BOOL OnFinishToolbarCreate();
    virtual xMenuBar* GetMainMenuBar() { return nullptr; }
    virtual xBaseDockPanel* GetCaptionBar() { return nullptr; }
    virtual xBaseDockPanel* GetStatusBar() { return nullptr; }
    virtual xBaseDockPanel* GetDocTabPanel() { return nullptr; }
    virtual void SaveState() {}
    virtual void LoadState() {}
    virtual void OnUserInterfaceChange();
    virtual void OnFitView() { RecalcLayout(TRUE); }
    // A right click on the active document tab: the program's tab menu [nothing].
    virtual void OnTabMenu(xChildWnd*) {}
    virtual int OnChangeViewScale(int scale) { return scale; }
    virtual BOOL OnInitPopupPanel(UINT, xBasePopupPanel*) { return TRUE; }
    virtual BOOL OnSetMenu(HMENU) { return FALSE; }
    // The Escape key's release; TRUE ends its translation.
    virtual BOOL OnSECKey() { return FALSE; }
    virtual LPCWSTR GetAppWndClassName() { return u"varnica_studio"; }
    // No in-place OLE items on this platform's frames.
    virtual COleClientItem* GetInPlaceActiveItem() { return nullptr; }

    // Class-wide settings of the bars, kept with the dock state.
    static DWORD m_dwUIOption;
    static DWORD m_dwTabDelay;
    static DWORD m_dwButtonDelay;

protected:
    // The class GetAppWndClassName names, registered once with the icon of id; null for the
    // default class (no icon). *failed is set when the named class cannot be registered.
    LPCWSTR GetIconWndClassEx(DWORD style, UINT id, BOOL* failed);
    void ClosePro();

    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg void OnClose();
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnWindowPosChanging(WINDOWPOS* pos);
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR id);
    // The frame implementation's sizing codes, else the default processing's.
    afx_msg LRESULT OnNcHitTest(CPoint point);
    DECLARE_MESSAGE_MAP()

    xDelayCallback m_delay;
    BOOL m_bCanClose = TRUE;
    BOOL m_bMinimized = FALSE;
    BOOL m_bMaximized = FALSE;
    BOOL m_bDestroying = FALSE; // set when the window gets WM_DESTROY
    // The MDI client, subclassed so that it paints in the current visual style.
    xWndClientArea m_wndClientArea;
    xDockManager m_dockManager;
    xFrameImpl m_impl;
    // Set by the derived frame; owned from then on.
    xBaseControlPanel* m_pBeginingPanel = nullptr;
    xWndToolTip* m_pToolTip = nullptr;
    eShowMode m_nRestoreMode = eShowNormal;
    WINDOWPLACEMENT m_wpSaved{};
    eShowMode m_nShowMode = eShowNormal;

private:
    std::vector<CDialog*> m_dialogs;
};
