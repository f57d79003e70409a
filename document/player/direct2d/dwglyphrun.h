#pragma once
// Characters that the document has already placed, one position each, as one DirectWrite glyph
// run. The run's baseline origin is the first character's position; every glyph is placed by its
// offset from there (all advances are 0), so the run draws the characters exactly where the
// model put them. An optional transform (a narrowed or widened font) applies about the origin.
//
// A run is empty until Create succeeds and then does not change. Made and drawn on the thread
// that draws the show.
#include <dwrite.h>
#include <dwrite_glyphruns.h>

#include <memory>
#include <vector>

#include "base/znocopy.h"
#include "document/player/direct2d/d2dmatrix.h"

class DWFont;
class D2DRenderTarget;
class D2DBrush;
struct ID2D1PathGeometry;

class DWGlyphRun
{
public:
    DWGlyphRun();
    // Holds a reference to the font face: never copied.
    Z_NO_COPY(DWGlyphRun);
    virtual ~DWGlyphRun();

    // Builds the run from one UTF-16 unit per character and the characters' baseline positions;
    // the transform may be null. Returns IsValid: 0 without a font face or when the face cannot
    // map the characters. Called once per run: callers test IsValid first.
    int Create(DWFont* font, const unsigned short* chars, const D2D_POINT_2F* positions, unsigned count,
               const D2D_MATRIX_3X2_F* transform);
    // 1 once the run has its font face.
    int IsValid() const { return m_run.fontFace ? 1 : 0; }

    // The glyphs with the brush at the baseline origin, under the run's transform (applied first)
    // when it has one; the target's transform is left as it was.
    void Draw(D2DRenderTarget* target, D2DBrush* brush);
    // Fills the glyphs' outline (made on first use) moved to the baseline origin; the run's own
    // transform is not applied. Nothing when no outline can be made.
    void DrawGeometry(D2DRenderTarget* target, D2DBrush* brush);

    const DWRITE_GLYPH_RUN* GetDrawGlyphRun() const { return &m_run; }
    operator const DWRITE_GLYPH_RUN*() const { return &m_run; }
    D2D_POINT_2F GetOrigin() const { return m_origin; }
    const D2DMatrix* GetTransform() const { return m_pTransform.get(); }
    // The outline once made (borrowed), else null.
    ID2D1PathGeometry* GetOutline() const { return m_pOutline; }

protected:
    // Makes the outline from the face's glyph outlines on the target's factory: 1 when one exists.
    int CreatePathGeometry(D2DRenderTarget* target);

private:
    ID2D1PathGeometry* m_pOutline = nullptr;
    DWRITE_GLYPH_RUN m_run;
    std::vector<UINT16> m_indices;
    std::vector<FLOAT> m_advances;
    std::vector<DWRITE_GLYPH_OFFSET> m_offsets;
    DWRITE_MEASURING_MODE m_mode = DWRITE_MEASURING_MODE_NATURAL;
    D2D_POINT_2F m_origin{0, 0};
    std::unique_ptr<D2DMatrix> m_pTransform;
};

// DirectWrite's text-renderer callback for a layout's glyph runs: placed glyphs are moved to the
// given positions, under the given transform. Underlines, strike-throughs and inline objects are
// not drawn. Not reference counted: a renderer lives on its caller's stack for one drawing.
class DWTextBaseRenderer : public DWriteGlyphRunsOnly<>
{
public:
    // Neither array is owned; either may be null. count is how many positions there are.
    DWTextBaseRenderer(const D2D_POINT_2F* positions, int count, const D2D1_MATRIX_3X2_F* transform)
        : m_pPositions(positions), m_pTransform(transform), m_nCount(count)
    {
    }
    virtual ~DWTextBaseRenderer() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 0; }
    // Destroys the renderer (only one made with new).
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE IsPixelSnappingDisabled(void*, BOOL* disabled) override;
    HRESULT STDMETHODCALLTYPE GetCurrentTransform(void*, DWRITE_MATRIX* transform) override;
    HRESULT STDMETHODCALLTYPE GetPixelsPerDip(void*, FLOAT* pixelsPerDip) override;

protected:
    const D2D_POINT_2F* m_pPositions;
    const D2D1_MATRIX_3X2_F* m_pTransform;
    int m_nCount;
};

class DWTextRenderer : public DWTextBaseRenderer
{
public:
    // Holds a reference to the target for its life; the brush is borrowed.
    DWTextRenderer(ID2D1RenderTarget* target, ID2D1Brush* brush, const D2D_POINT_2F* positions, int count,
                   const D2D1_MATRIX_3X2_F* transform);
    ~DWTextRenderer() override;
    Z_NO_COPY(DWTextRenderer);

    // A run of several glyphs with positions is drawn with glyph i at position i (as far as there
    // are positions; the glyphs past them keep the run's own placement); a single glyph at the
    // baseline origin. Under the transform about the baseline origin. Always S_OK.
    HRESULT STDMETHODCALLTYPE DrawGlyphRun(void* context, FLOAT baselineX, FLOAT baselineY,
                                           DWRITE_MEASURING_MODE mode, const DWRITE_GLYPH_RUN* run,
                                           const DWRITE_GLYPH_RUN_DESCRIPTION* description,
                                           IUnknown* effect) override;

private:
    ID2D1RenderTarget* m_pTarget;
    ID2D1Brush* m_pBrush;
};
