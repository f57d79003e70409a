// The canvas in the property dialogs: its selected shapes' properties, and for a figure in a
// text page its layout (wrap mode, following the text, position, overlap, anchor lock) and its
// frame (background, frame type, margins).
#include <gdiplus.h>

#include <cstdlib>

#include "document/canvas/escanvas.h"
#include "document/core/epgeometry.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/tables/esintext.h"

namespace
{
// Fills the dialog's property groups from the canvas and writes edited items back. LoadProp and
// SaveProp split the mode word alike: the low 28 bits go on to the selected shapes, while two
// higher bits ask for the canvas's own layout and frame groups. The layout switches and the frame
// type are bits of m_dwFlags, so SaveProp compares that word with its value on entry and records
// one undo entry for it. The codes for margins, background and flags equal those esCanvas::Undo
// swaps by, so both sets must stay in step.
enum : WORD
{
    kGroupLayout = 256,
    kItemWrap = 257,
    kItemFollow = 258,
    kItemPosition = 259,
    kItemOverlap = 260,
    kItemLockAnchor = 261,
    kItemQuickLayout = 262,
    kGroupFrame = 512,
    kItemFrameType = 513,
    kItemVertMode = 514,
    kItemMarginLeft = 516,
    kItemBackground = 530,
    kPropUnOutline = 521,
    kPropUnFlags = 526,
};

// Both mode bits lie above 0x0FFFFFFF, the mask for the shapes' part: mode 0x10000001 asks for the
// layout group here and hands 1 to the shapes.
constexpr DWORD kModeLayout = 0x10000000;
constexpr DWORD kModeFrame = 0x20000000;
constexpr DWORD kFlagFollow = 0x8;
constexpr DWORD kFlagOverlap = 0x80;
constexpr DWORD kFlagLockAnchor = 0x800;

// Code 0 accepts any kind of canvas list, another code only a list of exactly that type.
bool PropInListOf(const esCanvas* canvas, WORD code)
{
    const esObject* parent = canvas->GetParent();
    // A canvas standing in a line belongs to no list: it has the properties of the text's own.
    if (!parent) return canvas->GetEmbedder() && (code == 0 || code == ES_TYPE_CANVASLIST_TEXT);
    return parent && parent->isKindOf(esCanvasList::ID()) && (code == 0 || parent->type() == code);
}

// The margins as the dialog shows them: for frame types 1 and 2 the distances between the
// solid rectangle and the outline rect.
zRect PropDialogMargins(esCanvas* canvas, const zRect& solid, const zRect& outline)
{
    // Type 0 stores its margins directly, so the rectangles are not used. For the other types a
    // solid left of 1000 and an outline left of 600 give a margin of 400.
    if (canvas->GetFrameType() == 0) return canvas->GetMargins();
    return zRect(solid.left - outline.left, solid.top - outline.top, outline.right - solid.right, outline.bottom - solid.bottom);
}
} // namespace

void esCanvas::LoadProp(esPropManager* manager, DWORD mode)
{
    if (!manager) return;
    if (const DWORD shapes = mode & 0x0FFFFFFF)
        for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
            if (s->m_nObjKey)
            {
                manager->CountObject();
                s->LoadProp(manager, shapes);
            }
    // The selected shapes have been served by now; a canvas that fails this test adds no groups of
    // its own.
    if (!PropInListOf(this, ES_TYPE_CANVASLIST_TEXT)) return;
    if (mode & kModeLayout)
    {
        esPropGroup* g = manager->GetPropGroup(kGroupLayout, this);
        g->AddItem(kItemWrap, (int)GetWrapMode());
        g->AddItem(kItemFollow, (int)((m_dwFlags & kFlagFollow) ? 1 : 0));
        g->AddItem(kItemPosition, (int)GetAlign());
        g->AddItem(kItemOverlap, (int)((m_dwFlags & kFlagOverlap) ? 1 : 0));
        g->AddItem(kItemLockAnchor, (int)((m_dwFlags & kFlagLockAnchor) ? 1 : 0));
    }
    if (mode & kModeFrame)
    {
        esPropGroup* g = manager->GetPropGroup(kGroupFrame, this);
        g->AddItem(kItemBackground, m_dwBackground);
        // Without shapes only the background and the host's vertical mode are offered, which
        // matches the first-child test before SaveProp edits margins.
        if (GetFirstChild())
        {
            g->AddItem(kItemFrameType, GetFrameType());
            const zRect solid = GetSolidRect(1);
            const zRect outline = GetOutlineRect();
            const zRect m = PropDialogMargins(this, solid, outline);
            // The division drops the remainder: a stored 402 shows as 100, and multiplied back
            // that is 400.
            g->AddItem(kItemMarginLeft, (int)(m.left / 4));
            g->AddItem(kItemMarginLeft + 1, (int)(m.top / 4));
            g->AddItem(kItemMarginLeft + 2, (int)(m.right / 4));
            g->AddItem(kItemMarginLeft + 3, (int)(m.bottom / 4));
        }
        if (esChrObj* host = GetEmbedder())
            g->AddItem(kItemVertMode, static_cast<esEmbedder*>(host)->GetVertMode());
    }
}

// Works in a fixed order: shapes, layout, frame, vertical mode, then the comparison of the flags.
// Any canvas list passes the test here, and a group that FindGroup does not return is skipped.
// Nothing returns between OnEdit(1, 0) and OnEdit(0, 0), and an early exit added there would leave
// the pair open.
void esCanvas::SaveProp(esPropManager* manager, DWORD mode)
{
    if (!manager) return;
    if (const DWORD shapes = mode & 0x0FFFFFFF)
        for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
            if (s->m_nObjKey) s->SaveProp(manager, shapes);
    if (!PropInListOf(this, 0)) return;
    InvalidateState();
    const DWORD oldFlags = m_dwFlags;
    int changed = 0;
    // Stays -1 when the group has no such item, so that an item value of 0 remains distinct for
    // CheckLayoutChange.
    int quickLayout = -1;
    OnEdit(1, 0);
    if (mode & kModeLayout)
        if (esPropGroup* g = manager->FindGroup(kGroupLayout))
        {
            if (esPropItem* it = g->Find(kItemQuickLayout)) quickLayout = it->GetIntValue();
            if (esPropItem* it = g->Find(kItemWrap); it && it->IsModified()) SetWrapMode((DWORD)it->GetIntValue());
            // Tested after SetWrapMode, so the newly chosen mode decides; under mode 0 the
            // switches and the position are not written.
            if (GetWrapMode() != 0)
            {
                const auto bit = [&](WORD id, DWORD mask) {
                    if (esPropItem* it = g->Find(id); it && it->IsModified())
                        m_dwFlags = it->GetIntValue() ? (m_dwFlags | mask) : (m_dwFlags & ~mask);
                };
                bit(kItemFollow, kFlagFollow);
                bit(kItemOverlap, kFlagOverlap);
                bit(kItemLockAnchor, kFlagLockAnchor);
                // The position fills bits 8 and 9: 2 becomes 0x200, and the final mask keeps a
                // larger value from spilling into neighbouring flags such as 0x800.
                if (esPropItem* it = g->Find(kItemPosition); it && it->IsModified())
                    m_dwFlags = (m_dwFlags & ~(DWORD)0x300) | (((DWORD)it->GetIntValue() & 0xFF) << 8 & 0x300);
            }
        }
    if (mode & kModeFrame)
        if (esPropGroup* g = manager->FindGroup(kGroupFrame))
        {
            changed |= esUndo::CheckWrite(this, m_dwBackground, g->Find(kItemBackground), 1);
            esPropItem* type = g->Find(kItemFrameType);
            const int frame = GetFrameType();
            const auto margin = [&](int i) {
                esPropItem* it = g->Find((WORD)(kItemMarginLeft + i));
                return it ? it->GetIntValue() * 4 : 0;
            };
            // An unchanged or out-of-range type falls through to the branch that edits single
            // margins.
            if (type && type->IsModified() && type->GetIntValue() >= 0 && type->GetIntValue() <= 2 && type->GetIntValue() != frame)
            {
                const int next = type->GetIntValue();
                if (esUndo* undo = esObject::m_pUndo)
                {
                    int size = 0;
                    // Taken before flags, points or border change, since the record has to hold
                    // the old outline.
                    void* snapshot = GetOutlineUndoInfo(size);
                    undo->Rec_Data(this, kPropUnOutline, snapshot, size);
                }
                // Measured while the old type is still in the flags, because the new outline for
                // types 1 and 2 is built from these rectangles.
                const zRect solid = GetSolidRect(1);
                const zRect outline = GetOutlineRect();
                m_dwFlags = (m_dwFlags & ~(DWORD)0x3000) | ((DWORD)next << 12);
                if (next == 2)
                {
                    POINT pts[4];
                    // The points are kept relative to the solid rectangle's centre: with a solid
                    // from 200 to 400 the centre is 300, and outline edges at 100 and 500 become
                    // -200 and 200.
                    const LONG cx = (solid.left + solid.right) / 2, cy = (solid.top + solid.bottom) / 2;
                    GetPointsForRect(outline.left - cx, outline.top - cy, outline.right - cx, outline.bottom - cy, pts);
                    m_customPts.assign(pts, pts + 4);
                }
                else if (next == 1)
                {
                    m_customPts.clear();
                    RECT rc = outline;
                    ToInternal(&rc);
                    m_rcBorder = zRect(rc.left, rc.top, rc.right, rc.bottom);
                }
                else
                {
                    m_customPts.clear();
                    // Every margin is taken from the dialog, modified or not, as the border held
                    // no margins under the old type. An item of 100 becomes 400, a missing one 0.
                    m_rcBorder = zRect(margin(0), margin(1), margin(2), margin(3));
                }
                changed = 1;
            }
            else if (frame == 0 && GetFirstChild())
            {
                LONG* edges[4] = {&m_rcBorder.left, &m_rcBorder.top, &m_rcBorder.right, &m_rcBorder.bottom};
                for (int i = 0; i < 4; i++)
                {
                    // The edges are LONG, so CheckWrite gets an int copy that is stored back only
                    // when it reports a change. The 4 matches the division in LoadProp.
                    int v = *edges[i];
                    if (esUndo::CheckWrite(this, v, g->Find((WORD)(kItemMarginLeft + i)), 4))
                    {
                        *edges[i] = v;
                        changed = 1;
                    }
                }
            }
        }
    if (mode & kModeFrame)
        if (esPropGroup* g = manager->FindGroup(kGroupFrame))
            if (esChrObj* host = GetEmbedder())
                if (esPropItem* it = g->Find(kItemVertMode); it && it->IsModified())
                {
                    auto* embedder = static_cast<esEmbedder*>(host);
                    // This value belongs to the embedder, so the undo entry and the modified mark
                    // go there and not to the canvas.
                    if (it->GetIntValue() != embedder->GetVertMode())
                    {
                        if (esUndo* undo = esObject::m_pUndo)
                            undo->Rec_Int(embedder, kItemVertMode, embedder->GetVertMode());
                        embedder->SetVertMode(it->GetIntValue());
                        embedder->SetModifiedFlags(0);
                    }
                }
    // One entry with the old word covers the switches, the position and the frame type together.
    if (m_dwFlags != oldFlags)
    {
        if (esUndo* undo = esObject::m_pUndo) undo->Rec_DWord(this, kPropUnFlags, oldFlags);
        changed = 1;
    }
    if (CheckLayoutChange(oldFlags, quickLayout)) changed = 1;
    if (changed) SetModifiedFlags(0);
    OnEdit(0, 0);
}
