// The HTTPS transfer of the picture downloads, over the REST client (a module of its own: see
// ephttpsmodule.h).
#include "document/core/ephttpsmodule.h"

#include <cpprest/http_client.h>
#include <boost/asio/ssl.hpp>

#include <strings.h>

#include <cstring>
#include <string>

namespace
{
const size_t kReadBlock = 4096;
const unsigned short kHttpsPort = 443;

bool EqualsNoCase(const std::string& a, const char* b)
{
    return a.size() == std::strlen(b) && strncasecmp(a.c_str(), b, a.size()) == 0;
}

bool FetchBody(const std::string& url, const std::string& ca, size_t maxBytes, int timeoutSeconds,
               size_t maxUrlPart, std::vector<unsigned char>& body)
{
    web::uri address(url);
    std::string host = address.host();
    std::string path = address.path();
    if (!address.query().empty()) path += "?" + address.query();
    if (host.empty() || host.size() > maxUrlPart || path.size() > maxUrlPart) return false;
    // Always HTTPS: another scheme's own port would be the plain-text one.
    int port = EqualsNoCase(address.scheme(), "https") && address.port() > 0 ? address.port() : kHttpsPort;

    web::http::client::http_client_config config;
    config.set_timeout(std::chrono::seconds(timeoutSeconds));
    config.set_validate_certificates(true);
    if (!ca.empty())
        config.set_ssl_context_callback([ca](boost::asio::ssl::context& context)
                                        { context.load_verify_file(ca); });

    web::uri_builder base;
    base.set_scheme("https").set_host(host).set_port(port);
    web::http::client::http_client client(base.to_uri(), config);
    web::http::http_request request(web::http::methods::GET);
    request.set_request_uri(path.empty() ? "/" : path);
    request.headers().add("User-Agent", "UserAgent");

    web::http::http_response response = client.request(request).get();
    if (response.status_code() < 200 || response.status_code() > 299) return false;

    auto stream = response.body().streambuf();
    unsigned char block[kReadBlock];
    for (;;)
    {
        size_t n = stream.getn(block, sizeof block).get();
        if (n == 0) break;
        if (body.size() + n > maxBytes) return false;
        body.insert(body.end(), block, block + n);
    }
    return true;
}
} // namespace

extern "C" __attribute__((visibility("default"))) int epHttpsFetch(const char* url, const char* extraCa,
                                                                   size_t maxBytes, int timeoutSeconds,
                                                                   size_t maxUrlPart,
                                                                   std::vector<unsigned char>* body)
{
    if (!url || !body) return 0;
    body->clear();
    try
    {
        if (FetchBody(url, extraCa ? extraCa : "", maxBytes, timeoutSeconds, maxUrlPart, *body)) return 1;
    }
    catch (...)
    {
        // Bad addresses, refused certificates, time-outs and broken transfers all end here.
    }
    body->clear();
    return 0;
}

// The type the library calls it through.
static_assert(std::is_same_v<decltype(&epHttpsFetch), epHttpsFetchFn>);
