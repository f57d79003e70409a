#pragma once
// Whole numbers read from bytes in little-endian order, whatever the host's: the forms outside
// files store them in (OLE streams, placeable metafiles, equation records) are little-endian, and
// bytes are read one by one so that an unaligned place is as good as any.
#include <windows.h>

// The WORD whose low byte is at p.
inline WORD zWordAt(const BYTE* p)
{
    return (WORD)(p[0] | (p[1] << 8));
}

// The DWORD whose low byte is at p.
inline DWORD zDWordAt(const BYTE* p)
{
    return (DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16) | ((DWORD)p[3] << 24);
}
