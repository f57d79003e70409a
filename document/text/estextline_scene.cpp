// Loading the runs of a laid-out line into the play scene: the same walks as the drawing in
// estextline_draw.cpp, but each run becomes scene items on a subject instead of paint. Colours
// stay as stored (scheme references are resolved when the scene plays), and fonts are named by
// their index in the page's style sheet.
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/scene/elftextloader.h"
#include "document/style/esfont.h"
#include "document/style/esfontmetrics.h"
#include "document/style/esstylesheet.h"
#include "document/text/estextdraw_internal.h"
#include "document/text/estextline.h"

#include <algorithm>
#include <vector>

namespace estextline_scene
{
// Position flag of a tab the first-line indent absorbed (set by paragraph layout).
const DWORD kSceneTabAbsorbed = 0x02000000;
const WCHAR kSceneSpace = 32;
const WCHAR kSceneDeleted = 127;
} // namespace estextline_scene

using namespace estextline_scene;

void esAddSceneString(elfPage* page, elfSubject* subject, esFont* font, WORD face, std::vector<WORD>& glyphs,
                      std::vector<float>& origins, const RECT& rc)
{
    const int count = (int)std::min(glyphs.size(), origins.size() / 2);
    if (count > 0 && font && subject)
    {
        // The page's loader makes the run: a font and a line of placed glyphs, or outlines for
        // hollow letters.
        if (elfTextLoader* loader = page ? page->GetTextLoader() : nullptr)
        {
            std::vector<Gdiplus::PointF> at;
            for (int k = 0; k < count; k++) at.emplace_back(origins[2 * k], origins[2 * k + 1]);
            loader->Assign(glyphs.data(), at.data(), count);
            loader->LoadRun(subject, font, face, &rc, count);
        }
        else
        {
            LOGFONTW lf{};
            font->GetLogFontEx(&lf, face);
            subject->Add(page, new elfFont(&lf), 1);
            auto* line = new elfTextLine(glyphs.data(), origins.data(), count, &rc);
            line->SetTextColor(font->m_crColor);
            subject->Add(page, line, 1);
        }
    }
    glyphs.clear();
    origins.clear();
}

int esTextLine::LoadElfString(elfPage* page, elfSubject* subject, int start, int end, esFont* font, int y, int x0,
                              RECT* rect)
{
    const tag_ZABC* rec = GetLayoutRecords();
    end = std::min(end, m_nLength);
    if (!subject || !font || !rec || start < 0 || start >= end) return start;
    const WORD word = GetFontAt(start);
    std::vector<WORD> glyphs;
    std::vector<float> origins;
    int firstX = 0, lastRight = 0;
    WORD face = 0xFFFF;
    auto flush = [&]()
    {
        if (glyphs.empty()) return;
        RECT rc = rect ? *rect : RECT{firstX, y, lastRight, y};
        rc.left = firstX;
        rc.right = lastRight;
        esAddSceneString(page, subject, font, face, glyphs, origins, rc);
    };
    int i = start;
    for (; i < end; i++)
    {
        const WCHAR c = GetAt(i);
        if (c <= 6) continue;
        if (c < kSceneSpace) break;
        if (GetFontAt(i) != word) break;
        if (c == kSceneSpace || c == kSceneDeleted) continue;
        // One item per face, as drawing makes one call per face.
        const WORD id = font->GetFontID(c);
        if (!glyphs.empty() && id != face) flush();
        face = id;
        const int gx = x0 + rec[i].x + rec[i].y;
        if (glyphs.empty()) firstX = gx;
        lastRight = gx + rec[i].Width();
        glyphs.push_back(c);
        origins.push_back((float)gx);
        origins.push_back((float)y);
    }
    flush();
    return i > start ? i - 1 : start;
}

int esTextLine::LoadPathTab(elfPage* page, elfSubject* subject, int i, int end, int x0, int y, float scale)
{
    const tag_ZABC* rec = GetLayoutRecords();
    end = std::min(end, m_nLength);
    const int last = esTabRunLast(*this, i, end);
    esStyleSheet* sheet = page ? page->GetStyleSheet() : nullptr;
    if (!subject || !sheet || !rec || i < 0 || i >= m_nLength) return last;
    esForEachTabSpan(*this, sheet, rec, i, last, x0, scale,
                     [&](WORD leader, esFont* font, int left, int right, int spanFirst, bool final)
                     {
                         // A tab the first-line indent absorbed only makes room: it shows no leader.
                         if (final && (rec[spanFirst].w & kSceneTabAbsorbed)) return;
                         LoadPathTabProc(page, subject, leader, font, left, right, y);
                     });
    return last;
}

void esTextLine::LoadPathTabProc(elfPage* page, elfSubject* subject, WORD leader, esFont* font, int left, int right,
                                 int y)
{
    // The kind bits above the leader only matter to the marks of drawing.
    leader &= 0xF;
    if (!subject || !font || leader == 0 || left >= right) return;
    const int height = font->GetFontHeight();
    left += height / 10;
    right -= height / 10;
    if (left >= right) return;
    if (leader == 15)
    {
        // The rule is as thick as the font's underline would be.
        subject->Add(page, new elfPen(font->m_crColor, (float)std::max(1, font->m_nHeight / 15), 0), 1);
        auto* path = new elfPathGeometry(1);
        const int ry = y - (int)(height * 0.3);
        path->AddExLine(left, ry, right, ry);
        subject->Add(page, path, 1);
        return;
    }
    if (leader > 4) return;
    esStyleSheet* sheet = page ? page->GetStyleSheet() : nullptr;
    if (!sheet) return;
    // The leader glyphs live in the private area of the font's extra face.
    const WORD extra = sheet->MakeExtraFont(font, 0);
    esFont* glyphFont = sheet->GetFont(extra, font->m_fScale);
    esFontMetrics* metrics = sheet->GetMetrics() ? sheet->GetMetrics() : esFontMetrics::GetDefault();
    const WCHAR glyph = (WCHAR)(0xF000 | leader);
    ABC abc{};
    if (!glyphFont || !metrics || !metrics->GetCharABC(nullptr, glyphFont, glyph, &abc)) return;
    const int width = abc.abcA + (int)abc.abcB + abc.abcC;
    if (width <= 0) return;
    const int n = (right - left) / width;
    if (n <= 0) return;
    std::vector<WORD> chars((size_t)n, glyph);
    std::vector<float> xy;
    for (int k = 0; k < n; k++)
    {
        xy.push_back((float)(right - (n - k) * width));
        xy.push_back((float)y);
    }
    auto* text = new elfFixedText(chars.data(), xy.data(), n);
    text->SetFont(extra);
    text->SetTextColor(font->m_crColor);
    subject->Add(page, text, 1);
}

void esTextLine::LoadTextBack(elfPage* page, elfSubject* subject, DWORD colour, int from, int to, int x, int y,
                              int height)
{
    const tag_ZABC* rec = GetLayoutRecords();
    if (!subject || !rec || from < 0 || to > m_nLength || from > to) return;
    const int width = rec[to].x - rec[from].x;
    if (width <= 0) return;
    const RECT rc{x + rec[from].x, y, x + rec[from].x + width, y + height};
    subject->AddRectangle(page, colour, &rc, 2);
}
