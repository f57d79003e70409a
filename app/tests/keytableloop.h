#pragma once
// Keys pressed as a user presses them in a view's frame: the frame holds the key table (the
// accelerator resource named), and the message loop lets each message through the windows'
// PreTranslateMessage (where the table is read) before it dispatches, as the program's loop does.
// Both are undone when the object goes.
#include <afxwin.h>
#include <windows.h>

#include "base/znocopy.h"
#include "platform/win32/include/winidle.h"

namespace apptest
{
class KeyTableLoop
{
public:
    KeyTableLoop(CView* view, UINT table) : frame(view ? view->GetParentFrame() : nullptr)
    {
        keys = ::LoadAcceleratorsW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(table));
        if (frame) frame->m_hAccelTable = keys;
        PlatformSetLoopMessageProc(&Loop, nullptr);
    }
    ~KeyTableLoop()
    {
        PlatformSetLoopMessageProc(nullptr, nullptr);
        if (frame) frame->m_hAccelTable = nullptr;
        if (keys) ::DestroyAcceleratorTable(keys);
    }
    Z_NO_COPY(KeyTableLoop);
    HACCEL Keys() const { return keys; }

private:
    static void Loop(MSG* m, void*)
    {
        if (CWnd::WalkPreTranslateTree(nullptr, m)) return;
        ::TranslateMessage(m);
        ::DispatchMessageW(m);
    }
    CFrameWnd* frame;
    HACCEL keys = nullptr;
};
} // namespace apptest
