#pragma once
// Paragraphs: the paragraph line (esParaLine), a text line that carries paragraph formatting, and
// the paragraph object (esPara) of every text frame, cell and box.
//
// esParaLine adds to the text line the style index, the spacing and margin values (the leading
// value is the text line's extra height), the mark word and the composition word, with their
// stored form, undo codes and property items. esPara adds what layout gives a paragraph: its rows,
// its row head and the positions of its bar tabs, all owned, plus its animation role and its exam
// question, both shared, and a small layout cache.
//
// Spacing words are signed: positive is a percentage of the reference height, zero or negative an
// absolute length of its magnitude (the leading value counts 0 as a percentage).
//
// A copied paragraph never shares what the original owns: rows and the row head are left out
// (the next layout rebuilds them), the bar tabs are copied, and the role gains a user.
//
// Stored paragraphs are outside input: a short record raises the memory exception through the
// archive, and a style index is always mapped through the sheet's list, whose answer for an index
// it does not hold is 0.
#include <windows.h>
#include <functional>
#include "base/zgeometry.h"
#include "base/zkindcast.h"
#include "base/zqueue.h"
#include "document/style/escompos.h"
#include "document/text/estextline.h"

class esParaTmpl;
class esAbcMap;
class esBatchInfo;
class esCaret;
class esCaretKeeper;
class esLineBox;
class esBaseParaRow;
class esBullet;
class esBultStyle;
class esColumn;
class esDrawInfo;
class elfPage;
class elfSubject;
class esRender;
class esFont;
class esFontSheet;
class esLayouter;
class esLineHead;
class esParaRow;
class esParaModifier;
class esParaModel;
class esParaStyle;
class esPropManager;
class esColumnItem;
class esQues;
class esChoiBox;
class ePos;
struct BLANKINFO;
class esRole;
class esStyleSheet;
class esUndo;
class esUpdateRect;
class ndNode;
class ndSheet;
namespace eg_gui
{
class GDC;
}

// Property items of the paragraph group; the same codes name the fields' undo records.
enum : WORD
{
    ES_PROP_PARAGRAPH = 0x5100,
    ES_PARA_SPACING = 0x5104,
    ES_PARA_LEADING = 0x5105,
    ES_PARA_MARGIN = 0x5140,
    ES_PARA_STYLE_INDEX = 0x51FF,
    // The mark word's animation defaults (bit 15, the paragraph mark, is not recorded).
    ES_PARA_MARK_WORD = 0x5150,
    // Undo codes of the paragraph's links: the question and the role (property records), and
    // the role's data record (its previous index, 0xFFFF for none).
    ES_UNDO_PARA_QUES = 0x4100,
    ES_UNDO_PARA_ROLE = 0x4104,
    ES_UNDO_PARA_ROLE_DATA = 0x523,
};

// Three unsigned keys that locate a paragraph in the document (its page, its text cell with the
// first row in the high word and the first column in the low word, and the paragraph's own
// value); larger keys lie further on.
struct LOCATIONG_POINT
{
    DWORD dwPage;
    DWORD dwCell;
    DWORD dwValue;

    // Key by key, unsigned.
    int Compare(const LOCATIONG_POINT& o) const
    {
        if (dwPage != o.dwPage) return dwPage < o.dwPage ? -1 : 1;
        if (dwCell != o.dwCell) return dwCell < o.dwCell ? -1 : 1;
        if (dwValue != o.dwValue) return dwValue < o.dwValue ? -1 : 1;
        return 0;
    }
    bool operator==(const LOCATIONG_POINT& o) const { return Compare(o) == 0; }
    bool operator!=(const LOCATIONG_POINT& o) const { return Compare(o) != 0; }
    bool operator<=(const LOCATIONG_POINT& o) const { return Compare(o) <= 0; }
    bool operator>=(const LOCATIONG_POINT& o) const { return Compare(o) >= 0; }
};

class esParaLine : public esTextLine
{
public:
    // Type code 4, style 0, mark 0, leading 50, spacing 150, margin 0, composition 0.
    esParaLine();
    // The text line's part and the style index, mark word, spacing, margin and composition; the
    // copy is linked nowhere.
    esParaLine(const esParaLine& other);
    esParaLine& operator=(const esParaLine& other);
    ~esParaLine() override {}

    ES_TEXT_IDENTITY(esParaLine)

    // ------------------------------------------------ virtual operations
    // Group 0x5100: leading, spacing and margin values.
    void LoadProp(esPropManager* bag, DWORD flags) override;
    // A modifier of this line and its style takes the dialog's items and is applied with the
    // open history.
    void SaveProp(esPropManager* bag, DWORD flags) override;
    // 0x51FF style index, 0x5104 spacing, 0x5140 margin; the rest goes to the text line.
    void Undo(WORD code, zArchive& out, zArchive& in) override;
    // The text, then style index, leading, spacing, mark word and margin (see the .cpp for the
    // older versions read).
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // The text line's equality plus equal style index, spacing and margin.
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    // Everything the whole line uses (the range form over the line), so that a holder that
    // marks its lines one by one misses nothing the paragraph adds.
    void CollectStyles(esStyleSheet* sheet) const override;
    // The text's styles in the range, then the paragraph style.
    void CollectStyles(esStyleSheet* sheet, WORD flags, const eRange& range) const override;
    // The text of [from, to), then, from another paragraph line, its style index (mapped by the
    // exchanger), leading, spacing, mark word and margin.
    void CopyFrom(esText* src, int from, int to, esStyleExchanger* exchanger) override;
    using esTextLine::CopyFrom;
    // Told after the style index changed; the paragraph overrides it.
    virtual void OnParaStyleChanged(esStyleSheet*) {}
    // The items marked modified into the modifier: leading, spacing and margin of group 0x5100.
    virtual void SavePropForDialog(esParaModifier& modifier, esPropManager* bag, DWORD flags);

    // ------------------------------------------------ fields
    WORD GetStyleIdx() const { return m_wStyle; }
    // Without undo: for lines still being built.
    void SetStyleIdx(WORD style) { m_wStyle = style; }
    // The style at the index (style 0 beyond the list); null without a sheet or styles.
    esParaStyle* GetStyle(const esStyleSheet* sheet) const;
    short GetLeadingValue() const { return m_wLineExtra; }
    short GetSpacingValue() const { return m_nSpacing; }
    short GetMarginValue() const { return m_nMargin; }
    void SetLeadingValue(short v) { m_wLineExtra = v; }
    void SetSpacingValue(short v) { m_nSpacing = v; }
    void SetMarginValue(short v) { m_nMargin = v; }
    WORD GetMarkWord() const { return m_wMark; }
    void SetMarkWord(WORD mark) { m_wMark = mark; }

    // ------------------------------------------------ the composition word
    const ESCOMPOS& GetCompos() const { return m_compos; }
    // Stores the word as it is (the style stays).
    void SetCompos(const ESCOMPOS& compos) { m_compos = compos; }
    void SetCompos(DWORD compos) { m_compos = ESCOMPOS(compos); }
    int GetNature() const { return m_compos.nature(); }
    int GetLevel() const { return m_compos.level(); }
    int GetVertAlign() const { return m_compos.valign(); }
    int GetHorzAlign() const { return m_compos.halign(); }
    int GetColumns() const { return m_compos.columns(); }
    int GetBelong() const { return m_compos.position(); }
    int GetGenre() const { return m_compos.genre(); }
    // genre | level << 8 | belong << 12.
    WORD GetFeature() const { return m_compos.feature(); }
    BOOL IsExam() const { return m_compos.IsExam(); }
    BOOL IsTitle() const { return m_compos.IsTitle(); }
    BOOL IsChoiPara() const { return m_compos.IsChoiPara(); }
    BOOL IsQueHead() const { return m_compos.examhead() != 0; }
    int GetBulletType() const override { return m_compos.bullet(); }
    // The style's bullet type (low byte) with a sheet and a style, else the composition's.
    int QueryBulletType(esStyleSheet* sheet) const override;
    // The font of the style's bullet; without a bullet the first character's (the default
    // font of an empty line).
    WORD GetBulletFont(const esStyleSheet* sheet) const;
    // For a paragraph, the first font of a character above 32 whose format is of kind 0; else,
    // and when there is none, the default font.
    WORD GetFeatureFont(esFontSheet* fonts) const;
    // With a sheet, the composition is made again from the style and this line.
    void ResetCompos(esStyleSheet* sheet);
    ESCOMPOS UpdateCompos(esStyleSheet* sheet);
    // Stores the word; with a sheet the style follows it: a clone takes the word's fields, adjust
    // changes it further, its bullet type goes into the word and the list's index is taken (no
    // undo).
    void SetCompos(const ESCOMPOS& compos, esStyleSheet* sheet, const std::function<void(esParaStyle*)>& adjust);
    // A generalised clone of the style (no composition, no breaks) becomes the style; for kind 12
    // it hangs when its indent has a special value. No undo.
    void Generalization(esStyleSheet* sheet, WORD kind);
    // The style's exam items for this line.
    void LoadExamProp(esPropManager* bag);

    // ------------------------------------------------ changes
    // 0 when the index is unchanged; otherwise records the old index (0x51FF) in the history
    // when one is given, stores it, tells OnParaStyleChanged with the history's sheet, marks the
    // line modified and answers 1.
    int ResetParaSIdx(WORD index, esUndo* undo);
    // Applies a modifier: its style (when it holds one) is entered in the sheet's list and its
    // index taken; then index, leading, spacing and margin, each recorded; 1 when anything
    // changed.
    int ResetParaStyle(esStyleSheet* sheet, esParaModifier& modifier, esUndo* undo);
    // Takes the other line's style index, leading, spacing and margin, each recorded; 1 when
    // anything changed.
    int ResetParaStyleAs(const esParaLine* other, esUndo* undo);
    // Spacing, leading, style index, default font, margin and composition; not the mark word.
    void CopyStylesFrom(const esParaLine* other);

    // The choice label at the index, or null.
    esChrObj* IsChoice(int index) const;
    // 1 when the paragraph opens with a choice label: codes 0 to 7 are skipped and the first
    // code of 8 or more decides. With a sheet the style must be a question stem heading no
    // question.
    int IsChoosePara(const esStyleSheet* sheet) const;

protected:
    // Replaces the content of this line by other's text line part (text, objects, font, extra
    // height) and copies the paragraph fields.
    void AssignLine(const esParaLine& other);
    // Takes the fields of a stored record (the style index mapped through the sheet's list).
    void SetStoredFields(esStyleSheet* sheet, WORD style, short leading, short spacing, WORD mark, short margin);
    // The style items of the dialog into the modifier's style: alignments and indents (0x5100),
    // the block background (0x5200, the neighbours marked when it changes) and the Asian
    // typography switches (0x5400).
    void SaveStyleItems(esParaModifier& modifier, esPropManager* bag);
    // Marks the line and every text item in it so that all character relations are made again.
    void ReinitParaText();
    // Records the old value under code when it differs and a history is given; 1 when changed.
    int ResetShort(short& field, short value, WORD code, esUndo* undo);

    WORD m_wStyle;
    // Bit 15 the paragraph mark; bits 0-2 and 4-7 the default animation.
    WORD m_wMark;
    short m_nSpacing;
    short m_nMargin;
    ESCOMPOS m_compos;
};

// Ruler metrics of a paragraph (esPara::GetMetrics): the two line starts, the right indent, the
// tab style index and a flag word; with the compare switch set the record already holds another
// paragraph's values and only difference bits are added (0x100 first-line start, 0x200
// other-lines start, 0x400 the smaller start against the left indent, 0x800 right indent,
// 0x1000 tab style).
struct tag_UIMETRICS
{
    int nFirstStart;
    int nOtherStart;
    int nRight;
    WORD wTab;
    DWORD dwFlags;
    int bCompare;

    // The ruler's geometry of the caret's row (esTextUI::GetUiMetrics): the controller's
    // offset, the row's column, the choice columns or the tab step, the cell's table and the
    // rows the ruler shows, the edited area's bounds, and the row it was computed for.
    POINT ptOffset;
    int nColWidth;
    int nColLeft;
    int nStepWidth;
    int nChoiceCols;
    int nRowX;
    int nTableX;
    int nTableY;
    int nPageOffY;
    int nCellRow;
    int nCellCol;
    int nFirstRow;
    int nLastRow;
    RECT rcBounds;
    class esTable* pTable;
    esParaRow* pRow;
};

// The layout cache of a paragraph: 14 words. Lengths are kept as multiples of 16 units.
struct PARA_CACHE
{
    enum : WORD
    {
        INVALID = 0x01,
        HAS_EDGE = 0x02,
        HEAD_FULL = 0x04,
        EDGE_AUTO_CLOSE = 0x08,
        EDGE_OPENS = 0x10,
        EDGE_CLOSES = 0x20,
        NO_TOP_EDGE = 0x40,
        NO_BOTTOM_EDGE = 0x80,
    };
    // Word indexes.
    enum
    {
        FLAGS,
        STYLE,
        PREV_STYLE,
        NEXT_STYLE,
        EDGE_EXTRA,
        EXAM_EXTRA,
        SPACE_BEFORE,
        SPACE_AFTER,
        EXTRA_TOP,
        EXTRA_BOTTOM,
        LEFT_INDENT,
        RIGHT_INDENT,
        FIRST_START,
        OTHER_START,
        COUNT
    };

    WORD w[COUNT] = {};

    void Clear() { *this = PARA_CACHE(); }
    // A length kept in 16-unit steps; it is clamped to [0, 0xFFFF * 16] first, so that a negative
    // or too large length never wraps into a wrong one.
    void SetLength(int index, int length);
    int GetLength(int index) const { return (int)w[index] * 16; }
    // The larger of the two line starts.
    int GetMaxLineStart() const { return (w[FIRST_START] > w[OTHER_START] ? w[FIRST_START] : w[OTHER_START]) * 16; }
    WORD GetFlags() const { return w[FLAGS]; }
};

class esPara : public esParaLine
{
public:
    // Type code 4, spacing 100, leading 50, margin 0, no rows, no head, cache all zero.
    esPara();
    // As a new paragraph, then with a template its font, style index, spacing, leading, margin
    // and composition, then the text (when not empty) in that font (esparatmpl_use.cpp).
    esPara(const WCHAR* text, esStyleSheet* sheet, const esParaTmpl* tmpl);
    // A copy shares neither rows nor head (the next layout rebuilds them): it copies the bar
    // tabs and the cache, shares the question and adds itself as a user of the role.
    esPara(const esPara& other);
    esPara& operator=(const esPara& other);
    // Releases the role, frees the bar tabs, deletes the head, unbinds the question, deletes the
    // rows.
    ~esPara() override;

    ES_TEXT_IDENTITY(esPara)

    // ------------------------------------------------ virtual operations
    // Kind 7 answers the paragraph itself.
    esObject* SearchUp(UINT kind) override;
    // A modified paragraph marks its question changed.
    void SetModifiedFlags(int force) override;
    // The line's equality plus equal roles (both absent, or equal).
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    // The line part, then the properties (role, question, automatic bullet) of the mask: 7 in an
    // exam-mode sheet, else 3; reading takes every property.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // The style record of pasted text data.
    void WriteStyle(zArchive& ar, esStyleSheet* sheet, const eRange& range) override;
    // Reads that record; answers bit 0 (the range starts inside) and bit 1 (it ends inside).
    BYTE ReadStyle(zArchive& ar, esStyleSheet* sheet) override;
    esTextLine* MakeNew() override { return new esPara(); }
    // The line's styles; then the question a head paragraph owns, the role (not in an exam
    // pass) and an automatic tag the paragraph style does not name.
    void CollectStyles(esStyleSheet* sheet, WORD flags, const eRange& range) const override;
    using esParaLine::CollectStyles;
    // The line's clean-up; then, outside a cell of a frame table, a style with breaks is
    // replaced by a clone without them.
    void OnPreInsert(esStyleSheet* sheet) override;
    // A selected bullet's characters above 32 and one space when there were any, then the
    // range's text.
    void GetText(zArchive& ar, const eRange& range) const override;
    // The line part; from another paragraph also its role (a copy in the destination's list)
    // and, in the destination sheet, a style fitted to the copied part: no bullet or automatic
    // tag after position 0, on a fixed copy the source's current number or automatic tag kept,
    // dependent exam kinds without an exam paragraph before become body text; an exam head's
    // question is copied.
    void CopyFrom(esText* src, int from, int to, esStyleExchanger* exchanger) override;
    using esParaLine::CopyFrom;
    // Records its role index (0x523) in the open history and releases the role; 0 without one.
    int DeleteRole() override;
    // 0x523: swaps the stored role index with the current one.
    void* Undata(WORD& code, void* data, int& size) override;
    // 0x4100 question and 0x4104 role; 0x5050 first drops the head's measures; the rest goes to
    // the line.
    void Undo(WORD code, zArchive& out, zArchive& in) override;
    // 269 goes to the table anchors (and marks the paragraph). 273: a paragraph whose hidden or
    // shielded state no longer matches the sheet's is marked, and its own and its neighbours'
    // caches become invalid. 274: OnParaStyleChanged(what, sheet). 276: a number bullet of more
    // than one character is made again. Any other message goes to the role. All but 269 then go
    // to the line.
    int OnMessage(esMessage* msg, DWORD pass) override;
    // With a history open: another text makes this paragraph a copy of other's stored data (one
    // snapshot recorded); an equal text takes only other's style. 1 when the paragraph is
    // modified.
    int ResetAs(esPara* other, esStyleSheet* sheet);
    // The bullet's characters (flag 0 only), then the first line of the text, trimmed.
    void GetContents(zwstr& out, int flag) const;
    // 0 when the paragraph has a role; with a name a new role of the sheet (0x523 recorded while
    // a history is open); the type code otherwise.
    WORD SetRole(esStyleSheet* sheet, const WCHAR* name);

    // ------------------------------------------------ properties
    // The presence byte (bit 0 role, bit 1 question, bit 2 automatic bullet) and its words.
    void SerializeProperties(zArchive& ar, esStyleSheet* sheet, WORD mask);

    // ------------------------------------------------ the cache
    const PARA_CACHE& GetCache() const { return m_cache; }
    PARA_CACHE& GetCache() { return m_cache; }
    void InvalidCache() { m_cache.w[PARA_CACHE::FLAGS] |= PARA_CACHE::INVALID; }
    // The first-line start, at least the head's total size when there is a head.
    int GetFirstIndent() const;
    int GetScoundIndent() const { return m_cache.GetLength(PARA_CACHE::OTHER_START); }
    int IsHasEdge() const { return (m_cache.w[PARA_CACHE::FLAGS] & PARA_CACHE::HAS_EDGE) ? 1 : 0; }

    // ------------------------------------------------ lengths of the spacing words
    // For the reference height a: a negative leading is its magnitude, else a percentage.
    int GetLeading(int a) const;
    // A positive spacing or margin is a percentage, else its magnitude.
    int GetSpacing(int a) const;
    int GetMargin(int a) const;
    // Unit conversions, cut to 16 bits: a*b/4000, a*b/100, a*4000/b, a*100/b (0 for b = 0).
    static short CHtoDMM(int a, int b);
    static short CHtoLMM(int a, int b);
    static short DMMtoCH(int a, int b);
    static short LMMtoCH(int a, int b);

    // ------------------------------------------------ flags and links
    int IsHidden() const { return (m_wState & ES_PS_HIDDEN) ? 1 : 0; }
    int IsShield() const { return (m_wState & ES_PS_SHIELD) ? 1 : 0; }
    // Laid out in columns: flag 0x40, or choice columns in the composition with flag 0x10 or 0x20.
    int IsColumned() const { return (m_wState & 0x40) || (m_compos.columns() && (m_wState & 0x30)) ? 1 : 0; }
    void Mark() { m_wMark |= 0x8000; }
    // 1 when the mark was set; it is cleared.
    int Unmark();
    void set_modify_flag() { m_bModified = 1; }
    // The question's identifier, 0 without a question.
    WORD examID() const;
    esQues* GetQues() const { return m_pQues; }
    // The paragraph becomes the question's head; the question stays the sheet's.
    void BindQues(esQues* ques);
    esRole* GetRole() const { return m_pRole; }
    // The paragraph becomes a user of the role (null: none); the previous role is released.
    void AttachRole(esRole* role);
    esLineHead* GetLineHead() const { return m_pLineHead; }
    // Takes the head over (the previous one is deleted).
    void SetLineHead(esLineHead* head);
    // The head's bullet, or null.
    esBullet* GetBullet() const;
    // The paragraph before / after this one in its box, or null.
    esPara* back() const;
    esPara* next() const;
    esPara* GetPrevVisible() const;
    esPara* GetNextVisible() const;

    // ------------------------------------------------ rows
    esBaseParaRow* GetFirstRow() const { return m_pFirstRow; }
    esBaseParaRow* GetLastRow() const { return m_pLastRow; }
    // Takes the row over, linked after the last one.
    void AppendRow(esBaseParaRow* row);
    void RemoveAllRows();
    esColumn* GetFirstColumn() const;
    esColumn* GetLastColumn() const;
    // The number the document page shows for the page of the first row (espara_page.cpp); 0
    // without rows, outside a page-level column or outside a document page.
    int GetPageNumber() const;
    // The G page of the first row: its page index plus the document page's first G page; -1 in
    // the same cases.
    int GetGPage() const;

    // ------------------------------------------------ bar tabs
    // Null, or element 0 the count n and 1..n the positions.
    const int* GetBarTabs() const { return m_pBarTabs; }
    // Replaces the bar tabs by a copy of the n positions (none for n <= 0).
    void SetBarTabs(const int* positions, int n);

    // ------------------------------------------------ layout records of the characters
    // One zeroed record per character plus the end record, replacing any before; the layout
    // fills them.
    tag_ZABC* MakeChrPositions();
    // The records, or null when none were made for the current length.
    tag_ZABC* GetChrPositions() const
    {
        // Records made for another length no longer belong to the characters.
        if (!m_pPos || m_nPosCount != m_nLength + 1) return nullptr;
        CloseGap();
        return m_pPos;
    }
    // The flag word the relation pass keeps for character i (0 without one).
    DWORD GetChrFlags(int i) const;
    void SetChrFlags(int i, DWORD flags);
    // Moves the characters from index on (the end record too) by dx.
    void move_backward_chars(int index, int dx);
    // The default tab step: the enclosing page cell's, else 3000.
    int GetTabSetpSize() const;

    // 1 with p filled when the paragraph lies in a text cell of a table on a document page;
    // else 0 and p untouched. Paragraphs are not placed in cells yet: always 0.
    int GetLocatingPos(LOCATIONG_POINT& p) const;

    const tag_ZABC* GetLayoutRecords() const override { return GetChrPositions(); }

    // ------------------------------------------------ layout (espara_layout.cpp)
    // The cache from the style, the visible neighbours and the indent style; all zero for a
    // hidden paragraph.
    void reset_cache(esStyleSheet* sheet);
    // The block style whose frame, fill or pattern the paragraph shows, or null.
    const class esBlockStyle* EdgeBlockOf(esStyleSheet* sheet) const;
    // The edge words of the cache: the block opens where the previous visible paragraph does
    // not continue it, and closes where the next one does not.
    void ResetEdgeCache(esStyleSheet* sheet, const esParaStyle* style, const esPara* prev, const esPara* next);
    // 1 when the cache is marked invalid or the own style or a visible neighbour's style is not
    // the one it was computed with.
    int is_invalid_cache() const;
    // Left, right and first-line indent against the first character's font height; 1 when the
    // first-line indent is ignored (alignment bit 1, or a drop cap that ignores it). All 0 and
    // the result 0 without a sheet.
    int GetIndentMetrics(esStyleSheet* sheet, int& left, int& right, int& first);
    // 1 when the paragraph opens with a head of its own that a hanging first line must not
    // indent: a first character fixed by the first-line tab rule, or a leading template,
    // answer or blank box (codes 0 to 7 before it pass). 0 for an empty or unmeasured text.
    int IsFixedHead() const;
    int GetLeftIndent(esStyleSheet* sheet);
    int GetRegionLeading(esStyleSheet* sheet);
    // The default font's height plus the cached spaces before and after.
    int GetLineHeight(esStyleSheet* sheet) const;
    // The heights of the leading run of paragraph rows.
    int GetHeight() const;
    int GetSpacingFormLeading(esFontSheet* sheet, int absolute);
    // The line box of a font: ascent and descent grow by half the leading, then evenly up to the
    // spacing, and are cut down to multiples of 64. Answers the half leading.
    int ToBestMetric(int& ascent, int& descent) const;
    // The width a character's row leaves for text: its column's width less both indents and
    // twice the first-line indent, at least 800; 0 when the row or its column is missing.
    int GetUsebleWidth(int pos, esStyleSheet* sheet);
    // The largest width from the first position to a line break or the end; relays a modified
    // paragraph first.
    int CalcMaxWidth(eg_gui::GDC* dc, esStyleSheet* sheet);
    // The end x of the text plus the right indent, the larger start and 1000.
    int CalcWidthForNoWrap(esStyleSheet* sheet);
    // Appends a row at the tail; a paragraph row's break marks follow the next paragraph's style
    // breaks.
    void AppendRow(esStyleSheet* sheet, esBaseParaRow* row);
    // Cuts the row list before from (null: all of it) and hands the cut part over; null when
    // from is not a row of this paragraph.
    esBaseParaRow* DetachParaRows(esBaseParaRow* from);
    // The first paragraph row of the leading run that holds the position, else its last row.
    esParaRow* GetRow(const ePos& pos) const;
    // The paragraph row with that line number, or null.
    esParaRow* GetStartRow(UINT line) const;
    // The paragraph as a one-line sample (style previews): head state checked, relations made
    // again, a number bullet showing 1, every character placed from 0 without a width map, the
    // cache refreshed; the width of the line with the default font's ascent and descent.
    ESLINE_METRIC LayoutForSample(eg_gui::GDC* dc, esStyleSheet* sheet);
    // The driver's entry for one paragraph: the cache refreshed, then the driver's steps (a
    // hidden paragraph only its hidden handling); a paragraph to continue from, or null.
    esPara* RebuildParaRows(esLayouter* layouter);
    // The answer space of a question after its text, sized for the column item (see the .cpp);
    // 0 when the paragraph asks none.
    int GetBlankSize(esStyleSheet* sheet, esColumnItem* item, BLANKINFO* info);
    // Ruler metrics: fresh, or (compare switch set) the bits where this paragraph differs.
    void GetMetrics(esStyleSheet* sheet, tag_UIMETRICS* metrics);
    // The top-left of the first row's rectangle on its page; with onPage 0 the x of its column
    // instead. (0, 0) without rows.
    zPoint GetLeftTop(int onPage) const;
    // From the top of the first row down to the top (top non-zero) or bottom of the row that
    // holds character pos, across the columns between them; 0 when no row holds it.
    int GetVertOffset(int pos, int top) const;
    // Adds to the repaint area what follows the range [from, to) beyond its rows: a drop-cap row
    // that the range starts in, and the tables anchored in the range.
    void UnionFollowRect(const ePos& from, const ePos& to, esUpdateRect* rect);
    // Prepares a modified paragraph for a layout: rows removed, characters positioned; anchored
    // canvases forget their rows and anchored tables lose theirs.
    void OnPreLayout(eg_gui::GDC* dc, esStyleSheet* sheet);
    // Positions the characters (full: with a new line head and an invalid cache; full 2 keeps
    // character relations that are still valid, for a caller whose ResetupStyles has just made
    // them). The map, when given, keeps the measured advances across relayouts.
    void RecalcLayout(eg_gui::GDC* dc, esStyleSheet* sheet, int full, esAbcMap* map);
    // Relays the rows in place after an edit at pos; 1 when the paragraph is up to date, 0 when
    // the caller must lay it out in full (the rows are then gone and the old positions back).
    // The sheet is the owner's when not given.
    int QuickRelayout(int pos, int, esUpdateRect* rect, esStyleSheet* sheet = nullptr);
    // The font of the drop cap (the caller owns it), with the drop's vertical offset.
    esFont* GetDropFont(esStyleSheet* sheet, int& offset);
    // Drop-cap queries: 0 on, 1 font, 2 lines, 3 last drop character, 4 distance, 16 and 32
    // option bits; -1 when the paragraph has no drop cap (1 always answers).
    int GetDropcapInfo(DWORD what, esStyleSheet* sheet = nullptr);
    // Squeezes (stretch 0) or stretches the row's characters by a character-spacing step of
    // 1 to 50; the step applied, 0 when nothing was.
    int OnAdjustCharSpacing(esStyleSheet* sheet, esParaRow* row, int stretch);
    // The characters of code 32 and above or 8 in [from, to).
    int GetChCount(int from, int to) const;
    // The style sheet layout works with: the given one, else the owner's.
    esStyleSheet* LayoutSheet(esStyleSheet* sheet) const;

    // ------------------------------------------------ drawing (espara_draw.cpp)
    // Drawing reads the layout and never changes it: a modified paragraph draws nothing until
    // it is laid out again.
    // The characters of one row at the origin of its x offsets (x, y = the row's top): runs,
    // backgrounds, tabs, marks, decorations and, for the screen, the composition marks.
    void Draw(esRender* render, esDrawInfo* info, int x, int y, esParaRow* row);
    // A drop-cap row in the drop font.
    void DrawDropcap(esRender* render, esDrawInfo* info, int x, int y, esParaRow* row);
    // Hidden, or shielded with withShield set; else the paragraph that holds this one through
    // a box decides, up to the nearest page cell.
    int IsInvisiable(int withShield) const override;

    // ------------------------------------------------ scene and blocks (espara_scene.cpp)
    // The characters [start, end) of a row as play-scene items on the subject, at the row's
    // origin (x, y) as Draw takes it; fonts from the page's sheet.
    void Load(elfPage* page, elfSubject* subject, int start, int end, int x, int y, esParaRow* row);
    // A drop-cap row in the drop font: its background a filled rectangle, objects scaled with it.
    void LoadDropcap(elfPage* page, elfSubject* subject, int x, int y, esParaRow* row);
    // The style's block style in rect (sides as esBlockStyle takes them); nothing without one.
    void DrawBorderAndBack(esRender* render, RECT* rect, WORD flags);
    void LoadBorderAndBack(elfPage* page, elfSubject* subject, RECT* rect, WORD flags);
    // Every bookmark of the row is placed on the document page the paragraph lies on; nothing
    // outside a page.
    void LoadBookMarks(esParaRow* row);

    // ------------------------------------------------ caret (espara_caret.cpp)
    // Places the caret at pt (x in the layout records' coordinates, y from the row's top) on the
    // row [rowStart, rowEnd]; lastRow: no paragraph row follows. Nothing while modified.
    void SetCaret(zPoint pt, int rowHeight, esCaret* caret, int rowStart, int rowEnd, int lastRow);
    // The arrow keys' step: a hidden paragraph passes the caret on; at a row's end or start the
    // first step only moves the caret to the other side of the break (or onto the bullet); the
    // rest is the line's walk.
    void CaretMove(int key, int mode, esCaret* caret) override;

    // ------------------------------------------------ editing (espara_edit.cpp)
    // The style a paragraph takes after its style index changed: its composition word follows
    // the new style (nature, level, alignments, columns, exam head, bullet type).
    void OnParaStyleChanged(esStyleSheet* sheet) override;
    // Enter inside the paragraph: the new following paragraph, or null (no sheet, no split).
    esTextLine* BreakAt(int pos, WORD breaks, esUndo* undo) override;
    // Enter at position 0: the new paragraph placed before this one, or null.
    esTextLine* BreakAtFirst(WORD breaks, esUndo* undo) override;

    // ------------------------------------------------ line-break clean-up (espara_breaks.cpp)
    // Removes the first line break (code 10) of [from, to): smart (only in an extended cell, never
    // in a choice paragraph) passes over a break before "=" and joins after anything but sentence
    // or clause punctuation; otherwise the paragraph is split there, the caret (when on this
    // paragraph) following. from and to are moved on; the paragraph to continue with (this one or
    // the new one), or null when no break was removed.
    esPara* RemoveBreaks(int& from, int& to, int smart, esCaret* caret);
    // Backspace at position 0: the line that results, or null when nothing was joined (only a
    // break removed, or no previous line).
    esTextLine* LinkToBackLine(esStyleSheet* sheet, esCaret* caret) override;
    // 0 when the style's breaks already are breaks & 0x3000; else the style is re-pointed.
    int ResetBreakMark(esStyleSheet* sheet, WORD breaks, esUndo* undo);
    // Backspace at the start of a right (3) or centred (2) paragraph steps the alignment down;
    // 1 when it did. Hidden paragraphs and paragraphs without rows are left alone.
    int SetAlignForBackspace(esStyleSheet* sheet);
    // Gives the paragraph a first-line indent of two characters (a hanging or bulleted style
    // folds its special indent into the left one instead); ResetParaSIdx's result.
    int AutoIndent();
    // Deletes the first count characters, keeping codes 0 to 3 in place; with dropBullet the
    // style loses its bullet first.
    void RemoveChars(esStyleSheet* sheet, int count, int dropBullet);
    // A leading number closed by "." or U+FF0E goes, with its point.
    void RemoveHeadNumber();
    // Deletes trailing copies of ch through the text model, so that no object or position is
    // left behind.
    void RemoveLastChar(WCHAR ch);
    // Re-points the paragraph to a clone of its style (the clone is taken over); the history
    // records the old index. ResetParaSIdx's result, 0 when the sheet's list is full.
    int ApplyStyleClone(esStyleSheet* sheet, esParaStyle* clone, esUndo* undo);
    // A model the user chose (espara_applystyle.cpp): 1 when it fits and was applied (same
    // belong, the same exam-or-not kind, a dependent kind only behind an exam paragraph), else 0.
    // The int is not used.
    int ApplyStyle(const esParaModel* model, int, esStyleSheet* sheet, esUndo* undo);
    // Backspace at index 0 takes away one layer of formatting: the alignment, the head (with
    // Shift every head of the kind in the box, or the automatic header shown), the bullet (the
    // caret behind it), a level, the first-line indent, the break mark, then an empty line
    // before. 1 when it did; needs the open history and a visible paragraph.
    int OnBackAtBeginning(const ePos& pos);
    // The last layer of Backspace: an empty contents paragraph without bullet before this one
    // goes (recorded when a history is given), its breaks passed on here. 1 when it went.
    int RemoveEmptyBefore(esStyleSheet* sheet, esUndo* undo);
    // Table splits: gives target this paragraph's properties. what 15 keeps target's style; 31
    // gives it a clone of its style without drop cap; else bits 0-3 copy this style's indent,
    // tab, bullet, block and drop-cap parts into a clone of target's, interned. Then the style
    // index, leading, spacing, margin and base font, each recorded when a history is given.
    void CopyPropTo(esPara* target, esStyleSheet* sheet, WORD what, esUndo* undo);
    // This paragraph and every line after it move to the end of the box; the box renumbers
    // them. With a history the move is recorded (undone by moving them back).
    void MoveAfterItemsTo(esLineBox* box, esUndo* undo);
    // This paragraph and every line before it move in front of the box's first line.
    void MoveBefreItemsto(esLineBox* box, esUndo* undo);
    // Takes away content of a kind: the whole text when nature is the paragraph's own (-1);
    // for answers (9) every choice box, blank and template box is cleared (their count).
    int RemoveAddition(UINT nature, esCaretKeeper* keeper);
    // Removes this paragraph when it is an empty line that composition bit 7 allows removing
    // (onlyAfterEmpty: only behind another empty line); a paragraph with text passes the range
    // on to the tables it anchors. The number of paragraphs removed.
    int RemoveEmpyLines(const eRange& range, esCaret* caret, int onlyAfterEmpty);
    // A new choice label at index; the paragraph is marked modified when it went in.
    void InsertChoice(esStyleSheet* sheet, int index, esUndo* undo);
    // Repairs the exam structure from this paragraph on: dependent paragraphs (answers,
    // analyses, blanks) behind an exam paragraph join its question and take its belong; behind
    // anything else they become body text. Stops at the first paragraph that is not dependent.
    void NormalExams(esStyleSheet* sheet, esUndo* undo);

    // ------------------------------------------------ typed options, answers and blanks (espara_exam_choices.cpp, espara_exam_boxes.cpp)
    // Typed option letters ("A." "B." ...) from from on become choice labels in the open history;
    // options continued in the following paragraphs (up to last) are joined into this one. At
    // least A, B and C are needed. The paragraph after the options (this paragraph when none
    // follows), or null when nothing was replaced.
    esPara* ReplaceChoices(esStyleSheet* sheet, int from, WCHAR letter, WCHAR separator, esPara* last);
    // After ReplaceChoices: the paragraph joins question, its labels are numbered in text order.
    void OnChoiceReplaced(esStyleSheet* sheet, esQues* question);
    // The letters of the valid labels appended to out; 1 when out is not empty.
    int GetChoices(zwstr& out) const;
    // This paragraph or the first following choice paragraph of its question and nature that has
    // labels; their letters go to out. Null when none.
    esPara* LoadChoices(zwstr& out);
    // Typed answers in parentheses become answer boxes and underlined or underscore runs become
    // blanks, as the option bits ask, in the open history; the number of answer boxes made.
    int CheckChoiceAndBlank(esStyleSheet* sheet, DWORD options);
    // Every answer box of the paragraph appended to queue; how many (espara_exam_answers.cpp).
    int GetAnswerBoxs(zQueue<esChoiBox*>& queue);
    // The answer of each answer box appended to out, after separator in font (a comma and a
    // space for 0) once out holds text.
    void GetBoxAnswer(esTextLine* out, esStyleSheet* sheet, WCHAR separator, WORD font);
    // 0 for a word without the exam bit; else 1 unless the next paragraph continues the exam
    // part without heading a question.
    int IsExamTail() const;
    // 1 when the word has the nature and question class, and the level and bullet type where
    // they are 0 or more.
    int CheckFeatre(int nature, int headClass, int level, int bulletType) const;

    // ------------------------------------------------ formatting commands (espara_format.cpp)
    // Each changes a clone of the style and records the old index in the open history.
    // The alignment (0 to 4); unless Alt is held, the model of the new kind completes the style.
    void OnSetHorzAlign(esStyleSheet* sheet, int align);
    // A bullet kind of 0 or more (the kind the paragraph has already, or any kind in a choice
    // paragraph, removes it), taught by a neighbour of that bullet or the sheet's bullet model;
    // a negative kind is a heading change: a head shown as the tag goes, else one is given.
    void OnSetBullet(esStyleSheet* sheet, int type);
    // 0 without the open history's sheet or a bullet; else ResetParaSIdx's result.
    int RemoveBullet();
    // The level (0 when it has it already or is above 7), or one level up or down (0 at the
    // end); with flag the model of the new level completes the style (for a step a neighbour
    // at that level, else the sheet's level model). 1 when the style changed.
    int ResetLevel(BYTE level, esStyleSheet* sheet, int flag, esUndo* undo);
    int OnAdjustLevel(int raise, esStyleSheet* sheet, int flag, esUndo* undo);
    // The model a paragraph of this kind takes: the sheet's, made from the nearby paragraph that
    // fits best, else with this paragraph as the reference when it is of the kind already; null
    // for a special paragraph without such a neighbour.
    const esParaModel* GetParaModel(esStyleSheet* sheet, const ESCOMPOS& compos, const esQues* ques) const;
    // The first paragraph of a run takes the kind (level 0 or more sets the level too) unless Alt
    // is held, with the model of the kind completing the style. A head class (or kind 8 on a
    // paragraph without one) makes a question head with the nearest head's class and level and,
    // unless it heads its question already, a new question (0x4100 recorded); any other kind
    // takes the paragraph out of its question (a head's question forgets it, 0x4100 recorded).
    // 255 steps an exam part back: answers, analyses and blanks to question text, question text
    // to body text. 1 when handled (also when it has the kind already), 0 when refused: an
    // answer, analysis or blank asked for outside the exam kinds, or 255 outside them.
    int OnSetFirstParaType(esStyleSheet* sheet, BYTE nature, int headClass, int level);
    // The following paragraphs of the run take the kind of like and its question (a head among
    // them records its own for the undo).
    void OnSetNextParaTypes(esStyleSheet* sheet, esPara* like);
    // The composition word of the nearest question head (of headClass unless 0) other than
    // skip, its question's paragraphs first, then the box's before and after; without one a
    // word of only that class (1 for 0).
    ESCOMPOS GetNearestExamHead(int headClass, const esPara* skip) const;
    // The farthest paragraph backward or forward of the same question (itself outside one);
    // for answers, analyses and blanks the farthest of the same kind.
    esPara* GetPartOfNatrue(int backward) const;
    esPara* GetPartOfArea(int backward) const;
    // The style completed again by the model of its kind, in the open history; 0 without one.
    int UpdateStyleEx(esStyleSheet* sheet);
    // The exam page break (0x2000) set or cleared through a clone, in the open history.
    void OnExamBreak(esStyleSheet* sheet, int on);
    // ---- exam content, choice columns, the fixed tag and typed characters (espara_exam_setas.cpp)
    // The paragraph becomes exam content of nature and level in question: a clone without
    // question class and break settings completed by the model of its kind, in the open history.
    // Nothing when question, nature and level agree already.
    void OnSetAsExam(esStyleSheet* sheet, BYTE nature, BYTE level, esQues* question);
    // The choice columns through a clone without tab set, in the open history with its sheet; 0
    // without one or with that many columns already, else ResetParaSIdx's result.
    int OnSeChoiceColumn(UINT columns);
    // A heap copy (the caller's) of the tag bullet style the line head shows, made a head (code
    // 127); null without one.
    esBultStyle* MakeFixedTag() const;
    // Typed characters at the caret; nothing for a count of 0.
    void InsertChars(const WCHAR* src, int n, esCaret* caret, esFontSheet* sheet) override;
    // A paragraph that opens with a choice label and can be made a choice paragraph takes that
    // word, completed by the model of its kind, in the open history (espara_exam_insertchoice.cpp).
    void OnInsertChoice(esStyleSheet* sheet);
    // The paragraph takes word through a clone of its style; the model of the word completes it
    // with mode and bit 1 when the word differs from the paragraph's (always without a history).
    // ResetParaStyle's result (espara_composchange.cpp).
    int OnComposChange(ESCOMPOS word, esStyleSheet* sheet, esUndo* undo, WORD mode);
    // This paragraph through last (a chain of its box) moves next to target (after it or before
    // it), the old place recorded in the history when one is given.
    void MoveBlockNextTo(esTextLine* last, esTextLine* target, int after, esUndo* undo);
    // The recorded move taken back (or done again); the data is turned round for the other way.
    int UndoBlockMove(void* data, int size);

protected:
    // The first nearby paragraph fn answers non-zero for: the own question's paragraphs (before,
    // then after), the rest of the box, the cells of the same columns of a valid table, then
    // the neighbouring page tables not in table mode. Null when none.
    esParaLine* EnumNearbyParagraphs(const std::function<int(esPara*)>& fn) const;
    // The nearby paragraph whose word fits compos best (not this one, none of ques); grade
    // gets its grade, with 0x10 for style's border and 1 when the search stopped at a fully
    // similar one. Null when none fits.
    esParaLine* FindNearbyModel(const ESCOMPOS& compos, const esParaStyle* style, esStyleSheet* sheet, WORD& grade,
                                const esQues* ques) const;
    // The head (kind 127) of the nearby paragraph of the most similar kind, else the sheet's
    // similar or default head, given to a clone of the style in the open history.
    void OnSetHeader(esStyleSheet* sheet);
    void OnBulletChange(UINT type, esStyleSheet* sheet);
    // ResetParaStyle; without a history the composition follows the new style here.
    int ApplyModifier(esStyleSheet* sheet, esParaModifier& modifier, esUndo* undo);
    // The clone (taken over) applied as a change of kind: directly with Alt held, else with the
    // model of the kind under mode.
    int ApplyTypeClone(esParaStyle* clone, esStyleSheet* sheet, WORD mode);
    // The clone (taken over) applied as a level change; raise (0 or 1) is the step of a level
    // moved by one, -1 for a level set directly.
    int ApplyLevelClone(esParaStyle* clone, esStyleSheet* sheet, int flag, esUndo* undo, int raise);

public:
    // ------------------------------------------------ classification (espara_class.cpp)
    // Rank in the outline; -1 for paragraphs outside it.
    int GetOutlineRank(esStyleSheet* sheet) const;
    // An ordering key over all paragraph kinds.
    int GetTotalParaLevel() const;
    // -1 for a missing or non-paragraph line or a heading here; else ESCOMPOS::CompareFamily.
    int CompareFamily(esTextLine* other) const;
    // Brings the row head in line with the style's bullet and automatic tag; 1 when the head
    // was made, changed or deleted.
    int CheckBulletState(esStyleSheet* sheet);
    // Gives the whole text the font of the bullet style's item template (edge style), as far as
    // the template's apply flags name its parts, in the open history. 0 (nothing done) for
    // bullet 0, for the paragraph's own bullet, for a bullet without template or with the
    // template of the own bullet, and when the template names no part; else 1.
    int ApplyEdgeFont(esStyleSheet* sheet, WORD bullet);
    // Makes bullet the paragraph's header (esparatag_prop.cpp): an automatic tag becomes the
    // sheet's automatic header of the paragraph's kind (mode non-zero; mode -1 is 1 unless the
    // style's own tag is a fixed one) or the style's own tag (mode 0); a fixed tag becomes the
    // bullet (mode 2) or the style's own tag; anything else takes the own tag away. With
    // wholeDocument a fixed header also drops the automatic header shown. The changes go into
    // style, or without one into a clone of the paragraph's style applied at the end; sheet
    // changes are recorded in the open history and told to bag (0x100000).
    void SetHeader(esPropManager* bag, esParaStyle* style, const esBultStyle* bullet, int mode, int wholeDocument);
    // Splits the text into animation batches by the mark word's batch mode (bits 4-7).
    void RecheckBatcheInfo(esBatchInfo* batch) const;
    // 1 for an empty text or one of codes 9 to 32 only.
    int IsWhiteLine() const;
    // 0 with text, a head, a nature or a level; else whether the style (or the composition)
    // is of independent type.
    int IsTrivialPara(esParaStyle* style) const;
    // The first character not in 0-7 or 11-31; -1 when none.
    int GetFirstVisible() const;
    // 0 unless both styles have a block style; then whether their edges are equal.
    int IsEqualEdge(esStyleSheet* sheet, esPara* other);
    // The reaction to a style-change message: numbering (0x100000) refreshes the row head;
    // kind and break bits (0x0F00) concern row kinds 12 and 15 and heads with a tag. The
    // modified flag.
    int OnParaStyleChanged(DWORD what, esStyleSheet* sheet);
    // Recomputes from the style: the composition (relations first when modified), the flag bits
    // above the low byte (hidden 0x2000 and shielded 0x4000 by the sheet; keep options 0x200,
    // 0x400, 0x800; 0x100 joined to the paragraph before), the line index and the question link.
    void ResetupStyles(esStyleSheet* sheet);

    // ------------------------------------------------ styles from models (espara_restyle.cpp)
    // Applies a model through the modifier: the style learns from the model's under mode (with
    // the model's flag word), spacings follow, with mode 0x400 the characters take the model's
    // font, and the composition becomes compos. The caller applies the modifier. With
    // keepCharFonts the characters keep their fonts (a command that changes only the layout).
    void ModifyStyle(esParaModifier& modifier, const esParaModel* model, esStyleSheet* sheet, const ESCOMPOS& compos,
                     WORD mode, esUndo* undo, bool keepCharFonts = false);
    // The sheet's model of the paragraph as it is applied to it; 0 when there is none.
    int UpdateStyleBySheet(esStyleSheet* sheet, WORD kind);
    int UpdateStyleByModel(esStyleSheet* sheet, const esParaModel* model);
    // A paragraph in a sheet's formatting: mode 1 takes the sheet's model for its kind (its
    // characters the model's font); other modes are the text line's. Without a sheet the style
    // index becomes 0. Called on the paragraph, not through a text line.
    void LocalizeStyle(esStyleSheet* sheet, eStylizeMode mode, esParaStyle* style, esUndo* undo);
    void LocalizeParaStyle(esStyleSheet* sheet, const ESCOMPOS& compos, const esParaStyle* style, eStylizeMode mode,
                           esUndo* undo);
    // An exam paragraph brought into a sheet: a question head of kind 1 without bullet, no head,
    // border or drop cap; its relations rebuilt, its characters typed and its style taken from
    // the sheet's models. A sheet without a document changes the style in place.
    void Restyle(esStyleSheet* sheet);
    // The word completed for this paragraph: genre and belong from the nature; an exam part
    // without class takes the previous exam paragraph's belong (a stem opening with a choice
    // label becomes a choice paragraph), else it is body text.
    void AdjustCompos(ESCOMPOS& compos) const;
    // The modifier's style applied with the model of its word (looked up always without a
    // history, else only when the word changed); contents lose a heading's bullet. The result
    // of ResetParaStyle.
    int AdjustStyle(esParaModifier& modifier, esStyleSheet* sheet, esUndo* undo, WORD mode);
    // Statistics of the range: with flags bit 0 a paragraph and its rows in the range, a
    // question its head counts, a selected head's characters, then the text's own counting.
    void CountCharacters(esCharInfo* info, WORD flags, const eRange& range) override;

    // ------------------------------------------------ fonts (esparaedit_fonts.cpp)
    // The length of a bracketed tag opening the paragraph (closers in the order their openers
    // came, something inside), or 0; with headOnly only question heads have one.
    int GetExamTag(esStyleSheet* sheet, int headOnly) const;
    // Font parts (mask) of font over the range: a selected bullet through a copy of its style,
    // a whole question head's tag in the sheet's tag font, the rest through the text. Hidden
    // paragraphs keep their fonts.
    void ModifyFonts(const esFont* font, DWORD mask, DWORD flags, esFontSheet* fonts, const eRange& range, esUndo* undo) override;

    // ------------------------------------------------ mark-up
    // The EML kind of a nature ("ct" body ... "dir" contents; "inp" for any other).
    static const WCHAR* GetEmlType(int nature);
    // The parameters of the paragraph's node: "*type" (the kind), "sty" and "ft" (style and
    // default font indexes).
    void OnSaveProp(ndSheet* sheet, ndNode* node) const;
    // One paragraph line of the node: a grave accent first when the text opens with a blank or a
    // tab, then the text, then "\".
    void OnSave(ndSheet* sheet, ndNode* node, DWORD flags) const;

    // ------------------------------------------------ the question as a whole (espara_exam.cpp)
    // The head paragraph of the paragraph's question; null without one.
    esPara* GetExamHead() const;
    // The last of the following paragraphs with the same question (the paragraph itself when the
    // next one has another); null without a question.
    esPara* GetExamTail() const;
    // The question record, from its head: WORD paragraph count, DWORD sheet version, the styles
    // the paragraphs use, then each paragraph's exam form. A paragraph that heads no question, or
    // a sheet busy with another pass, writes only a WORD 0 and answers 0.
    int WriteExam(zArchive& ar, esStyleSheet* sheet);
    // The exam form of one paragraph: style index, text, then the question and automatic-tag
    // properties; reading takes older records' question link and normalises the style.
    void SerializeExam(zArchive& ar, esStyleSheet* sheet);

    // ------------------------------------------------ direct indent, tab and animation setters
    // (espara_indent.cpp, espara_tabs.cpp, espara_animat.cpp)
    // The sum of two indent words in a's encoding (negative: a share of ref / 4000).
    static short PlusIndent(short a, short b, int ref);
    // The tab stop within tolerance of tabWord's position moved to newPos (-1 deletes it), or a
    // new stop of tabWord's kind at newPos (none beyond 127 stops); the style is re-pointed in
    // the open history. 1 when the stops changed.
    int ModifyTabs(DWORD tabWord, int newPos, int tolerance);
    // The first-line indent stepped by x layout units (see the .cpp); 1 when the style changed.
    int SetFirstIndent(int x, int snap);
    // The animation defaults of the mark word as items 0x5151-0x5154, and back (0x5150 recorded).
    void GetDefAnimatSettings(esPropManager& bag) const;
    void SetDefAnimatSettings(esPropManager& bag);

    // Paragraph flag bits of the text state word.
    static const WORD ES_PS_HIDDEN = 0x2000;
    static const WORD ES_PS_SHIELD = 0x4000;

private:
    // Positions the first count characters in the drop font.
    void ResetDropcapCharPosition(eg_gui::GDC* dc, esStyleSheet* sheet, int count);
    // Type code 4, no rows or bar tabs, spacing 100, leading 50, margin 0, cache all zero.
    void Initialize();
    // Shares the question of the paragraph before without becoming its head (null: none).
    void TakeQues(esQues* ques);
    // Undoes a move between boxes (0xF001, 0xF002): the lines go back, the data names the box
    // they left. 0 when the box is gone.
    int UndoMove(WORD code, void* data, int size);
    // Frees rows, head and bar tabs; releases the role and unbinds the question.
    void ReleaseOwned();
    // Copies the paragraph's own fields as a copy takes them (see the class header).
    void CopyOwn(const esPara& other);
    // Records the role's data record (0x523) while a history is open.
    void RecordRoleData(WORD index);
    // Reads a role index of the stored form.
    void ReadRole(zArchive& ar, esStyleSheet* sheet);
    // Reads a question identifier of the stored form.
    void ReadQues(zArchive& ar, esStyleSheet* sheet);
    // Binds the question with the current identifier in the sheet's list; none for 0, 0xFFFF or
    // an identifier the list does not hold.
    void BindQuesAt(WORD id, esStyleSheet* sheet);
    // The question link of the older stored forms (see the .cpp).
    void ReadParaExam(zArchive& ar, esStyleSheet* sheet);
    // Files up to 0x0109092D: an exam style without a question gets one (its own as a head, else
    // the previous paragraph's), and the previous paragraph's old break mark becomes this
    // paragraph's break.
    void ConvertOldExamAndBreaks(esStyleSheet* sheet);

    // Owned, new[]: element 0 the count.
    int* m_pBarTabs;
    // Owned: the chain through the rows' next-in-paragraph links.
    esBaseParaRow* m_pFirstRow;
    esBaseParaRow* m_pLastRow;
    // Owned.
    esLineHead* m_pLineHead;
    // Shared: the sheet's role list owns it; the paragraph is one of its users.
    esRole* m_pRole;
    // Shared: the sheet's question list owns it; only unbound here.
    esQues* m_pQues;
    PARA_CACHE m_cache;
    // Records of MakeChrPositions: how many were made.
    int m_nPosCount;
};

// The line as a paragraph when its type code says so as well as its kind; null otherwise.
inline esPara* esTypedParaOf(esTextLine* line)
{
    return line && line->Is(ES_TYPE_PARA) ? zKindCast<esPara>(line) : nullptr;
}
