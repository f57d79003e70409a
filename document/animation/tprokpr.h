#pragma once
// The keeper of the page whose animation project the user edits: a page keeper that condenses
// the frames its actors have selected in the timeline into selection flags, from which the
// editor's commands are enabled.
#include <windows.h>
#include <functional>
#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "document/animation/esanimation.h"
#include "document/animation/tkpr.h"

class elfXPage;
class esRender;
class eaActor;
class esUndo;
class esFramePainter;
class esHitTest;
class esSnapManager;
class eaAction;
class eaAct;
class eaFilmBox;
class esCanvas;
class esObject;
class esRole;
class esVertexList;

class TProKpr : public TKpr
{
public:
    // Selection flags.
    enum : WORD
    {
        kFramesSelected = 0x0001, // some actor has selected frames
        kAnySelection = 0x0002,   // set with any frame selection
        kSameRange = 0x0004,      // all selections are one frame range
        kSingleFrame = 0x0008,    // ... of one frame
        kTouchesFilm = 0x0010,
        kReachesNextFilm = 0x0040,
        kMotionShow = 0x0100,
        kEffectShow = 0x0200,
    };

    // page is borrowed (may be null).
    explicit TProKpr(elfXPage* page);
    Z_NO_COPY(TProKpr);
    // The selection bounds cleared and the vertex list freed before the keeper goes.
    ~TProKpr() override;

    // className() is "TKpr", as the keeper family answers with its base's name.
    ZOBJECT_IDENTITY_DECL(TProKpr);

    // The keeper's load, then the active frame, the selection and the active slice restored.
    void OnEndLoad() override;
    int OnRevive(int force) override;
    // The selection bounds and flags go, then the keeper is invalid.
    void Invalidate() override;

    // ------------------------------------------------ frames and rows (tprokpr_frames.cpp)
    // With f not the active slice's frame: the slice goes to f (any selection cleared first):
    // 1; else 0.
    int SetFrameTo(int f);
    // To frame 0 or to the slice's last position, the selection cleared; 1 when anything
    // changed.
    int SeekTo(int toStart);
    // restore: back to the remembered frame when the page and the animated object are the same,
    // else to frame 0; then what is shown now is remembered.
    void SynchronousActiveFrame(int restore);
    // The act that animates canvas (the scene without one, or for a fixed canvas) becomes the
    // active slice; 0 when there is no page or the scene refuses.
    int CheckActiveSlice(esCanvas* canvas);
    // The editor plays no effect itself.
    eaAct* PlayEffect(int, int) { return nullptr; }
    // The canvas the active slice animates, or null.
    esCanvas* GetActiveCanvas();
    void SelectKeyFrames(int f);
    // The role of the first shown actor that is selected, or null.
    esRole* GetSelectedRole();
    // Every selected shown actor's object drops its role; 1 when one did.
    int DeleteSelectedRole();
    POINT GetRailPoint() const;
    zRect GetBoundsRect() const;
    // The scene's rectangle, with the topic's focus rectangle in full-screen mode.
    void GetBitmapSize(RECT* out);
    // The handle vertices shown while roles are edited (owned).
    esVertexList* GetVertexList() const { return m_pVertexs; }

    WORD CheckSelState(WORD mask) const { return m_wSelState & mask; }
    // The flags from the actors' frame selections (0 without an active slice); withBounds also
    // rebuilds the selection's bounding box.
    void UpdateSelState(int withBounds);

    // ------------------------------------------------ transforms (tprokpr_transform.cpp)
    enum : WORD
    {
        kBoundsGraphics = 0x0080, // the bounding holds graphics
        kCoreMoved = 0x1000,      // the bounding's points coincide, or its centre was moved
    };
    // A motion show and no effect show selected, and the bounding holds graphics.
    int IsCapableTransform() const;
    // The handle of the selection's frame under p with tolerance t (the view passes 80000 over
    // its zoom): 0-3 corners, 4-7 edge middles, 8 rotate, 9-12 shear at the left, right, top and
    // bottom edges, 13 move (only with allowMove), or -1.
    int HittestTransfrom(zPoint p, int t, int allowMove) const;
    // The same test on a closed outline of five points (top-left, top-right, bottom-right,
    // bottom-left, top-left).
    static int HitTestFrame(const POINT* corners, zPoint p, int t, int allowMove);
    // The drag's matrix for a mode (2 move, 3 scale, 4 rotate, 5 shear) and handle, or null.
    const Gdiplus::Matrix* MakeMatrix(UINT mode, int handle, POINT start, POINT current, UINT keys);
    // Applies a drag matrix to the bounding (from where the drag began); null ends the drag.
    void MutplyMatrix(const Gdiplus::Matrix* m);
    TActiveBounding& GetBounding() { return m_bounding; }
    const TActiveBounding& GetBounding() const { return m_bounding; }
    // The rotation centre: while dragged (no history) it moves to p (0 when already there);
    // at the end every shown actor's pointed action takes it (0 without an active slice).
    int ResetCorePoint(zPoint p, esUndo* undo);
    // A motion show selected and the bounding holds graphics.
    int IsHasGraphicsSelected(int) const;
    // The selection transforms and the actor moves at the active frame.
    int IsMoveble(eaActor* actor);
    // One oblique view of the selection about its core point exchanged for another (0: none).
    void ChangePerspective(DWORD from, DWORD to);
    // The state of an editor command: 2 whether the selection touches a film, 3 and 4 whether
    // frames are selected; 0 for anything else and without an active slice.
    int UpdateCommands(int which) const;

    // ------------------------------------------------ hit tests and marks (tprokpr_marks.cpp)
    // 1 when the selection can be transformed and p lies nearer than t to the core point.
    int HitTestCorePoint(zPoint p, int t) const;
    // What a press or move over the page meets (flags bit 0: the button went down, and the test
    // may select): 0 nothing, 1 a selected object not to drag or a click that selected, 2 a
    // newly selected object, 3 a selected, transformable object (a drag may start), 4 a handle
    // of the vertex list.
    int HitTestGraphics(esHitTest* test, unsigned flags);
    // The points of the active act's graphics offered to the manager under their parents'
    // transform; 0 without an active slice, else whether a point snapped.
    int SnapPoints(esSnapManager* snap, unsigned mode);
    // With a motion show selected, the action at the active frame of the first shown actor that
    // has selected frames; else null.
    eaAction* GetPointedAction();
    // The row selection of the timeline's name column (row < 0: a click on the actor's
    // graphics); keys 4 Shift, 8 Ctrl. 1.
    int SelectRoleItem(eaActor* actor, int row, unsigned keys);
    // The grid cells a drag covers, within the visible columns c0..c1 and rows r0..r1.
    void DrawSelRegion(esFramePainter* painter, int c0, int c1, int r0, int r1);
    // The editing marks over the presentation page, in the view's overlay order.
    // The active act's role numbers, under the page's colour scheme.
    void DrawRoleIndexs(esRender* render);
    // The pointed action's path in edit mode, under its actor's total transform.
    void DrawPathEditState(esRender* render);
    // The index of the pointed action's path point under p (document coordinates), or -1.
    int HitTestPath(POINT p, int tolerance);
    // The host's transform frame of the selection, then its core point.
    void DrawTransformMode(esRender* render);
    // The selection's outline and, for a motion show, its core point.
    void DrawRoleEditState(esRender* render, int withoutVertices);

    // ------------------------------------------------ grid selection (tprokpr_select.cpp)
    // The active slice's frame (the scene's without one).
    int GetActiveFrame();
    // The scene plays frame f in the active slice; the keeper remembers f.
    void SetActiveFrame(int f);
    // Every actor's frame selection goes; 1 when the selection flags were not 0.
    int ClearAllSelect();
    // The actor selects first..last (either order; 0 for a negative frame), last becomes the
    // focus column and the active frame.
    int SelectFrameRange(eaActor* actor, int first, int last);
    // The grid's mouse: message 24 query, 512 move, 513 button down, 514 button up; keys 4
    // Shift, 8 Ctrl. frame and row are the cell under the mouse (the anchor for a query).
    int SelectFrames(int& frame, int& row, UINT keys, int message);
    // Every shown actor with selected frames becomes selected, every other one unselected.
    void UpdateRoleItemSelection();
    // fn for every shown actor of the active act in row order; how many.
    unsigned EnumVisibleActor(const std::function<void(eaActor*)>& fn);
    // ------------------------------------------------ commands (tprokpr_commands.cpp)
    // The actor commands 1-8: with query set only whether the selection allows it, else every
    // shown actor carries it out. The availability either way.
    int ExecuteCommand(UINT command, int query);
    // Options 0, 1, 2 toggle the role styles 1, 2, 4 over every shown actor: removed from all
    // when any has it, else added to all. Only with a history and an active slice.
    void ModifyOptions(int option, esUndo* undo);
    // Mode 6 appends a mirror about p (value non-zero: upside down), any other mode a rotation
    // of value / 100 degrees about p.
    static void CalcTransfromEx(UINT mode, POINT p, int value, Gdiplus::Matrix* m);
    // Every shown actor: selected effects unify their words; films restore or save their
    // frames; a show of kind is inserted at the active frame.
    void UnifyEffce(int);
    void RestoreFramePositons();
    void SaveFramePositonChange();
    void InsertShow(WORD kind);
    // The frames the selected effects span, from the slice's last position; their acts into box.
    void InitPreview(int& first, int& last, eaFilmBox* box);
    // The selected frames dragged by delta frames, when neither the focus column nor the
    // active frame would go below 0; the actors are brought up to date.
    void OffsetSelectedFrame(int delta);
    // The films dragged on the timeline: first (-n, 0, 0, mode) asks how far, then (n, previous,
    // new offset, mode) moves them; see the .cpp.
    int OffsetSelectedFilms(int p0, int p1, int p2, int p3);
    int GetRow() const { return m_nRow; }
    int GetCol() const { return m_nCol; }
    int IsDragging() const { return m_bDragging; }

protected:
    void DrawCorePoint(esRender* render);
    void DrawSelectArea(esRender* render);
    void DrawTransFromState(esRender* render);
    // The pointed action's path while roles are edited: nothing.
    void DrawActionPath(esRender*) {}
    // The bounding rebuilt from what the active act's agent selects at the active frame.
    void UpdateSelectBounds();
    void ClearSelBounds();

    WORD m_wSelState = 0;
    TActiveBounding m_bounding;
    int m_bDragging = 0;
    int m_nCol = -1;
    int m_nRow = -1;
    int m_nKeptFrame = 0;
    esVertexList* m_pVertexs = nullptr;
    // What SynchronousActiveFrame saw last (with the frame above): the animated object and
    // the page's index.
    esObject* m_pKeptOwner = nullptr;
    int m_nKeptPage = -1;
};
