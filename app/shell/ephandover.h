#pragma once
// The single-instance hand-over: a second start sends its parsed command line to the running
// instance's main window with WM_COPYDATA, and other programs send a bare document path the
// same way. The running instance opens what is asked in its own window, or a new main window
// for a plain start, and answers 0 (taken over) or 1 (declined: the sender starts by itself).
//
// The received bytes come from outside the process: they are read only within their count, a
// damaged or truncated record is declined, and a path no file of this platform can have is not
// taken.
#include <afxwin.h>

// WM_COPYDATA codes.
constexpr ULONG_PTR EP_COPYDATA_COMMANDLINE = 5555; // a command-line record from a second start
constexpr ULONG_PTR EP_COPYDATA_PATH = 4787;        // UTF-16 characters of a path, no terminator

// Fills info from a command-line record (the framework's archive form: four 32-bit integers, then
// the file, printer, driver, port and restart-identifier strings). FALSE, with info in an
// unspecified state, when the bytes end early or are not such a record.
BOOL ReadCommandLine(const void* data, DWORD count, CCommandLineInfo& info);
