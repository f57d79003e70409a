// The face list's preview painter: one sheet of face names painted on a worker thread.
#include "ui/controls/xfontcombobox.h"
#include <gdi_dib.h>

#include <algorithm>
#include <cmath>

#include "base/zsystem.h"
#include "document/style/esfontlist.h"
#include "ui/controls/xvisualmanager.h"

namespace
{
constexpr COLORREF kPainterSubstituteColour = 0x0000FF;
constexpr DWORD kPainterPollMs = 10;

COLORREF PainterColor(int index)
{
    xVisualManager* manager = xVisualManager::GetInstance();
    return manager ? manager->GetColor(index) : ::GetSysColor(index == 19 ? COLOR_WINDOW : COLOR_WINDOWTEXT);
}

void PainterFill(HDC dc, const RECT& rect, COLORREF colour)
{
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(dc, &rect, brush);
    ::DeleteObject(brush);
}
} // namespace

xFontNameMap::xFontNameMap(BOOL onWorker) : m_bOnWorker(onWorker), m_worker(&xFontNameMap::WorkerProc, this)
{
    m_worker.SetThreadName(u"font_painter");
}

xFontNameMap::~xFontNameMap()
{
    // The worker is joined before the sheet it may still write goes.
    m_worker.Exit();
    delete m_pSheet;
}

void xFontNameMap::SetFontList(esFontList* list)
{
    // The first list is the one painted; once the sheet is done the list is not read again,
    // and a later one replaces it, so that no freed list is kept.
    if (!m_pFontList || (list && GetState() == 1)) m_pFontList = list;
}

void xFontNameMap::CalcGrid(int count, int cellWidth, int cellHeight, int& columns, int& rows)
{
    columns = 1;
    rows = std::max(count, 0);
    if (count <= 0 || cellHeight <= 0) return;
    // Columns and rows in the cells' proportion, so that the sheet comes out about square.
    const int a = std::max(cellWidth, 0) / cellHeight;
    const int r = (int)std::sqrt((double)(a + 1) * count) + 1;
    if (r < count)
    {
        columns = (count + r - 1) / r;
        rows = r;
    }
}

void xFontNameMap::Start(int cellWidth, int cellHeight)
{
    if (GetState() != 0 || !m_pFontList) return;
    m_nState.store(-1, std::memory_order_release);
    m_nCellWidth = cellWidth;
    m_nCellHeight = cellHeight;
    m_nFontCount = m_pFontList->GetFontCount();
    CalcGrid(m_nFontCount, cellWidth, cellHeight, m_nColumns, m_nRows);
    m_entries.clear();
    for (esFontItem* item = m_pFontList->GetFirstItem(); item; item = item->m_pNext)
    {
        // A substitute has no face of its own: it shows in the face it stands on.
        const zwstr& face = item->GetFontName().GetLength() ? item->GetFontName() : item->GetDisplayName();
        m_entries.push_back({item->GetFontID(), face, item->GetDisplayName(), item->IsSubstitute() ? TRUE : FALSE,
                             item->GetFontType()});
    }
    if (m_bOnWorker)
        m_worker.Run();
    else
        PaintSheet();
}

DWORD xFontNameMap::WorkerProc(void* self)
{
    static_cast<xFontNameMap*>(self)->PaintSheet();
    return 1; // one pass only
}

HBITMAP xFontNameMap::MakeSheet()
{
    const long long width = (long long)m_nColumns * m_nCellWidth;
    const long long height = (long long)m_nRows * m_nCellHeight;
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return nullptr;
    return GdiCreateDib32((int)width, (int)height);
}

void xFontNameMap::PaintSheet()
{
    HBITMAP sheet = MakeSheet();
    // A DC of this thread's own; the window's thread never touches it.
    HDC dc = sheet ? ::CreateCompatibleDC(nullptr) : nullptr;
    if (dc)
    {
        HGDIOBJ old = ::SelectObject(dc, sheet);
        const RECT whole{0, 0, m_nColumns * m_nCellWidth, m_nRows * m_nCellHeight};
        PainterFill(dc, whole, PainterColor(19));
        ::SetBkMode(dc, TRANSPARENT);
        CDC wrap;
        wrap.Attach(dc);
        const COLORREF text = PainterColor(11);
        for (const Entry& entry : m_entries)
        {
            if (entry.id < 0 || entry.id >= m_nColumns * m_nRows) continue;
            const int x = (entry.id / m_nRows) * m_nCellWidth, y = (entry.id % m_nRows) * m_nCellHeight;
            DrawEntry(entry, &wrap, RECT{x, y, x + m_nCellWidth, y + m_nCellHeight}, text);
        }
        wrap.Detach();
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
        m_pSheet = new CBitmap;
        m_pSheet->Attach(sheet);
    }
    else if (sheet)
        ::DeleteObject(sheet);
    // Always out of painting: a sheet that could not be made counts as finished without one.
    m_nState.store(1, std::memory_order_release);
}

void xFontNameMap::Close(DWORD timeoutMs)
{
    const ULONGLONG start = ::GetTickCount64();
    while (GetState() == -1 && ::GetTickCount64() - start < timeoutMs)
        ::Sleep(kPainterPollMs);
    m_nState.store(1, std::memory_order_release);
}

void xFontNameMap::DrawFont(esFontItem* item, CDC* dc, const RECT& rect)
{
    if (!item || !dc || !dc->GetSafeHdc()) return;
    CBitmap* sheet = GetSheet();
    const int id = item->GetFontID();
    if (sheet && sheet->GetSafeHandle() && id < m_nFontCount && m_nRows > 0)
    {
        HDC source = ::CreateCompatibleDC(dc->GetSafeHdc());
        if (source)
        {
            HGDIOBJ old = ::SelectObject(source, sheet->GetSafeHandle());
            const int cx = std::min<int>(m_nCellWidth, rect.right - rect.left);
            const int cy = std::min<int>(m_nCellHeight, rect.bottom - rect.top);
            ::BitBlt(dc->GetSafeHdc(), rect.left, rect.top, cx, cy, source, (id / m_nRows) * m_nCellWidth,
                     (id % m_nRows) * m_nCellHeight, SRCCOPY);
            ::SelectObject(source, old);
            ::DeleteDC(source);
            return;
        }
    }
    PainterFill(dc->GetSafeHdc(), rect, PainterColor(19));
    DrawFontName(item, dc, rect, PainterColor(11));
}

void xFontNameMap::DrawFontName(esFontItem* item, CDC* dc, const RECT& cell, COLORREF colour)
{
    if (!item) return;
    const zwstr& face = item->GetFontName().GetLength() ? item->GetFontName() : item->GetDisplayName();
    DrawEntry({item->GetFontID(), face, item->GetDisplayName(), item->IsSubstitute() ? TRUE : FALSE,
               item->GetFontType()},
              dc, cell, colour);
}

void xFontNameMap::DrawEntry(const Entry& entry, CDC* dc, const RECT& cell, COLORREF colour)
{
    if (!dc || !dc->GetSafeHdc()) return;
    // Built per call: the worker and the window's thread draw names at the same time.
    LOGFONTW lf{};
    lf.lfHeight = -zPixel(20);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = 5;
    lf.lfPitchAndFamily = 4;
    const int n = std::min<int>(entry.face.GetLength(), LF_FACESIZE - 1);
    for (int i = 0; i < n; ++i)
        lf.lfFaceName[i] = entry.face[i];
    HFONT font = ::CreateFontIndirectW(&lf);
    HDC hdc = dc->GetSafeHdc();
    if (!entry.substitute)
    {
        const esFontDesc mark(entry.name, u"", DEFAULT_CHARSET, 0, entry.type);
        xFontComboBox::DrawTypeIcon(&mark, hdc, cell.left + 3, cell.top + 5);
    }
    RECT text = cell;
    text.left += 20;
    const COLORREF oldColour = ::SetTextColor(hdc, entry.substitute ? kPainterSubstituteColour : colour);
    const int oldMode = ::SetBkMode(hdc, TRANSPARENT);
    HGDIOBJ oldFont = font ? ::SelectObject(hdc, font) : nullptr;
    ::DrawTextW(hdc, entry.name, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (oldFont) ::SelectObject(hdc, oldFont);
    ::SetBkMode(hdc, oldMode);
    ::SetTextColor(hdc, oldColour);
    if (font) ::DeleteObject(font);
}
