// The pinyin template's layout and drawing: the reading above, beside or in brackets around the
// character, or on the writing grids; the reading's "a" shown as U+0251 while its text keeps
// what was typed; its text, caret, and EML with neighbours merged.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>
#include "base/zarchive.h"
#include "base/znocopy.h"
#include "document/core/esrender.h"
#include "document/core/estextpainter.h"
#include "document/formula/esbezierbox.h"
#include "document/formula/estemplates.h"
#include "document/formula/estmpl_common.h"
#include "document/import/ndnode.h"
#include "document/scene/elfgeometry.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/esfont.h"
#include "document/style/esfontmetrics.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/text/eschrobj.h"
#include "document/text/esequbox.h"
#include "document/text/estextline.h"

namespace
{
// The text rendering hint of the large character of the writing grid (anti-aliased).
constexpr int kPinyinLargeCharHint = 4;
const WCHAR kShownAlpha = 0x0251;
// The bracket glyph of the extra face, stretched to the template's height.
const WORD kPinyinBracket = 61678;
// The four grid lines take the first colour while the answer is visible and the second while it is
// hidden. DrawExtra passes them through the render's GetColor, LoadExtra puts them straight into a
// pen.
const DWORD kGridColourShown = 0x40FF01;
const DWORD kGridColourHidden = 0xFF01;
const BYTE kSolid = 1;
const BYTE kDashed = 2;

// While alive, every "a" of the box's lines shows as U+0251; exactly those go back after.
class ShownAlpha
{
public:
    // A null box leaves the list empty. The list holds line pointers and indexes, so the box's
    // lines must not be deleted, shortened or edited while the object lives.
    explicit ShownAlpha(esEquBox* box)
    {
        for (esTextLine* l = box ? box->GetFirst() : nullptr; l; l = l->m_pNext)
            for (int i = 0; i < l->length(); i++)
                if (l->GetAt(i) == u'a')
                {
                    l->PutShownCode(i, kShownAlpha);
                    // Only the changed places are remembered, so a U+0251 that was typed as such
                    // stays one after the destructor has run.
                    m_places.emplace_back(l, i);
                }
    }
    ~ShownAlpha()
    {
        for (auto& p : m_places) p.first->PutShownCode(p.second, u'a');
    }
    Z_NO_COPY(ShownAlpha);

private:
    std::vector<std::pair<esTextLine*, int>> m_places;
};

// Besides forms 0, 2 and 3 this takes every number above 9, so a form without a branch of its own
// is laid out with the reading on top.
bool AboveForm(WORD form)
{
    return form == 0 || form == 2 || form == 3 || form > 9;
}

// Form 8 belongs to both this group and SquareForm, so the two tests must not be treated as
// exclusive. Forms 5, 6 and 7 belong to none of the three groups and fall through to the last
// branch of the layout.
bool GridForm(WORD form)
{
    return form == 4 || form == 8;
}

bool SquareForm(WORD form)
{
    return form == 1 || form == 8 || form == 9;
}

// Codes a plain reading may not hold: control characters, space, ASCII punctuation and digits
// (a tone number keeps its reading apart).
bool PlainReadingCode(WCHAR c)
{
    // "hao3" fails on its "3" (code 51), while "hǎo" passes. A space has to fail too, because
    // MakeEml joins merged readings with spaces and a space inside one would blur which character
    // it belongs to.
    return !(c <= 64 || (c >= 91 && c <= 96) || (c >= 123 && c <= 126));
}

std::u16string LineText(const esTextLine* line)
{
    std::u16string text;
    for (int i = 0; i < line->length(); i++) text += (char16_t)line->GetAt(i);
    return text;
}
} // namespace

// ---------------------------------------------------------------- layout

esFont* esTmplPinYin::TemplateFont(esStyleSheet* sheet, float zoom) const
{
    return esTmplFont(sheet, m_wFont, zoom);
}

// The reading is measured with its shown letters, since U+0251 can differ in width from "a"; the
// guard restores the text on return. The box must exist, which ResetObjSize checks first. The
// result is the factor by which ResetObjSize scales its grids and squares.
float esTmplPinYin::LayoutBox(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom)
{
    esEquBox* b = First();
    ShownAlpha shown(b);
    return b->Resize(gdc, sheet, level, zoom, 0);
}

int esTmplPinYin::CharWidth(eg_gui::GDC* gdc, esFontSheet* sheet, esFont* font) const
{
    ABC abc{};
    if (!sheet || !font || !sheet->GetMetrics()->GetCharABC(gdc, font, m_wChar, &abc)) return 0;
    // The advance width is the sum of the three parts. The unsigned abcB is cast first so that a
    // negative abcA or abcC keeps its sign: -2, 10 and 1 give 9.
    return abc.abcA + (int)abc.abcB + abc.abcC;
}

// Returns the indent that keeps this reading at least f / 5 away from the one before it, counting
// the blank both templates already have beside their readings. With f = 100, a neighbour 60 wide
// whose reading is 50, and w = 60, p = 56 here, the gap is 20 - 5 - 2 = 13. It reads the
// neighbour's stored widths, so the neighbour has to be laid out first.
int esTmplPinYin::GapAfterNeighbour(int f, int w, int p) const
{
    esObject* up = GetParent();
    if (!up || !up->isKindOf(esTextLine::ID())) return 0;
    const auto* line = static_cast<const esTextLine*>(up);
    int at = -1;
    for (int i = 0; i < line->length() && at < 0; i++)
        if (line->GetAt(i) == ES_CHR_OBJECT && line->GetChrObj(i) == this) at = i;
    esTmplPinYin* before = at > 0 ? line->PinyinAt(at - 1) : nullptr;
    if (!before || !before->First()) return 0;
    const int s = (before->Width() - before->First()->m_nWidth) / 2;
    return std::max(0, f / 5 - s - (w - p) / 2);
}

void esTmplPinYin::ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom)
{
    if (!IsModified()) return;
    esEquBox* b = First();
    // These are cleared because the branches below set only what their form uses; a value from an
    // earlier form would otherwise survive. m_nExtraMetric changes meaning with the form: the line
    // spacing in 4 and 8, the start of the reading's field in 5, the character's offset in 6.
    m_nExtraMetric = 0;
    m_nScriptIndent = 0;
    m_nCharX = 0;
    if (!b)
    {
        m_nAscent = m_nDescent = 0;
        m_abc = ABC{};
        EraseModifyFlags(0);
        return;
    }
    // The box is sized before its width, height or ascent is read below.
    const float r = LayoutBox(gdc, sheet, level, zoom);
    esFont* font = esTmplFont(sheet, m_wFont, zoom);
    const int f = font ? font->GetFontHeight() : kTmplMissingHeight;
    const int c = CharWidth(gdc, sheet, font);
    const int p = b->m_nWidth;
    int w = std::max(c, p);
    int ascent = f * 4 / 5, descent = f - ascent;
    if (font) sheet->GetMetrics()->GetAscDesc(font, ascent, descent);
    const WORD form = m_wStyle;
    if (AboveForm(form))
    {
        m_nScriptIndent = GapAfterNeighbour(f, w, p);
        b->m_nY = 0;
        // With a font ascent of 80, a reading 40 high and f = 100, the ascent becomes 80 + 40 + 10
        // = 130; the last part is the gap between reading and character.
        ascent += b->Height() + f / 10;
    }
    else if (form == 4 || SquareForm(form))
    {
        if (form == 4)
            w = std::max((int)(3 * r * (float)f), p);
        else
        {
            // The ascent is taken as the rest of the width, so the character's area is a square
            // whatever the rounding: r = 1 and f = 100 give a side of 330, split into 132 below
            // the baseline and 198 above.
            w = (int)(3.3f * r * (float)f);
            descent = (int)(0.4f * (float)w);
            ascent = w - descent;
        }
        if (GridForm(form))
        {
            const int L = (int)(0.5f * r * (float)f);
            m_nExtraMetric = L;
            const int q = L / 4;
            // The band must hold two line spacings and a margin above the reading's baseline and
            // at least one spacing below it. For r = 1 and f = 100, L is 50 and q is 12, so v is
            // at least 112 and g at least 50. The box is then placed so that its baseline lies v
            // below the top, on the third grid line.
            const int v = std::max(q + 2 * L, b->m_nAscent);
            const int g = std::max(b->m_nDescent, L);
            ascent += v + g + (form == 8 ? 2 * q : q);
            b->m_nY = v - b->m_nAscent;
        }
        else
        {
            const int k = f / 5;
            b->m_nY = k;
            ascent += b->Height() + 2 * k;
        }
    }
    else
    {
        // In forms 5, 6 and 7 the reading and the character share one baseline, so the taller
        // ascent and the deeper descent win and the box is moved down by the difference.
        ascent = std::max(ascent, b->m_nAscent);
        descent = std::max(descent, b->m_nDescent);
        b->m_nY = ascent - b->m_nAscent;
    }
    m_nAscent = ascent;
    m_nDescent = descent;
    if (form == 5)
    {
        // The character comes first, then a field four font heights wide with the reading centred
        // in it. For f = 100, c = 100 and p = 60 the field starts at 120, the reading at 120 + 170
        // = 290, and abcB is 520.
        m_abc.abcB = (UINT)(c + 4 * f + f / 5);
        m_abc.abcA = m_abc.abcC = f / 5;
        m_nExtraMetric = c + f / 5;
        b->m_nX = (4 * f - p) / 2 + m_nExtraMetric;
    }
    else if (form == 6)
    {
        m_abc.abcB = (UINT)(p + 5 * f / 2 + f / 5);
        m_abc.abcA = m_abc.abcC = f / 5;
        // The reading comes first, and the character is centred in a field two and a half font
        // heights wide. For f = 100, c = 100 and p = 60 the character starts at 60 + 20 + 75 =
        // 155; DrawFront and LoadFront add this offset.
        m_nExtraMetric = p + f / 5 + (5 * f / 2 - c) / 2;
        b->m_nX = 0;
    }
    else if (form == 7)
    {
        m_abc.abcB = (UINT)p;
        m_abc.abcA = m_abc.abcC = f / 5;
        b->m_nX = 0;
    }
    else
    {
        m_abc.abcB = (UINT)c;
        m_abc.abcA = m_abc.abcC = (w - c) / 2;
        // Box positions count from the character's left edge, not from the template's. A character
        // 100 wide under a reading 140 wide gives side spaces of 20 and a box at -20.
        b->m_nX = (w - p) / 2 - m_abc.abcA;
    }
    EraseModifyFlags(0);
}

void esTmplPinYin::ResetExtraFactor(eg_gui::GDC* gdc, esFontSheet* sheet, int, float zoom)
{
    // The old outline goes before the form is tested, so a template changed from form 5 or 6 to
    // another keeps no brackets. The rest uses m_nExtraMetric, m_abc and the ascent, so
    // ResetObjSize has to run first.
    delete m_pBezierBox;
    m_pBezierBox = nullptr;
    if (m_wStyle != 5 && m_wStyle != 6) return;
    esFont* font = esTmplFont(sheet, m_wFont, zoom);
    const int f = font ? font->GetFontHeight() : kTmplMissingHeight;
    esExtraMaker maker(gdc, font);
    esEquBox* b = First();
    const int x0 = m_wStyle == 5 ? m_nExtraMetric - f / 8 : (b ? b->m_nWidth : 0);
    const int top = -m_nDescent / 2, bottom = top + m_nAscent;
    maker.AddCharStretchV(x0, top, x0 + f / 2, bottom, kPinyinBracket, 1.0f);
    maker.BuildBezierBox(1);
    // The closing bracket, mirrored, its right edge on the template's right end.
    const int right = (int)m_abc.abcB + m_abc.abcC;
    maker.AddCharStretchV(right - f / 2, top, right, bottom, kPinyinBracket, -1.0f);
    m_pBezierBox = maker.DetachBezierBox(1);
}

// ---------------------------------------------------------------- drawing

void esTmplPinYin::Draw(esRender* render, esDrawInfo* info, int x, int y, int level, float zoom)
{
    // A modified template has no valid positions yet, so it is not drawn until ResetObjSize has
    // cleared the flag.
    if (IsModified() || !render) return;
    esEquBox* b = First();
    ShownAlpha shown(b);
    // In forms 4, 5 and 8 the reading is the answer. While it is hidden the base Draw is bypassed,
    // and only the template's own parts are drawn: the grid, square, brackets or character.
    if (GridForm(m_wStyle) || m_wStyle == 5)
        if (!IsAnswerVisiable(render->GetStyleSheet()))
        {
            OffXY(x, y);
            DrawExtra(render, x, y, level, zoom);
            DrawFront(render, x, y, level, zoom);
            return;
        }
    esTextItem::Draw(render, info, x, y, level, zoom);
}

void esTmplPinYin::Load(elfPage* page, elfSubject* subject, int x, int y, int level, float zoom)
{
    if (!page) return;
    esEquBox* b = First();
    ShownAlpha shown(b);
    // The same choice as in Draw, except that the style sheet comes from the template itself
    // because there is no render to ask.
    if (GridForm(m_wStyle) || m_wStyle == 5)
        if (!IsAnswerVisiable(GetStyleSheet()))
        {
            OffXY(x, y);
            LoadExtra(page, subject, x, y, level, zoom);
            LoadFront(page, subject, x, y, level, zoom);
            return;
        }
    esTextItem::Load(page, subject, x, y, level, zoom);
}

void esTmplPinYin::DrawExtra(esRender* render, int x, int y, int, float zoom)
{
    const WORD form = m_wStyle;
    if (!GridForm(form) && !SquareForm(form)) return;
    esFont* font = TemplateFont(render->GetStyleSheet(), zoom);
    esEquBox* b = First();
    if (!font || !b) return;
    const bool shown = IsAnswerVisiable(render->GetStyleSheet()) != 0;
    const float pen = (float)font->GetPenWidth();
    // Half the width is used on both sides of the centre, so the square's side is 2 * d, one unit
    // less than an odd width.
    const int d = Width() / 2;
    const int cx = x + (int)m_abc.abcB / 2;
    const int bottom = y + m_nAscent + m_nDescent;
    if (GridForm(form))
    {
        float width = pen / 2;
        // The grid lines end up a quarter of the pen wide with the answer visible and a third of
        // it when hidden: for a pen of 12, that is 3 and 4.
        width = shown ? width / 2 : width * 2 / 3;
        const DWORD colour = render->GetColor(shown ? kGridColourShown : kGridColourHidden);
        const int L = m_nExtraMetric;
        // This is the lowest line, one spacing under the reading's baseline; the loop goes up from
        // it, so the second line drawn is the baseline itself.
        const int y0 = y + b->m_nY + b->m_nAscent + L;
        for (int i = 0; i < 4; i++) render->DrawLine(kSolid, colour, width, cx - d, y0 - i * L, cx + d, y0 - i * L);
    }
    if (!SquareForm(form)) return;
    const DWORD colour = render->GetFontColor(font);
    POINT square[5] = {{cx - d, bottom - 2 * d}, {cx + d, bottom - 2 * d}, {cx + d, bottom}, {cx - d, bottom},
                       {cx - d, bottom - 2 * d}};
    render->DrawLines(kSolid, colour, 1.5f * pen, square, 5);
    const int mid = bottom - d;
    // With the character visible in form 1, the ticks stop halfway to the centre and leave its
    // middle clear. Other cases get the full cross.
    if (form == 1 && shown)
    {
        // Four ticks from the middle of each side inward.
        render->DrawLine(kDashed, colour, pen, cx - d, mid, cx - d / 2, mid);
        render->DrawLine(kDashed, colour, pen, cx + d, mid, cx + d / 2, mid);
        render->DrawLine(kDashed, colour, pen, cx, bottom - 2 * d, cx, bottom - 2 * d + d / 2);
        render->DrawLine(kDashed, colour, pen, cx, bottom, cx, bottom - d / 2);
    }
    else
    {
        render->DrawLine(kDashed, colour, pen, cx - d, mid, cx + d, mid);
        render->DrawLine(kDashed, colour, pen, cx, bottom - 2 * d, cx, bottom);
    }
    if (form == 8) DrawLargeCharacter(render, cx, bottom, d, zoom);
}

void esTmplPinYin::DrawLargeCharacter(esRender* render, int cx, int bottom, int d, float zoom)
{
    esStyleSheet* sheet = render->GetStyleSheet();
    esFont* big = TemplateFont(sheet, zoom * 2.5f);
    if (!big || !m_wChar) return;
    // The square inflated by d/4, its top lowered by a sixth of the scaled font's height.
    const int top = bottom - 2 * d - d / 4 + big->GetFontHeight() / 6;
    const int low = bottom + d / 4;
    int ascent = big->GetFontHeight() * 4 / 5, descent = big->GetFontHeight() - ascent;
    sheet->GetMetrics()->GetAscDesc(big, ascent, descent);
    const int width = CharWidth(nullptr, sheet, big);
    const float bx = (float)(cx - width / 2);
    // The baseline lies below the middle by half the difference of ascent and descent, which
    // centres the glyph's cell. With 200 and 50 it is 75 below, so the cell reaches 125 to each
    // side.
    const float by = (float)((top + low) / 2 + (ascent - descent) / 2);
    esTextPainter* painter = render->GetTextPainter();
    painter->Reserve(1);
    WORD face = 0xFFFF;
    int count = 0;
    painter->AddGlyphByFace(big, m_wChar, Gdiplus::PointF(bx, by), face, count);
    // The writing model is anti-aliased whatever its size on the screen.
    painter->DrawGlyphs(big, face, count, kPinyinLargeCharHint);
}

void esTmplPinYin::DrawFront(esRender* render, int x, int y, int level, float zoom)
{
    const WORD form = m_wStyle;
    // Form 7 shows the reading alone, form 8 has its large character from DrawExtra, and form 9
    // leaves its square empty.
    if (form == 7 || form == 8 || form == 9) return;
    esTextItem::DrawFront(render, x, y, level, zoom);
    esStyleSheet* sheet = render ? render->GetStyleSheet() : nullptr;
    // In forms 1 and 6 the character is the answer, so it is left out while answers are hidden.
    // The base part above has already run by then.
    if ((form == 1 || form == 6) && !IsAnswerVisiable(sheet)) return;
    if (form == 6) x += m_nExtraMetric;
    esFont* font = TemplateFont(sheet, zoom);
    if (!font || !m_wChar) return;
    esTextPainter* painter = render->GetTextPainter();
    painter->Reserve(1);
    WORD face = 0xFFFF;
    int count = 0;
    painter->AddGlyphByFace(font, m_wChar, Gdiplus::PointF((float)(x + m_nCharX), (float)(y + m_nAscent)), face,
                            count);
    painter->DrawGlyphs(font, face, count);
}

// ---------------------------------------------------------------- scene

void esTmplPinYin::LoadExtra(elfPage* page, elfSubject* subject, int x, int y, int, float zoom)
{
    const WORD form = m_wStyle;
    if ((!GridForm(form) && !SquareForm(form)) || !subject) return;
    esStyleSheet* sheet = GetStyleSheet();
    esFont* font = TemplateFont(sheet, zoom);
    esEquBox* b = First();
    if (!font || !b) return;
    const bool shown = IsAnswerVisiable(sheet) != 0;
    const float pen = (float)font->GetPenWidth();
    const int d = Width() / 2;
    const int cx = x + (int)m_abc.abcB / 2;
    int bottom = y + m_nAscent + m_nDescent;
    if (GridForm(form))
    {
        // Each pen is added just before the geometry meant for it, so the order of these Add calls
        // matters.
        subject->Add(page, new elfPen(shown ? kGridColourShown : kGridColourHidden, shown ? pen / 4 : pen / 2, 0), 1);
        auto* lines = new elfPathGeometry(1);
        const int L = m_nExtraMetric;
        const int y0 = y + b->m_nY + b->m_nAscent + L;
        for (int i = 0; i < 4; i++) lines->AddExLine(cx - d, y0 - i * L, cx + d, y0 - i * L);
        subject->Add(page, lines, 1);
    }
    if (!SquareForm(form)) return;
    // In the scene, form 8's square is raised by an eighth of the font height. The cross and the
    // large character are placed from the same bottom and move with it, while the grid lines added
    // above do not.
    if (form == 8) bottom -= font->GetFontHeight() / 8;
    const DWORD colour = font->m_crColor;
    subject->Add(page, new elfPen(colour, 1.5f * pen, 0), 1);
    auto* square = new elfSimpleGeometry(elfSimpleGeometry::graph_rectangle);
    const RECT rc{cx - d, bottom - 2 * d, cx + d, bottom};
    square->AddRectangle(&rc);
    subject->Add(page, square, 1);
    subject->Add(page, new elfPen(colour, pen, 130), 1);
    auto* cross = new elfPathGeometry(1);
    cross->AddExLine(cx - d, bottom - d, cx + d, bottom - d);
    cross->AddExLine(cx, bottom - 2 * d, cx, bottom);
    subject->Add(page, cross, 1);
    if (form != 8 || !m_wChar) return;
    esFont* big = TemplateFont(sheet, zoom * 2.5f);
    if (!big) return;
    const int width = CharWidth(nullptr, sheet, big);
    int ascent = big->GetFontHeight() * 4 / 5, descent = big->GetFontHeight() - ascent;
    sheet->GetMetrics()->GetAscDesc(big, ascent, descent);
    const Gdiplus::PointF at((float)(cx - width / 2), (float)(bottom - d + (ascent - descent) / 2));
    const WORD code = m_wChar;
    big->LoadElfText(page, subject, &at, &code, 1, 0xFFFF);
}

void esTmplPinYin::LoadFront(elfPage* page, elfSubject* subject, int x, int y, int level, float zoom)
{
    const WORD form = m_wStyle;
    if (form == 7 || form == 8 || form == 9) return;
    esTextItem::LoadFront(page, subject, x, y, level, zoom);
    esStyleSheet* sheet = GetStyleSheet();
    if ((form == 1 || form == 6) && !IsAnswerVisiable(sheet)) return;
    if (form == 6) x += m_nExtraMetric;
    esFont* font = TemplateFont(sheet, zoom);
    if (!font || !m_wChar || !subject) return;
    const Gdiplus::PointF at((float)(x + m_nCharX), (float)(y + m_nAscent));
    const WORD code = m_wChar;
    font->LoadElfText(page, subject, &at, &code, 1, 0xFFFF);
}

// ---------------------------------------------------------------- text, caret, EML

void esTmplPinYin::GetText(zArchive& ar)
{
    if (m_wChar) ar.WriteChar(m_wChar);
    esTextItem::GetText(ar);
}

void esTmplPinYin::HitTestCaretPos(zPoint point, esCaret* caret)
{
    esEquBox* b = First();
    // A point below the reading's box is ignored, so a click on a character underneath it leaves
    // the caret alone.
    if (!b || point.y > b->m_nY + b->Height()) return;
    esTextItem::HitTestCaretPos(point, caret);
}

// Returns the reading's line only if the template has one box with a single, non-empty line of
// plain codes; otherwise null, which makes MakeEml write the template by itself and ends a merge.
esTextLine* esTmplPinYin::GetPlainPinyinLine() const
{
    esEquBox* b = GetBoxCount() == 1 ? First() : nullptr;
    esTextLine* line = b ? b->GetFirst() : nullptr;
    if (!line || line->m_pNext || line->length() == 0) return nullptr;
    for (int i = 0; i < line->length(); i++)
        if (!PlainReadingCode(line->GetAt(i))) return nullptr;
    return line;
}

ndNode* esTmplPinYin::MakeEml(ndBuff* buff, DWORD flags)
{
    if (!buff || !buff->GetSheet()) return nullptr;
    // While a skip target is set, an earlier template has already written this one's content. Each
    // template up to the target returns null, and the target clears the mark so that the next one
    // writes again. This relies on the templates being visited in text order.
    if (const void* skip = buff->GetSkipTarget())
    {
        if (skip == this) buff->SetSkipTarget(nullptr);
        return nullptr;
    }
    esTextLine* plain = GetPlainPinyinLine();
    if (!plain)
    {
        ndNode* node = MakeEmlNode(buff, u"\\py", flags, 0);
        if (node) node->AddPrm(buff->GetSheet(), u"*zh", m_wChar);
        return node;
    }
    std::u16string chars(1, (char16_t)m_wChar);
    std::u16string reading = LineText(plain);
    esObject* up = GetParent();
    if (up && up->isKindOf(esTextLine::ID()))
    {
        const auto* line = static_cast<const esTextLine*>(up);
        int at = -1;
        for (int i = 0; i < line->length() && at < 0; i++)
            if (line->GetAt(i) == ES_CHR_OBJECT && line->GetChrObj(i) == this) at = i;
        for (int i = at + 1; at >= 0 && i < line->length(); i++)
        {
            esTmplPinYin* next = line->PinyinAt(i);
            esTextLine* nextPlain = next ? next->GetPlainPinyinLine() : nullptr;
            // The run ends at the first neighbour that is no pinyin template, has no plain
            // reading, or differs in font or form. 你 with "nǐ" followed by 好 with "hǎo" becomes
            // "你好" with "nǐ hǎo".
            if (!nextPlain || next->m_wFont != m_wFont || next->m_wStyle != m_wStyle) break;
            chars += (char16_t)next->m_wChar;
            reading += u' ';
            reading += LineText(nextPlain);
            // Set again on every pass, so it finally names the last merged template.
            buff->SetSkipTarget(next);
        }
    }
    ndSheet* sheet = buff->GetSheet();
    ndNode* node = buff->NewNode(u"\\py");
    node->AddPrm(sheet, u"*zh", chars.c_str(), 0);
    ndLine* line = sheet->new_line(0);
    node->AddNode(line);
    ndBuff out(sheet, line);
    out.AddText(reading.c_str(), (int)reading.size());
    return node;
}
