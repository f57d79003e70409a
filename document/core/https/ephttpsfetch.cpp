// The HTTPS transfer of the picture downloads, over the REST client (a module of its own: see
// ephttpsmodule.h).
//
// When the caller checks addresses, the name is resolved here and the client is pointed at the
// checked address itself, with the name in the Host header, from which the client takes the name
// for SNI and the certificate check; a second lookup by the client could answer differently.
// Redirects are followed here for the same reason: the client would follow them unchecked.
#include "base/znocopy.h"
#include "document/core/ephttpsmodule.h"

#include <cpprest/http_client.h>
#include <boost/asio/ssl.hpp>

#include <netdb.h>
#include <strings.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

namespace
{
const size_t kReadBlock = 4096;
const unsigned short kHttpsPort = 443;
const int kMaxRedirects = 10;

bool EqualsNoCase(const std::string& a, const char* b)
{
    return a.size() == std::strlen(b) && strncasecmp(a.c_str(), b, a.size()) == 0;
}

struct AddrInfoFree
{
    void operator()(addrinfo* a) const { freeaddrinfo(a); }
};
using AddrInfo = std::unique_ptr<addrinfo, AddrInfoFree>;

// The host's addresses, or none when it cannot be resolved or one of them is refused: a name
// that answers with a refused address among public ones is not trusted with any of them.
std::vector<std::string> CheckedAddresses(const std::string& host, int port, epHttpsPeerCheckFn allowPeer)
{
    // The address's own form of an IPv6 literal is bracketed.
    std::string name =
        host.size() > 2 && host.front() == '[' && host.back() == ']' ? host.substr(1, host.size() - 2) : host;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_ADDRCONFIG;
    addrinfo* found = nullptr;
    if (getaddrinfo(name.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return {};
    AddrInfo list(found);
    std::vector<std::string> addresses;
    for (addrinfo* a = list.get(); a; a = a->ai_next)
    {
        if (!allowPeer(a->ai_addr)) return {};
        char text[NI_MAXHOST];
        if (getnameinfo(a->ai_addr, a->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST) != 0)
            return {};
        std::string literal = text;
        if (a->ai_family == AF_INET6)
        {
            // A zone index is written "%25" inside an address.
            size_t zone = literal.find('%');
            if (zone != std::string::npos) literal.replace(zone, 1, "%25");
            literal = "[" + literal + "]";
        }
        addresses.push_back(literal);
    }
    return addresses;
}

// True when the request never reached a server at this address, so that the next may be tried.
bool NotConnected(const web::http::http_exception& e)
{
    // The client reports a refused connection as an unreachable host.
    const int code = e.error_code().value();
    return code == EHOSTUNREACH || code == ENETUNREACH || code == ECONNREFUSED || code == EADDRNOTAVAIL;
}

// One download: the hops of its redirects and the body at the end of them.
class Transfer
{
public:
    Transfer(const std::string& ca, size_t maxBytes, int timeoutSeconds, size_t maxUrlPart,
             epHttpsPeerCheckFn allowPeer)
        : m_maxBytes(maxBytes), m_maxUrlPart(maxUrlPart), m_allowPeer(allowPeer)
    {
        m_config.set_timeout(std::chrono::seconds(timeoutSeconds));
        m_config.set_validate_certificates(true);
        m_config.set_max_redirects(0);
        if (!ca.empty())
            m_config.set_ssl_context_callback([ca](boost::asio::ssl::context& context)
                                              { context.load_verify_file(ca); });
    }
    Z_NO_COPY(Transfer);

    bool Fetch(const std::string& url, std::vector<unsigned char>& body)
    {
        web::uri address(url);
        for (int hop = 0; hop <= kMaxRedirects; ++hop)
        {
            std::string next;
            if (!Hop(address, next, body)) return false;
            if (next.empty()) return true;
            address = web::uri(next);
        }
        return false;
    }

private:
    static bool IsRedirect(int status)
    {
        return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    }

    // One request: true with the body, or with `next` set to where a redirect points.
    bool Hop(const web::uri& address, std::string& next, std::vector<unsigned char>& body)
    {
        const std::string& host = address.host();
        std::string path = address.path();
        if (!address.query().empty()) path += "?" + address.query();
        if (host.empty() || host.size() > m_maxUrlPart || path.size() > m_maxUrlPart) return false;
        // Always HTTPS: another scheme's own port would be the plain-text one.
        int port =
            EqualsNoCase(address.scheme(), "https") && address.port() > 0 ? address.port() : kHttpsPort;

        std::vector<std::string> targets{host};
        if (m_allowPeer)
        {
            targets = CheckedAddresses(host, port, m_allowPeer);
            if (targets.empty()) return false;
        }
        for (size_t i = 0; i < targets.size(); ++i)
        {
            web::uri_builder base;
            base.set_scheme("https").set_host(targets[i]).set_port(port);
            web::http::client::http_client client(base.to_uri(), m_config);
            web::http::http_request request(web::http::methods::GET);
            request.set_request_uri(path.empty() ? "/" : path);
            // The client takes the name for SNI and the certificate check from this header, whole,
            // so it carries no port.
            if (m_allowPeer) request.headers().add(web::http::header_names::host, host);
            request.headers().add("User-Agent", "UserAgent");
            web::http::http_response response;
            try
            {
                response = client.request(request).get();
            }
            catch (const web::http::http_exception& e)
            {
                if (i + 1 < targets.size() && NotConnected(e)) continue;
                throw;
            }
            const int status = response.status_code();
            if (IsRedirect(status))
            {
                auto location = response.headers().find(web::http::header_names::location);
                if (location == response.headers().end() || location->second.empty()) return false;
                next = address.resolve_uri(location->second);
                return true;
            }
            if (status < 200 || status > 299) return false;
            return ReadBody(response, body);
        }
        return false;
    }

    bool ReadBody(web::http::http_response& response, std::vector<unsigned char>& body)
    {
        auto stream = response.body().streambuf();
        unsigned char block[kReadBlock];
        for (;;)
        {
            size_t n = stream.getn(block, sizeof block).get();
            if (n == 0) break;
            if (body.size() + n > m_maxBytes) return false;
            body.insert(body.end(), block, block + n);
        }
        return true;
    }

    web::http::client::http_client_config m_config;
    size_t m_maxBytes;
    size_t m_maxUrlPart;
    epHttpsPeerCheckFn m_allowPeer;
};
} // namespace

extern "C" __attribute__((visibility("default"))) int
epHttpsFetch(const char* url, const char* extraCa, size_t maxBytes, int timeoutSeconds, size_t maxUrlPart,
             epHttpsPeerCheckFn allowPeer, std::vector<unsigned char>* body)
{
    if (!url || !body) return 0;
    body->clear();
    try
    {
        Transfer transfer(extraCa ? extraCa : "", maxBytes, timeoutSeconds, maxUrlPart, allowPeer);
        if (transfer.Fetch(url, *body)) return 1;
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
