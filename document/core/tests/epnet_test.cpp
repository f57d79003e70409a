// Picture downloads against HTTPS servers of the test's own on the loopback interface, with a
// certificate authority made at run time: nothing leaves the machine. Downloads refuse addresses
// on the machine, so the suite allows its main server's port; its second server stays refused.
#include <gtest/gtest.h>
#include <gdiplus.h>
#include <windows.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <map>
#include <mutex>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "base/znocopy.h"
#include "document/core/epnet.h"
#include "testsupport/filebytes.h"
#include "testsupport/testsupport.h"

namespace
{
using testsupport::TempDir;
using testsupport::U16;

// OpenSSL objects are reference counted and must be released by the library's own free functions,
// so a plain delete would be wrong for them.
struct KeyFree
{
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree
{
    void operator()(X509* c) const { X509_free(c); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

// Parses the value in OpenSSL's configuration syntax and appends the extension to the certificate.
// The ASSERT needs a function returning void, and a failure there ends only this function:
// MakeCert carries on and signs without the extension.
void AddExtension(X509* cert, X509* issuer, int nid, const char* value)
{
    X509V3_CTX ctx;
    // The context has no configuration database, so the value text has to be complete in itself
    // and cannot refer to a named section.
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    ASSERT_NE(ext, nullptr);
    // The certificate stores a copy, and -1 puts it at the end. The extension built here still
    // belongs to this function and is freed next.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// A certificate for `name` with `key`, signed by the issuer (itself when issuer is null).
Cert MakeCert(const char* name, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey, bool authority)
{
    Cert cert(X509_new());
    X509* c = cert.get();
    // Versions count from zero, so 2 means X.509 version 3, the one that may carry extensions.
    X509_set_version(c, 2);
    // Counts up across the calls, so two certificates of the same issuer never share a serial
    // number in one run.
    static long serial = 1;
    ASN1_INTEGER_set(X509_get_serialNumber(c), serial++);
    // Valid from an hour ago until a day ahead, so a check made right after creation does not fall
    // before the start.
    X509_gmtime_adj(X509_getm_notBefore(c), -3600);
    X509_gmtime_adj(X509_getm_notAfter(c), 3600L * 24);
    X509_set_pubkey(c, key);
    // The name returned is the certificate's own, not a copy, so adding an entry changes the
    // certificate directly.
    X509_NAME* subject = X509_get_subject_name(c);
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, (const unsigned char*)name, -1, -1, 0);
    X509_set_issuer_name(c, issuer ? X509_get_subject_name(issuer) : subject);
    X509* signer = issuer ? issuer : c;
    if (authority)
    {
        // A chain check accepts an issuer only if it is marked as an authority, and the key usage
        // must allow it to sign certificates.
        AddExtension(c, signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(c, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    }
    else
    {
        // Host names are matched against this list: "localhost" gives "DNS:localhost", which does
        // not cover a connection addressed to 127.0.0.1.
        std::string san = std::string("DNS:") + name;
        AddExtension(c, signer, NID_subject_alt_name, san.c_str());
    }
    // The signature covers every field set above, so signing has to come last. A certificate
    // without an issuer is signed with its own key.
    X509_sign(c, issuer ? issuerKey : key, EVP_sha256());
    return cert;
}

// One prepared answer, filled in by position: {404, "text/plain", "missing"} leaves length true
// and location empty, so it is a plain answer with a Content-Length.
struct Route
{
    int status;
    std::string type;
    std::string body;
    bool length = true;        // false: the body runs until the connection closes
    std::string location = {}; // of a redirect
};

// A small HTTPS server on 127.0.0.1 answering GET requests from a table of routes.
class HttpsServer
{
public:
    // Binds, listens and only then starts the thread, so a client can connect as soon as the
    // constructor returns. The TLS context takes references of its own to the certificate and key;
    // the caller keeps its own.
    HttpsServer(X509* cert, EVP_PKEY* key, std::map<std::string, Route> routes) : m_routes(std::move(routes))
    {
        m_ctx = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(m_ctx, cert);
        SSL_CTX_use_PrivateKey(m_ctx, key);
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, which getsockname reads back below, so two
        // servers can run side by side.
        a.sin_port = 0;
        bind(m_listen, (sockaddr*)&a, sizeof a);
        listen(m_listen, 8);
        socklen_t len = sizeof a;
        getsockname(m_listen, (sockaddr*)&a, &len);
        m_port = ntohs(a.sin_port);
        // Serve uses the context and the listening socket, so the thread starts after both are
        // ready.
        m_thread = std::thread([this] { Serve(); });
    }
    // The order matters: the flag is set first, the shutdown wakes a thread blocked in accept, and
    // the join waits for it to leave Serve. Only then may the socket and the context go, as the
    // thread uses both until its end.
    ~HttpsServer()
    {
        m_stop = true;
        shutdown(m_listen, SHUT_RDWR);
        m_thread.join();
        close(m_listen);
        SSL_CTX_free(m_ctx);
    }
    Z_NO_COPY(HttpsServer);

    int port() const { return m_port; }
    // Connections accepted so far.
    int connections() const { return m_connections; }
    // Returns a copy made under the lock, because the server's thread may replace the string at
    // any time.
    std::string lastAgent() const
    {
        std::lock_guard<std::mutex> g(m_lock);
        return m_agent;
    }

private:
    // Handles one connection at a time on the server's thread; further clients wait in the listen
    // queue until the current one is closed.
    void Serve()
    {
        while (!m_stop)
        {
            int fd = accept(m_listen, nullptr, nullptr);
            if (fd < 0) break;
            // Counted before the TLS handshake, so a client that connects and then rejects the
            // certificate is counted too.
            ++m_connections;
            SSL* ssl = SSL_new(m_ctx);
            SSL_set_fd(ssl, fd);
            if (SSL_accept(ssl) == 1) Answer(ssl);
            SSL_shutdown(ssl);
            SSL_free(ssl);
            close(fd);
        }
    }
    // Reads up to the blank line that ends the headers, notes the user agent, and writes the route
    // found for the path. A client that closes early gets no answer.
    void Answer(SSL* ssl)
    {
        std::string request;
        char buf[1024];
        while (request.find("\r\n\r\n") == std::string::npos)
        {
            // One read may bring only part of the headers, so the pieces are collected until the
            // blank line shows up.
            int n = SSL_read(ssl, buf, sizeof buf);
            if (n <= 0) return;
            request.append(buf, (size_t)n);
        }
        std::istringstream lines(request);
        std::string method, path;
        // The path keeps its query string, so "/pic.png?size=2" needs a route of its own and is
        // not found under "/pic.png".
        lines >> method >> path;
        // Header names ignore case. Lowering keeps the length, so a position found in the copy is
        // valid in the request, from which the value is taken with its case intact.
        std::string lower = request;
        for (char& ch : lower)
            ch = (char)std::tolower((unsigned char)ch);
        size_t agent = lower.find("\r\nuser-agent:");
        if (agent != std::string::npos)
        {
            // 13 is the length of the text searched for: two characters of line end and eleven of
            // "user-agent:". Spaces after the colon are skipped.
            size_t from = request.find_first_not_of(' ', agent + 13);
            std::lock_guard<std::mutex> g(m_lock);
            m_agent = request.substr(from, request.find("\r\n", from) - from);
        }
        auto it = m_routes.find(path);
        Route r = it != m_routes.end() ? it->second : Route{404, "text/plain", "missing"};
        std::string head = "HTTP/1.1 " + std::to_string(r.status) + " X\r\nContent-Type: " + r.type +
                           "\r\nConnection: close\r\n";
        if (!r.location.empty()) head += "Location: " + r.location + "\r\n";
        // Without this header the client learns the end of the body only from the connection
        // closing, and cannot know the size beforehand.
        if (r.length) head += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
        head += "\r\n";
        std::string all = head + r.body;
        size_t sent = 0;
        while (sent < all.size())
        {
            // Each call gets at most 65536 bytes, which also keeps the length within an int for
            // bodies of any size.
            int n = SSL_write(ssl, all.data() + sent, (int)std::min<size_t>(all.size() - sent, 1 << 16));
            if (n <= 0) return; // the client gave up (an over-large body)
            sent += (size_t)n;
        }
    }

    std::map<std::string, Route> m_routes;
    SSL_CTX* m_ctx = nullptr;
    int m_listen = -1;
    int m_port = 0;
    // The flag and the counter are shared between the server's thread and the test's thread, hence
    // atomic.
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    // Guards m_agent; mutable so that the const lastAgent can lock it.
    mutable std::mutex m_lock;
    std::string m_agent; // of the last request
    std::thread m_thread;
};

// A path of `length` characters.
std::string LongPath(size_t length)
{
    // The slash counts towards the length: LongPath(259) is a slash and 258 letters. The length
    // must be at least 1.
    return "/" + std::string(length - 1, 'a');
}

// The keys, certificates and both servers are made once for the suite and shared by its tests. The
// extra authority and the permitted port are set again for each test, since some tests change
// them.
class Downloads : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // A client that stops reading makes the server's writes fail, not kill the process.
        signal(SIGPIPE, SIG_IGN);
        s_dir = new TempDir("epnet");
        s_caKey.reset(EVP_EC_gen("P-256"));
        s_ca = MakeCert("Test Authority", s_caKey.get(), nullptr, nullptr, true);
        s_key.reset(EVP_EC_gen("P-256"));
        s_cert = MakeCert("localhost", s_key.get(), s_ca.get(), s_caKey.get(), false);
        // Only the authority's certificate is written out; the server's own is accepted through
        // the chain to it.
        FILE* f = fopen(s_dir->Native("ca.pem").c_str(), "wb");
        PEM_write_X509(f, s_ca.get());
        fclose(f);

        // The odd size of 3 by 2 is what the tests look for in a decoded image.
        testsupport::DibSurface picture(3, 2);
        picture.Fill(0xFF336699);
        picture.SavePng(s_dir->Native("pic.png"));
        std::string png = testsupport::FileBytes(s_dir->Native("pic.png"));
        // Exactly at the cap, and one byte over it; the picture decoder ignores what follows it.
        std::string large = png + std::string(16u * 1024u * 1024u - png.size(), 'x');
        std::string huge = large + "x";
        // The target of redirects that must not be followed.
        s_other = new HttpsServer(s_cert.get(), s_key.get(), {{"/pic.png", {200, "image/png", png}}});
        const std::string other = "https://localhost:" + std::to_string(s_other->port());
        // The two big bodies are sent without a Content-Length, so their size shows only while
        // they arrive. "/moved" has a relative target on the same server, and "/loop" leads back
        // to itself.
        s_server =
            new HttpsServer(s_cert.get(), s_key.get(),
                            {
                                {"/pic.png", {200, "image/png", png}},
                                {"/pic.png?size=2", {200, "image/png", png}},
                                {"/gone.png", {404, "image/png", png}},
                                {"/page", {200, "text/html", "<html><body>no picture</body></html>"}},
                                {"/large.png", {200, "image/png", large, false}},
                                {"/huge.png", {200, "image/png", huge, false}},
                                {"/empty", {200, "image/png", ""}},
                                {LongPath(259), {200, "image/png", png}},
                                {LongPath(260), {200, "image/png", png}},
                                {"/moved", {302, "text/plain", "", true, "/pic.png"}},
                                {"/elsewhere", {302, "text/plain", "", true, other + "/pic.png"}},
                                {"/private", {307, "text/plain", "", true, "https://10.0.0.1/pic.png"}},
                                {"/loop", {301, "text/plain", "", true, "/loop"}},
                            });
    }
    // Deleting a server joins its thread, so nothing is being served when the directory and the
    // certificates go.
    static void TearDownTestSuite()
    {
        delete s_server;
        delete s_other;
        delete s_dir;
        s_cert.reset();
        s_key.reset();
        s_ca.reset();
        s_caKey.reset();
    }
    void SetUp() override
    {
        // Both settings outlast a single download, so each test starts by putting them in a known
        // state, whatever the one before it did.
        epHttpSetExtraTrustedCa(s_dir->Native("ca.pem").c_str());
        epHttpAllowLoopbackPort(s_server->port());
    }
    void TearDown() override
    {
        // Cleared again so that later tests of the same program do not inherit the extra authority
        // or the open port.
        epHttpSetExtraTrustedCa(nullptr);
        epHttpAllowLoopbackPort(0);
    }

    // Always carries the main server's port; the second server is reached only through a redirect.
    static std::u16string Url(const std::string& host, const std::string& path)
    {
        return U16("https://" + host + ":" + std::to_string(s_server->port()) + path);
    }

    static TempDir* s_dir;
    static Key s_caKey, s_key;
    static Cert s_ca, s_cert;
    static HttpsServer* s_server;
    static HttpsServer* s_other;
};
TempDir* Downloads::s_dir = nullptr;
Key Downloads::s_caKey, Downloads::s_key;
Cert Downloads::s_ca, Downloads::s_cert;
HttpsServer* Downloads::s_server = nullptr;
HttpsServer* Downloads::s_other = nullptr;

// The address in text (IPv4 or IPv6) as a socket address.
sockaddr_storage Address(const char* text)
{
    sockaddr_storage s{};
    if (inet_pton(AF_INET, text, &reinterpret_cast<sockaddr_in&>(s).sin_addr) == 1)
        s.ss_family = AF_INET;
    else if (inet_pton(AF_INET6, text, &reinterpret_cast<sockaddr_in6&>(s).sin6_addr) == 1)
        s.ss_family = AF_INET6;
    else
        ADD_FAILURE() << "not an address: " << text;
    return s;
}
} // namespace

TEST_F(Downloads, APictureFromATrustedServerComesBackAsAnImage)
{
    for (const char* path : {"/pic.png", "/pic.png?size=2", "/large.png"})
    {
        // The caller owns the returned image, hence the unique_ptr.
        std::unique_ptr<Gdiplus::Image> image(epHttpDownload(Url("localhost", path).c_str()));
        ASSERT_NE(image, nullptr) << path;
        EXPECT_EQ(image->GetWidth(), 3u);
        EXPECT_EQ(image->GetHeight(), 2u);
    }
    // The server stores the agent before it writes its answer, so the value is in place once the
    // download has returned.
    EXPECT_EQ(s_server->lastAgent(), "UserAgent");
}

// Each row is a reason to refuse; none of them may give a picture.
TEST_F(Downloads, EveryFailureGivesNull)
{
    const struct
    {
        const char* why;
        std::u16string url;
        bool trusted;
    } cases[] = {
        {"untrusted authority", Url("localhost", "/pic.png"), false},
        {"wrong host name", Url("127.0.0.1", "/pic.png"), true},
        {"404 with a picture body", Url("localhost", "/gone.png"), true},
        {"HTML body", Url("localhost", "/page"), true},
        {"body over 16 MB", Url("localhost", "/huge.png"), true},
        {"empty body", Url("localhost", "/empty"), true},
        {"no host", u"https:///pic.png", true},
        {"not an address", u"::::", true},
        {"empty address", u"", true},
    };
    for (const auto& c : cases)
    {
        epHttpSetExtraTrustedCa(c.trusted ? s_dir->Native("ca.pem").c_str() : nullptr);
        std::unique_ptr<Gdiplus::Image> image(epHttpDownload(c.url.c_str()));
        EXPECT_EQ(image, nullptr) << c.why;
    }
    EXPECT_EQ(epHttpDownload(nullptr), nullptr);
}

TEST_F(Downloads, PathsUpToTheAddressLimitAreFetched)
{
    // Both lengths have a route with a real picture, so a null for 260 comes from the limit and
    // not from a 404.
    std::unique_ptr<Gdiplus::Image> fits(epHttpDownload(Url("localhost", LongPath(259)).c_str()));
    EXPECT_NE(fits, nullptr);
    std::unique_ptr<Gdiplus::Image> over(epHttpDownload(Url("localhost", LongPath(260)).c_str()));
    EXPECT_EQ(over, nullptr);
}

// Read before any test runs: other tests of the same program may download first.
const bool s_transferLoadedAtStart = testsupport::LibraryLoaded("libcpprest");

// The REST client under the downloads is loaded with the first download, not with the library:
// every start of the program would pay for it otherwise.
TEST_F(Downloads, TheTransferLoadsWithTheFirstDownload)
{
    EXPECT_FALSE(s_transferLoadedAtStart);
    // The test downloads for itself, so the last check holds whether it runs alone or after
    // others.
    std::unique_ptr<Gdiplus::Image> image(epHttpDownload(Url("localhost", "/pic.png").c_str()));
    EXPECT_NE(image, nullptr);
    EXPECT_TRUE(testsupport::LibraryLoaded("libcpprest"));
}

// The edges of every refused block, the public neighbours just outside them, and the IPv6 forms
// that carry an IPv4 address, which are judged by that address.
TEST(DownloadAddresses, OnlyPublicAddressesMayBeReached)
{
    const struct
    {
        const char* address;
        bool allowed;
    } cases[] = {
        {"8.8.8.8", true},
        {"93.184.216.34", true},
        {"0.0.0.0", false},
        {"0.255.255.255", false},
        {"1.0.0.0", true},
        {"9.255.255.255", true},
        {"10.0.0.1", false},
        {"10.255.255.255", false},
        {"11.0.0.0", true},
        {"100.63.255.255", true},
        {"100.64.0.0", false},
        {"100.127.255.255", false},
        {"100.128.0.0", true},
        {"126.255.255.255", true},
        {"127.0.0.1", false},
        {"127.255.255.254", false},
        {"128.0.0.0", true},
        {"169.253.255.255", true},
        {"169.254.169.254", false},
        {"169.255.0.0", true},
        {"172.15.255.255", true},
        {"172.16.0.0", false},
        {"172.31.255.255", false},
        {"172.32.0.0", true},
        {"192.167.255.255", true},
        {"192.168.0.1", false},
        {"192.169.0.0", true},
        {"223.255.255.255", true},
        {"224.0.0.1", false},
        {"239.255.255.250", false},
        {"240.0.0.1", false},
        {"255.255.255.255", false},
        {"2001:4860:4860::8888", true},
        {"2a00:1450::1", true},
        {"::", false},
        {"::1", false},
        {"fe80::1", false},
        {"febf:ffff::1", false},
        {"fec0::1", false},
        {"fc00::1", false},
        {"fdff:ffff::1", false},
        {"fbff::1", true},
        {"ff02::1", false},
        {"ff0e::1", false},
        {"::ffff:127.0.0.1", false},
        {"::ffff:10.1.2.3", false},
        {"::ffff:169.254.169.254", false},
        {"::ffff:8.8.8.8", true},
        {"::127.0.0.1", false},
        {"::8.8.8.8", true},
        {"64:ff9b::7f00:1", false},
        {"64:ff9b::808:808", true},
        {"2002:c0a8:0101::1", false},
        {"2002:0808:0808::1", true},
    };
    for (const auto& c : cases)
    {
        sockaddr_storage s = Address(c.address);
        EXPECT_EQ(epIsPublicAddress(reinterpret_cast<const sockaddr*>(&s)), c.allowed) << c.address;
    }
    EXPECT_FALSE(epIsPublicAddress(nullptr));
}

// Every spelling of the machine's own address, by name, number or IPv6 form, is refused before a
// connection is made: the server never sees one.
TEST_F(Downloads, AServerOnTheMachineIsNeverReached)
{
    // Takes back the permission given by SetUp; with it, the main server could be reached and the
    // test would prove nothing.
    epHttpAllowLoopbackPort(0);
    // Earlier tests have connected already, so the count is compared with its value here and not
    // with zero.
    const int before = s_server->connections();
    const std::string port = std::to_string(s_server->port());
    for (const char* host : {"localhost", "127.0.0.1", "127.1", "2130706433", "0x7f.0.0.1", "[::1]",
                             "[::ffff:127.0.0.1]", "[::ffff:7f00:1]"})
    {
        std::unique_ptr<Gdiplus::Image> image(
            epHttpDownload(U16(std::string("https://") + host + ":" + port + "/pic.png").c_str()));
        EXPECT_EQ(image, nullptr) << host;
    }
    EXPECT_EQ(s_server->connections(), before);
}

// A redirect on the permitted port is followed, while one to another loopback port, one to a
// private address and an endless one each give null.
TEST_F(Downloads, RedirectsAreFollowedOnlyToAllowedAddresses)
{
    std::unique_ptr<Gdiplus::Image> moved(epHttpDownload(Url("localhost", "/moved").c_str()));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->GetWidth(), 3u);
    for (const char* path : {"/elsewhere", "/private", "/loop"})
    {
        std::unique_ptr<Gdiplus::Image> image(epHttpDownload(Url("localhost", path).c_str()));
        EXPECT_EQ(image, nullptr) << path;
    }
    // The count covers the whole suite, so a connection made by an earlier test would show up here
    // as well.
    EXPECT_EQ(s_other->connections(), 0);
}
