#pragma once
// A borderless popup that seems to cast a soft shadow on what lies beneath it. The shadow is
// faked: the window is made 4 pixels wider and taller than asked, those strips at the right and
// the bottom are its non-client area, and they show the screen pixels that were under them when
// the window was shown, darkened. The copy is taken once per showing, before the window paints
// anything, so a window moved while shown keeps the shadow of its former place.
//
// The client area belongs to the derived window's painting; the base never erases it.
//
// It can run its own modal loop (DoModal): losing the focus ends it with IDCANCEL, WM_CLOSE too,
// and WM_QUIT with -1 (the quit posted again for the outer loop).
#include <afxwin.h>

#include "base/zgeometry.h"
#include "base/znocopy.h"

class xShadowWnd : public CWnd
{
    DECLARE_DYNAMIC(xShadowWnd)
public:
    // The strips' width at the right and the bottom.
    static constexpr int kShadow = 4;

    xShadowWnd() = default;
    ~xShadowWnd() override;
    Z_NO_COPY(xShadowWnd);

    // A hidden tool-window popup of size 0 owned by parent (none when null).
    BOOL Create(CWnd* parent);
    // Drops the screen copy; the next frame paint takes a new one.
    void DeleteBitmap();
    // The screen copy and where it was taken (null until taken).
    CBitmap* GetBackground() const { return m_pBitmap; }
    const zRect& GetCopyRect() const { return m_rcCopy; }

    // Creates the window, runs the loop when OnInitWindow agrees, destroys it and answers the
    // loop's result: IDCANCEL when it could not be made or the loop did not run.
    int DoModal(CWnd* parent);
    // Shows the window without activating it and pumps the thread's messages until EndModal.
    int RunModalLoopEx();
    void EndModal(int result);
    BOOL IsInModalLoop() const { return m_bModal; }
    void SetCloseOnKillFocus(BOOL close) { m_bCloseOnKillFocus = close; }
    // Called by DoModal after creation; the loop runs only on TRUE.
    virtual BOOL OnInitWindow() { return TRUE; }

protected:
    // Takes the copy of the screen under the window unless one is held.
    void TakeBackground();

    afx_msg LRESULT OnNcCalcSizeMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcPaintMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnWindowPosChanging(WINDOWPOS* pos);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnClose();
    afx_msg void OnKillFocus(CWnd* next);
    DECLARE_MESSAGE_MAP()

    CBitmap* m_pBitmap = nullptr; // owned
    zRect m_rcCopy;
    BOOL m_bCloseOnKillFocus = TRUE;
    int m_nShadowKind = 1;

private:
    BOOL m_bModal = FALSE;
    BOOL m_bContinueModal = FALSE;
    int m_nModalResult = IDCANCEL;
};
