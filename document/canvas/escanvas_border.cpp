// A canvas's frame: its margins (frame type 0), its border rectangle (type 1) or its custom
// outline (type 2, points around the solid rectangle's centre); editing them by handle or through
// the outline tool, with undo; and the hit test of the band around a canvas's frame.
#include <gdiplus.h>

#include <algorithm>

#include "base/zarchive.h"
#include "document/canvas/esareaboder.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/escanvas_shared.h"
#include "document/core/epgeometry.h"
#include "document/core/esundo.h"
#include "document/geometry/eshittest.h"

namespace
{
// Undo codes of the frame.
enum : WORD
{
    // Keeps a canvas's frame in m_rcBorder or m_customPts, whose meaning hangs on the frame type.
    // For type 0 m_rcBorder holds distances out from the solid rectangle, for type 1 a rectangle
    // relative to m_nOffX and m_nOffY, and for type 2 the points are offsets from the solid
    // rectangle's centre. The outline tool gets absolute points from GetOutlinePoints and
    // SetOutlineInfo converts them back. Undo entries use the codes below, and most edits store
    // the old value before writing the new one.
    kBorderUnLeft = 516,
    kBorderUnTop = 517,
    kBorderUnRight = 518,
    kBorderUnBottom = 519,
    kBorderUnOutline = 521,
    kBorderUnCustomPoint = 524,
    kBorderUnCustomOffset = 525,
    kBorderUnFlags = 526,
};

// Margins are int32 in the undo record.
void BorderRecordInt(esUndo* undo, esObject* obj, WORD code, LONG value)
{
    const int old = (int)value;
    undo->Rec_Int(obj, code, old);
}

// The edges a border handle moves: horizontally -1 none, 0 left, 1 right; vertically -1 none,
// 0 top, 1 bottom. Handles 0-3 are the corners, 4-7 the middles of left, top, right, bottom.
const int kBorderHandleHorz[8] = {0, 1, 0, 1, 0, -1, 1, -1};
// Read together with the horizontal table at the same index: handle 2 gives 0 and 1, so left and
// bottom move; handle 5 gives -1 and 0, so just the top moves.
const int kBorderHandleVert[8] = {0, 0, 1, 1, -1, 0, -1, 1};

// The margins when a border drag began; one drag at a time across all canvases.
zRect& SavedDragMargins()
{
    // Static because the start, the moves and the end of a drag are separate calls of AdjustEdeg.
    static zRect saved;
    return saved;
}

} // namespace

void esCanvas::RecordMargins(const zRect& was, const zRect& now)
{
    // Just the edges that differ are recorded, each under its own code, so equal margins leave no
    // entry. Callers can tell from the undo's GetPoint whether anything was recorded.
    if (esUndo* undo = esObject::m_pUndo)
    {
        if (was.left != now.left) BorderRecordInt(undo, this, kBorderUnLeft, was.left);
        if (was.top != now.top) BorderRecordInt(undo, this, kBorderUnTop, was.top);
        if (was.right != now.right) BorderRecordInt(undo, this, kBorderUnRight, was.right);
        if (was.bottom != now.bottom) BorderRecordInt(undo, this, kBorderUnBottom, was.bottom);
    }
    // Must come last: callers pass m_rcBorder itself as was, by reference, and an earlier
    // assignment would wipe out the old values. It also happens without an open undo.
    m_rcBorder = now;
}

POINT* esCanvas::GetOutlinePoints(int& count, int dx, int dy)
{
    const zRect& outline = GetOutlineRect();
    POINT* pts = nullptr;
    if (GetFrameType() == 2)
    {
        count = (int)m_customPts.size();
        // One point more than count, for the closing point that repeats the first. The array comes
        // from new[] and passes to the caller.
        pts = new POINT[(size_t)count + 1];
        const zRect& solid = GetSolidRect(1);
        // Custom points are offsets from this centre, so the outline follows the shapes. With the
        // solid rectangle at 100..300 the centre is 200, and a stored x of -120 becomes 80.
        const LONG cx = (solid.left + solid.right) / 2 + dx;
        const LONG cy = (solid.top + solid.bottom) / 2 + dy;
        for (int i = 0; i < count; i++) pts[i] = POINT{m_customPts[(size_t)i].x + cx, m_customPts[(size_t)i].y + cy};
    }
    else
    {
        count = 4;
        pts = new POINT[5];
        GetPointsForRect(outline.left + dx, outline.top + dy, outline.right + dx, outline.bottom + dy, pts);
    }
    // An empty custom outline has no first point to repeat, so its closing point is set to (0, 0).
    pts[count] = count ? pts[0] : POINT{0, 0};
    return pts;
}

void esCanvas::GetOutlineInfo(esAreaBoder* editor)
{
    if (!editor) return;
    int count = 0;
    // The array is handed to the editor and not freed here.
    POINT* pts = GetOutlinePoints(count, 0, 0);
    editor->SetInfo(pts, count, GetFrameType());
}

void esCanvas::SetOutlineInfo(esAreaBoder* editor)
{
    // No editor means a reset to frame type 0 with the default margins and no custom points; this
    // path records no undo.
    if (!editor)
    {
        m_dwFlags &= ~(DWORD)0x3000;
        m_rcBorder = zRect(800, 400, 800, 400);
        m_customPts.clear();
        SetModifiedFlags(0);
        return;
    }
    OnEdit(1, 0);
    int count = 0, kind = 0;
    POINT* pts = editor->GetBorderPts(count, kind);
    // A custom outline is stored with a WORD count.
    if (!pts || count <= 0 || count > 0xFFFF) return;
    esUndo* undo = esObject::m_pUndo;
    if (kind >= 0 && kind <= 2 && kind != GetFrameType())
    {
        if (undo) undo->Rec_DWord(this, kBorderUnFlags, m_dwFlags);
        // The frame type sits in the bits 0x3000: kind 2 is stored as 0x2000.
        m_dwFlags = (m_dwFlags & ~(DWORD)0x3000) | ((DWORD)kind << 12);
    }
    const zRect solid = GetSolidRect(1);
    const LONG cx = (solid.left + solid.right) / 2;
    const LONG cy = (solid.top + solid.bottom) / 2;
    const int edit = editor->GetEditType();
    // Read after the flags may have changed, so a new kind is handled by the branch of the new
    // type.
    const int frame = GetFrameType();
    if (frame == 2)
    {
        if (edit == -1 && !m_customPts.empty())
        {
            // Edit type -1 moves the whole outline, and the shift is read from its first point.
            // With the centre at 200, a stored x of -120 and the editor's point at 95, dx is 95 -
            // 200 + 120 = 15. The undo entry needs just the two offsets.
            const int dx = pts[0].x - cx - m_customPts[0].x;
            const int dy = pts[0].y - cy - m_customPts[0].y;
            if (undo)
            {
                int size = 0;
                void* block = esIntUndoBlock({dx, dy}, size);
                undo->Rec_Data(this, kBorderUnCustomOffset, block, size);
            }
            for (POINT& p : m_customPts)
            {
                p.x += dx;
                p.y += dy;
            }
        }
        else if (edit >= 0)
        {
            // The editor's handle must name a point of this outline: another index changes
            // nothing.
            if (edit < (int)m_customPts.size() && edit < count)
            {
                POINT& p = m_customPts[(size_t)edit];
                if (undo)
                {
                    int size = 0;
                    // The entry holds the index and the point's old offsets, so it is built before
                    // p is overwritten.
                    void* block = esIntUndoBlock({edit, (int)p.x, (int)p.y}, size);
                    undo->Rec_Data(this, kBorderUnCustomPoint, block, size);
                }
                p = POINT{pts[edit].x - cx, pts[edit].y - cy};
            }
        }
        else
        {
            if (undo)
            {
                int size = 0;
                // Reached for other edit types, and for -1 when there are no custom points yet.
                // All the points are replaced, so the full old outline is recorded before assign.
                void* block = GetOutlineUndoInfo(size);
                undo->Rec_Data(this, kBorderUnOutline, block, size);
            }
            m_customPts.assign(pts, pts + count);
            for (POINT& p : m_customPts)
            {
                p.x -= cx;
                p.y -= cy;
            }
        }
    }
    else if (count >= 4)
    {
        // Point 0 gives left and top, point 3 the right edge and point 2 the bottom. Type 1
        // subtracts the canvas offset; type 0 takes distances outwards, so a solid left of 100 and
        // an outline left of 60 make a margin of 40.
        zRect now = m_rcBorder;
        if (frame == 1)
            now = zRect(pts[0].x - m_nOffX, pts[0].y - m_nOffY, pts[3].x - m_nOffX, pts[2].y - m_nOffY);
        else
            now = zRect(solid.left - pts[0].x, solid.top - pts[0].y, pts[3].x - solid.right, pts[2].y - solid.bottom);
        RecordMargins(m_rcBorder, now);
    }
    editor->Clear();
    SetModifiedFlags(0);
    OnEdit(0, 1);
}

void esCanvas::SetMargin(int left, int top, int right, int bottom)
{
    m_rcBorder = zRect(left, top, right, bottom);
    SetModifiedFlags(0);
}

void esCanvas::SetMargin(const zRect& rc)
{
    m_rcBorder.left = rc.left;
    m_rcBorder.top = rc.top;
    SetModifiedFlags(0);
}

int esCanvas::ShrinkageMargin(int query)
{
    if (!GetFirstChild()) return 0;
    const zRect was = m_rcBorder;
    if (was.left == was.right && was.top == was.bottom) return 0;
    if (query) return 1;
    OnEdit(1, 0);
    esUndo* undo = esObject::m_pUndo;
    // Handles one axis: unequal margins both become 0, equal ones stay. Margins 800 and 800 are
    // kept, while 400 and 100 are cleared. A margin that is already 0 does not change and gets no
    // entry.
    const auto fit = [&](LONG& a, WORD codeA, LONG& b, WORD codeB) {
        if (a == b) return;
        if (undo && a) BorderRecordInt(undo, this, codeA, a);
        if (undo && b) BorderRecordInt(undo, this, codeB, b);
        a = b = 0;
    };
    fit(m_rcBorder.left, kBorderUnLeft, m_rcBorder.right, kBorderUnRight);
    fit(m_rcBorder.top, kBorderUnTop, m_rcBorder.bottom, kBorderUnBottom);
    SetModifiedFlags(0);
    OnEdit(0, 1);
    return 1;
}

void esCanvas::ResetCanvasBoder()
{
    if (GetFrameType() != 1) return;
    esUndo* undo = esObject::m_pUndo;
    // Comparing the undo's point before and after shows whether RecordMargins recorded anything.
    const int before = undo ? undo->GetPoint() : 0;
    RecordMargins(m_rcBorder, zRect(0, 0, 0, 0));
    if (undo && undo->GetPoint() != before) SetModifiedFlags(0);
}

int esCanvas::AdjustEdeg(int handle, zPoint pt)
{
    if (GetFrameType() != 1) return 0;
    zRect& saved = SavedDragMargins();
    esUndo* undo = esObject::m_pUndo;
    // A negative handle marks an end of the drag: without an open undo it is the start and saves
    // the margins, with one it is the finish and records them. The calls in between pass handles 0
    // to 7 and write m_rcBorder without recording.
    if (handle < 0)
    {
        if (!undo)
        {
            saved = m_rcBorder;
            return 1;
        }
        // A drag that came back to where it began leaves no entries.
        if (saved == m_rcBorder) return 0;
        // Undo goes back to the margins before the drag.
        const zRect now = m_rcBorder;
        if (saved.left != now.left) BorderRecordInt(undo, this, kBorderUnLeft, saved.left);
        if (saved.top != now.top) BorderRecordInt(undo, this, kBorderUnTop, saved.top);
        if (saved.right != now.right) BorderRecordInt(undo, this, kBorderUnRight, saved.right);
        if (saved.bottom != now.bottom) BorderRecordInt(undo, this, kBorderUnBottom, saved.bottom);
        return 1;
    }
    if (handle > 7) return 0;
    // Starts from the frame as it currently lies, so edges the handle does not move keep their
    // position in copy.
    zRect copy = GetFrameRect();
    const int h = kBorderHandleHorz[handle], v = kBorderHandleVert[handle];
    if (h == 0) copy.left = pt.x;
    if (h == 1) copy.right = pt.x;
    if (v == 0) copy.top = pt.y;
    if (v == 1) copy.bottom = pt.y;
    if (copy == m_rcBorder) return 0;
    zRect now = m_rcBorder;
    if (h >= 0)
    {
        // A border that fitted its shapes on this axis becomes explicit on both edges.
        if (saved.left || saved.right)
            (h == 0 ? now.left : now.right) = h == 0 ? copy.left : copy.right;
        else
        {
            // Both saved edges at 0 stand for a fitted border. With the frame at 100..500 and
            // handle 6 dragged to 620, left becomes 100 and right 620; setting right alone would
            // leave left at 0.
            now.left = copy.left;
            now.right = copy.right;
        }
    }
    if (v >= 0)
    {
        // Judged apart from the horizontal axis, so one axis can stay fitted while the other is
        // explicit.
        if (saved.top || saved.bottom)
            (v == 0 ? now.top : now.bottom) = v == 0 ? copy.top : copy.bottom;
        else
        {
            now.top = copy.top;
            now.bottom = copy.bottom;
        }
    }
    m_rcBorder = now;
    SetModifiedFlags(0);
    return 1;
}

void esCanvas::SetBorder(zPoint pt, int handle)
{
    if (GetFrameType() != 0 || handle < 0 || handle > 7) return;
    zRect ref = GetSolidRect(1);
    // Margins are measured from the solid rectangle widened by 400 and shifted by the canvas
    // offset. With no offset and a solid right edge at 1000, a drag to 1900 gives a right margin
    // of 500.
    ref.InflateRect(400);
    ref.OffsetRect(-m_nOffX, -m_nOffY);
    const int h = kBorderHandleHorz[handle], v = kBorderHandleVert[handle];
    zRect now = m_rcBorder;
    // Dragging inside the widened rectangle would give a negative margin; it stops at 0.
    const auto notNegative = [](long v) { return (LONG)(v < 0 ? 0 : v); };
    if (h == 0) now.left = notNegative((long)ref.left - pt.x);
    if (h == 1) now.right = notNegative((long)pt.x - ref.right);
    if (v == 0) now.top = notNegative((long)ref.top - pt.y);
    if (v == 1) now.bottom = notNegative((long)pt.y - ref.bottom);
    esUndo* undo = esObject::m_pUndo;
    const int before = undo ? undo->GetPoint() : 0;
    RecordMargins(m_rcBorder, now);
    if (undo && undo->GetPoint() != before) SetModifiedFlags(0);
}

int esCanvas::CalceCornerSize(int width, int height)
{
    // The smallest of a quarter of the width, a quarter of the height and a tenth of the width:
    // 1000 by 200 gives 50, 1000 by 800 gives 100.
    const int byBoth = std::min(width / 4, height / 4);
    return std::min(byBoth, width / 10);
}

int esCanvas::HitTestCanvasFrame(esHitTest* test, int band)
{
    esObject* parent = GetParent();
    if (!test || IsFixed() || !parent || parent->type() == ES_TYPE_CANVASLIST_OLE) return 0;
    // Mode 32 is checked before the parent's type, so it takes the box test even in a canvas list.
    if (test->CheckMode(32)) return HitTestGlobalBoxFrame(test, 1);
    if (parent->type() == ES_TYPE_CANVASLIST) return HitTestEdgeFrame(test);
    return HitTestGlobalBoxFrame(test, band);
}

int esCanvas::HitTestGlobalBoxFrame(esHitTest* test, int band)
{
    if (!test) return 0;
    zRect rect;
    if (test->CheckMode(32) || GetFrameType() == 1)
    {
        rect = GetOutlineRect();
        // With band 0 the edges of a type 1 frame are tried first, and a hit there wins over the
        // band around it.
        if (!test->CheckMode(32) && !band && HitTestEdgeFrame(test)) return 1;
    }
    else
    {
        if (m_pHost && GetFrameType() == 0 && !GetActive()) return 0;
        rect = GetSolidRect(1);
    }
    if (GetEmbedder()) return 0;
    const double scale = test->GetScale();
    // Written as a negation so that a scale that is not a number is refused too, along with zero
    // and negative ones, before the division.
    if (!(scale > 0)) return 0;
    // The distance shrinks as the scale grows: scale 1 gives 700, scale 2 gives 350.
    const int d = (int)(700.0 / scale);
    const zPoint pt = test->get_page_point();
    zRect inner = rect, outer = rect;
    inner.InflateRect(d);
    outer.InflateRect(2 * d);
    // A hit lies in the ring between d and 2 * d outside the rectangle. At scale 2 that is 350 to
    // 700 away; points inside the frame or nearer to it are no hit.
    if (inner.IsPtInRect(pt.x, pt.y) || !outer.IsPtInRect(pt.x, pt.y)) return 0;
    test->SetSelInfo(test->CheckMode(32) ? 30 : 29, this, 0);
    return 1;
}
