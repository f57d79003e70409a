// Placed characters as one DirectWrite glyph run.
#include "document/player/direct2d/dwglyphrun.h"

#include "document/player/direct2d/d2dbrush.h"
#include "document/player/direct2d/d2ddevice.h"
#include "document/player/direct2d/d2dpath.h"
#include "document/player/direct2d/d2drendertarget.h"
#include "document/player/direct2d/dwfont.h"

#include <algorithm>

// The zeroed run has a null fontFace, the one field that Create, IsValid, CreatePathGeometry and
// the destructor read as "empty".
DWGlyphRun::DWGlyphRun() : m_run{}
{
}

DWGlyphRun::~DWGlyphRun()
{
    // Each pointer carries one reference: the outline from D2DOpenPath, the face from the AddRef
    // in Create.
    if (m_pOutline) m_pOutline->Release();
    if (m_run.fontFace) m_run.fontFace->Release();
}

int DWGlyphRun::Create(DWFont* font, const unsigned short* chars, const D2D_POINT_2F* positions, unsigned count,
                       const D2D_MATRIX_3X2_F* transform)
{
    IDWriteFontFace* face = font ? font->GetFontFace() : nullptr;
    // A run that already has its face is left as it is and 1 comes back, so a second Create never
    // replaces arrays that m_run points into.
    if (!face || !chars || !positions || count == 0 || m_run.fontFace) return IsValid();
    // The origin lies above the first character by the baseline offset, and the glyph offsets
    // below take the same amount back. Position (100, 50) with a baseline offset of 4 gives origin
    // (100, 46) and first glyph offset (0, -4), so without a transform that glyph lands on y 50
    // again.
    const D2D_POINT_2F origin{positions[0].x, positions[0].y - font->GetBaselineOffset()};
    if (transform)
    {
        // About the origin: the transform's own translation is dropped.
        D2DMatrix about(*transform);
        about._31 = about._32 = 0;
        // The origin is brought to zero ahead of the matrix and put back behind it, so the matrix
        // leaves the origin itself where it is.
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
        // The positions are where characters must end up once Draw has applied the transform, so
        // each is taken back through it first. With a width factor of 0.5 and origin x 100,
        // position 120 becomes 140, offset 40, and is drawn at 100 + 40 * 0.5 = 120.
        D2D_POINT_2F p = positions[i];
        if (m_pTransform) m_pTransform->InvertPoint(p);
        // The y difference is taken the other way round because an ascender offset grows upwards
        // while y on the target grows downwards.
        m_offsets[i] = DWRITE_GLYPH_OFFSET{p.x - origin.x, origin.y - p.y};
    }
    if (D2DFailed(face->GetGlyphIndices(codes.data(), count, m_indices.data()))) return 0;
    // Nothing can fail from here on. Until now fontFace is null, so a failed mapping leaves the
    // run empty with no reference to give back.
    face->AddRef();
    m_run.fontFace = face;
    m_run.fontEmSize = font->GetFontSize();
    m_run.glyphCount = count;
    // m_run only points into the member vectors, so they must not be resized while the run is in
    // use.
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

int DWGlyphRun::CreatePathGeometry(D2DRenderTarget* target)
{
    // The first outline is kept whatever target comes later, so the targets of one run need to
    // share a Direct2D factory.
    if (m_pOutline) return 1;
    if (!m_run.fontFace || !target || !target->GetDevice()) return 0;
    ID2D1Factory1* factory = target->GetDirect2dFactory();
    ID2D1GeometrySink* sink = nullptr;
    ID2D1PathGeometry* path = D2DOpenPath(factory, &sink);
    if (!path) return 0;
    HRESULT hr = m_run.fontFace->GetGlyphRunOutline(m_run.fontEmSize, m_run.glyphIndices, m_run.glyphAdvances,
                                                    m_run.glyphOffsets, m_run.glyphCount, m_run.isSideways,
                                                    (m_run.bidiLevel & 1) ? TRUE : FALSE, sink);
    // The sink is closed even after a failed outline, and the first error is the one that counts.
    const HRESULT closed = sink->Close();
    if (!D2DFailed(hr)) hr = closed;
    sink->Release();
    if (D2DFailed(hr))
    {
        path->Release();
        return 0;
    }
    m_pOutline = path;
    return 1;
}

void DWGlyphRun::DrawGeometry(D2DRenderTarget* target, D2DBrush* brush)
{
    ID2D1RenderTarget* native = target ? target->GetRenderTarget() : nullptr;
    // CreatePathGeometry stands last in the test, so no outline is built when there is no target
    // or brush to fill it with.
    if (!native || !brush || !brush->GetBrush() || !CreatePathGeometry(target)) return;
    // The outline moved to the baseline origin ahead of whatever the target maps.
    D2DMatrix kept;
    target->GetTransform(&kept);
    const D2DMatrix moved(1, 0, 0, 1, m_origin.x, m_origin.y);
    target->MultiplyTransform(&moved);
    native->FillGeometry(m_pOutline, brush->GetBrush(), nullptr);
    target->SetTransform(kept);
}

// ---------------------------------------------------------------- text renderer

HRESULT DWTextBaseRenderer::QueryInterface(REFIID, void** object)
{
    if (object) *object = nullptr;
    return E_NOTIMPL;
}

ULONG DWTextBaseRenderer::Release()
{
    delete this;
    return 0;
}

HRESULT DWTextBaseRenderer::IsPixelSnappingDisabled(void*, BOOL* disabled)
{
    if (disabled) *disabled = FALSE;
    return S_OK;
}

HRESULT DWTextBaseRenderer::GetCurrentTransform(void*, DWRITE_MATRIX* transform)
{
    // The layout is told identity even when the renderer holds a transform, because DrawGlyphRun
    // applies that one itself.
    if (transform) *transform = DWRITE_MATRIX{1, 0, 0, 1, 0, 0};
    return S_OK;
}

HRESULT DWTextBaseRenderer::GetPixelsPerDip(void*, FLOAT* pixelsPerDip)
{
    if (pixelsPerDip) *pixelsPerDip = 1.0f;
    return S_OK;
}

DWTextRenderer::DWTextRenderer(ID2D1RenderTarget* target, ID2D1Brush* brush, const D2D_POINT_2F* positions,
                               int count, const D2D1_MATRIX_3X2_F* transform)
    : DWTextBaseRenderer(positions, count, transform), m_pTarget(target), m_pBrush(brush)
{
    if (m_pTarget) m_pTarget->AddRef();
}

DWTextRenderer::~DWTextRenderer()
{
    if (m_pTarget) m_pTarget->Release();
}

HRESULT DWTextRenderer::DrawGlyphRun(void*, FLOAT baselineX, FLOAT baselineY, DWRITE_MEASURING_MODE mode,
                                     const DWRITE_GLYPH_RUN* run, const DWRITE_GLYPH_RUN_DESCRIPTION*, IUnknown*)
{
    if (!m_pTarget || !m_pBrush || !run || run->glyphCount == 0) return S_OK;
    float sx = 1, sy = 1;
    D2D1_MATRIX_3X2_F kept{};
    if (m_pTransform)
    {
        m_pTarget->GetTransform(&kept);
        // The renderer's transform without its translation, about the baseline origin, first.
        D2DMatrix about(*m_pTransform);
        about._31 = about._32 = 0;
        about.Translate(-baselineX, -baselineY, 0);
        about.Translate(baselineX, baselineY, 1);
        // The left factor acts first: the run's own matrix, then whatever the target already had.
        const D2DMatrix drawing(about * D2DMatrix(kept));
        m_pTarget->SetTransform(&drawing);
        sx = m_pTransform->_11;
        sy = m_pTransform->_22;
    }
    // One unit can shape into several glyphs: only as many glyphs as there are positions are
    // moved; the rest keep their place in the run.
    const UINT32 placed = m_pPositions && m_nCount > 0 ? std::min(run->glyphCount, (UINT32)m_nCount) : 0;
    // Both scales are divisors below, so a zero scale falls back to drawing the run as DirectWrite
    // made it.
    if (run->glyphCount > 1 && placed > 0 && sx != 0 && sy != 0)
    {
        std::vector<FLOAT> advances(run->glyphCount, 0.0f);
        std::vector<DWRITE_GLYPH_OFFSET> offsets(run->glyphCount);
        float pen = 0;
        for (UINT32 i = 0; i < run->glyphCount; i++)
        {
            const DWRITE_GLYPH_OFFSET own = run->glyphOffsets ? run->glyphOffsets[i] : DWRITE_GLYPH_OFFSET{0, 0};
            // The offset is divided by the scale that the target will apply again: with baseline x
            // 100 and sx 2, position 130 gives offset 15, drawn at 100 + 15 * 2 = 130. This relies
            // on a matrix that only scales.
            if (i < placed)
                offsets[i] = DWRITE_GLYPH_OFFSET{(m_pPositions[i].x - baselineX) / sx,
                                                 (baselineY - m_pPositions[i].y) / sy};
            else
                offsets[i] = DWRITE_GLYPH_OFFSET{pen + own.advanceOffset, own.ascenderOffset};
            // The pen also counts the placed glyphs, so the first unplaced one stands where the
            // run's own advances put it: after advances of 10 and 12 that is 22.
            pen += run->glyphAdvances ? run->glyphAdvances[i] : 0;
        }
        DWRITE_GLYPH_RUN moved = *run;
        moved.glyphAdvances = advances.data();
        moved.glyphOffsets = offsets.data();
        m_pTarget->DrawGlyphRun(D2D1_POINT_2F{baselineX, baselineY}, &moved, m_pBrush, mode);
    }
    else
        m_pTarget->DrawGlyphRun(D2D1_POINT_2F{baselineX, baselineY}, run, m_pBrush, mode);
    if (m_pTransform) m_pTarget->SetTransform(&kept);
    return S_OK;
}

// ---------------------------------------------------------------- one character

void D2DRenderTarget::DrawChar(WCHAR ch, D2D_POINT_2F origin, DWFont& font, D2DBrush& brush,
                               const D2D_MATRIX_3X2_F* matrix)
{
    IDWriteFactory* factory = m_pRenderTarget && m_pDevice ? m_pDevice->GetWriteFactory() : nullptr;
    IDWriteTextFormat* format = factory ? font.GetTextFormat() : nullptr;
    if (!format || !brush.GetBrush()) return;
    IDWriteTextLayout* layout = nullptr;
    if (D2DFailed(factory->CreateTextLayout(&ch, 1, format, 16777215.0f, 0.0f, &layout)) || !layout) return;
    DWTextRenderer renderer(m_pRenderTarget, brush.GetBrush(), &origin, 1, matrix);
    // Draw takes the top left corner of the layout box, so the character's origin is raised by the
    // baseline offset. The callback runs inside this call, which is why the renderer and the
    // address of origin may live on the stack.
    layout->Draw(nullptr, &renderer, origin.x, origin.y - font.GetBaselineOffset());
    layout->Release();
}
