#pragma once
// The framework's file test with its message.
#include <windows.h>

// 1 when the path names an existing file or folder; else 0, after message 2533 formatted with
// the path (information icon) when report is set.
int xzFileExist(const WCHAR* path, int report);
