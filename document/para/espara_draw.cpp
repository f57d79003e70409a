// Paragraph drawing: the characters of one laid-out row, walked run by run, onto the render.
// Backgrounds of equal colour are filled once per run, decorations are collected across runs
// and drawn after the row, and the composition marks come last, over the text.
#include "document/core/esrender.h"
#include "document/core/estextpainter.h"
#include "document/layout/esparow.h"
#include "document/para/escompgroup.h"
#include "document/para/espara.h"
#include "document/para/esparadraw_internal.h"
#include "document/style/esfont.h"
#include "document/style/esfontmetrics.h"
#include "document/style/esstylesheet.h"
#include "document/style/esulinelist.h"
#include "document/text/eschrobj.h"
#include "document/text/estextdraw_internal.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace esparadraw_detail
{
// Type codes IsInvisiable looks for while climbing the parents: 262 ends the climb, 4 hands the
// question to that paragraph.
const WORD kTypePara = 4;
const WORD kTypeCellEx = 262;

// Gives the distance from the row's top down to this font's baseline; callers add the row's y.
// Mode 0 does not ask for metrics, and without metrics ascent and descent stay 0. The font must
// not be null, since its shift is read in any mode.
int VertAlignOf(esFontSheet* sheet, const esFont* font, int mode, int lineAscent)
{
    int ascent = 0, descent = 0;
    esFontMetrics* metrics = sheet ? sheet->GetMetrics() : esFontMetrics::GetDefault();
    if (metrics && mode != 0) metrics->GetAscDesc(font, ascent, descent);
    int y = lineAscent;
    // With a row ascent of 20 and a font of ascent 12 and descent 4, mode 0 gives 20, mode 1 gives
    // 12, mode 3 gives 20 - 4 = 16 and the other modes give 36 / 2 - 4 = 14.
    switch (mode)
    {
    case 0: break;
    case 1: y = ascent; break;
    case 3: y = lineAscent - descent; break;
    default: y = (lineAscent + ascent + descent) / 2 - descent; break;
    }
    // The shift counts thousandths of the font height, and a positive one raises the text: 300 at
    // height 20 adds -6. The cast drops the fraction.
    if (font->m_nShift) y += (int)(font->m_nShift / -1000.0 * font->GetFontHeight());
    return y;
}

// The emphasis dots under [from, last], through the render's text painter.
void DrawEmphasis(esRender* render, const esText& text, const tag_ZABC* rec, int from, int last, esFont* font, int x,
                  int baseline)
{
    std::vector<WCHAR> chars;
    std::vector<DWORD> classes;
    GatherRun(text, from, last, chars, classes);
    // Without the test an empty run would pass a size of -1.
    if (!chars.empty())
        render->GetTextPainter()->DrawUnderDots(chars.data(), rec + from, classes.data(), (int)chars.size() - 1, font,
                                                x, baseline);
}

// Walks [first, stop) and leaves the output to the sink, so that positions and order are decided
// here alone. Sheet, row and character positions are used unchecked; the caller must test them
// first, as Draw does.
void WalkRow(esPara& para, esStyleSheet* sheet, const esParaRow* row, int first, int stop, int x, int y,
             RowSink& sink)
{
    const tag_ZABC* rec = para.GetChrPositions();
    const int rowAscent = row->GetLineAsc();
    const int valign = para.GetVertAlign();
    std::unique_ptr<esULineList> decorations;
    // Last index whose background is settled; one before first, so that the first character still
    // gets its fill.
    int backDone = first - 1;

    // The run of equal background from i goes once; later characters of the run skip it.
    auto background = [&](WORD font, int i)
    {
        const DWORD colour = sheet->GetBackColor(font);
        if (!colour || i <= backDone) return;
        // The end is inclusive, while the sink takes a half-open range. If characters 3 to 7 share
        // a colour, the sink gets 3 and 8, and the calls for 4 to 7 return early.
        backDone = para.GetEndEqualColor(sheet, colour, font, i, stop);
        sink.Back(colour, i, backDone + 1);
    };
    for (int i = first; i < stop; i++)
    {
        const WCHAR c = para.GetAt(i);
        if (c >= 32)
        {
            const WORD index = para.GetFontAt(i);
            esFont* font = sheet->GetFont(index, 1.0f);
            if (!font) continue;
            // The fill has to precede the glyphs, or it would cover them.
            background(index, i);
            const int baseline = y + VertAlignOf(sheet, font, valign, rowAscent);
            // The sink answers the last index it handled. Taking at least i keeps the loop from
            // stepping back and running forever.
            const int last = std::max(sink.Text(i, stop, font, baseline), i);
            if (font->Is(ES_FONT_EMPHASIS)) sink.Emphasis(i, last, font, baseline);
            if (font->Is(kDecorations))
            {
                if (!decorations) decorations = std::make_unique<esULineList>(sheet);
                // Since last is inclusive, a run of one character passes 0 here.
                decorations->Add(font, rec + i, last - i, x, baseline, 0);
            }
            else if (decorations) decorations->CloseAll();
            i = last;
        }
        else if (c == 9)
        {
            esFont* font = sheet->GetFont(para.GetFontAt(i), 1.0f);
            if (!font) continue;
            i = std::max(sink.Tab(i, stop, y + VertAlignOf(sheet, font, valign, rowAscent)), i);
        }
        else if (c == ES_CHR_NOTE || c == ES_CHR_OBJECT)
        {
            background(esDrawFontOf(para, i), i);
            esChrObj* obj = para.GetChrObj(i);
            // An object of another class, or a missing one, draws nothing, though its background
            // has been filled.
            if (obj && obj->isKindOf(esCharEx::ID()))
            {
                auto* ex = static_cast<esCharEx*>(obj);
                // The extra offset stands before the object, as before a glyph (a choice label
                // shifted onto its column).
                sink.Object(ex, x + rec[i].x + rec[i].y, y + ex->GetVerAlignH(valign, rowAscent) - ex->m_nAscent);
            }
        }
        else if (c >= ES_CHR_BOOKMARK && c <= ES_CHR_TABLE_ANCHOR)
            sink.Anchor(i, y + rowAscent);
    }
    // The list exists only if the row had a decorated run.
    if (decorations) sink.Decorations(*decorations);
}

void AscDesc(esFontSheet* sheet, const esFont* font, int& ascent, int& descent)
{
    ascent = descent = 0;
    esFontMetrics* metrics = sheet ? sheet->GetMetrics() : esFontMetrics::GetDefault();
    if (metrics && font) metrics->GetAscDesc(font, ascent, descent);
}

// An empty drop font is the sign that there is nothing to draw; the range and ascent are filled in
// only after the checks pass. The row's range is clamped to the text, so the indexes stay within
// the paragraph.
DropcapRow DropcapRowOf(esPara& para, esStyleSheet* sheet, const esParaRow* row)
{
    DropcapRow d;
    d.rec = para.GetChrPositions();
    if (!row || !sheet || !d.rec || para.IsModified() || para.length() == 0) return d;
    int offset = 0;
    d.drop.reset(para.GetDropFont(sheet, offset));
    d.first = std::max(row->m_nFirst, 0);
    d.end = std::min(row->m_nEnd, para.length());
    d.ascent = row->GetLineAsc();
    return d;
}

} // namespace esparadraw_detail

using namespace esparadraw_detail;

// A paragraph is also invisible when one it is nested in is, unless a cell of type 262 lies
// between them.
int esPara::IsInvisiable(int withShield) const
{
    if (IsHidden() || (withShield && IsShield())) return 1;
    for (esObject* o = GetParent(); o; o = o->GetParent())
    {
        if (o->Is(kTypeCellEx)) return 0;
        // The outer paragraph is asked with 1, so its shield counts even when the caller passed 0
        // for this one.
        if (o->Is(kTypePara) && o->isKindOf(esText::ID())) return static_cast<esText*>(o)->IsInvisiable(1);
    }
    return 0;
}

namespace
{
// Drawing's side of the walk: onto the render, backgrounds inset by the paragraph's leading.
class DrawSink : public RowSink
{
public:
    // Keeps bare pointers and a reference without owning them, so it must not outlive the Draw
    // call that builds it.
    DrawSink(esPara& para, esRender* render, esDrawInfo* info, int x, int y, int height, int leading)
        : m_para(para), m_render(render), m_info(info), m_x(x), m_y(y), m_height(height), m_leading(leading)
    {
    }
    void Back(DWORD colour, int from, int to) override
    {
        m_para.DrawTextBack(m_render, colour, from, to, m_x, m_y, m_height, m_leading);
    }
    int Text(int i, int stop, esFont* font, int baseline) override
    {
        return m_para.gdipDrawText(m_render, i, stop, font, baseline, m_x);
    }
    void Emphasis(int from, int last, esFont* font, int baseline) override
    {
        DrawEmphasis(m_render, m_para, m_para.GetChrPositions(), from, last, font, m_x, baseline);
    }
    int Tab(int i, int stop, int baseline) override { return m_para.DrawTab(m_render, i, stop, m_x, baseline, 1.0f); }
    void Object(esCharEx* object, int x, int top) override { object->Draw(m_render, m_info, x, top, 0, 1.0f); }
    void Anchor(int i, int baseline) override
    {
        // Anchor marks use the sheet's font 0, not the font at the anchor; without that font no
        // mark appears.
        if (esFont* font0 = m_render->GetStyleSheet()->GetFont(0, 1.0f))
            m_render->GetTextPainter()->DrawAnchorMark(m_para.GetAt(i), font0, m_para.GetChrPositions()[i], m_x, baseline);
    }
    void Decorations(esULineList& lines) override { lines.DrawLines(m_render); }

private:
    esPara& m_para;
    esRender* m_render;
    esDrawInfo* m_info;
    int m_x, m_y, m_height, m_leading;
};
} // namespace

void esPara::Draw(esRender* render, esDrawInfo* info, int x, int y, esParaRow* row)
{
    const tag_ZABC* rec = GetChrPositions();
    esStyleSheet* sheet = render ? render->GetStyleSheet() : nullptr;
    if (!render || !row || !sheet || !rec || IsModified() || m_nLength == 0) return;
    const int first = std::max(row->m_nFirst, 0), end = std::min(row->m_nEnd, m_nLength);
    const int rowAscent = row->GetLineAsc();
    const short leadingValue = GetLeadingValue();
    // A negative leading is an absolute amount, so -6 gives 6. Otherwise it is a percentage of the
    // base font's height: 50 at height 20 gives 10.
    const int leading = leadingValue < 0 ? -leadingValue : sheet->GetFontHeight(m_wFont, 1.0f) * leadingValue / 100;
    DrawSink sink(*this, render, info, x, y, row->height(), leading);
    WalkRow(*this, sheet, row, first, end, x, y, sink);

    esCompGroup* group = render->GetCompGroup();
    // The marks belong to the one paragraph the render names as its composition line; others stop
    // here.
    if (!info || !group || render->GetCompLine() != this) return;
    // IsCompRange takes an inclusive end, hence end - 1. A negative answer means no marks, and the
    // upper test guards the font lookup.
    const int k = group->IsCompRange(first, end - 1);
    if (k < 0 || k >= m_nLength) return;
    esFont* font = sheet->GetFont(esDrawFontOf(*this, k), 1.0f);
    if (!font) return;
    int ascent, descent;
    AscDesc(sheet, font, ascent, descent);
    const int baseline = y + VertAlignOf(sheet, font, 0, rowAscent);
    // With y 100, a row ascent of 20, ascent 12, descent 4 and no shift, the baseline is 120 and
    // the marks span 108 to 124.
    DrawCompLines(render, k, end - 1, x, baseline - ascent, baseline + descent, rec[first].x + row->width());
}

// Draws the whole row in the one drop font, without WalkRow: codes below 32 are passed over, so
// tabs, objects and anchors do not show.
void esPara::DrawDropcap(esRender* render, esDrawInfo* info, int x, int y, esParaRow* row)
{
    esStyleSheet* sheet = render ? render->GetStyleSheet() : nullptr;
    const auto [drop, rec, first, end, rowAscent] = DropcapRowOf(*this, sheet, row);
    // This also covers a null render: it leaves the sheet null, and DropcapRowOf then returns no
    // font.
    if (!drop) return;
    // One fill covers the row's full width and height, before the glyphs. A back colour or brush
    // colour of 0 skips it.
    if (DWORD colour = drop->m_crBack ? render->MakeBrushColor(drop->m_crBack, 255) : 0)
    {
        if (eg_graphics::egGraphics* g = render->GetGraphics(1))
        {
            eg_graphics::egSolidBrush brush{Gdiplus::Color(colour)};
            g->FillRectangle(&brush, x + rec[first].x, y, row->width(), row->height());
        }
    }
    const int baseline = y + VertAlignOf(sheet, drop.get(), 0, rowAscent);
    // As in WalkRow, i moves to the last drawn character and never back.
    for (int i = first; i < end; i++)
        if (GetAt(i) >= 32) i = std::max(gdipDrawText(render, i, end, drop.get(), baseline, x), i);

    esCompGroup* group = render->GetCompGroup();
    if (!info || !group || render->GetCompLine() != this) return;
    const int k = group->IsCompRange(first, end - 1);
    if (k < 0 || k >= m_nLength) return;
    int ascent, descent;
    // The height of the marks comes from the drop font, where Draw takes the font of the character
    // at k.
    AscDesc(sheet, drop.get(), ascent, descent);
    DrawCompLines(render, k, end - 1, x, baseline - ascent, baseline + descent, rec[first].x + row->width());
}
