// The frame's tooltip window: requests, the poll timer, placing, and painting.
#include "ui/controls/xwndtooltip.h"

#include <gdiplus.h>

#include <cstdlib>

#include "base/zsystem.h"
#include "base/ztime.h"
#include "document/core/eshelper.h"
#include "ui/controls/xdrawmanager.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xbarsupport.h"
#include "ui/frame/xbtninfo.h"

BOOL xWndToolTip::m_bEditMode = FALSE;

namespace
{
constexpr UINT kPollTimer = 100;
constexpr UINT kPollPeriod = 50;
constexpr DWORD kRestTime = 500;
constexpr WORD kTitleTip = 4;

// Now on the program clock; 0 marks "no request", so a request at the clock's start takes 1.
DWORD RequestTime()
{
    const DWORD now = zApiGetTickCount();
    return now ? now : 1;
}

// Worked out on the first call and kept, so measuring and drawing use the same margin for the
// whole run.
int MarginX()
{
    static const int m = zPixel(6);
    return m;
}
int MarginY()
{
    static const int m = zPixel(3);
    return m;
}
} // namespace

BEGIN_MESSAGE_MAP(xWndToolTip, CWnd)
ON_WM_PAINT()
ON_WM_TIMER()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

xWndToolTip::~xWndToolTip()
{
    delete m_pBack;
}

int xWndToolTip::Create(CWnd* parent)
{
    // The popup starts hidden and without size; OnShow gives it both place and size.
    return CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), u"", WS_POPUP, CRect(0, 0, 0, 0), parent, 0);
}

void xWndToolTip::StartPoll()
{
    // One timer serves successive requests. Without a window no timer starts, and the request
    // alone never shows a tip.
    if (m_nTimer || !GetSafeHwnd()) return;
    if (SetTimer(kPollTimer, kPollPeriod, nullptr)) m_nTimer = kPollTimer;
}

void xWndToolTip::ShowTips(void* owner, const CString& text, zRect hot, zRect place)
{
    if (owner == m_pOwner) return;
    m_strText = zwstr((LPCWSTR)text);
    if (m_strText.IsEmpty()) return;
    // Must come before the new request is stored, because it clears m_dwRequest and m_pInfo and
    // would cancel that request.
    hid_tips();
    m_pOwner = owner;
    // A null description tells CalcContentSize to keep m_strText as given here instead of
    // rebuilding it.
    m_pInfo = nullptr;
    m_pFrame = nullptr;
    m_rcHot = hot;
    m_rcPlace = place;
    m_dwRequest = RequestTime();
    StartPoll();
}

void xWndToolTip::ShowTips(void* owner, zRect hot, zRect place, xBtnInfo* info, CFrameWnd* frame)
{
    if (owner == m_pOwner || !frame || !info || info == m_pInfo) return;
    if (info->m_short.IsEmpty())
    {
        zwstr key;
        if (!xKeyboardManager::FindAccelerator(info->m_nID, key, frame) || key.IsEmpty()) return;
        const WCHAR* standIn = esHelper::LoadAppString(2713);
        if (!standIn) return;
        info->m_short = standIn;
    }
    hid_tips();
    m_pOwner = owner;
    m_pInfo = info;
    m_pFrame = frame;
    m_rcHot = hot;
    m_rcPlace = place;
    m_dwRequest = RequestTime();
    StartPoll();
}

// m_pOwner stays set on purpose: the same owner cannot bring the tip back until OnTimer sees the
// pointer outside the hot area.
void xWndToolTip::hid_tips()
{
    OnHide();
    m_pInfo = nullptr;
}

void xWndToolTip::OnHide()
{
    // Zero stops the timer from showing a pending tip. The background picture goes too, since the
    // next showing may be elsewhere on the screen.
    m_dwRequest = 0;
    if (GetSafeHwnd() && IsWindowVisible()) ShowWindow(SW_HIDE);
    delete m_pBack;
    m_pBack = nullptr;
}

BOOL xWndToolTip::UseBold() const
{
    return m_pInfo && (m_pInfo->m_flags & kTitleTip);
}

zSize xWndToolTip::CalcContentSize()
{
    zSize size(zPixel(10), 0);
    if (m_pInfo)
    {
        // The line is built anew at each showing, so it follows the active frame's tables: "Save"
        // with the shortcut "Ctrl+S" gives "Save (Ctrl+S)".
        m_strText = m_pInfo->m_short;
        zwstr key;
        xKeyboardManager::FindAccelerator(m_pInfo->m_nID, key, m_pFrame);
        m_pInfo->AppendKeyText(key);
        if (!key.IsEmpty()) m_strText += u" (" + key + u")";
        if (m_bEditMode)
        {
            zwstr id;
            id.Format(u"-[%d]", (int)m_pInfo->m_context);
            m_strText += id;
        }
    }
    SIZE extent{0, 0};
    if (HDC screen = ::GetDC(nullptr))
    {
        // The same font choice as in OnDraw; measuring with another would give the window the
        // wrong size.
        HFONT font = (HFONT)(UseBold() ? globalData.uiBoldFont : globalData.uiFont);
        HGDIOBJ old = font ? ::SelectObject(screen, font) : nullptr;
        ::GetTextExtentPoint32W(screen, m_strText.GetString(), m_strText.GetLength(), &extent);
        if (old) ::SelectObject(screen, old);
        ::ReleaseDC(nullptr, screen);
    }
    size.cx = std::max<int>(zPixel(10), extent.cx);
    size.cy = extent.cy;
    // OnDraw takes the height of the text line from here, so measuring has to come before
    // painting.
    m_nLineHeight = extent.cy;
    return size;
}

void xWndToolTip::OnTimer(UINT_PTR id)
{
    if (id == kPollTimer)
    {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        // Polling notices the pointer leaving even when it moves onto another window. Clearing
        // m_nTimer lets StartPoll set a timer again, and clearing the owner lets the same one ask
        // again. While the pointer rests inside, the unsigned difference of the ticks stays right
        // when the clock wraps.
        if (!m_rcHot.PtInRect(cursor))
        {
            KillTimer(kPollTimer);
            m_nTimer = 0;
            m_pOwner = nullptr;
            hid_tips();
        }
        else if (m_dwRequest != 0 && zApiGetTickCount() - m_dwRequest >= kRestTime)
            OnShow();
    }
    CWnd::OnTimer(id);
}

void xWndToolTip::OnShow()
{
    if (!GetSafeHwnd()) return;
    const zSize content = CalcContentSize();
    // The extra 4 is two pixels on each side, the room OnDraw uses for its two shadow rings.
    const int cx = content.cx + 2 * MarginX() + 4, cy = content.cy + 2 * MarginY() + 4;
    zRect bounds;
    if (CWnd* owner = GetParent())
        owner->GetWindowRect(&bounds);
    else
        bounds = zRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    bounds.DeflateRect(zPixel(2), zPixel(2));
    const zRect& h = m_rcHot;
    const zRect& t = m_rcPlace;
    enum Side { kNone, kLeft, kAbove, kRight, kBelow };
    const int roomLeft = t.left - bounds.left, roomAbove = t.top - bounds.top;
    const int roomRight = bounds.right - t.right, roomBelow = bounds.bottom - t.bottom;
    const bool fitsLeft = roomLeft > cx, fitsAbove = roomAbove > cy, fitsRight = roomRight > cx,
               fitsBelow = roomBelow > cy;
    Side side = kNone;
    // Each side that fits costs the gap between the hot and place edges, plus a penalty that
    // doubles after each fitting side; below pays none. With zPixel(20) = 20, a gap of 30 below
    // loses to a gap of 5 on the left (cost 25), and a gap of 0 above then costs 40 and loses as
    // well.
    int best = 0x0FFFFFFF, penalty = zPixel(20);
    if (fitsBelow) side = kBelow, best = t.bottom - h.bottom;
    if (fitsLeft)
    {
        const int cost = h.left - t.left + penalty;
        if (cost < best) side = kLeft, best = cost;
        penalty *= 2;
    }
    if (fitsAbove)
    {
        const int cost = h.top - t.top + penalty;
        if (cost < best) side = kAbove, best = cost;
        penalty *= 2;
    }
    if (fitsRight)
    {
        const int cost = t.right - h.right + penalty;
        if (cost < best) side = kRight;
    }
    // Nothing fits: a plain text goes above, a command's tip to the roomiest side. The shift into
    // the bounds further down then moves it over the place rectangle if need be.
    if (side == kNone)
    {
        if (!m_pInfo)
            side = kAbove;
        else
        {
            // The side with the most room, the first of equal ones.
            side = kLeft;
            int most = roomLeft;
            if (roomAbove > most) side = kAbove, most = roomAbove;
            if (roomRight > most) side = kRight, most = roomRight;
            if (roomBelow > most) side = kBelow;
        }
    }
    // These two rules override the costs: left beats right when both fit, and between above and
    // below the smaller gap wins, with below taking a tie.
    if (side == kRight && fitsLeft) side = kLeft;
    if ((side == kAbove || side == kBelow) && fitsAbove && fitsBelow)
        side = std::abs(h.top - t.top) < std::abs(h.bottom - t.bottom) ? kAbove : kBelow;
    int x = 0, y = 0;
    // A hot area wider than the tip shares its left edge, a narrower one its right edge: for a hot
    // area from 100 to 130 and a tip 80 wide, x is 50.
    const int alignedX = h.Width() > cx ? h.left : h.right - cx;
    switch (side)
    {
    case kLeft: x = t.left - cx, y = h.top - 2; break;
    case kRight: x = t.right, y = h.top - 2; break;
    case kAbove: x = alignedX, y = t.top - cy; break;
    default: x = alignedX, y = t.bottom; break;
    }
    zRect r(x, y, x + cx, y + cy);
    // The tip is moved, never shrunk. The left and top edges are tested first, so a tip larger
    // than the bounds keeps its beginning in view and overruns on the right or at the bottom.
    if (r.left < bounds.left)
        r.OffsetRect(bounds.left - r.left, 0);
    else if (r.right > bounds.right)
        r.OffsetRect(bounds.right - r.right, 0);
    if (r.top < bounds.top)
        r.OffsetRect(0, bounds.top - r.top);
    else if (r.bottom > bounds.bottom)
        r.OffsetRect(0, bounds.bottom - r.bottom);
    if (!IsWindowVisible() && xVisualManager::GetInstance()->IsSupportShadows())
    {
        // The picture must be taken before the window appears, or it would hold the tip itself. A
        // tip that is already visible therefore keeps its earlier picture.
        HBITMAP screen = wqGetScreenBitmap(&r, GetSafeHwnd());
        delete m_pBack;
        m_pBack = nullptr;
        if (screen)
        {
            m_pBack = new CBitmap;
            m_pBack->Attach(screen);
        }
    }
    // The request is served: the timer runs on only to notice the pointer leaving and does not
    // call OnShow again.
    m_dwRequest = 0;
    ::SetWindowPos(GetSafeHwnd(), HWND_TOPMOST, r.left, r.top, r.Width(), r.Height(), SWP_SHOWWINDOW | SWP_NOACTIVATE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void xWndToolTip::OnPaint()
{
    CPaintDC paint(this);
    OnDraw(&paint);
}

void xWndToolTip::OnDraw(CDC* dc)
{
    zRect client;
    GetClientRect(&client);
    xMemDC mem(dc, &client);
    if (!mem.GetSafeHdc()) return;
    zRect r = client;
    if (m_pBack)
    {
        mem.FillBack(m_pBack);
        Gdiplus::Graphics g(mem.GetSafeHdc());
        // Two rings of black, the fainter one outside, are blended over the captured screen. Each
        // shrinks r by a pixel, so the tip's body starts two pixels in and leaves them visible.
        for (BYTE alpha : {(BYTE)0x10, (BYTE)0x20})
        {
            Gdiplus::Pen pen(Gdiplus::Color(alpha, 0, 0, 0), 1.0f);
            g.DrawRectangle(&pen, r.left, r.top, r.Width() - 1, r.Height() - 1);
            r.DeflateRect(1, 1);
        }
    }
    xVisualManager* vm = xVisualManager::GetInstance();
    mem.FillSolidRect(&r, vm->GetColor(21));
    const int oldMode = mem.SetBkMode(TRANSPARENT);
    const COLORREF oldColour = mem.SetTextColor(vm->GetColor(22));
    zRect text = r;
    text.DeflateRect(MarginX(), MarginY());
    text.bottom = text.top + m_nLineHeight;
    // Gives the right margin back to the text, so a line slightly wider than measured is not cut
    // off there.
    text.right += MarginX();
    if (UseBold()) text.left += zPixel(12);
    HGDIOBJ font = UseBold() ? globalData.uiBoldFont.GetSafeHandle() : globalData.uiFont.GetSafeHandle();
    HGDIOBJ oldFont = font ? ::SelectObject(mem.GetSafeHdc(), font) : nullptr;
    ::DrawTextW(mem.GetSafeHdc(), m_strText.GetString(), m_strText.GetLength(), &text, DT_SINGLELINE | DT_VCENTER);
    if (oldFont) ::SelectObject(mem.GetSafeHdc(), oldFont);
    mem.SetTextColor(oldColour);
    mem.SetBkMode(oldMode);
    zRect below = r;
    below.DeflateRect(MarginX(), MarginY());
    // Whatever a derived tip adds starts directly under the text line and keeps the same side
    // margins.
    below.top = text.bottom;
    DrawContent(&mem, below);
    const COLORREF border = vm->GetColor(14);
    zRect edge = r;
    // Drawn last so that the border lies over the content, one ring for each pixel of zPixel(1).
    for (int i = 0; i < zPixel(1); ++i)
    {
        mem.Draw3dRect(&edge, border, border);
        edge.DeflateRect(1, 1);
    }
    mem.EndPaint(SRCCOPY);
}
