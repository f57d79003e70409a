#pragma once
// The line of every equation box (esEQLine): a text line with a place in its box (x, y) and its
// own vertical metrics, laid out as one run of glyphs and objects without wrapping. Besides its
// metrics it gives the alignment services boxes and templates need: horizontal alignment,
// tab-separated segments aligned into columns, blank- or operator-separated blocks aligned into
// columns, alignment points (decimal point, relation sign) and the apostrophe rules of typed
// formulas.
//
// The per-character layout records (m_pPos, length + 1 of them, the last holding the line width
// as its x) belong to the line's layout; every alignment routine reads and moves them and keeps
// the width in step. A line without records (never laid out) is aligned as an empty one.
//
// Like every line it is not copyable by value: content is copied with CopyFrom, which also
// takes the five metrics.
#include "base/zarray.h"
#include "base/zsystem.h"
#include "document/text/estextline.h"

class esCaret;
class esDrawInfo;
class esFontSheet;
class esRender;
class esRgnBuffer;
class elfPage;
class elfSubject;
class mtArchive;
class mtMtefReader;
namespace eg_gui
{
class GDC;
}
class esFontExchanger;
class esParaRow;
class esPhrase;

// One block of a line for column arithmetic: its first and last character and the widths of its
// first character and of the rest.
struct ESBLOCK
{
    int first;
    int last;
    int w1;
    int w2;
};

// Arrangement codes of lines and boxes.
enum : int
{
    ES_ALIGN_CENTER = 16,
    ES_ALIGN_RIGHT = 32,
    ES_ALIGN_RELATION = 48,
    ES_ALIGN_DECIMAL = 64,
};

// m_wState bits that mark tab-aligned segments.
const WORD ES_TS_TAB_BLOCKS = 0x30;

class esEQLine : public esTextLine
{
public:
    esEQLine();
    ES_TEXT_IDENTITY(esEQLine)

    // Held at the range's ends: a damaged file can give a line or box any extents.
    int Height() const { return zHoldL((long long)m_nAscent + m_nDescent); }
    void GetLineRect(RECT* rc) const;
    void OffXY(int& x, int& y) const
    {
        x += m_nX;
        y += m_nY;
    }
    // The x of character i from the line start (the width at the end); 0 without layout.
    int CharX(int i) const;

    // A new empty line with this line's font and extra height; the caller owns it.
    esTextLine* MakeNew() override;
    // In an equation or formula box: a new line with this line's font appended to the box.
    esEQLine* MakeNewLine();
    // The same characters.
    int operator==(const zwstr& text) const;
    // Copies the line and its five metrics.
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;

    // Lays the line out in a mode (bit 0 or 1: formula slot metrics for an empty line; bit 1:
    // the lower ascent floor): the layout records, ascent, descent and width. Clears the
    // modified marks.
    void RecalcLayout(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float scale, WORD mode);

    // ------------------------------------------------ alignment
    void HorzAlignment(int arrangement, int width);
    int GetAlignPos(int arrangement) const;
    // Widens the shared column table (x, first width, tab flag) with this line's segments.
    void GetBlockSizeByTab(zArray<tag_ZABC>& columns) const;
    void AlignToTab(int arrangement, zArray<tag_ZABC>& columns, int right);
    // Splits the line into blocks for column arithmetic; counts.x, .w and .y count leading blanks,
    // trailing blanks and (at the end) the blocks.
    void GetBlockInfo(tag_ZABC& counts, zArray<ESBLOCK>* blocks, const WCHAR* separators, int minWidth);
    void AlignBlocks(UINT column, zArray<tag_ZABC>& columns, zArray<ESBLOCK>& blocks, int emptyWidth, int gap);
    // The extra gap this line asks after previous when they stand side by side: 0.18 of the
    // previous line's font height where the classes of the characters that meet ask for an
    // automatic space and the layout options allow it, else 0.
    int GetHorzSpacing(esText* previous, esFontSheet* sheet, float scale);
    // How far the line reaches above / below the given ascent / descent.
    int GetTopOver(int ascent) const;
    int GetBottomOver(int descent) const;

    // ------------------------------------------------ cells (eseqline_cells.cpp)
    // Every character is a cell of its own: 16 for printing characters and inline objects,
    // 4096 for tab, 0 for the rest.
    static int GetCharClass(WCHAR c);
    static int IsSegmentBreak(int, int) { return 1; }
    // Column-aligned equations. Measuring (place 0): each cell after the leading spaces widens
    // its column in sizes (from column on), appending new columns. Placing: sizes holds the
    // columns' right edges and the cells are moved to end on them. The number of leading spaces.
    int GetSegmentSizes(int column, zArray<int>& sizes, int place);
    // Vertical arithmetic on a fixed grid. Measuring raises the cell and decimal-point widths;
    // placing centres each cell in its grid cell and tucks a decimal point into the right part
    // of the cell before it. The leading blanks are added to blanks in both modes.
    void ViertAlign(int& blanks, int& cellWidth, int& pointWidth, int place);
    // Where the first cell was moved from when placing columns.
    int m_nLeadOffset = 0;

    // ------------------------------------------------ caret
    // Places the caret at the character boundary nearest the point (line coordinates), unless
    // a formula under the point holds a nearer place; keeps the caret's best distance.
    void SetCaret(zPoint point, esCaret* caret);
    // Up (38) or down (40) out of the line: the neighbouring line, else the template around the
    // box; the point is in line coordinates. 1 when handled here.
    int CaretVertMove(zPoint point, esCaret* caret, UINT key);

    // ------------------------------------------------ drawing and scene (eseqline_draw.cpp)
    // The line at the box origin (x, y): its characters, then in an edit pass the highlight of
    // the line being edited and the composition marks; an empty slot of an equation box is
    // outlined in edit display.
    void Draw(esRender* render, esDrawInfo* info, int x, int y, int mode, float scale);
    // The characters and objects of the line with the line's left edge at x.
    void DrawLine(esRender* render, esDrawInfo* info, int x, int y, int mode, float scale);
    // The scene forms of Draw and DrawLine, on the page's style sheet.
    void Load(elfPage* page, elfSubject* subject, int x, int y, int mode, float scale);
    void LoadLine(elfPage* page, elfSubject* subject, int x, int y, int mode, float scale);
    // Outline entries and selection (eseqline_drawex.cpp, eseqline_selstate.cpp): the line cut
    // at maxWidth (0 or less: the line width) and ended with "..." when it does not fit; the
    // selection rectangle of a range of this line, in the second colour with mode 1.
    void DrawEx(esRender* render, int x, int y, int maxWidth);
    void DrawSelState(esRender* render, int x, int y, const eRange& range, int mode);
    // A line of a tree template that keeps its ink: the tree fills that ink for the line at its
    // origin (x, y), as the selection in mode when selected, else as the edited node; 0 otherwise.
    int DrawnByTree(esRender* render, int x, int y, int selected, int mode) const;
    const tag_ZABC* GetLayoutRecords() const override
    {
        return m_pPos && m_nPosCount > m_nLength ? m_pPos : nullptr;
    }

    // ------------------------------------------------ link points and ink (eseqline_link.cpp)
    // Where a connecting line meets the line (flags: 2 the end, 4 on the characters, 8 the
    // bottom, 0x20 a tree node decides), offset by (x, y).
    POINT GetLinkPoint(int x, int y, esFontSheet* sheet, int flags, float scale) const;
    // Where a vertical connector meets the first character.
    void GetVertLinkPos(int& left, int& right, int& ascent, int& descent, esFontSheet* sheet, float scale) const;
    // Adds the line's ink rectangles (line coordinates) to the buffer: tree templates the ink of
    // their own lines, the other characters one rectangle within the line's ascent and descent.
    void GetRgnInfo(esRgnBuffer* buffer, esFontSheet* sheet, float scale) const;

    // ------------------------------------------------ MathType (eseqline_mtef.cpp)
    // Reads the records of one line up to its end record: characters, templates, matrices,
    // embellishments and the records the reader handles; a pile ends the line and is read by
    // the box. The line's base font becomes the sheet's active font. 0 on a damaged or
    // unsupported record, with what was read so far left in the line.
    int mtReadMTEF(mtArchive& ar, esFontSheet* sheet, mtMtefReader* reader);
    // One record of the line by its tag; the reader takes the records that are not structure.
    int mtRecPro(BYTE tag, BYTE options, mtArchive& ar, esFontSheet* sheet, mtMtefReader* reader);
    int mtReadChar(mtArchive& ar, esFontSheet* sheet, mtMtefReader* reader, BYTE options);
    // A template appended to the line, reading its own slots.
    int mtReadTmpl(mtArchive& ar, esFontSheet* sheet, mtMtefReader* reader, BYTE options);
    // A matrix appended to the line, reading its head and cells.
    int mtReadMatrix(mtArchive& ar, esFontSheet* sheet, mtMtefReader* reader, BYTE options);
    // Negation, primes and accents on the last character.
    int mtReadEmbells(mtArchive& ar, esFontSheet* sheet, mtMtefReader* reader, BYTE options);
    // Appends the characters old versions hold back by style.
    void ReadStockChars(mtArchive& ar, mtMtefReader* reader);

    // ------------------------------------------------ rows, selection and phrases (eseqline_rows.cpp)
    // The laid-out row of the paragraph that holds this line's formula; null when no paragraph
    // encloses the line.
    esParaRow* GetRow(const ePos& pos) const;
    // Whether the point (column coordinates) lies on the part [a, b) of the line, in the column
    // numbered column; 0 for an empty range or another column.
    int PtInSel(const ePos& a, const ePos& b, zPoint point, int column) const;
    // The line becomes the phrase's text, each character in the font the sheet builds for the
    // phrase; an empty phrase or one above 127 characters gives "#INVALIDATE#".
    void Create(esPhrase* phrase, esFontSheet* sheet);

    // ------------------------------------------------ editing
    // Appends typed formula text: digits upright, apostrophes as primes, every other character
    // in the font the sheet makes for it.
    void AppendString(const WCHAR* text, int count, esFontSheet* sheet, WORD font);
    // Character index (32 or above) becomes a box template, holding the character when keepChar
    // is set; 0 when nothing changed.
    int SetBoxChar(int index, esFontSheet* sheet, int keepChar);
    // The content becomes the sample text, characters above 127 in wideFont, others in asciiFont.
    void ResetSampleText(const WCHAR* text, int count, WORD asciiFont, WORD wideFont);

    // Layout results, in logical units: the place in the box and the vertical metrics.
    int m_nX;
    int m_nY;
    int m_nAscent;
    int m_nDescent;
    int m_nWidth;

protected:
    // Places the characters (stale inline objects laid out first) and takes the width and the
    // largest ascent and descent of their fonts and objects.
    void MeasureChars(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float scale, WORD mode);
    // Fresh zeroed layout records for the current length (length + 1 of them).
    tag_ZABC* AllocPositions();
    // Moves characters [a, b) (and the end record when b is the length) by dx.
    void ShiftChars(int a, int b, int dx);
    // Sets the width from the last character's end and copies it into the end record.
    void FinishWidth();
    // The width of character i (0 without layout).
    int CharW(int i) const;
    void SetCharW(int i, int w);
    // The inline object that comes first, blanks and controls skipped (a line break ends the
    // search); null when a character comes first.
    const esCharEx* LeadingObject() const;
    // The laid-out width of characters [a, b).
    int SpanW(int a, int b) const;

    // The records m_pPos holds; edits of the text do not follow them, so every reader checks
    // the count against the length.
    int m_nPosCount;
};
