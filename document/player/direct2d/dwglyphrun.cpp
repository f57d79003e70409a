// Placed characters as one DirectWrite glyph run.
#include "document/player/direct2d/dwglyphrun.h"

#include "document/player/direct2d/d2dbrush.h"
#include "document/player/direct2d/d2ddevice.h"
#include "document/player/direct2d/d2drendertarget.h"
#include "document/player/direct2d/dwfont.h"

DWGlyphRun::DWGlyphRun() : m_run{}
{
}

DWGlyphRun::~DWGlyphRun()
{
    if (m_run.fontFace) m_run.fontFace->Release();
}

int DWGlyphRun::Create(DWFont* font, const unsigned short* chars, const D2D_POINT_2F* positions, unsigned count,
                       const D2D_MATRIX_3X2_F* transform)
{
    IDWriteFontFace* face = font ? font->GetFontFace() : nullptr;
    if (!face || !chars || !positions || count == 0 || m_run.fontFace) return IsValid();
    const D2D_POINT_2F origin{positions[0].x, positions[0].y - font->GetBaselineOffset()};
    if (transform)
    {
        // About the origin: the transform's own translation is dropped.
        D2DMatrix about(*transform);
        about._31 = about._32 = 0;
        about.Translate(-origin.x, -origin.y, 0);
        about.Translate(origin.x, origin.y, 1);
        m_pTransform = std::make_unique<D2DMatrix>(about);
    }
    else
        m_pTransform.reset();
    m_indices.assign(count, 0);
    m_advances.assign(count, 0.0f);
    m_offsets.assign(count, DWRITE_GLYPH_OFFSET{0, 0});
    // One code unit per character, as the model placed them; a local array keeps Create safe on
    // any thread.
    std::vector<UINT32> codes(chars, chars + count);
    for (unsigned i = 0; i < count; i++)
    {
        D2D_POINT_2F p = positions[i];
        if (m_pTransform) m_pTransform->InvertPoint(p);
        m_offsets[i] = DWRITE_GLYPH_OFFSET{p.x - origin.x, origin.y - p.y};
    }
    if (D2DFailed(face->GetGlyphIndices(codes.data(), count, m_indices.data()))) return 0;
    face->AddRef();
    m_run.fontFace = face;
    m_run.fontEmSize = font->GetFontSize();
    m_run.glyphCount = count;
    m_run.glyphIndices = m_indices.data();
    m_run.glyphAdvances = m_advances.data();
    m_run.glyphOffsets = m_offsets.data();
    m_run.isSideways = FALSE;
    m_run.bidiLevel = 0;
    m_origin = origin;
    m_mode = DWRITE_MEASURING_MODE_NATURAL;
    return IsValid();
}

void DWGlyphRun::Draw(D2DRenderTarget* target, D2DBrush* brush)
{
    ID2D1RenderTarget* native = target ? target->GetRenderTarget() : nullptr;
    if (!native || !brush || !brush->GetBrush() || !IsValid()) return;
    if (!m_pTransform)
    {
        native->DrawGlyphRun(m_origin, &m_run, brush->GetBrush(), m_mode);
        return;
    }
    D2DMatrix kept;
    target->GetTransform(&kept);
    target->MultiplyTransform(m_pTransform.get());
    native->DrawGlyphRun(m_origin, &m_run, brush->GetBrush(), m_mode);
    target->SetTransform(kept);
}
