#pragma once
// The bullet style: the head a paragraph shows in front of its text (a symbol, an automatic
// number or a label), named by index from paragraph styles and kept in the sheet's bullet list.
// The code says the kind: 0-30 a number style, 31 an automatic label, 32 no head, 127 a label
// with its own content, anything else the symbol shown.
//
// Stored form: a presence byte with one bit per field that differs from its writing default
// (font 0, code 32, flags 0, start 0, leading 20, empty texts, no edge), then those fields.
// Older files stored other widths and kept label options in the start number; the reader
// upgrades every such layout by the version of the sheet being read.
#include <windows.h>
#include "base/zstring.h"
#include "document/core/esprop.h"
#include "document/style/esfont.h"

class zArchive;
class esPara;
class esPropManager;
class esStyleSheet;
class esBulletObj;

// Kinds GetBulletType reports.
enum : BYTE
{
    ES_BULLET_NONE = 0,
    ES_BULLET_SYMBOL = 1,
    ES_BULLET_NUMBER = 2,
    ES_BULLET_MULTILEVEL = 3,
    ES_BULLET_PARATAG = 4,
    ES_BULLET_AUTOMATIC = 5,
};

// Label comparison mask bits (GetHeaderDifference, GetHeaderSimilarities, UpdateHeaderFrom).
enum : DWORD
{
    ES_HEAD_FONT = 0x1,
    ES_HEAD_ALIGN = 0x100,
    ES_HEAD_LEADING = 0x200,
    ES_HEAD_EDGE = 0x400,
    ES_HEAD_CODE = 0x1000,
    ES_HEAD_PREFIX = 0x10000,
    ES_HEAD_NUMBERING = 0x80000,
};

class esBultStyle
{
public:
    // Font 0, no edge, start 0, flags 2, leading 20 %, no texts, outside any list.
    explicit esBultStyle(WCHAR code);
    // Copy every field, the list index included.
    esBultStyle(const esBultStyle&) = default;
    esBultStyle& operator=(const esBultStyle&) = default;

    // A heap copy outside any list.
    esBultStyle* Clone() const;
    // Every field but the list index.
    void SetAs(const esBultStyle* other);
    // Another code is unequal; two heads of code 32 are equal whatever else they hold;
    // otherwise every field but the list index.
    int IsEqual(const esBultStyle* other) const;
    // 0x400 the same list entry, 0x300 the same code (and content for code 127), 0x200 the same
    // kind, 0 different kinds.
    WORD CompStyle(const esBultStyle* other) const;

    // ---- kinds
    BYTE GetBulletType() const;
    BOOL IsNumber() const { return m_wCode <= 30; }
    BOOL IsAutomatic() const { return m_wCode == 31; }
    BOOL IsTag() const { return m_wCode == 31 || m_wCode == 127; }
    BOOL IsParaTag() const { return m_wCode == 127; }
    BOOL IsSymbol() const { return m_wCode > 32 && m_wCode != 127; }
    BOOL CanBeAutoHeader() const { return m_wCode == 31 || m_wCode == 32; }
    BOOL IsSeries() const { return (m_byFlags & 0x80) ? 1 : 0; }
    // Numbering kinds and the automatic ones (below 32) keep their multi-level bits.
    BYTE GetMultiType() const { return m_wCode < 32 ? (BYTE)(m_byFlags & 0x44) : 0; }
    BYTE GetAttrib(WORD mask) const { return (BYTE)(m_byFlags & mask); }
    void SetAlign(BYTE align) { m_byFlags = (BYTE)((m_byFlags & ~3) | (align & 3)); }
    // The same code, or both symbols (above 32), or both below 32.
    BOOL IsEqualSymbolType(WCHAR code) const;
    BOOL IsEqualSymbolType(const esBultStyle* other) const { return other && IsEqualSymbolType(other->m_wCode); }
    // No head, or a label with neither frame nor text.
    BOOL IsInvalid() const;

    // ---- labels
    DWORD GetHeaderDifference(const esBultStyle* other) const;
    DWORD GetHeaderSimilarities(const esBultStyle* other) const;
    void UpdateHeaderFrom(const esBultStyle* other, DWORD mask);

    // Translates the font and edge indexes from source's lists into destination's.
    void Convert(const esStyleSheet* source, esStyleSheet* destination);
    // Only numbering styles take a start number.
    void SetStartNumber(int start);
    // The space after the head: the font's height x leading / 100.
    int GetLeading(const esFont* font) const;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags);

    // ---- gallery entries and the bullet and label dialogs' property bag (group 0x5100)
    void CopyFrom(const esBulletObj* entry);
    void LoadProp(esPropManager* manager, esPara* para) const;
    void SavePropForBullet(esPropManager* manager);
    void SavePropForLable(esPropManager* manager);

    // Applies the parts of font that what selects (how: the style shield) to the head: first to
    // the label frame's font, as far as the frame takes them, then to the head's own font.
    // 1 when the edge or the font index changed.
    int OnModifyFonts(esStyleSheet* sheet, const esFont* font, DWORD what, DWORD how);

    // Own index in the bullet list; 0xFFFF while in none.
    WORD m_wIndex = 0xFFFF;
    WORD m_wFont = 0;
    // The label's frame; 0xFFFF: none.
    WORD m_wEdge = 0xFFFF;
    WORD m_wStart = 0;
    WCHAR m_wCode;
    // Bits 0-1 alignment, 2 and 6 multi-level, 3-5 label options, 7 continues the series.
    BYTE m_byFlags = 2;
    // Space after the head, in percent of the font height.
    BYTE m_byLeading = 20;
    zwstr m_strPrefix;
    zwstr m_strSuffix;
};

// One entry of the bullet and numbering galleries, handed to the dialogs in the property bag.
class esBulletObj : public esProObj
{
public:
    // Code 32, font 0, flags and start 0, no texts.
    esBulletObj();
    esBulletObj(const esBulletObj& other);
    esBulletObj& operator=(const esBulletObj& other);

    // Code, font index, texts, flags and the fonts by their equality.
    int IsEqual(const esProObj* other) const override;
    // Code, font, texts and flags; the font index stays.
    void Reset(const esBulletObj* other);
    void SetABChar(const zwstr& prefix, const zwstr& suffix);
    // A fresh entry for code: the program's default size, scale 1, automatic text colours, and
    // for heads of 32 and above the "Wingdings" face of the installed-font list, for numbering
    // the faces of the global sheet's default format (kept without a global sheet).
    void InitSymbol(WCHAR code);
    // As the bullet style's kinds, from the flags' low byte.
    int GetBulletType() const;
    // The gallery form: WORD code, the font's names form, prefix, suffix, WORD flags and start.
    // Reading takes that last field only from version 2 on (version 2 kept it as a DWORD
    // shifted left by 8); older entries keep theirs.
    void Save(zArchive& ar, int) const;
    void Load(zArchive& ar, int, int version);

    // The head's font, held by value.
    esFont m_font;
    WCHAR m_wCode = 32;
    WORD m_wFont = 0;
    // Low byte the bullet flags, bits 8-15 a start number.
    DWORD m_dwFlags = 0;
    zwstr m_strPrefix;
    zwstr m_strSuffix;
};
