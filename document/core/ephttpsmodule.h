#pragma once
// The HTTPS transfer of the picture downloads lives in a module of its own, which the document
// library loads on the first download: the REST client and the TLS libraries under it are large,
// and loading them with the library would lengthen every start of the program for a feature
// that most sessions never use.
#include <cstddef>
#include <vector>

struct sockaddr;

// The module's file, beside the document library.
#define EP_HTTPS_MODULE "libcorvane-https.so"
// The name of the one function it exports, of type epHttpsFetchFn.
#define EP_HTTPS_FETCH "epHttpsFetch"

// Decides whether a transfer may connect to an address (with its port): non-zero allows it.
using epHttpsPeerCheckFn = int (*)(const sockaddr* address);

// Fetches the address over HTTPS (an "https:" address on its own port, any other on port 443 of
// its host) with the certificate chain and host name checked, trusting the system's authorities
// and, when extraCa names a PEM file, that one too. Redirects are followed, up to 10, under the
// same rules. When allowPeer is given, each host is resolved once and every address it gives must
// pass allowPeer, else the transfer fails before any connection; the connection then goes to one
// of those checked addresses, never to a fresh lookup of the name. A null allowPeer lets the
// transfer reach any address, for a service whose address is configured rather than read from a
// document. 1 with the body of a 2xx answer of at most maxBytes received within timeoutSeconds;
// 0 for every failure, with the body empty. Host names and paths longer than maxUrlPart are
// refused. Never throws.
using epHttpsFetchFn = int (*)(const char* url, const char* extraCa, size_t maxBytes, int timeoutSeconds,
                               size_t maxUrlPart, epHttpsPeerCheckFn allowPeer,
                               std::vector<unsigned char>* body);
