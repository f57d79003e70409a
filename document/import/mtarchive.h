#pragma once
// The byte reader over MathType equation data (mtArchive) and the reader state that handles the
// records equation lines, boxes and templates do not read themselves (mtMtefReader).
//
// The data is outside input. Every read checks the bytes left and answers 0, consuming nothing
// of the value, when the data end first or a record is malformed; the readers above pass the 0
// on. Records nest (a line holds templates whose slots hold lines...), so every reader that
// recurses takes an mtNesting: past mtArchive::kMaxNesting levels the read fails instead of
// exhausting the stack.
//
// The block is borrowed: it must outlive the archive.
#include <windows.h>
#include <functional>
#include <vector>

class esFontSheet;

// Record tags.
enum : BYTE
{
    MT_END = 0,
    MT_LINE = 1,
    MT_CHAR = 2,
    MT_TMPL = 3,
    MT_PILE = 4,
    MT_MATRIX = 5,
    MT_EMBELL = 6,
    MT_RULER = 7,
    MT_FONT_STYLE_DEF = 8,
    MT_SIZE = 9,
    MT_FULL = 10,
    MT_SUBSYM = 14,
    MT_FUTURE = 100,
    MT_TEX = 102,
};

// Option bits.
enum : BYTE
{
    MT_OPT_LINE_NULL = 0x01,
    MT_OPT_RULER = 0x02,
    MT_OPT_LSPACE = 0x04,
    MT_OPT_NUDGE = 0x08,
    MT_OPT_CHAR_ENC_CHAR_8 = 0x04,
    MT_OPT_CHAR_ENC_CHAR_16 = 0x10,
    MT_OPT_CHAR_ENC_NO_MTCODE = 0x20,
    // Options follow the tag in a byte of their own (versions 5 and above).
    MT_OPT_UNREAD = 0xFF,
};

class mtArchive
{
public:
    // Levels of nested records a reader may enter.
    static const int kMaxNesting = 64;

    mtArchive(const BYTE* data, DWORD length)
        : m_pData(data), m_nPos(0), m_nLength(data ? length : 0), m_nVersion(0), m_nDepth(0)
    {
    }
    mtArchive(const mtArchive&) = delete;
    mtArchive& operator=(const mtArchive&) = delete;

    int GetVersion() const { return m_nVersion; }
    void SetVersion(int version) { m_nVersion = version; }
    DWORD BytesLeft() const { return m_nLength - m_nPos; }
    // Saved and restored to look at a tag and put it back.
    DWORD GetPosition() const { return m_nPos; }
    void SetPosition(DWORD pos) { m_nPos = pos <= m_nLength ? pos : m_nLength; }

    // ------------------------------------------------ primitives
    int ReadByte(BYTE& v);
    // A byte minus 128.
    int ReadSignedByte(short& v);
    int ReadShort(short& v);
    // One byte; 255 means the 16-bit word that follows.
    int ReadUInt(int& v);
    int ReadTypeface(int& v);
    int Skip(DWORD n);
    // A variable-length count, then that many bytes.
    int SkipRecord();

    // ------------------------------------------------ record parts
    // Versions up to 4: tag in the low nibble, options in the high one; later versions: the
    // whole byte, options MT_OPT_UNREAD.
    int ReadTag(BYTE& tag, BYTE& options);
    int ReadOptions(BYTE& options);
    int ReadNudge();
    int ReadRuler();
    // The options of a LINE record and its trailing fields.
    int ReadLineOptions(BYTE& options);
    // The rest of a PILE record's head.
    int ReadPileHeader(BYTE& halign, BYTE& valign, BYTE& options);
    int ReadCharCode(WCHAR& code, BYTE options);
    // The body of a CHAR record: the character (0 when there is none to add: a control code,
    // or a stock character of an old version) and its typeface.
    int ReadChar(BYTE& options, WCHAR& code, int& typeface);
    // One embellishment byte as the local embellishment code; 0 at the end of the list.
    int ReadEmbell(WORD& code);
    // The head of a TMPL record as a template descriptor: the object type code of the template
    // in the top byte, the style it is made with below. A template the editor has no form for
    // fails the read.
    int ReadTemplate(DWORD& descriptor, BYTE options);

    // ------------------------------------------------ stock characters (versions below 3)
    void AddStockChar(WCHAR code, int typeface);
    // Hands each run of equal typeface (the low bytes of the codes, ended by two zeros) over
    // and empties the stock.
    void FlushStockChars(const std::function<void(const char* text, int typeface)>& fn);

private:
    friend class mtNesting;
    int Need(DWORD n) const { return m_nLength - m_nPos >= n ? 1 : 0; }

    const BYTE* m_pData;
    DWORD m_nPos;
    DWORD m_nLength;
    int m_nVersion;
    int m_nDepth;
    // Typeface in the high 16 bits, character in the low 16.
    std::vector<DWORD> m_stock;
};

// One level of nested reading; ok() is false past the archive's limit.
class mtNesting
{
public:
    explicit mtNesting(mtArchive& ar) : m_ar(ar) { m_ar.m_nDepth++; }
    ~mtNesting() { m_ar.m_nDepth--; }
    mtNesting(const mtNesting&) = delete;
    mtNesting& operator=(const mtNesting&) = delete;
    bool ok() const { return m_ar.m_nDepth <= mtArchive::kMaxNesting; }

private:
    mtArchive& m_ar;
};

// The reader state of one equation: the font choice for characters and the records that
// change state (fonts, sizes, rulers, definitions) rather than structure.
class mtMtefReader
{
public:
    // The sheet is borrowed; characters take font when nothing better is known.
    mtMtefReader(esFontSheet* sheet, WORD font) : m_pSheet(sheet), m_wFont(font) {}
    mtMtefReader(const mtMtefReader&) = delete;
    mtMtefReader& operator=(const mtMtefReader&) = delete;
    virtual ~mtMtefReader() {}

    // The font index for a character in a typeface; it may change the character.
    virtual WORD GetFontIdx(WCHAR* c, WORD typeface);
    // Reads a record the structure readers leave; 0 when it cannot.
    virtual int OtherRec(mtArchive& ar, BYTE tag, BYTE options);
    // Equation header (mtheader.cpp): the header at the archive's position, whose version the
    // archive takes; 0 for a refused or truncated header.
    int ReadHeader(mtArchive& ar);
    int GetPlatform() const { return m_nPlatform; }

protected:
    esFontSheet* m_pSheet;
    WORD m_wFont;
    int m_nPlatform = 0;
};
