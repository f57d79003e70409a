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
// New characters get their formats here too: the font mode says which kind of text typing makes
// (plain, math, two custom kinds, dimension) and the math slots which face each class of math
// character takes; every builder registers a clone and answers its index. Dimension text takes
// its faces, size and colour from the dimension style entry put in force, which process-wide
// statics hold. Text layout squeezes full-width punctuation here by the glyph's ink.
//
// The block is outside input when read: every slot name length is one byte (at most 255 code
// units, of which 31 are kept), and every custom line-breaking set carries its own length,
// which the archive checks against the bytes left before anything is allocated.
#include <windows.h>
#include <functional>
#include <vector>
#include "base/znocopy.h"
#include "base/zstring.h"
#include "document/style/esfont.h"
#include "document/style/eskinsoku.h"
#include "document/style/esstylelist.h"

class zArchive;
class esStyleSheet;
class esTypedObject;
class esPropManager;
class esCharEx;
class esPhrase;
class esDimBaseItem;
class esDimenStyle;
class esFontMetrics;
namespace eg_gui
{
class GDC;
}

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

// The font modes: the kind of text new characters get and how BuildFont picks their faces.
enum : WORD
{
    ES_FMODE_PLAIN = 0,
    ES_FMODE_MATH = 1,
    ES_FMODE_CUSTOM1 = 2,
    ES_FMODE_DIMENSION = 3,
    ES_FMODE_CUSTOM2 = 4,
    ES_FMODE_MATH_TEXT = 5,
    ES_FMODE_MATH_VECTOR = 6,
    ES_FMODE_OTHER = 7,
    ES_FMODE_ACTIVE = 8,
    ES_FMODE_OTHER_PLAIN = 9,
    ES_FMODE_AFTER_ACTIVE = 10,
    // SetFontMode: the mode of the active font's kind.
    ES_FMODE_FROM_ACTIVE = 0xFFFF,
};

class esFontSheet : public esStyleList<esFont>
{
public:
    // The owner is borrowed (a style sheet passes itself: the font sheet is its first part) and
    // may be null, which leaves the table in clone mode like any list outside a sheet: a sheet
    // of settings only, whose formats are never marked for saving.
    explicit esFontSheet(esStyleSheet* owner = nullptr);
    // A sheet of the model's owner with the model's settings (not its formats).
    explicit esFontSheet(esFontSheet* model);
    // Owns its formats: not copyable (CopyStyleFrom and UpdateForm take over settings).
    Z_NO_COPY(esFontSheet);
    ~esFontSheet() override;

    // The default settings, or those of the global default style sheet when it exists.
    void Initialize();
    // Takes over other's settings (slots, ratios, rules, options, colours and flags without
    // 0x100), as UpdateForm does, without reporting what changed.
    void CopyStyleFrom(const esFontSheet* other);
    // src's formats (copies of its own, at their indexes) and every setting: slots, ratios,
    // rules, options, colours, flags, the active, other and tag fonts, the modes, the metrics
    // it borrows and its translation table. The owner stays.
    void CopyFontSheetFrom(const esFontSheet& src);

    // ---- the table of character formats
    enum : int
    {
        ES_MAX_FONTS = ES_MAX_STYLES,
    };
    // Registers a format and takes ownership of it: an equal registered format's index (the
    // given one deleted), else the next index; -1 (and deleted) when the table is full. Faces of
    // 0xFFFF and automatic colours of 0 are normalised first.
    int GetIndex(esFont* font) override;
    using esStyleList<esFont>::Find;
    int Find(const esFont* font) { return Find(const_cast<esFont*>(font)); }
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
    // The index here of a clone of other's format index.
    WORD ConvertIndex(WORD index, const esFontSheet* other);
    // An unregistered format answers the registered equal one (given its scale); a registered
    // one answers itself. Null when the table cannot take the format.
    esFont* GetRegisteredFont(esFont* font);
    // Moves every format into target (which takes ownership) and keeps, in the use buffer, the
    // index each got there, so that UpdateIndex maps old indexes until EndSubmitFonts.
    void BeginSubmitFonts(esFontSheet* target);
    void EndSubmitFonts() { ClearBuffer(); }
    // Appends the distinct colours of the formats (never 0xFF000000) up to 24 entries in all.
    void GetFontColors(std::vector<DWORD>* colours) const;
    // With count the number of formats: out[i] is 1 where format i matches model in the parts
    // mask selects (see the table in the source); the number of matches. 0 for another count.
    int GetMatchedInfo(const esFont* model, WORD* out, DWORD mask, int count) const;

    // ---- measurement
    // The metrics layout measures this sheet's formats with: borrowed (it must outlive its use
    // here), null for the plain GDI metrics.
    void SetMetrics(esFontMetrics* metrics) { m_pMetrics = metrics; }
    esFontMetrics* GetMetrics() const;
    // Ascent and descent of format index at scale 1 (0 and 0 beyond the table).
    void GetAscDesc(int index, int& ascent, int& descent);
    // A + B + C of c in format index, measured on dc (null: the metrics' own context); 0 when
    // it cannot be measured.
    int GetCharAdvance(eg_gui::GDC* dc, int index, WCHAR c);

    // ---- formats derived for a purpose
    // A clone of format index with source's parts (what, options) written for character c, its
    // flags masked for an object's kind, registered.
    int RebuildFont(const esTypedObject* object, WCHAR c, const esFont* source, DWORD what, DWORD options, int index);
    // The tag scratch format: format index (kept while it already is) at font's height. Never
    // registered; owned by the sheet.
    esFont* MakeTagFont(WORD index, const esFont* font);
    // Sets the kind and the colour that kind takes (the sheet's typed colour when in force).
    void ModifyFontType(esFont* font, DWORD kind) const;
    // The exam text format of a kind, sized like format index: the exam style's font for the kind
    // (bold and italic its only flags) at scale, tagged with that font's index, coloured like
    // index where it has no colour. The true and false marks are 1.2 times larger when the exam
    // style asks for large marks; choice-box answers take the answer colour. A scratch format
    // of the sheet, never registered and valid until the next call of the same kind; kinds
    // without one (7 and others) answer format index itself.
    esFont* GetGivenFont(eGivenFont kind, WORD index, float scale);

    // ---- the active font (typing starts from it; bold and italic are never kept)
    esFont* GetActiveFont() { return &m_activeFont; }
    void SetActiveFont(int index);
    // From a format; kind 0xFFFFFFFF keeps the format's kind. The font mode follows the kind.
    void SetActiveFont(const esFont* font, DWORD kind);
    // The callback changes the active font; the font mode becomes the kind it had before.
    void OnModifyActiveFont(const std::function<void(esFont*)>& modify);
    void SetActiveFontType(DWORD kind);
    void SetActiveFontHeight(int height) { m_activeFont.m_nHeight = height; }
    void SetActiveFontID(WORD id) { m_activeFont.m_wFontID = id; }
    void SetActiveFontProp(const esFont* font, DWORD what);
    // The active font's pixel height.
    int GetActiveFontPound() { return m_activeFont.GetFontHeight(); }
    // Registers the active font with the kind.
    WORD GetCurFontIndex(DWORD kind);
    void SetCurImeFont(const WCHAR* name, const WCHAR* alias) { m_nImeFont = (short)GetFontID(name, alias); }
    short GetCurImeFont() const { return m_nImeFont; }
    // The base of font modes 7 and 9.
    esFont* GetOtherFont() { return &m_otherFont; }

    // ---- font modes and the formats of typed characters
    // The previous mode; 0xFFFF takes the active font's kind. Any mode but 3 ends dimension text.
    WORD SetFontMode(WORD mode);
    WORD GetFontMode() const { return m_wFontMode; }
    short GetDimMode() const { return m_nDimMode; }
    // The dimension kind whose text settings are in force (0 none); a preview of the general
    // style takes kind 1 so that its text follows the settings.
    void SetDimMode(short kind) { m_nDimMode = kind; }
    // The kind of text a mode gives.
    DWORD ModeToType(WORD mode) const;
    // The math slot of a character in a mode, or -1.
    static int GetMathCharType(WCHAR c, WORD mode);
    // A character flag 0x1 makes a custom symbol, a Greek letter or a math symbol.
    int IsCustSymbolChar(WCHAR c) const;
    // The face for c: the format's (null: the active font's), the IME font's, with mathFallback a
    // math slot's, else the installed list's pick; never 0xFFFF.
    WORD GetSafeFontID(WCHAR c, const esFont* font, int mathFallback);
    // Other face for c: the installed list's pick preferring the format's face (null: the active
    // font's); font 0 when none holds it.
    WORD GetOtherFontID(WCHAR c, const esFont* font);
    // A format like font (null: the active font) with a face that holds c.
    WORD MakeFont(WCHAR c, const esFont* font);
    WORD MakeSafeFont(WCHAR c, const esFont* font);
    // A format like font (null: the active font) drawn with font 0, carrying the code.
    WORD MakeExtraFont(const esFont* font, WORD code);
    WORD MakeExtraFont(WORD index, WORD code) { return MakeExtraFont(GetStyleObj(index), code); }
    // A math format of format index for a slot (-1: font 0 upright).
    WORD MakeMathFont(WCHAR c, int slot, WORD index, DWORD clearMask);
    // The format of one typed character in the current font mode; plainFallback makes a
    // character no slot shows plain text. The height argument is not used.
    WORD BuildFont(WCHAR c, int height, int plainFallback);
    // index when its face holds c, else BuildFont (index 0xFFFF: always).
    WORD CheckFont(WCHAR c, WORD index, int plainFallback);
    // The format of a dictionary phrase: its face kind picks a named face, a math slot, the
    // default font or (0) the font mode's slot; the kind follows the mode or the slot.
    WORD BuildFont(const esPhrase* phrase);
    // The format of an embedded object from format index (0xFFFF: the active font), drawn with
    // font 0; without keepStyle only the paragraph-level bits stay. An object that cannot take
    // the mode's kind of text gets plain text.
    WORD GetBuiltFont(const esCharEx* object, int keepStyle, WORD index);
    // Format index without character-level parts (only flags 0x360C0 and no back colour), in the
    // mode's kind; index itself when it has none.
    WORD GetSubFont(WORD index);
    // One format per character of text: every character from U+0020 gets the mode's format (in
    // dimension mode the dimension text format), tab and line feed an extra-font format, other
    // control characters keep the index they had.
    void SetupFonts(const WCHAR* text, WORD* indexes, int count, int plainFallback);

    // ---- math characters
    // For a bold format index: the slot of a printable ASCII character as its bold and italic
    // bits select it; otherwise GetMathCharType in mode 1.
    int GetMathCharTypeEx(WCHAR c, WORD index) const;
    // The math slot face for c in a format of font's bold and italic; font's own face where no
    // slot applies.
    WORD GetMathFontID(WCHAR c, const esFont* font) const;
    // The slot of slots that GetMathFontID takes for c in font; -1 where none applies.
    static int GetMathSlot(const esMathSlot* slots, WCHAR c, const esFont* font);
    // After the slots changed from `before`: the format for c in format index that the slot's new
    // face and style give, where c drew in that slot's former face and style (a math format, not
    // locked, the new face holding c); index itself otherwise, so that a face chosen by hand stays.
    WORD ApplySlotChange(WCHAR c, WORD index, const esMathSlot* before);
    // Whether c in format index draws as a vector (options: 0xF demand bold, 0x400 accept type
    // bold, 0x800 demand slot 8's face, 0x80 italic letters are vectors, 0x40 italic ones are not).
    int IsVector(WCHAR c, WORD index, DWORD options) const;

    // ---- dimension text
    // Puts the entry's text settings in force (font mode 3, the entry's kind as dimension mode);
    // the previous font mode. A null entry changes nothing.
    WORD SetDimFontMode(const esDimBaseItem* item);
    // The active dimension family's entry for the kind; without one the dimension mode ends.
    WORD SetDimFontMode(BYTE kind);
    WORD SetDimFontMode(const esDimenStyle* style);
    // The dimension text format of c (index supplies the face of U+007F); index itself when no
    // dimension mode is in force.
    WORD GetDimenFont(WCHAR c, WORD index);

    // ---- punctuation compression
    // 0x50 closing, 0x10 opening or pause, 0x30 full stop, 0 no punctuation to compress.
    static int IsPunc(WCHAR c);
    // Squeezes the advance (width) of the full-width mark c, measured by its ink in the DC's
    // font, to the ink plus a margin on both sides (height / 12, at least enough to reach ratio
    // per mille of height; with centre the advance is kept and the ink centred). Answers the x
    // offset at which to draw the glyph; 0, with width unchanged, when nothing is squeezed.
    static int PuncCompression(eg_gui::GDC* dc, WCHAR c, int& width, int height, int centre, int ratio);
    // The same at the font's height, with no centring and a ratio of 500, measured by the
    // mark's ink in the face it is drawn from (the font's face `face`, selected into hdc, the
    // DC's own, for the measure).
    static int PuncCompressionInFace(eg_gui::GDC* dc, HDC hdc, const esFont* font, WORD face, WCHAR c, int& width);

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

    // The style shield: which parts of a typed format plain formatting leaves alone.
    static DWORD get_shield(DWORD mask) { return (g_dwStyleShield & 0x80000000) ? (mask & g_dwStyleShield) : 0; }
    static DWORD get_shield_ex(DWORD mask) { return mask & g_dwStyleShield; }
    static void add_shield(DWORD bits) { g_dwStyleShield |= bits; }
    static void remove_shield(DWORD bits) { g_dwStyleShield &= ~bits; }
    // The default shield plus the colours this sheet sets on its own.
    DWORD GetLocalizeShield() const;

    // Process-wide options set by the program's option dialogs, and the global colours of typed
    // text.
    static DWORD g_dwStyleShield;
    static DWORD g_dwEditOption;
    static DWORD g_dwLanguage;
    static DWORD g_crMathType;
    static DWORD g_crCustType1;
    static DWORD g_crCustType2;
    // The dimension text settings in force (SetDimFontMode): two faces, their widths and style
    // words (0x1 type bold, 0x2 italic), the colour and the height.
    static DWORD g_crBzText;
    static int g_nBzFontHeight;
    static WORD g_wBzFontID1;
    static WORD g_wBzFontID2;
    static WORD g_wBzFontWidth1;
    static WORD g_wBzFontWidth2;
    static DWORD g_dwBzFontStyle1;
    static DWORD g_dwBzFontStyle2;

    // ---- the use buffer (the list's): marks before saving, stored-to-sheet indexes after loading
    void CreateBuffer(int n) { esUseInfo::CreateBuffer((WORD)(n > 0 ? n : 0)); }
    // The highest use level marked.
    WORD GetHighMark() const { return m_wHighMark; }
    WORD GetUseLevel(WORD index) const { return m_pBuffer && index < m_wBufSize ? m_pBuffer[index] : 0; }

    // ---- the property bag (group 20480)
    // With a use level of 16 or more marked, the formats marked at the highest level, at it.
    void LoadFontProp(esPropManager* manager) const;
    // Every marked format and then the active font, at level 7.
    void LoadCurFontProp(esPropManager* manager) const;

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
    // entries); a stored index beyond it raises the memory exception. A sheet reading exam data
    // gives every format the exam text height.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;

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
    WORD m_wRatiosA[ES_RATIOS_A] = {};
    WORD m_wRatiosB[ES_RATIOS_B] = {};
    float m_fRatiosA[ES_RATIOS_A] = {};
    float m_fRatiosB[ES_RATIOS_B] = {};
    esKinsoku m_kinsoku;

private:
    void ClearSlots();
    // The first settings and formats of both constructors.
    void FinishConstruct();
    // The slot's face when it holds c, else -1 (a slot of -1 or beyond the slots: -1).
    int SlotHolding(int slot, WCHAR c) const;
    // Registers a clone of font with face, answering font's own index when that face is already
    // its face and it is registered.
    WORD RegisterWithFace(const esFont* font, WORD face);

    esMathSlot m_slots[ES_MATH_SLOTS];
    // Borrowed; null: esFontMetrics::GetDefault().
    esFontMetrics* m_pMetrics = nullptr;
    std::vector<WORD> m_ddx;
    esFont m_activeFont;
    // The scratch formats of GetGivenFont, for kinds 6, 3, 4, 1 and 2.
    esFont m_givenFonts[5];
    esFont m_tagFont;
    esFont m_otherFont;
    short m_nImeFont;
    WORD m_wFontMode;
    short m_nDimMode;
};

// The sheet's font of the index at the scale, or null when the sheet has none for the index:
// how an object finds the font its m_wFont names (a damaged file can name any index).
inline esFont* esTmplFont(esFontSheet* sheet, WORD index, float scale)
{
    return sheet && index < sheet->GetCount() ? sheet->GetFont(index, scale) : nullptr;
}
