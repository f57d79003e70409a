// The small owner-drawn button and the clear button.
#include "app/dialogs/controls/epsmallbutton.h"

#include <gdiplus.h>

#include "base/zgeometry.h"
#include "base/zsystem.h"
#include "document/core/epcolor.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xdrawmanager.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualcontrol.h"

namespace
{
// Paints a small child-window button, turns mouse messages into a click callback, and specialises
// it as a cross that clears a dialog field. Paint, enable and hover messages all end in Draw,
// which picks the look from the window's enabled state and m_bHot. OnMouseMove keeps that flag in
// step with the mouse capture, and OnLButtonUp decides the click from the flag, not from the
// release point. The subclass supplies DrawGlyph and OnClick; epClearButton passes its click to
// the parent dialog with the stored control id.
bool SbInside(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
} // namespace

IMPLEMENT_DYNAMIC(epSmallButton, CWnd)

BEGIN_MESSAGE_MAP(epSmallButton, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_ENABLE()
ON_WM_MOUSEMOVE()
ON_WM_SETCURSOR()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

BOOL epSmallButton::Create(CWnd* parent, const RECT& rect, UINT id)
{
    LPCWSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
    return CWnd::Create(cls, u"", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

RECT epSmallButton::GetGlyphRect()
{
    // Halving and doubling drops the low bit before 1 is added, so the side is odd and the glyph
    // has a middle pixel: 14 gives 15, and 21 also gives 21.
    const int side = 2 * (zPixel(14) / 2) + 1;
    const int left = zPixel(1), top = zPixel(5);
    return RECT{left, top, left + side, top + side};
}

int epSmallButton::GetGlyphState() const
{
    // Disabled is tested first because m_bHot can still be set when the window is disabled.
    if (!IsWindowEnabled()) return StateDisabled;
    return m_bHot ? StateHot : StateNormal;
}

void epSmallButton::Draw(CDC* dc)
{
    if (!dc || !m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    xMemDC buffer(dc, &client);
    if (!buffer.GetSafeHdc()) return;
    RECT back = buffer.GetBmpRect();
    CWnd* parent = GetParent();
    if (parent && parent->GetSafeHwnd())
    {
        // The parent's colours just right of this window, at its top and at its bottom.
        CRect window;
        // The window rectangle comes in screen coordinates, while the parent's DC is read in the
        // parent's client coordinates, hence the conversion.
        GetWindowRect(&window);
        parent->ScreenToClient(&window);
        CClientDC source(parent);
        COLORREF top = source.GetPixel(window.right + 2, window.top);
        COLORREF bottom = source.GetPixel(window.right + 2, window.bottom);
        // GetPixel fails where the point is clipped, for example when the button touches the
        // parent's right edge. The top then takes the face colour, and a failed bottom repeats the
        // top, which makes the gradient flat.
        if (top == CLR_INVALID) top = ::GetSysColor(COLOR_BTNFACE);
        if (bottom == CLR_INVALID) bottom = top;
        COLORREF colours[4] = {top, top, bottom, bottom};
        wqGradientRectXP(buffer.GetSafeHdc(), &back, colours);
    }
    else
        buffer.FillBack(::GetSysColor(COLOR_BTNFACE));
    RECT glyph = GetGlyphRect();
    const int state = GetGlyphState();
    const zRect face(glyph.left, glyph.top, glyph.right, glyph.bottom);
    // When the visual style draws no face, the classic frame below takes its place; it has no
    // separate look for the hot state.
    if (!xVisualControl::DrawPushButton(&buffer, face, (DWORD)state, nullptr, nullptr))
    {
        RECT edge = glyph;
        ::DrawFrameControl(buffer.GetSafeHdc(), &edge, DFC_BUTTON,
                           DFCS_BUTTONPUSH | (state == StateDisabled ? DFCS_INACTIVE : 0));
    }
    DrawGlyph(&buffer, &glyph, state);
    buffer.EndPaint(SRCCOPY);
}

void epSmallButton::Repaint()
{
    if (!m_hWnd) return;
    CClientDC dc(this);
    Draw(&dc);
}

void epSmallButton::OnPaint()
{
    CPaintDC dc(this);
    Draw(&dc);
}

BOOL epSmallButton::OnEraseBkgnd(CDC*)
{
    // Nothing is erased because Draw covers the whole client area from its buffer; erasing first
    // would only flicker.
    return FALSE;
}

void epSmallButton::OnEnable(BOOL)
{
    // WM_ENABLE arrives after the enabled state has changed, so the repaint already sees the new
    // state.
    Default();
    Repaint();
}

void epSmallButton::OnMouseMove(UINT, CPoint point)
{
    // While busy, both the hot flag and the capture stay as they are.
    if (!m_bBusy)
    {
        const RECT glyph = GetGlyphRect();
        const int hot = SbInside(glyph, point) ? 1 : 0;
        // Only a change of state acts, so moves within the glyph neither capture nor repaint
        // again.
        if (hot != m_bHot)
        {
            // Held while over the glyph, so that leaving it is seen.
            if (hot)
                SetCapture();
            else if (::GetCapture() == m_hWnd)
                ::ReleaseCapture();
            m_bHot = hot;
            Repaint();
        }
    }
    Default();
}

BOOL epSmallButton::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    POINT at{};
    ::GetCursorPos(&at);
    // WM_SETCURSOR carries no point, so the cursor position is read and brought into client
    // coordinates for the test.
    ScreenToClient(&at);
    const RECT glyph = GetGlyphRect();
    if (SbInside(glyph, at))
    {
        ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
    }
    return CWnd::OnSetCursor(wnd, hitTest, message);
}

void epSmallButton::OnLButtonDown(UINT, CPoint)
{
    // The press itself is not recorded; only the hot flag at the release counts.
    Default();
}

void epSmallButton::OnLButtonUp(UINT, CPoint)
{
    if (m_bHot && IsWindowEnabled())
    {
        // The hover's hold ends with the click: what the click opens gets the mouse, and the
        // next move over the glyph lights it again.
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
        m_bHot = 0;
        Repaint();
        OnClick();
    }
    Default();
}

// ================================================================ epClearButton

IMPLEMENT_DYNAMIC(epClearButton, epSmallButton)

void epClearButton::SetTarget(UINT id)
{
    m_nTarget = id;
    // A change of the enabled state comes back through OnEnable, which repaints the cross in its
    // new colour.
    if (m_hWnd) EnableWindow(id != 0);
}

COLORREF epClearButton::GlyphColour(int state)
{
    if (state == StateDisabled) return ::GetSysColor(COLOR_BTNSHADOW);
    if (state == StateHot) return ::GetSysColor(COLOR_HIGHLIGHT);
    return ::GetSysColor(COLOR_BTNTEXT);
}

void epClearButton::DrawGlyph(CDC* dc, RECT* rect, int state)
{
    if (!dc || !rect) return;
    // The extra 1 on the far sides is there because right and bottom lie outside the square. At 96
    // DPI the square spans x 1 to 16 and the inset is 4, so the cross runs from 5 to 11 with four
    // free pixels on either side.
    const int inset = zPixel(4);
    const float left = (float)(rect->left + inset), top = (float)(rect->top + inset);
    const float right = (float)(rect->right - inset - 1), bottom = (float)(rect->bottom - inset - 1);
    Gdiplus::Graphics g(dc->GetSafeHdc());
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::Pen pen(Gdiplus::Color(epRgbToArgb(GlyphColour(state), 255)), (Gdiplus::REAL)zPixel(1));
    g.DrawLine(&pen, left, top, right, bottom);
    g.DrawLine(&pen, left, bottom, right, top);
}

void epClearButton::OnClick()
{
    // Without a target, or under a parent that is not an xDialog, the click does nothing.
    if (!m_nTarget) return;
    if (auto* dialog = DYNAMIC_DOWNCAST(xDialog, GetParent())) dialog->OnButtonClicked(m_nTarget);
}
