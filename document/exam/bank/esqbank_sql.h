#pragma once
// Helpers the bank's statements share. Statement text carries only numbers the bank gave out;
// stored paths are checked before they are used, and subtrees are read by a bound range.
#include <windows.h>
#include <cstdio>
#include <string>
#include "base/zsqlite.h"
#include "base/zstring.h"

namespace esqbank_sql
{
// Statement text with numbers only.
inline std::string Sql(const char* format, int a, int b = 0)
{
    char text[1024];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// A stored path: "/" followed by any number of "<digits>/".
inline int IsValidPath(const zstr& path)
{
    const int n = path.GetLength();
    if (n < 1 || path.GetAt(0) != '/') return 0;
    int digits = 0;
    for (int i = 1; i < n; ++i)
    {
        const char ch = path.GetAt((unsigned)i);
        if (ch >= '0' && ch <= '9')
            ++digits;
        else if (ch == '/' && digits > 0)
            digits = 0;
        else
            return 0;
    }
    return digits == 0;
}

// A path read from a row as narrow text; characters beyond ASCII make it damaged.
inline zstr NarrowPath(const zwstr& text)
{
    zstr path;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const WCHAR ch = text.GetAt((unsigned)i);
        path.Append(ch < 128 ? (char)ch : '?');
    }
    return path;
}

// Binds :lo and :hi so that "PATH >= :lo AND PATH < :hi" holds exactly the paths that begin with
// the children path (which ends in '/', and '0' is the character after it).
inline int BindSubtree(sqQuery& query, const zstr& childrenPath)
{
    if (!IsValidPath(childrenPath) || childrenPath.GetLength() < 2) return 0;
    zstr hi(childrenPath.GetString(), childrenPath.GetLength() - 1);
    hi.Append('0');
    return query.BindValue(":lo", childrenPath) && query.BindValue(":hi", hi);
}
} // namespace esqbank_sql
