// Drawing an equation line onto a render and loading it into the play scene. Both walk the laid-out
// characters run by run: backgrounds of equal colour once per run, text runs per font word, tabs
// with their leaders, inline objects at their own ascent, and decorations collected over the runs
// and drawn at the end.
#include <algorithm>
#include <memory>
#include "document/core/esrender.h"
#include "document/layout/esrowselection.h"
#include "document/para/escompgroup.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/esfont.h"
#include "document/style/esfontmetrics.h"
#include "document/style/esstylesheet.h"
#include "document/style/esulinelist.h"
#include "document/text/esdrawinfo.h"
#include "document/text/eseqline.h"
#include "document/text/eseqline_draw_internal.h"
#include "document/text/eslinebox.h"
#include "document/text/estextdraw_internal.h"
#include "graphics/render/egresource.h"

namespace eseqline_draw
{
// Underline and the strike-through kinds.
const DWORD kEqDecorations = 0x1001030;
// The edit display flags under which an empty slot shows.
const DWORD kEqEditDisplay = 0x74000;
// Scheme colours: the edited line's highlight and the empty slot's outline.
const DWORD kEqEditColour = 8193;
const DWORD kEqSlotColour = 32513;

// The shift counts thousandths of the font height, and y grows downwards, so a positive shift
// raises the text. With a line ascent of 100, a height of 80 and a shift of 250, the baseline
// moves by -20 to 80.
int EqBaselineOf(const esFont* font, int lineAscent)
{
    int y = lineAscent;
    if (font->m_nShift) y += (int)(font->m_nShift / -1000.0 * font->GetFontHeight());
    return y;
}

// Colour 0 means no fill, as does a render without graphics. The rectangle's edges are turned into
// the width and height that GDI+ takes.
void EqFillRect(esRender* render, const RECT& rc, DWORD colour)
{
    eg_graphics::egGraphics* g = render->GetGraphics(1);
    if (!g || !colour) return;
    eg_graphics::egSolidBrush brush{Gdiplus::Color(colour)};
    g->FillRectangle(&brush, (int)rc.left, (int)rc.top, (int)(rc.right - rc.left), (int)(rc.bottom - rc.top));
}
} // namespace eseqline_draw

using namespace eseqline_draw;

// The holder is looked for two levels up, the line's parent and then that object's parent. Any
// other kind of holder answers 0, on which Draw falls back to its plain highlight.
int esEQLine::DrawnByTree(esRender* render, int x, int y, int selected, int mode) const
{
    // A tree template's line: the tree draws over the ink it keeps for the line.
    const esObject* box = GetParent();
    const esObject* holder = box ? box->GetParent() : nullptr;
    if (!holder || !holder->isKindOf(esCharEx::ID())) return 0;
    return static_cast<const esCharEx*>(holder)->DrawRgns(render, this, x, y, selected, mode);
}

void esEQLine::Draw(esRender* render, esDrawInfo* info, int x, int y, int mode, float scale)
{
    if (!render) return;
    OffXY(x, y);
    const int x0 = CharX(0);
    if (m_nLength > 0)
    {
        // DrawLine runs before info is tested, so info may be null there. A line with text then
        // gets its content only, without selection, highlight or composition lines.
        DrawLine(render, info, x, y, mode, scale);
        if (!info) return;
        // A selector takes over the marking entirely: the highlight of the active line is
        // considered only when there is none.
        if (info->m_pSelector)
            info->m_pSelector->DrawSelState_TextEqu(render, x, y, this);
        else if (render->GetActiveEqu() == this && !DrawnByTree(render, x, y, 0, 0))
            EqFillRect(render, RECT{x + x0, y, x + m_nWidth, y + Height()}, render->MakeSolidColor(kEqEditColour, 255));
        esCompGroup* group = render->GetCompGroup();
        esStyleSheet* sheet = render->GetStyleSheet();
        if (render->GetCompLine() != this || !group || !sheet) return;
        // The answer is used as the index of the first composed character, and the stretch runs
        // from there to the line's end: 3 in a line of 10 marks characters 3 to 9. An answer
        // outside the line draws nothing.
        const int k = group->IsCompRange(0, m_nLength - 1);
        if (k < 0 || k >= m_nLength) return;
        esFont* font = sheet->GetFont(esDrawFontOf(*this, k), scale);
        if (!font) return;
        // Both stay 0 without metrics, and the top and bottom passed to DrawCompLines then
        // coincide on the baseline.
        int ascent = 0, descent = 0;
        if (esFontMetrics* metrics = sheet->GetMetrics()) metrics->GetAscDesc(font, ascent, descent);
        const int baseline = y + EqBaselineOf(font, m_nAscent);
        DrawCompLines(render, k, m_nLength - 1, x, baseline - ascent, baseline + descent, m_nWidth);
        return;
    }
    // From here on the line is empty. The missing info that ended the branch above does not stop
    // the slot from being outlined, hence the separate tests of info below.
    if (!render->IsSets(kEqEditDisplay)) return;
    const RECT rc{x + x0, y, x + m_nWidth, y + Height()};
    // Only a non-zero answer ends the drawing; on 0 the empty slot still gets its outline.
    if (info && info->m_pSelector && info->m_pSelector->DrawSelState_TextEqu(render, x, y, this)) return;
    if (info && !info->m_pSelector && render->GetActiveEqu() == this)
    {
        EqFillRect(render, rc, render->MakeSolidColor(kEqEditColour, 255));
        return;
    }
    esObject* parent = GetParent();
    if (!parent || !parent->Is(ES_BOX_EQUATION)) return;
    eg_graphics::egGraphics* g = render->GetGraphics(1);
    if (!g) return;
    eg_graphics::egPen pen(render->MakeSolidColor(kEqSlotColour, 255), (float)render->GetLPM(1, 0.01f));
    // GDI+ measures dash lengths in pen widths, so dashes and gaps are each as long as the pen is
    // wide, whatever width GetLPM gives.
    const float dashes[2] = {1.0f, 1.0f};
    pen.SetDashStyle(Gdiplus::DashStyleCustom);
    pen.SetDashPattern(dashes, 2);
    g->DrawRectangle(&pen, (int)rc.left, (int)rc.top, (int)(rc.right - rc.left), (int)(rc.bottom - rc.top));
}

namespace
{
// Walks a laid-out line as drawing and scene loading both do: one background per run of equal
// colour, inline objects at their own ascent, tabs, text runs per font, and the decorations
// collected over the runs. The target puts each piece onto a render or into the scene.
template <class Target>
void EqWalkLine(esEQLine& line, esStyleSheet* sheet, const tag_ZABC* rec, int x, int y, float scale, Target& to)
{
    // Created at the first decorated run, so a line without decorations never reaches Finish.
    std::unique_ptr<esULineList> decorations;
    // Index of the last character whose background is done; -1 lets character 0 through.
    int backDone = -1;
    auto background = [&](WORD font, int i)
    {
        const DWORD colour = sheet->GetBackColor(font);
        if (!colour || i <= backDone) return;
        // The end found is the last character of the run, while Back takes an end one past it. For
        // a run from 2 to 5, Back gets 2 and 6, and the calls for 3 to 5 return early.
        backDone = line.GetEndEqualColor(sheet, colour, font, i, line.length());
        to.Back(colour, i, backDone + 1);
    };
    for (int i = 0; i < line.length(); i++)
    {
        const WCHAR c = line.GetAt(i);
        // Tested ahead of the text branch so that an inline object is never handed to Text as a
        // character.
        if (c == ES_CHR_OBJECT)
        {
            background(esDrawFontOf(line, i), i);
            esChrObj* obj = line.GetChrObj(i);
            if (!obj || !obj->isKindOf(esCharEx::ID())) continue;
            auto* ex = static_cast<esCharEx*>(obj);
            const int baseline = y + ex->GetVerAlignH(0, line.m_nAscent);
            // The record's x plus its leading part y gives the left edge of the body, and the top
            // is the baseline less the object's ascent: baseline 140 and ascent 25 give 115.
            to.Object(ex, x + rec[i].x + rec[i].y, baseline - ex->m_nAscent);
        }
        else if (c == 9)
        {
            esFont* font = sheet->GetFont(line.GetFontAt(i), scale);
            // Tab answers the last index it covered. The lower bound of i keeps a smaller answer
            // from sending the loop backwards, which could repeat forever.
            if (font) i = std::max(to.Tab(i, y + EqBaselineOf(font, line.m_nAscent)), i);
        }
        else if (c >= 32)
        {
            const WORD index = line.GetFontAt(i);
            esFont* font = sheet->GetFont(index, scale);
            if (!font) continue;
            // The background goes down before the glyphs, which it would otherwise cover.
            background(index, i);
            const int baseline = y + EqBaselineOf(font, line.m_nAscent);
            // Text may take several characters at once: started at 4 and answering 9, it makes the
            // loop go on at 10.
            const int last = std::max(to.Text(i, font, baseline), i);
            if (font->Is(kEqDecorations))
            {
                if (!decorations) decorations = std::make_unique<esULineList>(sheet);
                decorations->Add(font, rec + i, last - i, x, baseline, line.m_nDescent);
            }
            else if (decorations)
                decorations->CloseAll();
            i = last;
        }
    }
    // Decorations come after the whole walk, so no later background can paint over them.
    if (decorations) to.Finish(*decorations);
}
} // namespace

void esEQLine::DrawLine(esRender* render, esDrawInfo* info, int x, int y, int, float scale)
{
    const tag_ZABC* rec = GetLayoutRecords();
    esStyleSheet* sheet = render ? render->GetStyleSheet() : nullptr;
    if (!sheet || !rec || m_nLength == 0) return;
    // Adapts the render to the calls EqWalkLine makes. It refers to the line and lives only for
    // this call.
    struct Onto
    {
        esEQLine& line;
        esRender* render;
        esDrawInfo* info;
        int x, y;
        float scale;
        void Back(DWORD colour, int from, int to) { line.DrawTextBack(render, colour, from, to, x, y, line.Height(), 0); }
        void Object(esCharEx* ex, int ox, int oy) { ex->Draw(render, info, ox, oy, 0, scale); }
        int Tab(int i, int baseline) { return line.DrawTab(render, i, line.length(), x, baseline, scale); }
        int Text(int i, esFont* font, int baseline) { return line.gdipDrawText(render, i, line.length(), font, baseline, x); }
        void Finish(esULineList& decorations) { decorations.DrawLines(render); }
    } onto{*this, render, info, x, y, scale};
    EqWalkLine(*this, sheet, rec, x, y, scale, onto);
}

// Follows the same path as Draw, but an empty line loads nothing, and no selection or highlight is
// loaded.
void esEQLine::Load(elfPage* page, elfSubject* subject, int x, int y, int mode, float scale)
{
    OffXY(x, y);
    if (m_nLength > 0) LoadLine(page, subject, x, y, mode, scale);
}

void esEQLine::LoadLine(elfPage* page, elfSubject* subject, int x, int y, int, float scale)
{
    const tag_ZABC* rec = GetLayoutRecords();
    esStyleSheet* sheet = page ? page->GetStyleSheet() : nullptr;
    if (!subject || !sheet || !rec || m_nLength == 0) return;
    struct Into
    {
        esEQLine& line;
        elfPage* page;
        elfSubject* subject;
        // Shared by all text runs of the line, which receive its address.
        RECT lineRect;
        int x, y;
        float scale;
        void Back(DWORD colour, int from, int to) { line.LoadTextBack(page, subject, colour, from, to, x, y, line.Height()); }
        void Object(esCharEx* ex, int ox, int oy) { ex->Load(page, subject, ox, oy, 0, scale); }
        int Tab(int i, int baseline) { return line.LoadPathTab(page, subject, i, line.length(), x, baseline, scale); }
        int Text(int i, esFont* font, int baseline)
        {
            return line.LoadElfString(page, subject, i, line.length(), font, baseline, x, &lineRect);
        }
        void Finish(esULineList& decorations) { decorations.LoadLines(page, subject); }
    } into{*this, page, subject, RECT{x + rec[0].x, y, x + rec[m_nLength].x, y + Height()}, x, y, scale};
    EqWalkLine(*this, sheet, rec, x, y, scale, into);
}
