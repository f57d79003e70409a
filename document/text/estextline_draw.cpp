// Drawing the runs of a laid-out line: text runs through the render's glyph buffer, tab runs,
// background runs and the input-method composition marks. The paragraph's and the equation
// line's drawing walk the characters and hand each run here.
#include "document/core/esrender.h"
#include "document/para/escompgroup.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/text/eschrobj.h"
#include "document/text/estextdraw_internal.h"
#include "document/text/estextline.h"
#include "graphics/render/eggraphics.h"

#include <algorithm>

using eg_graphics::egGraphics;
using eg_graphics::egPen;
using eg_graphics::egSolidBrush;

namespace estextline_draw
{
const WCHAR kSpace = 32;
const WCHAR kDeleted = 127;
const DWORD kShowMarks = 0x1000000;

// Inverts a rectangle of logical units on the device, so that the highlight shows on any
// background and a second pass takes it back.
void InvertLogicalRect(esRender* render, RECT rc)
{
    egGraphics* g = render->GetGraphics(1);
    if (!g || rc.left >= rc.right || rc.top >= rc.bottom) return;
    g->EnterDevice(
        [&](const eg_graphics::egTransfromer& t)
        {
            RECT d = rc;
            t.Transform(&d);
            if (d.left > d.right) std::swap(d.left, d.right);
            if (d.top > d.bottom) std::swap(d.top, d.bottom);
            if (HDC hdc = g->GetHDC())
            {
                InvertRect(hdc, &d);
                g->ReleaseHDC(hdc);
            }
        });
}

void Underline(esRender* render, int x1, int x2, int y, float width, int dashed)
{
    egGraphics* g = render->GetGraphics(1);
    if (!g || x1 >= x2) return;
    egPen pen(0xFF000000, width);
    if (dashed && !render->SetPenDashStyle(&pen, 2)) return;
    g->DrawLine(&pen, x1, y, x2, y);
}
} // namespace estextline_draw

using namespace estextline_draw;

int esTextLine::gdipDrawText(esRender* render, int start, int end, esFont* font, int y, int x0)
{
    const tag_ZABC* rec = GetLayoutRecords();
    end = std::min(end, m_nLength);
    if (!render || !font || !rec || start < 0 || start >= end) return start;
    esTextPainter* painter = render->GetTextPainter();
    const WORD word = GetFontAt(start);
    painter->Reserve(end - start);
    int count = 0;
    WORD face = 0xFFFF;
    int i = start;
    auto flush = [&]()
    {
        if (count == 0) return;
        painter->DrawGlyphs(font, face, count);
        count = 0;
    };
    for (; i < end; i++)
    {
        const WCHAR c = GetAt(i);
        if (c <= 6) continue;
        if (c < kSpace) break;
        if (GetFontAt(i) != word) break;
        if (c == kDeleted) continue;
        if (c == kSpace)
        {
            // The marks of spaces only show with the formatting marks.
            i = gdipDrawSpace(render->IsShow(kShowMarks) ? render : nullptr, i, end, word, x0, y, font);
            continue;
        }
        painter->AddGlyphByFace(font, c, Gdiplus::PointF((float)(x0 + rec[i].x + rec[i].y), (float)y), face, count);
    }
    flush();
    return i > start ? i - 1 : start;
}

int esTextLine::DrawTab(esRender* render, int i, int end, int x0, int y, float scale)
{
    const tag_ZABC* rec = GetLayoutRecords();
    end = std::min(end, m_nLength);
    const int last = esTabRunLast(*this, i, end);
    esStyleSheet* sheet = render ? render->GetStyleSheet() : nullptr;
    if (!sheet || !rec || i < 0 || i >= end) return last;
    esForEachTabSpan(*this, sheet, rec, i, last, x0, scale,
                     [&](WORD leader, esFont* font, int left, int right, int, bool)
                     { gdipDrawTab(render, leader, font, left, right, y); });
    return last;
}

void esTextLine::DrawTextBack(esRender* render, DWORD colour, int from, int to, int x, int y, int height, int pad)
{
    const tag_ZABC* rec = GetLayoutRecords();
    if (!render || !rec || from < 0 || to > m_nLength || from > to) return;
    const int width = rec[to].x - rec[from].x;
    if (width <= 0) return;
    egGraphics* g = render->GetGraphics(1);
    if (!g) return;
    egSolidBrush brush{Gdiplus::Color(render->MakeSolidColor(colour, 255))};
    g->FillRectangle(&brush, x + rec[from].x, y + (pad >> 2), width, height - (pad >> 1));
}

int esTextLine::GetEndEqualColor(esFontSheet* sheet, DWORD colour, WORD font, int i, int end)
{
    if (!sheet) return i;
    end = std::min(end, m_nLength);
    WORD running = font;
    int k = i + 1;
    for (; k < end; k++)
    {
        const WCHAR c = GetAt(k);
        const WORD f = (c >= kSpace || c == ES_CHR_OBJECT) ? esDrawFontOf(*this, k) : running;
        if (f != running && sheet->GetBackColor(f) != colour) break;
        running = f;
    }
    return k - 1;
}

void esTextLine::DrawCompLines(esRender* render, int a, int b, int x0, int top, int y, int width)
{
    esCompGroup* group = render ? render->GetCompGroup() : nullptr;
    const tag_ZABC* rec = GetLayoutRecords();
    if (!group || !rec || a >= b || m_nLength == 0) return;
    int start = 0, end = 0;
    if (group->GetCompInfo(start, end) != this) return;
    const int from = std::max(a, start);
    if (from >= m_nLength || GetAt(from) < kSpace) return;
    const int stop = std::min(b + 1, end);
    const int limit = x0 + width;
    // A stretch that ends on b + 1 inside the text ends at the right limit.
    auto xAt = [&](int i) { return i == b + 1 && i < m_nLength ? limit : x0 + rec[std::min(i, m_nLength)].x; };
    if (from >= stop) return;
    const int unit = render->GetLPM(1, 0.01f);
    if (group->GetInvertLength() != -1)
    {
        Underline(render, x0 + rec[from].x, xAt(stop), y, 100.0f, 1);
        const int t1 = std::max(start + group->GetInvertStart(), from);
        const int t2 = std::min(start + group->GetInvertStart() + group->GetInvertLength(), stop);
        if (t1 < t2) InvertLogicalRect(render, RECT{x0 + rec[t1].x, top, xAt(t2), y});
        return;
    }
    const DWORD* clauses = group->GetClauses();
    const BYTE* attrs = group->GetAttributes();
    const int n = group->GetAttrCount();
    const int nc = group->GetClauseCount();
    if (clauses && attrs && n > 0)
    {
        auto attrAt = [&](int i) { return i - start >= 0 && i - start < n ? attrs[i - start] : 0; };
        const int clauseMode = group->GetCaretKind() == esCompGroup::CLAUSE_MODE;
        // Offsets must rise within [0, n]; the walk ends at n, at the clause count or at the first
        // offset that does not rise.
        int k = 0;
        while (k + 1 < nc && (int)clauses[k] < n)
        {
            const BYTE attr = (BYTE)attrAt(start + (int)clauses[k]);
            int next = k + 1;
            if (!clauseMode)
                while (next + 1 < nc && (int)clauses[next] < n && (int)clauses[next] > (int)clauses[next - 1] &&
                       attrAt(start + (int)clauses[next]) == attr)
                    next++;
            const int boundary = (int)clauses[next];
            if (boundary <= (int)clauses[next - 1] || boundary > n) break;
            const int s1 = std::max(start + (int)clauses[k], from), s2 = std::min(start + boundary, stop);
            if (s1 < s2)
            {
                int x1 = x0 + rec[s1].x, x2 = xAt(s2);
                if (clauseMode)
                {
                    x1 += 100;
                    if (!(s2 == b + 1 && s2 < m_nLength)) x2 -= 100;
                    if (attr == 1) Underline(render, x1, x2, y, 200.0f, 0);
                    else Underline(render, x1, x2, y, (float)unit, attr == 0);
                }
                else Underline(render, x1, x2, y, (float)unit, attr == 2);
            }
            k = next;
        }
        return;
    }
    InvertLogicalRect(render, RECT{x0 + rec[from].x, top, xAt(stop), y});
}
