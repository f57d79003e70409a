#pragma once
// The clipboard's text as another program sees it: asked from the X server by a client of its own,
// or headless read from the clipboard's Unicode text block.
#include <functional>
#include <string>

namespace scenario
{
// UTF-8 (headless: characters above 0x7F as '?'); pumpUntil keeps the program answering.
std::string ClipboardTextFromOutside(const std::function<void(const std::function<bool()>&)>& pumpUntil);
} // namespace scenario
