// The corner box where the rulers meet: a click while a text is edited steps the text ruler's
// unit, a right click offers the units; otherwise a press tracks the pointer: released on the
// box it opens the coordinate-system dialog, pulled onto the view it drags a cross that drops
// the origin of the guide lines as one undo step.
#include "app/view/epdocview.h"

#include <afxwin.h>
#include <gdiplus.h>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epmainframe.h"
#include "app/view/epruler.h"
#include "document/doc/espagelist.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/esrefline.h"
#include "ui/controls/xdrager.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xpopuppanel.h"

namespace
{
// The texts whose paragraphs the ruler measures: body, frame table, text box, notes.
constexpr UINT kCornerTextMask = 23;
// The corner's menu is offered only with one of these texts: body, frame table, text box.
constexpr UINT kCornerMenuMask = 7;
constexpr int kCornerShapeTool = 0x8000000;
constexpr int kUndoOriginCross = 427;
constexpr COLORREF kCrossPen = 0xD60000;

bool CornerKeyHeld(int key)
{
    return ::GetAsyncKeyState(key) < 0;
}

// Draws (or, drawn twice, takes away) the cross through p across the rectangle.
void InvertCross(HWND hwnd, POINT p, const RECT& across)
{
    HDC dc = ::GetDC(hwnd);
    if (!dc) return;
    HPEN pen = ::CreatePen(PS_SOLID, 1, kCrossPen);
    HGDIOBJ old = ::SelectObject(dc, pen);
    const int rop = ::SetROP2(dc, R2_NOTXORPEN);
    ::MoveToEx(dc, across.left, p.y, nullptr);
    ::LineTo(dc, across.right, p.y);
    ::MoveToEx(dc, p.x, across.top, nullptr);
    ::LineTo(dc, p.x, across.bottom);
    ::SetROP2(dc, rop);
    ::SelectObject(dc, old);
    ::DeleteObject(pen);
    ::ReleaseDC(hwnd, dc);
}

// The corner square's frame in the window's own coordinates (the client starts a ruler width in).
void FrameCorner(HWND hwnd, COLORREF colour, bool sunken)
{
    HDC dc = ::GetWindowDC(hwnd);
    if (!dc) return;
    const int t = epRuler::GetWidth();
    RECT box{1, 1, t - 1, t - 1};
    if (sunken)
    {
        HBRUSH brush = ::CreateSolidBrush(colour);
        ::FrameRect(dc, &box, brush);
        ::DeleteObject(brush);
    }
    else
    {
        CDC cdc;
        cdc.Attach(dc);
        cdc.Draw3dRect(&box, colour, colour);
        cdc.Detach();
    }
    ::ReleaseDC(hwnd, dc);
}
} // namespace

void epDocView::OnRulerCornerClick()
{
    if (m_agent.IsProjectMode())
    {
        if (m_agent.EndXPageMode()) RefreshView();
        return;
    }
    if (m_agent.GetTUI(kCornerTextMask))
    {
        if (m_agent.GetActiveTool() >= kCornerShapeTool) return;
        epRuler* ruler = m_agent.GetRuler();
        ruler->SetUnit(ruler->GetUnit() + 1);
        m_agent.UpdateRuler(1, 0, 0);
        m_agent.UpdateRuler(0, 1, 1);
        return;
    }
    HWND hwnd = GetSafeHwnd();
    const int t = epRuler::GetWidth();
    FrameCorner(hwnd, ::GetSysColor(COLOR_HIGHLIGHT), true);
    bool onCorner = false;
    {
        xDrager drager(hwnd, 1);
        while (const UINT state = drager.GetMouseMsg())
        {
            if (CornerKeyHeld(VK_ESCAPE) || ::GetCapture() != hwnd) break;
            if (state != 1) continue;
            const zPoint& at = drager.GetPoint();
            if (at.x >= 0 && at.y >= 0)
            {
                DragGuideCross(drager);
                break;
            }
        }
        const zPoint& end = drager.GetPoint();
        onCorner = !drager.IsActive() && !CornerKeyHeld(VK_ESCAPE) && end.x >= -t && end.x < 0 && end.y >= -t && end.y < 0;
        drager.Release();
    }
    FrameCorner(hwnd, xVisualManager::GetInstance()->GetColor(9), false);
    if (onCorner) OnCoordinateSystem();
}

int epDocView::DragGuideCross(xDrager& drager)
{
    esPageList* pages = m_agent.GetPageList();
    esRefLine* lines = pages ? pages->GetRefLine() : nullptr;
    if (!lines) return 0;
    HWND hwnd = GetSafeHwnd();
    RECT client;
    ::GetClientRect(hwnd, &client);
    m_agent.GetSnapManager()->InitSnap(1, 0);
    bool drawn = false, cancelled = false;
    POINT shown{0, 0};
    Gdiplus::PointF origin(0, 0);
    // The first move is the one that brought the pointer out of the corner.
    UINT state = 1;
    do
    {
        if (CornerKeyHeld(VK_ESCAPE) || ::GetCapture() != hwnd)
        {
            cancelled = true;
            break;
        }
        if (state != 1) continue;
        POINT p;
        m_agent.GetSnappedCursorPoint(p, origin, 0);
        const POINT at = m_agent.DocToClient(p, -1);
        if (drawn && at.x == shown.x && at.y == shown.y) continue;
        if (drawn) InvertCross(hwnd, shown, client);
        shown = at;
        drawn = CornerKeyHeld(VK_LBUTTON);
        if (drawn) InvertCross(hwnd, shown, client);
    } while ((state = drager.GetMouseMsg()) != 0);
    if (drawn) InvertCross(hwnd, shown, client);
    const zPoint& end = drager.GetPoint();
    const bool inside = end.x >= client.left && end.x < client.right && end.y >= client.top && end.y < client.bottom;
    int changed = 0;
    if (!cancelled && inside)
        if (m_agent.OnBeginModify(kUndoOriginCross))
        {
            tag_REFLINE_OPTION option;
            lines->GetRefLine(option);
            option.xOrigin = origin.X;
            option.yOrigin = origin.Y;
            option.dwFlags = (option.dwFlags & ~(DWORD)ES_REFLINE_ORIGIN_KIND) | ES_REFLINE_ORG_CUSTOM;
            lines->SetRefLine(option);
            changed = m_agent.OnEndModify(0, 0);
        }
    m_agent.GetSnapManager()->Clear();
    m_agent.RedrawNow();
    return changed;
}

void epDocView::OnRulerUnit(UINT id)
{
    m_agent.GetRuler()->SetUnit((int)(id - EP_ID_RULER_UNIT_FIRST));
    m_agent.UpdateRuler(1, 0, 0);
    m_agent.UpdateRuler(0, 1, 1);
}

void epDocView::OnUpdateRulerUnit(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(m_agent.GetRuler()->GetUnit() == (int)(cmdUI->m_nID - EP_ID_RULER_UNIT_FIRST));
}

int epDocView::ShowRulerCornerMenu(POINT client)
{
    epMainFrame* main = GetMainFrame();
    if (!main || client.x >= 1 || client.y >= 1 || !m_agent.GetTUI(kCornerMenuMask)) return 0;
    std::vector<UINT> entries;
    for (UINT id = EP_ID_RULER_UNIT_FIRST; id <= EP_ID_RULER_UNIT_LAST; id++) entries.push_back(id);
    entries.push_back(0);
    entries.push_back(epcmd::kFirstLineIndent);
    entries.push_back(epcmd::kHangingIndent);
    xPopupMenuPanel* panel = MakeContextMenu(main, entries);
    if (!panel) return 0;
    POINT screen{0, 0};
    ClientToScreen(&screen);
    main->ShowPopupPanel(panel, screen);
    return 1;
}
