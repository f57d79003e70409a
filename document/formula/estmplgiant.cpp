// The big-operator template: sums, products, integrals, big unions and intersections from the
// extra face with their limits and operand; its layout, glyph, texts, stored form and the
// corrections after import.
#include <algorithm>
#include <cmath>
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
#include "document/style/esstylesheet.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"
#include "gdiplus_matrix.h"

namespace
{
const UINT_PTR kGiantSheetSizedBits = 0x1010000;
const UINT_PTR kGiantPlainBits = 0x20000;
const DWORD kGiantOldVersion = 0x0109072A;
// The formula option that picks the first factors and the upright integrals.
const DWORD kGiantOption = 0x0100;
// The first glyph that has an upright form, and how far below it lies.
const WORD kGiantFirstIntegralGlyph = 0xF0B6;
const WORD kGiantUprightShift = 0x70;
// Ratios of the size table: the sheet-sized and ordinary operator sizes, and the limits' size.
const int kGiantRatioSheetSized = 0;
const int kGiantRatioOperator = 1;
const int kGiantRatioLimit = 4;
// Script objects after which no gap opens: the super character and the script template.
const WORD kGiantSuperCharType = 33;
const WORD kGiantScriptType = 22;
// The largest size factor taken: sixteen times the font height is far beyond any formula's.
const float kGiantMaxSize = 16.0f;

// The kind's top digit picks the row: text character, glyph of the extra face, then width, slant
// and tuck as parts of the glyph height, and the markup tag. In each pair the first factor holds
// when kGiantOption is set, the second when it is not. Rows without a tag produce no markup.
const esGiantOperator kGiantOperators[16] = {
    {0x2211, 0xF0B1, {0.97f, 0.97f}, {0, 0}, {0, 0}, u"\\sum"},
    {0x222B, 0xF0B6, {0.33f, 0.26f}, {0.14f, 0.06f}, {0.18f, 0.05f}, u"\\int"},
    {0x222C, 0xF0B7, {0.46f, 0.375f}, {0.14f, 0.06f}, {0.18f, 0.05f}, u"\\iint"},
    {0x222D, 0xF0B8, {0.59f, 0.445f}, {0.14f, 0.06f}, {0.18f, 0.05f}, u"\\iiint"},
    {0x222E, 0xF0B9, {0.33f, 0.26f}, {0.14f, 0.06f}, {0.18f, 0.05f}, u"\\oint"},
    {0x222F, 0xF0BA, {0.46f, 0.375f}, {0.14f, 0.06f}, {0.18f, 0.05f}, u"\\oiint"},
    {0x2230, 0xF0BB, {0.59f, 0.445f}, {0.14f, 0.06f}, {0.18f, 0.05f}, u"\\oiiint"},
    {0x2232, 0xF0BC, {0.35f, 0.32f}, {0.14f, 0.06f}, {0.18f, 0.05f}, u"\\ointclockwise"},
    {0x2233, 0xF0BD, {0.35f, 0.32f}, {0.14f, 0.06f}, {0.18f, 0.05f}, u"\\ointctrclockwise"},
    {0x220F, 0xF0B2, {0.85f, 0.85f}, {0, 0}, {0, 0}, u"\\prod"},
    {0x2210, 0xF0B3, {0.85f, 0.85f}, {0, 0}, {0, 0}, u"\\coprod"},
    {0x222A, 0xF0B4, {0.73f, 0.73f}, {0, 0}, {0, 0}, u"\\bigcup"},
    {0x2229, 0xF0B5, {0.73f, 0.73f}, {0, 0}, {0, 0}, u"\\bigcap"},
    {0x222B, 0xF0B1, {0.97f, 0.97f}, {0, 0}, {0, 0}, nullptr},
    {0x222B, 0xF0BE, {0.85f, 0.85f}, {0, 0}, {0, 0}, nullptr},
    {0x222B, 0xF0BE, {0.85f, 0.85f}, {0, 0}, {0, 0}, nullptr},
};

float GiantRatio(const esFontSheet* sheet, int level, int i)
{
    if (!sheet) return 1.0f;
    return level == 0 ? sheet->m_fRatiosA[i] : sheet->m_fRatiosB[i];
}

// The box's only line; null for an empty box or one of several lines.
esTextLine* GiantOnlyLine(const esEquBox* b)
{
    esTextLine* line = b ? b->GetFirst() : nullptr;
    return line && !line->m_pNext ? line : nullptr;
}

// A superscript-only or subscript-only script object opens the line.
bool StartsWithScript(const esEquBox* operand)
{
    const esTextLine* line = operand ? operand->GetFirst() : nullptr;
    if (!line || line->length() < 1 || line->GetAt(0) != ES_CHR_OBJECT) return false;
    const esChrObj* obj = line->GetChrObj(0);
    if (!obj || (!obj->Is(kGiantSuperCharType, kGiantScriptType))) return false;
    const auto* script = dynamic_cast<const esCharEx*>(obj);
    if (!script) return false;
    // The count bits are masked off first, so the number of boxes does not matter; a script object
    // with other kind bits gets the usual gap.
    const WORD kind = script->GetStyle() & ~ES_SCRIPT_COUNT_MASK;
    return kind == 0x40 || kind == 0x80 || kind == 0xC0;
}
} // namespace

const WCHAR esTmplGiant::classid_esTmplGiant[] = u"esTmplGiant";
ZOBJECT_IDENTITY(esTmplGiant, esTextItem)

const esGiantOperator& esTmplGiant::GetOperator(int op)
{
    return kGiantOperators[op & 0x0F];
}

WORD esTmplGiant::GetGlyph(WORD kind, DWORD options)
{
    WORD glyph = GetOperator(kind >> 12).glyph;
    // With the option set, a sheet-sized integral such as 0xF0B6 becomes 0xF046; glyphs below
    // 0xF0B6, the sum's among them, stay as they are.
    if ((kind & ES_GIANT_SHEET_SIZED) && (options & kGiantOption) && glyph >= kGiantFirstIntegralGlyph)
        glyph = (WORD)(glyph - kGiantUprightShift);
    return glyph;
}

float esTmplGiant::SaneSize(float size)
{
    // NaN would pass through clamp, as its comparisons are all false, and later reach a conversion
    // to int.
    if (std::isnan(size)) return 1.0f;
    return std::clamp(size, 0.0f, kGiantMaxSize);
}

int esTmplGiant::NamedBoxes(WORD kind)
{
    // A limit counts once whether it is centred, at the side or both. The sum is the least number
    // of boxes Serialize accepts for the kind.
    return ((kind & (ES_GIANT_UPPER | ES_GIANT_SIDE_UPPER)) ? 1 : 0) +
           ((kind & (ES_GIANT_LOWER | ES_GIANT_SIDE_LOWER)) ? 1 : 0) + ((kind & ES_GIANT_OPERAND) ? 1 : 0);
}

void esTmplGiant::GetGlyphMetrics(const esFont* font, int ascent, DWORD options, int& ga, int& gd, int& gw,
                                  int& c, int& t) const
{
    const esGiantOperator& op = GetOperator(m_wStyle >> 12);
    const int on = (options & kGiantOption) ? 0 : 1;
    const int f = font ? font->GetFontHeight() : kTmplMissingHeight;
    const int g = (int)((float)f * m_fSize);
    // The extra height is shared equally above and below the text: with f = 100, an ascent of 80
    // and a size of 1.5, g is 150, ga 105 and gd 45.
    ga = (g - f) / 2 + ascent;
    gd = g - ga;
    gw = esTmplPart(g, op.width[on]);
    c = esTmplPart(g, op.slant[on]);
    t = esTmplPart(g, op.tuck[on]);
    if ((m_wStyle & ES_GIANT_SHEET_SIZED) && (options & kGiantOption)) gw += esTmplPart(g, 0.1f);
    // The font's matrix can stretch characters sideways; its first element is the horizontal scale
    // and is applied to the glyph's width alone.
    if (font)
        if (const Gdiplus::Matrix* m = const_cast<esFont*>(font)->GetMatrix())
        {
            float e[6];
            m->GetElements(e);
            gw = (int)((float)gw * e[0]);
        }
}

// ---------------------------------------------------------------- creation

int esTmplGiant::CreateForMSEQ(esEquBox* source, esFontSheet* sheet, DWORD options)
{
    if (!source || source->GetLineCount() != 3) return 0;
    static const WORD kKinds[] = {0x10C0, 0x0080, 0x9080, 0xB080, 0xC080, 0x20C0,
                                  0x30C0, 0x40C0, 0x50C0, 0x60C0, 0x70C0, 0x80C0};
    const WORD select = (WORD)options;
    // The table's kinds have a count of 0; the count and the limit bits are added below from the
    // lines actually taken. A selector of 12 or more falls back to the first kind.
    WORD kind = select < 12 ? kKinds[select] : kKinds[0];
    esTextLine* lines[3];
    // The links are read before any line is detached, because detaching takes the line out of the
    // chain.
    lines[0] = source->GetFirst();
    lines[1] = lines[0]->m_pNext;
    lines[2] = lines[1]->m_pNext;
    const bool side = (options & 0x10000) != 0;
    RemoveAllItems();
    std::vector<esTextLine*> taken;
    // The lines are upper limit, lower limit and operand, in that order. An empty limit line is
    // left in the source and sets no bit; the operand line is taken even when empty.
    if (lines[0]->length() > 0)
    {
        kind |= side ? ES_GIANT_SIDE_UPPER : ES_GIANT_UPPER;
        taken.push_back(lines[0]);
    }
    if (lines[1]->length() > 0)
    {
        kind |= side ? ES_GIANT_SIDE_LOWER : ES_GIANT_LOWER;
        taken.push_back(lines[1]);
    }
    taken.push_back(lines[2]);
    m_wStyle = (WORD)(kind + taken.size());
    AddChild((int)taken.size(), 16);
    for (size_t i = 0; i < taken.size(); i++)
    {
        source->DetachLines(taken[i], taken[i]);
        esEquBox* b = box((int)i);
        b->RemoveAllItems();
        b->Append(taken[i]);
    }
    SetFontIndexs(sheet);
    SetChildSize();
    return 1;
}

// ---------------------------------------------------------------- layout

void esTmplGiant::ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom)
{
    if (!IsModified()) return;
    // The size comes from the sheet anew at each layout that runs, so a change of the sheet's
    // ratios takes effect as soon as the template is marked modified.
    m_fSize = SaneSize(
        GiantRatio(sheet, level, (m_wStyle & ES_GIANT_SHEET_SIZED) ? kGiantRatioSheetSized : kGiantRatioOperator));
    LayoutOperator(gdc, sheet, level, zoom);
}

void esTmplGiant::LayoutOperator(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom)
{
    const float r4 = GiantRatio(sheet, level, kGiantRatioLimit);
    for (int i = 0; i < m_nBoxCount; i++) m_ppBoxes[i]->Resize(gdc, sheet, level, zoom, 0);
    int asc = kTmplMissingAscent, desc = kTmplMissingHeight - kTmplMissingAscent;
    esFont* font = esTmplFont(sheet, m_wFont, zoom);
    if (font) sheet->GetMetrics()->GetAscDesc(font, asc, desc);
    const int h = asc + desc;
    const DWORD options = sheet ? sheet->m_dwFormulaOptions : 0;
    int ga = 0, gd = 0, gw = 0, c = 0, t = 0;
    GetGlyphMetrics(font, asc, options, ga, gd, gw, c, t);
    m_nAscent = ga;
    m_nDescent = gd;
    m_nExtraMetric = t;

    const int n = m_nBoxCount;
    const bool hasOperand = (m_wStyle & ES_GIANT_OPERAND) && n > 0;
    esEquBox* operand = hasOperand ? box(n - 1) : nullptr;
    esEquBox* upper = (m_wStyle & (ES_GIANT_UPPER | ES_GIANT_SIDE_UPPER)) ? box(0) : nullptr;
    esEquBox* lower = nullptr;
    // The boxes stand in the order upper, lower, operand, so the lower limit is next to last with
    // an operand and last without one. When two roles land on the same box, the limit gives way.
    if (m_wStyle & (ES_GIANT_LOWER | ES_GIANT_SIDE_LOWER)) lower = box(hasOperand ? n - 2 : n - 1);
    if (upper && (upper == lower || upper == operand)) upper = nullptr;
    if (lower && lower == operand) lower = nullptr;

    // left and right are the room beside the glyph; u is how far the upper limit's baseline lies
    // above the operator's, v how far the lower one's lies below it.
    int left = 0, right = 0, wg = gw, u = 0, v = 0;
    const int oa = operand ? operand->m_nAscent : 0, od = operand ? operand->m_nDescent : 0;
    const int ow = operand ? operand->m_nWidth : 0;
    if (upper)
    {
        if (m_wStyle & ES_GIANT_UPPER)
        {
            const int b = (upper->m_nWidth - gw) / 2;
            left = std::max(left, b - c);
            wg = std::max(wg, b + c);
            u = ga + upper->m_nDescent + esTmplPart(h, 0.1f);
        }
        else
        {
            right = std::max(right, upper->m_nWidth);
            const int k = esTmplPart(h, 0.3f);
            int y = esTmplPart(asc, 0.4f);
            if (m_wStyle & ES_GIANT_SHEET_SIZED)
                y = std::min(y, std::max(upper->Height(), esTmplPart(h, r4) / 2));
            else
                y = std::min(y, upper->m_nAscent);
            // The limit hangs y below the glyph's top unless its lower edge would come nearer than
            // k to the baseline. With ga = 100, k = 30 and y = 32 a descent of 10 gives u = 68,
            // while a descent of 45 gives 75, its edge then lying at 30.
            u = y + upper->m_nDescent < ga - k ? ga - y : k + upper->m_nDescent;
        }
    }
    if (lower)
    {
        if (m_wStyle & ES_GIANT_LOWER)
        {
            const int b = (lower->m_nWidth - gw) / 2 + c;
            left = std::max(left, b);
            right = std::max(right, b);
            v = gd + lower->m_nAscent + esTmplPart(h, 0.15f);
        }
        else
        {
            right = std::max(right, lower->m_nWidth - t);
            const int k = esTmplPart(h, 0.3f);
            // A low limit ends level with the glyph's bottom; one of height gd + k or more has its
            // top edge k above the baseline and grows downwards.
            v = lower->Height() < gd + k ? gd - lower->m_nDescent : lower->m_nAscent - k;
        }
    }
    const int op = m_wStyle >> 12;
    int p = 0;
    if (operand)
    {
        // With h = 100 the gap before the operand is 5 when a limit takes room on the right, 10
        // for rows from 4 on without one, and 0 for the rows below 4.
        if (right > 0 || op >= 4) p = right > 0 ? h / 20 : h / 10;
        if (right == 0 && StartsWithScript(operand)) p = 0;
    }
    if ((op >= 4 && op <= 8) || op == 0xB || op == 0xC) left = std::max(left, h / 10);
    const int width = left + wg + right + p + ow;
    m_abc.abcA = m_abc.abcC = 0;
    m_abc.abcB = (UINT)std::max(width, 0);
    if (operand) operand->m_nX = width - ow;
    // The limits follow the glyph's slant: a centred upper limit moves right by c and a centred
    // lower one left by c.
    if (upper)
        upper->m_nX = (m_wStyle & ES_GIANT_UPPER) ? wg / 2 + left + c - upper->m_nWidth / 2 : left + wg;
    if (lower)
        lower->m_nX = (m_wStyle & ES_GIANT_LOWER) ? wg / 2 + left - c - lower->m_nWidth / 2 : left + wg - t;
    // Ascent and descent must be final before the boxes are placed, since m_nY counts from the
    // item's top.
    m_nAscent = std::max(m_nAscent, oa);
    if (upper) m_nAscent = std::max(m_nAscent, u + upper->m_nAscent);
    m_nDescent = std::max(m_nDescent, od);
    if (lower) m_nDescent = std::max(m_nDescent, v + lower->m_nDescent);
    if (upper) upper->m_nY = m_nAscent - u - upper->m_nAscent;
    if (lower) lower->m_nY = m_nAscent + v - lower->m_nAscent;
    if (operand) operand->m_nY = m_nAscent - oa;
    const int top = m_nAscent - ga;
    // This rectangle covers the glyph without its limits; ResetExtraFactor fits the character into
    // it and GetObjSize measures it, so both need a finished layout.
    m_rcGlyph = zRect(left, top, left + gw, top + ga + gd);
    EraseModifyFlags(0);
}

void esTmplGiant::ResetExtraFactor(eg_gui::GDC* gdc, esFontSheet* sheet, int, float zoom)
{
    esExtraMaker maker(gdc, esTmplFont(sheet, m_wFont, zoom));
    maker.AddCharScaled(m_rcGlyph.left, m_rcGlyph.top, m_rcGlyph.right, m_rcGlyph.bottom,
                        GetGlyph(m_wStyle, sheet ? sheet->m_dwFormulaOptions : 0));
    delete m_pBezierBox;
    m_pBezierBox = maker.DetachBezierBox(1);
}

int esTmplGiant::GetObjSize(esCharEx* asker)
{
    if ((m_wStyle & ES_GIANT_OPERAND) && m_nBoxCount) return AskerTakesBoxHeight(asker, box(m_nBoxCount - 1));
    // Without an operand the asker gets the glyph's own size, limits left out. With an ascent of
    // 130 and a glyph from 20 to 170, that is 110 up and 40 down.
    asker->m_nAscent = m_nAscent - m_rcGlyph.top;
    asker->m_nDescent = m_rcGlyph.Height() - asker->m_nAscent;
    return 0;
}

// ---------------------------------------------------------------- texts, messages, storage

namespace
{
// "^", "%" or "_" for the limits the kind names, side limits before centred ones; 0 for none.
WCHAR LimitMark(WORD kind)
{
    WORD up = ES_GIANT_UPPER, down = ES_GIANT_LOWER;
    if (kind & ES_GIANT_SIDE)
    {
        up = ES_GIANT_SIDE_UPPER;
        down = ES_GIANT_SIDE_LOWER;
    }
    const bool u = (kind & up) != 0, d = (kind & down) != 0;
    return u && d ? u'%' : u ? u'^' : d ? u'_' : 0;
}
} // namespace

ndNode* esTmplGiant::MakeEml(ndBuff* buff, DWORD flags)
{
    const int op = m_wStyle >> 12;
    const WCHAR* text = GetOperator(op).tag;
    if (!text || !buff) return nullptr;
    std::u16string tag = text;
    if (const WCHAR mark = LimitMark(m_wStyle)) tag += mark;
    ndNode* node = MakeEmlNode(buff, tag.c_str(), flags, 0);
    if (!node) return nullptr;
    // Rows 1 to 8, the integrals, get a mark for centred limits and the other rows one for side
    // limits; the opposite placement stays unmarked.
    if ((m_wStyle & ES_GIANT_SIDE) && (op == 0 || op >= 9))
        node->AddPrm(buff->GetSheet(), u"*pos", u'R');
    else if (!(m_wStyle & ES_GIANT_SIDE) && (m_wStyle & ES_GIANT_CENTRED) && op >= 1 && op <= 8)
        node->AddPrm(buff->GetSheet(), u"*pos", u'U');
    return node;
}

void esTmplGiant::GetText(zArchive& ar)
{
    ar.WriteChar(GetOperator(m_wStyle >> 12).text);
    esTextItem::GetText(ar);
}

int esTmplGiant::OnMessage(esMessage* msg, DWORD pass)
{
    if (msg && msg->GetCode() == kTmplMsgFormulaStyle)
    {
        // Sheet-sized and plain operators take their size from different ratios of the sheet, so
        // each kind reacts to its own bits.
        const UINT_PTR bits = (m_wStyle & ES_GIANT_SHEET_SIZED) ? kGiantSheetSizedBits : kGiantPlainBits;
        if (msg->GetFirst() & bits) SetModifiedFlags(0);
    }
    return esTextItem::OnMessage(msg, pass);
}

void esTmplGiant::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esTextItem::Serialize(ar, sheet, flags);
    if (ar.IsStoring()) return;
    // The layout finds boxes by position, so the count in the kind must match the boxes and be
    // large enough for the limits and operand it names.
    ThrowOnDamagedBoxes(m_nBoxCount != (m_wStyle & ES_GIANT_COUNT_MASK) || m_nBoxCount < NamedBoxes(m_wStyle));
    if (sheet && sheet->version() <= kGiantOldVersion) SetChildSize();
}

esTextLine* esTmplGiant::Correction(esStyleSheet* sheet, DWORD flags)
{
    if (esTextLine* replaced = esTextItem::Correction(sheet, flags)) return replaced;
    if (flags) return nullptr;
    if ((m_wStyle == 0xC081 || m_wStyle == 0xB081) && m_nBoxCount == 1)
    {
        esEquBox* operand = box(0);
        esTextLine* line = GiantOnlyLine(operand);
        if (!line) return nullptr;
        // The line is detached first, so it no longer belongs to the operand box when it is handed
        // to the caller.
        operand->DetachLines(line, line);
        // A lone union or intersection is its own character, as the table has it.
        const WCHAR ch = GetOperator(m_wStyle >> 12).text;
        const WORD font = m_wFont;
        line->InsertChar_Sub(0, &ch, &font, 1);
        return line;
    }
    // At least one other box remains after this step; a lone operand box is kept even when its
    // line is empty.
    if ((m_wStyle & ES_GIANT_OPERAND) && m_nBoxCount >= 2)
    {
        esEquBox* operand = box(m_nBoxCount - 1);
        esTextLine* line = GiantOnlyLine(operand);
        if (line && line->length() == 0)
        {
            delete operand;
            m_ppBoxes[m_nBoxCount - 1] = nullptr;
            m_nBoxCount--;
            // Count and operand bit change together with the box, because Serialize compares the
            // count with the boxes and the layout takes the last box for the operand while the bit
            // is set. A count of 3 becomes 2.
            m_wStyle = (WORD)(((m_wStyle & ~ES_GIANT_COUNT_MASK) | m_nBoxCount) & ~ES_GIANT_OPERAND);
            SetModifiedFlags(0);
        }
    }
    return nullptr;
}
