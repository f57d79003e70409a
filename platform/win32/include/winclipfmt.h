#pragma once
// Registered clipboard formats: one number per name for the life of the process.
#include "wintypes.h"

// The format number of name: from 0xC000 up, the same for every name that differs only in
// case; 0 for a null or empty name (ERROR_INVALID_PARAMETER) or when the range is used up.
UINT WINAPI RegisterClipboardFormatW(LPCWSTR formatName);
#define RegisterClipboardFormat RegisterClipboardFormatW
