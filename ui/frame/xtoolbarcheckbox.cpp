// The check, radio, text, login and list buttons of a toolbar.
#include "ui/frame/xtoolbarcheckbox.h"

#include <string>
#include "base/zsystem.h"
#include "document/brushes/esvisualmanager.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xpanel_internal.h"

// Paints and sizes the toolbar buttons that differ from the plain one in look or caption. The
// check and radio boxes force their style bits on construction, let the base class paint the face
// without the checked bit, then lay the mark over it from the full flag word. The text and list
// buttons answer a fixed size and replace the base painting, while the login button swaps its
// caption and inherits the rest. Painting relies on m_rect having been set beforehand, and leaves
// the device context with the objects it came with.
ZOBJECT_IDENTITY(xToolbarCheckBox, xToolbarButton)
ZOBJECT_IDENTITY(xToolbarRidioBox, xToolbarCheckBox)
ZOBJECT_IDENTITY(xToolbarLoginButton, xToolbarButton)
ZOBJECT_IDENTITY(xToolbarTextButton, xToolbarButton)
ZOBJECT_IDENTITY(xToolbarListButton, xToolbarButton)

namespace
{
constexpr DWORD kCheckLarge = 0x2;
constexpr DWORD kCheckTextShown = 0x80;

// A rectangle whose corners are rounded by half its height; a colour of -1 is not painted.
void FillPill(CDC* dc, const zRect& rect, COLORREF border, COLORREF fill)
{
    if (!dc || rect.Width() <= 0 || rect.Height() <= 0) return;
    const HDC hdc = dc->GetSafeHdc();
    // A colour of -1 creates no object; the stock null pen or brush is selected in its place, so
    // RoundRect skips that part instead of using whatever the device context held.
    HPEN pen = border == (COLORREF)-1 ? nullptr : ::CreatePen(PS_SOLID, 1, border);
    HBRUSH brush = fill == (COLORREF)-1 ? nullptr : ::CreateSolidBrush(fill);
    HGDIOBJ oldPen = ::SelectObject(hdc, pen ? (HGDIOBJ)pen : ::GetStockObject(NULL_PEN));
    HGDIOBJ oldBrush = ::SelectObject(hdc, brush ? (HGDIOBJ)brush : ::GetStockObject(NULL_BRUSH));
    // RoundRect takes the full width and height of the corner ellipse, hence the doubling below: a
    // height of 20 gives a radius of 10 and a 20 x 20 ellipse, so the ends are half circles.
    const int radius = rect.Height() / 2;
    // Without an outline the fill covers the pen's cell too, so both forms are equally wide.
    const int grow = pen ? 0 : 1;
    ::RoundRect(hdc, rect.left, rect.top, rect.right + grow, rect.bottom + grow, radius * 2, radius * 2);
    ::SelectObject(hdc, oldPen);
    ::SelectObject(hdc, oldBrush);
    // Deleting comes after the old objects are selected back, because GDI does not delete a pen or
    // brush that is still selected. Stock objects never reach these calls.
    if (pen) ::DeleteObject(pen);
    if (brush) ::DeleteObject(brush);
}
// The text cut at its end to fit the width, with "..." after what is kept (the device
// context's DrawTextW clips a long line without marking the cut).
std::u16string FitWithEllipsis(HDC hdc, std::u16string text, int width)
{
    // Measures with the font currently selected in hdc, so the caller must select the drawing font
    // first.
    auto extent = [&](const std::u16string& s) {
        SIZE size{};
        ::GetTextExtentPoint32W(hdc, s.data(), (int)s.size(), &size);
        return (int)size.cx;
    };
    if (text.empty() || extent(text) <= width) return text;
    static const std::u16string dots = u"...";
    // With 10 px a character and a width of 60, "Settings" (80) shrinks until "Set..." measures
    // exactly 60. If not even one character fits beside the dots, the text runs empty and the dots
    // alone are returned, even when they are wider than the width.
    while (!text.empty())
    {
        text.pop_back();
        // A surrogate pair goes whole.
        if (!text.empty() && text.back() >= 0xD800 && text.back() <= 0xDBFF) text.pop_back();
        if (extent(text + dots) <= width) break;
    }
    return text + dots;
}
} // namespace

// ---------------------------------------------------------------- check box

xToolbarCheckBox::xToolbarCheckBox()
{
    m_dwFlags = (m_dwFlags & ~kCheckLarge) | kCheckTextShown;
}

// The two bits win over the caller's style: 0x3 becomes 0x81, with the large bit gone and the text
// bit added.
xToolbarCheckBox::xToolbarCheckBox(xBtnInfo* info, DWORD style) : xToolbarButton(info, (style & ~kCheckLarge) | kCheckTextShown)
{
}

void xToolbarCheckBox::DrawUnchecked(CDC* dc, const RECT* clip, int state)
{
    // The visual manager paints no checked background for a check box: the mark shows it.
    const DWORD flags = m_dwFlags;
    // The bit has to leave both the member and the state argument, since the base drawing combines
    // the two. The whole word is put back afterwards, so the mark drawn next still sees whether
    // the box is checked. The indeterminate bit is left in during the base drawing.
    m_dwFlags &= ~0x8u;
    xToolbarButton::DrawButton(dc, clip, state & ~0x8);
    m_dwFlags = flags;
}

void xToolbarCheckBox::DrawButton(CDC* dc, const RECT* clip, int state)
{
    if (!dc || xpanel::Misses(m_rect, clip)) return;
    DrawUnchecked(dc, clip, state);
    xVisualManager::GetInstance()->DrawCheckBox(dc, GetImageRect(), m_dwFlags, FALSE);
}

// ---------------------------------------------------------------- radio box

xToolbarRidioBox::xToolbarRidioBox()
{
    m_dwFlags = (m_dwFlags & ~kCheckLarge) | kCheckTextShown;
}

xToolbarRidioBox::xToolbarRidioBox(xBtnInfo* info, DWORD style) : xToolbarCheckBox(info, style)
{
}

void xToolbarRidioBox::DrawButton(CDC* dc, const RECT* clip, int state)
{
    if (!dc || xpanel::Misses(m_rect, clip)) return;
    DrawUnchecked(dc, clip, state);
    // Drawn after the face, which would otherwise cover the mark; m_dwFlags has its checked bit
    // back by now.
    xVisualManager::GetInstance()->DrawRidioBox(dc, GetImageRect(), m_dwFlags);
}

void xToolbarRidioBox::DrawButtonEx(CDC* dc, const zRect& rect, int state)
{
    if (!dc) return;
    xVisualManager* vm = xVisualManager::GetInstance();
    // Both start as "do not paint", so a colour that GetSelectColor leaves alone is skipped by
    // FillPill.
    COLORREF border = (COLORREF)-1, fill = (COLORREF)-1;
    vm->GetSelectColor(state, border, fill);
    // Visual style 0 has no outline; FillPill then widens the fill by one pixel to make up for the
    // missing pen.
    if (esVisualManager::GetVisualStyle() == 0) border = (COLORREF)-1;
    FillPill(dc, rect, border, fill);
    // The given rectangle shapes the pill alone. The content and the mark take their positions
    // from the button itself, so the button must already be placed to match.
    DrawButtonContent(dc, state);
    vm->DrawRidioBox(dc, GetImageRect(), m_dwFlags);
}

BOOL xToolbarRidioBox::ResetBtnInfo(xBtnInfo* info)
{
    if (info == m_pInfo) return FALSE;
    SetButtonInfo(info);
    return TRUE;
}

// ---------------------------------------------------------------- login button

xToolbarLoginButton::xToolbarLoginButton(xBtnInfo* info) : xToolbarButton(info, kCheckTextShown, 0, 0)
{
}

const WCHAR* xToolbarLoginButton::GetText()
{
    // A set login text replaces the caption in every panel mode; an empty one falls back to the
    // base class's choice by mode.
    if (!m_strLogin.IsEmpty()) return m_strLogin.GetString();
    return xToolbarButton::GetText();
}

void xToolbarLoginButton::SetLoginInfo(const WCHAR* text)
{
    if (!text)
    {
        m_strLogin.Empty();
        return;
    }
    if (!m_pInfo)
    {
        m_strLogin = text;
        return;
    }
    // The prefix is copied now, so a description replaced later does not change it until the next
    // call. With m_tip "Account" and the text "guest" the result is "Account : guest"; an empty
    // but non-null text still gives "Account : ".
    m_strLogin = m_pInfo->m_tip;
    m_strLogin += u" : ";
    m_strLogin += text;
}

// ---------------------------------------------------------------- text button

xToolbarTextButton::xToolbarTextButton()
{
    m_dwFlags |= kCheckTextShown;
}

xToolbarTextButton::xToolbarTextButton(xBtnInfo* info, DWORD style) : xToolbarButton(info, style | kCheckTextShown)
{
}

zSize xToolbarTextButton::CalcButtonSize(panel_mode mode)
{
    m_panelMode = mode;
    SetButtonSize(zPixel(50), zPixel(32));
    return m_size;
}

const WCHAR* xToolbarTextButton::GetText()
{
    if (!m_pInfo) return nullptr;
    return (const WCHAR*)m_pInfo->m_short;
}

void xToolbarTextButton::get_log_font(LOGFONTW* lf)
{
    if (!lf) return;
    *lf = LOGFONTW{};
    globalData.uiFont.GetLogFont(lf);
    // A negative height asks GDI for a character height instead of a cell height, which would
    // include the internal leading.
    lf->lfHeight = -xVisualManager::GetFontSize(0);
}

void xToolbarTextButton::DrawButton(CDC* dc, const RECT* clip, int state)
{
    if (!dc || xpanel::Misses(m_rect, clip)) return;
    xVisualManager* vm = xVisualManager::GetInstance();
    const int look = (int)((DWORD)state | m_dwFlags);
    vm->DrawMainMenuItemButton(dc, m_rect, (DWORD)look);
    const WCHAR* text = GetText();
    if (!text || !*text) return;

    LOGFONTW lf;
    get_log_font(&lf);
    CFont font;
    const BOOL made = font.CreateFontIndirect(&lf);
    const HDC hdc = dc->GetSafeHdc();
    // Selected before the caption is fitted, so measuring and drawing use the same font. If the
    // font could not be created, the device context's current one serves for both.
    HGDIOBJ oldFont = made ? ::SelectObject(hdc, font.GetSafeHandle()) : nullptr;
    // The disabled bit is read from the stored flags, not from the state argument, so a paint
    // state alone does not grey the text.
    const COLORREF oldColour = ::SetTextColor(hdc, vm->GetColor((m_dwFlags & 0x4) ? 7 : 18));
    const int oldMode = ::SetBkMode(hdc, TRANSPARENT);
    zRect rect = GetInsideRect();
    rect.DeflateRect(zPixel(25), 0);
    const std::u16string caption = FitWithEllipsis(hdc, text, rect.Width());
    ::DrawTextW(hdc, caption.data(), (int)caption.size(), &rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    ::SetBkMode(hdc, oldMode);
    ::SetTextColor(hdc, oldColour);
    // The old font must go back before the local CFont is destroyed at the end of the function, or
    // the font would be deleted while still selected.
    if (oldFont) ::SelectObject(hdc, oldFont);
}

// ---------------------------------------------------------------- list button

xToolbarListButton::xToolbarListButton() = default;

xToolbarListButton::xToolbarListButton(xBtnInfo* info) : xToolbarButton(info, 0)
{
}

zSize xToolbarListButton::CalcButtonSize(panel_mode mode)
{
    m_panelMode = mode;
    // The mode is stored but does not affect the size; zPixel scales both numbers.
    SetButtonSize(zPixel(400), zPixel(78));
    return m_size;
}

void xToolbarListButton::DrawButton(CDC* dc, const RECT* clip, int)
{
    if (!dc || xpanel::Misses(m_rect, clip) || m_rect.Width() <= 0 || m_rect.Height() <= 0) return;
    // The brush colours a thin frame along the inside of m_rect. The paint state is ignored and
    // the base drawing is not called, so hover, pressed and disabled look the same.
    HBRUSH frame = ::CreateSolidBrush(RGB(204, 204, 204));
    if (!frame) return;
    ::FrameRect(dc->GetSafeHdc(), &m_rect, frame);
    ::DeleteObject(frame);
}
