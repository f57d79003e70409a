// The simple toolbar's sizing and layout: explicit lines of small buttons.
#include "ui/controls/xsimpletoolbar.h"

#include <algorithm>
#include <afxgdi.h>
#include "base/zsystem.h"
#include "ui/controls/xvisualmanager.h"

namespace
{
// Either break flag makes a button open a new line, and only kGapBreak puts a zPixel(10) gap above
// it. CalcSize and RecalcLayout must read the two alike, or the measured height no longer fits the
// placed lines.
const DWORD kLarge = 0x2, kLineBreak = 0x100, kGapBreak = 0x200;
} // namespace

xSimpleToolbar::xSimpleToolbar(panel_mode mode) : m_nPanelMode(mode)
{
}

xSimpleToolbar::~xSimpleToolbar() = default;

ZOBJECT_IDENTITY(xSimpleToolbar, xToolbarPanel)

void xSimpleToolbar::DoPaint(CDC* dc, const RECT* clip, DWORD flags)
{
    xToolbarPanel::DoPaint(dc, clip, flags);
}

// Keeps the current line's size apart from the totals and folds it in when a break or the end of
// the chain closes the line. If zPixel(2) gives 2, a line opened by a 20 wide button with another
// beside it measures 20 + (20 + 2) = 42.
zSize xSimpleToolbar::CalcSize(int, int, DWORD)
{
    const int g = zPixel(2);
    int width = 0, height = 0, lineW = 0, lineH = 0;
    for (xToolbarButton* b = m_pFirstButton; b; b = b->GetNextButton())
    {
        // Set before the measuring, so that the size is the small one without text. RecalcLayout
        // measures again but sets neither, so it relies on this state.
        b->SetHideText(TRUE);
        b->ModifyFlags(kLarge, 0);
        const zSize s = b->CalcButtonSize(m_nPanelMode);
        if (b->GetFlags() & (kGapBreak | kLineBreak))
        {
            // The button closes the line before it and opens the next.
            width = std::max(width, lineW);
            height += lineH + ((b->GetFlags() & kGapBreak) ? zPixel(10) : 0);
            lineW = s.cx;
            lineH = s.cy;
        }
        else
        {
            lineW += s.cx + g;
            lineH = std::max(lineH, (int)s.cy);
        }
    }
    width = std::max(width, lineW);
    height += lineH;
    if (width == 0) width = height = zPixel(24);
    height += m_nUnderSpace;
    // The base's placement takes the whole size, margins included.
    m_szMin = zSize(width + m_nLeft + m_nRight, height + m_nTop + m_nBottom);
    return m_szMin;
}

zRect xSimpleToolbar::RecalcLayout(zRect bounds, DWORD flags)
{
    // The panel base is called directly, not through xToolbarPanel, and it comes first because the
    // inside rectangle must be read from the new place.
    const zRect rest = xBaseControlPanel::RecalcLayout(bounds, flags);
    const zRect inside = GetInsiteRect();
    const int sepH = xVisualManager::GetInstance()->GetMetrics(14, 0) + zPixel(2);
    const int sepW = sepH / 4;
    const int g = zPixel(2);
    int x = 0, lineH = 0, y = inside.top;
    for (xToolbarButton* b = m_pFirstButton; b; b = b->GetNextButton())
    {
        if (!b->IsVisible()) continue;
        if (b->IsSeparator())
        {
            // A separator advances x by its own width alone and leaves the line height as it was.
            // A metric of 22 with 2 from zPixel(2) makes it 24 high and 6 wide.
            b->SetRect(inside.left + x, y, sepW, sepH);
            x += sepW;
            continue;
        }
        const zSize s = b->CalcButtonSize(m_nPanelMode);
        if (b->GetFlags() & (kGapBreak | kLineBreak))
        {
            // On a first button lineH is still 0, so a plain break leaves y alone and a gap break
            // moves it by the gap only, as in CalcSize.
            y += lineH + ((b->GetFlags() & kGapBreak) ? zPixel(10) : 0);
            x = 0;
            lineH = 0;
        }
        // A wide button spans the inside width from where it stands.
        const int w = b->isKindOf(u"xWideButton") ? (int)(inside.right - inside.left) : (int)s.cx;
        b->SetRect(inside.left + x, y, w, s.cy);
        x += s.cx + g;
        lineH = std::max(lineH, (int)s.cy);
    }
    return rest;
}

xxControlGroup::xxControlGroup(xBtnInfo* info, BOOL autoDelete) : xToolbarPanel(info, autoDelete)
{
    SetBarAlignment(0x2000);
}

xxControlGroup::~xxControlGroup() = default;

void xxControlGroup::DoPaint(CDC* dc, const RECT* clip, DWORD flags)
{
    if (!m_bVisible) return;
    const zRect inside = GetInsiteRect();
    zRect drawn;
    if (!clip || !drawn.IntersectRect(&inside, clip)) return;
    // The region is in device coordinates, the rectangles in the context's logical ones.
    POINT org{};
    ::GetViewportOrgEx(dc->GetSafeHdc(), &org);
    drawn.OffsetRect(org.x, org.y);
    const int saved = dc->SaveDC();
    HRGN region = ::CreateRectRgnIndirect(&drawn);
    // The context works on a copy of the region, so the handle is still ours to delete; RestoreDC
    // brings back the caller's clipping.
    dc->SelectClipRgn(region);
    xToolbarPanel::DoPaint(dc, clip, flags);
    dc->RestoreDC(saved);
    ::DeleteObject(region);
}

zSize xxControlGroup::CalcSize(int cx, int, DWORD)
{
    if (!m_bVisible)
    {
        m_szMin = zSize(0, 0);
        return m_szMin;
    }
    const int W = cx - m_nLeft - m_nRight;
    int width = 0, height = 0;
    if (GetLayoutType() == 0x100)
    {
        int lineW = 0, lineH = 0, total = 0;
        for (xToolbarButton* b = m_pFirstButton; b; b = b->GetNext())
        {
            const zSize s = b->CalcButtonSize((panel_mode)0);
            // A line that has some height wraps when the next button does not fit; an empty line
            // takes its button however wide. With W at 100, three buttons of 40 by 20 wrap after
            // the second and give 20 + 20 = 40.
            if (lineH != 0 && (W < lineW + s.cx || b->IsSeparator()))
            {
                total += lineH;
                lineW = lineH = 0;
            }
            if (b->IsSeparator())
                total += s.cy;
            else
            {
                lineW += s.cx;
                lineH = std::max(lineH, (int)s.cy);
            }
        }
        width = W;
        height = total + lineH;
    }
    else
    {
        int sumW = 0, sumH = 0;
        for (xToolbarButton* b = m_pFirstButton; b; b = b->GetNext())
        {
            const zSize s = b->CalcButtonSize((panel_mode)0);
            sumW += s.cx;
            sumH += s.cy;
        }
        width = (m_dwBarStyle & 0xA000) ? W : sumW;
        height = sumH;
    }
    // Zero counts as a fixed value; only a negative one leaves the computed size. The margins come
    // on top: a fixed width of 100 with margins of 4 and 4 gives 108.
    if (m_nFixedWidth >= 0) width = m_nFixedWidth;
    if (m_nFixedHeight >= 0) height = m_nFixedHeight;
    m_szMin = zSize(width + m_nLeft + m_nRight, height + m_nTop + m_nBottom);
    return m_szMin;
}

namespace
{
// Places the buttons of one flowing line, from first up to (not including) end.
int PlaceLine(xToolbarButton* first, xToolbarButton* end, int left, int y, int lineH)
{
    int x = left;
    for (xToolbarButton* b = first; b && b != end; b = b->GetNext())
    {
        const int w = b->GetSize().cx;
        // Each button is stretched to the line's height, so this can run only once the tallest
        // button of the line is known.
        b->SetRect(x, y, w, lineH);
        x += w;
    }
    return y + lineH;
}
} // namespace

zRect xxControlGroup::RecalcLayout(zRect bounds, DWORD)
{
    if (!m_bVisible)
    {
        m_rect.SetRectEmpty();
        return bounds;
    }
    // Measures the buttons before the GetSize calls below read their sizes.
    const zSize size = CalcSize(bounds.Width(), bounds.Height(), 0);
    m_rect = bounds;
    const DWORD align = GetBarAlignment();
    // Right and bottom alignment hang the panel from the far edge: bounds of 0 to 300 and a width
    // of 80 give 220 to 300, and the returned bounds end at 220.
    if (align == 0x4000) m_rect.left = bounds.right - size.cx;
    if (align == 0x8000) m_rect.top = bounds.bottom - size.cy;
    m_rect.right = m_rect.left + size.cx;
    m_rect.bottom = m_rect.top + size.cy;
    switch (align)
    {
    case 0:
    case 0x2000: bounds.top = std::max(bounds.top, m_rect.bottom); break;
    case 0x1000: bounds.left = std::max(bounds.left, m_rect.right); break;
    case 0x4000: bounds.right = std::min(bounds.right, m_rect.left); break;
    case 0x8000: bounds.bottom = std::min(bounds.bottom, m_rect.top); break;
    default: break;
    }

    const zRect inside = GetInsiteRect();
    const int L = inside.left, T = inside.top, R = inside.right;
    if (GetLayoutType() == 0x100)
    {
        int x = L, y = T, lineH = 0;
        // A line's buttons are only gathered from lineFirst on and placed together when the line
        // closes, because its height is not known earlier.
        xToolbarButton* lineFirst = m_pFirstButton;
        for (xToolbarButton* b = m_pFirstButton; b; b = b->GetNext())
        {
            const zSize s = b->GetSize();
            if (lineH != 0 && (R - x < s.cx || b->IsSeparator()))
            {
                y = PlaceLine(lineFirst, b, L, y, lineH);
                x = L;
                lineH = 0;
                lineFirst = b;
            }
            if (b->IsSeparator())
            {
                b->SetRect(x, y, R - L, s.cy);
                y += s.cy;
                lineFirst = b->GetNext();
            }
            else
            {
                lineH = std::max(lineH, (int)s.cy);
                x += s.cx;
            }
        }
        // Nothing follows the last line to close it. After a trailing separator lineFirst is null
        // and no button is placed.
        PlaceLine(lineFirst, nullptr, L, y, lineH);
    }
    else
    {
        int y = T;
        for (xToolbarButton* b = m_pFirstButton; b; b = b->GetNext())
        {
            const int h = b->GetSize().cy;
            b->SetRect(L, y, R - L, h);
            y += h;
        }
    }
    return bounds;
}
