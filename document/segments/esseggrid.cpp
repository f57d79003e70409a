#include "document/geometry/esgraph.h"
#include "document/segments/esseggrid.h"

#include <cmath>
#include <cstring>
#include <vector>
#include "base/zarchive.h"
#include "base/zobject.h"
#include "base/zsystem.h"
#include "document/core/epinput.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/geometry/essnapmanager.h"
#include "document/style/esfields.h"

const WCHAR esSegGrid::classid_esSegGrid[] = u"esSegGrid";
ZOBJECT_IDENTITY(esSegGrid, esSegRect)

namespace
{
// Point snaps (nodes).
const int kGridSnapPoint = 2;
} // namespace

esSegGrid::esSegGrid()
{
    m_wType = ES_SEG_GRID;
}

esSegGrid::esSegGrid(zPoint pt, DWORD layout)
    : esSegRect(pt, ES_SEG_GRID), m_btCols((BYTE)((layout >> 16) & 0xFF)), m_btRows((BYTE)(layout & 0xFF))
{
}


void esSegGrid::Build(int)
{
    if (m_nVertex < 2)
    {
        SetPtInfo(nullptr, nullptr, 0, ES_PATH_LINE, 0);
        return;
    }
    const int C = m_btCols, R = m_btRows;
    const int n = 5 + (C >= 1 ? 2 * C - 2 : 0) + (R >= 1 ? 2 * R - 2 : 0);
    POINT* pts = new POINT[(size_t)n];
    BYTE* types = new BYTE[(size_t)n];
    GetRectPoints(pts);
    std::memset(types, 1, (size_t)n);
    types[0] = 0;
    const double l = m_pVertex[0].x, t = m_pVertex[0].y, r = m_pVertex[1].x, b = m_pVertex[1].y;
    int k = 5;
    for (int j = 1; j < C; j++)
    {
        const LONG x = (LONG)(l + std::trunc((r - l) / C * j));
        pts[k] = POINT{x, (LONG)t};
        pts[k + 1] = POINT{x, (LONG)b};
        types[k] = 0;
        k += 2;
    }
    for (int j = 1; j < R; j++)
    {
        const LONG y = (LONG)(t + std::trunc((b - t) / R * j));
        pts[k] = POINT{(LONG)l, y};
        pts[k + 1] = POINT{(LONG)r, y};
        types[k] = 0;
        k += 2;
    }
    SetPtInfo(pts, types, n, ES_PATH_LINE, 1);
}

int esSegGrid::DoSnap(esSnapManager* manager)
{
    if (!manager || !manager->IsSnapable(kGridSnapPoint) || m_nVertex < 2) return 0;
    // A grid without columns or rows has no cell to count: it offers no node.
    if (m_btCols == 0 || m_btRows == 0) return 0;
    const int level = manager->Multiply(&m_matrix);
    const POINT p = manager->GetInnerPointer();
    const zRect frame = GetRect();
    const double w = (double)frame.Width() / m_btCols;
    const double h = (double)frame.Height() / m_btRows;
    const int i = epRound((double)p.x - frame.left, w);
    const int j = epRound((double)p.y - frame.top, h);
    if (w > 0 && h > 0 && i >= 0 && i <= m_btCols && j >= 0 && j <= m_btRows)
        manager->SnapPoint(zPoint(frame.left + zFtoL(i * w), frame.top + zFtoL(j * h)), kGridSnapPoint);
    manager->Restore(level);
    return 0;
}

void esSegGrid::MovePoint(zPoint pt, int handle, UINT flags, esObjCheck* check)
{
    if (flags & ES_KEY_CONTROL) return;
    esSegRect::MovePoint(pt, handle, flags, check);
}

// ---------------------------------------------------------------- properties, storage, undo

void esSegGrid::LoadProp(esPropManager* manager, DWORD flags)
{
    esSegRect::LoadProp(manager, flags);
    if (!manager) return;
    esPropGroup* group = manager->GetPropGroup(ES_PROP_GRID, this);
    group->AddItem(ES_PROP_GRID_COLS, (int)m_btCols);
    group->AddItem(ES_PROP_GRID_ROWS, (int)m_btRows);
}

void esSegGrid::SaveProp(esPropManager* manager, DWORD flags)
{
    esSegRect::SaveProp(manager, flags);
    esPropGroup* group = manager ? manager->FindGroup(ES_PROP_GRID) : nullptr;
    if (!group) return;
    int changed = esUndo::CheckWrite(this, m_btCols, group->Find(ES_PROP_GRID_COLS), 1);
    changed |= esUndo::CheckWrite(this, m_btRows, group->Find(ES_PROP_GRID_ROWS), 1);
    if (changed) SetModifiedFlags(0);
}

void esSegGrid::Undo(WORD code, zArchive& out, zArchive& in)
{
    esSegUndoSlots<esSegRect>(this, code, out, in, esSlot(ES_PROP_GRID_COLS, m_btCols),
                              esSlot(ES_PROP_GRID_ROWS, m_btRows));
}

void esSegGrid::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esSegRect::Serialize(ar, sheet, flags);
    esSerializeFields(ar, m_btCols, m_btRows);
}

ES_OWN_FIELDS_COPY_AND_EQUAL(esSegGrid, esSegRect)

void esSegGrid::unMPSave(zArchive& ar)
{
    esSegRect::unMPSave(ar);
    if (ar.IsStoring())
    {
        ar << m_btCols << m_btRows;
        return;
    }
    const WORD codes[2] = {ES_PROP_GRID_COLS, ES_PROP_GRID_ROWS};
    BYTE* counts[2] = {&m_btCols, &m_btRows};
    for (int k = 0; k < 2; k++)
    {
        const BYTE saved = ar.ReadByte();
        if (saved == *counts[k]) continue;
        if (esUndo* undo = esObject::GetUndo()) undo->Rec_Byte(this, codes[k], *counts[k]);
        *counts[k] = saved;
        SetModifiedFlags(0);
    }
}
