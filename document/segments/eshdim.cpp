// The linear dimension: creation, child creation, layout, outline, handles and hit tests.
// Drawing, storage and undo are in eshdim_store.cpp.
#include "document/segments/eshdim.h"
#include "document/segments/esdimrows.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include "document/core/epgeometry.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/eshittest.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/eslinelist.h"
#include "document/shapes/esvertexgroup.h"
#include "document/shapes/esvertexlist.h"
#include "document/style/esstylesheet.h"

// Takes a linear dimension from its first click to a tree of rows, and answers layout, outline,
// handle and hit queries for it. While there is no first row, SetPointPos moves three vertices
// step by step and SetPts_ForCreate builds the preview from them; the last step turns them into
// one root row and leaves the base point as the single vertex. Later CreateChildLabel swaps in 3
// or 4 scratch vertices, and SetPointPos, now finding a first row, completes the child from them.
// m_pFirstRow and m_nVertex are thus the shared state that selects the path through layout and
// outline.
const WCHAR esHDim::classid_esHDim[] = u"esHDim";
ZOBJECT_IDENTITY(esHDim, esDimBase)

esHDim::esHDim() : m_fAngle(0), m_nVertexRoom(0)
{
    m_wType = ES_SEG_HDIM;
}

esHDim::esHDim(const zPoint& pt, int mode)
    : esDimHolder(pt, (WORD)mode, (WORD)mode), m_fAngle(0), m_nVertexRoom(0)
{
    const POINT more[2] = {pt, pt};
    AddLines(more, 2);
    // Remembers the real size of the array, because step 0 of SetPointPos lowers the count to 1
    // without freeing anything and step 1 raises it to 3 again.
    m_nVertexRoom = m_nVertex;
}

void esHDim::Insert(esObject* obj, esObject* ref, int after)
{
    // A full list leaves the object unlinked and its parent unchanged, since the stored row count
    // is a single byte.
    if (!obj || !obj->isKindOf(esMainHL::ID()) || GetRowCount() >= ES_HL_MAX_COUNT) return;
    auto* row = static_cast<esMainHL*>(obj);
    // ref counts only when it is a row directly under this dimension; a nested row or one of
    // another dimension is treated as null.
    esMainHL* at = ref && ref->isKindOf(esMainHL::ID()) && ref->GetParent() == this ? static_cast<esMainHL*>(ref)
                                                                                       : nullptr;
    row->SetParent(this);
    if (after)
    {
        if (at)
        {
            at->InsertAfter(row);
            return;
        }
        row->m_pPrevRow = nullptr;
        row->m_pNextRow = m_pFirstRow;
        if (m_pFirstRow)
            m_pFirstRow->m_pPrevRow = row;
        else
            m_pLastRow = row;
        m_pFirstRow = row;
        return;
    }
    if (!at)
    {
        AddNew(row);
        return;
    }
    row->m_pNextRow = at;
    // The old predecessor has to be read here, before at is pointed back to the new row below.
    row->m_pPrevRow = at->m_pPrevRow;
    if (at->m_pPrevRow)
        at->m_pPrevRow->m_pNextRow = row;
    else
        m_pFirstRow = row;
    at->m_pPrevRow = row;
}

void esHDim::SetScratch(int count)
{
    auto* pts = new POINT[(size_t)count];
    // Point 0 is the base the whole tree hangs on, so it is copied out before the old array is
    // freed, and it also fills the new points until the caller sets them.
    const POINT base = m_pVertex && m_nVertex > 0 ? m_pVertex[0] : POINT{0, 0};
    for (int i = 0; i < count; i++) pts[i] = base;
    // The built points may be the vertex array itself: they go first.
    if (m_pPts == m_pVertex) SetModifiedFlags(0);
    delete[] m_pVertex;
    m_pVertex = pts;
    m_nVertex = (WORD)count;
    m_nVertexRoom = count;
}

// ---------------------------------------------------------------- creation

int esHDim::SetPointPos(esSnapManager* snap, int step, UINT flags, Gdiplus::Matrix* m)
{
    const POINT P = snap ? snap->GetSnapPoint(0) : POINT{0, 0};
    if (m_pFirstRow)
    {
        // Child creation: a new row (4 scratch points) or a chain continuation (3).
        const POINT L = Invert(P);
        // The vertex count alone tells the two child kinds apart, so nothing may change it between
        // CreateChildLabel and the last step.
        if (m_nVertex == 4)
        {
            if (step <= 1)
            {
                m_pVertex[3] = L;
                return ES_CREATE_TAKEN;
            }
            // The first root row holds a local height, the rows added later their distance from
            // it: a line at 1500 with the first row at 1000 is stored as 500.
            m_pVertex[2].y = esHL_Clamp((long long)m_pVertex[2].y - m_pFirstRow->m_nOffset);
            auto* row = new esMainHL(m_pVertex[2].y, m_pVertex[3]);
            // With an active item the row goes beneath that item; without one it was started from
            // the base extension line and joins the root list. A refused row still belongs to this
            // method and is deleted.
            const int added = m_pActive ? m_pActive->AddNewML(row) : AddNew(row);
            if (added)
                m_pActive = row;
            else
                delete row;
        }
        else if (m_nVertex == 3)
        {
            if (step <= 1)
            {
                m_pVertex[2] = L;
                return ES_CREATE_TAKEN;
            }
            auto* item = new esHL(m_pVertex[2]);
            if (m_pActive && m_pActive->AddNewHL(item))
                m_pActive = item;
            else
                delete item;
        }
        m_nVertex = 1;
        SetModifiedFlags(0);
        return ES_CREATE_DONE;
    }

    if (step == 0)
    {
        m_nVertex = 1;
        return ES_CREATE_DONE;
    }
    if (m_nVertexRoom < 3 || m_nVertex < 3)
    {
        if (m_nVertexRoom < 3) SetScratch(3);
        m_nVertex = 3;
    }
    CreateBzStyle(1, snap ? snap->GetStyleSheet() : nullptr);
    const POINT L = Invert(P);
    POINT* v = m_pVertex;
    if (step <= 2)
    {
        if (m_wType == ES_HDIM_ALIGNED && !(flags & ES_KEY_CONTROL))
        {
            // The angle is measured with m undone, because m is appended to the rotation
            // afterwards and would otherwise count twice.
            Gdiplus::PointF q((float)P.x, (float)P.y);
            if (m && m->IsInvertible())
            {
                std::unique_ptr<Gdiplus::Matrix> inverse(m->Clone());
                inverse->Invert();
                inverse->TransformPoints(&q, 1);
            }
            const double a = 180.0 / 3.14159265358979323846 * GetAngle_x(v[0].x, v[0].y, q.X, q.Y);
            m_matrix.Reset();
            // Turning about the first measured point leaves that point where it is, so v[0] needs
            // no conversion to the new coordinates.
            m_matrix.RotateAt((float)a, Gdiplus::PointF((float)v[0].x, (float)v[0].y));
            if (m) m_matrix.Multiply(m, Gdiplus::MatrixOrderAppend);
            // P is inverted again because the matrix has just changed; L was taken through the old
            // one.
            v[1] = Invert(P);
            // The text angle completes the rotation to a full turn: a direction of 30 degrees
            // gives 330.
            m_fAngle = (float)(360.0 - a);
        }
        else if (m_wType == ES_HDIM_ALIGNED)
            v[1] = L;
        else
        {
            v[1].x = L.x;
            // Ctrl keeps the second point at its present height, so only x follows the cursor.
            if (!(flags & ES_KEY_CONTROL)) v[1].y = L.y;
        }
        // The sums are formed in 64 bits, as two large int coordinates could overflow before the
        // halving.
        v[2] = POINT{(int)(((long long)v[0].x + v[1].x) / 2), (int)(((long long)v[0].y + v[1].y) / 2)};
        SetModifiedFlags(0);
        return ES_CREATE_TAKEN_ADVANCE;
    }
    if (step == 3)
    {
        // The cursor's place around the box of the two points picks the direction. For a box from
        // (0,0) to (1000,400), (500,600) gives horizontal and (1200,200) vertical, while (500,200)
        // inside or (1200,600) off a corner keeps the mode chosen before. An aligned dimension
        // never switches.
        if (m_wType != ES_HDIM_ALIGNED)
        {
            const int left = std::min(v[0].x, v[1].x), right = std::max(v[0].x, v[1].x);
            const int top = std::min(v[0].y, v[1].y), bottom = std::max(v[0].y, v[1].y);
            if (L.x >= left && L.x <= right)
            {
                if ((L.y < top || L.y > bottom) && left < L.x && L.x < right) m_wType = ES_HDIM_HORIZONTAL;
            }
            else if (top < L.y && L.y < bottom)
                m_wType = ES_HDIM_VERTICAL;
        }
        v[2] = L;
        SetModifiedFlags(0);
        return ES_CREATE_TAKEN;
    }
    // Complete.
    if (m_wType == ES_HDIM_VERTICAL)
    {
        m_matrix.Reset();
        // From here a vertical distance is measured along local x like the others. With v[1] at
        // (0,0), a first point at (0,1000) becomes (-1000,0). v[1] is the pivot and stays
        // unchanged; the other two must be inverted before m is appended, since they do not
        // include m.
        m_matrix.RotateAt(270.0f, Gdiplus::PointF((float)v[1].x, (float)v[1].y));
        v[0] = Invert(v[0]);
        v[2] = Invert(v[2]);
        if (m) m_matrix.Multiply(m, Gdiplus::MatrixOrderAppend);
        m_fAngle = 90.0f;
    }
    m_wType = ES_SEG_HDIM;
    v[2].x = (int)(((long long)v[0].x + v[1].x) / 2);
    // The row takes the dimension line's height and the second measured point; the first one
    // remains in v[0] as the base.
    auto* row = new esMainHL(v[2].y, v[1]);
    AddNew(row);
    m_pActive = row;
    // Only the count drops; the array keeps its size, which m_nVertexRoom still records.
    m_nVertex = 1;
    SetModifiedFlags(0);
    return ES_CREATE_DONE;
}

int esHDim::GetBaseY(int y)
{
    if (!m_pFirstRow) return y;
    const int s = GetHVStyle()->m_wBaseSpacing;
    if (s <= 1) return y;
    const int b = m_pFirstRow->m_nOffset;
    // The distance is snapped without its sign and then put back on its own side, so heights above
    // and below the first row snap alike: if 430 snaps to 400 and the row is at 1000, then 1430
    // gives 1400 and 570 gives 600.
    const long long d = std::llabs((long long)y - b);
    const long long q = esHL_SnapSpacing(d, s);
    return esHL_Clamp(y < b ? b - q : b + q);
}

int esHDim::CreateChildLabel(zPoint pt, int width, int testOnly)
{
    if (!m_pFirstRow || m_nVertex < 1) return ES_HDIM_CHILD_NONE;
    zRect area = GetSolidRect(1);
    area.InflateRect(width, width);
    if (!area.IsPtInRect(pt.x, pt.y)) return ES_HDIM_CHILD_NONE;
    if (!m_pPts) Build(0);
    const POINT base = m_pVertex[0];
    if (m_pPts && m_nPts >= 2 && esGraph::GetPtToLineDistance(pt, m_pPts[0], m_pPts[1], nullptr) < width)
    {
        // The stored row count is a byte: a full list takes no more rows.
        if (GetRowCount() >= ES_HL_MAX_COUNT) return ES_HDIM_CHILD_NONE;
        if (testOnly) return ES_HDIM_CHILD_ROW;
        // No active item makes the last step of SetPointPos add the row to the root list.
        m_pActive = nullptr;
        const int y = GetBaseY(Invert(POINT(pt)).y);
        SetScratch(4);
        for (int i = 1; i < 4; i++) m_pVertex[i] = POINT{base.x, y};
        return ES_HDIM_CHILD_ROW;
    }
    for (esMainHL* row = m_pFirstRow; row; row = row->m_pNextRow)
    {
        int kind = width, x = 0;
        // kind goes in as the hit width and comes back as the kind of child; x comes back as the
        // position the child starts from.
        esHL* item = row->CreateChildLabel(pt, kind, x);
        if (!item) continue;
        // The first row that answers decides: if its item or chain is full the search ends here,
        // without trying the rows after it.
        if (kind == ES_HDIM_CHILD_ROW && item->GetRowCount() >= ES_HL_MAX_COUNT) return ES_HDIM_CHILD_NONE;
        esMainHL* head = item->GetMainHL();
        if (kind == ES_HDIM_CHILD_CHAIN && head && head->GetChainCount() >= ES_HL_MAX_COUNT) return ES_HDIM_CHILD_NONE;
        if (testOnly) return kind;
        m_pActive = item;
        if (kind == ES_HDIM_CHILD_ROW)
        {
            const int y = GetBaseY(Invert(POINT(pt)).y);
            SetScratch(4);
            // Point 1 marks the start, point 2 the new row's height, and point 3 is the one that
            // follows the cursor.
            for (int i = 1; i < 4; i++) m_pVertex[i] = POINT{x, y};
            return ES_HDIM_CHILD_ROW;
        }
        SetScratch(3);
        const int rowY = head ? head->m_nRowY : 0;
        // A continuation stays at its row's height; only point 2 then moves, and it becomes the
        // new item's feature point.
        m_pVertex[1] = m_pVertex[2] = POINT{x, rowY};
        return ES_HDIM_CHILD_CHAIN;
    }
    return ES_HDIM_CHILD_NONE;
}

// ---------------------------------------------------------------- layout

void esHDim::Build(int creating)
{
    if (creating)
        SetPts_ForCreate();
    else
        SetPts_ForNomail();
}

void esHDim::SetPts_ForNomail()
{
    if (!m_pFirstRow || m_nVertex < 1) return;
    // A child being prepared keeps its scratch points.
    if (m_nVertex != 3 && m_nVertex != 4) m_nVertex = 1;
    esDS_HV* style = GetHVStyle();
    const POINT base = m_pVertex[0];
    // The first row is built before the others because its result h0 is the height their offsets
    // are counted from; -1 is passed as it has no such reference itself.
    const int h0 = m_pFirstRow->Build(-1, base.x, &m_matrix, style, m_fAngle);
    int hi, lo;
    esExtensionSpan(
        m_pFirstRow->m_pNextRow, h0, base.y, style,
        [&](esMainHL* row) { return row->Build(h0, base.x, &m_matrix, style, m_fAngle); }, lo, hi);
    auto* pts = new POINT[2]{POINT{base.x, hi}, POINT{base.x, lo}};
    auto* types = new BYTE[2]{0, 1};
    SetPtInfo(pts, types, 2, 1, 1);
}

void esHDim::SetPts_ForCreate()
{
    if (m_pFirstRow || m_nVertex < 3) return;
    const int ov = GetHVStyle()->m_wExtBeyond;
    const POINT* v = m_pVertex;
    auto* pts = new POINT[6];
    if (m_wType == ES_HDIM_VERTICAL)
    {
        for (int i = 0; i < 2; i++)
        {
            const int lo = std::min(v[i].x, esHL_Clamp((long long)v[2].x - ov));
            const int hi = std::max(v[i].x, esHL_Clamp((long long)v[2].x + ov));
            pts[2 * i] = POINT{lo, v[i].y};
            pts[2 * i + 1] = POINT{hi, v[i].y};
        }
        pts[4] = POINT{v[2].x, v[0].y};
        pts[5] = POINT{v[2].x, v[1].y};
    }
    else
    {
        for (int i = 0; i < 2; i++)
        {
            // Each extension line runs from its measured point to ov past the dimension line. With
            // the point at 0, the line at 1000 and ov 200 it spans 0 to 1200; a point lying on the
            // line gets 800 to 1200.
            const int lo = std::min(v[i].y, esHL_Clamp((long long)v[2].y - ov));
            const int hi = std::max(v[i].y, esHL_Clamp((long long)v[2].y + ov));
            pts[2 * i] = POINT{v[i].x, lo};
            pts[2 * i + 1] = POINT{v[i].x, hi};
        }
        // The dimension line must stay the third pair, because Draw chooses its pen by index 4.
        pts[4] = POINT{v[0].x, v[2].y};
        pts[5] = POINT{v[1].x, v[2].y};
    }
    auto* types = new BYTE[6]{0, 1, 0, 1, 0, 1};
    SetPtInfo(pts, types, 6, 1, 1);
}

void esHDim::RecalcLayout()
{
    if (!m_pFirstRow)
    {
        esDimBase::RecalcLayout();
        return;
    }
    if (!m_pPts) Build(0);
    esDimRows::Layout(this, m_pPts && m_nPts >= 2 ? 2 : 0);
}

// ---------------------------------------------------------------- outline

int esHDim::GetPts_ForCreateChild(POINT*& pts, BYTE*& types)
{
    const int ov = GetHVStyle()->m_wExtBeyond;
    const POINT* v = m_pVertex;
    // A new row shows both extension lines with the dimension line between them; a continuation
    // needs only the line from the previous item and one extension line, as the other already
    // exists.
    if (m_nVertex == 4)
    {
        pts = new POINT[6];
        pts[0] = POINT{v[1].x, std::min(v[1].y, esHL_Clamp((long long)v[2].y - ov))};
        pts[1] = POINT{v[1].x, std::max(v[1].y, esHL_Clamp((long long)v[2].y + ov))};
        pts[2] = POINT{v[1].x, v[2].y};
        pts[3] = POINT{v[3].x, v[2].y};
        pts[4] = POINT{v[3].x, std::min(v[3].y, esHL_Clamp((long long)v[2].y - ov))};
        pts[5] = POINT{v[3].x, std::max(v[3].y, esHL_Clamp((long long)v[2].y + ov))};
        types = new BYTE[6]{0, 1, 0, 1, 0, 1};
        TransformPoints(pts, 6);
        return 6;
    }
    pts = new POINT[4];
    pts[0] = v[1];
    pts[1] = POINT{v[2].x, v[1].y};
    pts[2] = POINT{v[2].x, std::min(v[2].y, esHL_Clamp((long long)v[1].y - ov))};
    pts[3] = POINT{v[2].x, std::max(v[2].y, esHL_Clamp((long long)v[1].y + ov))};
    types = new BYTE[4]{0, 1, 0, 1};
    TransformPoints(pts, 4);
    return 4;
}

int esHDim::GetPts(POINT*& pts, BYTE*& types)
{
    if (!m_pFirstRow) return esDimBase::GetPts(pts, types);
    // While a child is being prepared the outline is the preview alone, without the existing rows.
    if (m_nVertex == 3 || m_nVertex == 4) return GetPts_ForCreateChild(pts, types);
    return esDimRows::Outline(this, pts, types);
}

int esHDim::LoadObjPoints(esLineList* list, int close)
{
    if (!m_pFirstRow) return esDimBase::LoadObjPoints(list, close);
    return AddOutline(list);
}

// ---------------------------------------------------------------- handles and hits

int esHDim::GetCtlPts(esVertexList* list, int)
{
    if (!list || m_nVertex < 1) return 1;
    POINT base = m_pVertex[0];
    TransformPoints(&base, 1);
    // The base handle enters the list first, followed by those of the rows from last to first.
    list->AddVertexInfo(new esVertexInfo(new POINT[1]{base}, nullptr, 1, this));
    for (esMainHL* row = m_pLastRow; row; row = row->m_pPrevRow) row->GetCtlPts(m_pVertex[0].x, list, &m_matrix);
    return 1;
}

int esHDim::HitTestAcme(esHitTest* test)
{
    return esDimRows::HitAcme(this, test);
}

POINT esHDim::GetAcmePoint(int)
{
    POINT base = m_nVertex > 0 ? m_pVertex[0] : POINT{0, 0};
    TransformPoints(&base, 1);
    return base;
}

void esHDim::MovePoint(zPoint pt, int, UINT, esObjCheck*)
{
    if (m_nVertex < 1) return;
    m_pVertex[0] = Invert(POINT(pt));
    SetModifiedFlags(0);
}

int esHDim::MoveAcmePoints(esVertexGroup* group, POINT* pt, int n)
{
    if (n != 1 || !group || group->GetAcmeCount() > 3 || m_nVertex < 1) return 0;
    // A null pt only asks whether the point could be moved, and changes nothing.
    if (pt)
    {
        m_pVertex[0] = *pt;
        SetModifiedFlags(0);
    }
    return 1;
}

int esHDim::HitTest(esHitTest* test, int mode)
{
    return esDimRows::HitTest(this, test, mode);
}

// ---------------------------------------------------------------- the text

void esHDim::InitTextObj(esStyleSheet* sheet, const zwstr& main, const zwstr& upper, const zwstr& lower, long n)
{
    esDimBase::InitTextObj(sheet, main, upper, lower, n);
    if (!m_pActive) return;
    m_pActive->m_box.Initialize(sheet);
    SetModifiedFlags(0);
    InitLabelText(&m_pActive->m_box, sheet, main, upper, lower);
}

int esHDim::GetValueInfo(esStyleSheet* sheet, zwstr& out)
{
    if (!m_pActive) return 0;
    m_pActive->m_box.Initialize(sheet);
    SetModifiedFlags(0);
    // The line before the item: after creation and child creation that is where the scratch
    // point 1 stood; an item made active by a click has no scratch point, so it is looked up.
    const int refX = ValuePrevX(m_pActive);
    out = esDimenStyle::FormatString(esHL_Clamp((long long)refX - m_pActive->m_ptFeature.x), 2);
    return 1;
}

int esHDim::ValuePrevX(esHL* item) const
{
    // The order matters: a chained item measures from its predecessor, the head of a nested row
    // from the item it hangs on, and a root row from the base. With the base at 0 and chained
    // items at 1000 and 2500, the second one refers to 1000.
    if (item->m_pChainPrev) return item->m_pChainPrev->m_ptFeature.x;
    esObject* parent = item->GetParent();
    if (parent && parent->isKindOf(esHL::ID())) return static_cast<esHL*>(parent)->m_ptFeature.x;
    return m_nVertex > 0 ? m_pVertex[0].x : 0;
}
