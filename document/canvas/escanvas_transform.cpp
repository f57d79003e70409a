// Transforms of the canvas in its page (origin, own matrix, drag rotation, scale box) and of the
// selected shapes (any matrix, view-mode change, mirror, rotation with rotated copies, arrays of
// copies, copy-move). Copies always go through the clipboard block: written once, pasted once
// per copy with the matrix that places it.
#include <windows.h>
#include <gdiplus.h>

#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <cstring>

#include "base/zgeometry.h"
#include "base/zsystem.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/escanvas_shared.h"
#include "document/core/epgeometry.h"
#include "document/core/esmatrix.h"
#include "document/core/esundo.h"
#include "document/segments/esseglinkline.h"
#include "document/shapes/escanvasstate.h"
#include "document/shapes/esacmelist.h"
#include "document/shapes/esdrawingmodifier.h"
#include "document/shapes/esselstate.h"
#include "document/shapes/esshapebase.h"
#include "document/text/eschrobj.h"

namespace
{
// The canvas matrix saved at the press of a drag rotation, the angle then and the delta applied
// since: one drag at a time in the whole program, on the editing thread.
struct RotateDrag
{
    // Identity in the GDI+ element order: m11, m12, m21, m22, dx, dy.
    Gdiplus::REAL saved[6] = {1, 0, 0, 1, 0, 0};
    double start = 0;
    // In degrees, measured from the saved matrix and not from the previous mouse move.
    double delta = 0;
};
RotateDrag g_rotate;

// The undo block of a matrix: its six elements as floats.
void* MatrixBlock(const Gdiplus::Matrix& m)
{
    // The block is not freed here: it goes to Rec_Data together with its byte size.
    auto* block = static_cast<Gdiplus::REAL*>(malloc(6 * sizeof(Gdiplus::REAL)));
    m.GetElements(block);
    return block;
}

// Records elements captured earlier instead of the current matrix, so the matrix may already have
// changed when this is called. The record has the same code and layout as the one in Translate.
void MatrixBlock(const Gdiplus::REAL* elements, esUndo* undo, esObject* canvas)
{
    auto* block = static_cast<Gdiplus::REAL*>(malloc(6 * sizeof(Gdiplus::REAL)));
    memcpy(block, elements, 6 * sizeof(Gdiplus::REAL));
    undo->Rec_Data(canvas, 0x216, block, 6 * sizeof(Gdiplus::REAL));
}

// The operation op in the plane of a view mode about centre: V⁻¹ · op · V.
} // namespace

void esCanvas::LoadSelectShapes(esDrawingModifier* modifier)
{
    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
    {
        // A non-zero m_nObjKey marks a shape as selected; the selection loops below test it the
        // same way.
        if (!s->m_nObjKey) continue;
        modifier->Add(s, ES_PROCESS_SHAPE, ES_PROCESS_TRANSFORM);
        s->LoadLines(modifier, 1);
    }
}

void esCanvas::RecordAnchorMark()
{
    esChrObj* anchor = GetAnchor();
    if (anchor && esObject::m_pUndo) esObject::m_pUndo->Rec_Data(anchor, 1, nullptr, 0);
}

// ------------------------------------------------------------------------------ the canvas

void esCanvas::Offset(int dx, int dy)
{
    if (IsFixed()) return;
    if (GetShapeCount() && GetAnchor())
    {
        // Anchored in text, a canvas moves by whole millimetres.
        auto toMillimetre = [](int v) {
            // With 400 units to the millimetre, 700 leaves 300, becomes 900 and ends at 800, while
            // 500 leaves 100 and ends at 400.
            if (v % 400 > 200) v += 200;
            return v / 400 * 400;
        };
        dx = toMillimetre(dx);
        dy = toMillimetre(dy);
    }
    // Tested after the rounding, because a short move in anchored text can shrink to nothing: 150
    // becomes 0.
    if (!dx && !dy) return;
    // The offsets, the object rectangle and the outline rectangle must move by the same amount, or
    // the canvas and its outline drift apart.
    m_nOffX += dx;
    m_nOffY += dy;
    OffsetObjRect(dx, dy);
    m_rcOutline.OffsetRect(dx, dy);
}

void esCanvas::Translate(int dx, int dy, Gdiplus::MatrixOrder order)
{
    if (IsFixed() || (!dx && !dy)) return;
    // MatrixBlock copies the matrix before Translate changes it, so the record holds the old
    // state.
    if (esObject::m_pUndo) esObject::m_pUndo->Rec_Data(this, 0x216, MatrixBlock(m_matrix), 6 * sizeof(Gdiplus::REAL));
    m_matrix.Translate((Gdiplus::REAL)dx, (Gdiplus::REAL)dy, order);
    SetModifiedFlags(0);
    if (esAcmeList* acmes = GetAcmeList()) acmes->UpdatePoints();
}

double esCanvas::GetAngle() const
{
    return epCalcAngle(&m_matrix);
}

// One drag runs through three phases: 0 saves the matrix and angle, 1 applies the current angle as
// often as the mouse moves, 2 records the saved matrix for undo. Phases 1 and 2 rely on what phase
// 0 stored. The result is 1 when the phase did something and 0 otherwise.
int esCanvas::Rotate(int phase, float angle, UINT flags)
{
    if (IsFixed()) return 0;
    if (phase == 0)
    {
        m_matrix.GetElements(g_rotate.saved);
        g_rotate.start = GetAngle();
        g_rotate.delta = 0;
        return 1;
    }
    if (phase == 1)
    {
        // The snapping works on the resulting angle of the canvas, not on the distance dragged.
        // Starting at 12 degrees, a drag of 10 gives 22, which snaps to 20 in steps of 5, so the
        // delta becomes 8. Flag 0x8 selects steps of 1 and flag 0x4 turns snapping off.
        double a = angle + g_rotate.start;
        if (!(flags & 0x4))
        {
            const double step = (flags & 0x8) ? 1.0 : 5.0;
            a = zFtoL(a / step) * step;
        }
        const double delta = a - g_rotate.start;
        // While the mouse stays within one snap step the delta repeats exactly, and 0 reports that
        // nothing changed.
        if (delta == g_rotate.delta) return 0;
        const Gdiplus::REAL* s = g_rotate.saved;
        // Each move starts again from the saved matrix. Rotating the current one would add the
        // whole delta on top of the last and pile up rounding errors.
        m_matrix.SetElements(s[0], s[1], s[2], s[3], s[4], s[5]);
        const zRect& frame = GetFrameRect();
        const Gdiplus::PointF centre((frame.left + frame.right) / 2.0f, (frame.top + frame.bottom) / 2.0f);
        // Prepending applies the rotation before the canvas matrix, so the centre is given in the
        // canvas's own coordinates, as GetFrameRect supplies it.
        m_matrix.RotateAt((Gdiplus::REAL)delta, centre, Gdiplus::MatrixOrderPrepend);
        g_rotate.delta = delta;
        SetModifiedFlags(0);
        return 1;
    }
    if (phase == 2)
    {
        esUndo* undo = esObject::m_pUndo;
        if (!undo) return 0;
        Gdiplus::REAL now[6];
        m_matrix.GetElements(now);
        // A drag that ended where it began leaves no undo record. Otherwise the whole drag makes a
        // single one, however many moves it had.
        if (!memcmp(now, g_rotate.saved, sizeof now)) return 0;
        MatrixBlock(g_rotate.saved, undo, this);
        return 1;
    }
    return 0;
}

void esCanvas::ScaleFrame(RECT* newRect, int handle)
{
    zRect s = GetSolidRect(0);
    // Taking off the canvas offset puts the box into the coordinates that newRect is compared
    // with.
    s.OffsetRect(-m_nOffX, -m_nOffY);
    const double W = s.Width(), H = s.Height();
    const zRect n(*newRect);
    // W and H are divisors below, and an empty new rectangle gives no usable scale.
    if (std::fabs(W) < 1e-5 || std::fabs(H) < 1e-5 || std::abs(n.Width()) < 1 || std::abs(n.Height()) < 1) return;

    double sx, sy;
    // Handles 4 to 7 are the sides and scale width and height separately. The others keep the
    // proportions by comparing diagonals: a box of 300 by 400 pulled to 600 by 800 gives 1000 /
    // 500, a factor of 2 both ways. Sizes below 200 count as 200.
    if (handle >= 4 && handle <= 7)
    {
        sx = (n.Width() < 200 ? 200 : n.Width()) / W;
        sy = (n.Height() < 200 ? 200 : n.Height()) / H;
    }
    else
    {
        double d = std::hypot((double)n.Width(), (double)n.Height());
        if (d < 200) d = 200;
        sx = sy = d / std::hypot(W, H);
    }
    const double mx = (s.left + s.right) / 2.0, my = (s.top + s.bottom) / 2.0;
    // The fixed point lies opposite the dragged handle: handle 0 keeps the right bottom corner in
    // place, handle 4 the middle of the right side.
    double fx = s.left, fy = s.top;
    switch (handle)
    {
    case 0: fx = s.right; fy = s.bottom; break;
    case 1: fx = s.left; fy = s.bottom; break;
    case 2: fx = s.left; fy = s.top; break;
    case 3: fx = s.right; fy = s.top; break;
    case 4: fx = s.right; fy = my; break;
    case 5: fx = mx; fy = s.bottom; break;
    case 6: fx = s.left; fy = my; break;
    case 7: fx = mx; fy = s.top; break;
    default: break;
    }
    esMatrix M;
    // Moving the fixed point to zero, scaling and moving back gives x' = (x - fx) * sx + fx. With
    // fx 1000 and sx 2, x 400 goes to -200 and 1000 stays.
    M.Translate((Gdiplus::REAL)-fx, (Gdiplus::REAL)-fy, Gdiplus::MatrixOrderAppend);
    M.Scale((Gdiplus::REAL)sx, (Gdiplus::REAL)sy, Gdiplus::MatrixOrderAppend);
    M.Translate((Gdiplus::REAL)fx, (Gdiplus::REAL)fy, Gdiplus::MatrixOrderAppend);
    if (M.IsIdentity()) return;

    // Opened only after the early returns, so that it is matched by the closing OnEdit(0, 0) at
    // the end.
    OnEdit(1, 0);
    Gdiplus::REAL e[6];
    m_matrix.GetElements(e);
    // Without rotation or skew in the canvas matrix the scale goes into the shapes, selected or
    // not, and the rotation origin follows them. Otherwise the shapes stay as they are and the
    // canvas matrix takes the scale.
    if (std::fabs(e[1]) < 1e-5 && std::fabs(e[2]) < 1e-5)
    {
        if (!m_matrix.IsIdentity()) M.to_inside(&m_matrix);
        for (esShapeBase* shape = GetFirstChild(); shape; shape = shape->GetNext())
            shape->AppendMatrix(&M, esObject::m_pUndo);
        TransfromOrgine(&M);
    }
    else
    {
        // e was read before the multiplication, so it is the state to return to.
        if (esObject::m_pUndo) MatrixBlock(e, esObject::m_pUndo, this);
        m_matrix.Multiply(&M, Gdiplus::MatrixOrderAppend);
        SetModifiedFlags(0);
    }
    OnEdit(0, 0);
}

// ------------------------------------------------------------------------------ the selection

int esCanvas::MultiplyMatrix(Gdiplus::Matrix* m, int, int links)
{
    // A missing or identity matrix touches no shape and records nothing; the caller sees 0.
    if (!m || m->IsIdentity()) return 0;
    for (esShapeBase* shape = GetFirstChild(); shape; shape = shape->GetNext())
    {
        if (!shape->m_nObjKey) continue;
        // A moved connector comes loose from the groups that stay behind.
        if (shape->Is(ES_TYPE_SHAPE_LINK) && shape->GetSeg() && shape->GetSeg()->isKindOf(esSegLinkLine::ID()))
            static_cast<esSegLinkLine*>(shape->GetSeg())->CheckRomoveLink(0);
        shape->AppendMatrix(m, esObject::m_pUndo);
    }
    // Runs once after the loop, when the selected shapes have reached their final places.
    if (links) UpdateLinkPotions(0);
    return 1;
}

void esCanvas::TransfromOrgine(Gdiplus::Matrix* m)
{
    esSelState* state = State();
    if (!state || !m) return;
    const POINT was = state->GetRotateOrigin();
    Gdiplus::PointF p = pttoptf(was);
    m->TransformPoints(&p, 1);
    const POINT now = ptftopt(p);
    // Compared as whole units, so a shift lost in rounding makes no undo record.
    if (now.x == was.x && now.y == was.y) return;
    if (esObject::m_pUndo) esObject::m_pUndo->Rec_Point(this, 0x210, was);
    state->SetRotateOrigin(now);
}

void esCanvas::ChangePerspective(DWORD oldMode, DWORD newMode)
{
    esSelState* state = State();
    if (oldMode == newMode || !state) return;
    // Read once before any shape changes, since both view matrices must use the same centre.
    const POINT centre = state->GetSelRect(0).CenterPoint();
    esMatrix M;
    // Mode 0 is the flat plane. The old view is undone first and the new one appended after it, so
    // going from one view to another passes through the flat shape instead of stacking both
    // distortions.
    if (oldMode)
    {
        M.SetViewMode(oldMode, zPoint(centre));
        if (M.IsInvertible()) M.Invert();
    }
    if (newMode)
    {
        esMatrix view;
        view.SetViewMode(newMode, zPoint(centre));
        M.Multiply(&view, Gdiplus::MatrixOrderAppend);
    }
    OnEdit(1, 0);
    for (esShapeBase* shape = GetFirstChild(); shape; shape = shape->GetNext())
        if (shape->m_nObjKey) shape->AppendMatrix(&M, esObject::m_pUndo);
    OnEdit(0, 0);
}

void esCanvas::MirrSel(DWORD viewMode, int horizontal)
{
    esSelState* state = State();
    if (!state || !m_pActiveShape || state->GetCount() < 1) return;
    // The mirror axis runs through this centre: with c.x at 500, a point at 300 lands on 700 when
    // mirrored horizontally.
    const POINT c = state->GetSelRect(viewMode).CenterPoint();
    Gdiplus::Matrix M;
    M.Translate((Gdiplus::REAL)-c.x, (Gdiplus::REAL)-c.y, Gdiplus::MatrixOrderAppend);
    M.Scale(horizontal ? -1.0f : 1.0f, horizontal ? 1.0f : -1.0f, Gdiplus::MatrixOrderAppend);
    M.Translate((Gdiplus::REAL)c.x, (Gdiplus::REAL)c.y, Gdiplus::MatrixOrderAppend);
    // The mirror was built for the flat plane; this carries it into the plane of the view mode.
    esInViewPlane(M, viewMode, state->GetSelectCenterPos());
    MultiplyMatrix(&M, 1109, 1);
}

void esCanvas::RotateSelected(DWORD viewMode, int keep, float angle, POINT origin, int count, esStyleSheet* sheet)
{
    esSelState* state = State();
    if (!GetShapeCount() || std::fabs(angle) < 1e-5 || !m_pActiveShape || !state || state->GetCount() < 1) return;
    const POINT centre = state->GetSelectCenterPos();
    Gdiplus::PointF o = pttoptf(origin);
    // The origin arrives as seen in the view. The inverse view brings it to the flat plane, where
    // the rotation is defined.
    if (viewMode)
    {
        esMatrix inverse;
        inverse.SetViewMode(viewMode, zPoint(centre));
        if (inverse.IsInvertible()) inverse.Invert();
        inverse.TransformPoints(&o, 1);
    }
    // Builds the matrix for one angle from the same origin and centre each time. Both are fixed
    // before any shape moves, so the copies share one circle.
    auto rotation = [&](double a) {
        Gdiplus::Matrix m;
        m.RotateAt((Gdiplus::REAL)a, o, Gdiplus::MatrixOrderAppend);
        esInViewPlane(m, viewMode, centre);
        return m;
    };

    // Without keep the original is one of the count; with keep it stays in place and at least one
    // copy is added.
    if (!keep)
        count -= 1;
    else if (count < 1)
        count = 1;

    // Reached only without keep. Picked vertices, when there are some, are turned instead of the
    // selected shapes.
    if (count <= 0)
    {
        OnEdit(1, 0);
        Gdiplus::Matrix m = rotation(angle);
        esAcmeList* acmes = GetAcmeList();
        if (!keep && acmes && !acmes->IsEmpty())
            acmes->MutplayEx(&m);
        else
            MultiplyMatrix(&m, 1109, 1);
        OnEdit(0, 0);
        return;
    }

    // Taken before the originals turn, so the copies are placed from the unrotated state. If it
    // fails, nothing has changed yet.
    void* block = GetCurrentData(sheet);
    if (!block) return;
    if (keep)
        CancelAllSelect();
    else
    {
        // The originals take the last position and the copies fill those before it. Angle 30 and
        // count 4 turn the originals by 120 and put copies at 30, 60 and 90. With 60 and 6 the
        // total is 360, so the originals can stay where they are.
        const double total = (double)(count + 1) * angle;
        if (std::fabs(total - 360.0) >= 1e-5)
        {
            Gdiplus::Matrix m = rotation(total);
            MultiplyMatrix(&m, 1109, 1);
        }
    }
    for (int i = 1; i <= count; i++)
    {
        // The paste would drop the earlier copies from the selection while a shape leads it.
        m_pActiveShape = nullptr;
        Gdiplus::Matrix m = rotation((double)i * angle);
        OnPast(block, &m, sheet);
    }
    // The same block serves each paste, so it can be freed only after the loop.
    GlobalFree(block);
    esShapeBase* last = GetLastChild();
    if (last && last->m_nObjKey) SetActive(last);
    InvalidateState();
    RecordAnchorMark();
}

void esCanvas::MakeArray(DWORD viewMode, int dx, int dy, int columns, int rows, esStyleSheet* sheet)
{
    esSelState* state = State();
    if (!m_pActiveShape || (!columns && !rows) || !state || state->GetCount() < 1) return;
    void* block = GetCurrentData(sheet);
    if (!block) return;
    // The centre and the block both depend on the selection and must be read before
    // CancelAllSelect.
    const POINT centre = state->GetSelectCenterPos();
    CancelAllSelect();
    // Copies are appended behind this shape, which is how they are found again after pasting.
    esShapeBase* lastBefore = GetLastChild();

    auto paste = [&](int x, int y) {
        Gdiplus::Matrix m;
        m.Translate((Gdiplus::REAL)x, (Gdiplus::REAL)y, Gdiplus::MatrixOrderAppend);
        esInViewPlane(m, viewMode, centre);
        OnPast(block, &m, sheet);
    };
    // With one count at zero the copies form a line, stepping by dx and dy together: 4 columns
    // with a step of 500, 100 give copies at 500, 100 then 1000, 200 then 1500, 300. With both
    // counts set, dx separates columns and dy rows, so 3 by 2 gives five copies. The original
    // always counts as the first position.
    if (rows == 0)
        for (int i = 1; i < columns; i++) paste(dx * i, dy * i);
    else if (columns == 0)
        for (int j = 1; j < rows; j++) paste(dx * j, dy * j);
    else
        for (int k = 0; k < rows; k++)
            for (int l = 0; l < columns; l++)
                if (k || l) paste(dx * l, dy * k);
    GlobalFree(block);

    if (lastBefore)
    {
        // Selects the whole set of copies again, since a later paste can drop the earlier ones
        // from the selection.
        for (esShapeBase* s = lastBefore->GetNext(); s; s = s->GetNext()) s->m_nObjKey = 1;
        if (GetLastChild() != lastBefore) SetActive(GetLastChild());
        InvalidateState();
    }
    RecordAnchorMark();
}

void esCanvas::CopyMove(Gdiplus::Matrix* m, esStyleSheet* sheet)
{
    void* block = GetCurrentData(sheet);
    if (!block) return;
    // The originals are already in the block, so only they lose the selection and stay behind
    // unmoved.
    CancelAllSelect();
    OnPast(block, m, sheet);
    GlobalFree(block);
    RecordAnchorMark();
}

// Shortens the offsets in place and returns 1 if some movement is left. Limits apply only under an
// embedder of type 0x40 and with all items selected; a partial selection moves freely.
int esCanvas::OnPreOffsetSelected(int& dx, int& dy)
{
    esChrObj* embedder = GetEmbedder();
    if (!embedder || embedder->type() != 0x40) return (dx || dy) ? 1 : 0;
    if (!m_pActiveShape) return 0;
    if (IsSelectedAllItems())
    {
        if (GetFrameType() != 1) return 0;
        zRect frame = GetFrameRect();
        // Keeps one millimetre between the selection and the frame. With the frame bottom at 10000
        // the limit is 9600, so a selection ending at 9500 can go down by 100 even if dy asks for
        // 300.
        frame.InflateRect(-400, -400);
        const zRect sel = GetSelBounds(1);
        if (dy > 0)
            dy = std::min<int>(dy, frame.bottom - sel.bottom);
        else if (dy < 0)
            dy = std::max<int>(dy, frame.top - sel.top);
        if (dx < 0)
            dx = std::max<int>(dx, frame.left - sel.left);
        else
            dx = std::min<int>(dx, frame.right - sel.right);
    }
    return (dx || dy) ? 1 : 0;
}
