// The fraction template: creation, the nesting test and layout of its four forms, the rule it
// draws, its stored form and its texts.
#include <algorithm>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/core/esobject.h"
#include "document/formula/esbezierbox.h"
#include "document/formula/estemplates.h"
#include "document/formula/estmpl_common.h"
#include "document/import/ndnode.h"
#include "document/style/esfont.h"
#include "document/style/esfontmetrics.h"
#include "document/style/esfontsheet.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"

namespace
{
// The fraction's box style words: plain, compact, and the other reduced forms.
const WORD kStylePlain = 16;
const WORD kStyleCompact = 20;
const WORD kStyleReduced = 0x8015;
// The style word of the boxes once layout has decided the fraction's size.
const WORD kStyleSmall = 5;
// The size ratio of the sheet's tables that reduces a fraction.
const int kReducedRatio = 5;
// The fraction bits of a formula-style change.
const UINT_PTR kFractionStyleBits = 0x30000000;
// The kind word the early files stored for a compact fraction without rule.
const WORD kOldCompactKind = 0x0030;
const WORD kCompactNoRuleKind = 0x0024;

// Level 0 reads the first ratio table and any other level the second. Without a sheet the ratio is
// 1, so the zoom multiplied by it stays as it is.
float ReducedRatio(const esFontSheet* sheet, int level)
{
    if (!sheet) return 1.0f;
    return level == 0 ? sheet->m_fRatiosA[kReducedRatio] : sheet->m_fRatiosB[kReducedRatio];
}

// An expression that is one number or name needs no parentheses of its own.
bool IsSingleOperand(const zwstr& s, int from, int to)
{
    // The range is half open, and an empty one is no operand, so a bare pair of parentheses is not
    // stripped in GetArithmeticType.
    if (from >= to) return false;
    for (int i = from; i < to; i++)
    {
        const WCHAR c = s[i];
        const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.';
        if (!alnum) return false;
    }
    return true;
}
} // namespace

const WCHAR esTmplFrac::classid_esTmplFrac[] = u"esTmplFrac";
ZOBJECT_IDENTITY(esTmplFrac, esTextItem)

// ---------------------------------------------------------------- script shifts

int CalcSubscriptShift(int h, int baseDescent, int scriptAscent)
{
    // The result is how far the script's baseline drops below the base's. The script's top may
    // rise at most a quarter of h above that baseline: with h = 100, a base descent of 20 and a
    // script ascent of 60, the plain drop is 15, and since 15 + 25 < 60 it becomes 35.
    const int v = std::max(esTmplPart(h, 0.15f), baseDescent - esTmplPart(h, 0.05f));
    const int quarter = esTmplPart(h, 0.25f);
    return v + quarter < scriptAscent ? scriptAscent - quarter : v;
}

// The script's lower edge stays at least 0.3 of h above the baseline, and offset is added to the
// raise; LayoutName passes the script's ascent there and so gets the height of the script's top.
// With h = 100, a base ascent of 80 and a script descent of 20, the raise is 45, but 20 > 45 - 30
// makes it 50.
int CalcSuperscriptShift(int h, int baseAscent, int offset, int scriptDescent)
{
    const int m = esTmplPart(h, 0.35f);
    const int v = std::max(m, baseAscent - m);
    const int t = esTmplPart(h, 0.3f);
    return scriptDescent > v - t ? t + offset + scriptDescent : v + offset;
}

// ---------------------------------------------------------------- creation

void esTmplFrac::CreateItem(DWORD kind, esFontSheet* sheet)
{
    AddChild(2, kStylePlain);
    // The kind has to be stored before SetChildSize, which picks the boxes' style word from
    // m_wStyle.
    m_wStyle = (WORD)kind;
    SetFontIndexs(sheet);
    SetChildSize();
}

int esTmplFrac::CreateForMSEQ(esEquBox* source, esFontSheet* sheet, DWORD)
{
    // A source without exactly two lines is refused before RemoveAllItems runs, so a refused call
    // leaves the template's old content alone.
    if (!source || source->GetLineCount() != 2) return 0;
    RemoveAllItems();
    AddChildrenFromBox(source, kStylePlain);
    m_wStyle = 0;
    SetFontIndexs(sheet);
    SetChildSize();
    return 1;
}

void esTmplFrac::SetChildSize()
{
    WORD style = kStylePlain;
    if (m_wStyle & ES_FRAC_COMPACT)
        style = kStyleCompact;
    else if (m_wStyle & 0x00F0)
        style = kStyleReduced;
    for (int i = 0; i < m_nBoxCount; i++) m_ppBoxes[i]->SetFlags(style);
}

// ---------------------------------------------------------------- layout

DWORD esTmplFrac::NestingFlags(const esFontSheet* sheet) const
{
    // Climbs from the fraction towards its paragraph. The result is 0 when no counting ancestor is
    // met, 0x001 when one is met but its option is off, and 0x101 as soon as one is found whose
    // option is set.
    const DWORD options = sheet ? sheet->m_dwFormulaOptions : 0;
    DWORD nesting = 0;
    for (const esObject* p = GetParent(); p; p = p->GetParent())
    {
        DWORD option = 0;
        switch (p->type())
        {
        case ES_TYPE_PARA: return nesting;
        case 17: option = ES_FOPT_FRAC_IN_FRAC; break;
        case 18: option = ES_FOPT_FRAC_IN_ROOT; break;
        case 16: option = ES_FOPT_FRAC_IN_BLANK; break;
        case ES_TYPE_EQLINE:
        {
            // An equation line counts only when it is one of several lines of its box.
            if (!p->isKindOf(esTextLine::ID())) continue;
            const esTextLine* line = static_cast<const esTextLine*>(p);
            // A continue inside the switch goes on with the loop, so a lone line is passed over
            // without setting 0x001; a break leads to the option test below.
            if (!line->m_pNext && !line->m_pPrev) continue;
            option = ES_FOPT_FRAC_IN_LINKED_LINE;
            break;
        }
        default: continue;
        }
        nesting |= 0x001;
        if (options & option) return nesting | 0x100;
    }
    return nesting;
}

void esTmplFrac::ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom)
{
    WORD kind = m_wStyle;
    DWORD nesting = 0;
    // A kind with an empty low byte has its size decided here; any other keeps its form and leaves
    // nesting at 0. A nonzero level counts as nested without the climb.
    if ((kind & 0x00FF) == 0)
    {
        nesting = level ? 0x101 : NestingFlags(sheet);
        if (nesting & 0x100)
            kind |= ES_FRAC_NESTED;
        else
            kind &= (WORD)~ES_FRAC_NESTED;
    }
    // The kind is compared before IsModified is asked, so an unmodified fraction is still laid out
    // again when its surroundings or the sheet's options have changed its size. The boxes'
    // contents are then marked too, as their sizes came from the old style word.
    if (kind != m_wStyle)
    {
        m_wStyle = kind;
        const WORD style = (kind & ES_FRAC_SMALL_MASK) ? kStyleSmall : 0;
        for (int i = 0; i < m_nBoxCount; i++)
        {
            m_ppBoxes[i]->SetFlags(style);
            m_ppBoxes[i]->SetModifiedFlagsDown();
        }
    }
    else if (!IsModified())
        return;

    esEquBox* num = box(0);
    esEquBox* den = box(1);
    m_nExtraMetric = 0;
    if (!num || !den)
    {
        // Only a template built by hand lacks a box: it takes no room.
        m_nAscent = m_nDescent = 0;
        m_abc = ABC{};
        m_nX1 = m_nY1 = m_nX2 = m_nY2 = 0;
        EraseModifyFlags(0);
        return;
    }
    num->Resize(gdc, sheet, level, zoom, 0);
    den->Resize(gdc, sheet, level, zoom, 0);

    int ascent = kTmplMissingAscent, descent = kTmplMissingHeight - kTmplMissingAscent;
    int fontHeight = kTmplMissingHeight;
    if (esFont* font = esTmplFont(sheet, m_wFont, zoom))
    {
        // Ascent and descent are taken at the full zoom, while fontHeight, which sets the gap and
        // the slash of the linear forms, follows the reduced zoom. A font found here implies a
        // sheet, so sheet is used without a test.
        sheet->GetMetrics()->GetAscDesc(font, ascent, descent);
        const float scale = (kind & ES_FRAC_SMALL_MASK) ? zoom * ReducedRatio(sheet, level) : zoom;
        fontHeight = sheet->GetFont(m_wFont, scale)->GetFontHeight();
    }
    if ((kind & ES_FRAC_FORM_MASK) == 0)
    {
        LayoutStacked(sheet, level, zoom, nesting, ascent + descent, descent);
        m_abc.abcC = (ascent + descent) / 10;
    }
    else
    {
        LayoutLinear(fontHeight, ascent, descent);
        m_abc.abcC = 0;
    }
    m_abc.abcA = 0;
    EraseModifyFlags(0);
}

void esTmplFrac::LayoutStacked(esFontSheet* sheet, int level, float zoom, DWORD nesting, int h, int fontDescent)
{
    esEquBox* num = box(0);
    esEquBox* den = box(1);
    const WORD kind = m_wStyle;
    const DWORD options = sheet ? sheet->m_dwFormulaOptions : 0;
    const int axis = esTmplPart(h, 0.3f);
    const int hn = num->Height(), hd = den->Height();
    int width = std::max(num->m_nWidth, den->m_nWidth);
    num->m_nY = 0;
    if (kind & ES_FRAC_COMPACT)
    {
        int g = esTmplPart(h, 0.1f);
        if (kind & ES_FRAC_NO_RULE) g /= 2;
        // With h = 100 and two boxes 40 high, g is 10, the rule lies at 50, the ascent is 80 and
        // the descent 50 + 10 + 40 - 80 = 20, so both add up to the full height of 100.
        const int t = hn + g;
        m_nAscent = t + axis;
        m_nDescent = t + g + hd - m_nAscent;
        den->m_nY = t + g;
        m_nY1 = m_nY2 = t;
        width += level == 0 ? 2 * g : g;
        num->m_nX = den->m_nX = g;
        m_nX1 = g;
        m_nX2 = width - g;
        m_abc.abcB = (UINT)width;
        return;
    }
    int above, below, side;
    if (kind & ES_FRAC_SMALL_MASK)
    {
        above = esTmplPart(h, 0.1f);
        below = (options & ES_FOPT_FRAC_WIDE_GAP) ? esTmplPart(h, 0.15f) : esTmplPart(h, 0.12f);
        side = esTmplPart(h, 0.15f);
    }
    else
    {
        side = esTmplPart(h, 0.2f);
        above = esTmplPart(h, 0.12f);
        below = (options & ES_FOPT_FRAC_WIDE_GAP) ? side : above;
        // A numerator line that reaches less far down than the font still keeps the font's depth
        // above the rule.
        esTextLine* last = num->GetLast();
        if (last && last->isKindOf(esEQLine::ID()))
            above = std::max(above, fontDescent - static_cast<esEQLine*>(last)->m_nDescent);
        below = std::max(below, den->GetTopLeading(sheet, level, zoom, 8));
    }
    const int s = hn + above;
    m_nY1 = m_nY2 = s;
    m_nAscent = s + axis;
    m_nDescent = s + below + hd - m_nAscent;
    den->m_nY = s + below;
    const int q = side / 4;
    // The boxes move apart by a quarter of side after the ascent and descent are set, so they
    // reach q beyond both without making the item taller.
    if (nesting == 0)
    {
        num->m_nY -= q;
        den->m_nY += q;
    }
    // The minimum width is five sides. With side = 20 and boxes 30 and 24 wide the width is 60 +
    // 40 = 100, the boxes start at 35 and 38, and the rule runs from 5 to 95.
    width = std::max(width, 3 * side) + 2 * side;
    num->m_nX = (width - num->m_nWidth) / 2;
    den->m_nX = (width - den->m_nWidth) / 2;
    m_nX1 = q;
    m_nX2 = width - q;
    m_abc.abcB = (UINT)width;
}

void esTmplFrac::LayoutLinear(int fh, int fontAscent, int fontDescent)
{
    esEquBox* num = box(0);
    esEquBox* den = box(1);
    const int form = m_wStyle & ES_FRAC_FORM_MASK;
    const int gap = fh / 4;
    const int width = gap + num->m_nWidth + den->m_nWidth;
    num->m_nX = 0;
    den->m_nX = width - den->m_nWidth;
    if (form == 1)
    {
        const int f = fh / 5;
        // The numerator rises and the denominator sinks by a fifth of fh. With fh = 100 and both
        // boxes 80 up and 20 down, the ascent is 100, the descent 40, and the boxes' tops lie at 0
        // and 40.
        m_nAscent = std::max(num->m_nAscent + f, den->m_nAscent - f);
        m_nDescent = std::max(num->m_nDescent - f, den->m_nDescent + f);
        num->m_nY = m_nAscent - num->m_nAscent - f;
        den->m_nY = m_nAscent - den->m_nAscent + f;
    }
    else
    {
        m_nAscent = std::max({num->m_nAscent, den->m_nAscent, fontAscent});
        m_nDescent = std::max({num->m_nDescent, den->m_nDescent, fontDescent});
        num->m_nY = m_nAscent - num->m_nAscent;
        den->m_nY = m_nAscent - den->m_nAscent;
    }
    if (form == 3)
    {
        m_nX1 = m_nX2 = num->m_nWidth + gap / 2;
        m_nY1 = 0;
        // The upright rule stops half a gap above the bottom, but reaches at least the font's
        // descent: with a descent of 40, a gap of 25 and a font descent of 20 it ends 28 below the
        // baseline.
        m_nY2 = m_nAscent + std::max(m_nDescent - gap / 2, fontDescent);
    }
    else
    {
        // The slash leans through the middle of the gap, centred a little above the axis;
        // the skewed form leans it further.
        const int m = (num->m_nWidth + den->m_nX) / 2;
        const int yb = m_nAscent - 3 * fh / 10;
        const int h = fh / 2;
        const int lean = form == 1 ? h / 2 : h / 3;
        m_nX1 = m + lean;
        m_nY1 = yb - h;
        m_nX2 = m - lean;
        m_nY2 = yb + h;
    }
    m_abc.abcB = (UINT)width;
}

void esTmplFrac::ResetExtraFactor(eg_gui::GDC*, esFontSheet* sheet, int level, float zoom)
{
    if (m_wStyle & ES_FRAC_NO_RULE) return;
    const float scale = (m_wStyle & ES_FRAC_SMALL_MASK) ? zoom * ReducedRatio(sheet, level) : zoom;
    delete m_pBezierBox;
    m_pBezierBox = new esBezierBox();
    m_pBezierBox->AddLineItem(esTmplFont(sheet, m_wFont, scale), m_nX1, m_nY1, m_nX2, m_nY2);
}

// ---------------------------------------------------------------- messages, storage, texts

int esTmplFrac::CheckDynamicChange()
{
    esTextItem::CheckDynamicChange();
    SetModifiedFlags(0);
    return 1;
}

int esTmplFrac::OnMessage(esMessage* msg, DWORD pass)
{
    // Only kinds whose size the layout decides react to the fraction bits here; the message goes
    // on to the base class either way.
    if (msg && msg->GetCode() == kTmplMsgFormulaStyle && (msg->GetFirst() & kFractionStyleBits) && (m_wStyle & 0x00FF) == 0)
        SetModifiedFlags(0);
    return esTextItem::OnMessage(msg, pass);
}

void esTmplFrac::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esTextItem::Serialize(ar, sheet, flags);
    if (ar.IsStoring()) return;
    ThrowOnDamagedBoxes(m_nBoxCount != 2);
    if (m_wStyle == kOldCompactKind) m_wStyle = kCompactNoRuleKind;
    // The nested bit is a result of the layout and depends on the surroundings. It is cleared on
    // loading and the boxes return to the kind's own style word, so the next layout decides it
    // anew.
    if (m_wStyle & ES_FRAC_NESTED)
    {
        m_wStyle &= (WORD)~ES_FRAC_NESTED;
        SetChildSize();
    }
}

ndNode* esTmplFrac::MakeEml(ndBuff* buff, DWORD flags)
{
    return MakeEmlNode(buff, u"\\frac", flags, 0);
}

void esTmplFrac::GetText(zArchive& ar)
{
    for (int i = 0; i < 2; i++)
    {
        if (i) ar.WriteChar((WCHAR)'/');
        ar.WriteChar((WCHAR)'(');
        if (esEquBox* b = box(i)) b->GetText(ar);
        ar.WriteChar((WCHAR)')');
    }
}

int esTmplFrac::GetArithmeticType(zwstr& out) const
{
    if (m_nBoxCount != 2) return 0;
    out.Append((WCHAR)'(');
    for (int i = 0; i < 2; i++)
    {
        if (i) out.Append((WCHAR)'/');
        zwstr part;
        if (!m_ppBoxes[i]->GetArithmeticType(part, 1))
        {
            // On failure the part's text so far is kept and the outer parenthesis stays open, so
            // the caller has to look at the result before using out.
            out.Append(part.GetString(), (unsigned)part.GetLength());
            return 0;
        }
        const int n = part.GetLength();
        // A part such as (12) loses its parentheses, while (a+b) keeps them. A numerator (1/2)
        // over 3 thus gives ((1/2)/3).
        if (n >= 2 && part[0] == '(' && part[n - 1] == ')' && IsSingleOperand(part, 1, n - 1))
            out.Append(part.GetString() + 1, (unsigned)(n - 2));
        else
            out.Append(part.GetString(), (unsigned)n);
    }
    out.Append((WCHAR)')');
    return 1;
}
