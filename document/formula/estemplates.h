#pragma once
// The formula templates as objects in text: each has its type code, by which stored text
// creates it, and its identity. Each template answers the contract of esTextItem: it builds its
// boxes, lays them out around its own decoration, draws and loads that decoration, stores its
// fields after the item's and writes its plain, calculator and EML texts. The fraction is the
// first complete one; the others come with their own layouts.
//
// Layout works in integer logical units: every product of the font height with a float factor
// is truncated toward zero, and coordinates run from the template's top-left corner, y down,
// with the baseline at y = ascent.
//
// Stored templates are outside input: the item's reader bounds every count, and a template that
// indexes its boxes by position (the fraction takes boxes 0 and 1) refuses any other box count
// with the memory exception, so that layout and the text forms never meet a missing box.
#include <functional>
#include <vector>
#include "base/zgeometry.h"
#include "base/zstring.h"
#include "document/layout/estxtrgionlist.h"
#include "document/text/eschrobj.h"

class esBoxStyle;
class esCaretKeeper;
class esExtraMaker;
class mtArchive;
class mtMtefReader;
class esStyleExchanger;

// The shift of a subscript below the baseline, for font height h, the descent of what it follows
// and its own ascent.
int CalcSubscriptShift(int h, int baseDescent, int scriptAscent);
// The rise of a superscript above the baseline, for font height h, the ascent of what it follows,
// an extra offset and its own descent.
int CalcSuperscriptShift(int h, int baseAscent, int offset, int scriptDescent);

// Kind word bits of the fraction.
enum : WORD
{
    // Form: 0 stacked over a rule, 1 skewed slash, 2 linear slash, 3 linear vertical rule.
    ES_FRAC_FORM_MASK = 0x0003,
    // No rule is drawn (its room stays); a compact fraction also halves its gap.
    ES_FRAC_NO_RULE = 0x0004,
    ES_FRAC_REDUCED = 0x0010,
    ES_FRAC_COMPACT = 0x0020,
    // Any of these: laid out with the sheet's reduced size.
    ES_FRAC_SMALL_MASK = 0x01F0,
    // Kept by layout itself: the fraction stands where the sheet's options reduce it.
    ES_FRAC_NESTED = 0x0100,
};

// Formula option bits of the font sheet that the fraction reads.
enum : DWORD
{
    ES_FOPT_FRAC_IN_FRAC = 0x0800,
    ES_FOPT_FRAC_IN_LINKED_LINE = 0x1000,
    ES_FOPT_FRAC_IN_ROOT = 0x2000,
    ES_FOPT_FRAC_IN_BLANK = 0x4000,
    ES_FOPT_FRAC_WIDE_GAP = 0x8000,
};

// Fraction (type 17): the numerator is box 0, the denominator box 1, and the rule runs from
// (m_nX1, m_nY1) to (m_nX2, m_nY2) in template coordinates.
class esTmplFrac : public esTextItem
{
public:
    esTmplFrac() : m_nX1(0), m_nY1(0), m_nX2(0), m_nY2(0) { m_wType = 17; }
    ES_TEXT_IDENTITY(esTmplFrac)

    // Two boxes of style word 16 with one empty line each, the kind word and the sheet's fonts.
    void CreateItem(DWORD kind, esFontSheet* sheet) override;
    // Takes the two lines of an imported box as numerator and denominator; 0 for any other
    // number of lines (the box is left as it was).
    int CreateForMSEQ(esEquBox* box, esFontSheet* sheet, DWORD options) override;
    // Style word 16 for a plain fraction, 20 for a compact one, 0x8015 for the other reduced ones.
    void SetChildSize() override;
    void ResetExtraFactor(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom) override;
    // The tag "\frac" with the boxes in order.
    ndNode* MakeEml(ndBuff* buff, DWORD flags) override;
    // "(numerator)/(denominator)".
    void GetText(zArchive& ar) override;
    // "(numerator/denominator)", each box's expression in its own parentheses unless it is a
    // single operand; 0 without two boxes or for a box without an arithmetic form.
    int GetArithmeticType(zwstr& out) const override;
    // Every layout pass lays a fraction out again.
    int CheckDynamicChange() override;
    // A change of the formula styles' fraction options (message 270) makes a fraction whose
    // form follows them lay itself out again.
    int OnMessage(esMessage* msg, DWORD pass) override;
    // The item's form; on loading, anything but two boxes raises the memory exception, the old
    // kind 0x0030 becomes 0x0024 and the nesting bit (layout's own) is dropped.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;

    int m_nX1;
    int m_nY1;
    int m_nX2;
    int m_nY2;

protected:
    void ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom) override;

private:
    // Bit 0x001: the fraction stands inside a fraction, root, blank box or linked line; 0x100:
    // the sheet's options reduce it there.
    DWORD NestingFlags(const esFontSheet* sheet) const;
    void LayoutStacked(esFontSheet* sheet, int level, float zoom, DWORD nesting, int fontHeight, int fontDescent);
    void LayoutLinear(int fontHeight, int ascent, int descent);
};

// Radical (type 18): kind 0x0301 a square root of one box, 0x0302 a root whose index is box 0
// and radicand box 1 (estmplroot.cpp).
class esTmplRoot : public esTextItem
{
public:
    esTmplRoot() { m_wType = 18; }
    ES_TEXT_IDENTITY(esTmplRoot)
    // One box, or the index and the radicand for the code 0x12000302 (estmpl_create.cpp).
    void CreateItem(DWORD kind, esFontSheet* sheet) override;
    // Counted from the last box: 0 the radicand, 1 the index.
    esEquBox* GetBox(int index) const override;
    void SetChildSize() override;
    // The EQ field's radical: a box of one line is the radicand, of two the index and the
    // radicand (an empty first line dropped first); 0 for any other number of lines.
    int CreateForMSEQ(esEquBox* box, esFontSheet* sheet, DWORD options) override;
    // The sign as two polylines: the short stroke's thick part and the stroke over the radicand.
    void ResetExtraFactor(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom) override;
    // "\sqrt" with the boxes in order.
    ndNode* MakeEml(ndBuff* buff, DWORD flags) override;
    // "sqrt(" radicand ")", with an index "sqrt(" radicand "," index ")".
    void GetText(zArchive& ar) override;
    // "sqrt(...)", or "pow(radicand,1/(index))" with an index; 0 when a box has no form.
    int GetArithmeticType(zwstr& out) const override;
    // A formula-style change of bit 0x02000000 lays a root with index out again.
    int OnMessage(esMessage* msg, DWORD pass) override;
    // The item's form; on loading, anything but one or two boxes raises the memory exception.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // A root whose index is empty becomes a square root.
    esTextLine* Correction(esStyleSheet* sheet, DWORD flags) override;

    // The sign of the last layout in template coordinates: its width (with an index, one gap
    // more), its height and its top-left corner.
    int m_nSignWidth = 0;
    int m_nSignHeight = 0;
    int m_nSignX = 0;
    int m_nSignY = 0;

protected:
    void ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom) override;
};

// Delimiter pair (type 19): one box between a left and a right delimiter. The kind word holds
// the left delimiter in its high byte and the right one in its low byte; in each byte the low
// four bits are the shape (0 none, 1 curly, 2 square, 3 tortoise shell, 4 parenthesis, 5 bar,
// 6 double bar, 7 white square, 8 angle, 9 double angle, 10 floor, 11 ceiling), bits 4-6 the
// family that draws it (0 draws nothing) and bit 7 the closing form (estmplbrace.cpp).
class esTmplBrace : public esTextItem
{
public:
    esTmplBrace() { m_wType = 19; }
    ES_TEXT_IDENTITY(esTmplBrace)

    // The side byte of a delimiter character; 0 for a character that is none.
    static BYTE GetBraceByte(WCHAR ch);
    // The side from a character, the other side kept: 0 clears the side and succeeds; a
    // character that is no delimiter clears it and answers 0.
    int SetLeftBrace(WCHAR ch);
    int SetRightBrace(WCHAR ch);
    // The box's first line reads as a condition: operand, comparison, operand after its last
    // comma. With requireParentheses only a pair of parentheses qualifies.
    int IsConditionText(int requireParentheses) const;
    // A typed closing (right) or opening delimiter fills the free side when the other side
    // pairs with it: chars holds the opening kind in its high byte, the closing in its low. The
    // old kind is recorded in the open history. The line for the caret, or null when refused.
    esTextLine* CloseBrace(WORD chars, int right);
    // Backspace on a side clears it when both sides read as an ordinary pair; the line for the
    // caret, or null when refused.
    esTextLine* RemoveBrace(int right);
    // The width of one side's delimiter in the font, at the side's scale.
    int CalcBraceWidth(eg_gui::GDC* gdc, BYTE side, esFont* font) const;
    // 1 for angle brackets, else grows with the delimiters' height up to 1.
    float GetBraceScale(BYTE side, int fontHeight) const;

    // One box with one empty line; the kind's low 16 bits are the kind word.
    void CreateItem(DWORD kind, esFontSheet* sheet) override;
    // Style word 8 and line gap 200 for every box.
    void SetChildSize() override;
    // The EQ field's bracket (options' top four bits 5) and array (6) switches and its plain
    // groups; 0 for a box without lines.
    int CreateForMSEQ(esEquBox* box, esFontSheet* sheet, DWORD options) override;
    void ResetExtraFactor(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom) override;
    // "\brac" with the box, and "*type" with the sides' codes unless both have none.
    ndNode* MakeEml(ndBuff* buff, DWORD flags) override;
    // The left character, the box text, the right character.
    void GetText(zArchive& ar) override;
    // The box's expression, in parentheses for the ordinary brackets, "abs(...)" for bars; 0 for
    // mixed shapes and the others.
    int GetArithmeticType(zwstr& out) const override;
    // A formula-style change of the delimiter bits lays the pair out again.
    int OnMessage(esMessage* msg, DWORD pass) override;
    // The item's form; on loading, anything but one box raises the memory exception.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // A pair without delimiters gives up its only line; a lone left curly bracket over
    // conditions spaces its lines apart.
    esTextLine* Correction(esStyleSheet* sheet, DWORD flags) override;

    // The delimiters' rectangles of the last layout, in template coordinates.
    zRect m_rcLeft;
    zRect m_rcRight;

protected:
    void ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom) override;

private:
    // Draws one side into the maker.
    void AddSideGlyphs(esExtraMaker& maker, BYTE side, const zRect& rect, esFont* font, float zoom);
};

// Kind word of the vector template: the mark in bits 12-14, below the box with 0x8000; the
// accent shape, bar kind, arrow's right end or cancel strokes in bits 0-3; the arrow's left end
// in bits 8-11 (0 none, 1 arrowhead, others a harpoon).
enum : WORD
{
    ES_VECTOR_MARK_MASK = 0x7000,
    ES_VECTOR_ACCENT = 0x1000,
    ES_VECTOR_BRACE = 0x2000,
    ES_VECTOR_BAR = 0x3000,
    ES_VECTOR_ARROW = 0x4000,
    ES_VECTOR_CANCEL = 0x7000,
    ES_VECTOR_BELOW = 0x8000,
};

// The horizontal brace glyphs along the rectangle's middle line (estmplhbrace.cpp): one stretched
// glyph while it is narrower than twice the extra face's size, else the assembled pieces; above
// the content raised a little, below it flipped.
void AddHorzBraceGlyphs(esExtraMaker& maker, zRect rect, int over);

// Vector and over-mark (type 20): a mark above or below its one box.
class esTmplVector : public esTextItem
{
public:
    esTmplVector() { m_wType = 20; }
    ES_TEXT_IDENTITY(esTmplVector)
    // One box under or over the mark.
    void CreateItem(DWORD kind, esFontSheet* sheet) override;
    void SetChildSize() override;
    // The EQ field's over-mark: the kind is the options' low word, the source's first line the
    // box's.
    int CreateForMSEQ(esEquBox* box, esFontSheet* sheet, DWORD options) override;
    // The mark's glyphs or strokes in the glyph rectangle; nothing for mark kind 0.
    void ResetExtraFactor(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom) override;
    // "^" or "_" with the shape in "*shp"; the cancel strokes write nothing.
    ndNode* MakeEml(ndBuff* buff, DWORD flags) override;
    // A formula-style change of bit 0x10000000 marks the box's lines and their objects.
    int OnMessage(esMessage* msg, DWORD pass) override;
    // The item's form; on loading, anything but one box raises the memory exception, and a
    // document of version 0x0109082B or older gives the box the style word 0x8008.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // A mark above one lowercase letter becomes an accent object on a line that takes the
    // template's place; an arrow's ends are first normalised (left 0x100, right 1). Marks below
    // stay.
    esTextLine* Correction(esStyleSheet* sheet, DWORD flags) override;

    // Where the mark goes, in template coordinates; top equals bottom for a line of glyphs.
    zRect m_rcGlyph;

protected:
    void ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom) override;

private:
    void LayoutMark(esFontSheet* sheet, int level, int h, int fontAscent, int fontDescent);
    void LayoutCancel(int fontHeight, int fontDescent);
};

// Arrow (type 21).
class esTmplArrow : public esTextItem
{
public:
    esTmplArrow() { m_wType = 21; }
    ES_TEXT_IDENTITY(esTmplArrow)
    // Two boxes with text above and below the arrow (0x0100 and 0x0200), else one.
    void CreateItem(DWORD kind, esFontSheet* sheet) override;
    void SetChildSize() override;
    // The end glyphs and the shaft along the glyph rectangle's line.
    void ResetExtraFactor(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom) override;
    // "%" ("%under" for a lone text below), the boxes, the shape in "*Shp".
    ndNode* MakeEml(ndBuff* buff, DWORD flags) override;
    // A formula-style change of bit 0x400000 marks the template for a new layout.
    int OnMessage(esMessage* msg, DWORD pass) override;
    // The arrow's start character, the text ("(a)/(b)" with two boxes), its end character.
    void GetText(zArchive& ar) override;

    // Where the arrow runs, in template coordinates; top equals bottom, the centre line.
    zRect m_rcGlyph;

protected:
    void ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom) override;
    // A script beside the arrow takes box 0's ascent and descent.
    int GetObjSize(esCharEx* asker) override;
};

// Kind word bits of the script template.
enum : WORD
{
    ES_SCRIPT_COUNT_MASK = 0x000F,
    ES_SCRIPT_BASE = 0x0010,
    ES_SCRIPT_LEFT = 0x0020,
    ES_SCRIPT_SUP = 0x0040,
    ES_SCRIPT_SUB = 0x0080,
    ES_SCRIPT_LIMITS = 0x0200,
    // Base in style 1, centred on 0.9 of the font height and raised by 0.1 of it.
    ES_SCRIPT_BASE_RAISED = 0x1000,
    // Base in its own style.
    ES_SCRIPT_BASE_OWN = 0x2000,
};

// Sub- and superscripts (type 22). Without a base box the scripts lean on the character before
// them (x², xₙ); with one they stand beside it, or above and below it as limits. Boxes: the base
// (when present), the superscript (when present), the subscript last (when present).
class esTmplScript : public esTextItem
{
public:
    esTmplScript() { m_wType = 22; }
    ES_TEXT_IDENTITY(esTmplScript)
    // The kind's low four bits boxes: the base (0x10), the superscript (0x40), the subscript
    // (0x80), in that order.
    void CreateItem(DWORD kind, esFontSheet* sheet) override;
    // Subscript first, then superscript, then the base; a base of the plain variant comes
    // first.
    esEquBox* GetBox(int index) const override;
    void SetChildSize() override;
    // With a script and neither a base nor left scripts: it leans on the character before it.
    int IsDependObject() override;
    // A formula-style change of the script bits marks the template modified.
    int OnMessage(esMessage* msg, DWORD pass) override;
    // With a base the item's form; else the subscript's text, then "^(" superscript ")".
    void GetText(zArchive& ar) override;
    // 2, 3 or 4 for a lone superscript holding just that digit; else ch.
    WCHAR GetSearchChar(WCHAR ch) const override;
    // For a lone superscript of one line: 1 when it reads as an optional "-" and decimal digits
    // whose number is negative or at most limit; else 0.
    int IsNumSup(int limit) const;
    // "^" and the superscript, or "pow(" base "," superscript ")" with a base; 0 for any form
    // with a subscript, limits, variant bits or left scripts, or a box without the form.
    int GetArithmeticType(zwstr& out) const override;
    // Boxes last first: "\sub" and its variants with a base; "^", "%" or "_" without, a lone
    // letter after "^" or "_" written as plain text.
    ndNode* MakeEml(ndBuff* buff, DWORD flags) override;
    // The EQ field's script switch: the lines become the script boxes; 0 for no lines or more
    // than two. The EQ field's scripts of script objects (options above 0x6FFFFFFF): each
    // line's first script object sends it to the superscript or subscript box, with 0x1000
    // under limits over a base; 0 for too many lines or boxes that would not match the kind.
    int CreateForMSEQ(esEquBox* box, esFontSheet* sheet, DWORD options) override;
    // The item's form; on loading, a box count other than the kind's raises the memory
    // exception.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // Simpler content for the template, as a line that takes its place: the base alone when
    // every script is empty; the scripts leaning on the base's line; a bar, hat or arrow written
    // as a limit turned into a vector over or under the base; a limit arrow over a subscript
    // turned into a vector; a lone ring a degree sign, lone primes a prime object. Empty script
    // boxes of a two-box script are dropped in place. Null keeps the template.
    esTextLine* Correction(esStyleSheet* sheet, DWORD flags) override;
    // Merges a neighbouring script object into this template's first lines: a prime or digit
    // object's character into the superscript or subscript, another script template's lines
    // into the boxes of the same role. 0 for other objects, a template without boxes, or one
    // without either script box.
    int UnionScript(esChrObj* other);
    // The template of a superscript line and/or a subscript line (either may be null) in base
    // variant 2: a line of plain content moves whole into its box; one of script objects gives
    // their scripts' first lines and characters.
    void CreateFromLines(esTextLine* supLine, esTextLine* subLine, esFontSheet* sheet);

protected:
    void ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom) override;
    // With a base, a script beside this one takes the base's ascent and descent.
    int GetObjSize(esCharEx* asker) override;

private:
    // The kind of the scripts read from the source's lines, the boxes made; 0 when refused.
    WORD ReadEqScripts(esEquBox* source, DWORD options);
    esEquBox* SupBox() const;
    esEquBox* SubBox() const;
    void LayoutAttached(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom, int h, int asc0, int desc0);
    void LayoutSide(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom, int h, int asc0, int desc0);
    void LayoutLimits(esFontSheet* sheet, int level, float zoom, int asc0, int desc0);
};

// Matrix (type 23).
class esTmplMatrix : public esTextItem
{
public:
    esTmplMatrix() { m_wType = 23; }
    ES_TEXT_IDENTITY(esTmplMatrix)
    // Kind word: columns in bits 0-3, rows in bits 4-7, the cells' vertical placement in 0x0300,
    // equal columns 0x0400, equal rows 0x0800, separator lines 0x8000 (estmplmatrix.cpp).
    static const int kMaxSide = 15;
    // Rows and columns of the kind word; their product.
    int GetRowsCols(UINT& rows, UINT& cols) const;
    // The cell's box; null outside the grid.
    esEquBox* GetCell(int row, int col) const;
    // rows x columns cells of the kind's low 12 bits, aligned by bits 12-14.
    void CreateItem(DWORD kind, esFontSheet* sheet) override;
    // As CreateItem, with an ellipsis in each cell whose mark (15 x 15, row-major) is set and a
    // separator line after each column and row whose partition (columns - 1 and rows - 1
    // bytes: the line kind, 0 none) is set; 0 for an empty grid.
    int CreateMatrix(DWORD kind, esFontSheet* sheet, const BYTE* marks, const BYTE* colParts, const BYTE* rowParts);
    // The head of a MathType matrix record and its cells; 0 for a grid above 15 x 15, a line on
    // the outer border or damaged data.
    int ReadMtefMatrix(mtArchive& ar, esFontSheet* sheet, mtMtefReader* reader, BYTE options);
    // Separator bytes: the row or column index in bits 0-3, the line kind in bits 4-5, bit 7 a
    // line between rows.
    int GetSepCount() const { return (int)m_seps.size(); }
    BYTE GetSep(int i) const { return i >= 0 && i < GetSepCount() ? m_seps[(size_t)i] : 0; }

    // Where each separator runs after the last layout: y of a line between rows, x of one
    // between columns, in template coordinates.
    int GetSepPos(int i) const { return i >= 0 && i < (int)m_sepPos.size() ? m_sepPos[(size_t)i] : 0; }

    // Undo code of a change of the cells' alignment: the old alignment bits.
    static const WORD kUndoCellAlign = 22529;
    // Every cell takes the horizontal alignment bits (0x70), the old ones recorded in the open
    // history; nothing when box 0 has them already.
    void SetCellAlign(WORD align);
    // No separators and no cell of more than one line.
    int IsPlainGrid() const;
    // fn(row, column, the cell's first line) for every cell, row by row.
    void EnumCells(const std::function<void(int, int, esTextLine*)>& fn) const;

    // The EQ field's array: the lines of the source fill columns (options & 0xF) row by row.
    int CreateForMSEQ(esEquBox* box, esFontSheet* sheet, DWORD options) override;
    // "\mat" with the cells in order and "*rc" rows x columns.
    ndNode* MakeEml(ndBuff* buff, DWORD flags) override;
    // Per row "(", the cells' texts joined by ",", ")".
    void GetText(zArchive& ar) override;
    // A formula-style change of the matrix gaps marks it modified.
    int OnMessage(esMessage* msg, DWORD pass) override;
    void Undo(WORD code, zArchive& out, zArchive& in) override;
    // A column of three cells holding a lone sum, product, union or intersection becomes that big
    // operator with the outer cells as centred limits.
    esTextLine* Correction(esStyleSheet* sheet, DWORD flags) override;

    // The item's form, then with 0x8000 the separator count and bytes; on loading, a cell count
    // other than rows x columns or a separator outside the grid raises the memory exception.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    void OnClone(esCharEx* copy, esFontExchanger* exchanger) override;
    int IsEqual(esObject* other, esStyleSheet* sheet) override;

protected:
    void ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom) override;
    // The separator lines, solid, dashed or dotted.
    void DrawFront(esRender* render, int x, int y, int level, float zoom) override;
    void LoadFront(elfPage* page, elfSubject* subject, int x, int y, int level, float zoom) override;

private:
    // The separator's line as two points in template coordinates.
    void SepLine(int i, POINT& from, POINT& to) const;
    // The pen width that goes with the template's font.
    int SepPenWidth(esFont* font) const;

    std::vector<BYTE> m_seps;
    std::vector<int> m_sepPos;
};

// Kind word bits of the big operator and the function name: the box count in bits 0-2, the
// operator in bits 12-15 (0 for a function's name).
enum : WORD
{
    ES_GIANT_COUNT_MASK = 0x0007,
    ES_GIANT_SHEET_SIZED = 0x0040,
    ES_GIANT_OPERAND = 0x0080,
    ES_GIANT_UPPER = 0x0100,
    ES_GIANT_LOWER = 0x0200,
    ES_GIANT_SIDE_UPPER = 0x0400,
    ES_GIANT_SIDE_LOWER = 0x0800,
    ES_GIANT_CENTRED = 0x0300,
    ES_GIANT_SIDE = 0x0C00,
    ES_GIANT_OPERATOR_MASK = 0xF000,
};

// One row of the operator table: plain-text character, glyph of the extra face, width, slant
// and tuck factors (with the formula option 0x100 on / off) and EML tag (null: none).
struct esGiantOperator
{
    WCHAR text;
    WORD glyph;
    float width[2];
    float slant[2];
    float tuck[2];
    const WCHAR* tag;
};

// Large operator (type 25): sums, products, integrals, big unions and intersections from the
// extra face, with limits above and below or at the side and an operand box last
// (estmplgiant.cpp).
class esTmplGiant : public esTextItem
{
public:
    esTmplGiant() { m_wType = 25; }
    ES_TEXT_IDENTITY(esTmplGiant)

    // The row of operator op (0-15).
    static const esGiantOperator& GetOperator(int op);
    // The glyph drawn for the kind: with the sheet-sized bit and the option, the integrals take
    // their upright forms 0x70 lower.
    static WORD GetGlyph(WORD kind, DWORD options);
    // Glyph ascent, descent and width, slant c and tuck t for the font (of that ascent) at the
    // size factor.
    void GetGlyphMetrics(const esFont* font, int ascent, DWORD options, int& ga, int& gd, int& gw, int& c, int& t) const;
    // The script pull-back and the operator's ascent and descent, read by a script that opens
    // the operand line.
    int GetScriptIndent() const { return -m_nExtraMetric; }
    void GetOwnAscDesc(int& ascent, int& descent) const
    {
        ascent = m_nAscent;
        descent = m_nDescent;
    }

    // The kind's low three bits boxes: upper limit, lower limit, operand.
    void CreateItem(DWORD kind, esFontSheet* sheet) override;
    // Counted from the last box: 0 the operand when there is one.
    esEquBox* GetBox(int index) const override;
    void SetChildSize() override;
    // The EQ field's integral switch: three lines, upper limit, lower limit and operand; the
    // options' low word selects the operator, bit 0x10000 side limits.
    int CreateForMSEQ(esEquBox* box, esFontSheet* sheet, DWORD options) override;
    void ResetExtraFactor(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom) override;
    // The table's tag with "^", "%" or "_" for the limits and "*pos" "R" or "U" where the
    // limits stand otherwise than the operator's usual place; nothing for operators 0xD-0xF.
    ndNode* MakeEml(ndBuff* buff, DWORD flags) override;
    // The operator's character, then the boxes.
    void GetText(zArchive& ar) override;
    // A formula-style change of the operator sizes marks it modified.
    int OnMessage(esMessage* msg, DWORD pass) override;
    // The item's form; on loading, a box count other than the kind's or below the parts it
    // names raises the memory exception; old documents get fresh box style words.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // A big union or intersection with only its operand becomes the character; an empty operand
    // beside limits is dropped.
    esTextLine* Correction(esStyleSheet* sheet, DWORD flags) override;

    // Where the glyph (or a function's name) is drawn, in template coordinates.
    zRect m_rcGlyph;
    // The glyph is drawn this many times the font height.
    float m_fSize = 1.0f;

    // With an operand box its ascent and descent (1), else the glyph's (0).
    int GetObjSize(esCharEx* asker) override;

protected:
    // A size factor from a file, a phrase or a sheet, within bounds: a hostile factor would carry
    // the glyph's metrics past the integer range.
    static float SaneSize(float size);
    void ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom) override;
    // The operator layout with the present size factor.
    void LayoutOperator(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom);
    // The parts the kind names: limits and operand.
    static int NamedBoxes(WORD kind);
};

class esPhrase;

// Function name with limits and an argument (type 24): a name drawn in its own font, or, when
// the kind names an operator, a big operator (estmplfunc.cpp).
class esTmplFunc : public esTmplGiant
{
public:
    esTmplFunc() { m_wType = 24; }
    ES_TEXT_IDENTITY(esTmplFunc)
    // Names are at most 255 code units: their stored count is one byte.
    static constexpr int kMaxName = 255;

    // The name, font and size factor of a dictionary phrase, the kind from its flags word (kind
    // bits 0xF83 and the box count); a lone operator character makes an operator.
    void CreateByPhrase(const esPhrase* phrase, esFontSheet* sheet);
    // The name; longer texts are cut to kMaxName.
    void SetName(const WCHAR* name, int length);
    const WCHAR* GetName() const { return m_name.data(); }
    int GetNameLength() const { return (int)m_name.size(); }
    // Character offsets of the last layout (empty before one and after loading).
    const std::vector<int>& GetOffsets() const { return m_offsets; }
    int GetBaselineOffset() const { return m_nBaseline; }
    // The name's advance positions, width w and ink ascent and descent at the layout scale.
    void MeasureName(eg_gui::GDC* gdc, esFontSheet* sheet, float zoom, int& w, int& ia, int& id);

    int CreateForMSEQ(esEquBox* box, esFontSheet* sheet, DWORD options) override;
    void ResetExtraFactor(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom) override;
    ndNode* MakeEml(ndBuff* buff, DWORD flags) override;
    // The name, then the boxes.
    void GetText(zArchive& ar) override;
    // "name(x)", "pow(name x,e)" or "log(b,x)" where the kind has a calculator form.
    int GetArithmeticType(zwstr& out) const override;
    // The operator's form, then size factor, name length and name; a damaged count raises.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    void OnClone(esCharEx* copy, esFontExchanger* exchanger) override;
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    void CountCharacters(esCharInfo* info, WORD flags) override;
    // The boxes restyled, and the template's font typed from the name's first character.
    void StylizeFonts(esFontTyper* typer, esUndo* undo) override;

protected:
    void ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom) override;
    void DrawFront(esRender* render, int x, int y, int level, float zoom) override;
    void LoadFront(elfPage* page, elfSubject* subject, int x, int y, int level, float zoom) override;

private:
    void LayoutName(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom);
    // Where each name character stands, from the last layout.
    std::vector<POINT> NamePoints(int x, int y) const;

    std::vector<WCHAR> m_name;
    std::vector<int> m_offsets;
    int m_nBaseline = 0;
};

// Horizontal brace (type 26): kind 1 puts the brace and its label above the content, any
// other kind below. Box 0 is the content (style word 16), box 1 the label (style word 19).
class esTmplHorzBrace : public esTextItem
{
public:
    esTmplHorzBrace() { m_wType = 26; }
    ES_TEXT_IDENTITY(esTmplHorzBrace)
    // The braced box and the label box.
    void CreateItem(DWORD kind, esFontSheet* sheet) override;
    void SetChildSize() override;
    // The brace glyphs along the brace rectangle's middle line: one stretched glyph while the
    // rectangle is narrower than twice the extra face's size, else the assembled pieces; flipped
    // below the content.
    void ResetExtraFactor(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom) override;
    // "\obrc" for kind 1, else "\ubrc", the boxes in order.
    ndNode* MakeEml(ndBuff* buff, DWORD flags) override;
    // The item's form; on loading, anything but one or two boxes raises the memory exception (a
    // lone content box lays out with an empty label).
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;

    // The brace rectangle of the last layout, in template coordinates.
    zRect m_rcBrace;

protected:
    void ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom) override;
    // A script beside the brace takes the content's ascent and descent.
    int GetObjSize(esCharEx* asker) override;
};

// Written arithmetic (type 27): a column calculation as taught in school (estmplarith*.cpp).
// The kind word's low four bits count the boxes; bits 4-7 name the calculation (ES_ARITH_*).
// Boxes by kind: 1-3 the operands, then the result (partial products, then the product); 4 the
// divisor, the quotient, the dividend with the working lines; 5 the dividend with the working
// lines, the divisor, the quotient; 6 the numbers halved, the remainders; 7 the divisors, the
// numbers. Layout aligns the digits in columns and keeps the rules, the division bracket and
// the step brackets as point pairs; the points are layout's, never stored.
enum : int
{
    ES_ARITH_ADD = 1,
    ES_ARITH_SUB = 2,
    ES_ARITH_MUL = 3,
    ES_ARITH_DIV = 4,
    ES_ARITH_DIV2 = 5,
    ES_ARITH_BINARY = 6,
    ES_ARITH_SHORTDIV = 7,
};

class esTmplArith : public esTextItem
{
public:
    esTmplArith() { m_wType = 27; }
    ES_TEXT_IDENTITY(esTmplArith)

    // The calculation named by bits 4-7.
    int GetArithKind() const { return (m_wStyle >> 4) & 0x0F; }
    // Operands longer than this are refused: a written calculation of them is no longer read.
    static const int kMaxOperand = 1000;

    // As many boxes as the kind's low four bits, style word 16, then their sizes and fonts.
    void CreateItem(DWORD kind, esFontSheet* sheet) override;
    // Line gap 100; style word 24 for kinds 1-3, 40 for kind 7, 8 for the others.
    void SetChildSize() override;
    // A new template of the kind with the whole calculation of the operands written into it.
    // Options: 4 gives every decimal point a bold font, 1 or 8 a box around every digit (1
    // keeping the digit) and twice the line gap. The generator's answer (see GenerateSteps).
    int CreateFromOperands(DWORD kind, esFontSheet* sheet, const std::vector<zwstr>& operands, DWORD options);
    // Writes the calculation into the boxes: 1 when written, or for a kind it does not generate
    // (binary, short division); 0 with the boxes untouched for fewer than two operands, an
    // operand that is not digits with at most one point or is longer than kMaxOperand, a
    // multiplier without a digit, or a divisor without a non-zero digit (the division would
    // never end).
    int GenerateSteps(esFontSheet* sheet, const std::vector<zwstr>& operands);

    // "\add", "\sub", "\mul", "\div", "\fdiv", "\bin" or "\sdiv" with the boxes in order.
    ndNode* MakeEml(ndBuff* buff, DWORD flags) override;
    // The item's form; on loading, a box count other than the kind's (two for 1-3, 6 and 7,
    // three for 4 and 5) raises the memory exception.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // A short division needs a reader of version 0x02000533 or later.
    void CollectStyles(esStyleSheet* sheet) const override;
    void CollectStyles(esStyleSheet* sheet, WORD flags) const override;

    // The rule points of the last layout (pairs, triples for binary conversion).
    const std::vector<zPoint>& GetPoints() const { return m_points; }
    int GetPointCount() const { return (int)m_points.size(); }

protected:
    void ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom) override;
    void ResetExtraFactor(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom) override;
    void DrawFront(esRender* render, int x, int y, int level, float zoom) override;
    void LoadFront(elfPage* page, elfSubject* subject, int x, int y, int level, float zoom) override;

private:
    void AlignColumns(int f);
    void AlignBoxColumns(int f, int first, int last, int wide);
    void AlignRows(int gap, std::vector<int>& tops, std::vector<int>& bottoms);
    void LayoutColumns(int f);
    void LayoutLongDivision(int f);
    void LayoutDivision2(int f);
    void LayoutBinary(esFontSheet* sheet, int f);
    void LayoutShortDivision(int f);
    // A box's line gap at the layout's zoom.
    int LineGap(const esEquBox* b) const;

    std::vector<zPoint> m_points;
    float m_fLayoutZoom = 1.0f;
};

// Tree diagram (type 28).
class esTmplTree : public esTextItem
{
public:
    esTmplTree() { m_wType = 28; }
    ES_TEXT_IDENTITY(esTmplTree)

    // The kind's low four bits boxes: one box of stacked items (type 0x1000), or the root box
    // above the box of side-by-side children (0x2000), with their line gaps.
    void CreateItem(DWORD kind, esFontSheet* sheet) override;
    // The braces of the brace forms (0x0200); the fan of form F's connectors as strokes.
    void ResetExtraFactor(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom) override;
    // "\tree", the boxes in order.
    ndNode* MakeEml(ndBuff* buff, DWORD flags) override;
    // The base format, then the reserved DWORD (absent in files older than 0x0109092D).
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;

    // Segments of the last layout, two points each, in template coordinates; those from the
    // plain count on end in an arrow head.
    const std::vector<POINT>& GetPoints() const { return m_points; }
    int GetPlainCount() const { return m_nPlain; }
    // The ink of the boxes' lines from the last layout (empty until laid out).
    const esTxtRgionList& GetRegions() const { return m_regions; }
    // Laid out, the line whose ink lies nearest the point takes the caret, whichever box holds
    // it; otherwise as every template.
    void HitTestCaretPos(zPoint point, esCaret* caret) override;

    // Every line's ink from the last layout, moved into the holder line (the body's left at x,
    // the template's top at its ascent above the holder's baseline); 0 without ink.
    int GetRgnInfo(esRgnBuffer* buffer, const esEQLine* holder, int x) const override;
    // The line's ink rectangles at (x, y + its ascent): the selection fill when selected, else
    // the translucent node highlight; 0 without ink for that line.
    int DrawRgns(esRender* render, const esEQLine* line, int x, int y, int selected, int mode) const override;

    DWORD m_dwReserved = 0;

protected:
    void ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom) override;
    // The segments of the line and fan forms; the brace forms draw their decoration.
    void DrawFront(esRender* render, int x, int y, int level, float zoom) override;
    void LoadFront(elfPage* page, elfSubject* subject, int x, int y, int level, float zoom) override;

private:
    void LayoutLines(int fh, int pad);
    void LayoutFan(int fh, int pad);
    void LayoutBrace(int fh, int pad);
    // The two-box forms; x values of the link points as the forms name them.
    void LayoutRootLines(int fh, int xr, int xa, int xb, int xc);
    void LayoutRootFan(int fh, int xr, int xa, int xb);
    void LayoutRootBrace(int fh, int xr, int xa, int xb);
    // Form E's and F's connectors between consecutive root lines, at x, e clear of each line.
    void AddRootConnectors(int x, int e);
    void AddSegment(int x0, int y0, int x1, int y1);
    // The box still holding the node's line, with that line; null when none does (the line
    // was removed since the layout).
    const esEquBox* HolderOf(const esTxtRgionNode* node, const esEQLine** line) const;

    std::vector<POINT> m_points;
    int m_nPlain = 0;
    // The children's link x within their box, found by the layout for its forms.
    std::vector<int> m_childX;
    // Refilled by every layout; its lines are only compared with the boxes' own.
    esTxtRgionList m_regions;
};

// Chemistry and mapping diagrams (type 29): the top four bits of the kind word choose the kind;
// its parameters are 16-bit cell words beside the boxes that hold the editable symbols. Laid out
// and drawn so far: the structural formula with straight bonds.
class esTmplChem : public esTextItem
{
public:
    esTmplChem() { m_wType = 29; }
    ES_TEXT_IDENTITY(esTmplChem)

    // Builds the kind the request names (top four bits; low four bits n) from the data words;
    // 0 when the data describe no valid diagram (the caller discards the template).
    int CreateFromData(DWORD request, const WORD* data, esFontSheet* sheet);
    // The editor's formula insertion: only the transfer and atomic kinds, their boxes made from
    // the kind word alone.
    void CreateItem(DWORD kind, esFontSheet* sheet) override;
    const std::vector<WORD>& GetCells() const { return m_cells; }
    // Drawing records of the last layout, in template coordinates before the shifts: two points
    // a bond stroke (structure), one point a mark (electron-dot), the circle's corner and four
    // Bezier points an arc (atomic), four points an arrow (transfer), a header (shape and dash
    // in x, 2 in y) and two points a frame or link line (mapping), two points a bond stub, its
    // outer end first (benzene).
    const std::vector<POINT>& GetRecords() const { return m_records; }
    int GetShiftX() const { return m_nShiftX; }
    int GetShiftY() const { return m_nShift; }
    int GetExtra() const { return m_nExtra; }

    // The base format, a 16-bit cell count and the cell words. Loaded cells must fit the kind
    // (structure cells within the grid, as many atom, dot-box, substituent or set boxes as
    // boxes, the count within the block); otherwise the memory exception, no boxes kept.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    void OnClone(esCharEx* copy, esFontExchanger* exchanger) override;
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    // The kind's tag (\ccs, \ph with its glyph's form, \cet, \cas, \ces or \map) with the
    // boxes and the kind's parameters.
    ndNode* MakeEml(ndBuff* buff, DWORD flags) override;

protected:
    void ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom) override;
    void DrawExtra(esRender* render, int x, int y, int level, float zoom) override;
    // The same shapes into the show's scene, with a pen of the font's colour and width.
    void LoadExtra(elfPage* page, elfSubject* subject, int x, int y, int level, float zoom) override;

private:
    int BuildStructure(DWORD request, const WORD* data);
    // Whether the cells suit the kind word and the boxes (see Serialize).
    bool CellsFitKind() const;
    void LayoutStructure(esFontSheet* sheet, float zoom);
    void LayoutDots(esFontSheet* sheet, float zoom);
    void LayoutAtomic(esFontSheet* sheet, float zoom);
    void LayoutTransfer(esFontSheet* sheet, float zoom);
    void LayoutMapping(esFontSheet* sheet, float zoom);
    void LayoutBenzene(esFontSheet* sheet, float zoom);
    void DrawDots(esRender* render, esFont* font, int x, int y);
    void DrawAtomic(esRender* render, esFont* font, int x, int y);
    void DrawTransfer(esRender* render, esFont* font, int x, int y);
    void DrawMapping(esRender* render, esFont* font, int x, int y);
    void DrawBenzene(esRender* render, esFont* font, int x, int y);
    void LoadDots(elfPage* page, elfSubject* subject, esFont* font, int x, int y);
    void LoadAtomic(elfPage* page, elfSubject* subject, esFont* font, int x, int y);
    void LoadTransfer(elfPage* page, elfSubject* subject, esFont* font, int x, int y);
    void LoadMapping(elfPage* page, elfSubject* subject, esFont* font, int x, int y);
    void LoadBenzene(elfPage* page, elfSubject* subject, esFont* font, int x, int y);

    std::vector<WORD> m_cells;
    std::vector<POINT> m_records;
    // Structure: the strokes of each bond cell that has any, in cell order (the scene takes one
    // path a cell).
    std::vector<int> m_bondStrokes;
    int m_nShift = 0;
    int m_nShiftX = 0;
    int m_nExtra = 0;
};

// Pinyin over characters (type 30).
class esTmplPinYin : public esTextItem
{
public:
    esTmplPinYin() { m_wType = 30; }
    ES_TEXT_IDENTITY(esTmplPinYin)

    // Undo code of a form change: the old form word.
    static const WORD kUndoForm = 24577;

    // Stands for character in font: form, character and font, and one box (style word 16) whose
    // line takes pinyinFont as its own font and, when given, the reading in it.
    void Init(WCHAR character, WORD font, const WCHAR* pinyin, WORD pinyinFont, WORD form);
    // A new form, the old one recorded in the open history; the box is laid out again. Nothing
    // when the form is unchanged.
    void SetStyle(WORD form);
    WCHAR GetCharacter() const { return m_wChar; }

    void SetChildSize() override;
    // The base format, then the character; a loaded box drops the low three bits of its style.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    void OnClone(esCharEx* copy, esFontExchanger* exchanger) override;
    void Undo(WORD code, zArchive& out, zArchive& in) override;
    // The character, then the reading.
    void GetText(zArchive& ar) override;
    // Only a point no lower than the reading's box reaches the box; the character takes no caret.
    void HitTestCaretPos(zPoint point, esCaret* caret) override;
    // With answers hidden, forms 4, 5 and 8 leave the reading's box out.
    void Draw(esRender* render, esDrawInfo* info, int x, int y, int level, float zoom) override;
    void Load(elfPage* page, elfSubject* subject, int x, int y, int level, float zoom) override;
    // The bracket glyphs of forms 5 and 6; none for the others.
    void ResetExtraFactor(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom) override;
    // "\py" with "*zh"; neighbours of the same form and font with plain readings merge into one.
    ndNode* MakeEml(ndBuff* buff, DWORD flags) override;
    // The box's single line when it holds only letters (no digit, space, ASCII punctuation,
    // control character or object); null otherwise.
    esTextLine* GetPlainPinyinLine() const;

    // Where the character is drawn from, beside its layout place (0 after every layout).
    int m_nCharX = 0;

protected:
    void ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom) override;
    // The writing grid of forms 1, 4, 8 and 9.
    void DrawExtra(esRender* render, int x, int y, int level, float zoom) override;
    void LoadExtra(elfPage* page, elfSubject* subject, int x, int y, int level, float zoom) override;
    // The decoration, then the character (none in forms 7, 8 and 9).
    void DrawFront(esRender* render, int x, int y, int level, float zoom) override;
    void LoadFront(elfPage* page, elfSubject* subject, int x, int y, int level, float zoom) override;

private:
    // Lays the box out on its shown form; r the scale its layout answers.
    float LayoutBox(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom);
    // The x shift after a neighbouring pinyin template of the forms above the character.
    int GapAfterNeighbour(int f, int w, int p) const;
    int CharWidth(eg_gui::GDC* gdc, esFontSheet* sheet, esFont* font) const;
    esFont* TemplateFont(esStyleSheet* sheet, float zoom) const;
    // Form 8's character, 2.5 times the font, centred in the square around (cx, bottom - d).
    void DrawLargeCharacter(esRender* render, int cx, int bottom, int d, float zoom);

    WCHAR m_wChar = 0;
};

// Boxed text (type 48).
class esTmplBox : public esTextItem
{
public:
    esTmplBox() : m_wBoxStyle(0xFFFF) { m_wType = 48; }
    // Old files wrote a framed box as a bracket template whose kind word has all of 0x7000: the
    // box takes the bracket's kind (its sides, all four when none is named), font, first box,
    // undo identifier and place; the bracket keeps no boxes.
    esTmplBox(esStyleSheet* sheet, esTmplBrace* old);
    ES_TEXT_IDENTITY(esTmplBox)

    // Undo code of a change of the box style: the old index.
    static const WORD kUndoBoxStyle = 24833;
    // Message sent when the visibility of embedded answers is switched.
    static const UINT kMsgAnswerShown = 273;

    // One box, the kind's sides or all four bits (a box style of the sheet).
    void CreateItem(DWORD kind, esFontSheet* sheet) override;
    // The EQ field's box switch (options' top four bits 10): the source's lines in one box, the
    // sides from bits 16-19 of the options.
    int CreateForMSEQ(esEquBox* box, esFontSheet* sheet, DWORD options) override;
    // Style word 24, line gap 400.
    void SetChildSize() override;
    // A kind with all four side bits becomes a new box style of the sheet (its line form in the
    // low four bits, wide margins with 0x8000), and the kind 0.
    void ConvertKindToStyle(esStyleSheet* sheet);
    // The present sides of a style-less frame as polylines, walking left, top, right, bottom:
    // all four give one closed polyline of five points.
    static void TraceSides(WORD sides, const zRect& rect, const std::function<void(const POINT*, int)>& fn);
    // 0 for an answer box whose answers are hidden, else 1.
    int IsAnswerShown(esStyleSheet* sheet);
    // Empties an answer box; 0 for other boxes.
    int ClearAnswer(esCaretKeeper* keeper);
    // The frame rectangle of the last layout, in template coordinates.
    const zRect& GetFrameRect() const { return m_rcFrame; }

    // An answer box whose answers are hidden draws only its frame.
    void Draw(esRender* render, esDrawInfo* info, int x, int y, int level, float zoom) override;
    // The frame, then the content; a hidden answer box is left out of the slideshow.
    void Load(elfPage* page, elfSubject* subject, int x, int y, int level, float zoom) override;
    // "[", the box text, "]".
    void GetText(zArchive& ar) override;
    // "\box" with the box, and "*sty" with the style index unless it is 0.
    ndNode* MakeEml(ndBuff* buff, DWORD flags) override;
    // A switch of the answers' visibility marks an answer box modified.
    int OnMessage(esMessage* msg, DWORD pass) override;
    void Undo(WORD code, zArchive& out, zArchive& in) override;
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    void OnClone(esCharEx* copy, esFontExchanger* exchanger) override;
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    void CollectStyles(esStyleSheet* sheet, WORD flags) const override;
    using esTextItem::CollectStyles;
    // With a box style only the font's colour and kind parts (0x70000010) reach the content.
    void ModifyFonts(const esFont* font, DWORD mask, DWORD flags, esFontSheet* sheet, esUndo* undo) override;
    // The item's form, then the style index; old documents' frame settings become a box style.
    // Anything but one box raises the memory exception.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;

    // The property bag of group 0x6100 (estmplbox_prop.cpp): with a box style its items, the
    // answer and show bits and the style index; mode 4 with kind 0 adds the content's font and
    // the box's style word.
    void LoadProp(esPropManager* manager, DWORD mode) override;
    // A changed style becomes a (new or equal) entry of the sheet's box list; the bits, the
    // content's font and the box's style word follow their items, recorded in the open history.
    void SaveProp(esPropManager* manager, DWORD mode) override;
    // A new empty box (kind 0, font 0) from the bag the dialog filled.
    void CreateFromProps(esPropManager* manager);
    // Applies the bag to a box of the style or of a similar one, only with an open history; 1
    // when it did.
    int ApplyBoxStyle(esPropManager* manager, WORD styleIndex);
    // Gives the content the template's font when it holds text.
    void OnCreate(esStyleSheet* sheet) override;

    // The box style in the sheet's box-style list; 0xFFFF for none.
    WORD m_wBoxStyle;

protected:
    void ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom) override;
    void DrawExtra(esRender* render, int x, int y, int level, float zoom) override;
    void LoadExtra(elfPage* page, elfSubject* subject, int x, int y, int level, float zoom) override;

private:
    // The style of the index in the sheet; null for none or an index beyond the list.
    const esBoxStyle* GetBoxStyle(esStyleSheet* sheet) const;
    // The sheet the template belongs to (through its font sheet when it has one).
    esStyleSheet* OwnSheet(esFontSheet* sheet) const;
    void DrawFrame(esRender* render, esFont* font, const zRect& rect);
    void LoadFrame(elfPage* page, elfSubject* subject, esFont* font, const zRect& rect);
    // Reads the frame of documents before 0x0200012F into a box style.
    void LoadOldFrame(zArchive& ar, esStyleSheet* sheet);

    zRect m_rcFrame;
};
