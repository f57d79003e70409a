#pragma once
// The printer of this stand-in: one built-in printer that prints into a PDF file, so that print
// jobs run (and are checked) without a printer. Its device contexts draw each page on a page
// picture at 150 dpi of the sheet CreateDCW's device mode chose (paper code or size in tenths of
// a millimetre, orientation; A4 portrait by default); EndPage adds the picture to the PDF as one page. The job's
// file is written beside its name and renamed over it when the document ends, so that an
// aborted job leaves nothing behind.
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
    // The PDF file the job writes; required here.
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
inline int StartDoc(HDC hdc, const DOCINFOW* info)
{
    return StartDocW(hdc, info);
}
