/*
 * Implements the buttons of a form page: captions that can fold a group, page previews, file rows,
 * push buttons and separator lines. CalcButtonSize measures a button, SetRect places it, and
 * DrawButton paints from the stored rectangles, so these three have to agree on borders and text
 * heights. A click enters at OnButtonClicked, which looks for the nearest xxForm among the
 * parents; the button's OnBtnClick may then store its choice in the form before the command is
 * sent. Several colours are a DWORD holding either a palette index or, with bit 0x1000000 set, a
 * literal RGB value.
 */
#include "base/znocopy.h"
#include "ui/controls/xformbuttons.h"
#include <algorithm>
#include <cstdlib>
#include <gdiplus.h>
#include "document/core/eshelper.h"
#include "ui/controls/xform.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xbitmap.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xpanel_internal.h"
#include "ui/frame/xtoolbarpanel.h"

namespace
{
// The regular interface font at the size-0 height.
void RegularFont(LOGFONTW* lf)
{
    *lf = LOGFONTW{};
    globalData.uiFont.GetLogFont(lf);
    // A negative height asks GDI for the character height rather than the cell height, which would
    // include the internal leading.
    lf->lfHeight = -xVisualManager::GetFontSize(0);
}

// Selects a font, a text colour and the transparent mode for the scope.
class TextScope
{
public:
    TextScope(CDC* dc, const LOGFONTW& lf, COLORREF color) : m_hdc(dc->GetSafeHdc())
    {
        // If the font cannot be created, m_oldFont stays null and the text is drawn in whatever
        // font the context already has.
        if (m_font.CreateFontIndirect(&lf)) m_oldFont = ::SelectObject(m_hdc, m_font.GetSafeHandle());
        m_oldColor = ::SetTextColor(m_hdc, color);
        m_oldMode = ::SetBkMode(m_hdc, TRANSPARENT);
    }
    // This body runs before m_font is destroyed, so the font is out of the context when it is
    // deleted; GDI does not delete a font that is still selected.
    ~TextScope()
    {
        ::SetBkMode(m_hdc, m_oldMode);
        ::SetTextColor(m_hdc, m_oldColor);
        if (m_oldFont) ::SelectObject(m_hdc, m_oldFont);
    }
    // A copy would restore the context twice.
    Z_NO_COPY(TextScope);
    HDC hdc() const { return m_hdc; }

private:
    HDC m_hdc;
    CFont m_font;
    HGDIOBJ m_oldFont = nullptr;
    COLORREF m_oldColor = 0;
    int m_oldMode = 0;
};

void Text(HDC hdc, const zwstr& text, zRect rect, UINT format)
{
    if (text.IsEmpty()) return;
    ::DrawTextW(hdc, (const WCHAR*)text, text.GetLength(), &rect, format);
}

// The extent of a text in the font, measured in a screen context.
zSize Extent(const LOGFONTW& lf, const zwstr& text)
{
    // Measuring needs no target window, so this also works before the button's panel has one. The
    // context has to be released on the way out.
    HDC screen = ::GetDC(nullptr);
    CFont font;
    HGDIOBJ old = font.CreateFontIndirect(&lf) ? ::SelectObject(screen, font.GetSafeHandle()) : nullptr;
    SIZE size{0, 0};
    if (!text.IsEmpty()) ::GetTextExtentPoint32W(screen, (const WCHAR*)text, text.GetLength(), &size);
    else
    {
        // An empty text has no width but keeps a line's height, so a file button with an empty
        // path still measures as two lines.
        TEXTMETRICW tm{};
        ::GetTextMetricsW(screen, &tm);
        size.cy = tm.tmHeight;
    }
    // Deselect before the font's destructor runs at the end of the function.
    if (old) ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);
    return zSize(size.cx, size.cy);
}
} // namespace

// ---------------------------------------------------------------- xxButton

xBtnInfo xxButton::m_btninfo;

xxButton::xxButton(UINT id, DWORD style) : xToolbarButton(&m_btninfo, style), m_nID(id) {}

ZOBJECT_IDENTITY(xxButton, xToolbarButton)

void xxButton::SetBoders(int left, int top, int right, int bottom)
{
    m_nBorderLeft = left;
    m_nBorderTop = top;
    m_nBorderRight = right;
    m_nBorderBottom = bottom;
}

zRect xxButton::GetInsideRect() const
{
    zRect r = m_rect;
    r.DeflateRect(m_nBorderLeft, m_nBorderTop, m_nBorderRight, m_nBorderBottom);
    return r;
}

BOOL xxButton::OnButtonClicked(xToolbarPanel* panel)
{
    // Id 0 means no action, as with xxSprator. A caption therefore needs a nonzero id, and a form
    // above it, to fold its group by a click.
    if (m_nID == 0) return FALSE;
    for (xBaseControlPanel* p = panel; p; p = p->GetParent())
        if (p->isKindOf(xxForm::ID()))
        {
            OnBtnClick(static_cast<xxForm*>(p));
            // Stops at the innermost form, so an enclosing form does not get the same click.
            break;
        }
    // The result is FALSE whether or not a form was found, so it says nothing about the click
    // having been handled.
    return FALSE;
}

void xxButton::OnBtnClick(xxForm* form)
{
    if (form) form->OnCommand(this, m_nID);
}

COLORREF xxButton::ResolveColor(DWORD color)
{
    // 0x10000FF is the literal colour 0x0000FF, which is red in a COLORREF; 0x27 has no flag and
    // is palette index 39. Bits above the flag are dropped in both cases, so a caption's bold and
    // italic bits do no harm here.
    if (color & 0x1000000) return color & 0xFFFFFF;
    return xVisualManager::GetInstance()->GetColor((int)(color & 0xFFFFFF));
}

void xxButton::DrawFace(CDC* dc, int colorIndex, int state)
{
    xVisualManager* vm = xVisualManager::GetInstance();
    // The button's permanent style flags are merged with the momentary state, so the visual
    // manager sees both in one value.
    const int look = (int)((DWORD)state | m_dwFlags);
    if (colorIndex == 18) vm->DrawMainMenuItemButton(dc, m_rect, (DWORD)look);
    else vm->OnDrawToolbarButton(dc, nullptr, m_rect, look);
}

// ---------------------------------------------------------------- xxCaptionButton

xxCaptionButton::xxCaptionButton(UINT id, const WCHAR* text, int height, DWORD format)
    : xxButton(id, 0), m_strText(text ? text : u""), m_nFormat(format | DT_END_ELLIPSIS), m_nHeight(height)
{
}

ZOBJECT_IDENTITY(xxCaptionButton, xxButton)

void xxCaptionButton::SetFontInfo(DWORD color, BOOL bold, BOOL italic)
{
    // Packs everything into one DWORD: the low 25 bits are the colour with its literal flag, then
    // one bit for bold and one for italic. Index 11 in bold becomes 0x200000B.
    m_dwFont = (color & 0x1FFFFFF) | (bold ? 0x2000000 : 0) | (italic ? 0x4000000 : 0);
}

void xxCaptionButton::get_log_font(LOGFONTW* lf)
{
    *lf = LOGFONTW{};
    globalData.uiFont.GetLogFont(lf);
    // The height's sign also chooses the renderer in DrawButton: above zero GDI draws the text,
    // otherwise GDI+ does. Zero additionally switches to Arial at the size-4 height.
    if (m_nHeight != 0) lf->lfHeight = -std::abs(m_nHeight);
    else
    {
        const WCHAR face[] = u"Arial";
        // Six characters: the five letters and the terminating null.
        std::copy(face, face + 6, lf->lfFaceName);
        lf->lfCharSet = DEFAULT_CHARSET;
        lf->lfHeight = -xVisualManager::GetFontSize(4);
    }
    if (m_dwFont & 0x2000000) lf->lfWeight = FW_BOLD;
    if (m_dwFont & 0x4000000) lf->lfItalic = TRUE;
}

zSize xxCaptionButton::CalcButtonSize(panel_mode mode)
{
    SetPanelMode(mode);
    LOGFONTW lf;
    get_log_font(&lf);
    const int h = std::abs((int)lf.lfHeight);
    zSize content(0, 0);
    if (!m_strText.IsEmpty())
    {
        content = Extent(lf, m_strText);
        // One font height of slack beside the text. At height 16, a text of 80 by 18 measures 96
        // by 18, and a group adds 32 for the box, giving 128 before the borders.
        content.cx += h;
    }
    zSize size(content.cx + m_nBorderLeft + m_nBorderRight, content.cy + m_nBorderTop + m_nBorderBottom);
    if (m_pGroup) size.cx += 2 * h; // the expand box
    m_size = size;
    return m_size;
}

void xxCaptionButton::SetRect(int x, int y, int cx, int cy)
{
    // Copied before the base call so that the cap rests on CalcButtonSize's result. A caption is
    // never stretched: measured at 128 and offered 600, it stays 128 wide.
    const zSize measure = m_size;
    xxButton::SetRect(x, y, std::min<int>(cx, measure.cx), std::min<int>(cy, measure.cy));
}

BOOL xxCaptionButton::OnSetCursor(int hitCode)
{
    // A caption without a group does nothing when clicked, so it does not show the hand either.
    if (!m_pGroup || hitCode != 7) return FALSE;
    ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
    return TRUE;
}

void xxCaptionButton::OnBtnClick(xxForm*)
{
    // The caption opens or closes its group; the form is not told.
    if (m_pGroup) m_pGroup->ShowBar(!m_pGroup->IsBarVisible(), TRUE);
}

void xxCaptionButton::DrawButton(CDC* dc, const RECT* clip, int)
{
    if (!dc || xpanel::Misses(m_rect, clip)) return;
    const COLORREF color = ResolveColor(m_dwFont);
    LOGFONTW lf;
    get_log_font(&lf);
    zRect r = GetInsideRect();
    const HDC hdc = dc->GetSafeHdc();
    if (m_pGroup)
    {
        // Rounded to an odd size so that the sign has a true middle pixel: font heights 16 and 17
        // both give 15.
        const int f = (std::abs((int)lf.lfHeight) / 2) * 2 - 1;
        zRect box(r.left, r.top + (r.Height() - f) / 2, r.left + f, r.top + (r.Height() - f) / 2 + f);
        HBRUSH brush = ::CreateSolidBrush(color);
        zRect frame = box;
        // The border is built from nested one-pixel frames, each one pixel further in, because
        // FrameRect draws a single pixel with this brush.
        for (int i = 0; i < zPixel(1) + 1; ++i)
        {
            ::FrameRect(hdc, &frame, brush);
            frame.DeflateRect(1, 1);
        }
        ::DeleteObject(brush);
        zRect sign = box;
        // With f = 15 the sign is inset by 3 on each side, leaving 9 pixels for the strokes.
        sign.DeflateRect(f / 5, f / 5);
        HPEN pen = ::CreatePen(PS_SOLID, zPixel(1), color);
        HGDIOBJ oldPen = ::SelectObject(hdc, pen);
        const int cx = (sign.left + sign.right) / 2, cy = (sign.top + sign.bottom) / 2;
        ::MoveToEx(hdc, sign.left, cy, nullptr);
        ::LineTo(hdc, sign.right, cy);
        // The horizontal stroke alone is a minus for an open group; the vertical one turns it into
        // a plus when the group is closed.
        if (!m_pGroup->IsBarVisible())
        {
            ::MoveToEx(hdc, cx, sign.top, nullptr);
            ::LineTo(hdc, cx, sign.bottom);
        }
        ::SelectObject(hdc, oldPen);
        ::DeleteObject(pen);
        // The text starts a fifth of the box size after the box: 18 pixels in for a box of 15.
        r.left += f * 6 / 5;
    }
    if (m_strText.IsEmpty()) return;
    // Lets the text run half a font height past the inside edge, so one that barely fits is not
    // cut to an ellipsis.
    r.right += std::abs((int)lf.lfHeight / 2);
    if (m_nHeight > 0)
    {
        TextScope scope(dc, lf, color);
        Text(hdc, m_strText, r, m_nFormat);
        return;
    }
    // This path ignores m_nFormat; alignment comes from the StringFormat below. GDI+ must already
    // have been started by the process.
    Gdiplus::Graphics g(hdc);
    Gdiplus::Font font(hdc, &lf);
    // A COLORREF carries no alpha, so full opacity is given explicitly.
    Gdiplus::SolidBrush brush(Gdiplus::Color(255, GetRValue(color), GetGValue(color), GetBValue(color)));
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentNear);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    const Gdiplus::RectF layout((Gdiplus::REAL)r.left, (Gdiplus::REAL)r.top, (Gdiplus::REAL)r.Width(),
                                (Gdiplus::REAL)r.Height());
    g.DrawString((const WCHAR*)m_strText, m_strText.GetLength(), &font, layout, &format, &brush);
}

// ---------------------------------------------------------------- xxDocumentButton

xxDocumentButton::xxDocumentButton(UINT id, const WCHAR* title, int pageWidth, int pageHeight)
    : xxButton(id, 0), m_strTitle(title ? title : u""), m_nPageWidth(pageWidth), m_nPageHeight(pageHeight)
{
    // A provisional size until CalcButtonSize fits the page's proportions.
    m_size = zSize(db_page_width(), db_page_hegith());
    m_sizeContent = m_size;
    const int b = db_boder();
    SetBoders(b, b, b, b);
}

ZOBJECT_IDENTITY(xxDocumentButton, xxButton)

SIZE xxDocumentButton::calc_button_size(int w, int h)
{
    const int innerW = db_page_width() - 2 * db_boder();
    const int innerH = db_page_hegith() - 2 * db_boder();
    // A page without proportions fills the square rather than dividing by zero.
    if (w <= 0 || h <= 0) return SIZE{innerW, innerH};
    // Tries the full width first and falls back to the full height. In an inner area of 100 by
    // 100, a 297 by 210 page gives height 70 and fits as 100 by 70; a 210 by 297 page would need
    // 141, so it becomes 70 by 100. The products are 64-bit so that large page sizes do not
    // overflow.
    if ((long long)h * innerW / w < innerH) return SIZE{innerW, (LONG)((long long)h * innerW / w)};
    return SIZE{(LONG)((long long)w * innerH / h), innerH};
}

zSize xxDocumentButton::CalcButtonSize(panel_mode mode)
{
    SetPanelMode(mode);
    if (!IsVisible()) return zSize(0, 0);
    const SIZE fit = calc_button_size(m_nPageWidth, m_nPageHeight);
    int cx = fit.cx + m_nBorderLeft + m_nBorderRight;
    // Keeps a tall page's button at least as wide as the page is high, which leaves room for the
    // title: a fit of 70 by 100 with borders of 5 widens from 80 to 100.
    if (cx < fit.cy) cx = fit.cy;
    m_size = zSize(cx, fit.cy + m_nBorderTop + m_nBorderBottom + get_text_area_height());
    return m_size;
}

void xxDocumentButton::SetRect(int x, int y, int cx, int cy)
{
    xxButton::SetRect(x, y, cx, cy);
    if (!IsVisible()) return;
    zRect r = GetInsideRect();
    r.bottom -= get_text_area_height(); // the text area below the page
    // The same fit as in CalcButtonSize, so the page matches the space reserved for it. The
    // centred result is kept in m_rectPage, which DrawButton needs; SetRect has to run before
    // painting.
    const SIZE fit = calc_button_size(m_nPageWidth, m_nPageHeight);
    const int left = (r.left + r.right - fit.cx) / 2, top = (r.top + r.bottom - fit.cy) / 2;
    m_rectPage = zRect(left, top, left + fit.cx, top + fit.cy);
}

void xxDocumentButton::OnBtnClick(xxForm* form)
{
    if (!form) return;
    form->m_cxPage = m_nPageWidth;
    form->m_cyPage = m_nPageHeight;
    xxButton::OnBtnClick(form);
}

void xxDocumentButton::DrawButton(CDC* dc, const RECT* clip, int state)
{
    if (!dc || !IsVisible() || xpanel::Misses(m_rect, clip)) return;
    xVisualManager* vm = xVisualManager::GetInstance();
    vm->OnDrawToolbarButton(dc, nullptr, m_rect, (int)((DWORD)state | m_dwFlags));
    const HDC hdc = dc->GetSafeHdc();
    dc->FillSolidRect(&m_rectPage, RGB(255, 255, 255));
    HBRUSH frame = ::CreateSolidBrush(vm->GetColor(7));
    ::FrameRect(hdc, &m_rectPage, frame);
    ::DeleteObject(frame);

    LOGFONTW lf;
    RegularFont(&lf);
    TextScope scope(dc, lf, vm->GetColor(11));
    zRect text = GetInsideRect();
    // The strip at the bottom that SetRect kept free of the page.
    text.top = text.bottom - get_text_area_height();
    Text(hdc, m_strTitle, text, 0x8025);

    // The label band starts a quarter down the page. For a page 100 high and a text area of 20 it
    // spans 25 to 45, and the 4 pixels added above and below make it 21 to 49.
    zRect band(m_rectPage.left, m_rectPage.top + m_rectPage.Height() / 4, m_rectPage.right,
               m_rectPage.top + m_rectPage.Height() / 4 + get_text_area_height());
    band.DeflateRect(8, 0);
    band.InflateRect(0, 4);
    const BOOL other = m_nID == 104;
    // The text colour is switched while the scope is open; its destructor puts back the context's
    // original colour, not the title's.
    dc->FillSolidRect(&band, vm->GetColor(other ? 15 : 12));
    ::SetTextColor(hdc, vm->GetColor(other ? 11 : 39));
    const WCHAR* label = esHelper::LoadAppString(3806);
    if (label) Text(hdc, zwstr(label), band, 0x8025);
}

// ---------------------------------------------------------------- xxFileButton

xxFileButton::xxFileButton(UINT id, const WCHAR* name, const WCHAR* path)
    : xxButton(id, 0x2), m_strName(name ? name : u""), m_strPath(path ? path : u"")
{
}

ZOBJECT_IDENTITY(xxFileButton, xxButton)

void xxFileButton::OnBtnClick(xxForm* form)
{
    if (!form) return;
    form->m_strFile = m_strPath;
    xxButton::OnBtnClick(form);
}

zSize xxFileButton::CalcButtonSize(panel_mode mode)
{
    SetPanelMode(mode);
    LOGFONTW lf;
    RegularFont(&lf);
    const zSize name = Extent(lf, m_strName), path = Extent(lf, m_strPath);
    // The wider of the two lines plus the 32-pixel icon column that DrawButton cuts off on the
    // left. A name 120 wide and a path 200 wide give 232 before the borders.
    const int cx = std::max(name.cx, path.cx) + 32 + m_nBorderLeft + m_nBorderRight;
    const int cy = 2 * std::max(name.cy, path.cy) + m_nBorderTop + m_nBorderBottom;
    m_size = m_sizeContent = zSize(cx, cy);
    return m_size;
}

void xxFileButton::DrawButton(CDC* dc, const RECT* clip, int state)
{
    if (!dc || xpanel::Misses(m_rect, clip)) return;
    // A literal colour has no palette index, so -1 is passed, which cannot match DrawFace's menu
    // case.
    DrawFace(dc, (m_dwColor & 0x1000000) ? -1 : (int)m_dwColor, state);
    const COLORREF color = ResolveColor(m_dwColor);
    const zRect r = GetInsideRect();
    zRect icon(r.left, r.top, r.left + 32, r.bottom);
    zRect text(icon.right, r.top, r.right, r.bottom);
    int imageId = 0;
    xBitmap* bitmap = GetImage(imageId);
    if (bitmap) bitmap->DrawImageEx(dc, imageId, &icon, 0x10);
    else xformpaint::DrawDefaultFileIcon(dc, icon);

    LOGFONTW lf;
    RegularFont(&lf);
    TextScope scope(dc, lf, color);
    zRect upper = text, lower = text;
    // Both halves share one edge, so no row is lost: a height of 31 splits into 15 for the name
    // and 16 for the path.
    upper.bottom = lower.top = text.top + text.Height() / 2;
    Text(scope.hdc(), m_strName, upper, 0x8024);
    Text(scope.hdc(), m_strPath, lower, 0x8024);
}

// ---------------------------------------------------------------- xxPushButton

xxPushButton::xxPushButton(UINT id, const WCHAR* text, int color, zSize size, int tag)
    : xxButton(id, 0), m_strText(text ? text : u""), m_nTag(tag), m_nColor(color)
{
    // The size is fixed by the caller; the text is never measured, and CalcButtonSize returns this
    // value as it stands.
    m_size = m_sizeContent = size;
}

ZOBJECT_IDENTITY(xxPushButton, xxButton)

zSize xxPushButton::CalcButtonSize(panel_mode mode)
{
    SetPanelMode(mode);
    return m_size;
}

void xxPushButton::SetRect(int x, int y, int cx, int cy)
{
    xxButton::SetRect(x, y, cx, cy);
    // Here the borders are taken off m_rect itself, so face, text and frame all use m_rect
    // directly. Using GetInsideRect as well would subtract the borders twice.
    m_rect.DeflateRect(m_nBorderLeft, m_nBorderTop, m_nBorderRight, m_nBorderBottom);
}

void xxPushButton::DrawButton(CDC* dc, const RECT* clip, int state)
{
    if (!dc || xpanel::Misses(m_rect, clip)) return;
    DrawFace(dc, m_nColor, state);
    const COLORREF color = xVisualManager::GetInstance()->GetColor(m_nColor);
    LOGFONTW lf;
    RegularFont(&lf);
    {
        TextScope scope(dc, lf, color);
        Text(scope.hdc(), m_strText, m_rect, 0x8025);
    }
    HBRUSH frame = ::CreateSolidBrush(color);
    ::FrameRect(dc->GetSafeHdc(), &m_rect, frame);
    ::DeleteObject(frame);
}

// ---------------------------------------------------------------- xxSprator

xxSprator::xxSprator(int color) : xxButton(0, 0x1), m_nColor(color) {}

ZOBJECT_IDENTITY(xxSprator, xxButton)

zSize xxSprator::CalcButtonSize(panel_mode mode)
{
    SetPanelMode(mode);
    // One pixel for the line plus the borders, which thus set the space around it.
    SetButtonSize(m_nBorderLeft + m_nBorderRight + 1, m_nBorderTop + m_nBorderBottom + 1);
    return m_size;
}

void xxSprator::DrawButton(CDC* dc, const RECT* clip, int)
{
    const zRect r = GetInsideRect();
    if (!dc || xpanel::Misses(r, clip)) return;
    // The line is one pixel high at the vertical middle and as wide as the inside: a top of 10 and
    // a height of 9 put it on row 14.
    const int y = r.top + r.Height() / 2;
    zRect line(r.left, y, r.right, y + 1);
    dc->FillSolidRect(&line, xVisualManager::GetInstance()->GetColor(m_nColor));
}
