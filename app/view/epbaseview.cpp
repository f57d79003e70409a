// The lower layer of the editor view: attaching the agent, the ruler strip in the non-client
// area and its cursor marks, and the scroll handling shared by every editor view.
#include "app/view/epbaseview.h"

#include <afxole.h>
#include <afxcmdui.h>

#include <algorithm>
#include <climits>

#include "app/shell/epdoc.h"
#include "app/shell/epdocument.h"
#include "app/view/epmfcwnd.h"
#include "app/view/epruler.h"

IMPLEMENT_DYNCREATE(epBaseView, xScrollView)

BEGIN_MESSAGE_MAP(epBaseView, xScrollView)
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSize)
    ON_MESSAGE(WM_NCPAINT, OnNcPaint)
    ON_MESSAGE(WM_HSCROLL, OnHScrollMessage)
    ON_MESSAGE(WM_VSCROLL, OnVScrollMessage)
END_MESSAGE_MAP()

namespace
{
// Flag values of the ruler cursor marks: a vertical mark on the top ruler, a horizontal one on
// the left ruler.
const UINT kMarkTop = 1;
const UINT kMarkLeft = 2;
// Tools from this id up read the pointer through the snap manager.
const int kFirstSnapTool = 1104;
// Tools below this one leave the marks alone while a text is edited.
const int kFirstShapeTool = 0x8000000;
} // namespace

epBaseView::epBaseView() = default;

epBaseView::~epBaseView() = default;

void epBaseView::OnInitialUpdate()
{
    xScrollView::OnInitialUpdate(); // default scroll sizes, 100 x 100 in MM_TEXT
    // A second initial update (a new view of the same document, a re-initialisation) changes
    // nothing else.
    if (!m_agent.IsDetached()) return;
    auto* doc = DYNAMIC_DOWNCAST(epDoc, GetDocument());
    if (!doc || !doc->GetDocument()) return;
    m_agent.Attach(doc->GetDocument(), new epMFCWnd(this), doc->IsEmbedded() ? EP_VIEW_EMBEDDED : EP_VIEW_DOCUMENT);
    // The ruler strip is laid out by the non-client size the frame change asks for.
    if (!doc->IsInPlaceActive()) SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

CScrollBar* epBaseView::GetScrollBarCtrl(int bar) const
{
    const DWORD style = GetStyle();
    if ((bar == SB_HORZ && (style & WS_HSCROLL)) || (bar == SB_VERT && (style & WS_VSCROLL))) return nullptr;
    CSplitterWnd* splitter = GetParentSplitter(TRUE);
    if (!splitter) return nullptr;
    const int id = GetDlgCtrlID();
    if (id < AFX_IDW_PANE_FIRST || id > AFX_IDW_PANE_LAST) return nullptr;
    // Both bars by the pane's row: the splitter gives every row its own horizontal bar too.
    const int row = (id - AFX_IDW_PANE_FIRST) >> 4;
    const int barId = (bar == SB_HORZ ? AFX_IDW_HSCROLL_FIRST : AFX_IDW_VSCROLL_FIRST) + row;
    return dynamic_cast<CScrollBar*>(splitter->GetDlgItem(barId));
}

BOOL epBaseView::OnScroll(UINT scrollCode, UINT pos, BOOL doScroll)
{
    const BYTE codes[2] = {LOBYTE(scrollCode), HIBYTE(scrollCode)};
    const int bars[2] = {SB_HORZ, SB_VERT};
    const int lines[2] = {m_lineDev.cx, m_lineDev.cy};
    const int pages[2] = {m_pageDev.cx, m_pageDev.cy};
    int from[2], to[2];
    for (int i = 0; i < 2; i++)
    {
        CScrollBar* control = GetScrollBarCtrl(bars[i]);
        from[i] = to[i] = control ? control->GetScrollPos() : GetScrollPos(bars[i]);
        switch (codes[i])
        {
        case SB_LINEUP:
            to[i] -= lines[i];
            break;
        case SB_LINEDOWN:
            to[i] += lines[i];
            break;
        case SB_PAGEUP:
            to[i] -= pages[i];
            break;
        case SB_PAGEDOWN:
            to[i] += pages[i];
            break;
        case SB_TOP:
            to[i] = 0;
            break;
        case SB_BOTTOM:
            to[i] = INT_MAX;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            // A thumb at -1 asks for a repaint of what is there, not for a move.
            if ((int)pos == -1)
            {
                m_agent.RedrawNow();
                return TRUE;
            }
            to[i] = (int)pos;
            break;
        default:
            break;
        }
    }
    for (int i = 0; i < 2; i++)
    {
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_ALL;
        if (!GetScrollInfo(bars[i], &si))
        {
            to[i] = from[i];
            continue;
        }
        const int limit = std::max(si.nMin, si.nMax - std::max((int)si.nPage - 1, 0));
        to[i] = std::clamp(to[i], si.nMin, limit);
    }
    if (to[0] == from[0] && to[1] == from[1]) return FALSE;
    if (OnScrollBy(CSize(to[0] - from[0], to[1] - from[1]), doScroll) && doScroll)
    {
        UpdateWindow();
        return TRUE;
    }
    return FALSE;
}

BOOL epBaseView::OnTouchInputs(UINT, PTOUCHINPUT)
{
    return TRUE;
}

void epBaseView::ShowCoordinates(int, int, int, int, UINT) {}

int epBaseView::DisableInProjectMode(CCmdUI* cmdUI)
{
    if (!m_agent.IsProjectMode()) return 0;
    if (cmdUI) cmdUI->Enable(FALSE);
    return 1;
}

void epBaseView::ShowPointerPosition(POINT pt, UINT mode)
{
    DrawRulerMarks(pt.x, pt.y, mode);
}

void epBaseView::DrawRulerMarks(int x, int y, UINT flags)
{
    if (m_agent.IsDetached()) return;
    if (!flags && !m_agent.GetRulerMarks()) return;
    // While a text is edited the caret's own marks stand on the rulers.
    if (m_agent.GetTUI(ES_TUI_ANY) && m_agent.GetActiveTool() < kFirstShapeTool) return;
    POINT pt{x, y};
    (void)kFirstSnapTool; // the snap manager's point replaces the pointer once snapping reads it
    ShowCoordinates(pt.x, pt.y, 0, 0, 6);
    if (!(m_agent.GetViewFlags() & EP_VF_RULER) || m_agent.GetEditMode(EP_EDIT_TEMPORARY)) return;
    const int width = epRuler::GetWidth();
    POINT at = m_agent.DocToClient(pt, -1);
    at.x += width;
    at.y += width;

    CWindowDC dc(this);
    HDC hdc = dc.GetSafeHdc();
    const int oldRop = ::SetROP2(hdc, R2_NOTXORPEN);
    HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ oldPen = ::SelectObject(hdc, pen);
    auto draw = [&](UINT marks, POINT mark)
    {
        // Drawing a mark again takes it away: the pen only inverts.
        if (marks & kMarkTop)
        {
            ::MoveToEx(hdc, mark.x, 0, nullptr);
            ::LineTo(hdc, mark.x, width);
        }
        if (marks & kMarkLeft)
        {
            ::MoveToEx(hdc, 0, mark.y, nullptr);
            ::LineTo(hdc, width, mark.y);
        }
    };
    draw(m_agent.GetRulerMarks(), m_agent.GetRulerMarkPoint());
    m_agent.SetRulerMarks(0);
    if (const UINT wanted = flags & (kMarkTop | kMarkLeft))
    {
        m_agent.SetRulerMarkPoint(at);
        draw(wanted, at);
        m_agent.SetRulerMarks(wanted);
    }
    ::SelectObject(hdc, oldPen);
    ::DeleteObject(pen);
    ::SetROP2(hdc, oldRop);
}

BOOL epBaseView::OnEraseBkgnd(CDC*)
{
    return FALSE;
}

LRESULT epBaseView::OnNcCalcSize(WPARAM wParam, LPARAM lParam)
{
    if (!m_agent.IsDetached() && (m_agent.GetViewFlags() & EP_VF_RULER) && lParam)
    {
        RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
        r->left += epRuler::GetWidth();
        r->top += epRuler::GetWidth();
    }
    return Default();
}

LRESULT epBaseView::OnNcPaint(WPARAM, LPARAM)
{
    m_agent.UpdateRuler(1, 1, 1);
    return 0;
}

namespace
{
// The 32-bit track position of a scroll-bar control, for positions past 16 bits.
UINT TrackPosition(LPARAM control, WPARAM wParam)
{
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    if (control && ::GetScrollInfo(reinterpret_cast<HWND>(control), SB_CTL, &si)) return (UINT)si.nTrackPos;
    return HIWORD(wParam);
}
} // namespace

LRESULT epBaseView::OnHScrollMessage(WPARAM wParam, LPARAM lParam)
{
    OnScroll(MAKEWORD(LOWORD(wParam), 0xFF), TrackPosition(lParam, wParam));
    return 0;
}

LRESULT epBaseView::OnVScrollMessage(WPARAM wParam, LPARAM lParam)
{
    OnScroll(MAKEWORD(0xFF, LOWORD(wParam)), TrackPosition(lParam, wParam));
    return 0;
}
