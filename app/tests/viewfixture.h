#pragma once
// What the agent and view tests stand on: an editor view in a frame of its own, and a program
// document held by one reference for the length of a test.
#include <afxwin.h>
#include <afxframe.h>

#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"

namespace viewtest
{
// A frame of its own around one editor view (the frame deletes itself with its window); null
// when it cannot be made.
inline epDocView* MakeView(const RECT& place)
{
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(epDocView);
    auto* frame = new CFrameWnd;
    if (!frame->Create(nullptr, u"View", WS_OVERLAPPEDWINDOW | WS_VISIBLE, place, nullptr, nullptr, 0, &context))
        return nullptr;
    frame->InitialUpdateFrame(nullptr, TRUE);
    return static_cast<epDocView*>(frame->GetActiveView());
}

// The same, 640 x 520 at x.
inline epDocView* MakeView(int x)
{
    return MakeView(CRect(x, 0, x + 640, 520));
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
