#pragma once
// SHA-512 digest delivered as lowercase hexadecimal text.
#include <cstdint>

class zMemory;

class zSHA512
{
public:
    zSHA512();
    zSHA512(const zSHA512&) = default;
    zSHA512& operator=(const zSHA512&) = default;

    // Hashes `length` bytes and writes the 128 hexadecimal digits (no terminator) to the
    // start of out.
    void Encode(const unsigned char* data, unsigned int length, zMemory& out);

protected:
    void sha_init();
    void sha_a(const unsigned char* data, int length);
    void sha_b(unsigned char* digest);
    void sha_loop();

    static uint64_t Ch(uint64_t x, uint64_t y, uint64_t z);
    static uint64_t Maj(uint64_t x, uint64_t y, uint64_t z);
    static uint64_t ROTR(uint64_t x, int n);
    static uint64_t SHR(uint64_t x, int n);
    static uint64_t sigma0(uint64_t x);
    static uint64_t sigma1(uint64_t x);
    static uint64_t Delta0(uint64_t x);
    static uint64_t Delta1(uint64_t x);

    uint64_t m_hash[8];
    uint64_t m_bits;     // message length in bits over completed blocks
    uint64_t m_buffered; // bytes waiting in m_block
    unsigned char m_block[128];
};
