#pragma once
// The client window of the framework's document frames: a dynamic splitter on the platform's
// CSplitterWnd. So far it only sets its bar, gap and border sizes (6, 6 and 2 pixels); the
// per-row scroll bars, the painting by the visual manager and switching splitting off belong
// to its own later work. Embedded in its frame: the frame's member, never deleted on its own.
#include <afxwin.h>

class xSplitterWnd : public CSplitterWnd
{
    DECLARE_DYNAMIC(xSplitterWnd)
public:
    xSplitterWnd();
    xSplitterWnd(const xSplitterWnd&) = delete;
    xSplitterWnd& operator=(const xSplitterWnd&) = delete;

    // Splitter bar 6, gap 6, border 2, in both directions.
    void CheckBorderSize();
};
