// Diagnostics: survivable events as "<area>: <text>" lines, to stderr or to an installed sink.
#include "windiag.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

namespace
{
std::mutex g_sinkLock;
PLATFORM_DIAGNOSTIC_PROC g_sink = nullptr;
void* g_sinkContext = nullptr;
} // namespace

void PlatformDiagnostic(const char* area, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list sizing;
    va_copy(sizing, args);
    const int n = std::vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);
    std::string text(n > 0 ? (size_t)n : 0, '\0');
    if (n > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);

    // The sink runs under the lock, so that an uninstalled sink is never called afterwards.
    std::lock_guard<std::mutex> guard(g_sinkLock);
    if (g_sink)
        g_sink(area, text.c_str(), g_sinkContext);
    else
        std::fprintf(stderr, "%s: %s\n", area, text.c_str());
}

PLATFORM_DIAGNOSTIC_PROC PlatformSetDiagnosticSink(PLATFORM_DIAGNOSTIC_PROC proc, void* context,
                                                   void** oldContext)
{
    std::lock_guard<std::mutex> guard(g_sinkLock);
    PLATFORM_DIAGNOSTIC_PROC old = g_sink;
    if (oldContext) *oldContext = g_sinkContext;
    g_sink = proc;
    g_sinkContext = context;
    return old;
}
