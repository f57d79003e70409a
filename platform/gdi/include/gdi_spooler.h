#pragma once
// Our own extensions to the print spooler (winspool.h): printers that tests install in place of
// the CUPS destinations, and the printer properties dialog, which the window layer provides
// (GDI has no windows of its own).
#include "winspool.h"

#include <functional>
#include <string>
#include <vector>

struct GdiSpoolPaper
{
    short code = 0;
    std::u16string name;
    int width = 0;  // tenths of a millimetre, portrait
    int height = 0;
};

struct GdiSpoolBin
{
    short code = 0;
    std::u16string name;
};

// What a printer's job hands over when its document ends: the PDF of the job's sheets (every
// copy already in it) and the document's name. Answers whether the printer took it.
using GdiSpoolSubmit = std::function<bool(const std::vector<BYTE>& pdf, const std::u16string& title)>;

struct GdiSpoolPrinter
{
    std::u16string name;
    std::u16string driver;
    std::u16string port;
    std::u16string location;
    std::u16string comment;
    DWORD status = 0;
    std::vector<GdiSpoolPaper> papers; // in the printer's order; code 256 is the custom size
    std::vector<GdiSpoolBin> bins;
    bool duplex = false;
    GdiSpoolSubmit submit; // null: the printer refuses jobs
};

// The printers after "PDF" become these instead of the CUPS destinations, until
// GdiResetSpoolPrinters. Handles already open keep the printer they opened.
void GdiSetSpoolPrinters(std::vector<GdiSpoolPrinter> printers);
void GdiResetSpoolPrinters();

// The printer properties dialog: edits the device mode in place for the printer and answers
// IDOK or IDCANCEL. Without one installed, DocumentPropertiesW cannot ask and answers IDCANCEL.
using GdiPrinterPropertiesProc = int (*)(HWND owner, const GdiSpoolPrinter& printer, DEVMODEW& mode);
void GdiSetPrinterPropertiesProc(GdiPrinterPropertiesProc proc);
