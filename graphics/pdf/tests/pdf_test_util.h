#pragma once
// What the PDF writer's tests read of a byte-string builder (its bytes, and the text of one
// number), and how they run the command-line readers that check a saved file.
#include "graphics/pdf/eansistring.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace pdf_test
{
inline std::string text(const eg_pdf::eAnsiString& s)
{
    return std::string(s.GetBuffer(), s.GetLength());
}

inline std::string real(double x, int decimals, const char* suffix = nullptr)
{
    eg_pdf::eAnsiString s;
    s.AppendReal(x, decimals, suffix);
    return text(s);
}

inline bool HaveTool(const std::string& name)
{
    std::string command = "command -v " + name + " >/dev/null 2>&1";
    return system(command.c_str()) == 0;
}

// The tool's output (both streams) and its exit code.
inline std::string RunTool(const std::string& command, int& code)
{
    std::string out;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p)
    {
        code = -1;
        return out;
    }
    char buffer[512];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0)
        out.append(buffer, n);
    int status = pclose(p);
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}
} // namespace pdf_test
