#pragma once
// The print settings of a document: the settings block that the document file stores byte for
// byte (tag_EPPRINTINFO), the printer's physical facts measured by the last job, the page range
// list and the geometry of the cells of one printed sheet. The print dialog edits the log, the
// print layout (esprintpage.h) asks it which print pages belong to the job.
//
// Lengths in the settings are tenths of a millimetre; geometry answers are in document units
// (1/400 mm, 40 per tenth of a millimetre).
#include <windows.h>
#include <memory>
#include "base/zstring.h"

class zArchive;
class esBaseDoc;
namespace eg_gui
{
class GDC;
}
using eg_gui::GDC;
class esMstPage;

// The stored settings, 24 bytes, fields in file order; tenths of a millimetre.
struct tag_EPPRINTINFO
{
    // Bits 0-1 orientation, 2-3 and 4-5 placement, 6-10 rows, 11-15 columns.
    WORD sheetLayout = 0x0014;
    // Bit 0 gutter at the top, 1 mirrored gutter, 2 keep proportions, 3 fit, 4 printable area,
    // 5 collate, 6-7 range kind, 8-9 subset, 10 reverse, 12 repeat.
    WORD printOptions = 0x0024;
    // The printer driver's paper code: 9 is A4.
    short paperSize = 9;
    short gutter = 0;
    short paperWidth = 2100;
    short paperHeight = 2970;
    WORD gapX = 50;
    WORD gapY = 50;
    short marginLeft = 150;
    short marginRight = 150;
    short marginTop = 200;
    short marginBottom = 200;
};
static_assert(sizeof(tag_EPPRINTINFO) == 24, "the settings block is stored as 24 bytes");

// A page range list: entries (first << 16) | last of P page numbers counted from 1, ended by 0.
typedef std::unique_ptr<DWORD[]> esPageRanges;

class esPrintLog
{
public:
    esPrintLog();
    // Copies carry their own duplicate of the range list.
    esPrintLog(const esPrintLog& other);
    esPrintLog& operator=(const esPrintLog& other);

    // The document is borrowed: it owns the log.
    void SetDocument(esBaseDoc* doc) { m_pDocument = doc; }
    esBaseDoc* GetDocument() const { return m_pDocument; }
    tag_EPPRINTINFO* GetPrintInfo() { return &m_info; }
    const tag_EPPRINTINFO* GetPrintInfo() const { return &m_info; }
    // The master the schematic and the sheet number use; borrowed.
    void SetMasterPage(esMstPage* master) { m_pMasterPage = master; }
    esMstPage* GetMasterPage() const { return m_pMasterPage; }
    WORD GetDocFlags() const { return m_wDocFlags; }
    void SetDocFlags(WORD flags) { m_wDocFlags = flags; }
    short GetPaperSource() const { return m_nPaperSource; }
    void SetPaperSource(short source) { m_nPaperSource = source; }
    zwstr& GetPrinterName() { return m_strPrinter; }
    const zwstr& GetRangeText() const { return m_strRange; }
    // The page-range text as the user typed it (the print dialog keeps it beside the list).
    void SetRangeText(const zwstr& text) { m_strRange = text; }
    int GetPhysicalWidth() const { return m_nPhysicalWidth; }
    int GetPhysicalHeight() const { return m_nPhysicalHeight; }
    POINT GetPhysicalOffset() const { return {m_nOffsetX, m_nOffsetY}; }
    // The range list (null: none), owned by the log.
    const DWORD* GetPageRanges() const { return m_pRanges.get(); }

    // Every field of other; an empty other list leaves this log without one.
    void CopyFrom(const esPrintLog* other);
    void SetPaperSize(short code, int width, int height);
    // The printer's unprintable margin (and with usePrinterSize its sheet size) from its DC.
    void SetPhysicalOffset(HDC hdc, int usePrinterSize);
    // 1 for landscape: orientation 2, or orientation 0 on a landscape master.
    int GetOrientation(const esMstPage* master) const;
    void GetColsAndRows(int& cols, int& rows) const;
    int GetNumberOfPagesInPaper() const;
    // The cells of one sheet in document units for a page of that size; 0 (nothing set) when a
    // cell is below 100 units either way or the page has no size.
    int GetLeadings(int cols, int rows, SIZE page, float& x0, float& y0, float& cellWidth, float& cellHeight,
                    float& stepX, float& stepY, int landscape, int sheetNumber) const;
    // Whether a print page (side 255: not set) on G page gpage belongs to the job.
    int InPrintRange(int gpage, BYTE side) const;
    // Drops a list that reaches outside low..high; without a list the range is current..current.
    void CheckPageRange(int low, int high, int current);
    // One range first..last, its text, and the options of printing everything in order.
    void SetDefaultPageRange(int first, int last);
    static esPageRanges GetPageRange(int first, int last);
    // Parses text; 1 when a list came out. The old list is gone either way.
    int SetPageRange(const WCHAR* text, int low, int high);
    // Null for an empty or invalid text; an invalid or out-of-bounds piece is shown to the user
    // (string 3240 followed by the piece) once.
    static esPageRanges GetPageRange(const WCHAR* text, int low, int high);

    // The 24 bytes of the settings, field by field.
    void Serialize(zArchive& ar);
    // The 28-byte block of older files: only the paper code is kept, the orientation is reset.
    void ReadForOldVersion(zArchive& ar);

    // One range as (first << 16) | last, or 0xFFFFFFFF for an invalid piece.
    static DWORD GetRange(const zwstr& piece);

    // The print dialog's schematic of the sheet arrangement over rect of gdc, drawn through a
    // memory DC; labelHeight pixels below it (when framed) carry the scale in percent.
    void Draw(GDC* gdc, RECT* rect, int labelHeight, int framed);
    // The document's print page number on an N-up sheet: scaleX and scaleY are device pixels
    // per 10000 document units, origin the sheet's device origin. Nothing without a document,
    // on a sheet that is not N-up, or when the document's page numbers are off.
    void PrintPageNumber(GDC* gdc, float scaleX, float scaleY, POINT origin, int sheetNumber, int sheetCount,
                         esMstPage* master);

protected:
    // The layout area of one sheet in document units.
    void GetPageRect(RECT* rect, int withMargins, int useMargins, int landscape, int sheetNumber) const;
    // One sheet centred in rect with its shadow, cells and frame; the cells' scale in percent.
    SIZE DrawSymple(GDC* gdc, RECT* rect, int sheetSide);
    // The lettered cells of a sheet drawn at scale pixels per tenth of a millimetre; (0, 0)
    // and nothing drawn without a master or when the cells are too small.
    SIZE DrawSymbolProc(GDC* gdc, RECT* sheet, float scale, int sheetSide);

private:
    // Borrowed.
    esMstPage* m_pMasterPage;
    WORD m_wDocFlags;
    short m_nPaperSource;
    zwstr m_strPrinter;
    zwstr m_strRange;
    // Borrowed.
    esBaseDoc* m_pDocument;
    int m_nOffsetX;
    int m_nOffsetY;
    int m_nPhysicalWidth;
    int m_nPhysicalHeight;
    tag_EPPRINTINFO m_info;
    esPageRanges m_pRanges;
};
