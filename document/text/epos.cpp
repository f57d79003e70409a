// Positions in text: normalisation, the order across lines and boxes, moves and lifts.
#include "document/text/epos.h"
#include <algorithm>
#include <vector>
#include "base/zarchive.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/para/espara.h"
#include "document/tables/estable.h"
#include "document/text/eschrobj.h"
#include "document/text/eslinebox.h"
#include "document/text/estextline.h"

namespace epos_detail
{
// Keeps a place as a line plus one number, 2 x index + trim, so the index can only be read back by
// taking the current trim off first. Most changes run through one of the two Reset forms, which
// settle index and trim against the line's present length and hand them to Store; SetTrim, Adjust
// and Read can also write fields directly. Ordering uses Value within one line, m_nOrder between
// lines of one parent, and a path of keys from epos_detail when the parents differ. The moves and
// lifts compute a new index and finish in Reset, so they depend on the line's text being up to
// date.
int IsParaLine(const esTextLine* line)
{
    return line && line->isKindOf(esPara::ID()) ? 1 : 0;
}

// The place of a line among nested boxes, outermost first: per level the line's index in its
// box, the object's cell in its text, a table cell's place in its table (row, then column) or a
// page's place in its list; other containers count 0.
std::vector<INT64> LongPos(const esTextLine* line)
{
    std::vector<INT64> keys;
    for (const esObject* o = line; o; o = o->GetParent())
    {
        if (o->isKindOf(esTextLine::ID()))
            keys.push_back(static_cast<const esTextLine*>(o)->m_nOrder);
        else if (o->isKindOf(esChrObj::ID()))
            keys.push_back(static_cast<const esChrObj*>(o)->Pos());
        else if (o->isKindOf(esCell::ID()))
        {
            const esCell* cell = static_cast<const esCell*>(o);
            // The row sits above the low 16 bits so that it outweighs the column: row 2, column 3
            // gives 131075, which is behind every cell of row 1 as long as columns fit in 16 bits.
            keys.push_back(((INT64)cell->m_wRow0 << 16) | cell->m_wCol0);
        }
        else if (o->isKindOf(esDocPage::ID()))
        {
            INT64 index = 0;
            // Counting starts at the predecessor, so the first page gets 0; the cost grows with
            // the page's place in the list.
            for (const esDocPage* p = static_cast<const esDocPage*>(o)->GetPrev(); p; p = p->GetPrev()) ++index;
            keys.push_back(index);
        }
    }
    // Keys were gathered from the line outwards, but the comparison must meet the outermost
    // difference first.
    std::reverse(keys.begin(), keys.end());
    return keys;
}
} // namespace epos_detail

using epos_detail::IsParaLine;

ePos::ePos(esTextLine* line, int index, eTrim trim) : m_pLine(nullptr), m_nValue(0), m_nTrim(ES_TRIM_BEFORE)
{
    // The fields need their initial values before this call, because Store compares against them
    // and returns early when nothing differs.
    Reset(line, index, trim);
}

// Leaves m_nValue alone, so the raw index shifts with the trim. Index 5 with trim 2 is value 12;
// relabelled to trim 4 it reads as index 4, and PosEx still answers 5 because it adds one for that
// trim.
int ePos::SetTrim(eTrim trim)
{
    if (m_nTrim == trim) return 0;
    m_nTrim = trim;
    return 1;
}

int ePos::ResetTrim(eTrim trim)
{
    m_nTrim = trim;
    // The raw index is worked out from the old value and the new trim, then clamped and stored
    // afresh.
    return Reset(*this);
}

// The one place that encodes a normalised position. A null line forces value 0, so positions
// without a line compare alike when the trim is also the same.
int ePos::Store(esTextLine* line, int index, eTrim trim)
{
    const int value = line ? trim + 2 * index : 0;
    if (m_pLine == line && m_nValue == value && m_nTrim == trim) return 0;
    m_pLine = line;
    m_nValue = value;
    m_nTrim = trim;
    return 1;
}

// Unlike the ePos form, this one leaves ES_TRIM_BEFORE on a paragraph that has no bullet. For a
// text of length 5, index -1 becomes value 14 (5, trim 4) in a paragraph and 12 (5, trim 2) in a
// plain line.
int ePos::Reset(esTextLine* line, int index, eTrim trim)
{
    if (!line) index = 0, trim = ES_TRIM_BEFORE;
    else
    {
        const int length = line->length();
        const int para = IsParaLine(line);
        if (index < 0 || index > length)
        {
            // -1 is the idiom for the end of the line.
            index = length;
            trim = para ? ES_TRIM_AFTER : ES_TRIM_NORMAL;
        }
        else if (!para)
        {
            if (index == length && trim > ES_TRIM_NORMAL) trim = ES_TRIM_NORMAL;
            else if (index == 0 && length != 0 && trim < ES_TRIM_NORMAL) trim = ES_TRIM_NORMAL;
        }
    }
    return Store(line, index, trim);
}

// Source fields are copied to locals before Store writes, which is what lets Normalize pass the
// object itself. Trims inside the text are kept; only the two ends are corrected.
int ePos::Reset(const ePos& src)
{
    esTextLine* line = src.m_pLine;
    int index = 0;
    eTrim trim = ES_TRIM_BEFORE;
    if (line)
    {
        const int length = line->length();
        // A negative index goes to the start here, unlike Reset(line, index, trim).
        index = (int)std::clamp<INT64>(src.RawIndex(), 0, length);
        trim = src.m_nTrim;
        if (index == 0 || index == length)
        {
            if (!IsParaLine(line))
                trim = ES_TRIM_NORMAL;
            else if (trim < ES_TRIM_NORMAL && index == 0 && line->GetBulletType() == 0)
                trim = ES_TRIM_NORMAL;
        }
    }
    return Store(line, index, trim);
}

int ePos::Pos() const
{
    if (!m_pLine) return 0;
    const INT64 index = RawIndex();
    if ((INT64)m_nValue - m_nTrim > 1 && index > m_pLine->length()) return m_pLine->length();
    return (int)index;
}

// Trims 0 and 4 step one to the left or right of the raw index, which gives bullet and end mark
// numbers of their own. In a bulleted paragraph of length 5, (0, trim 0) gives -1 and (5, trim 4)
// gives 6; in a plain line the same places give 0 and 5.
int ePos::PosEx() const
{
    if (!m_pLine) return 0;
    const int length = m_pLine->length();
    INT64 x = RawIndex();
    if (m_nTrim == ES_TRIM_BEFORE) x--;
    else if (m_nTrim == ES_TRIM_AFTER) x++;
    if (x < 0 && m_nTrim == ES_TRIM_BEFORE) return IsParaLine(m_pLine) && m_pLine->GetBulletType() ? -1 : 0;
    if (x <= 0) return 0;
    if (x > length) return m_nTrim == ES_TRIM_AFTER && IsParaLine(m_pLine) ? length + 1 : length;
    return (int)x;
}

INT64 ePos::Value() const
{
    if (!m_pLine) return 0;
    const UINT64 high = (UINT64)m_pLine->m_nOrder << 32;
    // The low half is sign-extended before the halves are joined.
    const INT64 low = 2 * (INT64)m_nValue + 5 - m_nTrim;
    return (INT64)(high | (UINT64)low);
}

// A position without a line sorts before one that has a line. Exact matters only when both lie on
// the same line.
int ePos::compre_position(const ePos& a, const ePos& b, int exact)
{
    esTextLine* la = a.m_pLine;
    esTextLine* lb = b.m_pLine;
    if (la == lb)
    {
        if (exact)
        {
            const INT64 va = a.Value(), vb = b.Value();
            // Equal keys do not prove equal places: (3, trim 4) and (4, trim 0) both give 21. Such
            // pairs fall through to the clamped index, which puts 3 first.
            if (va != vb) return va < vb ? -1 : 1;
        }
        if (a.IsEqual(b)) return 0;
        const int pa = a.Pos(), pb = b.Pos();
        return pa < pb ? -1 : pa > pb ? 1 : 0;
    }
    if (!la) return -1;
    if (!lb) return 1;
    if (la->GetParent() && la->GetParent() == lb->GetParent())
    {
        if (la->m_nOrder != lb->m_nOrder) return la->m_nOrder > lb->m_nOrder ? 1 : -1;
        // Lines added since the last renumbering share their neighbour's number.
        for (const esTextLine* l = la->m_pPrev; l; l = l->m_pPrev)
        {
            if (l == lb) return 1;
            // Passing a smaller number means the run of equal numbers is over and lb was not in
            // front of la, so the walk can stop early.
            if (l->m_nOrder < lb->m_nOrder) return -1;
        }
        return -1;
    }
    std::vector<INT64> ka = epos_detail::LongPos(la), kb = epos_detail::LongPos(lb);
    ka.push_back(a.PosEx());
    kb.push_back(b.PosEx());
    if (std::lexicographical_compare(ka.begin(), ka.end(), kb.begin(), kb.end())) return -1;
    if (std::lexicographical_compare(kb.begin(), kb.end(), ka.begin(), ka.end())) return 1;
    return 0;
}

WCHAR ePos::GetChar() const
{
    if (!m_pLine) return 0;
    return m_pLine->GetAt(Pos());
}

esObject* ePos::Container() const
{
    return m_pLine ? m_pLine->GetParent() : nullptr;
}

esLineBox* ePos::box() const
{
    return m_pLine ? m_pLine->GetOwnBox() : nullptr;
}

esObject* ePos::GetChildAt(const esObject* obj) const
{
    return m_pLine ? m_pLine->GetChildAt(obj) : nullptr;
}

int ePos::IsConsistIn(const esObject* obj) const
{
    if (!m_pLine || !obj) return 0;
    return obj == m_pLine || m_pLine->InAbove(const_cast<esObject*>(obj)) ? 1 : 0;
}

int ePos::IsFirstPos() const
{
    if (!m_pLine || Pos() != 0) return 0;
    if (!IsParaLine(m_pLine)) return 1;
    if (m_pLine->GetBulletType()) return m_nTrim == ES_TRIM_BEFORE ? 1 : 0;
    // Trim 4 at index 0 occurs in an empty paragraph and lies behind its end mark, so it is not
    // the first place.
    return m_nTrim < ES_TRIM_AFTER ? 1 : 0;
}

int ePos::IsLastPos() const
{
    if (!m_pLine || Pos() < m_pLine->length()) return 0;
    if (!IsParaLine(m_pLine)) return 1;
    return m_nTrim == ES_TRIM_AFTER ? 1 : 0;
}

int ePos::IsContainBreak() const
{
    return m_pLine && IsParaLine(m_pLine) && Pos() >= m_pLine->length() && m_nTrim == ES_TRIM_AFTER ? 1 : 0;
}

int ePos::GetInsertPos(int allowBullet) const
{
    if (!m_pLine) return 0;
    const int length = m_pLine->length();
    const int x = PosEx();
    if (x < 0) return allowBullet ? -1 : 0;
    if (x > length) return length;
    if (x < 1 || m_nTrim > ES_TRIM_ROWEND) return x;
    // With trim 0 or 1 the place belongs to the row before it. If that row ends in a line break
    // (code 10), text must go in front of the break to stay on the row: a break at index 4 and a
    // place at (5, trim 1) give 4.
    return m_pLine->GetAt(x - 1) == 10 ? x - 1 : x;
}

int ePos::ToPrevious()
{
    if (!m_pLine) return 0;
    if (!IsFirstPos())
    {
        const int p = Pos();
        if (p > 0) Reset(m_pLine, p - 1, ES_TRIM_NORMAL);
        else Reset(m_pLine, 0, ES_TRIM_BEFORE);
        return 1;
    }
    if (m_pLine->m_pPrev) Reset(m_pLine->m_pPrev, -1, ES_TRIM_AFTER);
    return 0;
}

int ePos::ToNext()
{
    if (!m_pLine) return 0;
    if (!IsLastPos())
    {
        const int p = Pos();
        if (p < m_pLine->length()) Reset(m_pLine, p + 1, ES_TRIM_NORMAL);
        else Reset(m_pLine, p, ES_TRIM_AFTER);
        return 1;
    }
    if (m_pLine->m_pNext) Reset(m_pLine->m_pNext, 0, ES_TRIM_BEFORE);
    return 0;
}

int ePos::Offset(int n)
{
    if (!m_pLine) return 0;
    // Added in 64 bits and range-checked before narrowing, so a very large n ends at a line end
    // instead of wrapping. A zero n keeps the trim.
    const INT64 t = RawIndex() + n;
    if (t < 0) return Reset(m_pLine, 0, ES_TRIM_BEFORE);
    if (t > m_pLine->length()) return Reset(m_pLine, -1, ES_TRIM_AFTER);
    return Reset(m_pLine, (int)t, n ? ES_TRIM_NORMAL : m_nTrim);
}

int ePos::AfterCount() const
{
    return m_pLine ? m_pLine->length() - Pos() : 0;
}

int ePos::BeforeCount() const
{
    return m_pLine ? Pos() : 0;
}

// Each turn replaces the bracket with the object's place in the next line out, so an object at
// index 4 of the outermost line gives 4 and 5. Without nesting both stay at Pos().
esTextLine* ePos::GetTopline(int& first, int& last) const
{
    first = last = Pos();
    esTextLine* line = m_pLine;
    while (line)
    {
        int i = 0;
        esTextLine* outer = line->GetOwnLine(&i);
        if (!outer) break;
        line = outer;
        first = i;
        last = i + 1;
    }
    return line;
}

// A position already in a paragraph is returned untouched, and one with no paragraph above it
// stays where it was while the answer is null. An object at index 7 gives 7 with before set,
// otherwise 8.
esTextLine* ePos::WellUptoPara(int before)
{
    if (!m_pLine) return nullptr;
    if (IsParaLine(m_pLine)) return m_pLine;
    for (esObject* o = m_pLine->GetParent(); o; o = o->GetParent())
    {
        if (!o->isKindOf(esCharEx::ID())) continue;
        esObject* owner = o->GetParent();
        if (!owner || !owner->isKindOf(esPara::ID())) continue;
        esTextLine* para = static_cast<esTextLine*>(owner);
        Reset(para, static_cast<esChrObj*>(o)->Pos() + (before ? 0 : 1), ES_TRIM_NORMAL);
        return para;
    }
    return nullptr;
}

int ePos::WellUpin(const esObject* target, int before)
{
    if (!m_pLine) return 0;
    esTextLine* remembered = nullptr;
    int index = 0;
    for (esObject* o = m_pLine; o; o = o->GetParent())
    {
        // Tested before the object is remembered, so naming the object that directly holds the
        // line leaves the position as it is and still answers 1.
        if (o == target)
        {
            if (remembered) Reset(remembered, index, ES_TRIM_NORMAL);
            return 1;
        }
        if (o->isKindOf(esChrObj::ID()))
        {
            esObject* owner = o->GetParent();
            if (!owner || !owner->isKindOf(esTextLine::ID())) return 0;
            // Overwritten at each level, so on reaching target it names the outermost line passed
            // below it. The position itself changes only once target is met.
            remembered = static_cast<esTextLine*>(owner);
            index = static_cast<esChrObj*>(o)->Pos() + (before ? 0 : 1);
        }
    }
    return 0;
}

ePos ePos::Begin() const
{
    if (!m_pLine) return *this;
    ePos p(m_pLine, 0, ES_TRIM_BEFORE);
    // The constructor keeps trim 0 on any paragraph; this step turns it into 2 when there is no
    // bullet.
    p.Normalize();
    return p;
}

ePos ePos::End() const
{
    if (!m_pLine) return *this;
    ePos p(m_pLine, m_pLine->length(), ES_TRIM_AFTER);
    p.Normalize();
    return p;
}

// Clamps to the present length of the receiving line, so call it after the text has been changed.
int ePos::Adjust(const esTextLine* from, esTextLine* to, int start, int delta)
{
    if (m_pLine != from || !m_pLine) return 0;
    const INT64 index = RawIndex();
    // A place exactly at start moves with the text: with start 4 and delta 3, index 4 becomes 7
    // while index 3 stays.
    if (index < start)
    {
        if (from == to) return 0;
        m_pLine = to;
        return 1;
    }
    const INT64 t = std::max<INT64>(0, index + delta);
    const int length = to ? to->length() : 0;
    Reset(to, (int)std::min<INT64>(t, length), t <= length ? ES_TRIM_NORMAL : ES_TRIM_AFTER);
    return 1;
}

void ePos::Write(zArchive& ar) const
{
    ar.WriteInt32(m_pLine ? m_pLine->GetID(0) : 0);
    ar.WriteInt32(m_pLine ? m_nValue : 0);
    ar.WriteByte(m_pLine ? (BYTE)m_nTrim : 0);
}

void ePos::Read(zArchive& ar, esUndo* undo)
{
    // All three fields are read before any is judged, so the archive stands behind the record even
    // when the position is rejected.
    const int id = ar.ReadInt32();
    const int value = ar.ReadInt32();
    const BYTE trim = ar.ReadByte();
    esObject* obj = id && undo ? undo->GetAt(id) : nullptr;
    if (!obj || !obj->isKindOf(esTextLine::ID()) || trim > ES_TRIM_AFTER)
    {
        Reset(nullptr, 0, ES_TRIM_BEFORE);
        return;
    }
    m_pLine = static_cast<esTextLine*>(obj);
    // Stored as read, without normalising; Pos() limits an index past the end when it is asked.
    m_nValue = value;
    m_nTrim = (eTrim)trim;
}
