#pragma once
// The splash window of the start: a borderless, disabled tool window centred on the screen that
// shows the start picture (PNG resource 2072) sized to half the work area under the pointer, and
// fades out when the main frame is about to appear. Without its picture it draws nothing.
//
// Made with new through epApp::ShowSplash; the window deletes its object (and the picture) when it
// is destroyed, and the program-wide pointer is cleared then. User-interface thread only.
#include <afxwin.h>
#include "base/znocopy.h"

namespace Gdiplus
{
class Bitmap;
}

class epWndStart : public CWnd
{
public:
    epWndStart() = default;
    ~epWndStart() override;
    Z_NO_COPY(epWndStart);

    // 440 x 245 centred on the primary screen, layered and opaque.
    BOOL CreateSplash(CWnd* parent);
    // The picture stretched over the window with the caption above the middle; nothing without it.
    void PaintSplash(CDC* dc);
    // Paints once, then full opacity.
    void MakeOpaque();
    // Twenty steps of 20 ms from opacity 255 down to 27, then the window goes; the windows waiting
    // to paint paint before the first step.
    void FadeOut();
    // Where a picture of that size shows in the work area: half its height (or, for a picture too
    // wide for that, half its width) with the picture's aspect, centred.
    static CRect SplashRect(const RECT& work, SIZE picture);

    // The splash window while one exists.
    static epWndStart* s_pSplash;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnShowWindow(BOOL show, UINT status);
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    Gdiplus::Bitmap* m_pPicture = nullptr;
};
