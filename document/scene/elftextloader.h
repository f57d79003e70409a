#pragma once
// The page's text loader: text of the document enters the scene through it, one run at a time.
#include "document/core/estextpainter.h"

#include <windows.h>

class elfPage;
class elfSubject;
class esFont;
struct GLYPH_PATH;
struct tag_ZABC;

class elfTextLoader : public esTextBuffer
{
public:
    // The page whose items are made; borrowed.
    explicit elfTextLoader(elfPage* page) : m_pPage(page) {}

    // The first count buffered glyphs (character codes at their baseline origins) as items of the
    // subject, in the font's face of the index. A hollow font's run becomes one glyph outline
    // text (nothing when the outlines cannot be made); any other a font item and a text line,
    // with the font's pattern when it has an effect. Colour and transform are the font's.
    void LoadRun(elfSubject* subject, esFont* font, WORD fontIndex, const RECT* rect, int count);

    // The outlines of the first count buffered glyphs in the font, one record each (a glyph
    // without ink has none), as an array made with new[]; null without a display context.
    GLYPH_PATH* MakeGlyphPaths(const LOGFONTW* font, unsigned count);

    // The emphasis marks under characters 0 to last of a run: the mark glyph centred under each
    // printable character other than "_" that has a width and a mark value of 3 to 7, y below the
    // baseline by half the font's height and its underline height. Adds a font item of the mark
    // face and one text line the subject's hit test passes over, in the scheme's text colour;
    // nothing when no character is marked or the scheme's text colour is 0. Returns the number
    // of marks.
    int LoadEmphasisDots(elfSubject* subject, const WORD* chars, const tag_ZABC* boxes, const DWORD* marks, int last,
                         esFont* font, int x, int baseline, const RECT* rect);

protected:
    // The context the outlines are recorded on; the caller deletes it.
    virtual HDC OpenDisplay();

private:
    elfPage* m_pPage;
};
