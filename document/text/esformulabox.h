#pragma once
// The formula box (esFormulaBox): an equation box that is the whole content of a drawing object
// (the formula segment, an axis's text box, a dimension label) instead of a slot of a formula
// template. Around its lines it keeps a border; it knows the style sheet whose fonts lay it out
// and the edit controller attached while the user edits it, and gives its owner the geometry it
// needs: bounds, hit testing, the crossing of a segment with its edge, the offset of a character
// from its centre and the focus frame.
//
// The sheet and the controller are borrowed. The box detaches an attached controller when it is
// destroyed, so that the controller never points at a freed owner. Like every box it is copied
// with CopyFrom, never by value.
class esFontExchanger;
#include "base/zstring.h"
#include "document/text/esequbox.h"

class esFont;
class esRender;
class elfPage;
class elfSubject;
class esTextUI;

class esFormulaBox : public esEquBox
{
public:
    // Display layout (flags 8), no sheet, no controller, a border of 50.
    esFormulaBox();
    ~esFormulaBox() override;
    ES_TEXT_IDENTITY(esFormulaBox)

    // The sheet (borrowed); null takes the open undo history's sheet, when one is open.
    virtual void Initialize(esStyleSheet* sheet);
    // The label record of a dimension label; a formula box has none.
    virtual void* GetLabelData() { return nullptr; }
    // The transform that places the box on its owner; a formula box is placed by its owner.
    virtual const Gdiplus::Matrix* GetMatrix() const { return nullptr; }
    esStyleSheet* GetSheet() const { return m_pSheet; }
    // Attaches (null: detaches) the edit controller; borrowed.
    void SetUI(esTextUI* ui) { m_pUI = ui; }
    esTextUI* GetUI() const { return m_pUI; }

    int GetBorder() const { return m_wBorder; }
    int GetBorderEx() const { return m_wBorder + 100; }
    void SetBoder_(WORD border) { m_wBorder = border; }

    // The first line's base font becomes a format of sheet's: a copy of font of the given kind.
    void ResetFont(const esFont* font, esStyleSheet* sheet, DWORD type);
    // Lays the box out (a box marked modified only) on the screen's device context, border
    // included; an attached controller refreshes its selection.
    void RecalcLayout();
    // (x, y, x + width, y + ascent + descent).
    RECT GetBounds() const;
    void OffXY(int& x, int& y) const override
    {
        x += m_wBorder + m_nX;
        y += m_wBorder + m_nY;
    }
    // Places caret (null: a new one the caller owns) at the point clamped into the content.
    esCaret* HitTestCaret(zPoint point, esCaret* caret);
    // Raises t to the farthest crossing of from-to with the edges of the lines' rectangles.
    void GetEntersectInfo(zPoint from, zPoint to, double& t) const;
    // (x, y) is an offset from the box centre: snapped to the nearest character's anchor, or with
    // asIndex replaced by (character index, line number).
    void CheckOffset(int& x, int& y, int asIndex) const;
    // The anchor point of character index of line (-1 or past the end: the last character).
    POINT GetChrOffset(int index, int line) const;
    // The focus frame around an empty box, or with always around any box.
    void DrawEdge(esRender* render, int always) const;

    // Draws the lines (nothing while marked modified); the edit marks and the selection only
    // while the render's controller edits this box.
    void OnDraw(esRender* render);
    // Lays a stale box out, then a subject over the content with the box's role and the matrix,
    // the lines loaded into it.
    void OnLoad(elfPage* page, elfSubject* subject, const Gdiplus::Matrix& matrix);

    // ------------------------------------------------ overrides
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    void SetModifiedFlags(int force) override;
    // Level 15 (the formula box) answers the box.
    esObject* SearchUp(UINT level) override;
    // A box without parent or grandparent answers 0; otherwise the line box's role.
    WORD SetRole(esStyleSheet* sheet, const WCHAR* name);

private:
    // The line at the position counting from 0, the last when there are fewer; null when empty.
    esEQLine* LineAt(int line) const;

    // Borrowed.
    esStyleSheet* m_pSheet;
    // Borrowed; set while the controller edits the box.
    esTextUI* m_pUI;
    WORD m_wBorder;
};
