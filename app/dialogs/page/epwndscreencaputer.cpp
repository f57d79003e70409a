// The screen capture window: the frozen copy, a rectangle marked by dragging or by moving its
// edges, and the picture cut from it.
#include "app/dialogs/page/epwndscreencaputer.h"

#include <gdiplus.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "app/shell/services/epdrawncursor.h"
#include "base/zsystem.h"
#include "platform/user/include/user_backend.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xmemdc.h"

namespace
{
constexpr UINT kCaptureCursorId = 1117;
// A move beyond this many pixels from the press starts a new rectangle.
constexpr int kCaptureStartMove = 10;
constexpr Gdiplus::ARGB kCaptureShade = 0x5F000000, kCaptureOuterFrame = 0xAFFF0000, kCaptureInnerFrame = 0xFFFF0000;

// The capture cursor: a hollow square, its hot spot in the centre.
epDrawnCursor DrawCaptureCursor()
{
    constexpr int centre = 15, half = 7;
    return epDrawCursor(centre, centre, [](int x, int y) -> DWORD {
        const int d = std::max(std::abs(x - centre), std::abs(y - centre));
        // A dark square line with a white line on each side, seen on any picture.
        return d == half ? 0xFF000000 : (d == half - 1 || d == half + 1) ? 0xFFFFFFFF : 0;
    });
}

HCURSOR CaptureCursorHandle()
{
    static const epDrawnCursor kCursor = DrawCaptureCursor();
    static const HCURSOR cursor = []
    {
        HINSTANCE module = AfxGetResourceHandle();
        static const PlatformResource kResources[] = {
            {RT_CURSOR, MAKEINTRESOURCEW(kCaptureCursorId), &kCursor, sizeof kCursor}};
        if (module) PlatformRegisterResources(module, kResources, 1);
        HCURSOR loaded = module ? ::LoadCursorW(module, MAKEINTRESOURCEW(kCaptureCursorId)) : nullptr;
        return loaded ? loaded : ::LoadCursorW(nullptr, IDC_CROSS);
    }();
    return cursor;
}

zRect CaptureNormalized(const zRect& r)
{
    return zRect(std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                 std::max(r.top, r.bottom));
}
} // namespace

CBitmap* CaptureScreenBitmap()
{
    const int cx = ::GetSystemMetrics(SM_CXSCREEN), cy = ::GetSystemMetrics(SM_CYSCREEN);
    if (cx <= 0 || cy <= 0) return nullptr;
    // The display's pixels; a screen without pixels of its own (headless) shows our windows.
    HBITMAP copy = PlatformCopyScreen(RECT{0, 0, cx, cy});
    if (!copy) return nullptr;
    auto* bitmap = new CBitmap;
    bitmap->Attach(copy);
    return bitmap;
}

BEGIN_MESSAGE_MAP(epWndScreenCaputer, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONUP()
ON_WM_SETCURSOR()
ON_WM_KILLFOCUS()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

epWndScreenCaputer::~epWndScreenCaputer()
{
    delete m_pScreen;
}

BOOL epWndScreenCaputer::Create(CWnd* parent, DWORD style, const RECT& rect)
{
    LPCWSTR cls = AfxRegisterWndClass(CS_DBLCLKS, nullptr, nullptr);
    return CreateEx(WS_EX_TOOLWINDOW, cls, nullptr, style, rect, parent, 0);
}

void epWndScreenCaputer::Start(CWnd* owner, CBitmap* screen, int restoreCmd, PictureTaker taker)
{
    if (m_pScreen != screen) delete m_pScreen;
    m_pScreen = screen;
    m_pOwner = owner;
    m_nRestoreCmd = restoreCmd;
    m_taker = std::move(taker);
    CRect client;
    GetClientRect(&client);
    m_rcSel = zRect(client.left, client.top, client.right, client.bottom);
    Invalidate(FALSE);
    ::SetForegroundWindow(m_hWnd);
    SetFocus();
    UpdateWindow();
    ::SetCursor(CaptureCursorHandle());
}

int epWndScreenCaputer::HitTestEdge(int x, int y) const
{
    const int t = zPixel(4);
    if (std::abs(m_rcSel.left - x) < t) return kDragLeft;
    if (std::abs(m_rcSel.top - y) < t) return kDragTop;
    if (std::abs(m_rcSel.right - x) < t) return kDragRight;
    if (std::abs(m_rcSel.bottom - y) < t) return kDragBottom;
    return -1;
}

LPCWSTR epWndScreenCaputer::CursorFor(int x, int y) const
{
    const int mode = m_nDragMode >= kDragLeft ? m_nDragMode : HitTestEdge(x, y);
    switch (mode)
    {
    case kDragLeft:
    case kDragRight:
        return IDC_SIZEWE;
    case kDragTop:
    case kDragBottom:
        return IDC_SIZENS;
    case kDragNew:
        return IDC_SIZENWSE;
    default:
        return IDC_ARROW;
    }
}

void epWndScreenCaputer::OnLButtonDown(UINT, CPoint point)
{
    m_ptAnchor = point;
    m_nDragMode = HitTestEdge(point.x, point.y);
    if (m_nDragMode < kDragLeft) return;
    // The pointer onto the edge it took, so that the edge does not jump at the first move.
    POINT onEdge = point;
    if (m_nDragMode == kDragLeft) onEdge.x = m_rcSel.left;
    if (m_nDragMode == kDragRight) onEdge.x = m_rcSel.right;
    if (m_nDragMode == kDragTop) onEdge.y = m_rcSel.top;
    if (m_nDragMode == kDragBottom) onEdge.y = m_rcSel.bottom;
    ClientToScreen(&onEdge);
    ::SetCursorPos(onEdge.x, onEdge.y);
    SetCapture();
}

void epWndScreenCaputer::OnMouseMove(UINT flags, CPoint point)
{
    if (!(flags & MK_LBUTTON)) return;
    if (m_nDragMode == kDragNone)
    {
        m_ptAnchor = point;
        m_nDragMode = kDragIdle;
    }
    if (m_nDragMode == kDragIdle)
    {
        if (std::abs(point.x - m_ptAnchor.x) <= kCaptureStartMove &&
            std::abs(point.y - m_ptAnchor.y) <= kCaptureStartMove)
            return;
        m_rcSel.left = m_ptAnchor.x;
        m_rcSel.top = m_ptAnchor.y;
        m_nDragMode = kDragNew;
        SetCapture();
        ::SetCursor(::LoadCursorW(nullptr, IDC_SIZENWSE));
    }
    if (m_nDragMode < kDragLeft) return;
    CRect client;
    GetClientRect(&client);
    const int x = std::clamp((int)point.x, (int)client.left, (int)client.right);
    const int y = std::clamp((int)point.y, (int)client.top, (int)client.bottom);
    if (m_nDragMode == kDragLeft) m_rcSel.left = x;
    if (m_nDragMode == kDragTop) m_rcSel.top = y;
    if (m_nDragMode == kDragRight || m_nDragMode == kDragNew) m_rcSel.right = x;
    if (m_nDragMode == kDragBottom || m_nDragMode == kDragNew) m_rcSel.bottom = y;
    CClientDC dc(this);
    Draw(&dc);
}

void epWndScreenCaputer::OnLButtonUp(UINT, CPoint)
{
    if (m_nDragMode < kDragLeft) return;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    m_nDragMode = kDragIdle;
}

void epWndScreenCaputer::HandOverSelection()
{
    if (!m_pScreen || !m_taker) return;
    zRect r = CaptureNormalized(m_rcSel);
    r.left = std::max(0, r.left);
    r.top = std::max(0, r.top);
    if (r.Width() <= 0 || r.Height() <= 0) return;
    Gdiplus::Bitmap whole((HBITMAP)m_pScreen->GetSafeHandle(), nullptr);
    if (whole.GetLastStatus() != Gdiplus::Ok) return;
    r.right = std::min(r.right, (int)whole.GetWidth());
    r.bottom = std::min(r.bottom, (int)whole.GetHeight());
    if (r.Width() <= 0 || r.Height() <= 0) return;
    Gdiplus::Bitmap* cut = whole.Clone(r.left, r.top, r.Width(), r.Height(), Gdiplus::PixelFormat32bppARGB);
    if (!cut) return;
    if (cut->GetLastStatus() != Gdiplus::Ok)
    {
        delete cut;
        return;
    }
    m_taker(cut);
}

void epWndScreenCaputer::OnLButtonDblClk(UINT flags, CPoint point)
{
    CWnd::OnLButtonDblClk(flags, point);
    HandOverSelection();
    Finish();
}

void epWndScreenCaputer::OnRButtonUp(UINT, CPoint)
{
    Finish();
}

void epWndScreenCaputer::OnKillFocus(CWnd* newWnd)
{
    CWnd::OnKillFocus(newWnd);
    if (!newWnd || newWnd->GetSafeHwnd() != m_hWnd) Finish();
}

BOOL epWndScreenCaputer::OnSetCursor(CWnd*, UINT, UINT)
{
    POINT p;
    ::GetCursorPos(&p);
    ScreenToClient(&p);
    LPCWSTR shape = CursorFor(p.x, p.y);
    ::SetCursor(shape == IDC_ARROW ? CaptureCursorHandle() : ::LoadCursorW(nullptr, shape));
    return TRUE;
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
    // Without it a capture that missed its focus change would hold the whole screen.
    if (key == VK_ESCAPE) Finish();
}

void epWndScreenCaputer::OnPaint()
{
    CPaintDC paint(this);
    Draw(&paint);
}

void epWndScreenCaputer::Draw(CDC* dc)
{
    if (!m_pScreen) return;
    CRect client;
    GetClientRect(&client);
    RECT area = client;
    xMemDC memory(dc, &area);
    if (!memory.GetSafeHdc()) return;
    memory.FillBack(m_pScreen);
    const zRect sel = CaptureNormalized(m_rcSel);
    if (sel.Width() > 0 && sel.Height() > 0)
    {
        Gdiplus::Graphics g(memory.GetSafeHdc());
        const Gdiplus::Rect inner(sel.left - client.left, sel.top - client.top, sel.Width(), sel.Height());
        if (sel != zRect(client.left, client.top, client.right, client.bottom))
        {
            Gdiplus::GraphicsPath outside(Gdiplus::FillModeAlternate);
            outside.AddRectangle(Gdiplus::Rect(0, 0, client.Width(), client.Height()));
            outside.AddRectangle(inner);
            Gdiplus::SolidBrush shade{Gdiplus::Color(kCaptureShade)};
            g.FillPath(&shade, &outside);
        }
        Gdiplus::Pen outer(Gdiplus::Color(kCaptureOuterFrame), 4.0f);
        outer.SetAlignment(Gdiplus::PenAlignmentInset);
        g.DrawRectangle(&outer, inner);
        Gdiplus::Pen line(Gdiplus::Color(kCaptureInnerFrame), 1.0f);
        line.SetAlignment(Gdiplus::PenAlignmentInset);
        g.DrawRectangle(&line, inner);
    }
    memory.EndPaint(SRCCOPY);
}

void epWndScreenCaputer::Finish()
{
    if (m_bFinished) return;
    m_bFinished = TRUE;
    m_taker = nullptr;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    CWnd* parent = m_pOwner ? m_pOwner : GetOwner();
    const int restore = m_nRestoreCmd;
    DestroyWindow(); // deletes this
    if (parent && ::IsWindow(parent->GetSafeHwnd()) && dynamic_cast<CMDIFrameWnd*>(parent))
    {
        if (restore != 0) parent->ShowWindow(restore);
        ::SetForegroundWindow(parent->GetSafeHwnd());
        parent->SetFocus();
    }
}

void epWndScreenCaputer::PostNcDestroy()
{
    delete this;
}
