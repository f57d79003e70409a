#pragma once
// One character format. This share holds the fields that the application's default fonts set,
// the flag tests the painter reads, the pixel height and the effect pattern (the drawing passes
// of emboss, engrave, hollow and shadow).
#include <windows.h>
#include <gdiplus.h>

#include <functional>
#include <memory>
#include <type_traits>
#include "base/znocopy.h"

class zArchive;
class esFontSheet;
class esRender;
class elfLogFont;
class elfPage;
class elfSubject;
class zwstr;
class esFontItem;
class esStyleSheet;
class esPropGroup;
class esPropManager;
namespace eg_gui
{
class GDC;
}

// The effect pattern: one DWORD per drawing pass. Bits 0-3 the kind (0 an offset pass, 1 or 2 a
// hollow outline pass, 3 a fill pass; a non-zero kind ends the list), bits 4-7 the shape (0x20
// shadow, 0x30 emboss with engrave, 0x40 emboss or engrave, 0x50 the shadow of an embossed or
// engraved run), bits 8-31 a signed value in pixels.
typedef DWORD FONT_PATTERN;

// Format flag bits.
enum : DWORD
{
    ES_FONT_BOLD = 0x1,
    ES_FONT_ITALIC = 0x2,
    ES_FONT_EMBOSS = 0x40,
    ES_FONT_UNDERTYPE = 0xF00,
    ES_FONT_UNDERLINE = 0x1000,
    ES_FONT_ENGRAVE = 0x80,
    ES_FONT_HOLLOW = 0x2000,
    ES_FONT_SHADOW = 0x4000,
    ES_FONT_STRIKE = 0x10,
    ES_FONT_DSTRIKE = 0x20,
    ES_FONT_EMPHASIS = 0x8000,
    ES_FONT_TYPE_BOLD = 0x10000,
    ES_FONT_TYPE_ITALIC = 0x20000,
    ES_FONT_EXTRA = 0x400000,
    ES_FONT_LOCKED = 0x800000,
};

// The kinds of text (flag bits 0x1C0000).
const DWORD ES_FONT_KIND_MASK = 0x1C0000;
const DWORD ES_FONT_KIND_PLAIN = 0;
const DWORD ES_FONT_KIND_MATH = 0x40000;
const DWORD ES_FONT_KIND_CUSTOM1 = 0x80000;
const DWORD ES_FONT_KIND_DIMENSION = 0xC0000;
const DWORD ES_FONT_KIND_CUSTOM2 = 0x100000;

// The automatic text colour (scheme colour 1, opaque).
const DWORD ES_FONT_AUTO_COLOR = 0x0000FF01;
// No colour (an underline drawn in the text's colour).
const DWORD ES_FONT_NO_COLOR = 0xFF000000;

// The exam text formats a sheet derives from its exam style (esFontSheet::GetGivenFont).
enum eGivenFont : int
{
    ES_GIVEN_RIGHT_MARK = 1,   // the "T" mark of a true/false box
    ES_GIVEN_WRONG_MARK = 2,   // the "F" mark
    ES_GIVEN_ANSWER = 3,       // other choice-box answers
    ES_GIVEN_CHOICE_LABEL = 4, // choice labels
    ES_GIVEN_BLANK_ANSWER = 5, // fill-in answers (the given-kind constructor)
    ES_GIVEN_ANSWER_BOX = 6,   // the brackets of answer boxes
    ES_GIVEN_NOTE_NUMBER = 7,
};

class esFont
{
public:
    esFont();
    // A copy of source (CopyFrom) without bold and italic, of the given kind.
    esFont(const esFont* source, DWORD kind);
    // Sheet's format 0 (for ES_GIVEN_BLANK_ANSWER the exam style's blank font) without bold and
    // italic, at scale, with the height of format index and, where it has none, its colour. A
    // null sheet gives the defaults at scale.
    esFont(esStyleSheet* sheet, eGivenFont kind, WORD index, float scale);
    // Owns its pattern; copying belongs to the sheet's own copy operations.
    Z_NO_COPY(esFont);
    ~esFont();

    // Every stored field (faces, sizes, colours, flags, tag) and the scale; the index and the
    // caches stay this format's own (the pattern and the width matrix are dropped).
    void CopyFrom(const esFont& other);
    void CopyFrom(const esFont* other)
    {
        if (other) CopyFrom(*other);
    }
    // The three faces, the height, the base colour and, as the whole flags, GetParaStyle.
    void CopyBaseFrom(const esFont* other);
    // A new unregistered copy with the same scale; owned by the caller.
    esFont* Clone() const;
    // A clone of the given kind without bold and italic (bits up to 0x20000 kept), in its base
    // colour; owned by the caller.
    esFont* InheritClone(DWORD kind) const;
    // Height, the three faces, width, colours, flags, spacing, shift, edge and tag; the index and
    // the scale do not count. The font sheet registers formats by this equality.
    int IsEqual(const esFont* other) const;
    // 2 for null; 3 when height, face, width, flags or shift differ; 2 when back colour, spacing
    // or edge differ; 1 when only the Asian or Latin face or a colour differs; else 0.
    int Compare(const esFont* other) const;
    // The form inside documents and style sheets: a WORD mask of the fields that differ from
    // their defaults, the face, then those fields. Reading translates faces through the sheet's
    // font table and stored colours by the sheet's version (null sheet: as stored).
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD);

    // The names form: the display names of the three faces, then flags, colours, height, width,
    // edge, spacing and shift. Loading finds the faces by name; the tag is none and the base
    // colour the colour.
    void Save(zArchive& ar) const;
    void Load(zArchive& ar);
    // The names form followed by the base colour.
    void SerializeEx(zArchive& ar, esStyleSheet* sheet);

    // The property bag of the format dialogs (group 20480): faces, bold and italic, colours and
    // height from level 3; with the long form also effects, shift, width, spacing and edge;
    // from level 7 strike-through, underline and the kind. Each format of a selection adds its
    // values to the same items, so that the bag sees where they differ.
    void ReadFontProp(esPropGroup* group, int level, int shortForm) const;
    void LoadFontProp(esPropManager* manager, int shortForm) const;
    // Takes back the items the short dialogs edit, where modified: faces, bold and italic (plain
    // and typed), colours and height.
    void WriteFontPropForMinimode(esPropGroup* group);
    // A drop cap's format from the bag's modified items: face (font 0 becomes the default face),
    // bold and italic, colours, effects and shift, at the default text height, without width,
    // spacing, edge or character-level flags. Nothing without group 20480.
    void WriteDropcapFontProp(esPropManager* manager);

    DWORD Is(DWORD mask) const { return m_dwFlags & mask; }
    DWORD GetType() const { return m_dwFlags & ES_FONT_KIND_MASK; }
    void SetType(DWORD kind) { m_dwFlags = (m_dwFlags & ~ES_FONT_KIND_MASK) | (kind & ES_FONT_KIND_MASK); }
    int IsExtraFont() const { return (m_dwFlags & ES_FONT_EXTRA) ? 1 : 0; }
    void SetColor(DWORD colour) { m_crColor = m_crBase = colour; }
    DWORD GetColor() const { return m_crColor; }
    // The Asian face (asian non-zero) and the Latin face (latin non-zero) become id; so does the
    // main face when it is then neither of them, so that the main face is always one in use.
    void SetFontFamily(WORD id, int latin, int asian);
    // Resolves name (else alias) in the font list; all three faces become its id.
    void SetFontFamily(const WCHAR* name, const WCHAR* alias);
    // As the id form, with the id of name.
    void SetFontFamily(const WCHAR* name, int latin, int asian);
    // Bold: plain or typed bit. Italic: plain or typed bit for plain text; typed text (a kind
    // set) has its own slant, so only the plain bit counts.
    int IsBold() const { return (m_dwFlags & (ES_FONT_BOLD | ES_FONT_TYPE_BOLD)) ? 1 : 0; }
    int IsItalic() const
    {
        return (m_dwFlags & (GetType() ? (DWORD)ES_FONT_ITALIC : (DWORD)(ES_FONT_ITALIC | ES_FONT_TYPE_ITALIC))) ? 1 : 0;
    }
    // Emboss, engrave, hollow, shadow and the typed bits.
    DWORD GetParaStyle() const { return m_dwFlags & 0x360C0; }
    int GetUnderType() const { return (int)((m_dwFlags >> 8) & 0xF); }
    int IsUnlocked() const { return (m_dwFlags & ES_FONT_LOCKED) ? 0 : 1; }
    // 0 and 100 are both unscaled; 100 is stored as 0 so that equal formats compare equal.
    void SetFontWidth(WORD width) { m_wWidth = width == 100 ? 0 : width; }
    void SetFontHeight(int height) { m_nHeight = height; }
    void SetFontScale(float scale) { m_fScale = scale; }
    void ScaleFont(float factor) { m_fScale *= factor; }
    // The scale that shows this format at size (1/100 point); a zero height keeps the scale.
    void SetFontSize(int size)
    {
        if (m_nHeight) m_fScale = (float)size / (float)m_nHeight;
    }
    int GetFontSize() const { return m_nHeight < 0 ? -m_nHeight : m_nHeight; }
    // The Latin face (latin set) or the Asian face; an unset one falls back to the face.
    WORD GetFontRefFont(int latin) const;
    // The face's display name; "Asian / Latin" display names.
    zwstr GetFontName() const;
    zwstr GetRefFontNames() const;
    // The installed-font entry of id (font 0 beyond the list); null without a font list.
    static esFontItem* GetFontItem(WORD id);
    // While typing: writes to id the face of this format that holds c (Asian first for the
    // CJK ranges, else Latin first; id untouched when none does), and gives style this format's
    // typed bits (type italic adds italic). Nothing for control codes and DEL.
    void UpdateFontID(WCHAR c, WORD& id, DWORD& style) const;
    // The face for the character (Latin first up to U+00FF, Asian first above), or 0xFFFF when
    // none of the three holds it.
    WORD GetFontID(WCHAR c) const;
    // Any integer (a literal 0 among them) is a character here, so that the name form below
    // does not make GetFontID(0) ambiguous.
    template <class T, typename std::enable_if<std::is_integral<T>::value, int>::type = 0>
    WORD GetFontID(T c) const
    {
        return GetFontID((WCHAR)c);
    }
    // The id of the installed face called name (no alias); font 0's substitute rules apply.
    static WORD GetFontID(const WCHAR* name);
    // Merges the parts of source that what selects into this format for character c; options
    // is the style shield (see CheckModifier).
    void WriteProp(WCHAR c, const esFont* source, DWORD what, DWORD options);
    // One size step: 0x10000000 larger, 0x20000000 smaller (by the size table), 0x40000000
    // half a point less, anything else half a point more.
    void IncOrDescFontSize(DWORD step);
    // Adds delta to the character spacing, kept at most 1000, at least -1000 and never below
    // minus half the height; 1 when the spacing changed.
    int AdjustOffsetH(short delta);
    // Whether formatting may change the face and the colour of typed text of this kind, given
    // the shield options; answers plain when the face may change, else typed.
    static DWORD CheckModifier(DWORD plain, DWORD typed, DWORD options, int& modifyFace, int& modifyColour);
    int IsLocked() const { return (m_dwFlags & ES_FONT_LOCKED) ? 1 : 0; }
    // trunc(height x 1.41111111 x scale): the pixel height used throughout.
    int GetFontHeight() const;
    // The logical font of face id (0xFFFF: the format's own face) at the pixel height, with
    // pitch and family 4 and no underline (underlines are drawn by the text).
    void GetLogFontEx(LOGFONTW* lf, WORD id) const;
    // The width-scale transform of the glyphs, null at width 0 or 100; owned by the format.
    const Gdiplus::Matrix* GetMatrix();
    // The underline's thickness: 0 unless underline is on.
    int GetUnderLineHeight() const;

    // Metrics from the face's stored text metric (defaults without a font list), in pixels.
    int GetAscent() const;
    int GetDescent() const;
    void GetAscDesc(int& ascent, int& descent) const;
    // The outline width of the edge field; 0 for an extra-font format.
    int GetEdgeWidth(int fine) const;
    // trunc(height x scale) / 15.
    int GetPenWidth() const;
    // Half the unscaled pixel height: a space in a run of spaces.
    int GetHalfWidth() const;
    // The indent after a bullet at this size, widened by the width scale.
    WORD GetBulletIndent() const;
    // The spacing in pixels, never less than minus half the pixel height.
    int GetOffsetH() const;
    // The baseline for vertical alignment mode (0 as given, 1 top, 2 centre, 3 bottom) of a
    // line at y, moved by the baseline shift.
    int GetVerAlignH(int mode, int y) const;
    // The logical font of the face; withWidth gives lfWidth from the width scale.
    void GetLogFont(LOGFONTW* lf, int withWidth) const;
    // Of the Latin and the Asian face (the face when unset), with pitch and family 4.
    void GetLogFontEn(LOGFONTW* lf) const;
    void GetLogFontCn(LOGFONTW* lf) const;
    // The symbol font of extra-font formats.
    void GetExtraFont(LOGFONTW* lf) const;

    // The size table of the size boxes: up to 16 named sizes (string 2500, tab-terminated
    // names), then 30 numeric ones. Built once, on first use by GetSizeName, GetSizeIndex and
    // EnumFontSize, for the interface language of that moment.
    static zwstr GetSizeName(int size);
    // |size| in points: "12", "10.5", "10.25", "10.05".
    static zwstr MakeSizeNmae(int size);
    // -1 beyond the table (or before it is built).
    static int GetSizeByIndex(int index);
    // 0 when no entry has the name (or before the table is built).
    static int GetSizeByName(const WCHAR* name);
    // The first entry of |size|, else -1.
    static int GetSizeIndex(int size);
    // Calls back once per entry, in order; answers the count.
    static int EnumFontSize(const std::function<void(int size, const WCHAR* name)>& callback);
    // Forgets the table, so that the next use builds it again (a language change).
    static void ResetSizeTable();
    // The advance of the emphasis dot at this format's size.
    int GetZZH_Width() const;
    // Without emphasis the underline's drop below the baseline; with it the emphasis dots'.
    int GetUnderOffY(int emphasis) const;
    // Kerning (esfont_kerning.cpp): the face's amount for the pair, in the face's table for
    // this format's slant, scaled from the face's -1411 measuring font to this format's height
    // and scale; 0 without a pair or a face. dc (may be null) is only borrowed to read the table.
    int GetKerning(eg_gui::GDC* dc, WCHAR first, WCHAR second) const;

    // ---- measuring and drawing runs
    // The advance of the run (A + B + C of each character in its own face, plus the kerning of
    // each pair) and GetFontHeight; a character no face of the format holds takes the sheet's
    // fallback face, or the format's face without a sheet. dc (null: a screen-compatible one)
    // is only borrowed and left as it was.
    SIZE GetTextSize(eg_gui::GDC* dc, esFontSheet* sheet, const WCHAR* text, int count) const;
    // The sum of each character's measured width alone (GDI+ driver strings, through the width
    // scale), each truncated; 0 for an empty run.
    int GetStringWidth(eg_gui::GDC* dc, const WCHAR* text, int count) const;
    // The ink extent of the run as a path of the face at em size P x scale; 0 x 0 when empty.
    SIZE GetStringCoreSize(const WCHAR* text, int count) const;
    // Glyphs at their own positions (one PointF each), in face id (0xFFFF the format's face),
    // the render context's colour for this format and the width scale.
    void DrawString(esRender* render, const Gdiplus::PointF* positions, const WORD* chars, int count, WORD id);
    // A string laid out in rect by format (may be null), in the format's face, without the width
    // scale.
    void DrawString(esRender* render, const Gdiplus::RectF& rect, const WCHAR* text, int length,
                    const Gdiplus::StringFormat* format);
    // Adds to the subject the format's font and a text line of the glyphs at their positions
    // inside rect, in the format's colour and through its width scale. Nothing without a subject
    // or glyphs.
    void LoadElfLine(elfPage* page, elfSubject* subject, const Gdiplus::PointF* positions, const WORD* chars,
                     int count, const RECT* rect);
    // The same in face id (0xFFFF the format's face) as characters placed one by one, carrying
    // the width scale.
    void LoadElfText(elfPage* page, elfSubject* subject, const Gdiplus::PointF* positions, const WORD* chars,
                     int count, WORD id);
    // Fills an answer font from the format: the Asian face and the Latin face (each the
    // format's face when unset), the height, the caller's colour (mode) and the flags.
    void GetElfFont(elfLogFont* font, DWORD mode) const;
    // The Unicode ranges of the format's GDI font, in a block the caller frees with free();
    // null when the font has none or cannot be made.
    GLYPHSET* QueryUnicodeRanges() const;

    // Built on first use and kept until the format changes (ClearPatternInfo).
    const FONT_PATTERN* GetPatternInfo();
    void ClearPatternInfo();

    // Height in 1/100 point (1050 is 10.5 pt).
    int m_nHeight;
    // Index in the font sheet; 0xFFFF while not registered.
    WORD m_wIndex;
    // Font ids: the face for the character at hand, the Asian and the Latin face.
    WORD m_wFontID;
    WORD m_wRefFont1;
    WORD m_wRefFont2;
    WORD m_wWidth;
    WORD m_wEdge;
    WORD m_wTag;
    // Colour values (direct ARGB or scheme references).
    DWORD m_crColor;
    DWORD m_crBase;
    DWORD m_crUnderline;
    DWORD m_crBack;
    short m_nSpacing;
    short m_nShift;
    DWORD m_dwFlags;
    // Display scale; not stored or compared.
    float m_fScale;

private:
    // Owned; null until asked for.
    FONT_PATTERN* m_pPattern;
    // Made for m_wMatrixWidth; remade when the width changes.
    std::unique_ptr<Gdiplus::Matrix> m_pMatrix;
    WORD m_wMatrixWidth = 0;
};
