// The stretched arrow template: texts above and below an arrow of extra-face glyphs that grows
// to the wider text; its layout, glyphs, plain text and EML.
#include <algorithm>
#include <string>
#include "base/zarchive.h"
#include "document/core/esobject.h"
#include "document/formula/esbezierbox.h"
#include "document/formula/estemplates.h"
#include "document/formula/estmpl_common.h"
#include "document/import/ndnode.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/text/esequbox.h"

namespace
{
const WORD kArrowTextAbove = 0x0100;
const WORD kArrowTextBelow = 0x0200;
const WORD kArrowDoubleShaft = 0x0020;
const UINT_PTR kArrowStyleBit = 0x400000;
// Entry of the sheet's 16-bit spacing table holding the minimum arrow length (per cent).
const int kArrowMinLengthEntry = 7;

int ArrowRightEnd(WORD kind)
{
    return kind & 0x000F;
}

int ArrowLeftEnd(WORD kind)
{
    return (kind >> 12) & 0x000F;
}

WORD ArrowRightGlyph(int end)
{
    switch (end)
    {
    case 1: return 0xF0CE;
    case 2: return 0xF0DA;
    case 3: return 0xF0DD;
    case 4: return 0xF0D2;
    case 5: return 0xF0D0;
    case 6: return 0xF0D5;
    case 7: return 0xF0D6;
    case 10: return 0xF0CC;
    default: return 0;
    }
}

WORD ArrowLeftGlyph(int end)
{
    switch (end)
    {
    case 0x1: return 0xF0CF;
    case 0x2: return 0xF0D9;
    case 0x3: return 0xF0DE;
    case 0x4: return 0xF0D8;
    case 0x5: return 0xF0D1;
    case 0x6: return 0xF0D4;
    case 0x7: return 0xF0D7;
    case 0xA: return 0xF0CD;
    default: return 0;
    }
}

WORD ArrowShaftGlyph(WORD kind)
{
    switch ((kind >> 4) & 0x0F)
    {
    case 2: return 0xF0DB;
    case 3: return 0xF0D3;
    default: return 0xF0DC;
    }
}
} // namespace

void esTmplArrow::ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom)
{
    if (!IsModified()) return;
    const int f = sheet && m_wFont < sheet->GetCount() ? sheet->GetFontHeight(m_wFont, zoom) : kTmplMissingHeight;
    const int k = (int)(0.1 * f), t = (int)(0.3 * f);
    const int n = (m_wStyle >> 4) & 0x0F;
    const int g = 2 * k + (k / 3) * n;
    m_nExtraMetric = 0;
    esEquBox* above = (m_wStyle & kArrowTextAbove) ? box(0) : nullptr;
    esEquBox* below = (m_wStyle & kArrowTextBelow) ? Last() : nullptr;
    int width = 0;
    if (above)
    {
        above->Resize(gdc, sheet, level, zoom, 0);
        m_nAscent = above->Height() + g + t;
        width = above->m_nWidth;
    }
    else
        m_nAscent = (int)(0.6 * f);
    if (below)
    {
        below->Resize(gdc, sheet, level, zoom, 0);
        m_nDescent = g + below->Height() - t;
        width = std::max(width, below->m_nWidth);
    }
    else
        m_nDescent = (int)(0.15 * f);
    int length = f + width;
    const int percent = sheet ? sheet->m_wRatiosB[kArrowMinLengthEntry] : 0;
    length = std::max(length, f * percent / 100);
    m_abc.abcA = m_abc.abcC = k;
    m_abc.abcB = (UINT)length;
    int shift = m_wStyle >= 0x1000 ? k : 0;
    if (ArrowRightEnd(m_wStyle)) shift -= k;
    if (above)
    {
        above->m_nX = shift + (length - above->m_nWidth) / 2;
        above->m_nY = 0;
    }
    if (below)
    {
        below->m_nX = shift + (length - below->m_nWidth) / 2;
        below->m_nY = m_nAscent + m_nDescent - below->Height();
    }
    m_rcGlyph = zRect(0, m_nAscent - t, length, m_nAscent - t);
    EraseModifyFlags(0);
}

void esTmplArrow::ResetExtraFactor(eg_gui::GDC* gdc, esFontSheet* sheet, int, float zoom)
{
    esExtraMaker maker(gdc, esTmplFont(sheet, m_wFont, zoom));
    const zRect& r = m_rcGlyph;
    maker.AddArrowH(r.left, r.top, r.right, r.bottom, ArrowLeftGlyph(ArrowLeftEnd(m_wStyle)), ArrowShaftGlyph(m_wStyle),
                    ArrowRightGlyph(ArrowRightEnd(m_wStyle)), 1.0f);
    delete m_pBezierBox;
    m_pBezierBox = maker.DetachBezierBox(1);
}

int esTmplArrow::GetObjSize(esCharEx* asker)
{
    return AskerTakesBoxHeight(asker, box(0));
}

int esTmplArrow::OnMessage(esMessage* msg, DWORD pass)
{
    if (msg && msg->GetCode() == kTmplMsgFormulaStyle && (msg->GetFirst() & kArrowStyleBit)) SetModifiedFlags(0);
    return esTextItem::OnMessage(msg, pass);
}

void esTmplArrow::GetText(zArchive& ar)
{
    WCHAR start, end;
    switch (m_wStyle & 0xF00F)
    {
    case 0x0000: start = end = (m_wStyle & 0x00F0) ? u'=' : u'-'; break;
    case 0x0001: start = u'-', end = 0x2192; break;
    case 0x000A: start = u'=', end = 0x21D2; break;
    case 0x1000: start = 0x2190, end = u'-'; break;
    case 0x1001: start = 0x2190, end = 0x2192; break;
    case 0x2002: start = 0x21C4, end = 0x21C6; break;
    case 0xA000: start = 0x21D0, end = u'='; break;
    case 0xA00A: start = 0x21D0, end = 0x21D2; break;
    default: start = 0x21CB, end = 0x21CC; break;
    }
    ar.WriteChar(start);
    if (GetBoxCount() == 2)
    {
        ar.WriteChar(u'(');
        box(0)->GetText(ar);
        ar.WriteChar(u')');
        ar.WriteChar(u'/');
        ar.WriteChar(u'(');
        box(1)->GetText(ar);
        ar.WriteChar(u')');
    }
    else if (esEquBox* b = box(0))
        b->GetText(ar);
    ar.WriteChar(end);
}

ndNode* esTmplArrow::MakeEml(ndBuff* buff, DWORD flags)
{
    const bool under = GetBoxCount() == 1 && (m_wStyle & kArrowTextBelow) && !(m_wStyle & kArrowTextAbove);
    ndNode* node = MakeEmlNode(buff, under ? u"%under" : u"%", flags, 0);
    if (!node) return nullptr;
    node->SetFlags(ND_BRACKETED);
    const int right = ArrowRightEnd(m_wStyle), left = ArrowLeftEnd(m_wStyle);
    const int d = right ? right : left;
    std::u16string shape;
    switch (d)
    {
    case 0: shape = (m_wStyle & kArrowDoubleShaft) ? u"==" : u"--"; break;
    case 1:
    case 10:
        if (left) shape += u'<';
        shape += d == 1 ? u'-' : u'=';
        if (right) shape += u'>';
        break;
    case 2: shape = u"<+>"; break;
    case 3: shape = u"<~>"; break;
    case 4: shape = u"+->"; break;
    case 5: shape = u"-+>"; break;
    case 6: shape = u"+~>"; break;
    case 7: shape = u"~+>"; break;
    default: shape = u"<->"; break;
    }
    if (!shape.empty()) node->AddPrm(buff->GetSheet(), u"*Shp", shape.c_str(), 0);
    return node;
}
