#include "document/core/epnet.h"
#include "document/core/ephttpsmodule.h"
#include <gdiplus.h>
#include <objidl.h>

#include <dlfcn.h>
#include <ifaddrs.h>
#include <net/if.h>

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
               kMaxUrlPart, &body) ||
        body.empty())
        return nullptr;
    return DecodePicture(body);
}

void epHttpSetExtraTrustedCa(const char* pemFile)
{
    std::lock_guard<std::mutex> g(g_caLock);
    g_extraCa = pemFile ? pemFile : "";
}
