// The files of a dropped text/uri-list.
#include "platform/x11/include/x11_backend.h"
#include "wintext.h"

#include <unistd.h>

namespace x11
{

namespace
{

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The local path of one URI, or empty when it is not a file of this host.
std::string LocalPath(const std::string& uri)
{
    const std::string scheme = "file:";
    if (uri.size() <= scheme.size() || uri.compare(0, scheme.size(), scheme) != 0) return {};
    std::string rest = uri.substr(scheme.size());
    if (rest.compare(0, 2, "//") == 0)
    {
        size_t slash = rest.find('/', 2);
        if (slash == std::string::npos) return {};
        std::string host = rest.substr(2, slash - 2);
        char self[256] = {};
        gethostname(self, sizeof self - 1);
        // Another host's file cannot be opened here.
        if (!host.empty() && host != "localhost" && host != self) return {};
        rest = rest.substr(slash);
    }
    if (rest.empty() || rest[0] != '/') return {};
    std::string path;
    for (size_t i = 0; i < rest.size(); ++i)
    {
        if (rest[i] != '%')
        {
            path += rest[i];
            continue;
        }
        int hi = i + 2 < rest.size() ? HexValue(rest[i + 1]) : -1, lo = hi >= 0 ? HexValue(rest[i + 2]) : -1;
        if (lo < 0) return {}; // a broken escape: the name cannot be trusted
        char c = (char)(hi * 16 + lo);
        if (c == 0) return {}; // no file name holds a NUL
        path += c;
        i += 2;
    }
    return path;
}

} // namespace

} // namespace x11

std::vector<std::u16string> PlatformX11FilesOfUriList(const std::string& list, size_t max)
{
    std::vector<std::u16string> files;
    size_t start = 0;
    while (start < list.size() && files.size() < max)
    {
        size_t end = list.find('\n', start);
        if (end == std::string::npos) end = list.size();
        std::string line = list.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue; // comments are part of the format
        std::string path = x11::LocalPath(line);
        if (!path.empty()) files.push_back(PlatformFromUtf8(path));
    }
    return files;
}
