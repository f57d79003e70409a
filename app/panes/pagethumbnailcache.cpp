// The thumbnail atlas: grid layout, cell reuse, the paint bracket and the worker's side.
#include "app/panes/pagethumbnailcache.h"
#include <gdi_dib.h>

#include <gdiplus.h>

#include <algorithm>
#include <cstring>

#include "document/doc/esdocpage.h"
#include "document/doc/esfmtpage.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/style/esstylesheet.h"
#include "ui/controls/xmemdc.h"

// ------------------------------------------------------------------------------------ cells

epPgMap::epPgMap(int column, int row)
{
    flags = ((DWORD)(column & 0xFF) << 8) | ((DWORD)(row & 0xFF) << 16);
}

void epPgMap::Reset(int newIndex)
{
    index = newIndex;
    pageId = 0;
    slice = 0;
    formatIndex = -1;
    schemeId = 0xFFFF;
    flags &= 0x00FFFF00u;
}

void epPgMap::SetKeyBits(int kind, int backKind, int side)
{
    flags = (flags & ~0x1Fu) | (DWORD)(kind & 3) | ((DWORD)(backKind & 3) << 2) | ((DWORD)(side & 1) << 4);
}

void epPgMap::SetKeyFromPaper(const tag_EPPAPER* paper, WORD scheme)
{
    if (!paper || !paper->pPage) return;
    esDocPage* page = paper->pPage;
    pageId = page->GetPageID();
    formatIndex = (short)page->GetFmtPageIndex();
    slice = (WORD)(paper->nFirstGPage - page->GetStartGPage());
    schemeId = scheme;
    SetKeyBits((int)(paper->dwFlags & 3), (int)((paper->dwFlags >> 3) & 3), (int)((paper->dwFlags >> 2) & 1));
}

void epPgMap::SetKeyFromMaster(const esMstPage* master, WORD formatNo, int backKind)
{
    if (!master) return;
    formatIndex = formatNo != 0 ? (short)master->GetFmtPage(formatNo - 1u) : (short)-1;
    pageId = master->m_wIndex;
    schemeId = master->GetCurColorScheme();
    slice = formatNo;
    SetKeyBits(0, master->GetSafeBkPageType(backKind) & 3, 0);
}

BOOL epPgMap::IsStale(const tag_EPPAPER* paper, esStyleSheet* sheet) const
{
    if (!paper || !paper->pPage) return 1;
    esDocPage* page = paper->pPage;
    const DWORD f = paper->dwFlags;
    if (pageId != page->GetPageID()) return 1;
    if (GetKind() != (int)(f & 3)) return 1;
    if (page->GetStartGPage() + (int)slice != paper->nFirstGPage) return 1;
    if (GetKind() == 3 && GetSide() != (int)((f >> 2) & 1)) return 1;
    if ((WORD)formatIndex != page->GetFmtPageIndex()) return 1;
    if (GetBackKind() != (int)((f >> 3) & 3)) return 1;
    if (!sheet) return 0;
    esFmtPage* format = sheet->m_fmtPageSheet.GetObj((int)page->GetFmtPageIndex());
    esMstPage* master = format ? format->GetMstPage() : nullptr;
    if (!master || !master->isKindOf(esMstPage::ID())) return 1;
    return master->GetCurColorScheme() != schemeId ? 1 : 0;
}

// ------------------------------------------------------------------------------------ the grid

PageThumbnailCache::~PageThumbnailCache()
{
    zSectionLocker hold(&m_lock);
    Clear();
    // No worker renders any more once the cache goes.
    for (epPgMap* cell : m_retired) delete cell;
    m_retired.clear();
}

void PageThumbnailCache::Unlink(epPgMap* cell)
{
    if (cell->prev) cell->prev->next = cell->next;
    else m_pHead = cell->next;
    if (cell->next) cell->next->prev = cell->prev;
    else m_pTail = cell->prev;
    cell->next = cell->prev = nullptr;
}

void PageThumbnailCache::PushHead(epPgMap* cell)
{
    cell->prev = nullptr;
    cell->next = m_pHead;
    if (m_pHead) m_pHead->prev = cell;
    else m_pTail = cell;
    m_pHead = cell;
}

void PageThumbnailCache::PushTail(epPgMap* cell)
{
    cell->next = nullptr;
    cell->prev = m_pTail;
    if (m_pTail) m_pTail->next = cell;
    else m_pHead = cell;
    m_pTail = cell;
}

void PageThumbnailCache::FreeCells()
{
    for (epPgMap* cell = m_pHead; cell;)
    {
        epPgMap* next = cell->next;
        if (cell == m_pHeld)
        {
            // The worker still holds it: kept, belonging to no item, until its pass ends.
            cell->next = cell->prev = nullptr;
            cell->index = -1;
            m_retired.push_back(cell);
        }
        else
            delete cell;
        cell = next;
    }
    m_pHead = m_pTail = nullptr;
}

void PageThumbnailCache::Clear()
{
    // Kept for the next grid of the same size (a document of the same paper), which then need
    // not clear new memory; a worker drawing into it holds it until it is done.
    if (m_pAtlas) m_pSpare = std::move(m_pAtlas);
    delete[] m_ppSlots;
    m_ppSlots = nullptr;
    m_key = nullptr;
    m_queue.Clear();
    m_blank.clear();
    FreeCells();
    m_nCount = m_nRows = m_nColumns = 0;
    m_cellSize = zSize(0, 0);
}

BOOL PageThumbnailCache::Reset()
{
    zSectionLocker hold(&m_lock);
    if (m_nCount <= 0) return 0;
    Clear();
    return 1;
}

BOOL PageThumbnailCache::LayoutThumbnailGrid(const void* key, int count, int cellWidth, int cellHeight,
                                             const RECT& pane, const FindIndex& findIndex)
{
    if (count <= 0) return Reset();
    zSectionLocker hold(&m_lock);
    if (key == m_key && cellWidth == m_cellSize.cx && cellHeight == m_cellSize.cy && count == m_nCount) return 0;
    if (cellWidth <= 0 || cellHeight <= 0) return 0;

    // Visible cells plus ten, the atlas kept roughly square in pixels; a tie adds a row.
    const int target = (pane.bottom - pane.top) / cellHeight + 10;
    int columns = 1, rows = 1;
    while (columns * rows < target)
    {
        if (rows * cellHeight > columns * cellWidth) ++columns;
        else ++rows;
    }

    if (key != m_key || cellWidth != m_cellSize.cx || cellHeight != m_cellSize.cy || columns != m_nColumns ||
        rows != m_nRows)
    {
        Clear();
        m_key = key;
        m_cellSize = zSize(cellWidth, cellHeight);
        m_nColumns = columns;
        m_nRows = rows;
        // Appended from the last cell to the first, so that a fresh grid hands out cells from the
        // top-left corner of the atlas onwards.
        for (int r = rows - 1; r >= 0; --r)
            for (int c = columns - 1; c >= 0; --c) PushTail(new epPgMap(c, r));
        m_ppSlots = new epPgMap*[count]();
    }
    else
    {
        // Same grid: the pixels stay, and every cell whose item still exists keeps its picture.
        m_queue.Clear();
        if (count != m_nCount)
        {
            delete[] m_ppSlots;
            m_ppSlots = new epPgMap*[count]();
        }
        for (int i = 0; i < count; ++i) m_ppSlots[i] = nullptr;
        epPgMap* cell = m_pTail;
        m_pHead = m_pTail = nullptr;
        while (cell)
        {
            epPgMap* older = cell->prev;
            cell->next = cell->prev = nullptr;
            const int found = (cell->GetState() != epPgMap::STATE_EMPTY && findIndex) ? findIndex(cell) : -1;
            if (found < 0 || found >= count || m_ppSlots[found])
            {
                cell->Reset(-1);
                PushTail(cell);
            }
            else
            {
                m_ppSlots[found] = cell;
                cell->index = found;
                PushHead(cell);
            }
            cell = older;
        }
    }
    m_nCount = count;
    return 1;
}

// ------------------------------------------------------------------------------------ painting

BOOL PageThumbnailCache::BeginPaint(CDC* dc)
{
    if (m_nCount == 0 || m_nRows == 0 || m_nColumns == 0) return 0;
    // The lock is held only for these steps and for each cell's copy: the worker renders and
    // stores while the rest of the paint draws.
    zSectionLocker hold(&m_lock);
    m_wGeneration = m_wGeneration >= 255 ? 1 : (WORD)(m_wGeneration + 1);
    m_queue.Clear();
    const bool made = !m_pAtlas;
    if (made)
    {
        const int width = m_nColumns * m_cellSize.cx, height = m_nRows * m_cellSize.cy;
        // The last grid's pixels, when no worker draws into them any more: every cell starts
        // blank, so what they hold is never shown.
        if (m_pSpare && m_pSpare.use_count() == 1 && m_pSpare->width == width && m_pSpare->height == height)
            m_pAtlas = std::move(m_pSpare);
        m_pSpare.reset();
    }
    if (!m_pAtlas)
    {
        // A colour section whatever the target, so that the worker can draw into its pixels.
        auto atlas = std::make_shared<Atlas>();
        atlas->width = m_nColumns * m_cellSize.cx;
        atlas->height = m_nRows * m_cellSize.cy;
        void* bits = nullptr;
        HBITMAP section = GdiCreateDib32(atlas->width, atlas->height, &bits);
        if (!section || !bits)
        {
            if (section) ::DeleteObject(section);
            return 0;
        }
        atlas->bitmap.Attach(section);
        atlas->bits = static_cast<uint32_t*>(bits);
        m_pAtlas = std::move(atlas);
    }
    m_pMemDC = new CDC;
    if (!m_pMemDC->CreateCompatibleDC(dc))
    {
        delete m_pMemDC;
        m_pMemDC = nullptr;
        return 0;
    }
    m_pMemDC->SetMapMode(MM_TEXT);
    // Every cell of a new atlas is blank: its pixels are not read before a store writes them,
    // so the atlas is not filled first.
    if (made) m_blank.assign((size_t)m_nColumns * m_nRows, 1);
    return 1;
}

void PageThumbnailCache::EndPaint()
{
    if (!m_pMemDC) return;
    delete m_pMemDC;
    m_pMemDC = nullptr;
}

epPgMap* PageThumbnailCache::GetCell(int index)
{
    zSectionLocker hold(&m_lock);
    if (!m_ppSlots || index < 0 || index >= m_nCount) return nullptr;
    epPgMap* cell = m_ppSlots[index];
    if (!cell)
    {
        for (epPgMap* c = m_pTail; c; c = c->prev)
            if (c->GetState() != epPgMap::STATE_RENDERING)
            {
                cell = c;
                break;
            }
        // Every cell is being rendered: nothing to give (cannot happen with one worker).
        if (!cell) return nullptr;
        if (cell->index >= 0 && cell->index < m_nCount && m_ppSlots[cell->index] == cell)
            m_ppSlots[cell->index] = nullptr;
        cell->Reset(index);
        m_ppSlots[index] = cell;
    }
    Unlink(cell);
    PushHead(cell);
    return cell;
}

epPgMap* PageThumbnailCache::DrawCell(CDC* dc, int index, const RECT& dest)
{
    if (!m_pMemDC || !m_pAtlas) return nullptr;
    const int w = dest.right - dest.left, h = dest.bottom - dest.top;
    bool white;
    epPgMap* cell;
    {
        // The cell's state and, for a picture, its copy under the lock, so that a store never
        // lands halfway through the copy: the paint shows the old picture or the new one.
        zSectionLocker hold(&m_lock);
        cell = GetCell(index);
        if (!cell) return nullptr;
        // A placeholder's white is not written into the atlas: the cell is marked blank, and a
        // blank cell is drawn as white straight onto the target, which reads nothing from the
        // atlas (the worker may be drawing into its pixels).
        if (cell->GetState() == epPgMap::STATE_EMPTY)
        {
            Blank(cell) = 1;
            cell->SetState(epPgMap::STATE_PLACEHOLDER);
        }
        if (cell->GetState() < epPgMap::STATE_RENDERING) m_queue.Push(index);
        cell->SetGeneration(m_wGeneration);
        if (!dc) return cell;
        white = Blank(cell) != 0;
        if (!white)
        {
            // Selected for the copy alone: the worker's stores select the atlas into a context
            // of their own, under the same lock.
            const int x = cell->GetColumn() * m_cellSize.cx, y = cell->GetRow() * m_cellSize.cy;
            const HGDIOBJ old = m_pMemDC->SelectObject(&m_pAtlas->bitmap);
            dc->BitBlt(dest.left, dest.top, w, h, m_pMemDC, x, y, SRCCOPY);
            m_pMemDC->SelectObject(old);
        }
    }
    if (white)
    {
        const RECT r{dest.left, dest.top, dest.left + w, dest.top + h};
        dc->FillSolidRect(&r, RGB(255, 255, 255));
    }
    return cell;
}

BOOL PageThumbnailCache::StoreCell(epPgMap* cell, int index, CDC* source, const RECT& sourceRect)
{
    zSectionLocker hold(&m_lock);
    if (!cell || !source || !m_pAtlas || index < 0 || index >= m_nCount || m_ppSlots[index] != cell ||
        cell->index != index)
        return 0;
    xBmpDC atlas(source, &m_pAtlas->bitmap);
    if (!atlas.GetSafeHdc()) return 0;
    const int x = cell->GetColumn() * m_cellSize.cx, y = cell->GetRow() * m_cellSize.cy;
    const int w = sourceRect.right - sourceRect.left, h = sourceRect.bottom - sourceRect.top;
    atlas.BitBlt(x, y, w, h, source, sourceRect.left, sourceRect.top, SRCCOPY);
    if (Blank(cell))
    {
        // The white a blank cell stands for, written now where a smaller picture leaves the cell.
        const RECT right{x + std::max(w, 0), y, x + m_cellSize.cx,
                         y + std::min(std::max(h, 0), m_cellSize.cy)};
        const RECT below{x, y + std::max(h, 0), x + m_cellSize.cx, y + m_cellSize.cy};
        if (right.left < right.right && right.top < right.bottom)
            atlas.FillSolidRect(&right, RGB(255, 255, 255));
        if (below.top < below.bottom) atlas.FillSolidRect(&below, RGB(255, 255, 255));
    }
    atlas.DetachBmp();
    Blank(cell) = 0;
    cell->SetState(epPgMap::STATE_DONE);
    return 1;
}

PageThumbnailCache::Slot PageThumbnailCache::OpenCellPixels(epPgMap* cell, int index, int w, int h)
{
    zSectionLocker hold(&m_lock);
    Slot slot;
    if (!cell || !m_pAtlas || index < 0 || index >= m_nCount || m_ppSlots[index] != cell || cell->index != index ||
        !Blank(cell) || w <= 0 || h <= 0 || w > m_cellSize.cx || h > m_cellSize.cy)
        return slot;
    slot.atlas = m_pAtlas;
    slot.stride = m_pAtlas->width;
    slot.bits = m_pAtlas->bits + (size_t)cell->GetRow() * m_cellSize.cy * slot.stride +
                (size_t)cell->GetColumn() * m_cellSize.cx;
    return slot;
}

BOOL PageThumbnailCache::StoreCellPixels(epPgMap* cell, int index, const Slot& slot, int w, int h)
{
    zSectionLocker hold(&m_lock);
    if (!cell || !slot.bits || slot.atlas != m_pAtlas || !m_pAtlas || index < 0 || index >= m_nCount ||
        m_ppSlots[index] != cell || cell->index != index || !Blank(cell) || w <= 0 || h <= 0 ||
        w > m_cellSize.cx || h > m_cellSize.cy)
        return 0;
    // The white a blank cell stands for, where the picture leaves the cell.
    for (int y = 0; y < m_cellSize.cy; ++y)
    {
        uint32_t* row = slot.bits + (size_t)y * slot.stride;
        const int from = y < h ? w : 0;
        std::fill(row + from, row + m_cellSize.cx, 0xFFFFFFFFu);
    }
    Blank(cell) = 0;
    cell->SetState(epPgMap::STATE_DONE);
    return 1;
}

void PageThumbnailCache::ForEachDoneCell(const std::function<void(epPgMap*, int)>& fn)
{
    zSectionLocker hold(&m_lock);
    for (epPgMap* cell = m_pHead; cell; cell = cell->next)
    {
        if (cell->GetState() != epPgMap::STATE_DONE || cell->index < 0 || cell->index >= m_nCount ||
            m_ppSlots[cell->index] != cell)
            continue;
        fn(cell, cell->GetGeneration() == (int)m_wGeneration ? 1 : 0);
    }
}

epPgMap* PageThumbnailCache::NextQueuedCell()
{
    zSectionLocker hold(&m_lock);
    if (m_queue.IsEmpty()) return nullptr;
    const int index = m_queue.Pop();
    if (!m_ppSlots || index < 0 || index >= m_nCount) return nullptr;
    return m_ppSlots[index];
}

BOOL PageThumbnailCache::EndRendering(epPgMap* cell)
{
    if (cell == m_pHeld) m_pHeld = nullptr;
    auto it = std::find(m_retired.begin(), m_retired.end(), cell);
    if (it == m_retired.end()) return 0;
    m_retired.erase(it);
    delete cell;
    return 1;
}

BOOL PageThumbnailCache::HasQueuedCells()
{
    zSectionLocker hold(&m_lock);
    return m_queue.IsEmpty() ? 0 : 1;
}

// ------------------------------------------------------------------------------------ the canvas

PageThumbnailCanvas::~PageThumbnailCanvas()
{
    Free();
}

void PageThumbnailCanvas::Free()
{
    m_pInAtlas.reset();
    m_slot = {};
    m_pPicture.reset();
    if (m_hDib) ::DeleteObject(m_hDib);
    m_hDib = nullptr;
    m_pBits = nullptr;
    m_nDibWidth = m_nDibHeight = m_nWidth = m_nHeight = 0;
}

Gdiplus::Bitmap* PageThumbnailCanvas::Begin(PageThumbnailCache& cache, epPgMap* cell, int index, int w, int h)
{
    m_pInAtlas.reset();
    m_slot = cache.OpenCellPixels(cell, index, w, h);
    if (!m_slot.bits) return Begin(w, h);
    m_pInAtlas = std::make_unique<Gdiplus::Bitmap>(w, h, m_slot.stride * 4, Gdiplus::PixelFormat32bppPARGB,
                                                   reinterpret_cast<BYTE*>(m_slot.bits));
    if (m_pInAtlas->GetLastStatus() != Gdiplus::Ok)
    {
        m_pInAtlas.reset();
        m_slot = {};
        return Begin(w, h);
    }
    m_nWidth = w;
    m_nHeight = h;
    return m_pInAtlas.get();
}

Gdiplus::Bitmap* PageThumbnailCanvas::Begin(int w, int h)
{
    m_pInAtlas.reset();
    m_slot = {};
    if (w <= 0 || h <= 0) return nullptr;
    if (w > m_nDibWidth || h > m_nDibHeight)
    {
        // Grown to hold both sizes, so that items of mixed shapes settle on one memory.
        const int dibWidth = std::max(w, m_nDibWidth), dibHeight = std::max(h, m_nDibHeight);
        Free();
        void* bits = nullptr;
        m_hDib = GdiCreateDib32(dibWidth, dibHeight, &bits);
        if (!m_hDib || !bits)
        {
            Free();
            return nullptr;
        }
        m_pBits = static_cast<uint32_t*>(bits);
        m_nDibWidth = dibWidth;
        m_nDibHeight = dibHeight;
    }
    if (!m_pPicture || w != (int)m_pPicture->GetWidth() || h != (int)m_pPicture->GetHeight())
    {
        // Premultiplied 32-bit pixels are what GDI+ draws in: it draws on this memory directly.
        m_pPicture = std::make_unique<Gdiplus::Bitmap>(w, h, m_nDibWidth * 4, Gdiplus::PixelFormat32bppPARGB,
                                                       reinterpret_cast<BYTE*>(m_pBits));
        if (m_pPicture->GetLastStatus() != Gdiplus::Ok)
        {
            m_pPicture.reset();
            return nullptr;
        }
    }
    m_nWidth = w;
    m_nHeight = h;
    return m_pPicture.get();
}

bool PageThumbnailCanvas::IsOpaque() const
{
    if (InAtlas()) return IsOpaque(m_slot.bits, m_slot.stride, m_nWidth, m_nHeight);
    return m_pPicture && IsOpaque(m_pBits, m_nDibWidth, m_nWidth, m_nHeight);
}

bool PageThumbnailCanvas::IsOpaque(const uint32_t* bits, int stride, int w, int h)
{
    // Four running ANDs of four pixels each, so that the loads do not wait on one another.
    typedef uint32_t Pixels4 __attribute__((vector_size(16)));
    Pixels4 a = ~Pixels4{}, b = a, c = a, d = a;
    uint32_t rest = 0xFFFFFFFFu;
    for (int y = 0; y < h; ++y)
    {
        const uint32_t* row = bits + (size_t)y * stride;
        int x = 0;
        for (; x + 16 <= w; x += 16)
        {
            Pixels4 v[4];
            std::memcpy(v, row + x, sizeof v);
            a &= v[0];
            b &= v[1];
            c &= v[2];
            d &= v[3];
        }
        for (; x < w; ++x) rest &= row[x];
    }
    const Pixels4 all = a & b & c & d;
    return (all[0] & all[1] & all[2] & all[3] & rest) >= 0xFF000000u;
}

bool PageThumbnailCanvas::LayOverWhite()
{
    // Rare (every render starts with an opaque clear): made as GetHBITMAP makes it, then put back.
    HBITMAP over = nullptr;
    if (m_pInAtlas->GetHBITMAP(Gdiplus::Color(0xFFFFFFFF), &over) != Gdiplus::Ok || !over) return false;
    DIBSECTION info{};
    const bool read = ::GetObjectW(over, sizeof info, &info) == (int)sizeof info && info.dsBm.bmBits &&
                      info.dsBm.bmBitsPixel == 32 && info.dsBm.bmWidth >= m_nWidth && info.dsBm.bmHeight >= m_nHeight;
    if (read)
    {
        const auto* laid = static_cast<const BYTE*>(info.dsBm.bmBits);
        for (int y = 0; y < m_nHeight; ++y)
            std::memcpy(m_slot.bits + (size_t)y * m_slot.stride, laid + (size_t)y * info.dsBm.bmWidthBytes,
                        (size_t)m_nWidth * 4);
    }
    ::DeleteObject(over);
    return read;
}

BOOL PageThumbnailCanvas::Store(PageThumbnailCache& cache, epPgMap* cell, int index)
{
    if (InAtlas())
    {
        const bool opaque = IsOpaque() || LayOverWhite();
        const BOOL stored = opaque && cache.StoreCellPixels(cell, index, m_slot, m_nWidth, m_nHeight);
        m_pInAtlas.reset();
        m_slot = {};
        return stored;
    }
    if (!m_pPicture) return 0;
    CBitmap laid;
    HBITMAP source = m_hDib;
    if (!IsOpaque())
    {
        HBITMAP over = nullptr;
        if (m_pPicture->GetHBITMAP(Gdiplus::Color(0xFFFFFFFF), &over) != Gdiplus::Ok || !over) return 0;
        laid.Attach(over);
        source = over;
    }
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr)) return 0;
    const HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), source);
    const BOOL stored = cache.StoreCell(cell, index, &dc, RECT{0, 0, m_nWidth, m_nHeight});
    ::SelectObject(dc.GetSafeHdc(), old);
    dc.DeleteDC();
    return stored;
}
