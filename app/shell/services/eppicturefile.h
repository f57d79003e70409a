#pragma once
// The shell's picture prompt: an open-file dialog over picture files (the filter of string 2318)
// that the fill pages and other dialogs share.
#include <afxwin.h>

#include "base/zstring.h"

// 1 with the chosen file's path; 0, path untouched, when the user cancelled.
BOOL epPromptPictureFile(CWnd* parent, zwstr& path);
