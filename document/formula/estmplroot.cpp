// The radical template: its layout around the radicand and the index, the sign it draws as two
// polylines, its texts and EML, the EQ field's radical and the square root an empty index
// leaves.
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
#include "document/style/esfontsheet.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"

namespace
{
// A square root has one box, the radicand. An indexed root has two, the index at 0 and the
// radicand at 1, so Last() finds the radicand in both.
const WORD kRootSquare = 0x0301;
const WORD kRootIndexed = 0x0302;
const WORD kRootPlainBox = 16;
const UINT_PTR kRootStyleBit = 0x02000000;
// The sheet option that hangs the index from the sign's top.
const DWORD kRootIndexAtTop = 0x0400;

// A missing box, a box without lines and a box with one line of length 0 count as empty; two empty
// lines do not.
bool RootIsEmptyBox(const esEquBox* b)
{
    const esTextLine* first = b ? b->GetFirst() : nullptr;
    return !first || (!first->m_pNext && first->length() == 0);
}

// The crossing of the infinite lines a-b and c-d, rounded half away from zero; 0 for parallel
// lines.
int RootCrossLines(POINT a, POINT b, POINT c, POINT d, POINT& p)
{
    const double r1x = (double)b.x - a.x, r1y = (double)b.y - a.y;
    const double r2x = (double)d.x - c.x, r2y = (double)d.y - c.y;
    // The denominator is the cross product of the two directions and is zero for parallel lines or
    // coinciding points; p is then left untouched. For (0,0)-(10,10) and (0,10)-(10,0) it is -200,
    // t is 0.5 and the crossing is (5,5).
    const double den = r1x * r2y - r1y * r2x;
    if (den == 0) return 0;
    const double t = (((double)c.x - a.x) * r2y - ((double)c.y - a.y) * r2x) / den;
    p.x = (LONG)std::lround(a.x + t * r1x);
    p.y = (LONG)std::lround(a.y + t * r1y);
    return 1;
}
} // namespace

int esTmplRoot::CreateForMSEQ(esEquBox* source, esFontSheet* sheet, DWORD)
{
    if (!source) return 0;
    esTextLine* first = source->GetFirst();
    // Exactly two lines with the first one empty mean a root without an index, so the empty line
    // is detached, then deleted, and a square root remains.
    if (first && first->m_pNext && !first->m_pNext->m_pNext && first->length() == 0)
    {
        source->DetachLines(first, first);
        delete first;
    }
    const UINT lines = source->GetLineCount();
    // Tested before RemoveAllItems, so a refused source leaves the template's present boxes alone.
    if (lines != 1 && lines != 2) return 0;
    RemoveAllItems();
    AddChildrenFromBox(source, kRootPlainBox);
    m_wStyle = m_nBoxCount == 2 ? kRootIndexed : kRootSquare;
    SetFontIndexs(sheet);
    SetChildSize();
    return 1;
}

// ---------------------------------------------------------------- layout

void esTmplRoot::ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom)
{
    if (!IsModified()) return;
    esEquBox* r = Last();
    esEquBox* index = m_nBoxCount == 2 ? box(0) : nullptr;
    m_nSignWidth = m_nSignHeight = m_nSignX = m_nSignY = 0;
    if (!r)
    {
        // Only a template built by hand lacks its boxes: it takes no room.
        m_nAscent = m_nDescent = 0;
        m_nExtraMetric = 0;
        m_abc = ABC{};
        EraseModifyFlags(0);
        return;
    }
    for (int i = 0; i < m_nBoxCount; i++)
        box(i)->Resize(gdc, sheet, level, zoom, 0);
    const esFont* font = esTmplFont(sheet, m_wFont, zoom);
    const int fh = font ? font->GetFontHeight() : kTmplMissingHeight;
    const int g = fh / 20;
    m_nExtraMetric = g;
    const int tl = r->GetTopLeading(sheet, level, zoom, 8);
    int ascent = r->m_nAscent + tl;
    int descent = r->m_nDescent;
    const int h = ascent + descent;
    // The minimum of 0.28 font heights keeps some bar over a very narrow or empty radicand.
    const int w = std::max((int)(0.28f * (float)fh), r->m_nWidth);
    // This amounts to half the font height plus a fifth of the radicand's height: for fh = 100 and
    // h = 150 it is 80. The test on fh prevents a division by zero.
    int sw = fh > 0 ? (int)((float)fh * ((float)h / (5.0f * (float)fh) + 0.5f)) : 0;
    m_nSignHeight = h;
    int width;
    if (!index)
        width = w + sw + 2 * g;
    else
    {
        const int rh = r->Height();
        const int lift = sw ? (int)((double)fh * ((double)(rh + 2 * g) / (double)sw) / 15.0) : 0;
        // v is the ascent the index needs. With fh = 100, g = 5, sw = 80, a radicand 140 high with
        // descent 30 and an index 90 high, v = 45 + 12 - 30 + 12 + 90 = 129; an ascent of 120
        // grows to that and the sign starts 9 lower.
        const int v = (int)(0.3 * (double)(rh + 2 * g)) + lift - r->m_nDescent + fh / 8 + index->Height();
        if (ascent < v)
        {
            m_nSignY = v - ascent;
            ascent = v;
            m_nSignHeight = ascent + descent;
        }
        int o;
        if (sheet && (sheet->m_dwFormulaOptions & kRootIndexAtTop))
        {
            index->m_nY = 0;
            o = sw * 8 / 10;
        }
        else
        {
            // The index's lower edge is put at eleven twentieths of the sign's height.
            index->m_nY = m_nSignHeight * 11 / 20 - index->Height();
            o = sw * 6 / 10;
        }
        sw += g;
        // o is where the index's right edge belongs on the sign. With sw = 80 and o = 48, an index
        // 30 wide starts at 18, while one 70 wide starts at 0 and widens the template by the 22
        // left over.
        if (index->m_nWidth > o)
        {
            width = sw + w + (index->m_nWidth - o) + 2 * g;
            index->m_nX = 0;
        }
        else
        {
            width = sw + w + 2 * g;
            index->m_nX = o - index->m_nWidth;
        }
    }
    const esObject* parent = GetParent();
    if (!parent || parent->type() != ES_TYPE_EQLINE) descent = std::max(descent, fh / 5);
    m_nSignWidth = sw;
    m_abc.abcA = m_abc.abcC = 0;
    m_abc.abcB = (UINT)width;
    // Positions are worked out from the right end backwards, so the overhang of a wide index ends
    // up left of the sign.
    r->m_nX = width - r->m_nWidth - g;
    r->m_nY = ascent - r->m_nAscent;
    m_nSignX = r->m_nX - g - sw;
    m_nAscent = ascent;
    m_nDescent = descent;
    EraseModifyFlags(0);
}

// ---------------------------------------------------------------- the sign

void esTmplRoot::ResetExtraFactor(eg_gui::GDC* gdc, esFontSheet* sheet, int, float zoom)
{
    esFont* font = esTmplFont(sheet, m_wFont, zoom);
    const int fh = font ? font->GetFontHeight() : kTmplMissingHeight;
    const int g = m_nExtraMetric;
    esExtraMaker maker(gdc, font);
    // The sign is drawn in twentieths of its size. It depends on the sizes and positions from
    // ResetObjSize, so that has to run first.
    const int u = m_nSignWidth / 20, v = m_nSignHeight / 20;
    POINT p[7];
    p[4] = {10 * u, m_nSignHeight};
    p[3] = {4 * u, 12 * v};
    p[2] = {u, 12 * v + 3 * u};
    p[5] = {g / 2 + m_nSignWidth, 0};
    p[6] = {(LONG)m_abc.abcB - m_nSignX, 0};
    const double dx = (double)p[4].x - p[3].x, dy = (double)p[4].y - p[3].y;
    const int d = (int)std::sqrt(dx * dx + dy * dy);
    // A sign under twenty units has no room for the thick stroke: it stays a thin line.
    const int k = u > 0 ? ((fh / 20) / 2 * d) / (6 * u) : 0;
    const POINT a = {p[3].x, p[3].y - k}, b = {p[4].x, p[4].y - k};
    // The shifted line is cut where it meets the long rising stroke and the short hook; if either
    // is parallel to it, the unshifted corner serves instead.
    if (!RootCrossLines(a, b, p[4], p[5], p[0])) p[0] = p[4];
    if (!RootCrossLines(a, b, p[2], p[3], p[1])) p[1] = p[3];
    for (POINT& q : p)
    {
        q.x += m_nSignX;
        q.y += m_nSignY;
    }
    const POINT thick[3] = {p[0], p[1], p[2]};
    const POINT stroke[5] = {p[2], p[3], p[4], p[5], p[6]};
    maker.AddBezierItem(thick, 3);
    maker.AddBezierItem(stroke, 5);
    delete m_pBezierBox;
    m_pBezierBox = maker.DetachBezierBox(1);
}

// ---------------------------------------------------------------- texts, messages, storage

ndNode* esTmplRoot::MakeEml(ndBuff* buff, DWORD flags)
{
    return MakeEmlNode(buff, u"\\sqrt", flags, 0);
}

void esTmplRoot::GetText(zArchive& ar)
{
    for (const char16_t c : std::u16string_view(u"sqrt("))
        ar.WriteChar((WCHAR)c);
    if (m_nBoxCount == 2)
    {
        // The radicand is written before the index, so the cube root of x reads "sqrt(x,3)".
        box(1)->GetText(ar);
        ar.WriteChar((WCHAR)u',');
    }
    if (esEquBox* b = box(0)) b->GetText(ar);
    ar.WriteChar((WCHAR)u')');
}

int esTmplRoot::GetArithmeticType(zwstr& out) const
{
    esEquBox* r = Last();
    if (m_wStyle == kRootSquare && r)
    {
        zwstr inner;
        const int ok = r->GetArithmeticType(inner, 1);
        // A name before the box needs the parentheses whatever the box answers.
        const bool wrapped = inner.GetLength() > 0 && inner[0] == u'(';
        out.Append(u"sqrt", 4);
        if (!wrapped) out.Append((WCHAR)u'(');
        out.Append(inner.GetString(), (unsigned)inner.GetLength());
        if (!wrapped) out.Append((WCHAR)u')');
        return ok;
    }
    // The cube root of x becomes "pow(x,1/3)". On a return of 0, out may already hold part of the
    // text.
    if (m_wStyle == kRootIndexed && m_nBoxCount == 2)
    {
        out.Append(u"pow(", 4);
        if (!box(1)->GetArithmeticType(out, 0)) return 0;
        out.Append(u",1/", 3);
        if (!box(0)->GetArithmeticType(out, 1)) return 0;
        out.Append((WCHAR)u')');
        return 1;
    }
    return 0;
}

int esTmplRoot::OnMessage(esMessage* msg, DWORD pass)
{
    // Only the indexed root reads the sheet option that places the index, so only it is marked for
    // a new layout; the message goes on to the base either way.
    if (msg && msg->GetCode() == kTmplMsgFormulaStyle && (msg->GetFirst() & kRootStyleBit) &&
        (m_wStyle & 0x0FFF) == kRootIndexed)
        SetModifiedFlags(0);
    return esTextItem::OnMessage(msg, pass);
}

void esTmplRoot::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esTextItem::Serialize(ar, sheet, flags);
    if (ar.IsStoring()) return;
    // Loaded data must have one or two boxes, because the layout and the texts index them on that
    // basis.
    ThrowOnDamagedBoxes(m_nBoxCount != 1 && m_nBoxCount != 2);
}

esTextLine* esTmplRoot::Correction(esStyleSheet* sheet, DWORD flags)
{
    if (m_nBoxCount == 2 && RootIsEmptyBox(box(0)))
    {
        m_wStyle = kRootSquare;
        delete m_ppBoxes[0];
        m_ppBoxes[0] = m_ppBoxes[1];
        // The radicand has moved to slot 0, so slot 1 is cleared to keep the box from being held
        // twice.
        m_ppBoxes[1] = nullptr;
        m_nBoxCount = 1;
        SetChildSize();
        SetModifiedFlags(0);
    }
    return esTextItem::Correction(sheet, flags);
}
