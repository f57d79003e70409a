// Answer boxes: layout of the answer between two break marks, drawing, scene loading, the
// underline and the marker, widening and plain text.
#include "document/text/esanswerbox.h"
#include <vector>
#include "base/zarchive.h"
#include "document/core/esrender.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/esfontmetrics.h"
#include "document/style/esfontsheet.h"
#include "document/style/esquesstyle.h"
#include "document/style/esstylesheet.h"
#include "document/text/eschrobj.h"
#include "document/text/estextline.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/gdc.h"

namespace
{
// The low 24 bits of a record's w hold the character's width; the upper eight are kept apart from
// it.
const DWORD kWidthBits = 0xFFFFFF;
const WCHAR kMark = 8;
// Exam style options (settings word 3): a double-width answer underline, lowered answers.
const DWORD kDoubleUnderline = 0x1000000;
const DWORD kLoweredAnswers = 0x2000000;

// Without a sheet the result is 0, which reads as no option set.
DWORD ExamOptions(esStyleSheet* sheet)
{
    return sheet ? sheet->GetExamStyle()->m_dwLayout[2] : 0;
}

// Zero means the style names no colour, and the callers then take the font's own.
DWORD UnderlineColour(esStyleSheet* sheet)
{
    return sheet ? sheet->GetExamStyle()->m_crUnderline : 0;
}
} // namespace

// Finds the outermost pair: marks at 2, 5 and 9 give first 2 and last 9. With a single mark last
// stays -1 and the answer is 0.
int esAnswerBox::GetBreakPos(int& first, int& last) const
{
    first = last = -1;
    for (int i = 0; i < m_nCount; i++)
        if (m_pText[(size_t)i] == kMark)
        {
            if (first < 0)
                first = i;
            else
                last = i;
        }
    return first >= 0 && last > first ? 1 : 0;
}

// Fills the positions, faces, ascent and descent that drawing, underlining and widening read, so
// it has to run before them. Each pass recomputes every x from the start, which also drops any
// widening applied since the last one.
SIZE esAnswerBox::RecalcLayout(eg_gui::GDC* dc, esStyleSheet* sheet, eGivenFont answerFont, WORD fontIndex,
                               float zoom)
{
    m_answerFont = answerFont;
    m_nAnswerLowering = 0;
    if (!sheet) return SIZE{0, 0};
    esFontMetrics* metrics = sheet->GetMetrics() ? sheet->GetMetrics() : esFontMetrics::GetDefault();
    esFont* base = sheet->GetGivenFont(ES_GIVEN_ANSWER_BOX, fontIndex, zoom);
    if (!base) return SIZE{0, 0};
    metrics->GetAscDesc(base, m_nAsc, m_nDsc);
    const int unit = (m_nAsc + m_nDsc) / 5;
    // A box 20 high has a unit of 4, so its lowered answer sits 2 below the baseline.
    if ((ExamOptions(sheet) & kLoweredAnswers) && (answerFont == ES_GIVEN_RIGHT_MARK || answerFont == ES_GIVEN_WRONG_MARK))
        m_nAnswerLowering = unit / 2;
    if (m_nCount == 0) return SIZE{0, 0};

    int first = 0, last = 0;
    esFont* answer = base;
    // The answer font matters only when at least one character stands between the marks. The box
    // then takes the larger ascent and descent of the two fonts, so neither is cut.
    if (GetBreakPos(first, last) && last > first + 1)
    {
        // Kind 6 and the answer's kind have their own scratch formats, so base stays valid.
        answer = sheet->GetGivenFont(answerFont, fontIndex, zoom);
        if (!answer) answer = base;
        int asc = 0, desc = 0;
        metrics->GetAscDesc(answer, asc, desc);
        if (asc > m_nAsc) m_nAsc = asc;
        if (desc > m_nDsc) m_nDsc = desc;
    }

    // One record more than there are characters: the extra one holds the total width in its x. The
    // zero fill gives the upper bits of w a defined start, since the loop below preserves them.
    if (!m_pPos) m_pPos.reset(new tag_ZABC[(size_t)m_nCount + 1]());
    const HDC hdc = dc ? dc->GetSafeHdc() : nullptr;
    int x = unit / 2;
    int segment = 0;
    WCHAR previous = 0;
    for (int i = 0; i < m_nCount; i++)
    {
        const WCHAR c = m_pText[(size_t)i];
        tag_ZABC& rec = m_pPos[(size_t)i];
        rec.y = 0;
        int w = 0;
        if (c == kMark)
        {
            segment++;
            m_pFaces[(size_t)i] = 0;
        }
        else if (c >= 32)
        {
            // The segment is 0 before the first mark, 1 up to the second and higher after it, so
            // only the text between those two is measured in the answer font.
            esFont* font = segment == 1 ? answer : base;
            const WORD face = FaceFor(sheet, font, c);
            m_pFaces[(size_t)i] = face;
            if (c == 32)
                w = unit;
            else
            {
                ABC abc{0, 0, 0};
                metrics->GetCharABC(dc, font, c, &abc);
                w = abc.abcA + (int)abc.abcB + abc.abcC;
                if (c >= 128 && esFontSheet::IsPunc(c) && hdc)
                {
                    // The cut moves from the width to the start, so the cell still ends at the
                    // same place: x 100, width 20 and cut 6 become x 106 and width 14, both ending
                    // at 120.
                    const int cut = esFontSheet::PuncCompressionInFace(dc, hdc, font, face, c, w);
                    x += cut;
                    w -= cut;
                }
                // Kerning is added before x is recorded, so it shifts this character and
                // everything after it.
                if (previous) x += metrics->GetKerning(dc, font, previous, c);
            }
        }
        else
            m_pFaces[(size_t)i] = 0;
        rec.x = x;
        rec.w = (rec.w & ~kWidthBits) | ((DWORD)w & kWidthBits);
        x += w;
        previous = c;
    }
    // The right margin matches the left one: with a unit of 4, three characters of 10 run from 2
    // to 32 and the box is 34 wide.
    x += unit / 2;
    m_pPos[(size_t)m_nCount].x = x;
    return SIZE{x, m_nAsc + m_nDsc};
}

// Groups the characters into runs of one face on one side of a mark, for both Draw and Load. The
// arrays given to emit are reused for the next run, so they are valid only during the call.
void esAnswerBox::CollectRuns(
    int x, int y, const std::function<void(const WORD*, const Gdiplus::PointF*, int, WORD, int)>& emit) const
{
    // A box of no width (a font of no height) has nothing to show.
    if (!m_pPos || m_nCount == 0 || GetWidth() <= 0) return;
    std::vector<WORD> glyphs;
    std::vector<Gdiplus::PointF> points;
    glyphs.reserve((size_t)m_nCount);
    points.reserve((size_t)m_nCount);
    int inside = 0;
    WORD face = 0;
    auto flush = [&]() {
        if (!glyphs.empty()) emit(glyphs.data(), points.data(), (int)glyphs.size(), face, inside);
        glyphs.clear();
        points.clear();
    };
    for (int i = 0; i < m_nCount; i++)
    {
        const WCHAR c = m_pText[(size_t)i];
        if (c == kMark)
        {
            // The run is emitted before the flag flips, so it still carries the side of the mark
            // it was collected on.
            flush();
            inside = !inside;
            continue;
        }
        // Blanks need no glyph and do not split a run, since each glyph has its own position.
        if (c <= 32) continue;
        // The flush reads face by reference, so it must come before face takes the new value.
        if (!glyphs.empty() && m_pFaces[(size_t)i] != face) flush();
        face = m_pFaces[(size_t)i];
        const tag_ZABC& rec = m_pPos[(size_t)i];
        glyphs.push_back(c);
        // Here y of the record is a further horizontal shift, which layout resets to 0; only the
        // answer's lowering changes the baseline.
        points.emplace_back((float)(x + rec.x + rec.y), (float)(y + (inside ? m_nAnswerLowering : 0)));
    }
    flush();
}

// The positions come from the last RecalcLayout, so fontIndex and zoom should be the ones given
// there, or the glyphs will not fit their cells.
void esAnswerBox::Draw(esRender* render, int x, int y, WORD fontIndex, float zoom, int showAnswer)
{
    if (!render || !render->GetStyleSheet()) return;
    esStyleSheet* sheet = render->GetStyleSheet();
    CollectRuns(x, y, [&](const WORD* glyphs, const Gdiplus::PointF* points, int count, WORD face, int inside) {
        if (inside && !showAnswer) return;
        esFont* font = sheet->GetGivenFont(inside ? m_answerFont : ES_GIVEN_ANSWER_BOX, fontIndex, zoom);
        if (font) font->DrawString(render, points, glyphs, count, face);
    });
}

ABC esAnswerBox::Load(elfPage* page, elfSubject* subject, int x, int y, WORD fontIndex, float zoom)
{
    const ABC none{0, 0, 0};
    if (!page || !subject || !page->GetStyleSheet()) return none;
    esStyleSheet* sheet = page->GetStyleSheet();
    CollectRuns(x, y, [&](const WORD* glyphs, const Gdiplus::PointF* points, int count, WORD face, int inside) {
        // Skipped answer runs leave their width as a gap, because the runs after them keep their
        // laid-out positions.
        if (inside) return;
        esFont* font = sheet->GetGivenFont(ES_GIVEN_ANSWER_BOX, fontIndex, zoom);
        if (font) font->LoadElfText(page, subject, points, glyphs, count, face);
    });
    return none;
}

void esAnswerBox::DrawUnderLine(esRender* render, esFont* font, int x, int y)
{
    int first = 0, last = 0;
    if (!render || !font || !m_pPos || m_nCount == 0 || !GetBreakPos(first, last)) return;
    esStyleSheet* sheet = render->GetStyleSheet();
    const DWORD own = UnderlineColour(sheet);
    const DWORD colour = own ? render->GetColor(own) : render->GetFontColor(font);
    const int pen = font->GetPenWidth();
    const int width = (ExamOptions(sheet) & kDoubleUnderline) ? pen * 2 : pen;
    eg_graphics::egGraphics* g = render->GetGraphicsEx(nullptr);
    if (!g || width <= 0) return;
    const int ly = y + m_nDsc + pen;
    eg_graphics::egPen line(colour, (float)width);
    // Index last + 1 is valid even when the mark is the final character, as it then reaches the
    // record with the total width.
    g->DrawLine(&line, x + (int)m_pPos[(size_t)first].x, ly, x + (int)m_pPos[(size_t)last + 1].x, ly);
}

void esAnswerBox::LoadUnderLine(elfPage* page, elfSubject* subject, esFont* font, int x, int y)
{
    int first = 0, last = 0;
    if (!page || !subject || !font || !m_pPos || m_nCount == 0 || !GetBreakPos(first, last)) return;
    const int left = x + (int)m_pPos[(size_t)first].x, right = x + (int)m_pPos[(size_t)last + 1].x;
    // A span of no width gets neither pen nor path.
    if (right <= left) return;
    const DWORD own = UnderlineColour(page->GetStyleSheet());
    const DWORD colour = own ? own : font->m_crColor;
    if (colour == 0) return;
    const int pen = font->GetPenWidth();
    subject->Add(page, new elfPen(colour, (float)pen, 0), 1);
    auto* path = new elfPathGeometry(1);
    const int ly = y + m_nDsc + pen;
    path->AddExLine(left, ly, right, ly);
    subject->Add(page, path, 1);
}

namespace
{
// A font height of 40 gives a height of 30 and a half base of 17, close to an equilateral
// triangle. The fourth point repeats the apex to close the outline.
void TrianglePoints(const esFont* font, int x, int y, POINT out[4])
{
    const int h = font->GetFontHeight() * 3 / 4;
    const int w = h * 57 / 100;
    out[0] = POINT{x, y - h};
    out[1] = POINT{x - w, y};
    out[2] = POINT{x + w, y};
    out[3] = POINT{x, y - h};
}
} // namespace

void esAnswerBox::DrawTriangle(esRender* render, esFont* font, int x, int y)
{
    if (!render || !font) return;
    eg_graphics::egGraphics* g = render->GetGraphics(3);
    if (!g) return;
    POINT p[4];
    TrianglePoints(font, x, y, p);
    Gdiplus::Point pts[4];
    for (int i = 0; i < 4; i++) pts[i] = Gdiplus::Point(p[i].x, p[i].y);
    eg_graphics::egSolidBrush brush{Gdiplus::Color(render->GetFontColor(font))};
    g->FillPolygon(&brush, pts, 4);
}

void esAnswerBox::LoadTriangle(elfPage* page, elfSubject* subject, esFont* font, int x, int y)
{
    if (!page || !subject || !font) return;
    POINT p[4];
    TrianglePoints(font, x, y, p);
    subject->Add(page, new elfSolidBrush(font->m_crColor), 1);
    auto* path = new elfPathGeometry(2);
    path->AddPolygon(p, 4);
    subject->Add(page, path, 1);
}

// The shift is applied before a mark is counted, so the mark itself stays and the cells after it
// move. With marks at 0 and 3 and an extra of 5, cells 1 to 3 move by 5 and the rest, with the
// total width, by 10. A second call adds to the first.
int esAnswerBox::InflateWidth(int extra)
{
    if (!m_pPos) return 0;
    int marks = 0;
    for (int i = 0; i <= m_nCount; i++)
    {
        m_pPos[(size_t)i].x += marks * extra;
        if (i < m_nCount && m_pText[(size_t)i] == kMark) marks++;
    }
    return GetWidth();
}

int esAnswerBox::AdjustMidWith(int minimum)
{
    if (!m_pPos || m_nCount == 0) return minimum;
    int first = 0, last = 0;
    if (GetBreakPos(first, last))
    {
        // The blank runs from the cell after the first mark to the last mark. For a span of 10 and
        // a minimum of 30 the pad is 10: the answer moves by 10, the last mark and all after it by
        // 20. A wider answer is left as it is.
        const int span = (int)m_pPos[(size_t)last].x - (int)m_pPos[(size_t)first + 1].x;
        if (span < minimum)
        {
            const int pad = (minimum - span) / 2;
            for (int i = first + 1; i < last; i++) m_pPos[(size_t)i].x += pad;
            for (int i = last; i <= m_nCount; i++) m_pPos[(size_t)i].x += 2 * pad;
        }
    }
    return GetWidth();
}

void esAnswerBox::GetTextEx(zArchive& ar, esCharEx* host, const std::function<WCHAR(int)>& markText) const
{
    int leading = 0, trailing = 0;
    // The neighbours are known only when host stands in a text line; otherwise both flags stay 0
    // and no space is added. At either end of the line, where there is no neighbour, a space is
    // still asked for.
    esObject* parent = host ? host->GetParent() : nullptr;
    if (parent && parent->isKindOf(esTextLine::ID()))
    {
        const esTextLine* line = static_cast<const esTextLine*>(parent);
        for (int i = 0; i < line->length(); i++)
            if (line->GetAt(i) == kMark && line->GetChrObj(i) == host)
            {
                leading = !(i > 0 && line->GetAt(i - 1) == 32);
                trailing = !(i + 1 < line->length() && line->GetAt(i + 1) == 32);
                break;
            }
    }
    WCHAR previous = 0;
    int marks = 0;
    for (int i = 0; i < m_nCount; i++)
    {
        const WCHAR c = m_pText[(size_t)i];
        if (i == 0 && leading && c != 32) ar << (WCHAR)32;
        if (c == kMark)
        {
            const WCHAR wrote = markText ? markText(marks) : 0;
            marks++;
            // A mark that wrote nothing leaves previous at the last real character, so the closing
            // test sees what the text truly ends with.
            if (wrote >= 32) previous = wrote;
        }
        else if (c >= 32)
        {
            ar << c;
            previous = c;
        }
    }
    // No second space is written when the box's own text already ends in one.
    if (trailing && previous != 32) ar << (WCHAR)32;
}
