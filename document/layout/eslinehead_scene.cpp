// Row heads in the play scene: the tag and the bullet load as scene strings where the editing
// view draws them, each under a subject of its own when it plays with a role.
#include <vector>
#include "document/animation/esrole.h"
#include <gdiplus.h>
#include "document/dimensions/esedge.h"
#include "document/layout/eslinehead.h"
#include "document/style/essymbolmarks.h"
#include "document/layout/esparow.h"
#include "document/para/esparadraw_internal.h"
#include "document/para/espara.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/esbultstyle.h"
#include "document/style/esfont.h"
#include "document/style/esfontmetrics.h"
#include "document/style/esstylesheet.h"
#include "document/text/estextline.h"

// Turns the tag and bullet of a row head into scene strings. esLineHead::Load visits the tags
// through EachTag, and esTag::Load picks the subject the characters go under: one inside the
// edge's frame, a new one for the role, or the one passed in. LoadChars then splits the text into
// runs of one face. A tag that is not animatable but has a style still loads, only without the
// role.
int esTag::IsAnimatable() const
{
    return m_pStyle && !m_pStyle->GetAttrib(0x08) ? 1 : 0;
}

void esTag::Load(elfPage* page, elfSubject* subject, esPara* para, esFont* font, int x, int y, esRole* role)
{
    if (!page || !subject || !m_pStyle || !font) return;
    if (!IsAnimatable()) role = nullptr;
    esStyleSheet* sheet = page->GetStyleSheet();
    esFontMetrics* metrics = sheet && sheet->GetMetrics() ? sheet->GetMetrics() : esFontMetrics::GetDefault();
    int ascent = 0, descent = 0;
    metrics->GetAscDesc(font, ascent, descent);
    if (m_pEdge)
    {
        // The frame loads itself and gives the number its box and transform.
        const int align = m_pStyle->GetAttrib(0x03);
        m_pEdge->OnLoad(page, subject, para, x + GetLeftPos(), y, role,
                        [&](elfSubject* frame, int left, int baseline, int width, const Gdiplus::Matrix& m) {
                            // The edge has loaded by its own call; only the characters are left
                            // out here.
                            if (!m_bValid || m_text.IsEmpty()) return;
                            // Must match the alignment in DrawFramed, or the text would sit
                            // differently in play than in the editing view.
                            const int spare = width - m_nCharsWidth;
                            if (spare > 0 && align == 1) left += spare / 2;
                            if (spare > 0 && align >= 2) left += spare;
                            // Uses m_nCharsWidth because RebuildFrame set m_nTextWidth to the
                            // whole frame's width.
                            RECT box{left, baseline - ascent, left + m_nCharsWidth, baseline + descent};
                            elfSubject* own = page->NewSubj(para, frame, &box, 1, nullptr);
                            if (!own) return;
                            own->SetMatrixA(m);
                            LoadChars(page, own, font, left, baseline, box);
                        });
        return;
    }
    if (m_text.IsEmpty()) return;
    x = TextLeft(x);
    RECT box{x, y - ascent, x + m_nTextWidth, y + descent};
    // When no subject can be made, the characters still load under the parent.
    if (role)
        if (elfSubject* own = page->NewSubj(para, subject, &box, 1, role)) subject = own;
    LoadChars(page, subject, font, x, y, box);
}

void esTag::LoadChars(elfPage* page, elfSubject* subject, esFont* font, int x, int y, const RECT& box) const
{
    esStyleSheet* sheet = page->GetStyleSheet();
    esFontMetrics* metrics = sheet && sheet->GetMetrics() ? sheet->GetMetrics() : esFontMetrics::GetDefault();

    // One scene string per face, as drawing makes one call per face.
    std::vector<WORD> glyphs;
    std::vector<float> origins;
    WORD face = 0xFFFF;
    int runLeft = x, runRight = x;
    auto flush = [&]() {
        esAddSceneString(page, subject, font, face, glyphs, origins, RECT{runLeft, box.top, runRight, box.bottom});
    };
    for (int i = 0; i < m_text.GetLength(); i++)
    {
        const WCHAR c = esShownSymbolCode(font, m_text[i]);
        ABC abc{};
        metrics->GetCharABC(nullptr, font, c, &abc);
        // abcB is unsigned; the cast keeps the sum signed, since abcA and abcC can be negative.
        const int advance = abc.abcA + (int)abc.abcB + abc.abcC;
        // Blanks add no glyph but still advance x. With advances 100, 50 and 100 from 0, "1 a"
        // gives origins 0 and 150 in one run ending at 250.
        if (c > 32)
        {
            const WORD id = font->GetFontID(c);
            // The loop counts on glyphs being empty after a flush: that is what starts the next
            // run at the current x.
            if (!glyphs.empty() && id != face) flush();
            if (glyphs.empty()) runLeft = x;
            face = id;
            glyphs.push_back(c);
            origins.push_back((float)x);
            origins.push_back((float)y);
            runRight = x + advance;
        }
        x += advance;
    }
    // The last run has no change of face after it to send it off.
    flush();
}

int esLineHead::IsAnimatable() const
{
    return (m_pParaTag && m_pParaTag->IsAnimatable()) || (m_pBullet && m_pBullet->IsAnimatable()) ? 1 : 0;
}

void esLineHead::Load(elfPage* page, elfSubject* subject, int x, int y, esParaRow* row, esRole* role)
{
    if (!page || !subject || !row) return;
    esPara* para = row->GetPara();
    EachTag(page->GetStyleSheet(), row, y, [&](esTag* tag, esFont* font, int baseline) {
        tag->Load(page, subject, para, font, x, baseline, role);
    });
}
