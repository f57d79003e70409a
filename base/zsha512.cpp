// SHA-512 digests as lowercase hexadecimal text.
#include "base/zsha512.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include <cstring>

namespace
{
// Hashes a byte run with SHA-512 and writes the digest out as hexadecimal text. Encode drives it
// all: sha_init resets the state, sha_a collects input into 128-byte blocks, sha_b pads and closes
// the message, and sha_loop mixes one full block into the eight hash words. These steps share
// m_hash, m_block, m_buffered and m_bits, so they work only in that order. This table supplies one
// constant to each of the 80 rounds.
const uint64_t K512[80] = {
    0x428a2f98d728ae22ULL, 0x7137449123ef65cdULL, 0xb5c0fbcfec4d3b2fULL, 0xe9b5dba58189dbbcULL,
    0x3956c25bf348b538ULL, 0x59f111f1b605d019ULL, 0x923f82a4af194f9bULL, 0xab1c5ed5da6d8118ULL,
    0xd807aa98a3030242ULL, 0x12835b0145706fbeULL, 0x243185be4ee4b28cULL, 0x550c7dc3d5ffb4e2ULL,
    0x72be5d74f27b896fULL, 0x80deb1fe3b1696b1ULL, 0x9bdc06a725c71235ULL, 0xc19bf174cf692694ULL,
    0xe49b69c19ef14ad2ULL, 0xefbe4786384f25e3ULL, 0x0fc19dc68b8cd5b5ULL, 0x240ca1cc77ac9c65ULL,
    0x2de92c6f592b0275ULL, 0x4a7484aa6ea6e483ULL, 0x5cb0a9dcbd41fbd4ULL, 0x76f988da831153b5ULL,
    0x983e5152ee66dfabULL, 0xa831c66d2db43210ULL, 0xb00327c898fb213fULL, 0xbf597fc7beef0ee4ULL,
    0xc6e00bf33da88fc2ULL, 0xd5a79147930aa725ULL, 0x06ca6351e003826fULL, 0x142929670a0e6e70ULL,
    0x27b70a8546d22ffcULL, 0x2e1b21385c26c926ULL, 0x4d2c6dfc5ac42aedULL, 0x53380d139d95b3dfULL,
    0x650a73548baf63deULL, 0x766a0abb3c77b2a8ULL, 0x81c2c92e47edaee6ULL, 0x92722c851482353bULL,
    0xa2bfe8a14cf10364ULL, 0xa81a664bbc423001ULL, 0xc24b8b70d0f89791ULL, 0xc76c51a30654be30ULL,
    0xd192e819d6ef5218ULL, 0xd69906245565a910ULL, 0xf40e35855771202aULL, 0x106aa07032bbd1b8ULL,
    0x19a4c116b8d2d0c8ULL, 0x1e376c085141ab53ULL, 0x2748774cdf8eeb99ULL, 0x34b0bcb5e19b48a8ULL,
    0x391c0cb3c5c95a63ULL, 0x4ed8aa4ae3418acbULL, 0x5b9cca4f7763e373ULL, 0x682e6ff3d6b2b8a3ULL,
    0x748f82ee5defb2fcULL, 0x78a5636f43172f60ULL, 0x84c87814a1f0ab72ULL, 0x8cc702081a6439ecULL,
    0x90befffa23631e28ULL, 0xa4506cebde82bde9ULL, 0xbef9a3f7b2c67915ULL, 0xc67178f2e372532bULL,
    0xca273eceea26619cULL, 0xd186b8c721c0c207ULL, 0xeada7dd6cde0eb1eULL, 0xf57d4f7fee6ed178ULL,
    0x06f067aa72176fbaULL, 0x0a637dc5a2c898a6ULL, 0x113f9804bef90daeULL, 0x1b710b35131c471bULL,
    0x28db77f523047d84ULL, 0x32caab7b40c72493ULL, 0x3c9ebe0a15c9bebcULL, 0x431d67c49c100d4cULL,
    0x4cc5d4becb3e42b6ULL, 0x597f299cfc657e2aULL, 0x5fcb6fab3ad6faecULL, 0x6c44198c4a475817ULL};

// Starting value of the eight hash words; sha_init copies it so that one message's result does not
// leak into the next.
const uint64_t H512[8] = {0x6a09e667f3bcc908ULL, 0xbb67ae8584caa73bULL, 0x3c6ef372fe94f82bULL,
                          0xa54ff53a5f1d36f1ULL, 0x510e527fade682d1ULL, 0x9b05688c2b3e6c1fULL,
                          0x1f83d9abfb41bd6bULL, 0x5be0cd19137e2179ULL};
} // namespace

zSHA512::zSHA512()
{
    sha_init();
}

// Each bit of x picks the bit of y where it is 1 and of z where it is 0: x=1100, y=1010, z=0101
// gives 1001.
uint64_t zSHA512::Ch(uint64_t x, uint64_t y, uint64_t z)
{
    return (x & y) ^ (~x & z);
}

uint64_t zSHA512::Maj(uint64_t x, uint64_t y, uint64_t z)
{
    return (x & y) ^ (x & z) ^ (y & z);
}

// n must lie in 1..63: with 0 the left shift would be by 64, which is undefined for a 64-bit
// value.
uint64_t zSHA512::ROTR(uint64_t x, int n)
{
    return (x >> n) | (x << (64 - n));
}

uint64_t zSHA512::SHR(uint64_t x, int n)
{
    return x >> n;
}

uint64_t zSHA512::sigma0(uint64_t x)
{
    return ROTR(x, 28) ^ ROTR(x, 34) ^ ROTR(x, 39);
}

uint64_t zSHA512::sigma1(uint64_t x)
{
    return ROTR(x, 14) ^ ROTR(x, 18) ^ ROTR(x, 41);
}

// Used on the message schedule, not on the working variables; the plain shift drops low bits,
// unlike the three rotations of sigma0.
uint64_t zSHA512::Delta0(uint64_t x)
{
    return ROTR(x, 1) ^ ROTR(x, 8) ^ SHR(x, 7);
}

uint64_t zSHA512::Delta1(uint64_t x)
{
    return ROTR(x, 19) ^ ROTR(x, 61) ^ SHR(x, 6);
}

void zSHA512::sha_init()
{
    std::memcpy(m_hash, H512, sizeof(m_hash));
    m_bits = 0;
    m_buffered = 0;
    std::memset(m_block, 0, sizeof(m_block));
}

// Consumes m_block as it stands, so callers must have filled all 128 bytes.
void zSHA512::sha_loop()
{
    uint64_t w[80];
    for (int t = 0; t < 16; ++t)
    {
        uint64_t v = 0;
        // Bytes join most significant first whatever the machine's byte order: 61 62 63 80 and
        // four zeros become 0x6162638000000000.
        for (int b = 0; b < 8; ++b)
            v = (v << 8) | m_block[t * 8 + b];
        w[t] = v;
    }
    for (int t = 16; t < 80; ++t)
        w[t] = Delta1(w[t - 2]) + w[t - 7] + Delta0(w[t - 15]) + w[t - 16];

    uint64_t a = m_hash[0], b = m_hash[1], c = m_hash[2], d = m_hash[3];
    uint64_t e = m_hash[4], f = m_hash[5], g = m_hash[6], h = m_hash[7];
    for (int t = 0; t < 80; ++t)
    {
        // Sums wrap modulo 2^64, as the algorithm requires.
        uint64_t t1 = h + sigma1(e) + Ch(e, f, g) + K512[t] + w[t];
        uint64_t t2 = sigma0(a) + Maj(a, b, c);
        // The shift runs from h down to a, so that each variable is read before it is overwritten.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // Adding to the old words instead of replacing them chains this block to the ones before it.
    m_hash[0] += a;
    m_hash[1] += b;
    m_hash[2] += c;
    m_hash[3] += d;
    m_hash[4] += e;
    m_hash[5] += f;
    m_hash[6] += g;
    m_hash[7] += h;
}

// Between calls m_buffered stays below 128. With 100 bytes waiting and 200 arriving, 28 complete
// the first block, 128 form the second and 44 wait.
void zSHA512::sha_a(const unsigned char* data, int length)
{
    while (length > 0)
    {
        int n = 128 - (int)m_buffered;
        if (n > length) n = length;
        std::memcpy(m_block + m_buffered, data, (size_t)n);
        m_buffered += (uint64_t)n;
        data += n;
        length -= n;
        if (m_buffered == 128)
        {
            sha_loop();
            m_bits += 1024;
            m_buffered = 0;
        }
    }
}

void zSHA512::sha_b(unsigned char* digest)
{
    // The bits still waiting are counted before the padding byte, which is not part of the
    // message.
    m_bits += m_buffered * 8;
    m_block[m_buffered++] = 0x80;
    // The length field needs the block's last 16 bytes. 111 waiting bytes become 112 and still
    // fit; 112 become 113 and spill into a second block.
    if (m_buffered > 112)
    {
        std::memset(m_block + m_buffered, 0, (size_t)(128 - m_buffered));
        sha_loop();
        m_buffered = 0;
    }
    // Clearing up to 120 also zeroes the upper half of the 128-bit length field; m_bits fills the
    // lower half.
    std::memset(m_block + m_buffered, 0, (size_t)(120 - m_buffered));
    for (int i = 0; i < 8; ++i)
        m_block[120 + i] = (unsigned char)(m_bits >> (56 - 8 * i));
    sha_loop();
    for (int i = 0; i < 8; ++i)
        for (int b = 0; b < 8; ++b)
            digest[i * 8 + b] = (unsigned char)(m_hash[i] >> (56 - 8 * b));
}

void zSHA512::Encode(const unsigned char* data, unsigned int length, zMemory& out)
{
    sha_init();
    while (length > 0)
    {
        // Pieces of at most 1024 bytes keep the cast to int in range for any length; a zero length
        // never touches data.
        unsigned int n = length > 1024 ? 1024 : length;
        sha_a(data, (int)n);
        data += n;
        length -= n;
    }
    unsigned char digest[64];
    sha_b(digest);

    static const char hex[] = "0123456789abcdef";
    zArchive ar(&out, 0, 1);
    for (unsigned char byte : digest)
    {
        // High half first, so byte 0xAF gives "af".
        ar.WriteByte((unsigned char)hex[byte >> 4]);
        ar.WriteByte((unsigned char)hex[byte & 15]);
    }
    ar.Close();
}
