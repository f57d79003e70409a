#pragma once
// The judges' side of the .docx tests: a shell command run quietly, and one whose output is read.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace oxtest
{
// The command's exit status, its output and errors thrown away.
inline int Shell(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str());
}

// What the command writes to its standard output.
inline std::string Capture(const std::string& command)
{
    std::string out;
    if (FILE* p = popen(command.c_str(), "r"))
    {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
        pclose(p);
    }
    return out;
}
} // namespace oxtest
