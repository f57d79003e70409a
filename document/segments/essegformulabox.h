#pragma once
// The formula box segment (esSegFormulaBox, 0xA002): a formula, or a chemical formula, standing
// on a canvas and hung on one anchor point. The alignment byte says which point of the formula
// sits on the anchor:
//   bits 0-3, the anchor code: 0 to 8 the box points (top-left, top-centre, top-right, middle
//     left, centre, middle right, bottom-left, bottom-centre, bottom-right), 9 to 12 character
//     points (first and last character of the first line, first and last of the last line),
//     15 an alignment written by an old version, converted at first use. 13 and 14 are unused
//     and act as the centre;
//   bits 4-7, when not 0, make the alignment free: with a character code they are 0x1 and the
//     offsets hold a character and a line index; with a box code bits 4-5 (horizontal) and 6-7
//     (vertical) say how the offset counts: 0 half the size, 1 a ratio of the size, 2 the
//     offset plus the size, 3 minus the offset.
// Bit 3 makes the formula chemical (codes 8 to 12 alike).
//
// Moving the anchor moves the formula; dragging the text moves the formula relative to its
// anchor and stores the new relation. Chemistry bonds ask where a line enters the formula.
//
// Stored form after the type code: BYTE alignment, DWORD background colour (0 none), the anchor
// (two int32), the two offsets (floats; absent before file version 1.0.3.3, where the byte is
// kept as old code * 16 + 15), the matrix unless flags bit 0 is set, the formula (a null sheet
// puts its 16-bit type code first), the object core's part. A non-finite offset is damaged data.
#include "document/segments/esseg.h"
#include "document/style/esfont.h"

class esFormulaBox;
class esFontSheet;

// Undo codes of the formula segment.
const WORD ES_UNDO_FBOX_BACKCOLOR = 0x0B05;
const WORD ES_UNDO_FBOX_ANCHOR = 0x0B0C;
const WORD ES_UNDO_FBOX_ALIGN = 0x0B0D;
const WORD ES_UNDO_FBOX_OFFSETX = 0x0B0E;
const WORD ES_UNDO_FBOX_OFFSETY = 0x0B0F;
// The type code of the segment.
const WORD ES_SEG_FORMULABOX = 0xA002;

class esSegFormulaBox : public esSeg
{
public:
    // A formula without lines and without an anchor: the stored form brings them.
    esSegFormulaBox();
    // Anchored at pt, centred on it, with one empty line and no background.
    explicit esSegFormulaBox(zPoint pt);
    // Deletes the formula.
    ~esSegFormulaBox() override;

    ZOBJECT_IDENTITY_DECL(esSegFormulaBox);

    // The default font of new formulas; its back colour is their background colour.
    static esFont m_def_font;
    // Bits 0-3 the style mode of new formulas, bit 15 makes them chemical; the host's other
    // bits are passed on untouched.
    static WORD m_wDefStyle;

    // ------------------------------------------------ creation and styles
    // Prepares a formula made at a point (invert: the Ctrl key was down): background, alignment
    // (chemical on the first character, or centred), the default font, then OnCreate.
    void InitializeEqbox(esStyleSheet* sheet, int invert);
    // The formula takes the sheet; a chemical one gets line offset 100 and flag word 0.
    void OnCreate(esStyleSheet* sheet) override;
    // The font's back colour (recorded under ES_UNDO_FBOX_BACKCOLOR when undo is given) and its
    // character attributes to the whole formula.
    void ModifyStyle(const esFont* font, esFontSheet* fonts, esUndo* undo);
    // The colour to every character, recorded in the open history.
    void SetTextColor(DWORD colour, esFontSheet* fonts);

    // ------------------------------------------------ dragging and crossing lines
    // Drags the formula by delta (page units) relative to its anchor. A preview (preview set)
    // limits the drag, rewrites delta to the allowed one and changes nothing; a release stores
    // the new alignment with undo. 0 when the segment matrix cannot be inverted, else 1.
    int HandMoveText(POINT& delta, int preview);
    // For a line a-b (page coordinates) with one end within 100 of the anchor: raises that end's
    // parameter to where the line leaves the formula. Neither end near: nothing changes.
    void GetEntersectInfo(zPoint a, zPoint b, double& ta, double& tb);

    // ------------------------------------------------ accessors
    esFormulaBox* GetFormula() const { return m_pFormula; }
    BYTE GetAlign() const { return m_btAlign; }
    // No undo; the outline is built again.
    void SetAlign(BYTE align)
    {
        m_btAlign = align;
        SetModifiedFlags(0);
    }
    float GetOffsetX() const { return m_fOffsetX; }
    float GetOffsetY() const { return m_fOffsetY; }
    DWORD GetBackColor() const { return m_dwBackColor; }
    // No undo.
    void SetBackColor(DWORD colour) { m_dwBackColor = colour; }
    int IsChemical() const { return (m_btAlign & 8) ? 1 : 0; }
    // The formula is being edited.
    int IsHasTUI() const;

    // ------------------------------------------------ object slots
    void CollectStyles(esStyleSheet* sheet) const override;
    // CopyFrom: from a formula segment: the anchor, alignment, colour, offsets, matrix and a copy of the
    // formula; other sources copy nothing.
    ES_SEG_STORED_OVERRIDES;
    int OnMessage(esMessage* msg, DWORD pass) override;
    void RecalcLayout() override;
    // The anchor becomes pt taken into local coordinates.
    void MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check) override;

    // ------------------------------------------------ segment slots
    // Nothing with drawing flag 0x10000000 (the text is being edited over it); else the
    // background, the formula under the segment matrix, its edit frame, and the outline with a
    // visible pen.
    void Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m) override;
    int MoveAcmePoints(esVertexGroup* group, POINT* pts, int n) override;
    // ES_HIT_OUTLINE on the outline (flag 0 only); inside 24 with flag set, else 23.
    int HitTest(esHitTest* test, int flag) override;
    int GetDefaultPtOrg(POINT* pt) override;
    // One handle, the anchor: kind 0x44620000 for a chemical formula, else 0.
    int GetCtlPts(esVertexList* list, int) override;
    void Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp) override;

protected:
    // The formula laid out, placed with its alignment point on the anchor, and the outline: the
    // formula's rectangle grown by 100, through the segment matrix.
    void Build(int) override;
    int DoSnap(esSnapManager* snap) override;
    void UnitOtherMaxRect(zRect& r) override;
    // The point of the formula, from its top-left corner, that sits on the anchor. An old
    // alignment is converted first, in the object itself.
    POINT GetAlignOffset();
    void GetEntersectInfo_Proc(zPoint from, zPoint to, double& t);

private:
    // The anchor code, with the unused 13 and 14 read as the centre.
    int AnchorCode() const;
    // The anchor in page coordinates.
    POINT AnchorOnPage() const;
    void ConvertOldAlign();

    // Owned; always present.
    esFormulaBox* m_pFormula;
    BYTE m_btAlign;
    float m_fOffsetX;
    float m_fOffsetY;
    DWORD m_dwBackColor;
};
