// The interface identifiers of the stand-in's interfaces (the values COM gives them).
#include "ole2.h"

#include <cstring>

const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// The one identifier here outside the family whose last eight bytes are C0 00 00 00 00 00 00 46.
const IID IID_ISequentialStream = {
    0x0C733A30, 0x2A1C, 0x11CE, {0xAD, 0xE5, 0x00, 0xAA, 0x00, 0x44, 0x77, 0x3D}};
const IID IID_IStream = {0x0000000C, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_ILockBytes = {0x0000000A, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IStorage = {0x0000000B, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IEnumSTATSTG = {0x0000000D, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IMalloc = {0x00000002, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IOleObject = {0x00000112, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

namespace ole
{
namespace
{
// Digits of either case are taken; -1 marks any other character.
int HexDigit(WCHAR c)
{
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// The value of `digits` hexadecimal digits from text[at], or -1.
long long HexRun(LPCWSTR text, int at, int digits)
{
    // Wider than the 32 bits that eight digits need, so FFFFFFFF stays apart from the -1 of a bad
    // digit. "1A" gives 1 * 16 + 10 = 26.
    long long value = 0;
    for (int i = 0; i < digits; i++)
    {
        const int d = HexDigit(text[at + i]);
        if (d < 0) return -1;
        value = value * 16 + d;
    }
    return value;
}
} // namespace
} // namespace ole

// Takes the braced form alone. The fields are filled after every digit has been checked, so a
// refused text leaves clsid all zero.
HRESULT WINAPI CLSIDFromString(LPCWSTR text, CLSID* clsid)
{
    if (!clsid) return E_INVALIDARG;
    std::memset(clsid, 0, sizeof *clsid);
    if (!text) return CO_E_CLASSSTRING;
    // The length first, so that no read goes past a shorter text's terminator.
    int length = 0;
    while (length < 39 && text[length]) length++;
    // The count stops at 39, so longer text fails as well. The groups of 8, 4, 4, 4 and 12 digits
    // start at 1, 10, 15, 20 and 25, with dashes between.
    if (length != 38 || text[0] != u'{' || text[37] != u'}' || text[9] != u'-' || text[14] != u'-' ||
        text[19] != u'-' || text[24] != u'-')
        return CO_E_CLASSSTRING;
    const long long d1 = ole::HexRun(text, 1, 8), d2 = ole::HexRun(text, 10, 4), d3 = ole::HexRun(text, 15, 4);
    if (d1 < 0 || d2 < 0 || d3 < 0) return CO_E_CLASSSTRING;
    BYTE d4[8];
    // The starts of Data4's eight digit pairs; the step from 22 to 25 passes the dash at 24.
    static const int kAt[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (int i = 0; i < 8; i++)
    {
        const long long b = ole::HexRun(text, kAt[i], 2);
        if (b < 0) return CO_E_CLASSSTRING;
        d4[i] = (BYTE)b;
    }
    clsid->Data1 = (DWORD)d1;
    clsid->Data2 = (WORD)d2;
    clsid->Data3 = (WORD)d3;
    std::memcpy(clsid->Data4, d4, 8);
    return S_OK;
}
