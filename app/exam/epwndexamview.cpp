// The question preview pop-up of the bank pane.
#include "app/exam/epwndexamview.h"

#include <algorithm>
#include "app/exam/epwndbankview.h"
#include "base/zsystem.h"
#include "base/zui.h"
#include "document/core/epinput.h"
#include "ui/controls/xtree.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xpopupmenu.h"

BEGIN_MESSAGE_MAP(epWndExamView, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_KILLFOCUS()
ON_WM_MOUSEMOVE()
ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

epWndExamView::~epWndExamView()
{
    FreePending();
    if (GetSafeHwnd()) DestroyWindow();
}

int epWndExamView::CreatePreview(CWnd* owner)
{
    if (GetSafeHwnd()) return 1;
    LPCWSTR cls = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW),
                                      (HBRUSH)(COLOR_BTNFACE + 1));
    return CreateEx(WS_EX_TOOLWINDOW, cls, u"", WS_POPUP, CRect(0, 0, 100, 100), owner, 0) ? 1 : 0;
}

int epWndExamView::IsShowing(xTreeItem* item) const
{
    return item && (item == m_pPending || (!m_pPending && item == m_pShown));
}

void epWndExamView::FreePending()
{
    if (m_hPending) ::GlobalFree(m_hPending);
    m_hPending = nullptr;
}

void epWndExamView::ShowQuestion(xTreeItem* item, const RECT* rect, HGLOBAL data)
{
    FreePending();
    m_pPending = item;
    m_hPending = data;
    if (!item || !rect || !GetSafeHwnd())
    {
        RequestHide();
        epDoEvent(-1);
        return;
    }
    // Another question replaces the shown one at once.
    if (m_pShown && m_pShown != item) ShowWindow(SW_HIDE);
    const SIZE_T size = m_hPending ? ::GlobalSize(m_hPending) : 0;
    FreePending();
    m_pPending = nullptr;
    if (size == 0)
    {
        epDoEvent(-1);
        return;
    }
    m_pShown = item;
    m_strText = item->GetText();
    m_nScroll = m_nScrollLimit = 0;

    // The size of the title in the pop-up's font, with its margins.
    CClientDC dc(this);
    HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE extent{0, 0};
    ::GetTextExtentPoint32W(dc.GetSafeHdc(), m_strText.GetString(), m_strText.GetLength(), &extent);
    ::SelectObject(dc.GetSafeHdc(), old);
    const int w = extent.cx + zPixel(10) * 2 + 4, h = extent.cy + zPixel(10) * 2 + 4;

    // Beside the item, on the side of the screen with more room, kept inside the work area.
    RECT work;
    zMonitor(POINT{rect->left, rect->top}).GetWorkspaceRect(&work);
    const int g = zPixel(5);
    int top = rect->bottom;
    if (work.bottom - rect->bottom - g < h)
        top = work.bottom - h - g;
    else if (work.top + g > rect->top)
        top = work.top + g;
    top = std::max(top, (int)work.top + g);
    const int left = (rect->left + rect->right) / 2 < (work.left + work.right) / 2 ? rect->left + zPixel(50)
                                                                                     : rect->left - w - zPixel(20);
    SetWindowPos(nullptr, left, top, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(SW_SHOWNOACTIVATE);
    Invalidate(FALSE);
    epDoEvent(-1);
}

void epWndExamView::RequestHide()
{
    if (GetSafeHwnd() && ::GetCapture() == m_hWnd) ::ReleaseCapture();
    m_pPending = nullptr;
    FreePending();
    if (GetSafeHwnd() && IsWindowVisible()) ShowWindow(SW_HIDE);
    m_pShown = nullptr;
}

void epWndExamView::HideNow()
{
    if (GetSafeHwnd() && ::GetCapture() == m_hWnd) ::ReleaseCapture();
    if (GetSafeHwnd()) ShowWindow(SW_HIDE);
    m_pPending = nullptr;
    FreePending();
    m_pShown = nullptr;
}

void epWndExamView::ScrollByWheel(short delta)
{
    if (m_nScrollLimit == 0) return;
    const int step = zPixel(40);
    const int next = std::clamp(delta < 1 ? m_nScroll + step : m_nScroll - step, 0, m_nScrollLimit);
    if (next == m_nScroll) return;
    m_nScroll = next;
    if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

BOOL epWndExamView::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void epWndExamView::OnPaint()
{
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    // The frame in the visual manager's colour, the shadow strip at the right and bottom, white
    // inside.
    xVisualManager* vm = xVisualManager::GetInstance();
    RECT body{client.left, client.top, client.right - 4, client.bottom - 4};
    HBRUSH shadow = ::CreateSolidBrush(RGB(0xA0, 0xA0, 0xA0));
    ::FillRect(dc.GetSafeHdc(), &client, shadow);
    ::DeleteObject(shadow);
    HBRUSH frame = ::CreateSolidBrush(vm ? vm->GetColor(7) : RGB(0x80, 0x80, 0x80));
    ::FillRect(dc.GetSafeHdc(), &body, frame);
    ::DeleteObject(frame);
    CRect inside(body);
    inside.DeflateRect(zPixel(4) / 2 + 1, zPixel(4) / 2 + 1);
    ::FillRect(dc.GetSafeHdc(), &inside, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetBkMode(dc.GetSafeHdc(), TRANSPARENT);
    ::SetTextColor(dc.GetSafeHdc(), RGB(0, 0, 0));
    CRect text(body);
    text.OffsetRect(0, -m_nScroll);
    ::DrawTextW(dc.GetSafeHdc(), m_strText.GetString(), m_strText.GetLength(), &text,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(dc.GetSafeHdc(), old);
}

void epWndExamView::OnShowWindow(BOOL show, UINT status)
{
    CWnd::OnShowWindow(show, status);
    if (!show) m_pShown = nullptr;
}

void epWndExamView::OnKillFocus(CWnd* next)
{
    CWnd::OnKillFocus(next);
    if (IsWindowVisible()) RequestHide();
}

void epWndExamView::OnMouseMove(UINT flags, CPoint p)
{
    if (!xPopupMenu::GetActiveMenu())
    {
        CRect client;
        GetClientRect(&client);
        // While the mouse is over it the pop-up keeps it, so it hears the mouse leave.
        if (GetOwner() && !IsBankTransferActive() && client.PtInRect(p))
        {
            if (::GetCapture() != m_hWnd) SetCapture();
        }
        else
            RequestHide();
    }
    CWnd::OnMouseMove(flags, p);
}
