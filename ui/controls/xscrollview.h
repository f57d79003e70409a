#pragma once
// The framework's base for the program's document views: a scroll view that starts with a
// neutral 100 x 100 pixel scroll size, so a view that has not laid anything out yet still
// scrolls sanely, and one extra operation through which a wheel turn during a modal mouse drag
// reaches the view (the drag's loop owns the messages meanwhile).
#include <afxwin.h>
#include <afxview.h>

class xScrollView : public CScrollView
{
    DECLARE_DYNCREATE(xScrollView)
protected:
    xScrollView() = default;

public:
    ~xScrollView() override = default;

    void OnDraw(CDC*) override {}
    // The view's own update, then the neutral scroll size in MM_TEXT.
    void OnInitialUpdate() override;
    // The raw WM_MOUSEWHEEL parameters of a wheel turn seen by a running drag; non-zero when the
    // view used it. The base ignores it.
    virtual int DoMouseWheel(UINT wParam, LONG lParam);
};
