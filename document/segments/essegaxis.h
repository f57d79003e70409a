#pragma once
// The coordinate axes segment (esSegAxis, 0x5006): a pair of axes on a canvas, the frame in which
// function plots and curve fits are drawn. The segment owns the geometry: three stored points,
//   P0 = (ox, oy), the origin;
//   P1 = (x1, y1), x1 the x axis's start end and y1 the y axis's arrow end (top);
//   P2 = (x2, y2), x2 the x axis's arrow end and y2 the y axis's bottom end;
// and the axis object (ticks, grid, labels, scales) is laid out over the range around the origin.
// When the origin lies outside a range, the axis runs from the origin to the range with zigzag
// break marks in between. A range whose ends meet is empty: no axis line and no text box there.
//
// Three optional text boxes ("O", "x" and "y") belong to the segment, each placed by an offset
// from its anchor.
//
// Stored form after the segment base and the axis object: WORD font index, the three offsets as
// six floats, a presence BYTE (bit i: box i exists; absent before file version 1.6.3.8, where all
// three exist), then each existing box. A non-finite offset is damaged data.
#include "document/plots/esaxisobj.h"
#include "document/segments/esseg.h"

class esFormulaBox;

// The type code of the segment.
const WORD ES_SEG_AXIS = 0x5006;
// Undo data of a drag that changed the unit scales: the two old scales (floats).
const WORD ES_UNDO_AXIS_SCALES = 0x0C54;
// Undo data of the text boxes: an old offset (BYTE index, two floats), a box added (BYTE index),
// a box removed (BYTE index and the box's stored form), the old x and y axis settings blocks.
const WORD ES_UNDO_AXIS_BOX_OFFSET = 0x0B11;
const WORD ES_UNDO_AXIS_BOX_ADDED = 0x0C48;
const WORD ES_UNDO_AXIS_BOX_REMOVED = 0x0C49;
const WORD ES_UNDO_AXIS_XBLOCK = 0x0C51;
const WORD ES_UNDO_AXIS_YBLOCK = 0x0C52;
// Value record of the axis object's option byte.
const WORD ES_UNDO_AXIS_OPTIONS = 0x0C53;
// The axis property group and the segment's own items in it (the font record shares 0x0C28).
enum : WORD
{
    ES_PROP_AXIS = 0x0C00,
    ES_PROP_AXIS_FACE = 0x0C28,
    ES_PROP_AXIS_SIZE = 0x0C29,
    ES_PROP_AXIS_STYLE = 0x0C2A,
    ES_PROP_AXIS_COLOR = 0x0C2B,
    ES_PROP_AXIS_BOX0 = 0x0C45,
};

class esSegAxis : public esSeg
{
public:
    // No points, no boxes, the axis object's defaults.
    esSegAxis();
    // Deletes the boxes.
    ~esSegAxis() override;

    ZOBJECT_IDENTITY_DECL(esSegAxis);

    // ------------------------------------------------ creation
    // The holding shape takes the axes' flags and pen; the origin goes to (0, 0) with the axis
    // object's range around it; the style of axis is copied; the boxes whose bits are set in
    // boxes are made empty at their default offsets.
    void Initialize(esStyleSheet* sheet, esAxisObj* axis, WORD font, WORD boxes);
    // m maps function units onto the page: the segment matrix moved so that (0, 0) lands on
    // origin, with the axis scales applied first.
    void GetAxisTransfrom(Gdiplus::Matrix& m, POINT origin);
    // Brings range ends near the origin onto it and keeps the gaps and minimum lengths; run
    // after every point change.
    void CheckPointsPositon();

    // ------------------------------------------------ accessors
    esAxisObj* GetAxis() { return &m_axis; }
    WORD GetFont() const { return m_wFont; }
    BYTE GetYCount() const { return m_byYCount; }
    BYTE GetActive() const { return m_byActive; }
    esFormulaBox* GetBox(int i) const { return i >= 0 && i < 3 ? m_pBoxes[i] : nullptr; }
    Gdiplus::PointF GetBoxOffset(int i) const { return i >= 0 && i < 3 ? m_ptOffsets[i] : Gdiplus::PointF(); }
    // P0, P1, P2 ((0, 0) when missing).
    POINT GetStoredPoint(int i) const;
    // The three points, nothing else; the outline is built again.
    void SetStoredPoints(POINT origin, POINT nearCorner, POINT farCorner);
    int IsXEmpty() const;
    int IsYEmpty() const;

    // ------------------------------------------------ text boxes (essegaxis_text.cpp)
    // Box i ("O", "x", "y") made or deleted, recorded in undo when given; 1 when one was.
    int AddOrRemoveTextBox(esStyleSheet* sheet, BYTE i, int add, esUndo* undo);
    // The anchor of box i in local coordinates.
    POINT GetTBOrg(int i) const;
    // Box i placed by its offset from its anchor.
    void SetTextBoxPostion(int i);
    // Bit i: box i is drawn (it exists and its range is not empty).
    DWORD GerDrawFlags();
    // The drag of the active text: preview limits delta and changes nothing; the commit stores
    // the offset (the caller opens an undo history). 0 without an invertible matrix or a text.
    int HandMoveText(POINT& delta, int preview);
    // The active box; null when a label is active or the box is absent.
    esFormulaBox* GetActiveTBox() const;
    // The canvas rectangle of the active box or label, grown by 200; empty without one.
    RECT GetActiveBoxRect() const;
    // SaveProp: inside an open undo history: every change of the axis settings, the font and the boxes is
    // recorded.
    ES_SEG_PROP_OVERRIDES;
    ES_SEG_STORED_OVERRIDES;
    void* Undata(WORD& code, void* data, int& size) override;

    // ------------------------------------------------ object slots
    void CollectStyles(esStyleSheet* sheet) const override;
    int OnMessage(esMessage* msg, DWORD pass) override;
    void RecalcLayout() override;
    // Handles 0 to 4 (GetCtlPts); a drag that began on an empty range moves the origin.
    void MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check) override;

    // ------------------------------------------------ segment slots
    void unMPSave(zArchive& ar) override;
    void Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m) override;
    void GetLbcLines(wqLbcList* list, const Gdiplus::Matrix* m, int close) override;
    // Operation 1118 (scaling by a handle) also stretches the axis units.
    int MoveAcmePoints(esVertexGroup* group, POINT* pts, int n) override;
    // The axis lines (7, via the outline), a box (23, or 24 with flag set), a label (26), a
    // major grid line (7).
    int HitTest(esHitTest* test, int flag) override;
    // Origin, x arrow end, x start end, y arrow end, y bottom end.
    int GetCtlPts(esVertexList* list, int) override;
    void Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp) override;

protected:
    // The outline: the y figure (with its break marks) first, then the x figure.
    void Build(int) override;
    int DoSnap(esSnapManager* snap) override;

private:
    DWORD GetDrawFlags() { return GerDrawFlags(); }
    void DeleteBoxes();
    // The box's index and stored form (null sheet), as a removal record holds them.
    void* StoreBox(int i, int& size, esUndo* undo) const;
    // Box i read back from a removal record; 0 when the record does not fit.
    int RestoreBox(const void* data, int size, esUndo* undo);
    void RecordAxisChanges(const esAxisObj& before, esUndo* undo);
    int SaveFontProps(esPropManager* manager, esUndo* undo);

    WORD m_wFont;
    BYTE m_byYCount;
    BYTE m_byActive;
    esAxisObj m_axis;
    // Owned; null when absent.
    esFormulaBox* m_pBoxes[3];
    Gdiplus::PointF m_ptOffsets[3];
    // 1 from a text-overlay drawing to the next normal one.
    BYTE m_byOverlay;
    // Set when a drag begins: bit 0 the x range was empty, bit 1 the y range.
    WORD m_wDrag;
};
