#pragma once
// The deflater: a zlib stream (RFC 1950) around deflate blocks (RFC 1951) made by its engine,
// and the output stream that feeds it and moves its output to a base stream in small chunks.
// A deflater lives for one stream: constructed, given its input, finished, read out.
#include <cstdint>
#include "base/znocopy.h"

class zStream;

namespace eg_pdf
{
class pdfDeflaterEngine;
class pdfDeflaterPending;

class pdfDeflater
{
public:
    // States; 4 in the state marks flushing, 8 finishing.
    enum
    {
        StateInit = 0,
        StateFlushing = 4,
        StateFinishing = 8,
        StateBusy = 16,
        StateFinishingBusy = StateBusy | StateFlushing | StateFinishing,
        StateFinished = 30,
    };

    // Level -1 means 6; noZlibHeaderOrFooter leaves out the zlib header and checksum.
    explicit pdfDeflater(int level = -1, int noZlibHeaderOrFooter = 0);
    virtual ~pdfDeflater();
    Z_NO_COPY(pdfDeflater);

    void Restart();
    void ChooseLevel(int level);
    void ChooseStrategy(int strategy);
    // Ignored while earlier input has not been used up.
    void TakeInput(const uint8_t* buffer, int offset, int count);
    int InputUsedUp() const;
    void RequestFinish();
    int IsDone() const;
    // Up to length bytes of compressed output at output + offset; returns the count.
    int Produce(uint8_t* output, int offset, int length);
    int GetLevel() const { return m_nLevel; }
    int64_t GetTotalOut() const { return m_nTotalOut; }

private:
    int m_nLevel;
    int m_bNoHeader;
    int m_nState;
    int64_t m_nTotalOut;
    pdfDeflaterPending* m_pPending;
    pdfDeflaterEngine* m_pEngine;
};

class pdfDeflaterOutputStream
{
public:
    // The base stream and the deflater are borrowed: both must outlive this stream.
    pdfDeflaterOutputStream(zStream* base, pdfDeflater* deflater, int bufferSize);
    virtual ~pdfDeflaterOutputStream();
    Z_NO_COPY(pdfDeflaterOutputStream);

    void Write(const uint8_t* data, int offset, int count);
    // Finishes the zlib stream and writes the rest of it.
    void Complete();
    // The stream owns what it writes through: its owner closes the base stream after Complete.
    int IsStreamOwner() const { return m_bStreamOwner; }

private:
    // Raises the memory exception when the base stream takes fewer bytes than given.
    void WriteChunk(int count);

    zStream* m_pBase;
    pdfDeflater* m_pDeflater;
    uint8_t* m_pBuffer;
    int m_nBufferSize;
    int m_bStreamOwner;
};
} // namespace eg_pdf
