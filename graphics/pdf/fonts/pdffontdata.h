#pragma once
// One TrueType font program held in memory, with its table directory and a reader per known table.
// The bytes come from the platform (GetFontData) and, through documents, from anywhere: they are
// outside input. Every count, offset and extent is checked against the bytes; a font that fails a
// check, lacks a table the writer reads ("head", "hhea", "hmtx", "maxp", "OS/2", "post", "cmap")
// or is no TrueType/OpenType font at all raises an int out of the constructor, and the font
// descriptor turns that into a refused font. Loca entries that run backwards or past "glyf" make
// their glyph empty rather than refusing the font: such fonts exist and draw.
#include "base/znocopy.h"
#include "base/zstring.h"
#include "graphics/pdf/pdfreadstream.h"

#include <wintypes.h>

#include <map>
#include <vector>

struct LOGFONTW;

namespace eg_gi
{
class eg_win_font;
}

namespace eg_pdf
{
class pdfFontData;
class ftOpenTypeFontWriter;

// The table checksum: the sum of the big-endian words of length bytes (a multiple of 4).
DWORD CalcTableChecksum(const BYTE* data, int length);

class ftTableDirectoryEntry
{
public:
    // A reader over the table's bytes inside the font; raises unless they lie inside it.
    ftTableDirectoryEntry(const zwstr& tag, DWORD checksum, DWORD offset, DWORD length, const BYTE* font, int fontSize);
    // An entry of a table built here, without bytes to read.
    ftTableDirectoryEntry(const zwstr& tag, DWORD checksum, DWORD offset, DWORD length);
    virtual ~ftTableDirectoryEntry();
    Z_NO_COPY(ftTableDirectoryEntry);

    DWORD GetPaddedLength() const { return (m_length + 3) & ~3u; }
    // Tag, checksum, offset and length: 16 bytes.
    void WriteEntry(ftOpenTypeFontWriter& writer) const;
    // The reader moved back to the table's first byte; null for a built table.
    pdfReadStream* Rewind() const;

    zwstr m_tag;
    DWORD m_checksum;
    DWORD m_offset;
    DWORD m_length;
    pdfReadStream* m_pReader; // owned
};

class ftOpenTypeFontTable
{
public:
    ftOpenTypeFontTable(const WCHAR* tag, pdfFontData* font, ftTableDirectoryEntry* entry)
        : m_tag(tag), m_pFont(font), m_pEntry(entry)
    {
    }
    virtual ~ftOpenTypeFontTable() = default;
    Z_NO_COPY(ftOpenTypeFontTable);

    virtual void Write(ftOpenTypeFontWriter& writer) { (void)writer; }
    virtual void Prepare() {}

    const zwstr& GetTag() const { return m_tag; }
    pdfFontData* GetFont() const { return m_pFont; }
    void SetFont(pdfFontData* font) { m_pFont = font; }
    ftTableDirectoryEntry* GetEntry() const { return m_pEntry; }

protected:
    zwstr m_tag;
    pdfFontData* m_pFont;           // not owned
    ftTableDirectoryEntry* m_pEntry; // the font's directory owns it (built tables own their own)
};

// ---------------------------------------------------------------- cmap

class ftBaseMap : public ftOpenTypeFontTable
{
public:
    // Reads length and language after the format word the map table has read.
    ftBaseMap(pdfFontData* font, ftTableDirectoryEntry* entry, pdfReadStream& in, WORD format, WORD platformID,
              WORD encodingID, WORD symbolPage);
    ~ftBaseMap() override;

    // The glyph of a table code, -1 when the code is not in the map.
    virtual int MapCode(int code) const = 0;
    // The table code of a UTF-16 code unit under this map's encoding.
    int ToTableCode(WCHAR code) const;

    WORD m_format;
    WORD m_length;
    WORD m_language;
    WORD m_platformID;
    WORD m_encodingID;
    WORD m_symbolPage;
    ftBaseMap* m_pNext; // owned: the rest of the list

protected:
    // Bytes of the subtable from its format word that the subtable may use.
    int m_nAvailable;
};

class ftMap0 : public ftBaseMap
{
public:
    ftMap0(pdfFontData* font, ftTableDirectoryEntry* entry, pdfReadStream& in, WORD platformID, WORD encodingID,
           WORD symbolPage);
    int MapCode(int code) const override;
    BYTE m_glyphs[256];
};

class ftMap2 : public ftBaseMap
{
public:
    ftMap2(pdfFontData* font, ftTableDirectoryEntry* entry, pdfReadStream& in, WORD platformID, WORD encodingID,
           WORD symbolPage);
    int MapCode(int code) const override;

    struct SubHeader
    {
        WORD firstCode;
        WORD entryCount;
        short idDelta;
        WORD idRangeOffset;
    };
    WORD m_subHeaderKeys[256]; // subheader indices
    std::vector<SubHeader> m_subHeaders;
    std::vector<WORD> m_glyphIdArray;
};

class ftMap4 : public ftBaseMap
{
public:
    ftMap4(pdfFontData* font, ftTableDirectoryEntry* entry, pdfReadStream& in, WORD platformID, WORD encodingID,
           WORD symbolPage);
    int MapCode(int code) const override;

    WORD m_segCountX2;
    WORD m_searchRange;
    WORD m_entrySelector;
    WORD m_rangeShift;
    std::vector<WORD> m_endCode;
    std::vector<WORD> m_startCode;
    std::vector<WORD> m_idDelta;
    std::vector<WORD> m_idRangeOffset;
    std::vector<WORD> m_glyphIdArray;
    // The ends rise, as the format asks: a code's segment is found by halving.
    bool m_bSortedEnds = false;
};

class ftMapTable : public ftOpenTypeFontTable
{
public:
    ftMapTable(pdfFontData* font, ftTableDirectoryEntry* entry);
    ~ftMapTable() override;

    // The glyph of a UTF-16 code unit; 0 when no map holds it.
    int GetGlyph(WCHAR code) const;
    // True when every loaded subtable is a symbol subtable (also when none was loaded).
    bool IsSymbolOnly() const;

    WORD m_version;
    WORD m_numTables;
    ftMap4* m_pMap4;      // owned; the main map
    ftBaseMap* m_pMaps;   // owned; format 0 and 2 maps, last found first
};

// ---------------------------------------------------------------- metrics tables

class ftFontHeaderTable : public ftOpenTypeFontTable
{
public:
    ftFontHeaderTable(pdfFontData* font, ftTableDirectoryEntry* entry);
    DWORD version, fontRevision, checkSumAdjustment, magicNumber;
    WORD flags, unitsPerEm;
    UINT64 created, modified;
    short xMin, yMin, xMax, yMax;
    WORD macStyle, lowestRecPPEM;
    short fontDirectionHint, indexToLocFormat, glyphDataFormat;
};

class ftHorizontalHeaderTable : public ftOpenTypeFontTable
{
public:
    ftHorizontalHeaderTable(pdfFontData* font, ftTableDirectoryEntry* entry);
    DWORD version;
    short ascender, descender, lineGap;
    WORD advanceWidthMax;
    short minLeftSideBearing, minRightSideBearing, xMaxExtent, caretSlopeRise, caretSlopeRun, caretOffset;
    short reserved[4];
    short metricDataFormat;
    WORD numberOfHMetrics;
};

class ftHorizontalMetricsTable : public ftOpenTypeFontTable
{
public:
    ftHorizontalMetricsTable(pdfFontData* font, ftTableDirectoryEntry* entry);
    // The advance width in font units; 750 without metrics or at or above numberOfHMetrics.
    int GetAdvance(int glyph) const;

    const BYTE* m_pLongMetrics; // into the font bytes
    const BYTE* m_pLeftSideBearings;
    int m_nLongMetrics;
    int m_nLeftSideBearings;
};

class ftMaximumProfileTable : public ftOpenTypeFontTable
{
public:
    ftMaximumProfileTable(pdfFontData* font, ftTableDirectoryEntry* entry);
    DWORD version;
    WORD numGlyphs, maxPoints, maxContours, maxCompositePoints, maxCompositeContours, maxZones, maxTwilightPoints,
        maxStorage, maxFunctionDefs, maxInstructionDefs, maxStackElements, maxSizeOfInstructions,
        maxComponentElements, maxComponentDepth;
};

class ftNameTable : public ftOpenTypeFontTable
{
public:
    ftNameTable(pdfFontData* font, ftTableDirectoryEntry* entry);
    zwstr m_familyName;
    zwstr m_subfamilyName;
    zwstr m_postScriptName;
};

class ftOS2Table : public ftOpenTypeFontTable
{
public:
    ftOS2Table(pdfFontData* font, ftTableDirectoryEntry* entry);
    WORD version;
    short xAvgCharWidth;
    WORD usWeightClass, usWidthClass, fsType;
    short ySubscriptXSize, ySubscriptYSize, ySubscriptXOffset, ySubscriptYOffset;
    short ySuperscriptXSize, ySuperscriptYSize, ySuperscriptXOffset, ySuperscriptYOffset;
    short yStrikeoutSize, yStrikeoutPosition, sFamilyClass;
    BYTE panose[10];
    DWORD ulUnicodeRange1, ulUnicodeRange2, ulUnicodeRange3, ulUnicodeRange4;
    zwstr achVendID;
    WORD fsSelection, usFirstCharIndex, usLastCharIndex;
    short sTypoAscender, sTypoDescender, sTypoLineGap;
    WORD usWinAscent, usWinDescent;
    DWORD ulCodePageRange1, ulCodePageRange2;
    short sxHeight, sCapHeight;
    WORD usDefaultChar, usBreakChar, usMaxContext;
};

class ftPostScriptTable : public ftOpenTypeFontTable
{
public:
    ftPostScriptTable(pdfFontData* font, ftTableDirectoryEntry* entry);
    DWORD version;
    float italicAngle;
    short underlinePosition, underlineThickness;
    DWORD isFixedPitch, minMemType42, maxMemType42, minMemType1, maxMemType1;
};

class ftControlValueTable : public ftOpenTypeFontTable
{
public:
    ftControlValueTable(pdfFontData* font, ftTableDirectoryEntry* entry);
    std::vector<short> m_values;
};

class ftFontProgram : public ftOpenTypeFontTable
{
public:
    ftFontProgram(pdfFontData* font, ftTableDirectoryEntry* entry) : ftOpenTypeFontTable(u"fpgm", font, entry) {}
};

class ftControlValueProgram : public ftOpenTypeFontTable
{
public:
    ftControlValueProgram(pdfFontData* font, ftTableDirectoryEntry* entry)
        : ftOpenTypeFontTable(u"prep", font, entry)
    {
    }
};

class ftGlyphSubstitutionTable : public ftOpenTypeFontTable
{
public:
    ftGlyphSubstitutionTable(pdfFontData* font, ftTableDirectoryEntry* entry)
        : ftOpenTypeFontTable(u"GSUB", font, entry)
    {
    }
};

class ftIndexToLocationTable : public ftOpenTypeFontTable
{
public:
    ftIndexToLocationTable(pdfFontData* font, ftTableDirectoryEntry* entry);
    // The byte offset of glyph index in "glyf"; 0 past the table.
    DWORD GetOffset(int index) const;

    bool m_bShort;
    std::vector<DWORD> m_offsets;
    int m_nCount;
};

class ftGlyphDataTable : public ftOpenTypeFontTable
{
public:
    ftGlyphDataTable(pdfFontData* font, ftTableDirectoryEntry* entry);
    ~ftGlyphDataTable() override;

    // Bytes of the glyph's outline; 0 for an empty glyph, one the font does not have, or one whose
    // location runs backwards or past this table.
    int GetGlyphLength(int glyph) const;
    // The glyph's bytes inside the font and their count; null when the glyph is empty.
    const BYTE* GetGlyphData(int glyph, int& length) const;

    BYTE* m_pData; // owned; used by the rebuilt table only
};

// ---------------------------------------------------------------- the font program

class pdfFontData
{
public:
    // The font of the drawing layer's font (its LOGFONTW), from the platform.
    explicit pdfFontData(const eg_gi::eg_win_font* font);
    explicit pdfFontData(const LOGFONTW& logfont);
    // A font program given as bytes (copied); its offset table lies at start.
    pdfFontData(const void* bytes, int size, int start);
    virtual ~pdfFontData();
    Z_NO_COPY(pdfFontData);

    // Whether the platform supplied bytes and the tables were read.
    bool HasTables() const { return head != nullptr; }
    int GetKind() const { return m_nKind; }
    const BYTE* GetFontBytes() const { return m_pFontBytes; }
    int GetFontSize() const { return m_nFontSize; }
    const std::map<std::u16string, ftTableDirectoryEntry*>& GetDirectory() const { return m_directory; }
    ftTableDirectoryEntry* FindEntry(const WCHAR* tag) const;

    ftMapTable* cmap = nullptr;
    ftFontHeaderTable* head = nullptr;
    ftHorizontalHeaderTable* hhea = nullptr;
    ftHorizontalMetricsTable* hmtx = nullptr;
    ftMaximumProfileTable* maxp = nullptr;
    ftNameTable* name = nullptr;
    ftOS2Table* os2 = nullptr;
    ftPostScriptTable* post = nullptr;
    ftControlValueTable* cvt = nullptr;
    ftFontProgram* fpgm = nullptr;
    ftGlyphDataTable* glyf = nullptr;
    ftIndexToLocationTable* loca = nullptr;
    ftControlValueProgram* prep = nullptr;
    ftGlyphSubstitutionTable* GSUB = nullptr;

    DWORD m_sfntVersion = 0;
    WORD m_numTables = 0;
    WORD m_searchRange = 0;
    WORD m_entrySelector = 0;
    WORD m_rangeShift = 0;

private:
    void LoadFromPlatform(const LOGFONTW& logfont);
    // Takes over the malloc'd bytes and reads the offset table at start, then the tables.
    void Parse(BYTE* bytes, int size, int start);
    void CreateTables();
    void Clear();

    BYTE* m_pFontBytes = nullptr;
    int m_nFontSize = 0;
    std::map<std::u16string, ftTableDirectoryEntry*> m_directory;
    int m_nKind = 2;
};
} // namespace eg_pdf
