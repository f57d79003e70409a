#pragma once
// The full-screen capture window and the screen copy it shows. The window covers the screen
// with the copy; the user drags out a region and double-clicks inside it to take it: the region
// is cut from the copy and handed to the taker as a picture. Escape or a right click ends the
// capture without a picture. When the window ends it applies the restore show command to the
// frame (0 leaves it as it is) and brings the frame to the front with the focus.
// Made with new; deletes itself when its window is destroyed. User-interface thread only.
#include <afxwin.h>

#include <functional>

#include "base/zgeometry.h"

namespace Gdiplus
{
class Bitmap;
}

// A bitmap of the whole primary screen (SM_CXSCREEN x SM_CYSCREEN); the caller owns it. Null
// when the screen cannot be copied.
HBITMAP epCopyScreen();

class epWndScreenCaputer : public CWnd
{
public:
    // Receives the cut picture and owns it from then on.
    using PictureTaker = std::function<void(Gdiplus::Bitmap*)>;

    epWndScreenCaputer() = default;
    // Frees the screen copy.
    ~epWndScreenCaputer() override;
    epWndScreenCaputer(const epWndScreenCaputer&) = delete;
    epWndScreenCaputer& operator=(const epWndScreenCaputer&) = delete;

    // A popup window of the given style and rectangle over the parent.
    BOOL Create(CWnd* parent, DWORD style, const RECT& rect);
    // Takes the screen copy over and shows it; the frame and the restore command serve the end.
    void StartCapture(CFrameWnd* frame, HBITMAP screen, int restoreCmd, PictureTaker taker);

    // The region dragged out, in client coordinates; empty before one.
    zRect GetSelection() const { return m_rcSel; }
    // The region cut from the copy as a new picture (the caller owns it); null when empty.
    Gdiplus::Bitmap* CutSelection() const;

    // Its keys are its own: the program's loop would next offer them to the frame's accelerator
    // table, which turns Escape into the frame's Escape command and leaves the capture up.
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void PostNcDestroy() override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    HBITMAP m_hScreen = nullptr; // owned
    CFrameWnd* m_pFrame = nullptr;
    int m_nRestoreCmd = 0;
    PictureTaker m_taker;
    CPoint m_ptAnchor;
    BOOL m_bDragging = FALSE;
    zRect m_rcSel;
};
