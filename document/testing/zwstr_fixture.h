#pragma once
// A wide string's characters, every one of them (an embedded zero too), as a standard string
// that tests compare and print.
#include <string>
#include "base/zstring.h"

namespace zwstrtest
{
inline std::u16string Str(const zwstr& s)
{
    return std::u16string(s.GetString(), (size_t)s.GetLength());
}
} // namespace zwstrtest
