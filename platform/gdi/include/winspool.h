#pragma once
// The print spooler: the printers there are, their papers, sources and duplex, and their device
// modes. The first printer is always the built-in "PDF" one (wingdi_print.h); after it come the
// CUPS destinations (none when CUPS_SERVER is set to an empty value, or CUPS is not built in), or
// the printers a test installed instead (gdi_spooler.h).
//
// The system's default printer is only ever read here: nothing in this stand-in changes it.
// Buffers follow the spooler's habit: a call given too small a buffer fails with
// ERROR_INSUFFICIENT_BUFFER and says in *needed how many bytes it wants; the strings a
// structure points at live in the same buffer, after the structures.
#include "wintypes.h"
#include "wingdi.h"
#include "wingdi_devmode.h"
#include "winerror.h"

#ifndef ERROR_INVALID_LEVEL
#define ERROR_INVALID_LEVEL 124L
#endif
#ifndef ERROR_INVALID_PRINTER_NAME
#define ERROR_INVALID_PRINTER_NAME 1801L
#endif

// EnumPrintersW flags: every printer this stand-in knows is local or a connection.
#define PRINTER_ENUM_DEFAULT 0x00000001
#define PRINTER_ENUM_LOCAL 0x00000002
#define PRINTER_ENUM_CONNECTIONS 0x00000004

#define PRINTER_ATTRIBUTE_DEFAULT 0x00000004
#define PRINTER_ATTRIBUTE_LOCAL 0x00000040
#define PRINTER_ATTRIBUTE_NETWORK 0x00000010

// PRINTER_INFO_2W::Status bits (0 is ready).
#define PRINTER_STATUS_PAUSED 0x00000001
#define PRINTER_STATUS_ERROR 0x00000002
#define PRINTER_STATUS_OFFLINE 0x00000080
#define PRINTER_STATUS_BUSY 0x00000200
#define PRINTER_STATUS_PRINTING 0x00000400

struct PRINTER_INFO_5W
{
    LPWSTR pPrinterName;
    LPWSTR pPortName;
    DWORD Attributes;
    DWORD DeviceNotSelectedTimeout;
    DWORD TransmissionRetryTimeout;
};
typedef PRINTER_INFO_5W* PPRINTER_INFO_5W;
typedef PRINTER_INFO_5W* LPPRINTER_INFO_5W;

struct PRINTER_INFO_2W
{
    LPWSTR pServerName;
    LPWSTR pPrinterName;
    LPWSTR pShareName;
    LPWSTR pPortName;
    LPWSTR pDriverName;
    LPWSTR pComment;
    LPWSTR pLocation;
    LPDEVMODEW pDevMode; // the printer's defaults
    LPWSTR pSepFile;
    LPWSTR pPrintProcessor;
    LPWSTR pDatatype;
    LPWSTR pParameters;
    void* pSecurityDescriptor;
    DWORD Attributes;
    DWORD Priority;
    DWORD DefaultPriority;
    DWORD StartTime;
    DWORD UntilTime;
    DWORD Status;
    DWORD cJobs;
    DWORD AveragePPM;
};
typedef PRINTER_INFO_2W* PPRINTER_INFO_2W;
typedef PRINTER_INFO_2W* LPPRINTER_INFO_2W;

struct PRINTER_DEFAULTSW
{
    LPWSTR pDatatype;
    LPDEVMODEW pDevMode;
    DWORD DesiredAccess;
};
typedef PRINTER_DEFAULTSW* LPPRINTER_DEFAULTSW;

// Levels 5 and 2; name must be null (this machine). FALSE with ERROR_INVALID_LEVEL for others.
BOOL WINAPI EnumPrintersW(DWORD flags, LPWSTR name, DWORD level, BYTE* buffer, DWORD size, DWORD* needed,
                          DWORD* returned);
// A handle for the printer of that exact name; FALSE with ERROR_INVALID_PRINTER_NAME otherwise.
BOOL WINAPI OpenPrinterW(LPWSTR name, HANDLE* printer, LPPRINTER_DEFAULTSW defaults);
// Level 2 only.
BOOL WINAPI GetPrinterW(HANDLE printer, DWORD level, BYTE* buffer, DWORD size, DWORD* needed);
BOOL WINAPI ClosePrinter(HANDLE printer);

// DeviceCapabilitiesW abilities.
#define DC_PAPERS 2     // WORD paper codes
#define DC_PAPERSIZE 3  // POINT sizes, tenths of a millimetre, portrait
#define DC_BINS 6       // WORD bin codes
#define DC_DUPLEX 7     // 1 when the printer prints both sides
#define DC_BINNAMES 12  // 24 characters a name
#define DC_PAPERNAMES 16 // 64 characters a name

// The count of entries (and, with an output buffer, the entries), 0 or 1 for DC_DUPLEX, or -1
// for an unknown printer or ability. The port is not needed here.
int WINAPI DeviceCapabilitiesW(LPCWSTR device, LPCWSTR port, WORD capability, LPWSTR output,
                               const DEVMODEW* mode);

// DocumentPropertiesW modes.
#define DM_UPDATE 1
#define DM_COPY 2
#define DM_PROMPT 4
#define DM_MODIFY 8
#define DM_OUT_BUFFER DM_COPY
#define DM_IN_PROMPT DM_PROMPT
#define DM_IN_BUFFER DM_MODIFY

// Mode 0: the size of the printer's device mode. Otherwise the printer's defaults, with what the
// printer accepts of `in` merged over them (DM_IN_BUFFER), shown to the user in the printer's
// properties dialog (DM_IN_PROMPT), copied to `out` (DM_OUT_BUFFER): IDOK, IDCANCEL when the
// user cancelled (`out` untouched), or -1 for an unknown printer. The printer is named by the
// handle or, without one, by `device`.
LONG WINAPI DocumentPropertiesW(HWND owner, HANDLE printer, LPWSTR device, LPDEVMODEW out, LPDEVMODEW in,
                                DWORD mode);
