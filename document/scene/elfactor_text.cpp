// Texts as parts of an actor's batched show: a placed text character by character, each in its
// own box, so that an effect runs along the text; other texts show as one part.
#include "document/scene/elfscene.h"

#include "document/player/direct2d/d2dbrush.h"
#include "document/player/direct2d/d2drendertarget.h"
#include "document/player/direct2d/dwfont.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfrenderframe.h"

namespace
{
D3DCOLORVALUE ElfBatchColor(DWORD argb)
{
    return D3DCOLORVALUE{(float)((argb >> 16) & 0xFF) / 255.0f, (float)((argb >> 8) & 0xFF) / 255.0f,
                         (float)(argb & 0xFF) / 255.0f, (float)(argb >> 24) / 255.0f};
}
} // namespace

void elfBaseText::BatchRender(elfPainterFrame* frame, elfPage* page, esPainter* painter, GDIP_SOURCES* sources,
                              DWORD opacity, DWORD replacement)
{
    if (!frame || !frame->BeginBatchedShow(frame->GetObjRect())) return;
    DWORD a = opacity, e = replacement;
    if (frame->GetColorInfo(a, e)) Render(page, painter, sources, a, e);
    frame->EndShow();
}

void elfBaseText::BatchRender(elfRenderFrame* frame, elfPPage* page, D2DRenderTarget* target, D2D_SOURCES* sources,
                              DWORD opacity, DWORD replacement)
{
    if (!frame || !frame->BeginBatchedShow(frame->GetObjRect())) return;
    DWORD a = opacity, e = replacement;
    if (frame->GetColorInfo(a, e)) Render(page, target, sources, a, e);
    frame->EndShow();
}

void elfFixedText::BatchRender(elfRenderFrame* frame, elfPPage* page, D2DRenderTarget* target, D2D_SOURCES* sources,
                               DWORD opacity, DWORD replacement)
{
    if (!frame || !opacity || !D2DRenderTarget::IsValid(target)) return;
    DWFont* font = m_pSheetFont ? m_pSheetFont->GetDWFont(target) : (sources ? sources->pFont : nullptr);
    const size_t n = m_chars.size();
    if (!font || !n || m_origins.size() < 2 * n) return;
    const int a = (int)(font->GetFontSize() / 4);
    const LONG top = (LONG)m_origins[1] - 3 * a, bottom = (LONG)m_origins[2 * n - 1] + a;
    const DWORD base = elfScaleAlpha(page ? page->toARGB(m_crText) : 0, opacity);
    // The target's own brush: a character costs no allocation.
    D2DSolidBrush* brush = target->GetSolideBrush();
    const float* m = GetMatrix();
    const D2D_MATRIX_3X2_F matrix = m ? D2D_MATRIX_3X2_F{m[0], m[1], m[2], m[3], m[4], m[5]} : D2D_MATRIX_3X2_F{};
    if (m_pClip) target->PushAxisAlignedClip(*m_pClip, 1);
    for (size_t i = 0; i < n; i++)
    {
        const float x = m_origins[2 * i], y = m_origins[2 * i + 1];
        const LONG right = i + 1 < n ? (LONG)m_origins[2 * i + 2] : (LONG)x + 3 * a;
        const RECT box{(LONG)x, top, right, bottom};
        if (!frame->BeginBatchedShow(&box)) continue;
        DWORD shown = opacity, e = replacement;
        const DWORD argb = frame->GetColorInfo(shown, e) ? elfScaleAlpha(base, shown) : 0;
        if ((argb >> 24) && brush && brush->IsValid(target))
        {
            brush->SetColor(ElfBatchColor(argb));
            target->DrawChar(m_chars[i], D2D_POINT_2F{x, y}, *font, *brush, m ? &matrix : nullptr);
        }
        frame->EndShow();
    }
    if (m_pClip) target->PopAxisAlignedClip();
}
