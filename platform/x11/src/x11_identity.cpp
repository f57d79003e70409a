// What a desktop knows the program's windows by besides their titles: the class hint and the
// icon property, made here from the program's own settings and the window class's icons.
#include "platform/x11/src/x11_internal.h"
#include "winicon.h"

#include <errno.h>

#include <cctype>

namespace x11
{

namespace
{
std::mutex g_classLock;
std::string g_name, g_class; // empty until the program says
} // namespace

void ClassHint(std::string& name, std::string& cls)
{
    {
        std::lock_guard<std::mutex> g(g_classLock);
        name = g_name;
        cls = g_class;
    }
    if (!name.empty() && !cls.empty()) return;
    std::string program = program_invocation_short_name ? program_invocation_short_name : "";
    if (program.empty()) program = "program";
    if (name.empty()) name = program;
    if (cls.empty())
    {
        cls = program;
        cls[0] = (char)std::toupper((unsigned char)cls[0]);
    }
}

std::vector<unsigned long> IconProperty(const HICON* icons, int count)
{
    std::vector<unsigned long> data;
    for (int i = 0; i < count; ++i)
    {
        PLATFORM_ICON_PIXELS p{};
        if (!icons[i] || !PlatformGetIconPixels(icons[i], &p) || p.width <= 0 || p.height <= 0) continue;
        data.push_back((unsigned long)p.width);
        data.push_back((unsigned long)p.height);
        for (int k = 0; k < p.width * p.height; ++k)
        {
            // The property holds straight alpha; our pictures are premultiplied.
            const DWORD v = p.argb[k];
            const unsigned alpha = v >> 24;
            auto straight = [alpha](unsigned c) { return alpha ? std::min(255u, (c * 255 + alpha / 2) / alpha) : 0u; };
            data.push_back((unsigned long)((alpha << 24) | (straight((v >> 16) & 0xFF) << 16) |
                                           (straight((v >> 8) & 0xFF) << 8) | straight(v & 0xFF)));
        }
    }
    return data;
}

} // namespace x11

void PlatformX11SetClassHint(const char* name, const char* cls)
{
    std::lock_guard<std::mutex> g(x11::g_classLock);
    x11::g_name = name ? name : "";
    x11::g_class = cls ? cls : "";
}

std::vector<unsigned long> PlatformX11IconProperty(HICON icon)
{
    return x11::IconProperty(&icon, 1);
}
