// Random bytes as the one file of a texture folder, under each picture extension the folder
// accepts: the texture list's loader adds a picture or skips the file, never crashes or leaks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "app/dialogs/shape/epbrushimage.h"
#include "base/zstring.h"
#include "document/canvas/esimage.h"
#include "graphics/render/egimageaide.h"
#include "fuzz_corpus.h"

namespace
{
std::string g_folder;

void Seed(const std::string& folder)
{
    Gdiplus::Bitmap bitmap(5, 4, Gdiplus::PixelFormat32bppARGB);
    bitmap.SetPixel(1, 2, Gdiplus::Color(0xFF20A040));
    int n = 0;
    for (int kind : {4, 5, 6, 7})
    {
        HGLOBAL block = eg_gi::ImageAide::GetBitmapData(&bitmap, kind, 90, 0);
        if (!block) continue;
        const void* p = GlobalLock(block);
        WriteWholeFile(folder + "/texture" + std::to_string(n++), p, GlobalSize(block));
        GlobalUnlock(block);
        GlobalFree(block);
    }
}

// The folder is left empty after each input; it goes at exit.
void RemoveFolder()
{
    if (!g_folder.empty()) rmdir(g_folder.c_str());
}

std::u16string Wide(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    std::string corpus = EmptyCorpusFolder(*argc, *argv);
    if (!corpus.empty()) Seed(corpus);
    char pattern[] = "/tmp/texture-folder-fuzz-XXXXXX";
    if (mkdtemp(pattern))
    {
        g_folder = pattern;
        atexit(RemoveFolder);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (g_folder.empty() || size > (1u << 20)) return 0;
    static const char* const kNames[] = {"t.bmp", "t.JPG", "t.jpeg", "t.gif", "t.png", "t.emf", "t.wmf"};
    for (const char* name : kNames)
    {
        const std::string path = g_folder + "/" + name;
        WriteWholeFile(path, data, size);
        esImageList list;
        const int added = epLoadTextureFolder(Wide(g_folder).c_str(), &list);
        if (added != list.GetCount() || added > 1) abort();
        for (int i = 0; i < list.GetCount(); i++)
        {
            esImage image(list.GetImage(i));
            if (image.GetWidth() <= 0 || image.GetHeight() <= 0) abort();
        }
        unlink(path.c_str());
    }
    return 0;
}
