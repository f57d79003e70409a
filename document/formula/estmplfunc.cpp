// The function-name template: a name such as sin, log or lim in its own font with limits and an
// argument, or, when its kind names an operator, a big operator; its name measurement and
// layout, drawing, texts and stored form.
#include <algorithm>
#include <cstring>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/core/esrender.h"
#include "document/core/estextpainter.h"
#include "document/exam/esphrase.h"
#include "document/formula/esbezierbox.h"
#include "document/formula/estemplates.h"
#include "document/formula/estmpl_common.h"
#include "document/import/ndnode.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/esfont.h"
#include "document/style/esfontmetrics.h"
#include "document/style/esfontsheet.h"
#include "document/style/eskinsoku.h"
#include "document/style/esstylesheet.h"
#include "document/text/esequbox.h"
#include "document/text/esfonttyper.h"
#include "document/text/esglyphextent.h"
#include "document/text/estextline.h"
#include "graphics/render/gdc.h"

namespace
{
// Widths of a character whose ABC widths cannot be read.
const int kFuncMissingWidth = 400;
const WORD kFuncPhraseKindMask = 0x0F83;
const BYTE kFuncPhraseStyle = 4;
const int kFuncRatioLimit = 4;
const float kFuncFieldSize = 1.8f;

// The operator a lone phrase character stands for; 0 for other characters.
WORD PhraseOperator(WCHAR c)
{
    switch (c)
    {
    case 0x220F: return 0x9040;
    case 0x2210: return 0xA040;
    // The sum gets row 0xD, which has the same glyph as row 0: esTmplFunc takes a kind below
    // 0x1000 for a name, so an operator needs a nonzero top digit.
    case 0x2211: return 0xD040;
    case 0x2229: return 0xC040;
    case 0x222A: return 0xB040;
    case 0x2232: return 0x7040;
    case 0x2233: return 0x8040;
    default: break;
    }
    // The integral signs follow one another, so 0x222B gives 0x1040 and 0x2230 gives 0x6040; the
    // top digit is the row in the operator table.
    if (c >= 0x222B && c <= 0x2230) return (WORD)(((c - 0x222A) << 12) + 0x40);
    return 0;
}

} // namespace

const WCHAR esTmplFunc::classid_esTmplFunc[] = u"esTmplFunc";
ZOBJECT_IDENTITY(esTmplFunc, esTmplGiant)

void esTmplFunc::SetName(const WCHAR* name, int length)
{
    if (!name || length < 0) length = 0;
    // Serialize stores the length in one byte, so kMaxName has to stay at or below 255. Clearing
    // the offsets keeps the new name from being drawn with the old one's positions.
    length = std::min(length, kMaxName);
    m_name.assign(name, name + length);
    m_offsets.clear();
    SetModifiedFlags(0);
}

void esTmplFunc::CreateByPhrase(const esPhrase* phrase, esFontSheet* sheet)
{
    if (!phrase) return;
    SetName(phrase->m_strText.GetString(), phrase->m_strText.GetLength());
    m_fSize = SaneSize(phrase->m_fSize);
    m_wStyle = (WORD)(phrase->m_wFlags & kFuncPhraseKindMask);
    // The two low bits of the phrase's flags go into the kind and also give the number of boxes,
    // so the count in the kind agrees with the boxes.
    AddChild(phrase->m_wFlags & 3, 16);
    if (sheet)
    {
        esPhrase& own = const_cast<esPhrase&>(*phrase);
        const BYTE style = own.m_byStyle;
        // The phrase is const for the caller. Its style is changed for the length of BuildFont and
        // then put back, so a phrase without a style gets a font of kFuncPhraseStyle and keeps its
        // own field.
        if (!style) own.m_byStyle = kFuncPhraseStyle;
        m_wFont = sheet->BuildFont(phrase);
        own.m_byStyle = style;
        for (int i = 0; i < m_nBoxCount; i++)
            if (esTextLine* first = m_ppBoxes[i]->GetFirst()) first->m_wFont = m_wFont;
    }
    SetChildSize();
    // A lone operator character sets the top digit, and from then on layout and drawing go through
    // esTmplGiant. A longer name with the same first character stays a name.
    if (m_name.size() == 1) m_wStyle |= PhraseOperator(m_name[0]);
}

int esTmplFunc::CreateForMSEQ(esEquBox* source, esFontSheet* sheet, DWORD options)
{
    if (!esTmplGiant::CreateForMSEQ(source, sheet, options)) return 0;
    m_fSize = kFuncFieldSize;
    // The base class may leave an operator such as 0x10C0 in the kind. Dropping the top digit
    // makes this a name again; the bits of 0x0F0F are kept and the operand bit is set anew.
    m_wStyle = (WORD)((m_wStyle & 0x0F0F) | ES_GIANT_OPERAND);
    // The low word that esTmplGiant reads as a table index is the name's character here; a code of
    // 12 or more makes the base class fall back to its first kind.
    const WCHAR c = (WCHAR)(options & 0xFFFF);
    SetName(&c, 1);
    if (sheet && sheet->GetOwner())
    {
        esFontTyper typer(sheet, 0x40000, 0);
        m_wFont = typer.TypeCharFont(c, m_wFont, 0);
    }
    return 1;
}

// ---------------------------------------------------------------- layout

void esTmplFunc::MeasureName(eg_gui::GDC* gdc, esFontSheet* sheet, float zoom, int& w, int& ia, int& id)
{
    w = ia = id = 0;
    m_offsets.assign(m_name.size(), 0);
    m_nBaseline = 0;
    esFont* font = esTmplFont(sheet, m_wFont, zoom);
    if (m_name.empty()) return;
    const float s = m_fSize;
    HDC dc = gdc ? gdc->GetSafeHdc() : nullptr;
    HDC own = nullptr;
    if (!dc) dc = own = CreateCompatibleDC(nullptr);
    HFONT hf = nullptr;
    HGDIOBJ old = nullptr;
    if (font && dc)
    {
        LOGFONTW lf{};
        font->GetLogFontEx(&lf, 0xFFFF);
        if (s > 1.0f) lf.lfHeight = (LONG)((float)lf.lfHeight * s);
        hf = CreateFontIndirectW(&lf);
        old = SelectObject(dc, hf);
    }
    std::vector<KERNINGPAIR> pairs;
    if (dc)
        if (const DWORD n = GetKerningPairsW(dc, 0, nullptr))
        {
            pairs.resize(n);
            pairs.resize(GetKerningPairsW(dc, n, pairs.data()));
        }
    auto kerning = [&pairs](WCHAR a, WCHAR b) {
        for (const KERNINGPAIR& p : pairs)
            if (p.wFirst == a && p.wSecond == b) return p.iKernAmount;
        return 0;
    };
    int pos = 0, lastC = 0;
    for (size_t i = 0; i < m_name.size(); i++)
    {
        ABC abc{};
        if (!dc || !GetCharABCWidthsW(dc, m_name[i], m_name[i], &abc))
        {
            abc.abcA = kFuncMissingWidth;
            abc.abcB = (UINT)kFuncMissingWidth;
            abc.abcC = kFuncMissingWidth;
        }
        if (i) pos += kerning(m_name[i - 1], m_name[i]);
        m_offsets[i] = pos;
        // The first character's A width is left out of the advance. Two characters with A = 1, B =
        // 8, C = 1 and no kerning get the offsets 0 and 9 and a width of 19.
        pos += (int)abc.abcB + abc.abcC + (i ? abc.abcA : 0);
        lastC = abc.abcC;
    }
    w = pos;
    // Without side limits a last character that overhangs widens the name: C = -2 turns 20 into
    // 22. With them a positive C is taken off, C = 3 turning 20 into 17, so the limits sit close
    // to the ink.
    if (!(m_wStyle & ES_GIANT_SIDE))
    {
        if (lastC < 0) w -= lastC;
    }
    else if (lastC > 0)
        w -= lastC;
    // The font must be out of the device context before it is deleted.
    if (old) SelectObject(dc, old);
    if (hf) DeleteObject(hf);
    if (font)
    {
        esGlyphExtent extent((int)m_name.size(), 1);
        extent.Reset(font);
        for (WCHAR c : m_name) extent.Add(c);
        extent.Measure(dc, ia, id);
    }
    if (own) DeleteDC(own);
    if (s > 1.0f)
    {
        const int fh = font ? font->GetFontHeight() : kTmplMissingHeight;
        // An enlarged name is centred 0.3 of the font height above the baseline. With fh = 100, ia
        // = 70, id = 30 and s = 2, t is 200, ia becomes 130 and id 70; the glyphs' own baseline,
        // 140 below their top, is kept for NamePoints.
        m_nBaseline = (int)((float)ia * s);
        const int t = (int)((float)(ia + id) * s);
        ia = (t + (int)(0.6f * (float)fh)) / 2;
        id = t - ia;
    }
}

void esTmplFunc::ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom)
{
    if (!IsModified()) return;
    // Unlike esTmplGiant's own ResetObjSize, neither path takes the size from the sheet: m_fSize
    // stays as creation, loading or copying set it.
    if (m_wStyle >= 0x1000)
        LayoutOperator(gdc, sheet, level, zoom);
    else
        LayoutName(gdc, sheet, level, zoom);
}

void esTmplFunc::LayoutName(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom)
{
    for (int i = 0; i < m_nBoxCount; i++) m_ppBoxes[i]->Resize(gdc, sheet, level, zoom, 0);
    int asc0 = kTmplMissingAscent, desc0 = kTmplMissingHeight - kTmplMissingAscent;
    if (esFont* font = esTmplFont(sheet, m_wFont, zoom)) sheet->GetMetrics()->GetAscDesc(font, asc0, desc0);
    const int h = asc0 + desc0;
    int w = 0, ia = 0, id = 0;
    MeasureName(gdc, sheet, zoom, w, ia, id);
    m_nAscent = ia;
    m_nDescent = id;
    const int x = esTmplPart(h, 0.05f);
    int c = 0;
    if (level < 2 && (m_wStyle & ES_GIANT_CENTRED) && sheet)
    {
        const float r4 = level == 0 ? sheet->m_fRatiosA[kFuncRatioLimit] : sheet->m_fRatiosB[kFuncRatioLimit];
        c = esTmplPart(h, 0.1f * r4);
    }
    const int n = m_nBoxCount;
    // Boxes stand in the order upper limit, lower limit, operand, with absent ones left out. They
    // are first picked by position; a pick without its kind bit, or one that already serves
    // another role, is dropped below.
    esEquBox* r = n ? box(0) : nullptr;
    esEquBox* q = nullptr;
    esEquBox* s = nullptr;
    if (m_wStyle & ES_GIANT_OPERAND)
    {
        q = n ? box(n - 1) : nullptr;
        s = n >= 2 ? box(n - 2) : nullptr;
        if (q)
        {
            asc0 = std::max(asc0, q->m_nAscent);
            desc0 = std::max(desc0, q->m_nDescent);
        }
    }
    else
        s = n ? box(n - 1) : nullptr;
    const bool upperCentred = (m_wStyle & ES_GIANT_UPPER) != 0, upperSide = (m_wStyle & ES_GIANT_SIDE_UPPER) != 0;
    const bool lowerCentred = (m_wStyle & ES_GIANT_LOWER) != 0, lowerSide = (m_wStyle & ES_GIANT_SIDE_LOWER) != 0;
    if (!(upperCentred || upperSide) || r == q) r = nullptr;
    if (!(lowerCentred || lowerSide) || s == q || s == r) s = nullptr;
    // The name splits into d + e + d, where e holds the odd unit. g and f are the extents left and
    // right of the middle, so wide centred limits push both out and the total is g + e + f.
    const int d = w / 2, e = w % 2;
    int f = d, g = d, b = 0;
    if (r && upperCentred)
    {
        const int hh = r->m_nWidth / 2;
        // A shallow limit gets more room: with c = 4 a descent of 1 gives k = 7, while a descent
        // of 4 or more gives 4.
        const int k = r->m_nDescent < c ? 2 * c - r->m_nDescent : c;
        g = std::max(d, std::max(d + e, hh) - e);
        f = std::max(d, hh);
        const int qq = r->Height() + m_nAscent + k;
        m_nAscent = std::max(asc0, qq);
        r->m_nY = m_nAscent - qq;
    }
    else if (r && upperSide)
    {
        b = r->m_nWidth;
        const int y = CalcSuperscriptShift(h, m_nAscent, r->m_nAscent, r->m_nDescent);
        m_nAscent = std::max({m_nAscent, y, asc0});
        r->m_nY = m_nAscent - y;
    }
    else
        m_nAscent = std::max(m_nAscent, asc0);
    if (s && lowerCentred)
    {
        const int hh = s->m_nWidth / 2;
        g = std::max(g, std::max(d, hh));
        f = std::max(f, std::max(d + e, hh) - e);
        const int k = s->m_nAscent < 6 * c ? 7 * c - s->m_nAscent : c;
        m_nDescent += s->Height() + k;
        // The lower limit is placed while m_nDescent still ends at its lower edge. The maximum
        // with desc0 comes afterwards, because it may deepen the item and would carry the limit
        // down with it.
        s->m_nY = m_nAscent + m_nDescent - s->Height();
    }
    else if (s && lowerSide)
    {
        b = std::max(b, s->m_nWidth);
        const int y = CalcSubscriptShift(h, m_nDescent, s->m_nAscent);
        m_nDescent = std::max(m_nDescent, y + s->m_nDescent);
        s->m_nY = m_nAscent + y - s->m_nAscent;
    }
    m_nDescent = std::max(m_nDescent, desc0);
    int width = g + e + f;
    int total;
    if (q)
    {
        if (!(m_wStyle & ES_GIANT_SIDE)) width += x;
        total = width + b + q->m_nWidth;
        q->m_nX = total - q->m_nWidth;
        q->m_nY = m_nAscent - q->m_nAscent;
    }
    else
        total = width + b;
    if (r) r->m_nX = upperCentred ? g + e - r->m_nWidth / 2 + x / 2 : width;
    if (s) s->m_nX = lowerCentred ? g - s->m_nWidth / 2 + x / 2 : width;
    m_rcGlyph.left = g - d;
    m_rcGlyph.right = m_rcGlyph.left + w;
    m_rcGlyph.top = m_nAscent - ia;
    m_rcGlyph.bottom = m_rcGlyph.top + ia + id;
    m_rcGlyph.top += x / 3;
    m_rcGlyph.bottom -= x / 3;
    m_abc.abcA = x;
    // The sum is clamped before the cast, as a negative value would turn into a huge unsigned
    // width.
    m_abc.abcB = (UINT)std::max(total, 0);
    m_abc.abcC = q ? x : 2 * x;
    m_nExtraMetric = 0;
    EraseModifyFlags(0);
}

void esTmplFunc::ResetExtraFactor(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom)
{
    if (m_wStyle >= 0x1000)
        esTmplGiant::ResetExtraFactor(gdc, sheet, level, zoom);
    else
    {
        delete m_pBezierBox;
        m_pBezierBox = nullptr;
    }
}

// ---------------------------------------------------------------- drawing

std::vector<POINT> esTmplFunc::NamePoints(int x, int y) const
{
    std::vector<POINT> points;
    // Offsets come from a layout only: a loaded or copied template draws nothing until then.
    if (m_offsets.size() != m_name.size()) return points;
    // An enlarged name was recentred, so its baseline is counted from the glyph rectangle's top;
    // otherwise it is the item's own baseline.
    const int baseline = y + (m_nBaseline ? m_rcGlyph.top + m_nBaseline : m_nAscent);
    for (int offset : m_offsets) points.push_back(POINT{x + m_rcGlyph.left + offset, baseline});
    return points;
}

void esTmplFunc::DrawFront(esRender* render, int x, int y, int level, float zoom)
{
    if (m_wStyle >= 0x1000)
    {
        esTmplGiant::DrawFront(render, x, y, level, zoom);
        return;
    }
    esStyleSheet* sheet = render ? render->GetStyleSheet() : nullptr;
    const std::vector<POINT> points = NamePoints(x, y);
    if (!sheet || points.empty() || m_wFont >= sheet->GetCount()) return;
    esFont* font = sheet->GetFont(m_wFont, zoom * m_fSize);
    if (!font) return;
    esTextPainter* painter = render->GetTextPainter();
    painter->Reserve((int)m_name.size());
    WORD face = 0xFFFF;
    int count = 0;
    for (size_t i = 0; i < m_name.size(); i++)
        painter->AddGlyphByFace(font, m_name[i], Gdiplus::PointF((float)points[i].x, (float)points[i].y), face,
                                count);
    painter->DrawGlyphs(font, face, count);
}

void esTmplFunc::LoadFront(elfPage* page, elfSubject* subject, int x, int y, int level, float zoom)
{
    if (m_wStyle >= 0x1000)
    {
        esTmplGiant::LoadFront(page, subject, x, y, level, zoom);
        return;
    }
    esStyleSheet* sheet = page ? page->GetStyleSheet() : nullptr;
    const std::vector<POINT> points = NamePoints(x, y);
    // An empty name gives no points, so the test for points also covers m_name[0] below. The whole
    // name uses the font id of that first character.
    if (!sheet || !subject || points.empty() || m_wFont >= sheet->GetCount()) return;
    esFont* font = sheet->GetFont(m_wFont, zoom * m_fSize);
    if (!font) return;
    LOGFONTW lf{};
    font->GetLogFontEx(&lf, font->GetFontID(m_name[0]));
    subject->Add(page, new elfFont(&lf), 1);
    std::vector<float> origins;
    for (const POINT& p : points)
    {
        origins.push_back((float)p.x);
        origins.push_back((float)p.y);
    }
    auto* text = new elfFixedText(reinterpret_cast<const WORD*>(m_name.data()), origins.data(), (int)m_name.size());
    text->SetTextColor(font->m_crColor);
    text->SetMatrix(font->GetMatrix());
    subject->Add(page, text, 1);
}

// ---------------------------------------------------------------- texts

ndNode* esTmplFunc::MakeEml(ndBuff* buff, DWORD flags)
{
    if (!buff) return nullptr;
    std::u16string tag = u"\\";
    tag.append(m_name.begin(), m_name.end());
    const bool lim = tag == u"\\lim";
    bool side = false, centred = false;
    WCHAR mark = 0;
    if (m_wStyle & ES_GIANT_SIDE)
    {
        const bool u = (m_wStyle & ES_GIANT_SIDE_UPPER) != 0, d = (m_wStyle & ES_GIANT_SIDE_LOWER) != 0;
        mark = u && d ? u'%' : u ? u'^' : u'_';
        side = true;
    }
    else if (m_wStyle & ES_GIANT_CENTRED)
    {
        const bool u = (m_wStyle & ES_GIANT_UPPER) != 0, d = (m_wStyle & ES_GIANT_LOWER) != 0;
        mark = u && d ? u'%' : u ? u'^' : u'_';
        centred = true;
    }
    if (mark) tag += mark;
    ndNode* node = MakeEmlNode(buff, tag.c_str(), flags, 0);
    if (!node) return nullptr;
    // The position is written for side limits of lim and for centred limits of other names; the
    // remaining cases carry no such parameter.
    if (side && lim) node->AddPrm(buff->GetSheet(), u"*pos", u'r');
    if (centred && !lim) node->AddPrm(buff->GetSheet(), u"*pos", u'u');
    // The size is written in percent: 1.8 becomes 180, and the plain size 1.0 is left out.
    const int size = zFtoL(m_fSize * 100.0f);
    if (size != 100) node->AddPrm(buff->GetSheet(), u"size", size, 5);
    return node;
}

void esTmplFunc::GetText(zArchive& ar)
{
    for (WCHAR c : m_name) ar.WriteChar(c);
    // This passes over esTmplGiant::GetText, which would write the operator row's character as
    // well.
    esTextItem::GetText(ar);
}

int esTmplFunc::GetArithmeticType(zwstr& out) const
{
    switch (m_wStyle)
    {
    case 0x0081:
    {
        if (m_nBoxCount != 1) return 0;
        for (WCHAR c : m_name) out += c;
        return box(0)->GetArithmeticType(out, 1);
    }
    case 0x0482:
    {
        // Box 0 holds the exponent and box 1 the argument: for the name sin, the argument text (x)
        // and the exponent 2 the result is pow(sin(x),2).
        if (m_nBoxCount != 2) return 1;
        zwstr arg, exp;
        box(1)->GetArithmeticType(arg, 1);
        box(0)->GetArithmeticType(exp, 0);
        out += u"pow(";
        for (WCHAR c : m_name) out += c;
        out += arg;
        out += u",";
        out += exp;
        out += u")";
        return 1;
    }
    case 0x0882:
    {
        static const WCHAR kLog[] = u"log";
        // Here box 0 is the base and box 1 the argument, as in log(2,8). Any other name of this
        // kind adds nothing to out and still returns 1.
        if (m_nBoxCount == 2 && m_name.size() == 3 && std::equal(m_name.begin(), m_name.end(), kLog))
        {
            zwstr base, arg;
            box(0)->GetArithmeticType(base, 0);
            box(1)->GetArithmeticType(arg, 0);
            out += u"log(";
            out += base;
            out += u",";
            out += arg;
            out += u")";
        }
        return 1;
    }
    default: return 1;
    }
}

void esTmplFunc::CountCharacters(esCharInfo* info, WORD flags)
{
    if (info)
        for (WCHAR c : m_name) info->CheckChar(c);
    esTextItem::CountCharacters(info, flags);
}

void esTmplFunc::StylizeFonts(esFontTyper* typer, esUndo* undo)
{
    if (!typer) return;
    for (int i = 0; i < m_nBoxCount; i++) m_ppBoxes[i]->StylizeFonts(typer, undo);
    if (m_name.empty()) return;
    ResetFont(typer->TypeCharFont(m_name[0], m_wFont, typer->GetOptions() == 0x40000 ? 1 : 0), undo);
}

// ---------------------------------------------------------------- storage and copies

void esTmplFunc::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esTmplGiant::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        // The name's data follow the base class's in the order size, length, characters, which the
        // reading branch has to repeat.
        ar.WriteFloat(m_fSize);
        ar.WriteByte((BYTE)m_name.size());
        for (WCHAR c : m_name) ar.WriteWord(c);
        return;
    }
    m_offsets.clear();
    m_name.clear();
    m_nBaseline = 0;
    // A failed read empties both the name and the boxes before the exception goes on, so no
    // half-read template is left.
    try
    {
        m_fSize = SaneSize(ar.ReadFloat());
        const BYTE n = ar.ReadByte();
        m_name.reserve(n);
        for (int i = 0; i < n; i++) m_name.push_back(ar.ReadWord());
    }
    catch (...)
    {
        m_name.clear();
        RemoveAllItems();
        throw;
    }
}

void esTmplFunc::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    esTextItem::CopyFrom(other, exchanger);
    if (other && other != this && other->isKindOf(esTmplFunc::ID()))
    {
        const auto* src = static_cast<const esTmplFunc*>(other);
        m_fSize = src->m_fSize;
        m_name = src->m_name;
        // Offsets belong to a layout, so the copy starts without them and has to be laid out
        // before its name can be drawn.
        m_offsets.clear();
    }
}

void esTmplFunc::OnClone(esCharEx* copy, esFontExchanger* exchanger)
{
    esTextItem::OnClone(copy, exchanger);
    if (copy && copy->isKindOf(esTmplFunc::ID()))
    {
        auto* dst = static_cast<esTmplFunc*>(copy);
        dst->m_fSize = m_fSize;
        dst->m_name = m_name;
        dst->m_offsets.clear();
    }
}

int esTmplFunc::IsEqual(esObject* other, esStyleSheet* sheet)
{
    // The kind of other is asked only after the base comparison has succeeded. Offsets and
    // baseline are layout results and take no part.
    if (!esTextItem::IsEqual(other, sheet) || !other->isKindOf(esTmplFunc::ID())) return 0;
    const auto* o = static_cast<esTmplFunc*>(other);
    return o->m_fSize == m_fSize && o->m_name == m_name ? 1 : 0;
}
