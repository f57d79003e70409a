// The question preview pop-up of the bank pane.
#include "app/exam/epwndexamview.h"
#include <gdi_dib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include "app/exam/epwndbankview.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "base/zui.h"
#include "document/core/eptext.h"
#include "document/core/epinput.h"
#include "document/core/eshelper.h"
#include "document/core/esobject.h"
#include "document/doc/esminidoc.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/gdc.h"
#include "ui/controls/xdrawmanager.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xmousetracker.h"
#include "ui/controls/xscrollwnd.h"
#include "ui/controls/xtree.h"
#include "ui/controls/xtreeview.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xmenubar.h"
#include "ui/frame/xpopupmenu.h"

namespace
{
// The mini document's font size and its layout width (62 times the size: 139.5 mm).
constexpr int kFontSize = 900;

// Goes through 64 bits, as units times scale can exceed an int, and drops the fraction: 55800
// units at scale 96 give 5356800 / 10000 = 535 pixels.
int Scaled(int units, int scale)
{
    return (int)((long long)units * scale / 10000);
}

// A 32-bit top-down DIB section of the size, zeroed (transparent); null when none can be made.
HBITMAP MakeBitmap(int width, int height)
{
    if (width <= 0 || height <= 0) return nullptr;
    void* bits = nullptr;
    HBITMAP bitmap = GdiCreateDib32(width, height, &bits);
    // At 32 bits a row has no padding, so width times height times 4 is the exact size.
    if (bitmap && bits) std::memset(bits, 0, (size_t)width * (size_t)height * 4);
    return bitmap;
}
// The text with its first three "%d" replaced by the version's bytes 24-31, 16-23 and 8-15; the
// text is a table's, so it is never handed to a formatter that could read past its arguments.
zwstr WithVersion(const WCHAR* text, DWORD version)
{
    // The lowest byte is not used: 0x05020100 gives 5, 2 and 1. A fourth "%d" is copied as it
    // stands, and a null text gives an empty one.
    const int bytes[3] = {(int)((version >> 24) & 0xFF), (int)((version >> 16) & 0xFF), (int)((version >> 8) & 0xFF)};
    std::u16string out;
    int next = 0;
    for (const WCHAR* p = text; p && *p; ++p)
    {
        // Looking one character ahead stays inside the text, as the furthest it can reach is the
        // terminator.
        if (p[0] == u'%' && p[1] == u'd' && next < 3)
        {
            for (char c : std::to_string(bytes[next++]))
                out.push_back((char16_t)c);
            ++p;
        }
        else
            out.push_back(*p);
    }
    return zwstr(out.c_str());
}
} // namespace

// Widths up to 65000 units are shown at the dpi itself; wider ones shrink to about the same pixel
// width. At 96 dpi a width of 130000 gives scale 48, and both it and 65000 come out 624 pixels
// wide. The result is at least 1, so the scale does not become zero.
int epPreviewScale(int width, int dpi)
{
    const double r = width / 65000.0;
    return std::max(1, r <= 1 ? dpi : (int)(dpi / r));
}

// For amounts from 0 to 100: 0 gives the whole rectangle, 100 takes a tenth off every side. The
// sine makes the shrinking start slowly: a width of 500 loses 17 pixels a side at 50 and 50 pixels
// at 100.
RECT epZoomFadeRect(const RECT& rect, int amount)
{
    const double s = std::sin(amount * 3.14159265358979323846 / 200.0);
    const int dx = (int)(amount * (rect.right - rect.left) / 1000.0 * s);
    const int dy = (int)(amount * (rect.bottom - rect.top) / 1000.0 * s);
    return RECT{rect.left + dx, rect.top + dy, rect.right - dx, rect.bottom - dy};
}

BEGIN_MESSAGE_MAP(epWndExamView, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_KILLFOCUS()
ON_WM_MOUSEMOVE()
ON_WM_SHOWWINDOW()
ON_WM_TIMER()
END_MESSAGE_MAP()

epWndExamView::epWndExamView() = default;

epWndExamView::~epWndExamView()
{
    FreePending();
    if (m_hSnapshot) ::DeleteObject(m_hSnapshot);
    m_hSnapshot = nullptr;
    // Destroyed here while the members still exist, because the message handlers use them; the
    // document is dropped after the window.
    if (GetSafeHwnd()) DestroyWindow();
    m_pDoc.reset();
}

int epWndExamView::CreatePreview(CWnd* owner)
{
    // Calling again is harmless: an existing window is kept and 1 returned. The owner is
    // remembered only if it is an xScrollWnd; without one, PlaceWindow leaves the row's
    // coordinates unconverted. The size given here is provisional.
    if (GetSafeHwnd()) return 1;
    m_pOwner = dynamic_cast<xScrollWnd*>(owner);
    LPCWSTR cls = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
    return CreateEx(WS_EX_TOOLWINDOW, cls, u"", WS_POPUP, CRect(0, 0, 100, 100), owner, 0) ? 1 : 0;
}

int epWndExamView::IsShowing(xTreeItem* item) const
{
    // A waiting question takes precedence: while B is pending, A no longer counts as showing even
    // though it is still on the screen.
    return item && (item == m_pPending || (!m_pPending && item == m_pShown));
}

void epWndExamView::FreePending()
{
    if (m_hPending) ::GlobalFree(m_hPending);
    m_hPending = nullptr;
}

int epWndExamView::IsModalOpen()
{
    auto* frame = dynamic_cast<xMDIFrameWnd*>(AfxGetMainWnd());
    return frame && frame->IsModalDlgOpened();
}

void epWndExamView::ShowQuestion(xTreeItem* item, const RECT*, HGLOBAL data)
{
    // Takes over the block: it is held until PlaceWindow loads it or FreePending frees it, so the
    // caller must not free it. A block still waiting from an earlier call is freed first.
    FreePending();
    m_pPending = item;
    m_hPending = data;
    if (item && GetSafeHwnd())
        PlaceWindow();
    else
        RequestHide();
    epDoEvent(-1);
}

void epWndExamView::HideNow()
{
    // The immediate way out, without a fade: capture, waiting question, timer and request are all
    // dropped. Hiding the window also releases the document through OnShowWindow.
    if (GetSafeHwnd() && ::GetCapture() == m_hWnd) ::ReleaseCapture();
    if (GetSafeHwnd()) ShowWindow(SW_HIDE);
    m_pPending = nullptr;
    m_pShown = nullptr;
    FreePending();
    if (GetSafeHwnd()) KillTimer(kTimerShow);
    m_nRequest = 0;
}

// ---------------------------------------------------------------- placing and loading

void epWndExamView::PlaceWindow()
{
    if (m_pShown)
    {
        if (!m_pPending) return;
        // Another question replaces the shown one at once.
        ShowWindow(SW_HIDE);
        m_pShown = nullptr;
    }
    if (!m_hPending) return;
    // Taken out of the member before loading, so FreePending can't free it a second time and a
    // later question finds the place empty.
    HGLOBAL block = std::exchange(m_hPending, nullptr);
    const int loaded = LoadPreview(block);
    ::GlobalFree(block);
    // Only cleared after LoadPreview, which takes the item to show from it.
    m_pPending = nullptr;
    m_nScroll = m_nScrollLimit = 0;
    if (!loaded || !m_pShown)
    {
        m_pShown = nullptr;
        return;
    }
    // The item's row, moved by the tree's scroll position and put on the screen.
    zRect row = m_pShown->GetItemRect();
    // Item rectangles don't take the scrolling into account, so the position is subtracted before
    // the change to screen coordinates.
    const CPoint scroll = m_pOwner ? m_pOwner->GetDeviceScrollPos() : CPoint(0, 0);
    CRect moved(row.left - scroll.x, row.top - zPixel(50) - scroll.y, 0, 0);
    moved.right = moved.left + row.Width();
    moved.bottom = moved.top + row.Height();
    if (m_pOwner) m_pOwner->ClientToScreen(&moved);
    RECT work;
    zMonitor(POINT{moved.left, moved.top}).GetWorkspaceRect(&work);
    // The pop-up may fill four fifths of the work area's height: 800 pixels of 1000.
    const int limit = (work.bottom - work.top) * 4 / 5, g = zPixel(5);
    SIZE size = CalcWindowSize();
    if (size.cy > limit)
    {
        // What was cut off can be reached by scrolling, with a little room past the end. For a
        // content height of 1200 and a limit of 800 this is 400 plus the extra. A limit of 0 means
        // no scrolling and no bar.
        m_nScrollLimit = size.cy - limit + zPixel(50);
        size.cy = limit;
    }
    int top;
    // Without enough room under the row the pop-up sits at the bottom of the work area; otherwise
    // directly under the row, or at the top of the work area if the row lies above it.
    if (work.bottom - moved.bottom - g < size.cy)
        top = work.bottom - size.cy - g;
    else if (work.top + g <= moved.top)
        top = moved.bottom;
    else
        top = work.top + g;
    if (top < zPixel(g)) top = g;
    // A row centred in the left half of the work area gets the pop-up to the right of its left
    // edge, any other row gets it on the left, so it opens towards the free side.
    const int left = moved.CenterPoint().x < (work.left + work.right) / 2 ? moved.left + zPixel(50)
                                                                          : moved.left - size.cx - zPixel(20);
    SetWindowPos(nullptr, left, top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    // The window is only placed so far. OnTimer finds the 1 and calls FadeIn, unless a hide
    // replaces the request first.
    m_nRequest = 1;
    SetTimer(kTimerShow, 100, nullptr);
}

// Returns 1 only when a document has been read and laid out. The block stays the caller's; it is
// merely locked here, and unlocked after the catch so that a failed read releases the lock too.
int epWndExamView::LoadPreview(HGLOBAL data)
{
    m_pShown = m_pPending;
    m_strText = m_pShown ? m_pShown->GetText() : zwstr();
    int result = 0;
    const SIZE_T size = data ? ::GlobalSize(data) : 0;
    const void* bytes = size ? ::GlobalLock(data) : nullptr;
    try
    {
        // Four bytes are the least that holds the version read first; the upper bound keeps the
        // size within the cast below.
        if (bytes && size >= 4 && size < 0x7FFFFFFF)
        {
            // The archive reads a copy: a damaged question raises instead of reading past it.
            zMemory copy;
            copy.CopyFrom(bytes, (unsigned)size);
            zArchive ar(&copy, 1);
            const DWORD version = ar.ReadDWord();
            if (esObject::IsCanRead(version, 0))
            {
                // A message takes precedence over the document in measuring and drawing, so one
                // left from an earlier question would hide this one.
                m_strMessage.Empty();
                m_pDoc = std::make_unique<esMiniDoc>(0xFF02);
                m_pDoc->Initialize(62 * kFontSize, 1600, 0);
                m_pDoc->SetExamForPreview(ar, version, kFontSize);
                zwstr face;
                if (xVisualManager* vm = xVisualManager::GetInstance()) vm->GetUIFont(face);
                if (!face.IsEmpty()) m_pDoc->SetAsUIFontStyle(face);
                // Comes after the font is set, since the layout depends on it.
                m_pDoc->RecalcLayout();
                result = 1;
            }
            else
                m_strMessage = WithVersion(eString(2597).GetString(), version);
        }
    }
    catch (...)
    {
        result = 0;
    }
    if (bytes) ::GlobalUnlock(data);
    if (GetSafeHwnd()) InvalidateRect(nullptr, FALSE);
    return result;
}

SIZE epWndExamView::CalcContentSize()
{
    SIZE size{0, 0};
    if (!m_strMessage.IsEmpty() || !m_pDoc)
    {
        LOGFONTW lf{};
        GetDefLogFont(&lf, DEFAULT_CHARSET);
        HFONT font = ::CreateFontIndirectW(&lf);
        HDC dc = ::GetDC(GetSafeHwnd());
        HGDIOBJ old = ::SelectObject(dc, font);
        ::GetTextExtentPoint32W(dc, m_strMessage.GetString(), m_strMessage.GetLength(), &size);
        ::SelectObject(dc, old);
        ::ReleaseDC(GetSafeHwnd(), dc);
        ::DeleteObject(font);
        size.cy += zPixel(10);
        size = SIZE{zPixel(size.cx), zPixel(size.cy)};
    }
    else
    {
        const zRect bounds = m_pDoc->GetDocRect();
        // Measuring also fixes the scale that DrawContentInto uses, so the size must be calculated
        // before the first drawing.
        m_nScale = epPreviewScale(bounds.Width(), zApiGetDIP());
        size = SIZE{Scaled(bounds.Width(), m_nScale), Scaled(bounds.Height(), m_nScale)};
        m_origin = POINT{Scaled(bounds.left, m_nScale), Scaled(bounds.top, m_nScale)};
    }
    const int margin = zPixel(10) * 2;
    // The margin covers two sides. Content narrower than that is counted as one margin, so with 10
    // pixels a side even empty content comes to 40 by 40.
    size.cx = std::max<LONG>(size.cx, margin) + margin;
    size.cy = std::max<LONG>(size.cy, margin) + margin;
    if (xMenuBar::IsMenuShadows())
    {
        size.cx += 4;
        size.cy += 4;
    }
    return size;
}

SIZE epWndExamView::CalcWindowSize()
{
    SIZE size = CalcContentSize();
    if (m_bShadow)
    {
        size.cx += zPixel(4);
        size.cy += zPixel(4);
    }
    return size;
}

// ---------------------------------------------------------------- drawing

void epWndExamView::DrawContent(HDC dc)
{
    RECT client;
    GetClientRect(&client);
    if (m_bShadow)
    {
        // The strip at the right and bottom belongs to the shadow and is left alone by the
        // content.
        client.right -= 4;
        client.bottom -= 4;
    }
    if (client.right <= client.left || client.bottom <= client.top) return;
    CDC target;
    target.Attach(dc);
    DrawContentInto(&target, client);
    // The DC is the caller's: still attached, it would be deleted along with the CDC.
    target.Detach();
}

void epWndExamView::DrawContentInto(CDC* target, const RECT& area)
{
    RECT client = area;
    // Everything is drawn in memory and reaches the target at the end in one step, so scrolling
    // and fading don't show half-drawn content.
    xMemDC mem(target, &client);
    HDC buffer = mem.GetSafeHdc();
    if (!buffer) return;
    xVisualManager* vm = xVisualManager::GetInstance();
    mem.FillBack(vm ? vm->GetColor(7) : RGB(0x80, 0x80, 0x80));
    CRect inset(client);
    inset.DeflateRect(zPixel(4), zPixel(4));
    ::FillRect(buffer, &inset, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    if (!m_strMessage.IsEmpty())
    {
        if (vm) vm->DrawMessageString(&mem, m_strMessage.GetString(), &inset, RGB(0, 0, 0));
    }
    else if (m_pDoc)
    {
        // The clip keeps a scrolled question inside the white area, off the border; restoring the
        // DC lifts it again for the scroll bar.
        const int saved = ::SaveDC(buffer);
        ::IntersectClipRect(buffer, inset.left, inset.top, inset.right, inset.bottom);
        // The table's top-left at the margins, the scroll offset above; its width at the scale.
        const zRect bounds = m_pDoc->GetDocRect();
        // Scrolling moves the whole question up by the offset; the part outside the clip is lost.
        const int left = client.left + zPixel(10), top = client.top + zPixel(10) - m_nScroll;
        RECT area{left, top, left + Scaled(bounds.Width(), m_nScale), top + Scaled(bounds.Height(), m_nScale)};
        {
            eg_gui::GDC gdc(buffer);
            m_pDoc->DrawMTG(&gdc, &area, 0, nullptr);
            gdc.Detach();
        }
        ::RestoreDC(buffer, saved);
    }
    if (m_nScrollLimit > 0)
    {
        CRect strip(client);
        strip.DeflateRect(zPixel(6), zPixel(6));
        strip.left = strip.right - zPixel(3);
        const int h = strip.Height();
        // The thumb is to the strip as the strip is to strip plus scroll range. With a strip of
        // 400 and a limit of 400 it is 200 high, and at scroll 200 it starts (400 - 200) * 200 /
        // 400 = 100 down. At the limit its foot meets the strip's.
        const int thumb = h * h / (h + m_nScrollLimit);
        CRect bar(strip.left, strip.top + (h - thumb) * m_nScroll / m_nScrollLimit, strip.right, 0);
        bar.bottom = bar.top + thumb;
        HBRUSH brush = ::CreateSolidBrush(vm ? vm->GetColor(8) : RGB(0x60, 0x60, 0x60));
        ::FillRect(buffer, &bar, brush);
        ::DeleteObject(brush);
    }
    mem.EndPaint(SRCCOPY);
}

// The caller owns the bitmap and must delete it; null comes back for an empty client area or when
// no bitmap can be made.
HBITMAP epWndExamView::RenderContent()
{
    RECT client;
    GetClientRect(&client);
    HBITMAP bitmap = MakeBitmap(client.right, client.bottom);
    if (!bitmap) return nullptr;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    DrawContent(dc);
    // What the content covers is opaque; the shadow strip stays transparent.
    BITMAP info{};
    ::GetObjectW(bitmap, sizeof info, &info);
    // Plain GDI drawing leaves the alpha byte at 0, and AlphaBlend with source alpha would then
    // treat the content as transparent. So the top byte is set by hand.
    auto* pixels = static_cast<DWORD*>(info.bmBits);
    const int right = client.right - (m_bShadow ? 4 : 0), bottom = client.bottom - (m_bShadow ? 4 : 0);
    for (int y = 0; pixels && y < bottom; ++y)
        for (int x = 0; x < right; ++x)
            pixels[(size_t)y * (size_t)client.right + (size_t)x] |= 0xFF000000u;
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return bitmap;
}

void epWndExamView::TakeSnapshot()
{
    // One snapshot is kept at a time: FadeIn takes it, and FadeOut blends back over the same one.
    if (m_hSnapshot) ::DeleteObject(m_hSnapshot);
    RECT screen;
    GetWindowRect(&screen);
    // The screen as it is under the pop-up, which has drawn nothing yet.
    m_hSnapshot = wqGetScreenBitmap(&screen, m_hWnd);
}

void epWndExamView::DrawFrame(HBITMAP content, int amount, int shadow)
{
    RECT client;
    GetClientRect(&client);
    CClientDC dc(this);
    CDC buffer;
    // The frame is put together off screen, from the snapshot, the shadow and the blended content
    // in that order, and copied to the window once, so the layers don't flicker.
    buffer.CreateCompatibleDC(&dc);
    CBitmap frame;
    frame.CreateCompatibleBitmap(&dc, client.right, client.bottom);
    HGDIOBJ oldFrame = buffer.SelectObject(&frame);
    HDC source = ::CreateCompatibleDC(dc.GetSafeHdc());
    HGDIOBJ old = ::SelectObject(source, m_hSnapshot);
    ::BitBlt(buffer.GetSafeHdc(), 0, 0, client.right, client.bottom, source, 0, 0, SRCCOPY);
    if (shadow) wqDrawShadow(&buffer, zRect(client));
    ::SelectObject(source, content);
    const RECT to = epZoomFadeRect(client, amount);
    // The opacity falls as the amount grows: 255 at 0, 40 at 84. It multiplies the alpha of the
    // bitmap's own pixels.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, (BYTE)(255 * (100 - amount) / 100), AC_SRC_ALPHA};
    if (to.right > to.left && to.bottom > to.top)
        ::AlphaBlend(buffer.GetSafeHdc(), to.left, to.top, to.right - to.left, to.bottom - to.top, source, 0, 0, client.right,
                     client.bottom, blend);
    ::SelectObject(source, old);
    ::DeleteDC(source);
    dc.BitBlt(0, 0, client.right, client.bottom, &buffer, 0, 0, SRCCOPY);
    // The frame must leave the DC before its destructor runs, as a bitmap still selected can't be
    // deleted.
    buffer.SelectObject(oldFrame);
}

// ---------------------------------------------------------------- coming and going

void epWndExamView::FadeIn()
{
    if (m_bBusy) return;
    // A modal dialog must not be covered, so the request to show turns into one to hide.
    if (!AfxGetMainWnd() || IsModalOpen())
    {
        RequestHide();
        return;
    }
    // Set before the window is shown: OnPaint would otherwise answer the first paint with FadeOut.
    m_bBusy = 1;
    if (!IsWindowVisible()) ShowWindow(SW_SHOWNOACTIVATE);
    // Painting while busy draws nothing: the screen under the window is still what lay there.
    UpdateWindow();
    ::Sleep(50);
    epDoEvent(-1);
    TakeSnapshot();
    if (m_hSnapshot)
    {
        if (HBITMAP content = RenderContent())
        {
            // The amounts run 84, 70, 56, 42, 28, 14, 0, so the content grows and firms up, and
            // the shadow joins in the last frame. Messages are handled between frames, so a new
            // question, a hide request or a modal dialog can arrive meanwhile and ends the loop.
            for (int k = 6; k >= 0 && !m_hPending && !m_nRequest && !IsModalOpen(); --k)
            {
                DrawFrame(content, (100 / 7) * k, k == 0 && m_bShadow);
                epDoEvent(-1);
                ::Sleep(20);
            }
            ::DeleteObject(content);
        }
    }
    else
    {
        // Without a snapshot there is nothing to fade over: the content is drawn as it is (only
        // invalidating would have the paint rule hide the pop-up again, so it would never show).
        CClientDC dc(this);
        DrawContent(dc.GetSafeHdc());
        if (m_bShadow)
        {
            RECT client;
            GetClientRect(&client);
            wqDrawShadow(&dc, zRect(client));
        }
    }
    // Still marked busy here, so this doesn't fade at once but leaves a request for the timer.
    if (IsModalOpen()) RequestHide();
    m_bBusy = 0;
}

void epWndExamView::FadeOut()
{
    if (m_bBusy) return;
    m_bBusy = 1;
    if (GetSafeHwnd() && IsWindowVisible())
    {
        if (m_hSnapshot)
        {
            if (HBITMAP content = RenderContent())
            {
                // The amounts 20 to 80 are the way back, at opacities 204, 153, 102 and 51. A new
                // question or request cuts the fade short, but the window is hidden all the same.
                for (int k = 1; k <= 4 && !m_hPending && !m_nRequest; ++k)
                {
                    DrawFrame(content, 20 * k, 0);
                    ::Sleep(20);
                }
                ::DeleteObject(content);
            }
        }
        // Comes after rendering, because hiding releases the document that RenderContent draws.
        ShowWindow(SW_HIDE);
    }
    m_pShown = nullptr;
    m_bBusy = 0;
}

void epWndExamView::RequestHide()
{
    if (GetSafeHwnd() && ::GetCapture() == m_hWnd) ::ReleaseCapture();
    m_pPending = nullptr;
    FreePending();
    if (!GetSafeHwnd()) return;
    if (m_bBusy)
    {
        // A fade in progress can't be interrupted by another, as FadeOut returns at once when
        // busy. The -1 ends the running loop, and the timer does the hiding afterwards.
        m_nRequest = -1;
        SetTimer(kTimerShow, 100, nullptr);
        return;
    }
    KillTimer(kTimerShow);
    m_nRequest = 0;
    FadeOut();
}

void epWndExamView::OnTimer(UINT_PTR id)
{
    if (id != kTimerShow)
    {
        CWnd::OnTimer(id);
        return;
    }
    ::Sleep(200);
    // The request is taken and the timer stopped before anything is done about it: the calls below
    // can set a new request and start the timer again, and clearing them afterwards would lose it.
    const int request = std::exchange(m_nRequest, 0);
    KillTimer(kTimerShow);
    if (IsModalOpen())
        RequestHide();
    else if (request == 1)
        FadeIn();
    else if (request == -1 && m_pShown)
    {
        // A delayed hide is dropped if the cursor is over the pop-up by now.
        if (xMouseTracker::IsCursorInClient(m_hWnd)) return;
        FadeOut();
    }
    // Picks up a question that is still waiting, unless a new request has been set in the
    // meantime.
    if (m_nRequest == 0 && m_pPending) PlaceWindow();
    CWnd::OnTimer(id);
}

void epWndExamView::ScrollByWheel(short delta)
{
    // Shown without a snapshot the pop-up scrolls as well: it draws straight into the window.
    if (!GetSafeHwnd() || !IsWindowVisible() || m_nScrollLimit == 0 || m_bBusy) return;
    const int step = zPixel(40);
    // A delta below 1 moves down, others up, within 0 and the limit. With a step of 40 and a limit
    // of 450, 430 goes to 450; the next turn changes nothing and isn't redrawn.
    const int next = std::clamp(delta < 1 ? m_nScroll + step : m_nScroll - step, 0, m_nScrollLimit);
    if (next == m_nScroll) return;
    m_nScroll = next;
    CClientDC dc(this);
    // Drawn directly, since invalidating would bring OnPaint, which sends the pop-up away.
    DrawContent(dc.GetSafeHdc());
}

BOOL epWndExamView::OnEraseBkgnd(CDC*)
{
    // Reports the background as done, so the class brush isn't painted over what lies under the
    // window before the snapshot is taken.
    return TRUE;
}

void epWndExamView::OnPaint()
{
    {
        // Constructing and destroying it validates the window; without that Windows would go on
        // sending paint messages.
        CPaintDC dc(this);
    }
    // Whatever asks the pop-up to repaint sends it away.
    if (!m_bBusy) FadeOut();
}

void epWndExamView::OnShowWindow(BOOL show, UINT status)
{
    CWnd::OnShowWindow(show, status);
    if (show) return;
    // Every hiding passes here, whichever function asked for it. The pending item is not touched,
    // as PlaceWindow hides the old question while the next one waits.
    m_pShown = nullptr;
    try
    {
        m_pDoc.reset();
    }
    catch (...)
    {
    }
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
        if (m_pOwner && !IsBankTransferActive() && client.PtInRect(p))
        {
            // With the capture, moves outside the window arrive here too; the point then fails the
            // test and RequestHide releases the capture. While a pop-up menu is active none of
            // this is done.
            if (::GetCapture() != m_hWnd) SetCapture();
        }
        else
            RequestHide();
    }
    CWnd::OnMouseMove(flags, p);
}
