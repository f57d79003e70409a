// Drags over the program's own windows, turned into the window's messages.
#include "app/shell/services/epoledroptarget.h"

#include <afxwin.h>

LRESULT epOleDropTarget::Tell(CWnd* wnd, UINT message, epOleDropInfo& info, LRESULT fallback)
{
    // Document views take drops their own way.
    if (!wnd || !wnd->GetSafeHwnd() || wnd->IsKindOf(RUNTIME_CLASS(CView))) return fallback;
    // SendMessage returns only after the window has handled the message, which is why info may
    // live on the caller's stack.
    return wnd->SendMessage(message, (WPARAM)&info, 0);
}

DROPEFFECT epOleDropTarget::OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point)
{
    epOleDropInfo info{data, keyState, DROPEFFECT_NONE, DROPEFFECT_NONE, point};
    return (DROPEFFECT)Tell(wnd, EP_WM_DRAGENTER, info, DROPEFFECT_NONE);
}

DROPEFFECT epOleDropTarget::OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point)
{
    epOleDropInfo info{data, keyState, DROPEFFECT_NONE, DROPEFFECT_NONE, point};
    return (DROPEFFECT)Tell(wnd, EP_WM_DRAGOVER, info, DROPEFFECT_NONE);
}

BOOL epOleDropTarget::OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, CPoint point)
{
    // OLE's plain drop call brings no key state, so handlers of this message find 0 there.
    epOleDropInfo info{data, 0, effect, DROPEFFECT_NONE, point};
    return Tell(wnd, EP_WM_DROP, info, 0) ? TRUE : FALSE;
}

DROPEFFECT epOleDropTarget::OnDropEx(CWnd* wnd, COleDataObject* data, DROPEFFECT dropDefault,
                                     DROPEFFECT dropList, CPoint point)
{
    // -1 tells the framework that the extended drop was not handled and that it should go on to
    // OnDrop.
    if (!wnd || !wnd->GetSafeHwnd() || wnd->IsKindOf(RUNTIME_CLASS(CView))) return (DROPEFFECT)-1;
    // The key state at the drop tells copy from move.
    DWORD keys = 0;
    // GetKeyState is negative while the key is down.
    if (::GetKeyState(VK_CONTROL) < 0) keys |= MK_CONTROL;
    if (::GetKeyState(VK_SHIFT) < 0) keys |= MK_SHIFT;
    epOleDropInfo info{data, keys, dropDefault, dropList, point};
    // The source is told dropDefault on success; a dropEffect the handler writes into info is not
    // read back.
    return wnd->SendMessage(EP_WM_DROPEX, (WPARAM)&info, 0) ? dropDefault : DROPEFFECT_NONE;
}

void epOleDropTarget::OnDragLeave(CWnd* wnd)
{
    // A leave carries no data object, so its handler must not use pDataObject.
    epOleDropInfo info{nullptr, 0, DROPEFFECT_NONE, DROPEFFECT_NONE, CPoint(0, 0)};
    Tell(wnd, EP_WM_DRAGLEAVE, info, 0);
}
