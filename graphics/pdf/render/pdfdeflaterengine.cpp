// The LZ77 side of the deflater: window, hash chains, match search and the stored, fast and
// lazy functions of the compression levels.
#include "graphics/pdf/render/pdfdeflaterengine.h"
#include "graphics/pdf/render/pdfadler32.h"
#include "graphics/pdf/render/pdfdeflaterhuffman.h"
#include "graphics/pdf/render/pdfpendingbuffer.h"

#include <cstring>

namespace eg_pdf
{
namespace
{
typedef pdfDeflaterConstants Limits;

// The match comparison reads eight bytes at a time and may look this far past a match's end.
const int kDeflateWindowSlack = 16;

struct DeflateLevelParameters
{
    // A match already this long cuts the search to a quarter of maxChain.
    int goodLength;
    // DeflateFast indexes the positions inside a match only up to this length.
    int maxLazy;
    // The search stops at the first match of at least this length.
    int niceLength;
    // The number of candidates a search may visit.
    int maxChain;
    int function;
};

// Indexed by level, 0 to 9. At level 6 a search visits up to 128 candidates, or 32 once a match of
// 8 is in hand.
const DeflateLevelParameters kDeflateLevels[10] = {
    {0, 0, 0, 0, Limits::Stored},         {4, 4, 8, 4, Limits::Fast},          {4, 5, 16, 8, Limits::Fast},
    {4, 6, 32, 32, Limits::Fast},         {4, 4, 16, 16, Limits::Fast},        {8, 16, 32, 32, Limits::Lazy},
    {8, 16, 128, 128, Limits::Lazy},      {8, 32, 128, 256, Limits::Lazy},     {32, 128, 258, 1024, Limits::Lazy},
    {32, 258, 258, 4096, Limits::Lazy},
};

// Copying allows a load from an unaligned address.
inline uint64_t LoadWindow64(const uint8_t* p)
{
    uint64_t v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}
} // namespace

// The window holds two halves of WindowSize, so matches can reach back while new input is added
// behind. Positions start at 1 because 0 in the hash tables means no entry.
pdfDeflaterEngine::pdfDeflaterEngine(pdfPendingBuffer* pending)
    : m_pWindow(new uint8_t[2 * Limits::WindowSize + kDeflateWindowSlack]()), m_pHead(new uint16_t[Limits::HashSize]()),
      m_pPrev(new uint16_t[Limits::WindowSize]()), m_nInsertHash(0), m_nPosition(1), m_nLookahead(0), m_nBlockStart(1),
      m_nMatchStart(0), m_nMatchLength(Limits::MinMatch - 1), m_bPrevAvailable(0), m_nGoodLength(0), m_nMaxLazy(0),
      m_nNiceLength(0), m_nMaxChain(0), m_nFunction(Limits::Stored), m_nStrategy(Limits::Default), m_pInput(nullptr),
      m_nInputOffset(0), m_nInputEnd(0), m_nTotalIn(0), m_pPending(pending), m_pHuffman(new pdfDeflaterHuffman(pending)),
      m_pAdler(new pdfAdler32())
{
}

// The pending buffer is borrowed and stays with its owner.
pdfDeflaterEngine::~pdfDeflaterEngine()
{
    delete m_pAdler;
    delete m_pHuffman;
    delete[] m_pPrev;
    delete[] m_pHead;
    delete[] m_pWindow;
}

void pdfDeflaterEngine::Reset()
{
    m_pHuffman->Reset();
    m_pAdler->Restart();
    m_nBlockStart = m_nPosition = 1;
    m_nLookahead = 0;
    m_nTotalIn = 0;
    m_bPrevAvailable = 0;
    m_nMatchLength = Limits::MinMatch - 1;
    m_nMatchStart = 0;
    m_nInsertHash = 0;
    m_pInput = nullptr;
    m_nInputOffset = m_nInputEnd = 0;
    // Positions left from an earlier stream would otherwise be offered as match candidates.
    std::memset(m_pHead, 0, Limits::HashSize * sizeof(uint16_t));
    std::memset(m_pPrev, 0, Limits::WindowSize * sizeof(uint16_t));
}

void pdfDeflaterEngine::SetLevel(int level)
{
    if (level < 0 || level > 9) level = 6;
    const DeflateLevelParameters& p = kDeflateLevels[level];
    m_nGoodLength = p.goodLength;
    m_nMaxLazy = p.maxLazy;
    m_nNiceLength = p.niceLength;
    m_nMaxChain = p.maxChain;
    m_nFunction = p.function;
}

int pdfDeflaterEngine::SetInput(const uint8_t* buffer, int offset, int count)
{
    // New input is refused until the old has been read completely. Only the pointer is kept, so
    // the buffer must stay valid until then.
    if (m_nInputOffset < m_nInputEnd || count < 0 || offset < 0) return 0;
    m_pInput = buffer;
    m_nInputOffset = offset;
    m_nInputEnd = offset + count;
    return 1;
}

uint32_t pdfDeflaterEngine::GetAdler() const
{
    return m_pAdler->Current();
}

// Moves the upper half down to make room and shifts every stored position with it. Distances
// between positions do not change.
void pdfDeflaterEngine::SlideWindow()
{
    std::memcpy(m_pWindow, m_pWindow + Limits::WindowSize, Limits::WindowSize);
    m_nMatchStart -= Limits::WindowSize;
    m_nPosition -= Limits::WindowSize;
    m_nBlockStart -= Limits::WindowSize;
    // Positions of the upper half move down; older ones are out of reach and become "none".
    for (int i = 0; i < Limits::HashSize; i++)
    {
        int m = m_pHead[i];
        // If WindowSize is 32768, position 40000 becomes 7232 and position 20000 becomes 0, which
        // ends a chain.
        m_pHead[i] = (uint16_t)(m >= Limits::WindowSize ? m - Limits::WindowSize : 0);
    }
    for (int i = 0; i < Limits::WindowSize; i++)
    {
        int m = m_pPrev[i];
        m_pPrev[i] = (uint16_t)(m >= Limits::WindowSize ? m - Limits::WindowSize : 0);
    }
}

void pdfDeflaterEngine::Refill()
{
    if (m_nPosition >= 2 * Limits::WindowSize - Limits::MinLookahead) SlideWindow();
    while (m_nLookahead < Limits::MinLookahead && m_nInputOffset < m_nInputEnd)
    {
        // The free room behind the lookahead. It is above zero here, since the slide left more
        // than MinLookahead bytes after the position and the lookahead is shorter than that.
        int more = 2 * Limits::WindowSize - m_nLookahead - m_nPosition;
        if (more > m_nInputEnd - m_nInputOffset) more = m_nInputEnd - m_nInputOffset;
        std::memcpy(m_pWindow + m_nPosition + m_nLookahead, m_pInput + m_nInputOffset, more);
        // The checksum covers the plain input, each byte once, as it enters the window.
        m_pAdler->Add(m_pInput, m_nInputOffset, more);
        m_nInputOffset += more;
        m_nTotalIn += more;
        m_nLookahead += more;
    }
    if (m_nLookahead >= Limits::MinMatch) UpdateHash();
}

// Follows the hash chain from the newest candidate to older ones and looks for a match longer than
// m_nMatchLength. If none is found, the old length and start remain, which DeflateLazy takes as
// the earlier match winning.
int pdfDeflaterEngine::SearchMatch(int candidate)
{
    int chain = m_nMaxChain;
    int nice = m_nNiceLength;
    const int scan = m_nPosition;
    int bestLength = m_nMatchLength > Limits::MinMatch - 1 ? m_nMatchLength : Limits::MinMatch - 1;
    // Candidates at or below the limit end the walk. Near the start the limit is 0, so an empty
    // chain entry stops it as well.
    const int limit = m_nPosition > Limits::MaxDistance ? m_nPosition - Limits::MaxDistance : 0;
    if (bestLength >= m_nGoodLength) chain >>= 2;
    // Near the end of the input no match can be longer than what is left; the search already
    // running keeps the value it started with.
    if (m_nNiceLength > m_nLookahead) m_nNiceLength = m_nLookahead;

    const uint8_t* window = m_pWindow;
    const uint8_t* s = window + scan;
    uint8_t scanEnd1 = s[bestLength - 1];
    uint8_t scanEnd = s[bestLength];
    do
    {
        const uint8_t* m = window + candidate;
        // The two bytes at the end of the best length are tested first: a candidate that differs
        // there cannot be longer. The continue jumps to the loop condition, which steps to the
        // next candidate.
        if (m[bestLength] != scanEnd || m[bestLength - 1] != scanEnd1 || m[0] != s[0] || m[1] != s[1]) continue;
        int length = 2;
        while (length < Limits::MaxMatch)
        {
            uint64_t diff = LoadWindow64(s + length) ^ LoadWindow64(m + length);
            if (diff)
            {
                // On a little-endian machine the lowest differing bit lies in the first differing
                // byte: bit 17 means 2 more equal bytes.
                length += __builtin_ctzll(diff) >> 3;
                break;
            }
            length += 8;
        }
        if (length > Limits::MaxMatch) length = Limits::MaxMatch;
        if (length > bestLength)
        {
            m_nMatchStart = candidate;
            bestLength = length;
            if (length >= nice) break;
            scanEnd1 = s[bestLength - 1];
            scanEnd = s[bestLength];
        }
    } while ((candidate = m_pPrev[candidate & Limits::WindowMask]) > limit && --chain != 0);

    // The comparison may have run past the valid input into leftover window bytes, which must not
    // count.
    m_nMatchLength = bestLength < m_nLookahead ? bestLength : m_nLookahead;
    return m_nMatchLength >= Limits::MinMatch ? 1 : 0;
}

// Takes the whole lookahead without searching and emits it uncompressed once enough has gathered
// or a flush is due. Zero means that input is needed or the last block is out.
int pdfDeflaterEngine::DeflateStored(int flush, int finish)
{
    if (!flush && m_nLookahead == 0) return 0;
    m_nPosition += m_nLookahead;
    m_nLookahead = 0;
    int storedLength = m_nPosition - m_nBlockStart;
    // A block whose start lies in the lower half must go out before the window slides over it.
    if (storedLength >= Limits::MaxStoredBlock || (m_nBlockStart < Limits::WindowSize && storedLength >= Limits::MaxDistance) || flush)
    {
        int lastBlock = finish;
        if (storedLength > Limits::MaxStoredBlock)
        {
            storedLength = Limits::MaxStoredBlock;
            // A block cut to the maximum leaves a rest for the next call, so it cannot be the
            // last.
            lastBlock = 0;
        }
        m_pHuffman->EmitStoredBlock(m_pWindow, m_nBlockStart, storedLength, lastBlock);
        m_nBlockStart += storedLength;
        return lastBlock ? 0 : 1;
    }
    return 1;
}

// Takes the first acceptable match at each position without looking ahead. Unless flushing, it
// waits for MinLookahead bytes, so that a match is not cut short by missing input.
int pdfDeflaterEngine::DeflateFast(int flush, int finish)
{
    if (m_nLookahead < Limits::MinLookahead && !flush) return 0;
    while (m_nLookahead >= Limits::MinLookahead || flush)
    {
        if (m_nLookahead == 0)
        {
            m_pHuffman->EmitBlock(m_pWindow, m_nBlockStart, m_nPosition - m_nBlockStart, finish);
            m_nBlockStart = m_nPosition;
            return 0;
        }
        // The position moves on within this loop without a Refill, so room has to be checked on
        // each round.
        if (m_nPosition >= 2 * Limits::WindowSize - Limits::MinLookahead) SlideWindow();

        int head;
        // The distance to head is checked here because SearchMatch tests its first candidate
        // without comparing it with the limit.
        if (m_nLookahead >= Limits::MinMatch && (head = InsertString()) != 0 && m_nStrategy != Limits::HuffmanOnly &&
            m_nPosition - head <= Limits::MaxDistance && SearchMatch(head))
        {
            int full = m_pHuffman->TallyMatch(m_nPosition - m_nMatchStart, m_nMatchLength);
            m_nLookahead -= m_nMatchLength;
            if (m_nMatchLength <= m_nMaxLazy && m_nLookahead >= Limits::MinMatch)
            {
                // A match of 4 inserts the 3 positions after its start, and the increment after
                // the loop moves past its last byte.
                while (--m_nMatchLength > 0)
                {
                    ++m_nPosition;
                    InsertString();
                }
                ++m_nPosition;
            }
            else
            {
                m_nPosition += m_nMatchLength;
                // The skipped positions never went through InsertString, so the hash has to be
                // prepared for the new position.
                if (m_nLookahead >= Limits::MinMatch - 1) UpdateHash();
            }
            // SearchMatch only accepts something longer than this value, so the next search must
            // start from the minimum again.
            m_nMatchLength = Limits::MinMatch - 1;
            if (!full) continue;
        }
        else
        {
            m_pHuffman->TallyLiteral(m_pWindow[m_nPosition]);
            ++m_nPosition;
            --m_nLookahead;
        }
        if (m_pHuffman->IsFull())
        {
            int lastBlock = finish && m_nLookahead == 0;
            m_pHuffman->EmitBlock(m_pWindow, m_nBlockStart, m_nPosition - m_nBlockStart, lastBlock);
            m_nBlockStart = m_nPosition;
            return lastBlock ? 0 : 1;
        }
    }
    return 1;
}

// Holds each match back by one byte to see whether the next position offers a longer one.
// m_bPrevAvailable says that the byte before the position has not been tallied yet.
int pdfDeflaterEngine::DeflateLazy(int flush, int finish)
{
    if (m_nLookahead < Limits::MinLookahead && !flush) return 0;
    while (m_nLookahead >= Limits::MinLookahead || flush)
    {
        if (m_nLookahead == 0)
        {
            // The byte held back has no successor to compare with, so it goes out as a literal
            // before the block is closed.
            if (m_bPrevAvailable) m_pHuffman->TallyLiteral(m_pWindow[m_nPosition - 1]);
            m_bPrevAvailable = 0;
            m_pHuffman->EmitBlock(m_pWindow, m_nBlockStart, m_nPosition - m_nBlockStart, finish);
            m_nBlockStart = m_nPosition;
            return 0;
        }
        if (m_nPosition >= 2 * Limits::WindowSize - Limits::MinLookahead) SlideWindow();

        // Read after the slide, which moves m_nMatchStart; an earlier copy would give a wrong
        // distance below.
        int prevMatch = m_nMatchStart;
        int prevLength = m_nMatchLength;
        if (m_nLookahead >= Limits::MinMatch)
        {
            int head = InsertString();
            if (m_nStrategy != Limits::HuffmanOnly && head != 0 && m_nPosition - head <= Limits::MaxDistance && SearchMatch(head))
            {
                // Matches this short may cost more bits than literals, so they are dropped under
                // the filtered strategy, or when they have the minimum length and lie too far
                // back.
                if (m_nMatchLength <= 5 &&
                    (m_nStrategy == Limits::Filtered ||
                     (m_nMatchLength == Limits::MinMatch && m_nPosition - m_nMatchStart > Limits::TooFar)))
                    m_nMatchLength = Limits::MinMatch - 1;
            }
        }

        // On equal lengths the earlier match wins, as it covers one byte more of what came before.
        if (prevLength >= Limits::MinMatch && m_nMatchLength <= prevLength)
        {
            m_pHuffman->TallyMatch(m_nPosition - 1 - prevMatch, prevLength);
            // The earlier match began one byte back, and its first two positions are already
            // inserted. With length 5 the loop advances 3 and the step after it 1, ending 5 bytes
            // past the start.
            prevLength -= 2;
            do
            {
                m_nPosition++;
                m_nLookahead--;
                if (m_nLookahead >= Limits::MinMatch) InsertString();
            } while (--prevLength > 0);
            m_nPosition++;
            m_nLookahead--;
            m_bPrevAvailable = 0;
            m_nMatchLength = Limits::MinMatch - 1;
        }
        else
        {
            // The match at this position is longer, or there was none before, so the previous byte
            // becomes a literal and the current one is held.
            if (m_bPrevAvailable) m_pHuffman->TallyLiteral(m_pWindow[m_nPosition - 1]);
            m_bPrevAvailable = 1;
            m_nPosition++;
            m_nLookahead--;
        }

        if (m_pHuffman->IsFull())
        {
            int length = m_nPosition - m_nBlockStart;
            // The held byte is not in the Huffman tally yet, so it belongs to the next block.
            if (m_bPrevAvailable) length--;
            int lastBlock = finish && m_nLookahead == 0 && !m_bPrevAvailable;
            m_pHuffman->EmitBlock(m_pWindow, m_nBlockStart, length, lastBlock);
            m_nBlockStart += length;
            return lastBlock ? 0 : 1;
        }
    }
    return 1;
}

// Repeats until there is output to drain or the function cannot go on. Stopping at the first
// output lets the caller empty the pending buffer before more is added.
int pdfDeflaterEngine::Run(int flush, int finish)
{
    int progress;
    do
    {
        Refill();
        // Checked after Refill: flushing may start only when all given input has been read into
        // the window.
        int canFlush = flush && m_nInputOffset == m_nInputEnd;
        switch (m_nFunction)
        {
        case Limits::Stored:
            progress = DeflateStored(canFlush, finish);
            break;
        case Limits::Fast:
            progress = DeflateFast(canFlush, finish);
            break;
        default:
            progress = DeflateLazy(canFlush, finish);
            break;
        }
    } while (m_pPending->IsEmpty() && progress);
    return progress;
}
} // namespace eg_pdf
