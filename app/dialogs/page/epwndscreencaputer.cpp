// The screen capture window: the screen copy, a dragged region, and the picture cut from it.
#include "app/dialogs/page/epwndscreencaputer.h"

#include <gdiplus.h>

#include <algorithm>
#include <utility>

HBITMAP epCopyScreen()
{
    const int cx = ::GetSystemMetrics(SM_CXSCREEN), cy = ::GetSystemMetrics(SM_CYSCREEN);
    if (cx <= 0 || cy <= 0) return nullptr;
    HDC screen = ::GetDC(nullptr);
    if (!screen) return nullptr;
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP copy = memory ? ::CreateCompatibleBitmap(screen, cx, cy) : nullptr;
    if (copy)
    {
        HGDIOBJ old = ::SelectObject(memory, copy);
        const BOOL copied = ::BitBlt(memory, 0, 0, cx, cy, screen, 0, 0, SRCCOPY);
        ::SelectObject(memory, old);
        if (!copied)
        {
            ::DeleteObject(copy);
            copy = nullptr;
        }
    }
    if (memory) ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return copy;
}

BEGIN_MESSAGE_MAP(epWndScreenCaputer, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONUP()
ON_WM_KEYDOWN()
ON_WM_DESTROY()
END_MESSAGE_MAP()

epWndScreenCaputer::~epWndScreenCaputer()
{
    if (m_hScreen) ::DeleteObject(m_hScreen);
}

BOOL epWndScreenCaputer::Create(CWnd* parent, DWORD style, const RECT& rect)
{
    LPCWSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_CROSS), nullptr);
    return CreateEx(WS_EX_TOOLWINDOW, cls, nullptr, style, rect, parent, 0);
}

void epWndScreenCaputer::StartCapture(CFrameWnd* frame, HBITMAP screen, int restoreCmd, PictureTaker taker)
{
    if (m_hScreen && m_hScreen != screen) ::DeleteObject(m_hScreen);
    m_hScreen = screen;
    m_pFrame = frame;
    m_nRestoreCmd = restoreCmd;
    m_taker = std::move(taker);
    m_rcSel = zRect(0, 0, 0, 0);
    SetFocus();
    Invalidate(FALSE);
}

void epWndScreenCaputer::OnPaint()
{
    CPaintDC dc(this);
    if (!m_hScreen) return;
    HDC memory = ::CreateCompatibleDC(dc.GetSafeHdc());
    HGDIOBJ old = ::SelectObject(memory, m_hScreen);
    CRect client;
    GetClientRect(&client);
    ::BitBlt(dc.GetSafeHdc(), 0, 0, client.Width(), client.Height(), memory, 0, 0, SRCCOPY);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    if (!m_rcSel.IsEmpty())
    {
        // The region's outline, visible over any picture.
        RECT r = m_rcSel;
        ::DrawFocusRect(dc.GetSafeHdc(), &r);
    }
}

void epWndScreenCaputer::OnLButtonDown(UINT, CPoint point)
{
    if (!m_rcSel.IsEmpty() && m_rcSel.PtInRect(point)) return; // the start of a double click
    m_ptAnchor = point;
    m_rcSel = zRect(point.x, point.y, point.x, point.y);
    m_bDragging = TRUE;
    SetCapture();
    Invalidate(FALSE);
}

void epWndScreenCaputer::OnMouseMove(UINT, CPoint point)
{
    if (!m_bDragging) return;
    m_rcSel = zRect(std::min(m_ptAnchor.x, point.x), std::min(m_ptAnchor.y, point.y), std::max(m_ptAnchor.x, point.x),
                    std::max(m_ptAnchor.y, point.y));
    Invalidate(FALSE);
}

void epWndScreenCaputer::OnLButtonUp(UINT flags, CPoint point)
{
    if (!m_bDragging) return;
    OnMouseMove(flags, point);
    m_bDragging = FALSE;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
}

Gdiplus::Bitmap* epWndScreenCaputer::CutSelection() const
{
    if (!m_hScreen || m_rcSel.IsEmpty()) return nullptr;
    HDC screen = ::GetDC(nullptr);
    HDC from = ::CreateCompatibleDC(screen);
    HDC to = ::CreateCompatibleDC(screen);
    HBITMAP cut = ::CreateCompatibleBitmap(screen, m_rcSel.Width(), m_rcSel.Height());
    Gdiplus::Bitmap* picture = nullptr;
    if (from && to && cut)
    {
        HGDIOBJ oldFrom = ::SelectObject(from, m_hScreen);
        HGDIOBJ oldTo = ::SelectObject(to, cut);
        const BOOL copied =
            ::BitBlt(to, 0, 0, m_rcSel.Width(), m_rcSel.Height(), from, m_rcSel.left, m_rcSel.top, SRCCOPY);
        ::SelectObject(from, oldFrom);
        ::SelectObject(to, oldTo);
        if (copied)
        {
            picture = new Gdiplus::Bitmap(cut, nullptr);
            if (picture->GetLastStatus() != Gdiplus::Ok)
            {
                delete picture;
                picture = nullptr;
            }
        }
    }
    if (cut) ::DeleteObject(cut);
    if (to) ::DeleteDC(to);
    if (from) ::DeleteDC(from);
    ::ReleaseDC(nullptr, screen);
    return picture;
}

void epWndScreenCaputer::OnLButtonDblClk(UINT, CPoint point)
{
    if (m_rcSel.IsEmpty() || !m_rcSel.PtInRect(point)) return;
    Gdiplus::Bitmap* picture = CutSelection();
    PictureTaker taker = m_taker;
    DestroyWindow();
    if (!picture) return;
    if (taker)
        taker(picture);
    else
        delete picture;
}

void epWndScreenCaputer::OnRButtonUp(UINT, CPoint)
{
    DestroyWindow();
}

BOOL epWndScreenCaputer::PreTranslateMessage(MSG* msg)
{
    if (msg->hwnd != m_hWnd || msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST)
        return CWnd::PreTranslateMessage(msg);
    ::TranslateMessage(msg);
    ::DispatchMessageW(msg);
    return TRUE;
}

void epWndScreenCaputer::OnKeyDown(UINT key, UINT, UINT)
{
    if (key == VK_ESCAPE) DestroyWindow();
}

void epWndScreenCaputer::OnDestroy()
{
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    CWnd::OnDestroy();
    if (m_pFrame && ::IsWindow(m_pFrame->GetSafeHwnd()))
    {
        if (m_nRestoreCmd != 0) m_pFrame->ShowWindow(m_nRestoreCmd);
        ::SetForegroundWindow(m_pFrame->GetSafeHwnd());
        m_pFrame->SetFocus();
    }
}

void epWndScreenCaputer::PostNcDestroy()
{
    delete this;
}
