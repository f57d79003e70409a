#pragma once
// The character store under every piece of editable text (esText): the codes of one line or
// paragraph in parallel per-character arrays (codes, font words, relation words, layout
// records) and the objects that sit in the text, each standing on one placeholder character.
//
// Placeholder codes 4 to 8 hold, in their font word, the object's index in m_ppObjs, whose
// entry sits at that position with this text as its parent; every object is named by exactly one
// character. 9 is a tab, 10 a line break; other codes below 32 are never stored by the append
// operations. At most 0x7FFF objects live in one text.
//
// Storage: the arrays have spare room (capacity grows geometrically); part of it is a gap that
// stays where the last edit happened, so repeated edits at one place cost amortised O(1) and a
// deletion moves nothing behind it, and the rest lies behind the last character. Characters
// [0, m_nGapPos) are stored at their index, the rest m_nGapLen places further on. CloseGap()
// moves the gap to the end, after which every array holds the characters at their own index:
// every reader of the raw arrays (layout, drawing, derived classes) closes the gap first. The
// places AllocMemory opens lie in front of the gap, at their own index, for the caller to write;
// the store's own inserts may open them behind the gap instead, nearer the end, so that random
// edits move the shorter run. doAppendText's filler gets closed arrays.
//
// Allocation failure raises the base library's memory exception (zApiThrowMemoryException).
// The relation array is created by the relation pass; edits keep it when present and zero the
// words of the characters they change, and readers treat a missing array as all zero words. A
// deletion zeroes every word; that sweep is done once, when the next reader closes the gap.
#include <windows.h>
#include <cstddef>
#include <functional>
#include "base/znocopy.h"
#include "base/zstring.h"
#include "document/core/eptext.h"
#include "document/text/estextobj.h"

class esAbcMap;
class esChrObj;
class esFont;
class esFontSheet;
struct esMathSlot;
class esCaret;
class esDataTable;
class esFontExchanger;
class esTextMaker;
class esUndo;
class esFontTyper;
class esKKChars;
class esStyleSheet;
class esUnDataRecoder;
class eRange;
class esStyleExchanger;
class zArchive;
class zMemory;
class zBuffer;
class esMessage;
class zOleDoc;
namespace eg_gui
{
class GDC;
}

// What a positioning pass measured: the width (x of the end record), ascent and descent.
struct ESLINE_METRIC
{
    int nWidth = 0;
    int nAscent = 0;
    int nDescent = 0;
};

// m_wState bits.
enum : WORD
{
    ES_TS_RELATION_VALID = 0x0001,
    ES_TS_CONTENT_CHANGED = 0x0002,
    ES_TS_HAS_CHOICES = 0x0040,
};

// Undo codes of the character store; each names its block layout.
enum : WORD
{
    ES_UNDO_BASE_FONT = 0x5050,
    // A run of one former font: WORD font, WORD start, WORD count.
    ES_UNDO_FONTS_SHORT = 0x5051,
    // The same for a run whose start or count passes 0xFFFF: WORD font, int32 start, int32 count.
    ES_UNDO_FONTS_LONG = 0x5052,
    ES_UNDO_TYPED = 0xE051,
    ES_UNDO_RAW_CHARS = 0xE052,
    ES_UNDO_COMPOSED = 0xE053,
    ES_UNDO_INSERTED_TEXT = 0xE054,
    ES_UNDO_RICH_CHARS = 0xE055,
    // A replaced span: WORD at, WORD stored count s, WORD present count p, s codes, s font words.
    ES_UNDO_REPLACE_STRING = 0xE057,
    ES_UNDO_ACCENT_ADDED = 0xE058,
    ES_UNDO_ACCENT_DATA = 0xE059,
    ES_UNDO_OBJECT_DATA = 0xE05E,
    ES_UNDO_OBJECT_ADDED = 0xE05F,
    // Fonts replaced one by one: pairs of WORD position and WORD font. Positions past 0xFFFF
    // go into runs (ES_UNDO_FONTS_LONG) instead; older histories still hold these pairs.
    ES_UNDO_REPLACE_FONT = 0xE061,
    // ES_UNDO_REPLACE_STRING for a place or a count past 0xFFFF: int32 at, int32 s, int32 p,
    // then the codes and font words.
    ES_UNDO_REPLACE_STRING_LONG = 0xE067,
};

// The most objects one text holds.
const int ES_MAX_TEXT_OBJS = 0x7FFF;

class esText : public esTextObj
{
public:
    esText();
    // A text owns its arrays and objects; its content is copied by the copy operations.
    Z_NO_COPY(esText);
    // Releases the arrays and destroys the objects.
    ~esText() override;

    ES_TEXT_IDENTITY(esText)

    // Factory of the objects that may stand in text, by stored type code; a code that may not
    // raises the memory exception. The caller owns the new object.
    esObject* CreateObject(WORD type) const override;

    // ------------------------------------------------ queries
    int length() const { return m_nLength; }
    // What a replacing paste must keep: -1 for a text with characters, an empty paragraph's
    // bullet type, 0 otherwise.
    int GetTexture(esStyleSheet* sheet) const { return m_nLength > 0 ? -1 : QueryBulletType(sheet); }
    // The bullet type a paragraph's style gives it; 0 for texts that are no paragraphs.
    virtual int QueryBulletType(esStyleSheet*) const { return 0; }
    // 0 outside [0, length). Inline: layout and search read every character through it.
    WCHAR GetAt(int i) const
    {
        if (i < 0 || i >= m_nLength) return 0;
        return m_pText[i < m_nGapPos ? i : i + m_nGapLen];
    }
    // Copies the codes of [from, from + count), clipped to the text, into out (two copies at
    // most, around the gap); the number copied. For a caller that reads a whole stretch.
    int GetChars(int from, int count, WCHAR* out) const;
    // The codes of [from, from + count), clipped to the text, read in place: the gap is moved
    // out of the stretch when it lies inside. Valid until the next edit; null when empty.
    const WCHAR* GetCharsInPlace(int from, int count) const;
    // Puts code at i in place of a plain character, with no undo and no change mark; nothing
    // outside [0, length) or at an object. For a form shown during layout and drawing only, the
    // caller putting the old code back.
    void PutShownCode(int i, WCHAR code);
    // The font word at i; 0 outside [0, length).
    WORD GetFontAt(int i) const
    {
        if (i < 0 || i >= m_nLength) return 0;
        return m_pFonts[i < m_nGapPos ? i : i + m_nGapLen];
    }
    // The first code above 7 at or before i / its position; 0 / -1 when none.
    WCHAR GetBeforChar(int i) const;
    int GetBeforPos(int i) const;
    // The first code above 7 at or after i / its position; 0 / -1 when none.
    WCHAR GetAfterChar(int i) const;
    int GetAfterPos(int i) const;
    // The single character of a one-character text when it is above 8, else 0.
    WCHAR IsChar() const;
    // The object of the placeholder at i; null for other codes or a damaged index.
    esChrObj* GetChrObj(int i) const;
    // Slots of the object list in use (ES_MAX_TEXT_OBJS at most).
    int GetObjCount() const { return m_wObjCount; }
    // Among the objects of the type, the one nearest the start; null when none.
    esChrObj* FindObj(int unused, WORD type) const;
    // First position at or after from holding ch / any code of the zero-terminated set; -1.
    int FindChar(int from, WCHAR ch) const;
    int IsContain(int from, const WCHAR* set) const;
    // 1 when the text, ignoring codes 0 to 6, begins with digits, a point and one more digit.
    int IsDecimal(int unused) const;
    // 1 with a tab, or with choices set, an object of type 39.
    int IsHasTab(int choices) const;
    // 1 when the code at i is 8 and its object has the type. A code 8 whose index names no
    // object is repaired into a space with font word 0.
    int IsEqObj(int i, WORD type);
    // The table of the table anchor at i (code 6 only for IsTable); null otherwise.
    esDataTable* IsTable(int i) const;
    esDataTable* GetTable(int i) const;
    // 1 when an anchor of a canvas (129) or table (80) lies in [start, end) of the range.
    int IsHasAhchor(const eRange& range) const;
    // Every code in [a, b) is 6 or below (b below 0: the length).
    int IsNothingChar(int a, int b) const;
    // Every code in [a, b) is one of 0 to 6, 9 to 32, 160, 0x3000, 0xFF00.
    int IsNothingVisible(int a, int b) const;
    int IsFirstPos(int i) const;
    int IsLastPos(int i) const;
    // From i on, skipping codes 0 to 7 and 11 to 31: the first code 8, 9, 10 or 32 and above;
    // 13 at the end.
    WCHAR GetPosChar(int i) const;
    // [a, b) when a < b and every code there is 32 or above; else empty.
    zwstr GetSelString(int a, int b) const;
    // Appends the characters up to the first line break (codes 32 and above, and the own text of
    // content objects).
    void AppendFirstLineText(zwstr& str) const;
    // Appends the arithmetic text of [from, to) (to < 0: the end); 1 when the run reads as one.
    int GetArithmeticType(zwstr& out, int from, int to) const;
    // Word bounds around i; 0 for an empty text or a control character, 1 otherwise.
    int SelectWord(int i, int& start, int& end) const;
    // The class a word extends over (word selection, whole-word search): -1 for codes up to 32, 0
    // for digits, 1 for ASCII letters and '_', otherwise the character's Unicode block + 10.
    static int GetWordClass(WCHAR c);
    // The paragraph (type 4) that holds this text through the objects and boxes above it, with
    // pos set to the position of the outermost object climbed through (+1 when before is 0);
    // null when a link is missing or of another kind.
    esText* FloatUp(int& pos, int before);
    // 1 when the text must not change; the nearest enclosing text decides.
    virtual int IsInvisiable(int mode) const;
    // A number no text made before had (estext_stamp.cpp): caches keyed by a text's address key
    // on it too, so that a text made later at a freed one's address is never taken for it.
    DWORD GetTextStamp() const { return m_dwTextStamp; }

    // ------------------------------------------------ changes
    // Opens nChars places at at (moving the objects behind it) and nObjs new object slots, whose
    // entries the caller fills. Raises the memory exception when the memory is exhausted.
    int AllocMemory(int at, int nChars, int nObjs);
    // Inserts the object's character at at and takes the object over: 1. A refused object (at
    // outside the text, or the list full) stays the caller's: 0. Records 0xE05F in the given
    // history.
    int AddChrObj(esChrObj* obj, int at, esUndo* undo);
    int AppendChrObj(esChrObj* obj) { return AddChrObj(obj, m_nLength, nullptr); }
    // Only extends the object list; the caller writes the character. The new index.
    int AppendChrObjt(esChrObj* obj);
    // n units at at (below 0: the end) with one font word; at + n, or at when nothing went in.
    int InsertString(const WCHAR* src, int n, WORD font, int at);
    // Opens n places at at and copies the codes and, when given, the font words (else 0). 1.
    int InsertChar_Sub(int at, const WCHAR* src, const WORD* fonts, int n);
    // Moves the characters and objects of another text in at at; with take set the other text
    // is destroyed. The position behind the moved characters.
    int InsertText(esText* line, int at, int take);
    // Appends the codes of 32 and above with the font word.
    void Append(const WCHAR* src, int n, WORD font);
    // Appends the codes of 32 and above, tabs and line breaks; fontOf answers each font word and
    // may change the code.
    void AppendEx(const WCHAR* src, int n, const std::function<WORD(WCHAR&)>& fontOf);
    // Opens n places at the end and lets fill(oldLength, codes, fonts) write them; its answer,
    // kept within the opened places, becomes the length.
    void doAppendText(int n, const std::function<int(int, WCHAR*, WORD*)>& fill);
    // Codes 0 to 8 and 11 to 31 are ignored.
    void AppendChar(WCHAR ch, WORD font);
    // One character with the font the sheet builds from its active font in its font mode (a tab
    // or line break the active font's extra font; other codes below 32 become spaces). Outside
    // equation lines a character no math slot shows is plain text.
    void AppendChar(WCHAR ch, esFontSheet* sheet);
    // A tab with font word 0, or, with a kind and a sheet, the extra font of that kind derived
    // from the text's own font.
    void AppendTab(WORD, std::nullptr_t) { AppendTabFont(0); }
    void AppendTab(WORD kind, esFontSheet* sheet);
    int AppendLineBreak();
    // Adopts two arrays allocated with new[] (the text owns them from now on).
    void SetText(WCHAR* text, WORD* fonts, int n);
    // Fills the text from a string, emptying it first. Without a sheet every control code
    // becomes a space and every font word is font. With a font sheet each character's font
    // derives from the one before, starting from font (0xFFFF: the text's own): a face that
    // shows the character, and an extra font for tabs and line breaks.
    void SetText(const WCHAR* src, int n, std::nullptr_t, WORD font);
    void SetText(const WCHAR* src, int n, esFontSheet* sheet, WORD font);
    // Removes [a, b); objects there are destroyed, or only detached when destroy is 0.
    void DeleteForRange(int a, int b, int destroy);
    // The position held to [0, length].
    int GetSafePos(int pos) const;
    // Keeps the characters above 32 and the inline objects; every other character goes, the
    // objects of marks and anchors with it. The new length (estext_edits.cpp).
    int RemoveInvalidChars();
    // [start, end) becomes the count characters of source, typed by the sheet when one is given;
    // the objects of the replaced stretch are destroyed. The change of length.
    int ResetString(int start, int end, const WCHAR* source, int count, esFontSheet* sheet);
    // Destroys object index of the list with its character; nothing for an index beyond it.
    void RemoveChrObj(WORD index);
    // Removes character i; an open history receives the rich data of it (0xE055).
    void DeleteChar(int i);
    // Removes the range (keeping the anchors of canvases and tables in it when it asks); the
    // position where its old end now lies. An open history receives the rich data of each
    // deleted run (0xE055).
    int DeleteContent(const eRange& range, int destroy);
    // Clears the object's slot when the placeholder at pos names it, and turns the character
    // into a space of font 0 (the object leaves the text without being destroyed).
    void ForgetObject(const esChrObj* obj, int pos);
    // Empties the text; its own font, line extra and state stay.
    void ClearAllContent(int destroy);

    // ------------------------------------------------ notifications
    // Marks [at, at + n) changed (n below 0: to the end).
    void OnChrChange(int at, int n);
    void OnContentChanged();
    // ---- typed insertion (estext_typed.cpp)
    // The characters at the caret's insertion place in the fonts the sheet sets up for typed
    // text, recorded as typed text (0xE051) in the open history; a text line's caret moves
    // behind them. Nothing for n of 0 or below or a caret in another text.
    virtual void InsertChars(const WCHAR* src, int n, esCaret* caret, esFontSheet* sheet);
    int IsContentChanged();

    // ------------------------------------------------ stored form
    // The text over the whole store, then the object part.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // Base font, count, codes, font runs, then per code below 9 its font word or its object.
    // Without a sheet the type code comes first. An anchor-less range leaves anchors out.
    void WriteText(zArchive& ar, esStyleSheet* sheet, const eRange& range) const;
    // Replaces the content by a stored text. Damaged data (a count beyond the bytes left, a run
    // of 0 or past the end, an unknown object) raises the memory exception and leaves the text
    // empty.
    void ReadText(zArchive& ar, esStyleSheet* sheet);
    // The range as plain UTF-16 units.
    virtual void GetText(zArchive& ar, const eRange& range) const;

    // ------------------------------------------------ copies and comparison
    // Feeds the text into the maker as one line (estextcopy.cpp): leading blanks and controls
    // left out, runs of spaces and tabs made single, line breaks dropped, boxed text of one
    // line flattened, other objects cloned; with an exchanger every font is re-chosen through
    // it, and a tab whose format is a leader tab ends the feed.
    void GetTextContent(esTextMaker* maker, esFontExchanger* exchanger);
    // The whole of another line (nothing when other is not a line), indexes translated through
    // the exchanger (null: kept). The text is emptied first.
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    // [from, to) of src, objects deep-copied; the text is emptied first.
    virtual void CopyFrom(esText* src, int from, int to, esStyleExchanger* exchanger);
    // Appends a copy of [a, b] (both included; b below 0 or beyond: the last character) of
    // line through its stored form, with the history set aside and the sheet in clone mode.
    void Append(esStyleSheet* sheet, esText* line, int a, int b);
    // Same type, base font, codes, font words and objects (each the object's own comparison).
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    // Gives the characters of [start, end) that have a font the format fonts[i - start] names
    // (copy formatting): the new format's face and colours in the character's own size; with
    // shield set and a format of another kind, the style shield may keep the old colours, the
    // old face, or both (then the character is left alone). Each
    // changed character's position and old font go to the recorder (0xE061); positions past
    // 0xFFFF, which a pair cannot hold, go as runs of one former font (0x5052), one record
    // each. 1 when a font changed.
    int ReplaceFont(const WORD* fonts, int start, int end, esFontSheet* sheet, esUnDataRecoder* recorder, int shield);
    // The parts what of font (written as options say) go to every character of the range: each
    // character of 32 and above and each tab (not with what 0x8000000) gets the format the sheet
    // rebuilds from its own, each inline object re-fonts itself, an anchored table passes it on
    // (not with what 0x8000000 or the shield 0x10000); other controls stay. A range up to the
    // end rebuilds the text's own font too (ResetFont). Changed characters' old fonts are
    // recorded with the history as runs (CheckSaveOldFonts) when one is given; the layout is
    // made stale on any change (estext_modfonts.cpp).
    virtual void ModifyFonts(const esFont* font, DWORD what, DWORD options, esFontSheet* sheet, const eRange& range, esUndo* undo);
    // Marks the styles the range uses before it is written: the text's own font (flags & 0x11),
    // the fonts of characters above 8 (flags & 0x44) and what each object uses.
    virtual void CollectStyles(esStyleSheet* sheet, WORD flags, const eRange& range) const;
    using esTextObj::CollectStyles;
    // Passes the base font, the font words of codes above 8 and the objects' fonts through the
    // renumbered sheet's use information.
    void ReplaceFontIndex(esFontSheet* fonts);
    // Types the range's fonts with the typer: its objects first (character objects, and the
    // tables anchored in it unless the typer's option 0x10000 keeps out of tables), then every
    // character by its class, then, when the range reaches the end of an equation line or of
    // text typed plain, the base font. With undo the old fonts are recorded (0x5051/0x5052 per
    // run, 0x5050 for the base font); the text is marked modified. 1 when a font changed
    // (estext_stylize.cpp).
    int StylizeFonts(esFontTyper* typer, const eRange& range, esUndo* undo);
    // Every character, object and the base font take the typer's label fonts; no undo.
    int StylizeLabelFonts(esFontTyper* typer);

    // ------------------------------------------------ font operations (estext_fonts.cpp)
    // Records, with the history (nothing without one), the runs of [start, start + count) whose
    // characters no longer have the font old holds for them (two bytes per character), as
    // ForOldFontRuns cuts them. 1 when a run was recorded.
    int CheckSaveOldFonts(int start, int count, const zBuffer& old, esUndo* undo = m_pUndo);
    // Makes font the text's own (end) font: 0 when it already is; else the history receives
    // 0x5050 with the former one, and the text is marked modified. 1.
    int ResetFont(WORD font, esUndo* undo);
    // The font of the first character that has one (code 32 or above) or of the first character
    // object; 0xFFFF when there is none.
    WORD GetFirstFont() const;
    // The font in force at a caret position: the nearest character with a font (an inline object
    // by its own font) before it, else after it. In a paragraph, with a sheet, a question head's
    // tag answers apart: positions inside it look only in the tag, later ones only behind it.
    // Nothing found: def, or the text's own font when def is 0xFFFF.
    WORD GetPosFont(int pos, WORD def, esStyleSheet* sheet) const;
    // Adds delta to the character spacing of the characters and inline objects of the range
    // (each format kept within what esFont::AdjustOffsetH allows). The active history, when one
    // is open, receives the former fonts.
    void AdjustCharSpacing(esFontSheet* sheet, short delta, const eRange& range);
    // Widens (grow set) or narrows the range's spacing by 400 / (its characters and inline
    // objects), held to 1..10.
    void OnAdjustCharSpacing(esStyleSheet* sheet, const eRange& range, int grow);
    // Every lower-case Latin letter and digit of the range takes the sheet's vector format (math
    // slot 8) of its font; flag 0x10000 is asked off unless the text's own font has it. The
    // history, when given, receives the former fonts. 1 when a change was recorded.
    int StylizeVectors(esStyleSheet* sheet, const eRange& range, esUndo* undo);
    // After the sheet's math slots changed from `before`, every character here and in the
    // formulas' boxes takes its slot's new face and style where it drew in the former ones
    // (esFontSheet::ApplySlotChange); a changed text is marked for layout. The count changed.
    int ApplyMathSlots(esFontSheet* sheet, const esMathSlot* before);
    // Marks in the sheet's use buffer (mark 1) each font the range's characters and inline
    // objects use, and the text's own font when the range reaches the end.
    void CollectFonts(esFontSheet* sheet, const eRange& range) const;
    // A new font sheet (268, the sheet as first parameter) sets the fonts up again from the
    // characters; a change of the text styles (271) makes the layout stale. Every object in the
    // text hears each message; one that answers non-zero marks the text.
    int OnMessage(esMessage* msg, DWORD pass) override;

    // ------------------------------------------------ range data
    // Rich range data of [start, start + n) (header, codes, font words, objects) into memory;
    // its size. With trim set spaces at both ends are dropped first, and a range of nothing but
    // spaces writes nothing and answers 0.
    int GetTextData(zMemory& memory, int start, int n, int trim) const;
    // Empties the text and fills it from rich range data. Damaged data (a count beyond the bytes
    // left, an object count that differs from the object characters, an unknown object) raises
    // the memory exception and leaves the text empty.
    void SetTextData(zMemory& memory);
    // A malloc'd block of raw (raw set: start, n, codes, font words) or rich range data of
    // [start, start + n), the range clamped to the text; its size in size.
    void* GetData(int start, int n, int& size, int raw) const;
    // Re-inserts rich range data at its start, objects re-created. Damaged data raises the
    // memory exception and leaves the text unchanged. The OLE document (may be null) is not
    // used yet: the archive cannot carry it to embedded objects.
    void ReviveChars(const void* block, int size, zOleDoc* oleDoc);
    // Re-creates one object from its revive data at the position the data holds; the object,
    // or null (text unchanged) when the data is damaged.
    esChrObj* ReviveObj(const void* block, int size, zOleDoc* oleDoc);
    // Replays a string replacement (code 0xE057 or its long form 0xE067): the p characters at
    // at become the s stored ones. The malloc'd reversing block, its size in size and its code
    // in code (the short form whenever its place and counts fit 16 bits); null, with the text
    // and code unchanged, for a damaged block or one that would add or remove an object
    // character.
    void* ReplaceStringForUndo(WORD& code, const void* block, int& size);

    // ------------------------------------------------ accents (estext_undo.cpp)
    // Puts mark accent on the character before at: on an accent object through that object,
    // else the character (code above 32) becomes a new accent object with its font; the given
    // history receives 0xE058 with the place. 1 when a mark was put on.
    int InsertTopChar(int at, int accent, esUndo* undo);
    // The accent object at i turns back into its base character with the object's font (a base
    // code below 32 becomes a space). The accent data (int32 i, the object's stored form) goes
    // to the given history as 0xE059 (null answered) or is answered as a malloc'd block, its
    // size in size. Null, with nothing changed, when no accent object is at i.
    void* UpperToChar(int i, int& size, esUndo* undo);
    // Puts the accent of accent data back over its character; the place, or -1 with nothing
    // changed when the data is damaged or the place holds no plain character.
    int CharToModifier(const void* block, int size);

    // ------------------------------------------------ undo
    void* Undata(WORD& code, void* data, int& size) override;
    // The record of the run [start, start + n) of one former font: 0x5051 when start and n fit
    // 16 bits, else 0x5052. A malloc'd block; its code and size.
    static void* MakeFontRun(WORD font, int start, int n, WORD& code, int& size);
    // Records that run with the history (nothing without one).
    void SaveOldFonts(esUndo* undo, WORD font, int start, int n);
    // Hands each run of [start, start + n) whose characters changed from one former font
    // (old[i - start]) to one new font to record(former font, run start, run length); the
    // number of runs. A run shares its new font as well, so that the replay's reverse, which
    // holds one font, redoes it exactly.
    int ForOldFontRuns(int start, int n, const WORD* old,
                       const std::function<void(WORD, int, int)>& record) const;
    // Code 0x5050: the base font.
    void Undo(WORD code, zArchive& out, zArchive& in) override;

    // Moves the gap to the end: from now until the next edit the arrays hold each character at
    // its own index. Most calls find it closed already.
    void CloseGap() const
    {
        if (m_nGapPos != m_nLength || m_bRelationsCleared) CloseGapNow();
    }
    // After CloseGap: the codes, fonts and relation words, each at its own index, read in place
    // until the next edit (relations null when none are made).
    const WCHAR* TextInPlace() const { return m_pText; }
    const WORD* FontsInPlace() const { return m_pFonts; }
    const DWORD* RelationsInPlace() const { return m_bRelationsCleared ? nullptr : m_pRelation; }

    // ------------------------------------------------ layout (estext_layout.cpp)
    // Relation word bits the relation pass sets: a forced break may follow, a break may follow,
    // an opening mark at a row start, end punctuation classes (0x10 opening or pause, 0x30 full
    // stop, 0x50 closing; full-width marks only), the stretch classes of justification (0x1000
    // narrow letters, 0x2000 ideographic), the tab leader (bits 16-19, set by the composer).
    enum : DWORD
    {
        REL_FORCED_BREAK = 0x100,
        REL_BREAK_AFTER = 0x200,
        REL_ROW_START_PUNCT = 0xC00,
        REL_END_PUNCT = 0x70,
        REL_STRETCH_NARROW = 0x1000,
        REL_STRETCH_WIDE = 0x2000,
    };
    // Layout record word 3 bits the measurement sets: a space of a space run (and, on other
    // characters, the stretch mark), a tab whose size the composer measures.
    enum : DWORD
    {
        POS_SPACE_RUN = 1u << 24,
        POS_FIXED_TAB = 1u << 25,
        POS_MEASURED_TAB = 1u << 26,
    };
    // Measures the characters from `from` on into the layout records, which the caller has made
    // (length + 1 of them): each x follows the one before (the record at `from` keeps its x),
    // the extra offset is 0, word 3 holds the advance and the bits above. Controls, anchors
    // and bookmarks are 0 wide, a tab is a measured tab of size 0, an object is as wide as its
    // box. Advances come from the sheet's metrics through the map when one is given. The record
    // past the end gets the end x.
    // arg goes to the objects' layout; outside paragraphs mode & 3 tells how the height is found
    // (0 the formats' own, 1 and 2 the ink, esGlyphExtent). Answers the end x and, outside
    // paragraphs, the ascent and descent; from == length measures nothing and answers the text
    // format's height.
    ESLINE_METRIC ResetChrPosition(eg_gui::GDC* dc, int from, int arg, float scale, WORD mode, esFontSheet* sheet,
                                   esAbcMap* map);
    // Recomputes every relation word from the codes and the sheet's line-breaking rules (null:
    // no rules). Bit 0 of the result: something in the text (an anchor of a floating object or
    // a choice label) needs a full layout rather than a quick one.
    DWORD ResetChrRelation(esFontSheet* sheet);
    // The font in force at index: an object's own font at an object, else the nearest
    // character of code 32 or above at or before index, else after it, else the text's font.
    WORD GetPosFont(int index) const;
    // The tab's font when the character at index is a tab of an extra font having flag in its
    // flag word (any extra font for flag 0); else null.
    const esFont* IsTab(esFontSheet* sheet, int index, WORD flag) const;
    // From `from` on, every measured tab with an extra offset loses its offset, size and kind,
    // and every x from there on (the end record too) moves back by the offsets removed so far.
    void remove_char_offsets(int from);
    // AdjustCharSpacing over the places [from, to) with step as the delta (estext_fonts.cpp).
    void AdjustCharSpacing(esFontSheet* sheet, int from, int to, int step);
    // The relation word of i (0 without the array or outside the text).
    DWORD GetRelation(int i) const
    {
        if (i < 0 || i >= m_nLength || !m_pRelation) return 0;
        CloseGap();
        if (m_bRelationsCleared) return 0;
        return m_pRelation[i];
    }

    // ------------------------------------------------ character classes (estext_chrclass.cpp)
    // The class of a code in text fonts (0 space, 1 tab, 2 line break, 3 digit, 4 letter, 5
    // symbol, 6 other script, 7 CJK, 15 control) and in math fonts (the same, plus 9 postfix
    // punctuation, 10 postfix symbol, 11 operator, 12 prefix symbol, 13 opening and 14 closing
    // bracket).
    static WORD GetChrType_ForText(WCHAR c);
    static WORD GetChrType_ForMath(WCHAR c);
    // The relation byte of a pair of math classes under the layout options: 0x30 both set means an
    // automatic space after the first; without option 0x80 (and inside brackets of an equation
    // line) the space is taken away.
    WORD GetClipInfoForMath(WORD prev, WORD cur, WORD options) const;
    // The punctuation kind and class of the character at i in a font of the given kind.
    WORD GetCharacterType(esFontSheet* sheet, esKKChars* kinsoku, int i, DWORD kind) const;
    // The font kind of the character at i into kind, fetched only when its font index differs
    // from last; 0 for a character that takes part in no relation.
    int CheckCharType(int i, esFontSheet* sheet, WORD& last, DWORD& kind) const;
    // The layout option word that applies here: the nearest paragraph's style word, 0 inside an
    // equation box that has automatic spacing off, 0x64 for a text on its own, else 0xE4.
    WORD GetTextLayoutOptions(esStyleSheet* sheet) const;
    static const DWORD m_pchtable_text[43];
    static const DWORD m_pchtable_math[94];
    static const BYTE m_chtbl_math[15][15];

    // ------------------------------------------------ break relations (estext_relation.cpp)
    // The relation byte of a pair of text classes under the layout options (classes above 9
    // count as 6); the full-width form of a punctuation mark (others unchanged); every relation
    // word cleared so that the next pass classifies every character again. The pass keeps
    // ES_TS_HAS_ANCHORS in m_wState while the text holds an anchor of a floating object.
    static WORD GetFenliInfo_ForText(WORD prev, WORD cur, WORD options);
    static WCHAR CheckPuncReplace(WCHAR c);
    void InvalidateRelations();
    static const BYTE m_chtbl_text[10][10];
    static constexpr WORD ES_TS_HAS_ANCHORS = 0x0080;

    // ------------------------------------------------ character positions (estext_position.cpp)
    // The width of the trailing scripts (superscripts of kind 0x200, script templates of kind
    // 129) from the records; the argument is not used.
    int GetLastScriptWidth(int unused) const;

    WORD m_wFont;
    short m_wLineExtra;
    WORD m_wState;

protected:
    // The relation array for the relation pass: created (all words zero) when absent, with the
    // gap closed so that word i belongs to character i.
    DWORD* MakeRelations();
    // Frees the object list (its objects are elsewhere or gone) and sets the count to 0.
    void ReleaseObjectList();
    // Exchanges the whole content (every array, the object list and the gap) with other; each
    // side's objects are re-parented to the text that now holds them.
    void SwapStorage(esText& other);

    // Owned, new[]: codes, font words, relation words (may be null), layout records (the layout
    // owner's, may be null), the object list.
    WCHAR* m_pText;
    WORD* m_pFonts;
    WORD m_wObjCount;
    DWORD* m_pRelation;
    tag_ZABC* m_pPos;
    esChrObj** m_ppObjs;
    int m_nLength;

private:
    // Room for n more characters at the gap.
    void Reserve(int n);
    void MoveGap(int at) const;
    // CloseGap's work when the gap is open or the relations are still to be zeroed.
    void CloseGapNow() const;
    // AllocMemory's work; without ownIndex the places may open behind the gap when that moves less.
    // The array index where the caller writes the places.
    int OpenPlaces(int at, int nChars, int nObjs, bool ownIndex);
    // Gives back room once the text has shrunk to a quarter of it.
    void Compact();
    void ReserveObjs(int count);
    // Releases the arrays and the objects without marking the text.
    void Release(int destroy);
    void AppendTabFont(WORD font) { AppendCharFont(9, font); }
    // Appends one character as it is.
    void AppendCharFont(WCHAR ch, WORD font);
    // Writes [a, b) in the stored form, without codes 5 and 6 when dropAnchors is set.
    void WriteSpan(zArchive& ar, esStyleSheet* sheet, int a, int b, int dropAnchors) const;
    // Begins SetText from a string: empties the text and copies the codes; 0 when n is 0.
    int BeginSetText(const WCHAR* src, int n);
    // A special value read for code: codes of 9 and above (older data) turn their tab word into
    // an extra font on the base font.
    WORD SpecialValue(WORD value, WCHAR code, esStyleSheet* sheet) const;
    // Records the rich data of [a, b) as 0xE055 when a history is open and the run is not empty.
    void RecordDeletion(int a, int b);
    // Opens n places at at (clamped) and writes the codes, font words and objects there; each
    // object character takes the next object in order. The text takes the objects over.
    void PlaceRun(int at, const WCHAR* codes, const WORD* fonts, int n, esChrObj* const* objs, int nObjs);

    mutable int m_nGapPos;
    mutable int m_nGapLen;
    // Every relation word is to read as zero; CloseGap writes the zeros.
    mutable bool m_bRelationsCleared;
    // Places in each array: characters, the gap, and free room behind the tail.
    int m_nCapacity;
    int m_nObjCapacity;
    // See GetTextStamp.
    static DWORD NextTextStamp();
    DWORD m_dwTextStamp = NextTextStamp();
};
