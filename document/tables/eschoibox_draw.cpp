// A choice box on the page: the exam style's brackets around the shown answer, widened to the
// minimum its choices ask, drawn with the style's underline and triangle.
#include <algorithm>
#include "document/core/esrender.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/style/esquesstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"

namespace
{
const int kChoiBoxMultiple = 2;
const int kChoiBoxTF = 3;
// Third layout word of the exam style: the triangle of choice boxes.
const DWORD kStyleBoxTriangle = 1u << 23;
} // namespace

// The answer's form picks the font: only a true/false box whose answer is exactly one character T
// or F gets a mark font, and an unanswered one falls back to the answer font. Load also reads this
// result to choose which kind of play box it creates, so a change here reaches played pages too.
eGivenFont esChoiBox::GetGivenFontType() const
{
    if (m_bHasAnswer && m_strAnswer.GetLength() == 1 && GetBoxType() == kChoiBoxTF)
    {
        const WCHAR c = m_strAnswer.GetAt(0);
        return c == u'T' ? ES_GIVEN_RIGHT_MARK : c == u'F' ? ES_GIVEN_WRONG_MARK : ES_GIVEN_ANSWER;
    }
    return ES_GIVEN_ANSWER;
}

// Returns the larger of two floors: one from the font height and the measured choices, one from
// the exam style. Without a device context nothing is measured and only the heights count; without
// a font the result is 0.
int esChoiBox::CaclMinSize(const WCHAR* choices, eg_gui::GDC* gdc, esStyleSheet* sheet, esFont* font) const
{
    if (!font) return 0;
    const int H = font->GetFontHeight();
    int minimum = 3 * H;
    const zwstr text = choices ? zwstr(choices) : zwstr();
    auto widthOf = [&](const WCHAR* s, int n) { return gdc && n > 0 ? (int)font->GetTextSize(gdc, sheet, s, n).cx : 0; };
    if (GetBoxType() == kChoiBoxMultiple)
    {
        if (!text.IsEmpty()) minimum = std::max(minimum, widthOf(text.GetString(), text.GetLength()));
    }
    else
    {
        // Boxes of the other types start at one and a half font heights, cut to an integer: a
        // height of 15 gives 22, where a multiple box would start at 45.
        minimum = 3 * H / 2;
        if (!text.IsEmpty())
        {
            if (text.Find(u',') >= 0)
            {
                // Items between commas; single characters are not measured.
                int start = 0;
                const int n = text.GetLength();
                // Running to n inclusive closes the last item, which has no comma after it. For
                // "AB,C,DEF" the items AB and DEF are measured and C is passed over.
                for (int i = 0; i <= n; i++)
                {
                    if (i < n && text.GetAt((unsigned)i) != u',') continue;
                    if (i - start >= 2) minimum = std::max(minimum, widthOf(text.GetString() + start, i - start));
                    start = i + 1;
                }
            }
            else
                for (int i = 0; i < text.GetLength(); i++) minimum = std::max(minimum, widthOf(text.GetString() + i, 1));
        }
    }
    // Bits 20 to 27 of the first layout word hold a width in tenths of the font height: with a
    // height of 20, a factor of 45 asks for 90 and beats the 60 of a multiple box.
    const DWORD factor = sheet ? (sheet->GetExamStyle()->m_dwLayout[0] >> 20) & 0xFF : 0;
    return std::max((int)((DWORD)H * factor / 10), minimum);
}

void esChoiBox::ResetObjSize(eg_gui::GDC* gdc, esFontSheet* fonts, int, float zoom)
{
    if (!IsModified() || !fonts) return;
    esStyleSheet* sheet = fonts->GetOwner();
    zwstr text;
    if (sheet)
    {
        // Refills m_strAuto, which GetChoices returns below in auto mode, so it has to run before
        // the minimum is measured.
        UpdateChoices();
        text = BuildContent(sheet, BuildAnswer(sheet, 1));
    }
    m_box.SetText(text);
    m_box.RecalcLayout(gdc, sheet, GetGivenFontType(), m_wFont, zoom);
    // The minimum is measured in the answer font even when the box itself is laid out in a mark
    // font.
    const int minimum = CaclMinSize(GetChoices(), gdc, sheet, fonts->GetGivenFont(ES_GIVEN_ANSWER, m_wFont, zoom));
    const int width = m_box.AdjustMidWith(minimum);
    m_box.GetVerticalMetric(m_nAscent, m_nDescent);
    m_abc = ABC{0, (UINT)(width > 0 ? width : 0), 0};
    EraseModifyFlags(0);
}

void esChoiBox::Draw(esRender* render, esDrawInfo*, int x, int y, int, float zoom)
{
    esStyleSheet* sheet = render ? render->GetStyleSheet() : nullptr;
    if (!sheet) return;
    OffXY(x, y);
    // The caller passes the top of the box; from here on y is the baseline, found with the ascent
    // that ResetObjSize stored.
    y += m_nAscent;
    const int visible = IsAnswerVisiable(sheet);
    m_box.Draw(render, x, y, m_wFont, zoom, visible);
    const DWORD layout = sheet->GetExamStyle()->m_dwLayout[2];
    esFont* font = sheet->GetFont(m_wFont, zoom);
    if (!font) return;
    if (layout & esChoiBox::kStyleBoxUnderline) m_box.DrawUnderLine(render, font, x, y);
    // The triangle stands at the middle of the box and only while the answer is hidden.
    if (!visible && (layout & kStyleBoxTriangle)) esAnswerBox::DrawTriangle(render, font, x + Width() / 2, y);
}
