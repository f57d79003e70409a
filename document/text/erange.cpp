// Ranges of text: construction, the walks over the lines they cover, and their tests.
#include "document/text/erange.h"
#include "base/zarchive.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/text/eslinebox.h"
#include "document/text/estextline.h"

// Builds ranges from lines, positions or boxes and cuts them into one piece per line for
// callbacks. The walks follow m_pNext from the line of the first position until they meet that of
// the second, so both lines must share a parent and stand in that order. A first piece runs to its
// line's end, a last one from its line's start, and those between cover whole lines. The tests
// rest mostly on the exact position order and on PosEx, which tells bullet and end mark from the
// text.
eRange::eRange(esTextLine* line) : m_bAnchors(1)
{
    m_pos1.Reset(line, 0, ES_TRIM_BEFORE);
    m_pos2.Reset(line, -1, ES_TRIM_AFTER);
}

// Assignment normalises, so a position with an index past its line's end is pulled back here,
// which copy construction would not do.
eRange::eRange(const ePos& p) : m_bAnchors(1)
{
    m_pos1 = p;
    m_pos2 = p;
}

eRange::eRange(const ePos& p, int toEnd) : m_bAnchors(1)
{
    if (toEnd)
    {
        m_pos1 = p;
        m_pos2.Reset(p.Owner(), -1, ES_TRIM_AFTER);
    }
    else
    {
        m_pos1.Reset(p.Owner(), 0, ES_TRIM_BEFORE);
        m_pos2 = p;
    }
}

// Trim 2 at both ends leaves out the bullet and the end mark. An index outside the text goes to
// the end, and in a paragraph that end includes the mark, so (line, 0, -1) takes it in.
eRange::eRange(esTextLine* line, int a, int b) : m_bAnchors(1)
{
    m_pos1.Reset(line, a, ES_TRIM_NORMAL);
    m_pos2.Reset(line, b, ES_TRIM_NORMAL);
}

eRange::eRange(esTextLine* line, int a, eTrim ta, int b, eTrim tb) : m_bAnchors(1)
{
    m_pos1.Reset(line, a, ta);
    m_pos2.Reset(line, b, tb);
}

eRange::eRange(const ePos& a, const ePos& b) : m_bAnchors(1), m_pos1(a), m_pos2(ePos::CompreEx(a, b) > 0 ? a : b)
{
}

eRange::eRange(esLineBox* box) : m_bAnchors(1)
{
    // An empty box leaves both positions without a line: IsValid answers 0, IsInvalid 1, and the
    // walks call nothing.
    if (!box || !box->GetLineCount()) return;
    m_pos1 = box->begin();
    m_pos2 = box->end();
}

esLineBox* eRange::GetOwnBox() const
{
    if (!GetLine1() || !GetLine2()) return nullptr;
    esObject* parent = GetLine1()->GetParent();
    if (!parent || parent != GetLine2()->GetParent() || !parent->isKindOf(esLineBox::ID())) return nullptr;
    return static_cast<esLineBox*>(parent);
}

esObject* eRange::Container() const
{
    if (!GetLine1() || GetLine1() != GetLine2()) return nullptr;
    return GetLine1()->GetParent();
}

esTextLine* eRange::GetPara1() const
{
    return GetLine1() && GetLine1()->isKindOf(esPara::ID()) ? GetLine1() : nullptr;
}

esTextLine* eRange::GetPara2() const
{
    return GetLine2() && GetLine2()->isKindOf(esPara::ID()) ? GetLine2() : nullptr;
}

int eRange::GetLineCount() const
{
    esTextLine* a = GetLine1();
    esTextLine* b = GetLine2();
    // The order test comes first because a walk forward from a later line would never meet b.
    if (!a || !b || a->GetParent() != b->GetParent() || b->m_nOrder < a->m_nOrder) return 0;
    int count = 0;
    for (esTextLine* l = a; l; l = l->m_pNext)
    {
        // Lines are counted by walking, since neighbours may share an m_nOrder until the next
        // renumbering and a subtraction would come out short.
        count++;
        if (l == b) break;
    }
    return count;
}

// The next line is read after the callback returns, so a callback must leave its current line
// alive and linked. In a walk over several lines only the answer 1 stops it; other values are
// ignored.
int eRange::EnumTextLines(const LineFn& fn) const
{
    esTextLine* a = GetLine1();
    esTextLine* b = GetLine2();
    if (!a || !b || a->GetParent() != b->GetParent()) return 0;
    if (a == b) return fn(*this);
    for (esTextLine* l = a; l; l = l->m_pNext)
    {
        const int stop = l == a ? fn(eRange(m_pos1, 1)) : l == b ? fn(eRange(m_pos2, 0)) : fn(eRange(l));
        if (stop == 1) return 1;
        if (l == b) break;
    }
    return 0;
}

// An inverted pair becomes an empty range at a, so fn is still called once, with that empty piece,
// when a has a line.
int eRange::EnumTextLines(const ePos& a, const ePos& b, const LineFn& fn)
{
    return eRange(a, b).EnumTextLines(fn);
}

// Unlike EnumTextLines it cannot be stopped by the callback. A range within one plain line is
// reported as partial even when it spans all of the text.
void eRange::EnumTextLineEx(const LineExFn& fn) const
{
    esTextLine* a = GetLine1();
    esTextLine* b = GetLine2();
    if (!a || !b || a->GetParent() != b->GetParent()) return;
    const int para = GetPara1() ? 1 : 0;
    if (a == b)
    {
        fn(*this, para && ePos::CompreEx(a->begin(), m_pos1) >= 0 && ePos::CompreEx(a->end(), m_pos2) <= 0);
        return;
    }
    for (esTextLine* l = a; l; l = l->m_pNext)
    {
        if (l == a)
            fn(eRange(m_pos1, 1), ePos::CompreEx(l->begin(), m_pos1) >= 0);
        else if (l == b)
        {
            fn(eRange(m_pos2, 0), para && ePos::CompreEx(l->end(), m_pos2) <= 0);
            break;
        }
        else
            fn(eRange(l), 1);
    }
}

void eRange::StremLines(zArchive& ar, esStyleSheet* sheet) const
{
    EnumTextLines([&](const eRange& piece) {
        // Each piece lies on one line, so either of its positions would name it. A reader must
        // take type, text and style in this order.
        esTextLine* line = piece.GetLine1();
        ar.WriteWord(line->type());
        line->WriteText(ar, sheet, piece);
        line->WriteStyle(ar, sheet, piece);
        return 0;
    });
}

// Changes ASCII letters only, and a first-letter bit outranks the whole-text bits. With mode 0x12
// (lower, first upper) "aBC" becomes "Abc": the first call raises a and leaves mode 2, which
// lowers the rest.
WCHAR eRange::ApplyCase(WCHAR c, WORD& caseMode)
{
    if (c >= 'A' && c <= 'Z')
    {
        if (!(caseMode & ES_CASE_FIRST_UPPER) && (caseMode & (ES_CASE_FIRST_LOWER | ES_CASE_LOWER))) c += 32;
    }
    else if (c >= 'a' && c <= 'z')
    {
        if (!(caseMode & ES_CASE_FIRST_LOWER) && (caseMode & (ES_CASE_FIRST_UPPER | ES_CASE_UPPER))) c -= 32;
    }
    // Keeps the two whole-text bits and drops the first-letter ones, even if c was no letter: with
    // mode 0x10 a leading digit spends the bit and "1a" stays "1a".
    caseMode &= 3;
    return c;
}

int eRange::IsValid(const esObject* owner) const
{
    if (!GetLine1() || !GetLine2() || ePos::CompreEx(m_pos1, m_pos2) > 0) return 0;
    if (owner && (m_pos1.Container() != owner || m_pos2.Container() != owner)) return 0;
    return 1;
}

// Not the opposite of IsValid: an empty range with lines passes both tests, because here pos2 must
// be strictly behind pos1.
int eRange::IsInvalid(const esObject* line) const
{
    if (!GetLine1() || !GetLine2() || ePos::CompreEx(m_pos2, m_pos1) <= 0) return 1;
    if (line && (GetLine1() != line || GetLine2() != line)) return 1;
    return 0;
}

int eRange::IsCotainConent() const
{
    esTextLine* a = GetLine1();
    esTextLine* b = GetLine2();
    if (!a || !b) return 0;
    // PosEx lets a bullet alone (-1 to 0) or an end mark alone (5 to 6 at length 5) count as
    // content.
    if (a == b) return m_pos2.PosEx() > m_pos1.PosEx() ? 1 : 0;
    // Only a line end lies between.
    if (a->m_pNext == b && m_pos2.IsFirstPos() && m_pos1.Pos() >= a->length()) return 0;
    return 1;
}

int eRange::IsSelected(const ePos& p) const
{
    // Half open: the place at pos2 is outside, so an empty range selects nothing.
    return ePos::CompreEx(p, m_pos1) >= 0 && ePos::CompreEx(p, m_pos2) < 0 ? 1 : 0;
}

int eRange::IsSelected(esTextLine* line, int index) const
{
    return IsSelected(ePos(line, index, ES_TRIM_NORMAL));
}

int eRange::IsBulletSelected() const
{
    // PosEx is negative only on the bullet of a paragraph, or at a negative raw index that trim 0
    // places there; pos2 must have left it, so a caret resting on the bullet does not count.
    return m_pos1.PosEx() < 0 && m_pos2.PosEx() >= 0 ? 1 : 0;
}

WORD eRange::GetLinkFlags(const ePos& a, const ePos& b)
{
    if (!b.Owner()) return 0;
    // The end of b is judged before a is looked at. With b at the last place of its line the
    // answer depends only on a following line; with both positions inside their lines it is 2.
    if (b.IsLastPos()) return b.Owner()->m_pNext ? 1 : 0;
    if (a.IsLastPos()) return 1;
    if (!a.Owner()) return 0;
    return 2;
}

