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
#include <string>
#include <utility>
#include <vector>
#include "base/znocopy.h"

class esFontSheet;
class mtEquation;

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
    MT_COLOR = 15,
    MT_COLOR_DEF = 16,
    MT_FONT_DEF = 17,
    MT_EQN_PREFS = 18,
    MT_ENCODING_DEF = 19,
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

// One entry of a dimension array: the unit (0 inches, 1 centimetres, 2 points, 3 picas,
// 4 percent) and the value.
struct mtSize
{
    BYTE unit = 0;
    float value = 0;
};

// One entry of a style array: a font-definition index (1-based, 0 for none) and its style.
using mtStyleEntry = std::pair<BYTE, BYTE>;

class mtArchive
{
public:
    // Levels of nested records a reader may enter.
    static const int kMaxNesting = 64;

    mtArchive(const BYTE* data, DWORD length)
        : m_pData(data), m_nPos(0), m_nLength(data ? length : 0), m_nVersion(0), m_nDepth(0)
    {
    }
    Z_NO_COPY(mtArchive);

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
    // A zero-terminated 8-bit text, terminator consumed; it must end within the data.
    int ReadString(std::string& text);
    // n bytes, each widened to one 16-bit character.
    int ReadWideBytes(std::u16string& text, DWORD n);
    // n values packed in nibbles (unit, then digits, point and minus, 15 ending each); a unit
    // above maxUnit or a stray nibble fails. The array is cleared first.
    int ReadDimensionArray(std::vector<mtSize>& array, int n, int maxUnit);
    // n entries of a font-definition index byte and, after a non-zero index, a style byte of at
    // most 3. The array is cleared first.
    int ReadStyleArray(std::vector<mtStyleEntry>& array, int n);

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
    Z_NO_COPY(mtNesting);
    bool ok() const { return m_ar.m_nDepth <= mtArchive::kMaxNesting; }

private:
    mtArchive& m_ar;
};

// The reader state of one equation: where its MTEF bytes come from (the comments of a
// metafile or a block of "Equation Native" bytes), the font choice for characters and the
// records that change state (fonts, encodings, colours, sizes, preferences) rather than
// structure.
//
// While GetMathTypeEquation reads, the state records act on the equation's own font sheet;
// outside it (a paste into a line) they act on the sheet given to the constructor, and
// characters take its font.
class mtMtefReader
{
public:
    // The sheet is borrowed; characters take font when nothing better is known.
    mtMtefReader(esFontSheet* sheet, WORD font) : m_pSheet(sheet), m_wFont(font) {}
    // The MTEF bytes of the metafile's comments; a damaged or lying comment drops them.
    explicit mtMtefReader(HMETAFILE metafile);
    // The bytes of an "Equation Native" stream behind its header, complete.
    explicit mtMtefReader(std::vector<BYTE> data);
    Z_NO_COPY(mtMtefReader);
    virtual ~mtMtefReader();

    // The font index for a character in a typeface; it may change the character.
    virtual WORD GetFontIdx(WCHAR* c, WORD typeface);
    // Reads a record the structure readers leave; 0 when it cannot.
    virtual int OtherRec(mtArchive& ar, BYTE tag, BYTE options);
    // Equation header (mtheader.cpp): the header at the archive's position, whose version the
    // archive takes; 0 for a refused or truncated header.
    int ReadHeader(mtArchive& ar);
    int GetPlatform() const { return m_nPlatform; }

    // The equation of the collected bytes, owned by the caller; null when nothing complete was
    // collected, the header or a record fails, or the equation is empty.
    mtEquation* GetMathTypeEquation();
    // The base line comment's value in document units; -1 without one.
    int GetBaseLine() const;

    void SetTypeSize(BYTE n);
    int ReadAndSetFontSize(mtArchive& ar);
    int ReadColorDef(mtArchive& ar);
    void SetActiveColor(int index);
    // The first preferred type size becomes the base size and the height of every font.
    void InitFontSheet(esFontSheet* sheet);
    // 1 "MTCode", 2 "Unknown", 3 "Symbol", 4 "TMExtra", 5 and above the defined encodings.
    int GetEncoding(int index, std::u16string& name) const;

    // ---- what a test or a caller looks at
    const std::vector<BYTE>& GetData() const { return m_data; }
    // 0 while nothing came from a metafile, -1 complete, else the announced total.
    int GetExpected() const { return m_nExpected; }
    const std::vector<DWORD>& GetColors() const { return m_colors; }
    // Pairs of (encoding index, face).
    const std::vector<std::pair<WORD, WORD>>& GetFontDefs() const { return m_fontDefs; }
    const std::vector<mtSize>& GetTypeSizes() const { return m_typeSizes; }
    const std::vector<mtStyleEntry>& GetStyles() const { return m_styles; }
    BYTE GetTypeSize() const { return m_nTypeSize; }
    // The equation read at the moment (GetMathTypeEquation binds it); for tests.
    void BindEquation(mtEquation* equation) { m_pEquation = equation; }

    // Largest MFCC total and MTEF comment accepted.
    static const int kMaxMfccTotal = 32765;
    static const int kMaxMtefComment = 32767;

protected:
    static int CALLBACK EnumMetaFileProc(HDC hdc, HANDLETABLE* table, METARECORD* record, int objects, LPARAM data);
    void Initialize(HMETAFILE metafile);
    int ReadOtherRec(mtArchive& ar, BYTE tag, BYTE options);
    // One metafile comment's bytes; 0 stops the walk.
    int ReadComment(const BYTE* bytes, int count);
    void AppendMTEF(const BYTE* bytes, int n);
    void AppendMFCC(const BYTE* chunk, int total, int n);
    void SetBaseLine(int value) { m_nBaseLine = value; }
    int ReadData(mtArchive& ar);
    int ReadMathTypePrefs(mtArchive& ar);
    int GetFullFontSize(const mtSize& size) const;
    void SetCurrentFont(const std::string& name, WORD style);
    void SetCurrentFont(int index, WORD style);
    int CheckEncodingIndex(int index) const;
    int AddFont(WORD encoding, const std::string* name);
    int AddEncoding(const std::string* name);
    // The face a font name stands for.
    WORD FaceOfName(const std::string& name) const;
    // The sheet state records act on: the equation's, else the constructor's.
    esFontSheet* TargetSheet() const;
    int BaseSize() const;
    void DropData(int expected);

    esFontSheet* m_pSheet = nullptr;
    WORD m_wFont = 0;
    int m_nPlatform = 0;
    std::vector<DWORD> m_colors;
    mtEquation* m_pEquation = nullptr;
    std::vector<std::pair<WORD, WORD>> m_fontDefs;
    std::vector<std::u16string> m_encodings;
    std::vector<mtSize> m_typeSizes;
    std::vector<mtSize> m_spacings;
    std::vector<mtStyleEntry> m_styles;
    BYTE m_nTypeSize = 0;
    // The collected bytes; a block was announced (an MFCC total) when m_bBlock is set.
    std::vector<BYTE> m_data;
    bool m_bBlock = false;
    int m_nExpected = 0;
    int m_nBaseLine = -1;
};
