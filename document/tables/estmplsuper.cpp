// The one-character script object: its kind and prime count live in the flags word, its single
// character is derived from it, and it lays itself out against the character in front of it.
#include <algorithm>
#include <vector>
#include "base/zarchive.h"
#include "document/formula/estmpl_common.h"
#include "document/core/esrender.h"
#include "document/core/estextpainter.h"
#include "document/core/esundo.h"
#include "document/import/ndnode.h"
#include "document/scene/elfpage.h"
#include "document/style/esfields.h"
#include "document/style/esfont.h"
#include "document/style/esfontmetrics.h"
#include "document/style/esfontsheet.h"
#include "document/style/eskinsoku.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/text/esfonttyper.h"
#include "document/text/esglyphextent.h"
#include "document/text/estextline.h"
#include "graphics/render/gdc.h"

namespace
{
const WORD kSuperKindMask = 0x0F00;
const WORD kSuperDigitUp = 0x0100;
const WORD kSuperDigitDown = 0x0200;
const WORD kSuperPrimes = 0x0300;
const WORD kSuperPrimeFirst = 0x0301;
const WORD kSuperPrimeLastGrowable = 0x0303;
// The undo record of the flags word.
const WORD kSuperUndoFlags = 0xE090;
// The object-size ratio a script glyph takes at the first two levels.
const int kSuperRatio = 3;
// The code the font sheet and typer build an object's own font for.
const WCHAR kSuperObjectCode = 127;

bool IsPrimes(WORD style)
{
    return (style & kSuperKindMask) == kSuperPrimes;
}
} // namespace

void esTmplSuper::CreateItem(DWORD code, esFontSheet* sheet)
{
    m_wStyle = (WORD)code;
    Initialize();
    if (sheet)
    {
        if (IsPrimes(m_wStyle))
            m_wFont = sheet->GetBuiltFont(this, 1, 0xFFFF);
        else
        {
            const WCHAR c = GetChar();
            WORD font = m_wFont;
            sheet->SetupFonts(&c, &font, 1, 1);
            m_wFont = font;
        }
    }
    SetModifiedFlags(0);
}

WCHAR esTmplSuper::GetChar() const
{
    switch (m_wStyle & kSuperKindMask)
    {
    case kSuperDigitUp:
    case kSuperDigitDown:
        return (WCHAR)(u'0' + (m_wStyle & 0xF));
    case kSuperPrimes:
        return (WCHAR)(0xF009 + (m_wStyle & 0xF));
    default:
        return u' ';
    }
}

void esTmplSuper::GetChar(WCHAR& c, WORD& font) const
{
    c = IsPrimes(m_wStyle) ? (WCHAR)39 : GetChar();
    font = m_wFont;
}

int esTmplSuper::IsNumSup(int limit) const
{
    const WCHAR c = GetChar();
    return c >= u'1' && c <= u'9' && limit >= c - u'0' ? 1 : 0;
}

void esTmplSuper::CreateApostrophe(WORD count, esFontSheet* sheet, WORD font)
{
    // The character follows the flags word, so a count outside 2-4 shows the one prime it stores.
    m_wStyle = (WORD)(kSuperPrimes | (count >= 2 && count <= 4 ? count : 1));
    Initialize();
    if (sheet) m_wFont = sheet->GetBuiltFont(this, 0, font);
    SetModifiedFlags(0);
}

int esTmplSuper::IncPie(esUndo* undo)
{
    if (m_wStyle < kSuperPrimeFirst || m_wStyle > kSuperPrimeLastGrowable) return 0;
    if (undo)
    {
        undo->Rec_UShort(this, kSuperUndoFlags, m_wStyle);
        SetModifiedFlags(0);
    }
    m_wStyle++;
    Initialize();
    SetModifiedFlags(0);
    return 1;
}

void esTmplSuper::Undo(WORD code, zArchive& out, zArchive& in)
{
    if (code != kSuperUndoFlags)
    {
        esTextItem::Undo(code, out, in);
        return;
    }
    esSwapFieldValue(code, out, in, m_wStyle);
    Initialize();
    SetModifiedFlags(0);
}

// ---------------------------------------------------------------- stored form and copies

void esTmplSuper::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esCharEx::Serialize(ar, sheet, flags);
    if (ar.IsStoring()) return;
    Initialize();
    SetModifiedFlags(0);
}

void esTmplSuper::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    esCharEx::CopyFrom(other, exchanger);
    Initialize();
    SetModifiedFlags(0);
}

void esTmplSuper::OnClone(esCharEx* copy, esFontExchanger* exchanger)
{
    esCharEx::OnClone(copy, exchanger);
    if (!copy || !copy->isKindOf(esTmplSuper::ID())) return;
    static_cast<esTmplSuper*>(copy)->Initialize();
    copy->SetModifiedFlags(0);
}

// ---------------------------------------------------------------- texts

void esTmplSuper::GetText(zArchive& ar)
{
    WCHAR c;
    switch (m_wStyle)
    {
    case 0x102: c = 0x00B2; break;
    case 0x103: c = 0x00B3; break;
    case 0x301: c = 0x2032; break;
    case 0x302: c = 0x2033; break;
    case 0x303: c = 0x2034; break;
    case 0x304: c = 0x2057; break;
    default: c = GetChar(); break;
    }
    if (c > 32) ar.WriteChar(c);
}

void esTmplSuper::CountCharacters(esCharInfo* info, WORD)
{
    if (info) info->CheckChar(GetChar());
}

int esTmplSuper::GetArithmeticType(zwstr& out) const
{
    const WCHAR c = GetChar();
    if (c < u'0' || c > u'9') return 0;
    out += u"^(";
    out += c;
    out += u")";
    return 1;
}

WCHAR esTmplSuper::GetSearchChar(WCHAR ch) const
{
    if (!(m_wStyle & kSuperDigitUp)) return ch;
    if (m_wStyle == kSuperPrimeFirst) return 39;
    const WCHAR c = GetChar();
    if (c >= u'2' && c <= u'4') return (WCHAR)(c - u'0');
    return ch;
}

ndNode* esTmplSuper::MakeEml(ndBuff* buff, DWORD)
{
    if (!buff) return nullptr;
    const int count = m_wStyle & 0xF;
    switch ((m_wStyle >> 8) & 3)
    {
    case 1:
        buff->AddChar(u'^');
        buff->AddChar((WCHAR)(u'0' + count));
        break;
    case 2:
        buff->AddChar(u'_');
        buff->AddChar((WCHAR)(u'0' + count));
        break;
    case 3:
        if (count == 1)
            buff->NewTag(u"\\prime");
        else if (ndCmd* cmd = buff->NewCmd(u"\\prime"))
            cmd->AddPrm(buff->GetSheet(), u"*count", count, 0);
        break;
    default: break;
    }
    return nullptr;
}

// ---------------------------------------------------------------- fonts

void esTmplSuper::StylizeFonts(esFontTyper* typer, esUndo* undo)
{
    if (!typer) return;
    const WCHAR c = IsPrimes(m_wStyle) ? kSuperObjectCode : GetChar();
    if (c >= 32) ResetFont(typer->TypeCharFont(c, m_wFont, 0), undo);
}

void esTmplSuper::ModifyFonts(const esFont* font, DWORD mask, DWORD flags, esFontSheet* sheet, esUndo* undo)
{
    if (!font || !sheet) return;
    // Primes keep their own (upright) weight.
    if (IsPrimes(m_wStyle)) mask &= ~(DWORD)1;
    const int index = sheet->RebuildFont(this, kSuperObjectCode, font, mask, flags, m_wFont);
    if (index >= 0) ResetFont((WORD)index, undo);
}

// ---------------------------------------------------------------- layout

float esTmplSuper::ScriptZoom(esFontSheet* sheet, int level, float zoom)
{
    if (!sheet || level < 0 || level > 1) return zoom;
    return zoom * (level == 0 ? sheet->m_fRatiosA[kSuperRatio] : sheet->m_fRatiosB[kSuperRatio]);
}

void esTmplSuper::ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom)
{
    Initialize();
    esFont* font = esTmplFont(sheet, m_wFont, zoom);
    if (!font)
    {
        m_nAscent = m_nDescent = 0;
        m_abc = ABC{};
        m_nScriptIndent = 0;
        m_nGlyphX = m_nGlyphTop = m_nInkAscent = m_nInkDescent = m_nGlyphAdvance = 0;
        EraseModifyFlags(0);
        return;
    }
    const bool primes = IsPrimes(m_wStyle);
    // Primes are glyphs of the program's own face.
    if (primes && font->m_wFontID != 0)
    {
        esFont* plain = font->Clone();
        plain->m_wFontID = 0;
        const int index = sheet->GetIndex(plain);
        if (index >= 0)
        {
            m_wFont = (WORD)index;
            font = sheet->GetFont(m_wFont, zoom);
        }
    }
    esFontMetrics* metrics = sheet->GetMetrics() ? sheet->GetMetrics() : esFontMetrics::GetDefault();
    int a = 0, d = 0;
    if (metrics) metrics->GetAscDesc(font, a, d);
    const int h = a + d;

    SetAsLastAscAndDesc(0, gdc, sheet, level, zoom);
    if (m_nAscent > h) m_nAscent -= std::min(m_nAscent - h, h) / 4;

    font = sheet->GetFont(m_wFont, ScriptZoom(sheet, level, zoom));
    if (IsModified())
    {
        esGlyphExtent measurer(1, 1);
        measurer.Reset(font);
        measurer.Add(m_chChar);
        measurer.Measure(gdc ? gdc->GetSafeHdc() : nullptr, m_nInkAscent, m_nInkDescent);
        ABC abc{};
        m_nGlyphAdvance = metrics && metrics->GetCharABC(gdc, font, m_chChar, &abc)
                              ? abc.abcA + (int)abc.abcB + abc.abcC
                              : 0;
        EraseModifyFlags(0);
    }
    m_nGlyphX = 0;
    m_nGlyphTop = 0;
    m_abc.abcA = 0;
    m_abc.abcB = (UINT)std::max(0, m_nGlyphAdvance);
    m_abc.abcC = 0;
    if (primes)
    {
        m_abc.abcA = -h / 30;
        m_abc.abcC = h / 20;
    }
    if (((m_wStyle >> 8) & 3) == 2)
    {
        const int drop = std::max(
            {esTmplPart(h, 0.15f), m_nDescent - esTmplPart(h, 0.05f), m_nInkAscent - esTmplPart(h, 0.25f)});
        m_nGlyphTop = m_nAscent + drop - m_nInkAscent;
        m_nDescent = std::max({m_nDescent, drop + m_nInkDescent, d});
        m_nScriptIndent = CalcScriptIndent(nullptr, 0, 0, gdc, sheet, zoom);
        return;
    }
    const int m = std::max(esTmplPart(h, 0.35f), m_nAscent - esTmplPart(h, 0.35f));
    const int q = esTmplPart(h, 0.3f);
    // The raise of the glyph's ink top over the baseline.
    const int t = m_nInkDescent > m - q ? q + m_nInkAscent + m_nInkDescent : m + m_nInkAscent;
    m_nAscent = std::max({m_nAscent, t, a});
    m_nGlyphTop = m_nAscent - t;
    m_nScriptIndent = CalcScriptIndent(nullptr, 0, 1, gdc, sheet, zoom);
    if (IsInBox()) m_nDescent = 0;
}

// ---------------------------------------------------------------- drawing

void esTmplSuper::Draw(esRender* render, esDrawInfo*, int x, int y, int level, float zoom)
{
    esStyleSheet* sheet = render ? render->GetStyleSheet() : nullptr;
    if (!sheet || m_chChar <= 32 || m_wFont >= sheet->GetCount()) return;
    OffXY(x, y);
    esFont* font = sheet->GetFont(m_wFont, ScriptZoom(sheet, level, zoom));
    if (!font) return;
    esTextPainter* painter = render->GetTextPainter();
    painter->Reserve(1);
    WORD face = 0xFFFF;
    int count = 0;
    painter->AddGlyphByFace(font, m_chChar,
                            Gdiplus::PointF((float)(x + m_nGlyphX), (float)(y + m_nGlyphTop + m_nInkAscent)), face,
                            count);
    painter->DrawGlyphs(font, face, count);
}

void esTmplSuper::Load(elfPage* page, elfSubject* subject, int x, int y, int level, float zoom)
{
    if (!page) return;
    OffXY(x, y);
    RECT rc{x, y, x + Width(), y + Height()};
    elfSubject* own = page->NewSubj(this, subject, &rc, 1, nullptr);
    esStyleSheet* sheet = page->GetStyleSheet();
    if (!own || !sheet || m_chChar <= 32 || m_wFont >= sheet->GetCount()) return;
    esFont* font = sheet->GetFont(m_wFont, ScriptZoom(sheet, level, zoom));
    if (!font) return;
    const int gx = x + m_nGlyphX, gy = y + m_nGlyphTop + m_nInkAscent;
    std::vector<WORD> glyphs{m_chChar};
    std::vector<float> origins{(float)gx, (float)gy};
    const RECT glyph{gx, gy, gx + m_nGlyphAdvance, gy};
    esAddSceneString(page, own, font, font->GetFontID(m_chChar), glyphs, origins, glyph);
}
