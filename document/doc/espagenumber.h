#pragma once
// How page numbers are printed: shown or not (also on the first page), their placement around
// the client area, the font, the two distances and the text template around the number. The
// document keeps one; this share holds its fields and stored record.
#include <windows.h>
#include <functional>
#include "base/zgeometry.h"
#include "base/zstring.h"

class zArchive;
class esEQLine;
class esObject;
class esStyleSheet;
class esUndo;
class esPropManager;

// The undo record of a whole mark: the code, then the mark's record.
enum : WORD
{
    ES_UN_PAGENUMBER = 0x4000,
    // The four words, and the format text, as the page-number dialog changed them.
    ES_UN_PAGENUMBER_WORDS = 0x4007,
    ES_UN_PAGENUMBER_FORMAT = 0x4009,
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
    // Back to the defaults a new mark has, then the user's default file "PageNumberEx.def" of
    // the data folder when there is one of a version this build knows (a newer one is left
    // unread; a damaged one leaves what was read). The stored font joins the sheet's formats.
    void LoadDefault(esStyleSheet* sheet);
    // Writes the mark and its font's full description as the user's default; 0 without a data
    // folder or when the file cannot be written.
    int SaveAsDefault(esStyleSheet* sheet) const;
    // Appends the text for page of count: "#n" the page, "#c" the count (both in the numbering
    // style), "##" one "#" (a following n then is a letter), any other "#x" both characters.
    void BuildPageNumber(zwstr& out, int page, int count) const;
    // Lays the text out as one line in the mark's font and places it around area by the
    // placements (layout, the master's arrangement mode, mirrors the alternating ones); put
    // draws it or loads it. Nothing for an empty text. The line lives only during the call.
    void OnDraw(zRect& area, esStyleSheet* sheet, int layout, int page, int count,
                const std::function<void(esEQLine*)>& put) const;
    // The page-number dialog's group 0x4000: placements, style, distances, font and format.
    void LoadProperty(esPropManager* bag) const;
    // Takes the group's values; item 0x4005 set only hides the mark (bit 1 still follows 0x4004).
    // With an owner, the old words (0x4007) and a changed format (0x4009) are recorded in the
    // open undo history.
    void SaveProperty(esPropManager* bag, esObject* owner);
    // Records the mark as it stands for owner (borrowed) in undo, when given.
    void Record(esUndo* undo, esObject* owner) const;
    // Replays ES_UN_PAGENUMBER (the whole mark), ES_UN_PAGENUMBER_WORDS (the four words) or
    // ES_UN_PAGENUMBER_FORMAT (the format): writes the code and the current value to out, takes
    // the value from in. Nonzero when it handled the code.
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
