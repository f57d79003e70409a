#pragma once
// The completion pop-up of the matching-input dictionary, as far as the editor view needs it:
// a tool window of the main frame that stays anchored to the top-right corner of the view it
// was shown for, so that resizing that view carries it along.
#include <afxwin.h>

class epWndContext : public CWnd
{
    DECLARE_DYNAMIC(epWndContext)
public:
    epWndContext() = default;

    // Makes the pop-up's window: borderless, hidden, owned by the parent's top-level window, so
    // that it floats over the frame without taking the activation. FALSE when it was not made.
    BOOL CreatePopup(CWnd* parent);

    // Remembers the view's frame as the one the pop-up belongs to (null: none).
    void SetOwnerFrame(CFrameWnd* frame) { m_pOwnerFrame = frame; }
    CFrameWnd* GetOwnerFrame() const { return m_pOwnerFrame; }
    // Moves the pop-up so that its top-right corner meets the top-right corner of the view's
    // client area, when the pop-up is shown and belongs to the view's frame; non-zero when moved.
    int Reanchor(CView* view);

private:
    // Borrowed; the frame the pop-up was last shown for.
    CFrameWnd* m_pOwnerFrame = nullptr;
};
