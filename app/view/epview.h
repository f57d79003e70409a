#pragma once
// The editor view: routes paint, size, mouse, wheel and focus messages to the view agent and
// carries the zoom and temporary-mode commands. The document view derives from it and overrides
// the mouse hooks; each hook answers whether it consumed the event, and an override runs the
// body here first and stops when that consumed it.
//
// The view adds no member. The few process-wide values it keeps (the wheel's time stamp, the
// touch-point count) are statics, as every view of the process shares one wheel and one screen.
#include "app/slideshow/epwndtimeline.h"
#include "app/view/epbaseview.h"
#include "base/zstring.h"
#include "winimm.h"

// The view's commands (the zoom range, the undo steps).
constexpr UINT EP_ID_ZOOM_FIRST = 32901;
constexpr UINT EP_ID_ZOOM_LAST_FIXED = 32911;
constexpr UINT EP_ID_ZOOM_SHOW_PAGE = 32914;
constexpr UINT EP_ID_EDIT_UNDO_STEP = 33029;
constexpr UINT EP_ID_EDIT_REDO_STEP = 33031;

class epMainFrame;
class epWndTimeLine;
struct TEXT_STATE;

class epView : public epBaseView, public epTimelineView
{
    DECLARE_DYNCREATE(epView)
public:
    epView();
    ~epView() override;

    // The agent's RedrawNow.
    void RedrawForTimeline() override;
    // The presentation page's keys, through the agent.
    void OnTimelineKey(UINT key, UINT repeat, UINT flags, BOOL down) override;
    void OnTimelineSelChange() override;
    void ShowPageFromTimeline(int physicalPage) override;
    void UpdateFocusFromTimeline() override;

    // ------------------------------------------------ the view's own operations, in slot order
    // Status-bar texts: pane 0 the page, pane 1 the caret or the pointer in millimetres,
    // pane 2 the input mode. Each does nothing while detached or without a main frame.
    void ShowCoordinates(int x, int y, int, int, UINT flags) override;
    virtual void UpdatePageStatus();
    virtual void UpdateCaretStatus();
    // The texts themselves, from the numbered strings. The page: current of count, the page
    // mode's or (in mode 0) the page type's name.
    static zwstr PageStatusText(int current, int count, int pageMode, WORD pageType);
    // The caret: row, column and depth, the character, and the paragraph's type, level and list.
    static zwstr CaretStatusText(const TEXT_STATE& state);
    // A point in hundredths of a millimetre; flags 2 shows x, 4 shows y; empty for neither.
    static zwstr CoordinateText(POINT hundredths, UINT flags);
    // The pane-2 string of an input mode.
    static WORD InputModeString(int mode);
    // The pane-2 string shown last by any view (0 at start): an unchanged mode is not rewritten.
    static WORD m_nShownModeString;
    // Mouse hooks: key flags, the point in document and in client coordinates; non-zero when
    // the event was consumed.
    virtual BOOL OnDocLButtonDown(UINT flags, POINT docPt, POINT clientPt);
    virtual BOOL OnDocLButtonUp(UINT flags, POINT docPt, POINT clientPt);
    virtual BOOL OnDocLButtonDblClk(UINT flags, POINT docPt, POINT clientPt);
    virtual BOOL OnDocRButtonDown(UINT flags, POINT docPt, POINT clientPt);
    virtual BOOL OnDocRButtonUp(UINT flags, POINT docPt, POINT clientPt);
    virtual BOOL OnDocMouseMove(UINT flags, POINT docPt, POINT clientPt);

    void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override;

    // ------------------------------------------------ used by the document view and the agents
    // The first of the parent frames that is the program's main frame, or null.
    epMainFrame* FindMainFrame() const;
    epMainFrame* GetMainFrame() const { return FindMainFrame(); }
    // Repaints every view of the document, and the frame's animation timeline when it shows.
    void RefreshView();
    void Refresh() { RefreshView(); }
    // The animation timeline window of the view's child frame (visibleOnly: only while it is
    // shown); null while the document is embedded or edited in place.
    epWndTimeLine* GetTimeLineWnd(int visibleOnly);
    // Whether the current message came from the mouse rather than from pen or touch.
    BOOL IsMouseInput();
    // Switches the document to another view type (0x100 or 0x200); scroll then fits or shows
    // the active page instead of repainting. 0 when nothing was switched.
    int SetViewType(int type, int scroll);

    // ------------------------------------------------ the input method (epview_ime.cpp)
    // Takes the input language of the layout (null: the thread's current one): the library's
    // language flag, the input code page, character set and input-method property, and the
    // input method's fonts of the style sheet; then shows the caret.
    int OnInputLangChange(HKL layout);
    // The composition font's height at a zoom for a candidate-window offset (document units).
    static int CompositionFontHeight(int offset, int zoom);
    // A new editor view sets the input method's modes up again, once per language.
    static void ResetImeLanguages();
    // Process-wide input settings of the current input language.
    static UINT m_nInputCodePage;
    static BYTE m_nInputCharSet;
    static DWORD m_dwImeProperty;
    // Bit n: the modes of language index n are set up.
    static DWORD m_dwImeLanguagesSet;

    // The system's touch-point count plus one once the digitizer is ready; 1 without one.
    static int GetTouchPointCount();
    static void SetTouchPointCount(int count);

protected:
    // The input method's messages are taken before the framework sees them.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The handlers of the input method's messages: non-zero when default processing is skipped.
    void OnImeLanguageChanged(HKL layout);
    int OnImeStartComposition();
    int OnImeEndComposition();
    int OnImeComposition(LPARAM parts);
    void OnImeOpenCandidate();
    void PlaceCompositionWindow(HIMC himc);
    // The attribute run of the target and the clause marks of a composition of length units.
    void TakeCompositionMarks(HIMC himc, LPARAM parts, int cursor, int length);

    // A mouse handler works only on real mouse input, without the agent's mouse lock and while
    // no pop-up menu of the framework is open.
    BOOL AcceptsMouseInput();
    // Mode on when off, off when on; the cursor follows.
    void ToggleTemporaryMode(DWORD mode);

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnClose();
    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnMButtonDown(UINT flags, CPoint point);
    afx_msg void OnMButtonUp(UINT flags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnEditUndo();
    afx_msg void OnEditRedo();
    afx_msg void OnUpdateEditUndo(CCmdUI* cmdUI);
    afx_msg void OnUpdateEditRedo(CCmdUI* cmdUI);
    afx_msg void OnTempPan();
    afx_msg void OnTempZoomDrag();
    afx_msg void OnTempZoomRect();
    afx_msg void OnUpdateTempPan(CCmdUI* cmdUI);
    afx_msg void OnUpdateTempZoomDrag(CCmdUI* cmdUI);
    afx_msg void OnUpdateTempZoomRect(CCmdUI* cmdUI);
    afx_msg void OnZoomCommand(UINT id);
    afx_msg void OnUpdateZoomCommand(CCmdUI* cmdUI);
    afx_msg void OnFineHit();
    afx_msg void OnUpdateFineHit(CCmdUI* cmdUI);
    afx_msg void OnShowRulers();
    afx_msg void OnUpdateShowRulers(CCmdUI* cmdUI);
    DECLARE_MESSAGE_MAP()
};
