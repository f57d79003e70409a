#pragma once
// Interactive creation of a shape with a drawing tool. esGraphCreator is the engine of one
// creation: it makes the shape for a kind code, places its points from the snap manager's point
// as the buttons go down and up, tells a click from a drag by time and distance, ends the figure
// on a right-button release or when the shape says it is complete, and draws the figure in
// progress. esShapeCreator is what the view's agent keeps: the current creation (or the drag that
// places a user symbol), the kind, and the snap options a tool starts with.
//
// The clock is the program's millisecond clock, so a first press and release within 300 ms is a
// click (the next click places the point) whatever the machine's speed.
#include <windows.h>
#include <gdiplus.h>

#include "base/znocopy.h"
#include "document/brushes/espeninfo.h"
#include "document/core/esmatrix.h"

class esShapeBase;
class esSeg;
class esSnapManager;
class esRender;
class esDrawingModifier;

class esGraphCreator
{
public:
    // A creation around a shape the caller made (its segment is the shape's); the creator owns
    // the shape until it is handed over or has an owner.
    esGraphCreator(esSnapManager* snap, const esPenInfo& pen, esShapeBase* shape, WORD kind);
    // A creation of a new shape for kind; a kind without a shape class makes no shape, and every
    // step then answers 0.
    esGraphCreator(esSnapManager* snap, const esPenInfo& pen, WORD kind, DWORD param);
    // Deletes the shape while nothing owns it.
    ~esGraphCreator();
    Z_NO_COPY(esGraphCreator);

    // Hands the shape over and forgets it.
    esShapeBase* Detach();
    esShapeBase* GetShape() const { return m_pShape; }
    esSeg* GetSeg() const { return m_pSeg; }
    int GetKind() const { return m_nKind; }
    int GetPointIndex() const { return m_nPtIndex; }
    const esPenInfo& GetPen() const { return m_pen; }
    // The shape takes m (without undo) and the creator keeps a copy.
    void SetMatrix(Gdiplus::Matrix* m);
    // One mouse step of message (0x201 left down, 0x202 left up, 0x205 right up, others moves)
    // with the key flags (0x4 Shift, 0x8 Ctrl): 1 go on, 2 the creation ended (a shape left is
    // the caller's to take), 0 nothing to do.
    int SetPointPos(esSnapManager* snap, UINT keys, int message);
    // The figure in progress, with construction handles for Bezier runs.
    void Draw(esRender* r, esSnapManager* snap);
    // Whether to snap this step: a Bezier run snaps only with Shift, which it takes away.
    int OnPreSnap(esSnapManager* snap, POINT pt, UINT& keys, int message);
    void SnapPointWhenCreate(esSnapManager* snap);
    void SnapFarPoints(esSnapManager* snap, POINT p, int n);

protected:
    int SetPointPos_ForAutomatic(esSnapManager* snap, UINT keys, int message);
    int SetPointPos_ForNormalize(esSnapManager* snap, UINT keys, int message);

private:
    // The shape is deleted when nothing owns it, and forgotten.
    void Discard();

    esPenInfo m_pen;
    esShapeBase* m_pShape = nullptr;
    esSeg* m_pSeg = nullptr;
    int m_nKind = 0;
    esMatrix m_matrix;
    POINT m_ptStart{0, 0};
    int m_nPtIndex = 1;
    DWORD m_dwStepTime = 0;
};

class esShapeCreator
{
public:
    esShapeCreator() = default;
    Z_NO_COPY(esShapeCreator);
    virtual ~esShapeCreator();

    // The 16-bit kind; 0 while the creator is set up for nothing, 0xB002 while a user symbol is
    // placed.
    WORD GetCreateType() const;
    // Ends any creation and keeps kind; the snap options the tool starts with.
    int Initialize(int kind);
    // 1 when a new shape of the kind starts with a segment the mouse can draw; a kind whose
    // shape class or segment class is not built yet makes none, and its tool is not offered.
    static int MakesFigure(WORD kind);
    // A creation around shape of that kind. Expects no creation in progress.
    void SetCreateInfo(esSnapManager* snap, const esPenInfo& pen, esShapeBase* shape, WORD kind);
    // A creation of a new shape of the kept kind.
    void SetCreateInfo(esSnapManager* snap, const esPenInfo& pen, DWORD param);
    void SetMatrixs(Gdiplus::Matrix* shapeMatrix, Gdiplus::Matrix* other);
    // The placement of a user symbol (kind 0xB002) from the manager's snapped point; the symbol
    // is borrowed until the placement hands it back. Expects no creation in progress.
    void SetUserSymbol(esSnapManager* snap, esShapeBase* symbol);
    // Deletes the creation and the symbol placement; kind 0.
    void ClearCreateInfo();
    // 1 while a creation or a symbol placement exists.
    int IsAvailability() const { return m_pCreator || m_pSymbolPlacer ? 1 : 0; }
    esGraphCreator* GetCreator() const { return m_pCreator; }
    esDrawingModifier* GetSymbolPlacer() const { return m_pSymbolPlacer; }

protected:
    // Owned.
    esDrawingModifier* m_pSymbolPlacer = nullptr;
    // Owned.
    esGraphCreator* m_pCreator = nullptr;
    WORD m_wCreateType = 0;
    Gdiplus::Matrix m_matrix;
};
