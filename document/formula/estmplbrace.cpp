// The delimiter pair template: its sides set from characters, its layout around the box, the
// stretched or assembled delimiter glyphs it draws, its texts and EML, the sides the text line
// closes and removes while the user types, and its correction.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/core/esobject.h"
#include "document/core/esundo.h"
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

namespace
{
const WORD kBraceNewBox = 16;
const WORD kBraceBox = 8;
const short kBraceLineGap = 200;
const short kBraceCasesGap = 400;
// The array switch's box styles.
const WORD kBraceArrayBox2 = 40;
const WORD kBraceArrayBox3 = 24;
const UINT_PTR kBraceStyleBits = 0x0C000000;
// A lone left curly bracket: the form of a case distinction.
const WORD kBraceCases = 0x1100;
const WORD kBraceParens = 0x44C4;
const WORD kDlmOldFramedKind = 0x7000;
const DWORD kDlmFramedBoxVersion = 0x0109082C;

// Glyphs of the extra face.
const WORD kDlmCurlyTop = 0xF0E0, kDlmCurlyMiddle = 0xF0E1, kDlmCurlyBottom = 0xF0E2,
           kDlmCurlyExtension = 0xF0E3;
const WORD kDlmCurlyStretched = 0xF0E4;
const WORD kDlmParenTop = 0xF0EB, kDlmParenBottom = 0xF0EC, kDlmParenExtension = 0xF0ED;
const WORD kDlmParenTall = 0xF0CB, kDlmParenStretched = 0xF0EE;

// One character and the side byte it stands for. The low four bits hold the shape, the next three
// the family that picks the drawing method, and the top bit says the glyph is mirrored. So 0xC4 is
// shape 4, family 4, mirrored.
struct DlmBraceChar
{
    WCHAR ch;
    BYTE side;
};

// Several characters may share a side byte, as the ASCII and full-width parentheses do, so a side
// can't be turned back into the exact character typed.
const DlmBraceChar kDlmBraceChars[] = {
    {u'(', 0x44},   {0xFF08, 0x44}, {u')', 0xC4},   {0xFF09, 0xC4}, {u'<', 0x38},
    {0x2329, 0x38}, {u'>', 0xB8},   {0x232A, 0xB8}, {u'[', 0x22},   {u']', 0xA2},
    {u'{', 0x11},   {u'}', 0x91},   {u'|', 0x35},   {0x2016, 0x36}, {0x2308, 0x2B},
    {0x2309, 0xAB}, {0x230A, 0x2A}, {0x230B, 0xAA}, {0x27E6, 0x27}, {0x27E7, 0xA7},
};

struct DlmEmlCode
{
    BYTE side;
    WCHAR ch;
    bool backslash;
};

// Keyed by the whole side byte, mirror bit included, so 0x44 and 0xC4 need rows of their own. A
// side without a row is written as a colon by DlmAppendEmlCode.
const DlmEmlCode kDlmEmlCodes[] = {
    {0x11, u'{', false}, {0x22, u'[', false}, {0x23, u'(', true},  {0x27, u'[', true},  {0x2A, u'b', false},
    {0x2B, u'p', false}, {0x35, u'|', false}, {0x36, u'|', true},  {0x38, u'<', false}, {0x39, u'<', true},
    {0x44, u'(', false}, {0x91, u'}', false}, {0xA2, u']', false}, {0xA3, u')', true},  {0xA7, u']', true},
    {0xAA, u'd', false}, {0xAB, u'q', false}, {0xB5, u'|', false}, {0xB6, u'|', true},  {0xB8, u'>', false},
    {0xB9, u'>', true},  {0xC4, u')', false},
};

int DlmShape(BYTE side)
{
    return side & 0x0F;
}

int DlmFamily(BYTE side)
{
    return (side >> 4) & 0x07;
}

bool DlmMirrored(BYTE side)
{
    return (side & 0x80) != 0;
}

// The glyph that stands for a shape; 0 for none.
WORD DlmShapeGlyph(int shape)
{
    // Indexed by shape. For family 2 the entry is the top piece of a run: AddSideGlyphs takes the
    // next code as the bottom piece and the one after as the extension, so shape 2 uses 0xF0E8,
    // 0xF0E9 and 0xF0EA. CalcBraceWidth measures this same entry.
    static const WORD kGlyphs[] = {0,      0xF0E4, 0xF0E8, 0xF0E5, 0xF0EE, 0xF0F4,
                                   0xF0F5, 0xF0EF, 0xF0F2, 0xF0F3, 0xF0E8, 0xF0E8};
    return shape >= 0 && shape < (int)(sizeof(kGlyphs) / sizeof(kGlyphs[0])) ? kGlyphs[shape] : 0;
}

// The class of a side for the sheet's stretch modes: 0 other, 1 parenthesis, 2 angle, 3 curly.
int DlmSideClass(BYTE side)
{
    // The number matters beyond naming the class: ResetObjSize shifts the sheet's options by twice
    // this value to find a two-bit mode, and takes the larger class when the two sides differ.
    switch (DlmShape(side))
    {
    case 4:
        return 1;
    case 8:
    case 9:
        return 2;
    case 1:
        return 3;
    default:
        return 0;
    }
}

// Pairs with a side on the other end: an opening kind of a paired shape (closing for the right).
bool DlmPairsAsLeft(BYTE side)
{
    // Shape 0 passes this test too, so callers check separately that the side is present. Shapes
    // 10 and 11 never pair.
    return !DlmMirrored(side) && DlmShape(side) <= 9;
}

bool DlmPairsAsRight(BYTE side)
{
    return DlmMirrored(side) && DlmShape(side) <= 9;
}

// The characters a delimiter shape writes on each side: none for shape 0, parentheses for
// shapes past the table.
void DlmWriteSide(zArchive& ar, int shape, bool right)
{
    // Both tables must keep twelve entries in shape order, since the bound below is written as a
    // number. The side is chosen by the argument, not by the mirror bit.
    static const char16_t* const kLeft[] = {u"", u"{", u"[", u"\u3014", u"(", u"|",
                                            u"\u2016", u"[[", u"\u3008", u"\u300A", u"\u300C", u"\u300C"};
    static const char16_t* const kRight[] = {u"", u"}", u"]", u"\u3015", u")", u"|",
                                             u"\u2016", u"]]", u"\u3009", u"\u300B", u"\u300D", u"\u300D"};
    const char16_t* text = shape >= 0 && shape < 12 ? (right ? kRight : kLeft)[shape] : (right ? u")" : u"(");
    for (; *text; ++text) ar.WriteChar((WCHAR)*text);
}

const DlmEmlCode* DlmFindEmlCode(BYTE side)
{
    for (const DlmEmlCode& c : kDlmEmlCodes)
        if (c.side == side) return &c;
    return nullptr;
}

void DlmAppendEmlCode(std::u16string& out, const DlmEmlCode* code)
{
    if (!code)
    {
        out += u':';
        return;
    }
    if (code->backslash) out += u'\\';
    out += code->ch;
}

void DlmRecordKind(esTmplBrace* brace)
{
    // Must run before m_wStyle changes, because it records the value the style has at that moment.
    // Without an undo object nothing is recorded.
    if (esUndo* undo = esObject::GetUndo()) undo->Rec_UShort(brace, ES_UNDO_CHAR_STYLE, brace->GetStyle());
}
} // namespace

// ---------------------------------------------------------------- sides

BYTE esTmplBrace::GetBraceByte(WCHAR ch)
{
    for (const DlmBraceChar& c : kDlmBraceChars)
        if (c.ch == ch) return c.side;
    return 0;
}

// Replaces the high byte of the style word and keeps the right side. Character 0 clears the side
// and counts as success; an unknown character also clears it but returns 0.
int esTmplBrace::SetLeftBrace(WCHAR ch)
{
    const BYTE side = GetBraceByte(ch);
    m_wStyle = (WORD)((m_wStyle & 0x00FF) | (side << 8));
    return ch == 0 || side != 0;
}

int esTmplBrace::SetRightBrace(WCHAR ch)
{
    const BYTE side = GetBraceByte(ch);
    m_wStyle = (WORD)((m_wStyle & 0xFF00) | side);
    return ch == 0 || side != 0;
}

// Tells whether the first line reads as a relation with something on both sides. Bit 1 marks text
// before the relation, bit 2 the relation itself, bit 4 text after it. For x>0 the state goes 1,
// 3, 7 and the answer is yes.
int esTmplBrace::IsConditionText(int requireParentheses) const
{
    if (requireParentheses && m_wStyle != kBraceParens) return 0;
    if (m_nBoxCount != 1) return 0;
    const esTextLine* line = box(0)->GetFirst();
    if (!line) return 0;
    int state = 0;
    for (int i = 0; i < line->length(); i++)
    {
        const WCHAR c = line->GetAt(i);
        // A comma starts over, so only the part after the last comma decides: x>0,y ends in state
        // 1 and fails.
        if (c == u',')
            state = 0;
        else if (c == u'>' || c == u'<' || c == u'=' || c == 0x2264 || c == 0x2265)
            state |= 2;
        else if (c <= 32 && c != ES_CHR_OBJECT)
            return 0;
        else
            state |= (state & 2) ? 4 : 1;
    }
    return state == 7;
}

// Fills one empty side while the other side, if present, can still pair. Shapes need not match, so
// a left parenthesis may be closed by a square bracket. Returns the box line next to the new
// delimiter, or null with nothing changed.
esTextLine* esTmplBrace::CloseBrace(WORD chars, int right)
{
    const BYTE left = (BYTE)(m_wStyle >> 8), rightSide = (BYTE)m_wStyle;
    esEquBox* b = box(0);
    if (!b) return nullptr;
    if (right)
    {
        if (rightSide || (left && !DlmPairsAsLeft(left))) return nullptr;
        DlmRecordKind(this);
        // A plain OR is enough because the test above has shown this byte to be zero.
        m_wStyle |= (WORD)(chars & 0x00FF);
    }
    else
    {
        if (left || (rightSide && !DlmPairsAsRight(rightSide))) return nullptr;
        DlmRecordKind(this);
        m_wStyle |= (WORD)(chars & 0xFF00);
    }
    SetModifiedFlags(0);
    return right ? b->GetLast() : b->GetFirst();
}

// The reverse of CloseBrace: it clears one byte of the style, so 0x44C4 without its right side
// becomes 0x4400. Both present sides must be of the pairing kinds, even the one that stays;
// otherwise null comes back and nothing changes.
esTextLine* esTmplBrace::RemoveBrace(int right)
{
    const BYTE left = (BYTE)(m_wStyle >> 8), rightSide = (BYTE)m_wStyle;
    esEquBox* b = box(0);
    if (!b) return nullptr;
    if (rightSide && !DlmPairsAsRight(rightSide)) return nullptr;
    if (left && !DlmPairsAsLeft(left)) return nullptr;
    if (right ? !rightSide : !left) return nullptr;
    DlmRecordKind(this);
    m_wStyle &= right ? (WORD)0xFF00 : (WORD)0x00FF;
    SetModifiedFlags(0);
    return right ? b->GetLast() : b->GetFirst();
}

// ---------------------------------------------------------------- creation

void esTmplBrace::CreateItem(DWORD kind, esFontSheet* sheet)
{
    // The box has to exist before SetChildSize, which runs over the boxes present at that time.
    AddChild(1, kBraceNewBox);
    m_wStyle = (WORD)kind;
    SetFontIndexs(sheet);
    SetChildSize();
}

void esTmplBrace::SetChildSize()
{
    for (int i = 0; i < GetBoxCount(); i++)
    {
        box(i)->SetFlags(kBraceBox);
        box(i)->m_nLineOffset = kBraceLineGap;
    }
}

// Builds the template from the lines of another box, which ends up empty because its lines are
// moved, not copied. An empty source returns 0 before anything here is touched. The top four bits
// of the options choose delimiters (5) or an array (6).
int esTmplBrace::CreateForMSEQ(esEquBox* source, esFontSheet* sheet, DWORD options)
{
    if (!source || !source->GetFirst()) return 0;
    RemoveAllItems();
    AddChild(1, kBraceNewBox);
    esEquBox* b = box(0);
    b->m_nLineOffset = kBraceLineGap;
    // Emptied first, so that the box holds the source's lines and nothing else.
    b->RemoveAllItems();
    m_wStyle = 0;
    int columns = 1;
    WORD style = kBraceBox;
    switch (options >> 28)
    {
    case 5:
        if (options & 0xFFFF)
        {
            // Each character is one byte, left in the high one. Options 0x50002829 give the pair (
            // and ), hence style 0x44C4. Bytes from 0x80 up are sign-extended to 0xFF80 or above,
            // match no table row and leave their side empty.
            SetLeftBrace((WCHAR)(signed char)(BYTE)(options >> 8));
            SetRightBrace((WCHAR)(signed char)(BYTE)options);
        }
        else
            m_wStyle = kBraceParens;
        break;
    case 6:
        // With two columns the lines a, b, c, d become two lines, "a b" and "c d". A count of 0 or
        // 1 takes the same path as the delimiter case.
        columns = (int)(options & 0x0F);
        style = ((options >> 16) & 3) == 2   ? kBraceArrayBox2
                : ((options >> 16) & 3) == 3 ? kBraceArrayBox3
                                             : kBraceBox;
        break;
    default:
        break;
    }
    int index = 0;
    while (esTextLine* line = source->GetFirst())
    {
        // Detached before it is appended, merged or deleted, so the source never keeps a pointer
        // to it and the loop moves on to the next line.
        source->DetachLines(line, line);
        if (columns < 2)
        {
            // Empty lines after the first are dropped here. In an array they are kept as cells,
            // since dropping one would shift the following cells to other columns.
            if (index > 0 && line->length() == 0)
                delete line;
            else
                b->Append(line);
        }
        else if (index % columns == 0 || !b->GetLast())
            b->Append(line);
        else
        {
            esTextLine* last = b->GetLast();
            last->InsertString(u" ", 1, line->m_wFont, -1);
            last->TransferFrom(line);
            delete line;
        }
        index++;
    }
    b->SetFlags(style);
    SetFontIndexs(sheet);
    return 1;
}

// ---------------------------------------------------------------- layout

float esTmplBrace::GetBraceScale(BYTE side, int fontHeight) const
{
    // Shapes 8 and 9 are drawn at their natural height, so the height of the rectangle has no say
    // in their scale.
    if (DlmShape(side) == 8 || DlmShape(side) == 9) return 1.0f;
    if (fontHeight <= 0) return 1.0f;
    // Small delimiters are drawn with a reduced font. Font height 100 and rectangle height 150
    // give 0.85; from three font heights on the cap of 1 applies. The height is read from m_rcLeft
    // for both sides, so that rectangle must be set before this is called.
    const float f = (float)m_rcLeft.Height() / (10.0f * (float)fontHeight) + 0.7f;
    return std::min(1.0f, f);
}

int esTmplBrace::CalcBraceWidth(eg_gui::GDC* gdc, BYTE side, esFont* font) const
{
    if (!DlmFamily(side)) return 0;
    const WORD glyph = DlmShapeGlyph(DlmShape(side));
    if (!glyph || !font) return 0;
    esExtraMaker maker(gdc, font);
    const Gdiplus::PointF size = maker.MeasureChar(glyph);
    return (int)(size.X * GetBraceScale(side, font->GetFontHeight()));
}

// Works in steps that depend on each other: size the box, settle ascent and descent, fix the
// vertical span of the delimiters, then measure their widths and place everything across. Clears
// the modified flag at the end, so a second call does nothing until something marks the template
// again.
void esTmplBrace::ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom)
{
    if (!IsModified()) return;
    esEquBox* b = box(0);
    m_nExtraMetric = 0;
    m_rcLeft = m_rcRight = zRect();
    if (!b)
    {
        // Only a template built by hand lacks its box: it takes no room.
        m_nAscent = m_nDescent = 0;
        m_abc = ABC{};
        EraseModifyFlags(0);
        return;
    }
    b->Resize(gdc, sheet, level, zoom, 0);
    esFont* font = esTmplFont(sheet, m_wFont, zoom);
    int asc = kTmplMissingAscent, desc = kTmplMissingHeight - kTmplMissingAscent;
    if (font) sheet->GetMetrics()->GetAscDesc(font, asc, desc);
    const int ha = asc + desc;
    int ascent = std::max(b->m_nAscent, asc);
    int descent;
    const WORD parentType = GetParent() ? GetParent()->type() : 0;
    if (m_wStyle == 0)
    {
        descent = b->m_nDescent;
        // Inside an equation line an invisible pair keeps the box's own descent; elsewhere the
        // font's descent is the minimum.
        if (desc > descent && parentType != ES_TYPE_EQLINE) descent = desc;
        const int e = parentType == ES_TYPE_PARA ? ha / 50 : 0;
        m_abc.abcA = m_abc.abcC = e;
        m_abc.abcB = (UINT)(b->m_nWidth + 2 * e);
        b->m_nX = e;
        b->m_nY = ascent - b->m_nAscent;
        m_nAscent = ascent;
        m_nDescent = descent;
        EraseModifyFlags(0);
        return;
    }
    descent = std::max(b->m_nDescent, desc);
    const int gap = ha / 10;
    // 4 means no sheet mode applies; the sheet's two-bit field can only give 0 to 3.
    int mode = 4;
    const bool severalLines = b->GetFirst() && b->GetFirst()->m_pNext;
    if (severalLines)
    {
        // Several lines are centred on the font's own middle. With asc 80, desc 20 and extents of
        // 130 and 90, d is 60 and the result is 140 and 80: the same total of 220, with the
        // baseline moved.
        const int d = (ascent + descent - ha) / 2;
        if (d < 0)
        {
            ascent = asc;
            descent = desc;
            b->m_nY = ascent - b->m_nAscent;
        }
        else
        {
            ascent = asc + d;
            descent = desc + d;
            b->m_nY = 0;
        }
    }
    else
    {
        const int o = esTmplPart(ha, 0.3f);
        // Reaches above and below an axis that lies o over the baseline. Both are fixed here, so
        // the lambda works from the extents before any padding.
        const int above = ascent - o, below = descent + o;
        const int balance = sheet ? sheet->m_wFormulaSpacing : 0;
        int shift = 0;
        // Pads the shorter reach until both are equal. With ascent 120, descent 20 and o 30 the
        // reaches are 90 and 50, so the descent grows to 60.
        auto balanceSides = [&]
        {
            if (above > below)
                descent += above - below;
            else
                ascent += below - above;
        };
        // The sheet's spacing is a percentage of the font height. The comparison is strict, so a
        // spacing of 0 always goes on to the mode below.
        if (std::abs(above - below) < balance * ha / 100)
            balanceSides();
        else
        {
            const int cls = std::max(DlmSideClass((BYTE)(m_wStyle >> 8)), DlmSideClass((BYTE)m_wStyle));
            // Two bits per class: class 3 reads bits 6 and 7. Without a sheet the mode is 0, which
            // balances the sides.
            mode = sheet ? (int)((sheet->m_dwFormulaOptions >> (2 * cls)) & 3) : 0;
            if (mode == 0)
                balanceSides();
            else if (mode == 3)
            {
                // Mode 3 keeps the total height and moves the content instead. With ascent 120,
                // descent 20 and o 30, c is 100 and shift 20, giving 100 and 40. The box keeps its
                // place from the top, so its baseline sits 20 lower than the template's.
                const int c = (ascent + descent) / 2 + o;
                shift = ascent - c;
                ascent = c;
                descent += shift;
            }
            else if (above < below)
                ascent += ha / 5;
            else
                descent += ha / 5;
        }
        b->m_nY = ascent - b->m_nAscent + shift;
    }
    int top, bottom;
    if (mode == 2)
    {
        // Mode 2 spans twice the shorter reach, centred on the axis, and lets the content stick
        // out on the longer side. Ascent 120, descent 40 and t 30 give reaches of 90 and 70, so
        // the delimiter runs from 20 to 160 around 90.
        const int t = esTmplPart(ha, 0.3f);
        const int a1 = ascent - t, d1 = descent + t;
        if (a1 > d1)
        {
            top = a1 - d1;
            bottom = a1 + d1;
        }
        else
        {
            top = 0;
            bottom = 2 * a1;
        }
    }
    else
    {
        top = 0;
        bottom = ascent + descent;
        // Only the two shapes are kept, so these comparisons ignore family and mirroring.
        const WORD pair = m_wStyle & 0x0F0F;
        if (pair == 0x0100 && severalLines)
        {
            const esTextLine* first = b->GetFirst();
            const esTextLine* last = b->GetLast();
            int s = 0;
            // The spare room counts only when both outer lines are equation lines; otherwise s
            // stays 0 and the bracket keeps its full height.
            if (first->isKindOf(esEQLine::ID()) && last->isKindOf(esEQLine::ID()))
                s = std::min(static_cast<const esEQLine*>(first)->GetTopOver(asc),
                             static_cast<const esEQLine*>(last)->GetBottomOver(desc));
            if (s > gap)
            {
                // Trims equally at both ends and leaves one gap: s 25 with gap 10 takes 15 off the
                // top and 15 off the bottom.
                top += s - gap;
                bottom -= s - gap;
            }
        }
        else
        {
            const int x = esTmplPart(ha, 1.65f) - (ascent + descent);
            if (x > 0)
            {
                // A bar on the right alone makes the whole template taller, and the box moves down
                // by half the growth to stay centred. The other bar forms below keep the
                // template's size and shorten the bars by a twentieth of x at each end.
                if (pair == 0x0005 || pair == 0x0006)
                {
                    b->m_nY += x / 2;
                    ascent += x / 2;
                    descent += x / 2;
                    bottom += x;
                }
                else if (pair == 0x0500 || pair == 0x0600 || pair == 0x0505 || pair == 0x0606)
                {
                    top += x / 20;
                    bottom -= x / 20;
                }
            }
        }
    }
    // Set with no width yet, because CalcBraceWidth needs its height through GetBraceScale. The
    // widths follow once they are measured.
    m_rcLeft = zRect(0, top, 0, bottom);
    const int lw = CalcBraceWidth(gdc, (BYTE)(m_wStyle >> 8), font);
    const int rw = CalcBraceWidth(gdc, (BYTE)m_wStyle, font);
    m_rcLeft.right = lw;
    // With gap 10, sides 30 wide and a box of 200, the right side spans 240 to 270, abcB is 270
    // and the box starts at 35. These rectangles don't include the leading half gap, while the box
    // position does.
    m_rcRight = zRect(lw + b->m_nWidth + gap, top, lw + b->m_nWidth + gap + rw, bottom);
    m_abc.abcA = m_abc.abcC = gap / 2;
    m_abc.abcB = (UINT)m_rcRight.right;
    b->m_nX = gap / 2 + lw;
    m_nAscent = ascent;
    m_nDescent = descent;
    EraseModifyFlags(0);
}

// ---------------------------------------------------------------- drawing

void esTmplBrace::AddSideGlyphs(esExtraMaker& maker, BYTE side, const zRect& rect, esFont* font, float zoom)
{
    // The scale is borrowed only while the reduced height is read and the font handed to the
    // maker. It is put back at once, as the same font object serves the other side, whose scale is
    // computed from its unreduced height.
    const float oldScale = font->m_fScale;
    font->m_fScale = zoom * GetBraceScale(side, font->GetFontHeight());
    const int fh2 = font->GetFontHeight();
    maker.SetFont(font);
    font->m_fScale = oldScale;
    esEquBox* b = box(0);
    const bool oneLine = b && b->GetFirst() && !b->GetFirst()->m_pNext;
    // A single line has its axis above the baseline, by the same 0.3 part as the layout; several
    // lines use the middle of the template.
    const int axis = oneLine ? rect.top + m_nAscent - esTmplPart(fh2, 0.3f) : (m_nAscent + m_nDescent) / 2;
    const float xs = DlmMirrored(side) ? -1.0f : 1.0f;
    const int shape = DlmShape(side);
    const int w = rect.Width(), h = rect.Height();
    const float size = maker.GetFontSize();
    switch (DlmFamily(side))
    {
    case 0:
        break;
    case 1:
    {
        const int centre = (rect.top + rect.bottom) / 2;
        // The single stretched glyph has its point in the middle, so it is used only when that
        // middle lies near the axis and the bracket is not too tall. At width 30, height 90 may
        // still be one glyph, and 91 is assembled from pieces.
        if (std::abs(centre - axis) >= w / 3 || h > 3 * w)
            maker.AddVertBrace(rect.left, rect.top, rect.right, rect.bottom, kDlmCurlyTop, kDlmCurlyMiddle,
                               kDlmCurlyBottom, kDlmCurlyExtension, xs);
        else
            maker.AddCharStretchV(rect.left, rect.top, rect.right, rect.bottom, kDlmCurlyStretched, xs);
        break;
    }
    case 2:
    {
        const WORD glyph = DlmShapeGlyph(shape);
        if (m_nAscent + m_nDescent >= (int)(2 * size))
        {
            // Shape 10 has no upper end piece and shape 11 no lower one; 0 stands for the piece
            // left out.
            const WORD top = shape == 10 ? (WORD)0 : glyph;
            const WORD bottom = shape == 11 ? (WORD)0 : (WORD)(glyph + 1);
            maker.AddVertRun(rect.left, rect.top, rect.right, rect.bottom, top, (WORD)(glyph + 2), bottom,
                             xs);
        }
        else
        {
            WORD single = 0;
            switch (shape)
            {
            case 2:
                single = 0xF0F6;
                break;
            case 3:
                single = 0xF0F9;
                break;
            case 7:
                single = 0xF0CA;
                break;
            case 10:
                single = 0xF0F7;
                break;
            case 11:
                single = 0xF0F8;
                break;
            default:
                break;
            }
            // Shapes without a single glyph draw nothing at this size. The small insets scale with
            // the font size.
            if (single)
                maker.AddCharStretchV(rect.left, rect.top + (int)(0.05f * size), rect.right,
                                      rect.bottom - (int)(0.105f * size), single, xs);
        }
        break;
    }
    case 3:
    {
        int top = rect.top, bottom = rect.bottom;
        if (shape == 8 || shape == 9)
        {
            // Shapes 8 and 9 ignore the rectangle's height and are set around the axis. With a
            // glyph ascent of 100 the centre line is 35 below the axis and the top 65 above it.
            const int c = axis + (int)(0.35f * maker.GetAscent());
            top = c - (int)maker.GetAscent();
            bottom = c + (int)maker.GetDescent();
        }
        maker.AddCharStretchV(rect.left, top, rect.right, bottom, DlmShapeGlyph(shape), xs);
        break;
    }
    default:
    {
        // Parentheses are assembled once the height passes 6.4 widths: at width 20, that means
        // from 129 up.
        if ((int)(4.0f * (float)w * 1.6f) < h)
            maker.AddVertRun(rect.left, rect.top, rect.right, rect.bottom, kDlmParenTop, kDlmParenExtension,
                             kDlmParenBottom, xs);
        else
        {
            const int s = (int)size;
            int top = rect.top;
            // Lowers the top slightly when the glyph is stretched: size 100 in height 140 gives 40
            // / 8, that is 5.
            if (s < h) top += std::min(s, h - s) / 8;
            maker.AddCharStretchV(rect.left, top, rect.right, rect.bottom,
                                  2 * s < h ? kDlmParenTall : kDlmParenStretched, xs);
        }
        break;
    }
    }
}

// Builds the outlines from the rectangles ResetObjSize left, so layout has to come first. The
// right side is added and built before the left, then the finished box is taken from the maker and
// owned by this template.
void esTmplBrace::ResetExtraFactor(eg_gui::GDC* gdc, esFontSheet* sheet, int, float zoom)
{
    if (m_wStyle == 0) return;
    esFont* font = esTmplFont(sheet, m_wFont, zoom);
    if (!font) return;
    esExtraMaker maker(gdc, nullptr);
    const BYTE left = (BYTE)(m_wStyle >> 8), right = (BYTE)m_wStyle;
    if (DlmFamily(right))
    {
        AddSideGlyphs(maker, right, m_rcRight, font, zoom);
        maker.BuildBezierBox(1);
    }
    if (DlmFamily(left))
    {
        AddSideGlyphs(maker, left, m_rcLeft, font, zoom);
        maker.BuildBezierBox(0);
    }
    font->m_fScale = zoom;
    // The previous outlines are freed before the pointer is overwritten, so repeated calls don't
    // pile them up.
    delete m_pBezierBox;
    m_pBezierBox = maker.DetachBezierBox(0);
}

// ---------------------------------------------------------------- texts, messages, storage

void esTmplBrace::GetText(zArchive& ar)
{
    DlmWriteSide(ar, DlmShape((BYTE)(m_wStyle >> 8)), false);
    if (esEquBox* b = box(0)) b->GetText(ar);
    DlmWriteSide(ar, DlmShape((BYTE)m_wStyle), true);
}

int esTmplBrace::GetArithmeticType(zwstr& out) const
{
    if (m_wStyle == 0x7AFA || m_wStyle == 0xFAFA) return 0;
    const int left = DlmShape((BYTE)(m_wStyle >> 8)), right = DlmShape((BYTE)m_wStyle);
    // Both sides must have the same shape, so a half-open interval or a lone bracket is not
    // arithmetic.
    if (left != right || m_nBoxCount != 1) return 0;
    esEquBox* b = box(0);
    if (left == 0) return b->GetArithmeticType(out, 0);
    if (left <= 4) return b->GetArithmeticType(out, 1);
    if (left == 5)
    {
        zwstr inner;
        // The result goes to a local string first, so a failure inside leaves the caller's text
        // untouched. A pair of bars around x is written as abs(x).
        if (!b->GetArithmeticType(inner, 0)) return 0;
        out.Append(u"abs(", 4);
        out.Append(inner.GetString(), (unsigned)inner.GetLength());
        out.Append((WCHAR)u')');
        return 1;
    }
    return 0;
}

ndNode* esTmplBrace::MakeEml(ndBuff* buff, DWORD flags)
{
    ndNode* node = MakeEmlNode(buff, u"\\brac", flags, 0);
    if (!node) return nullptr;
    const DlmEmlCode* left = DlmFindEmlCode((BYTE)(m_wStyle >> 8));
    const DlmEmlCode* right = DlmFindEmlCode((BYTE)m_wStyle);
    // With no code on either side the type is left out altogether. With one, the other side is a
    // colon, so style 0x1100 gives "{:".
    if (!left && !right) return node;
    std::u16string type;
    DlmAppendEmlCode(type, left);
    DlmAppendEmlCode(type, right);
    node->AddPrm(buff->GetSheet(), u"*type", type.c_str(), 0);
    return node;
}

int esTmplBrace::OnMessage(esMessage* msg, DWORD pass)
{
    // Marked before the message is passed on, since ResetObjSize skips a template that isn't
    // modified.
    if (msg && msg->GetCode() == kTmplMsgFormulaStyle && (msg->GetFirst() & kBraceStyleBits))
        SetModifiedFlags(0);
    return esTextItem::OnMessage(msg, pass);
}

void esTmplBrace::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esTextItem::Serialize(ar, sheet, flags);
    if (ar.IsStoring()) return;
    // Files older than framed boxes wrote one as a pair of this kind, which the reader turns into
    // a framed box of the first box.
    const bool oldFramed = (m_wStyle & kDlmOldFramedKind) == kDlmOldFramedKind && sheet &&
                           sheet->version() < kDlmFramedBoxVersion && m_nBoxCount >= 1;
    // The rest of the class relies on box(0), so a loaded template must have exactly one box
    // unless it is the old framed kind.
    ThrowOnDamagedBoxes(m_nBoxCount != 1 && !oldFramed);
}

esTextLine* esTmplBrace::Correction(esStyleSheet* sheet, DWORD flags)
{
    if (esTextLine* replaced = esTextItem::Correction(sheet, flags)) return replaced;
    esEquBox* b = box(0);
    if (!b || m_nBoxCount != 1) return nullptr;
    esTextLine* first = b->GetFirst();
    if (!first) return nullptr;
    // An invisible pair around a single line adds nothing. The line is detached and returned to
    // take the template's place, and from then on the caller is responsible for it.
    if (m_wStyle == 0 && !first->m_pNext)
    {
        b->DetachLines(first, first);
        return first;
    }
    if (m_wStyle == kBraceCases && first->length() > 2 && first->m_pNext)
    {
        const int last = first->length() - 1;
        WCHAR key = first->GetAt(last);
        if (key == ES_CHR_OBJECT)
        {
            // The last character may itself be a template. A parenthesised condition such as (x>0)
            // then counts as a closing parenthesis; any other object gives 0 and leaves the line
            // gap alone.
            esChrObj* obj = first->GetChrObj(last);
            key =
                obj && obj->isKindOf(esTmplBrace::ID()) && static_cast<esTmplBrace*>(obj)->IsConditionText(1)
                    ? u')'
                    : 0;
        }
        if (key && first->CheckSegments(key)) b->m_nLineOffset = kBraceCasesGap;
    }
    return nullptr;
}
