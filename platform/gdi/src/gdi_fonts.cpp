// The program's own fonts beside the executable: found once per configuration, for GDI's text
// and for GDI+'s font families alike.
#include "platform/gdi/include/gdi_fonts.h"
#include "platform/gdi/src/gdi_internal.h"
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

namespace
{
// What the stand-ins hold of every font configuration, ahead of the system's rules:
// - A face name selects the same face whatever the language of the process. The platform's font
//   mapping is one fixed choice (a dialog's "MS Shell Dlg" is one face), and a document must lay
//   out alike for every user; fontconfig would otherwise prefer the faces of the locale's
//   language for every name it does not know. Characters a face lacks still come from the faces
//   that have them.
// - Outline faces without the TrueType tables (PostScript Type 1 and its kin) are left out. GDI+
//   draws only TrueType and OpenType faces and GDI reads their tables, so such a face would be
//   drawn by one road and refused by the other; and the URW faces are installed in both forms
//   under one family name, where the match would pick either. Bitmap faces stay: they are GDI's
//   raster fonts.
constexpr char kPlatformRules[] = R"(<?xml version="1.0"?>
<fontconfig>
  <match target="pattern"><edit name="lang" mode="assign_replace"><string>en</string></edit></match>
  <selectfont><rejectfont>
    <pattern><patelt name="fontformat"><string>Type 1</string></patelt></pattern>
    <pattern><patelt name="fontformat"><string>CID Type 1</string></patelt></pattern>
    <pattern><patelt name="fontformat"><string>Type 42</string></patelt></pattern>
    <pattern><patelt name="fontformat"><string>PFR</string></patelt></pattern>
  </rejectfont></selectfont>
</fontconfig>
)";
} // namespace

FcConfig* PlatformFontConfig()
{
    static FcConfig* const config = []
    {
        gdi::FontconfigKeeps kept;
        FcConfig* c = FcConfigCreate();
        FcConfigParseAndLoadFromMemory(c, reinterpret_cast<const FcChar8*>(kPlatformRules), FcTrue);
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
