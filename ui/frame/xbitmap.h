#pragma once
// Command images: a set is one GDI+ bitmap holding a grid of equally sized icon cells
// (xBitmap), owned by the program's icon-set object (xBaseImage) and registered in the list of
// sets (xImageList) that the command descriptions' image ids point into.
//
// The source grid keeps each icon at (2, 2) of its cell, cell size less 3 in each direction.
// At construction the grid is re-gridded for the screen: icons become 16 (32 for large sets)
// pixels scaled by the dpi, at a pitch of that size plus 1, copied unscaled up to 240 dpi and
// scaled above it. Copies are clipped to the source, so an odd grid never reads past its end.
//
// A set drawn from documents may leave its cells empty and name a filler instead: each cell of
// the source is then filled on its first draw (or when the whole grid is asked for), so that a
// start draws only the icons it shows.
//
// Three renderings (normal, grey for disabled, highlighted) are made from the re-gridded
// source cell by cell, each cell on its first draw in that state, following the interface's
// visual style and icon options, and kept as premultiplied 32-bit GDI bitmaps ready for
// AlphaBlend until Reset. A cell's rendering has the pixels the whole grid's would have. Colours are recoloured in
// hue, saturation and lightness on a 0-240 scale with integer arithmetic; every pixel keeps
// its alpha. A failed GDI+ copy or lock yields no rendering, and drawing then does nothing.
//
// Threads: sets may be registered from start-up workers (xImageList::Add locks); everything
// else, drawing and the lazy renderings included, runs on the user-interface thread.
#include <afxwin.h>
#include <functional>
#include <vector>
#include <gdiplus.h>
#include "base/zgeometry.h"
#include "base/zlock.h"
#include "base/znocopy.h"

// What the renderings follow of the interface's visual manager: the visual style (0, 1, 2),
// the icon options (1 darken, 2 monochrome, 4 drop shadow; bits 0x30 the texture option) and
// the hue of greyed icons (0-240).
struct xImageStyle
{
    int style;
    DWORD flags;
    int hue;
};

// Draw states: disabled wins over highlighted.
enum : DWORD
{
    XIMAGE_STATE_DISABLED = 0x4,
    XIMAGE_STATE_HILIGHT = 0x10,
};

class xBitmap
{
public:
    // Draws cell `index` of the source as given (before re-gridding) into that source.
    using CellFiller = std::function<void(int index, Gdiplus::Bitmap* source)>;

    // Takes ownership of source (may be null: nothing drawable) and re-grids it.
    xBitmap(Gdiplus::Bitmap* source, zSize cellSize, BOOL large, BOOL dialogMode);
    // The same for a source whose cells are still empty: fill draws each one when it is first
    // needed. Above 240 dpi, where the scaled cells read pixels beside their own, every cell is
    // filled at once.
    xBitmap(Gdiplus::Bitmap* source, zSize cellSize, BOOL large, BOOL dialogMode, CellFiller fill);
    // A copy owns its own copy of the source; its renderings are made again when needed, so
    // that no GDI bitmap is ever owned twice.
    xBitmap(const xBitmap& other);
    xBitmap& operator=(const xBitmap& other);
    virtual ~xBitmap();

    // Image index stretched into rect / at its own size centred in rect, in the rendering the
    // state selects. Nothing for an index outside [0, count) or without a rendering.
    void DrawImage(CDC* cdc, int index, RECT* rect, DWORD state);
    void DrawImageEx(CDC* cdc, int index, RECT* rect, DWORD state);
    // Drops the three renderings; they are made again for the style of the next draw.
    void Reset();

    BOOL IsSize32() const { return m_bLarge; }
    BOOL IsDlgMode() const { return m_bDlgMode; }
    int GetCount() const { return m_nCount; }
    int GetColumns() const { return m_nCols; }
    int GetRows() const { return m_nRows; }
    zSize GetCellSize() const { return m_size; }
    // The re-gridded source with every cell filled. Borrowed; null without a source.
    Gdiplus::Bitmap* GetSource();
    // Whether the source's cell has been filled (always, without a filler).
    BOOL IsCellFilled(int index) const;

    // A colour-keyed GDI bitmap as a 32-bit bitmap with alpha: every pixel equal to the
    // top-left one becomes transparent. The caller owns the result; null when a conversion fails.
    static Gdiplus::Bitmap* BmpToImage(HBITMAP hbitmap);
    // Recolours in place (the program's colour thumbnails): option 1 deepens mid lightness,
    // option 2 inverts to grey; lightness never falls below a floor set by the saturation.
    static void AdjustBitmap(Gdiplus::Bitmap* bitmap, DWORD options);

    // Where the renderings read the visual style, icon options and hue. By default the
    // document library's visual style, the icon options 16 and the hue 142 (style 2) or 137;
    // the interface's visual manager installs its own reader at start-up. Null restores the
    // default. User-interface thread only.
    static void SetStyleSource(std::function<xImageStyle()> source);
    static xImageStyle GetStyle();

protected:
    // The rendering for the state with the cell in it, made now when missing; null without a
    // source. A negative index makes every cell.
    HBITMAP GetImage(DWORD state, int index = -1);
    // The whole rendering for the state, every cell made; the bitmap keeps it until Reset.
    HBITMAP CreateNormalBitmap();
    HBITMAP CreateGrayBitmap();
    HBITMAP CreateHilightBitmap();
    // A 32-bit ARGB copy of the source, with a drop shadow one pixel down and right when asked.
    // The caller owns it; null without a source or when the copy fails.
    Gdiplus::Bitmap* ColonBitmap(BOOL shadow);
    // The same for the part of the source in area, with the pixels the whole copy has there.
    Gdiplus::Bitmap* ColonBitmap(BOOL shadow, const Gdiplus::Rect& area);
    // The re-gridded copy of source at the given icon size; null when it cannot be made.
    Gdiplus::Bitmap* ResizeBitmap(Gdiplus::Bitmap* source, int size);
    void ResetBitmap(int size);
    void UpdateImageInformation();

    BOOL m_bLarge;
    BOOL m_bDlgMode;
    zSize m_size;
    int m_nCount;
    int m_nCols;
    int m_nRows;
    // Owned.
    Gdiplus::Bitmap* m_pSource;
    // Owned, null until made.
    HBITMAP m_hNormal;
    HBITMAP m_hGray;
    HBITMAP m_hHilight;

private:
    // Per cell: 1 the source filled, then 2, 4, 8 the normal, grey and highlighted renderings.
    enum : BYTE
    {
        kCellFilled = 1,
        kCellNormal = 2,
        kCellGray = 4,
        kCellHilight = 8,
    };
    void Blend(CDC* cdc, int index, int x, int y, int cx, int cy, DWORD state);
    // Fills the cell of the re-gridded source when it is not yet, drawing the cells of the
    // source as given that it copies from.
    void FillCell(int index);
    // Makes the cell of a rendering from the source, filling it (and, for the shadow, the cells
    // above and left of it) first.
    void RenderCell(HBITMAP image, BYTE kind, const xImageStyle& style, int index);
    // The cell's square in the re-gridded source.
    Gdiplus::Rect CellRect(int index) const;
    // Where the icon of a cell is read from in the source as given and put in the grid.
    struct CellCopy
    {
        int sx, sy, dx, dy, cols, rows;
    };
    CellCopy CellPlace(int n, int m, int cw, int ch, int p, int srcWidth, int srcHeight) const;
    void CopyFrom(const xBitmap& other);
    void Release();

    // The style each rendering was begun in: its later cells follow it until Reset.
    xImageStyle m_styles[3] = {};
    CellFiller m_fill;
    // Owned, the source as given while cells are still to be filled; null otherwise.
    Gdiplus::Bitmap* m_pRaw = nullptr;
    zSize m_rawSize;
    std::vector<BYTE> m_cells;
    // Per cell of the source as given: drawn by the filler.
    std::vector<bool> m_rawDrawn;
};

// One icon set of the program. The program derives its sets from it and makes the bitmap on
// first use in GetBitmap.
class xBaseImage
{
public:
    xBaseImage(int large, int dialogMode) : m_bLarge(large), m_bDlgMode(dialogMode), m_pBitmap(nullptr) {}
    // Deletes the bitmap.
    virtual ~xBaseImage();
    // Owns its bitmap: sets are registered once and never copied.
    Z_NO_COPY(xBaseImage);

    // The set's bitmap, made on first use; null when it cannot be made.
    virtual xBitmap* GetBitmap() = 0;
    // Drops the bitmap's renderings, when there is a bitmap.
    void Reset();

    BOOL m_bLarge;
    BOOL m_bDlgMode;
    // Owned, null until made.
    xBitmap* m_pBitmap;
};

// The ordered list of icon sets; an image id names a set by its high 16 bits and an image by
// its low 12 bits.
class xImageList
{
public:
    xImageList() : m_items(nullptr), m_nCount(0) {}
    // Deletes every set.
    virtual ~xImageList();
    Z_NO_COPY(xImageList);

    // Takes ownership of the set and returns its index (the array grows by one). Serialised,
    // for sets registered from start-up workers.
    int Add(xBaseImage* image);
    // Null outside [0, count).
    xBaseImage* GetImage(int index) const;
    // Null for a negative id or a set index at or past the count.
    xBaseImage* GetImageFormID(int imageId) const;
    // The image id & 0xFFF of the set at the id's high 16 bits; nothing without set or bitmap.
    void DrawImage(CDC* cdc, int imageId, zRect rect, DWORD state);
    // Drops the renderings of every set's bitmap.
    void Reset();
    // Deletes every set and the array.
    void RemoveAllImages();
    int GetCount() const { return m_nCount; }

protected:
    // Owned, new[]: the sets.
    xBaseImage** m_items;
    int m_nCount;

private:
    zSection m_lock;
};
