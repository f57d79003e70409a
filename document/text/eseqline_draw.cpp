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

int EqBaselineOf(const esFont* font, int lineAscent)
{
    int y = lineAscent;
    if (font->m_nShift) y += (int)(font->m_nShift / -1000.0 * font->GetFontHeight());
    return y;
}

void EqFillRect(esRender* render, const RECT& rc, DWORD colour)
{
    eg_graphics::egGraphics* g = render->GetGraphics(1);
    if (!g || !colour) return;
    eg_graphics::egSolidBrush brush{Gdiplus::Color(colour)};
    g->FillRectangle(&brush, (int)rc.left, (int)rc.top, (int)(rc.right - rc.left), (int)(rc.bottom - rc.top));
}
} // namespace eseqline_draw

using namespace eseqline_draw;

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
        DrawLine(render, info, x, y, mode, scale);
        if (!info) return;
        if (info->m_pSelector)
            info->m_pSelector->DrawSelState_TextEqu(render, x, y, this);
        else if (render->GetActiveEqu() == this && !DrawnByTree(render, x, y, 0, 0))
            EqFillRect(render, RECT{x + x0, y, x + m_nWidth, y + Height()}, render->MakeSolidColor(kEqEditColour, 255));
        esCompGroup* group = render->GetCompGroup();
        esStyleSheet* sheet = render->GetStyleSheet();
        if (render->GetCompLine() != this || !group || !sheet) return;
        const int k = group->IsCompRange(0, m_nLength - 1);
        if (k < 0 || k >= m_nLength) return;
        esFont* font = sheet->GetFont(esDrawFontOf(*this, k), scale);
        if (!font) return;
        int ascent = 0, descent = 0;
        if (esFontMetrics* metrics = sheet->GetMetrics()) metrics->GetAscDesc(font, ascent, descent);
        const int baseline = y + EqBaselineOf(font, m_nAscent);
        DrawCompLines(render, k, m_nLength - 1, x, baseline - ascent, baseline + descent, m_nWidth);
        return;
    }
    if (!render->IsSets(kEqEditDisplay)) return;
    const RECT rc{x + x0, y, x + m_nWidth, y + Height()};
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
    const float dashes[2] = {1.0f, 1.0f};
    pen.SetDashStyle(Gdiplus::DashStyleCustom);
    pen.SetDashPattern(dashes, 2);
    g->DrawRectangle(&pen, (int)rc.left, (int)rc.top, (int)(rc.right - rc.left), (int)(rc.bottom - rc.top));
}

void esEQLine::DrawLine(esRender* render, esDrawInfo* info, int x, int y, int, float scale)
{
    const tag_ZABC* rec = GetLayoutRecords();
    esStyleSheet* sheet = render ? render->GetStyleSheet() : nullptr;
    if (!sheet || !rec || m_nLength == 0) return;
    std::unique_ptr<esULineList> decorations;
    int backDone = -1;
    auto background = [&](WORD font, int i)
    {
        const DWORD colour = sheet->GetBackColor(font);
        if (!colour || i <= backDone) return;
        backDone = GetEndEqualColor(sheet, colour, font, i, m_nLength);
        DrawTextBack(render, colour, i, backDone + 1, x, y, Height(), 0);
    };
    for (int i = 0; i < m_nLength; i++)
    {
        const WCHAR c = GetAt(i);
        if (c == ES_CHR_OBJECT)
        {
            background(esDrawFontOf(*this, i), i);
            esChrObj* obj = GetChrObj(i);
            if (!obj || !obj->isKindOf(esCharEx::ID())) continue;
            auto* ex = static_cast<esCharEx*>(obj);
            const int baseline = y + ex->GetVerAlignH(0, m_nAscent);
            ex->Draw(render, info, x + rec[i].x + rec[i].y, baseline - ex->m_nAscent, 0, scale);
        }
        else if (c == 9)
        {
            esFont* font = sheet->GetFont(GetFontAt(i), scale);
            if (font) i = std::max(DrawTab(render, i, m_nLength, x, y + EqBaselineOf(font, m_nAscent), scale), i);
        }
        else if (c >= 32)
        {
            const WORD index = GetFontAt(i);
            esFont* font = sheet->GetFont(index, scale);
            if (!font) continue;
            background(index, i);
            const int baseline = y + EqBaselineOf(font, m_nAscent);
            const int last = std::max(gdipDrawText(render, i, m_nLength, font, baseline, x), i);
            if (font->Is(kEqDecorations))
            {
                if (!decorations) decorations = std::make_unique<esULineList>(sheet);
                decorations->Add(font, rec + i, last - i, x, baseline, m_nDescent);
            }
            else if (decorations)
                decorations->CloseAll();
            i = last;
        }
    }
    if (decorations) decorations->DrawLines(render);
}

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
    RECT lineRect{x + rec[0].x, y, x + rec[m_nLength].x, y + Height()};
    std::unique_ptr<esULineList> decorations;
    int backDone = -1;
    auto background = [&](WORD font, int i)
    {
        const DWORD colour = sheet->GetBackColor(font);
        if (!colour || i <= backDone) return;
        backDone = GetEndEqualColor(sheet, colour, font, i, m_nLength);
        LoadTextBack(page, subject, colour, i, backDone + 1, x, y, Height());
    };
    for (int i = 0; i < m_nLength; i++)
    {
        const WCHAR c = GetAt(i);
        if (c == ES_CHR_OBJECT)
        {
            background(esDrawFontOf(*this, i), i);
            esChrObj* obj = GetChrObj(i);
            if (!obj || !obj->isKindOf(esCharEx::ID())) continue;
            auto* ex = static_cast<esCharEx*>(obj);
            const int baseline = y + ex->GetVerAlignH(0, m_nAscent);
            ex->Load(page, subject, x + rec[i].x + rec[i].y, baseline - ex->m_nAscent, 0, scale);
        }
        else if (c == 9)
        {
            esFont* font = sheet->GetFont(GetFontAt(i), scale);
            if (font) i = std::max(LoadPathTab(page, subject, i, m_nLength, x, y + EqBaselineOf(font, m_nAscent), scale), i);
        }
        else if (c >= 32)
        {
            const WORD index = GetFontAt(i);
            esFont* font = sheet->GetFont(index, scale);
            if (!font) continue;
            background(index, i);
            const int baseline = y + EqBaselineOf(font, m_nAscent);
            const int last = std::max(LoadElfString(page, subject, i, m_nLength, font, baseline, x, &lineRect), i);
            if (font->Is(kEqDecorations))
            {
                if (!decorations) decorations = std::make_unique<esULineList>(sheet);
                decorations->Add(font, rec + i, last - i, x, baseline, m_nDescent);
            }
            else if (decorations)
                decorations->CloseAll();
            i = last;
        }
    }
    if (decorations) decorations->LoadLines(page, subject);
}
