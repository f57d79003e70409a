#pragma once
// One character format. This share holds the fields that the application's default fonts set,
// the flag tests the painter reads, the pixel height and the effect pattern (the drawing passes
// of emboss, engrave, hollow and shadow).
#include <windows.h>
#include <gdiplus.h>

#include <memory>

class zArchive;
class esStyleSheet;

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
    ES_FONT_LOCKED = 0x800000,
};

// The automatic text colour (scheme colour 1, opaque).
const DWORD ES_FONT_AUTO_COLOR = 0x0000FF01;

class esFont
{
public:
    esFont();
    // Owns its pattern; copying belongs to the sheet's own copy operations.
    esFont(const esFont&) = delete;
    esFont& operator=(const esFont&) = delete;
    ~esFont();

    // Every stored field (faces, sizes, colours, flags, tag); the index, the scale and the caches
    // stay this format's own.
    void CopyFrom(const esFont& other);
    // A new unregistered copy with the same scale; owned by the caller.
    esFont* Clone() const;
    // Height, the three faces, width, colours, flags, spacing, shift, edge and tag; the index and
    // the scale do not count. The font sheet registers formats by this equality.
    int IsEqual(const esFont* other) const;
    // The form inside documents and style sheets: a WORD mask of the fields that differ from
    // their defaults, the face, then those fields. Reading translates faces through the sheet's
    // font table and stored colours by the sheet's version (null sheet: as stored).
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD);

    DWORD Is(DWORD mask) const { return m_dwFlags & mask; }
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
    // The advance of the emphasis dot at this format's size.
    int GetZZH_Width() const;
    // Without emphasis the underline's drop below the baseline; with it the emphasis dots'.
    int GetUnderOffY(int emphasis) const;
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
