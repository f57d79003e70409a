#pragma once
// Mini texts: a short, single-line, read-only run of characters that an object lays out and
// draws itself, outside the editable text model (note numbers, labels, bullets). The text keeps
// its characters, one face identifier per character (the face the character is drawn from) and
// one layout record per character, plus a last record whose x is the total width.
//
// esBaseMiniText holds the data and the plain operations; esMiniText measures and draws. The
// arrays are owned, so a mini text is not copyable: owners rebuild theirs with SetText.
#include <windows.h>
#include <functional>
#include <memory>
#include "base/znocopy.h"
#include "document/core/eptext.h"

class elfPage;
class elfSubject;
class esCharInfo;
class esColorScheme;
class esFont;
class esFontSheet;
class esRender;
class esStyleSheet;
class esTextBuffer;
class zArchive;
class zwstr;
namespace eg_gui
{
class GDC;
}

class esBaseMiniText
{
public:
    esBaseMiniText() = default;
    virtual ~esBaseMiniText() = default;
    Z_NO_COPY(esBaseMiniText);

    // 0 when the characters are the same as now; otherwise the text is replaced, the faces are
    // zeroed, the layout dropped (ascent and descent 0) and the answer is 1. A count of 0 leaves
    // no arrays at all.
    int SetText(const WCHAR* text, int count);
    int SetText(const zwstr& text);
    // Each character's face from the sheet's format at the index; without a sheet the index
    // itself.
    void MakeFontIDs(esFontSheet* sheet, WORD fontIndex);
    // Drops the layout so that the next layout measures again; with clearText the text goes too.
    void Invalid(int clearText);
    int IsValid() const { return m_pPos != nullptr; }
    // Every character of code 32 or above as a UTF-16 unit.
    void GetText(zArchive& ar) const;
    // Reports every character to the word count.
    void CountCharacters(esCharInfo* info) const;

    int GetCharCount() const { return m_nCount; }
    // count characters and a terminating 0, or null when empty.
    const WCHAR* GetText() const { return m_pText.get(); }
    const WORD* GetFaceIDs() const { return m_pFaces.get(); }
    // count + 1 records, or null while not laid out.
    const tag_ZABC* GetPositions() const { return m_pPos.get(); }
    int GetAsc() const { return m_nAsc; }
    int GetDsc() const { return m_nDsc; }
    int GetWidth() const { return m_pPos ? (int)m_pPos[m_nCount].x : 0; }
    int GetHeight() const { return m_nAsc + m_nDsc; }
    SIZE GetSize() const { return SIZE{GetWidth(), GetHeight()}; }
    void GetVerticalMetric(int& asc, int& desc) const
    {
        asc = m_nAsc;
        desc = m_nDsc;
    }

protected:
    // The face c is drawn from: the format's, else the sheet's fallback format's, else the
    // format's own face.
    static WORD FaceFor(esFontSheet* sheet, const esFont* font, WCHAR c);
    int m_nCount = 0;
    std::unique_ptr<WCHAR[]> m_pText;
    std::unique_ptr<WORD[]> m_pFaces;
    std::unique_ptr<tag_ZABC[]> m_pPos;
    int m_nAsc = 0;
    int m_nDsc = 0;
};

class esMiniText : public esBaseMiniText
{
public:
    // Measures the text in the format: ascent and descent are the format's, each character's cell
    // its A + B + C width (punctuation above '~' compressed when a context is given, a character
    // up to '~' moved by the format's kerning with the character before it). The
    // character at index centred gets a cell as wide as the letter A with the glyph centred in it,
    // so that letter labels all have one width; -1 for none. scratch is unused. The sheet (may be
    // null) gives the measuring and the faces of characters the format has no face for.
    void RecalcLayout(eg_gui::GDC* dc, esFontSheet* sheet, const esFont* font, int centred, int scratch);
    // Draws the laid-out text with its baseline at (x, y), one glyph run per face, and the
    // format's underline or strike-through when it has one.
    void Draw(esRender* render, esFont* font, int x, int y);
    // The same runs and underline as scene items of the subject; a subject that shows a text
    // line also grows by the text's box (from the first cell's x, ascent above the baseline to
    // descent below it) at (x, y).
    void Load(elfPage* page, elfSubject* subject, esFont* font, int x, int y);
    // Into a window's device context: with rect, at a fixed size of text (scale x 10 per
    // 100000 units, at least 1400) with its baseline zPixel(14) below and its start zPixel(6)
    // right of the rectangle's corner, the colours resolved through scheme (may be null). The
    // context is left as it was.
    void Draw(eg_gui::GDC* dc, esStyleSheet* sheet, esFont* font, RECT* rect, int scale, esColorScheme* scheme);
    // Every character of code 32 or above with its face.
    void EnumChars(const std::function<void(WCHAR, WORD)>& callback) const;

protected:
    // The glyph runs of the text with its baseline at (x, y): one per face, in buffer's glyphs
    // and positions; emit takes each run's box (first glyph's x to the last's x plus its cell,
    // ascent above y to descent below), face and glyph count before the next run is collected.
    void OnDraw(esTextBuffer* buffer, int x, int y, const std::function<void(const RECT&, WORD, int)>& emit) const;
};
