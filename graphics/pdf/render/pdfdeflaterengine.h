#pragma once
// The string matcher of the deflater (LZ77 over a 32 KiB window, RFC 1951 section 4): input is
// copied into a window of two halves; strings of three bytes are found through hash chains; the
// literals and matches go to the Huffman coder, which writes them block by block. Everything is
// allocated once per engine; nothing is allocated per symbol.
#include <cstdint>
#include "base/znocopy.h"

namespace eg_pdf
{
class pdfPendingBuffer;
class pdfDeflaterHuffman;
class pdfAdler32;

struct pdfDeflaterConstants
{
    static const int WindowSize = 32768;
    static const int WindowMask = WindowSize - 1;
    static const int HashSize = 32768;
    static const int HashMask = HashSize - 1;
    static const int HashShift = 5;
    static const int MinMatch = 3;
    static const int MaxMatch = 258;
    static const int MinLookahead = MaxMatch + MinMatch + 1;
    static const int MaxDistance = WindowSize - MinLookahead;
    // A match of length 3 farther than this costs more than its literals (lazy mode).
    static const int TooFar = 4096;
    static const int PendingBufferSize = 65536;
    static const int SymbolBufferSize = 16384;
    static const int MaxStoredBlock = PendingBufferSize - 5;

    enum Function
    {
        Stored = 0,
        Fast = 1,
        Lazy = 2,
    };
    enum Strategy
    {
        Default = 0,
        // Matches of length 5 or less are dropped in lazy mode.
        Filtered = 1,
        HuffmanOnly = 2,
    };
};

class pdfDeflaterEngine
{
public:
    // The pending buffer is borrowed: it must outlive the engine.
    explicit pdfDeflaterEngine(pdfPendingBuffer* pending);
    virtual ~pdfDeflaterEngine();
    Z_NO_COPY(pdfDeflaterEngine);

    // Empty tables, position and block start 1, checksum 1.
    void Reset();
    // The parameters of a level 0 to 9.
    void SetLevel(int level);
    void SetStrategy(int strategy) { m_nStrategy = strategy; }
    // Borrows the bytes until they are used up; refused (0) while earlier input remains.
    int SetInput(const uint8_t* buffer, int offset, int count);
    int NeedsInput() const { return m_nInputEnd == m_nInputOffset ? 1 : 0; }
    // Compresses what it can; 0 when no further progress is possible without more input (or,
    // when finishing, once the last block is written).
    int Run(int flush, int finish);
    uint32_t GetAdler() const;
    int64_t GetTotalIn() const { return m_nTotalIn; }

private:
    void Refill();
    void SlideWindow();
    void UpdateHash() { m_nInsertHash = (m_pWindow[m_nPosition] << pdfDeflaterConstants::HashShift) ^ m_pWindow[m_nPosition + 1]; }
    int InsertString()
    {
        int hash = ((m_nInsertHash << pdfDeflaterConstants::HashShift) ^ m_pWindow[m_nPosition + 2]) & pdfDeflaterConstants::HashMask;
        m_nInsertHash = hash;
        int match = m_pHead[hash];
        m_pPrev[m_nPosition & pdfDeflaterConstants::WindowMask] = (uint16_t)match;
        m_pHead[hash] = (uint16_t)m_nPosition;
        return match;
    }
    int SearchMatch(int candidate);
    int DeflateStored(int flush, int finish);
    int DeflateFast(int flush, int finish);
    int DeflateLazy(int flush, int finish);

    uint8_t* m_pWindow;
    uint16_t* m_pHead;
    uint16_t* m_pPrev;
    int m_nInsertHash;
    int m_nPosition;
    int m_nLookahead;
    int m_nBlockStart;
    int m_nMatchStart;
    int m_nMatchLength;
    // A literal held back by the lazy search.
    int m_bPrevAvailable;
    int m_nGoodLength;
    int m_nMaxLazy;
    int m_nNiceLength;
    int m_nMaxChain;
    int m_nFunction;
    int m_nStrategy;
    const uint8_t* m_pInput;
    int m_nInputOffset;
    int m_nInputEnd;
    int64_t m_nTotalIn;
    pdfPendingBuffer* m_pPending;
    pdfDeflaterHuffman* m_pHuffman;
    pdfAdler32* m_pAdler;
};
} // namespace eg_pdf
