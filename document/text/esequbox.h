#pragma once
// The slot of a formula template (esEquBox): a box of equation lines that lays them out stacked
// or side by side (or in the grid of the inner layout), scales its text by its size class,
// aligns its lines to each other, places itself inside its template and reads the lines of a
// MathType pile.
//
// The box owns its lines (as every line box does) and makes only equation lines, whatever the
// stored code. It is not copyable: CopyFrom and Clone copy it.
//
// Layout reads each line's metrics and layout records; a line still marked modified is laid out
// first through its own layout. The box is laid out only while it is marked modified.
#include "base/zstring.h"
#include "base/zsystem.h"
#include "document/text/eslinebox.h"

class esCaret;
class esDrawInfo;
class esFontSheet;
class esRender;
class esRgnBuffer;
class esRole;
class esTxtRgionList;
class elfPage;
class elfSubject;
namespace Gdiplus
{
class Matrix;
}
class esEQLine;
class mtArchive;
class mtMtefReader;
namespace eg_gui
{
class GDC;
}
class esFontExchanger;

// Box flags.
enum : WORD
{
    ES_EQB_SIZE_MASK = 0x0007,
    ES_EQB_DISPLAY = 0x0008,
    ES_EQB_ARRANGE_MASK = 0x0070,
    ES_EQB_SIDE_BY_SIDE = 0x0070,
    ES_EQB_NO_SPACING = 0x0080,
    ES_EQB_GRID = 0x0100,
    ES_EQB_MODE2 = 0x8000,
};

// Undo codes of the box.
enum : WORD
{
    ES_UNDO_EQB_SPACING = 21508,
    ES_UNDO_EQB_ALIGN = 0x5801,
    ES_UNDO_EQB_OFFSET = 0x5802,
};

class esEquBox : public esLineBox
{
public:
    esEquBox();
    ES_TEXT_IDENTITY(esEquBox)

    // Held at the range's ends: a damaged file can give a line or box any extents.
    int Height() const { return zHoldL((long long)m_nAscent + m_nDescent); }
    void GetBoxRect(RECT* rc) const;
    virtual void OffXY(int& x, int& y) const
    {
        x += m_nX;
        y += m_nY;
    }
    // Between the boxes of its template and out of it: leaving at an end goes on to the
    // neighbouring box or beside the template in its line; entering goes to the near line of
    // an editable template (estextline_caret.cpp).
    void CaretMove(int key, int mode, esCaret* caret) override;

    // ------------------------------------------------ layout
    // Lays the box out when it is marked modified; the scale after the size class.
    float Resize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float scale, int spacing);
    // Applies the size class to level and scale.
    void ToLocal(int& level, float& scale, esFontSheet* sheet) const;
    int GetTopLeading(esFontSheet* sheet, int level, float scale, int divisor) const;
    void GetAscAndDescs(int* ascents, int* descents, int extra) const;
    void SetLinePosY(const int* positions, int baselines, int shift);
    // Places the box in a span by its arrangement.
    void SetXPos(int span);
    int GetLeftIndent() const;
    void Indent(int d);
    // The box's index in its template; 0 outside one.
    int GetBoxIndex() const;
    int IsTaller();
    // The parent's parent is an equation line.
    int IsInBox() const;
    int CheckDynamicChange();
    void SetModifiedFlagsDown();
    // Marks every line's characters for the relation and position passes, and the box modified.
    void Relayout();

    // ------------------------------------------------ editing commands (undo while a history is open)
    void SetHorzAlign(WORD arrangement);
    // Moves the line offset by 20 up or down within 0..8000.
    void OnAdjustLineOffset(int up);
    // The offset from a percentage of the item's font height, within 0..2000.
    void OnSetLineOffset(esStyleSheet* sheet, int percent);

    // ------------------------------------------------ caret, text, MathType
    // Places the caret on the line nearest the point (box coordinates).
    void HitTestCaretPos(zPoint point, esCaret* caret);
    // Appends the single line's arithmetic expression; 0 for several lines or a text that does
    // not read as one.
    int GetArithmeticType(zwstr& out, int paren);
    // Reads the rest of a PILE record and its lines; 1 at its end record, 0 on any failure.
    int ReadMathType(mtArchive& ar, esFontSheet* sheet, mtMtefReader* reader, BYTE options);
    // A new box with the same settings and copies of the lines' text; the caller owns it.
    esEquBox* Clone(esFontExchanger* exchanger) const;

    // ------------------------------------------------ drawing and scene (esequbox_draw.cpp)
    // The lines at the box's place from (x, y) when the box is laid out and visible.
    void Draw(esRender* render, esDrawInfo* info, int x, int y, int level, float scale);
    // A standing subject over the box (united with rect when given) that the lines load into;
    // the role defaults to the box's.
    void Load(elfPage* page, elfSubject* subject, int x, int y, int level, float scale, RECT* rect = nullptr,
              esRole* role = nullptr);
    // A subject over (0, 0, width, height) with the matrix, the lines loaded at the origin.
    void LoadEx(elfPage* page, elfSubject* subject, int level, float scale, const Gdiplus::Matrix& matrix);

    // ------------------------------------------------ ink-packed layouts (tree template)
    // The lines stacked as close as their ink allows (uniform: one common step).
    void ResizeEx_Vert(esTxtRgionList* list, eg_gui::GDC* gdc, esFontSheet* sheet, int level, float scale,
                       int uniform);
    // The lines side by side as close as their ink allows.
    void ResizeEx_Horz(esTxtRgionList* list, eg_gui::GDC* gdc, esFontSheet* sheet, int level, float scale,
                       int uniform);

    // ------------------------------------------------ overrides
    esObject* CreateObject(WORD type) const override;
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    // With mask bit 0x200: item 21508 of group 0x5400, automatic spacing between side-by-side
    // lines (1 when flag 0x80 is clear).
    void LoadProp(esPropManager* bag, DWORD mask) override;
    // A changed item 21508 sets or clears flag 0x80 (recorded as 21508) and lays the lines out
    // again.
    void SaveProp(esPropManager* bag, DWORD mask) override;
    void Undo(WORD code, zArchive& out, zArchive& in) override;
    // The line box, then the line offset (signed 16-bit).
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // The font sheet's size settings changed (bit 16 + c of the first parameter names size
    // class c): a box of a named class is laid out again.
    int OnMessage(esMessage* msg, DWORD pass) override;

    int m_nX;
    int m_nY;
    int m_nWidth;
    int m_nAlignPos;
    int m_nAscent;
    int m_nDescent;
    short m_nLineOffset;

protected:
    float ResizeForNormalize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float scale, int spacing);
    void ResizeForInner(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float scale);
    // The layout mode of the lines: bit 15 gives 2, bit 3 gives 0 outside a box, else 1.
    WORD LayoutMode() const;
    // Lays out a line still marked modified.
    void LayoutLine(esEQLine* line, eg_gui::GDC* gdc, esFontSheet* sheet, int level, float scale, WORD mode);
    // Sets the offset, recording the old one.
    void ChangeLineOffset(int offset);
};
