// Selecting a canvas's shapes by band, by kind and all at once, the selection's bounds and the
// features it offers, and naming the selection or the canvas as animation roles.
#include <algorithm>
#include <string_view>

#include "base/zstring.h"
#include "document/animation/esrole.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/escanvas_shared.h"
#include "document/canvas/esoleobject.h"
#include "document/dimensions/esedgestyle.h"
#include "document/segments/esseg.h"
#include "document/segments/essegformulabox.h"
#include "document/segments/essegrect.h"
#include "document/shapes/esacmelist.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapebase.h"
#include "document/shapes/esshapeole.h"
#include "document/shapes/esshapepath.h"
#include "document/shapes/esvertexlist.h"
#include "document/style/esstylesheet.h"
#include "document/text/eseqline.h"
#include "document/text/esformulabox.h"

namespace
{
// Marks shapes as selected through m_nObjKey and keeps m_pActiveShape pointing at one of them; the
// other methods walk the same child list and act on the marked shapes. A band selects either whole
// shapes or the vertices of their segments, which are gathered in the canvas's acme list. Bounds,
// feature tests, role naming and edge styles then read that selection, though GetSelBounds may
// also set a missing active shape. Rectangles that merely share an edge count as intersecting, as
// the comparisons are inclusive.
int Intersects(const zRect& a, const RECT& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Shared edges count as enclosed. The band must be normalised: with left greater than right it
// encloses no ordinary rectangle.
int Encloses(const RECT& band, const zRect& r)
{
    return band.left <= r.left && r.right <= band.right && band.top <= r.top && r.bottom <= band.bottom;
}

// The segments whose vertices a band can take: a path's every segment, else the shape's own.
template <class Fn> void ForEachSeg(esShapeBase* s, Fn fn)
{
    if (s->IsPath())
        static_cast<esShapePath*>(s)->EnumSegments([&](esSeg* seg, int&) { fn(seg); });
    else if (s->GetSeg())
        fn(s->GetSeg());
}
} // namespace

// With objects set, whole shapes are taken, otherwise vertices. Flag 0x4 keeps the shapes already
// selected, and is read for whole shapes only. Flag 0x8 takes shapes the band touches instead of
// those it encloses: for a band from 0 to 100, a shape from 50 to 150 is taken only with 0x8. In
// vertex mode 0x8 opens unselected shapes to the band as well.
void esCanvas::SelectFromRect(RECT* rect, UINT flags, int objects)
{
    if (!rect || !GetOwnList(1)) return;
    esAcmeList* acmes = GetAcmeList();
    if (objects)
    {
        if (acmes) acmes->Clear();
        const int all = (flags & 0x4) ? 0 : 1;
        for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
        {
            // Without 0x4 each key is overwritten, so shapes outside the band lose their
            // selection.
            if (!all && s->m_nObjKey) continue;
            zRect r = s->GetSolidRect(1);
            if (flags & 0x8)
            {
                // Works on a copy grown by one unit, which gives perfectly flat shapes some extent
                // and lets a near miss of one unit count.
                r.InflateRect(1);
                s->m_nObjKey = Intersects(r, *rect);
            }
            else
                s->m_nObjKey = Encloses(*rect, r);
        }
    }
    else
    {
        if (!acmes) return;
        // With an active shape and no 0x8, the band looks for vertices only in shapes already
        // selected.
        const int every = !m_pActiveShape || (flags & 0x8);
        for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
        {
            if (!every && !s->m_nObjKey) continue;
            zRect r = s->GetSolidRect(1);
            r.InflateRect(1);
            if (!Intersects(r, *rect)) continue;
            int taken = 0;
            ForEachSeg(s, [&](esSeg* seg) {
                esVertexList list(0);
                taken += list.SelectAcmes(acmes, seg, rect) > 0;
            });
            // The key is only ever set here: a shape in which the band finds no vertex keeps the
            // selection it had.
            if (taken) s->m_nObjKey = 1;
        }
        acmes->OnEndAdd();
        acmes->UpdateState();
    }
    // The active shape becomes the first selected one in list order, even if another was active
    // before, and null when nothing is selected.
    esShapeBase* first = GetFirstChild();
    while (first && !first->m_nObjKey) first = first->GetNext();
    SetActive(first);
    InvalidateState();
}

// Adds each unselected shape whose segment type matches that of a selected one, and returns 1 if
// any was added. Groups and shapes without a segment take no part; the caller's GetSeg test is
// what lets the lambda read the candidate's type unchecked.
int esCanvas::SelectAllEqualShapeTypes()
{
    if (!m_pActiveShape || !GetOwnList(1)) return 0;
    auto matches = [this](const esShapeBase* candidate) {
        const WORD kind = candidate->GetSeg()->type();
        for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
        {
            if (!s->m_nObjKey || s->Is(ES_TYPE_SHAPE_GROUP) || !s->GetSeg() || s == candidate) continue;
            if (s->GetSeg()->type() != kind) continue;
            if (!s->IsPath()) return 1;
            const esShapePath* path = static_cast<const esShapePath*>(s);
            const esSegList* first = path->GetFirstList();
            if (!first || first->GetCount() != 1) return 0;
            if (!first->GetNextList()) return 1;
            // One segment in several sub-paths says nothing of its kind: look further.
        }
        return 0;
    };
    // Decided against the selection as it was, so that added shapes do not widen it.
    std::vector<esShapeBase*> add;
    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
        if (!s->m_nObjKey && !s->Is(ES_TYPE_SHAPE_GROUP) && s->GetSeg() && matches(s)) add.push_back(s);
    for (esShapeBase* s : add) SetSelObj(s, 2);
    return add.empty() ? 0 : 1;
}

// Returns the union of the selected shapes' solid rectangles, or a zero rectangle when none is
// selected. As a side effect the first selected shape becomes active if there was no active one.
zRect esCanvas::GetSelBounds(int flag)
{
    if (flag && m_pActiveShape && m_pActiveShape->Is(ES_TYPE_SHAPE_CONTROL)) return GetBounding(1);
    zRect bounds(0, 0, 0, 0);
    int any = 0;
    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
    {
        if (!s->m_nObjKey) continue;
        if (!m_pActiveShape) SetActive(s);
        const zRect& r = s->GetSolidRect(1);
        // The first rectangle is copied, not merged with the zero start value; otherwise a lone
        // shape from 200 to 300 would yield 0 to 300.
        if (!any)
            bounds = r;
        else
        {
            bounds.left = std::min(bounds.left, r.left);
            bounds.top = std::min(bounds.top, r.top);
            bounds.right = std::max(bounds.right, r.right);
            bounds.bottom = std::max(bounds.bottom, r.bottom);
        }
        any = 1;
    }
    return bounds;
}

// One selected segment that answers exactly 1 is enough; other nonzero answers do not count.
int esCanvas::CheckOperationFeasible(WORD feature) const
{
    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
    {
        if (!s->m_nObjKey) continue;
        if (s->IsPath())
        {
            int granted = 0;
            // A return inside the lambda would leave only the lambda, so granted carries the
            // answer out to the method.
            static_cast<esShapePath*>(s)->EnumSegments([&](esSeg* seg, int& stop) {
                if (seg->IsFeasible(feature) == 1) granted = stop = 1;
            });
            if (granted) return 1;
        }
        else if (s->GetSeg() && s->GetSeg()->IsFeasible(feature) == 1)
            return 1;
    }
    return 0;
}

// Without an active shape the canvas itself is meant, otherwise the selected shapes that have no
// role yet and are not controls. The result is 0 when there is nothing to name, 0xFFFF for a fixed
// canvas without a role, and 0xFFFE for shapes whose answers differ. A null name creates no role
// for the canvas and only yields the kind.
WORD esCanvas::SetRole(esStyleSheet* sheet, const WCHAR* name)
{
    if (!GetOwnList(1)) return 0;
    if (!m_pActiveShape)
    {
        if (m_pRole) return ES_TYPE_CANVAS;
        if (name)
            if (esRole* role = esRole::CreateRole(this, sheet, 1))
            {
                role->SetName(name);
                AttachRole(role);
            }
        return IsFixed() ? 0xFFFF : m_wType;
    }
    std::vector<esShapeBase*> targets;
    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
        if (s->m_nObjKey && !s->GetRole() && !s->Is(ES_TYPE_SHAPE_CONTROL)) targets.push_back(s);
    if (targets.empty()) return 0;
    WORD kind = 0;
    // This pass hands over a null name to compare the answers; names are given afterwards, even to
    // a mixed selection.
    for (size_t i = 0; i < targets.size(); i++)
    {
        const WORD answer = targets[i]->SetRole(sheet, nullptr);
        if (i == 0)
            kind = answer;
        else if (answer != kind)
        {
            kind = 0xFFFE;
            break;
        }
    }
    if (!name) return kind;
    if (targets.size() == 1)
        targets[0]->SetRole(sheet, name);
    else
        for (size_t i = 0; i < targets.size(); i++)
        {
            zwstr numbered;
            // Numbers run from 1 in list order: three targets and the name Box give Box1, Box2 and
            // Box3, while a single target gets plain Box.
            numbered.Format(u"%s%d", name, (int)(i + 1));
            targets[i]->SetRole(sheet, numbered);
        }
    return kind;
}

int esCanvas::IsEqualRoleName(const WCHAR* name) const
{
    if (!m_pRole || !name) return 0;
    const WCHAR* own = m_pRole->GetName();
    // A null own name is replaced first, because a string view cannot be built from a null
    // pointer.
    return std::u16string_view(own ? own : u"") == std::u16string_view(name) ? 1 : 0;
}

// True only for the first canvas of a text list, and only when it has no host.
int esCanvas::IsWrittingCanvas() const
{
    const esObject* parent = GetParent();
    if (m_pHost || !parent || parent->type() != ES_TYPE_CANVASLIST_TEXT) return 0;
    return m_pPrev ? 0 : 1;
}

namespace
{
// What the style needs of the formula box that marks the number: null without one or without
// text in it.
const ES_EDGE_NUMBER_BOX* EdgeNumberBox(esStyleSheet* sheet, esSegFormulaBox* box, ES_EDGE_NUMBER_BOX& out)
{
    esFormulaBox* formula = box ? box->GetFormula() : nullptr;
    auto* line = formula ? static_cast<esEQLine*>(formula->GetFirst()) : nullptr;
    const esFont* font = line && sheet ? sheet->GetStyleObj(line->m_wFont) : nullptr;
    if (!font) return nullptr;
    const zRect& solid = box->GetSolidRect(1);
    // Summed in 64 bits, since two coordinates of 2000000000 would overflow a LONG before the
    // halving.
    out.centre = box->Invert(POINT{(LONG)(((long long)solid.left + solid.right) / 2),
                                   (LONG)(((long long)solid.top + solid.bottom) / 2)});
    out.font = font;
    const RECT bounds = formula->GetBounds();
    // The width without the border on both sides: bounds from 100 to 500 with a border of 20 give
    // 360. The clamp keeps the cast to int in range.
    out.textWidth = (int)std::max(-0x7FFFFFFFLL, std::min(0x7FFFFFFFLL, (long long)bounds.right - bounds.left -
                                                                            2LL * formula->GetBorderEx()));
    float six[6];
    box->GetMatrix()->GetElements(six);
    out.matrix.SetElements(six[0], six[1], six[2], six[3], six[4], six[5]);
    if (esShapeBase* shape = box->GetOwner())
    {
        out.hasShape = 1;
        out.shapeRect = shape->GetSolidRect(1);
    }
    return &out;
}
} // namespace

// Collects the selected shapes' edges into style and returns 0 on success. It answers 4 without a
// style, with a second formula box or when no edge was collected; otherwise the first refusal from
// LoadEdge ends the walk and is returned.
UINT esCanvas::MakeEdgeStyle(esStyleSheet* sheet, esEdgeStyle* style)
{
    if (!style) return 4;
    esSegFormulaBox* textBox = nullptr;
    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
    {
        if (!s->m_nObjKey) continue;
        if (s->GetSeg() && s->GetSeg()->Is(ES_SEG_FORMULABOX))
        {
            if (textBox) return 4;
            textBox = static_cast<esSegFormulaBox*>(s->GetSeg());
            continue;
        }
        if (const UINT refused = s->LoadEdge(style, nullptr))
        {
            SetSelObj(s, 3);
            return refused;
        }
    }
    if (style->IsEmpty()) return 4;
    ES_EDGE_NUMBER_BOX marks;
    // The result is null or points at marks, so marks has to outlive this call.
    style->RecalcLayout(sheet, EdgeNumberBox(sheet, textBox, marks));
    return 0;
}

// Answers only for a canvas holding exactly one shape, and -1 otherwise. With an unturned box 200
// high, a baseline of 50, a box bottom at 200, a canvas bottom at 230 and no vertical offset, the
// result is 230 - 200 + 50 = 80.
int esCanvas::GetBoxDesc(int flag)
{
    esShapeBase* only = GetFirstChild();
    if (!only || only->GetNext()) return -1;
    if (only->Is(ES_TYPE_SHAPE_HOLDER)) return HolderBoxDesc(only, flag);
    if (!only->Is(ES_TYPE_SHAPE_OLE) || !only->isKindOf(esShapeOle::ID())) return -1;
    esOleObject* ole = static_cast<esShapeOle*>(only)->GetOleObj();
    esSeg* seg = only->GetSeg();
    if (!ole || !seg || !seg->isKindOf(esSegRect::ID())) return -1;
    const zRect box = static_cast<esSegRect*>(seg)->GetRect();
    const int w = box.Width(), h = box.Height();
    const int base = ole->GetBaseLine();
    return esBoxDescent(this, only, seg, w, h, base, flag);
}
