// The page background dialog's brush styles window.
#include "app/dialogs/shape/epwndbrushstyles.h"
#include "app/dialogs/controls/epareapaint.h"

#include <algorithm>

#include "app/dialogs/shape/epbrushimage.h"
#include "app/dialogs/shape/epropframe.h"
#include "base/zsystem.h"
#include "document/canvas/esimage.h"
#include "document/core/epcolor.h"
#include "document/core/esbrushinfo.h"
#include "document/core/esdtimg.h"
#include "document/core/eshelper.h"
#include "document/style/escolorscheme.h"
#include "graphics/render/gdc.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualcontrol.h"

namespace
{
constexpr int kStylesOrigin = 7;
constexpr int kStylesGap = 8;
constexpr int kStylesVariants = 10;
// The ten variants stand as four in the upper row and six in the lower, and the cell width is
// worked out for those six columns.
constexpr int kStylesFirstRow = 4;
// The kinds' samples are drawn in one fixed colour.
constexpr DWORD kStylesSampleColour = 0xFF1F487D;

struct StylesKindAttrib
{
    int mode, contrast, brightness;
};
// Indexed by kind - 3, so the rows belong to kinds 3, 4 and 5 in that order. The mode is ORed into
// flag bits that ApplyKindAttrib has just cleared and must stay within them.
constexpr StylesKindAttrib kStylesKindAttribs[3] = {{1, 0x33, 0x59}, {2, 0x33, 0xA6}, {0, 0x80, 0x80}};

UINT StylesCaption(int kind)
{
    return kind == 5 ? IDS_EPSTYLES_LAST : IDS_EPSTYLES_SOLID + (UINT)kind;
}
} // namespace

// Start values until SetColorScheme first runs. As they are static, a call on one window changes
// the cell layout of the others too, without repainting them.
int epWndBrushStyles::s_nCellW = 60;
int epWndBrushStyles::s_nCellH = 40;

BEGIN_MESSAGE_MAP(epWndBrushStyles, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

epWndBrushStyles::~epWndBrushStyles()
{
    delete m_pSample;
}

BOOL epWndBrushStyles::Create(const RECT& rect, CWnd* parent, UINT id)
{
    LPCWSTR cls = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    return CreateEx(0, cls, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, parent, id);
}

void epWndBrushStyles::SetColorScheme(esColorScheme* scheme)
{
    m_pScheme = scheme;
    RECT client{};
    if (m_hWnd) GetClientRect(&client);
    // The 49 pixels are the origin of 7, five gaps of 8 and 2 left over at the right. A client
    // width of 409 gives cells of 60 by 40. Without a window the width counts as 0 and both sizes
    // end at 1, so call this once the window has its final size.
    s_nCellW = std::max(1, (int)(client.right - client.left - 49) / 6);
    s_nCellH = std::max(1, s_nCellW * 4 / 6);
    if (m_hWnd) Invalidate(FALSE);
}

void epWndBrushStyles::SetImageBrush(const esBrushInfo* brush)
{
    // The old sample goes before the brush is read, so the argument must not be the pointer that
    // GetSample() returned.
    delete m_pSample;
    m_pSample = nullptr;
    esDtImg* image = nullptr;
    if (brush && brush->m_byType == ES_BRUSH_PICTURE) image = brush->GetImage1();
    if (brush && brush->m_byType == ES_BRUSH_TEXTURE) image = brush->GetImage2();
    // An image whose kind is not 1 is first drawn into a bitmap of 72 by 54 scaled pixels. If no
    // bitmap results, image becomes null and the brush is treated as having no picture.
    if (image && image->GetKind() != 1)
    {
        esImage metafile(image);
        Gdiplus::Bitmap* bitmap = metafile.MakeBitmap(zPixel(72), zPixel(54));
        image = bitmap ? esDtImg::FromImage(bitmap) : nullptr;
    }
    // The list is either 0 to 2 or 0 to 5, so an index in it equals the kind stored there.
    // m_nCurrent is such an index; without a picture a current 5 falls back to 2.
    m_kinds = {0, 1, 2};
    if (image)
    {
        m_pSample = new esBrushInfo(image);
        m_pSample->m_dwImgAdjust[0] = brush->m_dwImgAdjust[0];
        m_pSample->m_dwImgAdjust[1] = brush->m_dwImgAdjust[1];
        m_kinds.insert(m_kinds.end(), {3, 4, 5});
        m_nCurrent = 5;
    }
    else if (m_nCurrent >= (int)m_kinds.size())
        m_nCurrent = (int)m_kinds.size() - 1;
    if (m_hWnd) Invalidate(FALSE);
}

void epWndBrushStyles::SetCurrentKind(int kind)
{
    if (kind < 0 || kind >= (int)m_kinds.size() || kind == m_nCurrent) return;
    m_nCurrent = kind;
    if (m_hWnd) Invalidate(FALSE);
}

void epWndBrushStyles::ApplyKindAttrib(ES_IMAGE_ATTRIB& a, int kind, DWORD colour, int swap)
{
    if (kind < 3 || kind > 5) return;
    const StylesKindAttrib& k = kStylesKindAttribs[kind - 3];
    a.color = colour;
    // The low five bits are replaced and the higher ones kept: flags 0x115 with kind 3 and a
    // swapped scheme become 0x100, then 0x109. Contrast and brightness are set after this.
    a.flags = (a.flags & ~0x1Fu) | (DWORD)k.mode | (swap ? 0x8u : 0u);
    epImgSetContrast(a, k.contrast);
    epImgSetBrightness(a, k.brightness);
}

void epWndBrushStyles::MakeVariant(int kind, DWORD colour, esBrushInfo& out) const
{
    if (kind >= 3)
    {
        // Picture kinds start from a copy of the sample, so whatever the colouring does not touch
        // comes from the background's own brush.
        if (m_pSample) m_pSample->CopyTo(&out);
        ES_IMAGE_ATTRIB a;
        // The brush keeps the attribute as two words, flags in [0] and colour in [1]. They are
        // unpacked for ApplyKindAttrib and packed again afterwards.
        a.flags = out.m_dwImgAdjust[0];
        a.color = out.m_dwImgAdjust[1];
        ApplyKindAttrib(a, kind, colour, m_pScheme && m_pScheme->IsSwap());
        out.m_dwImgAdjust[0] = a.flags;
        out.m_dwImgAdjust[1] = a.color;
        out.m_byAlpha = 255;
        return;
    }
    out.Clear();
    if (kind == 0)
    {
        out.m_byType = ES_BRUSH_SOLID;
        out.m_crSolid = colour;
    }
    else
        out.InitAsSpotlight(colour, m_pScheme, kind == 1, TRUE);
    out.m_byAlpha = 255;
    out.NormalMasks(1);
}

RECT epWndBrushStyles::GetKindCell(int i)
{
    // With cells 60 wide, index 2 starts at 7 + 2 * 68 = 143 and ends at 203.
    const int x = kStylesOrigin + i * (s_nCellW + kStylesGap);
    return RECT{x, kStylesOrigin, x + s_nCellW, kStylesOrigin + s_nCellH};
}

RECT epWndBrushStyles::GetVariantCell(int v)
{
    // Leaves room for the kind row and its captions. With cells 40 high this is 33 + 22 = 55 plus
    // the button height.
    const int y0 = s_nCellH * 5 / 6 + xVisualControl::GetButtonHeight(0) + 22;
    const int row = v < kStylesFirstRow ? 0 : 1;
    // Variant 3 is the last of the upper row; variant 4 starts the lower row at column 0 and
    // variant 9 ends it at column 5.
    const int column = v < kStylesFirstRow ? v : v - kStylesFirstRow;
    const int x = kStylesOrigin + column * (s_nCellW + kStylesGap);
    const int y = row == 0 ? y0 : y0 + s_nCellH + kStylesGap;
    return RECT{x, y, x + s_nCellW, y + s_nCellH};
}

int epWndBrushStyles::HitTest(POINT pt) const
{
    const auto inside = [&](const RECT& r) { return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom; };
    // The current kind's cell answers -1, so it gets no hover frame and a click on it does
    // nothing. Kind indexes stay far below 256, which lets callers tell the two sorts of hit apart
    // by that limit.
    for (int i = 0; i < (int)m_kinds.size(); ++i)
        if (inside(GetKindCell(i))) return i == m_nCurrent ? -1 : i;
    for (int v = 0; v < kStylesVariants; ++v)
        if (inside(GetVariantCell(v))) return 256 + v;
    return -1;
}

RECT epWndBrushStyles::ItemRect(int item) const
{
    // Expects an item from HitTest that is not -1; DrawHover filters out negative ones.
    RECT r = item >= 256 ? GetVariantCell(item - 256) : GetKindCell(item);
    const int d = zPixel(3);
    return RECT{r.left - d, r.top - d, r.right + d, r.bottom + d};
}

void epWndBrushStyles::DrawSample(CDC* dc, const RECT& r, int kind, DWORD colour)
{
    esBrushInfo fill;
    MakeVariant(kind, colour, fill);
    eg_gui::GDC gdc(dc->GetSafeHdc());
    RECT area = r;
    // Without a scheme of its own the window fills with the active one, so the kind samples can be
    // drawn before SetColorScheme is called.
    esColorScheme* scheme = m_pScheme ? m_pScheme : esColorScheme::GetActiveColorScheme();
    fill.FillRectEx(&gdc, &area, scheme);
    epFrameIn(dc->GetSafeHdc(), r, ::GetSysColor(COLOR_BTNSHADOW));
    const RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    epFrameIn(dc->GetSafeHdc(), inner, RGB(255, 255, 255));
}

BOOL epWndBrushStyles::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased, because Paint fills the whole client area in memory and
    // copies it over at once. Erasing here would flicker.
    return TRUE;
}

void epWndBrushStyles::OnPaint()
{
    CPaintDC dc(this);
    Paint(&dc);
}

void epWndBrushStyles::Paint(CDC* dc)
{
    RECT client{};
    GetClientRect(&client);
    xMemDC mem(dc, &client);
    mem.FillBack(::GetSysColor(COLOR_WINDOW));
    // The captions in the dialog's font.
    HFONT font = GetParent() ? (HFONT)::SendMessageW(GetParent()->GetSafeHwnd(), WM_GETFONT, 0, 0) : nullptr;
    HGDIOBJ oldFont = font ? ::SelectObject(mem.GetSafeHdc(), font) : nullptr;
    for (int i = 0; i < (int)m_kinds.size(); ++i)
    {
        RECT box = GetKindCell(i);
        RECT cell{box.left + 5, box.top + 6, box.right - 5, box.bottom};
        if (i == m_nCurrent)
        {
            // At a scale where zPixel(5) is 5, growing undoes the inset of 5 at the sides and 6 at
            // the top, so the current kind's sample fills its whole cell while the others look
            // smaller.
            const int grow = zPixel(5);
            cell = RECT{cell.left - grow, cell.top - grow - 1, cell.right + grow, cell.bottom};
        }
        DrawSample(&mem, cell, m_kinds[(size_t)i], kStylesSampleColour);
        const zwstr caption(esHelper::LoadAppString((WORD)StylesCaption(m_kinds[(size_t)i])));
        RECT band{box.left - 5, box.bottom, box.right + 5, box.bottom + 16 + 2};
        mem.SetBkMode(TRANSPARENT);
        mem.SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
        ::DrawTextW(mem.GetSafeHdc(), caption.GetString(), -1, &band, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    }
    // The font belongs to the parent dialog, so the earlier one is selected back before the memory
    // DC is finished with.
    if (oldFont) ::SelectObject(mem.GetSafeHdc(), oldFont);
    RECT band{client.left + 2, GetVariantCell(0).top - 10, client.right - 2, client.bottom - 2};
    const DWORD face = epGetFaceColor(::GetSysColor(COLOR_WINDOW), 95);
    mem.FillSolidRect(&band, face);
    // Drawn after the band, which would otherwise cover them. The colours run from 0xFF01 for
    // variant 0 to 0xFF0A for variant 9; with no scheme the band stays empty.
    if (m_pScheme)
        for (int v = 0; v < kStylesVariants; ++v)
            DrawSample(&mem, GetVariantCell(v), m_kinds[(size_t)m_nCurrent], 0xFF01u + (DWORD)v);
    // The border below is drawn straight on the target DC and therefore has to follow this copy,
    // which would overwrite it.
    mem.EndPaint(SRCCOPY);
    if (!xVisualControl::DrawBoxBody(dc->GetSafeHdc(), zRect(client.left, client.top, client.right, client.bottom), 0))
        dc->Draw3dRect(&client, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    // The repaint has wiped the inverted hover frame. If the item were still remembered, the next
    // mouse move would draw a frame there while trying to remove one.
    m_nHovered = -1;
}

void epWndBrushStyles::DrawHover(int item)
{
    if (item < 0 || !m_hWnd) return;
    CClientDC dc(this);
    HDC hdc = dc.GetSafeHdc();
    // A black pen with R2_NOTXORPEN inverts the pixels below it, so a second call with the same
    // item restores them. Callers must therefore pair the calls exactly.
    epRopFrame(hdc, ItemRect(item), R2_NOTXORPEN, RGB(0, 0, 0));
}

void epWndBrushStyles::OnMouseMove(UINT flags, CPoint point)
{
    CWnd::OnMouseMove(flags, point);
    RECT client{};
    GetClientRect(&client);
    const bool inside = point.x >= client.left && point.x < client.right && point.y >= client.top && point.y < client.bottom;
    // Moves from outside the client area arrive here because of the capture taken below. They
    // remove the frame and give the mouse back.
    if (!inside)
    {
        DrawHover(m_nHovered);
        m_nHovered = -1;
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
        return;
    }
    if (::GetCapture() != m_hWnd) SetCapture();
    const int hit = HitTest(point);
    // Drawing again for the same item would erase its frame.
    if (hit == m_nHovered) return;
    DrawHover(m_nHovered);
    m_nHovered = hit;
    DrawHover(m_nHovered);
}

void epWndBrushStyles::OnLButtonDown(UINT flags, CPoint point)
{
    CWnd::OnLButtonDown(flags, point);
    SetFocus();
    const int hit = HitTest(point);
    if (hit >= 256)
    {
        // Kind 2 with variant 3 is sent as 2 * 256 + 3 = 515. A parent that is not an xDialog is
        // told nothing.
        if (auto* dialog = dynamic_cast<xDialog*>(GetParent()))
            dialog->OnChangeNotify(0, (long)(m_nCurrent * 256 + (hit - 256)));
    }
    else if (hit >= 0)
        SetCurrentKind(hit);
}
