#include "app/tests/scenarios/clipboardtext.h"

#include <windows.h>

#include <vector>

#include "app/tests/scenarios/scenario.h"
#include "app/tests/scenarios/xclipowner.h"

namespace scenario
{
std::string ClipboardTextFromOutside(const std::function<void(const std::function<bool()>&)>& pumpUntil)
{
    if (g_screen == "x11")
    {
        XClipboardReader reader("UTF8_STRING");
        pumpUntil([&] { return reader.done(); });
        const std::vector<unsigned char> bytes = reader.bytes();
        return std::string(bytes.begin(), bytes.end());
    }
    std::string out;
    if (!::OpenClipboard(nullptr)) return "(not open)";
    if (HANDLE h = ::GetClipboardData(CF_UNICODETEXT))
    {
        const char16_t* text = static_cast<const char16_t*>(::GlobalLock(h));
        for (const char16_t* p = text; p && *p; ++p) out += *p < 0x80 ? (char)*p : '?';
        ::GlobalUnlock(h);
    }
    ::CloseClipboard();
    return out;
}
} // namespace scenario
