#pragma once
// The thumbnail atlas of a page list pane: one off-screen bitmap cut into a grid of equal cells,
// a slot table from item index to cell, a recency list for reuse, and the queue of items whose
// pictures the "PagePainter" worker still has to render.
//
// Two threads share a cache. The user-interface thread lays out the grid and paints; a paint
// holds m_lock only for BeginPaint's steps and each cell's DrawCell (its state, its queueing and
// the copy of its picture), so the worker renders and stores while the paint draws. The worker
// pops queued cells and stores rendered pictures (NextQueuedCell, StoreCell), each under m_lock,
// and renders without it: a cell in state 3 is protected by its state alone (GetCell never
// reuses it, DrawCell never queues it again). Every device context here is used by the thread
// that made it; the atlas is read and written under m_lock, except the pixels of a blank cell,
// which only the worker drawing its picture touches (a paint shows such a cell white).
#include <afxwin.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>
#include "base/zgeometry.h"
#include "base/zlock.h"
#include "base/znocopy.h"
#include "base/zqueue.h"

struct tag_EPPAPER;
class esMstPage;
class esStyleSheet;
namespace Gdiplus
{
class Bitmap;
}

// One cell of the grid. The cache owns its cells; a cell's column and row never change, so its
// rectangle in the atlas is fixed for the grid's life.
class epPgMap
{
public:
    enum : int
    {
        STATE_EMPTY = 0,       // just (re)assigned: the pixels are someone else's
        STATE_PLACEHOLDER = 1, // filled white, waiting for rendering
        STATE_STALE = 2,       // an older picture of the item, waiting for rendering
        STATE_RENDERING = 3,   // the worker renders into it: never reused
        STATE_DONE = 4,        // the picture is current
    };

    epPgMap(int column, int row);
    Z_NO_COPY(epPgMap);

    // The cell now belongs to index (-1: free): key cleared, state 0, generation 0; column and
    // row kept.
    void Reset(int newIndex);

    int GetKind() const { return (int)(flags & 3); }
    int GetBackKind() const { return (int)((flags >> 2) & 3); }
    int GetSide() const { return (int)((flags >> 4) & 1); }
    int GetState() const { return (int)((flags >> 5) & 7); }
    void SetState(int state) { flags = (flags & ~0xE0u) | ((DWORD)(state & 7) << 5); }
    int GetColumn() const { return (int)((flags >> 8) & 0xFF); }
    int GetRow() const { return (int)((flags >> 16) & 0xFF); }
    int GetGeneration() const { return (int)(flags >> 24); }
    void SetGeneration(int generation) { flags = (flags & 0x00FFFFFFu) | ((DWORD)(generation & 0xFF) << 24); }

    // The key of a document paper: its page, slice, placement and format page, and the colour
    // scheme of the master that frames it.
    void SetKeyFromPaper(const tag_EPPAPER* paper, WORD schemeId);
    // The key of a master page shown with format number formatNo (0: the master alone).
    void SetKeyFromMaster(const esMstPage* master, WORD formatNo, int backKind);
    // Whether the cell's key no longer matches the paper; the sheet (may be null) adds the test
    // of the framing master's colour scheme.
    BOOL IsStale(const tag_EPPAPER* paper, esStyleSheet* sheet) const;

    epPgMap* next = nullptr; // towards the least recently used end
    epPgMap* prev = nullptr;
    int index = -1;
    WORD pageId = 0;
    WORD slice = 0;
    short formatIndex = -1;
    WORD schemeId = 0xFFFF;
    // Bits 0-1 kind, 2-3 back kind, 4 side, 5-7 state, 8-15 column, 16-23 row, 24-31 generation.
    DWORD flags = 0;

private:
    void SetKeyBits(int kind, int backKind, int side);
};

class PageThumbnailCache
{
public:
    // Maps a cell that keeps its picture to the item that now shows it, -1 for none.
    using FindIndex = std::function<int(epPgMap*)>;

    PageThumbnailCache() = default;
    // Frees the grid under the lock.
    ~PageThumbnailCache();
    Z_NO_COPY(PageThumbnailCache);

    // Adapts the grid to a new item list: 0 when nothing had to change, else 1; a count of 0
    // resets the cache and answers Reset's result.
    BOOL LayoutThumbnailGrid(const void* key, int count, int cellWidth, int cellHeight, const RECT& pane,
                             const FindIndex& findIndex);
    // 1 when there was a grid to clear.
    BOOL Reset();
    // The caller holds m_lock.
    void Clear();

    // Opens a paint (user-interface thread): under m_lock, advances the generation, empties the
    // queue, makes the atlas if needed and a memory context for the copies. The lock is not kept:
    // DrawCell takes it per cell. 0 without a grid or when the bitmap or the context cannot be
    // made.
    BOOL BeginPaint(CDC* dc);
    void EndPaint();

    // The cell of index, reusing the least recently used cell not being rendered when index has
    // none; it becomes the most recently used. Null without a slot table or for an index out of
    // range.
    epPgMap* GetCell(int index);
    // Between BeginPaint and EndPaint: copies the item's cell to dest's top-left corner of dc
    // (under m_lock, so a store lands before or after the copy, never during it), queueing it for
    // rendering unless its picture is current or being rendered; a blank cell is filled white.
    epPgMap* DrawCell(CDC* dc, int index, const RECT& dest);
    // Worker: copies the rendered picture into the cell when the cell still belongs to index;
    // state 4 and 1, else 0 and nothing changed.
    BOOL StoreCell(epPgMap* cell, int index, CDC* source, const RECT& sourceRect);
    // Worker: the pixels of index's cell, for a picture of w x h drawn into the atlas itself:
    // only for a blank cell (a paint shows it white and reads none of its pixels) that the
    // picture fits. The atlas is held for the drawing, so a grid cleared meanwhile frees it
    // only after. Empty (no pixels) for any other cell.
    struct Slot
    {
        std::shared_ptr<void> atlas;
        uint32_t* bits = nullptr; // the cell's top-left pixel
        int stride = 0;           // pixels from one row to the next
    };
    Slot OpenCellPixels(epPgMap* cell, int index, int w, int h);
    // Worker: a w x h picture drawn into the slot's pixels becomes the cell's (the rest of the
    // cell made white), when the cell and the atlas are still index's; as StoreCell answers.
    BOOL StoreCellPixels(epPgMap* cell, int index, const Slot& slot, int w, int h);
    // Calls fn(cell, current) for every done cell still in its slot, most recent first; current is
    // 1 when the latest paint drew it.
    void ForEachDoneCell(const std::function<void(epPgMap*, int)>& fn);
    // Worker: the cell of the oldest queued index; null for an index that names no slot any more
    // (consumed all the same) or an empty queue.
    epPgMap* NextQueuedCell();
    // Worker, under m_lock: the cell it renders, which a cleared grid keeps alive for it (free,
    // belonging to no item) until EndRendering.
    void HoldForRendering(epPgMap* cell) { m_pHeld = cell; }
    // Worker, under m_lock, at the end of a pass on cell: 1 when the grid was cleared while it
    // rendered (the cell is freed now and must not be touched), else 0.
    BOOL EndRendering(epPgMap* cell);
    BOOL HasQueuedCells();

    // Reads for the panes and tests; the caller holds m_lock where it matters.
    int GetCount() const { return m_nCount; }
    int GetRows() const { return m_nRows; }
    int GetColumns() const { return m_nColumns; }
    zSize GetCellSize() const { return m_cellSize; }
    WORD GetGeneration() const { return m_wGeneration; }
    const void* GetKey() const { return m_key; }
    CBitmap* GetAtlas() const { return m_pAtlas ? &m_pAtlas->bitmap : nullptr; }
    epPgMap* GetSlot(int index) const { return (m_ppSlots && index >= 0 && index < m_nCount) ? m_ppSlots[index] : nullptr; }
    epPgMap* GetHead() const { return m_pHead; }
    epPgMap* GetTail() const { return m_pTail; }
    int GetQueuedCount() const { return m_queue.GetCount(); }

    zSection m_lock;

private:
    void Unlink(epPgMap* cell);
    void PushHead(epPgMap* cell);
    void PushTail(epPgMap* cell);
    void FreeCells();
    unsigned char& Blank(const epPgMap* cell)
    {
        return m_blank[(size_t)cell->GetRow() * m_nColumns + cell->GetColumn()];
    }

    // A top-down 32-bit section and its pixels.
    struct Atlas
    {
        CBitmap bitmap;
        uint32_t* bits = nullptr;
        int width = 0;
        int height = 0;
    };

    const void* m_key = nullptr;
    CDC* m_pMemDC = nullptr;
    std::shared_ptr<Atlas> m_pAtlas;
    std::shared_ptr<Atlas> m_pSpare; // the last grid's atlas
    int m_nCount = 0;
    int m_nRows = 0;
    int m_nColumns = 0;
    WORD m_wGeneration = 0;
    zSize m_cellSize{0, 0};
    zQueue<int> m_queue;
    // Per cell (row by row): blank, standing for white whatever its atlas pixels hold; a paint
    // draws it as white and only a store writes its area.
    std::vector<unsigned char> m_blank;
    epPgMap** m_ppSlots = nullptr;
    // Cells of cleared grids that a worker was rendering.
    std::vector<epPgMap*> m_retired;
    epPgMap* m_pHeld = nullptr;
    epPgMap* m_pHead = nullptr;
    epPgMap* m_pTail = nullptr;
};

// The worker's picture of one item: a top-down 32-bit DIB section kept from item to item, and a
// GDI+ bitmap drawing on the same memory. A page is rendered straight into the pixels the atlas
// store copies from, so a picture that came out opaque (every render starts with an opaque
// clear) goes into the atlas without a conversion between; any other is laid over white first,
// as GetHBITMAP lays it. Used by one thread at a time; the device context of a store is made and
// deleted by the storing thread.
class PageThumbnailCanvas
{
public:
    PageThumbnailCanvas() = default;
    ~PageThumbnailCanvas();
    Z_NO_COPY(PageThumbnailCanvas);

    // A w x h picture to render into (its pixels are left over from the last item); null when
    // the memory cannot be made.
    Gdiplus::Bitmap* Begin(int w, int h);
    // The same for index's cell of the cache: drawn straight into the atlas when the cell is
    // blank (no copy at the store), else into the canvas's own memory as above.
    Gdiplus::Bitmap* Begin(PageThumbnailCache& cache, epPgMap* cell, int index, int w, int h);
    // Copies the picture drawn since Begin into the cell: StoreCell's answer, 0 without one.
    BOOL Store(PageThumbnailCache& cache, epPgMap* cell, int index);
    // Whether every pixel of the picture has alpha 255.
    bool IsOpaque() const;
    // Whether the picture since Begin is drawn into the atlas.
    bool InAtlas() const { return m_slot.bits != nullptr; }

private:
    void Free();
    static bool IsOpaque(const uint32_t* bits, int stride, int w, int h);
    // Lays a picture drawn in the atlas that is not opaque over white, in place.
    bool LayOverWhite();

    HBITMAP m_hDib = nullptr;
    uint32_t* m_pBits = nullptr;
    int m_nDibWidth = 0;
    int m_nDibHeight = 0;
    std::unique_ptr<Gdiplus::Bitmap> m_pPicture;
    int m_nWidth = 0;
    int m_nHeight = 0;
    // The atlas cell being drawn in, and a picture over its pixels.
    PageThumbnailCache::Slot m_slot;
    std::unique_ptr<Gdiplus::Bitmap> m_pInAtlas;
};
