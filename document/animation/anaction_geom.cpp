// The action's geometry: its core point (the pivot of its matrix), its matrix and its path, as
// the editor and old files change them, with their undo records.
#include <cstdlib>
#include <cstring>
#include <vector>
#include "base/zsystem.h"
#include "document/animation/anaction.h"
#include "document/animation/anfilm.h"
#include "document/animation/eaframebuilder.h"
#include "document/animation/esrole.h"
#include "document/animation/tagent.h"
#include "document/core/esundo.h"

namespace
{
// Changes where an action pivots, how it transforms and the path it follows, keeping the three
// consistent. The matrix is held relative to the core point, so moving that point alone would
// change what the action does; the editing methods re-pivot the matrix or replace it. Where a
// history is given, old values are recorded before they are overwritten. A path whose length stays
// the same is recorded as a slice, and one whose length changes is recorded whole.
const DWORD kRelative = 0x10000;

void* ActionBlock(const void* from, size_t size)
{
    // At least one byte is asked for because malloc(0) may return null, which would look like a
    // failure. With a null source the caller fills the block.
    void* data = malloc(size ? size : 1);
    if (!data) zApiThrowMemoryException();
    if (size && from) memcpy(data, from, size);
    return data;
}

// The block of a 0x8502 record: first index, count, then the points as they are.
void* SliceBlock(const POINT* path, int first, int count, int& size)
{
    size = 8 + count * (int)sizeof(POINT);
    BYTE* block = static_cast<BYTE*>(ActionBlock(nullptr, (size_t)size));
    memcpy(block, &first, 4);
    memcpy(block + 4, &count, 4);
    memcpy(block + 8, path + first, (size_t)count * sizeof(POINT));
    return block;
}

void MapActionPoints(const Gdiplus::Matrix& m, POINT* pts, int n)
{
    for (int i = 0; i < n; i++)
    {
        // Points pass through float, which holds whole numbers exactly only up to 16 777 216. With
        // n = 0 the array is not touched, so a null path is accepted.
        Gdiplus::PointF p((float)pts[i].x, (float)pts[i].y);
        m.TransformPoints(&p, 1);
        pts[i] = POINT{zFtoL(p.X), zFtoL(p.Y)};
    }
}
} // namespace

// The prepended step turns coordinates about a into coordinates about b, m acts, and the appended
// step turns them back. A doubling about (0, 0) moved to a = (10, 0) becomes x -> 2x + 10: page
// point 15 is 5 from the new pivot, gives 20, and lands on page 30 as before.
void anAction::RelativeMatrix(Gdiplus::Matrix& m, POINT a, POINT b)
{
    // In 64 bits, kept to 32 as before; the negation of the lowest value is taken in 64 bits too.
    const LONG dx = (LONG)((long long)a.x - b.x), dy = (LONG)((long long)a.y - b.y);
    if (!dx && !dy) return;
    m.Translate((float)dx, (float)dy, Gdiplus::MatrixOrderPrepend);
    m.Translate((float)-(long long)dx, (float)-(long long)dy, Gdiplus::MatrixOrderAppend);
}

POINT anAction::GetCorePoint(POINT centre) const
{
    if (!IsRelative()) return m_ptCore;
    return POINT{m_ptCore.x + centre.x, m_ptCore.y + centre.y};
}

void anAction::ResetCorePoint(POINT centre, POINT p)
{
    // The reverse of GetCorePoint: with centre (100, 100), page point (130, 90) is kept as (30,
    // -10).
    if (IsRelative()) p = POINT{p.x - centre.x, p.y - centre.y};
    if (p.x == m_ptCore.x && p.y == m_ptCore.y) return;
    if (m_pUndo)
    {
        // Matrix and core point are recorded together, since neither gives the old transform
        // without the other.
        m_matrix.Save(this, m_pUndo);
        m_pUndo->Rec_Point(this, AN_UNDO_COREPOINT, m_ptCore);
    }
    // Needs the old core point as its starting pivot, so it comes before the assignment.
    RelativeMatrix(m_matrix, p, m_ptCore);
    m_ptCore = p;
    SetModifiedFlags(0);
}

void anAction::RoRelative(const zRect& rect)
{
    if (IsRelative()) return;
    const zPoint c = rect.CenterPoint();
    // The page position of the pivot stays the same, so the matrix needs no change. Setting the
    // bit makes a second call do nothing.
    m_ptCore = POINT{m_ptCore.x - c.x, m_ptCore.y - c.y};
    m_dwAction |= kRelative;
}

int anAction::ResetMatrix(const TAgent* agent, const Gdiplus::Matrix* m)
{
    int changed = 0;
    if (agent && !m)
    {
        // A relative action's default is no offset from the centre; an absolute one takes the
        // agent's centre, put through the role's inverse mapping.
        POINT core{0, 0};
        if (!IsRelative())
        {
            core = agent->GetRectA().CenterPoint();
            if (esRole* role = GetRole()) role->InvertPoints(&core, 1);
        }
        if (core.x != m_ptCore.x || core.y != m_ptCore.y)
        {
            if (m_pUndo) m_pUndo->Rec_Point(this, AN_UNDO_COREPOINT, m_ptCore);
            m_ptCore = core;
            changed = 1;
        }
    }
    const Gdiplus::Matrix identity;
    const Gdiplus::Matrix& want = m ? *m : identity;
    // Compared separately from the core point, so only the part that differs is recorded.
    if (!m_matrix.Equals(&want))
    {
        if (m_pUndo) m_matrix.Save(this, m_pUndo);
        m_matrix.CopyFrom(want);
        changed = 1;
    }
    if (changed) SetModifiedFlags(0);
    return changed;
}

void anAction::ResetActionPath(const POINT* points, int count)
{
    if (count < 0 || !points) count = 0;
    if (count > 0xFFFF) count = 0xFFFF;
    std::vector<POINT> rel((size_t)count);
    // Points (10, 10) and (15, 12) are kept as (0, 0) and (5, 2).
    for (int i = 0; i < count; i++)
        rel[(size_t)i] = POINT{points[i].x - points[0].x, points[i].y - points[0].y};
    if (count == m_nPathCount &&
        (count == 0 || memcmp(rel.data(), m_pPath, sizeof(POINT) * (size_t)count) == 0))
        return;
    if (count != m_nPathCount)
    {
        if (m_pUndo)
        {
            const size_t bytes = sizeof(POINT) * m_nPathCount;
            // An empty old path is recorded as a null block of size 0, which undo reads as no
            // path.
            m_pUndo->Rec_Data(this, AN_UNDO_PATH, bytes ? ActionBlock(m_pPath, bytes) : nullptr, (int)bytes);
        }
        SetPath(rel.data(), count);
    }
    else
    {
        int first = 0, last = count - 1;
        // Neither scan needs a bound: the counts match and the comparison above found a
        // difference, so both stop at a differing point. If only points 2 and 3 of 5 changed, the
        // slice is first 2, count 2, in 24 bytes.
        while (memcmp(&rel[(size_t)first], &m_pPath[first], sizeof(POINT)) == 0)
            first++;
        while (memcmp(&rel[(size_t)last], &m_pPath[last], sizeof(POINT)) == 0)
            last--;
        if (m_pUndo)
        {
            int size;
            void* block = SliceBlock(m_pPath, first, last - first + 1, size);
            m_pUndo->Rec_Data(this, AN_UNDO_PATHSLICE, block, size);
        }
        memcpy(m_pPath + first, &rel[(size_t)first], sizeof(POINT) * (size_t)(last - first + 1));
    }
    SetModifiedFlags(0);
}

void anAction::relative_matrix(const Gdiplus::Matrix& m, DWORD)
{
    if (IsRelative()) return;
    // The matrix has been acting about the origin; from here on it is relative to the core point,
    // with the same effect.
    RelativeMatrix(m_matrix, m_ptCore, POINT{0, 0});
    MapActionPoints(m, m_pPath, m_nPathCount);
}

void anAction::AppendMatrix(const Gdiplus::Matrix& m, esUndo* undo)
{
    if (IsRelative()) return;
    if (undo) m_matrix.Save(this, undo);
    // The result is the inverse of m, then the action in page terms, then m. The core point is
    // added and removed around the old matrix for that. Doubling about (10, 0) with m a shift by
    // (5, 0) becomes doubling about (15, 0).
    Gdiplus::Matrix inverse(m);
    inverse.Invert();
    m_matrix.Translate((float)-m_ptCore.x, (float)-m_ptCore.y, Gdiplus::MatrixOrderPrepend);
    m_matrix.Multiply(&inverse, Gdiplus::MatrixOrderPrepend);
    m_matrix.Translate((float)m_ptCore.x, (float)m_ptCore.y, Gdiplus::MatrixOrderAppend);
    m_matrix.Multiply(&m, Gdiplus::MatrixOrderAppend);
    if (undo) undo->Rec_Point(this, AN_UNDO_COREPOINT, m_ptCore);
    MapActionPoints(m, &m_ptCore, 1);
    // The product acts about the origin, so it is re-pivoted on the core point that m has just
    // moved; mapping that point must come first.
    RelativeMatrix(m_matrix, m_ptCore, POINT{0, 0});
    if (m_nPathCount)
    {
        if (m_pUndo)
        {
            int size;
            void* block = SliceBlock(m_pPath, 0, m_nPathCount, size);
            m_pUndo->Rec_Data(this, AN_UNDO_PATHSLICE, block, size);
        }
        MapActionPoints(m, m_pPath, m_nPathCount);
    }
}

void anAction::OnCreate(const TAgent* agent)
{
    esRole* role = GetRole();
    if (!role) return;
    if (role->IsRelative())
        m_dwAction |= kRelative;
    else
        m_dwAction &= ~kRelative;
    m_ptCore = POINT{0, 0};
    if (!IsRelative() && agent)
    {
        m_ptCore = agent->GetRectA().CenterPoint();
        role->InvertPoints(&m_ptCore, 1);
    }
    // The nearest earlier action: this film's previous shows, then each earlier film's shows
    // from its last.
    const anAction* found = nullptr;
    // Walks back from the closest show, so the first action met is the latest one before this.
    for (anShow* s = m_pPrev; s && !found; s = s->GetPrev())
        if (s->isKindOf(anAction::ID())) found = static_cast<const anAction*>(s);
    anFilm* film = GetFilm();
    for (anFilm* f = film ? film->GetPrevFilm() : nullptr; f && !found; f = f->GetPrevFilm())
        for (anShow* s = f->GetLastShow(); s && !found; s = s->GetPrev())
            if (s->isKindOf(anAction::ID())) found = static_cast<const anAction*>(s);
    // Without an earlier action the default core point set above stands.
    if (!found) return;
    m_ptCore = found->m_ptCore;
    // The core point means an offset or a position depending on this bit, so the two are taken
    // together. The rest of the word stays, and no path is taken over.
    m_dwAction = (m_dwAction & ~kRelative) | (found->m_dwAction & kRelative);
    m_matrix.CopyFrom(found->m_matrix);
}

void anAction::DeletePath()
{
    if (!m_nPathCount) return;
    POINT* old = m_pPath;
    const int bytes = (int)sizeof(POINT) * m_nPathCount;
    m_pPath = nullptr;
    m_nPathCount = 0;
    // The history gets a malloc copy, since the path itself was made with new[] and is freed just
    // below.
    if (m_pUndo) m_pUndo->Rec_Data(this, AN_UNDO_PATH, ActionBlock(old, (size_t)bytes), bytes);
    delete[] old;
    SetModifiedFlags(0);
}

void anAction::InitBuilder(eaActionBuilder& builder)
{
    builder.Fill(&m_dwAction, m_matrix, m_pPath, m_nPathCount);
}
