// Row heads: the tags and bullets in front of a paragraph's first row, their texts, measures,
// places and drawing.
#include "document/layout/eslinehead.h"
#include <gdiplus.h>
#include <algorithm>
#include "document/core/esrender.h"
#include "document/core/estextpainter.h"
#include "document/style/essymbolmarks.h"
#include "document/dimensions/esedge.h"
#include "document/layout/esparow.h"
#include "document/para/esparadraw_internal.h"
#include "document/para/espara.h"
#include "document/style/esbultstyle.h"
#include "document/style/esfont.h"
#include "document/style/esfontmetrics.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/text/epnumber.h"

// ================================================================ tags

int esTag::Reset(esBultStyle* style)
{
    // Styles are compared by pointer: an edit inside the same style object answers 0 here and
    // needs Invalid to be seen.
    if (style == m_pStyle) return 0;
    m_pStyle = style;
    m_bValid = 0;
    return 1;
}

WORD esTag::GetFontIdx() const
{
    return m_pStyle ? m_pStyle->m_wFont : (WORD)0xFFFF;
}

WORD esTag::GetStyleIdx() const
{
    return m_pStyle ? m_pStyle->m_wIndex : (WORD)0;
}

esBultStyle* esTag::MakeTag() const
{
    auto* tag = new esBultStyle(127);
    tag->m_wFont = m_pStyle ? m_pStyle->m_wFont : 0;
    tag->m_strPrefix = m_text;
    return tag;
}

int esTag::IsAutomatic() const
{
    return m_pStyle && m_pStyle->IsAutomatic() ? 1 : 0;
}

int esTag::IsFixed() const
{
    return m_pStyle && m_pStyle->IsTag() && m_pStyle->GetAttrib(0x10) ? 1 : 0;
}

int esTag::GetFixedIndent(int& out, int textHeight) const
{
    // out is left untouched when the indent is not fixed; esLineHead::Rebuild relies on this by
    // passing in the normal start as the default.
    if (!IsFixed()) return 0;
    const int value = m_pStyle->m_wStart;
    // The style's start value serves as the indent. With value 50 and text height 40, attribute
    // 0x20 gives 200, otherwise 50 * 40 / 100 = 20, rounded toward zero.
    if (value == 0)
        out = 0;
    else if (m_pStyle->GetAttrib(0x20))
        out = value * 4;
    else
        out = value * textHeight / 100;
    return 1;
}

int esBullet::IsNumber() const
{
    return m_pStyle && m_pStyle->IsNumber() ? 1 : 0;
}

BYTE esBullet::GetMultiType() const
{
    return m_pStyle ? m_pStyle->GetMultiType() : 0;
}

void esTag::GetContents(zwstr& out) const
{
    zwstr text;
    for (int i = 0; i < m_text.GetLength(); i++)
        if (m_text[i] > 32) text += m_text[i];
    // Text with nothing visible leaves out as it was, so no lone space is appended.
    if (text.IsEmpty()) return;
    out += text;
    const WCHAR last = out.GetLast();
    if (last > 32) out += (WCHAR)u' ';
}

zwstr esTag::MakeText(esFontSheet*) const
{
    if (!m_pStyle) return zwstr();
    return m_pStyle->m_strPrefix.IsEmpty() ? m_pStyle->m_strSuffix : m_pStyle->m_strPrefix;
}

esFont* esTag::MakeFont(esStyleSheet* sheet, const esFont* font) const
{
    // This path hands back the caller's own font with its const cast away, so the result must not
    // be modified.
    if (!sheet || !m_pStyle || !font) return const_cast<esFont*>(font);
    WORD index = m_pStyle->m_wFont;
    // 0 stands for no colour lent: a frame font whose colour is 0 leaves the tag font's own colour
    // in place.
    DWORD colour = 0;
    // A frame lends its number font's colour, and under its option 4 the font itself.
    if (const esEdgeStyle* frame = m_pEdge ? m_pFrameStyle : nullptr)
    {
        if (const esFont* own = sheet->GetStyleObj(frame->GetFontIdx0())) colour = own->m_crColor;
        if (frame->CheckOption(0x4)) index = frame->GetFontIdx0();
    }
    esFont* tagFont = sheet->MakeTagFont(index, font);
    if (tagFont && colour) tagFont->SetColor(colour);
    return tagFont;
}

namespace
{
// The advance of text in font, summed over its characters.
int LineHeadTextWidth(eg_gui::GDC* dc, esStyleSheet* sheet, const esFont* font, const zwstr& text)
{
    if (!font) return 0;
    esFontMetrics* metrics = sheet && sheet->GetMetrics() ? sheet->GetMetrics() : esFontMetrics::GetDefault();
    int width = 0;
    for (int i = 0; i < text.GetLength(); i++)
    {
        ABC abc{};
        // A character whose widths can't be read adds nothing. The advance is A + B + C, where A
        // and C may be negative: 1, 6 and -1 give 6.
        if (metrics->GetCharABC(dc, font, esShownSymbolCode(font, text[i]), &abc))
            width += abc.abcA + (int)abc.abcB + abc.abcC;
    }
    return width;
}
} // namespace

void esTag::Rebuild(eg_gui::GDC* dc, esStyleSheet* sheet, const esFont* font)
{
    if (!m_pStyle) return;
    m_bValid = 0;
    esEdgeStyle* frame = FrameStyleOf(sheet, m_pStyle);
    // Set before the text is made, because esBullet::MakeText asks the frame style whether the
    // frame shows prefix and suffix itself.
    m_pFrameStyle = frame;
    // Existing text is kept, so a text given through SetText survives a rebuild; only Invalid with
    // clearText has it made again.
    if (m_text.IsEmpty()) m_text = MakeText(sheet);
    // The font follows the frame's only once the frame is there.
    if (frame && !m_pEdge) RebuildFrame(frame);
    // MakeFont reads both m_pEdge and m_pFrameStyle, so it has to follow the two steps above.
    const esFont* tagFont = MakeFont(sheet, font);
    m_nTextWidth = LineHeadTextWidth(dc, sheet, tagFont, m_text);
    // Kept apart because RebuildFrame replaces the text width of a framed tag.
    m_nCharsWidth = m_nTextWidth;
    m_nTextAscent = m_nTextDescent = 0;
    if (tagFont)
    {
        esFontMetrics* metrics = sheet && sheet->GetMetrics() ? sheet->GetMetrics() : esFontMetrics::GetDefault();
        metrics->GetAscDesc(tagFont, m_nTextAscent, m_nTextDescent);
    }
    // This call comes after measuring, so the frame is built around the new text measures. Leading
    // is added only to an unframed tag.
    if (frame)
        RebuildFrame(frame);
    else
    {
        RebuildFrame(nullptr);
        if (tagFont) m_nTextWidth += m_pStyle->GetLeading(tagFont);
    }
    // Any wider space from an earlier CheckSpace is dropped here, so the head must ask for it
    // again after each rebuild.
    m_nWidth = m_nTextWidth;
    m_bValid = 1;
}

int esTag::TextLeft(int x) const
{
    x += GetLeftPos();
    // With x 100, left position 5, width 40 and text width 30, the spare is 10: alignment 1 starts
    // the text at 110, 2 or 3 at 115, and 0 at 105. A text wider than the tag starts at the left.
    const int spare = m_nWidth - m_nTextWidth;
    const int align = m_pStyle ? m_pStyle->GetAttrib(0x03) : 0;
    if (spare > 0 && align == 1) return x + spare / 2;
    if (spare > 0 && align >= 2) return x + spare;
    return x;
}

void esTag::Draw(esRender* render, esFont* font, int x, int y)
{
    if (!render || !m_pStyle || !font) return;
    // The frame is tested before the text, so a framed tag without characters still reaches
    // DrawFramed.
    if (m_pEdge)
    {
        DrawFramed(render, font, x, y);
        return;
    }
    if (m_text.IsEmpty()) return;
    DrawChars(render, font, TextLeft(x), y);
}

void esTag::DrawChars(esRender* render, esFont* font, int x, int y) const
{
    if (!render || !font || m_text.IsEmpty()) return;
    esStyleSheet* sheet = render->GetStyleSheet();
    esFontMetrics* metrics = sheet && sheet->GetMetrics() ? sheet->GetMetrics() : esFontMetrics::GetDefault();
    esTextPainter* painter = render->GetTextPainter();
    painter->Reserve(m_text.GetLength());
    int count = 0;
    WORD face = 0xFFFF;
    for (int i = 0; i < m_text.GetLength(); i++)
    {
        const WCHAR c = esShownSymbolCode(font, m_text[i]);
        ABC abc{};
        metrics->GetCharABC(nullptr, font, c, &abc);
        // Blanks and control characters add no glyph but still advance x below. A text made only
        // of them leaves count at 0 and draws nothing.
        if (c > 32) painter->AddGlyphByFace(font, c, Gdiplus::PointF((float)x, (float)y), face, count);
        x += abc.abcA + (int)abc.abcB + abc.abcC;
    }
    if (count) painter->DrawGlyphs(font, face, count);
}

// ================================================================ bullets

esBullet::esBullet(esPara* para, esBultStyle* style) : esTag(nullptr)
{
    // The base starts without a style, so a real style counts as a change and gets its key. A null
    // style at level 0 matches the starting state and leaves the key empty.
    Reset(para, style);
}

int esBullet::Reset(esPara* para, esBultStyle* style)
{
    const UINT level = para ? (UINT)para->GetTotalParaLevel() : 0;
    if (style == m_pStyle && level == m_nLevel) return 0;
    m_pStyle = style;
    m_nLevel = level;
    // Another style's texts around the number: the shown text is made again.
    Invalid(1);
    m_key.Empty();
    WCHAR digits[16];
    int n = 0;
    UINT v = level;
    // Digits are collected from the lowest up and then appended in reverse: level 12 stores 2, 1
    // and gives "12". The do loop makes level 0 give "0".
    do
    {
        digits[n++] = (WCHAR)(u'0' + v % 10);
        v /= 10;
    } while (v && n < 15);
    while (n) m_key += digits[--n];
    if (style)
    {
        m_key += style->m_strPrefix;
        m_key += (WCHAR)u'/';
        // The kind goes in as one character, not as digits: level 12, prefix "(", kind A and
        // suffix ")" give "12(/A/)".
        m_key += style->m_wCode;
        m_key += (WCHAR)u'/';
        m_key += style->m_strSuffix;
    }
    return 1;
}

void esBullet::SetNumber(UINT n)
{
    m_nNumber = n;
    // Clearing also drops outer levels from an earlier numbering, so SetNumber must come before
    // SetMultiLevelLevels. The shown text is not touched; a changed number appears only once the
    // text is cleared and rebuilt.
    m_levels.clear();
    if (m_pStyle && m_pStyle->m_wCode < 32) m_levels.push_back(n);
}

void esBullet::SetMultiLevelLevels(const std::vector<UINT>& outer)
{
    // Each call inserts again. Own level 3 with outer levels 1, 2 becomes 1, 2, 3.
    m_levels.insert(m_levels.begin(), outer.begin(), outer.end());
}

zwstr esBullet::build_number(const std::vector<UINT>& levels, int format, int shown, WCHAR separator)
{
    const int n = (int)levels.size();
    const int first = shown && shown < n ? n - shown : 0;
    zwstr out;
    for (int i = first; i < n; i++)
    {
        if (i > first) out += separator;
        out += epn_get_number_string((int)levels[(size_t)i], format);
    }
    return out;
}

zwstr esBullet::MakeText(esFontSheet* fonts) const
{
    if (!m_pStyle) return zwstr();
    const WCHAR kind = m_pStyle->m_wCode;
    // Kinds 31 and 127 show the style's texts; any other kind above 30 is itself the character to
    // show, and 0 to 30 is the number format passed on below.
    if (kind == 31 || kind == 127) return esTag::MakeText(fonts);
    if (kind > 30)
    {
        zwstr symbol;
        symbol += kind;
        return symbol;
    }
    // The two bits 0x30 give 0 to 3 levels, where 0 means all: 0x20 / 16 shows the last two. A
    // bullet that is not multi-level shows just its own number.
    const int shown = m_pStyle->GetMultiType() ? m_pStyle->GetAttrib(0x30) / 16 : 1;
    const WCHAR separator = fonts ? fonts->GetNumSepChar() : (WCHAR)u'.';
    std::vector<UINT> levels = m_levels;
    // A bullet without levels falls back to its plain number, which is 0 until SetNumber is
    // called.
    if (levels.empty()) levels.push_back(m_nNumber);
    // A frame under option 0x1000 shows prefix and suffix itself.
    if (m_pFrameStyle && m_pFrameStyle->CheckOption(0x1000)) return build_number(levels, kind, shown, separator);
    zwstr text = m_pStyle->m_strPrefix;
    text += build_number(levels, kind, shown, separator);
    text += m_pStyle->m_strSuffix;
    return text;
}

// ================================================================ the head

esLineHead::~esLineHead()
{
    delete m_pParaTag;
    delete m_pBullet;
}

int esLineHead::Reset(esPara* para, esBultStyle* bullet, esBultStyle* tag)
{
    int changed = 0;
    if (bullet)
    {
        if (m_pBullet)
            changed |= m_pBullet->Reset(para, bullet);
        else
        {
            m_pBullet = new esBullet(para, bullet);
            changed = 1;
        }
    }
    else if (m_pBullet)
    {
        delete m_pBullet;
        m_pBullet = nullptr;
        changed = 1;
    }
    if (tag)
    {
        if (m_pParaTag)
            changed |= m_pParaTag->Reset(tag);
        else
        {
            m_pParaTag = new esTag(tag);
            changed = 1;
        }
    }
    else if (m_pParaTag)
    {
        delete m_pParaTag;
        m_pParaTag = nullptr;
        changed = 1;
    }
    const WORD font = para ? para->GetPosFont(0) : (WORD)0xFFFF;
    // A font change alone leaves the tag and bullet marked valid, and Rebuild skips valid ones;
    // the answer 1 tells the caller that the measures are out of date.
    if (font != m_wFont)
    {
        m_wFont = font;
        changed = 1;
    }
    return changed;
}

esBultStyle* esLineHead::GetBultStyle() const
{
    return m_pBullet ? m_pBullet->GetStyle() : nullptr;
}

esBultStyle* esLineHead::GetTagStyle() const
{
    return m_pParaTag ? m_pParaTag->GetStyle() : nullptr;
}

int esLineHead::GetTotalSize() const
{
    // Rebuild puts the bullet after the tag, so its end stands for both. End positions leave out
    // the alignment offset, which keeps CalcRelayout from feeding its own shift back.
    if (m_pBullet) return m_pBullet->GetEndX();
    return m_pParaTag ? m_pParaTag->GetEndX() : 0;
}

int esLineHead::GetBulltStartX() const
{
    return m_pBullet ? m_pBullet->GetLeftPos() : 0;
}

void esLineHead::Invalid(int clearText)
{
    if (m_pParaTag) m_pParaTag->Invalid(clearText);
    if (m_pBullet) m_pBullet->Invalid(clearText);
}

void esLineHead::OffsetX(int dx)
{
    if (m_pBullet) m_pBullet->RaiseOffX(dx);
    // A fixed tag has its own place in the indent and stays there when the row moves.
    if (m_pParaTag && !m_pParaTag->IsFixed()) m_pParaTag->RaiseOffX(dx);
}

void esLineHead::Rebuild(eg_gui::GDC* dc, esPara* para, esStyleSheet* sheet)
{
    if (!para) return;
    // One invalid part rebuilds both, since the bullet's start depends on the tag's width.
    if ((!m_pParaTag || m_pParaTag->IsValid()) && (!m_pBullet || m_pBullet->IsValid())) return;
    m_wFont = para->GetPosFont(0);
    const esFont* font = sheet ? sheet->GetFont(m_wFont, 1.0f) : nullptr;
    m_nRightSpace = 0;
    if (m_pParaTag)
    {
        m_pParaTag->Rebuild(dc, sheet, font);
        m_nRightSpace += m_pParaTag->GetRightSpace();
    }
    if (m_pBullet)
    {
        m_pBullet->Rebuild(dc, sheet, font);
        m_nRightSpace += m_pBullet->GetRightSpace();
    }
    int left = 0, right = 0, first = 0;
    para->GetIndentMetrics(sheet, left, right, first);
    const esParaStyle* style = para->GetStyle(sheet);
    // A positive first-line indent under a hanging style is turned into a negative one, so both
    // spellings take the same path below.
    if (first > 0 && style && style->IsHanging()) first = -first;
    int start = left, hang = 0;
    // With left 40 and first 20 the head starts at 60 with no hang; with first -20 it starts at 40
    // and has 20 to fill.
    if (first > 0)
        start = left + first;
    else
        hang = -first;
    if (m_pParaTag)
    {
        int x = start;
        m_pParaTag->GetFixedIndent(x, font ? font->GetFontHeight() : 0);
        m_pParaTag->SetStartX(x);
        if (!m_pBullet) return;
        // The bullet follows the tag but never starts before the normal start. With start 40, a
        // tag at 0 of width 15 leaves it at 40, while a tag at 40 pushes it to 55.
        m_pBullet->SetStartX(std::max(x + m_pParaTag->GetTextWidth(), start));
        const int end = m_pBullet->GetLeftPos() + m_pBullet->GetTextWidth();
        // Widens the bullet only when it ends short of the hang. With left 40, hang 20 and a
        // bullet at 45 of width 10, it ends at 55, so it asks for 60 - 45 = 15.
        if (hang && end < left + hang) m_pBullet->CheckSpace(left + hang - m_pBullet->GetLeftPos());
        return;
    }
    if (!m_pBullet) return;
    m_pBullet->SetStartX(start);
    m_pBullet->CheckSpace(hang);
}

int esLineHead::CalcRelayout(esStyleSheet* sheet, esParaRow* row, int align, int rightTab)
{
    esPara* para = row ? row->GetPara() : nullptr;
    if (!para || para->IsHidden()) return 0;
    const int contentLeft = row->m_rcRow.left - row->GetOffetX();
    // The larger of the cached first start and the head's size is taken, so a wide head is not
    // pushed into the content. Content left 100 with 40 and 30 shifts by 60; a head of 50 shifts
    // by 50.
    const int shift = contentLeft - std::max(para->GetCache().GetLength(PARA_CACHE::FIRST_START), GetTotalSize());
    // Offsets are set rather than added, so repeating this step does not move the tags further.
    if (m_pParaTag) m_pParaTag->SetOffsetX(shift);
    if (m_pBullet) m_pBullet->SetOffsetX(shift);
    // Only framed tags place the row themselves.
    return CalcFramedRelayout(sheet, row, align, rightTab);
}

void esLineHead::EachTag(esStyleSheet* sheet, esParaRow* row, int y,
                         const std::function<void(esTag*, esFont*, int)>& fn) const
{
    if (!sheet || !row || m_wFont == 0xFFFF) return;
    esPara* para = row->GetPara();
    if (!para) return;
    const esFont* font = sheet->GetFont(m_wFont, 1.0f);
    if (!font) return;
    // A drop cap row overrides the paragraph's own vertical alignment with 2.
    const int valign = row->IsDropcapRow() ? 2 : para->GetVertAlign();
    y += row->m_rcRow.top;
    for (esTag* tag : {m_pParaTag, static_cast<esTag*>(m_pBullet)})
    {
        if (!tag) continue;
        esFont* tagFont = tag->MakeFont(sheet, font);
        if (!tagFont) continue;
        fn(tag, tagFont, y + esparadraw_detail::VertAlignOf(sheet, tagFont, valign, row->GetLineAsc()));
    }
}

void esLineHead::Draw(esRender* render, int x, int y, esParaRow* row)
{
    if (!render) return;
    EachTag(render->GetStyleSheet(), row, y,
            [&](esTag* tag, esFont* font, int baseline) {
                tag->Draw(render, font, x, baseline);
                // Subtracting the column's top turns the baseline into column coordinates, which
                // UnionUpdateRect works in: top 200 and baseline 260 record 60.
                if (tag->GetEdge()) tag->NoteFramePlace(baseline - y);
            });
}

void esLineHead::GetAscDsc(int& ascent, int& descent, esPara* para) const
{
    // Zeroed first because the tag and bullet only raise the values.
    ascent = descent = 0;
    if (m_pParaTag) m_pParaTag->GetAscDsc(ascent, descent, para);
    if (m_pBullet) m_pBullet->GetAscDsc(ascent, descent, para);
}

WORD esLineHead::GetFullFlags() const
{
    // The tag decides alone when there is one; a bullet in full mode is then not asked.
    if (m_pParaTag)
    {
        if (!m_pParaTag->IsFullMode()) return 0;
        return m_pParaTag->IsFixed() ? 3 : 1;
    }
    return m_pBullet && m_pBullet->IsFullMode() ? 1 : 0;
}
