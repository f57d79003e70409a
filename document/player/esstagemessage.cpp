// The stage's fading caption and the overlays' one-line text.
#include "document/player/esstagemessage.h"

#include <dwrite.h>

#include <algorithm>

#include "document/player/direct2d/d2drendertarget.h"
#include "document/player/direct2d/d2dvalues.h"

// Runs a caption's countdown and draws it, with a DirectWrite text routine that stands on its own.
// SetMessage loads the count, then each present calls IsActive, which lowers it, before Draw,
// which paints the caption or ends it. The mode stays set until a Draw finds the count at 0, so
// one last present goes out without the caption and wipes it from the screen.
void esDrawStageText(D2DRenderTarget* target, const WCHAR* text, int length, const WCHAR* face, float height,
                     int weight, DWORD argb, const RECT& rect, BYTE flags)
{
    ID2D1RenderTarget* rt = target ? target->GetRenderTarget() : nullptr;
    if (!rt || !text || length <= 0 || !face || height <= 0) return;
    IUnknown* made = nullptr;
    if (FAILED(DWriteCreateFactory(DWRITE_FACTORY_TYPE_SHARED, IID_IDWriteFactory, &made)) || !made) return;
    IDWriteFactory* factory = static_cast<IDWriteFactory*>(made);
    IDWriteTextFormat* format = nullptr;
    if (SUCCEEDED(factory->CreateTextFormat(face, nullptr, (DWRITE_FONT_WEIGHT)weight, DWRITE_FONT_STYLE_NORMAL,
                                            DWRITE_FONT_STRETCH_NORMAL, height, u"", &format)) &&
        format)
    {
        // Low four bits place the text across, high four down: 17 is 0x11, centred both ways.
        const int h = flags & 0x0F, v = flags >> 4;
        format->SetTextAlignment(h == 1 ? DWRITE_TEXT_ALIGNMENT_CENTER
                                        : h == 2 ? DWRITE_TEXT_ALIGNMENT_TRAILING : DWRITE_TEXT_ALIGNMENT_LEADING);
        format->SetParagraphAlignment(v == 1 ? DWRITE_PARAGRAPH_ALIGNMENT_CENTER
                                             : v == 2 ? DWRITE_PARAGRAPH_ALIGNMENT_FAR : DWRITE_PARAGRAPH_ALIGNMENT_NEAR);
        if (ID2D1SolidColorBrush* brush = target->CreateSolidBrush(D2DColorF(argb)))
        {
            rt->DrawText(text, (UINT32)length, format,
                         D2D1_RECT_F{(FLOAT)rect.left, (FLOAT)rect.top, (FLOAT)rect.right, (FLOAT)rect.bottom}, brush);
            brush->Release();
        }
        format->Release();
    }
    factory->Release();
}

void esStageMessage::SetMessage(const zwstr& text, int mode)
{
    m_text = text;
    m_nMode = mode;
    m_nCount = mode == 1 ? 50 : 0;
    m_crText = 0xFFFFFFFF;
}

void esStageMessage::Clear()
{
    // An idle caption stays idle, or clearing it would ask for a needless present.
    if (!m_nMode) return;
    m_nMode = 1;
    m_text = zwstr();
    // The next IsActive takes this to 0, and the Draw after it ends the caption.
    m_nCount = 1;
    m_crText = 0;
}

int esStageMessage::IsActive()
{
    if (!m_nMode) return 0;
    if (m_nCount > 0) m_nCount--;
    return 1;
}

void esStageMessage::OnRecalcLayout(const RECT* rect)
{
    if (rect) m_rect = *rect;
}

void esStageMessage::Draw(D2DRenderTarget* target)
{
    if (!m_nMode) return;
    if (m_nCount > 0 && m_text.GetLength() > 0)
        DrawMessage(target);
    else
        m_nMode = 0;
}

int esStageMessage::CurrentAlpha() const
{
    const int a = (int)(m_crText >> 24);
    // Multiplying first keeps the integer division from giving 0: from alpha 255, count 24 gives
    // 244 and count 1 gives 10.
    return m_nCount < 25 ? a * m_nCount / 25 : a;
}

void esStageMessage::DrawMessage(D2DRenderTarget* target)
{
    if (!target) return;
    const int a = CurrentAlpha();
    // A stage 1080 high gives 36: a band 48 high centred 108 above the bottom, with text 18 high.
    // Below 30 nothing is drawn.
    const int h = m_rect.Height() / 30;
    if (h <= 0) return;
    const int base = m_rect.bottom - 3 * h;
    const zRect band(m_rect.left, base - 2 * h / 3, m_rect.right, base + 2 * h / 3);
    // Black at a third of the text's alpha, so both fade together.
    target->fill_rectangle((DWORD)(a / 3) << 24, band);
    esDrawStageText(target, m_text.Str(), m_text.GetLength(), u"Microsoft YaHei", h / 2.0f, 400,
                    (DWORD)a << 24 | (m_crText & 0xFFFFFF), band, 17);
}
