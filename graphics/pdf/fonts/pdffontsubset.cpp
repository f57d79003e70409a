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

// Nested composites deeper than this are left as they are: real fonts nest two or three levels,
// and a loop of components in a damaged font must end.
const int kMaxComponentDepth = 16;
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

void ftOpenTypeFontWriter::Reserve(int n)
{
    if (n < 0) zApiThrowMemoryException();
    if (n > m_nSize) m_nSize = n;
    if (n <= m_nCapacity) return;
    const INT64 capacity = ((INT64)n / m_nStep + 1) * m_nStep;
    if (capacity > 0x7FFFFFFF) zApiThrowMemoryException();
    BYTE* bigger = (BYTE*)malloc((size_t)capacity);
    if (!bigger) zApiThrowMemoryException();
    if (m_pBuffer && m_nCapacity > 0) memcpy(bigger, m_pBuffer, (size_t)m_nCapacity);
    free(m_pBuffer);
    m_pBuffer = bigger;
    m_nCapacity = (int)capacity;
}

void ftOpenTypeFontWriter::Seek(int position)
{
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
    for (int i = 0; i < 4; i++)
        m_pBuffer[m_nPosition++] = (BYTE)(i < n ? text[i] : u' ');
}

void ftOpenTypeFontWriter::WriteBytes(const BYTE* source, int offset, int count)
{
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
    delete m_pEntry;
}

void ftRefFontTable::Write(ftOpenTypeFontWriter& writer)
{
    // The source entry's extent was checked against the font bytes when the font was read.
    writer.WriteBytes(m_pFont->GetFontBytes(), (int)m_pEntry->m_offset, (int)m_pEntry->m_length);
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
    m_pEntry->m_length = (DWORD)length;
    const DWORD padded = m_pEntry->GetPaddedLength();
    free(m_pData);
    m_pData = padded > 0 ? (BYTE*)calloc(padded, 1) : nullptr;
    if (padded > 0 && !m_pData) zApiThrowMemoryException();
}

void ftGlyphDataTableEx::Prepare()
{
    m_pEntry->m_offset = 0;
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
    m_pEntry = new ftTableDirectoryEntry(u"loca", 0, 0, 0);
    m_bShort = shortFormat;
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
    m_pEntry->m_length = (DWORD)m_offsets.size() * (m_bShort ? 2 : 4);
    m_bytes.assign(m_pEntry->GetPaddedLength(), '\0');
    size_t at = 0;
    for (DWORD offset : m_offsets)
    {
        if (m_bShort)
        {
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

pdfFontSubSet::pdfFontSubSet(pdfFontData* source, std::map<int, int>& glyphs, bool withoutCmap) : m_pSource(source)
{
    try
    {
        if (source && source->glyf && source->loca && source->maxp)
        {
            AddComponents(glyphs);
            RebuildGlyphs(glyphs);
        }
        ChooseTables(withoutCmap);
        Assemble();
    }
    catch (...)
    {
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

void pdfFontSubSet::AddComponents(std::map<int, int>& glyphs)
{
    const int numGlyphs = m_pSource->maxp->numGlyphs;
    std::deque<std::pair<int, int>> pending; // glyph, depth
    for (const auto& entry : glyphs)
        pending.emplace_back(entry.first, 0);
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
            if ((short)in.ReadUInt16() >= 0) continue; // a simple glyph
            in.Skip(8);
            for (;;)
            {
                const WORD flags = in.ReadUInt16();
                const int component = in.ReadUInt16();
                if (component < numGlyphs && !glyphs.count(component))
                {
                    glyphs[component] = 0;
                    if (depth + 1 < kMaxComponentDepth) pending.emplace_back(component, depth + 1);
                }
                if (!(flags & MORE_COMPONENTS)) break;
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

void pdfFontSubSet::RebuildGlyphs(const std::map<int, int>& glyphs)
{
    const int numGlyphs = m_pSource->maxp->numGlyphs;
    m_pLoca = new ftIndexToLocationTableEx(m_pSource->loca->m_bShort, numGlyphs + 1);
    m_tables[u"loca"] = m_pLoca;
    m_pGlyf = new ftGlyphDataTableEx();
    m_tables[u"glyf"] = m_pGlyf;
    m_pLoca->SetFont(m_pSource);
    m_pGlyf->SetFont(m_pSource);

    std::vector<int> used; // ascending: the map is ordered
    INT64 total = 0;
    for (const auto& entry : glyphs)
        if (entry.first >= 0 && entry.first < numGlyphs)
        {
            used.push_back(entry.first);
            total += m_pSource->glyf->GetGlyphLength(entry.first);
        }
    if (total > 0x7FFFFFF0) zApiThrowMemoryException();
    if (((total + 3) & ~3) <= 0) return;
    m_pGlyf->Allocate((int)total);
    DWORD at = 0;
    size_t cursor = 0;
    for (int j = 0; j < numGlyphs; j++)
    {
        m_pLoca->m_offsets[j] = at;
        if (cursor < used.size() && used[cursor] == j)
        {
            int length = 0;
            const BYTE* data = m_pSource->glyf->GetGlyphData(j, length);
            if (data) memcpy(m_pGlyf->m_pData + at, data, (size_t)length);
            at += (DWORD)length;
            cursor++;
        }
    }
    m_pLoca->m_offsets[numGlyphs] = at;
}

void pdfFontSubSet::ChooseTables(bool withoutCmap)
{
    if (!m_pSource) return;
    const WCHAR* const order[] = {u"cmap", u"cvt ", u"fpgm", u"glyf", u"head", u"hhea",
                                  u"hmtx", u"loca", u"maxp", u"prep"};
    for (const WCHAR* tag : order)
    {
        std::u16string key(tag);
        if (key == u"cmap" && withoutCmap) continue;
        if (m_tables.count(key)) continue; // rebuilt
        if (key == u"glyf" || key == u"loca") continue; // not subset: without the other, neither is any use
        const ftTableDirectoryEntry* entry = m_pSource->FindEntry(tag);
        if (entry) m_tables[key] = new ftRefFontTable(m_pSource, *entry);
    }
}

void pdfFontSubSet::Assemble()
{
    ftOpenTypeFontWriter writer(1024);
    const int n = (int)m_tables.size();
    int selector = 0;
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
        table->Prepare();
        writer.Seek(data);
        table->Write(writer);
        table->GetEntry()->m_offset = (DWORD)data;
        data = writer.GetPosition();
        writer.Seek(12 + 16 * i);
        table->GetEntry()->WriteEntry(writer);
        i++;
    }
    m_pData = writer.Detach(m_nSize);
}
} // namespace eg_pdf
