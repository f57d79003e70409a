// Huffman block coding of the deflater (RFC 1951, 3.2).
#include "graphics/pdf/render/pdfdeflaterhuffman.h"
#include "graphics/pdf/render/pdfdeflaterengine.h"
#include "graphics/pdf/render/pdfpendingbuffer.h"

#include <algorithm>
#include <cstring>

namespace eg_pdf
{
namespace
{
// Codes 0 to 255 are literal bytes, 256 ends a block and 257 to 285 are match lengths. The fixed
// tables still hold 288 entries, because two symbols that are not sent take part in building the
// codes.
const int kDeflateLiteralSymbols = 286;
const int kDeflateDistanceSymbols = 30;
const int kDeflateBitLengthSymbols = 19;
const int kDeflateEndOfBlock = 256;
// The order in which the bit-length code lengths are sent.
const uint8_t kDeflateBitLengthOrder[kDeflateBitLengthSymbols] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// Moves the lowest bit of the code into r and shifts r up, once per bit, so the first bit taken
// ends highest. Code 6 (110) of length 3 becomes 3 (011).
uint16_t ReverseBits(unsigned code, int length)
{
    unsigned r = 0;
    for (int i = 0; i < length; i++)
    {
        r = (r << 1) | (code & 1);
        code >>= 1;
    }
    return (uint16_t)r;
}

// Canonical codes (RFC 1951 3.2.2), bit-reversed, from the code lengths.
void CanonicalHuffmanCodes(const uint8_t* lengths, int n, uint16_t* codes)
{
    int counts[16] = {};
    for (int i = 0; i < n; i++)
        counts[lengths[i]]++;
    // Unused symbols have length 0; left in, their count would shift the first code of every
    // length.
    counts[0] = 0;
    unsigned next[16] = {};
    unsigned code = 0;
    for (int bits = 1; bits < 16; bits++)
    {
        // The first code of a length follows the last code one bit shorter, with a zero appended.
        // For lengths {2, 1, 3, 3} the first codes are 0 for one bit, 2 for two bits and 6 for
        // three bits.
        code = (code + counts[bits - 1]) << 1;
        next[bits] = code;
    }
    // Symbols of equal length take consecutive codes in symbol order, which is what lets a decoder
    // rebuild the codes from the lengths alone.
    for (int i = 0; i < n; i++)
        codes[i] = lengths[i] ? ReverseBits(next[lengths[i]]++, lengths[i]) : 0;
}

// The fixed tables of static blocks and the symbol code look-ups, built once.
struct HuffmanStaticTables
{
    uint8_t literalLengths[288];
    uint16_t literalCodes[288];
    uint8_t distanceLengths[kDeflateDistanceSymbols];
    uint16_t distanceCodes[kDeflateDistanceSymbols];
    // Indexed by match length less 3. The code is stored less 256 to fit a byte, so readers add
    // 256 back.
    uint8_t lengthCode[256];
    // Indexed by distance less 1, so that distance 32768 is the last entry.
    uint8_t distanceCode[pdfDeflaterConstants::WindowSize];

    HuffmanStaticTables()
    {
        // Symbols 286 and 287 must be counted too: with them the nine-bit codes start at (48 +
        // 152) * 2 = 400, without them they would start at 396 and no decoder would agree.
        for (int i = 0; i < 288; i++)
            literalLengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
        CanonicalHuffmanCodes(literalLengths, 288, literalCodes);
        for (int i = 0; i < kDeflateDistanceSymbols; i++)
            distanceLengths[i] = 5;
        CanonicalHuffmanCodes(distanceLengths, kDeflateDistanceSymbols, distanceCodes);
        // Lengths 3 to 257: code 257, plus 4 per halving while 8 or more, plus the remainder.
        for (int v = 0; v < 256; v++)
        {
            // For length 13, v is 10: one halving gives code 261 and r 5, hence code 266.
            int code = 257;
            int r = v;
            while (r >= 8)
            {
                code += 4;
                r >>= 1;
            }
            // Length 258 (v 255) has code 285 to itself, without extra bits; the halving alone
            // would give 284.
            lengthCode[v] = (uint8_t)(v == 255 ? 285 - 256 : code + r - 256);
        }
        // Distances: 2 per halving while 4 or more, plus the remainder.
        for (int v = 0; v < pdfDeflaterConstants::WindowSize; v++)
        {
            // For distance 6, v is 5: one halving gives 2 plus r 2, hence code 4. The largest v,
            // 32767, takes 13 halvings and gives 26 + 3 = 29, the last distance code.
            int code = 0;
            int r = v;
            while (r >= 4)
            {
                code += 2;
                r >>= 1;
            }
            distanceCode[v] = (uint8_t)(code + r);
        }
    }
};

const HuffmanStaticTables& HuffmanTables()
{
    static const HuffmanStaticTables tables;
    return tables;
}
} // namespace

// ------------------------------------------------------------------------------------------------

pdfTree::pdfTree(int symbols, int minCodes, int maxLength)
    : m_nSymbols(symbols), m_pFreqs(new uint16_t[symbols]()), m_pLengths(nullptr), m_pCodes(nullptr),
      m_nNumCodes(0), m_nMinCodes(minCodes), m_nMaxLength(maxLength), m_pLengthCounts(), m_bStatic(0),
      m_pOwnLengths(new uint8_t[symbols]()), m_pOwnCodes(new uint16_t[symbols]())
{
    m_pLengths = m_pOwnLengths;
    m_pCodes = m_pOwnCodes;
}

pdfTree::~pdfTree()
{
    // Only the tree's own arrays are freed; m_pLengths and m_pCodes may point at the shared static
    // tables.
    delete[] m_pFreqs;
    delete[] m_pOwnLengths;
    delete[] m_pOwnCodes;
}

void pdfTree::Reset()
{
    std::memset(m_pFreqs, 0, m_nSymbols * sizeof(uint16_t));
    m_pLengths = m_pOwnLengths;
    m_pCodes = m_pOwnCodes;
    m_bStatic = 0;
    m_nNumCodes = 0;
}

void pdfTree::WriteSymbol(pdfPendingBuffer& pending, int symbol) const
{
    pending.PutBits(m_pCodes[symbol], m_pLengths[symbol]);
}

void pdfTree::UseStaticCodes(const uint16_t* codes, const uint8_t* lengths)
{
    // The cast only fits the pointer types. Nothing writes through m_pCodes or m_pLengths; the
    // build steps write to the own arrays, so the shared tables stay unchanged.
    m_pCodes = const_cast<uint16_t*>(codes);
    m_pLengths = const_cast<uint8_t*>(lengths);
    m_bStatic = 1;
}

void pdfTree::BuildTree()
{
    BuildLengths();
    BuildCodes();
}

void pdfTree::BuildLengths()
{
    std::memset(m_pOwnLengths, 0, m_nSymbols);
    // Symbols in ascending frequency (ties by symbol), as keys frequency << 16 | symbol.
    uint32_t order[320];
    // The 320 entries cover the largest tree, of 286 symbols.
    int n = 0;
    for (int i = 0; i < m_nSymbols; i++)
        if (m_pFreqs[i]) order[n++] = ((uint32_t)m_pFreqs[i] << 16) | (uint32_t)i;
    if (n < 2)
    {
        // A decoder needs a complete code of at least two codes: one-bit codes for the used
        // symbol (if any) and the lowest unused one.
        for (int i = 0; i < m_nSymbols && n < 2; i++)
            if (!m_pFreqs[i] && (n == 0 || (order[0] & 0xFFFF) != (uint32_t)i)) order[n++] = (uint32_t)i;
        // The low half of a key is the symbol. If only symbol 0 was counted, symbol 1 joins it; if
        // none was, symbols 0 and 1 are taken.
        m_pOwnLengths[order[0] & 0xFFFF] = 1;
        m_pOwnLengths[order[1] & 0xFFFF] = 1;
    }
    else
    {
        std::sort(order, order + n);
        // Minimum-redundancy lengths computed in place (Moffat and Katajainen) over the sorted
        // weights: afterwards a[i] is the length of the i-th symbol, longest first.
        int a[320];
        for (int i = 0; i < n; i++)
            a[i] = (int)(order[i] >> 16);
        // First pass: merges the two lightest items each time. Merged nodes are stored from the
        // front of the same array, and a node's weight is overwritten by its parent's index once
        // it is used. Weights 1, 1, 2, 4 end as lengths 3, 3, 2, 1.
        a[0] += a[1];
        int root = 0, leaf = 2, next;
        for (next = 1; next < n - 1; next++)
        {
            // On equal weights the leaf is taken before the merged node.
            if (leaf >= n || a[root] < a[leaf])
            {
                a[next] = a[root];
                a[root++] = next;
            }
            else
            {
                a[next] = a[leaf++];
            }
            // The test root < next keeps the node being formed from being picked as its own child.
            if (leaf >= n || (root < next && a[root] < a[leaf]))
            {
                a[next] += a[root];
                a[root++] = next;
            }
            else
            {
                a[next] += a[leaf++];
            }
        }
        // Second pass: the last merged node is the root, at depth 0. A parent has a higher index
        // than its children, so walking downwards finds the parent's depth already set.
        a[n - 2] = 0;
        for (next = n - 3; next >= 0; next--)
            a[next] = a[a[next]] + 1;
        // Third pass: at each depth, the places not used by inner nodes are leaves, filled in from
        // the heaviest symbol down. Each inner node opens two places at the next depth.
        int available = 1, used = 0, depth = 0;
        root = n - 2;
        next = n - 1;
        while (available > 0)
        {
            while (root >= 0 && a[root] == depth)
            {
                used++;
                root--;
            }
            while (available > used)
            {
                a[next--] = depth;
                available--;
            }
            available = 2 * used;
            depth++;
            used = 0;
        }
        // Lengths beyond the limit are cut to it; the code, now over-full, is made complete
        // again by lengthening the longest codes below the limit, one leaf at a time.
        int counts[64] = {};
        for (int i = 0; i < n; i++)
            counts[a[i] < m_nMaxLength ? a[i] : m_nMaxLength]++;
        // Space used by the codes, in units of one code of maximum length; a complete code uses
        // exactly 1 << m_nMaxLength.
        unsigned total = 0;
        for (int bits = 1; bits <= m_nMaxLength; bits++)
            total += (unsigned)counts[bits] << (m_nMaxLength - bits);
        while (total > (1u << m_nMaxLength))
        {
            // One code leaves the limit and a shorter code is split into two, so the number of
            // codes is kept and the total drops by one. With limit 3 and depths 4, 4, 3, 2, 1 the
            // capped total is 9; splitting the two-bit code leaves one code of length 1 and four
            // of length 3, total 8.
            counts[m_nMaxLength]--;
            for (int bits = m_nMaxLength - 1; bits > 0; bits--)
                if (counts[bits])
                {
                    counts[bits]--;
                    counts[bits + 1] += 2;
                    break;
                }
            total--;
        }
        // The least frequent symbols take the longest codes.
        int k = 0;
        for (int bits = m_nMaxLength; bits > 0; bits--)
            for (int c = counts[bits]; c > 0; c--)
                m_pOwnLengths[order[k++] & 0xFFFF] = (uint8_t)bits;
    }
    std::memset(m_pLengthCounts, 0, sizeof(m_pLengthCounts));
    // Trailing unused symbols are not sent, but the count never falls below the minimum, since the
    // block header stores it less 257 for literals and less 1 for distances.
    m_nNumCodes = m_nMinCodes;
    for (int i = 0; i < m_nSymbols; i++)
    {
        m_pLengthCounts[m_pOwnLengths[i]]++;
        if (m_pOwnLengths[i] && i + 1 > m_nNumCodes) m_nNumCodes = i + 1;
    }
}

void pdfTree::BuildCodes()
{
    CanonicalHuffmanCodes(m_pOwnLengths, m_nSymbols, m_pOwnCodes);
    m_pLengths = m_pOwnLengths;
    m_pCodes = m_pOwnCodes;
    m_bStatic = 0;
}

// Uses whichever lengths are current, so EmitBlock calls it after BuildTree and before
// UseStaticCodes. Extra bits are not included.
int pdfTree::GetEncodedLength() const
{
    int bits = 0;
    for (int i = 0; i < m_nSymbols; i++)
        bits += m_pFreqs[i] * m_pLengths[i];
    return bits;
}

// Counting and writing both go through this one walk, so the symbols written are exactly those
// counted. Nine lengths of 8 give 8, then 16 with extra 3 (six repeats), then 8, 8. A run of 140
// zeros gives 18 with extra 127, then two plain zeros.
template <class Emit> void pdfTree::RunLengths(Emit emit) const
{
    int i = 0;
    while (i < m_nNumCodes)
    {
        int value = m_pLengths[i];
        int run = 1;
        while (i + run < m_nNumCodes && m_pLengths[i + run] == value)
            run++;
        i += run;
        if (value == 0)
        {
            // 18 repeats a zero 11-138 times, 17 3-10 times.
            while (run >= 3)
            {
                int k = run >= 11 ? std::min(run, 138) : run;
                if (k >= 11)
                    emit(18, k - 11);
                else
                    emit(17, k - 3);
                run -= k;
            }
        }
        else
        {
            // 16 repeats the previous length 3-6 times.
            emit(value, 0);
            run--;
            while (run >= 3)
            {
                int k = std::min(run, 6);
                emit(16, k - 3);
                run -= k;
            }
        }
        // Fewer than three remain, too few for a repeat code.
        while (run-- > 0)
            emit(value, 0);
    }
}

void pdfTree::CountLengthCodes(pdfTree& blTree) const
{
    RunLengths([&](int symbol, int) { blTree.CountSymbol(symbol); });
}

void pdfTree::WriteLengthCodes(pdfPendingBuffer& pending, const pdfTree& blTree) const
{
    // The widths 2, 3 and 7 must match the weights EmitBlock uses when it prices a dynamic block.
    RunLengths([&](int symbol, int extra) {
        blTree.WriteSymbol(pending, symbol);
        if (symbol == 16)
            pending.PutBits(extra, 2);
        else if (symbol == 17)
            pending.PutBits(extra, 3);
        else if (symbol == 18)
            pending.PutBits(extra, 7);
    });
}

// ------------------------------------------------------------------------------------------------

pdfDeflaterHuffman::pdfDeflaterHuffman(pdfPendingBuffer* pending)
    : m_pPending(pending), m_literalTree(kDeflateLiteralSymbols, 257, 15), m_distanceTree(kDeflateDistanceSymbols, 1, 15),
      m_bitLengthTree(kDeflateBitLengthSymbols, 4, 7),
      m_pDistances(new uint16_t[pdfDeflaterConstants::SymbolBufferSize]),
      m_pLiterals(new uint8_t[pdfDeflaterConstants::SymbolBufferSize]), m_nLast(0), m_nExtraBits(0)
{
    // Builds the shared tables now, ahead of the first symbol.
    HuffmanTables();
}

pdfDeflaterHuffman::~pdfDeflaterHuffman()
{
    delete[] m_pDistances;
    delete[] m_pLiterals;
}

int pdfDeflaterHuffman::LengthCode(int lengthLess3)
{
    return HuffmanTables().lengthCode[lengthLess3] + 256;
}

int pdfDeflaterHuffman::DistanceCode(int distanceLess1)
{
    return HuffmanTables().distanceCode[distanceLess1];
}

void pdfDeflaterHuffman::Reset()
{
    m_nLast = 0;
    m_nExtraBits = 0;
    m_literalTree.Reset();
    m_distanceTree.Reset();
    m_bitLengthTree.Reset();
}

int pdfDeflaterHuffman::IsFull() const
{
    return m_nLast >= pdfDeflaterConstants::SymbolBufferSize ? 1 : 0;
}

// Takes lengths 3 to 258 and distances 1 to 32768, and needs a free entry in the buffer. Since a
// match distance is never 0, a stored 0 marks a literal.
int pdfDeflaterHuffman::TallyMatch(int distance, int length)
{
    const HuffmanStaticTables& t = HuffmanTables();
    m_pDistances[m_nLast] = (uint16_t)distance;
    m_pLiterals[m_nLast++] = (uint8_t)(length - 3);
    int lc = t.lengthCode[length - 3] + 256;
    m_literalTree.CountSymbol(lc);
    // Codes 265 to 284 carry 1 to 5 extra bits, four codes per width. The running sum lets
    // EmitBlock price the block without going through the symbols again.
    if (lc >= 265 && lc < 285) m_nExtraBits += (lc - 261) / 4;
    int dc = t.distanceCode[distance - 1];
    m_distanceTree.CountSymbol(dc);
    // Distance codes from 4 up carry extra bits, two codes per width: 1 for code 4, 13 for code
    // 29.
    if (dc >= 4) m_nExtraBits += dc / 2 - 1;
    return IsFull();
}

void pdfDeflaterHuffman::WriteSymbols()
{
    const HuffmanStaticTables& t = HuffmanTables();
    pdfPendingBuffer& out = *m_pPending;
    for (int i = 0; i < m_nLast; i++)
    {
        int literal = m_pLiterals[i];
        int distance = m_pDistances[i];
        if (distance == 0)
        {
            m_literalTree.WriteSymbol(out, literal);
            continue;
        }
        int lc = t.lengthCode[literal] + 256;
        m_literalTree.WriteSymbol(out, lc);
        if (lc >= 265 && lc < 285)
        {
            int bits = (lc - 261) / 4;
            // The ranges start at multiples of their size, so the low bits are the offset within
            // the range. Length 14 is stored as 11: code 266, one extra bit, value 1.
            out.PutBits(literal & ((1 << bits) - 1), bits);
        }
        // The look-up and the extra bits both work on distance less 1. Distance 100 becomes 99:
        // code 13, five extra bits, value 99 & 31 = 3.
        distance--;
        int dc = t.distanceCode[distance];
        m_distanceTree.WriteSymbol(out, dc);
        if (dc >= 4)
        {
            int bits = dc / 2 - 1;
            out.PutBits(distance & ((1 << bits) - 1), bits);
        }
    }
    m_literalTree.WriteSymbol(out, kDeflateEndOfBlock);
}

void pdfDeflaterHuffman::EmitStoredBlock(const uint8_t* window, int blockStart, int storedLength, int lastBlock)
{
    // The last-block flag is the lowest bit; the two type bits above it are 0 for a stored block.
    m_pPending->PutBits(lastBlock ? 1 : 0, 3);
    // The length, its complement and the bytes of a stored block start on a byte boundary.
    m_pPending->PadToByte();
    m_pPending->PutWordLE(storedLength);
    m_pPending->PutWordLE(~storedLength);
    m_pPending->PutBytes(window, blockStart, storedLength);
    // The symbols tallied for this block are dropped, as its bytes have gone out unchanged.
    Reset();
}

void pdfDeflaterHuffman::EmitBlock(const uint8_t* window, int blockStart, int storedLength, int lastBlock)
{
    const HuffmanStaticTables& t = HuffmanTables();
    // Must come before the trees are built, or the end-of-block symbol that WriteSymbols sends
    // would have no code.
    m_literalTree.CountSymbol(kDeflateEndOfBlock);
    m_literalTree.BuildTree();
    m_distanceTree.BuildTree();
    // The bit-length tree codes the lengths of the other two, so it can be counted and built only
    // after both.
    m_literalTree.CountLengthCodes(m_bitLengthTree);
    m_distanceTree.CountLengthCodes(m_bitLengthTree);
    m_bitLengthTree.BuildTree();

    // Zero lengths at the end of the sending order are left out, but at least four are sent, since
    // the header stores the count less 4.
    int blCodes = 4;
    for (int i = kDeflateBitLengthSymbols - 1; i >= 4; i--)
        if (m_bitLengthTree.GetLength(kDeflateBitLengthOrder[i]))
        {
            blCodes = i + 1;
            break;
        }
    int bitLengthBits = m_bitLengthTree.GetEncodedLength() + 2 * m_bitLengthTree.GetFreq(16) +
                        3 * m_bitLengthTree.GetFreq(17) + 7 * m_bitLengthTree.GetFreq(18);
    // The 14 bits are the three counts of the header (5 + 5 + 4), followed by 3 bits for each
    // bit-length code. The 3-bit block header is left out here and in the static size, as it is
    // the same for both.
    int dynamicBits = 14 + 3 * blCodes + bitLengthBits + m_literalTree.GetEncodedLength() +
                      m_distanceTree.GetEncodedLength() + m_nExtraBits;
    int staticBits = m_nExtraBits;
    for (int i = 0; i < kDeflateLiteralSymbols; i++)
        staticBits += m_literalTree.GetFreq(i) * t.literalLengths[i];
    for (int i = 0; i < kDeflateDistanceSymbols; i++)
        staticBits += m_distanceTree.GetFreq(i) * t.distanceLengths[i];
    int chosen = staticBits <= dynamicBits ? staticBits : dynamicBits;

    // The 4 bytes are the stored length and its complement. With a chosen size of 8000 bits (1000
    // bytes), 995 bytes are stored but 996 are not. A negative blockStart rules this form out.
    if (blockStart >= 0 && storedLength + 4 < (chosen >> 3))
    {
        EmitStoredBlock(window, blockStart, storedLength, lastBlock);
        return;
    }
    // Equal sizes go to the static form.
    if (chosen == staticBits)
    {
        m_pPending->PutBits((1 << 1) | (lastBlock ? 1 : 0), 3);
        // The frequencies have served their purpose by now; from here WriteSymbols sends the fixed
        // codes.
        m_literalTree.UseStaticCodes(t.literalCodes, t.literalLengths);
        m_distanceTree.UseStaticCodes(t.distanceCodes, t.distanceLengths);
    }
    else
    {
        m_pPending->PutBits((2 << 1) | (lastBlock ? 1 : 0), 3);
        m_pPending->PutBits(m_literalTree.GetNumCodes() - 257, 5);
        m_pPending->PutBits(m_distanceTree.GetNumCodes() - 1, 5);
        m_pPending->PutBits(blCodes - 4, 4);
        for (int i = 0; i < blCodes; i++)
            m_pPending->PutBits(m_bitLengthTree.GetLength(kDeflateBitLengthOrder[i]), 3);
        // Literal lengths go before distance lengths, and both before the symbols, as the decoder
        // needs them to read the rest.
        m_literalTree.WriteLengthCodes(*m_pPending, m_bitLengthTree);
        m_distanceTree.WriteLengthCodes(*m_pPending, m_bitLengthTree);
    }
    WriteSymbols();
    // Clears the frequencies and points the trees back at their own arrays, ready for the next
    // block.
    Reset();
}
} // namespace eg_pdf
