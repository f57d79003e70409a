// The symbol list's six view modes: the tool box's layout, the preview tip's grid, hit tests,
// drawing and tooltips. Sizes are 96-dpi pixels scaled by zPixel; h is the button height.
#include "app/panes/epsymbollist.h"

#include <afxcmn.h>
#include <afxwin.h>

#include <cstring>

#include "base/zsystem.h"
#include "graphics/render/egresource.h"
#include "graphics/render/gdc.h"
#include "ui/controls/xvisualcontrol.h"
#include "ui/controls/xvisualmanager.h"

namespace
{
const int kSdTipColumns = 5;
const WORD kSdTextMarker = 1832;

// The right and bottom edges are outside, so a point on the edge between two touching cells
// belongs to one of them only.
bool SdContains(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

void SdOffset(RECT& r, int dx, int dy)
{
    r.left += dx, r.right += dx, r.top += dy, r.bottom += dy;
}

// Negative amounts shrink the rectangle, which is how DrawItem insets its picture.
void SdInflate(RECT& r, int dx, int dy)
{
    r.left -= dx, r.right += dx, r.top -= dy, r.bottom += dy;
}

int SdButtonHeight()
{
    return xVisualControl::GetButtonHeight(0);
}

// The 32-bit pixels of the bitmap a memory DC draws into, when the DC maps its client
// coordinates straight onto them and clips nothing of rect; else null.
struct SdPixels
{
    // The address of the top row whatever the bitmap's direction; null tells Draw to do without
    // kept pictures.
    BYTE* bits = nullptr;
    int width = 0, height = 0;
    long stride = 0; // bytes from one row to the next, negative for a bottom-up bitmap
    DWORD* Row(int y) const { return reinterpret_cast<DWORD*>(bits + stride * y); }
};

// Pixels are addressed directly with client coordinates, so any origin shift, mapping mode or clip
// that would make a GDI call land elsewhere or be cut gives an empty result.
SdPixels SdPixelsOf(CDC* dc, const RECT& rect)
{
    SdPixels out;
    HDC hdc = dc->GetSafeHdc();
    DIBSECTION ds{};
    HGDIOBJ bitmap = hdc ? ::GetCurrentObject(hdc, OBJ_BITMAP) : nullptr;
    // GetObject fills a whole DIBSECTION only for a DIB section; a device-dependent bitmap returns
    // the smaller BITMAP size and has no bits to address.
    if (!bitmap || ::GetObjectW(bitmap, sizeof ds, &ds) != (int)sizeof ds || !ds.dsBm.bmBits ||
        ds.dsBm.bmBitsPixel != 32 || ::GetMapMode(hdc) != MM_TEXT || ::GetGraphicsMode(hdc) != GM_COMPATIBLE)
        return out;
    POINT viewport{}, window{};
    ::GetViewportOrgEx(hdc, &viewport);
    ::GetWindowOrgEx(hdc, &window);
    RECT box{};
    const int clip = ::GetClipBox(hdc, &box);
    if (viewport.x || viewport.y || window.x || window.y || clip == ERROR || clip == NULLREGION) return out;
    if (rect.left < box.left || rect.top < box.top || rect.right > box.right || rect.bottom > box.bottom) return out;
    out.width = ds.dsBm.bmWidth;
    out.height = ds.dsBm.bmHeight < 0 ? -ds.dsBm.bmHeight : ds.dsBm.bmHeight;
    const long stride = ds.dsBm.bmWidthBytes;
    if (rect.left < 0 || rect.top < 0 || rect.right > out.width || rect.bottom > out.height) return SdPixels{};
    // A bottom-up bitmap keeps its first row last.
    const bool bottomUp = ds.dsBmih.biHeight > 0;
    // With 100 rows of 400 bytes stored bottom-up, Row(0) is at byte 39600 and Row(1), with the
    // negative stride, at 39200.
    out.bits = static_cast<BYTE*>(ds.dsBm.bmBits) + (bottomUp ? stride * (out.height - 1) : 0);
    out.stride = bottomUp ? -stride : stride;
    return out;
}

// Rounds up, so that a partly filled row counts: 7 symbols in 3 columns take 3 rows, 6 take 2.
int SdRowsFor(int count, int cols)
{
    return cols > 0 ? count / cols + (count % cols ? 1 : 0) : 0;
}

// The 18 x 18 marker of a text symbol without an icon, loaded once.
Gdiplus::Bitmap* SdTextMarker()
{
    static eg_graphics::egPngImage marker;
    HINSTANCE module = AfxGetResourceHandle();
    return marker.GetImage(module, FindResourceW(module, MAKEINTRESOURCEW(kSdTextMarker), u"PNG"));
}
} // namespace

// A nonzero across asks for the gap between columns, zero for the gap between rows; they differ
// only in mode 3. Modes 4 and 5 have no gaps.
int epSymbolList::GetGap(int mode, int across)
{
    switch (mode)
    {
    case 0:
        return zPixel(2);
    case 1:
        return zPixel(6);
    case 2:
        return zPixel(12);
    case 3:
        return across ? zPixel(12) : zPixel(8);
    default:
        return 0;
    }
}

// In mode 4 this is a minimum: Layout widens the columns to share out the whole width.
int epSymbolList::GetItemWidth(int mode)
{
    switch (mode)
    {
    case 0:
        return zPixel(23);
    case 1:
        return zPixel(45);
    case 2:
    case 3:
        return zPixel(60);
    case 4:
        return 2 * zPixel(60);
    default:
        return 0;
    }
}

SIZE epSymbolList::GetCellSize() const
{
    const int h = SdButtonHeight();
    switch (GetViewMode())
    {
    case 0:
        return SIZE{zPixel(24), zPixel(23)};
    case 1:
        return SIZE{zPixel(45), zPixel(45)};
    case 2:
        return SIZE{zPixel(60), zPixel(60)};
    case 3:
        return SIZE{zPixel(60), zPixel(60) + h};
    case 4:
        return SIZE{5 * h, h + zPixel(4)};
    default:
        return SIZE{10 * h, 3 * h / 2};
    }
}

// Mode 3 adds a button height under the square for the name. Modes 4 and 5 have a fixed height,
// whatever w is.
SIZE epSymbolList::GetItemSize(int w) const
{
    const int h = SdButtonHeight();
    switch (GetViewMode())
    {
    case 3:
        return SIZE{w, w + h};
    case 4:
        return SIZE{w, zPixel(20)};
    case 5:
        return SIZE{w, zPixel(20) + zPixel(4) + zPixel(20) / 2};
    default:
        return SIZE{w, w};
    }
}

// Stores each symbol's index and its cell in unscrolled content coordinates, which HitTest and
// Draw then shift by whole rows. LayoutGrid writes the same index and cell members, so the layout
// that ran last decides which of the two families of hit tests and drawing may be used.
int epSymbolList::Layout(int width, int clientHeight, int needed)
{
    laidOut = 1;
    const int mode = GetViewMode();
    int w = mode == 5 ? width : GetItemWidth(mode);
    const int ga = GetGap(mode, 1), gd = GetGap(mode, 0);
    int cols = 1;
    if (mode != 5)
    {
        // n columns need n widths but only n - 1 gaps, so one gap is added before dividing. For
        // width 200, cells of 45 and gaps of 6, 206 / 51 gives 4 columns, which take 198 pixels.
        cols = w + ga > 0 ? (width + ga) / (w + ga) : 1;
        if (cols < 1) cols = 1;
        if (mode == 4) w = width / cols;
    }
    int margin = (width - cols * w - (cols - 1) * ga) / 2;
    if (margin < 0) margin = 0;
    const SIZE cell = GetItemSize(w);
    rowPitch = cell.cy + gd;
    int rowCount = SdRowsFor(count, cols);
    // Mode 4 fills columns downwards, so the row count grows to what the needed height holds
    // before a second column is begun. With 5 symbols, 2 columns, a pitch of 20 and 100 needed, 3
    // rows become 5 and all symbols stand in the first column.
    if (mode == 4 && rowPitch > 0 && needed / rowPitch > rowCount) rowCount = needed / rowPitch;
    int k = 0;
    for (epSbGrap* s = first; s; s = s->next, ++k)
    {
        // With 3 rows in mode 4, symbol 4 goes to column 1, row 1; the other modes run along the
        // rows instead.
        const int col = mode == 4 ? (rowCount ? k / rowCount : 0) : k % cols;
        const int row = mode == 4 ? (rowCount ? k % rowCount : k) : k / cols;
        const int x = margin + col * (cell.cx + ga), y = row * rowPitch;
        s->index = k;
        s->cell = zRect(x, y, x + cell.cx, y + cell.cy);
    }
    columns = cols;
    rows = rowCount;
    // Content taller than needed may grow the view to two thirds of the client height, but not
    // past its own end. For 8 rows of pitch 51, 200 needed and a client height of 450, the view
    // becomes 300.
    if (needed < rowCount * rowPitch)
        visibleHeight = std::min(rowCount * rowPitch, std::max(needed, clientHeight * 2 / 3));
    else
        visibleHeight = needed;
    // The last visible row needs no gap below it, so one gap is added before dividing: a height of
    // 300 with gap 6 and pitch 51 shows 6 rows, and 2 of 8 are hidden.
    const int hidden = rowPitch > 0 ? rowCount - (visibleHeight + gd) / rowPitch : 0;
    return hidden > 0 ? hidden : 0;
}

// Leaves rowPitch, visibleHeight and laidOut as they are. An empty list still gets one row, so the
// returned size is never that of an empty grid.
SIZE epSymbolList::LayoutGrid()
{
    const SIZE cell = GetCellSize();
    // At 96 dpi a cell of 60 would fit 8 times into 500 and is held to 5 columns, while a cell of
    // 220 gives 2.
    int cols = cell.cx > 0 ? std::min(kSdTipColumns, (int)(zPixel(500) / cell.cx)) : 1;
    if (cols < 1) cols = 1;
    int rowCount = SdRowsFor(count, cols);
    if (rowCount < 1) rowCount = 1;
    int k = 0;
    for (epSbGrap* s = first; s; s = s->next, ++k)
    {
        const int c = k % cols, r = k / cols;
        s->index = k;
        // Neighbouring cells overlap by one pixel, so that their frames share a line.
        s->cell = zRect(c * cell.cx, r * cell.cy, c * cell.cx + cell.cx + 1, r * cell.cy + cell.cy + 1);
    }
    columns = cols;
    rows = rowCount;
    return SIZE{cols * cell.cx + 2, rowCount * cell.cy + 2};
}

// Needs a preceding Layout and the firstRow given to Draw, or the cells found are not those on
// screen. A point in a gap or margin gives null and leaves cellOut untouched.
epSbGrap* epSymbolList::HitTest(int firstRow, POINT point, RECT* cellOut) const
{
    const int shift = firstRow * rowPitch;
    point.y += shift;
    for (epSbGrap* s = first; s; s = s->next)
    {
        if (!SdContains(s->cell, point)) continue;
        if (cellOut)
        {
            *cellOut = s->cell;
            // The cell goes back by the scroll shift, so the caller gets it in the coordinates of
            // its own point.
            SdOffset(*cellOut, 0, -shift);
        }
        return s;
    }
    return nullptr;
}

int epSymbolList::HitTestGrid(POINT point, const RECT& rect) const
{
    if (count == 0) return -1;
    // Cells are stored relative to the grid's corner, so this agrees with DrawGrid when the grid
    // is drawn from 3, 3.
    point.x -= 3;
    point.y -= 3;
    // Cell tops never decrease along the chain, so the first row too low ends the search. With
    // cells 60 high and a bottom of 200, a row starting at 120 is offered and one at 180 is not.
    const int half = GetCellSize().cy / 2;
    for (epSbGrap* s = first; s; s = s->next)
    {
        // Rows that show less than half of their height are not offered.
        if (s->cell.top > rect.bottom - half) break;
        if (SdContains(s->cell, point)) return s->index;
    }
    return -1;
}

// The name takes its part of the cell first and area shrinks to the rest. In modes 0 and 4 an icon
// wins over the shapes, and a text symbol without one gets the marker; everything else is drawn by
// the symbol itself, using this list's sheet.
void epSymbolList::DrawItem(CDC* dc, epSbGrap* symbol, const RECT& cell, int mode, int highlighted)
{
    (void)highlighted;
    if (!dc || !symbol) return;
    xVisualManager* visual = xVisualManager::GetInstance();
    RECT area = cell;
    if ((mode == 3 || mode == 4) && visual)
    {
        const COLORREF colour = visual->GetColor(22);
        if (mode == 4)
        {
            RECT text{cell.left + zPixel(27), cell.top + 1, cell.right - 1, cell.bottom - 1};
            // A symbol without a name has no text to lay out.
            if (!symbol->name.IsEmpty()) visual->DrawSingleString(dc, symbol->name, &text, 0, colour, 0);
            area.right = std::min<LONG>(cell.right, cell.left + zPixel(24));
        }
        else
        {
            const int h = SdButtonHeight();
            RECT text{cell.left, cell.bottom - h, cell.right, cell.bottom};
            if (!symbol->name.IsEmpty()) visual->DrawSingleString(dc, symbol->name, &text, 1, colour, 0);
            area.bottom = std::min<LONG>(cell.bottom, cell.top + zPixel(60));
        }
    }
    SdInflate(area, -1, -1);
    if (mode == 0 || mode == 4)
    {
        RECT small = area;
        SdInflate(small, -zPixel(2), -zPixel(2));
        if (symbol->GetIcon())
        {
            symbol->DrawIcon(dc, small);
            return;
        }
        if (!symbol->IsGraphic())
        {
            if (Gdiplus::Bitmap* marker = SdTextMarker())
            {
                Gdiplus::Graphics g(dc->GetSafeHdc());
                // The marker keeps its pixel size at every dpi. At 96 dpi it starts 2 pixels
                // inside the cell: 1 + 2 from the two insets, less 1.
                g.DrawImage(marker, Gdiplus::Rect(small.left - 1, small.top - 1, epSbGrap::kIconSize, epSbGrap::kIconSize), 0,
                            0, epSbGrap::kIconSize, epSbGrap::kIconSize, Gdiplus::UnitPixel);
            }
            return;
        }
    }
    // Comes on top of the one pixel already taken: at 96 dpi a mode 1 cell of 45 leaves 37 for the
    // drawing.
    const int inset = mode == 1 ? zPixel(3) : (mode == 2 || mode == 3) ? zPixel(4) : zPixel(2);
    SdInflate(area, -inset, -inset);
    if (area.right <= area.left || area.bottom <= area.top) return;
    eg_gui::GDC gdc(dc->GetSafeHdc());
    symbol->OnDraw(&gdc, &area, &sheet, symbol->IsGraphic(), mode == 5 ? 1 : 0);
}

// Each whole cell is either restored from its kept picture or drawn and then compared with a copy
// of its earlier pixels to make a new one. Layout must have run since the last change of the list
// or mode.
void epSymbolList::Draw(CDC* dc, const RECT& clip, int firstRow, int showSelection)
{
    if (!dc) return;
    xVisualManager* visual = xVisualManager::GetInstance();
    if (unavailable)
    {
        if (!visual) return;
        RECT top{clip.left, clip.top, clip.right, clip.top + zPixel(40)};
        visual->DrawString(dc, u"此项无效，不可用！", &top, 37, visual->GetColor(22));
        return;
    }
    // Puts row firstRow at the top of the clip: with clip top 10, pitch 51 and firstRow 2 the
    // origin is -92, and the row stored at 102 lands on 10.
    const POINT origin{clip.left, clip.top - firstRow * rowPitch};
    const SdPixels pixels = SdPixelsOf(dc, clip);
    const int mode = GetViewMode();
    for (epSbGrap* s = first; s; s = s->next)
    {
        RECT cell = s->cell;
        SdOffset(cell, origin.x, origin.y);
        // Only whole cells are drawn: a cell cut by the clip waits for the scroll.
        if (cell.left < clip.left || cell.top < clip.top || cell.right > clip.right || cell.bottom > clip.bottom) continue;
        const int isSelected = showSelection && s == selected;
        const int w = cell.right - cell.left, h = cell.bottom - cell.top;
        // The cell's corner, before anything is drawn, stands for the background the picture was made on.
        const DWORD background = pixels.bits ? pixels.Row(cell.top)[cell.left] : 0;
        // Pictures are found by the symbol's address, and the test below sees no change of name,
        // styles or shapes. Whoever changes or deletes a symbol must therefore call
        // ForgetPictures, also because a new symbol may get a deleted one's address.
        auto kept = pixels.bits ? pictures.find(s) : pictures.end();
        if (kept != pictures.end() && kept->second.width == w && kept->second.height == h && kept->second.mode == mode &&
            kept->second.selected == isSelected && kept->second.background == background)
        {
            for (const PictureRun& run : kept->second.runs)
                std::memcpy(pixels.Row(cell.top + run.y) + cell.left + run.x, &kept->second.pixels[run.at],
                            (size_t)run.length * 4);
            continue;
        }
        std::vector<DWORD> before;
        if (pixels.bits)
        {
            // The copy is taken before the selection box is drawn, so the box becomes part of the
            // kept picture.
            before.resize((size_t)w * h);
            for (int y = 0; y < h; ++y)
                std::memcpy(&before[(size_t)y * w], pixels.Row(cell.top + y) + cell.left, (size_t)w * 4);
        }
        if (isSelected && visual) visual->OnDrawItemBox(dc, zRect(cell), 3, 0);
        DrawItem(dc, s, cell, mode, isSelected || s == selected);
        // GDI may batch its calls, so the flush has to stand between the drawing and the reading
        // of the bitmap's memory.
        if (!pixels.bits) continue;
        ::GdiFlush();
        KeepPicture(s, cell, pixels.Row(cell.top) + cell.left, pixels.stride, before, mode, isSelected, background);
    }
}

// before holds the rows packed, w pixels each, while drawn uses the bitmap's stride. An existing
// picture of the symbol is replaced, so just one state per symbol is kept.
void epSymbolList::KeepPicture(const epSbGrap* symbol, const RECT& cell, const DWORD* drawn, long stride,
                               const std::vector<DWORD>& before, int mode, int isSelected, DWORD background)
{
    const int w = cell.right - cell.left, h = cell.bottom - cell.top;
    Picture& picture = pictures[symbol];
    picture.width = w, picture.height = h, picture.mode = mode, picture.selected = isSelected;
    picture.background = background;
    picture.runs.clear();
    picture.pixels.clear();
    // Runs closer than this are kept as one: a few unchanged pixels cost less than a copy call.
    const int kJoin = 8;
    for (int y = 0; y < h; ++y)
    {
        // The stride is in bytes and may be negative, hence the step through a byte pointer.
        const DWORD* row = reinterpret_cast<const DWORD*>(reinterpret_cast<const BYTE*>(drawn) + stride * y);
        const DWORD* old = &before[(size_t)y * w];
        // Most rows of a cell are left as they were, and most of the others in long stretches.
        if (std::memcmp(row, old, (size_t)w * 4) == 0) continue;
        for (int x = 0; x < w;)
        {
            // Skips four unchanged pixels at once; the bound keeps the comparison inside the row.
            if (x + 4 <= w && std::memcmp(row + x, old + x, 16) == 0)
            {
                x += 4;
                continue;
            }
            if (row[x] == old[x])
            {
                ++x;
                continue;
            }
            // last is the latest changed pixel, and the run ends there, without the unchanged
            // tail. Changes at columns 10 and 18 make one run of 9 pixels; at 10 and 19 they make
            // two runs of 1.
            int end = x + 1, last = x;
            while (end < w && end - last <= kJoin)
            {
                if (row[end] != old[end]) last = end;
                ++end;
            }
            const int length = last + 1 - x;
            // The start is stored as an index, taken before the insertion, because the growing
            // vector may move its pixels.
            picture.runs.push_back(PictureRun{y, x, length, picture.pixels.size()});
            picture.pixels.insert(picture.pixels.end(), row + x, row + x + length);
            x = last + 1;
        }
    }
}

// Works on the cells of LayoutGrid, moved to the corner of rect. A key of -1 draws all symbols,
// another value only the one with that index.
void epSymbolList::DrawGrid(CDC* dc, const RECT& rect, int key, int hotIndex, int pressed)
{
    if (!dc) return;
    xVisualManager* visual = xVisualManager::GetInstance();
    for (epSbGrap* s = first; s; s = s->next)
    {
        if (key != -1 && s->index != key) continue;
        RECT cell = s->cell;
        SdOffset(cell, rect.left, rect.top);
        // pressed counts only for the hot cell; the others get state 0.
        const int state = s->index == hotIndex ? (pressed ? 3 : 2) : 0;
        if (visual) visual->OnDrawItemBox(dc, zRect(cell), (DWORD)state, 0);
        DrawItem(dc, s, cell, GetViewMode(), state != 0);
    }
}

void epSymbolList::SetTooltips(CWnd* window, CToolTipCtrl* tooltip)
{
    if (!window || !tooltip || !tooltip->GetSafeHwnd()) return;
    // The tools are numbered 1 to the count, index + 1 as added below, so counting down removes
    // them all. This comes before the mode test, so that a switch to mode 3 or 4 also drops the
    // old tips.
    for (int id = tooltip->GetToolCount(); id >= 1; --id) tooltip->DelTool(window, (UINT)id);
    const int mode = GetViewMode();
    // These modes show the names themselves.
    if (mode == 3 || mode == 4) return;
    for (epSbGrap* s = first; s; s = s->next)
    {
        RECT cell = s->cell;
        tooltip->AddTool(window, (const WCHAR*)s->name, &cell, (UINT)(s->index + 1));
    }
}
