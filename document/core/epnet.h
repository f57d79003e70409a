#pragma once
// The machine's network state and the download of a picture over HTTPS (the LaTeX and Markdown
// reader fetches linked formula pictures of an online formula service this way).
//
// Downloads are always secure: an "https:" address goes to its own port (443 unless it names
// one), any other address to HTTPS on port 443 of its host. The certificate chain and the host
// name are checked; there is no way to accept a certificate that fails either check.
#include <windows.h>

namespace Gdiplus
{
class Image;
}

// 1 when a network interface other than the loopback one is up and running, else 0.
int epIsNetworkConnected();

// The picture at the address, or null for any failure: no connection, a refused certificate, a
// status other than 2xx, a body over 16 MB, no answer within 30 s, or bytes that are no picture.
// The caller owns the image. Blocks the calling thread for the whole transfer.
Gdiplus::Image* epHttpDownload(const WCHAR* url);

// For tests: one more certificate authority (a PEM file, UTF-8 path) trusted by downloads,
// besides the system's; null or empty trusts only the system's again. Trust is only ever added.
void epHttpSetExtraTrustedCa(const char* pemFile);
