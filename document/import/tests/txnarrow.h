#pragma once
// Text of the mark-up reader's tests as ASCII for messages and comparisons: characters above
// 127 as U+XXXX.
#include <windows.h>
#include <cstdio>
#include <string>

namespace txtest
{
inline std::string Narrow(const WCHAR* s, int n)
{
    std::string out;
    for (int i = 0; i < n; i++)
    {
        if (s[i] < 128)
            out += (char)s[i];
        else
        {
            char buf[12];
            snprintf(buf, sizeof buf, "U+%04X", (unsigned)s[i]);
            out += buf;
        }
    }
    return out;
}

// Up to the terminator; nothing for null.
inline std::string Narrow(const WCHAR* s)
{
    int n = 0;
    while (s && s[n]) n++;
    return Narrow(s, n);
}
} // namespace txtest
