// Reads random bytes as an INI file. Whatever the bytes, the reader gives a file whose written
// form reads back to itself (after the first write nothing changes), and lookups and changes on
// it never fail or reach outside the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include "platform/win32/src/win32_profile_internal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using win32ini::File;
    File file = File::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const char16_t* name : {u"Settings", u"PLUMERA", u""})
        if (auto* section = file.FindSection(name)) file.FindKey(*section, u"INIARG");
    std::string once = file.Serialize();
    File again = File::Parse(once);
    if (again.Serialize() != once) abort();
    again.Set(u"Settings", u"Key", u"value");
    again.RemoveKey(u"PLUMERA", u"INIARG");
    again.RemoveSection(u"Settings");
    File third = File::Parse(again.Serialize());
    if (third.Serialize() != again.Serialize()) abort();
    return 0;
}
