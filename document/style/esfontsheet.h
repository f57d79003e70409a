#pragma once
// The font sheet of a style sheet: the document's font settings (eleven math face slots, the
// formula size ratios, the text colours of math and custom text, layout and punctuation options
// and the line-breaking rules) and their settings block, which a document stores right after
// its frame rate, ahead of the style sheet.
//
// It also holds the table of character formats: every character refers to a format by a 16-bit
// index, equal formats share one entry, and index 0 exists from construction on. The table's
// stream names the faces it uses (ids are valid for one run only) and is read back through a
// translation table; a use buffer marks the formats a save writes and maps stored indexes to
// this table's after a load.
//
// The block is outside input when read: every slot name length is one byte (at most 255 code
// units, of which 31 are kept), and every custom line-breaking set carries its own length,
// which the archive checks against the bytes left before anything is allocated.
#include <windows.h>
#include <vector>
#include "base/zstring.h"
#include "document/style/esfont.h"
#include "document/style/eskinsoku.h"

class zArchive;
class esStyleSheet;

// A math face slot: the face name (at most 31 code units), its font id for this run, and the
// style (bold 1, italic 2).
struct esMathSlot
{
    WCHAR m_szName[32] = {};
    WORD m_wFontID = 0;
    WORD m_wStyle = 0;
};

enum : int
{
    ES_MATH_SLOTS = 11,
    ES_RATIOS_A = 10,
    ES_RATIOS_B = 8,
};

class esFontSheet
{
public:
    esFontSheet();
    // Owns its formats: not copyable.
    esFontSheet(const esFontSheet&) = delete;
    esFontSheet& operator=(const esFontSheet&) = delete;
    virtual ~esFontSheet();

    // ---- the table of character formats
    enum : int
    {
        ES_MAX_FONTS = 32767,
    };
    // Registers a format and takes ownership of it: an equal registered format's index (the
    // given one deleted), else the next index; -1 (and deleted) when the table is full. Faces of
    // 0xFFFF and automatic colours of 0 are normalised first.
    virtual int GetIndex(esFont* font);
    // The first equal format's index, or -1.
    int Find(const esFont* font) const;
    // The format at index; format 0 for any other index; null for an empty table.
    esFont* GetStyleObj(int index) const;
    int GetCount() const { return (int)m_fonts.size(); }
    // Deletes every format.
    void Clear();
    // Format 0, registered first (faces from the math slots 1 and 0) when the table is empty.
    esFont* CheckMakeFont0();
    // The format at index with its scale set; beyond the table format 0 with its scale untouched.
    esFont* GetFont(int index, float scale);
    // trunc(trunc(height x 1.41111111) x scale): the pixel height.
    int GetFontHeight(int index, float scale);
    int GetFontPound(int index) const;
    DWORD GetTextColor(int index) const;
    // 0 beyond the table.
    DWORD GetBackColor(int index) const;
    void ResetFontSize(int height);

    // The format typing starts from (not registered; bold and italic are never kept).
    esFont* GetActiveFont() { return &m_activeFont; }
    void SetActiveFont(int index);

    // The number separator: '-' with flag 0x800, '.' without.
    int GetNumSep() const { return (m_dwFlags & 0x800) ? 1 : 0; }
    WCHAR GetNumSepChar() const { return GetNumSep() ? u'-' : u'.'; }
    // Takes bit 0x800 of sep; 1 when it changed.
    int SetNumSep(DWORD sep);

    // The colour to draw a format with: the global math, custom-1 or custom-2 colour when the
    // sheet's flag 0x2, 0x4 or 0x8 asks for it and the format is of that kind, else its own.
    DWORD GetColorEx(const esFont* font) const;
    // The installed-font list's id for a face name (null alias allowed); 0 without a list.
    static WORD GetFontID(const WCHAR* name, const WCHAR* alias);

    // The global colours of typed text (set by the program's options).
    static DWORD g_crMathType;
    static DWORD g_crCustType1;
    static DWORD g_crCustType2;

    // ---- the use buffer: marks before saving, stored-to-sheet indexes after loading
    // A zeroed buffer of n entries (the count for 0).
    void CreateBuffer(int n);
    void ClearBuffer();
    // Raises index's use level; 1 when it changed.
    int CollectStyles(WORD index, WORD level);
    // The sheet index of a stored index; 0 beyond the buffer.
    WORD UpdateIndex(WORD fileIndex) const;

    // ---- the font-id translation table, alive while the table is serialized
    // A zeroed table of n entries (the installed-font count for 0).
    void InitDDxTable(int n);
    void SetDDX(WORD id);
    // The id of this run for a stored id; 0 beyond the table.
    WORD GetDDX(WORD id) const;
    // WORD count of marked ids, WORD table size, then per marked id (ascending) WORD id, its
    // display name and its alias name. Reading: an id beyond the stored size raises the memory
    // exception; every name becomes this run's id.
    void SerializeFontList(zArchive& ar, esStyleSheet* sheet);
    // The formats marked in the use buffer: WORD n; if n > 0 the font list, WORD m (the highest
    // used index) and per format WORD index and the format. Reading fills the use buffer (m + 1
    // entries); a stored index beyond it raises the memory exception.
    virtual void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags);

    // Writes or reads the settings block of a stream of the given version.
    void SerializeStyles(zArchive& ar, DWORD version);
    // Slot styles the formula layout relies on: slot 2 upright, slot 3 italic, slot 8 bold.
    void NormatlFontFormats();
    // The ratio tables as factors.
    void UpdateObjectSizes();
    // Takes over other's text settings (this sheet keeps its own flag 0x100) and reports which
    // groups changed: 1 punctuation ratio, layout options or line-breaking rules; 2 slots, ratio
    // tables, formula options or spacing; 4 a typed colour or the flags. 0: nothing changed.
    WORD UpdateForm(const esFontSheet* other);

    const esMathSlot& GetSlot(int i) const { return m_slots[i]; }
    // Stores at most 31 code units of name; the id follows the installed-font list.
    void SetSlot(int i, const WCHAR* name, WORD style);

    DWORD m_crMath;
    DWORD m_crCustom1;
    DWORD m_crCustom2;
    WORD m_wLayoutOptions;
    WORD m_wPunctuationRatio;
    WORD m_wFormulaSpacing;
    DWORD m_dwFormulaOptions;
    DWORD m_dwFlags;
    WORD m_wRatiosA[ES_RATIOS_A];
    WORD m_wRatiosB[ES_RATIOS_B];
    float m_fRatiosA[ES_RATIOS_A];
    float m_fRatiosB[ES_RATIOS_B];
    esKinsoku m_kinsoku;

private:
    void ClearSlots();

    esMathSlot m_slots[ES_MATH_SLOTS];
    // Owned formats by index.
    std::vector<esFont*> m_fonts;
    std::vector<WORD> m_useBuffer;
    std::vector<WORD> m_ddx;
    esFont m_activeFont;
};
