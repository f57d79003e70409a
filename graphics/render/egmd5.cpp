/*
 * Computes an MD5 digest in one pass and offers it as words, text and a binary form. A Reset call
 * with data runs Initialize, one Update over the message and then Final, which sends the padding
 * and length through Update again; Update passes 64-byte blocks to Transform, where the digest
 * words are mixed. Afterwards m_state holds the digest and m_count the bit total, and the
 * comparison, text and storage methods read just these two arrays. The tail buffer matters only
 * between Update and Final and is empty once Final returns.
 */
#include "graphics/render/egmd5.h"

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zsystem.h"

#include <cstring>

namespace eg_gi
{
namespace
{
// memcpy instead of a pointer cast lets p have any alignment, which matters because Transform is
// given addresses inside the caller's data.
inline DWORD Load32(const BYTE* p)
{
    DWORD v;
    std::memcpy(&v, p, 4); // little-endian host, as the digest's byte order
    return v;
}
inline void Store32(BYTE* p, DWORD v)
{
    std::memcpy(p, &v, 4);
}
// n must stay within 1 to 31, since a 32-bit shift by 32 is undefined; the steps below use 4 to
// 23.
inline DWORD Rotl(DWORD x, int n)
{
    return (x << n) | (x >> (32 - n));
}

// Indexed by a 4-bit value in ToStr32.
const char kHex[] = "0123456789abcdef";
// Exactly 32 symbols, so that a 5-bit value indexes it directly. Changing the order changes the
// text of existing digests.
const char kBase32[] = "0123456789ABCDEFGHJKMNPRSTUVWXYZ";
} // namespace

egMd5::egMd5()
{
    Initialize();
}

egMd5::egMd5(const void* data, int size)
{
    Reset(data, size);
}

// Initialize runs first because a null block skips Reset, and the state would otherwise stay
// unset.
egMd5::egMd5(zMemory* block)
{
    Initialize();
    if (block)
    {
        Reset(block->GetData(), block->GetLength());
    }
}

egMd5::egMd5(zSharedMemory* block)
{
    Reset(block);
}

egMd5::egMd5(const egMd5& other)
{
    CopyFrom(&other);
}

egMd5& egMd5::operator=(const egMd5& other)
{
    CopyFrom(&other);
    return *this;
}

egMd5::~egMd5() {}

// The tail is left out because it is empty in a finished or freshly initialised digest. Copying an
// object onto itself does nothing, which also keeps memcpy from getting overlapping ranges.
void egMd5::CopyFrom(const egMd5* other)
{
    if (other && other != this)
    {
        std::memcpy(m_state, other->m_state, sizeof(m_state));
        std::memcpy(m_count, other->m_count, sizeof(m_count));
    }
}

egMd5* egMd5::Clone() const
{
    return new egMd5(*this);
}

void egMd5::Reset(const void* data, int size)
{
    Initialize();
    if (!data)
    {
        return;
    }
    // A negative size counts as 0, so non-null data still gives the digest of the empty message,
    // which differs from the initial state that null data leaves.
    Update(static_cast<const BYTE*>(data), size > 0 ? static_cast<size_t>(size) : 0);
    Final();
}

void egMd5::Reset(zSharedMemory* block)
{
    Initialize();
    if (!block)
    {
        return;
    }
    const LONG length = block->GetLength();
    // When Lock gives null the object stays in the initial state with count 0. Unlock is called
    // only after a successful Lock, once the bytes have been consumed.
    if (void* bytes = block->Lock())
    {
        Update(static_cast<const BYTE*>(bytes), length > 0 ? static_cast<size_t>(length) : 0);
        Final();
        block->Unlock();
    }
}

int egMd5::IsEqual(const egMd5& other) const
{
    return std::memcmp(m_state, other.m_state, sizeof(m_state)) == 0 ? 1 : 0;
}

es_md5_code egMd5::GetCode() const
{
    return es_md5_code{m_state[0], m_state[1], m_state[2], m_state[3]};
}

zwstr egMd5::ToStr32() const
{
    WCHAR text[33];
    int n = 0;
    for (DWORD word : m_state)
    {
        // Taking nibbles from the low end swaps the two digits of a byte compared with the usual
        // MD5 notation: the word 0x67452301 becomes "10325476", not "01234567".
        for (int shift = 0; shift < 32; shift += 4)
        {
            text[n++] = static_cast<WCHAR>(kHex[(word >> shift) & 0xF]);
        }
    }
    text[n] = 0;
    return zwstr(text, n);
}

// The 128 bits are split as 4 words of six 5-bit symbols, which makes 24 characters, plus two
// characters for the 2 bits left over in each word.
zwstr egMd5::ToStr26() const
{
    WCHAR text[27];
    int n = 0;
    DWORD spare = 0;
    for (int i = 0; i < 4; ++i)
    {
        const DWORD word = m_state[i];
        for (int shift = 0; shift < 30; shift += 5)
        {
            text[n++] = static_cast<WCHAR>(kBase32[(word >> shift) & 0x1F]);
        }
        // Word i puts its top two bits at position 2 * i. For the start values these are 1, 3, 2
        // and 0, so spare is 1 + 12 + 32 + 0 = 0x2D and the text ends in "D2".
        spare |= (word >> 30) << (2 * i);
    }
    // The 8 spare bits go out as two 4-bit values, low half first, so the last two characters come
    // only from the first 16 symbols.
    text[n++] = static_cast<WCHAR>(kBase32[spare & 0xF]);
    text[n++] = static_cast<WCHAR>(kBase32[(spare >> 4) & 0xF]);
    text[n] = 0;
    return zwstr(text, n);
}

void egMd5::GetDigestBytes(BYTE out[16]) const
{
    for (int i = 0; i < 4; ++i)
    {
        Store32(out + 4 * i, m_state[i]);
    }
}

void egMd5::GetCountBytes(BYTE out[8]) const
{
    Store32(out, m_count[0]);
    Store32(out + 4, m_count[1]);
}

void egMd5::Serialize(zArchive& ar)
{
    BYTE bytes[24];
    if (ar.IsStoring())
    {
        // Digest in bytes 0 to 15, count in 16 to 23; the loading branch below relies on the same
        // offsets.
        GetDigestBytes(bytes);
        GetCountBytes(bytes + 16);
        if (ar.Write(bytes, sizeof(bytes)) != static_cast<LONG>(sizeof(bytes)))
        {
            zApiThrowMemoryException();
        }
        return;
    }
    // Read whole before anything changes: a short archive raises, as every archive reader
    // does, and leaves the digest as it was.
    if (ar.Read(bytes, sizeof(bytes)) != static_cast<LONG>(sizeof(bytes)))
    {
        zApiThrowMemoryException();
    }
    for (int i = 0; i < 4; ++i)
    {
        m_state[i] = Load32(bytes + 4 * i);
    }
    m_count[0] = Load32(bytes + 16);
    m_count[1] = Load32(bytes + 20);
}

// Must run before any Update: it sets the MD5 start values and drops any tail, so that an object
// can be used for another message.
void egMd5::Initialize()
{
    m_state[0] = 0x67452301;
    m_state[1] = 0xefcdab89;
    m_state[2] = 0x98badcfe;
    m_state[3] = 0x10325476;
    m_count[0] = m_count[1] = 0;
    m_tailLength = 0;
}

void egMd5::Update(const BYTE* bytes, size_t count)
{
    // The total is kept in bits as one 64-bit number over two words, so a carry out of the low
    // word reaches the high one. Padding passes through here too and is counted.
    const uint64_t bits = (static_cast<uint64_t>(m_count[1]) << 32 | m_count[0]) + static_cast<uint64_t>(count) * 8;
    m_count[0] = static_cast<DWORD>(bits);
    m_count[1] = static_cast<DWORD>(bits >> 32);
    size_t pos = 0;
    if (m_tailLength)
    {
        // Top up a partial block first, taking no more than it lacks. With 60 bytes held and 60
        // arriving, 4 complete the block and the other 56 become the new tail.
        const size_t take = count < 64 - m_tailLength ? count : 64 - m_tailLength;
        std::memcpy(m_tail + m_tailLength, bytes, take);
        m_tailLength += take;
        pos = take;
        if (m_tailLength < 64)
        {
            // The block is still incomplete and all the input is in the tail, so there is nothing
            // to transform yet.
            return;
        }
        Transform(m_tail);
        m_tailLength = 0;
    }
    // Whole blocks are read straight from the input without passing through the tail.
    for (; pos + 64 <= count; pos += 64)
    {
        Transform(bytes + pos);
    }
    m_tailLength = count - pos;
    if (m_tailLength)
    {
        std::memcpy(m_tail, bytes + pos, m_tailLength);
    }
}

void egMd5::Final()
{
    // The length must be taken before padding, because the Update calls below raise m_count. A
    // 3-byte message stores 24 here, while m_count ends at 512.
    BYTE length[8];
    GetCountBytes(length);
    static const BYTE kPadding[64] = {0x80};
    const size_t used = m_tailLength;
    // Pads to 56 bytes modulo 64, leaving room for the 8 length bytes. With 3 bytes used the pad
    // is 53 and one block results; with 60 used it is 60 and the message spills into a further
    // block. The pad ranges from 1 to 64, so kPadding is long enough and its 0x80 byte is always
    // included.
    const size_t pad = used < 56 ? 56 - used : 120 - used;
    Update(kPadding, pad);
    Update(length, 8);
}

// The four rounds of RFC 1321 with its published constants and shifts.
#define MD5_STEP(f, a, b, c, d, x, t, s)                                                                    \
    a += f(b, c, d) + (x) + (t);                                                                            \
    a = Rotl(a, s) + b;
// Picks the bits of y where x is 1 and those of z where x is 0, without needing a complement.
#define MD5_F(x, y, z) ((z) ^ ((x) & ((y) ^ (z))))
// The same selection with z as the selector: x where z is 1, y where it is 0.
#define MD5_G(x, y, z) ((y) ^ ((z) & ((x) ^ (y))))
#define MD5_H(x, y, z) ((x) ^ (y) ^ (z))
#define MD5_I(x, y, z) ((y) ^ ((x) | ~(z)))

void egMd5::Transform(const BYTE block[64])
{
    DWORD x[16];
    for (int i = 0; i < 16; ++i)
    {
        x[i] = Load32(block + 4 * i);
    }
    // The rounds work on copies because the block's incoming state is added to their result at the
    // end; that sum is the input to the next block.
    DWORD a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];

    // The variables are never shifted around; the argument order rotates instead, so four steps
    // update a, d, c and b in turn. The steps depend on one another and cannot be reordered.
    MD5_STEP(MD5_F, a, b, c, d, x[0], 0xd76aa478, 7)
    MD5_STEP(MD5_F, d, a, b, c, x[1], 0xe8c7b756, 12)
    MD5_STEP(MD5_F, c, d, a, b, x[2], 0x242070db, 17)
    MD5_STEP(MD5_F, b, c, d, a, x[3], 0xc1bdceee, 22)
    MD5_STEP(MD5_F, a, b, c, d, x[4], 0xf57c0faf, 7)
    MD5_STEP(MD5_F, d, a, b, c, x[5], 0x4787c62a, 12)
    MD5_STEP(MD5_F, c, d, a, b, x[6], 0xa8304613, 17)
    MD5_STEP(MD5_F, b, c, d, a, x[7], 0xfd469501, 22)
    MD5_STEP(MD5_F, a, b, c, d, x[8], 0x698098d8, 7)
    MD5_STEP(MD5_F, d, a, b, c, x[9], 0x8b44f7af, 12)
    MD5_STEP(MD5_F, c, d, a, b, x[10], 0xffff5bb1, 17)
    MD5_STEP(MD5_F, b, c, d, a, x[11], 0x895cd7be, 22)
    MD5_STEP(MD5_F, a, b, c, d, x[12], 0x6b901122, 7)
    MD5_STEP(MD5_F, d, a, b, c, x[13], 0xfd987193, 12)
    MD5_STEP(MD5_F, c, d, a, b, x[14], 0xa679438e, 17)
    MD5_STEP(MD5_F, b, c, d, a, x[15], 0x49b40821, 22)

    MD5_STEP(MD5_G, a, b, c, d, x[1], 0xf61e2562, 5)
    MD5_STEP(MD5_G, d, a, b, c, x[6], 0xc040b340, 9)
    MD5_STEP(MD5_G, c, d, a, b, x[11], 0x265e5a51, 14)
    MD5_STEP(MD5_G, b, c, d, a, x[0], 0xe9b6c7aa, 20)
    MD5_STEP(MD5_G, a, b, c, d, x[5], 0xd62f105d, 5)
    MD5_STEP(MD5_G, d, a, b, c, x[10], 0x02441453, 9)
    MD5_STEP(MD5_G, c, d, a, b, x[15], 0xd8a1e681, 14)
    MD5_STEP(MD5_G, b, c, d, a, x[4], 0xe7d3fbc8, 20)
    MD5_STEP(MD5_G, a, b, c, d, x[9], 0x21e1cde6, 5)
    MD5_STEP(MD5_G, d, a, b, c, x[14], 0xc33707d6, 9)
    MD5_STEP(MD5_G, c, d, a, b, x[3], 0xf4d50d87, 14)
    MD5_STEP(MD5_G, b, c, d, a, x[8], 0x455a14ed, 20)
    MD5_STEP(MD5_G, a, b, c, d, x[13], 0xa9e3e905, 5)
    MD5_STEP(MD5_G, d, a, b, c, x[2], 0xfcefa3f8, 9)
    MD5_STEP(MD5_G, c, d, a, b, x[7], 0x676f02d9, 14)
    MD5_STEP(MD5_G, b, c, d, a, x[12], 0x8d2a4c8a, 20)

    MD5_STEP(MD5_H, a, b, c, d, x[5], 0xfffa3942, 4)
    MD5_STEP(MD5_H, d, a, b, c, x[8], 0x8771f681, 11)
    MD5_STEP(MD5_H, c, d, a, b, x[11], 0x6d9d6122, 16)
    MD5_STEP(MD5_H, b, c, d, a, x[14], 0xfde5380c, 23)
    MD5_STEP(MD5_H, a, b, c, d, x[1], 0xa4beea44, 4)
    MD5_STEP(MD5_H, d, a, b, c, x[4], 0x4bdecfa9, 11)
    MD5_STEP(MD5_H, c, d, a, b, x[7], 0xf6bb4b60, 16)
    MD5_STEP(MD5_H, b, c, d, a, x[10], 0xbebfbc70, 23)
    MD5_STEP(MD5_H, a, b, c, d, x[13], 0x289b7ec6, 4)
    MD5_STEP(MD5_H, d, a, b, c, x[0], 0xeaa127fa, 11)
    MD5_STEP(MD5_H, c, d, a, b, x[3], 0xd4ef3085, 16)
    MD5_STEP(MD5_H, b, c, d, a, x[6], 0x04881d05, 23)
    MD5_STEP(MD5_H, a, b, c, d, x[9], 0xd9d4d039, 4)
    MD5_STEP(MD5_H, d, a, b, c, x[12], 0xe6db99e5, 11)
    MD5_STEP(MD5_H, c, d, a, b, x[15], 0x1fa27cf8, 16)
    MD5_STEP(MD5_H, b, c, d, a, x[2], 0xc4ac5665, 23)

    MD5_STEP(MD5_I, a, b, c, d, x[0], 0xf4292244, 6)
    MD5_STEP(MD5_I, d, a, b, c, x[7], 0x432aff97, 10)
    MD5_STEP(MD5_I, c, d, a, b, x[14], 0xab9423a7, 15)
    MD5_STEP(MD5_I, b, c, d, a, x[5], 0xfc93a039, 21)
    MD5_STEP(MD5_I, a, b, c, d, x[12], 0x655b59c3, 6)
    MD5_STEP(MD5_I, d, a, b, c, x[3], 0x8f0ccc92, 10)
    MD5_STEP(MD5_I, c, d, a, b, x[10], 0xffeff47d, 15)
    MD5_STEP(MD5_I, b, c, d, a, x[1], 0x85845dd1, 21)
    MD5_STEP(MD5_I, a, b, c, d, x[8], 0x6fa87e4f, 6)
    MD5_STEP(MD5_I, d, a, b, c, x[15], 0xfe2ce6e0, 10)
    MD5_STEP(MD5_I, c, d, a, b, x[6], 0xa3014314, 15)
    MD5_STEP(MD5_I, b, c, d, a, x[13], 0x4e0811a1, 21)
    MD5_STEP(MD5_I, a, b, c, d, x[4], 0xf7537e82, 6)
    MD5_STEP(MD5_I, d, a, b, c, x[11], 0xbd3af235, 10)
    MD5_STEP(MD5_I, c, d, a, b, x[2], 0x2ad7d2bb, 15)
    MD5_STEP(MD5_I, b, c, d, a, x[9], 0xeb86d391, 21)

    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}

#undef MD5_STEP
#undef MD5_F
#undef MD5_G
#undef MD5_H
#undef MD5_I

} // namespace eg_gi
