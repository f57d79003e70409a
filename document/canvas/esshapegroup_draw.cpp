// A shape group's drawing: in the editor (over every cell of a repeat group), through a caller's
// function, and into the play-mode scene.
#include "document/canvas/esshapegroup.h"

#include <vector>
#include "document/core/esrender.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/segments/esseggrouprect.h"
#include "graphics/render/eggraphics.h"

namespace
{
// Presentation bits that make a group a subject the audience can drag in a slideshow.
const WORD kPresentCoreBits = 0x00FF;

// Where the members of a group appear: every cell of a repeat group (less the inner cells of a
// border repeat), as offsets from the first cell; a plain group has the one cell (0, 0).
std::vector<Gdiplus::PointF> GroupCellOffsets(const esShapeRepeater* r, DWORD repeatKind)
{
    std::vector<Gdiplus::PointF> cells;
    if (!r)
    {
        cells.emplace_back(0.0f, 0.0f);
        return cells;
    }
    // A repeat mode walks the grid's own cells (none without a positive pitch).
    if (repeatKind)
    {
        for (const POINT& p : r->GetCellOffsets(repeatKind)) cells.emplace_back((float)p.x, (float)p.y);
        return cells;
    }
    const int cols = r->m_wCols ? r->m_wCols : 1, rows = r->m_wRows ? r->m_wRows : 1;
    const long long pitchX = (long long)r->m_nCellWidth + r->m_sGapX;
    const long long pitchY = (long long)r->m_nCellHeight + r->m_sGapY;
    for (int row = 0; row < rows; row++)
        for (int col = 0; col < cols; col++) cells.emplace_back((float)(col * pitchX), (float)(row * pitchY));
    return cells;
}

int IsGroupControlMember(const esShapeBase* s)
{
    return s->Is(ES_TYPE_SHAPE_CONTROL);
}
} // namespace

void esShapeGroup::Render(esRender* render)
{
    if (!render) return;
    eg_graphics::egGraphics* g = render->GetGraphics(0);
    const UINT state = g ? g->Save() : 0;
    Gdiplus::Matrix m;
    GetMatrixEx(m);
    if (g && !m.IsIdentity()) g->MultiplyTransform(&m);
    // Under a layer the members' own drawing may go back to the group's place.
    const int point = g && (m_dwFlags & ES_GROUP_LAYER) && !render->IsToolMode() ? g->PushDrawPoint() : -1;
    render->EnterGroup();
    const std::vector<Gdiplus::PointF> cells = GroupCellOffsets(m_pRepeater, m_dwFlags & ES_GROUP_REPEAT);
    for (const Gdiplus::PointF& cell : cells)
    {
        const int moved = g && (cell.X != 0 || cell.Y != 0);
        const UINT cellState = moved ? g->Save() : 0;
        if (moved) g->TranslateTransform(cell.X, cell.Y);
        for (esShapeBase* s = m_pFirstMember; s; s = s->m_pNext)
        {
            if (IsGroupControlMember(s)) continue;
            // A tool's preview leaves out the members marked to hide in it.
            if (render->IsToolMode() && (s->m_dwFlags & ES_SHAPE_HIDDEN_TOOL)) continue;
            s->Draw(render);
        }
        if (moved) g->Restore(cellState);
    }
    render->LeaveGroup();
    if (point >= 0) g->PopupDrawPoint(point);
    if (g) g->Restore(state);
}

void esShapeGroup::DrawForInternal(esRender* render, Gdiplus::Matrix* matrix, const esDrawInternalFn& fn)
{
    Gdiplus::Matrix total;
    GetMatrixEx(total);
    if (matrix) total.Multiply(matrix, Gdiplus::MatrixOrderAppend);
    for (esShapeBase* s = m_pFirstMember; s; s = s->m_pNext)
    {
        // Each member gets its own copy of the function.
        const esDrawInternalFn copy = fn;
        s->DrawForInternal(render, &total, copy);
    }
}

elfSubject* esShapeGroup::Load(elfPage* page, elfSubject* parent)
{
    if (!page) return parent;
    int loadable = 0;
    for (esShapeBase* s = m_pFirstMember; s && !loadable; s = s->m_pNext) loadable = s->IsLoadable();
    if (!loadable) return parent;
    RECT solid = GetSolidRect(1);
    elfSubject* subject = page->NewSubj(this, parent, &solid, 1, m_pRole);
    if (!subject) return parent;
    subject->MarkProperty(m_presentFlags);
    if (m_presentFlags & kPresentCoreBits)
        if (auto* play = dynamic_cast<elfPPage*>(page)) play->AddCoreObject(parent, subject, (WORD)(m_presentFlags & 0xFFFE));
    Gdiplus::Matrix m;
    GetMatrixEx(m);
    if (esSegGroupRect* rect = GetRectObject())
    {
        RECT own = rect->GetRect();
        subject->SetRectB(&own, &m);
    }
    if (!m_pRepeater || !(m_dwFlags & ES_GROUP_REPEAT))
    {
        for (esShapeBase* s = m_pFirstMember; s; s = s->m_pNext)
            if (s->IsLoadable()) s->Load(page, subject);
        return subject;
    }
    // Each cell of the grid plays the members once, moved to the cell.
    const zRect first = m_pRepeater->GetCellBox(0);
    for (const Gdiplus::PointF& offset : GroupCellOffsets(m_pRepeater, m_dwFlags & ES_GROUP_REPEAT))
    {
        RECT at = first;
        at.left += (LONG)offset.X;
        at.right += (LONG)offset.X;
        at.top += (LONG)offset.Y;
        at.bottom += (LONG)offset.Y;
        elfSubject* cell = page->NewSubj(nullptr, subject, &at, 0);
        if (!cell) continue;
        Gdiplus::Matrix shift;
        shift.Translate(offset.X, offset.Y);
        RECT local = first;
        cell->SetRectB(&local, &shift);
        for (esShapeBase* s = m_pFirstMember; s; s = s->m_pNext)
            if (s->IsLoadable()) s->Load(page, cell);
    }
    return subject;
}
