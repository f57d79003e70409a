#pragma once
// What the agent and view tests stand on: an editor view in a frame of its own, and a program
// document held by one reference for the length of a test.
#include <afxwin.h>
#include <afxframe.h>

#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"

namespace viewtest
{
// A frame of its own around one editor view at x (the frame deletes itself with its window).
inline epDocView* MakeView(int x)
{
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(epDocView);
    auto* frame = new CFrameWnd;
    if (!frame->Create(nullptr, u"View", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(x, 0, x + 640, 520), nullptr, nullptr, 0,
                       &context))
        return nullptr;
    frame->InitialUpdateFrame(nullptr, TRUE);
    return static_cast<epDocView*>(frame->GetActiveView());
}

// Holds a new document by one reference, released after the agents have left it.
struct HeldDocument
{
    HeldDocument() : doc(new epDocument(nullptr)) { doc->AddRef(); }
    ~HeldDocument() { doc->Release(); }
    HeldDocument(const HeldDocument&) = delete;
    HeldDocument& operator=(const HeldDocument&) = delete;
    epDocument* doc;
};
} // namespace viewtest
