// The print settings: the stored block, page ranges and the cell geometry of a sheet.
#include "document/doc/esprintlog.h"
#include <algorithm>
#include <cstring>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "base/ztstr.h"
#include "document/core/eshelper.h"
#include "document/core/essettings.h"
#include "document/style/esfontlist.h"
#include "graphics/render/gdc.h"
#include "document/core/espagerender.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/esdoc_internal.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagenumber.h"
#include "document/style/esstylesheet.h"
#include "document/doc/espagelist.h"

namespace
{
// Printer lengths are tenths of a millimetre; document units are 1/400 mm.
const int kUnitsPerTenth = 40;
// Leaves the top bit of both halves of a range entry clear, so no parsed entry can equal
// 0xFFFFFFFF, which GetRange returns for an invalid piece.
const int kMaxPageNumber = 32767;

bool PrintLogIsBlank(WCHAR c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f' || c == 0x3000;
}

// An input method in full-width mode types its own comma (and the ideographic one) and hyphen:
// read as the ASCII ones, they cannot cut a range text short at the first number.
bool PrintLogIsComma(WCHAR c)
{
    return c == u',' || c == 0xFF0C || c == 0x3001;
}

bool PrintLogIsDash(WCHAR c)
{
    return c == u'-' || c == 0xFF0D;
}

// The piece without white space at either end.
zwstr PrintLogTrim(const WCHAR* text, int length)
{
    int a = 0, b = length;
    while (a < b && PrintLogIsBlank(text[a]))
        a++;
    while (b > a && PrintLogIsBlank(text[b - 1]))
        b--;
    return zwstr(text + a, b - a);
}

// The decimal value of a trimmed part, or -1 when it lies outside 0..32767.
int PrintLogNumber(const zwstr& part)
{
    const int n = tstoi(part.GetString());
    return (n < 0 || n > kMaxPageNumber) ? -1 : n;
}

esPageRanges PrintLogCopyRanges(const DWORD* ranges)
{
    // A list that starts with its closing 0 holds no ranges and is copied as null.
    if (!ranges || !ranges[0])
        return nullptr;
    size_t n = 0;
    while (ranges[n])
        n++;
    esPageRanges copy(new DWORD[n + 1]);
    std::memcpy(copy.get(), ranges, (n + 1) * sizeof(DWORD));
    return copy;
}
} // namespace

// The physical size stays 0 until SetPaperSize, SetPhysicalOffset or a copy fills it; the settings
// block has its own defaults.
esPrintLog::esPrintLog()
    : m_pMasterPage(nullptr), m_wDocFlags(0), m_nPaperSource(0), m_pDocument(nullptr), m_nOffsetX(0),
      m_nOffsetY(0), m_nPhysicalWidth(0), m_nPhysicalHeight(0)
{
}

esPrintLog::esPrintLog(const esPrintLog& other) : esPrintLog()
{
    *this = other;
}

esPrintLog& esPrintLog::operator=(const esPrintLog& other)
{
    if (this != &other)
        CopyFrom(&other);
    return *this;
}

// The owned range list rules out a compiler-made copy, so the fields are copied by hand: one added
// to the class must be added here too, or copies lose it.
void esPrintLog::CopyFrom(const esPrintLog* other)
{
    if (!other || other == this)
        return;
    m_info = other->m_info;
    m_pMasterPage = other->m_pMasterPage;
    m_nPaperSource = other->m_nPaperSource;
    m_strPrinter = other->m_strPrinter;
    m_nOffsetX = other->m_nOffsetX;
    m_nOffsetY = other->m_nOffsetY;
    m_nPhysicalWidth = other->m_nPhysicalWidth;
    m_nPhysicalHeight = other->m_nPhysicalHeight;
    m_wDocFlags = other->m_wDocFlags;
    m_pDocument = other->m_pDocument;
    m_strRange = other->m_strRange;
    m_pRanges = PrintLogCopyRanges(other->m_pRanges.get());
}

void esPrintLog::SetPaperSize(short code, int width, int height)
{
    m_info.paperSize = code;
    m_nPhysicalWidth = m_info.paperWidth = (short)width;
    m_nPhysicalHeight = m_info.paperHeight = (short)height;
}

// Has to run before the geometry is asked for a device, since GetPageRect computes from the size
// and offset stored here. The early return keeps the earlier values.
void esPrintLog::SetPhysicalOffset(HDC hdc, int usePrinterSize)
{
    const int dpiX = GetDeviceCaps(hdc, LOGPIXELSX);
    const int dpiY = GetDeviceCaps(hdc, LOGPIXELSY);
    // A device without a resolution has no physical facts to give.
    if (dpiX <= 0 || dpiY <= 0)
        return;
    // An inch has 254 tenths of a millimetre: 100 pixels at 600 dpi are 42.33 tenths, cut to 42.
    m_nOffsetX = (int)((double)GetDeviceCaps(hdc, PHYSICALOFFSETX) / dpiX * 254);
    m_nOffsetY = (int)((double)GetDeviceCaps(hdc, PHYSICALOFFSETY) / dpiY * 254);
    if (usePrinterSize)
    {
        m_nPhysicalWidth = (short)zFtoL((double)GetDeviceCaps(hdc, PHYSICALWIDTH) / dpiX * 254);
        m_nPhysicalHeight = (short)zFtoL((double)GetDeviceCaps(hdc, PHYSICALHEIGHT) / dpiY * 254);
    }
    else
    {
        // The paper from the settings counts again, replacing a size measured by an earlier job.
        m_nPhysicalWidth = m_info.paperWidth;
        m_nPhysicalHeight = m_info.paperHeight;
    }
}

int esPrintLog::GetOrientation(const esMstPage* master) const
{
    // Value 1 gives portrait even on a landscape master; the default layout 0x0014 holds 0 here
    // and follows the master.
    const int orientation = m_info.sheetLayout & 3;
    if (orientation == 2)
        return 1;
    return (orientation == 0 && master && master->IsLandscape()) ? 1 : 0;
}

void esPrintLog::GetColsAndRows(int& cols, int& rows) const
{
    // Five bits each, so 0 to 31: 0x1094 gives 2 columns and 2 rows, the default 0x0014 gives 0
    // and 0.
    cols = (m_info.sheetLayout >> 11) & 0x1F;
    rows = (m_info.sheetLayout >> 6) & 0x1F;
}

int esPrintLog::GetNumberOfPagesInPaper() const
{
    int cols, rows;
    GetColsAndRows(cols, rows);
    return cols * rows;
}

// Works inwards from the physical sheet: printable area, margins and gutter, then their turn for
// landscape. Margins wider than the sheet give a negative width, which GetLeadings refuses through
// its minimum cell size.
void esPrintLog::GetPageRect(RECT* rect, int withMargins, int useMargins, int landscape, int sheetNumber) const
{
    LONG w = m_nPhysicalWidth * kUnitsPerTenth;
    LONG h = m_nPhysicalHeight * kUnitsPerTenth;
    if (m_info.printOptions & 0x10)
    {
        // The offset measured at the left and top is taken off twice, so the opposite edges count
        // as having the same unprintable strip.
        w -= 2 * m_nOffsetX * kUnitsPerTenth;
        h -= 2 * m_nOffsetY * kUnitsPerTenth;
    }
    LONG left = 0, top = 0, right = 0, bottom = 0;
    if (withMargins)
    {
        if (useMargins)
        {
            left = m_info.marginLeft * kUnitsPerTenth;
            right = m_info.marginRight * kUnitsPerTenth;
            top = m_info.marginTop * kUnitsPerTenth;
            bottom = m_info.marginBottom * kUnitsPerTenth;
        }
        const LONG gutter = m_info.gutter * kUnitsPerTenth;
        if (m_info.printOptions & 2)
        {
            // Side margins of 150 and a gutter of 100 give 250 left and 150 right on sheet 1; on
            // sheet 2 the swap puts the 250 on the right.
            left += gutter;
            if (sheetNumber % 2 == 0)
                std::swap(left, right);
        }
        else if (m_info.printOptions & 1)
            top += gutter;
        else
            left += gutter;
        if (landscape)
        {
            // The margins turn a quarter while the sheet's width and height stay. The copies are
            // needed because the assignments overwrite edges that later ones still read.
            const LONG oldLeft = left, oldTop = top, oldRight = right, oldBottom = bottom;
            left = oldBottom;
            top = oldLeft;
            right = oldTop;
            bottom = oldRight;
        }
    }
    *rect = {left, top, w - right, h - bottom};
}

// Cuts the layout area into equal cells, scales the page into one, then narrows the cells to the
// scaled page and places the block. A refusal comes before the origin is written, so callers must
// check the result first.
int esPrintLog::GetLeadings(int cols, int rows, SIZE page, float& x0, float& y0, float& cellWidth,
                            float& cellHeight, float& stepX, float& stepY, int landscape, int sheetNumber) const
{
    // With either count at 0 the page gets the sheet as one cell, without margins, gutter or gaps.
    const int grid = cols * rows != 0;
    RECT area;
    GetPageRect(&area, grid, 1, landscape, sheetNumber);
    float gapX = 0, gapY = 0;
    if (grid)
    {
        gapX = (float)(m_info.gapX * kUnitsPerTenth);
        gapY = (float)(m_info.gapY * kUnitsPerTenth);
        if (landscape)
            std::swap(gapX, gapY);
    }
    else
        cols = rows = 1;
    // A4 with side margins of 150, gaps of 50 and two columns: 72000 units less one gap of 2000
    // leave cells of 35000 and a step of 37000.
    cellWidth = ((float)(area.right - area.left) - (cols - 1) * gapX) / cols;
    cellHeight = ((float)(area.bottom - area.top) - (rows - 1) * gapY) / rows;
    stepX = cellWidth + gapX;
    stepY = cellHeight + gapY;
    // A page without a size has no scale to fit: treated as too small rather than divided by.
    if (cellWidth < 100 || cellHeight < 100 || page.cx <= 0 || page.cy <= 0)
        return 0;
    x0 = (float)area.left;
    y0 = (float)area.top;
    float pw = (float)page.cx, ph = (float)page.cy;
    const float sx = cellWidth / pw, sy = cellHeight / ph;
    const WORD options = m_info.printOptions;
    if (options & 4)
    {
        // The smaller scale fits the page both ways: 42000 by 59400 in a cell of 35000 by 50400
        // has scales 0.833 and 0.848 and becomes 35000 by 49500.
        const float s = std::min(sx, sy);
        // Shrinking needs no further option; enlarging needs the fit bit.
        if (s < 1 || (options & 8))
        {
            pw *= s;
            ph *= s;
        }
    }
    else if (options & 8)
    {
        pw = cellWidth;
        ph = cellHeight;
    }
    else
    {
        // With neither option each axis is cut down to the cell by itself, and a smaller page
        // keeps its size.
        pw = std::min(pw, cellWidth);
        ph = std::min(ph, cellHeight);
    }
    // Read again from the settings, because cols and rows may have been set to 1 above, while the
    // stored 0 is what marks an automatic count.
    int layoutCols, layoutRows;
    GetColsAndRows(layoutCols, layoutRows);
    // Along one axis: the cells narrowed to the page, the origin moved by the layout's placement
    // (centred for an automatic count or placement 1, to the far end for placement 2).
    auto fit = [](int layoutCount, int place, float count, float content, float& origin, float& cell,
                  float& step)
    {
        // Cell and step lose the same amount, so the gap stays and the block shrinks by count *
        // spare. Two rows of 50400 with content of 49500 have 900 to spare: the origin moves 900
        // when centred, 1800 to the far end.
        const float spare = cell - content;
        if (layoutCount == 0 || place == 1)
            origin += count * spare / 2;
        else if (place == 2)
            origin += count * spare;
        cell -= spare;
        step -= spare;
    };
    fit(layoutCols, (m_info.sheetLayout >> 2) & 3, cols, pw, x0, cellWidth, stepX);
    fit(layoutRows, (m_info.sheetLayout >> 4) & 3, rows, ph, y0, cellHeight, stepY);
    return 1;
}

int esPrintLog::InPrintRange(int gpage, BYTE side) const
{
    // Subset 1 admits side 1 and subset 2 side 0; a page whose side is not set fails once a subset
    // is chosen.
    const int subset = (m_info.printOptions >> 8) & 3;
    if (subset != 0 && (side == 255 || side != (subset & 1)))
        return 0;
    if (gpage < 0 || !m_pDocument)
        return 0;
    // Ranges count P pages from 1, so the G page is converted and raised by 1; a negative result
    // must be caught before the cast to DWORD makes it huge.
    const int p = m_pDocument->get_ppl()->GPageToPPage(gpage);
    if (p < 0)
        return 0;
    const DWORD n = (DWORD)p + 1;
    // Without a list the job is the first print page alone.
    if (!m_pRanges)
        return n == 1 ? 1 : 0;
    for (const DWORD* r = m_pRanges.get(); *r; r++)
    {
        if ((*r >> 16) <= n && n <= (*r & 0xFFFF))
            return 1;
    }
    return 0;
}

void esPrintLog::CheckPageRange(int low, int high, int current)
{
    if (m_pRanges)
    {
        for (const DWORD* r = m_pRanges.get(); *r; r++)
        {
            const int first = (int)(*r >> 16), last = (int)(*r & 0xFFFF);
            if (first < low || first > high || last < low || last > high)
            {
                // One range out of bounds drops the whole list, and the loop has to stop because r
                // points into the array freed here.
                m_pRanges.reset();
                break;
            }
        }
    }
    if (!m_pRanges)
        m_pRanges = GetPageRange(current, current);
}

void esPrintLog::SetDefaultPageRange(int first, int last)
{
    // List and text are set together: 1 and 12 give the entry 0x0001000C and the text 1-12.
    m_pRanges = GetPageRange(first, last);
    m_strRange.Format(u"%d-%d", first, last);
    // Range kind 0, subset 0, forward order; copies collated.
    m_info.printOptions = (WORD)((m_info.printOptions & ~(0xC0 | 0x300 | 0x400)) | 0x20);
}

esPageRanges esPrintLog::GetPageRange(int first, int last)
{
    esPageRanges list(new DWORD[2]);
    list[0] = ((DWORD)first << 16) | ((DWORD)last & 0xFFFF);
    list[1] = 0;
    return list;
}

int esPrintLog::SetPageRange(const WCHAR* text, int low, int high)
{
    // The old list goes first, so a failed parse leaves none. A null text just clears the list and
    // counts as success.
    m_pRanges.reset();
    if (!text)
        return 1;
    m_pRanges = GetPageRange(text, low, high);
    return m_pRanges ? 1 : 0;
}

esPageRanges esPrintLog::GetPageRange(const WCHAR* text, int low, int high)
{
    if (!text)
        return nullptr;
    const int length = lstrlenW(text);
    // The pieces: each ends at a comma or with the text's last character.
    std::vector<zwstr> pieces;
    // A comma at the very end opens no further piece, so "1-3,5," gives 0x00010003, 0x00050005 and
    // the closing 0. An empty text gives no pieces and returns null without a message.
    int start = 0;
    for (int i = 0; i < length; i++)
    {
        if (PrintLogIsComma(text[i]))
        {
            pieces.emplace_back(text + start, i - start);
            start = i + 1;
        }
        else if (i == length - 1)
            pieces.emplace_back(text + start, length - start);
    }
    std::vector<DWORD> ranges;
    for (const zwstr& piece : pieces)
    {
        const DWORD r = GetRange(piece);
        const int first = (int)(r >> 16), last = (int)(r & 0xFFFF);
        if (r == 0xFFFFFFFF || first < low || first > high || last < low || last > high)
        {
            // The first bad piece ends the parse and discards the ranges read before it.
            eString message(3240);
            message += piece;
            esMsgBox(message.GetString(), MB_ICONINFORMATION);
            return nullptr;
        }
        ranges.push_back(r);
    }
    if (ranges.empty())
        return nullptr;
    esPageRanges list(new DWORD[ranges.size() + 1]);
    std::copy(ranges.begin(), ranges.end(), list.get());
    list[ranges.size()] = 0;
    return list;
}

DWORD esPrintLog::GetRange(const zwstr& piece)
{
    const zwstr text = PrintLogTrim(piece.GetString(), piece.GetLength());
    const WCHAR* s = text.GetString();
    const int length = text.GetLength();
    int dash = -1;
    for (int i = 0; i < length && dash < 0; i++)
        if (PrintLogIsDash(s[i])) dash = i;
    if (dash < 0)
    {
        // 32767 has five digits, so a longer text is refused before conversion can overflow.
        if (length > 5)
            return 0xFFFFFFFF;
        const int n = PrintLogNumber(text);
        return n < 0 ? 0xFFFFFFFF : ((DWORD)n << 16) | (DWORD)n;
    }
    if (dash == 0 || dash == length - 1)
        return 0xFFFFFFFF;
    // Each side is measured before it is trimmed.
    if (dash > 5 || length - dash - 1 > 5)
        return 0xFFFFFFFF;
    // Blanks beside the dash go here, after they counted towards the five: "3 - 7" gives
    // 0x00030007.
    const int first = PrintLogNumber(PrintLogTrim(s, dash));
    const int last = PrintLogNumber(PrintLogTrim(s + dash + 1, length - dash - 1));
    // A reversed range such as 7-3 is refused, not swapped.
    if (first < 0 || last < 0 || first > last)
        return 0xFFFFFFFF;
    return ((DWORD)first << 16) | (DWORD)last;
}

void esPrintLog::Serialize(zArchive& ar)
{
    // Twelve words in file order serve both directions, so reading and writing cannot drift apart.
    // Reordering them would change the stored format. The range list and printer name are not
    // stored here.
    WORD* words[] = {&m_info.sheetLayout, &m_info.printOptions, (WORD*)&m_info.paperSize,
                     (WORD*)&m_info.gutter, (WORD*)&m_info.paperWidth, (WORD*)&m_info.paperHeight,
                     &m_info.gapX, &m_info.gapY, (WORD*)&m_info.marginLeft, (WORD*)&m_info.marginRight,
                     (WORD*)&m_info.marginTop, (WORD*)&m_info.marginBottom};
    for (WORD* w : words)
    {
        if (ar.IsStoring())
            ar.WriteWord(*w);
        else
            *w = ar.ReadWord();
    }
}

void esPrintLog::ReadForOldVersion(zArchive& ar)
{
    const WORD paper = ar.ReadWord();
    // Two longs, a word, a point and a size that nothing reads any more.
    ar.ReadInt32();
    ar.ReadInt32();
    ar.ReadWord();
    // These reads just move the archive past the old fields, so that whatever follows starts at
    // the right byte.
    for (int i = 0; i < 4; i++)
        ar.ReadInt32();
    m_info.paperSize = (short)paper;
    // Orientation 0 makes the log follow the master.
    m_info.sheetLayout &= (WORD)~3;
}

void esPrintLog::Draw(GDC* gdc, RECT* rect, int labelHeight, int framed)
{
    if (!gdc || !rect)
        return;
    const int width = rect->right - rect->left, height = rect->bottom - rect->top;
    if (width <= 0 || height <= 0)
        return;
    GDC memory;
    eg_gui::GBitmap bitmap;
    if (!memory.CreateCompatibleDC(gdc) || !bitmap.CreateCompatibleBitmap(gdc, width, height))
        return;
    HGDIOBJ oldBitmap = memory.SelectObject(&bitmap);
    RECT area = {0, 0, width, height};
    memory.FillSolidRect(&area, GetSysColor(framed ? COLOR_BTNSHADOW : COLOR_BTNFACE));
    if (framed)
    {
        area.left += 10;
        area.top += 5;
        area.right -= 10;
        area.bottom -= labelHeight;
    }
    const int cols = (m_info.sheetLayout >> 11) & 0x1F, rows = (m_info.sheetLayout >> 6) & 0x1F;
    const int nUp = cols && rows;
    SIZE scale = {0, 0};
    if ((m_info.printOptions & 2) && nUp)
    {
        // Mirrored margins: the two facing sheets, the even one on the left.
        const int middle = (area.left + area.right) / 2;
        RECT left = {area.left + 5, area.top + 5, middle - 5, area.bottom - 5};
        RECT right = {middle + 5, area.top + 5, area.right - 5, area.bottom - 5};
        DrawSymple(&memory, &left, 0);
        scale = DrawSymple(&memory, &right, 1);
    }
    else
    {
        scale = DrawSymple(&memory, &area, 1);
    }
    {
        // Unframed, the label lies below the bitmap and is clipped away.
        RECT label = {area.left, area.bottom, area.right, area.bottom + labelHeight};
        eString format(3229);
        zwstr text;
        text.Format(format.GetString(), (int)scale.cx, (int)scale.cy);
        // Colours are 0x00BBGGRR: a single page not at 100 percent both ways gets a red label,
        // otherwise it is white.
        const DWORD colour = (!nUp && (scale.cx != 100 || scale.cy != 100)) ? 0x0000FF : 0xFFFFFF;
        if (esHelper* host = esHelper::GetInstance())
            host->DrawSingleText(&memory, text.GetString(), &label, DT_CENTER | DT_VCENTER, colour);
    }
    gdc->BitBlt(rect->left, rect->top, width, height, &memory, 0, 0, SRCCOPY);
    // The bitmap has to leave the DC before its destructor deletes it.
    memory.SelectObject(oldBitmap);
}

SIZE esPrintLog::DrawSymple(GDC* gdc, RECT* rect, int sheetSide)
{
    const int paperWidth = m_info.paperWidth, paperHeight = m_info.paperHeight;
    if (paperWidth <= 0 || paperHeight <= 0)
        return SIZE{0, 0};
    // Pixels per tenth of a millimetre; the smaller ratio fits the whole sheet: A4 in 250 by 297
    // pixels gets 0.1 and is drawn 210 by 297.
    const float s = std::min((float)(rect->right - rect->left) / paperWidth,
                             (float)(rect->bottom - rect->top) / paperHeight);
    const int w = zFtoL(paperWidth * s), h = zFtoL(paperHeight * s);
    const int left = rect->left + (rect->right - rect->left - w) / 2;
    const int top = rect->top + (rect->bottom - rect->top - h) / 2;
    RECT sheet = {left, top, left + w, top + h};
    RECT shadow = {left + 3, top + 3, left + w + 3, top + h + 3};
    gdc->FillSolidRect(&shadow, GetSysColor(COLOR_BTNSHADOW));
    gdc->FillSolidRect(&sheet, 0xEBEBEB);
    const SIZE scale = DrawSymbolProc(gdc, &sheet, s, sheetSide);
    gdc->Draw3dRect(&sheet, 0, 0);
    return scale;
}

SIZE esPrintLog::DrawSymbolProc(GDC* gdc, RECT* sheet, float scale, int sheetSide)
{
    if (!m_pMasterPage || scale <= 0)
        return SIZE{0, 0};
    SIZE page = m_pMasterPage->GetPaperSize();
    // The page is turned here, not the layout: GetLeadings gets landscape 0 and the counts as
    // stored, unlike the call in PrintPaper.
    const int landscape = GetOrientation(m_pMasterPage);
    if (landscape)
        std::swap(page.cx, page.cy);
    int cols = 0, rows = 0;
    GetColsAndRows(cols, rows);
    float x0, y0, cellWidth, cellHeight, stepX, stepY;
    if (!GetLeadings(cols, rows, page, x0, y0, cellWidth, cellHeight, stepX, stepY, 0, sheetSide))
        return SIZE{0, 0};
    cols = std::max(cols, 1);
    rows = std::max(rows, 1);
    // With the printable area option the cells count from its corner, but the schematic shows the
    // whole sheet, so the offset is added back.
    if (m_info.printOptions & 0x10)
    {
        x0 += m_nOffsetX * (float)kUnitsPerTenth;
        y0 += m_nOffsetY * (float)kUnitsPerTenth;
    }
    const SIZE result = {zFtoL(cellWidth * 100 / page.cx), zFtoL(cellHeight * 100 / page.cy)};

    // Pixels per document unit.
    const float u = scale / kUnitsPerTenth;
    const int saved = gdc->SaveDC();
    gdc->SetMapMode(MM_ANISOTROPIC);
    gdc->SetViewportExt(10, 10);
    // The ratio of the extents is what matters: at 0.1 pixels per tenth, 10 pixels span 4000
    // units.
    gdc->SetWindowExt(zFtoL(10 / u), zFtoL(10 / u));
    eg_gui::GPen pen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    eg_gui::GBrush white(0xFFFFFF);
    gdc->SelectObject(&pen);
    gdc->SelectObject(&white);
    eg_gui::GFont font;
    const int letterHeight = zFtoL(std::min(cellWidth, cellHeight));
    LOGFONTW lf{};
    esFontItem* face = esSetting::m_pFontList ? esSetting::m_pFontList->GetFont(0) : nullptr;
    if (face)
        face->GetFontFamily(&lf, 0);
    lf.lfHeight = -letterHeight;
    lf.lfWidth = 0;
    lf.lfEscapement = lf.lfOrientation = landscape ? -2700 : 0;
    font.CreateFontIndirectW(&lf);
    gdc->SelectObject(&font);
    gdc->SetBkMode(TRANSPARENT);
    gdc->SetTextColor(GetSysColor(COLOR_BTNSHADOW));
    // Windows measures the text as if unrotated, so the landscape branch below swaps cx and cy to
    // centre the turned letter.
    const SIZE extent = gdc->GetTextExtent(u"A", 1);
    const int repeat = (m_info.printOptions & 0x1000) ? 1 : 0;
    const int cw = zFtoL(cellWidth), ch = zFtoL(cellHeight);
    for (int i = 0; i < cols * rows; i++)
    {
        // Portrait letters run row by row; landscape ones column by column from the bottom.
        const int column = landscape ? i / rows : i % cols;
        // With 2 columns and 3 rows, landscape cell 0 is at the bottom left and cell 3 at the
        // bottom of the second column.
        const int row = landscape ? rows - 1 - i % rows : i / cols;
        gdc->SetViewportOrg(zFtoL((column * stepX + x0) * u) + sheet->left, zFtoL((row * stepY + y0) * u) + sheet->top);
        gdc->Rectangle(0, 0, cw, ch);
        const WCHAR letter = (WCHAR)(u'A' + (repeat ? 0 : i % 26));
        if (landscape)
            gdc->TextOutW((cw - extent.cy) / 2, (ch + extent.cx) / 2, &letter, 1);
        else
            gdc->TextOutW((cw - extent.cx) / 2, (ch - extent.cy) / 2, &letter, 1);
    }
    // Takes pen, brush and font out of the DC before their destructors run.
    gdc->RestoreDC(saved);
    return result;
}

void esPrintLog::PrintPageNumber(GDC* gdc, float scaleX, float scaleY, POINT origin, int sheetNumber, int sheetCount,
                                 esMstPage* master)
{
    if (!gdc || !m_pDocument || GetNumberOfPagesInPaper() == 0 || scaleX <= 0 || scaleY <= 0) return;
    esPageNumber* mark = m_pDocument->GetPageNumber();
    esStyleSheet* sheet = m_pDocument->GetStyleSheet();
    if (!mark || (mark->m_wFlags & 1) || !sheet) return;
    RECT r;
    GetPageRect(&r, 1, 1, GetOrientation(master), sheetNumber);
    zRect area(0, 0, r.right - r.left, r.bottom - r.top);
    // The corner of the area in pixels: 6000 units at scaleX 5000 move the origin by 3000.
    origin.x += (LONG)(r.left * scaleX / 10000);
    origin.y += (LONG)(r.top * scaleY / 10000);
    // 10000 document units to scaleX (scaleY) pixels, the area's corner at origin.
    const int saved = gdc->SaveDC();
    gdc->SetMapMode(MM_ANISOTROPIC);
    gdc->SetWindowExt(10000, 10000);
    gdc->SetViewportExt((int)scaleX, (int)scaleY);
    gdc->SetViewportOrg(origin.x, origin.y);
    gdc->SetWindowOrg(0, 0);
    {
        // The inner block ends the renderer before RestoreDC changes the DC under it.
        esPageRender render(gdc, sheet);
        if (esColorScheme* scheme = master ? master->GetCurColorSchemeObj(sheet) : nullptr) render.SetColorScheme(scheme);
        mark->OnDraw(area, sheet, (m_info.printOptions >> 1) & 1, sheetNumber, sheetCount,
                     [&render](esEQLine* line) { esDrawPageNumberLine(&render, line); });
        render.ReleaseGraphics();
    }
    gdc->RestoreDC(saved);
}
