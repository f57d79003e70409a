#pragma once
// The slideshow view: the program's side of the document library's player. The view takes its
// frame over as a print preview does (top-most over the whole screen, or as an in-frame preview
// beside the timeline), owns the player (epStage), the scene that plays the document through it
// and the Direct2D device context the player's render thread presents into, and turns window
// messages and commands into calls on the player.
//
// epPlayWindow is what the player calls back (client area, conversions, cursor, timers, posted
// messages, the end of the show, the popup menu); epStage adds the program's answers to the
// player's host questions (the window handle, the linked timeline).
//
// Threads: everything here runs on the user-interface thread except epStage's
// OnUpdateTimeline, OnStage_EnterMainLooping and OnStage_ExitMainLooping, which the player's
// play thread calls; they touch no window but through IsWindow and PostMessageW.
#include <afxwin.h>

#include <atomic>
#include <memory>

#include "document/player/direct2d/d2ddevicecontext.h"
#include "document/player/esstage.h"
#include "document/player/eswindow.h"
#include "ui/frame/xtopmostview.h"

class esBaseDoc;
class esPlayScene;
class epPlayView;
class epWndTimeLine;
class elfPPage;

// The play window the player calls back through. Every operation forwards to the view and does
// nothing while the view is null.
class epPlayWindow : public esPlayWindow
{
public:
    static const WCHAR class_name[];
    static const WCHAR* ID() { return class_name; }
    // The view is borrowed and never changes.
    explicit epPlayWindow(epPlayView* view) : m_pView(view) {}
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    // The base's name, "esPlayWindow".
    const WCHAR* className() const override;

    // Posts the end-show command (34787) to the view; never blocks.
    void EndShow() override;
    void UpdateCursor() override;
    unsigned SetTimer(unsigned id, unsigned ms) override;
    unsigned KillTimer(unsigned id) override;
    int GetClientRect(RECT* rect) override;
    void ClientToScreen(POINT* point) override;
    void ScreenToClient(POINT* point) override;
    void ShowContextMenu(POINT point) override;
    void PostMessage(unsigned message, WPARAM w, LPARAM l) override;
    epPlayView* GetView() const { return m_pView; }

private:
    epPlayView* const m_pView;
};

// The player with the program's answers. The play window, the document and the scene are
// borrowed: the view owns them and deletes the stage first.
class epStage : public esStage
{
public:
    epStage(epPlayWindow* window, esBaseDoc* doc, esPlayScene* scene);
    ~epStage() override;

    int IsTimelineLinked() override { return m_pTimeline.load() ? 1 : 0; }
    // A preview beside the animation timeline plays what the page list's page mode edits (a
    // header, a footer, a master); a full show plays whole pages.
    int UsePageMode() override { return IsTimelineLinked(); }
    // The player's own step, then the page goes to the linked timeline, which is asked to
    // follow it (message 4998) when its window still exists.
    void OnUpdateTimeline(elfPPage* page, int force) override;
    void OnStage_EnterMainLooping() override;
    void OnStage_ExitMainLooping() override;
    HWND GetPlayHwnd() override;
    HWND GetWindowHandle() override { return GetPlayHwnd(); }
    // The default camera format when it is usable and no other is asked for; otherwise the
    // camera set-up dialog over the show chooses (0 when cancelled). On the user-interface thread.
    int GetCameraFormat(esCameraFormat& format, int ask) const override;
    epWndTimeLine* GetTimeline() const { return m_pTimeline.load(); }
    // The timeline is borrowed (null unlinks).
    void SetTimeline(epWndTimeLine* timeline);

private:
    std::atomic<epWndTimeLine*> m_pTimeline{nullptr};
    // The timeline's window, read by the play thread without touching the window object.
    std::atomic<HWND> m_hTimeline{nullptr};
};

class epPlayView : public xTopMostView
{
    DECLARE_DYNCREATE(epPlayView)
public:
    epPlayView();
    // Stops a running player and deletes it before the scene it plays.
    ~epPlayView() override;

    // The document is borrowed; topMost chooses a full-screen show over an in-frame preview.
    void Attach(esBaseDoc* doc, int topMost);
    // A full-screen show's window: a top-level window of its own over the whole monitor of the
    // main frame (its work area when the show options leave the task bar in sight; hidden until
    // ShowOnScreen), so that neither the frame's caption nor its bars and panes are seen while
    // it plays. It is owned by the document's frame, which keeps it as
    // its view: the frame's active view, preview state, commands and keys go on as for a pane.
    // FALSE when the window could not be made (the view has then deleted itself).
    BOOL CreateOnScreen(CFrameWnd* frame, CCreateContext* context);
    // Raises the full-screen window above the frame that has just taken the show mode, shows it
    // and gives it the keyboard focus.
    void ShowOnScreen();
    // Prepares the display and plays from page (outside the document: its active page).
    void StartPlay(int page);
    // Ends the show and closes the view.
    virtual void ExitPlay();
    // Null before OnInitialUpdate.
    virtual HACCEL GetAccelTable() { return m_hAccel; }
    // The application closes while the show runs: the player stops, the show ends. 0.
    int CloseForAppExit();
    void LinkTimeline(epWndTimeLine* timeline);
    // The page being played, or null.
    elfPPage* GetActivePage();
    // The document that owns the played page list.
    esBaseDoc* GetDocument() const;
    void GotoPage(int page);
    void GotoActivePara(void* para);
    // The client area less the letterbox margins; 0 when the client area cannot be read.
    int GetPlayRect(RECT* rect);
    void UpdateCursor();
    void ShowContextMenu(POINT clientPoint);

    epStage* GetStage() const { return m_pStage; }
    epPlayWindow* GetPlayWindow() { return &m_playWindow; }
    D2DDeviceContext* GetDeviceContext() { return &m_device; }
    int GetMarginX() const { return m_nMarginX; }
    int GetMarginY() const { return m_nMarginY; }
    LONG GetDisplayChangeResult() const { return m_lDisplayChange; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnTouchInputs(UINT count, PTOUCHINPUT inputs) override;
    void OnInitialUpdate() override;
    void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override;
    void OnDraw(CDC* dc) override;

    // The show's private messages: the camera's event notification, and the one a linked
    // timeline gets to follow the played page.
    static constexpr UINT kCameraEvent = 4761;
    // Posted when a dialog the show's thread ran has closed: the play window takes the keys back.
    static constexpr UINT kTakeFocus = WM_APP + 0x261;
    static constexpr UINT kTimelineFollow = 4998;

protected:
    // The player the window plays with; tests give their own.
    virtual epStage* CreateStage(epPlayWindow* window, esBaseDoc* doc, esPlayScene* scene);
    // The letterbox and display switch a top-most show asks for in the document's options.
    void ApplyPlayOptions();
    // The pointer messages' common road.
    LRESULT OnPointer(WPARAM wParam, LPARAM lParam, int eventCode);

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg void OnSetFocus(CWnd* old);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg void OnRButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnMButtonDown(UINT flags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
    afx_msg LRESULT OnPointerDown(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPointerUpdate(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPointerUp(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPointerEnter(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPointerLeave(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPointerActivate(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPointerCaptureChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCameraEvent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTakeFocus(WPARAM wParam, LPARAM lParam);
    // A tap between ink strokes, handed over by the player's Renderer thread.
    afx_msg LRESULT OnWritingTap(WPARAM wParam, LPARAM lParam);
    afx_msg void OnEndShow();
    afx_msg void OnStageCommandRange(UINT id);
    afx_msg void OnRollback();
    afx_msg void OnInkUndo();
    afx_msg void OnInkRedo();
    afx_msg void OnCloseCommand();
    afx_msg void OnUpdateStageCommand(CCmdUI* cmdUI);
    afx_msg void OnUpdateRollback(CCmdUI* cmdUI);
    afx_msg void OnUpdatePreviewBar(CCmdUI* cmdUI);
    DECLARE_MESSAGE_MAP()

private:
    void MouseEvent(CPoint point, UINT message, UINT flags);

    epPlayWindow m_playWindow;
    // Owned; made with the window. The scene outlives the stage that plays it.
    std::unique_ptr<esPlayScene> m_pScene;
    epStage* m_pStage = nullptr;
    HACCEL m_hAccel = nullptr;
    D2DDeviceContext m_device;
    int m_bPainting = 0;
    esBaseDoc* m_pDoc = nullptr;
    LONG m_lDisplayChange = 1;
    int m_nMarginX = 0;
    int m_nMarginY = 0;
};

// The key table of a running show (Esc 34787, Pause 34917, Enter 34980, Ctrl+Z 33029, Ctrl+Y
// 33031), registered with the program's resources once.
constexpr UINT kPlayAccelTable = 1916;
void epRegisterPlayKeys();
