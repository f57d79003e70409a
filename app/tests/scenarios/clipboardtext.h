#pragma once
// The clipboard's text as another program sees it: asked from the X server by a client of its own,
// or headless read from the clipboard's Unicode text block.
#include <functional>
#include <memory>
#include <string>

#include "app/tests/scenarios/xclipowner.h"

namespace scenario
{
// UTF-8 (headless: characters above 0x7F as '?'); pumpUntil keeps the program answering.
std::string ClipboardTextFromOutside(const std::function<void(const std::function<bool()>&)>& pumpUntil);
// Text offered by another program on the X server's clipboard (as UTF-8), or headless, where no
// other program exists, put on the clipboard itself; the owner keeps offering it while it lives.
std::unique_ptr<XClipboardOwner> OfferTextFromOutside(const std::u16string& text);
} // namespace scenario
