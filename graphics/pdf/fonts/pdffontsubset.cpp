// The font subsetter and its byte writer.
#include "graphics/pdf/fonts/pdffontsubset.h"

#include "base/zsystem.h"
#include "graphics/pdf/fonts/pdffontdata.h"
#include "graphics/pdf/pdfreadstream.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <utility>
#include <vector>

namespace eg_pdf
{
namespace
{
// Composite glyph flags.
const WORD ARG_1_AND_2_ARE_WORDS = 0x0001;
const WORD WE_HAVE_A_SCALE = 0x0008;
const WORD MORE_COMPONENTS = 0x0020;
const WORD WE_HAVE_AN_X_AND_Y_SCALE = 0x0040;
const WORD WE_HAVE_A_TWO_BY_TWO = 0x0080;
const WORD WE_HAVE_INSTRUCTIONS = 0x0100;

// Nested composites deeper than this are left as they are: real fonts nest two or three levels,
// and a loop of components in a damaged font must end.
const int kMaxComponentDepth = 16;

// Patches a big-endian word in place. A position whose two bytes do not both lie inside the string
// is ignored, so the string never grows here.
void Put16(std::string& bytes, size_t at, WORD value)
{
    if (at + 2 > bytes.size()) return;
    bytes[at] = (char)(value >> 8);
    bytes[at + 1] = (char)value;
}

// A glyph's outline without its instructions, padded to an even length (short locations count
// words). A glyph whose layout does not read as TrueType is kept as it stands.
std::string WithoutInstructions(const BYTE* data, int length)
{
    // The edits below go to this copy, while data still points into the source font, which other
    // subsets may read. Positions are taken from data and stay valid for out up to the point of
    // the cut.
    std::string out((const char*)data, (size_t)length);
    // The glyph header takes 10 bytes: the contour count and four bounding box values. A negative
    // count marks a composite glyph.
    if (length >= 10)
    {
        const short contours = (short)((data[0] << 8) | data[1]);
        if (contours >= 0)
        {
            // The header is followed by one end point word per contour, then the instruction
            // count. With 2 contours the count lies at 14, and 30 bytes of instructions occupy 16
            // to 45.
            const size_t at = 10 + 2 * (size_t)contours; // instructionLength
            if (at + 2 <= (size_t)length)
            {
                const size_t count = (size_t)((data[at] << 8) | data[at + 1]);
                if (at + 2 + count <= (size_t)length)
                {
                    // The count word itself stays and becomes zero, since readers expect it there.
                    // The point flags then follow it directly.
                    out.erase(at + 2, count);
                    Put16(out, at, 0);
                }
            }
        }
        else
        {
            // The components run to the one without MORE_COMPONENTS; instructions follow it.
            size_t at = 10;
            for (;;)
            {
                if (at + 4 > (size_t)length) break;
                const WORD flags = (WORD)((data[at] << 8) | data[at + 1]);
                // A component is a flag word and a glyph number, then two arguments as words or
                // bytes, then an optional scale, x and y scale or two-by-two matrix. Flags 0x0021
                // mean word arguments and more to come: 8 bytes in all.
                size_t next = at + 4 + (flags & ARG_1_AND_2_ARE_WORDS ? 4 : 2);
                if (flags & WE_HAVE_A_SCALE)
                    next += 2;
                else if (flags & WE_HAVE_AN_X_AND_Y_SCALE)
                    next += 4;
                if (flags & WE_HAVE_A_TWO_BY_TWO) next += 8;
                if (next > (size_t)length) break;
                if (!(flags & MORE_COMPONENTS))
                {
                    if (flags & WE_HAVE_INSTRUCTIONS)
                    {
                        // Both steps belong together: with the flag left set, a reader would look
                        // for an instruction count past the cut.
                        Put16(out, at, (WORD)(flags & ~WE_HAVE_INSTRUCTIONS));
                        out.resize(next);
                    }
                    break;
                }
                at = next;
            }
        }
    }
    // A 27-byte outline becomes 28, so the next one starts at an even offset and halving it in
    // "loca" loses nothing.
    if (out.size() % 2) out.push_back('\0');
    return out;
}
} // namespace

// ---------------------------------------------------------------- writer

ftOpenTypeFontWriter::ftOpenTypeFontWriter(int step)
    : m_nStep(step > 0 ? step : 1024), m_nCapacity(0), m_nPosition(0), m_nSize(0), m_pBuffer(nullptr)
{
    m_pBuffer = (BYTE*)malloc((size_t)m_nStep);
    if (!m_pBuffer) zApiThrowMemoryException();
    m_nCapacity = m_nStep;
}

ftOpenTypeFontWriter::~ftOpenTypeFontWriter()
{
    free(m_pBuffer);
}

// Makes room for n bytes in all, not n more, and raises m_nSize to n. The size is thus the
// furthest point reached: seeking back to fill in the directory does not shrink it.
void ftOpenTypeFontWriter::Reserve(int n)
{
    if (n < 0) zApiThrowMemoryException();
    if (n > m_nSize) m_nSize = n;
    if (n <= m_nCapacity) return;
    // Rounds up to whole steps and adds a step when n is already a multiple: with a step of 1024,
    // 1025 gives 2048 and 2048 gives 3072. The 64-bit arithmetic keeps the sum from wrapping
    // before the limit check.
    const INT64 capacity = ((INT64)n / m_nStep + 1) * m_nStep;
    if (capacity > 0x7FFFFFFF) zApiThrowMemoryException();
    BYTE* bigger = (BYTE*)malloc((size_t)capacity);
    if (!bigger) zApiThrowMemoryException();
    // Copies by the old capacity because m_nSize already holds the new size, which would read past
    // the end of the old block.
    if (m_pBuffer && m_nCapacity > 0) memcpy(bigger, m_pBuffer, (size_t)m_nCapacity);
    free(m_pBuffer);
    m_pBuffer = bigger;
    m_nCapacity = (int)capacity;
}

void ftOpenTypeFontWriter::Seek(int position)
{
    // Seeking forward counts as writing: the skipped bytes join the size but are not cleared, so
    // they must be filled in later, as Assemble does with the directory.
    Reserve(position);
    m_nPosition = position;
}

void ftOpenTypeFontWriter::WriteUShort(WORD value)
{
    Reserve(m_nPosition + 2);
    m_pBuffer[m_nPosition++] = (BYTE)(value >> 8);
    m_pBuffer[m_nPosition++] = (BYTE)value;
}

void ftOpenTypeFontWriter::WriteULong(DWORD value)
{
    Reserve(m_nPosition + 4);
    for (int shift = 24; shift >= 0; shift -= 8)
        m_pBuffer[m_nPosition++] = (BYTE)(value >> shift);
}

void ftOpenTypeFontWriter::WriteTag(const zwstr& tag)
{
    Reserve(m_nPosition + 4);
    const WCHAR* text = tag.GetString();
    const int n = tag.GetLength();
    // Short tags are filled with spaces to the four bytes a directory entry needs.
    for (int i = 0; i < 4; i++)
        m_pBuffer[m_nPosition++] = (BYTE)(i < n ? text[i] : u' ');
}

void ftOpenTypeFontWriter::WriteBytes(const BYTE* source, int offset, int count)
{
    // Empty tables come through here with a count of zero and leave the position as it is.
    if (count <= 0 || !source) return;
    Reserve(m_nPosition + count);
    memcpy(m_pBuffer + m_nPosition, source + offset, (size_t)count);
    m_nPosition += count;
}

void ftOpenTypeFontWriter::WriteOffsetTable(DWORD version, WORD numTables, WORD searchRange, WORD entrySelector,
                                            WORD rangeShift)
{
    WriteULong(version);
    WriteUShort(numTables);
    WriteUShort(searchRange);
    WriteUShort(entrySelector);
    WriteUShort(rangeShift);
}

// The caller takes over the block and must release it with free, since it came from malloc. The
// writer is left empty with a null buffer, so its destructor frees nothing of the caller's.
BYTE* ftOpenTypeFontWriter::Detach(int& size)
{
    BYTE* bytes = m_pBuffer;
    size = m_nSize;
    m_pBuffer = nullptr;
    m_nCapacity = m_nPosition = m_nSize = 0;
    return bytes;
}

// ---------------------------------------------------------------- tables of the subset

ftRefFontTable::ftRefFontTable(pdfFontData* source, const ftTableDirectoryEntry& entry)
    : ftOpenTypeFontTable(entry.m_tag.GetString(), source,
                          new ftTableDirectoryEntry(entry.m_tag, entry.m_checksum, entry.m_offset, entry.m_length))
{
}

ftRefFontTable::~ftRefFontTable()
{
    // The base class leaves the entry alone because a parsed font's directory owns it. This table
    // has its own copy, which lets Assemble change the offset without touching the source font.
    delete m_pEntry;
}

// m_offset must still be the position in the source font here. Assemble replaces it with the
// position in the subset afterwards, so a table can be written just once.
void ftRefFontTable::Write(ftOpenTypeFontWriter& writer)
{
    // The source entry's extent was checked against the font bytes when the font was read.
    writer.WriteBytes(m_pFont->GetFontBytes(), (int)m_pEntry->m_offset, (int)m_pEntry->m_length);
    // Tables start at multiples of four: a length of 5 is followed by three zeros. The directory
    // keeps the real length.
    for (DWORD i = m_pEntry->m_length; i < m_pEntry->GetPaddedLength(); i++)
        writer.WriteBytes((const BYTE*)"\0", 0, 1);
}

ftBuiltFontTable::ftBuiltFontTable(const WCHAR* tag, std::string bytes)
    : ftOpenTypeFontTable(tag, nullptr, new ftTableDirectoryEntry(tag, 0, 0, 0)), m_bytes(std::move(bytes))
{
}

ftBuiltFontTable::~ftBuiltFontTable()
{
    delete m_pEntry;
}

void ftBuiltFontTable::Prepare()
{
    m_pEntry->m_offset = 0;
    m_pEntry->m_length = (DWORD)m_bytes.size();
    // The checksum counts the padding as zeros. Padding a copy keeps m_bytes at the real length,
    // which Write relies on.
    std::string padded = m_bytes;
    padded.resize(m_pEntry->GetPaddedLength(), '\0');
    m_pEntry->m_checksum = CalcTableChecksum((const BYTE*)padded.data(), (int)padded.size());
}

void ftBuiltFontTable::Write(ftOpenTypeFontWriter& writer)
{
    writer.WriteBytes((const BYTE*)m_bytes.data(), 0, (int)m_bytes.size());
    for (DWORD i = m_pEntry->m_length; i < m_pEntry->GetPaddedLength(); i++)
        writer.WriteBytes((const BYTE*)"\0", 0, 1);
}

ftGlyphDataTableEx::ftGlyphDataTableEx() : ftGlyphDataTable(nullptr, new ftTableDirectoryEntry(u"glyf", 0, 0, 0))
{
}

ftGlyphDataTableEx::~ftGlyphDataTableEx()
{
    delete m_pEntry;
}

void ftGlyphDataTableEx::Allocate(int length)
{
    // The entry keeps the unpadded length while the buffer is allocated and zeroed to the padded
    // one. Checksum and Write can therefore run over whole words without separate padding.
    m_pEntry->m_length = (DWORD)length;
    const DWORD padded = m_pEntry->GetPaddedLength();
    free(m_pData);
    m_pData = padded > 0 ? (BYTE*)calloc(padded, 1) : nullptr;
    if (padded > 0 && !m_pData) zApiThrowMemoryException();
}

void ftGlyphDataTableEx::Prepare()
{
    m_pEntry->m_offset = 0;
    // A subset in which all glyphs are empty never calls Allocate and gets a zero-length table
    // with checksum 0.
    m_pEntry->m_checksum = m_pEntry->m_length > 0 && m_pData
                               ? CalcTableChecksum(m_pData, (int)m_pEntry->GetPaddedLength())
                               : 0;
}

void ftGlyphDataTableEx::Write(ftOpenTypeFontWriter& writer)
{
    if (m_pData) writer.WriteBytes(m_pData, 0, (int)m_pEntry->GetPaddedLength());
}

ftIndexToLocationTableEx::ftIndexToLocationTableEx(bool shortFormat, int offsets)
    : ftIndexToLocationTable(nullptr, nullptr)
{
    // The base is built without an entry to read, so this table makes its own and frees it in its
    // destructor.
    m_pEntry = new ftTableDirectoryEntry(u"loca", 0, 0, 0);
    m_bShort = shortFormat;
    // With all offsets zero each glyph is empty, which is already the right table when no outline
    // is written.
    m_offsets.assign((size_t)offsets, 0);
    m_nCount = offsets;
}

ftIndexToLocationTableEx::~ftIndexToLocationTableEx()
{
    delete m_pEntry;
}

void ftIndexToLocationTableEx::Prepare()
{
    m_pEntry->m_offset = 0;
    // Five short offsets take 10 bytes, and the buffer below is padded to 12. Write copies this
    // buffer, so Prepare must run first.
    m_pEntry->m_length = (DWORD)m_offsets.size() * (m_bShort ? 2 : 4);
    m_bytes.assign(m_pEntry->GetPaddedLength(), '\0');
    size_t at = 0;
    for (DWORD offset : m_offsets)
    {
        if (m_bShort)
        {
            // The short format stores half the byte offset: 300 is written as 150. This needs even
            // offsets.
            const WORD half = (WORD)(offset / 2);
            m_bytes[at++] = (char)(half >> 8);
            m_bytes[at++] = (char)half;
        }
        else
            for (int shift = 24; shift >= 0; shift -= 8)
                m_bytes[at++] = (char)(offset >> shift);
    }
    m_pEntry->m_checksum = CalcTableChecksum((const BYTE*)m_bytes.data(), (int)m_bytes.size());
}

void ftIndexToLocationTableEx::Write(ftOpenTypeFontWriter& writer)
{
    writer.WriteBytes((const BYTE*)m_bytes.data(), 0, (int)m_bytes.size());
}

// ---------------------------------------------------------------- the subset

pdfFontSubSet::pdfFontSubSet(pdfFontData* source, std::map<int, int>& glyphs, bool withoutCmap, bool withHinting)
    : m_pSource(source)
{
    try
    {
        // The order matters: components must be in the set before the outlines are copied, and
        // RebuildGlyphs sets the glyph count that RebuildMetrics uses. ChooseTables then adds
        // source tables for what was not rebuilt.
        if (source && source->glyf && source->loca && source->maxp)
        {
            AddComponents(glyphs);
            RebuildGlyphs(glyphs, withHinting);
            RebuildMetrics(glyphs);
        }
        ChooseTables(withoutCmap, withHinting);
        Assemble();
    }
    catch (...)
    {
        // The destructor does not run after a throw in the constructor, so the tables made so far
        // are freed here.
        for (auto& table : m_tables)
            delete table.second;
        m_tables.clear();
        free(m_pData);
        throw;
    }
}

pdfFontSubSet::~pdfFontSubSet()
{
    for (auto& table : m_tables)
        delete table.second;
    free(m_pData);
}

// A composite glyph draws other glyphs by number, and without them it would show gaps. They are
// added to the caller's map, which therefore holds the full set of glyphs afterwards.
void pdfFontSubSet::AddComponents(std::map<int, int>& glyphs)
{
    const int numGlyphs = m_pSource->maxp->numGlyphs;
    std::deque<std::pair<int, int>> pending; // glyph, depth
    // The queue is filled from the map before the loop adds to it. Later entries are queued as
    // they are found, each with its nesting depth.
    for (const auto& entry : glyphs)
        pending.emplace_back(entry.first, 0);
    // Glyph 0 is what a reader shows for a missing character, so it belongs in the subset even
    // when no text uses it.
    glyphs[0] = 0;
    while (!pending.empty())
    {
        const auto [glyph, depth] = pending.front();
        pending.pop_front();
        int length = 0;
        const BYTE* data = glyph < numGlyphs ? m_pSource->glyf->GetGlyphData(glyph, length) : nullptr;
        if (!data) continue;
        pdfReadStream in(data, length, 0);
        try
        {
            // The first word is the contour count; zero or more means there are no components to
            // follow.
            if ((short)in.ReadUInt16() >= 0) continue; // a simple glyph
            in.Skip(8);
            for (;;)
            {
                const WORD flags = in.ReadUInt16();
                const int component = in.ReadUInt16();
                // Entering a glyph in the map before queuing it means it is queued at most once,
                // so components that refer to each other cannot loop. Numbers the font does not
                // have are passed over.
                if (component < numGlyphs && !glyphs.count(component))
                {
                    glyphs[component] = 0;
                    // At the depth limit the component itself is kept, but its own components are
                    // not looked up.
                    if (depth + 1 < kMaxComponentDepth) pending.emplace_back(component, depth + 1);
                }
                if (!(flags & MORE_COMPONENTS)) break;
                // The same record layout as in WithoutInstructions; here the flag word and glyph
                // number are already read.
                int skip = flags & ARG_1_AND_2_ARE_WORDS ? 4 : 2;
                if (flags & WE_HAVE_A_SCALE)
                    skip += 2;
                else if (flags & WE_HAVE_AN_X_AND_Y_SCALE)
                    skip += 4;
                if (flags & WE_HAVE_A_TWO_BY_TWO) skip += 8;
                in.Skip(skip);
            }
        }
        catch (int)
        {
            // A composite cut short keeps the components read before its end.
        }
    }
}

// Glyphs keep their numbers, so text and composites need no renumbering. The tables run to the
// highest glyph used and the gaps are empty: glyphs 0, 3 and 36 give 37 slots.
void pdfFontSubSet::RebuildGlyphs(const std::map<int, int>& glyphs, bool withHinting)
{
    const int numGlyphs = m_pSource->maxp->numGlyphs;
    std::vector<int> used; // ascending: the map is ordered
    for (const auto& entry : glyphs)
        if (entry.first >= 0 && entry.first < numGlyphs) used.push_back(entry.first);
    // Glyph 0 is always there, so a font with glyphs keeps at least one slot.
    m_nGlyphs = used.empty() ? std::min(numGlyphs, 1) : used.back() + 1;
    // One offset more than glyphs: a glyph's length is the distance to the next offset, and the
    // last glyph needs an end too.
    m_pLoca = new ftIndexToLocationTableEx(m_pSource->loca->m_bShort, m_nGlyphs + 1);
    // Entered in the map at once, so the constructor's cleanup finds it if a later step throws.
    m_tables[u"loca"] = m_pLoca;
    m_pGlyf = new ftGlyphDataTableEx();
    m_tables[u"glyf"] = m_pGlyf;
    m_pLoca->SetFont(m_pSource);
    m_pGlyf->SetFont(m_pSource);

    // Outlines are collected first because removing instructions changes their lengths, and the
    // total must be known before the table is allocated.
    std::vector<std::string> outlines;
    outlines.reserve(used.size());
    INT64 total = 0;
    for (int g : used)
    {
        int length = 0;
        const BYTE* data = m_pSource->glyf->GetGlyphData(g, length);
        if (!data || length <= 0)
            outlines.emplace_back();
        else if (withHinting)
            outlines.emplace_back((const char*)data, (size_t)length);
        else
            outlines.push_back(WithoutInstructions(data, length));
        total += (INT64)outlines.back().size();
    }
    // The limit leaves room for rounding up to a multiple of four within an int.
    if (total > 0x7FFFFFF0) zApiThrowMemoryException();
    if (((total + 3) & ~3) <= 0) return;
    m_pGlyf->Allocate((int)total);
    DWORD at = 0;
    size_t cursor = 0;
    for (int j = 0; j < m_nGlyphs; j++)
    {
        // Unused glyphs repeat the current offset and so have length zero. With glyphs 0 and 3 of
        // 20 and 12 bytes the offsets are 0, 20, 20, 20, 32.
        m_pLoca->m_offsets[j] = at;
        // Both lists ascend, so one cursor is enough to match slots with outlines.
        if (cursor < used.size() && used[cursor] == j)
        {
            const std::string& outline = outlines[cursor];
            if (!outline.empty()) memcpy(m_pGlyf->m_pData + at, outline.data(), outline.size());
            at += (DWORD)outline.size();
            cursor++;
        }
    }
    m_pLoca->m_offsets[m_nGlyphs] = at;
}

void pdfFontSubSet::RebuildMetrics(const std::map<int, int>& glyphs)
{
    const ftTableDirectoryEntry* hheaEntry = m_pSource->FindEntry(u"hhea");
    const ftTableDirectoryEntry* maxpEntry = m_pSource->FindEntry(u"maxp");
    const ftHorizontalMetricsTable* hmtx = m_pSource->hmtx;
    // The lengths cover the fields patched below: the metric count at bytes 34 and 35 of "hhea",
    // the glyph count at 4 and 5 of "maxp".
    if (!hheaEntry || !maxpEntry || !m_pSource->hhea || !hmtx || hheaEntry->m_length < 36 || maxpEntry->m_length < 6)
        return; // copied as they stand
    const BYTE* font = m_pSource->GetFontBytes();
    // A source with 1000 long metrics cut to 37 glyphs keeps 37 of them, 148 bytes. With 1 long
    // metric and 37 glyphs it is 4 bytes plus 36 bearings of 2, or 76.
    const int longs = std::min(hmtx->m_nLongMetrics, m_nGlyphs);
    // Metrics of glyphs left out are zero; the last long metric keeps its advance, which the
    // glyphs after it share.
    std::string metrics((size_t)longs * 4 + (size_t)(m_nGlyphs - longs) * 2, '\0');
    std::vector<int> kept;
    for (const auto& entry : glyphs)
        if (entry.first >= 0 && entry.first < m_nGlyphs) kept.push_back(entry.first);
    if (longs > 0) kept.push_back(longs - 1);
    for (int g : kept)
    {
        // A long metric is an advance and a left side bearing; later glyphs have just the bearing.
        // A glyph at or above longs occurs when longs equals the source count, so the subtraction
        // below cannot go negative. Bearings missing from the source stay zero.
        if (g < longs)
            memcpy(&metrics[(size_t)g * 4], hmtx->m_pLongMetrics + 4 * g, 4);
        else if (g - hmtx->m_nLongMetrics < hmtx->m_nLeftSideBearings)
            memcpy(&metrics[(size_t)longs * 4 + (size_t)(g - longs) * 2],
                   hmtx->m_pLeftSideBearings + 2 * (g - hmtx->m_nLongMetrics), 2);
    }
    std::string header((const char*)font + hheaEntry->m_offset, hheaEntry->m_length);
    // This count tells readers where the long metrics end, so it must match the layout of "hmtx"
    // just built.
    Put16(header, 34, (WORD)longs);
    std::string profile((const char*)font + maxpEntry->m_offset, maxpEntry->m_length);
    // The glyph count must agree with "loca", which has one entry more.
    Put16(profile, 4, (WORD)m_nGlyphs);
    m_tables[u"hmtx"] = new ftBuiltFontTable(u"hmtx", std::move(metrics));
    m_tables[u"hhea"] = new ftBuiltFontTable(u"hhea", std::move(header));
    m_tables[u"maxp"] = new ftBuiltFontTable(u"maxp", std::move(profile));
}

void pdfFontSubSet::ChooseTables(bool withoutCmap, bool withHinting)
{
    if (!m_pSource) return;
    const WCHAR* const order[] = {u"cmap", u"cvt ", u"fpgm", u"glyf", u"head", u"hhea",
                                  u"hmtx", u"loca", u"maxp", u"prep"};
    for (const WCHAR* tag : order)
    {
        std::u16string key(tag);
        if (key == u"cmap" && withoutCmap) continue;
        // These tables serve the glyph instructions, which were removed from the outlines.
        if (!withHinting && (key == u"cvt " || key == u"fpgm" || key == u"prep")) continue;
        // Replacing an entry here would lose the rebuilt table, which the map owns, and bring back
        // data for the full glyph set.
        if (m_tables.count(key)) continue; // rebuilt
        if (key == u"glyf" || key == u"loca") continue; // not subset: without the other, neither is any use
        // A table the source lacks is left out of the subset.
        const ftTableDirectoryEntry* entry = m_pSource->FindEntry(tag);
        if (entry) m_tables[key] = new ftRefFontTable(m_pSource, *entry);
    }
}

void pdfFontSubSet::Assemble()
{
    ftOpenTypeFontWriter writer(1024);
    const int n = (int)m_tables.size();
    int selector = 0;
    // Finds the largest power of two not above the table count, which the format asks for as a
    // search aid. Nine tables give selector 3, search range 128 and range shift 144 - 128 = 16.
    while (selector < 30 && (2 << selector) <= n)
        selector++;
    m_numTables = (WORD)n;
    m_entrySelector = (WORD)(n > 0 ? selector : 0);
    m_searchRange = (WORD)(16 << m_entrySelector);
    m_rangeShift = (WORD)(16 * n - m_searchRange);
    writer.Seek(0);
    writer.WriteOffsetTable(m_sfntVersion, m_numTables, m_searchRange, m_entrySelector, m_rangeShift);
    // The map orders the tags by code unit: for the tags written here that is the byte order
    // OpenType asks of the directory.
    int data = 12 + 16 * n;
    int i = 0;
    for (auto& entry : m_tables)
    {
        ftOpenTypeFontTable* table = entry.second;
        // Prepare comes first because it sets the length and checksum for the directory entry and,
        // for "loca", the bytes to write.
        table->Prepare();
        writer.Seek(data);
        table->Write(writer);
        // Set after Write, since copied tables read their source offset from this field.
        table->GetEntry()->m_offset = (DWORD)data;
        // Each table pads itself to a multiple of four, so the next one starts aligned.
        data = writer.GetPosition();
        // Goes back to the table's 16-byte slot after the 12-byte header. With nine tables the
        // data starts at 156, and slot 2 lies at 44.
        writer.Seek(12 + 16 * i);
        table->GetEntry()->WriteEntry(writer);
        i++;
    }
    // The position is back in the directory by now, but the size is the furthest byte reached, so
    // the whole font is handed over.
    m_pData = writer.Detach(m_nSize);
}
} // namespace eg_pdf
