#pragma once
// The byte and bit buffer between the deflater and its output. Deflate writes its bit fields
// least significant bit first: PutBits adds bits above those already held and moves whole
// 16-bit words into the byte buffer. The buffer is not bounds-checked per write: the deflater
// drains it before each block, and no block, with the stream's header and trailer, exceeds it.
#include <cstdint>
#include "base/znocopy.h"

namespace eg_pdf
{
class pdfPendingBuffer
{
public:
    explicit pdfPendingBuffer(int size);
    virtual ~pdfPendingBuffer();
    Z_NO_COPY(pdfPendingBuffer);

    void Clear() { m_nStart = m_nEnd = m_nBitCount = 0; }
    void PutByte(int value) { m_pBuffer[m_nEnd++] = (uint8_t)value; }
    // Low byte first.
    void PutWordLE(int value)
    {
        m_pBuffer[m_nEnd++] = (uint8_t)value;
        m_pBuffer[m_nEnd++] = (uint8_t)(value >> 8);
    }
    // High byte first: the zlib header and checksum.
    void PutWordBE(int value)
    {
        m_pBuffer[m_nEnd++] = (uint8_t)(value >> 8);
        m_pBuffer[m_nEnd++] = (uint8_t)value;
    }
    void PutBytes(const uint8_t* data, int offset, int length);
    // count is at most 16.
    void PutBits(uint32_t bits, int count)
    {
        m_nBits |= bits << m_nBitCount;
        m_nBitCount += count;
        if (m_nBitCount >= 16)
        {
            m_pBuffer[m_nEnd++] = (uint8_t)m_nBits;
            m_pBuffer[m_nEnd++] = (uint8_t)(m_nBits >> 8);
            m_nBits >>= 16;
            m_nBitCount -= 16;
        }
    }
    // The held bits go out as whole bytes, zero padded.
    void PadToByte();
    int HeldBits() const { return m_nBitCount; }
    int IsEmpty() const { return m_nEnd == 0 ? 1 : 0; }
    int GetSize() const { return m_nSize; }
    // Copies up to length bytes to output + offset; returns the count.
    int Drain(uint8_t* output, int offset, int length);

private:
    uint8_t* m_pBuffer;
    int m_nSize;
    int m_nStart = 0;
    int m_nEnd = 0;
    uint32_t m_nBits = 0;
    int m_nBitCount = 0;
};

// The deflater's pending output.
class pdfDeflaterPending : public pdfPendingBuffer
{
public:
    pdfDeflaterPending();
};
} // namespace eg_pdf
