#pragma once
// The formula box's arrangement code of a paragraph alignment, as the controller hands it on.
#include <windows.h>

namespace estextui
{
// 0 and 1 give 0x00, 2 gives 0x10, 3 gives 0x20, 4 gives 0x30, anything else 0x0F.
WORD EquBoxCodeOfAlign(int align);
} // namespace estextui
