// The plainer ways of drawing a run: clipped at a right edge through the facade (no marks, no
// effects), with the device's own text calls, and one character or object alone.
#include "document/core/esrender.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/text/eschrobj.h"
#include "document/text/estextline.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/gdc.h"

#include <algorithm>
#include <vector>

using eg_graphics::egFont;
using eg_graphics::egGraphics;
using eg_graphics::egSolidBrush;

namespace estextline_draw_ex
{
const WCHAR kExSpace = 32;
const WCHAR kExDeleted = 127;

// Draws the glyphs collected for one face in the font's colour and empties the lists.
void FlushFace(esRender* render, egGraphics* g, esFont* font, WORD face, std::vector<WORD>& glyphs,
               std::vector<Gdiplus::PointF>& at)
{
    if (glyphs.empty()) return;
    LOGFONTW lf;
    font->GetLogFontEx(&lf, face);
    egFont ef(&lf);
    egSolidBrush brush{Gdiplus::Color(render->GetFontColor(font))};
    g->DrawChars(glyphs.data(), (int)glyphs.size(), &ef, &brush, at.data(), font->GetMatrix());
    glyphs.clear();
    at.clear();
}
} // namespace estextline_draw_ex

using namespace estextline_draw_ex;

int esTextLine::gdipDrawTextEx(esRender* render, int start, int end, esFont* font, int y, int x0, int right)
{
    const tag_ZABC* rec = GetLayoutRecords();
    end = std::min(end, m_nLength);
    if (!render || !font || !rec || start < 0 || start >= end) return start;
    egGraphics* g = render->GetGraphics(0);
    const WORD word = GetFontAt(start);
    std::vector<WORD> glyphs;
    std::vector<Gdiplus::PointF> at;
    WORD face = 0xFFFF;
    int i = start;
    for (; i < end; i++)
    {
        if (x0 + rec[i].x > right) break;
        const WCHAR c = GetAt(i);
        if (c <= 7 || c == kExSpace || c == kExDeleted) continue;
        if (c < kExSpace || GetFontAt(i) != word) break;
        const WORD id = font->GetFontID(c);
        if (g && !glyphs.empty() && id != face) FlushFace(render, g, font, face, glyphs, at);
        face = id;
        glyphs.push_back(c);
        at.emplace_back((float)(x0 + rec[i].x + rec[i].y), (float)y);
    }
    if (g) FlushFace(render, g, font, face, glyphs, at);
    return i > start ? i - 1 : start;
}

int esTextLine::gdiDrawString(eg_gui::GDC* dc, int start, int end, esFont* font, int y, int x0)
{
    const tag_ZABC* rec = GetLayoutRecords();
    end = std::min(end, m_nLength);
    if (!dc || !font || !rec || start < 0 || start >= end) return start;
    LOGFONTW lf;
    font->GetLogFontEx(&lf, 0xFFFF);
    eg_gui::GFont device;
    if (!device.CreateFontIndirectW(&lf)) return start;
    const WORD word = GetFontAt(start);
    HGDIOBJ oldFont = dc->SelectObject(&device);
    const COLORREF oldColour = dc->SetTextColor(RGB(0, 0, 0));
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const int top = y - font->GetAscent();
    int i = start;
    for (; i < end; i++)
    {
        const WCHAR c = GetAt(i);
        if (c < kExSpace || GetFontAt(i) != word) break;
        if (c == kExSpace || c == kExDeleted) continue;
        dc->TextOutW(x0 + rec[i].x + rec[i].y, top, &c, 1);
    }
    dc->SetBkMode(oldMode);
    dc->SelectObject((void*)oldFont);
    dc->SetTextColor(oldColour);
    return i > start ? i - 1 : start;
}

void esTextLine::PlayCharacter(esRender* render, int i, int x0, int y0, int a, int b, int c, float scale)
{
    const tag_ZABC* rec = GetLayoutRecords();
    if (!render || !rec || i < 0 || i >= m_nLength) return;
    const WCHAR code = GetAt(i);
    if (code == ES_CHR_OBJECT)
    {
        esChrObj* obj = GetChrObj(i);
        if (!obj || !obj->isKindOf(esCharEx::ID())) return;
        auto* object = static_cast<esCharEx*>(obj);
        object->Draw(render, nullptr, x0 + rec[i].x + rec[i].y, y0 + object->GetVerAlignH(b, a) - object->m_nAscent, c, scale);
        return;
    }
    if (code <= kExSpace) return;
    esStyleSheet* sheet = render->GetStyleSheet();
    esFont* font = sheet ? sheet->GetFont(GetFontAt(i), scale) : nullptr;
    if (font) gdipDrawText(render, i, i + 1, font, y0 + font->GetVerAlignH(b, a), x0);
}
