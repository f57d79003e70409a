#pragma once
// A TrueType subset for embedding: a complete font file holding the outlines of the glyphs a
// document uses. Glyph indices are kept, unused glyphs become empty and the font ends at the
// highest glyph used: "glyf", "loca", "hmtx", "hhea" and "maxp" are rebuilt, "head" is copied.
// Hinting ("cvt ", "fpgm", "prep" and each glyph's instructions) is kept only when asked for:
// a PDF reader scales outlines without it.
#include "base/znocopy.h"
#include "base/zstring.h"
#include "graphics/pdf/fonts/pdffontdata.h"

#include <wintypes.h>

#include <map>
#include <string>

namespace eg_pdf
{
// A growable big-endian byte buffer for a font file.
class ftOpenTypeFontWriter
{
public:
    explicit ftOpenTypeFontWriter(int step);
    virtual ~ftOpenTypeFontWriter();
    Z_NO_COPY(ftOpenTypeFontWriter);

    // Room for n bytes from the start; new bytes are not cleared.
    void Reserve(int n);
    void Seek(int position);
    int GetPosition() const { return m_nPosition; }
    int GetSize() const { return m_nSize; }
    const BYTE* GetBuffer() const { return m_pBuffer; }
    void WriteUShort(WORD value);
    void WriteULong(DWORD value);
    // The low byte of each of the tag's four characters.
    void WriteTag(const zwstr& tag);
    // Nothing when count is not positive.
    void WriteBytes(const BYTE* source, int offset, int count);
    // Version, numTables, searchRange, entrySelector, rangeShift.
    void WriteOffsetTable(DWORD version, WORD numTables, WORD searchRange, WORD entrySelector, WORD rangeShift);
    // The buffer (from malloc) and its size go to the caller; the writer is empty afterwards.
    BYTE* Detach(int& size);

private:
    int m_nStep;
    int m_nCapacity;
    int m_nPosition;
    int m_nSize;
    BYTE* m_pBuffer;
};

// A table copied from the source font as it stands.
class ftRefFontTable : public ftOpenTypeFontTable
{
public:
    ftRefFontTable(pdfFontData* source, const ftTableDirectoryEntry& entry);
    ~ftRefFontTable() override;
    void Write(ftOpenTypeFontWriter& writer) override;
};

// A table whose bytes were built here.
class ftBuiltFontTable : public ftOpenTypeFontTable
{
public:
    ftBuiltFontTable(const WCHAR* tag, std::string bytes);
    ~ftBuiltFontTable() override;
    void Write(ftOpenTypeFontWriter& writer) override;
    void Prepare() override;

    std::string m_bytes; // unpadded
};

// The rebuilt "glyf": the used glyphs' outlines, each at its new offset.
class ftGlyphDataTableEx : public ftGlyphDataTable
{
public:
    ftGlyphDataTableEx();
    ~ftGlyphDataTableEx() override;
    void Write(ftOpenTypeFontWriter& writer) override;
    void Prepare() override;
    // A zeroed buffer of the padded length.
    void Allocate(int length);
};

// The rebuilt "loca" over the rebuilt "glyf".
class ftIndexToLocationTableEx : public ftIndexToLocationTable
{
public:
    ftIndexToLocationTableEx(bool shortFormat, int offsets);
    ~ftIndexToLocationTableEx() override;
    void Write(ftOpenTypeFontWriter& writer) override;
    void Prepare() override;

    std::string m_bytes; // serialized, padded
};

class pdfFontSubSet
{
public:
    // Builds the subset at once. glyphs holds the used glyph indices as keys; glyph 0 and the
    // components of composite glyphs are added to it.
    pdfFontSubSet(pdfFontData* source, std::map<int, int>& glyphs, bool withoutCmap, bool withHinting = false);
    virtual ~pdfFontSubSet();
    Z_NO_COPY(pdfFontSubSet);

    const BYTE* GetData() const { return m_pData; }
    int GetSize() const { return m_nSize; }

    DWORD m_sfntVersion = 0x00010000;
    WORD m_numTables = 0;
    WORD m_searchRange = 0;
    WORD m_entrySelector = 0;
    WORD m_rangeShift = 0;

private:
    void AddComponents(std::map<int, int>& glyphs);
    void RebuildGlyphs(const std::map<int, int>& glyphs, bool withHinting);
    void RebuildMetrics(const std::map<int, int>& glyphs);
    void ChooseTables(bool withoutCmap, bool withHinting);
    void Assemble();

    pdfFontData* m_pSource; // not owned
    std::map<std::u16string, ftOpenTypeFontTable*> m_tables;
    ftGlyphDataTableEx* m_pGlyf = nullptr;
    ftIndexToLocationTableEx* m_pLoca = nullptr;
    int m_nGlyphs = 0; // glyph slots of the subset: the highest used glyph and one
    BYTE* m_pData = nullptr;
    int m_nSize = 0;
};
} // namespace eg_pdf
