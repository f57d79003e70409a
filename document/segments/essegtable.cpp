// The table segment: construction from a description, the table following the rectangle, its
// drawing and hit kinds in the segment's space, and the stored form.
#include "document/segments/essegtable.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include "base/zarchive.h"
#include "base/zobject.h"
#include "base/zsystem.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/geometry/eshittest.h"
#include "document/segments/essegmatrix.h"
#include "document/style/esfields.h"
#include "document/tables/esframetable.h"
#include "document/tables/estextbox.h"
#include "graphics/render/eggraphics.h"

const WCHAR esSegTable::classid_esSegTable[] = u"esSegTable";

namespace
{
// Hit kinds inside a table segment: the segment, and the table's area.
const int kSegTableHitInside = 25;
const int kSegTableHitTable = 27;
} // namespace

// The table is created together with the segment and deleted by its destructor, so the other
// methods use m_pTable without testing it. The constructors also make the segment its parent.
esSegTable::esSegTable() : m_pTable(new esFrameTable())
{
    m_wType = ES_SEG_HOLDER_TABLE;
    m_pTable->SetParent(this);
}

// Bits 16 to 23 of the size are the columns, the low 16 bits the rows. Three columns and two rows
// give 30000 by 2000. Columns never fall below 5000: eight would get 3750 each out of 30000, so
// the width grows to 40000.
zRect esSegTable::RectForSize(DWORD size)
{
    LONG cols = (LONG)((size >> 16) & 0xFF);
    if (cols == 0) cols = 1;
    const LONG rows = (LONG)(size & 0xFFFF);
    const LONG width = 30000 / cols < 5000 ? 5000 * cols : 30000;
    return zRect(0, 0, width, 1000 * rows);
}

esSegTable::esSegTable(const zPoint& pt) : esSegHolder(pt, ES_SEG_HOLDER_TABLE), m_pTable(new esFrameTable())
{
    m_wType = ES_SEG_HOLDER_TABLE;
    m_pTable->SetParent(this);
}

esSegTable::esSegTable(const RECT* rect) : esSegHolder(rect), m_pTable(new esFrameTable())
{
    m_wType = ES_SEG_HOLDER_TABLE;
    m_pTable->SetParent(this);
}

esSegTable::esSegTable(esStyleSheet* sheet, DWORD size) : m_pTable(new esFrameTable())
{
    // The rectangle must be set before CreateTable, which takes the table's place from the
    // segment's bounds.
    const zRect r = RectForSize(size);
    SetRect(&r);
    m_wType = ES_SEG_HOLDER_TABLE;
    m_pTable->SetParent(this);
    CreateTable(sheet, size);
}

esSegTable::~esSegTable()
{
    delete m_pTable;
}

ZOBJECT_IDENTITY(esSegTable, esSegHolder)

void esSegTable::OnCreate(esStyleSheet* sheet)
{
    // One column and one row.
    CreateTable(sheet, 0x10001);
}

void esSegTable::CreateTable(esStyleSheet* sheet, DWORD size)
{
    // Taken before the vertices move: the table gets the rectangle itself, and the segment then
    // grows around it by the margins. With a left side at 0 and a margin of 100, vertex 0 goes to
    // -100.
    const zRect r = GetBounds(0, 0);
    if (m_nVertex >= 2)
    {
        m_pVertex[0] = POINT{r.left - (LONG)m_wMarginX, r.top - (LONG)m_wMarginY};
        m_pVertex[1] = POINT{r.right + (LONG)m_wMarginX, r.bottom + (LONG)m_wMarginY};
    }
    // A description without columns or rows still makes a table of one: a table without cells
    // could be neither drawn nor edited.
    const DWORD cols = std::max<DWORD>((size >> 16) & 0xFF, 1);
    // Columns and rows are packed again after the minimum of one, in the same layout as the size
    // passed in.
    const DWORD rows = std::max<DWORD>(size & 0xFFFF, 1);
    m_pTable->Create(sheet, r, (cols << 16) | rows);
    SetModifiedFlags(0);
}

// The reverse of Build: here the table takes its place and size from the segment's rectangle and
// the margins. A side under 1000 is raised to 1000. The table is just marked modified; its layout
// is redone by the next Build.
void esSegTable::ResetTextObjSize()
{
    const zRect r = GetBounds(m_wMarginX, m_wMarginY);
    m_pTable->m_nX = r.left;
    m_pTable->m_nY = r.top;
    // Sides a damaged figure put at the range's ends give the largest size, not a wrapped one.
    m_pTable->m_nWidth = std::max<LONG>(zHoldL((long long)r.right - r.left), 1000);
    m_pTable->m_nHeight = std::max<LONG>(zHoldL((long long)r.bottom - r.top), 1000);
    m_pTable->SetModifiedFlags(0);
}

void esSegTable::CollectStyles(esStyleSheet* sheet) const
{
    esSegHolder::CollectStyles(sheet);
    m_pTable->CollectStyles(sheet, 255);
}

void esSegTable::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esSegHolder::Serialize(ar, sheet, flags);
    // The margins stand between the holder's record and the table's, and this order is the stored
    // format.
    esSerializeFields(ar, m_wMarginX, m_wMarginY);
    m_pTable->Serialize(ar, sheet, flags);
    // After reading, the built outline no longer matches the data, so it is marked for rebuilding.
    if (!ar.IsStoring()) SetModifiedFlags(0);
}

int esSegTable::IsEqual(esObject* other, esStyleSheet* sheet)
{
    // The kind is checked before the cast below, which would otherwise read margins and a table
    // from some other object.
    if (!other || !other->isKindOf(ID()) || !esSegRect::IsEqual(other, sheet)) return 0;
    auto* o = static_cast<esSegTable*>(other);
    return m_wMarginX == o->m_wMarginX && m_wMarginY == o->m_wMarginY && m_pTable->IsEqual(o->m_pTable, sheet);
}

void* esSegTable::Undata(WORD& code, void* data, int& size)
{
    // Undo data may change the rectangle, so the table and the holder box, if there is one, are
    // marked for a new layout as well as the segment itself.
    m_pTable->SetModifiedFlags(0);
    if (m_pHolderBox) m_pHolderBox->SetModifiedFlags(0);
    return esSeg::Undata(code, data, size);
}

void esSegTable::unMPSave(zArchive& ar)
{
    if (ar.IsStoring())
    {
        esSegRect::unMPSave(ar);
        return;
    }
    const LONG before = ar.GetPosition();
    esSegRect::unMPSave(ar);
    // The base may read nothing. The archive's position tells: if it has not moved, the table
    // keeps its layout.
    if (ar.GetPosition() != before) m_pTable->SetModifiedFlags(0);
}

void esSegTable::Build(int flag)
{
    if (flag)
    {
        esSegRect::Build(flag);
        return;
    }
    // The table's layout starts from the segment's rectangle.
    if (m_pTable->IsModified()) m_pTable->RecalcLayout();
    // Read after the layout has been redone, since that can change the table's size. The outline
    // is the table's bounds widened by the margins, and the fifth point repeats the first to close
    // it.
    const RECT b = m_pTable->GetBounds();
    const LONG mx = m_wMarginX, my = m_wMarginY;
    POINT* five = new POINT[5]{{b.left - mx, b.top - my},
                               {b.right + mx, b.top - my},
                               {b.right + mx, b.bottom + my},
                               {b.left - mx, b.bottom + my},
                               {b.left - mx, b.top - my}};
    SetPtInfo(five, nullptr, 5, 1, 1);
}

void esSegTable::Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m)
{
    if (!render) return;
    // The table can be modified while the segment still has its old points, so both are tested.
    if (m_pTable->IsModified() || !m_pPts) Build(0);
    if (eg_graphics::egGraphics* g = render->GetGraphics(3))
    {
        const UINT state = g->Save();
        Gdiplus::Matrix combined = esOwnThenView(m_matrix, m);
        // The combined transform lets the background and the table draw in the segment's own
        // coordinates. Save and Restore bracket it so that it does not reach later drawing.
        g->MultiplyTransform(&combined, Gdiplus::MatrixOrderPrepend);
        // A background colour of 0 means no fill. The fill covers the segment's bounds and has to
        // come before the table, or it would hide the cells.
        if (m_pTable->m_crBack)
        {
            const zRect corners = GetBounds(0, 0);
            eg_graphics::egSolidBrush brush{Gdiplus::Color(render->MakeBrushColor(m_pTable->m_crBack, 255))};
            g->FillRectangle(&brush, corners.left, corners.top, corners.Width(), corners.Height());
        }
        RECT area = m_pTable->GetBounds();
        // The page rectangle is lent to the table for its drawing. It must be put back before
        // leaving, because the render would otherwise hold a pointer to the local area.
        RECT* old = render->GetPageRect();
        render->SetPageRect(&area);
        m_pTable->Draw(render, 0, 0);
        render->SetPageRect(old);
        g->Restore(state);
    }
    // Runs after Restore, as it gets m itself and would otherwise have the transform applied
    // twice; its drawing lands on top of the table.
    esSegHolder::Draw(render, dp, m);
}

int esSegTable::HitTest(esHitTest* test, int flag)
{
    return HitOutlineOrInside(test, [&] {
        // With a flag set, the inside of the segment is reported without asking the table.
        // Otherwise the test point goes through the segment's matrix into the table's space.
        if (flag != 0) return kSegTableHitInside;
        const POINT local = test->get_point(&m_matrix);
        return m_pTable->HitTest(zPoint(local.x, local.y)) ? kSegTableHitTable : kSegTableHitInside;
    });
}

void esSegTable::OnTableSizeChange(long width, long)
{
    if (m_nVertex < 2) return;
    // Vertex 0 stays and the right side follows the new width with a margin on both sides: x -100,
    // width 30000 and margin 100 give 30100. The height is not taken over here.
    const LONG right = m_pVertex[0].x + (LONG)width + 2 * (LONG)m_wMarginX;
    // Without a real change there is no undo record and no rebuild.
    if (right == m_pVertex[1].x) return;
    if (esUndo* undo = esObject::GetUndo())
    {
        // Vertex 1 alone: int32 first and last index, then the old point.
        auto* block = static_cast<BYTE*>(std::malloc(16));
        if (!block) zApiThrowMemoryException();
        // The old point is copied before the assignment below replaces it. The block is 16 bytes,
        // four int32 values, and goes to the undo without being freed here.
        const int32_t fields[4] = {1, 1, (int32_t)m_pVertex[1].x, (int32_t)m_pVertex[1].y};
        std::memcpy(block, fields, sizeof(fields));
        undo->Rec_Data(this, ES_UNDO_SEG_VERTEX, block, 16);
    }
    m_pVertex[1].x = right;
    SetModifiedFlags(0);
}

int esSegTable::IsHasTUI() const
{
    return m_pTable->GetUI() ? 1 : 0;
}

int esSegTable::OnMessage(esMessage* msg, DWORD pass)
{
    // The table sees the message first. If it reports a change, the segment's outline is rebuilt
    // later; the holder gets the message in both cases, and its result is the one returned.
    if (m_pTable->OnMessage(msg, pass)) SetModifiedFlags(0);
    return esSegHolder::OnMessage(msg, pass);
}
