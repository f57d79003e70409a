#pragma once
// One editable line of text inside a box of lines (esTextLine): the character store plus the
// links to its neighbours, its index in the box and the moves of text between lines (break,
// join, transfer) with their undo records. Paragraphs (type code 4) and equation lines (type 3)
// derive from it.
//
// The box owns its lines and keeps the ends of the chain; a line never owns its neighbours and
// is unlinked by Detach before it is destroyed. m_nOrder is not renumbered here: an appended or
// inserted line carries its neighbour's number, and positions of two lines are ordered by it.
//
// Every operation that moves characters keeps the store's rule: each object of m_ppObjs has the
// line as parent, stands on a placeholder of the line, and that placeholder's font word is the
// object's index.
#include <windows.h>
#include <vector>
#include <functional>
#include "base/znocopy.h"
#include "document/text/epos.h"
#include "document/text/estext.h"

class esCaret;
class esPropManager;
class esCharInfo;
class esFontExchanger;
class esCell;
class esCellEx;
class esCharEx;
class esFont;
class esFontSheet;
class esRender;
class elfPage;
class elfSubject;
class esLineBox;
class esPhrase;
class esPinYin;
class esTmplPinYin;
class esMatch;
class esParaStyle;
class esSelLine;
class esSpider;
class esStyleSheet;
class esTable;
class esTextItem;
class esTopTable;
class esUndo;
class ndBuff;
class zArchive;

// Undo data codes of the line.
enum : WORD
{
    ES_UNDO_TRANSFER_TEXT = 0xE056,
    // One character replaced: the evicted character's block (DWORD position, WORD character,
    // then the font or the object).
    ES_UNDO_REPLACE_CHAR = 0xE064,
    // The paragraph's property change that reaches the line's extra height.
    ES_UNDO_LINE_EXTRA = 0x5105,
    // Characters turned into pinyin templates: their positions (DWORDs: a line may be longer
    // than 65,535 characters).
    ES_UNDO_PINYIN_ADDED = 0xE05B,
    // Pinyin templates turned back: DWORD count, then per template its DWORD position and the
    // template as stored.
    ES_UNDO_PINYIN_REMOVED = 0xE05C,
};

// Undo codes of the font correction and the punctuation conversion.
enum : WORD
{
    // WORD position, WORD former font entry; exchanged on replay.
    ES_UNDO_FONT_CORRECTION = 0xE062,
    // WORD position, WORD former character, WORD former font entry; exchanged on replay.
    ES_UNDO_PUNCTUATION = 0xE063,
};

// How a line put into a box takes its neighbours' font attributes: 0 not at all, 2 from the
// neighbour line's font.
enum eStylizeMode
{
    ES_STYLIZE_NONE = 0,
    ES_STYLIZE_NEIGHBOUR = 2,
};

class esTextLine : public esText
{
public:
    esTextLine() : m_pNext(nullptr), m_pPrev(nullptr), m_nOrder(0) {}
    // A line owns its arrays: content is copied with CopyFrom, never by value.
    Z_NO_COPY(esTextLine);
    ~esTextLine() override {}

    ES_TEXT_IDENTITY(esTextLine)

    // The line's text becomes the string, each character in a font the sheet derives from the
    // line's own.
    void InitText(const zwstr& text, esFontSheet* sheet) { SetText((const WCHAR*)text, text.GetLength(), sheet, m_wFont); }

    // ------------------------------------------------ owners
    // The parent when it is a box of lines (of any kind), else null.
    esLineBox* GetOwnBox() const;
    // The parent when it is a table cell (of any table) or a page table's cell, else null.
    esCell* GetOwnCell() const;
    esCellEx* GetOwnCellEx() const;
    // The parent's parent when it is a table or a page table, else null.
    esTable* GetOwnTable() const;
    esTopTable* GetOwnTopTable() const;
    // The box's own owner when the parent is a box, else null.
    esObject* GetOwnObj() const;
    // The line that holds the formula this line lies in: the parent box's owner must be an
    // object in text whose owner is a line; pos receives that object's position. Else null.
    esTextLine* GetOwnLine(int* pos) const;
    // A paragraph, or a line whose owner is not an equation box (type code 5).
    int IsTopLine() const;
    // Whether formula spacing is automatic here: for a paragraph 1 when its paragraph style has
    // style bit 128, else 0; for a line in an equation box 1 when the box's flag 0x80 is clear,
    // else 0; -1 for any other line (estextline_offset.cpp).
    int GetOffsetMode(esStyleSheet* sheet) const;
    int GetNextObjID() override;

    // ------------------------------------------------ positions
    // Index 0; trim 0 on a paragraph with a bullet or number, else trim 2.
    virtual ePos begin();
    // After the last character.
    ePos end() { return ePos(this, -1, ES_TRIM_AFTER); }
    ePos first() { return ePos(this, 0, ES_TRIM_NORMAL); }
    ePos last() { return ePos(this, m_nLength, ES_TRIM_NORMAL); }
    // The bullet kind of the line's composition; 0 on lines without one.
    virtual int GetBulletType() const { return 0; }

    // ------------------------------------------------ queries
    // Moves from pos over characters below limit, backward or forward; the position reached.
    int GetSkipPos(int pos, WORD limit, int backward) const;
    // Characters of the range above 32 or equal to 8.
    int GetBatchesCount(const eRange& range) const;
    // Adds the range's part of this line to the word count: characters by script, drawings
    // (counter 12), anchored tables (11, then their paragraphs), blanks (14), choice boxes (15
    // to 18 by box type) and other objects (7 with flags bit 1, then their content). Counters
    // are numbered from 1 (counter k is m_nCount[k - 1]).
    virtual void CountCharacters(esCharInfo* info, WORD flags, const eRange& range);
    // One arrow-key step (37 left, any other key right): over a character, into a template's
    // box, or on to the neighbouring visible line at either end and to the box past the last.
    // A non-zero mode says the caret arrives from outside and takes the line's near end
    // (estextline_caret.cpp).
    virtual void CaretMove(int key, int mode, esCaret* caret);
    // A typed delimiter (an opening kind in the high byte or a closing kind in the low byte)
    // completes a bracket template next to the caret or around it; 1 when one took it
    // (estextline_paren.cpp).
    int CloseParen(esCaret* caret, WORD kinds);
    // The format brush's framed-box format: every framed box from `from` up to `to`, and those
    // inside templates there, is counted, and each one without a template word of its own takes
    // the bag (estextline_brush.cpp).
    int BrushTmplBox(esPropManager* props, int from, int to);
    // Lines up the condition of a piecewise line behind a tab: after its last comma, or before
    // the parenthesised condition that ends it when key is ")". Every following line of the box
    // must line up too; 1 when all did (estextline_correct.cpp).
    int CheckSegments(WORD key);
    // Brackets typed around tall content become bracket templates, from start on; opener is
    // the bracket being matched (0 at the top). The position where the walk stopped, with
    // 0x10000000 when the span is to become a template, 0x20000000 when it holds text that is
    // not mathematical and 0x40000000 when it reached a line break or the end.
    DWORD CorrectBrackets(esStyleSheet* sheet, int start, WORD opener);
    // Characters from to to (both included) become a bracket template of the left and right
    // bracket characters (0: none), the brackets themselves not taken in.
    void InsertBracket(esStyleSheet* sheet, int from, int to, WCHAR left, WCHAR right);
    // Merges the run of digit scripts and script templates at i into one script template; the
    // object now at i.
    esChrObj* CheckUnionScript(int i, esStyleSheet* sheet);
    // After reading a formula: the line is typed in math fonts and its brackets corrected;
    // nothing for nonzero flags.
    void CorrectWrongs(esStyleSheet* sheet, WORD flags);
    // The clean-up of an equation line: control characters but tabs go, every object corrects
    // itself and a replacement line takes its place. With single, a useless template that is
    // the line's only character first gives way to its content. In a paragraph only the blanks
    // of its formulas go: those in a text font (its prose) stay.
    void Correction(esStyleSheet* sheet, DWORD mode, int single);
    // The only line of a box holding a bracket without delimiters, a script with one filled part
    // or a matrix of one or two columns inside a bracket open on the right takes their content.
    void CorrectionUselessSchema();
    int IsEqual(esObject* other, esStyleSheet* sheet) override;

    // ------------------------------------------------ tree
    // Unlinks the line from its neighbours and its box; the links and the parent are cleared.
    void Detach() override;
    esObject* DeleteSlef(int flags, int keep) override;
    // Removes objects that do not belong in the line before it is pasted: unregistered bookmarks
    // from a paragraph, every object but inline ones (code 8) from an equation line.
    virtual void OnPreInsert(esStyleSheet* sheet);
    // Marks every object and then the line modified, unless the line already is.
    void SetModifiedFlagsDown();
    // Compacts the object list after slots were cleared; the characters follow their objects.
    void RebuildObjectList(WORD n);
    // Some inline object is taller than the text.
    int IsTaller();
    // Some object changed by itself; the line is then marked modified.
    int CheckDynamicChange();
    // A new empty line of this line's class; the caller owns it. Null where the class has none.
    virtual esTextLine* MakeNew() { return nullptr; }
    void SetType(WORD type) { m_wType = type; }
    // Copies the whole of another line (text, objects, extra height) into this one.
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    using esText::CopyFrom;
    // Replaces the content by a copy of source's text (GetTextContent); with head set a
    // paragraph's bullet or number characters come first. The line's own font becomes the
    // exchanger's line font, else source's.
    void CopyTextFrom(esTextLine* source, int head, esFontExchanger* exchanger);
    // Sets the type code from the class: 4 for paragraphs, 3 otherwise.
    void NoramlizeType();
    // Reports every picture of the kind in the line, in formulas and in anchored tables, by the
    // line and index of its character (estextline_image.cpp).
    void FindEnumImage(WORD kind, const std::function<void(esTextLine*, int)>& report);

    // ------------------------------------------------ stored forms
    // The text, then the extra height (read only from sheets newer than 0x01080620).
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // The line's style record in pasted text data: the extra height.
    virtual void WriteStyle(zArchive& ar, esStyleSheet* sheet, const eRange& range);
    // Reads the record the source line wrote, chosen by the type code set before and the sheet's
    // version; answers the insertion bits.
    virtual BYTE ReadStyle(zArchive& ar, esStyleSheet* sheet);

    // ------------------------------------------------ measurement style (estextline_measure.cpp)
    // The typed quantity in the line becomes a measurement: characters (a trailing space or "."
    // left alone) take the measurement kind (0x40000) upright in the face of their math class,
    // objects are typed the same way, a "." between letters becomes the multiplication dot, and
    // at the unit's start a backslash goes or, with space, a space goes in; a first digit met
    // before the unit decides space itself (1 when it already had the measurement kind).
    // Recorded while a history is open.
    // 1 when the line changed; 0 for an empty line.
    int ConvertToMeasurement(esStyleSheet* sheet, int space);

    // ------------------------------------------------ moving text
    // Moves the last n characters of src to the end of this line; 1, or 0 when there is nothing
    // to move or src is this line. Records the move in undo when given.
    int TransferText(esTextLine* src, int n, esUndo* undo);
    // Appends all of src (relation words too) and empties it; no undo.
    void TransferFrom(esTextLine* src);
    // Dissolves every script template (type 22) with one box of one line into that line's text
    // (estextline_scripts.cpp).
    void ReleaseSupAndSubs();
    // TransferFrom without relation words; the appended part is marked changed.
    void TransferAppend(esTextLine* src);
    // Copies n characters from start of src to the end of this line and turns them into spaces
    // of font 0 in src; the objects among them move here.
    void TransferFromEx(esTextLine* src, int start, int n);
    // Splits at pos: a new line after this one takes the characters from pos on. Null outside
    // the text, on an invisible line or without an owner. The WORD is for paragraphs.
    virtual esTextLine* BreakAt(int pos, WORD options, esUndo* undo);
    // A new empty line before this one; null without an owner.
    virtual esTextLine* BreakAtFirst(WORD options, esUndo* undo);
    // A new empty line of this kind inserted beside this one by the parent (after: 1 behind it).
    esTextLine* InsertSibling(int after, esUndo* undo);
    // Joins this line to the end of the previous one and deletes this line; the previous line,
    // or null when there is none or either line is invisible. The caret, when it lies in this
    // line, follows its characters.
    virtual esTextLine* LinkToBackLine(esStyleSheet* sheet, esCaret* caret);

    // Moves the whole content into a fresh line of this line's class (MakeNew) inserted before
    // this one in the box, which keeps this line, now empty; the fresh line takes the font and
    // the extra height. Null, with nothing changed, outside a box or for a class without MakeNew.
    esTextLine* Reproduce();

    // ------------------------------------------------ replacing one character
    // Takes character i out for its undo data: a malloc'd block (size in size, the character's
    // font in font) of WORD i, WORD code and either the font word (codes 32 and above) or the
    // stored object (code 8 with a character object, which is destroyed here). Null, with
    // nothing changed, for any other character.
    void* EvictChar(int i, int& size, WORD& font);
    // Character i becomes ch in the math font the sheet makes for the slot kind from the old
    // font (without a sheet the old font stays); recorded while a history is open. 0 when the
    // character cannot be evicted.
    int Replace(int i, WCHAR ch, int kind, esFontSheet* sheet);
    // Marks the range's part of this line for layout: formula templates in it are relaid out
    // (their boxes and the formulas nested there), other objects marked modified, then the line.
    void Relayout(const eRange& range);
    // Under a page table whose page keeps canvases: the canvases placed in this line's text
    // (embedded and anchored ones, and those in the lines of anchored tables) join the page's
    // canvas list when another list, or none, holds them (estextline_owner.cpp).
    void CheckGraphisOwner();
    // A line just put into a box takes its neighbour's font attributes: mode 0 leaves it alone,
    // any other mode gives the whole line the font at the end of the previous line (or, first in
    // its box, at the start of the next), as far as the sheet's shields let it (estextline_localize.cpp).
    void LocalizeStyle(esStyleSheet* sheet, eStylizeMode mode, esParaStyle* style, esUndo* undo);
    // The canvases of the line join its page, then the line localizes its style unless keep is set.
    void OnLocalizeStyle(esStyleSheet* sheet, esParaStyle* style, int keep, esUndo* undo);
    // The format font given to the whole line, with the parts of extra besides the base ones;
    // the line's own font afterwards (font itself when it is 0xFFFF). With a history the
    // sheet's style shield keeps typed parts.
    WORD ApplyFont(esFontSheet* fonts, WORD font, DWORD extra, esUndo* undo);
    // The text of a dimension label: its owner is a label box.
    int IsDimension() const;
    // Object i of the object list floats (a floating canvas's anchor or a table anchored out of
    // the text flow) and the range selects its place on this line.
    int IsSelectedFloating(int i, const eRange& range) const;
    // Puts the text of a template that holds one box of one non-empty line in place of the
    // template's character at at (the caller has taken the template out of the object list):
    // the line's characters, fonts and objects come in and the template is destroyed. The
    // number of characters inserted; 0, with the template left alone, for any other template.
    int TransferInsert(int at, esTextItem* item);
    // Character i becomes the object, which the line takes over; 0 (the object stays the
    // caller's) when the character cannot be evicted.
    int Replace(int i, esCharEx* obj);
    // Restores the character an eviction block describes; answers the block of the character
    // it replaced (the redo), or the given block unchanged when that cannot be evicted.
    void* Unreplace(void* data, int& size);

    // ------------------------------------------------ replacing a match
    // Replaces the match's first range (which must lie on this line) by the spider's replacement,
    // quoting the match's groups (anchors left out with ridAnchors); a new selection over the
    // inserted text, which the caller owns, or null when the line is not this one, the line's
    // class makes no lines or the line is in no box (the match is deleted then all the same).
    esSelLine* Replace(esSpider* spider, const esMatch* match, int ridAnchors, esStyleSheet* sheet);

    // ------------------------------------------------ searching what the line holds
    // Lets every formula template standing at [from, to) search its own lines through the
    // spider without a callback: their matches join the spider's queue.
    void EnumSearchForEqObj(esSpider* spider, int from, int to);
    // Searches the lines of every table anchored at [from, to) through the spider with found; 1
    // as soon as one of those searches ends the walk, else 0.
    int EnumSearchForTable(esSpider* spider, int from, int to, const std::function<int()>& found);

    // ------------------------------------------------ undo
    void* Undata(WORD& code, void* data, int& size) override;
    void Undo(WORD code, zArchive& out, zArchive& in) override;

    // ------------------------------------------------ mark-up
    // Appends the text as EML: mark-up characters escaped, tokens for tabs and line breaks, "~"
    // for spaces when flags has bit 1. Objects write nothing until they write their own mark-up.
    void Save(ndBuff* buff, DWORD flags) const;
    // The layout records when they cover the text, else null (a tab then writes "[->]").
    virtual const tag_ZABC* GetLayoutRecords() const { return nullptr; }

    // ------------------------------------------------ drawing (estextline_draw.cpp)
    // Character i stands at x0 + its record's x + offset, on baseline y. Nothing is drawn
    // without layout records. Each answers the last index it consumed.
    // The run of characters in start's font word, up to a control code, a tab or another font
    // word; 127 is consumed without drawing, spaces too unless the render shows formatting
    // marks (flag 0x1000000), codes 0 to 6 are passed over.
    int gdipDrawText(esRender* render, int start, int end, esFont* font, int y, int x0);
    // The run of tabs at i: a leader joined over tabs of one look, or with tab marks shown
    // (render flag 0x2000000) an arrow for each tab without one.
    int DrawTab(esRender* render, int i, int end, int x0, int y, float scale);
    // Fills the background of [from, to) over height less half of pad, from y plus a quarter
    // of pad, in the colour at full opacity.
    void DrawTextBack(esRender* render, DWORD colour, int from, int to, int x, int y, int height, int pad);
    // The last position after i whose background colour is still colour (i when none).
    int GetEndEqualColor(esFontSheet* sheet, DWORD colour, WORD font, int i, int end);
    // The render's composition marks under the composed characters of [a, b] (b inclusive),
    // from top to y, up to x0 + width.
    void DrawCompLines(esRender* render, int a, int b, int x0, int top, int y, int width);
    // Formatting marks, leaders and single characters (estextline_marks.cpp,
    // estextline_draw_ex.cpp): the run of spaces at i in font word `font` up to end, their grey
    // marks drawn when render is given; the last space.
    int gdipDrawSpace(esRender* render, int i, int end, WORD font, int x0, int y, esFont* style);
    // One tab span from left to right: leader 1-4 its glyph repeated to end at right, 15 a rule,
    // 0 the tab mark when the render shows tab marks (render flag 0x2000000).
    void gdipDrawTab(esRender* render, WORD leader, esFont* font, int left, int right, int y);
    // The leader word of tab i: the kind bits of the tab's extra-font code and its leader.
    WORD GetTabLeader(int i, const esFont* font) const;
    // A run as gdipDrawText, up to the first character past right, with no marks.
    int gdipDrawTextEx(esRender* render, int start, int end, esFont* font, int y, int x0, int right);
    // A run with plain device calls, in black, each glyph's top at y minus the ascent.
    int gdiDrawString(eg_gui::GDC* dc, int start, int end, esFont* font, int y, int x0);
    // The character or object at i alone, vertically aligned by mode b in a line at a.
    void PlayCharacter(esRender* render, int i, int x0, int y0, int a, int b, int c, float scale);
    // The dashed docking line of a choice at x, from the ascent to the descent of font.
    static void DrawDockingPos(esRender* render, int x, int y, esFont* font);

    // ------------------------------------------------ scene loading (estextline_scene.cpp)
    // The play scene's counterparts of the drawing above, on the page's style sheet: items are
    // added to the subject, colours handed over unresolved.
    // A text run as gdipDrawText walks it (no marks; one item per face), inside rect narrowed to
    // the glyphs; the last index consumed.
    int LoadElfString(elfPage* page, elfSubject* subject, int start, int end, esFont* font, int y, int x0,
                      RECT* rect);
    // The run of tabs at i as leader spans; the last tab's index.
    int LoadPathTab(elfPage* page, elfSubject* subject, int i, int end, int x0, int y, float scale);
    // One leader span: 15 a rule at 0.3 of the font height above y, 1-4 the leader glyph repeated
    // so that it ends at right, 0 (and others) nothing.
    void LoadPathTabProc(elfPage* page, elfSubject* subject, WORD leader, esFont* font, int left, int right, int y);
    // A brush of colour and the rectangle of [from, to) over height from y.
    void LoadTextBack(elfPage* page, elfSubject* subject, DWORD colour, int from, int to, int x, int y, int height);

    // ------------------------------------------------ keys, spans and walks (estextline_eqbox.cpp,
    // estextline_backspace.cpp, estextline_spanreplace.cpp, estextline_walks.cpp,
    // estextline_boxstyle.cpp)
    // Puts the caret into the first empty line of the formula templates in range (an empty line
    // takes it itself), going on into the next lines while the range reaches past this one; 1
    // when it placed the caret.
    int SetCaretToEqBox(esCaret& caret, const eRange& range);
    // Backspace with the caret at range's first position: 1 when the line handled it, range then
    // being where the caret goes (empty) or what the next Backspace deletes (selected); 0 when
    // the caret is elsewhere or the caller is to go on (a line join, say).
    int OnKeyBackspace(eRange& range);
    // [start, end) becomes text, each character in a face of font (0xFFFF: the span's own) that
    // shows it; recorded as a string replacement. 0, text unchanged, for an empty string, a
    // reversed span or one holding object characters.
    int Replace(int start, int end, const zwstr& text, esFontSheet* fonts, WORD font);
    // Calls fn for this line, the lines of its anchored tables and, unless skipItems, of its
    // formulas, nested ones included; 1 as soon as fn answers 0, else 0.
    int EnumAllTextLines(const std::function<int(esTextLine*)>& fn, int skipItems);
    // Calls fn with a whole-line range for each line of the formulas and tables range selects
    // (in the object list's order); 1 as soon as fn answers 1, else 0.
    int EnumSubLines(const eRange& range, const std::function<int(const eRange&)>& fn);
    // Framed boxes without sides of their own whose box style is style or one style is similar
    // to take the bag (only while a history is open), here and in the templates' lines
    // (estextline_boxstyle.cpp).
    void ApplyTmplBoxStyle(esPropManager* props, WORD style);
    // Completes the word typed from start up to the caret with the phrase (its function-name
    // template, its text, or only its font when the word reads so already; inserted when the
    // word is empty), a typed backslash before start included; the caret goes behind it. 1 when
    // the phrase went in (estextline_phrase.cpp).
    int InsertByPhrase(esPhrase* phrase, esCaret* caret, int start, esStyleSheet* sheet);
    // Every fill-in blank in [from, to) taken apart: its lines' texts, joined, stand where it
    // stood; a caret behind a blank keeps its place in the text after it, recorded in the open
    // history (estextline_blankboxes.cpp).
    void RemoveBlankBoxs(int from, int to, esCaret* caret);

    esTextLine* m_pNext;
    esTextLine* m_pPrev;
    UINT m_nOrder;

    // ------------------------------------------------ pinyin (estextline_pinyin.cpp)
    // Every ideograph of the range's part of this line becomes a pinyin template of form mode
    // showing its reading (in the reading's font) over it; templates already there take the
    // form. Recorded while a history is open. The number of characters turned.
    WORD OnPinYin(const eRange& range, esFontSheet* fonts, esPinYin* data, int mode);
    // Turns the range's pinyin templates back into their characters, telling the caret (until
    // it moves) that each goes. Recorded while a history is open. The number turned back.
    WORD OnUnPinYin(const eRange& range, esCaret* caret);
    // The undo forms: each applies a record of the other kind's form and answers the record
    // that reverses it (malloc'd, size in size), or null when the record does not fit the line.
    void* OnPinYin(void* data, int& size);
    void* OnUnPinYin(void* data, int& size);
    // The pinyin template standing on character i, or null.
    esTmplPinYin* PinyinAt(int i) const;
    // The keys typed in a pinyin box (estextline_pinyinkeys.cpp): a tone key (space cycles,
    // 0-9, grave accent) retones the line's syllable; 1 when a character changed. u becomes u with
    // diaeresis (toU non-zero) or back after the initial; 1 when it changed. Recorded while a
    // history is open.
    int ResetPinYinPitch(WCHAR key);
    int CheckPinYinU(int toU);

    // A punctuation mark at index after CJK text takes the CJK form cjk (or, in a math font,
    // a face that has it) (estextline_cjkpunc.cpp); 1 when the character or its font became the
    // CJK form. Recorded while a history is open.
    int ReplaceCJKPunc(esStyleSheet* sheet, int index, WCHAR cjk);
    // Character i becomes c in font, the former pair recorded in the open history.
    void ExchangeCharRecorded(int i, WCHAR c, WORD font);

protected:
    // Turns the templates at the positions back (telling the caret, when given, until it moves)
    // and answers their removal record (malloc'd, size in size).
    void* UnPinyinAt(const std::vector<int>& positions, esCaret* caret, int& size);

protected:
    // Moves [from, length) of src behind this line's characters, objects included; src keeps
    // [0, from). The moved characters' relation words are left to the next relation pass.
    void MoveTail(esTextLine* src, int from);
    // Appends [start, start + n) of src with the objects standing there (their slots in src are
    // cleared); src's characters stay.
    void AppendSpan(esTextLine* src, int start, int n);
    // Takes obj over as the object of character i, which the caller has emptied.
    void PlaceObject(int i, esChrObj* obj);

    // ------------------------------------------------ font queries, corrections and conversions
public:
    // Bold and italic of the letter before pos: bits 16-17 cleared, bits 0-1 set; recorded as
    // 0xE062 while a history is open. 1 when something changed (estextline_fontcorrect.cpp).
    int OnFontCorrection(DWORD bits, int pos, esStyleSheet* sheet);
    // The italic format of a capital (Latin or Greek) that starts the line, else null.
    esFont* IsSloped(esFontSheet* fonts) const;
    // Character i is an upper script: a script template of only an upper part, or a
    // one-character superscript (estextline_queries.cpp).
    int IsUpScript(UINT i) const;
    // The alignment of the equation box holding the line: 0, 2, 3, 4, or 15 for none.
    int GetHorzAlign() const;
    // The line's own format takes the font type (a clone is added to the sheet).
    void SetFontType(esStyleSheet* sheet, DWORD type);
    // Every run of typed characters takes this sheet's fonts of its type (estextline_localizefonts.cpp).
    void LocalizeTypeFonts(esStyleSheet* sheet);
    // The sheet's active format given to the whole line; bit 0 of flags adds attribute 16, bit 1
    // retypes the line in the active format's type first (estextline_localizefonts.cpp).
    void LocalizeFontStyle(esStyleSheet* sheet, UINT flags);
    // Non-mathematical Western punctuation of the range becomes full width, in paragraphs and
    // the lines below them; the number converted (estextline_punctuation.cpp).
    int Punctuation(esStyleSheet* sheet, const eRange& range, DWORD flags, esCaret* caret);
    // Letters to vector notation (mode 1 arrow accents, other modes vector fonts) or back
    // (mode 0); the number converted (estextline_vector.cpp).
    int ConvertVector(esStyleSheet* sheet, const eRange& range, UINT flags);
    // Blank runs of the range removed: bit 0 leading, 1 trailing, 2 inner (one space may stay),
    // 3 inner runs whole; the number removed (estextline_spaces.cpp).
    int RemoveSpaceChar(esStyleSheet* sheet, const eRange& range, UINT mode, esCaret* caret);
    // Deletes the blank run [from, to), leaving its first space where the neighbours need one
    // unless all is set; the number deleted.
    int DeleteSpaceChar(esStyleSheet* sheet, int from, int to, int all);

protected:
    // Every line directly below the objects of [from, to): the lines of formula templates and
    // the paragraphs of anchored tables, each with the caret when it holds it (else null)
    // (estextline_sublines.cpp).
    void EnumSelectedSubLines(esStyleSheet* sheet, int from, int to, esCaret* caret,
                              const std::function<void(esTextLine*, esCaret*)>& fn);
    // Replays 0xE062 or 0xE063: the block's font (and character) exchanged with the line's; the
    // block, now the redo, or the block unchanged when it does not fit the line.
    void* ExchangeCharForUndo(WORD code, void* data, int size);
    // One character of the bracket walk that is neither a bracket nor a line break.
    void CorrectBracketsAt(esStyleSheet* sheet, int i, int segment, bool& eligible, bool& tall, WORD& lastFont,
                           bool para);
};

// The bytes a stored count may still describe: counts read from outside data are bounded by it.
LONG esArchiveBytesLeft(zArchive& ar);

// One play-scene string: glyphs of one face of the font with their origins (x and y in pairs),
// inside rc, added to the subject; both lists are emptied for the next run.
void esAddSceneString(elfPage* page, elfSubject* subject, esFont* font, WORD face, std::vector<WORD>& glyphs,
                      std::vector<float>& origins, const RECT& rc);
