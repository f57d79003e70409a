#pragma once
// Checksums of the zlib wrapper: the interface the deflater's engine updates, and Adler-32
// (RFC 1950), which closes every zlib stream.
#include <cstdint>

namespace eg_pdf
{
class IChecksum
{
public:
    virtual ~IChecksum() = default;
    // The checksum so far.
    virtual uint32_t Current() const = 0;
    virtual void Restart() = 0;
    virtual void Add(const uint8_t* buffer, int offset, int count) = 0;
    virtual void Add(const uint8_t* buffer, int count) = 0;
    // The low 8 bits of value.
    virtual void Add(int value) = 0;
};

class pdfAdler32 : public IChecksum
{
public:
    pdfAdler32() = default;
    uint32_t Current() const override { return m_nValue; }
    void Restart() override { m_nValue = 1; }
    void Add(const uint8_t* buffer, int offset, int count) override;
    void Add(const uint8_t* buffer, int count) override { Add(buffer, 0, count); }
    void Add(int value) override;

private:
    // s2 in the high 16 bits, s1 in the low 16 bits.
    uint32_t m_nValue = 1;
};
} // namespace eg_pdf
