// The password digest of protected documents.
#include "document/doc/esmd5.h"

#include <cstring>
#include <vector>

#include "base/zwipe.h"

// No window messages are dispatched here: a handler run in the middle of a save or an open could
// close the document whose body is being hashed or scrambled.
namespace
{
// The register's start. Stored files depend on it: writer and reader must share it.
const DWORD kCrcSeed = 0xFFFFFFFF;

DWORD Reversed(DWORD word)
{
    return (word >> 24) | ((word >> 8) & 0xFF00) | ((word << 8) & 0xFF0000) | (word << 24);
}

} // namespace

esMd5::esMd5(const WCHAR* text)
{
    // The base starts from MD5's own initial words.
    const size_t units = text ? std::char_traits<WCHAR>::length(text) : 0;
    std::vector<BYTE> bytes(units * 2);
    for (size_t i = 0; i < units; i++)
    {
        bytes[2 * i] = (BYTE)(text[i] & 0xFF);
        bytes[2 * i + 1] = (BYTE)(text[i] >> 8);
    }
    const size_t n = bytes.size();
    BYTE block[64];
    if (n >= 64)
    {
        std::memcpy(block, bytes.data(), 64);
        for (size_t i = 0; i < n / 64; i++)
            TransForm(block);
    }
    if (const size_t tail = n % 64)
    {
        std::memset(block, 0, sizeof block);
        std::memcpy(block, bytes.data() + (n - tail), tail);
        TransForm(block);
    }
    // The password's bytes do not outlive the digest.
    zWipe(block, sizeof block);
    zWipe(bytes.data(), bytes.size());
}

void esMd5::TransForm(const BYTE block[64])
{
    Transform(block);
}

void esMd5::GetDigestKey(DWORD* out)
{
    if (!out) return;
    for (int i = 0; i < 4; i++)
        out[i] = Reversed(m_state[i]);
}

void esMd5::GetDigestKey(zwstr& s)
{
    static const char kHex[] = "0123456789abcdef";
    WCHAR text[33];
    for (int i = 0; i < 4; i++)
    {
        const DWORD word = Reversed(m_state[i]);
        for (int d = 0; d < 8; d++)
            text[8 * i + d] = (WCHAR)kHex[(word >> (28 - 4 * d)) & 0xF];
    }
    text[32] = 0;
    s += text;
}

// Both comparisons look at every word or character whatever differs, so the time they take
// tells nothing about how much of a guess was right.
int esMd5::CompCode(const DWORD* digest)
{
    if (!digest) return 1;
    DWORD diff = 0;
    for (int i = 0; i < 4; i++)
        diff |= digest[i] ^ Reversed(m_state[i]);
    return diff ? 1 : 0;
}

int esMd5::CompCode(const zwstr& code)
{
    if (code.GetLength() != 32) return -1;
    zwstr mine;
    GetDigestKey(mine);
    const WCHAR* a = code;
    const WCHAR* b = mine;
    unsigned diff = 0;
    for (int i = 0; i < 32; i++)
        diff |= (unsigned)(a[i] ^ b[i]);
    return diff ? 1 : 0;
}

DWORD CalcCRC(const WCHAR* password, BYTE* data, int length, int decode)
{
    // The reflected CRC-32 table (IEEE 802.3), built for this call.
    std::vector<DWORD> table(256);
    for (DWORD i = 0; i < 256; i++)
    {
        DWORD c = i;
        for (int k = 0; k < 8; k++)
            c = (c & 1) ? (0xEDB88320 ^ (c >> 1)) : (c >> 1);
        table[i] = c;
    }
    DWORD r = kCrcSeed;
    const size_t units = password ? std::char_traits<WCHAR>::length(password) : 0;
    for (size_t i = 0; i < units; i++)
        for (BYTE b : {(BYTE)(password[i] & 0xFF), (BYTE)(password[i] >> 8)})
            r = (r >> 8) ^ table[(r ^ b) & 0xFF];
    if (!data) return r;
    for (int i = 0; i < length; i++)
    {
        const BYTE c = decode ? data[i] : (BYTE)(data[i] ^ (r & 0xFF));
        data[i] = decode ? (BYTE)(c ^ (r & 0xFF)) : c;
        r = (r >> 8) ^ table[c];
    }
    return r;
}
