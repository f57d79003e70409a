#pragma once
// The path shape (esShapePath, 0x330F): free geometry on a canvas. A path holds one or more
// figures, each a segment list (esSegList) of chained segments, plus the pen and arrow words of
// its line bases, a fill brush, a liquid fill and the brightness handed to the brush. Everything
// drawn with the line, curve, polygon and face tools is a path, and so is every Boolean, cut or
// converted outline.
//
// Ownership: the path owns its lists (chained through their own sibling links, the path their
// parent), each list its segments, and the path its brush and liquid. m_pSeg of the base is
// borrowed: always the first segment of the first list, or null; every change of the first list
// brings it up to date.
//
// Stored form, after the arrow shape's record: a BYTE header (0x01 one list in compact form,
// 0x02 one segment in compact form, both only with a style sheet; 0x08 the segments share one
// matrix; 0x10 a brush follows; 0x20 a liquid follows), then the segment (0x02), the list
// (0x01) or a WORD list count and the lists; with 0x08 the shared matrix (a BYTE mask and the
// floats that differ from identity), then the brush (its kind byte first), the liquid, and last
// the brightness BYTE. Damaged data (a list where a segment belongs, an unknown brush kind, a
// count the stream cannot hold, a non-finite matrix element, a short record) raises the
// memory exception; what was read so far stays owned by the path.
#include <functional>

#include "document/shapes/esshapeline.h"

class esSegList;
template <class N> struct zLinks;
class esBrush;
class esBrushInfo;
class esLiquid;
class esStyleSheet;
class esMoldPath;
class esPenInfo;

// Undo codes of the path's fill.
enum : WORD
{
    // The brightness BYTE; applying the record exchanges it with the path's.
    ES_UNDO_PATH_BRIGHT = 1282,
    // The data of a removed brush.
    ES_UNDO_PATH_BRUSH_REMOVED = 1312,
    // A brush was added (no data).
    ES_UNDO_PATH_BRUSH_ADDED = 1313,
    // The data of a replaced brush.
    ES_UNDO_PATH_BRUSH_REPLACED = 1314,
    // A liquid was added (no data).
    ES_UNDO_PATH_LIQUID_ADDED = 1537,
    // The data of a removed liquid.
    ES_UNDO_PATH_LIQUID_REMOVED = 1538,
};

// Bits of the stored header.
enum : BYTE
{
    ES_PATH_ONE_LIST = 0x01,
    ES_PATH_ONE_SEG = 0x02,
    ES_PATH_SHARED_MATRIX = 0x08,
    ES_PATH_HAS_BRUSH = 0x10,
    ES_PATH_HAS_LIQUID = 0x20,
};

class esShapePath : public esShapeCap
{
public:
    // Pen 0xFF01/0/80, arrow words 0x0400, flags 0x40700FF, brightness 100; no lists, no fill.
    esShapePath();
    // The model's presentation (InitPropertys); without a model the defaults. No lists.
    esShapePath(esShapePath* model, int withFill);
    // One segment of the drawing tool's code at the manager's current snap point. A code that
    // makes no segment (outside the table, or of a class not built) leaves the path empty.
    esShapePath(esSnapManager* manager, WORD code, DWORD param);
    // Figures from point and type arrays of a drawing path (type & 3: 0 figure start, 1 line
    // point, 3 Bézier point; 0x80 closes). Fewer than two points leave the path empty; a Bézier
    // run the count cannot complete is dropped. Closed when the last type has bit 0x80.
    esShapePath(const POINT* points, const BYTE* types, int count);
    // Deletes the lists, the brush and the liquid.
    ~esShapePath() override;

    // A path from the outline data of a drawing path that ends with an entry of type exactly
    // 0x80 (a run still open at the end is lost). Null when no figure results; the caller owns
    // the answer. With close, every figure is closed and the path marked closed.
    static esShapePath* CreateFromPathData(const POINT* points, const BYTE* types, int count, int close);

    ZOBJECT_IDENTITY_DECL(esShapePath);

    // ------------------------------------------------ presentation
    // Brightness 100, then from a line-like model only its pen; from a path its flags, pen and
    // arrow words and, with withFill, a copy of its brush (when this path has none) and a clone
    // of its liquid. The model's brightness is not taken.
    void InitPropertys(const esShapeBase* model, int withFill);
    // The source's brightness, flags, pen, arrow words, a copy of its brush and a clone of its
    // liquid replace this path's; with a sheet, a clone of the source's role joins the sheet's
    // role list and becomes this path's. The segments are not touched.
    void CopyPropFrom(esStyleSheet* sheet, esShapePath* source, int);
    void SetBright(BYTE bright) { m_byBright = bright; }
    BYTE GetBright() const { return m_byBright; }
    esBrush* GetBrush() const { return m_pBrush; }
    esLiquid* GetLiquid() const { return m_pLiquid; }
    // Takes brush (owned from now on) in place of the current one; null removes the fill.
    void SetBrush(esBrush* brush);
    // Takes liquid (owned) in place of the current one; null removes it.
    void SetLiquid(esLiquid* liquid);
    // A brush made from the description replaces the current one; unless the description gives
    // its transparency, the old brush's is kept. A laid-out fill takes matrix appended to its
    // own, or without one the old laid-out fill's placement; a gradient is laid over the solid
    // rectangle. The description is left as it came.
    void SetBrushObj(esBrushInfo* info, esStyleSheet* sheet, Gdiplus::Matrix* matrix);

    // ------------------------------------------------ figures
    // Nothing for null; else the list (owned from now on) goes after the last one.
    void AddSegList(esSegList* list);
    // 0 for null; a list without segments is deleted (0); else AddSegList and 1.
    int AddSegListEx(esSegList* list);
    // Hands seg to the first list (made when there is none), at its end or front; seg becomes
    // m_pSeg.
    void AddSegObject(esSeg* seg, int atEnd);
    // A list linked before other (at the end when other is null), or with after set after other
    // (at the front when other is null).
    void Insert(esObject* list, esObject* other, int after) override;
    // Moves every list to the end of target and deletes this path: the caller's pointer to it
    // is dead afterwards.
    void LoadPtsList(esShapePath* target);
    // Deletes the lists that hold no segment; 1 when a list remains.
    int CheckValid();
    int IsEmpty() const { return m_pFirstList ? 0 : 1; }
    // Every segment, list by list, until fn sets its stop flag (1); 0 after the last one.
    int EnumSegments(const std::function<void(esSeg*, int&)>& fn) const;
    esSegList* GetFirstList() const { return m_pFirstList; }
    esSegList* GetLastList() const { return m_pLastList; }
    int GetListCount() const;
    // The segment count over every list.
    int GetSegCount() const;
    // Brings m_pSeg to the first segment of the first list.
    void ResetFirstSeg();
    // Moves list, one of this path's figures, into a new selected path after this one in its
    // container, with this path's presentation, recording the move and the addition in undo
    // when given; the new path. Null (nothing moved) outside a container.
    esShapePath* MoveListToNewPath(esSegList* list, esUndo* undo);

    // ------------------------------------------------ closing and opening
    // Marks the path closed (0x1000) and drops the arrow bits; with joinEnds, in a path of
    // open-line kinds, a figure whose ends differ ends at its start: its last segment's end
    // vertex moves there (linked points follow), or, for a last segment that cannot move a
    // vertex (an arc), a line back to the start is added.
    void CloseFigure(int joinEnds);
    // Marks the path closed and has every list join its ends; a list left empty is deleted.
    void ConnectClose();
    // A closed path opens and offers both arrows; the old flags go into undo (1293) when given.
    void OpenCanvas(esUndo* undo);
    // 1 when every figure of open-line segments ends within tolerance of its start on both axes.
    int IsReallyClosed(int tolerance);
    // Open lines become polylines and arcs with neighbours plain arcs, the old codes in undo.
    void NormalRing(esUndo* undo);

    // ------------------------------------------------ transformation
    // Every segment, a laid-out fill and the role take m.
    void AppendMatrix(const Gdiplus::Matrix* m, esUndo* undo) override;
    void MatrixProc(UINT step) override;
    // With info, the brush describes itself there: 1, or 0 without a brush. Without info: 1
    // when the fill shows as a region (a brush, and an outline or a closed path).
    int GetBrushInfo(esBrushInfo* info);

    // ------------------------------------------------ conversion and fill upkeep
    // Each list as one run: a single segment loads its own points, several are joined, each
    // after the first leaving out its shared first point.
    void GetLineList(esLineList* list, DWORD flags) const override;
    // Every list as one figure of line and curve pieces, ended with the closed flag.
    void LoadLbcLines(wqLbcList* list, const Gdiplus::Matrix* m) override;
    // A new path of polylines and Beziers with this path's presentation (the caller owns it);
    // null when the path holds only those kinds already or yields no figure.
    esShapeBase* GrapConvert() const override;
    // A solid fill of the colour, for a path without a brush; a path with one keeps it.
    void SetSolidBrush(DWORD colour);
    // A laid-out fill takes the outline's bounds under its transform as its destination; a path
    // without points leaves the brush as it is.
    void UpdateFillBounds();
    // Undoes the stretch of a picture fill: the inverse of its transform is applied to the
    // whole path about its top-left corner, its centre kept in place. Nothing for another
    // fill, an empty solid rectangle or a transform without inverse.
    void ResetPicSize();
    // With request bit 8 a solid fill's colour joins the array (once); else the pen's as for
    // every line shape. 1 once the array holds the request's limit (24 or 16).
    int GetColors(zArray<DWORD>* colours, DWORD request) override;
    // The pen's scheme colour, then the fill's, made concrete; a changed fill records its old
    // data (1314) in the active history.
    void ToFixColor(const esColorScheme* scheme) override;
    // The liquid level drag: mode 1 follows the manager's snapped point (1); other modes are the
    // liquid's steps (0 remembers, 2 records 1559 in the active history). 0 without a liquid.
    int SetLiquidHight(int mode, esSnapManager* manager);
    // The dialog's undoable change of the fill. With the fill changed (mask bit 1) the
    // description's brush replaces the current one, recorded in the active history: 1313 for a
    // new fill, 1312 with the removed fill's data, 1314 with the old data only when it differs
    // from the new. With the transparency alone changed, a brush takes a new non-zero value.
    // Fills without a stored form (gradient, texture, picture) cannot be recorded. A texture's
    // tiles start at the outline's top-left corner (the description's focus places).
    void UpdateBrush(esStyleSheet* sheet, esBrushInfo* info);

    // ------------------------------------------------ property items
    // A lone segment's own items first (request bit 0x01000000), the pen and arrows, then with
    // request bit 8 the fill (item 1281, with bit 0x02000000 the brightness 1282), otherwise
    // with bit 0x40 the liquid's group (1553 off without a liquid).
    void LoadProp(esPropManager* manager, DWORD request) override;
    // The same items applied with undo records in the active history; switching the liquid on
    // (1553) records 1537 and, once, the flags with the group-liquid bit 0x400000; off records
    // the liquid's data (1538).
    void SaveProp(esPropManager* manager, DWORD request) override;

    // ------------------------------------------------ object contracts
    // 0x2030 an empty list; every other code a segment (an unknown code raises).
    esObject* CreateObject(WORD code) const override;
    void CollectStyles(esStyleSheet* sheet) const override;
    void CopyFrom(const esObject* src, esStyleExchanger* exchanger) override;
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    void* Undata(WORD& code, void* data, int& size) override;
    // The liquid's own codes first, then the arrow shape's.
    void Undo(WORD code, zArchive& out, zArchive& in) override;
    int OnMessage(esMessage* msg, DWORD pass) override;
    void SetModifiedFlags(int force) override;
    // The union of the lists' rectangles, without the plain shape's margin.
    void RecalcLayout() override;

    // ------------------------------------------------ drawing and the scene
    // Every figure, whole, into mold, each ended with the closed flag (all closed for a closed
    // path), then the fill rule.
    void LoadMoldPath(esMoldPath* mold, Gdiplus::FillMode mode) const;
    using DrawCallback = std::function<void(esMoldPath*, esPenInfo*, esBrush*, Gdiplus::Matrix*)>;
    // The combined drawing path (mapped by matrix when given) handed to callback once, with the
    // pen, brush and matrix; not called when the path has neither outline colour nor brush.
    void DrawForInternal(esRender* render, Gdiplus::Matrix* matrix, const DrawCallback& callback);
    // The path's subject over its solid rectangle; a face first segment loads itself.
    elfSubject* Load(elfPage* page, elfSubject* parent) override;
    // A new edge shape in group: every list's outline (each closed for a closed path), the pen,
    // a copy of the brush and the brightness, all mapped by m when given. 0.
    UINT LoadEdge(etGroup* group, Gdiplus::Matrix* m) const override;

    // ------------------------------------------------ hit tests
    // A brush makes the inside hit (kind 8; kind 11 at or below a liquid's level); else the
    // outline (kind 7). The path is the selected object.
    int HitTestObjClick(esHitTest* test, int a) override;
    // The liquid's level handle, then the segments' handles; a vertex shared with a Bezier
    // neighbour goes to the Bezier.
    int HitTestAcme(esHitTest* test, DWORD flags) override;
    // The liquid's level handle (kind 18), never in mode 16.
    int HitTestLiquidAcme(esHitTest* test);
    // The liquid's level handle over the solid rectangle; (0, 0) without a liquid.
    POINT GetLiquidHandle() const;

    // ------------------------------------------------ snapping and handles
    // The first list that snaps, when the manager's range meets the bounding rectangle.
    int SnapPoint(esSnapManager* manager, int a) override;
    // Every segment's far points, when pt lies in the path's columns or rows (grown by range).
    void SnapFarPoints(esSnapManager* manager, POINT pt, int range, int b) override;
    // pts has room for 100 points. A lone polyline: its corners; a closed path: the solid
    // rectangle's side middles and centre (5); a path of one segment: its ends (2), and an arc's
    // centre between them (3); any other path none.
    int GetSnapPoints(POINT* pts, zRect& rc) override;
    // The liquid's handle first (unless the list takes every handle, mode 0x10), every
    // segment's handles, and in mode 0x10 the first segment's root point.
    void GetCtrInfo(esVertexList* list, DWORD flags, void* active, int index) override;
    // The liquid's level handle, tagged 0x50610000; nothing without a liquid.
    void GetLiquidCtlPointInfo(esVertexList* list);

protected:
    // Fill, liquid, outline and arrow heads of the combined drawing path, or a face segment's
    // own drawing.
    void Render(esRender* render) override;
    void DrawGraphics(esRender* render, Gdiplus::Matrix* matrix);
    void DrawForNormal(esRender* render, Gdiplus::Matrix* matrix);
    // The pen, brush and liquid loaded into subject and the drawing path handed over with them;
    // the mask of what was loaded (1 pen, 2 brush, 8 liquid).
    int LoadForNormal(elfPage* page, elfSubject* subject);
    // Deletes every list; m_pSeg and both list pointers end null.
    void RemoveAllPts();

private:
    friend class esSegList;
    // The links of the path's lists.
    zLinks<esSegList> Lists();
    void FlushRun(esSegList*& list, int kind, const POINT* points, int s, int e);
    // 1 when more than one segment is held and every matrix equals the first one's.
    int CompMatrix() const;
    // The first segment of the first list that holds one; null without segments.
    esSeg* FirstSegment() const;
    // Stores the brush; without segment matrices with the fill transform it was read with.
    void StoreBrush(zArchive& ar, esStyleSheet* sheet, WORD flags);

    esSegList* m_pFirstList = nullptr;
    esSegList* m_pLastList = nullptr;
    esBrush* m_pBrush = nullptr;
    esLiquid* m_pLiquid = nullptr;
    BYTE m_byBright = 100;
    // A record without segment matrices (flag 1) that gave several segments, or a lone one, a
    // shared matrix (the identity when several had none): that matrix, stored again as read while
    // the segments still share one (their own matrices also carry the moves made since, which
    // such records never store).
    bool m_hasReadMatrix = false;
    float m_readMatrix[6] = {1, 0, 0, 1, 0, 0};
    // The fill transform such a record gave the brush held since, stored again as read for the
    // same reason.
    bool m_hasReadBrushMatrix = false;
    float m_readBrushMatrix[6] = {1, 0, 0, 1, 0, 0};
};
