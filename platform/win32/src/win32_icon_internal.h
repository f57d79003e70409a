#pragma once
// What the cursor calls need of the icon table.
#include "winicon.h"

namespace win32_icon
{
// The module's RT_ICON (icon) or RT_CURSOR resource as a new handle; null when it has none.
HICON LoadModulePicture(HINSTANCE instance, LPCWSTR name, bool icon);
// Tells the display back end of the cursor SetCursor made current.
void NotifyCursor(HCURSOR cursor);
} // namespace win32_icon
