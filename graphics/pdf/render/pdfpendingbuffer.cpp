// The pending output of the deflater.
#include "graphics/pdf/render/pdfpendingbuffer.h"
#include "graphics/pdf/render/pdfdeflaterengine.h"

#include <cstring>

namespace eg_pdf
{
// A last stored block may fill the buffer exactly; the padding and checksum that close the
// stream follow it before it is drained, so a few bytes of room stand behind the size.
pdfPendingBuffer::pdfPendingBuffer(int size) : m_pBuffer(new uint8_t[size + 8]), m_nSize(size)
{
}

pdfPendingBuffer::~pdfPendingBuffer()
{
    delete[] m_pBuffer;
}

void pdfPendingBuffer::PutBytes(const uint8_t* data, int offset, int length)
{
    if (length <= 0) return;
    std::memcpy(m_pBuffer + m_nEnd, data + offset, length);
    m_nEnd += length;
}

void pdfPendingBuffer::PadToByte()
{
    if (m_nBitCount > 0)
    {
        m_pBuffer[m_nEnd++] = (uint8_t)m_nBits;
        if (m_nBitCount > 8) m_pBuffer[m_nEnd++] = (uint8_t)(m_nBits >> 8);
    }
    m_nBits = 0;
    m_nBitCount = 0;
}

int pdfPendingBuffer::Drain(uint8_t* output, int offset, int length)
{
    if (m_nBitCount >= 8)
    {
        m_pBuffer[m_nEnd++] = (uint8_t)m_nBits;
        m_nBits >>= 8;
        m_nBitCount -= 8;
    }
    int available = m_nEnd - m_nStart;
    if (length > available)
    {
        length = available;
    }
    if (length > 0)
    {
        std::memcpy(output + offset, m_pBuffer + m_nStart, length);
        m_nStart += length;
    }
    if (m_nStart == m_nEnd) m_nStart = m_nEnd = 0;
    return length > 0 ? length : 0;
}

pdfDeflaterPending::pdfDeflaterPending() : pdfPendingBuffer(pdfDeflaterConstants::PendingBufferSize)
{
}
} // namespace eg_pdf
