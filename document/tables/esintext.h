#pragma once
// The table and question objects that stand in text: blanks, small templates, words, choices,
// embedded objects and the anchors of tables and floating canvases. Each has its type code, by
// which stored text creates it, and its identity; their content comes with the tables area.
#include <functional>
#include <memory>
#include <vector>
#include "base/znocopy.h"
#include "document/text/eschrobj.h"
#include "document/text/esanswerbox.h"
#include "document/text/esminitext.h"

class esDataTable;
class esText;
class esStyleSheet;
class esBaseDoc;
class esAutoTextItem;
class esAnchoredObj;
class esCanvas;
class esCanvasRow;
class esColumnItem;
class esColumn;
class esPara;
class esParaRow;
class esMainTable;
class esUndo;
class esLineBox;
class esSpider;
class zMemory;

// Fill-in blank (type 16): a template with one content box holding the expected answer, shown
// between the exam style's blank prefix and suffix in a gap of adjustable width. The content is
// drawn and editable only while answers show; hidden, the blank keeps its width.
class esBlankBox : public esTextItem
{
public:
    esBlankBox() { m_wType = 16; }
    ES_TEXT_IDENTITY(esBlankBox)

    // The size is the flags word's bits 0-9, in tenths of the font height (0 to 1000). One
    // step wider (5, from the larger of the size and the laid-out size) or narrower (not below
    // 0); the old flags word goes into the open history. 0 when the size stays.
    BOOL GrowSize();
    BOOL ShrinkSize();
    WORD GetSize() const { return m_wStyle & 0x3FF; }

    // The width the last layout chose, in tenths of the font height; never stored.
    WORD m_wLaidSize = 0;

    // ------------------------------------------------ making blanks (esblankbox_typed.cpp)
    // Bits 0-9 are the score.
    WORD GetScore() const { return m_wScore; }
    void SetScore(WORD score) { m_wScore = (WORD)(score & 0x3FF); }
    // A new blank: the exam style's default size (0 without a style sheet), the score, one
    // content box and the answer font from the sheet's built font for the blank.
    void CreateItem(DWORD score, esFontSheet* fonts) override;
    // A blank made from a typed run: size length x 5 (length in half font heights; 0 takes the
    // exam style's default size), score 30, one content box, the answer font from font and,
    // when content (rich range data) is given, that text in the content's first line.
    void InitFromText(esStyleSheet* sheet, WORD font, int length, zMemory* content);
    // The blank's font becomes font (a copy without underline bits when it has some); the
    // content's first line takes the blank-answer font built from it.
    void SetAnswerFont(esStyleSheet* sheet, WORD font);
    // The content box's flags word becomes 120.
    void SetChildSize() override;
    // The blank-answer font applied to the content again, through the given history.
    void ResetAnswerFont(esFontSheet* fonts, esUndo* undo);
    // Appends each content line holding characters to an answer-key line, after separator in
    // font when the line holds text already (a comma and a space for separator 0).
    void GetAnswer(esTextLine* line, esStyleSheet* sheet, WCHAR separator, WORD font) const;

    // ------------------------------------------------ stored form and copies (esblankbox_store.cpp)
    // The template part, then the WORD score. Files of ours written while blanks had no content
    // hold only the object's font and flags words; such a blank reads back with an empty
    // content box.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    void OnClone(esCharEx* copy, esFontExchanger* exchanger) override;
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    // Raises the sheet's version to 0x01090326 when lower, then collects like a template.
    void CollectStyles(esStyleSheet* sheet, WORD flags) const override;
    using esTextItem::CollectStyles;
    // The prefix, the content's text and the suffix.
    void GetText(zArchive& ar) override;
    // The group "\bbx" with the content, with "*sc" for a score not 0.
    ndNode* MakeEml(ndBuff* buff, DWORD flags) override;
    // Answer visibility, exam style and text style changes lay the blank out again; a changed
    // exam blank font is applied to the content.
    int OnMessage(esMessage* msg, DWORD pass) override;
    // Only while answers show.
    int IsClickable(esStyleSheet* sheet) const override;
    int IsEditable(esStyleSheet* sheet) override;

    // ------------------------------------------------ layout and drawing (esblankbox_draw.cpp)
    // The content while answers show and it is not empty, the frame and the style's underline;
    // with the answer hidden the style's triangle in the middle.
    void Draw(esRender* render, esDrawInfo* info, int x, int y, int level, float zoom) override;
    void Load(elfPage* page, elfSubject* subject, int x, int y, int level, float zoom) override;
    const esAnswerBox& GetFrame() const { return m_frame; }

protected:
    // Only while modified: the widest of the margin around the content, the style's minimum and
    // the blank's own size, raised to the style's grid; the content centred in it.
    void ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom) override;
    void DrawExtra(esRender* render, int x, int y, int level, float zoom) override;
    void LoadExtra(elfPage* page, elfSubject* subject, int x, int y, int level, float zoom) override;

private:
    BOOL SetSize(WORD size);
    // The exam style's blank prefix, two marks and its suffix.
    void BuildFrameText(esStyleSheet* sheet);

    WORD m_wScore = 0;
    esAnswerBox m_frame;
};

// Circled character (type 31).
class esTmplCirceld : public esTextItem
{
public:
    esTmplCirceld() { m_wType = 31; }
    ES_TEXT_IDENTITY(esTmplCirceld)

    // One content box (flags 29) with the template's fonts; the flags word is the code. The
    // ring and its layout come with the template's drawing.
    void CreateItem(DWORD flags, esFontSheet* sheet) override;
    // An imported box of exactly one line becomes the content, typed in the template's plain
    // font; 0 (nothing changed) for any other box.
    int CreateForMSEQ(esEquBox* source, esFontSheet* sheet, DWORD options) override;
    // The template's font keeps only faces, colour, bold and italic (0x1F0003): anything else
    // moves it to a plain copy registered in the sheet.
    void PlainFont(esFontSheet* sheet);
};

// One-character superscript (type 33): a superscript or subscript digit or one to four primes,
// standing in text without boxes. Its single character is derived from the flags word and never
// stored; it takes its height from the character in front of it (estmplsuper.cpp).
class esTmplSuper : public esTextItem
{
public:
    esTmplSuper() { m_wType = 33; }
    ES_TEXT_IDENTITY(esTmplSuper)

    // The flags word is the low 16 bits of code: digit + 0x100 a superscript digit, digit +
    // 0x200 a subscript digit, count + 0x300 one to four primes. Primes take the sheet's built
    // font for the object, other kinds the font the sheet types their character in.
    void CreateItem(DWORD code, esFontSheet* sheet) override;
    // '0' + digit for digit kinds, the prime glyph 0xF009 + count for primes, else a space.
    WCHAR GetChar() const;
    // The character, or the apostrophe for primes; font the object's font index.
    void GetChar(WCHAR& c, WORD& font) const;
    // 0 for primes, else the character.
    WCHAR IsChar() const { return (m_wStyle & 0xF00) == 0x300 ? 0 : GetChar(); }
    int IsSub() const { return (m_wStyle & 0xF00) == 0x200; }
    // Superscript digits and primes.
    int IsSup() const { return (m_wStyle & 0x100) ? 1 : 0; }
    // 1 for a digit 1 to 9 no greater than limit.
    int IsNumSup(int limit) const;
    // Primes of the count (2 to 4; any other count one prime) in the sheet's built font from
    // font.
    void CreateApostrophe(WORD count, esFontSheet* sheet, WORD font);
    // One more prime on an object of one to three primes; the given history receives the old
    // flags word (0xE090). 0 for any other object.
    int IncPie(esUndo* undo);
    // The character again from the flags word.
    void Initialize() { m_chChar = GetChar(); }

    // 0xE090 swaps the recorded flags word back; other codes go to the object.
    void Undo(WORD code, zArchive& out, zArchive& in) override;
    // Only the object's font index and flags word: no boxes.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    void OnClone(esCharEx* copy, esFontExchanger* exchanger) override;
    // The character, superscript two and three and the primes as their Unicode forms; nothing
    // for a space or control character.
    void GetText(zArchive& ar) override;
    void CountCharacters(esCharInfo* info, WORD flags) override;
    // "^(" digit ")" for any digit, superscript or subscript.
    int GetArithmeticType(zwstr& out) const override;
    // Superscripts: 39 for one prime, 2, 3 or 4 for those digits; ch otherwise.
    WCHAR GetSearchChar(WCHAR ch) const override;
    // "^" or "_" and the digit as plain text; one prime the tag "\prime", more the command with
    // "*count". Always null: nothing is a group of its own.
    ndNode* MakeEml(ndBuff* buff, DWORD flags) override;
    // Leans on the character in front of it.
    int IsDependObject() override { return 1; }
    void StylizeFonts(esFontTyper* typer, esUndo* undo) override;
    void ModifyFonts(const esFont* font, DWORD mask, DWORD flags, esFontSheet* sheet, esUndo* undo) override;
    void Draw(esRender* render, esDrawInfo* info, int x, int y, int level, float zoom) override;
    void Load(elfPage* page, elfSubject* subject, int x, int y, int level, float zoom) override;

    // Set by layout, in the object's coordinates: the glyph's left, the distance from the top to
    // its ink top, its ink above and below its baseline, and its advance.
    int GetGlyphX() const { return m_nGlyphX; }
    int GetGlyphTop() const { return m_nGlyphTop; }
    int GetInkAscent() const { return m_nInkAscent; }
    int GetInkDescent() const { return m_nInkDescent; }
    int GetGlyphAdvance() const { return m_nGlyphAdvance; }

protected:
    void ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom) override;

private:
    // The scale the glyph is drawn at: scripts at the first two levels take the sheet's ratio.
    static float ScriptZoom(esFontSheet* sheet, int level, float zoom);

    WCHAR m_chChar = 0;
    int m_nGlyphX = 0;
    int m_nGlyphTop = 0;
    int m_nInkAscent = 0;
    int m_nInkDescent = 0;
    int m_nGlyphAdvance = 0;
};

// Accents over a character (type 34): the base character and its marks (0xF020 + n), bottom
// first, at most 14; the style word is the mark count. Stored after the object's font and style
// words: the WORD base character, then the marks as one block (estmplacc.cpp).
class esTmplAcc : public esTextItem
{
public:
    esTmplAcc() { m_wType = 34; }
    ES_TEXT_IDENTITY(esTmplAcc)

    static constexpr int kMaxMarks = 14;
    // The low 16 bits of code are the base character, bits 16-23 the number of its one mark.
    void CreateItem(DWORD code, esFontSheet* sheet) override;
    // Stacks mark n on top: 0 with 14 marks already. An open history receives 0xE070.
    int InsertTopChar(int n);
    // Takes the top mark off while more than one is left; an open history receives the mark
    // as 0xE071.
    int RemoveTopChar();
    void AppendMark(WORD mark);
    WCHAR GetBaseChar() const { return m_chBase; }
    // The font the base character and its marks are drawn in.
    void SetFont(WORD font) { m_wFont = font; }
    int GetMarkCount() const { return (int)m_marks.size(); }
    // 0 beyond the marks.
    WORD GetMark(int i) const { return i >= 0 && i < GetMarkCount() ? m_marks[(size_t)i] : 0; }
    // The EML command name of a mark; 0 for a mark outside 0xF020-0xF031.
    static int GetMarkName(WORD mark, const WCHAR** name);
    // The base letter of a lone vector arrow (0xF029 or 0xF02C) that the sheet can write as a
    // vector letter; else 0.
    WCHAR GetVectorChar(esFontSheet* sheet, DWORD flags) const;
    // A vector letter: c in the sheet's math font of slot 3 from font, under one arrow 0xF029.
    void CreateVector(WCHAR c, esFontSheet* sheet, WORD font, DWORD flags);
    // The A, B and C widths of the base character in font, kept as the object's ABC; their sum.
    int MeasureBaseChar(eg_gui::GDC* gdc, esFontSheet* sheet, esFont* font);
    // Set by layout: the height of mark i's baseline over the line's baseline and its offset
    // from the body's left; 0 beyond the marks.
    int GetMarkRise(int i) const { return i >= 0 && i < (int)m_rises.size() ? m_rises[(size_t)i] : 0; }
    int GetMarkOffset(int i) const { return i >= 0 && i < (int)m_offsets.size() ? m_offsets[(size_t)i] : 0; }

    // A stored count of 0 or above 14, or fewer mark bytes than it names, raises the memory
    // exception.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    void OnClone(esCharEx* copy, esFontExchanger* exchanger) override;
    // 0xE070 takes the top mark off (reversed by 0xE071 with it), 0xE071 puts it back.
    void* Undata(WORD& code, void* data, int& size) override;
    // A change of the text styles with bit 0x10000000 lays the accent out again.
    int OnMessage(esMessage* msg, DWORD pass) override;
    // The horizontal arrows 0xF02C-0xF02E become the vector arrows 0xF029-0xF02B; the object
    // stays.
    esTextLine* Correction(esStyleSheet* sheet, DWORD flags) override;
    // One command per known mark, the last carrying the base character in "*chr"; without one
    // the base character as plain text. Always null.
    ndNode* MakeEml(ndBuff* buff, DWORD flags) override;
    // The base character's class.
    int GetObjType(DWORD flag) const override;
    // The base character and the font index; 0 for a base below 32.
    WCHAR GetSympleChar(int& font) const;
    void StylizeFonts(esFontTyper* typer, esUndo* undo) override;
    void ModifyFonts(const esFont* font, DWORD mask, DWORD flags, esFontSheet* sheet, esUndo* undo) override;
    void Draw(esRender* render, esDrawInfo* info, int x, int y, int level, float zoom) override;
    void Load(elfPage* page, elfSubject* subject, int x, int y, int level, float zoom) override;

protected:
    void ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom) override;

private:
    // Fresh position arrays for the present mark count.
    void ResetPositions();

    WCHAR m_chBase = 0;
    std::vector<WORD> m_marks;
    std::vector<int> m_rises;
    std::vector<int> m_offsets;
};

// Word (type 35).
class esWordObj : public esCharEx
{
public:
    esWordObj() { m_wType = 35; }
    ES_TEXT_IDENTITY(esWordObj)
};

// Automatic text (type 36): a document value, by its code, shown in the text. The document's
// registry refreshes it; deleting it takes it out of the registry.
class esAutoText : public esCharEx
{
public:
    esAutoText() { m_wType = 36; }
    explicit esAutoText(WORD code) : esAutoText() { m_wCode = code; }
    Z_NO_COPY(esAutoText);
    ~esAutoText() override;
    ES_TEXT_IDENTITY(esAutoText)

    // Takes the value of its code from the document; 1 (and marked modified) when it changed.
    int UpdateText(esBaseDoc* doc);

    WORD m_wCode = 0;
    zwstr m_strText;
    // Borrowed: the registry's item, cleared when the item is removed.
    esAutoTextItem* m_pItem = nullptr;
};

// Private character (type 37): one symbol 0xF000-0xF0FF of the program's symbol face in text.
// The ring glyphs 0xF071-0xF079 are drawn 2.2 times the text and carry bond lines chosen by
// bits 0-5 of the flags word; bits 6 and 7 lower or raise the upright rings 0xF071-0xF074.
// Stored form, copies and mark-up in esprivatechar.cpp, layout and drawing in
// esprivatechar_draw.cpp.
class esPrivateChar : public esCharEx
{
public:
    esPrivateChar() { m_wType = 37; }
    Z_NO_COPY(esPrivateChar);
    ~esPrivateChar() override;
    ES_TEXT_IDENTITY(esPrivateChar)

    // Flags word = bits 8-23 of code; character = 0xF000 | the low byte, or ',' for 0.
    void CreateItem(DWORD code, esFontSheet* sheet);
    WCHAR GetChar() const { return m_wChar; }
    int GetGlyphX() const { return m_nGlyphX; }
    int GetShift() const { return m_nShift; }
    int GetPointCount() const { return m_nCount; }
    const POINT* GetPoints() const { return m_pPoints; }
    // The bond lines of a ring glyph c for object's flags in font (enlarged 2.2 times here):
    // the glyph's place, the width (metrics[1]), the object's ascent and descent, and the
    // points (two a line, relative to the object's top-left), owned by the caller; null
    // without bits or for characters outside the rings.
    static POINT* MakeDecorLines(eg_gui::GDC* dc, esFont* font, esCharEx* object, WCHAR c, int* glyphX, int* metrics,
                                 int* count);

    // The esCharEx part, then the character.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    void OnClone(esCharEx* copy, esFontExchanger* exchanger) override;
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    int OnMessage(esMessage* msg, DWORD pass) override;
    // The reaction arrows 0xF09E-0xF0AF write "%" (with "*shp" where they have a shape name).
    ndNode* MakeEml(ndBuff* buff, DWORD flags) override;
    // Only while modified.
    void ResetObjSize(eg_gui::GDC* dc, esFontSheet* sheet, int level, float zoom);
    void Draw(esRender* render, esDrawInfo* info, int x, int y, int level, float zoom) override;
    void Load(elfPage* page, elfSubject* subject, int x, int y, int level, float zoom) override;

private:
    void FreePoints();

    WCHAR m_wChar = 0;
    int m_nGlyphX = 0;
    int m_nShift = 0;
    int m_nCount = 0;
    POINT* m_pPoints = nullptr;
};

// Choice box of a question (type 38).
class esChoiBox : public esCharEx
{
public:
    esChoiBox() { m_wType = 38; }
    ES_TEXT_IDENTITY(esChoiBox)
    // Third layout word of the exam style: choice boxes are underlined.
    static const DWORD kStyleBoxUnderline = 1u << 16;

    // Bits 0-9 the score, bits 12-13 the box type: 0 unspecified, 1 single choice, 2 multiple
    // choice, 3 true/false.
    WORD GetSetting() const { return m_wSetting; }
    int GetBoxType() const { return (m_wSetting >> 12) & 3; }
    WORD m_wSetting = 0;

    // The correct answer as typed (letters, or T or F); null while the box has none
    // (eschoibox_answer.cpp).
    const WCHAR* GetAnswer() const { return m_bHasAnswer ? m_strAnswer.GetString() : nullptr; }
    int IsHasAnswer() const { return m_bHasAnswer && !m_strAnswer.IsEmpty(); }
    // A null answer removes it.
    void SetAnswer(const WCHAR* answer);
    // Removes the answer. An open history receives it under 0xE060; with one open an empty answer
    // stays. Always 0: the caller counts no change for it.
    int Clear();
    // 0xE060 puts the recorded answer back, handing over the current one for the way back.
    void* Undata(WORD& code, void* data, int& size) override;

    // ------------------------------------------------ typed boxes and the answer key (eschoibox_create.cpp)
    // A box typed by the author: setting | 30 (a score of 30 when none), the font without its
    // underline bits (a plain copy registered in the sheet), and, for a setting not 0, the answer.
    void Create(esStyleSheet* sheet, WORD setting, const zwstr& answer, WORD font);
    // Flags 0, the setting from the low 16 bits, the sheet's built font.
    void CreateItem(DWORD setting, esFontSheet* sheet);
    // The explicit choices typed by the author, or the marks' letters in automatic mode.
    BOOL IsAutoMode() const { return m_strAuto.IsEmpty() ? 0 : 1; }
    const WCHAR* GetChoices() const;
    // Refreshes the automatic choices from the marks of its question (none for true/false boxes);
    // the paragraph that gave them, or null.
    esPara* UpdateChoices();
    // The answer as shown: true/false marks of the exam style, "###" (display) or nothing for an
    // automatic answer outside A..I or with a repeated letter.
    zwstr BuildAnswer(esStyleSheet* sheet, int display) const;
    // Appends the shown answer to an answer-key line, after separator in font when the line
    // holds text already (a comma and a space for separator 0).
    void GetAnswer(esTextLine* line, esStyleSheet* sheet, WCHAR separator, WORD font) const;
    // The frame and the font part, then the setting and the byte-counted explicit choices and
    // answer. A count past the stream's end raises the memory exception and keeps nothing read.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    void OnClone(esCharEx* copy, esFontExchanger* exchanger) override;

    // ------------------------------------------------ layout and drawing (eschoibox_draw.cpp)
    // Only while modified: the exam style's brackets around the shown answer, its middle at
    // least the minimum the choices and the style's factor ask.
    void ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom);
    // The brackets on the baseline, the answer while answers show; the style's underline and,
    // with the answer hidden, its triangle.
    void Draw(esRender* render, esDrawInfo* info, int x, int y, int level, float zoom) override;
    // The font kind of the answer: the true or false mark's for a true/false answer T or F,
    // else the answer font.
    eGivenFont GetGivenFontType() const;
    const esAnswerBox& GetBox() const { return m_box; }

    // ------------------------------------------------ the answer dialog, text and mark-up (eschoibox_config.cpp)
    // The dialog's values: 0 and nothing changed for a null text, an answer over 250 characters
    // or choices over the 255 the stored byte counts; in automatic mode the explicit choices
    // alone are not taken. Non-zero when something changed (the paragraph is told).
    BOOL ConfigBox(const WCHAR* choices, const WCHAR* answer, WORD setting);
    // UpdateChoices, marked modified when the automatic choices changed.
    void CheckUpdateChoices();
    void SetChoiceString(const zwstr& choices) { m_strAuto = choices; }
    // The options shown: the explicit ones ("TF" without any), or in automatic mode the
    // style's texts of the marks' letters A..I, each once.
    zwstr BuildChoices(esStyleSheet* sheet) const;
    // The exam style's box prefix, a mark, the answer, a mark and its suffix.
    zwstr BuildContent(esStyleSheet* sheet, const zwstr& answer) const;
    // The prefix, the shown answer and the suffix of the last layout.
    void GetText(zArchive& ar) override;
    void CountCharacters(esCharInfo* info, WORD flags) override;
    int IsClickable(esStyleSheet*) const override { return 1; }
    // On a play page: the box's answer joins its question and a tap area covers the box.
    void Load(elfPage* page, elfSubject* subject, int x, int y, int level, float zoom) override;
    // "\sbx", "\mbx", "\jbx" or "\obx" by box type, the answer as its line, "opts" for
    // explicit choices and "*sc" for a score not 0.
    ndNode* MakeEml(ndBuff* buff, DWORD flags) override;
    // An exam style change (274 with 0x1) lays the box out again.
    int OnMessage(esMessage* msg, DWORD pass) override;

private:
    int CaclMinSize(const WCHAR* choices, eg_gui::GDC* gdc, esStyleSheet* sheet, esFont* font) const;
    esAnswerBox m_box;
    int m_bHasAnswer = 0;
    zwstr m_strAnswer;
    zwstr m_strChoices;
    zwstr m_strAuto;
};

// One choice of a question (type 39).
class esChoice : public esCharEx
{
public:
    esChoice() { m_wType = 39; }
    ES_TEXT_IDENTITY(esChoice)

    // ------------------------------------------------ numbering (eschoice_number.cpp)
    // 0..25 stand for A..Z; bit 7 set means unnumbered (after construction, reading or copying).
    BOOL IsValid() const { return (m_nNumber & 0x80) ? 0 : 1; }
    int IsInvalid() const { return m_nNumber & 0x80; }
    WORD GetNumber() const { return m_nNumber; }
    BYTE GetNextNumber() const { return (BYTE)(m_nNumber + 1); }
    // The number, leaving the mark unnumbered.
    BYTE DetachNumber();
    // Numbered after previous (0 without one); a mark right behind a previous one that was not
    // made by CreateItem takes its number over. Marks itself modified on a change; answers itself.
    esChoice* UpdateNumber(esChoice* previous);
    // Appends 'A' + number; 0 and nothing for numbers above 25.
    BOOL LoadOption(zwstr& out) const;
    void SetPlanIndex(BYTE i) { m_nPlan = i; }
    BYTE GetPlanIndex() const { return m_nPlan; }
    void SetRealIndex(BYTE i) { m_nReal = i; }
    BYTE GetRealIndex() const { return m_nReal; }
    // The sheet's current font; flags 0x8000. The kind is ignored.
    void CreateItem(DWORD kind, esFontSheet* sheet);

    // ------------------------------------------------ label layout and drawing (eschoice_draw.cpp)
    ~esChoice() override;
    // Only while modified: a numbered mark in a style sheet's text lays out the exam style's
    // label in the choice-label font (its width cut to quarters of the font height, plus half a
    // height); otherwise half a font height wide with the font's metrics.
    void ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom);
    // The laid-out label on the baseline; nothing while unnumbered.
    void Draw(esRender* render, esDrawInfo* info, int x, int y, int level, float zoom) override;
    // A tab, then the label.
    void GetText(zArchive& ar) override;
    const esMiniText* GetLabel() const { return m_pLabel.get(); }
    // On a play page: a choice of its question, with a tick area over the label.
    void Load(elfPage* page, elfSubject* subject, int x, int y, int level, float zoom) override;

    // ------------------------------------------------ stored form, copies and mark-up (eschoice_store.cpp)
    // Only the font part is stored; a mark read or copied is unnumbered until its text renumbers.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    void CountCharacters(esCharInfo* info, WORD flags) override;
    // The tag "A." (the letter of the number whatever the style's format) flagged 0x400, with
    // 0x1000 after a line break or 0x2000 after other text for marks after the first; nothing
    // for an unnumbered mark.
    ndNode* MakeEml(ndBuff* buff, DWORD flags) override;
    // An exam style change (274 with 0x4) lays the label out again.
    int OnMessage(esMessage* msg, DWORD pass) override;

private:
    std::unique_ptr<esMiniText> m_pLabel;
    BYTE m_nNumber = 128;
    BYTE m_nPlan = 0;
    BYTE m_nReal = 0;
};

// Embedded object (type 64).
class esEmbedder : public esCharEx
{
public:
    esEmbedder() { m_wType = 64; }
    // Deletes the canvas it holds.
    ~esEmbedder() override;
    ES_TEXT_IDENTITY(esEmbedder)

    // The canvas the object puts in the text; null while none is attached. Owned: a holder that
    // keeps the canvas beyond the embedder attaches null first.
    // The drawing's side knows it is a canvas (canvas/escanvas_anchor.cpp).
    esCanvas* GetCanvas() const;
    esAnchoredObj* GetAnchoredObj() const override { return m_pCanvas; }
    // The canvas takes the embedder as its host and a previous one forgets it, so that neither
    // names the other once freed.
    void SetCanvas(esAnchoredObj* canvas);

    // A new embedder takes the font the sheet types in now; a held canvas names it its host.
    // The kind is ignored.
    void CreateItem(DWORD kind, esFontSheet* sheet);
    // How the canvas sits against the baseline (the canvas's property 514): 0 by its content's
    // baseline, a negative v an explicit descent ~v, 1 top on the ascent line, 2 centred above
    // the baseline, 3 bottom on the baseline, 4 bottom on the descent line.
    int GetVertMode() const { return m_nVertMode; }
    void SetVertMode(int mode) { m_nVertMode = mode; }
    // 514 swaps the recorded vertical mode back; other codes go to the object.
    void Undo(WORD code, zArchive& out, zArchive& in) override;
    // The object's frame, the canvas's own stream (with its type code) and the vertical mode
    // (esintext_embedder_store.cpp). Reading makes the canvas; writing without one writes an
    // empty canvas, so the stream stays readable.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // The font, the vertical mode and a copy of the source's canvas.
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    // The font and the canvases; the vertical mode does not count.
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    // The canvas first; a change there marks the object modified.
    int OnMessage(esMessage* msg, DWORD pass) override;
    void CollectStyles(esStyleSheet* sheet, WORD flags) const override;
    using esCharEx::CollectStyles;
    // Clickable in a paragraph only.
    int IsClickable(esStyleSheet*) const override;
    WCHAR GetSearchChar(WCHAR) const override { return 14; }
    // The object's frame, the canvas's undo identifier (0 without one), the vertical mode and
    // the position. Storing lets the canvas go, so it lives on in the history; reviving takes it
    // back from there.
    void SerializeForRevive(zArchive& ar) override;
    // Puts the canvas in line at pos of the text through a new embedder in the sheet's current
    // font, with undo, and gives it its box (esintext_embedder.cpp). On refusal the canvas stays
    // the caller's and the answer is 0.
    static int EmbedAt(esAnchoredObj* canvas, esText* text, int pos, esStyleSheet* sheet, esUndo* undo);
    // Its box in the line (esintext_embedder.cpp), only while it is marked modified: the
    // canvas's outline plus a side margin of a twentieth of the font height on each side, the
    // ascent and descent by the vertical mode; the mark is cleared.
    void ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom);
    // Read or revived and not measured since: the line's layout measures it.
    int IsUnmeasured() const { return m_bUnmeasured; }
    // The canvas moved to the box whose top-left is (x, y), then drawn (or loaded into the scene).
    void Draw(esRender* render, esDrawInfo* info, int x, int y, int level, float zoom) override;
    void Load(elfPage* page, elfSubject* subject, int x, int y, int level, float zoom) override;

protected:
    // Moves the canvas so that its outline's top-left sits a side margin right of x, at y; the
    // canvas, or null without one.
    esAnchoredObj* CheckCanvasPosition(int x, int y);

private:
    esAnchoredObj* m_pCanvas = nullptr;
    int m_nVertMode = 0;
    int m_bUnmeasured = 0;
    int m_nSideMargin = 0;
};

// Anchor of a floating canvas (type 129). Layout gives it the row that places its canvas; the
// anchor owns that row.
class esCvsAnchor : public esChrObj
{
public:
    esCvsAnchor() : m_pRow(nullptr) { m_wType = 129; }
    // Deletes the row and the canvas it holds.
    ~esCvsAnchor() override;
    ES_TEXT_IDENTITY(esCvsAnchor)

    // ------------------------------------------------ place for the layout (escvsanchor_layout.cpp)
    // A blocked anchor keeps its canvas where it stands while the text is laid out around it.
    int IsBlocked() const { return (m_wAnchorState & 1) ? 1 : 0; }
    void BlockLayout() { m_wAnchorState |= 1; }
    void UnblockLayout() { m_wAnchorState &= (WORD)~1; }
    // The canvas's top relative to the top of the anchor's row.
    int GetVertOffset() const { return m_nOffsetY; }
    void SetVertOffset(int y) { m_nOffsetY = y; }
    // The canvas's left as a multiple of 4 whose low two bits name the reference: 0 the column,
    // 1 the left bound, 2 the centre, 3 the right bound.
    int GetVersusOffX() const { return m_nVersusOffX; }
    void SetVersusOffX(int v) { m_nVersusOffX = v; }
    // The page on which layout last placed the canvas.
    WORD GetPageIndex() const { return m_wPageIndex; }
    void SetPageIndex(WORD page) { m_wPageIndex = page; }
    // The canvas's x in the item: by the canvas's alignment, else by the versus offset (an
    // offset of the column is converted to the nearest bound and kept), between the paragraph's
    // indents. 0 without canvas or paragraph.
    int GetCanvasOffsX(esColumnItem* item);
    static int MakeVersusOffX(int x, int width, int left, int right);
    static int GetVersusOffX(int v, int left, int right);
    static int GetAlignOffX(DWORD align, int width, int left, int right);
    int m_nOffsetY = 0;
    int m_nVersusOffX = 0;
    WORD m_wAnchorState = 0;
    WORD m_wPageIndex = 0;

    esCanvasRow* GetCanvasRow() const { return m_pRow; }
    // Takes the row over; a previous one is deleted (a column that still lists it must have
    // dropped it first).
    void SetRow(esCanvasRow* row);
    // The canvas the anchor places in the text; null while none is attached. Owned, as the
    // embedder's is.
    esCanvas* GetCanvas() const;
    esAnchoredObj* GetAnchoredObj() const override { return m_pCanvas; }
    // The canvas takes the anchor as its host and a previous one forgets it; a holder that
    // frees either must first attach null here.
    void SetCanvas(esAnchoredObj* canvas);

    // ------------------------------------------------ moving the anchor (escvsanchor_place.cpp)
    // 1 when the canvas keeps its anchor where it is (the canvas's lock flag).
    BOOL IsLocked() const;
    // The paragraph holding the anchor, or null.
    esPara* GetOwnPara() const;
    // 1 when that paragraph is an exam line.
    BOOL IsInExam() const;
    // The paragraph row at the anchor's place, or null outside a laid-out paragraph; its column.
    esParaRow* GetOwnRow() const;
    esColumn* GetOwnColumn() const;
    // Both offsets again from where the canvas stands now (with relayout not 0 the text is first
    // laid out around it); the changed ones are recorded under 0xE202 (versus offset) and 0xE201
    // (y offset) when undo is given. 1 when an offset changed. Outside a paragraph both become 0.
    BOOL RedropAnchor(esUndo* undo, int relayout);
    // Lays the text out around the canvas where it stands now, not where this anchor last put it.
    void LayoutTextAround(esMainTable* text);
    // Moves the anchor to position in para within the open history; into another main table's
    // text the canvas goes to that table's canvas list. An anchor in no paragraph yet is placed
    // even without a history (reading a document opens none).
    void OnReposition(esPara* para, int position);
    // 0xE201 and 0xE202 swap the recorded offset with the present one.
    void Undo(WORD code, zArchive& out, zArchive& in) override;
    // The object's frame, the versus offset, the y offset and the canvas's own stream
    // (escvsanchor_store.cpp). A canvas stream not opening with its code 0x2020 is damage (the
    // memory exception). Reading by an older sheet's version drops the offsets' references or
    // marks the canvas's offset as of the old form. Writing without a canvas writes an empty one.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // What reading by a file's version changes once the canvas is read: below 0x01070210 the
    // offsets lose their references; below 0x0200002E the canvas's offset is marked as of the
    // old form unless the correction mode reads a file after 0x0109092D.
    void CorrectStoredOffsets(DWORD version);
    // A source anchor's offsets and a copy of its canvas (the one held before is freed).
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    // The type, both offsets and the canvases (both absent, or equal).
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    // The canvas first; a change there marks the anchor modified.
    int OnMessage(esMessage* msg, DWORD pass) override;
    // The canvas's styles.
    void CollectStyles(esStyleSheet* sheet, WORD flags) const override;
    using esChrObj::CollectStyles;
    // The object's frame, the canvas's undo identifier (0 without one), both offsets and the
    // position; the canvas goes and comes back as the embedder's does.
    void SerializeForRevive(zArchive& ar) override;
    // 0xE203 (the text's undo ID and the position, two int32) puts the anchor back there and
    // leaves the present place in the block, to be applied again the other way.
    void* Undata(WORD& code, void* data, int& size) override;

    // After a drag of the canvas on the page the user sees: the anchor goes to the text of that
    // page nearest the canvas (esTopTable::RepositionAnchor). 0 without an open history, a
    // canvas, a page table holding the anchor, or a text page showing within its pages.
    BOOL ResetPostion();

    // ------------------------------------------------ site and mark (escvsanchor_site.cpp)
    // Five int32 (a block the caller owns, size 20): the anchor's undo ID, its text's (0 without
    // one), the position, the versus offset and the y offset.
    void* GetSiteInfo(int& size);
    // The sheet's anchor-mark record: reset, then, when this anchor's canvas is placed by a
    // laid-out row, the column's page, the row's left and middle on the page and the anchor. 1
    // when set.
    BOOL UpdateAnchorPos(esStyleSheet* sheet);

private:
    esCanvasRow* m_pRow;
    esAnchoredObj* m_pCanvas = nullptr;
};

// Anchor of a table in text (type 80; stored text may name it by the older code 128).
class esTableAnchor : public esChrObj
{
public:
    esTableAnchor() : m_pTable(nullptr) { m_wType = 80; }
    Z_NO_COPY(esTableAnchor);
    // Destroys an adopted table.
    ~esTableAnchor() override;
    ES_TEXT_IDENTITY(esTableAnchor)

    // The anchored table; null while none is attached.
    esDataTable* GetTable() const { return m_pTable; }
    // Attaches the table, which takes the anchor as its parent; the table stays the caller's.
    // An adopted table attached before is destroyed.
    void SetTable(esDataTable* table);
    // Inserts the table and takes it over: it lives as long as the anchor, so that a table
    // inserted into text goes and comes back with its anchor through undo and redo.
    void AdoptTable(esDataTable* table);
    // A source with a table: the anchor's own table (made when it has none) copies it, so that
    // a copied anchor stores the same table as its source.
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    // The object's frame, then the table's own record; reading gives an anchor without a table
    // one of its own to read into.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // The table's styles (its cells' frames, its paragraphs' styles and fonts), so that a saved
    // table keeps them.
    void CollectStyles(esStyleSheet* sheet, WORD flags) const override;
    using esChrObj::CollectStyles;
    // The table searches itself; the answer stays 0 so that the anchor's line goes on.
    int EnumSearch(esSpider* spider, const std::function<int()>& step, const esLineBox* from, const esObject* stop);
    // A blocked anchor keeps its table where it stands while the text is laid out around it
    // (while the table is dragged).
    void BlockLayout();
    void UnblockLayout();
    // The record of a move of the table through the text (the text's undo id and the place it
    // left): the anchor goes back there and the record takes the place it left, so that applying
    // it again moves the anchor on (estable_move.cpp). Other records are the base's.
    void* Undata(WORD& code, void* data, int& size) override;
    // A search meets the anchor as the table mark 7 (estableanchor.cpp).
    WCHAR GetSearchChar(WCHAR) const override { return 7; }
    // The table's plain text, its cells one a line.
    void GetText(zArchive& ar) override;
    // The table sees the message first; a change it reports marks the anchor modified.
    int OnMessage(esMessage* msg, DWORD pass) override;

protected:
    esDataTable* m_pTable;
    // 1 while m_pTable is the anchor's own.
    int m_bOwnsTable = 0;
};
