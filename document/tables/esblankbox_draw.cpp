// A fill-in blank laid out and drawn: the gap between the exam style's blank prefix and suffix,
// as wide as the widest of the margin around the content, the style's minimum and the blank's
// own size, on the style's grid; the content while answers show, an underline and, with the
// answer hidden, a triangle in the middle.
#include <algorithm>
#include "document/core/esrender.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/style/esquesstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/text/esequbox.h"

namespace
{
// Third layout word of the exam style: the blank's underline, its triangle, the underline at the
// descent line and the content always placed as when shown.
const DWORD kBlankUnderline = 1u << 21;
const DWORD kBlankTriangle = 1u << 22;
const DWORD kBlankUnderlineLow = 1u << 29;
const DWORD kBlankPlaceShown = 1u << 30;
// First layout word: the slideshow hides blank answers.
const DWORD kBlankHideInShow = 1u << 28;

DWORD BlankLayoutWord(esStyleSheet* sheet, int i)
{
    return sheet ? sheet->GetExamStyle()->m_dwLayout[i] : 0;
}
} // namespace

void esBlankBox::ResetObjSize(eg_gui::GDC* gdc, esFontSheet* fonts, int level, float zoom)
{
    if (!IsModified()) return;
    esStyleSheet* sheet = fonts ? fonts->GetOwner() : nullptr;
    esFont* font = esTmplFont(fonts, m_wFont, zoom);
    // A font of no height would divide by zero below.
    const int H = std::max(font ? font->GetFontHeight() : 0, 1);
    esEquBox* content = First();
    if (content) content->Resize(gdc, fonts, level, zoom, 1);
    BuildFrameText(sheet);
    m_frame.RecalcLayout(gdc, sheet, ES_GIVEN_ANSWER_BOX, m_wFont, zoom);
    const int c = content && !content->IsEmpty() ? content->m_nWidth : 0;
    const DWORD W1 = BlankLayoutWord(sheet, 1), W2 = BlankLayoutWord(sheet, 2);
    const int a = (int)((W1 & 0xFF) * (DWORD)H / 5) + c;
    const int b = (int)(((W1 >> 8) & 0xFF) * (DWORD)H / 10);
    const int s = (int)GetSize() * H / 10;
    int w = std::max(a, std::max(b, s));
    const int g = (int)(((W2 >> 8) & 0xFF) * (DWORD)H / 10);
    if (g && w % g) w = (w / g + 1) * g;
    m_wLaidSize = (WORD)std::min(w * 10 / H, 0xFFFF);
    const int W = m_frame.InflateWidth(w / 2);
    m_frame.GetVerticalMetric(m_nAscent, m_nDescent);
    if (content)
    {
        content->m_nX = (W - c) / 2;
        const int t = H / 10;
        const int ca = content->m_nAscent, cd = content->m_nDescent;
        if (IsAnswerVisiable(sheet) || (W2 & kBlankPlaceShown))
        {
            int need = ca;
            if ((W2 & kBlankUnderline) && !(W2 & kBlankUnderlineLow) && cd > m_nDescent + t)
                need = ca + cd - m_nDescent + t;
            else if (cd > m_nDescent)
                m_nDescent = cd;
            if (need > m_nAscent)
            {
                m_nAscent = need;
                content->m_nY = 0;
            }
            else
                content->m_nY = m_nAscent - need;
        }
        else
            content->m_nY = ca - m_nAscent;
    }
    m_abc = ABC{0, (UINT)std::max(W, 0), 0};
    EraseModifyFlags(0);
}

void esBlankBox::Draw(esRender* render, esDrawInfo* info, int x, int y, int level, float zoom)
{
    if (!render || IsModified()) return;
    esStyleSheet* sheet = render->GetStyleSheet();
    const int visible = IsAnswerVisiable(sheet);
    const esEquBox* content = First();
    if (visible && content && !content->IsEmpty())
    {
        // The template's own drawing: the frame, the content and the edited-formula mark.
        esTextItem::Draw(render, info, x, y, level, zoom);
        return;
    }
    OffXY(x, y);
    DrawExtra(render, x, y, level, zoom);
    if (!visible && (BlankLayoutWord(sheet, 2) & kBlankTriangle) && sheet && m_wFont < sheet->GetCount())
        esAnswerBox::DrawTriangle(render, sheet->GetFont(m_wFont, zoom), x + Width() / 2, y + m_nAscent);
}

void esBlankBox::DrawExtra(esRender* render, int x, int y, int, float zoom)
{
    esStyleSheet* sheet = render ? render->GetStyleSheet() : nullptr;
    if (!sheet) return;
    const int baseline = y + m_nAscent;
    m_frame.Draw(render, x, baseline, m_wFont, zoom, IsAnswerVisiable(sheet));
    const DWORD W2 = BlankLayoutWord(sheet, 2);
    if (!(W2 & kBlankUnderline) || m_wFont >= sheet->GetCount()) return;
    if (esFont* font = sheet->GetFont(m_wFont, zoom))
        m_frame.DrawUnderLine(render, font, x, (W2 & kBlankUnderlineLow) ? baseline + m_nDescent : baseline);
}

void esBlankBox::LoadExtra(elfPage* page, elfSubject* subject, int x, int y, int, float zoom)
{
    esStyleSheet* sheet = page ? page->GetStyleSheet() : nullptr;
    if (!sheet || !subject) return;
    const int baseline = y + m_nAscent;
    m_frame.Load(page, subject, x, baseline, m_wFont, zoom);
    const DWORD W2 = BlankLayoutWord(sheet, 2);
    if (!(W2 & kBlankUnderline) || m_wFont >= sheet->GetCount()) return;
    if (esFont* font = sheet->GetFont(m_wFont, zoom))
        m_frame.LoadUnderLine(page, subject, font, x, (W2 & kBlankUnderlineLow) ? baseline + m_nDescent : baseline);
}

void esBlankBox::Load(elfPage* page, elfSubject* subject, int x, int y, int level, float zoom)
{
    if (!page) return;
    OffXY(x, y);
    RECT rc{x, y, x + Width(), y + Height()};
    elfSubject* own = page->NewSubj(this, subject, &rc, 1, nullptr);
    if (!own) return;
    LoadExtra(page, own, x, y, level, zoom);
    esEquBox* content = First();
    if (!content) return;
    esStyleSheet* sheet = page->GetStyleSheet();
    esRole* role = content->GetRole();
    if (!role) role = page->GetAutoRole(this);
    if (role)
    {
        // The content may appear by animation, clipped to the blank.
        RECT clip{x, y, x + (int)m_abc.abcB, y + m_nAscent + m_nDescent};
        content->Load(page, own, x, y, level, zoom, &clip, role);
        return;
    }
    if (BlankLayoutWord(sheet, 0) & kBlankHideInShow)
    {
        if ((BlankLayoutWord(sheet, 2) & kBlankTriangle) && sheet && m_wFont < sheet->GetCount())
            esAnswerBox::LoadTriangle(page, own, sheet->GetFont(m_wFont, zoom), x + Width() / 2, y + m_nAscent);
        return;
    }
    content->Load(page, own, x, y, level, zoom);
}
