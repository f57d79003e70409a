#pragma once
// The full-screen capture window over a frozen copy of the screen. The user marks a rectangle
// (a new one dragged out, or an edge of the current one moved) and double-clicks: that part of
// the copy goes to the main frame as a picture. A right click, Escape or the focus leaving end
// the capture without a picture. The end gives the frame back its stored show command and the
// focus. Made with new; deletes itself when its window is destroyed. User-interface thread only.
#include <afxwin.h>

#include <functional>

#include "base/zgeometry.h"
#include "base/znocopy.h"

namespace Gdiplus
{
class Bitmap;
}

// A copy of the whole primary screen (SM_CXSCREEN x SM_CYSCREEN); the caller owns it. Null
// when the screen cannot be read.
CBitmap* CaptureScreenBitmap();

class epWndScreenCaputer : public CWnd
{
public:
    // The main frame's hand-over of the cut picture, which takes ownership (the dialogs stand
    // below the frame and reach it only through this).
    using PictureTaker = std::function<void(Gdiplus::Bitmap*)>;

    // What a press does: nothing pressed yet, pressed or idle, an edge (left, top, right,
    // bottom) moving, a new rectangle whose right and bottom follow the pointer.
    enum DragMode
    {
        kDragNone = -2,
        kDragIdle = -1,
        kDragLeft = 0,
        kDragTop = 1,
        kDragRight = 2,
        kDragBottom = 3,
        kDragNew = 4
    };

    epWndScreenCaputer() = default;
    // Frees the screen copy.
    ~epWndScreenCaputer() override;
    Z_NO_COPY(epWndScreenCaputer);

    // A pop-up window owned by the parent (no caption, the double-click class).
    BOOL Create(CWnd* parent, DWORD style, const RECT& rect);
    // Takes the screen copy over, marks the whole client area, comes to the front with the
    // focus and paints at once. Without a taker a double click hands nothing over; restoreCmd
    // is the show command the frame gets at the end (0 leaves it as it is).
    void Start(CWnd* owner, CBitmap* screen, int restoreCmd, PictureTaker taker);
    // Ends the capture once: the pointer capture released, the window destroyed and the frame
    // given its show command and the focus back.
    void Finish();

    // The edge level with the point within zPixel(4) (left, top, right, bottom in that order),
    // only the one coordinate compared; -1 for none.
    int HitTestEdge(int x, int y) const;
    // The marked rectangle as stored (not normalised), client coordinates.
    zRect GetSelection() const { return m_rcSel; }
    int GetDragMode() const { return m_nDragMode; }
    // The cursor the mode (or, without a drag, the edge under the point) shows.
    LPCWSTR CursorFor(int x, int y) const;

    // Its keys are its own: the program's loop would next offer them to the frame's accelerator
    // table, which turns Escape into the frame's Escape command and leaves the capture up.
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void PostNcDestroy() override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC*) { return FALSE; }
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    DECLARE_MESSAGE_MAP()

private:
    // The copy, the shade outside the selection and its two frames, through a double buffer.
    void Draw(CDC* dc);
    // The normalised selection cut from the copy, handed to the main frame.
    void HandOverSelection();

    CWnd* m_pOwner = nullptr;
    int m_nRestoreCmd = 0;
    PictureTaker m_taker;
    CBitmap* m_pScreen = nullptr; // owned
    BOOL m_bFinished = FALSE;
    zRect m_rcSel{0, 0, 0, 0};
    POINT m_ptAnchor{0, 0};
    int m_nDragMode = kDragNone;
};
