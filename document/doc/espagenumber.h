#pragma once
// How page numbers are printed: shown or not (also on the first page), their placement around
// the client area, the font, the two distances and the text template around the number. The
// document keeps one; this share holds its fields and stored record.
#include <windows.h>
#include "base/zstring.h"

class zArchive;
class esObject;
class esStyleSheet;
class esUndo;

// The undo record of a whole mark: the code, then the mark's record.
enum : WORD
{
    ES_UN_PAGENUMBER = 0x4000,
};

class esPageNumber
{
public:
    // Shown on all pages, below and centred, font 0, 5 mm from the client area, "·#n·".
    esPageNumber();
    esPageNumber(const esPageNumber&) = default;
    esPageNumber& operator=(const esPageNumber&) = default;

    // The four words, then the template as a string. Read inside a sheet's read pass, the font
    // follows the fonts the sheet merged.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags);
    // Marks the font, so that a written sheet carries it.
    void CollectStyles(esStyleSheet* sheet) const;
    // 1 when the four words and the templates are equal.
    int IsEqual(const esPageNumber* other, esStyleSheet* sheet) const;
    // Back to the defaults a new mark has: the sheet keeps no defaults of its own.
    void LoadDefault(esStyleSheet* sheet);
    // Records the mark as it stands for owner (borrowed) in undo, when given.
    void Record(esUndo* undo, esObject* owner) const;
    // Replays ES_UN_PAGENUMBER: writes the code and the current mark to out, takes the mark from
    // in. Nonzero when it handled the code.
    int Undata(WORD code, zArchive& out, zArchive& in);

    // Bit 0 off, bit 1 also on the first page, bits 2-4 vertical and 5-7 horizontal placement,
    // bits 8-11 numbering style.
    WORD m_wFlags;
    // Font list index; 0xFFFF none.
    WORD m_wFont;
    // Tenths of a millimetre.
    short m_nVertDistance;
    short m_nHorzDistance;
    zwstr m_strFormat;
};
