// The script template: sub- and superscripts leaning on the character before them, beside their
// own base or above and below it as limits; its texts, its EML, the EQ field's script switch and
// its stored form.
#include <algorithm>
#include <cctype>
#include <vector>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/core/esobject.h"
#include "document/formula/estemplates.h"
#include "document/formula/estmpl_common.h"
#include "document/import/ndnode.h"
#include "document/style/esfont.h"
#include "document/style/esfontmetrics.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/text/esequbox.h"
#include "document/text/esglyphextent.h"
#include "document/text/estextline.h"
#include "graphics/render/gdc.h"

namespace
{
// Boxes start with these flags and SetChildSize then sets them from the style; an own base with
// side scripts on its right keeps what it had and gains 0x20.
const WORD kScriptPlainBox = 16;
// The script bits of a formula-style change.
const UINT_PTR kScriptStyleBits = 0x180000;
// The EQ field's script switch.
const DWORD kScriptEqSwitch = 3;
// Read for a single line only, where it makes the result a subscript (0x81) instead of a
// superscript (0x41); two lines give 0xC2 whatever this bit says.
const DWORD kScriptEqBelow = 0x20000;

// The single line of a box; null for a box of several lines.
esTextLine* OnlyLine(const esEquBox* b)
{
    // A null box and a box without lines give null too, so callers need one test before they read
    // the line.
    esTextLine* l = b ? b->GetFirst() : nullptr;
    return l && !l->m_pNext ? l : nullptr;
}
} // namespace

const WCHAR esTmplScript::classid_esTmplScript[] = u"esTmplScript";
ZOBJECT_IDENTITY(esTmplScript, esTextItem)

// ---------------------------------------------------------------- script

void esTmplScript::CreateItem(DWORD kind, esFontSheet* sheet)
{
    // The low four bits of kind are the box count; they stay in m_wStyle, where Serialize compares
    // them with the boxes it finds.
    AddChild((int)(kind & 0x0F), kScriptPlainBox);
    if (sheet) SetFontIndexs(sheet);
    m_wStyle = (WORD)kind;
    // Has to come after the style is stored, since the flags are chosen from m_wStyle.
    SetChildSize();
}

// Maps an outside index to the stored order, which is base, superscript, subscript. Scripts are
// handed out in reverse: with three boxes and a plain base, 0, 1, 2 give boxes 0, 2, 1; with a
// raised base the whole order turns round to 2, 1, 0. Without a base, a pair gives 1, 0. An index
// out of range gives null.
esEquBox* esTmplScript::GetBox(int index) const
{
    const int n = GetBoxCount();
    if (index < 0 || index >= n) return nullptr;
    if (!(m_wStyle & ES_SCRIPT_BASE) || (m_wStyle & ES_SCRIPT_BASE_RAISED)) return box(n - 1 - index);
    return index == 0 ? box(0) : box(n - index);
}

// Derives the flags of each box from the style word alone, so it must run again whenever m_wStyle
// or the set of boxes has changed. Scripts end up with 0x8093 beside a character and 0x8094 as
// limits, except around a base that is neither raised nor own.
void esTmplScript::SetChildSize()
{
    const int n = GetBoxCount();
    if (!n) return;
    const bool limits = m_wStyle & ES_SCRIPT_LIMITS;
    const WORD s = limits ? 0x8004 : 0x8003;
    if (!(m_wStyle & ES_SCRIPT_BASE))
    {
        for (int i = 0; i < n; i++) box(i)->SetFlags((WORD)(s | 0x90));
        return;
    }
    esEquBox* base = box(0);
    if (m_wStyle & ES_SCRIPT_BASE_RAISED)
    {
        // A raised base gets 0x11 with limits, 0x21 with scripts on its right and 1 with scripts
        // on its left.
        WORD b = 1;
        if (limits)
            b |= 0x10;
        else if (!(m_wStyle & ES_SCRIPT_LEFT))
            b |= 0x20;
        base->SetFlags(b);
    }
    else if (m_wStyle & ES_SCRIPT_BASE_OWN)
    {
        if (limits)
            base->SetFlags(0x10);
        else if (m_wStyle & ES_SCRIPT_LEFT)
            base->SetFlags(0);
        else
            base->SetFlags((WORD)(base->GetFlags() | 0x20));
    }
    else
    {
        // A base that is neither raised nor own shares one set of flags with its scripts, so the
        // loop starts at box 0 and the script flags below are skipped.
        for (int i = 0; i < n; i++) box(i)->SetFlags(0x98);
        return;
    }
    for (int i = 1; i < n; i++) box(i)->SetFlags((WORD)(s | 0x90));
}

// The superscript directly follows the base, or comes first when there is none. Null when the
// style has no superscript, whatever boxes exist.
esEquBox* esTmplScript::SupBox() const
{
    if (!(m_wStyle & ES_SCRIPT_SUP)) return nullptr;
    return box((m_wStyle & ES_SCRIPT_BASE) ? 1 : 0);
}

// A subscript is stored last in each arrangement, so no index has to be worked out. If the style
// names a subscript but the base is the sole box, this returns the base, which the layouts with a
// base check for.
esEquBox* esTmplScript::SubBox() const
{
    return (m_wStyle & ES_SCRIPT_SUB) ? Last() : nullptr;
}

// True just for scripts without a base that stand on the right: they need a character before them.
// Left scripts and templates with their own base do not.
int esTmplScript::IsDependObject()
{
    return (m_wStyle & (ES_SCRIPT_SUP | ES_SCRIPT_SUB)) && !(m_wStyle & (ES_SCRIPT_BASE | ES_SCRIPT_LEFT)) ? 1 : 0;
}

int esTmplScript::OnMessage(esMessage* msg, DWORD pass)
{
    // Marking the template before the message is passed on makes the next ResetObjSize resize its
    // boxes; without it they would keep the sizes of the old formula style.
    if (msg && msg->GetCode() == kTmplMsgFormulaStyle && (msg->GetFirst() & kScriptStyleBits)) SetModifiedFlags(0);
    return esTextItem::OnMessage(msg, pass);
}

// With a base, the asker gets the ascent and descent of the base alone, so the height of the
// scripts does not count for it.
int esTmplScript::GetObjSize(esCharEx* asker)
{
    esEquBox* base = (m_wStyle & ES_SCRIPT_BASE) ? box(0) : nullptr;
    // A template without its boxes answers with its own size, as any object.
    if (!base) return esCharEx::GetObjSize(asker);
    asker->m_nAscent = base->m_nAscent;
    asker->m_nDescent = base->m_nDescent;
    return 0;
}

// ---------------------------------------------------------------- layout

void esTmplScript::ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom)
{
    // The boxes are resized only after a change, but the placing below runs on each call: for
    // attached scripts it depends on m_nPos and the parent, which can change while the boxes stay
    // the same.
    if (IsModified())
    {
        for (int i = 0; i < m_nBoxCount; i++) m_ppBoxes[i]->Resize(gdc, sheet, level, zoom, 0);
        EraseModifyFlags(0);
    }
    m_nExtraMetric = 0;
    if (!m_nBoxCount)
    {
        m_nAscent = m_nDescent = 0;
        m_abc = ABC{};
        m_nScriptIndent = 0;
        return;
    }
    // These values stand when there is no sheet, the font index is out of range or the font cannot
    // be had; otherwise GetAscDesc replaces them.
    int asc0 = kTmplMissingAscent, desc0 = kTmplMissingHeight - kTmplMissingAscent;
    if (sheet && m_wFont < sheet->GetCount())
        if (esFont* font = sheet->GetFont(m_wFont, zoom)) sheet->GetMetrics()->GetAscDesc(font, asc0, desc0);
    const int h = asc0 + desc0;
    // Limits go to LayoutLimits only when the base is neither raised nor own; a raised or own base
    // with limits is placed by LayoutSide, which has its own limit branches.
    if (!(m_wStyle & ES_SCRIPT_BASE))
        LayoutAttached(gdc, sheet, level, zoom, h, asc0, desc0);
    else if ((m_wStyle & ES_SCRIPT_LIMITS) && !(m_wStyle & (ES_SCRIPT_BASE_RAISED | ES_SCRIPT_BASE_OWN)))
        LayoutLimits(sheet, level, zoom, asc0, desc0);
    else
        LayoutSide(gdc, sheet, level, zoom, h, asc0, desc0);
}

// Places scripts that have no base of their own. The vertical part goes first and starts from the
// ascent and descent set by SetAsLastAscAndDesc; the superscript comes before the subscript
// because the subscript's top is measured from the final ascent. The horizontal part then finds
// the leftmost and rightmost edges and shifts everything to start at 0.
void esTmplScript::LayoutAttached(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom, int h, int asc0,
                                  int desc0)
{
    const int p = (m_wStyle & ES_SCRIPT_LEFT) ? 1 : 0;
    esEquBox* sup = SupBox();
    esEquBox* sub = SubBox();
    SetAsLastAscAndDesc(p, gdc, sheet, level, zoom);
    const esObject* parent = GetParent();
    if (p || m_nPos > 0)
    {
        // Beside a tall neighbour the scripts come down by a quarter of the excess over h, the
        // excess counted up to h. With h 20, an ascent of 28 becomes 26, and one of 60 becomes 55
        // rather than 50.
        if (m_nAscent > h) m_nAscent -= std::min(m_nAscent - h, h) / 4;
    }
    else if (!parent || parent->type() != ES_TYPE_PARA)
    {
        // First in a line that is not directly in a paragraph, the scripts have nothing before
        // them to lean on, so room of about 28% of h above and 34% below is added to the font's
        // own extents.
        asc0 += esTmplPart(h, 0.28f);
        desc0 += esTmplPart(h, 0.34f);
        m_nAscent = std::max(m_nAscent, asc0);
        m_nDescent = std::max(m_nDescent, desc0);
    }
    if (sup)
    {
        // e is how far the top of the superscript lies above the base line. The ascent grows to at
        // least e, so m_nY cannot be negative: with ascent 20 and e 26 the ascent becomes 26 and
        // the box starts at 0.
        const int e = CalcSuperscriptShift(h, m_nAscent, sup->m_nAscent, sup->m_nDescent);
        m_nAscent = std::max({m_nAscent, e, asc0});
        sup->m_nY = m_nAscent - e;
    }
    if (sub)
    {
        // f is how far the subscript's base line lies below the template's, so its top is found by
        // going down f and back up by its own ascent, and the descent has to reach f plus its own
        // descent.
        const int f = CalcSubscriptShift(h, m_nDescent, sub->m_nAscent);
        sub->m_nY = m_nAscent + f - sub->m_nAscent;
        m_nDescent = std::max({m_nDescent, desc0, f + sub->m_nDescent});
    }
    else if (IsInBox())
        m_nDescent = 0;
    m_nExtraMetric = 0;
    const int supWidth = sup ? sup->m_nWidth : 0, subWidth = sub ? sub->m_nWidth : 0;
    const int widest = std::max(supWidth, subWidth);
    const int subIndent = sub ? CalcScriptIndent(nullptr, p, 0, gdc, sheet, zoom) : 0;
    int lo = 0, hi = 0;
    if (sub)
    {
        // Left scripts are set flush right against the character that follows: with widest 30,
        // width 20 and indent 2 the box starts at 8. Right scripts start at the indent.
        sub->m_nX = p ? widest - subWidth - subIndent : subIndent;
        lo = std::min(lo, sub->m_nX);
        hi = std::max(hi, sub->m_nX + subWidth);
    }
    if (sup)
    {
        const int supIndent = CalcScriptIndent(nullptr, p, 1, gdc, sheet, zoom);
        // On the right, a superscript above a subscript starts no further left than the subscript
        // does.
        sup->m_nX = p ? widest - supWidth - supIndent : (sub ? std::max(supIndent, subIndent) : supIndent);
        lo = std::min(lo, sup->m_nX);
        hi = std::max(hi, sup->m_nX + supWidth);
    }
    m_nScriptIndent = 0;
    // A negative indent would put a box left of the template's origin. With the subscript at -3
    // (width 20) and the superscript at 1 (width 15), both move right by 3, the width goes from 17
    // to 20, and m_nScriptIndent keeps the -3.
    if (lo < 0)
    {
        if (sup) sup->m_nX -= lo;
        if (sub) sub->m_nX -= lo;
        hi -= lo;
        m_nScriptIndent = lo;
    }
    m_abc.abcA = 0;
    m_abc.abcB = (UINT)hi;
    // A negative indent pushes a left subscript to the right past the widest box; the negative C
    // width takes that overhang back so the next character does not move away.
    m_abc.abcC = p && subIndent < 0 ? subIndent : 0;
}

// Places a base with scripts beside it, or with limits when the base is raised or own. Extents
// start from the base and grow as the superscript and then the subscript are added. Horizontal
// places come last, since they need the widths of both rows: ws for base and superscript, wb for
// base and subscript.
void esTmplScript::LayoutSide(eg_gui::GDC* gdc, esFontSheet* sheet, int, float zoom, int h, int asc0, int desc0)
{
    const int p = (m_wStyle & ES_SCRIPT_LEFT) ? 1 : 0;
    const bool limits = (m_wStyle & ES_SCRIPT_LIMITS) != 0;
    esEquBox* base = box(0);
    esEquBox* sup = SupBox();
    esEquBox* sub = SubBox();
    if (sup == base) sup = nullptr;
    // SubBox returns the last box, which is the base itself when the template has no other;
    // treated as a script it would be placed twice.
    if (sub == base) sub = nullptr;
    m_nAscent = base->m_nAscent;
    m_nDescent = base->m_nDescent;
    int k = 0;
    if (m_wStyle & ES_SCRIPT_BASE_RAISED)
    {
        // The raised base is centred on a band of 90% of h and then lowered by 10%. With h 100 and
        // a base 140 high, taking m as 90 and k as 10, the ascent is 90 + 25 = 115, then 105, and
        // the descent 25, then 35; their sum stays 140.
        const int t = base->Height(), m = esTmplPart(h, 0.9f);
        m_nAscent = m + (t - m) / 2;
        m_nDescent = t - m_nAscent;
        k = esTmplPart(h, 0.1f);
        m_nAscent -= k;
        m_nDescent += k;
    }
    const int g = esTmplPart(h, 0.1f);
    int ws = base->m_nWidth, wb = base->m_nWidth;
    int ic = 0;
    // An italic letter under a raised or limit superscript: the script follows its ink.
    if (sup && ((m_wStyle & ES_SCRIPT_BASE_RAISED) || limits) && sheet)
        if (esTextLine* line = OnlyLine(base))
        {
            // An empty line gives 0 here, and the test for c above 32 then leaves out both that
            // and a trailing space, so no font is looked up for them.
            const int last = line->length() - 1;
            const WCHAR c = last >= 0 ? line->GetAt(last) : 0;
            esFont* italic = c > 32 ? esTmplFont(sheet, line->GetFontAt(last), zoom) : nullptr;
            if (italic && italic->Is(ES_FONT_ITALIC))
            {
                esGlyphExtent measurer(1, 1);
                measurer.Reset(italic);
                measurer.Add(c);
                HDC dc = gdc ? gdc->GetSafeHdc() : nullptr;
                int inkAscent = 0, inkDescent = 0;
                if (measurer.Measure(dc, inkAscent, inkDescent))
                {
                    // From here on the least ascent and descent are those of the letter's ink, not
                    // of the whole font.
                    asc0 = inkAscent;
                    desc0 = inkDescent;
                    int italicAscent = 0, italicDescent = 0;
                    sheet->GetMetrics()->GetAscDesc(italic, italicAscent, italicDescent);
                    // Only ink higher than two thirds of the font's ascent moves the script. With
                    // ascent 30 and ink 24, v is 72 - 60 = 12, giving 4 for limits and 1 for a
                    // raised base; ink of 20 gives 0 and no correction.
                    const int v = 3 * inkAscent - 2 * italicAscent;
                    if (v > 0) ic = limits ? v / 3 : v / 10;
                }
            }
        }
    if (sup)
    {
        if (limits)
        {
            // The limit is stacked on top, so the ascent grows by its height and the gap, and the
            // box itself starts at the very top.
            m_nAscent += sup->Height() + g;
            ws = std::max(ws, sup->m_nWidth);
            sup->m_nY = 0;
        }
        else
        {
            ws += sup->m_nWidth;
            const int e = CalcSuperscriptShift(h, m_nAscent, sup->m_nAscent, sup->m_nDescent);
            m_nAscent = std::max({m_nAscent, e, asc0});
            sup->m_nY = m_nAscent - e;
        }
    }
    if (sub)
    {
        if (limits)
        {
            wb = std::max(wb, sub->m_nWidth);
            // Has to be read before m_nDescent grows in the next statement, and after the
            // superscript has settled m_nAscent; otherwise the lower limit would not start one gap
            // below the base.
            sub->m_nY = m_nAscent + m_nDescent + g;
            m_nDescent += sub->Height() + g;
        }
        else
        {
            wb += sub->m_nWidth;
            const int f = CalcSubscriptShift(h, m_nDescent, sub->m_nAscent);
            m_nDescent = std::max({m_nDescent, f + sub->m_nDescent, desc0});
            sub->m_nY = m_nAscent + f - sub->m_nAscent;
        }
    }
    else if (!IsInBox())
        m_nDescent = std::max(m_nDescent, desc0);
    // Taken before the script indents are added to ws and wb, so an indent moves a script without
    // changing the template's width.
    const int total = std::max(ws, wb);
    // Limits centre the base. Left scripts push it to the right end, so with total 50 and width 30
    // it starts at 20; right scripts leave it at 0.
    base->m_nX = limits ? (total - base->m_nWidth) / 2 : p ? total - base->m_nWidth : 0;
    // Adding k undoes the lowering that went into the ascent of a raised base; for other bases k
    // is 0 and the base lines simply coincide.
    base->m_nY = m_nAscent + k - base->m_nAscent;
    esTextLine* baseLine = OnlyLine(base);
    if (sup)
    {
        if (limits)
            sup->m_nX = (ws - sup->m_nWidth) / 2 + ic;
        else
        {
            // The indent follows the base's last line only when there is exactly one. On the
            // right, a base 30 wide, a superscript 10 wide and an indent of 1 give ws 41 and a
            // start of 31, plus the italic correction.
            if (baseLine) ws += CalcScriptIndent(baseLine, p, 1, gdc, sheet, zoom);
            sup->m_nX = p ? total - ws : ic + ws - sup->m_nWidth;
        }
    }
    if (sub)
    {
        if (limits)
            sub->m_nX = (wb - sub->m_nWidth) / 2;
        else
        {
            if (baseLine) wb += CalcScriptIndent(baseLine, p, 0, gdc, sheet, zoom);
            sub->m_nX = p ? total - wb : wb - sub->m_nWidth;
        }
    }
    m_nScriptIndent = 0;
    m_abc.abcA = m_abc.abcC = 0;
    m_abc.abcB = (UINT)(g / 10 + total);
}

// Stacks superscript, base and subscript. The base takes at least the font's ascent and descent,
// so a low letter does not pull the limits closer than a tall one.
void esTmplScript::LayoutLimits(esFontSheet* sheet, int level, float zoom, int asc0, int desc0)
{
    esEquBox* base = box(0);
    esEquBox* sup = SupBox();
    esEquBox* sub = SubBox();
    if (sup == base) sup = nullptr;
    if (sub == base) sub = nullptr;
    m_nAscent = std::max(base->m_nAscent, asc0);
    m_nDescent = std::max(base->m_nDescent, desc0);
    if (sup)
    {
        // The superscript sits at the top edge, so both leadings added here fall between it and
        // the base. The subscript below is set against the bottom edge in the same way.
        m_nAscent += sup->Height() + 2 * sup->GetTopLeading(sheet, level, zoom, 8);
        sup->m_nY = 0;
    }
    if (sub)
    {
        m_nDescent += sub->Height() + 2 * sub->GetTopLeading(sheet, level, zoom, 8);
        sub->m_nY = m_nAscent + m_nDescent - sub->Height();
    }
    base->m_nY = m_nAscent - base->m_nAscent;
    int width = 0;
    // The widest box has to be known before any box is placed, hence two loops; each box then gets
    // the same width to set its place from.
    for (int i = 0; i < m_nBoxCount; i++) width = std::max(width, m_ppBoxes[i]->m_nWidth);
    for (int i = 0; i < m_nBoxCount; i++) m_ppBoxes[i]->SetXPos(width);
    m_nScriptIndent = 0;
    m_abc.abcA = m_abc.abcC = 0;
    m_abc.abcB = (UINT)width;
}

// ---------------------------------------------------------------- texts

void esTmplScript::GetText(zArchive& ar)
{
    if (m_wStyle & ES_SCRIPT_BASE)
    {
        esTextItem::GetText(ar);
        return;
    }
    // Without a base the subscript is written first and bare, the superscript after it in
    // brackets: a subscript 1 with a superscript 2 reads 1^(2).
    if (esEquBox* sub = SubBox()) sub->GetText(ar);
    if (esEquBox* sup = SupBox())
    {
        ar.WriteChar((WCHAR)'^');
        ar.WriteChar((WCHAR)'(');
        sup->GetText(ar);
        ar.WriteChar((WCHAR)')');
    }
}

// Lets a plain superscript be found as one character. It answers just for a single superscript box
// without a base, where the raised and own bits do not matter, holding one line of one character.
WCHAR esTmplScript::GetSearchChar(WCHAR ch) const
{
    if ((m_wStyle & ~(ES_SCRIPT_BASE_RAISED | ES_SCRIPT_BASE_OWN)) != (ES_SCRIPT_SUP | 1)) return ch;
    const esTextLine* line = OnlyLine(box(0));
    if (!line || line->length() != 1) return ch;
    const WCHAR c = line->GetAt(0);
    // The digits 2 to 4 come back as the codes 2 to 4, not as digit characters; anything else
    // leaves ch as it was given.
    return c >= '2' && c <= '4' ? (WCHAR)(c - '0') : ch;
}

// True when the sole superscript box holds a whole number up to limit, or any negative one. With
// limit 9, "7" and "-12" pass while "12", "-", "1a" and an empty line do not.
int esTmplScript::IsNumSup(int limit) const
{
    if ((m_wStyle & ~(ES_SCRIPT_BASE_RAISED | ES_SCRIPT_BASE_OWN)) != (ES_SCRIPT_SUP | 1)) return 0;
    const esTextLine* line = OnlyLine(box(0));
    if (!line || line->length() == 0) return 0;
    const int n = line->length();
    const bool negative = line->GetAt(0) == '-';
    if (negative && n == 1) return 0;
    long long value = 0;
    for (int i = negative ? 1 : 0; i < n; i++)
    {
        const WCHAR c = line->GetAt(i);
        // Counting stops once value is above 0x7FFFFFFF, so it gets no higher than 21474836479,
        // which fits long long and still exceeds any int limit.
        if (c < '0' || c > '9') return 0;
        // Past any limit: no need to keep counting.
        if (value <= 0x7FFFFFFF) value = value * 10 + (c - '0');
    }
    return negative || value <= limit ? 1 : 0;
}

// Appends ^ and the superscript, or pow(base,superscript) when there is a base. Text already
// appended stays in out when 0 is returned, so a caller has to drop it then.
int esTmplScript::GetArithmeticType(zwstr& out) const
{
    // A subscript, limits, a raised or own base and left scripts have no reading as a power, so
    // one of these bits is enough to refuse.
    const WORD bars = ES_SCRIPT_SUB | ES_SCRIPT_LIMITS | ES_SCRIPT_BASE_RAISED | ES_SCRIPT_BASE_OWN | ES_SCRIPT_LEFT;
    esEquBox* sup = SupBox();
    if (!sup || (m_wStyle & bars)) return 0;
    if (!(m_wStyle & ES_SCRIPT_BASE))
    {
        out.Append((WCHAR)'^');
        return sup->GetArithmeticType(out, 1) ? 1 : 0;
    }
    out.Append(u"pow(", 4);
    if (!box(0)->GetArithmeticType(out, 0)) return 0;
    out.Append((WCHAR)',');
    if (!sup->GetArithmeticType(out, 0)) return 0;
    out.Append((WCHAR)')');
    return 1;
}

ndNode* esTmplScript::MakeEml(ndBuff* buff, DWORD flags)
{
    if (!buff) return nullptr;
    const bool sup = (m_wStyle & ES_SCRIPT_SUP) != 0, sub = (m_wStyle & ES_SCRIPT_SUB) != 0;
    if (m_wStyle & ES_SCRIPT_BASE)
    {
        // A local array because letters are replaced in place: \sub, \sup or \suB for both
        // scripts. The s becomes S unless the base has limits and the other bits of 0x3200 are
        // clear, as in \Sup.
        WCHAR tag[] = u"\\sub";
        if (sup) tag[3] = sub ? u'B' : u'p';
        if ((m_wStyle & 0x3200) != ES_SCRIPT_LIMITS) tag[1] = u'S';
        return MakeEmlNode(buff, tag, flags, 1);
    }
    const WCHAR* tag = sup && sub ? u"%" : sup ? u"^" : u"_";
    if (tag[0] != u'%')
        if (const esTextLine* line = OnlyLine(box(0)))
            if (line->length() == 1)
            {
                const WCHAR c = line->GetAt(0);
                // The limit of 128 comes first because isalpha is defined only for EOF and values
                // that fit an unsigned char. A single ASCII letter is written straight to the
                // buffer, such as ^n, and null then means there is no node left to add; a digit
                // goes through MakeEmlNode.
                if (c < 128 && std::isalpha((int)c))
                {
                    buff->AddChar(tag[0]);
                    buff->AddChar(c);
                    return nullptr;
                }
            }
    return MakeEmlNode(buff, tag, flags, 1);
}

// ---------------------------------------------------------------- creation and storage

namespace
{
// Moves the content of one line to the end of another, objects included; from is left empty.
void MoveContent(esTextLine* from, esTextLine* to)
{
    // The test for the same line matters: appending to the line being read would lengthen it on
    // each step and the loop would not end.
    if (!from || !to || from == to) return;
    for (int i = 0; i < from->length(); i++)
    {
        const WCHAR c = from->GetAt(i);
        if (c == ES_CHR_OBJECT)
        {
            if (esChrObj* obj = from->GetChrObj(i))
            {
                // The object has to leave its old line before the new one takes it, or the
                // clearing at the end would still find it there.
                from->ForgetObject(obj, i);
                to->AppendChrObj(obj);
            }
        }
        else
            to->AppendChar(c, from->GetFontAt(i));
    }
    from->ClearAllContent(1);
}

// Unlike OnlyLine, this accepts a box of several lines and gives the first. A null result is fine
// for MoveContent, which ignores it.
esTextLine* FirstLine(const esEquBox* b)
{
    return b ? b->GetFirst() : nullptr;
}

// A script template or a one-character script object.
bool IsScriptObject(const esChrObj* obj)
{
    return obj && (obj->isKindOf(esTmplScript::ID()) || obj->isKindOf(esTmplSuper::ID()));
}
} // namespace


namespace
{
// One box each for the base, the superscript and the subscript.
int ScriptBoxesOfKind(WORD kind)
{
    int n = 0;
    for (WORD bit : {ES_SCRIPT_BASE, ES_SCRIPT_SUP, ES_SCRIPT_SUB})
        if (kind & bit) n++;
    return n;
}
} // namespace

// Builds the template from the lines of an EQ field. The top hex digit of options chooses the way:
// 3 takes over the lines as boxes, 7 and above go through ReadEqScripts, and the rest is refused.
// The result is 0 when nothing was built, and the line count is checked before the old boxes are
// removed.
int esTmplScript::CreateForMSEQ(esEquBox* source, esFontSheet* sheet, DWORD options)
{
    if (!source) return 0;
    const UINT lines = source->GetLineCount();
    WORD kind = 0;
    if (options / 0x10000000 == kScriptEqSwitch)
    {
        if (lines == 0 || lines > 2) return 0;
        RemoveAllItems();
        AddChildrenFromBox(source, kScriptPlainBox);
        kind = m_nBoxCount == 2 ? 0xC2 : (options & kScriptEqBelow) ? 0x81 : 0x41;
    }
    else if (options > 0x6FFFFFFF)
        kind = ReadEqScripts(source, options);
    if (!kind) return 0;
    m_wStyle = kind;
    SetFontIndexs(sheet);
    SetChildSize();
    return 1;
}

// Works in two passes because filling the boxes takes content out of the source. The first pass
// only reads: it finds the kind and a target box for each line. The old boxes are removed and the
// lines emptied only after the kind has been found to fit the line count.
WORD esTmplScript::ReadEqScripts(esEquBox* source, DWORD options)
{
    const bool based = (options & 0x1000) != 0;
    const int lines = (int)source->GetLineCount();
    if (lines == 0 || lines > (based ? 3 : 2)) return 0;
    WORD kind = based ? (WORD)(ES_SCRIPT_LIMITS | ES_SCRIPT_BASE) : 0;
    const int firstScript = based ? 1 : 0;
    // Each line's script object decides which box takes the line.
    std::vector<int> targets;
    for (esTextLine* src = source->GetFirst(); src; src = src->m_pNext)
    {
        int target = 0;
        for (int i = 0; i < src->length(); i++)
        {
            esChrObj* obj = src->GetAt(i) == ES_CHR_OBJECT ? src->GetChrObj(i) : nullptr;
            if (!IsScriptObject(obj)) continue;
            bool upper, lower;
            if (obj->isKindOf(esTmplSuper::ID()))
            {
                upper = static_cast<esTmplSuper*>(obj)->IsSup() != 0;
                lower = static_cast<esTmplSuper*>(obj)->IsSub() != 0;
            }
            else
            {
                // A template with both scripts equals neither value, so its line keeps target 0
                // like a line without scripts.
                const WORD k = static_cast<esTmplScript*>(obj)->GetStyle() & 0xF0;
                upper = k == ES_SCRIPT_SUP;
                lower = k == ES_SCRIPT_SUB;
            }
            if (upper)
            {
                kind |= ES_SCRIPT_SUP;
                target = firstScript;
            }
            else if (lower)
            {
                kind |= ES_SCRIPT_SUB;
                target = lines - 1;
            }
            // The first script object of a line settles where the line goes; later ones are not
            // looked at.
            break;
        }
        // With one line and a base, a superscript would point at box 1, which will not exist; the
        // target is held to the last box here, and the count check below then refuses the kind.
        targets.push_back(std::min(target, lines - 1));
    }
    kind |= (WORD)lines;
    // A template whose boxes would not match its kind could not be stored and read again.
    if (ScriptBoxesOfKind(kind) != lines) return 0;
    RemoveAllItems();
    AddChild(lines, kScriptPlainBox);
    int at = 0;
    for (esTextLine* src = source->GetFirst(); src; src = src->m_pNext, at++)
    {
        // targets runs parallel to the source lines, so a subscript line may come before the
        // superscript line and still reach the last box.
        esTextLine* to = FirstLine(box(targets[(size_t)at]));
        for (int i = 0; i < src->length(); i++)
        {
            const WCHAR c = src->GetAt(i);
            if (c == ES_CHR_OBJECT)
            {
                esChrObj* obj = src->GetChrObj(i);
                // The script object is unwrapped: its character or its first box's content goes
                // into the box itself, which is already a script and would otherwise hold a script
                // within a script.
                if (obj && obj->isKindOf(esTmplSuper::ID()))
                    to->AppendChar(static_cast<esTmplSuper*>(obj)->GetChar(), static_cast<esTmplSuper*>(obj)->GetFont());
                else if (obj && obj->isKindOf(esTmplScript::ID()))
                    MoveContent(FirstLine(static_cast<esTmplScript*>(obj)->box(0)), to);
            }
            else if (c >= 32)
                to->AppendChar(c, src->GetFontAt(i));
        }
    }
    return kind;
}

void esTmplScript::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esTextItem::Serialize(ar, sheet, flags);
    if (ar.IsStoring()) return;
    // Checked on reading only. SupBox, SubBox and the layouts choose boxes by the style bits
    // alone, so a stored count that disagrees with those bits would send them to boxes that do not
    // exist.
    int expected = 0;
    for (WORD bit : {ES_SCRIPT_BASE, ES_SCRIPT_SUP, ES_SCRIPT_SUB})
        if (m_wStyle & bit) expected++;
    ThrowOnDamagedBoxes(m_nBoxCount != (m_wStyle & ES_SCRIPT_COUNT_MASK) || m_nBoxCount != expected);
}

// ---------------------------------------------------------------- correction

namespace
{
const WCHAR kScriptBar = 0x2015;
const WCHAR kScriptLeftArrow = 0x2190;
const WCHAR kScriptRightArrow = 0x2192;
const WCHAR kScriptTwoWay = 0x2194;
const WCHAR kScriptRing = 0x2218;
const WCHAR kScriptDegree = 0x00B0;
const WCHAR kScriptPrime = 0x2032;

// The vector kind a limit's single line reads as; 0 for none.
WORD VectorKindOf(const esTextLine* line)
{
    const int n = line ? line->length() : 0;
    if (n == 0) return 0;
    const WCHAR first = line->GetAt(0), last = line->GetAt(n - 1);
    if (n == 1)
    {
        switch (first)
        {
        case u'-':
        case kScriptBar:
        case 0xFF0D: return 0x3001;
        case u'^': return 0x1002;
        case kScriptLeftArrow: return 0x4110;
        case kScriptRightArrow: return 0x4011;
        case kScriptTwoWay: return 0x4111;
        default: return 0;
        }
    }
    if ((first != kScriptBar && first != kScriptLeftArrow) || (last != kScriptBar && last != kScriptRightArrow)) return 0;
    for (int i = 1; i < n - 1; i++)
        if (line->GetAt(i) != kScriptBar) return 0;
    const bool left = first == kScriptLeftArrow, right = last == kScriptRightArrow;
    return left && right ? 0x4111 : left ? 0x4110 : right ? 0x4011 : 0x3001;
}

// The line taken out of its box and emptied, to stand for the template.
esTextLine* TakeLine(esEquBox* from, esTextLine* line)
{
    from->DetachLines(line, line);
    line->ClearAllContent(1);
    return line;
}
} // namespace

// Looks for a simpler form of the template. A returned line has been detached from its box, stands
// in the template's place and is the caller's to keep; null means the template stays.
esTextLine* esTmplScript::Correction(esStyleSheet* sheet, DWORD flags)
{
    esTextItem::Correction(sheet, flags);
    const int n = m_nBoxCount;
    if (!n) return nullptr;
    const bool limits = (m_wStyle & ES_SCRIPT_LIMITS) != 0;
    const bool sup = (m_wStyle & ES_SCRIPT_SUP) != 0, sub = (m_wStyle & ES_SCRIPT_SUB) != 0;
    if (m_wStyle & ES_SCRIPT_BASE)
    {
        esEquBox* base = box(0);
        esTextLine* baseLine = OnlyLine(base);
        if (baseLine)
        {
            bool empty = true;
            // When each script box is empty, or there is none, the base line alone replaces the
            // template.
            for (int i = 1; i < n && empty; i++) empty = box(i)->IsEmpty() != 0;
            if (empty)
            {
                base->DetachLines(baseLine, baseLine);
                return baseLine;
            }
        }
        if (!limits && n > 1 && (m_wStyle & ES_SCRIPT_BASE_OWN) && baseLine)
        {
            base->DetachLines(baseLine, baseLine);
            auto* scripts = new esTmplScript;
            // An own base becomes ordinary text followed by attached scripts. The mask drops the
            // low five bits and n - 1 becomes the new count, so three boxes turn into a template
            // of two.
            scripts->CreateItem((DWORD)((m_wStyle & 0xFFE0) | (n - 1)), sheet);
            // The new template has no base box, so each script moves down by one index.
            for (int i = 1; i < n; i++) scripts->box(i - 1)->TransferFrom(box(i));
            scripts->ResetFont(m_wFont, nullptr);
            baseLine->AppendChrObj(scripts);
            return baseLine;
        }
        if (limits && n == 2 && sup != sub)
        {
            esEquBox* script = box(1);
            esTextLine* line = OnlyLine(script);
            const WORD kind = VectorKindOf(line);
            if (!kind) return nullptr;
            auto* vector = new esTmplVector;
            // The sheet's font mode is switched just for the creation and put back at once, so
            // that later users of the sheet find it as it was.
            const WORD mode = sheet ? sheet->SetFontMode(1) : 0;
            vector->CreateItem((DWORD)(kind | (sub ? ES_VECTOR_BELOW : 0)), sheet);
            if (sheet) sheet->SetFontMode(mode);
            vector->box(0)->TransferFrom(base);
            // The base has already moved into the vector, so the limit's own line, now emptied,
            // serves to carry the vector back.
            TakeLine(script, line)->AppendChrObj(vector);
            return line;
        }
        return nullptr;
    }
    if (n == 2 && sup && sub)
    {
        esTextLine* supLine = OnlyLine(box(0));
        esTextLine* subLine = OnlyLine(box(1));
        // A superscript that is a lone right arrow above a one-line subscript reads as an arrow
        // over that text, so the subscript's content becomes the body of the vector.
        if (!supLine || !subLine || supLine->length() != 1 || supLine->GetAt(0) != kScriptRightArrow) return nullptr;
        auto* vector = new esTmplVector;
        vector->CreateItem(0x4011, sheet);
        vector->box(0)->TransferFrom(box(1));
        TakeLine(box(0), supLine)->AppendChrObj(vector);
        return supLine;
    }
    if (n == 2)
    {
        int drop = -1;
        WORD bit = 0;
        if (OnlyLine(box(0)) && box(0)->IsEmpty())
        {
            drop = 0;
            bit = ES_SCRIPT_SUP;
        }
        else if (OnlyLine(box(1)) && box(1)->IsEmpty())
        {
            drop = 1;
            bit = ES_SCRIPT_SUB;
        }
        if (drop >= 0)
        {
            delete m_ppBoxes[drop];
            if (drop == 0) m_ppBoxes[0] = m_ppBoxes[1];
            m_ppBoxes[1] = nullptr;
            m_nBoxCount = 1;
            m_wStyle = (WORD)((m_wStyle & ~(ES_SCRIPT_COUNT_MASK | bit)) | 1);
            SetModifiedFlags(0);
        }
        return nullptr;
    }
    if (n == 1 && !limits && sup && !sub)
    {
        esTextLine* line = OnlyLine(box(0));
        const int count = line ? line->length() : 0;
        if (count < 1 || count > 4) return nullptr;
        // A ring as superscript becomes the degree sign as an ordinary character, and the template
        // goes away.
        if (count == 1 && line->GetAt(0) == kScriptRing)
        {
            TakeLine(box(0), line)->AppendChar(kScriptDegree, line->m_wFont);
            return line;
        }
        // One to four marks, straight or prime and mixed freely, become one prime object; any
        // other character leaves the template alone.
        for (int i = 0; i < count; i++)
            if (line->GetAt(i) != u'\'' && line->GetAt(i) != kScriptPrime) return nullptr;
        auto* primes = new esTmplSuper;
        primes->CreateApostrophe((WORD)count, sheet, m_wFont);
        TakeLine(box(0), line)->AppendChrObj(primes);
        return line;
    }
    return nullptr;
}

// ---------------------------------------------------------------- merging

int esTmplScript::UnionScript(esChrObj* other)
{
    if (!m_nBoxCount || !other) return 0;
    esTextLine* baseTarget = (m_wStyle & ES_SCRIPT_BASE) ? FirstLine(box(0)) : nullptr;
    esTextLine* supTarget = FirstLine(SupBox());
    esTextLine* subTarget = FirstLine(SubBox());
    // The two are equal when both are null, so there is no script line to merge into.
    if (supTarget == subTarget) return 0;
    if (other->isKindOf(esTmplSuper::ID()))
    {
        auto* super = static_cast<esTmplSuper*>(other);
        esTextLine* target = super->IsSup() ? supTarget : super->IsSub() ? subTarget : nullptr;
        if (target) target->AppendChar(super->GetChar(), super->GetFont());
        return 1;
    }
    if (!other->isKindOf(esTmplScript::ID())) return 0;
    auto* script = static_cast<esTmplScript*>(other);
    if (!script->GetBoxCount()) return 0;
    // Contents move only between matching parts, and the base only when both templates have one.
    // MoveContent leaves the lines of the other template empty; the object itself is not deleted
    // here.
    if (baseTarget && (script->GetStyle() & ES_SCRIPT_BASE)) MoveContent(FirstLine(script->box(0)), baseTarget);
    if (supTarget) MoveContent(FirstLine(script->SupBox()), supTarget);
    if (subTarget) MoveContent(FirstLine(script->SubBox()), subTarget);
    SetModifiedFlags(0);
    return 1;
}

// Builds attached scripts from up to two lines, taking their content over. With both, the
// superscript goes to box 0 and the subscript to box 1; a lone subscript goes to box 0, as n - 1
// is then 0.
void esTmplScript::CreateFromLines(esTextLine* supLine, esTextLine* subLine, esFontSheet* sheet)
{
    WORD kind = 0;
    if (supLine) kind |= ES_SCRIPT_SUP;
    if (subLine) kind |= ES_SCRIPT_SUB;
    // One box is made even when both lines are null; the style then has no script bit.
    const int n = std::max(1, (supLine ? 1 : 0) + (subLine ? 1 : 0));
    AddChild(n, 0);
    const struct
    {
        esTextLine* line;
        int box;
    } given[] = {{supLine, 0}, {subLine, n - 1}};
    for (const auto& g : given)
    {
        if (!g.line) continue;
        esTextLine* target = FirstLine(box(g.box));
        bool plain = false;
        for (int i = 0; i < g.line->length() && !plain; i++)
        {
            const WCHAR c = g.line->GetAt(i);
            // One ordinary character or object that is not a script is enough to move the whole
            // line as it is. A line of nothing but script objects is unwrapped below instead, so
            // that a superscript 2 arrives as the character 2.
            plain = c >= 32 || (c == ES_CHR_OBJECT && g.line->GetChrObj(i) && !IsScriptObject(g.line->GetChrObj(i)));
        }
        if (plain)
        {
            MoveContent(g.line, target);
            continue;
        }
        for (int i = 0; i < g.line->length(); i++)
        {
            esChrObj* obj = g.line->GetAt(i) == ES_CHR_OBJECT ? g.line->GetChrObj(i) : nullptr;
            if (!obj) continue;
            if (obj->isKindOf(esTmplSuper::ID()))
            {
                auto* super = static_cast<esTmplSuper*>(obj);
                target->AppendChar(super->GetChar(), super->GetFont());
            }
            else if (obj->isKindOf(esTmplScript::ID()))
                MoveContent(FirstLine(static_cast<esTmplScript*>(obj)->box(0)), target);
        }
    }
    // Written before SetChildSize, which reads it; n fills the count bits that AddChild has
    // already satisfied.
    m_wStyle = (WORD)(kind | n | ES_SCRIPT_BASE_OWN);
    SetFontIndexs(sheet);
    SetChildSize();
}
