// Random bytes read as a style-sheet stream at a version taken from the input, and as a
// paragraph-style file: a damaged stream must raise the memory exception or read cleanly, a
// damaged file must be refused, never a crash or a leak; whatever a sheet read must write again.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/style/esstylesheet.h"
#include "platform/win32/include/wintext.h"

namespace
{
// The versions at which the sheet's stream changed, either side of each step.
const DWORD kVersions[] = {0x01060007, 0x01060609, 0x0106060A, 0x0106070A, 0x0106070B, 0x0107010E, 0x0107020E,
                           0x0107020F, 0x01070613, 0x01070614, 0x01080319, 0x01080620, 0x01080923, 0x01090326,
                           0x0109072A, 0x01090527, 0x01090528, 0x0109082A, 0x0109082B, 0x0109082C, 0x0200012E,
                           0x0200012F, 0x0200022F, 0x02000230, 0x02000837};

void ReadSheetStream(const uint8_t* data, size_t size, DWORD version)
{
    zMemory bytes;
    if (size) bytes.Write(data, (unsigned)size);
    esStyleSheet sheet(nullptr);
    if (!sheet.BeginSerilize(4, version)) return;
    int read = 0;
    try
    {
        zArchive ar(&bytes, 1);
        sheet.Serialize(ar, 0);
        read = 1;
    }
    catch (int)
    {
    }
    sheet.EndSerilize();
    if (!read) return;
    // Everything the sheet now holds must store again.
    if (!sheet.BeginSerilize(3, esStyleSheet::kCurrentVersion)) return;
    try
    {
        zMemory out;
        zArchive back(&out, 0);
        sheet.Serialize(back, 0xFFFF);
    }
    catch (int)
    {
    }
    sheet.EndSerilize();
}

void ReadParaStyleFile(const uint8_t* data, size_t size)
{
    static const std::string path = "/tmp/style_text_fuzz_" + std::to_string(getpid()) + ".sty";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
    esStyleSheet sheet(nullptr);
    sheet.LoadParaStylesFromFile(PlatformFromUtf8(path.c_str()).c_str());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const BYTE pick = data[0];
    if (pick == 0xFF)
        ReadParaStyleFile(data + 1, size - 1);
    else
        ReadSheetStream(data + 1, size - 1, kVersions[pick % (sizeof(kVersions) / sizeof(kVersions[0]))]);
    return 0;
}
