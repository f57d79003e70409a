// The splash window: its placement, its painting and its fade.
#include "app/shell/epwndstart.h"

#include "app/shell/services/epuifunc.h"
#include "base/zsystem.h"
#include "base/zui.h"
#include "document/core/epinput.h"
#include "document/core/eptext.h"
#include "ui/controls/xmemdc.h"

#include <gdiplus.h>

#include <string>

// Shows a captioned picture in a borderless window, then lowers the window's opacity in steps and
// destroys it. Becoming visible loads the picture and sizes the window to it; erasing the
// background, MakeOpaque and FadeOut all draw through PaintSplash. Destroying the window ends in
// PostNcDestroy, which deletes the object, so it must come from new and must not be touched after
// FadeOut.
epWndStart* epWndStart::s_pSplash = nullptr;

namespace
{
constexpr int kWidth = 440;
constexpr int kHeight = 245;
constexpr UINT kPictureResource = 2072;
constexpr int kFadeSteps = 20;
// The last step is 255 - 12 * 19 = 27. With 20 steps, 14 or more here would go below zero and wrap
// in the BYTE cast, flashing the splash back to nearly opaque.
constexpr int kFadeStepAlpha = 12;
constexpr DWORD kFadeStepMs = 20;
constexpr int kMaxPaintsBeforeFade = 256;
const WCHAR kCaption[] = u"遇 到 你 真 好 ...";
} // namespace

BEGIN_MESSAGE_MAP(epWndStart, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

epWndStart::~epWndStart()
{
    delete m_pPicture;
}

BOOL epWndStart::CreateSplash(CWnd* parent)
{
    const int x = (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
    LPCWSTR cls = AfxRegisterWndClass(0, nullptr, nullptr, nullptr);
    if (!CreateEx(WS_EX_TOOLWINDOW, cls, u"", WS_POPUP | WS_VISIBLE | WS_DISABLED, x, y, kWidth, kHeight,
                  parent ? parent->GetSafeHwnd() : nullptr, nullptr))
        return FALSE;
    // A layered window stays invisible until its attributes are set, so MakeOpaque has to follow.
    ModifyStyleEx(0, WS_EX_LAYERED);
    MakeOpaque();
    return TRUE;
}

void epWndStart::MakeOpaque()
{
    {
        CClientDC dc(this);
        PaintSplash(&dc);
    }
    ::SetLayeredWindowAttributes(GetSafeHwnd(), 0, 255, LWA_ALPHA);
}

void epWndStart::FadeOut()
{
    // Kept in a local because the object is deleted with its window, after which no member may be
    // read.
    const HWND hwnd = GetSafeHwnd();
    {
        CClientDC dc(this);
        PaintSplash(&dc);
    }
    epDoEvent(-1);
    // The windows the start made paint now, not after the fade's steps: the program shows whole
    // while the splash fades. (Bounded: a window that never validates must not hold the start.)
    MSG msg;
    // Taking WM_PAINT from the queue does not clear a window's update region; only its own
    // painting does, so the same message can come back.
    for (int n = 0; n < kMaxPaintsBeforeFade && ::PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE); ++n)
        ::DispatchMessageW(&msg);
    for (int i = 0; i < kFadeSteps && ::IsWindow(hwnd); ++i)
    {
        ::SetLayeredWindowAttributes(hwnd, 0, (BYTE)(255 - kFadeStepAlpha * i), LWA_ALPHA);
        ::Sleep(kFadeStepMs);
    }
    // The object goes with its window.
    if (::IsWindow(hwnd))
    {
        ::ShowWindow(hwnd, SW_HIDE);
        ::DestroyWindow(hwnd);
    }
}

CRect epWndStart::SplashRect(const RECT& work, SIZE picture)
{
    const int workWidth = work.right - work.left;
    const int workHeight = work.bottom - work.top;
    // An empty picture would divide by zero below; it gets the whole work area.
    if (picture.cx <= 0 || picture.cy <= 0) return CRect(work);
    int height = workHeight / 2;
    // In a 1920 x 1040 work area a 1600 x 900 picture becomes 924 x 520. One of 1000 x 250 would
    // be 2080 wide, so it is cut to 960 x 240. The product is taken in 64 bits to avoid overflow.
    int width = (int)((long long)height * picture.cx / picture.cy);
    if (width >= workWidth / 2)
    {
        width = workWidth / 2;
        height = (int)((long long)width * picture.cy / picture.cx);
    }
    const int left = work.left + (workWidth - width) / 2;
    const int top = work.top + (workHeight - height) / 2;
    return CRect(left, top, left + width, top + height);
}

void epWndStart::OnShowWindow(BOOL show, UINT status)
{
    CWnd::OnShowWindow(show, status);
    if (!show) return;
    // Loaded once; later shows reuse it but place the window again under the pointer's monitor.
    if (!m_pPicture) m_pPicture = LoadPngResource(kPictureResource);
    if (m_pPicture)
    {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        RECT work{};
        zMonitor(cursor).GetWorkspaceRect(&work);
        const CRect place = SplashRect(work, SIZE{(LONG)m_pPicture->GetWidth(), (LONG)m_pPicture->GetHeight()});
        MoveWindow(place.left, place.top, place.Width(), place.Height(), TRUE);
    }
    ::SetWindowPos(GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// No BeginPaint runs here, so the update region is cleared by hand; otherwise WM_PAINT would keep
// coming.
void epWndStart::OnPaint()
{
    // Everything is drawn with the background.
    ::ValidateRect(m_hWnd, nullptr);
}

BOOL epWndStart::OnEraseBkgnd(CDC* dc)
{
    PaintSplash(dc);
    return TRUE;
}

void epWndStart::PaintSplash(CDC* dc)
{
    if (!m_pPicture || !dc) return;
    CRect client;
    GetClientRect(&client);
    xMemDC mem(dc, &client);
    mem.FillBack(RGB(255, 255, 255));
    {
        Gdiplus::Graphics g(mem.GetSafeHdc());
        g.SetPageUnit(Gdiplus::UnitPixel);
        g.DrawImage(m_pPicture, 0, 0, client.Width(), client.Height());
        LOGFONTW lf{};
        GetDefLogFont(&lf, 0);
        // Six letters and the terminating null.
        std::char_traits<WCHAR>::copy(lf.lfFaceName, u"Tahoma", 7);
        lf.lfWeight = FW_BOLD;
        lf.lfHeight = zPixel(18);
        Gdiplus::Font font(mem.GetSafeHdc(), &lf);
        Gdiplus::StringFormat format;
        format.SetAlignment(Gdiplus::StringAlignmentCenter);
        format.SetLineAlignment(Gdiplus::StringAlignmentFar);
        g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
        Gdiplus::SolidBrush white(Gdiplus::Color(0xFFFFFFFF));
        // The box is the upper half and the text sits at its bottom edge: a height of 245 gives
        // 122, so the caption ends just above the middle.
        const Gdiplus::RectF above((Gdiplus::REAL)0, (Gdiplus::REAL)0, (Gdiplus::REAL)client.Width(),
                                   (Gdiplus::REAL)(client.Height() * 8 / 16));
        g.DrawString(kCaption, -1, &font, above, &format, &white);
    }
    mem.EndPaint();
}

void epWndStart::PostNcDestroy()
{
    // The comparison leaves the pointer alone when it names another splash. The delete must stay
    // last.
    if (s_pSplash == this) s_pSplash = nullptr;
    delete this;
}
