// The path shape: construction in all its forms, the figures it holds and its presentation.
#include "document/shapes/esshapepath.h"
#include "document/shapes/esunionrects.h"

#include <algorithm>

#include "base/zsystem.h"
#include "document/animation/esrole.h"
#include "document/brushes/esbrush.h"
#include "document/brushes/esliquid.h"
#include "document/core/esbrushinfo.h"
#include "document/core/eslistlinks.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/esseggonface.h"
#include "document/segments/esseg.h"
#include "document/segments/essegarc.h"
#include "document/segments/essegcircel.h"
#include "document/segments/essegpolygon.h"
#include "document/segments/essegellipse.h"
#include "document/segments/essegline.h"
#include "document/segments/essegon.h"
#include "document/segments/essegrect.h"
#include "document/segments/essegroundrect.h"
#include "document/shapes/esseglist.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/eggraphics.h"

// Builds and owns a path made of figures, each an esSegList of segments, and carries the pen,
// arrows, brush and liquid the figures are shown with. Figures come from a drawing tool's code,
// from point and type arrays, or from lists handed over by another path. The lists hang on a
// double chain between m_pFirstList and m_pLastList, while m_pSeg is only a borrowed pointer into
// them. Code that adds, moves or drops a list therefore has to refresh m_pSeg, mostly through
// ResetFirstSeg. Brush and liquid belong to the path, so they are cloned when presentation passes
// from one path to another.
const WCHAR esShapePath::classid_esShapePath[] = u"esShapePath";
ZOBJECT_IDENTITY(esShapePath, esShapeCap)

namespace
{
// All eight attributes offered; line colour, style and width act as group properties; the
// path can act as the group outline.
const DWORD kPathFlags = 0x40700FF;
const BYTE kPathBright = 100;
// The face tools' codes, which start with a hatch fill and offer neither arrows nor capture.
const WORD kCodeArcFace = 0x480F;
const WORD kCodeGonFace = 0x4C0E;
const WORD kCodeEllipseEx = 0x4A8A;
// Arrows and the capture attribute.
const DWORD kFaceClearedFlags = 0xB0;
// Point types of a drawing path.
const BYTE kPtStart = 0;
// The low two bits tell the kind of point and 0x80 is a separate bit, so 0x81 is a line point that
// also closes its figure. The array constructor masks the kind out, while CreateFromPathData
// compares whole bytes.
const BYTE kPtLine = 1;
const BYTE kPtBezier = 3;
const BYTE kPtClose = 0x80;
// The pen style word of the extended ellipse tool.
const DWORD kEllipseExPenStyle = 3;
// The face tools' hatch: pattern 0 in the scheme's line colour, no background, opaque, scale 2.
const DWORD kFaceHatchFore = 0xFF01;
const BYTE kFaceHatchScale = 2;

// The segment a drawing tool's code starts with at p; null for a code whose class is not built.
esSeg* ToolSegment(WORD code, zPoint p, DWORD param)
{
    if ((code & 0xF000) == 0xE000)
    {
        switch (code & 0xFF00)
        {
        // The outer switch looks at the high byte only, so codes past 0xE289, such as 0xE28A,
        // still arrive here and have to be turned away.
        case 0xE200: return code <= 0xE289 ? new esSegCircel(p, code) : nullptr;
        case 0xE300: return new esSegGon(p, p);
        case 0xE500: return new esSegHVLine(p, code);
        default: return nullptr;
        }
    }
    switch (code)
    {
    case 0x4281: return new esSegRect(p, code);
    case 0x4282: return new esSegArc90(p);
    case 0x4283: return new esSegRoundRect(p);
    case 0x4284: return new esSegCircel(p, code);
    case 0x4285: return new esSegEllipse(p);
    // The tool's parameter is the number of sides, or twice the number of tips.
    case 0x4286: return new esSegPolygon(p, (int)param);
    case 0x4087: return new esSegStar(p, (int)param);
    case 0x42C1:
    case 0x4306:
    case 0x4307: return new esSegArc(p, code);
    case 0x4701: return new esSegLine(p, code);
    case 0x4702: return new esSegGon(p, p);
    case 0x4703: return new esSegBezier(p);
    case 0x4704: return new esSegHVLine(p);
    case ES_SEG_GON_FACE: return new esSegGonFace(p);
    // The other tools (springs, arcs, circles, walls, free lines, faces...) make their
    // segment once its class joins the family.
    default: return nullptr;
    }
}
} // namespace

// ================================================================ construction

esShapePath::esShapePath()
{
    m_wType = ES_TYPE_SHAPE_PATH;
    m_dwFlags = kPathFlags;
}

// A null model leaves the plain path of the default constructor. Figures are not copied in either
// case, only presentation.
esShapePath::esShapePath(esShapePath* model, int withFill) : esShapePath()
{
    if (model) InitPropertys(model, withFill);
}

// Starts a path for an interactive tool: one segment at the snap point, or at 0,0 without a
// manager, plus the flags and fill that the code calls for.
esShapePath::esShapePath(esSnapManager* manager, WORD code, DWORD param) : esShapePath()
{
    // Colour 0 is the invisible pen, which would leave the new drawing without an outline.
    if (m_penInfo.m_crColor == 0) m_penInfo.m_crColor = 0xFF01;
    const zPoint p(manager ? manager->GetSnapPoint(0) : POINT{0, 0});
    if (code == kCodeEllipseEx) m_penInfo.m_dwStyle = kEllipseExPenStyle;
    const bool face = code == kCodeArcFace || code == kCodeGonFace;
    if (face) m_dwFlags &= ~kFaceClearedFlags;
    // A tool whose segment class is not built leaves the path without figures; its
    // presentation is set all the same.
    if (esSeg* seg = ToolSegment(code, p, param)) AddSegObject(seg, 1);
    if (face)
    {
        esBrushInfo info;
        info.m_byType = ES_BRUSH_HATCH_EX;
        info.m_nHatchStyle = 0;
        info.m_crHatch = kFaceHatchFore;
        info.m_crHatchBack = 0;
        info.m_byAlpha = 255;
        info.m_byHatchOption = kFaceHatchScale;
        SetBrushObj(&info, manager ? manager->GetStyleSheet() : nullptr, nullptr);
    }
    else if (code & 0x80)
    {
        // Bit 0x80 of a code marks a closed figure: 0x4281 (rectangle) gets the closed flag and
        // loses its arrows, while 0x4701 (line) stays open and keeps them. OpenCanvas reverses
        // both flag changes.
        m_dwFlags |= ES_SHAPE_CLOSED;
        m_dwFlags &= ~(DWORD)ES_SHAPE_ARROWS;
    }
}

// Turns points s to e, both included, into one segment of the current figure. A run with fewer
// than two points or without a kind adds nothing. The list is passed by reference because a null
// one means a new figure: it is made on the first real run and belongs to the path from then on,
// so a lone start point leaves no empty figure.
void esShapePath::FlushRun(esSegList*& list, int kind, const POINT* points, int s, int e)
{
    if (s >= e || (kind != kPtLine && kind != kPtBezier)) return;
    esSeg* seg = kind == kPtBezier ? static_cast<esSeg*>(new esSegBezier(points + s, e - s + 1))
                                   : static_cast<esSeg*>(new esSegGon(points + s, e - s + 1, nullptr));
    if (!list)
    {
        list = new esSegList();
        AddSegList(list);
    }
    list->Append(seg);
}

// Splits the points into runs of one kind and flushes a run when the kind changes or a new figure
// starts. Neighbouring runs share their joint: types 0,1,1,3,3,3 give a polyline over points 0 to
// 2 and a Bézier over points 2 to 5.
esShapePath::esShapePath(const POINT* points, const BYTE* types, int count) : esShapePath()
{
    if (!points || !types || count < 2) return;
    int kind = 0;
    int s = 0;
    int e = 0;
    esSegList* list = nullptr;
    for (int i = 0; i < count; i++)
    {
        // Drops the close bit, so 0x81 counts as a line and 0x83 as a Bézier point.
        const int t = types[i] & 3;
        if (t == kPtBezier)
        {
            if (kind == kPtLine)
            {
                FlushRun(list, kind, points, s, e);
                s = e;
            }
            kind = kPtBezier;
            // A piece takes three points: one the data cannot complete is dropped, not read.
            if (i + 2 >= count) break;
            // Together with the loop's own step this passes the two control points and the end
            // point, and e lands on the end point.
            i += 2;
            e = i;
        }
        else if (t == kPtLine)
        {
            if (kind == kPtBezier)
            {
                FlushRun(list, kind, points, s, e);
                s = e;
            }
            kind = kPtLine;
            e = i;
        }
        else if (t == kPtStart)
        {
            FlushRun(list, kind, points, s, e);
            kind = 0;
            s = e = i;
            list = nullptr;
        }
    }
    // The last run has no following point to trigger its flush.
    FlushRun(list, kind, points, s, e);
    // FlushRun adds a list while it is still empty, so the first segment has to be looked up again
    // now that the list is filled.
    ResetFirstSeg();
    // Only the last figure's close bit counts, as the drawing path reports it.
    if (m_pFirstList && (types[count - 1] & kPtClose)) CloseFigure(0);
}

// Returns a new path that the caller owns, or null when the data yields no figure. Unlike the
// array constructor it expects markers as points of their own: types 0,1,1,0x80 give one polyline
// over points 0 to 2, and the fourth point only ends the figure.
esShapePath* esShapePath::CreateFromPathData(const POINT* points, const BYTE* types, int count, int close)
{
    if (!points || !types || count < 1) return nullptr;
    esShapePath* path = new esShapePath();
    path->m_dwFlags = kPathFlags;
    int s = 0;
    int k = 0;
    esSegList* list = nullptr;
    POINT end = points[0];
    // Hands the current figure to the path, closing it first if asked. Lists enter the path only
    // here, when they already hold segments.
    auto finishList = [&]() {
        if (!list) return;
        if (close) list->CloseFigure();
        path->AddSegList(list);
        list = nullptr;
    };
    // Makes a segment from points s to i - 1; i itself is not included.
    auto makeSegment = [&](int i) {
        esSeg* seg = esSeg::Create(k == kPtBezier ? 0x4703 : 0x4702);
        seg->AddLines(points + s, i - s);
        // A run that starts away from where the last one ended cannot continue that figure, so a
        // new list is begun.
        if (list && (points[s].x != end.x || points[s].y != end.y)) finishList();
        if (!list) list = new esSegList();
        end = points[i - 1];
        list->AddSegObject(seg, 1);
    };
    for (int i = 1; i < count; i++)
    {
        const BYTE a = types[i];
        if (a == kPtLine || a == kPtBezier)
        {
            if (a != k)
            {
                if (k == kPtLine || k == kPtBezier) makeSegment(i);
                // The run begins at the previous point, which is the start point or the end of the
                // run before.
                s = i - 1;
                k = a;
            }
            // A Bézier piece the data cannot complete leaves its run open: it is lost, not read.
            if (a == kPtBezier && i + 2 >= count) break;
            if (a == kPtBezier) i += 2;
            continue;
        }
        if (k == kPtLine || k == kPtBezier)
            makeSegment(i);
        else if (list)
        {
            // Two markers in a row leave a point without a run. It is joined to the open figure by
            // a straight line from the last end point.
            POINT line[2] = {end, points[s]};
            list->AddPts(line, 2);
            end = points[s];
        }
        if (a == kPtClose) finishList();
        s = i;
        k = 0;
    }
    // A figure ended by a plain start point, or by the end of the data, is still pending here.
    finishList();
    if (path->IsEmpty())
    {
        delete path;
        return nullptr;
    }
    path->ResetFirstSeg();
    if (close) path->CloseFigure(1);
    return path;
}

esShapePath::~esShapePath()
{
    // The figures, the brush and the liquid are owned. The role is not deleted here, since the
    // style sheet's list owns it.
    RemoveAllPts();
    delete m_pBrush;
    delete m_pLiquid;
}

// ================================================================ presentation

void esShapePath::InitPropertys(const esShapeBase* model, int withFill)
{
    m_byBright = kPathBright;
    // Without a model only the brightness is set.
    if (!model) return;
    switch (model->type())
    {
    case ES_TYPE_SHAPE_LINE:
    case ES_TYPE_SHAPE_CAP:
    case ES_TYPE_SHAPE_HOLDER:
    case ES_TYPE_SHAPE_LINK:
        // These types share the line shape's pen and give nothing else, so arrows and flags stay
        // as they were. The cast relies on the type word matching the class.
        const_cast<esShapeLine*>(static_cast<const esShapeLine*>(model))->GetPenInfo()->CopyTo(&m_penInfo);
        break;
    case ES_TYPE_SHAPE_PATH:
    {
        const esShapePath* path = static_cast<const esShapePath*>(model);
        m_dwFlags = path->m_dwFlags;
        path->m_penInfo.CopyTo(&m_penInfo);
        m_wStartCap = path->m_wStartCap;
        m_wEndCap = path->m_wEndCap;
        if (!withFill) break;
        // A brush already present wins over the model's, whereas the liquid is replaced.
        if (!m_pBrush && path->m_pBrush) m_pBrush = path->m_pBrush->Clone();
        if (path->m_pLiquid) SetLiquid(path->m_pLiquid->Clone());
        break;
    }
    default: break;
    }
}

void esShapePath::CopyPropFrom(esStyleSheet* sheet, esShapePath* source, int)
{
    // Copying from itself has to stop here, because the next step deletes the brush that would be
    // cloned.
    if (!source || source == this) return;
    SetBrush(nullptr);
    AttachRole(nullptr);
    m_byBright = source->m_byBright;
    m_dwFlags = source->m_dwFlags;
    source->m_penInfo.CopyTo(&m_penInfo);
    m_wStartCap = source->m_wStartCap;
    m_wEndCap = source->m_wEndCap;
    if (source->m_pBrush) m_pBrush = source->m_pBrush->Clone();
    if (source->m_pLiquid) SetLiquid(source->m_pLiquid->Clone());
    // Without a sheet there is no owner for a role copy, so the path stays without a role.
    // MoveListToNewPath calls it this way.
    if (!sheet || !source->m_pRole) return;
    // The sheet's role list owns the copy; the path holds it.
    const int index = sheet->m_roleSheet.GetIndex(source->m_pRole->Clone());
    AttachRole(index >= 0 ? sheet->m_roleSheet[index] : nullptr);
}

void esShapePath::SetBrush(esBrush* brush)
{
    // Takes the brush over and deletes the old one. Setting the same brush again must do nothing,
    // or the path would keep a deleted pointer.
    if (brush == m_pBrush) return;
    delete m_pBrush;
    m_pBrush = brush;
    m_hasReadBrushMatrix = false;
}

void esShapePath::SetLiquid(esLiquid* liquid)
{
    if (liquid == m_pLiquid) return;
    delete m_pLiquid;
    m_pLiquid = liquid;
}

void esShapePath::SetBrushObj(esBrushInfo* info, esStyleSheet* sheet, Gdiplus::Matrix* matrix)
{
    if (!info) return;
    // The caller's info is changed only for the creation of the brush and gets its own alpha back
    // afterwards.
    const BYTE alpha = info->m_byAlpha;
    // The old fill's placement, which a new laid-out fill keeps unless a matrix is given.
    bool placed = false;
    float old[6] = {1, 0, 0, 1, 0, 0};
    if (m_pBrush)
    {
        // Unless the info marks alpha as changed, the new fill keeps the old fill's opacity.
        if (!(info->m_dwChanged & ES_BI_ALPHA)) info->m_byAlpha = m_pBrush->GetBrushTrs();
        if (const esBrushEx* ex = dynamic_cast<const esBrushEx*>(m_pBrush))
        {
            // Copied by value, since SetBrush below deletes the old brush.
            std::copy(ex->GetMatrixElements(), ex->GetMatrixElements() + 6, old);
            placed = true;
        }
    }
    SetBrush(esBrush::CreateFromBrushInfo(info, sheet));
    info->m_byAlpha = alpha;
    esBrushEx* ex = dynamic_cast<esBrushEx*>(m_pBrush);
    // A fill without a matrix needs no placement and is finished here.
    if (!ex) return;
    if (matrix)
    {
        const float* e = ex->GetMatrixElements();
        Gdiplus::Matrix combined(e[0], e[1], e[2], e[3], e[4], e[5]);
        // Append applies the given matrix after the brush's own: with a brush scale of 2 and a
        // shift of 10, x = 3 becomes 16, where prepending would give 26.
        combined.Multiply(matrix, Gdiplus::MatrixOrderAppend);
        float six[6];
        combined.GetElements(six);
        ex->SetMatrixElements(six);
    }
    else if (placed)
        ex->SetMatrixElements(old);
    if (m_pBrush->GetKind() == ES_BRUSH_GRADIENT)
    {
        RECT solid = GetSolidRect(0);
        static_cast<esGradientBrush*>(m_pBrush)->SetPathRect(&solid);
    }
    UpdateFillBounds();
}

// ================================================================ figures

void esShapePath::ResetFirstSeg()
{
    // Has to run after a change to the chain of lists, otherwise m_pSeg may point into a list that
    // has left the path.
    m_pSeg = m_pFirstList ? m_pFirstList->GetFirst() : nullptr;
}

void esShapePath::AddSegList(esSegList* list)
{
    if (!list) return;
    list->SetParent(this);
    Lists().AtTail(list);
    ResetFirstSeg();
}

int esShapePath::AddSegListEx(esSegList* list)
{
    if (!list) return 0;
    // The list is taken over in both cases. After a return of 0 it is already deleted and the
    // caller must not use it.
    if (!list->GetFirst())
    {
        delete list;
        return 0;
    }
    AddSegList(list);
    return 1;
}

void esShapePath::AddSegObject(esSeg* seg, int atEnd)
{
    if (!seg) return;
    // Segments added this way go to the first figure, which is made if the path has none.
    if (!m_pFirstList) AddSegList(new esSegList());
    m_pFirstList->AddSegObject(seg, atEnd);
    // The segment just added becomes the current one, even when it is not the first, until
    // ResetFirstSeg runs again.
    m_pSeg = seg;
}

void esShapePath::Insert(esObject* obj, esObject* other, int after)
{
    // Anything but a segment list is ignored and stays with the caller.
    if (!obj || !obj->isKindOf(esSegList::ID())) return;
    esSegList* list = static_cast<esSegList*>(obj);
    esSegList* at = other && other->GetParent() == this && other->isKindOf(esSegList::ID())
                        ? static_cast<esSegList*>(other)
                        : nullptr;
    list->SetParent(this);
    Lists().Insert(at, list, after != 0);
    ResetFirstSeg();
}

zLinks<esSegList> esShapePath::Lists()
{
    // Ties the lists' link members to this path's two end pointers. AddSegObject counts on
    // m_pFirstList being set after an insertion made through it.
    return {&esSegList::m_pNextList, &esSegList::m_pPrevList, m_pFirstList, m_pLastList};
}

void esShapePath::RemoveAllPts()
{
    // Cleared first because it points into the lists about to be deleted.
    m_pSeg = nullptr;
    m_hasReadMatrix = false;
    esDeleteOwnedList(Lists());
}

void esShapePath::LoadPtsList(esShapePath* target)
{
    if (!target || target == this) return;
    esSegList* list = m_pFirstList;
    // This path lets go of its chain before the lists are relinked, so that no list belongs to two
    // paths when this one is deleted.
    m_pFirstList = m_pLastList = nullptr;
    m_pSeg = nullptr;
    while (list)
    {
        // Read before AddSegList, which rewrites the list's links for the target's chain.
        esSegList* next = list->m_pNextList;
        target->AddSegList(list);
        list = next;
    }
    target->SetModifiedFlags(0);
    // The emptied path removes itself, so callers must not touch it after this call.
    DeleteSlef(0, 0);
}

esShapePath* esShapePath::MoveListToNewPath(esSegList* list, esUndo* undo)
{
    esObject* container = GetParent();
    // The list has to belong to this path, and the path needs a container to receive the new one;
    // otherwise nothing is changed.
    if (!list || list->GetParent() != this || !container) return nullptr;
    // Taken before the list leaves: the record puts it back where it stood.
    esUnMove* move = undo ? new esUnMove(list) : nullptr;
    esShapePath* split = new esShapePath();
    split->CopyPropFrom(nullptr, this, 0);
    list->Detach();
    split->AddSegList(list);
    // The new path is placed directly after this one, which keeps its figure next to its old place
    // in the drawing order.
    container->Insert(split, this, 1);
    split->m_nObjKey = 1;
    split->SetUnAddInfo();
    if (move) undo->Rec_Add(move);
    return split;
}

int esShapePath::CheckValid()
{
    // Removes figures without segments and returns 0 when none remain, which tells the caller that
    // the path itself is empty.
    for (esSegList* list = m_pFirstList; list;)
    {
        esSegList* next = list->m_pNextList;
        if (!list->GetFirst())
        {
            list->Detach();
            delete list;
        }
        list = next;
    }
    ResetFirstSeg();
    return m_pFirstList ? 1 : 0;
}

int esShapePath::EnumSegments(const std::function<void(esSeg*, int&)>& fn) const
{
    // Visits the segments figure by figure and returns 1 if the callback set stop, 0 after a full
    // pass. The callback may remove the segment it is given, but not the following segment or the
    // list, as both are still needed to go on.
    int stop = 0;
    for (esSegList* list = m_pFirstList; list; list = list->m_pNextList)
        for (esSeg* seg = list->GetFirst(); seg;)
        {
            // The callback may take the segment out of its list.
            esSeg* next = seg->GetNext();
            fn(seg, stop);
            if (stop) return 1;
            seg = next;
        }
    return 0;
}

int esShapePath::GetListCount() const
{
    int n = 0;
    for (esSegList* list = m_pFirstList; list; list = list->m_pNextList) n++;
    return n;
}

int esShapePath::GetSegCount() const
{
    int n = 0;
    for (esSegList* list = m_pFirstList; list; list = list->m_pNextList) n += list->GetCount();
    return n;
}

// ================================================================ closing and opening

void esShapePath::OpenCanvas(esUndo* undo)
{
    if (!IsClosed()) return;
    // Recorded before the change. The whole flag word is kept, so one undo step brings back both
    // the closed and the arrow bits.
    if (undo) undo->Rec_DWord(this, ES_UNDO_SHAPE_FLAGS, m_dwFlags);
    m_dwFlags &= ~(DWORD)ES_SHAPE_CLOSED;
    m_dwFlags |= ES_SHAPE_ARROWS;
}

// ================================================================ layout and drawing

void esShapePath::RecalcLayout()
{
    ResetFirstSeg();
    // A path without figures keeps its previous rectangles.
    if (!m_pFirstList) return;
    zRect solid, bounding;
    // Joins the rectangles of the figures into one solid and one bounding rectangle. The fill
    // bounds are updated last, once both are in place.
    esUnionRects(
        m_pFirstList, [](esSegList* list) { return list->m_pNextList; }, solid, bounding);
    SetSolidRect(&solid);
    SetBoundingRect(&bounding);
    UpdateFillBounds();
}
