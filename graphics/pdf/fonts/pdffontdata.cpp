// The font program and its table readers. Every read goes through pdfReadStream, which raises the
// memory exception past the bytes; counts are checked before anything is sized by them.
#include "graphics/pdf/fonts/pdffontdata.h"

#include "base/zstring.h"
#include "base/zsystem.h"
#include "graphics/pdf/fonts/pdffontsubset.h"
#include "graphics/pdf/pdfreadstream.h"
#include "graphics/render/egitems.h"
#include "graphics/render/gdc.h"

#include <algorithm>

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace eg_pdf
{
namespace
{
// The tables the writer reads without which a font is refused.
const WCHAR* const kFtRequiredTables[] = {u"head", u"hhea", u"hmtx", u"maxp", u"OS/2", u"post", u"cmap"};

// 'ttcf' as the platform takes a tag (memory order).
const DWORD kFtCollectionTag = 't' | 't' << 8 | 'c' << 16 | 'f' << 24;

// Takes the word's bits as two's complement, so 0xFF38 comes out as -200. Bearings, offsets and
// typographic heights need this, while advances and counts stay unsigned.
short ftReadShort(pdfReadStream& in)
{
    return (short)in.ReadUInt16();
}

// The table's reader at its first byte; raises for a table without bytes.
pdfReadStream& ftBegin(ftTableDirectoryEntry* entry)
{
    // The readers below start here because an entry keeps one reader whose position outlives each
    // use. A null entry and an entry made without font bytes both end in the exception, so callers
    // get a reference they need not test.
    pdfReadStream* in = entry ? entry->Rewind() : nullptr;
    if (!in) zApiThrowMemoryException();
    return *in;
}

// Moves the reader to an absolute position inside its bytes (raises outside).
void ftSeekTo(pdfReadStream& in, int position)
{
    // Skip moves relative to the current position, so the difference may be negative. The cmap
    // reader depends on that to return to its record list.
    in.Skip(position - in.GetPosition());
}

// Decodes a word in place, for tables kept as raw bytes: 0x02 0x58 gives 600. It checks no bounds,
// so the caller must know that both bytes exist.
WORD ftBigEndian16(const BYTE* p)
{
    return (WORD)((p[0] << 8) | p[1]);
}
} // namespace

// Only full groups of four bytes enter the sum, so the result covers a whole table when the length
// is a multiple of four. Sums wrap at 32 bits. For 00 01 00 00 FF FF FF FF the lanes are 255, 256,
// 255 and 255, which combine to 0x0000FFFF, the same as 0x00010000 + 0xFFFFFFFF.
DWORD CalcTableChecksum(const BYTE* data, int length)
{
    // Four byte lanes summed apart, then combined: equal to the sum of the big-endian words.
    DWORD lane0 = 0, lane1 = 0, lane2 = 0, lane3 = 0;
    for (int i = 0; i + 3 < length; i += 4)
    {
        lane0 += data[i];
        lane1 += data[i + 1];
        lane2 += data[i + 2];
        lane3 += data[i + 3];
    }
    // The masks drop bits that the shifts below would push out of the 32-bit result anyway, so
    // they do not change the sum.
    lane0 &= 0xFF;
    lane1 &= 0xFFFF;
    return (lane0 << 24) + (lane1 << 16) + (lane2 << 8) + lane3;
}

// ---------------------------------------------------------------- directory entries

ftTableDirectoryEntry::ftTableDirectoryEntry(const zwstr& tag, DWORD checksum, DWORD offset, DWORD length,
                                             const BYTE* font, int fontSize)
    : m_tag(tag), m_checksum(checksum), m_offset(offset), m_length(length), m_pReader(nullptr)
{
    // The sum is made in 64 bits because two 32-bit values could wrap: offset 0xFFFFFFFF with
    // length 2 would look like 1. Passing this test also means the length fits the int cast below.
    if (!font || fontSize < 0 || (UINT64)offset + length > (UINT64)fontSize) zApiThrowMemoryException();
    // The reader covers this table's bytes alone, so positions inside it count from the table's
    // start and running past the table's end raises even where the font goes on.
    m_pReader = new pdfReadStream(font + offset, (int)length, 0);
}

// An entry made this way has no reader. Rewind answers null for it and ftBegin raises, but
// WriteEntry works, since that needs just the four directory fields.
ftTableDirectoryEntry::ftTableDirectoryEntry(const zwstr& tag, DWORD checksum, DWORD offset, DWORD length)
    : m_tag(tag), m_checksum(checksum), m_offset(offset), m_length(length), m_pReader(nullptr)
{
}

ftTableDirectoryEntry::~ftTableDirectoryEntry()
{
    delete m_pReader;
}

// Const for the entry, yet it moves the shared reader: whoever else is reading the same table
// loses their place. Null means the entry has no bytes.
pdfReadStream* ftTableDirectoryEntry::Rewind() const
{
    if (m_pReader) m_pReader->Skip(-m_pReader->GetPosition());
    return m_pReader;
}

// The fields go out in the order in which Parse reads them: tag, checksum, offset, length.
// Checksum and offset must have their final values by now, because nothing here computes them.
void ftTableDirectoryEntry::WriteEntry(ftOpenTypeFontWriter& writer) const
{
    writer.WriteTag(m_tag);
    writer.WriteULong(m_checksum);
    writer.WriteULong(m_offset);
    writer.WriteULong(m_length);
}

// ---------------------------------------------------------------- cmap maps

ftBaseMap::ftBaseMap(pdfFontData* font, ftTableDirectoryEntry* entry, pdfReadStream& in, WORD format,
                     WORD platformID, WORD encodingID, WORD symbolPage)
    : ftOpenTypeFontTable(u"cmap", font, entry), m_format(format), m_platformID(platformID),
      m_encodingID(encodingID), m_symbolPage(symbolPage), m_pNext(nullptr)
{
    // The cmap reader has already consumed the format word to choose the class, so the subtable
    // begins two bytes back.
    const int start = in.GetPosition() - 2;
    m_length = in.ReadUInt16();
    m_language = in.ReadUInt16();
    // A length beyond the table is cut to the bytes there are: nothing is read past them anyway.
    const int left = in.GetLength() - start;
    // With a table of 100 bytes, a map starting at 60 and a stated length of 80, 40 bytes are
    // available. The derived maps size their glyph arrays by this value, not by m_length.
    m_nAvailable = m_length < left ? m_length : left;
}

// Deleting the head frees the whole chain, as each map deletes its successor. A map must therefore
// sit in one chain and be deleted through its head.
ftBaseMap::~ftBaseMap()
{
    delete m_pNext;
}

// Turns a UTF-16 code unit into the number that this map's encoding uses. It must run before
// MapCode, which expects table codes and not characters.
int ftBaseMap::ToTableCode(WCHAR code) const
{
    switch (m_encodingID)
    {
    case 1:
        return code;
    case 0:
    {
        // A symbol font may be addressed by plain bytes or by codes already in its page. With page
        // 0xF000, both 0x0041 and 0xF041 become 0xF041, while 0x2041 belongs to neither and gives
        // 0xFFFF.
        const int high = code & 0xFF00;
        if (high != 0 && high != m_symbolPage) return 0xFFFF;
        return m_symbolPage + (code & 0xFF);
    }
    case 3:
    {
        // The PRC character set, as OpenType assigns encoding 3.
        char bytes[4] = {};
        int n = WideCharToMultiByte(936, 0, &code, 1, bytes, sizeof bytes, nullptr, nullptr);
        // A single byte goes into the high half because ftMap2::MapCode takes its lead byte from
        // there: 0x41 becomes 0x4100. A double-byte character fills both halves, lead byte first.
        if (n == 1) return (BYTE)bytes[0] << 8;
        if (n == 2) return ((BYTE)bytes[0] << 8) | (BYTE)bytes[1];
        return 0;
    }
    default:
        return 0;
    }
}

ftMap0::ftMap0(pdfFontData* font, ftTableDirectoryEntry* entry, pdfReadStream& in, WORD platformID,
               WORD encodingID, WORD symbolPage)
    : ftBaseMap(font, entry, in, 0, platformID, encodingID, symbolPage)
{
    in.Read(m_glyphs, 256);
}

// A result of -1 means that this map has no answer and lets GetGlyph try the next one. A stored
// glyph 0 does count as an answer and ends the search.
int ftMap0::MapCode(int code) const
{
    return code >= 0 && code < 256 ? m_glyphs[code] : -1;
}

ftMap2::ftMap2(pdfFontData* font, ftTableDirectoryEntry* entry, pdfReadStream& in, WORD platformID,
               WORD encodingID, WORD symbolPage)
    : ftBaseMap(font, entry, in, 2, platformID, encodingID, symbolPage)
{
    // The base constructor has read format, length and language, six bytes in all, so this is the
    // subtable's first byte.
    const int start = in.GetPosition() - 6;
    int greatest = 0;
    for (WORD& key : m_subHeaderKeys)
    {
        // The file stores each key as a byte offset, eight times the subheader's index: 16 selects
        // subheader 2. The number of subheaders is not stored, so the greatest key decides how
        // many are read.
        key = (WORD)(in.ReadUInt16() / 8);
        if (key > greatest) greatest = key;
    }
    // Each subheader takes 8 bytes: the reader raises long before a forged key could make this large.
    for (int k = 0; k <= greatest; k++)
    {
        SubHeader h;
        h.firstCode = in.ReadUInt16();
        h.entryCount = in.ReadUInt16();
        h.idDelta = ftReadShort(in);
        h.idRangeOffset = in.ReadUInt16();
        m_subHeaders.push_back(h);
    }
    // What remains up to the usable end is the glyph array. If the stated length ends before this
    // point, the loop does not run and the array stays empty, which MapCode handles by its index
    // test.
    const int end = start + m_nAvailable;
    while (in.GetPosition() + 2 <= end)
        m_glyphIdArray.push_back(in.ReadUInt16());
}

// Each kind of miss here gives -1, including a stored glyph 0, so GetGlyph goes on to other maps.
// This differs from ftMap4, where an unmapped code gives 0.
int ftMap2::MapCode(int code) const
{
    if (code < 0 || code > 0xFFFF) return -1;
    const int high = code >> 8;
    const int k = m_subHeaderKeys[high];
    const SubHeader& h = m_subHeaders[k];
    // Subheader 0 serves single-byte codes, whose byte sits in the high half. Other subheaders are
    // indexed by the trail byte.
    const int b = k == 0 ? high : (code & 0xFF);
    if (b < h.firstCode || b >= h.firstCode + h.entryCount) return -1;
    // idRangeOffset counts bytes from the field itself: turn it into an index of the glyph array.
    const INT64 fieldAt = 6 + 512 + 8 * (INT64)k + 6;
    const INT64 arrayAt = 6 + 512 + 8 * (INT64)m_subHeaders.size();
    // Example: two subheaders, k = 1, firstCode 0x40, idRangeOffset 2 and b = 0x42. The field is
    // at 532, the array at 534 and the wanted word at 538, so the index is 2.
    const INT64 at = fieldAt + h.idRangeOffset + 2 * (INT64)(b - h.firstCode);
    // An offset that points back into the subheaders or between two words cannot name an array
    // element. The first test also keeps the remainder and the division below free of negative
    // values.
    if (at < arrayAt || (at - arrayAt) % 2) return -1;
    const INT64 index = (at - arrayAt) / 2;
    if (index >= (INT64)m_glyphIdArray.size()) return -1;
    const int g = m_glyphIdArray[(size_t)index];
    // Zero stands for a missing glyph and must be caught before the delta is added, or it would
    // turn into some unrelated glyph.
    if (g == 0) return -1;
    return (g + h.idDelta) & 0xFFFF;
}

ftMap4::ftMap4(pdfFontData* font, ftTableDirectoryEntry* entry, pdfReadStream& in, WORD platformID,
               WORD encodingID, WORD symbolPage)
    : ftBaseMap(font, entry, in, 4, platformID, encodingID, symbolPage)
{
    m_segCountX2 = in.ReadUInt16();
    m_searchRange = in.ReadUInt16();
    m_entrySelector = in.ReadUInt16();
    m_rangeShift = in.ReadUInt16();
    // The file gives twice the count. The test below compares against the bytes of the table
    // itself, so the arrays can be sized before they are read.
    const int segCount = m_segCountX2 / 2;
    // Four arrays of segCount words and a pad word must lie inside the table.
    if ((INT64)segCount * 8 + 2 > in.GetLength() - in.GetPosition()) zApiThrowMemoryException();
    auto readArray = [&in, segCount](std::vector<WORD>& to) {
        to.resize(segCount);
        for (WORD& w : to)
            w = in.ReadUInt16();
    };
    readArray(m_endCode);
    // The binary search in MapCode is valid only on ascending end codes. The order is tested once
    // here instead of at each lookup.
    m_bSortedEnds = std::is_sorted(m_endCode.begin(), m_endCode.end());
    in.ReadUInt16(); // reservedPad
    readArray(m_startCode);
    readArray(m_idDelta);
    readArray(m_idRangeOffset);
    // Sixteen bytes are the seven header words and the pad word. A stated length shorter than the
    // segment arrays makes this negative, and then no glyph is read.
    const int glyphs = (m_nAvailable - 16 - 8 * segCount) / 2;
    for (int i = 0; i < glyphs; i++)
        m_glyphIdArray.push_back(in.ReadUInt16());
}

// Returns 0 for a code outside the segments, which GetGlyph accepts as final, and -1 only when a
// segment points outside the glyph array, which sends GetGlyph to the other maps.
int ftMap4::MapCode(int code) const
{
    const int segCount = (int)m_endCode.size();
    int seg = 0;
    // The first segment that ends at or after the code; a damaged table out of order is walked.
    if (m_bSortedEnds)
        seg = (int)(std::lower_bound(m_endCode.begin(), m_endCode.end(), code,
                                     [](WORD end, int c) { return (int)end < c; }) -
                    m_endCode.begin());
    else
        while (seg < segCount && m_endCode[seg] < code)
            seg++;
    // The search looks at end codes alone, so the code may still lie in the gap before the segment
    // found. The seg == segCount test must come first, as it guards the array access.
    if (seg == segCount || code < m_startCode[seg]) return 0;
    // The delta works modulo 65536, which lets an unsigned word lower a code: 0x41 with delta
    // 0xFFE3 gives 0x10024, masked to glyph 36.
    if (m_idRangeOffset[seg] == 0) return (code + m_idDelta[seg]) & 0xFFFF;
    // The range offset counts bytes from its own field, which lies segCount - seg words before the
    // glyph array. With three segments, seg = 1, offset 4 and a code two past the start, the index
    // is 2 + 2 + 1 - 3 = 2.
    const INT64 index = m_idRangeOffset[seg] / 2 + (INT64)(code - m_startCode[seg]) + seg - segCount;
    if (index < 0 || index >= (INT64)m_glyphIdArray.size()) return -1;
    const int g = m_glyphIdArray[(size_t)index];
    if (g == 0) return 0;
    return (g + m_idDelta[seg]) & 0xFFFF;
}

// ---------------------------------------------------------------- cmap

ftMapTable::ftMapTable(pdfFontData* font, ftTableDirectoryEntry* entry)
    : ftOpenTypeFontTable(u"cmap", font, entry), m_pMap4(nullptr), m_pMaps(nullptr)
{
    try
    {
        pdfReadStream& in = ftBegin(entry);
        m_version = in.ReadUInt16();
        m_numTables = in.ReadUInt16();
        // This needs "OS/2" loaded beforehand. Without it the symbol page is 0, and symbol codes
        // are then looked up by their low byte alone.
        const WORD firstChar = font && font->os2 ? font->os2->usFirstCharIndex : 0;
        for (int i = 0; i < m_numTables; i++)
        {
            const WORD platformID = in.ReadUInt16();
            const WORD encodingID = in.ReadUInt16();
            const DWORD offset = in.ReadUInt32();
            // Just the Windows records for symbol, Unicode and PRC are used. The record has been
            // read in full by now, so the reader already stands at the next one.
            if (platformID != 3 || (encodingID != 0 && encodingID != 1 && encodingID != 3)) continue;
            // Records and maps share one reader. The place in the record list is kept here and
            // restored after the map has been read, or the next record would be taken from map
            // data.
            const int back = in.GetPosition();
            // Compared unsigned before the cast below, since an offset of 0x80000000 or more would
            // become a negative position.
            if (offset > (DWORD)in.GetLength()) zApiThrowMemoryException();
            ftSeekTo(in, (int)offset);
            const WORD format = in.ReadUInt16();
            // The page is the high byte of the first character: 0xF020 gives 0xF000. It has a
            // meaning for the symbol encoding only, so other maps get 0.
            const WORD page = encodingID == 0 && font && font->os2 ? (WORD)(firstChar & 0xFF00) : 0;
            if (format == 4)
            {
                // The first format 4 map ends the scan and later records are not looked at. Maps
                // of format 0 or 2 found earlier stay in the list as a fallback.
                m_pMap4 = new ftMap4(font, entry, in, platformID, encodingID, page);
                break;
            }
            ftBaseMap* map = nullptr;
            if (format == 0)
                map = new ftMap0(font, entry, in, platformID, encodingID, page);
            else if (format == 2)
                map = new ftMap2(font, entry, in, platformID, encodingID, page);
            if (map)
            {
                // Maps are put in front, so GetGlyph asks the last one read first. Formats other
                // than 0, 2 and 4 create no map and are passed over.
                map->m_pNext = m_pMaps;
                m_pMaps = map;
            }
            ftSeekTo(in, back);
        }
    }
    catch (...)
    {
        // The destructor does not run when a constructor throws, so the maps made so far must be
        // freed here. Both pointers were set to null before the try block, which makes deleting an
        // unused one harmless.
        delete m_pMap4;
        delete m_pMaps;
        throw;
    }
}

ftMapTable::~ftMapTable()
{
    delete m_pMap4;
    delete m_pMaps;
}

// The format 4 map has precedence and the list is asked only when it answers -1. Each map gets the
// code converted to its own encoding. Glyph 0 is the result when no map answers.
int ftMapTable::GetGlyph(WCHAR code) const
{
    if (m_pMap4)
    {
        int g = m_pMap4->MapCode(m_pMap4->ToTableCode(code));
        if (g >= 0) return g;
    }
    for (const ftBaseMap* map = m_pMaps; map; map = map->m_pNext)
    {
        int g = map->MapCode(map->ToTableCode(code));
        if (g >= 0) return g;
    }
    return 0;
}

// One usable map with another encoding is enough to make this false. A table from which no map was
// taken also answers true.
bool ftMapTable::IsSymbolOnly() const
{
    if (m_pMap4 && m_pMap4->m_encodingID != 0) return false;
    for (const ftBaseMap* map = m_pMaps; map; map = map->m_pNext)
        if (map->m_encodingID != 0) return false;
    return true;
}

// ---------------------------------------------------------------- fixed tables

ftFontHeaderTable::ftFontHeaderTable(pdfFontData* font, ftTableDirectoryEntry* entry)
    : ftOpenTypeFontTable(u"head", font, entry)
{
    // The table is read front to back without seeking, so the order of these statements is the
    // file layout. Leaving out a field, even an unused one, would shift all that follow.
    pdfReadStream& in = ftBegin(entry);
    version = in.ReadUInt32();
    fontRevision = in.ReadUInt32();
    checkSumAdjustment = in.ReadUInt32();
    magicNumber = in.ReadUInt32();
    flags = in.ReadUInt16();
    unitsPerEm = in.ReadUInt16();
    created = in.ReadUInt64();
    modified = in.ReadUInt64();
    xMin = ftReadShort(in);
    yMin = ftReadShort(in);
    xMax = ftReadShort(in);
    yMax = ftReadShort(in);
    macStyle = in.ReadUInt16();
    lowestRecPPEM = in.ReadUInt16();
    fontDirectionHint = ftReadShort(in);
    indexToLocFormat = ftReadShort(in);
    glyphDataFormat = ftReadShort(in);
    // Widths divide by the em.
    if (unitsPerEm == 0) zApiThrowMemoryException();
}

ftHorizontalHeaderTable::ftHorizontalHeaderTable(pdfFontData* font, ftTableDirectoryEntry* entry)
    : ftOpenTypeFontTable(u"hhea", font, entry)
{
    pdfReadStream& in = ftBegin(entry);
    version = in.ReadUInt32();
    ascender = ftReadShort(in);
    descender = ftReadShort(in);
    lineGap = ftReadShort(in);
    advanceWidthMax = in.ReadUInt16();
    minLeftSideBearing = ftReadShort(in);
    minRightSideBearing = ftReadShort(in);
    xMaxExtent = ftReadShort(in);
    caretSlopeRise = ftReadShort(in);
    caretSlopeRun = ftReadShort(in);
    caretOffset = ftReadShort(in);
    // Read to keep the position: the two fields after the reserved words, above all
    // numberOfHMetrics, are needed to lay out "hmtx".
    for (short& r : reserved)
        r = ftReadShort(in);
    metricDataFormat = ftReadShort(in);
    numberOfHMetrics = in.ReadUInt16();
}

ftHorizontalMetricsTable::ftHorizontalMetricsTable(pdfFontData* font, ftTableDirectoryEntry* entry)
    : ftOpenTypeFontTable(u"hmtx", font, entry), m_pLongMetrics(nullptr), m_pLeftSideBearings(nullptr),
      m_nLongMetrics(0), m_nLeftSideBearings(0)
{
    // The table does not state its own sizes, they come from "hhea" and "maxp". If either is
    // absent, both counts stay 0.
    if (!font || !font->hhea || !font->maxp) return;
    pdfReadStream& in = ftBegin(entry);
    const int longs = font->hhea->numberOfHMetrics;
    const int glyphs = font->maxp->numGlyphs;
    // Glyphs beyond the long records have a bearing but no advance of their own. With 100 glyphs
    // and 90 long records the table needs 90 * 4 + 10 * 2 = 380 bytes.
    const int bearings = glyphs > longs ? glyphs - longs : 0;
    if ((INT64)longs * 4 + (INT64)bearings * 2 > in.GetLength()) zApiThrowMemoryException();
    // These pointers lead into the reader's bytes, which remain big-endian and are decoded on use.
    // They must not be used after the entry or the font bytes are gone.
    if (longs > 0) m_pLongMetrics = in.PointerAt(0);
    if (bearings > 0) m_pLeftSideBearings = in.PointerAt(longs * 4);
    m_nLongMetrics = longs;
    m_nLeftSideBearings = bearings;
}

int ftHorizontalMetricsTable::GetAdvance(int glyph) const
{
    if (!m_pLongMetrics || glyph < 0 || glyph >= m_nLongMetrics) return 750;
    // A long record is four bytes, the advance word followed by the bearing word, so glyph 3 has
    // its advance at byte 12.
    return ftBigEndian16(m_pLongMetrics + 4 * glyph);
}

ftMaximumProfileTable::ftMaximumProfileTable(pdfFontData* font, ftTableDirectoryEntry* entry)
    : ftOpenTypeFontTable(u"maxp", font, entry)
{
    // Cleared first because the short version stores the glyph count alone, and an unknown version
    // reads nothing and leaves even that at 0.
    numGlyphs = maxPoints = maxContours = maxCompositePoints = maxCompositeContours = maxZones = maxTwilightPoints =
        maxStorage = maxFunctionDefs = maxInstructionDefs = maxStackElements = maxSizeOfInstructions =
            maxComponentElements = maxComponentDepth = 0;
    pdfReadStream& in = ftBegin(entry);
    version = in.ReadUInt32();
    if (version == 0x00005000)
    {
        numGlyphs = in.ReadUInt16();
    }
    else if (version == 0x00010000)
    {
        // The list follows the file order, as the fields are filled one after another from the
        // stream.
        for (WORD* field : {&numGlyphs, &maxPoints, &maxContours, &maxCompositePoints, &maxCompositeContours,
                            &maxZones, &maxTwilightPoints, &maxStorage, &maxFunctionDefs, &maxInstructionDefs,
                            &maxStackElements, &maxSizeOfInstructions, &maxComponentElements, &maxComponentDepth})
            *field = in.ReadUInt16();
    }
}

ftNameTable::ftNameTable(pdfFontData* font, ftTableDirectoryEntry* entry) : ftOpenTypeFontTable(u"name", font, entry)
{
    pdfReadStream& in = ftBegin(entry);
    in.ReadUInt16(); // format
    const int count = in.ReadUInt16();
    const int stringOffset = in.ReadUInt16();
    // For family (1), subfamily (2) and PostScript name (6): the Macintosh and the Windows record.
    struct Candidate
    {
        int offset = -1;
        int length = 0;
    };
    Candidate mac[3], win[3];
    for (int i = 0; i < count; i++)
    {
        const WORD platformID = in.ReadUInt16();
        const WORD encodingID = in.ReadUInt16();
        const WORD languageID = in.ReadUInt16();
        const WORD nameID = in.ReadUInt16();
        const WORD length = in.ReadUInt16();
        const WORD offset = in.ReadUInt16();
        // The slots index mac, win and names alike, so the three must keep the same order. The six
        // words are read before a record is dropped, which keeps the reader aligned on the next
        // record.
        const int slot = nameID == 1 ? 0 : nameID == 2 ? 1 : nameID == 6 ? 2 : -1;
        if (slot < 0) continue;
        // String offsets count from the storage area, so stringOffset is added to make them
        // relative to the table. A later matching record replaces an earlier one. The Windows
        // family name must be US English (1033), while the other two names are taken in any
        // language.
        if (platformID == 1 && encodingID == 0)
            mac[slot] = {stringOffset + offset, length};
        else if (platformID == 3 && encodingID == 1 && (nameID != 1 || languageID == 1033))
            win[slot] = {stringOffset + offset, length};
    }
    zwstr* names[3] = {&m_familyName, &m_subfamilyName, &m_postScriptName};
    for (int slot = 0; slot < 3; slot++)
    {
        // The Macintosh string wins where both exist. Windows lengths are in bytes and are halved
        // for 16-bit units, so 24 bytes give 12. A name found in neither is not assigned here.
        if (mac[slot].offset >= 0)
            in.ReadAnsiAt(*names[slot], mac[slot].offset, mac[slot].length);
        else if (win[slot].offset >= 0)
            in.ReadUnicodeAt(*names[slot], win[slot].offset, (win[slot].length + 1) / 2);
    }
}

ftOS2Table::ftOS2Table(pdfFontData* font, ftTableDirectoryEntry* entry) : ftOpenTypeFontTable(u"OS/2", font, entry)
{
    // The fields cleared here belong to later table versions and keep these zeros when the version
    // is too low to contain them.
    ulCodePageRange1 = ulCodePageRange2 = 0;
    sxHeight = sCapHeight = 0;
    usDefaultChar = usBreakChar = usMaxContext = 0;
    pdfReadStream& in = ftBegin(entry);
    version = in.ReadUInt16();
    xAvgCharWidth = ftReadShort(in);
    usWeightClass = in.ReadUInt16();
    usWidthClass = in.ReadUInt16();
    fsType = in.ReadUInt16();
    for (short* field : {&ySubscriptXSize, &ySubscriptYSize, &ySubscriptXOffset, &ySubscriptYOffset,
                         &ySuperscriptXSize, &ySuperscriptYSize, &ySuperscriptXOffset, &ySuperscriptYOffset,
                         &yStrikeoutSize, &yStrikeoutPosition, &sFamilyClass})
        *field = ftReadShort(in);
    in.Read(panose, 10);
    ulUnicodeRange1 = in.ReadUInt32();
    ulUnicodeRange2 = in.ReadUInt32();
    ulUnicodeRange3 = in.ReadUInt32();
    ulUnicodeRange4 = in.ReadUInt32();
    in.ReadChars(achVendID, 4);
    fsSelection = in.ReadUInt16();
    usFirstCharIndex = in.ReadUInt16();
    usLastCharIndex = in.ReadUInt16();
    sTypoAscender = ftReadShort(in);
    sTypoDescender = ftReadShort(in);
    sTypoLineGap = ftReadShort(in);
    usWinAscent = in.ReadUInt16();
    usWinDescent = in.ReadUInt16();
    // Older tables end here, so reading on would raise for a perfectly valid font. The same holds
    // for the version test below.
    if (version < 1) return;
    ulCodePageRange1 = in.ReadUInt32();
    ulCodePageRange2 = in.ReadUInt32();
    if (version < 2) return;
    sxHeight = ftReadShort(in);
    sCapHeight = ftReadShort(in);
    usDefaultChar = in.ReadUInt16();
    usBreakChar = in.ReadUInt16();
    usMaxContext = in.ReadUInt16();
}

ftPostScriptTable::ftPostScriptTable(pdfFontData* font, ftTableDirectoryEntry* entry)
    : ftOpenTypeFontTable(u"post", font, entry)
{
    pdfReadStream& in = ftBegin(entry);
    version = in.ReadUInt32();
    // The angle is signed 16.16 fixed point. The cast to int must come before the division:
    // 0xFFF40000 becomes -786432 and then -12 degrees, where the unsigned value would give a large
    // positive angle.
    italicAngle = (float)((int)in.ReadUInt32() / 65536.0);
    underlinePosition = ftReadShort(in);
    underlineThickness = ftReadShort(in);
    isFixedPitch = in.ReadUInt32();
    minMemType42 = in.ReadUInt32();
    maxMemType42 = in.ReadUInt32();
    minMemType1 = in.ReadUInt32();
    maxMemType1 = in.ReadUInt32();
}

ftControlValueTable::ftControlValueTable(pdfFontData* font, ftTableDirectoryEntry* entry)
    : ftOpenTypeFontTable(u"cvt ", font, entry)
{
    pdfReadStream& in = ftBegin(entry);
    // The table has no count of its own, so the length gives it. An odd last byte is left unread.
    const int n = in.GetLength() / 2;
    m_values.reserve(n);
    for (int i = 0; i < n; i++)
        m_values.push_back(ftReadShort(in));
}

ftIndexToLocationTable::ftIndexToLocationTable(pdfFontData* font, ftTableDirectoryEntry* entry)
    : ftOpenTypeFontTable(u"loca", font, entry), m_bShort(false), m_nCount(0)
{
    if (!entry) return; // the rebuilt table fills itself
    if (!font || !font->head) zApiThrowMemoryException();
    // The short form stores half of each offset in a word: 0x0100 stands for byte 512. The long
    // form stores the offset itself. That is why "head" has to be parsed first.
    m_bShort = font->head->indexToLocFormat == 0;
    pdfReadStream& in = ftBegin(entry);
    m_nCount = m_bShort ? in.GetLength() / 2 : in.GetLength() / 4;
    m_offsets.reserve(m_nCount);
    for (int i = 0; i < m_nCount; i++)
        m_offsets.push_back(m_bShort ? (DWORD)in.ReadUInt16() * 2 : in.ReadUInt32());
}

// An index outside the table gives 0, which is also a real offset, so callers cannot tell the two
// apart by the result.
DWORD ftIndexToLocationTable::GetOffset(int index) const
{
    return index >= 0 && index < (int)m_offsets.size() ? m_offsets[index] : 0;
}

ftGlyphDataTable::ftGlyphDataTable(pdfFontData* font, ftTableDirectoryEntry* entry)
    : ftOpenTypeFontTable(u"glyf", font, entry), m_pData(nullptr)
{
}

ftGlyphDataTable::~ftGlyphDataTable()
{
    // The buffer is released with free, so whoever fills m_pData must allocate it with malloc.
    free(m_pData);
}

// A glyph's size is the distance to the next offset, so the last usable glyph is one less than the
// number of offsets. Offsets 100 and 148 give 48 bytes, and 100 and 100 give 0, an empty glyph
// such as a space.
int ftGlyphDataTable::GetGlyphLength(int glyph) const
{
    // Fetched at each call because CreateTables makes "glyf" before "loca", so the pointer is
    // still null while this object is constructed.
    const ftIndexToLocationTable* loca = m_pFont ? m_pFont->loca : nullptr;
    if (!loca || !m_pEntry || glyph < 0 || glyph + 1 >= (int)loca->m_offsets.size()) return 0;
    const DWORD from = loca->m_offsets[glyph];
    const DWORD to = loca->m_offsets[glyph + 1];
    // Offsets that run backwards or past the table count as no data. GetGlyphData relies on this
    // for its range: together with the entry's own bounds check it keeps the glyph inside the font
    // bytes.
    if (to <= from || to > m_pEntry->m_length) return 0;
    return (int)(to - from);
}

const BYTE* ftGlyphDataTable::GetGlyphData(int glyph, int& length) const
{
    length = GetGlyphLength(glyph);
    if (length <= 0 || !m_pFont) return nullptr;
    // Points into the font's own buffer, so the caller must not free it or use it after the
    // pdfFontData is cleared.
    return m_pFont->GetFontBytes() + m_pEntry->m_offset + m_pFont->loca->m_offsets[glyph];
}

// ---------------------------------------------------------------- the font program

pdfFontData::pdfFontData(const eg_gi::eg_win_font* font)
{
    // A null font leaves the object empty instead of raising. A font the platform cannot deliver
    // does the same, so callers must be ready for null tables.
    if (font) LoadFromPlatform(font->get_logfont());
}

pdfFontData::pdfFontData(const LOGFONTW& logfont)
{
    LoadFromPlatform(logfont);
}

pdfFontData::pdfFontData(const void* bytes, int size, int start)
{
    if (!bytes || size <= 0) return;
    // Parse takes the buffer over and Clear releases it with free, so the copy has to come from
    // malloc. The caller's bytes may go away afterwards.
    BYTE* copy = (BYTE*)malloc((size_t)size);
    if (!copy) zApiThrowMemoryException();
    memcpy(copy, bytes, (size_t)size);
    Parse(copy, size, start);
}

pdfFontData::~pdfFontData()
{
    Clear();
}

// Tables go first, then the entries whose readers they point into, then the bytes under both. The
// pointers are reset so that a second call does nothing.
void pdfFontData::Clear()
{
    delete cmap;
    delete head;
    delete hhea;
    delete hmtx;
    delete maxp;
    delete name;
    delete os2;
    delete post;
    delete cvt;
    delete fpgm;
    delete glyf;
    delete loca;
    delete prep;
    delete GSUB;
    cmap = nullptr;
    head = nullptr;
    hhea = nullptr;
    hmtx = nullptr;
    maxp = nullptr;
    name = nullptr;
    os2 = nullptr;
    post = nullptr;
    cvt = nullptr;
    fpgm = nullptr;
    glyf = nullptr;
    loca = nullptr;
    prep = nullptr;
    GSUB = nullptr;
    for (auto& entry : m_directory)
        delete entry.second;
    m_directory.clear();
    free(m_pFontBytes);
    m_pFontBytes = nullptr;
    m_nFontSize = 0;
}

void pdfFontData::LoadFromPlatform(const LOGFONTW& logfont)
{
    HFONT font = CreateFontIndirectW(&logfont);
    if (!font) return;
    BYTE* bytes = nullptr;
    int size = 0;
    int start = 0;
    {
        // The device context lives in this inner block so that it is gone before the font is
        // deleted.
        eg_gui::GWindowDC dc;
        HDC hdc = dc.GetSafeHdc();
        HGDIOBJ old = SelectObject(hdc, font);
        // A null buffer asks for the size. Failure is GDI_ERROR, which becomes -1 as an int, so
        // the collection size is negative for a font that is not in a collection.
        const int alone = (int)GetFontData(hdc, 0, 0, nullptr, 0);
        const int collection = (int)GetFontData(hdc, kFtCollectionTag, 0, nullptr, 0);
        if (alone > 0)
        {
            // A face of a collection: its table offsets count from the collection's start.
            const bool whole = alone < collection;
            const int want = whole ? collection : alone;
            bytes = (BYTE*)malloc((size_t)want);
            if (bytes)
            {
                const DWORD got = GetFontData(hdc, whole ? kFtCollectionTag : 0, 0, bytes, (DWORD)want);
                if (got != GDI_ERROR && (int)got <= want)
                {
                    size = (int)got;
                    // The face's size runs from its header to the end of the file, so the
                    // difference is where that header begins: 9000 for the collection and 8900 for
                    // the face give 100.
                    start = whole ? collection - alone : 0;
                }
            }
        }
        // A font selected into a device context cannot be deleted properly, so the old one goes
        // back first.
        SelectObject(hdc, old);
    }
    DeleteObject(font);
    // Covers a failed allocation as well as a failed read. The object then stays empty and nothing
    // is thrown.
    if (size <= 0)
    {
        free(bytes);
        return;
    }
    // Ownership of the buffer passes here, also when parsing fails, so it must not be freed after
    // this call.
    Parse(bytes, size, start);
}

void pdfFontData::Parse(BYTE* bytes, int size, int start)
{
    // Stored before anything can throw, so that Clear in the handler frees the buffer.
    m_pFontBytes = bytes;
    m_nFontSize = size;
    try
    {
        // The reader spans the whole file and not just the face, because table offsets count from
        // the file's start even when the face's header lies further in.
        pdfReadStream in(bytes, size, 0);
        if (start < 0 || start > size) zApiThrowMemoryException();
        in.Skip(start);
        m_sfntVersion = in.ReadUInt32();
        if (m_sfntVersion == 0x4F54544F) // "OTTO"
            m_nKind = 0;
        else if (m_sfntVersion == 0x00010000)
            m_nKind = 1;
        else
        {
            m_nKind = 2;
            // Refusals are thrown as ints: 2 for an unknown version, 3 for a bitmap-only font and
            // 4 for a missing required table. Damaged bytes raise the memory exception instead, so
            // a caller has to expect both kinds.
            throw 2;
        }
        m_numTables = in.ReadUInt16();
        m_searchRange = in.ReadUInt16();
        m_entrySelector = in.ReadUInt16();
        m_rangeShift = in.ReadUInt16();
        for (int i = 0; i < m_numTables; i++)
        {
            zwstr tag;
            in.ReadTag(tag);
            const DWORD checksum = in.ReadUInt32();
            const DWORD offset = in.ReadUInt32();
            const DWORD length = in.ReadUInt32();
            auto* entry = new ftTableDirectoryEntry(tag, checksum, offset, length, bytes, size);
            std::u16string key(tag.GetString(), (size_t)tag.GetLength());
            auto found = m_directory.find(key);
            // When a tag occurs twice the later record wins, and the earlier entry is freed before
            // its pointer is overwritten.
            if (found != m_directory.end())
            {
                delete found->second;
                found->second = entry;
            }
            else
                m_directory[key] = entry;
        }
        // Run after the directory is complete, since tables may be listed in any order and are
        // looked up by tag.
        CreateTables();
    }
    catch (...)
    {
        // This frees everything when the call comes from a constructor, because the destructor
        // will not run. It includes tables already made by CreateTables.
        Clear();
        throw;
    }
}

// The tag must match with its padding: "cvt " is found only with its trailing space. Null means
// that the font lacks the table.
ftTableDirectoryEntry* pdfFontData::FindEntry(const WCHAR* tag) const
{
    auto found = m_directory.find(std::u16string(tag));
    return found == m_directory.end() ? nullptr : found->second;
}

void pdfFontData::CreateTables()
{
    // A bitmap-only font has no outlines to embed.
    if (FindEntry(u"bhed")) throw 3;
    for (const WCHAR* tag : kFtRequiredTables)
        if (!FindEntry(tag)) throw 4;
    // In this order: the maps read "OS/2", "hmtx" reads "hhea" and "maxp", "loca" reads "head".
    ftTableDirectoryEntry* e;
    // Each table is stored in its member at once, so that later constructors can reach it through
    // this object and Clear can free it if one of them throws.
    if ((e = FindEntry(u"name"))) name = new ftNameTable(this, e);
    if ((e = FindEntry(u"OS/2"))) os2 = new ftOS2Table(this, e);
    if ((e = FindEntry(u"cmap"))) cmap = new ftMapTable(this, e);
    if ((e = FindEntry(u"head"))) head = new ftFontHeaderTable(this, e);
    if ((e = FindEntry(u"maxp"))) maxp = new ftMaximumProfileTable(this, e);
    if ((e = FindEntry(u"hhea"))) hhea = new ftHorizontalHeaderTable(this, e);
    if ((e = FindEntry(u"hmtx"))) hmtx = new ftHorizontalMetricsTable(this, e);
    if ((e = FindEntry(u"post"))) post = new ftPostScriptTable(this, e);
    if ((e = FindEntry(u"cvt "))) cvt = new ftControlValueTable(this, e);
    if ((e = FindEntry(u"fpgm"))) fpgm = new ftFontProgram(this, e);
    // Outlines are not among the required tables: an "OTTO" font usually keeps them in another
    // table, and glyf and loca then stay null.
    if ((e = FindEntry(u"glyf"))) glyf = new ftGlyphDataTable(this, e);
    if ((e = FindEntry(u"loca"))) loca = new ftIndexToLocationTable(this, e);
    if ((e = FindEntry(u"GSUB"))) GSUB = new ftGlyphSubstitutionTable(this, e);
    if ((e = FindEntry(u"prep"))) prep = new ftControlValueProgram(this, e);
}
} // namespace eg_pdf
