// The program's own fonts beside the executable: found once per configuration, for GDI's text
// and for GDI+'s font families alike.
#include "platform/gdi/include/gdi_fonts.h"
#include "winsys.h"
#include "wintext.h"

#ifndef VARNICA_FONTS_CONF
#define VARNICA_FONTS_CONF ""
#endif

#include <sys/stat.h>
#include <unistd.h>

#include <string>

std::string PlatformAppFontFolder()
{
    std::u16string module(1024, u'\0');
    DWORD n = GetModuleFileNameW(nullptr, module.data(), static_cast<DWORD>(module.size()));
    if (n == 0 || n >= module.size()) return std::string();
    module.resize(n);
    size_t slash = module.find_last_of(u"/\\");
    if (slash == std::u16string::npos) return std::string();
    std::string folder = PlatformToUtf8(module.c_str(), slash) + "/fonts";
    struct stat st;
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::string();
    return folder;
}

bool PlatformAddAppFonts(FcConfig* config)
{
    std::string folder = PlatformAppFontFolder();
    if (folder.empty()) return false;
    return FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>(folder.c_str())) == FcTrue;
}

FcConfig* PlatformFontConfig()
{
    static FcConfig* const config = []
    {
        FcConfig* c = FcConfigCreate();
        bool loaded = false;
        const char* path = VARNICA_FONTS_CONF;
        if (path[0] && access(path, R_OK) == 0)
            loaded = FcConfigParseAndLoad(c, reinterpret_cast<const FcChar8*>(path), FcFalse) == FcTrue;
        if (!loaded) FcConfigParseAndLoad(c, nullptr, FcFalse);
        FcConfigBuildFonts(c);
        PlatformAddAppFonts(c);
        // What lists or matches fonts without naming a configuration finds the same faces, and
        // the system's configuration is not read a second time.
        FcConfigSetCurrent(c);
        return c;
    }();
    return config;
}
