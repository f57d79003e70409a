// Texts as parts of an actor's batched show: a placed text character by character, each in its
// own box, so that an effect runs along the text; other texts show as one part.
#include "document/scene/elfscene.h"

#include "document/player/direct2d/d2dbrush.h"
#include "document/player/direct2d/d2drendertarget.h"
#include "document/player/direct2d/dwfont.h"
#include "document/scene/elfcharshow.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfrenderframe.h"

namespace
{
// Direct2D wants red, green, blue and alpha as fractions of 1, while the alpha sits in the top
// byte here: 0x80FF0000 becomes red 1 and alpha 128/255, about 0.5.
D3DCOLORVALUE ElfBatchColor(DWORD argb)
{
    return D3DCOLORVALUE{(float)((argb >> 16) & 0xFF) / 255.0f, (float)((argb >> 8) & 0xFF) / 255.0f,
                         (float)(argb & 0xFF) / 255.0f, (float)(argb >> 24) / 255.0f};
}

// One character in the target's own brush (no allocation per character); nothing transparent.
void ElfBatchChar(D2DRenderTarget* target, DWFont& font, WCHAR ch, D2D_POINT_2F at, DWORD argb,
                  const D2D_MATRIX_3X2_F* matrix)
{
    // The brush belongs to the target and is shared, so its colour must be set before each
    // character.
    D2DSolidBrush* brush = target->GetSolideBrush();
    if (!(argb >> 24) || !brush || !brush->IsValid(target)) return;
    brush->SetColor(ElfBatchColor(argb));
    target->DrawChar(ch, at, font, *brush, matrix);
}

// The text's own transform, or null.
const D2D_MATRIX_3X2_F* ElfBatchMatrix(const float* m, D2D_MATRIX_3X2_F& out)
{
    // The result points into out, which the caller must keep alive as long as the matrix is used.
    if (!m) return nullptr;
    out = D2D_MATRIX_3X2_F{m[0], m[1], m[2], m[3], m[4], m[5]};
    return &out;
}
} // namespace

void elfBaseText::BatchRender(elfPainterFrame* frame, elfPage* page, esPainter* painter, GDIP_SOURCES* sources,
                              DWORD opacity, DWORD replacement)
{
    // The whole text takes one turn in the batch, with the object's rectangle as its box.
    if (!frame || !frame->BeginBatchedShow(frame->GetObjRect())) return;
    DWORD a = opacity, e = replacement;
    // The frame works on copies of the colour values. Once the show has begun, EndShow must follow
    // even if nothing is drawn.
    if (frame->GetColorInfo(a, e)) Render(page, painter, sources, a, e);
    frame->EndShow();
}

void elfBaseText::BatchRender(elfRenderFrame* frame, elfPPage* page, D2DRenderTarget* target, D2D_SOURCES* sources,
                              DWORD opacity, DWORD replacement)
{
    // The Direct2D twin keeps the same pairing of begin and end.
    if (!frame || !frame->BeginBatchedShow(frame->GetObjRect())) return;
    DWORD a = opacity, e = replacement;
    if (frame->GetColorInfo(a, e)) Render(page, target, sources, a, e);
    frame->EndShow();
}

void elfFixedText::BatchRender(elfRenderFrame* frame, elfPPage* page, D2DRenderTarget* target, D2D_SOURCES* sources,
                               DWORD opacity, DWORD replacement)
{
    if (!frame || !opacity || !D2DRenderTarget::IsValid(target)) return;
    // The text's own sheet font comes first, then the font current in the sources; with neither
    // nothing is drawn.
    DWFont* font = m_pSheetFont ? m_pSheetFont->GetDWFont(target) : (sources ? sources->pFont : nullptr);
    const size_t n = m_chars.size();
    // The origins are x and y in turn, two numbers per character; a shorter array would be read
    // past its end.
    if (!font || !n || m_origins.size() < 2 * n) return;
    // The boxes are estimated from the font size alone. Size 20 gives a = 5, so one line with its
    // baseline at y = 100 reaches from 85 to 105. With several lines the first baseline sets the
    // top and the last one the bottom.
    const int a = (int)(font->GetFontSize() / 4);
    const LONG top = (LONG)m_origins[1] - 3 * a, bottom = (LONG)m_origins[2 * n - 1] + a;
    const DWORD base = elfScaleAlpha(page ? page->toARGB(m_crText) : 0, opacity);
    D2D_MATRIX_3X2_F held;
    const D2D_MATRIX_3X2_F* matrix = ElfBatchMatrix(GetMatrix(), held);
    // The clip encloses the whole walk and is popped under the same condition, since Direct2D
    // needs pushes and pops in balance.
    if (m_pClip) target->PushAxisAlignedClip(*m_pClip, 1);
    // The last character has no successor to mark its right edge, so three quarters of the font
    // size are added to its origin.
    ElfShowEachChar(frame, m_origins, n, top, bottom, (LONG)m_origins[2 * n - 2] + 3 * a, opacity, replacement,
                    [&](size_t i, float x, float y, DWORD shown) {
                        ElfBatchChar(target, *font, m_chars[i], D2D_POINT_2F{x, y}, elfScaleAlpha(base, shown),
                                     matrix);
                    });
    if (m_pClip) target->PopAxisAlignedClip();
}

void elfTextLine::BatchRender(elfRenderFrame* frame, elfPPage* page, D2DRenderTarget* target, D2D_SOURCES* sources,
                              DWORD opacity, DWORD replacement)
{
    // A line has no font of its own here and depends on the one in the sources.
    if (!frame || !opacity || !D2DRenderTarget::IsValid(target) || !sources || !sources->pFont) return;
    DWFont* font = sources->pFont;
    const size_t n = m_glyphs.size();
    if (!n || m_origins.size() < 2 * n) return;
    const DWORD colour = page ? page->toARGB(m_crText) : 0;
    D2D_MATRIX_3X2_F held;
    const D2D_MATRIX_3X2_F* matrix = ElfBatchMatrix(GetMatrix(), held);
    // The outer edges come from the line's rectangle, not from an estimate by font size.
    ElfShowEachChar(frame, m_origins, n, m_rect.top, m_rect.bottom, m_rect.right, opacity, replacement,
                    [&](size_t i, float x, float y, DWORD shown) {
                        // The layers as the whole line draws them, each moved further than the one before.
                        float offset = 0;
                        // The first entry with a non-zero low nibble ends the layers, and later
                        // entries are not looked at.
                        for (int k = 0; k < 3 && (m_pattern[k] & 0x0F) == 0; k++)
                        {
                            const int entry = (int)m_pattern[k];
                            const int nibble = (entry >> 4) & 0x0F;
                            // The nibble is a signed four-bit number: 0x02F0 has 15, which means
                            // -1, and moves the layer by 2. A following 0x0110 has type 1 and
                            // lands at 2 + 1 = 3.
                            const int type = nibble >= 8 ? nibble - 16 : nibble;
                            offset += (float)(entry >> 8);
                            ElfBatchChar(target, *font, m_glyphs[i], D2D_POINT_2F{x + offset, y + offset},
                                         elfScaleAlpha(elfPage::CalcColor(colour, type), shown), matrix);
                        }
                        // Drawn last and without an offset, so the character itself covers its
                        // layers.
                        ElfBatchChar(target, *font, m_glyphs[i], D2D_POINT_2F{x, y}, elfScaleAlpha(colour, shown),
                                     matrix);
                    });
}
