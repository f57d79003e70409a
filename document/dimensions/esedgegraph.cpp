// The stored drawing of decorated edges.
#include "document/dimensions/esedgegraph.h"
#include <memory>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "document/brushes/esbrush.h"

namespace
{
enum : BYTE
{
    // These values are part of the stored form; changing one makes existing records unreadable.
    kGroupRecord = 1,
    kShapeRecord = 2,
};

// Brushes have no copy of their own: the stored form is one (none of the stored kinds refers
// to a sheet).
esBrush* CloneBrush(esBrush* brush)
{
    if (!brush) return nullptr;
    zMemory block;
    zArchive out(&block, 0);
    brush->Serialize(out, nullptr, 0);
    zArchive in(&block, 1);
    // Serialize writes the brush's kind byte first; it is consumed here to choose the class, and
    // the new brush then reads the rest. The unique_ptr frees the copy if that reading throws.
    std::unique_ptr<esBrush> copy(esBrush::Create(in.ReadByte()));
    copy->Serialize(in, nullptr, 0);
    return copy.release();
}

} // namespace

// ---------------------------------------------------------------- shapes

etShape::~etShape()
{
    delete m_pBrush;
}

zRect etShape::RecalcRect()
{
    return etBoundOf(m_points);
}

// Points and types grow in step, so both arrays keep one length; the other methods index them with
// a single count.
void etShape::AddPoints(const POINT* points, const BYTE* types, int count, int skipFirst)
{
    if (!points || !types || count <= 0) return;
    const int first = skipFirst ? 1 : 0;
    for (int i = first; i < count; i++)
    {
        // The count is stored in 16 bits.
        if (m_points.size() >= 0x7FFF) return;
        m_points.push_back(points[i]);
        m_types.push_back(types[i]);
    }
}

// Only the last point present at the time of the call is changed, so call it after the points of a
// figure are added and before the next figure begins.
void etShape::EndGeometry(int close)
{
    if (m_types.empty()) return;
    if (close)
        m_types.back() |= 0x80;
    else
        m_types.back() &= (BYTE)~0x80;
}

void etShape::SetAttribut(DWORD lineColour, WORD style, WORD width, esBrush* brush)
{
    m_crLine = lineColour;
    m_wStyle = style;
    m_wLineWidth = width;
    // Handing back the brush the shape already holds must not delete it, hence the comparison.
    if (brush != m_pBrush)
    {
        delete m_pBrush;
        m_pBrush = brush;
    }
}

int etShape::GetBrushBright() const
{
    // Bits 4 to 10 hold the value and bit 11 says that it is set: style 0xB20 gives 0xB2 & 0x7F =
    // 50. The low four bits are the dash and play no part here.
    return (m_wStyle & 0x800) ? (m_wStyle >> 4) & 0x7F : 100;
}

// The cut-in intervals stay empty in the copy, so InitCutinInfo has to run on it before they are
// used.
etShape* etShape::Clone() const
{
    auto* copy = new etShape;
    copy->m_points = m_points;
    copy->m_types = m_types;
    copy->m_crLine = m_crLine;
    copy->m_wStyle = m_wStyle;
    copy->m_wLineWidth = m_wLineWidth;
    copy->m_pBrush = CloneBrush(m_pBrush);
    return copy;
}

esBrush* etShape::CloneFill() const
{
    return CloneBrush(m_pBrush);
}

int etShape::IsEqual(const etShape* other) const
{
    if (!other || other->m_points.size() != m_points.size() || other->m_types != m_types) return 0;
    for (size_t i = 0; i < m_points.size(); i++)
        if (other->m_points[i].x != m_points[i].x || other->m_points[i].y != m_points[i].y) return 0;
    if (other->m_crLine != m_crLine || other->m_wStyle != m_wStyle || other->m_wLineWidth != m_wLineWidth) return 0;
    // Two missing brushes are equal and one missing is a difference; only when both exist does the
    // brush's own comparison decide.
    if (!m_pBrush || !other->m_pBrush) return m_pBrush == other->m_pBrush ? 1 : 0;
    return m_pBrush->IsEqual(other->m_pBrush);
}

void etShape::Serialize(zArchive& ar, esStyleSheet* sheet)
{
    if (ar.IsStoring())
    {
        ar.WriteByte(kShapeRecord);
        // Only the low 12 style bits are stored, which leaves the bits above free to tell the
        // reader which optional fields follow. The dash and the brightness lie within those 12
        // bits and survive.
        WORD flags = m_wStyle & 0x0FFF;
        if (m_crLine) flags |= 0x1000;
        if (m_pBrush) flags |= 0x2000;
        ar.WriteWord(flags);
        if (m_crLine) ar.WriteDWord(m_crLine);
        ar.WriteWord(m_wLineWidth);
        if (m_pBrush) m_pBrush->Serialize(ar, sheet, 0);
        ar.WriteInt16((short)m_points.size());
        for (const POINT& p : m_points)
        {
            ar.WriteInt32(p.x);
            ar.WriteInt32(p.y);
        }
        for (BYTE t : m_types)
            ar.WriteByte(t);
        return;
    }
    // The kind byte has already been consumed by the group that created this shape, so reading
    // starts at the flags.
    const WORD flags = ar.ReadWord();
    m_wStyle = flags & 0x0FFF;
    m_crLine = (flags & 0x1000) ? ar.ReadDWord() : 0;
    m_wLineWidth = ar.ReadWord();
    // The old brush goes and the pointer is cleared before anything new is read, so an exception
    // below cannot leave it dangling.
    delete m_pBrush;
    m_pBrush = nullptr;
    if (flags & 0x2000)
    {
        // Until the brush is read completely the unique_ptr owns it; a damaged record then frees
        // it instead of leaking it.
        std::unique_ptr<esBrush> brush(esBrush::Create(ar.ReadByte()));
        brush->Serialize(ar, sheet, 0);
        m_pBrush = brush.release();
    }
    m_points.clear();
    m_types.clear();
    const short count = ar.ReadInt16();
    // A negative count runs neither loop and leaves the shape without points. No room is reserved
    // from the count, so memory grows only with elements actually read.
    for (int i = 0; i < count; i++)
    {
        POINT p;
        p.x = ar.ReadInt32();
        p.y = ar.ReadInt32();
        m_points.push_back(p);
    }
    for (int i = 0; i < count; i++)
        m_types.push_back(ar.ReadByte());
}

// ---------------------------------------------------------------- groups

etGroup::~etGroup()
{
    ClearGraphics();
}

void etGroup::Append(etGraph* child)
{
    etChainAppend(m_pHead, m_pTail, child);
}

// Deleting a child group runs its destructor, which clears its own chain, so the whole tree below
// goes. Pointers to children obtained earlier become invalid.
void etGroup::ClearGraphics()
{
    etChainDelete(m_pHead, m_pTail);
}

zRect etGroup::RecalcRect()
{
    // A shape without points adds nothing.
    const zRect box =
        etChainBound(m_pHead, [](etGraph* g) { return g->IsShape() && g->IsShape()->GetCount() == 0; });
    m_rcBound = box;
    return box;
}

// Recurses through nested groups, giving each a new group of its own, while shapes are cloned.
// Existing children of target stay in front, and target's own bound is not refreshed here, so the
// caller recalculates it when needed.
void etGroup::CopyGraphicsTo(etGroup* target) const
{
    if (!target || target == this) return;
    for (etGraph* g = m_pHead; g; g = g->m_pNext)
    {
        if (etGroup* group = g->IsGroup())
        {
            auto* copy = new etGroup;
            target->Append(copy);
            group->CopyGraphicsTo(copy);
            // The nested copy has its children only now, so its bound can be taken.
            copy->RecalcRect();
        }
        else if (etShape* shape = g->IsShape())
            target->Append(shape->Clone());
    }
}

// Order counts: the same shapes in another sequence compare as different. Bounds and cut-in
// intervals are not compared, as they are derived from the content.
int etGroup::IsEqual(const etGroup* other) const
{
    if (!other) return 0;
    etGraph* a = m_pHead;
    etGraph* b = other->m_pHead;
    for (; a && b; a = a->m_pNext, b = b->m_pNext)
    {
        if (a->IsGroup())
        {
            if (!b->IsGroup() || !a->IsGroup()->IsEqual(b->IsGroup())) return 0;
        }
        else if (!b->IsShape() || !a->IsShape()->IsEqual(b->IsShape()))
            return 0;
    }
    // Both pointers are null only if the chains ended together; a longer chain on either side
    // leaves one set.
    return a == nullptr && b == nullptr ? 1 : 0;
}

void etGroup::Serialize(zArchive& ar, esStyleSheet* sheet)
{
    SerializeChildren(ar, sheet, 0);
}

void etGroup::SerializeChildren(zArchive& ar, esStyleSheet* sheet, int depth)
{
    if (ar.IsStoring())
    {
        ar.WriteByte(kGroupRecord);
        WORD count = 0;
        for (etGraph* g = m_pHead; g; g = g->m_pNext)
            count++;
        ar.WriteWord(count);
        for (etGraph* g = m_pHead; g; g = g->m_pNext)
        {
            if (etGroup* group = g->IsGroup())
                group->SerializeChildren(ar, sheet, depth + 1);
            else
                g->Serialize(ar, sheet);
        }
        return;
    }
    // Depth counts from 0 at the outermost group, so a group at depth 64 is still read and one at
    // 65 throws. This bounds the recursion on damaged input.
    if (depth > kMaxDepth) zApiThrowMemoryException();
    ClearGraphics();
    const WORD count = ar.ReadWord();
    for (WORD i = 0; i < count; i++)
    {
        const BYTE kind = ar.ReadByte();
        if (kind == kGroupRecord)
        {
            auto* group = new etGroup;
            // Appended before it is read, so the parent owns the child and frees it if reading
            // throws; the shape below is handled the same way.
            Append(group);
            group->SerializeChildren(ar, sheet, depth + 1);
            group->RecalcRect();
        }
        else if (kind == kShapeRecord)
        {
            auto* shape = new etShape;
            Append(shape);
            shape->Serialize(ar, sheet);
        }
        else
            break;
    }
    RecalcRect();
}
