#pragma once
// The machine's network state and the download of a picture over HTTPS (the LaTeX and Markdown
// reader fetches linked formula pictures of an online formula service this way).
//
// Downloads are always secure: an "https:" address goes to its own port (443 unless it names
// one), any other address to HTTPS on port 443 of its host. The certificate chain and the host
// name are checked; there is no way to accept a certificate that fails either check.
//
// The address comes from a document, so it may name a service on the user's machine or network.
// A download connects only to public addresses: each name is resolved once, every address it gives
// is checked, and the connection goes to a checked address, never to a second lookup of the name;
// redirects are followed here, hop by hop, under the same check.
#include <windows.h>

struct sockaddr;

namespace Gdiplus
{
class Image;
}

// 1 when a network interface other than the loopback one is up and running, else 0.
int epIsNetworkConnected();

// The picture at the address, or null for any failure: no connection, a host or redirect target
// with an address that is not public (see epIsPublicAddress), a refused certificate, more than 10
// redirects, a final status other than 2xx, a body over 16 MB, no answer within 30 s, or bytes
// that are no picture.
// The caller owns the image. Blocks the calling thread for the whole transfer.
Gdiplus::Image* epHttpDownload(const WCHAR* url);

// True when a download may connect to the address (IPv4 or IPv6). Refused: loopback, private,
// link-local, shared (carrier-grade NAT), unspecified, multicast and broadcast addresses, the IPv6
// unique-local and site-local ones, and the IPv6 forms that carry one of those IPv4 addresses
// (mapped, compatible, NAT64 and 6to4).
bool epIsPublicAddress(const sockaddr* address);

// For tests: one more certificate authority (a PEM file, UTF-8 path) trusted by downloads,
// besides the system's; null or empty trusts only the system's again. Trust is only ever added.
void epHttpSetExtraTrustedCa(const char* pemFile);

// For tests: downloads may also reach this one port of the loopback addresses, where the test's
// own server listens; 0 withdraws it. Every other address that is not public stays refused.
void epHttpAllowLoopbackPort(int port);
