#pragma once
// An editor view in a frame of its own, for the tests that need real view windows.
#include <afxwin.h>
#include <afxframe.h>

#include "app/view/epdocview.h"

namespace apptest
{
// The frame deletes itself with its window; null when it cannot be made.
inline epDocView* MakeEditorView(const RECT& place)
{
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(epDocView);
    auto* frame = new CFrameWnd;
    if (!frame->Create(nullptr, u"View", WS_OVERLAPPEDWINDOW | WS_VISIBLE, place, nullptr, nullptr, 0, &context))
        return nullptr;
    frame->InitialUpdateFrame(nullptr, TRUE);
    return static_cast<epDocView*>(frame->GetActiveView());
}
} // namespace apptest
