#pragma once
// The paragraph edge (esPapEdge): the band behind consecutive rows of a paragraph, or of a run
// of paragraphs sharing one border or background, that a column collects while it prepares for
// showing. The band is in the column's coordinates; the edge flags name the sides to draw.
//
// Edges belong to their column's chain, which deletes them; a copy names the same paragraphs and
// the same next edge, so only one of two copies may stay in a chain.
#include <windows.h>
#include "base/zgeometry.h"

class esPara;
class esRender;
class elfPage;
class elfSubject;
class esStyleSheet;
struct PARA_CACHE;

class esPapEdge
{
public:
    enum : WORD
    {
        EDGE_LEFT = 0x1,
        EDGE_TOP = 0x2,
        EDGE_RIGHT = 0x4,
        EDGE_BOTTOM = 0x8,
        EDGE_SIDES = 0xF,
        EDGE_CLOSED = 0x8000,
    };

    // Both paragraphs are para (borrowed); left and right sides; no next.
    esPapEdge(esPara* para, zRect band);
    // The whole record, links included.
    esPapEdge(const esPapEdge&) = default;
    esPapEdge& operator=(const esPapEdge&) = default;

    void SetFlags(WORD flags) { m_wFlags |= flags; }
    void RemoveFlags(WORD flags) { m_wFlags &= (WORD)~flags; }
    int IsClosed() const { return (m_wFlags & EDGE_CLOSED) ? 1 : 0; }

    // Joins the rectangle; one reaching above makes para the first paragraph, one reaching
    // below the last.
    void UnionRect(esPara* para, const RECT* rect);
    // top: the top side for the first paragraph; else, for the last paragraph with closeBottom,
    // the bottom side and the closed mark.
    void Close(esPara* para, int top, int, int closeBottom);
    // Aligns the band with the text line of a paragraph whose border runs through its text.
    void Adjust(esStyleSheet* sheet, esPara* para, const PARA_CACHE* cache);

    // The y of a row's text line for a border through the text: ascent + top - 0.3 × the font
    // height of the paragraph's own font.
    static int TextLineY(esStyleSheet* sheet, esPara* para, int ascent, int top);

    // The band moved by (x, y), when visible, drawn by the first paragraph's border and
    // background with the four side flags.
    void Draw(esRender* render, int x, int y);
    // The same into the play scene.
    void Load(elfPage* page, elfSubject* subject, int x, int y);

    zRect m_rcBand;
    WORD m_wFlags;
    // Borrowed.
    esPara* m_pFirst;
    esPara* m_pLast;
    // The column owns the chain.
    esPapEdge* m_pNext;
};
