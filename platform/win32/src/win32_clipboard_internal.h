#pragma once
// The clipboard's state: the one seam between the clipboard calls and where the data lives.
// In-process now; a display back end that bridges the screen's clipboard replaces what these
// functions read and write, and the calls above them stay as they are.
#include "wintypes.h"

#include <mutex>
#include <vector>

namespace win32_clipboard
{

struct Entry
{
    UINT format;
    HANDLE data;        // a GlobalAlloc block the clipboard owns
    bool made = false;  // converted from another text format on demand
};

struct Store
{
    std::mutex lock;
    DWORD openThread = 0; // 0: closed
    HWND openWindow = nullptr;
    HWND owner = nullptr;
    DWORD sequence = 1;
    std::vector<Entry> entries; // in the order they were set
};

// The process's clipboard; built on first use and never destroyed.
Store& TheStore();

} // namespace win32_clipboard
