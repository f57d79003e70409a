#pragma once
// The text maker (esTextMaker): builds new text lines from pieces (characters with their font
// words, objects, quoted ranges of existing lines) and hands them over one by one, each with bits
// that say whether it continues the text where it will be inserted. Find and replace builds its
// replacement text here.
//
// Pending characters collect in the maker and move into the current line in one step (on a
// break, or when the lines are taken); the current line is empty until then, so quoting into a
// maker whose current line already holds text is not supported. The maker owns the lines it built
// until they are taken, and the pending objects until they move into a line. Not copyable.
//
// While a line is built two bits of its state word mark it: 0x04 it continues the text before the
// insertion place, 0x08 the text after it. A new line starts with both.
#include <windows.h>
#include <functional>
#include <vector>
#include "base/znocopy.h"

class esChrObj;
class esStyleSheet;
class esTextLine;

// The bits TakeLines hands with each line.
enum : WORD
{
    ES_MAKER_OPEN_START = 0x01,
    ES_MAKER_OPEN_END = 0x02,
    ES_MAKER_FIRST = 0x10,
    ES_MAKER_LAST = 0x20,
    ES_MAKER_REPLACE_CR = 0x80,
};

class esTextMaker
{
public:
    // The maker takes the (empty) line over as its first and current line.
    explicit esTextMaker(esTextLine* line);
    Z_NO_COPY(esTextMaker);
    // Destroys the pending objects and every line still owned.
    ~esTextMaker();

    // One pending character; its index among the pending characters.
    int AppendChr(WCHAR ch, WORD font);
    // One pending object on its placeholder; the maker owns it from now on. Its index among the
    // pending characters, or -1 when the current line would hold more than ES_MAX_TEXT_OBJS
    // objects: the object is destroyed and nothing is appended.
    int AppendObj(esChrObj* obj);
    // Moves the pending content into the current line and, unless stay, starts a new line of the
    // current line's kind (open at both ends; with mark also 0x40). Without a kind to make, the
    // current line stays current.
    void Break(int mark, int stay);
    // Before [from, to) of source is quoted: a quote from the source's start (from below 0)
    // begins a line of its own that does not continue the text before (a paragraph takes the
    // source's style); a quote past the source's end closes the current line's end.
    void OnPreQuote(esTextLine* source, int* from, int* to);
    // Restyles the fonts of every line built so far for the font type (a typer of the sheet's
    // fonts; no undo): a replacement typed into math text becomes math text.
    void Stylize(esStyleSheet* sheet, DWORD type);
    // Moves the pending content in and hands the whole chain over through its first line.
    esTextLine* TakeLine();
    // Hands the lines over one by one with their bits (ES_MAKER_*); fn takes each line over.
    // Pending characters move into the current line first, so that none are lost.
    void TakeLines(const std::function<void(esTextLine*, WORD)>& fn);
    // The first line's own font.
    WORD GetFont() const;
    esTextLine* GetActiveLine() const { return m_pCurLine; }
    esTextLine* GetFirstLine() const { return m_pFirstLine; }
    // The run the lines make replaces the last line break of the place they go to.
    void ReplaceLastCR() { m_bReplaceLastCR = 1; }
    int GetPendingCount() const { return (int)m_codes.size(); }
    // Room of the character buffers: grows in steps of m_nTxtIncr.
    int GetCapacity() const { return (int)m_codes.capacity(); }

    static const int m_nTxtIncr = 1024;
    static const WORD m_wObjIncr = 64;

private:
    void EmbodyTexts();

    std::vector<WCHAR> m_codes;
    // Font words; for a placeholder the pending object's index.
    std::vector<WORD> m_fonts;
    std::vector<esChrObj*> m_objs;
    DWORD m_bReplaceLastCR;
    // Owned until taken: the chain from the first line.
    esTextLine* m_pFirstLine;
    esTextLine* m_pCurLine;
};
