// The group's rectangle segment and the repeat grid.
#include "document/segments/esseggrouprect.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/canvas/esshapegroup.h"
#include "document/core/esundo.h"
#include "document/style/esfields.h"
#include "document/style/esstylesheet.h"

namespace
{
// The first file version whose group rectangles store their reserved words.
const DWORD kVerGroupRectReserved = 0x0109092D;
// The last file version whose repeaters do not store where the first cell lies.
const DWORD kVerRepeaterNoOrigin = 0x01070510;
} // namespace

const WCHAR esSegGroupRect::classid_esSegGroupRect[] = u"esSegGroupRect";
ZOBJECT_IDENTITY(esSegGroupRect, esSegRect)

esSegGroupRect::esSegGroupRect()
{
    m_wType = ES_SEG_GROUP_RECT;
}

esSegGroupRect::esSegGroupRect(const zPoint& pt) : esSegRect(pt, ES_SEG_GROUP_RECT) {}

void esSegGroupRect::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esSegRect::Serialize(ar, sheet, flags);
    // Both ways by the sheet's version, as the group around it writes and reads its own part.
    if (sheet && sheet->version() < kVerGroupRectReserved) return;
    esSerializeFields(ar, m_dwReserved1, m_dwReserved0);
}

void esSegGroupRect::LoadProp(esPropManager* manager, DWORD flags)
{
    if (GetRepeatMode()) return;
    esSegRect::LoadProp(manager, flags);
}

void esSegGroupRect::SaveProp(esPropManager* manager, DWORD flags)
{
    if (GetRepeatMode()) return;
    esSegRect::SaveProp(manager, flags);
}

void esSegGroupRect::unMPSave(zArchive& ar)
{
    esObject* owner = GetParent();
    esShapeGroup* group = owner && owner->isKindOf(esShapeGroup::ID()) ? static_cast<esShapeGroup*>(owner) : nullptr;
    if (group) group->OnMovePoint(ar.IsStoring());
    esSegRect::unMPSave(ar);
    esShapeRepeater* grid = GetRepeater();
    if (ar.IsStoring())
    {
        if (grid)
        {
            ar.WriteWord(grid->m_wCols);
            ar.WriteWord(grid->m_wRows);
        }
        return;
    }
    esUndo* undo = esObject::GetUndo();
    if (grid)
    {
        const WORD cols = ar.ReadWord();
        const WORD rows = ar.ReadWord();
        if (undo && group)
        {
            if (cols != grid->m_wCols || rows != grid->m_wRows)
            {
                // Swapped with the counts the drag left when the step is undone.
                WORD* counts = static_cast<WORD*>(std::malloc(2 * sizeof(WORD)));
                if (!counts) zApiThrowMemoryException();
                counts[0] = cols;
                counts[1] = rows;
                undo->Rec_Data(group, ES_UNDO_GROUP_COUNTS, counts, 2 * sizeof(WORD));
            }
        }
        else
        {
            grid->m_wCols = cols;
            grid->m_wRows = rows;
        }
    }
    if (!undo) Normalize(0);
}

void esSegGroupRect::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    esSegRect::CopyFrom(src, exchanger);
    if (!src || src == this || !src->isKindOf(esSegGroupRect::ID())) return;
    const esSegGroupRect* other = static_cast<const esSegGroupRect*>(src);
    m_dwReserved0 = other->m_dwReserved0;
    m_dwReserved1 = other->m_dwReserved1;
}

void esSegGroupRect::MatrixProc(UINT code)
{
    esSegRect::MatrixProc(code);
    if (code != ES_MATRIX_BEGIN) Normalize(0);
}

esShapeRepeater* esSegGroupRect::GetRepeater() const
{
    esObject* owner = GetParent();
    if (!owner || !owner->isKindOf(esShapeGroup::ID())) return nullptr;
    return static_cast<esShapeGroup*>(owner)->GetGroupInfo();
}

int esSegGroupRect::ResetSize(const RECT* r)
{
    if (!r) return 0;
    if (m_nVertex == 2 && m_pVertex[0].x == r->left && m_pVertex[0].y == r->top && m_pVertex[1].x == r->right &&
        m_pVertex[1].y == r->bottom)
        return 0;
    SetRect(r);
    return 1;
}

void esSegGroupRect::Normalize(int whenIdle)
{
    if (whenIdle && m_matrix.IsChanging()) return;
    if (m_nVertex != 2) return;
    // In 64 bits: stored corners may lie anywhere in the int range.
    long long left = std::min(m_pVertex[0].x, m_pVertex[1].x);
    long long top = std::min(m_pVertex[0].y, m_pVertex[1].y);
    long long width = std::llabs((long long)m_pVertex[1].x - m_pVertex[0].x);
    long long height = std::llabs((long long)m_pVertex[1].y - m_pVertex[0].y);
    bool moved = false;
    if (esShapeRepeater* grid = GetRepeater())
    {
        if (left != grid->m_nLeft || top != grid->m_nTop)
        {
            // The rectangle's corner moves onto the first cell; the matrix keeps the rectangle
            // where it was drawn. A transform that would no longer be finite keeps the corner.
            Gdiplus::Matrix shift(1, 0, 0, 1, (float)(left - grid->m_nLeft), (float)(top - grid->m_nTop));
            Gdiplus::Matrix trial;
            trial.Multiply(&m_matrix);
            trial.Multiply(&shift);
            const float* e = trial.Elements();
            if (std::all_of(e, e + 6, [](float v) { return std::isfinite(v); }))
            {
                m_matrix.PrependMatrix(&shift, nullptr, nullptr);
                left = grid->m_nLeft;
                top = grid->m_nTop;
                moved = true;
            }
        }
        const zSize size = grid->GetSize();
        width = size.cx;
        height = size.cy;
    }
    auto fit = [](long long v) { return (LONG)std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, v)); };
    const POINT a{fit(left), fit(top)}, b{fit(left + width), fit(top + height)};
    if (m_pVertex[0].x != a.x || m_pVertex[1].x != b.x || m_pVertex[0].y != a.y || m_pVertex[1].y != b.y || moved)
    {
        m_pVertex[0] = a;
        m_pVertex[1] = b;
        SetModifiedFlags(0);
    }
}

void esSegGroupRect::serialize_data(zArchive& ar)
{
    if (ar.IsStoring())
    {
        m_matrix.Serialize(ar);
        POINT a{0, 0}, b{0, 0};
        if (m_nVertex == 2)
        {
            a = m_pVertex[0];
            b = m_pVertex[1];
        }
        ar << a << b;
        ar << m_btRectFlags << m_fLockScale;
        return;
    }
    esMatrixObj matrix;
    matrix.Serialize(ar);
    const float* e = matrix.Elements();
    for (int i = 0; i < 6; i++)
        if (!std::isfinite(e[i])) zApiThrowMemoryException();
    POINT a{0, 0}, b{0, 0};
    ar >> a >> b;
    const BYTE flags = ar.ReadByte();
    const float scale = ar.ReadFloat();
    if (!std::isfinite(scale)) zApiThrowMemoryException();
    m_matrix = matrix;
    m_btRectFlags = flags;
    SetRect(a.x, a.y, b.x, b.y);
    m_fLockScale = scale;
}

// ---------------------------------------------------------------- esShapeRepeater

void esShapeRepeater::InitializeSize(const RECT* r)
{
    if (!r) return;
    m_nLeft = r->left;
    m_nTop = r->top;
    m_nCellWidth = r->right - r->left;
    m_nCellHeight = r->bottom - r->top;
}

int esShapeRepeater::IsEqual(const esShapeRepeater* other) const
{
    if (!other) return 0;
    return m_nCellWidth == other->m_nCellWidth && m_nCellHeight == other->m_nCellHeight &&
                   m_sGapX == other->m_sGapX && m_sGapY == other->m_sGapY && m_wCols == other->m_wCols &&
                   m_wRows == other->m_wRows
               ? 1
               : 0;
}

zRect esShapeRepeater::GetCellBox(int withGap) const
{
    zRect r(m_nLeft, m_nTop, m_nLeft + m_nCellWidth, m_nTop + m_nCellHeight);
    if (withGap)
    {
        r.right += m_sGapX;
        r.bottom += m_sGapY;
    }
    return r;
}

zSize esShapeRepeater::GetSize() const
{
    const int cols = m_wCols ? m_wCols : 1;
    const int rows = m_wRows ? m_wRows : 1;
    // In 64 bits: a stored cell size times 65535 columns must not wrap.
    const long long w = (long long)cols * ((long long)m_nCellWidth + m_sGapX) - m_sGapX;
    const long long h = (long long)rows * ((long long)m_nCellHeight + m_sGapY) - m_sGapY;
    auto clamp = [](long long v) { return (LONG)std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, v)); };
    return zSize(clamp(w), clamp(h));
}

void esShapeRepeater::Serialize(zArchive& ar, esStyleSheet* sheet)
{
    if (ar.IsStoring())
    {
        ar.WriteInt32(m_nLeft);
        ar.WriteInt32(m_nTop);
        ar.WriteInt32(m_nCellWidth);
        ar.WriteInt32(m_nCellHeight);
        ar.WriteShort(m_sGapX);
        ar.WriteShort(m_sGapY);
        ar.WriteWord(m_wCols);
        ar.WriteWord(m_wRows);
        return;
    }
    if (!sheet || sheet->version() > kVerRepeaterNoOrigin)
    {
        m_nLeft = ar.ReadInt32();
        m_nTop = ar.ReadInt32();
    }
    m_nCellWidth = ar.ReadInt32();
    m_nCellHeight = ar.ReadInt32();
    m_sGapX = ar.ReadInt16();
    m_sGapY = ar.ReadInt16();
    m_wCols = ar.ReadWord();
    m_wRows = ar.ReadWord();
}
