// Opens arbitrary bytes as a zip archive, lists it, and reads every entry by index and by name
// (the larger ones only in part), then closes without writing. An empty corpus folder is seeded
// with a small archive of stored and compressed entries and a folder.
#include "base/zmemory.h"
#include "base/zzip.h"
#include <windows.h>
#include "fuzz_corpus.h"
#include "fuzz_entry.h"
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace
{
// Entries recorded as larger than this are read only as far as a few blocks.
const LONG kWholeEntry = 16 << 20;

void ReadEntry(zipFileItem& item)
{
    if (!item.Exist()) return;
    if (item.GetLength() <= kWholeEntry)
    {
        zMemory memory;
        item.Load(memory);
        return;
    }
    if (!item.Open()) return;
    static unsigned char block[65536];
    for (int i = 0; i < 4 && item.Read(block, (unsigned)sizeof block); ++i)
    {
    }
    item.Close();
}

std::string ScratchFile()
{
    const char* dir = getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/zip_fuzz_" + std::to_string(getpid()) + ".zip";
}
void Seed(const std::string& folder)
{
    std::u16string path = PlatformWidePath(folder + "/seed.zip");
    zipArchive zip((const WCHAR*)path.c_str());
    if (!zip.Create()) return;
    zip.AddDir(u"media");
    zip.AddTextFile(u"profile.xml", u"<a>text text text text text text text</a>");
    const unsigned char bytes[] = {0, 1, 2, 3, 255};
    zip.AddBinaryFile(u"media/image1.bin", bytes, 5);
    zip.Close();
}
} // namespace

FUZZ_SEEDED_BY(Seed)

FUZZ_INPUT_OF(0, 4u << 20)
{
    static const std::string path = ScratchFile();
    if (FILE* f = std::fopen(path.c_str(), "wb"))
    {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    else
        return 0;
    std::u16string wide = PlatformWidePath(path);
    zipArchive zip((const WCHAR*)wide.c_str());
    if (zip.Open())
    {
        zip.EnumEntries(
            [&](const WCHAR* name)
            {
                zipFileItem item(&zip, name);
                ReadEntry(item);
                item.GetFileName();
            });
        int count = zip.GetFileCount();
        for (int i = 0; i < count && i < 4096; ++i)
        {
            zipFileItem item(&zip, i);
            ReadEntry(item);
        }
        zip.Discard();
    }
    unlink(path.c_str());
    return 0;
}
