#include "document/core/epnet.h"
#include "document/core/ephttpsmodule.h"
#include <gdiplus.h>
#include <objidl.h>

#include <arpa/inet.h>
#include <dlfcn.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace
{
// A picture larger than this is not a formula picture: the transfer stops there.
const size_t kMaxDownloadBytes = 16u * 1024u * 1024u;
const int kDownloadTimeoutSeconds = 30;
// The longest host name and path the address may have.
const size_t kMaxUrlPart = 259;

std::mutex g_caLock;
std::string g_extraCa;
std::atomic<int> g_loopbackPort{0};

std::string ExtraCa()
{
    std::lock_guard<std::mutex> g(g_caLock);
    return g_extraCa;
}

// The transfer module's function, loaded on first use from beside this library; null when it
// cannot be loaded, which fails every download.
epHttpsFetchFn HttpsFetch()
{
    static const epHttpsFetchFn fetch = []() -> epHttpsFetchFn
    {
        Dl_info self{};
        if (!dladdr(reinterpret_cast<void*>(&ExtraCa), &self) || !self.dli_fname) return nullptr;
        std::string path = self.dli_fname;
        path = path.substr(0, path.rfind('/') + 1) + EP_HTTPS_MODULE;
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module)
        {
            std::fprintf(stderr, "plumera: downloads are unavailable: %s\n", dlerror());
            return nullptr;
        }
        // Kept for the process: the module is never unloaded.
        return reinterpret_cast<epHttpsFetchFn>(dlsym(module, EP_HTTPS_FETCH));
    }();
    return fetch;
}

// An IPv4 address (in host order) that is not in a loopback, private, link-local, shared,
// "this network", multicast, reserved or broadcast block.
bool IsPublicV4(uint32_t a)
{
    static const struct
    {
        uint32_t net;
        int bits;
    } kRefused[] = {
        {0x00000000, 8},  // 0/8, "this network" (0.0.0.0 reaches the machine itself)
        {0x0A000000, 8},  // 10/8
        {0x64400000, 10}, // 100.64/10, shared by carrier-grade NAT
        {0x7F000000, 8},  // 127/8
        {0xA9FE0000, 16}, // 169.254/16, link-local (cloud metadata services live here)
        {0xAC100000, 12}, // 172.16/12
        {0xC0A80000, 16}, // 192.168/16
        {0xE0000000, 3},  // 224/4 multicast, 240/4 reserved and 255.255.255.255
    };
    for (const auto& r : kRefused)
        if ((a >> (32 - r.bits)) == (r.net >> (32 - r.bits))) return false;
    return true;
}

uint32_t V4At(const unsigned char* b)
{
    return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | uint32_t(b[3]);
}

bool IsPublicV6(const unsigned char* b)
{
    static const unsigned char kZero[12] = {};
    static const unsigned char kNat64[12] = {0x00, 0x64, 0xff, 0x9b};
    // Forms that carry an IPv4 address are judged by that address: the IPv4-compatible ones (this
    // takes in :: and ::1, which carry 0.0.0.0 and 0.0.0.1), the mapped ones, NAT64 and 6to4.
    if (std::memcmp(b, kZero, 12) == 0) return IsPublicV4(V4At(b + 12));
    if (std::memcmp(b, kZero, 10) == 0 && b[10] == 0xff && b[11] == 0xff) return IsPublicV4(V4At(b + 12));
    if (std::memcmp(b, kNat64, 12) == 0) return IsPublicV4(V4At(b + 12));
    if (b[0] == 0x20 && b[1] == 0x02) return IsPublicV4(V4At(b + 2));
    if (b[0] == 0xff) return false;                          // ff00::/8, multicast
    if ((b[0] & 0xfe) == 0xfc) return false;                 // fc00::/7, unique local
    if (b[0] == 0xfe && (b[1] & 0x80) == 0x80) return false; // fe80::/10 link-local, fec0::/10 site-local
    return true;
}

bool IsLoopback(const sockaddr* address)
{
    if (address->sa_family == AF_INET)
        return (ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr) >> 24) == 127;
    if (address->sa_family != AF_INET6) return false;
    const in6_addr& a = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
    return IN6_IS_ADDR_LOOPBACK(&a) || (IN6_IS_ADDR_V4MAPPED(&a) && a.s6_addr[12] == 127);
}

int PortOf(const sockaddr* address)
{
    if (address->sa_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in*>(address)->sin_port);
    if (address->sa_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6*>(address)->sin6_port);
    return 0;
}

// The check every download of a document's picture passes its connections through.
int DocumentPictureMayReach(const sockaddr* address)
{
    if (!address) return 0;
    if (epIsPublicAddress(address)) return 1;
    const int port = g_loopbackPort.load();
    return port != 0 && IsLoopback(address) && PortOf(address) == port;
}

Gdiplus::Image* DecodePicture(const std::vector<BYTE>& bytes)
{
    HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!global) return nullptr;
    void* p = GlobalLock(global);
    if (!p)
    {
        GlobalFree(global);
        return nullptr;
    }
    std::memcpy(p, bytes.data(), bytes.size());
    GlobalUnlock(global);
    IStream* stream = nullptr;
    // The stream frees the block when it is released.
    if (CreateStreamOnHGlobal(global, TRUE, &stream) != S_OK || !stream)
    {
        GlobalFree(global);
        return nullptr;
    }
    Gdiplus::Image* image = Gdiplus::Image::FromStream(stream);
    stream->Release();
    if (image && (image->GetLastStatus() != Gdiplus::Ok || image->GetType() == Gdiplus::ImageTypeUnknown))
    {
        delete image;
        image = nullptr;
    }
    return image;
}
} // namespace

int epIsNetworkConnected()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return 0;
    int connected = 0;
    for (ifaddrs* a = list; a && !connected; a = a->ifa_next)
    {
        unsigned flags = a->ifa_flags;
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) connected = 1;
    }
    freeifaddrs(list);
    return connected;
}

Gdiplus::Image* epHttpDownload(const WCHAR* url)
{
    if (!url || !*url) return nullptr;
    epHttpsFetchFn fetch = HttpsFetch();
    if (!fetch) return nullptr;
    std::vector<BYTE> body;
    const std::string ca = ExtraCa();
    if (!fetch(PlatformToUtf8(url).c_str(), ca.c_str(), kMaxDownloadBytes, kDownloadTimeoutSeconds,
               kMaxUrlPart, &DocumentPictureMayReach, &body) ||
        body.empty())
        return nullptr;
    return DecodePicture(body);
}

bool epIsPublicAddress(const sockaddr* address)
{
    if (!address) return false;
    if (address->sa_family == AF_INET)
        return IsPublicV4(ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr));
    if (address->sa_family == AF_INET6)
        return IsPublicV6(reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr.s6_addr);
    return false;
}

void epHttpSetExtraTrustedCa(const char* pemFile)
{
    std::lock_guard<std::mutex> g(g_caLock);
    g_extraCa = pemFile ? pemFile : "";
}

void epHttpAllowLoopbackPort(int port)
{
    g_loopbackPort = port;
}
