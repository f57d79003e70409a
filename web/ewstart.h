#pragma once
// The program's way to the online service's transport without the REST client's headers.

// Registers one HTTP transport unless one is registered already; it lives as long as the
// registration keeps it.
void ewStartTransport();
