// The lightness and alpha strips: picking from a point, painting, and the mouse.
#include "ui/controls/xstripbuttons.h"

#include <gdiplus.h>

#include <algorithm>

#include "base/zsystem.h"
#include "document/core/escolorset.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xdrawmanager.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualcontrol.h"

// A press or a drag along either strip becomes a lightness or an alpha. The mouse handlers pass
// the client point to the pick method, which stores the value, tells the parent dialog and
// repaints at once. WM_PAINT runs the same OnDraw, so both paths give the same picture. Picking
// and placing the marker are inverse formulas over the width inside the one-pixel frame; change
// one alone and the marker leaves the pointer.
IMPLEMENT_DYNAMIC(xLightButton, CButton)
IMPLEMENT_DYNAMIC(xTransButtonEx, CButton)

BEGIN_MESSAGE_MAP(xLightButton, CButton)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_ENABLE()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(xTransButtonEx, CButton)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_ENABLE()
END_MESSAGE_MAP()

namespace xstrip
{
// The marker above the strips.
constexpr COLORREF kStripMarker = 0x84614A;
constexpr COLORREF kStripOuterFrame = 0xBD9E7B;
constexpr COLORREF kStripWhite = 0xFFFFFF;

void Frame(CDC* dc, const zRect& r, COLORREF colour)
{
    if (r.Width() > 0 && r.Height() > 0) dc->Draw3dRect(&r, colour, colour);
}

// Owner-drawn, no default look, and the visual style's button height at the same place.
void MakeStrip(CButton* button, int heightLess, DWORD extraStyle)
{
    button->ModifyStyle(BS_DEFPUSHBUTTON, BS_OWNERDRAW | extraStyle);
    CWnd* parent = button->GetParent();
    if (!parent) return;
    CRect r;
    button->GetWindowRect(&r);
    // SWP_NOMOVE makes the two zeros count for nothing: the width stays and the height becomes the
    // visual style's, less heightLess.
    button->SetWindowPos(nullptr, 0, 0, r.Width(), xVisualControl::GetButtonHeight(FALSE) - heightLess,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

// The outer frame, the white cut at rows 4-5, and the strip's rectangle below it (the inner
// frame's, not yet drawn).
zRect Outline(CDC* dc, zRect r, BOOL enabled)
{
    dc->FillSolidRect(&r, kStripWhite);
    Frame(dc, r, enabled ? kStripOuterFrame : ::GetSysColor(COLOR_BTNSHADOW));
    // A frame two rows high is solid, so this wipes rows 4 and 5 across the outer frame's sides
    // too. It has to follow the outer frame.
    Frame(dc, zRect(r.left, r.top + 4, r.right, r.top + 6), kStripWhite);
    r.top += 6;
    return r;
}

// The downward triangle whose tip is at (x, top - 2).
void Marker(CDC* dc, int x, int top)
{
    // Row i lies i pixels above the tip and is 2i + 1 wide: for top = 7, rows 5, 4, 3 and 2 get
    // widths 1, 3, 5 and 7.
    for (int i = 0; i <= 3; ++i)
    {
        const zRect row(x - i, top - 2 - i, x + i + 1, top - 1 - i);
        dc->FillSolidRect(&row, kStripMarker);
    }
}

// The dialog's handler runs inside this call, before the caller repaints. A parent that is not an
// xDialog is passed over.
void Tell(CWnd* control, UINT id, long value)
{
    if (!id) return;
    if (auto* dialog = DYNAMIC_DOWNCAST(xDialog, control->GetParent())) dialog->OnChangeNotify(id, value);
}

// Both OnDraw methods cast the DC they get back to xMemDC, so draw must not be handed a plain one.
void Paint(CWnd* control, CDC* target, void (*draw)(CWnd*, CDC*))
{
    CRect client;
    control->GetClientRect(&client);
    xMemDC mem(target, &client);
    if (!mem.GetSafeHdc()) return;
    draw(control, &mem);
    mem.EndPaint();
}
} // namespace xstrip

// ---------------------------------------------------------------- lightness

void xLightButton::PreSubclassWindow()
{
    xstrip::MakeStrip(this, 0, 0);
    CButton::PreSubclassWindow();
}

// Kept empty on purpose of the class's rules: CButton's own DrawItem asserts in debug builds.
void xLightButton::DrawItem(LPDRAWITEMSTRUCT) {}

// Nothing is reported, so a dialog can call this from its change handler without starting a loop.
void xLightButton::SetColor(DWORD epColor)
{
    m_clrColor = epColor;
    const DWORD argb = esColorSet::GetColor(epColor);
    esColorSet::RGBtoHSV((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, &m_nHue, &m_nSaturation,
                         &m_nLight);
    if (m_hWnd) Redraw();
}

// Maps x inside the frame to 0..240. A client 122 wide has 120 inside, so x = 31 gives 30 * 2 =
// 60. Points past an end give 0 or 240.
void xLightButton::CheckLightFromPoint(CPoint pt)
{
    CRect client;
    GetClientRect(&client);
    client.DeflateRect(1, 1);
    int v = 0;
    if (pt.x <= client.left)
        v = 0;
    else if (pt.x >= client.right)
        v = 240;
    else
        v = zFtoL((pt.x - client.left) * (240.0 / client.Width()));
    v = std::clamp(v, 0, 240);
    if (v == m_nLight) return;
    // Stored before the report, so GetLight answers the new value inside the dialog's handler.
    // m_clrColor stays the base colour.
    m_nLight = v;
    xstrip::Tell(this, m_nID, (long)esColorSet::MakeEpColorForLight(m_clrColor, v));
    Redraw();
}

void xLightButton::Redraw()
{
    if (!m_hWnd) return;
    CClientDC dc(this);
    xstrip::Paint(this, &dc, [](CWnd* self, CDC* mem) { static_cast<xLightButton*>(self)->OnDraw(mem); });
}

void xLightButton::OnDraw(CDC* dc)
{
    const BOOL enabled = IsWindowEnabled();
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    zRect r = static_cast<xMemDC*>(dc)->GetBmpRect();
    r = xstrip::Outline(dc, r, enabled);
    xstrip::Frame(dc, r, enabled ? ::GetSysColor(COLOR_WINDOWTEXT) : shadow);
    r.DeflateRect(1, 1);
    // This also keeps the width from being zero in the division below.
    if (r.Width() <= 0 || r.Height() <= 0) return;
    if (!enabled)
    {
        dc->FillSolidRect(&r, ::GetSysColor(COLOR_BTNFACE));
        return;
    }
    const double ratio = 240.0 / r.Width();
    xstrip::Marker(dc, std::min<int>(r.left + zFtoL(m_nLight / ratio), r.right), r.top);
    // Each column shows the lightness at its left edge: 120 wide, the ratio is 2, column 30 shows
    // 60, and the marker for 60 stands at r.left + 30 as well.
    for (int k = 0; k < r.Width(); ++k)
    {
        const zRect column(r.left + k, r.top, r.left + k + 1, r.bottom);
        dc->FillSolidRect(&column, esColorSet::HSVtoRGB(m_nHue, m_nSaturation, zTruncL(k * ratio)));
    }
}

void xLightButton::OnPaint()
{
    CPaintDC dc(this);
    xstrip::Paint(this, &dc, [](CWnd* self, CDC* mem) { static_cast<xLightButton*>(self)->OnDraw(mem); });
}

void xLightButton::OnLButtonDown(UINT, CPoint point)
{
    // With the mouse captured, moves beyond the strip still arrive and hold the value at that end.
    SetCapture();
    CheckLightFromPoint(point);
    Default();
}

void xLightButton::OnMouseMove(UINT flags, CPoint point)
{
    if (flags & MK_LBUTTON) CheckLightFromPoint(point);
    Default();
}

void xLightButton::OnLButtonUp(UINT, CPoint)
{
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    Default();
}

void xLightButton::OnEnable(BOOL)
{
    Default();
    // WM_ENABLE arrives after the window's state has changed, so OnDraw sees the new one.
    Redraw();
}

// ---------------------------------------------------------------- alpha

void xTransButtonEx::PreSubclassWindow()
{
    xstrip::MakeStrip(this, 0, 0);
    CButton::PreSubclassWindow();
}

void xTransButtonEx::DrawItem(LPDRAWITEMSTRUCT) {}

void xTransButtonEx::SetColor(DWORD epColor, BOOL takeAlpha)
{
    m_clrColor = epColor;
    if (takeAlpha) m_nAlpha = (int)esColorSet::GetAlpha(epColor);
    if (m_hWnd) Redraw();
}

// Runs against the lightness strip, with 255 at the left. A client 104 wide has 102 inside, so x =
// 41 gives 40 * 2.5 = 100 and an alpha of 155.
void xTransButtonEx::CheckTrsFromPoint(CPoint pt)
{
    CRect client;
    GetClientRect(&client);
    client.DeflateRect(1, 1);
    int a = 0;
    if (pt.x <= client.left)
        a = 255;
    else if (pt.x >= client.right)
        a = 0;
    else
        a = 255 - zFtoL((pt.x - client.left) * (255.0 / client.Width()));
    a = std::clamp(a, 0, 255);
    if (a == m_nAlpha) return;
    m_nAlpha = a;
    xstrip::Tell(this, m_nID, (long)esColorSet::MakeEpColorForAlpha(m_clrColor, (UINT)a));
    Redraw();
}

void xTransButtonEx::Redraw()
{
    if (!m_hWnd) return;
    CClientDC dc(this);
    xstrip::Paint(this, &dc, [](CWnd* self, CDC* mem) { static_cast<xTransButtonEx*>(self)->OnDraw(mem); });
}

void xTransButtonEx::FillColor(CDC* dc, zRect r)
{
    wqFillTrsBackround(dc, &r, zPixel(8), zPixel(8), 0, 0);
    const DWORD c = esColorSet::GetColor(esColorSet::MakeEpColorForAlpha(m_clrColor, 255));
    const BYTE red = (BYTE)(c >> 16), green = (BYTE)(c >> 8), blue = (BYTE)c;
    // Begins one column left of r and one row above it, on the place of the inner frame.
    const Gdiplus::Rect band(r.left - 1, r.top - 1, r.Width() + 1, r.Height() + 1);
    Gdiplus::Graphics graphics(dc->GetSafeHdc());
    Gdiplus::LinearGradientBrush brush(band, Gdiplus::Color(255, red, green, blue),
                                       Gdiplus::Color(0, red, green, blue),
                                       Gdiplus::LinearGradientModeHorizontal);
    graphics.FillRectangle(&brush, band);
}

void xTransButtonEx::OnDraw(CDC* dc)
{
    const BOOL enabled = IsWindowEnabled();
    COLORREF inner = ::GetSysColor(COLOR_BTNSHADOW);
    zRect r = static_cast<xMemDC*>(dc)->GetBmpRect();
    r = xstrip::Outline(dc, r, enabled);
    r.DeflateRect(1, 1);
    if (r.Width() > 0 && r.Height() > 0)
    {
        if (enabled)
        {
            FillColor(dc, r);
            // The inverse of CheckTrsFromPoint: alpha 155 on a width of 102 gives 1 + 100 * 102 /
            // 255 = 41, the x it was picked at.
            xstrip::Marker(dc, 1 + zTruncL((255 - m_nAlpha) * (double)r.Width() / 255), r.top);
            inner = ::GetSysColor(COLOR_WINDOWTEXT);
        }
        else
            dc->FillSolidRect(&r, ::GetSysColor(COLOR_BTNFACE));
    }
    // Back out to the rectangle Outline gave. The frame comes last so that it covers the
    // gradient's extra column and row.
    r.InflateRect(1, 1);
    xstrip::Frame(dc, r, inner);
}

void xTransButtonEx::OnPaint()
{
    CPaintDC dc(this);
    xstrip::Paint(this, &dc, [](CWnd* self, CDC* mem) { static_cast<xTransButtonEx*>(self)->OnDraw(mem); });
}

void xTransButtonEx::OnLButtonDown(UINT, CPoint point)
{
    CheckTrsFromPoint(point);
    // The button's own handling captures the mouse.
    Default();
}

void xTransButtonEx::OnMouseMove(UINT flags, CPoint point)
{
    if (flags & MK_LBUTTON) CheckTrsFromPoint(point);
    Default();
}

void xTransButtonEx::OnLButtonUp(UINT, CPoint)
{
    Default();
}

void xTransButtonEx::OnEnable(BOOL)
{
    Default();
    Redraw();
}
