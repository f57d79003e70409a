#pragma once
// Block coding of the deflater: the literals and matches of a block are collected with their
// frequencies, then written as one stored, static or dynamic Huffman block (RFC 1951), whichever
// is shortest. Codes are kept bit-reversed, since deflate sends a Huffman code from its most
// significant bit into a bit stream that is filled least significant bit first.
#include <cstdint>
#include "base/znocopy.h"

namespace eg_pdf
{
class pdfPendingBuffer;
class pdfDeflaterHuffman;

// One Huffman tree: frequencies in, length-limited canonical codes out.
class pdfTree
{
public:
    pdfTree(int symbols, int minCodes, int maxLength);
    virtual ~pdfTree();
    Z_NO_COPY(pdfTree);

    void Reset();
    void CountSymbol(int symbol) { m_pFreqs[symbol]++; }
    void WriteSymbol(pdfPendingBuffer& pending, int symbol) const;
    // Borrows the fixed codes of a static block until the next Reset.
    void UseStaticCodes(const uint16_t* codes, const uint8_t* lengths);
    // Code lengths from the frequencies (at most the maximum length), then canonical codes.
    void BuildTree();
    // Bits of the symbols counted, coded with the tree's lengths.
    int GetEncodedLength() const;
    // The frequencies of the run-length coding of this tree's lengths, counted into blTree.
    void CountLengthCodes(pdfTree& blTree) const;
    // This tree's lengths, run-length coded with blTree.
    void WriteLengthCodes(pdfPendingBuffer& pending, const pdfTree& blTree) const;

    int GetNumCodes() const { return m_nNumCodes; }
    uint8_t GetLength(int symbol) const { return m_pLengths[symbol]; }
    uint16_t GetFreq(int symbol) const { return m_pFreqs[symbol]; }

private:
    void BuildLengths();
    void BuildCodes();
    // Calls emit(symbol, extra bits value) for each item of the run-length coding.
    template <class Emit> void RunLengths(Emit emit) const;

    int m_nSymbols;
    uint16_t* m_pFreqs;
    uint8_t* m_pLengths;
    uint16_t* m_pCodes;
    int m_nNumCodes;
    int m_nMinCodes;
    int m_nMaxLength;
    int m_pLengthCounts[16];
    // The codes and lengths are the static tables, borrowed.
    int m_bStatic;
    uint8_t* m_pOwnLengths;
    uint16_t* m_pOwnCodes;
};

class pdfDeflaterHuffman
{
public:
    // The pending buffer is borrowed: it must outlive the coder.
    explicit pdfDeflaterHuffman(pdfPendingBuffer* pending);
    virtual ~pdfDeflaterHuffman();
    Z_NO_COPY(pdfDeflaterHuffman);

    void Reset();
    // Each returns 1 when the symbol buffer is full.
    int TallyLiteral(int literal)
    {
        m_pDistances[m_nLast] = 0;
        m_pLiterals[m_nLast++] = (uint8_t)literal;
        m_literalTree.CountSymbol(literal);
        return IsFull();
    }
    int TallyMatch(int distance, int length);
    int IsFull() const;
    // Writes the block of the symbols buffered; the stored form is possible only when the
    // block's bytes are still in the window (blockStart not negative).
    void EmitBlock(const uint8_t* window, int blockStart, int storedLength, int lastBlock);
    void EmitStoredBlock(const uint8_t* window, int blockStart, int storedLength, int lastBlock);

    static int LengthCode(int lengthLess3);
    static int DistanceCode(int distanceLess1);

private:
    void WriteSymbols();

    pdfPendingBuffer* m_pPending;
    pdfTree m_literalTree;
    pdfTree m_distanceTree;
    pdfTree m_bitLengthTree;
    uint16_t* m_pDistances;
    uint8_t* m_pLiterals;
    int m_nLast;
    int m_nExtraBits;
};
} // namespace eg_pdf
