#pragma once
// Printers' device contexts (the spooler's printers, winspool.h; the built-in "PDF" one prints
// into a PDF file, so that print jobs run and are checked without a printer). The sheet is the
// one CreateDCW's device mode chose (paper code or size in tenths of a millimetre, orientation;
// the printer's default paper otherwise), at 150 dpi. Each page is recorded: what GDI+ draws and
// GDI's text stay vectors and text, GDI's other drawing becomes a picture of the area it changed
// (gdi_surface.h, GdiAcquireVectorSurface). The job's PDF is made at EndDoc, the pages repeated
// for the device mode's copies (collated or not); a job to a file is written beside its name and
// renamed over it, so that an aborted job leaves nothing behind, and other jobs go to the printer.
//
// GetDeviceCaps answers the page as a printer driver would: LOGPIXELSX/Y the resolution,
// PHYSICALWIDTH/HEIGHT the sheet, PHYSICALOFFSETX/Y the unprintable margin (none on a PDF page),
// HORZRES/VERTRES the printable area, TECHNOLOGY DT_RASPRINTER.
#include "wingdi.h"
#include "wingdi_devmode.h"

// The device name CreateDCW knows (driver null or "WINSPOOL").
#define PDF_PRINTER_NAME u"PDF"

struct DOCINFOW
{
    int cbSize;
    LPCWSTR lpszDocName;
    // The PDF file the job writes ("print to file"); required for the built-in printer.
    LPCWSTR lpszOutput;
    LPCWSTR lpszDatatype;
    DWORD fwType;
};
typedef DOCINFOW* LPDOCINFOW;

#define SP_ERROR (-1)

// A job id above 0, or SP_ERROR without an output file, on a device context that is no printer's
// or while a job is open.
int WINAPI StartDocW(HDC hdc, const DOCINFOW* info);
// The page picture is cleared to white.
int WINAPI StartPage(HDC hdc);
// Adds the page to the file; SP_ERROR outside a page.
int WINAPI EndPage(HDC hdc);
// Completes the file (renamed over the output name); SP_ERROR when it could not be written.
int WINAPI EndDoc(HDC hdc);
// Drops the job and its partial file.
int WINAPI AbortDoc(HDC hdc);
// Between pages, a printer's context takes the paper and orientation of mode for the pages that
// follow (each page keeps the sheet it was drawn on); hdc itself, or null inside a page, on a
// context that is no printer's or without a mode.
HDC WINAPI ResetDCW(HDC hdc, const DEVMODEW* mode);
inline HDC ResetDC(HDC hdc, const DEVMODEW* mode)
{
    return ResetDCW(hdc, mode);
}
inline int StartDoc(HDC hdc, const DOCINFOW* info)
{
    return StartDocW(hdc, info);
}
