#pragma once
// Shared by the paragraph's drawing and its scene loading (not a public header).
#include "document/para/espara.h"

#include <memory>
#include <vector>

class esCharEx;
class esFont;
class esFontSheet;
class esParaRow;
class esStyleSheet;
class esULineList;
struct tag_ZABC;

namespace esparadraw_detail
{
// Any line decoration: underline and the strike-through kinds.
inline constexpr DWORD kDecorations = 0x1001030;

// The characters of [from, last] and their relations, as the emphasis dots are built from them.
inline void GatherRun(const esText& text, int from, int last, std::vector<WCHAR>& chars, std::vector<DWORD>& classes)
{
    for (int j = from; j <= last; j++)
    {
        chars.push_back(text.GetAt(j));
        classes.push_back(text.GetRelation(j));
    }
}

// The baseline of a font in a row whose ascent is lineAscent: 0 the row's baseline, 1 the font's
// top at the row's top, 3 the font's bottom at it, others centred; a shifted font (raised or
// lowered text) moves by its shift.
int VertAlignOf(esFontSheet* sheet, const esFont* font, int mode, int lineAscent);

// What the walk of a row meets, in the row's order: drawing paints it, the scene loads it, so
// that both place every character alike.
class RowSink
{
public:
    virtual ~RowSink() = default;
    // The characters [from, to) share one background colour.
    virtual void Back(DWORD colour, int from, int to) = 0;
    // A text run from i (before stop) in font on baseline: the last character it took.
    virtual int Text(int i, int stop, esFont* font, int baseline) = 0;
    // The emphasis marks of [from, last].
    virtual void Emphasis(int from, int last, esFont* font, int baseline) = 0;
    // The tabs from i (before stop) on baseline: the last one taken.
    virtual int Tab(int i, int stop, int baseline) = 0;
    // An object whose top-left corner goes at (x, top).
    virtual void Object(esCharEx* object, int x, int top) = 0;
    // The anchor mark of the bookmark or anchor at i, on the row's baseline; an editing mark.
    virtual void Anchor(int i, int baseline) = 0;
    // The decorations collected over the row, after it.
    virtual void Decorations(esULineList& lines) = 0;
};

// The drop cap of a laid-out row: its font (null when the paragraph is not laid out, is empty
// or has none), the layout records, the row's characters [first, end) and its ascent.
struct DropcapRow
{
    std::unique_ptr<esFont> drop;
    const tag_ZABC* rec = nullptr;
    int first = 0;
    int end = 0;
    int ascent = 0;
};
DropcapRow DropcapRowOf(esPara& para, esStyleSheet* sheet, const esParaRow* row);

// Walks the characters [first, stop) of the laid-out row at (x, y) into the sink.
void WalkRow(esPara& para, esStyleSheet* sheet, const esParaRow* row, int first, int stop, int x, int y,
             RowSink& sink);
} // namespace esparadraw_detail
