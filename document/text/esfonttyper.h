#pragma once
// The font typer: the font a character must have when text is switched to a kind of typing
// (math letters, upright function names, digits, symbols in the symbol faces, dimension labels).
// It answers font indexes of its font sheet, which it extends with the formats it makes. The
// faces of each kind of typed character are the sheet's math slots (slot k serves kind k).
#include <windows.h>
#include "base/znocopy.h"

class esFontSheet;

class esFontTyper
{
public:
    // Colour 0 (none); mode is the target font type (font-flag form), options the style shield
    // (two bits per current type, see esFont::CheckModifier) with 0x10000 "not into tables" and
    // 0x400000 "type spaces".
    esFontTyper(esFontSheet* sheet, DWORD mode, DWORD options);
    Z_NO_COPY(esFontTyper);

    DWORD GetMode() const { return m_dwMode; }
    void SetMode(DWORD mode) { m_dwMode = mode; }
    DWORD GetOptions() const { return m_dwOptions; }
    // Typed fonts take this colour; 0 keeps the kind's own colouring.
    void SetColor(DWORD colour) { m_crColor = colour; }
    DWORD GetColor() const { return m_crColor; }
    esFontSheet* GetSheet() const { return m_pSheet; }

    // The font index a character of class cls (0 normal, 1 upright, 2 boxed letters, 3 kept as
    // text) must have, coming from format font. A font of a shielded type keeps its index.
    WORD TypeCharFont(WCHAR ch, WORD font, int cls);
    // The font index of a character of a dimension label (31: the label's base-font marker).
    WORD TypeLabelFont(WCHAR ch, WORD font);

private:
    // Whether the face of slot kind holds ch.
    int KindHolds(int kind, WCHAR ch) const;

    DWORD m_crColor;
    DWORD m_dwMode;
    DWORD m_dwOptions;
    esFontSheet* m_pSheet;
};
