#pragma once
// The drop target the program registers on its own windows. A window that is not a document
// view hears a drag as messages (drag enter, over, drop, extended drop, leave), each with an
// epOleDropInfo* in wParam, and answers OLE through its result: a DROPEFFECT for enter and over,
// nonzero for a finished drop. The information lives on the stack for the one message.
#include <afxole.h>

struct epOleDropInfo
{
    COleDataObject* pDataObject;
    DWORD dwKeyState;
    DROPEFFECT dropEffect;
    DROPEFFECT dropList;
    CPoint point; // client coordinates
};

enum : UINT
{
    EP_WM_DRAGENTER = 3000,
    EP_WM_DRAGOVER = 3001,
    EP_WM_DROP = 3002,
    EP_WM_DROPEX = 3003,
    EP_WM_DRAGLEAVE = 3004,
};

class epOleDropTarget : public COleDropTarget
{
public:
    DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) override;
    BOOL OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, CPoint point) override;
    DROPEFFECT OnDropEx(CWnd* wnd, COleDataObject* data, DROPEFFECT dropDefault, DROPEFFECT dropList,
                        CPoint point) override;
    void OnDragLeave(CWnd* wnd) override;

private:
    // The window's answer to the message, or `fallback` for a view or no window.
    static LRESULT Tell(CWnd* wnd, UINT message, epOleDropInfo& info, LRESULT fallback);
};
