// The vector and over-mark template: accents, braces, bars and arrows over or under its box,
// cancel strokes through it; its layout, the glyphs it draws, its EML and its stored form.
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
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"

namespace
{
// Box style given to child box 0 when the loaded sheet's version is no newer than
// kVectorOldVersion; see Serialize.
const WORD kVectorOldBoxStyle = 0x8008;
const DWORD kVectorOldVersion = 0x0109082B;
const UINT_PTR kVectorStyleBit = 0x10000000;
// The formula option that packs marks above tightly.
const DWORD kVectorTightOption = 0x0200;
// Glyphs of the extra face.
const WORD kAccentFirst = 0xF091;
// The three arc pieces are used for accent shape 3 once the span is too wide for stretching one
// glyph. The middle piece has the same code as kCancelStrike.
const WORD kArcLeft = 0xF0FD, kArcMiddle = 0xF0FE, kArcRight = 0xF0FB;
const WORD kBarSingle = 0xF0DC, kBarDouble = 0xF0DB;
const WORD kArrowLeftHead = 0xF098, kArrowLeftHarpoon = 0xF09B;
const WORD kArrowMiddle = 0xF099;
const WORD kArrowRightHead = 0xF097, kArrowRightHarpoon = 0xF09A;
const WORD kCancelRule = 0xF0DF, kCancelStrike = 0xF0FE;
} // namespace

const WCHAR esTmplVector::classid_esTmplVector[] = u"esTmplVector";
ZOBJECT_IDENTITY(esTmplVector, esTextItem)

int esTmplVector::CreateForMSEQ(esEquBox* source, esFontSheet* sheet, DWORD options)
{
    // A null source is refused before the template's own content is touched.
    if (!source) return 0;
    RemoveAllItems();
    // Only the low 16 bits of options survive. They hold the mark kind, the below flag and the
    // variant bits that the layout, drawing, EML and correction code all read.
    m_wStyle = (WORD)options;
    AddChild(1, 16);
    SetChildSize();
    if (esTextLine* first = source->GetFirst())
    {
        // The line must leave the source before it is appended here, so that two boxes never hold
        // it at once. Only the first line moves; later lines stay with the source.
        source->DetachLines(first, first);
        esEquBox* b = box(0);
        b->RemoveAllItems();
        b->Append(first);
    }
    SetFontIndexs(sheet);
    SetChildSize();
    return 1;
}

// ---------------------------------------------------------------- layout

void esTmplVector::ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom)
{
    // Unmodified templates keep their earlier layout. The flags are erased only at the end, so an
    // early return for a missing box leaves the template marked as modified.
    if (!IsModified()) return;
    esEquBox* b = ResizeFirstBox(gdc, sheet, level, zoom, m_rcGlyph);
    if (!b) return;
    int ascent = kTmplMissingAscent, descent = kTmplMissingHeight - kTmplMissingAscent;
    int fontHeight = kTmplMissingHeight;
    if (esFont* font = esTmplFont(sheet, m_wFont, zoom))
    {
        sheet->GetMetrics()->GetAscDesc(font, ascent, descent);
        fontHeight = font->GetFontHeight();
    }
    if ((m_wStyle & ES_VECTOR_MARK_MASK) == ES_VECTOR_CANCEL)
        LayoutCancel(fontHeight, descent);
    else
        LayoutMark(sheet, level, ascent + descent, ascent, descent);
    EraseModifyFlags(0);
}

// Works in font-relative units: h is the font's ascent plus descent, and fractions such as h / 20
// are integer divisions. It sets the template's ascent, descent and widths, the box position, and
// the zero-height rectangle that ResetExtraFactor later draws along.
void esTmplVector::LayoutMark(esFontSheet* sheet, int level, int h, int fontAscent, int fontDescent)
{
    esEquBox* b = box(0);
    const WORD mark = m_wStyle & ES_VECTOR_MARK_MASK;
    const bool below = (m_wStyle & ES_VECTOR_BELOW) != 0;
    const int w = b->m_nWidth, a = b->m_nAscent, d = b->m_nDescent;
    m_nExtraMetric = 0;
    m_nAscent = a - h / 20;
    m_nDescent = d - h / 20;
    esTextLine* last = b->GetLast();
    if (last && last->isKindOf(esEQLine::ID()))
    {
        // If the last line is shallower than the font's descent, the difference is added, so a
        // mark below does not climb when the text has no descenders.
        const int lineDescent = static_cast<esEQLine*>(last)->m_nDescent;
        if (lineDescent < fontDescent) m_nDescent += fontDescent - lineDescent;
    }
    bool tight = false;
    if (!below)
    {
        const bool option = sheet && (sheet->m_dwFormulaOptions & kVectorTightOption);
        // Low content is lifted towards 0.88 of the font ascent, but normally by no more than h /
        // 10. With h = 100, font ascent 80 and box ascent 50, the trimmed ascent is 45 and cap is
        // 55, giving about 68 after the final gap. At level 0 with the option set, cap stays near
        // 70.
        int cap = esTmplPart(fontAscent, 0.88f);
        if (!(level == 0 && option)) cap = std::min(cap, m_nAscent + h / 10);
        tight = option;
        m_nAscent = std::max(m_nAscent, cap) + esTmplPart(h, 0.13f);
    }
    int length = w;
    if (mark == ES_VECTOR_BRACE)
        length = std::max(w, h);
    else if (mark == ES_VECTOR_BAR || mark == ES_VECTOR_ARROW)
    {
        // Wide content gets a somewhat shorter mark: w = 200 and h = 100 give 200 - 100 / 4 = 175.
        // Narrow content has a floor of h / 3, or h / 2 for an arrow with both ends, so w = 40
        // gives a double-ended arrow a length of 50.
        if (w > h)
            length = w - std::min(w - h, h) / 4;
        else
        {
            length = mark == ES_VECTOR_BAR ? w - h / 20 : w;
            const bool bothEnds = mark == ES_VECTOR_ARROW && (m_wStyle & 0x0F00) && (m_wStyle & 0x000F);
            length = std::max(length, bothEnds ? h / 2 : h / 3);
        }
    }
    // more and less are the room added above and below. y is measured from the template's final
    // top, so a mark below can use the old bottom edge, as less only extends the descent beneath
    // it.
    int more = 0, less = 0, y = 0, inset = 0, outset = 0;
    if (mark == ES_VECTOR_BRACE)
    {
        if (below)
        {
            less = h / 5;
            y = m_nAscent + m_nDescent;
        }
        else
            more = y = h / 5;
    }
    else if (below)
    {
        less = h / 5;
        y = m_nAscent + m_nDescent + (mark == ES_VECTOR_ARROW ? -h / 20 : h / 20);
    }
    else
    {
        more = y = h / 8;
        // A last line of more than one item raises the mark by h / 16; with h = 100, y goes from
        // 12 to 6.
        if (last && last->length() > 1) y -= h >> 4;
        if (w - h / 2 > 0)
        {
            const int k = std::min((w - h / 2) / 5, h / 10);
            inset += k;
            outset += k;
        }
    }
    // The padding of h / 20 on each side is cancelled by the negative abcA and abcC, so the mark
    // may overhang its neighbours while the advance stays max(length, w).
    const int width = std::max(length, w) + 2 * (h / 20);
    m_nAscent += more;
    m_nDescent += less;
    m_abc.abcA = m_abc.abcC = -(h / 20);
    m_abc.abcB = (UINT)width;
    b->m_nX = (width - w) / 2;
    // Puts the box's baseline on the template's baseline; this needs m_nAscent to include more
    // already.
    b->m_nY = m_nAscent - a;
    int c = h / 20;
    // The end margin grows with width: for h = 100 and width = 210 it is 5 + 50 / 10 = 10, or 7
    // when tight.
    if (width > h / 2) c += std::min(width - h / 2, h / 2) / (tight ? 20 : 10);
    m_rcGlyph = zRect(c + inset, y, width - c - outset, y);
}

// The overhang k is larger for narrow content: with f = 100, w = 40 gives 6 and w = 200 gives 1.
// The negative side bearings cancel it, so cancelling does not change the advance width.
void esTmplVector::LayoutCancel(int f, int fontDescent)
{
    esEquBox* b = box(0);
    const int w = b->m_nWidth;
    m_nAscent = b->m_nAscent;
    m_nDescent = b->m_nDescent;
    const int k = std::max(f / 100, (f - w) / 10);
    m_abc.abcA = m_abc.abcC = -k;
    m_abc.abcB = (UINT)(w + 2 * k);
    b->m_nX = k;
    b->m_nY = 0;
    int top, bottom;
    // This bit selects one horizontal line, recorded as equal top and bottom; otherwise the
    // rectangle's corners become the ends of the diagonals.
    if (m_wStyle & 0x0008)
        top = bottom = m_nAscent - esTmplPart(f, 0.3f);
    else
    {
        top = f / 15;
        bottom = m_nAscent + m_nDescent - k;
    }
    // Done after bottom is computed, so the diagonals end at the content's own bottom even when
    // the font's descent is deeper.
    m_nDescent = std::max(m_nDescent, fontDescent);
    m_rcGlyph = zRect(0, top, w + 2 * k, bottom);
    m_nExtraMetric = 0;
}

// ---------------------------------------------------------------- the mark

void esTmplVector::ResetExtraFactor(eg_gui::GDC* gdc, esFontSheet* sheet, int, float zoom)
{
    const WORD mark = m_wStyle & ES_VECTOR_MARK_MASK;
    if (!mark) return;
    esExtraMaker maker(gdc, esTmplFont(sheet, m_wFont, zoom));
    zRect r = m_rcGlyph;
    const bool below = (m_wStyle & ES_VECTOR_BELOW) != 0;
    switch (mark)
    {
    case ES_VECTOR_ACCENT:
    {
        const int shape = m_wStyle & 0x000F;
        // Shapes 1 to 6 map to consecutive glyphs, so shape 3 is 0xF093; any other value becomes a
        // space.
        const WORD code = shape >= 1 && shape <= 6 ? (WORD)(kAccentFirst + shape - 1) : (WORD)' ';
        r.left -= m_nExtraMetric;
        r.right += m_nExtraMetric;
        // One accent glyph is stretched to at most four times its measured width, then centred.
        // With g = 80, a span of 20 to 190 shrinks to 65 to 145. Shape 3 is built from pieces
        // instead and keeps the full span.
        const int g = 4 * (int)maker.MeasureChar(code).X;
        if (r.right - r.left > g)
        {
            if (shape == 3)
            {
                maker.AddHorzRun(r.left, r.top, r.right, r.bottom, kArcLeft, kArcMiddle, kArcRight, 1.0f);
                break;
            }
            const int middle = (r.left + r.right) / 2;
            r.left = middle - g / 2;
            r.right = r.left + g;
        }
        maker.AddCharStretchH(r.left, r.top, r.right, r.bottom, code, 0.7f);
        break;
    }
    case ES_VECTOR_BRACE: AddHorzBraceGlyphs(maker, r, !below); break;
    case ES_VECTOR_BAR:
        maker.AddCharRepeatH(r.left, r.top, r.right, r.bottom, (m_wStyle & 0x000F) == 1 ? kBarSingle : kBarDouble,
                             1.0f);
        break;
    case ES_VECTOR_ARROW:
    {
        // Each end has its own nibble: 0 draws no end, 1 a head, any other value a harpoon.
        const int leftEnd = (m_wStyle >> 8) & 0x0F, rightEnd = m_wStyle & 0x0F;
        const WORD left = !leftEnd ? 0 : leftEnd == 1 ? kArrowLeftHead : kArrowLeftHarpoon;
        const WORD right = !rightEnd ? 0 : rightEnd == 1 ? kArrowRightHead : kArrowRightHarpoon;
        maker.AddHorzRunClip(r.left, r.top, r.right, r.bottom, left, kArrowMiddle, right, below ? -1.0f : 1.0f);
        break;
    }
    case ES_VECTOR_CANCEL:
        r.left -= m_nExtraMetric;
        r.right += m_nExtraMetric;
        if (r.top == r.bottom)
            maker.AddCharRepeatH(r.left, r.top, r.right, r.bottom, kCancelRule, 1.0f);
        else if (m_wStyle & 0x0008)
        {
            const int middle = (r.top + r.bottom) / 2;
            maker.AddCharRepeatH(r.left, middle, r.right, middle, kCancelStrike, 1.0f);
        }
        else
        {
            // The two bits are independent, and setting both draws a cross. Bit 0x0001 runs from
            // top left to bottom right, bit 0x0002 from bottom left to top right.
            if (m_wStyle & 0x0001)
            {
                const POINT stroke[2] = {{r.left, r.top}, {r.right, r.bottom}};
                maker.AddBezierItem(stroke, 2);
            }
            if (m_wStyle & 0x0002)
            {
                const POINT stroke[2] = {{r.left, r.bottom}, {r.right, r.top}};
                maker.AddBezierItem(stroke, 2);
            }
        }
        break;
    default: break;
    }
    // The template owns its glyph box, so the previous one is freed before the maker hands over
    // the new one.
    delete m_pBezierBox;
    m_pBezierBox = maker.DetachBezierBox(1);
}

// ---------------------------------------------------------------- texts, messages, storage

ndNode* esTmplVector::MakeEml(ndBuff* buff, DWORD flags)
{
    const WORD mark = m_wStyle & ES_VECTOR_MARK_MASK;
    // Cancel strokes yield no node here, so callers must accept null.
    if (mark == ES_VECTOR_CANCEL) return nullptr;
    const WCHAR* name = (m_wStyle & ES_VECTOR_BELOW) ? u"_" : u"^";
    ndNode* node = MakeEmlNode(buff, name, flags, 0);
    if (!node) return nullptr;
    node->SetFlags(ND_BRACKETED);
    // The node name is the fallback shape, kept for accent values outside 1 to 6.
    std::u16string shape = name;
    switch (mark)
    {
    case ES_VECTOR_BAR: shape = (m_wStyle & 0x000F) == 1 ? u"--" : u"=="; break;
    case ES_VECTOR_ACCENT:
    {
        static const char16_t* const kShapes[] = {u"tilde", u"hat", u"paren", u"bracket", u"paren", u"check"};
        const int n = m_wStyle & 0x000F;
        if (n >= 1 && n <= 6) shape = kShapes[n - 1];
        break;
    }
    case ES_VECTOR_BRACE: shape = u"brace"; break;
    case ES_VECTOR_ARROW:
        // The arrow is spelled from its ends: style bits 0x0101 give "<->", while 0x0002 alone
        // gives "~>" because a harpoon bit swaps the dash for a tilde.
        if (m_wStyle & 0x0F00) shape = u"<";
        shape += (m_wStyle & 0x0222) ? u"~" : u"-";
        if (m_wStyle & 0x000F) shape += u">";
        break;
    default: break;
    }
    if (!shape.empty()) node->AddPrm(buff->GetSheet(), u"*shp", shape.c_str(), 0);
    return node;
}

// For a formula style message with the vector bit, the lines and their objects are flagged as
// modified before the base class handles it. Other messages go straight to the base.
int esTmplVector::OnMessage(esMessage* msg, DWORD pass)
{
    if (msg && msg->GetCode() == kTmplMsgFormulaStyle && (msg->GetFirst() & kVectorStyleBit))
        if (esEquBox* b = box(0))
        {
            for (esTextLine* l = b->GetFirst(); l; l = l->m_pNext)
            {
                l->SetModifiedFlags(0);
                for (int i = 0; i < l->length(); i++)
                    if (esChrObj* obj = l->GetChrObj(i)) obj->SetModifiedFlags(0);
            }
            if (esTextLine* first = b->GetFirst()) first->SetModifiedFlags(0);
        }
    return esTextItem::OnMessage(msg, pass);
}

void esTmplVector::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esTextItem::Serialize(ar, sheet, flags);
    if (ar.IsStoring()) return;
    // Runs on loading only, and before box(0) is used, because this template needs exactly one
    // child box.
    ThrowOnDamagedBoxes(m_nBoxCount != 1);
    if (sheet && sheet->version() <= kVectorOldVersion) box(0)->SetFlags(kVectorOldBoxStyle);
}

// ---------------------------------------------------------------- correction

esTextLine* esTmplVector::Correction(esStyleSheet* sheet, DWORD flags)
{
    // Tries to replace a mark above a single lowercase letter with an accented character object.
    // The returned line has been detached from this template's box; null means no replacement.
    if (esTextLine* replaced = esTextItem::Correction(sheet, flags)) return replaced;
    if (m_wStyle & ES_VECTOR_BELOW) return nullptr;
    int accent = 0;
    switch (m_wStyle & ES_VECTOR_MARK_MASK)
    {
    case ES_VECTOR_ACCENT:
    {
        // Indexed by accent shape; 0 means there is no matching accent, as for shape 4.
        static const int kAccents[] = {0, 8, 7, 15, 0, 16, 1};
        const int shape = m_wStyle & 0x000F;
        accent = shape <= 6 ? kAccents[shape] : 0;
        break;
    }
    case ES_VECTOR_BAR: accent = (m_wStyle & 0x000F) == 1 ? 6 : 0; break;
    case ES_VECTOR_ARROW:
    {
        const bool left = (m_wStyle & 0x0F00) != 0, right = (m_wStyle & 0x000F) != 0;
        // Harpoon ends are reduced to plain heads, so 0x0202 becomes 0x0101. This happens before
        // the content is checked, so the style changes even if no replacement follows.
        m_wStyle = (WORD)((m_wStyle & ~0x0F0F) | (left ? 0x0100 : 0) | (right ? 0x0001 : 0));
        accent = left && right ? 11 : left ? 10 : right ? 9 : 0;
        break;
    }
    default: break;
    }
    esEquBox* b = box(0);
    esTextLine* line = b ? b->GetFirst() : nullptr;
    // Needs exactly one line holding one item; the next test then limits it to a to z.
    if (!accent || !line || line->m_pNext || line->length() != 1) return nullptr;
    const WCHAR letter = line->GetAt(0);
    if (letter < u'a' || letter > u'z') return nullptr;
    // The font must be read before the line is cleared, since it is given to the new object
    // afterwards.
    const WORD font = line->GetFontAt(0);
    b->DetachLines(line, line);
    line->ClearAllContent(1);
    auto* acc = new esTmplAcc;
    // The accent goes in the high word and the letter in the low word: shape 2 over "a" gives
    // 0x00070061.
    acc->CreateItem(((DWORD)accent << 16) | letter, sheet);
    line->AppendChrObj(acc);
    acc->ResetFont(font, nullptr);
    return line;
}
