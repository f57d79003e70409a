#pragma once
// The summary of a canvas's selected shapes (esSelState): count, common and combined flags,
// bounds, the pen and brush dialogs show, the rotation origin and the enlarged frame's handles.
// The page's esCanvasState (escanvasstate.h) owns one and rebuilds it lazily.
//
// Not copyable: a copied summary would free the frame handles twice.
#include <windows.h>

#include "base/zgeometry.h"
#include "base/znocopy.h"

class esCanvas;
class esCanvasList;
class esCanvasState;
class esObject;
class esBrush;
struct esPenInfo;

// Bits of the summary's combined flags.
enum : DWORD
{
    // A place-holder shape is selected.
    ES_SELSTATE_PLACEHOLDER = 0x40000000,
};

class esSelState
{
public:
    // Everything cleared; no owner until the canvas state takes it.
    esSelState();
    // Frees the frame handles.
    ~esSelState();
    Z_NO_COPY(esSelState);

    void SetOwner(esCanvasState* owner) { m_pOwner = owner; }
    esCanvasState* GetOwner() const { return m_pOwner; }

    // Flags, counts and the all-selected mark 0, bounds empty, no brush or pen, frame handles
    // freed.
    void ClearAllInfo();
    // Rebuilds the summary of the owner's selection canvas: the topmost selected shape leads
    // when the canvas's active shape is not selected, and becomes the canvas's active shape.
    void UpdateSelInfo();
    // The stored bounds; with shapes selected and an active shape, the rectangle of their
    // outlines (seen through the view mode's transform about the bounds' centre).
    zRect GetSelRect(DWORD viewMode);
    // The centre of the stored bounds (integer halves of the sums).
    POINT GetSelectCenterPos() const;
    // The centre of the owner's selection rectangle under the view mode, mapped by that mode's
    // transform about the plain rectangle's centre.
    void InitRotateOrigin(DWORD viewMode);
    POINT GetRotateOrigin() const { return m_ptOrigin; }
    void SetRotateOrigin(POINT pt) { m_ptOrigin = pt; }
    // The enlarged frame's handles for a margin and view mode (margin 0: the last ones given
    // to any summary; 0 when none ever was). 1 when the handles stand.
    int SetExSelBound(int margin, DWORD viewMode);
    // The frame handles as 20 points: outer 0-7, inner 8-15 (corners and edge middles from the
    // top-left round by the left side), 16 repeats 8, then (margin, view mode) and the
    // rectangle's corners. Null until SetExSelBound made them.
    POINT* GetBoundPts() const { return reinterpret_cast<POINT*>(m_pBoundPts); }
    esBrush* GetBrush() const { return m_pBrush; }
    esPenInfo* GetPen() const { return m_pPen; }

    DWORD GetCombinedFlags() const { return m_dwCombFlags; }
    DWORD GetCommonFlags() const { return m_dwCommFlags; }
    int GetCount() const { return m_nCount; }
    int GetGroupCount() const { return m_nGroups; }
    int IsAllSelected() const { return m_bAllSelected; }
    const zRect& GetBounds() const { return m_rcBounds; }

    // The vertex handle last clicked and its object, for the canvas's hit tests.
    int m_nHitIndex = 0;
    esObject* m_pHitObj = nullptr;

private:
    DWORD m_dwCombFlags = 0;
    DWORD m_dwCommFlags = 0;
    int m_nCount = 0;
    int m_nGroups = 0;
    int m_bAllSelected = 0;
    POINT m_ptOrigin{0, 0};
    // Borrowed from the shapes.
    esBrush* m_pBrush = nullptr;
    esPenInfo* m_pPen = nullptr;
    // Owned: 40 ints, made on demand.
    int* m_pBoundPts = nullptr;
    esCanvasState* m_pOwner = nullptr;
    zRect m_rcBounds{0, 0, 0, 0};
    zRect m_rcReserved{0, 0, 0, 0};
};
