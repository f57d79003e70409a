#pragma once
// The UTF-8 <-> UTF-16 kernels by name, so that tests can hold the widest one this processor runs
// to the plain loops on the same text.
#include "wintypes.h"

#include <cstddef>

namespace win32utf
{

enum class Kernels
{
    Plain = 0,
    Ssse3 = 1,
    Avx2 = 2,
    Avx512 = 3,
};

// The widest kernels this processor runs, whatever VARNICA_UTF_KERNELS asks.
Kernels Widest();

// CP_UTF8 conversions through the given kernels, strict as the *_ERR_INVALID_CHARS flags: the
// units or bytes written, or 0 with ERROR_NO_UNICODE_TRANSLATION, ERROR_INSUFFICIENT_BUFFER or, for
// kernels wider than Widest(), ERROR_NOT_SUPPORTED in `error` (0 on success).
int ToUtf16(Kernels kernels, const char* s, size_t n, WCHAR* out, size_t room, bool strict, DWORD& error);
int ToUtf8(Kernels kernels, const WCHAR* s, size_t n, char* out, size_t room, bool strict, DWORD& error);

} // namespace win32utf
