#pragma once
// One row of a paragraph (esParaRow): the characters [first, end) of the paragraph's text placed
// at a height in a column, with its metrics, its free space and its horizontal alignment.
//
// Alignment never moves characters in a copy: it edits the paragraph's per-character layout
// records in place (x offset, extra width, advance word with its flag bits) and remembers in the
// row flags 0x1 to 0x8, the alignment shift, the justification gap and the saved first-character
// record what it did, so that CancelHorzAlign undoes it exactly before the records are measured
// again. Aligning twice equals aligning once, since alignment first undoes the last one.
//
// Per-character word 3: bits 0-23 advance (or pending width), bit 24 stretch mark (in the saved
// record: swapped in), bit 25 segment boundary, bit 26 pending-width tab, bits 27-28 tab kind
// (0 default step, 1 tab stop, 2 column, 3 right margin), bit 29 justification space follows.
#include <windows.h>
#include "base/znocopy.h"
#include "document/layout/esrow.h"
#include "document/text/epos.h"
#include "document/text/erange.h"
#include "document/text/estext.h"

class esCaret;
class esConner;
class esDrawInfo;
class esMainColumn;
class esRender;
class esStyleSheet;
class elfPage;
class esRole;
class elfSubject;
class esTableRow;
namespace eg_gui
{
class GDC;
}

class esParaRow : public esBaseParaRow
{
public:
    // Row flags.
    enum : DWORD
    {
        ROW_SHIFTED = 0x1,
        ROW_RTAB_WIDENED = 0x2,
        ROW_JUSTIFIED = 0x4,
        ROW_TAB_ABSORBED = 0x8,
        ROW_ALIGN_MASK = 0xF,
        ROW_DEFAULT_TABS = 0x100,
        ROW_RIGHT_TAB = 0x200,
        ROW_CHOICES = 0x400,
        ROW_NO_ALIGN = 0x800,
        ROW_PARA_END = 0x1000,
        ROW_PARA_END_8192 = 0x2000,
        ROW_PARA_END_4096 = 0x4000,
        ROW_LINE_BREAK = 0x8000,
        ROW_CUT_SHORT = 0x10000,
        ROW_EDGE_ALIGNED = 0x8000000,
        ROW_WHOLE_PARA = 0x80000000,
    };
    // Bits of the third per-character word.
    enum : DWORD
    {
        CHR_WIDTH = 0xFFFFFF,
        CHR_STRETCH = 1u << 24,
        CHR_SEGMENT = 1u << 25,
        CHR_PENDING = 1u << 26,
        CHR_TABKIND_SHIFT = 27,
        CHR_GAP = 1u << 29,
    };

    // End index = last + 1 cut to the paragraph's length; rectangle (0, -ascent, max(width,
    // 100), descent); baseline offset ascent; free space -1.
    esParaRow(esPara* para, int first, int last, int width, int ascent, int descent, int textAscent,
              int textDescent);
    // Owns the saved first-character record.
    ~esParaRow() override;
    Z_NO_COPY(esParaRow);

    ES_TEXT_IDENTITY(esParaRow)

    // x += rectangle left - x(first); y += rectangle top.
    void OffXY(int& x, int& y) override;
    // Every bookmark (code 4) of the row takes its place on the page from where the row stands.
    void PlaceBookMarks(esStyleSheet* sheet);
    // Nothing for a hidden paragraph or one the scene's sheet hides; else the ruled line of the
    // paragraph's block style over the line slot, then LoadContent (esparow_scene.cpp).
    void Load(elfPage* page, elfSubject* subject, int x, int y) override;
    int GetAscent() const override { return m_nBaseline; }
    int GetDescent() const override { return height() - m_nBaseline; }

    // ------------------------------------------------ layout protocol
    // Top, baseline and bottom, also for the following rows of the paragraph on the same line.
    void SetPosition(int top, int baseline, int bottom);
    void AdjustBottom(int bottom);
    int SetBottomH(int h) { return m_nBottomH = h; }
    // Moves the row so that its content left is x and its top y (rectangle and content slot
    // together), unlinked from its column and its paragraph: the paragraph's former next row.
    esBaseParaRow* ResetPosition(int x, int y);
    // The table row whose column holds this row; null outside a table or without a column.
    esTableRow* GetParentTableRow() const;
    // Stores the content slot and line span (at least 0); alignment state cleared, free space -1.
    void OnFinishLayout(int contentLeft, int contentRight, int lineSpan);
    void OnFinishLayout() { OnFinishLayout(m_nContentLeft, m_nContentRight, m_nLineSpan); }
    // Computes the free space and, with realign set, applies the alignment.
    void OnCompleteRow(esStyleSheet* sheet, int realign);
    // Back to the content slot for a quick relayout: alignment state and the saved record gone.
    void OnPreRelayout();
    void RestoreCharPosition();
    void SetAsInvisible();
    // Settles pending default-step tabs with the running shift; the new running shift.
    int ExpandTabs(int shift);

    int IsFreshest() const { return m_nFreeSpace == -1; }
    int IsDropcapRow() const { return (m_dwFlags & ES_ROW_DROPCAP) ? 1 : 0; }
    UINT GetLineNumber() const { return m_nLineNumber; }
    void SetLineNumber(UINT n) { m_nLineNumber = n; }
    int GetSpacing() const { return m_nContentRight - m_nContentLeft; }
    int GetOffetX() const { return m_rcRow.left - m_nContentLeft; }
    int GetMaxWidth() const;
    int left(int x) const { return x + m_nContentRight - m_nLineSpan; }
    int right(int x) const { return x + m_nContentRight; }

    // ------------------------------------------------ alignment
    void ResetHorzAlign(esStyleSheet* sheet);
    void CancelHorzAlign();
    void AlignForRightTab(int tabIndex, int align, int free);
    void AlignForCenterOrEnd(int align, int free);
    void InsertLeadings(int align, int free);
    void RemoveLeadings();
    void AppendOffsetX(int dx);
    // The last right-margin tab of a row with flag 0x200, else -1.
    int GetRTabPos() const;
    // Keeps the first character's full glyph width w while aligned: its saved record gets x(first)
    // + advance(first) - w and width w. The composer measures w.
    void SaveFirstCharWidth(int w);
    // The first-character rule: any saved record goes; a first character marked as row-start
    // punctuation keeps its full advance, measured through the sheet on dc.
    void NotZipFirstFunc(esStyleSheet* sheet, eg_gui::GDC* dc);

    // ------------------------------------------------ quick relayout
    // 1 when the composer's pending line, its tabs sized in the content slot, fits the slot.
    int PlaceToLine(esConner* conner);
    // Hands the composer the row's four metrics; answers the part of the line slot left of the
    // content (line span + content left - content right).
    int OnRelayout(esConner* conner);

    // ------------------------------------------------ positions
    ePos pos1(int bulletAware) const;
    ePos pos2(int paraAware) const;
    eRange range() const;
    INT64 GetPosValue1() const { return pos1(1).Value(); }
    INT64 GetPosValue2() const { return pos2(1).Value(); }
    int InRow(const ePos& pos) const;
    int IsContain(int index) const;
    int normalPos(int index) const;
    int idx2() const;
    // The paragraph when it lets this row be separated from its neighbours, else null.
    esPara* IsSeparable(esStyleSheet* sheet) const;

    // ------------------------------------------------ geometry (esparow_geom.cpp)
    // Column coordinates unless said otherwise; x(i) is record i's x offset.
    // x += rectangle left + x(min(i, last index)) - x(first); y += rectangle top.
    void OffXY_Ex(int& x, int& y, int i) const;
    // The x of a position; a row ending in a break mark adds breakExtra behind its end.
    int GetXPos(const ePos& pos, int breakExtra) const;
    // From the range's start to its end, over the row's height (break marks 200 wide).
    zRect GetRect(const eRange& range) const;
    // The text's own band: the rectangle without what taller objects added above and below.
    zRect GetContentRect() const;
    // Per axis the distance from the point to the content slot, 0 inside.
    zSize GetVertOffset(zPoint pt) override;
    // The baseline's offset from the top by the paragraph's vertical alignment.
    int GetLineAsc() const;
    // The page rectangle of the character at a position; the main column, null without one.
    esMainColumn* GetChrRect(const ePos& pos, RECT* rect) const;
    // The rectangle in page coordinates; the main column, null without a column.
    esMainColumn* GetRectOnPage(zRect& rect, int) const;
    // The page area to repaint for the row, 800 wider on every side; null without a column.
    esMainColumn* GetUpdateRect(zRect& rect) const;
    // Whether a page point falls on the part of this row that [selStart, selEnd) selects.
    int PtInSel(const ePos& selStart, const ePos& selEnd, zPoint pt, int pageIndex) const;

    // ------------------------------------------------ drawing (esparow_draw.cpp)
    // Draws the row at the column origin (x, y); area is the horizontal extent the caller wants
    // covered. With draw info the editing marks come too; selMode 0x20000000 fills the whole
    // row as selected. Drawing never changes the layout.
    // Any other non-zero selMode lets the draw info's selector draw its ranges over the row.
    // visible, when given, is what the render's GetVisibleTestBounds answered for this drawing:
    // a row outside it is not visible without asking the render.
    void Draw(esRender* render, const zRect& area, int x, int y, esDrawInfo* info, UINT selMode,
              const RECT* visible = nullptr);
    // Fills the range's rectangle, moved by (x, y), with the selection colour.
    void DrawSelState(esRender* render, int x, int y, const eRange& range, int mode);
    // The host's break mark of the row's kind at pt; none for a section-end mark of the last
    // column.
    void DrawEnterSymbol(esRender* render, zPoint pt);

    // Hit-testing reaches this far past a break mark.
    static int m_nBreakWidth;

    int m_nFirst;
    int m_nEnd;
    int m_nContentLeft;
    int m_nContentRight;
    // -1: not yet computed.
    int m_nFreeSpace;
    int m_nLineSpan;
    int m_nAscent;
    int m_nDescent;
    int m_nTextAscent;
    int m_nTextDescent;
    int m_nBottomH;
    int m_nAlignShift;
    float m_fGap;
    UINT m_nLineNumber;
    // Owned: the saved record of the first character, null when none.
    tag_ZABC* m_pFirstChr;

protected:
    int GetLastVCharPos(esStyleSheet* sheet) const;
    // The head, bar tabs and characters at the column origin.
    void DrawContent(esRender* render, esDrawInfo* info, int x, int y);
    // Bar tabs as one path, then the characters (a drop cap through its own road).
    void LoadContent(elfPage* page, elfSubject* subject, int x, int y);
    // A paragraph that plays in runs of characters: one actor per run's part in the row (cut
    // at the row's edges), or one for a drop cap. 1 when loaded so; 0 without runs.
    int OnLoadForBatch(elfPage* page, elfSubject* subject, int x, int y, esRole* role);
    // The hidden-paragraph mark of the first of a run of hidden paragraphs.
    void DrawParaHideMark(esRender* render, const zRect& area, int x, int y);

private:
    // The paragraph's records when they cover its text, else null.
    tag_ZABC* Records() const;
    // The next row of the paragraph when it is a paragraph row.
    esParaRow* NextParaRow() const;
    int TabKind(const tag_ZABC& r) const { return (int)((r.w >> CHR_TABKIND_SHIFT) & 3); }
    // Swaps the saved record with the first character's, keeping the character's own bit 24.
    void SwapFirstChr();
    void ClearAlignState();
};
