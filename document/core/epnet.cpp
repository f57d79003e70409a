#include "document/core/epnet.h"
#include <gdiplus.h>
#include <objidl.h>

#include <ifaddrs.h>
#include <net/if.h>

#include <cpprest/http_client.h>
#include <boost/asio/ssl.hpp>

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace
{
// A picture larger than this is not a formula picture: the transfer stops there.
const size_t kMaxDownloadBytes = 16u * 1024u * 1024u;
const int kDownloadTimeoutSeconds = 30;
const size_t kReadBlock = 4096;
// The longest host name and path the address may have.
const size_t kMaxUrlPart = 259;
const unsigned short kHttpsPort = 443;

std::mutex g_caLock;
std::string g_extraCa;

std::string ExtraCa()
{
    std::lock_guard<std::mutex> g(g_caLock);
    return g_extraCa;
}

bool EqualsNoCase(const std::string& a, const char* b)
{
    return a.size() == std::strlen(b) && strncasecmp(a.c_str(), b, a.size()) == 0;
}

// The body of a 2xx answer, empty for any failure or a body over the cap.
std::vector<BYTE> FetchBody(const std::string& url)
{
    web::uri address(url);
    std::string host = address.host();
    std::string path = address.path();
    if (!address.query().empty()) path += "?" + address.query();
    if (host.empty() || host.size() > kMaxUrlPart || path.size() > kMaxUrlPart) return {};
    // Always HTTPS: another scheme's own port would be the plain-text one.
    int port = EqualsNoCase(address.scheme(), "https") && address.port() > 0 ? address.port() : kHttpsPort;

    web::http::client::http_client_config config;
    config.set_timeout(std::chrono::seconds(kDownloadTimeoutSeconds));
    config.set_validate_certificates(true);
    std::string ca = ExtraCa();
    if (!ca.empty())
        config.set_ssl_context_callback([ca](boost::asio::ssl::context& context) { context.load_verify_file(ca); });

    web::uri_builder base;
    base.set_scheme("https").set_host(host).set_port(port);
    web::http::client::http_client client(base.to_uri(), config);
    web::http::http_request request(web::http::methods::GET);
    request.set_request_uri(path.empty() ? "/" : path);
    request.headers().add("User-Agent", "UserAgent");

    web::http::http_response response = client.request(request).get();
    if (response.status_code() < 200 || response.status_code() > 299) return {};

    std::vector<BYTE> body;
    auto stream = response.body().streambuf();
    BYTE block[kReadBlock];
    for (;;)
    {
        size_t n = stream.getn(block, sizeof block).get();
        if (n == 0) break;
        if (body.size() + n > kMaxDownloadBytes) return {};
        body.insert(body.end(), block, block + n);
    }
    return body;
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
    std::vector<BYTE> body;
    try
    {
        body = FetchBody(PlatformToUtf8(url));
    }
    catch (...)
    {
        // Bad addresses, refused certificates, time-outs and broken transfers all end here.
        return nullptr;
    }
    if (body.empty()) return nullptr;
    return DecodePicture(body);
}

void epHttpSetExtraTrustedCa(const char* pemFile)
{
    std::lock_guard<std::mutex> g(g_caLock);
    g_extraCa = pemFile ? pemFile : "";
}
