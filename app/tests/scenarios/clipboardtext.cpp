/*
 * Carries text between the tested program and the clipboard from the outside, in both directions.
 * With g_screen at "x11" the text crosses as UTF-8 through separate X clients, and reading needs
 * the caller's pump to run until the reader is done. Otherwise both directions use the Windows
 * clipboard calls with a CF_UNICODETEXT block.
 */
#include "app/tests/scenarios/clipboardtext.h"

#include <windows.h>

#include <cstring>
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
    // A clipboard that can't be opened gives this marker, while one without Unicode text gives an
    // empty string.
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
namespace
{
std::string OutsideUtf8(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text)
    {
        if (c < 0x80)
            out += (char)c;
        else if (c < 0x800)
        {
            out += (char)(0xC0 | (c >> 6));
            out += (char)(0x80 | (c & 0x3F));
        }
        else
        {
            // U+4E2D becomes E4 B8 AD: the top 4 bits, then two groups of 6.
            out += (char)(0xE0 | (c >> 12));
            out += (char)(0x80 | ((c >> 6) & 0x3F));
            out += (char)(0x80 | (c & 0x3F));
        }
    }
    return out;
}
} // namespace

std::unique_ptr<XClipboardOwner> OfferTextFromOutside(const std::u16string& text)
{
    if (g_screen == "x11")
    {
        const std::string bytes = OutsideUtf8(text);
        return std::make_unique<XClipboardOwner>("UTF8_STRING", std::vector<unsigned char>(bytes.begin(), bytes.end()));
    }
    // The extra unit holds the terminating zero that readers stop at, so "ab" takes 6 bytes.
    const size_t n = (text.size() + 1) * sizeof(char16_t);
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, n);
    if (!h) return nullptr;
    std::memcpy(::GlobalLock(h), text.c_str(), n);
    ::GlobalUnlock(h);
    // After a successful SetClipboardData the system owns the block, so it is freed here only if
    // the clipboard didn't open.
    if (::OpenClipboard(nullptr))
    {
        ::EmptyClipboard();
        ::SetClipboardData(CF_UNICODETEXT, h);
        ::CloseClipboard();
    }
    else
        ::GlobalFree(h);
    // Null comes back on success too, since no owner has to live on.
    return nullptr;
}
} // namespace scenario
