// The item template's guide editor.
#include "app/dialogs/text/epwndedgestyle.h"

#include <algorithm>
#include <cstdlib>
#include <gdiplus.h>

#include "app/dialogs/text/epdlgedgestyle.h"
#include "document/core/escolorset.h"
#include "document/core/espagerender.h"
#include "document/dimensions/esedgestyle.h"
#include "document/style/escolorscheme.h"
#include "document/style/esfont.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/gdc.h"
#include "ui/controls/xmemdc.h"

namespace
{
constexpr int kNoCutin = esEdgeStyle::kNoCutin;
// The number guide's bit in m_dwActive. Bits 0 to 9 belong to the ten cut-in slots, and
// DrawHandles tests 0x20000 and 0x40000 for the start and end of the body.
constexpr DWORD kGuideNumber = 0x10000;
// The cursors over a vertical and a horizontal guide.
constexpr UINT kVerticalGuideCursor = 456;
constexpr UINT kHorizontalGuideCursor = 457;

// ARGB of a colour value: a scheme reference through the scheme, else through the colour set.
DWORD Resolve(const esColorScheme* scheme, DWORD colour)
{
    if (scheme) return scheme->GetColor(colour);
    const DWORD rgb = (DWORD)esColorSet::GetGdiColor(colour);
    // A COLORREF keeps red in the low byte, ARGB in the third, so the channels are swapped and
    // full alpha added: 0x000000FF becomes 0xFFFF0000.
    return 0xFF000000u | ((DWORD)GetRValue(rgb) << 16) | ((DWORD)GetGValue(rgb) << 8) | GetBValue(rgb);
}

// The colour with another alpha.
Gdiplus::Color WithAlpha(DWORD argb, BYTE alpha)
{
    return Gdiplus::Color(alpha, (BYTE)(argb >> 16), (BYTE)(argb >> 8), (BYTE)argb);
}

// The way back to GDI's channel order; the alpha is dropped.
COLORREF ToColorRef(DWORD argb)
{
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}
} // namespace

BEGIN_MESSAGE_MAP(epWndEdgeStyle, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

epWndEdgeStyle::epWndEdgeStyle(const esFont* itemFont, const esFont* bodyFont)
    : m_pItemFont(itemFont), m_pBodyFont(bodyFont)
{
    for (int& c : m_nCutins) c = kNoCutin;
}

BOOL epWndEdgeStyle::Create(const RECT& rect, CWnd* parent, UINT id)
{
    // The class has no background brush, so the system does not clear the window; Draw fills the
    // whole client area itself.
    LPCWSTR cls = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    return CWnd::Create(cls, u"", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

// Takes over a style to edit. The pointers are kept, so the objects must live as long as the
// window uses them. A null style is allowed and leaves an empty picture.
void epWndEdgeStyle::SetEdgeStyle(esEdgeStyle* style, esStyleSheet* sheet, esColorScheme* scheme)
{
    m_pStyle = style;
    m_pSheet = sheet;
    m_pScheme = scheme;
    // Zero means "not computed yet": the next Draw works out the scale for the new extent, and
    // until then HitTest finds no guide.
    m_nScale = 0;
    m_dwActive = 0;
    m_rcTotal = zRect();
    if (m_pStyle) m_pStyle->GetToalRect(m_rcTotal);
    ExchangeHandles(0);
}

// Copies the positions from the style into the members, or back when write is not zero. A drag
// works on the members, and the style gets most of the result when the button is released.
void epWndEdgeStyle::ExchangeHandles(int write)
{
    if (!m_pStyle) return;
    if (write)
    {
        m_pStyle->SetBasePos(m_nBaseY);
        m_pStyle->SetEdgeRect(m_rcEdge);
        m_pStyle->SetBulletPos(m_ptNum.x, m_ptNum.y);
        m_pStyle->SetBodyRange(m_nX1, m_nX2);
        m_pStyle->SetExtraCutinPos(m_nCutins);
        return;
    }
    m_ptNum = m_pStyle->GetNumbringPos();
    m_nX1 = m_pStyle->GetX1();
    m_nX2 = m_pStyle->GetX2();
    m_pStyle->GetExtraCutinPos(m_nCutins);
    m_nBaseY = m_pStyle->GetBaseY();
    m_rcEdge = m_pStyle->GetEdgeRect();
    m_nBaseWidth = m_pStyle->CalcBulletSpace(0);
    m_pStyle->UpdateFillRect();
    // No repaint is asked for here because the line below invalidates anyway.
    RefreshCutinFlags(0);
    if (GetSafeHwnd()) Invalidate(FALSE);
}

// Asks the style which guides are in effect for the current positions. Unchanged flags end the
// call early, so no needless repaint follows.
void epWndEdgeStyle::RefreshCutinFlags(int repaint)
{
    if (!m_pStyle) return;
    const DWORD active = m_pStyle->GetCutinInfo(m_ptNum.x, m_nX1, m_nX2, m_nCutins);
    if (active == m_dwActive) return;
    m_dwActive = active;
    if (repaint && GetSafeHwnd()) Invalidate(FALSE);
}

// The scale is in pixels per 100000 template units, chosen so that the template takes at most half
// the height and four fifths of the width. A 400 by 200 window and an 1800 by 800 template give
// 10000 from the height and 16000 from the width; the smaller wins. An empty size gives 0.
int epWndEdgeStyle::CalcScale(int cw, int ch, int w, int h)
{
    if (w <= 0 || h <= 0 || cw <= 0 || ch <= 0) return 0;
    const long long a = (long long)ch * 50000 / (h + 200), b = (long long)cw * 80000 / (w + 200);
    return (int)std::min(a, b);
}

void epWndEdgeStyle::FixScale()
{
    // Computed once per style and then kept, so the picture does not change size under the mouse
    // while a guide is dragged.
    if (m_nScale || !m_pStyle || !GetSafeHwnd()) return;
    RECT client{};
    GetClientRect(&client);
    m_nScale = CalcScale(client.right, client.bottom, m_rcTotal.Width(), m_rcTotal.Height());
    if (!m_nScale) return;
    // The left offset comes from the window's height, the top one centres the template. With a
    // height of 200, a template of 800 and scale 10000 they are 80 and 60.
    m_nLeft = client.bottom * 2 / 5;
    m_nTop = (client.bottom - (int)((long long)m_rcTotal.Height() * m_nScale / 100000)) / 2;
}

// With scale 10000, offset 80 and a template starting at 0, x = 507 lands on pixel 130. ToTemplate
// turns 130 into 500: the division drops the remainder, so a round trip is exact only to about a
// pixel.
POINT epWndEdgeStyle::ToClient(int x, int y) const
{
    if (!m_nScale) return POINT{0, 0};
    return POINT{m_nLeft + (int)((long long)(x - m_rcTotal.left) * m_nScale / 100000),
                 m_nTop + (int)((long long)(y - m_rcTotal.top) * m_nScale / 100000)};
}

POINT epWndEdgeStyle::ToTemplate(POINT client) const
{
    if (!m_nScale) return POINT{0, 0};
    return POINT{m_rcTotal.left + (int)((long long)(client.x - m_nLeft) * 100000 / m_nScale),
                 m_rcTotal.top + (int)((long long)(client.y - m_nTop) * 100000 / m_nScale)};
}

// Three pixels expressed in template units, 30 at scale 10000, so guides are equally easy to catch
// at any scale.
int epWndEdgeStyle::Tolerance() const
{
    return m_nScale ? 300000 / m_nScale : 0;
}

int epWndEdgeStyle::CountCutins() const
{
    int n = 0;
    for (int c : m_nCutins) n += c != kNoCutin ? 1 : 0;
    return n;
}

// In client pixels, unlike the other guides: the spare guide keeps its place by the right border
// whatever the scale is.
int epWndEdgeStyle::SpareGuideX() const
{
    RECT client{};
    if (GetSafeHwnd()) GetClientRect(&client);
    return client.right - 6;
}

// Returns -(10 + slot). Existing cut-ins are tried first, then the spare guide, which hands out
// the first free slot: with slots 0 and 2 in use it gives -11. With all ten in use the spare guide
// is not found.
int epWndEdgeStyle::HitAbove(POINT p, POINT client) const
{
    const int t = Tolerance();
    for (int i = 0; i < 10; i++)
        if (m_nCutins[i] != kNoCutin && std::abs(m_nCutins[i] - p.x) <= t) return -(10 + i);
    if (std::abs(client.x - SpareGuideX()) > 3) return 0;
    for (int i = 0; i < 10; i++)
        if (m_nCutins[i] == kNoCutin) return -(10 + i);
    return 0;
}

int epWndEdgeStyle::HitBelow(POINT p) const
{
    const int t = Tolerance();
    // The start is tested first, so when both ends of the body coincide the start is the one that
    // is picked up.
    if (std::abs(m_nX1 - p.x) <= t) return -8;
    if (std::abs(m_nX2 - p.x) <= t) return -9;
    if (std::abs(m_ptNum.x - p.x) <= t) return -5;
    return 0;
}

int epWndEdgeStyle::HitBetween(POINT p) const
{
    const int t = Tolerance();
    // The right guide stands at the largest of the three values, the same place where DrawGuides
    // puts it.
    const int right = std::max({m_nX1, m_nX2, (int)m_rcEdge.right});
    if (std::abs(right - p.x) <= t) return -3;
    if (std::abs(m_rcEdge.left - p.x) <= t) return -1;
    if (std::abs(m_ptNum.x - p.x) <= t) return -5;
    return 0;
}

int epWndEdgeStyle::HitHorizontal(POINT p) const
{
    const int t = Tolerance();
    if (std::abs(m_rcEdge.top - p.y) <= t) return 2;
    if (std::abs(m_rcEdge.bottom - p.y) <= t) return 4;
    // Right of the body start the base line can be caught, left of it the number's line. With
    // option 0x2000 the number follows the base line, so that line answers across the whole width.
    if (p.x >= m_nX1 || m_pStyle->CheckOption(0x2000)) return std::abs(m_nBaseY - p.y) <= t ? 7 : 0;
    return std::abs(m_ptNum.y - p.y) <= t ? 6 : 0;
}

// Negative codes are vertical guides, positive ones horizontal, 0 is none; OnSetCursor and
// MoveGuide rely on the signs and values. The height of the point decides which vertical guides
// are tried, and where guides cross the vertical one wins.
int epWndEdgeStyle::HitTest(POINT client) const
{
    if (!m_pStyle || !m_nScale) return 0;
    const POINT p = ToTemplate(client);
    int code = 0;
    if (p.y < m_rcEdge.top)
        code = HitAbove(p, client);
    else if (p.y > m_rcEdge.bottom)
        code = HitBelow(p);
    else
        code = HitBetween(p);
    return code ? code : HitHorizontal(p);
}

// Moves, creates or removes the cut-in of a slot and returns 1 when something changed. Both
// coordinates are needed: tpl gives the position, client tells whether the mouse is in the lower
// two fifths of the window.
int epWndEdgeStyle::MoveCutin(int slot, POINT tpl, POINT client)
{
    RECT area{};
    GetClientRect(&area);
    const bool wasFree = m_nCutins[slot] == kNoCutin;
    if (client.y > area.bottom * 3 / 5)
    {
        // Dragged to the bottom of the picture: the position goes.
        if (wasFree) return 0;
        m_nCutins[slot] = kNoCutin;
        m_pStyle->SetExtraCutinPos(m_nCutins);
    }
    else
    {
        if (m_nCutins[slot] == tpl.x) return 0;
        m_nCutins[slot] = tpl.x;
        // The style learns at once that a slot has come into use. A plain move stays in the
        // members until Changed writes it.
        if (wasFree) m_pStyle->SetExtraCutinPos(m_nCutins);
    }
    RefreshCutinFlags(0);
    return 1;
}

// An end that comes within a fifth of the font height of the other joins it; otherwise it stays
// right of the number and pushes the other along. With a body from 1000 to 2000 and a snap of 100,
// dragging the start to 1950 sets it to 2000, and dragging it to 2500 moves both ends to 2500.
int epWndEdgeStyle::MoveBody(int code, int x)
{
    const int snap = m_pStyle->GetFontHeight() / 5;
    const int oldStart = m_nX1, oldEnd = m_nX2;
    if (code == -8)
    {
        m_nX1 = std::abs(x - m_nX2) <= snap ? m_nX2 : std::max(x, (int)m_ptNum.x);
        if (m_nX2 < m_nX1) m_nX2 = m_nX1;
    }
    else
    {
        m_nX2 = std::abs(x - m_nX1) <= snap ? m_nX1 : std::max(x, (int)m_ptNum.x);
        if (m_nX1 > m_nX2) m_nX1 = m_nX2;
    }
    return oldStart != m_nX1 || oldEnd != m_nX2;
}

// Applies one mouse position to the guide with this code, within its limits, and returns nonzero
// when a position changed.
int epWndEdgeStyle::MoveGuide(int code, POINT tpl, POINT client)
{
    if (!m_pStyle) return 0;
    const int p = m_pStyle->GetFontHeight() / 5;
    const int limit = m_pStyle->GetLimitMargin(0);
    const zRect before = m_rcEdge;
    const POINT num = m_ptNum;
    const int base = m_nBaseY;
    switch (code)
    {
    // std::clamp needs its lower bound not to exceed the upper, so the limit margin must not be
    // negative.
    case -1: m_rcEdge.left = std::clamp((int)tpl.x, m_rcTotal.left - limit, m_rcTotal.left + limit); break;
    // The top edge stays at least a fifth of the font height above the base line, and the bottom
    // edge as far below it.
    case 2: m_rcEdge.top = std::min((int)tpl.y, m_nBaseY - p); break;
    case -3: m_rcEdge.right = std::clamp((int)tpl.x, m_rcTotal.right - limit, m_rcTotal.right + limit); break;
    case 4: m_rcEdge.bottom = std::max((int)tpl.y, m_nBaseY + p); break;
    case -5:
        // The number stays between the left edge and the body start. The left bound is applied
        // last and wins: with the edge at 0, p = 100 and a body start at 50 the result is 100.
        m_ptNum.x = std::max((int)m_rcEdge.left + p, std::min((int)tpl.x, m_nX1));
        if (m_pStyle->CheckOption(0x100)) RefreshCutinFlags(0);
        break;
    case 6: m_ptNum.y = tpl.y; break;
    case 7:
        m_nBaseY = std::max((int)m_rcEdge.top + p, std::min((int)tpl.y, (int)m_rcEdge.bottom - p));
        // Keeps number and base line at one height under this option, which HitHorizontal counts
        // on.
        if (m_pStyle->CheckOption(0x2000)) m_ptNum.y = m_nBaseY;
        break;
    case -8:
    case -9: return MoveBody(code, tpl.x);
    default:
        // Codes -10 to -19 map back to slots 0 to 9.
        if (code <= -10 && code >= -19) return MoveCutin(-code - 10, tpl, client);
        return 0;
    }
    // The dialog hears of a margin with each mouse move, before the button is released. Under a
    // parent of another class the cast gives null and the call is skipped.
    if (code == -1 || code == -3)
        if (auto* dialog = dynamic_cast<epDlgEdgeStyle*>(GetParent()))
            dialog->OnEditorMargin(code == -1 ? m_rcEdge.left : m_rcEdge.right, code == -1);
    return before != m_rcEdge || num.x != m_ptNum.x || num.y != m_ptNum.y || base != m_nBaseY;
}

void epWndEdgeStyle::OnLButtonDown(UINT flags, CPoint point)
{
    CWnd::OnLButtonDown(flags, point);
    // The code is kept for the whole drag, so the mouse can pass over other guides without
    // changing the one it holds.
    m_nDrag = HitTest(POINT{point.x, point.y});
    m_bDragChanged = FALSE;
    if (m_nDrag) SetCapture();
}

void epWndEdgeStyle::OnMouseMove(UINT flags, CPoint point)
{
    CWnd::OnMouseMove(flags, point);
    // Another window may have taken the capture in the meantime; moves are then ignored.
    if (!m_nDrag || ::GetCapture() != m_hWnd) return;
    RECT area{};
    GetClientRect(&area);
    // Holds the point five pixels inside the window. The inner max keeps the bounds in order when
    // the window is narrower or lower than ten pixels.
    const POINT held{std::clamp((int)point.x, 5, std::max(5, (int)area.right - 5)),
                     std::clamp((int)point.y, 5, std::max(5, (int)area.bottom - 5))};
    if (MoveGuide(m_nDrag, ToTemplate(held), held))
    {
        m_bDragChanged = TRUE;
        Invalidate(FALSE);
    }
}

void epWndEdgeStyle::OnLButtonUp(UINT flags, CPoint point)
{
    CWnd::OnLButtonUp(flags, point);
    if (!m_nDrag) return;
    const int code = m_nDrag;
    m_nDrag = 0;
    if (::GetCapture() == m_hWnd) ReleaseCapture();
    // A click that moved nothing neither writes the style nor notifies the dialog.
    if (m_bDragChanged) Changed(code);
}

void epWndEdgeStyle::Changed(int)
{
    // Written before the flags are refreshed and the dialog is told, so both work with a style
    // that already has the new positions.
    ExchangeHandles(1);
    RefreshCutinFlags(0);
    Invalidate(FALSE);
    if (auto* dialog = dynamic_cast<epDlgEdgeStyle*>(GetParent())) dialog->OnEditorChanged();
}

BOOL epWndEdgeStyle::OnSetCursor(CWnd* wnd, UINT hit, UINT message)
{
    POINT p{};
    ::GetCursorPos(&p);
    ScreenToClient(&p);
    const int code = HitTest(p);
    // Away from the guides the base class chooses the cursor.
    if (!code) return CWnd::OnSetCursor(wnd, hit, message);
    // The program's own guide cursors; the system's sizing arrows when its pictures are missing.
    HCURSOR cursor = AfxGetApp() ? AfxGetApp()->LoadCursor(code < 0 ? kVerticalGuideCursor : kHorizontalGuideCursor) : nullptr;
    ::SetCursor(cursor ? cursor : ::LoadCursorW(nullptr, code < 0 ? IDC_SIZEWE : IDC_SIZENS));
    return TRUE;
}

// ------------------------------------------------------------------------------------ drawing

void epWndEdgeStyle::OnPaint()
{
    // Constructed before the early returns, because it marks the window as painted; without it
    // WM_PAINT would keep coming.
    CPaintDC dc(this);
    RECT client{};
    GetClientRect(&client);
    if (client.right <= 0 || client.bottom <= 0) return;
    xMemDC buffer(&dc, &client);
    if (!buffer.GetSafeHdc()) return;
    Draw(buffer.GetSafeHdc(), client);
    buffer.EndPaint(SRCCOPY);
}

void epWndEdgeStyle::Draw(HDC hdc, const RECT& client)
{
    // The scale must be known before anything is placed, and this is where it is first computed
    // for a new style.
    FixScale();
    if (!m_pStyle)
    {
        const HBRUSH back = ::CreateSolidBrush(::GetSysColor(COLOR_WINDOW));
        ::FillRect(hdc, &client, back);
        ::DeleteObject(back);
        RECT text{client.left + 10, client.top + 5, client.right - 10, client.bottom - 5};
        ::SetBkMode(hdc, TRANSPARENT);
        ::SetTextColor(hdc, ::GetSysColor(COLOR_BTNTEXT));
        ::DrawTextW(hdc, u"无", 1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    else
    {
        // The scheme's face colour; the button face without a scheme.
        const HBRUSH back = ::CreateSolidBrush(m_pScheme ? ToColorRef(m_pScheme->GetColor(0xFF02)) : ::GetSysColor(COLOR_BTNFACE));
        ::FillRect(hdc, &client, back);
        ::DeleteObject(back);
        if (m_nScale)
        {
            // Back to front: the template, the translucent bands, the guides and last the crosses,
            // which invert whatever lies beneath them.
            DrawTemplate(hdc);
            DrawBands(hdc);
            DrawGuides(hdc, client);
            DrawHandles(hdc);
        }
    }
    const HBRUSH frame = ::CreateSolidBrush(::GetSysColor(COLOR_BTNSHADOW));
    ::FrameRect(hdc, &client, frame);
    ::DeleteObject(frame);
}

void epWndEdgeStyle::DrawTemplate(HDC hdc)
{
    // The saved state brings back pixel units, which the bands and guides drawn afterwards expect.
    // The mapping set below matches ToClient, so the template and its guides line up.
    const int saved = ::SaveDC(hdc);
    ::SetMapMode(hdc, MM_ANISOTROPIC);
    ::SetWindowExtEx(hdc, 100000, 100000, nullptr);
    ::SetViewportExtEx(hdc, m_nScale, m_nScale, nullptr);
    ::SetWindowOrgEx(hdc, m_rcTotal.left, m_rcTotal.top, nullptr);
    ::SetViewportOrgEx(hdc, m_nLeft, m_nTop, nullptr);
    epDrawEdgeStyle(hdc, m_pStyle, m_pSheet, m_pScheme);
    ::RestoreDC(hdc, saved);
}

// Draws in whatever mapping the context has, so the caller sets scale and origin first. A null
// style draws nothing.
void epDrawEdgeStyle(HDC hdc, esEdgeStyle* style, esStyleSheet* sheet, esColorScheme* scheme)
{
    if (!style) return;
    eg_gui::GDC gdc(hdc);
    esPageRender render(&gdc, sheet);
    render.SetColorScheme(scheme);
    if (eg_graphics::egGraphics* g = render.GetGraphics(1))
    {
        g->BeginDraw();
        style->Draw(&render);
        g->EndDraw();
    }
    // The context is the caller's and is let go before the wrapper ends.
    gdc.Detach();
}

void epWndEdgeStyle::DrawBands(HDC hdc)
{
    Gdiplus::Graphics g(hdc);
    const int fh = m_pStyle->GetFontHeight();
    auto band = [&](const esFont* font, DWORD fallback, int x1, int x2, int baseY) {
        // The mask lowers a full alpha to 0x9F, so the template shows through: 0xFF204060 becomes
        // 0x9F204060. Without a font or a colour the fallback is used.
        DWORD colour = font ? Resolve(m_pScheme, font->m_crColor) & 0x9FFFFFFF : 0;
        if (!font || colour == 0) colour = fallback;
        // The band reaches four fifths of the font height above the base line and one fifth below:
        // height 500 on a base of 1000 gives 600 to 1100.
        const POINT a = ToClient(x1, baseY - fh * 4 / 5), b = ToClient(x2, baseY + fh / 5);
        Gdiplus::SolidBrush brush(Gdiplus::Color((BYTE)(colour >> 24), (BYTE)(colour >> 16), (BYTE)(colour >> 8), (BYTE)colour));
        g.FillRectangle(&brush, (int)std::min(a.x, b.x), (int)a.y, (int)std::abs(b.x - a.x), std::max(1, (int)(b.y - a.y)));
    };
    // The number's band is centred on its guide and left out when the style reports no width for
    // it.
    if (m_nBaseWidth > 0)
        band(m_pItemFont, 0x3FFF0000, m_ptNum.x - m_nBaseWidth / 2, m_ptNum.x + m_nBaseWidth / 2, m_ptNum.y);
    band(m_pBodyFont, 0x3F0000FF, m_nX1, m_nX2, m_nBaseY);
}

void epWndEdgeStyle::DrawGuides(HDC hdc, const RECT& client)
{
    Gdiplus::Graphics g(hdc);
    auto line = [&](DWORD argb, int x1, int y1, int x2, int y2, float width = 1.0f) {
        // The line takes its alpha from here, whatever alpha the colour brought.
        Gdiplus::Pen pen(WithAlpha(argb, 0x5F), width);
        g.DrawLine(&pen, x1, y1, x2, y2);
    };
    const POINT edgeTL = ToClient(m_rcEdge.left, m_rcEdge.top), edgeBR = ToClient(m_rcEdge.right, m_rcEdge.bottom);
    const DWORD body = Resolve(m_pScheme, 0xFF04), edge = Resolve(m_pScheme, 0xFF05);
    // The body guides are drawn below the edge rectangle, the area in which HitBelow looks for
    // them.
    for (int x : {m_nX1, m_nX2})
    {
        const int cx = ToClient(x, 0).x;
        line(body, cx, edgeBR.y, cx, client.bottom);
    }
    line(edge, client.left, edgeTL.y, client.right, edgeTL.y);
    line(edge, client.left, edgeBR.y, client.right, edgeBR.y);
    line(edge, edgeTL.x, edgeTL.y, edgeTL.x, edgeBR.y);
    const int right = ToClient(std::max({m_nX1, m_nX2, (int)m_rcEdge.right}), 0).x;
    line(edge, right, edgeTL.y, right, edgeBR.y);
    const int bodyStart = ToClient(m_nX1, 0).x;
    // The two horizontal lines meet at the body start, the same division that HitHorizontal uses.
    line(0xFFFF0000, client.left, ToClient(0, m_ptNum.y).y, bodyStart, ToClient(0, m_ptNum.y).y);
    line(0xFFFF0000, bodyStart, ToClient(0, m_nBaseY).y, client.right, ToClient(0, m_nBaseY).y);
    const int numX = ToClient(m_ptNum.x, 0).x;
    // With its bit set in m_dwActive the number guide runs up through the edge rectangle,
    // otherwise it stops at the lower edge.
    line(0xFF007F00, numX, (m_dwActive & kGuideNumber) ? edgeTL.y : edgeBR.y, numX, client.bottom);
    bool spare = false;
    const DWORD cutin = Resolve(m_pScheme, 0xFF01);
    for (int i = 0; i < 10; i++)
    {
        if (m_nCutins[i] == kNoCutin)
        {
            spare = true;
            continue;
        }
        const int cx = ToClient(m_nCutins[i], 0).x;
        // A cut-in in effect runs down through the edge rectangle to its bottom; the others end at
        // its top.
        line(cutin, cx, client.top, cx, (m_dwActive & (1u << i)) ? edgeBR.y : edgeTL.y);
    }
    // The spare guide appears while a slot is free, matching the condition under which HitAbove
    // can return one.
    if (spare)
    {
        Gdiplus::Pen pen(WithAlpha(cutin, 0xAF), 2.0f);
        g.DrawLine(&pen, SpareGuideX(), client.top + 6, SpareGuideX(), (int)edgeTL.y - 6);
    }
}

void epWndEdgeStyle::DrawHandles(HDC hdc)
{
    const int saved = ::SaveDC(hdc);
    ::SetROP2(hdc, R2_NOT);
    // LineTo leaves out its end point, so the ends at 5 draw pixels -4 to 4 in both directions.
    auto cross = [&](POINT p) {
        ::MoveToEx(hdc, p.x - 4, p.y - 4, nullptr);
        ::LineTo(hdc, p.x + 5, p.y + 5);
        ::MoveToEx(hdc, p.x + 4, p.y - 4, nullptr);
        ::LineTo(hdc, p.x - 5, p.y + 5);
    };
    for (int i = 0; i < 10; i++)
        if ((m_dwActive & (1u << i)) && m_nCutins[i] != kNoCutin)
        {
            // Under option 0x200 a cut-in strictly inside the body gets its cross on the lower
            // edge; one exactly at an end of the body stays on the upper edge.
            const bool inBody = m_pStyle->CheckOption(0x200) && m_nCutins[i] > m_nX1 && m_nCutins[i] < m_nX2;
            cross(ToClient(m_nCutins[i], inBody ? m_rcEdge.bottom : m_rcEdge.top));
        }
    if (m_dwActive & 0x20000) cross(ToClient(m_nX1, m_rcEdge.bottom));
    if (m_dwActive & 0x40000) cross(ToClient(m_nX2, m_rcEdge.bottom));
    if (m_dwActive & kGuideNumber) cross(ToClient(m_ptNum.x, m_rcEdge.bottom));
    ::RestoreDC(hdc, saved);
}
