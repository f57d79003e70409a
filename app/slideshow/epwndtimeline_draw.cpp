// The animation timeline's picture: the cached ruler, names and frame grid, and the markers,
// read-outs and played rows drawn over it on every paint.
#include "app/slideshow/epwndtimeline.h"
#include "base/znocopy.h"

#include <windows.h>
#include <gdiplus.h>

#include <algorithm>
#include <cstdio>

#include "app/slideshow/epframepainter.h"
#include "base/zsystem.h"
#include "graphics/render/gdc.h"
#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/eaactslice.h"
#include "document/animation/esrole.h"
#include "document/animation/tkpr.h"
#include "document/animation/tprokpr.h"
#include "document/core/eptext.h"
#include "document/scene/elfpage.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xframebuttons.h"

namespace
{
constexpr UINT kIconStripId = 1930;
constexpr int kIconCx = 19;
constexpr int kIconCy = 18;

// The cell lengths are process-wide and may still be 0 before the program sets them. The fallback
// of 1 keeps the divisions by cell size below defined.
int CellW() { return esFramePainter::m_cxBoxWidth > 0 ? esFramePainter::m_cxBoxWidth : 1; }
int CellH() { return esFramePainter::m_cyBoxHeight > 0 ? esFramePainter::m_cyBoxHeight : 1; }
xVisualManager* VM() { return xVisualManager::GetInstance(); }

// LineTo leaves out its end point, so the pixel at (x2, y2) stays unpainted. Callers choose their
// end coordinates with that in mind.
void PenLine(CDC* dc, COLORREF colour, int x1, int y1, int x2, int y2)
{
    HPEN pen = ::CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = ::SelectObject(dc->GetSafeHdc(), pen);
    ::MoveToEx(dc->GetSafeHdc(), x1, y1, nullptr);
    ::LineTo(dc->GetSafeHdc(), x2, y2);
    ::SelectObject(dc->GetSafeHdc(), old);
    ::DeleteObject(pen);
}

void Fill(CDC* dc, const RECT& r, COLORREF colour)
{
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(dc->GetSafeHdc(), &r, brush);
    ::DeleteObject(brush);
}

// The icon strip in a memory DC for the life of the object; empty when the bitmap is missing.
class IconStrip
{
public:
    // The strip's top-left pixel gives the colour that Draw treats as transparent, so that pixel
    // must stay background. Without the bitmap the constructor returns early, and Draw and the
    // destructor then do nothing.
    explicit IconStrip(CDC* target)
    {
        m_bitmap = eg_gui::GBitmapLoader::LoadBitmapW(kIconStripId);
        if (!m_bitmap) return;
        m_dc.Attach(::CreateCompatibleDC(target->GetSafeHdc()));
        m_old = ::SelectObject(m_dc.GetSafeHdc(), m_bitmap);
        m_key = ::GetPixel(m_dc.GetSafeHdc(), 0, 0);
    }
    // The old bitmap goes back into the DC first, because GDI does not delete a bitmap that is
    // still selected. Detach takes the handle from m_dc so that its own destructor does not delete
    // the DC a second time.
    ~IconStrip()
    {
        if (!m_bitmap) return;
        ::SelectObject(m_dc.GetSafeHdc(), m_old);
        ::DeleteDC(m_dc.Detach());
        ::DeleteObject(m_bitmap);
    }
    Z_NO_COPY(IconStrip);

    CDC* dc() { return m_bitmap ? &m_dc : nullptr; }
    // Icon index with its cell's top-left corner at (x, y), centred in the scaled cell.
    void Draw(CDC* dc, int index, int x, int y)
    {
        if (!m_bitmap) return;
        // The icon itself is not scaled; only its cell is. If zPixel(19) gives 29, the 19-pixel
        // icon starts (29 - 19) / 2 = 5 pixels into the cell.
        zTransBitBlt(dc->GetSafeHdc(), x + (zPixel(kIconCx) - kIconCx) / 2, y + (zPixel(kIconCy) - kIconCy) / 2, kIconCx,
                     kIconCy, m_dc.GetSafeHdc(), index * kIconCx, 0, m_key);
    }

private:
    HBITMAP m_bitmap = nullptr;
    CDC m_dc;
    HGDIOBJ m_old = nullptr;
    COLORREF m_key = 0;
};
} // namespace

// Builds the cached layer if there is none, copies it to dc, then adds what changes from frame to
// frame: first the tint of the played rows, then the markers, which therefore stay visible on top.
// Scrolling moves the ruler and the cells inside the cached layer, so whoever changes the scroll
// position must drop the cache before calling this.
void epWndTimeLine::Draw(CDC* dc)
{
    eaActSlice* slice = GetActiveSlice();
    if (!dc || !GetSafeHwnd()) return;
    if (!slice)
    {
        // Nothing to show yet: the grid is cleared rather than left with what lay under it.
        CRect grid(m_rectGrid.left, m_rectGrid.top, m_rectGrid.right, m_rectGrid.bottom);
        if (!grid.IsRectEmpty()) xVisualManager::GetInstance()->OnFillBackground(dc, &grid, 1, 0);
        return;
    }
    const BOOL playing = slice->IsPlaying();
    UpdateInfoButtons();
    CRect client;
    GetClientRect(&client);
    // The cached area runs from the top of the client area down to the grid's bottom edge, less
    // the vertical scroll bar's width while that bar is visible.
    zRect cr(client.left, client.top, client.right, m_rectGrid.bottom);
    const int cxV = ::GetSystemMetrics(SM_CXVSCROLL);
    const BOOL vVisible = m_vScroll.GetSafeHwnd() && m_vScroll.IsWindowVisible();
    if (vVisible) cr.right -= cxV;
    if (cr.right > cr.left && cr.bottom > cr.top)
    {
        // The cache fits one exact rectangle. A resize, or the scroll bar coming or going, changes
        // cr, and a new layout may reset the grid's right edge; either way the old picture has to
        // go before the test for a missing cache below.
        if (cr != m_rectLast || m_rectGrid.right != cr.right)
        {
            DropCache();
            m_rectGrid.right = cr.right;
            m_rectLast = cr;
        }
        if (!m_pCache)
        {
            xMemDC layer(dc, &cr);
            ::IntersectClipRect(layer.GetSafeHdc(), m_rectGrid.left, m_rectGrid.top, m_rectGrid.right, m_rectGrid.bottom);
            DrawBackground(&layer, m_rectGrid);
            ::SelectClipRgn(layer.GetSafeHdc(), nullptr);
            // The bitmap passes from the layer to m_pCache, which owns it from here until the
            // cache is dropped.
            m_pCache = layer.DetachBmp();
        }
        // The cache goes straight to the target and the markers over it: the paint DC and a
        // client DC already draw into the window's backing store, which shows only when the DC
        // is released, so a second buffer would only copy the picture once more.
        if (m_pCache)
        {
            xBmpDC cache(dc, m_pCache);
            ::BitBlt(dc->GetSafeHdc(), cr.left, cr.top, cr.Width(), cr.Height(), cache.GetSafeHdc(), 0, 0, SRCCOPY);
        }
        if (playing) DrawPlayedRows(dc, m_rectGrid);
        // This x must equal the left edge of the frame area in DrawBackground, or the markers
        // would stand beside their columns.
        DrawMarkers(dc, m_rectGrid.left + m_nNameWidth + m_nGap6, m_rectGrid.bottom);
    }
    // The corner above the vertical scroll bar lies to the right of cr and so is not part of the
    // cached picture. It is drawn anew on each call, except while the slice plays.
    if (!playing && vVisible)
    {
        const RECT corner{cr.right, cr.top, cr.right + cxV, cr.top + m_nRuler};
        DrawRulerBand(dc, corner);
        VM()->OnDrawListButton(dc, zRect(corner), 0, 1);
    }
}

void epWndTimeLine::DrawHeaderButton(CDC* dc, int index, const zRect& cell, BOOL pressed)
{
    VM()->OnFillBackground(dc, &cell, 1, 0);
    DrawRulerBand(dc, RECT{cell.left, 0, cell.right, m_nRuler});
    IconStrip icons(dc);
    // The same height as in DrawBackground, so that a released button matches the cached picture
    // exactly; a pressed one sits one pixel lower.
    const int iconY = m_nRuler - zPixel(1) - zPixel(18) + 1 + (pressed ? 1 : 0);
    icons.Draw(dc, index, cell.left, iconY);
}

void epWndTimeLine::DrawRulerBand(CDC* dc, const RECT& rect)
{
    xVisualManager* vm = VM();
    Fill(dc, rect, vm->GetTBColor(26));
    Fill(dc, RECT{rect.left, rect.top, rect.right, std::min<LONG>(rect.bottom, rect.top + m_nRulerBand)}, vm->GetTBColor(25));
    // This line lies on rect.bottom, one pixel below the filled area. That is why the rows in
    // DrawBackground start at hd.bottom + 1.
    PenLine(dc, vm->GetTBColor(10), rect.left, rect.bottom, rect.right, rect.bottom);
}

// Besides drawing, this sets m_nVisibleCols and m_nVisibleRows, which the ruler, the markers, the
// played rows and the follow scrolling read. They are therefore as old as the cache, and both must
// be computed before DrawFrames and DrawRuler are called.
void epWndTimeLine::DrawBackground(CDC* dc, const zRect& g)
{
    xVisualManager* vm = VM();
    vm->OnFillBackground(dc, &g, 1, 0);
    const zRect hd(g.left, g.top, g.right, g.top + m_nRuler);
    DrawRulerBand(dc, hd);
    IconStrip icons(dc);
    const int iconY = m_nRuler - zPixel(1) - zPixel(18) + 1;
    // Icon 0 stands at the left edge. Icons 1 to 3 head the three toggle columns and use the same
    // x formula as DrawToggles, so the two must change together.
    icons.Draw(dc, 0, m_nGap3, iconY);
    for (int i = 1; i <= 3; i++)
        icons.Draw(dc, i, m_nNameWidth - m_nGap6 - 3 * m_nToggleWidth + (i - 1) * m_nToggleWidth, iconY);

    zRect f(g.left + m_nNameWidth + m_nGap6, hd.bottom + 1, g.right, g.bottom);
    // The extra column covers a partly visible one at the right edge: 100 pixels with 9-pixel
    // cells give 11 + 1 = 12. When the width divides evenly the extra column is simply clipped
    // away.
    m_nVisibleCols = std::max(0, f.Width()) / CellW() + 1;
    const int v = GetFirstRow();
    // Rounds up so that a cut-off last row counts too: 50 pixels with 18-pixel cells give 67 / 18
    // = 3. The next step limits this to the rows that exist from the first visible one on, and to
    // 0 if there are none.
    const int fit = (std::max(0, f.Height()) + CellH() - 1) / CellH();
    m_nVisibleRows = std::max(0, std::min(fit, (int)m_rows.size() - v));
    f.bottom = f.top + m_nVisibleRows * CellH() + 1;
    if (m_nVisibleRows > 0)
    {
        DrawFrames(dc, f);
        DrawRowNames(dc, icons.dc(), v, v + m_nVisibleRows - 1, zRect(g.left, f.top, g.left + m_nNameWidth, f.bottom));
    }
    DrawRuler(dc, zRect(f.left, hd.top, hd.right, hd.bottom), hd.bottom);
    PenLine(dc, vm->GetTBColor(10), g.left, g.bottom - 1, g.right, g.bottom - 1);
    if (esVisualManager::GetVisualStyle() < 2)
    {
        const int x = m_nNameWidth + m_nGap3 - m_nGap6;
        PenLine(dc, vm->GetTBColor(10), x, hd.bottom, x, g.bottom);
    }
}

void epWndTimeLine::DrawRuler(CDC* dc, const zRect& area, int bottom)
{
    xVisualManager* vm = VM();
    const int h = GetFirstFrame();
    for (int i = 0; i < m_nVisibleCols; i++)
    {
        const int x = area.left + i * CellW();
        PenLine(dc, vm->GetColor(5), x, bottom - 1, x, bottom - zPixel(5));
    }
    LOGFONTW lf{};
    GetDefLogFont(&lf, DEFAULT_CHARSET);
    std::copy_n(u"Arial", 6, lf.lfFaceName);
    // A negative height asks GDI for the character height without internal leading. It never falls
    // below 11 pixels.
    lf.lfHeight = -std::max(zPixel(10), 11);
    HFONT font = ::CreateFontIndirectW(&lf);
    HGDIOBJ oldFont = ::SelectObject(dc->GetSafeHdc(), font);
    const int oldMode = ::SetBkMode(dc->GetSafeHdc(), TRANSPARENT);
    const COLORREF oldColour = ::SetTextColor(dc->GetSafeHdc(), vm->GetColor(5));
    // Starts at the first multiple of 5 that is not left of the view: for h = 7, 11 / 5 * 5 = 10;
    // for h = 10, 14 / 5 * 5 = 10 again.
    for (int f = (h + 4) / 5 * 5; f < h + m_nVisibleCols; f += 5)
    {
        const int x = area.left + (f - h) * CellW();
        // The box spans three cells with the frame's own cell in the middle, so the number is
        // centred on its column. Numbers wider than the box still show because of DT_NOCLIP.
        RECT r{x - CellW(), area.top + zPixel(10) + zPixel(2), x + 2 * CellW(), area.bottom - zPixel(2)};
        char text[16];
        std::snprintf(text, sizeof text, "%d", f);
        const CString label(text);
        ::DrawTextW(dc->GetSafeHdc(), label, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
    }
    ::SetTextColor(dc->GetSafeHdc(), oldColour);
    ::SetBkMode(dc->GetSafeHdc(), oldMode);
    ::SelectObject(dc->GetSafeHdc(), oldFont);
    ::DeleteObject(font);
}

void epWndTimeLine::DrawRowNames(CDC* dc, CDC* icons, int first, int last, const zRect& rect)
{
    xVisualManager* vm = VM();
    IconStrip strip(dc);
    (void)icons;
    int top = rect.top;
    BOOL previousSelected = FALSE;
    BOOL firstDrawn = TRUE;
    for (int row = first; row <= last; row++, top += CellH())
    {
        eaActor* actor = GetActor(row);
        // A row without an actor leaves a gap: top still advances, while the selection state
        // carried from the row above stays as it was.
        if (!actor) continue;
        // Reduced to exactly 0 or 1 because the value is combined with flag bits below.
        const BOOL selected = actor->IsSelected() ? TRUE : FALSE;
        const zRect cell(rect.left + 1, top, m_nNameWidth + m_nGap3 - m_nGap6, top + CellH());
        // The state tells the visual manager about this row and the one above it: 16 marks the
        // first drawn row, 2 a selected row above, 1 this row selected. Rows that are selected,
        // selected and unselected give 17, 3 and 2.
        vm->DrawRoleItem(dc, cell, firstDrawn ? (16 | selected) : ((previousSelected ? 2 : 0) | (selected ? 1 : 0)));
        firstDrawn = FALSE;
        previousSelected = selected;
        zRect text(cell.left, cell.top + 1, m_nNameWidth - m_nGap6 - m_nGap6, cell.bottom + 1);
        // A played page shows no toggles, so the name may use their space.
        if (!IsPlayPage()) text.right -= 3 * m_nToggleWidth;
        eaAct* act = actor->GetAct();
        const int indent = zPixel(15) * (act ? act->GetDepth() : 0);
        // A column too narrow for the indent and the expander drops the expander, the kind icon
        // and the label together; the toggles are still drawn.
        if (text.Width() >= indent + zPixel(17))
        {
            text.left += indent;
            // A negative result means no expander. Its space is skipped all the same, so names of
            // equal depth line up; the kind icon below works likewise.
            const int expander = actor->GetImageType(act, 1);
            if (expander >= 0) strip.Draw(dc, 8 + expander, text.left, top);
            text.left += zPixel(15);
            if (text.Width() > zPixel(22))
            {
                const int kind = actor->GetImageType(act, 0);
                if (kind > 0) strip.Draw(dc, 9 + kind, text.left, top);
                text.left += zPixel(15) + zPixel(5) - 1;
            }
            if (text.Width() > zPixel(20))
            {
                CString label;
                // The label joins the role number and the name, as in "3-Ball". A row without an
                // act shows 0, and a missing name leaves the part after the dash empty.
                label.Format(u"%d-%s", act ? (int)act->GetRoleNumber() : 0,
                             actor->GetRoleName() ? actor->GetRoleName() : u"");
                vm->DrawSingleString(dc, label, &text, 0x8024, vm->GetColor(11), 0);
            }
        }
        if (!IsPlayPage()) DrawToggles(dc, nullptr, actor, top, zRect(cell.left, cell.top + 1, cell.right, cell.bottom + 1));
    }
}

void epWndTimeLine::DrawToggles(CDC* dc, CDC*, eaActor* actor, int top, const zRect& text)
{
    IconStrip strip(dc);
    const int xt = m_nNameWidth - m_nGap6 - 3 * m_nToggleWidth;
    const BOOL selected = actor->IsSelected() ? TRUE : FALSE;
    TKpr* kpr = m_pPage ? m_pPage->GetKpr() : nullptr;
    // The role is looked up only when the page's keeper is a TProKpr. Otherwise role is null and
    // the first two toggles show their off icon.
    esRole* role = dynamic_cast<TProKpr*>(kpr) ? actor->GetRole() : nullptr;
    // The off icon has one image for selected rows and one for the others, since the row's
    // background differs.
    const int off = selected ? 7 : 6;
    strip.Draw(dc, role && role->IsInvisable() ? 4 : off, xt, top);
    strip.Draw(dc, role && role->IsLocked() ? 5 : off, xt + m_nToggleWidth, top);
    const int half = zPixel(5) - 1;
    const int cx = xt + 2 * m_nToggleWidth + m_nToggleWidth / 2 + 1, cy = (text.top + text.bottom) / 2 + 1;
    const RECT mark{cx - half, cy - half, cx + half, cy + half};
    const COLORREF colour = actor->Get_RGB_Color();
    // Style 4 turns the colour mark into a frame two pixels thick; without it the mark is a solid
    // square.
    if (actor->IsStyled(4))
    {
        Fill(dc, RECT{mark.left, mark.top, mark.right, mark.top + 2}, colour);
        Fill(dc, RECT{mark.left, mark.bottom - 2, mark.right, mark.bottom}, colour);
        Fill(dc, RECT{mark.left, mark.top, mark.left + 2, mark.bottom}, colour);
        Fill(dc, RECT{mark.right - 2, mark.top, mark.right, mark.bottom}, colour);
    }
    else
        Fill(dc, mark, colour);
}

void epWndTimeLine::DrawFrames(CDC* dc, const zRect& f)
{
    // The saved state brings back the clipping at the end. The clip rectangle is in client
    // coordinates and so must be set before the origin moves.
    const int saved = ::SaveDC(dc->GetSafeHdc());
    ::IntersectClipRect(dc->GetSafeHdc(), f.left, f.top, f.right, f.bottom);
    const int h = GetFirstFrame(), v = GetFirstRow();
    POINT oldOrigin{};
    // Moves the origin so that the painter and the actors work in timeline coordinates, with frame
    // n at n * CellW() and row n at n * CellH(). With f.left = 200, h = 10 and 9-pixel cells the
    // origin is 110, and frame 10 at x = 90 lands on 200. The brush origin moves along so that
    // patterns stay fixed to the cells when scrolling.
    const POINT origin{f.left - h * CellW(), f.top - v * CellH()};
    ::SetViewportOrgEx(dc->GetSafeHdc(), origin.x, origin.y, &oldOrigin);
    ::SetBrushOrgEx(dc->GetSafeHdc(), origin.x, origin.y + 1, nullptr);
    {
        epFramePainter painter(dc);
        // Both are exclusive ends: e is the frame after the visible ones and L the frame after the
        // last used one.
        const int e = h + m_nVisibleCols, L = m_nLastPos + 1;
        const int rowsBottom = (v + m_nVisibleRows) * CellH() + 1;
        if (h < L)
        {
            // This fill reaches one column past its end, and the second fill then covers that
            // column. With L = 25 and e = 40 the first ends at column 26 and the second starts at
            // 25.
            RECT r{h * CellW(), v * CellH() - 1, (std::min(L, e) + 1) * CellW(), rowsBottom};
            painter.FillFrame(&r, (esFramePainter::TimeLineBrush)1);
        }
        if (L < e)
        {
            RECT r{L * CellW(), v * CellH() - 1, (e + 1) * CellW(), rowsBottom};
            painter.FillFrame(&r, (esFramePainter::TimeLineBrush)5);
        }
        DrawActorFrames(&painter, dc->GetSafeHdc(), h, e, v, v + m_nVisibleRows, origin);
    }
    ::SetViewportOrgEx(dc->GetSafeHdc(), oldOrigin.x, oldOrigin.y, nullptr);
    ::RestoreDC(dc->GetSafeHdc(), saved);
}

void epWndTimeLine::DrawActorFrames(epFramePainter* painter, HDC dc, int first, int last, int firstRow, int lastRow,
                                    POINT origin)
{
    // The model's repeat ticks use the DC's current pen.
    HPEN pen = ::CreatePen(PS_SOLID, 1, VM()->GetTBColor(8));
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    TProKpr* keeper = dynamic_cast<TProKpr*>(m_pPage ? m_pPage->GetKpr() : nullptr);
    const BOOL selecting = keeper && keeper->CheckSelState(1);
    const int L = m_nLastPos + 1;
    HRGN region = nullptr;
    for (int i = firstRow; i < lastRow; i++)
    {
        eaActor* actor = GetActor(i);
        if (!actor) continue;
        // Each actor paints its selection background before its frames, so the keys stay on top.
        // The region handle is passed in and returned, gathering the selected cells of all rows;
        // it stays null when nothing is selected.
        if (selecting) region = actor->exDrawSelBackround(painter, region, first, last, i * CellH());
        actor->exDrawFrames(painter, first, std::min(last, L), i * CellH(), L);
    }
    if (region)
    {
        // Selected cells, filled with the inverse highlight, show in the highlight colour, and
        // the keys on them turn too.
        const int saved = ::SaveDC(dc);
        ::OffsetRgn(region, origin.x, origin.y);
        ::ExtSelectClipRgn(dc, region, RGN_AND);
        // Clip regions are in device units, hence the offset by origin above, while BitBlt takes
        // logical ones, hence the subtraction here. The copy inverts the whole bounding box in
        // place, and the clipping limits that to the selected cells.
        RECT box{};
        ::GetRgnBox(region, &box);
        ::BitBlt(dc, box.left - origin.x, box.top - origin.y, box.right - box.left, box.bottom - box.top, dc,
                 box.left - origin.x, box.top - origin.y, NOTSRCCOPY);
        ::RestoreDC(dc, saved);
        ::DeleteObject(region);
    }
    if (keeper) keeper->DrawSelRegion(painter, first, last, firstRow, lastRow);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);
}

void epWndTimeLine::DrawMarkers(CDC* dc, int x0, int bottom)
{
    eaActSlice* slice = GetActiveSlice();
    const int a = slice ? slice->GetActiveFrame() : -1;
    // A negative active frame means there is none, and then the arrived-frame and end markers are
    // left out as well.
    if (a < 0) return;
    xVisualManager* vm = VM();
    const int h = GetFirstFrame();
    const int w = CellW(), rb = m_nRulerBand, q = 2 * w / 3 + 1;
    // The middle of the active frame's cell: x0 = 200, w = 9, h = 10 and a = 12 give 200 + 4 + 18
    // = 222.
    const int cx = x0 + w / 2 + (a - h) * w;
    // Offsets from cx, with y counted from the client's top: a head two cells wide over the ruler
    // band that narrows to a point q pixels below it. For w = 9, q is 7.
    const POINT rel[10] = {{-w, 1}, {-w + 1, 0}, {w - 1, 0}, {w, 1}, {w, rb}, {w, rb}, {0, rb + q}, {-w, rb}, {-w, rb}, {-w, 0}};
    m_nMarkerFrame = a;
    for (int i = 0; i < 10; i++) m_marker[i] = POINT{cx + rel[i].x, rel[i].y};
    const BOOL active = IsTimelineActive();
    const COLORREF k = active ? vm->GetTBColor(21) : vm->GetTBColor(20);
    {
        // The block ends the GDI+ object before the GDI lines below draw on the same DC, because
        // GDI+ may hold its output back until it is flushed or destroyed.
        Gdiplus::Graphics g(dc->GetSafeHdc());
        g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        Gdiplus::Point pts[10];
        for (int i = 0; i < 10; i++) pts[i] = Gdiplus::Point(m_marker[i].x, m_marker[i].y);
        Gdiplus::SolidBrush fill(Gdiplus::Color(255, GetRValue(k), GetGValue(k), GetBValue(k)));
        g.FillPolygon(&fill, pts, 10);
        const COLORREF o = vm->GetTBColor(24);
        Gdiplus::Pen outline(Gdiplus::Color(active ? 127 : 48, GetRValue(o), GetGValue(o), GetBValue(o)), 1.0f);
        g.DrawPolygon(&outline, pts, 10);
    }
    PenLine(dc, k, cx, rb, cx, bottom - 1);
    const int arrived = slice->GetArrivedFrame();
    // The arrived frame gets its own line only while it lies ahead of the active one; otherwise a
    // single line is enough.
    if (a < arrived)
    {
        const int x = x0 + (arrived - h) * w + w / 2;
        PenLine(dc, k, x, rb, x, bottom - 1);
    }
    const int p = slice->GetLastPos();
    // The end marker stands on the right edge of the last frame, hence the + 1: p = 24, h = 10 and
    // w = 9 put it 135 pixels right of x0. It is skipped when that frame is scrolled out of view.
    if (h <= p && p < h + m_nVisibleCols)
    {
        const int x = x0 + (p - h + 1) * w;
        PenLine(dc, vm->GetTBColor(17), x, m_nRuler, x, bottom - 1);
    }
}

// Tints each visible row from the first visible frame up to the frame its act has reached. The
// viewport is not moved here, so ox and oy do by hand what the origin does in DrawFrames.
void epWndTimeLine::DrawPlayedRows(CDC* dc, const zRect& grid)
{
    const int h = GetFirstFrame(), v = GetFirstRow();
    const zRect f(grid.left + m_nNameWidth + m_nGap6, grid.top + m_nRuler + 1, grid.right, grid.bottom);
    const int saved = ::SaveDC(dc->GetSafeHdc());
    ::IntersectClipRect(dc->GetSafeHdc(), f.left, f.top, f.right, f.bottom);
    const int ox = f.left - h * CellW(), oy = f.top - v * CellH();
    const COLORREF tint = VM()->GetTBColor(13);
    Gdiplus::Graphics g(dc->GetSafeHdc());
    // The colour's top byte, which GDI leaves unused, serves as the opacity of the tint.
    Gdiplus::SolidBrush brush(Gdiplus::Color((tint >> 24) & 0xFF, GetRValue(tint), GetGValue(tint), GetBValue(tint)));
    for (int i = v; i < v + m_nVisibleRows; i++)
    {
        eaActor* actor = GetActor(i);
        eaAct* act = actor ? actor->GetAct() : nullptr;
        if (!act) continue;
        int e = act->GetFrame();
        // An act still left of the view has nothing to tint. Beyond the right edge the frame is
        // limited, which keeps the rectangle small.
        if (e < h) continue;
        e = std::min(e, h + m_nVisibleCols);
        // The width includes the reached frame and its closing grid line: h = 10, e = 14 and
        // 9-pixel cells give 135 + 1 - 90 = 46, which is five cells and one pixel.
        g.FillRectangle(&brush, ox + h * CellW(), oy + i * CellH(), (e + 1) * CellW() + 1 - h * CellW(), CellH() + 1);
    }
    ::RestoreDC(dc->GetSafeHdc(), saved);
}

void epWndTimeLine::UpdateInfoButtons()
{
    eaActSlice* slice = GetActiveSlice();
    TKpr* kpr = m_pPage ? m_pPage->GetKpr() : nullptr;
    if (!slice || !kpr) return;
    const int fps = kpr->GetFPS(), f = slice->GetActiveFrame();
    CString texts[3];
    FormatReadOuts(f, fps, texts);
    zRect dirty;
    BOOL changed = FALSE;
    for (int i = 0; i < 3; i++)
    {
        if (!m_pInfo[i]) continue;
        // Buttons whose SetText returns 0 add nothing to the dirty rectangle, so a repaint with
        // unchanged read-outs costs no toolbar drawing.
        if (!m_pInfo[i]->SetText(texts[i])) continue;
        const zRect r = m_pInfo[i]->GetButtonRect();
        if (!changed)
            dirty = r;
        else
            dirty.UnionRect(&dirty, &r);
        changed = TRUE;
    }
    CWnd* face = m_rightBar.GetPanelWnd();
    if (changed && face->GetSafeHwnd())
    {
        face->InvalidateRect(&dirty, TRUE);
        // Paints the read-outs at once. During a show they would otherwise wait until the message
        // queue has nothing more urgent.
        face->UpdateWindow();
    }
}

// Returns the columns to scroll, negative to the left and 0 to stay. To the right the step depends
// on the view's width and not on the distance: h = 10 with 20 columns gives lim = 25, so frame 26
// scrolls by 25 - 10 - 4 = 11 and lands in column 5. To the left, frame 5 gives 5 - 10 - 1 = -6,
// so the view starts at frame 4. In a very narrow view the step to the right is held at 0 and
// never turns negative.
int epWndTimeLine::FollowDelta(int a, int h, int visibleCols)
{
    const int end = h + visibleCols, mid = (h + end) / 2;
    if (a > mid)
    {
        const int lim = std::max(end - 5, mid);
        return a > lim ? std::max(0, lim - h - 4) : 0;
    }
    // Back to the left: the frame becomes the second column (the first for frame 0).
    if (a < h) return a - h - (a > 0 ? 1 : 0);
    return 0;
}

void epWndTimeLine::FormatReadOuts(int frame, int fps, CString texts[3])
{
    // Single precision, as the read-out always showed it.
    const float seconds = fps > 0 ? (float)frame / (float)fps : 0.0f;
    char buffer[3][32];
    std::snprintf(buffer[0], sizeof buffer[0], "%d", frame);
    std::snprintf(buffer[1], sizeof buffer[1], "%dfps", fps);
    std::snprintf(buffer[2], sizeof buffer[2], "%.1fs", (double)seconds);
    for (int i = 0; i < 3; i++) texts[i] = CString(buffer[i]);
}

void epWndTimeLine::FollowPlayFrame()
{
    eaActSlice* slice = GetActiveSlice();
    if (!slice || !IsWindowVisible()) return;
    const int a = slice->GetActiveFrame();
    // Scrolls only when the frame has changed, so a position the user scrolls to stays while the
    // show rests on one frame. The drawing below happens in either case.
    if (a != m_nLastFollowed)
    {
        m_nLastFollowed = a;
        const int h = GetFirstFrame();
        const int d = FollowDelta(a, h, m_nVisibleCols);
        if (d && m_hScroll.GetSafeHwnd())
        {
            // The position must change before Draw runs, since the new cache is built from
            // GetFirstFrame. Without dropping the old cache the markers would move over a ruler
            // and cells that had stayed behind.
            m_hScroll.SetScrollPos(h + d, TRUE);
            DropCache();
        }
    }
    CClientDC dc(this);
    Draw(&dc);
}
