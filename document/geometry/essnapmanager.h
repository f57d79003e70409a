#pragma once
// The snapping engine of a view. For every pointer event the host starts a cycle (Initialize,
// OnBeginSnap), lets the canvas and the objects under edit report candidate points, object
// outlines and alignment lines, and ends it (OnEndSnap): the snapped point is the nearest
// candidate within the range, else a crossing or a point on a collected outline, else the pointer
// aligned with guides or moved to the grid. Multi-step constructions keep the objects and points
// they picked as items, which the construction queries read.
//
// The transform stack maps the coordinates of the objects being read (inner) to the manager's
// own (outer); candidates are compared in outer coordinates.
#include <functional>
#include <memory>
#include <vector>
#include <windows.h>
#include <gdiplus.h>
#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "document/core/esmatrix.h"
#include "document/geometry/essnapitem.h"

class esStyleSheet;
class esObject;
class esSnapObj;
class esSnapLine;
namespace eg_gui
{
class GDC;
}

// Candidate codes reported with a point (the point type they give is SnapTypeToPointType's).
enum : DWORD
{
    ES_SNAP_HANDLE = 2,
    ES_SNAP_LINK = 4,
    ES_SNAP_SIDE_MIDDLE = 8,
    ES_SNAP_CENTRE = 64,
    ES_SNAP_ON_OBJECT = 0x200,
    ES_SNAP_OUTLINE = 0x1000,
    ES_SNAP_CURVE = 0x2000,
};

// How SetSnapType keeps the pending item.
enum SAVE_TYPE
{
    ES_SAVE_NONE = 0,
    ES_SAVE_FRONT = 1,
    ES_SAVE_END = 2,
};

class esBaseSnapManager : public esTransfromStack
{
public:
    esBaseSnapManager() = default;
    Z_NO_COPY(esBaseSnapManager);

    // The pointer in outer coordinates; the inner copy follows the stack.
    void SetPointer(POINT pt);
    // The pointer in the coordinates of the matrices pushed so far.
    POINT GetInnerPointer() const { return m_ptInner; }

protected:
    void on_matrix_change() override;

    POINT m_ptInner{0, 0};
    POINT m_ptPointer{0, 0};
};

class esSnapManager : public esBaseSnapManager
{
public:
    esSnapManager();
    ~esSnapManager() override;

    // The option word, shared by every manager.
    static void SetSnapOption(DWORD option) { m_dwSnapOption = option; }
    static DWORD GetSnapOption() { return m_dwSnapOption; }
    static int IsEnableSnap(DWORD mask) { return (m_dwSnapOption & mask) ? 1 : 0; }
    // The numeric parameter of the construction step in progress.
    static void SetParam(long value) { m_lParam = value; }
    static long Getparam() { return m_lParam; }
    // The point type a candidate code gives; 0 for none.
    static DWORD SnapTypeToPointType(DWORD code);

    // Borrowed; may be null.
    void SetStyleSheet(esStyleSheet* sheet) { m_pStyleSheet = sheet; }
    esStyleSheet* GetStyleSheet() const { return m_pStyleSheet; }

    // Starts an operation: everything cleared, the type set; linkPoints adds connection points.
    void InitSnap(WORD type, int linkPoints);
    // Sets the snap type; with save, first keeps the snapped point (type 1) or the pending item as
    // a saved item. 0 when there was nothing (new) to save.
    int SetSnapType(WORD type, SAVE_TYPE save);
    int SetSnapType(WORD type, int save) { return SetSnapType(type, (SAVE_TYPE)save); }
    void UpdateSnapOption(DWORD option);
    void RemoveSnap(DWORD mask) { m_dwFlags &= ~mask; }
    int IsSnapable(DWORD mask) const { return (m_dwFlags & mask) ? 1 : 0; }
    DWORD GetFlags() const { return m_dwFlags; }

    // One cycle: Initialize, OnBeginSnap, the reports, OnEndSnap.
    void Initialize(Gdiplus::Matrix* ref, Gdiplus::Matrix* source, zPoint pointer, DWORD viewMode,
                    Gdiplus::PointF gridOrg, int gridSize);
    int OnBeginSnap(int range);
    // toGrid moves the coordinates not aligned (bit 1 y, bit 2 x of the word) to the grid.
    void OnEndSnap(const zRect& dragRect, int hostMode, std::function<void(WORD aligned, Gdiplus::PointF& pt)> toGrid);
    // A cycle at the pointer over exactly the given flags, outside any operation (hosts that snap
    // without a tool, and tests).
    void PlatformBeginSnap(POINT pointer, int range, DWORD flags);
    // Non-zero when anything was freed.
    int Clear();
    // Pushes the reading matrix; end_read takes the level back.
    int begin_read();
    void end_read(int level) { Restore(level); }
    // From inner coordinates to the manager's world: the stack, then the inverse reading matrix.
    void GetTotalMatrix(Gdiplus::Matrix& m) const;

    // Candidates. 1 when pt became the snapped point.
    int SnapPoint(Gdiplus::PointF pt, int code);
    int SnapPoint(long x, long y, int code) { return SnapPoint(Gdiplus::PointF((float)x, (float)y), code); }
    int SnapPoint(LONG x, LONG y, int code) { return SnapPoint(Gdiplus::PointF((float)x, (float)y), code); }
    int SnapPoint(float x, float y, int code) { return SnapPoint(Gdiplus::PointF(x, y), code); }
    int SnapPoint(zPoint pt, int code) { return SnapPoint((LONG)pt.x, (LONG)pt.y, code); }
    int SnapPoint(zPoint pt, Gdiplus::Matrix* m, int code);
    int SnapPoints(const POINT* pts, int n, int code);
    // A polyline's segments near the pointer become object targets.
    void SnapLines(const POINT* pts, int n, DWORD kinds);
    // A typed path (1 line, 3 Bezier); see the source for which steps count under which kinds.
    int SnapObj(const POINT* pts, const BYTE* types, int n, DWORD kinds);
    // The manager takes each target over.
    void AddObject(esSnapObj* marker);
    void AddObjectLine(esSnapLine* target);
    void AddAlignLine(esSnapLine* line);
    void AddRefLine(long pos, long offset, const RECT* rect, int horizontal);
    void AddSideLine(POINT at, long offset, const zRect& a, const zRect& b, int horizontal);
    void AddSideLine(POINT p, long offset, POINT q, int horizontal);
    // Connection points of obj. pts is a block the caller allocated with new[]; the manager frees
    // it (the points are mapped in place first).
    int SnapLinkPoints(esObject* obj, std::unique_ptr<POINT[]> pts, int n);
    // The bond line pts[0]-pts[1] of the object becomes the pending item when the pointer lies
    // along it, away from its ends.
    int SnapHxLine(esObject* bond, const POINT* pts);

    // The snapped point: 0 in the current inner coordinates, else through the reference matrix.
    Gdiplus::PointF GetSnapPointF(int toDevice) const;
    POINT GetSnapPoint(int toDevice) const;
    // The kind of the candidate that won this cycle, 0 when none did.
    DWORD GetSnapKind() const { return m_dwSnapKind; }
    void ResetSnapPoint(Gdiplus::PointF pt, DWORD type);
    void ResetSnapPointPos(POINT pt) { ResetSnapPoint(Gdiplus::PointF((float)pt.x, (float)pt.y), 0); }
    DWORD GetOutPointType() const { return m_nOutPointType; }
    int GetSnapType() const { return m_nSnapType; }
    float GetRange() const { return m_fRange; }
    int GetGridSize() const { return m_nGridSize; }
    const Gdiplus::Matrix& GetRefrenceMatrix() const { return m_mxRef; }
    // The first saved item when saved is non-zero, else the pending item.
    esSnapItem* GetSnapItem(int saved) const;
    esObject* GetLinkInfo(int& index) const;
    esObject* GetHxLine(int keep);
    int IsSnapped(int mask);
    int CheckRect(const zRect& r) const;
    int CheckAlignRectToGrid() const;
    int CanDrawPointTip() const;
    // The snap cursor by inverting pen: the last one is erased, then the new one drawn.
    void DrawCursor(eg_gui::GDC* gdc, int);

    // What the view draws.
    esSnapObj* GetMarks() const { return m_pMarks; }
    const esAlingLine& GetAlignGuide(int i) const { return m_aAlign[i < 0 || i > 5 ? 0 : i]; }
    WORD GetAligned() const { return m_wAligned; }

    // Construction queries. The first and second items are the saved ones in pick order, the
    // pending one is the object picked in this cycle; m maps item coordinates to the result's.
    // m_lParam (SetParam) is the step's angle (hundredths of a degree), radius, distance or number
    // of parts. GetPingPoint: pt is the anchor, out comes in as the pointer and goes out on the
    // parallel through the anchor.
    int GetVerticalPoint(Gdiplus::PointF pt, Gdiplus::PointF& out, Gdiplus::Matrix* m);
    int GetTangentPoint(Gdiplus::PointF pt, Gdiplus::PointF& out);
    int GetCurveTangentPoint(Gdiplus::PointF pt, Gdiplus::PointF& out);
    int GetLineCenterPos(Gdiplus::PointF& out);
    int GetCVertPoint(Gdiplus::PointF& io, Gdiplus::Matrix* m);
    int GetVLinePoint(Gdiplus::PointF& io, Gdiplus::Matrix* m);
    int GetVertical_Sub(Gdiplus::PointF p, Gdiplus::PointF q1, Gdiplus::PointF q2, Gdiplus::PointF& io,
                        Gdiplus::Matrix* m);
    int IsLineInersction();
    int GetPingPoint(Gdiplus::PointF pt, Gdiplus::PointF& out, Gdiplus::Matrix* m);
    int GetPingLine(Gdiplus::PointF& a, Gdiplus::PointF& b, Gdiplus::Matrix* m);
    int GetVTangent(Gdiplus::PointF& a, Gdiplus::PointF& b, Gdiplus::Matrix* m);
    int GetHTangent(Gdiplus::PointF& a, Gdiplus::PointF& b, Gdiplus::Matrix* m);
    // The common tangent of the pending circle and the second item's circle that touches the
    // latter nearest the first item's point (where the user clicked it): a on the pending circle,
    // b on the other.
    int GetGongQieLine(Gdiplus::PointF& a, Gdiplus::PointF& b);
    int Get1QCircle(Gdiplus::PointF& centre, Gdiplus::PointF& pt, Gdiplus::Matrix* m);
    int Get2QCircle_(Gdiplus::PointF& centre, float& r, Gdiplus::Matrix* m);
    int Get3QCircle(Gdiplus::PointF& centre, float& r, Gdiplus::Matrix* m);
    int GetAnglePoint(Gdiplus::PointF& io, Gdiplus::Matrix* m);
    int GetVertAngle(Gdiplus::PointF pt, POINT out[3], Gdiplus::Matrix* m);
    int GetArcAngle(Gdiplus::PointF pt, Gdiplus::PointF& centre, float& a1, float& a2, Gdiplus::Matrix* m);
    int GetArcRound(Gdiplus::PointF pt, Gdiplus::PointF& centre, float& a1, float& a2, Gdiplus::Matrix* m);
    int GetPointOfOnLine(Gdiplus::PointF& io);
    int GetFDPoint(Gdiplus::PointF& io);
    int GetMirrPoint(Gdiplus::PointF& out);
    int GetMeanLine(Gdiplus::PointF pt, Gdiplus::PointF& a, Gdiplus::PointF& b, Gdiplus::Matrix* m);

protected:
    void ConfigSnap(WORD type);
    void OnAddNearPoint(Gdiplus::PointF pt, DWORD type);
    void SnapIntersections();
    void SnapOnObjects();
    Gdiplus::PointF AlignToRefLines();
    void MarkSideLine(const zRect& rect);
    // Frees the pending item (it was picked wrongly).
    void DeletePending();
    // [M1, V, M2] of an angle mark (the caller frees it with delete[]); null, the pending item
    // dropped, when there is none.
    Gdiplus::PointF* GetAnglePts(Gdiplus::PointF pt, Gdiplus::Matrix* m);
    void FreeMarks();
    void FreeObjLines();
    void FreeAlignLines();
    void FreeItems();
    void ResetGuides();
    // The points in outer coordinates (the points themselves when no transform is pushed).
    const POINT* OuterPoints(const POINT* pts, int n);
    // 1 when the pointer lies within range of the box of the points.
    int NearBox(const POINT* pts, int n, int range) const;

    static DWORD m_dwSnapOption;
    static long m_lParam;

    esStyleSheet* m_pStyleSheet = nullptr;
    Gdiplus::Matrix m_mxRef;
    Gdiplus::Matrix m_mxSource;
    Gdiplus::Matrix m_mxRead;
    std::unique_ptr<POINT> m_pCursorMark;
    esSnapObj* m_pMarks = nullptr;
    esSnapObj* m_pObjLines = nullptr;
    esSnapObj* m_pAlignLines = nullptr;
    double m_dRange = 0;
    double m_dBestDist = 0;
    short m_nSnapType = 0;
    WORD m_wSnapType = 0;
    esSnapItem* m_pPendingItem = nullptr;
    esSnapItem* m_pItems = nullptr;
    esObject* m_pLinkObj = nullptr;
    int m_nLinkIndex = -1;
    Gdiplus::PointF m_ptSnap;
    DWORD m_nOutPointType = 4;
    esAlingLine m_aAlign[6];
    WORD m_wAligned = 0;
    float m_fRange = 0;
    DWORD m_nViewMode = 0;
    Gdiplus::PointF m_ptGridOrg;
    int m_nGridSize = 0;
    DWORD m_dwFlags = 0;
    DWORD m_dwSnapKind = 0;
    // What the cursor's centre pixel covered when it was drawn.
    COLORREF m_crUnderCursor = 0;
    // Scratch for OuterPoints.
    std::vector<POINT> m_outer;
};
