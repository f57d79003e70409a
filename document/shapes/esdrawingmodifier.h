#pragma once
// One interactive drag on a canvas, from the button press to the release: moving, copying,
// scaling, shearing and rotating the selection or the selected vertices, dragging one point of
// a segment, moving the selection's rotation centre, dragging the canvas's frame edge, turning
// the whole canvas, and adjusting a path's liquid level.
//
// The worker base keeps what the drag touches and its start snapshot, so the end of the drag
// records every change as the objects' own undo items and a cancel puts the start state back.
// The transform of a move, scale, shear or rotation is recomputed from the press on every move
// (never accumulated), so rounding never drifts however long the drag.
//
// The host drives one drag: construct at the press, OnInitializeProcess at the first move,
// OnMouseMove per move (after its snap cycle), then CancellProcess, EndCopyMove, or an undo step
// around OnEndProcess. The document, canvas and shapes are borrowed and must outlive the drag.
#include <windows.h>
#include <gdiplus.h>

#include "base/zgeometry.h"
#include "document/shapes/esgraphworker.h"

class esDocument;
class esHitTest;
class esCanvas;
class esShapeBase;
class esSeg;
class esSnapManager;
class esShapeList;
class esRender;
class elfXPage;

// Mouse flags of a drag move.
enum : UINT
{
    ES_DRAG_SHIFT = 0x4,
    ES_DRAG_CTRL = 0x8,
    ES_DRAG_ALT = 0x20,
    // Added by the host while it crops a picture.
    ES_DRAG_CROP = 0x80,
};

class esDrawingModifier : public esGraphWorker
{
public:
    // A drag that starts at the hit of test; the edit type is the hit's edit state. A null
    // canvas or edit type 0 means there is no drag.
    esDrawingModifier(esDocument* doc, esHitTest* test, DWORD viewMode);
    // The placement of a user symbol (borrowed) by dragging its creation controls one after the
    // other, starting at the manager's snapped point. No document; the edit type stays 0 until
    // the first step.
    esDrawingModifier(esSnapManager* manager, esShapeBase* symbol);
    ~esDrawingModifier() override = default;

    esCanvas* GetCanvas() const { return m_pCanvas; }
    esShapeBase* GetActiveShape() const { return m_pActiveShape; }
    POINT GetStartPoint() const { return m_ptStart; }
    elfXPage* GetXPage() const { return m_pXPage; }
    const Gdiplus::Matrix& GetMatrix() const { return m_matrix; }

    // The snap type for the host's snap manager: 0 none, 4 the anchor, 2 the moved rectangle,
    // 1 points.
    WORD GetSnapType() const;
    // Dragging one end of a connector (its first two points are its ends).
    int IsMoveLinkObjPoint() const;
    // For a move or copy-move: the bounds as they would be at pt; 0 for other drags.
    int GetMovementRect(zPoint pt, RECT* out) const;
    // A vertex drag held still turns into a move of the whole selection (1104): 1 when it did.
    int CheckModeChange();
    // Whether the host shall snap this move.
    int OnPreSnapPoint(esSnapManager* manager, UINT flags) const;
    // The drag's own snapping, before the canvas's: closing an open path by dropping one end on
    // the other. 1 when it snapped.
    int SnapPoint(esSnapManager* manager);
    // Far snap lines of the dragged segment point.
    void LoadSnapLines(esSnapManager* manager, const zRect& rect, int n);
    void DrawObjects(esRender* render);

    // The start: registers what moves and takes the snapshot. The canvas's shape list with the
    // moving shapes marked, or null when the drag cannot start (nothing changed then).
    esShapeList* OnInitializeProcess();
    // 1 when the model changed and the host shall redraw.
    int OnMouseMove(esSnapManager* manager, UINT flags);
    // Commits inside the host's open undo step: 1 when undo items were recorded. Without an
    // open history nothing changes and the answer is 0.
    int OnEndProcess(UINT, int);
    // Ends a copy-move: the copies keep their place without undo items of their own.
    void EndCopyMove();
    // Abandons the drag: every registered object takes its start state back.
    void CancellProcess();

    // One pointer event of a symbol placement (message: 0x202 left up, 0x205 right up, others
    // moves and presses): 0 nothing to redraw, 1 redraw, 2 the placement ended; then
    // GetActiveShape is the placed symbol, or null when it was abandoned and destroyed.
    int usymbol_process(esSnapManager* manager, UINT flags, int message);

    // A cosmetic pen of one pixel in the button-shadow colour, dotted for the canvas turn and
    // its anchor. The caller owns it.
    Gdiplus::Pen* CreateDotPen() const;

protected:
    int on_move_point(esSnapManager* manager, UINT flags, POINT pt);
    int on_move_acmes(esSnapManager* manager, UINT flags, POINT pt);
    int on_transfrom_acmes(esSnapManager* manager, UINT flags, POINT pt);
    int on_transfrom_graphics(esSnapManager* manager, UINT flags);
    int on_rotate_layer(esSnapManager* manager, UINT flags, POINT pt);
    int on_adjust_box_edge(esSnapManager* manager, POINT pt);
    int on_adjust_liquid_height(esSnapManager* manager, POINT pt);
    int on_move_center_point(POINT pt);
    void adjust_link_lines();
    void split_shape_objects(esShapeList* list);
    // The start of a drag of the selected shapes.
    void load_selection();

    // The next creation control of the symbol becomes the step; 0 when there is none.
    int usymbol_load_next_lines();
    // One step of a placement: its items start following the drag, and keep what it did.
    void usymbol_begin_process();
    void usymbol_end_process();

    // The bounds and the fixed point of a transform drag (esdrawingmodifier_calc.cpp).
    void InitTransfromBounds();
    // The drag matrix from the press to the manager's snapped point.
    void CalcMatrix(esSnapManager* manager, UINT flags);
    // Scale or shear factors; centre is the Ctrl bit (scale about the bounds' centre).
    float GetScaleX(int v, int centre) const;
    float GetScaleY(int v, int centre) const;

    esDocument* m_pDocument = nullptr;
    elfXPage* m_pXPage = nullptr;
    Gdiplus::Matrix m_matrix;
    DWORD m_dwViewMode = 0;
    esCanvas* m_pCanvas = nullptr;
    esShapeBase* m_pActiveShape = nullptr;
    esSeg* m_pSeg = nullptr;
    int m_nIndex = 0;
    POINT m_ptPivot{0, 0};
    POINT m_ptViewOrg{0, 0};
    POINT m_ptStart{0, 0};
    POINT m_ptCurrent{0, 0};
    zRect m_rcBounds{0, 0, 0, 0};

    // For the fixtures of the computation's tests.
    esDrawingModifier() = default;
};
