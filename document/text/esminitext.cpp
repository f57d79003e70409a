// Mini texts: their characters, measuring and drawing.
#include "document/text/esminitext.h"
#include <cstring>
#include "base/zarchive.h"
#include "base/zstring.h"
#include "base/zsystem.h"
#include "document/core/espagerender.h"
#include "document/core/esrender.h"
#include "document/core/estextpainter.h"
#include "document/style/esfont.h"
#include "document/style/esfontmetrics.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/style/esulinelist.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/scene/elftextloader.h"
#include "document/style/eskinsoku.h"
#include "document/text/estextline.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/gdc.h"
#include <vector>

namespace
{
// The GetFontID answer that makes FaceFor go on to the next candidate.
const WORD kNoFace = 0xFFFF;
// The format's underline, double underline, wave and strike-through flags.
const DWORD kLineDecorations = 0x1001030;
// The low 24 bits of a record's w hold the cell width. RecalcLayout keeps the top byte as it finds
// it, so a reader has to mask w before using it as a width.
const DWORD kWidthBits = 0xFFFFFF;

} // namespace

WORD esBaseMiniText::FaceFor(esFontSheet* sheet, const esFont* font, WCHAR c)
{
    WORD face = font->GetFontID(c);
    if (face != kNoFace) return face;
    if (sheet)
    {
        face = sheet->GetOtherFont()->GetFontID(c);
        if (face != kNoFace) return face;
    }
    // Neither format has a face for c. The format's own identifier is returned even so, which
    // spares callers a test for kNoFace after the two lookups.
    return font->m_wFontID;
}

// ---------------------------------------------------------------- esBaseMiniText

int esBaseMiniText::SetText(const WCHAR* text, int count)
{
    // A null text or a negative count is treated as the empty text, so the comparison and the copy
    // below never read from null.
    if (!text || count < 0) count = 0;
    // The count is tested before the characters because memcmp must not be given the null array of
    // an empty text. Answering 0 here keeps the existing faces and layout.
    if (count == m_nCount && (count == 0 || std::memcmp(text, m_pText.get(), sizeof(WCHAR) * (size_t)count) == 0))
        return 0;
    // The old array is freed before the new text is copied, so text must not point into this
    // object's own characters.
    m_pText.reset();
    m_pFaces.reset();
    m_pPos.reset();
    m_nCount = count;
    m_nAsc = m_nDsc = 0;
    if (count == 0) return 1;
    m_pText.reset(new WCHAR[(size_t)count + 1]);
    std::memcpy(m_pText.get(), text, sizeof(WCHAR) * (size_t)count);
    m_pText[(size_t)count] = 0;
    m_pFaces.reset(new WORD[(size_t)count]());
    return 1;
}

int esBaseMiniText::SetText(const zwstr& text)
{
    return SetText((const WCHAR*)text, text.GetLength());
}

void esBaseMiniText::MakeFontIDs(esFontSheet* sheet, WORD fontIndex)
{
    if (!m_pFaces) return;
    // A sheet that yields no format for the index is handled like no sheet: the raw index is
    // stored for each character.
    esFont* font = sheet ? sheet->GetFont(fontIndex, 1.0f) : nullptr;
    for (int i = 0; i < m_nCount; i++)
        m_pFaces[(size_t)i] = font ? FaceFor(sheet, font, m_pText[(size_t)i]) : fontIndex;
}

void esBaseMiniText::Invalid(int clearText)
{
    if (clearText) SetText(nullptr, 0);
    // Only the records go. GetWidth then answers 0, while the faces, ascent and descent keep their
    // last values until the text changes or is laid out again.
    m_pPos.reset();
}

void esBaseMiniText::GetText(zArchive& ar) const
{
    for (int i = 0; i < m_nCount; i++)
        if (m_pText[(size_t)i] >= 32) ar << m_pText[(size_t)i];
}

void esBaseMiniText::CountCharacters(esCharInfo* info) const
{
    if (!info) return;
    for (int i = 0; i < m_nCount; i++) info->CheckChar(m_pText[(size_t)i]);
}

// ---------------------------------------------------------------- esMiniText

void esMiniText::RecalcLayout(eg_gui::GDC* dc, esFontSheet* sheet, const esFont* font, int centred, int)
{
    if (!font) return;
    esFontMetrics* metrics = sheet ? sheet->GetMetrics() : esFontMetrics::GetDefault();
    // Done before the test for an empty text, so an empty text still has the format's height
    // although it gets no records and IsValid stays 0.
    metrics->GetAscDesc(font, m_nAsc, m_nDsc);
    if (m_nCount == 0) return;
    // An existing array always fits, because SetText drops it whenever the text changes. New
    // records start zeroed, which gives the top byte of w a defined value.
    if (!m_pPos) m_pPos.reset(new tag_ZABC[(size_t)m_nCount + 1]());

    // Letter labels share the width of the letter A.
    int widthOfA = 0;
    if (centred >= 0 && centred < m_nCount)
    {
        ABC abc{0, 0, 0};
        metrics->GetCharABC(dc, font, u'A', &abc);
        // abcB is unsigned while abcA and abcC may be negative, so it is cast to keep the sum
        // signed.
        widthOfA = abc.abcA + (int)abc.abcB + abc.abcC;
    }
    const HDC hdc = dc ? dc->GetSafeHdc() : nullptr;
    int x = 0;
    WCHAR previous = 0;
    for (int i = 0; i < m_nCount; i++)
    {
        const WCHAR c = m_pText[(size_t)i];
        const WORD face = FaceFor(sheet, font, c);
        int w = 0;
        tag_ZABC& rec = m_pPos[(size_t)i];
        rec.y = 0;
        // A control character gets a cell of width 0 and breaks the kerning chain: the character
        // after it is placed as if it came first.
        if (c <= 31) previous = 0;
        if (c > 31)
        {
            ABC abc{0, 0, 0};
            metrics->GetCharABC(dc, font, c, &abc);
            w = abc.abcA + (int)abc.abcB + abc.abcC;
            if (c > u'~' && esFontSheet::IsPunc(c) && hdc)
            {
                // The cut comes off the left of the cell, so its right edge stays put. With x 0, w
                // 100 and a cut of 30, the cell starts at 30 with width 70 and the next character
                // starts at 100.
                const int cut = esFontSheet::PuncCompressionInFace(dc, hdc, font, face, c, w);
                x += cut;
                w -= cut;
            }
            else if (c <= u'~' && previous)
                x += metrics->GetKerning(dc, font, previous, c);
            previous = c;
        }
        // Replaces whatever MakeFontIDs stored, so that drawing uses the faces belonging to the
        // format just measured.
        m_pFaces[(size_t)i] = face;
        if (i == centred)
        {
            // In these records y is a horizontal shift, which OnDraw adds to x. With an A of 60
            // and a glyph of 40 the shift is 10 and the cell 60; a glyph of 80 gets -10 and
            // overhangs on both sides.
            rec.y = (widthOfA - w) / 2;
            w = widthOfA;
        }
        rec.w = (rec.w & ~kWidthBits) | ((DWORD)w & kWidthBits);
        rec.x = x;
        x += w;
    }
    m_pPos[(size_t)m_nCount].x = x;
}

void esMiniText::OnDraw(esTextBuffer* buffer, int x, int y,
                        const std::function<void(const RECT&, WORD, int)>& emit) const
{
    if (!buffer || !m_pPos || m_nCount == 0) return;
    // A run can never be longer than the text, so one reservation serves all the runs.
    buffer->Reserve(m_nCount);
    WORD face = m_pFaces[0];
    int count = 0;
    RECT box{0, y - m_nAsc, 0, y + m_nDsc};
    for (int i = 0; i < m_nCount; i++)
    {
        const WCHAR c = m_pText[(size_t)i];
        // Spaces and control characters give no glyph but do not end a run. Positions are
        // absolute, so the gap they leave is kept.
        if (c <= 32) continue;
        if (m_pFaces[(size_t)i] != face)
        {
            // The next run overwrites the buffer from index 0, so emit has to use or copy the
            // glyphs before it returns.
            if (count) emit(box, face, count);
            count = 0;
            face = m_pFaces[(size_t)i];
        }
        const tag_ZABC& rec = m_pPos[(size_t)i];
        const int gx = x + rec.x + rec.y;
        if (count == 0) box.left = gx;
        box.right = gx + (int)(rec.w & kWidthBits);
        buffer->GetGlyphs()[count] = c;
        buffer->GetPositions()[count] = Gdiplus::PointF((float)gx, (float)y);
        count++;
    }
    if (count) emit(box, face, count);
}

void esMiniText::Draw(esRender* render, esFont* font, int x, int y)
{
    if (!render || !font || !m_pPos || m_nCount == 0) return;
    esTextPainter* painter = render->GetTextPainter();
    OnDraw(painter, x, y, [&](const RECT&, WORD face, int count) { painter->DrawGlyphs(font, face, count); });
    if (font->Is(kLineDecorations))
    {
        esULineList lines(render->GetStyleSheet());
        lines.Add(font, m_pPos.get(), m_nCount - 1, x, y, 0);
        lines.DrawLines(render);
    }
}

void esMiniText::Load(elfPage* page, elfSubject* subject, esFont* font, int x, int y)
{
    if (!page || !subject || !font || !m_pPos || m_nCount == 0) return;
    elfTextLoader* loader = page->GetTextLoader();
    if (!loader) return;
    std::vector<WORD> glyphs;
    std::vector<float> origins;
    OnDraw(loader, x, y, [&](const RECT& box, WORD face, int count) {
        for (int k = 0; k < count; k++)
        {
            // Each glyph adds one entry to glyphs and two to origins, x then y.
            glyphs.push_back(loader->GetGlyphs()[k]);
            origins.push_back(loader->GetPositions()[k].X);
            origins.push_back(loader->GetPositions()[k].Y);
        }
        esAddSceneString(page, subject, font, face, glyphs, origins, box);
    });
    if (font->Is(kLineDecorations))
    {
        esULineList lines(page->GetStyleSheet());
        lines.Add(font, m_pPos.get(), m_nCount - 1, x, y, 0);
        lines.LoadLines(page, subject);
    }
    esObject* owner = subject->GetOwner();
    if (owner && owner->isKindOf(esTextLine::ID()))
    {
        // The first cell's x is not 0 when its punctuation was compressed: a cut of 30 puts the
        // left edge at x + 30.
        const RECT r{x + (int)m_pPos[0].x, y - m_nAsc, x + GetWidth(), y + m_nDsc};
        subject->UnionRect(&r);
    }
}

void esMiniText::Draw(eg_gui::GDC* dc, esStyleSheet* sheet, esFont* font, RECT* rect, int scale,
                      esColorScheme* scheme)
{
    if (!dc || !font) return;
    const int saved = dc->SaveDC();
    // Without a rectangle nothing is drawn.
    if (rect)
    {
        // Scale 200 gives 2000 pixels per 100000 units, so a text 3000 units wide covers 60
        // pixels. Scale 100 would give 1000 and is raised to 1400.
        const int m = scale * 10 > 1400 ? scale * 10 : 1400;
        // The two extents take effect only in a scalable mapping mode, so the mode is set first.
        dc->SetMapMode(MM_ANISOTROPIC);
        dc->SetWindowExt(100000, 100000);
        dc->SetViewportExt(m, m);
        POINT origin{rect->left + zPixel(6), rect->top + zPixel(14)};
        dc->SetViewportOrg(origin.x, origin.y);
        // Logical (0, 0) now falls on origin, which is why the text is drawn at 0, 0 below.
        dc->SetWindowOrg(0, 0);
        RECT area{0, 0, GetWidth(), GetHeight()};
        esPageRender render(dc, sheet);
        render.SetViewPoint(origin);
        render.SetPageRect(&area);
        render.SetColorScheme(scheme);
        eg_graphics::egGraphics* graphics = render.GetGraphics(0);
        if (graphics) graphics->BeginDraw();
        Draw(&render, font, 0, 0);
        // Drawing ends before the graphics object is released, and both come before the context is
        // restored.
        if (graphics) graphics->EndDraw();
        render.ReleaseGraphics();
    }
    dc->RestoreDC(saved);
}

void esMiniText::EnumChars(const std::function<void(WCHAR, WORD)>& callback) const
{
    for (int i = 0; i < m_nCount; i++)
        if (m_pText[(size_t)i] >= 32) callback(m_pText[(size_t)i], m_pFaces[(size_t)i]);
}
