#pragma once
// Path and error helpers shared by the file sources of the win32 stand-in.
#include <string>
#include <sys/types.h>
#include "wintypes.h"

namespace win32file
{
// The folder part and the last component of a native path ("." and the path itself when there
// is no folder part); trailing separators are ignored.
std::string Parent(const std::string& path);
std::string BaseName(const std::string& path);
// The Win32 error that an errno value means for an operation on path.
DWORD ErrorFromErrno(int error, const std::string& path);
// No write permission for anyone: the read-only attribute.
bool IsReadOnlyMode(mode_t mode);
} // namespace win32file
