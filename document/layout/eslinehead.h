#pragma once
// The head of a paragraph's first row (esLineHead): the paragraph's header tag and its bullet
// (a symbol or a number), measured, placed in the indent area in front of the row and drawn
// there. The paragraph owns its head; the head owns its tag and bullet; the styles they show
// are the sheet's bullet list's.
//
// A tag whose bullet style names an edge style is framed: its edge (esEdge) draws the decoration
// around the text, gives the tag its width, and may take over the first row's alignment.
#include <windows.h>
#include <functional>
#include <vector>
#include "base/znocopy.h"
#include "base/zstring.h"

class esBullet;
class esEdge;
class esEdgeStyle;
struct ES_EDGE_PARAM;
class esRender;
class esRole;
class elfPage;
class elfSubject;
class esBultStyle;
class esFont;
class esFontSheet;
class esPara;
class esTag;
class esParaRow;
class esStyleSheet;
namespace eg_gui
{
class GDC;
}

// A tag of a row head: the characters it shows for its bullet style, measured, and where it
// stands in the paragraph's x space (start x, moved by the alignment's offset).
class esTag
{
public:
    // Empty text, all positions and widths 0, to be rebuilt.
    explicit esTag(esBultStyle* style) : m_pStyle(style) {}
    Z_NO_COPY(esTag);
    // Deletes the frame.
    virtual ~esTag();

    // 0 for the same style; otherwise the style is taken and the tag must be rebuilt.
    int Reset(esBultStyle* style);
    esBultStyle* GetStyle() const { return m_pStyle; }
    // The style's font index, 0xFFFF without style.
    WORD GetFontIdx() const;
    // The style's index, 0 without style.
    WORD GetStyleIdx() const;
    // An automatic header (kind 31).
    int IsAutomatic() const;
    // A tag kind (31 or 127) whose attribute 0x10 fixes its indent.
    int IsFixed() const;
    // 0 unless fixed; out = 0 for a fixed indent of 0, value x 4 under attribute 0x20, else value
    // percent of textHeight.
    int GetFixedIndent(int& out, int textHeight) const;
    // The shown characters.
    const zwstr& GetString() const { return m_text; }
    void SetText(const zwstr& text)
    {
        m_text = text;
        m_bValid = 0;
    }
    // The measures are dropped; with clearText the text too, so that it is made again.
    void Invalid(int clearText)
    {
        if (clearText) m_text.Empty();
        m_bValid = 0;
    }
    int IsValid() const { return m_bValid; }
    void SetValid() { m_bValid = 1; }
    // The characters above 32, then one space when there were any and the last is not already
    // a space or a control character.
    void GetContents(zwstr& out) const;
    // A new tag-kind (127) bullet style, the caller's, with this tag's font index (0 without a
    // style) and its shown text as the prefix.
    esBultStyle* MakeTag() const;

    // ------------------------------------------------ place
    int GetLeftPos() const { return m_nStartX + m_nOffsetX; }
    // Where the text starts for a tag drawn at x: its place, then the spare width its
    // alignment puts before the text (centred or right).
    int TextLeft(int x) const;
    int GetRightPos() const { return m_nStartX + m_nOffsetX + m_nWidth; }
    int GetEndX() const { return m_nStartX + m_nWidth; }
    int GetTextWidth() const { return m_nTextWidth; }
    // Raises ascent and descent to those of the measured text (its tag font's).
    // With a frame: the frame's, less half the paragraph's leading for the text height.
    void GetAscDsc(int& ascent, int& descent, esPara* para) const;
    int GetWidth() const { return m_nWidth; }
    void SetStartX(int x)
    {
        m_nStartX = x;
        m_nOffsetX = 0;
    }
    void SetOffsetX(int dx) { m_nOffsetX = dx; }
    void RaiseOffX(int dx) { m_nOffsetX += dx; }
    // The tag takes at least width w, unless its frame stretches at its body (option 0x60).
    void CheckSpace(int w);

    // ------------------------------------------------ framed tags
    // The frame asks for the whole line (its style's option 0x400).
    int IsFullMode() const;
    // The tag has a frame.
    int IsTmplated() const { return m_pEdge != nullptr; }
    esEdge* GetEdge() const { return m_pEdge; }
    // The right position, plus the frame's bullet width with withFrame.
    int GetRightPos(int withFrame) const;
    // The frame's right space, else 0.
    int GetRightSpace() const;
    // Forwarded to the frame.
    void OffsetRightPart(int dx);
    // Records the tag's start, width and fixed flag in param; a framed tag lets its frame lay the
    // row out (bullet: the paragraph's bullet when the frame holds it) and takes the row steps it
    // asks for. The frame's answer, 0 unframed.
    int CalcRelayout(esStyleSheet* sheet, esBullet* bullet, esParaRow* row, int rightLimit, ES_EDGE_PARAM* param);
    // The frame's rectangle where the tag draws at (x, baseline y) is visible; 0 without a frame.
    int IsEdgeVisiable(esRender* render, int x, int y) const;
    // Joins the frame's rectangle as last drawn (column coordinates).
    void UnionUpdateRect(RECT& rect) const;
    // The frame's rectangle drawn at (x, baseline y), empty without a frame.
    RECT GetEdgeRect(int x, int y) const;
    // Keeps the frame's rectangle for a draw at the column's baseline y (for repaints).
    void NoteFramePlace(int y) { m_rcFrame = GetEdgeRect(0, y); }

    // ------------------------------------------------ measuring and drawing
    // The tag's font: the style's font index at font's height (a scratch format of the sheet);
    // font itself without a sheet or style.
    esFont* MakeFont(esStyleSheet* sheet, const esFont* font) const;
    // Makes the text when it is empty, measures it in the tag font and adds the style's leading;
    // the width becomes the text width.
    void Rebuild(eg_gui::GDC* dc, esStyleSheet* sheet, const esFont* font);
    // The text at (x + left position, baseline y), aligned in the tag's width by the style.
    void Draw(esRender* render, esFont* font, int x, int y);
    // The play scene's counterpart of Draw: the text as a scene string at the same place, under
    // a subject of its own for the role (none for a style that takes no part in animation).
    void Load(elfPage* page, elfSubject* subject, esPara* para, esFont* font, int x, int y, esRole* role);
    // The style takes part in animation (attribute 0x08 clear).
    int IsAnimatable() const;

protected:
    // The text the tag shows when its text is empty; a tag shows its style's prefix, else its
    // suffix.
    virtual zwstr MakeText(esFontSheet* fonts) const;
    // The edge style the bullet style names in the sheet, null for none.
    static esEdgeStyle* FrameStyleOf(esStyleSheet* sheet, const esBultStyle* style);
    // Builds, rebuilds or drops the frame for edgeStyle after the text is measured; a framed
    // text width becomes the frame's bullet width.
    void RebuildFrame(esEdgeStyle* edgeStyle);
    // The characters at (x, baseline y), advancing from x.
    void DrawChars(esRender* render, esFont* font, int x, int y) const;
    // The frame at x, y with the text in the box it gives.
    void DrawFramed(esRender* render, esFont* font, int x, int y);
    // The characters as scene strings at (x, baseline y), one per face, over box's height.
    void LoadChars(elfPage* page, elfSubject* subject, esFont* font, int x, int y, const RECT& box) const;

    esBultStyle* m_pStyle;
    // Owned; null when the style names no edge style.
    esEdge* m_pEdge = nullptr;
    // The edge style met by the last rebuild (the sheet's).
    esEdgeStyle* m_pFrameStyle = nullptr;
    // The measured characters' width (the text width is the frame's when framed).
    int m_nCharsWidth = 0;
    // The frame's rectangle as last drawn, column coordinates.
    RECT m_rcFrame{0, 0, 0, 0};
    zwstr m_text;
    int m_bValid = 0;
    int m_nStartX = 0;
    int m_nOffsetX = 0;
    int m_nTextWidth = 0;
    int m_nWidth = 0;
    // The tag font's ascent and descent, measured with the text.
    int m_nTextAscent = 0;
    int m_nTextDescent = 0;
};

// The bullet of a row head: a tag whose text is a symbol or a number. Numbers are set by the
// numbering of a layout run.
class esBullet : public esTag
{
public:
    explicit esBullet(esBultStyle* style) : esTag(style) {}
    // Level and number 0, then Reset(para, style).
    esBullet(esPara* para, esBultStyle* style);

    // level = the paragraph's total level (0 without one); 0 when style and level are the same,
    // else both are taken, the key made again and 1 answered.
    int Reset(esPara* para, esBultStyle* style);
    // A number kind (0-30).
    int IsNumber() const;
    // Attribute bits 0x44 for a number kind (multi-level), else 0.
    BYTE GetMultiType() const;
    UINT GetNumber() const { return m_nNumber; }
    // The levels become n alone for a number kind, none otherwise.
    void SetNumber(UINT n);
    // The outer levels go in front of the bullet's own.
    void SetMultiLevelLevels(const std::vector<UINT>& outer);
    const std::vector<UINT>& GetNumStr() const { return m_levels; }
    // The level in decimal, the prefix, "/", the kind, "/", the suffix.
    const zwstr& GetKey() const { return m_key; }
    // The last shown levels (all when shown is 0 or not below the count) in the format, joined by
    // the separator: levels (1, 2, 3), format 0, 2 shown, '.' give "2.3".
    static zwstr build_number(const std::vector<UINT>& levels, int format, int shown, WCHAR separator);

protected:
    // Tag kinds show their texts, symbols their kind, numbers their levels wrapped in prefix and
    // suffix.
    zwstr MakeText(esFontSheet* fonts) const override;

private:
    UINT m_nLevel = 0;
    UINT m_nNumber = 0;
    std::vector<UINT> m_levels;
    zwstr m_key;
};

class esLineHead
{
public:
    esLineHead() = default;
    // A head for the paragraph's bullet style and header tag style (either may be null).
    esLineHead(esPara* para, esBultStyle* bullet, esBultStyle* tag) { Reset(para, bullet, tag); }
    Z_NO_COPY(esLineHead);
    // Deletes the tag and the bullet.
    virtual ~esLineHead();

    // The bullet's end, else the tag's, else 0: the width the head takes in front of the row.
    int GetTotalSize() const;
    esBullet* GetBullet() const { return m_pBullet; }
    // The paragraph's header tag; null when it has none.
    esTag* GetParaTag() const { return m_pParaTag; }
    // Forwarded to the tag and then the bullet (see esTag::Invalid).
    void Invalid(int clearText);
    // The bullet and a tag that is not fixed move with their row.
    void OffsetX(int dx);
    // Places the tag and the bullet for the first row: their offsets follow the row's content
    // left. A plain head leaves the alignment to the row (0); hidden paragraphs are left alone.
    virtual int CalcRelayout(esStyleSheet* sheet, esParaRow* row, int align, int rightTab);

    // x where the bullet starts (its left position), 0 without bullet.
    virtual int GetBulltStartX() const;
    // Measures the tag and the bullet in the paragraph's first font and places them in the
    // indent area; only while either text is invalid.
    void Rebuild(eg_gui::GDC* dc, esPara* para, esStyleSheet* sheet);
    // Draws the tag and then the bullet in front of the row, (x, y) being the origin of the
    // paragraph's x space and the column's top; nothing for font 0xFFFF.
    virtual void Draw(esRender* render, int x, int y, esParaRow* row);
    // Loads the tag and then the bullet into the play scene where Draw draws them, each under the
    // role when one is given.
    virtual void Load(elfPage* page, elfSubject* subject, int x, int y, esParaRow* row, esRole* role);
    // Calls fn with each tag (the paragraph's, then the bullet), its font made from the head's and
    // the baseline in row coordinates (y plus the row's top and the tag's vertical alignment).
    void EachTag(esStyleSheet* sheet, esParaRow* row, int y,
                 const std::function<void(esTag*, esFont*, int)>& fn) const;
    // 1 when the tag or the bullet has a style that takes part in animation.
    int IsAnimatable() const;
    // 1 when a framed tag or bullet drawn for the row at (x, y) is visible, though the row is
    // not: only frames reach outside their row.
    virtual int IsVisiable(esRender* render, int x, int y, esParaRow* row) const;
    // Joins the frames' areas as last drawn (column coordinates) to a repaint rectangle.
    virtual void UnionUpdateRect(RECT& rect) const;
    // A frame sets the indent: the tag's when it is there and not fixed, else the bullet's.
    int IsTemplatedIndent() const;
    // The frames' right spaces, summed by the last rebuild.
    int GetRightSpace() const { return m_nRightSpace; }
    // The styles the head shows, borrowed from the sheet's bullet list.
    esBultStyle* GetBultStyle() const;
    esBultStyle* GetTagStyle() const;
    // A bullet style resets the bullet or creates one, none deletes it; the same for the header
    // tag; the font becomes the paragraph's first. 1 when any of the three changed.
    int Reset(esPara* para, esBultStyle* bullet, esBultStyle* tag);
    WORD GetFontIdx() const { return m_wFont; }
    // Both start at 0; the tag's and then the bullet's text measures raise them.
    void GetAscDsc(int& ascent, int& descent, esPara* para) const;
    // For the layout cache: with a tag, 0 unless it is in full mode, then 3 when it is fixed,
    // else 1; without one, 1 when the bullet is in full mode, else 0.
    WORD GetFullFlags() const;

protected:
    WORD m_wFont = 0xFFFF;
    // Owned.
    esBullet* m_pBullet = nullptr;
    esTag* m_pParaTag = nullptr;
    int m_nRightSpace = 0;

private:
    // A framed bullet, else a framed tag, lays the row out; the head then spreads or moves the
    // row by the room left of the content right. 0 when no frame took the row.
    int CalcFramedRelayout(esStyleSheet* sheet, esParaRow* row, int align, int rightTab);
};
