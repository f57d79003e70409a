// What a left press in the document view hands to the agent: the page switch at the press, and
// the drags that follow the mouse in a loop of their own under the capture (a guide line, a
// free canvas). Each drag ends on its release, on Escape or when the window loses the capture;
// only a release changes the document, as one undo step, so a cancelled drag leaves no trace.
#include "app/agents/epuiviewagent.h"

#include <afxwin.h>
#include <gdiplus.h>

#include "app/view/epwindow.h"
#include "document/canvas/escanvas.h"
#include "document/core/esobject.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/espagelist.h"
#include "document/segments/esrefline.h"

namespace
{
// Tools from this id up keep the page the press was on.
const int kFirstPageKeepingTool = 900;
// The undo steps of a moved guide line and of a dragged canvas.
const int kUndoGuideLine = 428;
const int kUndoDragCanvas = 1083;
} // namespace

int epUIViewAgent::SwitchPageAtPress(POINT docPt, const std::function<void(int)>& onSwitch)
{
    if (IsDetached() || m_nActiveTool >= kFirstPageKeepingTool || m_volume.IsInvalid()) return 0;
    const int active = m_volume.GetActiveVPage();
    const int page = GetVPageAtPoint(docPt);
    if (page < 0 || page == active) return 0;
    if (!GetEditMode(EP_EDIT_TEMPORARY)) SetEditMode(EP_EDIT_NORMAL);
    if (onSwitch) onSwitch(page);
    if (!SetActiveVPage(page, 0)) return 0;
    Invalidate();
    DisableIme();
    // The top byte tells the halves of one paper apart.
    return ((page ^ active) & 0x00FFFFFF) == 0 ? -1 : 1;
}

int epUIViewAgent::TrackUnderCapture(UINT endMessage, const std::function<void(POINT)>& onMove)
{
    return TrackUnderCapture(endMessage, onMove, nullptr);
}

int epUIViewAgent::TrackUnderCapture(UINT endMessage, const std::function<void(POINT)>& onMove, UINT* endedBy)
{
    UINT ending = 0;
    if (!endedBy) endedBy = &ending;
    *endedBy = 0;
    HWND hwnd = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
    if (!hwnd) return 0;
    ::SetCapture(hwnd);
    int released = 0;
    for (;;)
    {
        // The capture can go while the message before was handled (another window took it).
        if (::GetCapture() != hwnd) break;
        MSG msg;
        if (!::GetMessageW(&msg, nullptr, 0, 0))
        {
            // The quit message belongs to the loop outside.
            ::PostQuitMessage((int)msg.wParam);
            break;
        }
        if (msg.message == WM_MOUSEMOVE && msg.hwnd == hwnd)
        {
            if (onMove) onMove(POINT{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)});
            continue;
        }
        if (msg.message == endMessage)
        {
            *endedBy = msg.message;
            released = 1;
            break;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)
        {
            *endedBy = WM_KEYDOWN;
            break;
        }
        // Other buttons end the drag as a cancel: the press they belong to is the user's next.
        if (msg.message >= WM_LBUTTONDOWN && msg.message <= WM_MBUTTONDBLCLK)
        {
            *endedBy = msg.message;
            break;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    if (::GetCapture() == hwnd) ::ReleaseCapture();
    return released;
}

int epUIViewAgent::DragGuideLine(int index, UINT endMessage, int horizontal)
{
    esPageList* list = GetPageList();
    esRefLine* lines = list ? list->GetRefLine() : nullptr;
    if (!lines || GetTUI(ES_TUI_ANY) || index < 0 || (size_t)index >= lines->GetLines(horizontal).size()) return 0;
    esCanvas* canvas = lines->GetCanvas();
    const int start = lines->GetLines(horizontal)[(size_t)index];
    int position = start;
    const int tool = m_nActiveTool;
    m_nActiveTool = 1;
    const int released = TrackUnderCapture(endMessage, [&](POINT client) {
        Gdiplus::Point p = Gdiplus::Point(ClientToDoc(client, -1).x, ClientToDoc(client, -1).y);
        if (canvas) canvas->ToInternal(&p, 1);
        const int at = horizontal ? p.Y : p.X;
        if (at == position) return;
        position = at;
        // The line follows the mouse; the document's history sees only the final place.
        lines->SetAt(horizontal, index, position, nullptr);
        Invalidate();
    });
    m_nActiveTool = tool;
    lines->SetAt(horizontal, index, start, nullptr);
    if (!released || position == start)
    {
        Invalidate();
        return 1;
    }
    if (esUndo* undo = OnBeginModify(kUndoGuideLine))
    {
        lines->SetAt(horizontal, index, position, undo);
        if (canvas) canvas->SetModifiedFlags(0);
        OnEndModify(1, 0);
    }
    Invalidate();
    return 1;
}

int epUIViewAgent::DragCanvas(POINT docPt)
{
    esCanvas* canvas = GetActiveCanvas();
    if (!canvas || canvas->IsFixed()) return 0;
    POINT total{0, 0};
    const int released = TrackUnderCapture(WM_LBUTTONUP, [&](POINT client) {
        const POINT at = ClientToDoc(client, -1);
        const POINT want{at.x - docPt.x, at.y - docPt.y};
        if (want.x == total.x && want.y == total.y) return;
        // Outside an undo step the canvas follows the mouse without a record.
        esUndo* saved = esObject::SetActiveUndo(nullptr);
        canvas->Translate(want.x - total.x, want.y - total.y, Gdiplus::MatrixOrderAppend);
        esObject::SetActiveUndo(saved);
        total = want;
        Invalidate();
    });
    if (total.x || total.y)
    {
        esUndo* saved = esObject::SetActiveUndo(nullptr);
        canvas->Translate(-total.x, -total.y, Gdiplus::MatrixOrderAppend);
        esObject::SetActiveUndo(saved);
    }
    if (released && (total.x || total.y) && OnBeginModify(kUndoDragCanvas))
    {
        canvas->Translate(total.x, total.y, Gdiplus::MatrixOrderAppend);
        canvas->SetModifiedFlags(0);
        OnEndModify(1, 0);
    }
    Invalidate();
    return 1;
}
