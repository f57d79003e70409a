#pragma once
// Table-cell and text-box styles, addressed by index from cells and boxes and kept in the sheet's
// cell and box lists.
//
// A cell style holds six lines by position (0 left, 1 top, 2 right, 3 bottom, 4 the diagonal
// from top-left, 5 the one from top-right), each a kind (0 none, 1 solid, 2-6 dashes, 7 on
// decorated pens, as the render's dash styles number them), a width in units of 40 and a colour,
// plus the cell's background (0 none). Colours are the document's colour values: scheme
// references below 0x1000000, ARGB above.
//
// Stored form: a flags WORD, then the background (bit 14) and the lines that are not copies of
// an earlier position. Each position has a code in the flags (0 no line, 1 stored here, j + 2
// the same line as position j), so that a frame of four equal edges is one line on disk.
#include <windows.h>
#include "document/style/esboxstyle.h"
#include "document/style/esstylelist.h"

class elfPage;
class elfSubject;
class esRender;
namespace eg_graphics
{
class egPen;
}

class esCellStyle
{
public:
    // No lines: kinds and widths 0, the scheme's first colour, no background.
    esCellStyle();
    // The four edges of that kind, width and colour; no diagonals, no background.
    esCellStyle(BYTE kind, BYTE width, DWORD colour);
    esCellStyle(const esCellStyle&) = default;
    esCellStyle& operator=(const esCellStyle&) = default;
    virtual ~esCellStyle() = default;

    esCellStyle* Clone() const
    {
        return esCopyOutOfList(*this);
    }
    // Every line and the background equal, a diagonal of kind 0 whatever its width and colour;
    // the own index is not compared.
    int IsEqual(const esCellStyle* other) const;
    // The cell's background colour; 0 for none.
    DWORD GetBkColor() const { return m_crBack; }

    // The lines by the edge mask (1 left, 2 top, 4 right, 8 bottom; 0x10 draws the top with the
    // bottom's line); the diagonals whatever the mask. An edge without a line shows the render's
    // guide line in editing views.
    void Draw(esRender* render, RECT* rect, WORD edges);
    // The bottom line drawn across the middle of a band; without one an editing view's one-pixel
    // guide. 0 when the line cannot be drawn (transparent colour, refused dash).
    int DrawBreakLine(esRender* render, RECT* rect);
    // The lines as scene pens and paths; positions with the same line share one path.
    void Load(elfPage* page, elfSubject* subject, RECT* rect);
    // The stored form above; read with a sheet, colours follow the sheet's version.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags);

    // 0 for a position without a line; else the pen takes the position's opaque colour and its
    // width, and 1.
    int CheckPenStyles(esRender* render, eg_graphics::egPen& pen, int position) const;
    // 0 when the position has no colour or no kind; else its colour, kind and width (units, at
    // least 40), and 1.
    int GetLineStyle(WORD position, DWORD& colour, int& width, int& kind) const;

    // Sets one position's line.
    void SetLine(int position, BYTE kind, BYTE width, DWORD colour)
    {
        m_byKind[position] = kind;
        m_byWidth[position] = width;
        m_crLine[position] = colour;
    }
    // Whether two positions carry the same line.
    int IsSameLine(int a, int b) const
    {
        return m_byKind[a] == m_byKind[b] && m_byWidth[a] == m_byWidth[b] && m_crLine[a] == m_crLine[b];
    }

    // Own index in the cell list; 0xFFFF while in none.
    WORD m_wIndex = 0xFFFF;
    DWORD m_crLine[6];
    BYTE m_byKind[6];
    BYTE m_byWidth[6];
    DWORD m_crBack = 0;
};


// The sheet's cell styles. Index 0 is the frame without lines, index 1 the solid frame two units
// wide in the scheme's first colour; cells take 1 unless told otherwise. Every change answers the
// index of the changed copy, so that cells sharing a style keep theirs.
class esCellSheet : public esStyleList<esCellStyle>
{
public:
    explicit esCellSheet(esStyleSheet* owner);

    // Draws the style's lines by the edge mask; nothing for an index beyond the list.
    void DrawTableLine(esRender* render, RECT* rect, WORD index, WORD mask);
    // The style's lines into a scene subject; nothing for an index beyond the list.
    void LoadTableLine(elfPage* page, elfSubject* subject, RECT* rect, WORD index);
    // The style's background; 0 for none or an empty list.
    DWORD GetBkColor(int index) const;
    // index itself when the style has that background already; else a copy with it, appended
    // without looking for an equal style.
    WORD ModifyBackColor(WORD index, DWORD colour);
    // A copy whose edges in mask (1 left, 2 top, 4 right, 8 bottom), else the diagonal of 0x10,
    // else that of 0x20, take the line; kind 0 clears width and colour. Found or added.
    WORD ModifyStyle(WORD index, DWORD mask, BYTE kind, BYTE width, DWORD colour);
    // A copy whose bottom line changes one thing: what 0 the kind, 1 the width, 2 the colour.
    // A copy of style 0 starts from the solid bottom line; a width or colour given to a bottom
    // without a kind makes it solid. Found or added.
    WORD ModifyBootmLineStyle(int what, WORD index, BYTE kind, BYTE width, DWORD colour);
    // The frame of two merged cells: a's left, top and background with b's right and bottom, no
    // diagonals; a itself when both are the same. Found or added.
    int HebingStyle(WORD a, WORD b);

private:
    // The index of a changed copy; the original's when the list is full.
    WORD Intern(esCellStyle* copy, WORD original, int plain);
};
