#pragma once
// The page's text loader: text of the document enters the scene through it, one run at a time.
#include "document/core/estextpainter.h"

#include <windows.h>

class elfPage;
class elfSubject;
class esFont;
struct tag_ZABC;

class elfTextLoader : public esTextBuffer
{
public:
    // The page whose items are made; borrowed.
    explicit elfTextLoader(elfPage* page) : m_pPage(page) {}

    // The emphasis marks under characters 0 to last of a run: the mark glyph centred under each
    // printable character other than "_" that has a width and a mark value of 3 to 7, y below the
    // baseline by half the font's height and its underline height. Adds a font item of the mark
    // face and one text line the subject's hit test passes over, in the scheme's text colour;
    // nothing when no character is marked or the scheme's text colour is 0. Returns the number
    // of marks.
    int LoadEmphasisDots(elfSubject* subject, const WORD* chars, const tag_ZABC* boxes, const DWORD* marks, int last,
                         esFont* font, int x, int baseline, const RECT* rect);

private:
    elfPage* m_pPage;
};
