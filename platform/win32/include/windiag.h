#pragma once
// Ours, not a Windows call: the one way to report an event the program survives but an operator
// should see (a damaged archive entry refused, a worker thread left running). Each event is one
// line "<area>: <text>"; it goes to stderr unless a sink is installed, which is how tests
// capture the lines and how the program's log file will receive them.
#include "wintypes.h"

typedef void (*PLATFORM_DIAGNOSTIC_PROC)(const char* area, const char* text, void* context);

// printf-style text; the line ends without a newline of its own.
void PlatformDiagnostic(const char* area, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Installs the sink (null: back to stderr) and returns the previous one. The context is
// borrowed: it must outlive the installation. Calls may come from any thread.
PLATFORM_DIAGNOSTIC_PROC PlatformSetDiagnosticSink(PLATFORM_DIAGNOSTIC_PROC proc, void* context,
                                                   void** oldContext = nullptr);
