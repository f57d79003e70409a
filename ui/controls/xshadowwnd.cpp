// The shadowed popup.
#include "ui/controls/xshadowwnd.h"

#include <algorithm>

#include "ui/controls/xdrawmanager.h"
#include "ui/controls/xmemdc.h"

IMPLEMENT_DYNAMIC(xShadowWnd, CWnd)

BEGIN_MESSAGE_MAP(xShadowWnd, CWnd)
ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSizeMessage)
ON_MESSAGE(WM_NCPAINT, OnNcPaintMessage)
ON_WM_WINDOWPOSCHANGING()
ON_WM_ERASEBKGND()
ON_WM_SHOWWINDOW()
ON_WM_CLOSE()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

xShadowWnd::~xShadowWnd()
{
    DeleteBitmap();
}

BOOL xShadowWnd::Create(CWnd* parent)
{
    LPCWSTR cls = AfxRegisterWndClass(0);
    return CreateEx(WS_EX_TOOLWINDOW, cls, nullptr, WS_POPUP, 0, 0, 0, 0, parent ? parent->GetSafeHwnd() : nullptr,
                    nullptr);
}

void xShadowWnd::DeleteBitmap()
{
    delete m_pBitmap;
    m_pBitmap = nullptr;
}

void xShadowWnd::TakeBackground()
{
    if (m_pBitmap || !m_hWnd) return;
    GetWindowRect(&m_rcCopy);
    // An object without a bitmap stands for a copy that failed: it is not tried again before
    // the next showing, and the strips show red.
    m_pBitmap = new CBitmap;
    if (HBITMAP copy = wqGetScreenBitmap(&m_rcCopy, m_hWnd)) m_pBitmap->Attach(copy);
}

LRESULT xShadowWnd::OnNcCalcSizeMessage(WPARAM wParam, LPARAM lParam)
{
    RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
    if (r)
    {
        r->right = std::max(r->left, r->right - kShadow);
        r->bottom = std::max(r->top, r->bottom - kShadow);
    }
    return Default();
}

void xShadowWnd::OnWindowPosChanging(WINDOWPOS* pos)
{
    // Callers place the window by its visible body; the strips come on top. A change that
    // keeps the size carries the current size, which already has them.
    if (pos && !(pos->flags & SWP_NOSIZE))
    {
        pos->cx += kShadow;
        pos->cy += kShadow;
    }
}

BOOL xShadowWnd::OnEraseBkgnd(CDC*)
{
    TakeBackground();
    return TRUE;
}

void xShadowWnd::OnShowWindow(BOOL show, UINT status)
{
    DeleteBitmap();
    CWnd::OnShowWindow(show, status);
}

LRESULT xShadowWnd::OnNcPaintMessage(WPARAM, LPARAM)
{
    TakeBackground();
    CWindowDC dc(this);
    if (!dc.GetSafeHdc()) return 0;
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    ClientToScreen(&client);
    // Both in window coordinates.
    client.OffsetRect(-window.left, -window.top);
    zRect whole(0, 0, window.right - window.left, window.bottom - window.top);
    {
        xMemDC mem(&dc, &whole);
        if (m_pBitmap && m_pBitmap->GetSafeHandle())
            mem.FillBack(m_pBitmap);
        else
            mem.FillBack(RGB(255, 0, 0));
        wqDrawShadow(&mem, whole);
        const int saved = dc.SaveDC();
        ::ExcludeClipRect(dc.GetSafeHdc(), client.left, client.top, client.right, client.bottom);
        mem.EndPaint(SRCCOPY);
        dc.RestoreDC(saved);
    }
    return 0;
}

void xShadowWnd::OnClose()
{
    if (m_bModal)
        EndModal(IDCANCEL);
    else
        CWnd::OnClose();
}

void xShadowWnd::OnKillFocus(CWnd* next)
{
    CWnd::OnKillFocus(next);
    if (m_bModal && m_bCloseOnKillFocus) EndModal(IDCANCEL);
}

void xShadowWnd::EndModal(int result)
{
    m_nModalResult = result;
    m_bContinueModal = FALSE;
    // Wakes a loop that waits on an empty queue.
    if (m_hWnd) ::PostMessageW(m_hWnd, WM_NULL, 0, 0);
}

int xShadowWnd::DoModal(CWnd* parent)
{
    if (!Create(parent)) return IDCANCEL;
    m_nModalResult = IDCANCEL;
    int result = IDCANCEL;
    if (OnInitWindow()) result = RunModalLoopEx();
    if (m_hWnd) DestroyWindow();
    return result;
}

int xShadowWnd::RunModalLoopEx()
{
    if (!m_hWnd) return -1;
    ShowWindow(SW_SHOWNA);
    UpdateWindow();
    m_bModal = TRUE;
    m_bContinueModal = TRUE;
    CWinThread* thread = AfxGetThread();
    MSG msg;
    while (m_bContinueModal && m_hWnd)
    {
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            // As in a modal dialog's loop, the idle hook acts first (the test driver's hand).
            if (PlatformRunModalIdle(m_hWnd)) continue;
            ::WaitMessage();
            continue;
        }
        if (msg.message == WM_QUIT)
        {
            m_bModal = m_bContinueModal = FALSE;
            ::PostQuitMessage((int)msg.wParam);
            return -1;
        }
        if (thread && thread->PreTranslateMessage(&msg)) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    m_bModal = m_bContinueModal = FALSE;
    return m_nModalResult;
}
