#pragma once
// The name proposed for the next item of a numbered series ("Page9" is followed by "Page10",
// "Page009" by "Page010"), and the CRC-32 of a byte block.
#include <windows.h>
#include "base/zstring.h"

// The name with its trailing decimal number one higher, keeping its zero-padded width; a name
// that ends in no number, or only in zeros, gets the number 1. A run of more than 16 digits
// counts as 0. An empty name gives an empty name.
zwstr GetNextFileName(zwstr name);

// The CRC-32 of zlib and PNG (ISO-HDLC: reflected, all ones in and out) of len bytes; 0 for a
// length of 0 or less. The table is built at the first call, once, whatever the thread.
UINT epGetCrc32(BYTE* data, int len);
