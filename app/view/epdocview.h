#pragma once
// The document's editor view as the agents recognise it: a scroll view whose run-time class is
// "epDocView". The view's own layers (its agent, rulers, commands and painting) build on it.
#include <afxwin.h>
#include <afxview.h>

class epDocView : public CScrollView
{
    DECLARE_DYNCREATE(epDocView)
public:
    epDocView() = default;
    void OnDraw(CDC*) override {}
};
